// "Свойства материала" as the started program opens it: from the materials
// dialog on a grade of the project, and from the material catalogue of the
// main window in editing mode, which adds a grade with its property table
// and deletes it again; the tables are read back with shapelib.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "CatalogueFolder.h"
#include "CatalogueLayouts.h"
#include "Cp1251.h"
#include "DataLaunchers.h"
#include "DetailAttribForm.h"
#include "DetailSortForm.h"
#include "DetailTables.h"
#include "EditionSettings.h"
#include "FloatEdit.h"
#include "MainFormFixture.h"
#include "Mat.h"
#include "MaterialAttribForm.h"
#include "MaterialProperties.h"
#include "MaterialsDlg.h"
#include "MyTable.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"

namespace {

// Runs the action on the first modal window of the class that appears.
template <class T> void OnModal(std::function<void(T&)> act)
{
    // The timer has no parent and lives on the heap because it must outlast this call. OnModal
    // returns at once, and the window is opened by a later call that blocks in its own event loop,
    // where the ticks go on. So OnModal has to be called before the line that opens the window.
    auto* timer = new QTimer();
    timer->setInterval(5);
    // While another modal window is on top, or none at all, the cast gives null and the next tick
    // in 5 ms tries again. This is what lets handlers for nested dialogs wait side by side.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs: the action may open a further dialog with its own
            // event loop, and a tick there could run it a second time.
            timer->stop();
            // deleteLater, not delete, because this code runs inside the timer's own signal. The
            // captured action stays alive until control is back in the event loop that delivered
            // the tick.
            timer->deleteLater();
            act(*window);
        }
    });
    timer->start();
}

// A row that passes every check of the layout, at temperature t.
std::vector<std::string> GoodRow(const TCatalogueField* layout, const char* t)
{
    std::vector<std::string> cells;
    // A layout is an array closed by an entry whose Name is null, so the row gets one cell per
    // column.
    for (int c = 0; layout[c].Name != nullptr; ++c) {
        // The column is recognised by a key made from its caption, not by its field name. The
        // first column takes t whatever its key is, and a key not listed here gets "200".
        const std::string key = MaterialColumnKey(layout[c].Caption);
        if (c == 0)
            cells.push_back(t);
        else if (key == "PUASS" || key == "NU")
            cells.push_back("0.3");
        else if (key == "XI" || key == "DELTA" || key == "DELM" || key == "XIP" || key == "AT")
            cells.push_back("0.5");
        else if (key == "BETA")
            cells.push_back("1.2E-05");
        else
            cells.push_back("200");
    }
    return cells;
}

// The row must already exist in the grid. Cells are matched to columns by position, and columns
// past the end of the list keep what they hold.
void FillRow(TMyTable& table, int row, const std::vector<std::string>& cells)
{
    for (std::size_t c = 0; c < cells.size(); ++c)
        table.GetRow(row)->SetCell(static_cast<int>(c), cells[c]);
}

std::string Os(const fs::path& path)
{
    return path.string();
}

// Adds a private database folder to the main window fixture. The tests fill it with small DBF
// tables, drive the real windows over it and then read the files back.
class MaterialAttribWindowTest : public MainFormTest {
protected:
    // Points the program's global database folder at DB under the test's root. The tests call it
    // before any catalogue window is created, so the windows and WriteTable work on the same
    // files.
    void UseCatalogues()
    {
        DatabaseFolder = Os(root / "DB");
        PublishDatabaseFolder();
    }
    // Writes one table, creating its folders on the way. The cells of a row follow the order of
    // the layout, and an empty row list gives a table with fields and no records. ASSERT_TRUE
    // leaves only this helper, so the calling test goes on with the failure recorded.
    void WriteTable(const std::string& relative, const TCatalogueField* layout,
                    const std::vector<std::vector<std::string>>& rows)
    {
        const fs::path path = root / "DB" / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(SaveDetailTable(path.string(), layout, rows)) << path;
    }
};

} // namespace

