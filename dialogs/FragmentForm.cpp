/*
 * Builds a tree of element kinds and their parameters from the segment quantity table, and turns
 * ticks and picked values into criteria held in SelectionTemplates. Refill clears those templates
 * and rebuilds the tree, then SetMode adapts captions and node styles to fragmentation or
 * selection. A tick passes through VSTChecked, which updates the templates, the related nodes and
 * the value list; a click in that list writes the chosen value into the template. ApplyBtnClick
 * sends just the operation and the mode to the shell services. Since the model's itemChanged
 * signal also fires for changes made by code, m_Busy is raised around them so that they are not
 * taken for user ticks.
 */
#include "FragmentForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CheckTree.h"
#include "ElementTemplates.h"
#include "Node.h"
#include "Part.h"
#include "PipelineDoc.h"
#include "PipelineQuantityFilter.h"
#include "QtText.h"
#include "QuantityCatalogue.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Support.h"

namespace {
constexpr int PowerKind = 210;
// The index is the radio button's id, which GetOperation returns and ApplyBtnClick passes on, so
// reordering the captions alone would label the wrong command.
constexpr const char* FragmentCaptions[9] = {"Новый фрагмент",        "Выбрать из фрагмента", "Добавить к фрагменту",
                                             "Удалить из фрагмента",  "Показать все элементы", "Пустой фрагмент",
                                             "Инвертировать",         "Скрыть выбранное",     "Показать только выбранное"};
// Runs parallel to the first seven fragment captions. Operations 7 and 8 have no selection
// counterpart, and SetMode hides their buttons.
constexpr const char* SelectCaptions[7] = {"Новый выбор",           "Выбрать из выбранного", "Добавить к выбранному",
                                           "Удалить из выбранного", "Выбрать всё",           "Сбросить выбранное",
                                           "Инвертировать выбранное"};

// Kinds whose values FillValues reads from the segment of each run section; other kinds are looked
// up among the elements attached to runs and nodes.
bool IsSegmentKind(int kind)
{
    return kind == 0 || (kind >= 101 && kind <= 107) || kind == CatalogueGroundKind || kind == CatalogueRigidRingKind;
}

// The qualified call reads TElement's own flag, without dispatch to a derived class. A null
// template counts as not included.
bool IsIncluded(const TElement* element)
{
    return element != nullptr && element->TElement::IsSelected();
}

// Kinds whose node is a check box while check boxes are allowed.
bool TakesCheckBox(const TElement* templ)
{
    const int kind = templ->GetKindCode();
    return kind == 216 || kind == 217 || kind == 218 || kind == CatalogueVibrMeterageKind || kind == PowerKind ||
           dynamic_cast<const TSupport*>(templ) != nullptr;
}

// Which element kinds the model holds, each asked once per filling.
class TKindsPresent {
public:
    explicit TKindsPresent(const TPipeline& pipeline) : m_Pipeline(pipeline) {}
    // The answer is remembered per kind, because many table rows share one kind and a question to
    // the pipeline is repeated for none of them. Kind 0 counts as present without asking.
    bool Has(int kind)
    {
        if (kind == 0)
            return true;
        const auto found = m_Known.find(kind);
        if (found != m_Known.end())
            return found->second;
        // The assignment stores the answer and returns it in one go; segment kinds and attached
        // kinds are asked through different pipeline methods.
        return m_Known[kind] = IsSegmentKindCode(kind) ? m_Pipeline.HasSegmentOfKind(kind)
                                                       : m_Pipeline.HasElementOfKind(kind);
    }

private:
    const TPipeline& m_Pipeline;
    std::map<int, bool> m_Known;
};

// The ends of the run as its caption shows them.
std::string RunCaption(const TSuperElement* run)
{
    char text[96];
    std::snprintf(text, sizeof text, "Участок №%d (%d - %d)", static_cast<int>(run->GetNumber()),
                  static_cast<int>(run->GetStartNode()), static_cast<int>(run->GetEndNode()));
    return text;
}

} // namespace

