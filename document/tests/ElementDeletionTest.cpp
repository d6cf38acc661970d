// Element deletion, support placement and action deletion.
#include <gtest/gtest.h>

#include <functional>

#include "Damper.h"
#include "DocumentFixture.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "Flanc.h"
#include "MertvOpor.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "ResultGlobals.h"
#include "UndoRecord.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {

// Runs the document's commands that delete elements, place supports and delete actions against a
// small model, then checks nodes, sections, selection, undo list and loaded results. Every test
// starts from one run between nodes 1 and 2 with three sections: section 0 stands at node 1,
// section 1 inside the run and section 2 at node 2. An image of the model taken before a command
// is compared with the image after Undo, so a step that restores only part of the model is caught.
// Result sets are reached through globals, which is why they are dropped again in teardown.
class ElementDeletionTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        run = AddRun(1, 1, 2, 2);
        document.ProcessRuns(nullptr);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own cleanup, so the global results are dropped
        // here, while the document is still set up.
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
    // Undoes exactly one step, so it belongs right after the command under test. The caption is
    // read first because Undo takes the step off the list.
    void ExpectUndoRestores(const std::string& before, const char* caption)
    {
        ASSERT_GE(document.GetUndoList().GetCount(), 1);
        EXPECT_STREQ(caption, document.GetUndoList().Last()->GetName());
        document.Undo();
        EXPECT_TRUE(before == ModelImage()) << "the model differs after Undo";
    }
    TSuperElement* run = nullptr;
};

TEST_F(ElementDeletionTest, TheLastElementAtANodeTakesTheNodeAndUndoGivesBothBack)
{
    TMertvOpor* anchor = run->GetSection(0)->GetOrCreateMertvOpor();
    TDamper* damper = run->GetSection(1)->GetOrCreateDamper();
    ASSERT_NE(nullptr, anchor);
    ASSERT_NE(nullptr, damper);
    document.cExtNode = 5; // node 1 is not the model's own
    const std::string before = ModelImage();
    document.SelectElement(anchor);
    document.SelectElement(damper);
    ASSERT_TRUE(document.CanDeleteSupports());
    ASSERT_TRUE(document.DeleteSelectedSupports());
    EXPECT_EQ(nullptr, document.FindNode(1));
    EXPECT_EQ(nullptr, run->GetSection(1)->FindSupport());
    EXPECT_TRUE(document.GetSelectedElements().IsEmpty());
    // Two supports and a node went in one command, so a single Undo has to return all three.
    ExpectUndoRestores(before, "Удаление опорной конструкции");
    EXPECT_NE(nullptr, document.FindNode(1));
}

TEST_F(ElementDeletionTest, TheModelsOwnAnchorStaysButLeavesTheSelection)
{
    // With 0 node 1 counts as the model's own; with 5, as in the test above, the same anchor can
    // be deleted.
    document.cExtNode = 0;
    TMertvOpor* anchor = run->GetSection(0)->GetOrCreateMertvOpor();
    document.SelectElement(anchor);
    EXPECT_FALSE(document.CanDeleteSupports());
    document.DeleteSelectedElements();
    ASSERT_NE(nullptr, document.FindNode(1));
    EXPECT_TRUE(document.FindNode(1)->Elements.Contains(anchor));
    EXPECT_TRUE(document.GetSelectedElements().IsEmpty());
    // The command leaves its step in the undo list even though the anchor stayed.
    EXPECT_STREQ("Удаление выбранных элементов", document.GetUndoList().Last()->GetName());
}

TEST_F(ElementDeletionTest, ATemplateReplacesTheSupportAtEverySelectedSection)
{
    TDamper* old = run->GetSection(1)->GetOrCreateDamper();
    const std::string before = ModelImage();
    document.SelectSection(run->GetSection(1));
    document.SelectSection(run->GetSection(2));
    TMertvOpor templ;
    ASSERT_TRUE(document.PlaceSupportTemplate(templ));
    EXPECT_NE(nullptr, dynamic_cast<TMertvOpor*>(run->GetSection(1)->FindSupport()));
    // Only the pointer is compared; the replaced damper must not be read through it.
    EXPECT_FALSE(run->GetSection(1)->Elements.Contains(old));
    // Section 2 is the end of the run, so its new support is looked up at node 2.
    ASSERT_NE(nullptr, document.FindNode(2));
    EXPECT_NE(nullptr, dynamic_cast<TMertvOpor*>(document.FindNode(2)->Elements.First()));
    EXPECT_EQ(2, document.GetSelectedElementCount());
    ExpectUndoRestores(before, "");
}

