// The shape of a segment within its run: its corner-to-corner vector and the
// tangents of the elbows next to it, distances and points along it, splitting
// it at a point, and taking it out of the run.
#include <cmath>

#include "Armature.h"
#include "Elbow.h"
#include "Ground.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
constexpr int PipeKind = 101;
constexpr int CompenseKind = 103;
constexpr int ArmatureKind = 104;
constexpr int NkolcKind = 105;
constexpr int ReducerKind = 106;
constexpr int SoilKind = 108;

void Snapshot(float& value, TUndoRecord* undo)
{
    // Must come before the value is overwritten, since the record is to hold the old bytes found
    // at this address. Without an undo record nothing is noted and the change is final.
    if (undo != nullptr)
        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
}

void SnapshotAll(CVector3D& value, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        Snapshot(value[c], undo);
}

// Each component recorded only when it changes.
void SetChanged(CVector3D& value, const CVector3D& to, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        if (value[c] != to[c]) {
            Snapshot(value[c], undo);
            value[c] = to[c];
        }
}

void AddChanged(CVector3D& value, const CVector3D& delta, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        if (delta[c] != 0.0f) {
            Snapshot(value[c], undo);
            value[c] += delta[c];
        }
}

void SetChanged(float& value, float to, TUndoRecord* undo)
{
    if (value != to) {
        Snapshot(value, undo);
        value = to;
    }
}

void Discard(TElement* element, TUndoRecord* undo)
{
    if (element == nullptr)
        return;
    // With an undo record the element passes to that record and stays alive; without one it is
    // destroyed here. Either way the caller must not use it again.
    if (undo != nullptr)
        undo->AddObjectRemoved(element, UndoAllFlags);
    else
        delete element;
}

float TangentLength(const CVector3D& a, const CVector3D& b, float radius)
{
    // The distance from the corner to where the elbow begins: radius 300 gives 300 for a
    // right-angle turn and 0 when both directions agree, which SetIncrementVector takes as no
    // elbow needed.
    return radius * TanHalfAngle(a, b);
}

TElbow* AsElbow(TSegment* segment)
{
    return segment != nullptr && segment->GetKindCode() == 102 ? dynamic_cast<TElbow*>(segment) : nullptr;
}

bool IsStraightPipe(const TSegment* segment)
{
    return segment != nullptr && segment->GetKindCode() == PipeKind && dynamic_cast<const TPipe*>(segment) != nullptr;
}

TSegment* SegmentAt(const TSuperElement* run, std::int32_t index)
{
    // A negative index is accepted and yields null, so the result of a vertex search can be passed
    // in unchecked.
    const TSection* section = index >= 0 ? run->GetSection(index) : nullptr;
    return section != nullptr ? section->Segment : nullptr;
}

// Intermediate points after the section, up to the first vertex, move their
// distance by delta (recorded).
void ShiftPointDistances(const TSection* from, float delta, TUndoRecord* undo)
{
    // Distance 0 marks a vertex, so the walk ends there; the section passed in is not moved. With
    // delta -50, points at 200 and 500 move to 150 and 450.
    for (TSection* s = from->Next(); s != nullptr && s->Distance != 0.0f; s = s->Next()) {
        Snapshot(s->Distance, undo);
        s->Distance += delta;
    }
}
} // namespace

// The elbows at both ends cut their tangents off the straight part, so the corner-to-corner vector
// is the sum of three increments: the second tangent of the elbow before, the end section, and the
// first tangent of the elbow after. Tangents of 100 and 150 around a straight 750 give 1000.
// Outside a run the result is zero.
void TSegment::GetIncrementVector(CVector3D& out) const
{
    out = CVector3D();
    const TSuperElement* run = GetRun();
    if (run == nullptr || GetStartSection() == nullptr)
        return;
    std::int32_t s = GetStartIndex();
    std::int32_t e = run->FindVertexAfter(s);
    // An elbow has no straight part, so for it the vector is that of the leg leading up to it; the
    // elbow itself is then the one found at e.
    if (GetKindCode() == 102) {
        e = s;
        s = run->FindVertexBefore(s);
    }
    const std::int32_t count = run->GetSectionCount();
    if (s > 0 && s <= count && AsElbow(SegmentAt(run, s - 1)) != nullptr)
        if (const TSection* second = run->GetSection(s))
            out += second->Increment;
    if (const TSection* end = e >= 0 ? run->GetSection(e) : nullptr)
        out += end->Increment;
    if (e >= 0 && e < count)
        if (const TElbow* elbow = AsElbow(SegmentAt(run, e)))
            out += elbow->MiddleSection.Increment;
}

