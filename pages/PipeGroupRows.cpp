/*
 * Derives each flag from the arguments alone by testing the norm against fixed lists, so nothing
 * is remembered between calls.
 */
#include "PipeGroupRows.h"

#include "BlockRows.h"

TPipeGroupVisibility PipeGroupVisibility(int norm, bool teePart, bool inSoil, std::int32_t mineWorkings)
{
    const bool gost = NormIn(norm, {403, 404});
    const bool trunk = NormIn(norm, {4, 402, 403, 404});
    TPipeGroupVisibility v;
    v.LocalStability = gost && !teePart;
    v.GeneralStability = gost && !teePart && inSoil;
    v.ElasticBend = trunk && !teePart && inSoil;
    // A tee part does not hide this group, unlike the three above.
    v.MineWorkings = trunk && inSoil;
    v.MineRows = v.MineWorkings && mineWorkings == 1;
    v.Ovality = gost && !teePart && inSoil;
    v.StabilityCheck = NormIn(norm, {202, 302});
    v.CheckRows = norm == 202;
    return v;
}
