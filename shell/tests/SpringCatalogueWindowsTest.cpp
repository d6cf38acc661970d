// The spring catalogue windows: the chain tables of the hanger and support
// standards and of the special springs, the LISEGA catalogue over fixture
// tables, and the hanger page's catalogue button in the started program.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "AttributeBox.h"
#include "CatalogueFolder.h"
#include "DbfTable.h"
#include "LisegaDBDlg.h"
#include "MainFormFixture.h"
#include "MainServices.h"
#include "OporPage.h"
#include "PanelVvoda.h"
#include "Prug.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "SpringCatalogueChooser.h"
#include "SpringDBForms.h"
#include "SpringPages.h"
#include "SpringTables.h"
#include "SuperElement.h"
#include "UnitTables.h"

namespace {

// Runs the action on the first modal window of the class that appears; a
// window the action left open is a failure and is closed.
template <class T> void OnModal(std::function<void(T&)> act)
{
    // Call this before the code that opens the window: a modal window blocks its caller in its own
    // event loop, and this timer fires inside that loop. The timer has no parent and keeps polling
    // until a window of class T is on top; a modal window of another class fails the cast and is
    // left alone.
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            // The timer stops before the action runs, since an action that lets events through
            // could otherwise be entered again on the next tick. It is released with deleteLater
            // because the running lambda belongs to the timer's own connection.
            timer->stop();
            timer->deleteLater();
            act(*window);
            // A window that was accepted or hidden has been answered. One still open is rejected
            // here so that the blocked caller returns and the test fails instead of hanging.
            if (window->isVisible() && window->result() != QDialog::Accepted) {
                ADD_FAILURE() << "the window stayed open";
                window->reject();
            }
        }
    });
    timer->start();
}

std::string Text(const QLabel* label) { return FromQString(label->text()); }
std::string Cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? FromQString(item->text()) : std::string("<none>");
}
std::string Section(const QHeaderView* header, int section)
{
    // Reads the caption from the header's model, so it works for a header that stands alone,
    // without a table around it.
    return FromQString(header->model()->headerData(section, Qt::Horizontal).toString());
}

// The helpers use ASSERT macros, which return only from the helper itself: after a failed click or
// selection the calling test carries on with its next line.
class SpringCatalogueWindowsTest : public MainFormTest {
protected:
    void SelectCell(QTableWidget* grid, int row, int column)
    {
        grid->setCurrentCell(row, column);
        ASSERT_EQ(1, grid->selectedItems().size());
    }
    // A mouse click on a cell of a shown grid.
    void ClickCell(QTableWidget* grid, int row, int column)
    {
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and
        // the cell is scrolled into view first. The grid must be shown beforehand. The closing
        // checks prove that the click landed on the intended cell.
        QTableWidgetItem* item = grid->item(row, column);
        ASSERT_NE(nullptr, item);
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
        ASSERT_EQ(row, grid->currentRow());
        ASSERT_EQ(column, grid->currentColumn());
    }
};

} // namespace

