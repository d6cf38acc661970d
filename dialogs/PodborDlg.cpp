/*
 * Runs the selection dialog: it loads its options from the document, lets the user sort databases
 * into available and chosen ones, and writes the options back on OK. The vectors Source and Target
 * hold the lines of the current catalogue, and ShowLines redraws the two list boxes from them.
 * Buttons, double clicks and drops all end in changes to those vectors, with TPodborList passing
 * its drops on to the dialog. The chosen lines live in the dialog until StoreChosen copies them
 * into the document, which must happen before another catalogue is loaded.
 */
#include "PodborDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "CatalogueFolder.h"
#include "ControlDialogs.h"
#include "DbfTable.h"
#include "FloatEdit.h"
#include "ModalDialogs.h"
#include "NormTable.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
struct TLabelCatalogue {
    const char* Item;
    const char* File;
    const char* Error;
};
// The order matters: an index here is also the line index in cbDBList and the argument to
// GetChosenDatabases.
const TLabelCatalogue Catalogues[PodborCatalogueCount] = {
    {"БД по трубам", "PIPES\\PIPELBL.dbf", "Ошибка при открытиии БД PIPELBL.dbf"},
    {"БД по отводам", "ELBOWS\\ELBLBL.dbf", "Ошибка при открытиии БД ELBLBL.dbf"},
    {"БД по переходам", "REDUCERS\\REDULBL.dbf", "Ошибка при открытиии БД REDULBL.dbf"},
    {"БД по тройникам", "TEES\\TEELBL.dbf", "Ошибка при открытиии БД TEELBL.dbf"},
};

// The limit counts bytes, and a field the table lacks gives an empty text. Keys are compared for
// equality with stored ones, so a different key limit would stop long stored keys from matching.
std::string FieldText(const CDbfTable& table, int field, std::size_t limit)
{
    std::string text;
    if (field < table.GetFieldCount())
        table.GetFieldText(field, text);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}
} // namespace

// ---- the lists ----

