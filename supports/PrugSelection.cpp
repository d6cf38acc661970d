// The spring hanger in a multiple selection and under the load-variant
// operations: both per-variant arrays follow every step.
#include "Prug.h"

#include "FileBlocks.h"
#include "PrugShared.h"
#include "TextError.h"
#include "UpOpor.h"

using namespace SpringValues;

namespace {
const TPrug* AsPrug(const TElement* other)
{
    return dynamic_cast<const TPrug*>(other);
}

float* MaterialValues(TSpringMaterialValues& m)
{
    return &m.ColdTemperature;
}

const float* MaterialValues(const TSpringMaterialValues& m)
{
    return &m.ColdTemperature;
}

constexpr int MaterialValueCount = 6;
static_assert(sizeof(TSpringMaterialValues) == MaterialValueCount * sizeof(float));

TSpringMaterialValues NotGivenMaterial()
{
    TSpringMaterialValues m;
    float* values = MaterialValues(m);
    for (int k = 0; k < MaterialValueCount; ++k)
        MarkNotGiven(values[k]);
    return m;
}
} // namespace

// From another hanger the given values; from a spring support what the two
// kinds share, with the support's type turned into the nearest hanger type.
void TPrug::AssignGiven(const TElement* other)
{
    if (other == this)
        return;
    if (const auto* support = dynamic_cast<const TUpOpor*>(other)) {
        WorkingLoad = support->WorkingLoad;
        RodCount = support->RodCount;
        OwnDisplacements = support->OwnDisplacements;
        LoadSafetyFactor = support->LoadSafetyFactor;
        LoadChange = support->LoadChange;
        SelectionFlag = support->SelectionFlag;
        TestState = support->TestState;
        switch (support->SpringType) {
        case 5010:
            SpringType = 10;
            ChainStiffness = support->ChainStiffness;
            break;
        case 5275:
            SpringType = 0;
            break;
        case 5165:
            SpringType = 3;
            break;
        default:
            break;
        }
        return;
    }
    const TPrug* source = AsPrug(other);
    if (source == nullptr)
        return;
    // Refused before anything changes.
    if (source->OwnDisplacements.GetCount() < OwnDisplacements.GetCount() ||
        source->SpringMaterials.GetCount() < SpringMaterials.GetCount())
        ThrowText(VariantRangeText);
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            CopyGiven(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]);
    for (int i = 0; i < SpringMaterials.GetCount(); ++i) {
        float* mine = MaterialValues(SpringMaterials.At(i));
        const float* theirs = MaterialValues(source->SpringMaterials.At(i));
        for (int k = 0; k < MaterialValueCount; ++k)
            CopyGiven(mine[k], theirs[k]);
    }
    CopyGiven(ChainStiffness, source->ChainStiffness);
    CopyGiven(WorkingLoad, source->WorkingLoad);
    CopyGiven(RodCount, source->RodCount);
    CopyGiven(RodLength, source->RodLength);
    CopyGiven(SpringType, source->SpringType);
    CopyGiven(TestTemperature, source->TestTemperature);
    CopyGiven(LoadSafetyFactor, source->LoadSafetyFactor);
    CopyGiven(LoadChange, source->LoadChange);
    CopyGiven(SelectionFlag, source->SelectionFlag);
    CopyGiven(TestState, source->TestState);
    CopyGiven(ChainNumber, source->ChainNumber);
}

void TPrug::MarkDifferences(const TElement* other)
{
    const TPrug* source = AsPrug(other);
    if (source == nullptr || source == this)
        return;
    if (source->OwnDisplacements.GetCount() < OwnDisplacements.GetCount() ||
        source->SpringMaterials.GetCount() < SpringMaterials.GetCount())
        ThrowText(VariantRangeText);
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            MarkIfDiffers(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]);
    for (int i = 0; i < SpringMaterials.GetCount(); ++i) {
        float* mine = MaterialValues(SpringMaterials.At(i));
        const float* theirs = MaterialValues(source->SpringMaterials.At(i));
        for (int k = 0; k < MaterialValueCount; ++k)
            MarkIfDiffers(mine[k], theirs[k]);
    }
    MarkIfDiffers(ChainStiffness, source->ChainStiffness);
    MarkIfDiffers(WorkingLoad, source->WorkingLoad);
    MarkIfDiffers(RodCount, source->RodCount);
    MarkIfDiffers(RodLength, source->RodLength);
    MarkIfDiffers(SpringType, source->SpringType);
    MarkIfDiffers(TestTemperature, source->TestTemperature);
    MarkIfDiffers(LoadSafetyFactor, source->LoadSafetyFactor);
    MarkIfDiffers(LoadChange, source->LoadChange);
    MarkIfDiffers(SelectionFlag, source->SelectionFlag);
    MarkIfDiffers(TestState, source->TestState);
    MarkIfDiffers(ChainNumber, source->ChainNumber);
}

