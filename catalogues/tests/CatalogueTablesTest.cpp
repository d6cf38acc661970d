// The detail tables: matching the element's sizes, delivered and own
// entries, reading and writing, the text file lines, and the row-to-element
// transfer. Fixture tables are written into each test's own folder.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "CatalogueFolder.h"
#include "CatalogueTransfer.h"
#include "Cp1251.h"
#include "DetailTables.h"
#include "TextError.h"

namespace fs = std::filesystem;

namespace {

// Takes the detail tables from cells to finished elements: rows are saved as DBF files, looked up
// by name or number, matched against a search key, and carried through templates into pipeline
// elements. The fixture makes a fresh folder for each test and puts it in FolderForTests, which
// FolderSource hands to the catalogue code, so a path lookup works only between SetUp and
// TearDown. The text line and transfer tests do without that folder. In the transfer tests
// ReadRowIntoTemplate has to fill the templates before ApplyToElement can copy them into an
// element.
std::string FolderForTests;
// Reads the global at call time, so the one registered function follows whichever folder the
// current test has made.
std::string FolderSource()
{
    return FolderForTests;
}

class CatalogueTablesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-catalogue-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        FolderForTests = root.string();
        SetCatalogueFolderSource(FolderSource);
    }
    void TearDown() override
    {
        // The source is withdrawn before the folder goes, so no later lookup is sent to a
        // directory that no longer exists.
        SetCatalogueFolderSource(nullptr);
        fs::remove_all(root);
    }
    // A table of the kind's layout in its catalogue folder.
    std::string Table(int kind, int type, const char* name, const std::vector<std::vector<std::string>>& rows)
    {
        std::string folder = GetCatalogueFolder(kind);
        // Backslashes would be ordinary name characters on Linux, not separators. CP1251 has one
        // byte per character, so a byte-wise replacement cannot hit half of a letter.
        for (char& c : folder)
            if (c == '\\')
                c = '/';
        // std::filesystem gets UTF-8 here while the table functions take CP1251 paths, hence the
        // conversion of the folder on the way in and of the full path on the way out.
        const fs::path dir = root / Cp1251ToUtf8(folder);
        fs::create_directories(dir);
        const std::string path = Utf8ToCp1251((dir / name).string());
        // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
        // function that returns a string.
        EXPECT_TRUE(SaveDetailTable(path, GetDetailLayout(kind, type), rows));
        return path;
    }
    fs::path root;
};

// Sets five key values from four arguments, the fifth repeating the third: Key(108, 4, 90, 0)
// gives 108, 4, 90, 0, 90.
TSearchKey Key(float k1, float k2, float k3, float k4)
{
    TSearchKey key;
    key.K[0] = k1;
    key.K[1] = k2;
    key.K[2] = k3;
    key.K[3] = k4;
    key.K[4] = k3;
    return key;
}

} // namespace

TEST_F(CatalogueTablesTest, SearchKeyMatchByKind)
{
    // A reducer 219x6 to 159x4.5 (DTRU1 STRU1 DTRU2 STRU2 at fields 5 to 8).
    const std::string reducer =
        Table(20, 0, "REDUCERS1.DBF", {{"", "", "1.6", "200", "150", "219", "6", "159", "4.5", "219", "6", "159",
                                        "4.5", "140", "0", "0", "3.1", ""}});
    // An elbow for 108x4 pipes, 90 degrees.
    std::vector<std::string> elbowRow(17, "0");
    elbowRow[0] = elbowRow[1] = elbowRow[15] = "";
    // Cells 4, 5 and 12 are what the elbow keys below are meant to hit: 108, 4, 90 matches, while
    // 45 in the third place does not.
    elbowRow[4] = "108";
    elbowRow[5] = "4";
    elbowRow[12] = "90";
    const std::string elbow = Table(19, 1001, "OGNUT1.DBF", {elbowRow});
    // The valve is found by the 108 in its third cell alone; the other key values stay 0. A key of
    // zeros matches no valve.
    const std::string valve = Table(16, 0, "ARMATURES1.DBF", {{"", "100", "108", "230", "20"}});
    const std::string pipe = Table(15, 0, "PIPES1.DBF", {{"100", "108", "4", "0", "10.26", "0", "0", "0", "0", "", ""}});
    // The kind is kept apart from the path so that one file can be queried under two kinds: the
    // swapped key that matches the reducer table as kind 20 fails on the same file as kind 21.
    struct {
        int kind;
        std::string path;
        TSearchKey key;
        bool match;
    } const cases[] = {
        {20, reducer, Key(219, 6, 159, 4.5f), true},
        {20, reducer, Key(159, 4.5f, 219, 6), true},  // either end order
        {20, reducer, Key(219, 6, 159, 5), false},
        {20, reducer, Key(219, 6, 0, 0), false},      // every key needed
        {21, reducer, Key(159, 4.5f, 219, 6), false}, // a tee: one order only
        {19, elbow, Key(108, 4, 90, 0), true},
        {19, elbow, Key(108, 4, 0, 0), false},        // angle 0 never
        {19, elbow, Key(108, 4, 45, 0), false},
        {16, valve, Key(108, 0, 0, 0), true},
        {16, valve, Key(0, 0, 0, 0), false},
        {16, root.string() + "/ARMATURES/NONE.DBF", Key(108, 0, 0, 0), false},
        {15, pipe, Key(108, 4, 0, 0), false},         // pipes never
        {18, "", Key(0, 0, 0, 0), true},              // profiles always
    };
    // The cases share one EXPECT, so the message carries the kind and two key values to tell which
    // of them failed.
    for (const auto& c : cases)
        EXPECT_EQ(c.match, DetailTableMatches(c.kind, c.path, c.key))
            << c.kind << " " << c.key.K[0] << " " << c.key.K[2];
}

