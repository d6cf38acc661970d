/*
 * Edits temperature histories: one dialog changes the points of a single history in a grid, the
 * other manages the document's list of them. The grid holds plain text; a delegate supplies
 * checked editors, and the points are rebuilt from the cells only when OK passes every check.
 * Steel and polymer histories share the grid but differ in headers, type codes, checks and
 * sorting, all chosen by IsPolymer. In the list dialog, line k stands for THistories entry k, and
 * every change goes into the document at once, so closing it undoes nothing. Changes that could
 * outdate calculated results first ask DiscardResults, which may stop them.
 */
#include "THistoryDlg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "ControlDialogs.h"
#include "DataDialogs.h"
#include "DocumentGlobals.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "NumberFields.h"
#include "PipelineDoc.h"
#include "ProjectImport.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "THistory.h"

namespace {
// The results given up when a history is changed or deleted; the same value goes to DiscardResults
// and AddStaleResults.
constexpr int StaticResults = 1;
constexpr int HistoriesHint = 64;
constexpr int HistoryHelp = 100710;

const char* const SteelHeaders[] = {"Перепад температуры", "Кол-во циклов", "Интервал времени"};
const char* const PolymerHeaders[] = {"Температура", "Время работы, ч", "Тип температуры"};
// Steel codes 1..4, polymer codes 0..2, in list order.
const char* const SteelTypes[] = {"в год", "в месяц", "в неделю", "в день"};
const char* const PolymerTypes[] = {"рабочая", "максимальная", "аварийная"};
// Each value is both the stored polymer code and the index of its text in PolymerTypes, so the two
// must keep the same order.
enum : int { PolymerWork = 0, PolymerMax = 1, PolymerEmergency = 2 };

// A cell that was never given an item reads as an empty string.
std::string CellString(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item != nullptr ? FromQString(item->text()) : std::string();
}

// Accepts a number only if it fills the whole text after leading spaces: "12.5" passes, while
// "12,5", "12x" and an empty cell fail. On failure value may already hold the part that was read,
// 12 for "12x", so callers must look at the result first.
template <class T>
bool ParseCell(const std::string& text, T& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// The in-place editors of the three columns: a real edit, an integer edit
// and the type list. A confirmed value is written; leaving an editor any
// other way writes nothing.
class THistoryCellDelegate : public QStyledItemDelegate {
public:
    // The dialog is kept by reference and asked for the type texts each time a list opens; it must
    // outlive the delegate, which it does as the delegate belongs to the dialog's grid.
    THistoryCellDelegate(const TTHistoryDlg& dialog, QObject* parent) : QStyledItemDelegate(parent), Dialog(dialog) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (index.column() == 0) {
            auto* edit = new TFloatEdit(parent);
            edit->setObjectName(QStringLiteral("fEdit"));
            edit->RestrictionMin = ltNone;
            edit->RestrictionMax = ltNone;
            return edit;
        }
        // At least 1 cycle or hour; the upper limit is the largest 32-bit signed integer, the type
        // in which the point stores its count.
        if (index.column() == 1) {
            auto* edit = new TIntEdit(parent);
            edit->setObjectName(QStringLiteral("iEdit"));
            edit->MinValue = 1;
            edit->MaxValue = 2147483647;
            return edit;
        }
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ComboBox1"));
        for (int i = 0; i < Dialog.TypeCount(); ++i)
            box->addItem(ToQString(Dialog.TypeTexts()[i]));
        // The cell takes a choice at once.
        auto* self = const_cast<THistoryCellDelegate*>(this);
        // activated fires only on a choice by the user, not when setEditorData sets the index, so
        // opening the list writes nothing. The const_cast is needed because createEditor is const
        // while emitting commitData is not.
        connect(box, &QComboBox::activated, self, [self, box] { emit self->commitData(box); });
        return box;
    }

    // A text missing from the list gives index -1 and an empty box; setModelData then leaves the
    // cell alone until something is chosen.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        if (auto* box = dynamic_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(text));
            return;
        }
        if (auto* edit = dynamic_cast<QLineEdit*>(editor))
            edit->setText(text);
    }

    // A refused number returns without touching the model, so the cell keeps its last accepted
    // text. Reals go through HistoryCellText, the same form AppendRow writes, which CellValue can
    // parse back.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = dynamic_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentText());
            return;
        }
        if (auto* real = dynamic_cast<TFloatEdit*>(editor)) {
            if (real->CheckValue(true, nullptr))
                model->setData(index, ToQString(HistoryCellText(RoundFloat(real->GetValue(), 2))));
            return;
        }
        if (auto* whole = dynamic_cast<TIntEdit*>(editor)) {
            if (!whole->CheckValue(true, nullptr))
                return;
            char text[16];
            std::snprintf(text, sizeof text, "%i", whole->GetValue());
            model->setData(index, ToQString(text));
        }
    }

    // Gives the editor the whole cell instead of the smaller text area the base class would use.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

