/*
 * Checks the dynamic analysis settings on two levels: as values passed between a TPipeline and a
 * TDynSettings, and through a TCalcDynWnd driven by clicks and key strokes. FillDyn gives both
 * levels the same starting values. The window tests share a fixture that installs a recording
 * message box object and the document as globals before a window is opened. A test then edits,
 * presses the button and reads the outcome from the document's fields, its stale-result bits and
 * the recorded messages.
 */
#include "CalcDyn.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AnsweringDialogs.h"
#include "DocumentGlobals.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {

// The two friction fields differ on purpose, uTrenDyn 0 and uTrenOtrZaz 1, so a test can tell
// which one was read or written.
void FillDyn(TPipeline& p)
{
    p.uStaDyn = 6;
    p.MetDyn = 0;
    p.cFormDyn = 12;
    p.TimeDyn = 2.0f;
    p.DelTimeDyn = 0.01f;
    p.LogDDyn = 0.1f;
    p.OutIntPtDyn = 0;
    p.AlphaDyn = 0.25f;
    p.DeltaDyn = 0.5f;
    p.TypeMmDyn = 2;
    p.SolverDyn = 0;
    p.uTrenDyn = 0;
    p.uTrenOtrZaz = 1;
}

TEST(CalcDynRules, FrictionIsStoredOnlyWithDirectIntegrationAndNotCompared)
{
    TPipeline p;
    FillDyn(p);
    TDynSettings s = LoadDynSettings(p);
    EXPECT_EQ(1, s.StaticsItem);
    EXPECT_TRUE(s.Friction) << "the modal option shows";
    EXPECT_FALSE(IsDynChanged(s, p));
    // The tick was loaded from uTrenOtrZaz. Clearing it under the modal method must not reach the
    // document: the store below leaves the fields at 0 and 1.
    s.Friction = false;
    EXPECT_FALSE(IsDynChanged(s, p));
    StoreDynSettings(s, p);
    EXPECT_EQ(0, p.uTrenDyn);
    EXPECT_EQ(1, p.uTrenOtrZaz);
    s.Method = 1;
    s.Friction = true;
    s.StaticsItem = 0;
    EXPECT_TRUE(IsDynChanged(s, p));
    StoreDynSettings(s, p);
    EXPECT_EQ(1, p.uTrenDyn);
    EXPECT_EQ(5, p.uStaDyn);
    EXPECT_FALSE(IsDynChanged(LoadDynSettings(p), p));
}

class CalcDynWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetControlDialogs(&dialogs);
        SetCurrentDocument(&document);
        FillDyn(document);
    }
    void TearDown() override
    {
        // The results go while the document is still the current one; the globals are reset after
        // that, because both point at members about to be destroyed.
        document.DestroyAllResults();
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    std::unique_ptr<TCalcDynWnd> Open()
    {
        auto window = std::make_unique<TCalcDynWnd>(document);
        window->show();
        return window;
    }
    static void Type(TCustomEdit* edit, const char* text)
    {
        edit->clear();
        QTest::keyClicks(edit, ToQString(text));
    }
    TAnsweringDialogs dialogs;
    TPipelineDoc document;
};

TEST_F(CalcDynWndTest, ApplyStoresTheSettingsAndOnlyTheDynamicResultsGoStale)
{
    const auto window = Open();
    EXPECT_EQ(102010, window->GetHelpContext());
    EXPECT_TRUE(window->NRSItems[1]->isChecked());
    EXPECT_FALSE(window->ApplyAction->isEnabled());
    // An empty count is legal and is stored as IntNotGiven, not as 0.
    Type(window->EditNKI, "");
    window->CheckBoxIDNOUT->setChecked(true);
    EXPECT_TRUE(window->ApplyAction->isEnabled());
    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty());
    EXPECT_EQ(IntNotGiven, document.cFormDyn);
    EXPECT_EQ(6, document.uStaDyn);
    EXPECT_EQ(1, document.OutIntPtDyn);
    EXPECT_EQ(ResultDynamic, document.GetStaleResults() & ResultDynamic);
    EXPECT_EQ(0, document.GetStaleResults() & ResultModes);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CalcDynWndTest, TheMethodShapesTheWindowAndOwnsTheFrictionOption)
{
    const auto window = Open();
    EXPECT_TRUE(window->gbNewmark->isHidden());
    EXPECT_TRUE(window->cbSolver->isHidden());
    EXPECT_FALSE(window->PanelNKI->isHidden());
    window->CheckBoxITR->click();
    ASSERT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ("Данный параметр задается при расчете\nсобственных частот и форм!", dialogs.Asked[0]);
    EXPECT_TRUE(window->CheckBoxITR->isChecked());

    window->cbMethod->setCurrentIndex(1);
    EXPECT_FALSE(window->gbNewmark->isHidden());
    EXPECT_FALSE(window->gbTypeMm->isHidden());
    EXPECT_FALSE(window->cbSolver->isHidden());
    EXPECT_TRUE(window->PanelNKI->isHidden());
    EXPECT_TRUE(window->EditLD->isHidden());
    // One click ends unticked, so the change of method had carried the modal tick over although
    // uTrenDyn is 0.
    window->CheckBoxITR->click();
    EXPECT_FALSE(window->CheckBoxITR->isChecked());
    EXPECT_EQ(1u, dialogs.Asked.size());
    window->cbMethod->setCurrentIndex(0);
    EXPECT_TRUE(window->CheckBoxITR->isChecked()) << "back to the modal option";
    window->cbMethod->setCurrentIndex(1);
    window->CheckBoxITR->setChecked(false);
    Type(window->EditNKI, "0"); // out of range, but hidden: passes
    Type(window->EditAlpha, "0");
    window->CalcBtn->click();
    EXPECT_EQ(2u, dialogs.Asked.size()) << "alpha above 0";
    Type(window->EditAlpha, "0.3");
    window->CalcBtn->click();
    EXPECT_EQ(2u, dialogs.Asked.size());
    EXPECT_EQ(1, document.MetDyn);
    EXPECT_EQ(0, document.uTrenDyn);
    EXPECT_EQ(0.3f, document.AlphaDyn);
    // The 0 typed into the hidden edit is not stored either: the 12 from FillDyn stays.
    EXPECT_EQ(12, document.cFormDyn);
}

} // namespace
