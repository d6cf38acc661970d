// Matrix superelements: the project-file record, the matrix file, the dump
// import, the data-file blocks and the node coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Cp1251Assert.h"
#include "MSE.h"
#include "SupportFixture.h"

namespace {
constexpr int CurrentRelease = 202505;
const std::string DataFolder = KESTRUNE_TEST_DATA;

// Every scalar set here differs from its default, so a field lost on the way shows up. Nodes and
// matrices are appended, so pass a fresh object: a second call on the same one would leave four of
// each. Two fresh objects filled this way are equal, and tests use the second as a reference.
void FillSuperelement(TMSE& mse)
{
    mse.SetName("Насос");
    mse.SetMatrixFileName("pump.se");
    mse.ScaleStiff = 2.0f;
    mse.ScaleMass = 0.5f;
    mse.ScaleLoad = 3.0f;
    mse.Angles[0] = 10.0f;
    mse.Angles[1] = 20.0f;
    mse.Angles[2] = 30.0f;
    mse.ModeCount = 2;
    mse.Active = 0;
    mse.Nodes.push_back({7, 1.0f, 2.0f, 3.0f});
    mse.Nodes.push_back({9, 4.0f, 5.0f, 6.0f});
    // Order 3 stores one triangle, 3 * 4 / 2 = 6 values, running from 1.25 to 7.5.
    auto k = std::make_unique<TMSEMatrix>(MSEStiffness, 3, 1);
    for (std::size_t i = 0; i < k->GetCount(); ++i)
        (*k)[i] = 1.25 * static_cast<double>(i + 1);
    k->Reserved = 5;
    mse.Matrices.push_back(std::move(k));
    // Order 6 with one mode holds 6 * 1 + 1 = 7 values. They are small, so the matrix file has to
    // write negative exponents.
    auto c = std::make_unique<TMSEMatrix>(MSEAdditionalMass, 6, 1);
    for (std::size_t i = 0; i < c->GetCount(); ++i)
        (*c)[i] = 0.5e-3 * static_cast<double>(i + 1);
    mse.Matrices.push_back(std::move(c));
}

// Compares type, sizes and values, but not Reserved, which the record test checks by itself. A
// failed ASSERT leaves only this helper; the calling test goes on.
void ExpectSameMatrices(const TMSE& a, const TMSE& b)
{
    ASSERT_EQ(a.Matrices.size(), b.Matrices.size());
    for (std::size_t m = 0; m < a.Matrices.size(); ++m) {
        const TMSEMatrix& p = *a.Matrices[m];
        const TMSEMatrix& q = *b.Matrices[m];
        EXPECT_EQ(p.Type, q.Type);
        EXPECT_EQ(p.N, q.N);
        EXPECT_EQ(p.Second, q.Second);
        ASSERT_EQ(p.GetCount(), q.GetCount());
        // The tolerance is relative because the matrix file keeps the values as text with limited
        // digits. A zero has to come back exactly.
        for (std::size_t i = 0; i < p.GetCount(); ++i)
            EXPECT_NEAR(p[i], q[i], std::fabs(p[i]) * 1e-8) << m << ", " << i;
    }
}

// The process id keeps test programs running at the same time from overwriting each other's files.
// Within one process the same name gives the same path.
std::string Path(const char* name)
{
    return testing::TempDir() + "kestrune_mse_" + std::to_string(::getpid()) +
           "_" + name;
}

// Binary mode keeps the line ends as given. The caller removes the file.
std::string WriteText(const char* name, const std::string& text)
{
    const std::string path = Path(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

// A file that cannot be opened gives an empty string, so a test sees that as missing text.
std::string ReadText(const std::string& path)
{
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// A complete dump of rows x rows values per matrix, value = matrix * 100 + row + column / 100.
std::string MakeDump(int rows, int modes, int matrices, int vectors, int writtenMatrices)
{
    // The rows include the modal ones, which come last: 12 rows with 2 modes leave 10 external
    // rows. The header announces one number of matrices while writtenMatrices sets how many really
    // follow, so a test can make the two disagree.
    std::string text;
    text += " NUMBER OF ROWS = " + std::to_string(rows) + "\n";
    text += " NUMBER OF MODES = " + std::to_string(modes) + "\n";
    text += " NUMBER OF MATRICES = " + std::to_string(matrices) + "\n";
    text += " NUMBER OF LOAD VECTORS = " + std::to_string(vectors) + "\n";
    char number[32];
    for (int m = 1; m <= writtenMatrices; ++m)
        for (int r = 1; r <= rows; ++r) {
            text += " ROW " + std::to_string(r) + " MATRIX " + std::to_string(m) + "\n";
            for (int j = 0; j < rows; ++j) {
                // Matrix 1, row 2, third column gives 102.03, so a value found in the wrong place
                // tells where it came from.
                std::snprintf(number, sizeof number, " %.4f", m * 100 + r + (j + 1) / 100.0);
                text += number;
                // Breaks after every fifth value and at the end of the row: 12 values take lines
                // of 5, 5 and 2.
                if (j % 5 == 4 || j + 1 == rows)
                    text += "\n";
            }
        }
    for (int v = 1; v <= vectors; ++v) {
        text += " LOAD VECTOR " + std::to_string(v) + "\n";
        for (int j = 0; j < rows; ++j)
            text += " " + std::to_string(v) + ".5";
        text += "\n";
    }
    return text;
}
} // namespace

class MSETest : public SupportFixture {};

TEST_F(MSETest, NewSuperelementAndItsRecord)
{
    TMSE mse;
    EXPECT_EQ(14, mse.GetKindCode());
    EXPECT_EQ(1.0f, mse.ScaleStiff);
    EXPECT_EQ(1.0f, mse.ScaleMass);
    EXPECT_EQ(1.0f, mse.ScaleLoad);
    EXPECT_EQ(0.0f, mse.Angles[2]);
    EXPECT_EQ(0, mse.ModeCount);
    EXPECT_EQ(1, mse.Active);
    EXPECT_TRUE(mse.Nodes.empty());
    EXPECT_TRUE(mse.Matrices.empty());
    EXPECT_EQ(nullptr, mse.GetName());
    TScratch file;
    mse.WriteToStream(file.File, CurrentRelease);
    // Two empty strings of 4 bytes each, six floats (24), the mode count (4), the active flag (1)
    // and the node and matrix counts (4 each) make 45. A null name is written as a length of zero.
    EXPECT_EQ(45, file.Size());
}

TEST_F(MSETest, ValueCountsAndLayout)
{
    // The triangle of order 3 has 6 values whatever the second size is. The additional mass takes
    // 10 * 2 + 2 = 22. An unknown type gives 0, while a negative order gives -1, so callers can
    // tell the two apart.
    EXPECT_EQ(6, TMSEMatrix::GetValueCount(MSEStiffness, 3, 0));
    EXPECT_EQ(6, TMSEMatrix::GetValueCount(MSEMass, 3, 2));
    EXPECT_EQ(3, TMSEMatrix::GetValueCount(MSELoads, 3, 1));
    EXPECT_EQ(22, TMSEMatrix::GetValueCount(MSEAdditionalMass, 10, 2));
    EXPECT_EQ(0, TMSEMatrix::GetValueCount(7, 10, 2));
    EXPECT_EQ(-1, TMSEMatrix::GetValueCount(MSEStiffness, -1, 0));
    // The upper triangle is stored row by row from index 0. Row 0 takes places 0 to 2 and row 1
    // starts at 3, so (1, 2) is at 4.
    EXPECT_EQ(4u, TMSEMatrix::TriangleIndex(3, 1, 2));
    EXPECT_EQ(5u, TMSEMatrix::TriangleIndex(3, 2, 2));
    EXPECT_EQ(0u, TMSEMatrix::TriangleIndex(3, 0, 0));
}

TEST_F(MSETest, ProjectRecordRoundTripsAtEachRelease)
{
    TMSE mse;
    FillSuperelement(mse);
    const struct {
        int release;
        bool modes, active, matrices;
    } cases[] = {
        {CurrentRelease, true, true, true}, {201005, true, false, true}, {200804, true, false, false},
        {200610, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        TScratch file;
        mse.WriteToStream(file.File, c.release);
        file.Rewind();
        TMSE read;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.release));
        // The reader must use up the whole record; a leftover byte would shift whatever is read
        // after it.
        EXPECT_EQ(EOF, std::fgetc(file.File));
        EXPECT_TEXT_EQ("Насос", read.GetName());
        EXPECT_STREQ("pump.se", read.GetMatrixFileName());
        // A field that the release does not store comes back with its default, 0 modes and active
        // 1, not with the value written.
        EXPECT_EQ(c.modes ? 2 : 0, read.ModeCount);
        EXPECT_EQ(c.active ? 0 : 1, read.Active);
        TMSE expected;
        // Takes over everything, then the two release-dependent fields, so IsEqual tests the
        // remaining ones. Equality ignores matrices, hence the separate check below.
        expected.Assign(mse);
        expected.ModeCount = read.ModeCount;
        expected.Active = read.Active;
        EXPECT_TRUE(expected.IsEqual(read));
        if (c.matrices) {
            ExpectSameMatrices(mse, read);
            EXPECT_EQ(5, read.Matrices[0]->Reserved);
        } else {
            EXPECT_TRUE(read.Matrices.empty());
        }
    }
}

TEST_F(MSETest, MalformedRecordIsRefusedAndTheSuperelementKept)
{
    TMSE mse;
    FillSuperelement(mse);
    TScratch file;
    mse.WriteToStream(file.File, CurrentRelease);
    const std::string bytes = file.Text();
    // Offsets: name 4 + 5, file name 4 + 7, floats 24, modes 4, active 1.
    const std::size_t nodeCountAt = 4 + std::strlen(mse.GetName()) + 4 + 7 + 24 + 4 + 1;
    // Each node takes 16 bytes. With the name's 5 bytes the node count lies at 49, the matrix
    // count at 85 and the first matrix's order at 97. A change to the record layout must be
    // followed here.
    const std::size_t matrixCountAt = nodeCountAt + 4 + 2 * 16;
    const std::size_t firstOrderAt = matrixCountAt + 4 + 8;
    const struct {
        std::size_t offset;
        std::int32_t value;
    } damage[] = {
        {0, -3}, {0, 0x7FFFFFF0}, {nodeCountAt, 0x10000000}, {nodeCountAt, -1},
        {matrixCountAt, 0x01000000}, {firstOrderAt, 0x00100000}, {firstOrderAt, -2},
    };
    for (const auto& d : damage) {
        SCOPED_TRACE(d.offset);
        std::string bad = bytes;
        std::memcpy(bad.data() + d.offset, &d.value, sizeof d.value);
        TScratch damaged;
        damaged.Set(bad);
        TMSE target;
        // The target starts filled, so a partly stored record would show as a difference.
        FillSuperelement(target);
        EXPECT_FALSE(target.ReadFromStream(damaged.File, CurrentRelease));
        EXPECT_TRUE(target.IsEqual(mse));
        ExpectSameMatrices(mse, target);
    }
    // Cut inside the matrices: refused, not silently emptied.
    TScratch cut;
    cut.Set(bytes.substr(0, bytes.size() - 9));
    TMSE target;
    EXPECT_FALSE(target.ReadFromStream(cut.File, CurrentRelease));
    EXPECT_TRUE(target.Matrices.empty());
    // The nodes come before the cut and could be read in full, yet they must not be kept either.
    EXPECT_TRUE(target.Nodes.empty());
}

TEST_F(MSETest, EqualityLeavesTheMatricesOut)
{
    TMSE a;
    FillSuperelement(a);
    TMSE b;
    b.Assign(a);
    // b now has no matrices at all and still counts as equal, so anyone who needs to notice
    // changed matrices has to compare them separately.
    b.Matrices.clear();
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.Differs(b));
    b.Nodes[1].z = 6.5f;
    EXPECT_FALSE(a.IsEqual(b));
    // Assign restores equality before each next change, so every check below tests one difference
    // alone.
    b.Assign(a);
    b.SetMatrixFileName(nullptr);
    EXPECT_TRUE(a.Differs(b));
    b.Assign(a);
    b.SetName(nullptr);
    EXPECT_TRUE(a.Differs(b));
    b.Assign(a);
    b.Nodes.pop_back();
    EXPECT_TRUE(a.Differs(b));

    // A clone does carry the matrices, although equality would not notice their absence. The
    // caller owns it.
    TElement* clone = a.Clone();
    auto* copy = dynamic_cast<TMSE*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->IsEqual(a));
    ExpectSameMatrices(a, *copy);
    delete clone;
}

