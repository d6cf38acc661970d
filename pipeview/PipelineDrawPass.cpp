// The pipeline view's drawing pass: what one drawing shows is decided once at
// its start, and the routines of the symbols, bodies, lines, diagrams and
// labels read the pass state it leaves.
#include <QImage>
#include <QPainter>

#include <cmath>

#include "AxisCross.h"
#include "Colors.h"
#include "Compense.h"
#include "Nkolc.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "ResAsStac.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Support.h"
#include "ViewDialogs.h"
#include "ViewGL.h"

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;

// The entry is not checked against the table; the one caller, FixedPassColor, passes ColorDeformed
// or ColorSource.
CVector3D TableColor(const uint32_t* table, int entry)
{
    return ColorToVector(table[entry]);
}

// The fixed colour of a deformed or source picture: the bodies' set or the lines'.
CVector3D FixedPassColor(bool bodies, bool deformed)
{
    return TableColor(bodies ? Colors3D : Colors2D, deformed ? ColorDeformed : ColorSource);
}

// For these four quantities DecidePass replaces the general choice of diagram, solid picture and
// label kind with rules of their own.
bool IsDisplacementFamily(int quantity)
{
    return quantity == PipelineQuantity::Displacements || quantity == PipelineQuantity::Velocities ||
           quantity == PipelineQuantity::Accelerations || quantity == PipelineQuantity::ModeDisplacements;
}

// The own angle (degrees) of a non-circular section or an expansion joint.
bool SegmentOwnAngle(const TSegment* segment, float& angle)
{
    // A null segment fails both casts and gives false, as does any other kind of segment. The
    // angle is then left as the caller set it, so it may be read only after true.
    if (const auto* section = dynamic_cast<const TNkolc*>(segment)) {
        angle = section->Angle;
        return true;
    }
    if (const auto* joint = dynamic_cast<const TCompense*>(segment)) {
        angle = joint->Angle;
        return true;
    }
    return false;
}

}  // namespace

// Runs at the start of DecidePass, so a choice that returns early there leaves no flag, scale or
// label kind from the previous drawing.
void TPipelineView::ResetPassState()
{
    FPassScale = 0.0f;
    FPassSolid = FPassSource = FPassDeformed = FPassValues = FPassLocalAxes = FPassEpure = FPassCollision = false;
    FPassKind = 0;
}

// Sets the FPass fields and returns the colour for the result picture. The colour stays
// NoPassColor() unless the picture is a plain one, without collisions, isolines or a chosen force
// parameter; then it is the fixed deformed or source colour.
CVector3D TPipelineView::DecidePass()
{
    CVector3D color = NoPassColor();
    ResetPassState();
    const bool bodies = RenderStyle != 0;
    // These two flags are set before the test of the result kind, so they hold for the source
    // model as well.
    FPassSolid = bodies;
    FPassCollision = FQuantity == PipelineQuantity::Displacements && FShowCollision;
    if (FResultChoice.Kind < 1 || FResultChoice.Kind > 5)
        return color;
    switch (FQuantity) {
    case PipelineQuantity::Displacements:
    case PipelineQuantity::Velocities:
    case PipelineQuantity::Accelerations:
    case PipelineQuantity::Stresses:
    case PipelineQuantity::Forces:
    case PipelineQuantity::ModeDisplacements:
    case PipelineQuantity::SeismicCriteria:
        // Forces with parameter 0 have no diagram: they are drawn in a fixed colour and get their
        // figures from label kind 6.
        FPassEpure = FDrawEpure && !(FQuantity == PipelineQuantity::Forces && FForceParam == 0);
        FPassSolid = bodies && !FDrawEpure;
        FPassSource = FShowDef && FShowSrc;
        FPassValues = true;
        FPassDeformed = FShowDef;
        FPassKind = 1;
        if (IsDisplacementFamily(FQuantity)) {
            FPassLocalAxes = FResultLCS;
            // Motions have a diagram only where there is something to plot, collisions or
            // isolines. FPassEpure must be set before FPassSolid, which reads it. With FDrawEpure
            // on but neither collisions nor isolines, FPassEpure becomes false, and a non-zero
            // RenderStyle still gives solid bodies.
            FPassEpure = FDrawEpure && (FPassCollision || FIsolineResult);
            FPassSolid = bodies && !FPassEpure;
            // Plain and mode displacements share kind 2. DrawResultLabels sends 2, 3 and 4 to the
            // same routine.
            FPassKind = FQuantity == PipelineQuantity::Velocities      ? 3
                        : FQuantity == PipelineQuantity::Accelerations ? 4
                                                                       : 2;
            if (!FPassCollision && !FIsolineResult)
                color = FixedPassColor(bodies && !FPassEpure, FShowDef);
        } else if (FQuantity == PipelineQuantity::Forces) {
            FPassLocalAxes = !FForceWCS;
            // A chosen parameter is labelled like stresses, as kind 1.
            FPassKind = FForceParam != 0 ? 1 : 6;
            if (FForceParam == 0)
                color = FixedPassColor(bodies, FShowDef);
        }
        break;
    case PipelineQuantity::SupportLoads:
    case PipelineQuantity::SpringResults:
        // Loads and spring results show the undeformed pipeline only. FPassValues stays false, so
        // DrawScene draws the source picture once and no result picture over it.
        FPassSolid = bodies;
        FPassSource = true;
        FPassValues = false;
        FPassLocalAxes = true;
        FPassDeformed = false;
        FPassEpure = false;
        FPassKind = FQuantity == PipelineQuantity::SupportLoads ? 5 : 7;
        break;
    default:
        break;
    }
    // Worked out last, because the cases above decide FPassDeformed. A DeformScale of 50 gives 50
    // with the deformed shape shown and 0 without it, and a scale of 0 leaves the model in its
    // source position.
    FPassScale = FPassDeformed ? DeformScale : 0.0f;
    return color;
}