// Two modal loops are nested here: the action opens the materials dialog, whose handler opens the
// editor. Each handler is registered just before the call that blocks, and the two flags prove
// that both really ran.
TEST_F(MaterialAttribWindowTest, TheMaterialsDialogEditsAGradeOfTheProject)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    ASSERT_NE(nullptr, form->GetMainProjectWindow());
    const int norm = document->NormCode;
    // The second argument chooses between the polymer layout (true) and the ordinary one (false)
    // of the same norm.
    const TCatalogueField* layout = MaterialPropertyLayout(norm, false);
    ASSERT_NE(nullptr, layout);
    document->Materials.Append(TMat::CreateForNorm(norm));
    const int index = document->Materials.GetCount() - 1;
    TMat* before = document->Materials.At(index);
    before->SetName("Своя сталь");
    // Code 0 marks a grade without a link to the database, which is why the editor below is
    // editable and its link box is unchecked.
    before->Code = 0;
    const std::vector<std::string> row300 = GoodRow(layout, "300");
    THarmat* row = before->AddRow();
    // The grade gets its numbers directly, column c of the layout going to Values[c], with at most
    // 19 values copied whatever the width of the layout.
    for (std::size_t c = 0; c < row300.size() && c < 19; ++c)
        row->Values[c] = CellFloat(row300[c]);

    bool materialsSeen = false;
    bool editorSeen = false;
    TQtAction* action = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction("MaterialsAction");
    ASSERT_NE(nullptr, action);
    OnModal<TMaterialsDlg>([&](TMaterialsDlg& materials) {
        materialsSeen = true;
        // EditActionExecute works on the current line, so the new grade has to be selected first.
        materials.ListBox1->setCurrentRow(index);
        OnModal<TMaterialAttribDlg>([&](TMaterialAttribDlg& editor) {
            editorSeen = true;
            EXPECT_FALSE(editor.IsReadOnly());
            // The panel stays hidden for a grade of the project; the catalogue test below expects
            // it shown for a new database entry.
            EXPECT_TRUE(editor.EditPanel->isHidden());
            EXPECT_FALSE(editor.cbLinkDB->isChecked());
            ASSERT_EQ(1, editor.Table->GetRowCount());
            EXPECT_EQ(CountFields(layout), editor.Table->GetColCount());
            EXPECT_EQ("300", editor.Table->GetRow(0)->GetCell(0));
            // The checks keep the window open, in their order.
            editor.EditName->setText(QStringLiteral("  "));
            // A name of two spaces counts as no name. The table is still valid at this point, so
            // the message can only come from the name check.
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
            EXPECT_TRUE(editor.isVisible());
            ASSERT_FALSE(dialogs.Messages.empty());
            EXPECT_EQ("Необходимо ввести название материала!", dialogs.Messages.back());
            editor.EditName->setText(ToQString("Сталь 20"));
            editor.Table->SelectRow(0);
            // Copying the only row gives two rows at 300, the duplicate that the next OK has to
            // refuse.
            editor.DublicateClick();
            ASSERT_EQ(2, editor.Table->GetRowCount());
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
            EXPECT_EQ("Заданы строки с одинаковой температурой!", dialogs.Messages.back());
            EXPECT_TRUE(editor.isVisible());
            // The offending cell is open in its editor.
            ASSERT_NE(nullptr, editor.Table->GetEditBox());
            EXPECT_TRUE(editor.Table->GetEditBox()->isVisible());
            // Of the two equal temperatures the second one is reported, so row 1 becomes current
            // and not row 0.
            EXPECT_EQ(1, editor.Table->GetCurrentRow());
            editor.Table->GetEditBox()->setText(QStringLiteral("20"));
            // The open edit is committed before FillRow overwrites the whole row, so the grid
            // holds 300 in row 0 and 20 in row 1 when OK is clicked.
            editor.Table->CommitEdit();
            FillRow(*editor.Table, 1, GoodRow(layout, "20"));
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
            EXPECT_FALSE(editor.isVisible()) << dialogs.Messages.back();
            // If the last OK was refused, the editor is closed by force; otherwise its modal loop
            // would never return and the test would hang instead of failing.
            if (editor.isVisible())
                editor.reject();
        });
        // Returns only after the editor has closed, so the OK click on the list comes after the
        // edited grade has been taken over.
        materials.EditActionExecute();
        materials.OkBtn->click();
    });
    action->trigger();
    ASSERT_TRUE(materialsSeen);
    ASSERT_TRUE(editorSeen);
    // The grade is looked up again by its index. The test does not rely on the editor keeping the
    // object that `before` points to.
    const TMat* after = document->Materials.At(index);
    EXPECT_EQ("Сталь 20", after->Name);
    ASSERT_EQ(2, after->GetCount());
    // Sorted by temperature on OK.
    EXPECT_FLOAT_EQ(20.0f, after->At(0)->Values[0]);
    // 300 was row 0 in the grid and 20 was row 1, so finding 300 last shows that the rows were
    // reordered and not just copied.
    EXPECT_FLOAT_EQ(300.0f, after->At(1)->Values[0]);
    EXPECT_FLOAT_EQ(200.0f, after->At(0)->Values[1]);
}