TEST_F(MSETest, MatrixFileRoundTrip)
{
    TMSE mse;
    FillSuperelement(mse);
    const std::string path = Path("roundtrip.se1");
    ASSERT_TRUE(mse.WriteMatrixFile(path.c_str()));
    const std::string text = ReadText(path);
    // The 7 values of the additional mass: a header with two lines, then 6 and 1.
    const std::size_t header = text.find("20 1 6 2\n");
    ASSERT_NE(std::string::npos, header);
    const std::size_t first = text.find('\n', header) + 1;
    const std::size_t second = text.find('\n', first) + 1;
    // Six fields of 15 characters and the line break, 91 in all.
    EXPECT_EQ(6 * 15u + 1, second - first);
    // Exponents are written with D, as in Fortran, never with E.
    EXPECT_EQ(std::string::npos, text.find('E'));
    EXPECT_NE(std::string::npos, text.find("D-03"));
    EXPECT_EQ(0u, text.find("1 1 3 1\n"));

    TMSE read;
    ASSERT_TRUE(read.ReadMatrixFile(path.c_str()));
    ExpectSameMatrices(mse, read);
    // Reading appends.
    ASSERT_TRUE(read.ReadMatrixFile(path.c_str()));
    // The second read adds two more matrices to the two already there. A caller that wants to
    // replace them has to clear the list first.
    EXPECT_EQ(4u, read.Matrices.size());
    std::remove(path.c_str());

    TMSE none;
    EXPECT_FALSE(none.ReadMatrixFile((path + ".missing").c_str()));
    EXPECT_FALSE(mse.WriteMatrixFile("/nonexistent-folder/x.se1"));
}

