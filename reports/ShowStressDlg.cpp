/*
 * Shows a two-level tree of stress parameters and returns the code of the leaf the user picks.
 * Both constructors reduce their input to pairs of caption and code and pass them to Build, which
 * adds the stage group, the fixed wall groups, the handlers and the buttons. Every leaf keeps its
 * code in the model under CodeRole, and the leaf whose code equals Current starts out selected.
 * GetParameter reads the code back from the selection, so it does not depend on captions or row
 * order.
 */
#include "ShowStressDlg.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "QtText.h"
#include "StageTables.h"

namespace {

// A role of its own keeps the code apart from the text that the view displays.
constexpr int CodeRole = Qt::UserRole + 1;

// The base is added to a leaf's position from 1 to 4, so the three groups cover codes 11 to 14, 21
// to 24 and 31 to 34.
struct TWallGroup {
    const char* Caption;
    std::int32_t Base;
};
constexpr TWallGroup WallGroups[] = {
    {"Напряжения от температуры", 10},
    {"Напряжения от давления", 20},
    {"Напряжения от давления и температуры", 30},
};
// The order fixes the codes: moving a caption would change the code it returns.
constexpr const char* WallLeaves[] = {"Радиальные", "Тангенсальные", "Осевые", "Эквивалентные"};

} // namespace

TShowStressDlg::TShowStressDlg(std::int32_t code, const std::vector<std::int32_t>& stages, QWidget* parent)
    : QDialog(parent), VST(new QTreeView(this)), Model(new QStandardItemModel(this)), Current(code)
{
    const TStageRecord* table = FindStressStageTable(7);
    std::vector<std::pair<const char*, std::int32_t>> named;
    for (std::int32_t stage : stages) {
        // A stage without a record or a full name still gets a leaf, with an empty caption, so its
        // code can be chosen.
        const TStageRecord* record = table != nullptr ? FindStageRecord(table, stage) : nullptr;
        named.emplace_back(record != nullptr && record->FullName != nullptr ? record->FullName : "", stage);
    }
    Build(named);
}

TShowStressDlg::TShowStressDlg(std::int32_t code, const TStageRecord* table, QWidget* parent)
    : QDialog(parent), VST(new QTreeView(this)), Model(new QStandardItemModel(this)), Current(code)
{
    std::vector<std::pair<const char*, std::int32_t>> named;
    // The table must end with a row whose FullName is null. A null table leaves the stage group
    // empty.
    for (const TStageRecord* row = table; row != nullptr && row->FullName != nullptr; ++row)
        named.emplace_back(row->FullName, row->Code);
    Build(named);
}

void TShowStressDlg::Build(const std::vector<std::pair<const char*, std::int32_t>>& stages)
{
    setObjectName(QStringLiteral("TShowStressDlg"));
    setWindowTitle(ToQString("Параметр для визуализации"));
    setMinimumSize(315, 98);
    VST->setObjectName(QStringLiteral("VST"));
    VST->setHeaderHidden(true);
    VST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VST->setSelectionMode(QAbstractItemView::SingleSelection);
    VST->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The model must be set before the tree is filled, because setModel creates the selection
    // model that AddParameter and the focus handler use.
    VST->setModel(Model);
    VST->setUpdatesEnabled(false);
    QStandardItem* design = AddGroup("Расчётные напряжения");
    for (const auto& [text, stage] : stages)
        AddParameter(design, text, stage);
    for (const TWallGroup& group : WallGroups) {
        QStandardItem* node = AddGroup(group.Caption);
        // The third leaf under base 20, for example, gets code 20 + 2 + 1 = 23.
        for (int i = 0; i < 4; ++i)
            AddParameter(node, WallLeaves[i], group.Base + i + 1);
    }
    VST->expandAll();
    VST->setUpdatesEnabled(true);
    // A double click on a leaf is OK; groups only fold.
    connect(VST, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // The parent test matters when no stages were given: the stage group then has no children
        // and would otherwise pass for a leaf.
        if (index.isValid() && !Model->hasChildren(index) && index.parent().isValid())
            accept();
    });

    // Focus that lands on a group goes back to the leaf it left.
    connect(VST->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (!now.isValid() || !Model->hasChildren(now))
                    return;
                // Going back raises this signal again, but the new current item is then a leaf and
                // the first test ends the call. If focus came from no leaf, it stays on the group.
                if (before.isValid() && !Model->hasChildren(before))
                    VST->selectionModel()->setCurrentIndex(before, QItemSelectionModel::ClearAndSelect);
            });

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel);
    auto* ok = new QPushButton(ToQString("OK"), panel);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(ToQString("Отмена"), panel);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(VST, 1);
    layout->addWidget(panel);
}

QStandardItem* TShowStressDlg::AddGroup(const char* text)
{
    auto* group = new QStandardItem(ToQString(text));
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    // Enabled so that it folds, but never selectable.
    group->setFlags(Qt::ItemIsEnabled);
    group->setData(0, CodeRole);
    Model->appendRow(group);
    return group;
}

void TShowStressDlg::AddParameter(QStandardItem* group, const char* text, std::int32_t code)
{
    auto* leaf = new QStandardItem(ToQString(text));
    leaf->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    leaf->setData(code, CodeRole);
    // The leaf must be in the model before index() is called, since an item outside a model has no
    // valid index. The group was appended by AddGroup for the same reason.
    group->appendRow(leaf);
    // If several leaves carry the code, the last one added ends up selected, as each selection
    // clears the one before.
    if (code == Current) {
        VST->selectionModel()->select(leaf->index(), QItemSelectionModel::ClearAndSelect);
        VST->setCurrentIndex(leaf->index());
    }
}

// Returns 0 when no leaf is selected. The dialog's result is not checked, so the caller must tell
// OK from cancel itself.
std::int32_t TShowStressDlg::GetParameter() const
{
    const QModelIndexList chosen = VST->selectionModel()->selectedIndexes();
    if (chosen.isEmpty())
        return 0;
    return chosen.first().data(CodeRole).toInt();
}
