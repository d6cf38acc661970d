/*
 * Builds the report dialogs in which the user picks calculation stages or actions and display
 * options. TTwoListDlg moves entries between a source and a target list by buttons, double click
 * or drag, and each entry carries an integer key that fixes its place in the source list. The
 * derived dialogs fill the empty Options widget with their own controls and connect the OK button,
 * which the base class leaves unconnected. TDVAOptions loads its controls from a TReportDVAItem
 * and writes them back, for a dialog with lists and for one without. The report item is held by
 * reference and changed in place once a check passes, so it must outlive the dialog.
 */
#include "ReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "MlnListBox.h"
#include "QtText.h"
#include "ReportItems.h"
#include "ShellServices.h"
#include "TwoListDrag.h"

namespace {
QPushButton* NamedButton(const char* name, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QComboBox* Combo(QWidget* parent, std::initializer_list<const char*> texts)
{
    auto* box = new QComboBox(parent);
    for (const char* text : texts)
        box->addItem(ToQString(text));
    box->setCurrentIndex(0);
    return box;
}

// Adding the content to the group's layout reparents it, so the group owns the widget from then
// on, whatever parent it was created with.
QGroupBox* Group(const char* title, QWidget* content, QWidget* parent)
{
    auto* group = new QGroupBox(ToQString(title), parent);
    (new QVBoxLayout(group))->addWidget(content);
    return group;
}

void Warn(const char* text)
{
    GetShellServices().ShowAppMessage(text, nullptr, MB_OK | MB_ICONWARNING);
}

// Clamps the row at the upper end, so callers can pass the row an entry has just left. With three
// rows, taking row 2 leaves two, and the selection lands on row 1. An empty list is left alone.
void SelectAt(TMlnListBox* list, int row)
{
    if (list->count() == 0)
        return;
    list->setCurrentRow(row < list->count() ? row : list->count() - 1);
}
} // namespace

TDropMarkList::TDropMarkList(QWidget* parent, const int& mark) : TMlnListBox(parent), Mark(mark) {}

void TDropMarkList::paintEvent(QPaintEvent* event)
{
    // The base class paints first so that the frame ends up on top of the rows.
    TMlnListBox::paintEvent(event);
    if (Mark < 0 || item(Mark) == nullptr)
        return;
    // An item view draws its contents on the viewport, so the painter must be opened there and not
    // on the list itself.
    QPainter painter(viewport());
    painter.setPen(Qt::black);
    // drawRect with a one-pixel pen covers one pixel more than the given width and height; the
    // adjustment keeps the right and bottom edges inside the row.
    painter.drawRect(visualItemRect(item(Mark)).adjusted(0, 0, -1, -1));
}

// The index is zero-based and the caption one-based: index 0 with type 11 gives "Возд.№1(спектр)",
// and with a type other than 11 or 12 it gives "Возд.№1(акс-ма)".
std::string SeismicActionCaption(int index, int type)
{
    char text[64];
    std::snprintf(text, sizeof text, type == 11 || type == 12 ? "Возд.№%d(спектр)" : "Возд.№%d(акс-ма)", index + 1);
    return text;
}

// Both lists are given DropIndex itself as their mark, so a change to it shows at the next
// repaint. Options stays without a layout here, because the derived constructors install their
// own.
TTwoListDlg::TTwoListDlg(QWidget* parent)
    : QDialog(parent), SourceLabel(new QLabel(ToQString("Доступные"), this)),
      TargetLabel(new QLabel(ToQString("Выбранные"), this)), lbSource(new TDropMarkList(this, DropIndex)),
      lbTarget(new TDropMarkList(this, DropIndex)), RightBtn(NamedButton("RightBtn", ">", this)),
      LeftBtn(NamedButton("LeftBtn", "<", this)), RightAllBtn(NamedButton("RightAllBtn", ">>", this)),
      LeftAllBtn(NamedButton("LeftAllBtn", "<<", this)), OkBtn(NamedButton("OkBtn", "OK", this)),
      CancelBtn(NamedButton("CancelBtn", "Отмена", this)), Options(new QWidget(this))
{
    lbSource->setObjectName(QStringLiteral("lbSource"));
    lbTarget->setObjectName(QStringLiteral("lbTarget"));
    for (TMlnListBox* list : {lbSource, lbTarget}) {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        // Mouse and drag events of an item view arrive at its viewport, so the filter goes there;
        // eventFilter compares against the same viewports.
        list->viewport()->installEventFilter(this);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(SourceLabel);
    left->addWidget(lbSource, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(TargetLabel);
    right->addWidget(lbTarget, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* button : {RightBtn, LeftBtn, RightAllBtn, LeftAllBtn})
        middle->addWidget(button);
    middle->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(Options);
    layout->addLayout(buttons);
    OkBtn->setDefault(true);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(RightBtn, &QPushButton::clicked, this, [this] { RightBtnClick(); });
    connect(LeftBtn, &QPushButton::clicked, this, [this] { LeftBtnClick(); });
    connect(RightAllBtn, &QPushButton::clicked, this, [this] { RightAllBtnClick(); });
    connect(LeftAllBtn, &QPushButton::clicked, this, [this] { LeftAllBtnClick(); });
    connect(lbSource, &QListWidget::itemDoubleClicked, this, [this] { RightBtnClick(); });
    // Both lists are still empty, so this disables all four move buttons. Code that adds entries
    // later has to refresh them, for instance through SelectFirst.
    UpdateButtons();
}

void TTwoListDlg::AddEntry(TMlnListBox* list, const char* text, int key)
{
    // Passing the list to the constructor appends the item and gives the list ownership.
    auto* entry = new QListWidgetItem(ToQString(text), list);
    entry->setData(Qt::UserRole, key);
}

// Returns -1 when the row does not exist, so keys are expected to be non-negative.
int TTwoListDlg::KeyOf(const TMlnListBox* list, int row)
{
    const QListWidgetItem* entry = list->item(row);
    return entry != nullptr ? entry->data(Qt::UserRole).toInt() : -1;
}

// Keys come out in the order shown in the target list, so reordering by drag changes the result.
std::vector<int> TTwoListDlg::ChosenKeys() const
{
    std::vector<int> keys;
    for (int row = 0; row < lbTarget->count(); ++row)
        keys.push_back(KeyOf(lbTarget, row));
    return keys;
}

void TTwoListDlg::UpdateButtons()
{
    RightBtn->setEnabled(lbSource->count() > 0);
    RightAllBtn->setEnabled(lbSource->count() > 0);
    LeftBtn->setEnabled(lbTarget->count() > 0);
    LeftAllBtn->setEnabled(lbTarget->count() > 0);
}

void TTwoListDlg::SelectFirst()
{
    SelectAt(lbSource, 0);
    SelectAt(lbTarget, 0);
    UpdateButtons();
}

void TTwoListDlg::RightBtnClick()
{
    const int row = lbSource->currentRow();
    if (row < 0)
        return;
    // takeItem releases ownership without deleting the item; addItem hands it to the other list
    // with its key intact.
    QListWidgetItem* entry = lbSource->takeItem(row);
    lbTarget->addItem(entry);
    lbTarget->setCurrentItem(entry);
    SelectAt(lbSource, row);
    UpdateButtons();
}

// Puts the current target entry back at its place by key, relying on the source list being in
// ascending order. With source keys 0, 2, 5 and a returned key 3, the scan stops at row 2 and the
// entry lands between 2 and 5. The buttons are not refreshed here; the callers do that once at the
// end.
void TTwoListDlg::ReturnSelected()
{
    const int row = lbTarget->currentRow();
    if (row < 0)
        return;
    QListWidgetItem* entry = lbTarget->takeItem(row);
    const int key = entry->data(Qt::UserRole).toInt();
    int at = 0;
    while (at < lbSource->count() && KeyOf(lbSource, at) <= key)
        ++at;
    lbSource->insertItem(at, entry);
    lbSource->setCurrentRow(at);
    SelectAt(lbTarget, row);
}

void TTwoListDlg::LeftBtnClick()
{
    ReturnSelected();
    UpdateButtons();
}

void TTwoListDlg::RightAllBtnClick()
{
    while (lbSource->count() > 0)
        lbTarget->addItem(lbSource->takeItem(0));
    SelectAt(lbTarget, 0);
    UpdateButtons();
}

void TTwoListDlg::LeftAllBtnClick()
{
    while (lbTarget->count() > 0) {
        // ReturnSelected does nothing without a current row, so the loop needs one to make
        // progress.
        lbTarget->setCurrentRow(0);
        ReturnSelected();
    }
    SelectAt(lbSource, 0);
    UpdateButtons();
}

// Handles a drop on the target list, either reordering it or bringing in the current source entry.
// A row outside the list falls back to the last row, which is -1 when the target is empty.
void TTwoListDlg::DropOnTarget(const TMlnListBox* from, int row)
{
    int at = row >= 0 && row < lbTarget->count() ? row : lbTarget->count() - 1;
    if (from == lbTarget) {
        const int current = lbTarget->currentRow();
        if (current >= 0 && at >= 0 && current != at)
            lbTarget->insertItem(at, lbTarget->takeItem(current));
    } else if (from == lbSource && lbSource->currentRow() >= 0) {
        const int source = lbSource->currentRow();
        QListWidgetItem* entry = lbSource->takeItem(source);
        // Only an empty target gives -1 here, and the entry then becomes its first row.
        if (at < 0)
            at = 0;
        lbTarget->insertItem(at, entry);
        SelectAt(lbSource, source);
    }
    SelectAt(lbTarget, at < 0 ? lbTarget->count() - 1 : at);
    // Clearing the mark does not repaint by itself, so the viewport is updated to remove the
    // frame.
    DropIndex = -1;
    lbTarget->viewport()->update();
    UpdateButtons();
}

bool TTwoListDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool onTarget = watched == lbTarget->viewport();
    const bool onSource = watched == lbSource->viewport();
    if (!onTarget && !onSource)
        return QDialog::eventFilter(watched, event);
    // The helper is rebuilt for each event, and the drop mark is kept in DropIndex between them.
    // If the cast yields null, DropOnTarget matches neither list and moves nothing.
    const TTwoListDrag drag{lbSource, lbTarget, &DropIndex, [this] { LeftBtnClick(); },
                            [this](QListWidget* from, int row) { DropOnTarget(dynamic_cast<TMlnListBox*>(from), row); }};
    return drag.Filter(event, onSource);
}

TSTDisplDlg::TSTDisplDlg(QWidget* parent) : TTwoListDlg(parent)
{
    setObjectName(QStringLiteral("TSTDisplDlg"));
    setWindowTitle(ToQString("Перемещения по этапам"));
    cbOut = Combo(Options, {"Во всех сечениях без печати маркеров", "Во всех сечениях с печатью маркеров",
                            "В маркированных сечениях и отводах"});
    cbDisplType = Combo(Options, {"Линейные", "Угловые", "Линейные и угловые"});
    cbCS = Combo(Options, {"Глобальная", "Локальная"});
    cbOut->setObjectName(QStringLiteral("cbOut"));
    cbDisplType->setObjectName(QStringLiteral("cbDisplType"));
    cbCS->setObjectName(QStringLiteral("cbCS"));
    gbOut = Group("Вывод", cbOut, Options);
    gbDisplType = Group("Перемещения", cbDisplType, Options);
    gbCS = Group("Система координат", cbCS, Options);
    cbPrim = new QCheckBox(ToQString("Примечания"), Options);
    cbMarker = new QCheckBox(ToQString("Маркер"), Options);
    auto* layout = new QVBoxLayout(Options);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{gbOut, gbDisplType, gbCS, cbPrim, cbMarker})
        layout->addWidget(widget);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

// With no stage chosen the dialog warns and stays open. Nothing is copied out here; the choices
// remain in the widgets.
void TSTDisplDlg::OkBtnClick()
{
    if (lbTarget->count() == 0) {
        Warn("Не выбраны этапы (группы) расчета!");
        return;
    }
    accept();
}

TReportSelectDlg::TReportSelectDlg(TReportDVAItem& item, const std::vector<int>& actionTypes, QWidget* parent)
    : TTwoListDlg(parent), Item(item)
{
    setObjectName(QStringLiteral("TReportSelectDlg"));
    setWindowTitle(ToQString("Перемещения по этапам"));
    // The key is the zero-based position in actionTypes, the same numbering as Item.Stages. Adding
    // in rising order gives the source list the ascending keys that ReturnSelected depends on.
    for (int i = 0; i < static_cast<int>(actionTypes.size()); ++i) {
        const bool chosen = std::find(item.Stages.begin(), item.Stages.end(), i) != item.Stages.end();
        AddEntry(chosen ? lbTarget : lbSource, SeismicActionCaption(i, actionTypes[static_cast<std::size_t>(i)]).c_str(),
                 i);
    }
    SelectFirst();
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

bool TReportSelectDlg::Validate()
{
    if (lbTarget->count() == 0) {
        Warn("Не выбраны воздействия!");
        return false;
    }
    const std::vector<int> keys = ChosenKeys();
    // Replaces the previous stages as a whole, in target list order.
    Item.Stages.assign(keys.begin(), keys.end());
    return true;
}

void TReportSelectDlg::OkBtnClick()
{
    if (Validate())
        accept();
}

// Installs a layout on owner, which must not have one yet, then loads the controls from the item.
void TDVAOptions::Build(QWidget* owner, const TReportDVAItem& item)
{
    auto* results = new QGroupBox(ToQString("Результаты"), owner);
    auto* resultsLayout = new QVBoxLayout(results);
    cbDisp = new QCheckBox(ToQString("Перемещения"), results);
    cbVelo = new QCheckBox(ToQString("Скорости"), results);
    cbAccel = new QCheckBox(ToQString("Ускорения"), results);
    for (QCheckBox* box : {cbDisp, cbVelo, cbAccel})
        resultsLayout->addWidget(box);
    cbComp = Combo(owner, {"Линейные", "Угловые", "Линейные и угловые"});
    cbCS = Combo(owner, {"Глобальная", "Локальная"});
    cbPrim = new QCheckBox(ToQString("Примечания"), owner);
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(results);
    layout->addWidget(Group("Компоненты", cbComp, owner));
    layout->addWidget(Group("Система координат", cbCS, owner));
    layout->addWidget(cbPrim);
    // DisplType counts from 1 and the combo box from 0, so 3 selects index 2. Values outside 1 to
    // 3 select the first entry, and Take would then store 1.
    cbComp->setCurrentIndex(item.DisplType >= 1 && item.DisplType <= 3 ? item.DisplType - 1 : 0);
    cbCS->setCurrentIndex(item.Lcs != 0 ? 1 : 0);
    cbDisp->setChecked(item.ShowD != 0);
    cbVelo->setChecked(item.ShowV != 0);
    cbAccel->setChecked(item.ShowA != 0);
    cbPrim->setChecked(item.Prim != 0);
}

// The check comes before any assignment, so a refusal leaves the item's display settings as they
// were. Flags are stored as 0 or 1.
bool TDVAOptions::Take(QWidget* owner, TReportDVAItem& item) const
{
    (void)owner;
    if (!cbDisp->isChecked() && !cbVelo->isChecked() && !cbAccel->isChecked()) {
        Warn("Не выбраны результаты!");
        return false;
    }
    item.DisplType = cbComp->currentIndex() + 1;
    item.Lcs = cbCS->currentIndex() != 0 ? 1 : 0;
    item.ShowD = cbDisp->isChecked() ? 1 : 0;
    item.ShowV = cbVelo->isChecked() ? 1 : 0;
    item.ShowA = cbAccel->isChecked() ? 1 : 0;
    item.Prim = cbPrim->isChecked() ? 1 : 0;
    return true;
}

TSelectExDVADlg::TSelectExDVADlg(TReportDVAItem& item, const std::vector<int>& actionTypes, QWidget* parent)
    : TReportSelectDlg(item, actionTypes, parent)
{
    // The base constructor has already set a name and title; these replace them.
    setObjectName(QStringLiteral("TSelectExDVADlg"));
    setWindowTitle(ToQString("Перемещения / Скорости / Ускорения"));
    Build(Options, item);
}

// The second check runs only if the first passes, so one click on OK shows at most one of the two
// warnings.
bool TSelectExDVADlg::Validate()
{
    // The actions are taken as soon as they pass, even when the results fail.
    return TReportSelectDlg::Validate() && Take(this, Item);
}

TSelectDVADlg::TSelectDVADlg(TReportDVAItem& item, QWidget* parent)
    : QDialog(parent), OkBtn(NamedButton("OkBtn", "OK", this)), CancelBtn(NamedButton("CancelBtn", "Отмена", this)),
      Item(item)
{
    setObjectName(QStringLiteral("TSelectDVADlg"));
    setWindowTitle(ToQString("Перемещения / Скорости / Ускорения"));
    // Build puts a layout on the widget it receives, so the options get their own container and
    // the dialog keeps its layout for the button row.
    auto* options = new QWidget(this);
    Build(options, item);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addLayout(buttons);
    OkBtn->setDefault(true);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

// Accepts only after Take has written the settings; otherwise the dialog stays open for
// correction.
void TSelectDVADlg::OkBtnClick()
{
    if (Take(this, Item))
        accept();
}
