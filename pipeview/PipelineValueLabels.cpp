// Result values printed at the points the user marked, the local axis
// triads drawn there, the cold-spring labels of the source model and the
// render mode of the scene.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_map>

#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include "AxisCross.h"
#include "ElementIterators.h"
#include "Node.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "Rastag.h"
#include "ResAsStac.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Support.h"
#include "SupportLoadKind.h"
#include "TextError.h"
#include "TextTools.h"
#include "UnitTables.h"
#include "ToolkitFonts.h"
#include "ViewFont.h"
#include "ViewHost.h"
#include "ViewGL.h"

namespace {

// Means "no value on this side of the point". Both sides of a point are preset to it and later
// compared with it exactly, so it must reach those tests unscaled.
constexpr float NoValue = FLT_MAX;

// The result point of NextSection's signed index (an elbow middle ~i is the
// third point of the elbow starting at section i).
std::int32_t PointOfSection(const TSuperElement& run, std::int32_t index)
{
    // The complement is its own inverse and keeps section 0 apart from its elbow: index 3 gives
    // point 0 of section 3, -4 gives ~(-4) = 3 and so point 2 of section 3, and -1 is the middle
    // of the elbow at section 0.
    return index < 0 ? run.ResultPointOfSection(~index, 2) : run.ResultPointOfSection(index, 0);
}

// A unit group's factor and the single-value format with extra decimals on
// top of its decimal orders (none for a factor below 1).
struct TUnitFormat {
    // A factor of 5000 with two extra decimals has log10 = 3.69, cut to 3 orders, so the format is
    // "%3.5f". A factor of 0.01 gives -2, which is raised to 0 and leaves "%3.2f". Dividing by a
    // large factor thus doesn't round small values away.
    TUnitFormat(int group, int extra)
    {
        const float f = PipelineUnitGroups[group].GetCurrentFactor();
        // A zero or negative factor becomes 1, since the logarithm and the division in operator()
        // both need a positive one.
        Factor = f > 0.0f ? f : 1.0f;
        const int orders = static_cast<int>(std::log10(Factor));
        Format = "%3." + std::to_string(std::max(orders, 0) + extra) + "f";
    }
    std::string operator()(float value) const
    {
        std::string text;
        FormatToString(text, Format.c_str(), double(value / Factor));
        return text;
    }
    float Factor = 1.0f;
    std::string Format;
};

std::string JoinThree(const TUnitFormat& unit, const float* values)
{
    return unit(values[0]) + ", " + unit(values[1]) + ", " + unit(values[2]);
}

// Three forces, or three forces and three moments on two lines.
std::string LoadText(const float loads[6], bool withMoments)
{
    const TUnitFormat force(9, 2), moment(10, 2);
    std::string text = JoinThree(force, loads);
    if (withMoments)
        text += "\r\n" + JoinThree(moment, loads + 3);
    return text;
}

// Looks up one result point's six values, from SecondValues or from Displacements. Missing
// results, a run without a record and a point outside the array all give null, so callers need
// just one test. The pointer leads into the record's own vector and holds only while that vector
// is unchanged.
const TSixValues* PointRecord(const CResult* results, std::int32_t run, std::int32_t point, bool second)
{
    const TRunResult* record = results != nullptr ? const_cast<CResult*>(results)->FindRun(run) : nullptr;
    if (record == nullptr)
        return nullptr;
    const std::vector<TSixValues>& values = second ? record->SecondValues : record->Displacements;
    return point >= 0 && static_cast<std::size_t>(point) < values.size() ? &values[static_cast<std::size_t>(point)]
                                                                          : nullptr;
}

} // namespace

// The common walk of the label and axis routines. It skips hidden runs, hidden sections and
// unmarked points, and hands the visitor both the signed section index and the result point. A
// return inside a visitor ends that point only, not the walk. The template is defined in this
// source file, so callers have to be here too.
template <class Visit>
void TPipelineView::ForEachMarkedPoint(Visit visit)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    std::int32_t runIndex = -1;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // Counted before the visibility test: marks and result records are indexed over all runs,
        // and skipping hidden ones would shift every later run onto its neighbour's data.
        ++runIndex;
        if (!run->IsVisible())
            continue;
        std::int32_t cursor = RestartIteration;
        while (const TSection* section = run->NextSection(&cursor)) {
            // NextSection leaves its signed index in the cursor, negative for an elbow middle, so
            // the cursor can be turned into a result point directly.
            const std::int32_t point = PointOfSection(*run, cursor);
            // A run without mark arrays counts as unmarked, but a point past its run's marks
            // throws the range error. The marks therefore have to be resized whenever the result
            // point counts change.
            if (section->IsVisible() && IsPointMarked(runIndex, point))
                visit(runIndex, *run, cursor, *section, point);
        }
    }
}

