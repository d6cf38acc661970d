// The model data commands that change the model and the weight of the
// selected details.
#include <gtest/gtest.h>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include "ModelDataDialogs.h"
#include "UndoRecord.h"

namespace {

class ModelDataShell : public TRecordingShell {
public:
    bool ExecuteCommonDataDialog(TPipeline& pipeline) override
    {
        if (NewExtNode < 0)
            return false;
        pipeline.cExtNode = NewExtNode;
        return true;
    }
    bool ExecuteCreateGridDialog(TCreateGridDlgData& dialog) override
    {
        dialog.Settings = Grid;
        return GridOk;
    }
    bool ExecuteIndWeightDialog(TIndWeightDlgData& dialog) override
    {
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
        SetShellServices(&data);
        run = AddRun(1, 1, 2, 1);
        document.ProcessRuns(nullptr);
    }
    ModelDataShell data;
    TSuperElement* run = nullptr;
};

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

TEST_F(ModelDataCommandsTest, AutomaticSectionsArePlacedAndRemovedAgain)
{
    data.Grid.Soil = 0;
    data.Grid.Supports = 0;
    data.Grid.Step = 2.0f;
    document.InsertSectionsAuto();
    ASSERT_GT(run->GetSectionCount(), 2);
    EXPECT_EQ(2.0f, document.ExtraSections.Step);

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
    pipe->Loads[0].PipeQ3 = -0.5f;
    EXPECT_NEAR(4.0f, document.GetSelectedWeight(data.Weight), 1e-5f);
    data.Weight.cbKoeff = true;
    EXPECT_NEAR(1.5f * 2.0f * pipe->Loads[0].Kmat + 1.0f, document.GetSelectedWeight(data.Weight), 1e-5f);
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
    const Case cases[] = {
        {TModelDataCommand::InsertSectionsAuto, true},  {TModelDataCommand::PlaceMassesAuto, true},
        {TModelDataCommand::RemoveAutoSections, false}, {TModelDataCommand::RemoveMasses, false},
        {TModelDataCommand::SelectedWeight, false},     {TModelDataCommand::LoadCombinations, true},
    };
    for (const Case& c : cases) {
        TActionBinding binding;
        binding.SetEnabled(!c.enabled);
        document.ModelDataUpdate(c.command, binding);
        EXPECT_EQ(c.enabled, binding.GetEnabled()) << static_cast<int>(c.command);
    }
    TActionBinding hidden;
    document.ModelDataUpdate(TModelDataCommand::NkolcSort, hidden);
    EXPECT_FALSE(hidden.GetVisible());
}

} // namespace
