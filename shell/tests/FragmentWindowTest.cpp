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

#include "ElementTemplates.h"
#include "FragmentForm.h"
#include "MainFormFixture.h"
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

QStandardItem* NodeOf(TFragmentForm& window, std::uint32_t id)
{
    return FindNode(window.Model->invisibleRootItem(), [id](QStandardItem* item) {
        const auto* q = reinterpret_cast<const TQuantityInfo*>(item->data(TFragmentForm::RecordRole).value<quintptr>());
        return q != nullptr && q->id == id;
    });
}

TElement* TemplateOf(const QStandardItem* item)
{
    return reinterpret_cast<TElement*>(item->data(TFragmentForm::TemplateRole).value<quintptr>());
}

float Diameter(TSegment* segment)
{
    float value = 0.0f;
    if (const void* at = FindQuantityInfo(1131)->LocateValue(segment, -1))
        std::memcpy(&value, at, sizeof value);
    return value;
}

class FragmentWindowTest : public MainFormTest {
protected:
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

TEST_F(FragmentWindowTest, ACriterionAppliedHidesTheOtherSegmentsAndTheFragmentIsSaved)
{
    TFragmentForm* window = Open();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(GetPipelineWindowDialogs().IsFragmentToolbarVisible());
    EXPECT_EQ(window, form->FindToolWindow("FragmentToolbar")->widget());
    ASSERT_GT(window->Model->rowCount(), 0);
    // The pipe's kind is included and its kind node is a radio button.
    QStandardItem* pipeKind = FindNode(window->Model->invisibleRootItem(), [](QStandardItem* item) {
        return item->parent() == nullptr && item->text() == ToQString("Труба");
    });
    ASSERT_NE(nullptr, pipeKind);
    EXPECT_EQ(Qt::Unchecked, pipeKind->checkState());
    EXPECT_EQ(TFragmentForm::StyleRadio, pipeKind->data(TFragmentForm::StyleRole).toInt());

    // One pipe made wider than every other.
    TSegment* wide = nullptr;
    float widest = 0.0f;
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments())
            if (segment->GetKindCode() == 101) {
                widest = std::max(widest, Diameter(segment));
                if (wide == nullptr)
                    wide = segment;
            }
    ASSERT_NE(nullptr, wide);
    widest += 100.0f;
    std::memcpy(FindQuantityInfo(1131)->LocateValue(wide, -1), &widest, sizeof widest);

    QStandardItem* diameter = NodeOf(*window, 1131);
    ASSERT_NE(nullptr, diameter);
    EXPECT_EQ(Qt::Unchecked, diameter->checkState());
    diameter->setCheckState(Qt::Checked);
    const TQuantityInfo* q = FindQuantityInfo(1131);
    ASSERT_TRUE(q->IsGivenAt(-1));
    // Its kind is chosen with it.
    EXPECT_EQ(Qt::Checked, pipeKind->checkState());
    // The values of the model, ascending, the criterion highlighted.
    ASSERT_GE(window->lbValue->count(), 2);
    for (int i = 1; i < window->lbValue->count(); ++i)
        EXPECT_LT(std::strtod(FromQString(window->lbValue->item(i - 1)->text()).c_str(), nullptr),
                  std::strtod(FromQString(window->lbValue->item(i)->text()).c_str(), nullptr));
    ASSERT_NE(nullptr, window->lbValue->currentItem());

    // The largest diameter as criterion.
    window->lbValue->setCurrentRow(window->lbValue->count() - 1);
    window->lbValueClick();
    float wanted = 0.0f;
    std::memcpy(&wanted, q->GetValuePtr(-1), sizeof wanted);
    EXPECT_FLOAT_EQ(widest, wanted);
    EXPECT_FALSE(window->Model->itemFromIndex(diameter->index().siblingAtColumn(1))->text().isEmpty());

