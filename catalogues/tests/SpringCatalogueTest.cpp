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
    for (int type : {HangerTypeOst80, HangerTypeMvn, HangerTypeSpecial, HangerTypeOst01, SupportTypeOst80,
                     SupportTypeOst01}) {
        const TSpringTable* table = FindSpringTable(type);
        ASSERT_NE(table, nullptr) << type;
        for (int c = 1; c <= table->Columns; ++c) {
            const float unit = table->StiffnessAt(c, 1);
            for (int r = 1; r <= SpringTableRows; ++r)
                EXPECT_NEAR(table->StiffnessAt(c, r) * r / unit, 1.0, 0.003) << type << " c" << c << " r" << r;
            if (type != HangerTypeSpecial) {
                EXPECT_NEAR(table->MaxLoad[c - 1] / unit * 1000.0, 70.0, 0.3) << type << " c" << c;
            }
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
            const int from = c.columns[static_cast<std::size_t>(i)];
            EXPECT_EQ(table->MaxLoad[i], ost->MaxLoad[from - 1]);
            EXPECT_EQ(table->SingleHeights[i], ost->SingleHeights[from - 1]);
            EXPECT_EQ(table->DoubleHeights[i], ost->DoubleHeights[from - 1]);
            for (int r = 2; r <= SpringTableRows; ++r)
                EXPECT_EQ(table->StiffnessAt(i + 1, r), ost->StiffnessAt(from, r));
        }
        EXPECT_EQ(table->StiffnessAt(table->Columns, 1), 835.3f);
    }
    EXPECT_EQ(ost->StiffnessAt(12, 1), 835.0f);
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
    for (const auto& c : cases) {
        EXPECT_EQ(SpringTableMaxLoad(c.type, c.number, c.operating), c.hanger) << c.type << " " << c.number;
        EXPECT_EQ(SpringTableColumnMaxLoad(c.type, c.number), c.column) << c.type << " " << c.number;
        EXPECT_EQ(SupportTableMaxLoad(c.type, c.number), c.support) << c.type << " " << c.number;
    }
}

TEST(SpringCatalogue, MakeUpAndHeights)
{
    const struct {
        int number, single, doubles;
    } counts[] = {{503, 1, 1}, {504, 0, 2}, {1210, 0, 5}, {101, 1, 0}, {100, 0, 0}, {0, 0, 0}, {-503, 0, 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(SpringTableSingleCount(c.number), c.single) << c.number;
        EXPECT_EQ(SpringTableDoubleCount(c.number), c.doubles) << c.number;
    }
    const struct {
        int type, number;
        float a, b;
    } heights[] = {{0, 503, 188, 346}, {3, 503, 188, 346}, {1, 1201, 264, 473}, {5275, 101, 177, 327},
                   {5165, 601, 284, 508}, {2, 201, 0, 0}, {0, 100, 0, 0}, {10, 503, 0, 0}, {5275, 1001, 0, 0}};
    for (const auto& h : heights) {
        EXPECT_EQ(SpringTableSingleHeight(h.type, h.number), h.a) << h.type << " " << h.number;
        EXPECT_EQ(SpringTableDoubleHeight(h.type, h.number), h.b) << h.type << " " << h.number;
    }
}

TEST(SpringCatalogue, Designations)
{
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
        EXPECT_EQ(SpringChainDesignation(c.type, c.number, &text), c.row) << c.type << " " << c.number;
        EXPECT_TEXT_EQ(c.text, text);
    }
    EXPECT_EQ(SpringChainDesignation(0, 503, nullptr), 3);
    EXPECT_EQ(SpringChainDesignation(100, 1010203, nullptr), 3);
    EXPECT_EQ(SpringChainDesignation(10, 503, nullptr), 0);
}

TEST(SpringCatalogue, Travels)
{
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
        EXPECT_EQ(SpringChainTravel(c.type, c.number, &text), c.row) << c.type << " " << c.number;
        EXPECT_TEXT_EQ(c.text, text);
    }
    EXPECT_EQ(SpringChainTravel(0, 504, nullptr), 4);
}

// A database folder in the temporary folder, its names in another case than
// the lookups write them.
class LisegaCatalogueTest : public testing::Test {
protected:
    static std::string& Folder()
    {
        static std::string folder;
        return folder;
    }

