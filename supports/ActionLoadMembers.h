/*
 * Implements the shared behaviour of load elements once, for any Self that derives from both
 * TActionLoadOf and its plain value block Data. Binary records and buffers treat that block as raw
 * bytes, whereas comparing, assigning and applying go field by field through the member pointers
 * in Self::Fields. The text records and the display of the action number handle ActionNumber here
 * and leave the rest to Self or to TElement. A field added to Data therefore reaches the binary
 * forms by itself, but the field-wise steps only once it is listed.
 */
#pragma once
// The steps of TActionLoadOf; included by the load elements' sources, each
// of which instantiates its own.
#include <tuple>

#include "ActionLoad.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DynLoadValues.h"
#include "FileBlocks.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "TextTools.h"

namespace actionload {
// The release from which the project record holds the whole block.
inline constexpr int WholeRecordRelease = 201911;

// Calls visit(mine.*field, theirs.*field) for every listed field, in order.
template <class Mine, class Theirs, class Fields, class Visit>
void ForEachField(Mine& mine, const Theirs& theirs, const Fields& fields, Visit&& visit)
{
    // The comma fold visits the fields strictly in list order and cannot stop early. A visitor
    // that is finished has to do nothing for the remaining fields.
    std::apply([&](auto... field) { (visit(mine.*field, theirs.*field), ...); }, fields);
}
} // namespace actionload

// Only the Data block is copied; everything else in the new element is as Self's constructor
// leaves it.
template <class Self, class Data>
TElement* TActionLoadOf<Self, Data>::Clone() const
{
    auto* copy = new Self();
    static_cast<Data&>(*copy) = Values();
    return copy;
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::ReadFromStream(std::FILE* file, int version)
{
    try {
        // Reading goes into a copy, so an error in either block leaves the element unchanged. For
        // an older record the copy also supplies the present values of the tail that is not in the
        // file.
        Data read = Values();
        auto* bytes = reinterpret_cast<char*>(&read);
        ReadFileBlock(file, bytes, Self::OldRecordSize);
        // The tail starts where the old record ends. With an OldRecordSize of 12 and a Data of 20
        // bytes, version 201911 reads 12 and then 8 bytes, while 201910 reads only the 12.
        if (version >= actionload::WholeRecordRelease)
            ReadFileBlock(file, bytes + Self::OldRecordSize, sizeof(Data) - Self::OldRecordSize);
        Values() = read;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// Must split the block at the same offset and release as ReadFromStream, or the records that
// follow would be read from the wrong position.
template <class Self, class Data>
void TActionLoadOf<Self, Data>::WriteToStream(std::FILE* file, int version) const
{
    const auto* bytes = reinterpret_cast<const char*>(&Values());
    WriteFileBlock(file, bytes, Self::OldRecordSize);
    if (version >= actionload::WholeRecordRelease)
        WriteFileBlock(file, bytes + Self::OldRecordSize, sizeof(Data) - Self::OldRecordSize);
}

// Writes exactly the sizeof(Data) bytes that GetDataSize reports and LoadFromBuffer takes back.
// The three must change together.
template <class Self, class Data>
void TActionLoadOf<Self, Data>::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, &Values(), sizeof(Data));
}

template <class Self, class Data>
void TActionLoadOf<Self, Data>::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, &Values(), sizeof(Data));
}

template <class Self, class Data>
void TActionLoadOf<Self, Data>::AssignGiven(const TElement* other)
{
    // The cast gives null both for a null pointer and for an element of another class, and then
    // nothing is assigned.
    const auto* source = dynamic_cast<const Self*>(other);
    if (source == nullptr)
        return;
    actionload::ForEachField(Values(), *source, Self::Fields,
                             [](auto& mine, const auto& theirs) { AssignLoadValueIfGiven(mine, theirs); });
}

template <class Self, class Data>
void TActionLoadOf<Self, Data>::MarkDifferences(const TElement* other)
{
    const auto* source = dynamic_cast<const Self*>(other);
    if (source == nullptr)
        return;
    actionload::ForEachField(Values(), *source, Self::Fields,
                             [](auto& mine, const auto& theirs) { MarkLoadValueIfDiffers(mine, theirs); });
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::IsSameClass(const TElement* other) const
{
    // An element of a class derived from Self also passes; null does not.
    return dynamic_cast<const Self*>(other) != nullptr;
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::MatchesGiven(const TElement* other) const
{
    const auto* source = dynamic_cast<const Self*>(other);
    if (source == nullptr)
        return false;
    bool equal = true;
    actionload::ForEachField(Values(), *source, Self::Fields, [&equal](const auto& mine, const auto& theirs) {
        // After the first difference the && skips the remaining comparisons, though the fields are
        // still visited.
        equal = equal && LoadValuesEqual(mine, theirs);
    });
    return equal;
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* source = dynamic_cast<const Self*>(other);
    if (source == nullptr)
        return false;
    bool any = false;
    actionload::ForEachField(Values(), *source, Self::Fields, [&](auto& mine, const auto& theirs) {
        // The call must stay to the left of the ||. If fields one and three differ, the other
        // order would stop calling after field one and leave field three unapplied.
        any = SnapshotLoadValueIfDiffers(mine, theirs, undo) || any;
    });
    return any;
}

template <class Self, class Data>
void TActionLoadOf<Self, Data>::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "%s,%d\n", Self::DatKeyword, GetPlaceNumber());
    FilePrintf(stream, "VAL,%d\n", Values().ActionNumber);
    // Self writes its own lines between VAL and END, with keys that its ReadDatValue understands.
    static_cast<Self&>(*this).WriteDatValues(stream);
    FilePrintf(stream, "END\n");
}

// There is no case for the keyword line that WriteDatRecords puts first, so the caller should have
// consumed it. Values are stored as they are read: if the stream ends before END, those already
// taken stay in the element.
template <class Self, class Data>
bool TActionLoadOf<Self, Data>::ReadDatRecords(std::FILE* stream)
{
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_VAL:
            Values().ActionNumber = line.NextInt();
            break;
        case DK_END:
            return true;
        default:
            static_cast<Self&>(*this).ReadDatValue(line);
            break;
        }
    }
    return false;
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::CheckModel(std::FILE*, int)
{
    return true;
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::IsUndefined() const
{
    // The action number alone decides, so an element with all its other values set still counts as
    // undefined without it.
    return !IsLoadValueGiven(Values().ActionNumber);
}

template <class Self, class Data>
void TActionLoadOf<Self, Data>::SetUndefined()
{
    MarkLoadValueNotGiven(Values().ActionNumber);
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::IsActionQuantity(const TQuantityInfo* quantity)
{
    // A null quantity is simply not an action quantity, and the callers then pass it on to
    // TElement.
    return quantity != nullptr && (quantity->id == Self::ActionQuantity || quantity->id == Self::SourceQuantity);
}

template <class Self, class Data>
char* TActionLoadOf<Self, Data>::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (IsActionQuantity(quantity))
        return FormatActionNumber(Values().ActionNumber, buffer, size);
    return TElement::FormatValue(quantity, buffer, size);
}

template <class Self, class Data>
const char* TActionLoadOf<Self, Data>::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (IsActionQuantity(quantity))
        return FormatActionNumber(Values().ActionNumber, EditText, sizeof EditText);
    return TElement::GetEditFormat(quantity);
}

template <class Self, class Data>
bool TActionLoadOf<Self, Data>::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (IsActionQuantity(quantity)) {
        // The action number is taken from the text alone; the number argument matters only to the
        // base class.
        ScanActionNumber(text, Values().ActionNumber);
        return true;
    }
    return TElement::SetValue(quantity, text, number);
}
