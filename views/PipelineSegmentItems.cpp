// Items of the run segments: swept tubes of pipes, reducers and elbows with
// their tee zones, flange discs and end caps; bellows, valves, section boxes
// and rigid lines.
#include <algorithm>
#include <cmath>

#include "Armature.h"
#include "Colors.h"
#include "Elbow.h"
#include "MeshBuilders.h"
#include "Nkolc.h"
#include "Node.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "PipelineScene.h"
#include "ProgramSettings.h"
#include "Reducer.h"
#include "Section.h"
#include "Segment.h"

namespace {

// Builds one item per run segment, handing a ring of 13 points from each tube-like segment to the
// next. A builder first decides whether the ring it finds can be carried on, then scales it or
// starts a new one, and settles the previous segment's waiting end through JoinPipeEnd. Only after
// that does it sweep its own body and leave its own end waiting, since the scene holds just one
// such end. The ring must therefore lie at the segment's end, at the right size, when a builder
// returns. Section boxes break this chain and rigid lines leave the ring untouched.
constexpr float Degrees = 57.29577951308232f;
// In degrees. A mitre plane at a bend of b leans by b/2 and stretches the cross-section by
// 1/cos(b/2): 1.41 times at 90 degrees but 2.61 times at 135, from where on the joint is cut
// square instead.
constexpr float SharpBend = 135.0f;
constexpr int FlangeKind = 212;

CVector3D Entry(int index)
{
    return ColorToVector(Colors3D[index]);
}

CVector3D Direction(const TSegment& segment)
{
    CVector3D d;
    segment.GetDirection(d);
    return Normalize(d);
}

// On the section itself or, at a run end, on its node.
bool HasFlange(const TSection* section)
{
    if (section == nullptr)
        return false;
    if (section->FindElementOfKind(FlangeKind) != nullptr)
        return true;
    const TNode* node = section->IsAtNode() ? section->FindNode() : nullptr;
    return node != nullptr && node->FindElementOfKind(FlangeKind) != nullptr;
}

bool HasCap(const TSection* section)
{
    return section != nullptr && section->FindCap() != nullptr;
}

// A unit vector has at least one component of 0.577 or more, so no properly normalised direction
// passes this test.
bool IsTiny(const CVector3D& d)
{
    return std::fabs(d.x) <= 0.001f && std::fabs(d.y) <= 0.001f && std::fabs(d.z) <= 0.001f;
}

} // namespace

// Tells whether the ring left by the previous segment fits the start of this one. Boxes (105) and
// rigid lines (107) leave no ring at their end. With pipeRules, any bend right after an elbow
// (102) also refuses: at 5 degrees a pipe starts a new ring, while bellows or a valve carry the
// old one on.
bool TPipelineScene::RingContinues(const TSegment& segment, bool pipeRules) const
{
    const TSegment* previous = segment.GetPrevSegment();
    if (previous == nullptr || RingDiameter() == 0.0f)
        return false;
    const int kind = previous->GetKindCode();
    if (kind == 105 || kind == 107)
        return false;
    const float angle = segment.GetStartSection()->GetBendAngle() * Degrees;
    if (pipeRules && kind == 102 && angle != 0.0f)
        return false;
    return angle < SharpBend;
}

// The normal of the plane in which the segment's tube ends. Between two straight pieces it halves
// the bend: from +X into +Y it is (0.707, 0.707, 0), so both tubes meet in one 45 degree plane.
// The end stays square at the run's end, before an elbow or a box, at a sharp bend and, if asked,
// before a rigid line.
CVector3D TPipelineScene::EndPlaneNormal(const TSegment& segment, bool stopAtRigid) const
{
    const CVector3D dir = Direction(segment);
    const TSegment* next = segment.GetNextSegment();
    if (next == nullptr)
        return dir;
    const int kind = next->GetKindCode();
    if (kind == 102 || kind == 105 || (stopAtRigid && kind == 107))
        return dir;
    if (segment.GetEndSection()->GetBendAngle() * Degrees >= SharpBend)
        return dir;
    return Normalize(dir + Direction(*next));
}