protected:
    // The base filter commits the editor's value when the focus leaves it. Closing here without
    // commitData is what discards an unconfirmed value; Enter still reaches the base filter and
    // commits.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* editor = dynamic_cast<QWidget*>(watched);
        if (editor != nullptr && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A warning box or the list's own drop-down keeps the editor.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                emit closeEditor(editor, NoHint);
                return false;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    const TTHistoryDlg& Dialog;
};
} // namespace

std::string HistoryCellText(float value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

// Works on the caller's history by reference but only reads it here; OKBtnClick is the one place
// that writes to it. document may be null: the default temperatures are then 0 and no results are
// discarded.
TTHistoryDlg::TTHistoryDlg(TTHistory& history, bool isNew, TPipelineDoc* document, QWidget* owner)
    : QDialog(owner), History(history), IsNew(isNew), Document(document)
{
    setWindowTitle(ToQString("Температурная история"));
    setProperty("HelpContext", HistoryHelp);
    auto* layout = new QVBoxLayout(this);
    auto* life = new QHBoxLayout();
    Label1 = new QLabel(ToQString("Расчетный срок службы трубопровода"), this);
    EditSrok = new TIntEdit(this);
    EditSrok->MinValue = 1;
    EditSrok->MaxValue = 100;
    Label2 = new QLabel(ToQString("лет"), this);
    life->addWidget(Label1);
    life->addWidget(EditSrok);
    life->addWidget(Label2);
    life->addStretch(1);
    layout->addLayout(life);

    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked);
    StringGrid1->verticalHeader()->setVisible(false);
    // Rows are as high as a combo box wants to be, so the type list opened inside a cell is not
    // cut off.
    StringGrid1->verticalHeader()->setDefaultSectionSize(QComboBox().sizeHint().height());
    StringGrid1->setItemDelegate(new THistoryCellDelegate(*this, StringGrid1));
    const char* const* headers = History.IsPolymer() ? PolymerHeaders : SteelHeaders;
    for (int c = 0; c < 3; ++c)
        StringGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(ToQString(headers[c])));
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(StringGrid1, 1);

    auto* buttons = new QHBoxLayout();
    AddBtn = new QPushButton(ToQString("Добавить"), this);
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    OKBtn = new QPushButton(ToQString("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    buttons->addWidget(AddBtn);
    buttons->addWidget(DelBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });

    // A polymer history has no service life to enter. The hidden edit is still filled below, so
    // IsChanged finds it equal to SROK.
    if (History.IsPolymer()) {
        Label1->setVisible(false);
        EditSrok->setVisible(false);
        Label2->setVisible(false);
    }
    // A new history starts from proposed rows, and points it may already hold are not shown; OK
    // replaces them with the rows of the grid.
    if (IsNew) {
        FillDefaultRows();
    } else {
        for (int i = 0; i < History.GetPointCount(); ++i) {
            const TTHistoryPoint* point = History.GetPoint(i);
            AppendRow(point->Value, point->Count, point->Code);
        }
    }
    EditSrok->SetValue(History.SROK);
}

