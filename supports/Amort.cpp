/*
 * Implements a support element whose own state is six 4-byte values: three stiffnesses, a load
 * capacity, a local-system flag and an angle. The project file, the buffer image and the pair
 * visitor keep the same value order, while the data file holds a text record of nested lines
 * closed by END. The multiple-selection methods run through ForEachPair and share one bit pattern
 * that marks a value as not given. ApplyGiven has to run before AssignGiven, because it records
 * the old values that AssignGiven then overwrites.
 */
#include "Amort.h"

#include <cmath>
#include <cstring>

#include "CaseTables.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "ElementColors.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "Node.h"
#include "QuantityInfo.h"
#include "ResAsStac.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
// As a float this pattern is a NaN, as an int32 it is the largest value, 2147483647, so one
// constant serves both field types.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;
// Link type of a spring link in the data file.
constexpr int ElasticLinkType = 2;

bool IsGiven(float value)
{
    // The bits are compared because a NaN is unequal even to itself: a test with == would never
    // find the marker.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != NotGivenBits;
}

bool IsGiven(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) != NotGivenBits;
}

void MarkNotGiven(float& value)
{
    std::memcpy(&value, &NotGivenBits, sizeof value);
}

void MarkNotGiven(std::int32_t& value)
{
    value = static_cast<std::int32_t>(NotGivenBits);
}

bool Differs(float mine, float theirs)
{
    // Two not-given floats count as different here, since a NaN equals nothing. Callers therefore
    // test IsGiven before they rely on the answer.
    return !(mine == theirs);
}

bool Differs(std::int32_t mine, std::int32_t theirs)
{
    return mine != theirs;
}

// The six values pairwise in record order; the flag tells the value whose
// undo snapshot carries the caller's update flags (the load capacity).
template <class A, class B, class Visit>
void ForEachPair(A& a, B& b, Visit&& visit)
{
    // This order is also the order in which ApplyGiven records its undo snapshots. A value added
    // to TAmortData stays out of every selection method until it is visited here.
    visit(a.AM[0], b.AM[0], false);
    visit(a.AM[1], b.AM[1], false);
    visit(a.AM[2], b.AM[2], false);
    visit(a.PAM, b.PAM, true);
    visit(a.LCS, b.LCS, false);
    visit(a.Angle, b.Angle, false);
}

const TAmort* AsAmort(const TElement* other)
{
    // Null for a null pointer as well as for an element of another class, so callers need one test
    // for both.
    return dynamic_cast<const TAmort*>(other);
}

const char* KindName(int kind)
{
    // The name is printed with %s, which must not be given a null pointer.
    const char* name = GetElementKindName(kind);
    return name != nullptr ? name : "";
}

// Case-blind comparison of CP1251 texts.
bool SameTextNoCase(const char* text, const char* expected)
{
    // Upper-casing works in place, so both texts are copied first. Only the first 63 bytes of each
    // take part in the comparison.
    char a[64];
    char b[64];
    std::snprintf(a, sizeof a, "%s", text);
    std::snprintf(b, sizeof b, "%s", expected);
    StrToUpper(a);
    StrToUpper(b);
    return std::strcmp(a, b) == 0;
}
} // namespace

TElement* TAmort::CreateNew() const
{
    return new TAmort();
}

TElement* TAmort::Clone() const
{
    auto* copy = new TAmort();
    // Only the six values are carried over; the TSupport part of the copy stays as its constructor
    // left it.
    static_cast<TAmortData&>(*copy) = *this;
    return copy;
}

CVector3D TAmort::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorAmort, bodies);
}

// --- project file and buffer image: the same 24 bytes at every release -------