TSceneItem* TPipelineScene::AddTubeItem(TSegment* segment)
{
    const TSection* start = segment->GetStartSection();
    const TSection* end = segment->GetEndSection();
    const CVector3D S = start->Coordinates, E = end->Coordinates;
    const CVector3D dir = Direction(*segment);
    const float L = (E - S).Length();
    // Leaves before the ring or the waiting end is touched, so both pass over a segment of no
    // length.
    if (L <= 0.001f || IsTiny(dir))
        return nullptr;
    float d1 = 0.0f, t1 = 0.0f, d2 = 0.0f, t2 = 0.0f, ringDiameter = 0.0f;
    if (const auto* reducer = dynamic_cast<const TReducer*>(segment)) {
        d1 = reducer->Dh1, t1 = reducer->S1, d2 = reducer->Dh2, t2 = reducer->S2;
        // A ring diameter of 0 means there is no ring, so a reducer without an inlet size starts
        // from a tiny one: an outlet of 200 gives 0.2, practically the tip of a cone.
        ringDiameter = d1 != 0.0f ? d1 : d2 * 0.001f;
    } else if (const auto* pipe = dynamic_cast<const TPipe*>(segment)) {
        d1 = d2 = ringDiameter = pipe->Dh;
        t1 = t2 = pipe->S;
    }
    const CVector3D body = ViewColor(segment, 0);
    const bool viewGives = !IsNoColor(body);
    const CVector3D capColor = viewGives ? body : Entry(ColorCap);
    const CVector3D flangeColor = viewGives ? body : Entry(ColorFlanc);
    const CVector3D teeColor = viewGives ? body : Entry(ColorTrn);
    // Without any diameter there is nothing to sweep, and the segment becomes a plain line.
    if (d1 == 0.0f && d2 == 0.0f)
        return AddLineItem(segment, segment->GetNumber(), S, E, body, 0);

    TSceneItem* item = AddItem(segment, segment->GetNumber());
    const bool continues = RingContinues(*segment, true);
    // Has to be worked out before the ring is resized below, as the sizes would then agree anyway.
    // A ring can continue without being carried: from 219 to 159 the points keep their angular
    // positions, but the step needs both end faces.
    const bool carried = continues && d1 != 0.0f && RingDiameter() == ringDiameter && !HasCap(start);
    if (continues)
        ScaleRing(ringDiameter);
    else
        InitRing(ringDiameter, S, dir);
    JoinPipeEnd(carried);
    // On a carried joint the previous segment has already drawn this outline at its end.
    if (d1 != 0.0f && !carried)
        AddRingOutline(segment, segment->GetNumber());
    if (HasCap(start)) {
        if (d1 != 0.0f)
            AddEllipticHead(*item, true, capColor, 4);
    } else if (d1 != 0.0f && !carried) {
        AddPipeEnd(*item, d1, t1, true, body);
    }
    // For a diameter of 160 the disc is 240 across, set 0.8 off the joint and 10 thick. The disc
    // at the far end mirrors it, so a flanged joint shows a narrow gap.
    if (HasFlange(start) && d1 != 0.0f)
        AddFlangeDisc(*item, 1.5f * d1, d1 / 200.0f, d1 / 16.0f, flangeColor, 8);

    const CVector3D nEnd = EndPlaneNormal(*segment, false);
    // The outlet size holds from the first sweep on, so a reducer with a tee zone at its start
    // does all its narrowing inside that zone.
    const float l = d2;
    const bool teeStart = start->HasTeeOfOtherForm(), teeEnd = end->HasTeeOfOtherForm();
    if (teeStart && teeEnd) {
        // Two tee zones take half a diameter each on a long pipe and a third of the length on a
        // short one. With l = 100, a length of 300 splits into 50, 200 and 50, and a length of 150
        // into three parts of 50.
        const float z = L > 2.0f * l ? 0.5f * l : L / 3.0f;
        SweepRing(*item, S + dir * z, dir, l, teeColor, 1);
        SweepRing(*item, E - dir * z, dir, l, body, 0);
        SweepRing(*item, E, nEnd, l, teeColor, 2);
    } else if (teeStart) {
        // A single zone never takes more than half the pipe: with l = 100 and L = 60 it is 30
        // long.
        SweepRing(*item, S + dir * (0.5f * std::min(l, L)), dir, l, teeColor, 1);
        SweepRing(*item, E, nEnd, l, body, 0);
    } else if (teeEnd) {
        SweepRing(*item, E - dir * (0.5f * std::min(l, L)), dir, l, body, 0);
        SweepRing(*item, E, nEnd, l, teeColor, 2);
    } else {
        SweepRing(*item, E, nEnd, l, body, 0);
    }

    bool moved = false;
    for (const TSection* s = start->StepForward(false); s != nullptr && s->Distance != 0.0f; s = s->StepForward(false)) {
        if (!HasFlange(s))
            continue;
        // The body is already swept to E, so the ring is brought back to this section to carry its
        // two discs, one on either side of it.
        ProjectRing(s->Coordinates, dir, d1);
        AddFlangeDisc(*item, 1.5f * d1, -d1 / 200.0f, -d1 / 16.0f, flangeColor, 8);
        AddFlangeDisc(*item, 1.5f * d1, d1 / 200.0f, d1 / 16.0f, flangeColor, 8);
        moved = true;
    }
    // The end flange, cap, end face and outline, and the next segment too, expect the ring at E in
    // the end plane.
    if (moved)
        ProjectRing(E, nEnd, l);
    // The offset is negative so that the disc lies on this pipe's side: for l = 160 it runs from
    // 10.8 to 0.8 before the end.
    if (HasFlange(end))
        AddFlangeDisc(*item, 1.5f * l, -(l / 200.0f + l / 16.0f), l / 16.0f, flangeColor, 8);
    // A cap closes the tube, so no end face is left waiting. Otherwise the next segment decides
    // whether the face is needed.
    if (HasCap(end))
        AddEllipticHead(*item, false, capColor, 4);
    else
        DeferPipeEnd(*item, l, t2, body);
    AddRingOutline(segment, segment->GetNumber());
    return item;
}

