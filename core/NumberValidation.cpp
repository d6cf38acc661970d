#include "NumberValidation.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <locale.h>
#include <string_view>
#include <type_traits>

namespace {

// Which relation a pair of bound kinds asks for; the rows follow the message tables.
enum RangeRow {
    RowStrictStrict,       // low < v < high
    RowInclusiveInclusive, // low <= v <= high
    RowInclusiveStrict,    // low <= v < high
    RowStrictInclusive,    // low < v <= high
    RowLowStrict,          // v > low
    RowLowInclusive,       // v >= low
    RowHighStrict,         // v < high
    RowHighInclusive,      // v <= high
    RowAlways              // no test
};

// Kinds in the numbering 0 none, 1 inclusive, 2 strict.
RangeRow SelectRow(int lowKind, int highKind)
{
    if (lowKind == 0 && highKind == 0)
        return RowAlways;
    if (lowKind == 0)
        return highKind == 2 ? RowHighStrict : RowHighInclusive;
    if (highKind == 0)
        return lowKind == 2 ? RowLowStrict : RowLowInclusive;
    const bool lowKnown = lowKind == 1 || lowKind == 2;
    const bool highKnown = highKind == 1 || highKind == 2;
    if (!lowKnown || !highKnown)
        return RowAlways;
    if (lowKind == 2)
        return highKind == 2 ? RowStrictStrict : RowStrictInclusive;
    return highKind == 2 ? RowInclusiveStrict : RowInclusiveInclusive;
}

// ValidateParameter numbers its kinds 0 strict, 1 inclusive, 2 none; any other kind
// stays "unknown" so that SelectRow treats it alike in both families.
int ParameterKindToRangeKind(int kind)
{
    switch (kind) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    default: return 3;
    }
}

// Ordered comparisons, so a NaN fails every bounded row.
template <typename T>
bool Passes(RangeRow row, T v, T low, T high)
{
    switch (row) {
    case RowStrictStrict: return v > low && v < high;
    case RowInclusiveInclusive: return v >= low && v <= high;
    case RowInclusiveStrict: return v >= low && v < high;
    case RowStrictInclusive: return v > low && v <= high;
    case RowLowStrict: return v > low;
    case RowLowInclusive: return v >= low;
    case RowHighStrict: return v < high;
    case RowHighInclusive: return v <= high;
    case RowAlways: return true;
    }
    return true;
}

bool UsesLow(RangeRow row) { return row <= RowLowInclusive; }
bool UsesHigh(RangeRow row) { return row <= RowStrictInclusive || row == RowHighStrict || row == RowHighInclusive; }

std::string IntText(int32_t value)
{
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// "%g" of the value widened to double, as the C locale prints it.
std::string RealText(float value)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 6);
    return std::string(buf, res.ptr);
}

// Fills each %d, %g or %s of the pattern with the next ready-made text, in order.
std::string Fill(const char* pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    auto next = args.begin();
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && (p[1] == 'd' || p[1] == 'g' || p[1] == 's')) {
            if (next != args.end())
                out.append(*next++);
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

// Writes the message of a failed row: patterns in row order; the two-bound rows
// take (low, name, high), the one-bound rows (name, bound). The generic patterns
// have no name (a null name).
template <typename T>
void WriteRangeMessage(std::string& message, const char* const (&patterns)[8], RangeRow row, const char* name,
                       T low, T high)
{
    auto text = [](T v) {
        if constexpr (std::is_same_v<T, float>)
            return RealText(v);
        else
            return IntText(v);
    };
    const char* pattern = patterns[row];
    if (UsesLow(row) && UsesHigh(row))
        message = name ? Fill(pattern, {text(low), name, text(high)}) : Fill(pattern, {text(low), text(high)});
    else
        message = name ? Fill(pattern, {name, text(UsesLow(row) ? low : high)})
                       : Fill(pattern, {text(UsesLow(row) ? low : high)});
}

const char* const IntRangeMessages[8] = {
    "Нарушение диапазона\n%d < Значение < %d",
    "Нарушение диапазона\n%d <= Значение <= %d",
    "Нарушение диапазона\n%d <= Значение < %d",
    "Нарушение диапазона\n%d < Значение <= %d",
    "Нарушение диапазона\nЗначение > %d",
    "Нарушение диапазона\nЗначение >= %d",
    "Нарушение диапазона:\nЗначение < %d",
    "Нарушение диапазона\nЗначение <= %d",
};

const char* const RealRangeMessages[8] = {
    "Нарушение диапазона\n%g < Значение < %g",
    "Нарушение диапазона\n%g <= Значение <= %g",
    "Нарушение диапазона\n%g <= Значение < %g",
    "Нарушение диапазона\n%g < Значение <= %g",
    "Нарушение диапазона\nЗначение > %g",
    "Нарушение диапазона\nЗначение >= %g",
    "Нарушение диапазона\nЗначение < %g",
    "Нарушение диапазона\nЗначение <= %g",
};

// The named messages; %g and %d are filled alike.
const char* const NamedRangeMessages[8] = {
    "Нарушение диапазона %g < %s < %g!\n",
    "Нарушение диапазона %g <= %s <= %g!\n",
    "Нарушение диапазона %g <= %s < %g!\n",
    "Нарушение диапазона %g < %s <= %g!\n",
    "Нарушение диапазона %s > %g!\n",
    "Нарушение диапазона %s >= %g!\n",
    "Нарушение диапазона %s < %g!\n",
    "Нарушение диапазона %s <= %g!\n",
};

const char* const ParameterRangeMessages[8] = {
    "нарушение допустимого диапазона %g < %s < %g!",
    "нарушение допустимого диапазона %g <= %s <= %g!",
    "нарушение допустимого диапазона %g <= %s < %g!",
    "нарушение допустимого диапазона %g < %s <= %g!",
    "нарушение допустимого диапазона %s > %g!",
    "нарушение допустимого диапазона %s >= %g!",
    "нарушение допустимого диапазона %s < %g!",
    "нарушение допустимого диапазона %s <= %g!",
};

const char* const IntFormatMessage = "Неверный формат целого числа!";
const char* const RealFormatMessage = "Неверный формат вещественного числа!";

// Blanks as the scanf family skips them, independent of the locale.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// Reads a decimal 32-bit integer after optional blanks and a sign, like "%d".
// A number that does not fit 32 bits is not read at all. Answers the end of the
// number, or null when none starts there.
const char* ScanInt(const char* text, int32_t& value)
{
    if (!text)
        return nullptr;
    const char* p = SkipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!IsDigit(*p))
        return nullptr;
    const char* end = p;
    while (IsDigit(*end))
        ++end;
    int64_t magnitude = 0;
    for (const char* d = p; d != end; ++d) {
        magnitude = magnitude * 10 + (*d - '0');
        if (magnitude > int64_t(INT32_MAX) + 1)
            return nullptr;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX)
        return nullptr;
    value = static_cast<int32_t>(signedValue);
    return end;
}

locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Reads a real like "%g" into a float, with '.' as the decimal point whatever the
// user's locale. A number beyond the float range is not read at all.
const char* ScanReal(const char* text, float& value)
{
    if (!text)
        return nullptr;
    const char* p = SkipBlanks(text);
    const locale_t c = CLocale();
    if (*p == '\0' || !c)
        return nullptr;
    char* end = nullptr;
    errno = 0;
    const float v = strtof_l(p, &end, c);
    if (end == p)
        return nullptr;
    if (errno == ERANGE && std::isinf(v))
        return nullptr;
    value = v;
    return end;
}

// "%... %c" yields exactly one item when nothing but blanks follows the number.
bool OnlyBlanksFollow(const char* end)
{
    return *SkipBlanks(end) == '\0';
}

void Put(std::string* message, std::string text)
{
    if (message)
        *message = std::move(text);
}

const char* NameOf(const char* name)
{
    return name ? name : "";
}

} // namespace

bool CheckIntRange(int32_t value, int32_t low, int32_t high, int lowKind, int highKind, std::string* message)
{
    const RangeRow row = SelectRow(lowKind, highKind);
    if (Passes(row, value, low, high))
        return true;
    if (message)
        WriteRangeMessage(*message, IntRangeMessages, row, nullptr, low, high);
    return false;
}

bool CheckRealRange(float value, float low, float high, int lowKind, int highKind, std::string* message)
{
    const RangeRow row = SelectRow(lowKind, highKind);
    if (Passes(row, value, low, high))
        return true;
    if (message)
        WriteRangeMessage(*message, RealRangeMessages, row, nullptr, low, high);
    return false;
}

bool ParseIntText(const char* text, int32_t& value, std::string* message)
{
    const char* end = ScanInt(text, value);
    if (end && OnlyBlanksFollow(end))
        return true;
    Put(message, IntFormatMessage);
    return false;
}

bool ParseRealText(const char* text, float& value, std::string* message)
{
    const char* end = ScanReal(text, value);
    if (end && OnlyBlanksFollow(end))
        return true;
    Put(message, RealFormatMessage);
    return false;
}

bool ParseIntInRange(const char* text, int32_t low, int32_t high, int lowKind, int highKind,
                     std::string* message, int32_t* value)
{
    int32_t v = 0;
    if (!ParseIntText(text, v, message))
        return false;
    if (!CheckIntRange(v, low, high, lowKind, highKind, message))
        return false;
    if (value)
        *value = v;
    return true;
}

bool ParseRealInRange(const char* text, float low, float high, int lowKind, int highKind,
                      std::string* message, float* value)
{
    float v = 0;
    if (!ParseRealText(text, v, message))
        return false;
    if (!CheckRealRange(v, low, high, lowKind, highKind, message))
        return false;
    if (value)
        *value = v;
    return true;
}

bool ValidateRealText(std::string* message, const char* name, const char* text, float low, float high,
                      int lowKind, int highKind)
{
    float v = 0;
    const char* end = ScanReal(text, v);
    if (!end || !OnlyBlanksFollow(end)) {
        Put(message, Fill("Неверный формат вещественного числа %s!\n", {NameOf(name)}));
        return false;
    }
    const RangeRow row = SelectRow(lowKind, highKind);
    if (Passes(row, v, low, high))
        return true;
    if (message)
        WriteRangeMessage(*message, NamedRangeMessages, row, NameOf(name), low, high);
    return false;
}

bool ValidateIntText(std::string* message, const char* name, const char* text, int32_t low, int32_t high,
                     int lowKind, int highKind)
{
    int32_t v = 0;
    if (!ScanInt(text, v)) {
        Put(message, Fill("Не задано значение %s!\n", {NameOf(name)}));
        return false;
    }
    const RangeRow row = SelectRow(lowKind, highKind);
    if (Passes(row, v, low, high))
        return true;
    if (message)
        WriteRangeMessage(*message, NamedRangeMessages, row, NameOf(name), low, high);
    return false;
}

bool ValidateParameter(std::string& message, const char* name, float value, float low, float high,
                       int lowKind, int highKind)
{
    if (value == ParameterNotGiven) {
        message = Fill("не задано значение %s!\n", {NameOf(name)});
        return false;
    }
    const RangeRow row = SelectRow(ParameterKindToRangeKind(lowKind), ParameterKindToRangeKind(highKind));
    if (Passes(row, value, low, high))
        return true;
    WriteRangeMessage(message, ParameterRangeMessages, row, NameOf(name), low, high);
    return false;
}
