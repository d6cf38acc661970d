/*
 * Converts attribute values between stored units and shown text, validates typed text and moves
 * values to and from the bound variable. A real is shown divided by m_Factor, so a typed one is
 * multiplied back in TextToStored unless the text is what the item already shows. CheckText
 * parses, checks the range and then writes to the item or to the caller's target. CHeader holds
 * its children in a ring entered through the last node and deletes them with itself.
 */
#include "Item.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "NumberFields.h"
#include "NumberValidation.h"
#include "TextTools.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading number of a text as atof and atoi read it (0 when there is none),
// with the point of the C locale.
template <typename T> T LeadingNumber(const char* text)
{
    if (!text)
        return 0;
    while (IsBlank(*text))
        ++text;
    // The sign is read by hand because from_chars accepts no leading '+': "+12" gives 12 and
    // "-7abc" gives -7.
    const bool minus = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    T value = 0;
    if (std::from_chars(text, text + std::strlen(text), value).ec != std::errc())
        return 0;
    return minus ? -value : value;
}

// "%g" as the C locale writes it.
std::string GeneralText(double value)
{
    std::string text;
    FormatToString(text, "%g", value);
    return text;
}

// Copies a zero-terminated text into a buffer of size bytes, cut to fit.
void CopyBounded(char* destination, std::size_t size, const char* text)
{
    if (size == 0)
        return;
    // One byte is kept for the terminator: with size 4, "abcdef" is stored as "abc".
    const std::size_t n = std::min(std::strlen(text), size - 1);
    std::memcpy(destination, text, n);
    destination[n] = '\0';
}

} // namespace

float RealNotGiven()
{
    return std::bit_cast<float>(RealNotGivenBits);
}

// As a float this pattern is a NaN, which is unequal even to itself, so the bits are compared
// instead of the values.
bool IsRealNotGiven(float value)
{
    return std::bit_cast<uint32_t>(value) == RealNotGivenBits;
}

void CItem::SetUnits(const char* units, float factor)
{
    m_Units.Set(units);
    if (units)
        m_Factor = factor;
}

// Both bounds go bit for bit into the integer fields that SetIntRange also uses, so m_Type, set
// here too, decides how they are read.
void CItem::SetRealRange(float min, float max, int32_t lowKind, int32_t highKind)
{
    m_Type = itReal;
    m_Min = std::bit_cast<int32_t>(min);
    m_Max = std::bit_cast<int32_t>(max);
    m_LowKind = lowKind;
    m_HighKind = highKind;
}

void CItem::SetIntRange(int32_t min, int32_t max, int32_t lowKind, int32_t highKind)
{
    m_Type = itInteger;
    m_Min = min;
    m_Max = max;
    m_LowKind = lowKind;
    m_HighKind = highKind;
}

void CItem::SetTextLimit(int32_t maxLength)
{
    m_Type = itText;
    m_Max = maxLength;
}

float CItem::GetRealMin() const
{
    return std::bit_cast<float>(m_Min);
}

float CItem::GetRealMax() const
{
    return std::bit_cast<float>(m_Max);
}

void CItem::SetIntValue(int32_t value, bool withText)
{
    m_Undefined = value == IntNotGiven;
    m_IntValue = value;
    if (withText)
        m_Text.Set(value == IntNotGiven ? "" : std::to_string(value).c_str());
}

void CItem::SetRealValue(float value)
{
    const bool notGiven = IsRealNotGiven(value);
    m_Undefined = notGiven;
    // The undefined value skips rounding so that its exact bit pattern survives for
    // IsRealNotGiven.
    m_RealValue = (m_Precision == -1 || notGiven) ? value : RoundFloat(value, m_Precision);
    m_Text.Set(FormatReal(value).c_str());
}

void CItem::SetYesNo(bool flag)
{
    m_YesNo = flag;
    m_Text.Set(flag ? "Да" : "Нет");
}

