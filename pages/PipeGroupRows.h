#pragma once
// Which of the pipe page's own groups show: the stability and strain data
// of the trunk-pipeline norms and the stability check of the process-piping
// norms, by the norm, the tee-part flag and whether the pipe lies in soil.
#include <cstdint>

struct TPipeGroupVisibility {
    bool LocalStability = false;
    bool GeneralStability = false;
    bool ElasticBend = false;
    bool MineWorkings = false;
    bool MineRows = false;
    bool Ovality = false;
    bool StabilityCheck = false;
    bool CheckRows = false; // the effective length and both local factors
};

TPipeGroupVisibility PipeGroupVisibility(int norm, bool teePart, bool inSoil, std::int32_t mineWorkings);
