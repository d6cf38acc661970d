// The result display modes: a chosen result is read from its analysis's
// result object into the view's container, scaled, ranged and legended.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "ResAsStac.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultContainer.h"
#include "ResultObjects.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "Section.h"
#include "ShellServices.h"
#include "StageTables.h"
#include "SuperElement.h"
#include "ViewHost.h"

namespace {
// The code of a stage index in a code list; -1 outside it.
std::int32_t CodeAt(const std::vector<std::int32_t>& codes, std::int32_t stage)
{
    // The sign is tested before the cast, since a negative stage turned into an unsigned index
    // would become a huge one. Callers can pass on a failed lookup and get -1 back.
    return stage >= 0 && static_cast<std::size_t>(stage) < codes.size() ? codes[static_cast<std::size_t>(stage)] : -1;
}

// The support-load stage that goes with a displacement stage code; -1 none.
std::int32_t LoadStageOfDisplacementCode(const TResStac& statics, std::int32_t code)
{
    // Two numberings are involved: the displacement code is first mapped to a load code, which is
    // then searched for in SupportLoadStages. The result is the position there, not the code: code
    // 5 maps to 3, and with stages 1, 3, 4 the answer is 1.
    std::int32_t load = 0;
    switch (code) {
    case 2: case 7: load = 1; break;
    case 4: load = 2; break;
    case 5: load = 3; break;
    case 6: load = 4; break;
    default: return -1;
    }
    const auto& stages = statics.SupportLoadStages;
    const auto it = std::find(stages.begin(), stages.end(), load);
    return it == stages.end() ? -1 : static_cast<std::int32_t>(it - stages.begin());
}

// The largest acceleration of the action at period zero, in g: the peak of
// an accelerogram, the highest-frequency ordinate of a spectrum.
float ZeroPeriodAcceleration(const TSeismAffect& action)
{
    // Zero stands for no usable acceleration, and ShowSeismicCriteria refuses to go on with it.
    // The check also keeps max_element below from returning an end iterator that would be
    // dereferenced.
    if (action.Points.empty())
        return 0.0f;
    auto peakOf = [](const TSeismPoint& p) {
        return std::max({std::fabs(p.Ax), std::fabs(p.Ay), std::fabs(p.Az)});
    };
    float peak = 0.0f;
    if (action.IsAccelerogram()) {
        for (const TSeismPoint& p : action.Points)
            peak = std::max(peak, peakOf(p));
    } else {
        // The points need not be sorted, so the one with the largest X is searched for.
        const auto last = std::max_element(action.Points.begin(), action.Points.end(),
                                           [](const TSeismPoint& a, const TSeismPoint& b) { return a.X < b.X; });
        peak = peakOf(*last);
    }
    // The unit factor brings the peak to m/s², and dividing by 9.81 gives g: a peak of 1.962 in a
    // unit with factor 1 becomes 0.2.
    return static_cast<float>(peak * SeismAccelerationToMPerS2(action.AccelerationUnit) / 9.81);
}
}  // namespace

// Returns the view's own container and makes a new one when there is none or the pipeline has
// changed, which drops the results held before. Repeated calls for the same pipeline give the same
// object, so a method may keep the reference while its helpers call this again.
TResAsStac& TPipelineView::ResultContainer()
{
    TPipeline* pipeline = GetPipeline();
    auto* own = dynamic_cast<TResAsStac*>(FResults.get());
    if (own == nullptr || own->GetPipeline() != pipeline) {
        FResults = std::make_unique<TResultContainer>(dynamic_cast<TPipelineDoc*>(pipeline), pipeline);
        own = static_cast<TResAsStac*>(FResults.get());
    }
    return *own;
}

