// The vector, paste, splitting and section-placement forms: what their OK
// accepts, what it refuses with which text, and the values handed back.
#include "TransformDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "CreateGridDlg.h"
#include "ExtraSectionSettings.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "ModalDialogs.h"
#include "NodeDialogs.h"
#include "OffsetDialogs.h"
#include "Pipeline.h"
#include "Razbivka.h"
#include "UnitTables.h"

namespace {

// Records the text of every box and balloon the forms raise and answers at once, so no test stops
// at a modal window.
class TRecordedBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Shown.emplace_back(text);
        return idOk;
    }
    // Balloons go into the same list as boxes, so Press reports a refusal whichever of the two
    // ways a form shows it.
    void ShowTrayBalloon(const char* text, const char*, int) override { Shown.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Shown;
};

// Gives each test the recorder in place of real windows and unit group 0 back at its unit 0. The
// groups are global: a test that switches to metres or centimetres would otherwise change how the
// next one reads its numbers.
class TransformDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        PipelineUnitGroups[0].SetCurrent(0);
        SetControlDialogs(&boxes);
    }
    void TearDown() override
    {
        PipelineUnitGroups[0].SetCurrent(0);
        // The recorder dies with the fixture, so it is uninstalled first.
        SetControlDialogs(nullptr);
    }
    // Runs the OK handler; the text shown (empty: none) and whether it closed with OK.
    std::pair<std::string, bool> Press(QDialog& dialog, const std::function<void()>& ok)
    {
        // Both traces of an earlier press are wiped, so one form can be pressed several times and
        // an old OK or text cannot pass for a new one.
        boxes.Shown.clear();
        dialog.setResult(0);
        ok();
        // With several texts shown only the last is returned; a silent handler gives an empty
        // string.
        return {boxes.Shown.empty() ? std::string() : boxes.Shown.back(), dialog.result() == ModalResultOk};
    }
    static void Type(TFloatEdit* edit, const char* text) { edit->SetText(text); }
    TRecordedBoxes boxes;
};

// One row of the vector test. Make is a factory because the forms are different classes that share
// the Edits and OKBtnClick of TVectorDlg, and each row needs a fresh one.
struct TVectorCase {
    const char* Name;
    std::function<TVectorDlg*()> Make;
    const char* Texts[3];
    const char* Refusal; // null: accepted
};

TEST_F(TransformDialogsTest, TheVectorFormsRefuseOnlyAnAllZeroVector)
{
    // The move and coordinate forms refuse with the same text.
    const char* zeroMove = "Все компоненты вектора переноса нулевые!";
    const std::vector<TVectorCase> cases = {
        {"move zero", [] { return new TMoveDlg(); }, {"0", "0", "0"}, zeroMove},
        {"move one axis", [] { return new TMoveDlg(); }, {"0", "0", "-5"}, nullptr},
        {"move zero allowed",
         [] {
             auto* d = new TMoveDlg();
             // Lifts the zero test for this one form, so the same three zeros that were refused
             // above are accepted.
             d->AllowZeroVector = true;
             return d;
         },
         {"0", "0", "0"},
         nullptr},
        {"coordinates zero", [] { return new TCoordDlg(nullptr); }, {"0", "0", "0"}, zeroMove},
        {"rotate zero", [] { return new TRotateDlg(); }, {"0", "0", "0"}, "Все углы нулевые!"},
        {"rotate one angle", [] { return new TRotateDlg(); }, {"0", "30", "0"}, nullptr},
        {"reflect zero", [] { return new TReflectDlg(); }, {"0", "0", "0"}, "Все компоненты нормали нулевые!"},
        {"reflect bad number", [] { return new TReflectDlg(); }, {"1", "x", "0"}, "Неверный формат вещественного числа"},
    };
    for (const TVectorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TVectorDlg> dialog(c.Make());
        // The texts go in by position: in "move one axis" only the third field is nonzero, and
        // that is enough for OK.
        for (int i = 0; i < 3; ++i)
            Type(dialog->Edits[i], c.Texts[i]);
        const auto [shown, ok] = Press(*dialog, [&] { dialog->OKBtnClick(); });
        EXPECT_EQ(c.Refusal == nullptr, ok);
        if (c.Refusal != nullptr) {
            // Searched for inside the shown text, which may say more than the refusal itself.
            EXPECT_NE(std::string::npos, shown.find(c.Refusal)) << shown;
        } else {
            // An accepted form must also stay silent, not just close with OK.
            EXPECT_EQ("", shown);
        }
    }
}

