// The tables the build ships in the database folder, read back with
// shapelib: every catalogue's label table in its layout, and the rows of
// the pipe table against the mass formula of its standard.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <string>

#include "CatalogueLayouts.h"
#include "Cp1251.h"

namespace {

std::string Shipped(const char* relative)
{
    std::string path = relative;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return std::string(KESTRUNE_DATABASE_FOLDER) + "/" + Cp1251ToUtf8(path);
}

void ExpectLayout(DBFHandle dbf, const TCatalogueField* layout)
{
    ASSERT_EQ(CountFields(layout), DBFGetFieldCount(dbf));
    for (int f = 0; f < CountFields(layout); ++f) {
        char name[12] = {};
        int width = 0, decimals = 0;
        const DBFFieldType type = DBFGetFieldInfo(dbf, f, name, &width, &decimals);
        EXPECT_EQ(std::string(layout[f].Name), name) << f;
        EXPECT_EQ(layout[f].Type, DBFGetNativeFieldType(dbf, f)) << name;
        EXPECT_EQ(layout[f].Width, width) << name;
        EXPECT_EQ(layout[f].Decimals, decimals) << name;
        (void)type;
    }
}

} // namespace

TEST(ShippedTablesTest, EveryLabelTableHasItsLayout)
{
    for (int kind = 11; kind <= 24; ++kind) {
        const char* label = GetLabelFile(kind);
        if (label == nullptr)
            continue;
        DBFHandle dbf = DBFOpen(Shipped(label).c_str(), "rb");
        ASSERT_NE(nullptr, dbf) << kind;
        ExpectLayout(dbf, GetLabelLayout(kind));
        DBFClose(dbf);
    }
}

TEST(ShippedTablesTest, SeamlessPipesWeighByTheirStandardsFormula)
{
    DBFHandle label = DBFOpen(Shipped(GetLabelFile(15)).c_str(), "rb");
    ASSERT_NE(nullptr, label);
    ASSERT_EQ(1, DBFGetRecordCount(label));
    EXPECT_STREQ("ГОСТ 8732-78", DBFReadStringAttribute(label, 0, 1));
    const std::string file = DBFReadStringAttribute(label, 0, 2);
    DBFClose(label);

    DBFHandle dbf = DBFOpen(Shipped(("PIPES\\" + file).c_str()).c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    ExpectLayout(dbf, GetDetailLayout(15, 0));
    ASSERT_GT(DBFGetRecordCount(dbf), 0);
    for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
        const double d = DBFReadDoubleAttribute(dbf, r, 1);
        const double s = DBFReadDoubleAttribute(dbf, r, 2);
        const double mass = DBFReadDoubleAttribute(dbf, r, 4);
        EXPECT_GT(d, 2 * s) << r;
        // M = 0.02466 S (D - S), written with three decimals.
        EXPECT_NEAR(0.02466 * s * (d - s), mass, 0.0005) << d << "x" << s;
    }
    // 57x3.5 weighs 4.62 kg/m in the standard's table.
    EXPECT_DOUBLE_EQ(57.0, DBFReadDoubleAttribute(dbf, 0, 1));
    EXPECT_NEAR(4.62, DBFReadDoubleAttribute(dbf, 0, 4), 0.005);
    DBFClose(dbf);
}