bool TPrug::IsSameClass(const TElement* other) const
{
    return AsPrug(other) != nullptr;
}

bool TPrug::MatchesGiven(const TElement* other) const
{
    const TPrug* source = AsPrug(other);
    if (source == nullptr)
        return false;
    const int n = OwnDisplacements.GetCount() < source->OwnDisplacements.GetCount()
                      ? OwnDisplacements.GetCount()
                      : source->OwnDisplacements.GetCount();
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < 3; ++d)
            if (GivenAndDiffer(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]))
                return false;
    for (int i = 0; i < SpringMaterials.GetCount(); ++i) {
        const float* mine = MaterialValues(SpringMaterials.At(i));
        const float* theirs = MaterialValues(source->SpringMaterials.At(i)); // throws when the other lacks it
        for (int k = 0; k < MaterialValueCount; ++k)
            if (GivenAndDiffer(mine[k], theirs[k]))
                return false;
    }
    return !GivenAndDiffer(ChainStiffness, source->ChainStiffness) &&
           !GivenAndDiffer(WorkingLoad, source->WorkingLoad) && !GivenAndDiffer(RodCount, source->RodCount) &&
           !GivenAndDiffer(RodLength, source->RodLength) && !GivenAndDiffer(SpringType, source->SpringType) &&
           !GivenAndDiffer(TestTemperature, source->TestTemperature) &&
           !GivenAndDiffer(LoadSafetyFactor, source->LoadSafetyFactor) &&
           !GivenAndDiffer(LoadChange, source->LoadChange) &&
           !GivenAndDiffer(SelectionFlag, source->SelectionFlag) &&
           !GivenAndDiffer(TestState, source->TestState) && !GivenAndDiffer(ChainNumber, source->ChainNumber) &&
           !GivenAndDiffer(SelectedStiffness, source->SelectedStiffness) &&
           !GivenAndDiffer(SelectedLoad, source->SelectedLoad) &&
           !GivenAndDiffer(SelectedNumber, source->SelectedNumber);
}

// Records what AssignGiven is about to change; changes nothing itself.
bool TPrug::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TPrug* source = AsPrug(other);
    if (source == nullptr)
        return false;
    if (source->OwnDisplacements.GetCount() < OwnDisplacements.GetCount() ||
        source->SpringMaterials.GetCount() < SpringMaterials.GetCount())
        ThrowText(VariantRangeText);
    CSnapshotRecorder recorder(undo);
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (int d = 0; d < 3; ++d)
            recorder.Record(OwnDisplacements.At(i).Values[d], source->OwnDisplacements.At(i).Values[d]);
    for (int i = 0; i < SpringMaterials.GetCount(); ++i) {
        float* mine = MaterialValues(SpringMaterials.At(i));
        const float* theirs = MaterialValues(source->SpringMaterials.At(i));
        for (int k = 0; k < MaterialValueCount; ++k)
            recorder.Record(mine[k], theirs[k]);
    }
    recorder.Record(SpringType, source->SpringType);
    recorder.Record(ChainStiffness, source->ChainStiffness);
    recorder.Record(WorkingLoad, source->WorkingLoad);
    recorder.Record(RodCount, source->RodCount);
    recorder.Record(RodLength, source->RodLength);
    recorder.Record(TestTemperature, source->TestTemperature);
    recorder.Record(LoadSafetyFactor, source->LoadSafetyFactor);
    recorder.Record(LoadChange, source->LoadChange);
    recorder.Record(SelectionFlag, source->SelectionFlag);
    recorder.Record(TestState, source->TestState);
    recorder.Record(ChainNumber, source->ChainNumber);
    return recorder.Recorded();
}