TEST_F(TransformDialogsTest, TheCoordinateFormTakesAPartitionCrossing)
{
    TPipeline pipeline;
    EXPECT_FALSE(TCoordDlg(&pipeline).RazbivkaBtn->isEnabled()) << "no partition, no axes";
    // Two marks on each axis set, so index 1 exists everywhere and differs from index 0 by a step
    // of 6000, 3000 or 4200.
    auto* grid = new TRazbivka();
    grid->SetName("A");
    grid->PlanOrigin = CVector3D(100.0f, 200.0f, 0.0f);
    for (float step : {0.0f, 6000.0f})
        grid->LongAxes.AppendMark(nullptr, step);
    for (float step : {0.0f, 3000.0f})
        grid->CrossAxes.AppendMark(nullptr, step);
    for (float step : {0.0f, 4200.0f})
        grid->Levels.AppendMark(nullptr, step);
    pipeline.Razbivki.Append(grid);
    // The remembered indices are static and would carry over from an earlier use of the form. With
    // all four at 0, the choice made in cbX below is the only one that departs from the first
    // mark.
    TFindCrossDlg::RememberedIndices[0] = TFindCrossDlg::RememberedIndices[1] = 0;
    TFindCrossDlg::RememberedIndices[2] = TFindCrossDlg::RememberedIndices[3] = 0;
    TCoordDlg dialog(&pipeline);
    ASSERT_TRUE(dialog.RazbivkaBtn->isEnabled());
    // RazbivkaBtnClick runs the crossing form modally and does not return until it closes. The
    // timer is therefore queued beforehand: it fires inside that modal loop, finds the form as the
    // active modal window, picks the second mark and confirms.
    QTimer::singleShot(0, [] {
        if (auto* cross = dynamic_cast<TFindCrossDlg*>(QApplication::activeModalWidget())) {
            cross->cbX->setCurrentIndex(1);
            cross->FindBtnClick();
        }
    });
    dialog.RazbivkaBtnClick();
    // Index 1 stands for the cbX choice, the two zeros for the choices left alone.
    const CVector3D expected = grid->GetPoint(1, 0, 0);
    EXPECT_FLOAT_EQ(expected.x, dialog.EditX->GetValue());
    EXPECT_FLOAT_EQ(expected.y, dialog.EditY->GetValue());
    // Without this the two comparisons above could pass with zeros on both sides, as if no point
    // had been handed over.
    EXPECT_NE(0.0f, dialog.EditX->GetValue() + dialog.EditY->GetValue());
}

TEST_F(TransformDialogsTest, AnglesAreTypedAsSumsAndLengthsInTheCurrentUnit)
{
    TRotateDlg rotate;
    // The fields evaluate arithmetic: 45+45 is read as 90 and 90/4 as 22.5.
    Type(rotate.EditRX, "45+45");
    Type(rotate.EditRZ, "90/4");
    EXPECT_TRUE(Press(rotate, [&] { rotate.OKBtnClick(); }).second);
    EXPECT_FLOAT_EQ(90.0f, rotate.EditRX->GetValue());
    EXPECT_FLOAT_EQ(22.5f, rotate.EditRZ->GetValue());

    PipelineUnitGroups[0].SetCurrent(2); // metres: the record comes back in mm
    TMoveDlg move;
    // The unit applies to the typed text, not to the value handed back: 1.5 m is read as 1500.
    Type(move.EditY, "1.5");
    EXPECT_TRUE(Press(move, [&] { move.OKBtnClick(); }).second);
    EXPECT_FLOAT_EQ(1500.0f, move.EditY->GetValue());
}

