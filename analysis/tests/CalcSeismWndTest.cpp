/*
 * Drives the seismic analysis window and its damping dialog with clicks, key strokes and actions,
 * and checks the stored document. The fixture installs the recording message boxes and the
 * document as globals and fills in three actions and settings, but chooses no action. A test calls
 * Choose before Open, or picks actions in the window, then edits and presses a button. The edits
 * shown belong to the selected line of ListBox2, so the order of selecting and typing decides
 * which record a value ends up in. Refused input shows as a recorded message with nothing stored.
 */
#include "CalcSeism.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "AnsweringDialogs.h"
#include "DocumentGlobals.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "Item.h"
#include "MyListBox.h"
#include "MyTable.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "SeismAffect.h"
#include "TableRow.h"

namespace {

class CalcSeismWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetControlDialogs(&dialogs);
        SetCurrentDocument(&document);
        // 1 spectrum by projections, 2 spectrum by modulus, 3 accelerogram.
        for (std::int32_t kind : {SeismSpectrumProjections, SeismSpectrumModulus, SeismAccelerogramProjections})
            document.SeismAffects.Append(new TSeismAffect(kind));
        document.cFormSei = 20;
        document.uStaSei = 2;
        document.MetSeism = 0;
        document.uTrenOtrZaz = 0;
        document.uTrenSeism = 0;
        // The step is far below the total time, as a run with an accelerogram requires; one test
        // turns this round.
        document.TimeSeiTotal = 10.0f;
        document.DelTimeSeiStep = 0.005f;
        document.LogDSei = 0.125f;
        document.AlphaSeism = 0.25f;
        document.DeltaSeism = 0.5f;
        document.TypeMmSeism = 2;
        document.SolverSei = 0;
        // This loads as spectrum item 1, where the combination methods are offered; method 0 below
        // needs no damping, so its panel starts hidden.
        document.TypSumSpec = 2;
        document.TypSumForm = 0;
        document.TimeDsum = 5.0f;
        document.DempForFreqSei = 0.0f;
        document.OutIntPtSei = 1;
        document.uOtbrFre = 0;
    }
    void TearDown() override
    {
        // The results are destroyed with the globals still set. Both globals point at fixture
        // members and must not outlive them.
        document.DestroyAllResults();
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    // Adds a use straight to the document, before the window that is to show it is opened. The
    // number is not checked, which lets a test choose an action that does not exist. The angles
    // are zero after Init, so a modulus action chosen this way is refused until one is typed.
    void Choose(std::int32_t action)
    {
        auto* use = new TSeismParams();
        use->Init();
        use->ActionNumber = action;
        document.SeismParamsList.Append(use);
    }
    // Shown at once, because a window that was never shown would fail the isVisible checks. It
    // works on the fixture's document and is dropped at the end of the test body, before TearDown.
    std::unique_ptr<TCalcSeismWnd> Open()
    {
        auto window = std::make_unique<TCalcSeismWnd>(document);
        window->show();
        return window;
    }
    // The text replaces what the edit shows, as clear comes first; an empty text just empties it.
    static void Type(TCustomEdit* edit, const char* text)
    {
        edit->clear();
        QTest::keyClicks(edit, ToQString(text));
    }
    static std::string Line(TCalcSeismWnd& w, int i) { return FromQString(w.ListBox2->item(i)->text()); }
    // Empty when nothing was asked, so it can be compared or printed without a check.
    std::string Last() const { return dialogs.Asked.empty() ? std::string() : dialogs.Asked.back(); }

    TAnsweringDialogs dialogs;
    TPipelineDoc document;
};

