// The small data dialogs: their checks at OK and the values they hand back.
#include "DataDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "IndWeightDlg.h"
#include "Cp1251Assert.h"
#include <QCheckBox>
#include "GroundsDlg.h"
#include "InsulationLayers.h"
#include "IntEdit.h"
#include "MnogoRhoDlg.h"
#include "MyTable.h"
#include "TableRow.h"
#include "QtText.h"
#include "UnitTables.h"

namespace {

// Keeps the text and the flags of every message box and answers OK at once, so a test can check
// the wording and the icon without a window.
class TShownBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int flags) override
    {
        Boxes.emplace_back(text);
        Flags.push_back(flags);
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes;
    std::vector<int> Flags;
};

// Installs the recording boxes for each test and removes them afterwards, because the global
// pointer refers to a member of the fixture.
class DataDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        SetControlDialogs(&boxes);
    }
    void TearDown() override { SetControlDialogs(nullptr); }
    // OK with the texts typed; whether the dialog ended with OK.
    static bool Ok(TDataDlgBase& dialog, const std::vector<std::pair<QLineEdit*, const char*>>& texts)
    {
        for (const auto& [edit, text] : texts)
            edit->setText(QString::fromUtf8(text));
        // Cleared so that a dialog that refuses the texts is not mistaken for one accepted
        // earlier.
        dialog.setResult(0);
        dialog.OKBtnClick();
        return dialog.result() == ModalResultOk;
    }
    TShownBoxes boxes;
};

TEST_F(DataDialogsTest, TheAmplitudeFormOfNorms0And8ChecksItsRanges)
{
    struct TCase {
        const char *R, *Z, *Nsig;
        bool Ok;
    };
    // The first case sits on three accepted limits at once: R = -1, Z = 100 and Nsig = 1. Each of
    // the others breaks one limit: R may not reach 1 or fall below -1, Z may not exceed 100, Nsig
    // may not be under 1.
    const TCase cases[] = {
        {"-1", "100", "1", true}, {"1", "50", "1", false}, {"0", "100.5", "1", false}, {"0", "50", "0.99", false},
        {"-1.01", "0", "2", false},
    };
    for (const TCase& c : cases) {
        TGapAESDlg dialog;
        // The remaining edits always get acceptable values, so a refusal can only come from R, Z
        // or Nsig.
        EXPECT_EQ(c.Ok, Ok(dialog, {{dialog.EditNC, "5000"}, {dialog.EditR, c.R}, {dialog.EditZ, c.Z},
                                    {dialog.EditNsig, c.Nsig}, {dialog.EditNn, "1"}, {dialog.EditKsig, "1"}}))
            << c.R << " " << c.Z << " " << c.Nsig;
        if (c.Ok) {
            EXPECT_EQ(5000, dialog.EditNC->GetValue());
            EXPECT_EQ(-1.0f, dialog.EditR->GetValue());
        }
    }
}

TEST_F(DataDialogsTest, TheAmplitudeFormOfNorm1TakesAtLeast3000Cycles)
{
    // Too few cycles are corrected, not refused: 2999 becomes 3000 with a warning and the form
    // still ends with OK. Exactly 3000 passes silently.
    for (const auto& [typed, taken, warned] : std::vector<std::tuple<const char*, int, bool>>{
             {"2999", 3000, true}, {"3000", 3000, false}, {"12000", 12000, false}}) {
        // The recorder belongs to the fixture and outlives each dialog, so it is emptied to count
        // the boxes of one case.
        boxes.Boxes.clear();
        boxes.Flags.clear();
        TGapTESDlg dialog;
        EXPECT_TRUE(Ok(dialog, {{dialog.EditNC, typed}}));
        EXPECT_EQ(taken, dialog.EditNC->GetValue());
        ASSERT_EQ(warned ? 1u : 0u, boxes.Boxes.size()) << typed;
        if (warned) {
            EXPECT_EQ("В соответстивии с РД-10-249-98 при количестве циклов нагружения менее 3000,\n"
                      "значение амплитуды допускаемых напряжений принимается при 3000 циклов",
                      boxes.Boxes.front());
            // Only the warning icon bits are compared; the other flags may take any value.
            EXPECT_EQ(mbIconWarning, boxes.Flags.front() & mbIconWarning);
        }
    }
    TGapTESDlg dialog;
    EXPECT_FALSE(dialog.MatTypeBox->isEnabled());
    // The upper end is a real limit, unlike the lower one: the form refuses this number instead of
    // reducing it.
    EXPECT_FALSE(Ok(dialog, {{dialog.EditNC, "10000001"}}));
}

