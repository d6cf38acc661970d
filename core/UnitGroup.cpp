/*
 * Keeps a named table of units, each with a factor, a name and an alternative name, and writes
 * values in the current unit. The group owns its texts and arrays: SetCount makes an empty table,
 * SetUnit and the single setters fill it with copies, and Assign goes through the same two calls
 * to make a deep copy. The formatting methods divide the value by the current factor in ToCurrent
 * and take the number of decimals from GetPrecision. The Trim forms write the full field first and
 * then strip its blanks.
 */
#include "UnitGroup.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "CaseTables.h"
#include "NumberFields.h"
#include "TextError.h"
#include "TextTools.h"

namespace {

// The caller owns the copy and frees it with delete[]. Null stays null, so a name that was not
// given remains distinct from an empty one inside the group.
char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void ReplaceText(char*& slot, const char* text)
{
    // The copy is made before the old text is freed: text may point into the slot itself, and a
    // failed allocation leaves the slot as it was.
    char* copy = CopyText(text);
    delete[] slot;
    slot = copy;
}

// The count must be the one the array was allocated with, since each entry below it is freed.
void ReleaseTexts(char**& texts, int count)
{
    if (texts)
        for (int i = 0; i < count; ++i)
            delete[] texts[i];
    delete[] texts;
    texts = nullptr;
}

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

// "%<width>.<precision>f" of the value, with the '.' of the C locale whatever
// locale the thread runs in.
std::string FixedText(int width, int precision, double value)
{
    // The largest double has 309 digits before the point; with a sign, the point and the decimals
    // it still fits, so to_chars does not run out of room.
    std::string digits(350 + static_cast<std::size_t>(precision), '\0');
    auto res = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, precision);
    digits.resize(static_cast<std::size_t>(res.ptr - digits.data()));
    if (digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits;
}

} // namespace

CUnitGroup::CUnitGroup(const CUnitGroup& other)
{
    // Assign frees what the members hold, so they must have their null and zero starting values by
    // now.
    Assign(other);
}

CUnitGroup& CUnitGroup::operator=(const CUnitGroup& other)
{
    Assign(other);
    return *this;
}

CUnitGroup::~CUnitGroup()
{
    // The element library reads these records in place (64-bit pointers).
    static_assert(sizeof(void*) == 8, "the in-place unit records assume 64-bit pointers");
    // Moving a field or changing the size of the record stops the build here instead of letting
    // in-place readers pick up wrong bytes.
    static_assert(offsetof(CUnitGroup, m_Count) == 0);
    static_assert(offsetof(CUnitGroup, m_Name) == 8);
    static_assert(offsetof(CUnitGroup, m_UnitNames) == 16);
    static_assert(offsetof(CUnitGroup, m_AltNames) == 24);
    static_assert(offsetof(CUnitGroup, m_Current) == 32);
    static_assert(offsetof(CUnitGroup, m_Factors) == 40);
    static_assert(offsetof(CUnitGroup, m_Listed) == 48);
    static_assert(sizeof(CUnitGroup) == 56);

    ReleaseUnits();
    // ReleaseUnits leaves the group's name alone, so it is freed separately.
    delete[] m_Name;
}

const char* CUnitGroup::GetName() const
{
    return OrEmpty(m_Name);
}

void CUnitGroup::SetName(const char* text)
{
    ReplaceText(m_Name, text);
}

void CUnitGroup::ReleaseUnits()
{
    // Both name arrays are freed by m_Count, which therefore must be reset last. With the pointers
    // null and the count 0 a second call does nothing.
    ReleaseTexts(m_UnitNames, m_Count);
    ReleaseTexts(m_AltNames, m_Count);
    delete[] m_Factors;
    m_Factors = nullptr;
    m_Count = 0;
}

