/*
 * Moves the six displacements of a cold spring between project files, byte buffers and data-file
 * blocks, and merges, compares and checks them. The values sit in the TRastagValues base, and most
 * methods lay a CPointValues view over that block, which does the work value by value. The view
 * relies on six consecutive floats with the linear ones first, so the order of the fields is part
 * of the file formats.
 */
#include "Rastag.h"

#include <typeinfo>

#include "DatRecordLine.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "PointValues.h"
#include "RecordEntries.h"
#include "TextError.h"
#include "TextTools.h"

using recordentries::Real;

namespace {
constexpr int ValueCount = 6;
constexpr int LinearCount = 3;

// The view holds a plain pointer, hence the const_cast. Const methods may therefore call only its
// operations that leave the values alone, such as Write, MatchesGiven and AreAllNotGiven.
CPointValues Values(const TRastagValues& values, int count = ValueCount)
{
    return CPointValues(const_cast<TRastagValues*>(&values), count, TValueType::Real);
}

const TRastagValues* ValuesOf(const TElement* element)
{
    // The conversion to the second base shifts the pointer to the value block, which a
    // reinterpreting cast would miss. Null and other classes give null.
    return dynamic_cast<const TRastag*>(element);
}

} // namespace

TElement* TRastag::Clone() const
{
    auto* copy = new TRastag();
    copy->CopyValues(*this);
    return copy;
}

bool TRastag::ReadFromStream(std::FILE* file, int version)
{
    try {
        // Reading goes straight into the element, so values read before a failure stay changed. A
        // record older than AngleRelease holds 12 bytes instead of 24, and the three angles keep
        // what they had.
        Values(*this, version >= AngleRelease ? ValueCount : LinearCount).Read(file);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TRastag::WriteToStream(std::FILE* file, int version) const
{
    Values(*this, version >= AngleRelease ? ValueCount : LinearCount).Write(file);
}

void TRastag::SaveToBuffer(char*& cursor) const
{
    // The cast narrows the copy to the plain values; copying from the element itself would take in
    // the other base and its virtual table pointer.
    WriteMemoryBlock(cursor, static_cast<const TRastagValues*>(this), sizeof(TRastagValues));
}

void TRastag::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, static_cast<TRastagValues*>(this), sizeof(TRastagValues));
}

void TRastag::AssignGiven(const TElement* other)
{
    if (IsSameClass(other))
        Values(*this).AssignGiven(ValuesOf(other));
}

void TRastag::MarkDifferences(const TElement* other)
{
    if (IsSameClass(other))
        Values(*this).MarkDifferences(ValuesOf(other));
}

bool TRastag::IsSameClass(const TElement* other) const
{
    // The null test must come first, because typeid of a dereferenced null pointer throws. The
    // types must be exactly equal, so a derived class does not match its base.
    return other != nullptr && typeid(*other) == typeid(*this);
}

bool TRastag::MatchesGiven(const TElement* other) const
{
    return IsSameClass(other) && Values(*this).MatchesGiven(ValuesOf(other));
}

bool TRastag::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    return IsSameClass(other) && Values(*this).ApplyGiven(ValuesOf(other), undo, -1);
}

void TRastag::CopyGivenValues(const TRastag& other)
{
    Values(*this).AssignGiven(static_cast<const TRastagValues*>(&other));
}

// The solvers know the block as "RASTYAG"; at a node its number stands in
// the head, so that the block reads back into that node.
void TRastag::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "RASTYAG,%d\n", GetPlaceNumber());
    // %G keeps six significant digits, so 123.4567 is written as 123.457 and a value read back may
    // differ slightly.
    FilePrintf(stream, "VAL,%G,%G,%G,%G,%G,%G\n", Real(RastagRM1), Real(RastagRM2), Real(RastagRM3), Real(RastagA),
               Real(RastagB), Real(RastagC));
    FilePrintf(stream, "END\n");
}

bool TRastag::ReadDatRecords(std::FILE* stream)
{
    return ReadPointBlock(stream, [this](TDatRecordLine& line) {
        // The fields are listed in the order the writer prints them. With several VAL lines the
        // last one wins, and values already taken stay even if the block ends without END.
        for (float* value : {&RastagRM1, &RastagRM2, &RastagRM3, &RastagA, &RastagB, &RastagC})
            *value = static_cast<float>(line.NextReal());
    });
}

// A cold spring cuts the pipe between two section points, so a run's end
// (where a node holds it) is no place for it either.
bool TRastag::CheckModel(std::FILE* stream, int)
{
    const char* kindName = GetElementKindName(GetKindCode());
    int run = 0, index = 0, last = 0;
    if (!GetRunPlace(*this, run, index, last)) {
        // No place on a run means either a node, which is an error here, or no place at all, which
        // passes.
        if (GetNode() == nullptr)
            return true;
        ReportError(stream, "[Ошибка] Узел №%d. %s: задан в узле.\n", GetNodeNumber(), kindName);
        return false;
    }
    bool passed = true;
    if (index == 0) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). %s: задан в начале участка.\n", run, 0, kindName);
        passed = false;
    }
    // Tested apart from the start, so a run with one section gets both messages.
    if (index == last) {
        ReportError(stream, "[Ошибка] Участок №%d(%d). %s: задан в конце участка.\n", run, last, kindName);
        passed = false;
    }
    return passed;
}

bool TRastag::IsUndefined() const
{
    return Values(*this).AreAllNotGiven();
}

void TRastag::SetUndefined()
{
    Values(*this).SetAllNotGiven();
}
