#include "DatRecordLine.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <algorithm>
#include <string_view>

#include "CaseTables.h"
#include "DatKeyTable.h"
#include "DecimalText.h"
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
    const char* source = line != nullptr ? line : "";
    Prepare(std::string_view(source, strnlen(source, DatLineLimit)));
}

// Every line of a data file passes here: cut, trimmed and upper-cased on
// its way from the line buffer into the text, in one copy.
void TDatRecordLine::Prepare(std::string_view source)
{
    // A line is taken up to a zero byte and to the limit, as a C string.
    const std::size_t limit = std::min(source.size(), DatLineLimit);
    std::size_t begin = 0;
    while (begin < limit && IsBlankChar(source[begin]))
        ++begin;
    // The source may lie in the text itself, at or after its start.
    if (limit - begin > Text.size())
        Text.resize(limit - begin);
    std::size_t length = CopyToUpper(source.data() + begin, limit - begin, Text.data());
    // Carriage returns of files written elsewhere go with the trimming.
    while (length > 0 && IsBlankChar(Text[length - 1]))
        --length;
    Text.resize(length);
    Key = 0;
    if (length == 0) {
        Position = 0;
        FieldsStart = 0;
        return;
    }
    // The key is the first field: the text starts with no blank.
    const char* text = Text.data();
    std::size_t end = 0;
    while (end < length && text[end] != ',')
        ++end;
    std::size_t last = end;
    while (last > 0 && IsBlankChar(text[last - 1]))
        --last;
    Key = FindUpperDatKey(std::string_view(text, last));
    Position = static_cast<int>(end + 1);
    FieldsStart = Position;
}

bool TDatRecordLine::ReadNext(std::FILE* file)
{
    if (file == nullptr)
        return false;
    std::string_view read;
    while (ReadDatLineView(file, read)) {
        Prepare(read);
        if (Text.empty() || Text[0] == '*')
            continue;
        return true;
    }
    Text.clear();
    Position = 0;
    FieldsStart = 0;
    Key = 0;
    return false;
}

// The next comma-separated field, blanks trimmed; the position moves past
// its comma.
bool TDatRecordLine::NextToken(std::string& token)
{
    std::string_view field;
    const bool found = NextField(field);
    token.assign(field);
    return found;
}

bool TDatRecordLine::NextField(std::string_view& field)
{
    field = {};
    const std::size_t size = Text.size();
    if (Position < 0 || static_cast<std::size_t>(Position) >= size)
        return false;
    const char* const text = Text.data();
    std::size_t p = static_cast<std::size_t>(Position);
    while (p < size && IsBlankChar(text[p]))
        ++p;
    Position = static_cast<int>(p);
    if (p >= size)
        return false;
    // Fields are a few characters: a plain scan, not a library search call.
    std::size_t end = p;
    while (end < size && text[end] != ',')
        ++end;
    std::size_t last = end;
    while (last > p && IsBlankChar(text[last - 1]))
        --last;
    field = std::string_view(text + p, last - p);
    Position = static_cast<int>(end + 1);
    return true;
}

double TDatRecordLine::NextReal(double fallback)
{
    std::string_view field;
    if (!NextField(field))
        return fallback;
    return ParseDatReal(field);
}

std::int32_t TDatRecordLine::NextInt(std::int32_t fallback)
{
    std::string_view field;
    if (!NextField(field))
        return fallback;
    return ParseDatInt(field);
}

double ParseDatReal(std::string_view token)
{
    const char* end = token.data() + token.size();
    bool negative = false;
    const char* p = SkipSign(token.data(), end, negative);
    double value = 0.0;
    const auto result = ReadDecimal(p, end, value);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    return negative ? -value : value;
}

std::int32_t ParseDatInt(std::string_view token)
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
