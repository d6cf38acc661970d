// The spring support in a multiple selection and under the load-variant
// operations.
#include "UpOpor.h"

#include "FileBlocks.h"
#include "PrugShared.h"
#include "TextError.h"

using namespace SpringValues;

// --- what the multiple selection merges beyond the shared values ------------------

rigidopor::TScalarList TUpOpor::KindValues() const
{
    // The cast lets this const method hand its members over as non-const when the list entries are
    // built.
    auto& s = const_cast<TUpOpor&>(*this);
    return {rigidopor::Real(s.AxialFriction, true), rigidopor::Real(s.LateralFriction, true)};
}

void TUpOpor::SetUndefined()
{
    TBasePrug::SetUndefined();
    MarkNotGiven(RodLength);
}

// --- load variants -------------------------------------------------------------------

void TUpOpor::ClearVariant(int index)
{
    // Marks the three values as not given, which is not the zero that a freshly inserted record
    // holds.
    for (float& value : OwnDisplacements.At(index).Values)
        MarkNotGiven(value);
}

void TUpOpor::SetVariantCount(int count)
{
    // Existing displacements are dropped even when the count stays the same; the records start
    // again at zero.
    OwnDisplacements.Reset(count);
}

int TUpOpor::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(OwnDisplacements.GetCount(), undo);
}

int TUpOpor::InsertVariant(int index, TUndoRecord* undo)
{
    OwnDisplacements.Insert(index, TTripleValues{});
    // The record's address is taken after the insertion, since growing the array moves its records
    // to new memory.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantInserted, this, index, &OwnDisplacements.At(index), sizeof(TTripleValues), nullptr,
                             0, 1);
    return index;
}

void TUpOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    if (undo != nullptr) {
        // Copied before the deletion, which shifts later records down over this slot: deleting 1
        // of 3 puts record 2 there.
        const TTripleValues u = OwnDisplacements.At(index);
        undo->AddVariantSlot(UndoVariantDeleted, this, index, &u, sizeof u, nullptr, 0, 1);
    }
    OwnDisplacements.Delete(index);
}

void TUpOpor::CopyVariant(int target, int source)
{
    const TTripleValues u = OwnDisplacements.At(source);
    OwnDisplacements.At(target) = u;
}

void TUpOpor::LoadVariantFromBuffer(const char*& cursor, int index)
{
    ReadMemoryBlock(cursor, &OwnDisplacements.At(index), sizeof(TTripleValues));
}