// The signals are connected after the widgets are filled, so adding the first combo item does not
// yet reach SetMode. Refill comes last because it uses the tree, the list, the radio buttons and
// the mode box.
TFragmentForm::TFragmentForm(QWidget* owner) : QWidget(owner)
{
    setWindowTitle(ToQString("Фрагментация / Выбор"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    VST = new QTreeView(splitter);
    VST->setToolTip(ToQString("Параметры"));
    VST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new QStandardItemModel(0, 2, this);
    Model->setHorizontalHeaderLabels({ToQString("Параметр"), ToQString("Значение")});
    VST->setModel(Model);
    VST->setColumnWidth(0, 220);
    VST->setColumnWidth(1, 100);
    lbValue = new QListWidget(splitter);
    layout->addWidget(splitter, 1);
    auto* box = new QGroupBox(ToQString("Операции"), this);
    auto* grid = new QGridLayout(box);
    rbArrayOperation = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        Operations[i] = new QRadioButton(box);
        rbArrayOperation->addButton(Operations[i], i);
        // Fills column by column, five buttons to a column: button 4 lands in row 4 of column 0,
        // button 6 in row 1 of column 1.
        grid->addWidget(Operations[i], i % 5, i / 5);
    }
    Operations[0]->setChecked(true);
    layout->addWidget(box);
    auto* row = new QHBoxLayout;
    cbMode = new QComboBox(this);
    cbMode->addItem(ToQString("Фрагментирование"));
    cbMode->addItem(ToQString("Выбор"));
    ApplyBtn = new QPushButton(ToQString("Применить"), this);
    ClearBtn = new QPushButton(ToQString("Сброс"), this);
    row->addWidget(cbMode, 1);
    row->addWidget(ApplyBtn);
    row->addWidget(ClearBtn);
    layout->addLayout(row);

    // Fires for every change of an item, by the user or by code, and for both columns; VSTChecked
    // sorts these out by m_Busy and the column number.
    connect(Model, &QStandardItemModel::itemChanged, this, &TFragmentForm::VSTChecked);
    connect(VST->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { VSTChange(); });
    connect(lbValue, &QListWidget::itemClicked, this, [this] { lbValueClick(); });
    connect(rbArrayOperation, &QButtonGroup::idClicked, this, [this](int operation) {
        // Operations 0 to 3 work with the criteria; the rest need none, so the tree and the value
        // list are disabled for them.
        const bool filtered = operation >= 0 && operation <= 3;
        VST->setEnabled(filtered);
        const QModelIndex current = VST->currentIndex();
        // The current cell may lie in the value column, while the check state and the role data
        // sit on the item of column 0. The list is usable only when that item is ticked.
        QStandardItem* item = current.isValid() ? Model->itemFromIndex(current.siblingAtColumn(0)) : nullptr;
        lbValue->setEnabled(filtered && item != nullptr && item->checkState() == Qt::Checked);
    });
    connect(cbMode, &QComboBox::currentIndexChanged, this, &TFragmentForm::SetMode);
    connect(ApplyBtn, &QPushButton::clicked, this, &TFragmentForm::ApplyBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TFragmentForm::ClearBtnClick);
    Refill();
}

TFragmentForm::~TFragmentForm()
{
    // The global pointer is cleared only if it still points here, so destroying this window cannot
    // drop the registration of another one.
    if (FragmentWindow == this)
        FragmentWindow = nullptr;
}

// Gives null when there is no current pipeline or it is of another type, so callers test the
// result before use.
TPipelineDoc* TFragmentForm::Document() const
{
    return dynamic_cast<TPipelineDoc*>(CurrentPipeline);
}

// Pointers travel through the item data as integers and the node does not own what they point to.
// Kind and group nodes hold a null record, and an item without the role also yields null.
const TQuantityInfo* TFragmentForm::Record(const QStandardItem* item)
{
    return reinterpret_cast<const TQuantityInfo*>(item->data(RecordRole).value<quintptr>());
}

TElement* TFragmentForm::Template(const QStandardItem* item)
{
    // Rows of the same kind can share one template, so a change made through one node is visible
    // through the others.
    return reinterpret_cast<TElement*>(item->data(TemplateRole).value<quintptr>());
}

// With refill clear, the tree and its ticks stay and only the criteria values, the value list of
// the current node and the value column are renewed.
void TFragmentForm::Refresh(bool refill)
{
    if (refill) {
        Refill();
        return;
    }
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return;
    // Also within one variant: an edit may leave no element with a criterion's
    // value, which then goes back to the first value found.
    CarryFilterValues(*document, document->CurrentVariant, m_Variant);
    // Updated after the carry-over, which needs both the new variant and the one the criteria were
    // last taken for.
    m_Variant = document->CurrentVariant;
    const QModelIndex current = VST->currentIndex();
    if (current.isValid())
        FillValues(Model->itemFromIndex(current.siblingAtColumn(0)));
    UpdateValueColumn(Model->invisibleRootItem());
}

void TFragmentForm::Refill()
{
    // Removing and adding items emits change signals; without the flag VSTChecked would act on a
    // half-built tree.
    m_Busy = true;
    Model->removeRows(0, Model->rowCount());
    lbValue->clear();
    TPipelineDoc* document = Document();
    m_Variant = document != nullptr ? document->CurrentVariant : 0;
    // The templates are reset before BuildTree, since the new nodes take their check states from
    // the included flags and criteria found there.
    SelectionTemplates.ClearAll();
    // Clearing is followed by including each template again, except the one of
    // CatalogueVibrMeterageKind, which starts excluded.
    for (int i = 0; i < TElementTemplates::Count; ++i)
        if (TElement* templ = SelectionTemplates.GetAt(i))
            templ->SetSelectedFlag(templ->GetKindCode() != CatalogueVibrMeterageKind);
    BuildTree();
    m_Busy = false;
    // New nodes carry the styles of fragmentation mode, so the current mode is applied to them.
    // SetMode raises m_Busy itself and leaves it false, hence the call after the busy section.
    SetMode(cbMode->currentIndex());
}

// Walks the quantity table once and relies on its order: neighbouring rows with the same group
// text share a kind node, and neighbouring rows with the same subgroup share a node below it. A
// group that returns after another one gets a new node. Without runs the tree stays empty.
void TFragmentForm::BuildTree()
{
    TPipelineDoc* document = Document();
    if (document == nullptr || document->GetRuns().IsEmpty())
        return;
    QStandardItem* root = Model->invisibleRootItem();
    QStandardItem* kindNode = nullptr;
    QStandardItem* subNode = nullptr;
    std::string lastGroup;
    std::string lastSub;
    bool disabled = false;
    TKindsPresent kinds(*document);
    // Appends a row of two items, parameter and value, which the model then owns. The style role
    // is kept apart from Qt's own flags because VSTChecked decides by it whether a node acts as
    // radio, check box or group.
    auto add = [](QStandardItem* parent, const std::string& text, const TQuantityInfo* q, TElement* templ, int style) {
        auto* item = new QStandardItem(ToQString(text));
        item->setEditable(false);
        item->setCheckable(style != StyleNone);
        if (style == StyleTri)
            item->setUserTristate(true);
        item->setCheckState(Qt::Unchecked);
        item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(q)), RecordRole);
        item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(templ)), TemplateRole);
        item->setData(style, StyleRole);
        CheckTree::SetRecordPicture(item, q);
        auto* value = new QStandardItem;
        value->setEditable(false);
        parent->appendRow({item, value});
        return item;
    };
    // The table ends at a row with a null name. Rows with id 0, rows of another norm and rows that
    // cannot be edited give no node.
    for (const TQuantityInfo* q = GetSegmentQuantityTable(); q != nullptr && q->name != nullptr; ++q) {
        if (q->id == 0 || !q->IsForNorm(document->NormCode) || !q->CanEdit())
            continue;
        TElement* templ = q->filterTemplate;
        const int kind = q->GetOwnerKind();
        // A kind that the model does not hold is left out, so the tree offers only kinds there is
        // something to filter by.
        if (templ == nullptr || !kinds.Has(kind))
            continue;
        if (q->group == nullptr) {
            // Only kinds 1 and 16 keep the record on a top-level node, which makes the node itself
            // a criterion with a value list. For other kinds the null record marks it as a plain
            // kind node.
            const bool keeps = kind == 1 || kind == 16;
            QStandardItem* single = add(root, q->name, keeps ? q : nullptr, templ, StyleRadio);
            // Runs and parts are chosen by their criterion; any other kind,
            // as a kind node, by its included flag.
            const bool on = IsIncluded(templ) && (!keeps || q->IsGivenAt(-1));
            single->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            // Forgetting the group makes the next grouped row open a new kind node, even when its
            // text equals that of the group before this row.
            kindNode = nullptr;
            subNode = nullptr;
            lastGroup.clear();
            continue;
        }
        std::string group;
        std::string sub;
        SplitGroupText(q->group, group, sub);
        if (kindNode == nullptr || group != lastGroup) {
            // Kind 0 and the ground kind have no included flag of their own to switch here, so
            // their node is a tri-state summary of the parameters below it and is never disabled
            // at the start.
            if (kind != 0 && kind != CatalogueGroundKind) {
                kindNode = add(root, group, nullptr, templ, TakesCheckBox(templ) ? StyleCheck : StyleRadio);
                kindNode->setCheckState(IsIncluded(templ) ? Qt::Checked : Qt::Unchecked);
                // Holds for the following rows of the group too: the parameters of an excluded
                // kind are shown but cannot be ticked.
                disabled = !IsIncluded(templ);
            } else {
                kindNode = add(root, group, nullptr, templ, StyleTri);
                disabled = false;
            }
            lastGroup = group;
            subNode = nullptr;
            lastSub.clear();
        }
        // For example, rows of one group with subgroups empty, s, s, t give a leaf directly under
        // the kind node, two leaves under s and one under t.
        if (sub.empty()) {
            subNode = nullptr;
        } else if (subNode == nullptr || sub != lastSub) {
            subNode = add(kindNode, sub, nullptr, templ, StyleTri);
            subNode->setEnabled(!disabled);
        }
        lastSub = sub;
        QStandardItem* leaf = add(subNode != nullptr ? subNode : kindNode, q->name, q, templ, StyleCheck);
        leaf->setCheckState(q->IsGivenAt(-1) ? Qt::Checked : Qt::Unchecked);
        leaf->setEnabled(!disabled);
    }
    UpdateValueColumn(root);
}

