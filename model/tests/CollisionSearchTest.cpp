// The collision check between runs: the input file the model writes, the
// collision program run on it, and the pairs read back as marks and lines.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "CollisionFiles.h"
#include "CollisionMessages.h"
#include "Cp1251Assert.h"
#include "Elbow.h"
#include "JunctionTestSupport.h"
#include "ResultFake.h"

#ifndef KESTRUNE_ZELMOR_FOLDER
#error "the tests run the collision program where it is built"
#endif

namespace {

// Takes the collision check through its whole path: the model writes its runs to a file, the
// Zelmor program searches it for pairs, and the model reads the pairs back as marks in a result
// set and as message lines. Some tests run the program; others write its output themselves to
// choose the distance, the pairs or the damage. The recorder here stands in for the message
// window, so texts, resets and batches can be checked after a call. Runs have to be in the
// pipeline before a result set is made from it, as the set is sized by them.
struct TRecordedMessages : TCollisionMessages {
    void ShowError(const std::string& text) override { Errors.push_back(text); }
    void ResetSolverListing() override { ++Resets; }
    void BeginMessagesUpdate() override { ++Batches; }
    void AddMessageLine(const std::string& text) override { Lines.push_back(text); }
    void EndMessagesUpdate() override { --Batches; }
    void SetMessagesVisible(bool visible) override { Shown.push_back(visible); }

