#include "SpectrDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "QtText.h"

namespace {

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
        std::function<TFloatEdit*(TSpectrSnipDlg&)> edit;
        const char* text;
        bool accepted;
    };
    const auto ball = [](TSpectrSnipDlg& d) { return d.EditBall; };
    const auto k1 = [](TSpectrSnipDlg& d) { return d.EditK1; };
    const auto k2 = [](TSpectrSnipDlg& d) { return d.EditK2; };
    const auto ka = [](TSpectrSnipDlg& d) { return d.EditKa; };
    const TCase cases[] = {
        {0, false, ball, "10", true},   {0, false, ball, "10.5", false}, {0, false, ball, "5.9", false},
        {0, false, k1, "0", false},     {0, false, k1, "1", true},        {0, false, k2, "0.5", true},
        {0, true, k2, "0.5", false},    {0, true, k2, "0.9", true},       {0, false, ka, "3", true},
        {1, false, ka, "1.6", false},   {1, false, ka, "1.5", true},
    };
    for (const TCase& c : cases) {
        TSpectrSnipDlg dialog(nullptr, c.norm);
        EXPECT_EQ(c.norm == 0 ? "Спектр по СНиП II-7-81*" : "Спектр по СП 14.13330.2011",
                  FromQString(dialog.windowTitle()));
        EXPECT_FLOAT_EQ(9.0f, dialog.EditBall->GetValue());
        EXPECT_EQ(2, dialog.cbKatGr->currentIndex());
        dialog.ChapterItems[c.hydraulic ? 1 : 0]->setChecked(true);
        EXPECT_EQ(c.hydraulic, !dialog.EditK2->isHidden());
        EXPECT_EQ(c.norm == 1, !dialog.EditKa->isHidden());
        c.edit(dialog)->setText(QString::fromLatin1(c.text));
        boxes.Shown.clear();
        dialog.OkBtnClick();
        EXPECT_EQ(c.accepted, dialog.result() == QDialog::Accepted) << c.norm << " " << c.text;
        EXPECT_EQ(c.accepted, boxes.Shown.empty()) << c.text;
        if (!c.accepted)
            continue;
        const TSpectrNormValues v = dialog.Values();
        EXPECT_EQ(3, v.Category);
        EXPECT_FLOAT_EQ(c.hydraulic ? 0.9f : 0.0f, v.K2);
        EXPECT_FLOAT_EQ(c.norm == 1 && c.edit(dialog) == dialog.EditKa ? 1.5f : 1.0f, v.Ka);
    }
}

TEST_F(SpectrDialogsTest, TheNpFormGivesItsFourValues)
{
    TSpectrNpDlg dialog(nullptr);
    EXPECT_EQ("Спектр по НП-031-01", FromQString(dialog.windowTitle()));
    EXPECT_FLOAT_EQ(0.125f, dialog.EditDelta->GetValue());
    dialog.cbKatGr->setCurrentIndex(0);
    dialog.EditBall->setText(QStringLiteral("7"));
    dialog.EditK1->setText(QStringLiteral("1.2"));
    dialog.EditDelta->setText(QStringLiteral("0"));
    dialog.OkBtnClick();
    EXPECT_NE(QDialog::Accepted, dialog.result()) << "a decrement of 0 is refused";
    dialog.EditDelta->setText(QStringLiteral("0.3"));
    dialog.OkBtnClick();
    ASSERT_EQ(QDialog::Accepted, dialog.result());
    const TSpectrNormValues v = dialog.Values();
    EXPECT_FLOAT_EQ(7.0f, v.Ball);
    EXPECT_EQ(1, v.Category);
    EXPECT_FLOAT_EQ(1.2f, v.K1);
    EXPECT_FLOAT_EQ(0.3f, v.Delta);
}

} // namespace