// The designation rows: kinds 0 and 3 single springs first, kind 1 (whose
// singles are the second designation set) its doubles first.
TEST_F(SpringCatalogueWindowsTest, TheHangerTableShowsItsStandardInTheChosenUnit)
{
    // Unit 0 expects kN and kN/m, and the indexes above 0 used here expect kg and kg/cm. The two
    // rows of kind 1 show the conversion: 0.95 kN / 0.00981 = 96.8 kg, and 13.57 kN/m / 0.981 =
    // 13.83 kg/cm. That kind starts with a double, so its first travel is 70 + 70 = 140.
    const struct {
        int Kind, Unit;
        const char *Caption, *Z1, *L1, *Note0, *Height0, *Note2, *Load1, *Load12, *Cell, *Rigid;
    } cases[] = {
        {0, 0, "ОСТ 108.764.01-80", "1", "70", "01", "143", "13", "1.26", "58.45", "18",
         "Жесткости пружинных цепей Ky, кН/м"},
        {3, 1, "ОСТ 24.125.109-01", "1", "70", "21", "143", "01", "128", "5958", "18.35",
         "Жесткости пружинных цепей Ky, кг/см"},
        {1, 0, "МВН 049-63", "2", "140", "01", "242", "11", "0.95", "56.09", "13.57",
         "Жесткости пружинных цепей Ky, кН/м"},
        {1, 5, "МВН 049-63", "2", "140", "01", "242", "11", "96.8", "5718", "13.83",
         "Жесткости пружинных цепей Ky, кг/см"},
    };
    for (const auto& c : cases) {
        // Gives each row its own number in a failure message: 0, 31, 10 and 15.
        SCOPED_TRACE(c.Kind * 10 + c.Unit);
        TPrugDBForm form(nullptr, c.Unit);
        form.Fill(c.Kind);
        EXPECT_EQ(c.Caption, FromQString(form.windowTitle()));
        EXPECT_EQ(103430, form.HelpContext);
        EXPECT_EQ(c.Z1, Text(form.Z1));
        EXPECT_EQ(c.L1, Text(form.L1));
        EXPECT_EQ(c.Rigid, Text(form.RigidLbl));
        EXPECT_EQ(c.Unit == 0 ? "Максимальная нагрузка цепи (Pц), кН (на одну тягу)"
                              : "Максимальная нагрузка цепи (Pц), кг (на одну тягу)",
                  Text(form.MaxNagrText2));
        EXPECT_EQ(c.Load1, Text(form.NagrText1[0]));
        EXPECT_EQ(c.Load12, Text(form.NagrText2[11]));
        // Twelve columns for the spring sizes and ten rows for the chain structures, the same ten
        // the legend lines below spell out.
        ASSERT_EQ(12, form.RigidGrid->columnCount());
        ASSERT_EQ(10, form.RigidGrid->rowCount());
        EXPECT_EQ(c.Cell, Cell(form.RigidGrid, 0, 0));
        EXPECT_EQ(c.Note0, Cell(form.NoteGrid, 0, 0));
        EXPECT_EQ(c.Height0, Cell(form.NoteGrid, 1, 0));
        EXPECT_EQ(c.Note2, Cell(form.NoteGrid, 2, 0));
        // No code was set before Fill, so no chain is preselected.
        EXPECT_TRUE(form.NoteGrid->selectedItems().isEmpty());
        EXPECT_EQ("- прогиб при максимальной нагрузке, Z - структура цепи:", Text(form.TravelNote2));
        EXPECT_EQ("1=1, 2=2, 3=2+1, 4=2+2, 5=2+2+1, 6=2+2+2,", Text(form.Legend1));
        EXPECT_EQ("7=2+2+2+1, 8=2+2+2+2, 9=2+2+2+2+1, 10=2+2+2+2+2", Text(form.Legend2));
    }
}

