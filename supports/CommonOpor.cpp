/*
 * Keeps a general support as six stiffnesses and six displacements per load variant plus one set
 * of scalars, and moves it between the project file, a memory buffer, the text data file and the
 * editor. The two arrays run in parallel by variant index, so the variant operations change both
 * together. Project-file and buffer loads fill temporaries and commit them at the end, while the
 * data file reader writes straight into the support. Multiple selection relies on a reserved bit
 * pattern for "not given", which the matching and assigning methods skip. The first variant
 * decides which directions act in the model check and the data file.
 */
#include "CommonOpor.h"

#include <cmath>
#include <cstring>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "Node.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "ResAsStac.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
// As a float this pattern is a NaN, as an integer the largest 32-bit value, so one marker serves
// both types. A NaN never compares equal to anything, itself included, which is why the tests
// below look at bits and not at values.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;
// Releases that changed the record.
constexpr int VariantRecordsRelease = 202111;
// From this version the record also holds the three angular displacements and the limits; in an
// earlier one it ends after the angle.
constexpr int AngularDisplacementRelease = 200511;
// From this version both values of each Pdop pair are stored; before it only the first one is.
constexpr int SeismicLimitsRelease = 201811;
// Selected and unselected general supports share the options' colour.

std::uint32_t BitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool IsGiven(float value)
{
    return BitsOf(value) != NotGivenBits;
}

bool IsGiven(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) != NotGivenBits;
}

// The marker is built by copying bits. Converting the integer to float would give a large ordinary
// number that IsGiven accepts as a value.
float NotGivenFloat()
{
    float value;
    std::memcpy(&value, &NotGivenBits, sizeof value);
    return value;
}

void MarkNotGiven(float& value)
{
    value = NotGivenFloat();
}

void MarkNotGiven(std::int32_t& value)
{
    value = static_cast<std::int32_t>(NotGivenBits);
}

// The scalar values as one list of 32-bit words, in record order; the
// first three integers mark which words are integers.
template <class Visit>
void ForEachScalar(TCommonOporData& a, Visit&& visit)
{
    // The flag is true for these five values and false for the limits that follow. ApplyGiven uses
    // it to choose the undo flags; the other callers ignore it.
    visit(a.Ktr1, true);
    visit(a.Ktr2, true);
    visit(a.Oneway, true);
    visit(a.LCS, true);
    visit(a.Angle, true);
    for (auto& pair : a.Pdop)
        for (float& value : pair)
            visit(value, false);
    for (float& value : a.Ldop)
        visit(value, false);
}

// Visits matching fields of two supports in the same order as ForEachScalar. A new scalar must be
// added to both functions and to the file and buffer code, or it is lost in selection or storage.
// The first argument is not const so that a visitor can change it.
template <class Visit>
void ForEachScalarPair(TCommonOporData& a, const TCommonOporData& b, Visit&& visit)
{
    visit(a.Ktr1, b.Ktr1, true);
    visit(a.Ktr2, b.Ktr2, true);
    visit(a.Oneway, b.Oneway, true);
    visit(a.LCS, b.LCS, true);
    visit(a.Angle, b.Angle, true);
    for (int d = 0; d < 6; ++d)
        for (int k = 0; k < 2; ++k)
            visit(a.Pdop[d][k], b.Pdop[d][k], false);
    for (int d = 0; d < 3; ++d)
        visit(a.Ldop[d], b.Ldop[d], false);
}

// Does a given value of the other differ from this one?
bool Differs(float mine, float theirs)
{
    // Written as a negated equality so that a not-given value, being a NaN, differs from every
    // value. A given value can therefore replace an undefined one.
    return !(mine == theirs);
}

bool Differs(std::int32_t mine, std::int32_t theirs)
{
    return mine != theirs;
}

void WriteScalars(const TCommonOporData& d, char*& cursor)
{
    WriteMemoryBlock(cursor, &d.Ktr1, 4);
    WriteMemoryBlock(cursor, &d.Ktr2, 4);
    WriteMemoryBlock(cursor, &d.Oneway, 4);
    WriteMemoryBlock(cursor, &d.LCS, 4);
    WriteMemoryBlock(cursor, &d.Angle, 4);
    WriteMemoryBlock(cursor, d.Pdop, sizeof d.Pdop);
    WriteMemoryBlock(cursor, d.Ldop, sizeof d.Ldop);
}

