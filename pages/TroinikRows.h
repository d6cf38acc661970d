#pragma once
// Which groups and rows of the tee page show, from the project's norm and
// the tee's type, form, weight method and construction. A row of a group
// that does not show keeps its state, as do the rows of "Выбор основных
// размеров" under norms that do not set them.
#include <cstdint>

struct TTeeRowVisibility {
    bool Type = false;
    bool Compliance = false;
    bool Main = false;
    bool MainLength = false;
    bool Branch = false;
    bool BranchLength = false;
    bool Pad = false;
    bool PadRows = false;
    bool Neck = false;
    bool NeckRadii = false;
    bool NeckHeight = false; // the height and the thickness
    bool Boss = false;
    bool Weight = false;
    bool Density = false;
    bool Mass = false;
    bool Catalogue = false;
    bool MainSizes = false;
    bool SetMainSizeRows = false; // the rows below are meaningful
    bool Construction = false;
    bool Diameters = false; // DT1, DT2, B1 and B2
    bool Gamma = false;
    bool Ksi = false;
    bool K = false;
    bool Zone = false;
};

// The shell-flexibility choice as the tee's norm allows it.
bool TeeHasComplianceOption(int norm, std::int32_t type, std::int32_t form);
TTeeRowVisibility TeeRowVisibility(int norm, std::int32_t type, std::int32_t form, std::int32_t weightMethod,
                                   std::int32_t construction);
