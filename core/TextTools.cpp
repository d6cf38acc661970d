/*
 * Trims, pads and fills null-terminated texts in place and makes printf-style text for strings and
 * streams. The in-place trims and pads take a null text as nothing to do and otherwise return the
 * pointer they were given; no buffer size is passed, so the caller must provide the room.
 * Formatted output runs under a guard that puts the thread in the "C" locale: the string functions
 * get it through FormatV, while FilePrintf holds its own. FormatSignificant only chooses a
 * notation for finite numbers and leaves the writing to FormatToString.
 */
#include "TextTools.h"

#include <algorithm>
#include <cmath>
#include <clocale>
#include <cstdarg>
#include <cstring>
#include <locale.h>

#include "TextError.h"

char* CopyToBuffer(std::string_view text, char* dest, std::size_t size)
{
    // The terminator needs a place too: a text of 5 characters is refused by a buffer of 5 and
    // fits one of 6.
    if (!dest || text.size() >= size)
        ThrowText("Не достаточная длина буфера");
    // An empty view may hold a null pointer, which memmove must not see.
    if (!text.empty())
        std::memmove(dest, text.data(), text.size());
    dest[text.size()] = '\0';
    return dest;
}

namespace {

// Switches the calling thread to the "C" locale for the life of the guard,
// so that printf writes '.' even when the program or a library has set a
// comma-decimal locale. The process-wide locale is never touched.
class CCLocaleScope {
public:
    CCLocaleScope()
    {
        // Made once, on first use, and shared by all threads afterwards. If it cannot be made,
        // m_Previous stays zero and the guard changes nothing in either direction.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (cLocale)
            m_Previous = uselocale(cLocale);
    }
    ~CCLocaleScope()
    {
        if (m_Previous)
            uselocale(m_Previous);
    }
    CCLocaleScope(const CCLocaleScope&) = delete;
    CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
    locale_t m_Previous = locale_t(0);
};

// Formats into a string of its own, so an argument that points into the
// target string stays valid while the text is made.
std::string FormatV(const char* format, va_list args)
{
    CCLocaleScope scope;
    char small[520];
    // The first pass uses up the list it is given, so it works on a copy and leaves args intact
    // for a second pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    // vsnprintf returns the full length without the terminator: 519 characters still fit the local
    // buffer, 520 need the second pass.
    if (static_cast<std::size_t>(n) < sizeof(small))
        return std::string(small, static_cast<std::size_t>(n));
    // One character more for the terminator vsnprintf writes; the resize below takes it off again.
    std::string result(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(result.data(), result.size(), format, args);
    result.resize(static_cast<std::size_t>(n));
    return result;
}

} // namespace

namespace {

// The result points into the caller's text and lives no longer than it. For a text of blanks alone
// begin runs up to end, and the view is empty.
std::string_view TrimmedView(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlankChar(text[begin]))
        ++begin;
    while (end > begin && IsBlankChar(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

char* TrimCopy(const char* source, char* dest, std::size_t destSize)
{
    return CopyToBuffer(source ? TrimmedView(source) : std::string_view(), dest, destSize);
}

std::string TrimmedText(std::string_view text)
{
    return std::string(TrimmedView(text));
}

char* TrimSpaces(char* text)
{
    if (!text)
        return text;
    // The right end goes first, so TrimLeft has fewer characters to shift.
    TrimRight(text);
    return TrimLeft(text);
}

char* TrimLeft(char* text)
{
    if (!text)
        return text;
    char* p = text;
    while (*p && IsBlankChar(*p))
        ++p;
    // The + 1 moves the terminator along with the text.
    if (p != text)
        std::memmove(text, p, std::strlen(p) + 1);
    return text;
}

char* TrimRight(char* text)
{
    if (!text)
        return text;
    std::size_t n = std::strlen(text);
    while (n > 0 && IsBlankChar(text[n - 1]))
        --n;
    text[n] = '\0';
    return text;
}

// Makes the text exactly width characters long: "abc" gets three blanks at width 6 and becomes
// "ab" at width 2.
char* PadRight(char* text, int width)
{
    if (!text)
        return text;
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t n = std::strlen(text);
    if (n < w)
        std::memset(text + n, ' ', w - n);
    text[w] = '\0';
    return text;
}

char* PadCenter(char* text, int width)
{
    if (!text)
        return text;
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t n = std::strlen(text);
    if (n >= w) {
        text[w] = '\0';
        return text;
    }
    // An odd blank goes to the back: 4 characters in a width of 7 get 1 blank before and 2 after.
    const std::size_t front = (w - n) / 2;
    // The text must move before the blanks are written, or they would overwrite its beginning. The
    // two ranges can overlap, hence memmove.
    std::memmove(text + front, text, n);
    std::memset(text, ' ', front);
    std::memset(text + front + n, ' ', w - n - front);
    text[w] = '\0';
    return text;
}

std::string CenterText(const std::string& text, int width)
{
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    std::string buffer = text;
    // PadCenter works in place, so the buffer must hold the longer of text and width, plus the
    // terminator.
    buffer.resize(std::max(buffer.size(), w) + 1, '\0');
    PadCenter(buffer.data(), width);
    buffer.resize(w);
    return buffer;
}

char* FillString(char* text, char c)
{
    if (text)
        std::memset(text, c, std::strlen(text));
    return text;
}

bool ReplaceChar(char* text, char from, char to)
{
    // A '\0' as the character to find is ruled out; the loop stops at the terminator and never
    // replaces it.
    if (text && from != '\0')
        for (char* p = text; *p; ++p)
            if (*p == from)
                *p = to;
    return false;
}

int FilePrintf(FILE* stream, const char* format, ...)
{
    if (!stream || !format)
        return 0;
    CCLocaleScope scope;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(stream, format, args);
    va_end(args);
    return n;
}

void FormatToString(std::string& text, const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    // The target is assigned only once the text is complete, so it may itself be among the
    // arguments.
    text = std::move(result);
}

void FormatSignificant(std::string& out, int width, int digits, double value)
{
    if (std::isnan(value) || std::isinf(value)) {
        static const char* const texts[4] = {"+INF", "-INF", "+NAN", "-NAN"};
        // NaN adds 2 and a set sign bit adds 1, so minus infinity takes entry 1 and a negative NaN
        // entry 3.
        out = texts[(std::isnan(value) ? 2 : 0) + (std::signbit(value) ? 1 : 0)];
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || (magnitude >= 0.1 && magnitude < std::pow(10.0, digits))) {
        // Digits before the point take from the decimals.
        const int whole = magnitude < 1 ? 0 : int(std::floor(std::log10(magnitude))) + 1;
        // With 4 digits, 12.34 has 2 before the point and keeps 2 decimals, while 0.5 has none
        // that count and gets 4. The four blanks written after the number take the room of an
        // exponent such as "e+05", which keeps both notations aligned.
        const int decimals = std::max(0, digits - whole);
        FormatToString(out, "%*.*f    ", std::max(0, width - 4), decimals, value);
        return;
    }
    // One significant digit stands before the point, so 4 digits ask for 3 decimals.
    FormatToString(out, "%*.*e", width, std::max(0, digits - 1), value);
}

void AppendFormat(std::string& text, const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const std::string result = FormatV(format, args);
    va_end(args);
    text += result;
}
