/*
 * Turns an accelerogram into a response spectrum by handing it to an external converter as a text
 * file and parsing the text that comes back. ConvertToSpectrum scales the points, formats the
 * input and calls RunBrantel, which makes the work folder, writes the input, waits for the child
 * process, maps its outcome to a status, reads the rows and cleans up. The calls share no state
 * beyond the files on disk, so the layout written and the column count read must both follow from
 * the same run mode. Paths switch between CP1251, used by the file name helpers, and UTF-8, used
 * by system calls and the child's arguments.
 */
#include "AccelerogramConversion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "PathNames.h"
#include "TextTools.h"

namespace {
// The size is tested before each read, so reading stops once 64 MiB (67108864 bytes) are held,
// however much more the converter wrote.
constexpr std::size_t MaxOutputBytes = 64u * 1024 * 1024;

std::string DefaultWorkParent()
{
    const char* tmp = std::getenv("TMPDIR");
    // Only an absolute path to an existing directory is accepted. The converter runs in its own
    // program folder, where a relative path would lead somewhere else.
    if (tmp != nullptr && *tmp == '/') {
        struct stat info {};
        if (stat(tmp, &info) == 0 && S_ISDIR(info.st_mode))
            return tmp;
    }
    return "/tmp";
}

// A fresh folder only this run uses (UTF-8), or empty.
std::string MakePrivateFolder(const TBrantelSettings& settings)
{
    std::string pattern = settings.WorkParent.empty() ? DefaultWorkParent() : Cp1251ToUtf8(settings.WorkParent);
    if (pattern.empty() || pattern.back() != '/')
        pattern += '/';
    // mkdtemp overwrites the six X in place, so the pattern must be a writable string ending in
    // them. With the parent "/tmp" it starts as "/tmp/kestrune-brantel-XXXXXX".
    pattern += "kestrune-brantel-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern + '/';
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "w");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes the
    // buffer, so a full disk may show up only here.
    return std::fclose(file) == 0 && written;
}

// %12g keeps six significant digits and pads to 12 characters: 0.01234567 is written as 0.0123457.
// The spaces in the format keep wider numbers apart. Without projections Ay and Az are not written
// at all.
void AppendRow(std::string& text, bool projections, const TSeismPoint& row)
{
    if (projections)
        AppendFormat(text, "%12g %12g %12g %12g\n", double(row.X), double(row.Ax), double(row.Ay), double(row.Az));
    else
        AppendFormat(text, "%12g %12g\n", double(row.X), double(row.Ax));
}

bool ParseFloat(std::string_view token, float& value)
{
    // from_chars does not accept a leading plus, so "+1.5" is parsed as "1.5".
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be consumed, so "1.5x" fails. from_chars also reads "inf" and "nan",
    // which isfinite turns away, and 1e99 fails as out of range for a float.
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(value);
}
} // namespace

const char* GetBrantelModeArgument(TBrantelRunMode mode)
{
    switch (mode) {
    case TBrantelRunMode::Acs3: return "-ACS3";
    case TBrantelRunMode::Acs1: return "-ACS1";
    case TBrantelRunMode::Ushire3: return "-USHIRE3";
    case TBrantelRunMode::Ushire1: return "-USHIRE1";
    }
    // Reached only by a value outside the enumeration.
    return "-ACS1";
}

bool IsBrantelModeByProjections(TBrantelRunMode mode)
{
    return mode == TBrantelRunMode::Acs3 || mode == TBrantelRunMode::Ushire3;
}

std::string FormatBrantelAccelerogramInput(bool projections, const std::vector<TSeismPoint>& rows,
                                           const float* frequencies, std::int32_t m, float damping,
                                           float broadening)
{
    std::string text;
    AppendFormat(text, "%d\n", static_cast<int>(rows.size()));
    for (const TSeismPoint& row : rows)
        AppendRow(text, projections, row);
    // A null pointer or an m of zero or less gives the count 0. The count line is still written,
    // so damping and broadening keep their places after it.
    const std::int32_t count = frequencies != nullptr && m > 0 ? m : 0;
    AppendFormat(text, "%d\n", count);
    for (std::int32_t i = 0; i < count; ++i)
        AppendFormat(text, "%12g\n", double(frequencies[i]));
    AppendFormat(text, "%G\n", double(damping));
    AppendFormat(text, "%G\n", double(broadening));
    return text;
}

// Has no frequency block and no damping line, so this text fits only the two Ushire modes.
// RunBrantel does not check that text and mode belong together.
std::string FormatBrantelSpectrumInput(bool projections, const std::vector<TSeismPoint>& rows, float broadening)
{
    std::string text;
    AppendFormat(text, "%d\n", static_cast<int>(rows.size()));
    for (const TSeismPoint& row : rows)
        AppendRow(text, projections, row);
    AppendFormat(text, "%G\n", double(broadening));
    return text;
}

std::vector<TSeismPoint> ReadBrantelOutput(std::FILE* file, bool projections)
{
    std::string text;
    char buffer[65536];
    std::size_t got;
    while (text.size() < MaxOutputBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);

    std::vector<TSeismPoint> rows;
    // Rows are formed by counting tokens, not by line ends. With two columns the tokens 1 2 3 give
    // one row {1, 2, 0, 0}, and the lone 3 is dropped because its row is incomplete.
    const int columns = projections ? 4 : 2;
    std::size_t position = 0;
    for (;;) {
        float values[4] = {};
        for (int c = 0; c < columns; ++c) {
            while (position < text.size() && IsBlankChar(text[position]))
                ++position;
            const std::size_t start = position;
            while (position < text.size() && !IsBlankChar(text[position]))
                ++position;
            // An empty token means the end of the text. This is the only way out of the loop, and
            // the rows completed so far are kept.
            if (start == position || !ParseFloat(std::string_view(text).substr(start, position - start), values[c]))
                return rows;
        }
        rows.push_back({values[0], values[1], projections ? values[2] : 0.0f, projections ? values[3] : 0.0f});
    }
}

