// The FE view's results: which result files are read for a kind, the
// colour passes and the legend range, the deformed model, modes, load steps,
// animation and series frames, the temperature field and the min/max report.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "GridDisplayKinds.h"
#include "GridDoc.h"
#include "GridDocCommandPorts.h"
#include "GridModel.h"
#include "GridScene.h"
#include "GridView.h"
#include "OrvElement.h"
#include "ProgressCallback.h"
#include "ShowFE.h"
#include "ShowSEResults.h"
#include "SolverFolder.h"
#include "TextError.h"
#include "TextTools.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "ViewDialogs.h"

namespace {

// Turns angular frequency in rad/s into Hz for the mode list.
constexpr double TwoPi = 6.283185307179586;

// The view's show as the document's displacement reader drives it.
class TViewResultReader : public TGridResultView {
public:
    TViewResultReader(CShow& show, int mode, int set, int step) : mode(mode), set(set), step(step)
    {
        for (CShowSE* each : show.GetList())
            shows.emplace_back(*each);
    }
    std::int32_t GetDisplayMode() const override { return mode; }
    std::int32_t GetResultSet() const override { return set; }
    std::int32_t GetLoadStep() const override { return step; }
    int GetShowCount() const override { return static_cast<int>(shows.size()); }
    TSuperElementShow& GetShow(int index) override { return shows.at(static_cast<std::size_t>(index)); }

private:
    int mode, set, step;
    std::vector<CShowSEResults> shows;
};

// One nodal block into the show's values; false on a short or bad file.
bool ReadNodal(CShowSE& shown, std::FILE* file, int a, int b, bool second)
{
    try {
        return second ? shown.ReadNodalBlock2(file, a, b) : shown.ReadNodalBlock(file, a, b);
    } catch (const CTextError&) {
        return false;
    }
}

// Reads the mode shape of one superelement from its open file.
void ReadModeShapeFrom(CShowSE& shown, std::FILE* file, int mode, int step)
{
    shown.ResetDeformedShape();
    if (file == nullptr)
        return;
    if (ReadNodal(shown, file, mode, step, false)) {
        shown.ComputeDeformedShape();
        shown.SetAllElementsMode(1);
    }
    std::fclose(file);
}

bool IsElementColourKind(int kind)
{
    return IsStressKind(kind) || IsStrainKind(kind) || IsStrengthKind(kind) || IsBeamForceKind(kind);
}

// The unit group of a result kind's legend: section forces and moments of
// beams by their own groups, the other element results as stresses.
CUnitGroup* ElementResultUnit(int kind)
{
    // The beam kinds split at 102: up to and including it they use group 6, above it group 7.
    if (IsBeamForceKind(kind))
        return GetModelUnitGroup(kind <= 102 ? 6 : 7);
    return GetModelUnitGroup(4);
}

// The size of a group's unit 0 in the model's own units: the model counts
// forces in MN and moments in MN*m (lengths in m, stresses in MPa), the
// force and moment groups in kN and kN*m.
float ModelUnitsOf(const CUnitGroup* unit)
{
    // The null test comes first so that a missing unit cannot match a group that is itself null.
    // For a force of 0.05 MN the result 0.001 gives 0.05 / 0.001 = 50 kN.
    return unit != nullptr && (unit == GetModelUnitGroup(6) || unit == GetModelUnitGroup(7)) ? 0.001f : 1.0f;
}

} // namespace

// The caller owns the returned file and must close it. Null means no document or a file that did
// not open. The callers here pass n as the superelement's number counted from 1.
std::FILE* TGridView::OpenResultFile(const char* kind, int n) const
{
    if (FDocument == nullptr)
        return nullptr;
    return TSolverFolder(FDocument->PathStem).Open(FDocument->GetResultFileName(kind, n), "rb");
}

// With FlaggedOnly at 0 the stored mark is ignored. Otherwise the answer is as fresh as the last
// SetEvaluationFlags, which must run again after the option or the element flags change.
bool TGridView::IsEvaluated(const CShowFE& show) const
{
    return FOptions.FlaggedOnly == 0 || show.averaged != 0;
}

