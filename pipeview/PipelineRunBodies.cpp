// The body drawing of a run: 12-sided rings carried from leg to leg, so that
// consecutive bodies join.
#include <algorithm>
#include <cmath>
#include <optional>

#include "Armature.h"
#include "Cap.h"
#include "Colors.h"
#include "Elbow.h"
#include "Flanc.h"
#include "GLPrimitives.h"
#include "Nkolc.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineBodies.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "Reducer.h"
#include "ResultLegs.h"
#include "Section.h"
#include "SuperElement.h"
#include "ViewGL.h"

namespace {
const CVector3D LightGrey(0.8f, 0.8f, 0.8f);

// A zero-length vector has no direction, so it gives a default vector instead of a division by
// zero.
CVector3D Unit(const CVector3D& v)
{
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : CVector3D();
}

void BodyColour(const CVector3D& c)
{
    glColor3f(c.x, c.y, c.z);
}

// The attribute scope covers both the lighting switch and the colour, because callers draw lit
// bodies before and after these lines.
void UnlitLines(const CVector3D* points, int count, const CVector3D& color)
{
    CGLAttribScope lighting(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(color.x, color.y, color.z);
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < count; ++k)
        glVertex3f(points[k].x, points[k].y, points[k].z);
    glEnd();
}

void BlackOutline(const TubeRing& ring)
{
    // DrawLegBody sets the body colour first, then asks for the outline, then sweeps the body, so
    // that colour has to survive the black drawn here.
    CGLAttribScope current(GL_CURRENT_BIT);
    glColor3f(0.0f, 0.0f, 0.0f);
    DrawRingOutline(ring);
}
}  // namespace

// Draws the pair of flanges at one joint. It builds its own ring with a radius of half the size,
// so the ring that the run is carrying from leg to leg is left as it was.
void TPipelineView::DrawFlangeDiscs(const TElement* flange, const CVector3D& point, const CVector3D& direction,
                                    float size, const CVector3D& color)
{
    const TNameScope name(flange->GetNumber());
    BodyColour(color);
    // One flange on either side of the joint, each on a ring of the pipe's own size there.
    TubeRing ring;
    MakeTubeRing(point, point + direction, 0.5f * size, ring);
    for (const CVector3D& facing : {-direction, direction}) {
        // Each side starts from a fresh copy of the joint point, so nothing done to it for one
        // side can shift the other.
        CVector3D seat = point;
        DrawFlange(ring, point, seat, facing, 1.5f * size, size);
    }
}