TEST_F(TransformDialogsTest, ThePasteFormTestsOnlyWhatItsChoicesUse)
{
    // Transform is the button id: 0 none, 1 rotate, 2 reflect. Delta, Normal and Angle each go
    // into a single field (EditDX, EditNZ, EditRY); the fields beside them keep what the form
    // starts with.
    struct {
        const char* Name;
        bool Break;
        int Transform;
        const char* Delta;
        const char* Normal;
        const char* Angle;
        const char* Refusal;
    } cases[] = {
        {"defaults", false, 0, "0", "0", "0", nullptr},
        {"break without increments", true, 0, "0", "0", "0", "Все приращения нулевые"},
        {"break with an increment", true, 0, "10", "0", "0", nullptr},
        {"reflect, zero normal", false, 2, "0", "0", "0", "Все компоненты нормали нулевые"},
        {"reflect", false, 2, "0", "1", "0", nullptr},
        {"rotate, zero angles", false, 1, "0", "0", "0", "Все углы нулевые"},
        {"none: the hidden normal is not zero-tested", false, 0, "0", "0", "0", nullptr},
        {"rotate by a sum", false, 1, "0", "0", "30+60", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each row, so the starting state is checked every time and no choice leaks
        // into the next row.
        TInsDlg dialog;
        EXPECT_TRUE(dialog.cbUnion->isChecked());
        EXPECT_TRUE(dialog.EditDX->isReadOnly()) << "read-only until the break box is checked";
        dialog.cbBreak->setChecked(c.Break);
        EXPECT_EQ(!c.Break, dialog.EditDX->isReadOnly());
        // click() emits the clicked signal as a user's click does; setChecked would only toggle
        // the button.
        dialog.TransformItems->button(c.Transform)->click();
        // isHidden is asked because the form is never shown: isVisible would be false for both
        // boxes whatever the choice.
        EXPECT_EQ(c.Transform == 1, !dialog.RotateBox->isHidden());
        EXPECT_EQ(c.Transform == 2, !dialog.NormalBox->isHidden());
        Type(dialog.EditDX, c.Delta);
        Type(dialog.EditNZ, c.Normal);
        Type(dialog.EditRY, c.Angle);
        const auto [shown, ok] = Press(dialog, [&] { dialog.OKBtnClick(); });
        EXPECT_EQ(c.Refusal == nullptr, ok);
        // Compared as a whole, so an accepted row must show nothing at all.
        EXPECT_EQ(c.Refusal != nullptr ? std::string(c.Refusal) : std::string(), shown);
        if (c.Transform == 1 && ok) {
            // The one accepted rotation types 30+60.
            EXPECT_FLOAT_EQ(90.0f, dialog.EditRY->GetValue());
        }
    }
}

TEST_F(TransformDialogsTest, TheBreakFormRefusesABreakWithoutIncrements)
{
    // One form pressed three times: zeros pass while the break box is clear, are refused once it
    // is checked, and a single nonzero increment, here a negative one, is enough.
    TBreakDlg dialog;
    EXPECT_TRUE(dialog.EditX->isReadOnly());
    EXPECT_TRUE(Press(dialog, [&] { dialog.OKBtnClick(); }).second);
    dialog.cbBreak->setChecked(true);
    EXPECT_FALSE(dialog.EditX->isReadOnly());
    EXPECT_EQ((std::pair<std::string, bool>{"Все приращения нулевые", false}),
              Press(dialog, [&] { dialog.OKBtnClick(); }));
    Type(dialog.EditZ, "-3");
    EXPECT_TRUE(Press(dialog, [&] { dialog.OKBtnClick(); }).second);
}

TEST_F(TransformDialogsTest, TheSplitCountIsBoundByPiecesOfATenthOfAMillimetre)
{
    TCrashOptionsDlg dialog;
    // Count 2, length 1000, diameter 100. Typing the count 4 recomputes both steps at once: 1000 /
    // 4 = 250, and 250 / 100 = 2.5 diameters.
    dialog.Init(2, 1000.0f, 100.0f);
    dialog.EditN->SetText("4");
    EXPECT_FLOAT_EQ(250.0f, dialog.EditH->GetValue());
    EXPECT_FLOAT_EQ(2.5f, dialog.EditHD->GetValue());
    dialog.EditN->SetText("1");
    EXPECT_EQ("", dialog.EditH->GetText()) << "an invalid count empties the steps";

    // The bound is length / count >= 0.1: 0.5 / 5 and 1000 / 10000 lie just on it and pass, 0.5 /
    // 6 and 1000 / 10001 fall below. A count of 1 is refused at any length shown here, and a zero
    // length lifts the upper bound.
    struct {
        float Length;
        const char* Count;
        bool Ok;
    } cases[] = {{0.5f, "5", true}, {0.5f, "6", false}, {1000.0f, "1", false}, {1000.0f, "10000", true},
                 {1000.0f, "10001", false}, {0.0f, "100000000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Length) + " / " + c.Count);
        TCrashOptionsDlg split;
        split.Init(2, c.Length, 0.0f);
        split.EditN->SetText(c.Count);
        EXPECT_EQ(c.Ok, Press(split, [&] { split.OkBtnClick(); }).second);
        if (c.Length == 0.0f) {
            EXPECT_EQ("", split.EditH->GetText()) << "no length: no step";
        }
        EXPECT_EQ("", split.EditHD->GetText()) << "no diameter: no step in diameters";
    }
}

TEST_F(TransformDialogsTest, TheOffsetFormWithoutASegmentTakesAnyDistanceAndACountInRange)
{
    // With neither segment nor section there is nothing to measure the distance against, so a
    // negative one passes too.
    TOffsetDlg dialog(nullptr, nullptr);
    EXPECT_FALSE(dialog.FractureCB->isEnabled());
    // The counts sit on both sides of the range 1 to 100. Value is compared only for accepted
    // rows; the zeros of the refused ones are fillers.
    struct {
        const char* Distance;
        const char* Count;
        bool Ok;
        float Value;
    } cases[] = {{"-250", "1", true, -250.0f}, {"(10+20)*2", "100", true, 60.0f}, {"5", "0", false, 0.0f},
                 {"5", "101", false, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Distance);
        dialog.EditD->SetText(c.Distance);
        dialog.EditND->SetText(c.Count);
        EXPECT_EQ(c.Ok, Press(dialog, [&] { dialog.OKBtnClick(); }).second);
        if (c.Ok) {
            EXPECT_FLOAT_EQ(c.Value, dialog.EditD->GetValue());
        }
    }
}

TEST_F(TransformDialogsTest, ThePlacementFormChecksItsStepsAndKeepsShownNumbersAcrossModes)
{
    // Only a smallest step strictly above the largest is refused: 3 and 3 pass, 4 and 3 do not.
    struct {
        const char* Name;
        const char* Min;
        const char* Max;
        const char* Step;
        const char* Refusal;
    } cases[] = {
        {"equal soil steps", "3", "3", "1", nullptr},
        {"smallest above largest", "4", "3", "1", "Минимальный шаг в грунте больше максимального"},
        {"zero step", "1", "3", "0", "Значение > 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCreateGridDlg dialog;
        dialog.EditMinStepGround->SetText(c.Min);
        dialog.EditMaxStepGround->SetText(c.Max);
        dialog.EditStep->SetText(c.Step);
        const auto [shown, ok] = Press(dialog, [&] { dialog.OkBtnClick(); });
        EXPECT_EQ(c.Refusal == nullptr, ok);
        if (c.Refusal != nullptr) {
            EXPECT_NE(std::string::npos, shown.find(c.Refusal)) << shown;
        }
    }

    PipelineUnitGroups[0].SetCurrent(1); // cm
    TCreateGridDlg dialog;
    TExtraSectionSettings settings;
    settings.Step = 5.0f;
    settings.SelectedOnly = 1;
    // The false argument rules out the selection: rbSelect is disabled and rbAll checked although
    // the settings ask for SelectedOnly.
    dialog.Load(settings, false);
    EXPECT_FALSE(dialog.rbSelect->isEnabled());
    EXPECT_TRUE(dialog.rbAll->isChecked());
    // Changing the mode keeps the shown number and changes its meaning; GetValue answers in
    // millimetres, so the 5 now gives 50.
    dialog.rbStepItems[1]->click();
    EXPECT_FLOAT_EQ(50.0f, dialog.EditStep->GetValue()) << "5 diameters become 5 cm";
    EXPECT_EQ("см", dialog.EditStep->GetUnitName());
    dialog.cbCanal->click();
    EXPECT_TRUE(dialog.EditStep->isReadOnly());
    // SetText works on a read-only field as well. The 7 is there so that the 5 stored at the end
    // can only come from the default button.
    dialog.EditStep->SetText("7");
    dialog.DefaultBtnClick();
    EXPECT_EQ(0, dialog.StepMode());
    EXPECT_FALSE(dialog.EditStep->isReadOnly());
    // In diameters the step has no unit: the label may be missing or merely hidden.
    EXPECT_TRUE(dialog.EditStep->GetUnitLabel() == nullptr || dialog.EditStep->GetUnitLabel()->isHidden());
    TExtraSectionSettings stored;
    // Zeroed so that the 5 expected below must have been written by Store.
    stored.Step = 0.0f;
    dialog.Store(stored);
    EXPECT_EQ(1, stored.InDiameters);
    EXPECT_FLOAT_EQ(5.0f, stored.Step);
    EXPECT_FLOAT_EQ(0.1f, stored.NearSupportStep);
    EXPECT_FLOAT_EQ(2.0f, stored.MinSupportDistance);
    EXPECT_EQ(0, stored.SelectedOnly);
}

} // namespace
