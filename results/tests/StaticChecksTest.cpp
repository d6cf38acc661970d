// The exceedance section of the static results and the spring records.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "Cp1251Assert.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "ResultListing.h"
#include "SpringCatalogue.h"

namespace {

// The fixture's model (P = 14, E = 11, T = 2) with one stage of each kind:
// D {2}, F {2}, S {2}; H = 32, displacements at 32, forces at 368,
// stresses at 896, 1088 bytes in all.
constexpr int E = 11;

class StaticChecksTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        base = ScratchResultPath("checks");
        bytes = TResultFileWriter().Head(1, {1, 1, 1}).Int32(2).Int32(2).Int32(2).Repeat(0.0f, 1088 / 4 - 8);
        first->UpdateGeometry();
        slide = first->FindSlideOporAtSection(3);
        hanger = first->FindPrugAtSection(2);
        ASSERT_NE(nullptr, slide);
        ASSERT_NE(nullptr, hanger);
    }
    void TearDown() override
    {
        TResStac::DeleteResultFiles(base);
        std::remove((base + ".outp").c_str());
        ResultFixture::TearDown();
    }

    void Put(int offset, float value)
    {
        std::vector<unsigned char> raw = bytes.GetBytes();
        TResultFileWriter word;
        word.Float(value);
        std::copy(word.GetBytes().begin(), word.GetBytes().end(), raw.begin() + offset);
        bytes = TResultFileWriter();
        for (std::size_t i = 0; i < raw.size(); i += 4) {
            std::int32_t w = 0;
            std::memcpy(&w, raw.data() + i, 4);
            bytes.Int32(w);
        }
    }
    // Every element end gets an allowable, so that the stress check has
    // criteria to test against.
    void GiveAllowables(float allowable)
    {
        for (int element = 0; element < E; ++element) {
            PutStress(element, 1, allowable);
            PutStress(element, 3, allowable);
        }
    }
    void PutDisplacement(int point, int component, float value) { Put(32 + 24 * point + 4 * component, value); }
    // Global element number e: start stress, start allowable, end stress, end allowable.
    void PutStress(int element, int field, float value) { Put(896 + 16 * element + 4 * field, value); }
    void PutTee(int tee, float value, float allowable)
    {
        Put(896 + 16 * E + 8 * tee, value);
        Put(896 + 16 * E + 8 * tee + 4, allowable);
    }

    std::string Section()
    {
        EXPECT_TRUE(bytes.Save(base + ".rsta"));
        TResStac statics(base, &document);
        EXPECT_TRUE(statics.WriteExceedances((base + ".outp").c_str()));
        std::ifstream in(base + ".outp", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string base;
    TResultFileWriter bytes;
    TSlideOpor* slide = nullptr;
    TPrug* hanger = nullptr;
};

const char* const Banner = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ) -------------\n\n";
const char* const Caption = "Этап 1. Эффективные напряжения от веса и давления";

std::string Closing(int count)
{
    return " \n--------------------  Превышения " + std::to_string(count) + "  --------------------\n";
}

TEST_F(StaticChecksTest, WithoutExceedanceTheSectionIsTheBannerAndAZeroCount)
{
    GiveAllowables(1000.0f);
    EXPECT_EQ(71u, std::strlen(Banner));
    EXPECT_TEXT_EQ(Banner + Closing(0), Section());
    // A second section goes after a line feed.
    EXPECT_TEXT_EQ(Banner + Closing(0) + "\n" + Banner + Closing(0), Section());
}

