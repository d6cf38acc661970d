// The springs' selection values around a static calculation: reset from the
// input, taken from the solver's spring file, and the start temperature of
// the special spring hangers.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "JunctionTestSupport.h"
#include "Prug.h"
#include "SegmentLoad.h"
#include "SpringTables.h"
#include "UpOpor.h"

namespace {
// One spring as it stands in the solver's file: four values of four bytes each, 16 bytes in all.
// Section is the index within the run of the enclosing block.
struct TSpringRecord {
    std::int32_t Section;
    float Stiffness;
    float Load;
    std::int32_t Number;
};

// The springs of one run. The run is given by its number, which the reader has to find in the
// model.
struct TRunBlock {
    std::int32_t Run;
    std::vector<TSpringRecord> Springs;
};

// Builds the file in memory: a zero word, the number of blocks, then for each block the run
// number, the count of springs and their records. One run with one spring takes 8 + 8 + 16 = 32
// bytes. Since the result is a plain string, a test can cut it short to get a damaged file.
std::string SpringFileImage(const std::vector<TRunBlock>& blocks)
{
    std::string bytes;
    // Copies exactly four bytes in the machine's own byte order, so it may only be given the
    // address of a 32-bit integer or a float.
    auto put = [&bytes](const void* p) { bytes.append(static_cast<const char*>(p), 4); };
    const std::int32_t head[2] = {0, static_cast<std::int32_t>(blocks.size())};
    put(&head[0]);
    put(&head[1]);
    for (const TRunBlock& block : blocks) {
        const std::int32_t count = static_cast<std::int32_t>(block.Springs.size());
        put(&block.Run);
        put(&count);
        for (const TSpringRecord& r : block.Springs) {
            put(&r.Section);
            put(&r.Stiffness);
            put(&r.Load);
            put(&r.Number);
        }
    }
    return bytes;
}

// Selected stiffness, load and number of a spring.
using TSelection = std::array<float, 3>;

// The number is turned into a float so that one array comparison covers all three values. Numbers
// as small as those used here are held exactly.
TSelection SelectionOf(const TBasePrug& spring)
{
    return {spring.SelectedStiffness, spring.SelectedLoad, static_cast<float>(spring.SelectedNumber)};
}

// Puts a new spring into the section's element list and then attaches it to the section, so that
// both sides know of each other. The tests keep the returned pointer only to look at the spring
// and do not delete it.
template <class T>
T* PutOnSection(TSuperElement* run, std::int32_t i)
{
    auto* spring = new T();
    run->GetSection(i)->Elements.Append(spring);
    spring->AttachToSection(run->GetSection(i));
    return spring;
}

// A model with three springs: one on each of two runs and one on node 3, where the second run
// ends. Their input values all differ, so a value taken from the wrong spring or the wrong field
// is noticed. Tests call InitSpringResults before reading a file, because the reader may leave
// some of the selection as it was.
class SpringResultsTest : public JunctionTest {
protected:
    void SetUp() override
    {
        JunctionTest::SetUp();
        // Two legs of 1000 make three sections, so section 1, which carries the spring, is the
        // inner vertex of each run.
        first = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(1000.0f, 0.0f, 0.0f)});
        second = AddRun(2, 3, CVector3D(2000.0f, 0.0f, 0.0f), {CVector3D(0.0f, 1000.0f, 0.0f), CVector3D(0.0f, 1000.0f, 0.0f)});
        hanger = PutOnSection<TPrug>(first, 1);
        support = PutOnSection<TUpOpor>(second, 1);
        onNode = AttachToNode(3, new TPrug());
        int k = 1;
        for (TBasePrug* spring : Springs()) {
            // Gives 10, 2, 101 to the hanger, 20, 4, 201 to the support and 30, 6, 301 to the
            // spring on the node.
            spring->ChainStiffness = 10.0f * k;
            spring->WorkingLoad = 2.0f * k;
            spring->ChainNumber = 100 * k + 1;
            ++k;
        }
        // One file per test: the tests may run side by side.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        path = (std::filesystem::path(testing::TempDir()) / ("kestrune-" + name + ".apu")).string();
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        JunctionTest::TearDown();
    }

    // The set-up numbers the input values in this order and the expected lists follow it, so
    // changing it changes both.
    std::vector<TBasePrug*> Springs() const { return {hanger, support, onNode}; }
    std::vector<TSelection> Selections() const
    {
        std::vector<TSelection> all;
        for (const TBasePrug* spring : Springs())
            all.push_back(SelectionOf(*spring));
        return all;
    }
    void WriteFile(const std::string& bytes) const
    {
        // Binary mode keeps the bytes from being altered as text, and truncation lets a loop write
        // a shorter file over a longer one. The stream closes when the function returns, before
        // any reader opens the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    TSuperElement* first = nullptr;
    TSuperElement* second = nullptr;
    TPrug* hanger = nullptr;
    TUpOpor* support = nullptr;
    TPrug* onNode = nullptr;
    std::string path;
};

