// Editing a run through its section points: moving vertices, adding and
// removing points, centring a fitting in a pipe, drawing new legs and putting
// elbows into corners; and what the editors ask of a point.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Elbow.h"
#include "Node.h"
#include "Troinik.h"
#include "NumberFields.h"
#include "Nkolc.h"
#include "Pipeline.h"
#include "Pipe.h"
#include "Reducer.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
// GetKindCode answers for the segment classes used here. IsStraightPipe and AsElbow test both the
// code and the class, so an object of a class derived from TPipe that answers another code is not
// taken for a straight pipe.
constexpr int PipeKind = 101;
constexpr int ElbowKind = 102;
constexpr int CompenseKind = 103;
constexpr int ArmatureKind = 104;
constexpr int NkolcKind = 105;
constexpr int ReducerKind = 106;

// Each editor below calls this before it writes the field, so that the record sees the old value;
// without a record it does nothing. The record gets the address of the field itself, not of a
// copy.
void Snapshot(float& value, TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
}

void SnapshotAll(CVector3D& value, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        Snapshot(value[c], undo);
}

// Takes over an element that the caller has already unlinked or taken out of the run: it goes to
// the undo record, or is destroyed when there is none. Without a record the pointer is dead
// afterwards.
void Discard(TElement* element, TUndoRecord* undo)
{
    if (element == nullptr)
        return;
    if (undo != nullptr)
        undo->AddObjectRemoved(element, UndoAllFlags);
    else
        delete element;
}

// Subtracts in double, because the callers compare the result with an offset at its exact limit,
// in InsertNeighbourPoint even for equality.
double Span(const CVector3D& a, const CVector3D& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Accepts a negative index and answers null, so the result of FindVertexBefore can be passed in
// unchecked.
TSegment* SegmentAt(const TSuperElement* run, std::int32_t index)
{
    const TSection* section = index >= 0 ? run->GetSection(index) : nullptr;
    return section != nullptr ? section->Segment : nullptr;
}

bool IsStraightPipe(const TSegment* segment)
{
    return segment != nullptr && segment->GetKindCode() == PipeKind && dynamic_cast<const TPipe*>(segment) != nullptr;
}

TElbow* AsElbow(TSegment* segment)
{
    return segment != nullptr && segment->GetKindCode() == ElbowKind ? dynamic_cast<TElbow*>(segment) : nullptr;
}

// The straight pipe whose leg holds the section (the segment of the vertex
// before it); null otherwise.
TSegment* PipeBefore(const TSection& section)
{
    const TSuperElement* run = section.GetRun();
    if (run == nullptr || section.Index < 0)
        return nullptr;
    TSegment* segment = SegmentAt(run, run->FindVertexBefore(section.Index));
    // A pipe for which IsAtType2Tee holds is refused too, so no point or fitting is put into it
    // through the callers of this function.
    return IsStraightPipe(segment) && !segment->IsAtType2Tee() ? segment : nullptr;
}
} // namespace

