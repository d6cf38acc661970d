// Tee, vessel and cap commands at the node of the selected run end.
#include <gtest/gtest.h>

#include "ActionBinding.h"
#include "Cap.h"
#include "DocumentFixture.h"
#include "Node.h"
#include "PipelineViewPort.h"
#include "RecordingDocumentDialogs.h"
#include "Troinik.h"
#include "UnitTables.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {

class TEditView : public TOpenGLView, public TPipelineViewPort {
public:
    CVector3D GetElementColor(const TElement*, int) const override { return CVector3D(); }
    int GetEditMode() const override { return 0; }
};

class TeeCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetDocumentDialogs(&dialogs);
        shell.ActiveView = &view;
        // Main line 1-2-3 along x, the branch 2-4 along y; pipes of 2000 mm.
        main1 = AddRun(1, 1, 2, 1, CVector3D(2000.0f, 0.0f, 0.0f));
        AddRun(2, 2, 3, 1, CVector3D(2000.0f, 0.0f, 0.0f))->GetSection(0)->Coordinates =
            CVector3D(2000.0f, 0.0f, 0.0f);
        TSuperElement* branch = AddRun(3, 2, 4, 1, CVector3D(0.0f, 2000.0f, 0.0f));
        branch->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
        auto* stub = static_cast<TPipe*>(branch->GetSection(0)->Segment);
        stub->Dh = 108.0f;
        stub->S = 4.0f;
        document.ProcessRuns(nullptr);
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
        document.SelectAt(main1->GetSection(0)->Segment, 1, 4);
    }
    void TearDown() override
    {
        shell.ActiveView = nullptr;
        SetDocumentDialogs(nullptr);
        DocumentTest::TearDown();
    }
    TNode* Node2() { return document.FindNode(2); }
    TRecordingDocumentDialogs dialogs;
    TEditView view;
    TSuperElement* main1 = nullptr;
};

TEST_F(TeeCommandsTest, ATeeTakesAVesselOffTheNodeInTheSameStep)
{
    ASSERT_TRUE(document.CanCarryTee(document.GetCurrentSection()));
    EXPECT_EQ(2, document.GetNodeOfSelectedRunEnd());
    document.SetVesselAtNode();
    ASSERT_NE(nullptr, Node2()->FindElementOfKind(5));
    document.SetTeeAtNode();
    EXPECT_EQ(nullptr, Node2()->FindElementOfKind(5));
    auto* tee = static_cast<TTroinik*>(Node2()->FindElementOfKind(4));
    ASSERT_NE(nullptr, tee);
    EXPECT_EQ(TeeFormTee, tee->Form);
    EXPECT_EQ(1, tee->Type);
    EXPECT_EQ(219.0f, tee->Dmag);
    EXPECT_EQ(108.0f, tee->Dst);
    EXPECT_EQ(4.0f, tee->Sst);
    EXPECT_EQ(2, document.GetUndoList().GetCount());
    TActionBinding binding;
    document.SetTeeAtNodeUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    EXPECT_TRUE(binding.GetChecked());
    document.SetVesselAtNodeUpdate(binding);
    EXPECT_FALSE(binding.GetChecked());

    document.Undo();
    EXPECT_EQ(nullptr, Node2()->FindElementOfKind(4));
    EXPECT_NE(nullptr, Node2()->FindElementOfKind(5));
}

TEST_F(TeeCommandsTest, ATeeOverABranchCutInOnlyChangesItsKindAndType)
{
    document.SetBranchCutInAtNode();
    auto* tee = static_cast<TTroinik*>(Node2()->FindElementOfKind(4));
    ASSERT_NE(nullptr, tee);
    EXPECT_EQ(TeeFormInsert, tee->Form);
    tee->Dmag = 325.0f;
    tee->Type = 3;
    document.SetTeeAtNode();
    EXPECT_EQ(tee, Node2()->FindElementOfKind(4));
    EXPECT_EQ(TeeFormTee, tee->Form);
    EXPECT_EQ(1, tee->Type);
    EXPECT_EQ(325.0f, tee->Dmag);
    document.Undo();
    EXPECT_EQ(TeeFormInsert, tee->Form);
    EXPECT_EQ(3, tee->Type);
}

TEST_F(TeeCommandsTest, RemovingTheOnlyFittingTakesTheNodeAndUndoBringsBothBack)
{
    document.SetVesselAtNode();
    document.ClearUndoAndRedo();
    document.RemoveNodeFittings();
    EXPECT_EQ(nullptr, Node2());
    document.Undo();
    ASSERT_NE(nullptr, Node2());
    EXPECT_NE(nullptr, Node2()->FindElementOfKind(5));
}

