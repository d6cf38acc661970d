// The small dialogs of the views and of the document's analysis commands:
// the refusals of the scale box, the stress parameter tree, the stability
// coefficients and the spring input boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <string>
#include <vector>

#include "AnalysisDialogs.h"
#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "MashtabDlg.h"
#include "PipelineDocCalc.h"
#include "PipelineDocResult.h"
#include "PipelineWindowDialogs.h"
#include "QtText.h"
#include "ResultCheckDialogs.h"
#include "ShowStressDlg.h"
#include "StageTables.h"
#include "ViewDialogs.h"

namespace {

// Takes the place of the real message boxes and sounds: it answers at once, so a refusal does not
// stop the test, and keeps texts and beeps for checking.
class TRecordingControls : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Messages.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override { ++Beeps; }
    std::vector<std::string> Messages;
    int Beeps = 0;
};

// Installs the recorder for the length of one test. Just a pointer is handed over, so it is taken
// out before controls is destroyed.
class ViewDialogsTest : public testing::Test {
protected:
    void SetUp() override { SetControlDialogs(&controls); }
    void TearDown() override { SetControlDialogs(nullptr); }
    TRecordingControls controls;
};

// Runs the step on the modal dialog that the command opens.
template <typename Form>
bool Answer(const std::function<void()>& command, const std::function<void(Form&)>& step)
{
    // The timer fires inside the modal loop that command starts. Here the step presses the buttons
    // itself, and a false result means that no dialog of this type came up.
    bool shown = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
        if (form == nullptr)
            return;
        shown = true;
        step(*form);
        // A step that fails early, or whose OK is refused, leaves the dialog open. Rejecting it
        // ends the modal loop, so command() can return; a dialog already closed keeps its result.
        if (form->isVisible())
            form->reject();
    });
    command();
    return shown;
}

std::vector<std::string> Lines(QComboBox* box)
{
    std::vector<std::string> lines;
    for (int i = 0; i < box->count(); ++i)
        lines.push_back(FromQString(box->itemText(i)));
    return lines;
}

} // namespace

TEST_F(ViewDialogsTest, TheScaleBoxRefusesNumbersNotAboveZeroExceptInAngleMode)
{
    // A value that is not in the list is still shown as text in the edit line.
    TMashtabDlg scale(2.5f);
    EXPECT_EQ(FromQString(scale.windowTitle()), "Масштаб");
    EXPECT_EQ(Lines(scale.MBox), (std::vector<std::string>{"1", "10", "20", "30", "50", "100", "200"}));
    EXPECT_EQ(FromQString(scale.MBox->currentText()), "2.5");
    // An editable combo box completes typed text from its list by default, which could turn a
    // typed 2 into 20; the dialog must have switched that off.
    EXPECT_EQ(scale.MBox->completer(), nullptr);
    EXPECT_TRUE(scale.cbAuto->isHidden());
    struct Case {
        const char* text;
        bool angle;
        bool accepted;
        float value;
    };
    // Without angle mode a number must be above zero; with it zero and negative numbers pass. Text
    // that is not a number is refused, and so is a decimal comma, in both modes.
    const Case cases[] = {
        {"0", false, false, 0},   {"-5", false, false, 0},   {"abc", false, false, 0}, {"1,5", false, false, 0},
        {"", false, false, 0},    {"0.25", false, true, 0.25f}, {"-45", true, true, -45.0f}, {"0", true, true, 0.0f},
        {"1,5", true, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, starting from 7, a value none of the cases enter, so a
        // refused entry can be seen to leave the old value.
        TMashtabDlg dialog(7.0f);
        if (c.angle)
            dialog.SetAngleMode();
        dialog.show();
        // The recorder counts beeps over the whole test, so each case compares with the count
        // before its own click.
        const int beeps = controls.Beeps;
        dialog.MBox->setEditText(QString::fromLatin1(c.text));
        dialog.OkBtn->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.text;
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(dialog.GetValue(), c.value) << c.text;
            EXPECT_EQ(controls.Beeps, beeps) << c.text;
        } else {
            EXPECT_EQ(controls.Beeps, beeps + 1) << c.text;
            EXPECT_FLOAT_EQ(dialog.GetValue(), 7.0f) << c.text;
            // After a refusal the whole text is selected, so the next key typed replaces it.
            EXPECT_EQ(dialog.MBox->lineEdit()->selectedText(), dialog.MBox->currentText()) << c.text;
        }
    }
    TMashtabDlg angle(0.0f);
    // Angle mode also swaps the scale list for one of angles, including negative ones.
    angle.SetAngleMode();
    EXPECT_TRUE(angle.IsAngleMode());
    EXPECT_EQ(Lines(angle.MBox), (std::vector<std::string>{"0", "45", "90", "135", "180", "-45", "-90", "-135"}));
}