TEST_F(CalcSeismWndTest, TheWindowShowsTheChosenActionsAndStoresExactlyItsSettings)
{
    Choose(2);
    Choose(7); // deleted meanwhile
    const auto window = Open();
    EXPECT_EQ(101990, window->GetHelpContext());
    EXPECT_EQ(ResultSeismic, window->GetKindBit());
    ASSERT_EQ(3, window->ListBox1->count());
    EXPECT_EQ("2. Спектр (модуль)", FromQString(window->ListBox1->item(1)->text()));
    ASSERT_EQ(2, window->ListBox2->count());
    EXPECT_EQ("1. Спектр (2) модуль", Line(*window, 0));
    EXPECT_EQ("Отсутствует воздействие", Line(*window, 1));
    EXPECT_EQ(0, window->ListBox2->GetItemIndex());
    EXPECT_TRUE(window->ParamBox->isVisibleTo(window.get()));
    EXPECT_FALSE(window->EditA2->isHidden()) << "a modulus action takes three angles";
    EXPECT_TRUE(window->EditS2->isHidden());
    // Row 1, counted from 0, is action 2: the list of actions follows the action of the selected
    // line.
    EXPECT_EQ(1, window->ListBox1->currentRow());
    EXPECT_EQ(7, window->cbTypeSumForm->count());
    EXPECT_FALSE(window->ApplyAction->isEnabled());

    // Goes into the record of the first line, which is selected on opening. It also lets the
    // settings pass, since a modulus action with three zero angles is refused.
    Type(window->EditA1, "30");
    Type(window->EditNKI, "");
    window->cbNRS->setCurrentIndex(2);
    window->ApplyBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << Last();
    EXPECT_EQ(IntNotGiven, document.cFormSei);
    EXPECT_EQ(7, document.uStaSei);
    ASSERT_EQ(2, document.SeismParamsList.GetCount());
    EXPECT_EQ(30.0f, document.SeismParamsList.At(0)->Angle1);
    EXPECT_EQ(7, document.SeismParamsList.At(1)->ActionNumber) << "the missing action keeps its number";
    EXPECT_EQ(ResultSeismic, document.GetStaleResults() & ResultSeismic);
    // The modal results do not depend on this window's settings and must stay valid.
    EXPECT_EQ(0, document.GetStaleResults() & ResultModes);
    EXPECT_FALSE(window->ApplyAction->isEnabled());
}

TEST_F(CalcSeismWndTest, WithoutChosenActionsNothingRuns)
{
    const auto window = Open();
    EXPECT_TRUE(window->ParamBox->isHidden());
    window->CalcBtn->click();
    EXPECT_EQ("Не задано ни одного воздействия!", Last());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CalcSeismWndTest, StepAndTotalTimeAreCheckedOnlyWithAnAccelerogram)
{
    Choose(1);
    document.TimeSeiTotal = 10.0f;
    // A step of 20 in a total of 10 cannot work, but spectra are not integrated over time, so the
    // first window accepts it.
    document.DelTimeSeiStep = 20.0f;
    {
        const auto window = Open();
        window->CalcBtn->click();
        EXPECT_TRUE(dialogs.Asked.empty()) << "spectra alone: " << Last();
    }
    // Added after the first window is gone, so the second one opens with both actions and the
    // times matter.
    Choose(3);
    const auto window = Open();
    // Changed before the refused click, so that finding uStaSei still at 2 proves that nothing was
    // stored.
    window->cbNRS->setCurrentIndex(1);
    window->CalcBtn->click();
    ASSERT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ("Ошибка при задании шага интегрирования\nи общего времени расчета!", dialogs.Asked[0]);
    EXPECT_EQ(2, document.uStaSei) << "nothing stored";
    Type(window->EditDTT, "0.01");
    window->CalcBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size()) << Last();
    EXPECT_EQ(0.01f, document.DelTimeSeiStep);
}

TEST_F(CalcSeismWndTest, AModulusActionNeedsAScaleAndAnAngle)
{
    Choose(2);
    // The hidden scales count too: with theirs at 1 a zero scale would pass.
    document.SeismParamsList.At(0)->Scale2 = 0.0f;
    document.SeismParamsList.At(0)->Scale3 = 0.0f;
    const auto window = Open();
    Type(window->EditS1, "0");
    // Scales and angles are both all zero here. The scales are checked first and one message ends
    // the click, so the angles are reported on the next one.
    window->CalcBtn->click();
    EXPECT_EQ("Все масштабные коэффициенты нулевые!", Last());
    Type(window->EditS1, "1");
    window->CalcBtn->click();
    EXPECT_EQ("Все значения углов нулевые!", Last());
    EXPECT_EQ(2u, dialogs.Asked.size());
    // Refused by the edit's own range, which gives the third message.
    Type(window->EditA3, "200"); // within (-180, 180)
    window->CalcBtn->click();
    EXPECT_EQ(3u, dialogs.Asked.size());
    // One angle other than zero is enough, and it may be the third.
    Type(window->EditA3, "15");
    window->CalcBtn->click();
    EXPECT_EQ(3u, dialogs.Asked.size()) << Last();
    EXPECT_EQ(15.0f, document.SeismParamsList.At(0)->Angle3);
}

