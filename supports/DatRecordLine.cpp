#include "DatRecordLine.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "CaseTables.h"
#include "DatKeyTable.h"
#include "TextLines.h"
#include "TextTools.h"

namespace {

// Skips blanks and an optional sign; answers the sign.
const char* SkipSign(const char* p, const char* end, bool& negative)
{
    while (p != end && IsBlankChar(*p))
        ++p;
    negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}
} // namespace

// Trimmed and upper-cased in place: every line of a data file passes here.
void TDatRecordLine::SetText(const char* line)
{
    const char* source = line != nullptr ? line : "";
    const std::size_t length = strnlen(source, DatLineLimit);
    std::size_t begin = 0, end = length;
    // Carriage returns of files written elsewhere go with the trimming.
    while (begin < end && IsBlankChar(source[begin]))
        ++begin;
    while (end > begin && IsBlankChar(source[end - 1]))
        --end;
    Text.assign(source + begin, end - begin);
    StrToUpper(Text.data());
    Position = 0;
    Key = 0;
    std::string first;
    if (NextToken(first))
        Key = FindDatKey(first.c_str());
}

bool TDatRecordLine::ReadNext(std::FILE* file)
{
    if (file == nullptr)
        return false;
    std::string line;
    while (ReadDatLine(file, line)) {
        SetText(line.c_str());
        if (Text.empty() || Text[0] == '*')
            continue;
        return true;
    }
    Text.clear();
    Position = 0;
    Key = 0;
    return false;
}

// The next comma-separated field, blanks trimmed; the position moves past
// its comma.
bool TDatRecordLine::NextToken(std::string& token)
{
    token.clear();
    if (Position < 0 || static_cast<std::size_t>(Position) >= Text.size())
        return false;
    const std::string_view all(Text);
    std::size_t p = static_cast<std::size_t>(Position);
    while (p < all.size() && IsBlankChar(all[p]))
        ++p;
    Position = static_cast<int>(p);
    if (p >= all.size())
        return false;
    const std::size_t comma = all.find(',', p);
    const std::size_t end = comma == std::string_view::npos ? all.size() : comma;
    std::size_t last = end;
    while (last > p && IsBlankChar(all[last - 1]))
        --last;
    token.assign(all.substr(p, last - p));
    Position = static_cast<int>(end + 1);
    return true;
}

double TDatRecordLine::NextReal(double fallback)
{
    std::string token;
    if (!NextToken(token) && token.empty())
        return fallback;
    return ParseDatReal(token);
}

std::int32_t TDatRecordLine::NextInt(std::int32_t fallback)
{
    std::string token;
    if (!NextToken(token) && token.empty())
        return fallback;
    return ParseDatInt(token);
}

double ParseDatReal(const std::string& token)
{
    const char* end = token.data() + token.size();
    bool negative = false;
    const char* p = SkipSign(token.data(), end, negative);
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    return negative ? -value : value;
}

std::int32_t ParseDatInt(const std::string& token)
{
    const char* end = token.data() + token.size();
    bool negative = false;
    const char* p = SkipSign(token.data(), end, negative);
    long long value = 0;
    const auto result = std::from_chars(p, end, value);
    if (result.ec == std::errc::invalid_argument)
        return 0;
    if (negative)
        value = -value;
    if (result.ec == std::errc::result_out_of_range || value > INT_MAX || value < INT_MIN)
        return negative ? INT_MIN : INT_MAX;
    return static_cast<std::int32_t>(value);
}
