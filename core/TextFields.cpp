/*
 * Takes text apart into delimited fields, lines, unquoted strings and words, and formats durations
 * and table rows. Fields are read by ReadField, which moves the caller's position past each one,
 * so repeated calls with the same variable walk the text. GetNextToken skips leading blanks and
 * NextField keeps them; both drop trailing ones.
 */
#include "TextFields.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "TextTools.h"

namespace {

// The field at *position, or false when there is none; see GetNextToken.
bool ReadField(const char* text, int* position, const char* delimiters, bool skipBlanks, std::string_view& field)
{
    if (!text || !position)
        return false;
    const std::string_view all(text);
    // After the last field the position is one past the text's size, and this test then ends the
    // walk: for "a,b" split at ',' the position runs 0, 2, 4.
    if (*position < 0 || static_cast<std::size_t>(*position) > all.size())
        return false;
    std::size_t p = static_cast<std::size_t>(*position);
    // With a space as delimiter, skipping makes a run of spaces act as one separator; without it,
    // each further space yields an empty field.
    if (skipBlanks) {
        while (p < all.size() && IsBlankChar(all[p]))
            ++p;
        *position = static_cast<int>(p);
    }
    // A delimiter at the very end adds no empty field: "a," gives only "a", while "a,,b" gives
    // "a", an empty field and "b".
    if (p >= all.size())
        return false;
    const std::size_t stop = all.find_first_of(delimiters ? delimiters : "", p);
    const std::size_t end = stop == std::string_view::npos ? all.size() : stop;
    field = all.substr(p, end - p);
    while (!field.empty() && IsBlankChar(field.back()))
        field.remove_suffix(1);
    *position = static_cast<int>(end + 1);
    return true;
}

char* FieldToBuffer(bool found, std::string_view field, char* out, std::size_t outSize)
{
    // The buffer is emptied before the result is looked at, so after a failed read the caller does
    // not find the previous field in it.
    CopyToBuffer({}, out, outSize);
    return found ? CopyToBuffer(field, out, outSize) : nullptr;
}

} // namespace

char* GetNextToken(const char* text, int* position, const char* delimiters, char* out, std::size_t outSize)
{
    std::string_view field;
    const bool found = ReadField(text, position, delimiters, true, field);
    return FieldToBuffer(found, field, out, outSize);
}

bool GetNextToken(const char* text, int* position, const char* delimiters, std::string& out)
{
    std::string_view field;
    const bool found = ReadField(text, position, delimiters, true, field);
    out.assign(field.data(), found ? field.size() : 0);
    return found;
}

char* NextField(const char* text, int* position, const char* delimiters, char* out, std::size_t outSize)
{
    std::string_view field;
    const bool found = ReadField(text, position, delimiters, false, field);
    return FieldToBuffer(found, field, out, outSize);
}

bool NextField(const char* text, int* position, const char* delimiters, std::string& out)
{
    std::string_view field;
    const bool found = ReadField(text, position, delimiters, false, field);
    out.assign(field.data(), found ? field.size() : 0);
    return found;
}

int CountTextLines(const char* text)
{
    // Only '\r' is counted, matching the split in GetTextLine: "a\r\nb" has 2 lines, and a null or
    // empty text has 1.
    int count = 1;
    if (text)
        for (const char* p = text; *p; ++p)
            if (*p == '\r')
                ++count;
    return count;
}

std::string GetTextLine(const char* text, int k)
{
    if (!text || k < 1)
        return {};
    const std::string_view all(text);
    // A text without '\r' is returned whole for any k from 1 up.
    if (all.find('\r') == std::string_view::npos)
        return std::string(all);
    std::size_t start = 0;
    for (int line = 1;; ++line) {
        const std::size_t cr = all.find('\r', start);
        // This comes before the end test because the last line has no '\r' after it. For "a\r\nb"
        // and k = 2 the start moves to 2, then past the '\n' to 3, and gives "b".
        if (line == k)
            return std::string(all.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start));
        if (cr == std::string_view::npos)
            return {};
        start = cr + 1;
        if (start < all.size() && all[start] == '\n')
            ++start;
    }
}