TEST_F(SpringResultsTest, SelectionStartsFromTheInputValues)
{
    pipeline->InitSpringResults();
    const std::vector<TSelection> expected = {{10.0f, 2.0f, 101.0f}, {20.0f, 4.0f, 201.0f}, {30.0f, 6.0f, 301.0f}};
    EXPECT_EQ(expected, Selections());
}

// Modes 1 and 10 take stiffness, load and number from the file. Modes 8 and 12 take the load only,
// so the hanger ends at 10, 7.25, 101. Mode 3 takes nothing, yet reading still reports success.
TEST_F(SpringResultsTest, FileValuesAreTakenAfterTheStaticMode)
{
    WriteFile(SpringFileImage({{1, {{1, 55.5f, 7.25f, 303}}}, {2, {{1, 66.0f, -1.5f, 404}}}}));
    struct Case {
        std::int32_t mode;
        TSelection hanger, support;
    } cases[] = {
        {1, {55.5f, 7.25f, 303.0f}, {66.0f, -1.5f, 404.0f}},
        {10, {55.5f, 7.25f, 303.0f}, {66.0f, -1.5f, 404.0f}},
        {8, {10.0f, 7.25f, 101.0f}, {20.0f, -1.5f, 201.0f}},
        {12, {10.0f, 7.25f, 101.0f}, {20.0f, -1.5f, 201.0f}},
        {3, {10.0f, 2.0f, 101.0f}, {20.0f, 4.0f, 201.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        pipeline->NRSta = c.mode;
        // Needed in each pass: without it mode 8 would still show the stiffness 55.5 that mode 10
        // had read before it.
        pipeline->InitSpringResults();
        EXPECT_TRUE(pipeline->ReadSpringResults(path.c_str()));
        EXPECT_EQ(c.hanger, SelectionOf(*hanger));
        EXPECT_EQ(c.support, SelectionOf(*support));
        // The spring on the node has no record in the file and keeps its input values in every
        // mode.
        EXPECT_EQ((TSelection{30.0f, 6.0f, 301.0f}), SelectionOf(*onNode));
        // The input values are not the solver's to change.
        EXPECT_EQ(10.0f, hanger->ChainStiffness);
        EXPECT_EQ(4.0f, support->WorkingLoad);
    }
}

// In the first two cases a good record for run 1 comes before the bad entry. That the hanger is
// still unchanged shows that values are applied only once the whole file has been accepted.
TEST_F(SpringResultsTest, BadFileChangesNothingAndSaysWhy)
{
    pipeline->NRSta = 1;
    pipeline->InitSpringResults();
    const std::vector<TSelection> before = Selections();
    // Two blocks make 8 + 2 * (8 + 16) = 56 bytes. Dropping three cuts into the last record's
    // number, and keeping six cuts into the second word of the header.
    const std::string good = SpringFileImage({{1, {{1, 55.5f, 7.25f, 303}}}, {2, {{1, 66.0f, 8.0f, 404}}}});
    // The last row declares a large count of runs with nothing behind it, so the reader must run
    // into the end of the file rather than rely on the count. Its string is built with an explicit
    // length because it contains zero bytes.
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"missing run in the second block", SpringFileImage({{1, {{1, 55.5f, 7.25f, 303}}}, {9, {{1, 1.0f, 1.0f, 1}}}}),
         "Участок не найден"},
        {"section without a spring", SpringFileImage({{1, {{1, 55.5f, 7.25f, 303}, {0, 1.0f, 1.0f, 1}}}}),
         "Пружина не найдена"},
        {"truncated in the last record", good.substr(0, good.size() - 3), "Ошибка при чтении файла!"},
        {"truncated in the header", good.substr(0, 6), "Ошибка при чтении файла!"},
        {"more runs than the file holds", SpringFileImage({}).substr(0, 4) + std::string("\x00\x00\x01\x00", 4),
         "Ошибка при чтении файла!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.bytes);
        std::string error;
        EXPECT_FALSE(pipeline->ReadSpringResults(path.c_str(), &error));
        // What the file cannot give names the file; what the model lacks does not.
        const bool read = std::string(c.error).starts_with("Ошибка");
        EXPECT_TEXT_EQ(read ? std::string(c.error) + " (файл " + path + ")" : std::string(c.error), error);
        EXPECT_EQ(before, Selections());
    }
    // With the file gone, opening fails, which has a message of its own, different from a failure
    // while reading.
    std::remove(path.c_str());
    std::string error;
    EXPECT_FALSE(pipeline->ReadSpringResults(path.c_str(), &error));
    EXPECT_TEXT_EQ("Ошибка при открытии файла (файл " + path + ")", error);
    EXPECT_EQ(before, Selections());
}

// Adds cold temperatures to the segments and makes two of the hangers special. The hanger on the
// run lies between two segments, the one on node 3 touches one.
class SpecialSpringTemperatureTest : public SpringResultsTest {
protected:
    void SetUp() override
    {
        SpringResultsTest::SetUp();
        const float cold[] = {40.0f, 60.0f};
        for (int i = 0; i < 2; ++i) {
            // A section's segment is the leg that starts there, so sections 0 and 1 hold the two
            // legs that meet at the hanger: (40 + 60) / 2 = 50.
            TSegment* segment = first->GetSection(i)->Segment;
            segment->Loads.Resize(1);
            segment->Loads[0].Tx = cold[i];
        }
        for (TPrug* h : {hanger, onNode}) {
            h->SpringType = HangerTypeSpecial;
            // The value -5 is none of the expected results, so a hanger that was left alone can be
            // told from one that was set.
            h->SpringMaterials.At(0).ColdTemperature = -5.0f;
        }
        // Node 3 ends the second run only; its segment's cold temperature.
        TSegment* last = second->GetSection(1)->Segment;
        last->Loads.Resize(1);
        last->Loads[0].Tx = 90.0f;
    }
};

// The hanger inside a run gets the mean of its two segments, 50, and the one at the run's end gets
// the single segment's 90. Where no run ends at the node there is no segment to ask and 20 is
// expected. A hanger that is not special keeps its -5.
TEST_F(SpecialSpringTemperatureTest, HangersOfTheSpecialTypeTakeTheirSegmentsTemperature)
{
    auto* ordinary = PutOnSection<TPrug>(first, 2);
    ordinary->SpringMaterials.At(0).ColdTemperature = -5.0f;
    auto* alone = AttachToNode(50, new TPrug()); // no run ends there
    alone->SpringType = HangerTypeSpecial;
    pipeline->SetSpringStartTemperatures();
    EXPECT_FLOAT_EQ(50.0f, hanger->SpringMaterials.At(0).ColdTemperature);
    EXPECT_FLOAT_EQ(90.0f, onNode->SpringMaterials.At(0).ColdTemperature);
    EXPECT_FLOAT_EQ(20.0f, alone->SpringMaterials.At(0).ColdTemperature);
    EXPECT_EQ(-5.0f, ordinary->SpringMaterials.At(0).ColdTemperature);
}

// The hanger on the first run could be given its 50 without trouble. It must still hold -5 after
// the throw, so all temperatures have to be worked out before the first one is stored.
TEST_F(SpecialSpringTemperatureTest, OneHangerThatCannotTellLeavesAllAsTheyWere)
{
    // A hanger without spring-material records, a segment without load records.
    for (bool hangerRecords : {true, false}) {
        SCOPED_TRACE(hangerRecords ? "hanger" : "segment");
        // Builds a new model in each pass, so the records removed in the first pass are back for
        // the second.
        SetUp();
        if (hangerRecords)
            onNode->SpringMaterials.Resize(0);
        else
            second->GetSection(1)->Segment->Loads.Resize(0);
        EXPECT_THROW_TEXT(pipeline->SetSpringStartTemperatures(), "Нарушение дипазона");
        EXPECT_EQ(-5.0f, hanger->SpringMaterials.At(0).ColdTemperature);
    }
}

// The model is saved with -5 in the hanger, as SetSpringStartTemperatures is not called here. The
// 50 found after loading can therefore only come from the loading itself.
TEST_F(SpecialSpringTemperatureTest, OpeningAProjectSetsThem)
{
    const std::string project = (std::filesystem::path(testing::TempDir()) / "kestrune-springs.kep").string();
    ASSERT_TRUE(pipeline->SaveToFile(project.c_str(), ProgramRelease));
    TPipeline loaded;
    loaded.LoadFromFile(project.c_str());
    // Removed before the assertions, so a failing one does not leave the file behind.
    std::remove(project.c_str());
    const TSuperElement* run = loaded.FindRun(1);
    ASSERT_NE(nullptr, run);
    const TPrug* read = run->FindPrugAtSection(1);
    ASSERT_NE(nullptr, read);
    EXPECT_FLOAT_EQ(50.0f, read->SpringMaterials.At(0).ColdTemperature);
}
} // namespace