TEST_F(StaticChecksTest, SlidingSupportsAreReportedOnlyAboveTheirAllowedDisplacement)
{
    // Section 3 of run 1 lies on the straight start leg along X: point 3.
    PutDisplacement(3, 0, 5.0f);
    PutDisplacement(3, 1, 3.0f);
    PutDisplacement(3, 2, 3.0f);
    struct TCase {
        float along;
        float across;
        int lines;
    };
    GiveAllowables(1000.0f);
    const TCase cases[] = {{0.0f, 0.0f, 0}, {5.0f, 0.0f, 0}, {4.9f, 0.0f, 1}, {0.0f, 3.0f, 0}, {0.0f, 2.9f, 1}, {1.0f, 1.0f, 2}};
    const std::string place = "[СТАЦ] Участок №1(3). Превышение допускаемого перемещения ";
    const std::string tail = " в скользящей опоре. Этап 2. Все нагрузки в рабочем состоянии (DISPL0)\n";
    for (const TCase& c : cases) {
        std::remove((base + ".outp").c_str());
        slide->Ldop1 = c.along;
        slide->Ldop2 = c.across;
        std::string lines;
        if (c.along != 0.0f && c.along < 5.0f)
            lines += place + "вдоль оси" + tail;
        if (c.across != 0.0f && c.across < 3.0f)
            lines += place + "поперёк оси" + tail;
        EXPECT_TEXT_EQ(Banner + lines + Closing(c.lines), Section()) << c.along << " " << c.across;
    }
}

TEST_F(StaticChecksTest, StressesAtOrAboveTheAllowableAreReportedOncePerPoint)
{
    // Run 1, point 1: the left pair has no allowable, the right one exceeds.
    PutStress(0, 2, 500.0f);
    PutStress(1, 0, 200.0f);
    PutStress(1, 1, 100.0f);
    // The middle of the elbow that starts at section 5 is point 7, the end of element 6.
    PutStress(6, 2, 300.0f);
    PutStress(6, 3, 100.0f);
    // Run 2: exactly the allowable at its start, a negative stress beyond it at its end.
    PutStress(10, 0, 100.0f);
    PutStress(10, 1, 100.0f);
    PutStress(10, 2, -150.0f);
    PutStress(10, 3, 100.0f);
    // Tee nodes 3 and 7: only the signed comparison counts.
    PutTee(0, -200.0f, 100.0f);
    PutTee(1, 100.0f, 100.0f);
    const std::string tail = std::string(". Превышение допускаемого напряжения. ") + Caption + " (STRESS0)\n";
    const std::string expected = std::string(Banner) + "[СТАЦ] Участок №1(1)" + tail + "[СТАЦ] Участок №1(5 отвод)" + tail +
                                 "[СТАЦ] Участок №2(0)" + tail + "[СТАЦ] Участок №2(1)" + tail + "[СТАЦ] Узел №7" + tail +
                                 Closing(5);
    EXPECT_TEXT_EQ(expected, Section());
}

// A solver that computes no allowables writes them as 0: the stage is then
// not checked at all, however far its stresses go, and the section says so
// instead of closing with a count that reads as a pass.
TEST_F(StaticChecksTest, AStageWithoutAllowablesIsSaidNotToBeChecked)
{
    const std::string unchecked = std::string("[СТАЦ] Допускаемые напряжения не вычислены (все равны 0): напряжения не "
                                              "проверялись. ") +
                                  Caption + " (STRESS0)\n";
    const std::string closing =
        " \n--------------------  Превышения 0, напряжения не проверены: критерии не вычислены  --------------------\n";
    EXPECT_TEXT_EQ(Banner + unchecked + closing, Section());
    // A pipe loaded far past any norm gives the same: nothing to test it against.
    for (int element = 0; element < E; ++element) {
        PutStress(element, 0, 1.0e6f);
        PutStress(element, 2, -1.0e6f);
    }
    PutTee(0, 1.0e6f, 0.0f);
    std::remove((base + ".outp").c_str());
    EXPECT_TEXT_EQ(Banner + unchecked + closing, Section());
    // One allowable anywhere makes the stage a checked one again.
    PutStress(4, 3, 100.0f);
    std::remove((base + ".outp").c_str());
    const std::string section = Section();
    EXPECT_EQ(std::string::npos, section.find("не вычислены")) << section;
    EXPECT_NE(std::string::npos, section.find("Превышения 1  ---")) << section;
}