// Gives the leg a new corner-to-corner vector and refits the elbows beside it. The argument is
// also working storage: each tangent is subtracted from it, so the caller gets the straight part
// back. False means that nothing was changed; true can also mean that the vector was already in
// place.
bool TSegment::SetIncrementVector(CVector3D& vector, TUndoRecord* undo)
{
    CVector3D current;
    GetIncrementVector(current);
    if (vector.x == current.x && vector.y == current.y && vector.z == current.z)
        return true;
    TSuperElement* run = GetRun();
    TSection* start = GetStartSection();
    if (run == nullptr || start == nullptr || GetEndSection() == nullptr)
        return false;

    // Both tangents are checked before anything changes, so that a vector
    // that does not fit leaves the run as it was.
    const float full = vector.Length();
    const CVector3D b0 = Normalize(vector);
    TElbow* before = AsElbow(SegmentAt(run, run->FindVertexBefore(start->Index)));
    float tBefore = 0.0f;
    if (before != nullptr) {
        tBefore = TangentLength(Normalize(before->MiddleSection.Increment), b0, before->R);
        if (tBefore >= full)
            return false;
    }
    TElbow* after = AsElbow(GetEndSection()->Segment);
    if (after != nullptr) {
        const TSection* n = GetEndSection()->StepForward(false);
        const float tAfter = n != nullptr ? TangentLength(b0, Normalize(n->Increment), after->R) : 0.0f;
        // The straight part must stay longer than zero: for a length of 1000 with a first tangent
        // of 300, a second one of 700 is refused.
        if (tAfter >= full - tBefore)
            return false;
    }

    // Elbow before: S is its end, the section before S its start.
    if (before != nullptr) {
        // A leg in line with the one before needs no elbow. Removing it deletes sections, so the
        // start section is fetched again.
        if (tBefore == 0.0f) {
            before->RemoveFromRun(undo);
            start = GetStartSection();
        } else {
            TSection* p = start->GetPrevSection();
            const CVector3D a = Normalize(before->MiddleSection.Increment);
            // The old tangent has to be measured before it is overwritten. If it shrinks from 300
            // to 200, the leg before grows by 100 and the points on this leg count from a start
            // 100 further back, which leaves the corner and the points where they were.
            const float delta = start->Increment.Length() - tBefore;
            SetChanged(start->Increment, b0 * tBefore, undo);
            if (p != nullptr)
                AddChanged(p->Increment, a * delta, undo);
            SetChanged(before->MiddleSection.Increment, a * tBefore, undo);
            vector -= b0 * tBefore;
            ShiftPointDistances(start, delta, undo);
        }
    }

    // Elbow after: E is its start, the next section its end.
    TSection* end = GetEndSection();
    if (end != nullptr && (after = AsElbow(end->Segment)) != nullptr) {
        TSection* n = end->StepForward(false);
        const CVector3D a = Normalize(vector);
        const CVector3D b = n != nullptr ? Normalize(n->Increment) : CVector3D();
        const float t = n != nullptr ? TangentLength(a, b, after->R) : 0.0f;
        // A missing next section also gives 0, so an elbow with nothing after it is taken out; in
        // the other branch n is known to exist.
        if (t == 0.0f) {
            after->RemoveFromRun(undo);
        } else {
            const float delta2 = n->Increment.Length() - t;
            if (n->Segment != nullptr)
                if (TSection* y = n->Segment->GetEndSection()) {
                    AddChanged(y->Increment, b * delta2, undo);
                    // The points of that leg keep their places too.
                    ShiftPointDistances(n, delta2, undo);
                }
            SetChanged(n->Increment, b * t, undo);
            SetChanged(after->MiddleSection.Increment, a * t, undo);
            vector -= a * t;
        }
    }

    // The end is asked for again since removing an elbow can replace it. What is left of the
    // vector after both tangents is the straight part.
    end = GetEndSection();
    if (end == nullptr)
        return true;
    SetChanged(end->Increment, vector, undo);

    // Points that no longer lie on the straight part go.
    const float length = GetLength();
    // Runs backwards and stops at the first vertex. With a length of 750, a point at 750 or beyond
    // is removed, and the walk goes on from the section that RemovePoint returns.
    for (TSection* s = end->GetPrevSection(); s != nullptr && s != start && s->Distance != 0.0f;) {
        if (s->Distance > 0.0f && s->Distance < length)
            s = s->GetPrevSection();
        else
            s = s->RemovePoint(undo);
    }

    if (GetKindCode() == ArmatureKind)
        if (const auto* valve = dynamic_cast<const TArmature*>(this); valve != nullptr && valve->HasStem != 0)
            if (TSection* middle = FindMiddlePoint())
                SetChanged(middle->Distance, static_cast<float>(0.5 * static_cast<double>(GetLength())), undo);
    return true;
}

