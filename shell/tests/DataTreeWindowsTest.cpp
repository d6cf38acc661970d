// The tree dialogs and the components list of the started program on the
// example: each command opens its real window, and what it answers reaches
// the model or the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "CheckTree.h"
#include "CopyFlagDlg.h"
#include "DisplayList.h"
#include "ElementTemplates.h"
#include "FragmentForm.h"
#include "MainFormFixture.h"
#include "Part.h"
#include "PartDlg.h"
#include "Pipe.h"
#include "PipelineQuantityFilter.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "QuantityCatalogue.h"
#include "Section.h"
#include "Segment.h"
#include "ShowTypeDlg.h"
#include "SuperElement.h"

namespace {
// Acts on each modal window as it comes up; a window left open is seen again.
class TModalStep {
public:
    // The timer runs until the object goes out of scope, so the step is called from inside the
    // event loop of whatever modal window the test opens.
    explicit TModalStep(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        m_Timer.start(20);
    }

private:
    // Must stay above the timer: the member declared last is destroyed first, and the timer's
    // handler uses this function.
    std::function<void(QWidget*)> m_Step;
    QTimer m_Timer;
};

// The records of the tree's leaves and the texts of its top-level nodes.
struct TTreeFacts {
    std::vector<const TQuantityInfo*> Records;
    std::vector<std::string> Heads;
};
// The heads are the direct children of the invisible root, while the records are gathered at every
// depth. Group nodes carry no record and are passed over.
TTreeFacts Facts(QStandardItemModel* model)
{
    TTreeFacts facts;
    QStandardItem* root = model->invisibleRootItem();
    for (int i = 0; i < root->rowCount(); ++i)
        facts.Heads.push_back(FromQString(root->child(i)->text()));
    CheckTree::Walk(root, [&](QStandardItem* item) {
        if (const TQuantityInfo* q = CheckTree::Record(item))
            facts.Records.push_back(q);
    });
    return facts;
}

// Open has to come first in a test, since it sets the view; the two finders then search the loaded
// example in document order.
class DataTreeWindowsTest : public MainFormTest {
protected:
    void Open()
    {
        Start({Example()});
        form->show();
        view = form->GetMainProjectWindow()->GetView();
        ASSERT_NE(nullptr, view);
    }
    // Gives the first pipe of the model that has no ground, or null if there is none. The cast
    // passes over segments that are not pipes.
    TPipe* PipeWithoutSoil()
    {
        for (TSuperElement* run : document->GetRuns())
            for (TSegment* segment : run->GetSegments())
                if (auto* pipe = dynamic_cast<TPipe*>(segment); pipe != nullptr && pipe->FindGround() == nullptr)
                    return pipe;
        return nullptr;
    }
    // Looks through the sections run by run and tries the listed kinds in order on each, so the
    // first match wins. Null means that the example has no such element, which the caller asserts
    // against.
    TElement* AnySupport()
    {
        for (TSuperElement* run : document->GetRuns())
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
                for (int kind : {202, 203, 204, 205, 207, 208, 216})
                    if (TElement* element = run->GetSection(i)->FindElementOfKind(kind))
                        return element;
        return nullptr;
    }
    TProjectView* view = nullptr;
};
} // namespace