// Takes one of three paths: the mass model for 1602 to 1604, the document's scene for thick
// bodies, or DrawModel for the rest. The first two return early, so the paths never overlap.
void TPipelineView::DrawSourceModel()
{
    if (FQuantity >= 1602 && FQuantity <= 1604) {
        DrawMassModel(0, 0, 0);
        return;
    }
    TPipelineDoc* document = PipelineDocument();
    if (FQuantity != PipelineQuantity::Collisions && FShowThick && RenderStyle != 0 && document != nullptr) {
        // Colours are brought up to date before the items are drawn, otherwise this picture would
        // show the previous ones.
        document->Scene.UpdateColors(this);
        document->Scene.DrawItems(this);
        // DrawScene switched culling off before this call. It is not switched off again here; the
        // next DrawScene or DrawAnimationFrame does that.
        glEnable(GL_CULL_FACE);
        if (FShowSelectSE)
            DrawSelectedRuns();
        else
            DrawSelectedSegmentMarks();
        DrawUsedSuperelementBoxes();
        glFlush();
        return;
    }
    DrawModel();
    if (RenderStyle != 0 && FShowSelectSE)
        DrawSelectedRuns();
}

// Draws the source picture at scale 0 and the result picture at FPassScale. FPassSolid selects
// matching pairs, bodies with support bodies or lines with schematic symbols, so the two styles do
// not mix in one picture.
void TPipelineView::DrawPassPipeline(const CVector3D& color, float scale)
{
    if (FPassSolid) {
        DrawResultBodies(scale, scale, scale, color);
        DrawSupportBodies(scale, scale, scale);
    } else {
        DrawResultLines(scale, scale, scale, color);
        DrawSchematicSymbols(scale, scale, scale);
    }
}

void TPipelineView::DrawPassDiagrams(const CVector3D& color)
{
    const float s = FPassScale;
    // Depth test and lighting are off so that the diagrams are not hidden behind the model and
    // keep their plain colours. The push also covers line state changed by the routines below. It
    // needs the pop at the end, so a return added in between would leave these settings to later
    // drawing.
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // Without a depth test the later drawing lies on top: lines first, then symbols, then the
    // diagrams of the visible runs.
    DrawResultLines(s, s, s, color);
    DrawSchematicSymbols(s, s, s);
    if (const TPipeline* pipeline = GetPipeline())
        for (const TSuperElement* run : pipeline->GetRuns())
            if (run->IsVisible())
                DrawRunDiagram(run, s, s, s);
    glPopAttrib();
}

