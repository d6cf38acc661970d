// The source pipeline drawn run by run, leg by leg, as lines or as bodies,
// with the selection marks and the boxes of the matrix superelements.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Armature.h"
#include "Colors.h"
#include "Elbow.h"
#include "Flanc.h"
#include "GLPrimitives.h"
#include "MSE.h"
#include "Nkolc.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "PipelineGlyphs.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "Reducer.h"
#include "ResultLegs.h"
#include "ResAsStac.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "ViewGL.h"

namespace {
const CVector3D LightGrey(0.8f, 0.8f, 0.8f);
constexpr int CollisionQuantity = 1610;

void Strip(const CVector3D* points, int count)
{
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < count; ++k)
        glVertex3f(points[k].x, points[k].y, points[k].z);
    glEnd();
}

CVector3D Unit(const CVector3D& v)
{
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : CVector3D();
}

}  // namespace

// Finds five points on an elbow's arc from its tangent ends and corner. The centre lies on the
// corner's bisector, at the hypotenuse of tangent length T and radius R. For start (0,0), corner
// (1,0), end (1,1) and R 1, T is 1, the centre is (0,1) and the middle point is about (0.71,
// 0.29). T is measured on the end side only, so start and end must be equally far from the corner.
void ElbowLegPoints(const CVector3D& start, const CVector3D& corner, const CVector3D& end, float R, CVector3D out[5])
{
    const float T = (end - corner).Length();
    const CVector3D C = corner + Unit((start + end) * 0.5f - corner) * std::sqrt(T * T + R * R);
    // The sum of the two radius vectors points at the middle of the arc. The same step between the
    // middle and either end gives the quarter points.
    const CVector3D M = C + Unit(start + end - C * 2.0f) * R;
    out[0] = start;
    out[1] = C + Unit(start + M - C * 2.0f) * R;
    out[2] = M;
    out[3] = C + Unit(M + end - C * 2.0f) * R;
    out[4] = end;
}

// Gathers what both the line and the body drawing need to know about one leg. The start comes from
// the caller's chain of increments, not from stored coordinates. Arc and Corner are filled only
// for an elbow, so callers must check Elbow before reading them.
TPipelineView::TLeg TPipelineView::LegOf(const TSuperElement* run, std::int32_t i, std::int32_t j,
                                        const CVector3D& start) const
{
    TLeg leg;
    leg.I = i;
    leg.J = j;
    leg.Segment = run->GetSection(i)->GetSegment();
    leg.Elbow = dynamic_cast<const TElbow*>(leg.Segment);
    leg.First = i == 0;
    leg.Last = run->FindVertexAfter(j) < 0;
    leg.Start = start;
    const CVector3D increment = run->GetSection(j)->Increment;
    // Only the increment of section j is tested, within a tolerance of 0.001. For an elbow that is
    // the part from corner to end.
    leg.Zero = increment.IsZero(0.001f);
    if (leg.Elbow != nullptr) {
        // An elbow's leg is two increments: the middle section leads from start to corner, and
        // section j from corner to end.
        const CVector3D corner = start + leg.Elbow->MiddleSection.Increment;
        leg.End = corner + increment;
        ElbowLegPoints(start, corner, leg.End, leg.Elbow->R, leg.Arc);
        leg.Corner = corner;
    } else {
        leg.End = start + increment;
    }
    return leg;
}

bool TPipelineView::SkipZeroLeg(const TSuperElement* run, const TLeg& leg, bool& warned)
{
    if (warned || !leg.Zero)
        return false;
    // The flag belongs to the caller's walk along the run, so the balloon appears at most once per
    // walk.
    warned = true;
    char text[128];
    std::snprintf(text, sizeof text, "Нулевой отрезок %d-%d на участке №%d", leg.I, leg.J,
                  run->GetNumber());
    GetShellServices().ShowTrayBalloon(text, nullptr, BalloonWarning);
    return true;
}