// Changes only the style role, by which VSTChecked tells exclusive nodes from independent ones.
// Nodes with a record of their own and the tri-state groups of kind 0 and the ground kind are left
// alone.
void TFragmentForm::SetKindNodeStyle(QStandardItem* node, bool checkBoxesAllowed)
{
    const TElement* templ = Template(node);
    if (templ == nullptr || Record(node) != nullptr)
        return;
    const int kind = templ->GetKindCode();
    if (kind == 0 || kind == CatalogueGroundKind)
        return;
    // These kinds exclude each other in both modes. Those accepted by TakesCheckBox can be
    // combined while fragmenting, but become exclusive when selecting.
    if (kind == 1 || kind == 4 || kind == 16 || (kind >= 101 && kind <= 107) || kind == 201)
        node->setData(StyleRadio, StyleRole);
    else if (TakesCheckBox(templ))
        node->setData(checkBoxesAllowed ? StyleCheck : StyleRadio, StyleRole);
}

// Mode 0 is fragmentation, any other value is selection; the number is the index in cbMode.
void TFragmentForm::SetMode(int mode)
{
    for (int i = 0; i < 9; ++i) {
        Operations[i]->setText(ToQString(mode == 0 ? FragmentCaptions[i] : i < 7 ? SelectCaptions[i] : ""));
        Operations[i]->setVisible(mode == 0 || i < 7);
    }
    // Operations 7 and 8 are hidden in selection mode, so a choice of one of them falls back to
    // operation 0 and no hidden button stays checked.
    if (mode != 0 && GetOperation() > 6)
        Operations[0]->setChecked(true);
    // Setting a role emits itemChanged, which must not be handled as a tick.
    m_Busy = true;
    QStandardItem* root = Model->invisibleRootItem();
    for (int i = 0; i < root->rowCount(); ++i)
        SetKindNodeStyle(root->child(i), mode == 0);
    m_Busy = false;
}

