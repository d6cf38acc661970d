/*
 * Checks the dialog together with its data record: Prepare() loads the choices into the widgets
 * and ReadChoices() copies them back. The first test covers page switching and the check of the
 * number field, the second the round trip, including a choice that is not available. Recorded
 * dialogs count the refusals.
 */
#include "ParamAutoMass.h"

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
    // A default record selects method 1 and "all", which the checks after show() rely on.
    dialog.Prepare(TParamAutoMassData());
    dialog.show();
    EXPECT_EQ(100470, dialog.GetHelpContext());
    EXPECT_EQ(1, dialog.GetMethod());
    EXPECT_EQ(1, dialog.Notebook1->currentIndex());
    EXPECT_TRUE(dialog.rbAll->isChecked());
    dialog.MethodItems[0]->click();
    EXPECT_EQ(0, dialog.Notebook1->currentIndex());
    EXPECT_EQ(0, dialog.GetMethod());

    dialog.EditIKSS->clear();
    QTest::keyClicks(dialog.EditIKSS, QStringLiteral("60001"));
    dialog.OkBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size());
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
    // An empty field passes validation and reads as the "not given" value, not as zero.
    EXPECT_EQ(IntNotGiven, dialog.EditIKSS->GetValue());
}

TEST_F(ParamAutoMassDlgTest, TheChoicesGoInAndComeBackAsTheCommandReadsThem)
{
    TParamAutoMassData data;
    data.rgMethod = 0;
    data.EditIKSS = 1200;
    data.CheckBox1 = false;
    data.rbSelect = true; // asked for, but no run is selected
    data.rbSelectEnabled = false;
    TParamAutoMassDlg dialog;
    dialog.Prepare(data);
    EXPECT_EQ(0, dialog.Notebook1->currentIndex());
    EXPECT_FALSE(dialog.rbSelect->isEnabled());
    // A disabled option cannot stay chosen, so Prepare() falls back to "all", although the record
    // asked for the selection.
    EXPECT_TRUE(dialog.rbAll->isChecked());
    EXPECT_FALSE(dialog.CheckBox1->isChecked());
    EXPECT_TRUE(dialog.CheckBox2->isChecked());

    // The second record starts from defaults, so 0, 1200 and the cleared CheckBox1 can only have
    // come from the dialog.
    TParamAutoMassData back;
    back.rbSelectEnabled = false;
    dialog.ReadChoices(back);
    EXPECT_EQ(0, back.rgMethod);
    EXPECT_EQ(1200, back.EditIKSS);
    EXPECT_FALSE(back.CheckBox1);
    EXPECT_TRUE(back.CheckBox2);
    EXPECT_FALSE(back.rbSelect);

    // The same record is loaded again with the option enabled, and now its rbSelect request is
    // honoured. Prepare() may thus be called repeatedly and replaces the earlier state.
    data.rbSelectEnabled = true;
    data.EditIKSS = MassCountNotGiven;
    dialog.Prepare(data);
    EXPECT_TRUE(dialog.rbSelect->isChecked());
    // MassCountNotGiven is shown as an empty field and an empty field reads back as
    // MassCountNotGiven, so the marker never appears as a number.
    EXPECT_TRUE(dialog.EditIKSS->text().isEmpty());
    dialog.ReadChoices(back);
    EXPECT_TRUE(back.rbSelect);
    EXPECT_EQ(MassCountNotGiven, back.EditIKSS);
}
} // namespace