// Works in two ways. If the leg ending here starts at a plain vertex, the displacement goes
// straight into the increments. If it starts at the end of an elbow, the elbow's corner stays
// where it is, the elbow is refitted to the new direction and both legs beside it are adjusted.
// Refusals come before the first write, so false means nothing has changed.
bool TSection::SetIncrements(float dx, float dy, float dz, TUndoRecord* undo, bool apply)
{
    const CVector3D d(dx, dy, dz);
    // A zero displacement is refused as well, so false does not always mean that the vertex is
    // held.
    if ((dx == 0.0f && dy == 0.0f && dz == 0.0f) || Distance != 0.0f || StartsElbow() || Run == nullptr || Index < 0)
        return false;
    // Walks back over the intermediate points, whose Distance is not 0, to the vertex where this
    // leg begins.
    TSection* q = GetPrevSection();
    while (q != nullptr && q->Distance != 0.0f)
        q = q->GetPrevSection();
    TElbow* elbow = nullptr;
    // The elbow counts only if the section directly before q holds it, which makes q the elbow's
    // end.
    if (q != nullptr && q->Index > 0)
        if (TElbow* e = AsElbow(SegmentAt(Run, Run->FindVertexBefore(q->Index))); e != nullptr)
            if (Run->GetSection(q->Index - 1)->Segment == e)
                elbow = e;

    if (elbow == nullptr) {
        if (!apply)
            return true;
        for (int c = 0; c < 3; ++c)
            if (d[c] != 0.0f) {
                Snapshot(Increment[c], undo);
                Snapshot(Coordinates[c], undo);
                Increment[c] += d[c];
                Coordinates[c] += d[c];
            }
        if (TSection* next = Run->GetSection(Index + 1))
            for (int c = 0; c < 3; ++c)
                if (d[c] != 0.0f) {
                    Snapshot(next->Increment[c], undo);
                    Snapshot(next->Coordinates[c], undo);
                    next->Increment[c] -= d[c];
                    next->Coordinates[c] -= d[c];
                }
        Run->UpdateGeometry();
        return true;
    }

    // The straight part ending here begins at the elbow's end q.
    TSection* t1 = Run->GetSection(q->Index - 1);
    // Taken as a copy, because the old arm is still needed for the first leg and
    // MiddleSection.Increment is overwritten at the end.
    const CVector3D arm = elbow->MiddleSection.Increment;
    const CVector3D a = Normalize(arm);
    // The first arm runs from the elbow's start t1 to the corner, the point where the two straight
    // legs would meet. It does not move; only the direction from it to the shifted vertex changes.
    const CVector3D corner = t1->Coordinates + arm;
    const CVector3D b = Normalize(Coordinates + d - corner);
    // The arm length that radius R needs for the new bend. With R = 300, a bend of 90 degrees
    // gives 300 and one of 60 degrees about 173.
    const float t = elbow->R * TanHalfAngle(a, b);
    // A new arm as long as a neighbouring segment or longer is refused. This stands before the
    // apply test, so a trial call and a real one give the same answer.
    if (const TSegment* prev = elbow->GetPrevSegment(); prev != nullptr && t >= prev->GetLength())
        return false;
    if (const TSegment* next = elbow->GetNextSegment(); next != nullptr && t >= next->GetLength())
        return false;
    if (!apply)
        return true;
    // An arm of zero means that the shifted vertex lies in line with the first leg: there is no
    // bend left, and the elbow leaves the run.
    if (t == 0.0f) {
        elbow->RemoveFromRun(undo);
        for (int c = 0; c < 3; ++c)
            if (d[c] != 0.0f) {
                Snapshot(Increment[c], undo);
                Increment[c] += d[c];
            }
        Run->UpdateGeometry();
        return true;
    }
    // Increment here starts at the elbow's end, so the old second arm is given back and the new
    // one taken off. With an old arm of 300, a leg of 700, a shift of 200 along the leg and an
    // unchanged t of 300, 200 + 300 - 300 = 200 is added: the leg becomes 900, and the vertex lies
    // 1200 from the corner instead of 1000. This must run before q->Increment is overwritten
    // below.
    for (int c = 0; c < 3; ++c) {
        const float added = d[c] + q->Increment[c] - b[c] * t;
        if (added != 0.0f) {
            Snapshot(Increment[c], undo);
            Increment[c] += added;
        }
    }
    // The same exchange on the first leg keeps the corner in place. A leg of 700 with an arm of
    // 300 becomes 826.8 when the new arm is 173.2; the sum stays 1000.
    for (int c = 0; c < 3; ++c) {
        const float added = arm[c] - a[c] * t;
        if (added != 0.0f) {
            Snapshot(t1->Increment[c], undo);
            t1->Increment[c] += added;
        }
    }
    // The new arms are written last, since the two loops above read the old ones. Components that
    // already have the right value are left out of the undo record.
    for (int c = 0; c < 3; ++c) {
        if (const float v = a[c] * t; elbow->MiddleSection.Increment[c] != v) {
            Snapshot(elbow->MiddleSection.Increment[c], undo);
            elbow->MiddleSection.Increment[c] = v;
        }
        if (const float v = b[c] * t; q->Increment[c] != v) {
            Snapshot(q->Increment[c], undo);
            q->Increment[c] = v;
        }
    }
    Run->UpdateGeometry();
    return true;
}

