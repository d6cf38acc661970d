/*
 * Runs the document's input check on small models built in memory and compares the Russian text it
 * writes to a listing file. Each test sets document fields or adds elements, passes a check kind
 * from 1 to 5 and counts exact message lines, so a changed word or blank in a message fails a
 * test. Errors make the check answer false, while warnings alone leave it true. Modal results and
 * the progress callback reach the check through globals, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include "Damper.h"
#include "Ground.h"
#include "GroundProps.h"
#include "DocumentFixture.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mat.h"
#include "NormTable.h"
#include "ModelPlacing.h"
#include "Node.h"
#include "Prug.h"
#include "ProgressCallback.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SpringTables.h"
#include "UpOpor.h"
#include "Vibr.h"

namespace {

// The closing line of a listing with nothing to report. It ends in an empty line, which the
// comparison of the full text relies on.
const char Totals0[] = "--------------------  Ошибки 0, Предупреждения 0 --------------------\n\n";

// Holds the listing path and the helpers the tests share. Check runs the check and returns its
// text, Count tells how often a message stands in it, and SetModes supplies the modal results that
// the seismic and dynamic step checks read.
class InputCheckTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Listing = Folder + "p.outp";
    }
    void TearDown() override
    {
        // ModeResults outlives the fixture because it is a global. Deleting the set and nulling
        // the pointer keeps the next test from seeing these modes or freeing them twice; deleting
        // null is harmless for tests that set no modes.
        delete ModeResults;
        ModeResults = nullptr;
        // A callback left installed would be called by checks in later tests, and one that returns
        // 0 would abort them.
        ProgressCallback = nullptr;
        DocumentTest::TearDown();
    }
    // The lines the check wrote, the heading and totals included.
    std::string Check(int kind, bool* passed = nullptr)
    {
        // The check appends to its listing, so without the removal a second call in the same test
        // would also count the lines of the first. Removing a file that does not exist yet is no
        // error.
        std::filesystem::remove(Listing);
        const bool answer = document.RunInputCheck(Listing.c_str(), kind);
        if (passed != nullptr)
            *passed = answer;
        return Read(Listing);
    }
    // Counts matches by resuming the search one character after the last hit, so overlapping ones
    // count too: "aa" is found twice in "aaa". Tests expect 1 rather than mere presence, which
    // also catches a message written twice.
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    // Replaces the global modal results and frees the previous set first, so it can be called
    // repeatedly in a test. An empty vector gives a set that exists but has no modes, which is a
    // different case from a null ModeResults.
    void SetModes(std::vector<float> frequencies)
    {
        delete ModeResults;
        ModeResults = new TResFreq(Folder + "p");
        ModeResults->SetFrequencies(std::move(frequencies));
    }
    std::string Listing;
};

TEST_F(InputCheckTest, ACleanModelGivesTheHeadingAndZeroTotals)
{
    bool passed = false;
    const std::string text = Check(1, &passed);
    EXPECT_TRUE(passed);
    // The whole text is compared, so any extra line fails here. After the heading come an empty
    // line and a line holding a single blank.
    EXPECT_EQ(std::string("---------------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ---------------------\n\n \n") + Totals0,
              text);
    // Lines are appended to what the listing holds.
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the check opens the file. Opening it this way also truncates what the first check
        // wrote.
        std::ofstream(Listing) << "before\n";
    }
    // Called directly because the Check helper would delete the prepared listing.
    EXPECT_TRUE(document.RunInputCheck(Listing.c_str(), 1));
    // Position 0 proves both that the old text is kept and that the heading follows it at once.
    EXPECT_EQ(0u, Read(Listing).find("before\n---"));
}

TEST_F(InputCheckTest, AListingThatCannotBeOpenedFailsWithoutALine)
{
    // The folder "no/such" is never created, so the listing cannot be opened, and the answer must
    // be false although the model itself has no errors.
    EXPECT_FALSE(document.RunInputCheck((Folder + "no/such/p.outp").c_str(), 1));
}

TEST_F(InputCheckTest, StaticCheckUnderANormWithHistoriesWarnsOnce)
{
    document.NormCode = 4;
    bool passed = false;
    const std::string text = Check(1, &passed);
    EXPECT_TRUE(passed);
    EXPECT_EQ(1, Count(text, "[Предупреждение] Общие данные: Температурные истории не заданы\n"));
    // The blank after the 1 belongs to the pattern; without it 10 or more warnings would match as
    // well.
    EXPECT_EQ(1, Count(text, "Ошибки 0, Предупреждения 1 "));
    // Other kinds do not ask for histories.
    EXPECT_EQ(0, Count(Check(2), "Температурные"));
}

TEST_F(InputCheckTest, CombinationsWithZeroFactorsAreErrors)
{
    // One variant with factor 0 leaves the combination without any effective load. The variant
    // count is set first so that index 0 exists when the factor is stored.
    auto* combination = new TLoadCombination(&document);
    combination->SetVariantCount(1);
    combination->SetFactor(0, 0.0f);
    document.LoadCombinations.Append(combination);
    bool passed = true;
    const std::string text = Check(1, &passed);
    EXPECT_FALSE(passed);
    EXPECT_EQ(1, Count(text, "[Ошибка] Общие данные: комбинация нагрузок №1 с нулевыми коэффициентами\n"));
}

// The project-wide lines about soils, friction at the test stage and the
// springs' analysis kind, each by its text, and where each must stay away.
TEST_F(InputCheckTest, SoilFrictionAndSpringLinesByTheirTexts)
{
    const std::string soil = "[Ошибка] Общие данные: не заданы свойства грунтов\n";
    const std::string friction = "[Ошибка] Общие данные: Расчёт с учётом трения на этапе испытаний при заклиненных "
                                 "пружинных опорах не реализован\n";
    // Both spring warnings end alike, so the shared part starts at the closing quote of the old
    // analysis kind's name. The two texts differ just in that name, which is what tells NRSta 1
    // and 10 from 8 and 12.
    const std::string tail = "\"\n    на \"Расчёт с заданными жёсткостями и рабочими нагрузками пружин\",\n    так "
                             "как в модели отсутствуют пружины с подбираемыми характеристиками.\n";
    const std::string springsA = "[Предупреждение] Общие данные: Изменён вид расчёта \"Расчёт с определением "
                                 "рабочих нагрузок и жёсткостей пружин" + tail;
    const std::string springsB = "[Предупреждение] Общие данные: Изменён вид расчёта \"Расчёт с определением только "
                                 "рабочих нагрузок пружин" + tail;
    enum What { Soil, Friction, Springs };
    // One row is one model, and its meaning depends on Kind, since the number fields are reused.
    // Line points to the message expected, or is null when none of the four may appear.
    const struct {
        const char* Name;
        What Kind;
        int Value;      // soil: the element's kind; friction: "UOG"; springs: NRSta
        float Friction; // friction: both coefficients; soil: 1 with a soil set; springs: the selection flag
        int Other;      // friction: TypTre and uTrenIsp; else unused
        const std::string* Line;
    } cases[] = {
        {"trench soil, no soil set", Soil, 1, 0.0f, 0, &soil},
        {"trench soil with a soil set", Soil, 1, 1.0f, 0, nullptr},
        {"bedding soil, no soil set", Soil, 2, 0.0f, 0, nullptr},
        {"blocked spring support with friction", Friction, 0, 0.3f, 1, &friction},
        {"blocked spring support without friction", Friction, 0, 0.0f, 1, nullptr},
        {"released spring support with friction", Friction, 1, 0.3f, 1, nullptr},
        {"no friction at the test stage", Friction, 0, 0.3f, 0, nullptr},
        {"hanger not selected, NRSta 1", Springs, 1, 0.0f, 0, &springsA},
        {"hanger not selected, NRSta 10", Springs, 10, 0.0f, 0, &springsA},
        {"hanger not selected, NRSta 8", Springs, 8, 0.0f, 0, &springsB},
        {"hanger not selected, NRSta 12", Springs, 12, 0.0f, 0, &springsB},
        {"hanger not selected, NRSta 2", Springs, 2, 0.0f, 0, nullptr},
        {"hanger to be selected, NRSta 1", Springs, 1, 1.0f, 0, nullptr},
    };
    for (const auto& c : cases) {
        document.DeleteContents();
        // Set back for every row, because the friction rows switch these on and a later row must
        // not inherit them.
        document.TypTre = 0;
        document.uTrenIsp = 0;
        TSuperElement* run = AddRun(1, 1, 2);
        switch (c.Kind) {
        case Soil: {
            auto* ground = new TGround();
            ground->GrnExist = c.Value;
            run->GetSection(0)->AttachElement(ground);
            // For soil rows this number is a flag: 1 adds an empty soil set, and its mere presence
            // in the list is enough to silence the error.
            if (c.Friction > 0.0f)
                document.GroundPropsList.Append(new TGroundProps());
            break;
        }
        case Friction: {
            auto* support = PutElement<TUpOpor>(run->GetSection(1));
            support->TestState = c.Value;
            support->AxialFriction = support->LateralFriction = c.Friction;
            // On in every friction row, so the outcome rests on the support's state, its
            // coefficients and uTrenIsp.
            document.TypTre = 1;
            document.uTrenIsp = c.Other;
            break;
        }
        case Springs: {
            auto* hanger = PutElement<TPrug>(run->GetSection(1));
            hanger->SpringType = HangerTypeOst80;
            // The flag travels in a float field: 0.0 becomes 0, not selected, and 1.0 becomes 1,
            // to be selected.
            hanger->SelectionFlag = static_cast<std::int32_t>(c.Friction);
            document.NRSta = c.Value;
            break;
        }
        }
        const std::string text = Check(1);
        // Addresses are compared, not texts, so a row demands its own line once and the other
        // three not at all. With NRSta 8, springsB must count 1 and soil, friction and springsA 0.
        for (const std::string* line : {&soil, &friction, &springsA, &springsB})
            EXPECT_EQ(line == c.Line ? 1 : 0, Count(text, *line)) << c.Name << "\n" << text;
    }
}

// A run's errors are followed once by where its values are typed in, before
// the totals; the project's own errors are not.
TEST_F(InputCheckTest, RunErrorsAreFollowedByWhereTheirValuesAreTyped)
{
    const std::string where = "Значения участков задаются в панели ввода (Вид -> Панель ввода), вкладка \"Детали\"";
    const struct {
        const char* What;
        bool Runs; // else a combination without factors only
        const char* Error;
        int Where;
    } cases[] = {
        {"two runs of pipes without material", true, "Общие: Модуль упругости в холодном состоянии", 1},
        {"a combination without factors", false, "комбинация нагрузок №1 с нулевыми коэффициентами", 0},
    };
    for (const auto& c : cases) {
        document.DeleteContents();
        if (c.Runs) {
            AddRun(1, 1, 2);
            // Two faulty runs show that the hint is written once for the listing and not once per
            // run.
            AddRun(2, 2, 3);
        } else {
            auto* combination = new TLoadCombination(&document);
            combination->SetVariantCount(1);
            combination->SetFactor(0, 0.0f);
            document.LoadCombinations.Append(combination);
        }
        bool passed = true;
        const std::string text = Check(1, &passed);
        EXPECT_FALSE(passed) << c.What;
        EXPECT_NE(std::string::npos, text.find(c.Error)) << c.What << "\n" << text;
        EXPECT_EQ(c.Where, Count(text, where)) << c.What << "\n" << text;
        // Checked just where the hint is expected: a missing one gives npos, the largest value,
        // and the comparison would fail.
        if (c.Where > 0)
            EXPECT_LT(text.find(where), text.find("--------------------  Ошибки ")) << c.What;
    }
}

TEST_F(InputCheckTest, MaterialsWithoutPropertiesOrOfAnotherNorm)
{
    document.NormCode = 1;
    // Material 1: no properties, used by a visible pipe; material 2 of
    // another norm, used; material 3 of that norm, unused.
    int other = 0;
    // Takes the first code that differs from norm 1 and also has a document name, so the test does
    // not depend on one particular norm.
    for (int code : {2, 3, 4, 7, 202, 302, 402, 702})
        if (NormsDiffer(code, 1) && GetNormDocumentName(code) != nullptr) {
            other = code;
            break;
        }
    // Stops the test here if no code fits, because the name is later turned into a std::string,
    // which must not be built from null.
    ASSERT_NE(0, other);
    // List order gives the material numbers in the messages: №1 is of norm 1, №2 and №3 of the
    // other.
    for (int norm : {1, other, other}) {
        auto* material = new TMat(norm);
        material->Name = "Сталь";
        document.Materials.Append(material);
    }
    TSuperElement* run = AddRun(1, 1, 2, 2);
    // MatDB counts from 1. No segment names material 3, which makes its foreign norm a warning
    // instead of an error.
    run->GetSection(0)->Segment->MatDB = 1;
    run->GetSection(1)->Segment->MatDB = 2;
    const std::string text = Check(1);
    EXPECT_EQ(1, Count(text, "[Ошибка] Общие данные: Отсутствуют свойства материала №1 'Сталь'\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Общие данные: Используемый материал №2 'Сталь' предназначен для норм " +
                                 std::string(GetNormDocumentName(other))));
    EXPECT_EQ(1, Count(text, "[Предупреждение] Общие данные: Материал №3 'Сталь' предназначен для норм "));
    // Material 2 has no properties either, but it is reported for its norm.
    EXPECT_EQ(1, Count(text, "Отсутствуют свойства материала №2"));
    EXPECT_EQ(0, Count(text, "Отсутствуют свойства материала №3"));
}

// Numbers in the messages are positions within each list, so the used and the formed superelement
// are both №1. The idle one is second in its list and has no nodes, yet being inactive it must
// produce no line.
TEST_F(InputCheckTest, MatrixSuperelements)
{
    AddRun(1, 1, 2);
    auto* used = new TMSE();
    document.UMSEList.Append(used);
    auto* formed = new TMSE();
    formed->SetMatrixFileName((Folder + "none/m.se").c_str());
    formed->Nodes.push_back({2, 0, 0, 0});
    // The run joins nodes 1 and 2, so node 2 is found and node 9 is not.
    formed->Nodes.push_back({9, 0, 0, 0});
    document.FMSEList.Append(formed);
    auto* idle = new TMSE();
    idle->Active = 0;
    document.FMSEList.Append(idle);

    const std::string text = Check(1);
    EXPECT_EQ(1, Count(text, "[Ошибка] Учёт матричных СЭ: МСЭ №1 не содержит стыковочных узлов\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Формирование матричных СЭ: Директория \"" + Folder +
                                 "none/\" для МСЭ №1 не существует\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Формирование матричных СЭ: Узел №9 отсутствует в модели для МСЭ №1\n"));
    EXPECT_EQ(0, Count(text, "Узел №2 "));
    EXPECT_EQ(0, Count(text, "МСЭ №2"));
}

TEST_F(InputCheckTest, SeismicDesignActions)
{
    EXPECT_EQ(1, Count(Check(3), "[Ошибка] Сейсмовоздействия: не задано ни одного воздействия\n"));

    auto* spectrum = new TSeismAffect(SeismSpectrumProjections);
    spectrum->FrequencyUnit = 1;
    spectrum->AppendPoint(2.0f, 1.0f);
    document.SeismAffects.Append(spectrum);
    document.SeismAffects.Append(new TSeismAffect(SeismAccelerogramProjections));
    // Action numbers count from 1 and two actions exist: 3 is past the end, 0 is before the start,
    // 1 finds the spectrum and 2 finds the accelerogram, which has no points.
    for (int k : {3, 0, 1, 2}) {
        auto* design = new TSeismParams();
        design->ActionNumber = k;
        document.SeismParamsList.Append(design);
    }
    document.MetSeism = 0;
    std::string text = Check(3);
    EXPECT_EQ(1, Count(text, "[Ошибка] Расчётное сейсмовоздействие №3 : воздействие не найдено\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Расчётное сейсмовоздействие №0 : воздействие не найдено\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Расчётное сейсмовоздействие №2: не задано ни одной точки\n"));
    // Without modal results, or with a set without modes, nothing is compared.
    EXPECT_EQ(0, Count(text, "собственная частота"));
    SetModes({});
    EXPECT_EQ(0, Count(Check(3), "собственная частота"));

    // The first frequency below the spectrum's first.
    SetModes({1.5f, 40.0f});
    // Mode 2 decides the step: 1 / 40 Hz is 0.025 s, a sixth of it about 0.0042 s, and 0.01 s is
    // larger. Mode 1 would allow about 0.11 s and give no warning.
    document.cFormSei = 2;
    document.DelTimeSeiStep = 0.01f;
    text = Check(3);
    EXPECT_EQ(1, Count(text, "[Ошибка] Расчётное сейсмовоздействие №1: Первая собственная частота меньше первой "
                             "частоты спектра ответов\n"));
    // The accelerogram's step against 1/6 of the period of mode 2 (40 Hz).
    EXPECT_EQ(1, Count(text, "[Предупреждение] Шаг интегрирования 0.01 сек больше 1/6 минимального периода 0.025 "
                             "сек (частота 40.000 Гц)\n"));
    // A mode number past the modes found takes the last one.
    document.cFormSei = 7;
    EXPECT_EQ(1, Count(Check(3), "(частота 40.000 Гц)"));
    // In rad/s the spectrum starts at 2 * 2pi, above 1.5 Hz as well; at 0.1
    // rad/s no longer.
    spectrum->FrequencyUnit = 0;
    // 0.1 rad/s is about 0.016 Hz, well below the first mode at 1.5 Hz, so the spectrum now covers
    // it.
    spectrum->Points[0].X = 0.1f;
    EXPECT_EQ(0, Count(Check(3), "собственная частота"));
}

// The damper warnings depend on the method: they appear for kind 3 with MetSeism 0 and vanish with
// 1. Kind 2 gives the first of them as well.
TEST_F(InputCheckTest, DampersUnderTheModalMethods)
{
    TNode* node = document.GetOrCreateNode(2);
    node->GetOrCreateDamper();
    auto* design = new TSeismParams();
    design->ActionNumber = 1;
    document.SeismParamsList.Append(design);
    auto* action = new TSeismAffect(SeismSpectrumModulus);
    action->AppendPoint(1.0f, 1.0f);
    document.SeismAffects.Append(action);
    document.MetSeism = 0;
    std::string text = Check(3);
    EXPECT_EQ(1, Count(text, "[Предупреждение] Расчёт с учётом демпферов методом разложения по собственным формам "
                             "не реализован.\n                 Для учёта демпферов"));
    EXPECT_EQ(1, Count(text, "[Предупреждение] Демпферы учтены не будут.\n"));
    EXPECT_EQ(1, Count(Check(2), "Расчёт с учётом демпферов"));
    document.MetSeism = 1;
    EXPECT_EQ(0, Count(Check(3), "демпфер"));
}

TEST_F(InputCheckTest, VibrationActions)
{
    // The run's own checks add their lines; only the action lines count here.
    TSuperElement* run = AddRun(1, 1, 2);
    auto* vibr = new TVibr();
    vibr->ActionNumber = 0;
    run->GetSection(1)->AttachElement(vibr);
    // With NRVib 1 the vibration actions are not looked at, so even the bad number 0 stays
    // unreported until NRVib is 2.
    document.NRVib = 1;
    EXPECT_EQ(0, Count(Check(4), "Вибровоздейств"));

    document.NRVib = 2;
    std::string text = Check(4);
    // A number below 1 on a run names no action.
    EXPECT_EQ(1, Count(text, "[Ошибка] Участок №1(1). Вибровоздействие 0 не найдено.\n"));
    // A load on a run counts as a given action even when its number is invalid, so this error does
    // not come on top of the other.
    EXPECT_EQ(0, Count(text, "не задано ни одного полигармонического"));

    // Taken off the section before the delete, so that its element list keeps no dangling pointer
    // for the next check.
    run->GetSection(1)->Elements.Remove(vibr);
    delete vibr;
    text = Check(4);
    EXPECT_EQ(1, Count(text, "[Ошибка]. Вибровоздействия: не задано ни одного полигармонического воздействия\n"));

    document.GetOrCreateNode(2)->GetOrCreateVibr()->ActionNumber = 3;
    text = Check(4);
    EXPECT_EQ(1, Count(text, "[Ошибка] Узел №2. Вибровоздействие 3 не найдено.\n"));
}

TEST_F(InputCheckTest, DynamicActionsAtNodesAndTheStep)
{
    EXPECT_EQ(1, Count(Check(5), "[Ошибка] Динамические воздействия: не заданы воздействия!\n"));

    auto* pressure = new TDynAffect();
    // Kind 11 is refused at a node as a pressure and kind 21 as a force modulus, although both
    // actions are found by number.
    pressure->Init(11);
    document.DynAffects.Append(pressure);
    auto* force = new TDynAffect();
    force->Init(21);
    document.DynAffects.Append(force);
    document.GetOrCreateNode(1)->GetOrCreateDyn()->ActionNumber = 1;
    document.GetOrCreateNode(2)->GetOrCreateDyn()->ActionNumber = 2;
    document.GetOrCreateNode(3)->GetOrCreateDyn()->ActionNumber = 0;
    document.GetOrCreateNode(3)->GetOrCreateDamper();
    // A run's load naming action 0 names none (it would be run against no
    // action).
    auto* onRun = new TDyn();
    onRun->ActionNumber = 0;
    AddRun(1, 1, 2)->GetSection(1)->AttachElement(onRun);
    document.MetDyn = 0;
    // Far past the two modes set below, so the last one, 2 Hz, is used: its period is 0.5 s, a
    // sixth is about 0.083 s, and the step of 0.5 s exceeds it.
    document.cFormDyn = 0x7FFFFFFF;
    document.DelTimeDyn = 0.5f;
    SetModes({1.0f, 2.0f});
    const std::string text = Check(5);
    EXPECT_EQ(1, Count(text, "[Ошибка] Узел №1. Динамическое воздействие 1: невозможно задать давление в узле.\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Узел №2. Динамическое воздействие 2: невозможно задать модуль силы в узле.\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Узел №3. Динамическое воздействие 0 не найдено.\n"));
    EXPECT_EQ(1, Count(text, "[Ошибка] Участок №1(1). Динамическое воздействие 0 не найдено.\n"));
    EXPECT_EQ(1, Count(text, "(частота 2.000 Гц)"));
    EXPECT_EQ(1, Count(text, "Расчёт с учётом демпферов"));
    EXPECT_EQ(0, Count(text, "не заданы воздействия"));
}

TEST_F(InputCheckTest, AnAbortInTheProgressWindowEndsWithoutTotals)
{
    AddRun(1, 1, 2);
    // Returning 0 asks for the abort. The expected values show that the position counts from 1 and
    // that the maximum is the number of runs, here one.
    ProgressCallback = [](const char*, const char* text, std::int32_t max, std::int32_t position) -> std::int32_t {
        EXPECT_STREQ("Проверка участков", text);
        EXPECT_EQ(1, max);
        EXPECT_EQ(1, position);
        return 0;
    };
    bool passed = true;
    const std::string text = Check(1, &passed);
    EXPECT_FALSE(passed);
    // The totals line contains this word, so a count of 0 shows that the check stopped before
    // writing it.
    EXPECT_EQ(0, Count(text, "Ошибки"));
}

} // namespace
