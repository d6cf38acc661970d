/*
 * Tests the spring data from the built-in tables up to the texts and the picker that use it. The
 * table tests check cells against the physical rule for springs in series, and the catalogue tests
 * then check loads, heights and texts looked up by type and number. A plain number is column * 100
 * + row, so 503 is column 5, row 3. Lisega codes instead pack four parts and read dBase files,
 * which the fixture writes into a temporary folder. The folder source and the chooser are global
 * settings, so each test that sets one clears it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "CatalogueFolder.h"
#include "Cp1251Assert.h"
#include "DbfTable.h"
#include "LisegaCatalogue.h"
#include "SpringCatalogue.h"
#include "SpringCatalogueChooser.h"
#include "SpringTables.h"

namespace {

// Every chain of row r is r units in series, and one unit deflects 70 mm at
// the column's permissible load: a mistyped cell breaks one of the two.
TEST(SpringTables, ChainsFollowTheUnitStiffnessAndTravel)
{
    // These types have a built-in table; the loop further down lists types that must give a null
    // pointer instead.
    for (int type : {HangerTypeOst80, HangerTypeMvn, HangerTypeSpecial, HangerTypeOst01, SupportTypeOst80,
                     SupportTypeOst01}) {
        const TSpringTable* table = FindSpringTable(type);
        ASSERT_NE(table, nullptr) << type;
        for (int c = 1; c <= table->Columns; ++c) {
            const float unit = table->StiffnessAt(c, 1);
            // Springs in series share the load, so r units have 1/r of the stiffness of one, and
            // stiffness * r / unit comes to 1. The tolerance leaves room for the rounding of the
            // table's values.
            for (int r = 1; r <= SpringTableRows; ++r)
                EXPECT_NEAR(table->StiffnessAt(c, r) * r / unit, 1.0, 0.003) << type << " c" << c << " r" << r;
            if (type != HangerTypeSpecial) {
                // Load over stiffness is in metres, hence the 1000: 58.45 / 835 * 1000 = 70 mm.
                // The special springs follow another formula and are left out.
                EXPECT_NEAR(table->MaxLoad[c - 1] / unit * 1000.0, 70.0, 0.3) << type << " c" << c;
            }
            // The operating limit equals the table limit in each column, except for the special
            // springs, where it must differ in every column.
            EXPECT_EQ(table->MaxLoad[c - 1] == table->OperatingMaxLoad[c - 1], type != HangerTypeSpecial);
        }
    }
    for (int type : {HangerTypeUser, HangerTypeConstant, HangerTypeLisega, HangerTypeLisegaConstant, SupportTypeUser,
                     4, -1})
        EXPECT_EQ(FindSpringTable(type), nullptr) << type;
}

TEST(SpringTables, SupportTablesTakeTheirHangerColumns)
{
    const TSpringTable* ost = FindSpringTable(HangerTypeOst80);
    const struct {
        int type;
        std::vector<int> columns;
    } cases[] = {{SupportTypeOst80, {4, 5, 6, 7, 8, 9, 10, 11, 12}}, {SupportTypeOst01, {5, 7, 9, 10, 11, 12}}};
    for (const auto& c : cases) {
        const TSpringTable* table = FindSpringTable(c.type);
        ASSERT_EQ(table->Columns, static_cast<int>(c.columns.size()));
        for (int i = 0; i < table->Columns; ++i) {
            // Column numbers count from 1 and the arrays from 0: the first column of
            // SupportTypeOst01 is hanger column 5, held at index 4. Stiffness is asked for by the
            // number counted from 1.
            const int from = c.columns[static_cast<std::size_t>(i)];
            EXPECT_EQ(table->MaxLoad[i], ost->MaxLoad[from - 1]);
            EXPECT_EQ(table->SingleHeights[i], ost->SingleHeights[from - 1]);
            EXPECT_EQ(table->DoubleHeights[i], ost->DoubleHeights[from - 1]);
            for (int r = 1; r <= SpringTableRows; ++r)
                if (i + 1 < table->Columns || r > 1) {
                    // The last column's single spring is skipped, as its value differs from the
                    // hanger table's; it is checked after the loop.
                    EXPECT_EQ(table->StiffnessAt(i + 1, r), ost->StiffnessAt(from, r)) << c.type << " " << r;
                }
        }
        // The largest single spring: 835.3 in both support tables, where the
        // hanger table and the load rule (58.45 / 0.07) give 835.
        EXPECT_EQ(table->StiffnessAt(table->Columns, 1), 835.3f) << c.type;
        // The chain stiffness is worked out from the load, not read from the cell, so it gives 835
        // even where the table holds 835.3.
        EXPECT_EQ(table->ChainStiffness(table->Columns, 1, false), 835.0f) << c.type;
        EXPECT_EQ(table->StiffnessAt(table->Columns, 2), 417.5f) << c.type;
    }
    EXPECT_EQ(ost->StiffnessAt(12, 1), 835.0f);
}

TEST(SpringTables, RoundSpringValueKeepsThreeSignificantRanges)
{
    // Below 10 three decimals are kept, below 100 two, and from there on one. A value that rounds
    // up to the next range takes its bound, as 9.9996 gives 10, and negative values give 0.
    const struct {
        double x;
        float rounded;
    } cases[] = {{0.0, 0.0f},        {9.6657, 9.666f}, {9.9996, 10.0f},  {10.0, 10.0f},     {18.348, 18.35f},
                 {99.994, 99.99f},   {99.996, 100.0f}, {114.2857, 114.3f}, {835.0, 835.0f}, {-0.001, 0.0f},
                 {-250.0, 0.0f},     {1234.56, 1234.6f}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundSpringValue(c.x), c.rounded) << c.x;
}

// Ky = Pmax / (Z x 0.07) kN/m; the special springs Pmax / (R x Z) x 1000;
// kg/cm from the kN value divided by 0.981.
TEST(SpringTables, ChainStiffnessInBothUnits)
{
    // Column 12, row 10 gives 58.45 / (10 * 0.07) = 83.5 kN/m, and 83.5 / 0.981 = 85.12 kg/cm. The
    // last two rows ask for column 13 and row 11, both outside the table, and get 0.
    const struct {
        int type, column, row;
        float kn, kg;
    } cases[] = {
        {HangerTypeOst80, 1, 1, 18.0f, 18.35f},     {HangerTypeOst80, 12, 10, 83.5f, 85.12f},
        {HangerTypeOst01, 3, 1, 74.86f, 76.31f},    {HangerTypeOst80, 2, 7, 5.571f, 5.679f},
        {HangerTypeMvn, 1, 1, 13.57f, 13.83f},      {HangerTypeMvn, 12, 1, 801.3f, 816.8f},
        {HangerTypeSpecial, 1, 1, 9.666f, 9.853f},  {HangerTypeSpecial, 3, 2, 143.5f, 146.3f},
        {HangerTypeSpecial, 4, 10, 16.53f, 16.85f}, {SupportTypeOst80, 1, 1, 114.3f, 116.5f},
        {SupportTypeOst01, 6, 1, 835.0f, 851.2f},   {SupportTypeOst01, 1, 2, 83.36f, 84.97f},
        {HangerTypeOst80, 13, 1, 0.0f, 0.0f},       {HangerTypeOst80, 1, 11, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const TSpringTable* table = FindSpringTable(c.type);
        EXPECT_EQ(table->ChainStiffness(c.column, c.row, false), c.kn) << c.type << " " << c.column << " " << c.row;
        EXPECT_EQ(table->ChainStiffness(c.column, c.row, true), c.kg) << c.type << " " << c.column << " " << c.row;
        // The support tables' largest single spring differs (see above).
        const bool printed = c.type >= SupportTypeOst01 && c.column == table->Columns && c.row == 1;
        // HasCell keeps the stored cell from being read for the two cases outside the table, where
        // only the computed value is checked.
        if (table->HasCell(c.column, c.row) && !printed) {
            EXPECT_EQ(table->StiffnessAt(c.column, c.row), c.kn);
        }
    }
}

TEST(SpringCatalogue, LargestLoadOfATable)
{
    // Each function answers for its own family: a support type gives 0 as a hanger and a hanger
    // type gives 0 as a support. Types without a built-in table give 0 in both.
    const struct {
        int kind;
        float hanger, support;
    } cases[] = {{HangerTypeOst80, 58.45f, 0}, {HangerTypeOst01, 58.45f, 0},  {HangerTypeMvn, 56.09f, 0},
                 {HangerTypeSpecial, 23.54f, 0}, {HangerTypeUser, 0, 0},      {HangerTypeLisega, 0, 0},
                 {SupportTypeOst80, 0, 58.45f}, {SupportTypeOst01, 0, 58.45f}, {SupportTypeUser, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpringTableMaxLoad(c.kind), c.hanger) << c.kind;
        EXPECT_EQ(SupportSpringTableMaxLoad(c.kind), c.support) << c.kind;
    }
}

TEST(SpringCatalogue, MaxLoads)
{
    const struct {
        int type, number;
        bool operating;
        float hanger, column, support;
    } cases[] = {
        {0, 503, true, 11.67f, 11.67f, 0},   {3, 1201, false, 58.45f, 58.45f, 0}, {1, 101, true, 0.95f, 0.95f, 0},
        {2, 201, true, 10.59f, 11.77f, 0},   {2, 201, false, 11.77f, 11.77f, 0},  {0, 100, true, 0, 0, 0},
        {0, 1301, true, 0, 0, 0},            {0, 500, true, 0, 0, 0},             {0, 511, true, 0, 0, 0},
        {10, 503, true, 0, 0, 0},            {11, 503, true, 0, 0, 0},            {5275, 101, true, 0, 0, 8.0f},
        {5165, 201, true, 0, 0, 19.66f},     {5165, 701, true, 0, 0, 0},          {5010, 101, true, 0, 0, 0},
    };
    // The operating flag matters to SpringLoad alone: 201 of type 2 gives 10.59 with it and 11.77
    // without, while the table load stays 11.77. Row 0, row 11 and column 13 give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(SpringLoad(c.type, c.number, c.operating), c.hanger) << c.type << " " << c.number;
        EXPECT_EQ(SpringTableLoad(c.type, c.number), c.column) << c.type << " " << c.number;
        EXPECT_EQ(SupportSpringLoad(c.type, c.number), c.support) << c.type << " " << c.number;
    }
}

TEST(SpringCatalogue, MakeUpAndHeights)
{
    // The row is the number of units, made up of pairs and at most one single: 503 has 3 units,
    // one single and one pair, and 1210 has 10 units, five pairs. A negative number gives 0 for
    // both.
    const struct {
        int number, single, doubles;
    } counts[] = {{503, 1, 1}, {504, 0, 2}, {1210, 0, 5}, {101, 1, 0}, {100, 0, 0}, {0, 0, 0}, {-503, 0, 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(SpringSingleCount(c.number), c.single) << c.number;
        EXPECT_EQ(SpringPairCount(c.number), c.doubles) << c.number;
    }
    // Heights belong to the column. The special springs have none even for a valid number, so 201
    // of type 2 gives 0.
    const struct {
        int type, number;
        float a, b;
    } heights[] = {{0, 503, 188, 346}, {3, 503, 188, 346}, {1, 1201, 264, 473}, {5275, 101, 177, 327},
                   {5165, 601, 284, 508}, {2, 201, 0, 0}, {0, 100, 0, 0}, {10, 503, 0, 0}, {5275, 1001, 0, 0}};
    for (const auto& h : heights) {
        EXPECT_EQ(SpringSingleHeight(h.type, h.number), h.a) << h.type << " " << h.number;
        EXPECT_EQ(SpringDoubleHeight(h.type, h.number), h.b) << h.type << " " << h.number;
    }
}

TEST(SpringCatalogue, Designations)
{
    // Each count stands before its star, and a count of zero is still written: four units make
    // "0*05 + 2*17". The special springs show only the row. The result is the row, or 0 when the
    // spring is not defined, and type 5010 gives its row without touching the text.
    const struct {
        int type, number;
        const char* text;
        int row;
    } cases[] = {
        {0, 503, "1*05 + 1*17", 3},     {0, 504, "0*05 + 2*17", 4},       {3, 1201, "1*32 + 0*12", 1},
        {1, 101, "1*11 + 0*01", 1},     {1, 1105, "1*24 + 2*21", 5},      {2, 207, "7", 7},
        {5275, 503, "1*08 + 1*20", 3},  {5165, 102, "0*25 + 1*05", 2},    {10, 503, "Не определена", 0},
        {11, 503, "Не определена", 0},  {0, 100, "Не определена", 0},     {5275, 100, "Не определена", 0},
        {0, 1301, "Не определена", 0},  {5010, 503, "before", 3},
    };
    for (const auto& c : cases) {
        std::string text = "before";
        EXPECT_EQ(SpringDesignationText(c.type, c.number, &text), c.row) << c.type << " " << c.number;
        EXPECT_TEXT_EQ(c.text, text);
    }
    // The text pointer may be null; the result is the same as with a text.
    EXPECT_EQ(SpringDesignationText(0, 503, nullptr), 3);
    EXPECT_EQ(SpringDesignationText(100, 1010203, nullptr), -1);
    EXPECT_EQ(SpringDesignationText(10, 503, nullptr), 0);
}

TEST(SpringCatalogue, Travels)
{
    // Travel is 70 mm a unit, so row 3 gives 210 and row 10 gives 700. Types 10, 11 and 12 leave
    // the text alone and still return the last two digits, 3 for 1010203.
    const struct {
        int type, number;
        const char* text;
        int row;
    } cases[] = {
        {0, 503, "210", 3},   {1, 1210, "700", 10}, {5165, 101, "70", 1},      {2, 203, "Z = 3", 3},
        {10, 503, "before", 3}, {11, 503, "before", 3}, {12, 1010203, "before", 3}, {5010, 503, "", 3},
        {0, 100, "Не определена", 0}, {5010, 0, "Не определена", 0},
    };
    for (const auto& c : cases) {
        std::string text = "before";
        EXPECT_EQ(SpringTravelText(c.type, c.number, &text), c.row) << c.type << " " << c.number;
        EXPECT_TEXT_EQ(c.text, text);
    }
    EXPECT_EQ(SpringTravelText(0, 504, nullptr), 4);
}

// A database folder in the temporary folder, its names in another case than
// the lookups write them.
class LisegaCatalogueTest : public testing::Test {
protected:
    // A function-local static outlives each fixture object, so the lambda given as folder source
    // can read it without capturing one.
    static std::string& Folder()
    {
        static std::string folder;
        return folder;
    }

    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier run with the same id left.
        Root = std::filesystem::temp_directory_path() / ("kestrune-lisega-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root / "Lisega" / "spring_hangers");
        std::filesystem::create_directories(Root / "Lisega" / "Constant_Hangers");
        Folder() = Root.string();
        SetCatalogueFolderSource([] { return Folder(); });
    }

    void TearDown() override
    {
        // The source goes before the folder, so no lookup is pointed at a deleted directory and
        // later tests start without one.
        SetCatalogueFolderSource(nullptr);
        std::filesystem::remove_all(Root);
    }

    // One record a row of texts, fields F1, F2, ...
    void WriteTable(const std::filesystem::path& file, char type, std::vector<std::vector<const char*>> rows)
    {
        CDbfTable table(file.string(), true);
        // The first row sets the number of fields; a table without rows still gets one field.
        const std::size_t fields = rows.empty() ? 1 : rows.front().size();
        // Numeric fields need their two decimals to hold loads such as 12.25.
        for (std::size_t f = 0; f < fields; ++f)
            ASSERT_TRUE(table.AddField("F" + std::to_string(f + 1), type, 20, type == 'N' ? 2 : 0));
        int record = 0;
        for (const auto& row : rows) {
            ASSERT_TRUE(table.AppendRecord());
            for (std::size_t f = 0; f < row.size(); ++f)
                ASSERT_TRUE(table.SetFieldText(record, static_cast<int>(f), row[f]));
            ++record;
        }
        ASSERT_TRUE(table.Save()) << table.GetErrorText();
    }

    std::filesystem::path Root;
};

// The largest load of a size is the last LOAD row, field (column - 1).
TEST_F(LisegaCatalogueTest, MaxLoadIsTheLastRowOfTheSizeColumn)
{
    WriteTable(Root / "Lisega" / "spring_hangers" / "load2.DBF", 'N', {{"1.5", "2.5", "3"}, {"12.25", "20", "30.5"}});
    WriteTable(Root / "Lisega" / "Constant_Hangers" / "LOAD1.dbf", 'N', {{"4", "8"}, {"40", "80"}});
    // The first part of a code picks the file and the second the field: 2030104 reads LOAD2, field
    // 3, last row, 30.5. Size 4 lies past the three fields and gives 0, as does group 1, whose
    // load table is not written here. A constant hanger outside group 1 gives -1.
    const struct {
        int type, code;
        float load;
    } cases[] = {
        {HangerTypeLisega, 2010000 + 0 * 100 + 0, 12.25f}, {HangerTypeLisega, 2030104, 30.5f},
        {HangerTypeLisega, 2020000, 20.0f},                 {HangerTypeLisega, 2040000, 0.0f},
        {HangerTypeLisega, 1010000, 0.0f},                  {HangerTypeLisegaConstant, 1020305, 80.0f},
        {HangerTypeLisegaConstant, 2010000, -1.0f},         {HangerTypeLisegaConstant, 100, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpringLoad(c.type, c.code, true), c.load) << c.type << " " << c.code;
    // Without a folder no table can be read, and the two kinds answer differently: 0 for spring
    // hangers, -1 for constant ones.
    SetCatalogueFolderSource(nullptr);
    EXPECT_EQ(LisegaSpringMaxLoad(2010000), 0.0f);
    EXPECT_EQ(LisegaConstantMaxLoad(1010000), -1.0f);
}

// Group 1 reads four designation fields, group 2 three; the point takes the
// travel column's digit, and column 5 ends the designation before it.
TEST_F(LisegaCatalogueTest, DesignationsAndTravels)
{
    WriteTable(Root / "Lisega" / "spring_hangers" / "NOTE1.dbf", 'C',
               {{"21 12.", "25 12.", "", "20 12.", "99 99"}, {"21 22.", "25 22.", "29 22.", "20 22.", "x"}});
    WriteTable(Root / "Lisega" / "spring_hangers" / "NOTE2.dbf", 'C', {{"22 13.", "26 13.", "28 13.", "99 13."}});
    WriteTable(Root / "Lisega" / "spring_hangers" / "DISPL1.dbf", 'C',
               {{"1", "2", "3", "4", "5"}, {"50", "100", "150", "200", "250"}});
    WriteTable(Root / "Lisega" / "Constant_Hangers" / "NOTE1.dbf", 'C', {{"A1", "A2"}, {"B1", "B2"}});
    // The second part picks the note row and the last the digit: 1010102 turns "21 12." into "21
    // 122", while 1020305, with column 5, drops the point and gives "21 22". In these two cases
    // the travel is repeated once for each designation line.
    const struct {
        int type, code;
        const char* designation;
        const char* travel;
    } cases[] = {
        {HangerTypeLisega, 1010102, "21 122\r\n25 122\r\n20 122", "100\r\n100\r\n100"},
        {HangerTypeLisega, 1020305, "21 22\r\n25 22\r\n29 22\r\n20 22", "100\r\n100\r\n100\r\n100"},
        {HangerTypeLisega, 2010101, "22 131\r\n26 131\r\n28 131", ""},
        {HangerTypeLisega, 3010101, LisegaPathErrorText, ""},
        {HangerTypeLisegaConstant, 1010202, "B2", ""},
        {HangerTypeLisegaConstant, 1010101, "A1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::string text = "before";
        EXPECT_EQ(SpringDesignationText(c.type, c.code, &text), -1);
        EXPECT_TEXT_EQ(c.designation, text);
        if (c.type == HangerTypeLisega) {
            // The travel lookup returns the last part of the code, 2 for 1010102, where the
            // designation lookup returns -1.
            EXPECT_EQ(SpringTravelText(c.type, c.code, &text), c.code % 100);
            EXPECT_TEXT_EQ(c.travel, text);
        }
    }
    EXPECT_TEXT_EQ(LisegaPathErrorText, LisegaConstantDesignation(2010101));
}

TEST_F(LisegaCatalogueTest, PathsStayInsideTheDatabaseFolder)
{
    // Parent steps are dropped and backslashes become slashes, so the path stays below the root.
    EXPECT_EQ(ResolveCatalogueFile("..\\..\\etc\\passwd"), Root.string() + "/etc/passwd");
    // Folders that exist are matched whatever their case and returned as spelt on disk; x.dbf does
    // not exist and keeps the spelling asked for.
    EXPECT_EQ(ResolveCatalogueFile("lisega\\SPRING_HANGERS\\x.dbf"), Root.string() + "/Lisega/spring_hangers/x.dbf");
    EXPECT_EQ(LisegaCatalogueFile(HangerTypeOst80, "LOAD", 1010000), "");
}

TEST(SpringCatalogueChooser, AnswersNoPickUntilAChooserIsSet)
{
    TSpringPick pick{5.0f, 7};
    EXPECT_FALSE(ChooseSpringFromCatalogue(0, pick));
    // Without a chooser the answer is false and the pick keeps its old number.
    EXPECT_EQ(pick.Number, 7);

    int askedType = -1;
    SetSpringCatalogueChooser([&](const TSpringRequest& request, TSpringPick& p) {
        askedType = request.Type;
        // Declines before writing to the pick, which the check with type 1 below relies on.
        if (request.Type == 1)
            return false;
        p.Value = 24.95f;
        p.Number = 303;
        return true;
    });
    EXPECT_TRUE(ChooseSpringFromCatalogue(3, pick));
    EXPECT_EQ(askedType, 3);
    EXPECT_EQ(pick.Number, 303);
    EXPECT_FLOAT_EQ(pick.Value, 24.95f);
    // A chooser that declines leaves the pick alone.
    TSpringPick kept{1.0f, 2};
    EXPECT_FALSE(ChooseSpringFromCatalogue(1, kept));
    EXPECT_EQ(kept.Number, 2);

    // The chooser refers to this test's askedType, so it must be cleared before that variable goes
    // out of scope.
    SetSpringCatalogueChooser(nullptr);
    EXPECT_FALSE(ChooseSpringFromCatalogue(3, pick));
}

TEST(SpringCatalogueChooser, LisegaCodesSplitIntoFourPartsAndJoinBack)
{
    // Each part takes two decimal digits: 21152814 is 21 * 1000000 + 15 * 10000 + 28 * 100 + 14.
    // Leading zeros vanish in the number, so 99 has three zero parts.
    const struct {
        int Code;
        int Parts[4];
    } cases[] = {{0, {0, 0, 0, 0}}, {21152814, {21, 15, 28, 14}}, {1010000, {1, 1, 0, 0}}, {99, {0, 0, 0, 99}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // Filled with -1 so that a part left unwritten cannot pass for a zero.
        int parts[4] = {-1, -1, -1, -1};
        SplitLisegaCode(c.Code, parts);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.Parts[i], parts[i]);
        EXPECT_EQ(c.Code, JoinLisegaCode(parts));
    }
}

} // namespace