TSceneItem* TPipelineScene::AddElbowItem(TSegment* segment)
{
    auto* elbow = dynamic_cast<TElbow*>(segment);
    if (elbow == nullptr)
        return nullptr;
    const CVector3D S = elbow->GetStartSection()->Coordinates, E = elbow->GetEndSection()->Coordinates;
    const CVector3D arm = elbow->GetMiddleSection()->Increment;
    const float R = elbow->R, D = elbow->Dh, t = elbow->S;
    const CVector3D viewColor = ViewColor(segment, 0);
    const bool noView = IsNoColor(viewColor);
    const CVector3D body = noView ? Entry(ColorElbow) : viewColor;
    const CVector3D flangeColor = noView ? Entry(ColorFlanc) : viewColor;
    if (elbow->GetArmLength() == 0.0f)
        return nullptr;
    if (D == 0.0f)
        return AddElbowArcItem(segment, segment->GetNumber(), S, E, elbow->MiddlePoint, R, body, 0);

    const CVector3D V = S + arm;
    const float armLength = arm.Length();
    // V is the corner where the two arms meet, and the bend's centre lies on their bisector. With
    // S at the origin, an arm of (300, 0), E at (300, 300) and R = 300, the distance is 424.3 and
    // C becomes (0, 300), which is 300 from both S and E.
    const CVector3D C = V + Normalize((S + E) * 0.5f - V) * std::sqrt(armLength * armLength + R * R);
    const CVector3D h = Normalize(S - C);
    CVector3D k = Normalize(E - C);
    const float phi = SafeAcos(DotProduct(h, k));
    const CVector3D m = Normalize(CrossProduct(h, k));
    // Makes k perpendicular to h in the plane of the bend, so that h cos(a) + k sin(a) runs from S
    // at a = 0 to E at a = phi.
    k = CrossProduct(m, h);

    TSceneItem* item = AddItem(segment, segment->GetNumber());
    const TSegment* previous = segment->GetPrevSegment();
    // Stricter than RingContinues: the elbow must leave the previous segment without any bend,
    // because its bands assume a first ring square to the arm.
    const bool continues = previous != nullptr && RingDiameter() != 0.0f && previous->GetKindCode() != 105 &&
                           previous->GetKindCode() != 107 && segment->GetStartSection()->GetBendAngle() == 0.0f;
    const bool carried = continues && RingDiameter() == D;
    if (continues)
        ScaleRing(D);
    else
        InitRing(D, S, Normalize(arm));
    JoinPipeEnd(carried);
    if (!carried)
        AddRingOutline(segment, segment->GetNumber());
    if (HasFlange(segment->GetStartSection()))
        AddFlangeDisc(*item, 1.5f * D, D / 200.0f, D / 16.0f, flangeColor, 8);
    if (!carried)
        AddPipeEnd(*item, D, t, true, body);

    // Five circles along the bend, joined by four bands.
    const int32_t first = GrowItem(*item, 65, 288);
    // The start flange and end face may already have put vertices into the item, so the indices
    // below are offset by first. The pointer is taken after GrowItem because growing can move the
    // storage.
    TSceneVertex* v = item->Vertices.GetData() + first;
    for (int i = 0; i < 13; ++i)
        v[i] = TSceneVertex{WorkVectors[i], body, Normalize(WorkVectors[i] - S), 0};
    CVector3D previousCentre = S;
    for (int j = 1; j <= 4; ++j) {
        const float a = float(j) * phi / 4.0f;
        const CVector3D Q = C + Normalize(h * std::cos(a) + k * std::sin(a)) * R;
        // The chord meets the planes at both its ends at equal angles, so sliding the ring along
        // it gives a circle of the same size again. A 90 degree bend has its circles at 22.5, 45,
        // 67.5 and 90 degrees.
        const CVector3D o = Normalize(Q - previousCentre);
        // The sign of the normal cancels in the division below. The last plane is taken from the
        // outgoing arm, so the elbow ends square to it.
        const CVector3D normal = j < 4 ? Normalize(h * std::sin(a) - k * std::cos(a)) : Normalize(Q - V);
        const float across = DotProduct(normal, o);
        for (int i = 0; i < 13; ++i) {
            CVector3D& p = WorkVectors[i];
            if (across != 0.0f)
                p = p + o * (DotProduct(normal, Q - p) / across);
            v[13 * j + i] = TSceneVertex{p, body, Normalize(p - Q), 0};
        }
        previousCentre = Q;
    }
    // The ring points moved along in the loop; the centre has to follow for the flange, the end
    // face and the next segment.
    WorkPoint = previousCentre;
    uint32_t* index = item->Indices.GetData() + item->Indices.GetCount() - 288;
    for (uint32_t j = 0; j < 4; ++j)
        for (uint32_t i = 0; i < 12; ++i) {
            const uint32_t p = uint32_t(first) + 13 * j + i;
            const uint32_t quad[6] = {p, p + 1, p + 14, p, p + 14, p + 13};
            index = std::copy(quad, quad + 6, index);
        }
    if (HasFlange(segment->GetEndSection()))
        AddFlangeDisc(*item, 1.5f * D, -(D / 200.0f + D / 16.0f), D / 16.0f, flangeColor, 8);
    DeferPipeEnd(*item, D, t, body);
    AddRingOutline(segment, segment->GetNumber());
    return item;
}

