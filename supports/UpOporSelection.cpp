// The spring support in a multiple selection and under the load-variant
// operations.
#include "UpOpor.h"

#include "FileBlocks.h"
#include "Prug.h"
#include "PrugShared.h"
#include "TextError.h"

using namespace SpringValues;

namespace {
const TUpOpor* AsUpOpor(const TElement* other)
{
    return dynamic_cast<const TUpOpor*>(other);
}
} // namespace

// From another support the given values; from a hanger what the two kinds
// share, with the hanger's type turned into the nearest support type.
void TUpOpor::AssignGiven(const TElement* other)
{
    if (other == this)
        return;
    if (const auto* hanger = dynamic_cast<const TPrug*>(other)) {
        WorkingLoad = hanger->WorkingLoad;
        RodCount = hanger->RodCount;
        OwnDisplacements = hanger->OwnDisplacements;
        LoadSafetyFactor = hanger->LoadSafetyFactor;
        LoadChange = hanger->LoadChange;
        SelectionFlag = hanger->SelectionFlag;
        TestState = hanger->TestState;
        switch (hanger->SpringType) {
        case 0:
            SpringType = 5275;
            break;
        case 3:
            SpringType = 5165;
            break;
        case 10:
            SpringType = 5010;
            ChainStiffness = hanger->ChainStiffness;
            break;
        default:
            break;
        }
        return;
    }
    const TUpOpor* source = AsUpOpor(other);
    if (source == nullptr)
        return;
    // Refused before anything changes.
    if (source->OwnDisplacements.GetCount() < OwnDisplacements.GetCount())
        ThrowText(VariantRangeText);
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            CopyGiven(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]);
    CopyGiven(ChainStiffness, source->ChainStiffness);
    CopyGiven(WorkingLoad, source->WorkingLoad);
    CopyGiven(RodCount, source->RodCount);
    CopyGiven(AxialFriction, source->AxialFriction);
    CopyGiven(LateralFriction, source->LateralFriction);
    CopyGiven(SpringType, source->SpringType);
    CopyGiven(LoadSafetyFactor, source->LoadSafetyFactor);
    CopyGiven(LoadChange, source->LoadChange);
    CopyGiven(SelectionFlag, source->SelectionFlag);
    CopyGiven(TestState, source->TestState);
    CopyGiven(ChainNumber, source->ChainNumber);
}

void TUpOpor::MarkDifferences(const TElement* other)
{
    const TUpOpor* source = AsUpOpor(other);
    if (source == nullptr || source == this)
        return;
    if (source->OwnDisplacements.GetCount() < OwnDisplacements.GetCount())
        ThrowText(VariantRangeText);
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            MarkIfDiffers(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]);
    MarkIfDiffers(ChainStiffness, source->ChainStiffness);
    MarkIfDiffers(WorkingLoad, source->WorkingLoad);
    MarkIfDiffers(RodCount, source->RodCount);
    MarkIfDiffers(AxialFriction, source->AxialFriction);
    MarkIfDiffers(LateralFriction, source->LateralFriction);
    MarkIfDiffers(SpringType, source->SpringType);
    MarkIfDiffers(LoadSafetyFactor, source->LoadSafetyFactor);
    MarkIfDiffers(LoadChange, source->LoadChange);
    MarkIfDiffers(SelectionFlag, source->SelectionFlag);
    MarkIfDiffers(TestState, source->TestState);
    MarkIfDiffers(ChainNumber, source->ChainNumber);
}

bool TUpOpor::IsSameClass(const TElement* other) const
{
    return AsUpOpor(other) != nullptr;
}

bool TUpOpor::MatchesGiven(const TElement* other) const
{
    const TUpOpor* source = AsUpOpor(other);
    if (source == nullptr)
        return false;
    const int n = OwnDisplacements.GetCount() < source->OwnDisplacements.GetCount()
                      ? OwnDisplacements.GetCount()
                      : source->OwnDisplacements.GetCount();
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < 3; ++d)
            if (GivenAndDiffer(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]))
                return false;
    return !GivenAndDiffer(ChainStiffness, source->ChainStiffness) &&
           !GivenAndDiffer(WorkingLoad, source->WorkingLoad) && !GivenAndDiffer(RodCount, source->RodCount) &&
           !GivenAndDiffer(AxialFriction, source->AxialFriction) &&
           !GivenAndDiffer(LateralFriction, source->LateralFriction) &&
           !GivenAndDiffer(SpringType, source->SpringType) &&
           !GivenAndDiffer(LoadSafetyFactor, source->LoadSafetyFactor) &&
           !GivenAndDiffer(LoadChange, source->LoadChange) &&
           !GivenAndDiffer(SelectionFlag, source->SelectionFlag) &&
           !GivenAndDiffer(TestState, source->TestState) && !GivenAndDiffer(ChainNumber, source->ChainNumber) &&
           !GivenAndDiffer(SelectedStiffness, source->SelectedStiffness) &&
           !GivenAndDiffer(SelectedLoad, source->SelectedLoad) &&
           !GivenAndDiffer(SelectedNumber, source->SelectedNumber);
}

