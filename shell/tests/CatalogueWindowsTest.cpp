// The catalogue windows as the started program opens them: the elbow page's
// catalogue button, the browser over a fixture catalogue folder, the table
// editor, and the catalogue menu in editing mode.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "DetailAttribForm.h"
#include "DetailSortForm.h"
#include "DocumentFixture.h"
#include "ElbowPage.h"
#include "ElementSheet.h"
#include "AttributeBox.h"
#include "EditEx.h"
#include "MainFormFixture.h"
#include "MainRefresh.h"
#include "MyTable.h"
#include "PipeCatalogueChooser.h"
#include "ProfileKinds.h"
#include "QtText.h"
#include "SmallDialogs.h"

#include <QListWidget>
#include <fstream>
#include <tuple>

namespace {

// Runs the action on the first modal window of the class that appears.
template <class T> void OnModal(std::function<void(T&)> act)
{
    // Modal windows block their caller in a nested event loop, so the test cannot act on them in
    // sequence. A timer polled every 5 ms still fires inside that loop. Arm it before the call
    // that opens the window. It fails nothing by itself if the window stays away, which is why
    // callers set a flag in the handler and check it afterwards.
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // A modal window of another class is passed over until the next tick, so a handler for an
        // inner dialog can be armed while the outer one is still on top.
        if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the handler runs: act may open a further modal window, whose event
            // loop would let this timer fire again and run act twice. deleteLater waits for the
            // return to the event loop, so the lambda and its copy of act outlive the call.
            timer->stop();
            timer->deleteLater();
            act(*window);
        }
    });
    timer->start();
}

// Builds one row for the elbow layout, 17 cells addressed by column index. Both stru (cell 5) and
// s (cell 7) are walls, but it is s that reaches the elbow: the row made with stru 8 and s 9
// leaves the elbow with S 9.
std::vector<std::string> ElbowRow(float dtru, float stru, float dh, float s, float r, float angle, float mass)
{
    std::vector<std::string> cells(17, "0");
    cells[0] = "Отвод";
    cells[1] = "";
    cells[15] = "";
    const auto text = [](float v) { return FloatCellText(v); };
    cells[4] = text(dtru);
    cells[5] = text(stru);
    cells[6] = text(dh);
    cells[7] = text(s);
    // Fixed for each row; the elbow test expects it back as Ovality 1.5.
    cells[10] = "1.5";
    cells[11] = text(r);
    cells[12] = text(angle);
    cells[16] = text(mass);
    return cells;
}

// Gives each test a catalogue folder below its own root, so tables written by one test do not
// reach the real database. Tests call Start first, then UseCatalogues, then WriteTable; those
// which read no table skip the last two.
class CatalogueWindowsTest : public MainFormTest {
protected:
    // The fixture catalogues under the test's own database folder.
    void UseCatalogues()
    {
        // PublishDatabaseFolder takes no argument, so the new folder has to be set before it is
        // called.
        DatabaseFolder = (root / "DB").string();
        PublishDatabaseFolder();
    }
    void WriteTable(const std::string& relative, const TCatalogueField* layout,
                    const std::vector<std::vector<std::string>>& rows)
    {
        const fs::path path = root / "DB" / relative;
        // Writing a file does not create its folder, so each catalogue's subfolder is made here on
        // first use.
        fs::create_directories(path.parent_path());
        // An ASSERT leaves just this helper, not the calling test; the failure is recorded and the
        // test goes on without the table.
        ASSERT_TRUE(SaveDetailTable(path.string(), layout, rows)) << path;
    }
    // Returns null if the run refuses the elbow, so callers assert on the result before using it.
    TElbow* AddElbow()
    {
        TSuperElement* run = AddPipeRun(*document, 1, 1, 2, 3);
        // Turning the second section along Y gives the run its right angle; the test checks for 90
        // degrees, the angle of its catalogue rows.
        run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
        run->UpdateGeometry();
        TElbow* elbow = run->InsertElbow(1, 300.0f, nullptr);
        if (elbow != nullptr) {
            // 219 by 8 agrees with the second row of OGNUT1.DBF and with no row of OGNUT2.DBF, so
            // one entry and one row can be told from the rest.
            elbow->Dh = 219.0f;
            elbow->S = 8.0f;
            elbow->SetVariantCount(document->LoadVariants.GetCount());
        }
        return elbow;
    }
};

} // namespace

