// The main size selection dialog on small label catalogues written here:
// entries moved by the buttons and by drops, the choice kept per catalogue
// in the document, and the checks of "Расчёт".
#include "PodborDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CatalogueFolder.h"
#include "ControlDialogs.h"
#include "Cp1251Assert.h"
#include "DbfTable.h"
#include "ModalDialogs.h"
#include "NormTable.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "UnitTables.h"

namespace fs = std::filesystem;

namespace {

// The folder source is registered as a plain function, which can carry no state, so the path of
// the running test sits at file scope and SetUp fills it before registering TheFolder.
std::string Folder;
std::string TheFolder()
{
    return Folder;
}

// Stands in for the message windows: a box is recorded and answered with idOk at once, so no modal
// window halts a test. The caption and the button flags are dropped.
class TBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Shown.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    // Grows over a whole test, so the tests clear it just before the step whose messages they
    // count.
    std::vector<std::string> Shown;
};

class PodborDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        // mkdtemp writes the final name over the X's in place, which is why the pattern is a
        // writable array and not a pointer to a literal. Each test thus gets a folder of its own.
        char pattern[] = "/tmp/kestrune-podbor-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        Folder = pattern;
        SetCatalogueFolderSource(TheFolder);
        SetControlDialogs(&boxes);
        // Another case on disk than the dialog names: found all the same.
        WriteLabels("pipes/pipelbl.DBF",
                    {{"Трубы 1", "ГОСТ А", "P1"}, {"Трубы 2", "ГОСТ Б", "P2"}, {"Трубы 3", "ГОСТ В", "P3"}});
        // Pipes and tees are the catalogues written here. The cancel test counts on there being no
        // elbow file, so adding one would break it.
        WriteLabels("TEES/TEELBL.dbf", {{"Тройники", "ОСТ", "T1"}});
    }
    void TearDown() override
    {
        // The registered pointer refers to a fixture member, so it is taken back before the
        // fixture is destroyed.
        SetControlDialogs(nullptr);
        SetCatalogueFolderSource(nullptr);
        fs::remove_all(Folder);
    }
    // A row must hold at least three texts, in the order NAME, LABEL, KEY. An ASSERT in here
    // leaves just this helper, but a fatal failure during SetUp still keeps the test body from
    // running.
    static void WriteLabels(const char* relative, const std::vector<std::vector<std::string>>& rows)
    {
        const fs::path path = fs::path(Folder) / relative;
        fs::create_directories(path.parent_path());
        CDbfTable table(path.string(), false);
        ASSERT_TRUE(table.Open(true));
        ASSERT_TRUE(table.AddField("NAME", 'C', 79, 0));
        ASSERT_TRUE(table.AddField("LABEL", 'C', 39, 0));
        ASSERT_TRUE(table.AddField("KEY", 'C', 39, 0));
        // Fields and record count come before WriteHeader because a DBF header describes both and
        // stands in front of the records.
        ASSERT_TRUE(table.SetRecordCount(static_cast<std::uint32_t>(rows.size())));
        ASSERT_TRUE(table.WriteHeader());
        for (const auto& row : rows) {
            table.ResetRecordBuffer();
            for (int f = 0; f < 3; ++f)
                ASSERT_TRUE(table.SetBufferFieldText(f, row[static_cast<std::size_t>(f)]));
            ASSERT_TRUE(table.WriteRecordBuffer());
        }
        table.Close();
    }
    // Reduces entries to their keys in list order, so that content and order are compared in one
    // step.
    static std::vector<std::string> Keys(const std::vector<TPodborEntry>& entries)
    {
        std::vector<std::string> keys;
        for (const TPodborEntry& entry : entries)
            keys.push_back(entry.Key);
        return keys;
    }
    // The centre of a line in viewport coordinates. The line must exist, and the list must be laid
    // out for the rectangle to mean anything.
    static QPoint LinePoint(TPodborList* list, int line)
    {
        return list->visualItemRect(list->item(line)).center();
    }
    static void Choose(TPodborDlg& dialog, int catalogue)
    {
        // Qt emits activated just for a choice made by the user, so after setting the index in
        // code the handler is called by hand.
        dialog.cbDBList->setCurrentIndex(catalogue);
        dialog.cbDBListChange();
    }
    TBoxes boxes;
    // Lives in the fixture, so it outlasts a dialog and can be read, or given to a second dialog,
    // once the first is gone.
    TPipelineDoc document;
};

} // namespace

