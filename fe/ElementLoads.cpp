/*
 * Keeps an element's loads by variant and stores them as binary records or prints them as text
 * lines. Variant v lives in slot v - 1 of loadSets, and a slot may be empty. The Find methods
 * answer null when the set or the record is absent, the GetOrAdd methods create whatever is
 * missing on the way, and the Remove methods for single loads leave the set itself in place.
 * Returned pointers stay owned by the load set.
 */
#include "ElementLoads.h"

#include "BaseFE.h"
#include "FileBlocks.h"
#include "RecordIO.h"
#include "TextTools.h"

namespace {
constexpr std::int32_t kTagFacePressure = 1;
constexpr std::int32_t kTagTemperature = 2;
constexpr std::int32_t kTagNodalFacePressure = 4;

template <class R>
R* FindByFace(const CRingList<R>& list, int face)
{
    // Returns the first match in insertion order. The GetOrAdd methods look here before appending,
    // so they add no second record for a face.
    for (R* record : list)
        if (record->face == face)
            return record;
    return nullptr;
}

template <class R>
void RemoveByFace(CRingList<R>& list, int face)
{
    if (R* record = FindByFace(list, face)) {
        // Unlinked before the delete, so the list does not keep a dangling pointer.
        list.Remove(record);
        delete record;
    }
}
} // namespace

CElementLoadSet::~CElementLoadSet()
{
    facePressures.DeleteItems();
    nodalFacePressures.DeleteItems();
    // The pair comes from new float[2], hence delete[]; null is allowed. The owner is only a back
    // pointer and is not deleted.
    delete[] temperature;
}

// Each load is preceded by its tag. Variant 2 with one pressure on face 3 gives 2, 1, 3, the value
// and the closing 0. Read must take the fields in this same order.
void CElementLoadSet::Write(std::FILE* stream) const
{
    WriteRecordInt(stream, variant);
    for (const CFacePressure* p : facePressures) {
        WriteRecordInt(stream, kTagFacePressure);
        WriteRecordInt(stream, p->face);
        WriteFileBlock(stream, &p->value, 4);
    }
    if (temperature != nullptr) {
        WriteRecordInt(stream, kTagTemperature);
        WriteFileBlock(stream, temperature, 8);
    }
    for (const CNodalFacePressure* p : nodalFacePressures) {
        WriteRecordInt(stream, kTagNodalFacePressure);
        WriteRecordInt(stream, p->face);
        WriteRecordInt(stream, p->flag);
        WriteFileBlock(stream, p->values, sizeof(p->values));
    }
    // No load uses tag 0, so it can end the set without a count in front.
    WriteRecordInt(stream, 0);
}

// Adds to what the set already holds; the lists are not emptied first.
void CElementLoadSet::Read(std::FILE* stream)
{
    variant = ReadRecordInt(stream);
    for (std::int32_t tag = ReadRecordInt(stream); tag != 0; tag = ReadRecordInt(stream)) {
        if (tag == kTagFacePressure) {
            auto* p = new CFacePressure;
            // Appended before its fields are read, so that the set already owns the record if a
            // short read throws.
            facePressures.Append(p);
            p->face = ReadRecordInt(stream);
            ReadFileBlock(stream, &p->value, 4);
        } else if (tag == kTagTemperature) {
            // A pair already present is reused, so a later temperature record overwrites it
            // instead of leaking it.
            if (temperature == nullptr)
                temperature = new float[2]{0.0f, 0.0f};
            ReadFileBlock(stream, temperature, 8);
        } else if (tag == kTagNodalFacePressure) {
            auto* p = new CNodalFacePressure(owner);
            nodalFacePressures.Append(p);
            p->face = ReadRecordInt(stream);
            p->flag = ReadRecordInt(stream);
            ReadFileBlock(stream, p->values, sizeof(p->values));
        }
    }
}

// Variants count from 1 and slots from 0.
CElementLoadSet* CBaseFE::FindLoadSet(int variant) const
{
    return loadSets.GetAt(variant - 1);
}

CElementLoadSet* CBaseFE::GetOrAddLoadSet(int variant)
{
    if (CElementLoadSet* set = FindLoadSet(variant))
        return set;
    auto* set = new CElementLoadSet(this, variant);
    // Until SetAt succeeds nobody else owns the new set, so a throw must delete it here.
    try {
        loadSets.SetAt(variant - 1, set);
    } catch (...) {
        delete set;
        throw;
    }
    return set;
}

