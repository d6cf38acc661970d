// The collision check of the pipeline view with the collision program
// itself: the marks and colours of colliding elements, the collision legend,
// the messages, the refusals, Esc during a check and when a check is made
// again at all.
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "Cp1251Assert.h"
#include "DocumentFixture.h"
#include "PipelineViewFixture.h"
#include "ResAsStac.h"
#include "ResultFake.h"
#include "TestApplication.h"
#include "UnitTables.h"

#ifndef KESTRUNE_ZELMOR_FOLDER
#error "the tests run the collision program where it is built"
#endif

namespace {

const CVector3D Red(1, 0, 0);
const CVector3D Yellow(1, 1, 0);
const CVector3D Green(0, 1, 0);

class CollisionTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        InitPipelineUnitGroups();
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-view-collision-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        folder = pattern + "/";
        shell.TempFolder = folder + "temp/";
        std::filesystem::create_directories(shell.TempFolder);
        SetShellServices(&shell);
        document.SetPathName((folder + "project.kst").c_str());
        view.FCollisionProgramFolder = KESTRUNE_ZELMOR_FOLDER;
    }
    void TearDown() override
    {
        SetShellServices(nullptr);
        std::filesystem::remove_all(folder);
        PipelineViewTest::TearDown();
    }

    static void Insulate(TSuperElement* run, float thickness)
    {
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (auto* pipe = dynamic_cast<TPipe*>(run->GetSection(i)->GetSegment()))
                pipe->Siso = thickness;
    }
    // Run 1 along x and run 2 along y at height z, pipes of 219 mm, each of
    // three 2 m elements; their middle elements cross at x = y = 0.
    void CrossingRuns(float z, float insulation1, float insulation2)
    {
        first = AddRun(1, 2, CVector3D(-3000, 0, 0),
                       {CVector3D(2000, 0, 0), CVector3D(2000, 0, 0), CVector3D(2000, 0, 0)}, 219.0f);
        second = AddRun(3, 4, CVector3D(0, -3000, z),
                        {CVector3D(0, 2000, 0), CVector3D(0, 2000, 0), CVector3D(0, 2000, 0)}, 219.0f);
        Insulate(first, insulation1);
        Insulate(second, insulation2);
    }
    // Run 2 moved to another height, both runs insulated anew.
    void Replace(float z, float insulation1, float insulation2)
    {
        second->GetSection(0)->Coordinates = CVector3D(0, -3000, z);
        second->UpdateGeometry();
        Insulate(first, insulation1);
        Insulate(second, insulation2);
    }
    float MarkOf(int run, int element) const
    {
        const auto* marks = dynamic_cast<const TResAsStac*>(view.FResults.get());
        EXPECT_NE(nullptr, marks);
        const TElementResult& record =
            marks->RunResults[static_cast<std::size_t>(run)].Elements[static_cast<std::size_t>(element)];
        EXPECT_EQ(record.StartDisplay, record.EndDisplay);
        return record.StartDisplay;
    }
    // A collision program of the test's own: a shell script in a folder.
    std::string FakeProgram(const std::string& body)
    {
        const std::string programs = folder + "programs/";
        std::filesystem::create_directories(programs);
        std::ofstream(programs + "Zelmor") << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(programs + "Zelmor", std::filesystem::perms::owner_all);
        return programs;
    }
    bool ProjectFilesLeft() const
    {
        return std::filesystem::exists(folder + "project.in") || std::filesystem::exists(folder + "project.out");
    }
    int RunsCounted() const
    {
        std::ifstream in(folder + "runs");
        int count = 0;
        for (std::string line; std::getline(in, line);)
            ++count;
        return count;
    }

    TRecordingShell shell;
    std::string folder;
    TSuperElement* first = nullptr;
    TSuperElement* second = nullptr;
};

