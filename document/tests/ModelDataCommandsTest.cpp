// The model data commands that change the model and the weight of the
// selected details.
#include <gtest/gtest.h>

#include "ActionBinding.h"
#include "Armature.h"
#include "Nkolc.h"
#include "DocumentFixture.h"
#include "ModelDataDialogs.h"
#include "ResultGlobals.h"
#include "UndoRecord.h"

namespace {

// Tests the model data commands with a shell whose dialogs answer from fields set by the test.
// Each dialog override records what the document offered or hands back a prepared answer, so a
// test sets the fields, calls the command and then reads the model, the undo list, the hints and
// the recorded messages. The fixture installs this shell in place of the general one and gives
// each test one processed run with a single pipe. The weight tests also call GetSelectedWeight
// directly, without the dialog.
class ModelDataShell : public TRecordingShell {
public:
    bool ExecuteCommonDataDialog(TPipeline& pipeline) override
    {
        // A negative node stands for Cancel: the pipeline stays untouched and false is returned.
        if (NewExtNode < 0)
            return false;
        pipeline.cExtNode = NewExtNode;
        return true;
    }
    bool ExecuteCreateGridDialog(TCreateGridDlgData& dialog) override
    {
        // Recorded before Settings is overwritten, so GridShown keeps what the document offered.
        // The answer is written even when GridOk is false, so a cancelled dialog also returns
        // changed settings.
        GridShown.push_back(dialog);
        dialog.Settings = Grid;
        return GridOk;
    }
    bool ExecuteIndWeightDialog(TIndWeightDlgData& dialog) override
    {
        // Keeps the offered options, then replaces all of them, so a test must set up Weight
        // completely.
        WeightShown = dialog;
        dialog = Weight;
        return true;
    }
    bool ExecuteModelDataDialog(TModelDataDialog dialog) override
    {
        Shown.push_back(dialog);
        return DialogOk;
    }
    std::vector<TModelDataDialog> Shown;
    bool DialogOk = false;
    std::int32_t NewExtNode = -1;
    TExtraSectionSettings Grid;
    std::vector<TCreateGridDlgData> GridShown;
    bool GridOk = true;
    TIndWeightDlgData Weight;
    TIndWeightDlgData WeightShown;
};

class ModelDataCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        data.TempFolder = Folder;
        // Comes after the base SetUp so that this shell is the one in force during the test. It is
        // passed by address and has to live as long as the document uses it, which is why it is a
        // member.
        SetShellServices(&data);
        run = AddRun(1, 1, 2, 1);
        document.ProcessRuns(nullptr);
    }
    ModelDataShell data;
    TSuperElement* run = nullptr;
};

// An undo step depends on a changed value and not on OK alone: 5 confirmed as 5 adds none, 5
// changed to 1 adds one. The hint to the views is sent even when the value stays the same.
TEST_F(ModelDataCommandsTest, AChangedLastInternalNodeIsOneStepAndAnUnchangedOneNone)
{
    document.cExtNode = 5;
    data.NewExtNode = 5;
    document.EditCommonData();
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_EQ(std::make_pair(static_cast<int>(HintModelReplaced), 0), document.Hints.back());
    data.NewExtNode = 1;
    document.EditCommonData();
    EXPECT_EQ(1, document.cExtNode);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Изменеие номера последнего внутр. узла", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_EQ(5, document.cExtNode);
}