std::string CItem::FormatReal(float value) const
{
    if (IsRealNotGiven(value))
        return {};
    if (m_Precision == -1)
        return GeneralText(static_cast<double>(value) / m_Factor);
    const float r = RoundFloat(value, m_Precision);
    // Precision counts decimals of the stored unit, so the shown unit needs more for a large
    // factor: precision 1 and factor 1000 give 1 + 3 = 4, and 1234.56 is shown as 1.2346. The
    // factor must be above 0 for the logarithm.
    const int d = m_Precision + static_cast<int>(std::trunc(std::log10(static_cast<double>(m_Factor))));
    return FormatTrimmedFixed(r / m_Factor, d);
}

// Prevents drift when an unchanged text is confirmed: with factor 3 and no precision, a stored 1
// is shown as 0.333333, which multiplied back would give 0.999999.
float CItem::TextToStored(const char* text, float typed) const
{
    if (!m_Undefined && !IsRealNotGiven(m_RealValue) && FormatReal(m_RealValue) == text)
        return m_RealValue;
    return typed * m_Factor;
}

void CItem::SetValueText(const char* text)
{
    switch (m_Type) {
    case itText: SetText(text); break;
    case itInteger: SetIntValue(LeadingNumber<int32_t>(text), true); break;
    case itReal:
        SetRealValue(TextToStored(text ? text : "", static_cast<float>(LeadingNumber<double>(text))));
        break;
    default: break;
    }
}

// Without a target, true means the text was accepted, and a parsed value is stored in the item.
// With a target, true for a parsed number means the target was changed; false means either a
// rejected text or an unchanged value. The message is cleared first, so an unchanged value leaves
// it empty.
bool CItem::CheckText(const char* text, void* target, std::string* message, std::size_t targetSize)
{
    if (message)
        message->clear();
    if (!text)
        text = "";
    switch (m_Type) {
    case itReal: {
        if (m_Undefined && !*text)
            return true;
        float typed = 0;
        if (!ParseRealText(text, typed, message))
            return false;
        const float v = TextToStored(text, typed);
        // The previous value and the exempt one pass even outside the range, so a value already in
        // use can be confirmed again.
        const bool asBefore = !IsRealNotGiven(m_PrevValue) && v == m_PrevValue;
        const bool exempt = m_HasExempt && v == m_Exempt;
        if (!asBefore && !exempt && !CheckRealRange(v, GetRealMin(), GetRealMax(), m_LowKind, m_HighKind, message))
            return false;
        if (!target) {
            SetRealValue(v);
            return true;
        }
        float& current = *static_cast<float*>(target);
        // Compared as shown, so a difference too small to appear in the text does not count as a
        // change.
        if (FormatReal(v) == FormatReal(current))
            return false;
        current = v;
        return true;
    }
    case itInteger: {
        if (m_Undefined && !*text)
            return true;
        int32_t n = 0;
        if (!ParseIntText(text, n, message))
            return false;
        if (!CheckIntRange(n, m_Min, m_Max, m_LowKind, m_HighKind, message))
            return false;
        if (!target) {
            SetIntValue(n, true);
            return true;
        }
        int32_t& current = *static_cast<int32_t*>(target);
        if (current == n)
            return false;
        current = n;
        return true;
    }
    case itText: {
        // 0x7FFFFFFF means no limit, and a negative limit acts as 0. The length is in bytes, which
        // in CP1251 equals characters.
        if (m_Max != 0x7FFFFFFF && std::strlen(text) > static_cast<std::size_t>(std::max(m_Max, 0))) {
            if (message)
                FormatToString(*message, "Превышение допускаемого количества символов (%d)!", m_Max);
            return false;
        }
        if (target) {
            char* buffer = static_cast<char*>(target);
            // The item's own size is used only when the target is its own buffer; for another
            // buffer of unknown size nothing is written and the answer is false.
            const std::size_t size = targetSize ? targetSize : (target == m_Data ? m_DataSize : 0);
            if (size == 0 || std::strncmp(buffer, text, size) == 0)
                return false;
            CopyBounded(buffer, size, text);
        }
        SetText(text);
        return true;
    }
    default: return true;
    }
}

