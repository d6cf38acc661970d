/*
 * Holds one mass and three moments of inertia and carries them through project files, buffers,
 * text records, edit texts and the model check. The four reals sit in the base TMassValues, and
 * Values lays a view over them as one array, through which they are read, written, merged and
 * compared. The text forms repeat the single mass for three directions, and ReadDatRecords folds
 * the three back into one.
 */
#include "Mass.h"

#include <typeinfo>

#include "DatRecordLine.h"
#include "DynLib.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "RecordEntries.h"
#include "Section.h"
#include "TextError.h"
#include "TextTools.h"

using recordentries::Real;

namespace {
constexpr int ValueCount = 4;
constexpr std::uint32_t ValueMassQuantity = 1606;
constexpr int DynLibKind = 216;

// Relies on TMassValues being exactly ValueCount reals in a row. A field added or moved there
// changes the stream and buffer formats as well. The cast lets const methods such as WriteToStream
// use the same view.
CPointValues Values(const TMassValues& values)
{
    return CPointValues(const_cast<TMassValues*>(&values), ValueCount, TValueType::Real);
}

// Null for an element that is not a TMass, so callers test IsSameClass first.
const TMassValues* ValuesOf(const TElement* element)
{
    return dynamic_cast<const TMass*>(element);
}

} // namespace

TElement* TMass::Clone() const
{
    auto* copy = new TMass();
    copy->CopyValues(*this);
    return copy;
}

bool TMass::ReadFromStream(std::FILE* file, int)
{
    try {
        Values(*this).Read(file);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TMass::WriteToStream(std::FILE* file, int) const
{
    Values(*this).Write(file);
}

// Copies only the TMassValues part as raw bytes, nothing of TElement. LoadFromBuffer must take the
// same size.
void TMass::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, static_cast<const TMassValues*>(this), sizeof(TMassValues));
}

void TMass::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, static_cast<TMassValues*>(this), sizeof(TMassValues));
}

void TMass::AssignGiven(const TElement* other)
{
    if (IsSameClass(other))
        Values(*this).AssignGiven(ValuesOf(other));
}

void TMass::MarkDifferences(const TElement* other)
{
    if (IsSameClass(other))
        Values(*this).MarkDifferences(ValuesOf(other));
}

bool TMass::IsSameClass(const TElement* other) const
{
    return other != nullptr && typeid(*other) == typeid(*this);
}

bool TMass::MatchesGiven(const TElement* other) const
{
    return IsSameClass(other) && Values(*this).MatchesGiven(ValuesOf(other));
}

bool TMass::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    // The class test comes first, so an element of another class changes nothing and gives false.
    return IsSameClass(other) && Values(*this).ApplyGiven(ValuesOf(other), undo, -1);
}

void TMass::CopyGivenValues(const TMass& other)
{
    Values(*this).AssignGiven(static_cast<const TMassValues*>(&other));
}

void TMass::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "MASS,%d\n", GetPlaceNumber());
    FilePrintf(stream, "VAL,%G,%G,%G,%G,%G,%G\n", Real(MassM), Real(MassM), Real(MassM), Real(MassI1), Real(MassI2),
               Real(MassI3));
    FilePrintf(stream, "END\n");
}

bool TMass::ReadDatRecords(std::FILE* stream)
{
    // A line VAL,5,5,5,1,2,3 gives mass 5 and moments 1, 2 and 3. All three mass fields must be
    // consumed even though one is kept, or the moments would be read from the wrong places.
    return ReadPointBlock(stream, [this](TDatRecordLine& line) {
        // One mass for the three directions: the last one written stays.
        for (int i = 0; i < 3; ++i)
            MassM = static_cast<float>(line.NextReal());
        MassI1 = static_cast<float>(line.NextReal());
        MassI2 = static_cast<float>(line.NextReal());
        MassI3 = static_cast<float>(line.NextReal());
    });
}

