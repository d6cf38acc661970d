// The reducer: its records in the project file, in byte buffers and in the
// solvers' data file, its check, the multiple selection over its own values
// and its named quantities.
#include "Reducer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "ElementColors.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "FittingValues.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "RecordEntries.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "UnitGroup.h"

using recordentries::Real;
using recordentries::NextFloat;

namespace {
constexpr int SegmentRecordRelease = 201606;  // the common segment record
constexpr int TypePairRelease = 201008;       // Type and Subtype as two words
constexpr int TypeCodeRelease = 200806;       // one type code, Siso, C1, Qpro, Wiso
constexpr int AllowanceRelease = 201705;      // C11 .. V2 and Ny
constexpr int LoadRelease = 202005;           // Q1 .. Q3
constexpr int VariantValuesRelease = 202110;  // last release with variant values here
constexpr int SingleWallRelease = 201009;     // up to here S2 follows S1

constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

// Offsets count from TReducerAttrib, not from TReducer, so the table has to be applied to the
// address of that base. The flag marks the two integer values.
#define FIELD(name, integer) {offsetof(TReducerAttrib, name), integer}
constexpr TFieldSpec ReducerFields[] = {
    FIELD(Type, true), FIELD(Subtype, true), FIELD(Dh1, false),  FIELD(S1, false),   FIELD(Dh2, false),
    FIELD(S2, false),  FIELD(C1, false),     FIELD(C11, false),  FIELD(C12, false),  FIELD(C2, false),
    FIELD(C3, false),  FIELD(V1, false),     FIELD(V2, false),   FIELD(Siso, false), FIELD(Wmat, false),
    FIELD(Wiso, false), FIELD(Length, false),
};
#undef FIELD
static_assert(std::size(ReducerFields) == 17, "every reducer value takes part");
// Length is not recorded for undo nor cleared with the others.
const CFieldTable AllValues(ReducerFields, 17);
// Takes the first sixteen entries of the table, so Length has to stay last; a new value belongs
// before it, with both counts and the assertion raised.
const CFieldTable EditedValues(ReducerFields, 16);

// The entries after the common record, the type word handed over in its
// stored form (a pair from 201008, one code before).
template <class Transfer>
void TransferEntries(TReducerAttrib& r, TSegmentLoadValues& first, std::int32_t (&type)[2], int v,
                     const Transfer& transfer)
{
    // The calls are the file layout: moving or adding one shifts everything behind it. For release
    // 201008, for example, eleven entries pass: four sizes, Wmat, two type words, Siso, C1,
    // PipeQpro and Wiso, 44 bytes in all.
    transfer(r.Dh1);
    transfer(r.S1);
    transfer(r.Dh2);
    transfer(r.S2);
    transfer(r.Wmat);
    if (v >= TypePairRelease) {
        transfer(type[0]);
        transfer(type[1]);
    } else if (v >= TypeCodeRelease) {
        transfer(type[0]);
    }
    if (v >= TypeCodeRelease) {
        transfer(r.Siso);
        transfer(r.C1);
    }
    if (v >= AllowanceRelease) {
        transfer(r.C11);
        transfer(r.C12);
        transfer(r.C2);
        transfer(r.C3);
        transfer(r.V1);
        transfer(r.V2);
        // PipeNy, PipeQpro and PipeQ1 to PipeQ3 belong to the first load variant. After release
        // 202110 they drop out of this record while the entries around them stay.
        if (v <= VariantValuesRelease)
            transfer(first.PipeNy);
    }
    // The same release gate as above, opened a second time because these two entries come after
    // the allowances in the record.
    if (v >= TypeCodeRelease) {
        if (v <= VariantValuesRelease)
            transfer(first.PipeQpro);
        transfer(r.Wiso);
    }
    if (v >= LoadRelease && v <= VariantValuesRelease) {
        transfer(first.PipeQ1);
        transfer(first.PipeQ2);
        transfer(first.PipeQ3);
    }
}

bool NeedsVariantRecord(int version)
{
    // Both branches together mean releases 200806 to 202110, the ones in which TransferEntries
    // moves at least one variant value.
    return version >= AllowanceRelease ? version <= VariantValuesRelease
                                       : version >= TypeCodeRelease;
}

int NormOf(const TSegment& segment)
{
    const TPipeline* pipeline = segment.GetPipeline();
    // A segment without a pipeline counts as norm 1, for which the data file gets the plain C1
    // line.
    return pipeline != nullptr ? pipeline->NormCode : 1;
}

void UnitOf(const TQuantityInfo* quantity, float& factor, const char*& name)
{
    factor = 1.0f;
    name = "";
    if (const CUnitGroup* group = quantity->GetUnitGroup()) {
        factor = group->GetCurrentFactor();
        if (const char* current = group->GetCurrentName())
            name = current;
    }
    // A zero factor becomes 1, since FormatValue divides by it. SetValue multiplies by the same
    // factor, so a text that was shown reads back to about the same sizes.
    if (!(factor != 0.0f))
        factor = 1.0f;
}

// SetValue and MarkValueMixed work on the quantity's filter template, as
// the element's own operations do.
TReducer* TargetOf(const TQuantityInfo* quantity, TReducer* self)
{
    // The cast gives null for a missing template and for one of another class; in both cases the
    // element itself is the target.
    if (quantity != nullptr)
        if (auto* reducer = dynamic_cast<TReducer*>(quantity->filterTemplate))
            return reducer;
    return self;
}
} // namespace

