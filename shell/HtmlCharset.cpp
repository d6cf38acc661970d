/*
 * Tells whether an HTML file is UTF-8: a byte-order mark decides at once, otherwise the first
 * "charset" followed by '=' in the lower-cased first 4096 bytes.
 */
#include "HtmlCharset.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Declarations sit in the head; a report's body is not searched.
constexpr std::size_t HeadLimit = 4096;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool HtmlDeclaresUtf8(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return true;
    std::string head(bytes.substr(0, std::min(bytes.size(), HeadLimit)));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // The word without '=' after it, as in plain text, is passed over; the first one with '='
    // decides, and later ones are not looked at. Blanks and quotes before the value are skipped:
    // charset = "UTF-8" compares as utf-8.
    for (std::size_t at = head.find("charset"); at != std::string::npos; at = head.find("charset", at + 1)) {
        std::size_t i = at + 7;
        while (i < head.size() && IsBlank(head[i]))
            ++i;
        if (i >= head.size() || head[i] != '=')
            continue;
        ++i;
        while (i < head.size() && (IsBlank(head[i]) || head[i] == '"' || head[i] == '\''))
            ++i;
        const std::string_view value = std::string_view(head).substr(i);
        if (value.substr(0, 5) == "utf-8" || value.substr(0, 4) == "utf8")
            return true;
        return false;
    }
    return false;
}