// Replaces the whole table, even when the count stays the same: the old units are lost, and the
// new ones have null names and factors of 0 until they are set.
void CUnitGroup::SetCount(int n)
{
    if (n < 0)
        n = 0;
    // Allocate first, so that a failure leaves the group as it was.
    char** unitNames = new char*[n]();
    char** altNames = nullptr;
    float* factors = nullptr;
    try {
        altNames = new char*[n]();
        factors = new float[n]();
    } catch (...) {
        // Only the two later allocations can land here. The factors come last, so they never need
        // freeing, and altNames may still be null, which delete[] accepts.
        delete[] unitNames;
        delete[] altNames;
        throw;
    }
    ReleaseUnits();
    m_UnitNames = unitNames;
    m_AltNames = altNames;
    m_Factors = factors;
    m_Count = n;
}

// Accepts 0 to m_Count - 1, so an empty group refuses every index. The accessors call it before
// they touch the arrays.
void CUnitGroup::CheckIndex(int index) const
{
    if (index < 0 || index >= m_Count)
        ThrowText("Нарушение границ массива");
}

void CUnitGroup::SetUnit(int index, float factor, const char* name, const char* altName)
{
    CheckIndex(index);
    m_Factors[index] = factor;
    ReplaceText(m_UnitNames[index], name);
    // Without an alternative name the unit's own name serves as both.
    ReplaceText(m_AltNames[index], altName ? altName : name);
}

// The pointer belongs to the group and is good only until this name is replaced or the units are
// released.
const char* CUnitGroup::GetUnitName(int index) const
{
    CheckIndex(index);
    return OrEmpty(m_UnitNames[index]);
}

const char* CUnitGroup::GetAltName(int index) const
{
    CheckIndex(index);
    return OrEmpty(m_AltNames[index]);
}

float CUnitGroup::GetFactor(int index) const
{
    CheckIndex(index);
    return m_Factors[index];
}

void CUnitGroup::SetFactor(int index, float factor)
{
    CheckIndex(index);
    m_Factors[index] = factor;
}

void CUnitGroup::SetUnitName(int index, const char* text)
{
    CheckIndex(index);
    ReplaceText(m_UnitNames[index], text);
}

void CUnitGroup::SetAltName(int index, const char* text)
{
    CheckIndex(index);
    ReplaceText(m_AltNames[index], text);
}

// Unlike the accessors this does not throw: an index outside the table selects unit 0, and the
// returned index tells which unit was taken.
int CUnitGroup::SetCurrent(int index)
{
    m_Current = (index < 0 || index >= m_Count) ? 0 : index;
    return m_Current;
}

// Takes the first unit whose name matches without regard to case; alternative names are not
// searched. A null or unknown text selects unit 0, so a result of 0 does not prove a match.
int CUnitGroup::SetCurrentByName(const char* text)
{
    if (text)
        for (int i = 0; i < m_Count; ++i)
            if (CompareNoCase(OrEmpty(m_UnitNames[i]), text) == 0)
                return SetCurrent(i);
    return SetCurrent(0);
}

void CUnitGroup::Assign(const CUnitGroup& other)
{
    // Without this test SetCount would free the very arrays that are about to be copied.
    if (&other == this)
        return;
    // The table must have its new size first, because SetUnit checks each index against m_Count.
    SetCount(other.m_Count);
    SetName(other.m_Name);
    m_Listed = other.m_Listed;
    for (int i = 0; i < other.m_Count; ++i)
        SetUnit(i, other.m_Factors[i], other.m_UnitNames[i], other.m_AltNames[i]);
    m_Current = other.m_Current;
}

// Dividing by a large factor moves digits behind the point, so the decimals grow by the whole
// orders of ten in the factor: for 5000 the logarithm is about 3.7, and 2 decimals become 5.
int CUnitGroup::GetPrecision(int decimals) const
{
    const double orders = std::log10(static_cast<double>(GetCurrentFactor()));
    // A factor below 10 (or no sensible factor at all) adds nothing.
    int extra = 0;
    // A factor of zero, a negative one or NaN fails this comparison. The limit of 38 also keeps an
    // infinite logarithm away from the cast to int.
    if (orders >= 1)
        extra = orders > 38 ? 38 : static_cast<int>(orders);
    // Bounded so that no caller can ask for an absurd field.
    const long long precision = static_cast<long long>(decimals) + extra;
    // The sum is made in long long, so a huge decimals cannot overflow before it is cut to 0..99.
    return precision < 0 ? 0 : precision > 99 ? 99 : static_cast<int>(precision);
}

