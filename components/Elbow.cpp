// The elbow's construction and copies, the type lists of the design norms,
// multiple selection and the named quantities.
#include "Elbow.h"

#include <array>
#include <charconv>
#include <cstring>

#include "CodeTables.h"
#include "ElementColors.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "TextTools.h"
#include "UndoRecord.h"
#include "UnitGroup.h"

namespace {
// The mark of a value that is not given, shared by floats and integers. Read as a float it is a
// NaN, so it compares unequal even to itself; read as an integer it is the largest 32-bit value
// and compares like any other number.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Compares the bits, because a floating-point comparison with a NaN cannot recognise the mark.
// Another NaN pattern counts as given.
bool IsGiven(const float& value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != NotGivenBits;
}

bool IsGiven(std::int32_t value)
{
    return value != static_cast<std::int32_t>(NotGivenBits);
}

void SetNotGiven(float& value)
{
    std::memcpy(&value, &NotGivenBits, sizeof value);
}

void SetNotGiven(std::int32_t& value)
{
    value = static_cast<std::int32_t>(NotGivenBits);
}

float NotGivenFloat()
{
    float value;
    SetNotGiven(value);
    return value;
}

// The floats of the own values in the order the merges visit them.
template <class Values>
auto OwnFloats(Values& v)
{
    // The merges pair two elbows by position in this array, so both sides must come from the same
    // function. As a template it yields pointers to const for a const elbow and writable pointers
    // otherwise. A new float value has to be added here to take part in merging, IsUndefined and
    // SetUndefined.
    return std::array{&v.R, &v.Ovality, &v.TemplateAngle, &v.BevelAngle};
}

template <class Values>
auto OwnInts(Values& v)
{
    // The integers are kept apart from the floats because their mark is an ordinary number and
    // needs explicit tests in the comparisons.
    return std::array{&v.ElbowType, &v.JointType};
}

const char UnknownTypeName[] = "Неизвестный тип";

const char* const Norm3TypeNames[] = {
    "Гнутый, с-с",
    "Гнутый, ф-ф",
    "Гнутый, с-ф",
    "Секторный, с-с",
    "Штампосв. шов в пл., с-с",
    "Штампосв. шов в пл., ф-ф",
    "Штампосв. шов в пл., с-ф",
    "Штампосв. шов из пл., с-с",
    "Штампосв. шов из пл., ф-ф",
    "Штампосв. шов из пл., с-ф",
};
// Runs parallel to Norm3TypeNames: the code at a position belongs to the name at the same
// position. ElbowTypeToIndex computes the reverse from the three code ranges, so a change here
// must be made there and in ElbowTypeCount too.
const std::int32_t Norm3TypeCodes[] = {1, 2, 3, 4, 11, 12, 13, 21, 22, 23};

const char* const Norm7TypeNames[] = {"Гнутый неотпущенный", "Другой"};
const char* const Norm202TypeNames[] = {
    "Гнутые и крутоизогнутые",
    "Секторные с углом скоса меньше или равным 22.5 град",
    "Штампосварные со сварными швами в плоскости кривизны",
    "Штампосварные со сварными швами по нейтральной линии",
};
const char* const Norm403TypeNames[] = {"Холодногнутый", "Другой"};

const char* const JointTypeNames[] = {"На сварке", "На фланцах", "На сварке и на фланцах"};
const char OtherJointName[] = "Другой";

// The norms whose types are numbered by their list position.
bool IsIndexedTypeNorm(int norm)
{
    // For these norms the type code is the list position itself, which the two conversions return
    // unchanged and without a range check.
    return norm == 7 || norm == 202 || norm == 302 || norm == 403 || norm == 404;
}

void CopyOut(const char* text, char* out, std::size_t size)
{
    if (out == nullptr || size == 0)
        return;
    // Cuts a text that is too long and terminates it within size.
    std::snprintf(out, size, "%s", text);
}

// One number of a "%g x %g x %g" text from the position on; skips blanks
// first. Locale-independent.
bool ReadNumber(const char*& at, float& value)
{
    while (*at == ' ' || *at == '\t')
        ++at;
    // std::from_chars does not accept a leading plus sign, so it is stepped over first.
    const char* begin = *at == '+' ? at + 1 : at;
    const char* end = begin + std::strlen(begin);
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // A number out of the float range fails like a missing one. The value then stays as it was,
    // and the position has moved past the blanks only.
    if (ec != std::errc() || ptr == begin)
        return false;
    at = ptr;
    return true;
}

// Accepts a lower-case Latin x after optional blanks. Blanks behind it are left to ReadNumber.
bool ReadSeparator(const char*& at)
{
    while (*at == ' ' || *at == '\t')
        ++at;
    if (*at != 'x')
        return false;
    ++at;
    return true;
}
} // namespace