// Switching the view to mode 3 with a segment selected opens the tree of what can be copied. The
// first pass ticks a group and accepts, after which the ticked values must equal the pipe's own;
// the second pass finds them ticked again and cancels.
TEST_F(DataTreeWindowsTest, CopyingPropertiesListsTheSourcesOwnRecordsAndKeepsTheTickedValues)
{
    Open();
    TPipe* pipe = PipeWithoutSoil();
    ASSERT_NE(nullptr, pipe);
    view->SetEditMode(1);
    document->SelectSegment(pipe);
    // The templates are shared by the whole program, so they are cleared before the test, which
    // expects clear leaves, and again at its end.
    CopyTemplates.ClearAll();
    // Filled inside the dialog and used after it has closed. The records belong to the catalogue
    // and not to the dialog, so the pointers remain good.
    std::vector<const TQuantityInfo*> ticked;
    int shown = 0;
    {
        // Lives in a block of its own so that its timer is gone before the second one is made;
        // otherwise both would act on the dialog when it is opened again.
        TModalStep step([&](QWidget* modal) {
            auto* dialog = dynamic_cast<TCopyFlagDlg*>(modal);
            if (dialog == nullptr)
                return;
            ++shown;
            EXPECT_EQ(ToQString("Копирование свойств"), dialog->windowTitle());
            const TTreeFacts facts = Facts(dialog->Model);
            ASSERT_FALSE(facts.Records.empty());
            for (const TQuantityInfo* q : facts.Records) {
                EXPECT_NE(1308u, q->id);
                ASSERT_NE(nullptr, q->patternTemplate) << q->id;
                const int kind = q->patternTemplate->GetKindCode();
                // Records of a rigid ring may appear just when the chosen pipe has one.
                EXPECT_TRUE(kind == 0 || kind == 101 || (kind == 223 && pipe->FindRigidRing() != nullptr)) << q->id;
            }
            // Nothing copied yet: every leaf starts clear; ticking the pipe's
            // group ticks its leaves.
            QStandardItem* root = dialog->Model->invisibleRootItem();
            QStandardItem* pipeGroup = nullptr;
            for (int i = 0; i < root->rowCount(); ++i)
                if (root->child(i)->text() == ToQString("Труба"))
                    pipeGroup = root->child(i);
            ASSERT_NE(nullptr, pipeGroup);
            EXPECT_EQ(Qt::Unchecked, pipeGroup->checkState());
            pipeGroup->setCheckState(Qt::Checked);
            CheckTree::Walk(pipeGroup, [&](QStandardItem* item) {
                EXPECT_EQ(Qt::Checked, item->checkState()) << FromQString(item->text());
                if (const TQuantityInfo* q = CheckTree::Record(item))
                    ticked.push_back(q);
            });
            // One leaf cleared again leaves its group mixed.
            QStandardItem* leaf = pipeGroup->child(0);
            // Goes down by first children until a node without children is reached, which is a
            // leaf.
            while (leaf->rowCount() != 0)
                leaf = leaf->child(0);
            leaf->setCheckState(Qt::Unchecked);
            EXPECT_EQ(Qt::PartiallyChecked, pipeGroup->checkState());
            // Ticked again so that the dialog is accepted with the same leaves that were collected
            // above.
            leaf->setCheckState(Qt::Checked);
            EXPECT_EQ(Qt::Checked, pipeGroup->checkState());
            dialog->OkBtn->click();
        });
        // Comes back after the step has closed the dialog; an accepted dialog leaves the view in
        // mode 3.
        view->SetEditMode(3);
    }
    EXPECT_EQ(1, shown);
    EXPECT_EQ(3, view->GetEditMode());
    ASSERT_FALSE(ticked.empty());
    int copied = 0;
    for (const TQuantityInfo* q : ticked) {
        const void* from = q->LocateValue(pipe, -1);
        const void* to = q->GetPatternValuePtr(-1);
        // A record without a place in the pipe or in its template, or one not given in the pipe,
        // has nothing to compare. The counter makes sure that not every record was skipped.
        if (from == nullptr || to == nullptr || !q->IsGiven(from))
            continue;
        // The value types differ from record to record, so the raw bytes are compared over the
        // record's own size.
        EXPECT_EQ(0, std::memcmp(from, to, static_cast<std::size_t>(q->valueSize))) << q->id;
        EXPECT_TRUE(q->IsValueGiven()) << q->id;
        ++copied;
    }
    EXPECT_GT(copied, 0);

    // Opened again, the copied values show ticked; Cancel keeps the mode.
    view->SetEditMode(1);
    document->SelectSegment(pipe);
    TModalStep again([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TCopyFlagDlg*>(modal);
        if (dialog == nullptr)
            return;
        int checked = 0;
        CheckTree::Walk(dialog->Model->invisibleRootItem(), [&](QStandardItem* item) {
            // Leaves are counted here; a ticked group has no record and would raise the number.
            if (CheckTree::Record(item) != nullptr && item->checkState() == Qt::Checked)
                ++checked;
        });
        EXPECT_GT(checked, 0);
        dialog->CancelBtn->click();
    });
    view->SetEditMode(3);
    EXPECT_EQ(1, view->GetEditMode());
    CopyTemplates.ClearAll();
}