// The closing line by what the section could check.
TEST(SectionClosingTest, TheCountLineSaysWhatWentUnchecked)
{
    struct TCase {
        int Count;
        TCheckTally Tally;
        const char* What;
        const char* Line;
    };
    const TCase cases[] = {
        {0, {2, 0}, "напряжения", "--------------------  Превышения 0  --------------------"},
        {3, {0, 0}, "напряжения", "--------------------  Превышения 3  --------------------"},
        {0, {0, 1}, "напряжения",
         "--------------------  Превышения 0, напряжения не проверены: критерии не вычислены  --------------------"},
        {2, {1, 3}, "напряжения",
         "--------------------  Превышения 2, не проверено этапов 3 из 4: критерии не вычислены  "
         "--------------------"},
        {0, {0, 1}, "амплитуды",
         "--------------------  Превышения 0, амплитуды не проверены: критерии не вычислены  --------------------"},
    };
    for (const TCase& c : cases) {
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(nullptr, stream);
        WriteSectionClosing(stream, c.Count, c.Tally, c.What);
        std::rewind(stream);
        char text[256] = "";
        const std::size_t read = std::fread(text, 1, sizeof text - 1, stream);
        std::fclose(stream);
        EXPECT_TEXT_EQ(std::string(" \n") + c.Line + "\n", std::string(text, read)) << c.Count;
    }
}

TEST_F(StaticChecksTest, StagesTheNormLeavesOutAreNotChecked)
{
    // Norm 1 leaves out stress code 4; norm 3 excludes it by its stage test.
    bytes = TResultFileWriter().Head(1, {1, 1, 1}).Int32(2).Int32(2).Int32(4).Repeat(0.0f, 1088 / 4 - 8);
    PutStress(10, 0, 100.0f);
    PutStress(10, 1, 100.0f);
    for (int norm : {1, 3}) {
        std::remove((base + ".outp").c_str());
        document.NormCode = norm;
        EXPECT_TEXT_EQ(Banner + Closing(0), Section()) << norm;
    }
}

TEST_F(StaticChecksTest, SupportLoadStagesWithARowAreCheckedByTheSupportsAndCounted)
{
    GiveAllowables(1000.0f);
    slide->PdopSta = 50.0f;
    // Stages {1, 9}: 9 has no row. Records: run 1's hanger (carrying 10,
    // its vertical force turned on reading), its sliding support, then nodes
    // 3 and 9; the sliding support is pressed beyond its allowable in both
    // items.
    TResultFileWriter loads = TResultFileWriter().Head(1, {1, 9});
    for (int item = 0; item < 2; ++item)
        loads.Floats({0.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.0f})
            .Floats({0.0f, 0.0f, -60.0f, 0.0f, 0.0f, 0.0f})
            .Repeat(0.0f, 12);
    ASSERT_TRUE(loads.Save(base + ".lsta"));
    EXPECT_TEXT_EQ(std::string(Banner) +
                       "[СТАЦ] Участок №1(3). Превышение допускаемой нагрузки. Рабочее состояние (LOAD0)\n" +
                       Closing(1),
                   Section());

    // Without the support-load file the set offers no loads and the check
    // writes no load line.
    std::remove((base + ".lsta").c_str());
    std::remove((base + ".outp").c_str());
    EXPECT_TEXT_EQ(std::string(Banner) + Closing(0), Section());
    TResStac statics(base, &document);
    EXPECT_FALSE(statics.IsRefused());
    EXPECT_EQ(0, statics.LoadItemCount());
    EXPECT_FALSE(statics.ReadSupportLoads({1, 0, -1, 0}));
}

