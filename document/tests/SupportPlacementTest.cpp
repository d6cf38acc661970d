// Supports placed and re-edited kind by kind, their command states and the
// support counters.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ActionBinding.h"
#include "CommandDialogs.h"
#include "DocumentFixture.h"
#include "MertvOpor.h"
#include "Node.h"
#include "PipelineViewPort.h"
#include "SlideOpor.h"
#include "UndoRecord.h"

namespace {

// Mode 0 unless a test sets another.
struct TEditView : TModeView {
    // The edit commands look at the view's mode: 0 lets them work, while a test below sets 5 to
    // see one disabled.
    TEditView() { Mode = 0; }
};

// Keeps a copy of the template shown and lets the "user" change it on OK.
class TRecordingPages : public TCommandDialogs {
public:
    // The template is cloned because the tests look at it after the command has returned. The
    // answer is Ok, false by default, so a page counts as cancelled unless a test says otherwise.
    bool ExecuteSupportPage(TSupportPage page, const TSupport& templ) override
    {
        Pages.push_back(page);
        Shown.reset(static_cast<TSupport*>(templ.Clone()));
        return Ok;
    }
    // Plays the user's edit: a slide support gets Oneway 0, which the test then finds on the
    // supports placed. Other kinds pass unchanged.
    void ApplySupportPage(TSupportPage, TSupport& templ) override
    {
        if (auto* slide = dynamic_cast<TSlideOpor*>(&templ))
            slide->Oneway = 0;
    }
    void ShowSupportPage(const TSupport&) override { ++PanelShown; }
    bool Ok = false;
    int PanelShown = 0;
    std::vector<TSupportPage> Pages;
    std::unique_ptr<TSupport> Shown;
};

// The pattern 0x7FFFFFFF is a NaN, which compares unequal even to itself, so the value has to be
// recognised by its bits and not with ==.
bool IsNotGiven(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0x7FFFFFFFu;
}

class SupportPlacementTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetCommandDialogs(&pages);
        shell.ActiveView = &view;
        run = AddRun(1, 1, 2, 4);
        // External node numbers end at 20 here; the test with end node 25 relies on lying beyond
        // it.
        document.cExtNode = 20;
        document.ProcessRuns(nullptr);
    }
    void TearDown() override
    {
        // The view and the pages are members of this fixture, so the pointers to them must be
        // withdrawn before the fixture is destroyed.
        shell.ActiveView = nullptr;
        SetCommandDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // Attaches the support directly, not through a command, so it leaves no undo step and the
    // tests can count steps from 0.
    TSlideOpor* PlaceSlide(int index, float friction)
    {
        auto* slide = new TSlideOpor();
        slide->Ktr1 = friction;
        run->GetSection(index)->AttachElement(slide);
        return slide;
    }
    TRecordingPages pages;
    TEditView view;
    TSuperElement* run = nullptr;
};

