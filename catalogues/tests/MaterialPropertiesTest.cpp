// The material property tables without the window: the checks of the
// editor's rows, sorting, the text lines, the polymer coefficient table and
// the numbering of the user's entries, the files read back with shapelib.
#include <gtest/gtest.h>
#include <shapefil.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "DbfTable.h"
#include "DetailTables.h"
#include "MaterialProperties.h"

namespace fs = std::filesystem;

namespace {

// Exercises the material property functions directly: the layout for a norm, the row checks,
// sorting, text import and export, the coefficient table and the numbers kept in the label table.
// The layout, check and sorting tests work in memory; the others write into a temporary folder
// that the fixture makes and removes for each test. Saved DBF files are also opened with shapelib,
// so an error shared by the writer and its own reader would still show. Coefficient records are
// numbered from 1 by the functions tested but from 0 by shapelib, so record 2 is index 1 there.
class MaterialPropertiesTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-material-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Path(const char* name) const { return (root / name).string(); }
    fs::path root;
};

// A row of the first layout (T E RPT RMT RMTT BETA XI DELTA PUASS) that passes.
std::vector<std::string> AesRow(const char* t)
{
    // Each cell lies inside the range checked for its column, so a case that changes one cell can
    // fail only because of that cell.
    return {t, "200000", "250", "400", "180", "0.0000115", "0.8", "0.3", "0.3"};
}

} // namespace

TEST(MaterialLayouts, TheColumnsOfTheNormsAndThePolymers)
{
    struct Case {
        int Norm;
        bool Polymer;
        int Count;
        const char* Last;
    };
    // The norm selects the layout and the polymer flag can replace it: 202 has 19 columns without
    // the flag and 3 with it.
    const Case cases[] = {{0, false, 9, "NU"},     {8, false, 9, "NU"},    {1, false, 11, "NU"},
                          {3, false, 11, "NU"},    {2, false, 11, "NU"},   {202, false, 19, "XIP"},
                          {302, false, 6, "SIGV"}, {403, false, 9, "NU"},  {7, false, 11, "A"},
                          {702, false, 10, "R1P"}, {202, true, 3, "PUASS"}};
    for (const Case& c : cases) {
        const TCatalogueField* layout = MaterialPropertyLayout(c.Norm, c.Polymer);
        ASSERT_NE(nullptr, layout) << c.Norm;
        EXPECT_EQ(c.Count, CountFields(layout)) << c.Norm;
        EXPECT_STREQ(c.Last, layout[c.Count - 1].Name) << c.Norm;
        EXPECT_STREQ("T, град", layout[0].Caption) << c.Norm;
    }
    // An unknown norm gives null, not some default layout.
    EXPECT_EQ(nullptr, MaterialPropertyLayout(999, false));
    // The key is the caption up to the comma, without the unit. It can differ from the field name:
    // the last column of norm 0 is the field NU, but the check messages call it PUASS.
    EXPECT_EQ("SIG1", MaterialColumnKey("SIG1, МПа"));
    EXPECT_EQ("PUASS", MaterialColumnKey("PUASS"));
    // Hiding depends on the norm as well as the column. The check cases below show the effect:
    // values in hidden columns are not checked.
    EXPECT_TRUE(IsMaterialColumnHidden(2, "RPT"));
    EXPECT_TRUE(IsMaterialColumnHidden(2, "RMTT"));
    EXPECT_FALSE(IsMaterialColumnHidden(2, "RMT"));
    EXPECT_FALSE(IsMaterialColumnHidden(0, "RPT"));
}