namespace {

// The larger outer diameter of the pipes around, or a third of the length.
float JointDiameter(const TSegment& segment, float length, float& after)
{
    float d1, t1, d2, t2;
    segment.GetAdjacentPipeSizes(d1, t1, d2, t2);
    // Handed back separately because a carried ring is scaled to the pipe after the segment, while
    // a new ring takes the larger size.
    after = d2;
    const float d = std::max(d1, d2);
    return d != 0.0f ? d : length / 3.0f;
}

} // namespace

TSceneItem* TPipelineScene::AddBellowsItem(TSegment* segment)
{
    const CVector3D S = segment->GetStartSection()->Coordinates, E = segment->GetEndSection()->Coordinates;
    const CVector3D dir = Direction(*segment);
    const float L = (E - S).Length();
    if (L < 0.0001f)
        return nullptr;
    TSceneItem* item = AddItem(segment, segment->GetNumber());
    const CVector3D color = Entry(ColorCompense);
    float after = 0.0f;
    const float d = JointDiameter(*segment, L, after);
    const bool continues = RingContinues(*segment, false);
    // A following size of 0 means none is known, and the ring then keeps the size it arrived with.
    const bool carried = continues && (after == 0.0f || after == RingDiameter());
    if (continues) {
        if (after != 0.0f)
            ScaleRing(after);
    } else {
        InitRing(d, S, dir);
    }
    JoinPipeEnd(carried);
    if (!carried) {
        AddPipeEnd(*item, d, 0.0f, true, color);
        AddRingOutline(segment, segment->GetNumber());
    }

    // With L = 400 and d = 300 this gives 8, raised to 9; with L = 50 and d = 200 it gives 1,
    // raised to 3. The count is odd because waves alternate outwards and inwards, and both the
    // first and the last should bulge outwards. The divisor cannot be 0, as JointDiameter falls
    // back to a third of the length.
    int n = int(6.0f * L / d);
    if (n % 2 == 0)
        ++n;
    n = std::max(n, 3);
    const CVector3D startNormal = RingAxis();
    const CVector3D endNormal = EndPlaneNormal(*segment, true);
    const float pitch = L / float(n);
    float side = 1.0f;
    for (int w = 1; w <= n; ++w) {
        const CVector3D centre = S + dir * (pitch * float(w));
        const float f = float(w) / float(n);
        // Turns the wave planes gradually from the start ring's plane to the end plane, so the
        // last wave finishes exactly in the mitre of the joint.
        const CVector3D normal = Normalize(startNormal * (1.0f - f) + endNormal * f);
        const float across = DotProduct(normal, dir);
        const int32_t first = GrowItem(*item, 65, 288);
        TSceneVertex* v = item->Vertices.GetData() + first;
        for (int i = 0; i < 13; ++i) {
            const CVector3D P = WorkVectors[i];
            // The point slides along the axis into the wave's plane; if that plane is parallel to
            // the axis, it moves on by one pitch instead.
            const CVector3D P1 = across != 0.0f ? P + dir * (DotProduct(normal, centre - P) / across) : P + dir * pitch;
            const CVector3D mid = (P + P1) * 0.5f;
            const float half = (P1 - P).Length() * 0.5f;
            const CVector3D e = Normalize((P - WorkPoint) - dir * DotProduct(P - WorkPoint, dir));
            // Five points at 45 degree steps form a half circle from P (k = 0) to P1 (k = 4). Its
            // height is half the distance between them, so a pitch of 33 gives a wave about 16.5
            // high.
            for (int k = 0; k < 5; ++k) {
                const float a = 0.7853982f * float(k);
                // Perpendicular to the profile, on the outer side of inward waves too.
                const CVector3D u = e * std::sin(a) - dir * (side * std::cos(a));
                v[13 * k + i] = TSceneVertex{mid + (e * (side * std::sin(a)) - dir * std::cos(a)) * half, color,
                                             Normalize(u), 0};
            }
            WorkVectors[i] = P1;
        }
        WorkPoint = centre;
        uint32_t* index = item->Indices.GetData() + item->Indices.GetCount() - 288;
        for (uint32_t k = 0; k < 4; ++k)
            for (uint32_t i = 0; i < 12; ++i) {
                const uint32_t p = uint32_t(first) + 13 * k + i;
                const uint32_t quad[6] = {p, p + 1, p + 14, p, p + 14, p + 13};
                index = std::copy(quad, quad + 6, index);
            }
        // With the side flipped, the first normal of the next wave equals the last one of this
        // wave, so the shading runs on smoothly although the vertices are not shared.
        side = -side;
    }
    // Puts the centre exactly on the end, free of rounding from the wave steps.
    WorkPoint = E;
    AddRingOutline(segment, segment->GetNumber());
    DeferPipeEnd(*item, d, 0.0f, color);
    return item;
}

