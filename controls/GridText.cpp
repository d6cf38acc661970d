/*
 * Cuts cells and lines out of a row's text in place, counts the lines of its first cell and splits
 * texts into parts.
 */
#include "GridText.h"

namespace {

// For k = 1, "a\nb\nc" loses "a\n" and then everything from the next separator, leaving "b". On
// false, the parts already erased stay erased.
bool SelectPart(std::string& text, int k, char separator)
{
    for (int i = 0; i < k; ++i) {
        const size_t at = text.find(separator);
        if (at == std::string::npos)
            return false;
        text.erase(0, at + 1);
    }
    const size_t end = text.find(separator);
    if (end == std::string::npos)
        return false;
    text.erase(end);
    return true;
}

} // namespace

bool SelectColumn(std::string& text, int k)
{
    return SelectPart(text, k, '\n');
}

bool SelectLine(std::string& text, int k)
{
    return SelectPart(text, k, '|');
}

int LinesInRowText(const std::string& text)
{
    const std::string first = text.substr(0, text.find('\n'));
    int lines = 1;
    for (const char c : first)
        lines += c == '|';
    return lines;
}

// Empty parts are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> SplitText(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}