    std::vector<std::string> Errors;
    std::vector<std::string> Lines;
    std::vector<bool> Shown;
    // Counts resets of the solver listing; a refused output file must leave it at 0.
    int Resets = 0;
    // Goes up at the start of a batch and down at its end, so 0 after a call means that the two
    // were balanced.
    int Batches = 0;
};

using TMarks = std::vector<float>;

class CollisionSearchTest : public JunctionTest {
protected:
    void SetUp() override
    {
        JunctionTest::SetUp();
        static int counter = 0;
        // The process number keeps test programs running at the same time apart, and the counter
        // keeps the tests of one process apart.
        folder = std::filesystem::temp_directory_path() /
                 ("kestrune-collision-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        JunctionTest::TearDown();
    }

    // A new empty pipeline and no messages, for the next case of a table.
    void Fresh()
    {
        // The old pipeline is destroyed here with its runs, so pointers to them end with it. The
        // global pointer has to follow at once. The folder stays, so files of the previous case
        // are still in it.
        pipeline = std::make_unique<TPipeline>();
        CurrentPipeline = pipeline.get();
        messages = TRecordedMessages();
    }

    std::string PathOf(const char* name) const { return (folder / name).string(); }

    static void Insulate(TSuperElement* run, float thickness)
    {
        // The cast gives null for a section without a segment, as the last one of a run is, and
        // such sections are passed over.
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (auto* pipe = dynamic_cast<TPipe*>(run->GetSection(i)->Segment))
                pipe->Siso = thickness;
    }

    // Run 1 along x and run 2 along y at height z, each of three 2 m
    // elements; their middle elements cross at x = y = 0.
    void CrossingRuns(float z, float insulation1 = 60.0f, float insulation2 = 60.0f)
    {
        // The bare radius is 219 / 2 = 109.5 and the default insulation makes it 169.5. Two
        // insulated pipes therefore meet at an axis distance of 339, and a bare pipe meets the
        // other's insulation at 279.
        Insulate(AddRun(1, 2, CVector3D(-3000, 0, 0), {{2000, 0, 0}, {2000, 0, 0}, {2000, 0, 0}}, 219, 8),
                 insulation1);
        Insulate(AddRun(3, 4, CVector3D(0, -3000, z), {{0, 2000, 0}, {0, 2000, 0}, {0, 2000, 0}}, 219, 8),
                 insulation2);
    }

    // Sections 0, 1 (an elbow of radius 200 at the corner (1000, 0, 0)),
    // 2 (its end), 3 and 4, from node from to node to.
    TSuperElement* ElbowRun(std::int32_t from, std::int32_t to)
    {
        auto* run = new TSuperElement(pipeline.get());
        run->SetStartNode(from);
        run->SetEndNode(to);
        auto add = [&](const CVector3D& increment, TSegment* segment) {
            auto* section = new TSection();
            section->Increment = increment;
            section->Segment = segment;
            run->AddSection(section);
        };
        // The zero increment puts section 0 at the origin. Section 1 is at x = 800, and the
        // elbow's middle increment of 200 leads from there to the corner at x = 1000; section 2
        // then lies at (1000, 200, 0).
        add(CVector3D(), Pipe(159, 6));
        auto* elbow = new TElbow();
        elbow->Dh = 159;
        elbow->S = 6;
        elbow->R = 200;
        elbow->MiddleSection.Increment = CVector3D(200, 0, 0);
        add(CVector3D(800, 0, 0), elbow);
        add(CVector3D(0, 200, 0), Pipe(159, 6));
        add(CVector3D(0, 800, 0), Pipe(159, 6));
        // The closing section has no segment: five sections, four elements.
        add(CVector3D(0, 1000, 0), nullptr);
        run->RebuildSegmentList();
        run->UpdateGeometry();
        // The number is taken before the run is appended, so count + 1 is the place it is about to
        // get.
        run->SetNumber(pipeline->GetRuns().GetCount() + 1);
        pipeline->AppendRun(run);
        return run;
    }

    // The marks of the run at a place (from 1) of the run list, one per
    // result element.
    static TMarks MarksOf(const TResAsStac& result, std::int32_t place)
    {
        // Reading a collision result gives both ends of an element the same value, so one number
        // per element is enough once that is checked.
        TMarks marks;
        for (const TElementResult& element : result.RunResults[static_cast<std::size_t>(place - 1)].Elements) {
            EXPECT_EQ(element.StartDisplay, element.EndDisplay);
            marks.push_back(element.StartDisplay);
        }
        return marks;
    }

    // Used to fill the marks before a read, so that a zero afterwards shows they were cleared and
    // not just left untouched.
    static void SetAllMarks(TResAsStac& result, float value)
    {
        for (TRunResult& run : result.RunResults)
            for (TElementResult& element : run.Elements)
                element.StartDisplay = element.EndDisplay = value;
    }

    // Goes through a real file, so the writer and the reader are tested together. A fault shared
    // by both would not show; the byte comparison in the first test is there for that.
    TCollisionInput WriteAndReadInput(const TResAsStac* result)
    {
        const std::string path = PathOf("model.in");
        EXPECT_TRUE(pipeline->WriteCollisionInput(path.c_str(), result, &messages));
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(nullptr, file);
        TCollisionInput input = ReadCollisionInputFile(file);
        std::fclose(file);
        return input;
    }

    void WriteOutput(const std::string& path, const std::vector<TCollisionRecord>& records)
    {
        // ASSERT_NE leaves the function it stands in, which must return void. It ends this helper
        // and not the test that called it.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        WriteCollisionOutputFile(file, records);
        std::fclose(file);
    }

    // Writes the input, runs the program on it and answers its exit code.
    int RunProgram(const TResAsStac* result)
    {
        const std::string input = PathOf("model.in");
        EXPECT_TRUE(pipeline->WriteCollisionInput(input.c_str(), result, &messages));
        TChildRunRequest request;
        request.Program = std::string(KESTRUNE_ZELMOR_FOLDER) + "Zelmor";
        request.Arguments = {input, PathOf("model.out")};
        request.WorkingFolder = KESTRUNE_ZELMOR_FOLDER;
        request.TimeLimitMs = 60000;
        const TChildRunResult run = RunChildProcess(request);
        // The exit code means something only when the program ended by itself within the 60
        // seconds. The tests expect 0 when nothing collides and non-zero when something does, but
        // a refused input ends with 2, so they go on to read the output file as well.
        EXPECT_EQ(TChildOutcome::Exited, run.Outcome);
        return run.ExitCode;
    }

    std::filesystem::path folder;
    TRecordedMessages messages;
};

TEST_F(CollisionSearchTest, StraightRunOfThreeSections)
{
    Insulate(AddRun(1, 2, CVector3D(100, 200, 300), {{1000, 0, 0}, {0, 500, 0}}), 25);
    const TCollisionInput input = WriteAndReadInput(nullptr);

    // The table holds the run ends only. The corner between the two legs is a point of the run and
    // no node.
    ASSERT_EQ(2u, input.Nodes.size());
    EXPECT_EQ((std::array<double, 3>{100, 200, 300}), input.Nodes[0]);
    EXPECT_EQ((std::array<double, 3>{1100, 700, 300}), input.Nodes[1]);
    ASSERT_EQ(1u, input.Runs.size());
    const TCollisionRun& run = input.Runs[0];
    ASSERT_EQ(3u, run.Points.size());
    EXPECT_EQ((std::array<double, 3>{1100, 200, 300}), run.Points[1].Position);
    // Numbers count from 1 in the node table; 0 marks a point that is no node.
    const std::int32_t nodes[] = {1, 0, 2};
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(nodes[p], run.Points[p].Node);
        EXPECT_EQ((std::array<double, 3>{}), run.Points[p].Displacement);
    }
    ASSERT_EQ(2u, run.Elements.size());
    for (std::int32_t e = 0; e < 2; ++e) {
        EXPECT_EQ(1, run.Elements[static_cast<std::size_t>(e)].Type);
        EXPECT_EQ((std::vector<std::int32_t>{e + 1, e + 2}), run.Elements[static_cast<std::size_t>(e)].Points);
        // Half the default diameter of 159 plus 25 of insulation, 104.5: the radius in the file is
        // that of the insulated surface.
        EXPECT_DOUBLE_EQ(0.5 * 159 + 25, run.Elements[static_cast<std::size_t>(e)].Radius);
    }

