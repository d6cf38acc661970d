/*
 * Drives the static analysis window through its controls and checks what it shows, what it stores
 * in the document and what it asks. A window takes the document's values when it opens and holds
 * changes in its controls until they are applied or the run is started. Apply stores and leaves
 * the window open; the run button first checks the edits, then stores, shows the notices and
 * closes the window as accepted. The dialogs object collects the text of the boxes, so the tests
 * need no user.
 */
#include "CalcStac.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "AnsweringDialogs.h"
#include "DocumentGlobals.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "NormTable.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ResultGlobals.h"
#include "TempFolder.h"

namespace {

// The dialog texts pile up in dialogs.Asked over a whole test, so a later check counts the earlier
// boxes too.
class CalcStacWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both globals point at members of the fixture, so TearDown has to clear them before the
        // members are destroyed.
        SetControlDialogs(&dialogs);
        SetCurrentDocument(&document);
        // A plain starting state: NRSta 2 is item 0 without gidro, and KP 1.2 and cItPoPr 5 lie
        // inside the ranges of their edits, so the run button passes unless a test types something
        // else.
        document.NormCode = 1;
        document.NRSta = 2;
        document.TypeTemp = 0;
        document.TypTre = 0;
        document.uRaspor = 0;
        document.KP = 1.2f;
        document.cDopRe = 0;
        document.cItPoPr = 5;
    }
    void TearDown() override
    {
        // The results go while the document is still the current one.
        document.DestroyAllResults();
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    // The window as the analysis command shows it.
    std::unique_ptr<TCalcStacWnd> Open()
    {
        auto window = std::make_unique<TCalcStacWnd>(document);
        // The window has to be shown, since isVisible is false for the controls of an unshown
        // window.
        window->show();
        return window;
    }
    static void Type(TCustomEdit* edit, const char* text)
    {
        // The keys go in one by one as from a user, and no Enter follows, so the text is left in
        // the edit without being confirmed.
        edit->clear();
        QTest::keyClicks(edit, ToQString(text));
    }

    TAnsweringDialogs dialogs;
    TPipelineDoc document;
};

TEST_F(CalcStacWndTest, TheWindowShowsTheModelsSettings)
{
    document.NRSta = 12;
    document.TypTre = 2;
    document.KP = 1.5f;
    document.cDopRe = 2;
    document.uRasporComp = 1;
    // A number other than 0 or 1 is shown as ticked and goes back as 1.
    document.uPro = 3;
    document.AutoGroundSections = 0;
    const auto window = Open();
    EXPECT_EQ(101970, window->GetHelpContext());
    EXPECT_EQ(0, window->PageControl->currentIndex());
    EXPECT_EQ("Параметры", FromQString(window->PageControl->tabText(1)));
    EXPECT_EQ(1, window->cbTypeCalc->currentIndex());
    EXPECT_TRUE(window->cbGidro->isChecked());
    EXPECT_EQ(2, window->cbTrenie->currentIndex());
    EXPECT_FLOAT_EQ(1.5f, window->EditKP->GetValue());
    EXPECT_EQ(2, window->EditND->GetValue());
    // The arrows next to an edit are a control with its own value, which has to start equal to the
    // edit's.
    EXPECT_EQ(2, window->UpDownND->value());
    EXPECT_EQ(5, window->UpDownZS->value());
    EXPECT_TRUE(window->cbRASPOR->isChecked());
    EXPECT_TRUE(window->cbUpro->isChecked());
    EXPECT_FALSE(window->cbGround->isChecked());
    // The norm is shown, not chosen here; the solver is not offered.
    EXPECT_FALSE(window->cbNormBox->isEnabled());
    EXPECT_EQ(FindNormIndex(1), window->cbNormBox->currentIndex());
    EXPECT_FALSE(window->cbSolver->isVisible());
    EXPECT_FALSE(window->lbSolver->isVisible());
    EXPECT_FALSE(window->ApplyAction->isEnabled());
    EXPECT_FALSE(window->ApplyBtn->isEnabled());

    // Unchanged, "Расчет" writes the same values back and closes with OK.
    window->CalcBtn->click();
    EXPECT_EQ(QDialog::Accepted, window->result());
    EXPECT_EQ(12, document.NRSta);
    EXPECT_EQ(2, document.TypTre);
    EXPECT_EQ(1, document.uPro);
    // uPro went from 3 to 1, yet the document counts as unmodified, because the comparison is made
    // on the tick and not on the number.
    EXPECT_FALSE(document.IsModified()) << "nothing changed";
}