int TFragmentForm::GetOperation() const
{
    const int operation = rbArrayOperation->checkedId();
    // A button group without a checked button reports -1, which becomes operation 0.
    return operation >= 0 && operation <= 8 ? operation : 0;
}

// Reaches all descendants but leaves the given item's own state alone. Enabling emits change
// signals, so it is called with m_Busy set.
void TFragmentForm::SetSubtreeEnabled(QStandardItem* item, bool enabled)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        item->child(i)->setEnabled(enabled);
        SetSubtreeEnabled(item->child(i), enabled);
    }
}

// Handles one tick in a fixed order: the criteria of the node or its subtree, the exclusion among
// radio kinds, the included flags of the templates, the parent's summary state, what is enabled,
// and last the displayed values. Changes of the value column and changes made while busy are
// ignored.
void TFragmentForm::VSTChecked(QStandardItem* item)
{
    if (m_Busy || item == nullptr || item->column() != 0 || !item->isCheckable())
        return;
    TPipelineDoc* document = Document();
    if (document == nullptr)
        return;
    m_Busy = true;
    // A click on a user tri-state box goes from unchecked to partially checked first. That counts
    // as ticked, so the group becomes fully checked at the first click and unchecked at the next.
    const bool checked = item->checkState() != Qt::Unchecked;
    const int style = item->data(StyleRole).toInt();
    const bool group = style == StyleTri && item->rowCount() != 0;
    // A ticked parameter at once takes the first value found in the model, so it has a criterion
    // before the user picks one; an unticked one is marked mixed. Nodes without a record are
    // passed over.
    auto criterion = [&](QStandardItem* node, bool on) {
        if (const TQuantityInfo* q = Record(node)) {
            if (on)
                TakeFirstValue(*q, *document);
            else
                q->MarkMixed();
        }
    };
    if (group) {
        const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
        item->setCheckState(state);
        // Visits the whole subtree, subgroups included, and gives each node the group's state
        // together with its criterion.
        std::vector<QStandardItem*> stack{item};
        while (!stack.empty()) {
            QStandardItem* node = stack.back();
            stack.pop_back();
            for (int i = 0; i < node->rowCount(); ++i) {
                QStandardItem* child = node->child(i);
                child->setCheckState(state);
                criterion(child, checked);
                stack.push_back(child);
            }
        }
    } else {
        criterion(item, checked);
    }
    QStandardItem* root = Model->invisibleRootItem();
    // A parameter ticked under a radio kind chooses that kind.
    QStandardItem* top = item;
    // Top-level items report a null parent, so the climb ends at the kind node.
    while (top->parent() != nullptr)
        top = top->parent();
    if (top != item && checked && top->data(StyleRole).toInt() == StyleRadio)
        top->setCheckState(Qt::Checked);
    // A radio kind excludes the other radio kinds.
    if (top->data(StyleRole).toInt() == StyleRadio && top->checkState() == Qt::Checked)
        for (int i = 0; i < root->rowCount(); ++i) {
            QStandardItem* other = root->child(i);
            // Nodes already unticked are skipped, so only the radio kind that loses its tick has
            // its criterion dropped.
            if (other != top && other->data(StyleRole).toInt() == StyleRadio && other->checkState() != Qt::Unchecked) {
                other->setCheckState(Qt::Unchecked);
                if (Record(other) != nullptr)
                    Record(other)->MarkMixed();
            }
        }
    // Follows the radio pass, so kinds just excluded are already unticked when their flags are
    // written. Kind 0, the ground kind and the rigid ring kind keep their flags whatever the tick.
    for (int i = 0; i < root->rowCount(); ++i) {
        QStandardItem* top = root->child(i);
        TElement* templ = Template(top);
        const int kind = templ != nullptr ? templ->GetKindCode() : 0;
        if (templ != nullptr && kind != 0 && kind != CatalogueGroundKind && kind != CatalogueRigidRingKind)
            templ->SetSelectedFlag(top->checkState() == Qt::Checked);
    }
    if (!group) {
        if (QStandardItem* parent = item->parent(); parent != nullptr && parent->data(StyleRole).toInt() == StyleTri) {
            // With three children, three ticked give checked, three unticked give unchecked and
            // one of three gives partially checked. A partially checked child adds to neither
            // count and so makes the parent partial as well.
            int on = 0;
            int off = 0;
            for (int i = 0; i < parent->rowCount(); ++i) {
                on += parent->child(i)->checkState() == Qt::Checked;
                off += parent->child(i)->checkState() == Qt::Unchecked;
            }
            parent->setCheckState(on == parent->rowCount()    ? Qt::Checked
                                  : off == parent->rowCount() ? Qt::Unchecked
                                                              : Qt::PartiallyChecked);
        }
        TElement* templ = Template(item);
        const int kind = templ != nullptr ? templ->GetKindCode() : 0;
        // A chosen run or part criterion disables the nodes that are not radio kinds, together
        // with their subtrees.
        const bool wholeModel = (kind == 1 || kind == 16) && IsIncluded(templ);
        for (int i = 0; i < root->rowCount(); ++i) {
            QStandardItem* top = root->child(i);
            const bool radio = top->data(StyleRole).toInt() == StyleRadio;
            if (!radio) {
                top->setEnabled(!wholeModel);
                SetSubtreeEnabled(top, !wholeModel);
            } else if (style == StyleRadio) {
                // Disables the parameters below every radio kind first; the call after the loop
                // enables those of the clicked one again, so the two steps cannot be swapped.
                SetSubtreeEnabled(top, false);
            }
        }
        SetSubtreeEnabled(item, checked);
        VST->setCurrentIndex(item->index());
        // Making the node current already fills the list through VSTChange, but no signal comes
        // when it was current before, so the list is filled here in any case.
        FillValues(item);
    }
    UpdateValueColumn(root);
    m_Busy = false;
}

