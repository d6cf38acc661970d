// The automatic extra sections and the main window caption.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "NormTable.h"
#include "UndoRecord.h"

namespace {

using ExtraSectionsTest = DocumentTest;

// Places extra sections along runs and checks how many appear, what is reported and what Undo
// returns. Soil and support placement are switched off in the settings, so the step in pipe
// diameters alone decides the count. The last test covers the main window caption, which is set
// from the norm code and depends on the edition.
TEST_F(ExtraSectionsTest, ARenewedPlacementIsOneStepAndUndoGivesBackTheEarlierPoints)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    TExtraSectionSettings settings;
    settings.Soil = 0;
    settings.Supports = 0;
    settings.Step = 2.0f; // diameters: 438 mm
    ASSERT_TRUE(document.AddExtraSections({}, settings));
    const std::int32_t placed = run->GetSectionCount();
    // The run starts with 2 sections 1000 mm apart, so a step of 438 mm has to add some.
    ASSERT_GT(placed, 2);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Добавление доп. сечений", document.GetUndoList().Last()->GetName());
    ASSERT_GE(shell.Messages.size(), 4u);
    EXPECT_EQ("---------------------- ДОБАВЛЕНИЕ ДОПОЛНИТЕЛЬНЫХ СЕЧЕНИЙ ----------------------",
              shell.Messages.front());
    EXPECT_EQ("---------------------- Ошибки 0  ----------------------", shell.Messages.back());

    const std::string before = ModelImage();
    settings.Step = 1.0f;
    ASSERT_TRUE(document.AddExtraSections({}, settings));
    // Halving the step to 219 mm gives more points. One Undo then returns to the earlier
    // placement, not to the bare run, so removing the old points and adding the new ones is a
    // single step.
    EXPECT_GT(run->GetSectionCount(), placed);
    document.Undo();
    EXPECT_EQ(placed, run->GetSectionCount());
    EXPECT_TRUE(before == ModelImage()) << "the model differs after Undo";
}

TEST_F(ExtraSectionsTest, OnlyTheSelectedRunsWhenTheSettingsAskForThem)
{
    TSuperElement* first = AddRun(1, 1, 2, 1);
    TSuperElement* second = AddRun(2, 3, 4, 1);
    TExtraSectionSettings settings;
    settings.Soil = 0;
    settings.Supports = 0;
    settings.SelectedOnly = 1;
    settings.Step = 2.0f;
    // The runs given in the list count because SelectedOnly is set; the first run keeps its 2
    // sections.
    ASSERT_TRUE(document.AddExtraSections({second}, settings));
    EXPECT_EQ(2, first->GetSectionCount());
    EXPECT_GT(second->GetSectionCount(), 2);
    document.Undo();
    ASSERT_EQ(2, second->GetSectionCount());

    // No run selected: nothing changes, no step, but the banner and the
    // totals line still appear.
    shell.Messages.clear();
    ASSERT_TRUE(document.AddExtraSections({}, settings));
    EXPECT_EQ(2, first->GetSectionCount());
    EXPECT_EQ(2, second->GetSectionCount());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    ASSERT_GE(shell.Messages.size(), 2u);
    EXPECT_EQ("---------------------- ДОБАВЛЕНИЕ ДОПОЛНИТЕЛЬНЫХ СЕЧЕНИЙ ----------------------",
              shell.Messages.front());
    EXPECT_EQ("---------------------- Ошибки 0  ----------------------", shell.Messages.back());
}

TEST_F(ExtraSectionsTest, TheCaptionIsTheNormsBranchExceptInTheStructuresEdition)
{
    document.NormCode = 1;
    document.UpdateMainCaption();
    EXPECT_EQ(GetNormBranchTitle(1), shell.Caption);
    EXPECT_EQ(std::make_pair(128, 0), document.Hints.back());
    // Emptied first, so that any caption written for edition 1 would show.
    shell.Caption.clear();
    shell.Edition = 1;
    document.UpdateMainCaption();
    EXPECT_EQ("", shell.Caption);
}

} // namespace
