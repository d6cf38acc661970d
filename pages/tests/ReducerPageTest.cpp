// The reducer page docked over reducers placed between pipes: the weights
// from a density over each reducer's own length, the catalogue row turned to
// the pipes, the rows each norm shows and the insulation thickness.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "DetailSortDlg.h"
#include "Ground.h"
#include "Item.h"
#include "PageTestFixture.h"
#include "Pipe.h"
#include "Reducer.h"
#include "ReducerPage.h"
#include "Section.h"
#include "SegmentTestSupport.h"
#include "SuperElement.h"

namespace {

// Volume of a truncated cone of length L with end radii a and b. With a equal to b it becomes a
// cylinder, pi * L * a * a. The tests pass metres, while the code under test takes millimetres.
double Cone(double L, double a, double b)
{
    return M_PI * L / 3.0 * (a * a + a * b + b * b);
}

// Pipe 325 x 8, reducer, pipe 219 x 6, reducer, pipe 325 x 8; the reducers
// 300 and 500 mm long.
class ReducerPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        SetModalDialogs(&modal);
        Line = AddRun(2, 4, 5, 5);
        // A segment starts at its own section and ends at the next one, so its length is the
        // increment of the following section: the reducer in section 1 gets lengths[2] = 300, and
        // the one in section 3 gets lengths[4] = 500.
        const float lengths[] = {0.0f, 1000.0f, 300.0f, 1000.0f, 500.0f, 1000.0f};
        for (int i = 0; i <= 5; ++i)
            Line->GetSection(i)->Increment = CVector3D(lengths[i], 0.0f, 0.0f);
        for (int i : {1, 3}) {
            TSection* section = Line->GetSection(i);
            // The section still holds the pipe that AddRun gave it. It is deleted before the
            // pointer is replaced, and the section is relinked once the reducer is in place.
            delete section->Segment;
            auto* reducer = new TReducer();
            section->Segment = reducer;
            section->RelinkElements();
            reducer->SetVariantCount(1);
            Reducers.push_back(reducer);
        }
        for (int i : {0, 2, 4}) {
            auto* pipe = static_cast<TPipe*>(Line->GetSection(i)->Segment);
            pipe->Dh = i == 2 ? 219.0f : 325.0f;
            pipe->S = i == 2 ? 6.0f : 8.0f;
        }
        // The list of segments is rebuilt after the exchange, and the geometry is updated last,
        // when segments and increments are final.
        Line->RebuildSegmentList();
        Line->UpdateGeometry();
        // Both reducers start with 325 at the first end, although the second lies from 219 to 325.
        // The catalogue tests rely on this to show that a row gets turned.
        for (TReducer* reducer : Reducers) {
            reducer->Dh1 = 325.0f;
            reducer->S1 = 8.0f;
            reducer->Dh2 = 219.0f;
            reducer->S2 = 6.0f;
        }
    }
    void TearDown() override
    {
        // The modal dialogs are a member, so the global pointer is cleared before the fixture
        // goes.
        SetModalDialogs(nullptr);
        document.NormCode = 1;
        PageTest::TearDown();
    }
    // Selects the given reducers and docks a page over them, loaded from a merged element: the
    // values of the first, with marks where another one differs. The list must not be empty. Each
    // call replaces the page of the call before.
    TReducerPage* DockOn(const std::vector<TReducer*>& selected)
    {
        document.ClearSelection();
        for (TReducer* reducer : selected)
            document.SelectSegment(reducer);
        auto* page = new TReducerPage();
        Owned.reset(page);
        EXPECT_TRUE(page->InitRows());
        TReducer merged;
        merged.SetVariantCount(document.LoadVariants.GetCount());
        // The reducer's own fields and those of its TSegment base are taken over by separate
        // calls, here and for the differences below. Leaving one out would lose half of the
        // values.
        merged.AssignGiven(selected[0]);
        merged.TSegment::AssignGiven(selected[0]);
        for (TReducer* other : selected) {
            merged.MarkDifferences(other);
            merged.TSegment::MarkDifferences(other);
        }
        page->LoadFromElement(&merged);
        // The page's soil is set to none before Refresh, so that the rows are settled for a
        // reducer without soil.
        page->GetSoilCopy()->GrnExist = 0;
        EXPECT_TRUE(page->Refresh());
        page->resize(400, 800);
        page->show();
        return page;
    }

    TScriptedDialogs modal;
    TSuperElement* Line = nullptr;
    std::vector<TReducer*> Reducers;
};