// Five 4-byte scalars, 12 floats in Pdop and 3 in Ldop: 20 + 48 + 12 = 80 bytes. LoadFromBuffer
// tests the remaining length against this size, and the assertion stops the build if a field
// changes it.
constexpr std::size_t ScalarImageSize = 5 * 4 + sizeof(TCommonOporData::Pdop) + sizeof(TCommonOporData::Ldop);
static_assert(ScalarImageSize == 80);

const TCommonOpor* AsCommonOpor(const TElement* other)
{
    return dynamic_cast<const TCommonOpor*>(other);
}
} // namespace

TCommonOpor::TCommonOpor()
{
    // A new support starts with as many variants as its owner has, so both arrays have the same
    // length from the beginning.
    const int n = VariantCountOfOwner();
    Stiffness.Reset(n);
    Displacements.Reset(n);
}

TCommonOpor::~TCommonOpor() = default;

// Replaces the arrays whole, including their variant count, and copies not-given values too;
// AssignGiven is the selective counterpart. Only the support's own data is taken, so where it is
// placed does not change.
void TCommonOpor::Assign(const TCommonOpor& other)
{
    if (this == &other)
        return;
    Stiffness = other.Stiffness;
    Displacements = other.Displacements;
    static_cast<TCommonOporData&>(*this) = other;
}

TElement* TCommonOpor::CreateNew() const
{
    return new TCommonOpor();
}

TElement* TCommonOpor::Clone() const
{
    auto* copy = new TCommonOpor();
    copy->Assign(*this);
    return copy;
}

// --- project file ---------------------------------------------------------

