#include "DatRecordLine.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <vector>

#include "CaseTables.h"
#include "DatKeyTable.h"
#include "TextFields.h"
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

void TDatRecordLine::SetText(const char* line)
{
    std::string copy = line != nullptr ? line : "";
    if (copy.size() > DatLineLimit)
        copy.resize(DatLineLimit);
    // Carriage returns of files written elsewhere go with the trimming.
    std::vector<char> buffer(copy.begin(), copy.end());
    buffer.push_back('\0');
    TrimSpaces(buffer.data());
    StrToUpper(buffer.data());
    Text = buffer.data();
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

bool TDatRecordLine::NextToken(std::string& token)
{
    token.clear();
    if (Position < 0 || static_cast<std::size_t>(Position) >= Text.size())
        return false;
    return GetNextToken(Text.c_str(), &Position, ",", token) || !token.empty();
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
