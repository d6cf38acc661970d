/*
 * Turns a text of numbers into rows of spectrum values, either by computing response spectra from
 * an accelerogram or by broadening a spectrum that is already given. BrantelMain reads the whole
 * input file, ConvertBrantelInput picks the conversion by mode, and one token reader is passed
 * down so that each step continues where the last one stopped. Errors travel up as CP1251
 * messages, with an empty string for success. The output file is opened only after the conversion
 * has succeeded.
 */
#include "BrantelFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string_view>
#include <strings.h>
#include <vector>

#include "Cp1251.h"
#include "ResponseSpectrum.h"
#include "TextTools.h"

namespace {
// 256 MiB, or 268435456 bytes. An input of exactly this size is still accepted.
constexpr long MaxInputBytes = 256L * 1024 * 1024;

// Splits the text at blanks and moves forward only; a token that fails to parse is consumed too.
// It keeps a reference to the text, which must therefore outlive the reader.
class CTokenReader {
public:
    explicit CTokenReader(const std::string& text) : Text(text) {}

    // False at the end or for a token that is not a finite number.
    bool Number(double& value)
    {
        std::string_view token;
        if (!Next(token))
            return false;
        // from_chars does not accept a leading plus, so "+5" is parsed as "5".
        if (!token.empty() && token.front() == '+')
            token.remove_prefix(1);
        // The whole token has to be used up, so "2x" fails although it starts with a number.
        // from_chars also reads "nan" and "inf", which isfinite turns away.
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        return ec == std::errc() && end == token.data() + token.size() && std::isfinite(value);
    }
    // A row count: a whole number from 0 that the rest of the text can hold
    // with columns numbers a row.
    bool Count(long& count, int columns)
    {
        double value = 0.0;
        if (!Number(value) || value < 0.0 || value != std::floor(value))
            return false;
        // Every number takes at least two characters (a digit and a blank).
        const double room = double(Text.size() - Position) / 2.0 / columns;
        if (value > room + 1.0)
            return false;
        count = static_cast<long>(value);
        return true;
    }

private:
    bool Next(std::string_view& token)
    {
        while (Position < Text.size() && IsBlankChar(Text[Position]))
            ++Position;
        if (Position >= Text.size())
            return false;
        const std::size_t start = Position;
        while (Position < Text.size() && !IsBlankChar(Text[Position]))
            ++Position;
        token = std::string_view(Text).substr(start, Position - start);
        return true;
    }

    const std::string& Text;
    std::size_t Position = 0;
};

// A[c][i] belongs to X[i]. Each component is one continuous series, the form in which the spectrum
// functions take it.
struct TRows {
    std::vector<double> X;
    std::vector<std::vector<double>> A; // per component
};

// Reads a row count and then that many rows of X followed by the components. On success there is
// at least one row, so callers may use X.front().
bool ReadRows(CTokenReader& in, int components, TRows& rows)
{
    long n = 0;
    if (!in.Count(n, components + 1) || n < 1)
        return false;
    rows.X.resize(static_cast<std::size_t>(n));
    rows.A.assign(static_cast<std::size_t>(components), std::vector<double>(static_cast<std::size_t>(n)));
    for (long i = 0; i < n; ++i) {
        if (!in.Number(rows.X[i]))
            return false;
        for (int c = 0; c < components; ++c)
            if (!in.Number(rows.A[c][i]))
                return false;
    }
    return true;
}

// Looks for a neighbouring pair that is not in rising order, so equal neighbours fail as well. A
// single value passes, which is why the accelerogram checks for two samples separately.
bool StrictlyIncreasing(const std::vector<double>& x)
{
    return std::adjacent_find(x.begin(), x.end(), [](double a, double b) { return !(a < b); }) == x.end();
}

void AppendRows(std::string& output, const std::vector<double>& x, const std::vector<std::vector<double>>& a)
{
    for (std::size_t i = 0; i < x.size(); ++i) {
        AppendFormat(output, "%.9g", x[i]);
        for (const std::vector<double>& component : a)
            AppendFormat(output, " %.9g", component[i]);
        output += '\n';
    }
}

// Expects, in this order, the sample rows, the number of frequencies, the frequencies, the damping
// as a fraction and the broadening in percent. Output is added only after all of it has been read
// and checked.
std::string ConvertAccelerogram(int components, CTokenReader& in, std::string& output)
{
    TRows rows;
    if (!ReadRows(in, components, rows))
        return "Ошибка в строках акселерограммы";
    if (rows.X.size() < 2 || !StrictlyIncreasing(rows.X))
        return "Время акселерограммы должно возрастать";
    long m = 0;
    if (!in.Count(m, 1) || m < 1)
        return "Ошибка в списке частот";
    std::vector<double> frequencies(static_cast<std::size_t>(m));
    for (double& f : frequencies)
        if (!in.Number(f) || f < 0.0)
            return "Ошибка в списке частот";
    double damping = 0.0;
    double broadening = 0.0;
    // Damping of 1 is refused because the step formulas divide by the square root of 1 - damping
    // squared.
    if (!in.Number(damping) || damping < 0.0 || damping >= 1.0)
        return "Уровень затухания должен лежать в пределах от 0 до 1";
    if (!in.Number(broadening) || broadening < 0.0 || broadening >= 100.0)
        return "Уширение спектра должно лежать в пределах от 0 до 100 %";

    // Broadening needs the frequencies in order; the rows keep the asked order.
    std::vector<std::size_t> order(frequencies.size());
    // Sorts indices and leaves the asked list as it is. For 100, 0.5, 50 the order becomes 1, 2, 0
    // and sorted becomes 0.5, 50, 100.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return frequencies[a] < frequencies[b];
    });
    std::vector<double> sorted;
    // A frequency asked twice is kept once, because interpolation divides by the difference of
    // neighbouring frequencies.
    for (std::size_t k : order)
        if (sorted.empty() || sorted.back() < frequencies[k])
            sorted.push_back(frequencies[k]);
    std::vector<std::vector<double>> result;
    for (int c = 0; c < components; ++c) {
        std::vector<double> spectrum = ComputeResponseSpectrum(rows.X, rows.A[c], sorted, damping);
        spectrum = BroadenSpectrum(sorted, spectrum, broadening);
        std::vector<double> asked;
        // Each asked frequency is present in sorted, so lower_bound finds it exactly: 100 gives
        // index 2 in the example above. Repeated requests get the same value.
        for (double f : frequencies)
            asked.push_back(spectrum[static_cast<std::size_t>(
                std::lower_bound(sorted.begin(), sorted.end(), f) - sorted.begin())]);
        result.push_back(std::move(asked));
    }
    AppendRows(output, frequencies, result);
    return {};
}

