// Leg and vertex editing of a run: adding a leg, removing or merging a
// vertex, putting a removed section back, sliding a section along its leg,
// and the tests the other run operations ask before such edits.
//
// Distances of intermediate points count from the start of their leg, which
// after an elbow is the elbow end (see UpdateGeometry); these edits keep that.
#include <cmath>

#include "Elbow.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
const char RangeErrorText[] = "Нарушение дипазона";
constexpr double DegreesPerRadian = 57.29577951308232;

void SnapshotValue(float& value, TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
}

// Adds delta to the vector, recording the components the direction moves.
void AddAlong(CVector3D& value, const CVector3D& u, float x, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        if (u[c] != 0.0f) {
            SnapshotValue(value[c], undo);
            value[c] += u[c] * x;
        }
}

} // namespace

bool TSuperElement::InsertLeg(TSegment* g, std::int32_t i, float x, TUndoRecord* undo)
{
    if (g == nullptr)
        return false;
    TSection* s = GetSection(i);
    CVector3D L;
    const auto* elbow = s != nullptr ? dynamic_cast<const TElbow*>(s->Segment) : nullptr;
    if (s != nullptr && s == g->GetStartSection() && elbow != nullptr) {
        L = elbow->MiddleSection.Increment;
    } else if (const TSection* end = g->GetEndSection()) {
        L = end->Increment;
    }
    if (L.x == 0.0f && L.y == 0.0f && L.z == 0.0f)
        return false;
    // Only a section of the array can have a vertex put before it.
    if (s == nullptr || i < 0)
        ThrowText(RangeErrorText);

    TSection* N = InsertSection(i);
    if (undo != nullptr) {
        undo->AddObjectAdded(N, UndoAllFlags);
        SnapshotIncrement(N, undo);
    }
    N->Increment = s->Increment;
    for (int c = 0; c < 3; ++c)
        if (s->Increment[c] != L[c]) {
            SnapshotValue(s->Increment[c], undo);
            s->Increment[c] = L[c];
        }
    if (i == 0) {
        // The new first section holds the start point.
        if (undo != nullptr)
            undo->AddSnapshot(&s->Coordinates, sizeof s->Coordinates, UndoAllFlags);
        N->Coordinates = s->Coordinates;
    }
    if (x != 0.0f) {
        if (i + 1 >= GetSectionCount())
            ThrowText(RangeErrorText);
        SnapshotIncrement(s, undo);
        s->Increment = s->Increment / s->Increment.Length() * x;
    }
    return true;
}

TSegment* TSuperElement::DeleteVertexOfSegment(TSegment* g, std::int32_t i, TUndoRecord* undo)
{
    const std::int32_t count = GetSectionCount();
    if (i < 0 || i >= count)
        ThrowText(RangeErrorText);
    if (i > 0 && i < count - 1 && Sections[static_cast<std::size_t>(i)]->Distance != 0.0f) {
        DeleteSection(i, undo);
        return g;
    }
    if (g != nullptr && i == g->GetEndIndex()) {
        DeleteSection(i, undo);
        return g;
    }
    // The vertex where a segment starts: the segment before it takes over.
    const std::int32_t before = FindVertexBefore(i);
    if (before < 0)
        ThrowText(RangeErrorText);
    TSegment* p = Sections[static_cast<std::size_t>(before)]->Segment;
    const TSegment* c = Sections[static_cast<std::size_t>(i)]->Segment;
    if (p != nullptr && c != nullptr) {
        if (undo != nullptr)
            p->ApplyGiven(c, undo, UndoDefaultFlags);
        p->AssignGiven(c);
    }
    DeleteSection(i, undo);
    return p;
}

bool TSuperElement::MergeLegsAtVertex(TSegment* g, std::int32_t i, TUndoRecord* undo)
{
    const std::int32_t count = GetSectionCount();
    if (g == nullptr || i <= 0 || i >= count - 1)
        return false;
    TSection* p = Sections[static_cast<std::size_t>(i)];
    if (p->Distance != 0.0f)
        return false;
    // A corner of an elbow cannot become a point on a straight leg.
    if (IsElbowAt(i) || IsElbowAt(i - 1))
        return false;
    const bool endsHere = i == g->GetEndIndex();
    TSegment* o = endsHere ? g->GetNextSegment() : g->GetPrevSegment();
    TSegment* e = endsHere ? g : o;
    TSegment* n = e != nullptr ? e->GetNextSegment() : nullptr;
    const std::int32_t m = n != nullptr ? n->GetEndIndex() : -1;
    // Everything is found before anything changes.
    if (o == nullptr || n == nullptr || m < 0)
        return false;
    const std::int32_t b = n->GetStartIndex();

    if (undo != nullptr)
        o->ApplyGiven(g, undo, UndoDefaultFlags);
    o->AssignGiven(g);

    const float a = e->GetLength();
    TSection* q = Sections[static_cast<std::size_t>(m)];
    SnapshotIncrement(q, undo);
    q->Increment += p->Increment;
    SnapshotDistance(p, undo);
    p->Distance = a;
    SnapshotIncrement(p, undo);
    p->Increment = CVector3D();
    for (std::int32_t k = b + 1; k < m; ++k) {
        TSection* point = Sections[static_cast<std::size_t>(k)];
        if (point->Distance != 0.0f) {
            SnapshotDistance(point, undo);
            point->Distance += a;
        }
    }
    return true;
}

