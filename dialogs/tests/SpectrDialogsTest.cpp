/*
 * Drives the input forms for the spectra of three norms without an event loop: a test sets the
 * edits as text, calls OkBtnClick itself, then reads the result and Values(). One form class
 * serves two of the norms, told apart by the number 0 or 1, and its chapter buttons decide which
 * factors are shown and which reach the values. The fixture installs a recorder for messages, so a
 * refusal is seen as a text in a list instead of a window that waits.
 */
#include "SpectrDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <functional>
#include <tuple>
#include <QGroupBox>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "QtText.h"

namespace {

// Box and balloon texts go into the same list, so a test can ask whether anything was reported
// without knowing by which way.
class TRecordedBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Shown.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Shown.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Shown;
};

class SpectrDialogsTest : public testing::Test {
protected:
    void SetUp() override { SetControlDialogs(&boxes); }
    void TearDown() override { SetControlDialogs(nullptr); }
    TRecordedBoxes boxes;
};

TEST_F(SpectrDialogsTest, TheSnipFormKeepsOutOfRangeValuesAndZeroesK2ForTheGeneralChapters)
{
    struct TCase {
        int norm;
        bool hydraulic;
        // A function and not a pointer, because the dialog with the edit is made anew for each
        // case and does not exist yet when the table is written.
        std::function<TFloatEdit*(TSpectrSnipDlg&)> edit;
        const char* text;
        bool accepted;
    };
    const auto ball = [](TSpectrSnipDlg& d) { return d.EditBall; };
    const auto k1 = [](TSpectrSnipDlg& d) { return d.EditK1; };
    const auto k2 = [](TSpectrSnipDlg& d) { return d.EditK2; };
    const auto ka = [](TSpectrSnipDlg& d) { return d.EditKa; };
    // The ball cases pin both ends: 6 and 10 pass, 5.9 and 10.5 do not. Some cases type into an
    // edit the chosen chapter hides, such as K2 of 0.5 for the general chapters or Ka of 3 for
    // norm 0. They are refused all the same, so hidden edits are checked too.
    const TCase cases[] = {
        {0, false, ball, "10", true},   {0, false, ball, "10.5", false}, {0, false, ball, "5.9", false},
        {0, false, k1, "0", false},     {0, false, k1, "1", true},        {0, false, k2, "0.5", false},
        {0, true, k2, "0.5", false},    {0, true, k2, "0.9", true},       {0, false, ka, "3", false},
        {0, false, ball, "6", true},    {1, false, k2, "0.5", false},
        {1, false, ka, "1.6", false},   {1, false, ka, "1.5", true},      {1, true, ka, "3", false},
    };
    for (const TCase& c : cases) {
        TSpectrSnipDlg dialog(nullptr, c.norm);
        EXPECT_EQ(c.norm == 0 ? "Спектр по СНиП II-7-81*" : "Спектр по СП 14.13330.2011",
                  FromQString(dialog.windowTitle()));
        EXPECT_FLOAT_EQ(9.0f, dialog.EditBall->GetValue());
        EXPECT_EQ(2, dialog.cbKatGr->currentIndex());
        dialog.ChapterItems[c.hydraulic ? 1 : 0]->setChecked(true);
        EXPECT_EQ(c.hydraulic, dialog.EditK2->isVisibleTo(&dialog));
        EXPECT_EQ(c.norm == 1 && !c.hydraulic, dialog.EditKa->isVisibleTo(&dialog));
        EXPECT_FLOAT_EQ(c.hydraulic ? 0.25f : 1.0f, dialog.EditK1->GetValue());
        // Typed after the chapter is chosen, since that choice sets K1 to 0.25 or 1 and would
        // overwrite a K1 typed earlier.
        c.edit(dialog)->setText(QString::fromLatin1(c.text));
        boxes.Shown.clear();
        dialog.OkBtnClick();
        EXPECT_EQ(c.accepted, dialog.result() == QDialog::Accepted) << c.norm << " " << c.text;
        EXPECT_EQ(c.accepted, boxes.Shown.empty()) << c.text;
        if (!c.accepted)
            continue;
        const TSpectrNormValues v = dialog.Values();
        // The category counts from 1 and the combo from 0, so the preset index 2 gives 3.
        EXPECT_EQ(3, v.Category);
        EXPECT_FLOAT_EQ(c.hydraulic ? 0.9f : 0.0f, v.K2);
        EXPECT_FLOAT_EQ(c.hydraulic ? 0.9f : 0.0f, dialog.EditK2->GetValue()) << "the edit itself is zeroed";
        // Ka is 1.5 just in the case that typed it for norm 1, and otherwise keeps its default of
        // 1.
        EXPECT_FLOAT_EQ(c.norm == 1 && c.edit(dialog) == dialog.EditKa ? 1.5f : 1.0f, v.Ka);
    }
    // A Ka typed for the general chapters, hidden once the hydraulic chapter
    // is chosen, must not scale that chapter's spectrum.
    TSpectrSnipDlg dialog(nullptr, 1);
    dialog.EditKa->setText(QString::fromLatin1("1.3"));
    ASSERT_TRUE(dialog.EditKa->CheckValue(true, nullptr)) << "taken as the edit is left";
    ASSERT_FLOAT_EQ(1.3f, dialog.EditKa->GetValue());
    dialog.ChapterItems[1]->setChecked(true);
    dialog.EditK2->setText(QString::fromLatin1("0.9"));
    dialog.OkBtnClick();
    ASSERT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_FLOAT_EQ(1.0f, dialog.Values().Ka);
}

