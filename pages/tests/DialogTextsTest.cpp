// The pages' own dialogs take the size their texts need: the pipe stiffness
// values show their labels, units and buttons whole at the default font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CutTexts.h"
#include "PipeHardDlg.h"
#include "UnitTables.h"

TEST(PagesDialogTextsTest, ThePipeStiffnessDialogShowsItsTextsWhole)
{
    InitPipelineUnitGroups();
    TPipeHardDlg dialog;
    dialog.SetValues({1500.0f, 1200.0f, 80000.0f, 2.5e6f});
    const std::vector<std::string> cut = CutTexts(&dialog);
    std::string text;
    for (const std::string& line : cut)
        text += "\n  " + line;
    EXPECT_TRUE(cut.empty()) << text;
}
