#pragma once
// The check-box trees of the data dialogs on a QTreeView: each item carries
// its quantity record and owner kind in roles, groups follow their children
// and children their group while the user clicks.
#include <QStandardItemModel>
#include <QTreeView>

struct TQuantityInfo;

namespace CheckTree {
inline constexpr int RecordRole = Qt::UserRole + 1;
inline constexpr int KindRole = Qt::UserRole + 2;
inline constexpr int HiddenRole = Qt::UserRole + 3;

QStandardItem* AddNode(QStandardItem* parent, const QString& text, const TQuantityInfo* record, int kind,
                       bool tristate);
const TQuantityInfo* Record(const QStandardItem* item);
// The picture of the record's display action on the item; none without one.
void SetRecordPicture(QStandardItem* item, const TQuantityInfo* record);
// Checked when all children are, unchecked when none is, mixed otherwise,
// depth first; a group without children ends unchecked.
void SetGroupStates(QStandardItem* item);
// Every item of the model, depth first.
template <class F>
void Walk(QStandardItem* item, F&& visit)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem* child = item->child(i);
        visit(child);
        Walk(child, visit);
    }
}
// Hides the rows whose HiddenRole is set.
void ApplyHidden(QTreeView* view, QStandardItem* item);

// Keeps a model's check states consistent after a user click.
class TPropagation : public QObject {
public:
    explicit TPropagation(QStandardItemModel* model);

private:
    void Changed(QStandardItem* item);
    bool m_Busy = false;
};
} // namespace CheckTree