// Goes the way opposite to PointOfSection: from a result point back to its section, then to the
// drawn place. A point that belongs to no section starts from a default position instead of
// failing.
CVector3D TPipelineView::LabelPosition(const TSuperElement& run, std::int32_t runIndex, std::int32_t point, float sx,
                                       float sy, float sz) const
{
    std::int32_t sub = 0;
    const std::int32_t index = run.SectionOfResultPoint(point, sub);
    // Sub-point 2 is an elbow middle and is fetched by the complemented index: section 3 with
    // sub-point 2 asks for section -4.
    const TSection* section = index < 0 ? nullptr : sub == 2 ? run.GetSection(~index) : run.GetSection(index);
    CVector3D p = section != nullptr ? section->Coordinates : CVector3D();
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    // With all three factors zero the shape is undeformed and the lookup of the displacement is
    // skipped.
    if (results != nullptr && (sx != 0.0f || sy != 0.0f || sz != 0.0f))
        p += results->GetScaledDisplacement(runIndex, point, sx, sy, sz);
    return p;
}

// The local frame of a result point: the run's section frame with the
// setting "RTM_LCS", else the frame of the element the results give there.
void TPipelineView::PointAxes(std::int32_t runIndex, const TSuperElement& run, std::int32_t index, std::int32_t point,
                              bool sectionFrame, CVector3D axes[3]) const
{
    const TRunResult* record = FResults != nullptr ? FResults->FindRun(runIndex) : nullptr;
    const auto elements = record != nullptr ? static_cast<std::int32_t>(record->Elements.size()) : 0;
    // The element count is 0 also when there is no record, so this branch keeps the code below
    // from using a null record.
    if (sectionFrame || elements == 0) {
        run.GetSectionAxesAt(index, axes[0], axes[1], axes[2]);
        return;
    }
    // There is one more point than elements. With 5 elements, points 0 to 4 take end 0 of elements
    // 0 to 4, and point 5, which starts no element, takes end 1 of element 4.
    const bool last = point >= elements;
    record->GetAxesAtPoint(last ? elements - 1 : point, last ? 1 : 0, axes[0], axes[1], axes[2], true);
}

// Prints displacements, velocities or accelerations at the marked points, either one component or
// all of them, and moves each label with the deformed shape when that is shown.
void TPipelineView::DrawMotionLabels(QPainter* dc, float sx, float sy, float sz)
{
    // The pass kind less 2 is the row of the unit table below, so any other kind has to leave
    // before the formats are made.
    if (FPassKind < 2 || FPassKind > 4)
        return;
    static const int groups[3][2] = {{0, 4}, {24, 25}, {26, 27}};
    const TUnitFormat linear(groups[FPassKind - 2][0], 2), angular(groups[FPassKind - 2][1], 5);
    // Kind 2 reads the record's Displacements; kinds 3 and 4 both read SecondValues.
    const bool second = FPassKind != 2;
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    ForEachMarkedPoint([&](std::int32_t r, const TSuperElement& run, std::int32_t index, const TSection& section,
                           std::int32_t point) {
        const TSixValues* record = PointRecord(FResults.get(), r, point, second);
        if (record == nullptr)
            return;
        // Works on a copy because the turn into local axes rewrites the six numbers, while the
        // stored record has to stay as it is for the next drawing.
        float v[6];
        std::copy(std::begin(record->Values), std::end(record->Values), v);
        if (FResultLCS) {
            CVector3D axes[3];
            PointAxes(r, run, index, point, RTM_LCS, axes);
            ToLocalSixValues(v, axes[0], axes[1], axes[2]);
        }
        std::string text;
        // Components are numbered from 1: 1 to 3 are linear, 4 to 6 angular, so 5 prints v[4] in
        // the angular unit. Any other number prints all three linear values, with the angular ones
        // on a second line if angles are on.
        if (FDisplParam >= 1 && FDisplParam <= 3)
            text = linear(v[FDisplParam - 1]);
        else if (FDisplParam >= 4 && FDisplParam <= 6)
            text = angular(v[FDisplParam - 1]);
        else {
            text = JoinThree(linear, v);
            if (FViewAngle)
                text += "\r\n" + JoinThree(angular, v + 3);
        }
        CVector3D p = section.Coordinates;
        if (FShowDef && results != nullptr)
            p += results->GetScaledDisplacement(r, point, sx, sy, sz);
        TOverlayText label = PointText(p, text, ValueTextBackground);
        label.Lines = FViewAngle;
        WriteText(dc, LegendFont, label);
    });
}