void TPipelineView::ComputeValueRange()
{
    // The limits start inverted so that the first accepted value sets both. If no value is
    // accepted they stay so, with ValueMin above ValueMax.
    ValueMin = FLT_MAX;
    ValueMax = -FLT_MAX;
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr || FResults == nullptr)
        return;
    std::int32_t r = 0;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // The counter advances before the visibility test, since records are found by the run's
        // position among all runs, hidden ones included.
        const TRunResult* record = FResults->FindRun(r++);
        if (record == nullptr || !run->IsVisible())
            continue;
        for (std::size_t k = 0; k < record->Elements.size(); ++k) {
            const TElementResult& element = record->Elements[k];
            // Both ends of each element are tested. Point e is k for the start and k + 1 for the
            // end, so neighbouring elements share a point but may hold different values there.
            for (int j = 0; j < 2; ++j) {
                const float value = j == 0 ? element.StartDisplay : element.EndDisplay;
                const bool below = value < ValueMin;
                const bool above = value > ValueMax;
                // FLT_MAX marks a place without a value and must not become the maximum. Values
                // inside the present range are dropped here too, before the costlier section
                // lookup.
                if (value == FLT_MAX || (!below && !above))
                    continue;
                // Elbow arc points 1 and 3 and hidden segments never set an extreme.
                const auto e = static_cast<std::int32_t>(k) + j;
                std::int32_t sub = 0;
                const std::int32_t section = run->SectionOfResultPoint(e, sub);
                if (section < 0 || (sub != 0 && sub != 2))
                    continue;
                if (element.Segment == nullptr || !element.Segment->IsVisible())
                    continue;
                CVector3D position;
                // The complement of the section index addresses the other elbow point: section 3
                // is passed as -4 when sub is 2.
                run->GetSectionCoords(sub == 2 ? ~section : section, position);
                if (below) {
                    ValueMin = value;
                    // The run is kept as its number less one, while the point is the element index
                    // plus the end.
                    FMinRun = run->GetNumber() - 1;
                    FMinPoint = e;
                    FMinPos = position;
                }
                if (above) {
                    ValueMax = value;
                    FMaxRun = run->GetNumber() - 1;
                    FMaxPoint = e;
                    FMaxPos = position;
                }
            }
        }
    }
}

void TPipelineView::UpdateLegend()
{
    const int q = FQuantity;
    // Must be set before Build, along with RatioVariant. Fixed schemes are used only for relative
    // stresses and the seismic criteria; other results get bands without them.
    ColorBands.FixedSchemes = RelativeValues && (q == PipelineQuantity::Stresses || q == PipelineQuantity::SeismicCriteria);
    ColorBands.RatioVariant = q == PipelineQuantity::SeismicCriteria;
    ColorBands.Build(ValueMin, ValueMax, UserBandCount);
    // For motions, bands and collision colours exclude each other. This range test needs the three
    // motion codes to be consecutive.
    if ((q >= PipelineQuantity::Displacements && q <= PipelineQuantity::Accelerations) || q == 1650) {
        ColorBands.Shown = FIsolineResult && !FShowCollision;
        FCollisionColoring = FShowCollision;
    } else if (q == PipelineQuantity::Stresses) {
        ColorBands.Shown = 1;
        FCollisionColoring = false;
    } else if (q == PipelineQuantity::Forces) {
        // With all force components chosen no single value is displayed, so the legend's
        // visibility is left as it was.
        if (FForceParam != 0)
            ColorBands.Shown = 1;
        FCollisionColoring = false;
    }
}

// Acts only on the step from editing, kind 0, to a result. Callers must therefore save the
// previous kind before overwriting FResultChoice, or the edit mode would never be put away.
void TPipelineView::LeaveEditingState(std::int32_t previousKind)
{
    if (previousKind != 0)
        return;
    // Saved before SetEditMode(0), for ReturnToEditing. A zero mode is not stored, so it cannot
    // overwrite one remembered earlier.
    if (EditMode != 0)
        FEditModeBeforeResult = EditMode;
    SetEditMode(0);
    SetMouseMode(0);
    if (Host != nullptr)
        Host->SetCursor(CursorArrow);
}

void TPipelineView::ReturnToEditing()
{
    // An edit mode already active wins over the remembered one. The remembered mode is cleared
    // either way, so it is used at most once.
    int mode = EditMode != 0 ? EditMode : FEditModeBeforeResult;
    FEditModeBeforeResult = 0;
    // Copying properties needs its dialog again: element editing instead.
    if (mode == 3)
        mode = 4;
    if (mode != 1 && mode != 2 && mode != 4 && mode != 6)
        return;
    // The call is skipped only when the mode is already set and the mouse mode is 5 or 6;
    // otherwise the mode is set again to bring the mouse mode back.
    if (mode != EditMode || (GetMouseMode() != 5 && GetMouseMode() != 6))
        SetEditMode(mode);
}

// The displacements of the choice into the container, and the scale.
void TPipelineView::TakeDisplacements(TResAsStac& results, const TResultChoice& choice)
{
    // Item -1 comes from callers that found no displacement stage for their result. Nothing is
    // copied then, and the container and scale keep their earlier state.
    if (choice.Item == -1 || !results.ReadDisplacements(SelectorOf(choice)))
        return;
    results.CopyDisplacementsTo(ResultContainer());
    if (FAutoMashtab)
        DeformScale = results.ComputeDisplacementScale();
}