TEST_F(SpringCatalogueWindowsTest, TheSupportTablesTakeTheirOwnSizes)
{
    TUpOporDBForm ost01(nullptr, 0);
    // The code goes in before Fill, which preselects its cell. A code is size * 100 + Z, so 602 is
    // size 6 with Z = 2: column 5, row 1.
    ost01.Code = 602;
    ost01.Fill(SupportTypeOst01);
    EXPECT_EQ("ОСТ 24.125.109-01 (ОСТ 24.125.166-01)", FromQString(ost01.windowTitle()));
    EXPECT_EQ("Жёсткости пружинных цепей Ky, кН/м", Text(ost01.RigidLbl));
    ASSERT_EQ(6, ost01.RigidGrid->columnCount());
    EXPECT_EQ("11.67", Text(ost01.NagrText1[0]));
    // This table has six columns, so the seventh load label must be blank.
    EXPECT_EQ("", Text(ost01.NagrText1[6]));
    EXPECT_EQ("835.3", Cell(ost01.RigidGrid, 0, 5));
    EXPECT_EQ("25", Cell(ost01.NoteGrid, 0, 0));
    EXPECT_EQ("Z - структура цепи: 1=1, 2=2, 3=2+1, 4=2+2, 5=2+2+1, 6=2+2+2,", Text(ost01.Legend1));
    EXPECT_EQ("- прогиб при максимальной нагрузке", Text(ost01.TravelNote2));
    EXPECT_EQ("05", Cell(ost01.NoteGrid, 2, 0));
    // The preselected chain is taken as it stands.
    ost01.OkBtnClick();
    EXPECT_EQ(QDialog::Accepted, ost01.result());
    EXPECT_EQ(602, ost01.Code);
    // The double of size 6 is about half as stiff as the single one, whose 835.3 stands in the row
    // above.
    EXPECT_EQ(417.5f, ost01.Stiffness);
    // The largest single spring gives the table's 835.3.
    ost01.Code = 601;
    // The same form is filled again after it was accepted; the new code must replace the earlier
    // pick, not add to it.
    ost01.Fill(SupportTypeOst01);
    ost01.OkBtnClick();
    EXPECT_EQ(601, ost01.Code);
    EXPECT_EQ(835.3f, ost01.Stiffness);

    TUpOporDBForm ost80(nullptr, 1);
    ost80.Fill(SupportTypeOst80);
    EXPECT_EQ("ОСТ 108.764.01-80", FromQString(ost80.windowTitle()));
    ASSERT_EQ(9, ost80.RigidGrid->columnCount());
    EXPECT_EQ("815", Text(ost80.NagrText2[0]));
    EXPECT_EQ("116.5", Cell(ost80.RigidGrid, 0, 0));

    TUpOporDBForm other(nullptr, 0);
    // A type without a standard table leaves the grid with no columns.
    other.Fill(SupportTypeUser);
    EXPECT_EQ(0, other.RigidGrid->columnCount());
}

TEST_F(SpringCatalogueWindowsTest, OkWithoutACellWarnsAndStaysOpen)
{
    // None of these codes names a cell of the 12 by 10 grid: 0 is no chain, 100 is size 1 with Z =
    // 0, 1301 is size 13, and 111 is size 1 with Z = 11.
    for (int code : {0, 100, 1301, 111}) {
        SCOPED_TRACE(code);
        // The recorded messages are cleared for each code, because the check below expects exactly
        // one warning.
        dialogs.Messages.clear();
        TPrugDBForm form(nullptr, 0);
        form.Code = code;
        form.Fill(0);
        EXPECT_TRUE(form.RigidGrid->selectedItems().isEmpty());
        form.OkBtnClick();
        ASSERT_EQ(1u, dialogs.Messages.size());
        EXPECT_EQ(NoStiffnessChosenText, dialogs.Messages[0]);
        EXPECT_NE(QDialog::Accepted, form.result());
    }
}

