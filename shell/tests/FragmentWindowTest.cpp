// The fragment window of the started program on the example: the view's
// command docks it, a ticked parameter takes a value found in the model,
// "Применить" hides what does not match, and the fragment is kept in the file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Elbow.h"
#include "ElementTemplates.h"
#include "FragmentForm.h"
#include "MainFormFixture.h"
#include "PipelineQuantityFilter.h"
#include "PipelineWindowDialogs.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "QuantityCatalogue.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Support.h"
#include "Toolbar98.h"

namespace {
// Depth first: each child is tested before its own children, so the first match in tree order
// wins. The starting item itself is not tested, and null means that nothing below it matched.
QStandardItem* FindNode(QStandardItem* item, const std::function<bool(QStandardItem*)>& match)
{
    for (int i = 0; i < item->rowCount(); ++i) {
        QStandardItem* child = item->child(i);
        if (match(child))
            return child;
        if (QStandardItem* found = FindNode(child, match))
            return found;
    }
    return nullptr;
}

// Items keep their record's address as an integer. A node without one reads as 0, hence the null
// test before the id is compared.
QStandardItem* NodeOf(TFragmentForm& window, std::uint32_t id)
{
    return FindNode(window.Model->invisibleRootItem(), [id](QStandardItem* item) {
        const auto* q = reinterpret_cast<const TQuantityInfo*>(item->data(TFragmentForm::RecordRole).value<quintptr>());
        return q != nullptr && q->id == id;
    });
}

// The result is the window's own template and not a copy, so a criterion or flag the window sets
// there later is seen through the same pointer. It is null where the node carries no template.
TElement* TemplateOf(const QStandardItem* item)
{
    return reinterpret_cast<TElement*>(item->data(TFragmentForm::TemplateRole).value<quintptr>());
}

// Reads the diameter in place from the segment; 0 stands for a segment that has no such quantity.
float Diameter(TSegment* segment)
{
    float value = 0.0f;
    if (const void* at = FindQuantityInfo(1131)->LocateValue(segment, -1))
        std::memcpy(&value, at, sizeof value);
    return value;
}

class FragmentWindowTest : public MainFormTest {
protected:
    // The cast gives null if the command made no fragment window, so each test asserts the result
    // first. The view is kept because a second FragmentExecute closes the panel again.
    TFragmentForm* Open()
    {
        Start({Example()});
        form->show();
        view = form->GetMainProjectWindow()->GetView();
        view->FragmentExecute();
        return dynamic_cast<TFragmentForm*>(FragmentWindow);
    }
    TProjectView* view = nullptr;
};
} // namespace