TSceneItem* TPipelineScene::AddValveItem(TSegment* segment)
{
    const CVector3D S = segment->GetStartSection()->Coordinates, E = segment->GetEndSection()->Coordinates;
    const CVector3D dir = Direction(*segment);
    const float L = (E - S).Length();
    if (L < 0.0001f)
        return nullptr;
    TSceneItem* item = AddItem(segment, segment->GetNumber());
    const CVector3D color = Entry(ColorArmature);
    float after = 0.0f;
    const float d = JointDiameter(*segment, L, after);
    const bool continues = RingContinues(*segment, false);
    const bool carried = continues && (after == 0.0f || after == RingDiameter());
    if (continues) {
        if (after != 0.0f)
            ScaleRing(after);
    } else {
        InitRing(d, S, dir);
    }
    JoinPipeEnd(carried);
    if (!carried) {
        AddPipeEnd(*item, d, 0.0f, true, color);
        AddRingOutline(segment, segment->GetNumber());
    }
    const CVector3D M = (S + E) * 0.5f;
    // The ring's diameter traces the body: for d = 200 it opens to 300, narrows to 20 at the
    // middle, widens to 300 at the end and closes to 200 again, the size at which the next segment
    // finds it.
    AddAnnulus(*item, 1.5f * d, true, color, 0);
    SweepRing(*item, M, dir, 0.1f * d, color, 0);
    if (const auto* valve = dynamic_cast<const TArmature*>(segment); valve != nullptr && valve->HasStem != 0) {
        // The sphere needs an axis across the valve. Along a nearly vertical valve the cross
        // product with UnitZ would almost vanish, so UnitX is taken there.
        const CVector3D e1 = std::fabs(dir.x) < 0.1f && std::fabs(dir.y) < 0.1f
                                 ? CVector3D::UnitX
                                 : Normalize(CrossProduct(CVector3D::UnitZ, dir));
        AddSphere(*item, 0.5f * d, M, e1, Normalize(CrossProduct(dir, e1)), dir, color, 0);
        const CVector3D offset(valve->Xstok[0], valve->Xstok[1], valve->Xstok[2]);
        // A zero offset gives the stem no direction, so only the ball is drawn.
        if (!offset.IsZero(0.0f))
            AddHandwheel(*item, M, M + offset, d, color, 0);
    }
    SweepRing(*item, E, EndPlaneNormal(*segment, true), 1.5f * d, color, 0);
    AddAnnulus(*item, d, false, color, 0);
    DeferPipeEnd(*item, d, 0.0f, color);
    AddRingOutline(segment, segment->GetNumber());
    return item;
}