// Takes the command through Cancel, OK, removal and undo. The run starts with two sections, so a
// count above 2 means that automatic ones were added, and a count of 2 after the removal that only
// those were taken away.
TEST_F(ModelDataCommandsTest, AutomaticSectionsArePlacedAndRemovedAgain)
{
    data.Grid.Soil = 0;
    data.Grid.Supports = 0;
    data.Grid.Step = 2.0f;
    // Only selected runs cannot be asked for with none selected.
    document.ExtraSections.SelectedOnly = 1;
    data.GridOk = false;
    document.InsertSectionsAuto();
    ASSERT_EQ(1u, data.GridShown.size());
    EXPECT_FALSE(data.GridShown[0].rbSelectEnabled);
    EXPECT_EQ(0, data.GridShown[0].Settings.SelectedOnly);
    EXPECT_EQ(2, run->GetSectionCount());
    data.GridOk = true;
    document.InsertSectionsAuto();
    ASSERT_GT(run->GetSectionCount(), 2);
    EXPECT_EQ(2.0f, document.ExtraSections.Step);

    // With no run selected the removal finds nothing to work on and says so, although the model
    // does have automatic sections.
    document.ClearSelection();
    document.RemoveAutoSections();
    EXPECT_EQ("Нет автоматически вставленных сечений", data.Balloons.back());
    document.SelectRun(run);
    ASSERT_TRUE(document.CanRemoveAutoSections());
    document.RemoveAutoSections();
    EXPECT_EQ(2, run->GetSectionCount());
    EXPECT_EQ("Сечения удалены", data.Balloons.back());
    EXPECT_STREQ("Удаление автоматич. вставл. сечений", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_GT(run->GetSectionCount(), 2);
}

// "No" to losing the loaded results ends either command before anything
// changes: the sections, the undo list, the results and the stored step.
TEST_F(ModelDataCommandsTest, RefusingTheLossOfResultsLeavesTheSectionsAlone)
{
    data.Grid.Soil = 0;
    data.Grid.Supports = 0;
    data.Grid.Step = 2.0f;
    document.InsertSectionsAuto();
    const std::int32_t placed = run->GetSectionCount();
    ASSERT_GT(placed, 2);
    // The path has to match the name of the result set, since LoadResults looks for the results
    // beside the project.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    // Right after a calculation nothing is stale, yet the results are there.
    document.SetStaleResults(0);
    // The insertion above changed the model; clearing the flag makes IsModified below speak for
    // the refused commands alone.
    document.SetModified(0);
    document.SelectRun(run);
    const int steps = document.GetUndoList().GetCount();
    // Differs from the stored 2.0, so a command that stored the dialog's settings before asking
    // would be caught.
    data.Grid.Step = 0.5f;
    for (const char* command : {"insert", "remove"}) {
        SCOPED_TRACE(command);
        data.Questions.clear();
        data.Answers = {IDNO};
        if (std::string(command) == "insert")
            document.InsertSectionsAuto();
        else
            document.RemoveAutoSections();
        EXPECT_EQ(1u, data.Questions.size());
        EXPECT_EQ(placed, run->GetSectionCount());
        EXPECT_EQ(steps, document.GetUndoList().GetCount());
        EXPECT_NE(nullptr, StaticResults);
        EXPECT_EQ(2.0f, document.ExtraSections.Step);
        EXPECT_FALSE(document.IsModified());
    }
    // StaticResults is global and would otherwise outlive this test.
    document.DestroyAllResults();
}

// The increment of 2000 makes the pipe 2 m long, so 1.5 per metre gives 3 kN, shown also as 3 /
// 0.00981, about 305.81 kg. The geometry must be updated before the length is used, and Loads
// resized before its first entry is written.
TEST_F(ModelDataCommandsTest, TheWeightOfAPipeCountsOnlyWhatIsAskedFor)
{
    auto* pipe = static_cast<TPipe*>(run->GetSection(0)->Segment);
    run->GetSection(1)->Increment = CVector3D(2000.0f, 0.0f, 0.0f);
    run->UpdateGeometry();
    pipe->Loads.Resize(1);
    pipe->Qmat = 1.5f;
    pipe->Loads[0].PipeQ3 = 0.5f; // upward: not counted
    document.SelectSegment(pipe);
    data.Weight = TIndWeightDlgData();
    document.ShowSelectedWeight();
    ASSERT_EQ(1u, data.Messages.size());
    char expected[96];
    std::snprintf(expected, sizeof expected, "Вес выбранных деталей %g кН (%g кг)", 3.0f, 3.0f / 0.00981);
    EXPECT_EQ(expected, data.Messages.back());
    // Turned downward, the load counts: 0.5 * 2 = 1 kN on top of 3 kN gives 4.
    pipe->Loads[0].PipeQ3 = -0.5f;
    EXPECT_NEAR(4.0f, document.GetSelectedWeight(data.Weight), 1e-5f);
    // The factor Kmat applies to the pipe's material only; the 1 kN of the extra load is added
    // without it.
    data.Weight.cbKoeff = true;
    EXPECT_NEAR(1.5f * 2.0f * pipe->Loads[0].Kmat + 1.0f, document.GetSelectedWeight(data.Weight), 1e-5f);
}

// A pipe, a valve and a rolled section, each 2 m long: per-length weights go
// times the length, the valve's own weights once, each only with its box.
TEST_F(ModelDataCommandsTest, TheWeightOfValvesAndRolledSectionsFollowsTheirBoxes)
{
    TSuperElement* three = AddRun(2, 3, 4, 3, CVector3D(2000.0f, 0.0f, 0.0f));
    auto* valve = new TArmature();
    valve->Wmat = 5.0f;
    valve->Wiso = 0.7f;
    auto* profile = new TNkolc();
    profile->Qmat = 0.9f;
    // TakeSegment hands the old pipe over to the caller, so it is deleted here before the valve or
    // the profile takes its place in the run.
    delete three->TakeSegment(1);
    three->SetSectionSegment(1, valve);
    delete three->TakeSegment(2);
    three->SetSectionSegment(2, profile);
    // The loop below walks GetSegments, so the list has to be rebuilt after the exchange, or it
    // would not match the sections.
    three->RebuildSegmentList();
    three->UpdateGeometry();
    auto* pipe = static_cast<TPipe*>(three->GetSection(0)->Segment);
    pipe->Qmat = 1.5f;
    pipe->Qiso = 0.2f;
    for (TSegment* segment : three->GetSegments()) {
        segment->Loads.Resize(1);
        segment->Loads[0].Kmat = 1.1f;
        segment->Loads[0].Kpro = 1.2f;
        segment->Loads[0].Kiso = 1.3f;
        segment->Loads[0].PipeQpro = 0.4f;
        document.SelectSegment(segment);
    }
    ASSERT_EQ(3, document.GetSelectedSegments().GetCount());
    struct TCase {
        const char* Name;
        bool Mat, Pro, Iso, Arm, Nkolc, Koeff;
        double Expected;
    };
    // The last row adds up as 3.3 + 0.52 for the pipe and 5.5 + 0.91 for the valve, 10.23 in all.
    // In the product row the pipe gives 0.4 * 2 * 1.2 = 0.96 and the valve 0.4 * 1.2 = 0.48,
    // without the length. The profile is left out of the material rows and counts only with its
    // own box, 0.9 * 2 = 1.8.
    const TCase cases[] = {
        {"material", true, false, false, false, false, false, 1.5 * 2},
        {"material with valves", true, false, false, true, false, false, 1.5 * 2 + 5.0},
        {"product with valves, factors", false, true, false, true, false, true, 0.4 * 2 * 1.2 + 0.4 * 1.2},
        {"rolled sections", false, false, false, false, true, false, 0.9 * 2},
        {"material and insulation, factors", true, false, true, true, false, true,
         1.5 * 2 * 1.1 + 0.2 * 2 * 1.3 + 5.0 * 1.1 + 0.7 * 1.3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TIndWeightDlgData options;
        options.cbMat = c.Mat;
        options.cbPro = c.Pro;
        options.cbIso = c.Iso;
        options.cbArm = c.Arm;
        options.cbNkolc = c.Nkolc;
        options.cbKoeff = c.Koeff;
        // Switched off explicitly, because a fresh options object counts the extra load, as the
        // pipe test shows.
        options.cbQ3 = false;
        EXPECT_NEAR(c.Expected, document.GetSelectedWeight(options), 1e-5);
    }
}

TEST_F(ModelDataCommandsTest, TheAxesRefreshOnlyAfterOkAndTheUpdateRulesFollowTheModel)
{
    document.EditRazbivki();
    ASSERT_EQ(1u, data.Shown.size());
    EXPECT_EQ(TModelDataDialog::Razbivki, data.Shown.back());
    EXPECT_TRUE(document.Hints.empty());
    data.DialogOk = true;
    document.EditRazbivki();
    EXPECT_EQ(std::make_pair(static_cast<int>(HintModelReplaced), 0), document.Hints.back());

    struct Case {
        TModelDataCommand command;
        bool enabled;
    };
    // Nothing is selected here, so the commands that need a selection, or something to remove, are
    // disabled, while those that can work on the whole model are enabled.
    const Case cases[] = {
        {TModelDataCommand::InsertSectionsAuto, true},  {TModelDataCommand::PlaceMassesAuto, true},
        {TModelDataCommand::RemoveAutoSections, false}, {TModelDataCommand::RemoveMasses, false},
        {TModelDataCommand::SelectedWeight, false},     {TModelDataCommand::LoadCombinations, true},
    };
    for (const Case& c : cases) {
        TActionBinding binding;
        // Starts from the opposite state, so a rule that leaves the binding untouched fails.
        binding.SetEnabled(!c.enabled);
        document.ModelDataUpdate(c.command, binding);
        EXPECT_EQ(c.enabled, binding.GetEnabled()) << static_cast<int>(c.command);
    }
    TActionBinding hidden;
    document.ModelDataUpdate(TModelDataCommand::NkolcSort, hidden);
    EXPECT_FALSE(hidden.GetVisible());

    // The load histories belong to the norms that know them.
    for (int norm : {0, 1, 2, 3, 4, 7, 202, 302, 402, 403, 404, 702}) {
        document.NormCode = norm;
        TActionBinding binding;
        binding.SetEnabled(false);
        document.ModelDataUpdate(TModelDataCommand::THistories, binding);
        // Of the codes tried, 3, 4, 202, 302 and 402 to 404 enable the command; 0, 1, 2, 7 and 702
        // leave it disabled.
        const bool known = norm == 3 || norm == 4 || norm == 202 || norm == 302 || (norm >= 402 && norm <= 404);
        EXPECT_EQ(known, binding.GetEnabled()) << norm;
    }
}

} // namespace