    // The bytes as the collision program expects them, field by field: the
    // reader above shares the writer's code and would agree with its faults.
    std::vector<char> expected;
    // Copies the value as it lies in memory, so the type passed decides how many bytes go in. That
    // is why the whole numbers are given as 32-bit ones explicitly.
    auto put = [&](const auto value) {
        const char* bytes = reinterpret_cast<const char*>(&value);
        expected.insert(expected.end(), bytes, bytes + sizeof value);
    };
    auto point = [&](double x, double y, double z, std::int32_t node) {
        // Three coordinates and three zero displacements, since no result set was given, then the
        // node number: 52 bytes for a point.
        for (double v : {x, y, z, 0.0, 0.0, 0.0})
            put(v);
        put(node);
    };
    put(std::int32_t{2});
    put(std::int32_t{1});
    for (double v : {100.0, 200.0, 300.0, 1100.0, 700.0, 300.0})
        put(v);
    put(std::int32_t{3});
    put(std::int32_t{2});
    point(100, 200, 300, 1);
    point(1100, 200, 300, 0);
    point(1100, 700, 300, 2);
    for (std::int32_t j : {1, 2}) {
        // Type 1, two points and their numbers, followed by the radius as a double: 24 bytes for a
        // straight element.
        for (std::int32_t v : {1, 2, j, j + 1})
            put(v);
        put(0.5 * 159 + 25);
    }
    std::FILE* file = std::fopen(PathOf("model.in").c_str(), "rb");
    ASSERT_NE(nullptr, file);
    // One byte more than expected is asked for, so a file that is too long gives a longer vector
    // and fails the comparison too.
    std::vector<char> written(expected.size() + 1);
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    EXPECT_EQ(expected, written);
}

TEST_F(CollisionSearchTest, ElbowGivesFiveConsecutivePoints)
{
    TSuperElement* bend = ElbowRun(1, 2);
    const TCollisionInput input = WriteAndReadInput(nullptr);
    const TCollisionRun& run = input.Runs.at(0);

    // An elbow is written with three points between its start and its end, so five sections give
    // eight points.
    ASSERT_EQ(static_cast<std::size_t>(bend->GetSectionCount() + 3), run.Points.size());
    const TElbow* elbow = bend->FindElbowAt(1);
    // Index 3 is the middle one of the elbow's five points, which have the numbers 2 to 6 in the
    // file.
    EXPECT_EQ((std::array<double, 3>{elbow->MiddlePoint.x, elbow->MiddlePoint.y, elbow->MiddlePoint.z}),
              run.Points[3].Position);
    const std::vector<std::vector<std::int32_t>> points = {{1, 2}, {2, 3, 4, 5, 6}, {6, 7}, {7, 8}};
    ASSERT_EQ(points.size(), run.Elements.size());
    for (std::size_t e = 0; e < points.size(); ++e) {
        EXPECT_EQ(e == 1 ? 2 : 1, run.Elements[e].Type);
        EXPECT_EQ(points[e], run.Elements[e].Points);
    }
    EXPECT_EQ(1, run.Points.front().Node);
    EXPECT_EQ(2, run.Points.back().Node);
    // A point inside the elbow has no node, just like an inner section.
    EXPECT_EQ(0, run.Points[2].Node);
}

TEST_F(CollisionSearchTest, SharedNodesAreWrittenOnce)
{
    AddRun(10, 20, CVector3D(0, 0, 0), {{1000, 0, 0}});
    AddRun(20, 30, CVector3D(1000, 0, 0), {{0, 1000, 0}});
    AddRun(30, 10, CVector3D(1000, 1000, 0), {{-1000, -1000, 0}});
    const TCollisionInput input = WriteAndReadInput(nullptr);

    // Six run ends share three nodes. The table follows the order of first appearance, so nodes
    // 10, 20 and 30 become 1, 2 and 3.
    ASSERT_EQ(3u, input.Nodes.size());
    EXPECT_EQ((std::array<double, 3>{1000, 1000, 0}), input.Nodes[2]);
    // The third run closes the loop: it ends at entry 1 again instead of adding a fourth.
    const std::int32_t ends[3][2] = {{1, 2}, {2, 3}, {3, 1}};
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(ends[r][0], input.Runs[r].Points.front().Node);
        EXPECT_EQ(ends[r][1], input.Runs[r].Points.back().Node);
    }
}