int ElbowTypeCount(int norm)
{
    // The counts must match the lengths of the name tables. A norm without a type list answers 0.
    switch (norm) {
    case 3:
        return 10;
    case 7:
    case 403:
    case 404:
        return 2;
    case 202:
    case 302:
        return 4;
    default:
        return 0;
    }
}

int ElbowTypeFromIndex(int norm, int index)
{
    if (norm == 3)
        return index >= 0 && index < 10 ? Norm3TypeCodes[index] : -1;
    return IsIndexedTypeNorm(norm) ? index : -1;
}

// The inverse of ElbowTypeFromIndex. Under norm 3 the codes have gaps, which the offsets close:
// code 12 gives 12 - 11 + 4 = 5, and code 22 gives 22 - 21 + 7 = 8. Codes in the gaps, such as 5,
// give -1.
int ElbowTypeToIndex(int norm, int type)
{
    if (norm == 3) {
        if (type >= 1 && type <= 4)
            return type - 1;
        if (type >= 11 && type <= 13)
            return type - 11 + 4;
        if (type >= 21 && type <= 23)
            return type - 21 + 7;
        return -1;
    }
    return IsIndexedTypeNorm(norm) ? type : -1;
}

const char* GetElbowTypeName(int norm, int type)
{
    if (norm == 3) {
        const int index = ElbowTypeToIndex(norm, type);
        return index >= 0 ? Norm3TypeNames[index] : UnknownTypeName;
    }
    // The range test catches -1 and the not-given mark as well, so these end in the unknown name
    // instead of reading past the table.
    auto pick = [type](const char* const* names, int count) {
        return type >= 0 && type < count ? names[type] : UnknownTypeName;
    };
    switch (norm) {
    case 7:
        return pick(Norm7TypeNames, 2);
    case 202:
    case 302:
        return pick(Norm202TypeNames, 4);
    case 403:
    case 404:
        return pick(Norm403TypeNames, 2);
    default:
        return UnknownTypeName;
    }
}

char* GetElbowTypeName(int norm, int type, char* out, std::size_t size)
{
    // With a null out or a zero size nothing is written, and out is returned as it came.
    CopyOut(GetElbowTypeName(norm, type), out, size);
    return out;
}

int ElbowJointTypeCount()
{
    return 3;
}

const char* GetElbowJointTypeName(int type)
{
    // Anything outside 0 to 2, the not-given mark included, is named as the other joint.
    return type >= 0 && type < 3 ? JointTypeNames[type] : OtherJointName;
}

char* GetElbowJointTypeName(int type, char* out, std::size_t size)
{
    CopyOut(GetElbowJointTypeName(type), out, size);
    return out;
}

TElbow::TElbow()
{
    // A new elbow without a pipeline takes norm 1 from NormCode and so starts with type 0. Under
    // norm 3 the codes begin at 1, so 0 would be an unknown type there.
    ElbowType = NormCode() == 3 ? 1 : 0;
    const float notGiven = NotGivenFloat();
    MiddleSection.Increment = CVector3D(notGiven, notGiven, notGiven);
}

// The middle section goes with its members: its destructor destroys what is
// attached to it.
TElbow::~TElbow() = default;

int TElbow::NormCode() const
{
    const TPipeline* pipeline = GetPipeline();
    return pipeline != nullptr ? pipeline->NormCode : 1;
}

CVector3D TElbow::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorElbow, bodies);
}

TElement* TElbow::Clone() const
{
    auto* copy = new TElbow();
    copy->AssignElbowData(*this);
    return copy;
}

void TElbow::AssignElbowData(const TElbow& other)
{
    // Needed because the middle section is cleared before it is copied: assigning an elbow to
    // itself would empty the source.
    if (&other == this)
        return;
    AssignPipeAttrib(&other);
    static_cast<TElbowAttrib&>(*this) = other;
    QuarterPoint = other.QuarterPoint;
    MiddlePoint = other.MiddlePoint;
    ThreeQuarterPoint = other.ThreeQuarterPoint;
    // The old contents go first, then the other's are copied, and the elements are relinked last,
    // once they are in this section.
    MiddleSection.Clear();
    MiddleSection.CopyFrom(other.MiddleSection);
    MiddleSection.RelinkElements();
}