    void SetUp() override
    {
        Root = std::filesystem::temp_directory_path() / ("kestrune-lisega-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root / "Lisega" / "spring_hangers");
        std::filesystem::create_directories(Root / "Lisega" / "Constant_Hangers");
        Folder() = Root.string();
        SetCatalogueFolderSource([] { return Folder(); });
    }

    void TearDown() override
    {
        SetCatalogueFolderSource(nullptr);
        std::filesystem::remove_all(Root);
    }

    void WriteTable(const std::filesystem::path& file, char type, std::initializer_list<const char*> values)
    {
        CDbfTable table(file.string(), true);
        ASSERT_TRUE(table.AddField("VALUE", type, 20, type == 'N' ? 2 : 0));
        int record = 0;
        for (const char* value : values) {
            ASSERT_TRUE(table.AppendRecord());
            ASSERT_TRUE(table.SetFieldText(record++, 0, value));
        }
        ASSERT_TRUE(table.Save()) << table.GetErrorText();
    }

    std::filesystem::path Root;
};

TEST_F(LisegaCatalogueTest, ReadsTheRecordOfTheNumber)
{
    WriteTable(Root / "Lisega" / "spring_hangers" / "load2.DBF", 'N', {"1.5", "12.25"});
    WriteTable(Root / "Lisega" / "spring_hangers" / "Note2.dbf", 'C', {"first", "27 12 14"});
    WriteTable(Root / "Lisega" / "spring_hangers" / "DISPL2.dbf", 'C', {"0..50", "0..100"});
    WriteTable(Root / "Lisega" / "Constant_Hangers" / "LOAD3.dbf", 'N', {"40"});

    // Table 2, record 2.
    const int number = 2 * 1000000 + 2 * 10000 + 3 * 100 + 4;
    EXPECT_FLOAT_EQ(SpringTableMaxLoad(HangerTypeLisega, number, true), 12.25f);
    EXPECT_FLOAT_EQ(SpringTableMaxLoad(HangerTypeLisega, 2010000, false), 1.5f);
    std::string text;
    EXPECT_EQ(SpringChainDesignation(HangerTypeLisega, number, &text), -1);
    EXPECT_EQ(text, "27 12 14");
    EXPECT_EQ(SpringChainTravel(HangerTypeLisega, number, &text), 4);
    EXPECT_EQ(text, "0..100");
    EXPECT_FLOAT_EQ(SpringTableMaxLoad(HangerTypeLisegaConstant, 3010000, true), 40.0f);
}

TEST_F(LisegaCatalogueTest, WhatCannotBeReadAnswersTheDefaults)
{
    WriteTable(Root / "Lisega" / "spring_hangers" / "LOAD1.dbf", 'N', {"1.5"});
    WriteTable(Root / "Lisega" / "Constant_Hangers" / "LOAD1.dbf", 'N', {"40"});
    // Missing table, record past the end, record 0.
    for (int number : {9010000, 1020000, 1000001}) {
        EXPECT_EQ(SpringTableMaxLoad(HangerTypeLisega, number, true), 0.0f) << number;
        EXPECT_EQ(SpringTableMaxLoad(HangerTypeLisegaConstant, number, true), -1.0f) << number;
        std::string text;
        EXPECT_EQ(SpringChainDesignation(HangerTypeLisegaConstant, number, &text), -1);
        EXPECT_TEXT_EQ(LisegaUnknownNoteText, text);
        EXPECT_EQ(SpringChainTravel(HangerTypeLisega, number, &text), number % 100);
        EXPECT_EQ(text, "");
    }
    EXPECT_EQ(SpringTableMaxLoad(HangerTypeLisegaConstant, 100, true), 0.0f);
    // No database folder at all.
    SetCatalogueFolderSource(nullptr);
    EXPECT_EQ(SpringTableMaxLoad(HangerTypeLisega, 1010000, true), 0.0f);
    EXPECT_EQ(SpringTableMaxLoad(HangerTypeLisegaConstant, 1010000, true), -1.0f);
}

TEST_F(LisegaCatalogueTest, PathsStayInsideTheDatabaseFolder)
{
    EXPECT_EQ(ResolveCatalogueFile("..\\..\\etc\\passwd"), Root.string() + "/etc/passwd");
    EXPECT_EQ(ResolveCatalogueFile("lisega\\SPRING_HANGERS\\x.dbf"), Root.string() + "/Lisega/spring_hangers/x.dbf");
    EXPECT_EQ(LisegaCatalogueFile(HangerTypeOst80, "LOAD", 1010000), "");
}

TEST(SpringCatalogueChooser, AnswersNoPickUntilAChooserIsSet)
{
    TSpringPick pick{5.0f, 7};
    EXPECT_FALSE(ChooseSpringFromCatalogue(0, pick));
    EXPECT_EQ(pick.Number, 7);

    int askedType = -1;
    SetSpringCatalogueChooser([&](const TSpringRequest& request, TSpringPick& p) {
        askedType = request.Type;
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

    SetSpringCatalogueChooser(nullptr);
    EXPECT_FALSE(ChooseSpringFromCatalogue(3, pick));
}

TEST(SpringCatalogueChooser, LisegaCodesSplitIntoFourPartsAndJoinBack)
{
    const struct {
        int Code;
        int Parts[4];
    } cases[] = {{0, {0, 0, 0, 0}}, {21152814, {21, 15, 28, 14}}, {1010000, {1, 1, 0, 0}}, {99, {0, 0, 0, 99}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        int parts[4] = {-1, -1, -1, -1};
        SplitLisegaCode(c.Code, parts);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.Parts[i], parts[i]);
        EXPECT_EQ(c.Code, JoinLisegaCode(parts));
    }
}

} // namespace