bool TAmort::ReadFromStream(std::FILE* file, int)
{
    try {
        // The values are read into a local first, so a read that fails halfway returns false and
        // leaves the element with its old six values.
        TAmortData values;
        ReadFileBlock(file, &values.AM[0], 4);
        ReadFileBlock(file, &values.AM[1], 4);
        ReadFileBlock(file, &values.AM[2], 4);
        ReadFileBlock(file, &values.PAM, 4);
        ReadFileBlock(file, &values.LCS, 4);
        ReadFileBlock(file, &values.Angle, 4);
        static_cast<TAmortData&>(*this) = values;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TAmort::WriteToStream(std::FILE* file, int) const
{
    WriteFileBlock(file, &AM[0], 4);
    WriteFileBlock(file, &AM[1], 4);
    WriteFileBlock(file, &AM[2], 4);
    WriteFileBlock(file, &PAM, 4);
    WriteFileBlock(file, &LCS, 4);
    WriteFileBlock(file, &Angle, 4);
}

void TAmort::SaveToBuffer(char*& cursor) const
{
    // LoadFromBuffer reads the values back in this order, so the two must change together.
    WriteMemoryBlock(cursor, &AM[0], 4);
    WriteMemoryBlock(cursor, &AM[1], 4);
    WriteMemoryBlock(cursor, &AM[2], 4);
    WriteMemoryBlock(cursor, &PAM, 4);
    WriteMemoryBlock(cursor, &LCS, 4);
    WriteMemoryBlock(cursor, &Angle, 4);
}

void TAmort::LoadFromBuffer(const char*& cursor)
{
    // No remaining length is passed in, so the caller must have a whole 24-byte image at the
    // cursor.
    ReadMemoryBlock(cursor, &AM[0], 4);
    ReadMemoryBlock(cursor, &AM[1], 4);
    ReadMemoryBlock(cursor, &AM[2], 4);
    ReadMemoryBlock(cursor, &PAM, 4);
    ReadMemoryBlock(cursor, &LCS, 4);
    ReadMemoryBlock(cursor, &Angle, 4);
}

// --- multiple selection --------------------------------------------------------

void TAmort::AssignGiven(const TElement* other)
{
    const TAmort* source = AsAmort(other);
    if (source == nullptr || source == this)
        return;
    // A value not given in the source leaves the one here alone: a source with only PAM given
    // changes PAM and nothing else.
    ForEachPair(*this, *source, [](auto& mine, const auto& theirs, bool) {
        if (IsGiven(theirs))
            mine = theirs;
    });
}

void TAmort::MarkDifferences(const TElement* other)
{
    const TAmort* source = AsAmort(other);
    if (source == nullptr || source == this)
        return;
    // A value that differs once becomes not given and stays so through later calls: PAM 10 met by
    // 12 is marked, and a further 10 does not bring it back. A value that is not given on the
    // other side also counts as a difference.
    ForEachPair(*this, *source, [](auto& mine, const auto& theirs, bool) {
        if (IsGiven(mine) && Differs(mine, theirs))
            MarkNotGiven(mine);
    });
}

bool TAmort::IsSameClass(const TElement* other) const
{
    return AsAmort(other) != nullptr;
}

bool TAmort::MatchesGiven(const TElement* other) const
{
    const TAmort* source = AsAmort(other);
    if (source == nullptr)
        return false;
    bool match = true;
    // A value not given on either side matches anything, so only two given and unequal values
    // spoil the match.
    ForEachPair(*this, *source, [&match](const auto& mine, const auto& theirs, bool) {
        if (IsGiven(mine) && IsGiven(theirs) && Differs(mine, theirs))
            match = false;
    });
    return match;
}

bool TAmort::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    const TAmort* source = AsAmort(other);
    if (source == nullptr)
        return false;
    bool any = false;
    // Nothing is assigned here; the snapshot must hold the value from before the change. After
    // AssignGiven the values would be equal and nothing would be recorded. With a null undo the
    // method only answers whether something would change.
    ForEachPair(*this, *source, [&](auto& mine, const auto& wanted, bool callerFlags) {
        if (IsGiven(wanted) && Differs(mine, wanted)) {
            if (undo != nullptr)
                undo->AddSnapshot(&mine, sizeof mine, callerFlags ? updateFlags : UndoAllFlags);
            any = true;
        }
    });
    return any;
}

bool TAmort::IsUndefined() const
{
    bool undefined = true;
    // The element is paired with itself only to reuse the visitor; the second value is ignored.
    // One given value is enough to answer false.
    ForEachPair(*this, *this, [&undefined](const auto& value, const auto&, bool) {
        if (IsGiven(value))
            undefined = false;
    });
    return undefined;
}

void TAmort::SetUndefined()
{
    ForEachPair(*this, *this, [](auto& value, auto&, bool) { MarkNotGiven(value); });
}

// --- named quantities -------------------------------------------------------------

char* TAmort::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // These cases go to the base before quantity->id is read or buffer[0] is written.
    if (quantity == nullptr || buffer == nullptr || size == 0)
        return TSupport::FormatValue(quantity, buffer, size);
    switch (quantity->id) {
    case LcsQuantity:
        // The text starts out empty so that a value not given shows as nothing instead of the
        // marker's number.
        buffer[0] = '\0';
        if (IsGiven(LCS))
            std::snprintf(buffer, size, "%s", LCS != 0 ? "Да" : "Нет");
        return buffer;
    case AngleQuantity:
        buffer[0] = '\0';
        if (IsGiven(Angle))
            std::snprintf(buffer, size, "%G град", static_cast<double>(Angle));
        return buffer;
    default:
        return TSupport::FormatValue(quantity, buffer, size);
    }
}

const char* TAmort::GetEditFormat(const TQuantityInfo*) const
{
    return nullptr;
}

bool TAmort::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity != nullptr && quantity->id == LcsQuantity) {
        // A quantity may carry its own absorber as a template, and the value then goes there. The
        // cast gives null for a null or foreign template, and this element takes the value
        // instead.
        auto* target = dynamic_cast<TAmort*>(quantity->filterTemplate);
        if (target == nullptr)
            target = this;
        const char* given = text != nullptr ? text : "";
        // The comparison ignores case; text that is neither word, a null one included, stores -1.
        target->LCS = SameTextNoCase(given, "Нет") ? 0 : SameTextNoCase(given, "Да") ? 1 : -1;
        return true;
    }
    return TSupport::SetValue(quantity, text, number);
}

