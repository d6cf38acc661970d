/*
 * Lets the user pick a coefficient from a table of a design code in one of two modal dialogs. A
 * double click reads the chosen text as a number into Value and closes the dialog with
 * ModalResultOk; Escape closes it with ModalResultCancel. TTable53 shows a fixed grid, while
 * TTable9 fills itself from the table found for a norm and a kind. The Run functions of
 * TQtModalDialogs show a dialog and copy Value to the caller only after ModalResultOk.
 */
#include "CoefficientTables.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CodeTableData.h"
#include "DataDialogs.h"
#include "MyGrid.h"
#include "QtText.h"

namespace {
// The key code FormKeyDown expects; it is not Qt::Key_Escape, so keyPressEvent translates between
// them.
constexpr int KeyEscape = 27;

QLabel* MakeLabel(QWidget* owner, const char* text)
{
    auto* label = new QLabel(ToQString(text), owner);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Panel);
    return label;
}
} // namespace

TTable53::TTable53(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Таблица 5.3 РД-10-400-01"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    StaticText13 = MakeLabel(this, "Характер нагружения");
    StaticText1 = MakeLabel(this, "Коэффициент Nm");
    Col1Name = MakeLabel(this, "Пенополиуретан с оболочкой из полиэтилена");
    Col2Name = MakeLabel(this, "Армопенобетон, полимербетон");
    Row1Name = MakeLabel(this, "Многократное чередование циклов нагрев - охлаждение");
    Row2Name = MakeLabel(this, "Однократный нагрев (охлаждение)");
    Row3Name = MakeLabel(this, "Кратковременное приложение нагрузки");
    KoeffGrid = new QTableWidget(Table53Rows, Table53Columns, this);
    KoeffGrid->setObjectName(QStringLiteral("KoeffGrid"));
    // The labels around the grid serve as its heads.
    KoeffGrid->horizontalHeader()->hide();
    KoeffGrid->verticalHeader()->hide();
    // Keeps a double click free for picking a value instead of opening an editor.
    KoeffGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KoeffGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < Table53Rows; ++row)
        for (int column = 0; column < Table53Columns; ++column)
            KoeffGrid->setItem(row, column, new QTableWidgetItem(ToQString(Table53Cells[row][column])));
    layout->addWidget(StaticText13, 0, 0, 2, 1);
    layout->addWidget(StaticText1, 0, 1, 1, 2);
    layout->addWidget(Col1Name, 1, 1);
    layout->addWidget(Col2Name, 1, 2);
    layout->addWidget(Row1Name, 2, 0);
    layout->addWidget(Row2Name, 3, 0);
    layout->addWidget(Row3Name, 4, 0);
    // Fills the area beside the three row heads and below the two column heads.
    layout->addWidget(KoeffGrid, 2, 1, 3, 2);
    // The cells sit under their heads: each column 2 pixels narrower than
    // its head, each row 2 pixels lower than its row head.
    adjustSize();
    const QLabel* heads[] = {Col1Name, Col2Name};
    // Uses the size the labels ask for: a head that wants 120 pixels gives a column of 118.
    for (int column = 0; column < Table53Columns; ++column)
        KoeffGrid->setColumnWidth(column, heads[column]->sizeHint().width() - 2);
    const QLabel* rows[] = {Row1Name, Row2Name, Row3Name};
    for (int row = 0; row < Table53Rows; ++row)
        KoeffGrid->setRowHeight(row, rows[row]->sizeHint().height() - 2);
    // Starts without a current cell, so nothing counts as chosen until the user selects one.
    KoeffGrid->setCurrentCell(-1, -1);
    KoeffGrid->clearSelection();
    connect(KoeffGrid, &QTableWidget::cellDoubleClicked, this, [this] { KoeffGridDblClick(); });
}

void TTable53::KoeffGridDblClick()
{
    // Without a current cell there is nothing to take.
    const QTableWidgetItem* cell = KoeffGrid->currentItem();
    if (cell == nullptr || KoeffGrid->currentRow() < 0 || KoeffGrid->currentColumn() < 0)
        return;
    // Has to be stored before done, which ends exec and lets the caller read it. A cell without a
    // number gives 0 and still closes with ModalResultOk.
    Value = ReadTableNumber(FromQString(cell->text()));
    done(ModalResultOk);
}

void TTable53::FormKeyDown(int key)
{
    if (key == KeyEscape)
        done(ModalResultCancel);
}