// Runs the whole path in one go: tick a parameter, choose a value, apply it, save and reopen, then
// apply in the selection mode. The later steps rely on the visibility that the first application
// left.
TEST_F(FragmentWindowTest, ACriterionAppliedHidesTheOtherSegmentsAndTheFragmentIsSaved)
{
    TFragmentForm* window = Open();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(GetPipelineWindowDialogs().IsFragmentToolbarVisible());
    EXPECT_EQ(window, form->FindToolWindow("FragmentToolbar")->widget());
    ASSERT_GT(window->Model->rowCount(), 0);
    // The pipe's kind is included and its kind node is a radio button.
    QStandardItem* pipeKind = FindNode(window->Model->invisibleRootItem(), [](QStandardItem* item) {
        // A top-level item has no parent in a QStandardItemModel, so this test keeps to the kind
        // nodes and passes over parameters with the same caption.
        return item->parent() == nullptr && item->text() == ToQString("Труба");
    });
    ASSERT_NE(nullptr, pipeKind);
    EXPECT_EQ(Qt::Checked, pipeKind->checkState());
    EXPECT_EQ(TFragmentForm::StyleRadio, pipeKind->data(TFragmentForm::StyleRole).toInt());

    // One pipe made wider than every other.
    TSegment* wide = nullptr;
    float widest = 0.0f;
    // Finds the largest pipe diameter and the first pipe in one pass. With a largest of 219 the
    // first pipe becomes 319, so exactly one segment can match the largest value in the list.
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments())
            if (segment->GetKindCode() == 101) {
                widest = std::max(widest, Diameter(segment));
                if (wide == nullptr)
                    wide = segment;
            }
    ASSERT_NE(nullptr, wide);
    widest += 100.0f;
    // LocateValue points into the segment itself, so this changes the model directly. It has to
    // come before the tick below, after which the value list is expected to hold the new diameter.
    std::memcpy(FindQuantityInfo(1131)->LocateValue(wide, -1), &widest, sizeof widest);

    QStandardItem* diameter = NodeOf(*window, 1131);
    ASSERT_NE(nullptr, diameter);
    EXPECT_EQ(Qt::Unchecked, diameter->checkState());
    // The tick is made on the model item, not by a mouse click. Its effects are checked at once
    // with no events processed in between, so the window has to react synchronously.
    diameter->setCheckState(Qt::Checked);
    const TQuantityInfo* q = FindQuantityInfo(1131);
    // The criterion is kept with the quantity record: IsGivenAt tells whether one is set and
    // GetValuePtr where it is, while LocateValue finds the value of a given element.
    ASSERT_TRUE(q->IsGivenAt(-1));
    // Its kind is chosen with it.
    EXPECT_EQ(Qt::Checked, pipeKind->checkState());
    // The values of the model, ascending, the criterion highlighted.
    ASSERT_GE(window->lbValue->count(), 2);
    // Strictly less, so equal diameters may be listed only once. The texts are compared as numbers
    // because as strings "1020" would come before "219". The count check above keeps this loop
    // from passing with nothing compared.
    for (int i = 1; i < window->lbValue->count(); ++i)
        EXPECT_LT(std::strtod(FromQString(window->lbValue->item(i - 1)->text()).c_str(), nullptr),
                  std::strtod(FromQString(window->lbValue->item(i)->text()).c_str(), nullptr));
    ASSERT_NE(nullptr, window->lbValue->currentItem());

    // The largest diameter as criterion.
    window->lbValue->setCurrentRow(window->lbValue->count() - 1);
    // The handler is called directly, after the row is set, since it takes the criterion from the
    // current row.
    window->lbValueClick();
    float wanted = 0.0f;
    std::memcpy(&wanted, q->GetValuePtr(-1), sizeof wanted);
    EXPECT_FLOAT_EQ(widest, wanted);
    // The chosen value is shown in column 1 of the same row, which is a separate item reached
    // through the index.
    EXPECT_FALSE(window->Model->itemFromIndex(diameter->index().siblingAtColumn(1))->text().isEmpty());

    window->Operations[0]->setChecked(true);
    window->ApplyBtn->click();
    int shown = 0;
    int hidden = 0;
    // Both directions are checked: whatever is visible must be a pipe of the wanted diameter, and
    // a hidden pipe must have another one. Other kinds may only be hidden. As just one pipe was
    // widened, shown comes out as 1.
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments()) {
            const bool pipe = segment->GetKindCode() == 101;
            if (segment->IsVisible()) {
                ++shown;
                EXPECT_TRUE(pipe);
                EXPECT_FLOAT_EQ(wanted, Diameter(segment));
            } else {
                ++hidden;
                if (pipe) {
                    EXPECT_NE(wanted, Diameter(segment));
                }
            }
        }
    // Without these two counts the loop would also pass if everything had been hidden or nothing
    // had.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);

    const std::string saved = (root / "fragment.kep").string();
    ASSERT_TRUE(document->SaveFile(saved.c_str()));
    // A second document reads the file, so the count can come only from what was saved and not
    // from the flags still held by the open one.
    TPipelineDoc reopened;
    ASSERT_TRUE(reopened.OpenFile(saved.c_str()));
    int hiddenAgain = 0;
    for (TSuperElement* run : reopened.GetRuns())
        for (TSegment* segment : run->GetSegments())
            hiddenAgain += segment->IsVisible() ? 0 : 1;
    EXPECT_EQ(hidden, hiddenAgain);

    // On the selection, "all" selects the shown segments and marks their runs.
    document->ClearSelection();
    // Index 1 switches from fragmenting to selecting. The selection was emptied first, as anything
    // left in it would be added to the count compared with shown.
    window->cbMode->setCurrentIndex(1);
    window->Operations[4]->setChecked(true);
    window->ApplyBtn->click();
    EXPECT_EQ(shown, document->GetSelectedSegments().GetCount());
    EXPECT_GT(document->GetSelectedRuns().GetCount(), 0);
}

