#pragma once
// The toolkit-free rules of the static analysis window: how NRSta maps onto
// the kind-of-analysis list and the tests switch, how TypTre maps onto the
// friction list, and which controls the project's norm shows.
#include <string>
#include <vector>

// The list item of "Вид расчёта" for a stored NRSta.
int TypeCalcItemOfNRSta(int nrsta);
// "Учёт испытаний и доп. режимов" is ticked for NRSta above 9.
bool GidroOfNRSta(int nrsta);
// NRSta stored for a list item and the switch; -1 (nothing stored) when no
// item is selected.
int NRStaOf(int item, bool gidro);

// The friction list's item for a stored TypTre: 0 to 2 as they are, any
// other value the list's initial item 1 (stored back as 1).
int TrenieItemOfTypTre(int typTre);

// What the norm changes in the window.
struct TStacNormLayout {
    std::string KPCaption;
    bool ShowKP = true;             // LabelKP, EditKP
    bool ShowModesAndLenses = true; // labelTypePipe, LabelND, EditND, UpDownND, cbRASPOR, cbIRAZGIB
    bool TypePipeEnabled = true;    // disabled: item 0
    std::vector<std::string> TypePipeItems;
};
TStacNormLayout StacLayoutForNorm(int norm);

class TPipeline;

// The values of the static window's controls.
struct TStacSettings {
    int TypeCalcItem = 0;
    bool Gidro = false;
    int TypePipeItem = 0;
    float KP = 1.2f;
    int AdditionalModes = 0;  // EditND, 0..3
    int TrenieItem = 1;
    int SpringApproximations = 2; // EditZS, 2..100
    int SolverItem = 0;
    // cbILOS1, cbIPRGI, cbRASPOR, cbIPUASS, cbAXELF, cbIRAZGIB, cbUpro,
    // cbIBOKN4, cbITRGI, cbITGIDR, cbGround
    bool LiftOffInSelection = false, SelectionWithTests = false, LensAxialForces = false, LameEffect = false,
         OtherAxialForces = false, ElbowUnbending = false, Pro = false, LateralHangers = false,
         FrictionInTests = false, TemperatureInTests = false, GroundSections = false;
    bool operator==(const TStacSettings&) const = default;
};

TStacSettings LoadStacSettings(const TPipeline& pipeline);
// Writes every setting back; NRSta only when an item is selected.
void StoreStacSettings(const TStacSettings& settings, TPipeline& pipeline);
// The window differs from the model.
bool IsStacChanged(const TStacSettings& settings, const TPipeline& pipeline);
// "По умолчанию": the switches' defaults; nothing else changes.
void SetDefaultStacSwitches(TStacSettings& settings);

// The notices shown after the static settings were applied, from the model
// and its stored settings: "ОБРАТИТЕ ВНИМАНИЕ!", a blank line and each notice
// line ended by a line feed; empty when there is none. They never stop a run.
std::string CalcStacNotices(const TPipeline& pipeline);
