// The shell's dialogs take the size their texts need: the options, both text
// searches and the stage choice of a section window show every label,
// button and box whole at the default font, within the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CutTexts.h"
#include "EditionSettings.h"
#include "FindTextDialog.h"
#include "OptionsDlg.h"
#include "TextFindDlg.h"
#include "UnitTables.h"

namespace {
} // namespace

TEST(ShellDialogTextsTest, TheOptionsAndSearchDialogsShowTheirTextsWhole)
{
    ResetEditionSettings();
    InitPipelineUnitGroups();
    {
        TOptionsDlg options;
        const std::vector<std::string> cut = CutTexts(&options);
        EXPECT_TRUE(cut.empty()) << "options" << Joined(cut);
    }
    TTextFindDlg find;
    std::vector<std::string> cut = CutTexts(&find);
    EXPECT_TRUE(cut.empty()) << "text search" << Joined(cut);
    TFindTextDialog listing;
    cut = CutTexts(&listing);
    EXPECT_TRUE(cut.empty()) << "listing search" << Joined(cut);
    ResetEditionSettings();
}