const char* const* TTHistoryDlg::TypeTexts() const
{
    return History.IsPolymer() ? PolymerTypes : SteelTypes;
}

// Must match the lengths of PolymerTypes and SteelTypes, since callers use it as the bound for
// indexing TypeTexts.
int TTHistoryDlg::TypeCount() const
{
    return History.IsPolymer() ? 3 : 4;
}

// Turns a stored point into cell texts; CellValue, CellNumber and CellType are the way back. Steel
// code 3 becomes index 2, "в неделю", while polymer code 2 is index 2, "аварийная". A code outside
// the list shows as an empty cell.
void TTHistoryDlg::AppendRow(float value, std::int32_t number, std::int32_t type)
{
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    char count[16];
    std::snprintf(count, sizeof count, "%i", number);
    // Steel codes count from 1, polymer ones from 0.
    const int index = History.IsPolymer() ? type : type - 1;
    const char* typeText = index >= 0 && index < TypeCount() ? TypeTexts()[index] : "";
    StringGrid1->setItem(row, 0, new QTableWidgetItem(ToQString(HistoryCellText(value))));
    StringGrid1->setItem(row, 1, new QTableWidgetItem(ToQString(count)));
    StringGrid1->setItem(row, 2, new QTableWidgetItem(ToQString(typeText)));
}

// Proposes rows from the first load of the current segment or, if there is none, of the first
// section of run 1. Polymer takes the temperature Tr itself, steel the difference Tr - Tx. With no
// segment or no loads the proposal is 0.
void TTHistoryDlg::FillDefaultRows()
{
    const TSegment* segment = Document != nullptr ? Document->GetCurrentSegment() : nullptr;
    if (segment == nullptr && Document != nullptr) {
        const TSuperElement* run = Document->FindRun(1);
        if (run != nullptr && run->GetSectionCount() > 0)
            segment = run->GetSection(0)->GetSegment();
    }
    float a = 0.0f;
    if (segment != nullptr && segment->Loads.GetCount() > 0) {
        const TSegmentLoad& load = segment->Loads[0];
        a = History.IsPolymer() ? load.Tr : load.Tr - load.Tx;
    }
    if (History.IsPolymer()) {
        AppendRow(a, 1, PolymerWork);
        return;
    }
    // The range halves and the cycles double from row to row.
    std::int32_t cycles = 1;
    // With Tr 150 and Tx -10 the rows are 160 once a year, 80 twice a month, 40 four times a week
    // and 20 eight times a day; interval doubles as the steel type code.
    for (std::int32_t interval = 1; interval <= 4; ++interval, cycles *= 2)
        AppendRow(a / static_cast<float>(cycles), cycles, interval);
}

// Text that is not a number counts as 0, so for steel the zero check in OKBtnClick catches an
// unreadable range as well.
float TTHistoryDlg::CellValue(int row) const
{
    float value = 0.0f;
    return ParseCell(CellString(*StringGrid1, row, 0), value) ? value : 0.0f;
}

// Unreadable text gives 0, a value the cell's own editor does not accept.
std::int32_t TTHistoryDlg::CellNumber(int row) const
{
    std::int32_t value = 0;
    return ParseCell(CellString(*StringGrid1, row, 1), value) ? value : 0;
}

// Reverses the shift made by AppendRow: the first text is code 0 for polymer and code 1 for steel.
std::int32_t TTHistoryDlg::CellType(int row) const
{
    const std::string text = CellString(*StringGrid1, row, 2);
    for (int i = 0; i < TypeCount(); ++i)
        if (text == TypeTexts()[i])
            return History.IsPolymer() ? i : i + 1;
    // An unknown text stores 1.
    return 1;
}