// Records what AssignGiven is about to change; changes nothing itself.
bool TUpOpor::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TUpOpor* source = AsUpOpor(other);
    if (source == nullptr)
        return false;
    if (source->OwnDisplacements.GetCount() < OwnDisplacements.GetCount())
        ThrowText(VariantRangeText);
    CSnapshotRecorder recorder(undo);
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            recorder.Record(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]);
    recorder.Record(SpringType, source->SpringType);
    recorder.Record(ChainStiffness, source->ChainStiffness);
    recorder.Record(WorkingLoad, source->WorkingLoad);
    recorder.Record(RodCount, source->RodCount);
    recorder.Record(AxialFriction, source->AxialFriction);
    recorder.Record(LateralFriction, source->LateralFriction);
    recorder.Record(LoadSafetyFactor, source->LoadSafetyFactor);
    recorder.Record(LoadChange, source->LoadChange);
    recorder.Record(SelectionFlag, source->SelectionFlag);
    recorder.Record(TestState, source->TestState);
    recorder.Record(ChainNumber, source->ChainNumber);
    return recorder.Recorded();
}

// The rod length is not asked: the support does not keep it.
bool TUpOpor::IsUndefined() const
{
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (float value : OwnDisplacements.At(i).Values)
            if (IsGiven(value))
                return false;
    return !IsGiven(ChainStiffness) && !IsGiven(WorkingLoad) && !IsGiven(RodCount) && !IsGiven(AxialFriction) &&
           !IsGiven(LateralFriction) && !IsGiven(SelectedStiffness) && !IsGiven(SelectedLoad) &&
           !IsGiven(SelectedNumber) && !IsGiven(SpringType) && !IsGiven(LoadSafetyFactor) &&
           !IsGiven(LoadChange) && !IsGiven(SelectionFlag) && !IsGiven(TestState) && !IsGiven(ChainNumber);
}

void TUpOpor::SetUndefined()
{
    TTripleValues none;
    for (float& value : none.Values)
        MarkNotGiven(value);
    OwnDisplacements.Fill(none);
    MarkNotGiven(ChainStiffness);
    MarkNotGiven(WorkingLoad);
    MarkNotGiven(RodCount);
    MarkNotGiven(RodLength);
    MarkNotGiven(AxialFriction);
    MarkNotGiven(LateralFriction);
    MarkNotGiven(SelectedStiffness);
    MarkNotGiven(SelectedLoad);
    MarkNotGiven(SelectedNumber);
    MarkNotGiven(SpringType);
    MarkNotGiven(LoadSafetyFactor);
    MarkNotGiven(LoadChange);
    MarkNotGiven(SelectionFlag);
    MarkNotGiven(TestState);
    MarkNotGiven(ChainNumber);
}

// --- load variants -------------------------------------------------------------------

void TUpOpor::ClearVariant(int index)
{
    for (float& value : OwnDisplacements.At(index).Values)
        MarkNotGiven(value);
}

void TUpOpor::SetVariantCount(int count)
{
    OwnDisplacements.Reset(count);
}

int TUpOpor::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(OwnDisplacements.GetCount(), undo);
}

int TUpOpor::InsertVariant(int index, TUndoRecord* undo)
{
    OwnDisplacements.Insert(index, TTripleValues{});
    if (undo != nullptr)
        AddVariantSlot(undo, UndoVariantInserted, this, index, &OwnDisplacements.At(index), sizeof(TTripleValues));
    return index;
}

void TUpOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    if (undo != nullptr) {
        const TTripleValues u = OwnDisplacements.At(index);
        AddVariantSlot(undo, UndoVariantDeleted, this, index, &u, sizeof u);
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