// --- multiple selection ---

void TElbow::AssignGiven(const TElement* other)
{
    // Another kind of element, or null, changes nothing.
    const auto* elbow = dynamic_cast<const TElbow*>(other);
    if (elbow == nullptr)
        return;
    AssignGivenPipeAttrib(elbow);
    const auto theirs = OwnFloats(*elbow);
    const auto mine = OwnFloats(*this);
    // Copies just the values given on the other side, so an editing template with one filled field
    // changes that field and leaves the rest.
    for (std::size_t k = 0; k < mine.size(); ++k)
        if (IsGiven(*theirs[k]))
            *mine[k] = *theirs[k];
    const auto theirInts = OwnInts(*elbow);
    const auto myInts = OwnInts(*this);
    for (std::size_t k = 0; k < myInts.size(); ++k)
        if (IsGiven(*theirInts[k]))
            *myInts[k] = *theirInts[k];
}

// Folds another elbow into this one, keeping a value only where both agree. With R 300 here and
// 450 there, R becomes not given, and it stays so through further merges because a value not given
// is skipped.
void TElbow::MarkDifferences(const TElement* other)
{
    const auto* elbow = dynamic_cast<const TElbow*>(other);
    if (elbow == nullptr)
        return;
    MergePipeAttrib(elbow);
    const auto theirs = OwnFloats(*elbow);
    const auto mine = OwnFloats(*this);
    // Unordered counts as different, so a value not given there clears ours.
    for (std::size_t k = 0; k < mine.size(); ++k)
        if (IsGiven(*mine[k]) && !(*mine[k] == *theirs[k]))
            SetNotGiven(*mine[k]);
    const auto theirInts = OwnInts(*elbow);
    const auto myInts = OwnInts(*this);
    for (std::size_t k = 0; k < myInts.size(); ++k)
        if (IsGiven(*myInts[k]) && *myInts[k] != *theirInts[k])
            SetNotGiven(*myInts[k]);
}

bool TElbow::IsSameClass(const TElement* other) const
{
    return other != nullptr && other->GetKindCode() == GetKindCode();
}

bool TElbow::MatchesGiven(const TElement* other) const
{
    const auto* elbow = dynamic_cast<const TElbow*>(other);
    if (elbow == nullptr || PipeAttribDiffers(elbow))
        return false;
    const auto theirs = OwnFloats(*elbow);
    const auto mine = OwnFloats(*this);
    // A not-given float on the other side is a NaN, for which both comparisons are false, so it
    // does not count as a mismatch.
    for (std::size_t k = 0; k < mine.size(); ++k)
        if (IsGiven(*mine[k]) && (*mine[k] < *theirs[k] || *mine[k] > *theirs[k]))
            return false;
    const auto theirInts = OwnInts(*elbow);
    const auto myInts = OwnInts(*this);
    // The integer mark would compare as a plain number, so both sides are tested for being given.
    // This makes integers behave like the floats above.
    for (std::size_t k = 0; k < myInts.size(); ++k)
        if (IsGiven(*myInts[k]) && IsGiven(*theirInts[k]) && *myInts[k] != *theirInts[k])
            return false;
    return true;
}

// Finds which values the other's given ones would change and snapshots them for undo. The own
// values are not written here; AssignGiven does that, so the snapshots must be taken before it.
// Without an undo record the answer is still worked out.
bool TElbow::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* elbow = dynamic_cast<const TElbow*>(other);
    if (elbow == nullptr)
        return false;
    bool changes = RecordPipeAttribChanges(*elbow, undo);
    auto note = [&](void* mine, bool differs) {
        if (!differs)
            return;
        changes = true;
        // 4 is the size in bytes of both the float and the integer values.
        if (undo != nullptr)
            undo->AddSnapshot(mine, 4, UndoAllFlags);
    };
    const auto theirs = OwnFloats(*elbow);
    const auto mine = OwnFloats(*this);
    // The negated equality makes a not-given value here differ from a given one there, since a NaN
    // equals nothing.
    for (std::size_t k = 0; k < mine.size(); ++k)
        note(mine[k], IsGiven(*theirs[k]) && !(*mine[k] == *theirs[k]));
    const auto theirInts = OwnInts(*elbow);
    const auto myInts = OwnInts(*this);
    for (std::size_t k = 0; k < myInts.size(); ++k)
        note(myInts[k], IsGiven(*theirInts[k]) && *myInts[k] != *theirInts[k]);
    return changes;
}