// Compares the grid with the history as it would look if loaded now. The row counts come first,
// because only equal counts make every GetPoint(row) below valid. Types are compared as texts, so
// a stored code outside the list matches its empty cell and does not count as a change.
bool TTHistoryDlg::IsChanged() const
{
    if (StringGrid1->rowCount() != History.GetPointCount())
        return true;
    std::int32_t life = 0;
    if (!ParseCell(FromQString(EditSrok->text()), life) || life != History.SROK)
        return true;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const TTHistoryPoint* point = History.GetPoint(row);
        const int index = History.IsPolymer() ? point->Code : point->Code - 1;
        const char* typeText = index >= 0 && index < TypeCount() ? TypeTexts()[index] : "";
        if (CellValue(row) != point->Value || CellNumber(row) != point->Count ||
            CellString(*StringGrid1, row, 2) != typeText)
            return true;
    }
    return false;
}

// Returns the message that forbids saving, or an empty string when the rows are acceptable. There
// must be at least one working temperature and at most one maximum and one emergency, ordered
// working, maximum, emergency; equal values pass.
std::string TTHistoryDlg::PolymerRefusal() const
{
    const char* noWork = "Не задана рабочая температура!";
    const int rows = StringGrid1->rowCount();
    if (rows == 0)
        return noWork;
    int counts[3] = {};
    float work = 0.0f, maximum = 0.0f, emergency = 0.0f;
    for (int row = 0; row < rows; ++row) {
        const std::string text = CellString(*StringGrid1, row, 2);
        const float value = CellValue(row);
        if (text == PolymerTypes[PolymerWork]) {
            // The hottest working row counts. The first one is taken as it is, because comparing
            // it with the initial 0 would hide temperatures below zero: -20 and -5 must give -5.
            work = counts[PolymerWork] == 0 ? value : std::max(work, value);
            ++counts[PolymerWork];
        } else if (text == PolymerTypes[PolymerMax]) {
            maximum = value;
            ++counts[PolymerMax];
        } else if (text == PolymerTypes[PolymerEmergency]) {
            emergency = value;
            ++counts[PolymerEmergency];
        }
    }
    if (counts[PolymerWork] == 0)
        return noWork;
    // Repeated rows are refused before any comparison, since maximum and emergency hold only the
    // last value met and mean something only when there is exactly one.
    if (counts[PolymerEmergency] > 1)
        return "Допускается только одна аварийная температура!";
    if (counts[PolymerMax] > 1)
        return "Допускается только одна максимальная температура!";
    const bool hasMax = counts[PolymerMax] == 1;
    const bool hasEmergency = counts[PolymerEmergency] == 1;
    if (hasMax && hasEmergency && maximum > emergency)
        return "Максимальная температура больше аварийной!";
    // With working rows of 60 and 80 and a maximum of 75, work is 80 and the history is refused.
    if (hasMax && work > maximum)
        return "Рабочая температура больше максимальной!";
    if (hasEmergency && work > emergency)
        return "Рабочая температура больше аварийной!";
    return {};
}