// Two dialogs are nested here: the page's button opens the browser, and the browser's OK leads to
// the editor. Both handlers are armed ahead and run inside the OnBtnClick call, so the checks
// after it see the finished elbow.
TEST_F(CatalogueWindowsTest, TheElbowPageTakesARowOfTheChosenEntryAsOneStep)
{
    Start({});
    UseCatalogues();
    // Two entries: the second for other pipes; the first holds the elbow's
    // sizes in its second row.
    WriteTable("ELBOWS/ELBLBL.dbf", GetLabelLayout(19),
               {{"Отводы крутоизогнутые", "ГОСТ 17375-2001", "OGNUT1.DBF", "1001"},
                {"Отводы для 273", "ГОСТ 17375-2001", "OGNUT2.DBF", "1001"}});
    // The matching row differs from the elbow in wall (9 against 8), so a changed S proves that
    // the row was really taken over and not just found.
    WriteTable("ELBOWS/OGNUT1.DBF", GetDetailLayout(19, 1001),
               {ElbowRow(159, 6, 159, 6, 225, 90, 20), ElbowRow(219, 8, 219, 9, 400, 90, 100)});
    WriteTable("ELBOWS/OGNUT2.DBF", GetDetailLayout(19, 1001), {ElbowRow(273, 10, 273, 10, 400, 90, 50)});

    TElbow* elbow = AddElbow();
    ASSERT_NE(nullptr, elbow);
    // The weight is replaced along with the sizes: the row's 100 kg make 981 N, spread over an arc
    // of 90 degrees at 400 mm, about 628.3 mm, which gives about 1.561 N/mm. The old value is kept
    // to compare after the undo.
    const float weightBefore = elbow->Qmat;
    // Leaves the elbow as the single selected element before the sheet is placed for the
    // selection.
    document->ClearSelection();
    document->SelectSegment(elbow);
    PlaceElementSheet();
    ASSERT_NE(nullptr, ElementSheet);
    TPrpPage* found = ElementSheet->FindPage("Отвод", true);
    ASSERT_NE(nullptr, found);
    // The page has to be shown first, as the cast below takes the sheet's current page.
    ElementSheet->ShowPage(found);
    auto* page = dynamic_cast<TElbowPage*>(ElementSheet->GetCurrentPage());
    ASSERT_NE(nullptr, page);
    // GetBendAngle answers in radians; the factor is 180 divided by pi.
    ASSERT_NEAR(90.0, elbow->GetBendAngle() * 57.29577951308232, 1e-3);
    const int steps = document->GetUndoList().GetCount();

    bool browserSeen = false;
    bool editorSeen = false;
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        browserSeen = true;
        EXPECT_EQ("Выбор из БД по отводам", FromQString(browser.windowTitle()));
        ASSERT_EQ(2, browser.Table->GetRowCount());
        EXPECT_EQ("Гнутые и крутоизогнутые", browser.Table->GetRow(0)->GetCell(3));
        // The entry with the elbow's sizes bright, the other shaded.
        const std::uint32_t window = CatalogueWindowColor(*browser.Table);
        EXPECT_EQ(window, browser.Table->GetRow(0)->GetColor());
        EXPECT_NE(window, browser.Table->GetRow(1)->GetColor());
        // Compares the lowest colour byte alone: a smaller value there means the shaded row is
        // darker than the window, not merely different.
        EXPECT_LT(browser.Table->GetRow(1)->GetColor() & 0xFF, window & 0xFF);
        browser.Table->SelectRow(0);
        // Armed before OK is clicked, because that click brings the editor up. While the browser
        // is still the active modal window this handler keeps waiting.
        OnModal<TDetailAttribDlg>([&](TDetailAttribDlg& editor) {
            editorSeen = true;
            EXPECT_EQ("Характеристики отводов", FromQString(editor.windowTitle()));
            ASSERT_EQ(2, editor.Table->GetRowCount());
            // The row of the elbow's sizes preselected, the other shaded.
            EXPECT_EQ(1, editor.Table->GetCurrentRow());
            EXPECT_NE(editor.Table->GetRow(0)->GetColor(), editor.Table->GetRow(1)->GetColor());
            EXPECT_EQ("Отводы крутоизогнутые", FromQString(editor.EditName->text()));
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(10203040));
    EXPECT_TRUE(browserSeen);
    EXPECT_TRUE(editorSeen);
    EXPECT_EQ(219.0f, elbow->Dh);
    EXPECT_EQ(9.0f, elbow->S);
    EXPECT_EQ(400.0f, elbow->R);
    EXPECT_EQ(1.5f, elbow->Ovality);
    // 100 kg over a quarter circle of 400 mm.
    EXPECT_NEAR(100.0 * 9.81 / (90.0 * 0.017453292519943295 * 400.0), elbow->Qmat, 1e-5);
    // All the fields changed above count as a single step, so one Undo has to bring back both the
    // wall and the weight.
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    document->Undo();
    EXPECT_EQ(8.0f, elbow->S);
    EXPECT_EQ(weightBefore, elbow->Qmat);
}

TEST_F(CatalogueWindowsTest, TheCatalogueMenuOpensThePipesForEditing)
{
    Start({});
    UseCatalogues();
    // Cells 1 and 2 are the diameter and wall, 108 by 4, and cell 4 is the mass per metre.
    const std::vector<std::string> pipe = {"100", "108", "4", "0", "10.26", "0", "0", "0", "0", "ГОСТ 8732-78", ""};
    // The numbers 499 and 500 stand on either side of the limit between delivered and user tables,
    // and the lower-case pipes12.dbf checks that the file name is judged without regard to case.
    WriteTable("PIPES/PIPELBL.dbf", GetLabelLayout(15),
               {{"Трубы бесшовные", "ГОСТ 8732-78", "pipes12.dbf", "0"},
                {"Свои трубы", "", "PIPES501.DBF", "1"},
                {"Последние поставленные", "", "PIPES499.DBF", "0"},
                {"Граница", "", "PIPES500.DBF", "0"}});
    // Just two of the four listed tables are written. The browser still shows four rows, since its
    // list comes from the label table alone.
    WriteTable("PIPES/pipes12.dbf", GetDetailLayout(15, 0), {pipe});
    WriteTable("PIPES/PIPES501.DBF", GetDetailLayout(15, 0), {pipe});

    bool seen = false;
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        seen = true;
        EXPECT_EQ("Редактирование БД по трубам", FromQString(browser.windowTitle()));
        // In editing there is nothing to choose or cancel, so one button remains and it reads as
        // closing the window.
        EXPECT_TRUE(browser.CancelBtn->isHidden());
        EXPECT_EQ("Закрыть", FromQString(browser.OkBtn->text()));
        ASSERT_EQ(4, browser.Table->GetRowCount());
        // A delivered entry (its name in lower case) is read-only, one of the user's is not;
        // the delivered numbers end below 500.
        EXPECT_TRUE(browser.Table->GetRow(0)->ReadOnly);
        EXPECT_FALSE(browser.Table->GetRow(1)->ReadOnly);
        EXPECT_TRUE(browser.Table->GetRow(2)->ReadOnly);
        EXPECT_FALSE(browser.Table->GetRow(3)->ReadOnly);
        // Cell 3 is the label row's last value turned into text: 1 here stands for the underground
        // pipelines, the same index the editor's combo box shows below.
        EXPECT_EQ("Подземные трубопроводы", browser.Table->GetRow(1)->GetCell(3));
        // The user's entry opens in the editor, editable, and OK writes it back.
        browser.Table->SelectRow(1);
        OnModal<TDetailAttribDlg>([&](TDetailAttribDlg& editor) {
            EXPECT_FALSE(editor.IsReadOnly());
            EXPECT_TRUE(editor.AddAction->isVisible());
            // The laying types, the entry's own chosen.
            ASSERT_EQ(2, editor.cbType->count());
            EXPECT_EQ("Трубопроводы на опорах", FromQString(editor.cbType->itemText(0)));
            EXPECT_EQ("Подземные трубопроводы", FromQString(editor.cbType->itemText(1)));
            EXPECT_EQ(1, editor.cbType->currentIndex());
            editor.Table->SelectRow(0);
            // The copy needs a current row, hence the SelectRow before it; one row becomes two.
            editor.DublicateClick();
            EXPECT_EQ(2, editor.Table->GetRowCount());
            QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
        });
        // The editor is dealt with first, then OK closes the browser, which lets the menu action's
        // trigger return.
        browser.AttribClick();
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    form->FindFrameAction("DBPipeAction")->trigger();
    EXPECT_TRUE(seen);
    // Read back from disk rather than from the editor, so the two rows prove that OK saved the
    // copy.
    TDetailRows rows;
    ASSERT_TRUE(ReadDetailRows((root / "DB" / "PIPES" / "PIPES501.DBF").string(), rows));
    EXPECT_EQ(2u, rows.Rows.size());
}

TEST_F(CatalogueWindowsTest, AMissingCatalogueIsReportedAndNothingIsChosen)
{
    Start({});
    UseCatalogues();
    // The diameter is set to a known value so that the check below can show a failed choice leaves
    // the pipe alone.
    TPipe pipe;
    pipe.Dh = 57.0f;
    EXPECT_FALSE(ChoosePipeFromCatalogue(pipe));
    ASSERT_FALSE(dialogs.Balloons.empty());
    EXPECT_EQ("Ошибка при чтении БД!", dialogs.Balloons.back());
    EXPECT_EQ(57.0f, pipe.Dh);
    // The caption is set all the same, by mode; the old petrochemical
    // materials have no prefix.
    for (const auto& [kind, mode, caption] :
         {std::tuple{3, DetailSortPick, "БД по материалам (НЕФТЕХИМ РТМ 38.001-94)"},
          std::tuple{4, DetailSortPick, "Выбор из БД по материалам (НЕФТЕХИМ ГОСТ 32388-2013)"},
          std::tuple{24, DetailSortChoose, "Выбор БД по акселерограммам"},
          std::tuple{3, DetailSortEdit, "БД по материалам (НЕФТЕХИМ РТМ 38.001-94)"}}) {
        // No handler is armed for this window: with no catalogue to read, ShowModal comes back
        // with 2 without waiting for an answer.
        TDetailSortDlg browser(nullptr, kind, mode);
        EXPECT_EQ(2, browser.ShowModal());
        EXPECT_EQ(caption, FromQString(browser.windowTitle())) << kind;
    }
}

// No grade ships: a material database without one says so over its empty
// list, in choosing and in editing, and says nothing once a grade is there.
TEST_F(CatalogueWindowsTest, AnEmptyMaterialDatabaseSaysWhyAndHowToAddAGrade)
{
    Start({});
    UseCatalogues();
    // A null Tells means that the note must be hidden. The two modes without a grade expect
    // different advice, as the button to press is reached differently from each.
    const struct {
        int Mode;
        bool WithGrade;
        const char* Tells;
    } cases[] = {
        {DetailSortChoose, false, "«Базы данных» (кнопка «Добавить»)"},
        {DetailSortEdit, false, "Марку вносит кнопка «Добавить»"},
        {DetailSortChoose, true, nullptr},
    };
    // The label table is written anew in each round, so the cases do not depend on one another's
    // rows.
    for (const auto& c : cases) {
        std::vector<std::vector<std::string>> grades;
        if (c.WithGrade)
            grades.push_back({"Марка 1", "", "MAT501.dbf", "", "0", "1"});
        // With no grades this still writes a table, one of zero rows. That is a different case
        // from a missing catalogue: the browser opens and shows its note.
        WriteTable("MATERIALS/TES/stlabel.dbf", GetLabelLayout(2), grades);
        bool seen = false;
        OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
            seen = true;
            EXPECT_EQ(c.WithGrade ? 1 : 0, browser.Table->GetRowCount());
            // isVisible is true in Qt only while the window itself is on screen, so this is
            // checked inside the handler and not on a dialog that was merely built.
            EXPECT_EQ(c.Tells != nullptr, browser.EmptyNote->isVisible()) << c.Mode;
            if (c.Tells != nullptr) {
                const std::string note = FromQString(browser.EmptyNote->text());
                EXPECT_NE(std::string::npos, note.find("нет ни одной марки")) << note;
                EXPECT_NE(std::string::npos, note.find(c.Tells)) << note;
            }
            // Closes the browser without choosing, so the empty list needs no row to be selected.
            browser.done(2);
        });
        TDetailSortRow row;
        ChooseDetailSortRow(2, c.Mode, row);
        EXPECT_TRUE(seen) << c.Mode;
    }
}