// The grid shows kg/cm; the pick is the kN/m cell and its code.
TEST_F(SpringCatalogueWindowsTest, TheSpecialSpringsPickByDoubleClick)
{
    // This form has its table as soon as it is constructed; unlike the other spring forms here, it
    // needs no Fill call.
    TSpecPrugDBForm form(nullptr, 1);
    EXPECT_EQ("Жесткости спецпружин, кг/см", FromQString(form.windowTitle()));
    EXPECT_EQ("Z", Section(form.HeaderControl1, 0));
    EXPECT_EQ("Максимальные нагрузки спецпружин в холодном состоянии, кг", Section(form.HeaderControl2, 0));
    EXPECT_EQ("69", Section(form.HeaderControl3, 1));
    EXPECT_EQ("2099", Section(form.HeaderControl4, 4));
    // The 143.5 kN/m of the table shown in the other unit: 143.5 / 0.981 = 146.3 kg/cm.
    EXPECT_EQ("146.3", Cell(form.RigidGrid, 1, 3));
    EXPECT_EQ("10", Cell(form.RigidGrid, 9, 0));
    // Column 0 holds Z here, so the size is the column index itself: 410 is size 4 with Z = 10,
    // hence column 4 and row 9. Code 100 has Z = 0, which no row carries, and clears the
    // selection.
    form.SetCode(410);
    EXPECT_EQ(9, form.RigidGrid->currentRow());
    EXPECT_EQ(4, form.RigidGrid->currentColumn());
    form.SetCode(100);
    EXPECT_TRUE(form.RigidGrid->selectedItems().isEmpty());
    // The Z column picks nothing.
    form.RigidGrid->setCurrentCell(1, 0);
    form.RigidGridDblClick();
    EXPECT_NE(QDialog::Accepted, form.result());
    SelectCell(form.RigidGrid, 1, 3);
    form.RigidGridDblClick();
    EXPECT_EQ(QDialog::Accepted, form.result());
    // Column 3 and row 1 give 3 * 100 + (1 + 1) = 302.
    EXPECT_EQ(302, form.Code);
    EXPECT_EQ(143.5f, form.Stiffness);

    TSpecPrugDBForm kn(nullptr, 0);
    EXPECT_EQ("Жесткости спецпружин, кН/м", FromQString(kn.windowTitle()));
    EXPECT_EQ("0.5884", Section(kn.HeaderControl4, 1));
    EXPECT_EQ("143.5", Cell(kn.RigidGrid, 1, 3));
}

namespace {

// LISEGA fixture tables (values made up for the test) under the test's own
// database folder.
class LisegaWindowTest : public SpringCatalogueWindowsTest {
protected:
    void SetUp() override
    {
        SpringCatalogueWindowsTest::SetUp();
        fs::create_directories(root / "DB" / "LISEGA" / "SPRING_HANGERS");
        fs::create_directories(root / "DB" / "LISEGA" / "CONSTANT_HANGERS");
        // The static string can be read by the lambda without a capture and outlives this
        // function. It is assigned separately from its declaration because an initializer would
        // run only once and keep the first test's folder.
        static std::string folder;
        folder = (root / "DB").string();
        SetCatalogueFolderSource([] { return folder; });
    }
    void TearDown() override
    {
        // The source is dropped before the base class tears down, so no later lookup is answered
        // with this test's folder.
        SetCatalogueFolderSource(nullptr);
        SpringCatalogueWindowsTest::TearDown();
    }
    // rows x columns cells "<base + row>.<column>".
    void Write(const char* relative, int rows, int columns, int base, bool zeroFirst = false)
    {
        // A cell's text tells where it came from: with base 100, the fourth record's third field
        // is "103.3". zeroFirst replaces the first field of the first record with "0", which gives
        // the tests a size without stiffness.
        CDbfTable table((root / "DB" / relative).string(), true);
        for (int f = 0; f < columns; ++f)
            ASSERT_TRUE(table.AddField("F" + std::to_string(f + 1), 'C', 12, 0));
        for (int r = 0; r < rows; ++r) {
            // Each record is appended before its fields are set, as SetFieldText addresses an
            // existing row.
            ASSERT_TRUE(table.AppendRecord());
            for (int f = 0; f < columns; ++f) {
                const std::string text =
                    zeroFirst && r == 0 && f == 0 ? "0" : std::to_string(base + r) + "." + std::to_string(f + 1);
                ASSERT_TRUE(table.SetFieldText(r, f, text));
            }
        }
        ASSERT_TRUE(table.Save()) << table.GetErrorText();
    }
    void WriteGroup1()
    {
        // Each table has its own hundreds, so a value read from the wrong table shows at once.
        // Loads and travels are stored in the layout of their grids. Stiffnesses and designations
        // hold one record per size and are turned on display: 11 records of 5 fields become 5 rows
        // of 11 columns.
        Write("LISEGA/SPRING_HANGERS/LOAD1.dbf", 21, 11, 100);
        Write("LISEGA/SPRING_HANGERS/DISPL1.dbf", 21, 5, 300);
        Write("LISEGA/SPRING_HANGERS/RIGID1.dbf", 11, 5, 500, true);
        Write("LISEGA/SPRING_HANGERS/NOTE1.dbf", 11, 4, 700);
    }
};

} // namespace