TEST_F(MSETest, MatrixFileReaderTakesLowerCaseExponentsAndStopsAtUnknownTypes)
{
    // Tabs and repeated blanks separate values, surplus values on the line are ignored and an
    // empty line is skipped. The header with type 9 ends the reading without an error, and the
    // matrix before it is kept.
    const std::string path = WriteText("forms.se", "3 1 2 1\n 0.5d+01\t-0.25D-01   7.0 8.0\n\n9 0 1 1\n 1.0\n");
    TMSE read;
    ASSERT_TRUE(read.ReadMatrixFile(path.c_str()));
    ASSERT_EQ(1u, read.Matrices.size());
    EXPECT_EQ(5.0, (*read.Matrices[0])[0]);
    EXPECT_EQ(-0.025, (*read.Matrices[0])[1]);
    std::remove(path.c_str());
}

TEST_F(MSETest, MalformedMatrixFileIsRefusedAndTheMatricesKept)
{
    // The third file asks for 100000 * 100001 / 2, about five billion values. The sixth has the 3
    // values order 2 needs but announces two lines and holds one. In the last, a complete matrix
    // precedes the broken header, and even that one must not be added.
    const char* const files[] = {
        "1 1 x 1\n 1.0\n",                // header not numbers
        "1 1 3\n 1.0\n",                  // header short
        "1 1 100000 1\n 1.0\n",           // more values than the file could hold
        "1 1 -3 1\n",                     // negative order
        "20 -1 3 1\n 1.0\n",              // negative mode count
        "1 1 2 2\n 1.0 2.0 3.0\n",        // cut short
        "1 1 2 1\n 1.0 abc 3.0\n",        // not a number
        "1 1 2 1\n 1.0 nan 3.0\n",        // not a finite number
        "1 1 2 1\n 1.0 2.0 3.0\n1 1 2\n", // a second header cut
    };
    int i = 0;
    for (const char* text : files) {
        SCOPED_TRACE(text);
        const std::string path = WriteText(("bad" + std::to_string(i++) + ".se").c_str(), text);
        TMSE target;
        FillSuperelement(target);
        EXPECT_FALSE(target.ReadMatrixFile(path.c_str()));
        TMSE reference;
        FillSuperelement(reference);
        ExpectSameMatrices(reference, target);
        std::remove(path.c_str());
    }
}

