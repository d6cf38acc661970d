// The corners of a run and the elbows fitted there: bend angles, whether an
// elbow fits, replacing an elbow by straight chords, an elbow's corner point
// and the elbow that matches a pipe's size.
#include <cmath>
#include <vector>

#include "Elbow.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
const char RangeErrorText[] = "Нарушение дипазона";

// A pipe-class segment (elbows included) that is not a stub of a type-2 tee.
bool IsFreePipe(const TSegment* segment)
{
    // dynamic_cast of a null Segment gives null, so a point with no segment counts as not free and
    // needs no check by the caller.
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    return pipe != nullptr && !pipe->IsAtType2Tee(nullptr);
}
} // namespace

float TSuperElement::GetBendAngle(std::int32_t i) const
{
    const std::int32_t count = GetSectionCount();
    if (i < 0 || i >= count)
        ThrowText(RangeErrorText);
    if (i == 0)
        return 0.0f;
    const TSection* section = Sections[static_cast<std::size_t>(i)];
    // A non-zero Distance marks a point inside a leg, where the run is straight. The last point
    // skips this test and gets its zero from the missing next vertex below.
    if (i < count - 1 && section->Distance != 0.0f)
        return 0.0f;
    const CVector3D a = section->Increment;
    CVector3D b;
    // Increment holds the step that arrives at a point, so the outgoing direction comes from the
    // next vertex. Where an elbow starts, its own MiddleSection gives that direction instead.
    if (const TElbow* elbow = FindElbowAt(i)) {
        b = elbow->MiddleSection.Increment;
    } else {
        const std::int32_t next = FindVertexAfter(i);
        if (next < 0)
            return 0.0f;
        b = Sections[static_cast<std::size_t>(next)]->Increment;
    }
    return SafeAcos(DotProduct(Normalize(a), Normalize(b)));
}

bool TSuperElement::CanInsertElbowAt(std::int32_t i, const TElbow* templateElbow) const
{
    // The sentinel must be tested before the range check: it answers false, as other negative
    // indexes do below, while an index past the end throws.
    if (i == RunValueNotGiven)
        return false;
    const std::int32_t count = GetSectionCount();
    if (i >= count)
        ThrowText(RangeErrorText);
    if (i <= 0 || i >= count - 1)
        return false;
    // IsElbowAt(i - 1) rejects the point where an elbow ends; the index is valid because i is at
    // least 1 here.
    if (Sections[static_cast<std::size_t>(i)]->Distance != 0.0f || IsElbowAt(i) || IsElbowAt(i - 1))
        return false;
    if (!IsFreePipe(Sections[static_cast<std::size_t>(i)]->Segment))
        return false;
    const std::int32_t before = FindVertexBefore(i);
    if (before < 0 || !IsFreePipe(Sections[static_cast<std::size_t>(before)]->Segment))
        return false;
    // Near-straight and folded-back corners are refused. A cosine within 0.001 of 1 means a bend
    // under about 2.6 degrees.
    const float c = std::cos(GetBendAngle(i));
    if (std::fabs(c - 1.0f) < 0.001f || std::fabs(c + 1.0f) < 0.001f)
        return false;
    if (templateElbow == nullptr)
        return true;
    // The tangent must fit on both sides of the corner.
    const float T = templateElbow->R * TanHalfAngleAt(i);
    // The room is measured to the adjacent points, not to the next vertices, so an intermediate
    // point on a leg limits the elbow too. With R = 300 and a 90 degree bend T is 300, and a
    // distance of exactly 300 still fits.
    if (T > SectionDistance(i - 1, i) || T > SectionDistance(i, i + 1))
        return false;
    return templateElbow->Dh * 0.5f < templateElbow->R;
}