void TFragmentForm::VSTChange()
{
    const QModelIndex current = VST->currentIndex();
    if (current.isValid())
        FillValues(Model->itemFromIndex(current.siblingAtColumn(0)));
}

// Shows each criterion as its template formats it, and blank where none is given or the template
// is excluded. Text is set only when it differs, which spares needless signals; those sent come
// from column 1, which VSTChecked ignores, so callers need not be busy.
void TFragmentForm::UpdateValueColumn(QStandardItem* item)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem* child = item->child(i, 0);
        QStandardItem* value = item->child(i, 1);
        const TQuantityInfo* q = Record(child);
        TElement* templ = Template(child);
        QString text;
        if (q != nullptr && templ != nullptr && q->IsGivenAt(-1) && IsIncluded(templ)) {
            char buffer[256];
            text = ToQString(templ->FormatValue(q, buffer, sizeof buffer));
        }
        if (value != nullptr && value->text() != text)
            value->setText(text);
        UpdateValueColumn(child);
    }
}

void TFragmentForm::FillValues(QStandardItem* node)
{
    // May run inside VSTChecked, which is already busy, so the former state is restored on each
    // way out instead of being cleared.
    const bool wasBusy = m_Busy;
    m_Busy = true;
    lbValue->clear();
    TPipelineDoc* document = Document();
    const TQuantityInfo* q = node != nullptr ? Record(node) : nullptr;
    // Set before the early return, so a node without a parameter also leaves the list in a
    // matching state, empty and enabled only if ticked.
    lbValue->setEnabled(node != nullptr && node->checkState() == Qt::Checked);
    TElement* templ = node != nullptr ? Template(node) : nullptr;
    if (q == nullptr || document == nullptr || templ == nullptr) {
        m_Busy = wasBusy;
        return;
    }
    const int kind = templ->GetKindCode();
    // Each line carries its number beside the text, because lbValueClick hands both to the
    // template.
    auto addItem = [this](int row, const std::string& text, std::uint32_t data) {
        auto* item = new QListWidgetItem(ToQString(text));
        item->setData(Qt::UserRole, QVariant::fromValue(data));
        lbValue->insertItem(row, item);
    };
    if (kind == 1) {
        for (const TSuperElement* run : document->GetRuns())
            addItem(lbValue->count(), RunCaption(run), static_cast<std::uint32_t>(run->GetNumber()));
    } else if (kind == 16) {
        // Parts are told apart by their names alone; the number stored with them is always 0.
        for (std::int32_t i = 0; i < document->Parts.GetCount(); ++i) {
            const char* name = document->Parts.At(i)->GetName();
            addItem(lbValue->count(), name != nullptr ? name : "", 0);
        }
    } else {
        std::set<std::string> texts;
        std::set<std::uint32_t> seen;
        std::vector<double> reals;          // ascending, beside the list's items
        std::vector<std::int64_t> integers; // ascending
        // Adds an element's value unless it is already listed. Null elements and values that
        // cannot be read are dropped here, so the loops below pass on what they find without
        // testing it.
        auto take = [&](TElement* element) {
            std::string text;
            std::uint32_t number = 0;
            if (element == nullptr || !ReadElementValue(*q, element, text, number))
                return;
            if (q->type == QuantityText || q->type == QuantityNone) {
                // Texts stay in the order they are met in the model, with repeats dropped.
                if (texts.insert(text).second)
                    addItem(lbValue->count(), text, number);
            } else if (q->type == QuantityReal) {
                if (!seen.insert(number).second)
                    return;
                const double value = std::strtod(text.c_str(), nullptr);
                // The vector mirrors the rows of the list, so a position in one is a row in the
                // other. With 1.5 and 4 listed, 2.5 finds index 1 and is inserted as row 1 in
                // both.
                const auto at = std::upper_bound(reals.begin(), reals.end(), value);
                const int row = static_cast<int>(at - reals.begin());
                reals.insert(at, value);
                addItem(row, text, number);
            } else {
                if (!seen.insert(number).second)
                    return;
                // Read as signed so that negative values sort first: the stored number 0xFFFFFFFF
                // becomes -1 and goes above 0.
                const std::int64_t value = static_cast<std::int32_t>(number);
                const auto at = std::upper_bound(integers.begin(), integers.end(), value);
                const int row = static_cast<int>(at - integers.begin());
                integers.insert(at, value);
                addItem(row, text, number);
            }
        };
        if (IsSegmentKind(kind)) {
            for (const TSuperElement* run : document->GetRuns())
                for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
                    take(run->GetSection(i)->Segment);
        } else {
            // Every element of the kind along the runs, elbow middle points
            // included, as the criterion itself is taken.
            if (kind != 4)
                for (const TSuperElement* run : document->GetRuns()) {
                    // The cursor keeps the place along the run between calls, so each run starts
                    // with a fresh one.
                    int cursor = RunValueNotGiven;
                    for (TElement* e = run->NextAttached(kind, &cursor); e != nullptr;
                         e = run->NextAttached(kind, &cursor))
                        take(e);
                }
            // Nodes are searched for every non-segment kind, and for kind 4 they are the only
            // source. A value met both along a run and at a node is still listed once.
            for (const TNode* nodeOfModel : document->GetNodes())
                take(nodeOfModel->FindElementOfKind(kind));
        }
    }
    if (q->IsGivenAt(-1)) {
        char buffer[256];
        // The match is by formatted text, so the row is marked only when the criterion reads
        // exactly like a listed value.
        const QString criterion = ToQString(templ->FormatValue(q, buffer, sizeof buffer));
        for (int i = 0; i < lbValue->count(); ++i)
            if (lbValue->item(i)->text() == criterion) {
                lbValue->setCurrentRow(i);
                break;
            }
    }
    m_Busy = wasBusy;
}