TEST(MaterialChecks, TheMessagesInTheirOrder)
{
    struct Case {
        const char* What;
        int Norm;
        int Class;
        std::string Name;
        TMaterialRows Rows;
        const char* Message; // null: passes
        int Row;
        int Column;
    };
    // Replaces one cell of a row that passes. The index is the layout column, so a failing case
    // expects the same number back in Column.
    const auto aes = [](int column, const char* value) {
        std::vector<std::string> row = AesRow("20");
        row[static_cast<std::size_t>(column)] = value;
        return row;
    };
    // OIL layout: T E RPT RMT RMTT AT BETA SLIM XI DELTA PUASS.
    const auto oil = [](int column, const char* value) {
        std::vector<std::string> row = {"20", "200000", "250", "400", "180", "0.5", "0.0000115", "100", "0.8", "0.3", "0.3"};
        row[static_cast<std::size_t>(column)] = value;
        return row;
    };
    // 202 layout: T E PUASS BETA XI DELM R1..TAU2 (10) EPS SIG XIP.
    const auto oil2 = [](int column, const char* value, const char* sig, const char* xip) {
        // The default of 100 is left in E and R1 to TAU2, where any positive number passes; the
        // cells with narrower ranges are set one by one.
        std::vector<std::string> row(19, "100");
        row[0] = "20";
        row[2] = "0.3";
        row[3] = "0.0000115";
        row[4] = "0.8";
        row[5] = "0.3";
        row[16] = "0.001";
        row[17] = sig;
        row[18] = xip;
        // Written last so that it wins over sig and xip: the case for column 17 ends with SIG at
        // -1 although 50 is passed as sig.
        row[static_cast<std::size_t>(column)] = value;
        return row;
    };
    // Temperatures are compared as floats. Near 20 their step is about 0.0000019, so 20.0000001
    // equals 20, and the later row of the pair is reported. For norm 202 a row with both SIG and
    // XIP above 0 is not held to E > 0, which lets -5 pass; SIG or XIP at 0, or class 6, brings
    // the check back. SIG itself is still checked in such a row.
    const Case cases[] = {
        {"blank name", 0, 0, "  ", {}, "Необходимо ввести название материала!", -1, -1},
        {"no rows", 0, 0, "20", {}, "Следует добавить хотя бы одну запись!", -1, -1},
        {"same temperature beyond float precision", 0, 0, "20", {AesRow("20"), AesRow("100"), AesRow("20.0000001")},
         "Заданы строки с одинаковой температурой!", 2, 0},
        {"a good row", 0, 0, "20", {AesRow("20"), AesRow("100")}, nullptr, -1, -1},
        {"empty Poisson cell", 0, 0, "20", {aes(8, "")}, nullptr, -1, -1},
        {"empty E while strict", 0, 0, "20", {aes(1, "")}, "Нарушение допустимого диапазона E > 0!", 0, 1},
        {"Poisson at 0.5", 0, 0, "20", {aes(8, "0.5")}, "Нарушение допустимого диапазона 0 < PUASS < 0.5!", 0, 8},
        {"XI above 1", 0, 0, "20", {aes(6, "1.5")}, "Нарушение допустимого диапазона 0 <= XI <=  1!", 0, 6},
        {"DELTA at 1", 0, 0, "20", {aes(7, "1")}, nullptr, -1, -1},
        {"BETA at 1", 0, 0, "20", {aes(5, "1")}, "Нарушение допустимого диапазона 0 < BETA < 1!", 0, 5},
        {"the first failing row", 0, 0, "20", {AesRow("10"), aes(2, "-1"), AesRow("30")},
         "Нарушение допустимого диапазона RPT > 0!", 1, 2},
        {"AT at 0", 2, 0, "20", {oil(5, "0")}, "Нарушение допустимого диапазона 0 < AT <= 1!", 0, 5},
        {"AT at 1", 2, 0, "20", {oil(5, "1")}, nullptr, -1, -1},
        {"norm 2 hides RPT", 2, 0, "20", {oil(2, "-1")}, nullptr, -1, -1},
        {"norm 2 hides RMTT", 2, 0, "20", {oil(4, "0")}, nullptr, -1, -1},
        {"norm 2 checks RMT", 2, 0, "20", {oil(3, "0")}, "Нарушение допустимого диапазона RMT > 0!", 0, 3},
        {"norm 0 checks RMTT", 0, 0, "20", {aes(4, "0")}, "Нарушение допустимого диапазона RMTT > 0!", 0, 4},
        {"202 with SIG and XIP lax", 202, 0, "20", {oil2(1, "-5", "50", "0.5")}, nullptr, -1, -1},
        {"202 with SIG 0 strict", 202, 0, "20", {oil2(1, "0", "0", "0.5")}, "Нарушение допустимого диапазона E > 0!", 0, 1},
        {"202 with XIP 0 strict", 202, 0, "20", {oil2(6, "0", "50", "0")}, "Нарушение допустимого диапазона R1 > 0!", 0, 6},
        {"202 polymer class never lax", 202, 6, "20", {oil2(1, "0", "50", "0.5")}, "Нарушение допустимого диапазона E > 0!", 0, 1},
        {"SIG below 0", 202, 0, "20", {oil2(17, "-1", "50", "0.5")}, "Нарушение допустимого диапазона SIG >= 0!", 0, 17},
    };
    for (const Case& c : cases) {
        const TMaterialCheck check = CheckMaterialRows(c.Norm, c.Class, MaterialPropertyLayout(c.Norm, false), c.Name, c.Rows);
        if (c.Message == nullptr) {
            EXPECT_TRUE(check.Ok) << c.What << ": " << check.Message;
            // A passing case has no message, row or column to compare.
            continue;
        }
        EXPECT_FALSE(check.Ok) << c.What;
        EXPECT_EQ(c.Message, check.Message) << c.What;
        EXPECT_EQ(c.Row, check.Row) << c.What;
        EXPECT_EQ(c.Column, check.Column) << c.What;
    }
    // The icon depends on the check that failed: a question for the blank name, a warning for the
    // missing rows.
    EXPECT_EQ(MaterialIconQuestion, CheckMaterialRows(0, 0, MaterialPropertyLayout(0, false), "", {}).Icon);
    EXPECT_EQ(MaterialIconWarning, CheckMaterialRows(0, 0, MaterialPropertyLayout(0, false), "x", {}).Icon);
}