bool TCommonOpor::ReadFromStream(std::FILE* file, int version)
{
    // A text error thrown while reading becomes a false result here, so callers need to test the
    // return value. Both layouts commit their copies last, which means false leaves the support
    // unchanged.
    try {
        if (version >= VariantRecordsRelease)
            ReadCurrentLayout(file);
        else
            ReadOldLayout(file, version);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// Everything is read into copies first, so a failed record leaves the
// support as it was.
void TCommonOpor::ReadCurrentLayout(std::FILE* file)
{
    TSixValueArray stiffness;
    TSixValueArray displacements;
    if (!stiffness.ReadFromStream(file) || !displacements.ReadFromStream(file))
        ThrowText("Ошибка при чтении файла!");
    TCommonOporData values;
    ReadFileBlock(file, &values.Ktr1, 4);
    ReadFileBlock(file, &values.Ktr2, 4);
    ReadFileBlock(file, &values.Oneway, 4);
    ReadFileBlock(file, &values.LCS, 4);
    ReadFileBlock(file, &values.Angle, 4);
    ReadFileBlock(file, values.Pdop, sizeof values.Pdop);
    ReadFileBlock(file, values.Ldop, sizeof values.Ldop);
    // From here on nothing is read any more. The swap brings in the new arrays with the variant
    // count the file gave, and the old ones are released with the locals.
    Stiffness.Swap(stiffness);
    Displacements.Swap(displacements);
    static_cast<TCommonOporData&>(*this) = values;
}

// Older records hold the first load variant only; the others keep theirs.
void TCommonOpor::ReadOldLayout(std::FILE* file, int version)
{
    TSixValues stiffness = Stiffness.At(0);
    TSixValues displacement = Displacements.At(0);
    // The scalars start from the present values because an old record may not contain all of them.
    // What the file lacks, such as the limits before AngularDisplacementRelease, stays as it was.
    TCommonOporData values = *this;
    ReadFileBlock(file, stiffness.Values, sizeof stiffness.Values);
    // The old record splits the displacement: the three linear components stand here, and the
    // three angular ones follow after the angle in versions that have them.
    ReadFileBlock(file, displacement.Values, 3 * sizeof(float));
    ReadFileBlock(file, &values.Ktr1, 4);
    ReadFileBlock(file, &values.Ktr2, 4);
    ReadFileBlock(file, &values.Oneway, 4);
    ReadFileBlock(file, &values.LCS, 4);
    ReadFileBlock(file, &values.Angle, 4);
    if (version >= AngularDisplacementRelease) {
        ReadFileBlock(file, displacement.Values + 3, 3 * sizeof(float));
        if (version >= SeismicLimitsRelease) {
            ReadFileBlock(file, values.Pdop, sizeof values.Pdop);
        } else {
            // These versions stored one limit per direction, six floats instead of twelve. The
            // second value of each pair keeps what the support held before.
            for (auto& pair : values.Pdop)
                ReadFileBlock(file, &pair[0], sizeof(float));
        }
        ReadFileBlock(file, values.Ldop, sizeof values.Ldop);
    }
    Stiffness.At(0) = stiffness;
    Displacements.At(0) = displacement;
    static_cast<TCommonOporData&>(*this) = values;
}

// Must mirror the two read layouts byte for byte, with the same version thresholds. Writing for a
// version before VariantRecordsRelease stores only the first load variant, so the others do not
// reach the file.
void TCommonOpor::WriteToStream(std::FILE* file, int version) const
{
    if (version >= VariantRecordsRelease) {
        Stiffness.WriteToStream(file);
        Displacements.WriteToStream(file);
        WriteFileBlock(file, &Ktr1, 4);
        WriteFileBlock(file, &Ktr2, 4);
        WriteFileBlock(file, &Oneway, 4);
        WriteFileBlock(file, &LCS, 4);
        WriteFileBlock(file, &Angle, 4);
        WriteFileBlock(file, Pdop, sizeof Pdop);
        WriteFileBlock(file, Ldop, sizeof Ldop);
        return;
    }
    // The old layout has no variant count, so the first variant must exist. For version 201000 the
    // record is 24 + 12 + 20 + 12 + 24 + 12 = 104 bytes long.
    const TSixValues& stiffness = Stiffness.At(0);
    const TSixValues& displacement = Displacements.At(0);
    WriteFileBlock(file, stiffness.Values, sizeof stiffness.Values);
    WriteFileBlock(file, displacement.Values, 3 * sizeof(float));
    WriteFileBlock(file, &Ktr1, 4);
    WriteFileBlock(file, &Ktr2, 4);
    WriteFileBlock(file, &Oneway, 4);
    WriteFileBlock(file, &LCS, 4);
    WriteFileBlock(file, &Angle, 4);
    if (version < AngularDisplacementRelease)
        return;
    WriteFileBlock(file, displacement.Values + 3, 3 * sizeof(float));
    if (version >= SeismicLimitsRelease) {
        WriteFileBlock(file, Pdop, sizeof Pdop);
    } else {
        for (const auto& pair : Pdop)
            WriteFileBlock(file, &pair[0], sizeof(float));
    }
    WriteFileBlock(file, Ldop, sizeof Ldop);
}

// --- buffer image ---------------------------------------------------------

int TCommonOpor::GetDataSize() const
{
    // Grows with the number of variants, so ask for it again after a variant was added or deleted
    // and before reserving a buffer for SaveToBuffer.
    return static_cast<int>(Stiffness.GetImageSize() + Displacements.GetImageSize() + ScalarImageSize);
}

void TCommonOpor::SaveToBuffer(char*& cursor) const
{
    Stiffness.SaveToBuffer(cursor);
    Displacements.SaveToBuffer(cursor);
    WriteScalars(*this, cursor);
}

void TCommonOpor::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX means that the caller does not know the length. The remaining length then stays
    // huge after every subtraction and the test for the scalars passes.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TCommonOpor::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* start = cursor;
    // Reads through a private pointer; the caller's cursor moves only after everything has been
    // loaded. If an exception leaves this method, both the cursor and the support are as before.
    const char* p = cursor;
    TSixValueArray stiffness;
    TSixValueArray displacements;
    stiffness.LoadFromBuffer(p, available);
    // The arrays vary in length, so the bytes used are measured from the pointer and taken off
    // what the next part may read.
    std::size_t used = static_cast<std::size_t>(p - start);
    displacements.LoadFromBuffer(p, available - used);
    used = static_cast<std::size_t>(p - start);
    if (available - used < ScalarImageSize)
        ThrowText("Не достаточная длина буфера");
    TCommonOporData values;
    ReadMemoryBlock(p, &values.Ktr1, 4);
    ReadMemoryBlock(p, &values.Ktr2, 4);
    ReadMemoryBlock(p, &values.Oneway, 4);
    ReadMemoryBlock(p, &values.LCS, 4);
    ReadMemoryBlock(p, &values.Angle, 4);
    ReadMemoryBlock(p, values.Pdop, sizeof values.Pdop);
    ReadMemoryBlock(p, values.Ldop, sizeof values.Ldop);
    Stiffness.Swap(stiffness);
    Displacements.Swap(displacements);
    static_cast<TCommonOporData&>(*this) = values;
    cursor = p;
}

// --- multiple selection -----------------------------------------------------

void TCommonOpor::AssignGiven(const TElement* other)
{
    // Copies only given values, so a partly filled template changes just the fields the user
    // entered. With different variant counts the common leading variants are copied: 3 here and 2
    // in the source fill variants 0 and 1.
    if (const TCommonOpor* source = AsCommonOpor(other)) {
        if (source == this)
            return;
        auto copyArray = [](TSixValueArray& to, const TSixValueArray& from) {
            const int n = to.GetCount() < from.GetCount() ? to.GetCount() : from.GetCount();
            for (int i = 0; i < n; ++i)
                for (int d = 0; d < 6; ++d)
                    if (IsGiven(from.At(i).Values[d]))
                        to.At(i).Values[d] = from.At(i).Values[d];
        };
        copyArray(Stiffness, source->Stiffness);
        copyArray(Displacements, source->Displacements);
        ForEachScalarPair(*this, *source, [](auto& mine, const auto& theirs, bool) {
            if (IsGiven(theirs))
                mine = theirs;
        });
        return;
    }
    // A support of another class converts itself into this one through FillCommonOpor; what it
    // overwrites is its own decision. An element that is no support is ignored.
    if (const auto* support = dynamic_cast<const TSupport*>(other))
        support->FillCommonOpor(this);
}

void TCommonOpor::MarkDifferences(const TElement* other)
{
    const TCommonOpor* source = AsCommonOpor(other);
    if (source == nullptr || source == this)
        return;
    auto markArray = [](TSixValueArray& mine, const TSixValueArray& theirs) {
        for (int i = 0; i < mine.GetCount(); ++i)
            for (int d = 0; d < 6; ++d) {
                float& value = mine.At(i).Values[d];
                // A value already marked stays marked, so after several calls only the values all
                // the supports agree on remain. With stiffness 100 here and 200 in the other, the
                // field becomes not given; a not-given value in the other also counts as
                // different.
                if (IsGiven(value) && Differs(value, theirs.At(i).Values[d]))
                    MarkNotGiven(value);
            }
    };
    markArray(Stiffness, source->Stiffness);
    markArray(Displacements, source->Displacements);
    ForEachScalarPair(*this, *source, [](auto& mine, const auto& theirs, bool) {
        if (IsGiven(mine) && Differs(mine, theirs))
            MarkNotGiven(mine);
    });
}

bool TCommonOpor::IsSameClass(const TElement* other) const
{
    return AsCommonOpor(other) != nullptr;
}

// A value not given on either side matches everything, so a template with a single filled field
// finds all supports that agree in that field. Variants beyond the shorter array are not compared.
bool TCommonOpor::MatchesGiven(const TElement* other) const
{
    const TCommonOpor* source = AsCommonOpor(other);
    if (source == nullptr)
        return false;
    auto arraysMatch = [](const TSixValueArray& a, const TSixValueArray& b) {
        const int n = a.GetCount() < b.GetCount() ? a.GetCount() : b.GetCount();
        for (int i = 0; i < n; ++i)
            for (int d = 0; d < 6; ++d) {
                const float x = a.At(i).Values[d];
                const float y = b.At(i).Values[d];
                if (IsGiven(x) && IsGiven(y) && Differs(x, y))
                    return false;
            }
        return true;
    };
    if (!arraysMatch(Stiffness, source->Stiffness) || !arraysMatch(Displacements, source->Displacements))
        return false;
    bool match = true;
    // Works on a copy because ForEachScalarPair wants a changeable first argument while this
    // method is const. The visitor cannot stop the walk, so it only clears a flag.
    TCommonOporData mine = *this;
    ForEachScalarPair(mine, *source, [&match](const auto& x, const auto& y, bool) {
        if (IsGiven(x) && IsGiven(y) && Differs(x, y))
            match = false;
    });
    return match;
}

bool TCommonOpor::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    const TCommonOpor* source = AsCommonOpor(other);
    if (source == nullptr)
        return false;
    // The loops run over this support's variants and index the source with the same number, so a
    // shorter source is refused before the first undo snapshot is taken.
    if (source->Stiffness.GetCount() < Stiffness.GetCount() ||
        source->Displacements.GetCount() < Displacements.GetCount())
        ThrowText(VariantRangeText);
    bool any = false;
    auto applyArray = [&](TSixValueArray& mine, const TSixValueArray& theirs) {
        for (int i = 0; i < mine.GetCount(); ++i)
            for (int d = 0; d < 6; ++d) {
                float& value = mine.At(i).Values[d];
                const float wanted = theirs.At(i).Values[d];
                if (IsGiven(wanted) && Differs(value, wanted)) {
                    if (undo != nullptr)
                        undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
                    any = true;
                }
            }
    };
    applyArray(Stiffness, source->Stiffness);
    applyArray(Displacements, source->Displacements);
    ForEachScalarPair(*this, *source, [&](auto& mine, const auto& wanted, bool ownFlags) {
        if (IsGiven(wanted) && Differs(mine, wanted)) {
            // Limits are recorded with the caller's updateFlags, while friction, one-sidedness,
            // the local system and the angle use UndoAllFlags, as the stiffnesses and
            // displacements do.
            if (undo != nullptr)
                undo->AddSnapshot(&mine, sizeof mine, ownFlags ? UndoAllFlags : updateFlags);
            any = true;
        }
    });
    return any;
}

