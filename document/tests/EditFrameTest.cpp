// Result invalidation before edits, the view notices, the captions of Undo
// and Redo and the frame of the editing commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include "PipelineViewPort.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {

// Gives the document the name "proj" in the temporary folder, so the result files of a test are
// those called "proj" plus an extension. Loaded results hang on global pointers such as
// StaticResults and would outlive a test if they were not destroyed.
class EditFrameTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // The base part comes first because it creates Folder, which the path needs, and registers
        // the shell that receives the new title.
        DocumentTest::SetUp();
        document.SetPathName((Folder + "proj.kep").c_str());
    }
    void TearDown() override
    {
        // Results go before the base part removes the folder and takes the shell and the current
        // document away.
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(Folder + name); }
};

TEST_F(EditFrameTest, WithoutLoadedResultsEveryStaleFileGoesWithoutAQuestion)
{
    // Names are matched without regard to case; a read-only file goes too.
    for (const char* name : {"proj.rsta", "proj.f07", "proj.RSEI", "proj.prtv", "proj.ldyn", "other.rsta"})
        Write(name, "x");
    std::filesystem::permissions(Folder + "proj.rsta", std::filesystem::perms::owner_read);
    // With nothing loaded the mask does not narrow the deletion: only the static analysis is
    // named, yet the seismic and dynamic files go as well. Nor is there anything to ask about,
    // although asking is allowed.
    EXPECT_TRUE(document.DiscardResults(ResultStatic, true));
    EXPECT_TRUE(shell.Questions.empty());
    for (const char* name : {"proj.rsta", "proj.f07", "proj.RSEI", "proj.prtv", "proj.ldyn"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(Exists("other.rsta"));
    // No loaded results were dropped, so the views are told nothing.
    EXPECT_TRUE(document.Hints.empty());
}

TEST_F(EditFrameTest, AnUntitledProjectDeletesNothing)
{
    // This is the name an empty project name would give. The second file covers the other slip,
    // since SetUntitled leaves the old base path in place.
    Write(".rsta", "x");
    Write("proj.rsta", "x");
    document.SetUntitled();
    const auto cwd = std::filesystem::current_path();
    // Working inside the folder lets a relative ".rsta" hit the file written above. The directory
    // belongs to the whole process, so it is put back before TearDown removes the folder.
    std::filesystem::current_path(Folder);
    EXPECT_TRUE(document.DiscardResults(ResultAll, true));
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(Exists(".rsta"));
    EXPECT_TRUE(Exists("proj.rsta"));
}

TEST_F(EditFrameTest, LoadedResultsAreListedAndDiscardedOnlyWhenTheUserAgrees)
{
    struct Case {
        const char* name;
        std::vector<const char*> files;
        int analyses;
        std::vector<int> answers;
        const char* question; // the numbered lines, null: no question
        bool answer;
        bool staticStays, seismicStays, modesStay;
    };
    const Case cases[] = {
        {"static kept by a dynamic-only edit", {"proj.rsta"}, 30, {}, nullptr, true, true, false, false},
        {"seismic alone is line 1", {"proj.rsta", "proj.rsei"}, ResultSeismic, {IDYES},
         "1. Сейсмика\n", true, true, false, false},
        {"two lines, refused", {"proj.rsta", "proj.rsei"}, ResultAll, {IDNO},
         "1. Статика и циклика\n2. Сейсмика\n", false, true, true, false},
        {"two lines, agreed", {"proj.rsta", "proj.rsei"}, ResultAll, {IDYES},
         "1. Статика и циклика\n2. Сейсмика\n", true, false, false, false},
        {"empty modes go without a question", {"proj.hfr", "proj.frm"}, ResultModes, {}, nullptr, true, false, false,
         false},
        {"nothing asked without ask", {"proj.rsta"}, ResultAll, {}, nullptr, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each named file stands for its whole set.
        for (const std::string file : c.files)
            WriteResultSet("proj", file == "proj.rsta" ? 1 : file == "proj.rsei" ? 3 : 2);
        // Loading fills the global result pointers from the files just written. Questions and
        // hints are cleared afterwards so that only the discard is measured.
        document.LoadResults(0);
        shell.Questions.clear();
        document.Hints.clear();
        shell.Answers.assign(c.answers.begin(), c.answers.end());
        // The flag depends on the text of the case name, so renaming that case in the table means
        // changing it here too.
        const bool ask = std::string(c.name) != "nothing asked without ask";
        EXPECT_EQ(c.answer, document.DiscardResults(c.analyses, ask));
        if (c.question == nullptr) {
            EXPECT_TRUE(shell.Questions.empty());
        } else {
            ASSERT_EQ(1u, shell.Questions.size());
            const std::string expected = "Проект \"" + Folder +
                                         "proj\"\n\nДля соответствия исходных данных и результатов,\nследующие "
                                         "результаты будут удалены:\n" +
                                         c.question + "Продолжить?\n";
            EXPECT_EQ(expected, shell.Questions[0]);
        }
        EXPECT_EQ(c.staticStays, StaticResults != nullptr);
        EXPECT_EQ(c.staticStays, Exists("proj.rsta"));
        EXPECT_EQ(c.seismicStays, SeismicResults != nullptr);
        EXPECT_EQ(c.modesStay, ModeResults != nullptr);
        const bool discarded = !document.Hints.empty();
        // Accepts either no notice or exactly one, (32, 0). With two notices the left side is true
        // and the right side false, so the check fails.
        EXPECT_EQ(discarded, document.Hints.size() == 1 && document.Hints[0] == std::make_pair(32, 0));
        // A refused case leaves its results loaded, and they would carry over into the next round.
        document.DestroyAllResults();
        for (const char* file : c.files)
            std::filesystem::remove(Folder + file);
    }
}

TEST_F(EditFrameTest, DiscardingALoadedStaticSetTakesTheSolverWorkFileToo)
{
    // Kind 1 writes the .rsta, .lsta and .apu files, which load together as the static set.
    WriteResultSet("proj", 1);
    Write("proj", "x"); // the solver's work file, the bare base name
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    EXPECT_TRUE(document.DiscardResults(ResultStatic, false));
    EXPECT_EQ(nullptr, StaticResults);
    for (const char* name : {"proj", "proj.rsta", "proj.lsta", "proj.prtc"})
        EXPECT_FALSE(Exists(name)) << name;
}

// Discarding loaded sets deletes every file of each set, a name in another
// case and a read-only one too, and nothing of the other project.
TEST_F(EditFrameTest, DiscardedSetsLeaveNoFileBehind)
{
    for (int kind = 1; kind <= 5; ++kind)
        WriteResultSet("proj", kind);
    // These names lie outside the sets written above, so the discard has to find them by the
    // project name and extension, one of them in capitals.
    const std::vector<const char*> extra = {"proj.prtc", "proj.PRTS", "proj.smlf", "proj.acs", "proj.prtv", "proj.prtd"};
    for (const char* name : extra)
        Write(name, "x");
    Write("other.rsei", "x");
    std::filesystem::permissions(Folder + "proj.frm", std::filesystem::perms::owner_read);
    document.LoadResults(0);
    // Stops the test if a set did not load, because the deletion below is meant to start from
    // loaded sets.
    ASSERT_NE(nullptr, StaticResults);
    ASSERT_NE(nullptr, ModeResults);
    ASSERT_NE(nullptr, SeismicResults);
    ASSERT_NE(nullptr, VibrationResults);
    ASSERT_NE(nullptr, DynamicResults);
    EXPECT_TRUE(document.DiscardResults(ResultAll, false));
    EXPECT_FALSE(document.HasAnyResults());
    // Runs over the same table that wrote the files, so an extension added there is checked here
    // as well.
    for (int kind = 1; kind <= 5; ++kind)
        for (const auto& file : SoundResultSet(kind))
            EXPECT_FALSE(Exists("proj" + file.first)) << file.first;
    for (const char* name : extra)
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(Exists("other.rsei"));
}

// A pipeline view that records what it hears, and one that is no pipeline view.
class TNoticedView : public TOpenGLView, public TPipelineViewPort {
public:
    // The log is shared by reference so that the order between several views shows; it must
    // outlive them.
    explicit TNoticedView(std::vector<std::string>& log, std::string name) : Log(log), Name(std::move(name)) {}
    CVector3D GetElementColor(const TElement*, int) const override { return CVector3D(); }
    void OnDocumentUpdate(int hint, int argument) override
    {
        Log.push_back(Name + " " + std::to_string(hint) + " " + std::to_string(argument));
    }
    std::vector<std::string>& Log;
    std::string Name;
};

// Lacks the TPipelineViewPort base, which is enough for the document to pass it over when it sends
// notices.
class TOtherView : public TOpenGLView {
public:
    void OnDocumentUpdate(int, int) override { ++Heard; }
    int Heard = 0;
};

TEST_F(EditFrameTest, EveryPipelineViewHearsEveryNoticeFromTheLastChildToTheFirst)
{
    // A plain document is needed here, since the fixture's recording one overrides UpdateAllViews
    // and would tell no view.
    TPipelineDoc plain;
    plain.UpdateAllViews(4096, 0); // no child: nothing happens
    std::vector<std::string> log;
    TNoticedView first(log, "first");
    TNoticedView last(log, "last");
    TOtherView other;
    // Going from index 3 down to 0, the document reaches "last", skips the other view and the null
    // child, and ends with "first".
    shell.Children = {&first, nullptr, &other, &last};
    plain.UpdateAllViews(4096, 7);
    EXPECT_EQ((std::vector<std::string>{"last 4096 7", "first 4096 7"}), log);
    EXPECT_EQ(0, other.Heard);
    // The views are locals while the shell belongs to the fixture and lives longer, so their
    // pointers are dropped here.
    shell.Children.clear();
}

TEST_F(EditFrameTest, UndoAndRedoCarryTheStepsCaptionAndANewStepEmptiesTheRedoList)
{
    TActionBinding undo;
    TActionBinding redo;
    document.UndoUpdate(undo);
    document.RedoUpdate(redo);
    EXPECT_FALSE(undo.GetEnabled());
    EXPECT_EQ("Отменить", undo.GetCaption());
    EXPECT_EQ("Повторить", redo.GetHint());

    AddRun(1, 1, 2);
    auto* pipe = static_cast<TPipe*>(document.GetRuns().First()->GetSection(0)->Segment);
    // Snapshots the thickness before changing it, since the record must hold the old value. A
    // failed assertion leaves only this lambda, not the whole test.
    const auto step = [&](const char* caption, float value) {
        ASSERT_TRUE(document.RunEditStep(caption, ResultAll, [&](TUndoRecord& r) {
            r.AddSnapshot(&pipe->S, sizeof pipe->S, UndoAllFlags);
            pipe->S = value;
        }));
    };
    step("Толщина", 10.0f);
    // A null caption is allowed; the command then shows its bare text without brackets. The
    // thickness has now gone from 8 to 10 to 12.
    step(nullptr, 12.0f);
    document.UndoUpdate(undo);
    EXPECT_TRUE(undo.GetEnabled());
    EXPECT_EQ("Отменить", undo.GetCaption()); // a step without a name

    // Takes the unnamed step back, 12 to 10, so the named step becomes the next one to undo and
    // its caption appears.
    document.Undo();
    document.UndoUpdate(undo);
    document.RedoUpdate(redo);
    EXPECT_EQ("Отменить [Толщина]", undo.GetCaption());
    EXPECT_EQ("Отменить [Толщина]", undo.GetHint());
    EXPECT_TRUE(redo.GetEnabled());
    EXPECT_EQ(10.0f, pipe->S);
    document.Undo();
    document.RedoUpdate(redo);
    EXPECT_EQ("Повторить [Толщина]", redo.GetCaption());
    EXPECT_EQ(8.0f, pipe->S);

    // Redo keeps the steps still to redo; a new step drops them.
    document.Redo();
    // Two steps were undone and one was redone, so one is left: the change from 10 to 12, which
    // the new step to 14 drops.
    EXPECT_EQ(1, document.GetRedoList().GetCount());
    EXPECT_EQ(10.0f, pipe->S);
    step("Толщина", 14.0f);
    EXPECT_EQ(0, document.GetRedoList().GetCount());
    EXPECT_EQ(2, document.GetUndoList().GetCount());
    EXPECT_EQ(std::make_pair(4096, 0), document.Hints.back());
}

TEST_F(EditFrameTest, RefusingTheLossOfResultsLeavesUndoAndTheModelAlone)
{
    AddRun(1, 1, 2);
    auto* pipe = static_cast<TPipe*>(document.GetRuns().First()->GetSection(0)->Segment);
    // Made before any results are loaded, so this step raises no question and leaves one record to
    // undo.
    ASSERT_TRUE(document.RunEditStep("Толщина", ResultAll, [&](TUndoRecord& r) {
        r.AddSnapshot(&pipe->S, sizeof pipe->S, UndoAllFlags);
        pipe->S = 10.0f;
    }));
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    shell.Answers = {IDNO};
    document.Undo();
    EXPECT_EQ(10.0f, pipe->S);
    // The question comes before the record is applied, so after a No the step stays on the list
    // and can be undone later.
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_NE(nullptr, StaticResults);
    bool ran = false;
    shell.Answers = {IDNO};
    EXPECT_FALSE(document.RunEditStep("Толщина", ResultAll, [&](TUndoRecord&) { ran = true; }));
    // The change function is not even called after a refusal, so nothing needs rolling back and no
    // record is added.
    EXPECT_FALSE(ran);
    EXPECT_EQ(1, document.GetUndoList().GetCount());
}

TEST_F(EditFrameTest, AStepThatTouchesNoResultsAsksNothingButModesGoSilently)
{
    AddRun(1, 1, 2);
    auto* pipe = static_cast<TPipe*>(document.GetRuns().First()->GetSection(0)->Segment);
    ASSERT_TRUE(document.RunEditStep("Цвет", ResultAll, [&](TUndoRecord& r) {
        // Undo goes by the flags of the entry, here 0, and not by the ResultAll given to the step.
        // The static set therefore stays without a question.
        r.AddSnapshot(&pipe->S, sizeof pipe->S, 0);
        pipe->S = 10.0f;
    }));
    WriteResultSet("proj", 1);
    WriteResultSet("proj", 2);
    document.LoadResults(0);
    document.Undo();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(8.0f, pipe->S);
    EXPECT_NE(nullptr, StaticResults);
    // The modes are dropped together with their file even for a step with no flags.
    EXPECT_EQ(nullptr, ModeResults);
    EXPECT_FALSE(Exists("proj.hfr"));
}

TEST_F(EditFrameTest, EditingNeedsAnActivePipelineViewOutsideMode5)
{
    EXPECT_FALSE(document.IsPipelineViewActive());
    TOtherView other;
    shell.ActiveView = &other;
    EXPECT_FALSE(document.IsPipelineViewActive());
    TModeView view;
    view.Mode = 0;
    shell.ActiveView = &view;
    EXPECT_TRUE(document.IsEditingAllowed());
    // Mode 5 blocks editing only; the view still counts as an active pipeline view, so the two
    // checks can't replace each other.
    view.Mode = 5;
    EXPECT_TRUE(document.IsPipelineViewActive());
    EXPECT_FALSE(document.IsEditingAllowed());
    // The view is a local, so the shell must not keep its address until TearDown.
    shell.ActiveView = nullptr;
}

TEST_F(EditFrameTest, ATextThrownByAChangeIsShownAndUndoRestoresWhatWasDone)
{
    AddRun(1, 1, 2);
    auto* pipe = static_cast<TPipe*>(document.GetRuns().First()->GetSection(0)->Segment);
    // The text is thrown after the thickness has already changed. RunEditStep catches it, shows it
    // as a balloon and returns false, but keeps the record: false does not mean that the model is
    // untouched.
    EXPECT_FALSE(document.RunEditStep("Толщина", ResultAll, [&](TUndoRecord& r) {
        r.AddSnapshot(&pipe->S, sizeof pipe->S, UndoAllFlags);
        pipe->S = 10.0f;
        ThrowText("Нарушение дипазона");
    }));
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("Нарушение дипазона", shell.Balloons[0]);
    EXPECT_EQ(BalloonError, shell.BalloonFlags[0]);
    // The kept record is what lets Undo bring the thickness from 10 back to 8.
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(8.0f, pipe->S);
}

} // namespace