// --- support operations --------------------------------------------------------------

void TAmort::GetActiveDirections(bool directions[6]) const
{
    // The test d < 3 comes first because AM has three entries. Directions 3 to 5 therefore always
    // come out false.
    for (int d = 0; d < 6; ++d)
        directions[d] = d < 3 && AM[d] != 0.0f;
}

void TAmort::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    GetPlaceAxes(x, y, z);
}

bool TAmort::GetLocalSystemAngle(float& angle) const
{
    // The caller's angle is left untouched when the system is global.
    if (LCS == 0)
        return false;
    angle = Angle;
    return true;
}

// Only the seismic analysis holds an absorber to its capacity.
void TAmort::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    if (result == nullptr || result->AnalysisKind != 3)
        return;
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    // A capacity of 0 would otherwise report even an unloaded absorber, since 0 >= 0 holds.
    if (!IsGiven(PAM) || PAM == 0.0f)
        return;
    const float* F = check.Record->Loads;
    // Each axis is held against the capacity on its own, not the resultant, and reaching it
    // already counts. With PAM 5, loads of 3, 4 and 0 pass although their resultant is 5, while -5
    // on one axis is reported.
    if (std::fabs(F[0]) >= PAM || std::fabs(F[1]) >= PAM || std::fabs(F[2]) >= PAM)
        ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", SupportMarkOverload);
}

// --- model check -------------------------------------------------------------------------

bool TAmort::CheckModel(std::FILE* stream, int)
{
    // The answer is the base check's alone; the warnings below raise CheckWarningCount but do not
    // turn it into a failure.
    const bool passed = TSupport::CheckModel(stream);
    char place[96] = "";
    if (FormatPlace(place, sizeof place) == nullptr)
        return passed;
    const char* kind = KindName(GetKindCode());
    if (AM[0] == 0.0f && AM[1] == 0.0f && AM[2] == 0.0f) {
        FilePrintf(stream, "[Предупреждение] %s. %s: все жёсткости нулевые.\n", place, kind);
        ++CheckWarningCount;
    }
    if (const TNode* at = GetNode(); at != nullptr && LCS != 0) {
        FilePrintf(stream,
                   "[Предупреждение] Узел №%d. %s: в узле не может быть в локальной СК. Опора будет учтена в "
                   "глобальной СК\n",
                   at->GetNumber(), kind);
        ++CheckWarningCount;
    }
    return passed;
}

// --- data file ------------------------------------------------------------------------------

void TAmort::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "AMORT_SUPPORT,%d\n", GetPlaceNumber());
    FilePrintf(stream, "TYPECS,%d\n", LCS);
    if (LCS == 1)
        FilePrintf(stream, "ANGLE,%G\n", static_cast<double>(Angle));
    // Directions without stiffness get no LINK block. Stiffnesses 100, 0 and 50 give a block for
    // LINK 1 and one for LINK 3, both with their own END, and the last END closes the whole
    // record.
    for (int d = 0; d < 3; ++d) {
        if (AM[d] == 0.0f)
            continue;
        FilePrintf(stream, "LINK,%d,%d\n", d + 1, ElasticLinkType);
        FilePrintf(stream, "STIFF,%G\n", static_cast<double>(AM[d]));
        FilePrintf(stream, "END\n");
    }
    FilePrintf(stream, "END\n");
}

// The values are taken over only at the record's END; a record cut short by
// the end of the file leaves the absorber as it was. A link of a direction
// other than X, Y or Z stores nothing, but its lines are read up to its own
// END, so that END is not taken for the record's.
bool TAmort::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    // Starting from the present values keeps whatever the record does not mention, such as PAM,
    // which has no key here, or the stiffness of a direction without a LINK block.
    TAmortData values = *this;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_END:
            static_cast<TAmortData&>(*this) = values;
            return true;
        case DK_ANGLE:
            values.Angle = static_cast<float>(line.NextReal());
            break;
        case DK_TYPECS:
            values.LCS = line.NextInt();
            break;
        case DK_LINK: {
            // Directions count from 1 in the file and from 0 in AM, so LINK,3 fills AM[2]. The
            // link type after it is not read.
            const std::int32_t d = line.NextInt();
            bool closed = false;
            while (!closed && line.ReadNext(stream)) {
                if (line.GetKey() == DK_END)
                    closed = true;
                else if (line.GetKey() == DK_STIFF && d >= 1 && d <= 3)
                    values.AM[d - 1] = static_cast<float>(line.NextReal());
            }
            if (!closed)
                return false;
            break;
        }
        default:
            break;
        }
    }
    return false;
}