// The answer of SetIncrements is dropped: when the move is refused, the point simply stays where
// it is.
void TSection::MoveTo(const CVector3D& target, TUndoRecord* undo)
{
    const CVector3D d = target - Coordinates;
    SetIncrements(d.x, d.y, d.z, undo, true);
}

// The limit is the adjacent section in that direction, be it a vertex or an intermediate point.
// Reaching it exactly is allowed: with a neighbour 500 away, an offset of 500 passes and 501 does
// not.
bool TSection::CanShiftBy(float offset) const
{
    if (Run == nullptr || Index < 0 || !IsStraightPipe(SegmentAt(Run, Run->FindVertexBefore(Index))))
        return false;
    const TSection* neighbour = Run->GetSection(offset < 0.0f ? Index - 1 : Index + 1);
    return neighbour != nullptr && Span(Coordinates, neighbour->Coordinates) >= std::fabs(offset);
}

// Does not test whether the offset goes past the neighbour; a caller has to ask CanShiftBy first.
TSection* TSection::InsertNeighbourPoint(float offset, TUndoRecord* undo)
{
    if (PipeBefore(*this) == nullptr)
        return nullptr;
    TSection* neighbour = Run->GetSection(offset < 0.0f ? Index - 1 : Index + 1);
    if (neighbour == nullptr)
        return nullptr;
    // An exact hit answers the existing section, so that no second point arises at the same place.
    // The caller cannot tell from the answer whether the point is new.
    if (std::fabs(offset) == Span(Coordinates, neighbour->Coordinates))
        return neighbour;
    if (IsFirst() || IsLast())
        return nullptr;
    const float distance = Distance;
    const float ownLength = Increment.Length();
    TSection* point = Run->InsertSection(offset < 0.0f ? Index : Index + 1);
    if (undo != nullptr)
        undo->AddObjectAdded(point, UndoAllFlags);
    // Distance counts from the vertex before the new point. From a point at 400, an offset of -150
    // gives 250. From a vertex, +150 gives 150 on the leg that starts there, while -150 on an
    // incoming leg of 1000 gives 850.
    if (distance != 0.0f)
        point->Distance = distance + offset;
    else if (offset > 0.0f)
        point->Distance = offset;
    else
        point->Distance = ownLength + offset;
    return point;
}

bool TSection::CanInsertElementAt(float length) const
{
    if (Index < 0 || Run == nullptr || PipeBefore(*this) == nullptr)
        return false;
    // A vertex touches two legs, and the element will reach into both, so the outgoing one must be
    // a straight pipe too.
    if (Distance == 0.0f && !IsStraightPipe(Segment))
        return false;
    // The element is straight, so the legs may not form a noticeable corner here.
    if (std::fabs(Run->GetBendAngle(Index)) >= 0.01f)
        return false;
    if (IsFirst() || IsLast())
        return false;
    // Length 0 asks about the place alone, without the room for a particular element.
    if (length == 0.0f)
        return true;
    // Half the length must fit on each side: an element of 600 needs 300 both ways to the adjacent
    // sections.
    return CanShiftBy(-0.5f * length) && CanShiftBy(0.5f * length);
}