TEST_F(TeeCommandsTest, ACapIsOfferedOnlyWhereOneRunEnds)
{
    TActionBinding binding;
    document.AddCapsCommandUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    document.SelectAt(main1->GetSection(0)->Segment, 0, 4);
    document.AddCapsCommandUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    EXPECT_FALSE(binding.GetChecked());
}

TEST_F(TeeCommandsTest, WithoutSuitableTeesThePageIsShownAndCancelChangesNothing)
{
    const std::string before = ModelImage();
    document.InsertTees();
    EXPECT_TRUE(dialogs.ListTitles.empty());
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(TTemplatePage::Troinik, dialogs.Pages[0].Page);
    EXPECT_EQ(219.0f, dialogs.Pages[0].Dh1);
    EXPECT_EQ(108.0f, dialogs.Pages[0].Dh2);
    EXPECT_EQ(4.0f, dialogs.Pages[0].S2);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(TeeCommandsTest, ATeeDetailFromThePageIsPlacedAndOfferedNextTime)
{
    InitPipelineUnitGroups();
    const std::string before = ModelImage();
    dialogs.PageAnswer = true;
    dialogs.FillPage = [](TTemplatePageRequest& page) {
        auto* tee = static_cast<TTroinik*>(page.Template);
        // The page is that of a detail: its lengths and the catalogue shown.
        EXPECT_EQ(TeeFormDetail, tee->Form);
        tee->Lmag = 400.0f;
        tee->Lst = 200.0f;
    };
    document.InsertTees();
    auto* tee = static_cast<TTroinik*>(Node2()->FindElementOfKind(4));
    ASSERT_NE(nullptr, tee);
    EXPECT_EQ(TeeFormDetail, tee->Form);
    EXPECT_EQ(400.0f, tee->Lmag);
    EXPECT_TRUE(shell.Balloons.empty());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_EQ(tee, document.GetSelectedElements().Last());

    // The tee now in the model is listed with its sizes.
    document.ClearSelection();
    const int last = main1->GetLastIndex();
    document.SelectAt(main1->GetSection(last - 1)->Segment, last, 4);
    dialogs.ListAnswer = -1;
    document.InsertTees();
    ASSERT_EQ(1u, dialogs.ListTitles.size());
    EXPECT_EQ("Подходящие тройники D x S x L, d x s x h", dialogs.ListTitles[0]);
    ASSERT_EQ(2u, dialogs.ListLines.size());
    EXPECT_EQ("Новый", dialogs.ListLines[0]);
    EXPECT_EQ("219 x 8 x 400, 108 x 4 x 200 мм", dialogs.ListLines[1]);
    EXPECT_EQ(0, dialogs.ListFirst);

    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(TeeCommandsTest, ATeeTooLongForThePipesIsReported)
{
    dialogs.PageAnswer = true;
    dialogs.FillPage = [](TTemplatePageRequest& page) {
        auto* tee = static_cast<TTroinik*>(page.Template);
        tee->Lmag = 5000.0f;
        tee->Lst = 200.0f;
    };
    document.InsertTees();
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("В узел 2 не удалось вставить тройник с заданными длиной магистрали и высотой штуцера!",
              shell.Balloons[0]);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(TeeCommandsTest, TheJunctionBecomesAMatrixSuperelementAsOneStep)
{
    TActionBinding binding;
    document.InsertTeeSuperelementUpdate(binding);
    EXPECT_FALSE(binding.GetVisible());
    EXPECT_TRUE(binding.GetEnabled());
    document.InsertTeeSuperelement();
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(108.0f, dialogs.Pages[0].Dh2);
    EXPECT_EQ(0, document.GetUndoList().GetCount()) << "a cancelled page changes nothing";

    const std::string before = ModelImage();
    dialogs.PageAnswer = true;
    document.InsertTeeSuperelement();
    EXPECT_EQ(1, document.UMSEList.GetCount());
    EXPECT_EQ(0, document.CountRunEnds(2));
    EXPECT_TRUE(document.GetSelectedSections().IsEmpty());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(0, document.UMSEList.GetCount());
    EXPECT_EQ(3, document.CountRunEnds(2));
}

TEST_F(TeeCommandsTest, TheBranchPieceInsideTheMainPipeBecomesRigid)
{
    TActionBinding binding;
    document.ShiftBranchAtNodeUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    document.ShiftBranchAtNode();
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(0, document.GetStaleResults());
    TSuperElement* branch = document.FindRun(3);
    ASSERT_NE(nullptr, branch);
    EXPECT_EQ(107, branch->GetSection(0)->Segment->GetKindCode());
    EXPECT_NEAR(109.5f, branch->GetSection(0)->Segment->GetLength(), 0.01f);
}

} // namespace