std::int32_t ReducerTypeFromIndex(int index)
{
    // List position 0 is type 1 and position 1 is type 2. Any other position gives 0, which
    // ReducerIndexFromType turns into -1, no selection.
    return index == 0 ? 1 : index == 1 ? 2 : 0;
}

int ReducerIndexFromType(std::int32_t type)
{
    return type == 1 ? 0 : type == 2 ? 1 : -1;
}

std::int32_t EncodeReducerType(std::int32_t type, std::int32_t subtype)
{
    // Type 2 with subtype 1 gives 21. A type other than 1 or 2 adds nothing, so the code is then
    // the subtype alone. The sum is unsigned because an odd subtype, such as the not-given
    // pattern, could overflow a signed one.
    const std::int32_t base = type == 1 ? 10 : type == 2 ? 20 : 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(subtype));
}

// The codes the writer makes for the two types with Subtype 0 or 1 come
// back as written. Any other code is read by the old rule: type 2, and
// subtype 1 for codes from 10 up or below -9.
void DecodeReducerType(std::int32_t code, std::int32_t& type, std::int32_t& subtype)
{
    if (code == 10 || code == 11 || code == 20 || code == 21) {
        type = code / 10;
        subtype = code % 10;
        return;
    }
    type = 2;
    // One unsigned comparison tests the range -9 to 9: code 5 gives 14 and subtype 0, code 12
    // gives 21 and subtype 1, and -10 wraps to a huge number and also gives 1.
    subtype = static_cast<std::uint32_t>(code) + 9u > 18u ? 1 : 0;
}

TElement* TReducer::Clone() const
{
    auto* copy = new TReducer();
    copy->AssignReducerData(this);
    return copy;
}

CVector3D TReducer::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorReducer, bodies);
}

// --- project file ---

void TReducer::WriteToStream(std::FILE* file, int version) const
{
    WriteFittingHead(*this, file, version, NeedsVariantRecord(version), SegmentRecordRelease);
    // TransferEntries takes references it may write to, as reading uses it too, so this const
    // method hands it copies.
    TReducerAttrib values = *this;
    std::int32_t type[2] = {Type, Subtype};
    // Before 201008 the single type word holds the combined code, 11 for type 1 with subtype 1.
    // Releases before 200806 store no type, and the code is then simply not written.
    if (version < TypePairRelease)
        type[0] = EncodeReducerType(Type, Subtype);
    TSegmentLoadValues first = FirstLoadValues(*this);
    TransferEntries(values, first, type, version, CEntryWriter(file));
}