bool TSegment::CanSetLength(float length) const
{
    const TSuperElement* run = GetRun();
    return run != nullptr && run->CanSetSegmentLength(this, length);
}

bool TSegment::CanChangeLength(float length) const
{
    // Length 0 asks whether the length may be changed at all; any other value asks about that very
    // length.
    if (length != 0.0f)
        return CanSetLength(length);
    const TSuperElement* run = GetRun();
    return run != nullptr && run->CanChangeSegmentLength(this);
}

bool TSegment::SetLength(float length, TUndoRecord* undo)
{
    TSuperElement* run = GetRun();
    return run != nullptr && run->SetSegmentLength(this, length, undo);
}

void TSegment::GetDirection(CVector3D& out) const
{
    const TSection* end = GetEndSection();
    out = end != nullptr ? Normalize(end->Increment) : CVector3D();
}

void GetStraightAxes(const CVector3D& direction, CVector3D& first, CVector3D& second, CVector3D& axis)
{
    axis = Normalize(direction);
    // Swapping x and y with one sign changed gives a perpendicular in the XY plane, turned so that
    // its x is not negative. Axis (0, 1, 0) gives first (1, 0, 0) and second (0, 0, -1). An axis
    // along Z takes (1, 0, 0); any other without a y part takes the Y direction with the sign of
    // axis.x.
    if (std::fabs(axis.y) > 0.001f) {
        first = CVector3D(axis.y, -axis.x, 0.0f);
        if (first.x < 0.0f)
            first = first * -1.0f;
    } else if (std::fabs(axis.x) < 0.001f) {
        first = CVector3D(1.0f, 0.0f, 0.0f);
    } else {
        first = CVector3D(0.0f, axis.x, 0.0f);
    }
    first = Normalize(first);
    second = Normalize(CrossProduct(axis, first));
}

void TSegment::GetLocalAxes(CVector3D& x, CVector3D& y, CVector3D& z, float angle) const
{
    CVector3D increment;
    GetIncrementVector(increment);
    GetStraightAxes(increment, x, y, z);
    if (angle != 0.0f) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Both old axes are needed for each new one, so they are copied before x is overwritten.
        // The angle is in radians; a quarter turn makes x the old y and y the old x reversed,
        // while z stays.
        const CVector3D x0 = x;
        const CVector3D y0 = y;
        x = x0 * c + y0 * s;
        y = x0 * -s + y0 * c;
    }
}

int TSegment::GetIndexInRun() const
{
    const TSuperElement* run = GetRun();
    if (run == nullptr)
        return -1;
    // Counts segments, not sections: with segments starting at sections 0, 3 and 4, the last has
    // index 2.
    int n = 0;
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
        const TSegment* segment = SegmentAt(run, i);
        if (segment == nullptr)
            continue;
        if (segment == this)
            return n;
        ++n;
    }
    return -1;
}

float TSegment::GetPrevElbowArmLength() const
{
    const TSuperElement* run = GetRun();
    if (run == nullptr || GetStartSection() == nullptr)
        return 0.0f;
    const TElbow* elbow = AsElbow(SegmentAt(run, run->FindVertexBefore(GetStartIndex())));
    return elbow != nullptr ? elbow->GetArmLength() : 0.0f;
}

float TSegment::GetNextElbowArmLength() const
{
    const TSection* end = GetEndSection();
    const TElbow* elbow = end != nullptr ? AsElbow(end->Segment) : nullptr;
    return elbow != nullptr ? elbow->GetArmLength() : 0.0f;
}

bool TSegment::IsParallel(const TSegment& other) const
{
    CVector3D a;
    CVector3D b;
    GetDirection(a);
    other.GetDirection(b);
    // Both are unit vectors, so the product is the cosine, and about 8 degrees apart still passes.
    // Opposite directions give -1 and do not, nor does a segment without an end section, whose
    // direction is zero.
    return std::fabs(DotProduct(a, b) - 1.0f) < 0.01f;
}