// Goes on after a finding, so one pass reports them all, and returns false if there was at least
// one. On a run the mass must lie strictly between the ends, and its section must also hold an
// element of kind DynLibKind. The signs of the values are checked on runs and nodes alike; zero
// passes.
bool TMass::CheckModel(std::FILE* stream, int)
{
    const char* kindName = GetElementKindName(GetKindCode());
    bool passed = true;
    int run = 0, index = 0, last = 0;
    const bool onRun = GetRunPlace(*this, run, index, last);
    if (onRun) {
        if (index == 0) {
            ReportError(stream, "[Ошибка] Участок №%d(%d). %s: заданы в начале участка.\n", run, 0, kindName);
            passed = false;
        }
        if (index == last) {
            ReportError(stream, "[Ошибка] Участок №%d(%d). %s: заданы в конце участка.\n", run, last, kindName);
            passed = false;
        }
        if (GetSection()->FindElementOfKind(DynLibKind) == nullptr) {
            ReportError(stream, "[Ошибка] Участок №%d(%d). %s: Отсутствуют динамические степени свободы.\n", run,
                        index, kindName);
            passed = false;
        }
    } else if (GetNode() == nullptr) {
        return true;
    }

    // A mass on a node names the node, as the node elements' messages do.
    auto valueError = [&](const char* finding) {
        if (onRun)
            ReportError(stream, "[Ошибка] Участок №%d(%d). %s: %s\n", run, index, kindName, finding);
        else
            ReportError(stream, "[Ошибка] Узел №%d. %s: %s\n", GetNodeNumber(), kindName, finding);
        passed = false;
    };
    if (MassM < 0.0f)
        valueError("Отрицательная величина массы.");
    if (MassI1 < 0.0f)
        valueError("Отрицательная величина массового момента инерции вокруг X.");
    if (MassI2 < 0.0f)
        valueError("Отрицательная величина массового момента инерции вокруг Y.");
    if (MassI3 < 0.0f)
        valueError("Отрицательная величина массового момента инерции вокруг Z.");
    return passed;
}

bool TMass::IsUndefined() const
{
    return Values(*this).AreAllNotGiven();
}

void TMass::SetUndefined()
{
    Values(*this).SetAllNotGiven();
}

char* TMass::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || quantity->id != ValueMassQuantity)
        return TElement::FormatValue(quantity, buffer, size);
    if (size == 0)
        return buffer;
    buffer[0] = '\0';
    // The mass decides alone: without it the text is empty even if moments are given.
    if (!IsGivenValue(&MassM))
        return buffer;
    std::string text;
    FormatToString(text, "%f %f %f\n%f%f%f", Real(MassM), Real(MassM), Real(MassM), Real(MassI1), Real(MassI2),
                   Real(MassI3));
    // Cut to size - 1 characters, which leaves room for the terminator that copy does not write.
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    text.copy(buffer, n);
    buffer[n] = '\0';
    return buffer;
}

const char* TMass::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr || quantity->id != ValueMassQuantity)
        return nullptr;
    return MassText();
}

// Builds the text in the member editText, so the returned pointer is good only until the next call
// on this object. Moments that are all zero are left out: mass 5 gives "5.00, 5.00, 5.00", and one
// nonzero moment adds a second line with all three.
const char* TMass::MassText() const
{
    editText.clear();
    if (!IsGivenValue(&MassM))
        return editText.c_str();
    // Two decimals: the precision of a unit whose factor is 1.
    if (MassI1 != 0.0f || MassI2 != 0.0f || MassI3 != 0.0f)
        FormatToString(editText, "%3.2f, %3.2f, %3.2f\r\n%3.2f, %3.2f, %3.2f", Real(MassM), Real(MassM), Real(MassM),
                       Real(MassI1), Real(MassI2), Real(MassI3));
    else
        FormatToString(editText, "%3.2f, %3.2f, %3.2f", Real(MassM), Real(MassM), Real(MassM));
    return editText.c_str();
}

const char* TMass::GetLabelText(int quantity, char* buffer, std::size_t size)
{
    if (quantity != static_cast<int>(ValueMassQuantity) || buffer == nullptr || size == 0)
        return nullptr;
    // Copied into the caller's buffer, cut to fit if need be, so the label does not depend on
    // editText staying unchanged.
    std::snprintf(buffer, size, "%s", MassText());
    return buffer;
}