TEST_F(SupportPlacementTest, MergedTemplateKeepsCommonValuesAndLeavesDifferencesToDefaults)
{
    TSlideOpor* a = PlaceSlide(1, 0.1f);
    TSlideOpor* b = PlaceSlide(2, 0.2f);
    // Ktr2 agrees in both supports and Ktr1 does not, 0.1 against 0.2, so the merged template can
    // give only Ktr2.
    a->Ktr2 = b->Ktr2 = 0.5f;
    document.SelectElement(a);
    document.SelectElement(b);
    pages.Ok = true;
    document.EditSlideOpor();

    ASSERT_EQ(1u, pages.Pages.size());
    EXPECT_EQ(TSupportPage::SlideOpor, pages.Pages[0]);
    auto* shown = dynamic_cast<TSlideOpor*>(pages.Shown.get());
    ASSERT_NE(nullptr, shown);
    EXPECT_TRUE(IsNotGiven(shown->Ktr1));
    EXPECT_EQ(0.5f, shown->Ktr2);

    // The supports selected stand at their sections again, new ones.
    for (int index : {1, 2}) {
        auto* placed = dynamic_cast<TSlideOpor*>(run->GetSection(index)->FindElementOfKind(204));
        ASSERT_NE(nullptr, placed);
        // A value not given in the template falls back to that of a fresh support, not to the 0.1
        // or 0.2 that stood there before.
        EXPECT_EQ(TSlideOpor().Ktr1, placed->Ktr1);
        EXPECT_EQ(0.5f, placed->Ktr2);
        EXPECT_EQ(0, placed->Oneway);
        EXPECT_TRUE(document.GetSelectedElements().Contains(placed));
    }
    EXPECT_EQ(1, pages.PanelShown);
    // Two supports were replaced, yet the command is a single step for the user to undo.
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(SupportPlacementTest, CancelledPageChangesNothing)
{
    TSlideOpor* a = PlaceSlide(1, 0.1f);
    document.SelectElement(a);
    // The image is taken after the selection, so the comparison covers just what the cancelled
    // command did.
    const std::string before = ModelImage();
    document.EditSlideOpor();
    EXPECT_EQ(1u, pages.Pages.size());
    EXPECT_EQ(before, ModelImage());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_EQ(a, document.GetSelectedElements().Last());
    EXPECT_EQ(a, run->GetSection(1)->FindElementOfKind(204));
}

TEST_F(SupportPlacementTest, PlacingReplacesTheSupportInOneStepThatUndoes)
{
    TSlideOpor* slide = PlaceSlide(2, 0.1f);
    document.SelectSection(run->GetSection(2));
    const std::string before = ModelImage();
    ASSERT_TRUE(document.PlaceSupports(TSupportPage::MertvOpor, nullptr));

    TSection* place = run->GetSection(2);
    EXPECT_EQ(nullptr, place->FindElementOfKind(204));
    ASSERT_NE(nullptr, place->FindElementOfKind(202));
    // The old support has left the model, so a selection still holding it would point outside the
    // model. The pointer is only compared here, not followed.
    EXPECT_FALSE(document.GetSelectedElements().Contains(slide));
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    const TUndoRecord* step = document.GetUndoList().Last();
    int removed = 0;
    int added = 0;
    // Adding the comparison counts the matching entries: one slide support out, one anchor in.
    // Both must sit in the same step for a single undo to restore the section.
    for (const TUndoEntry* entry : step->GetEntries()) {
        removed += entry->kind == UndoObjectRemoved;
        added += entry->kind == UndoObjectAdded;
    }
    EXPECT_EQ(1, removed);
    EXPECT_EQ(1, added);

    document.Undo();
    EXPECT_EQ(before, ModelImage());
}

TEST_F(SupportPlacementTest, ReplacedSupportHandsItsValuesOnWithoutTemplate)
{
    TSlideOpor* slide = PlaceSlide(1, 0.05f);
    document.SelectElement(slide);
    // No template is passed, so the new support takes its values from the one it replaces, and
    // 0.05 survives the exchange.
    ASSERT_TRUE(document.PlaceSupports(TSupportPage::SlideOpor, nullptr));
    auto* placed = dynamic_cast<TSlideOpor*>(run->GetSection(1)->FindElementOfKind(204));
    ASSERT_NE(nullptr, placed);
    EXPECT_NE(slide, placed);
    EXPECT_EQ(0.05f, placed->Ktr1);
}

TEST_F(SupportPlacementTest, NodeBeyondTheExternalLimitIsSkipped)
{
    run->SetEndNode(25);
    // The runs are processed again so that the model takes in the new end node.
    document.ProcessRuns(nullptr);
    TSection* end = run->GetSection(run->GetLastIndex());
    document.SelectSection(end);
    TActionBinding binding;
    document.EditMertvOporUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    // The call reports success although the only place selected is passed over, so true does not
    // prove that a support was placed.
    ASSERT_TRUE(document.PlaceSupports(TSupportPage::NepodvOpor, nullptr));
    const TNode* node = document.FindNode(25);
    // Either outcome will do: no node 25 at all, or a node without this kind of support.
    EXPECT_TRUE(node == nullptr || node->FindElementOfKind(203) == nullptr);
    // The step stays, empty.
    EXPECT_EQ(1, document.GetUndoList().GetCount());

    document.SelectSection(run->GetSection(1));
    document.EditMertvOporUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
}

TEST_F(SupportPlacementTest, UpdatesFollowSectionsAndKindsOfTheSelectedSupports)
{
    TActionBinding binding;
    // With nothing selected there is no place for a support, so the command is disabled.
    document.PlaceDamperUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    // A section is selected now, so the command can be disabled only because of the view's mode.
    view.Mode = 5;
    document.SelectSection(run->GetSection(1));
    document.EditDamperUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    view.Mode = 0;

    auto* anchor = new TMertvOpor();
    run->GetSection(1)->AttachElement(anchor);
    document.SelectElement(anchor);
    document.EditMertvOporUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    EXPECT_TRUE(binding.GetChecked());
    document.PlaceSlideOporUpdate(binding);
    EXPECT_FALSE(binding.GetChecked());

    // The slide support joins the anchor in the selection. A kind is checked only while the
    // selected supports agree on it, so now neither command is.
    document.SelectElement(PlaceSlide(2, 0.1f));
    document.EditMertvOporUpdate(binding);
    EXPECT_FALSE(binding.GetChecked());
    document.EditSlideOporUpdate(binding);
    EXPECT_FALSE(binding.GetChecked());
}

TEST_F(SupportPlacementTest, CountersTakeANodeOnceAndHonourVisibility)
{
    PlaceSlide(1, 0.1f);
    PlaceSlide(3, 0.1f);
    // Elements are shown with the segment they sit on.
    run->GetSegments()[2]->SetVisible(false);
    run->GetSegments()[3]->SetVisible(false);
    TNode* node = run->GetSection(0)->GetOrCreateNode();
    ASSERT_NE(nullptr, node);
    // The casts give both pointers one type, without which the list in the loop could not be
    // deduced. Each support is linked both ways: the node lists it, and it is told its node.
    for (TElement* support : {static_cast<TElement*>(new TMertvOpor()), static_cast<TElement*>(new TSlideOpor())}) {
        node->Elements.Append(support);
        support->AttachToNode(node);
    }
    // Sections 1 and 3 count one each, and the node counts one despite its two supports, which
    // makes 3. Without the hidden section 3 it is 2.
    EXPECT_EQ(3, document.CountOpors(false));
    EXPECT_EQ(2, document.CountOpors(true));
    EXPECT_EQ(0, document.CountUpOpors(false));
    EXPECT_EQ(0, document.CountLinksOpors(false));
}

} // namespace