// The axes of the support at the last selected section, when it has its own.
void TPipelineView::DrawSelectedSupportAxes()
{
    const TPipelineDoc* document = PipelineDocument();
    // For support loads DecidePass already asks for the local axes.
    if (document == nullptr || FQuantity == PipelineQuantity::SupportLoads)
        return;
    const TSection* section = document->GetCurrentSection();
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    if (run == nullptr)
        return;
    const TSupport* support = document->FindSupportAt(run, section->GetIndex());
    if (support == nullptr || !support->HasTurnedAxes())
        return;
    CVector3D x, y, z;
    support->GetAxes(x, y, z);
    // The cross stands at the section's own coordinates, without any deformation scale.
    DrawAxisCross(section->Coordinates, x, y, z);
}

// A non-circular section or an expansion joint shows its run's axes turned by
// its own angle at its middle.
void TPipelineView::DrawCurrentSegmentAxes()
{
    const TPipelineDoc* document = PipelineDocument();
    const TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    float angle = 0.0f;
    if (segment == nullptr || !SegmentOwnAngle(segment, angle))
        return;
    const TSection* start = segment->GetStartSection();
    const TSection* end = segment->GetEndSection();
    const TSuperElement* run = end != nullptr ? end->GetRun() : nullptr;
    if (start == nullptr || run == nullptr)
        return;
    const CVector3D a = start->Coordinates, b = end->Coordinates;
    // Ends that practically coincide give no length to show a middle on, so no cross is drawn.
    if ((b - a).Length() <= 0.0001f)
        return;
    CVector3D x, y, z;
    // The axes are those of the end section. The angle is stored in degrees and converted in
    // double before narrowing: 90 becomes about 1.5708.
    run->GetSectionAxes(end->GetIndex(), x, y, z, float(double(angle) * DegreesToRadians));
    // Ends at (0, 0, 0) and (4, 0, 0) put the cross at (2, 0, 0).
    DrawAxisCross((a + b) * 0.5f, x, y, z);
}

// Order matters here. DecidePass must run before anything that reads the FPass fields, the source
// picture comes before the result picture, and axes and marks follow the model. Without a ready
// window or a pipeline nothing is drawn, and the pass state keeps its former values.
void TPipelineView::DrawScene()
{
    if (!IsWindowReady() || GetPipeline() == nullptr)
        return;
    ApplyRenderMode();
    const CVector3D color = DecidePass();
    glDisable(GL_CULL_FACE);
    if (TPipelineDoc* document = PipelineDocument())
        document->Scene.Flags[0] = false;

    if (FResultChoice.Kind == 0)
        DrawSourceModel();
    if (FPassSource) {
        // Asks FPassSolid and not RenderStyle, because a diagram can turn the picture into lines;
        // the colour then comes from the lines' set, matching what DrawPassPipeline draws.
        const CVector3D source = FixedPassColor(FPassSolid, false);
        DrawPassPipeline(source, 0.0f);
    }
    if (FPassValues) {
        if (FPassEpure)
            DrawPassDiagrams(color);
        else
            DrawPassPipeline(color, FPassScale);
    }
    if (FPassLocalAxes)
        DrawLocalAxes(FPassScale, FPassScale, FPassScale);
    // Mouse modes 5 and 6 are the single and group picking that SetEditMode turns on.
    if (GetMouseMode() == 5 || GetMouseMode() == 6)
        DrawSelectedSupportAxes();
    if (FResultChoice.Kind == 0)
        DrawCurrentSegmentAxes();
    // Mode 5 measures with the distance cursor; 7, 8 and 9 are the edits by a grid point that
    // LeftButtonUp carries out.
    const bool sectionEdit = EditMode == 5 || EditMode == 7 || EditMode == 8 || EditMode == 9;
    if (!ExtendedGL && (sectionEdit || GetMouseMode() == 5 || GetMouseMode() == 6))
        DrawSelectedSectionMarks(FPassScale, FPassScale, FPassScale);
    // No animation frame is meant here; DrawAnimationFrame passes its frame number instead.
    ShowFrame(-1);
}

// True also when the deformed shape is drawn together with the source, since the source is then
// visible too. DrawOverlays uses it to allow sizes.
bool TPipelineView::IsUndeformedPass() const
{
    return FResultChoice.Kind == 0 || FPassSource || (FPassValues && !FPassDeformed);
}

