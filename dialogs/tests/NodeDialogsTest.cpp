// The axis-crossing dialog: partitions listed with the hidden ones disabled,
// the lines of the chosen one, the crossing point and the choice remembered
// for the next opening.
#include "NodeDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "ComboBox98.h"
#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "SelectBox.h"
#include "SuperElement.h"
#include "NewAreaDlg.h"
#include "Pipeline.h"
#include "QtText.h"
#include "Razbivka.h"
#include "UnitTables.h"

namespace {

// Drives the dialogs for axis crossings, new runs and run search by setting their controls,
// calling the button handlers and reading the result. The model is a plain TPipeline filled by the
// test, with no document around it. Messages are caught by a recorder that is installed through
// SetControlDialogs and removed before it goes out of scope. The crossing dialog keeps its last
// choice in a static array, so the fixture zeroes that array before each test.
class TRecordedMessages : public TControlDialogs {
public:
    // Answers OK at once, so no window waits for a click. Message boxes and tray balloons go to
    // the same list, and the tests count both in order of arrival.
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Texts.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Texts.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Texts;
};

class NodeDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        // The remembered choice outlives both the dialog and the test. Without this reset a test
        // would open on the lines chosen by an earlier one.
        TFindCrossDlg::RememberedIndices[0] = TFindCrossDlg::RememberedIndices[1] = 0;
        TFindCrossDlg::RememberedIndices[2] = TFindCrossDlg::RememberedIndices[3] = 0;
    }
    // Each mark is given as a step from the one before it: 0, 6000, 6000 puts the long axes at 0,
    // 6000 and 12000. The plan origin shifts x and y, the level origin shifts z.
    TRazbivka* AddGrid(const char* name, bool visible)
    {
        auto* grid = new TRazbivka();
        grid->SetName(name);
        grid->SetVisible(visible);
        grid->PlanOrigin = CVector3D(100.0f, 200.0f, 0.0f);
        grid->LevelOrigin = CVector3D(0.0f, 0.0f, 50.0f);
        for (float step : {0.0f, 6000.0f, 6000.0f})
            grid->LongAxes.AppendMark(nullptr, step);
        for (float step : {0.0f, 3000.0f})
            grid->CrossAxes.AppendMark(nullptr, step);
        for (float step : {0.0f, 4200.0f})
            grid->Levels.AppendMark(nullptr, step);
        pipeline.Razbivki.Append(grid);
        return grid;
    }
    TPipeline pipeline;
};

TEST_F(NodeDialogsTest, WithoutPartitionsTheListsAreEmptyAndThePointStays)
{
    TFindCrossDlg dialog(&pipeline);
    EXPECT_FALSE(dialog.cbRazbivki->isEnabled());
    for (QComboBox* box : {dialog.cbX, dialog.cbY, dialog.cbZ}) {
        EXPECT_EQ(0, box->count());
        EXPECT_FALSE(box->isEnabled());
    }
    // Confirming with no partition still closes with OK, so the caller relies on GetCrossingPoint
    // leaving its argument alone. The point starts at nonzero values to make an overwrite visible.
    dialog.FindBtnClick();
    EXPECT_EQ(ModalResultOk, dialog.result());
    CVector3D point(1.0f, 2.0f, 3.0f);
    dialog.GetCrossingPoint(point);
    EXPECT_EQ(1.0f, point.x);
    EXPECT_EQ(3.0f, point.z);
}