void TPipelineView::ShowDisplacements(const TResultChoice& choice, int component, bool local, bool showSource,
                                      bool deformed, bool diagrams, bool collisions, bool isolines)
{
    ShowMotion(0, choice, component, local, showSource, deformed, diagrams, collisions, isolines);
}

void TPipelineView::ShowVelocities(const TResultChoice& choice, int component, bool local, bool showSource,
                                   bool deformed, bool diagrams, bool collisions, bool isolines)
{
    ShowMotion(1, choice, component, local, showSource, deformed, diagrams, collisions, isolines);
}

void TPipelineView::ShowAccelerations(const TResultChoice& choice, int component, bool local, bool showSource,
                                      bool deformed, bool diagrams, bool collisions, bool isolines)
{
    ShowMotion(2, choice, component, local, showSource, deformed, diagrams, collisions, isolines);
}

// Shared by the three motion displays: kind is 0 for displacements, 1 for velocities and 2 for
// accelerations. It stores the options, reads the result into the container, fills the display
// values from there, then ranges and legends them.
void TPipelineView::ShowMotion(int kind, const TResultChoice& choice, int component, bool local, bool showSource,
                               bool deformed, bool diagrams, bool collisions, bool isolines)
{
    const std::int32_t previousKind = FResultChoice.Kind;
    FResultChoice = choice;
    FDisplParam = component;
    FResultLCS = local;
    FShowSrc = showSource;
    FShowDef = deformed;
    FDrawEpure = diagrams;
    FShowCollision = collisions;
    FIsolineResult = isolines;
    // Static results carry no motion.
    if (kind != 0 && choice.Kind == 1)
        return;
    TResAsStac* results = ResultObjectOf(choice.Kind);
    if (results == nullptr)
        return;
    TResAsStac& shown = ResultContainer();
    const TResultSelector item = SelectorOf(choice);
    if (kind == 0) {
        if (results->ReadDisplacements(item))
            results->CopyDisplacementsTo(shown);
        // The scale is computed only when the deformed shape is drawn and automatic scaling is on;
        // otherwise the present scale stays.
        if (FShowDef && FAutoMashtab)
            DeformScale = results->ComputeDisplacementScale();
        SetDisplayQuantity(PipelineQuantity::Displacements, false);
        UpdateResultCaption();
    } else {
        const bool read = kind == 1 ? results->ReadVelocities(item) : results->ReadAccelerations(item);
        if (read) {
            if (kind == 1)
                results->CopyVelocitiesTo(shown);
            else
                results->CopyAccelerationsTo(shown);
        }
        // A deformed shape is drawn from displacements whatever the quantity shown, so velocities
        // and accelerations need them read in addition.
        if (FShowDef)
            TakeDisplacements(*results, choice);
        SetDisplayQuantity(kind == 1 ? PipelineQuantity::Velocities : PipelineQuantity::Accelerations, true);
    }
    shown.ClearElementTail();
    if (kind == 0 && FShowCollision) {
        // The collision check of the displaced pipeline fills the colours
        // and the legend; the elements are drawn in its colours.
        BuildCollisionLegend();
        FCollisionColoring = true;
    } else {
        // The container is both source and target: the component is taken from the values just
        // copied into it. The range and the legend depend on this fill and must follow it.
        shown.FillDisplayFromDisplacements(shown, kind, FDisplParam, FResultLCS, RTM_LCS);
        RelativeValues = false;
        ColorBands.ScaleMode = 0;
        ComputeValueRange();
        if (kind != 0)
            UpdateResultCaption();
        UpdateLegend();
    }
    // Only static displacements have a matching support-load stage; the other kinds skip the
    // marks.
    if (kind == 0 && choice.Kind == 1)
        MarkSupportsOfDisplacements(*results);
    LeaveEditingState(previousKind);
    Redraw();
}

