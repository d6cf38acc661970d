/*
 * Handles a single integer switch with the same machinery as larger blocks: Value wraps it in a
 * one-element CPointValues view that reads, writes, merges and compares it. Methods given another
 * element check its exact class before ValueOf supplies that element's switch. The solver text
 * records and the model check depend on the node instead and do not look at the switch.
 */
#include "Cap.h"

#include <cstring>
#include <typeinfo>

#include "Colors.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "ElementColors.h"
#include "FileBlocks.h"
#include "Node.h"
#include "Pipeline.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
constexpr std::uint32_t CapExistQuantity = 1209;

// Const is cast away so that const and changing methods share one helper; a const method must use
// the view only to read.
CPointValues Value(const std::int32_t& value)
{
    return CPointValues(const_cast<std::int32_t*>(&value), 1, TValueType::Integer);
}

// Null when the element is null or no cap; callers test IsSameClass first, so they do not pass
// that null on.
const std::int32_t* ValueOf(const TElement* element)
{
    const auto* other = dynamic_cast<const TCap*>(element);
    return other != nullptr ? &other->CapExist : nullptr;
}
} // namespace

TElement* TCap::Clone() const
{
    auto* copy = new TCap();
    copy->CapExist = CapExist;
    return copy;
}

CVector3D TCap::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorCap, bodies);
}

bool TCap::ReadFromStream(std::FILE* file, int)
{
    try {
        Value(CapExist).Read(file);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TCap::WriteToStream(std::FILE* file, int) const
{
    Value(CapExist).Write(file);
}

void TCap::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, &CapExist, sizeof CapExist);
}

void TCap::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, &CapExist, sizeof CapExist);
}

void TCap::AssignGiven(const TElement* other)
{
    if (IsSameClass(other))
        Value(CapExist).AssignGiven(ValueOf(other));
}

void TCap::MarkDifferences(const TElement* other)
{
    if (IsSameClass(other))
        Value(CapExist).MarkDifferences(ValueOf(other));
}

bool TCap::IsSameClass(const TElement* other) const
{
    return other != nullptr && typeid(*other) == typeid(*this);
}

bool TCap::MatchesGiven(const TElement* other) const
{
    return IsSameClass(other) && Value(CapExist).MatchesGiven(ValueOf(other));
}

bool TCap::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return IsSameClass(other) && Value(CapExist).ApplyGiven(ValueOf(other), undo, updateFlags);
}

void TCap::WriteDatRecords(std::FILE* stream, int)
{
    if (GetNode() == nullptr)
        return;
    FilePrintf(stream, "CAP,%d,\n", GetNodeNumber());
    FilePrintf(stream, "END\n");
}

bool TCap::ReadDatRecords(std::FILE* stream)
{
    // The lines carry nothing to store, so CapExist keeps its value through a read.
    return ReadPointBlock(stream, [](TDatRecordLine&) {});
}

bool TCap::CheckModel(std::FILE* stream, int)
{
    if (GetNode() == nullptr) {
        // One finding, one line of the listing.
        ReportError(stream, "[Ошибка]. Крышка: Задана не в узле.\n");
        return false;
    }
    // Two or more runs at the node raise only a warning: the counter is advanced here and the
    // check still passes.
    if (GetNode()->CountRuns() >= 2) {
        FilePrintf(stream, "[Предупреждение] Узел №%d. Проверьте задание днища / крышки.\n", GetNodeNumber());
        ++CheckWarningCount;
    }
    return true;
}

bool TCap::IsUndefined() const
{
    return !IsGivenValue(&CapExist);
}

void TCap::SetUndefined()
{
    SetNotGivenValue(&CapExist);
}

char* TCap::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // Without room for the terminator nothing is written; this also keeps size - 1 below from
    // wrapping round to a huge value.
    if (size == 0)
        return buffer;
    const char* text = quantity != nullptr && quantity->id == CapExistQuantity ? "Не определён" : "";
    std::size_t n = std::strlen(text);
    // Cuts the text to leave one byte for the terminator: a size of 4 keeps at most 3 bytes.
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}
