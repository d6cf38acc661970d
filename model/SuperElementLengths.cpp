// The length of one straight segment, and a rigid piece at a run end.
#include <cmath>

#include "Elbow.h"
#include "Pipe.h"
#include "Rigid.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
constexpr int RigidKind = 107;

void Snapshot(float& value, TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
}

// Moves an increment along u, recording the components that change.
void ShiftIncrement(TSection& section, const CVector3D& u, float by, TUndoRecord* undo)
{
    if (u.x != 0.0f)
        Snapshot(section.Increment.x, undo);
    if (u.y != 0.0f)
        Snapshot(section.Increment.y, undo);
    if (u.z != 0.0f)
        Snapshot(section.Increment.z, undo);
    section.Increment += u * by;
}

bool IsElbow(const TSegment* segment)
{
    return dynamic_cast<const TElbow*>(segment) != nullptr;
}

CVector3D DirectionOf(const TSegment& segment)
{
    const TSection* end = segment.GetEndSection();
    return end != nullptr ? Normalize(end->Increment) : CVector3D();
}

bool RunsStraightOn(const TSegment& a, const TSegment& b)
{
    return std::fabs(DotProduct(DirectionOf(a), DirectionOf(b)) - 1.0f) < 0.001f;
}

// How far each end of the segment moves outward (negative: inward). Between
// two neighbours both ends share the change; with one, the end at it takes
// all, so that the run end stays where it is.
struct TEndShifts {
    float Start = 0.0f;
    float End = 0.0f;
};

TEndShifts EndShifts(bool hasPrev, bool hasNext, float change)
{
    if (hasPrev && hasNext)
        return {change * 0.5f, change * 0.5f};
    if (hasPrev)
        return {change, 0.0f};
    return {0.0f, change};
}

bool StartsRigid(const TSection* section)
{
    return section != nullptr && section->Segment != nullptr && section->Segment->GetKindCode() == RigidKind;
}
} // namespace

bool TSuperElement::CanChangeSegmentLength(const TSegment* g) const
{
    if (g == nullptr || g->GetRun() != this || g->IsAtType2Tee() || IsElbow(g) || g->GetEndSection() == nullptr)
        return false;
    const TSegment* p = g->GetPrevSegment();
    const TSegment* n = g->GetNextSegment();
    if (IsElbow(p) || IsElbow(n))
        return false;
    // At a run's first or last segment the far end stays put, so the one
    // neighbour need not run straight on; only between two must all agree.
    return p == nullptr || n == nullptr ||
           (!p->IsAtType2Tee() && !n->IsAtType2Tee() && RunsStraightOn(*p, *g) && RunsStraightOn(*g, *n));
}

bool TSuperElement::CanSetSegmentLength(const TSegment* g, float x) const
{
    if (g == nullptr || g->GetRun() != this || !std::isfinite(x) || x <= 0.0f)
        return false;
    const float a = g->GetLength();
    if (x == a || !CanChangeSegmentLength(g))
        return false;
    const TSegment* p = g->GetPrevSegment();
    const TSegment* n = g->GetNextSegment();

    // A moved end must not reach the next point on its side.
    const std::int32_t s = g->GetStartIndex();
    const std::int32_t ei = g->GetEndIndex();
    const TEndShifts shift = EndShifts(p != nullptr, n != nullptr, x - a);
    if (shift.Start > 0.0f && SectionDistance(s - 1, s) - shift.Start <= 0.0f)
        return false;
    if (shift.Start < 0.0f && SectionDistance(s, s + 1) + shift.Start <= 0.0f)
        return false;
    if (shift.End > 0.0f && n != nullptr && SectionDistance(ei, ei + 1) - shift.End <= 0.0f)
        return false;
    if (shift.End < 0.0f && SectionDistance(ei, ei - 1) + shift.End <= 0.0f)
        return false;
    return true;
}