// Every check that can refuse stands before the first write, so a refusal leaves the history
// untouched and the dialog open.
void TTHistoryDlg::OKBtnClick()
{
    if (!History.IsPolymer()) {
        if (!EditSrok->CheckValue(true, nullptr))
            return;
        // A row without a range adds no cycles to the count.
        for (int row = 0; row < StringGrid1->rowCount(); ++row)
            if (CellValue(row) == 0.0f) {
                ShowAppMessage("Нулевой размах температуры!", nullptr, mbOk | mbIconWarning);
                StringGrid1->selectRow(row);
                return;
            }
    } else if (const std::string refusal = PolymerRefusal(); !refusal.empty()) {
        ShowAppMessage(refusal.c_str(), nullptr, mbOk | mbIconWarning);
        return;
    }
    // Confirming an existing history without changes ends as Cancel and so keeps the calculated
    // results. A new one always goes on, as its caller waits for OK to keep it.
    if (!IsNew && !IsChanged()) {
        done(ModalResultCancel);
        return;
    }
    // A false answer from DiscardResults stops the save. Only after consent are the results marked
    // stale and the document modified.
    if (Document != nullptr) {
        if (!Document->DiscardResults(StaticResults, true))
            return;
        Document->AddStaleResults(StaticResults);
        Document->SetModified(1);
    }
    if (!History.IsPolymer())
        History.SROK = EditSrok->GetValue();
    // The points are rebuilt from the grid, not patched, so deleted rows need no tracking.
    // CellType still asks IsPolymer in the loop, so Clear must leave the kind of the history as it
    // is.
    History.Clear();
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        TTHistoryPoint* point = History.AppendPoint();
        point->Value = CellValue(row);
        point->Count = CellNumber(row);
        point->Code = CellType(row);
    }
    // Steel points are stored in the order SortByValue gives, which may differ from the grid;
    // polymer points keep the order of the rows.
    if (!History.IsPolymer())
        History.SortByValue();
    done(ModalResultOk);
}

void TTHistoryDlg::CancelBtnClick()
{
    done(ModalResultCancel);
}

// For steel the new row has a zero range, which OK refuses until a value is entered.
void TTHistoryDlg::AddBtnClick()
{
    AppendRow(0.0f, 1, History.IsPolymer() ? PolymerWork : 1);
}

// The last remaining row cannot be deleted, so a history that has points cannot be emptied here.
void TTHistoryDlg::DelBtnClick()
{
    const int row = StringGrid1->currentRow();
    if (StringGrid1->rowCount() <= 1 || row < 0)
        return;
    // The button took the focus: an open editor has closed unwritten.
    StringGrid1->removeRow(row);
}

// number is the position shown to the user, counted from 1, one more than the index in THistories.
std::string THistoryLine(int number, const TTHistory& history)
{
    char text[96];
    if (history.IsPolymer())
        std::snprintf(text, sizeof text, "Температурная история №%d (полимер)", number);
    else
        std::snprintf(text, sizeof text, "Температурная история №%d", number);
    return text;
}

// The Close button only ends the dialog; there is no Cancel because each button has already acted
// on the document.
TTHistoryesDlg::TTHistoryesDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString("Температурные истории"));
    setProperty("HelpContext", HistoryHelp);
    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QVBoxLayout();
    AddBtn = new QPushButton(ToQString("Добавить"), this);
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    EditBtn = new QPushButton(ToQString("Редакт."), this);
    FileBtn = new QPushButton(ToQString("Из проекта ..."), this);
    OkBtn = new QPushButton(ToQString("Закрыть"), this);
    OkBtn->setDefault(true);
    for (QPushButton* button : {AddBtn, DelBtn, EditBtn, FileBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    layout->addLayout(buttons);
    PopupMenu1 = new QMenu(this);
    SteelItem = PopupMenu1->addAction(ToQString("Для металла"));
    PlastikItem = PopupMenu1->addAction(ToQString("Для полимера"));
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(FileBtn, &QPushButton::clicked, this, [this] { FileBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(ModalResultOk); });
    connect(SteelItem, &QAction::triggered, this, [this] { SteelItemClick(); });
    connect(PlastikItem, &QAction::triggered, this, [this] { PlastikItemClick(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });
    for (const TTHistory* history : Document.THistories)
        AddLine(*history);
}

// Numbers the line from the list box, not from the document, so it works whether the history is
// appended before or after the call.
void TTHistoryesDlg::AddLine(const TTHistory& history)
{
    ListBox1->addItem(ToQString(THistoryLine(ListBox1->count() + 1, history)));
}

// For norm 202 the menu asks for the kind first. popup returns at once, and the choice arrives
// later through the triggered signals of the two menu items.
void TTHistoryesDlg::AddBtnClick()
{
    // Polymer pipes are a matter of one norm only.
    if (Document.NormCode == 202)
        PopupMenu1->popup(AddBtn->mapToGlobal(AddBtn->rect().topRight()));
    else
        AddHistory(0);
}

// The history belongs to the unique_ptr until OK, so leaving the dialog any other way frees it.
// The document is marked modified by the dialog's own OK, not here.
void TTHistoryesDlg::AddHistory(int kind)
{
    auto history = std::make_unique<TTHistory>();
    history->Init();
    history->Polymer = kind;
    // The life field is hidden for polymer, so the value must be set here.
    if (kind == 1)
        history->SROK = 1;
    TTHistoryDlg dialog(*history, true, &Document, this);
    if (dialog.exec() != ModalResultOk)
        return;
    // The line is added first because release leaves history null.
    AddLine(*history);
    Document.THistories.Append(history.release());
}

// The dialog's result is not needed: a line shows only the number and the kind, and editing
// changes neither. With nothing selected the row is -1 and the call does nothing.
void TTHistoryesDlg::EditBtnClick()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.THistories.GetCount())
        return;
    TTHistoryDlg dialog(*Document.THistories.At(k), false, &Document, this);
    dialog.exec();
}