std::string BroadenInput(int components, CTokenReader& in, std::string& output)
{
    TRows rows;
    if (!ReadRows(in, components, rows))
        return "Ошибка в строках спектра";
    // With the order already checked, the first frequency is the smallest, so testing it alone
    // rules out negative ones. Zero is allowed.
    if (!StrictlyIncreasing(rows.X) || rows.X.front() < 0.0)
        return "Частоты спектра должны возрастать";
    double broadening = 0.0;
    if (!in.Number(broadening) || broadening < 0.0 || broadening >= 100.0)
        return "Уширение спектра должно лежать в пределах от 0 до 100 %";
    for (std::vector<double>& component : rows.A)
        component = BroadenSpectrum(rows.X, component, broadening);
    AppendRows(output, rows.X, rows.A);
    return {};
}

bool ReadWholeFile(const char* path, std::string& text)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    text.clear();
    char buffer[65536];
    std::size_t got;
    bool fits = true;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // Tested before the append, so the text never grows past the limit. The loop is left by
        // break so that the file is still closed below.
        if (long(text.size() + got) > MaxInputBytes) {
            fits = false;
            break;
        }
        text.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return fits && !failed;
}

void Report(const std::string& text) { std::fprintf(stderr, "brantel: %s\n", Cp1251ToUtf8(text).c_str()); }
} // namespace

// Compares without regard to letter case and leaves mode untouched when nothing matches.
bool ParseBrantelMode(const char* argument, TBrantelMode& mode)
{
    if (argument == nullptr)
        return false;
    static const struct {
        const char* name;
        TBrantelMode mode;
    } modes[] = {{"-ACS3", TBrantelMode::Acs3},
                 {"-ACS1", TBrantelMode::Acs1},
                 {"-USHIRE3", TBrantelMode::Ushire3},
                 {"-USHIRE1", TBrantelMode::Ushire1}};
    for (const auto& m : modes) {
        if (strcasecmp(argument, m.name) == 0) {
            mode = m.mode;
            return true;
        }
    }
    return false;
}

std::string ConvertBrantelInput(TBrantelMode mode, const std::string& input, std::string& output)
{
    output.clear();
    CTokenReader in(input);
    std::string error;
    switch (mode) {
    case TBrantelMode::Acs3: error = ConvertAccelerogram(3, in, output); break;
    case TBrantelMode::Acs1: error = ConvertAccelerogram(1, in, output); break;
    case TBrantelMode::Ushire3: error = BroadenInput(3, in, output); break;
    case TBrantelMode::Ushire1: error = BroadenInput(1, in, output); break;
    }
    if (!error.empty())
        output.clear();
    return error;
}

int BrantelMain(int argc, char** argv)
{
    TBrantelMode mode;
    // The argument count is tested first, so argv[1] is not read when it may be absent.
    if (argc != 4 || !ParseBrantelMode(argv[1], mode)) {
        Report("Вызов: brantel -ACS3|-ACS1|-USHIRE3|-USHIRE1 входной_файл выходной_файл");
        return 0;
    }
    std::string input;
    if (!ReadWholeFile(argv[2], input)) {
        Report("Ошибка при чтении входного файла");
        return 0;
    }
    std::string output;
    const std::string error = ConvertBrantelInput(mode, input, output);
    if (!error.empty()) {
        Report(error);
        return 0;
    }
    std::FILE* file = std::fopen(argv[3], "wb");
    if (file == nullptr) {
        Report("Ошибка при создании выходного файла");
        return 0;
    }
    const bool written = std::fwrite(output.data(), 1, output.size(), file) == output.size();
    // fclose comes first in the condition so that it runs even after a short write. Buffered data
    // may fail to reach the disk only at this point, and an incomplete file is then removed.
    if (std::fclose(file) != 0 || !written) {
        std::remove(argv[3]);
        Report("Ошибка при записи выходного файла");
        return 0;
    }
    return 1;
}