TEST_F(CatalogueWindowsTest, TheSpectrumChoiceHandsTheEntryByCaption)
{
    Start({});
    UseCatalogues();
    // This label layout has its own column order, with the file name second and two units after
    // it. The spectrum table itself is not written, as choosing an entry does not need it.
    WriteTable("SEISM/SPECTR/SPECTRLBL.dbf", GetLabelLayout(23),
               {{"Спектр площадки", "SPECTR501.DBF", "Гц", "g"}});
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        EXPECT_EQ("Выбор БД по спектрам", FromQString(browser.windowTitle()));
        // In choosing, even an entry numbered 501 is read-only; the pipe test shows such an entry
        // open to changes in editing mode.
        EXPECT_TRUE(browser.Table->GetRow(0)->ReadOnly);
        browser.Table->SelectRow(0);
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    TDetailSortRow row;
    ASSERT_TRUE(ChooseDetailSortRow(23, DetailSortChoose, row));
    // Values are looked up by column caption, so callers do not depend on the order of the columns
    // in the label layout.
    EXPECT_EQ("SPECTR501.DBF", row["Файл"]);
    EXPECT_EQ("Гц", row["Единицы изм. частоты"]);
    EXPECT_EQ("g", row["Единицы изм. ускорения"]);
    EXPECT_EQ("Спектр площадки", row["Описание"]);
}