TEST_F(CalcSeismWndTest, ChoosingMovingAndRemovingLines)
{
    const auto window = Open();
    EXPECT_FALSE(window->PlusAction->isEnabled());
    window->ListBox1->setCurrentRow(0);
    window->PlusAction->trigger();
    // With a single line there is nowhere to move it.
    EXPECT_FALSE(window->UpAction->isEnabled());
    EXPECT_FALSE(window->DownAction->isEnabled());
    // The added line becomes the selected one, so this 10 belongs to it, and the 20 below to the
    // second line.
    Type(window->EditA1, "10");
    window->PlusAction->trigger(); // the same action again, its own angles
    Type(window->EditA1, "20");
    window->ListBox1->setCurrentRow(2);
    window->PlusAction->trigger();
    ASSERT_EQ(3, window->ListBox2->count());
    EXPECT_EQ("1. Спектр (1) проекции", Line(*window, 0));
    EXPECT_EQ("2. Спектр (1) проекции", Line(*window, 1));
    EXPECT_EQ("3. Акселерограмма (3) проекции", Line(*window, 2));

    window->ListBox2->SetItemIndex(1);
    EXPECT_EQ("20", window->EditA1->GetText());
    // The line with 20 moves to the top and the selection moves with it; the line with 10 is now
    // at index 1.
    window->UpAction->trigger();
    EXPECT_EQ(0, window->ListBox2->GetItemIndex());
    EXPECT_EQ("20", window->EditA1->GetText());
    window->ListBox2->SetItemIndex(1);
    EXPECT_EQ("10", window->EditA1->GetText()) << "each line keeps its own record";

    window->ListBox2->SetItemIndex(0);
    // Removes the line with 20. The selection stays at index 0, now the line with 10, and the
    // accelerogram is renumbered from 3 to 2 while its action number stays 3.
    window->MinusAction->trigger();
    ASSERT_EQ(2, window->ListBox2->count());
    EXPECT_EQ("1. Спектр (1) проекции", Line(*window, 0));
    EXPECT_EQ("2. Акселерограмма (3) проекции", Line(*window, 1));
    EXPECT_EQ(0, window->ListBox2->GetItemIndex());
    EXPECT_EQ("10", window->EditA1->GetText());

    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << Last();
    ASSERT_EQ(2, document.SeismParamsList.GetCount());
    EXPECT_EQ(10.0f, document.SeismParamsList.At(0)->Angle1);
    EXPECT_EQ(3, document.SeismParamsList.At(1)->ActionNumber);
}

TEST_F(CalcSeismWndTest, TheMethodAndTheSpectrumShapeTheWindow)
{
    Choose(1);
    document.uTrenOtrZaz = 1;
    const auto window = Open();
    EXPECT_TRUE(window->cbITR->isChecked()) << "the modal analysis' option";
    EXPECT_TRUE(window->gbNewmark->isHidden());
    // The click would clear the tick. Under the modal method the window sends the user to the
    // other analysis and restores it.
    window->cbITR->click();
    EXPECT_EQ("Данный параметр задается при расчете\nсобственных частот и форм!", Last());
    EXPECT_TRUE(window->cbITR->isChecked());

    window->cbMethod->setCurrentIndex(1);
    EXPECT_FALSE(window->gbNewmark->isHidden());
    EXPECT_FALSE(window->cbSolver->isHidden());
    EXPECT_TRUE(window->EditLD->isHidden());
    EXPECT_EQ("Число учитываемых форм колебаний (для спектров)", FromQString(window->LabelNKI->text()));
    window->cbITR->click();
    EXPECT_FALSE(window->cbITR->isChecked()) << "free with direct integration";
    EXPECT_EQ(1u, dialogs.Asked.size());
    // The cleared tick is stored in uTrenSeism, the option of direct integration; the modal
    // analysis keeps its 1.
    window->CalcBtn->click();
    EXPECT_EQ(0, document.uTrenSeism);
    EXPECT_EQ(1, document.uTrenOtrZaz);

    // An accepted run closes the window, but the object lives on and isHidden tells each widget's
    // own state, so the checks below still work.
    EXPECT_TRUE(window->PanelDamp->isHidden()) << "SRSS";
    // Method 4 needs damping and a duration, method 1 damping alone. Spectrum item 0 then hides
    // the whole choice of methods and the damping with it.
    window->cbTypeSumForm->setCurrentIndex(4);
    EXPECT_FALSE(window->PanelDamp->isHidden());
    EXPECT_FALSE(window->lbTimeDsum->isHidden());
    window->cbTypeSumForm->setCurrentIndex(1);
    EXPECT_TRUE(window->lbTimeDsum->isHidden());
    window->cbIRSM->setCurrentIndex(0);
    EXPECT_TRUE(window->PanelDamp->isHidden());
    EXPECT_TRUE(window->gbTypeSumForm->isHidden());
}