// Chosen by the quantity alone, without looking at the pass state; quantities not listed get no
// labels here.
void TPipelineView::DrawSourceLabels(QPainter* dc)
{
    const int q = FQuantity;
    // The gap between 1601 and 1603 is deliberate in effect: 1602 falls through to the mass labels
    // below.
    if ((q >= 1422 && q <= 1425) || q == 1600 || q == 1601 || (q >= 1603 && q <= 1608) || q == 1616 || q == 1618 ||
        q == 1619 || (q >= 1626 && q <= 1635))
        DrawValueLabels(dc, q);
    else if (q == 1595)
        DrawCoordinateLabels(dc);
    else if (q == 1602)
        DrawMassLabels(dc);
    else if (q == PipelineQuantity::SpringResults)
        DrawSpringResultLabels(dc);
    else if (q == 1620)
        DrawColdSpringLabels(dc);
}

// Reads the kind and scale that DecidePass left, so the labels follow the same displacement as the
// drawn model. Kind 0, the state after a reset, draws nothing.
void TPipelineView::DrawResultLabels(QPainter* dc)
{
    const float s = FPassScale;
    switch (FPassKind) {
    case 1: DrawColourValueLabels(dc, s, s, s); break;
    case 2:
    case 3:
    case 4: DrawMotionLabels(dc, s, s, s); break;
    case 5: DrawSupportLoadLabels(dc); break;
    case 6: DrawForceLabels(dc, s, s, s); break;
    case 7: DrawSpringResultLabels(dc); break;
    default: break;
    }
}

// Markers need values spread over the colour bands. Displacements therefore qualify only as
// isolines and forces only with a chosen parameter, while velocities and accelerations never do.
bool TPipelineView::ShowsExtremeMarkers() const
{
    if (!FShowMinMax)
        return false;
    switch (FQuantity) {
    case PipelineQuantity::ModeDisplacements:
    case PipelineQuantity::SeismicCriteria:
    case PipelineQuantity::Stresses: return true;
    case PipelineQuantity::Displacements: return FIsolineResult;
    case PipelineQuantity::Forces: return FForceParam != 0;
    default: return false;
    }
}

// Moves an extreme's stored position along with the deformed shape, so the arrow points at the
// drawn place. With the deformed shape off, or results of another type, the position is returned
// unchanged.
CVector3D TPipelineView::ExtremePosition(const CVector3D& position, std::int32_t run, std::int32_t point) const
{
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    if (!FShowDef || results == nullptr)
        return position;
    const float s = DeformScale;
    return position + results->GetScaledDisplacement(run, point, s, s, s);
}

void TPipelineView::DrawExtremeMarkers(QPainter* dc)
{
    const int n = ColorBands.Count;
    if (n <= 0)
        return;
    const uint32_t low = ColorBands.Colors[0];
    // The count is limited to MaxColorBands before it becomes an index. With 5 bands, within that
    // limit, the minimum takes colour 0 and the maximum colour 4.
    const uint32_t high = ColorBands.Colors[std::min(n, MaxColorBands) - 1];
    DrawArrowMarker(dc, ExtremePosition(FMinPos, FMinRun, FMinPoint), low);
    DrawArrowMarker(dc, ExtremePosition(FMaxPos, FMaxRun, FMaxPoint), high);
}

void TPipelineView::DrawOverlays(QPainter* dc)
{
    TOpenGLView::DrawOverlays(dc);
    const float s = FPassScale;
    DrawNumbers(dc, s, s, s);
    // Sizes take precedence over slopes. With both switched on, slopes appear only when the pass
    // shows no undeformed model.
    if (FDrawSize && IsUndeformedPass())
        DrawSizes(dc);
    else if (FDrawUklon)
        DrawSlopes(dc);
    DrawSourceLabels(dc);
    DrawResultLabels(dc);
    if (ShowsExtremeMarkers())
        DrawExtremeMarkers(dc);
    DrawCaptions(dc);
    if (FShowRazbivka)
        DrawCoordinationAxes(dc);
}

void TPipelineView::DrawQuickOverlays(QPainter* dc)
{
    if (FShowRazbivka)
        DrawCoordinationAxes(dc);
}

// Spreads the frames evenly from -DeformScale to +DeformScale. With 11 frames and a scale of 10,
// frame 0 gives -10, frame 5 gives 0 and frame 10 gives 10. Fewer than two frames return the full
// scale, which also avoids dividing by zero.
float TPipelineView::AnimationFrameScale(int frame) const
{
    const float a = DeformScale;
    const int n = FrameCount;
    if (n < 2)
        return a;
    return (2.0f * float(frame) * a) / float(n - 1) - a;
}