TEST_F(CollisionSearchTest, DisplacementsComeFromTheResultSet)
{
    AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}});
    TResultFake result(pipeline.get());
    // The first two points only: the third keeps none.
    result.RunResults[0].Displacements[0] = {{1, 2, 3}};
    result.RunResults[0].Displacements[1] = {{4, 5, 6}};
    const TCollisionInput input = WriteAndReadInput(&result);
    const TCollisionRun& run = input.Runs.at(0);
    EXPECT_EQ((std::array<double, 3>{1, 2, 3}), run.Points[0].Displacement);
    EXPECT_EQ((std::array<double, 3>{4, 5, 6}), run.Points[1].Displacement);
    EXPECT_EQ((std::array<double, 3>{}), run.Points[2].Displacement);
}

TEST_F(CollisionSearchTest, ProgramFindsTheCrossingAndTheModelMarksIt)
{
    const struct {
        float Height;
        float Mark;
        const char* Distance;
    } cases[] = {
        {300, 0.5f, "300"}, // only the insulation overlaps
        {200, 1.0f, "200"}, // the pipes reach each other's insulation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Distance);
        Fresh();
        CrossingRuns(c.Height);
        TResultFake result(pipeline.get());
        ASSERT_NE(0, RunProgram(&result));
        // Drops whatever writing the input reported, so the checks below see the messages of the
        // read alone.
        messages = TRecordedMessages();
        EXPECT_EQ(1, pipeline->ReadCollisionResult(PathOf("model.out").c_str(), result, &messages));

        // A count line and then four lines per collision: the heading, the two elements and the
        // distance. The middle element goes from section 1 to section 2, counted from 0, hence "1
        // - 2". The line of the second run ends with a space, which is part of the text.
        const std::vector<std::string> lines = {
            "Количество найденных коллизий 1!",
            "----------------Коллизия №1-------------",
            "    1. Участок №1 ( 1 - 2 ). Элемент 1 - 2.",
            "    1. Участок №2 ( 3 - 4 ). Элемент 1 - 2. ",
            std::string("\tМинимальное расстояние между осевыми линиями элементов - ") + c.Distance + " мм",
        };
        ASSERT_EQ(lines.size(), messages.Lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k)
            EXPECT_TEXT_EQ(lines[k], messages.Lines[k]);
        EXPECT_EQ(std::vector<bool>{true}, messages.Shown);
        EXPECT_EQ(1, messages.Resets);
        EXPECT_EQ(0, messages.Batches);
        EXPECT_TRUE(messages.Errors.empty());
        EXPECT_EQ((TMarks{0, c.Mark, 0}), MarksOf(result, 1));
        EXPECT_EQ((TMarks{0, c.Mark, 0}), MarksOf(result, 2));
    }
}

