/*
 * Drives the modal analysis window the way a user does and checks what reaches the document. SetUp
 * installs the recording message boxes and the document as globals and fills in settings that pass
 * every check, so a refusal in a test comes from what that test typed or built. Tests open a
 * window, type into its edits and press a button. A refused click leaves one recorded message, an
 * open window and an unchanged document; an accepted one stores the settings.
 */
#include "CalcForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "AnsweringDialogs.h"
#include "DocumentGlobals.h"
#include "FloatEdit.h"
#include "Ground.h"
#include "IntEdit.h"
#include "Item.h"
#include "ModelPlacing.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {

class CalcFormWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetControlDialogs(&dialogs);
        SetCurrentDocument(&document);
        // A count with no band is a complete request, so tests that leave these three fields alone
        // get no message from them.
        document.cForm = 10;
        document.MinFre = RealNotGiven();
        document.MaxFre = RealNotGiven();
        document.cBlock = 2;
        document.cFormIter = 50;
        document.TolerFre = 0.01f;
        document.Shift = RealNotGiven();
        document.MetFre = 0;
        document.EdIzmFreq = 1;
        // Friction starts off; the buried-run test needs this to be refused at first.
        document.uTrenOtrZaz = 0;
        document.SolverFre = 0;
        document.ScaleKx = 1.0f;
        document.ScaleKy = 1.0f;
        document.ScaleKz = 1.0f;
    }
    void TearDown() override
    {
        // Runs while the document is still current. The globals are cleared afterwards, before the
        // members they point at are destroyed.
        document.DestroyAllResults();
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    // The caller owns the window and has to drop it before the document it was built on goes away.
    // It is shown here because isVisible would otherwise be false even after a refusal.
    std::unique_ptr<TCalcFormWnd> Open()
    {
        auto window = std::make_unique<TCalcFormWnd>(document);
        window->show();
        return window;
    }
    // Call it before Open: the test checks right after opening that the soil scale edits are
    // enabled. Ground on one of the two sections is enough.
    void Bury()
    {
        TSuperElement* run = NewRun(document, 1, 2);
        for (int i = 0; i < 2; ++i)
            run->AddSection(new TSection(run));
        document.AppendRun(run);
        PutElement<TGround>(run->GetSection(0));
    }
    // Clearing first makes the text replace the loaded value, so an empty text leaves the field
    // empty. The keys pass through the edit's own input handling.
    static void Type(TCustomEdit* edit, const char* text)
    {
        edit->clear();
        QTest::keyClicks(edit, ToQString(text));
    }
    // Gives an empty string when nothing was asked, since back() on an empty vector is undefined;
    // failure messages can therefore use it freely.
    std::string LastMessage() const { return dialogs.Asked.empty() ? std::string() : dialogs.Asked.back(); }

    TAnsweringDialogs dialogs;
    TPipelineDoc document;
};

TEST_F(CalcFormWndTest, TheWindowShowsTheSettingsAndStoresEditsOnApply)
{
    const auto window = Open();
    EXPECT_EQ(101980, window->GetHelpContext());
    EXPECT_EQ(ResultModes, window->GetKindBit());
    EXPECT_EQ(1, window->PageControl->count());
    EXPECT_EQ("Параметры", FromQString(window->PageControl->tabText(0)));
    EXPECT_EQ("10", window->EditKI->GetText());
    EXPECT_EQ("", window->EditFMIN->GetText());
    EXPECT_EQ("", window->EditSHF->GetText());
    EXPECT_EQ(1, window->ComboBox1->currentIndex());
    EXPECT_EQ("KI", FromQString(window->EditKI->toolTip()));
    EXPECT_TRUE(window->MetodGroup->isHidden());
    EXPECT_TRUE(window->cbSolver->isHidden());
    EXPECT_FALSE(window->ApplyAction->isEnabled());

    // With the count emptied, the band from 0 to 25 has to carry the request alone. The 0 is a
    // given bound, unlike an empty field.
    Type(window->EditKI, "");
    Type(window->EditFMIN, "0");
    Type(window->EditFLIM, "25");
    Type(window->EditSHF, "-3");
    window->ComboBox1->setCurrentIndex(0);
    EXPECT_TRUE(window->ApplyAction->isEnabled());
    window->ApplyBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << LastMessage();
    EXPECT_EQ(IntNotGiven, document.cForm);
    EXPECT_EQ(0.0f, document.MinFre);
    EXPECT_EQ(25.0f, document.MaxFre);
    EXPECT_EQ(-3.0f, document.Shift);
    EXPECT_EQ(0, document.EdIzmFreq);
    EXPECT_EQ(2, document.cBlock);
    // The mask looks at one bit, so other stale bits do not matter to this check.
    EXPECT_EQ(ResultModes, document.GetStaleResults() & ResultModes);
    EXPECT_EQ(0, document.GetStaleResults() & ResultStatic) << "only this analysis' results go stale";
    EXPECT_FALSE(window->ApplyAction->isEnabled());
}

