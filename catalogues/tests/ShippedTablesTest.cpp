// The tables the build ships in the database folder, read back with
// shapelib and with the program's own reader: every catalogue's label table
// in its layout, the standards' tables row by row against their data files,
// and a shipped row of each fitting kind taken into an element.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CatalogueLayouts.h"
#include "CatalogueTransfer.h"
#include "Cp1251.h"
#include "DetailTables.h"
#include "MaterialProperties.h"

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

TEST(ShippedTablesTest, EveryMaterialDatabaseHasItsGradeListAndThePolymersTheirCoefficients)
{
    for (int database = 1; database <= 10; ++database) {
        DBFHandle dbf = DBFOpen(Shipped(GetLabelFile(database)).c_str(), "rb");
        ASSERT_NE(nullptr, dbf) << database;
        ExpectLayout(dbf, GetLabelLayout(database));
        DBFClose(dbf);
    }
    DBFHandle koeff = DBFOpen(Shipped("MATERIALS\\OIL2\\KOEFF.DBF").c_str(), "rb");
    ASSERT_NE(nullptr, koeff);
    ExpectLayout(koeff, KoeffTableLayout());
    DBFClose(koeff);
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
        // M = 0.02466 S (D - S), written with three decimals (a tie may go
        // either way).
        EXPECT_NEAR(0.02466 * s * (d - s), mass, 0.0005 + 1e-9) << d << "x" << s;
    }
    // 57x3.5, shipped before the whole table came, weighs 4.62 kg/m in the
    // standard's table.
    int found = 0;
    for (int r = 0; r < DBFGetRecordCount(dbf); ++r)
        if (DBFReadDoubleAttribute(dbf, r, 1) == 57.0 && DBFReadDoubleAttribute(dbf, r, 2) == 3.5) {
            ++found;
            EXPECT_NEAR(4.62, DBFReadDoubleAttribute(dbf, r, 4), 0.005);
        }
    EXPECT_EQ(1, found);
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

namespace {

// The data lines of a standard's file beside make_catalogues that the
// table ships: every line, or those whose status cell is "agree" or names
// the value believed.
int DataLines(const char* file, bool onlyAgreed)
{
    std::ifstream in(std::string(KESTRUNE_CATALOGUE_DATA_FOLDER) + "/" + file);
    std::string line;
    int count = 0;
    std::getline(in, line);
    while (std::getline(in, line))
        if (!line.empty() && (!onlyAgreed || line.ends_with(",agree") || line.find("believed") != std::string::npos))
            ++count;
    return count;
}

// The shipped table of a catalogue's only label entry, read back by the
// program's reader.
struct TShipped {
    std::string Document;
    int Type = -1;
    TDetailRows Rows;
};

TShipped ReadShipped(int kind, const char* folder)
{
    TShipped shipped;
    DBFHandle label = DBFOpen(Shipped(GetLabelFile(kind)).c_str(), "rb");
    if (label == nullptr || DBFGetRecordCount(label) != 1) {
        ADD_FAILURE() << "label table of kind " << kind;
        if (label != nullptr)
            DBFClose(label);
        return shipped;
    }
    shipped.Document = DBFReadStringAttribute(label, 0, 1);
    shipped.Type = DBFReadIntegerAttribute(label, 0, 3);
    const std::string file = DBFReadStringAttribute(label, 0, 2);
    DBFClose(label);
    EXPECT_TRUE(ReadDetailRows(Shipped((std::string(folder) + "\\" + file).c_str()), shipped.Rows)) << file;
    return shipped;
}

float Value(const TDetailRows& rows, std::size_t row, const std::string& name)
{
    const auto at = std::find(rows.Names.begin(), rows.Names.end(), name);
    if (at == rows.Names.end() || row >= rows.Rows.size()) {
        ADD_FAILURE() << "no " << name << " in row " << row;
        return NAN;
    }
    return CellFloat(rows.Rows[row][static_cast<std::size_t>(at - rows.Names.begin())]);
}

TCatalogueRow RowFor(int kind, int type, const TDetailRows& rows, std::size_t row)
{
    TCatalogueRow out;
    const TCatalogueField* layout = GetDetailLayout(kind, type);
    for (int f = 0; f < CountFields(layout); ++f) {
        out.Names.push_back(layout[f].Name);
        out.Captions.push_back(layout[f].Caption);
    }
    out.Cells = rows.Rows.at(row);
    return out;
}

} // namespace

