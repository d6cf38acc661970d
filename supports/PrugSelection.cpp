// The spring hanger in a multiple selection and under the load-variant
// operations: both per-variant arrays follow every step.
#include "Prug.h"

#include "FileBlocks.h"
#include "PrugShared.h"
#include "TextError.h"

using namespace SpringValues;

namespace {
// Gives access to the record as a run of six floats, which requires ColdTemperature to stay its
// first member.
float* MaterialValues(TSpringMaterialValues& m)
{
    return &m.ColdTemperature;
}

constexpr int MaterialValueCount = 6;
// Stops the build when a member is added or removed without adjusting the count; it does not
// notice a changed order.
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

// --- what the multiple selection merges beyond the shared values ------------------

rigidopor::TScalarList TPrug::KindValues() const
{
    auto& s = const_cast<TPrug&>(*this);
    return {rigidopor::Real(s.RodLength, true), rigidopor::Real(s.TestTemperature, true)};
}

// Builds one flat list, variant after variant with six entries each: value k of variant i stands
// at 6 * i + k, so value 3 of variant 1 is entry 9. The count must not exceed the number of
// material records.
rigidopor::TScalarList TPrug::KindVariantValues(int count) const
{
    auto& materials = const_cast<TSpringMaterials&>(SpringMaterials);
    rigidopor::TScalarList list;
    for (int i = 0; i < count; ++i) {
        float* values = MaterialValues(materials.At(i));
        for (int k = 0; k < MaterialValueCount; ++k)
            list.push_back(rigidopor::Real(values[k], true));
    }
    return list;
}

// --- load variants -------------------------------------------------------------------

void TPrug::ClearVariant(int index)
{
    // Both slots are looked up before either is changed, so a bad index leaves the hanger as it
    // was.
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
    // The present count is a valid position for InsertVariant and means the end.
    return InsertVariant(OwnDisplacements.GetCount(), undo);
}

int TPrug::InsertVariant(int index, TUndoRecord* undo)
{
    // Both arrays must take the slot, or neither does.
    if (index < 0 || index > OwnDisplacements.GetCount() || index > SpringMaterials.GetCount())
        ThrowText(VariantInsertRangeText);
    OwnDisplacements.Insert(index, TTripleValues{});
    SpringMaterials.Insert(index, TSpringMaterialValues{});
    // Recorded after the insertion, because the entry takes the contents of the new slots.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantInserted, this, index, &OwnDisplacements.At(index), sizeof(TTripleValues),
                             &SpringMaterials.At(index), sizeof(TSpringMaterialValues), 1);
    return index;
}

void TPrug::DeleteVariant(int index, TUndoRecord* undo)
{
    if (undo != nullptr) {
        // The values must be saved before the deletion, while the slots still exist.
        const TTripleValues u = OwnDisplacements.At(index);
        const TSpringMaterialValues m = SpringMaterials.At(index);
        undo->AddVariantSlot(UndoVariantDeleted, this, index, &u, sizeof u, &m, sizeof m, 1);
    }
    OwnDisplacements.Delete(index);
    SpringMaterials.Delete(index);
}

void TPrug::CopyVariant(int target, int source)
{
    const TTripleValues u = OwnDisplacements.At(source);
    const TSpringMaterialValues m = SpringMaterials.At(source);
    // Source and target are all looked up before the first assignment, so a bad index cannot leave
    // only one array copied.
    TTripleValues& uTarget = OwnDisplacements.At(target);
    TSpringMaterialValues& mTarget = SpringMaterials.At(target);
    uTarget = u;
    mTarget = m;
}

void TPrug::LoadVariantFromBuffer(const char*& cursor, int index)
{
    TTripleValues& u = OwnDisplacements.At(index);
    TSpringMaterialValues& m = SpringMaterials.At(index);
    // Displacement first, then material: the order in which the undo entries receive them.
    ReadMemoryBlock(cursor, &u, sizeof u);
    ReadMemoryBlock(cursor, &m, sizeof m);
}