TEST_F(CalcSeismWndTest, ModeDampingRowsStayAscendingAndAreStored)
{
    Choose(1);
    // This method uses damping per mode, so the table is in use and its rows matter.
    document.TypSumForm = 1;
    document.FrequencyList.Append(new TSeismDamping{1, 0.1f});
    document.FrequencyList.Append(new TSeismDamping{5, 0.5f});
    const auto window = Open();
    ASSERT_EQ(2, window->TableDamp->GetRowCount());
    EXPECT_EQ("0.5", window->TableDamp->GetRow(1)->GetCell(1));
    std::vector<std::pair<std::int32_t, float>> answers = {{3, 0.3f}, {5, 0.05f}};
    std::size_t next = 0;
    // Stands in for the dialog: each call hands out the next pair and returns true, as if it had
    // been accepted. There are two pairs, for the two uses of the action below.
    window->AskModeDamping = [&](std::int32_t& mode, float& damping) {
        mode = answers[next].first;
        damping = answers[next].second;
        ++next;
        return true;
    };
    // Mode 3 belongs between 1 and 5, so it becomes row 1 and the current row.
    window->AddDampAction->trigger();
    EXPECT_EQ(1, window->TableDamp->GetCurrentRow());
    // Mode 5 is already there: its damping changes from 0.5 to 0.05 and the table stays at three
    // rows.
    window->AddDampAction->trigger();
    ASSERT_EQ(3, window->TableDamp->GetRowCount());
    EXPECT_EQ("3", window->TableDamp->GetRow(1)->GetCell(0));
    EXPECT_EQ("0.05", window->TableDamp->GetRow(2)->GetCell(1));
    EXPECT_TRUE(window->ApplyAction->isEnabled());
    // Removes mode 1, which leaves modes 3 and 5 to be stored.
    window->TableDamp->SelectRow(0);
    window->DelDampAction->trigger();
    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << Last();
    ASSERT_EQ(2, document.FrequencyList.GetCount());
    EXPECT_EQ(3, document.FrequencyList.At(0)->ModeNumber);
    EXPECT_EQ(0.05f, document.FrequencyList.At(1)->Damping);
}

} // namespace

namespace {
TEST_F(CalcSeismWndTest, EditsOfHiddenGroupsPassAndThoseOfOtherPagesAreChecked)
{
    Choose(1);
    const auto window = Open();
    Type(window->EditAlpha, "0"); // the modal method hides the integration group
    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << Last();
    // The first window was accepted and is closed, so a second one is opened for the refusal.
    const auto again = Open();
    Type(again->EditNKI, "401"); // on "Общие", not the current page
    again->CalcBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ(1, again->PageControl->currentIndex()) << "its page comes to the front";
}
} // namespace

namespace {
TEST_F(CalcSeismWndTest, TheDampingDialogNeedsAModeOfAtLeastOne)
{
    // The dialog stands alone here and needs no chosen action; its message still goes to the
    // recording object that SetUp installed.
    TDampDlg dialog;
    dialog.show();
    dialog.EditInt->clear();
    QTest::keyClicks(dialog.EditInt, QStringLiteral("0"));
    dialog.EditFloat->clear();
    QTest::keyClicks(dialog.EditFloat, QStringLiteral("-0.5")); // any value
    // One message for two fields: mode 0 is refused and the negative damping is not. The dialog
    // stays open with its text, so correcting the mode alone is enough for the next click.
    dialog.OkBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size());
    EXPECT_TRUE(dialog.isVisible());
    dialog.EditInt->clear();
    QTest::keyClicks(dialog.EditInt, QStringLiteral("12"));
    dialog.OkBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size()) << Last();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(12, dialog.EditInt->GetValue());
    EXPECT_EQ(-0.5f, dialog.EditFloat->GetValue());
}
} // namespace