TEST_F(DataDialogsTest, TheDampingDialogGivesTheRayleighCoefficients)
{
    // The same two frequencies in both orders must give the same coefficients.
    for (const auto& [f1, f2] : std::vector<std::pair<const char*, const char*>>{{"1", "10"}, {"10", "1"}}) {
        TReleyDlg dialog;
        ASSERT_TRUE(Ok(dialog, {{dialog.EditFre1, f1}, {dialog.EditKsi1, "0.02"}, {dialog.EditFre2, f2},
                                {dialog.EditKsi2, "0.02"}}));
        // Angular frequencies of 1 and 10 Hz. With the ratio 0.02 at both, alfa is 0.04 * 40π² /
        // 22π, about 0.228, and beta is 0.04 / 22π, about 0.00058.
        const double wl = 2.0 * M_PI, wh = 20.0 * M_PI;
        EXPECT_NEAR(2.0 * 0.02 * wl * wh / (wl + wh), dialog.AlfaD, 1e-5) << f1;
        EXPECT_NEAR(2.0 * 0.02 / (wl + wh), dialog.BetaD, 1e-8) << f1;
    }
    TReleyDlg dialog;
    // Equal frequencies with different ratios have no solution, as both equations would have the
    // same left side; the form has to stop before it divides by their difference.
    EXPECT_FALSE(Ok(dialog, {{dialog.EditFre1, "5"}, {dialog.EditKsi1, "0.02"}, {dialog.EditFre2, "5"},
                             {dialog.EditKsi2, "0.05"}}));
    ASSERT_FALSE(boxes.Boxes.empty());
    EXPECT_EQ("Введены одинаковые частоты", boxes.Boxes.back());
}

TEST_F(DataDialogsTest, TheDampingCoefficientsGiveTheRatiosBackAndTheEntriesAreRemembered)
{
    {
        TReleyDlg dialog;
        // The higher frequency is entered first and the ratios differ, so a swap that sorted the
        // frequencies but not their ratios would fail below.
        ASSERT_TRUE(Ok(dialog, {{dialog.EditFre1, "12"}, {dialog.EditKsi1, "0.05"}, {dialog.EditFre2, "2"},
                                {dialog.EditKsi2, "0.01"}}));
        // The ratio alfa/(2w) + beta*w/2 at each frequency.
        for (const auto& [f, ksi] : std::vector<std::pair<double, double>>{{12.0, 0.05}, {2.0, 0.01}}) {
            const double w = 2.0 * M_PI * f;
            EXPECT_NEAR(ksi, dialog.AlfaD / (2.0 * w) + dialog.BetaD * w / 2.0, 1e-6) << f;
        }
    }
    // The next opening shows them as entered, the first pair first.
    TReleyDlg again;
    EXPECT_FLOAT_EQ(12.0f, again.EditFre1->GetValue());
    EXPECT_FLOAT_EQ(0.05f, again.EditKsi1->GetValue());
    EXPECT_FLOAT_EQ(2.0f, again.EditFre2->GetValue());
    EXPECT_FLOAT_EQ(0.01f, again.EditKsi2->GetValue());
    // Both frequencies are checked before the ratios.
    std::string expected;
    // Both entries are wrong, the second frequency and the first ratio, so the one message that
    // appears shows which check runs first.
    again.EditFre2->setText(QStringLiteral("0"));
    again.EditKsi1->setText(QStringLiteral("x"));
    // The expected text is taken from the edit's own check, so the test does not depend on its
    // wording.
    ASSERT_FALSE(again.EditFre2->CheckValue(false, &expected));
    boxes.Boxes.clear();
    again.OKBtnClick();
    EXPECT_NE(ModalResultOk, again.result());
    ASSERT_EQ(1u, boxes.Boxes.size());
    EXPECT_EQ(expected, boxes.Boxes.front());
    // The remembered entries outlive every dialog; they are put back to the defaults so that later
    // tests do not open with these.
    ReleyDlgMemory() = TReleyDlgData();
}

