/*
 * Reads a flat DXF drawing into lines and texts and fills in the macros of those texts. ReadDxf
 * loads the bytes and hands them to ReadDxfText, whose small state machine looks for the ENTITIES
 * section and lets ReadEntities collect LINE and TEXT entities through the same line reader. Group
 * codes and keywords are compared as places in DxfTokens, not as strings. Once the bytes are used
 * up, the coordinates move to a top left origin, and Width and Height are taken from the lines.
 * ExpandStampText needs just the Name, Title and Dir of a stamp.
 */
#include "Stamp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Cp1251.h"

namespace {

// The order is fixed: the C constants below hold places in this table, counted from 1. "10" stands
// third, so C10 is 3; a token put in the middle would shift the ones after it.
const char* const DxfTokens[] = {
    "0",        "1",     "10",     "11",      "12",     "13",       "2",          "20",      "21",     "22",
    "23",       "210",   "220",    "230",     "30",     "31",       "4",          "40",      "41",     "42",
    "43",       "44",    "45",     "49",      "5",      "50",       "51",         "8",       "66",     "90",
    "38",       "39",    "ARC",    "BLOCK",   "BLOCKS", "CIRCLE",   "ENDBLK",     "ENDSEC",  "SEQEND", "ENDTAB",
    "ENTITIES", "EOF",   "HEADER", "LAYER",   "LINE",   "POLYLINE", "LWPOLYLINE", "SECTION", "TABLE",  "TABLES",
    "TEXT",     "VERTEX", "VIEW",  "62",      "70",     "6",        "LTYPE",      "STYLE",   "100",    "290",
    "370",      "390",   "330"};

std::string SkipBlanks(const std::string& line)
{
    const size_t at = line.find_first_not_of(" \t");
    return at == std::string::npos ? std::string() : line.substr(at);
}

// Lines of at most 255 characters, as a fixed line buffer reads them: a
// longer line continues as the next one; LF (and a CR before it) dropped.
class CLineReader {
public:
    // The reader keeps a reference, so the bytes must outlive it.
    explicit CLineReader(const std::string& bytes) : Bytes(bytes) {}
    bool Next(std::string& line)
    {
        if (At >= Bytes.size())
            return false;
        line.clear();
        while (At < Bytes.size() && line.size() < 255) {
            const char c = Bytes[At++];
            if (c == '\n')
                break;
            line.push_back(c);
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

private:
    const std::string& Bytes;
    size_t At = 0;
};

int Code(const std::string& line)
{
    return DxfTokenCode(SkipBlanks(line));
}

// Reads the number at the start of the line, whatever the locale, and ignores what follows it:
// "12.5 mm" gives 12.5. Text that starts with no number gives 0.
float Number(const std::string& line)
{
    const std::string text = SkipBlanks(line);
    double value = 0;
    const char* first = text.c_str();
    // from_chars does not accept a leading plus sign.
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, text.c_str() + text.size(), value);
    // from_chars also reads "inf" and "nan", hence the isfinite test.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0f;
    return float(value);
}

enum : int { C0 = 1, C1 = 2, C10 = 3, C11 = 4, C2 = 7, C20 = 8, C21 = 9, C30 = 15, C31 = 16, C40 = 18, C8 = 28 };
const int CEndBlk = 37, CEndSec = 38, CEntities = 41, CLine = 45, CSection = 48, CText = 51;

// Pairs of a group line and a value line until a "0" group.
template <class F> void ReadEntity(CLineReader& reader, F&& value)
{
    // The closing "0" line is consumed here, so the caller's next line is the name of the
    // following entity.
    std::string group, data;
    while (reader.Next(group)) {
        const int code = Code(group);
        if (code == C0)
            return;
        if (!reader.Next(data))
            return;
        value(code, data);
    }
}

// Returns at the end of the section or the file.
void ReadEntities(CLineReader& reader, TStamp& stamp)
{
    // State 1 expects a group line, 2 skips a layer name, 3 expects an entity name.
    int e = 1;
    std::string line;
    while (reader.Next(line)) {
        const int code = Code(line);
        if (e == 1) {
            // The value of group 8 has to be skipped: a layer called "0" would otherwise pass for
            // the start of an entity.
            e = code == C8 ? 2 : (code == C0 ? 3 : 1);
        } else if (e == 2) {
            e = 1;
        } else if (code == CLine) {
            TStampLine l{};
            ReadEntity(reader, [&](int group, const std::string& data) {
                switch (group) {
                case C10: l.x1 = Number(data); break;
                case C20: l.y1 = Number(data); break;
                case C30: l.z1 = Number(data); break;
                case C11: l.x2 = Number(data); break;
                case C21: l.y2 = Number(data); break;
                case C31: l.z2 = Number(data); break;
                default: break;
                }
            });
            // The state stays 3, because ReadEntity has already taken the next "0" line.
            stamp.Lines.push_back(l);
        } else if (code == CText) {
            TStampText t{0, 0, 0, std::string(), 0};
            ReadEntity(reader, [&](int group, const std::string& data) {
                switch (group) {
                case C1: t.Text = SkipBlanks(data).substr(0, 255); break;
                case C10: t.x = Number(data); break;
                case C20: t.y = Number(data); break;
                case C30: t.z = Number(data); break;
                case C40: t.Height = Number(data); break;
                default: break;
                }
            });
            stamp.Texts.push_back(std::move(t));
        } else if (code == CEndBlk || code == CEndSec) {
            return;
        } else {
            e = 1;
        }
    }
}

} // namespace

int DxfTokenCode(const std::string& text)
{
    for (size_t i = 0; i < std::size(DxfTokens); ++i)
        if (text == DxfTokens[i])
            return int(i) + 1;
    return 0;
}

// Dir, Name and Title are kept.
void TStamp::Clear()
{
    Lines.clear();
    Texts.clear();
    Width = Height = 0;
}

bool TStamp::ReadDxf(const std::string& fileName)
{
    // The name comes in code page 1251. Binary mode passes line ends on unchanged, and CLineReader
    // deals with them.
    std::ifstream file(Cp1251ToUtf8(fileName), std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return ReadDxfText(bytes.str());
}

// Entities are added to those already in Lines and Texts, so a stamp that is reused needs Clear
// first.
bool TStamp::ReadDxfText(const std::string& bytes)
{
    CLineReader reader(bytes);
    // State 1 expects a group line, 2 skips a value, 3 reads the value of a "0" group, 4 expects
    // group 2 after SECTION and 5 reads the section's name. The lines "0", "SECTION", "2",
    // "ENTITIES" are met in states 1, 3, 4 and 5.
    int s = 1;
    std::string line;
    while (reader.Next(line)) {
        const int code = Code(line);
        switch (s) {
        case 1: s = code == C0 ? 3 : 2; break;
        case 2: s = 1; break;
        case 3: s = code == CSection ? 4 : 1; break;
        case 4: s = code == C2 ? 5 : 2; break;
        default:
            if (code == CEntities)
                ReadEntities(reader, *this);
            s = 1;
            break;
        }
    }
    // Checked before the shift, so a refused drawing keeps its raw coordinates. A z of 0.005 still
    // counts as flat.
    for (const TStampLine& l : Lines)
        if (std::fabs(l.z1) >= 0.01f || std::fabs(l.z2) >= 0.01f)
            return false;
    if (!Lines.empty()) {
        // DXF y runs up. With lines from y = 10 to y = 40, top is 40, so 40 becomes 0 and 10
        // becomes 30. Texts move with the lines; a drawing without lines stays where it is.
        float top = Lines[0].y1, left = Lines[0].x1;
        for (const TStampLine& l : Lines) {
            top = std::max({top, l.y1, l.y2});
            left = std::min({left, l.x1, l.x2});
        }
        for (TStampLine& l : Lines) {
            l.x1 -= left;
            l.x2 -= left;
            l.y1 = std::fabs(l.y1 - top);
            l.y2 = std::fabs(l.y2 - top);
        }
        for (TStampText& t : Texts) {
            t.x -= left;
            t.y = std::fabs(t.y - top);
        }
    }
    // The lines now start at 0, so their largest coordinate is the extent. Texts do not count.
    Width = Height = 0;
    for (const TStampLine& l : Lines) {
        Width = std::max({Width, std::fabs(l.x1), std::fabs(l.x2)});
        Height = std::max({Height, std::fabs(l.y1), std::fabs(l.y2)});
    }
    return true;
}

// Builds the result in a second string, so a percent sign inside a filled-in value is not taken
// for a macro. With the name A, "%NAME% 50%" gives "A 50%": the last sign has no partner and the
// tail is copied.
std::string ExpandStampText(const TStamp& stamp, const std::string& text, size_t size)
{
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('%', at);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('%', open + 1);
        if (close == std::string::npos)
            break; // an open macro: the rest stays as it stands
        out += text.substr(at, open - at);
        const std::string name = text.substr(open + 1, std::min<size_t>(close - open - 1, 23));
        if (name == "NAME") {
            out += stamp.Name;
        } else if (name == "TITLE") {
            out += stamp.Title;
        } else if (name == "DATE") {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            char date[32];
            // tm_mon counts from 0 and tm_year from 1900; day and month get no leading zero.
            std::snprintf(date, sizeof date, "%d.%d.%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
            out += date;
        } else {
            out += stamp.Dir;
        }
        at = close + 1;
    }
    out += text.substr(std::min(at, text.size()));
    // Without this test size - 1 would wrap around to the largest size_t.
    if (size == 0)
        return std::string();
    if (out.size() > size - 1)
        out.resize(size - 1);
    return out;
}