// Writes the chosen value into the template as the new criterion, then shows it in the value
// column. Nothing in the model is hidden or selected until the operation is applied.
void TFragmentForm::lbValueClick()
{
    const QModelIndex current = VST->currentIndex();
    QListWidgetItem* chosen = lbValue->currentItem();
    if (!current.isValid() || chosen == nullptr)
        return;
    QStandardItem* node = Model->itemFromIndex(current.siblingAtColumn(0));
    const TQuantityInfo* q = Record(node);
    TElement* templ = Template(node);
    if (q == nullptr || templ == nullptr)
        return;
    const int kind = templ->GetKindCode();
    // Below the top level any node with a record is a criterion; on the top level only runs and
    // parts are.
    if (kind == 16 || kind == 1 || node->parent() != nullptr) {
        const std::string text = FromQString(chosen->text());
        const std::uint32_t number = chosen->data(Qt::UserRole).value<std::uint32_t>();
        templ->SetValue(q, text.c_str(), &number);
    }
    UpdateValueColumn(Model->invisibleRootItem());
}

void TFragmentForm::ApplyBtnClick()
{
    // Only the operation and the mode index are passed on, the criteria staying in
    // SelectionTemplates.
    if (Document() != nullptr)
        GetShellServices().ApplySelectionCommand(GetOperation(), cbMode->currentIndex());
}