// With a support selected the same dialog must offer that support's records and nothing of the
// pipe: each record's template has the kind of the source, and the top-level nodes all carry one
// text.
TEST_F(DataTreeWindowsTest, ASupportSourceListsOnlyItsKindUnderItsGroup)
{
    Open();
    TElement* support = AnySupport();
    ASSERT_NE(nullptr, support);
    view->SetEditMode(1);
    document->SelectElement(support);
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TCopyFlagDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        const TTreeFacts facts = Facts(dialog->Model);
        EXPECT_FALSE(facts.Records.empty());
        for (const TQuantityInfo* q : facts.Records)
            EXPECT_EQ(support->GetKindCode(), q->patternTemplate->GetKindCode()) << q->id;
        // The set folds equal texts together, so the test asks for one distinct heading and not
        // for a single node.
        std::set<std::string> heads(facts.Heads.begin(), facts.Heads.end());
        EXPECT_EQ(1u, heads.size());
        dialog->CancelBtn->click();
    });
    view->SetEditMode(3);
    EXPECT_EQ(1, shown);
}

// Starts from a known parameter, tries a group, which must change nothing, and then moves to the
// leaf next to the first one.
TEST_F(DataTreeWindowsTest, TheDisplayParameterIsChosenFromTheTree)
{
    Open();
    view->SetDisplayQuantity(1611, false);
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TShowTypeDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        EXPECT_EQ(ToQString("Параметр для визуализации"), dialog->windowTitle());
        EXPECT_EQ(1611, dialog->GetSelectedId());
        // A group refuses the focus; the leaf stays selected.
        const QModelIndex leaf = dialog->VST->currentIndex();
        ASSERT_TRUE(leaf.parent().isValid());
        dialog->VST->setCurrentIndex(leaf.parent());
        EXPECT_EQ(1611, dialog->GetSelectedId());
        // The handler is called directly. On a group it must not close the dialog, which the
        // visibility check on the next line confirms.
        dialog->VSTNodeDblClick(leaf.parent());
        EXPECT_TRUE(dialog->isVisible());
        // A double click on another leaf closes with OK.
        const QModelIndex next = dialog->Model->index(leaf.row() + 1, 0, leaf.parent());
        ASSERT_TRUE(next.isValid());
        // Made current before the handler is called, as a real double click would do.
        dialog->VST->setCurrentIndex(next);
        dialog->VSTNodeDblClick(next);
    });
    view->ParametrViewExecute();
    EXPECT_EQ(1, shown);
    EXPECT_EQ(1612, view->GetDisplayQuantity());
}

// The dialog is built and not run: the tree is complete after construction, so its nodes are
// compared with a list worked out from the catalogue. Norm 0 replaces the document's norm while
// the tree is made.
TEST_F(DataTreeWindowsTest, TheDisplayTreeOffersTheWindowsListUnderTheProjectsNorm)
{
    Open();
    // A display action with a picture, as the pipeline window makes them.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    TQtAction shown("ShowMatDBAction", "Материал из БД", nullptr);
    shown.setIcon(QIcon(picture));
    TQuantityInfo* materialRow = FindQuantityInfo(1000);
    // The catalogue record is shared and the action is a local of this test, so the old pointer
    // goes back right after the construction; the record would otherwise point to a destroyed
    // object.
    void* const savedAction = materialRow->action;
    materialRow->action = &shown;
    const std::int32_t norm = document->NormCode;
    document->NormCode = 0;
    // Both temporary changes, the norm and the action, have to be in place at this moment, since
    // the tree is filled here. They are undone on the next two lines.
    TShowTypeDlg dialog(1067, document.get(), DisplayListIds());
    document->NormCode = norm;
    materialRow->action = savedAction;
    std::vector<int> leaves;
    const QStandardItem* pressure = nullptr;
    const QStandardItem* material = nullptr;
    // Held in a std::function because the lambda calls itself and needs a name it can capture by
    // reference.
    std::function<void(const QStandardItem*)> walk = [&](const QStandardItem* item) {
        for (int i = 0; i < item->rowCount(); ++i) {
            const QStandardItem* child = item->child(i);
            // A node without an id gives 0, which marks it as a group.
            const int id = child->data(TShowTypeDlg::IdRole).toInt();
            if (id != 0)
                leaves.push_back(id);
            if (id == 1067)
                pressure = child;
            if (id == 1000)
                material = child;
            walk(child);
        }
    };
    walk(dialog.Model->invisibleRootItem());
    // The list's own order, rows of the property table among them.
    std::vector<int> expected;
    for (const std::uint32_t id : DisplayListIds())
        if (const TQuantityInfo* q = FindQuantityInfo(id); q != nullptr && q->IsForNorm(0) && q->CanEdit())
            expected.push_back(static_cast<int>(id));
    // Comparing whole vectors checks the order and catches repeated leaves as well as missing
    // ones.
    EXPECT_EQ(expected, leaves);
    // 1005 is on the list but kept for norm 202 only; 1197 is on the list without a record.
    const auto list = DisplayListIds();
    for (int absent : {1005, 1197}) {
        // Being on the list is asserted first; otherwise the absence from the tree would prove
        // nothing about the filter.
        ASSERT_NE(list.end(), std::find(list.begin(), list.end(), static_cast<std::uint32_t>(absent))) << absent;
        EXPECT_EQ(leaves.end(), std::find(leaves.begin(), leaves.end(), absent)) << absent;
    }
    ASSERT_NE(nullptr, FindQuantityInfo(1005));
    EXPECT_FALSE(FindQuantityInfo(1005)->IsForNorm(0));
    ASSERT_NE(nullptr, pressure);
    EXPECT_EQ(ToQString("Давление"), pressure->text());
    ASSERT_NE(nullptr, pressure->parent());
    EXPECT_EQ(ToQString("Нагрузка"), pressure->parent()->text());
    EXPECT_EQ(1067, dialog.GetSelectedId());
    // The group of the selected leaf is opened, or the selection would be hidden in a closed
    // branch.
    EXPECT_TRUE(dialog.VST->isExpanded(pressure->parent()->index()));
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(ToQString("Материал из БД"), material->text());
    // Copies of one QIcon share their cache key, so equal keys mean the action's own icon and not
    // one that looks alike.
    EXPECT_EQ(shown.icon().cacheKey(), material->icon().cacheKey()); // the picture of its display action
}