TEST_F(CatalogueTablesTest, FileNumbersAndPathsInsideTheFolder)
{
    // The number is the digits between the prefix and the extension. Case and a trailing blank do
    // not matter, and 0 stands for no number: a missing number, another prefix or an empty name
    // all give it.
    EXPECT_EQ(12, DetailFileNumber("PIPES", "pipes12.dbf"));
    EXPECT_EQ(499, DetailFileNumber("PIPES", "PIPES499.DBF "));
    EXPECT_EQ(0, DetailFileNumber("PIPES", "PIPES.DBF"));
    EXPECT_EQ(0, DetailFileNumber("PIPES", "OGNUT3.DBF"));
    EXPECT_EQ(0, DetailFileNumber("", ""));
    // No prefix is passed here: the digits that end the file name count, so PIPES501.dbf gives
    // 501, and a name without digits gives 0.
    EXPECT_EQ(500, TableNumberOfPath("/x/PIPES500.DBF"));
    EXPECT_EQ(501, TableNumberOfPath("/x/PIPES501.dbf"));
    EXPECT_EQ(0, TableNumberOfPath("/x/GROUNDS.dbf"));
    EXPECT_EQ(0, TableNumberOfPath(".dbf"));

    // A table without rows is enough, since the lookup below depends only on the file's name.
    Table(15, 0, "Pipes7.dbf", {});
    // Found without regard to case; a name with a folder is no table.
    EXPECT_EQ(Utf8ToCp1251((root / "PIPES" / "Pipes7.dbf").string()), DetailTablePath(15, "PIPES7.DBF"));
    EXPECT_EQ("", DetailTablePath(15, "../GROUND/GROUNDS.dbf"));
    EXPECT_EQ("", DetailTablePath(15, "/etc/passwd"));
    EXPECT_EQ("", DetailTablePath(15, "sub\\PIPES7.DBF"));
    EXPECT_EQ("", DetailTablePath(15, "  "));
    // Kind 12 gives no path, even for a name that is found under kind 15.
    EXPECT_EQ("", DetailTablePath(12, "PIPES7.DBF"));
}