float TSegment::GetPointDistance(const TSection& point, float base, bool withArms) const
{
    // Only intermediate points have a distance of their own. For the vertices, base 1000, length
    // 750 and arms of 100 and 150 give 900 at the start and 1900 at the end with arms, 1000 and
    // 1750 without.
    if (point.Distance != 0.0f)
        return base + point.Distance;
    if (&point == GetStartSection())
        return withArms ? base - GetPrevElbowArmLength() : base;
    if (&point == GetEndSection())
        return base + GetLength() + (withArms ? GetNextElbowArmLength() : 0.0f);
    return base;
}

TSection* TSegment::FindPointNear(float distance, float tolerance) const
{
    const TSection* start = GetStartSection();
    const TSection* end = GetEndSection();
    // Gives the first point within the tolerance, not the closest one, and leaves the vertices
    // out.
    for (TSection* s = start != nullptr ? start->Next() : nullptr; s != nullptr && s != end; s = s->Next())
        if (s->Distance != 0.0f && std::fabs(s->Distance - distance) < tolerance)
            return s;
    return nullptr;
}

TSection* TSegment::InsertPointAt(float distance, TUndoRecord* undo)
{
    TSection* start = GetStartSection();
    TSuperElement* run = GetRun();
    if (start == nullptr || run == nullptr || !(distance > 0.0f) || !(distance < GetLength()))
        return nullptr;
    // Points are kept in order of distance: with 200 and 500 present, 300 goes in after 200. A
    // point at exactly the same distance is refused.
    TSection* cursor = start;
    for (TSection* next = cursor->Next(); next != nullptr && next->Distance != 0.0f && next->Distance < distance;
         next = cursor->Next())
        cursor = next;
    if (const TSection* next = cursor->Next(); next != nullptr && next->Distance == distance)
        return nullptr;
    CVector3D direction;
    GetDirection(direction);
    TSection* point = cursor->InsertAfter(undo);
    point->Distance = distance;
    point->Coordinates = start->Coordinates + direction * distance;
    return point;
}

// Splits a leg at one of its points. Splitting 1000 at 400 gives increments of 400 and 600; a
// point at 700 becomes 300 of the new leg, and points before 400 stay. The new leg then takes over
// a copy of the pipe and of the soil.
void TSegment::ConvertPointToVertex(TSection* point, TUndoRecord* undo)
{
    TSuperElement* run = GetRun();
    if (run == nullptr || point == nullptr || point->GetRun() != run || point->Index < 0 ||
        point->Distance == 0.0f || point->IsFirst() || point->IsLast())
        return;
    const std::int32_t p = point->Index;
    const std::int32_t vb = run->FindVertexBefore(p);
    const std::int32_t e = run->FindVertexAfter(p);
    TSection* end = e >= 0 ? run->GetSection(e) : nullptr;
    TSection* startOfSplit = vb >= 0 ? run->GetSection(vb) : nullptr;
    if (end == nullptr || startOfSplit == nullptr)
        return;

    const CVector3D u = Normalize(end->Increment);
    SnapshotAll(point->Increment, undo);
    SnapshotAll(end->Increment, undo);
    for (std::int32_t i = p; i < e; ++i)
        Snapshot(run->GetSection(i)->Distance, undo);

    const float d = point->Distance;
    point->Increment = u * d;
    end->Increment -= point->Increment;
    for (std::int32_t i = p + 1; i < e; ++i)
        if (TSection* s = run->GetSection(i); s->Distance != 0.0f)
            s->Distance -= d;
    point->Distance = 0.0f;

    TSegment* split = startOfSplit->Segment;
    if (point->Segment == nullptr && split != nullptr) {
        if (IsStraightPipe(split)) {
            auto* pipe = new TPipe();
            pipe->SetPipeline(split->GetPipeline());
            run->SetSectionSegment(p, pipe);
            run->RebuildSegmentList();
            if (undo != nullptr)
                undo->AddObjectAdded(pipe, UndoAllFlags);
            pipe->AssignPipeAttrib(static_cast<const TPipe*>(split));
            pipe->Assign(*split);
        } else if (split->GetKindCode() == NkolcKind) {
            if (const auto* source = dynamic_cast<const TNkolc*>(split)) {
                TNkolc* copy = run->GetNkolc(p);
                if (undo != nullptr)
                    undo->AddObjectAdded(copy, UndoAllFlags);
                copy->AssignNkolcData(source);
                copy->Assign(*split);
            }
        }
    }

    // A soil already at the point is kept as it is. A zero from AttachSoilAt means that the run
    // did not take the new one, and it is deleted here.
    if (run->FindGroundAtSection(p) == nullptr)
        if (const TGround* soil = run->FindGroundAtSection(vb)) {
            auto* ground = new TGround();
            ground->SetPipeline(soil->GetPipeline());
            if (run->AttachSoilAt(p, ground) != 0) {
                if (undo != nullptr)
                    undo->AddObjectAdded(ground, UndoAllFlags);
                ground->Assign(*soil);
            } else {
                delete ground;
            }
        }
    point->RelinkElements();
}

