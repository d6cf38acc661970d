/*
 * Pins the catalogue lookups to literal values: material classes, elbow and tee kinds, table
 * layouts, export formatting and type names. The five tests share no state; where a lookup needs a
 * text buffer, the test supplies a local one. How a failed lookup reports itself differs by
 * function: null, -1, 0, an empty string, a fallback word or a buffer left as it was. Cyrillic
 * names are compared byte for byte, so this source must compile to the same encoding as the
 * tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CatalogueLayouts.h"
#include "GroundProps.h"

TEST(CatalogueLayoutsTest, NormsMaterialDatabasesAndTheirClasses)
{
    EXPECT_EQ(7, NormCodeToDbIndex(403));
    // Not a round trip: norm 403 leads to database 7, but database 7 leads back to 4.
    EXPECT_EQ(4, DbIndexToNormCode(7));
    EXPECT_EQ(-1, DbIndexToNormCode(11));
    // Indexes 2 and 5 share one folder.
    EXPECT_STREQ(GetCatalogueFolder(2), GetCatalogueFolder(5));
    EXPECT_EQ(nullptr, GetCatalogueFolder(12));
    EXPECT_EQ(nullptr, GetCatalogueFolder(25));
    EXPECT_STREQ("ОПОРЫ\\СКОЛЬЗЯЩИЕ", GetCatalogueFolder(13));

    char buffer[64] = "untouched";
    // Class indexes start at 0 and norm 202 has 8 classes, so index 8 is one past the last and the
    // buffer keeps its text.
    MaterialClassName(202, 8, buffer);
    EXPECT_STREQ("untouched", buffer);
    EXPECT_STREQ("Аустенитная сталь", MaterialClassName(0, 5, buffer));
    EXPECT_STREQ("Неаустенитная сталь", MaterialClassName(1, 0, buffer));
    EXPECT_EQ(8, MaterialClassCount(202));
    EXPECT_EQ(3, MaterialClassCount(702));
    EXPECT_EQ(2, MaterialClassCount(4));
    EXPECT_EQ(2, MaterialClassByName(202, "Аустенитная хромоникелевая сталь"));
    // Exact comparison: another case is an unknown name.
    EXPECT_EQ(0, MaterialClassByName(0, "аустенитная сталь"));
    EXPECT_EQ(1, MaterialClassByName(0, "Аустенитная сталь"));
}

TEST(CatalogueLayoutsTest, KindTablesAndTeeTypes)
{
    EXPECT_EQ(2001, ElbowKindByName("секторные"));
    EXPECT_EQ(-1, ElbowKindByName("Секторный"));
    EXPECT_EQ(3002, ElbowKindByIndex(3));
    EXPECT_EQ(0, ElbowKindByIndex(4));
    EXPECT_EQ(4001, TeeKindByIndex(3));
    EXPECT_EQ(0, TeeKindByIndex(-1));
    EXPECT_EQ(2, TeeKindIndex(3001));
    // An unknown kind gives index -1, which TeeKindByIndex above turns into kind 0.
    EXPECT_EQ(-1, TeeKindIndex(5001));
    // The type depends on norm and kind together: kind 4001 is type 4 under norm 202, 2 under norm
    // 0 and 1 under norm 7.
    struct {
        int norm;
        int kind;
        int type;
    } const cases[] = {{0, 4001, 2}, {1, 2001, 1}, {403, 3001, 2}, {404, 1001, 1}, {4, 3001, 3},
                       {402, 2001, 2}, {3, 1001, 1}, {202, 4001, 4}, {302, 2001, 2}, {202, 1001, 1},
                       {7, 4001, 1},  {702, 2001, 1}, {8, 3001, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.type, TeeTypeForNorm(c.norm, c.kind)) << c.norm << " " << c.kind;
    EXPECT_EQ("OSEKT", GetCatalogueFilePrefix(19, 2001));
    EXPECT_EQ("", GetCatalogueFilePrefix(19, 5));
    EXPECT_EQ("DVUTAVR", GetCatalogueFilePrefix(18, 1001));
    EXPECT_EQ("PIPES", GetCatalogueFilePrefix(15, 0));
    EXPECT_EQ(103230, GetCatalogueHelpContext(21, 2001));
    EXPECT_EQ(0, GetCatalogueHelpContext(21, 7));
    EXPECT_EQ(103390, GetCatalogueHelpContext(18, 6002));
    EXPECT_EQ(0, GetCatalogueHelpContext(15, 0));
}

TEST(CatalogueLayoutsTest, LayoutsKeepTheirNamesAndWidths)
{
    struct {
        int kind;
        int type;
        int count;
        int index;
        const char* name;
        char fieldType;
        int width;
    } const cases[] = {
        {15, 0, 11, 4, "QST", 'N', 10}, {16, 0, 5, 4, "M", 'N', 6},       {17, 0, 17, 13, "CA", 'N', 8},
        {20, 0, 18, 5, "DTRU1", 'N', 6}, {19, 1001, 17, 16, "M", 'N', 8}, {19, 2001, 16, 11, "ASEK", 'N', 6},
        {21, 4001, 24, 21, "LSU", 'N', 6}, {21, 2001, 19, 15, "BN", 'N', 6}, {22, 0, 5, 4, "DМТ", 'N', 5},
        {18, 4001, 10, 3, "s", 'N', 6},   {18, 1001, 13, 7, "А", 'N', 11}, {11, 0, 14, 13, "TYPE", 'N', 3},
        {23, 0, 4, 0, "X", 'N', 10},
    };
    for (const auto& c : cases) {
        const TCatalogueField* layout = GetDetailLayout(c.kind, c.type);
        // Must be an ASSERT: it leaves the test on null, before the lines below index the layout.
        ASSERT_NE(nullptr, layout) << c.kind;
        EXPECT_EQ(c.count, CountFields(layout)) << c.kind << " " << c.type;
        EXPECT_STREQ(c.name, layout[c.index].Name) << c.kind << " " << c.type;
        EXPECT_EQ(c.fieldType, layout[c.index].Type);
        EXPECT_EQ(c.width, layout[c.index].Width);
    }
    // The area and the gasket's inner diameter are Cyrillic letters.
    EXPECT_EQ(std::string("\xC0"), GetDetailLayout(18, 1001)[7].Name);
    // The bytes are Windows-1251 for the Cyrillic letters after a Latin D. Latin look-alikes typed
    // in the table above would fail the name check.
    EXPECT_EQ(std::string("D\xCC\xD2"), GetDetailLayout(22, 0)[4].Name);
    EXPECT_STREQ("Dн(1) присоед. труб , мм", GetDetailLayout(20, 0)[5].Caption);
    EXPECT_EQ(nullptr, GetDetailLayout(12, 0));
    EXPECT_EQ(nullptr, GetDetailLayout(21, 5001));
    EXPECT_EQ(6, CountFields(GetLabelLayout(3)));
    // An unlisted kind such as 40 still gets a six-field label layout, whereas GetDetailLayout
    // answers null for what it does not know.
    EXPECT_EQ(6, CountFields(GetLabelLayout(40)));
    EXPECT_EQ(3, CountFields(GetLabelLayout(16)));
    EXPECT_STREQ("FID", GetLabelLayout(22)[2].Name);
    EXPECT_STREQ("Единицы изм. времени", GetLabelLayout(24)[2].Caption);
    EXPECT_NE(nullptr, GetKoeffLayout(4));
    EXPECT_EQ(nullptr, GetKoeffLayout(3));
    EXPECT_EQ(KoeffFieldCount(), CountFields(GetKoeffLayout(4)));
    // The coefficients' table holds the name, the branches, then A1 ... K4 in fields 2 to 13.
    EXPECT_EQ(14, KoeffFieldCount());
    EXPECT_STREQ("NAME", GetKoeffLayout(4)[0].Name);
    EXPECT_STREQ("NKRIV", GetKoeffLayout(4)[1].Name);
    EXPECT_STREQ("A1", GetKoeffLayout(4)[2].Name);
    EXPECT_STREQ("K4", GetKoeffLayout(4)[13].Name);
}

TEST(CatalogueLayoutsTest, ExportFormatOfACell)
{
    const TCatalogueField number = {"L", "L", 'N', 6, 1};
    const TCatalogueField text = {"NOTE", "N", 'C', 4, 0};
    const TCatalogueField other = {"D", "D", 'D', 8, 0};
    char buffer[64];
    EXPECT_STREQ("  12.5", number.FormatForExport("12.5", buffer));
    // Text that is no number is exported as zero with the field's one decimal, padded to width 6.
    EXPECT_STREQ("   0.0", number.FormatForExport("abc", buffer));
    EXPECT_STREQ("  ab", text.FormatForExport("ab", buffer));
    // The width is a minimum: six characters in a field of 4 come out whole, not cut.
    EXPECT_STREQ("longer", text.FormatForExport("longer", buffer));
    // Refills the buffer so that the next check can show that a type other than N and C writes
    // nothing.
    std::strcpy(buffer, "kept");
    EXPECT_STREQ("kept", other.FormatForExport("20250101", buffer));
}

TEST(CatalogueLayoutsTest, PipeAndSoilTypeNames)
{
    char buffer[64];
    EXPECT_STREQ("Подземные трубопроводы", PipeTypeName(1, buffer));
    EXPECT_STREQ("Неизвестный", PipeTypeName(2, buffer));
    EXPECT_EQ(0, PipeTypeByName("трубопроводы на опорах"));
    // The fallback word PipeTypeName gives for an unknown type does not convert back to a type.
    EXPECT_EQ(-1, PipeTypeByName("Неизвестный"));
    EXPECT_STREQ("5 - глина текучая", GroundTypeName(5));
    // Unlike PipeTypeName, an unknown soil type gives null, so test the result before using it as
    // text.
    EXPECT_EQ(nullptr, GroundTypeName(6));
}