bool TCommonOpor::IsUndefined() const
{
    // An array without variants counts as undefined, since there is no given value in it.
    auto arrayUndefined = [](const TSixValueArray& a) {
        for (int i = 0; i < a.GetCount(); ++i)
            for (float value : a.At(i).Values)
                if (IsGiven(value))
                    return false;
        return true;
    };
    if (!arrayUndefined(Stiffness) || !arrayUndefined(Displacements))
        return false;
    bool undefined = true;
    TCommonOporData values = *this;
    ForEachScalar(values, [&undefined](const auto& value, bool) {
        if (IsGiven(value))
            undefined = false;
    });
    return undefined;
}

// Marks every variant and every scalar but keeps the variant count. The result is a blank template
// for which IsUndefined returns true.
void TCommonOpor::SetUndefined()
{
    TSixValues none;
    for (float& value : none.Values)
        MarkNotGiven(value);
    Stiffness.Fill(none);
    Displacements.Fill(none);
    ForEachScalar(*this, [](auto& value, bool) { MarkNotGiven(value); });
}

// --- load variants ----------------------------------------------------------

void TCommonOpor::ClearVariant(int index)
{
    if (!Stiffness.IsIndex(index) || !Displacements.IsIndex(index))
        ThrowText(VariantRangeText);
    for (float& value : Stiffness.At(index).Values)
        MarkNotGiven(value);
    for (float& value : Displacements.At(index).Values)
        MarkNotGiven(value);
}