    window->Operations[0]->setChecked(true);
    window->ApplyBtn->click();
    int shown = 0;
    int hidden = 0;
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
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);

    const std::string saved = (root / "fragment.kep").string();
    ASSERT_TRUE(document->SaveFile(saved.c_str()));
    TPipelineDoc reopened;
    ASSERT_TRUE(reopened.OpenFile(saved.c_str()));
    int hiddenAgain = 0;
    for (TSuperElement* run : reopened.GetRuns())
        for (TSegment* segment : run->GetSegments())
            hiddenAgain += segment->IsVisible() ? 0 : 1;
    EXPECT_EQ(hidden, hiddenAgain);

    // On the selection, "all" selects the shown segments and marks their runs.
    document->ClearSelection();
    window->cbMode->setCurrentIndex(1);
    window->Operations[4]->setChecked(true);
    window->ApplyBtn->click();
    EXPECT_EQ(shown, document->GetSelectedSegments().GetCount());
    EXPECT_GT(document->GetSelectedRuns().GetCount(), 0);
}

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
    EXPECT_EQ(Qt::Checked, NodeOf(*window, 1131)->checkState());
    // The components dialog refills the window when it closes.
    window->Refresh(true);
    EXPECT_FALSE(q->IsGivenAt(-1));
    EXPECT_EQ(Qt::Unchecked, NodeOf(*window, 1131)->checkState());

    // Switching to "Выбор" hides the two visibility-only operations.
    window->cbMode->setCurrentIndex(1);
    EXPECT_TRUE(window->Operations[7]->isHidden());
    EXPECT_TRUE(window->Operations[8]->isHidden());
    EXPECT_EQ(ToQString("Новый выбор"), window->Operations[0]->text());
    window->cbMode->setCurrentIndex(0);
    EXPECT_FALSE(window->Operations[8]->isHidden());

    // The command toggles the panel.
    view->FragmentExecute();
    EXPECT_FALSE(GetPipelineWindowDialogs().IsFragmentToolbarVisible());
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
    QStandardItem* root = window->Model->invisibleRootItem();
    QStandardItem* support = FindNode(root, [](QStandardItem* item) {
        return item->parent() == nullptr &&
               dynamic_cast<const TSupport*>(TemplateOf(item)) != nullptr;
    });
    ASSERT_NE(nullptr, support) << "the example has supports";
    EXPECT_EQ(TFragmentForm::StyleCheck, support->data(TFragmentForm::StyleRole).toInt());
    window->cbMode->setCurrentIndex(1);
    EXPECT_EQ(TFragmentForm::StyleRadio, support->data(TFragmentForm::StyleRole).toInt());
    window->cbMode->setCurrentIndex(0);
    EXPECT_EQ(TFragmentForm::StyleCheck, support->data(TFragmentForm::StyleRole).toInt());

    QStandardItem* pipeKind = FindNode(root, [](QStandardItem* item) {
        return item->parent() == nullptr && item->text() == ToQString("Труба");
    });
    ASSERT_NE(nullptr, pipeKind);
    TElement* pipes = TemplateOf(pipeKind);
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
    EXPECT_EQ(nullptr, FindNode(root, [](QStandardItem* item) {
                  return item->data(TFragmentForm::RecordRole).value<quintptr>() != 0 &&
                         item->checkState() != Qt::Unchecked;
              }))
        << "every parameter unticked";
    // The kinds are all included again, and their nodes say so.
    EXPECT_TRUE(pipes->TElement::IsSelected());
    EXPECT_EQ(Qt::Checked, pipeKind->checkState());

    TPipelineDoc empty;
    SetCurrentDocument(&empty);
    window->Refresh(true);
    EXPECT_EQ(0, window->Model->rowCount());
    SetCurrentDocument(document.get());
    window->Refresh(true);
    EXPECT_GT(window->Model->rowCount(), 0);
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
    diameter->action = &shown;
    wall->action = nullptr;
    TFragmentForm* window = Open();
    diameter->action = savedDiameter;
    wall->action = savedWall;
    ASSERT_NE(nullptr, window);
    QStandardItem* pictured = NodeOf(*window, 1131);
    QStandardItem* bare = NodeOf(*window, 1132);
    ASSERT_NE(nullptr, pictured);
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(shown.icon().cacheKey(), pictured->icon().cacheKey());
    EXPECT_TRUE(bare->icon().isNull());
    ASSERT_NE(nullptr, pictured->parent());
    EXPECT_TRUE(pictured->parent()->icon().isNull()); // groups carry none
}