// Refresh(false) keeps a criterion that the model still has and replaces one it has lost;
// Refresh(true) drops the criteria altogether.
TEST_F(FragmentWindowTest, SyncKeepsTheCriteriaUnlessTheModelChanged)
{
    TFragmentForm* window = Open();
    ASSERT_NE(nullptr, window);
    QStandardItem* diameter = NodeOf(*window, 1131);
    ASSERT_NE(nullptr, diameter);
    diameter->setCheckState(Qt::Checked);
    const TQuantityInfo* q = FindQuantityInfo(1131);
    ASSERT_TRUE(q->IsGivenAt(-1));
    window->Refresh(false);
    EXPECT_TRUE(q->IsGivenAt(-1));
    // The node is looked up again, so the check does not depend on the old item outliving the
    // refresh.
    EXPECT_EQ(Qt::Checked, NodeOf(*window, 1131)->checkState());
    // An edit leaves no pipe with the criterion's diameter: it goes back to
    // the first diameter found along the runs.
    float old = 0.0f;
    std::memcpy(&old, q->GetValuePtr(-1), sizeof old);
    // Every pipe of the criterion's diameter is changed, not just one: with 219 they all become
    // 226 and none is left to match. The exact comparison is meant, as only equal values count as
    // the criterion.
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments())
            if (segment->GetKindCode() == 101 && Diameter(segment) == old) {
                const float wider = old + 7.0f;
                std::memcpy(q->LocateValue(segment, -1), &wider, sizeof wider);
            }
    std::uint32_t firstFound = 0;
    bool found = false;
    // Once a value is found, the inner condition stops this run and keeps later runs from
    // starting, so firstFound is not overwritten.
    for (TSuperElement* run : document->GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount() && !found; ++i) {
            std::string text;
            found = ReadElementValue(*q, run->GetSection(i)->Segment, text, firstFound);
        }
    ASSERT_TRUE(found);
    window->Refresh(false);
    ASSERT_TRUE(q->IsGivenAt(-1));
    // Read as an integer to compare the bits of the two values, with no rounding or tolerance.
    std::uint32_t criterion = 0;
    std::memcpy(&criterion, q->GetValuePtr(-1), sizeof criterion);
    EXPECT_EQ(firstFound, criterion);
    // The components dialog refills the window when it closes.
    window->Refresh(true);
    EXPECT_FALSE(q->IsGivenAt(-1));
    EXPECT_EQ(Qt::Unchecked, NodeOf(*window, 1131)->checkState());

    // Switching to "Выбор" hides the two visibility-only operations.
    window->cbMode->setCurrentIndex(1);
    // isHidden tells whether the button itself was hidden, whatever the state of its parents,
    // which isVisible would mix in.
    EXPECT_TRUE(window->Operations[7]->isHidden());
    EXPECT_TRUE(window->Operations[8]->isHidden());
    EXPECT_EQ(ToQString("Новый выбор"), window->Operations[0]->text());
    window->cbMode->setCurrentIndex(0);
    EXPECT_FALSE(window->Operations[8]->isHidden());

    // The command toggles the panel.
    view->FragmentExecute();
    EXPECT_FALSE(GetPipelineWindowDialogs().IsFragmentToolbarVisible());
    // Closing the panel only hides it; the same window object stays for the next time.
    EXPECT_EQ(window, FragmentWindow);
}

