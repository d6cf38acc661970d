// The elbow's arc: its angle and length, the local axes at its result points,
// points along it, fitting a new radius between the legs, and taking the
// elbow out of its run.
#include <cmath>

#include "Elbow.h"
#include "NumberFields.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
constexpr int SoilKind = 108;
constexpr int RigidRingKind = 223;

void Snapshot(float& value, TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
}

// Adds delta to the value, recorded first, unless the change is exactly 0.
void AddRecorded(float& value, float delta, TUndoRecord* undo)
{
    if (delta == 0.0f)
        return;
    Snapshot(value, undo);
    value += delta;
}

void AddRecorded(CVector3D& value, const CVector3D& delta, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        if (delta[c] != 0.0f) {
            Snapshot(value[c], undo);
            value[c] += delta[c];
        }
}

// Sets the vector, recording each component that changes.
void SetRecorded(CVector3D& value, const CVector3D& to, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        if (value[c] != to[c]) {
            Snapshot(value[c], undo);
            value[c] = to[c];
        }
}

// Recorded as removed, or destroyed without an undo record.
void Discard(TElement* element, TUndoRecord* undo)
{
    if (element == nullptr)
        return;
    if (undo != nullptr)
        undo->AddObjectRemoved(element, UndoAllFlags);
    else
        delete element;
}

// Whether two directions continue one another (no bend between them).
bool IsStraightOn(const CVector3D& a, const CVector3D& b)
{
    const CVector3D ua = Normalize(a);
    const CVector3D ub = Normalize(b);
    return std::fabs(1.0f - DotProduct(ua, ub)) <= 1.0e-6f;
}

// A straight pipe, not an elbow.
TPipe* AsStraightPipe(TSegment* segment)
{
    if (segment == nullptr || segment->GetKindCode() != 101)
        return nullptr;
    return dynamic_cast<TPipe*>(segment);
}

// A new straight pipe with the source's pipe data and its common part, so
// that material and operating data survive the change.
TPipe* MakePipeLike(const TPipe& source)
{
    auto* pipe = new TPipe();
    pipe->SetPipeline(source.GetPipeline());
    pipe->TSegment::Assign(source);
    pipe->AssignPipeAttrib(&source);
    return pipe;
}

// The intermediate points after section index from (up to the next one with
// distance 0) move further from their leg's start by delta.
void ShiftPointsAfter(TSuperElement& run, std::int32_t from, float delta, TUndoRecord* undo)
{
    for (std::int32_t k = from + 1; k < run.GetSectionCount(); ++k) {
        TSection* point = run.GetSection(k);
        if (point->Distance == 0.0f)
            break;
        AddRecorded(point->Distance, delta, undo);
    }
}
} // namespace

TSection* TElbow::FindEndSection() const
{
    const TSuperElement* run = GetRun();
    if (run == nullptr)
        return nullptr;
    const std::int32_t end = run->FindVertexAfter(GetStartIndex());
    return end >= 0 ? run->GetSection(end) : nullptr;
}

float TElbow::GetBendAngle() const
{
    const float arm = GetArmLength();
    if (!(R > 0.0f) || !(arm > 0.0f) || !std::isfinite(arm))
        return 0.0f;
    return 2.0f * std::atan(arm / R);
}

float TElbow::GetLength() const
{
    return R > 0.0f ? R * GetBendAngle() : 0.0f;
}

bool TElbow::FitsRadius(float r) const
{
    const TSuperElement* run = GetRun();
    if (run == nullptr)
        return true;
    const float T = GetArmLength();
    // The arm the new radius would need; from the legs' angle when the
    // current radius gives no ratio.
    float arm = 0.0f;
    if (R > 0.0f) {
        // The own radius keeps the arm exactly, without a rounding of T r / R.
        arm = r == R ? T : T * r / R;
    } else if (const TSection* end = FindEndSection()) {
        arm = r * TanHalfAngle(Normalize(MiddleSection.Increment), Normalize(end->Increment));
    }
    const std::int32_t start = GetStartIndex();
    const std::int32_t before = run->FindVertexBefore(start);
    if (before >= 0)
        if (const TSegment* segment = run->GetSection(before)->Segment)
            if (arm >= segment->GetLength() + T)
                return false;
    if (const TSection* end = FindEndSection())
        if (const TSegment* segment = end->Segment)
            if (arm >= segment->GetLength() + T)
                return false;
    return true;
}