TEST_F(PodborDlgTest, ButtonsAndDropsMoveTheEntriesWhereTheySay)
{
    TPodborDlg dialog(document);
    // The drop points below are taken from the geometry of the lists, so the dialog gets a size
    // and is shown with their page in front.
    dialog.resize(700, 500);
    dialog.show();
    dialog.PageControl1->setCurrentIndex(1);
    ASSERT_EQ((std::vector<std::string>{"P1", "P2", "P3"}), Keys(dialog.SourceEntries()));
    EXPECT_TEXT_EQ("Трубы 1. ГОСТ А", FromQString(dialog.lbSource->item(0)->text()).c_str());
    EXPECT_FALSE(dialog.DeleteBtn->isEnabled());
    EXPECT_EQ(1, dialog.SourceEntries()[0].Record);
    EXPECT_EQ(3, dialog.SourceEntries()[2].Record);

    dialog.AddAllBtn->click();
    EXPECT_EQ((std::vector<std::string>{"P3", "P2", "P1"}), Keys(dialog.TargetEntries())) << "the last one first";
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
    EXPECT_TRUE(dialog.DelAllBtn->isEnabled());
    dialog.DelAllBtn->click();
    EXPECT_EQ((std::vector<std::string>{"P1", "P2", "P3"}), Keys(dialog.SourceEntries()));

    // Drops: below the last line appends, on a line inserts there.
    dialog.lbSource->setCurrentRow(0);
    dialog.AddBtn->click(); // P1
    dialog.lbSource->setCurrentRow(0);
    dialog.AddBtn->click(); // P2
    ASSERT_EQ((std::vector<std::string>{"P1", "P2"}), Keys(dialog.TargetEntries()));
    dialog.lbSource->setCurrentRow(0);
    dialog.DropOnTarget(dialog.lbSource, LinePoint(dialog.lbTarget, 1));
    EXPECT_EQ((std::vector<std::string>{"P1", "P3", "P2"}), Keys(dialog.TargetEntries()));
    EXPECT_EQ(1, dialog.lbTarget->currentRow());
    // Within the chosen list: the first line dropped below the last.
    dialog.lbTarget->setCurrentRow(0);
    // Two pixels above the bottom edge lies below the three lines, so this counts as a drop past
    // the end: P1, P3, P2 becomes P3, P2, P1.
    dialog.DropOnTarget(dialog.lbTarget, QPoint(5, dialog.lbTarget->viewport()->height() - 2));
    EXPECT_EQ((std::vector<std::string>{"P3", "P2", "P1"}), Keys(dialog.TargetEntries()));
    EXPECT_EQ(2, dialog.lbTarget->currentRow());
    // Back to the source by a drop there; a drop from elsewhere does nothing.
    dialog.DropOnSource(dialog.lbSource);
    EXPECT_EQ(3u, dialog.TargetEntries().size());
    dialog.DropOnSource(dialog.lbTarget);
    EXPECT_EQ((std::vector<std::string>{"P1"}), Keys(dialog.SourceEntries()));
}

