/*
 * Checks that the method buttons switch the notebook page and that OK validates the number field
 * whichever page is in front. Refusals are counted through the recorded dialogs, which the fixture
 * installs and removes around each test.
 */
#include "ParamAutoMassDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "AnsweringDialogs.h"
#include "IntEdit.h"
#include "Item.h"
#include "QtText.h"

namespace {
class ParamAutoMassDlgTest : public testing::Test {
protected:
    void SetUp() override { SetControlDialogs(&dialogs); }
    void TearDown() override { SetControlDialogs(nullptr); }
    TAnsweringDialogs dialogs;
};

TEST_F(ParamAutoMassDlgTest, TheMethodChoosesThePageAndTheEditIsCheckedOnEither)
{
    TParamAutoMassDlg dialog;
    dialog.show();
    EXPECT_EQ(100470, dialog.GetHelpContext());
    EXPECT_EQ(1, dialog.GetMethod());
    EXPECT_EQ(1, dialog.Notebook1->currentIndex());
    EXPECT_TRUE(dialog.rbAll->isChecked());
    dialog.MethodItems[0]->click();
    EXPECT_EQ(0, dialog.Notebook1->currentIndex());
    EXPECT_EQ(0, dialog.GetMethod());

    // The field is emptied first because key clicks add to the text already there. 60001 is a
    // number the field refuses.
    dialog.EditIKSS->clear();
    QTest::keyClicks(dialog.EditIKSS, QStringLiteral("60001"));
    dialog.OkBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size());
    // Rejected is also the initial result of a QDialog, so this shows only that OK did not accept;
    // the visibility check further down shows that the window stayed open.
    EXPECT_EQ(QDialog::Rejected, dialog.result());
    dialog.MethodItems[1]->click();
    EXPECT_EQ(1, dialog.Notebook1->currentIndex());
    dialog.OkBtn->click();
    EXPECT_EQ(2u, dialogs.Asked.size()) << "the other page still blocks OK";
    EXPECT_TRUE(dialog.isVisible());

    dialog.EditIKSS->clear();
    dialog.OkBtn->click();
    EXPECT_EQ(2u, dialogs.Asked.size()) << "empty passes no number";
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(IntNotGiven, dialog.EditIKSS->GetValue());
}
} // namespace