TEST(MaterialChecks, SortingByTemperature)
{
    // The order is numeric, as text would put 100 before 20, and whole rows move, so the second
    // cells must travel with their temperatures.
    TMaterialRows rows = {{"300", "a"}, {"20", "b"}, {"100", "c"}, {"-40", "d"}};
    SortMaterialRows(rows, 0);
    const TMaterialRows sorted = {{"-40", "d"}, {"20", "b"}, {"100", "c"}, {"300", "a"}};
    EXPECT_EQ(sorted, rows);
    // Sorting again must change nothing; it does not switch to descending order.
    SortMaterialRows(rows, 0);
    EXPECT_EQ(sorted, rows);
}

TEST_F(MaterialPropertiesTest, ExportAndImportLines)
{
    const TCatalogueField* layout = MaterialPropertyLayout(0, false);
    const std::string line = MaterialExportLine(layout, AesRow("20"));
    // Each column has its own number of decimals: one for E and the strengths, seven for BETA, two
    // for the last three. With fewer, a BETA of 0.0000115 would be lost in the file.
    EXPECT_EQ("   20   200000.0  250.0  400.0  180.0  0.0000115  0.80  0.30  0.30 \n", line);

    // A line far beyond 511 characters is read whole; extra tokens are
    // ignored; the import ends at a line short of a value, which is dropped.
    std::ofstream out(Path("grade 1.txt"));
    out << line;
    out << std::string(600, ' ') << "100 190000 240 390 170 0.0000120 0.8 0.3 0.29 7 8\n";
    out << "200 180000 230\n";
    // This line is complete, yet it is not imported: the short line before it ends the reading and
    // is not merely skipped.
    out << "300 170000 220 380 160 0.0000125 0.8 0.3 0.28\n";
    // Closing flushes the text to disk before the import opens the file.
    out.close();
    TMaterialRows rows;
    ASSERT_TRUE(ImportMaterialText(Path("grade 1.txt"), layout, rows));
    ASSERT_EQ(2u, rows.size());
    std::vector<std::string> first = AesRow("20");
    // The import writes numbers anew, so BETA has the same value but another text than the row
    // that was exported.
    first[5] = "1.15E-05";
    EXPECT_EQ(first, rows[0]);
    EXPECT_EQ("100", rows[1][0]);
    EXPECT_EQ("1.2E-05", rows[1][5]);
    EXPECT_EQ("0.29", rows[1][8]);
    EXPECT_EQ(9u, rows[1].size());

    std::ofstream bad(Path("bad.txt"));
    bad << "20 200000 250 400 180 0.0000115 0.8 0.3 0.3\n100 x 250 400 180 0.0000115 0.8 0.3 0.3\n";
    bad.close();
    ASSERT_TRUE(ImportMaterialText(Path("bad.txt"), layout, rows));
    // The cell that is no number ends the import just as a short line does. The count of 1 also
    // shows that the two rows of the earlier import were replaced, not added to.
    EXPECT_EQ(1u, rows.size());
    EXPECT_FALSE(ImportMaterialText(Path("missing.txt"), layout, rows));
}

