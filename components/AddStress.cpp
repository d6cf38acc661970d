/*
 * Treats three stresses as one row of floats: the Values helpers wrap the inherited value block in
 * a CPointValues view, and that view does the reading, writing, merging, comparing and
 * undefined-value work. Methods that take another element first pass through IsSameClass, so a
 * null or foreign element leaves the values alone. Text records bypass the view and name the three
 * fields directly.
 */
#include "AddStress.h"

#include <typeinfo>

#include "DatRecordLine.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "PointValues.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Must equal the number of floats in TAddStressValues, since the view gets only an address and
// this count.
constexpr int ValueCount = 3;

CPointValues Values(TAddStressValues& values)
{
    return CPointValues(&values, ValueCount, TValueType::Real);
}

CPointValues Values(const TAddStressValues& values)
{
    // Dropping const lets one view type serve both cases; const methods may therefore use the view
    // only for operations that read.
    return Values(const_cast<TAddStressValues&>(values));
}

const TAddStress* AsAddStress(const TElement* element)
{
    return dynamic_cast<const TAddStress*>(element);
}
} // namespace

TElement* TAddStress::Clone() const
{
    auto* copy = new TAddStress();
    copy->CopyValues(*this);
    return copy;
}

bool TAddStress::ReadFromStream(std::FILE* file, int)
{
    try {
        Values(*this).Read(file);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TAddStress::WriteToStream(std::FILE* file, int) const
{
    Values(*this).Write(file);
}

void TAddStress::SaveToBuffer(char*& cursor) const
{
    // The cast matters: the values are a second base, so their address differs from that of the
    // element. The block is 3 * 4 = 12 bytes.
    WriteMemoryBlock(cursor, static_cast<const TAddStressValues*>(this), sizeof(TAddStressValues));
}

void TAddStress::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, static_cast<TAddStressValues*>(this), sizeof(TAddStressValues));
}

void TAddStress::AssignGiven(const TElement* other)
{
    if (IsSameClass(other))
        Values(*this).AssignGiven(static_cast<const TAddStressValues*>(AsAddStress(other)));
}

void TAddStress::MarkDifferences(const TElement* other)
{
    if (IsSameClass(other))
        Values(*this).MarkDifferences(static_cast<const TAddStressValues*>(AsAddStress(other)));
}

bool TAddStress::IsSameClass(const TElement* other) const
{
    // Null is tested first because typeid of a dereferenced null pointer throws. The match is on
    // the exact dynamic type, so a derived class does not count as the same.
    return other != nullptr && typeid(*other) == typeid(*this);
}

bool TAddStress::MatchesGiven(const TElement* other) const
{
    return IsSameClass(other) && Values(*this).MatchesGiven(static_cast<const TAddStressValues*>(AsAddStress(other)));
}

bool TAddStress::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return IsSameClass(other) &&
           Values(*this).ApplyGiven(static_cast<const TAddStressValues*>(AsAddStress(other)), undo, updateFlags);
}

void TAddStress::CopyGivenValues(const TAddStress& other)
{
    Values(*this).AssignGiven(static_cast<const TAddStressValues*>(&other));
}

// At a node the node's number stands in the head, so that the block reads
// back into the node it was written from.
void TAddStress::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "ADDSTRESS,%d\n", GetPlaceNumber());
    // %G keeps six significant digits: 123.4567 is written as 123.457, so a text round trip can
    // round a value.
    FilePrintf(stream, "VAL,%G,%G,%G\n", static_cast<double>(AddStressSig2), static_cast<double>(AddStressSigRk),
               static_cast<double>(AddStressSigAf));
    FilePrintf(stream, "END\n");
}

bool TAddStress::ReadDatRecords(std::FILE* stream)
{
    // The reads follow the order in which WriteDatRecords prints the VAL line; change both
    // together.
    return ReadPointBlock(stream, [this](TDatRecordLine& line) {
        AddStressSig2 = static_cast<float>(line.NextReal());
        AddStressSigRk = static_cast<float>(line.NextReal());
        AddStressSigAf = static_cast<float>(line.NextReal());
    });
}

bool TAddStress::CheckModel(std::FILE* stream, int)
{
    int run = 0, index = 0, last = 0;
    if (!GetRunPlace(*this, run, index, last))
        return true;
    const char* kindName = GetElementKindName(GetKindCode());
    bool passed = true;
    if (index == 0) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). %s: заданы в начале участка.\n", run, 0, kindName);
        passed = false;
    }
    // Not an else branch: when index and last are both 0, both errors are reported.
    if (index == last) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). %s: заданы в конце участка.\n", run, last, kindName);
        passed = false;
    }
    return passed;
}

bool TAddStress::IsUndefined() const
{
    return Values(*this).AreAllNotGiven();
}

void TAddStress::SetUndefined()
{
    Values(*this).SetAllNotGiven();
}
