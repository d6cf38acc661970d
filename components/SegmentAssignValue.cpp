// Copying one named value from another segment: presence of soil and of
// stiffening rings adds or removes those elements, an elbow radius moves the
// bend, and the pipe sizes of a tee's pieces stay with the tee.
#include "Elbow.h"
#include "Ground.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "RigidRing.h"
#include "Segment.h"
#include "UndoRecord.h"

namespace {
constexpr std::uint32_t GrnExistQuantity = 1297;
constexpr std::uint32_t RingsPresentQuantity = 1290;
// The intermediate points that soil spans leave behind.
constexpr int SoilPointFlags = 1;
constexpr int PipeKind = 101;
} // namespace

// Returns true when the request was settled here, even if nothing had to change, and false when
// the quantity or source does not fit. Presence and radius are handled first because they change
// objects or geometry; plain values fall through to the generic TElement copy at the end.
bool TSegment::AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo)
{
    // A null source also yields null from dynamic_cast, so one test rejects both a missing source
    // and one that is not a segment.
    auto* other = dynamic_cast<TSegment*>(source);
    if (quantity == nullptr || other == nullptr)
        return false;
    const bool segmentOwned = dynamic_cast<const TSegment*>(quantity->filterTemplate) != nullptr;
    if (!segmentOwned && !quantity->IsGroundQuantity() && !quantity->IsRigidRingQuantity())
        return false;

    // Presence of soil or rings changes only when the user chose it in the pattern.
    if ((quantity->id == GrnExistQuantity || quantity->id == RingsPresentQuantity) && !quantity->IsValueGiven())
        return false;
    if (quantity->id == GrnExistQuantity) {
        // A segment without soil lies in none.
        const TGround* theirs = other->FindGround();
        // Reduces "no ground object" and "ground with GrnExist 0" to the same 0, so either kind of
        // source removes the soil here.
        const std::int32_t value = theirs != nullptr ? theirs->GrnExist : 0;
        if (!IsGivenValue(&value))
            return true;
        TGround* mine = FindGround();
        if (value == 0 && mine != nullptr) {
            // Once detached, the ground has to be handed to the undo record or deleted; skipping
            // both would leak it.
            TGround* taken = DetachGround();
            if (undo != nullptr)
                undo->AddObjectRemoved(taken, -1);
            else
                delete taken;
            RemoveIntermediatePoints(SoilPointFlags, undo);
        } else if (value != 0 && mine == nullptr) {
            if (TGround* made = GetOrCreateGround(); made != nullptr && undo != nullptr)
                undo->AddObjectAdded(made, -1);
        }
        return true;
    }
    // Other kinds skip this block and go on to the general branches below, so rings are created or
    // removed only on kind 101.
    if (quantity->id == RingsPresentQuantity && GetKindCode() == PipeKind) {
        const TRigidRing* theirs = other->FindRigidRing();
        const std::int32_t value = theirs != nullptr ? theirs->Exist : 0;
        if (!IsGivenValue(&value))
            return true;
        // Both branches compare the wanted state with the present one. A source value of 1 on a
        // segment that already has a ring therefore creates nothing and records nothing.
        if (value != 0 && FindRigidRing() == nullptr) {
            if (TRigidRing* made = GetOrCreateRigidRing(); made != nullptr && undo != nullptr)
                undo->AddObjectAdded(made, -1);
        } else if (value == 0 && FindRigidRing() != nullptr) {
            TRigidRing* taken = DetachRigidRing();
            if (undo != nullptr)
                undo->AddObjectRemoved(taken, -1);
            else
                delete taken;
        }
        return true;
    }
    if (quantity->id == ElbowRadiusQuantity) {
        // Both segments must be elbows, and the source radius must count as given; otherwise the
        // answer is false and this bend stays as it was.
        auto* elbow = dynamic_cast<TElbow*>(this);
        const auto* theirs = dynamic_cast<const TElbow*>(other);
        if (elbow == nullptr || theirs == nullptr || !IsGivenValue(&theirs->R))
            return false;
        if (!elbow->SetRadius(theirs->R, undo))
            return false;
        // Runs are processed again only after SetRadius has succeeded, so a refused radius leaves
        // them untouched.
        if (GetPipeline() != nullptr)
            GetPipeline()->ProcessRuns(nullptr);
        return true;
    }

    if (IsPipeSizeQuantity(quantity->id) && FindTee() != nullptr)
        return false;
    if (quantity->IsGroundQuantity()) {
        TGround* mine = FindGround();
        TGround* theirs = other->FindGround();
        // The qualified call bypasses virtual dispatch and runs the base copy on the ground
        // object, with the other ground as source in place of the segment. Without ground on both
        // sides nothing is copied, and none is created.
        return mine != nullptr && theirs != nullptr && mine->TElement::AssignValue(quantity, theirs, undo);
    }
    if (quantity->IsRigidRingQuantity()) {
        TRigidRing* mine = FindRigidRing();
        TRigidRing* theirs = other->FindRigidRing();
        return mine != nullptr && theirs != nullptr && mine->TElement::AssignValue(quantity, theirs, undo);
    }
    return TElement::AssignValue(quantity, source, undo);
}