// Chooses a segment's colour from the table that matches RenderStyle. In quantities 1195 and 1197
// a pipe entry keeps its table colour and, with bodies, other entries take the scale's default. In
// the line drawing those other entries fall through to the colour by section index. A null segment
// counts as not selected in the source view.
CVector3D TPipelineView::ItemColor(const TSegment* segment, const TSuperElement* run, std::int32_t index,
                                   int entry) const
{
    const std::uint32_t* set = RenderStyle != 0 ? Colors3D : Colors2D;
    if (FQuantity == PipelineQuantity::Source)
        return ColorToVector(segment != nullptr && segment->IsSelected() ? set[ColorSelect] : set[entry]);
    if (FQuantity == 1195 || FQuantity == 1197) {
        if (entry == ColorPipe)
            return ColorToVector(set[ColorPipe]);
        if (RenderStyle != 0)
            return ColorToVector(ColorScale.DefaultColor);
    }
    return GetSegmentColor(run, index);
}

// The junction end pieces of a pipe at the run's ends: their colours, or
// none when the leg has no such end.
bool TPipelineView::JunctionColors(const TSuperElement* run, const TLeg& leg, CVector3D& first, CVector3D& last,
                                   bool& atFirst, bool& atLast) const
{
    const TPipeline* pipeline = GetPipeline();
    const bool source = FQuantity == PipelineQuantity::Source;
    const bool tees = FQuantity == 1195 || FQuantity == 1197;
    // Junction pieces exist only for pipes, in the source view and the two tee quantities. On this
    // early return the output flags are not written, so callers start them as false.
    if (pipeline == nullptr || (!source && !tees) || dynamic_cast<const TPipe*>(leg.Segment) == nullptr)
        return false;
    const std::uint32_t* set = RenderStyle != 0 ? Colors3D : Colors2D;
    const auto colorAt = [&](std::int32_t node, bool& has) {
        const int kind = pipeline->GetJunctionKind(node);
        // The line drawing marks only the tees in the tee quantities.
        has = kind != 0 && !(tees && RenderStyle == 0 && kind == 5);
        if (!has)
            return CVector3D();
        if (tees)
            return GetTeeColor(node);
        // Selection hides the junction's kind in the source view. In the tee quantities this line
        // is not reached, so the tee's value colour stays even on a selected pipe.
        if (leg.Segment->IsSelected())
            return ColorToVector(set[ColorSelect]);
        return ColorToVector(set[kind == 5 ? ColorVessel : kind == 19 ? ColorVrezk : ColorTrn]);
    };
    atFirst = atLast = false;
    // Only the run's end nodes are looked up, so a leg in the middle of a run has no pieces. A run
    // of a single leg can have both.
    if (leg.First)
        first = colorAt(run->GetStartNode(), atFirst);
    if (leg.Last)
        last = colorAt(run->GetEndNode(), atLast);
    return atFirst || atLast;
}

// Keeps the end pieces short enough to leave some pipe between them. With diameter 0.3 and one
// junction, a leg of 1.0 gets a piece of 0.15 and a leg of 0.2 gets 0.1, half its length. With
// junctions at both ends, a leg of 1.0 gets 0.15 at each, while a leg of 0.5 is not longer than
// two diameters and is split into thirds.
float JunctionPieceLength(float legLength, float diameter, bool both)
{
    if (!both)
        return 0.5f * std::min(legLength, diameter);
    return legLength > 2.0f * diameter ? 0.5f * diameter : legLength / 3.0f;
}