// A support kind is a check box while fragmenting and a radio button while
// selecting; a checked radio kind clicked again leaves the operations; "Сброс"
// clears every criterion and includes every kind; a model without runs gives
// an empty tree.
TEST_F(FragmentWindowTest, KindStylesTheRadioToggleAndTheReset)
{
    TFragmentForm* window = Open();
    ASSERT_NE(nullptr, window);
    // This local name hides the test folder root used in the first test.
    QStandardItem* root = window->Model->invisibleRootItem();
    QStandardItem* support = FindNode(root, [](QStandardItem* item) {
        return item->parent() == nullptr &&
               dynamic_cast<const TSupport*>(TemplateOf(item)) != nullptr;
    });
    ASSERT_NE(nullptr, support) << "the example has supports";
    EXPECT_EQ(TFragmentForm::StyleCheck, support->data(TFragmentForm::StyleRole).toInt());
    // The same item is read after each change of mode, so the style has to be updated on the
    // existing node.
    window->cbMode->setCurrentIndex(1);
    EXPECT_EQ(TFragmentForm::StyleRadio, support->data(TFragmentForm::StyleRole).toInt());
    window->cbMode->setCurrentIndex(0);
    EXPECT_EQ(TFragmentForm::StyleCheck, support->data(TFragmentForm::StyleRole).toInt());

    QStandardItem* pipeKind = FindNode(root, [](QStandardItem* item) {
        return item->parent() == nullptr && item->text() == ToQString("Труба");
    });
    ASSERT_NE(nullptr, pipeKind);
    // The kind's template carries the included state in its selection flag. The qualified calls
    // below read the base class's flag directly, without going through an override.
    TElement* pipes = TemplateOf(pipeKind);
    // Opened as after "Сброс": every kind included, its node checked.
    EXPECT_TRUE(pipes->TElement::IsSelected());
    EXPECT_EQ(Qt::Checked, pipeKind->checkState());
    // Setting the state the node already has must not toggle the kind out; only the untick below
    // does that.
    pipeKind->setCheckState(Qt::Checked);
    EXPECT_TRUE(pipes->TElement::IsSelected());
    pipeKind->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(pipes->TElement::IsSelected());

    QStandardItem* diameter = NodeOf(*window, 1131);
    ASSERT_NE(nullptr, diameter);
    diameter->setCheckState(Qt::Checked);
    const TQuantityInfo* q = FindQuantityInfo(1131);
    ASSERT_TRUE(q->IsGivenAt(-1));
    window->ClearBtn->click();
    EXPECT_FALSE(q->IsGivenAt(-1));
    // A null result proves that no node matches. Nodes without a record, such as the pipe kind,
    // are left out, and a partly checked parameter would count as ticked.
    EXPECT_EQ(nullptr, FindNode(root, [](QStandardItem* item) {
                  return item->data(TFragmentForm::RecordRole).value<quintptr>() != 0 &&
                         item->checkState() != Qt::Unchecked;
              }))
        << "every parameter unticked";
    // The kinds are all included again, and their nodes say so.
    EXPECT_TRUE(pipes->TElement::IsSelected());
    // The node found before the reset is used again, so the reset has to update the items and not
    // rebuild the tree.
    EXPECT_EQ(Qt::Checked, pipeKind->checkState());

    TPipelineDoc empty;
    SetCurrentDocument(&empty);
    window->Refresh(true);
    EXPECT_EQ(0, window->Model->rowCount());
    // The fixture's document is made current again before the local one is destroyed at the end of
    // the test.
    SetCurrentDocument(document.get());
    window->Refresh(true);
    EXPECT_GT(window->Model->rowCount(), 0);
}