void TTable53::keyPressEvent(QKeyEvent* event)
{
    // Escape is kept from QDialog, which would reject the dialog itself; other keys go on to it.
    if (event->key() == Qt::Key_Escape)
        FormKeyDown(KeyEscape);
    else
        QDialog::keyPressEvent(event);
}

TTable9::TTable9(int norm, int kind, QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString(CodeTableDefaultCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TextTitle = new QLabel(this);
    TextTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(TextTitle);
    HeaderControl1 = new QHeaderView(Qt::Horizontal, this);
    HeaderControl1->setSectionsClickable(false);
    HeaderControl1->setSectionResizeMode(QHeaderView::Fixed);
    HeaderControl1->setStretchLastSection(false);
    // A view does not take ownership of its model, so the header is made the parent to have it
    // deleted along.
    auto* sections = new QStandardItemModel(0, 0, HeaderControl1);
    HeaderControl1->setModel(sections);
    layout->addWidget(HeaderControl1);
    MyGrid1 = new TMyGrid(this);
    MyGrid1->setObjectName(QStringLiteral("MyGrid1"));
    MyGrid1->setFont(font());
    layout->addWidget(MyGrid1, 1);
    ValueColumn = 1;

    // For an unknown pair the default caption stays and the grid remains empty, leaving nothing to
    // pick.
    if (const TCodeTable* table = FindCodeTable(norm, kind)) {
        setWindowTitle(ToQString(table->Caption));
        TextTitle->setText(ToQString(table->Title));
        // The sections must exist before their texts are set, as the model refuses header data for
        // a column it does not have.
        sections->setColumnCount(static_cast<int>(table->Sections.size()));
        for (int i = 0; i < static_cast<int>(table->Sections.size()); ++i)
            sections->setHeaderData(i, Qt::Horizontal, ToQString(table->Sections[static_cast<std::size_t>(i)]));
        // Only the third head is centred, and only in tables that have one.
        if (table->Sections.size() > 2)
            sections->setHeaderData(2, Qt::Horizontal, static_cast<int>(Qt::AlignCenter), Qt::TextAlignmentRole);
        MyGrid1->SetColCount(table->Columns);
        ValueColumn = table->ValueColumn;
        for (std::size_t i = 0; i < table->RowCount; ++i)
            MyGrid1->AddRow(table->Rows[i]);
        for (int column = 0; column < table->Columns; ++column) {
            MyGrid1->SetColWidth(column, MyGrid1->CalcColWidth(column));
            // Each head section is slightly wider than its column: a first column of 100 pixels
            // gets 103, a later one of 60 gets 61.
            HeaderControl1->resizeSection(column, MyGrid1->GetColWidth(column) + (column == 0 ? 3 : 1));
        }
        // Only the width is settled here; the height follows in FormCreate on the first show.
        resize(MyGrid1->CalcSize().width() + 24, height());
    }
    connect(MyGrid1, &QListWidget::itemDoubleClicked, this, [this] { MyGrid1DblClick(); });
}

void TTable9::MyGrid1DblClick()
{
    const int row = MyGrid1->currentRow();
    if (row < 0)
        return;
    // The number comes from the value column of the row, whichever cell was double-clicked.
    Value = ReadTableNumber(MyGrid1->GetCell(row, ValueColumn));
    done(ModalResultOk);
}

void TTable9::FormKeyDown(int key)
{
    if (key == KeyEscape)
        done(ModalResultCancel);
}

void TTable9::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        FormKeyDown(KeyEscape);
    else
        QDialog::keyPressEvent(event);
}

void TTable9::FormCreate()
{
    // The height taken by all but the rows. With a dialog of 400 and a viewport of 340 this is 60,
    // and rows needing 200 give a new height of 270.
    const int outside = height() - MyGrid1->viewport()->height();
    resize(width(), MyGrid1->CalcSize().height() + outside + 10);
}

void TTable9::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps later shows from undoing a height the
    // user has set.
    if (!Created) {
        Created = true;
        FormCreate();
    }
}

int TQtModalDialogs::RunTable9(TTable9Data& data)
{
    TTable9 dialog(data.Norm, data.Table);
    // Closing the window in some other way also counts as cancelling, and data.Value keeps what it
    // had.
    if (dialog.exec() != ModalResultOk)
        return ModalResultCancel;
    data.Value = dialog.Value;
    return ModalResultOk;
}

int TQtModalDialogs::RunTable53(float& value)
{
    TTable53 dialog;
    // As with the other dialog, value is left untouched unless a cell was picked.
    if (dialog.exec() != ModalResultOk)
        return ModalResultCancel;
    value = dialog.Value;
    return ModalResultOk;
}