// Draws the whole source pipeline, as bodies when RenderStyle is nonzero and as lines otherwise.
// In both styles the collision quantity replaces the run-by-run drawing with the result drawing,
// and the supports or symbols and the superelement boxes come after the runs.
void TPipelineView::DrawModel()
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    FPassWarnings.clear();
    const auto* document = dynamic_cast<const TPipelineDoc*>(pipeline);
    // The collision quantity colours every element by its own value.
    const bool collision = FQuantity == CollisionQuantity;
    const CVector3D byValue(-1.0f, -1.0f, -1.0f);
    if (RenderStyle != 0) {
        if (collision)
            DrawResultBodies(0.0f, 0.0f, 0.0f, byValue);
        else
            for (const TSuperElement* run : pipeline->GetRuns())
                DrawGuarded([&] { DrawRunBodies(run); });
        DrawSupportBodies(0.0f, 0.0f, 0.0f);
        DrawUsedSuperelementBoxes();
        return;
    }
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // Without the depth test, whatever is drawn later lies on top, so the order of the calls below
    // matters.
    glDisable(GL_DEPTH_TEST);
    // The current run is held back and drawn after the others, so its lines are not covered where
    // runs overlap.
    const TSuperElement* current = document != nullptr ? document->GetCurrentRun() : nullptr;
    if (collision) {
        DrawResultLines(0.0f, 0.0f, 0.0f, byValue);
    } else {
        for (const TSuperElement* run : pipeline->GetRuns())
            if (run != current)
                DrawGuarded([&] { DrawRunLines(run); });
        // The document's current run is drawn only if the pipeline's list really holds it. The
        // cast is there just for the lookup and nothing is changed through it.
        if (current != nullptr && pipeline->GetRuns().Contains(const_cast<TSuperElement*>(current)))
            DrawGuarded([&] { DrawRunLines(current); });
    }
    DrawSchematicSymbols(0.0f, 0.0f, 0.0f);
    // The line drawing shows every box, whereas the body drawing shows only those with Active set.
    for (const TMSE* mse : pipeline->UMSEList)
        DrawSuperelementBox(*mse);
}