TEST_F(CalcStacWndTest, ApplyStoresAndIsEnabledOnlyWhileSomethingDiffers)
{
    // Opens as item 2 without gidro. Ticking gidro makes the pair that is stored as 10.
    document.NRSta = 3;
    const auto window = Open();
    EXPECT_EQ(2, window->cbTypeCalc->currentIndex());
    EXPECT_FALSE(window->cbGidro->isChecked());

    window->cbGidro->setChecked(true);
    EXPECT_TRUE(window->ApplyBtn->isEnabled());
    window->cbGidro->setChecked(false);
    EXPECT_FALSE(window->ApplyBtn->isEnabled()) << "back to the model's values";

    // Typed text counts once it is a valid number.
    Type(window->EditKP, "1.75");
    EXPECT_TRUE(window->ApplyBtn->isEnabled());
    window->cbGidro->setChecked(true);
    QTest::mouseClick(window->ApplyBtn, Qt::LeftButton);
    EXPECT_FALSE(window->ApplyBtn->isEnabled());
    EXPECT_EQ(10, document.NRSta);
    EXPECT_FLOAT_EQ(1.75f, document.KP);
    EXPECT_TRUE(document.IsModified());
    // Other bits may be set as well; the mask looks at the static results alone.
    EXPECT_EQ(ResultStatic, document.GetStaleResults() & ResultStatic);
    EXPECT_TRUE(window->isVisible()) << "Apply keeps the window open";

    // "Отмена" after "Применить" keeps what was applied and stores the rest not.
    window->cbGidro->setChecked(false);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(QDialog::Rejected, window->result());
    // Had the unticked gidro been stored, NRSta would be 1 here.
    EXPECT_EQ(10, document.NRSta);
}

TEST_F(CalcStacWndTest, AnEditOutOfRangeStopsTheRunAndStoresNothing)
{
    const auto window = Open();
    // Starts on the other page, so that the jump to the page of EditZS can be seen.
    window->PageControl->setCurrentIndex(0);
    Type(window->EditZS, "1"); // 2 to 100
    // A valid change beside the bad edit: it must not be stored either, which holds because the
    // edits are checked before anything is written.
    window->cbAXELF->setChecked(true);
    window->CalcBtn->click();
    ASSERT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ(1, window->PageControl->currentIndex()) << "the page of the edit comes to the front";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(0, document.uRaspor);
    EXPECT_EQ(5, document.cItPoPr);

    // EditZS is now in range, so the second box can come from EditKP alone.
    Type(window->EditZS, "7");
    Type(window->EditKP, "0.9"); // at least 1
    window->CalcBtn->click();
    EXPECT_EQ(2u, dialogs.Asked.size());
    EXPECT_EQ(0, document.uRaspor);
}

TEST_F(CalcStacWndTest, TheNoticesComeInOneBoxAfterStoring)
{
    document.TypeTemp = 1;
    const auto window = Open();
    window->cbAXELF->setChecked(true);
    // The document has no supports and no soil, so method 2 brings the advice for hot pipelines
    // but not the notice of a changed method.
    window->cbTrenie->setCurrentIndex(2);
    window->CalcBtn->click();
    EXPECT_EQ(QDialog::Accepted, window->result());
    ASSERT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ("ОБРАТИТЕ ВНИМАНИЕ!\n\n"
              "Задан учет осевых сил от давления!\n"
              "Для высотемпературного трубопровода рекомендуется\n"
              "учет трения по методике института \"Гипрокаучук\"!\n",
              dialogs.Asked[0]);
    EXPECT_EQ(mbIconWarning, dialogs.Flags & mbIconWarning);
    // uRaspor was 0 when the window opened. The notice about axial forces appears because the new
    // value was stored before the notices were built.
    EXPECT_EQ(1, document.uRaspor);
    EXPECT_EQ(2, document.TypTre);

    // Nothing to tell: no box.
    const auto quiet = Open();
    quiet->cbAXELF->setChecked(false);
    quiet->cbTrenie->setCurrentIndex(0);
    quiet->CalcBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size());
}

TEST_F(CalcStacWndTest, TheNormShapesTheWindowAndHiddenEditsPass)
{
    document.NormCode = 7;
    document.TypeTemp = 1;
    document.cDopRe = 2;
    const auto window = Open();
    EXPECT_FALSE(window->EditND->isVisible());
    EXPECT_FALSE(window->cbRASPOR->isVisibleTo(window.get()));
    EXPECT_FALSE(window->EditKP->isVisible());
    EXPECT_FALSE(window->cbTypePipe->isEnabled());
    // Under this norm the pipe type offers no choice, so item 0 is shown although TypeTemp is 1.
    EXPECT_EQ(0, window->cbTypePipe->currentIndex());
    EXPECT_EQ("Коэффициент перегрузки", FromQString(window->LabelKP->text()));
    window->EditND->SetText("9"); // hidden: not checked
    window->CalcBtn->click();
    EXPECT_EQ(QDialog::Accepted, window->result());
    EXPECT_TRUE(dialogs.Asked.empty());
    // The hidden edit leaves cDopRe as it was, whereas the disabled pipe type box writes its item
    // 0 over TypeTemp.
    EXPECT_EQ(2, document.cDopRe);
    EXPECT_EQ(0, document.TypeTemp);

    // The layout is taken from the norm when a window opens, so a new norm needs a new window.
    document.NormCode = 202;
    const auto cold = Open();
    EXPECT_EQ(3, cold->cbTypePipe->count());
    EXPECT_TRUE(cold->cbTypePipe->isEnabled());
    document.NormCode = 2;
    EXPECT_EQ("Коэффициент перегрузки по температурным деформациям", FromQString(Open()->LabelKP->text()));
}