char* GetTextLine(const char* text, int k, char* out, std::size_t outSize)
{
    return CopyToBuffer(GetTextLine(text, k), out, outSize);
}

void WriteTextLine(FILE* stream, const char* text, int k)
{
    FilePrintf(stream, "%s\n", GetTextLine(text, k).c_str());
}

bool UnquoteString(char* text)
{
    if (!text)
        return false;
    const std::size_t n = std::strlen(text);
    if (n < 2 || text[0] != '"' || text[n - 1] != '"')
        return false;
    // Source and target overlap, hence memmove. A quoted "ab" has n = 4: two characters move down
    // and the terminator goes to index 2.
    std::memmove(text, text + 1, n - 2);
    text[n - 2] = '\0';
    return true;
}

bool UnquoteCopy(const char* source, char* dest, std::size_t destSize)
{
    std::string_view text = source ? std::string_view(source) : std::string_view();
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    if (quoted)
        text = text.substr(1, text.size() - 2);
    // The text is copied in both cases; the result only tells whether quotes were taken off.
    CopyToBuffer(text, dest, destSize);
    return quoted;
}

long long ToSeconds(long long days, long long hours, long long minutes, long long seconds)
{
    return days * 86400 + hours * 3600 + minutes * 60 + seconds;
}

std::string FormatDuration(long long seconds)
{
    const long long days = seconds / 86400;
    const long long hours = seconds % 86400 / 3600;
    const long long minutes = seconds % 3600 / 60;
    const long long secs = seconds % 60;
    std::string text;
    // The largest unit reached picks the format, and smaller units are written even when zero:
    // 3605 gives "1 ч 0 мин 5 сек".
    if (seconds >= 86400)
        FormatToString(text, "%lld д %lld ч %lld мин %lld сек", days, hours, minutes, secs);
    else if (seconds % 86400 >= 3600)
        FormatToString(text, "%lld ч %lld мин %lld сек", hours, minutes, secs);
    else if (seconds % 3600 >= 60)
        FormatToString(text, "%lld мин %lld сек", minutes, secs);
    else
        FormatToString(text, "%lld сек", secs);
    return text;
}

char* FormatDuration(long long seconds, char* out, std::size_t outSize)
{
    return CopyToBuffer(FormatDuration(seconds), out, outSize);
}

void WriteTableBorderList(FILE* stream, std::initializer_list<int> widths)
{
    if (!stream)
        return;
    std::string line;
    for (const int width : widths) {
        // A width of zero or less ends the list: 3, 2, 0, 5 draws "+---+--+".
        if (width <= 0)
            break;
        line += '+';
        line.append(static_cast<std::size_t>(width), '-');
    }
    line += "+\n";
    FilePrintf(stream, "%s", line.c_str());
}

void WriteTableRowCells(FILE* stream, const char* const* texts, const int* widths, int count)
{
    if (!stream)
        return;
    std::string line;
    // The row ends at count or at the first null text, whichever comes first.
    for (int i = 0; i < count && texts[i]; ++i) {
        const std::size_t width = widths[i] > 0 ? static_cast<std::size_t>(widths[i]) : 0;
        // Room for the longer of text and column plus the terminator, so strcpy fits even when the
        // text is wider than its column.
        std::vector<char> cell(std::max(std::strlen(texts[i]), width) + 1);
        std::strcpy(cell.data(), texts[i]);
        line += '|';
        line += PadCenter(cell.data(), widths[i]);
    }
    line += "|\n";
    // The line goes through "%s" so that a '%' inside a cell is not read as a format.
    FilePrintf(stream, "%s", line.c_str());
}

// The words are views into line and stay valid only as long as its characters do.
std::vector<std::string_view> BlankSeparatedWords(std::string_view line)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i]))
            ++i;
        // Trailing blanks leave start at the end of the line; this test keeps them from adding an
        // empty word.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}