void TCommonOpor::SetVariantCount(int count)
{
    Stiffness.Reset(count);
    Displacements.Reset(count);
}

int TCommonOpor::AppendVariant(TUndoRecord* undo)
{
    // Inserting at the position equal to the count appends. The returned index is the old count,
    // so a third variant gets index 2.
    return InsertVariant(Stiffness.GetCount(), undo);
}

int TCommonOpor::InsertVariant(int index, TUndoRecord* undo)
{
    // Both arrays or neither.
    if (index < 0 || index > Stiffness.GetCount() || index > Displacements.GetCount())
        ThrowText(VariantInsertRangeText);
    Stiffness.Insert(index, TSixValues{});
    Displacements.Insert(index, TSixValues{});
    // Recorded after the insertion, because the addresses handed over must be those of the new
    // records.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantInserted, this, index, &Stiffness.At(index), sizeof(TSixValues),
                             &Displacements.At(index), sizeof(TSixValues), 1);
    return index;
}

void TCommonOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    if (undo != nullptr) {
        if (!Stiffness.IsIndex(index) || !Displacements.IsIndex(index))
            ThrowText(VariantRangeText);
        // Recorded before the deletion, while both records still exist at these addresses;
        // afterwards the index belongs to the next variant or to none.
        undo->AddVariantSlot(UndoVariantDeleted, this, index, &Stiffness.At(index), sizeof(TSixValues),
                             &Displacements.At(index), sizeof(TSixValues), 1);
    }
    Stiffness.Delete(index);
    Displacements.Delete(index);
}

void TCommonOpor::CopyVariant(int target, int source)
{
    if (!Stiffness.IsIndex(target) || !Stiffness.IsIndex(source) || !Displacements.IsIndex(target) ||
        !Displacements.IsIndex(source))
        ThrowText(VariantRangeText);
    Stiffness.At(target) = Stiffness.At(source);
    Displacements.At(target) = Displacements.At(source);
}

void TCommonOpor::LoadVariantFromBuffer(const char*& cursor, int index)
{
    if (!Stiffness.IsIndex(index) || !Displacements.IsIndex(index))
        ThrowText(VariantRangeText);
    // Expects the six stiffnesses first and then the six displacements of one variant, with no
    // count in front. No length is passed, so the caller must make sure that both records are in
    // the buffer.
    ReadMemoryBlock(cursor, &Stiffness.At(index), sizeof(TSixValues));
    ReadMemoryBlock(cursor, &Displacements.At(index), sizeof(TSixValues));
}

// --- named quantities -------------------------------------------------------