bool TElbow::IsUndefined() const
{
    // One given value, in the pipe part or among the own values, is enough to make the elbow
    // defined.
    if (!TPipe::IsUndefined())
        return false;
    for (const float* value : OwnFloats(*this))
        if (IsGiven(*value))
            return false;
    for (const std::int32_t* value : OwnInts(*this))
        if (IsGiven(*value))
            return false;
    return true;
}

void TElbow::SetUndefined()
{
    TPipe::SetUndefined();
    for (float* value : OwnFloats(*this))
        SetNotGiven(*value);
    for (std::int32_t* value : OwnInts(*this))
        SetNotGiven(*value);
}

// --- named quantities ---

char* TElbow::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || buffer == nullptr || size == 0)
        return TSegment::FormatValue(quantity, buffer, size);
    switch (quantity->id) {
    case ElbowSizeQuantity: {
        buffer[0] = '\0';
        // The size is shown whole or not at all: one missing part leaves the text empty.
        if (!IsGiven(Dh) || !IsGiven(S) || !IsGiven(R))
            return buffer;
        const CUnitGroup* group = quantity->GetUnitGroup();
        // Stored values are divided by the unit factor for display, and SetValue multiplies by it.
        // With a factor of 10 a stored R of 300 shows as 30 and reads back as 300.
        const float factor = group != nullptr ? group->GetCurrentFactor() : 1.0f;
        const char* unit = group != nullptr ? group->GetCurrentName() : "";
        std::snprintf(buffer, size, "%g x %g x %g %s", static_cast<double>(Dh / factor),
                      static_cast<double>(S / factor), static_cast<double>(R / factor), unit != nullptr ? unit : "");
        return buffer;
    }
    case ElbowTypeQuantity:
        buffer[0] = '\0';
        if (IsGiven(ElbowType))
            GetElbowTypeName(NormCode(), ElbowType, buffer, size);
        return buffer;
    case ElbowJointTypeQuantity:
        buffer[0] = '\0';
        if (IsGiven(JointType))
            GetElbowJointTypeName(JointType, buffer, size);
        return buffer;
    default:
        return TSegment::FormatValue(quantity, buffer, size);
    }
}

bool TElbow::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr)
        return TElement::SetValue(quantity, text, number);
    std::int32_t integer = 0;
    // Copied bytewise, so number needs no particular alignment but must point to at least 4
    // readable bytes. The cases below test number again, so that a null does not store the 0.
    if (number != nullptr)
        std::memcpy(&integer, number, sizeof integer);
    switch (quantity->id) {
    case ElbowSizeQuantity: {
        const CUnitGroup* group = quantity->GetUnitGroup();
        const float factor = group != nullptr ? group->GetCurrentFactor() : 1.0f;
        // As a scan of "%g x %g x %g": what matched up to the first mismatch is stored.
        const char* at = text != nullptr ? text : "";
        float* targets[] = {&Dh, &S, &R};
        for (std::size_t k = 0; k < 3; ++k) {
            float value = 0.0f;
            // The first number has no separator before it. "219 x 8" sets Dh and S and leaves R,
            // and a unit name after the third number is not looked at.
            if ((k > 0 && !ReadSeparator(at)) || !ReadNumber(at, value))
                break;
            *targets[k] = value * factor;
        }
        return true;
    }
    case ElbowTypeQuantity:
        if (number != nullptr)
            ElbowType = integer;
        return true;
    case ElbowJointTypeQuantity:
        if (number != nullptr)
            JointType = integer;
        return true;
    case PipeAutofrettageQuantity:
        Afre = MatchTextNoCase(text, "Нет", "Есть") - 1;
        return true;
    default:
        return TElement::SetValue(quantity, text, number);
    }
}

void TElbow::MarkValueMixed(const TQuantityInfo* quantity, int index)
{
    // The size is one quantity made of three values, so all three are cleared, and FormatValue
    // then shows an empty text.
    if (quantity != nullptr && quantity->id == ElbowSizeQuantity) {
        SetNotGiven(Dh);
        SetNotGiven(S);
        SetNotGiven(R);
        return;
    }
    TElement::MarkValueMixed(quantity, index);
}