TEST_F(CatalogueWindowsTest, TheTypeFilterOfTheTees)
{
    Start({});
    UseCatalogues();
    WriteTable("TEES/TEELBL.dbf", GetLabelLayout(21),
               {{"Сварные", "", "TSVAR1.DBF", "1001"}, {"Кованые", "", "TKOVA1.DBF", "4001"}});
    // The dialog is not shown here: LoadCatalogue fills it directly and the test calls its slots
    // itself.
    TDetailSortDlg browser(form.get(), 21, DetailSortEdit);
    ASSERT_TRUE(browser.LoadCatalogue());
    // isHidden asks for the button's own state. isVisible would be false for any child of a window
    // that has not been shown.
    EXPECT_FALSE(browser.FilterBtn->isHidden());
    ASSERT_EQ(2, browser.Table->GetRowCount());
    // Only the forged tees.
    OnModal<TCheckListDlg>([&](TCheckListDlg& dialog) {
        EXPECT_EQ("Фильтр", FromQString(dialog.windowTitle()));
        ASSERT_EQ(TeeKindCount, dialog.CheckListBox1->count());
        // Each box is set explicitly, so the result does not depend on how the dialog first ticks
        // them. Index 3 is the kind with code 4001, as the filter shows afterwards.
        for (int i = 0; i < dialog.CheckListBox1->count(); ++i)
            dialog.CheckListBox1->item(i)->setCheckState(i == 3 ? Qt::Checked : Qt::Unchecked);
        dialog.accept();
    });
    browser.FilterClick();
    ASSERT_EQ(1, browser.Table->GetRowCount());
    // Record numbers count from 1 in the table on disk, not in the filtered list: shown row 0 is
    // record 2. Anything that writes an entry back has to go through this number.
    EXPECT_EQ(2, browser.GetRecordNo(0));
    EXPECT_EQ(std::vector<int>{4001}, browser.GetFilter());
    // Every kind checked again is no filter at all.
    OnModal<TCheckListDlg>([&](TCheckListDlg& dialog) {
        for (int i = 0; i < dialog.CheckListBox1->count(); ++i)
            dialog.CheckListBox1->item(i)->setCheckState(Qt::Checked);
        dialog.accept();
    });
    browser.FilterClick();
    // An empty list is how "no filter" is kept, not a list of all the codes, and both entries
    // return.
    EXPECT_TRUE(browser.GetFilter().empty());
    EXPECT_EQ(2, browser.Table->GetRowCount());
}

