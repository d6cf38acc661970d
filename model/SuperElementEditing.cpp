// Section editing of a run: inserting, removing and deleting sections with the
// geometry kept in place, fitting an elbow at a vertex, turning an
// intermediate point into a vertex and clearing intermediate points.
//
// Distances of intermediate points count from the start of their leg, which
// after an elbow is the elbow end (see UpdateGeometry); the edits below keep
// them so.
#include <algorithm>
#include <cmath>

#include "Elbow.h"
#include "Ground.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
constexpr float ShortArm = 0.1f;

bool IsStraightKind(const TSegment* segment)
{
    if (segment == nullptr)
        return false;
    switch (segment->GetKindCode()) {
    case 101: // pipe
    case 103: // expansion joint
    case 104: // valve
    case 105: // non-circular section
    case 106: // reducer
    case 107: // rigid element
        return true;
    default:
        return false;
    }
}

void SnapshotFloat(float& value, TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
}

// A copy of a soil element with all its values.
TElement* CopySoil(const TElement& soil)
{
    TElement* copy = soil.CreateNew();
    copy->AssignGiven(&soil);
    return copy;
}
} // namespace

void TSuperElement::SnapshotIncrement(TSection* section, TUndoRecord* undo) const
{
    SnapshotFloat(section->Increment.x, undo);
    SnapshotFloat(section->Increment.y, undo);
    SnapshotFloat(section->Increment.z, undo);
}

void TSuperElement::SnapshotDistance(TSection* section, TUndoRecord* undo) const
{
    SnapshotFloat(section->Distance, undo);
}

TSection* TSuperElement::InsertSection(std::int32_t index)
{
    if (index < 0 || index > GetSectionCount())
        ThrowText("Нарушение диапазона");
    auto* section = new TSection(this);
    if (GetPipeline() != nullptr)
        section->SetPipeline(GetPipeline());
    NoteShapeChange();
    Sections.insert(Sections.begin() + index, section);
    RebuildSegmentList();
    return section;
}

TSection* TSuperElement::RemoveSection(std::int32_t index)
{
    CheckIndex(index);
    TSection* section = Sections[static_cast<std::size_t>(index)];
    NoteShapeChange();
    Sections.erase(Sections.begin() + index);
    if (section->Segment != nullptr)
        Segments.erase(std::remove(Segments.begin(), Segments.end(), section->Segment), Segments.end());
    return section;
}

void TSuperElement::DestroySection(std::int32_t index)
{
    delete RemoveSection(index);
}

TSegment* TSuperElement::DeleteSection(std::int32_t n, TUndoRecord* undo)
{
    // An elbow middle is part of its elbow, not of the array.
    if (n < 0)
        ThrowText("Нарушение дипазона");
    CheckIndex(n);
    TSection* section = Sections[static_cast<std::size_t>(n)];
    if ((section->Flags & SectionValveMiddle) != 0)
        return nullptr;
    if (undo != nullptr)
        undo->AddObjectRemoved(section, UndoAllFlags);

    const std::int32_t count = GetSectionCount();
    const bool intermediate = n > 0 && n < count - 1 && section->Distance != 0.0f;
    const std::int32_t x = intermediate ? -1 : FindVertexAfter(n);
    if (x != -1 && n == 0) {
        // The run's start moves to the next section, which keeps its place;
        // the points of the first leg now count from it.
        TSection* first = Sections[1];
        TSection* end = Sections[static_cast<std::size_t>(x)];
        const float d = first->Distance;
        if (d != 0.0f) {
            const CVector3D offset = Normalize(end->Increment) * d;
            SnapshotIncrement(end, undo);
            end->Increment -= offset;
            for (std::int32_t i = 2; i < x; ++i) {
                SnapshotDistance(Sections[static_cast<std::size_t>(i)], undo);
                Sections[static_cast<std::size_t>(i)]->Distance -= d;
            }
            SnapshotDistance(first, undo);
            first->Distance = 0.0f;
            SnapshotIncrement(first, undo);
            first->Increment = CVector3D();
            SnapshotFloat(first->Coordinates.x, undo);
            SnapshotFloat(first->Coordinates.y, undo);
            SnapshotFloat(first->Coordinates.z, undo);
            first->Coordinates = section->Coordinates + offset;
        } else {
            SnapshotFloat(first->Coordinates.x, undo);
            SnapshotFloat(first->Coordinates.y, undo);
            SnapshotFloat(first->Coordinates.z, undo);
            first->Coordinates = section->Coordinates + first->Increment;
        }
    } else if (x != -1) {
        // The leg now runs straight from the vertex before to x.
        TSection* end = Sections[static_cast<std::size_t>(x)];
        CVector3D added = section->Increment;
        // A deleted elbow start takes its first arm along, so that its end stays.
        if (const TElbow* elbow = dynamic_cast<const TElbow*>(section->Segment))
            added += elbow->MiddleSection.Increment;
        SnapshotIncrement(end, undo);
        end->Increment += added;
        const double gx = section->Increment.x;
        const double gy = section->Increment.y;
        const double gz = section->Increment.z;
        const auto g = static_cast<float>(std::sqrt(gx * gx + gy * gy + gz * gz));
        for (std::int32_t i = n + 1; i < x; ++i) {
            TSection* point = Sections[static_cast<std::size_t>(i)];
            SnapshotDistance(point, undo);
            point->Distance += g;
        }
    }

    RemoveSection(n);
    RenumberSections();
    if (undo == nullptr)
        delete section;
    const std::int32_t before = FindVertexBefore(n);
    return before >= 0 ? Sections[static_cast<std::size_t>(before)]->Segment : nullptr;
}