// Walks the run from vertex to vertex and carries four things between legs: the start point, the
// ring, its diameter s, and whether the previous leg was visible. An s of zero means there is no
// ring to join to. A given color overrides every colour choice, which is how the selection outline
// reuses this method. A null run or one without sections raises a range error.
void TPipelineView::DrawRunBodies(const TSuperElement* run, const CVector3D* color)
{
    if (run == nullptr || run->GetSectionCount() == 0)
        ThrowRangeError();
    const TPipeline* pipeline = GetPipeline();
    CGLAttribScope attributes(GL_POINT_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glPointSize(10.0f);
    glDisable(GL_POINT_SMOOTH);
    const bool iso = FIsoView == 1;
    // The override wins. The source view then picks the selection colour or the table entry,
    // quantities 1195 and 1197 use the scale's default, and any other quantity colours by section
    // index: the segment's own start, or vertex i where there is no segment.
    const auto colorOf = [&](const TElement* element, const TSegment* segment, std::int32_t i, int entry) {
        if (color != nullptr)
            return *color;
        if (FQuantity == PipelineQuantity::Source)
            return ColorToVector(element->IsSelected() ? Colors3D[ColorSelect] : Colors3D[entry]);
        if (FQuantity == 1195 || FQuantity == 1197)
            return ColorToVector(ColorScale.DefaultColor);
        return GetSegmentColor(run, segment != nullptr ? segment->GetStartIndex() : i);
    };
    TubeRing ring{};
    float s = 0.0f;
    bool warned = false;
    bool previousVisible = false;
    CVector3D start = run->GetSection(0)->Coordinates;
    for (std::int32_t i = 0, j; (j = run->FindVertexAfter(i)) >= 0; i = j) {
        const TLeg leg = LegOf(run, i, j, start);
        // The start point moves on before the skip test, so a skipped leg still leaves the next
        // one in the right place. Ring, s and visibility then stay as the leg before left them.
        start = leg.End;
        if (SkipZeroLeg(run, leg, warned))
            continue;
        const TSegment* segment = leg.Segment;
        const bool visible = segment != nullptr && segment->IsVisible();
        // An elbow leaves its start along the first chord of its arc, not along the straight line
        // to its end.
        const CVector3D dir = Unit((leg.Elbow != nullptr ? leg.Arc[1] : leg.End) - leg.Start);
        const auto* pipe = dynamic_cast<const TPipe*>(segment);
        // With FIsoView at 1, Siso is added on both sides of the pipe: Dh 0.2 and Siso 0.05 give
        // 0.3. Segments that are not pipes get 0.
        const float pipeSize = pipe != nullptr ? pipe->Dh + (iso ? 2.0f * pipe->Siso : 0.0f) : 0.0f;
        // With no size carried over, one is chosen before the body is drawn, because the start cap
        // and the flange below need a ring already. A reducer offers its start diameter. Kinds 103
        // and 104 take the symbol diameter, or a third of the leg if that is zero, so a leg of 0.9
        // gets 0.3.
        if (s == 0.0f && segment != nullptr) {
            switch (segment->GetKindCode()) {
            case 106:
                if (const auto* reducer = dynamic_cast<const TReducer*>(segment))
                    s = reducer->Dh1;
                break;
            case 103:
            case 104: {
                s = run->GetSymbolDiameter(i);
                if (s == 0.0f)
                    s = (leg.End - leg.Start).Length() / 3.0f;
                break;
            }
            default: s = pipeSize; break;
            }
            MakeTubeRing(leg.Start, leg.Start + dir, 0.5f * s, ring);
        }
        // The cap at the run's start.
        if (leg.First && pipeline != nullptr) {
            const TNode* node = pipeline->FindNode(run->GetStartNode());
            const TElement* cap = node != nullptr ? node->FindElementOfKind(6) : nullptr;
            if (cap != nullptr && cap->IsVisible() && s != 0.0f) {
                const TNameScope name(cap->GetNumber());
                BodyColour(colorOf(cap, segment, i, ColorCap));
                CVector3D back = -dir;
                DrawCapHead(ring, leg.Start, back, s);
            }
        }
        // Only the flange at the leg's first vertex is drawn here. Those between the vertices
        // follow after the body, and the one at vertex j is met as the start of the next leg.
        if (s != 0.0f && pipeline != nullptr)
            if (const TElement* flange = pipeline->FindFlangeAt(run, i); flange != nullptr && flange->IsVisible())
                DrawFlangeDiscs(flange, leg.Start, dir, s, colorOf(flange, segment, i, ColorFlanc));
        {
            // The name is optional because a leg without a segment has no number to give. The
            // inner block ends it before the marks and flanges are drawn.
            std::optional<TNameScope> name;
            if (segment != nullptr)
                name.emplace(segment->GetNumber());
            // Both s and ring are changed by this call: afterwards they describe the end of the
            // leg.
            DrawLegBody(run, leg, color, s, ring, previousVisible);
        }
        // A hidden segment shows as a grey centre line. DrawLegBody draws nothing for it but still
        // moves the ring along, so the next visible body can join.
        if (segment != nullptr && !visible) {
            if (leg.Elbow != nullptr)
                UnlitLines(leg.Arc, 5, LightGrey);
            else {
                const CVector3D line[2] = {leg.Start, leg.End};
                UnlitLines(line, 2, LightGrey);
            }
        }
        if (visible && segment->IsSelected())
            DrawThreePointMarks(leg.Start, leg.End, leg.Elbow != nullptr ? leg.Arc[2] : (leg.Start + leg.End) * 0.5f);
        // Flanges at the leg's intermediate sections.
        if (pipeline != nullptr)
            for (std::int32_t k = i + 1; k < j; ++k) {
                const TElement* flange = pipeline->FindFlangeAt(run, k);
                if (flange == nullptr || !flange->IsVisible())
                    continue;
                const CVector3D own =
                    color != nullptr ? *color
                    : FQuantity == PipelineQuantity::Source
                        ? ColorToVector(flange->IsSelected() ? Colors3D[ColorSelect] : Colors3D[ColorFlanc])
                        : GetSegmentColor(run, i);
                // A section's Distance counts from the leg's start, so the flange sits that far
                // along the leg's direction.
                DrawFlangeDiscs(flange, leg.Start + dir * run->GetSection(k)->Distance, dir, s, own);
            }
        previousVisible = visible;
        // Where the run does not pass straight through the vertex, the size is dropped, and the
        // next leg builds a new ring from its own start and direction instead of continuing a ring
        // that faces the old way.
        if (!run->IsStraightThrough(j))
            s = 0.0f;
        // The cap at the run's end.
        if (leg.Last && visible && pipeline != nullptr) {
            const TNode* node = pipeline->FindNode(run->GetEndNode());
            const TElement* cap = node != nullptr ? node->FindElementOfKind(6) : nullptr;
            // s may just have been cleared above, so the pipe's own size stands in. The ring
            // itself was not touched by that and still lies at the leg's end.
            const float size = s != 0.0f ? s : pipeSize;
            if (cap != nullptr && cap->IsVisible() && size != 0.0f) {
                const TNameScope name(cap->GetNumber());
                BodyColour(colorOf(cap, segment, i, ColorCap));
                // The end cap faces outwards along the last piece of the leg, which for an elbow
                // is the chord from Arc[3] to the end.
                CVector3D forward = Unit(leg.End - (leg.Elbow != nullptr ? leg.Arc[3] : leg.Start));
                DrawCapHead(ring, leg.End, forward, size);
            }
        }
    }
}

// Draws one leg and leaves s and ring ready for the next. Hidden segments take the same path with
// visible false, so the ring still advances. Setting s to zero on return tells the caller that
// nothing can be joined to this leg.
void TPipelineView::DrawLegBody(const TSuperElement* run, const TLeg& leg, const CVector3D* color, float& s,
                                TubeRing& ring, bool previousVisible)
{
    const TSegment* segment = leg.Segment;
    if (segment == nullptr) {
        s = 0.0f;
        return;
    }
    const bool visible = segment->IsVisible();
    const bool iso = FIsoView == 1;
    const CVector3D dir = Unit((leg.Elbow != nullptr ? leg.Arc[1] : leg.End) - leg.Start);
    // Differs from the caller's colour choice in quantities 1195 and 1197: there a pipe entry
    // keeps its table colour, while other entries take the scale's default.
    const auto own = [&](int entry) {
        if (color != nullptr)
            return *color;
        if (FQuantity == PipelineQuantity::Source)
            return ColorToVector(segment->IsSelected() ? Colors3D[ColorSelect] : Colors3D[entry]);
        if ((FQuantity == 1195 || FQuantity == 1197) && entry != ColorPipe)
            return ColorToVector(ColorScale.DefaultColor);
        if (FQuantity == 1195 || FQuantity == 1197)
            return ColorToVector(Colors3D[ColorPipe]);
        return GetSegmentColor(run, leg.I);
    };
    const auto line = [&](const CVector3D& c) {
        const CVector3D points[2] = {leg.Start, leg.End};
        if (visible)
            UnlitLines(points, 2, c);
    };
    // Brings the ring to this leg's diameter. Going from 0.2 to 0.3 scales it by 1.5, and the step
    // face is drawn only if both neighbouring legs are visible. The face looks back when the
    // diameter grows and forward when it shrinks. With no carried size a new ring is made, and a D
    // of zero changes nothing.
    const auto step = [&](float D) {
        if (D != s && s != 0.0f && D != 0.0f) {
            ScaleTubeRing(ring, leg.Start, D >= s ? -dir : dir, D / s, previousVisible && visible);
            s = D;
        } else if (s == 0.0f && D != 0.0f) {
            MakeTubeRing(leg.Start, leg.Start + dir, 0.5f * D, ring);
            s = D;
        }
    };
    CVector3D N = dir;
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    const auto* profile = dynamic_cast<const TNkolc*>(segment);
    const auto* reducer = dynamic_cast<const TReducer*>(segment);
    const auto* armature = dynamic_cast<const TArmature*>(segment);
    // The class outranks the kind code, which decides only for segments that are none of these
    // three classes.
    switch (pipe != nullptr ? 101 : profile != nullptr ? 105 : reducer != nullptr ? 106 : segment->GetKindCode()) {
    case 101: {
        const float D = pipe->Dh + (iso ? 2.0f * pipe->Siso : 0.0f);
        // A pipe without a diameter has no body, so it becomes a line and the next leg must start
        // its own ring.
        if (D == 0.0f) {
            s = 0.0f;
            if (leg.Elbow != nullptr) {
                if (visible)
                    UnlitLines(leg.Arc, 5, own(ColorElbow));
            } else {
                line(own(ColorPipe));
            }
            return;
        }
        step(D);
        BodyColour(own(leg.Elbow != nullptr ? ColorElbow : ColorPipe));
        if (FDrawSections && visible)
            BlackOutline(ring);
        if (leg.Elbow != nullptr) {
            for (int k = 1; k < 5; ++k) {
                const CVector3D d = Unit(leg.Arc[k] - leg.Arc[k - 1]);
                // At an inner arc point the ring is set in the plane halfway between the two
                // chords, so that both pieces meet on the same cut. The last piece ends square to
                // its own chord.
                N = k < 4 ? Unit(d + Unit(leg.Arc[k + 1] - leg.Arc[k])) : d;
                SweepTubeRing(ring, d, leg.Arc[k], N, visible);
            }
            return;
        }
        CVector3D first, last;
        bool atFirst = false, atLast = false;
        // An override colour suppresses the junction pieces, so the pipe is then swept in one go.
        if (color == nullptr && JunctionColors(run, leg, first, last, atFirst, atLast)) {
            const float piece = JunctionPieceLength((leg.End - leg.Start).Length(), pipe->Dh, atFirst && atLast);
            const CVector3D a = atFirst ? leg.Start + dir * piece : leg.Start;
            const CVector3D b = atLast ? leg.End - dir * piece : leg.End;
            // Each sweep starts where the previous one left the ring, so the pieces must run in
            // order from start to end. With no junction at the start, a equals the leg's start and
            // there is nothing to sweep yet.
            if (atFirst) {
                BodyColour(first);
                SweepTubeRing(ring, dir, a, N, visible);
            }
            // At a type 2 tee the middle takes the colour of an end piece, preferring the start,
            // so it does not stand apart from the junction.
            BodyColour(segment->IsAtType2Tee() ? (atFirst ? first : last) : own(ColorPipe));
            SweepTubeRing(ring, dir, b, N, visible);
            if (atLast) {
                BodyColour(last);
                SweepTubeRing(ring, dir, leg.End, N, visible);
            }
            return;
        }
        SweepTubeRing(ring, dir, leg.End, N, visible);
        return;
    }
    case 104:
    case 103: {
        // A size carried from the neighbour is kept, so the symbol joins it. The section's own
        // size is used only when none was carried.
        if (s == 0.0f) {
            s = run->GetSectionSize(leg.I) + (iso ? 2.0f * run->GetInsulationThickness(leg.I) : 0.0f);
            if (s != 0.0f)
                MakeTubeRing(leg.Start, leg.Start + dir, 0.5f * s, ring);
        }
        const bool valve = segment->GetKindCode() == 104;
        if (FDrawSections && visible && s != 0.0f)
            BlackOutline(ring);
        if (s == 0.0f) {
            line(own(valve ? ColorArmature : ColorCompense));
            return;
        }
        BodyColour(own(valve ? ColorArmature : ColorCompense));
        if (!valve) {
            DrawBellows(ring, leg.Start, leg.End, N, s, s, visible);
            return;
        }
        DrawValveBody(ring, leg.Start, leg.End, N, s, s, visible);
        if (armature == nullptr)
            return;
        const CVector3D drive(armature->Xstok[0], armature->Xstok[1], armature->Xstok[2]);
        // A zero vector gives the drive no direction, so nothing is drawn for it even when HasStem
        // is set.
        if (armature->HasStem != 0 && visible && !drive.IsZero(0.0f))
            DrawValveDrive((leg.Start + leg.End) * 0.5f, drive, s);
        return;
    }
    case 105: {
        if (visible) {
            BodyColour(own(ColorNkolc));
            DrawSectionBox(ring, leg.Start, leg.End, dir, profile->Area * 1e6f, profile->Ix * 1e12f,
                           profile->Iy * 1e12f, profile->Angle, FDrawSections, FDrawSections, CVector3D(), CVector3D());
        }
        // The box leaves no round ring to join, so the next leg starts afresh.
        s = 0.0f;
        return;
    }
    case 106: {
        // The ring is first stepped to Dh1, then drawn out to Dh2. Arriving at 0.3 with Dh1 0.2
        // and Dh2 0.1, it shrinks by a third at the start, runs as a cone to 0.1, and the next leg
        // joins at 0.1.
        step(reducer->Dh1);
        if (FDrawSections && visible && s != 0.0f)
            BlackOutline(ring);
        if (reducer->Dh1 == 0.0f && reducer->Dh2 == 0.0f) {
            line(own(ColorReducer));
        } else {
            // With no size at the start, a ring of zero radius lets the cone open from a point.
            if (s == 0.0f)
                MakeTubeRing(leg.Start, leg.Start + dir, 0.0f, ring);
            BodyColour(own(ColorReducer));
            SweepConeRing(ring, leg.Start, leg.End, N, reducer->Dh2, visible);
        }
        s = reducer->Dh2;
        return;
    }
    case 107: line(color != nullptr ? *color : ColorToVector(Colors3D[ColorRigid])); s = 0.0f; return;
    default: s = 0.0f; return;
    }
}