bool CItem::NeedsCheck() const
{
    switch (m_Type) {
    case itText:
    case itReal: return true;
    case itInteger: return m_Style != isPickList;
    default: return false;
    }
}

// Only reals and integers are loaded; for other types the item keeps what it has. The bound
// variable must have the type that m_Type names, since the cast is unchecked.
void CItem::LoadFromData()
{
    if (!m_Data)
        return;
    if (m_Type == itReal)
        SetRealValue(*static_cast<const float*>(m_Data));
    else if (m_Type == itInteger)
        SetIntValue(*static_cast<const int32_t*>(m_Data), true);
}

void CItem::GetValueInto(void* destination, std::size_t destSize) const
{
    if (!destination)
        return;
    switch (m_Type) {
    case itText: {
        const std::size_t size = destSize ? destSize : (destination == m_Data ? m_DataSize : 0);
        CopyBounded(static_cast<char*>(destination), size, m_Text.Get() ? m_Text.Get() : "");
        break;
    }
    case itInteger: *static_cast<int32_t*>(destination) = m_IntValue; break;
    case itReal: *static_cast<float*>(destination) = m_RealValue; break;
    case itColor: *static_cast<int32_t*>(destination) = m_Color; break;
    // Writes a single byte, unlike the four bytes of the integer, real and color cases.
    case itYesNo: *static_cast<uint8_t*>(destination) = m_YesNo ? 1 : 0; break;
    default: break;
    }
}

void CItem::StoreIntToData() const
{
    if (m_Data)
        *static_cast<int32_t*>(m_Data) = m_IntValue;
}

CHeader::~CHeader()
{
    if (!m_Last)
        return;
    Node* n = m_Last->Next;
    // Opening the ring gives the loop a null to stop at; otherwise it would come back to nodes
    // already deleted.
    m_Last->Next = nullptr;
    while (n) {
        Node* next = n->Next;
        delete n->Item;
        delete n;
        n = next;
    }
}

// The header owns the new item, so callers must not delete it. Null units leave its factor at 1.
CItem* CHeader::AddItem(const char* name, int32_t style, int32_t type, const char* units, float factor)
{
    auto* item = new CItem;
    item->SetName(name);
    item->SetStyle(style);
    item->SetType(type);
    item->SetExpressions(type == itReal);
    item->SetUnits(units, factor);
    item->SetParent(this);
    Node* node = new Node{item, nullptr};
    if (m_Last) {
        // The new node goes between last and first: adding C to A, B makes B point to C and C to
        // A. A lone node points to itself.
        node->Next = m_Last->Next;
        m_Last->Next = node;
    } else {
        node->Next = node;
    }
    m_Last = node;
    ++m_Count;
    return item;
}

int CHeader::GetVisibleCount() const
{
    int count = 0;
    ForEach([&](CItem* item) { count += item->GetVisible() ? 1 : 0; });
    return count;
}

CItem* CHeader::GetItem(int index) const
{
    if (index < 0 || index >= m_Count)
        return nullptr;
    Node* n = m_Last->Next;
    while (index-- > 0)
        n = n->Next;
    return n->Item;
}

// ForEach cannot be stopped early, so the remaining children are still visited and the test on
// found keeps the first match.
template <typename P> CItem* CHeader::FindFirst(P&& match) const
{
    CItem* found = nullptr;
    ForEach([&](CItem* item) {
        if (!found && match(item))
            found = item;
    });
    return found;
}

CItem* CHeader::FindById(int32_t id) const
{
    return FindFirst([id](CItem* item) { return item->Id == id; });
}

// A null pointer finds the first child that is not bound to a variable.
CItem* CHeader::FindByData(const void* data) const
{
    return FindFirst([data](CItem* item) { return item->GetData() == data; });
}

CItem* CHeader::FindByName(const char* name) const
{
    return FindFirst([name](CItem* item) {
        const char* own = item->GetName();
        return own && name && std::strcmp(own, name) == 0;
    });
}

// Reaches direct children only; a header among them gets the number but does not pass it on.
void CHeader::SetGroup(int32_t group)
{
    Group = group;
    ForEach([group](CItem* item) { item->Group = group; });
}