TEST_F(ElementDeletionTest, AFlangeTemplateKeepsTheSupportStandingThere)
{
    TDamper* damper = run->GetSection(1)->GetOrCreateDamper();
    const std::string before = ModelImage();
    document.SelectSection(run->GetSection(1));
    TFlanc templ;
    templ.FlancDBG = 300.0f;
    ASSERT_TRUE(document.PlaceSupportTemplate(templ));
    EXPECT_TRUE(run->GetSection(1)->Elements.Contains(damper));
    // Looked up by kind, since the damper still stands at this section beside the flange.
    const auto* flange = dynamic_cast<const TFlanc*>(run->GetSection(1)->FindElementOfKind(templ.GetKindCode()));
    ASSERT_NE(nullptr, flange);
    EXPECT_EQ(300.0f, flange->FlancDBG);
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    ExpectUndoRestores(before, "");
}

TEST_F(ElementDeletionTest, DeletingOnlyDampersKeepsTheStaticResults)
{
    struct Case {
        const char* name;
        bool withRigid;
        bool bySupportCommand;
        std::size_t questions;
        bool staticStays;
    };
    // The static results stay in all four rows, but for two reasons: deleting a damper alone does
    // not touch them, while the rigid support raises a question that is answered No, so nothing is
    // deleted.
    const Case cases[] = {
        {"a damper alone, support command", false, true, 0, true},
        {"a damper alone, element command", false, false, 0, true},
        {"a damper and a rigid support, support command", true, true, 1, true},
        {"a damper and a rigid support, element command", true, false, 1, true},
    };
    // The project name has to match the result set "proj" written in the loop.
    document.SetPathName((Folder + "proj.kep").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.ClearSelection();
        shell.Questions.clear();
        TDamper* damper = run->GetSection(1)->GetOrCreateDamper();
        document.SelectElement(damper);
        if (c.withRigid)
            document.SelectElement(run->GetSection(2)->GetOrCreateNepodvOpor());
        WriteResultSet("proj", 1);
        document.LoadResults(0);
        ASSERT_NE(nullptr, StaticResults);
        // Assigned afresh on each pass, so an answer left unused by a row without questions cannot
        // pile up.
        shell.Answers = {IDNO};
        if (c.bySupportCommand)
            document.DeleteSelectedSupports();
        else
            document.DeleteSelectedElements();
        EXPECT_EQ(c.questions, shell.Questions.size());
        EXPECT_EQ(c.staticStays, StaticResults != nullptr);
        // A refused question leaves the damper where it was.
        EXPECT_EQ(c.questions == 0, !run->GetSection(1)->Elements.Contains(damper));
        document.DestroyAllResults();
    }
}

TEST_F(ElementDeletionTest, AnUsedActionStaysAndDeletingTheSecondRenumbersTheThird)
{
    struct Case {
        const char* name;
        // Adds three actions and returns the address of the action number held by a load in the
        // model, so the test can set it and later see it renumbered.
        std::function<std::int32_t*()> addLoad;
        std::function<std::int32_t()> count;
        std::function<bool(std::int32_t)> remove;
        int bit;
    };
    const Case cases[] = {
        {"vibration",
         [&] {
             for (int i = 0; i < 3; ++i)
                 document.VibrAffects.Append(new TVibrAffect());
             return &run->GetSection(1)->GetOrCreateVibr()->ActionNumber;
         },
         [&] { return document.VibrAffects.GetCount(); },
         [&](std::int32_t i) { return document.DeleteVibrAction(i); }, ResultVibration},
        {"dynamics",
         [&] {
             for (int i = 0; i < 3; ++i)
                 document.DynAffects.Append(new TDynAffect());
             return &run->GetSection(2)->GetOrCreateDyn()->ActionNumber;
         },
         [&] { return document.DynAffects.GetCount(); },
         [&](std::int32_t i) { return document.DeleteDynAction(i); }, ResultDynamic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the bit left by the previous case, so the exact comparison below sees this
        // deletion only.
        document.SetStaleResults(0);
        std::int32_t* number = c.addLoad();
        ASSERT_NE(nullptr, number);
        *number = 3;
        // The load counts actions from 1 and the delete call from 0, so number 3 is index 2 and is
        // in use.
        EXPECT_FALSE(c.remove(2));
        EXPECT_EQ(3, c.count());
        EXPECT_EQ("Даное воздействие используется в модели. Его удалить нельзя!", shell.Balloons.back());

        EXPECT_FALSE(c.remove(1)); // the question answered No
        EXPECT_EQ(3, c.count());
        shell.Answers.push_back(IDYES);
        ASSERT_TRUE(c.remove(1));
        EXPECT_EQ(2, c.count());
        // Index 1 was action 2; the third action moves into its place, so the load's number drops
        // from 3 to 2.
        EXPECT_EQ(2, *number);
        EXPECT_EQ(c.bit, document.GetStaleResults());
        // Deleting an action leaves no undo step.
        EXPECT_EQ(0, document.GetUndoList().GetCount());
    }
}

} // namespace