bool TReducer::ReadFromStream(std::FILE* file, int version)
{
    try {
        // The head comes first in the record, so it has to be read before the entries, which start
        // where it ends.
        if (!ReadFittingHead(*this, file, version, NeedsVariantRecord(version), SegmentRecordRelease))
            return false;
        // Read into copies: a record that breaks off leaves the reducer as it was.
        TReducerAttrib values = *this;
        // The words start from the present type. A record older than 200806 has no type entry, and
        // neither branch below runs, so Type and Subtype stay as they are.
        std::int32_t type[2] = {Type, Subtype};
        TSegmentLoadValues first = FirstLoadValues(*this);
        TransferEntries(values, first, type, version, CEntryReader(file));
        if (version >= TypePairRelease) {
            values.Type = type[0];
            values.Subtype = type[1];
        } else if (version >= TypeCodeRelease) {
            DecodeReducerType(type[0], values.Type, values.Subtype);
        }
        // S2 is in these records as well and had to be read to keep the later entries in step, but
        // its value gives way to S1.
        if (version <= SingleWallRelease)
            values.S2 = values.S1;
        values.Length = Length;
        static_cast<TReducerAttrib&>(*this) = values;
        // Reached only after every entry was read. The variant values start from the present ones,
        // so those that the release does not hold go back unchanged.
        KeepFirstLoadValues(*this, first);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// --- byte buffers ---

int TReducer::GetDataSize() const
{
    return TSegment::GetDataSize() + ReducerBufferExtra;
}

void TReducer::SaveToBuffer(char*& cursor) const
{
    TSegment::SaveToBuffer(cursor);
    const TReducerAttrib& r = *this;
    // Sixteen 4-byte values, 64 bytes, follow the segment's own image. The order is that of the
    // list in LoadFromBuffer and differs from the project record; Length is not among them. A
    // value added here has to be added there and to the size that GetDataSize reports.
    for (const void* value : {static_cast<const void*>(&r.Type), static_cast<const void*>(&r.Subtype),
                              static_cast<const void*>(&r.Dh1), static_cast<const void*>(&r.S1),
                              static_cast<const void*>(&r.Dh2), static_cast<const void*>(&r.S2),
                              static_cast<const void*>(&r.Wmat), static_cast<const void*>(&r.Siso),
                              static_cast<const void*>(&r.C1), static_cast<const void*>(&r.C11),
                              static_cast<const void*>(&r.C12), static_cast<const void*>(&r.C2),
                              static_cast<const void*>(&r.C3), static_cast<const void*>(&r.V1),
                              static_cast<const void*>(&r.V2), static_cast<const void*>(&r.Wiso)})
        WriteMemoryBlock(cursor, value, 4);
}

void TReducer::LoadFromBuffer(const char*& cursor)
{
    TSegment::LoadFromBuffer(cursor);
    TReducerAttrib& r = *this;
    // The segment part must be loaded first, as it moves the cursor to where these values begin.
    // The buffer carries no release number, so no entry is optional.
    for (void* value : {static_cast<void*>(&r.Type), static_cast<void*>(&r.Subtype), static_cast<void*>(&r.Dh1),
                        static_cast<void*>(&r.S1), static_cast<void*>(&r.Dh2), static_cast<void*>(&r.S2),
                        static_cast<void*>(&r.Wmat), static_cast<void*>(&r.Siso), static_cast<void*>(&r.C1),
                        static_cast<void*>(&r.C11), static_cast<void*>(&r.C12), static_cast<void*>(&r.C2),
                        static_cast<void*>(&r.C3), static_cast<void*>(&r.V1), static_cast<void*>(&r.V2),
                        static_cast<void*>(&r.Wiso)})
        ReadMemoryBlock(cursor, value, 4);
}

// --- multiple selection ---

const TFittingFields& TReducer::Fields()
{
    // One set for all reducers, built on the first call. The full table comes first; the two
    // others leave out Length.
    static const TFittingFields fields{AllValues, EditedValues, EditedValues};
    return fields;
}

// --- solvers' data file ---

void TReducer::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    FilePrintf(stream, "REDUCER,%d,%d\n", GetStartIndex(), GetEndIndex());
    TSegment::WriteDatRecords(stream, analysisKind);
    FilePrintf(stream, "TYPE,%d\n", Type);
    FilePrintf(stream, "DH,%G,%G,\n", Real(Dh1), Real(Dh2));
    FilePrintf(stream, "S,%G,%G,\n", Real(S1), Real(S2));
    const int norm = NormOf(*this);
    // The norm chooses the allowance lines: 202 and 302 get the separate allowances, with v2 for
    // 302 alone, 702 gets none, and every other norm gets C1.
    if (norm == 202 || norm == 302) {
        FilePrintf(stream, "C11,%G,\n", Real(C11));
        FilePrintf(stream, "C12,%G,\n", Real(C12));
        FilePrintf(stream, "C2,%G,\n", Real(C2));
        FilePrintf(stream, "v1,%G,\n", Real(V1));
        if (norm == 302)
            FilePrintf(stream, "v2,%G,\n", Real(V2));
    } else if (norm != 702) {
        FilePrintf(stream, "C1,%G,\n", Real(C1));
    }
    FilePrintf(stream, "WMAT,%G\n", Real(Wmat));
    FilePrintf(stream, "WISO,%G\n", Real(Wiso));
    FilePrintf(stream, "SISO,%G\n", Real(Siso));
    FilePrintf(stream, "END\n");
}

// TYPE and the allowances are taken here too, so that the block reads back
// into the reducer that wrote it.
bool TReducer::ReadDatRecords(std::FILE* stream)
{
    // Values go into the reducer line by line, so a key that does not occur leaves its value
    // alone. The keys of every norm are accepted, whatever norm the pipeline has now. False tells
    // the caller that the key was not taken here.
    return ReadFittingDatBlock(*this, stream, true, [this](TDatRecordLine& line) {
        switch (line.GetKey()) {
        case DK_DH:
            Dh1 = NextFloat(line);
            Dh2 = NextFloat(line);
            return true;
        case DK_S:
            S1 = NextFloat(line);
            S2 = NextFloat(line);
            return true;
        case DK_TYPE:
            Type = line.NextInt();
            return true;
        case DK_C1:
            C1 = NextFloat(line);
            return true;
        case DK_C11:
            C11 = NextFloat(line);
            return true;
        case DK_C12:
            C12 = NextFloat(line);
            return true;
        case DK_C2:
            C2 = NextFloat(line);
            return true;
        case DK_V1:
            V1 = NextFloat(line);
            return true;
        case DK_V2:
            V2 = NextFloat(line);
            return true;
        case DK_SISO:
            Siso = NextFloat(line);
            return true;
        case DK_WMAT:
            Wmat = NextFloat(line);
            return true;
        case DK_WISO:
            Wiso = NextFloat(line);
            return true;
        default:
            return false;
        }
    });
}

// --- model check ---

bool TReducer::CheckModel(std::FILE* stream, int type)
{
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return false;
    // The segment's own check runs first, and its answer is handed to the collector along with the
    // stream, ahead of the findings below.
    CFittingCheck check(stream, *this, TSegment::CheckModel(stream, type));
    if (start->IsLast())
        check.Error("Переход: задан в последнем сечении участка.");
    else if (GetEndIndex() - GetStartIndex() > 1)
        check.Error("Переход: сечения внутри детали недопустимы.");
    if (Wmat <= 0.0f)
        ReportSegmentWarning(stream, *this, "Переход: не задан вес.");
    if (Dh1 <= 0.0f)
        check.Error("Переход: неверно задан первый диаметр перехода.");
    if (Dh2 <= 0.0f)
        check.Error("Переход: неверно задан второй диаметр перехода.");
    // The wall must be thinner than the radius: with Dh1 = 100 a wall of 49 passes and 50 does
    // not. A diameter of zero or less fails this test too, so it brings two messages.
    if (S1 <= 0.0f || S1 >= 0.5f * Dh1)
        check.Error("Переход: неверно задана первая толщина стенки перехода.");
    if (S2 <= 0.0f || S2 >= 0.5f * Dh2)
        check.Error("Переход: неверно задана вторая толщина стенки перехода.");
    if (Dh2 == Dh1)
        ReportSegmentWarning(stream, *this, "Переход: Совпадают основной и переходный диаметры.");
    return check.Passed();
}

// --- named quantities ---

char* TReducer::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || (quantity->id != ReducerTypeQuantity && quantity->id != ReducerSizeQuantity))
        return TSegment::FormatValue(quantity, buffer, size);
    // With no room even for the terminator nothing may be written. From here on the buffer holds
    // at least an empty string, which is what the early return below leaves.
    if (size == 0)
        return buffer;
    buffer[0] = '\0';
    if (quantity->id == ReducerTypeQuantity) {
        // Any type other than 1 and 2, the not-given pattern included, shows as empty text.
        const char* text = Type == 1 ? "Концентрический" : Type == 2 ? "Эксцентрический" : "";
        std::snprintf(buffer, size, "%s", text);
        return buffer;
    }
    // One size that is not given empties the whole text, since a partly filled pattern would put
    // the remaining numbers in the wrong places.
    for (const float* value : {&Dh1, &S1, &Dh2, &S2})
        if (!IsFieldGiven(value))
            return buffer;
    float factor;
    const char* unit;
    UnitOf(quantity, factor, unit);
    std::snprintf(buffer, size, "%g x %g, %g x %g %s", Real(Dh1 / factor), Real(S1 / factor), Real(Dh2 / factor),
                  Real(S2 / factor), unit);
    return buffer;
}