TEST_F(NodeDialogsTest, TheCrossingOfTheChosenLinesAndTheChoiceComesBack)
{
    AddGrid("Корпус А", true);
    AddGrid("Скрытая", false);
    {
        // The inner scope destroys this dialog before the next one opens, so the choice can come
        // back only through the static array.
        TFindCrossDlg dialog(&pipeline);
        ASSERT_EQ(2, dialog.cbRazbivki->count());
        EXPECT_TRUE(dialog.cbRazbivki->IsItemEnabled(0));
        EXPECT_FALSE(dialog.cbRazbivki->IsItemEnabled(1)) << "a hidden partition cannot be chosen";
        EXPECT_EQ(ToQString("Корпус А"), dialog.cbRazbivki->currentText());
        ASSERT_EQ(3, dialog.cbX->count());
        ASSERT_EQ(2, dialog.cbY->count());
        ASSERT_EQ(2, dialog.cbZ->count());
        dialog.cbX->setCurrentIndex(2);
        dialog.cbY->setCurrentIndex(1);
        dialog.cbZ->setCurrentIndex(1);
        dialog.FindBtnClick();
        CVector3D point;
        dialog.GetCrossingPoint(point);
        // The last long axis is at 0 + 6000 + 6000 = 12000, and with the origin 100 the x is
        // 12100. In the same way y is 200 + 3000 = 3200 and z is 50 + 4200 = 4250.
        EXPECT_NEAR(100.0f + 12000.0f, point.x, 0.01f);
        EXPECT_NEAR(200.0f + 3000.0f, point.y, 0.01f);
        EXPECT_NEAR(50.0f + 4200.0f, point.z, 0.01f);
    }
    TFindCrossDlg again(&pipeline);
    EXPECT_EQ(2, again.cbX->currentIndex());
    EXPECT_EQ(1, again.cbY->currentIndex());
    EXPECT_EQ(1, again.cbZ->currentIndex());
}

} // namespace

// «Новый участок» without a base point: no break box, the start
// coordinates typed, "Оси" shown but greyed without a partition; node
// numbers above 100000 refused; (0, 0, 0) accepted as the origin; a run
// between the same nodes only warns, and the dialog closes all the same.
TEST_F(NodeDialogsTest, ANewRunWithoutABasePointTakesTheTypedStart)
{
    TRecordedMessages messages;
    SetControlDialogs(&messages);
    auto* existing = new TSuperElement(&pipeline);
    existing->SetNumber(1);
    existing->SetStartNode(1);
    existing->SetEndNode(2);
    pipeline.AppendRun(existing);
    TNewAreaDlg dialog(pipeline, nullptr);
    // The dialog is not shown in this test, so isVisible would be false for every control.
    // isHidden still tells the hidden ones apart.
    EXPECT_TRUE(dialog.cbBreak->isHidden());
    EXPECT_FALSE(dialog.IsBreak());
    EXPECT_EQ(ToQString("Координаты начала"), dialog.gbCoord->title());
    EXPECT_FALSE(dialog.RazbivkaBtn->isHidden());
    EXPECT_FALSE(dialog.RazbivkaBtn->isEnabled()) << "no partition";
    EXPECT_EQ(2, dialog.SEBox->GetCount());
    EXPECT_EQ(1, dialog.SEBox->GetItemIndex());

    dialog.EditNAU->SetValue(1);
    // The number is typed as text, one above the limit of 100000, so the refusal has to come when
    // OK is pressed.
    dialog.EditKOU->setText(QStringLiteral("100001"));
    dialog.OKBtnClick();
    EXPECT_NE(ModalResultOk, dialog.result());
    ASSERT_EQ(1u, messages.Texts.size()) << "the edit's own refusal";

    // Nodes 1 and 2 repeat the run already in the model. The message count goes from 1 to 2, the
    // refusal before and the warning now, and the result is OK all the same.
    dialog.EditKOU->SetValue(2);
    for (TFloatEdit* edit : {dialog.EditX, dialog.EditY, dialog.EditZ})
        edit->SetValue(0.0f);
    dialog.OKBtnClick();
    EXPECT_EQ(ModalResultOk, dialog.result());
    ASSERT_EQ(2u, messages.Texts.size());
    EXPECT_EQ("Предупреждение!\n\nУчасток 1-2 уже существует!", messages.Texts.back());
    EXPECT_EQ(0.0f, dialog.Vector.x);
    EXPECT_EQ(0.0f, dialog.Vector.y);
    EXPECT_EQ(0.0f, dialog.Vector.z);
    SetControlDialogs(nullptr);
}