TEST_F(ReducerPageTest, TheWallWeightIsTheTruncatedConesDifference)
{
    // Half of 325 and of 219 mm gives outer radii of 0.1625 and 0.1095 m. Taking off the walls of
    // 8 and 6 mm leaves 0.1545 and 0.1035 m inside. The wall is the outer cone less the inner one.
    const double expected = 9.81 * 7.85 *
                            (Cone(0.3, 0.1625, 0.1095) - Cone(0.3, 0.1545, 0.1035));
    EXPECT_NEAR(expected, GetReducerWallWeight(7.85f, 325.0f, 8.0f, 219.0f, 6.0f, 300.0f), 1e-6);
    EXPECT_NEAR(9.81 * 1.0 * Cone(0.3, 0.1545, 0.1035),
                GetReducerInnerWeight(1.0f, 325.0f, 8.0f, 219.0f, 6.0f, 300.0f), 1e-6);
    // This bit pattern is a NaN and serves as the empty value. A NaN does not equal even itself,
    // so the result is compared by its bits.
    const float empty = std::bit_cast<float>(0x7FFFFFFF);
    EXPECT_EQ(0x7FFFFFFFu, std::bit_cast<std::uint32_t>(GetReducerWallWeight(empty, 325, 8, 219, 6, 300)))
        << "no density, no weight";
}

TEST_F(ReducerPageTest, TheDockedWeightTakesEachReducersOwnLengthInOneStep)
{
    TReducerPage* page = DockOn(Reducers);
    float proposed = 0.0f;
    float answer = 7.85f;
    // The handler reads answer by reference, so the test can change the reply later without
    // installing another handler.
    modal.Rho = [&](TRhoDlgData& data) {
        EXPECT_EQ("Погонный вес материала перехода", data.Caption);
        EXPECT_EQ("Плотность материала", data.Label);
        proposed = data.Value;
        data.Value = answer;
        return true;
    };
    // Only the first reducer gets a density, so the proposed value shows which one it was read
    // from.
    Reducers[0]->RhoMat = 2.7f;
    const int steps = Steps();
    EXPECT_TRUE(page->EditMaterialWeight());
    EXPECT_FLOAT_EQ(2.7f, proposed) << "the first reducer's density is proposed";
    EXPECT_EQ(steps + 1, Steps()) << "density and weights are one step";
    const double lengths[] = {0.3, 0.5};
    for (int i = 0; i < 2; ++i) {
        // The lengths of 0.3 and 0.5 m give different weights for the same density. One weight
        // copied to both would fail here.
        const double wall = Cone(lengths[i], 0.1625, 0.1095) - Cone(lengths[i], 0.1545, 0.1035);
        EXPECT_NEAR(9.81 * 7.85 * wall, Reducers[i]->Wmat, 1e-5) << i;
        EXPECT_FLOAT_EQ(7.85f, Reducers[i]->RhoMat);
    }
    EXPECT_FLOAT_EQ(Reducers[0]->Wmat, page->GetReducerCopy()->Wmat) << "the row shows the first";
    // One Undo must take back densities and weights together.
    document.Undo();
    EXPECT_FLOAT_EQ(2.7f, Reducers[0]->RhoMat) << "the density goes back with the weight";
    EXPECT_FLOAT_EQ(0.0f, Reducers[1]->Wmat);

    // Docked again, because Undo changed the reducers after the old page had loaded them.
    page = DockOn(Reducers);
    answer = std::bit_cast<float>(0x7FFFFFFF);
    EXPECT_FALSE(page->EditMaterialWeight()) << "an empty density computes nothing";
    // Undo brought the count back to its starting value, and the empty density must not raise it.
    EXPECT_EQ(steps, Steps());
    EXPECT_FLOAT_EQ(0.0f, Reducers[1]->Wmat);

    answer = 1.0f;
    modal.Rho = [&](TRhoDlgData& data) {
        EXPECT_EQ("Погонный вес продукта", data.Caption);
        data.Value = answer;
        return true;
    };
    EXPECT_TRUE(page->EditProductWeight());
    // The product fills the bore, so only the inner cone counts, here over the second reducer's
    // 0.5 m.
    EXPECT_NEAR(9.81 * Cone(0.5, 0.1545, 0.1035), Reducers[1]->Loads[0].PipeQpro, 1e-5);
}

