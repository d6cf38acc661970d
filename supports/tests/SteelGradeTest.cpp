/*
 * Exercises steel and polymer grades (TMat) from loading to output. The fixture writes small DBF
 * tables into a material base, and the tests load grades from it, compare them with it and
 * interpolate their properties by temperature. Interpolation leaves its result in the global
 * CurrentPropertyRow, from which CurrentValue, CurrentColumnValue and AllowableForResource read,
 * so the order of calls matters. The remaining tests need no base: they build grades in memory and
 * check the binary record, the comparison of two grades, the caption and the text block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Mat.h"
#include "MaterialBaseFixture.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "TextError.h"

namespace {
// Three temperatures of a norm-1 grade: E, BETA, XI, DELTA, SIG1 ... SIG5.
const std::vector<std::vector<std::string>> TesRows = {
    {"20", "200000", "11.5", "1", "0", "150", "140", "130", "120", "110"},
    {"100", "195000", "12", "0.9", "0.1", "148", "138", "128", "118", "108"},
    {"300", "180000", "13", "0.8", "0.2", "120", "100", "95", "90", "85"},
};

// Gives each test a material base and a current pipeline of norm 1. Interpolate depends on that
// pipeline: a grade from another branch yields zeros.
class SteelGradeTest : public CMaterialBaseTest {
protected:
    void SetUp() override
    {
        CMaterialBaseTest::SetUp();
        Pipeline = std::make_unique<TPipeline>(1);
        CurrentPipeline = Pipeline.get();
    }
    void TearDown() override
    {
        // The global pointer is cleared while Pipeline still owns the object, so it does not
        // dangle once the fixture is destroyed.
        CurrentPipeline = nullptr;
        CMaterialBaseTest::TearDown();
    }

    // The branch of norms 1 and 3, laid out in other letter cases than the program asks.
    void WriteTesBase()
    {
        const std::string folder = Folder("materials/Tes");
        // Record 1 has spaces around its texts to show that loading trims them, and names its
        // table in other letters than the file written below. Record 2 names a table that is not
        // created.
        ASSERT_TRUE(WriteTestTable(folder + "/STLABEL.DBF", GradeListFields(),
                                   {{" Ст20 ", " ГОСТ 1050 ", "St20.DBF", " бесшовные ", "0", "0"},
                                    {"12Х18Н10Т", "ГОСТ 5632", "missing.dbf", "", "1", "0"}}));
        ASSERT_TRUE(WriteTestTable(folder + "/st20.dbf",
                                   NumberFields({"T", "E", "BETA", "XI", "DELTA", "SIG1", "SIG2", "SIG3", "SIG4",
                                                 "SIG5"}),
                                   TesRows));
    }

    // Norm 202: a steel without the PUASS field and two polymers.
    void WriteOil2Base(bool withFactors = true)
    {
        const std::string folder = Folder("MATERIALS/OIL2");
        // The last two fields are the class and the number of the coefficient record: ПЭ100 has
        // class 6 and record 1, ПЭ80 class 7 and record 2. Both polymers share one property table.
        ASSERT_TRUE(WriteTestTable(folder + "/stlabel.dbf", GradeListFields(),
                                   {{"09Г2С", "ГОСТ 19281", "g09.dbf", "", "1", "0"},
                                    {"ПЭ100", "ГОСТ 18599", "pe.dbf", "", "6", "1"},
                                    {"ПЭ80", "ГОСТ 18599", "pe.dbf", "", "7", "2"}}));
        // Layout without PUASS: T, E, BETA, XI, DELM, R1, R2, ...
        ASSERT_TRUE(WriteTestTable(folder + "/g09.dbf",
                                   NumberFields({"T", "E", "BETA", "XI", "DELM", "R1", "R2", "R21", "R202", "RMTT",
                                                 "RP", "R1C", "R2C", "TAU1", "TAU2", "EPS", "SIG", "XIP"}),
                                   {{"20", "206000", "11.6", "1", "0", "490", "325", "1", "2", "3", "4", "5", "6",
                                     "7", "8", "9", "10", "11"}}));
        ASSERT_TRUE(WriteTestTable(folder + "/pe.dbf", NumberFields({"T", "BETA", "PUASS"}),
                                   {{"0", "200", "0.4"}, {"40", "220", "0"}}));
        if (withFactors) {
            // Each row holds a record number, a type, two sets of A, B, G, J and then K1 to K4.
            // The type-1 row carries numbers in its second set too, so that a test can see them
            // ignored.
            ASSERT_TRUE(WriteTestTable(folder + "/Koeff.dbf", FactorFields(),
                                       {{"1", "1", "1", "2", "3", "4", "5", "6", "7", "8", "1.1", "1.2", "1.3", "1.4"},
                                        {"2", "2", "11", "12", "13", "14", "15", "16", "17", "18", "2.1", "2.2",
                                         "2.3", "2.4"}}));
        }
    }

    // Owns the pipeline; CurrentPipeline merely points to it.
    std::unique_ptr<TPipeline> Pipeline;
};

// Creates a grade through the factory for its norm and loads the given record of the base. A
// failed load is reported but the grade is still returned, so callers check the row count
// themselves where it matters.
std::unique_ptr<TMat> LoadedGrade(int norm, int record)
{
    auto grade = std::unique_ptr<TMat>(TMat::CreateForNorm(norm));
    // MatchesDatabase finds the base record by this code; with 0 or -1 it would accept the grade
    // without comparing anything.
    grade->Code = record;
    EXPECT_TRUE(grade->LoadFromDatabase(record));
    return grade;
}

TEST_F(SteelGradeTest, LoadFromDatabaseFindsTheBaseWhateverTheCase)
{
    WriteTesBase();
    auto grade = LoadedGrade(1, 1);
    EXPECT_TEXT_EQ("Ст20", grade->Name);
    EXPECT_TEXT_EQ("ГОСТ 1050", grade->Standard);
    EXPECT_TEXT_EQ("бесшовные", grade->Comment);
    EXPECT_EQ(0, grade->Class);
    // Ten columns come from the table, and the eleventh is the Poisson ratio added behind them.
    EXPECT_EQ(11, grade->ColumnCount);
    ASSERT_EQ(3, grade->GetCount());
    const THarmat* second = grade->At(1);
    EXPECT_EQ(grade.get(), second->Owner);
    EXPECT_FLOAT_EQ(100.0f, second->Values[0]);
    EXPECT_FLOAT_EQ(195000.0f, second->Values[1]);
    EXPECT_FLOAT_EQ(108.0f, second->Values[9]);
    // The table has no Poisson column: its place at the end of the layout gets 0.3.
    EXPECT_FLOAT_EQ(0.3f, second->Values[10]);
    EXPECT_FLOAT_EQ(20.0f, grade->MinTemperature());
    EXPECT_FLOAT_EQ(300.0f, grade->MaxTemperature());
}

TEST_F(SteelGradeTest, FailedLoadsReportFailureAndKeepTheGrade)
{
    WriteTesBase();
    auto grade = LoadedGrade(1, 1);
    // Record 2 names a property table that is not there; 3 is not in the list; 0 names nothing.
    for (int record : {2, 3, 0}) {
        EXPECT_FALSE(grade->LoadFromDatabase(record)) << record;
        // Record 2 is in the list under another name, so the name may be replaced only once the
        // property table has been read.
        EXPECT_TEXT_EQ("Ст20", grade->Name);
        EXPECT_EQ(3, grade->GetCount());
    }
    // A norm without a base folder.
    TMat stranger(99);
    EXPECT_FALSE(stranger.LoadFromDatabase(1));
}

TEST_F(SteelGradeTest, ListNamesReachingOutOfTheBaseAreRefused)
{
    // Tables of the right name lie one folder up and one folder down, so only the refusal keeps them out.
    const std::string rows = Folder("materials/Tes");
    const auto columns = NumberFields({"T", "E", "BETA", "XI", "DELTA", "SIG1", "SIG2", "SIG3", "SIG4", "SIG5"});
    ASSERT_TRUE(WriteTestTable(Folder("materials") + "/st20.dbf", columns, TesRows));
    ASSERT_TRUE(WriteTestTable(Folder("materials/Tes/sub") + "/st20.dbf", columns, TesRows));
    ASSERT_TRUE(WriteTestTable(rows + "/st20.dbf", columns, TesRows));
    struct TCase {
        std::string Name;
        bool Loads;
    };
    for (const TCase& c : {TCase{"st20.dbf", true}, TCase{"..\\st20.dbf", false}, TCase{"../st20.dbf", false},
                           TCase{"sub\\st20.dbf", false}, TCase{"sub/st20.dbf", false}}) {
        // The list is rewritten on each pass with a single record, so record 1 carries the file
        // name under test.
        ASSERT_TRUE(WriteTestTable(rows + "/stlabel.dbf", GradeListFields(),
                                   {{"Ст20", "ГОСТ 1050", c.Name, "", "0", "0"}}));
        EXPECT_EQ(c.Loads, MaterialBaseFile(1, c.Name) == rows + "/st20.dbf") << c.Name;
        TMat grade(1);
        grade.Code = 1;
        // A starting value that neither outcome may leave behind: success has to clear it and a
        // refusal has to replace it with the name.
        std::string failed = "?";
        EXPECT_EQ(c.Loads, grade.LoadFromDatabase(1, &failed)) << c.Name;
        EXPECT_EQ(c.Loads ? 3 : 0, grade.GetCount()) << c.Name;
        EXPECT_EQ(c.Loads ? "" : c.Name, failed) << c.Name; // the refused name as the list gives it
    }
    // The explicit length 10 keeps the zero byte and the x after it. Taken as a C string the name
    // would end at st20.dbf and look like an existing table.
    for (const std::string& name : {std::string("."), std::string(".."), std::string("st20.dbf\0x", 10)})
        EXPECT_EQ("", MaterialBaseFile(1, name)) << name;
}

TEST_F(SteelGradeTest, MissingCoefficientTableFailsThePolymerLoad)
{
    WriteOil2Base(false);
    auto grade = std::unique_ptr<TMat>(TMat::CreateForNorm(202));
    grade->Code = 2;
    // The property table pe.dbf exists, but without the coefficients the whole load is refused and
    // not even the name is set.
    EXPECT_FALSE(grade->LoadFromDatabase(2));
    EXPECT_TRUE(grade->Name.empty());
    EXPECT_EQ(0, grade->GetCount());
    // 255 reports that the coefficient file is missing, as opposed to 253 for a record number the
    // file does not have.
    EXPECT_EQ(255, grade->LoadPolymerFactors(MaterialBaseFile(202, "KOEFF.DBF"), 1));
}

TEST_F(SteelGradeTest, PolymerFactorsFollowTheRecordType)
{
    WriteOil2Base();
    auto type1 = LoadedGrade(202, 2);
    EXPECT_EQ(6, type1->Class);
    // A polymer has its own short layout of T, BETA and PUASS, although its norm also covers
    // steels with 19 columns.
    EXPECT_EQ(3, type1->ColumnCount);
    EXPECT_FLOAT_EQ(1.0f, type1->A1);
    EXPECT_FLOAT_EQ(4.0f, type1->J1);
    EXPECT_FLOAT_EQ(0.0f, type1->A2);  // a type-1 record carries one set only
    EXPECT_FLOAT_EQ(1.4f, type1->K4);
    auto type2 = LoadedGrade(202, 3);
    EXPECT_FLOAT_EQ(15.0f, type2->A2);
    EXPECT_FLOAT_EQ(18.0f, type2->J2);
    EXPECT_FLOAT_EQ(2.1f, type2->K1);
    TMat probe(202);
    // The table has records 1 and 2, so 3 lies past the end and 0 before the start.
    EXPECT_EQ(253, probe.LoadPolymerFactors(MaterialBaseFile(202, "KOEFF.DBF"), 3));
    EXPECT_EQ(253, probe.LoadPolymerFactors(MaterialBaseFile(202, "KOEFF.DBF"), 0));
}

TEST_F(SteelGradeTest, TableWithoutPoissonKeepsItsColumnsInPlace)
{
    WriteOil2Base();
    auto grade = LoadedGrade(202, 1);
    ASSERT_EQ(1, grade->GetCount());
    // The file has no PUASS, which belongs at index 2, so the columns from there on move up by
    // one: BETA goes from 2 to 3, R1 from 5 to 6 and XIP from 17 to 18.
    const float* v = grade->First()->Values;
    EXPECT_FLOAT_EQ(206000.0f, v[1]);
    EXPECT_FLOAT_EQ(0.3f, v[2]);    // PUASS
    EXPECT_FLOAT_EQ(11.6f, v[3]);   // BETA
    EXPECT_FLOAT_EQ(490.0f, v[6]);  // R1
    EXPECT_FLOAT_EQ(325.0f, v[7]);  // R2
    EXPECT_FLOAT_EQ(11.0f, v[18]);  // XIP
    // The comparison must make the same shift and fill in the same 0.3, or a freshly loaded grade
    // would differ from its own record.
    EXPECT_TRUE(grade->MatchesDatabase(false));
}

TEST_F(SteelGradeTest, LoadRowsRefusesAndKeepsRows)
{
    WriteTesBase();
    auto grade = LoadedGrade(1, 1);
    const std::string empty = Folder("materials/Tes") + "/empty.dbf";
    ASSERT_TRUE(WriteTestTable(empty, NumberFields({"T", "E"}), {}));
    EXPECT_FALSE(grade->LoadRows(empty));
    EXPECT_FALSE(grade->LoadRows(Folder("materials/Tes") + "/none.dbf"));
    // With code -1 even a good table is refused, so rows of a grade that is not from the base are
    // not overwritten.
    grade->Code = -1;
    EXPECT_FALSE(grade->LoadRows(MaterialBaseFile(1, "st20.dbf")));
    EXPECT_EQ(3, grade->GetCount());
    // A malformed table (header says more than the file holds) is refused too.
    const std::string broken = Folder("materials/Tes") + "/broken.dbf";
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    // These 32 bytes are the whole file, so none of the rows the header announces are there.
    const unsigned char header[32] = {3, 100, 1, 1, 0xFF, 0xFF, 0, 0, 65, 0, 13, 0};
    std::fwrite(header, 1, sizeof header, f);
    std::fclose(f);
    // Set back to a base code so that the refusal below is caused by the table and not by the
    // code.
    grade->Code = 1;
    EXPECT_FALSE(grade->LoadRows(broken));
    EXPECT_EQ(3, grade->GetCount());
}

TEST_F(SteelGradeTest, MatchesDatabaseComparesTextsAndValues)
{
    WriteTesBase();
    auto grade = LoadedGrade(1, 1);
    EXPECT_TRUE(grade->MatchesDatabase(false));
    grade->At(2)->Values[4] += 0.01f;
    EXPECT_FALSE(grade->MatchesDatabase(false));
    // With true a changed table value goes unnoticed, yet the record itself must still exist, as
    // the check with code 5 shows.
    EXPECT_TRUE(grade->MatchesDatabase(true));
    // Loaded afresh, so that the comment is the sole difference and the changed value above cannot
    // cause the mismatch.
    grade = LoadedGrade(1, 1);
    grade->Comment = "другой";
    EXPECT_FALSE(grade->MatchesDatabase(false));
    grade = LoadedGrade(1, 1);
    grade->Code = 5;
    EXPECT_FALSE(grade->MatchesDatabase(true));
    // Grades not from the base are not compared with it.
    for (int code : {0, -1}) {
        grade->Code = code;
        EXPECT_TRUE(grade->MatchesDatabase(false)) << code;
    }
}

// One change to a loaded grade and the expected outcome. Change is a plain function pointer, so
// the lambdas given for it cannot capture anything.
struct TMatchCase {
    const char* What;
    int Record;
    void (*Change)(TMat&);
    bool Matches;
};

// Each case loads the grade afresh, changes it and compares it with the base;
// the column count comes again from the class on the way.
void CheckMatches(int norm, std::initializer_list<TMatchCase> cases, int columns)
{
    for (const TMatchCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto grade = LoadedGrade(norm, c.Record);
        c.Change(*grade);
        EXPECT_EQ(c.Matches, grade->MatchesDatabase(false));
        // Some cases overwrite ColumnCount on purpose; the comparison has to put the right count
        // back instead of reporting a difference.
        EXPECT_EQ(columns, grade->ColumnCount);
    }
}

TEST_F(SteelGradeTest, MatchesDatabaseComparesThePolymerFactors)
{
    WriteOil2Base();
    CheckMatches(202,
                 {
                     {"type-1 polymer as loaded", 2, [](TMat&) {}, true},
                     {"type-1 polymer, K2 changed", 2, [](TMat& g) { g.K2 += 0.1f; }, false},
                     {"type-1 polymer, J1 changed", 2, [](TMat& g) { g.J1 += 1.0f; }, false},
                     // A type-1 record has no second set to compare.
                     {"type-1 polymer, A2 changed", 2, [](TMat& g) { g.A2 += 1.0f; }, true},
                     {"type-2 polymer as loaded", 3, [](TMat&) {}, true},
                     {"type-2 polymer, A2 changed", 3, [](TMat& g) { g.A2 += 1.0f; }, false},
                     {"type-2 polymer, J2 changed", 3, [](TMat& g) { g.J2 += 1.0f; }, false},
                     {"polymer read with another column count", 2, [](TMat& g) { g.ColumnCount = 19; }, true},
                 },
                 3);
    // Without the coefficient table a polymer is not reported.
    auto polymer = LoadedGrade(202, 2);
    // The same change is reported as a mismatch while the coefficient table exists; after its
    // removal the grade passes.
    polymer->K2 += 0.1f;
    ASSERT_EQ(0, std::remove((Folder("MATERIALS/OIL2") + "/Koeff.dbf").c_str()));
    EXPECT_TRUE(polymer->MatchesDatabase(false));
}

TEST_F(SteelGradeTest, MatchesDatabaseComparesTheCounts)
{
    WriteTesBase();
    // RemoveAt hands the row over to the caller, hence the delete. The base has three rows, so two
    // and four are both mismatches.
    CheckMatches(1,
                 {
                     {"one row removed", 1, [](TMat& g) { delete g.RemoveAt(1); }, false},
                     {"a row added", 1, [](TMat& g) { g.AddRow(); }, false},
                     {"read with another column count", 1, [](TMat& g) { g.ColumnCount = 5; }, true},
                 },
                 11);
    // A table without PUASS must have one field less than the grade's columns.
    auto steel = LoadedGrade(1, 1);
    // The grade has 11 columns, so a table without PUASS needs 10 fields. Dropping SIG5 leaves 9,
    // and the rows are shortened along with the field list.
    std::vector<std::vector<std::string>> shorter = TesRows;
    for (auto& row : shorter)
        row.pop_back();
    ASSERT_TRUE(WriteTestTable(Folder("materials/Tes") + "/st20.dbf",
                               NumberFields({"T", "E", "BETA", "XI", "DELTA", "SIG1", "SIG2", "SIG3", "SIG4"}),
                               shorter));
    EXPECT_FALSE(steel->MatchesDatabase(false));
}

TEST_F(SteelGradeTest, InterpolateCoversTheTableAndItsEnds)
{
    WriteTesBase();
    auto grade = LoadedGrade(1, 1);
    struct Case {
        float t;
        int result;
        float e;
        const char* message;
    };
    // The result is 0 inside the table, 1 below it and 2 above it; outside, the nearest row is
    // used. 60 lies halfway between 20 and 100, giving (200000 + 195000) / 2 = 197500.
    const Case cases[] = {
        {20.0f, 0, 200000.0f, ""},
        {-10.0f, 1, 200000.0f, "Температула меньше минимальнойй температуры в таблице с характеристиками"},
        {300.0f, 0, 180000.0f, ""},
        {400.0f, 2, 180000.0f, "Температула больше максимальной температуры в таблице с характеристиками"},
        {60.0f, 0, 197500.0f, ""},
        {200.0f, 0, 187500.0f, ""},
    };
    for (const Case& c : cases) {
        std::string message;
        // A marker set before each call, because the row is shared and would otherwise keep
        // whatever an earlier call left in column 0.
        CurrentPropertyRow[0] = -1.0f;
        EXPECT_EQ(c.result, grade->Interpolate(c.t, &message)) << c.t;
        EXPECT_FLOAT_EQ(c.e, grade->CurrentValue(TMatColumn::E)) << c.t;
        EXPECT_FLOAT_EQ(0.3f, grade->CurrentValue(TMatColumn::Poisson)) << c.t;
        EXPECT_FLOAT_EQ(-1.0f, CurrentPropertyRow[0]) << "column 0 is left alone";
        EXPECT_TEXT_EQ(c.message, message);
    }
    TMat empty(1);
    // Without rows there is no end value to fall back on, hence a result of its own.
    EXPECT_EQ(-1, empty.Interpolate(50.0f));
}

TEST_F(SteelGradeTest, GradeOfAnotherBranchGivesZeros)
{
    WriteTesBase();
    auto grade = LoadedGrade(1, 1);
    Pipeline->NormCode = 3;  // the same branch as norm 1
    // This call leaves 200000 in the shared row, so the zero expected further down shows that a
    // refused grade clears old values.
    EXPECT_EQ(0, grade->Interpolate(20.0f));
    EXPECT_FLOAT_EQ(200000.0f, grade->CurrentValue(TMatColumn::E));
    Pipeline->NormCode = 0;
    std::string message;
    EXPECT_EQ(-4, grade->Interpolate(20.0f, &message));
    EXPECT_FLOAT_EQ(0.0f, grade->CurrentValue(TMatColumn::E));
    // The Poisson ratio is the exception to the zeros: CurrentValue replaces a zero there by 0.3.
    EXPECT_FLOAT_EQ(0.3f, grade->CurrentValue(TMatColumn::Poisson));
    EXPECT_TEXT_EQ(std::string("'Ст20' предназначен для отраслевой ветви ") + GetNormBranchName(1), message);
}

TEST_F(SteelGradeTest, TableInterpolationAgreesWithTheGrade)
{
    WriteTesBase();
    auto grade = LoadedGrade(1, 1);
    const std::string path = MaterialBaseFile(1, "ST20.dbf");
    // Covers both sides outside the table, exact rows and points between rows, so each way of
    // choosing rows is compared.
    for (float t : {-5.0f, 20.0f, 37.3f, 100.0f, 251.7f, 300.0f, 320.0f}) {
        const int expected = grade->Interpolate(t);
        float fromGrade[MaterialColumnLimit];
        // Copied at once, because the next call writes into the same global row.
        std::memcpy(fromGrade, CurrentPropertyRow, sizeof fromGrade);
        // The Poisson column has to be passed in, since this function works from the file alone
        // and has no grade to ask.
        EXPECT_EQ(expected, InterpolateMaterialTable(path, t, grade->PoissonColumn())) << t;
        for (int i = 1; i < 10; ++i)
            EXPECT_EQ(fromGrade[i], CurrentPropertyRow[i]) << t << " column " << i;
    }
    EXPECT_EQ(-1, InterpolateMaterialTable(path + ".gone", 20.0f));
}

TEST(SteelGradeValuesTest, AllowableForResource)
{
    const float sig[5] = {150, 100, 95, 90, 0};
    // SIG1 to SIG5 stand in columns 5 to 9 of the row. They are written directly, so no grade or
    // pipeline is needed.
    std::copy(sig, sig + 5, CurrentPropertyRow + 5);
    struct Case {
        float resource;
        float expected;
    };
    // The five values belong to 10 000, 100 000, 200 000, 300 000 and 400 000. 150 000 is halfway
    // between 100 and 95, giving 97.5; below the first and above the last the result is 0.
    const Case cases[] = {{10000, 150}, {100000, 100}, {150000, 97.5f}, {300000, 90}, {5000, 0}, {450000, 0},
                          {350000, 0}};  // SIG5 = 0: no value between 300 000 and 400 000
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, AllowableForResource(c.resource), 1e-4) << c.resource;
    CurrentPropertyRow[7] = 50;  // SIG3: a steep fall goes by the logarithm
    // The value runs evenly over the logarithm of the resource: 100 - 50 * log(1.5) / log(2) =
    // 70.752, where a straight line would give 75.
    EXPECT_NEAR(70.752f, AllowableForResource(150000), 1e-3);
}

TEST(SteelGradeValuesTest, ColumnMapByNorm)
{
    struct Case {
        int norm;
        TMatColumn column;
        bool polymer;
        int index;
    };
    // One column can have a different index in each norm, and in norm 202 also by material: BETA
    // is 3 for a steel and 1 for a polymer. -1 means that the layout has no such column or the
    // norm is unknown.
    const Case cases[] = {
        {0, TMatColumn::Poisson, false, 8},  {8, TMatColumn::Rmtt, false, 4},  {3, TMatColumn::Poisson, false, 10},
        {2, TMatColumn::Slim, false, 7},     {403, TMatColumn::R2, false, 2}, {7, TMatColumn::A, false, 10},
        {202, TMatColumn::Beta, false, 3},   {202, TMatColumn::Beta, true, 1}, {202, TMatColumn::Xip, false, 18},
        {302, TMatColumn::R1, false, 5},     {302, TMatColumn::Xi, false, -1}, {702, TMatColumn::R1p, false, 9},
        {1, TMatColumn::Rpt, false, -1},     {99, TMatColumn::E, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, MaterialColumnIndex(c.norm, c.column, c.polymer)) << c.norm;
    // The row is global and may hold values from earlier tests, so it is cleared before the
    // fallback to 0.3 is checked.
    std::fill(std::begin(CurrentPropertyRow), std::end(CurrentPropertyRow), 0.0f);
    EXPECT_FLOAT_EQ(0.3f, CurrentColumnValue(302, TMatColumn::Poisson));
    EXPECT_FLOAT_EQ(0.3f, CurrentColumnValue(99, TMatColumn::Poisson));
    // Index 8 is the Poisson column of norm 0, as in the first case above; a nonzero value there
    // takes precedence over 0.3.
    CurrentPropertyRow[8] = 0.28f;
    EXPECT_FLOAT_EQ(0.28f, CurrentColumnValue(0, TMatColumn::Poisson));
}

// A file holding one grade record, read back in the test's own scope.
struct CTempStream {
    CTempStream() : File(std::tmpfile()) {}
    ~CTempStream() { std::fclose(File); }
    // This is the current position, which equals the size just after writing and no longer does
    // after a rewind.
    long Size() { return std::ftell(File); }
    std::FILE* File;
};

// Builds a grade of norm 1 in memory with two rows, at 20 and 200 degrees. Column 1 gets 200000 -
// t, that is 199980 and 199800, so the rows can be told apart.
std::unique_ptr<TMat> SampleGrade(int code, float poisson)
{
    auto grade = std::unique_ptr<TMat>(TMat::CreateForNorm(1));
    grade->Code = code;
    grade->Class = 1;
    grade->SetName("12Х18Н10Т");
    grade->SetStandard("ГОСТ 5632");
    // A null text is accepted and stored as an empty one.
    grade->SetComment(nullptr);
    for (float t : {20.0f, 200.0f}) {
        THarmat* row = grade->AddRow();
        row->Values[0] = t;
        row->Values[1] = 200000 - t;
        row->Values[10] = poisson;
    }
    return grade;
}

TEST(SteelGradeStreamTest, RoundTripAndPoissonCorrection)
{
    struct Case {
        int code;
        float expectedPoisson;
    };
    // The stored ratio is 0. Reading turns it into 0.3 for codes 12 and -1 but leaves it at 0 for
    // codes 600 and 0.
    for (const Case c : {Case{12, 0.3f}, Case{600, 0.0f}, Case{0, 0.0f}, Case{-1, 0.3f}}) {
        auto grade = SampleGrade(c.code, 0.0f);
        CTempStream file;
        grade->WriteToStream(file.File);
        // Eight 4-byte items (norm, code, class, three text lengths, column count, row count),
        // then the texts at one byte per character, then two rows of 11 floats: 138 bytes in all.
        EXPECT_EQ(32 + 9 + 9 + 0 + 2 * 11 * 4, file.Size());
        std::rewind(file.File);
        // Starts with another norm, so that the 1 checked below must come from the record.
        TMat read(7);
        ASSERT_TRUE(read.ReadFromStream(file.File, 202505));
        EXPECT_EQ(1, read.NormCode);
        EXPECT_EQ(c.code, read.Code);
        EXPECT_TEXT_EQ("12Х18Н10Т", read.Name);
        EXPECT_TEXT_EQ("ГОСТ 5632", read.Standard);
        EXPECT_TRUE(read.Comment.empty());
        ASSERT_EQ(2, read.GetCount());
        EXPECT_FLOAT_EQ(199800.0f, read.Last()->Values[1]);
        EXPECT_FLOAT_EQ(c.expectedPoisson, read.Last()->Values[10]) << c.code;
    }
}

TEST(SteelGradeStreamTest, PolymerRoundTripThroughFileAndBuffer)
{
    auto grade = std::unique_ptr<TMat>(TMat::CreatePolymerGrade(202));
    grade->Class = 7;
    grade->SetName("ПЭ80");
    grade->AddRow()->Values[1] = 200.0f;
    grade->A2 = 5.0f;
    grade->K3 = 1.3f;
    CTempStream file;
    grade->WriteToStream(file.File);
    EXPECT_EQ(static_cast<long>(grade->PackedSize()), file.Size());
    std::rewind(file.File);
    TMat read;
    ASSERT_TRUE(read.ReadFromStream(file.File));
    // The record has no item for this flag, so the reader has to derive it from the others;
    // without it the coefficients at the end would not be read.
    EXPECT_TRUE(read.PolymerFlag);
    EXPECT_FLOAT_EQ(5.0f, read.A2);
    EXPECT_FLOAT_EQ(1.3f, read.K3);

    CByteBuffer buffer(grade->PackedSize());
    grade->WriteToBuffer(buffer);
    // PackedSize must be exact: a larger figure would leave unused bytes at the end of the buffer.
    EXPECT_EQ(0u, buffer.GetRemaining());
    buffer.Rewind();
    TMat fromBuffer;
    fromBuffer.ReadFromBuffer(buffer);
    EXPECT_TEXT_EQ("ПЭ80", fromBuffer.Name);
    EXPECT_EQ(3, fromBuffer.ColumnCount);
    EXPECT_FLOAT_EQ(200.0f, fromBuffer.First()->Values[1]);
    EXPECT_FLOAT_EQ(1.3f, fromBuffer.K3);
}

TEST(SteelGradeStreamTest, RecordBytesOfAPolymerGrade)
{
    auto grade = std::unique_ptr<TMat>(TMat::CreatePolymerGrade(202));
    grade->Code = 5;
    grade->Class = 7;
    grade->SetName("ab");
    grade->SetStandard(nullptr);
    grade->SetComment("c");
    float* row = grade->AddRow()->Values;
    row[0] = 20.0f, row[1] = 200.0f, row[2] = 0.4f;
    // Twelve different values, so that any two coefficients swapped in the record show up in the
    // byte comparison.
    grade->A1 = 1, grade->A2 = 2, grade->B1 = 3, grade->B2 = 4, grade->G1 = 5, grade->G2 = 6;
    grade->J1 = 7, grade->J2 = 8, grade->K1 = 9, grade->K2 = 10, grade->K3 = 11, grade->K4 = 12;

    // Little-endian 32-bit items in the record's order, the coefficients in pairs.
    std::string expected;
    // Appends the value byte by byte from the lowest up, so the expected text does not depend on
    // the byte order of the machine. The assertion keeps out anything that is not 32 bits wide.
    const auto put = [&](auto value) {
        std::uint32_t word;
        static_assert(sizeof value == sizeof word);
        std::memcpy(&word, &value, sizeof word);
        for (int i = 0; i < 4; ++i)
            expected += static_cast<char>((word >> (8 * i)) & 0xFF);
    };
    for (std::int32_t v : {202, 5, 7})
        put(v);
    put(std::int32_t{2});
    expected += "ab";
    put(std::int32_t{0});
    put(std::int32_t{1});
    expected += "c";
    put(std::int32_t{3});
    put(std::int32_t{1});
    // Three row values followed by A1, A2, B1, B2, G1, G2, J1, J2 and K1 to K4. Together with the
    // eight integers and three text bytes the record is 95 bytes long.
    for (float v : {20.0f, 200.0f, 0.4f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f})
        put(v);

    CTempStream file;
    grade->WriteToStream(file.File);
    const long size = file.Size();
    std::string written(static_cast<std::size_t>(size), '\0');
    std::rewind(file.File);
    ASSERT_EQ(written.size(), std::fread(written.data(), 1, written.size(), file.File));
    EXPECT_EQ(expected, written);

    CByteBuffer buffer(grade->PackedSize());
    // The cursor of a new buffer need not be 0, because a header precedes the data; the comparison
    // therefore starts from the remembered position.
    const std::uint32_t start = buffer.GetCursor();
    grade->WriteToBuffer(buffer);
    EXPECT_EQ(expected, std::string(reinterpret_cast<const char*>(buffer.GetData()) + start,
                                    buffer.GetCursor() - start));
}

TEST(SteelGradeStreamTest, BadRecordsAreRefusedAndKeepTheGrade)
{
    auto good = SampleGrade(12, 0.28f);
    CTempStream file;
    good->WriteToStream(file.File);
    const long size = file.Size();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::rewind(file.File);
    ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file.File));

    // Feeds one damaged image to both readers. The stream reader answers false and the buffer
    // reader throws, and after either the grade must still be the one from before.
    auto expectRefused = [&](std::vector<unsigned char> image, const char* what) {
        std::FILE* f = std::tmpfile();
        std::fwrite(image.data(), 1, image.size(), f);
        std::rewind(f);
        // Code 33 differs from the 12 inside the record, so a partly applied read would be
        // noticed.
        auto grade = SampleGrade(33, 0.25f);
        EXPECT_FALSE(grade->ReadFromStream(f)) << what;
        EXPECT_EQ(33, grade->Code) << what;
        EXPECT_EQ(2, grade->GetCount()) << what;
        std::fclose(f);

        CByteBuffer buffer(static_cast<std::uint32_t>(image.size()));
        // The record goes behind the header, where reading from a new buffer begins.
        std::memcpy(buffer.GetData() + CByteBuffer::kHeaderSize, image.data(), image.size());
        EXPECT_THROW(grade->ReadFromBuffer(buffer), CTextError) << what;
        EXPECT_EQ(33, grade->Code) << what;
    };
    // Three bytes less cuts into the last float, so every count is still plausible and just the
    // final value is incomplete.
    expectRefused(std::vector<unsigned char>(bytes.begin(), bytes.end() - 3), "cut short");
    // Norm, code and class take 12 bytes, then come three lengths with texts of 9, 9 and 0 bytes
    // and the column count: the row count starts at offset 46.
    const std::size_t rowCountAt = 12 + 4 + 9 + 4 + 9 + 4 + 0 + 4;
    auto huge = bytes;
    std::memset(&huge[rowCountAt], 0x7F, 4);
    expectRefused(huge, "row count beyond the file");
    auto columns = bytes;
    // The column count lies 4 bytes before the row count, and its lowest byte comes first, so this
    // turns 11 into 20. Two such rows would need 160 bytes where the record has 88.
    columns[rowCountAt - 4] = 20;
    expectRefused(columns, "20 columns");
    auto text = bytes;
    // Offset 12 is the length of the name, the first one that a reader uses to step forward.
    std::memset(&text[12], 0x7F, 4);
    expectRefused(text, "name length beyond the file");
}

TEST(SteelGradeListTest, DiffersByCodeOrByContent)
{
    auto a = SampleGrade(45, 0.3f);
    auto b = SampleGrade(45, 0.3f);
    b->SetName("другое");
    EXPECT_FALSE(a->Differs(*b));  // one base record: the same grade
    b->Code = 46;
    EXPECT_TRUE(a->Differs(*b));
    // With -1 on both sides there is no base record to identify the grade, so the contents are
    // compared; the name is made equal first.
    a->Code = b->Code = -1;
    b->SetName(a->Name.c_str());
    EXPECT_FALSE(a->Differs(*b));
    float notGiven;
    const std::int32_t bits = 0x7FFFFFFF;
    // The bits are copied because converting the integer would give an ordinary large number
    // instead of this pattern.
    std::memcpy(&notGiven, &bits, 4);
    b->First()->Values[1] = notGiven;  // not given on one side: not compared
    EXPECT_FALSE(a->Differs(*b));
    // The marker is still in the first row, so skipping a value must not stop the comparison of
    // the rest.
    b->Last()->Values[1] += 1.0f;
    EXPECT_TRUE(a->Differs(*b));
}

TEST(SteelGradeListTest, FormatCaption)
{
    TMat grade(1);
    grade.SetName("  Ст20  ");
    struct Case {
        int code;
        int number;
        int projectNorm;
        std::string expected;
    };
    const std::string document = GetNormDocumentName(1);
    // Number 0 drops the leading number and code 0 drops the brackets. The document name is added
    // for project norm 0 but not for 3, which shares the branch of norm 1.
    const Case cases[] = {
        {45, 3, 1, "3. Ст20 (45)"}, {0, 3, 3, "3. Ст20"}, {45, 0, 1, "Ст20 (45)"}, {0, 0, 1, "Ст20"},
        {45, 3, 0, "3. Ст20 (45) " + document},
    };
    for (const Case& c : cases) {
        grade.Code = c.code;
        EXPECT_TEXT_EQ(c.expected, grade.FormatCaption(c.number, c.projectNorm));
    }
    TMat unnamed(1);
    // An empty name is shown by a placeholder, with the number and code placed around it as usual.
    EXPECT_TEXT_EQ("2. (null)", unnamed.FormatCaption(2, 1));
    unnamed.Code = 7;
    EXPECT_TEXT_EQ("2. (null) (7)", unnamed.FormatCaption(2, 1));
}

// Returns the text block that a grade writes. It goes through a temporary file because
// WriteDatRecords takes a FILE, and the position after writing gives the length to read back.
std::string DatBlock(const TMat& grade)
{
    std::FILE* f = std::tmpfile();
    grade.WriteDatRecords(f, 1);
    std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(text.size(), std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

TEST(SteelGradeDatTest, WritesTheMaterialBlock)
{
    auto grade = SampleGrade(12, 0.3f);
    grade->Last()->Values[2] = 12.5f;
    // Numbers are padded to five characters, and a longer one such as 199980 widens its field. The
    // Poisson column is headed NU here but PUASS for the polymer below.
    EXPECT_TEXT_EQ("NORM,1\nNAME,\"12Х18Н10Т\"\nGOST,\"ГОСТ 5632\"\nCOMM,\"\"\nTYPE,1\nCOUNT,2\n"
                   "*T, E, BETA, XI, DELTA, SIG1, SIG2, SIG3, SIG4, SIG5, NU, \n"
                   "XAPM,   20,199980,    0,    0,    0,    0,    0,    0,    0,    0,  0.3,\n"
                   "XAPM,  200,199800, 12.5,    0,    0,    0,    0,    0,    0,    0,  0.3,\n"
                   "END\n",
                   DatBlock(*grade));

    auto polymer = std::unique_ptr<TMat>(TMat::CreatePolymerGrade(202));
    polymer->Class = 7;
    polymer->A1 = 1, polymer->B1 = 2, polymer->G1 = 3, polymer->J1 = 4;
    polymer->A2 = 5, polymer->B2 = 6, polymer->G2 = 7, polymer->J2 = 8.5f;
    // ABGJ lists the first set as a whole and then the second, unlike the binary record, which
    // pairs them. K1 to K4 were not set and appear as 1, and a grade without rows still gets its
    // heading and END.
    EXPECT_TEXT_EQ("NORM,202\nNAME,\"\"\nGOST,\"\"\nCOMM,\"\"\nTYPE,7\nABGJ,1,2,3,4,5,6,7,8.5,\nK,1,1,1,1,\n"
                   "COUNT,0\n*T, BETA, PUASS, \nEND\n",
                   DatBlock(*polymer));
}
} // namespace
