// The small dialogs take the size their texts need: lines of the lists as
// long as the catalogues give them show whole, as do the buttons and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QMainWindow>

#include "AboutDlg.h"
#include "CustomDlg.h"
#include "CutTexts.h"
#include "MlnListBox.h"
#include "ProcessMonitor.h"
#include "QtText.h"
#include "SmallDialogs.h"

namespace {
// The check list and the plain list share these lines, so both are measured with the same widest
// text.
const char* const LongLines[] = {"ГОСТ 8732-78 Трубы стальные бесшовные горячедеформированные",
                                 "ГОСТ 10704-91 Трубы стальные электросварные прямошовные", "219 x 8 x 300 мм"};
} // namespace

// CutTexts returns the texts that do not fit, so an empty result is the pass; one variable is
// reused throughout, hence the dialog's name in each failure message.
TEST(SmallDialogTextsTest, TheSmallDialogsShowTheirTextsWhole)
{
    TFloatValueDlg value;
    std::vector<std::string> cut = CutTexts(&value);
    EXPECT_TRUE(cut.empty()) << "value" << Joined(cut);
    TNameDlg name;
    cut = CutTexts(&name);
    EXPECT_TRUE(cut.empty()) << "name" << Joined(cut);
    TInfoDlg info;
    cut = CutTexts(&info);
    EXPECT_TRUE(cut.empty()) << "info" << Joined(cut);
    TCheckListDlg checks;
    for (const char* text : LongLines) {
        // Passing the list as parent appends the item and hands it to the list. The check state
        // makes Qt draw a box beside the text, which takes width from the line.
        auto* item = new QListWidgetItem(ToQString(text), checks.CheckListBox1);
        item->setCheckState(Qt::Unchecked);
    }
    cut = CutTexts(&checks);
    EXPECT_TRUE(cut.empty()) << "check list" << Joined(cut);
    TListDlg lines;
    for (const char* text : LongLines)
        lines.ListBox->addItem(ToQString(text));
    cut = CutTexts(&lines);
    EXPECT_TRUE(cut.empty()) << "list" << Joined(cut);
}

TEST(SmallDialogTextsTest, TheAboutStepAndToolbarDialogsShowTheirTextsWhole)
{
    TAboutBox about;
    std::vector<std::string> cut = CutTexts(&about);
    EXPECT_TRUE(cut.empty()) << "about" << Joined(cut);
    TStepDlg step;
    cut = CutTexts(&step);
    EXPECT_TRUE(cut.empty()) << "step" << Joined(cut);
    // Declared before the two dialogs built on it, so it is destroyed after them; a Qt parent
    // going first would delete children that live on the stack.
    QMainWindow owner;
    TPanelNameDlg name(&owner);
    cut = CutTexts(&name);
    EXPECT_TRUE(cut.empty()) << "toolbar name" << Joined(cut);
    TCustomizeDlg customize(&owner);
    cut = CutTexts(&customize);
    EXPECT_TRUE(cut.empty()) << "toolbars" << Joined(cut);
}