// Static displacements show which supports lift off in the matching load state.
void TPipelineView::MarkSupportsOfDisplacements(TResAsStac& results)
{
    auto* statics = dynamic_cast<TResStac*>(&results);
    if (statics == nullptr)
        return;
    // The item is turned into a stage, the stage into a code, and the code into a position among
    // the load stages. A failure on the way yields -1, handled below.
    const std::int32_t code = CodeAt(statics->DisplacementStages, statics->DisplacementItemToStage(FResultChoice.Item));
    const std::int32_t position = LoadStageOfDisplacementCode(*statics, code);
    TResAsStac& shown = ResultContainer();
    if (position < 0) {
        // No load state goes with the item: marks of an earlier one would
        // show a lift-off of another state.
        shown.ClearSupportStates();
        return;
    }
    // A copy of the choice is used, so the displayed item stays the displacement one while the
    // supports are checked for the load item.
    TResultChoice loads = FResultChoice;
    loads.Item = position;
    results.CheckSupports(SelectorOf(loads), shown);
}

void TPipelineView::ShowForces(const TResultChoice& choice, int component, bool global, bool showSource,
                               bool deformed, bool diagrams)
{
    const std::int32_t previousKind = FResultChoice.Kind;
    FResultChoice = choice;
    FForceParam = component;
    FForceWCS = global;
    FShowSrc = showSource;
    FShowDef = deformed;
    FDrawEpure = diagrams;
    TResAsStac* results = ResultObjectOf(choice.Kind);
    if (results == nullptr)
        return;
    TResAsStac& shown = ResultContainer();
    // Forces stay in the result object until ConvertElementForces puts them into the container in
    // the chosen axes, so the read must come first.
    results->ReadForces(SelectorOf(choice));
    if (FShowDef) {
        TResultChoice displacements = choice;
        if (auto* statics = dynamic_cast<TResStac*>(results)) {
            const std::int32_t code = CodeAt(statics->ForceStages, statics->ForceItemToStage(choice.Item));
            // Force and displacement stages are numbered separately and matched by code. Without a
            // match the item becomes -1 and TakeDisplacements does nothing.
            displacements.Item = code < 0 ? -1 : statics->FindDisplacementStage(code);
        }
        TakeDisplacements(*results, displacements);
    }
    SetDisplayQuantity(PipelineQuantity::Forces, true);
    results->ConvertElementForces(shown, FForceWCS);
    // Component 0 means all of them, for which there is no single value to colour by: the fill,
    // range and legend are skipped.
    if (FForceParam != 0) {
        shown.FillDisplayFromForces(FForceParam);
        RelativeValues = false;
        ColorBands.ScaleMode = 0;
        ComputeValueRange();
        UpdateLegend();
    }
    LeaveEditingState(previousKind);
    UpdateResultCaption();
    Redraw();
}

void TPipelineView::ShowStresses(const TResultChoice& choice, bool showSource, bool deformed, bool teeExtreme,
                                 bool diagrams, bool thickness)
{
    const std::int32_t previousKind = FResultChoice.Kind;
    // Saved before SetDisplayQuantity changes it further down; the choice between relative and
    // absolute values depends on what was shown before.
    const std::int32_t previousQuantity = FQuantity;
    FResultChoice = choice;
    FShowSrc = showSource;
    FShowDef = deformed;
    FMaxTrnValue = teeExtreme;
    FDrawEpure = diagrams;
    FThickStress = thickness;
    TResAsStac* results = ResultObjectOf(choice.Kind);
    if (results == nullptr)
        return;
    TResAsStac& shown = ResultContainer();
    const TResultSelector item = SelectorOf(choice);
    auto* statics = dynamic_cast<TResStac*>(results);
    const TPipeline* pipeline = GetPipeline();
    const bool thicknessNorm = pipeline != nullptr && pipeline->NormCode == 7;
    if (results->IsMaxOverStagesItem(item)) {
        // The maximum over the stages is gathered in the container, starting from zero. It is then
        // copied back, because the display fill below is called on the result object. This item is
        // always shown as relative values.
        shown.ResetRelativeValues(0.0f);
        results->AccumulateMaxRelativeStress(FResultChoice.Case, &shown);
        results->CopyRelativeFrom(shown);
        RelativeValues = true;
    } else {
        results->ReadStresses(item);
        // The thickness display also needs the forces of the same state, and the force item is
        // numbered differently from the stress item.
        if (thicknessNorm && FThickStress && statics != nullptr)
            statics->ReadForceItem(statics->StressItemToForceItem(choice.Item));
        if (FShowDef) {
            TResultChoice displacements = choice;
            // Static stress items have their own numbering and must be converted; for other
            // analyses the same item serves both results.
            if (statics != nullptr)
                displacements.Item = statics->StressItemToDisplacementItem(choice.Item);
            TakeDisplacements(*results, displacements);
        }
        // A relative display is carried over from the seismic criteria, or from other stresses if
        // this item has allowables. In other cases it falls back to absolute values, since a ratio
        // without an allowable would mean nothing.
        const bool relativeKept = previousQuantity == PipelineQuantity::SeismicCriteria ||
                                  (previousQuantity == PipelineQuantity::Stresses && results->HasAllowables(item));
        if (!relativeKept) {
            RelativeValues = false;
            ColorBands.ScaleMode = 0;
        }
    }
    shown.ClearElementTail();
    results->FillDisplayFromStresses(shown, RelativeValues, FMaxTrnValue ? -1 : 0);
    shown.MarkUnstressedSegments();
    if (statics != nullptr) {
        // For stages whose code is a coating stress, segments without a coating are marked as
        // well; the sheath test tells which layer is meant.
        const std::int32_t code = CodeAt(statics->StressStages, statics->StressItemToStage(choice.Item));
        if (IsCoatingStressCode(code))
            shown.MarkSegmentsWithoutCoating(IsSheathStressCode(code));
    }
    // Comes after the fill and the marks, because it reads the display values of the container,
    // and before the legend, which is built from ValueMin and ValueMax.
    ComputeValueRange();
    SetDisplayQuantity(PipelineQuantity::Stresses, true);
    UpdateResultCaption();
    UpdateLegend();
    Redraw();
    // Without a chosen section the user is warned, but the thickness window opens all the same.
    // This path returns before LeaveEditingState, so the edit and mouse modes stay as they are.
    if (thicknessNorm && StaticResults != nullptr && choice.Kind == 1 && FThickStress) {
        const auto* document = dynamic_cast<const TPipelineDoc*>(pipeline);
        TShellServices& shell = GetShellServices();
        if (document == nullptr || document->GetCurrentSection() == nullptr)
            shell.ShowTrayBalloon("Для визуализации напряжения по толщине необходимо выбрать нужное сечение указателем",
                                  nullptr, BalloonWarning);
        shell.ShowThicknessStressWindow(this);
        return;
    }
    LeaveEditingState(previousKind);
}