// Resets the templates in the same way as Refill but keeps the existing nodes, so the tree need
// not be built again.
void TFragmentForm::ClearBtnClick()
{
    SelectionTemplates.ClearAll();
    for (int i = 0; i < TElementTemplates::Count; ++i)
        if (TElement* templ = SelectionTemplates.GetAt(i))
            templ->SetSelectedFlag(templ->GetKindCode() != CatalogueVibrMeterageKind);
    m_Busy = true;
    // Every kind is included again, and the tree says so.
    std::vector<QStandardItem*> stack{Model->invisibleRootItem()};
    while (!stack.empty()) {
        QStandardItem* node = stack.back();
        stack.pop_back();
        for (int i = 0; i < node->rowCount(); ++i) {
            QStandardItem* child = node->child(i);
            // Only top-level nodes that stand for a kind as a whole can come back ticked, and then
            // by their included flag. Runs, parts, tri-state groups and parameters are criteria,
            // which are now cleared, so they end unticked.
            const bool kindNode = node == Model->invisibleRootItem() && Record(child) == nullptr &&
                                  child->data(StyleRole).toInt() != StyleTri;
            child->setCheckState(kindNode && IsIncluded(Template(child)) ? Qt::Checked : Qt::Unchecked);
            stack.push_back(child);
        }
    }
    UpdateValueColumn(Model->invisibleRootItem());
    m_Busy = false;
    lbValue->clear();
}