void TGridView::SetEvaluationFlags()
{
    const int32_t only = FOptions.FlaggedOnly;
    for (CShowSE* each : FShow.GetList())
        for (CShowFE* show : each->elements)
            if (show != nullptr)
                show->averaged =
                    only == 0 ? 1 : (show->element != nullptr && (show->element->GetFlags() & 1) != 0 ? only : 0);
}

// Point values are cleared first because the files are added into them. Elastic strain has no file
// of its own and is built as total minus plastic: 0.005 from "strain" and 0.003 from "pstrain"
// taken with factor -1 leave 0.002. A missing or unreadable file stops the reading, and the
// superelements after it stay cleared.
bool TGridView::ReadStrainResults(int kind)
{
    for (CShowSE* each : FShow.GetList())
        each->ClearPointValues();
    const bool total = IsTotalStrainKind(kind) || IsElasticStrainKind(kind);
    const bool plastic = IsPlasticStrainKind(kind) || IsElasticStrainKind(kind);
    const float plasticFactor = IsElasticStrainKind(kind) ? -1.0f : 1.0f;
    const auto add = [&](CShowSE& shown, const char* word, int n, float factor) {
        std::FILE* file = OpenResultFile(word, n);
        if (file == nullptr)
            return false;
        const bool read = shown.AddElementResults(file, FLoadVariant, FLoadStep, factor);
        std::fclose(file);
        return read;
    };
    int n = 0;
    for (CShowSE* each : FShow.GetList()) {
        ++n;
        if (total && !add(*each, "strain", n, 1.0f))
            return false;
        if (plastic && !add(*each, "pstrain", n, plasticFactor))
            return false;
    }
    return true;
}

bool TGridView::ReadStressResults()
{
    // All first: a missing file ends the reading, and the shows after it
    // must not keep the values of an earlier read.
    for (CShowSE* each : FShow.GetList())
        each->ClearPointValues();
    if (FDocument == nullptr)
        return false;
    // The stress files feed the other element kinds as well.
    const int kind = IsStressKind(FOptions.DisplayKind) ? FOptions.DisplayKind : 66;
    TViewResultReader reader(FShow, kind, FLoadVariant, FLoadStep);
    return FDocument->ReadViewResults(reader);
}

// Kind 10 stands in when the view shows something else, so displacements can be loaded under a
// stress or strain picture to draw its deformed shape.
void TGridView::ReadDisplacements()
{
    if (FDocument == nullptr)
        return;
    const int kind = IsDisplacementKind(FOptions.DisplayKind) ? FOptions.DisplayKind : 10;
    TViewResultReader reader(FShow, kind, FLoadVariant, FLoadStep);
    FDocument->ReadViewResults(reader);
}

void TGridView::ReadModeShapes()
{
    int n = 0;
    // The file number advances even when a file is missing, which keeps the later superelements
    // matched to their own files. A null file is passed on so that the old shape is still reset.
    for (CShowSE* each : FShow.GetList())
        ReadModeShapeFrom(*each, OpenResultFile("EIGFORM", ++n), FModeIndex, FLoadStep);
}

// Kinds outside these three groups read nothing, and the values already loaded stay in place.
void TGridView::ReadShownResults()
{
    const int kind = FOptions.DisplayKind;
    if (IsStrainKind(kind))
        ReadStrainResults(kind);
    else if (IsStressKind(kind))
        ReadStressResults();
    else if (IsDisplacementKind(kind))
        ReadDisplacements();
}

// Builds node colours from the loaded point results. The order is fixed by the data: axes and
// surface extrapolation act on the points, ComputePointResults picks the shown quantity, and
// mapping, scalars and averaging follow from it.
void TGridView::UpdateResultColors()
{
    const int kind = FOptions.DisplayKind;
    // Strains and relative values have no dimension, so they go without a unit.
    FLegendUnit = IsStrainKind(kind) || FOptions.RelativeValues != 0 ? nullptr : ElementResultUnit(kind);
    const bool engineering = IsStrainKind(kind);
    for (CShowSE* each : FShow.GetList()) {
        if (FOptions.AxesMode == 0)
            each->TransformToLocalAxes(engineering);
        else if (FOptions.AxesMode == 2)
            each->TransformToPointAxes(engineering);
        if (FOptions.SurfaceExtrapolation != 0)
            each->ExtrapolateShellSurfaces();
        each->ClearNodeValues();
        each->ComputePointResults(kind, 0);
        each->MapPointsToNodes(FOptions.NodeMapping);
        if (FOptions.NodeMapping == 3)
            each->ComputeNodeScalars(kind);
        if (FOptions.NodeAveraging != 0)
            each->AverageNodeValues(FOptions.NodeAveraging);
    }
    // The marks must be set before UpdateLegend, whose range search leaves out elements that are
    // not evaluated.
    SetEvaluationFlags();
    UpdateLegend();
}