// An id without a record leaves nothing selected and is reported as 0. The dialog is also built
// without a document here.
TEST_F(DataTreeWindowsTest, AnUnknownDisplayParameterSelectsNothing)
{
    TShowTypeDlg dialog(4242, nullptr, DisplayListIds());
    EXPECT_EQ(0, dialog.GetSelectedId());
    // Every group has a node under it.
    QStandardItem* root = dialog.Model->invisibleRootItem();
    ASSERT_GT(root->rowCount(), 0);
    for (int i = 0; i < root->rowCount(); ++i) {
        // Top-level nodes with an id of their own are leaves and are passed over.
        if (root->child(i)->data(TShowTypeDlg::IdRole).toInt() == 0) {
            EXPECT_GT(root->child(i)->rowCount(), 0) << FromQString(root->child(i)->text());
        }
    }
}

// One modal session covers the whole life of a component: three are added, the first is
// overwritten, a rename is refused and the second is deleted. The dialog's list and the document's
// parts are compared along the way and again after closing.
TEST_F(DataTreeWindowsTest, ComponentsAreAddedOverwrittenRenamedAndDeleted)
{
    Open();
    // Every question is answered with Yes, so both the overwriting and the deletion go through.
    dialogs.Answer = idYes;
    const std::int32_t before = document->Parts.GetCount();
    // Used up in this order: three new names, then "Первая" again for the overwriting and "Третья"
    // for the rename that is refused.
    std::vector<std::string> names = {"Первая", "Вторая", "Третья", "Первая", "Третья"};
    std::size_t next = 0;
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TPartDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        // The lambda given to AskName captures nothing, so it reaches the names through static
        // pointers. They are set anew on each call because they point to locals of this test.
        static std::vector<std::string>* queue = nullptr;
        static std::size_t* cursor = nullptr;
        queue = &names;
        cursor = &next;
        dialog->AskName = [](QWidget*, std::string& name) {
            name = (*queue)[(*cursor)++];
            return true;
        };
        EXPECT_EQ(ToQString("Компоненты"), dialog->windowTitle());
        for (int i = 0; i < 3; ++i)
            dialog->AddBtn->click();
        ASSERT_EQ(before + 3, document->Parts.GetCount());
        EXPECT_EQ(ToQString("3. Третья"), dialog->ListBox1->item(before + 2)->text());
        // The same name again overwrites after the question.
        dialog->AddBtn->click();
        EXPECT_EQ(before + 3, document->Parts.GetCount());
        EXPECT_EQ("Компонента с именем \"Первая\" уже существует! Заменить?", dialogs.Messages.back());
        EXPECT_EQ(1, static_cast<int>(dialog->ListBox1->selectedItems().size()));
        // After the overwriting the component concerned is the selected one, not the one added
        // last.
        EXPECT_EQ(before, dialog->ListBox1->currentRow());
        // Renaming the third to its own name is refused.
        dialog->ListBox1->setCurrentRow(before + 2, QItemSelectionModel::ClearAndSelect);
        dialog->RenameBtn->click();
        ASSERT_FALSE(dialogs.Balloons.empty());
        EXPECT_EQ("Компонента с именем \"Третья\" уже существует!", dialogs.Balloons.back());
        // Deleting the second renumbers the others.
        dialog->ListBox1->setCurrentRow(before + 1, QItemSelectionModel::ClearAndSelect);
        dialog->DelBtn->click();
        EXPECT_EQ("Вы действительно хотите удалить эту компоненту?", dialogs.Messages.back());
        ASSERT_EQ(before + 2, dialog->ListBox1->count());
        // The number in front is the row plus one and is not part of the name, so the deletion
        // turns "3. Третья" into "2. Третья".
        EXPECT_EQ(ToQString("2. Третья"), dialog->ListBox1->item(before + 1)->text());
        EXPECT_FALSE(dialog->DelBtn->isEnabled());
        dialog->CloseBtn->click();
    });
    ASSERT_TRUE(document->IsPipelineViewActive());
    document->EditComponents();
    EXPECT_EQ(1, shown);
    ASSERT_EQ(before + 2, document->Parts.GetCount());
    EXPECT_STREQ("Третья", document->Parts.At(before + 1)->GetName());
    // The segments were visible when the component was made, so it has members; compare the tests
    // below, where the model is hidden.
    EXPECT_FALSE(document->Parts.At(before)->GetMembers().IsEmpty());
    EXPECT_TRUE(document->IsModified());
}