TEST_F(CalcStacWndTest, TheDefaultsChangeTheSwitchesOnly)
{
    // The first three start opposite to their defaults, so that a press of the button shows on
    // each; the fourth has to stay on.
    document.uBokJePodv4 = 1;
    document.uPro = 0;
    document.uRaspor = 1;
    document.uOtrZazPodb = 1;
    const auto window = Open();
    window->DefaultBtn->click();
    EXPECT_FALSE(window->cbIBOKN4->isChecked());
    EXPECT_TRUE(window->cbUpro->isChecked());
    EXPECT_FALSE(window->cbAXELF->isChecked());
    EXPECT_TRUE(window->cbILOS1->isChecked()) << "not among the defaults";
    EXPECT_EQ(1, document.uBokJePodv4) << "stored only by Apply";
    EXPECT_TRUE(window->ApplyBtn->isEnabled());
}

TEST_F(CalcStacWndTest, RefusingToDiscardResultsKeepsEverything)
{
    const std::filesystem::path folder = MakeTempFolder("kestrune-stacwnd");
    // A whole static set without items: its head, then its companions.
    const auto words = [&](const char* name, std::initializer_list<std::int32_t> values) {
        std::ofstream out(folder / name, std::ios::binary);
        for (const std::int32_t value : values)
            for (int k = 0; k < 4; ++k)
                out.put(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * k)) & 0xFF));
    };
    words("p.rsta", {202505, 3, 0, 0, 0});
    words("p.lsta", {202505, 0});
    words("p.apu", {202505, 0});
    // The result files share the folder and the base name p with this path.
    document.SetPathName((folder / "p.kep").string().c_str());
    document.LoadResults(0);
    // Without loaded results there would be nothing to ask about, and the rest of the test would
    // prove nothing.
    ASSERT_NE(nullptr, StaticResults);

    const auto window = Open();
    window->cbAXELF->setChecked(true);
    // The shell answers No to the question.
    EXPECT_FALSE(window->Apply(true));
    EXPECT_EQ(0, document.uRaspor);
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_FALSE(document.IsModified());

    // "Расчет" does not ask: the results go.
    window->CalcBtn->click();
    EXPECT_EQ(QDialog::Accepted, window->result());
    EXPECT_EQ(1, document.uRaspor);
    // The stored change drops the loaded static results, as they no longer fit the settings.
    EXPECT_EQ(nullptr, StaticResults);
    std::filesystem::remove_all(folder);
}

TEST_F(CalcStacWndTest, CancelWaitsForTheNormalCursor)
{
    const auto window = Open();
    // While the override cursor is on, a click on Cancel has no effect. It is set for the whole
    // application, so it must be restored before the second click and before other tests.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window->CancelBtn->click();
    EXPECT_TRUE(window->isVisible());
    QApplication::restoreOverrideCursor();
    window->CancelBtn->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QDialog::Rejected, window->result());
}
} // namespace

namespace {
TEST_F(CalcStacWndTest, EnterTakesAnEditOverAndTheArrowsFollow)
{
    const auto window = Open();
    window->PageControl->setCurrentIndex(0);
    Type(window->EditND, "3");
    // Enter turns the typed text into the edit's value and carries the arrows along; without it
    // the arrows would start from the old number.
    QTest::keyClick(window->EditND, Qt::Key_Return);
    EXPECT_EQ(3, window->EditND->GetValue());
    EXPECT_EQ(3, window->UpDownND->value());
    EXPECT_TRUE(window->ApplyBtn->isEnabled());
    EXPECT_TRUE(dialogs.Asked.empty()) << "taken over silently";

    // Out of range: the value stays, still without a box.
    Type(window->EditND, "7");
    QTest::keyClick(window->EditND, Qt::Key_Return);
    EXPECT_EQ(3, window->EditND->GetValue());
    EXPECT_TRUE(dialogs.Asked.empty());

    // The other direction: a step of the arrows sets both the value and the text of the edit,
    // which also replaces the refused 7.
    window->UpDownND->setValue(1);
    EXPECT_EQ(1, window->EditND->GetValue());
    EXPECT_EQ("1", window->EditND->GetText());
    window->UpDownND->setValue(0);
    EXPECT_FALSE(window->ApplyBtn->isEnabled()) << "back at the model's 0";
    // The steps above moved the controls alone; nothing was applied to the document.
    EXPECT_EQ(0, document.cDopRe);
}
} // namespace

namespace {
TEST_F(CalcStacWndTest, AFrictionMethodOutsideTheListOpensAsTheInitialItem)
{
    for (int stored : {5, 9, 12}) {
        document.TypTre = stored;
        // A new window in each round reads the stored number again; the run button closed the one
        // before.
        const auto window = Open();
        EXPECT_EQ(1, window->cbTrenie->currentIndex()) << stored;
        // The window shows item 1 for a stored 5 but does not count that as a change, so Apply
        // stays off. The run button still writes the 1.
        EXPECT_FALSE(window->ApplyBtn->isEnabled()) << stored;
        window->CalcBtn->click();
        EXPECT_EQ(1, document.TypTre) << "stored as the item shown, never as -1";
    }
}
} // namespace