void TPipelineView::ShowSupportLoads(const TResultChoice& choice)
{
    const std::int32_t previousKind = FResultChoice.Kind;
    FResultChoice = choice;
    TResAsStac* results = ResultObjectOf(choice.Kind);
    if (results == nullptr)
        return;
    TResAsStac& shown = ResultContainer();
    const TResultSelector item = SelectorOf(choice);
    results->ReadSupportLoads(item);
    results->CopySupportLoadsTo(shown, true);
    // Support states are checked for static and seismic results only. For the others the colour
    // scale and section marks are cleared, so that none remain from an earlier display.
    if (choice.Kind == 1 || choice.Kind == 3) {
        results->CheckSupports(item, shown);
    } else {
        ColorScale.Clear();
        ClearSectionMarks();
    }
    SetDisplayQuantity(PipelineQuantity::SupportLoads, true);
    UpdateResultCaption();
    Redraw();
    LeaveEditingState(previousKind);
}

void TPipelineView::ShowSpringResults(const TResultChoice& choice)
{
    const std::int32_t previousKind = FResultChoice.Kind;
    FResultChoice = choice;
    TResAsStac* results = ResultObjectOf(choice.Kind);
    if (results == nullptr)
        return;
    // The spring loads are collected inside the result object; nothing is copied into the view's
    // container here.
    results->CollectSpringLoads();
    SetDisplayQuantity(1651, true);
    UpdateResultCaption();
    Redraw();
    LeaveEditingState(previousKind);
}