TEST_F(SpectrDialogsTest, TheNpFormGivesItsFourValues)
{
    TSpectrNpDlg dialog(nullptr);
    EXPECT_EQ("Спектр по НП-031-01", FromQString(dialog.windowTitle()));
    EXPECT_FLOAT_EQ(0.125f, dialog.EditDelta->GetValue());
    dialog.cbKatGr->setCurrentIndex(0);
    dialog.EditBall->setText(QStringLiteral("7"));
    dialog.EditK1->setText(QStringLiteral("0.8"));
    dialog.EditDelta->setText(QStringLiteral("0"));
    dialog.OkBtnClick();
    // The same dialog is then corrected and accepted, so a refusal leaves the form usable.
    EXPECT_NE(QDialog::Accepted, dialog.result()) << "a decrement of 0 is refused";
    dialog.EditDelta->setText(QStringLiteral("0.3"));
    dialog.OkBtnClick();
    ASSERT_EQ(QDialog::Accepted, dialog.result());
    const TSpectrNormValues v = dialog.Values();
    EXPECT_FLOAT_EQ(7.0f, v.Ball);
    EXPECT_EQ(1, v.Category);
    EXPECT_FLOAT_EQ(0.8f, v.K1);
    EXPECT_FLOAT_EQ(0.3f, v.Delta);
    // The limits from both sides: a decrement of 0.03 and 1.26 passes and 1.27 does not, K1 of 1
    // passes and 1.01 does not. A new dialog per row keeps one row's result out of the next.
    for (const auto& [k1, delta, accepted] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"1", "0.03", true}, {"1", "1.26", true}, {"1", "1.27", false}, {"1.01", "0.5", false}}) {
        TSpectrNpDlg np(nullptr);
        np.EditK1->setText(QString::fromLatin1(k1));
        np.EditDelta->setText(QString::fromLatin1(delta));
        np.OkBtnClick();
        EXPECT_EQ(accepted, np.result() == QDialog::Accepted) << k1 << " " << delta;
    }
}

TEST_F(SpectrDialogsTest, TheChapterSetsK1AndTheCaptionsOfEachNorm)
{
    struct TCase {
        int norm;
        const char *title, *part, *first, *soil, *k1General, *k1Hydraulic, *k2;
    };
    // Leading and double spaces are part of the captions and are compared as they stand, so
    // trimming them here makes the test fail.
    const TCase cases[] = {
        {0, "Спектр по СНиП II-7-81*", "Главы СНиП", "Главы 2-4", "Категория грунта (табл. 1*)",
         "Коэффициент K1 (табл. 3*)", " Коэффициент K1 (п. 5.14)", "Коэффициент K2  (п. 5.14)"},
        {1, "Спектр по СП 14.13330.2011", "Главы СП", "Главы 5-7", "Категория грунта  (табл. 1)",
         " Коэффициент K1 (табл. 5)", "Коэффициент K1 (п. 8.2.2)", "Коэффициент K2 (п. 8.2.2)"},
    };
    for (const TCase& c : cases) {
        TSpectrSnipDlg dialog(nullptr, c.norm);
        EXPECT_EQ(c.part, FromQString(dialog.rgChapter->title()));
        EXPECT_EQ(c.first, FromQString(dialog.ChapterItems[0]->text()));
        EXPECT_EQ(c.soil, FromQString(dialog.LabelKatGr->text()));
        EXPECT_EQ(c.k1General, FromQString(dialog.LabelK1->text()));
        dialog.ChapterItems[1]->setChecked(true);
        EXPECT_FLOAT_EQ(0.25f, dialog.EditK1->GetValue()) << c.norm;
        EXPECT_EQ(c.k1Hydraulic, FromQString(dialog.LabelK1->text()));
        EXPECT_EQ(c.k2, FromQString(dialog.LabelK2->text()));
        EXPECT_TRUE(dialog.EditK2->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.EditKa->isVisibleTo(&dialog)) << "Ka only for the general chapters";
        // 0.9 is a K2 the check takes, and it stays in the edit when the general chapters hide it.
        // OK therefore succeeds, and Values() must still give 0.
        dialog.EditK2->setText(QStringLiteral("0.9"));
        dialog.ChapterItems[0]->setChecked(true);
        EXPECT_FLOAT_EQ(1.0f, dialog.EditK1->GetValue()) << c.norm;
        EXPECT_FALSE(dialog.EditK2->isVisibleTo(&dialog));
        EXPECT_EQ(c.norm == 1, dialog.EditKa->isVisibleTo(&dialog)) << c.norm;
        dialog.OkBtnClick();
        ASSERT_EQ(QDialog::Accepted, dialog.result()) << c.norm;
        EXPECT_FLOAT_EQ(0.0f, dialog.Values().K2) << c.title;
        EXPECT_EQ(c.title, FromQString(dialog.windowTitle()));
    }
}

} // namespace