// The kinds' menu: each item's hint is its name; profiles show their section.
TEST_F(CatalogueWindowsTest, TheKindMenuNamesItsItemsAndDrawsTheProfiles)
{
    Start({});
    // The menus are filled when the dialog is built, so neither a catalogue nor a shown window is
    // needed. Of these three kinds, icons are expected for 18 alone.
    for (const int kind : {18, 19, 21}) {
        TDetailSortDlg browser(nullptr, kind, DetailSortEdit);
        const QList<QAction*> items = browser.PopupMenu1->actions();
        ASSERT_FALSE(items.isEmpty()) << kind;
        for (const QAction* item : items) {
            EXPECT_EQ(item->text(), item->toolTip()) << kind;
            EXPECT_EQ(item->text(), item->statusTip()) << kind;
            EXPECT_EQ(kind == 18, !item->icon().isNull()) << kind << " " << FromQString(item->text());
        }
    }
    // The array ends at an entry with a null Caption; without that end mark this loop would run
    // past it.
    for (int i = 0; ProfileKinds[i].Caption != nullptr; ++i)
        EXPECT_GE(ProfileKinds[i].ImageIndex, 0) << ProfileKinds[i].Caption;
    // A pipe is hollow in its middle, a round bar is not; the corner stays clear.
    TDetailSortDlg profiles(nullptr, 18, DetailSortEdit);
    // Finds an item by the type code kept in its data. An unknown code gives a null image, which
    // the assertion below catches before pixels are read.
    const auto picture = [&](std::int32_t code) {
        for (const QAction* item : profiles.PopupMenu1->actions())
            if (item->data().toInt() == code)
                return item->icon().pixmap(24, 24).toImage();
        return QImage();
    };
    const QImage pipe = picture(4001), bar = picture(5001);
    ASSERT_FALSE(pipe.isNull() || bar.isNull());
    // Alpha 0 is a clear pixel and 255 a solid one. In the 24 by 24 picture (12, 12) is the
    // middle, and (12, 4) lies on the pipe's wall above it.
    EXPECT_EQ(0, qAlpha(pipe.pixel(12, 12)));
    EXPECT_EQ(255, qAlpha(bar.pixel(12, 12)));
    EXPECT_EQ(255, qAlpha(pipe.pixel(12, 4)));
    EXPECT_EQ(0, qAlpha(bar.pixel(0, 0)));
}

TEST_F(CatalogueWindowsTest, TheJointTypeCellsReadBackAsTheirTypes)
{
    Start({});
    TDetailSortDlg browser(form.get(), 17, DetailSortEdit);
    // Name and code have to be inverses, or a cell read back would change the joint's type.
    for (int type : {15, 1, 2, 4})
        EXPECT_EQ(type, browser.GetTypeCode(browser.GetTypeName(type))) << type;
    EXPECT_EQ("Сдвиговой", browser.GetTypeName(4));
    // Typed names match in any letter case, Cyrillic included, and an unknown name gives -1 rather
    // than some default type.
    EXPECT_EQ(2, browser.GetTypeCode("угловой"));
    EXPECT_EQ(15, browser.GetTypeCode("ОБЩЕГО ВИДА"));
    EXPECT_EQ(-1, browser.GetTypeCode("Неизвестный"));
}

