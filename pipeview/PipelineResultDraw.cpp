// Results on the pipeline: every run on its displaced points, each element
// in two halves coloured by its two end values, or the whole run in one
// colour, as lines or as bodies.
#include <cmath>
#include <vector>

#include "Armature.h"
#include "Colors.h"
#include "Compense.h"
#include "Flanc.h"
#include "GLPrimitives.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "PipelineBodies.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "Reducer.h"
#include "ResultLegs.h"
#include "ViewGL.h"

namespace {
constexpr int FlangeKind = 212;
// Degrees in one radian, 180 / pi.
constexpr float Degrees = 57.2958f;

// Two points closer than the tolerance have no usable direction, so the caller supplies one;
// normalising a zero vector would divide by zero.
CVector3D Direction(const CVector3D& from, const CVector3D& to, const CVector3D& otherwise)
{
    const CVector3D d = to - from;
    return d.IsZero(1e-6f) ? otherwise : Normalize(d);
}

// The body size of a pipe, an elbow or a reducer's start; 0 for the rest.
float PipeSize(const TSegment* segment, bool solidInsulation)
{
    if (const auto* reducer = dynamic_cast<const TReducer*>(segment))
        return reducer->Dh1;
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    if (pipe == nullptr)
        return 0.0f;
    // The insulation lies on both sides of the diameter: Dh 0.2 and Siso 0.05 give 0.3.
    return pipe->Dh + (solidInsulation ? 2.0f * pipe->Siso : 0.0f);
}
}  // namespace

CVector3D TPipelineView::ResultValueColor(float value, const CVector3D& color, bool solid) const
{
    // A fixed colour outranks the value. After it comes the missing value, drawn in the source
    // colour, and only a real value reaches the colour bands.
    if (!IsNoColor(color))
        return color;
    if (value == NoResultValue)
        return ColorToVector((solid ? Colors3D : Colors2D)[ColorSource]);
    return ColorBands.ColorVectorOf(value);
}

void TPipelineView::ForEachRunKeepingPass(const std::function<void(const TSuperElement*)>& draw)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    // The guard wraps one run at a time, not the whole loop. The callers empty the warning list
    // once, before the first run.
    for (const TSuperElement* run : pipeline->GetRuns())
        DrawGuarded([&] { draw(run); });
}

void TPipelineView::DrawResultLines(float sx, float sy, float sz, const CVector3D& color)
{
    // The depth test is off for the lines, so a centre line is not hidden by what was drawn
    // before. The scope brings the state back at the end.
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_POINT_BIT |
                              GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    FPassWarnings.clear();
    ForEachRunKeepingPass([&](const TSuperElement* run) { DrawRunResultLines(run, sx, sy, sz, color); });
}