// "Нет" to each question keeps the components as they were; several chosen
// components go together, the others renumbered.
TEST_F(DataTreeWindowsTest, TheNoAnswersKeepTheComponentsAndSeveralGoTogether)
{
    Open();
    // Starts from an empty list so that the rows and counts below can be given as plain numbers.
    document->Parts.DeleteAll();
    TSegment* shown = nullptr;
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments()) {
            // Everything is hidden, so the components made in the dialog get no members. The first
            // segment is remembered and shown later.
            segment->SetVisible(false);
            if (shown == nullptr)
                shown = segment;
        }
    ASSERT_NE(nullptr, shown);
    int stage = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TPartDlg*>(modal);
        if (dialog == nullptr || stage != 0)
            return;
        stage = 1;
        static const char* const names[] = {"А", "Б", "В", "Г", "Б"};
        static int next = 0;
        // The statics keep their values after the test, so the counter is set back for a repeated
        // run in the same process.
        next = 0;
        dialog->AskName = [](QWidget*, std::string& name) {
            name = names[next++];
            return true;
        };
        for (int i = 0; i < 4; ++i)
            dialog->AddBtn->click();
        ASSERT_EQ(4, document->Parts.GetCount());
        // One segment becomes visible after the four empty components were made. Were a No to be
        // ignored, the overwritten component would gain this segment and the check for empty
        // members would fail.
        shown->SetVisible(true);
        dialogs.Answer = idNo;
        struct Case {
            QPushButton* button;
            int row;
            const char* question;
        };
        // The first case takes its name from the prompt, the fifth entry "Б", so the selected row
        // 0 has no part in it. The other two act on the selected row 1, which is the same
        // component.
        const Case cases[] = {
            {dialog->AddBtn, 0, "Компонента с именем \"Б\" уже существует! Заменить?"},
            {dialog->ReplaceBtn, 1, "Перезаписать компоненту с именем \"Б\"?"},
            {dialog->DelBtn, 1, "Вы действительно хотите удалить эту компоненту?"},
        };
        for (const Case& c : cases) {
            dialog->ListBox1->setCurrentRow(c.row, QItemSelectionModel::ClearAndSelect);
            c.button->click();
            EXPECT_EQ(c.question, dialogs.Messages.back());
            ASSERT_EQ(4, document->Parts.GetCount()) << c.question;
            ASSERT_EQ(4, dialog->ListBox1->count()) << c.question;
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(document->Parts.At(i)->GetMembers().IsEmpty()) << c.question << " " << i;
        }
        // The second and the fourth chosen, "Да": the first and the third stay.
        dialogs.Answer = idYes;
        dialog->ListBox1->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        // Select adds to the selection where ClearAndSelect would replace it, so rows 1 and 3 are
        // both chosen.
        dialog->ListBox1->setCurrentRow(3, QItemSelectionModel::Select);
        dialog->DelBtn->click();
        // With more than one component chosen a single question is asked, worded in the plural.
        EXPECT_EQ("Вы действительно хотите удалить эти компоненты?", dialogs.Messages.back());
        ASSERT_EQ(2, document->Parts.GetCount());
        EXPECT_STREQ("А", document->Parts.At(0)->GetName());
        EXPECT_STREQ("В", document->Parts.At(1)->GetName());
        ASSERT_EQ(2, dialog->ListBox1->count());
        EXPECT_EQ(ToQString("1. А"), dialog->ListBox1->item(0)->text());
        EXPECT_EQ(ToQString("2. В"), dialog->ListBox1->item(1)->text());
        dialog->CloseBtn->click();
    });
    document->EditComponents();
    EXPECT_EQ(1, stage);
}

