/*
 * Lets the user choose which properties of a source element go into the shared templates. Fill
 * turns the quantity table into a checkable tree, leaving out what does not suit the norm or the
 * source, and each leaf carries its table record. On OK the records are walked again: checked ones
 * are copied from the source to their pattern, the others are cleared, and the templates are then
 * spread for the current variant.
 */
#include "CopyFlagDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "CheckTree.h"
#include "ElementTemplates.h"
#include "Pipeline.h"
#include "PipelineQuantityFilter.h"
#include "QtText.h"
#include "QuantityCatalogue.h"
#include "RigidRing.h"
#include "Segment.h"

TCopyFlagDlg::TCopyFlagDlg(TElement* source, TPipeline& pipeline, QWidget* owner)
    : QDialog(owner), m_Source(source), m_Pipeline(pipeline)
{
    setWindowTitle(ToQString("Копирование свойств"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    VST = new QTreeView(this);
    VST->header()->hide();
    VST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new QStandardItemModel(this);
    VST->setModel(Model);
    new CheckTree::TPropagation(Model);
    layout->addWidget(VST);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The copying runs before accept, so the templates are complete when exec returns. Cancel goes
    // straight to reject and copies nothing.
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        OkBtnClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 520);
    Fill();
}

void TCopyFlagDlg::Fill()
{
    // The cast gives null for a null source as well as for an element of another class; ground and
    // ring are then false without a lookup.
    auto* segment = dynamic_cast<TSegment*>(m_Source);
    const bool ground = segment != nullptr && segment->FindGround() != nullptr;
    const bool ring = segment != nullptr && segment->FindRigidRing() != nullptr;
    const int sourceKind = m_Source != nullptr ? m_Source->GetKindCode() : -1;
    QStandardItem* root = Model->invisibleRootItem();
    QStandardItem* group = nullptr;
    QStandardItem* subgroupNode = nullptr;
    std::string head;
    std::string subgroup;
    // The table ends at the entry whose name is null.
    for (const TQuantityInfo* q = GetSegmentQuantityTable(); q != nullptr && q->name != nullptr; ++q) {
        if (!q->IsForNorm(m_Pipeline.NormCode))
            continue;
        // These two ids are tested by number, so they drop out even when they are bound to no
        // template.
        if ((q->id == 1296 && !ring) || (q->id == 1308 && !ground))
            continue;
        TElement* bound = q->patternTemplate;
        const int kind = bound != nullptr ? bound->GetKindCode() : -1;
        if (bound != nullptr) {
            if (kind == CatalogueRigidRingKind) {
                if (!ring)
                    continue;
            } else if (kind == CatalogueGroundKind) {
                if (!ground)
                    continue;
            } else if (kind == 0) {
                if (segment == nullptr)
                    continue;
            } else if (kind != sourceKind)
                continue;
        }
        const QString text = ToQString(q->name);
        // An entry without a group stands at the top level with its own record and ends the
        // current group, so the next grouped entry opens a new one.
        if (q->group == nullptr) {
            CheckTree::AddNode(root, text, q, kind, true);
            group = nullptr;
            subgroupNode = nullptr;
            head.clear();
            subgroup.clear();
            continue;
        }
        std::string nextHead;
        std::string nextSub;
        SplitGroupText(q->group, nextHead, nextSub);
        // Only neighbouring entries are joined. A head that returns after another one gets a
        // second node, so the order of the table shapes the tree.
        if (group == nullptr || nextHead != head) {
            group = CheckTree::AddNode(root, ToQString(nextHead), nullptr, kind, true);
            head = nextHead;
            if (bound != nullptr)
                bound->SetSelectedFlag(true);
            subgroupNode = nullptr;
            subgroup.clear();
        }
        // An entry without a subgroup hangs directly under the group and closes the open subgroup:
        // the sequence x, x, empty, x gives two separate nodes named x.
        if (nextSub.empty())
            subgroupNode = nullptr;
        else if (subgroupNode == nullptr || nextSub != subgroup)
            subgroupNode = CheckTree::AddNode(group, ToQString(nextSub), nullptr, kind, true);
        subgroup = nextSub;
        QStandardItem* leaf = CheckTree::AddNode(subgroupNode != nullptr ? subgroupNode : group, text, q, kind, false);
        if (q->IsValueGiven())
            leaf->setCheckState(Qt::Checked);
        leaf->setData(bound != nullptr && !bound->CanEdit(q), CheckTree::HiddenRole);
    }
    {
        // The group states are derived from the finished leaves, with the model's signals blocked
        // so that no connected handler reacts to these changes.
        const QSignalBlocker quiet(Model);
        for (int i = 0; i < root->rowCount(); ++i)
            CheckTree::SetGroupStates(root->child(i));
    }
    CheckTree::ApplyHidden(VST, root);
    VST->expandAll();
}

void TCopyFlagDlg::OkBtnClick()
{
    CheckTree::Walk(Model->invisibleRootItem(), [this](QStandardItem* item) {
        const TQuantityInfo* q = CheckTree::Record(item);
        if (q == nullptr)
            return;
        // Everything not fully checked is cleared, so values left in the patterns by an earlier
        // copy do not survive. With a null source every record is cleared.
        if (item->checkState() == Qt::Checked && m_Source != nullptr)
            q->CopyToPattern(m_Source);
        else
            q->ClearPatternValue();
    });
    // Comes after the walk, because it has to work on patterns that are already complete.
    CopyTemplates.SpreadVariant(m_Pipeline.CurrentVariant);
}