// Each standard's table: its entry names the standard and the kind, it has
// every row its data file ships, and the first, a middle and the last row
// (and the elbow the transcriptions disagree on) hold the data file's values
// in the fields they go to; the fields the standards do not give stay 0.
TEST(ShippedTablesTest, StandardsTablesHoldTheirDataFilesRows)
{
    using TValues = std::map<std::string, float>;
    struct TRowCase {
        std::size_t Row;
        TValues Values;
    };
    const struct {
        int Kind;
        const char* Folder;
        const char* Document;
        int Type;
        const char* DataFile;
        bool OnlyAgreed;
        std::size_t Rows;
        std::vector<TRowCase> Cases;
    } tables[] = {
        {15, "PIPES", "ГОСТ 8732-78", 0, "gost8732-78_table1_D25-530.csv", false, 726,
         // D 25 has no nominal pass in the fittings standards.
         {{0, {{"DU", 0}, {"DH", 25}, {"S", 2.5f}, {"QST", 1.387f}, {"C1", 0}, {"QPR", 0}, {"DISO", 0}}},
          {363, {{"DU", 125}, {"DH", 133}, {"S", 10}, {"QST", 30.332f}}},
          {725, {{"DU", 500}, {"DH", 530}, {"S", 36}, {"QST", 438.553f}, {"B", 0}}}}},
        {19, "ELBOWS", "ГОСТ 17375-2001", 1001, "gost17375-2001_elbows_isp2_D_T_mass90.csv", true, 156,
         {{0, {{"DU", 50}, {"DTRU", 57}, {"STRU", 2.5f}, {"DH", 57}, {"S", 2.5f}, {"R", 75}, {"ANGLE", 90},
               {"M", 0.4f}, {"A", 0}, {"PU", 0}}},
          {78, {{"DU", 150}, {"DTRU", 168}, {"STRU", 5}, {"DH", 168}, {"S", 5}, {"R", 225}, {"M", 7.1f}}},
          // 89 kg in one transcription, 87 in the other.
          {151, {{"DH", 426}, {"S", 9}, {"R", 600}, {"M", 87}}},
          {155, {{"DU", 400}, {"DTRU", 426}, {"STRU", 13}, {"DH", 426}, {"S", 13}, {"R", 600}, {"ANGLE", 90},
                 {"M", 126}}}}},
        {20, "REDUCERS", "ГОСТ 17378-2001", 0, "gost17378-2001_reducers.csv", false, 184,
         // No reducer's larger end is 21.3, so its nominal pass is not paired.
         {{0, {{"DU1", 20}, {"DU2", 0}, {"DTRU1", 26.9f}, {"STRU1", 2}, {"DTRU2", 21.3f}, {"STRU2", 2},
               {"DH1", 26.9f}, {"S1", 2}, {"DH2", 21.3f}, {"S2", 2}, {"L", 38}, {"M", 0.05f}, {"PU", 0}}},
          {92, {{"DU1", 150}, {"DU2", 80}, {"DH1", 159}, {"S1", 8}, {"DH2", 89}, {"S2", 6}, {"L", 130},
                {"M", 3.9f}}},
          {183, {{"DU1", 500}, {"DU2", 400}, {"DTRU1", 530}, {"STRU1", 22}, {"DTRU2", 426}, {"STRU2", 20},
                 {"DH1", 530}, {"S1", 22}, {"DH2", 426}, {"S2", 20}, {"L", 300}, {"M", 81}, {"L1", 0}}}}},
        {21, "TEES", "ГОСТ 17376-2001", 3001, "gost17376-2001_tees_isp2_D45-159.csv", true, 33,
         {{0, {{"DU1", 50}, {"DU2", 40}, {"DTRU1", 57}, {"STRU1", 3}, {"DTRU2", 45}, {"STRU2", 2.5f},
               {"DH1", 57}, {"S1", 3}, {"DH2", 45}, {"S2", 2.5f}, {"LMAG", 100}, {"LSTU", 45}, {"M", 0.4f},
               {"RI", 0}, {"RO", 0}, {"HB", 0}, {"SB", 0}, {"P", 0}}},
          {16, {{"DU1", 80}, {"DU2", 50}, {"DH1", 89}, {"S1", 6}, {"DH2", 57}, {"S2", 4}, {"LMAG", 160},
                {"LSTU", 70}, {"M", 2}}},
          {32, {{"DU1", 100}, {"DU2", 100}, {"DH1", 108}, {"S1", 9}, {"DH2", 108}, {"S2", 9}, {"LMAG", 200},
                {"LSTU", 80}, {"M", 4.9f}}}}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.Folder);
        const TShipped shipped = ReadShipped(t.Kind, t.Folder);
        EXPECT_EQ(t.Document, shipped.Document);
        EXPECT_EQ(t.Type, shipped.Type);
        EXPECT_EQ(t.Rows, shipped.Rows.Rows.size());
        EXPECT_EQ(static_cast<int>(t.Rows), DataLines(t.DataFile, t.OnlyAgreed));
        const TCatalogueField* layout = GetDetailLayout(t.Kind, t.Type);
        ASSERT_EQ(static_cast<std::size_t>(CountFields(layout)), shipped.Rows.Names.size());
        for (const TRowCase& c : t.Cases)
            for (const auto& [name, value] : c.Values)
                EXPECT_NEAR(value, Value(shipped.Rows, c.Row, name), 1e-4f) << "row " << c.Row << " " << name;
    }
}