TEST_F(LisegaWindowTest, TheSpringHangerGridsFollowEachOther)
{
    WriteGroup1();
    TLisegaDBDlg dialog;
    TLisegaSelection selection;
    // The selection counts from 1 and the grids from 0. Load column 3 and row 4 become column 2
    // and row 3; travel column 2 is range 2, which becomes column 1 of the travels and row 5 - 2 =
    // 3 of the stiffnesses.
    selection.Kind = 2;
    selection.Group = 1;
    selection.LoadColumn = 3;
    selection.LoadRow = 4;
    selection.TravelColumn = 2;
    dialog.Fill(selection);
    EXPECT_EQ("Пружины LISEGA", FromQString(dialog.windowTitle()));
    ASSERT_EQ(11, dialog.Table1Grid->columnCount());
    ASSERT_EQ(21, dialog.Table1Grid->rowCount());
    ASSERT_EQ(5, dialog.Table3Grid->rowCount());
    EXPECT_EQ("103.3", Cell(dialog.Table1Grid, 3, 2));
    // RIGID record = size, ranges bottom-up; a zero shows empty.
    EXPECT_EQ("502.1", Cell(dialog.Table3Grid, 4, 2));
    EXPECT_EQ("", Cell(dialog.Table3Grid, 4, 0));
    EXPECT_EQ("5", Cell(dialog.Table5Grid, 0, 4));
    EXPECT_EQ("700.4", Cell(dialog.Table4Grid, 3, 0));
    // The initial position.
    EXPECT_EQ(2, dialog.Table1Grid->currentColumn());
    EXPECT_EQ(3, dialog.Table1Grid->currentRow());
    EXPECT_EQ(1, dialog.Table2Grid->currentColumn());
    EXPECT_EQ(3, dialog.Table2Grid->currentRow());
    EXPECT_EQ(2, dialog.Table3Grid->currentColumn());
    EXPECT_EQ(3, dialog.Table3Grid->currentRow());
    EXPECT_EQ(1, dialog.Table5Grid->currentColumn());

    // A stiffness cell moves the loads and designations to its size, the
    // travels and range numbers to its range.
    dialog.show();
    QApplication::processEvents();
    // Row 1 of the five is range 5 - 1 = 4, so the travels and range numbers go to column 3.
    // Column 6 is the size, and the load row stays at 3.
    ClickCell(dialog.Table3Grid, 1, 6);
    EXPECT_EQ(6, dialog.Table1Grid->currentColumn());
    EXPECT_EQ(3, dialog.Table1Grid->currentRow());
    EXPECT_EQ(6, dialog.Table4Grid->currentColumn());
    EXPECT_EQ(3, dialog.Table2Grid->currentColumn());
    EXPECT_EQ(3, dialog.Table5Grid->currentColumn());
    // A travel cell moves the load row and the stiffness range.
    ClickCell(dialog.Table2Grid, 10, 0);
    // Travel column 0 is range 1, which is the bottom stiffness row.
    EXPECT_EQ(10, dialog.Table1Grid->currentRow());
    EXPECT_EQ(4, dialog.Table3Grid->currentRow());
    EXPECT_EQ(0, dialog.Table5Grid->currentColumn());
    // The load cell the travel row; the size column.
    ClickCell(dialog.Table1Grid, 12, 8);
    EXPECT_EQ(12, dialog.Table2Grid->currentRow());
    EXPECT_EQ(8, dialog.Table3Grid->currentColumn());
    EXPECT_EQ(8, dialog.Table4Grid->currentColumn());

    // Size 1 of range 1 has no stiffness: refused, the window stays.
    ClickCell(dialog.Table1Grid, 0, 0);
    ClickCell(dialog.Table3Grid, 4, 0);
    EXPECT_FALSE(dialog.OkBtnClick());
    ASSERT_FALSE(dialog.result() == QDialog::Accepted);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ(LisegaZeroStiffnessText, dialogs.Messages[0]);

    // One row up is range 2, so the stiffness is the first record's second field, 500.2, and the
    // travel column becomes 2. The load is still the first cell, 100.1.
    ClickCell(dialog.Table3Grid, 3, 0);
    ASSERT_TRUE(dialog.OkBtnClick());
    EXPECT_EQ(100.1f, dialog.Selection.Load);
    EXPECT_EQ(500.2f, dialog.Selection.Value);
    EXPECT_EQ(1, dialog.Selection.Group);
    EXPECT_EQ(1, dialog.Selection.LoadColumn);
    EXPECT_EQ(1, dialog.Selection.LoadRow);
    EXPECT_EQ(2, dialog.Selection.TravelColumn);

    // The type combo reloads the tables of the other group.
    Write("LISEGA/SPRING_HANGERS/LOAD2.dbf", 21, 5, 200);
    dialog.cbType->setCurrentIndex(1);
    EXPECT_EQ(5, dialog.Table1Grid->columnCount());
    EXPECT_EQ(3, dialog.Table5Grid->columnCount());
    EXPECT_EQ("200.5", Cell(dialog.Table1Grid, 0, 4));
}

