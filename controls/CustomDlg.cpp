/*
 * Lets the user customise toolbars: one page shows, hides, creates, renames and deletes them, the
 * other lists actions by category for dragging onto them. The rows of the panel list run parallel
 * to m_Panels and those of the category list to m_Categories, so each pair has to change together.
 * m_Filling mutes most list signals while code, not the user, changes the lists. The constructor
 * puts the toolbars into customizing mode and installs the visibility hook, and closing undoes
 * both. FillCommands has to come before ShowDialog if commands are to be listed.
 */
#include "CustomDlg.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <qdrawutil.h>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "ControlDialogs.h"
#include "QtAction.h"
#include "QtText.h"
#include "Toolbar98.h"
#include "ToolbarsManager.h"
#include "TextTools.h"

// A function put here replaces the modal loop. True means that the text in EditName is taken as it
// is, so a replacement that does not go through OkBtnClick also skips its checks for empty and
// duplicate names.
std::function<bool(TPanelNameDlg&)> TCustomizeDlg::ExecuteNameDialog = [](TPanelNameDlg& dialog) {
    return dialog.exec() == QDialog::Accepted;
};

namespace {

// The dialog whose panel list the toolbar visibility hook refreshes.
const TCustomizeDlg* HookOwner = nullptr;

// The long part of a hint: after "|", or all of it.
std::string LongHint(const std::string& hint)
{
    // "Open|Opens a file" gives "Opens a file"; a hint ending in the bar gives an empty text.
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

QString CommandText(const QAction* action)
{
    // An action without text shows its object name. The part from the bar on is cut: "Save|Saves
    // the file" becomes "Save".
    QString text = action->text().isEmpty() ? action->objectName() : action->text();
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar >= 0)
        text.truncate(bar);
    return text;
}

const int kImageSize = 16;

QAction* ActionOf(const QModelIndex& index)
{
    // The role holds a QObject pointer, so whoever fills it must store a QAction as QObject*, as
    // AddCommands and ShowCommands do. A row without data gives null.
    return static_cast<QAction*>(index.data(Qt::UserRole).value<QObject*>());
}

// Both lists measure their items alike; the command list also draws its own:
// the image with a raised edge when selected, the caption from past the
// image, the shortcut right-aligned 10 pixels in, and an inverted focus frame
// on the commands page.
class TCommandDelegate : public QStyledItemDelegate {
public:
    TCommandDelegate(TCustomizeDlg* dialog, bool draws) : QStyledItemDelegate(dialog), m_Dialog(dialog), m_Draws(draws) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The height is asked from the dialog on each call, so rows laid out after FillCommands
        // follow the image height found there.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_Dialog->CommandItemHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_Draws) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect rect = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QColor base = option.palette.base().color();
        painter->save();
        painter->fillRect(rect, selected ? option.palette.highlight().color() : base);
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const QAction* action = ActionOf(index);
        if (action) {
            int x = 6;
            // As soon as one listed action has an icon, all captions start at 16 + 6 = 22, also in
            // rows without an icon, so that they line up. Without any icons they start at 6.
            if (m_Dialog->LargestImageHeight() > 0) {
                if (!action->icon().isNull()) {
                    const QRect image(2, rect.top() + 2, kImageSize, kImageSize);
                    if (selected) {
                        // The edge is 20 by 19 pixels and begins one pixel left of and above the
                        // image. It is filled with the base colour first, or the highlight would
                        // show through the transparent parts of the icon.
                        const QRect edge(1, rect.top() + 1, kImageSize + 4, kImageSize + 3);
                        painter->fillRect(edge, base);
                        qDrawShadePanel(painter, edge, option.palette, false, 1);
                    }
                    painter->fillRect(image, base);
                    action->icon().paint(painter, image);
                }
                x = kImageSize + 6;
            }
            const QRect text(rect.left() + x, rect.top(), rect.width() - x, rect.height());
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, CommandText(action));
            if (!action->shortcut().isEmpty())
                painter->drawText(rect.adjusted(0, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine,
                                  action->shortcut().toString(QKeySequence::NativeText));
            if (selected && m_Dialog->PageCtrl->currentIndex() == 1) {
                // Combining white with the pixels by exclusive or inverts them, so the frame shows
                // on any background. The restore below also ends this mode.
                painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter->setPen(Qt::white);
                // For a row 24 high, h is 20: the vertical lines run from top + 2 to top + 21,
                // where the lower horizontal line lies.
                const int w = rect.width() - 8, h = rect.height() - 4;
                painter->drawLine(rect.left() + 4, rect.top() + 2, rect.left() + 4 + w - 1, rect.top() + 2);
                painter->drawLine(rect.left() + 4, rect.bottom() - 2, rect.left() + 4 + w - 1, rect.bottom() - 2);
                painter->drawLine(rect.left() + 3, rect.top() + 2, rect.left() + 3, rect.top() + 2 + h - 1);
                painter->drawLine(rect.width() - 4, rect.top() + 2, rect.width() - 4, rect.top() + 2 + h - 1);
            }
        }
        painter->restore();
    }

private:
    TCustomizeDlg* m_Dialog;
    bool m_Draws;
};

} // namespace