TEST_F(PodborDlgTest, TheChoiceOfACatalogueStaysInTheDocumentAfterACancel)
{
    {
        TPodborDlg dialog(document);
        dialog.lbSource->setCurrentRow(1);
        dialog.AddBtn->click(); // P2
        boxes.Shown.clear();
        Choose(dialog, 1);
        ASSERT_EQ(1u, boxes.Shown.size()) << "no elbow catalogue";
        EXPECT_TEXT_EQ("Ошибка при открытиии БД ELBLBL.dbf", boxes.Shown[0].c_str());
        EXPECT_TRUE(dialog.SourceEntries().empty());
        EXPECT_TRUE(dialog.TargetEntries().empty());
        EXPECT_FALSE(dialog.AddAllBtn->isEnabled());
        Choose(dialog, 3);
        dialog.AddAllBtn->click();
        Choose(dialog, 0);
        EXPECT_EQ((std::vector<std::string>{"P2"}), Keys(dialog.TargetEntries()));
        dialog.lbSource->setCurrentRow(1);
        dialog.AddBtn->click(); // P3 after P2
        // Moves off the pipes once more before the cancel, so that the list with P3 in it has been
        // left like the earlier one.
        Choose(dialog, 3);
        dialog.CancelBtn->click();
    }
    ASSERT_EQ((std::vector<std::string>{"P2", "P3"}), Keys(document.PipeDatabases));
    EXPECT_EQ(2, document.PipeDatabases[0].Record);
    EXPECT_EQ((std::vector<std::string>{"T1"}), Keys(document.TeeDatabases));
    // Opened again: the chosen ones on the right in catalogue order.
    std::swap(document.PipeDatabases[0], document.PipeDatabases[1]);
    TPodborDlg again(document);
    EXPECT_EQ((std::vector<std::string>{"P2", "P3"}), Keys(again.TargetEntries()));
    EXPECT_EQ((std::vector<std::string>{"P1"}), Keys(again.SourceEntries()));
}

TEST_F(PodborDlgTest, CalculationNeedsAnOutputAndForTheDatabasesAChoice)
{
    TPodborDlg dialog(document);
    EXPECT_FALSE(dialog.cbNormBox->isEnabled());
    EXPECT_EQ(FindNormIndex(document.NormCode), dialog.cbNormBox->currentIndex());
    EXPECT_TRUE(dialog.PageControl1->isTabVisible(0));
    EXPECT_FALSE(dialog.PageControl1->isTabVisible(1)) << "the databases only for the choice from them";
    dialog.rbPodborType[1]->setChecked(true);
    EXPECT_TRUE(dialog.PageControl1->isTabVisible(1));
    dialog.cbGenerateReport->setChecked(false);
    dialog.cbResultInSource->setChecked(false);
    boxes.Shown.clear();
    dialog.OKBtnClick();
    ASSERT_EQ(1u, boxes.Shown.size());
    EXPECT_TEXT_EQ("Не выбран способ вывода результатов!", boxes.Shown[0].c_str());
    // One output is enough to pass the first check, and the click then reaches the second one, for
    // an empty choice of databases.
    dialog.cbResultInSource->setChecked(true);
    dialog.OKBtnClick();
    ASSERT_EQ(2u, boxes.Shown.size());
    EXPECT_TEXT_EQ("Не выбраны БД!", boxes.Shown[1].c_str());
    // A refused click writes nothing: PodborType is still 0 although the second type is checked in
    // the dialog.
    EXPECT_NE(ModalResultOk, dialog.result());
    EXPECT_EQ(0, document.PodborType);
    // No line is selected first. P1 moves because the first source line is already current.
    dialog.AddBtn->click();
    dialog.cbFragment->setChecked(true);
    dialog.OKBtnClick();
    EXPECT_EQ(ModalResultOk, dialog.result());
    EXPECT_EQ(1, document.PodborType);
    EXPECT_EQ(0, document.GenerateReport);
    EXPECT_EQ(1, document.ResultInSource);
    EXPECT_EQ(1, document.FragmentOnly);
    EXPECT_EQ((std::vector<std::string>{"P1"}), Keys(document.PipeDatabases));
}