TEST_F(LisegaWindowTest, ConstantHangersGroupTwoAndMissingTables)
{
    // The bases 10, 40 and 60 again tell the tables apart. All three are shown as stored here, so
    // record 5, field 21 of the travels is "44.21" in the last row and column.
    Write("LISEGA/CONSTANT_HANGERS/LOAD1.dbf", 17, 21, 10);
    Write("LISEGA/CONSTANT_HANGERS/DISPL1.dbf", 5, 21, 40);
    Write("LISEGA/CONSTANT_HANGERS/NOTE1.dbf", 17, 5, 60);
    TLisegaDBDlg constant;
    TLisegaSelection selection;
    selection.Kind = 1;
    constant.Fill(selection);
    EXPECT_EQ("Подвески постоянного усилия LISEGA", FromQString(constant.windowTitle()));
    EXPECT_TRUE(constant.cbType->isHidden());
    EXPECT_TRUE(constant.Table4Grid->isHidden());
    EXPECT_EQ("Тип", Text(constant.Table2Text));
    EXPECT_EQ("60.5", Cell(constant.Table2Grid, 0, 4));
    EXPECT_EQ("44.21", Cell(constant.Table3Grid, 4, 20));
    constant.show();
    QApplication::processEvents();
    // The last cell is row 16, column 20: its load is (10 + 16) and field 21, so 26.21, and the
    // selection reports it from 1 as row 17, column 21.
    ClickCell(constant.Table1Grid, 16, 20);
    // The travel grid scrolls the load grid with it.
    constant.Table3Grid->horizontalScrollBar()->setValue(constant.Table3Grid->horizontalScrollBar()->maximum());
    EXPECT_EQ(constant.Table3Grid->horizontalScrollBar()->value(), constant.Table1Grid->horizontalScrollBar()->value());
    ASSERT_TRUE(constant.OkBtnClick());
    EXPECT_EQ(26.21f, constant.Selection.Load);
    EXPECT_EQ(1, constant.Selection.Group);
    EXPECT_EQ(21, constant.Selection.LoadColumn);
    EXPECT_EQ(17, constant.Selection.LoadRow);

    // Group 2 has no tables here: its grids take its sizes and stay empty.
    TLisegaDBDlg spring;
    selection.Kind = 2;
    selection.Group = 2;
    spring.Fill(selection);
    EXPECT_EQ(1, spring.cbType->currentIndex());
    EXPECT_EQ(5, spring.Table1Grid->columnCount());
    EXPECT_EQ(3, spring.Table2Grid->columnCount());
    EXPECT_EQ(3, spring.Table4Grid->rowCount());
    EXPECT_EQ("<none>", Cell(spring.Table1Grid, 0, 0));
    EXPECT_FALSE(spring.OkBtnClick());

    TLisegaDBDlg none;
    // Kind 0 is neither of the two hanger kinds, so the grids get no rows or columns.
    selection.Kind = 0;
    none.Fill(selection);
    EXPECT_EQ(0, none.Table1Grid->rowCount());
    EXPECT_EQ(0, none.Table3Grid->columnCount());
}