TEST_F(CatalogueTablesTest, SavedHeaderReadByShapelib)
{
    const std::string path =
        Table(16, 0, "ARMATURES501.DBF", {{"Задвижка", "100", "108", "230", "20.5"}, {"", "50", "57", "180", "9"}});
    // The raw bytes are checked first, because a reader such as shapelib may accept a header that
    // is not exactly right.
    std::ifstream in(Cp1251ToUtf8(path), std::ios::binary);
    unsigned char header[32];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    std::time_t now = std::time(nullptr);
    // The date in the header is expected in UTC, so local time would give another day for part of
    // the day.
    std::tm utc {};
    gmtime_r(&now, &utc);
    EXPECT_EQ(3, header[0]);
    EXPECT_EQ(utc.tm_year, header[1]); // years since 1900
    EXPECT_EQ(utc.tm_mon + 1, header[2]);
    // Numbers in a DBF header are stored low byte first; two bytes are enough for this small
    // record count.
    EXPECT_EQ(2, header[4] | header[5] << 8);
    // 193 bytes: 32 for the file header, 32 for each of the five field descriptors and 1 for the
    // terminator.
    EXPECT_EQ(32 * 5 + 33, header[8] | header[9] << 8);
    // 65 bytes: the deletion flag, the 40 characters of NOTE and four numeric fields of 6.
    EXPECT_EQ(1 + 40 + 6 * 4, header[10] | header[11] << 8);

    DBFHandle dbf = DBFOpen(Cp1251ToUtf8(path).c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    ASSERT_EQ(5, DBFGetFieldCount(dbf));
    ASSERT_EQ(2, DBFGetRecordCount(dbf));
    char name[12];
    int width = 0, decimals = 0;
    EXPECT_EQ(FTString, DBFGetFieldInfo(dbf, 0, name, &width, &decimals));
    EXPECT_STREQ("NOTE", name);
    EXPECT_EQ(40, width);
    DBFGetFieldInfo(dbf, 4, name, &width, &decimals);
    EXPECT_STREQ("M", name);
    EXPECT_EQ(6, width);
    EXPECT_EQ(1, decimals);
    // The text comes back with the very bytes that were passed in. Only paths go through the
    // CP1251 conversion in this test, not cells.
    EXPECT_STREQ("Задвижка", DBFReadStringAttribute(dbf, 0, 0));
    EXPECT_DOUBLE_EQ(20.5, DBFReadDoubleAttribute(dbf, 0, 4));
    EXPECT_DOUBLE_EQ(57.0, DBFReadDoubleAttribute(dbf, 1, 2));
    DBFClose(dbf);

    TDetailRows rows;
    ASSERT_TRUE(ReadDetailRows(path, rows));
    ASSERT_EQ(2u, rows.Rows.size());
    // The field is 6 characters wide in the file, yet the cell is returned without its padding.
    EXPECT_EQ("20.5", rows.Rows[0][4]);
    EXPECT_EQ("Задвижка", rows.Rows[0][0]);
}

TEST_F(CatalogueTablesTest, AFailedWriteKeepsTheOldTable)
{
    const std::string path = Table(16, 0, "ARMATURES502.DBF", {{"", "100", "108", "230", "20"}});
    // More rows than a table holds: nothing is written, the old file stays.
    const std::vector<std::vector<std::string>> tooMany(1025, std::vector<std::string>(5, "1"));
    // Each row has the five cells of the layout, so the count of 1025 is the only thing wrong with
    // this call.
    EXPECT_FALSE(SaveDetailTable(path, GetDetailLayout(16, 0), tooMany));
    // A folder that does not exist.
    EXPECT_FALSE(SaveDetailTable(path + "/missing/X.DBF", GetDetailLayout(16, 0), {}));
    TDetailRows rows;
    ASSERT_TRUE(ReadDetailRows(path, rows));
    ASSERT_EQ(1u, rows.Rows.size());
    EXPECT_EQ("230", rows.Rows[0][3]);
    // A failed save must not leave its .new file beside the table either.
    EXPECT_FALSE(fs::exists(Cp1251ToUtf8(path) + ".new"));
}

TEST(CatalogueTextLinesTest, ExportAndImportLines)
{
    const TCatalogueField* valve = GetDetailLayout(16, 0);
    const std::string line = ExportLine(valve, {"Кран", "50", "57", "12.5", "9"});
    // The text is set right in 40 characters, counted as letters and not as UTF-8 bytes: 36 blanks
    // and the 4 letters. Numbers get one decimal in a width of 6, and a tab follows each cell.
    EXPECT_EQ(std::string(36, ' ') + "Кран\t  50.0\t  57.0\t  12.5\t   9.0\t\n", line);
    // Fewer tokens than fields: 0 and empty cells.
    EXPECT_EQ((std::vector<std::string> {"Кран", "50", "0", "0", "0"}), ImportLine(valve, "  Кран\t50  "));
    EXPECT_EQ((std::vector<std::string> {"", "0", "0", "0", "0"}), ImportLine(valve, ""));
    // A token that is no number becomes 0 but keeps its place: x fills the fourth cell's left
    // neighbour, so the 3 after it still lands in the fourth cell.
    EXPECT_EQ((std::vector<std::string> {"A", "1.5", "0", "3", "0"}), ImportLine(valve, "A\t1.5\tx\t3"));
}

TEST(CatalogueTextLinesTest, LongLinesAreReadWhole)
{
    char pattern[] = "/tmp/kestrune-lines-XXXXXX";
    // There is no fixture in this test, so it makes its own folder and removes it at the end.
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path file = fs::path(pattern) / "rows.txt";
    const std::string longText(700, 'x');
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. One line ends in CR LF and the other in LF; both endings must be
    // stripped.
    std::ofstream(file) << longText << "\t1\r\nsecond\n";
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(file.string(), lines));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(longText + "\t1", lines[0]);
    EXPECT_EQ("second", lines[1]);
    EXPECT_FALSE(ReadTextLines((fs::path(pattern) / "none.txt").string(), lines));
    fs::remove_all(pattern);
}

