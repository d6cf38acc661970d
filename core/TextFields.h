#pragma once
// Fields and lines of texts (the comma-separated records of the solver data
// file, catalogue lines), quotes, plain-text tables and durations.
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "TextBuffer.h"

// The words of a line: the runs between blanks (space, tab, CR, LF, VT, FF).
std::vector<std::string_view> BlankSeparatedWords(std::string_view line);

// Next field of the text from *position: white space skipped, the run up to
// the first delimiter character or the end copied with trailing white space
// removed, *position moved past the field and its delimiter. Null (and an
// empty out) for a null text or position, a position outside the text, or
// only white space left. A field longer than the buffer is refused with
// "Не достаточная длина буфера".
char* GetNextToken(const char* text, int* position, const char* delimiters, char* out, std::size_t outSize);
template <std::size_t N> char* GetNextToken(const char* text, int* position, const char* delimiters, char (&out)[N])
{
    return GetNextToken(text, position, delimiters, out, N);
}
// The same into a string object; false where the buffer form answers null.
bool GetNextToken(const char* text, int* position, const char* delimiters, std::string& out);

// As GetNextToken without skipping leading white space; null when the
// position is not before the end of the text.
char* NextField(const char* text, int* position, const char* delimiters, char* out, std::size_t outSize);
template <std::size_t N> char* NextField(const char* text, int* position, const char* delimiters, char (&out)[N])
{
    return NextField(text, position, delimiters, out, N);
}
bool NextField(const char* text, int* position, const char* delimiters, std::string& out);

// 1 + the number of carriage returns; 1 for a null text.
int CountTextLines(const char* text);

// Line k (from 1) of a text whose lines end in CR LF. A text without a CR is
// the one line whatever k; a k below 1 or past the last line gives "".
std::string GetTextLine(const char* text, int k);
char* GetTextLine(const char* text, int k, char* out, std::size_t outSize);
template <std::size_t N> char* GetTextLine(const char* text, int k, char (&out)[N])
{
    return GetTextLine(text, k, out, N);
}
// Writes that line and a line feed; the line feed alone when it is empty.
void WriteTextLine(FILE* stream, const char* text, int k);

// Removes a pair of enclosing '"' from a text of two characters or more.
bool UnquoteString(char* text);
// The same from source to dest; a text that is not quoted is copied as is.
bool UnquoteCopy(const char* source, char* dest, std::size_t destSize);
template <std::size_t N> bool UnquoteCopy(const char* source, char (&dest)[N])
{
    return UnquoteCopy(source, dest, N);
}

long long ToSeconds(long long days, long long hours, long long minutes, long long seconds);

// "1 д 1 ч 1 мин 1 сек" down to "59 сек".
std::string FormatDuration(long long seconds);
char* FormatDuration(long long seconds, char* out, std::size_t outSize);
template <std::size_t N> char* FormatDuration(long long seconds, char (&out)[N])
{
    return FormatDuration(seconds, out, N);
}

// Plain-text tables: "+----+--+\n" borders and "| a  |b |\n" rows.
void WriteTableBorderList(FILE* stream, std::initializer_list<int> widths);
void WriteTableRowCells(FILE* stream, const char* const* texts, const int* widths, int count);

// WriteTableBorder (stream, width, width, ..., 0): the list ends at the
// first width of 0 or less (or at the last argument).
template <typename... Widths> void WriteTableBorder(FILE* stream, Widths... widths)
{
    WriteTableBorderList(stream, {static_cast<int>(widths)...});
}

// Gathers the (text, width) pairs of a table row in call order.
template <std::size_t N> struct CTableRowArgs {
    const char* Texts[N + 1] = {};
    int Widths[N + 1] = {};
    int TextCount = 0;
    int WidthCount = 0;
    void Add(const char* text) { Texts[TextCount++] = text; }
    void Add(int width) { Widths[WidthCount++] = width; }
};

// WriteTableRow (stream, text, width, text, width, ..., nullptr): each text
// centred in its width; the row ends at the first null text.
template <typename... Cells> void WriteTableRow(FILE* stream, Cells... cells)
{
    CTableRowArgs<sizeof...(Cells)> row;
    (row.Add(cells), ...);
    WriteTableRowCells(stream, row.Texts, row.Widths, row.TextCount < row.WidthCount ? row.TextCount : row.WidthCount);
}
