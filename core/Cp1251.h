#pragma once
// Conversion between the program's CP1251 texts and UTF-8 at the edges only:
// OS paths, terminal and log output, strings handed to the toolkit.
#include <string>
#include <string_view>

std::string Cp1251ToUtf8(std::string_view text);
// Characters with no CP1251 form become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view text);
