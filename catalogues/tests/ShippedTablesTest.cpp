// The tables the build ships in the database folder, read back with
// shapelib: every catalogue's label table in its layout, and the rows of
// the pipe table against the mass formula of its standard.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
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

// The building-code spectra: every entry's table on the code's curve, a
// plateau of 2.5 between 0.1 s and the corner period, 0.8 at frequency 0 and
// at long periods, times 9.81 A with A = 0.1 * 2^(seismicity + category - 9).
TEST(ShippedTablesTest, BuildingCodeSpectraFollowTheCodesCurve)
{
    DBFHandle label = DBFOpen(Shipped(GetLabelFile(23)).c_str(), "rb");
    ASSERT_NE(nullptr, label);
    ASSERT_EQ(9, DBFGetRecordCount(label));
    for (int entry = 0; entry < 9; ++entry) {
        const int seismicity = 7 + entry / 3, category = 1 + entry % 3;
        const std::string description = DBFReadStringAttribute(label, entry, 0);
        EXPECT_EQ(0u, description.find("СП 14.13330.2011")) << description;
        EXPECT_NE(std::string::npos, description.find("баллы): " + std::to_string(seismicity))) << description;
        EXPECT_STREQ("Гц", DBFReadStringAttribute(label, entry, 2));
        EXPECT_STREQ("м/с^2", DBFReadStringAttribute(label, entry, 3));
        const double g = 9.81 * 0.1 * std::pow(2.0, seismicity + category - 9);
        const double corner = category == 3 ? 0.8 : 0.4;

        DBFHandle dbf = DBFOpen(Shipped(("SEISM\\SPECTR\\" + std::string(DBFReadStringAttribute(label, entry, 1))).c_str()).c_str(), "rb");
        ASSERT_NE(nullptr, dbf) << entry;
        ExpectLayout(dbf, GetDetailLayout(23, 0));
        ASSERT_EQ(27, DBFGetRecordCount(dbf));
        EXPECT_NEAR(0.8 * g, DBFReadDoubleAttribute(dbf, 0, 1), 1e-4);
        for (int r = 1; r < 27; ++r) {
            const double f = DBFReadDoubleAttribute(dbf, r, 0);
            const double T = 1.0 / f;
            double beta = T <= 0.1 ? 1.0 + 15.0 * T : T < corner ? 2.5 : 2.5 * std::sqrt(corner / T);
            beta = std::max(beta, 0.8);
            for (int d = 1; d <= 3; ++d)
                EXPECT_NEAR(beta * g, DBFReadDoubleAttribute(dbf, r, d), 2e-4 * beta * g + 1e-5)
                    << entry << " f " << f << " d " << d;
        }
        DBFClose(dbf);
    }
    DBFClose(label);
}

// The maker's tables ship empty, each with the field count the catalogue
// reads: sizes, travel ranges, designation rows.
TEST(ShippedTablesTest, LisegaTablesShipInTheirLayoutsWithoutRows)
{
    const struct {
        const char* File;
        int Fields;
    } tables[] = {
        {"LISEGA/SPRING_HANGERS/LOAD1.dbf", 11},   {"LISEGA/SPRING_HANGERS/DISPL1.dbf", 5},
        {"LISEGA/SPRING_HANGERS/RIGID1.dbf", 5},   {"LISEGA/SPRING_HANGERS/NOTE1.dbf", 4},
        {"LISEGA/SPRING_HANGERS/LOAD2.dbf", 5},    {"LISEGA/SPRING_HANGERS/DISPL2.dbf", 3},
        {"LISEGA/SPRING_HANGERS/RIGID2.dbf", 3},   {"LISEGA/SPRING_HANGERS/NOTE2.dbf", 3},
        {"LISEGA/CONSTANT_HANGERS/LOAD1.dbf", 21}, {"LISEGA/CONSTANT_HANGERS/DISPL1.dbf", 21},
        {"LISEGA/CONSTANT_HANGERS/NOTE1.dbf", 5},
    };
    for (const auto& t : tables) {
        DBFHandle dbf = DBFOpen(Shipped(t.File).c_str(), "rb");
        ASSERT_NE(nullptr, dbf) << t.File;
        EXPECT_EQ(t.Fields, DBFGetFieldCount(dbf)) << t.File;
        EXPECT_EQ(0, DBFGetRecordCount(dbf)) << t.File;
        DBFClose(dbf);
    }
}