// Works in two parts: inner points of the runs show the values on their two sides, while run ends
// are left to the node loop, which compares all visible runs meeting at a node.
void TPipelineView::DrawColourValueLabels(QPainter* dc, float sx, float sy, float sz)
{
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    const TPipeline* pipeline = GetPipeline();
    if (results == nullptr || pipeline == nullptr)
        return;
    const auto label = [&](const CVector3D& p, const std::string& text) {
        WriteText(dc, LegendFont, PointText(p, text, ValueTextBackground));
    };
    ForEachMarkedPoint([&](std::int32_t r, const TSuperElement& run, std::int32_t, const TSection&,
                           std::int32_t point) {
        float left = NoValue, right = NoValue;
        // The first and last point of a run are skipped here because the node loop labels them;
        // otherwise they would get two texts.
        if (point == 0 || point >= run.ResultPointCount() - 1 || !results->GetPointDisplayValues(r, point, left, right))
            return;
        if (left == NoValue && right == NoValue)
            return;
        std::string text;
        if (left == NoValue || right == NoValue)
            text = FormatByUnit(left == NoValue ? right : left);
        else if (std::max(std::fabs(left), std::fabs(right)) * 0.0001f > std::fabs(left - right))
            text = FormatByUnit(left);
        else
            text = FormatByUnit(left) + "; " + FormatByUnit(right);
        label(LabelPosition(run, r, point, sx, sy, sz), text);
    });
    // Node labels: the extreme over the ends of the visible runs meeting there.
    const bool smallest = FQuantity == PipelineQuantity::SeismicCriteria;
    std::vector<std::int32_t> nodes;
    pipeline->CollectRunEndNodes(nodes);
    for (const std::int32_t node : nodes) {
        bool have = false;
        float extreme = 0.0f;
        std::int32_t r = -1;
        for (const TSuperElement* run : pipeline->GetRuns()) {
            ++r;
            if (!run->IsVisible() || run->GetSectionCount() == 0)
                continue;
            // Both ends are tested separately, so a run that closes on its own node contributes
            // twice.
            for (const bool atStart : {true, false}) {
                if ((atStart ? run->GetStartNode() : run->GetEndNode()) != node)
                    continue;
                const std::int32_t point = atStart ? 0 : run->ResultPointCount() - 1;
                const std::int32_t index = atStart ? 0 : run->GetSectionCount() - 1;
                float left = NoValue, right = NoValue;
                if (results->GetPointDisplayValues(r, point, left, right)) {
                    // Takes the side that lies within the run: after the point at the run's start,
                    // before it at the run's end.
                    const float value = atStart ? right : left;
                    // Sizes are compared without sign but the value keeps it: of 5 and -7 the node
                    // takes -7, or 5 when the smallest is wanted.
                    if (value != NoValue && (!have || (smallest ? std::fabs(value) < std::fabs(extreme)
                                                                : std::fabs(value) > std::fabs(extreme)))) {
                        extreme = value;
                        have = true;
                    }
                }
                if (have && run->GetSection(index)->IsVisible() && IsPointMarked(r, point))
                    label(LabelPosition(*run, r, point, sx, sy, sz), FormatByUnit(extreme));
            }
        }
    }
}

