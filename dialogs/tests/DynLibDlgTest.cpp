// The dynamic degrees of freedom: the three states of the boxes and OK.
#include "DynLibDlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include "ControlDialogs.h"
#include "DynLib.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "MyCheckBox.h"

namespace {

class TRecordedWarnings : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Texts.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Texts;
};

TEST(DynLibDlg, AGrayedBoxKeepsEachElementsFlagAndOkWantsACheckedBox)
{
    TRecordedWarnings warnings;
    SetControlDialogs(&warnings);
    TDynLibDlg dialog;
    TDynLib merged;
    const std::int32_t loaded[6] = {0, IntNotGiven, 0, IntNotGiven, 0, 0};
    std::copy(loaded, loaded + 6, merged.Switches);
    dialog.LoadFromElement(merged);
    EXPECT_EQ(Qt::PartiallyChecked, dialog.CheckPX2->checkState());
    EXPECT_EQ(Qt::PartiallyChecked, dialog.CheckMX1->checkState());
    // Nothing checked: refused.
    dialog.setResult(0);
    dialog.OkBtnClick();
    EXPECT_EQ(0, dialog.result());
    ASSERT_EQ(1u, warnings.Texts.size());
    EXPECT_EQ("Задайте степени свободы!", warnings.Texts[0]);

    dialog.show();
    // A translation leaves the grayed state and toggles between two states.
    QTest::mouseClick(dialog.CheckPX3, Qt::LeftButton);
    EXPECT_EQ(Qt::Checked, dialog.CheckPX3->checkState());
    QTest::mouseClick(dialog.CheckPX3, Qt::LeftButton);
    QTest::mouseClick(dialog.CheckPX3, Qt::LeftButton);
    EXPECT_EQ(Qt::Checked, dialog.CheckPX3->checkState());
    // A rotation passes through the grayed state.
    QTest::mouseClick(dialog.CheckMX2, Qt::LeftButton);
    EXPECT_EQ(Qt::PartiallyChecked, dialog.CheckMX2->checkState());
    dialog.OkBtnClick();
    EXPECT_EQ(ModalResultOk, dialog.result());

    // Applied to two elements: the grayed boxes keep their own flags.
    for (std::int32_t own : {0, 1}) {
        TDynLib element;
        std::fill(element.Switches, element.Switches + 6, own);
        dialog.ApplyToElement(element);
        const std::int32_t expected[6] = {0, own, 1, own, own, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(expected[i], element.Switches[i]) << i << " own " << own;
    }
    // Locked translations ignore clicks.
    dialog.LockTranslations(true);
    QTest::mouseClick(dialog.CheckPX1, Qt::LeftButton);
    EXPECT_EQ(Qt::Unchecked, dialog.CheckPX1->checkState());
    SetControlDialogs(nullptr);
}

} // namespace
