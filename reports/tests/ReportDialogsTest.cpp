// The choice dialogs of the summary tables, the composer's moves of tables
// and the office openers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <cstring>

#include "SummaryTables.h"

#include "ColumnDialog.h"
#include "Cp1251.h"
#include "DocumentFixture.h"
#include "OfficeOutput.h"
#include "QtText.h"
#include "ReportDialog.h"
#include "ReportDlg.h"
#include "ReportItems.h"

namespace {
std::vector<int> Keys(const TMlnListBox* list)
{
    std::vector<int> keys;
    for (int row = 0; row < list->count(); ++row)
        keys.push_back(TTwoListDlg::KeyOf(list, row));
    return keys;
}

class ReportDialogsTest : public testing::Test {
protected:
    void SetUp() override { SetShellServices(&shell); }
    void TearDown() override { SetShellServices(nullptr); }
    TRecordingShell shell;
};
} // namespace

TEST_F(ReportDialogsTest, EntriesGoBackInKeyOrderAndTheChosenOrderIsKept)
{
    TSTDisplDlg dialog;
    for (int key : {0, 2, 5, 9})
        dialog.AddEntry(dialog.lbSource, "stage", key);
    dialog.SelectFirst();
    EXPECT_FALSE(dialog.LeftBtn->isEnabled());
    // 9 first, then 2: the chosen list keeps that order.
    dialog.lbSource->setCurrentRow(3);
    dialog.RightBtnClick();
    dialog.lbSource->setCurrentRow(1);
    dialog.RightBtnClick();
    EXPECT_EQ(dialog.ChosenKeys(), (std::vector<int>{9, 2}));
    EXPECT_EQ(dialog.lbSource->currentRow(), 1);
    // The largest key goes to the end, a middle key between its neighbours.
    dialog.lbTarget->setCurrentRow(0);
    dialog.LeftBtnClick();
    EXPECT_EQ(Keys(dialog.lbSource), (std::vector<int>{0, 5, 9}));
    dialog.LeftBtnClick();
    EXPECT_EQ(Keys(dialog.lbSource), (std::vector<int>{0, 2, 5, 9}));
    EXPECT_FALSE(dialog.LeftAllBtn->isEnabled());
    dialog.RightAllBtnClick();
    EXPECT_TRUE(Keys(dialog.lbSource).empty());
    EXPECT_FALSE(dialog.RightBtn->isEnabled());
    dialog.LeftAllBtnClick();
    EXPECT_EQ(Keys(dialog.lbSource), (std::vector<int>{0, 2, 5, 9}));

    // A drop below the entries takes the last one's place; a drag inside
    // the chosen list moves the entry.
    dialog.RightAllBtnClick();
    dialog.lbTarget->setCurrentRow(0);
    dialog.DropOnTarget(dialog.lbTarget, -1);
    EXPECT_EQ(dialog.ChosenKeys(), (std::vector<int>{2, 5, 9, 0}));
    EXPECT_EQ(dialog.DropIndex, -1);
    dialog.lbTarget->setCurrentRow(3);
    dialog.LeftBtnClick();
    dialog.lbSource->setCurrentRow(0);
    dialog.DropOnTarget(dialog.lbSource, 1);
    EXPECT_EQ(dialog.ChosenKeys(), (std::vector<int>{2, 0, 5, 9}));
}