TEST_F(CollisionSearchTest, ProgramFindsNothingBetweenRunsApart)
{
    // 400 is more than the 339 at which the insulated surfaces meet.
    CrossingRuns(400);
    EXPECT_EQ(0, RunProgram(nullptr));
}

TEST_F(CollisionSearchTest, ProgramSeesTheDisplacedShape)
{
    CrossingRuns(400);
    TResultFake result(pipeline.get());
    // Run 2 sinks by 150 mm: its axis is then 250 mm above run 1.
    for (TSixValues& point : result.RunResults[1].Displacements)
        point.Values[2] = -150;
    // Without the displacements the runs are 400 apart and nothing is found, as the test before
    // shows. At 250 they are within 339.
    ASSERT_NE(0, RunProgram(&result));
    EXPECT_EQ(1, pipeline->ReadCollisionResult(PathOf("model.out").c_str(), result, &messages));
    EXPECT_TEXT_EQ("\tМинимальное расстояние между осевыми линиями элементов - 250 мм", messages.Lines.back());
}

TEST_F(CollisionSearchTest, RunsAreNamedByTheirPlaceInTheList)
{
    CrossingRuns(300);
    // The numbers 7 and 3 differ from the places 1 and 2. The file names runs by place and the
    // messages by number, so mixing them up would show in the lines or in the marks.
    pipeline->SetRunNumber(pipeline->GetRuns().At(0), 7);
    pipeline->SetRunNumber(pipeline->GetRuns().At(1), 3);
    TResultFake result(pipeline.get());
    ASSERT_NE(0, RunProgram(&result));
    EXPECT_EQ(1, pipeline->ReadCollisionResult(PathOf("model.out").c_str(), result, &messages));
    ASSERT_EQ(5u, messages.Lines.size());
    EXPECT_TEXT_EQ("    1. Участок №7 ( 1 - 2 ). Элемент 1 - 2.", messages.Lines[2]);
    EXPECT_TEXT_EQ("    1. Участок №3 ( 3 - 4 ). Элемент 1 - 2. ", messages.Lines[3]);
    EXPECT_EQ((TMarks{0, 0.5f, 0}), MarksOf(result, 1));
    EXPECT_EQ((TMarks{0, 0.5f, 0}), MarksOf(result, 2));
}