// The hanger page's catalogue button in the started program: the table in
// kg/cm, the pick in kN/m, one step.
TEST_F(SpringCatalogueWindowsTest, TheHangerPageTakesTheChosenChainAsOneStep)
{
    StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_NE(nullptr, InputPanel);
    InputPanel->PageControl->setCurrentWidget(InputPanel->tbsSection);
    TSegment* middle = nullptr;
    // Takes the first segment that starts at a section inside its run, not at either end and not
    // at a node. The null check keeps the first match while the loops run on.
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments())
            if (middle == nullptr && segment->GetStartIndex() > 0 &&
                segment->GetStartIndex() < run->GetSectionCount() - 1 &&
                !run->GetSection(segment->GetStartIndex())->IsAtNode())
                middle = segment;
    ASSERT_NE(nullptr, middle);
    TSection* section = middle->GetRun()->GetSection(middle->GetStartIndex());
    // The section holds only the new hanger; the others live on till the end.
    std::vector<std::unique_ptr<TElement>> removed;
    // Walks a copy of the list, since elements are removed from the section's own list on the way.
    // The removed supports pass to the unique pointers, which free them when the test ends, after
    // the undo.
    for (TElement* element : std::vector<TElement*>(section->Elements.begin(), section->Elements.end()))
        if (dynamic_cast<TSupport*>(element) != nullptr) {
            section->Elements.Remove(element);
            removed.emplace_back(element);
        }
    auto* hanger = new TPrug();
    hanger->SpringType = HangerTypeOst80;
    section->Elements.Append(hanger);
    hanger->AttachToSection(section);
    // The hanger's variant count has to match the load variants of the document it now belongs to.
    hanger->SetVariantCount(document->LoadVariants.GetCount());
    document->ClearSelection();
    document->SelectAt(middle, middle->GetStartIndex(), 4);
    document->SelectElement(hanger);
    // The panel follows the selection, so it is updated after the hanger is selected; only then is
    // the hanger's page fetched.
    GetShellServices().UpdateInputPanel();
    auto* page = dynamic_cast<TPrugPage*>(InputPanel->GetDockedSupportPage(207));
    ASSERT_NE(nullptr, page);

    // The unit group does not belong to this test, so its current unit is saved and put back right
    // after the button call. Nothing in between uses ASSERT, which could return early and leave
    // kg/cm set.
    CUnitGroup& stiffness = *const_cast<CUnitGroup*>(TOporPage::FindUnits("Линейные жесткости"));
    const int unit = stiffness.GetCurrent();
    stiffness.SetCurrent(1);
    const int steps = document->GetUndoList().GetCount();
    // The checks inside the action run only if the window opens, so this flag proves that it did.
    // Capturing by reference works because the action runs during the button call below, while
    // these locals are alive.
    bool seen = false;
    OnModal<TPrugDBForm>([&](TPrugDBForm& window) {
        seen = true;
        EXPECT_EQ("Жесткости пружинных цепей Ky, кг/см", Text(window.RigidLbl));
        // Size 3, Z = 2: 5.24 / 0.14 / 0.981 kg/cm shown.
        EXPECT_EQ("38.15", Cell(window.RigidGrid, 1, 2));
        window.RigidGrid->setCurrentCell(1, 2);
        QTest::mouseClick(window.OkBtn, Qt::LeftButton);
    });
    // This call returns once the action has closed the window.
    page->AttributeBox->OnBtnClick(page->Catalogue);
    stiffness.SetCurrent(unit);
    EXPECT_TRUE(seen);
    // The hanger gets the kN/m value, 5.24 / 0.14 = 37.43, not the 38.15 on screen. Column 2 and
    // row 1 give the code 3 * 100 + 2 = 302.
    EXPECT_EQ(37.43f, hanger->ChainStiffness);
    EXPECT_EQ(302, hanger->ChainNumber);
    // Stiffness and number are written as a single undo step, so one Undo takes the new hanger
    // back to chain number 0.
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    document->Undo();
    EXPECT_EQ(0, hanger->ChainNumber);
}

