/*
 * Builds checkable tree items that carry a pointer to their quantity record, and works out the
 * check states of groups. SetGroupStates computes the groups from the leaves in one pass, while
 * TPropagation listens to the model and carries each change down to the children and up to the
 * parents. Setting a group to mixed while a TPropagation is attached would tick the whole group,
 * so the initial states belong before it is attached.
 */
#include "CheckTree.h"

#include "QtAction.h"
#include "QuantityInfo.h"

namespace CheckTree {

QStandardItem* AddNode(QStandardItem* parent, const QString& text, const TQuantityInfo* record, int kind,
                       bool tristate)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setCheckable(true);
    if (tristate)
        item->setUserTristate(true);
    item->setCheckState(Qt::Unchecked);
    // Only the address is kept, so the record must outlive the item.
    item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(record)), RecordRole);
    item->setData(kind, KindRole);
    SetRecordPicture(item, record);
    parent->appendRow(item);
    return item;
}

void SetRecordPicture(QStandardItem* item, const TQuantityInfo* record)
{
    // The cast is not checked at run time: the action of a record shown here must really be a
    // TQtAction.
    if (record != nullptr && record->action != nullptr)
        item->setIcon(static_cast<const TQtAction*>(record->action)->icon());
}

const TQuantityInfo* Record(const QStandardItem* item)
{
    // An item without this role yields 0 and so a null record.
    return reinterpret_cast<const TQuantityInfo*>(item->data(RecordRole).value<quintptr>());
}

void SetGroupStates(QStandardItem* item)
{
    // An item without children keeps the state it has.
    if (item->rowCount() == 0)
        return;
    int checked = 0;
    int unchecked = 0;
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem* child = item->child(i);
        SetGroupStates(child);
        if (child->checkState() == Qt::Checked)
            ++checked;
        else if (child->checkState() == Qt::Unchecked)
            ++unchecked;
    }
    // A mixed child counts as neither, so one mixed child is enough to make the group mixed.
    item->setCheckState(checked == item->rowCount() ? Qt::Checked : unchecked == item->rowCount() ? Qt::Unchecked
                                                                                                  : Qt::PartiallyChecked);
}

void ApplyHidden(QTreeView* view, QStandardItem* item)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem* child = item->child(i);
        // A row without HiddenRole reads as false and is shown again.
        view->setRowHidden(i, item->index(), child->data(HiddenRole).toBool());
        ApplyHidden(view, child);
    }
}

TPropagation::TPropagation(QStandardItemModel* model) : QObject(model)
{
    // The model is also the parent of this object and deletes it.
    connect(model, &QStandardItemModel::itemChanged, this, &TPropagation::Changed);
}

namespace {
void SetSubtree(QStandardItem* item, Qt::CheckState state)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem* child = item->child(i);
        if (child->isCheckable())
            child->setCheckState(state);
        // Goes on below a child that is not checkable, as its own children may be.
        SetSubtree(child, state);
    }
}
} // namespace

void TPropagation::Changed(QStandardItem* item)
{
    // The setCheckState calls below emit itemChanged again; the flag stops them from starting
    // another round.
    if (m_Busy || !item->isCheckable())
        return;
    m_Busy = true;
    // A click on a mixed group ticks the whole group.
    Qt::CheckState state = item->checkState();
    if (state == Qt::PartiallyChecked && item->rowCount() != 0) {
        state = Qt::Checked;
        item->setCheckState(state);
    }
    SetSubtree(item, state);
    // Goes upward from the nearest parent, so that each one counts children whose states are
    // already final.
    for (QStandardItem* parent = item->parent(); parent != nullptr; parent = parent->parent()) {
        int checked = 0;
        int unchecked = 0;
        for (int i = 0; i < parent->rowCount(); ++i) {
            const Qt::CheckState s = parent->child(i)->checkState();
            checked += s == Qt::Checked;
            unchecked += s == Qt::Unchecked;
        }
        parent->setCheckState(checked == parent->rowCount() ? Qt::Checked : unchecked == parent->rowCount()
                                                                                ? Qt::Unchecked
                                                                                : Qt::PartiallyChecked);
    }
    m_Busy = false;
}

} // namespace CheckTree