// Cuts the pipe at half the length on either side of this point, turns both cuts into vertices and
// gives the leg between them to a new segment. At a point with Distance 500, a length of 600 puts
// the first cut at 200. The centre stays on as an intermediate point of the new leg.
TSegment* TSection::InsertElementAt(float length, const TSegment* pattern, TUndoRecord* undo)
{
    // Every condition is checked before the first change: a centring that
    // stopped half-way would leave a run with a leg and no segment on it.
    if (pattern == nullptr || !(length > 0.0f) || !CanInsertElementAt(length))
        return nullptr;
    TElement* made = pattern->CreateNew();
    auto* segment = dynamic_cast<TSegment*>(made);
    if (segment == nullptr) {
        delete made;
        return nullptr;
    }
    TSegment* pipe = PipeBefore(*this);
    TSection* before = Run->GetSection(Index - 1);
    TSection* after = Run->GetSection(Index + 1);
    const double h = 0.5 * length;
    // Tests the room again in double before anything is inserted; the new segment belongs to
    // nothing yet and has to be freed here.
    if (h > Span(Coordinates, before->Coordinates) || h > Span(Coordinates, after->Coordinates)) {
        delete segment;
        return nullptr;
    }
    const auto half = static_cast<float>(h);
    TSection* p1 = InsertNeighbourPoint(-half, undo);
    pipe->ConvertPointToVertex(p1, undo);
    TSection* p2 = InsertNeighbourPoint(half, undo);
    // Looked up afresh: once p1 is a vertex, the leg that holds this point begins there, no longer
    // where the first pipe began.
    if (TSegment* host = PipeBefore(*this))
        host->ConvertPointToVertex(p2, undo);
    // If this point was a vertex, it would still split the span between p1 and p2; for a point
    // that is already intermediate the call does nothing.
    MakeIntermediate(undo);

    // The section directly before this one is p1, the start of the new leg. Its pipe has to be
    // taken out before the new segment goes in. Index is read only now, after the insertions.
    const std::int32_t at = Index - 1;
    Discard(Run->TakeSegment(at), undo);
    segment->SetPipeline(pattern->GetPipeline());
    Run->SetSectionSegment(at, segment);
    Run->RebuildSegmentList();
    if (undo != nullptr)
        undo->AddObjectAdded(segment, UndoAllFlags);
    // The first call is virtual; the qualified one runs the TSegment version as well.
    segment->AssignGiven(pattern);
    segment->TSegment::AssignGiven(pattern);
    Run->UpdateGeometry();
    return segment;
}

// Joins the two legs at this vertex into one that ends at the next vertex. With increments of 600
// and 400 in line, the next vertex gets 1000 and this point Distance 600. The legs should be in
// line, since the joined leg runs straight and a corner would be cut off. The geometry is not
// updated here; that is left to the caller.
void TSection::MakeIntermediate(TUndoRecord* undo)
{
    if (Distance != 0.0f || Run == nullptr || Index < 0 || IsLast())
        return;
    TSection* next = Run->GetSection(Run->FindVertexAfter(Index));
    if (next == nullptr)
        return;
    SnapshotAll(Increment, undo);
    Snapshot(Distance, undo);
    SnapshotAll(next->Increment, undo);
    next->Increment += Increment;
    Distance = Increment.Length();
    Increment = CVector3D();
    // The joined leg is covered by the segment of the vertex before, so the one that started here
    // has to go.
    if (Segment != nullptr)
        Discard(Run->TakeSegment(Index), undo);
}

TSection* TSection::RemovePoint(TUndoRecord* undo)
{
    TSuperElement* run = Run;
    if (run == nullptr || Index < 0)
        return nullptr;
    TSection* prev = Index > 0 ? run->GetSection(Index - 1) : nullptr;
    run->RemoveSection(Index);
    run->RenumberSections();
    // This may destroy the object itself, so from here on only the locals run and prev are used.
    Discard(this, undo);
    run->UpdateGeometry();
    return prev;
}