// 219 mm pipes; the distance against the pipes (219), the insulation of one
// side and of both.
TEST_F(CollisionSearchTest, MarksFollowWhatReachesWhat)
{
    const struct {
        const char* Name;
        float Insulation1, Insulation2;
        double Distance;
        // A run's mark is 1 when its own pipe is reached by the other's outer surface, and 0.5
        // when only its insulation is. In the last row run 2 is bare: 169.5 + 109.5 = 279 reaches
        // its pipe at 250, while run 2's surface and the pipe of run 1 meet only at 219.
        float Mark1, Mark2;
    } cases[] = {
        {"pipes into insulation", 60, 60, 200, 1.0f, 1.0f},
        {"insulation only", 60, 60, 300, 0.5f, 0.5f},
        {"insulated surfaces touching", 60, 60, 339, 0.5f, 0.5f},
        {"farther than the insulated surfaces", 60, 60, 350, 0.0f, 0.0f},
        {"insulation of run 1 on the pipe of run 2", 60, 0, 250, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh();
        CrossingRuns(300, c.Insulation1, c.Insulation2);
        const std::string path = PathOf("given.out");
        // A record holds the two runs, their two elements, the two element types and the distance,
        // with places counted from 1. The marks follow this distance and not the height of 300
        // between the runs.
        WriteOutput(path, {{1, 2, 2, 2, 1, 1, c.Distance}});
        TResultFake result(pipeline.get());
        // The pair counts as one collision even at 350, where neither run gets a mark.
        EXPECT_EQ(1, pipeline->ReadCollisionResult(path.c_str(), result, &messages));
        EXPECT_EQ((TMarks{0, c.Mark1, 0}), MarksOf(result, 1));
        EXPECT_EQ((TMarks{0, c.Mark2, 0}), MarksOf(result, 2));
    }
}

TEST_F(CollisionSearchTest, ElbowMarksItsFourIntervals)
{
    Insulate(ElbowRun(1, 2), 50);
    AddRun(3, 4, CVector3D(0, 0, 100), {{2000, 0, 0}});
    const std::string path = PathOf("given.out");
    // The second pair reaches only the elbow's insulation; the pipe mark of
    // the first pair stays.
    WriteOutput(path, {{2, 1, 1, 2, 1, 2, 10.0}, {1, 2, 2, 1, 2, 1, 180.0}});
    TResultFake result(pipeline.get());
    EXPECT_EQ(2, pipeline->ReadCollisionResult(path.c_str(), result, &messages));
    // The elbow has four result elements, so the run has 1 + 4 + 1 + 1 = 7 marks and the one elbow
    // sets four of them. At 180 the bare pipes, 79.5 + 79.5 = 159, do not meet.
    EXPECT_EQ((TMarks{0, 1, 1, 1, 1, 0, 0}), MarksOf(result, 1));
    EXPECT_EQ((TMarks{1}), MarksOf(result, 2));
    ASSERT_EQ(9u, messages.Lines.size());
    EXPECT_TEXT_EQ("    2. Участок №1 ( 1 - 2 ). Элемент 1 - 2 (Отвод).", messages.Lines[3]);
    EXPECT_TEXT_EQ("    2. Участок №1 ( 1 - 2 ). Элемент 1 - 2 (Отвод).", messages.Lines[6]);
}

TEST_F(CollisionSearchTest, NoCollisionsGiveTheCountLineOnly)
{
    CrossingRuns(300);
    const std::string path = PathOf("given.out");
    WriteOutput(path, {});
    TResultFake result(pipeline.get());
    SetAllMarks(result, 1.0f);
    EXPECT_EQ(0, pipeline->ReadCollisionResult(path.c_str(), result, &messages));
    ASSERT_EQ(1u, messages.Lines.size());
    EXPECT_TEXT_EQ("Количество найденных коллизий 0!", messages.Lines[0]);
    // With nothing found the message window is left as it is.
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ((TMarks{0, 0, 0}), MarksOf(result, 1));
}

TEST_F(CollisionSearchTest, PairsNamingNothingInTheModelAreSkipped)
{
    CrossingRuns(300);
    const std::string path = PathOf("given.out");
    // The second record is the only one that fits: there is no run 9, the runs have three elements
    // and so no fourth, and 0 is no place when counting starts at 1.
    WriteOutput(path, {{1, 9, 2, 2, 1, 1, 100.0}, {1, 2, 2, 2, 1, 1, 300.0}, {1, 2, 4, 2, 1, 1, 100.0},
                       {0, 2, 1, 0, 1, 1, 100.0}});
    TResultFake result(pipeline.get());
    // The answer is the count from the file, skipped pairs included. The lines are those of one
    // collision, and its heading keeps its own number in the file, 2.
    EXPECT_EQ(4, pipeline->ReadCollisionResult(path.c_str(), result, &messages));
    ASSERT_EQ(5u, messages.Lines.size());
    EXPECT_TEXT_EQ("----------------Коллизия №2-------------", messages.Lines[1]);
    EXPECT_EQ((TMarks{0, 0.5f, 0}), MarksOf(result, 1));
    EXPECT_EQ((TMarks{0, 0.5f, 0}), MarksOf(result, 2));
}

TEST_F(CollisionSearchTest, DamagedOutputIsRefusedWithoutMarksOrLines)
{
    const std::vector<unsigned char> good = [] {
        std::vector<unsigned char> bytes(CollisionRecordBytes);
        const std::int32_t values[6] = {1, 2, 2, 2, 1, 1};
        const double distance = 200.0;
        // The six whole numbers take 24 bytes and the distance follows them directly. The bytes
        // are put together by hand so that the test does not rely on the writer.
        std::memcpy(bytes.data(), values, sizeof values);
        std::memcpy(bytes.data() + sizeof values, &distance, sizeof distance);
        return bytes;
    }();
    // The count is given apart from the number of records that follow, so the two can disagree,
    // and the cut takes bytes off the end.
    auto file = [&](std::int32_t count, std::size_t records, std::size_t cut) {
        std::vector<unsigned char> bytes(sizeof count);
        std::memcpy(bytes.data(), &count, sizeof count);
        for (std::size_t k = 0; k < records; ++k)
            bytes.insert(bytes.end(), good.begin(), good.end());
        bytes.resize(bytes.size() - cut);
        return bytes;
    };
    const struct {
        const char* Name;
        std::vector<unsigned char> Bytes;
    } cases[] = {
        {"empty", {}},
        {"count above the records", file(3, 1, 0)},
        {"negative count", file(-1, 1, 0)},
        {"huge count", file(0x7FFFFFFF, 1, 0)},
        {"last record cut short", file(2, 2, 5)},
    };
    CrossingRuns(300);
    const std::string path = PathOf("damaged.out");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, out);
        // An empty vector may give a null pointer, so nothing is written for it and the file stays
        // at zero length.
        if (!c.Bytes.empty())
            std::fwrite(c.Bytes.data(), 1, c.Bytes.size(), out);
        std::fclose(out);
        TResultFake result(pipeline.get());
        // The marks start at 1 and are expected at 0: a refused file still clears the marks of an
        // earlier check.
        SetAllMarks(result, 1.0f);
        messages = TRecordedMessages();
        EXPECT_EQ(-1, pipeline->ReadCollisionResult(path.c_str(), result, &messages));
        ASSERT_EQ(1u, messages.Errors.size());
        // Searching from the end with a limit of 0 finds the text at the very start or nowhere, so
        // further details may follow it.
        EXPECT_EQ(0u, messages.Errors[0].rfind("Ошибка чтения файла " + path + "!", 0)) << messages.Errors[0];
        EXPECT_TRUE(messages.Lines.empty());
        EXPECT_EQ(0, messages.Resets);
        EXPECT_EQ((TMarks{0, 0, 0}), MarksOf(result, 1));
        EXPECT_EQ((TMarks{0, 0, 0}), MarksOf(result, 2));
    }
}