TEST_F(MSETest, DumpImportBuildsTheMatricesInOrder)
{
    TMSE mse;
    ASSERT_TRUE(mse.ImportAnsysMatrices((DataFolder + "/mse_dump.txt").c_str()));
    ASSERT_EQ(5u, mse.Matrices.size());
    const TMSEMatrix& K = *mse.Matrices[0];
    const TMSEMatrix& M = *mse.Matrices[1];
    const TMSEMatrix& C = *mse.Matrices[2];
    EXPECT_EQ(MSEStiffness, K.Type);
    EXPECT_EQ(3, K.N);
    // Stiffness records the number of load vectors or modes nowhere else here; its second size is
    // simply expected to be 2.
    EXPECT_EQ(2, K.Second);
    const double k[] = {1000, 2000, 3000, 5000, 6000, 8000};
    const double m[] = {100, 200, 300, 500, 600, 800};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(k[i], K[static_cast<std::size_t>(i)]);
        EXPECT_DOUBLE_EQ(m[i], M[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(MSEMass, M.Type);
    EXPECT_EQ(MSEAdditionalMass, C.Type);
    EXPECT_EQ(1, C.Second);
    ASSERT_EQ(4u, C.GetCount());
    // The coupling values are scaled by the square root of 1000, while the modal value at the end,
    // 2.0, stays unscaled. The triangles above hold 6 values for order 3.
    EXPECT_DOUBLE_EQ(1.0 * std::sqrt(1000.0), C[0]);
    EXPECT_DOUBLE_EQ(2.0 * std::sqrt(1000.0), C[1]);
    EXPECT_DOUBLE_EQ(4.0 * std::sqrt(1000.0), C[2]);
    EXPECT_DOUBLE_EQ(2.0, C[3]);
    // Vector 3 was not announced; vector 2 came last.
    EXPECT_EQ(MSELoads, mse.Matrices[3]->Type);
    EXPECT_DOUBLE_EQ(3000.0, (*mse.Matrices[3])[2]);
    EXPECT_DOUBLE_EQ(-1000.0, (*mse.Matrices[4])[0]);
    EXPECT_EQ(3u, mse.Matrices[4]->GetCount());

    EXPECT_FALSE(mse.ImportAnsysMatrices((DataFolder + "/missing.txt").c_str()));
    // The failed import leaves the five matrices of the first one in place.
    EXPECT_EQ(5u, mse.Matrices.size());
}

TEST_F(MSETest, DumpImportBySizes)
{
    // Twelve rows, two modes, two matrices.
    const std::string two = WriteText("two.dump", MakeDump(12, 2, 2, 1, 2));
    TMSE mse;
    ASSERT_TRUE(mse.ImportAnsysMatrices(two.c_str()));
    ASSERT_EQ(4u, mse.Matrices.size());
    // 12 rows less 2 modes give order 10, hence 10 * 11 / 2 = 55 values in the triangle and 10 * 2
    // + 2 = 22 in the additional mass.
    EXPECT_EQ(10, mse.Matrices[0]->N);
    EXPECT_EQ(55u, mse.Matrices[0]->GetCount());
    EXPECT_EQ(10, mse.Matrices[1]->N);
    EXPECT_EQ(22u, mse.Matrices[2]->GetCount());
    EXPECT_EQ(2, mse.Matrices[2]->Second);
    EXPECT_EQ(MSELoads, mse.Matrices[3]->Type);
    // K(1, 2) is value 2 of row 2, times 1000.
    EXPECT_NEAR(102.03 * 1000.0, (*mse.Matrices[0])[TMSEMatrix::TriangleIndex(10, 1, 2)], 1e-6);
    std::remove(two.c_str());

    // One announced matrix: the rows of a second one are ignored.
    const std::string one = WriteText("one.dump", MakeDump(5, 1, 1, 0, 2));
    TMSE single;
    ASSERT_TRUE(single.ImportAnsysMatrices(one.c_str()));
    // With a single matrix announced, neither a mass nor an additional mass matrix is built,
    // although the dump has a mode.
    ASSERT_EQ(1u, single.Matrices.size());
    EXPECT_EQ(MSEStiffness, single.Matrices[0]->Type);
    EXPECT_NEAR(101.01 * 1000.0, (*single.Matrices[0])[0], 1e-6);
    std::remove(one.c_str());
}

TEST_F(MSETest, BadDumpIsRefusedAndTheMatricesKept)
{
    std::string missingRow = MakeDump(4, 1, 1, 0, 1);
    // Cuts out row 2 with its values, so row 3 follows row 1 directly.
    missingRow.erase(missingRow.find(" ROW 2 MATRIX 1"), missingRow.find(" ROW 3 MATRIX 1") - missingRow.find(" ROW 2 MATRIX 1"));
    std::string badRow = MakeDump(4, 1, 1, 0, 1);
    // The 15 characters are the whole row header; the new one names row 9 in a matrix of four
    // rows.
    badRow.replace(badRow.find(" ROW 2 MATRIX 1"), 15, " ROW 9 MATRIX 1");
    // The modal row of the stiffness carries a zero diagonal.
    std::string zeroMode = MakeDump(3, 1, 2, 0, 2);
    // Skips the 15 characters of the header and its line break to reach the values. With 3 rows
    // and 1 mode, row 3 is the modal row and its third value is the diagonal.
    const std::size_t modal = zeroMode.find(" ROW 3 MATRIX 1\n") + 16;
    zeroMode.replace(modal, zeroMode.find('\n', modal) - modal, " 1.0 1.0 0.0");
    std::string cut = MakeDump(4, 1, 2, 0, 2);
    cut.resize(cut.size() - 30);
    // With 3 rows and 3 modes nothing external is left. The 50000 rows would mean 2.5 billion
    // values per matrix, beyond a signed 32-bit count and far beyond this short text.
    const std::string cases[] = {
        "",
        " NUMBER OF ROWS = 3\n",                                               // header never ends
        MakeDump(0, 0, 1, 0, 0),                                               // no rows
        MakeDump(3, 3, 1, 0, 1),                                               // no external freedom
        MakeDump(3, 1, 3, 0, 3),                                               // three matrices
        " NUMBER OF ROWS = 50000\n NUMBER OF MATRICES = 1\n NUMBER OF LOAD VECTORS = 0\n ROW 1 MATRIX 1\n 1\n",
        missingRow,
        badRow,
        zeroMode,
        cut,
    };
    int i = 0;
    for (const std::string& text : cases) {
        SCOPED_TRACE(i);
        const std::string path = WriteText(("bad" + std::to_string(i++) + ".dump").c_str(), text);
        TMSE target;
        FillSuperelement(target);
        EXPECT_FALSE(target.ImportAnsysMatrices(path.c_str()));
        TMSE reference;
        FillSuperelement(reference);
        ExpectSameMatrices(reference, target);
        std::remove(path.c_str());
    }
}

TEST_F(MSETest, DataFileBlocks)
{
    TMSE mse;
    FillSuperelement(mse);
    const std::string matrixPath = Path("model.se1");
    TScratch file;
    // One call writes both the text block and the matrix file. The block names the path passed in,
    // not the stored "pump.se".
    mse.WriteAccountRecord(file.File, 1, matrixPath.c_str());
    EXPECT_EQ("UMSE,1,0\nFileName,\"" + matrixPath +
                  "\"\nScaleStiff,2\nScaleMass,0.5\nScaleLoad,3\nAngle,10,20,30\ncUchFre,2\ncVneUz,2\n"
                  "nVneUz,7\nnVneUz,9\nEND\n",
              file.Text());
    TMSE back;
    ASSERT_TRUE(back.ReadMatrixFile(matrixPath.c_str()));
    ExpectSameMatrices(mse, back);
    std::remove(matrixPath.c_str());

    TScratch formation;
    mse.WriteFormationRecord(formation.File, 2);
    // The formation block uses the stored file name instead, has no scales or angles and puts a
    // comma after the mode count.
    EXPECT_EQ("FMSE,2,0\nFileName,\"pump.se\"\ncUchFre,2,\ncVneUz,2\nnVneUz,7\nnVneUz,9\nEND\n", formation.Text());
}

TEST_F(MSETest, NodeCoordinatesComeFromTheRunEnds)
{
    // The run goes from node 1 to node 2 with three sections, so node 1 takes the position of
    // section 0 and node 2 that of section 2.
    TSuperElement* run = MakeRun(3, 1, 2);
    run->GetSection(0)->Coordinates = CVector3D(1.0f, 2.0f, 3.0f);
    run->GetSection(2)->Coordinates = CVector3D(7.0f, 8.0f, 9.0f);
    auto* mse = new TMSE();
    mse->Nodes.push_back({1, 0.0f, 0.0f, 0.0f});
    mse->Nodes.push_back({2, 0.0f, 0.0f, 0.0f});
    // No run touches node 5. Its nonzero coordinates show that the update leaves such a node as it
    // was instead of clearing it.
    mse->Nodes.push_back({5, -1.0f, -2.0f, -3.0f});
    pipeline.UMSEList.Append(mse);
    mse->UpdateNodeCoordinates();
    EXPECT_EQ(1.0f, mse->Nodes[0].x);
    EXPECT_EQ(3.0f, mse->Nodes[0].z);
    EXPECT_EQ(7.0f, mse->Nodes[1].x);
    EXPECT_EQ(9.0f, mse->Nodes[1].z);
    EXPECT_EQ(-1.0f, mse->Nodes[2].x); // no run there
    EXPECT_TRUE(mse->HasNode(5));
    EXPECT_FALSE(mse->HasNode(3));
}