TSegment* TSection::AppendSegment(const TSegment* pattern, const CVector3D& target, bool withElbow, TUndoRecord* undo)
{
    if (pattern == nullptr || Run == nullptr || Index < 0 || Distance != 0.0f || StartsElbow())
        return nullptr;
    const CVector3D delta = target - Coordinates;
    // A target within 1 of this point on all three axes is taken for the same place and adds no
    // leg.
    if (std::fabs(delta.x) <= 1.0f && std::fabs(delta.y) <= 1.0f && std::fabs(delta.z) <= 1.0f)
        return nullptr;
    TElement* made = pattern->CreateNew();
    auto* segment = dynamic_cast<TSegment*>(made);
    if (segment == nullptr) {
        delete made;
        return nullptr;
    }
    segment->SetPipeline(pattern->GetPipeline());
    segment->AssignGiven(pattern);
    if (undo != nullptr) {
        switch (pattern->GetKindCode()) {
        case PipeKind: undo->SetName("Добавление трубы"); break;
        case CompenseKind: undo->SetName("Добавление компенсатора"); break;
        case ArmatureKind: undo->SetName("Добавление арматуры"); break;
        case NkolcKind: undo->SetName("Добавление некольцевого сечения"); break;
        case ReducerKind: undo->SetName("Добавление перехода"); break;
        default: undo->SetName("Добавление отрезка"); break;
        }
    }
    const TElbow* elbowPattern = nullptr;
    // An elbow is looked for only when the new leg is a pipe, by that pipe's size and among what
    // the run can offer; with no match the corner stays bare.
    if (withElbow)
        if (const auto* pipe = dynamic_cast<const TPipe*>(pattern))
            elbowPattern = Run->FindElbowForPipeSize(pipe);

    TSuperElement* run = Run;
    TSection* added = nullptr;
    // A segment belongs to the section where it starts. Behind a later section, this one therefore
    // takes the new segment and hands its old one, null at the run's end, to the added section.
    if (Index > 0) {
        added = run->InsertSection(Index + 1);
        run->RenumberSections();
        if (undo != nullptr)
            undo->AddObjectAdded(added, UndoAllFlags);
        TSegment* old = DetachSegment();
        NoteShapeChange();
        Segment = segment;
        added->Segment = old;
        added->Increment += delta;
    } else {
        // At the first section the leg grows backwards: the added section becomes the start of the
        // run and owns the new segment. The increment of this section is now seen from the target,
        // hence the minus sign: a target at -500 adds 500 here.
        added = run->InsertSection(0);
        run->RenumberSections();
        if (undo != nullptr)
            undo->AddObjectAdded(added, UndoAllFlags);
        NoteShapeChange();
        added->Segment = segment;
        Increment -= delta;
    }
    added->Coordinates = target;
    // The segments have changed hands, so both sections must link theirs again.
    RelinkElements();
    added->RelinkElements();
    run->RebuildSegmentList();
    if (undo != nullptr)
        undo->AddObjectAdded(segment, UndoAllFlags);

    // The elbow is an extra: if it does not fit or cannot be made, the new segment still stands
    // and is the answer.
    if (elbowPattern != nullptr && run->CanInsertElbowAt(Index, elbowPattern))
        if (TElbow* elbow = InsertElbow(elbowPattern, undo))
            elbow->TSegment::AssignGiven(segment);
    run->UpdateGeometry();
    return segment;
}

bool TSection::CanInsertElbow(const TElbow* pattern) const
{
    return Run != nullptr && Index >= 0 && Run->CanInsertElbowAt(Index, pattern);
}

// Does not check the fit itself; CanInsertElbow answers that beforehand. The run builds the elbow
// from the radius alone, and the pattern's other data follow only if it succeeded.
TElbow* TSection::InsertElbow(const TElbow* pattern, TUndoRecord* undo)
{
    if (pattern == nullptr || Run == nullptr || Index < 0)
        return nullptr;
    SnapshotAll(Coordinates, undo);
    TElbow* elbow = Run->InsertElbow(Index, pattern->R, undo);
    if (elbow != nullptr)
        elbow->AssignGiven(pattern);
    return elbow;
}

float TSection::GetBendCosine() const
{
    // The ends of a run have no second leg, so they count as straight: cosine 1, angle 0.
    if (Run == nullptr || IsFirst() || IsLast())
        return 1.0f;
    if (Distance != 0.0f)
        return 0.0f;
    const CVector3D own = Normalize(Increment);
    // At an elbow's start the pipe goes on into the first arm. Taking the next section's increment
    // would give the second arm, and with it the whole bend of the elbow.
    if (const TElbow* elbow = AsElbow(Segment))
        return DotProduct(own, Normalize(elbow->MiddleSection.Increment));
    for (const TSection* s = Next(); s != nullptr; s = s->Next())
        if (s->Distance == 0.0f)
            return DotProduct(own, Normalize(s->Increment));
    return 0.0f;
}

float TSection::GetBendAngle() const
{
    return SafeAcos(GetBendCosine());
}

