// The tee's model check over the junction of the fixture.
#include <functional>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "TeeJunctionFixture.h"

namespace {
using TroinikCheckTest = TeeJunctionTest;

// The baseline for the tests below: the fixture's tee and pipes agree in every compared value, so
// any line printed later comes from the change a test makes. The flag starts as false so that true
// can only come from the check.
TEST_F(TroinikCheckTest, RegularJunctionWithMatchingPipesPrintsNothing)
{
    Build(1);
    bool passed = false;
    EXPECT_EQ("", Check(&passed));
    EXPECT_TRUE(passed);
    EXPECT_EQ(0, CheckErrorCount);
    EXPECT_EQ(0, CheckWarningCount);
}

// Each row spoils one tee and looks for one message. The search is for a fragment, not for the
// whole listing, because a spoiled value may bring other lines with it.
TEST_F(TroinikCheckTest, OwnDataErrorsByNorm)
{
    struct Case {
        int norm;
        std::function<void(TTroinik&)> change;
        const char* message;
        // Tells whether the fragment must be in the listing, not whether the check passes.
        bool expected;
    };
    // Rows with false mark the limits of a rule: a norm, form or value for which the message must
    // stay away. Several values sit on a boundary. Half of the diameter 219 is 109.5: as a main
    // wall it is still accepted, as the branch length Lst of a TeeFormDetail tee it is already
    // refused. Likewise Lmag of 219 fails because it merely equals the branch diameter. Type 4 is
    // unknown under norm 402 but accepted under 302.
    const Case cases[] = {
        {1, [](TTroinik& t) { t.Smag = 109.5f; }, "неверные геометрические параметры магистрали", false},
        {1, [](TTroinik& t) { t.Smag = 0.0f; }, "неверные геометрические параметры магистрали", true},
        {1, [](TTroinik& t) { t.Sst = 120.0f; }, "неверные геометрические параметры штуцера", true},
        {402, [](TTroinik& t) { t.Type = 4; }, "неизвестный тип", true},
        {302, [](TTroinik& t) { t.Type = 4; t.Hb = 1; t.Sb = 1; }, "неизвестный тип", false},
        {7, [](TTroinik& t) { t.Type = 9; }, "неизвестный тип", false},
        {1, [](TTroinik& t) { t.Type = 0; }, "неизвестный тип", true},
        {1, [](TTroinik& t) { t.Form = TeeFormDetail; t.Lst = 109.5f; }, "Длина штуцера меньше или равна половине", true},
        {202, [](TTroinik& t) { t.Form = TeeFormDetail; t.Lst = 109.5f; }, "неверная длина штуцера", true},
        {202, [](TTroinik& t) { t.Form = TeeFormInsert; t.Lst = 109.5f; }, "неверная длина штуцера", false},
        {1, [](TTroinik& t) { t.Form = TeeFormDetail; t.Lmag = 219.0f; }, "наружный диаметр штуцера равен или превышает", true},
        {0, [](TTroinik& t) { t.S1mag = -1.0f; }, "неверные размеры стенки в зоне утолщения", true},
        {3, [](TTroinik& t) { t.S1mag = -1.0f; }, "неверные размеры стенки в зоне утолщения", false},
        {403, [](TTroinik& t) { t.Type = 2; t.NeckRin = 0.0f; }, "неверныq радиус горловины", true},
        {3, [](TTroinik& t) { t.Type = 2; t.Bn = 0.0f; t.Sn = 5.0f; }, "неверные размеры накладки", true},
        {402, [](TTroinik& t) { t.Type = 3; t.NeckRout = -1.0f; }, "неверный радиус горловины", true},
        {302, [](TTroinik& t) { t.Type = 3; t.Hb = 0.0f; t.Sb = 8.0f; }, "неверная высота горловины", true},
        {202, [](TTroinik& t) { t.Type = 3; t.Hb = 10.0f; t.Sb = 0.0f; }, "неверная толщина горловины", true},
    };
    for (const Case& c : cases) {
        // A fresh junction for every row, so that no change carries over to the next one.
        Build(c.norm);
        c.change(*tee);
        const std::string listing = Check();
        // The search compares bytes in the program's code page; the conversion to UTF-8 serves
        // only the failure text.
        EXPECT_EQ(c.expected, listing.find(c.message) != std::string::npos)
            << "norm " << c.norm << ", " << Cp1251ToUtf8(c.message) << "\n" << Cp1251ToUtf8(listing);
    }
}

// Lst of 200 less half the main diameter, 109.5, leaves 90.5 of branch above the main pipe, and a
// neck of 91 is just higher than that. Length, neck height and neck thickness are each valid taken
// alone, so their own messages must be missing.
TEST_F(TroinikCheckTest, NeckHigherThanBranchIsTheOnlyFinding)
{
    Build(202);
    tee->Type = 3;
    tee->Lst = 200.0f;
    tee->Hb = 91.0f;
    tee->Sb = 8.0f;
    bool passed = true;
    const std::string listing = Check(&passed);
    EXPECT_EQ(1, Count(listing, "высота горловины больше высоты штуцера")) << Cp1251ToUtf8(listing);
    EXPECT_EQ(0, Count(listing, "неверная длина штуцера"));
    EXPECT_EQ(0, Count(listing, "неверная высота горловины"));
    EXPECT_EQ(0, Count(listing, "неверная толщина горловины"));
    EXPECT_FALSE(passed);
}

TEST_F(TroinikCheckTest, TwoRunsAtTheNodeGiveTheJunctionErrorAndNoWarning)
{
    Build(1);
    TSuperElement* branch = pipeline->FindRun(3);
    // TakeRun hands the run back to the caller, who must delete it. The assertion stops the test
    // if the run was not taken out, because deleting it then would leave the pipeline with a
    // dangling pointer.
    ASSERT_TRUE(pipeline->TakeRun(branch));
    delete branch;
    // This difference would give a material warning at a complete junction. Its absence shows that
    // the pipes are not compared once the junction itself is in error.
    PipeOf(1)->MatDB = 3;
    const std::string listing = Check();
    EXPECT_EQ(1, Count(listing, "В узле сходится не 3 участка")) << Cp1251ToUtf8(listing);
    EXPECT_EQ(0, Count(listing, "[Предупреждение]")) << Cp1251ToUtf8(listing);
    EXPECT_EQ(0, CheckWarningCount);
}

// The branch stands at 80 instead of 90 degrees. Of the norms listed only 3 objects to that; the
// other four accept the same geometry without this line.
TEST_F(TroinikCheckTest, SkewBranchIsAnErrorOnlyUnderNormsThatNeedASquareOne)
{
    for (int norm : {202, 302, 7, 702, 3}) {
        Build(norm, 80.0f);
        const std::string listing = Check();
        EXPECT_EQ(norm == 3 ? 1 : 0, Count(listing, "Штуцер не ортогонален")) << norm;
    }
}

// Pipe 1 keeps its default material, so all three pipes differ from one another. The finding is
// still printed and counted once, and as a warning it does not make the check fail.
TEST_F(TroinikCheckTest, DifferingMaterialsWarnOnceHoweverManyPairsDiffer)
{
    Build(1);
    PipeOf(2)->MatDB = 1;
    PipeOf(3)->MatDB = 2;
    bool passed = false;
    const std::string listing = Check(&passed);
    EXPECT_EQ(1, Count(listing, "разные материалы")) << Cp1251ToUtf8(listing);
    EXPECT_EQ(1, CheckWarningCount);
    EXPECT_TRUE(passed);
}

// The tee's branch diameter is 159 while the branch pipe has 219. That is worth a warning for an
// ordinary tee, but not for one of the form TeeFormInsert, where the sizes are not held against
// each other.
TEST_F(TroinikCheckTest, PipeSizesOtherThanTheTeeWarnUnlessInsert)
{
    Build(1);
    tee->Dst = 159.0f;
    EXPECT_EQ(1, Count(Check(), "геометрические характеристики не совпадают"));
    // Build sets the tee's sizes and form again, so the second half repeats the change of Dst and
    // differs from the first half in the form only.
    Build(1);
    tee->Dst = 159.0f;
    tee->Form = TeeFormInsert;
    EXPECT_EQ(0, Count(Check(), "геометрические характеристики не совпадают"));
}

// The differing PD2 stays in place for both checks; only the number of additional modes changes.
// With 0 modes the value is ignored, with 2 it is compared.
TEST_F(TroinikCheckTest, AdditionalModesAreComparedOnlyWhenDefined)
{
    Build(1);
    PipeOf(3)->PD2 = 5.0f;
    pipeline->cDopRe = 0;
    EXPECT_EQ(0, Count(Check(), "2-го дополнительного режима"));
    pipeline->cDopRe = 2;
    EXPECT_EQ(1, Count(Check(), "давление 2-го дополнительного режима"));
}

// The same change is tried under norms that compare the value and norms that do not: TRANSP
// matters under 404 but not under 4, Xi under 8 but not under 3.
TEST_F(TroinikCheckTest, NormSpecificWarnings)
{
    struct Case {
        int norm;
        std::function<void(TPipe&)> change;
        const char* message;
        int expected;
    };
    // The last row makes a temperature NaN. Every ordered comparison with NaN is false, so a test
    // of the form "difference greater than a tolerance" would miss it; the check must nevertheless
    // report it as different.
    const Case cases[] = {
        {0, [](TPipe& p) { p.Rmtg = 1.0f; }, "временное сопротивление при испытаниях", 1},
        {1, [](TPipe& p) { p.Rmtg = 1.0f; }, "временное сопротивление при испытаниях", 0},
        {3, [](TPipe& p) { p.TypeIso = 2; }, "разный тип изоляции", 1},
        {1, [](TPipe& p) { p.TypeIso = 2; }, "разный тип изоляции", 0},
        {2, [](TPipe& p) { p.Loads[0].NC = 7; }, "разное количество циклов нагружения", 1},
        {404, [](TPipe& p) { p.Loads[0].TRANSP = 1; }, "разный тип транспортируемых веществ", 1},
        {4, [](TPipe& p) { p.Loads[0].TRANSP = 1; }, "разный тип транспортируемых веществ", 0},
        {8, [](TPipe& p) { p.Xi = 0.5f; }, "коэффициенты усреденения", 1},
        {3, [](TPipe& p) { p.Xi = 0.5f; }, "коэффициенты усреденения", 0},
        {202, [](TPipe& p) { p.Sigm1 = 3.0f; }, "предел усталости при симметричном цикле", 1},
        {1, [](TPipe& p) { p.Loads[0].Tr = std::nanf(""); }, "разная рабочая температура", 1},
    };
    for (const Case& c : cases) {
        Build(c.norm);
        // Only pipe 2 is changed, so it differs from the other two and the warning is still
        // expected just once.
        c.change(*PipeOf(2));
        EXPECT_EQ(c.expected, Count(Check(), c.message)) << "norm " << c.norm << ", " << Cp1251ToUtf8(c.message);
    }
}

// A junction spoiled one way prints exactly its error, and the pipes are
// then not compared.
TEST_F(TroinikCheckTest, EachJunctionFaultPrintsItsOwnLine)
{
    // The reason is only the tail of the line; the beginning is the same for every row and is
    // added in the loop.
    struct Case {
        const char* name;
        std::function<void(TPipeline&)> change;
        const char* reason;
    };
    // Each row breaks one condition: two runs in one straight line, equal sizes of the two main
    // pipes (wall 10 against 8), and pipes on all sides of the node.
    const Case cases[] = {
        {"no straight main line",
         [](TPipeline& p) {
             TSuperElement* run = p.FindRun(2);
             // Run 2 now rises along Z while run 1 lies along X and the branch along Y, so no two
             // runs continue each other. UpdateGeometry has to follow, because the increment was
             // changed after the run had been laid out.
             run->GetSection(1)->Increment = CVector3D(0, 0, 1000);
             run->UpdateGeometry();
         },
         "Невозможно выделить магистраль."},
        {"main pipes of two walls",
         [](TPipeline& p) { static_cast<TPipe*>(p.FindRun(2)->GetSection(0)->Segment)->S = 10.0f; },
         "Невозможно определить сортамент магистрали."},
        {"a main segment that is no pipe",
         [](TPipeline& p) {
             TSection* first = p.FindRun(2)->GetSection(0);
             // The section's old pipe is deleted before its pointer is overwritten, otherwise it
             // would leak. Kind 110 is a plain segment and no TPipe, so PipeOf must not be used on
             // this run afterwards.
             delete first->Segment;
             first->Segment = new TKindSegment(110);
             // The section has received a new segment object, so its links are set again, as the
             // fixture does after filling the sections of a run.
             first->RelinkElements();
         },
         "К узлу примыкают не трубы."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(1);
        c.change(*pipeline);
        // SetUp clears the counters once per test, not per row, so each round starts its own
        // count.
        CheckErrorCount = 0;
        bool passed = true;
        const std::string expected = std::string("[Ошибка] Узел №2. Тройник: невозможно задать в этом узле. ") +
                                     c.reason + "\n";
        // The complete listing is compared, including the line end, so an additional warning about
        // the pipes would fail the row as well.
        EXPECT_TEXT_EQ(expected.c_str(), Check(&passed).c_str());
        EXPECT_FALSE(passed);
        EXPECT_EQ(1, CheckErrorCount);
    }
}

// One value of one pipe differs from the other two: exactly the lines of
// that value under that norm, and the check still passes.
TEST_F(TroinikCheckTest, EachDifferingValueWarnsWithItsOwnLine)
{
    struct Case {
        int norm;
        // Becomes the pipeline's cDopRe, the number of additional modes in use.
        std::int32_t extraModes;
        std::function<void(TPipe&)> change;
        // The expected messages in the order of printing. An empty list means that the difference
        // must pass without a word.
        std::vector<const char*> lines;
    };
    // Rows with an empty list pair up with rows that warn: Delm counts under norm 2 but not 3, TH
    // under 3 but not 1, Rmt under 2 but not 202, STEX under 403 but not 402. The temperatures of
    // the second and third additional mode are reported even with one mode defined, and drop out
    // only when there is none.
    const Case cases[] = {
        {1, 0, [](TPipe& p) { p.Loads[0].P = 2.0f; }, {"разное давление."}},
        {1, 0, [](TPipe& p) { p.PGIDR = 2.0f; }, {"разное давление испытаний."}},
        {1, 1, [](TPipe& p) { p.PD1 = 2.0f; }, {"разное давление 1-го дополнительного режима."}},
        {1, 3, [](TPipe& p) { p.PD3 = 2.0f; }, {"разное давление 3-го дополнительного режима."}},
        {1, 0, [](TPipe& p) { p.Loads[0].Tx = 5.0f; }, {"разная холодная температура."}},
        {1, 0, [](TPipe& p) { p.TGIDR = 5.0f; }, {"разная температура испытаний."}},
        {1, 1, [](TPipe& p) { p.TD1 = 5.0f; }, {"разная температура 1-го дополнительного режима."}},
        {1, 1, [](TPipe& p) { p.TD2 = 5.0f; }, {"разная температура 2-го дополнительного режима."}},
        {1, 1, [](TPipe& p) { p.TD3 = 5.0f; }, {"разная температура 3-го дополнительного режима."}},
        {1, 0, [](TPipe& p) { p.TD3 = 5.0f; }, {}},
        {1, 0, [](TPipe& p) { p.MatType = 2; }, {"разный тип материалов."}},
        {1, 0, [](TPipe& p) { p.Ex = 5.0f; }, {"разные модули упругости в холодном состоянии."}},
        {1, 0, [](TPipe& p) { p.Er = 5.0f; }, {"разные модули упругости в рабочем состоянии."}},
        {1, 0, [](TPipe& p) { p.Puass = 0.25f; }, {"разные коэффициенты Пуассона."}},
        {1, 0, [](TPipe& p) { p.Loads[0].FIU = 0.5f; }, {"разные коэффициент прочности поперечного сварного шва."}},
        {1, 0, [](TPipe& p) { p.Loads[0].FI = 0.5f; }, {"разные коэффициент прочности продольного сварного шва."}},
        {2, 0, [](TPipe& p) { p.Delm = 0.5f; }, {"разные коэффициенты релаксации."}},
        {3, 0, [](TPipe& p) { p.Delm = 0.5f; }, {}},
        {1, 0, [](TPipe& p) { p.Beta = 5.0f; }, {"разные коэффициенты линейного расширения."}},
        {0, 0, [](TPipe& p) { p.Rmt = 5.0f; }, {"разное временное сопротивление."}},
        {8, 0, [](TPipe& p) { p.Rpt = 5.0f; }, {"разный предел текучести."}},
        {0, 0, [](TPipe& p) { p.Rptg = 5.0f; }, {"разный предел текучести при испытаниях."}},
        {8, 0, [](TPipe& p) { p.Rmtt = 5.0f; }, {"разная длительная прочность."}},
        {0, 0, [](TPipe& p) { p.Loads[0].GAP = 5.0f; }, {"разная допускаемая амплитуда напряжений."}},
        {3, 0, [](TPipe& p) { p.Loads[0].GAP = 5.0f; }, {"разная допускаемая амплитуда напряжений."}},
        {1, 0, [](TPipe& p) { p.Rmt = 5.0f; }, {"разное временное сопротивление."}},
        {3, 0, [](TPipe& p) { p.Loads[0].Resource = 5.0f; }, {"разный ресурс."}},
        {1, 0, [](TPipe& p) { p.SigD = 5.0f; }, {"разное допускаемое напряжение при рабочей температуре."}},
        {3, 0, [](TPipe& p) { p.Sigx = 5.0f; }, {"разное допускаемое напряжение при холодной температуре."}},
        {1, 0, [](TPipe& p) { p.GG = 5.0f; }, {"разное допускаемое напряжение при испытаниях."}},
        {3, 0, [](TPipe& p) { p.TH = 1; }, {"разные температурные истории."}},
        {1, 0, [](TPipe& p) { p.TH = 1; }, {}},
        {2, 0, [](TPipe& p) { p.Rmt = 5.0f; }, {"разное временное сопротивление."}},
        {2, 0, [](TPipe& p) { p.Slim = 5.0f; }, {"разное допускаемое напряжение."}},
        {2, 0, [](TPipe& p) { p.AT = 5.0f; }, {"разные температурные коэффициенты."}},
        {202, 0, [](TPipe& p) { p.Rmt = 5.0f; }, {}},
        // The norm-4 group names the material type once more, in its own words.
        {4, 0, [](TPipe& p) { p.MatType = 2; }, {"разный тип материалов.", "разный тип материала."}},
        {402, 0, [](TPipe& p) { p.TH = 1; }, {"разные температурные истории."}},
        {403, 0, [](TPipe& p) { p.R1x = 5.0f; },
         {"разное нормативное временное сопротивление при холодной температуре."}},
        {404, 0, [](TPipe& p) { p.R2x = 5.0f; }, {"разный нормативный предел текучести при холодной температуре."}},
        {4, 0, [](TPipe& p) { p.R1n = 5.0f; },
         {"разное нормативное временное сопротивление при рабочей температуре."}},
        {4, 0, [](TPipe& p) { p.R2n = 5.0f; }, {"разный нормативный предел текучести при рабочей температуре."}},
        {4, 0, [](TPipe& p) { p.R1i = 5.0f; }, {"разное нормативное временное сопротивление при испытаниях."}},
        {4, 0, [](TPipe& p) { p.R2i = 5.0f; }, {"разный нормативный прндел текучести при испытаниях."}},
        {4, 0, [](TPipe& p) { p.Mmag = 5.0f; }, {"разные коэффициенты условий работы (табл. 1)."}},
        {4, 0, [](TPipe& p) { p.K1mag = 5.0f; }, {"разные коэффициенты надежности по материалу (табл. 9)."}},
        {4, 0, [](TPipe& p) { p.K2mag = 5.0f; }, {"разные коэффициенты надежности по материалу (табл. 10)."}},
        {4, 0, [](TPipe& p) { p.Loads[0].Nmag = 5.0f; }, {"разные коэффициенты надежности по нагрузке (табл. 13)."}},
        {403, 0, [](TPipe& p) { p.Loads[0].STEX = 1; },
         {"разный режим работы (\"строительство\" или \"эксплуатация\")."}},
        {402, 0, [](TPipe& p) { p.Loads[0].STEX = 1; }, {}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure by its norm and first message. Rows without messages show the
        // norm alone, since there is no first element to read.
        SCOPED_TRACE(testing::Message() << "norm " << c.norm << ", " << (c.lines.empty() ? "" : Cp1251ToUtf8(c.lines[0])));
        Build(c.norm);
        // Has to come after Build, which sets up the pipeline that this value belongs to.
        pipeline->cDopRe = c.extraModes;
        c.change(*PipeOf(2));
        // Every message gets the same prefix and its own line end, so the listing must match in
        // wording, order and number of lines.
        std::string expected;
        for (const char* line : c.lines)
            expected += std::string("[Предупреждение] Узел №2. Тройник: ") + line + "\n";
        CheckWarningCount = 0;
        bool passed = false;
        EXPECT_TEXT_EQ(expected.c_str(), Check(&passed).c_str());
        EXPECT_TRUE(passed);
        // One warning is counted per printed line; the material type under norm 4 therefore counts
        // twice.
        EXPECT_EQ(static_cast<int>(c.lines.size()), CheckWarningCount);
    }
}

// The main pipe reaches 219 / 2 = 109.5 from its axis. A branch whose next section lies at 100 is
// still inside it and gives the message, while one at 110 is just outside and does not.
TEST_F(TroinikCheckTest, ShortBranchIntervalLiesInsideTheMainPipe)
{
    Build(1, 90.0f, 100.0f);
    EXPECT_EQ(1, Count(Check(), "на штуцере обнаружены сечения внутри магистрали"));
    Build(1, 90.0f, 110.0f);
    EXPECT_EQ(0, Count(Check(), "на штуцере обнаружены сечения внутри магистрали"));
}

// The comparison needs a load record from each pipe. An empty list ends the check with the range
// error instead of being skipped or taken as equal, so a caller has to expect an exception here
// and not a result of false.
TEST_F(TroinikCheckTest, PipeWithoutLoadRecordsStopsTheCheck)
{
    Build(1);
    PipeOf(3)->Loads.Resize(0);
    TScratchFile listing;
    // CheckModel is called directly with a local scratch file, as the exception would leave the
    // Check helper before it could return a listing.
    EXPECT_THROW_TEXT(tee->CheckModel(listing.File, 0), "Нарушение дипазона");
}
} // namespace