namespace {

// Builds a row as if it had been read from a table, with the names and captions of the kind's
// layout. Tests may give only the leading cells: the rest are filled with "0", so {"100", "108"}
// becomes a full pipe row with zeros behind it.
TCatalogueRow RowOf(int kind, int type, const std::vector<std::string>& cells)
{
    TCatalogueRow row;
    const TCatalogueField* layout = GetDetailLayout(kind, type);
    for (int f = 0; f < CountFields(layout); ++f) {
        row.Names.push_back(layout[f].Name);
        row.Captions.push_back(layout[f].Caption);
    }
    row.Cells = cells;
    row.Cells.resize(row.Names.size(), "0");
    return row;
}

} // namespace

TEST(CatalogueTransferTest, ElbowTakesItsWeightPerLengthFromTheBentMass)
{
    // A mass of 100 weighs 100 * 0.00981 = 0.981. On a radius of 1000 mm, 90 degrees make an arc
    // of 1570.8 mm, or 1.5708 m, and 0.981 / 1.5708 = 0.6245. With a radius or an angle of 0 there
    // is no arc to divide by, and the element keeps its own weight.
    struct {
        const char* r;
        const char* angle;
        float weight;
    } const cases[] = {{"1000", "90", 0.6245f}, {"0", "90", 7.0f}, {"1000", "0", 7.0f}};
    for (const auto& c : cases) {
        TDetailTemplates templates(1);
        std::vector<std::string> cells(17, "0");
        cells[6] = "114";  // DH
        cells[7] = "5";    // S
        cells[10] = "2.5"; // A
        cells[11] = c.r;
        cells[12] = c.angle;
        cells[16] = "100"; // M
        ASSERT_TRUE(ReadRowIntoTemplate(19, 1001, 0, RowOf(19, 1001, cells), TSearchKey(), templates));
        TElbow elbow;
        // A preset that no case computes, so the two cases without an arc show that the value was
        // left alone.
        elbow.Qmat = 7.0f;
        ASSERT_TRUE(ApplyToElement(templates, &elbow));
        EXPECT_EQ(114.0f, elbow.Dh);
        EXPECT_EQ(5.0f, elbow.S);
        EXPECT_EQ(2.5f, elbow.Ovality);
        EXPECT_EQ(std::strtof(c.r, nullptr), elbow.R);
        EXPECT_NEAR(c.weight, elbow.Qmat, 1e-4f) << c.r << " " << c.angle;
    }
}