TElbow* TSuperElement::InsertElbow(std::int32_t i, float radius, TUndoRecord* undo)
{
    // The vertex needs a leg on either side.
    if (i <= 0 || !IsVertex(i))
        ThrowText("Нарушение дипазона");
    const std::int32_t j = FindVertexAfter(i);
    if (j < 0)
        ThrowText("Нарушение дипазона");

    const std::int32_t previous = FindVertexBefore(i);
    const TGround* soil = previous >= 0 ? FindGroundAtSection(previous) : nullptr;
    TSection* vertex = Sections[static_cast<std::size_t>(i)];
    TSection* next = Sections[static_cast<std::size_t>(j)];
    const CVector3D a = Normalize(vertex->Increment);
    const CVector3D b = Normalize(next->Increment);
    const float T = radius * TanHalfAngle(a, b);

    for (int c = 0; c < 3; ++c)
        if (b[c] != 0.0f) {
            SnapshotFloat(next->Increment[c], undo);
            next->Increment[c] -= b[c] * T;
        }

    TSection* start = InsertSection(i);
    if (undo != nullptr) {
        undo->AddObjectAdded(start, UndoAllFlags);
        SnapshotIncrement(start, undo);
    }
    auto* elbow = new TElbow();
    SetSectionSegment(i, elbow);
    RebuildSegmentList();
    if (undo != nullptr)
        undo->AddObjectAdded(elbow, UndoAllFlags);
    if (soil != nullptr) {
        TElement* copy = CopySoil(*soil);
        start->AttachElement(copy);
        if (undo != nullptr)
            undo->AddObjectAdded(copy, UndoAllFlags);
    }

    elbow->R = radius;
    elbow->MiddleSection.Increment = a * T;
    start->Increment = vertex->Increment - a * T;
    const CVector3D secondArm = b * T;
    for (int c = 0; c < 3; ++c)
        if (vertex->Increment[c] != secondArm[c]) {
            SnapshotFloat(vertex->Increment[c], undo);
            vertex->Increment[c] = secondArm[c];
        }

    // The points of the next leg counted from the old vertex, the corner; they
    // now count from the elbow end, T further on. Done before any short arm
    // is removed below and before the coordinates are placed.
    for (std::int32_t k = i + 2; k < GetSectionCount(); ++k) {
        TSection* point = Sections[static_cast<std::size_t>(k)];
        if (point->Distance == 0.0f)
            break;
        SnapshotDistance(point, undo);
        point->Distance -= T;
    }

    // The elbow ends right at the next vertex, or starts right at the one before.
    if (i + 2 < GetSectionCount()) {
        const TSection* after = Sections[static_cast<std::size_t>(i + 2)];
        if (after->Distance == 0.0f && after->Increment.Length() < ShortArm)
            DeleteSection(i + 1, undo);
    }
    if (start->Increment.Length() < ShortArm && start->Distance == 0.0f)
        DeleteSection(i - 1, undo);

    UpdateGeometry();
    return elbow;
}

void TSuperElement::PromotePointToVertex(std::int32_t i)
{
    TSection* section = i >= 0 ? GetSection(i) : nullptr;
    if (section == nullptr || section->Distance == 0.0f || i == 0 || i == GetSectionCount() - 1)
        return;
    const std::int32_t p = FindVertexBefore(i);
    const std::int32_t x = FindVertexAfter(i);
    if (p < 0 || x < 0)
        return;
    TSection* end = Sections[static_cast<std::size_t>(x)];
    const CVector3D u = Normalize(end->Increment);
    const float d = section->Distance;
    section->Increment = u * d;
    end->Increment -= u * d;
    for (std::int32_t k = i + 1; k < x; ++k)
        Sections[static_cast<std::size_t>(k)]->Distance -= d;
    section->Distance = 0.0f;

    // The new vertex starts a segment like the one of the leg it cut.
    TSection* before = Sections[static_cast<std::size_t>(p)];
    if (!IsStraightKind(section->Segment)) {
        if (auto* pipe = dynamic_cast<const TPipe*>(before->Segment)) {
            if (section->Segment == nullptr)
                SetSectionSegment(i, new TPipe());
            if (auto* own = dynamic_cast<TPipe*>(section->Segment)) {
                own->AssignPipeAttrib(pipe);
                own->Assign(*pipe);
            }
        } else if (auto* profile = dynamic_cast<const TNkolc*>(before->Segment)) {
            TNkolc* own = GetNkolc(i);
            own->Assign(*profile);
            own->AssignNkolcData(profile);
        }
    }

    bool hasSoil = false;
    for (const TElement* element : section->Elements)
        hasSoil = hasSoil || element->GetKindCode() == 108;
    if (!hasSoil)
        if (const TGround* soil = FindGroundAtSection(p)) {
            TElement* copy = CopySoil(*soil);
            if (AttachSoilAt(i, copy) == 0)
                delete copy;
        }
    section->RelinkElements();
    RebuildSegmentList();
}

bool TSuperElement::RemoveIntermediatePoints(std::int32_t mask, TUndoRecord* undo)
{
    if (Sections.empty())
        return false;
    // Each segment removes the points of its own leg; a copy of the list,
    // since a deletion edits the run's lists.
    const std::vector<TSegment*> segments = Segments;
    bool removed = false;
    for (TSegment* segment : segments)
        removed = segment->RemoveIntermediatePoints(mask, undo) || removed;
    UpdateGeometry();
    return removed;
}