TEST_F(ViewDialogsTest, TheViewsAskTheirValuesThroughTheScaleBox)
{
    // Fills the shared view dialogs with functions that open the scale box. They are global, so
    // the three handlers are set back to null at the end of the test.
    InstallMashtabDlg();
    float degrees = 10.0f;
    // Two results are checked: the inner one is the answer of AskAngle after OK, the outer one
    // tells that a dialog was opened at all. The value goes in and comes back through degrees.
    EXPECT_TRUE(Answer<TMashtabDlg>([&] { EXPECT_TRUE(GetViewDialogs().AskAngle(degrees)); },
                                    [](TMashtabDlg& dialog) {
                                        EXPECT_EQ(FromQString(dialog.windowTitle()), "Угол");
                                        EXPECT_TRUE(dialog.IsAngleMode());
                                        dialog.MBox->setEditText(QStringLiteral("-90"));
                                        dialog.OkBtn->click();
                                    }));
    EXPECT_FLOAT_EQ(degrees, -90.0f);

    // The mass size: the box shown with the view's state, taken back on OK.
    TMassSizeDlg mass;
    mass.Caption = "Размер масс";
    mass.AutoCaption = "Не пересекающиеся массы";
    // The auto box, hidden in a plain scale box, appears because of this flag; Auto sets whether
    // it starts checked.
    mass.AutoVisible = true;
    mass.Auto = true;
    mass.Value = 3.0f;
    EXPECT_TRUE(Answer<TMashtabDlg>([&] { EXPECT_TRUE(ExecuteMashtabMassSize(mass)); },
                                    [](TMashtabDlg& dialog) {
                                        EXPECT_EQ(FromQString(dialog.windowTitle()), "Размер масс");
                                        EXPECT_FALSE(dialog.cbAuto->isHidden());
                                        EXPECT_TRUE(dialog.cbAuto->isChecked());
                                        dialog.cbAuto->setChecked(false);
                                        dialog.MBox->setEditText(QStringLiteral("12"));
                                        dialog.OkBtn->click();
                                    }));
    EXPECT_FALSE(mass.Auto);
    EXPECT_FLOAT_EQ(mass.Value, 12.0f);
    GetViewDialogs().AskValue = nullptr;
    GetViewDialogs().AskValueFrom = nullptr;
    GetViewDialogs().AskAngle = nullptr;
}

TEST_F(ViewDialogsTest, TheStressParameterTreeSelectsLeavesOnly)
{
    // Two stages of the static results named from the norm 7 table.
    const TStageRecord* table = FindStressStageTable(7);
    // The names and codes of the first two records are read below, so the test stops here when
    // they are absent.
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table[0].FullName, nullptr);
    ASSERT_NE(table[1].FullName, nullptr);
    // The stages are passed in the reverse of their table order. The leaves must follow the order
    // given, so leaf 0 is named after table[1] and leaf 1 after table[0].
    TShowStressDlg dialog(23, std::vector<std::int32_t>{table[1].Code, table[0].Code});
    EXPECT_EQ(FromQString(dialog.windowTitle()), "Параметр для визуализации");
    QStandardItemModel* model = dialog.Model;
    ASSERT_EQ(model->rowCount(), 4);
    const char* groups[] = {"Расчётные напряжения", "Напряжения от температуры", "Напряжения от давления",
                            "Напряжения от давления и температуры"};
    for (int g = 0; g < 4; ++g) {
        QStandardItem* group = model->item(g);
        EXPECT_EQ(FromQString(group->text()), groups[g]);
        EXPECT_TRUE(group->font().bold());
        // Groups are headings: they are bold, expanded and not selectable, which is what keeps
        // them from becoming the parameter.
        EXPECT_FALSE(group->isSelectable());
        EXPECT_TRUE(dialog.VST->isExpanded(group->index()));
    }
    ASSERT_EQ(model->item(0)->rowCount(), 2);
    EXPECT_EQ(FromQString(model->item(0)->child(0)->text()), table[1].FullName);
    EXPECT_EQ(FromQString(model->item(2)->child(2)->text()), "Осевые");
    EXPECT_EQ(dialog.GetParameter(), 23);

    // A group cannot become the selection; the leaf before it stays.
    dialog.VST->setCurrentIndex(model->item(1)->index());
    EXPECT_EQ(dialog.GetParameter(), 23);
    dialog.VST->setCurrentIndex(model->item(3)->child(3)->index());
    // A leaf answers with the number stored for it, not with its row: the fourth leaf of the last
    // group gives 34, and a stage leaf gives its stage code.
    EXPECT_EQ(dialog.GetParameter(), 34);
    dialog.VST->setCurrentIndex(model->item(0)->child(1)->index());
    EXPECT_EQ(dialog.GetParameter(), table[0].Code);

    // A double click on a leaf is OK.
    dialog.show();
    // The signal is sent directly, with the leaf's index, and the dialog must accept without its
    // OK button.
    emit dialog.VST->doubleClicked(model->item(1)->child(0)->index());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Without stages the first group has no leaves and nothing is chosen.
    TShowStressDlg empty(5, std::vector<std::int32_t>{});
    EXPECT_EQ(empty.Model->item(0)->rowCount(), 0);
    // Parameter 5 matches no leaf in this tree, so the answer is 0 and not the number passed in.
    EXPECT_EQ(empty.GetParameter(), 0);
}