TEST_F(StaticChecksTest, TheSpringFileReportsUnselectedChainsAndNamesEntriesThatFitNoSpring)
{
    GiveAllowables(1000.0f);
    document.NRSta = 1;
    // Run 1 hanger at section 2: above the table; run 99 does not exist;
    // run 1 section 4 carries no spring; then the hanger without a chain.
    ASSERT_TRUE(TResultFileWriter()
                    .Int32(1).Int32(3)
                    .Int32(1).Int32(1).Int32(2).Float(-1.0f).Float(5.0f).Int32(0)
                    .Int32(99).Int32(1).Int32(2).Float(1.0f).Float(5.0f).Int32(0)
                    .Int32(1).Int32(2).Int32(4).Float(1.0f).Float(5.0f).Int32(0).Int32(2).Float(0.0f).Float(5.0f).Int32(0)
                    .Save(base + ".apu"));
    const std::string expected = std::string(Banner) +
                                 "[СТАЦ] Участок №1(2). Пружинная подвеска: Нагрузка больше максимальной табличной!\n"
                                 "[СТАЦ] Участок №99. Участок не найден\n"
                                 "[СТАЦ] Участок №1(4). Пружина не найдена\n"
                                 "[СТАЦ] Участок №1(2). Пружинная подвеска: Не выбрана жесткость цепи!\n" +
                                 Closing(2);
    EXPECT_TEXT_EQ(expected, Section());

    // Under NRSta 8 the hanger's selection mode is 1: nothing is reported.
    std::remove((base + ".outp").c_str());
    document.NRSta = 8;
    ASSERT_TRUE(TResultFileWriter().Int32(1).Int32(1).Int32(1).Int32(1).Int32(2).Float(-1.0f).Float(5.0f).Int32(0)
                    .Save(base + ".apu"));
    EXPECT_TEXT_EQ(Banner + Closing(0), Section());

    // A file that ends inside an entry is named, and the section still closes.
    std::remove((base + ".outp").c_str());
    document.NRSta = 1;
    ASSERT_TRUE(TResultFileWriter().Int32(1).Int32(1).Int32(1).Int32(2).Int32(2).Float(-1.0f).Float(5.0f).Int32(0)
                    .Int32(4).Save(base + ".apu"));
    const std::string section = Section();
    EXPECT_NE(std::string::npos, section.find("Нагрузка больше максимальной табличной!\n[СТАЦ] Файл пружин "));
    EXPECT_NE(std::string::npos, section.find("прочитан не полностью\n" + Closing(1)));
}