void TPipelineView::ShowSeismicCriteria(std::int32_t action, bool showSource, bool deformed, bool teeExtreme,
                                        bool diagrams)
{
    // The margins combine static and seismic stresses, so both results are needed; without either
    // the display stays as it was.
    if (StaticResults == nullptr || SeismicResults == nullptr)
        return;
    // The maxima of every action were computed with the actions as given.
    const std::int32_t computed = SeismicResults->GetActionCount();
    float scale = 1.0f;
    // An action number equal to the count stands for the maxima over all actions and keeps the
    // scale 1. Any other action is scaled by its own zero-period acceleration.
    if (action != computed) {
        const TPipeline* pipeline = GetPipeline();
        const TSeismAffect* affect = pipeline != nullptr ? pipeline->FindSeismicAction(action) : nullptr;
        scale = affect != nullptr ? ZeroPeriodAcceleration(*affect) : 0.0f;
        if (scale == 0.0f) {
            // Criteria scaled by nothing would show every place as safe:
            // the display stays as it was.
            GetShellServices().ShowTrayBalloon(
                "Ошибка при определении ускорения нулевого периода для акселерограммы!", nullptr, BalloonError);
            return;
        }
    }
    // The view's options change only from here on, after the checks that may return, so a refused
    // request leaves them untouched.
    FShowSrc = showSource;
    FShowDef = deformed;
    FMaxTrnValue = teeExtreme;
    FDrawEpure = diagrams;
    TResAsStac& shown = ResultContainer();
    // The choice is made static for a moment, to read the stresses of the reference stage, and
    // then replaced by the seismic one. Both reads must be done before the margins are computed.
    FResultChoice.Kind = 1;
    FResultChoice.Item = StaticResults->FindReferenceStressStage();
    StaticResults->ReadStresses(SelectorOf(FResultChoice));
    FResultChoice = {3, action, 2, computed};
    SeismicResults->ReadStresses(SelectorOf(FResultChoice));
    shown.ComputeSeismicMargins(*StaticResults, *SeismicResults, scale, action);
    shown.ClearElementTail();
    shown.FillDisplayFromStresses(shown, RelativeValues, FMaxTrnValue ? -1 : 0);
    shown.MarkUnstressedSegments();
    ComputeValueRange();
    if (FShowDef && action != -1)
        TakeDisplacements(*SeismicResults, FResultChoice);
    // Set before the legend, which chooses its schemes by FQuantity; the displayed quantity is
    // kept equal to it.
    FQuantity = PipelineQuantity::SeismicCriteria;
    DisplayQuantity = FQuantity;
    UpdateResultCaption();
    UpdateLegend();
    Redraw();
}

void TPipelineView::ShowModeShape(std::int32_t mode)
{
    FModeIndex = mode;
    FResultChoice.Kind = 2;
    if (ModeResults != nullptr)
        ModeResults->FillModeShape(mode, ResultContainer());
    // The test of FResults avoids creating a container just for the scale when no mode results
    // have filled one.
    if (FAutoMashtab && FResults != nullptr)
        DeformScale = ResultContainer().ComputeDisplacementScale();
    SetDisplayQuantity(PipelineQuantity::ModeShape, false);
    // After the quantity, whose caption renewal keeps a mode shape's caption.
    const float frequency = ModeResults != nullptr ? ModeResults->GetFrequency(mode) : 0.0f;
    char caption[512];
    // Modes count from zero inside and from one in the caption: mode 0 is shown as form 1. Without
    // mode results the frequency reads 0.
    std::snprintf(caption, sizeof caption, "ПОСТ-ФОРМ. Форма № %d (f = %6.3f Гц)", mode + 1, frequency);
    CaptionLines = caption;
    Redraw();
}

// Renews the display from the options and choice kept in the view, for the quantity now shown. How
// much is redone depends on the quantity: for some only the range and legend, for the criteria the
// whole computation.
void TPipelineView::RefreshShownResult()
{
    switch (FQuantity) {
    case PipelineQuantity::Displacements:
        // Displacements are refilled only while the deformed shape is shown; otherwise the display
        // values and the legend stay as they are.
        if (!FShowDef || FResults == nullptr)
            return;
        ResultContainer().FillDisplayFromDisplacements(ResultContainer(), 0, FDisplParam, FResultLCS, RTM_LCS);
        ComputeValueRange();
        UpdateLegend();
        return;
    case 1650:
        if (!FShowDef)
            return;
        ComputeValueRange();
        UpdateLegend();
        return;
    case PipelineQuantity::Stresses:
    case PipelineQuantity::Forces:
        // The values in the container are still valid, but the range skips hidden runs and
        // segments, so a change of visibility alone can move the limits and the colours.
        ComputeValueRange();
        UpdateLegend();
        return;
    case PipelineQuantity::SupportLoads:
        // Only static support states are checked again; for other kinds nothing is renewed.
        if (FResultChoice.Kind == 1 && StaticResults != nullptr) {
            StaticResults->CheckSupports(SelectorOf(FResultChoice), ResultContainer());
            SetDisplayQuantity(PipelineQuantity::SupportLoads, true);
        }
        return;
    case PipelineQuantity::SeismicCriteria:
        ShowSeismicCriteria(FResultChoice.Item, FShowSrc, FShowDef, FMaxTrnValue, FDrawEpure);
        return;
    default:
        return;
    }
}