// A reducer whose run cannot give it the row's length keeps its sizes and
// length, with a warning; the others still take the row.
TEST_F(ReducerPageTest, AReducerThatCannotTakeTheRowsLengthIsLeftAndTheOthersTakeIt)
{
    // The pipe before the first reducer is too short for half of its growth.
    Line->GetSection(1)->Increment = CVector3D(50.0f, 0.0f, 0.0f);
    Line->UpdateGeometry();
    // Taken after the geometry update, as the length the first reducer has to keep.
    const float firstLength = Reducers[0]->GetLength();
    modal.DetailSort = [](TDetailSortRequest& request) {
        auto* row = dynamic_cast<TReducer*>(request.Target);
        if (row == nullptr)
            return false;
        row->Dh1 = 325.0f;
        row->S1 = 10.0f;
        row->Dh2 = 219.0f;
        row->S2 = 7.0f;
        row->Wmat = 0.4f;
        // The first reducer would grow from 300 to 800, which takes 250 from each neighbour, and
        // the pipe before it has 50. The second grows from 500 and needs only 150 on each side.
        row->Length = 800.0f;
        return true;
    };
    TReducerPage* page = DockOn(Reducers);
    dialogs.Balloons.clear();
    // The choice still counts as taken when one of the reducers had to be left out.
    EXPECT_TRUE(page->ChooseFromCatalogue());
    EXPECT_EQ(std::vector<std::string>{"Не удалось изменить длину перехода!"}, dialogs.Balloons);
    EXPECT_NEAR(firstLength, Reducers[0]->GetLength(), 1e-3);
    // The refusal covers the sizes as well: the wall stays 8 and does not become the row's 10,
    // although only the length was impossible.
    EXPECT_EQ(8.0f, Reducers[0]->S1);
    EXPECT_EQ(6.0f, Reducers[0]->S2);
    EXPECT_NEAR(800.0f, Reducers[1]->GetLength(), 1e-3);
    // The second lies from 219 to 325: the row turned to meet its pipes.
    EXPECT_EQ(219.0f, Reducers[1]->Dh1);
    EXPECT_EQ(7.0f, Reducers[1]->S1);
    EXPECT_EQ(325.0f, Reducers[1]->Dh2);
    EXPECT_EQ(10.0f, Reducers[1]->S2);
    EXPECT_FLOAT_EQ(0.4f, Reducers[1]->Wmat);
}

TEST_F(ReducerPageTest, ACatalogueRowMeetsThePipeBeforeWithItsFirstDiameter)
{
    // The pipe before and the pipe after, the two diameters of the row, and the diameter that must
    // come first. With equal pipes, or with 0 before, the row keeps its own order, even where the
    // pipe after would fit the other end.
    struct {
        float Before, After, Row1, Row2;
        float First;
    } cases[] = {
        {325, 219, 325, 219, 325}, {325, 219, 219, 325, 325}, {219, 325, 325, 219, 219},
        {219, 325, 219, 325, 219}, {219, 219, 325, 219, 325}, {0, 325, 325, 219, 325},
    };
    for (const auto& c : cases) {
        // Each wall is a hundredth of its diameter, 3.25 for 325, so a wall left at the wrong end
        // shows at once.
        float d1 = c.Row1, s1 = c.Row1 / 100.0f, d2 = c.Row2, s2 = c.Row2 / 100.0f;
        OrientReducerRow(c.Before, c.After, d1, s1, d2, s2);
        EXPECT_EQ(c.First, d1) << c.Before << " " << c.After << " " << c.Row1;
        EXPECT_EQ(c.First / 100.0f, s1) << "the walls go with their diameters";
    }

    // Reducer 1 lies from 325 to 219, reducer 2 from 219 to 325.
    for (TReducer* reducer : Reducers)
        reducer->Wmat = 0.5f;
    modal.DetailSort = [](TDetailSortRequest& request) {
        EXPECT_EQ(20, request.Kind);
        EXPECT_EQ(325.0f, request.SearchKey[0]) << "the pipes of the first reducer";
        EXPECT_EQ(219.0f, request.SearchKey[2]);
        auto* row = dynamic_cast<TReducer*>(request.Target);
        if (row == nullptr)
            return false;
        row->Dh1 = 325.0f;
        row->S1 = 8.0f;
        row->Dh2 = 219.0f;
        row->S2 = 6.0f;
        row->Wmat = 0.3f;
        // The first reducer already has this length; the second shrinks from 500 to 300.
        row->Length = 300.0f;
        request.InitialRow = 4;
        return true;
    };
    TReducerPage* page = DockOn(Reducers);
    const int steps = Steps();
    EXPECT_TRUE(page->ChooseFromCatalogue());
    // The remembered row is one more than the dialog's, 4 kept as 5.
    EXPECT_EQ(5, LastReducerCatalogueRow);
    EXPECT_EQ(steps + 1, Steps());
    EXPECT_EQ(325.0f, Reducers[0]->Dh1);
    EXPECT_EQ(219.0f, Reducers[1]->Dh1) << "turned to the pipe before";
    EXPECT_EQ(325.0f, Reducers[1]->Dh2);
    EXPECT_EQ(6.0f, Reducers[1]->S1);
    EXPECT_NEAR(300.0f, Reducers[1]->GetLength(), 1e-3);
    for (TReducer* reducer : Reducers)
        EXPECT_FLOAT_EQ(0.3f, reducer->Wmat);
    // The same row again is accepted, but nothing differs any more, so no step is added.
    EXPECT_TRUE(page->ChooseFromCatalogue());
    EXPECT_EQ(steps + 1, Steps()) << "reducers that match the row are left alone";
    // Sizes, weight and length return with one Undo. The weight of 0.5 set earlier makes its
    // return visible.
    document.Undo();
    EXPECT_EQ(325.0f, Reducers[1]->Dh1);
    EXPECT_FLOAT_EQ(0.5f, Reducers[1]->Wmat);
    EXPECT_NEAR(500.0f, Reducers[1]->GetLength(), 1e-3);
    // The remembered row is a global and is cleared for later tests.
    LastReducerCatalogueRow = 0;
}