void TGridView::UpdateDisplacementColors()
{
    const int kind = FOptions.DisplayKind;
    for (CShowSE* each : FShow.GetList()) {
        each->ClearNodeValues();
        each->ComputeDisplacementValues(kind);
    }
    if (IsTranslationKind(kind))
        FLegendUnit = GetModelUnitGroup(14);
    else if (IsRotationKind(kind))
        FLegendUnit = GetModelUnitGroup(15);
    else
        FLegendUnit = nullptr;
    UpdateLegend();
}

// Sends the shown kind to its colour pass. For kinds in neither group the colours, the range and
// the legend keep their last state.
void TGridView::UpdateShownColors()
{
    const int kind = FOptions.DisplayKind;
    if (IsElementColourKind(kind))
        UpdateResultColors();
    else if (IsDisplacementKind(kind) || IsModeKind(kind))
        UpdateDisplacementColors();
}

// Colours the model from nodal values, such as temperatures, and sets up its own bands and title
// with unit group 8. The node values must be ready before ComputeResultRange, which supplies both
// ends of the bands.
void TGridView::ShowNodalValues(int variant)
{
    ValueMin = FLT_MAX;
    ValueMax = -FLT_MAX;
    for (CShowSE* each : FShow.GetList()) {
        each->ClearNodeValues();
        each->ComputeNodeValuesFromNodal(variant);
        each->SetAllElementsMode(1);
    }
    ComputeResultRange();
    ColorBands.Build(ValueMin, ValueMax, UserBandCount);
    ColorBands.SetShownRange(ValueMin, ValueMax);
    ColorBands.Shown = 1;
    ColorScale.SetShown(false);
    FLegendUnit = GetModelUnitGroup(8);
    LegendTitle = FLegendUnit != nullptr ? FLegendUnit->GetCurrentName() : "";
}

// Takes the unit chosen before the call, so callers set FLegendUnit first. The range is found
// again from the present node values at every call.
void TGridView::UpdateLegend()
{
    if (FLegendUnit != nullptr) {
        ValueDivisor = FLegendUnit->GetCurrentFactor() * ModelUnitsOf(FLegendUnit);
        LegendTitle = FLegendUnit->GetCurrentName();
    } else {
        ValueDivisor = 1.0f;
        LegendTitle.clear();
    }
    // The label format is used as it stands, so its percent sign is single.
    LegendFormat = "%#6.3f";
    ComputeResultRange();
    // While recording with a range over the steps, the bands built by FindStepRange are kept.
    // Rebuilding them per frame would make one colour mean different values from frame to frame.
    // The shown range still follows the current frame.
    if (!(Recording && FOptions.RangeOverSteps != 0))
        ColorBands.Build(ValueMin, ValueMax, UserBandCount);
    ColorBands.SetShownRange(ValueMin, ValueMax);
    ColorBands.Shown = 1;
    ColorScale.SetShown(false);
}

// Looks at node values of visible superelements and their shown, evaluated elements. If none
// qualifies, the range stays inverted, FLT_MAX to -FLT_MAX. The members are written at the end, so
// a throw keeps the former range.
void TGridView::ComputeResultRange()
{
    float low = FLT_MAX, high = -FLT_MAX;
    for (const CShowSE* each : FShow.GetList()) {
        if (!each->IsVisible())
            continue;
        for (const CShowFE* show : each->elements) {
            if (show == nullptr || !show->IsShown() || !IsEvaluated(*show))
                continue;
            if (show->element == nullptr)
                ThrowText("Отсутствуют результаты для КЭ");
            show->NodeValueRange(low, high);
        }
    }
    ValueMin = low;
    ValueMax = high;
}