void TTHistoryesDlg::DelBtnClick()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.THistories.GetCount())
        return;
    // A history in use is refused before DiscardResults is asked, so no results are given up for a
    // deletion that cannot happen.
    if (Document.IsTHistoryUsed(k)) {
        ShowTrayBalloon("Данная температурная история используется в модели. Её удалить нельзя!", nullptr, 2);
        return;
    }
    if (!Document.DiscardResults(StaticResults, true))
        return;
    Document.AddStaleResults(StaticResults);
    Document.SetModified(1);
    // Each later line moves up one row with its new number, read from the document while the old
    // indexes still hold; hence DeleteTHistory comes after. With four histories and k = 1, rows 1
    // and 2 take the kinds of entries 2 and 3 under numbers 2 and 3, and the spare last line is
    // removed.
    for (int line = k + 1; line < ListBox1->count(); ++line)
        ListBox1->item(line - 1)->setText(ToQString(THistoryLine(line, *Document.THistories.At(line))));
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ListBox1->takeItem(ListBox1->count() - 1);
    Document.DeleteTHistory(k);
    Document.UpdateAllViews(HistoriesHint, 0);
}

// Appends all histories of another project behind the existing ones, so present indexes do not
// shift. A failed read or a project without histories changes nothing.
void TTHistoryesDlg::FileBtnClick()
{
    TPipeline source;
    if (!ReadImportProject(source, this))
        return;
    if (source.THistories.IsEmpty())
        return;
    // Each history is taken out of source before it enters the document, so the temporary project
    // no longer lists it when it is destroyed at the end of the call.
    while (!source.THistories.IsEmpty()) {
        TTHistory* history = source.THistories.RemoveFirst();
        Document.THistories.Append(history);
        AddLine(*history);
    }
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    // The copies are the project's own from now on.
    Document.SetModified(1);
}

// Reports OK however the window was closed, since the changes are already in the document.
int RunTHistoriesListDlg(TPipelineDoc& document, QWidget* owner)
{
    TTHistoryesDlg dialog(document, owner);
    dialog.exec();
    return ModalResultOk;
}

// The history is treated as new, so the grid opens with default rows. If CurrentDocument is not a
// TPipelineDoc the cast gives null, which the dialog accepts.
int TQtModalDialogs::RunTHistoryDlg(TTHistory& history)
{
    // The property pages ask for a new history of their segment.
    TTHistoryDlg dialog(history, true, dynamic_cast<TPipelineDoc*>(CurrentDocument), QApplication::activeWindow());
    // Esc or the window's close button ends with Qt's own rejected code, so everything but OK is
    // reported as ModalResultCancel.
    return dialog.exec() == ModalResultOk ? ModalResultOk : ModalResultCancel;
}
