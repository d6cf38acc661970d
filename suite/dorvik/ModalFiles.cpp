/*
 * Turns the data file's settings into a mode request, writes the results of a modal run and reads
 * the two binary files back. WriteModalFiles hands WriteTemporary to PublishResultFiles, with the
 * ".tmp" files made beside the final names. ReadModalFiles takes the number of DOF from ".hfr"
 * first, because the layout of ".frm" cannot be read without it. The words written in
 * WriteTemporary and those read in ReadModalFiles follow one order, so a change to either needs
 * the same change in the other.
 */
#include "ModalFiles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "Cp1251.h"
#include "ModalModel.h"
#include "Pipeline.h"
#include "SolverProtocol.h"

namespace {
constexpr std::int32_t Release = 202505;
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;
const char* const Extensions[] = {".hfr", ".frm", ".prtf"};

bool IsGiven(std::int32_t value)
{
    return value != NotGivenBits;
}

// Compared as bits because this pattern, read as a float, is a NaN and equals nothing, itself
// included. Other NaNs and infinities count as not given too.
bool IsGiven(float value)
{
    return std::bit_cast<std::int32_t>(value) != NotGivenBits && std::isfinite(value);
}

// A frequency in the unit of EdIzmFreq (0 rad/s, 1 Hz) as rad/s.
double Omega(const TPipeline& p, float value)
{
    return p.EdIzmFreq == 1 ? 2 * std::numbers::pi * value : value;
}

bool WriteProtocol(const std::string& path, const TModalModel& model, const TFrameModes& modes, std::size_t count)
{
    std::FILE* out = std::fopen(Cp1251ToUtf8(path.c_str()).c_str(), "wb");
    if (out == nullptr)
        return false;
    std::fprintf(out, "Расчет собственных частот и форм колебаний\r\n");
    std::fprintf(out, "Динамических степеней свободы: %zu, узлов с массами: %zu\r\n", model.Dofs.size(), model.MassNodes.size());
    // Sums per direction, 0 to 2 masses and 3 to 5 inertias. A DOF listed twice in the model has
    // its mass at the first entry only, so it is not counted twice.
    double total[6] = {};
    for (std::size_t i = 0; i < model.Dofs.size(); ++i)
        total[model.Dofs[i].Dof] += model.Mass[i];
    std::fprintf(out, "Массы по направлениям (т, т*м^2): %.6G %.6G %.6G %.6G %.6G %.6G\r\n", total[0], total[1], total[2],
                 total[3], total[4], total[5]);
    std::fprintf(out, "Число найденных частот: %zu\r\n", count);
    for (std::size_t m = 0; m < count; ++m) {
        // A mode of zero frequency has no period; it is printed as 0 rather than divided by.
        const double omega = std::sqrt(std::max(modes.Omega2[m], 0.0));
        std::fprintf(out, "%3zu. f = %12.6f Гц  (%12.6f рад/с, T = %10.6f с)\r\n", m + 1, FrequencyOf(modes.Omega2[m]), omega,
                     omega > 0.0 ? 2 * std::numbers::pi / omega : 0.0);
    }
    // The error flag is read before fclose ends the stream's life; the close comes first in the
    // return, so the file is closed even after a failed write.
    const bool ok = std::ferror(out) == 0;
    return std::fclose(out) == 0 && ok;
}

// Needs at least one DOF: with n = 0 the unsigned n - 1 - count below would wrap to a huge size.
// WriteModalFiles checks this before the call.
bool WriteTemporary(const std::string& base, const TModalModel& model, const TFrameModes& modes)
{
    const auto n = static_cast<std::int32_t>(model.Dofs.size());
    // The second record of ".frm" has n words, one of them the count, which leaves room for n - 1
    // frequencies: of 7 modes on 5 DOF, 4 are written.
    const std::size_t count = std::min(modes.Omega2.size(), static_cast<std::size_t>(std::max(n - 1, 0)));
    {
        CBinaryWriter w(base + ".hfr.tmp");
        if (!w.IsOpen())
            return false;
        w.Int(Release);
        w.Int(static_cast<std::int32_t>(model.MassNodes.size()));
        w.Int(n);
        for (std::int32_t node : model.MassNodes)
            w.Int(node);
        w.Floats(model.Mass);
        // Closed by hand, since the destructor could not report a failed last write.
        if (!w.Close())
            return false;
    }
    {
        CBinaryWriter w(base + ".frm.tmp");
        if (!w.IsOpen())
            return false;
        const std::vector<float> zeros(static_cast<std::size_t>(n), 0.0f);
        w.Floats(zeros);
        // The count and the frequencies fill the second record.
        w.Int(static_cast<std::int32_t>(count));
        for (std::size_t m = 0; m < count; ++m)
            w.Float(static_cast<float>(FrequencyOf(modes.Omega2[m])));
        // Pads the record to n words. With n = 6 and 2 modes it is the count, 2 frequencies and 3
        // zeros; the shapes follow, 6 values each.
        w.Floats(std::vector<float>(static_cast<std::size_t>(n) - 1 - count, 0.0f));
        for (std::size_t m = 0; m < count; ++m)
            w.Floats(model.DynamicValues(modes.Shapes[m]));
        if (!w.Close())
            return false;
    }
    return WriteProtocol(base + ".prtf.tmp", model, modes, count);
}
} // namespace

