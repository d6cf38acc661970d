/*
 * Holds six integer switches and moves them between the project file, memory blocks, the solvers'
 * data file and the editors. File access, given-value merging and the undefined state go through
 * Values, which wraps the array in a CPointValues. The merging methods first require an equal
 * class through IsSameClass, so SwitchesOf finds an array to hand over. SwitchText turns the
 * switches into characters for FormatValue and GetEditFormat, and SetValue takes such characters
 * back.
 */
#include "DynLib.h"

#include <cstring>
#include <typeinfo>

#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
constexpr int SwitchCount = 6;
constexpr std::uint32_t DynLibQuantity = 1601;
constexpr std::uint32_t DisposeMassQuantity = 1602;

CPointValues Values(const std::int32_t (&switches)[SwitchCount])
{
    // CPointValues takes a non-const pointer, so the const is cast away here. Const methods must
    // therefore call only operations on the result that leave the numbers alone.
    return CPointValues(const_cast<std::int32_t*>(switches), SwitchCount, TValueType::Integer);
}

const std::int32_t* SwitchesOf(const TElement* element)
{
    const auto* other = dynamic_cast<const TDynLib*>(element);
    // Null stands for a null element as well as for one of another class.
    return other != nullptr ? other->Switches : nullptr;
}

// Covers the quantities that are shown as switch text. Writing is narrower: SetValue takes
// DisposeMassQuantity alone and passes DynLibQuantity to the base.
bool IsSwitchQuantity(const TQuantityInfo* quantity)
{
    return quantity != nullptr && (quantity->id == DynLibQuantity || quantity->id == DisposeMassQuantity);
}
} // namespace

TElement* TDynLib::Clone() const
{
    auto* copy = new TDynLib();
    copy->CopyValues(*this);
    return copy;
}

void TDynLib::CopyValues(const TDynLib& other)
{
    std::memcpy(Switches, other.Switches, sizeof Switches);
}

int TDynLib::CountDofs() const
{
    int count = 0;
    for (std::int32_t value : Switches)
        if (value != 0)
            ++count;
    return count;
}

bool TDynLib::ReadFromStream(std::FILE* file, int)
{
    try {
        Values(Switches).Read(file);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TDynLib::WriteToStream(std::FILE* file, int) const
{
    Values(Switches).Write(file);
}

void TDynLib::SaveToBuffer(char*& cursor) const
{
    // The block is the raw array, so its size must stay equal to GetDataSize and to what
    // LoadFromBuffer reads.
    WriteMemoryBlock(cursor, Switches, sizeof Switches);
}

void TDynLib::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, Switches, sizeof Switches);
}

void TDynLib::AssignGiven(const TElement* other)
{
    if (IsSameClass(other))
        Values(Switches).AssignGiven(SwitchesOf(other));
}

void TDynLib::MarkDifferences(const TElement* other)
{
    if (IsSameClass(other))
        Values(Switches).MarkDifferences(SwitchesOf(other));
}

bool TDynLib::IsSameClass(const TElement* other) const
{
    // Compares the exact dynamic types, so an element of a derived class does not count as equal.
    return other != nullptr && typeid(*other) == typeid(*this);
}

bool TDynLib::MatchesGiven(const TElement* other) const
{
    return IsSameClass(other) && Values(Switches).MatchesGiven(SwitchesOf(other));
}

bool TDynLib::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return IsSameClass(other) && Values(Switches).ApplyGiven(SwitchesOf(other), undo, updateFlags);
}

// At a node its number stands in the head, so that the block reads back
// into that node.
void TDynLib::WriteDatRecords(std::FILE* stream, int)
{
    int on[SwitchCount];
    for (int i = 0; i < SwitchCount; ++i)
        on[i] = Switches[i] != 0 ? 1 : 0;
    FilePrintf(stream, "DYNLIB,%d\n", GetPlaceNumber());
    FilePrintf(stream, "VAL,%d,%d,%d,%d,%d,%d\n", on[0], on[1], on[2], on[3], on[4], on[5]);
    FilePrintf(stream, "END\n");
}

bool TDynLib::ReadDatRecords(std::FILE* stream)
{
    // The fields fill the switches in array order, the order in which WriteDatRecords prints them
    // after VAL.
    return ReadPointBlock(stream, [this](TDatRecordLine& line) {
        for (std::int32_t& value : Switches)
            value = line.NextInt();
    });
}

// Degrees of freedom at a node are at home there, as a mass at a node is.
bool TDynLib::CheckModel(std::FILE* stream, int)
{
    int run = 0, index = 0, last = 0;
    // Without a place on a run there is no end to compare with, so the check passes.
    if (!GetRunPlace(*this, run, index, last))
        return true;
    bool passed = true;
    // The two ends are tested separately: on a run whose last index is 0 both errors are reported.
    if (index == 0) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). Динамические степени свободы заданы в начале участка.\n", run,
                    0);
        passed = false;
    }
    if (index == last) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). Динамические степени свободы заданы в конце участка.\n", run,
                    last);
        passed = false;
    }
    return passed;
}

bool TDynLib::IsUndefined() const
{
    return Values(Switches).AreAllNotGiven();
}

void TDynLib::SetUndefined()
{
    Values(Switches).SetAllNotGiven();
}

std::string TDynLib::SwitchText() const
{
    std::string text;
    // Only the first switch decides whether there is a text. Switches 1,1,0,0,0,1 give "110001".
    if (!IsGivenValue(&Switches[0]))
        return text;
    for (std::int32_t value : Switches)
        text.push_back(value != 0 ? '1' : '0');
    return text;
}

char* TDynLib::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (!IsSwitchQuantity(quantity))
        return TElement::FormatValue(quantity, buffer, size);
    if (size == 0)
        return buffer;
    const std::string text = SwitchText();
    // One byte is kept for the terminator: a buffer of 4 receives "110" from "110001".
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    text.copy(buffer, n);
    buffer[n] = '\0';
    return buffer;
}

const char* TDynLib::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (!IsSwitchQuantity(quantity))
        return nullptr;
    // The text is kept in a member so that the returned pointer outlives the call. The next call
    // for a switch quantity overwrites it.
    editText = SwitchText();
    return editText.c_str();
}

bool TDynLib::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr || quantity->id != DisposeMassQuantity)
        return TElement::SetValue(quantity, text, number);
    if (text == nullptr)
        return true;
    // Stops at the end of a short text: "101" sets the first three switches to 1, 0, 1 and leaves
    // the rest. A character other than '1' counts as 0.
    for (int i = 0; i < SwitchCount && text[i] != '\0'; ++i)
        Switches[i] = text[i] == '1' ? 1 : 0;
    return true;
}