// The chooser the started program installs: each type reaches its window and
// the pick carries the window's answer in the page's terms.
TEST_F(LisegaWindowTest, TheInstalledChooserAnswersEachTypeFromItsWindow)
{
    Start({});
    // The started program publishes its database folder: the fixture's.
    DatabaseFolder = (root / "DB").string();
    PublishDatabaseFolder();
    WriteGroup1();
    TSpringRequest special;
    special.Type = HangerTypeSpecial;
    special.UnitIndex = 3; // larger indexes count as kg/cm
    // Each action is armed just before the chooser call that opens its window. Row 0 and column 2
    // of the special springs give number 201, with the value in kN/m although the window shows
    // kg/cm.
    OnModal<TSpecPrugDBForm>([](TSpecPrugDBForm& window) {
        EXPECT_EQ("Жесткости спецпружин, кг/см", FromQString(window.windowTitle()));
        window.RigidGrid->setCurrentCell(0, 2);
        window.RigidGridDblClick();
    });
    TSpringPick pick;
    ASSERT_TRUE(ChooseSpringFromCatalogue(special, pick));
    EXPECT_EQ(201, pick.Number);
    EXPECT_EQ(168.1f, pick.Value);

    TSpringRequest support;
    support.Type = SupportTypeOst01;
    // Size 3 with Z = 5 preselects column 2, row 4, so OK alone must return the same code.
    support.Code = 305;
    OnModal<TUpOporDBForm>([](TUpOporDBForm& window) {
        EXPECT_EQ(2, window.RigidGrid->currentColumn());
        EXPECT_EQ(4, window.RigidGrid->currentRow());
        QTest::mouseClick(window.OkBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseSpringFromCatalogue(support, pick));
    EXPECT_EQ(305, pick.Number);
    EXPECT_EQ(93.14f, pick.Value);

    // Cancel keeps the pick.
    OnModal<TPrugDBForm>([](TPrugDBForm& window) {
        EXPECT_EQ("МВН 049-63", FromQString(window.windowTitle()));
        QTest::mouseClick(window.CancelBtn, Qt::LeftButton);
    });
    // The pick starts with values of its own, so that a cancelled window overwriting them would be
    // noticed.
    TSpringPick kept{1.0f, 2};
    EXPECT_FALSE(ChooseSpringFromCatalogue(HangerTypeMvn, kept));
    EXPECT_EQ(2, kept.Number);

    TSpringRequest lisega;
    lisega.Type = HangerTypeLisega;
    lisega.LisegaKind = 2;
    // Group, load column, load row and travel column are packed with two decimal digits for each
    // of the last three: 1, 3, 4 and 2 make 1030402. Splitting must preselect column 2, row 3, and
    // joining the answer must give the same number back.
    const int code = 1 * 1000000 + 3 * 10000 + 4 * 100 + 2;
    SplitLisegaCode(code, lisega.Parts);
    OnModal<TLisegaDBDlg>([](TLisegaDBDlg& window) {
        EXPECT_EQ(2, window.Table1Grid->currentColumn());
        EXPECT_EQ(3, window.Table1Grid->currentRow());
        QTest::mouseClick(window.OkBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseSpringFromCatalogue(lisega, pick));
    EXPECT_EQ(code, pick.Number);
    EXPECT_EQ(code, JoinLisegaCode(pick.Parts));
    // Load row 4 is the record 103 and column 3 its field .3.
    EXPECT_EQ(103.3f, pick.Load);
    // Size 3, travel range 2 (the stiffnesses bottom-up).
    EXPECT_EQ(502.2f, pick.Value);
}