// The value list of a support parameter holds a value that only a support
// at an elbow's middle point has; the runs' list names each run, and the
// clicked run's number becomes the criterion.
TEST_F(FragmentWindowTest, ValueListsOfElbowMiddlesAndOfTheRuns)
{
    TFragmentForm* window = Open();
    ASSERT_NE(nullptr, window);
    TElbow* elbow = nullptr;
    TElement* support = nullptr;
    // Takes the first elbow and the first support along the runs; the null tests keep later ones
    // from replacing them. The two need not belong together, as a copy of the support is placed at
    // the elbow below.
    for (TSuperElement* run : document->GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            TSection* section = run->GetSection(i);
            if (elbow == nullptr)
                elbow = dynamic_cast<TElbow*>(section->Segment);
            for (TElement* element : section->Elements)
                if (support == nullptr && dynamic_cast<TSupport*>(element) != nullptr)
                    support = element;
        }
    ASSERT_NE(nullptr, elbow) << "the example has elbows";
    ASSERT_NE(nullptr, support) << "the example has supports";
    const int kind = support->GetKindCode();
    // Looks for a real-valued parameter of the support's kind that this support can actually
    // supply. The order of the conditions matters: the record is tested before its type is read,
    // and top-level nodes are dropped before the template is used.
    QStandardItem* leaf = FindNode(window->Model->invisibleRootItem(), [&](QStandardItem* item) {
        const auto* q = reinterpret_cast<const TQuantityInfo*>(item->data(TFragmentForm::RecordRole).value<quintptr>());
        std::string text;
        std::uint32_t number = 0;
        return q != nullptr && item->parent() != nullptr && q->type == QuantityReal &&
               TemplateOf(item)->GetKindCode() == kind && ReadElementValue(*q, support, text, number);
    });
    ASSERT_NE(nullptr, leaf);
    const auto* q = reinterpret_cast<const TQuantityInfo*>(leaf->data(TFragmentForm::RecordRole).value<quintptr>());
    // A copy takes the odd value, so the example's own support keeps its data and the value can
    // reach the list only through the elbow's middle section.
    TElement* middle = support->Clone();
    const float unique = 987654.0f;
    void* at = q->LocateValue(middle, -1);
    ASSERT_NE(nullptr, at);
    std::memcpy(at, &unique, sizeof unique);
    // The copy is put into the section's list and then given its section and document. All of this
    // comes before the tick, since the list is expected to show the value straight after it.
    elbow->GetMiddleSection()->Elements.Append(middle);
    middle->AttachToSection(elbow->GetMiddleSection());
    middle->SetPipeline(document.get());
    std::string wanted;
    std::uint32_t bits = 0;
    // The expected text comes from the same function that reads element values, so its number
    // format need not be repeated here.
    ASSERT_TRUE(ReadElementValue(*q, middle, wanted, bits));
    leaf->setCheckState(Qt::Checked);
    EXPECT_FALSE(window->lbValue->findItems(ToQString(wanted), Qt::MatchExactly).isEmpty())
        << wanted << " of the support at the elbow's middle";

    // The runs' node is itself a parameter: it stands at the top level and yet has a record,
    // unlike the pipe kind's node.
    QStandardItem* runs = FindNode(window->Model->invisibleRootItem(), [](QStandardItem* item) {
        return item->parent() == nullptr && item->data(TFragmentForm::RecordRole).value<quintptr>() != 0 &&
               TemplateOf(item)->GetKindCode() == 1;
    });
    ASSERT_NE(nullptr, runs);
    runs->setCheckState(Qt::Checked);
    const auto& list = document->GetRuns();
    // Two runs at least, because row 1 is picked below; a row other than the first shows that the
    // click was followed and not a default kept.
    ASSERT_GE(list.GetCount(), 2);
    ASSERT_EQ(list.GetCount(), window->lbValue->count());
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const TSuperElement* run = list.At(i);
        // Large enough for any numbers: the words take 18 bytes in UTF-8, three 32-bit numbers at
        // most 33, the punctuation 6 and the final zero 1, 58 in all.
        char text[96];
        std::snprintf(text, sizeof text, "Участок №%d (%d - %d)", static_cast<int>(run->GetNumber()),
                      static_cast<int>(run->GetStartNode()), static_cast<int>(run->GetEndNode()));
        EXPECT_EQ(ToQString(text), window->lbValue->item(i)->text());
    }
    window->lbValue->setCurrentRow(1);
    window->lbValueClick();
    // The criterion for a run is held in the node's template, which takes over the number and both
    // end nodes of the clicked run.
    const auto* chosen = dynamic_cast<const TSuperElement*>(TemplateOf(runs));
    ASSERT_NE(nullptr, chosen);
    EXPECT_EQ(list.At(1)->GetNumber(), chosen->GetNumber());
    EXPECT_EQ(list.At(1)->GetStartNode(), chosen->GetStartNode());
    EXPECT_EQ(list.At(1)->GetEndNode(), chosen->GetEndNode());
}

TEST_F(FragmentWindowTest, ALeafShowsThePictureOfItsRowsDisplayAction)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    TQtAction shown("ShowDhAction", "Наружный диаметр", nullptr);
    shown.setIcon(QIcon(picture));
    TQuantityInfo* diameter = FindQuantityInfo(1131);
    TQuantityInfo* wall = FindQuantityInfo(1132);
    void* const savedDiameter = diameter->action;
    void* const savedWall = wall->action;
    // Set before the window is opened, since the nodes get their pictures while the tree is
    // filled.
    diameter->action = &shown;
    wall->action = nullptr;
    TFragmentForm* window = Open();
    // Put back at once, before any assertion can leave the test: the record is shared with other
    // tests, and the action it points to is local to this one.
    diameter->action = savedDiameter;
    wall->action = savedWall;
    ASSERT_NE(nullptr, window);
    QStandardItem* pictured = NodeOf(*window, 1131);
    QStandardItem* bare = NodeOf(*window, 1132);
    ASSERT_NE(nullptr, pictured);
    ASSERT_NE(nullptr, bare);
    // Copies of a QIcon share their cache key, so equal keys mean the action's own icon and not
    // merely a similar picture.
    EXPECT_EQ(shown.icon().cacheKey(), pictured->icon().cacheKey());
    EXPECT_TRUE(bare->icon().isNull());
    ASSERT_NE(nullptr, pictured->parent());
    EXPECT_TRUE(pictured->parent()->icon().isNull()); // groups carry none
}