bool TPrug::IsUndefined() const
{
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i)
        for (float value : OwnDisplacements.At(i).Values)
            if (IsGiven(value))
                return false;
    for (int i = 0; i < SpringMaterials.GetCount(); ++i) {
        const float* values = MaterialValues(SpringMaterials.At(i));
        for (int k = 0; k < MaterialValueCount; ++k)
            if (IsGiven(values[k]))
                return false;
    }
    return !IsGiven(ChainStiffness) && !IsGiven(WorkingLoad) && !IsGiven(RodCount) && !IsGiven(RodLength) &&
           !IsGiven(SelectedStiffness) && !IsGiven(SelectedLoad) && !IsGiven(SelectedNumber) &&
           !IsGiven(SpringType) && !IsGiven(LoadSafetyFactor) && !IsGiven(LoadChange) &&
           !IsGiven(SelectionFlag) && !IsGiven(TestState) && !IsGiven(ChainNumber) && !IsGiven(TestTemperature);
}

void TPrug::SetUndefined()
{
    TTripleValues none;
    for (float& value : none.Values)
        MarkNotGiven(value);
    OwnDisplacements.Fill(none);
    SpringMaterials.Fill(NotGivenMaterial());
    MarkNotGiven(ChainStiffness);
    MarkNotGiven(WorkingLoad);
    MarkNotGiven(RodCount);
    MarkNotGiven(RodLength);
    MarkNotGiven(SelectedStiffness);
    MarkNotGiven(SelectedLoad);
    MarkNotGiven(SelectedNumber);
    MarkNotGiven(SpringType);
    MarkNotGiven(LoadSafetyFactor);
    MarkNotGiven(LoadChange);
    MarkNotGiven(SelectionFlag);
    MarkNotGiven(TestState);
    MarkNotGiven(ChainNumber);
    MarkNotGiven(TestTemperature);
}

// --- load variants -------------------------------------------------------------------

void TPrug::ClearVariant(int index)
{
    TTripleValues& u = OwnDisplacements.At(index);
    TSpringMaterialValues& m = SpringMaterials.At(index);
    for (float& value : u.Values)
        MarkNotGiven(value);
    m = NotGivenMaterial();
}

void TPrug::SetVariantCount(int count)
{
    OwnDisplacements.Reset(count);
    SpringMaterials.Reset(count);
}

int TPrug::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(OwnDisplacements.GetCount(), undo);
}

int TPrug::InsertVariant(int index, TUndoRecord* undo)
{
    // Both arrays must take the slot, or neither does.
    if (index < 0 || index > OwnDisplacements.GetCount() || index > SpringMaterials.GetCount())
        ThrowText(VariantInsertRangeText);
    OwnDisplacements.Insert(index, TTripleValues{});
    SpringMaterials.Insert(index, TSpringMaterialValues{});
    if (undo != nullptr)
        AddVariantSlot(undo, UndoVariantInserted, this, index, &OwnDisplacements.At(index), sizeof(TTripleValues),
                       &SpringMaterials.At(index), sizeof(TSpringMaterialValues));
    return index;
}

void TPrug::DeleteVariant(int index, TUndoRecord* undo)
{
    if (undo != nullptr) {
        const TTripleValues u = OwnDisplacements.At(index);
        const TSpringMaterialValues m = SpringMaterials.At(index);
        AddVariantSlot(undo, UndoVariantDeleted, this, index, &u, sizeof u, &m, sizeof m);
    }
    OwnDisplacements.Delete(index);
    SpringMaterials.Delete(index);
}

void TPrug::CopyVariant(int target, int source)
{
    const TTripleValues u = OwnDisplacements.At(source);
    const TSpringMaterialValues m = SpringMaterials.At(source);
    TTripleValues& uTarget = OwnDisplacements.At(target);
    TSpringMaterialValues& mTarget = SpringMaterials.At(target);
    uTarget = u;
    mTarget = m;
}

void TPrug::LoadVariantFromBuffer(const char*& cursor, int index)
{
    TTripleValues& u = OwnDisplacements.At(index);
    TSpringMaterialValues& m = SpringMaterials.At(index);
    ReadMemoryBlock(cursor, &u, sizeof u);
    ReadMemoryBlock(cursor, &m, sizeof m);
}