void CUnitGroup::FormatValue(std::string& text, int decimals, float value) const
{
    // The width of 3 is only a minimum: 5000 with a factor of 2000 and 1 decimal gives "2.5000",
    // while 2 with a factor of 1 and no decimals is padded to "  2".
    text = FixedText(3, GetPrecision(decimals), ToCurrent(value));
}

std::string CUnitGroup::FormatValue(int decimals, float value) const
{
    std::string text;
    FormatValue(text, decimals, value);
    return text;
}

double CUnitGroup::ToCurrent(float value) const
{
    return value / GetCurrentFactor();
}

// This and the three methods below differ only in the field writer they call; value and decimals
// are prepared the same way.
void CUnitGroup::FormatFixed(std::string& text, int width, int decimals, float value) const
{
    text = FixedFieldText(width, GetPrecision(decimals), ToCurrent(value));
}

void CUnitGroup::FormatExpE(std::string& text, int width, int decimals, float value) const
{
    text = ExpEFieldText(width, GetPrecision(decimals), ToCurrent(value));
}

void CUnitGroup::FormatExpD(std::string& text, int width, int decimals, float value) const
{
    text = ExpDFieldText(width, GetPrecision(decimals), ToCurrent(value));
}

void CUnitGroup::FormatGeneral(std::string& text, int width, int decimals, float value) const
{
    text = GeneralFieldText(width, GetPrecision(decimals), ToCurrent(value));
}

namespace {

void TrimField(std::string& text)
{
    TrimSpaces(text.data());
    // TrimSpaces moves the terminator but cannot change the string's size, so the string is cut to
    // match. Otherwise the leftover characters would stay part of it.
    text.resize(std::strlen(text.c_str()));
}

} // namespace

void CUnitGroup::FormatFixedTrim(std::string& text, int width, int decimals, float value) const
{
    FormatFixed(text, width, decimals, value);
    TrimField(text);
}

std::string CUnitGroup::FormatFixedTrimmed(int width, int decimals, float value) const
{
    std::string text;
    FormatFixedTrim(text, width, decimals, value);
    // Zeros are dropped only behind a point: "2.500" becomes "2.5", but "100" must keep its zeros.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        // When all decimals were zeros the bare point goes too, so "3.000" ends as "3".
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

void CUnitGroup::FormatExpETrim(std::string& text, int width, int decimals, float value) const
{
    FormatExpE(text, width, decimals, value);
    TrimField(text);
}

void CUnitGroup::FormatExpDTrim(std::string& text, int width, int decimals, float value) const
{
    FormatExpD(text, width, decimals, value);
    TrimField(text);
}

void CUnitGroup::FormatGeneralTrim(std::string& text, int width, int decimals, float value) const
{
    FormatGeneral(text, width, decimals, value);
    TrimField(text);
}

// Builds a printf format for n values, with decimals for the current unit on a base of 2: a factor
// below 10 and n = 3 give "%3.2f, %3.2f, %3.2f". An n of 1 or less still gives one item. The
// format does not convert anything, so values have to be divided by the factor before they are
// printed with it.
void CUnitGroup::MakeListFormat(std::string& text, int n) const
{
    const std::string one = "%3." + std::to_string(GetPrecision(2)) + "f";
    text = one;
    for (int i = 1; i < n; ++i)
        text += ", " + one;
}

std::string CUnitGroup::MakeListFormat(int n) const
{
    std::string text;
    MakeListFormat(text, n);
    return text;
}