bool TSuperElement::RestoreSection(TSection* t, std::int32_t i, TUndoRecord* redo)
{
    if (t == nullptr || i < 0 || i > GetSectionCount())
        ThrowText(RangeErrorText);
    NoteShapeChange();
    Sections.insert(Sections.begin() + i, t);
    RebuildSegmentList();
    if (redo != nullptr)
        redo->AddObjectAdded(t, UndoAllFlags);
    // The distances DeleteSection lengthened are not shortened again here:
    // it snapshots them in the same record, and those snapshots bring them
    // back whichever entry is applied first. Shortening them as well would
    // count the removed leg twice.
    UpdateGeometry();
    return true;
}

bool TSuperElement::ShiftSection(std::int32_t a, std::int32_t b, float x, bool apply, std::int32_t k,
                                 TUndoRecord* undo)
{
    CheckIndex(b);
    const CVector3D u = Normalize(Sections[static_cast<std::size_t>(b)]->Increment);
    const float room = x > 0.0f ? SectionDistance(k, k + 1) : SectionDistance(k - 1, k);
    if (std::fabs(x) >= room)
        return false;
    CheckIndex(k);
    if (!apply)
        return true;
    TSection* section = Sections[static_cast<std::size_t>(k)];
    if (section->Distance != 0.0f) {
        SnapshotDistance(section, undo);
        section->Distance += x;
        return true;
    }
    AddAlong(section->Increment, u, x, undo);
    std::int32_t from = a;
    std::int32_t m = b;
    if (k == b) {
        from = b;
        m = FindVertexAfter(b);
        if (m < 0)
            return true;
    }
    CheckIndex(m);
    // The following vertex stays where it is.
    AddAlong(Sections[static_cast<std::size_t>(m)]->Increment, u, -x, undo);
    for (std::int32_t j = from + 1; j < m; ++j) {
        TSection* point = Sections[static_cast<std::size_t>(j)];
        if (point->Distance != 0.0f) {
            SnapshotDistance(point, undo);
            point->Distance -= x;
        }
    }
    return true;
}

bool TSuperElement::CanRemoveVertex(std::int32_t i) const
{
    if (i <= 0 || i > GetSectionCount() - 2)
        return false;
    const TSection* section = Sections[static_cast<std::size_t>(i)];
    if (section->Distance != 0.0f)
        return true;
    const std::int32_t before = FindVertexBefore(i);
    if (IsElbowAt(i) || IsElbowAt(before))
        return false;
    if (std::fabs(GetBendAngle(i) * DegreesPerRadian) > 1.0)
        return false;
    const TSegment* own = section->Segment;
    const TSegment* previous = before >= 0 ? Sections[static_cast<std::size_t>(before)]->Segment : nullptr;
    if (own == nullptr || previous == nullptr)
        return false;
    return own->MatchesGiven(previous);
}

bool TSuperElement::IsBendAt(std::int32_t b) const
{
    const std::int32_t count = GetSectionCount();
    if (b < 0 || b >= count)
        ThrowText(RangeErrorText);
    if (b == count - 1 || IsElbowAt(b) || IsElbowAt(b + 1))
        return false;
    const std::int32_t next = FindVertexAfter(b);
    if (next < 0)
        ThrowText(RangeErrorText);
    const CVector3D a = Normalize(Sections[static_cast<std::size_t>(b)]->Increment);
    const CVector3D c = Normalize(Sections[static_cast<std::size_t>(next)]->Increment);
    const float dot = DotProduct(a, c);
    const float straight = dot - 1.0f;
    const float back = dot + 1.0f;
    return !(std::fabs(static_cast<double>(straight)) < 0.001 || std::fabs(static_cast<double>(back)) < 0.001);
}