TEST_F(CollisionTest, PipesAndInsulationsThatMeetAreMarkedAndColoured)
{
    struct {
        const char* Name;
        float Height, Insulation1, Insulation2;
        float Mark1, Mark2;
        CVector3D Colour1, Colour2;
    } cases[] = {
        // The pipes' radii add up to 219 mm.
        {"the pipes cut each other", 150, 60, 60, 1.0f, 1.0f, Red, Red},
        // 219 + 60 < 300 <= 219 + 120: only the insulations meet.
        {"only the insulations meet", 300, 60, 60, 0.5f, 0.5f, Yellow, Yellow},
        // The thick insulation of run 1 reaches run 2's own pipe.
        {"one insulation reaches the other pipe", 300, 100, 20, 0.5f, 1.0f, Yellow, Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (first == nullptr)
            CrossingRuns(c.Height, c.Insulation1, c.Insulation2);
        Replace(c.Height, c.Insulation1, c.Insulation2);
        view.InvalidateCollisionMarks();
        view.SetDisplayQuantity(1610, false);
        EXPECT_FLOAT_EQ(c.Mark1, MarkOf(0, 1));
        EXPECT_FLOAT_EQ(c.Mark2, MarkOf(1, 1));
        EXPECT_FLOAT_EQ(0.0f, MarkOf(0, 0));
        EXPECT_FLOAT_EQ(0.0f, MarkOf(1, 2));
        ExpectNear(c.Colour1, view.GetSegmentColor(first, 1));
        ExpectNear(c.Colour2, view.GetSegmentColor(second, 1));
        ExpectNear(Green, view.GetSegmentColor(first, 0));
        EXPECT_FALSE(ProjectFilesLeft());
    }
}

TEST_F(CollisionTest, LegendHoldsTheKindsFoundWithABandEach)
{
    CrossingRuns(300, 100, 20);
    view.SetDisplayQuantity(1610, false);
    ASSERT_EQ(3, view.ColorScale.EntryCount());
    const struct {
        float Value;
        const char* Label;
        std::uint32_t Colour;
    } entries[] = {{0.0f, "Нет", 0x00FF00}, {0.5f, "Есть (изоляц.)", 0x00FFFF}, {1.0f, "Есть (деталь)", 0x0000FF}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(entries[i].Value, view.ColorScale.EntryAt(i).Value);
        EXPECT_TEXT_EQ(entries[i].Label, view.ColorScale.EntryAt(i).Label);
        EXPECT_EQ(entries[i].Colour, view.ColorScale.EntryAt(i).Color);
        EXPECT_EQ(entries[i].Colour, view.ColorBands.Colors[i]);
    }
    ASSERT_EQ(3, view.ColorBands.Count);
    const float bounds[] = {-0.25f, 0.25f, 0.75f, 1.25f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(bounds[i], view.ColorBands.Bounds[i]);
    EXPECT_TRUE(view.ColorScale.IsShown());
    EXPECT_EQ(0, view.ColorBands.Shown);
}

// Every element collides: the legend holds the one kind found, its band
// a quarter either side of it.
TEST_F(CollisionTest, OnlyCollidingElementsGiveOneEntryAndOneBand)
{
    first = AddRun(1, 2, CVector3D(-1000, 0, 0), {CVector3D(2000, 0, 0)}, 219.0f);
    second = AddRun(3, 4, CVector3D(0, -1000, 0), {CVector3D(0, 2000, 0)}, 219.0f);
    view.SetDisplayQuantity(1610, false);
    ASSERT_FLOAT_EQ(1.0f, MarkOf(0, 0));
    ASSERT_FLOAT_EQ(1.0f, MarkOf(1, 0));
    ASSERT_EQ(1, view.ColorScale.EntryCount());
    EXPECT_TEXT_EQ("Есть (деталь)", view.ColorScale.EntryAt(0).Label);
    EXPECT_EQ(0x0000FFu, view.ColorScale.EntryAt(0).Color);
    ASSERT_EQ(1, view.ColorBands.Count);
    EXPECT_FLOAT_EQ(0.75f, view.ColorBands.Bounds[0]);
    EXPECT_FLOAT_EQ(1.25f, view.ColorBands.Bounds[1]);
    EXPECT_EQ(0x0000FFu, view.ColorBands.Colors[0]);
}

TEST_F(CollisionTest, MessagesListEachCollisionOrSayThereIsNone)
{
    CrossingRuns(150, 0, 0);
    EXPECT_EQ(1, view.CheckCollisions());
    const std::vector<std::string> lines = {
        "Количество найденных коллизий 1!",
        "----------------Коллизия №1-------------",
        "    1. Участок №1 ( 1 - 2 ). Элемент 1 - 2.",
        "    1. Участок №2 ( 3 - 4 ). Элемент 1 - 2. ",
        "\tМинимальное расстояние между осевыми линиями элементов - 150 мм",
    };
    ASSERT_EQ(lines.size(), shell.Messages.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TEXT_EQ(lines[i], shell.Messages[i]);

    Replace(500, 0, 0);
    EXPECT_EQ(0, view.CheckCollisions());
    ASSERT_EQ(1u, shell.Messages.size());
    EXPECT_TEXT_EQ("Коллизий не обнаружено!", shell.Messages[0]);
    EXPECT_FLOAT_EQ(0.0f, MarkOf(0, 1));
    EXPECT_FALSE(ProjectFilesLeft());

    // Nothing found: the one entry "Нет" in green.
    view.SetDisplayQuantity(1610, false);
    ASSERT_EQ(1, view.ColorScale.EntryCount());
    EXPECT_TEXT_EQ("Нет", view.ColorScale.EntryAt(0).Label);
    EXPECT_EQ(0x00FF00u, view.ColorBands.Colors[0]);
    EXPECT_TRUE(shell.Balloons.empty());
}

TEST_F(CollisionTest, DisplacedRunsAreCheckedWhereTheyMoved)
{
    CrossingRuns(500, 0, 0);
    auto* results = new TResultFake(&document, &document);
    view.FResults.reset(results);
    // Run 2 comes down 350 mm: its axis passes 150 mm over run 1.
    for (TSixValues& point : results->RunResults[1].Displacements)
        point.Values[2] = -350.0f;
    view.FQuantity = 1643;
    view.FShowCollision = true;
    view.FResultChoice = {1, 0, -1, 0};
    view.BuildCollisionLegend();
    EXPECT_EQ(results, view.FResults.get());
    EXPECT_FLOAT_EQ(1.0f, MarkOf(0, 1));
    ASSERT_FALSE(shell.Messages.empty());
    EXPECT_TEXT_EQ("\tМинимальное расстояние между осевыми линиями элементов - 150 мм", shell.Messages.back());
    // Velocities, accelerations and the source display check the runs where they are.
    for (int quantity : {1644, 1645}) {
        view.FQuantity = quantity;
        view.BuildCollisionLegend();
        EXPECT_FLOAT_EQ(0.0f, MarkOf(0, 1)) << quantity;
    }
    view.FQuantity = 1643;
    view.BuildCollisionLegend();
    EXPECT_FLOAT_EQ(1.0f, MarkOf(0, 1));
    view.SetDisplayQuantity(1610, false);
    EXPECT_FLOAT_EQ(0.0f, MarkOf(0, 1));
}

TEST_F(CollisionTest, AProjectNeverSavedChecksInAFolderOfItsOwn)
{
    document.SetUntitled();
    CrossingRuns(150, 0, 0);
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_EQ(1, view.CheckCollisions());
    EXPECT_FLOAT_EQ(1.0f, MarkOf(0, 1));
    EXPECT_TRUE(std::filesystem::is_empty(shell.TempFolder));
    EXPECT_FALSE(std::filesystem::exists(here / ".in"));
    EXPECT_FALSE(std::filesystem::exists(here / ".out"));
}

TEST_F(CollisionTest, RefusalsLeaveNoMarksAndAnswerNone)
{
    CrossingRuns(150, 0, 0);
    // A mark of an earlier check.
    view.SetDisplayQuantity(1610, false);
    ASSERT_FLOAT_EQ(1.0f, MarkOf(0, 1));

    // The program is missing: the marks stay as they were.
    view.FCollisionProgramFolder = folder + "nowhere/";
    EXPECT_EQ(0, view.CheckCollisions());
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_TEXT_EQ("Ошибка при запуске модуля Zelmor", shell.Balloons[0]);
    EXPECT_EQ(BalloonError, shell.BalloonFlags[0]);
    EXPECT_FLOAT_EQ(1.0f, MarkOf(0, 1));
    EXPECT_FALSE(ProjectFilesLeft());

    // An exit code that is neither "none" nor "found" is an error, not a
    // list of collisions read from whatever file lies there.
    std::ofstream(folder + "project.out", std::ios::binary) << std::string("\x01\x00\x00\x00", 4);
    view.FCollisionProgramFolder = FakeProgram("exit 2");
    EXPECT_EQ(0, view.CheckCollisions());
    ASSERT_EQ(2u, shell.Balloons.size());
    EXPECT_TEXT_EQ("Ошибка модуля Zelmor: код завершения 2", shell.Balloons[1]);
    EXPECT_FLOAT_EQ(0.0f, MarkOf(0, 1));
    EXPECT_FALSE(ProjectFilesLeft());

    // An answer whose count runs past its records.
    view.FCollisionProgramFolder = FakeProgram("printf '\\003\\000\\000\\000' > \"$2\"; exit 1");
    EXPECT_EQ(1, view.CheckCollisions());
    ASSERT_EQ(3u, shell.Balloons.size());
    EXPECT_TRUE(shell.Balloons[2].starts_with("Ошибка чтения файла")) << shell.Balloons[2];
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags[2]);
    EXPECT_FLOAT_EQ(0.0f, MarkOf(0, 1));

    // The input cannot be written: nothing is started.
    document.SetPathName((folder + "missing/project.kst").c_str());
    view.FCollisionProgramFolder = KESTRUNE_ZELMOR_FOLDER;
    EXPECT_EQ(0, view.CheckCollisions());
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_TEXT_EQ("Ошибка открытия файла " + folder + "missing/project.in!", shell.Questions[0]);
    EXPECT_EQ(3u, shell.Balloons.size());
}

TEST_F(CollisionTest, EscEndsAWaitingCheck)
{
    TestApplication();
    CrossingRuns(150, 0, 0);
    // Left alone, the program would answer "no collision" after a while.
    view.FCollisionProgramFolder = FakeProgram("sleep 30; exit 0");
    // Esc arrives while the view pumps events.
    QTimer::singleShot(0, [this] { view.KeyPressed(VirtualKeyEscape, 0); });
    EXPECT_EQ(0, view.CheckCollisions());
    EXPECT_TRUE(shell.Messages.empty());
    EXPECT_FALSE(ProjectFilesLeft());
    EXPECT_TRUE(shell.Balloons.empty());
    // Esc outside a check is the view's own again, and the pipeline view
    // answers that it took every key.
    EXPECT_TRUE(view.KeyPressed(VirtualKeyEscape, 0));
}

TEST_F(CollisionTest, OnlyAChoiceOrAChangeStartsTheProgramAgain)
{
    CrossingRuns(500, 0, 0);
    view.FCollisionProgramFolder = FakeProgram("echo run >> '" + folder + "runs'; exit 0");
    view.SetDisplayQuantity(1610, false);
    EXPECT_EQ(1, RunsCounted());
    // Selection and redraw notices show the same display again.
    view.SetDisplayQuantity(1610, true);
    view.SetDisplayQuantity(1610, false);
    EXPECT_EQ(1, RunsCounted());
    EXPECT_EQ(1, view.ColorScale.EntryCount());
    view.InvalidateCollisionMarks();
    view.SetDisplayQuantity(1610, false);
    EXPECT_EQ(2, RunsCounted());
    view.SetDisplayQuantity(1621, false);
    view.SetDisplayQuantity(1610, false);
    EXPECT_EQ(3, RunsCounted());
    view.FResults.reset(new TResultFake(&document, &document));
    view.SetDisplayQuantity(1610, false);
    EXPECT_EQ(4, RunsCounted());
}

// A model edit that keeps the runs' layout must not leave the old marks
// shown for the new model.
TEST_F(CollisionTest, AModelChangeNoticeChecksTheEditedModelAgain)
{
    CrossingRuns(150, 0, 0);
    view.SetDisplayQuantity(1610, false);
    ASSERT_EQ(2, view.ColorScale.EntryCount());
    EXPECT_TEXT_EQ("Есть (деталь)", view.ColorScale.EntryAt(1).Label);
    // Run 2 moved a metre above run 1: nothing collides any more.
    Replace(1000, 0, 0);
    view.OnDocumentUpdate(HintModelReplaced, 0);
    ASSERT_EQ(1, view.ColorScale.EntryCount());
    EXPECT_TEXT_EQ("Нет", view.ColorScale.EntryAt(0).Label);
    EXPECT_FLOAT_EQ(0.0f, MarkOf(0, 1));
    EXPECT_FLOAT_EQ(0.0f, MarkOf(1, 1));
    ExpectNear(Green, view.GetSegmentColor(second, 1));
}

} // namespace

namespace {
TEST_F(CollisionTest, AProjectInAFolderWithQuotesShellMarksAndCyrillicLettersIsChecked)
{
    // The project's path is CP1251 inside, UTF-8 on the disk.
    const std::string odd = folder + Cp1251ToUtf8("a \"b\" ;$(x) Кириллица") + "/";
    std::filesystem::create_directories(odd);
    document.SetPathName(Utf8ToCp1251(odd + "project.kst").c_str());
    CrossingRuns(150, 0, 0);
    EXPECT_EQ(1, view.CheckCollisions()) << testing::PrintToString(shell.Balloons);
    EXPECT_FLOAT_EQ(1.0f, MarkOf(0, 1));
    EXPECT_FALSE(std::filesystem::exists(odd + "project.in"));
    EXPECT_FALSE(std::filesystem::exists(odd + "project.out"));
}
} // namespace