// Walks the legs in the same way as DrawRunBodies but carries only the start point, since lines
// need no ring. It raises the same range error for a null run or one without sections.
void TPipelineView::DrawRunLines(const TSuperElement* run)
{
    if (run == nullptr || run->GetSectionCount() == 0)
        ThrowRangeError();
    const auto* document = dynamic_cast<const TPipelineDoc*>(GetPipeline());
    CGLAttribScope attributes(GL_LINE_BIT | GL_POINT_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    if (FShowSelectSE)
        glLineStipple(1, 0x0F0F);
    // The stipple pattern is set by one option, but only the selection of the run turns stippling
    // on.
    if (document != nullptr && document->IsRunSelected(run))
        glEnable(GL_LINE_STIPPLE);
    glPointSize(3.0f);
    glDisable(GL_POINT_SMOOTH);
    bool warned = false;
    CVector3D start = run->GetSection(0)->Coordinates;
    for (std::int32_t i = 0, j; (j = run->FindVertexAfter(i)) >= 0; i = j) {
        const TLeg leg = LegOf(run, i, j, start);
        start = leg.End;
        if (SkipZeroLeg(run, leg, warned))
            continue;
        const TSegment* segment = leg.Segment;
        // Section points come before the segment checks, so they also appear on legs that are
        // hidden or have no segment. Each leg marks only its start, and the run's last point is
        // added after the loop.
        if (FDrawSections) {
            DrawGLPoint(leg.Start);
            if (FDrawAllSections)
                for (std::int32_t k = i + 1; k < j; ++k)
                    DrawGLPoint(leg.Start + Unit(leg.End - leg.Start) * run->GetSection(k)->Distance);
        }
        if (segment == nullptr) {
            SetGLColorVector(LightGrey);
            DrawGLLine(leg.Start, leg.End);
            continue;
        }
        // A hidden segment leaves no line here, unlike in the body drawing, where it turns into a
        // grey line.
        if (!segment->IsVisible())
            continue;
        CVector3D middle = (leg.Start + leg.End) * 0.5f;
        {
            const TNameScope name(segment->GetNumber());
            if (leg.Elbow != nullptr) {
                SetGLColorVector(ItemColor(segment, run, i, ColorElbow));
                Strip(leg.Arc, 5);
                // The third selection mark of an elbow belongs on the curve, not halfway along the
                // straight line between its ends.
                middle = leg.Arc[2];
                // Adds the path through the corner, the two straight parts that the arc rounds
                // off.
                if (FDrawFracture) {
                    const CVector3D broken[3] = {leg.Start, leg.Corner, leg.End};
                    Strip(broken, 3);
                }
                if (FDrawSections) {
                    DrawGLPoint(leg.Arc[2]);
                    if (FDrawFracture)
                        DrawGLPoint(leg.Corner);
                }
            } else {
                DrawLegLine(run, leg);
            }
        }
        if (segment->IsSelected())
            DrawThreePointMarks(leg.Start, leg.End, middle);
    }
    if (FDrawSections)
        DrawGLPoint(start);
}

// Draws a leg that is not an elbow. The kinds that need only a colour set it and share the line at
// the end, while rigid legs and pipes draw for themselves and return.
void TPipelineView::DrawLegLine(const TSuperElement* run, const TLeg& leg)
{
    const TSegment* segment = leg.Segment;
    switch (segment->GetKindCode()) {
    case 104: SetGLColorVector(ItemColor(segment, run, leg.I, ColorArmature)); break;
    case 103: SetGLColorVector(ItemColor(segment, run, leg.I, ColorCompense)); break;
    case 105: SetGLColorVector(ItemColor(segment, run, leg.I, ColorNkolc)); break;
    case 106: SetGLColorVector(ItemColor(segment, run, leg.I, ColorReducer)); break;
    case 107: {
        // A rigid leg ignores the displayed quantity: it shows either the selection colour or its
        // own.
        const std::uint32_t* set = Colors2D;
        SetGLColorVector(ColorToVector(segment->IsSelected() ? set[ColorSelect] : set[ColorRigid]));
        DrawGLLine(leg.Start, leg.End);
        return;
    }
    default: {
        const CVector3D pipeColor = ItemColor(segment, run, leg.I, ColorPipe);
        CVector3D first, last;
        bool atFirst = false, atLast = false;
        if (!JunctionColors(run, leg, first, last, atFirst, atLast)) {
            SetGLColorVector(pipeColor);
            DrawGLLine(leg.Start, leg.End);
            return;
        }
        const float length = (leg.End - leg.Start).Length();
        // JunctionColors answers only for pipes.
        const float piece = JunctionPieceLength(length, dynamic_cast<const TPipe*>(segment)->Dh, atFirst && atLast);
        const CVector3D d = Unit(leg.End - leg.Start);
        const CVector3D a = atFirst ? leg.Start + d * piece : leg.Start;
        const CVector3D b = atLast ? leg.End - d * piece : leg.End;
        // End pieces are drawn twice as wide as the pipe. With Dh 0.2 and junctions at both ends,
        // a leg of 1.0 becomes 0.1, 0.8 and 0.1.
        glLineWidth(2.0f);
        if (atFirst) {
            SetGLColorVector(first);
            DrawGLLine(leg.Start, a);
        }
        if (atLast) {
            SetGLColorVector(last);
            DrawGLLine(b, leg.End);
        }
        // At a type 2 tee the middle keeps the double width and takes the junction's colour, so
        // the whole leg reads as part of the tee.
        if (segment->IsAtType2Tee()) {
            SetGLColorVector(atFirst ? first : last);
        } else {
            glLineWidth(1.0f);
            SetGLColorVector(pipeColor);
        }
        DrawGLLine(a, b);
        // There is no attribute scope in this method, so the width must be put back by hand or the
        // next leg would be drawn wide.
        glLineWidth(1.0f);
        return;
    }
    }
    DrawGLLine(leg.Start, leg.End);
}

// Marks two ends and a middle point. Lighting and depth test are off so that the marks keep a flat
// colour and show through the bodies around them.
void TPipelineView::DrawThreePointMarks(const CVector3D& a, const CVector3D& b, const CVector3D& c)
{
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_POINT_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPointSize(10.0f);
    glDisable(GL_POINT_SMOOTH);
    SetGLColorVector(ColorToVector(0xFF0000));
    glBegin(GL_POINTS);
    for (const CVector3D* p : {&a, &b, &c})
        glVertex3f(p->x, p->y, p->z);
    glEnd();
}

void TPipelineView::DrawSelectedRuns()
{
    const auto* document = dynamic_cast<const TPipelineDoc*>(GetPipeline());
    if (document == nullptr)
        return;
    for (const TSuperElement* run : document->GetSelectedRuns())
        DrawGuarded([&] { DrawSelectedRunOutline(run); });
}

// Draws the run's bodies again as a dashed wireframe over the picture. DrawRunBodies does not
// change polygon mode or stipple, so both settings hold for the whole run. The colour passed in
// replaces every other choice and also switches off the junction pieces.
void TPipelineView::DrawSelectedRunOutline(const TSuperElement* run)
{
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT |
                              GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF00F);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const CVector3D select = ColorToVector(Colors3D[ColorSelect]);
    DrawRunBodies(run, &select);
}