// Support loads come from two places: supports along a run are matched with the run's record by
// their order, supports on nodes are found by node number.
void TPipelineView::DrawSupportLoadLabels(QPainter* dc)
{
    const TPipeline* pipeline = GetPipeline();
    if (FResults == nullptr || pipeline == nullptr)
        return;
    const auto label = [&](const CVector3D& p, const TSupportResult& record, bool moments, bool local) {
        const TWindowPoint w = Camera.ToWindow(p, false);
        if (IsInWindow(w))
            WriteText(dc, LegendFont,
                      PointText(p, LoadText(record.Loads, moments),
                                local ? std::int64_t{SelectedTextBackground} : std::int64_t{ValueTextBackground}));
    };
    // Lets the node loop find the mark index of a node's first run. It is filled before the
    // visibility test so that hidden runs are in it as well.
    std::unordered_map<const TSuperElement*, std::int32_t> runIndices;
    std::int32_t r = -1;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        runIndices[run] = ++r;
        if (!run->IsVisible())
            continue;
        const TRunResult* record = FResults->FindRun(r);
        int cursor = RestartIteration;
        std::size_t k = 0;
        while (const TSupport* support = run->NextSupport(&cursor)) {
            // Counts every support, also those skipped below, because the position is the index
            // into the record's Supports. Counting only the labelled ones would print another
            // support's loads.
            const std::size_t position = k++;
            const TSection* section = run->GetSection(cursor);
            if (section == nullptr || !section->IsVisible() || !IsPointMarked(r, PointOfSection(*run, cursor)))
                continue;
            const TSupportLoadKind kind = SupportLoadKindOf(support);
            if (kind.Shown && record != nullptr && position < record->Supports.size())
                label(section->Coordinates, record->Supports[position], kind.Moments, kind.Local);
        }
    }
    for (const TNode* node : pipeline->GetNodes()) {
        const TSupport* support = nullptr;
        // The first support among the node's elements wins. Without one the last failed cast
        // leaves the pointer null, and the node is skipped.
        for (const TElement* element : node->Elements)
            if ((support = dynamic_cast<const TSupport*>(element)) != nullptr)
                break;
        const TSuperElement* run = support != nullptr && support->IsVisible() ? node->GetFirstRun() : nullptr;
        if (run == nullptr || run->GetSectionCount() == 0)
            continue;
        const bool atStart = run->GetStartNode() == node->GetNumber();
        const std::int32_t point = atStart ? 0 : run->ResultPointCount() - 1;
        if (!IsPointMarked(runIndices[run], point))
            continue;
        const std::int32_t k = FResults->FindSupportNode(node->GetNumber());
        if (k < 0 || static_cast<std::size_t>(k) >= FResults->NodeSupports.size()) {
            // The results were made for another model: the label is left out.
            if (!FWarnedUnlistedSupport && Host != nullptr)
                Host->ShowMessage("Какая-то фигня");
            FWarnedUnlistedSupport = true;
            continue;
        }
        // On a node every label is on light grey.
        const TSupportLoadKind kind = SupportLoadKindOf(support);
        const TSection* section = run->GetSection(atStart ? 0 : run->GetSectionCount() - 1);
        if (kind.Shown)
            label(section->Coordinates, FResults->NodeSupports[static_cast<std::size_t>(k)], kind.Moments, false);
    }
}

// Prints three forces and three moments at each marked point, as the results give them for that
// section, with no turning of axes here.
void TPipelineView::DrawForceLabels(QPainter* dc, float sx, float sy, float sz)
{
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    if (results == nullptr)
        return;
    ForEachMarkedPoint([&](std::int32_t r, const TSuperElement&, std::int32_t index, const TSection& section,
                           std::int32_t point) {
        float left[6], right[6];
        if (!results->GetSectionEndForces(r, point, left, right))
            return;
        // The forces of the element ending here, unless the leg before is hidden.
        const TSegment* own = index >= 0 && section.Segment != nullptr ? section.Segment : nullptr;
        const TSegment* before = own != nullptr ? own->GetPrevSegment() : nullptr;
        const float* forces = before != nullptr && !before->IsVisible() ? right : left;
        CVector3D p = section.Coordinates;
        if (FShowDef) {
            const CVector3D d = results->GetScaledDisplacement(r, point, 1.0f, 1.0f, 1.0f);
            p += CVector3D(d.x * sx, d.y * sy, d.z * sz);
        }
        WriteText(dc, LegendFont, PointText(p, LoadText(forces, true), ValueTextBackground));
    });
}