TEST_F(ReportDialogsTest, OkWantsAChoiceAndTheDvaDialogKeepsTheActionsOfAFailedResultCheck)
{
    TSTDisplDlg stages;
    stages.AddEntry(stages.lbSource, "a", 0);
    stages.show();
    stages.OkBtn->click();
    EXPECT_TRUE(stages.isVisible());
    ASSERT_EQ(shell.Questions, std::vector<std::string>{"Не выбраны этапы (группы) расчета!"});
    for (int i = 0; i < 7; ++i)
        stages.AddEntry(stages.lbTarget, "b", 10 + i);
    stages.OkBtn->click();
    EXPECT_EQ(stages.result(), QDialog::Accepted);

    // Spectrum, accelerogram, spectrum: keys 0, 1, 2.
    TReportDVAItem item(209, "");
    item.Stages = {1};
    TSelectExDVADlg dva(item, {11, 21, 12});
    EXPECT_EQ(FromQString(dva.lbSource->item(0)->text()), "Возд.№1(спектр)");
    EXPECT_EQ(FromQString(dva.lbTarget->item(0)->text()), "Возд.№2(акс-ма)");
    EXPECT_EQ(FromQString(dva.lbSource->item(1)->text()), "Возд.№3(спектр)");
    EXPECT_EQ(Keys(dva.lbSource), (std::vector<int>{0, 2}));
    dva.lbSource->setCurrentRow(1);
    dva.RightBtnClick();
    dva.cbDisp->setChecked(false);
    dva.cbVelo->setChecked(false);
    dva.cbAccel->setChecked(false);
    dva.cbComp->setCurrentIndex(2);
    shell.Questions.clear();
    dva.show();
    dva.OkBtnClick();
    EXPECT_EQ(shell.Questions, std::vector<std::string>{"Не выбраны результаты!"});
    EXPECT_EQ(item.Stages, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(item.DisplType, 1);
    dva.cbVelo->setChecked(true);
    dva.OkBtnClick();
    EXPECT_EQ(dva.result(), QDialog::Accepted);
    EXPECT_EQ(item.DisplType, 3);
    EXPECT_EQ(item.ShowD, 0);
    EXPECT_EQ(item.ShowV, 1);

    TReportDVAItem none(209, "");
    TSelectExDVADlg empty(none, {11});
    shell.Questions.clear();
    empty.OkBtnClick();
    EXPECT_EQ(shell.Questions, std::vector<std::string>{"Не выбраны воздействия!"});
}

// A table the report program cannot make is refused when chosen, in Russian,
// and stays among the offered ones; the support-loads table is added.
TEST_F(ReportDialogsTest, TheEquipmentLoadsTableIsRefusedWithItsReason)
{
    TReportDlg window(1, nullptr, QFont());
    TReportItem* equipment = nullptr;
    for (int row = 0; row < window.lbSource->count(); ++row)
        if (TReportItem* item = TReportDlg::ItemOf(window.lbSource, row); item->Kind == 13)
            equipment = item;
    ASSERT_NE(equipment, nullptr);
    const int offered = window.lbSource->count();
    shell.Questions.clear();
    EXPECT_FALSE(window.AddItem(equipment, -1));
    EXPECT_EQ(window.lbSource->count(), offered);
    EXPECT_EQ(window.lbTarget->count(), 0);
    ASSERT_EQ(shell.Questions.size(), 1u);
    EXPECT_NE(shell.Questions[0].find("\"Нагрузки на оборудование и конструкции\" этой версией программы не формируется"),
              std::string::npos)
        << shell.Questions[0];
    EXPECT_NE(shell.Questions[0].find("\"Нагрузки на опорные конструкции\""), std::string::npos);
}

TEST_F(ReportDialogsTest, TheComposerReturnsTablesByOrderAndAddsTheDamperTableWhenItsColumnsAreCancelled)
{
    TReportDlg window(1, nullptr, QFont());
    ASSERT_GE(window.lbSource->count(), 3);
    // Tables without a choice move at once.
    std::vector<TReportItem*> plain;
    for (int row = 0; row < window.lbSource->count(); ++row)
        if (TReportItem* item = TReportDlg::ItemOf(window.lbSource, row);
            item->Kind == 1 || item->Kind == 10 || item->Kind == 14 || item->Kind == 31 || item->Kind == 32)
            plain.push_back(item);
    ASSERT_GE(plain.size(), 2u);
    TReportItem* first = plain.front();
    TReportItem* last = plain.back();
    const int offered = window.lbSource->count();
    ASSERT_TRUE(window.AddItem(first, -1));
    ASSERT_TRUE(window.AddItem(last, 0));
    EXPECT_EQ(TReportDlg::ItemOf(window.lbTarget, 0), last);
    EXPECT_EQ(window.lbSource->count(), offered - 2);
    EXPECT_TRUE(window.ViewBtn->isEnabled());
    // Back in the order of the offer, whichever goes first.
    window.lbTarget->setCurrentRow(0);
    window.DeleteBtnClick();
    window.DelAllBtnClick();
    ASSERT_EQ(window.lbSource->count(), offered);
    for (int row = 1; row < offered; ++row)
        EXPECT_LT(TReportDlg::ItemOf(window.lbSource, row - 1)->Order, TReportDlg::ItemOf(window.lbSource, row)->Order);
    EXPECT_FALSE(window.ViewBtn->isEnabled());

    // Kind 38 is added even when its column dialog is cancelled.
    TReportItem damper(38, "Демпферы");
    auto* entry = new QListWidgetItem(QStringLiteral("d"), window.lbSource);
    entry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&damper)));
    QTimer::singleShot(0, [] {
        if (auto* columns = dynamic_cast<TColumnDlg*>(QApplication::activeModalWidget()))
            columns->CancelBtn->click();
    });
    EXPECT_TRUE(window.AddItem(&damper, -1));
    EXPECT_EQ(TReportDlg::ItemOf(window.lbTarget, window.lbTarget->count() - 1), &damper);
    window.DelAllBtnClick();

    // A size becomes the report font's height; above 16 it changes nothing.
    const std::vector<std::uint8_t> savedFont = ReportFont;
    window.cbSize->setCurrentText(QStringLiteral("12"));
    std::int32_t height = 0;
    ASSERT_EQ(ReportFont.size(), ReportFontSize);
    std::memcpy(&height, ReportFont.data(), sizeof height);
    const int ppi = static_cast<int>(window.screen()->logicalDotsPerInchY() + 0.5);
    EXPECT_EQ(height, -(12 * ppi + 36) / 72);
    window.cbSize->setCurrentText(QStringLiteral("17"));
    std::int32_t unchanged = 0;
    std::memcpy(&unchanged, ReportFont.data(), sizeof unchanged);
    EXPECT_EQ(unchanged, height);
    ReportFont = savedFont;

    // Only digits reach the size; Excel has no paper.
    window.cbSize->setFocus();
    QTest::keyClick(window.cbSize, Qt::Key_A);
    EXPECT_FALSE(window.cbSize->currentText().contains(QLatin1Char('a')));
    window.cbViewer->setCurrentIndex(4);
    EXPECT_FALSE(window.cbPaperName->isEnabled());
    EXPECT_FALSE(window.rgOrient->isEnabled());
    window.cbViewer->setCurrentIndex(1);
    EXPECT_TRUE(window.cbPaperName->isEnabled());
}

TEST_F(ReportDialogsTest, FileUrlsAndTheOpenersHandTheFileOver)
{
    EXPECT_EQ(MakeFileUrl("C:\\Program Files\\Reports\\ST.html"), "file://localhost/C:/Program%20Files/Reports/ST.html");
    EXPECT_EQ(MakeFileUrl("/tmp/Отчёт.html"), "file://localhost//tmp/Отчёт.html");
    const auto saved = OfficeFileOpener;
    std::vector<std::string> opened;
    bool answer = true;
    OfficeFileOpener = [&](const std::string& path) {
        opened.push_back(path);
        return answer;
    };
    OpenWithExcel("/tmp/a #1%.xlsx");
    OpenWithOpenOffice("/tmp/Отчёт.odt", 2100, 2970, false);
    EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/a #1%.xlsx", Cp1251ToUtf8("/tmp/Отчёт.odt")}));
    EXPECT_TRUE(shell.Questions.empty());
    answer = false;
    OpenWithExcel("/tmp/b.xlsx");
    OpenWithBrowser("/tmp/c.html");
    EXPECT_EQ(shell.Questions, std::vector<std::string>{"Ошибка при открытии сервера Excel"});
    OfficeFileOpener = saved;
}