// Takes the segment out and closes the gap. Its end section survives and replaces the start; the
// sections before it, back to the start, are deleted. Without an undo record the segment destroys
// itself, so callers must drop their pointer and fetch their sections again.
void TSegment::RemoveFromRun(TUndoRecord* undo)
{
    TSuperElement* run = GetRun();
    TSection* start = GetStartSection();
    TSection* end = GetEndSection();
    if (run == nullptr || start == nullptr || end == nullptr || start->Segment != this)
        return;
    TSegment* prev = SegmentAt(run, run->FindVertexBefore(start->Index));
    TSegment* next = end->Segment;
    // Asked before the segment leaves: its direction needs its end section.
    const bool prevInLine = IsStraightPipe(prev) && IsParallel(*prev);
    const bool nextInLine = IsStraightPipe(next) && IsParallel(*next);
    const CVector3D half = end->Increment * 0.5f;
    const CVector3D startIncrement = start->Increment;
    const int kind = GetKindCode();

    while (!start->Elements.IsEmpty())
        Discard(start->Elements.RemoveFirst(), undo);
    // Soil and ring are detached first, so that the loop that empties the end section cannot
    // discard them.
    TElement* soil = end->DetachElementOfKind(SoilKind);
    TElement* ring = end->DetachRigidRing();
    while (!end->Elements.IsEmpty())
        Discard(end->Elements.RemoveFirst(), undo);
    if (soil != nullptr)
        end->AttachElement(soil);
    if (ring != nullptr)
        end->AttachElement(ring);

    // The segment leaves the run before its sections are deleted; it then belongs to the undo
    // record, or to the delete at the end.
    run->TakeSegment(start->Index);
    if (undo != nullptr)
        undo->AddObjectRemoved(this, UndoAllFlags);

    // The run deletes sections (and destroys them without an undo record),
    // so only indices are kept across the loop.
    const std::int32_t first = start->Index;
    // Going downwards keeps the lower indices valid while sections disappear.
    for (std::int32_t i = end->Index - 1; i >= first; --i) {
        TSection* s = run->GetSection(i);
        if ((s->Flags & SectionValveMiddle) != 0) {
            // A middle point the run would keep goes with its segment.
            if (undo != nullptr)
                undo->AddSnapshot(&s->Flags, sizeof s->Flags, UndoAllFlags);
            s->Flags &= ~SectionValveMiddle;
        }
        run->DeleteSection(i, undo);
    }
    TSection* x = end;

    // One of these three kinds between two straight pipes in line is closed from both sides: a gap
    // of 200 adds 100 to each pipe, and the rest of the run stays put. Otherwise the end section
    // takes the start's increment and what follows moves up by the segment's length.
    const bool closesInMiddle =
        (kind == ReducerKind || kind == CompenseKind || kind == ArmatureKind) && prevInLine && nextInLine;
    if (closesInMiddle) {
        SetChanged(x->Increment, startIncrement + half, undo);
        if (TSection* nextEnd = next->GetEndSection()) {
            AddChanged(nextEnd->Increment, half, undo);
            // The next pipe's points now count from a start half the gap back.
            ShiftPointDistances(x, half.Length(), undo);
        }
    } else {
        SetChanged(x->Increment, startIncrement, undo);
    }
    if (undo == nullptr)
        delete this;
}

bool TSegment::Shift(float distance, int mode, TUndoRecord* undo)
{
    TSuperElement* run = GetRun();
    if (run == nullptr || GetStartSection() == nullptr || GetEndIndex() < 0)
        return false;
    const std::int32_t from = GetStartIndex();
    const std::int32_t to = GetEndIndex();
    // A trial call without an undo record comes first, and only if it succeeds is the call
    // repeated with the record.
    if (!run->ShiftSection(from, to, distance, false, mode, nullptr))
        return false;
    run->ShiftSection(from, to, distance, true, mode, undo);
    return true;
}