// Swaps the elbow for n straight pipes between the same two end points. With s = 4 and n = 3,
// points are inserted at 5 and 6, the old end moves to 7, and the pipes start at 4, 5 and 6.
void TSuperElement::ReplaceElbowByChords(TElbow* elbow, int n, TUndoRecord* undo)
{
    if (elbow == nullptr || n < 1)
        return;
    const std::int32_t s = elbow->GetStartIndex();
    if (s < 0 || s >= GetSectionCount() || Sections[static_cast<std::size_t>(s)]->Segment != elbow)
        ThrowText(RangeErrorText);
    const std::int32_t e = FindVertexAfter(s);
    if (e < 0)
        ThrowText(RangeErrorText);
    // Hold the end point by pointer, because each insertion below shifts its index.
    TSection* start = Sections[static_cast<std::size_t>(s)];
    TSection* end = Sections[static_cast<std::size_t>(e)];

    std::vector<CVector3D> points = elbow->GetArcPoints(n);
    // Pin the outer arc points to the run's own coordinates so that the chords add up exactly to
    // the old span.
    points.front() = start->Coordinates;
    points.back() = end->Coordinates;

    start->DetachSegment();
    RebuildSegmentList();
    if (undo != nullptr) {
        undo->AddObjectRemoved(elbow, UndoAllFlags);
        // The snapshot must come before the loop, which overwrites the end point's Increment with
        // the last chord.
        SnapshotIncrement(end, undo);
    }
    // The points of the leg after the elbow count from its end, which stays
    // where it is as the last chord's end; their distances hold as they are.

    for (int j = 0; j < n; ++j) {
        TSection* q = end;
        if (j < n - 1) {
            q = InsertSection(s + j + 1);
            if (undo != nullptr)
                undo->AddObjectAdded(q, UndoAllFlags);
        }
        q->Increment = points[static_cast<std::size_t>(j) + 1] - points[static_cast<std::size_t>(j)];
        TPipe* pipe = GetPipe(s + j);
        pipe->AssignPipeAttrib(elbow);
        // The qualified call copies only the TSegment part and bypasses any override in TPipe.
        pipe->TSegment::Assign(*elbow);
        if (undo != nullptr)
            undo->AddObjectAdded(pipe, UndoAllFlags);
    }
    UpdateGeometry();
    // The loop still reads the elbow, so it is deleted last. With an undo record it must stay
    // alive, since the record was given the pointer.
    if (undo == nullptr)
        delete elbow;
}

// Finds where the two legs would meet without the elbow. Returns false and leaves out untouched if
// no elbow is found at i or no point follows.
bool TSuperElement::GetElbowCornerPoint(std::int32_t i, CVector3D& out) const
{
    const TElbow* elbow = FindElbowAt(i);
    if (elbow == nullptr || i + 1 >= GetSectionCount())
        return false;
    const CVector3D B = Sections[static_cast<std::size_t>(i)]->Coordinates;
    const CVector3D F = Sections[static_cast<std::size_t>(i + 1)]->Coordinates;
    const CVector3D M = elbow->MiddlePoint;
    const float R = elbow->R;
    const CVector3D n = Normalize(B + F - M * 2.0f); // from the arc middle towards its centre
    const CVector3D C = M + n * R;
    // k is the cosine of the full bend, and the ratio below is the squared tangent of its half.
    // For 90 degrees k = 0, h = 1 and phi is 45 degrees, so the corner lies 1.414 R from the
    // centre C, on the side of M.
    const float k = DotProduct(Normalize(B - C), Normalize(F - C));
    float h = 0.0f;
    if (k != -1.0f) {
        const float ratio = (1.0f - k) / (1.0f + k);
        // Rounding can push k slightly above 1 and make the ratio negative; h then stays 0 and the
        // result is M.
        if (ratio > 0.0f)
            h = std::sqrt(ratio);
    }
    const float phi = std::atan(h); // half the bend
    out = C - n * (R / std::cos(phi));
    return true;
}

// Returns the first elbow in run order whose first listed neighbour has exactly the pipe's Dh and
// S, or null. The elbow still belongs to the run.
TElbow* TSuperElement::FindElbowForPipeSize(const TPipe* pipe) const
{
    if (pipe == nullptr)
        return nullptr;
    for (TSection* section : Sections) {
        auto* elbow = dynamic_cast<TElbow*>(section->Segment);
        if (elbow == nullptr)
            continue;
        std::vector<TSegment*> neighbours;
        elbow->CollectNeighbours(neighbours);
        // Only elbows with one or two neighbours qualify, which also makes front() valid below.
        if (neighbours.empty() || neighbours.size() > 2)
            continue;
        const auto* neighbour = dynamic_cast<const TPipe*>(neighbours.front());
        if (neighbour != nullptr && neighbour->Dh == pipe->Dh && neighbour->S == pipe->S)
            return elbow;
    }
    return nullptr;
}
