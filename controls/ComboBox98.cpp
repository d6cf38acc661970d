/*
 * Keeps an enabled marker for the items of a combo box in a private data role and mirrors it into
 * the model's item flags while DisableItem is on. SetDisableItem and SetStyle keep each other in
 * step, and both run SyncFlags over the items after a switch. The key handler reads the markers
 * directly to step over disabled items, and drops go on to the parent toolbar.
 */
#include "ComboBox98.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QStandardItemModel>

#include "Toolbar98.h"

namespace {

// The enabled marker of an item, in place of the string list's object slot.
const int kEnabledRole = Qt::UserRole + 98;

} // namespace

TComboBox98::TComboBox98(QWidget* parent) : QComboBox(parent)
{
    setAcceptDrops(true);
    SetStyle(csDropDown);
}

void TComboBox98::SetDisableItem(bool on)
{
    m_DisableItem = on;
    if (on && m_Style != csOwnerDrawFixed)
        SetStyle(csOwnerDrawFixed);
    for (int i = 0; i < count(); ++i)
        SyncFlags(i);
}

void TComboBox98::SetStyle(TComboStyle style)
{
    m_Style = style;
    setEditable(style == csDropDown || style == csSimple);
    if (style != csOwnerDrawFixed && m_DisableItem) {
        // Cleared before the loop because SyncFlags reads it: the items get their flags back,
        // while the stored markers stay for the next time.
        m_DisableItem = false;
        for (int i = 0; i < count(); ++i)
            SyncFlags(i);
    }
}

void TComboBox98::SyncFlags(int index)
{
    QStandardItemModel* items = qobject_cast<QStandardItemModel*>(model());
    QStandardItem* item = items ? items->item(index) : nullptr;
    if (!item)
        return;
    const bool greyed = m_DisableItem && !IsItemEnabled(index);
    item->setFlags(greyed ? item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable)
                          : item->flags() | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void TComboBox98::SetItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= count())
        return;
    setItemData(index, enabled, kEnabledRole);
    SyncFlags(index);
}

bool TComboBox98::IsItemEnabled(int index) const
{
    if (index < 0 || index >= count())
        return true;
    // An item without a marker yields an invalid variant, which reads as false.
    return itemData(index, kEnabledRole).toBool();
}

void TComboBox98::SetItemIndex(int index)
{
    if (SelDisabled || IsItemEnabled(index))
        setCurrentIndex(index);
}

void TComboBox98::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int current = currentIndex();
    int step = 0;
    if (key == Qt::Key_PageUp || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Up)
        step = -1;
    else if (key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Right || key == Qt::Key_Down)
        step = 1;
    const int next = current + step;
    // Qt handles other keys, both ends of the list and an enabled neighbour. Otherwise, with item
    // 1 current, 2 and 3 disabled and 4 enabled, Down starts at 2 and selects 4.
    if (step == 0 || next < 0 || next >= count() || IsItemEnabled(next)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // The nearest enabled item that way; none: the selection stays.
    for (int i = next; i >= 0 && i < count(); i += step) {
        if (IsItemEnabled(i)) {
            setCurrentIndex(i);
            break;
        }
    }
    event->accept();
    if (OnChange)
        OnChange();
}

void TComboBox98::dragEnterEvent(QDragEnterEvent* event)
{
    if (CurrentActionDrag() || CurrentToolbarDrag())
        event->acceptProposedAction();
}

void TComboBox98::dropEvent(QDropEvent* event)
{
    TToolbar98* toolbar = dynamic_cast<TToolbar98*>(parentWidget());
    if (!toolbar)
        return;
    // The event position is relative to the box; adding pos() gives the toolbar's coordinates.
    const QPoint at = event->position().toPoint() + pos();
    if (TActionDragObject* drag = CurrentActionDrag())
        toolbar->DropAction(*drag, at.x(), at.y());
    else if (TToolbarDragObject* drag = CurrentToolbarDrag())
        toolbar->DropControl(*drag, at.x(), at.y());
    event->acceptProposedAction();
}