TPanelNameDlg::TPanelNameDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Создание панели инструментов"));
    Label1 = new QLabel(ToQString("Панель инструментов:"), this);
    EditName = new QLineEdit(ToQString("Настраиваемая"), this);
    OkBtn = new QPushButton(ToQString("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    OkBtn->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(EditName, 1, 0, 1, 2);
    layout->addWidget(OkBtn, 2, 0);
    layout->addWidget(CancelBtn, 2, 1);
    // OK does not accept directly: OkBtnClick accepts after its checks, and otherwise the dialog
    // stays open with the text still there.
    connect(OkBtn, &QPushButton::clicked, this, &TPanelNameDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPanelNameDlg::OkBtnClick()
{
    const std::string name = FromQString(EditName->text());
    // Trimming serves this test alone: a name of blanks is refused, but blanks around a real name
    // are kept, both in the search for duplicates and in the result.
    if (TrimmedText(name).empty()) {
        ShowAppMessage("Введите имя панели инструментов.", nullptr, mbIconError);
        return;
    }
    if (IndexOfToolbarCaption(name) < 0) {
        accept();
        return;
    }
    const std::string text = "Панель инструментов \"" + name + "\" уже существует. Укажите другое имя.";
    ShowAppMessage(text.c_str(), nullptr, mbIconError);
}

TActionsListBox::TActionsListBox(QWidget* parent) : QListWidget(parent)
{
    setDragEnabled(true);
}

// Replaces the list's own drag, so no item data is dragged; the action itself travels through
// ExecuteActionDrag. A row without an action starts nothing.
void TActionsListBox::startDrag(Qt::DropActions)
{
    QListWidgetItem* item = currentItem();
    if (!item)
        return;
    QAction* action = static_cast<QAction*>(item->data(Qt::UserRole).value<QObject*>());
    if (action)
        ExecuteActionDrag(this, action);
}

TCustomizeDlg::TCustomizeDlg(QMainWindow* owner) : QDialog(owner), m_Owner(owner)
{
    setWindowTitle(ToQString("Настройка"));
    // Closing deletes the dialog, so it must be created with new, and a pointer to it is not to be
    // used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    PageCtrl = new QTabWidget(this);

    QWidget* panels = new QWidget;
    PanelListBox = new QListWidget(panels);
    AddBtn = new QPushButton(ToQString("Создать..."), panels);
    EditBtn = new QPushButton(ToQString("Переименовать..."), panels);
    DelBtn = new QPushButton(ToQString("Удалить"), panels);
    auto* panelLayout = new QGridLayout(panels);
    panelLayout->addWidget(new QLabel(ToQString("Панели инструментов:"), panels), 0, 0);
    panelLayout->addWidget(PanelListBox, 1, 0, 4, 1);
    panelLayout->addWidget(AddBtn, 1, 1);
    panelLayout->addWidget(EditBtn, 2, 1);
    panelLayout->addWidget(DelBtn, 3, 1);
    PageCtrl->addTab(panels, ToQString("Панели инструментов"));

    QWidget* commands = new QWidget;
    CategoryListBox = new QListWidget(commands);
    ActionsListBox = new TActionsListBox(commands);
    QGroupBox* desc = new QGroupBox(ToQString("Описание"), commands);
    HintLbl = new QLabel(desc);
    HintLbl->setWordWrap(true);
    (new QVBoxLayout(desc))->addWidget(HintLbl);
    auto* commandLayout = new QGridLayout(commands);
    commandLayout->addWidget(new QLabel(ToQString("Категории:"), commands), 0, 0);
    commandLayout->addWidget(new QLabel(ToQString("Команды:"), commands), 0, 1);
    commandLayout->addWidget(CategoryListBox, 1, 0);
    commandLayout->addWidget(ActionsListBox, 1, 1);
    commandLayout->addWidget(desc, 2, 0, 1, 2);
    PageCtrl->addTab(commands, ToQString("Команды"));

    // The view does not take ownership of a delegate; the dialog, passed as parent, deletes both.
    CategoryListBox->setItemDelegate(new TCommandDelegate(this, false));
    ActionsListBox->setItemDelegate(new TCommandDelegate(this, true));
    CloseBtn = new QPushButton(ToQString("Закрыть"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addWidget(CloseBtn, 0, Qt::AlignRight);

    // Not muted by m_Filling: the handler updates two buttons and leaves the toolbars alone.
    connect(PanelListBox, &QListWidget::currentRowChanged, this, [this] { PanelListBoxClick(); });
    // The signal also comes for changes of text and flags, not just for a click on the check box.
    // Unmuted, it would apply the check state to the toolbar each time.
    connect(PanelListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_Filling)
            PanelListBoxClickCheck(item);
    });
    connect(CategoryListBox, &QListWidget::currentRowChanged, this, [this] {
        if (!m_Filling)
            CategoryListBoxClick();
    });
    connect(ActionsListBox, &QListWidget::currentRowChanged, this, [this] {
        if (!m_Filling)
            ActionsListBoxClick();
    });
    connect(AddBtn, &QPushButton::clicked, this, &TCustomizeDlg::AddBtnClick);
    connect(EditBtn, &QPushButton::clicked, this, &TCustomizeDlg::EditBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TCustomizeDlg::DelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TCustomizeDlg::CloseBtnClick);

    // The signals are connected by now, so filling the rows has to be muted.
    m_Filling = true;
    if (const std::vector<TToolbar98*>* list = ToolbarList()) {
        for (TToolbar98* toolbar : *list) {
            auto* item = new QListWidgetItem(ToQString(toolbar->Caption()), PanelListBox);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // isHidden reports an explicit hide. isVisible would also be false for a toolbar whose
            // window is not on screen yet, and its row would lose the check mark.
            item->setCheckState(toolbar->isHidden() ? Qt::Unchecked : Qt::Checked);
            m_Panels.push_back(toolbar);
            toolbar->SetCustomizing(true);
        }
    }
    m_Filling = false;
    EditBtn->setEnabled(false);
    DelBtn->setEnabled(false);
    // The hook captures this dialog, so it must be gone before the dialog is. closeEvent removes
    // it, and the destructor does so for a dialog destroyed without closing.
    SetToolbarVisibilityHook([this] { RefreshPanelChecks(); });
    // A later dialog takes over both the hook and this pointer; the destructor of the earlier one
    // then sees that it is not the owner and leaves the hook in place.
    HookOwner = this;
}

// Destroyed with its owner without being closed: nothing may point at it.
TCustomizeDlg::~TCustomizeDlg()
{
    if (OpenCustomizeDialog() == this)
        SetOpenCustomizeDialog(nullptr);
    // Also a dialog that was never the open one installed the hook.
    if (HookOwner == this) {
        SetToolbarVisibilityHook(nullptr);
        HookOwner = nullptr;
    }
}

int TCustomizeDlg::CommandItemHeight() const
{
    // With a font 13 high and images present, 13 + 8 = 21 beats 16 + 4 = 20; with a font 10 high
    // the image decides, 20 against 18.
    return std::max(std::abs(QFontMetrics(ActionsListBox->font()).height()) + 8, m_ImageHeight + 4);
}

TToolbar98* TCustomizeDlg::ToolbarOf(const QListWidgetItem* item) const
{
    // A null item or a row without an entry in m_Panels gives null, which the callers test for.
    const int row = item ? PanelListBox->row(item) : -1;
    return row >= 0 && row < static_cast<int>(m_Panels.size()) ? m_Panels[row] : nullptr;
}

void TCustomizeDlg::FillCommands(const std::vector<TActionList*>& lists)
{
    m_Categories.clear();
    // The image height is settled before any row is added, because the row height and the start of
    // the captions depend on it. One action with an icon, in any of the lists, is enough.
    m_ImageHeight = 0;
    for (TActionList* list : lists) {
        // A null list is replaced by an empty vector, which lives until the loop ends.
        for (TAction* entry : list ? list->Actions() : std::vector<TAction*>{}) {
            const QAction* action = dynamic_cast<TQtAction*>(entry);
            if (action && !action->icon().isNull())
                m_ImageHeight = kImageSize;
        }
    }
    m_Filling = true;
    CategoryListBox->clear();
    ActionsListBox->clear();
    // Entry 0 stands for all commands. AddCommands writes to it without a check, so it must exist
    // before the first list is added.
    m_Categories.push_back({"Все команды", {}});
    CategoryListBox->addItem(ToQString("Все команды"));
    m_Filling = false;
    for (TActionList* list : lists) {
        if (list)
            AddCommands(list);
    }
}

void TCustomizeDlg::AddCommands(TActionList* list)
{
    m_Filling = true;
    for (TAction* entry : list->Actions()) {
        // Entries that are not Qt actions have nothing to draw or drag here and are left out.
        QAction* action = dynamic_cast<TQtAction*>(entry);
        if (!action)
            continue;
        std::string category = ActionCategory(action);
        if (category.empty())
            category = "Нет категории";
        auto* item = new QListWidgetItem(CommandText(action), ActionsListBox);
        item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(action));
        m_Categories[0].second.push_back(action);
        // The search starts behind entry 0, so an action whose category has the same name as the
        // collective entry gets a category of its own.
        auto found = std::find_if(m_Categories.begin() + 1, m_Categories.end(),
                                  [&](const auto& c) { return c.first == category; });
        if (found == m_Categories.end()) {
            m_Categories.push_back({category, {}});
            CategoryListBox->addItem(ToQString(category));
            // push_back may move the vector's storage, which makes the old iterator invalid, so it
            // is taken anew.
            found = m_Categories.end() - 1;
        }
        found->second.push_back(action);
    }
    m_Filling = false;
}

void TCustomizeDlg::ShowCommands(const std::vector<QAction*>& actions)
{
    m_Filling = true;
    // Clearing deletes the rows but not the actions, which the rows merely point to.
    ActionsListBox->clear();
    for (QAction* action : actions) {
        auto* item = new QListWidgetItem(CommandText(action), ActionsListBox);
        item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(action));
    }
    m_Filling = false;
}

void TCustomizeDlg::ShowDialog()
{
    show();
    raise();
    // Selecting the first category is muted, so the command list is not refilled: it is expected
    // to hold all commands already, as FillCommands leaves it. The hint is then set once by the
    // direct call below.
    m_Filling = true;
    CategoryListBox->setCurrentRow(0);
    if (ActionsListBox->count() > 0)
        ActionsListBox->setCurrentRow(0);
    m_Filling = false;
    ActionsListBoxClick();
}

void TCustomizeDlg::ActionsListBoxClick()
{
    QListWidgetItem* item = ActionsListBox->currentItem();
    // With no current row the label keeps its text, so whoever empties the list has to clear it.
    if (!item)
        return;
    const QAction* action = static_cast<QAction*>(item->data(Qt::UserRole).value<QObject*>());
    HintLbl->setText(action ? ToQString(LongHint(FromQString(action->statusTip()))) : QString());
}

void TCustomizeDlg::CategoryListBoxClick()
{
    const int row = CategoryListBox->currentRow();
    // Row -1 means that no category is current.
    if (row < 0 || row >= static_cast<int>(m_Categories.size()))
        return;
    ShowCommands(m_Categories[row].second);
    HintLbl->clear();
    if (ActionsListBox->count() > 0) {
        // Muted so that the hint is set once, by the call below, instead of a second time through
        // the signal.
        m_Filling = true;
        ActionsListBox->setCurrentRow(0);
        m_Filling = false;
        ActionsListBoxClick();
    }
}

void TCustomizeDlg::PanelListBoxClick()
{
    EditBtn->setEnabled(false);
    DelBtn->setEnabled(false);
    TToolbar98* toolbar = ToolbarOf(PanelListBox->currentItem());
    // Toolbars that are not user toolbars can be shown and hidden here, but their buttons for
    // renaming and deleting stay off.
    if (toolbar && toolbar->IsUserToolbar()) {
        EditBtn->setEnabled(true);
        DelBtn->setEnabled(true);
    }
}

void TCustomizeDlg::PanelListBoxClickCheck(QListWidgetItem* item)
{
    if (TToolbar98* toolbar = ToolbarOf(item))
        toolbar->setVisible(item->checkState() == Qt::Checked);
}

void TCustomizeDlg::RefreshPanelChecks()
{
    // Without muting, each mark set here would go through PanelListBoxClickCheck and back to the
    // toolbar as a new setVisible.
    m_Filling = true;
    for (int i = 0; i < PanelListBox->count() && i < static_cast<int>(m_Panels.size()); ++i)
        PanelListBox->item(i)->setCheckState(m_Panels[i]->isHidden() ? Qt::Unchecked : Qt::Checked);
    m_Filling = false;
}

void TCustomizeDlg::AddBtnClick()
{
    TPanelNameDlg name(this);
    // With the counter at 2 the proposed name ends in 2. The counter moves on at the end of this
    // method, so a cancelled dialog proposes the same number next time.
    name.EditName->setText(ToQString("Настраиваемая" + std::to_string(CaptionCounter())));
    if (!ExecuteNameDialog(name))
        return;
    TToolbar98* toolbar = MakeUserToolbar(m_Owner, FromQString(name.EditName->text()));
    // The constructor did this for the toolbars that existed then; one created later has to be
    // switched separately.
    toolbar->SetCustomizing(true);
    m_Filling = true;
    auto* item = new QListWidgetItem(name.EditName->text(), PanelListBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    // Appended just as the row was, so that row number and index agree.
    m_Panels.push_back(toolbar);
    m_Filling = false;
    PanelListBox->setCurrentItem(item);
    PanelListBoxClick();
    // The toolbar's right edge meets the dialog's left one: a dialog at 500 and a toolbar 120 wide
    // give 380.
    toolbar->Float(QPoint(frameGeometry().left() - toolbar->width(), frameGeometry().top()));
    toolbar->show();
    ++CaptionCounter();
}

void TCustomizeDlg::EditBtnClick()
{
    QListWidgetItem* item = PanelListBox->currentItem();
    TToolbar98* toolbar = ToolbarOf(item);
    if (!toolbar)
        return;
    TPanelNameDlg name(this);
    name.setWindowTitle(ToQString("Переименование панели инструментов"));
    name.EditName->setText(ToQString(toolbar->Caption()));
    if (!ExecuteNameDialog(name))
        return;
    toolbar->SetCaption(FromQString(name.EditName->text()));
    // A new text also raises itemChanged, which would be taken for a click on the check box.
    m_Filling = true;
    item->setText(name.EditName->text());
    m_Filling = false;
}

void TCustomizeDlg::DelBtnClick()
{
    EditBtn->setEnabled(false);
    DelBtn->setEnabled(false);
    QListWidgetItem* item = PanelListBox->currentItem();
    TToolbar98* doomed = ToolbarOf(item);
    if (!doomed)
        return;
    // The entry goes while the item still has a row; once the item is deleted its index could not
    // be found. The toolbar pointer was fetched earlier for the same reason.
    m_Panels.erase(m_Panels.begin() + PanelListBox->row(item));
    m_Filling = true;
    // Deleting the item also takes its row out of the list.
    delete item;
    m_Filling = false;
    if (const std::vector<TToolbar98*>* list = ToolbarList()) {
        for (TToolbar98* toolbar : *list) {
            if (toolbar->IsUserToolbar())
                toolbar->setObjectName(ToQString("UserToolbar" + std::to_string(NextUserToolbarNumber())));
        }
    }
    // Deleted last: the row and the m_Panels entry are gone, and the walk over the toolbar list,
    // which may still contain it, has ended.
    delete doomed;
}

void TCustomizeDlg::CloseBtnClick()
{
    // Goes through closeEvent, which ends customizing mode, and then deletes the dialog.
    close();
}

void TCustomizeDlg::DropToolbarControl(QWidget* control)
{
    // A control counts when its direct parent is a toolbar; null and controls placed elsewhere are
    // ignored.
    TToolbar98* toolbar = dynamic_cast<TToolbar98*>(control ? control->parentWidget() : nullptr);
    if (!toolbar)
        return;
    SelectCustomizeButton(nullptr, false);
    toolbar->SetButtonsCustomized(true);
    // The position is looked up while the control is still on the toolbar. The separators are
    // tidied afterwards, since taking a control out can leave two of them side by side.
    toolbar->DeleteControl(toolbar->PositionOf(control));
    toolbar->RemoveExtraSeparators();
}

void TCustomizeDlg::closeEvent(QCloseEvent* event)
{
    // The list is read again here, so toolbars created while the dialog was open leave customizing
    // mode as well.
    if (const std::vector<TToolbar98*>* list = ToolbarList()) {
        for (TToolbar98* toolbar : *list)
            toolbar->SetCustomizing(false);
    }
    SetToolbarVisibilityHook(nullptr);
    HookOwner = nullptr;
    if (OpenCustomizeDialog() == this)
        SetOpenCustomizeDialog(nullptr);
    QDialog::closeEvent(event);
}

void TCustomizeDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Controls dragged off a toolbar are accepted. A command from the dialog's own list is not, so
    // letting it go over the dialog changes nothing.
    if (CurrentToolbarDrag())
        event->acceptProposedAction();
}

void TCustomizeDlg::dropEvent(QDropEvent* event)
{
    if (TToolbarDragObject* drag = CurrentToolbarDrag()) {
        DropToolbarControl(drag->Control);
        event->acceptProposedAction();
    }
}
