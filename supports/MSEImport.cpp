// The import of a superelement from the text dump of another FE program:
// a header with the sizes, the rows of one or two matrices, then the load
// vectors. Everything is built apart and checked; the superelement takes the
// matrices only when the whole dump is sound.
#include <cmath>
#include <cstring>
#include <vector>

#include "Cp1251.h"
#include "FileBlocks.h"
#include "MSE.h"
#include "TextTools.h"

namespace {
// The dump is in thousands of the program's units; masses couple through the root.
constexpr double ValueScale = 1000.0;
// The square root of ValueScale: a product of two coupling values gains the factor 1000, the same
// one the plain values get.
constexpr double CouplingScale = 31.622776601683793;

bool Contains(const std::string& line, const char* phrase)
{
    return line.find(phrase) != std::string::npos;
}


// The integer after a word, blanks and an optional '=' between them.
bool IntAfter(const std::string& line, std::size_t from, const char* word, bool equals, std::int32_t& value)
{
    std::size_t at = line.find(word, from);
    if (at == std::string::npos)
        return false;
    at += std::strlen(word);
    while (at < line.size() && IsBlankChar(line[at]))
        ++at;
    if (equals) {
        if (at >= line.size() || line[at] != '=')
            return false;
        ++at;
        while (at < line.size() && IsBlankChar(line[at]))
            ++at;
    }
    std::size_t end = at;
    if (end < line.size() && (line[end] == '-' || line[end] == '+'))
        ++end;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
    double number = 0.0;
    // The range is tested while the number is still a double, because casting one outside int32 is
    // undefined behaviour.
    if (!ParseMSENumber(std::string_view(line).substr(at, end - at), number) || number != std::floor(number) ||
        number < -2147483648.0 || number > 2147483647.0)
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

// The numbers of a line up to its first other token.
void AddNumbers(const std::string& line, std::vector<double>& values, std::size_t limit)
{
    std::size_t i = 0;
    while (i < line.size() && values.size() < limit) {
        while (i < line.size() && IsBlankChar(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlankChar(line[i]))
            ++i;
        if (i == start)
            break;
        double value = 0.0;
        if (!ParseMSENumber(std::string_view(line).substr(start, i - start), value))
            break;
        values.push_back(value);
    }
}

// False when the scaled result is infinite or not a number: 1e306 is finite by itself, but times
// 1000 it overflows a double.
bool Scaled(double value, double factor, double& out)
{
    out = value * factor;
    return std::isfinite(out);
}

struct TDumpSizes {
    std::int32_t Rows = 0;
    std::int32_t Modes = 0;
    std::int32_t MatrixCount = 0;
    std::int32_t Vectors = 0;
};

// The load vector line closes the header, so the other sizes must come before it. A size that is
// missing or doesn't parse stays 0; SizesFit then refuses 0 rows or 0 matrices, while 0 modes and
// 0 vectors are accepted.
bool ReadHeader(std::FILE* file, TDumpSizes& sizes)
{
    std::string line;
    while (ReadMSETextLine(file, line)) {
        line = TrimmedText(line);
        if (Contains(line, "NUMBER OF LOAD VECTORS")) {
            IntAfter(line, 0, "NUMBER OF LOAD VECTORS", true, sizes.Vectors);
            return true;
        }
        if (Contains(line, "NUMBER OF ROWS"))
            IntAfter(line, 0, "NUMBER OF ROWS", true, sizes.Rows);
        else if (Contains(line, "NUMBER OF MODES"))
            IntAfter(line, 0, "NUMBER OF MODES", true, sizes.Modes);
        else if (Contains(line, "NUMBER OF MATRICES"))
            IntAfter(line, 0, "NUMBER OF MATRICES", true, sizes.MatrixCount);
    }
    return false;
}

// Whether the sizes describe matrices this dump can hold: a complete dump
// has every row of every matrix, each value taking two characters at least.
bool SizesFit(const TDumpSizes& s, std::int64_t remaining)
{
    // Fewer modes than rows leaves n = rows - modes at 1 or more, which the row arithmetic of the
    // import relies on.
    if (s.Rows <= 0 || s.Modes < 0 || s.Modes >= s.Rows || s.Vectors < 0)
        return false;
    if (s.MatrixCount != 1 && s.MatrixCount != 2)
        return false;
    if (remaining < 0)
        return false; // a stream that cannot tell its size cannot be checked
    // One digit and one separator for each value, less the separator after the last: 3 rows and 2
    // matrices need 2 * 3 * 3 * 2 - 1 = 35 characters. Doubles are used since the product can
    // exceed 64 bits for large row counts.
    const double needed = 2.0 * static_cast<double>(s.Rows) * s.Rows * s.MatrixCount - 1.0;
    return needed <= static_cast<double>(remaining);
}
} // namespace

bool TMSE::ImportAnsysMatrices(const char* path)
{
    if (path == nullptr)
        return false;
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "r");
    if (file == nullptr)
        return false;
    const bool imported = ImportAnsysMatrices(file);
    std::fclose(file);
    return imported;
}

bool TMSE::ImportAnsysMatrices(std::FILE* file)
{
    if (file == nullptr)
        return false;
    TDumpSizes sizes;
    // The sizes are checked before anything is allocated from them, so a false row count cannot
    // request a huge matrix.
    if (!ReadHeader(file, sizes) || !SizesFit(sizes, GetStreamRemaining(file)))
        return false;
    const std::int32_t rows = sizes.Rows;
    const std::int32_t modes = sizes.Modes;
    // The first n rows and columns belong to the external nodes' degrees of freedom, the remaining
    // ones to the modes.
    const std::int32_t n = rows - modes;
    const std::size_t width = static_cast<std::size_t>(rows);

    auto K = std::make_unique<TMSEMatrix>(MSEStiffness, n, 2);
    std::unique_ptr<TMSEMatrix> M;
    std::unique_ptr<TMSEMatrix> C;
    if (sizes.MatrixCount == 2) {
        M = std::make_unique<TMSEMatrix>(MSEMass, n, 2);
        C = std::make_unique<TMSEMatrix>(MSEAdditionalMass, n, modes);
    }
    const std::size_t c = static_cast<std::size_t>(modes);

    // Rows seen complete, per matrix number.
    std::vector<std::vector<bool>> done(static_cast<std::size_t>(sizes.MatrixCount), std::vector<bool>(width, false));
    std::int32_t matrix = 0;
    std::int32_t row = 0; // 0: no row open
    std::vector<double> values;
    values.reserve(width);
    std::string line;
    bool sectionEnded = false;

    // Files the gathered row by matrix and row number. Rows up to n give their part from the
    // diagonal on; the values left of it are dropped as the symmetric half. A row that comes again
    // overwrites the same elements.
    auto storeRow = [&]() -> bool {
        const std::size_t r = static_cast<std::size_t>(row);
        const std::size_t order = static_cast<std::size_t>(n);
        if (matrix == 1 && row <= n) {
            for (std::size_t j = r - 1; j < order; ++j)
                if (!Scaled(values[j], ValueScale, (*K)[TMSEMatrix::TriangleIndex(n, row - 1, static_cast<std::int32_t>(j))]))
                    return false;
        } else if (matrix == 1 && C) {
            // A mode row of the stiffness gives just its diagonal, inverted, to the last row of C.
            // With 5 rows and 2 modes, n is 3 and row 4 gives k = 0, stored at 3 * 2 + 0 = 6.
            const std::size_t k = r - 1 - order;
            if (values[r - 1] == 0.0)
                return false; // a mode without stiffness
            if (!Scaled(1.0 / values[r - 1], 1.0, (*C)[order * c + k]))
                return false;
        } else if (matrix == 2 && row <= n) {
            for (std::size_t j = r - 1; j < order; ++j)
                if (!Scaled(values[j], ValueScale, (*M)[TMSEMatrix::TriangleIndex(n, row - 1, static_cast<std::int32_t>(j))]))
                    return false;
        } else if (matrix == 2) {
            // A mode row of the mass gives one column of C from its first n values. With n = 3 and
            // 2 modes, row 5 has k = 1 and fills elements 1, 3 and 5; the values between modes are
            // not kept.
            const std::size_t k = r - 1 - order;
            for (std::size_t j = 0; j < order; ++j)
                if (!Scaled(values[j], CouplingScale, (*C)[j * c + k]))
                    return false;
        }
        done[static_cast<std::size_t>(matrix - 1)][r - 1] = true;
        return true;
    };

    while (!sectionEnded && ReadMSETextLine(file, line)) {
        line = TrimmedText(line);
        if (Contains(line, "MATRIX")) {
            std::int32_t r = 0, m = 0;
            const std::size_t rowAt = line.find("ROW");
            if (rowAt == std::string::npos || !IntAfter(line, rowAt, "ROW", false, r) ||
                !IntAfter(line, rowAt, "MATRIX", false, m))
                return false;
            // The matrix number is tested before the row number, so any row number is tolerated in
            // a skipped matrix. With row at 0 the numbers that follow are ignored until the next
            // heading.
            if (m < 1 || m > sizes.MatrixCount) {
                row = 0; // a matrix the header did not announce
                continue;
            }
            if (r < 1 || r > rows)
                return false;
            matrix = m;
            row = r;
            // A row still short when the next heading comes is discarded here and stays unmarked
            // in done, which later fails the import.
            values.clear();
            continue;
        }
        if (row == 0)
            continue;
        AddNumbers(line, values, width);
        if (values.size() < width)
            continue;
        if (!storeRow())
            return false;
        // Reading of matrices stops at the last row of the last matrix, leaving the stream at the
        // load vectors.
        sectionEnded = matrix == sizes.MatrixCount && row == rows;
        row = 0;
    }
    if (!sectionEnded)
        return false;
    // The last row alone doesn't prove the others were there, as rows are accepted in any order.
    for (const std::vector<bool>& seen : done)
        for (bool complete : seen)
            if (!complete)
                return false;

    // Load vectors, each stored once, in the order they complete.
    std::vector<std::unique_ptr<TMSEMatrix>> vectors;
    std::vector<bool> stored(static_cast<std::size_t>(sizes.Vectors), false);
    std::int32_t vector = 0;
    bool open = false;
    while (ReadMSETextLine(file, line)) {
        line = TrimmedText(line);
        if (Contains(line, "LOAD VECTOR")) {
            // A heading without a readable number closes the vector, and its values are skipped.
            open = IntAfter(line, 0, "LOAD VECTOR", false, vector);
            values.clear();
            continue;
        }
        if (!open)
            continue;
        AddNumbers(line, values, width);
        if (values.size() < width)
            continue;
        open = false;
        // A vector beyond the announced count or a repeated one is passed over, not an error; the
        // first copy stays. Announced vectors that never come are not an error either.
        if (vector < 1 || vector > sizes.Vectors || stored[static_cast<std::size_t>(vector - 1)])
            continue;
        auto loads = std::make_unique<TMSEMatrix>(MSELoads, n, 2);
        // A vector has a value for each row, but the entries of the modes, after the first n, are
        // left out.
        for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
            if (!Scaled(values[j], ValueScale, (*loads)[j]))
                return false;
        stored[static_cast<std::size_t>(vector - 1)] = true;
        vectors.push_back(std::move(loads));
    }

    // From here on nothing is refused. All earlier exits leave Matrices untouched, so this block
    // has to stay after the last check.
    Matrices.push_back(std::move(K));
    if (M) {
        Matrices.push_back(std::move(M));
        Matrices.push_back(std::move(C));
    }
    for (auto& loads : vectors)
        Matrices.push_back(std::move(loads));
    return true;
}
