/*
 * Lets the user pick one quantity from a tree. The constructor does most of the work: it looks the
 * given ids up in the quantity catalogue, hangs each accepted quantity under its group and
 * subgroup captions and selects the one already in use. Every node carries an id under IdRole, 0
 * for a caption, and GetSelectedId reads it back from the selection. VSTFocusChanging keeps
 * captions from staying selected, and a double click on a leaf accepts at once.
 */
#include "ShowTypeDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdint>
#include <string>

#include "Pipeline.h"
#include "PipelineQuantityFilter.h"
#include "QtAction.h"
#include "QtText.h"
#include "QuantityCatalogue.h"

namespace {
// An id of 0 makes a bold caption, any other id a quantity. The parent item owns the new node; the
// returned pointer serves only to hang children or an icon on it.
QStandardItem* AddNode(QStandardItem* parent, const char* caption, int id)
{
    auto* item = new QStandardItem(ToQString(caption));
    item->setEditable(false);
    item->setData(id, TShowTypeDlg::IdRole);
    parent->appendRow(item);
    if (id == 0) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    }
    return item;
}
} // namespace

TShowTypeDlg::TShowTypeDlg(int currentId, const TPipeline* pipeline, std::span<const std::uint32_t> ids,
                           QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(ToQString("Параметр для визуализации"));
    auto* layout = new QVBoxLayout(this);
    VST = new QTreeView(this);
    VST->header()->hide();
    VST->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new QStandardItemModel(this);
    VST->setModel(Model);
    layout->addWidget(VST);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(VST, &QTreeView::doubleClicked, this, &TShowTypeDlg::VSTNodeDblClick);
    resize(360, 480);

    // Without a pipeline the quantities are filtered for norm 1.
    const int norm = pipeline != nullptr ? pipeline->NormCode : 1;
    QStandardItem* root = Model->invisibleRootItem();
    QStandardItem* group = nullptr;
    QStandardItem* subgroupNode = nullptr;
    std::string lastGroup;
    std::string lastSub;
    QStandardItem* current = nullptr;
    for (const std::uint32_t listed : ids) {
        const TQuantityInfo* q = FindQuantityInfo(listed);
        if (q == nullptr || q->name == nullptr || !q->IsForNorm(norm) || !q->CanEdit())
            continue;
        const int id = static_cast<int>(q->id);
        QStandardItem* node = nullptr;
        if (q->group == nullptr) {
            node = AddNode(root, q->name, id);
        } else {
            std::string name;
            std::string sub;
            SplitGroupText(q->group, name, sub);
            // Only the last group is remembered, so the list order matters: quantities of groups
            // A, B, A give three captions. A new group also drops the subgroup; otherwise an equal
            // subgroup name would put the node under the previous group.
            if (group == nullptr || name != lastGroup) {
                group = AddNode(root, name.c_str(), 0);
                lastGroup = name;
                subgroupNode = nullptr;
                lastSub.clear();
            }
            // A quantity without a subgroup hangs on the group itself and leaves subgroupNode as
            // it is, so a later one with the same subgroup still joins it.
            if (!sub.empty() && (subgroupNode == nullptr || sub != lastSub)) {
                subgroupNode = AddNode(group, sub.c_str(), 0);
                lastSub = sub;
            }
            node = AddNode(!sub.empty() ? subgroupNode : group, q->name, id);
        }
        if (q->action != nullptr)
            node->setIcon(static_cast<const TQtAction*>(q->action)->icon());
        if (id == currentId && currentId != 0)
            current = node;
    }
    if (current != nullptr) {
        VST->setCurrentIndex(current->index());
        if (current->parent() != nullptr)
            VST->expand(current->parent()->index());
        else
            VST->expand(current->index());
    }
    // setModel gives the view a new selection model, so this connection has to follow it.
    connect(VST->selectionModel(), &QItemSelectionModel::currentChanged, this, &TShowTypeDlg::VSTFocusChanging);
}

int TShowTypeDlg::GetSelectedId() const
{
    const QModelIndexList selected = VST->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 0 : selected.first().data(IdRole).toInt();
}

void TShowTypeDlg::VSTFocusChanging(const QModelIndex& current, const QModelIndex& previous)
{
    // A caption cannot take the focus; the previous node stays selected.
    if (m_Refusing || !current.isValid() || !Model->hasChildren(current))
        return;
    // Restoring the selection emits currentChanged again; the flag makes that nested call return
    // at once.
    m_Refusing = true;
    if (previous.isValid())
        VST->selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
    else
        VST->selectionModel()->clear();
    m_Refusing = false;
}

void TShowTypeDlg::VSTNodeDblClick(const QModelIndex& index)
{
    if (index.isValid() && !Model->hasChildren(index))
        accept();
}