TSceneItem* TPipelineScene::AddSectionBoxItem(TSegment* segment)
{
    const CVector3D viewColor = ViewColor(segment, 0);
    const CVector3D color = IsNoColor(viewColor) ? Entry(ColorNkolc) : viewColor;
    const CVector3D a = Direction(*segment);
    if (IsTiny(a))
        return nullptr;
    const CVector3D S = segment->GetStartSection()->Coordinates, E = segment->GetEndSection()->Coordinates;
    float w = 0.0f, h = 0.0f, angle = 0.0f;
    if (const auto* box = dynamic_cast<const TNkolc*>(segment)) {
        box->GetDrawingSize(w, h);
        angle = box->Angle;
    }
    if (w == 0.0f || h == 0.0f)
        return AddLineItem(segment, segment->GetNumber(), S, E, color, 0);
    CVector3D b;
    // Picks a horizontal width axis. The flip keeps its x positive, so opposite directions share
    // one axis: (0.6, -0.8, 0) gives (-0.8, -0.6, 0) and then (0.8, 0.6, 0). Without a y component
    // it is UnitY, or UnitX for a vertical segment.
    if (std::fabs(a.y) > 0.001f) {
        b = CVector3D(a.y, -a.x, 0.0f);
        if (b.x < 0.0f)
            b = -b;
    } else {
        b = std::fabs(a.x) >= 0.001f ? CVector3D::UnitY : CVector3D::UnitX;
    }
    CVector3D c = Normalize(CrossProduct(a, b));
    b = Normalize(b);
    if (angle != 0.0f) {
        const double r = double(angle) * 0.017453292519943295;
        // Kept apart in b1 because the next line still needs the unturned b. At 90 degrees b
        // becomes c, and c becomes -b.
        const CVector3D b1 = b * float(std::cos(r)) + c * float(std::sin(r));
        c = b * float(-std::sin(r)) + c * float(std::cos(r));
        b = b1;
    }
    TSceneItem* item = AddItem(segment, segment->GetNumber());
    const float length = (E - S).Length();
    AppendAxesBoxMesh(*item, CVector3D(length, w, h), (S + E) * 0.5f, a, b, c, color, 0);
    // Adds the previous tube's waiting end to its own item and drops the ring, so the next segment
    // starts a new one.
    ResetRing();
    return item;
}

TSceneItem* TPipelineScene::AddRigidItem(TSegment* segment)
{
    const CVector3D S = segment->GetStartSection()->Coordinates, E = segment->GetEndSection()->Coordinates;
    TSceneItem* item = AddItem(segment, segment->GetNumber());
    // As a line item it is passed over by UpdateColors and keeps the colour given here. The ring
    // is not touched; the next segment refuses it because of this segment's kind.
    item->Primitive = SceneLines;
    GrowItem(*item, 2, 2);
    const CVector3D color = Entry(ColorRigid);
    item->Vertices.GetData()[0] = TSceneVertex{S, color, CVector3D(), 0};
    item->Vertices.GetData()[1] = TSceneVertex{E, color, CVector3D(), 0};
    item->Indices.GetData()[0] = 0;
    item->Indices.GetData()[1] = 1;
    return item;
}