// Works on integration point values, which mapping and averaging have not smoothed, so its ends
// can differ from the legend's. With nothing to look at, min stays FLT_MAX and max -FLT_MAX.
void TGridView::FindValueRange(float& min, float& max) const
{
    min = FLT_MAX;
    max = -FLT_MAX;
    for (const CShowSE* each : FShow.GetList())
        for (const CShowFE* show : each->elements)
            if (show != nullptr && show->IsShown() && IsEvaluated(*show))
                show->PointValueRange(min, max);
}

// Returns the place as indices from 0 together with a pointer into the element's own points, so
// the result must be used before the points are replaced.
TGridView::TMaxPoint TGridView::FindMaxPoint() const
{
    TMaxPoint found;
    float best = -FLT_MAX;
    int superElement = 0;
    for (const CShowSE* each : FShow.GetList()) {
        for (int e = 0; e < each->GetElementCount(); ++e) {
            const CShowFE* show = each->elements[static_cast<std::size_t>(e)];
            if (show == nullptr || !show->IsShown() || !IsEvaluated(*show))
                continue;
            for (int p = 0; p < show->pointCount; ++p)
                if (show->points[p].accumulated > best) {
                    best = show->points[p].accumulated;
                    found = {&show->points[p], superElement, e, p};
                }
        }
        ++superElement;
    }
    return found;
}

// Joins the range, the components at the maximum and its location into one text. An empty string
// means no document or no point found. The values are printed as stored, without the legend's
// ValueDivisor.
std::string TGridView::MaxValueReport() const
{
    float min = 0, max = 0;
    FindValueRange(min, max);
    const TMaxPoint at = FindMaxPoint();
    if (at.Record == nullptr || FDocument == nullptr)
        return {};
    const CShowSE* shown = FShow.GetAt(at.SuperElement);
    const CShowFE* show = shown != nullptr ? shown->GetElement(at.Element) : nullptr;
    if (show == nullptr || show->element == nullptr)
        ThrowText("Нарушение дипазона");
    const CPointResult& r = *at.Record;
    float principal[3] = {0, 0, 0};
    r.GetPrincipalValues(principal, IsStrainKind(FOptions.DisplayKind));
    std::string text;
    FormatToString(text,
                   "Min/Max по точкам интегрирования для видимых фрагментов %G / %G\r\n"
                   "Компоненты для максимума: %G, %G, %G, %G, %G, %G\r\n"
                   "Главные значения: %G, %G, %G\r\n"
                   "Номер элемента: %d, номер точки интегрирования: %d (%G,%G,%G)\r\n"
                   "Номер ближайшего узла: %d",
                   double(min), double(max), double(r.tensor[0]), double(r.tensor[1]), double(r.tensor[2]),
                   double(r.tensor[3]), double(r.tensor[4]), double(r.tensor[5]), double(principal[0]),
                   double(principal[1]), double(principal[2]), at.Element + 1, at.Point + 1, double(r.position[0]),
                   double(r.position[1]), double(r.position[2]), int(r.FindNearestNode(*show->element, false)));
    return text;
}

void TGridView::ShowMaxValueReport()
{
    if (!GetViewDialogs().ShowInfo)
        return;
    // Every element hidden or no point evaluated: say so rather than answer
    // nothing (with a document the report is empty only then).
    std::string text = MaxValueReport();
    if (text.empty() && FDocument != nullptr)
        text = "Нет значений в точках интегрирования видимых фрагментов.";
    if (!text.empty())
        GetViewDialogs().ShowInfo(text.c_str());
}

