// Element deletion, support placement and action deletion.
#include <gtest/gtest.h>

#include "Damper.h"
#include "DocumentFixture.h"
#include "MertvOpor.h"
#include "Node.h"
#include "UndoRecord.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {

class ElementDeletionTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        run = AddRun(1, 1, 2, 2);
        document.ProcessRuns(nullptr);
    }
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
    ExpectUndoRestores(before, "Удаление опорной конструкции");
    EXPECT_NE(nullptr, document.FindNode(1));
}

TEST_F(ElementDeletionTest, TheModelsOwnAnchorStaysButLeavesTheSelection)
{
    document.cExtNode = 0;
    TMertvOpor* anchor = run->GetSection(0)->GetOrCreateMertvOpor();
    document.SelectElement(anchor);
    EXPECT_FALSE(document.CanDeleteSupports());
    document.DeleteSelectedElements();
    ASSERT_NE(nullptr, document.FindNode(1));
    EXPECT_TRUE(document.FindNode(1)->Elements.Contains(anchor));
    EXPECT_TRUE(document.GetSelectedElements().IsEmpty());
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
    EXPECT_FALSE(run->GetSection(1)->Elements.Contains(old));
    ASSERT_NE(nullptr, document.FindNode(2));
    EXPECT_NE(nullptr, dynamic_cast<TMertvOpor*>(document.FindNode(2)->Elements.First()));
    EXPECT_EQ(2, document.GetSelectedElementCount());
    ExpectUndoRestores(before, "");
}

TEST_F(ElementDeletionTest, AnUsedActionStaysAndDeletingTheSecondRenumbersTheThird)
{
    for (int i = 0; i < 3; ++i)
        document.VibrAffects.Append(new TVibrAffect());
    TVibr* load = run->GetSection(1)->GetOrCreateVibr();
    ASSERT_NE(nullptr, load);
    load->ActionNumber = 3;
    EXPECT_FALSE(document.DeleteVibrAction(2));
    EXPECT_EQ(3, document.VibrAffects.GetCount());
    EXPECT_EQ("Даное воздействие используется в модели. Его удалить нельзя!", shell.Balloons.back());

    EXPECT_FALSE(document.DeleteVibrAction(1)); // the question answered No
    shell.Answers.push_back(IDYES);
    ASSERT_TRUE(document.DeleteVibrAction(1));
    EXPECT_EQ(2, document.VibrAffects.GetCount());
    EXPECT_EQ(2, load->ActionNumber);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

} // namespace
