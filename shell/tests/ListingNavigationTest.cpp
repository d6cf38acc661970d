/*
 * Drives NavigateListingLine against a small pipeline document and a real view, to show what a
 * click on a listing line changes. The fixture builds three runs, hides the third and ties the
 * view to the document. The main test resets both before each row of its table, performs the
 * click, then compares selection, edit mode, shown quantity, result choice, pages and balloons. A
 * line that names an absent or hidden element must leave the selection and the view alone. The
 * remaining tests cover a missing view, the displacement options and the point marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "ListingNavigation.h"
#include "ModelPlacing.h"
#include "PipelineView.h"

namespace {

// Run 1 from node 1 to 2 with an elbow on its segment 1, run 2 from 2 to 3,
// run 3 from 3 to 4 hidden.
class ListingNavigationTest : public DocumentTest {
protected:
    // The runs are added and processed before the third is hidden, and the view is attached last,
    // to a finished document. A run made with 3 segments has sections 0 to 3, which is why the
    // table expects section 3 at node 2.
    void SetUp() override
    {
        DocumentTest::SetUp();
        first = AddRun(1, 1, 2, 3);
        TSection* bend = first->GetSection(1);
        // The old segment is freed before the elbow takes its place, and the run's segment list is
        // rebuilt afterwards, when the section holds the elbow.
        delete bend->Segment;
        auto* elbow = new TElbow();
        elbow->Dh = 219.0f;
        elbow->S = 8.0f;
        SetSegment(bend, elbow);
        first->RebuildSegmentList();
        second = AddRun(2, 2, 3, 2);
        hidden = AddRun(3, 3, 4, 2);
        document.ProcessRuns(nullptr);
        hidden->SetVisible(false);
        for (std::int32_t i = 0; i < hidden->GetSectionCount(); ++i) {
            hidden->GetSection(i)->SetVisible(false);
            // The last section of a run starts no segment, so the pointer has to be tested.
            if (TSegment* segment = hidden->GetSection(i)->Segment)
                segment->SetVisible(false);
        }
        view = std::make_unique<TPipelineView>();
        view->SetDocument(&document);
    }
    void TearDown() override
    {
        // The view was given a pointer to the document, so it goes first, while the document still
        // exists.
        view.reset();
        DocumentTest::TearDown();
    }

    TSuperElement* first = nullptr;
    TSuperElement* second = nullptr;
    TSuperElement* hidden = nullptr;
    std::unique_ptr<TPipelineView> view;
};

} // namespace

TEST_F(ListingNavigationTest, LinesSelectTheirElementAndSwitchTheirResult)
{
    using P = TListingInputPage;
    struct TCase {
        const char* Line;
        const char* Tag; // on the line's own index, null for none
        int Quantity;    // shown before the click
        bool Selected;
        int Run;          // the current run after the click, 0 none
        // ~1 is -2: the complement marks the middle of the elbow on segment 1, and GetSection is
        // given the same signed value further down.
        std::int32_t Section; // the current section's signed index
        int EditMode;
        int QuantityAfter;
        std::int32_t Choice[4];
        P Page;
        const char* Sheet;
        bool Hidden;
    };
    // The rows start on masses or collisions to make a change visible: input lines that select
    // something turn masses back to source but keep collisions, and result lines leave the
    // quantity as it was.
    const int source = PipelineQuantity::Source;
    const int masses = 1602;
    const int collisions = PipelineQuantity::Collisions;
    // Node 3 joins run 2 and the hidden run 3, and the click takes run 2 at its last section, 2.
    // Node 4 belongs to the hidden run alone, so it gives a balloon and no selection. The seismic
    // LOAD1 row ends in 0 and the dynamic row has item 0, as this document has 0 for both the
    // summary item and the dynamic maximum.
    const TCase cases[] = {
        {"[Ошибка] Участок №1(1 отвод). Пружинная подвеска: не задана жёсткость цепи.", nullptr, masses, true, 1, ~1,
         1, source, {0, -1, -1, 0}, P::Section, nullptr, false},
        {"[Предупреждение] Участок №2(1). Труба: мала толщина.", nullptr, masses, true, 2, 1, 1, source,
         {0, -1, -1, 0}, P::Detal, "Труба", false},
        // The collisions of the source stay shown.
        {"[Ошибка] Участок №2(1). Труба: мала толщина.", nullptr, collisions, true, 2, 1, 1, collisions,
         {0, -1, -1, 0}, P::Detal, "Труба", false},
        // The last section starts no segment.
        {"[Ошибка] Участок №2(2). Пружинная опора: x", nullptr, masses, true, 2, 2, 1, source, {0, -1, -1, 0},
         P::Section, nullptr, false},
        {"[Ошибка] Участок №2(1).", nullptr, masses, true, 2, 0, 1, source, {0, -1, -1, 0}, P::Detal, "Общие",
         false},
        // Node 2 ends run 1: its last section.
        {"[Ошибка] Узел №2. Тройник: не задан.", nullptr, masses, true, 1, 3, 1, source, {0, -1, -1, 0}, P::Node,
         nullptr, false},
        {"[Ошибка] Узел №4. Тройник: x", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0}, P::Unchanged,
         nullptr, true},
        {"[Ошибка] Участок №3.", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0}, P::Unchanged, nullptr,
         true},
        {"[Ошибка] Участок №3(1). Труба: x", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0},
         P::Unchanged, nullptr, true},
        {"[Ошибка] Участок №9.", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0}, P::Unchanged, nullptr,
         false},
        {"[Ошибка] Участок №1(7). Труба: x", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0},
         P::Unchanged, nullptr, false},
        // No elbow on segment 0.
        {"[Ошибка] Участок №1(0 отвод). Труба: x", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0},
         P::Unchanged, nullptr, false},
        {"[Ошибка] Узел №77. Тройник: x", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0}, P::Unchanged,
         nullptr, false},
        {"Расчёт закончен", nullptr, masses, false, 0, 0, 0, masses, {0, -1, -1, 0}, P::Unchanged, nullptr, false},
        // Result lines keep the mode and switch by their tags.
        {"[СТАЦ] Участок №1(1 отвод). Превышение допускаемого напряжения. Ст", "STRESS2", masses, true, 1, ~1, 0,
         masses, {1, 2, -1, 0}, P::Unchanged, nullptr, false},
        {"[СТАЦ] Узел №3. Превышение нагрузки", "LOAD3", masses, true, 2, 2, 0, masses, {1, 3, -1, 0},
         P::Unchanged, nullptr, false},
        {"[СТАЦ] Участок №2(1). Превышение перемещения", "DISPL1", masses, true, 2, 1, 0, masses, {1, 1, -1, 0},
         P::Unchanged, nullptr, false},
        {"[СТАЦ] Участок №2(1). Превышение", nullptr, masses, true, 2, 1, 0, masses, {0, -1, -1, 0}, P::Unchanged,
         nullptr, false},
        {"[СТАЦ] Участок №2(1). Превышение", "MGS1", masses, true, 2, 1, 0, masses, {0, -1, -1, 0}, P::Unchanged,
         nullptr, false},
        {"[СЕЙСМ] Участок №2(1). Превышение", "DISPL1", masses, true, 2, 1, 0, masses, {0, -1, -1, 0},
         P::Unchanged, nullptr, false},
        {"[СЕЙСМ] Участок №2(1). Превышение", "LOAD1", masses, true, 2, 1, 0, masses, {3, 1, -1, 0},
         P::Unchanged, nullptr, false},
        {"[ДИН] Узел №2. Превышение", nullptr, masses, true, 1, 3, 0, masses, {5, 0, -1, 0}, P::Unchanged, nullptr,
         false},
    };
    // The index is above 0 so that the line before it can carry a tag of its own.
    const int lineIndex = 4;
    for (const TCase& c : cases) {
        const std::string name = Cp1251ToUtf8(c.Line);
        // View and document are shared by the rows, so each starts from a fresh result choice,
        // edit mode 0 and run 2 selected; a refused click is then recognised by run 2 still being
        // current.
        view->FResultChoice = TResultChoice{};
        view->SetEditMode(0);
        view->SetDisplayQuantity(c.Quantity, false);
        document.ClearSelection();
        document.SelectRun(second);
        shell.Balloons.clear();
        // The tag on the line before acts as a decoy. Were it used, the СТАЦ row without its own
        // tag would end with item 9 instead of the untouched {0, -1, -1, 0}.
        std::vector<TListingTag> tags = {{"STRESS9", lineIndex - 1}};
        if (c.Tag != nullptr)
            tags.push_back({c.Tag, lineIndex});

        const TListingNavigation outcome = NavigateListingLine(c.Line, lineIndex, tags, view.get(), shell);

        EXPECT_EQ(c.Selected, outcome.Selected) << name;
        // The input panel is expected for error and warning lines that select something. Character
        // 1 follows the bracket: С covers СТАЦ and СЕЙСМ, Д covers ДИН, and comparing one char
        // works because the literals use a one-byte code page.
        EXPECT_EQ(c.Selected && c.Line[1] != 'С' && c.Line[1] != 'Д', outcome.ShowInputPanel) << name;
        if (c.Selected) {
            ASSERT_NE(nullptr, document.GetCurrentRun()) << name;
            EXPECT_EQ(c.Run, document.GetCurrentRun()->GetNumber()) << name;
            // For lines of run 1, a count of one shows that run 2, chosen before the click, was
            // dropped and not added to.
            EXPECT_EQ(1, document.GetSelectedRuns().GetCount()) << name;
            EXPECT_EQ(document.GetCurrentRun()->GetSection(c.Section), document.GetCurrentSection()) << name;
            // This holds for a last section too, which starts no segment itself: a current segment
            // must still be set and belong to the run.
            ASSERT_NE(nullptr, document.GetCurrentSegment()) << name;
            EXPECT_TRUE(document.GetCurrentSegment()->IsSelected()) << name;
            EXPECT_EQ(document.GetCurrentRun(), document.GetCurrentSegment()->GetRun()) << name;
        } else {
            // The selection stays as it was.
            EXPECT_EQ(second, document.GetCurrentRun()) << name;
        }
        EXPECT_EQ(c.EditMode, view->GetEditMode()) << name;
        EXPECT_EQ(c.QuantityAfter, view->GetDisplayQuantity()) << name;
        EXPECT_EQ(c.Choice[0], view->FResultChoice.Kind) << name;
        EXPECT_EQ(c.Choice[1], view->FResultChoice.Item) << name;
        EXPECT_EQ(c.Choice[2], view->FResultChoice.StressGroup) << name;
        EXPECT_EQ(c.Choice[3], view->FResultChoice.Case) << name;
        EXPECT_EQ(c.Page, outcome.Pages.Input) << name;
        EXPECT_EQ(std::string(c.Sheet ? c.Sheet : ""), std::string(outcome.Pages.Sheet ? outcome.Pages.Sheet : ""))
            << name;
        // The whole balloon list is compared, so a hidden element gives exactly one text, and a
        // number that does not exist, such as run 9 or node 77, gives none.
        EXPECT_EQ(c.Hidden ? std::vector<std::string>{"Не видимо!"} : std::vector<std::string>{}, shell.Balloons)
            << name;
    }
}

TEST_F(ListingNavigationTest, WithoutAViewNothingIsSelected)
{
    // Run 1 exists and is visible, so the missing view is the one reason for the line to be
    // refused.
    document.SelectRun(second);
    const TListingNavigation outcome = NavigateListingLine("[Ошибка] Участок №1.", 0, {}, nullptr, shell);
    EXPECT_FALSE(outcome.Selected);
    EXPECT_EQ(second, document.GetCurrentRun());
}

TEST_F(ListingNavigationTest, DisplacementLinesKeepTheViewsDisplacementOptions)
{
    // DISPL2 sets item 2 and puts FDisplParam back from 3 to 0, while the four flags stay. They
    // are a mix of true and false, so a blanket reset to either value would show.
    view->FDisplParam = 3;
    view->FShowDef = false;
    view->FShowSrc = true;
    view->FIsolineResult = false;
    view->FResultLCS = true;
    const std::vector<TListingTag> tags = {{"DISPL2", 0}};
    ASSERT_TRUE(NavigateListingLine("[СТАЦ] Участок №2(1). Превышение", 0, tags, view.get(), shell).Selected);
    EXPECT_EQ(2, view->FResultChoice.Item);
    EXPECT_EQ(0, view->FDisplParam);
    EXPECT_FALSE(view->FShowDef);
    EXPECT_TRUE(view->FShowSrc);
    EXPECT_FALSE(view->FIsolineResult);
    EXPECT_TRUE(view->FResultLCS);
}

// A result line marks its point alone: the elbow's middle point of the run's
// section 1, on the run's 0-based index.
TEST_F(ListingNavigationTest, AResultLineMarksItsPoint)
{
    // The marks are sized before one is written, and the assertion below makes sure that run index
    // 1 exists.
    view->ResizePointMarks();
    ASSERT_GT(view->PointMarkRuns(), 1);
    view->SetPointMark(1, 1, 1); // a mark left from before goes
    const std::vector<TListingTag> tags = {{"STRESS2", 0}};
    ASSERT_TRUE(NavigateListingLine("[СТАЦ] Участок №1(1 отвод). Превышение", 0, tags, view.get(), shell).Selected);
    // The argument 2 asks for the elbow's middle point and 0 for an earlier point of the same
    // section; the assertion makes sure the two differ, or a mark on the wrong one could pass.
    const std::int32_t point = first->ResultPointOfSection(1, 2);
    ASSERT_GT(point, first->ResultPointOfSection(1, 0));
    // The listing counts runs from 1 and the marks from 0, so the line's run 1 is found at index
    // 0. Walking all marks also catches the old one on run index 1.
    for (std::int32_t run = 0; run < view->PointMarkRuns(); ++run)
        for (std::int32_t i = 0; i < view->PointMarksOf(run).Count(); ++i)
            EXPECT_EQ(run == 0 && i == point ? 1 : 0, view->PointMarksOf(run).At(i)) << run << "/" << i;
}