TEST_F(MaterialPropertiesTest, CoefficientRecordsAppendOverwriteAndDelete)
{
    const std::string koeff = Path("KOEFF.DBF");
    // The empty table has to be made first, since appending does not create a missing file.
    ASSERT_TRUE(SaveDetailTable(koeff, KoeffTableLayout(), {}));
    TKoeffRecord first;
    first.Name = "ПЭ 100";
    first.Values[0] = 1.5f;
    first.Values[11] = 1.1f;
    // The return value is the number of the new record, counted from 1; 0 means that nothing was
    // written.
    EXPECT_EQ(1, AppendKoeffRecord(koeff, first));
    TKoeffRecord second = first;
    second.Name = "ПП";
    second.Branches = 2;
    second.Values[4] = 2.25f;
    EXPECT_EQ(2, AppendKoeffRecord(koeff, second));
    // A grade that became a polymer has number 0: its record is appended,
    // record 1 stays as it was.
    TKoeffRecord third = first;
    third.Name = "ПВХ";
    EXPECT_EQ(3, WriteKoeffRecord(koeff, 0, third));
    second.Values[0] = 7.0f;
    // An existing number is overwritten in place and returned unchanged.
    EXPECT_EQ(2, WriteKoeffRecord(koeff, 2, second));

    DBFHandle dbf = DBFOpen(Cp1251ToUtf8(koeff).c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    // The name, the branches and twelve values. Values[i] is therefore field i + 2: Values[4] is
    // read from field 6 and Values[11] from field 13.
    EXPECT_EQ(14, DBFGetFieldCount(dbf));
    ASSERT_EQ(3, DBFGetRecordCount(dbf));
    EXPECT_EQ(std::string("ПЭ 100"), DBFReadStringAttribute(dbf, 0, 0));
    EXPECT_DOUBLE_EQ(1.5, DBFReadDoubleAttribute(dbf, 0, 2));
    EXPECT_DOUBLE_EQ(1.1, DBFReadDoubleAttribute(dbf, 0, 13));
    EXPECT_EQ(2, DBFReadIntegerAttribute(dbf, 1, 1));
    EXPECT_DOUBLE_EQ(7.0, DBFReadDoubleAttribute(dbf, 1, 2));
    EXPECT_DOUBLE_EQ(2.25, DBFReadDoubleAttribute(dbf, 1, 6));
    EXPECT_EQ(std::string("ПВХ"), DBFReadStringAttribute(dbf, 2, 0));
    DBFClose(dbf);

    TKoeffRecord read;
    ASSERT_TRUE(ReadKoeffRecord(koeff, 2, read));
    EXPECT_EQ("ПП", read.Name);
    EXPECT_EQ(2, read.Branches);
    EXPECT_FLOAT_EQ(2.25f, read.Values[4]);
    EXPECT_FALSE(ReadKoeffRecord(koeff, 4, read));

    // Deleting closes the gap: the former record 3 becomes record 2, and number 3 no longer
    // exists. Numbers stored elsewhere have to be shifted to match, which RenumberKoeffIds does
    // for the label table.
    ASSERT_TRUE(DeleteKoeffRecord(koeff, 2));
    ASSERT_TRUE(ReadKoeffRecord(koeff, 2, read));
    EXPECT_EQ("ПВХ", read.Name);
    EXPECT_FALSE(DeleteKoeffRecord(koeff, 3));
    // A missing table takes nothing.
    EXPECT_EQ(0, AppendKoeffRecord(Path("none.dbf"), first));
    EXPECT_FALSE(fs::exists(root / "none.dbf"));
}

TEST_F(MaterialPropertiesTest, UserNumbersAndTheRenumberedCoefficientIds)
{
    const TCatalogueField* layout = GetLabelLayout(1);
    const std::string path = Path("stlabel.dbf");
    // The table is an output argument because ASSERT needs a function that returns void. A failed
    // ASSERT leaves only this lambda, not the test that called it.
    const auto label = [&](const std::vector<std::vector<std::string>>& rows, CDbfTable& table) {
        ASSERT_TRUE(SaveDetailTable(path, layout, rows));
        table.SetFileName(path);
        table.SetInMemory(true);
        ASSERT_TRUE(table.LoadAll());
    };
    {
        CDbfTable table;
        label({}, table);
        // With no entries the user's numbers begin at 501.
        EXPECT_EQ(501, NextUserFileNumber(table, "MAT"));
    }
    {
        CDbfTable table;
        label({{"20", "", "MAT12.dbf", "", "0", "0"},
               {"09Г2С", "", "mat730.DBF", "", "0", "0"},
               {"12Х18Н10Т", "", "MAT502.dbf", "", "1", "0"},
               {"x", "", "PIPES900.dbf", "", "0", "0"}},
              table);
        // One more than the highest number with the prefix, whatever its case: mat730.DBF gives
        // 731. The gap after 502 is not filled, and PIPES900 does not count because its prefix
        // differs.
        EXPECT_EQ(731, NextUserFileNumber(table, "MAT"));
    }
    {
        CDbfTable table;
        // The last cell is the coefficient record number, with 0 for none. No row refers to record
        // 3, the one taken as deleted below.
        label({{"a", "", "MAT1.dbf", "", "6", "1"},
               {"b", "", "MAT2.dbf", "", "6", "2"},
               {"d", "", "MAT4.dbf", "", "6", "4"},
               {"e", "", "MAT5.dbf", "", "0", "0"},
               {"f", "", "MAT6.dbf", "", "7", "5"}},
              table);
        // Numbers above the deleted 3 go down by one, so 4 becomes 3 and 5 becomes 4, while 1, 2
        // and 0 stay.
        EXPECT_TRUE(RenumberKoeffIds(table, 3));
        // The new numbers must be saved before shapelib opens the file, as the table was loaded
        // into memory. No .old file may remain after a successful save.
        ASSERT_TRUE(SaveTableReplacing(table));
        EXPECT_FALSE(fs::exists(path + ".old"));
        DBFHandle dbf = DBFOpen(Cp1251ToUtf8(path).c_str(), "rb");
        ASSERT_NE(nullptr, dbf);
        const int expected[] = {1, 2, 3, 0, 4};
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(expected[r], DBFReadIntegerAttribute(dbf, r, 5)) << r;
        DBFClose(dbf);
    }
}