TEST(CatalogueTransferTest, ConversionsOfTheOtherKinds)
{
    // Sized for three load variants. The pipe below must have the same number; the one with two
    // makes ApplyToElement throw.
    TDetailTemplates templates(3);
    // A valve of 50 kg.
    ASSERT_TRUE(ReadRowIntoTemplate(16, 0, 0, RowOf(16, 0, {"", "100", "108", "230", "50"}), TSearchKey(), templates));
    TArmature valve;
    ASSERT_TRUE(ApplyToElement(templates, &valve));
    // Mass to weight: 50 * 0.00981 = 0.4905.
    EXPECT_NEAR(0.4905f, valve.Wmat, 1e-6f);
    EXPECT_EQ(230.0f, valve.Length);

    // An expansion joint: angular stiffness 100 N*m/degree.
    std::vector<std::string> joint(17, "0");
    joint[8] = "500";
    joint[9] = "0.05";
    joint[10] = "40";
    joint[11] = "120";
    joint[12] = "8";
    joint[13] = "100";
    joint[14] = "12";
    joint[15] = "300";
    joint[16] = "25";
    ASSERT_TRUE(ReadRowIntoTemplate(17, 0, 0, RowOf(17, 0, joint), TSearchKey(), templates));
    // The joint's type does not come from the row, so it is set in the templates separately and
    // must reach element.Type.
    TakeEntryType(17, 2, templates);
    TCompense element;
    // The template's stiffness goes into an existing record of the element. Once the list is
    // cleared further down, the same call throws.
    element.Stiffness.assign(1, TCompenseStiffness {});
    // A marker value: it must be gone after the transfer, which shows that the whole record is
    // replaced.
    element.Stiffness[0].Torsion = 77.0f;
    ASSERT_TRUE(ApplyToElement(templates, &element));
    EXPECT_EQ(2, element.Type);
    EXPECT_EQ(500.0f, element.Length);
    EXPECT_EQ(0.05f, element.Acom);
    EXPECT_EQ(40.0f, element.AllowStroke);
    EXPECT_EQ(8.0f, element.AllowAngle);
    EXPECT_EQ(12.0f, element.AllowShift);
    EXPECT_NEAR(0.24525f, element.Wmat, 1e-6f);
    // From N*m per degree to kN*m per radian: 100 * 180 / pi / 1000 = 5.7296. The one catalogue
    // value serves both bending axes.
    EXPECT_NEAR(5.729577951f, element.Stiffness[0].BendX, 1e-5f);
    EXPECT_NEAR(5.729577951f, element.Stiffness[0].BendY, 1e-5f);
    EXPECT_EQ(120.0f, element.Stiffness[0].Tension);
    EXPECT_EQ(300.0f, element.Stiffness[0].ShearX);
    EXPECT_EQ(300.0f, element.Stiffness[0].ShearY);
    // The torsion of the template is no catalogue value.
    EXPECT_EQ(0.0f, element.Stiffness[0].Torsion);
    element.Stiffness.clear();
    EXPECT_THROW(ApplyToElement(templates, &element), std::exception);

    // A pipe with three load variants gets the product weight in all three.
    ASSERT_TRUE(ReadRowIntoTemplate(
        15, 0, 0, RowOf(15, 0, {"100", "108", "4", "0.5", "10.26", "8", "2", "208", "0", "", ""}), TSearchKey(),
        templates));
    TPipe pipe;
    pipe.Loads.Resize(3);
    ASSERT_TRUE(ApplyToElement(templates, &pipe));
    EXPECT_EQ(108.0f, pipe.Dh);
    EXPECT_EQ(0.5f, pipe.C1);
    EXPECT_NEAR(10.26f * 0.00981f, pipe.Qmat, 1e-6f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(8.0f * 0.00981f, pipe.Loads[i].PipeQpro, 1e-6f) << i;
    EXPECT_NEAR(2.0f * 0.00981f, pipe.Qiso, 1e-6f);
    // The insulation thickness is half the difference of the diameters: (208 - 108) / 2 = 50.
    EXPECT_EQ(50.0f, pipe.Siso);
    TPipe fewer;
    fewer.Loads.Resize(2);
    EXPECT_THROW(ApplyToElement(templates, &fewer), std::exception);
    TDetailTemplates none(0);
    // Reading a pipe row needs at least one load variant in the templates; with none it throws.
    EXPECT_THROW(ReadRowIntoTemplate(15, 0, 0, RowOf(15, 0, {"100", "108"}), TSearchKey(), none), std::exception);
    // A null element is answered with false, not with an exception.
    EXPECT_FALSE(ApplyToElement(templates, nullptr));
}

TEST(CatalogueTransferTest, ReducerEndsFollowTheElement)
{
    const std::vector<std::string> cells = {"", "", "1.6", "200", "150", "219", "6", "159", "4.5",
                                            "219", "6", "159", "4.5", "140", "0", "0", "3", ""};
    // One row is read with the key in both orders. The key decides which end becomes end 1, so
    // 159, 4.5, 219, 6 turns the row round: Dh1 is 159 and Dh2 is 219.
    struct {
        TSearchKey key;
        float dh1;
        float s1;
    } const cases[] = {{Key(219, 6, 159, 4.5f), 219, 6}, {Key(159, 4.5f, 219, 6), 159, 4.5f}};
    for (const auto& c : cases) {
        TDetailTemplates templates(1);
        ASSERT_TRUE(ReadRowIntoTemplate(20, 0, 0, RowOf(20, 0, cells), c.key, templates));
        TReducer reducer;
        ASSERT_TRUE(ApplyToElement(templates, &reducer));
        EXPECT_EQ(c.dh1, reducer.Dh1);
        EXPECT_EQ(c.s1, reducer.S1);
        EXPECT_EQ(c.dh1 == 219 ? 159.0f : 219.0f, reducer.Dh2);
        EXPECT_EQ(140.0f, reducer.Length);
        EXPECT_NEAR(3 * 0.00981f, reducer.Wmat, 1e-6f);
    }
}

TEST(CatalogueTransferTest, TeeTakesItsTypeByTheNormAndWeighsByMass)
{
    TDetailTemplates templates(1);
    std::vector<std::string> cells(21, "0");
    cells[9] = "219";
    cells[10] = "8";
    cells[11] = "108";
    cells[12] = "5";
    cells[13] = "300";
    cells[14] = "160";
    cells[15] = "120"; // RI
    cells[20] = "17.5";
    ASSERT_TRUE(ReadRowIntoTemplate(21, 3001, 4, RowOf(21, 3001, cells), TSearchKey(), templates));
    TTroinik tee;
    ASSERT_TRUE(ApplyToElement(templates, &tee));
    EXPECT_EQ(3, tee.Type);
    EXPECT_EQ(219.0f, tee.Dmag);
    EXPECT_EQ(5.0f, tee.Sst);
    EXPECT_EQ(300.0f, tee.Lmag);
    EXPECT_EQ(160.0f, tee.Lst);
    EXPECT_EQ(120.0f, tee.NeckRin);
    // The tee keeps its mass as it stands and sets ByMass, unlike the reducer or valve, whose mass
    // is multiplied by 0.00981.
    EXPECT_EQ(17.5f, tee.Mass);
    EXPECT_EQ(1, tee.ByMass);
    // Supports and hangers take their allowed loads unconverted.
    ASSERT_TRUE(ReadRowIntoTemplate(13, 0, 0, RowOf(13, 0, {"", "", "219", "12", "18"}), TSearchKey(), templates));
    // Both rows are read before either element is filled: each kind has its own place in the
    // templates, so the hanger's loads do not overwrite the support's.
    ASSERT_TRUE(ReadRowIntoTemplate(14, 0, 0, RowOf(14, 0, {"", "", "219", "30", "45"}), TSearchKey(), templates));
    TSlideOpor support;
    TPodvesk hanger;
    ASSERT_TRUE(ApplyToElement(templates, &support));
    ASSERT_TRUE(ApplyToElement(templates, &hanger));
    EXPECT_EQ(12.0f, support.PdopSta);
    EXPECT_EQ(18.0f, support.PdopSei);
    EXPECT_EQ(30.0f, hanger.Pdop[0]);
    EXPECT_EQ(45.0f, hanger.Pdop[1]);
    // Kind 22 has no transfer, and the call reports that with false.
    EXPECT_FALSE(ReadRowIntoTemplate(22, 0, 0, RowOf(22, 0, {}), TSearchKey(), templates));
}

// A profile takes its linear mass and section values unconverted, by caption,
// whatever the dimension columns between them.
TEST(CatalogueTransferTest, AProfileTakesItsSectionValuesAsTheyStand)
{
    // Type 1001 has five dimension columns after the mass and type 4001 has two, so the area 31
    // stands in cell 7 of one row and in cell 4 of the other. Reading by a fixed position would
    // fail for one of them.
    for (const auto& [type, cells] :
         {std::pair{1001, std::vector<std::string>{"I", "22.5", "1", "2", "3", "4", "5", "31", "1900", "140", "7", "1.5",
                                                   "2.5"}},
          std::pair{4001, std::vector<std::string>{"O", "22.5", "1", "2", "31", "1900", "140", "7", "1.5", "2.5"}}}) {
        TDetailTemplates templates(1);
        ASSERT_TRUE(ReadRowIntoTemplate(18, type, 0, RowOf(18, type, cells), TSearchKey(), templates)) << type;
        TNkolc profile;
        ASSERT_TRUE(ApplyToElement(templates, &profile));
        EXPECT_EQ(22.5f, profile.Qmat) << type;
        EXPECT_EQ(31.0f, profile.Area) << type;
        EXPECT_EQ(1900.0f, profile.Ix) << type;
        EXPECT_EQ(140.0f, profile.Iy) << type;
        EXPECT_EQ(7.0f, profile.Ik) << type;
        EXPECT_EQ(1.5f, profile.ShearX) << type;
        EXPECT_EQ(2.5f, profile.ShearY) << type;
    }
}