bool TElbow::SetRadius(float radius, TUndoRecord* undo)
{
    // A bend needs a positive radius; anything else would wreck the legs.
    if (!(radius > 0.0f) || !std::isfinite(radius) || radius == R || !FitsRadius(radius))
        return false;
    TSuperElement* run = GetRun();
    TSection* start = GetStartSection();
    TSection* end = FindEndSection();
    if (run == nullptr || start == nullptr || end == nullptr) {
        // A free elbow has no legs to move.
        Snapshot(R, undo);
        R = radius;
        return true;
    }
    const CVector3D u1 = Normalize(MiddleSection.Increment);
    const CVector3D u2 = Normalize(end->Increment);
    const float C = (R - radius) * TanHalfAngle(u1, u2);
    const std::int32_t startIndex = GetStartIndex();
    const std::int32_t endIndex = end->Index;
    const std::int32_t beforeIndex = run->FindVertexBefore(startIndex);
    TSegment* before = beforeIndex >= 0 ? run->GetSection(beforeIndex)->Segment : nullptr;
    TSegment* after = end->Segment;
    const std::int32_t nextIndex = run->FindVertexAfter(endIndex);
    TSection* next = nextIndex >= 0 ? run->GetSection(nextIndex) : nullptr;

    const bool straightAtStart = IsStraightOn(start->Increment, MiddleSection.Increment);
    const bool straightAtEnd = next != nullptr && IsStraightOn(end->Increment, next->Increment);

    if (before == nullptr || before->GetKindCode() != 102)
        AddRecorded(start->Increment, u1 * C, undo);
    AddRecorded(end->Increment, u2 * -C, undo);
    if ((after == nullptr || after->GetKindCode() != 102) && next != nullptr)
        AddRecorded(next->Increment, u2 * C, undo);
    AddRecorded(MiddleSection.Increment, u1 * -C, undo);
    Snapshot(R, undo);
    R = radius;

    // Points after the elbow count from its end, which moved by C towards
    // or away from the corner; on a straight continuation they stay put.
    if (straightAtEnd && C != 0.0f) {
        for (std::int32_t k = endIndex + 1; k < run->GetSectionCount();) {
            TSection* point = run->GetSection(k);
            if (point->Distance == 0.0f)
                break;
            if (point->Distance + C <= 0.0f) {
                Discard(run->RemoveSection(k), undo);
                run->RebuildSegmentList();
                continue;
            }
            AddRecorded(point->Distance, C, undo);
            ++k;
        }
    }
    // The leg before the elbow changed its length; points beyond it go.
    if (straightAtStart && before != nullptr) {
        const float length = start->Increment.Length();
        for (std::int32_t k = beforeIndex + 1; k < run->GetSectionCount();) {
            TSection* point = run->GetSection(k);
            if (point == start || point->Distance == 0.0f)
                break;
            if (point->Distance >= length) {
                Discard(run->RemoveSection(k), undo);
                run->RebuildSegmentList();
                continue;
            }
            ++k;
        }
    }
    return true;
}

void TElbow::GetPointAxes(int point, CVector3D& out1, CVector3D& out2, CVector3D& out3, float angle) const
{
    if (point < 0 || point > 4)
        return;
    const CVector3D O = MiddlePoint + Normalize((QuarterPoint + ThreeQuarterPoint) * 0.5f - MiddlePoint) * R;
    CVector3D P;
    switch (point) {
    case 0:
        if (const TSection* start = GetStartSection())
            P = start->Coordinates;
        break;
    case 1:
        P = QuarterPoint;
        break;
    case 2:
        P = MiddlePoint;
        break;
    case 3:
        P = ThreeQuarterPoint;
        break;
    default:
        if (const TSection* end = FindEndSection())
            P = end->Coordinates;
        break;
    }
    const CVector3D n = CrossProduct(QuarterPoint - O, ThreeQuarterPoint - O);
    const CVector3D r = P - O;
    const CVector3D t = CrossProduct(n, r);
    out1 = Normalize(n);
    out2 = Normalize(r);
    out3 = Normalize(t);
    if (angle != 0.0f) {
        const CVector3D n1 = out1;
        const CVector3D r1 = out2;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        out1 = n1 * c + r1 * s;
        out2 = n1 * -s + r1 * c;
    }
}

