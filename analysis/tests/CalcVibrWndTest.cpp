/*
 * Drives the vibration settings window through its widgets and checks what it writes back into the
 * project. The fixture installs a project and a dialog recorder as the current ones for the whole
 * process, gives the project a known state and opens windows on it. A test then clicks, and reads
 * the outcome from the widgets, the recorded messages and the stored mode numbers.
 */
#include "CalcVibr.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AnsweringDialogs.h"
#include "DocumentGlobals.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {

class CalcVibrWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetControlDialogs(&dialogs);
        SetCurrentDocument(&document);
        document.NRVib = 1;
        document.MetVibr = 0;
        document.cFormVib = 10;
        document.SrokVib = 30.0f;
        document.LogDVib = 0.1f;
        document.AlphaVibr = 0.25f;
        document.DeltaVibr = 0.5f;
        document.TypeMmVibr = 2;
        document.SolverVib = 0;
        document.uTrenVibr = 0;
        document.uTrenOtrZaz = 1;
    }
    void TearDown() override
    {
        document.DestroyAllResults();
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    // A null pointer stands for a project without modal results, which leaves the list to be built
    // from the stored mode numbers.
    std::unique_ptr<TCalcVibrWnd> Open(const std::vector<float>* frequencies = nullptr)
    {
        auto window = std::make_unique<TCalcVibrWnd>(document, frequencies);
        window->show();
        return window;
    }
    std::vector<std::int32_t> Stored() const
    {
        std::vector<std::int32_t> modes;
        for (std::int32_t m : document.VibrModes)
            modes.push_back(m);
        return modes;
    }
    // The empty case comes first because back() on an empty container is undefined, and this text
    // is also printed when an assertion that expects no message fails.
    std::string Last() const { return dialogs.Asked.empty() ? std::string() : dialogs.Asked.back(); }
    TAnsweringDialogs dialogs;
    TPipelineDoc document;
};

TEST_F(CalcVibrWndTest, WithModalResultsEachModeIsALineAndTheTickedOnesAreStored)
{
    document.VibrModes.Append(2);
    const std::vector<float> frequencies = {1.5f, 12.25f, 100.0f};
    const auto window = Open(&frequencies);
    EXPECT_EQ(102000, window->GetHelpContext());
    ASSERT_EQ(3, window->CheckListBox1->count());
    EXPECT_EQ("  2. f = 12.250 Гц", FromQString(window->CheckListBox1->item(1)->text()));
    EXPECT_EQ(Qt::Checked, window->CheckListBox1->item(1)->checkState());
    EXPECT_EQ(Qt::Unchecked, window->CheckListBox1->item(0)->checkState());
    EXPECT_TRUE(window->CheckListBox1->isEnabled());
    EXPECT_TRUE(window->PanelMethod->isHidden());
    EXPECT_FALSE(window->ApplyAction->isEnabled());
    window->CheckListBox1->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window->ApplyAction->isEnabled());
    window->CalcBtn->click();
    EXPECT_TRUE(dialogs.Asked.empty()) << Last();
    EXPECT_EQ((std::vector<std::int32_t>{2, 3}), Stored());
    // A changed choice of modes makes the vibration results stale but leaves the modal results as
    // they were.
    EXPECT_EQ(ResultVibration, document.GetStaleResults() & ResultVibration);
    EXPECT_EQ(0, document.GetStaleResults() & ResultModes);

    // The second window starts from modes 2 and 3 stored by the first. Its refused click leaves it
    // usable, so ticking everything and clicking again stores 1, 2 and 3.
    const auto again = Open(&frequencies);
    again->UnselectItem->trigger();
    again->CalcBtn->click();
    EXPECT_EQ("Не отмечено ни одной собственной частоты!", Last());
    again->SelectItem->trigger();
    again->CalcBtn->click();
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3}), Stored());
}

TEST_F(CalcVibrWndTest, WithoutResultsTheStoredModesShowAsNotComputed)
{
    {
        const auto window = Open();
        EXPECT_EQ(0, window->CheckListBox1->count());
        window->CalcBtn->click();
        EXPECT_EQ("Не отмечено ни одной собственной частоты!", Last());
    }
    document.VibrModes.Append(2);
    document.VibrModes.Append(5);
    const auto window = Open();
    ASSERT_EQ(5, window->CheckListBox1->count());
    EXPECT_EQ("  5. Форма не посчитана", FromQString(window->CheckListBox1->item(4)->text()));
    // Mode 2 is stored, yet its line is not ticked while there are no frequencies. So the click
    // below is refused with the second message of this test, and the stored 2 and 5 stay.
    EXPECT_EQ(Qt::Unchecked, window->CheckListBox1->item(1)->checkState());
    EXPECT_FALSE(window->CheckListBox1->isEnabled());
    window->CalcBtn->click();
    EXPECT_EQ(2u, dialogs.Asked.size());
    EXPECT_EQ((std::vector<std::int32_t>{2, 5}), Stored()) << "nothing stored";
}

TEST_F(CalcVibrWndTest, ThePolyharmonicKindAndTheMethodShapeTheWindow)
{
    document.NRVib = 2;
    // uTrenOtrZaz is already 1 from SetUp, so the box starts ticked under both methods.
    document.uTrenVibr = 1;
    const auto window = Open();
    EXPECT_TRUE(window->gbFreq->isHidden());
    EXPECT_FALSE(window->PanelMethod->isHidden());
    EXPECT_FALSE(window->gbNKV->isHidden()) << "the expansion in modes keeps the number of modes";
    EXPECT_TRUE(window->gbNewmark->isHidden());
    EXPECT_TRUE(window->CheckBoxITR->isChecked());

    // Under the first method the box cannot be edited here: the click brings a message and the
    // tick comes back.
    window->CheckBoxITR->click();
    EXPECT_EQ("Данный параметр задается при расчете\nсобственных частот и форм!", Last());
    EXPECT_TRUE(window->CheckBoxITR->isChecked());
    window->cbMethod->setCurrentIndex(1);
    EXPECT_TRUE(window->gbNKV->isHidden());
    EXPECT_FALSE(window->gbTypeMm->isHidden());
    EXPECT_FALSE(window->cbSolver->isEnabled());
    window->CheckBoxITR->click();
    EXPECT_FALSE(window->CheckBoxITR->isChecked());
    window->cbMethod->setCurrentIndex(0);
    EXPECT_TRUE(window->CheckBoxITR->isChecked()) << "back to the modal option";
    EXPECT_FALSE(window->ApplyAction->isEnabled()) << "the friction box alone changes nothing";
    window->cbMethod->setCurrentIndex(1);
    // One click ends with uTrenVibr 0, so the box was ticked again on the return to item 1: the
    // earlier untick did not survive the visit to item 0.
    window->CheckBoxITR->click();
    window->CalcBtn->click();
    // The one message is the refused click on the box. The calculation adds none, although no mode
    // is ticked, because this kind does not need the list.
    EXPECT_EQ(1u, dialogs.Asked.size()) << Last();
    EXPECT_EQ(1, document.MetVibr);
    EXPECT_EQ(0, document.uTrenVibr);
    EXPECT_EQ(2, document.NRVib);
}

} // namespace