TEST_F(ViewDialogsTest, TheStabilityCoefficientsKeepTheirBounds)
{
    TCalcStabilityDlg record;
    // The form takes its starting texts from the record, here the record's defaults of 0.5 and
    // 0.3.
    TCalcStabilityForm form(record);
    EXPECT_EQ(form.HelpContext, 102560);
    EXPECT_EQ(FromQString(form.EditPsi->text()), "0.5");
    EXPECT_EQ(FromQString(form.EditMu->text()), "0.3");
    struct Case {
        const char* psi;
        const char* mu;
        bool accepted;
        const char* message;
    };
    // The bounds differ: psi must be above zero, while mu may be zero. Neither has an upper limit
    // at the values tried, 100 and 5.
    const Case cases[] = {
        {"0", "0.3", false, "Нарушение диапазона ввода\nЗначение > 0!"},
        {"-1", "0.3", false, "Нарушение диапазона ввода\nЗначение > 0!"},
        {"1", "-0.1", false, "Нарушение диапазона ввода\nЗначение >= 0!"},
        {"1", "0", true, nullptr},
        {"100", "5", true, nullptr},
    };
    for (const Case& c : cases) {
        TCalcStabilityForm dialog(record);
        dialog.show();
        // Messages pile up in the recorder, so they are cleared for each case; a refused case must
        // then show exactly one.
        controls.Messages.clear();
        dialog.EditPsi->setText(QString::fromLatin1(c.psi));
        dialog.EditMu->setText(QString::fromLatin1(c.mu));
        dialog.CalcBtn->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.psi << " " << c.mu;
        // The edit writes its unit after the range; these have none.
        if (c.message != nullptr)
            EXPECT_EQ(controls.Messages, std::vector<std::string>{std::string(c.message) + " "});
        else
            EXPECT_TRUE(controls.Messages.empty());
    }
    // Norm 3: the free length is neither shown nor checked.
    record.PsiVisible = false;
    EXPECT_TRUE(Answer<TCalcStabilityForm>([&] { EXPECT_TRUE(ExecuteCalcStabilityForm(record)); },
                                           [](TCalcStabilityForm& dialog) {
                                               EXPECT_TRUE(dialog.EditPsi->isHidden());
                                               EXPECT_TRUE(dialog.LabelPsi->isHidden());
                                               dialog.EditMu->setText(QStringLiteral("0.15"));
                                               dialog.CalcBtn->click();
                                           }));
    EXPECT_FLOAT_EQ(record.EditMu, 0.15f);
    // Psi keeps its 0.5 although the loop above accepted 1 and 100: those forms were run directly
    // and left the record alone. Here ExecuteCalcStabilityForm copies mu back, and the hidden psi
    // stays as it was.
    EXPECT_FLOAT_EQ(record.EditPsi, 0.5f);
}

TEST_F(ViewDialogsTest, TheSpringInputAnswersYesOnlyWithABoxChecked)
{
    TSetPrugAttrDlg record;
    {
        // The inner block destroys this form before others are opened on the same record.
        TSetPrugAttrForm form(record);
        EXPECT_EQ(FromQString(form.windowTitle()), "Ввод характеристик пружин");
        EXPECT_TRUE(form.Label1->font().bold());
        EXPECT_TRUE(form.cbRigid->isChecked());
        EXPECT_TRUE(form.cbRigid->isEnabled());
        EXPECT_TRUE(form.cbNagr->isChecked());
        EXPECT_EQ(FromQString(form.OkBtn->text()), "Да");
        EXPECT_EQ(FromQString(form.CancelBtn->text()), "Нет");
    }
    // Both boxes cleared: "Да" is "Нет".
    EXPECT_TRUE(Answer<TSetPrugAttrForm>([&] { EXPECT_FALSE(ExecuteSetPrugAttrForm(record)); },
                                         [](TSetPrugAttrForm& form) {
                                             form.cbRigid->setChecked(false);
                                             form.cbNagr->setChecked(false);
                                             // OK with both boxes clear ends as a refusal: the
                                             // call returns false and the record is not touched,
                                             // so cbRigid is still true below.
                                             form.OkBtn->click();
                                         }));
    EXPECT_TRUE(record.cbRigid);
    // Static mode 8: the stiffness box comes unchecked and disabled; the
    // working loads alone are entered.
    record.cbRigid = false;
    record.cbRigidEnabled = false;
    EXPECT_TRUE(Answer<TSetPrugAttrForm>([&] { EXPECT_TRUE(ExecuteSetPrugAttrForm(record)); },
                                         [](TSetPrugAttrForm& form) {
                                             EXPECT_FALSE(form.cbRigid->isChecked());
                                             EXPECT_FALSE(form.cbRigid->isEnabled());
                                             // cbNagr is still checked here because the refused
                                             // input before did not store its cleared boxes. That
                                             // one box is enough for OK to count as a yes.
                                             form.OkBtn->click();
                                         }));
    EXPECT_FALSE(record.cbRigid);
    EXPECT_TRUE(record.cbNagr);
}