void TPipelineView::DrawResultBodies(float sx, float sy, float sz, const CVector3D& color)
{
    // Unlike the line pass, this one leaves lighting and the depth test as they are, since solid
    // bodies need both.
    CGLAttribScope attributes(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    FPassWarnings.clear();
    ForEachRunKeepingPass([&](const TSuperElement* run) { DrawRunResultBodies(run, sx, sy, sz, color); });
}

// The value at the node of the runs' end elements meeting there: the one of
// largest magnitude, a real value before a missing one, the first of equals.
float TPipelineView::NodeResultValue(std::int32_t node, const TSegment*& winner) const
{
    // The winner is an output. It stays null when no visible element at the node has a result
    // record, and callers use that to tell this case from a missing value.
    winner = nullptr;
    float best = NoResultValue;
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return best;
    std::vector<TSegment*> segments;
    pipeline->CollectSegmentsAtNode(node, segments);
    for (const TSegment* segment : segments) {
        const TSuperElement* run = segment->GetRun();
        if (!segment->IsVisible() || run == nullptr)
            continue;
        // Zero factors will do, because only the values are read here and not the displaced
        // points.
        const TRunResultPoints points(FResults.get(), *run, 0, 0, 0);
        const TRunResult* record = points.GetRecord();
        if (record == nullptr || record->Elements.empty())
            continue;
        float value = NoResultValue;
        // A run beginning at the node gives the start value of its first element, one ending there
        // the end value of its last: with 6 elements, element 5, end 1. A run closed on itself
        // gives its start.
        if (run->GetStartNode() == node)
            value = points.Value(0, 0);
        else if (run->GetEndNode() == node)
            value = points.Value(static_cast<std::int32_t>(record->Elements.size()) - 1, 1);
        // A missing value is drawn when nothing else is there, never over a real one.
        const bool better = value != NoResultValue && (best == NoResultValue || std::fabs(value) > std::fabs(best));
        // The first candidate is accepted even without a value; after that only a better one
        // replaces it. Missing, -80, 80 ends with -80, as 80 is not strictly larger.
        if (winner == nullptr || better) {
            best = value;
            winner = segment;
        }
    }
    return best;
}

void TPipelineView::DrawRunResultLines(const TSuperElement* run, float sx, float sy, float sz,
                                       const CVector3D& color)
{
    glPointSize(3.0f);
    glDisable(GL_POINT_SMOOTH);
    // A run without sections is refused before section 0 is used for the node point below.
    if (run == nullptr || run->GetSectionCount() == 0)
        ThrowRangeError();
    const TRunResultPoints points(FResults.get(), *run, sx, sy, sz);
    auto colourOf = [&](float value) { return ResultValueColor(value, color, false); };
    if (FDrawSections) {
        const TSegment* winner = nullptr;
        // The node's common value is used instead of this run's own, so that all runs meeting
        // there paint the point in the same colour.
        const float value = NodeResultValue(run->GetStartNode(), winner);
        // With a fixed colour the point is drawn even without a winner, and then carries the name
        // 0.
        if (winner != nullptr || !IsNoColor(color)) {
            TNameScope name(winner != nullptr ? winner->GetNumber() : 0);
            SetGLColorVector(colourOf(value));
            DrawGLPoint(run->GetSection(0)->Coordinates + points.Displacement(0));
        }
    }
    ForEachResultLeg(*run, [&](const TResultLeg& leg) {
        if (leg.Segment == nullptr || !leg.Segment->IsVisible())
            return;
        TNameScope name(leg.Segment->GetNumber());
        for (std::int32_t k = 0; k < leg.Intervals; ++k) {
            // Results are numbered through the whole run: interval k of a leg is element
            // FirstPoint + k.
            const std::int32_t element = leg.FirstPoint + k;
            const CVector3D a = points.Displaced(leg, *run, k), b = points.Displaced(leg, *run, k + 1);
            if (leg.Elbow != nullptr) {
                // One chord a line, its colour alternating start and end values.
                SetGLColorVector(colourOf(points.Value(element, k % 2)));
                DrawGLLine(a, b);
            } else {
                // A straight element is split at its displaced middle, the near half showing its
                // start value and the far half its end value.
                const CVector3D m = (a + b) * 0.5f;
                SetGLColorVector(colourOf(points.Value(element, 0)));
                DrawGLLine(a, m);
                SetGLColorVector(colourOf(points.Value(element, 1)));
                DrawGLLine(m, b);
            }
        }
        if (!FDrawSections)
            return;
        // The leg's start is the previous leg's end or the node point.
        for (std::int32_t k = 1; k <= leg.Intervals; ++k) {
            // On an elbow two chords share one colour pair, so only every second point is marked:
            // with 4 intervals, points 2 and 4.
            if (leg.Elbow != nullptr && k % 2 != 0)
                continue;
            // Point k closes interval k - 1, so it takes that element's end value.
            SetGLColorVector(colourOf(points.Value(leg.FirstPoint + k - 1, 1)));
            DrawGLPoint(points.Displaced(leg, *run, k));
        }
    });
}

void TPipelineView::DrawRunResultBodies(const TSuperElement* run, float sx, float sy, float sz,
                                        const CVector3D& color)
{
    glPointSize(10.0f);
    glDisable(GL_POINT_SMOOTH);
    if (run == nullptr || run->GetSectionCount() == 0)
        ThrowRangeError();
    const TRunResultPoints points(FResults.get(), *run, sx, sy, sz);
    auto colourOf = [&](float value) { return ResultValueColor(value, color, true); };
    const bool solidInsulation = FIsoView == 1;
    const bool anyFactor = sx != 0.0f || sy != 0.0f || sz != 0.0f;
    TubeRing ring;
    // The diameter of the ring now being carried along the run. Zero means that there is no ring
    // to continue, and the next leg has to make one.
    float size = 0.0f;
    CVector3D N;
    CVector3D lastPoint = run->GetSection(0)->Coordinates + points.Displacement(0);
    // A fallback for a first leg of zero length; later it holds the direction of the last tube
    // piece swept.
    CVector3D lastDirection(1, 0, 0);
    bool first = true;

    // The tube from the ring's place to b along its chord.
    auto sweep = [&](const CVector3D& a, const CVector3D& b, bool draw) {
        const CVector3D d = Direction(a, b, lastDirection);
        N = d;
        SweepTubeRing(ring, d, b, N, draw);
        lastDirection = d;
    };
    auto outline = [&](bool visible) {
        if (!FDrawSections || !visible)
            return;
        // The scope also saves the current colour, so the black outline does not tint the tube
        // drawn after it.
        CGLAttribScope lighting(GL_LIGHTING_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glColor3f(0, 0, 0);
        DrawRingOutline(ring);
    };

    ForEachResultLeg(*run, [&](const TResultLeg& leg) {
        TSegment* segment = leg.Segment;
        const CVector3D a = points.Displaced(leg, *run, 0);
        const CVector3D e = points.Displaced(leg, *run, leg.Intervals);
        // The direction comes from the first interval and not from the whole leg: an elbow leaves
        // its start along its first chord, not towards its far end.
        const CVector3D axis = Direction(a, points.Displaced(leg, *run, 1), lastDirection);
        if (segment == nullptr) {
            // A leg without a segment: a plain line, nothing to pick.
            CGLAttribScope lighting(GL_LIGHTING_BIT | GL_CURRENT_BIT);
            glDisable(GL_LIGHTING);
            SetGLColorVector(ColorToVector(Colors3D[ColorPipe]));
            DrawGLLine(a, e);
            // No tube passes through this leg, so the next one starts a fresh ring.
            size = 0.0f;
            first = false;
            lastPoint = e;
            return;
        }
        // An invisible leg is still worked through with drawing off, so that the ring reaches its
        // end and the next visible leg starts in the right place.
        const bool visible = segment->IsVisible();
        const auto* valve = dynamic_cast<const TArmature*>(segment);
        const auto* joint = dynamic_cast<const TCompense*>(segment);
        const auto* profile = dynamic_cast<const TNkolc*>(segment);
        const auto* reducer = dynamic_cast<const TReducer*>(segment);
        float D = PipeSize(segment, solidInsulation);
        if (valve != nullptr || joint != nullptr) {
            // The fitting's draw size, as the source drawing takes it.
            D = run->GetSymbolDiameter(leg.Start);
            if (D == 0.0f)
                D = (leg.PointAt(*run, leg.Intervals) - leg.PointAt(*run, 0)).Length() / 3.0f;
        }
        if (D == 0.0f && profile != nullptr)
            D = run->GetSectionSize(leg.Start);
        const float startValue = points.Value(leg.FirstPoint, 0);
        const TPipeline* pipeline = GetPipeline();
        const auto flangeAt = [&](std::int32_t section) -> const TElement* {
            const TElement* flange = pipeline != nullptr ? pipeline->FindFlangeAt(run, section) : nullptr;
            // An invisible flange is reported as none, so callers need a single null test.
            return flange != nullptr && flange->IsVisible() ? flange : nullptr;
        };
        const TSegment* next = segment->GetNextSegment();
        const bool nextVisible = next != nullptr && next->IsVisible();
        if (size == 0.0f) {
            // The ring takes a radius, hence half the leg's size; it is placed at the displaced
            // start and faces along the first interval.
            MakeTubeRing(a, a + axis, D / 2.0f, ring);
            N = axis;
            // The opening cap belongs to the run's first leg alone; a ring made anew further on
            // gets none.
            if (first) {
                const TElement* cap = run->GetSection(0)->FindCap();
                if (cap != nullptr && cap->IsVisible() && D != 0.0f) {
                    TNameScope name(cap->GetNumber());
                    SetGLColorVector(colourOf(startValue));
                    CVector3D back = -axis;
                    DrawCapHead(ring, a, back, D);
                }
            }
            // The size is set before the flange is looked up, since the flange discs are drawn
            // from it.
            size = D;
            if (const TElement* flange = flangeAt(leg.Start); flange != nullptr && size != 0.0f)
                DrawFlangeDiscs(flange, a, axis, size, colourOf(startValue));
        } else {
            // The flange at a joint is drawn with the incoming size, before the ring is changed to
            // the new one.
            if (const TElement* flange = flangeAt(leg.Start))
                DrawFlangeDiscs(flange, a, axis, size, colourOf(startValue));
            if (D != size && D != 0.0f) {
                SetGLColorVector(colourOf(startValue));
                // A step from 0.2 to 0.3 scales the ring by 1.5. Its face looks back when the tube
                // widens and forward when it narrows. The ring is scaled even if the face is not
                // drawn.
                ScaleTubeRing(ring, a, D >= size ? -axis : axis, D / size, visible && nextVisible);
                size = D;
            }
        }
        first = false;
        TNameScope name(segment->GetNumber());
        outline(visible);
        if (valve != nullptr || joint != nullptr) {
            // Fittings have one colour for the whole body. In a coloured picture they get the
            // source colour, except a joint with a stress calculation, which shows its start
            // value.
            CVector3D whole = color;
            if (IsNoColor(color))
                whole = joint != nullptr && joint->HasStressCalculation()
                            ? colourOf(startValue)
                            : ColorToVector(Colors3D[ColorSource]);
            SetGLColorVector(whole);
            CVector3D n = Direction(a, e, axis);
            if (valve != nullptr)
                DrawValveBody(ring, a, e, n, size, size, visible);
            else
                DrawBellows(ring, a, e, n, size, size, visible);
            N = n;
            if (valve != nullptr && visible && valve->HasStem != 0) {
                CVector3D drive(valve->Xstok[0], valve->Xstok[1], valve->Xstok[2]);
                // A zero drive vector has no direction to draw, so the stem is left out.
                if (!drive.IsZero(0.0f)) {
                    if (anyFactor) {
                        // The drive turns with the valve's middle point.
                        const std::int32_t middle = leg.FirstPoint + leg.Intervals / 2;
                        const float* six = points.Six(middle);
                        // The exaggeration is divided out again, so the drive turns by its true
                        // angle. With a factor and DeformScale of 50, a rotation of 0.01 gives
                        // 0.01 * 50 * 57.2958 / 50, about 0.573 degrees. A zero scale gives 0
                        // instead of a division by zero.
                        const float k = DeformScale != 0.0f ? Degrees / DeformScale : 0.0f;
                        drive.RotateAboutAxes(six[3] * sx * k, six[4] * sy * k, six[5] * sz * k);
                    }
                    DrawValveDrive((a + e) * 0.5f, drive, size);
                }
            }
        } else if (reducer != nullptr) {
            const float end = points.Value(leg.FirstPoint + leg.Intervals - 1, 1);
            const CVector3D m = (a + e) * 0.5f;
            SetGLColorVector(colourOf(startValue));
            CVector3D n = Direction(a, e, axis);
            // The colour changes halfway, where the cone has the mean diameter: from 0.3 to 0.2
            // the first half ends at 0.25.
            SweepConeRing(ring, a, m, n, (reducer->Dh1 + reducer->Dh2) * 0.5f, visible);
            SetGLColorVector(colourOf(end));
            SweepConeRing(ring, m, e, n, reducer->Dh2, visible);
            N = n;
            // The ring leaves with the far diameter, and the next leg is compared with that one.
            size = reducer->Dh2;
        } else if (profile != nullptr) {
            for (std::int32_t k = 0; k < leg.Intervals; ++k) {
                const std::int32_t element = leg.FirstPoint + k;
                // The box is placed by the undeformed points, with the displacements handed over
                // separately; the middle takes the mean of the two ends.
                const CVector3D p0 = leg.PointAt(*run, k), p1 = leg.PointAt(*run, k + 1);
                const CVector3D pm = (p0 + p1) * 0.5f;
                const CVector3D g0 = points.Displacement(element), g1 = points.Displacement(element + 1);
                const CVector3D gm = (g0 + g1) * 0.5f;
                const CVector3D n = Direction(p0, p1, axis);
                // Skipping is harmless here because a profile does not carry the ring on.
                if (!visible)
                    continue;
                SetGLColorVector(colourOf(points.Value(element, 0)));
                // The section in mm2 and mm4, as the source drawing takes it.
                const float area = profile->Area * 1e6f, ix = profile->Ix * 1e12f, iy = profile->Iy * 1e12f;
                // The section flag goes to the outer end of each half, so the joint in the middle
                // of the element gets no outline.
                DrawSectionBox(ring, p0, pm, n, area, ix, iy, profile->Angle, FDrawSections, false, g0, gm);
                SetGLColorVector(colourOf(points.Value(element, 1)));
                DrawSectionBox(ring, pm, p1, n, area, ix, iy, profile->Angle, false, FDrawSections, gm, g1);
            }
            // A pipe after a profile must build its own ring at its own start.
            size = 0.0f;
        } else if (size == 0.0f) {
            // A pipe of no size: its centre line.
            CGLAttribScope lighting(GL_LIGHTING_BIT | GL_CURRENT_BIT);
            glDisable(GL_LIGHTING);
            SetGLColorVector(colourOf(startValue));
            for (std::int32_t k = 0; k < leg.Intervals; ++k)
                DrawGLLine(points.Displaced(leg, *run, k), points.Displaced(leg, *run, k + 1));
        } else {
            for (std::int32_t k = 0; k < leg.Intervals; ++k) {
                const std::int32_t element = leg.FirstPoint + k;
                const CVector3D p = points.Displaced(leg, *run, k), q = points.Displaced(leg, *run, k + 1);
                if (leg.Elbow != nullptr) {
                    // Chords of an elbow are not split: even ones show the element's start value
                    // and odd ones its end value, as in the line picture.
                    SetGLColorVector(colourOf(points.Value(element, k % 2)));
                    sweep(p, q, visible);
                } else {
                    const CVector3D m = (p + q) * 0.5f;
                    SetGLColorVector(colourOf(points.Value(element, 0)));
                    sweep(p, m, visible);
                    SetGLColorVector(colourOf(points.Value(element, 1)));
                    sweep(m, q, visible);
                    // Only joints inside the leg are outlined: with 3 intervals, after the first
                    // and the second. The leg's end is left to the next leg, which outlines its
                    // start.
                    if (FDrawAllSections && k + 1 < leg.Intervals)
                        outline(visible);
                }
            }
        }
        // Flanges at the leg's intermediate sections, at their displaced places.
        if (leg.Elbow == nullptr && size != 0.0f)
            for (std::int32_t k = 1; k < leg.Intervals; ++k)
                if (const TElement* flange = flangeAt(leg.Start + k))
                    DrawFlangeDiscs(flange, points.Displaced(leg, *run, k), Direction(a, e, axis), size,
                                    colourOf(points.Value(leg.FirstPoint + k, 0)));
        // Kept for the closing cap, which is drawn after the loop where the leg's points are no
        // longer at hand.
        lastPoint = e;
    });
    const std::int32_t last = run->GetSectionCount() - 1;
    const TElement* cap = run->GetSection(last)->FindCap();
    // A zero size means that the run ended without a ring, so there is nothing for the cap to
    // close.
    if (cap != nullptr && cap->IsVisible() && size != 0.0f) {
        TNameScope name(cap->GetNumber());
        const TRunResult* record = points.GetRecord();
        // An empty record would give the element index -1, so it is treated like a missing record
        // and the cap gets the colour for no value.
        if (record != nullptr && !record->Elements.empty())
            SetGLColorVector(colourOf(points.Value(static_cast<std::int32_t>(record->Elements.size()) - 1, 1)));
        else
            SetGLColorVector(colourOf(NoResultValue));
        CVector3D forward = lastDirection;
        DrawCapHead(ring, lastPoint, forward, size);
    }
}
