#pragma once
// What the valve and the reducer share: a segment with a block of its own
// values (Block) that the multiple selection walks through field tables.
// Self::Fields() names them.
#include "FittingValues.h"
#include "Segment.h"

struct TFittingFields {
    const CFieldTable& All;     // every value: assigned, merged, compared
    const CFieldTable& Edited;  // those the undo records
    const CFieldTable& Cleared; // those SetUndefined clears after the segment's
};

template <class Self, class Block>
class TFittingOf : public TSegment {
public:
    // The kinds merge and compare through their own named operations.
    void AssignGiven(const TElement* other) override { AssignGivenBlock(AsSelf(other)); }
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int) override
    {
        const Self* same = AsSelf(other);
        return same != nullptr && Self::Fields().Edited.Snapshot(Mine(), Theirs(same), undo);
    }
    void SetUndefined() override
    {
        TSegment::SetUndefined();
        Self::Fields().Cleared.SetNotGiven(Mine());
    }

protected:
    // Nothing when other is null.
    void AssignBlock(const Self* other)
    {
        if (other != nullptr)
            Self::Fields().All.Assign(Mine(), Theirs(other));
    }
    void AssignGivenBlock(const Self* other)
    {
        if (other != nullptr)
            Self::Fields().All.AssignGiven(Mine(), Theirs(other));
    }
    void MergeBlock(const Self* other)
    {
        if (other != nullptr)
            Self::Fields().All.Merge(Mine(), Theirs(other));
    }
    // False when other is null.
    bool BlockDiffers(const Self* other) const
    {
        return other != nullptr && Self::Fields().All.Differs(Mine(), Theirs(other));
    }

    static const Self* AsSelf(const TElement* other) { return dynamic_cast<const Self*>(other); }

private:
    Block* Mine() { return static_cast<Self*>(this); }
    const Block* Mine() const { return static_cast<const Self*>(this); }
    static const Block* Theirs(const Self* other) { return other; }
};