// Tries the diameters of the adjoining segments first. Only if they are all 0 does it derive a
// size from the owning segment, by its class, and then from its length or its neighbours.
float TSection::GetCharacteristicSize() const
{
    // At a run end every run of the node counts.
    std::vector<TSegment*> adjacent;
    CollectAdjacentSegments(adjacent);
    float size = 0.0f;
    for (const TSegment* segment : adjacent)
        size = std::max(size, segment->GetDiameter());
    if (size != 0.0f)
        return size;
    const TSegment* owner = GetOwningSegment();
    if (owner == nullptr)
        return size;
    if (IsStraightPipe(owner)) {
        size = static_cast<const TPipe*>(owner)->Dh;
    } else if (const auto* reducer = dynamic_cast<const TReducer*>(owner)) {
        size = std::max(reducer->Dh1, reducer->Dh2);
    } else if (const auto* profile = dynamic_cast<const TNkolc*>(owner)) {
        const float i1 = profile->Ix;
        const float i2 = profile->Iy;
        // Starts from the side of a square of equal area and stretches it by the fourth root of
        // the ratio of inertias, which for a solid rectangle gives the longer side. For 100 by 400
        // that is 200 times the fourth root of 16, so 400. Ratios above 1000 are not applied.
        size = std::sqrt(profile->Area * 1.0e6f);
        if (i1 != 0.0f && i2 != 0.0f && i2 / i1 <= 1000.0f && i1 / i2 <= 1000.0f)
            size *= std::max(std::pow(i2 / i1, 0.25f), std::pow(i1 / i2, 0.25f));
    }
    if (Distance != 0.0f)
        return size;
    if (size == 0.0f)
        size = owner->GetLength() / 3.0f;
    const int kind = owner->GetKindCode();
    // These two kinds take the size of the pipe they sit in, the one before having priority over
    // the one after. Of a reducer the end that faces the element counts: Dh2 when it lies before,
    // Dh1 when it lies after.
    if (kind == CompenseKind || kind == ArmatureKind) {
        const TSegment* prev = owner->GetPrevSegment();
        const TSegment* next = owner->GetNextSegment();
        if (IsStraightPipe(prev))
            return static_cast<const TPipe*>(prev)->Dh;
        if (const auto* r = dynamic_cast<const TReducer*>(prev))
            return r->Dh2;
        if (IsStraightPipe(next))
            return static_cast<const TPipe*>(next)->Dh;
        if (const auto* r = dynamic_cast<const TReducer*>(next))
            return r->Dh1;
    }
    return size;
}

void TSection::GetLocalAxes(CVector3D& first, CVector3D& second, CVector3D& axis, float angle) const
{
    // The four results are left untouched here, so the caller should have set them.
    if (Run == nullptr)
        return;
    if (!IsAtNode() && Segment != nullptr) {
        const TSegment* prev = Segment->GetPrevSegment();
        // No segment before counts the same as a hidden one.
        if (prev == nullptr || !prev->IsVisible()) {
            if (const auto* elbow = dynamic_cast<const TElbow*>(Segment))
                elbow->GetPointAxes(0, first, second, axis, angle);
            else
                Segment->GetLocalAxes(first, second, axis, angle);
            return;
        }
    }
    Run->GetSectionAxes(Index, first, second, axis, angle);
}

bool TSection::GetPipeData(TPipe& out) const
{
    const auto* pipe = dynamic_cast<const TPipe*>(GetOwningSegment());
    if (pipe == nullptr)
        return false;
    out.AssignPipeAttrib(pipe);
    // Inside a leg the same pipe lies on both sides, so its data are complete. A vertex also needs
    // a pipe before it; if that is missing, the answer is false although out already holds the
    // pipe that starts here.
    if (Distance != 0.0f)
        return true;
    const auto* prev = dynamic_cast<const TPipe*>(pipe->GetPrevSegment());
    if (prev == nullptr)
        return false;
    out.MergePipeAttrib(prev);
    return true;
}

bool TSection::GetPipeDataBothSides(TPipe& before, TPipe& after) const
{
    const auto* pipe = dynamic_cast<const TPipe*>(GetOwningSegment());
    if (pipe == nullptr)
        return false;
    // Both start with the owning pipe, which is the full answer for an intermediate point; at a
    // vertex, before is then replaced by the preceding pipe.
    before.AssignPipeAttrib(pipe);
    after.AssignPipeAttrib(pipe);
    if (Distance != 0.0f)
        return true;
    const auto* prev = dynamic_cast<const TPipe*>(pipe->GetPrevSegment());
    if (prev == nullptr)
        return false;
    before.AssignPipeAttrib(prev);
    return true;
}