TEST_F(StaticChecksTest, SpringRecordsTakeTheLoadsOfTheThreeStatesAndTheirDerivedValues)
{
    // Hanger of the first table, chain 102 (column 1, two units: no single
    // and one double spring), 2 rods of 50 kN/m: t = 2 x 50 x 2 = 200.
    hanger->SpringType = 0;
    hanger->ChainNumber = 102;
    hanger->RodCount = 2;
    hanger->ChainStiffness = 50.0f;
    hanger->OwnDisplacements.At(0).Values[2] = 3.0f;
    // D {2, 3}: working and transition displacements; H = 28.
    TResultFileWriter main = TResultFileWriter().Head(1, {2, 0, 0}).Int32(2).Int32(3);
    for (int item = 0; item < 2; ++item)
        for (int point = 0; point < 14; ++point)
            main.Floats({0.0f, 0.0f, point == 2 ? (item == 0 ? -5.0f : 7.0f) : 0.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(main.Save(base + ".rsta"));
    // Ls {2, 1, 3}: cold, working, test; the solver's vertical sign is turned.
    TResultFileWriter loads = TResultFileWriter().Head(1, {2, 1, 3});
    for (float z : {-10.0f, -8.0f, -4.0f})
        for (int record = 0; record < 4; ++record)
            loads.Floats({1.0f, 2.0f, record == 0 ? z : 0.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(loads.Save(base + ".lsta"));
    // Without a model there is no node list to walk.
    TResStac orphan(base, nullptr);
    EXPECT_THROW_TEXT(orphan.CollectSpringLoads(), "Нулевой список");
    TResStac statics(base, &document);
    statics.CollectSpringLoads();
    ASSERT_EQ(1u, statics.RunResults[0].Springs.size());
    const TSpringResult& r = statics.RunResults[0].Springs[0];
    EXPECT_EQ(hanger, r.Spring);
    EXPECT_FLOAT_EQ(10.0f, r.ColdLoad[2]);
    EXPECT_FLOAT_EQ(8.0f, r.WorkingLoad[2]);
    EXPECT_FLOAT_EQ(4.0f, r.TestLoad[2]);
    EXPECT_FLOAT_EQ(2.0f, r.TestLoad[1]);
    EXPECT_FLOAT_EQ(-5.0f, r.WorkingDisplacement[2]);
    EXPECT_FLOAT_EQ(7.0f, r.TransitionDisplacement[2]);
    EXPECT_FLOAT_EQ(25.0f, r.LoadChange);
    EXPECT_FLOAT_EQ(50.0f, r.ColdDeflection);
    EXPECT_FLOAT_EQ(100.0f, r.ColdDeflection2);
    EXPECT_FLOAT_EQ(40.0f, r.WorkingDeflection);
    EXPECT_FLOAT_EQ(80.0f, r.WorkingDeflection2);
    EXPECT_STREQ("0*40\r\n1*80", r.WorkingText);
    EXPECT_STREQ("0*50\r\n1*100", r.ColdText);
    // One double spring of 140 mm travel.
    EXPECT_FLOAT_EQ(60.0f, r.WorkingReserve);
    EXPECT_FLOAT_EQ(40.0f, r.ColdReserve);
    // (80 + (-5 - 0 - 3) / 1) x 1 + (40 + 0) x 0
    EXPECT_FLOAT_EQ(72.0f, r.ThirdReserve);
    // The hanger on node 9 takes the last record and the end of run 3.
    ASSERT_EQ(1u, statics.NodeSprings.size());
    EXPECT_EQ(1, statics.SpringCount);
    EXPECT_NE(nullptr, statics.NodeSprings[0].Spring);
    EXPECT_FLOAT_EQ(0.0f, statics.NodeSprings[0].ColdLoad[2]);
    EXPECT_FLOAT_EQ(1.0f, statics.NodeSprings[0].ColdLoad[0]);
}

TEST_F(StaticChecksTest, DerivedSpringValuesByType)
{
    TResStac statics(base, &document);
    TSpringResult record;
    record.Spring = hanger;
    record.ColdLoad[2] = 12.0f;
    record.WorkingLoad[2] = 0.0f;
    // A zero working load has no load change.
    hanger->SpringType = 0;
    hanger->ChainNumber = 0;
    statics.ComputeSpringRecord(record);
    EXPECT_EQ(0.0f, record.LoadChange);
    // A constant hanger keeps its loads and gets no derived values.
    record.WorkingLoad[2] = 10.0f;
    hanger->SpringType = 11;
    hanger->ChainNumber = 102;
    hanger->ChainStiffness = 50.0f;
    statics.ComputeSpringRecord(record);
    EXPECT_FLOAT_EQ(20.0f, record.LoadChange);
    EXPECT_EQ(0.0f, record.WorkingDeflection);
    EXPECT_STREQ("", record.WorkingText);
    // A special hanger: the deflections from its materials, the travel
    // limit from the first-row table load of its selected chain's column (0.6766, 11.77,
    // 23.54, 23.14 kN for columns 1 to 4).
    hanger->SpringType = 2;
    hanger->WorkingLoad = 20.0f;
    hanger->RodCount = 1;
    hanger->RodLength = 1000.0f;
    hanger->OwnDisplacements.At(0).Values[2] = 1.0f;
    TSpringMaterialValues& m = hanger->SpringMaterials.At(0);
    m.ColdTemperature = 20.0f;
    m.WorkTemperature = 120.0f;
    m.WorkExpansion = 1.0e-5f;
    m.ColdShearModulus = 80000.0f;
    m.WorkShearModulus = 80000.0f;
    record.TransitionDisplacement[2] = 3.0f;
    record.WorkingDisplacement[2] = -2.0f;
    struct TCase {
        std::int32_t number;
        float limit;
    } const cases[] = {{102, 117.0f}, {202, 201.0f}, {302, 296.0f}, {402, 366.0f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.number);
        // The results evaluate the chain the last run selected, whatever the
        // page holds now.
        hanger->ChainNumber = 0;
        hanger->SelectedNumber = c.number;
        statics.ComputeSpringRecord(record);
        const float n = 2.0f;
        const float working = 1000.0f * 20.0f / (50.0f * n);
        EXPECT_FLOAT_EQ(1.0f, record.ThermalElongation);
        EXPECT_FLOAT_EQ(working, record.WorkingDeflection);
        EXPECT_FLOAT_EQ((1.0f + 3.0f - 1.0f) / n + working, record.ColdDeflection);
        EXPECT_FLOAT_EQ(working * n - 2.0f - 1.0f, record.ThirdReserve);
        EXPECT_FLOAT_EQ(c.limit - record.WorkingDeflection, record.WorkingReserve);
        EXPECT_FLOAT_EQ(c.limit - record.ColdDeflection, record.ColdReserve);
        // The spring tables show each deflection alone, rounded: 200 and 201.5.
        EXPECT_STREQ("200", record.WorkingText);
        EXPECT_STREQ("202", record.ColdText);
    }
    // A spring without its displacement record, or a special hanger without
    // its material record, has no derived values to give.
    hanger->SpringMaterials.Resize(0);
    EXPECT_THROW_TEXT(statics.ComputeSpringRecord(record), "Нарушение дипазона");
    hanger->SpringMaterials.Resize(1);
    hanger->OwnDisplacements.Resize(0);
    for (const int type : {2, 0}) {
        SCOPED_TRACE(type);
        hanger->SpringType = type;
        EXPECT_THROW_TEXT(statics.ComputeSpringRecord(record), "Нарушение дипазона");
    }
}

TEST(SpringCatalogueSize, TravelLimitsByBand)
{
    struct TCase {
        float size;
        float limit;
    };
    const TCase cases[] = {{0.5f, 117.0f}, {1.0f, 0.0f}, {10.0f, 0.0f}, {11.0f, 201.0f}, {12.0f, 0.0f}, {15.0f, 0.0f},
                           {20.0f, 0.0f},  {22.0f, 366.0f}, {23.2f, 0.0f}, {23.5f, 0.0f}, {24.0f, 296.0f}};
    for (const TCase& c : cases)
        EXPECT_EQ(c.limit, SpringTravelLimitOfSize(c.size)) << c.size;
}

} // namespace

namespace {

// A run 20 -> 21 turning from +X to +Y through a bend of radius 200 that
// starts at section 1 (result point 1): its four elements take the arc's
// frames at their ends, as the elbow gives them.
TEST_F(StaticChecksTest, ElbowElementFramesFollowTheArc)
{
    TSuperElement* run = NewRun(document, 20, 21);
    const CVector3D increments[4] = {{0, 0, 0}, {1000, 0, 0}, {0, 200, 0}, {0, 1000, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* section = new TSection();
        section->Increment = increments[i];
        run->AddSection(section);
    }
    auto* bend = new TElbow();
    bend->R = 200.0f;
    bend->MiddleSection.Increment = CVector3D(200.0f, 0.0f, 0.0f);
    SetSegment(run->GetSection(0), new TPipe());
    SetSegment(run->GetSection(1), bend);
    SetSegment(run->GetSection(2), new TPipe());
    run->RebuildSegmentList();
    document.AppendRun(run);
    run->UpdateGeometry();
    TResStac statics(base, &document);
    const TElbow* elbow = run->FindElbowAt(1);
    ASSERT_NE(nullptr, elbow);
    ASSERT_EQ(7u, statics.RunResults[3].Displacements.size());
    for (int k = 0; k < 4; ++k)
        for (int end = 0; end < 2; ++end) {
            CVector3D e1, e2, e3, f1, f2, f3;
            statics.RunResults[3].Elements[static_cast<std::size_t>(1 + k)].GetAxes(end, e1, e2, e3);
            elbow->GetPointAxes(k + end, f1, f2, f3, 0.0f);
            for (const auto& [mine, peer] : {std::pair{e1, f1}, std::pair{e2, f2}, std::pair{e3, f3}}) {
                EXPECT_NEAR(peer.x, mine.x, 1e-5) << k << " " << end;
                EXPECT_NEAR(peer.y, mine.y, 1e-5) << k << " " << end;
                EXPECT_NEAR(peer.z, mine.z, 1e-5) << k << " " << end;
            }
            EXPECT_NEAR(1.0f, DotProduct(e3, e3), 1e-5);
            EXPECT_NEAR(0.0f, DotProduct(e1, e3), 1e-5);
            // The bend lies in the XY plane.
            EXPECT_NEAR(1.0f, std::fabs(e1.z), 1e-5);
        }
}

} // namespace