// Steps through the results beforehand to find one range and one deformation scale for a whole
// series. False means the progress callback answered 0. FLoadStep moves along with the search and
// is not restored here, so the caller sets the step to show next.
bool TGridView::FindStepRange(int first, int last, int step)
{
    // A step of 0 would never leave the loop. From 0 to 10 by 4 the steps visited are 0, 4 and 8.
    step = std::max(step, 1);
    float low = FLT_MAX, high = -FLT_MAX, scale = 0.0f;
    const int kind = FOptions.DisplayKind;
    for (int s = first; s <= last; s += step) {
        std::string stage;
        FormatToString(stage, "Шаг по нагрузке %d из %d", s, last);
        if (ProgressCallback != nullptr && ProgressCallback("Поиск минимума / максимума", stage.c_str(), last, s) == 0)
            return false;
        FLoadStep = s;
        if (FOptions.ScaleOverSteps != 0 || IsDisplacementKind(kind))
            ReadDisplacements();
        if (FOptions.ScaleOverSteps != 0)
            scale = std::max(scale, FShow.ComputeAutoScale());
        if (FOptions.RangeOverSteps == 0)
            continue;
        if (IsStrainKind(kind))
            ReadStrainResults(kind);
        else if (IsStressKind(kind))
            ReadStressResults();
        // The colour pass reaches ComputeResultRange through UpdateLegend, which leaves this
        // step's range in ValueMin and ValueMax for the two lines below.
        UpdateShownColors();
        low = std::min(low, ValueMin);
        high = std::max(high, ValueMax);
    }
    if (FOptions.RangeOverSteps != 0) {
        ValueMin = low;
        ValueMax = high;
        // Built last from the joint range, because the colour passes above may have built the
        // bands for a single step.
        ColorBands.Build(low, high, UserBandCount);
    }
    if (FOptions.ScaleOverSteps != 0)
        DeformScale = scale;
    return true;
}

// The number n counts from 1, as in the file names, while the show list counts from 0. The file is
// opened only once the superelement is known to exist.
bool TGridView::ReadSuperElementDisplacements(int n, bool second)
{
    CShowSE* shown = FShow.GetAt(n - 1);
    std::FILE* file = shown != nullptr ? OpenResultFile("displ", n) : nullptr;
    if (file == nullptr)
        return false;
    const bool read = ReadNodal(*shown, file, FLoadVariant, FLoadStep, second);
    std::fclose(file);
    return read;
}

bool TGridView::ReadSuperElementModeShape(int n)
{
    CShowSE* shown = FShow.GetAt(n - 1);
    std::FILE* file = shown != nullptr ? OpenResultFile("EIGFORM", n) : nullptr;
    if (file == nullptr)
        return false;
    // The helper closes the file. True reports that the file was opened; an unreadable shape
    // leaves the superelement with its shape reset.
    ReadModeShapeFrom(*shown, file, FModeIndex, FLoadStep);
    return true;
}

// A superelement without a reaction file is passed over, but a file that cannot be read ends the
// reading with false.
bool TGridView::ReadReactions()
{
    int n = 0;
    for (CShowSE* each : FShow.GetList()) {
        std::FILE* file = OpenResultFile("react", ++n);
        if (file == nullptr)
            continue;
        const bool read = ReadNodal(*each, file, FLoadVariant, FLoadStep, true);
        std::fclose(file);
        if (!read)
            return false;
    }
    return true;
}

bool TGridView::ReadReinforcement()
{
    int n = 0;
    for (CShowSE* each : FShow.GetList()) {
        each->ClearPointValues();
        // Clearing and mode 0 come before the file is opened, so a superelement with no file or a
        // bad one does not keep earlier values. Mode 1 returns after a successful read.
        each->SetAllElementsMode(0);
        std::FILE* file = OpenResultFile("armir", ++n);
        if (file == nullptr)
            continue;
        const bool read = each->ReadElementResults2(file, FLoadVariant);
        std::fclose(file);
        if (!read)
            return false;
        each->SetAllElementsMode(1);
    }
    return true;
}

// Writes one text line per superelement, with 1 for a visible and 0 for a hidden element: visible,
// hidden, visible gives "101". Null elements take no character, and a superelement without a model
// still gets an empty line, so line numbers match the list.
bool TGridView::WriteElementFlags(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "wt");
    if (file == nullptr)
        return false;
    bool written = true;
    for (const CShowSE* each : FShow.GetList()) {
        std::string line;
        const CGridModel* model = each->GetModel();
        if (model != nullptr)
            for (const CBaseFE* element : model->elements)
                if (element != nullptr)
                    line += element->IsVisible() ? '1' : '0';
        line += '\n';
        written = std::fputs(line.c_str(), file) >= 0 && written;
    }
    // fclose stands first so that the file is closed even after a failed write. Its own result
    // counts too, since buffered text may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