bool TSuperElement::SetSegmentLength(TSegment* g, float x, TUndoRecord* undo)
{
    if (!CanSetSegmentLength(g, x))
        return false;
    TSection* e = g->GetEndSection();
    const CVector3D u = Normalize(e->Increment);
    TSegment* p = g->GetPrevSegment();
    TSegment* n = g->GetNextSegment();
    const TEndShifts shift = EndShifts(p != nullptr, n != nullptr, x - g->GetLength());

    ShiftIncrement(*e, u, shift.Start + shift.End, undo);
    if (shift.Start != 0.0f) {
        // The start moves back along the previous leg; the segment's own
        // points count from the start and so follow by the same amount.
        const std::int32_t s = g->GetStartIndex();
        ShiftIncrement(*Sections[static_cast<std::size_t>(s)], u, -shift.Start, undo);
        for (std::int32_t i = s + 1; i < GetSectionCount() && Sections[static_cast<std::size_t>(i)]->Distance != 0.0f;
             ++i) {
            Snapshot(Sections[static_cast<std::size_t>(i)]->Distance, undo);
            Sections[static_cast<std::size_t>(i)]->Distance += shift.Start;
        }
    }
    if (n != nullptr && shift.End != 0.0f) {
        // The next segment's far end stays: its start moves, its points do not.
        if (TSection* far = n->GetEndSection())
            ShiftIncrement(*far, u, -shift.End, undo);
        for (std::int32_t i = n->GetStartIndex() + 1;
             i < GetSectionCount() && Sections[static_cast<std::size_t>(i)]->Distance != 0.0f; ++i) {
            Snapshot(Sections[static_cast<std::size_t>(i)]->Distance, undo);
            Sections[static_cast<std::size_t>(i)]->Distance -= shift.End;
        }
    }
    UpdateGeometry();
    return true;
}

bool TSuperElement::CanAddRigidEndPiece(std::int32_t node, float x) const
{
    const std::int32_t count = GetSectionCount();
    if (count < 2 || !(x > 0.0f))
        return node != StartNode && node != EndNode;
    if (node == StartNode) {
        const TSection* first = Sections.front();
        if (StartsRigid(first) || IsElbow(first->Segment))
            return false;
        if (x >= GetIntervalLength(0))
            return false;
        const std::int32_t w = FindVertexAfter(0);
        for (std::int32_t i = 1; i < w; ++i) {
            const float d = Sections[static_cast<std::size_t>(i)]->Distance;
            if (d == 0.0f)
                return true;
            if (x >= d)
                return false;
        }
        return true;
    }
    if (node == EndNode) {
        // The same tests as the insertion makes: the new vertex lies c from
        // the last vertex and no point of the leg may lie at or past it.
        const std::int32_t v = FindVertexBefore(count - 1);
        if (v < 0)
            return false;
        const TSection* last = Sections[static_cast<std::size_t>(v)];
        if (StartsRigid(last) || IsElbow(last->Segment))
            return false;
        const float c = GetIntervalLength(v) - x;
        if (c <= 0.0f)
            return false;
        for (std::int32_t i = v + 1; i <= count - 2; ++i)
            if (Sections[static_cast<std::size_t>(i)]->Distance >= c)
                return false;
        return true;
    }
    return true;
}

bool TSuperElement::AddRigidEndPiece(std::int32_t node, float x)
{
    if (node == StartNode || node == EndNode) {
        if (!CanAddRigidEndPiece(node, x))
            return false;
    }
    if (node == StartNode) {
        const std::int32_t w = FindVertexAfter(0);
        if (w < 0)
            ThrowText("Нарушение дипазона");
        const CVector3D u = Normalize(Sections[static_cast<std::size_t>(w)]->Increment);
        Sections[static_cast<std::size_t>(w)]->Increment -= u * x;
        // The points of the first leg now count from the new vertex.
        for (std::int32_t i = 1; i < w; ++i)
            Sections[static_cast<std::size_t>(i)]->Distance -= x;
        TSegment* old = TakeSegment(0);
        TSection* vertex = InsertSection(1);
        vertex->Increment = u * x;
        // The segment that was at the run start goes on after the piece with
        // all its data; the piece takes its material and operating data.
        TRigid* rigid = GetRigid(0);
        if (old != nullptr) {
            rigid->Assign(*old);
            SetSectionSegment(1, old);
        } else {
            GetPipe(1);
        }
    } else if (node == EndNode) {
        const std::int32_t count = GetSectionCount();
        const std::int32_t v = FindVertexBefore(count - 1);
        const float c = GetIntervalLength(v) - x;
        const std::int32_t l = count - 1;
        TSection* end = Sections[static_cast<std::size_t>(l)];
        const CVector3D u = Normalize(end->Increment);
        end->Increment -= u * c;
        TSection* vertex = InsertSection(l);
        vertex->Increment = u * c;
        TRigid* rigid = GetRigid(l);
        if (const TSegment* leg = Sections[static_cast<std::size_t>(v)]->Segment)
            rigid->Assign(*leg);
    }
    UpdateGeometry();
    return true;
}