TEST_F(DataDialogsTest, TheDensityDialogTakesItsCaptionAndAnEmptyValue)
{
    TRhoDlg dialog;
    EXPECT_EQ("Плотность материала трубы", FromQString(dialog.LabelRho->text()));
    EXPECT_TRUE(Ok(dialog, {{dialog.EditRho, "7.85"}}));
    EXPECT_FLOAT_EQ(7.85f, dialog.EditRho->GetValue());
    EXPECT_FALSE(Ok(dialog, {{dialog.EditRho, "-1"}}));
    // Enter acts as OK, and an empty density is "not given".
    dialog.EditRho->setText(QString());
    dialog.setResult(0);
    // The dialog is shown and the edit given the focus before the key is sent, so Enter arrives as
    // it would from a user typing in the field.
    dialog.show();
    dialog.EditRho->setFocus();
    QTest::keyClick(dialog.EditRho, Qt::Key_Return);
    EXPECT_EQ(ModalResultOk, dialog.result());
    // NaN is how the edit reports "not given"; it cannot be compared with ==, hence isnan.
    EXPECT_TRUE(std::isnan(dialog.EditRho->GetValue())) << "empty is not given";
}

TEST_F(DataDialogsTest, TheInsulationLayersAreCheckedInOrderAndStoredInTheLengthUnit)
{
    struct {
        const char* Thickness;
        const char* Density;
        const char* Message; // null: accepted
    } cases[] = {
        {"0", "0.1", "Нарушение диапазона Толщина > 0!\n"},
        {"3", "0", nullptr},
        {"3", "-1", "Нарушение диапазона Плотность >= 0!\n"},
        {"x", "0.1", "Неверный формат вещественного числа Толщина!\n"},
    };
    CUnitGroup& lengths = *GetPipelineUnitGroup(1);
    // The centimetre entry is found by its factor of 10 to the millimetre and not by a fixed
    // position; -1 means there is none and ends the test.
    int centimetres = -1;
    for (int i = 0; i < lengths.GetCount(); ++i)
        if (lengths.GetFactor(i) == 10.0f)
            centimetres = i;
    ASSERT_GE(centimetres, 0);
    // The unit is shared by all dialogs, so it is set before the form is built and returned to
    // entry 0 at the end of the test.
    lengths.SetCurrent(centimetres);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Thickness);
        TInsulationLayers layers;
        layers.Add(25.0f, 0.2f);
        TMnogoRhoDlg dialog(layers);
        ASSERT_EQ(1, dialog.Table->GetRowCount());
        EXPECT_EQ("2.5", dialog.Table->GetRow(0)->GetCell(0)) << "25 mm in centimetres";
        // The new row is the second one. The first holds a valid layer, which makes it visible
        // that the checks go on past it.
        dialog.AddActionExecute();
        dialog.Table->GetRow(1)->SetCell(0, c.Thickness);
        dialog.Table->GetRow(1)->SetCell(1, c.Density);
        boxes.Boxes.clear();
        dialog.setResult(0);
        // Enter acts as OK.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        if (c.Message != nullptr) {
            EXPECT_NE(ModalResultOk, dialog.result());
            ASSERT_EQ(1u, boxes.Boxes.size());
            EXPECT_EQ(c.Message, boxes.Boxes[0]);
            EXPECT_EQ(1, dialog.Table->GetCurrentRow()) << "the failing row is selected";
            // Neither row may be stored when one fails, not even the valid first one: the list is
            // written only after all rows have passed.
            ASSERT_EQ(1, layers.GetCount()) << "the list stays as it was";
            EXPECT_FLOAT_EQ(25.0f, layers.GetLayer(0)->Thickness);
        } else {
            EXPECT_EQ(ModalResultOk, dialog.result());
            ASSERT_EQ(2, layers.GetCount());
            EXPECT_FLOAT_EQ(25.0f, layers.GetLayer(0)->Thickness);
            EXPECT_FLOAT_EQ(30.0f, layers.GetLayer(1)->Thickness) << "3 cm is 30 mm";
            EXPECT_FLOAT_EQ(0.0f, layers.GetLayer(1)->Density);
        }
    }
    lengths.SetCurrent(0);
}