void TGridView::ShowTemperatureField()
{
    FOptions.DisplayKind = 127;
    int n = 0;
    for (CShowSE* each : FShow.GetList()) {
        ++n;
        // Each superelement its own model's temperatures and its own file.
        each->LoadNodeTemperatures(2);
        if (FDocument == nullptr)
            continue;
        std::string name = FDocument->GetResultFileName("therm_displ", n);
        if (std::FILE* file = TSolverFolder(name).Open(name, "rb")) {
            // The result is not checked: a missing or unreadable file does not stop the loop, and
            // the field is still drawn.
            ReadNodal(*each, file, 0, 0, false);
            std::fclose(file);
        }
    }
    ShowNodalValues(0);
    FOptions.ShadingMode = 1;
    FOptions.ShowSourceModel = 0;
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}

// Asks for kind 10, or for element results drawn on the deformed shape. The scale is computed from
// what the shows hold, so the results must be loaded before the call.
void TGridView::AskAutoScale()
{
    const int kind = FOptions.DisplayKind;
    if (kind != 10 && !(IsElementResultKind(kind) && FOptions.ShowDeformed != 0))
        return;
    if (GetViewDialogs().AskYesNo && GetViewDialogs().AskYesNo("Установить масштаб автоматически?"))
        DeformScale = FShow.ComputeAutoScale();
}

void TGridView::ShowFittingResult()
{
    // Strength kinds are left out because ShowStrengthItem and ShowSeismicStrength fill the view
    // for them.
    if (!HasFitting() || IsStrengthKind(FOptions.DisplayKind))
        return;
    TOrvElement& fitting = *FDocument->Fitting;
    fitting.ShowResultItem(fitting.GetCurrentItem(), FLoadFactors.Switches, FShow, FOptions.MidSurfaceStress != 0,
                           FOptions.ResultOptionA != 0);
    UpdateShownColors();
    AskAutoScale();
    DisplayChanged();
    UpdateResultCaption();
    Redraw();
}

// Works as a switch: when kind 10 is already shown, it returns to kind 3. Otherwise it loads
// displacements from the fitting or the result files, then scales and draws them.
void TGridView::ShowDeformedModel()
{
    if (FOptions.DisplayKind == 10) {
        SetDisplayKind(3, true);
        return;
    }
    const int analysis = FDocument != nullptr ? FDocument->CalcOptions.kind : 0;
    const bool steps = analysis >= 5 && analysis <= 7;
    // The fitting's results are reloaded only outside analysis kinds 5 to 7, and then while
    // animating or at load variant 0. A failed reload leaves the view as it was.
    if (!steps && (IsAnimating() || FLoadVariant == 0) && !ReloadFittingResult())
        return;
    if (HasFitting()) {
        TOrvElement& fitting = *FDocument->Fitting;
        fitting.ShowResultItem(fitting.GetCurrentItem(), FLoadFactors.Switches, FShow,
                               FOptions.MidSurfaceStress != 0, FOptions.ResultOptionA != 0);
    } else {
        ReadDisplacements();
    }
    FOptions.DisplayKind = 10;
    FOptions.ShowLoads = 0;
    DeformScale = FShow.ComputeAutoScale();
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}

void TGridView::ChooseLoadStep()
{
    if (FDocument == nullptr || !GetViewDialogs().ChooseLine)
        return;
    std::vector<std::string> lines;
    for (int i = 0; i < FDocument->GetStepCount(); ++i) {
        std::string line;
        const float parameter =
            i < static_cast<int>(FDocument->LoadParameters.size()) ? FDocument->LoadParameters[std::size_t(i)] : 0.0f;
        FormatToString(line, "%5d. %8.4f", FDocument->StepNumbers[std::size_t(i)], double(parameter));
        lines.push_back(line);
    }
    const int chosen = GetViewDialogs().ChooseLine("Выбор шага по нагрузке", lines, FLoadStep);
    if (chosen < 0 || chosen >= static_cast<int>(lines.size()))
        return;
    // The line's position is stored, not the printed step number: with steps 10, 20, 30 the second
    // line sets FLoadStep to 1.
    FLoadStep = chosen;
    ReadShownResults();
    AskAutoScale();
    UpdateShownColors();
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}