TEST_F(CalcFormWndTest, ANewProjectOpensWithTheDefaultsAndKeepsTheEmptyFieldsNotGiven)
{
    // The count, the band and the shift open empty; the rest shows its
    // default. Only the count typed in: the empty fields stay not given, so
    // the solver gets no band and no shift that could cut the count.
    TPipelineDoc fresh;
    // Built on its own document, so none of the values from SetUp apply.
    auto window = std::make_unique<TCalcFormWnd>(fresh);
    window->show();
    EXPECT_EQ("", window->EditKI->GetText());
    EXPECT_EQ("", window->EditFMIN->GetText());
    EXPECT_EQ("", window->EditFLIM->GetText());
    EXPECT_EQ("", window->EditSHF->GetText());
    EXPECT_EQ(5, window->EditNBL->GetValue());
    EXPECT_EQ(1000, window->EditITLIM->GetValue());
    EXPECT_EQ(0.00005f, window->EditEPS->GetValue());
    EXPECT_EQ(0, window->ComboBox1->currentIndex());
    EXPECT_FALSE(window->CheckBoxITR->isChecked());

    Type(window->EditKI, "5");
    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << LastMessage();
    EXPECT_EQ(5, fresh.cForm);
    EXPECT_TRUE(IsRealNotGiven(fresh.MinFre));
    EXPECT_TRUE(IsRealNotGiven(fresh.MaxFre));
    EXPECT_TRUE(IsRealNotGiven(fresh.Shift));
    EXPECT_EQ(5, fresh.cBlock);
    EXPECT_EQ(1000, fresh.cFormIter);
    EXPECT_EQ(0.00005f, fresh.TolerFre);
    // The window refers to fresh and goes first. TearDown clears the fixture's document only, so
    // the results of this one are destroyed here.
    window.reset();
    fresh.DestroyAllResults();
}