TEST_F(CatalogueWindowsTest, TheEditorExportsAndImportsText)
{
    Start({});
    UseCatalogues();
    WriteTable("ARMATURES/ARMATURES501.DBF", GetDetailLayout(16, 0), {{"Кран", "50", "57", "12.5", "9"}});
    const std::string table = (root / "DB" / "ARMATURES" / "ARMATURES501.DBF").string();
    TDetailAttribDlg editor(form.get(), 16, 0);
    editor.SetEditMode(true);
    ASSERT_TRUE(editor.LoadTable(table, true));
    // The file name is set apart from loading, and read-only state depends on it: with the same
    // editing mode, number 501 can be changed and the delivered one below cannot.
    editor.SetFileName(table);
    EXPECT_FALSE(editor.IsReadOnly());
    const std::string text = (root / "valves.txt").string();
    ASSERT_TRUE(editor.ExportToFile(text));
    // Binary mode keeps the line ends as written, so the comparison is exact.
    std::ifstream in(text, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    // The name is right-aligned to 40 places counted in letters (36 spaces and 4 letters), each
    // number to 6 with one decimal, and a tab follows each cell, the last included.
    EXPECT_EQ(std::string(36, ' ') + "Кран\t  50.0\t  57.0\t  12.5\t   9.0\t\n", written);
    // Appended ("No" to clearing), then replaced ("Yes").
    dialogs.Answer = idNo;
    ASSERT_TRUE(editor.ImportFromFile(text));
    EXPECT_EQ(2, editor.Table->GetRowCount());
    // The import names the table after the text file, without folder or extension.
    EXPECT_EQ("valves", FromQString(editor.EditName->text()));
    // The padding of the export is gone again: "  12.5" is read back as "12.5". Row 1 is the
    // appended one.
    EXPECT_EQ("12.5", editor.Table->GetRow(1)->GetCell(3));
    dialogs.Answer = idYes;
    ASSERT_TRUE(editor.ImportFromFile(text));
    EXPECT_EQ(1, editor.Table->GetRowCount());
    EXPECT_FALSE(editor.ImportFromFile((root / "none.txt").string()));
    EXPECT_EQ("Ошибка при открытии файла", dialogs.Messages.back());
    // A delivered table is only shown.
    TDetailAttribDlg delivered(form.get(), 16, 0);
    delivered.SetEditMode(true);
    delivered.SetFileName((root / "DB" / "ARMATURES" / "ARMATURES500.DBF").string());
    // No table has been loaded into this dialog, so the answer rests on mode and file name. Number
    // 500 is read-only here, unlike PIPES500.DBF in the pipe browser.
    EXPECT_TRUE(delivered.IsReadOnly());
}

// The soil list keeps its first six (delivered) rows in place; a copy stops
// at the dBase table's 1024 records, a new row does not.
TEST_F(CatalogueWindowsTest, TheSoilEditorKeepsItsFirstSixRowsAndCopiesStopAt1024)
{
    Start({});
    UseCatalogues();
    std::vector<std::vector<std::string>> soils;
    // Eight rows give six fixed ones and two that can be changed, the least that lets a row move
    // among the free ones.
    for (int i = 1; i <= 8; ++i)
        soils.push_back({"Грунт " + std::to_string(i), "", "10", "0.3", "0.5", "30", "1.8", "0.01", "0.2", "5000",
                         "45", "40", "35", "1"});
    WriteTable("GROUND/GROUNDS.dbf", GetDetailLayout(11, 0), soils);
    TDetailAttribDlg editor(form.get(), 11, 0);
    editor.SetEditMode(true);
    ASSERT_TRUE(editor.LoadTable((root / "DB" / "GROUND" / "GROUNDS.dbf").string(), true));
    ASSERT_EQ(8, editor.Table->GetRowCount());
    EXPECT_TRUE(editor.Panel1->isHidden());
    EXPECT_TRUE(editor.Table->GetRow(5)->ReadOnly);
    EXPECT_FALSE(editor.Table->GetRow(6)->ReadOnly);
    // Rows 0 to 4 refuse everything. Row 5, the last fixed one, allows a new row or a copy, which
    // land behind it. Row 6 cannot move up, as that would displace row 5, and row 7 is last and
    // cannot move down.
    const struct {
        int row;
        bool add, copy, remove, up, down;
    } cases[] = {{0, false, false, false, false, false}, {4, false, false, false, false, false},
                 {5, true, true, false, false, false},   {6, true, true, true, false, true},
                 {7, true, true, true, true, false}};
    for (const auto& c : cases) {
        editor.Table->SelectRow(c.row);
        EXPECT_EQ(c.add, editor.AddAction->isEnabled()) << c.row;
        EXPECT_EQ(c.copy, editor.DublicateAction->isEnabled()) << c.row;
        EXPECT_EQ(c.remove, editor.DeleteAction->isEnabled()) << c.row;
        EXPECT_EQ(c.up, editor.MoveUpAction->isEnabled()) << c.row;
        EXPECT_EQ(c.down, editor.MoveDownAction->isEnabled()) << c.row;
    }
    // A click on a refused action changes nothing.
    editor.Table->SelectRow(2);
    // Calling the slots directly bypasses the disabled actions, so the slots have to check for
    // themselves.
    editor.DeleteClick();
    editor.MoveDownClick();
    EXPECT_EQ(8, editor.Table->GetRowCount());
    EXPECT_EQ("Грунт 3", editor.Table->GetRow(2)->GetCell(0));
    EXPECT_EQ("Грунт 4", editor.Table->GetRow(3)->GetCell(0));

    // A second editor with no table or file name: the limit concerns the rows in memory, so
    // nothing has to be saved to reach it.
    TDetailAttribDlg valves(form.get(), 16, 0);
    valves.SetEditMode(true);
    valves.AddRowClick();
    while (valves.Table->GetRowCount() < 1024)
        valves.AddRowClick();
    valves.DublicateClick();
    EXPECT_EQ(1024, valves.Table->GetRowCount());
    EXPECT_EQ("Превышение допустимого числа строк", dialogs.Messages.back());
    valves.AddRowClick();
    EXPECT_EQ(1025, valves.Table->GetRowCount());
}

// A user's valve table: the move-down action by the current row, an import
// of more lines than the table holds, OK with every row deleted, a write
// into a missing folder, and another entry's rows appended by "No".
TEST_F(CatalogueWindowsTest, TheEditorGuardsTheUsersTable)
{
    Start({});
    UseCatalogues();
    const TCatalogueField* layout = GetDetailLayout(16, 0);
    // ARMATURES12.DBF is the delivered entry that is later taken from the browser;
    // ARMATURES501.DBF is the user's table being edited.
    WriteTable("ARMATURES/ARMLBL.dbf", GetLabelLayout(16),
               {{"Краны шаровые", "ГОСТ 21345-2005", "ARMATURES12.DBF", "0"},
                {"Свои задвижки", "", "ARMATURES501.DBF", "0"}});
    WriteTable("ARMATURES/ARMATURES12.DBF", layout, {{"Кран", "80", "89", "20", "15"}});
    WriteTable("ARMATURES/ARMATURES501.DBF", layout,
               {{"З1", "50", "57", "12.5", "9"}, {"З2", "65", "76", "14", "10"}, {"З3", "100", "108", "30", "12"}});
    const std::string table = (root / "DB" / "ARMATURES" / "ARMATURES501.DBF").string();
    TDetailAttribDlg editor(form.get(), 16, 0);
    editor.SetEditMode(true);
    ASSERT_TRUE(editor.LoadTable(table, true));
    editor.SetFileName(table);
    ASSERT_FALSE(editor.IsReadOnly());
    // Neither the first nor the last row moves down.
    const struct {
        int row;
        bool up, down;
    } moves[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const auto& c : moves) {
        editor.Table->SelectRow(c.row);
        EXPECT_EQ(c.up, editor.MoveUpAction->isEnabled()) << c.row;
        EXPECT_EQ(c.down, editor.MoveDownAction->isEnabled()) << c.row;
    }

    // OK with no rows says so, stays open and leaves the table on disk.
    while (editor.Table->GetRowCount() > 0) {
        // The rows behind a deleted one move up, so taking row 0 each time empties the table.
        editor.Table->SelectRow(0);
        editor.DeleteClick();
    }
    // Drops whatever the deletions may have reported, so that the count below covers OK alone.
    dialogs.Messages.clear();
    editor.OkBtnClick();
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ("Следует добавить хотя бы одну запись!", dialogs.Messages.back());
    // 1 is QDialog's accepted result; any other value means that OK was refused.
    EXPECT_NE(1, editor.result());
    // Deleting changes the editor's rows alone; the file keeps its three until a save succeeds.
    TDetailRows onDisk;
    ASSERT_TRUE(ReadDetailRows(table, onDisk));
    EXPECT_EQ(3u, onDisk.Rows.size());

    // A write into a missing folder is told with the path.
    editor.Table->SelectRow(-1);
    // Leaves one blank row in the table, which later shows that "No" keeps the old rows in front.
    editor.AddRowClick();
    const std::string missing = (root / "none" / "ARMATURES502.DBF").string();
    EXPECT_FALSE(editor.SaveTable(missing));
    ASSERT_FALSE(dialogs.Balloons.empty());
    EXPECT_EQ("Ошибка записи файла " + missing, dialogs.Balloons.back());
    EXPECT_FALSE(fs::exists(missing));

    // "Из БД...": the chosen entry's header, its rows behind the old ones.
    bool browserSeen = false;
    // Only the browser is answered here: the whole entry is taken, with no editor opened to pick a
    // row.
    OnModal<TDetailSortDlg>([&](TDetailSortDlg& browser) {
        browserSeen = true;
        browser.Table->SelectRow(0);
        QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
    });
    // "No" to clearing, so the blank row stays and the entry's single row makes two. The name and
    // standard are still replaced by the entry's.
    dialogs.Answer = idNo;
    editor.FromDBClick();
    EXPECT_TRUE(browserSeen);
    ASSERT_EQ(2, editor.Table->GetRowCount());
    EXPECT_EQ("", editor.Table->GetRow(0)->GetCell(0));
    EXPECT_EQ("Кран", editor.Table->GetRow(1)->GetCell(0));
    EXPECT_EQ("80", editor.Table->GetRow(1)->GetCell(1));
    EXPECT_EQ("Краны шаровые", FromQString(editor.EditName->text()));
    EXPECT_EQ("ГОСТ 21345-2005", FromQString(editor.EditGost->text()));

    // An import stops at the table's 1024 records and says so.
    const fs::path text = root / "many.txt";
    {
        // The inner block closes the stream, so the whole text is on disk before the import reads
        // it.
        std::ofstream out(text);
        // 1030 lines are six more than fit. Counting starts at 0, so the last line kept is number
        // 1023.
        for (int i = 0; i < 1030; ++i)
            out << "Кран " << i << "\t50\t57\t12.5\t9\t\n";
    }
    // "Yes" clears the two rows there, so all 1024 come from the file.
    dialogs.Answer = idYes;
    dialogs.Messages.clear();
    ASSERT_TRUE(editor.ImportFromFile(text.string()));
    EXPECT_EQ(1024, editor.Table->GetRowCount());
    EXPECT_EQ("Кран 1023", editor.Table->GetRow(1023)->GetCell(0));
    // One question and one warning: the six dropped lines are reported together, not one by one,
    // and the import still counts as successful.
    ASSERT_EQ(2u, dialogs.Messages.size());
    EXPECT_EQ("Очистить содержимое таблицы?", dialogs.Messages[0]);
    EXPECT_EQ("Превышение допустимого числа строк", dialogs.Messages[1]);
}

// A new pipe takes its sizes from the pipe catalogue: no entry is marked by
// the pipe's sizes (pipes never match), the table's row of them is, and the
// next choice opens on the entry chosen last.
TEST_F(CatalogueWindowsTest, APipeFromTheCatalogueOpensOnTheEntryChosenLast)
{
    Start({});
    UseCatalogues();
    WriteTable("PIPES/PIPELBL.dbf", GetLabelLayout(15),
               {{"Трубы бесшовные", "ГОСТ 8732-78", "PIPES1.DBF", "0"}, {"Трубы свои", "", "PIPES501.DBF", "0"}});
    WriteTable("PIPES/PIPES1.DBF", GetDetailLayout(15, 0),
               {{"50", "57", "3", "0", "4", "0", "0", "0", "0", "", ""}});
    // The pipe's 159 by 4.5 stands in the second row, so a preselected row 1 cannot be mistaken
    // for a default of the first row.
    WriteTable("PIPES/PIPES501.DBF", GetDetailLayout(15, 0),
               {{"100", "108", "4", "0.5", "10", "8", "2", "208", "0", "", ""},
                {"150", "159", "4.5", "0.5", "17", "16", "3", "259", "0", "", ""}});
    TPipe pipe;
    pipe.SetVariantCount(1);
    pipe.Dh = 159.0f;
    pipe.S = 4.5f;
    std::vector<int> opened;
    const auto answer = [&](int entry) {
        // entry is captured by value because answer has returned by the time the timer fires; what
        // is captured by reference lives until the end of the test.
        OnModal<TDetailSortDlg>([&, entry](TDetailSortDlg& browser) {
            EXPECT_EQ("Выбор из БД по трубам", FromQString(browser.windowTitle()));
            // Noted before the test selects anything, so it is the row the browser opened on by
            // itself.
            opened.push_back(browser.Table->GetCurrentRow());
            const std::uint32_t window = CatalogueWindowColor(*browser.Table);
            for (int r = 0; r < browser.Table->GetRowCount(); ++r)
                EXPECT_NE(window, browser.Table->GetRow(r)->GetColor()) << r;
            browser.Table->SelectRow(entry);
            OnModal<TDetailAttribDlg>([](TDetailAttribDlg& editor) {
                // The row of the pipe's sizes, wherever it stands.
                if (editor.Table->GetRowCount() == 2)
                    EXPECT_EQ(1, editor.Table->GetCurrentRow());
                else
                    editor.Table->SelectRow(0);
                QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
            });
            QTest::mouseClick(browser.OkBtn, Qt::LeftButton);
        });
    };
    answer(1);
    ASSERT_TRUE(ChoosePipeFromCatalogue(pipe));
    EXPECT_EQ(159.0f, pipe.Dh);
    EXPECT_EQ(0.5f, pipe.C1);
    // The catalogue gives kilograms per metre and the pipe holds newtons per millimetre: 17 times
    // 0.00981 is 0.16677.
    EXPECT_NEAR(17.0f * 0.00981f, pipe.Qmat, 1e-6f);
    answer(0);
    ASSERT_TRUE(ChoosePipeFromCatalogue(pipe));
    EXPECT_EQ(57.0f, pipe.Dh);
    // The second choice left the pipe at 57 mm. Its sizes are put back so that the two-row table
    // again has a matching row to preselect.
    pipe.Dh = 159.0f;
    pipe.S = 4.5f;
    answer(1);
    ASSERT_TRUE(ChoosePipeFromCatalogue(pipe));
    // Each opening shows the choice before it: -1 as nothing was chosen yet, then 1, then 0. The
    // third choice shows up nowhere, as no browser follows it. The extra parentheses keep the
    // macro from splitting the list at its commas.
    EXPECT_EQ((std::vector<int>{-1, 1, 0}), opened);
}
