/*
 * Translates between the model's stored numbers and the plain values the static window works with,
 * keeping no state of its own. Loading and storing go through one switch table, and the change
 * test loads afresh and compares, so all three agree on what a stored number means. The layout
 * rules depend on the norm code alone.
 */
#include "CalcStacRules.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "Pipeline.h"

namespace {
// NRSta by list item, without and with the tests switch.
constexpr int kNRSta[3][2] = {{2, 11}, {8, 12}, {1, 10}};

bool IsOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}
} // namespace

// Several codes fold into one item. NRSta 12 gives item 1 and, being above 9, the tests switch,
// and NRStaOf returns 12 again; NRSta 3 gives item 2 and comes back as 1. Any unlisted code falls
// to item 0.
int TypeCalcItemOfNRSta(int nrsta)
{
    if (IsOneOf(nrsta, {1, 3, 10}))
        return 2;
    if (IsOneOf(nrsta, {8, 12}))
        return 1;
    return 0;
}

bool GidroOfNRSta(int nrsta) { return nrsta > 9; }

int NRStaOf(int item, bool gidro)
{
    // A list without a selection reports -1, which must not reach the array index.
    if (item < 0 || item > 2)
        return -1;
    return kNRSta[item][gidro ? 1 : 0];
}

int TrenieItemOfTypTre(int typTre)
{
    // Values 3 to 9 would select nothing and be stored as -1.
    return typTre >= 0 && typTre <= 2 ? typTre : 1;
}

TStacNormLayout StacLayoutForNorm(int norm)
{
    TStacNormLayout layout;
    layout.KPCaption = norm == 2 ? "Коэффициент перегрузки по температурным деформациям" : "Коэффициент перегрузки";
    layout.ShowKP = !IsOneOf(norm, {3, 4, 7, 302, 402, 403, 404, 702});
    layout.ShowModesAndLenses = norm != 7;
    // Differs from the list above by 702 alone: there KP is hidden but the pipe type can still be
    // chosen.
    layout.TypePipeEnabled = !IsOneOf(norm, {7, 3, 4, 302, 402, 403, 404});
    // The index is what TypeTemp stores, so its meaning depends on the norm: 1 is the middle type
    // for 202 and the high one elsewhere.
    if (norm == 202)
        layout.TypePipeItems = {"Низкотемпературный", "Среднетемпературный", "Высокотемпературный"};
    else if (norm == 2)
        layout.TypePipeItems = {"Среднетемпературный", "Высокотемпературный"};
    else
        layout.TypePipeItems = {"Низкотемпературный", "Высокотемпературный"};
    return layout;
}

namespace {
// Switches that are ticked when the setting is 1, and those ticked when it
// is not 0; both store 1 or 0.
struct TSwitch {
    bool TStacSettings::*Control;
    std::int32_t TPipeline::*Setting;
    // Decides how values other than 0 and 1 load: a stored 2 is unticked when this is true and
    // ticked when it is false.
    bool OnlyOne;
};
// A new switch needs a row here to be loaded, stored and seen by the change test.
const TSwitch kSwitches[] = {
    {&TStacSettings::LiftOffInSelection, &TPipeline::uOtrZazPodb, false},
    {&TStacSettings::SelectionWithTests, &TPipeline::PodbPruIsp, false},
    {&TStacSettings::LensAxialForces, &TPipeline::uRasporComp, true},
    {&TStacSettings::LameEffect, &TPipeline::uRasporPuass, true},
    {&TStacSettings::OtherAxialForces, &TPipeline::uRaspor, true},
    {&TStacSettings::ElbowUnbending, &TPipeline::uRazgibGib, true},
    {&TStacSettings::Pro, &TPipeline::uPro, false},
    {&TStacSettings::LateralHangers, &TPipeline::uBokJePodv4, false},
    {&TStacSettings::FrictionInTests, &TPipeline::uTrenIsp, false},
    {&TStacSettings::TemperatureInTests, &TPipeline::uTempIsp, false},
    {&TStacSettings::GroundSections, &TPipeline::AutoGroundSections, false},
};
} // namespace

TStacSettings LoadStacSettings(const TPipeline& pipeline)
{
    TStacSettings settings;
    settings.TypeCalcItem = TypeCalcItemOfNRSta(pipeline.NRSta);
    settings.Gidro = GidroOfNRSta(pipeline.NRSta);
    settings.TypePipeItem = pipeline.TypeTemp;
    settings.KP = pipeline.KP;
    settings.AdditionalModes = pipeline.cDopRe;
    settings.TrenieItem = TrenieItemOfTypTre(pipeline.TypTre);
    settings.SpringApproximations = pipeline.cItPoPr;
    settings.SolverItem = pipeline.SolverSta;
    for (const TSwitch& s : kSwitches)
        settings.*s.Control = s.OnlyOne ? pipeline.*s.Setting == 1 : pipeline.*s.Setting != 0;
    return settings;
}

void StoreStacSettings(const TStacSettings& settings, TPipeline& pipeline)
{
    const int nrsta = NRStaOf(settings.TypeCalcItem, settings.Gidro);
    if (nrsta >= 0)
        pipeline.NRSta = nrsta;
    pipeline.TypeTemp = settings.TypePipeItem;
    pipeline.KP = settings.KP;
    pipeline.cDopRe = settings.AdditionalModes;
    pipeline.TypTre = settings.TrenieItem;
    pipeline.cItPoPr = settings.SpringApproximations;
    pipeline.SolverSta = settings.SolverItem;
    // Storing normalises: a 2 that loaded as ticked becomes 1, and one that loaded as unticked
    // becomes 0.
    for (const TSwitch& s : kSwitches)
        pipeline.*s.Setting = settings.*s.Control ? 1 : 0;
}

bool IsStacChanged(const TStacSettings& settings, const TPipeline& pipeline)
{
    // Compares loaded values, not raw fields: a stored TypTre of 7 loads as 1 and so matches a
    // window showing item 1. KP is compared exactly.
    return !(settings == LoadStacSettings(pipeline));
}

// Pass settings that are already filled: LiftOffInSelection and SelectionWithTests keep the
// caller's values.
void SetDefaultStacSwitches(TStacSettings& settings)
{
    settings.LateralHangers = false;
    settings.FrictionInTests = false;
    settings.Pro = true;
    settings.TemperatureInTests = false;
    settings.GroundSections = true;
    settings.LensAxialForces = true;
    settings.OtherAxialForces = false;
    settings.LameEffect = false;
    settings.ElbowUnbending = false;
}
