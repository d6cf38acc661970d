// The vibration strength assessment through the stand-in vibration library:
// the report's headings and the library's verdicts per side of each point,
// the refusals before a report is made, and the library's own checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "ActionBinding.h"
#include "Armature.h"
#include "Elbow.h"
#include "ElementKindTable.h"
#include "ModelPlacing.h"
#include "ResVibr.h"
#include "ResultCheckFixture.h"
#include "SharedLibrary.h"
#include "SlideOpor.h"
#include "Troinik.h"
#include "Vibr.h"
#include "VibrAffect.h"
#include "VibrMeterage.h"

namespace {

class VibrationStrengthTest : public ResultCheckFixture {
protected:
    void SetUp() override
    {
        ResultCheckFixture::SetUp();
        auto* action = new TVibrAffect();
        for (const float f : {10.0f, 5.0f})
            action->AppendHarmonic({1.0f, f, 0.0f});
        document.VibrAffects.Append(action);
        PutElement<TVibr>(run->GetSection(1))->ActionNumber = 1;
        document.NRVib = 2;
        // The last leg is a valve; a sliding support at section 2.
        TSection* last = run->GetSection(2);
        delete last->Segment;
        SetSegment(last, new TArmature());
        run->RebuildSegmentList();
        run->UpdateGeometry();
        PutElement<TSlideOpor>(last);
        for (int i = 0; i < 3; ++i) {
            run->GetSection(i)->Segment->Sigm1 = 100.0f;
            run->GetSection(i)->Segment->Nsig = 2.0f;
        }
        checks.ReportsFolder = Folder + "reports/";
    }
    // Static stresses of stage code 2: element e starts at 100 + 10 e and
    // ends at 105 + 10 e. Vibration stresses per step (5 and 10 Hz): start
    // and end of each element as listed.
    void WriteResults(std::int32_t stressCode = 2)
    {
        stresses.assign(E * 4, 0.0f);
        for (int e = 0; e < E; ++e) {
            Stress(0, e)[0] = 100.0f + 10.0f * e;
            Stress(0, e)[2] = 105.0f + 10.0f * e;
        }
        WriteStatic({}, {}, {stressCode});
        const float vibration[2][E][2] = {{{30, 20}, {40, 1}, {70, 0}}, {{60, 10}, {45, 2}, {3, 0}}};
        TResultFileWriter writer;
        writer.Head(202505, {2, 0, 2});
        for (const auto& step : vibration) {
            writer.Repeat(0.0f, P * 6);
            for (const auto& element : step)
                writer.Floats({element[0], 0.0f, element[1], 0.0f});
        }
        ASSERT_TRUE(writer.Save(Folder + "proj.rvib"));
        document.LoadResults(0);
        ASSERT_NE(nullptr, VibrationResults);
        ASSERT_EQ(2, VibrationResults->FrequencyCount);
    }
    static std::string Heading(int section, int kind)
    {
        return "Участок №1 (1-2), сечение №" + std::to_string(section) + " (" + GetElementKindName(kind) + ")";
    }
    static std::vector<std::string> Verdict(const char* stress, const char* largest, const char* frequency,
                                            bool passed)
    {
        return {std::string("\tСтатическое напряжение ") + stress + " МПа",
                std::string("\tНаибольшая амплитуда напряжений ") + largest + " МПа при " + frequency +
                    " Гц, допускаемая 50.000 МПа",
                passed ? "\tВибропрочность обеспечена" : "\tВибропрочность не обеспечена"};
    }
};

TEST_F(VibrationStrengthTest, EverySideOfEverySectionButTheLastIsJudgedByTheLibrary)
{
    WriteResults();
    document.CheckVibrationStrength();
    const std::string path = checks.ReportsFolder + "VibrStrength_1.txt";
    ASSERT_EQ(1u, dialogs.Shown.size());
    EXPECT_EQ(path, dialogs.Shown[0].Path);
    EXPECT_EQ("Результаты проверки вибропрочности", dialogs.Shown[0].Caption);

    std::vector<std::string> expected = {"----------------- ПРОВЕРКА ВИБРОПРОЧНОСТИ  ------------------", ""};
    const auto block = [&](const std::string& heading, const std::vector<std::string>& lines) {
        expected.push_back(heading);
        expected.insert(expected.end(), lines.begin(), lines.end());
        expected.push_back("");
    };
    // The first section has no side before it.
    block(Heading(0, 101), Verdict("100.000", "60.000", "10.000", false));
    block(Heading(1, 101), Verdict("105.000", "20.000", "5.000", true));
    block(Heading(1, 101), Verdict("110.000", "45.000", "10.000", true));
    std::vector<std::string> supported = Verdict("115.000", "2.000", "10.000", true);
    supported.push_back("ПРЕДУПРЕЖДЕНИЕ: в сечении установлена опорная конструкция");
    block(Heading(2, 101), supported);
    block(Heading(2, 104), {"\tПрочность детали данного типа не оценивается"});
    EXPECT_EQ(expected, Lines(path));

    // The library stays loaded; the next report gets the next number.
    EXPECT_TRUE(IsSharedLibraryLoaded(ProgramFolder() + SharedLibraryFileName("wendle.dll")));
    document.CheckVibrationStrength();
    EXPECT_EQ(checks.ReportsFolder + "VibrStrength_2.txt", dialogs.Shown.at(1).Path);
    EXPECT_EQ(expected, Lines(dialogs.Shown[1].Path));
}

TEST_F(VibrationStrengthTest, MeasurementsGoWithThePointsOfTheirSection)
{
    WriteResults();
    document.NRVib = 1;
    document.CheckVibrationStrength();
    EXPECT_EQ((std::vector<std::string>{
                  "Требуются результаты виброизмерений для оценки вибропрочности при расчёте по собственным формам!"}),
              monitor.Balloons);
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_FALSE(std::filesystem::exists(checks.ReportsFolder + "VibrStrength_1.txt"));

    auto* meterage = PutElement<TVibrMeterage>(run->GetSection(1));
    meterage->AppendPoint()->f = 5.0f;
    meterage->AppendPoint()->f = 10.0f;
    document.CheckVibrationStrength();
    const std::vector<std::string> lines = Lines(checks.ReportsFolder + "VibrStrength_1.txt");
    ASSERT_EQ(2u + 2 * 6, lines.size());
    EXPECT_EQ(Heading(1, 101), lines[2]);
    EXPECT_EQ("\tТочек виброизмерений: 2", lines[3]);
    EXPECT_EQ(Heading(1, 101), lines[8]);
    EXPECT_EQ("\tТочек виброизмерений: 2", lines[9]);
    EXPECT_EQ(Verdict("110.000", "45.000", "10.000", true)[1], lines[11]);

    // Any other kind of vibration analysis does nothing.
    document.NRVib = 0;
    document.CheckVibrationStrength();
    EXPECT_EQ(1u, dialogs.Shown.size());
}

TEST_F(VibrationStrengthTest, MissingResultsOrStressStageRefuseBeforeAnyReport)
{
    TActionBinding binding;
    document.CheckVibrationStrengthUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    document.CheckVibrationStrength();
    EXPECT_EQ((std::vector<std::string>{"Для оценки вибропрочности необходимы результаты статического расчёта"}),
              monitor.Balloons);

    // Stress stages of other codes only.
    WriteResults(3);
    document.CheckVibrationStrengthUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    monitor.Balloons.clear();
    document.CheckVibrationStrength();
    ASSERT_EQ(1u, monitor.Balloons.size());
    EXPECT_EQ(BalloonWarning, monitor.BalloonFlags.back());
    EXPECT_FALSE(std::filesystem::exists(checks.ReportsFolder));

    // Static results alone.
    document.DestroyAllResults();
    std::filesystem::remove(Folder + "proj.rvib");
    WriteStatic({}, {}, {2});
    monitor.Balloons.clear();
    document.CheckVibrationStrength();
    EXPECT_EQ((std::vector<std::string>{"Для оценки вибропрочности необходимы результаты вибрационного расчёта"}),
              monitor.Balloons);
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Run 1 ends and runs 2 and 3 start at node 2, which carries a tee and a
// support: 8 result points, 5 elements, one tee.
TEST_F(VibrationStrengthTest, ATeeNodeJudgesTheEndOfEveryRunAndTheTee)
{
    for (const auto& [number, end] : {std::pair{2, 3}, std::pair{3, 4}}) {
        TSuperElement* branch = AddRun(number, 2, end, 1);
        branch->GetSection(0)->Segment->Sigm1 = 100.0f;
        branch->GetSection(0)->Segment->Nsig = 2.0f;
    }
    TNode* node = document.GetOrCreateNode(2);
    PutElement<TTroinik>(node);
    PutElement<TSlideOpor>(node);
    constexpr int Points = 8, Elements = 5;
    // Static: element e from 100 + 10 e to 105 + 10 e, the tee 77. Vibration
    // at 5 Hz: element e from 10 (e + 1) to 5 (e + 1), the tee 12; at 10 Hz
    // all 1, the tee 55.
    TResultFileWriter stac;
    stac.Head(202505, {0, 0, 1}).Int32(2);
    for (int e = 0; e < Elements; ++e)
        stac.Floats({100.0f + 10.0f * e, 0.0f, 105.0f + 10.0f * e, 0.0f});
    stac.Floats({77.0f, 0.0f});
    ASSERT_TRUE(stac.Save(Folder + "proj.rsta"));
    Write("proj.lsta", ResultWords({202505, 0}));
    Write("proj.apu", ResultWords({202505, 0}));
    TResultFileWriter vibr;
    vibr.Head(202505, {2, 0, 2});
    for (int k = 0; k < 2; ++k) {
        vibr.Repeat(0.0f, Points * 6);
        for (int e = 0; e < Elements; ++e)
            vibr.Floats({k == 0 ? 10.0f * (e + 1) : 1.0f, 0.0f, k == 0 ? 5.0f * (e + 1) : 1.0f, 0.0f});
        vibr.Floats({k == 0 ? 12.0f : 55.0f, 0.0f});
    }
    ASSERT_TRUE(vibr.Save(Folder + "proj.rvib"));
    document.LoadResults(0);
    ASSERT_NE(nullptr, VibrationResults);
    // A tee put on node 4 after the analysis: the results do not list it.
    PutElement<TTroinik>(document.GetOrCreateNode(4));

    document.CheckVibrationStrength();
    ASSERT_EQ(1u, dialogs.Shown.size());
    const std::vector<std::string> lines = Lines(dialogs.Shown[0].Path);
    const auto first = std::find(lines.begin(), lines.end(), "Узел №2. Участок №1 (1-2)");
    ASSERT_NE(lines.end(), first);
    std::vector<std::string> expected;
    const auto end = [&](const char* heading, const char* stress, const char* largest, const char* frequency,
                         bool passed, bool supported) {
        expected.push_back(heading);
        const std::vector<std::string> verdict = Verdict(stress, largest, frequency, passed);
        expected.insert(expected.end(), verdict.begin(), verdict.end());
        if (supported)
            expected.push_back("ПРЕДУПРЕЖДЕНИЕ: в узле установлена опорная конструкция");
    };
    end("Узел №2. Участок №1 (1-2)", "125.000", "15.000", "5.000", true, true);
    end("Узел №2. Участок №2 (2-3)", "130.000", "40.000", "5.000", true, true);
    end("Узел №2. Участок №3 (2-4)", "140.000", "50.000", "5.000", true, true);
    end("Узел №2. Тройник", "77.000", "55.000", "10.000", false, false);
    expected.push_back("");
    end("Узел №4. Участок №3 (2-4)", "145.000", "25.000", "5.000", true, false);
    expected.push_back("Узел №4. Тройник");
    expected.push_back("\tТройник не найден в результатах статического расчёта");
    expected.push_back("");
    EXPECT_EQ(expected, std::vector<std::string>(first, lines.end()));
}

// Run 2 (nodes 5 to 6): a pipe, an elbow from section 1 and a pipe. Its
// points: 0, 1 to 4 for the elbow (3 its middle), 5, 6; after run 1's four
// points and three elements.
TEST_F(VibrationStrengthTest, AnElbowMiddleIsAssessedOnBothSidesAsTheElbow)
{
    TSuperElement* second = AddRun(2, 5, 6, 3);
    TSection* bend = second->GetSection(1);
    delete bend->Segment;
    auto* elbow = new TElbow();
    elbow->R = 200.0f;
    elbow->GetMiddleSection()->Increment = CVector3D(300.0f, 0.0f, 0.0f);
    SetSegment(bend, elbow);
    second->RebuildSegmentList();
    second->UpdateGeometry();
    for (int i = 0; i < 3; ++i) {
        second->GetSection(i)->Segment->Sigm1 = 100.0f;
        second->GetSection(i)->Segment->Nsig = 2.0f;
    }
    constexpr int Points = 4 + 7, Elements = 3 + 6;
    // Element e of run 2 (model element 3 + e): static from 100 + 10 e to
    // 105 + 10 e; vibration at 5 Hz from 10 (e + 1) to 5 (e + 1), at 10 Hz 1.
    TResultFileWriter stac;
    stac.Head(202505, {0, 0, 1}).Int32(2).Repeat(0.0f, 3 * 4);
    for (int e = 0; e < Elements - 3; ++e)
        stac.Floats({100.0f + 10.0f * e, 0.0f, 105.0f + 10.0f * e, 0.0f});
    ASSERT_TRUE(stac.Save(Folder + "proj.rsta"));
    Write("proj.lsta", ResultWords({202505, 0}));
    Write("proj.apu", ResultWords({202505, 0}));
    TResultFileWriter vibr;
    vibr.Head(202505, {2, 0, 2});
    for (int k = 0; k < 2; ++k) {
        vibr.Repeat(0.0f, Points * 6).Repeat(0.0f, 3 * 4);
        for (int e = 0; e < Elements - 3; ++e)
            vibr.Floats({k == 0 ? 10.0f * (e + 1) : 1.0f, 0.0f, k == 0 ? 5.0f * (e + 1) : 1.0f, 0.0f});
    }
    ASSERT_TRUE(vibr.Save(Folder + "proj.rvib"));
    document.LoadResults(0);
    ASSERT_NE(nullptr, VibrationResults);

    document.CheckVibrationStrength();
    ASSERT_EQ(1u, dialogs.Shown.size());
    const std::vector<std::string> lines = Lines(dialogs.Shown[0].Path);
    const std::string pipe = GetElementKindName(101), bent = GetElementKindName(102);
    const auto first = std::find(lines.begin(), lines.end(), "Участок №2 (5-6), сечение №0 (" + pipe + ")");
    ASSERT_NE(lines.end(), first);
    std::vector<std::string> expected;
    const auto block = [&](const std::string& heading, const char* stress, const char* largest,
                           const char* frequency, bool passed) {
        expected.push_back("Участок №2 (5-6), сечение №" + heading);
        const std::vector<std::string> verdict = Verdict(stress, largest, frequency, passed);
        expected.insert(expected.end(), verdict.begin(), verdict.end());
        expected.push_back("");
    };
    block("0 (" + pipe + ")", "100.000", "10.000", "5.000", true);
    block("1 (" + pipe + ")", "105.000", "5.000", "5.000", true);
    // After the elbow's start lies the elbow, though it is no leg vertex.
    block("1 (" + bent + ")", "110.000", "20.000", "5.000", true);
    // The middle: element 2 ends there, element 3 starts; the index is 1 + 1.
    block("2 (Отвод)", "125.000", "15.000", "5.000", true);
    block("2 (Отвод)", "130.000", "40.000", "5.000", true);
    // Section 2: the elbow before it, the pipe after it.
    block("2 (" + bent + ")", "145.000", "25.000", "5.000", true);
    block("2 (" + pipe + ")", "150.000", "60.000", "5.000", false);
    EXPECT_EQ(expected, std::vector<std::string>(first, lines.end()));
}

// The library on its own: counts that do not fit the block's capacity are
// refused before anything past the head is read.
TEST(VibrationLibraryTest, ABlockTooShortForItsCountsIsRefused)
{
    void* library = OpenSharedLibrary(ProgramFolder() + SharedLibraryFileName("wendle.dll"));
    ASSERT_NE(nullptr, library);
    using TCalc = int (*)(int, const void*);
    auto calc = reinterpret_cast<TCalc>(FindSharedLibrarySymbol(library, "CalcVibrStrength"));
    ASSERT_NE(nullptr, calc);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    std::uint32_t block[16] = {64};
    block[12] = 0; // measurement points
    block[13] = 1; // one step needs 136 bytes
    EXPECT_EQ(0, calc(fileno(file), block));
    const std::uint32_t tiny[1] = {4};
    EXPECT_EQ(0, calc(fileno(file), tiny));
    EXPECT_EQ(0, calc(fileno(file), nullptr));
    std::rewind(file);
    char text[512] = {};
    const std::size_t got = std::fread(text, 1, sizeof text - 1, file);
    EXPECT_EQ("\t[Ошибка] 0 точек и 1 шагов не помещаются в запись длиной 64\n"
              "\t[Ошибка] Запись вибропрочности короче заголовка\n",
              std::string(text, got));
    std::fclose(file);
    CloseSharedLibrary(library);
}

} // namespace
