/*
 * Checks the sparse matrix and the super-element record that holds two such matrices by comparing
 * written text and bytes with exact expected forms and then reading them back. Two small fixtures,
 * one symmetric and one general, feed most of the cases; helpers turn a matrix into a dense list,
 * a writer's output into a string and a string into a stream for a reader. Most records travel
 * through temporary streams, while the cases that need a named path use a folder with the process
 * id in its name and remove it at the end. Refused input is tested beside good input, in several
 * places with a check that the earlier contents stay.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Cp1251Assert.h"
#include "TextError.h"
#include "SparseMatrix.h"
#include "SuperElementRef.h"
#include "TestStreams.h"

namespace {
// The symmetric matrix [4 1; 1 3], upper triangle stored.
CSparseMatrix SmallSymmetric()
{
    CSparseMatrix m;
    // Lays out the whole upper triangle, 2 * 3 / 2 = 3 entries, so each element set below already
    // has a position to land on.
    m.InitFullSymmetric(2);
    m.At(0, 0) = 4.0;
    m.At(0, 1) = 1.0;
    m.At(1, 1) = 3.0;
    return m;
}

// The general matrix [1 0; -2 5; 0 0.25].
CSparseMatrix SmallGeneral()
{
    CSparseMatrix m;
    // All six positions are laid out; (0, 1) and (2, 0) are not set and stay 0. The zeros matter
    // later: the Harwell-Boeing form counts them, the Matrix Market form drops them.
    m.InitFull(3, 2);
    m.At(0, 0) = 1.0;
    m.At(1, 0) = -2.0;
    m.At(1, 1) = 5.0;
    m.At(2, 1) = 0.25;
    return m;
}

// Expands a matrix row by row through GetRow, so a symmetric one gives its mirrored half too: [4
// 1; 1 3] becomes 4 1 1 3. The row buffer is reused, so GetRow has to clear columns without a
// value; otherwise the 0 in the last row of the general fixture would show the -2 of the row
// before it.
std::vector<double> Dense(const CSparseMatrix& m)
{
    std::vector<double> all;
    std::vector<double> row(static_cast<std::size_t>(m.GetColumns()));
    for (int i = 0; i < m.GetRows(); ++i) {
        m.GetRow(i, row.data());
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

// Runs a writer on a fresh stream and returns what it wrote. Contents flushes and rewinds first,
// so text still in the stdio buffer is included.
template <class Write>
std::string TextOf(Write write)
{
    TestStream stream;
    write(stream.get());
    return stream.Contents();
}

// Puts the text into a stream and gives the reader that stream from its start. The rewind between
// writing and reading is required by stdio when one stream does both. The result is the reader's
// own verdict, and the stream closes on return.
template <class Read>
bool ReadText(const std::string& text, Read read)
{
    TestStream stream;
    std::fputs(text.c_str(), stream);
    stream.Rewind();
    return read(stream.get());
}

// The header gives rows, columns and scale. Each row record then gives the row number, the first
// column and the count of values, all from 1: "2 1 2" is row 2 from column 1 with the two values 1
// and 3, so the mirrored 1 is written as well. The closing record has row number order + 1 = 3 and
// a single 1.0.
const char* const kProfile = "      2       2  .1000000000000000E+01\n"
                             "      1       1       2\n"
                             "  .4000000000000000E+01  .1000000000000000E+01\n"
                             "      2       1       2\n"
                             "  .1000000000000000E+01  .3000000000000000E+01\n"
                             "      3       1       1\n"
                             "  .1000000000000000E+01\n";

// The size line is rows, columns and entries. Indexes count from 1 and only the upper triangle is
// listed, so the off-diagonal 1 appears once, as "1 2".
const char* const kMarket = "%%MatrixMarket matrix coordinate real symmetric\n"
                            "2 2 3\n"
                            "1 1  .40000000E+01\n"
                            "1 2  .10000000E+01\n"
                            "2 2  .30000000E+01\n";

// The second line counts lines: 9 in all, made of 3 starts, 3 indexes and 3 values. The starts 1,
// 3, 4 say that row 1 owns entries 1 and 2 and row 2 owns entry 3; the indexes 1, 2, 2 are the
// columns of those entries.
const char* const kBoeing = "Stiffness matrix from VELTOR SUB  file dumped into Harwell-Boeing format\n"
                            "             9             3             3             3             0\n"
                            "RSA                        2             2             3             0\n"
                            "(I14)           (I14)           (d25.15)            (d25.15)\n"
                            "             1\n"
                            "             3\n"
                            "             4\n"
                            "             1\n"
                            "             2\n"
                            "             2\n"
                            "     .400000000000000D+01\n"
                            "     .100000000000000D+01\n"
                            "     .300000000000000D+01\n";

TEST(SparseMatrix, LayoutsAndElementAccess)
{
    CSparseMatrix m = SmallSymmetric();
    EXPECT_EQ(m.GetEntryCount(), 3);
    EXPECT_DOUBLE_EQ(m.At(1, 0), 1.0); // the mirror of (0, 1)
    EXPECT_EQ(Dense(m), (std::vector<double>{4, 1, 1, 3}));
    // Row 2 is one past the last row and column -1 lies before the first, so both ends of the
    // range are covered.
    EXPECT_THROW_TEXT(m.At(2, 0), "Нарушение границ массива");
    EXPECT_THROW_TEXT(m.At(0, -1), "Нарушение границ массива");
    EXPECT_EQ(Dense(SmallGeneral()), (std::vector<double>{1, 0, -2, 5, 0, 0.25}));
    // An order whose triangle does not fit 32 bits is refused.
    EXPECT_FALSE(m.InitFullSymmetric(70000));
    // Order 70000 would need 70000 * 70001 / 2 = 2,450,035,000 entries, above the signed 32-bit
    // limit of 2,147,483,647. The count of 3 shows that the refusal left the old layout in place.
    EXPECT_EQ(m.GetEntryCount(), 3);

    CSparseMatrix copy;
    copy.Assign(m);
    EXPECT_TRUE(copy.IsEqual(m));
    // If the two matrices shared storage, this change would reach both and Differs would be false.
    copy.At(1, 1) = 3.5;
    EXPECT_TRUE(copy.Differs(m));
}

TEST(SparseMatrix, ProfileTextOfASmallSymmetricMatrix)
{
    const CSparseMatrix m = SmallSymmetric();
    EXPECT_EQ(TextOf([&](std::FILE* f) { m.WriteProfileText(f); }), kProfile);
    CSparseMatrix read;
    ASSERT_TRUE(ReadText(kProfile, [&](std::FILE* f) { return read.ReadProfileText(f); }));
    EXPECT_TRUE(read.IsEqual(m));
    EXPECT_DOUBLE_EQ(read.scale, 1.0);

    // An all-zero row names the row past the last and no values.
    CSparseMatrix zero;
    // The only entry stays 0, so its row record is "1 2 0": row 1, a start one past the order, and
    // no values. The closing record "2 1 1" is still written.
    zero.InitFullSymmetric(1);
    EXPECT_EQ(TextOf([&](std::FILE* f) { zero.WriteProfileText(f); }),
              "      1       1  .1000000000000000E+01\n"
              "      1       2       0\n"
              "      2       1       1\n"
              "  .1000000000000000E+01\n");

    // Without its end record the text gives what was read up to the end.
    std::string cut = kProfile;
    // Cuts the text just before the record of row 2, which leaves the header and row 1. That row
    // gives (0, 0) and (0, 1); the mirror supplies (1, 0), and (1, 1) stays 0.
    cut.resize(cut.find("      2       1       2"));
    CSparseMatrix partial;
    ASSERT_TRUE(ReadText(cut, [&](std::FILE* f) { return partial.ReadProfileText(f); }));
    EXPECT_EQ(Dense(partial), (std::vector<double>{4, 1, 1, 0}));
    // An order far beyond what the text can hold is refused.
    EXPECT_FALSE(ReadText("60000 60000 1.0\n", [&](std::FILE* f) { return partial.ReadProfileText(f); }));
}

TEST(SparseMatrix, MatrixMarketForms)
{
    const CSparseMatrix m = SmallSymmetric();
    EXPECT_EQ(TextOf([&](std::FILE* f) { m.WriteMatrixMarket(f); }), kMarket);
    CSparseMatrix read;
    ASSERT_TRUE(ReadText(kMarket, [&](std::FILE* f) { return read.ReadMatrixMarket(f); }));
    EXPECT_TRUE(read.IsEqual(m));

    // A general matrix is written and read as general.
    const CSparseMatrix g = SmallGeneral();
    const std::string general = TextOf([&](std::FILE* f) { g.WriteMatrixMarket(f); });
    // Six positions are stored but the size line says 4, because the zeros at (0, 1) and (2, 0)
    // are left out. The line "2 1" is element (1, 0), as the text counts from 1.
    EXPECT_EQ(general, "%%MatrixMarket matrix coordinate real general\n"
                       "3 2 4\n"
                       "1 1  .10000000E+01\n"
                       "2 1 -.20000000E+01\n"
                       "2 2  .50000000E+01\n"
                       "3 2  .25000000E+00\n");
    CSparseMatrix back;
    ASSERT_TRUE(ReadText(general, [&](std::FILE* f) { return back.ReadMatrixMarket(f); }));
    // The fixture is not square, yet the flag is worth its own check: the dense comparison below
    // would not tell a wrong symmetry flag from a wrong value.
    EXPECT_FALSE(back.IsSymmetric());
    EXPECT_EQ(Dense(back), Dense(g));

    // Files of other writers: lower-triangle entries, E or D exponents.
    CSparseMatrix other;
    ASSERT_TRUE(ReadText("%%MatrixMarket matrix coordinate real symmetric\n% comment\n2 2 2\n2 1 1.5D+00\n2 2 2e0\n",
                         [&](std::FILE* f) { return other.ReadMatrixMarket(f); }));
    // The entry "2 1" lies below the diagonal and shows up on both sides of it as 1.5; (0, 0) is
    // not named in the text and reads as 0.
    EXPECT_EQ(Dense(other), (std::vector<double>{0, 1.5, 1.5, 2}));
    // A size line that claims 1000000 entries over a single short entry line is refused.
    EXPECT_FALSE(ReadText("%%MatrixMarket matrix coordinate real general\n2 2 1000000\n1 1 1\n",
                          [&](std::FILE* f) { return other.ReadMatrixMarket(f); }));
    // Nor may a side: the matrix would be held whole.
    EXPECT_FALSE(ReadText("%%MatrixMarket matrix coordinate real general\n3 210000000 2\n1 1 2\n2 1 .4\n",
                          [&](std::FILE* f) { return other.ReadMatrixMarket(f); }));
}

// A text names an order whose whole triangle it does not give: the matrix
// holds the values given, not the millions of zeros around them.
TEST(SparseMatrix, TextsOfALargeOrderHoldWhatTheyGive)
{
    // A full triangle of this order would have 3000 * 3001 / 2 = 4,501,500 entries, while the
    // texts below give two values.
    constexpr int n = 3000;
    std::string profile;
    char line[64];
    // The field widths copy those of the writer, because the finished text is later compared with
    // the writer's output character by character.
    std::snprintf(line, sizeof line, "%7d %7d  .1000000000000000E+01\n", n, n);
    profile += line;
    for (int i = 1; i <= n; ++i) {
        // The first and last rows hold one value each, starting at their own diagonal column. The
        // rows between are empty and name column n + 1 = 3001 with a count of 0.
        if (i == 1 || i == n) {
            std::snprintf(line, sizeof line, "%7d %7d %7d\n", i, i, 1);
            profile += line;
            profile += i == 1 ? "  .4000000000000000E+01\n" : "  .7000000000000000E+01\n";
        } else {
            std::snprintf(line, sizeof line, "%7d %7d %7d\n", i, n + 1, 0);
            profile += line;
        }
    }
    // The closing record: row number 3001, one value, and that value is 1.0.
    std::snprintf(line, sizeof line, "%7d %7d %7d\n", n + 1, 1, 1);
    profile += line;
    profile += "  .1000000000000000E+01\n";
    CSparseMatrix read;
    ASSERT_TRUE(ReadText(profile, [&](std::FILE* f) { return read.ReadProfileText(f); }));
    EXPECT_EQ(read.GetEntryCount(), 2);
    EXPECT_EQ(read.GetRows(), n);
    EXPECT_DOUBLE_EQ(read.At(0, 0), 4.0);
    EXPECT_DOUBLE_EQ(read.At(n - 1, n - 1), 7.0);
    // Element (0, 1) is inside the order but was given no position by the text, so At throws the
    // same error as for an index out of range. In the full layout the same call would reach a
    // stored zero.
    EXPECT_THROW_TEXT(read.At(0, 1), "Нарушение границ массива");
    // Written again it is the same text.
    EXPECT_EQ(TextOf([&](std::FILE* f) { read.WriteProfileText(f); }), profile);

    // The coordinate form: a general matrix of 2000 x 2000 with two values,
    // its side held by the blanks that close the text.
    const std::string market = "%%MatrixMarket matrix coordinate real general\n2000 2000 2\n1 2000 5\n2000 1 -3\n" +
                               std::string(2000, '\n');
    CSparseMatrix general;
    ASSERT_TRUE(ReadText(market, [&](std::FILE* f) { return general.ReadMatrixMarket(f); }));
    EXPECT_FALSE(general.IsSymmetric());
    EXPECT_EQ(general.GetEntryCount(), 2);
    // The text counts from 1, so "1 2000 5" is element (0, 1999).
    EXPECT_DOUBLE_EQ(general.At(0, 1999), 5.0);
    EXPECT_DOUBLE_EQ(general.At(1999, 0), -3.0);
    // The last row has one value, in column 0. A column without an entry reads as 0.0 here instead
    // of raising an error.
    std::vector<double> row(2000);
    general.GetRow(1999, row.data());
    EXPECT_DOUBLE_EQ(row[0], -3.0);
    EXPECT_DOUBLE_EQ(row[1999], 0.0);
    // An entry outside the order refuses the text and leaves the matrix.
    EXPECT_FALSE(ReadText("%%MatrixMarket matrix coordinate real general\n2 2 1\n3 1 1\n",
                          [&](std::FILE* f) { return general.ReadMatrixMarket(f); }));
    // The refused text announced one entry, so a count of 2 shows that the matrix read before it
    // is still whole.
    EXPECT_EQ(general.GetEntryCount(), 2);
}

TEST(SparseMatrix, HarwellBoeingForms)
{
    const CSparseMatrix m = SmallSymmetric();
    EXPECT_EQ(TextOf([&](std::FILE* f) { m.WriteHarwellBoeing(f); }), kBoeing);
    CSparseMatrix read;
    ASSERT_TRUE(ReadText(kBoeing, [&](std::FILE* f) { return read.ReadHarwellBoeing(f); }));
    EXPECT_TRUE(read.IsEqual(m));

    // A general matrix goes by columns under the type RUA and comes back by rows.
    const CSparseMatrix g = SmallGeneral();
    const std::string general = TextOf([&](std::FILE* f) { g.WriteHarwellBoeing(f); });
    // The counts are 3 rows, 2 columns and 6 entries: this form writes the stored zeros too.
    EXPECT_NE(general.find("RUA                        3             2             6             0\n"),
              std::string::npos);
    // Each column has three entries, so the starts are 1, 4 and 7, the last being entry count + 1;
    // the row indexes of the first column follow.
    EXPECT_NE(general.find("             1\n             4\n             7\n             1\n             2\n"),
              std::string::npos);
    CSparseMatrix back;
    ASSERT_TRUE(ReadText(general, [&](std::FILE* f) { return back.ReadHarwellBoeing(f); }));
    EXPECT_FALSE(back.IsSymmetric());
    EXPECT_EQ(Dense(back), Dense(g));
    // A header that claims a million entries with no data to back it is refused.
    EXPECT_FALSE(ReadText("t\n 1 1 1 1 0\nRUA 2 2 1000000 0\nf\n",
                          [&](std::FILE* f) { return back.ReadHarwellBoeing(f); }));
}

TEST(SparseMatrix, DenseValueList)
{
    const CSparseMatrix m = SmallSymmetric();
    // After the order come the stored values of the upper triangle, row by row; the mirrored 1 is
    // not repeated, so there are 3 values and not 4.
    EXPECT_EQ(TextOf([&](std::FILE* f) { m.WriteDenseValues(f); }),
              "2 2\n     .400000000000000D+01\n     .100000000000000D+01\n     .300000000000000D+01\n");
}

TEST(SparseMatrix, BinaryFormAndItsVersions)
{
    const CSparseMatrix m = SmallSymmetric();
    // The two versions lie on either side of the point where row starts join the record.
    for (const int version : {201303, 201304}) {
        SCOPED_TRACE(version);
        TestStream stream;
        m.Write(stream, version);
        const std::size_t size = stream.Contents().size();
        // Four header words take 16 bytes and each entry takes 8 for its value and 4 for its
        // column, 52 in all. From 201304 on, rows + 1 = 3 starts add 12 more, giving 64.
        EXPECT_EQ(size, 16u + 3 * 12 + (version >= 201304 ? 3 * 4 : 0));
        // flags, rows, column count, entry count, values, columns, row starts
        const std::string bytes = stream.Contents();
        const std::int32_t head[4] = {1, 2, 2, 3};
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(ValueAt<std::int32_t>(bytes, 4 * k), head[k]) << k;
        const double values[3] = {4.0, 1.0, 3.0};
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(ValueAt<double>(bytes, 16 + 8 * k), values[k]) << k;
        // Column numbers count from 0 here, unlike in the text forms: row 0 holds columns 0 and 1,
        // row 1 holds column 1.
        const std::int32_t columns[3] = {0, 1, 1};
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(ValueAt<std::int32_t>(bytes, 40 + 4 * k), columns[k]) << k;
        if (version >= 201304) {
            // Row i owns the entries from starts[i] up to, but not including, starts[i + 1]; the
            // last start equals the entry count.
            const std::int32_t starts[3] = {0, 2, 3};
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(ValueAt<std::int32_t>(bytes, 52 + 4 * k), starts[k]) << k;
        }
        CSparseMatrix read;
        // Contents left the stream at its start, so the reader begins at the first byte without
        // another rewind.
        ASSERT_TRUE(read.Read(stream, version));
        EXPECT_TRUE(read.IsEqual(m));
        // Without stored row starts every row start is 0: the rows hold
        // nothing, while the computed positions still reach the values.
        EXPECT_EQ(Dense(read), version >= 201304 ? Dense(m) : (std::vector<double>{0, 0, 0, 0}));
        EXPECT_DOUBLE_EQ(read.At(0, 1), 1.0);
    }

    CSparseMatrix empty;
    TestStream stream;
    empty.Write(stream, 202411);
    // An empty matrix is its four header words alone; no row starts follow, even in a version that
    // stores them.
    EXPECT_EQ(stream.Contents().size(), 16u);
    // Starts with three entries, so the count of 0 after reading shows that the old contents were
    // replaced.
    CSparseMatrix read = SmallSymmetric();
    ASSERT_TRUE(read.Read(stream, 202411));
    EXPECT_EQ(read.GetEntryCount(), 0);

    // Counts the file cannot hold are refused before anything is sized.
    TestStream bad;
    // The fourth word claims 268,435,456 entries, over 3 GB at 12 bytes each, in a file of 16
    // bytes.
    for (const std::int32_t word : {1, 2, 2, 0x10000000})
        bad.PutInt(word);
    bad.Rewind();
    EXPECT_FALSE(read.Read(bad, 202411));
    EXPECT_EQ(read.GetEntryCount(), 0);
}

// The standard coordinate form is read by an independent reader when one is
// installed (scipy, a package of scripts/test.sh).
TEST(SparseMatrix, MatrixMarketReadBySciPy)
{
    const char* python = "/usr/bin/python3";
    if (std::system((std::string(python) + " -c 'import scipy.io' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "python3-scipy is not installed";
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kestrune_mm_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        CSparseMatrix matrix;
        const char* expected;
    };
    const Case cases[] = {{SmallSymmetric(), "4 1 1 3"}, {SmallGeneral(), "1 0 -2 5 0 0.25"}};
    for (const Case& c : cases) {
        const std::string path = (folder / "m.mtx").string();
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        c.matrix.WriteMatrixMarket(file);
        // The file must be closed before Python opens it, or buffered text might not be on disk
        // yet.
        std::fclose(file);
        // Python takes the path as its argument, expands the matrix to a full array and prints it
        // row by row, so a symmetric file has to yield both halves: "4 1 1 3".
        const std::string command = std::string(python) +
                                    " -c \"import scipy.io,sys; m=scipy.io.mmread(sys.argv[1]).toarray();"
                                    " print(' '.join('%g' % v for v in m.flatten()))\" " +
                                    path;
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[256] = {};
        // The line is read before pclose and judged after it, so the pipe is closed even when
        // nothing came. A zero status from pclose means that the script itself succeeded.
        const bool got = std::fgets(line, sizeof(line), pipe) != nullptr;
        EXPECT_EQ(pclose(pipe), 0);
        ASSERT_TRUE(got);
        EXPECT_EQ(std::string(line), std::string(c.expected) + "\n");
    }
    std::filesystem::remove_all(folder);
}

TEST(SuperElementRef, AssignCompareAndBinaryRecord)
{
    CSuperElementRef a;
    a.SetFirstName("K");
    a.AddNode(4);
    a.AddNode(9);
    a.firstMatrix = SmallSymmetric();
    a.dofCount = 2;
    a.fourthInteger = 3;
    a.firstScale = 2.5;

    CSuperElementRef b;
    b.firstInteger = 5;
    // The two records get different values here so that the check after Assign can show that this
    // word stays with its owner: b keeps 5.
    a.firstInteger = 7;
    b.Assign(a);
    EXPECT_EQ(b.firstInteger, 5);
    EXPECT_EQ(b.fourthInteger, 3);
    EXPECT_TRUE(b.firstMatrix.IsEqual(a.firstMatrix));
    // Names and nodes decide equality; matrices do not.
    b.firstMatrix.At(0, 0) = 9.0;
    EXPECT_TRUE(b.IsEqual(a));
    // The second name alone is now different, and that is enough to end the equality.
    b.SetSecondName("M");
    EXPECT_TRUE(b.Differs(a));

    a.boundaryDofCount = 1;
    a.internalNodeCount = 4;
    a.secondScale = 0.5;
    TestStream stream;
    a.Write(stream, 202411);
    const std::string bytes = stream.Contents();
    {
        // Five words, two scales, the names (the first first), the nodes.
        const std::int32_t words[5] = {7, 2, 1, 3, 4};
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(ValueAt<std::int32_t>(bytes, 4 * k), words[k]) << k;
        EXPECT_EQ(ValueAt<double>(bytes, 20), 2.5);
        EXPECT_EQ(ValueAt<double>(bytes, 28), 0.5);
        // Five words fill 20 bytes and two doubles reach 36. There the first name starts with its
        // length 1, then the letter without a terminator, so the second name's length 0 is at 41,
        // the node count at 45 and the nodes at 49 and 53. The matrices begin at 57.
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, 36), 1);
        EXPECT_EQ(bytes.substr(40, 1), "K");
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, 41), 0);
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, 45), 2);
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, 49), 4);
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, 53), 9);
        // A name that was not set is stored as length 0 with no bytes, which puts the two lengths
        // at 36 and 40.
        CSuperElementRef unnamed;
        TestStream plain;
        unnamed.Write(plain, 202411);
        EXPECT_EQ(ValueAt<std::int32_t>(plain.Contents(), 36), 0);
        EXPECT_EQ(ValueAt<std::int32_t>(plain.Contents(), 40), 0);
    }
    stream.Rewind();
    CSuperElementRef read;
    ASSERT_TRUE(read.Read(stream, 202411));
    // Reading consumed exactly what was written, both matrices included; a leftover byte would
    // shift any record that follows.
    EXPECT_TRUE(stream.AtEnd());
    {
        // A file cut inside the first matrix fails the record.
        TestStream cut;
        // The first 57 bytes end with the nodes; 20 more cover the 16-byte matrix header and half
        // of the first value.
        std::fwrite(bytes.data(), 1, 57 + 20, cut);
        cut.Rewind();
        CSuperElementRef failed;
        EXPECT_FALSE(failed.Read(cut, 202411));
    }
    EXPECT_EQ(read.firstInteger, 7);
    EXPECT_STREQ(read.GetFirstName(), "K");
    // A stored length of 0 comes back as a null name, not as an empty string.
    EXPECT_EQ(read.GetSecondName(), nullptr);
    EXPECT_EQ(read.nodes, a.nodes);
    EXPECT_DOUBLE_EQ(read.firstScale, 2.5);
    EXPECT_TRUE(read.firstMatrix.IsEqual(a.firstMatrix));

    // A name longer than the rest of the file fails the record.
    TestStream bad;
    // Nine words stand for the five integers and the two 8-byte scales, 36 bytes; the tenth is a
    // first name length of 1000 with nothing behind it.
    for (const std::int32_t word : {1, 0, 0, 0, 0, 0, 0, 0, 0, 1000})
        bad.PutInt(word);
    bad.Rewind();
    EXPECT_FALSE(read.Read(bad, 202411));
}

TEST(SuperElementRef, MatrixFiles)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kestrune_se_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "se_MATRIX_1.txt").string();
    CSuperElementRef ref;
    ref.firstMatrix = SmallSymmetric();
    ref.secondMatrix.InitFullSymmetric(2);
    ref.secondMatrix.At(1, 1) = 2.0;
    ref.WriteMatrixText(path);
    CSuperElementRef read;
    ASSERT_TRUE(read.ReadMatrixText(path));
    // No DOF count was set on the written record; the 2 matches the order of both matrices.
    EXPECT_EQ(read.dofCount, 2);
    EXPECT_TRUE(read.firstMatrix.IsEqual(ref.firstMatrix));
    EXPECT_TRUE(read.secondMatrix.IsEqual(ref.secondMatrix));

    // Matrices of two orders are refused and the DOF count stays.
    ref.secondMatrix.InitFullSymmetric(3);
    ref.WriteMatrixText(path);
    EXPECT_FALSE(read.ReadMatrixText(path));
    EXPECT_EQ(read.dofCount, 2);
    EXPECT_FALSE(read.ReadMatrixText((folder / "missing.txt").string()));

    // The record still holds matrices of orders 2 and 3, but this form reads back with a DOF count
    // of 2, the order of the first matrix.
    ref.WriteHarwellBoeing(path);
    CSuperElementRef boeing;
    ASSERT_TRUE(boeing.ReadHarwellBoeing(path));
    EXPECT_EQ(boeing.dofCount, 2);
    EXPECT_TRUE(boeing.firstMatrix.IsEqual(ref.firstMatrix));
    std::filesystem::remove_all(folder);
}
} // namespace