char* TCommonOpor::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // A null quantity or an empty buffer goes to the base class, because the cases below read the
    // id and write at least the terminating zero.
    if (quantity == nullptr || size == 0)
        return TOpor::FormatValue(quantity, buffer, size);
    switch (quantity->id) {
    case OnewayQuantity:
    case LcsQuantity: {
        const std::int32_t value = quantity->id == OnewayQuantity ? Oneway : LCS;
        // A value that is not given shows as an empty string, which keeps it apart from "Нет" for
        // zero.
        buffer[0] = '\0';
        if (IsGiven(value))
            std::snprintf(buffer, size, "%s", value != 0 ? "Да" : "Нет");
        return buffer;
    }
    case AngleQuantity:
        buffer[0] = '\0';
        if (IsGiven(Angle))
            std::snprintf(buffer, size, "%G град", static_cast<double>(Angle));
        return buffer;
    default:
        return TOpor::FormatValue(quantity, buffer, size);
    }
}

const char* TCommonOpor::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return nullptr;
    switch (quantity->id) {
    case FrictionViewQuantity: {
        // Null tells the caller that there is nothing to show, here when both coefficients are
        // zero. Otherwise 0.3 and 0 give "(0.3, 0)" in a buffer that the next call overwrites.
        if (Ktr1 == 0.0f && Ktr2 == 0.0f)
            return nullptr;
        static char text[64];
        std::snprintf(text, sizeof text, "(%G, %G)", static_cast<double>(Ktr1), static_cast<double>(Ktr2));
        return text;
    }
    case StiffnessViewQuantity: {
        const TPipeline* pipeline = GetPipeline();
        // Shows the variant the pipeline has as current. A support without a pipeline shows the
        // first one.
        const TSixValues& s = Stiffness.At(pipeline != nullptr ? pipeline->CurrentVariant : 0);
        return FormatValueTriples(s.Values, 11, s.Values + 3, 12);
    }
    case OporDispQuantity: {
        const TPipeline* pipeline = GetPipeline();
        const TSixValues& u = Displacements.At(pipeline != nullptr ? pipeline->CurrentVariant : 0);
        bool allZero = true;
        for (float value : u.Values)
            if (value != 0.0f)
                allZero = false;
        if (allZero)
            return nullptr;
        return FormatValueTriples(u.Values, 0, u.Values + 3, 4);
    }
    default:
        return nullptr;
    }
}

bool TCommonOpor::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity != nullptr && (quantity->id == OnewayQuantity || quantity->id == LcsQuantity)) {
        // With a general support as filter template the value is stored there, leaving this
        // support alone; otherwise it is stored here.
        auto* target = dynamic_cast<TCommonOpor*>(quantity->filterTemplate);
        if (target == nullptr)
            target = this;
        const std::int32_t value = text != nullptr && std::strcmp(text, "Да") == 0 ? 1 : 0;
        (quantity->id == OnewayQuantity ? target->Oneway : target->LCS) = value;
        return true;
    }
    return TOpor::SetValue(quantity, text, number);
}

// --- support operations -----------------------------------------------------

// A direction acts when the first load variant gives it a stiffness;
// friction makes X and Y act where Z does.
void TCommonOpor::GetActiveDirections(bool directions[6]) const
{
    if (Stiffness.GetCount() == 0)
        ThrowText(VariantRangeText);
    const float* s = Stiffness.At(0).Values;
    // With stiffness in Z only, Ktr1 = 0.3 and Ktr2 = 0, the result is X and Z acting and Y free.
    // Without a Z stiffness the coefficients have no effect.
    directions[0] = s[0] != 0.0f || (Ktr1 != 0.0f && s[2] != 0.0f);
    directions[1] = s[1] != 0.0f || (Ktr2 != 0.0f && s[2] != 0.0f);
    for (int d = 2; d < 6; ++d)
        directions[d] = s[d] != 0.0f;
}

bool TCommonOpor::HasFriction() const
{
    return Ktr1 != 0.0f || Ktr2 != 0.0f;
}

bool TCommonOpor::IsOneSided() const
{
    return Oneway != 0;
}

// Fills the target with an exact copy, marked values and variant count included. A null target is
// ignored.
void TCommonOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target != nullptr)
        target->Assign(*this);
}

void TCommonOpor::AssignFromCommonOpor(const TCommonOpor* source)
{
    if (source != nullptr)
        Assign(*source);
}

void TCommonOpor::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    GetPlaceAxes(x, y, z);
}

bool TCommonOpor::GetLocalSystemAngle(float& angle) const
{
    // When there is no local system, angle is left untouched, so read it only after a true result.
    if (LCS == 0)
        return false;
    angle = Angle;
    return true;
}