// A shipped row of each kind through the transfer into a new element.
TEST(ShippedTablesTest, AShippedRowOfEachKindGoesIntoItsElement)
{
    const float g = CatalogueWeightFactor;
    {
        const TShipped pipes = ReadShipped(15, "PIPES");
        ASSERT_GT(pipes.Rows.Rows.size(), 363u);
        TDetailTemplates templates(1);
        ASSERT_TRUE(ReadRowIntoTemplate(15, 0, 0, RowFor(15, 0, pipes.Rows, 363), TSearchKey(), templates));
        TPipe pipe;
        pipe.Loads.Resize(1);
        ASSERT_TRUE(ApplyToElement(templates, &pipe));
        EXPECT_EQ(133.0f, pipe.Dh);
        EXPECT_EQ(10.0f, pipe.S);
        EXPECT_NEAR(30.332f * g, pipe.Qmat, 1e-5f);
    }
    {
        const TShipped elbows = ReadShipped(19, "ELBOWS");
        ASSERT_GT(elbows.Rows.Rows.size(), 155u);
        TDetailTemplates templates(1);
        ASSERT_TRUE(ReadRowIntoTemplate(19, 1001, 0, RowFor(19, 1001, elbows.Rows, 155), TSearchKey(), templates));
        TElbow elbow;
        ASSERT_TRUE(ApplyToElement(templates, &elbow));
        EXPECT_EQ(426.0f, elbow.Dh);
        EXPECT_EQ(13.0f, elbow.S);
        EXPECT_EQ(600.0f, elbow.R);
        // 126 kg over a quarter circle of 600 mm.
        EXPECT_NEAR(126.0 * 9.81 / (M_PI / 2 * 600), elbow.Qmat, 1e-4);
    }
    {
        const TShipped reducers = ReadShipped(20, "REDUCERS");
        ASSERT_GT(reducers.Rows.Rows.size(), 92u);
        TSearchKey key;
        key.K[0] = 159;
        key.K[1] = 8;
        key.K[2] = 89;
        key.K[3] = 6;
        TDetailTemplates templates(1);
        ASSERT_TRUE(ReadRowIntoTemplate(20, 0, 0, RowFor(20, 0, reducers.Rows, 92), key, templates));
        TReducer reducer;
        ASSERT_TRUE(ApplyToElement(templates, &reducer));
        EXPECT_EQ(159.0f, reducer.Dh1);
        EXPECT_EQ(8.0f, reducer.S1);
        EXPECT_EQ(89.0f, reducer.Dh2);
        EXPECT_EQ(6.0f, reducer.S2);
        EXPECT_EQ(130.0f, reducer.Length);
        EXPECT_NEAR(3.9f * g, reducer.Wmat, 1e-6f);
    }
    {
        const TShipped tees = ReadShipped(21, "TEES");
        ASSERT_GT(tees.Rows.Rows.size(), 16u);
        TDetailTemplates templates(1);
        // Under norm code 0 a stamped tee is of type 2.
        ASSERT_TRUE(ReadRowIntoTemplate(21, 3001, 0, RowFor(21, 3001, tees.Rows, 16), TSearchKey(), templates));
        TTroinik tee;
        ASSERT_TRUE(ApplyToElement(templates, &tee));
        EXPECT_EQ(2, tee.Type);
        EXPECT_EQ(89.0f, tee.Dmag);
        EXPECT_EQ(6.0f, tee.Smag);
        EXPECT_EQ(57.0f, tee.Dst);
        EXPECT_EQ(4.0f, tee.Sst);
        EXPECT_EQ(160.0f, tee.Lmag);
        EXPECT_EQ(70.0f, tee.Lst);
        EXPECT_EQ(2.0f, tee.Mass);
        EXPECT_EQ(1, tee.ByMass);
        EXPECT_EQ(0.0f, tee.NeckRin);
    }
}