TEST_F(CollisionSearchTest, FilesThatCannotBeOpened)
{
    CrossingRuns(300);
    // The folder does not exist, so the file can be neither opened for reading nor created for
    // writing.
    const std::string missing = PathOf("no-such-folder/model.out");
    TResultFake result(pipeline.get());
    SetAllMarks(result, 1.0f);
    EXPECT_EQ(-1, pipeline->ReadCollisionResult(missing.c_str(), result, &messages));
    EXPECT_FALSE(pipeline->WriteCollisionInput(missing.c_str(), nullptr, &messages));
    // One message from the read and one from the write, with the same text.
    const std::vector<std::string> errors(2, "Ошибка открытия файла " + missing + "!");
    EXPECT_EQ(errors, messages.Errors);
    EXPECT_EQ((TMarks{0, 0, 0}), MarksOf(result, 1));
    EXPECT_TRUE(messages.Lines.empty());
}

// Inputs the program refuses before it allocates for them.
TEST_F(CollisionSearchTest, DamagedInputIsRefused)
{
    AddRun(1, 2, CVector3D(), {{1000, 0, 0}});
    const std::string path = PathOf("model.in");
    ASSERT_TRUE(pipeline->WriteCollisionInput(path.c_str(), nullptr, &messages));
    std::vector<unsigned char> written;
    {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, in);
        // The character is kept as an int because EOF has to differ from every byte value, 0xFF
        // among them.
        for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in))
            written.push_back(static_cast<unsigned char>(c));
        std::fclose(in);
    }
    // Layout: N, R, 2 nodes, then P, E, 2 points, 1 element.
    const std::size_t pointCount = 8 + 2 * 24;
    const std::size_t firstPoint = pointCount + 8;
    const std::size_t element = firstPoint + 2 * CollisionPointBytes;
    // Each case is the good file with a single 32-bit number replaced, so the refusal can be put
    // down to that number.
    auto patched = [&](std::size_t at, std::int32_t value) {
        std::vector<unsigned char> bytes = written;
        std::memcpy(bytes.data() + at, &value, sizeof value);
        return bytes;
    };
    // A type nothing knows, with the count such a type would be given.
    std::vector<unsigned char> unknownType = patched(element, 7);
    const std::int32_t noCount = -1;
    // The number of points stands right after the type, 4 bytes further on.
    std::memcpy(unknownType.data() + element + 4, &noCount, sizeof noCount);
    const struct {
        const char* Name;
        std::vector<unsigned char> Bytes;
        const char* Text;
    } cases[] = {
        {"unknown element type", unknownType, "Неизвестный тип элемента 7 в файле"},
        {"node count past the file", patched(0, 1000000), "Неверное количество узлов в файле"},
        {"point count past the file", patched(pointCount, 0x40000000), "Неверное количество точек в файле"},
        {"node number outside the table", patched(firstPoint + 48, 3), "Неверный номер узла в файле"},
        {"elbow of two points", patched(element, 2), "Неверный тип элемента в файле"},
        {"point number outside the run", patched(element + 12, 3), "Неверный номер точки в файле"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::FILE* in = std::fopen(path.c_str(), "wb+");
        ASSERT_NE(nullptr, in);
        std::fwrite(c.Bytes.data(), 1, c.Bytes.size(), in);
        // The same stream is written and then read. It has to be repositioned between the two, and
        // the reader expects to begin at the first byte.
        std::rewind(in);
        EXPECT_THROW_TEXT(ReadCollisionInputFile(in), c.Text);
        std::fclose(in);
    }

    // The program refuses it too, and says so by its exit code.
    TChildRunRequest request;
    request.Program = std::string(KESTRUNE_ZELMOR_FOLDER) + "Zelmor";
    // The file still holds the bytes of the last case, so the program is given the point number
    // outside the run.
    request.Arguments = {path, PathOf("model.out")};
    request.TimeLimitMs = 60000;
    const TChildRunResult run = RunChildProcess(request);
    EXPECT_EQ(TChildOutcome::Exited, run.Outcome);
    EXPECT_EQ(2, run.ExitCode);
    // A refused input leaves no output file that could be taken for a result.
    EXPECT_FALSE(std::filesystem::exists(PathOf("model.out")));
}

} // namespace
