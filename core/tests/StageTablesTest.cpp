/*
 * Checks the constant tables of calculation stages that the result views read: one for
 * displacements, one for forces, one for support loads, and a set of stress tables chosen by a
 * norm number. A table is walked through its rows until one without a full name, so the tests can
 * tally rows and flags and compare them with known figures. Lookups go from norm to table and from
 * table and code to row, and the per-variant counters and predicates are held to the same rows.
 * The last test covers plain code ranges, which need no table. The tables are only read, so the
 * tests may run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "StageTables.h"

namespace {

// Tallies of one table. The two flag fields are sums of the rows' values, so they equal a number
// of rows only while each flag is 0 or 1.
struct TTableFigures {
    int rows = 0;
    int perVariant = 0;
    int forFittings = 0;
    std::vector<std::int32_t> codes;
};

// Walks the rows until the one whose FullName is null, which ends the table and is not counted. A
// table without that last row would be read past its end, and a null table may not be passed.
TTableFigures FiguresOf(const TStageRecord* table)
{
    TTableFigures figures;
    for (const TStageRecord* row = table; row->FullName != nullptr; ++row) {
        ++figures.rows;
        figures.perVariant += row->PerVariant;
        figures.forFittings += row->ForFittings;
        figures.codes.push_back(row->Code);
    }
    return figures;
}

TEST(StageTablesTest, EveryTableHasItsRowsAndFlags)
{
    struct TCase {
        const char* name;
        const TStageRecord* table;
        int rows, perVariant, forFittings;
    };
    // Figures are the row count, then the rows with each flag set. Adding or dropping a row, or
    // turning one flag, has to be matched here: norm 0 has 14 rows, 6 per variant and 12 for
    // fittings.
    const TCase cases[] = {
        {"displacements", DisplacementStageTable, 10, 6, 9},
        {"forces", ForceStageTable, 10, 6, 10},
        {"support loads", SupportLoadStageTable, 4, 3, 0},
        {"norm 0", FindStressStageTable(0), 14, 6, 12},
        {"norm 1", FindStressStageTable(1), 15, 7, 14},
        {"norm 2", FindStressStageTable(2), 12, 7, 10},
        {"norm 202", FindStressStageTable(202), 24, 15, 13},
        {"norm 3", FindStressStageTable(3), 34, 21, 12},
        {"norm 302", FindStressStageTable(302), 26, 15, 9},
        {"norm 4", FindStressStageTable(4), 20, 13, 12},
        {"norm 403", FindStressStageTable(403), 24, 16, 8},
        {"norm 7", FindStressStageTable(7), 20, 20, 3},
        {"norm 702", FindStressStageTable(702), 9, 6, 5},
    };
    for (const TCase& c : cases) {
        // A norm without a table gives null, and the walk below would dereference it, so the test
        // stops here instead of going on to the next case.
        ASSERT_NE(nullptr, c.table) << c.name;
        const TTableFigures figures = FiguresOf(c.table);
        EXPECT_EQ(c.rows, figures.rows) << c.name;
        EXPECT_EQ(c.perVariant, figures.perVariant) << c.name;
        EXPECT_EQ(c.forFittings, figures.forFittings) << c.name;
        // The counts over a table's own codes see every per-variant row once.
        EXPECT_EQ(std::set<std::int32_t>(figures.codes.begin(), figures.codes.end()).size(), figures.codes.size())
            << c.name;
        for (const TStageRecord* row = c.table; row->FullName != nullptr; ++row) {
            // Compares addresses, not contents: the lookup must return this very row. Together
            // with the check for distinct codes it shows that no row is hidden behind another with
            // the same code.
            EXPECT_EQ(row, FindStageRecord(c.table, row->Code)) << c.name << " " << row->Code;
            ASSERT_NE(nullptr, row->ShortName) << c.name << " " << row->Code;
            EXPECT_TRUE(row->UnitGroup == -2 || row->UnitGroup == -1 || row->UnitGroup == 6 || row->UnitGroup == 9)
                << c.name << " " << row->Code;
        }
    }
    // The counter is fed with the table's own codes and must agree with the 6 flags summed above.
    // The temporary figures live until the whole expression ends, so the pointer to their codes
    // holds during the call.
    EXPECT_EQ(6, CountPerVariantDisplacementStages(FiguresOf(DisplacementStageTable).codes.data(), 10));
    const std::vector<std::int32_t> norm3 = FiguresOf(FindStressStageTable(3)).codes;
    EXPECT_EQ(21, CountPerVariantStressStages(3, norm3.data(), static_cast<int>(norm3.size())));
}

TEST(StageTablesTest, NormsShareTablesInTheNormTableOrder)
{
    // Equal pointers mean that the norms use one table, not two with the same text. A change made
    // for norm 0 therefore shows under norm 8 as well.
    EXPECT_EQ(FindStressStageTable(0), FindStressStageTable(8));
    EXPECT_EQ(FindStressStageTable(4), FindStressStageTable(402));
    EXPECT_EQ(FindStressStageTable(403), FindStressStageTable(404));
    // The set holds addresses, so a table listed for several norms is counted once. The ten left
    // are those of norms 0, 1, 2, 202, 3, 302, 4, 403, 7 and 702.
    std::set<const TStageRecord*> distinct(StressStageTables, StressStageTables + StressStageTableCount);
    EXPECT_EQ(10u, distinct.size());
    // Positions in the array matter as well as the norm numbers: index 3 belongs to norm 202 and
    // index 11 to norm 702. Inserting a table in the middle shifts those behind it.
    EXPECT_EQ(StressStageTables[3], FindStressStageTable(202));
    EXPECT_EQ(StressStageTables[11], FindStressStageTable(702));
    EXPECT_EQ(nullptr, FindStressStageTable(5));
    EXPECT_EQ(nullptr, FindStressStageTable(-1));
}

TEST(StageTablesTest, CaptionsAndLoadStatesOfKnownRows)
{
    const TStageRecord* force = FindStageRecord(ForceStageTable, 6);
    ASSERT_NE(nullptr, force);
    EXPECT_TEXT_EQ("Этап 2 (фиктивная т-ра). Все нагрузки в рабочем состоянии", force->FullName);
    // Code 6 exists in the force table too, but with another caption and flag, so a code means
    // something only together with its table.
    const TStageRecord* displacement = FindStageRecord(DisplacementStageTable, 6);
    ASSERT_NE(nullptr, displacement);
    EXPECT_TEXT_EQ("Этап 2 (фиктивная т-ра, справ.). Все нагрузки в рабочем состоянии", displacement->FullName);
    EXPECT_TEXT_EQ("Этап 2 (фиктивная т-ра, справ.)", displacement->ShortName);
    EXPECT_EQ(0, displacement->ForFittings);

    const TStageRecord* three = FindStageRecord(FindStressStageTable(0), 3);
    const TStageRecord* fourteen = FindStageRecord(FindStressStageTable(0), 14);
    ASSERT_NE(nullptr, three);
    ASSERT_NE(nullptr, fourteen);
    // Two rows of one table may carry the same captions and differ in the static stage, here 3
    // against 6. A caption therefore cannot serve as a key; the code has to.
    EXPECT_STREQ(three->FullName, fourteen->FullName);
    EXPECT_STREQ(three->ShortName, fourteen->ShortName);
    EXPECT_EQ(3, three->StaticStage);
    EXPECT_EQ(6, fourteen->StaticStage);

    const TStageRecord* fictive = FindStageRecord(SupportLoadStageTable, 4);
    ASSERT_NE(nullptr, fictive);
    EXPECT_TEXT_EQ("Рабочее состояние (фикт т-ра нагр., справ.)", fictive->ShortName);
    EXPECT_EQ(1, fictive->StaticStage);

    const TStageRecord* local = FindStageRecord(FindStressStageTable(404), 5);
    ASSERT_NE(nullptr, local);
    EXPECT_TEXT_EQ("Этап 1. Местная устойчивость", local->FullName);
    EXPECT_EQ(-2, local->UnitGroup);
    EXPECT_EQ(5, local->Decimals);
}

TEST(StageTablesTest, OneRowOfEveryStressTableAsTheViewsShowIt)
{
    struct TCase {
        std::int32_t norm, code, staticStage, unitGroup, decimals, perVariant, forFittings;
        const char* fullName;
        const char* shortName;
    };
    // Each of the ten distinct tables gives one row, some through a norm that shares it: 8 reads
    // the table of norm 0, 402 that of norm 4 and 404 that of norm 403. Unit group, decimals and
    // captions are what a view needs to print a value.
    const TCase cases[] = {
        {8, 7, 7, 6, 2, 1, 1, "Группа 3 (полная т-ра нагрева, справ.). Размах приведённых напряжений",
         "Группа 3 (полная темп-ра нагрева, справ.). Размах "},
        {1, 10, 8, 6, 2, 0, 1, "Этап 3. 1-й доп. режим. Размах приведённых напряжений (справ)",
         "1-й доп. режим. Размах напряжений (справ)e"},
        {2, 6, 3, -1, 5, 1, 1, "Этап 3б. Повреждение от усталости и ползучести",
         "Этап 3б. Длительная циклическая прочность."},
        {202, 24, 6, 6, 2, 1, 1, "Этап 2. Эквивалентные напряжения", "Этап 2. Эквивалентные напряжения"},
        {3, 207, 5, 6, 4, 0, 0, "Этап 4б. Испытания. Продольные напряжения в ПЭ-оболочке",
         "Этап 4б. Испытания. Продольные напряжения в ПЭ-оболочке"},
        {302, 8, 5, 9, 2, 0, 0, "Испытания. Общая устойчивость трубопроводов в грунте",
         "Испытания. Общая устойчивость в грунте"},
        {402, 7, 2, 6, 2, 1, 1, "Этап 2. Эквивалентные напряжения в зоне растяжения-сжатия",
         "Этап 2. Зона растяжения-сжатия)"},
        {404, 24, 10, -1, 5, 0, 1, "3-ий доп. режим. Циклическая повреждаемость (справ.)",
         "3-ий доп. режим. Циклическая повреждаемость (справ.)"},
        {7, 53, 0, 6, 2, 1, 0, "Осевые напряжения от самокомпенсации.", "Осевые напряжения от самокомпенсации."},
        {702, 9, 6, -2, 3, 1, 1, "Оценка прочности при действии дополнительных нагрузок",
         "Оценка прочности при действии дополнительных нагрузок"},
    };
    for (const TCase& c : cases) {
        const TStageRecord* row = FindStageRecord(FindStressStageTable(c.norm), c.code);
        ASSERT_NE(nullptr, row) << c.norm << " " << c.code;
        EXPECT_EQ(c.staticStage, row->StaticStage) << c.norm << " " << c.code;
        EXPECT_EQ(c.unitGroup, row->UnitGroup) << c.norm << " " << c.code;
        EXPECT_EQ(c.decimals, row->Decimals) << c.norm << " " << c.code;
        EXPECT_EQ(c.perVariant, row->PerVariant) << c.norm << " " << c.code;
        EXPECT_EQ(c.forFittings, row->ForFittings) << c.norm << " " << c.code;
        EXPECT_TEXT_EQ(c.fullName, row->FullName);
        EXPECT_TEXT_EQ(c.shortName, row->ShortName);
    }
}

TEST(StageTablesTest, CodesWithoutRowsCountNothing)
{
    // Code 0 belongs to no row in these tables, so it can stand for no stage. A null table is
    // accepted too and finds nothing, which lets the result of an unknown norm go straight into
    // the lookup.
    EXPECT_EQ(nullptr, FindStageRecord(DisplacementStageTable, 0));
    EXPECT_EQ(nullptr, FindStageRecord(ForceStageTable, 0));
    EXPECT_EQ(nullptr, FindStageRecord(SupportLoadStageTable, 0));
    for (const TStageRecord* table : StressStageTables)
        EXPECT_EQ(nullptr, FindStageRecord(table, 0));
    EXPECT_EQ(nullptr, FindStageRecord(nullptr, 1));

    // Five of the six codes are left once 5 is taken out, which is not per variant for
    // displacements, and four of those count. A count of zero, a negative count or a null array
    // gives 0 without reading a code.
    const std::int32_t codes[] = {1, 2, 3, 4, 5, 8};
    EXPECT_EQ(4, CountPerVariantDisplacementStages(codes, 6));
    EXPECT_EQ(4, CountPerVariantForceStages(codes, 6));
    EXPECT_EQ(0, CountPerVariantDisplacementStages(codes, 0));
    EXPECT_EQ(0, CountPerVariantDisplacementStages(codes, -3));
    EXPECT_EQ(0, CountPerVariantDisplacementStages(nullptr, 6));
    // Code 3 has no per-variant flag and 0 has no row; with 99 unmatched as well, codes 1, 2 and 4
    // make up the 3.
    const std::int32_t loads[] = {1, 2, 3, 4, 0, 99};
    EXPECT_EQ(3, CountPerVariantSupportLoadStages(loads, 6));
    const std::int32_t stresses[] = {1, 5, 0, 101, 207};
    EXPECT_EQ(3, CountPerVariantStressStages(302, stresses, 5));
    // Norm 999 has no table, so the same codes that gave 3 for norm 302 give 0.
    EXPECT_EQ(0, CountPerVariantStressStages(999, stresses, 5));

    EXPECT_TRUE(IsPerVariantDisplacementStage(7));
    EXPECT_FALSE(IsPerVariantDisplacementStage(5));
    EXPECT_FALSE(IsPerVariantDisplacementStage(0));
    EXPECT_TRUE(IsPerVariantForceStage(6));
    EXPECT_FALSE(IsPerVariantForceStage(11));
    EXPECT_FALSE(IsPerVariantSupportLoadStage(3));
    EXPECT_TRUE(IsPerVariantSupportLoadStage(4));
    EXPECT_TRUE(IsPerVariantStressStage(3, 205));
    EXPECT_FALSE(IsPerVariantStressStage(3, 207));
    EXPECT_FALSE(IsPerVariantStressStage(999, 1));
}

TEST(StageTablesTest, CoatingCodesAndSpringComponents)
{
    struct TCase {
        std::int32_t code;
        bool coating, insulation, sheath;
    };
    // The cases sit on both sides of the limits: 100 is no coating code, 101 and 200 are
    // insulation, and 201 is already sheath. A coating code is one of the last two kinds, never
    // both.
    const TCase cases[] = {
        {100, false, false, false}, {101, true, true, false}, {200, true, true, false},
        {201, true, false, true},   {1, false, false, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.coating, IsCoatingStressCode(c.code)) << c.code;
        EXPECT_EQ(c.insulation, IsInsulationStressCode(c.code)) << c.code;
        EXPECT_EQ(c.sheath, IsSheathStressCode(c.code)) << c.code;
    }
    // One letter per component, so a failure shows which index moved. Force is 2 to 4, geometry 5
    // and 6, length 10 to 12, and the rest belong to none. The tests are chained, so a component
    // claimed by two kinds would show only the first.
    std::string kinds;
    for (int component = 0; component <= 13; ++component)
        kinds += IsSpringForceComponent(component)      ? 'F'
                 : IsSpringGeometryComponent(component) ? 'G'
                 : IsSpringLengthComponent(component)   ? 'L'
                                                        : '.';
    EXPECT_EQ("..FFFGG...LLL.", kinds);
}

} // namespace