// A positive cForm wins over the command line, which counts only when there is no range either.
// With both cForm and a range, the request is for that many modes within the range.
TModeRequest ModeRequestOf(const TPipeline& p, int commandLineModes)
{
    TModeRequest r;
    const bool range = IsGiven(p.MinFre) && IsGiven(p.MaxFre);
    if (IsGiven(p.cForm) && p.cForm > 0)
        r.Count = p.cForm;
    else if (!range)
        r.Count = commandLineModes;
    if (r.Count <= 0 && !range)
        throw ETesvikModel("Не задан ни диапазон, ни число определяемых частот");
    if (range) {
        const double low = Omega(p, p.MinFre), high = Omega(p, p.MaxFre);
        if (!(low >= 0.0) || !(high > low))
            throw ETesvikModel("Ошибка при задании диапазона частот");
        // Bounds are kept as omega^2: 1 to 10 Hz becomes 39.48 to 3947.8.
        r.Lowest = low * low;
        r.Highest = high * high;
    }
    // Without a shift of its own a range is searched from its lower bound.
    if (IsGiven(p.Shift)) {
        const double s = Omega(p, p.Shift);
        // Squaring would lose the sign, so it is put back: -3 rad/s gives -9, which adds to the
        // diagonal of K at the massed DOF instead of taking from it.
        r.Shift = s >= 0.0 ? s * s : -s * s;
    } else if (range) {
        r.Shift = r.Lowest;
    }
    if (IsGiven(p.TolerFre) && p.TolerFre > 0.0f)
        r.Tolerance = p.TolerFre;
    // The parameter window's bound, so that a file cannot ask for more.
    if (IsGiven(p.cFormIter) && p.cFormIter > 0)
        r.MaxIterations = std::min(p.cFormIter, 1000);
    return r;
}

bool WriteModalFiles(const std::string& base, const TModalModel& model, const TFrameModes& modes)
{
    return PublishResultFiles(base, Extensions, [&] { return !model.Dofs.empty() && WriteTemporary(base, model, modes); });
}

namespace {
// A whole file in memory, read as little-endian words with a bound check.
class CWordReader {
public:
    explicit CWordReader(const std::string& path) : Path(path)
    {
        std::FILE* in = std::fopen(Cp1251ToUtf8(path.c_str()).c_str(), "rb");
        if (in == nullptr)
            Fail("нет файла");
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            Bytes.insert(Bytes.end(), buffer, buffer + got);
        std::fclose(in);
    }
    // Whole words only: 10 bytes left count as 2.
    std::size_t WordsLeft() const { return (Bytes.size() - Pos) / 4; }
    std::uint32_t Word()
    {
        if (WordsLeft() == 0)
            Fail("файл короче, чем нужно");
        std::uint32_t v = 0;
        // Put together from the highest byte down, so the result does not depend on the machine's
        // byte order: 01 02 00 00 gives 513.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(Bytes[Pos + static_cast<std::size_t>(i)]);
        Pos += 4;
        return v;
    }
    std::int32_t Int() { return static_cast<std::int32_t>(Word()); }
    float Float() { return std::bit_cast<float>(Word()); }
    // A count that the rest of the file can hold in words of the given size.
    std::size_t Count(std::int64_t value, std::size_t wordsEach)
    {
        // The sign is tested before the cast to unsigned, and the product is 64-bit, so a large
        // count cannot wrap and pass. Three records of 100 words need 300 words left.
        if (value < 0 || static_cast<std::uint64_t>(value) * wordsEach > WordsLeft())
            Fail("неверное число записей");
        return static_cast<std::size_t>(value);
    }
    [[noreturn]] void Fail(const char* what) const
    {
        throw EModalFailure("файл \"" + Path + "\": " + what);
    }

private:
    std::string Path;
    std::vector<char> Bytes;
    std::size_t Pos = 0;
};
} // namespace

TModalSet ReadModalFiles(const std::string& base)
{
    TModalSet set;
    std::size_t n = 0;
    {
        CWordReader r(base + ".hfr");
        r.Int(); // release
        const std::int32_t nodes = r.Int();
        const std::int32_t dofs = r.Int();
        // Called for its check alone, so that a wrong node count fails before the loop; the
        // numbers themselves are skipped.
        r.Count(nodes, 1);
        for (std::int32_t i = 0; i < nodes; ++i)
            r.Int();
        n = r.Count(dofs, 1);
        // The unsigned n - 1 below relies on this test.
        if (n == 0)
            r.Fail("нет динамических степеней свободы");
        set.Mass.resize(n);
        for (float& m : set.Mass)
            m = r.Float();
    }
    CWordReader r(base + ".frm");
    // Covers the first two records, n words each.
    r.Count(static_cast<std::int64_t>(2 * n), 1);
    for (std::size_t i = 0; i < n; ++i)
        r.Float();
    const std::int32_t count = r.Int();
    if (count < 0 || static_cast<std::size_t>(count) > n - 1)
        r.Fail("неверное число частот");
    set.Frequencies.resize(static_cast<std::size_t>(count));
    for (double& f : set.Frequencies) {
        f = r.Float();
        // Written as a negation so that a NaN fails as well as zero and negative values.
        if (!(f > 0.0) || !std::isfinite(f))
            r.Fail("неверная частота");
    }
    // Skips the padding: with n = 6 and 2 frequencies, i runs over 2, 3 and 4.
    for (std::size_t i = static_cast<std::size_t>(count); i + 1 < n; ++i)
        r.Float();
    // The shapes need count times n words; this is checked before memory is taken for them.
    r.Count(static_cast<std::int64_t>(count), n);
    set.Shapes.assign(static_cast<std::size_t>(count), std::vector<float>(n));
    for (auto& shape : set.Shapes)
        for (float& v : shape) {
            v = r.Float();
            if (!std::isfinite(v))
                r.Fail("неверная форма колебаний");
        }
    return set;
}
