/*
 * Reads PCF text line by line into components, with points and bores scaled to millimetres. A line
 * that starts without a blank closes the component above and opens a new one, or sets a unit;
 * indented lines add points to the open component. Results collect in a local TPcfFile and are
 * appended to the caller's only when the whole text is good, so several files can be read into
 * one. The reader also checks that each kept component has the points its kind needs, which lets
 * BuildPcfPipeline index them without further tests.
 */
#include "PcfFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "Cp1251.h"
#include "TextFields.h"

namespace {

// Beyond this a coordinate is no pipeline's (and would lose the float's
// precision in the model).
constexpr double CoordinateLimit = 1.0e9;
constexpr double InchToMm = 25.4;

// Several names may share a kind: ELBOW and BEND both give TPcfKind::Elbow.
struct TKindName {
    const char* Name;
    TPcfKind Kind;
};
// Variants follow the name after a hyphen: "REDUCER-CONCENTRIC", "TEE-SET-ON"...
const TKindName KindNames[] = {
    {"PIPE", TPcfKind::Pipe},       {"ELBOW", TPcfKind::Elbow},   {"BEND", TPcfKind::Elbow},
    {"REDUCER", TPcfKind::Reducer}, {"TEE", TPcfKind::Tee},       {"VALVE", TPcfKind::Valve},
    {"FLANGE", TPcfKind::Flange},   {"SUPPORT", TPcfKind::Support},
};

// The name itself or a variant of it: "VALVE-ANGLE", but not "PIPELINE-REFERENCE".
bool NamesKind(std::string_view key, std::string_view name)
{
    // The comparison comes first because it proves the key is at least as long as the name; only
    // then is key[name.size()] within range. "TEE-SET-ON" passes for "TEE" since a hyphen follows.
    return key.substr(0, name.size()) == name && (key.size() == name.size() || key[name.size()] == '-');
}

// Applied to a line's first character, this tells an indented line of a component from one that
// opens something new.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> Words(std::string_view line)
{
    return BlankSeparatedWords(line);
}

bool ParseNumber(std::string_view word, double& value)
{
    // The word must be a number to its last character, so "100mm" fails, as do infinities and
    // values beyond the limit.
    const char* end = word.data() + word.size();
    const auto [next, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && next == end && std::isfinite(value) && std::fabs(value) <= CoordinateLimit;
}

// The scales that turn the file's numbers into millimetres. They hold for the points read after
// the UNITS line, and each text starts again at 1, so files of one group may use different units.
struct TReadState {
    double CoordsScale = 1.0;
    double BoreScale = 1.0;
};

// "x y z [bore [anything]]"; false for fewer than three numbers.
bool ParsePoint(const std::vector<std::string_view>& words, const TReadState& state, bool withBore, TPcfPoint& point)
{
    // Word 0 is the keyword, so three coordinates need four words, and the bore is the fifth. With
    // "UNITS-BORE INCH" and coordinates in millimetres, "END-POINT 100 0 0 4" gives X = 100 and a
    // bore of 4 * 25.4 = 101.6. A line without a bore leaves it 0; a fifth word that is no number
    // makes the point invalid.
    if (words.size() < 4)
        return false;
    double v[3];
    for (int i = 0; i < 3; ++i)
        if (!ParseNumber(words[static_cast<std::size_t>(i) + 1], v[i]))
            return false;
    point.X = v[0] * state.CoordsScale;
    point.Y = v[1] * state.CoordsScale;
    point.Z = v[2] * state.CoordsScale;
    point.Bore = 0.0;
    if (withBore && words.size() >= 5) {
        double bore = 0.0;
        if (!ParseNumber(words[4], bore) || bore < 0.0)
            return false;
        point.Bore = bore * state.BoreScale;
    }
    return true;
}

// What each kind needs of its lines; empty when it has it.
std::string Missing(const TPcfComponent& c)
{
    // Names the first line that is lacking, for the error text. The reader refuses a third
    // END-POINT, so a count other than 2 means too few here; pipes, reducers and valves take the
    // default case.
    const std::size_t ends = c.Ends.size();
    switch (c.Kind) {
    case TPcfKind::Support:
        return c.HasCoords ? "" : "CO-ORDS";
    case TPcfKind::Flange: // a blind flange has one end
        return ends == 1 || ends == 2 ? "" : "END-POINT";
    case TPcfKind::Elbow:
        return ends != 2 ? "END-POINT" : c.HasCentre ? "" : "CENTRE-POINT";
    case TPcfKind::Tee:
        return ends != 2 ? "END-POINT" : !c.HasCentre ? "CENTRE-POINT" : c.HasBranch ? "" : "BRANCH1-POINT";
    default:
        return ends == 2 ? "" : "END-POINT";
    }
}

std::string LineError(const std::string& name, int line, const std::string& what)
{
    return "Файл " + name + ", строка " + std::to_string(line) + ": " + what;
}

} // namespace

bool ReadPcfText(std::string_view text, const std::string& name, TPcfFile& file, std::string& error)
{
    TPcfFile read;
    TReadState state;
    TPcfComponent current;
    bool inComponent = false; // the lines below belong to a kept component
    bool inOther = false;     // ... or to one left out
    int lineNumber = 0;
    // Closes the open component: checks it, moves it to the results and clears current for the
    // next. Outside a component it does nothing and succeeds, so it can be called before any new
    // keyword. An error names the line of the component's keyword, not the line where the lack was
    // noticed.
    auto finish = [&]() {
        if (!inComponent)
            return true;
        const std::string missing = Missing(current);
        if (!missing.empty()) {
            error = LineError(name, current.Line, current.Keyword + " без строки " + missing);
            return false;
        }
        read.Components.push_back(std::move(current));
        current = TPcfComponent();
        inComponent = false;
        return true;
    };

    std::size_t position = 0;
    while (position < text.size()) {
        // The last line may lack its newline; position then passes the end of the text and the
        // loop stops.
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        const std::string_view key = words[0];
        if (!IsBlank(line[0])) {
            // A keyword at the start of the line opens a component or a header value.
            if (!finish())
                return false;
            inOther = false;
            if (key == "UNITS-CO-ORDS" || key == "UNITS-BORE") {
                // A UNITS line without a value means millimetres; one with a value other than INCH
                // or MM is an error, since the scale would be unknown.
                const double scale = words.size() > 1 && words[1] == "INCH" ? InchToMm : 1.0;
                if (words.size() > 1 && words[1] != "INCH" && words[1] != "MM") {
                    error = LineError(name, lineNumber, "неизвестные единицы " + std::string(words[1]));
                    return false;
                }
                (key == "UNITS-BORE" ? state.BoreScale : state.CoordsScale) = scale;
                continue;
            }
            const TKindName* kind = nullptr;
            for (const TKindName& k : KindNames)
                if (NamesKind(key, k.Name))
                    kind = &k;
            if (kind == nullptr) {
                // Any other keyword comes here, header lines included. Its name and line are kept
                // for the note, should END-POINT lines follow.
                inOther = true;
                current.Keyword = std::string(key);
                current.Line = lineNumber;
                continue;
            }
            current = TPcfComponent();
            current.Kind = kind->Kind;
            current.Keyword = std::string(key);
            current.Line = lineNumber;
            inComponent = true;
            continue;
        }
        if (inOther) {
            // A component of another kind with two ends still joins the pipe: a straight piece.
            if (key == "END-POINT" && current.Line > 0) {
                TPcfPoint point;
                if (!ParsePoint(words, state, true, point)) {
                    error = LineError(name, lineNumber, "неверная точка");
                    return false;
                }
                current.Ends.push_back(point);
                if (current.Ends.size() == 2) {
                    read.Notes.push_back("Компонент " + current.Keyword + " (строка " + std::to_string(current.Line) +
                                         ") импортирован как труба");
                    current.Kind = TPcfKind::Pipe;
                    read.Components.push_back(current);
                    // The reset sets Line back to 0, so further END-POINT lines of the same block
                    // fail the test above and are ignored.
                    current = TPcfComponent();
                }
            }
            continue;
        }
        // Indented lines before the first keyword or below a UNITS line belong to no component.
        if (!inComponent)
            continue;
        TPcfPoint point;
        const bool isEnd = key == "END-POINT", isCentre = key == "CENTRE-POINT", isBranch = key == "BRANCH1-POINT",
                   isCoords = key == "CO-ORDS";
        if (!isEnd && !isCentre && !isBranch && !isCoords)
            continue; // attributes this converter does not use
        // Only ends and branches carry a bore; on CENTRE-POINT and CO-ORDS any words after the
        // three coordinates are ignored.
        if (!ParsePoint(words, state, !isCentre && !isCoords, point)) {
            error = LineError(name, lineNumber, "неверная точка " + std::string(key));
            return false;
        }
        if (isEnd) {
            if (current.Ends.size() == 2) {
                error = LineError(name, lineNumber, "третья строка END-POINT");
                return false;
            }
            current.Ends.push_back(point);
        } else if (isCentre) {
            current.HasCentre = true;
            current.Centre = point;
        } else if (isBranch) {
            current.HasBranch = true;
            current.Branch = point;
        } else {
            current.HasCoords = true;
            current.Coords = point;
        }
    }
    // No keyword follows the last component, so it is closed here.
    if (!finish())
        return false;
    // From here on nothing can be refused, so this is the first change to the caller's file.
    for (TPcfComponent& c : read.Components)
        file.Components.push_back(std::move(c));
    for (std::string& note : read.Notes)
        file.Notes.push_back(std::move(note));
    return true;
}

bool ReadPcfFile(const std::string& path, TPcfFile& file, std::string& error)
{
    // Binary mode keeps the bytes as they are; a carriage return before the newline counts as a
    // blank.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        error = "Файл " + Utf8ToCp1251(path) + " не найден!";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        error = "Ошибка при чтении файла " + Utf8ToCp1251(path);
        return false;
    }
    return ReadPcfText(text, Utf8ToCp1251(path), file, error);
}