// The run search takes every node number a new run may get, up to 100000:
// a run between nodes above 32768 is chosen from the list and found.
TEST_F(NodeDialogsTest, TheRunSearchFindsRunsBetweenHighNodeNumbers)
{
    TRecordedMessages messages;
    SetControlDialogs(&messages);
    for (const auto& nodes : {std::pair<int, int>{1, 2}, std::pair<int, int>{40000, 40001}}) {
        auto* run = new TSuperElement(&pipeline);
        // The number is the present count plus one, so the runs get 1 and 2, and the second stands
        // at index 1 in the list box.
        run->SetNumber(pipeline.GetRuns().GetCount() + 1);
        run->SetStartNode(nodes.first);
        run->SetEndNode(nodes.second);
        pipeline.AppendRun(run);
    }
    // The same run is reached once from the list and once by typed nodes. The last pair stays
    // within the allowed numbers, so its message is about a missing run and not about a refused
    // value.
    const struct {
        bool FromList;
        int Start, End;
        int Result;
        const char* Message;
    } cases[] = {
        {true, 40000, 40001, ModalResultOk, nullptr},
        {false, 40000, 40001, ModalResultOk, nullptr},
        {false, 99999, 100000, ModalResultCancel, "Участок (99999 - 100000) не найден"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        messages.Texts.clear();
        TFindSEDlg dialog(pipeline, nullptr);
        // A value set by hand, so that the result checked below is the one FindBtnClick gave and
        // not what a new dialog starts with.
        dialog.setResult(-1);
        if (c.FromList) {
            dialog.SEBox->SetItemIndex(1);
            // The test calls the change handler itself after setting the index; the handler copies
            // the run's nodes into the two edits that the search reads.
            dialog.SEBoxChange();
        } else {
            dialog.EditNAU->SetValue(c.Start);
            dialog.EditKOU->SetValue(c.End);
        }
        EXPECT_EQ(c.Start, dialog.EditNAU->GetValue());
        EXPECT_EQ(c.End, dialog.EditKOU->GetValue());
        dialog.FindBtnClick();
        EXPECT_EQ(c.Result, dialog.result());
        // The text streamed after the check is evaluated only when the check fails, so front is
        // not called on an empty list.
        if (c.Message == nullptr)
            EXPECT_TRUE(messages.Texts.empty()) << messages.Texts.front();
        else
            EXPECT_EQ((std::vector<std::string>{c.Message}), messages.Texts);
    }
    SetControlDialogs(nullptr);
}

// «Новый участок»: every unit label of the start coordinates lies inside
// its frame, and the frame inside the dialog.
TEST(NewAreaDlgTest, TheCoordinateUnitsLieInsideTheirFrame)
{
    InitPipelineUnitGroups();
    TPipeline pipeline;
    TNewAreaDlg dialog(pipeline, nullptr);
    dialog.show();
    // The pending events are handled so that the layout has placed the labels before their
    // geometry is read.
    QApplication::processEvents();
    int units = 0;
    for (QLabel* label : dialog.gbCoord->findChildren<QLabel*>()) {
        // The frame holds other labels too; only the visible ones with the unit text are measured.
        if (!label->isVisible() || label->text() != ToQString("мм"))
            continue;
        ++units;
        EXPECT_TRUE(dialog.gbCoord->contentsRect().contains(label->geometry()))
            << label->geometry().x() << "+" << label->geometry().width() << " in " << dialog.gbCoord->width();
    }
    // Guards the loop: if no label matched, the checks inside it would not run and the test would
    // pass on nothing.
    EXPECT_EQ(3, units);
    EXPECT_TRUE(dialog.rect().contains(dialog.gbCoord->geometry()));
}
