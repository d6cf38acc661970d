#pragma once
// Which encoding an HTML file of the program is in: the reports are CP1251
// unless the file says UTF-8 (a byte-order mark or a charset declaration).
#include <string_view>

bool HtmlDeclaresUtf8(std::string_view bytes);