CFacePressure* CBaseFE::FindFacePressure(int variant, int face) const
{
    const CElementLoadSet* set = FindLoadSet(variant);
    return set != nullptr ? FindByFace(set->facePressures, face) : nullptr;
}

CFacePressure* CBaseFE::GetOrAddFacePressure(int variant, int face)
{
    CElementLoadSet* set = GetOrAddLoadSet(variant);
    if (CFacePressure* found = FindByFace(set->facePressures, face))
        return found;
    // A new pressure starts at value 0 and flag 1; the caller fills in the value through the
    // returned pointer.
    auto* p = new CFacePressure;
    p->face = face;
    set->facePressures.Append(p);
    return p;
}

void CBaseFE::RemoveFacePressure(int variant, int face)
{
    if (CElementLoadSet* set = FindLoadSet(variant))
        RemoveByFace(set->facePressures, face);
}

CNodalFacePressure* CBaseFE::FindNodalFacePressure(int variant, int face) const
{
    const CElementLoadSet* set = FindLoadSet(variant);
    return set != nullptr ? FindByFace(set->nodalFacePressures, face) : nullptr;
}

CNodalFacePressure* CBaseFE::GetOrAddNodalFacePressure(int variant, int face)
{
    CElementLoadSet* set = GetOrAddLoadSet(variant);
    if (CNodalFacePressure* found = FindByFace(set->nodalFacePressures, face))
        return found;
    auto* p = new CNodalFacePressure(this);
    p->face = face;
    set->nodalFacePressures.Append(p);
    return p;
}

void CBaseFE::RemoveNodalFacePressure(int variant, int face)
{
    if (CElementLoadSet* set = FindLoadSet(variant))
        RemoveByFace(set->nodalFacePressures, face);
}

// Null means either no set for the variant or a set without temperature; callers cannot tell the
// two apart.
float* CBaseFE::FindTemperature(int variant) const
{
    const CElementLoadSet* set = FindLoadSet(variant);
    return set != nullptr ? set->temperature : nullptr;
}

float* CBaseFE::GetOrAddTemperature(int variant)
{
    CElementLoadSet* set = GetOrAddLoadSet(variant);
    if (set->temperature == nullptr)
        set->temperature = new float[2]{0.0f, 0.0f};
    return set->temperature;
}

void CBaseFE::RemoveTemperature(int variant)
{
    if (CElementLoadSet* set = FindLoadSet(variant)) {
        delete[] set->temperature;
        // Reset so that FindTemperature reports none and the destructor does not free the pair
        // again.
        set->temperature = nullptr;
    }
}

// Closes the gap in the numbering. Removing variant 2 of 4 moves old 3 and 4 into slots 1 and 2,
// and their variant fields drop to 2 and 3, which keeps variant equal to slot + 1. A number past
// the last slot changes nothing.
void CBaseFE::RemoveLoadVariant(int n)
{
    if (n < 1)
        ThrowText("Нарушение дипазона");
    if (n > loadSets.GetCount())
        return;
    loadSets.RemoveAt(n - 1);
    for (int slot = n - 1; slot < loadSets.GetCount(); ++slot)
        if (CElementLoadSet* set = loadSets.GetAt(slot))
            --set->variant;
}

void CBaseFE::WriteLoadLines(std::FILE* stream) const
{
    const int e = GetPosition();
    for (int slot = 0; slot < loadSets.GetCount(); ++slot) {
        const CElementLoadSet* set = loadSets.GetAt(slot);
        if (set == nullptr)
            continue;
        // The printed variant comes from the slot, not from the set's own field. Variant 2,
        // element 17, face 3 and pressure 1.5 print as "P,    2,ELEM,   17,    3,       1.5".
        const int v = slot + 1;
        for (const CFacePressure* p : set->facePressures)
            FilePrintf(stream, "P,%5d,ELEM,%5d,%5d,%10.5G\n", v, e, p->face, static_cast<double>(p->value));
        for (const CNodalFacePressure* p : set->nodalFacePressures) {
            FilePrintf(stream, "P,%5d,NODE,%5d,%5d", v, e, p->face);
            // Prints the first four of the eight values; the binary record carries all eight.
            for (int i = 0; i < 4; ++i)
                FilePrintf(stream, ",%10.5G", static_cast<double>(p->values[i]));
            FilePrintf(stream, "\n");
        }
        if (set->temperature != nullptr)
            FilePrintf(stream, "TEMP,%5d,ELEM,%5d,%10.5G,%10.5G\n", v, e, static_cast<double>(set->temperature[0]),
                       static_cast<double>(set->temperature[1]));
    }
}