void MakeBrantelFileNames(const char* folder, std::string& input, std::string& output)
{
    input = MakeUniqueFileName(folder, "IN", "txt");
    output = MakeUniqueFileName(folder, "OUT", "txt");
    DeleteFileForce(input.c_str());
    DeleteFileForce(output.c_str());
}

TBrantelRun RunBrantel(TBrantelRunMode mode, const std::string& inputText, const TBrantelSettings& settings)
{
    TBrantelRun run;
    const std::string folder = MakePrivateFolder(settings);
    if (folder.empty()) {
        run.Status = TBrantelStatus::NoWorkFolder;
        return run;
    }
    // The name helpers take CP1251, while the folder came back in UTF-8. Both forms are kept: this
    // one for the two files, the original for rmdir at the end.
    const std::string folderText = Utf8ToCp1251(folder);
    std::string input;
    std::string output;
    MakeBrantelFileNames(folderText.c_str(), input, output);

    if (!WriteTextFile(input, inputText)) {
        run.Status = TBrantelStatus::NoWorkFolder;
    } else {
        std::string programFolder =
            settings.ProgramFolder.empty() ? GetProgramFileFolder() : Cp1251ToUtf8(settings.ProgramFolder);
        if (!programFolder.empty() && !IsPathSeparator(programFolder.back()))
            programFolder += '/';
        TChildRunRequest request;
        request.Program = programFolder + BrantelProgramName;
        request.ProgramName = BrantelProgramName;
        request.Arguments = {GetBrantelModeArgument(mode), Cp1251ToUtf8(input), Cp1251ToUtf8(output)};
        request.WorkingFolder = programFolder;
        // With no known program folder the launch is skipped, and the default outcome of the
        // result goes through the same switch.
        const TChildRunResult result =
            programFolder.empty() ? TChildRunResult{} : RunChildProcessShown(request, BrantelWaitCaption);
        switch (result.Outcome) {
        case TChildOutcome::NotStarted: run.Status = TBrantelStatus::NotStarted; break;
        case TChildOutcome::Stopped: run.Status = TBrantelStatus::Stopped; break;
        case TChildOutcome::TimedOut:
        case TChildOutcome::Signalled: run.Status = TBrantelStatus::Crashed; break;
        case TChildOutcome::Exited:
            // The converter's exit code is the reverse of the usual convention: 1 gives Done, 0
            // gives Failed.
            run.Status = result.ExitCode == 0 ? TBrantelStatus::Failed : TBrantelStatus::Done;
            break;
        }
        // Only a Done run has its output read. If the file cannot be opened, the status stays Done
        // and Rows stays empty.
        if (run.Status == TBrantelStatus::Done) {
            if (std::FILE* file = std::fopen(Cp1251ToUtf8(output).c_str(), "r")) {
                run.Rows = ReadBrantelOutput(file, IsBrantelModeByProjections(mode));
                std::fclose(file);
            }
        }
    }
    // rmdir removes only an empty directory, so both files must go first. The failure paths after
    // the folder was made also come through here.
    DeleteFileForce(input.c_str());
    DeleteFileForce(output.c_str());
    rmdir(folder.c_str());
    return run;
}

std::unique_ptr<TSeismAffect> TSeismAffect::ConvertToSpectrum(const float* frequencies, std::int32_t m,
                                                              float damping, float broadening) const
{
    return ConvertToSpectrum(frequencies, m, damping, broadening, TBrantelSettings());
}

std::unique_ptr<TSeismAffect> TSeismAffect::ConvertToSpectrum(const float* frequencies, std::int32_t m,
                                                              float damping, float broadening,
                                                              const TBrantelSettings& settings) const
{
    if (!IsAccelerogram())
        return nullptr;
    const bool projections = Kind == SeismAccelerogramProjections;
    std::vector<TSeismPoint> rows;
    rows.reserve(Points.size());
    // The scales are multiplied into the rows, so the converter sees final values: a scale of 2
    // and an Ax of 1.5 are sent as 3. X is passed on unscaled.
    const TScales scales = GetAppliedScales();
    for (const TSeismPoint& p : Points)
        rows.push_back(
            {p.X, scales.X * p.Ax, projections ? scales.Y * p.Ay : 0.0f, projections ? scales.Z * p.Az : 0.0f});
    const std::string input = FormatBrantelAccelerogramInput(projections, rows, frequencies, m, damping, broadening);
    TBrantelRun run =
        RunBrantel(projections ? TBrantelRunMode::Acs3 : TBrantelRunMode::Acs1, input, settings);
    // Every other status becomes null here. A caller that needs the reason has to use RunBrantel
    // itself.
    if (run.Status != TBrantelStatus::Done)
        return nullptr;
    auto result = std::make_unique<TSeismAffect>(projections ? SeismSpectrumProjections : SeismSpectrumModulus);
    // The converter is linear: its output is in the unit of its input.
    result->AccelerationUnit = AccelerationUnit;
    result->Points = std::move(run.Rows);
    return result;
}