// Without components the list is empty and only "Добавить" works; a
// component made while everything is hidden has no segments, and
// "Перезаписать" then takes the one segment shown. Closing refills the
// fragment window: its criteria are gone.
TEST_F(DataTreeWindowsTest, AComponentOfAHiddenModelIsEmptyAndClosingRefillsTheFragmentWindow)
{
    Open();
    document->Parts.DeleteAll();
    view->FragmentExecute();
    auto* fragment = dynamic_cast<TFragmentForm*>(FragmentWindow);
    ASSERT_NE(nullptr, fragment);
    const TQuantityInfo* diameter = FindQuantityInfo(1131);
    QStandardItem* node = nullptr;
    CheckTree::Walk(fragment->Model->invisibleRootItem(), [&](QStandardItem* item) {
        // The node keeps its catalogue record as a number of pointer size, so the two are compared
        // in that form.
        if (item->data(TFragmentForm::RecordRole).value<quintptr>() == reinterpret_cast<quintptr>(diameter))
            node = item;
    });
    ASSERT_NE(nullptr, node);
    node->setCheckState(Qt::Checked);
    // Makes sure that the tick did set a criterion; otherwise its absence at the end would say
    // nothing.
    ASSERT_TRUE(diameter->IsGivenAt(-1));

    TSegment* shown = nullptr;
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments()) {
            segment->SetVisible(false);
            if (shown == nullptr)
                shown = segment;
        }
    ASSERT_NE(nullptr, shown);
    dialogs.Answer = idYes;
    int stage = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TPartDlg*>(modal);
        // The stage flag lets the step run once, even if the dialog is still open at a later tick.
        if (dialog == nullptr || stage != 0)
            return;
        stage = 1;
        EXPECT_EQ(0, dialog->ListBox1->count());
        EXPECT_FALSE(dialog->DelBtn->isEnabled());
        EXPECT_FALSE(dialog->RenameBtn->isEnabled());
        EXPECT_FALSE(dialog->ReplaceBtn->isEnabled());
        dialog->AskName = [](QWidget*, std::string& name) {
            // The blanks around the name are dropped: the list shows "1. Пустая" and the later
            // question quotes the name without them.
            name = " Пустая ";
            return true;
        };
        dialog->AddBtn->click();
        ASSERT_EQ(1, document->Parts.GetCount());
        EXPECT_EQ(ToQString("1. Пустая"), dialog->ListBox1->item(0)->text());
        EXPECT_TRUE(document->Parts.At(0)->GetMembers().IsEmpty());
        EXPECT_TRUE(dialog->ReplaceBtn->isEnabled());
        shown->SetVisible(true);
        dialog->ReplaceBtn->click();
        EXPECT_EQ("Перезаписать компоненту с именем \"Пустая\"?", dialogs.Messages.back());
        // The members are now the segments visible at this moment, which is the one shown three
        // lines above.
        EXPECT_EQ(1, document->Parts.At(0)->GetMembers().GetCount());
        dialog->CloseBtn->click();
    });
    // Returns after the dialog has closed, and by then the fragment window has to be filled again.
    document->EditComponents();
    EXPECT_EQ(1, stage);
    EXPECT_FALSE(diameter->IsGivenAt(-1)) << "the fragment window was filled anew";
}