// --- model check -------------------------------------------------------------

bool TCommonOpor::CheckModel(std::FILE* stream, int)
{
    if (Stiffness.GetCount() == 0 || Displacements.GetCount() == 0)
        ThrowText(VariantRangeText);
    // The base check alone decides the return value. The findings below are warnings that raise
    // CheckWarningCount and never turn a passed check into a failed one.
    const bool passed = TOpor::CheckModel(stream);

    // The first variant says which directions act.
    const float* s = Stiffness.At(0).Values;
    const float* u = Displacements.At(0).Values;
    bool allFree = true;
    bool displacedFree = false;
    for (int d = 0; d < 6; ++d) {
        // A displacement in a direction without stiffness has nothing to act through. With only
        // the Z stiffness set and an X displacement of 5, displacedFree becomes true while allFree
        // turns false; both warnings appear if Z is zero too.
        if (s[d] != 0.0f)
            allFree = false;
        else if (u[d] != 0.0f)
            displacedFree = true;
    }

    char place[96] = "";
    if (const TSection* where = GetSection()) {
        const TSuperElement* run = where->GetRun();
        const int runNumber = run != nullptr ? run->GetNumber() : 0;
        const int index = where->GetIndex();
        // A negative index marks a bend, whose number is its bitwise complement: -1 gives 0 and -3
        // gives 2.
        if (index < 0)
            std::snprintf(place, sizeof place, "Участок №%d(%d отвод)", runNumber, ~index);
        else
            std::snprintf(place, sizeof place, "Участок №%d(%d)", runNumber, index);
    } else if (const TNode* at = GetNode()) {
        std::snprintf(place, sizeof place, "Узел №%d", at->GetNumber());
    } else {
        // A support that sits neither on a section nor on a node has no place to name, so the
        // warnings are skipped.
        return passed;
    }
    const char* kind = GetElementKindName(GetKindCode());
    if (kind == nullptr)
        kind = "";
    if (allFree) {
        FilePrintf(stream, "[Предупреждение] %s. %s: все жёсткости нулевые.\n", place, kind);
        ++CheckWarningCount;
    }
    if (displacedFree) {
        FilePrintf(stream, "[Предупреждение] %s. %s: не задана жёсткость при заданных собственных перемещениях.\n",
                   place, kind);
        ++CheckWarningCount;
    }
    return passed;
}

// --- result check ------------------------------------------------------------

void TCommonOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float* F = check.Record->Loads;
    float vertical = F[2];
    if (LCS == 1) {
        CVector3D e1, e2, e3;
        GetPlaceAxes(e1, e2, e3);
        // Loads in the local system are turned to the global vertical by adding the Z part of each
        // axis times its load. If the third axis points straight up and the others lie flat, this
        // gives F[2] again.
        vertical = F[0] * e1.z + F[1] * e2.z + F[2] * e3.z;
    }
    if (result->AnalysisKind == 1 && vertical > 0.0f) {
        // The same upward load is reported as lift-off for a one-sided support, which cannot pull,
        // and as an upward vertical load for one that holds both ways.
        if (Oneway == 1)
            ReportResultFinding(check, result, listing, "Отрыв от опоры.", SupportMarkLiftOff);
        else
            ReportResultFinding(check, result, listing, "Вертикальная нагрузка вверх.", SupportMarkUpwardLoad);
    }
    for (int d = 0; d < 6; ++d) {
        const float limit = Pdop[d][check.PairIndex];
        // Zero and not given both mean that no limit was set. Without this test a limit of zero
        // would report every load.
        if (!IsGiven(limit) || limit == 0.0f)
            continue;
        // The sign of the load does not matter and reaching the limit already counts: -500 against
        // 500 is reported. The loop ends at the first such direction, so a support gets at most
        // one overload finding per call.
        if (std::fabs(F[d]) >= limit) {
            ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", SupportMarkOverload);
            break;
        }
    }
}

// --- data file -----------------------------------------------------------------