void TPipelineView::DrawSelectedSegmentMarks()
{
    const auto* document = dynamic_cast<const TPipelineDoc*>(GetPipeline());
    if (document == nullptr)
        return;
    for (const TSegment* segment : document->GetSelectedSegments()) {
        const TSuperElement* run = segment->GetRun();
        const TSection* end = segment->GetEndSection();
        // A segment without a run or an end section has no second point to mark, so it is passed
        // over.
        if (run == nullptr || end == nullptr)
            continue;
        // These marks use the stored coordinates, and the elbow's stored middle point, instead of
        // adding up increments along the run.
        const CVector3D a = segment->GetStartSection()->Coordinates, b = end->Coordinates;
        const auto* elbow = dynamic_cast<const TElbow*>(segment);
        DrawThreePointMarks(a, b, elbow != nullptr ? elbow->MiddlePoint : (a + b) * 0.5f);
    }
}

// Puts a plus sign at each selected section, moved along with the displaced shape when results are
// shown. The three factors scale the displacement, and with all of them zero the marks stay on the
// source geometry.
void TPipelineView::DrawSelectedSectionMarks(float sx, float sy, float sz)
{
    const auto* document = dynamic_cast<const TPipelineDoc*>(GetPipeline());
    if (document == nullptr || document->GetSelectedSections().GetCount() == 0)
        return;
    CGLAttribScope attributes(GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(2.0f);
    SetGLColorVector(ColorToVector(color_marker));
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    const bool displaced = results != nullptr && (sx != 0.0f || sy != 0.0f || sz != 0.0f);
    BeginWindowDrawing();
    for (const TSection* section : document->GetSelectedSections()) {
        // This is a copy, so adding the displacement does not move the section itself.
        CVector3D p = section->Coordinates;
        const TSuperElement* run = section->GetRun();
        // Run numbers start at 1 while the results count runs from 0, hence the subtraction.
        if (displaced && run != nullptr)
            p += results->GetScaledDisplacement(run->GetNumber() - 1, run->ResultPointOfSection(section->GetIndex(), 0),
                                                sx, sy, sz);
        DrawStrokeGlyphs(this, p, PipelineGlyph(TPipelineGlyph::Plus), 0.0f, 2.2f);
    }
    EndWindowDrawing();
}

void TPipelineView::DrawUsedSuperelementBoxes()
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    for (const TMSE* mse : pipeline->UMSEList)
        if (mse->Active != 0)
            DrawSuperelementBox(*mse);
}

// Draws the axis-aligned box around a superelement's nodes. Without nodes there is nothing to
// start the bounds from, so it returns before reading the first one. A single node gives a box
// shrunk to a point.
void TPipelineView::DrawSuperelementBox(const TMSE& mse)
{
    if (mse.Nodes.empty())
        return;
    CVector3D low(mse.Nodes[0].x, mse.Nodes[0].y, mse.Nodes[0].z), high = low;
    for (const TMSENode& node : mse.Nodes) {
        low = CVector3D(std::min(low.x, node.x), std::min(low.y, node.y), std::min(low.z, node.z));
        high = CVector3D(std::max(high.x, node.x), std::max(high.y, node.y), std::max(high.z, node.z));
    }
    CGLAttribScope attributes(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    SetGLColorVector(ColorToVector(Colors2D[ColorPipe]));
    // The two loops give the bottom and top faces, four edges each, and the lines below add the
    // four uprights, which makes twelve edges.
    for (const float z : {low.z, high.z}) {
        glBegin(GL_LINE_LOOP);
        glVertex3f(low.x, low.y, z);
        glVertex3f(high.x, low.y, z);
        glVertex3f(high.x, high.y, z);
        glVertex3f(low.x, high.y, z);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const float x : {low.x, high.x})
        for (const float y : {low.y, high.y}) {
            glVertex3f(x, y, low.z);
            glVertex3f(x, y, high.z);
        }
    glEnd();
}