std::vector<CVector3D> TElbow::GetArcPoints(int n) const
{
    const TSection* start = GetStartSection();
    const TSection* end = FindEndSection();
    const CVector3D T1 = start != nullptr ? start->Coordinates : CVector3D();
    const CVector3D T2 = end != nullptr ? end->Coordinates : T1;
    if (n < 1)
        return {T1};
    const CVector3D O = MiddlePoint + Normalize((T1 + T2) * 0.5f - MiddlePoint) * R;
    const CVector3D b = Normalize(T1 - O);
    const CVector3D c = Normalize(T2 - O);
    const float theta = SafeAcos(DotProduct(b, c));
    const CVector3D e = Normalize(CrossProduct(b, c));
    const CVector3D y = CrossProduct(e, b);
    std::vector<CVector3D> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const float a = static_cast<float>(k) * theta / static_cast<float>(n);
        points.push_back(O + b * (R * std::cos(a)) + y * (R * std::sin(a)));
    }
    return points;
}

void TElbow::RemoveElementsAt(TSection* section, bool keepSoilAndRing, TUndoRecord* undo)
{
    TElement* soil = keepSoilAndRing ? section->DetachElementOfKind(SoilKind) : nullptr;
    TElement* ring = keepSoilAndRing ? section->DetachElementOfKind(RigidRingKind) : nullptr;
    while (!section->Elements.IsEmpty())
        Discard(section->Elements.RemoveFirst(), undo);
    if (soil != nullptr)
        section->AttachElement(soil);
    if (ring != nullptr)
        section->AttachElement(ring);
}

void TElbow::RemoveFromRun(TUndoRecord* undo)
{
    TSuperElement* run = GetRun();
    TSection* t1 = GetStartSection();
    TSection* t2 = FindEndSection();
    if (run == nullptr || t1 == nullptr || t2 == nullptr)
        return;
    // Everything the steps need of the elbow, for it may be gone before the end.
    const CVector3D arm = MiddleSection.Increment;
    const float T = arm.Length();
    const std::int32_t i1 = t1->Index;
    const std::int32_t beforeIndex = run->FindVertexBefore(i1);
    TPipe* before = beforeIndex >= 0 ? AsStraightPipe(run->GetSection(beforeIndex)->Segment) : nullptr;
    TPipe* after = AsStraightPipe(t2->Segment);

    RemoveElementsAt(t1, false, undo);
    RemoveElementsAt(t2, true, undo);

    const std::int32_t endOfAfter = run->FindVertexAfter(t2->Index);
    TSection* x = after != nullptr && endOfAfter >= 0 ? run->GetSection(endOfAfter) : nullptr;

    if (before != nullptr && after != nullptr) {
        // T2 becomes the corner; T1 goes, and the elbow with it.
        const CVector3D oldIncrement = t1->Increment;
        if (x != nullptr)
            AddRecorded(x->Increment, t2->Increment, undo);
        SetRecorded(t2->Increment, oldIncrement + arm, undo);
        ShiftPointsAfter(*run, t2->Index, T, undo);
        TSection* removed = run->RemoveSection(i1);
        run->RebuildSegmentList();
        Discard(removed, undo); // the elbow is destroyed here without an undo record
        return;
    }

    TSegment* taken = t1->DetachSegment();
    if (before != nullptr) {
        // T1 becomes the corner; a pipe like the one before runs on to T2.
        TPipe* pipe = MakePipeLike(*before);
        run->SetSectionSegment(i1, pipe);
        if (undo != nullptr)
            undo->AddObjectAdded(pipe, UndoAllFlags);
        AddRecorded(t1->Increment, arm, undo);
    } else if (after != nullptr) {
        // T2 moves to the corner; a pipe like the one after runs up to it.
        TPipe* pipe = MakePipeLike(*after);
        run->SetSectionSegment(i1, pipe);
        if (undo != nullptr)
            undo->AddObjectAdded(pipe, UndoAllFlags);
        if (x != nullptr)
            AddRecorded(x->Increment, t2->Increment, undo);
        SetRecorded(t2->Increment, arm, undo);
        ShiftPointsAfter(*run, t2->Index, T, undo);
    } else {
        // A new vertex at the corner, both new pipes with the elbow's data.
        Snapshot(t2->Increment.x, undo);
        Snapshot(t2->Increment.y, undo);
        Snapshot(t2->Increment.z, undo);
        TSection* corner = t2->InsertBefore(undo);
        corner->Increment = arm;
        TPipe* second = MakePipeLike(*this);
        run->SetSectionSegment(corner->Index, second);
        if (undo != nullptr)
            undo->AddObjectAdded(second, UndoAllFlags);
        TPipe* first = MakePipeLike(*this);
        run->SetSectionSegment(i1, first);
        if (undo != nullptr)
            undo->AddObjectAdded(first, UndoAllFlags);
    }
    run->RebuildSegmentList();
    Discard(taken, undo); // this elbow; nothing of it is used after here
}