TEST_F(CalcFormWndTest, TheFrequencyRangeAndTheNumberOfModesAreChecked)
{
    struct Case {
        const char *modes, *min, *max, *message;
    };
    const char* range = "Ошибка при задании диапазона частот";
    // The first two cases give one bound, the next two an equal and a reversed pair. The count of
    // 5 in those does not excuse the bad band.
    const Case cases[] = {
        {"", "2", "", range},
        {"", "", "2", range},
        {"5", "4", "4", range},
        {"5", "4", "3", range},
        {"", "", "", "Не задан ни диапазон, ни число определяемых частот"},
    };
    for (const Case& c : cases) {
        // Cleared on each pass so that the size of 1 counts this case alone. Refused input was not
        // stored, so each new window starts from the count of 10 again.
        dialogs.Asked.clear();
        const auto window = Open();
        Type(window->EditKI, c.modes);
        Type(window->EditFMIN, c.min);
        Type(window->EditFLIM, c.max);
        window->CalcBtn->click();
        ASSERT_EQ(1u, dialogs.Asked.size()) << c.modes << "|" << c.min << "|" << c.max;
        EXPECT_EQ(c.message, dialogs.Asked[0]);
        EXPECT_EQ(mbIconWarning, dialogs.Flags & mbIconWarning);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(10, document.cForm) << "nothing stored";
    }
    // The range's own check is not left behind in the upper bound.
    const auto window = Open();
    Type(window->EditKI, "");
    Type(window->EditFMIN, "1");
    Type(window->EditFLIM, "9");
    dialogs.Asked.clear();
    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << LastMessage();
    EXPECT_EQ(9.0f, document.MaxFre);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CalcFormWndTest, EachEditRefusesValuesOutsideItsRange)
{
    // Opens a new window per value, so a bad value from one call cannot cause the message of the
    // next. The lambdas passed in return the base class pointer that Type takes, whatever the type
    // of the edit.
    const auto check = [&](auto pick, const char* text) {
        dialogs.Asked.clear();
        const auto window = Open();
        Type(pick(*window), text);
        window->CalcBtn->click();
        EXPECT_EQ(1u, dialogs.Asked.size()) << text;
        EXPECT_TRUE(window->isVisible());
    };
    check([](TCalcFormWnd& w) -> TCustomEdit* { return w.EditKI; }, "401");
    check([](TCalcFormWnd& w) -> TCustomEdit* { return w.EditKI; }, "0");
    check([](TCalcFormWnd& w) -> TCustomEdit* { return w.EditNBL; }, "11");
    // Empty is refused here, whereas an empty count of modes is accepted when a band is given.
    check([](TCalcFormWnd& w) -> TCustomEdit* { return w.EditNBL; }, "");
    check([](TCalcFormWnd& w) -> TCustomEdit* { return w.EditITLIM; }, "1001");
    check([](TCalcFormWnd& w) -> TCustomEdit* { return w.EditEPS; }, "0");
    check([](TCalcFormWnd& w) -> TCustomEdit* { return w.EditFMIN; }, "-1");
    EXPECT_EQ(10, document.cForm);
    EXPECT_EQ(2, document.cBlock);
}

TEST_F(CalcFormWndTest, WithoutSoilTheScaleFactorsAreDisabledAndKept)
{
    document.ScaleKx = -7.0f; // outside the edit's range, kept as loaded
    const auto window = Open();
    EXPECT_FALSE(window->EditGKX->isEnabled());
    Type(window->EditKI, "12");
    // The -7 would fail a range check, so no message means that disabled edits are skipped. The
    // value also stays -7 instead of being brought into the range.
    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << LastMessage();
    EXPECT_EQ(12, document.cForm);
    EXPECT_EQ(-7.0f, document.ScaleKx);
}

TEST_F(CalcFormWndTest, BuriedRunsAreRefusedWithoutFriction)
{
    Bury();
    const auto window = Open();
    EXPECT_TRUE(window->EditGKX->isEnabled());
    Type(window->EditGKY, "2.5");
    window->CalcBtn->click();
    ASSERT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ("Для трубопроводов бесканальной прокладки расчет собственных форм\n"
              "без учета трения не предусмотрен!",
              dialogs.Asked[0]);
    // The friction check comes before any storing: 2.5 was typed, yet the document still holds 1.
    // The refused window keeps the text, and the second click stores it once the box is ticked.
    EXPECT_EQ(1.0f, document.ScaleKy);
    window->CheckBoxITR->setChecked(true);
    window->CalcBtn->click();
    EXPECT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ(1, document.uTrenOtrZaz);
    EXPECT_EQ(2.5f, document.ScaleKy);
}

TEST_F(CalcFormWndTest, TheMethodGroupKeepsTheBlockMethod)
{
    const auto window = Open();
    // The click would select the second method; the window puts the choice back to the first.
    window->MetodItems[1]->click();
    EXPECT_TRUE(window->MetodItems[0]->isChecked());
    EXPECT_FALSE(window->MetodItems[1]->isChecked());
}

} // namespace