// The first load variant's stiffness says what a direction is: 0 free,
// exactly 1.0 rigid, any other value elastic with a stiffness per variant.
void TCommonOpor::WriteDatRecords(std::FILE* stream, int)
{
    if (Stiffness.GetCount() == 0)
        ThrowText(VariantRangeText);
    FilePrintf(stream, "SUPPORT,%d,1\n", GetPlaceNumber());
    for (int i = 0; i < Displacements.GetCount(); ++i) {
        const float* u = Displacements.At(i).Values;
        FilePrintf(stream, "DISP,%G,%G,%G,%G,%G,%G,%d\n", static_cast<double>(u[0]), static_cast<double>(u[1]),
                   static_cast<double>(u[2]), static_cast<double>(u[3]), static_cast<double>(u[4]),
                   static_cast<double>(u[5]), i);
    }
    FilePrintf(stream, "TYPECS,%d\n", LCS);
    // The angle has a meaning only in the local system, so it is left out otherwise, and a reader
    // then keeps the angle it already has.
    if (LCS == 1)
        FilePrintf(stream, "ANGLE,%G\n", static_cast<double>(Angle));
    const float* first = Stiffness.At(0).Values;
    for (int d = 0; d < 6; ++d) {
        if (first[d] == 0.0f)
            continue;
        // Exact comparison is intended, as 1.0 is a mark and not a measured stiffness. A first
        // variant of 1.0 in Z writes "LINK,3,1" without STIFF lines; 250 writes "LINK,3,2" and one
        // STIFF line per variant.
        const bool rigid = first[d] == 1.0f;
        FilePrintf(stream, "LINK,%d,%d\n", d + 1, rigid ? 1 : 2);
        if (!rigid)
            for (int i = 0; i < Stiffness.GetCount(); ++i)
                FilePrintf(stream, "STIFF,%G,%d\n", static_cast<double>(Stiffness.At(i).Values[d]), i);
        // One-sidedness belongs to Z alone, so the other directions write 0. ReadDatRecords
        // ignores those zeros and takes the value from the Z block.
        FilePrintf(stream, "ONEWAY,%d\n", d == 2 ? Oneway : 0);
        if (d < 3)
            FilePrintf(stream, "CF_FRIC,%G,%G\n", static_cast<double>(Ktr1), static_cast<double>(Ktr2));
        FilePrintf(stream, "END\n");
    }
    // This END closes the support, while the one inside the loop closes a direction. Reading tells
    // them apart by whether a LINK block is open.
    FilePrintf(stream, "END\n");
}

// Reads the records WriteDatRecords produces, up to the END that closes the support or to the end
// of the file. Values go into the support as they are met, so there is no way back after an
// exception. The arrays must already have their variants, since no line changes the count.
bool TCommonOpor::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    int block = -1;      // direction 0..5 of the open block, 6 for a bad one
    bool inBlock = false;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_DISP: {
            // The variant number stands last on the line, so the six values are held here until
            // the target record is known.
            float u[6];
            for (float& value : u)
                value = static_cast<float>(line.NextReal());
            const std::int32_t i = line.NextInt(-1);
            TSixValues& record = Displacements.At(i);
            for (int d = 0; d < 6; ++d)
                record.Values[d] = u[d];
            break;
        }
        case DK_TYPECS:
            LCS = line.NextInt();
            break;
        case DK_ANGLE:
            Angle = static_cast<float>(line.NextReal());
            break;
        case DK_LINK: {
            const std::int32_t d = line.NextInt();
            const std::int32_t type = line.NextInt();
            inBlock = true;
            // The file counts directions from 1, so 3 becomes 2, the Z index. A number out of
            // range opens block 6, whose stiffnesses are dropped; the block still has to be open
            // so that its END is not taken for the end of the support.
            block = d >= 1 && d <= 6 ? d - 1 : 6;
            // A rigid link has no STIFF lines, so the mark 1.0 is put into every variant here, and
            // the writer will recognise the direction as rigid again.
            if (block < 6 && type == 1)
                for (int i = 0; i < Stiffness.GetCount(); ++i)
                    Stiffness.At(i).Values[block] = 1.0f;
            break;
        }
        case DK_STIFF: {
            if (!inBlock)
                break;
            const float value = static_cast<float>(line.NextReal());
            const std::int32_t i = line.NextInt(0);
            if (block < 6)
                Stiffness.At(i).Values[block] = value;
            break;
        }
        case DK_ONEWAY:
            if (inBlock && block == 2)
                Oneway = line.NextInt();
            break;
        case DK_CF_FRIC:
            // Friction is one pair for the whole support, though it is repeated in the X, Y and Z
            // blocks; the last one read remains.
            Ktr1 = static_cast<float>(line.NextReal());
            Ktr2 = static_cast<float>(line.NextReal());
            break;
        case DK_END:
            // An END with no open block closes the support and leaves the stream at the record
            // after it. Inside a block it only closes the direction, and reading goes on.
            if (!inBlock)
                return true;
            inBlock = false;
            block = -1;
            break;
        default:
            break;
        }
    }
    return true;
}