TEST_F(DataDialogsTest, TheLayerActionsFollowTheSelectedRow)
{
    TInsulationLayers layers;
    layers.Add(10.0f, 0.1f);
    TMnogoRhoDlg dialog(layers);
    // With a single row there is nothing to move past, and deleting is refused so that the table
    // never becomes empty.
    EXPECT_FALSE(dialog.DeleteAction->isEnabled()) << "the last row stays";
    EXPECT_TRUE(dialog.DublicateAction->isEnabled());
    EXPECT_FALSE(dialog.MoveUpAction->isEnabled());
    EXPECT_FALSE(dialog.MoveDownAction->isEnabled());
    dialog.DublicateAction->trigger();
    ASSERT_EQ(2, dialog.Table->GetRowCount());
    EXPECT_EQ(1, dialog.Table->GetCurrentRow()) << "the copy is selected";
    dialog.Table->GetRow(1)->SetCell(0, "20");
    EXPECT_TRUE(dialog.DeleteAction->isEnabled());
    EXPECT_TRUE(dialog.MoveUpAction->isEnabled());
    EXPECT_FALSE(dialog.MoveDownAction->isEnabled());
    // The selection travels with the row, from 1 to 0, so the next action still works on the row
    // just moved.
    dialog.MoveUpAction->trigger();
    EXPECT_EQ(0, dialog.Table->GetCurrentRow());
    EXPECT_EQ("20", dialog.Table->GetRow(0)->GetCell(0)) << "the last row moved up";
    EXPECT_TRUE(dialog.MoveDownAction->isEnabled());
    dialog.MoveDownAction->trigger();
    EXPECT_EQ("20", dialog.Table->GetRow(1)->GetCell(0)) << "the first row moved down";
    dialog.DeleteAction->trigger();
    EXPECT_EQ(1, dialog.Table->GetRowCount());
    dialog.AddAction->trigger();
    dialog.AddAction->trigger();
    ASSERT_EQ(3, dialog.Table->GetRowCount());
    // A row chosen without any action: the buttons follow it.
    for (const int row : {0, 2}) {
        dialog.Table->SelectRow(row);
        EXPECT_EQ(row == 2, dialog.MoveUpAction->isEnabled()) << row;
        EXPECT_EQ(row == 0, dialog.MoveDownAction->isEnabled()) << row;
    }
    dialog.CancelBtn->click();
    // Three rows were on screen, but the dialog edits rows of its own and the caller's list still
    // has its one layer.
    EXPECT_EQ(1, layers.GetCount());
    EXPECT_FLOAT_EQ(10.0f, layers.GetLayer(0)->Thickness) << "Cancel keeps the list";
}