// The whole life of an entry in one session of the browser: a delivered grade is opened and
// protected, a new one is added and checked on disk while the browser is still open, then it is
// deleted and the files are checked again after closing.
TEST_F(MaterialAttribWindowTest, TheCatalogueAddsAGradeAndDeletesItAgain)
{
    Start({});
    UseCatalogues();
    const TCatalogueField* layout = MaterialPropertyLayout(0, false);
    // The cells are name, standard, table file, an unused one here, the material class and the
    // number of the coefficient record. The last two are 0 for a grade that is not a polymer.
    WriteTable("MATERIALS/AES/stlabel.dbf", GetLabelLayout(1), {{"20", "ГОСТ 1050", "MAT12.dbf", "", "0", "0"}});
    WriteTable("MATERIALS/AES/MAT12.dbf", layout, {GoodRow(layout, "20")});
    const fs::path folder = root / "DB" / "MATERIALS" / "AES";

    bool seen = false;
    // Counts the editors opened, so that a handler that never ran cannot pass unnoticed; the test
    // expects 2 at the end.
    int editors = 0;
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        seen = true;
        EXPECT_EQ("Редактирование БД по материалам (АЭС)", FromQString(browser.windowTitle()));
        EXPECT_TRUE(browser.NewBtn->isVisible());
        ASSERT_EQ(1, browser.Table->GetRowCount());
        // The row is protected because of its file number: MAT12 lies below 500, while numbers
        // from 500 up belong to the user's own entries.
        EXPECT_TRUE(browser.Table->GetRow(0)->ReadOnly);
        // A delivered grade opens read-only and is not deleted.
        browser.Table->SelectRow(0);
        OnModal<TMaterialAttribDlg>([&](TMaterialAttribDlg& editor) {
            ++editors;
            EXPECT_TRUE(editor.IsReadOnly());
            EXPECT_EQ(1, editor.Table->GetRowCount());
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
        });
        browser.AttribClick();
        // The refusal comes as a message and a false result, and the row stays in the grid.
        EXPECT_FALSE(browser.DeleteRow());
        EXPECT_EQ("Данная строка добавлена разработчиком!\nЕё удалить нельзя!", dialogs.Messages.back());
        EXPECT_EQ(1, browser.Table->GetRowCount());

        // A new grade.
        OnModal<TMaterialAttribDlg>([&](TMaterialAttribDlg& editor) {
            ++editors;
            EXPECT_FALSE(editor.IsReadOnly());
            EXPECT_TRUE(editor.EditPanel->isVisibleTo(&editor));
            // The number offered for a new entry follows the existing ones: one record in the
            // label table, so 2.
            EXPECT_EQ("2", FromQString(editor.EditNmat->text()));
            editor.EditName->setText(ToQString("09Г2С"));
            editor.EditGost->setText(ToQString("ГОСТ 19281"));
            editor.AddRowClick();
            // The rows are entered as 350 and then 20, out of order on purpose, to see them sorted
            // in the file.
            FillRow(*editor.Table, 0, GoodRow(layout, "350"));
            editor.AddRowClick();
            FillRow(*editor.Table, 1, GoodRow(layout, "20"));
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
        });
        // Blocks until the editor is closed and returns true on OK. The new row is then the
        // current one, which the GetCurrentText check relies on.
        EXPECT_TRUE(browser.AddMaterialRow());
        ASSERT_EQ(2, browser.Table->GetRowCount());
        // The number is one more than the largest of 500 and those in use: with only MAT12 present
        // that is 500 + 1.
        EXPECT_EQ("MAT501.dbf", browser.GetCurrentText("Файл"));
        EXPECT_FALSE(browser.Table->GetRow(1)->ReadOnly);

        // The browser has not been closed yet, so finding two records here shows that adding an
        // entry saves the label table at once.
        DBFHandle label = DBFOpen(Os(folder / "stlabel.dbf").c_str(), "rb");
        ASSERT_NE(nullptr, label);
        ASSERT_EQ(2, DBFGetRecordCount(label));
        EXPECT_EQ(std::string("09Г2С"), DBFReadStringAttribute(label, 1, 0));
        EXPECT_EQ(std::string("MAT501.dbf"), DBFReadStringAttribute(label, 1, 2));
        EXPECT_EQ(0, DBFReadIntegerAttribute(label, 1, 4));
        DBFClose(label);
        DBFHandle table = DBFOpen(Os(folder / "MAT501.dbf").c_str(), "rb");
        ASSERT_NE(nullptr, table);
        EXPECT_EQ(CountFields(layout), DBFGetFieldCount(table));
        ASSERT_EQ(2, DBFGetRecordCount(table));
        // The temperature 20 was typed second but is record 0, so the rows were sorted before
        // being written.
        EXPECT_DOUBLE_EQ(20.0, DBFReadDoubleAttribute(table, 0, 0));
        EXPECT_DOUBLE_EQ(350.0, DBFReadDoubleAttribute(table, 1, 0));
        // Column 8 is Poisson's ratio, the last column of this layout, for which GoodRow gives
        // 0.3.
        EXPECT_DOUBLE_EQ(0.3, DBFReadDoubleAttribute(table, 1, 8));
        // The handles are released before the deletion below, which has to remove this very file.
        DBFClose(table);

        // And it goes again, with its file.
        dialogs.Answer = idYes;
        browser.Table->SelectRow(1);
        // Yes answers the question about the file, so the entry and MAT501.dbf both go. The
        // polymer test below answers No and keeps the file.
        EXPECT_TRUE(browser.DeleteRow());
        EXPECT_EQ(1, browser.Table->GetRowCount());
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    // Does not return until the browser is closed, so the checks below see the final state of the
    // files.
    form->FindFrameAction("DBMaterialAESAction")->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(2, editors);
    EXPECT_FALSE(fs::exists(folder / "MAT501.dbf"));
    EXPECT_TRUE(fs::exists(folder / "MAT12.dbf"));
    DBFHandle label = DBFOpen(Os(folder / "stlabel.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, label);
    // shapelib counts records marked as deleted too, so a count of 1 means that the entry was
    // really taken out of the table.
    EXPECT_EQ(1, DBFGetRecordCount(label));
    EXPECT_EQ(std::string("MAT12.dbf"), DBFReadStringAttribute(label, 0, 2));
    DBFClose(label);
}

// Label entries point to coefficient records by number, counted from 1. Removing a record shifts
// those after it, so the numbers in the remaining entries have to move with them.
TEST_F(MaterialAttribWindowTest, DeletingAPolymerRenumbersTheCoefficientRecords)
{
    Start({});
    UseCatalogues();
    // The last cell links each entry to its record in KOEFF.DBF: 1, 2 and 3, in the order in which
    // the records are appended below. The classes 6 and 7 are polymers.
    WriteTable("MATERIALS/OIL2/stlabel.dbf", GetLabelLayout(4),
               {{"ПЭ 80", "", "MAT501.dbf", "", "6", "1"},
                {"ПЭ 100", "", "MAT502.dbf", "", "6", "2"},
                {"ПП", "", "MAT503.dbf", "", "7", "3"}});
    const TCatalogueField* polymer = MaterialPropertyLayout(202, true);
    for (const char* name : {"MATERIALS/OIL2/MAT501.dbf", "MATERIALS/OIL2/MAT502.dbf", "MATERIALS/OIL2/MAT503.dbf"})
        WriteTable(name, polymer, {{"20", "0.0002", "0.4"}});
    // Created empty so that the first record appended becomes number 1.
    WriteTable("MATERIALS/OIL2/KOEFF.DBF", KoeffTableLayout(), {});
    const fs::path folder = root / "DB" / "MATERIALS" / "OIL2";
    const std::string koeff = Os(folder / "KOEFF.DBF");
    for (const char* name : {"ПЭ 80", "ПЭ 100", "ПП"}) {
        TKoeffRecord record;
        record.Name = name;
        // AppendKoeffRecord returns the number of the new record, so 0 can only mean that nothing
        // was added.
        ASSERT_NE(0, AppendKoeffRecord(koeff, record));
    }

    bool seen = false;
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        seen = true;
        ASSERT_EQ(3, browser.Table->GetRowCount());
        // The file is kept on No; the entry and its coefficients go.
        dialogs.Answer = idNo;
        browser.Table->SelectRow(1);
        // Row 1 is the entry with record 2. With that record gone, the third entry's record 3
        // becomes 2, while the first entry keeps 1.
        EXPECT_TRUE(browser.DeleteRow());
        ASSERT_EQ(2, browser.Table->GetRowCount());
        EXPECT_EQ("1", browser.Table->GetRow(0)->GetCell(5));
        EXPECT_EQ("2", browser.Table->GetRow(1)->GetCell(5));
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    form->FindFrameAction("DBMaterialOIL2Action")->trigger();
    ASSERT_TRUE(seen);
    // The answer No concerns only the grade's own table; its entry and its coefficient record are
    // gone all the same.
    EXPECT_TRUE(fs::exists(folder / "MAT502.dbf"));
    DBFHandle label = DBFOpen(Os(folder / "stlabel.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, label);
    ASSERT_EQ(2, DBFGetRecordCount(label));
    // The same numbers as in the grid are expected on disk, so the shift was saved and not only
    // displayed.
    EXPECT_EQ(1, DBFReadIntegerAttribute(label, 0, 5));
    EXPECT_EQ(2, DBFReadIntegerAttribute(label, 1, 5));
    DBFClose(label);
    DBFHandle table = DBFOpen(koeff.c_str(), "rb");
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(2, DBFGetRecordCount(table));
    EXPECT_EQ(std::string("ПЭ 80"), DBFReadStringAttribute(table, 0, 0));
    // The record of the third entry now stands second, which is where the renumbered entry points.
    // A mismatch here would give a grade the coefficients of another.
    EXPECT_EQ(std::string("ПП"), DBFReadStringAttribute(table, 1, 0));
    DBFClose(table);
}

// Changes the class of an existing steel grade to a polymer and follows the effect through three
// files: the coefficient table gains a record, the label entry gets its class and number, and the
// grade's own table is rewritten with other columns.
TEST_F(MaterialAttribWindowTest, AGradeThatBecomesAPolymerGetsANewCoefficientRecord)
{
    Start({});
    UseCatalogues();
    const TCatalogueField* steel = MaterialPropertyLayout(202, false);
    WriteTable("MATERIALS/OIL2/stlabel.dbf", GetLabelLayout(4), {{"Сталь", "", "MAT501.dbf", "", "0", "0"}});
    WriteTable("MATERIALS/OIL2/MAT501.dbf", steel, {GoodRow(steel, "20")});
    WriteTable("MATERIALS/OIL2/KOEFF.DBF", KoeffTableLayout(), {});
    const fs::path folder = root / "DB" / "MATERIALS" / "OIL2";
    const std::string koeff = Os(folder / "KOEFF.DBF");
    TKoeffRecord other;
    other.Name = "ПЭ 100";
    // Record 1 is taken by another grade beforehand, so the grade under test must get 2. With an
    // empty table a wrong fixed number 1 would go unnoticed.
    ASSERT_EQ(1, AppendKoeffRecord(koeff, other));

    bool seen = false;
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        seen = true;
        ASSERT_EQ(1, browser.Table->GetRowCount());
        browser.Table->SelectRow(0);
        OnModal<TMaterialAttribDlg>([&](TMaterialAttribDlg& editor) {
            EXPECT_FALSE(editor.IsReadOnly());
            EXPECT_EQ(CountFields(steel), editor.Table->GetColCount());
            // isHidden looks at the widget's own state, so the answer does not depend on whether
            // its parents are on screen.
            EXPECT_TRUE(editor.PanelPolimer->isHidden());
            // Across the polymer boundary the rows go, after the question.
            dialogs.Answer = idYes;
            // Going from class 0 to class 7 crosses from steel to polymer. The answer is set
            // beforehand because cbTypeChange asks its question before it returns.
            editor.cbType->setCurrentIndex(7);
            editor.cbTypeChange(7);
            EXPECT_EQ("Содержимое таблицы будет удалено!\nИзменить тип материала?", dialogs.Messages.back());
            EXPECT_EQ(0, editor.Table->GetRowCount());
            // The grid now has the polymer layout, three columns as in the rows of the previous
            // test.
            EXPECT_EQ(3, editor.Table->GetColCount());
            EXPECT_FALSE(editor.PanelPolimer->isHidden());
            EXPECT_FALSE(editor.gbKriv2->isHidden());
            editor.AddRowClick();
            FillRow(*editor.Table, 0, {"20", "0.0002", "0.4"});
            // Two inputs from different groups are filled, so that each can be traced to its own
            // field of the coefficient record: this one to field 6, EditK[3] to field 13.
            editor.EditBranch2[0]->setText(QStringLiteral("2.5"));
            editor.EditK[3]->setText(QStringLiteral("1.1"));
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
            EXPECT_FALSE(editor.isVisible());
        });
        browser.AttribClick();
        // The entry had 0 here, no record; now it names the one appended after that of the other
        // grade.
        EXPECT_EQ("2", browser.GetCurrentText("KID"));
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    form->FindFrameAction("DBMaterialOIL2Action")->trigger();
    ASSERT_TRUE(seen);
    DBFHandle table = DBFOpen(koeff.c_str(), "rb");
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(2, DBFGetRecordCount(table));
    EXPECT_EQ(std::string("ПЭ 100"), DBFReadStringAttribute(table, 0, 0));
    EXPECT_EQ(std::string("Сталь"), DBFReadStringAttribute(table, 1, 0));
    // Field 1 holds the record's own number, which has to agree with its position, counted from 1,
    // and with the number kept in the label.
    EXPECT_EQ(2, DBFReadIntegerAttribute(table, 1, 1));
    EXPECT_DOUBLE_EQ(2.5, DBFReadDoubleAttribute(table, 1, 6));
    EXPECT_DOUBLE_EQ(1.1, DBFReadDoubleAttribute(table, 1, 13));
    DBFClose(table);
    DBFHandle label = DBFOpen(Os(folder / "stlabel.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(7, DBFReadIntegerAttribute(label, 0, 4));
    EXPECT_EQ(2, DBFReadIntegerAttribute(label, 0, 5));
    DBFClose(label);
    DBFHandle grade = DBFOpen(Os(folder / "MAT501.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, grade);
    // The file keeps its name but has lost its steel columns, so the table was created anew with
    // the polymer layout and not just refilled.
    EXPECT_EQ(3, DBFGetFieldCount(grade));
    ASSERT_EQ(1, DBFGetRecordCount(grade));
    EXPECT_DOUBLE_EQ(0.4, DBFReadDoubleAttribute(grade, 0, 2));
    DBFClose(grade);
}

TEST_F(MaterialAttribWindowTest, NormTwoHidesItsYieldColumnsAndKeepsThem)
{
    Start({});
    // The editor is built directly and never executed, so no handler is needed; Validate and
    // MakeMat are called in place of the OK button.
    TMaterialAttribDlg editor(form.get(), 2, 1);
    const TCatalogueField* layout = MaterialPropertyLayout(2, false);
    ASSERT_EQ(CountFields(layout), editor.Table->GetColCount());
    for (int c = 0; c < editor.Table->GetColCount(); ++c) {
        const std::string name = layout[c].Name;
        // Every column of the layout is present in the grid, and only the two named here are
        // invisible. Cell indexes therefore still match the layout.
        EXPECT_EQ(name != "RPT" && name != "RMTT", editor.Table->GetColumn(c)->Visible) << name;
    }
    editor.EditName->setText(QStringLiteral("X"));
    editor.AddRowClick();
    std::vector<std::string> row = GoodRow(layout, "20");
    // Replaces the 200 from GoodRow by a negative value, which has to pass Validate and reach
    // Values[2] unchanged.
    row[2] = "-1";
    FillRow(*editor.Table, 0, row);
    EXPECT_TRUE(editor.Validate());
    // MakeMat hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TMat> made(editor.MakeMat());
    ASSERT_EQ(1, made->GetCount());
    EXPECT_FLOAT_EQ(-1.0f, made->At(0)->Values[2]);
}

TEST_F(MaterialAttribWindowTest, TheCatalogueAddsADetailEntryAndDeletesItWithItsTable)
{
    Start({});
    UseCatalogues();
    // One pipe row in the order of the detail layout. It serves both as the delivered table and as
    // the input typed for the new entry.
    const std::vector<std::string> pipe = {"100", "108", "4", "0", "10.26", "0", "0", "0", "0", "ГОСТ 8732-78", ""};
    // The fourth cell is the kind of the detail; the same 0 is passed to AddDetailRow below.
    WriteTable("PIPES/PIPELBL.dbf", GetLabelLayout(15), {{"Трубы бесшовные", "ГОСТ 8732-78", "pipes12.dbf", "0"}});
    WriteTable("PIPES/pipes12.dbf", GetDetailLayout(15, 0), {pipe});
    const fs::path folder = root / "DB" / "PIPES";

    bool seen = false;
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        seen = true;
        ASSERT_EQ(1, browser.Table->GetRowCount());
        // Cancel in the editor adds nothing.
        OnModal<TDetailAttribDlg>([&](TDetailAttribDlg& editor) { editor.reject(); });
        // A cancelled editor must leave no trace: no row and no file. The number 501 therefore
        // stays free for the next attempt.
        EXPECT_FALSE(browser.AddDetailRow(0));
        EXPECT_EQ(1, browser.Table->GetRowCount());
        EXPECT_FALSE(fs::exists(folder / "PIPES501.dbf"));

        OnModal<TDetailAttribDlg>([&](TDetailAttribDlg& editor) {
            EXPECT_FALSE(editor.IsReadOnly());
            editor.EditName->setText(ToQString("Свои трубы"));
            editor.EditGost->setText(ToQString("ТУ 14-3-1"));
            editor.AddRowClick();
            ASSERT_EQ(1, editor.Table->GetRowCount());
            FillRow(*editor.Table, 0, pipe);
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
        });
        EXPECT_TRUE(browser.AddDetailRow(0));
        ASSERT_EQ(2, browser.Table->GetRowCount());
        EXPECT_EQ("PIPES501.dbf", browser.GetCurrentText("Файл"));
        EXPECT_EQ("Свои трубы", browser.GetCurrentText("Описание"));
        // 501 is in use now, so the following entry would get 502.
        EXPECT_EQ(502, browser.NextUserFileNumber("PIPES"));
        TDetailRows rows;
        // Read from disk while the browser is still open: the new table is written when the entry
        // is added.
        ASSERT_TRUE(ReadDetailRows(Os(folder / "PIPES501.dbf"), rows));
        EXPECT_EQ(1u, rows.Rows.size());

        dialogs.Answer = idYes;
        browser.Table->SelectRow(1);
        EXPECT_TRUE(browser.DeleteRow());
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    form->FindFrameAction("DBPipeAction")->trigger();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(fs::exists(folder / "PIPES501.dbf"));
    EXPECT_TRUE(fs::exists(folder / "pipes12.dbf"));
    DBFHandle label = DBFOpen(Os(folder / "PIPELBL.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(1, DBFGetRecordCount(label));
    DBFClose(label);
}

// The editor is opened for a new material and the browser from inside it. The source table lacks a
// column, so the test also covers how a shorter table is brought to the full layout.
TEST_F(MaterialAttribWindowTest, ANewMaterialTakesACopyOfADatabaseGrade)
{
    Start({});
    UseCatalogues();
    // The norm decides which database FromDBClick offers; with 0 it is the one kept in
    // MATERIALS/AES.
    document->NormCode = 0;
    const TCatalogueField* full = MaterialPropertyLayout(0, false);
    // An old table without its Poisson column.
    std::vector<TCatalogueField> shorter(full, full + CountFields(full) - 1);
    shorter.push_back({nullptr, nullptr, 0, 0, 0});
    std::vector<std::string> cells = GoodRow(full, "20");
    // The row is cut by the same last column, so cells and fields still match.
    cells.pop_back();
    WriteTable("MATERIALS/AES/stlabel.dbf", GetLabelLayout(1), {{"20", "ГОСТ 1050", "MAT12.dbf", "", "0", "0"}});
    WriteTable("MATERIALS/AES/MAT12.dbf", shorter.data(), {cells});
    const int count = document->Materials.GetCount();

    bool editorSeen = false;
    bool browserSeen = false;
    OnModal<TMaterialAttribDlg>([&](TMaterialAttribDlg& editor) {
        editorSeen = true;
        EXPECT_EQ(0, editor.Table->GetRowCount());
        OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
            browserSeen = true;
            EXPECT_EQ("Выбор БД по материалам (АЭС)", FromQString(browser.windowTitle()));
            browser.Table->SelectRow(0);
            QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
        });
        editor.FromDBClick();
        ASSERT_EQ(1, editor.Table->GetRowCount());
        // The file has only columns 0 to 7, so the 0.3 in column 8 was supplied when the table was
        // read.
        EXPECT_EQ("0.3", editor.Table->GetRow(0)->GetCell(8));
        EXPECT_EQ("20", FromQString(editor.EditName->text()));
        // A copy, not a link.
        EXPECT_TRUE(editor.EditNmat->text().isEmpty());
        EXPECT_FALSE(editor.cbLinkDB->isChecked());
        EXPECT_FALSE(editor.IsReadOnly());
        QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
    });
    // The result is the index of the new material, counted from 0: with `count` materials before,
    // the new one stands at `count`.
    EXPECT_EQ(count, AddMaterialFromDialog());
    ASSERT_TRUE(editorSeen);
    ASSERT_TRUE(browserSeen);
    ASSERT_EQ(count + 1, document->Materials.GetCount());
    const TMat* made = document->Materials.At(count);
    // The name, standard and numbers come from the database, but Code 0 leaves the grade
    // independent of that record.
    EXPECT_EQ(0, made->Code);
    EXPECT_EQ("ГОСТ 1050", made->Standard);
    ASSERT_EQ(1, made->GetCount());
    EXPECT_FLOAT_EQ(0.3f, made->At(0)->Values[8]);
}

TEST_F(MaterialAttribWindowTest, ClosingTheSealCatalogueWritesItsGridBack)
{
    Start({});
    UseCatalogues();
    WriteTable("FLANGES/FLLABEL.dbf", GetLabelLayout(22), {{"1", "А", "FL1.DBF"}, {"2", "Б", "FL2.DBF"}});
    // "Закрыть" is the window's only way out: Esc and the close box run it too.
    enum TWay { Click, Escape, CloseBox };
    // Each round starts from the file the previous one left, so each way of closing writes its own
    // letter. A round that saved nothing would still show the letter before it.
    for (const auto& [way, text] : {std::pair{Click, "В"}, std::pair{Escape, "Г"}, std::pair{CloseBox, "Д"}}) {
        bool seen = false;
        // The structured bindings are captured by explicit copies, since C++17 does not let a
        // lambda capture them by name.
        OnModal<TDetailSortDlg>([&, way = way, text = text](TDetailSortDlg& browser) {
            seen = true;
            ASSERT_EQ(2, browser.Table->GetRowCount());
            // "Свойства" waits for a current row.
            browser.Table->clearSelection();
            EXPECT_FALSE(browser.AttribBtn->isEnabled());
            EXPECT_FALSE(browser.AttribAction->isEnabled());
            browser.Table->SelectRow(0);
            EXPECT_TRUE(browser.AttribBtn->isEnabled());
            EXPECT_TRUE(browser.AttribAction->isEnabled());
            browser.Table->GetRow(1)->SetCell(1, text);
            // This edit has to be lost: the file must still hold "2" in the first column after
            // closing, while the text in the second column is saved.
            browser.Table->GetRow(1)->SetCell(0, "9");
            if (way == Click)
                QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
            else if (way == Escape)
                QTest::keyClick(&browser, Qt::Key_Escape);
            else
                browser.close();
        });
        form->FindFrameAction("DBFlangeAction")->trigger();
        ASSERT_TRUE(seen) << text;
        TDetailRows rows;
        // Read after trigger has returned, through the program's own lookup of the file, which
        // leads to the folder set by UseCatalogues.
        ASSERT_TRUE(ReadDetailRows(ResolveCatalogueFile(GetLabelFile(22)), rows));
        ASSERT_EQ(2u, rows.Rows.size());
        EXPECT_EQ(text, rows.Rows[1][1]);
        // The first column is not written back.
        EXPECT_EQ("2", rows.Rows[1][0]);
        EXPECT_EQ("FL2.DBF", rows.Rows[1][2]);
    }
}

TEST_F(MaterialAttribWindowTest, RowLimitsAndAClassChangeOnTheSameSide)
{
    Start({});
    TMaterialAttribDlg editor(form.get(), 202, 1);
    // Adding rows one by one is not limited to 1024; the limit applies to copying a row and to the
    // import. The steps below show this by copying at 1024, which is refused, and adding once
    // more, which gives 1025.
    for (int i = 0; i < 1024; ++i)
        editor.AddRowClick();
    ASSERT_EQ(1024, editor.Table->GetRowCount());
    editor.Table->SelectRow(0);
    editor.DublicateClick();
    EXPECT_EQ(1024, editor.Table->GetRowCount());
    EXPECT_EQ("Превышение допустимого числа строк", dialogs.Messages.back());
    editor.AddRowClick();
    EXPECT_EQ(1025, editor.Table->GetRowCount());
    // Steel to steel keeps the rows and asks nothing.
    const std::size_t asked = dialogs.Messages.size();
    editor.cbType->setCurrentIndex(1);
    editor.cbTypeChange(1);
    EXPECT_EQ(1025, editor.Table->GetRowCount());
    // Compared with the count taken before the change: classes 0 and 1 share one layout, so there
    // is nothing to ask.
    EXPECT_EQ(asked, dialogs.Messages.size());
    EXPECT_EQ(1, editor.GetClass());
    // To a polymer, answered No: the class and the rows stay.
    dialogs.Answer = idNo;
    editor.cbType->setCurrentIndex(6);
    editor.cbTypeChange(6);
    // The combo box was set to 6 by the test, but the editor's class is still 1, because the
    // refused change was not carried out.
    EXPECT_EQ(1, editor.GetClass());
    EXPECT_EQ(1025, editor.Table->GetRowCount());
    EXPECT_TRUE(editor.PanelPolimer->isHidden());
    // An import of more lines than the grid holds keeps 1024 and says so.
    const fs::path text = root / "many.txt";
    {
        // The inner block closes the stream, so the whole file is on disk before the import reads
        // it.
        std::ofstream out(text);
        // Temperatures run from 20 to 1049. The first 1024 lines are kept, so the last row is 20 +
        // 1023 = 1043.
        for (int i = 0; i < 1030; ++i)
            out << 20 + i << " 200000 250 400 180 0.0000115 0.8 0.3 0.3 0.3 0.3 0.3 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    }
    // Cleared so that exactly one message for the whole import can be checked, not one for each of
    // the six lines left out.
    dialogs.Messages.clear();
    ASSERT_TRUE(editor.ImportFromFile(text.string()));
    // The grid held 1025 rows before, so the import replaces the old rows and does not add to
    // them.
    EXPECT_EQ(1024, editor.Table->GetRowCount());
    EXPECT_EQ("1043", editor.Table->GetRow(1023)->GetCell(0));
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ("Превышение допустимого числа строк", dialogs.Messages.back());
}

// New entries number after the largest of 500 and the numbers in use, gaps
// or not; an entry numbered 500 may be edited but not deleted; a new entry
// of a kind the filter hides joins the filter.
TEST_F(MaterialAttribWindowTest, NewEntriesNumberAfterTheLargestAndTheFilterTakesTheirKind)
{
    Start({});
    UseCatalogues();
    // The numbers 730, 500 and 12 cover the user's range, its border and the delivered range. The
    // file names also differ in letter case, which must not matter when they are parsed.
    WriteTable("TEES/TEELBL.dbf", GetLabelLayout(21),
               {{"Свои сварные", "", "TSVAR730.dbf", "1001"},
                {"Граница", "", "TSVAR500.DBF", "1001"},
                {"Поставленные", "", "tsvar12.dbf", "1001"}});
    TDetailSortDlg browser(form.get(), 21, DetailSortEdit);
    // The filter is set before loading, so the catalogue shows kind 1001 from the start.
    browser.AddFilterType(1001);
    ASSERT_TRUE(browser.LoadCatalogue());
    ASSERT_EQ(3, browser.Table->GetRowCount());
    // The largest of 500, 730, 500 and 12 is 730, giving 731. No file starts with TSVSN, so that
    // prefix begins at 501.
    EXPECT_EQ(731, browser.NextUserFileNumber("TSVAR"));
    EXPECT_EQ(501, browser.NextUserFileNumber("TSVSN"));
    // The two properties have different borders: below 500 a row is read-only, and only above 500
    // can it be deleted. 500 itself is neither.
    const struct {
        int row;
        bool readOnly, deletable;
    } cases[] = {{0, false, true}, {1, false, false}, {2, true, false}};
    for (const auto& c : cases) {
        browser.Table->SelectRow(c.row);
        EXPECT_EQ(c.readOnly, browser.Table->GetRow(c.row)->ReadOnly) << c.row;
        EXPECT_EQ(c.deletable, browser.CanDeleteCurrent()) << c.row;
        EXPECT_EQ(c.deletable, browser.DeleteAction->isEnabled()) << c.row;
        EXPECT_EQ(c.deletable, browser.DeleteBtn->isEnabled()) << c.row;
    }
    browser.Table->SelectRow(1);
    EXPECT_FALSE(browser.DeleteRow());
    EXPECT_EQ("Данная строка добавлена разработчиком!\nЕё удалить нельзя!", dialogs.Messages.back());
    EXPECT_EQ(3, browser.Table->GetRowCount());

    OnModal<TDetailAttribDlg>([](TDetailAttribDlg& editor) {
        editor.EditName->setText(ToQString("С накладкой"));
        editor.AddRowClick();
        QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
    });
    // Kind 2001 selects the prefix TSVSN. It is not in the filter yet, so without being added
    // there the new entry would vanish at the next FillTable.
    ASSERT_TRUE(browser.AddDetailRow(2001));
    EXPECT_EQ("TSVSN501.dbf", browser.GetCurrentText("Файл"));
    EXPECT_EQ((std::vector<int>{1001, 2001}), browser.GetFilter());
    browser.FillTable();
    // Filled again from the catalogue: three rows of kind 1001 and the new one.
    ASSERT_EQ(4, browser.Table->GetRowCount());
    EXPECT_EQ("С накладкой", browser.Table->GetRow(3)->GetCell(0));
    EXPECT_TRUE(fs::exists(root / "DB" / "TEES" / "TSVSN501.dbf"));

    // After a deletion the buttons follow the row that is current then,
    // not the deleted one.
    browser.Table->SelectRow(0);
    ASSERT_TRUE(browser.DeleteRow());
    EXPECT_EQ(3, browser.Table->GetRowCount());
    // Which row is current after a deletion, if one is at all, is left open, so the expectations
    // are worked out from the grid's own answer.
    const int current = browser.Table->GetCurrentRow();
    EXPECT_EQ(current >= 0, browser.AttribAction->isEnabled());
    EXPECT_EQ(browser.CanDeleteCurrent(), browser.DeleteAction->isEnabled()) << current;
    EXPECT_EQ(browser.CanDeleteCurrent(), browser.DeleteBtn->isEnabled()) << current;
    // Of the rows left, only the new TSVSN501 could be deleted, so false means that the selection
    // did not jump to it.
    EXPECT_FALSE(browser.CanDeleteCurrent()) << current;
}

// A grade linked to the database opens read-only and says when it no longer
// matches its record; unlinking it makes it the project's own.
TEST_F(MaterialAttribWindowTest, ALinkedGradeWarnsOfADifferentRecordAndUnlinks)
{
    Start({});
    UseCatalogues();
    const TCatalogueField* layout = MaterialPropertyLayout(0, false);
    WriteTable("MATERIALS/AES/stlabel.dbf", GetLabelLayout(1), {{"20", "ГОСТ 1050", "MAT12.dbf", "", "0", "0"}});
    WriteTable("MATERIALS/AES/MAT12.dbf", layout, {GoodRow(layout, "20")});
    // The first round uses the numbers of the database record, the second a row at 100 instead of
    // 20. Only the second one may warn.
    for (const bool same : {true, false}) {
        std::unique_ptr<TMat> grade(TMat::CreateForNorm(0));
        grade->SetName("20");
        grade->Standard = "ГОСТ 1050";
        // The code is the number of the database record counted from 1, and shows up in EditNmat;
        // here it points to the only entry.
        grade->Code = 1;
        const std::vector<std::string> cells = GoodRow(layout, same ? "20" : "100");
        THarmat* row = grade->AddRow();
        for (std::size_t c = 0; c < cells.size(); ++c)
            row->Values[c] = CellFloat(cells[c]);
        // Cleared before the editor is created, because the comparison with the database takes
        // place in its constructor.
        dialogs.Balloons.clear();
        // The editor gets a plain pointer and the test keeps ownership. The grade is declared
        // first and so is destroyed after the editor.
        TMaterialAttribDlg editor(form.get(), grade.get(), 0);
        EXPECT_TRUE(editor.IsReadOnly()) << same;
        EXPECT_TRUE(editor.cbLinkDB->isChecked());
        EXPECT_EQ("1", FromQString(editor.EditNmat->text()));
        EXPECT_EQ(same ? std::vector<std::string>{} : std::vector<std::string>{"Характеристики материала не соответствуют БД!"},
                  dialogs.Balloons);
        if (same)
            continue;
        editor.LinkDBDblClick();
        EXPECT_FALSE(editor.IsReadOnly());
        EXPECT_FALSE(editor.cbLinkDB->isChecked());
        EXPECT_TRUE(editor.EditNmat->text().isEmpty());
        std::unique_ptr<TMat> made(editor.MakeMat());
        EXPECT_EQ(0, made->Code);
        ASSERT_EQ(1, made->GetCount());
        // Unlinking keeps the grade's own numbers: 100 stays and is not replaced by the 20 of the
        // record.
        EXPECT_FLOAT_EQ(100.0f, made->At(0)->Values[0]);
    }
}