void TGridView::ChooseModeShape(bool animate)
{
    if (FDocument == nullptr || !GetViewDialogs().ChooseLine)
        return;
    FDocument->ReadFrequencies();
    std::vector<std::string> lines;
    for (int i = 0; i < FDocument->GetFrequencyCount(); ++i) {
        const double w = FDocument->Frequencies[std::size_t(i)];
        std::string line;
        // Modes are printed from 1 while FModeIndex counts from 0. A frequency of 12.566 rad/s
        // appears as about 2 Hz.
        FormatToString(line, "%5d. %8.4f рад/с ( %8.4f Гц )", i + 1, w, w / TwoPi);
        lines.push_back(line);
    }
    const int chosen = GetViewDialogs().ChooseLine("Выбор частоты", lines, FModeIndex);
    if (chosen < 0 || chosen >= static_cast<int>(lines.size()))
        return;
    FModeIndex = chosen;
    // A running animation is stopped before its shapes are replaced by those of the new mode.
    SetAnimating(false);
    ReadModeShapes();
    if (!animate) {
        FOptions.DisplayKind = 126;
        UpdateDisplacementColors();
        UpdateResultCaption();
        DeformScale = FShow.ComputeAutoScale();
        Redraw();
        return;
    }
    // The amplitude must be known before the animation starts, because DrawAnimationFrame derives
    // the scale of its frames from it.
    AnimationAmplitude = FShow.ComputeAutoScale();
    SetAnimating(true);
    FOptions.DisplayKind = 125;
}

// Runs evenly from -amplitude to +amplitude. With 5 frames and amplitude 10 the scales are -10,
// -5, 0, 5, 10. Fewer than two frames would divide by zero or less, so they get the full
// amplitude.
float TGridView::AnimationFrameScale(int frame, int count, float amplitude)
{
    if (count < 2)
        return amplitude;
    return 2.0f * float(frame) * amplitude / float(count - 1) - amplitude;
}

void TGridView::DrawAnimationFrame(int frame)
{
    DeformScale = AnimationFrameScale(frame, FrameCount, AnimationAmplitude);
    // The kind is set before the colour pass, which reads it. It also replaces the 125 that
    // ChooseModeShape leaves when it starts an animation.
    FOptions.DisplayKind = 126;
    UpdateDisplacementColors();
    UpdateResultCaption();
    DrawScene();
    ShowFrame(frame);
}

// Shows one frame of a series. A fitting with a result series takes the step as its item index;
// otherwise a step analysis reads the files of that step. When neither applies, the present values
// are just coloured and drawn again.
void TGridView::ShowStep(int step)
{
    const int kind = FOptions.DisplayKind;
    TOrvElement* fitting = HasFitting() ? FDocument->Fitting : nullptr;
    const int analysis = FDocument != nullptr ? FDocument->CalcOptions.kind : 0;
    if (fitting != nullptr && fitting->GetResultSeries().Values != nullptr) {
        fitting->ShowResultItem(step, FLoadFactors.Switches, FShow, FOptions.MidSurfaceStress != 0,
                                FOptions.ResultOptionA != 0);
        fitting->SetCurrentItem(step);
        if (STAC_LOAD* load = fitting->GetCurrentLoad()) {
            load->FactorSource = 4;
            // The load's group index counts from 1, so step 0 becomes group 1.
            load->GroupIndex = step + 1;
        }
    } else if (IsResultKind(kind) && analysis >= 5 && analysis <= 7 && FDocument->GetStepCount() > 1) {
        FLoadStep = step;
        if (IsStrainKind(kind))
            ReadStrainResults(kind);
        else if (IsStressKind(kind))
            ReadStressResults();
        // A stress or strain picture drawn on the deformed shape needs this step's displacements
        // as well, or the shape would stay at an earlier step.
        if (IsDisplacementKind(kind) || FOptions.ShowDeformed != 0)
            ReadDisplacements();
    }
    UpdateShownColors();
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
}