TEST_F(DataDialogsTest, TheSoilPropertiesKeepTheirRangesAndAnUnchangedOkIsCancel)
{
    TGroundProps record;
    record.GRNTYPE = 2;
    record.E = 20.0f;
    record.NU = 0.3f;
    record.EPS = record.RHO = record.S = record.R = record.C = 1.0f;
    record.PHI = 30.0f;
    {
        // OK without an edit ends as Cancel, so the caller does not take an unchanged record for a
        // new one.
        TGrnPropDlg dialog(record, nullptr);
        dialog.setResult(0);
        dialog.OKBtnClick();
        EXPECT_EQ(ModalResultCancel, dialog.result()) << "nothing changed";
    }
    // A stored type outside 1-5 selects no item: the type is refused before
    // the values.
    struct {
        int Type;
        const char* Nu;
        const char* Phi;
        bool Accepted;
    } cases[] = {{2, "0.5", "30", false}, {2, "0.49", "0", true},  {2, "0.3", "90", true},
                 {2, "0.3", "90.5", false}, {2, "0", "30", false}, {0, "0.5", "30", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " " + c.Nu + " " + c.Phi);
        // Two equal records: the dialog works on edited, and original stays as the measure of
        // whether anything was written.
        TGroundProps original;
        original.Assign(record);
        original.GRNTYPE = c.Type;
        TGroundProps edited;
        edited.Assign(original);
        TGrnPropDlg dialog(edited, nullptr);
        boxes.Boxes.clear();
        EXPECT_EQ(c.Accepted, Ok(dialog, {{dialog.EditNu, c.Nu}, {dialog.EditPhi, c.Phi}}));
        EXPECT_EQ(c.Accepted, boxes.Boxes.empty());
        // One message in all, about the type, although NU is wrong too: the check stops at the
        // first failure.
        if (c.Type == 0)
            EXPECT_EQ(std::vector<std::string>{"Не выбран тип грунта"}, boxes.Boxes);
        EXPECT_EQ(c.Accepted, !edited.Equals(original)) << "the record changes only at an accepted OK";
    }
    TGroundProps unnamed;
    // The number is padded with a blank in front, and a record without a name gets a substitute
    // text instead of an empty line.
    EXPECT_EQ(" 4. Без названия", GroundLine(4, unnamed));
}

} // namespace

TEST_F(DataDialogsTest, TheEnduranceFormChecksItsRangesInTheStressUnit)
{
    struct TCase {
        const char *R, *Sig, *Kcri;
        bool Ok;
    };
    // The first case is accepted with R, the stress and Kcri all on their lower limits of -1, 1
    // and 1. The others fail one at a time: R at 1, the stress at 0.99, Kcri at 0.99.
    const TCase cases[] = {
        {"-1", "1", "1", true}, {"1", "100", "1", false}, {"0", "0.99", "1", false}, {"0", "100", "0.99", false},
    };
    for (const TCase& c : cases) {
        TGapSUDDlg dialog;
        EXPECT_EQ(c.Ok, Ok(dialog, {{dialog.EditNC, "3000"}, {dialog.EditR, c.R}, {dialog.EditSigFatig, c.Sig},
                                    {dialog.EditKcri, c.Kcri}}))
            << c.R << " " << c.Sig << " " << c.Kcri;
    }
    TGapSUDDlg dialog;
    EXPECT_EQ(3000, dialog.EditNC->GetValue());
    // The label must follow the stress unit that is current in the group, so the expected text is
    // read from there and not written out.
    EXPECT_EQ(ToQString(GetPipelineUnitGroup(6)->GetCurrentName()), dialog.EditSigFatig->GetUnitLabel()->text());
}

TEST_F(DataDialogsTest, TheWeightOptionsRefuseAChoiceWithoutAWeightPart)
{
    TIndWeightDlg dialog;
    EXPECT_TRUE(dialog.cbMat->isChecked());
    EXPECT_TRUE(dialog.cbQ3->isChecked());
    // Both parts that are ticked at the start are cleared, which leaves cbKoeff as the only
    // choice; it modifies the weight but is no part of it, so OK must refuse.
    for (QCheckBox* part : {dialog.cbMat, dialog.cbQ3})
        part->setChecked(false);
    dialog.cbKoeff->setChecked(true);
    dialog.setResult(0);
    dialog.OKBtnClick();
    EXPECT_NE(ModalResultOk, dialog.result());
    ASSERT_EQ(1u, boxes.Boxes.size());
    EXPECT_TEXT_EQ("Отметьте необходимые значения!", boxes.Boxes[0].c_str());
    // The refused dialog stays usable: ticking one weight part is enough for the second OK to
    // pass.
    dialog.cbPro->setChecked(true);
    dialog.OKBtnClick();
    EXPECT_EQ(ModalResultOk, dialog.result());
}