TEST_F(ReducerPageTest, EachNormShowsItsRows)
{
    struct {
        int Norm;
        std::set<std::string> Thinning;
        bool Stability;
    } cases[] = {
        {302,
         {"Минусовый допуск на толщину стенки", "Технологическая прибавка", "Прибавка на коррозию",
          "Скорость внутренней коррозии", "Скорость наружной коррозии"},
         false},
        {202,
         {"Минусовый допуск на толщину стенки", "Технологическая прибавка", "Прибавка на коррозию",
          "Скорость внутренней коррозии"},
         true},
        {1, {"Допуск на утонение"}, false},
        {702,
         {"Минусовый допуск на толщину стенки", "Технологическая прибавка", "Прибавка на коррозию",
          "Прибавка дополнительная"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Norm);
        document.NormCode = c.Norm;
        // A page is docked anew for each norm, after the norm has been set.
        TReducerPage* page = DockOn(Reducers);
        auto* thinning = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Утонение стенки"));
        ASSERT_NE(nullptr, thinning);
        // The whole set is compared, so a surplus row fails as well as a missing one.
        EXPECT_EQ(c.Thinning, Shown(thinning));
        CHeader* stability = FindHeaderById(page->AttributeBox, TReducerPage::StabilityId);
        ASSERT_NE(nullptr, stability);
        EXPECT_EQ(c.Stability, stability->GetVisible());
        EXPECT_FALSE(page->AttributeBox->GetHeader(0)->GetVisible()) << "docked, no length row";
    }
}

TEST_F(ReducerPageTest, TheSecondVariantMarksItsRowsAndTheInsulationAsksNothing)
{
    while (document.LoadVariants.GetCount() < 2)
        document.AddLoadVariant("Второй", 0, nullptr);
    for (TReducer* reducer : Reducers)
        reducer->SetVariantCount(2);
    // Variant index 1 is the second variant, and the captions carry that index.
    document.CurrentVariant = 1;
    TReducerPage* page = DockOn(Reducers);
    EXPECT_NE(nullptr, page->AttributeBox->FindItemByName("Продукта (1)"));
    EXPECT_NE(nullptr, page->AttributeBox->FindItemByName("Дополнительная распределенная нагрузка (1)"));
    EXPECT_NE(nullptr, page->AttributeBox->FindItemByName("Вес")) << "the weight group keeps its caption";
    // The captions have been checked; the edits below are made with variant 0 current.
    document.CurrentVariant = 0;

    CItem* insulation = page->AttributeBox->FindItemById(TReducerPage::InsulationId);
    ASSERT_NE(nullptr, insulation);
    EXPECT_EQ(0, insulation->Code) << "the insulation thickness takes part in no result";
    Type(page, insulation, "50");
    for (TReducer* reducer : Reducers)
        EXPECT_FLOAT_EQ(50.0f, reducer->Siso);

    // The type is applied as it is picked.
    CItem* type = page->AttributeBox->FindItemById(TReducerPage::TypeId);
    ASSERT_NE(nullptr, type);
    // The list counts from 0 and the model from 1: picking entry 1 stores type 2.
    Pick(page, type, 1);
    for (TReducer* reducer : Reducers)
        EXPECT_EQ(2, reducer->Type);
    EXPECT_STREQ("Эксцентрический", type->GetText());

    // A refused choice goes without a word: the same type again (nothing
    // differs), and another one declined at the results question.
    const int steps = document.GetUndoList().GetCount();
    dialogs.Balloons.clear();
    Pick(page, type, 1);
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    // The pick of the same type came before the results were loaded, so this one answer can only
    // be used by the pick of another type.
    shell.Answers = {IDNO};
    Pick(page, type, 0);
    EXPECT_TRUE(shell.Answers.empty()) << "the results question was asked";
    EXPECT_TRUE(dialogs.Balloons.empty()) << dialogs.Balloons.front();
    for (TReducer* reducer : Reducers)
        EXPECT_EQ(2, reducer->Type);
    EXPECT_STREQ("Эксцентрический", type->GetText());
    EXPECT_EQ(steps, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.HasAnyResults());
    // The declined choice kept the results, so the test destroys them itself.
    document.DestroyAllResults();
}

} // namespace
