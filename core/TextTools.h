#pragma once
// Text tools on the program's CP1251 texts: trimming, padding, filling and
// printf-style output to C streams and string objects. Including this header
// gives the whole family: case tables, file names and text fields as well.
#include <cstdio>
#include <string>
#include <string_view>

#include "CaseTables.h"
#include "PathNames.h"
#include "TextBuffer.h"
#include "TextFields.h"

// The white space test of the text tools: blank, tab, line feed, vertical
// tab, form feed, carriage return. It does not follow the locale.
// Inline: the readers of the solvers' files ask it for every character.
inline bool IsBlankChar(char c)
{
    // '\t', '\n', '\v', '\f' and '\r' stand together.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Copies the source without leading and trailing white space; the result is
// never longer than the source. A null source gives an empty text.
char* TrimCopy(const char* source, char* dest, std::size_t destSize);
template <std::size_t N> char* TrimCopy(const char* source, char (&dest)[N])
{
    return TrimCopy(source, dest, N);
}

char* TrimSpaces(char* text);
// The string form of TrimCopy.
std::string TrimmedText(std::string_view text);
char* TrimLeft(char* text);
char* TrimRight(char* text);

// The buffer must hold width + 1 characters; a negative width counts as 0.
char* PadRight(char* text, int width);
char* PadCenter(char* text, int width);
// The text centred in width as PadCenter does it, or cut at the width.
std::string CenterText(const std::string& text, int width);

char* FillString(char* text, char c);
// Always answers false, as callers of old expect.
bool ReplaceChar(char* text, char from, char to);

// printf to a C stream; nothing for a null stream. Numbers are written with
// the '.' of the "C" locale whatever locale the thread has set. Answers the
// count of characters written (0 for a null stream or format, -1 on error).
int FilePrintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replace or extend a string object with formatted text. The whole text is
// kept however long it is (no fixed buffer, no truncation). A null format
// leaves the string unchanged. Locale-independent like FilePrintf.
void FormatToString(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A value with that many significant digits: 0 and 0.1 <= |value| < 10^digits
// in fixed notation right-aligned in width - 4 characters and four blanks
// after it, others in exponent notation in the full width; "+NAN", "-NAN",
// "+INF", "-INF" for such values.
void FormatSignificant(std::string& out, int width, int digits, double value);