TPodborList::TPodborList(TPodborDlg& dialog, bool target, QWidget* parent)
    : TMlnListBox(parent), Dialog(dialog), Target(target)
{
    SetTwoColor(true);
    SetMultiLine(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

// Over a line this is its row; over empty space it is count(), which means append. With three
// lines the empty area gives 3.
int TPodborList::DropPosition(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : count();
}

// lbTarget is read from the dialog at each event and cannot be saved in the constructor, because
// lbSource is built before lbTarget exists. The target list accepts whatever enters and leaves the
// sorting out to DropOnTarget.
void TPodborList::dragEnterEvent(QDragEnterEvent* event)
{
    // The source list takes only what comes from the chosen one.
    if (Target || event->source() == Dialog.lbTarget)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TPodborList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!Target) {
        if (event->source() == Dialog.lbTarget)
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Over empty space the row is -1 and no frame is drawn. Repainting only on a change of line
    // avoids a redraw for every mouse move.
    const int line = indexAt(event->position().toPoint()).row();
    if (line != FramedLine) {
        FramedLine = line;
        viewport()->update();
    }
}

void TPodborList::dragLeaveEvent(QDragLeaveEvent* event)
{
    FramedLine = -1;
    viewport()->update();
    TMlnListBox::dragLeaveEvent(event);
}

void TPodborList::dropEvent(QDropEvent* event)
{
    FramedLine = -1;
    // The source is null for a drag from another application; DropOnTarget and DropOnSource then
    // change nothing.
    QWidget* source = qobject_cast<QWidget*>(event->source());
    if (Target)
        Dialog.DropOnTarget(source, event->position().toPoint());
    else
        Dialog.DropOnSource(source);
    // The dialog moved the line itself; the view must not move it again.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    viewport()->update();
}

void TPodborList::paintEvent(QPaintEvent* event)
{
    TMlnListBox::paintEvent(event);
    if (FramedLine < 0 || FramedLine >= count())
        return;
    QPainter painter(viewport());
    painter.setPen(Qt::black);
    // Drawn after the base class so that the frame lies on top. One pixel is taken off the right
    // and bottom, since drawRect with a thin pen reaches one pixel past the rectangle.
    painter.drawRect(visualItemRect(item(FramedLine)).adjusted(0, 0, -1, -1));
}

// ---- the dialog ----

TPodborDlg::TPodborDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString("Расчёт по выбору основных размеров"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    OptSheet = new QWidget(PageControl1);
    auto* options = new QVBoxLayout(OptSheet);
    auto* norms = new QGroupBox(ToQString("Нормы расчета"), OptSheet);
    auto* normLayout = new QVBoxLayout(norms);
    cbNormBox = new QComboBox(norms);
    // One line per NormTable entry, in table order, so that the result of FindNormIndex can serve
    // as the line index. The box is disabled and just shows the document's norm.
    for (int i = 0; i < NormCount; ++i) {
        std::string text = NormTable[i].Label != nullptr ? NormTable[i].Label : "";
        text += " (";
        text += NormTable[i].Extra != nullptr ? static_cast<const char*>(NormTable[i].Extra) : "";
        text += ")";
        cbNormBox->addItem(ToQString(text));
    }
    cbNormBox->setCurrentIndex(FindNormIndex(Document.NormCode));
    cbNormBox->setEnabled(false);
    normLayout->addWidget(cbNormBox);
    options->addWidget(norms);
    auto* method = new QGroupBox(ToQString("Способ выбора"), OptSheet);
    auto* methodLayout = new QVBoxLayout(method);
    rbPodborType[0] =
        new QRadioButton(ToQString("Расчёт минимальной толщины стенки деталей по наружному диаметру (Dн)"), method);
    rbPodborType[1] = new QRadioButton(
        ToQString("Выбор деталей с минимальной толщиной стенки из БД по условному диаметру (Dу)"), method);
    for (QRadioButton* item : rbPodborType) {
        methodLayout->addWidget(item);
        connect(item, &QRadioButton::toggled, this, [this] { rbPodborTypeClick(); });
    }
    options->addWidget(method);
    auto* output = new QGroupBox(ToQString("Вывод результатов"), OptSheet);
    auto* outputLayout = new QVBoxLayout(output);
    cbGenerateReport = new QCheckBox(ToQString("Выдать отчёт"), output);
    cbResultInSource = new QCheckBox(ToQString("Внести подобранные детали в исходные данные"), output);
    cbFragment = new QCheckBox(ToQString("Учитывать фрагментацию"), output);
    for (QCheckBox* box : {cbGenerateReport, cbResultInSource, cbFragment})
        outputLayout->addWidget(box);
    options->addWidget(output);
    // Kept hidden, as the program always had them.
    gbEps = new QGroupBox(ToQString("Точность сравнения углов"), OptSheet);
    auto* eps = new QHBoxLayout(gbEps);
    const auto epsEdit = [&](const char* caption) {
        eps->addWidget(new QLabel(ToQString(caption), gbEps));
        auto* edit = new TFloatEdit(gbEps);
        edit->MinValue = 0.0f;
        edit->RestrictionMin = ltNonStrict;
        edit->RestrictionMax = ltNone;
        edit->Precision = -1;
        eps->addWidget(edit);
        return edit;
    };
    // Though hidden, these fields still carry the document's values: they are filled below, then
    // checked and written back by OKBtnClick.
    EditEpsTee = epsEdit("Для тройников");
    EditEpsElb = epsEdit("Для отводов");
    gbEps->hide();
    options->addWidget(gbEps);
    options->addStretch(1);
    PageControl1->addTab(OptSheet, ToQString("Параметры"));

    DbSheet = new QWidget(PageControl1);
    auto* db = new QVBoxLayout(DbSheet);
    cbDBList = new QComboBox(DbSheet);
    for (const TLabelCatalogue& catalogue : Catalogues)
        cbDBList->addItem(ToQString(catalogue.Item));
    db->addWidget(cbDBList);
    auto* lists = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->addWidget(new QLabel(ToQString("Доступные БД"), DbSheet));
    lbSource = new TPodborList(*this, false, DbSheet);
    left->addWidget(lbSource, 1);
    auto* buttons = new QVBoxLayout();
    const auto button = [&](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), DbSheet);
        // Keeps Enter tied to OKBtn; an auto-default button would take Enter over while it has the
        // focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch(1);
    AddBtn = button(">");
    AddAllBtn = button(">>");
    DeleteBtn = button("<");
    DelAllBtn = button("<<");
    buttons->addStretch(1);
    auto* right = new QVBoxLayout();
    right->addWidget(new QLabel(ToQString("БД для выбора деталей"), DbSheet));
    lbTarget = new TPodborList(*this, true, DbSheet);
    right->addWidget(lbTarget, 1);
    lists->addLayout(left, 1);
    lists->addLayout(buttons);
    lists->addLayout(right, 1);
    db->addLayout(lists, 1);
    PageControl1->addTab(DbSheet, ToQString("Базы данных"));
    layout->addWidget(PageControl1, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    OKBtn = new QPushButton(ToQString("Расчёт"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);

    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(AddAllBtn, &QPushButton::clicked, this, [this] { AddAllBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(DelAllBtn, &QPushButton::clicked, this, [this] { DelAllBtnClick(); });
    connect(lbSource, &QListWidget::itemDoubleClicked, this, [this] { AddBtnClick(); });
    connect(cbDBList, qOverload<int>(&QComboBox::activated), this, [this](int) { cbDBListChange(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });

    cbFragment->setChecked(Document.FragmentOnly != 0);
    EditEpsTee->SetValue(Document.EpsTee);
    EditEpsElb->SetValue(Document.EpsElb);
    // Done after the tabs are added, because checking a button runs rbPodborTypeClick, which shows
    // or hides tab 1. Any stored value other than 1 selects the first method.
    rbPodborType[Document.PodborType == 1 ? 1 : 0]->setChecked(true);
    cbGenerateReport->setChecked(Document.GenerateReport != 0);
    cbResultInSource->setChecked(Document.ResultInSource != 0);
    rbPodborTypeClick();
    FillFromCatalogue();
}

QString TPodborDlg::LineText(const TPodborEntry& entry)
{
    return ToQString(entry.Name + ". " + entry.Label);
}

void TPodborDlg::ClearLists()
{
    Source.clear();
    Target.clear();
    ShowLines();
}

void TPodborDlg::FillFromCatalogue()
{
    // Cleared first, so a catalogue that cannot be opened leaves both lists empty and the four
    // move buttons disabled.
    ClearLists();
    const TLabelCatalogue& catalogue = Catalogues[Catalogue];
    CDbfTable table;
    table.SetFileName(ResolveCatalogueFile(catalogue.File));
    if (!table.Open(false) || !table.ReadHeader()) {
        ShowAppMessage(catalogue.Error, nullptr, mbOk | mbIconError);
        UpdateButtons();
        return;
    }
    const std::vector<TPodborEntry>& chosen = Document.GetChosenDatabases(Catalogue);
    // Records are numbered from 1, and the count also advances past chosen ones, because continue
    // still runs the loop's increment. If record 1 is chosen and record 2 is not, the first line
    // of Source gets Record 2.
    std::int32_t record = 1;
    for (char* buffer = table.First(); buffer != nullptr; buffer = table.Next(), ++record) {
        TPodborEntry entry;
        entry.Key = FieldText(table, 2, 39);
        const auto found = std::find_if(chosen.begin(), chosen.end(),
                                        [&](const TPodborEntry& e) { return e.Key == entry.Key; });
        if (found != chosen.end()) {
            // The stored entry is taken over as it is, so a chosen line shows its saved texts
            // rather than those in the table.
            Target.push_back(*found);
            continue;
        }
        entry.Name = FieldText(table, 0, 79);
        entry.Label = FieldText(table, 1, 39);
        entry.Record = record;
        Source.push_back(entry);
    }
    ShowLines();
    if (lbSource->count() > 0)
        lbSource->setCurrentRow(0);
    if (lbTarget->count() > 0)
        lbTarget->setCurrentRow(0);
    UpdateButtons();
}

void TPodborDlg::ShowLines()
{
    const auto fill = [](TPodborList* list, const std::vector<TPodborEntry>& entries) {
        // Read before clear(), which resets the current row. The clamp keeps the selection near
        // its old place and turns -1 into 0: row 4 of a list now three lines long becomes 2.
        const int row = list->currentRow();
        list->clear();
        for (const TPodborEntry& entry : entries)
            list->addItem(LineText(entry));
        if (list->count() > 0)
            list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
    };
    fill(lbSource, Source);
    fill(lbTarget, Target);
}

void TPodborDlg::UpdateButtons()
{
    AddBtn->setEnabled(!Source.empty());
    AddAllBtn->setEnabled(!Source.empty());
    DeleteBtn->setEnabled(!Target.empty());
    DelAllBtn->setEnabled(!Target.empty());
}

// Copies the entry before erasing it and inserts it at position, or at the end when position is
// out of range. The current row is saved before ShowLines rebuilds the lists, so the following
// line moves up into the selection and repeated clicks take one line after another. Taking the
// last of three lines, row 2, selects row 1.
void TPodborDlg::MoveToTarget(int sourceLine, int position)
{
    if (sourceLine < 0 || sourceLine >= static_cast<int>(Source.size()))
        return;
    const int kept = lbSource->currentRow();
    const TPodborEntry entry = Source[static_cast<std::size_t>(sourceLine)];
    Source.erase(Source.begin() + sourceLine);
    if (position < 0 || position > static_cast<int>(Target.size()))
        position = static_cast<int>(Target.size());
    Target.insert(Target.begin() + position, entry);
    ShowLines();
    if (lbSource->count() > 0)
        lbSource->setCurrentRow(std::min(kept, lbSource->count() - 1));
    lbTarget->setCurrentRow(position);
    UpdateButtons();
}

// The line goes to the end of Source, not back to its place in the catalogue, and becomes current
// there. It is copied before the erase, as its slot in Target is gone afterwards.
void TPodborDlg::MoveToSource(int targetLine)
{
    if (targetLine < 0 || targetLine >= static_cast<int>(Target.size()))
        return;
    const int kept = lbTarget->currentRow();
    Source.push_back(Target[static_cast<std::size_t>(targetLine)]);
    Target.erase(Target.begin() + targetLine);
    ShowLines();
    if (lbTarget->count() > 0)
        lbTarget->setCurrentRow(std::min(kept, lbTarget->count() - 1));
    lbSource->setCurrentRow(lbSource->count() - 1);
    UpdateButtons();
}

void TPodborDlg::AddBtnClick()
{
    MoveToTarget(lbSource->currentRow());
}

// Each call must shorten Source by one for the loop to end, so the index passed has to be valid.
// Lines A, B, C reach Target in the order C, B, A.
void TPodborDlg::AddAllBtnClick()
{
    // The last line first, each appended.
    while (!Source.empty())
        MoveToTarget(static_cast<int>(Source.size()) - 1);
}

void TPodborDlg::DeleteBtnClick()
{
    MoveToSource(lbTarget->currentRow());
}

void TPodborDlg::DelAllBtnClick()
{
    while (!Target.empty())
        MoveToSource(static_cast<int>(Target.size()) - 1);
}

void TPodborDlg::DropOnTarget(QWidget* source, const QPoint& point)
{
    const int position = lbTarget->DropPosition(point);
    if (source == lbSource) {
        MoveToTarget(lbSource->currentRow(), position);
        return;
    }
    if (source != lbTarget)
        return;
    const int from = lbTarget->currentRow();
    if (from < 0 || from >= static_cast<int>(Target.size()))
        return;
    const TPodborEntry entry = Target[static_cast<std::size_t>(from)];
    Target.erase(Target.begin() + from);
    // The position was found before the erase and is not shifted, so the dragged line ends on the
    // row it was dropped on: dropping A of A, B, C on row 2 gives B, C, A. Below the last line
    // position is 3, and min brings it back to 2.
    const int to = std::min(position, static_cast<int>(Target.size()));
    Target.insert(Target.begin() + to, entry);
    ShowLines();
    lbTarget->setCurrentRow(to);
    UpdateButtons();
}

void TPodborDlg::DropOnSource(QWidget* source)
{
    if (source == lbTarget)
        DeleteBtnClick();
}

void TPodborDlg::StoreChosen()
{
    Document.GetChosenDatabases(Catalogue) = Target;
}

void TPodborDlg::cbDBListChange()
{
    // Must run while Catalogue still has its old value, since StoreChosen files Target under it.
    StoreChosen();
    Catalogue = std::clamp(cbDBList->currentIndex(), 0, PodborCatalogueCount - 1);
    FillFromCatalogue();
}

void TPodborDlg::rbPodborTypeClick()
{
    // Tab 1 is the database page, which only the second method uses; the number depends on the
    // order of the addTab calls.
    PageControl1->setTabVisible(1, rbPodborType[1]->isChecked());
}

void TPodborDlg::OKBtnClick()
{
    if (!cbGenerateReport->isChecked() && !cbResultInSource->isChecked()) {
        ShowAppMessage("Не выбран способ вывода результатов!", nullptr, mbOk | mbIconWarning);
        return;
    }
    if (!EditEpsTee->CheckValue(true, nullptr) || !EditEpsElb->CheckValue(true, nullptr))
        return;
    Document.EpsTee = EditEpsTee->GetValue();
    Document.EpsElb = EditEpsElb->GetValue();
    if (rbPodborType[1]->isChecked()) {
        // The lines on screen are stored first so that the test below counts them too. One chosen
        // database in any of the catalogues is enough.
        StoreChosen();
        bool any = false;
        for (int k = 0; k < PodborCatalogueCount; ++k)
            any = any || !Document.GetChosenDatabases(k).empty();
        if (!any) {
            ShowAppMessage("Не выбраны БД!", nullptr, mbOk | mbIconWarning);
            return;
        }
        Document.PodborType = 1;
    } else {
        Document.PodborType = 0;
    }
    Document.GenerateReport = cbGenerateReport->isChecked() ? 1 : 0;
    Document.ResultInSource = cbResultInSource->isChecked() ? 1 : 0;
    Document.FragmentOnly = cbFragment->isChecked() ? 1 : 0;
    done(ModalResultOk);
}

// The document itself carries the answers; the result tells the caller whether the dialog ended
// with OK.
bool ExecutePodborDlg(TPipelineDoc& document, QWidget* owner)
{
    TPodborDlg dialog(document, owner);
    return dialog.exec() == ModalResultOk;
}
