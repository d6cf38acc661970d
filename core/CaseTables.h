#pragma once
// Case conversion and case-blind comparison of CP1251 texts through the
// program's own letter tables (Latin and Cyrillic, Ё included); every other
// byte is left alone, whatever the user's locale says.
#include <cstddef>
#include <string>

char CharToLower(char c);
char CharToUpper(char c);

// Convert a zero-terminated text in place; a null text is returned as is.
char* StrToLower(char* text);
char* StrToUpper(char* text);

std::string& StringToLower(std::string& text);
std::string& StringToUpper(std::string& text);
// At most `count` bytes of the text upper-cased into `to`, up to a zero
// byte; answers the bytes copied. `to` may be `from` or stand before it.
std::size_t CopyToUpper(const char* from, std::size_t count, char* to);

// 0 when the texts are equal ignoring case, non-zero otherwise (the sign
// follows the first differing lower-cased byte). Two null texts are equal;
// a null text differs from any other.
int CompareNoCase(const char* a, const char* b);