// Reads the source model, so it needs no results and no point marks: each cold spring of a visible
// run is labelled if its section falls inside the window.
void TPipelineView::DrawColdSpringLabels(QPainter* dc)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    const TUnitFormat linear(0, 2), angular(4, 2);
    for (const TSuperElement* run : pipeline->GetRuns()) {
        if (!run->IsVisible())
            continue;
        int cursor = RestartIteration;
        while (const TRastag* spring = run->NextRastag(&cursor)) {
            const TSection* section = run->GetSection(cursor);
            if (section == nullptr || !IsInWindow(Camera.ToWindow(section->Coordinates, false)))
                continue;
            CVector3D axes[3];
            run->GetSectionAxesAt(cursor, axes[0], axes[1], axes[2]);
            PaintAxisCross(dc, section->Coordinates, axes);
            const float values[6] = {spring->RastagRM1, spring->RastagRM2, spring->RastagRM3,
                                     spring->RastagA,   spring->RastagB,   spring->RastagC};
            std::string text = JoinThree(linear, values);
            // The angular line is added only if at least one of the three angles is not zero.
            if (values[3] != 0.0f || values[4] != 0.0f || values[5] != 0.0f)
                text += "\r\n" + JoinThree(angular, values + 3);
            WriteText(dc, LegendFont,
                      PointText(section->Coordinates, text,
                                spring->IsSelected() ? std::int64_t{SelectedTextBackground}
                                                     : std::int64_t{ValueTextBackground}));
        }
    }
}

// The lettered axis cross over the picture: the overlays come after the GL
// picture is read back, so the painter draws what the GL cross would.
void TPipelineView::PaintAxisCross(QPainter* dc, const CVector3D& position, const CVector3D axes[3])
{
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones; the scale is a divisor below.
    if (dc == nullptr || !(Camera.Scale > 0.0f))
        return;
    static const std::uint32_t colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    static const QChar letters[3] = {u'X', u'Y', u'Z'};
    const TWindowPoint from = Camera.ToWindow(position, false);
    dc->save();
    for (int i = 0; i < 3; ++i) {
        // Dividing the pixel length by the scale gives a model length, so the cross keeps its size
        // on the screen: twice the scale, half the model length. An axis pointing towards the
        // viewer still looks shorter.
        const TWindowPoint to = Camera.ToWindow(position + axes[i] * (AxisCrossPixels / Camera.Scale), false);
        dc->setPen(QPen(ToQColor(colours[i]), 1));
        dc->drawLine(WindowPointX(from), WindowPointY(from), WindowPointX(to), WindowPointY(to));
        if (HaveToolkitFonts())
            dc->drawText(WindowPointX(to) + 2, WindowPointY(to) - 2, QString(letters[i]));
    }
    dc->restore();
}

void TPipelineView::DrawLocalAxes(float sx, float sy, float sz)
{
    const int q = FQuantity;
    // Relies on displacements, velocities and accelerations having consecutive ids, 1643 to 1645.
    const bool motion = q >= PipelineQuantity::Displacements && q <= PipelineQuantity::Accelerations;
    // Crosses appear only where values may be in local axes: motions shown locally, support loads,
    // and forces unless the global system is chosen.
    if (!((motion && FResultLCS) || q == PipelineQuantity::SupportLoads ||
          (q == PipelineQuantity::Forces && !FForceWCS)))
        return;
    const TPipeline* pipeline = GetPipeline();
    // The walk ends at once when there is no pipeline, so the visitor may use the pointer
    // untested.
    ForEachMarkedPoint([&](std::int32_t r, const TSuperElement& run, std::int32_t index, const TSection&,
                           std::int32_t point) {
        CVector3D axes[3];
        if (q == PipelineQuantity::SupportLoads) {
            const TSupport* support = pipeline->FindSupportAt(&run, index);
            if (support == nullptr || !IsSupportInLocalSystem(support))
                return;
            support->GetAxes(axes[0], axes[1], axes[2]);
        } else {
            // For motions this is the same choice of frame as in DrawMotionLabels, so the cross
            // shows the axes of the printed numbers. Forces always ask for the element's frame.
            PointAxes(r, run, index, point, motion && RTM_LCS, axes);
        }
        DrawAxisCross(LabelPosition(run, r, point, sx, sy, sz), axes[0], axes[1], axes[2]);
    });
}

void TPipelineView::ApplyRenderMode()
{
    // Pushes filled faces slightly back in depth, so that lines drawn on the same surface are not
    // broken up by it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    switch (RenderStyle) {
    // Styles 0 and 1 set the same GL state and differ only in VectorOutput, set at the end.
    case 0:
    case 1:
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glDisable(GL_LIGHTING);
        break;
    case 2:
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        break;
    case 3:
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_FLAT);
        glEnable(GL_LIGHTING);
        break;
    case 4:
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_LIGHTING);
        break;
    // An unknown style leaves the polygon mode and lighting of the previous call in force.
    default:
        break;
    }
    VectorOutput = RenderStyle == 0 ? 1 : 0;
}