void TSuperElement::MergeEndSegment(std::int32_t node)
{
    const std::int32_t count = GetSectionCount();
    if (count == 0 || (node != StartNode && node != EndNode))
        return;
    // The end pipe always takes its neighbour's data; the vertex between them
    // goes only on a straight line of plain pipes, elsewhere the run would
    // change its shape.
    auto mergeable = [](const TPipe& a, const TPipe& b) {
        return !IsElbow(&a) && !IsElbow(&b) && RunsStraightOn(a, b);
    };
    if (node == StartNode) {
        TPipe* f = dynamic_cast<TPipe*>(Sections.front()->Segment);
        TPipe* n = f != nullptr ? dynamic_cast<TPipe*>(f->GetNextSegment()) : nullptr;
        if (n != nullptr) {
            f->AssignPipeAttrib(n);
            f->Assign(*n);
            if (mergeable(*f, *n))
                DeleteVertexOfSegment(n, n->GetStartIndex(), nullptr);
        }
    } else {
        const std::int32_t v = FindVertexBefore(count - 1);
        TPipe* l = v >= 0 ? dynamic_cast<TPipe*>(Sections[static_cast<std::size_t>(v)]->Segment) : nullptr;
        TPipe* p = l != nullptr ? dynamic_cast<TPipe*>(l->GetPrevSegment()) : nullptr;
        if (p != nullptr) {
            l->AssignPipeAttrib(p);
            l->Assign(*p);
            if (mergeable(*p, *l))
                DeleteVertexOfSegment(l, l->GetStartIndex(), nullptr);
        }
    }
    UpdateGeometry();
}

namespace {
constexpr int SoilKind = 108;

// Empties the section's own list: into the undo record when one is given,
// else destroying.
void ClearAttached(TSection& section, TUndoRecord* undo)
{
    while (!section.Elements.IsEmpty()) {
        TElement* element = section.Elements.RemoveFirst();
        if (undo != nullptr)
            undo->AddObjectRemoved(element, UndoAllFlags);
        else
            delete element;
    }
}

// A pipe of the source's pipe and segment data.
void TakePipeData(TPipe& pipe, const TPipe& source)
{
    pipe.AssignPipeAttrib(&source);
    pipe.Assign(source);
}
} // namespace

int TSuperElement::CollapseRange(std::int32_t a, std::int32_t b, TUndoRecord* undo)
{
    const std::int32_t count = GetSectionCount();
    if (a < 0 || b <= a || b >= count)
        ThrowText("Нарушение дипазона");
    TSection* r = Sections[static_cast<std::size_t>(a)];
    TSection* q = Sections[static_cast<std::size_t>(b)];
    TSegment* segment = TakeSegment(a);
    if (segment != nullptr && undo != nullptr)
        undo->AddObjectRemoved(segment, UndoAllFlags);

    if (auto* elbow = dynamic_cast<TElbow*>(segment)) {
        TElement* soil = q->DetachElementOfKind(SoilKind);
        ClearAttached(*r, nullptr);
        ClearAttached(*q, nullptr);
        TSection* corner = InsertSection(b);
        corner->Increment = elbow->MiddleSection.Increment;
        if (soil != nullptr)
            corner->AttachElement(soil);
        if (undo != nullptr)
            undo->AddObjectAdded(corner, UndoAllFlags);

        auto pipeAt = [&](std::int32_t i) -> const TPipe* {
            const TSection* section = i >= 0 ? Sections[static_cast<std::size_t>(i)] : nullptr;
            const auto* pipe = section != nullptr ? dynamic_cast<const TPipe*>(section->Segment) : nullptr;
            return pipe != nullptr ? pipe : elbow;
        };
        if (corner->Segment == nullptr) {
            TPipe* pipe = GetPipe(b);
            TakePipeData(*pipe, *pipeAt(b + 1));
            if (undo != nullptr)
                undo->AddObjectAdded(pipe, UndoAllFlags);
        }
        TPipe* start = GetPipe(a);
        TakePipeData(*start, *pipeAt(FindVertexBefore(a)));
        if (undo != nullptr)
            undo->AddObjectAdded(start, UndoAllFlags);
        // The points behind the elbow count from its end, which stays where
        // it is, so their distances need no change here.
        if (CanRemoveVertex(b + 1))
            DeleteSection(b + 1, undo);
        if (CanRemoveVertex(a))
            DeleteSection(a, undo);
        if (undo == nullptr)
            delete elbow;
        UpdateGeometry();
        return 1;
    }

    if (undo == nullptr)
        delete segment;
    ClearAttached(*r, undo);
    TElement* soil = q->DetachElementOfKind(SoilKind);
    if (undo == nullptr)
        ClearAttached(*q, nullptr);
    const CVector3D v = r->Increment;
    for (std::int32_t k = b - 1; k >= a; --k)
        DeleteSection(k, undo);
    TSection* kept = Sections[static_cast<std::size_t>(a)];
    const CVector3D old = kept->Increment;
    if (old.x != v.x)
        Snapshot(kept->Increment.x, undo);
    if (old.y != v.y)
        Snapshot(kept->Increment.y, undo);
    if (old.z != v.z)
        Snapshot(kept->Increment.z, undo);
    kept->Increment = v;
    if (soil != nullptr)
        kept->AttachElement(soil);
    return b - a;
}