float TSection::GetPrevElbowArmLength() const
{
    if (Run == nullptr || Index < 0)
        return 0.0f;
    const TElbow* elbow = AsElbow(SegmentAt(Run, Run->FindVertexBefore(Index)));
    return elbow != nullptr ? elbow->GetArmLength() : 0.0f;
}

namespace {
bool AcceptsSkewBranch(int norm)
{
    return norm == 7 || norm == 202 || norm == 302 || norm == 702;
}
} // namespace

bool TSection::IsTeeJunction() const
{
    const TPipeline* pipeline = GetRunPipeline();
    if (pipeline == nullptr || !IsAtNode() || GetNodeNumber() == 0)
        return false;
    const int flags = pipeline->FindTeeRunsAtNode(GetNodeNumber(), nullptr, nullptr);
    // Compared as a whole, not bit by bit: 4 together with another flag is refused.
    return flags == 0 || (AcceptsSkewBranch(pipeline->NormCode) && flags == 4);
}

bool TSection::IsTeeJunctionOnPipe() const
{
    const TPipeline* pipeline = GetRunPipeline();
    if (pipeline == nullptr || !IsAtNode() || GetNodeNumber() == 0)
        return false;
    if (AcceptsSkewBranch(pipeline->NormCode))
        return IsTeeJunction();
    std::vector<TSuperElement*> runs;
    if (pipeline->FindTeeRunsAtNode(GetNodeNumber(), &runs, nullptr) != 0 || runs.empty())
        return false;
    const TSuperElement* first = runs.front();
    const std::int32_t count = first->GetSectionCount();
    const TSegment* end = nullptr;
    // A run that begins at the node has its end segment in section 0. At its other end the last
    // section starts no segment, so the one of the vertex before it is taken.
    if (first->GetStartNode() == GetNodeNumber())
        end = count > 0 ? first->GetSection(0)->Segment : nullptr;
    else if (const std::int32_t vertex = count > 0 ? first->FindVertexBefore(count - 1) : -1; vertex >= 0)
        end = first->GetSection(vertex)->Segment;
    return dynamic_cast<const TPipe*>(end) != nullptr;
}

// The new section takes this index and this one moves up by one, so an index remembered from
// before the call is out of date. The geometry is left to the caller.
TSection* TSection::InsertBefore(TUndoRecord* undo)
{
    if (Run == nullptr || Index < 0)
        return nullptr;
    TSection* added = Run->InsertSection(Index);
    Run->RenumberSections();
    if (undo != nullptr)
        undo->AddObjectAdded(added, UndoAllFlags);
    return added;
}

TSection* TSection::InsertAfter(TUndoRecord* undo)
{
    if (Run == nullptr || Index < 0)
        return nullptr;
    TSection* added = Run->InsertSection(Index + 1);
    Run->RenumberSections();
    if (undo != nullptr)
        undo->AddObjectAdded(added, UndoAllFlags);
    return added;
}

bool TSection::HasTeeOfOtherForm() const
{
    const auto* tee = dynamic_cast<const TTroinik*>(FindTee());
    return tee != nullptr && tee->Form != TeeFormDetail;
}

// The element must not be null. A link to a section goes before one to a node.
float GetElementPipeDiameter(const TElement* element)
{
    if (const TSection* section = element->GetSection())
        return section->GetCharacteristicSize();
    const TNode* node = element->GetNode();
    if (node == nullptr)
        return 0.0f;
    float size = 0.0f;
    std::vector<TSuperElement*> runs;
    node->CollectRuns(runs);
    for (const TSuperElement* run : runs) {
        if (run->GetSectionCount() == 0)
            continue;
        // A run that both starts and ends at this node is measured at its start.
        const bool starts = run->GetStartNode() == node->GetNumber();
        const TSection* end = starts ? run->GetFirstSection() : run->GetLastSection();
        if (end != nullptr)
            size = std::max(size, end->GetCharacteristicSize());
    }
    return size;
}