// Draws one frame without DecidePass: the style comes straight from RenderStyle and the scale from
// the frame number, so the FPass fields of the last DrawScene are neither read nor changed.
void TPipelineView::DrawAnimationFrame(int frame)
{
    const float s = AnimationFrameScale(frame);
    ClearBackground();
    ApplyRenderMode();
    glDisable(GL_CULL_FACE);
    if (FAnimateMass) {
        DrawMassModel(s, s, s);
    } else {
        const bool bodies = RenderStyle != 0;
        const CVector3D source = FixedPassColor(bodies, false);
        if (bodies) {
            DrawResultBodies(s, s, s, source);
            DrawSupportBodies(s, s, s);
        } else {
            DrawResultLines(s, s, s, source);
            DrawSchematicSymbols(s, s, s);
        }
    }
    ShowFrame(frame);
    // Labels are painted only for frames 0 to 10 that have pixels; for others the work ends with
    // ShowFrame.
    if (frame < 0 || frame > 10 || Frames[frame].Bits() == nullptr)
        return;
    TOffscreenBitmap& target = Frames[frame];
    // The image wraps the frame's own pixels without copying, so the painter writes straight into
    // the stored frame. At four bytes a pixel, a width of 800 gives rows of 3200 bytes.
    QImage image(reinterpret_cast<uchar*>(target.Bits()), target.GetWidth(), target.GetHeight(),
                 target.GetWidth() * 4, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawNumbers(&painter, s, s, s);
    DrawCaptions(&painter);
    if (FShowRazbivka)
        DrawCoordinationAxes(&painter);
}

// Marks one point. If it is a run's end, the mark is carried to the ends of the other runs meeting
// at that node, so a shared point does not show different marks.
void TPipelineView::SetPointMark(std::int32_t run, std::int32_t point, std::uint8_t value)
{
    TRunMarks<std::uint8_t>& marks = PointMarksOf(run);
    if (point < 0 || point >= marks.Count())
        ThrowRangeError();
    const TPipeline* pipeline = GetPipeline();
    const TSuperElement* owner = pipeline != nullptr ? pipeline->GetRuns().At(run) : nullptr;
    const bool first = point == 0;
    const bool last = point == marks.Count() - 1;
    // Inner points belong to one run only, and without an owner there is no node to look up, so
    // just this mark is set.
    if (owner == nullptr || (!first && !last)) {
        marks.At(point) = value;
        return;
    }
    // A run with a single point counts as both first and last; its start node is then used.
    const std::int32_t node = first ? owner->GetStartNode() : owner->GetEndNode();
    std::vector<TSuperElement*> meeting;
    pipeline->CollectRunsAtNode(node, meeting);
    marks.At(point) = value;
    for (const TSuperElement* other : meeting) {
        const std::int32_t index = pipeline->GetRuns().IndexOf(const_cast<TSuperElement*>(other));
        // A meeting run may have no entry in the marks table, or an empty one; both are passed
        // over, since At(0) and At(Count() - 1) need at least one mark.
        if (index < 0 || index >= PointMarkRuns())
            continue;
        TRunMarks<std::uint8_t>& its = FPointMarks[std::size_t(index)];
        if (its.Count() == 0)
            continue;
        // Two separate tests, because a run that starts and ends at this node needs both of its
        // end marks set.
        if (other->GetStartNode() == node)
            its.At(0) = value;
        if (other->GetEndNode() == node)
            its.At(its.Count() - 1) = value;
    }
}

void TPipelineView::SetAllMarks(std::uint8_t value)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr || pipeline->GetRuns().GetCount() == 0)
        return;
    // Fills the tables already held in FPointMarks and creates none.
    for (auto& marks : FPointMarks)
        for (std::int32_t i = 0; i < marks.Count(); ++i)
            marks.At(i) = value;
    Redraw();
}

void TPipelineView::SetAllPointMarks()
{
    SetAllMarks(1);
}

void TPipelineView::ClearPointMarks()
{
    SetAllMarks(0);
}

// Returns true only if the size really changed. A missing dialog, a cancelled one or the same
// value leaves the size alone and causes no redraw.
bool TPipelineView::EditEpureSize()
{
    float value = FEpureSize;
    const auto& ask = GetViewDialogs().AskValueFrom;
    if (!ask || !ask("Размер эпюр", {"0.01", "0.025", "0.05", "0.075", "0.1"}, value) || value == FEpureSize)
        return false;
    FEpureSize = value;
    Redraw();
    return true;
}