bool TReducer::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    // Only the sizes are set from text here; the type quantity, though formatted above, goes on to
    // the segment.
    if (quantity == nullptr || quantity->id != ReducerSizeQuantity)
        return TSegment::SetValue(quantity, text, number);
    float factor;
    const char* unit;
    UnitOf(quantity, factor, unit);
    // Parsed by hand rather than by sscanf, so that the C locale is not
    // assumed of the process.
    // As a scan of the pattern would: the values after the first that does
    // not read stay as they are.
    float read[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int count = 0;
    const char* p = text != nullptr ? text : "";
    // The count goes up only after a value was read, so leaving the loop early keeps it at the
    // number of values to store. "219x8" gives 2: Dh1 and S1 are set, Dh2 and S2 stay.
    for (int k = 0; k < 4; ++k, ++count) {
        // Blanks, x and commas all separate, in any number, so "219x8,108x6" reads like "219 x 8,
        // 108 x 6". A comma therefore cannot be a decimal sign: "21,9 x 8" reads as 21, 9 and 8.
        while (*p == ' ' || *p == '\t' || *p == 'x' || *p == 'X' || *p == ',')
            ++p;
        std::string token;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != 'x' && *p != 'X' && *p != ',')
            token += *p++;
        const char first = token.empty() ? '\0' : token[0];
        // An empty token at the end of the text stops here as well, and so does a word such as a
        // unit name.
        if (!(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.')
            break;
        read[k] = static_cast<float>(ParseDatReal(token));
    }
    TReducer* target = TargetOf(quantity, this);
    float* values[4] = {&target->Dh1, &target->S1, &target->Dh2, &target->S2};
    // Storing waits until the parsing is over and touches only the values that were read, turned
    // from the shown unit into the stored one: with a factor of 10, 21.9 is stored as 219.
    for (int k = 0; k < count; ++k)
        *values[k] = read[k] * factor;
    return true;
}

void TReducer::MarkValueMixed(const TQuantityInfo* quantity, int index)
{
    if (quantity == nullptr || quantity->id != ReducerSizeQuantity) {
        TSegment::MarkValueMixed(quantity, index);
        return;
    }
    TReducer* target = TargetOf(quantity, this);
    // The pattern is a NaN with fixed bits, and the not-given test looks at bits, so it is copied
    // as bytes and not assigned as a number. All four sizes are marked together because they are
    // shown as one text.
    for (float* value : {&target->Dh1, &target->S1, &target->Dh2, &target->S2})
        std::memcpy(value, &NotGivenBits, 4);
}

// --- sizes ---

float TReducer::GetDiameter() const
{
    return std::max(Dh1, Dh2);
}

float TReducer::GetInsulatedDiameter() const
{
    // The insulation lies on both sides of the larger end: diameters 219 and 108 with Siso 50 give
    // 319.
    return std::max(Dh1, Dh2) + 2.0f * Siso;
}

float TReducer::GetInsulationDensity() const
{
    for (const float* value : {&Dh1, &Dh2, &Siso})
        if (!IsFieldGiven(value))
            return 0.0f;
    // A Length that is zero, negative or not given fails the comparison, and the length of the
    // segment is used instead.
    const double length = Length > 0.0f ? Real(Length) : Real(GetLength());
    const double r1 = 0.5 * Real(Dh1);
    const double r2 = 0.5 * Real(Dh2);
    const double t = Real(Siso);
    // Both sums belong to the truncated cone formula, once with the insulation thickness added to
    // each radius and once without. For r1 = r2 = 100 and t = 50 they are 67500 and 30000, so the
    // layer takes 37500 times pi * length / 3.
    const double outer = (r1 + t) * (r1 + t) + (r1 + t) * (r2 + t) + (r2 + t) * (r2 + t);
    const double inner = r1 * r1 + r1 * r2 + r2 * r2;
    const double volume = 3.141592653589793 * length / 3.0 * (outer - inner);
    // No insulation thickness or no length gives no volume; 0 is answered before the division.
    if (volume == 0.0)
        return 0.0f;
    return static_cast<float>(Real(Wiso) / 9.81e-9 / volume);
}

// L is the height, a and b are the end radii, all in one unit. For L = 3, a = 1, b = 2 the result
// is 7 pi, about 21.99; with a = b it becomes the cylinder pi * L * a * a.
double TruncatedConeVolume(double L, double a, double b)
{
    return 3.141592653589793 * L / 3.0 * (a * a + a * b + b * b);
}

namespace {
// kN per tonne.
constexpr double ReducerGravity = 9.81;

bool ReducerSizesGiven(std::initializer_list<float> values)
{
    for (const float& value : values)
        if (!IsFieldGiven(&value) || std::isnan(value))
            return false;
    return true;
}

// The counterpart of the test above: the bits are copied into the float, so that IsFieldGiven
// recognises the result as not given.
float ReducerNotGiven()
{
    const std::uint32_t bits = 0x7FFFFFFFu;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One value that is not given makes the result not given, so a caller has to test it before adding
// it up. With wall true the volume is that between the outer and inner cones, otherwise the inner
// cone alone.
float ReducerConeWeight(float density, float Dh1, float S1, float Dh2, float S2, float L, bool wall)
{
    if (!ReducerSizesGiven({density, Dh1, S1, Dh2, S2, L}))
        return ReducerNotGiven();
    const double m = 0.001;
    // Sizes come in millimetres and are turned into metres, diameters into radii: 200 with a wall
    // of 10 gives R1 = 0.1 and r1 = 0.09. With both ends alike, a length of 1000 and a density of
    // 7.85 t/m3, the wall weighs about 0.46 kN.
    const double R1 = 0.5 * Dh1 * m, R2 = 0.5 * Dh2 * m;
    const double r1 = R1 - S1 * m, r2 = R2 - S2 * m;
    const double length = L * m;
    const double inner = TruncatedConeVolume(length, r1, r2);
    const double volume = wall ? TruncatedConeVolume(length, R1, R2) - inner : inner;
    return static_cast<float>(ReducerGravity * density * volume);
}
} // namespace

float GetReducerWallWeight(float density, float Dh1, float S1, float Dh2, float S2, float L)
{
    return ReducerConeWeight(density, Dh1, S1, Dh2, S2, L, true);
}

// The density is that of what fills the bore; the wall thicknesses serve only to find the inner
// radii.
float GetReducerInnerWeight(float density, float Dh1, float S1, float Dh2, float S2, float L)
{
    return ReducerConeWeight(density, Dh1, S1, Dh2, S2, L, false);
}
