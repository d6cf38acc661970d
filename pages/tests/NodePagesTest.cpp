// The tee and vessel-nozzle pages: which rows the tee shows under each norm,
// type and form, its pad list, its checks at OK and its catalogue; the
// nozzle's read-only rows and its per-variant captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeBox.h"
#include "Item.h"
#include "PageTestFixture.h"
#include "SegmentTestSupport.h"
#include "Troinik.h"
#include "TroinikPage.h"
#include "TroinikRows.h"
#include "Vessel.h"
#include "VesselPage.h"

namespace {

// The shown groups as letters: T type, C compliance, M main line, B branch,
// P pad, N neck, O boss, W weight, D catalogue, S main sizes.
std::string Groups(const TTeeRowVisibility& v)
{
    // Letters are appended in the table's order, not in the order the rows appear on the page, so
    // an expected string has to keep to T C M B P N O W D S. "TMBOWD" can match, "TBMOWD" never
    // does.
    std::string s;
    const std::pair<bool, char> groups[] = {{v.Type, 'T'}, {v.Compliance, 'C'}, {v.Main, 'M'},
                                            {v.Branch, 'B'}, {v.Pad, 'P'},       {v.Neck, 'N'},
                                            {v.Boss, 'O'},   {v.Weight, 'W'},    {v.Catalogue, 'D'},
                                            {v.MainSizes, 'S'}};
    for (const auto& [shown, letter] : groups)
        if (shown)
            s += letter;
    return s;
}

constexpr std::int32_t Tee = TeeFormTee, Insert = TeeFormInsert, Detail = TeeFormDetail;

} // namespace

// Strings are compared whole, so a group shown by mistake fails a case just as a hidden one does.
// The last two arguments stay 0 here; the next test varies them.
TEST(TeeVisibilityTest, GroupsFollowNormTypeAndForm)
{
    struct Case {
        int Norm;
        std::int32_t Type, Form;
        const char* Groups;
    };
    // The same type and form give different groups from norm to norm: type 2 as a tee has the pad
    // under 3, but the neck and main sizes under 403. IntNotGiven stands for an undecided type or
    // form: under norm 0 without a form just the boss group is left.
    const Case cases[] = {
        {0, 1, Tee, "TCMBO"},
        {0, 2, Detail, "TMBOWD"},
        {0, 1, IntNotGiven, "O"},
        {3, 2, Tee, "TCMBP"},
        {3, 3, Tee, "TMBN"},
        {3, 1, Insert, "CP"},
        {3, 2, Insert, "CP"},
        {7, 1, Tee, "CMB"},
        {7, 5, Insert, "C"},
        {202, 4, Detail, "TMBNWD"},
        {202, 2, Insert, "CP"},
        {403, 2, Tee, "TMBNS"},
        {403, 1, Detail, "TCMBWD"},
        {404, 2, Insert, "C"},
        {702, 1, Tee, "TMBS"},
        {702, 3, Tee, "TCMB"},
        {702, IntNotGiven, Tee, "TMB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Groups(TeeRowVisibility(c.Norm, c.Type, c.Form, 0, 0)), c.Groups)
            << c.Norm << " type " << c.Type << " form " << c.Form;
}

TEST(TeeVisibilityTest, RowsInsideTheGroups)
{
    // Lengths: the main line's for a detail, the branch's also under 202/302.
    const TTeeRowVisibility tee202 = TeeRowVisibility(202, 3, Tee, 0, 0);
    EXPECT_FALSE(tee202.MainLength);
    EXPECT_TRUE(tee202.BranchLength);
    EXPECT_TRUE(tee202.NeckHeight);
    // The fourth argument is the weight method: 1 shows the mass row and hides density, as the
    // docked test below sees through ByMass.
    const TTeeRowVisibility detail3 = TeeRowVisibility(3, 3, Detail, 1, 0);
    EXPECT_TRUE(detail3.MainLength && detail3.BranchLength);
    EXPECT_FALSE(detail3.NeckHeight);
    EXPECT_FALSE(detail3.Density);
    EXPECT_TRUE(detail3.Mass);
    // The main-size rows by norm and construction.
    struct Case {
        int Norm;
        std::int32_t Construction;
        bool Set, Construct, Diameters, Gamma, Ksi, K;
    };
    // The construction, passed as the fifth argument, matters inside a norm: 403 shows Gamma for 0
    // and drops it for 1, while 404 keeps Ksi for both and shows K for 0 alone.
    const Case cases[] = {
        {403, 0, true, true, false, true, false, false}, {403, 1, true, true, false, false, false, false},
        {404, 0, true, true, false, false, true, true},  {404, 1, true, true, false, false, true, false},
        {702, 0, true, false, true, false, false, false}, {3, 0, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TTeeRowVisibility v = TeeRowVisibility(c.Norm, 2, Tee, 0, c.Construction);
        EXPECT_EQ(v.SetMainSizeRows, c.Set) << c.Norm;
        EXPECT_EQ(v.Construction, c.Construct) << c.Norm;
        EXPECT_EQ(v.Diameters, c.Diameters) << c.Norm;
        EXPECT_EQ(v.Gamma, c.Gamma) << c.Norm << "/" << c.Construction;
        EXPECT_EQ(v.Ksi, c.Ksi) << c.Norm;
        EXPECT_EQ(v.K, c.K) << c.Norm << "/" << c.Construction;
    }
}

// Adds the tees, the scripted modal dialogs and the norm to the page fixture. Tests change the
// document's norm freely, because it is put back after each of them.
class NodePagesTest : public PageTest {
protected:
    void TearDown() override
    {
        // The dialogs object is a member of this fixture and dies with it, so the global pointer
        // to it has to be cleared first.
        SetModalDialogs(nullptr);
        document.NormCode = norm;
        PageTest::TearDown();
    }
    // The tees placed and selected, the page docked over them.
    TTroinikPage* DockTees(std::int32_t form, std::int32_t type)
    {
        // Form and type are written before Dock, since Dock merges the tees into the element the
        // page loads. Both tees get the same values, so the page starts with a definite form and
        // type. A test that needs a certain norm sets it before this call.
        Tees = Place<TTroinik>();
        for (TTroinik* tee : Tees)
            tee->Form = form, tee->Type = type;
        return Dock<TTroinikPage>(Tees);
    }
    std::vector<TTroinik*> Tees;
    TScriptedDialogs modal;
    // Read while the fixture object is constructed, before the test body can assign another norm;
    // TearDown writes this value back.
    int norm = document.NormCode;
};

TEST_F(NodePagesTest, InsertPadListSetsTypeTwoAndShowsItsRows)
{
    document.NormCode = 4;
    TTroinikPage* page = DockTees(Insert, 1);
    // With the type list hidden, the pad list is the row through which this test reaches the type.
    for (CHeader* hidden : {page->TypeHeader, page->MainHeader, page->BranchHeader, page->NeckHeader,
                            page->WeightHeader, page->CatalogueHeader, page->SizesHeader})
        EXPECT_FALSE(hidden->GetVisible()) << hidden->GetName();
    EXPECT_TRUE(page->ComplianceHeader->GetVisible());
    ASSERT_TRUE(page->PadHeader->GetVisible());
    EXPECT_STREQ(page->PadHeader->GetText(), "Нет");
    EXPECT_TRUE(Shown(page->PadHeader).empty());
    const int before = Steps();
    // Entry 1 of the pad list stands for type 2. One pick changes both selected tees and still
    // counts as a single undo step, and the pad's width and thickness rows appear.
    Pick(page, page->PadHeader, 1);
    EXPECT_EQ(Tees[0]->Type, 2);
    EXPECT_EQ(Tees[1]->Type, 2);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(Shown(page->PadHeader), (std::set<std::string>{"Ширина", "Толщина"}));
}

// Docked over two tees whose branch walls differ: that row is empty, and an
// edit of the main diameter leaves each tee's own wall.
TEST_F(NodePagesTest, ADifferingTeeFieldStaysEachOnesOwn)
{
    TTroinikPage* page = DockTees(Tee, 1);
    Tees[0]->Sst = 4.0f;
    Tees[1]->Sst = 6.0f;
    // The first page was loaded from tees with equal walls. Docking again merges the new values 4
    // and 6 into a fresh copy; it also destroys the first page, so the pointer must be taken anew.
    page = Dock<TTroinikPage>(Tees);
    CItem* wall = page->BranchHeader->FindByName("Толщина стенки");
    CItem* diameter = page->MainHeader->FindByName("Наружный диаметр");
    ASSERT_NE(nullptr, wall);
    ASSERT_NE(nullptr, diameter);
    EXPECT_STREQ("", wall->GetText());
    // Only the diameter is typed, yet the whole selection is written. The wall left undecided in
    // the page's copy must not overwrite 4 and 6 in the model.
    Type(page, diameter, "273");
    EXPECT_EQ(1, Steps());
    for (TTroinik* tee : Tees)
        EXPECT_FLOAT_EQ(273.0f, tee->Dmag);
    EXPECT_FLOAT_EQ(4.0f, Tees[0]->Sst);
    EXPECT_FLOAT_EQ(6.0f, Tees[1]->Sst);
}

// Docked over two fittings: a branch as wide as the main line warns and is
// applied all the same; a pick the user declines at the results question is
// put back and adds no step; the weight method swaps density for mass.
TEST_F(NodePagesTest, DockedFittingsWarnApplyAndTakeBackADeclinedPick)
{
    document.NormCode = 3;
    TTroinikPage* page = DockTees(Detail, 1);
    for (TTroinik* tee : Tees)
        tee->Lmag = 200.0f, tee->Dst = 50.0f, tee->ByMass = 0;
    // Lengths, branch diameter and weight method were changed directly in the tees, so the page is
    // docked again to load them.
    page = Dock<TTroinikPage>(Tees);
    EXPECT_EQ(Shown(page->WeightHeader), (std::set<std::string>{"Плотность"}));
    // Cleared so that the single balloon counted below can only come from this edit.
    dialogs.Balloons.clear();
    // The typed 200 equals the main length of 200, and equality is already enough for the warning.
    // While docked this does not block the edit: both tees take 200 and one step is added.
    Type(page, page->BranchHeader->FindByName("Наружный диаметр"), "200");
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Диаметр штуцера равен или превышает длину магистрали!", dialogs.Balloons[0]);
    for (TTroinik* tee : Tees)
        EXPECT_FLOAT_EQ(200.0f, tee->Dst);
    EXPECT_EQ(1, Steps());

    Pick(page, page->WeightHeader, 1);
    EXPECT_EQ(2, Steps());
    for (TTroinik* tee : Tees)
        EXPECT_EQ(1, tee->ByMass);
    EXPECT_EQ(Shown(page->WeightHeader), (std::set<std::string>{"Масса"}));

    // Results have to exist before a change to the model raises the question about them, so a set
    // is written under the project's name and loaded.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    // The one scripted answer is used up when the question is asked, so an empty list afterwards
    // proves that it was.
    shell.Answers = {IDNO};
    Pick(page, page->TypeHeader, 1);
    EXPECT_TRUE(shell.Answers.empty()) << "the results question was asked";
    EXPECT_EQ(1, page->GetTeeCopy()->Type) << "the copy holds the tees' type again";
    for (TTroinik* tee : Tees)
        EXPECT_EQ(1, tee->Type);
    // Still the two steps from the diameter and the weight method; the declined pick left none,
    // and the results are kept.
    EXPECT_EQ(2, Steps());
    EXPECT_TRUE(document.HasAnyResults());
    document.DestroyAllResults();
}

TEST_F(NodePagesTest, DetailChecksItsLengthsAtOk)
{
    struct Case {
        float Dmag, Lst, Dst, Lmag;
        const char* Balloon;
    };
    // Both limits refuse equality. In the first case the branch length 50 is exactly half of 100;
    // in the second the branch diameter 200 equals the main length 200. The third has 120 above 50
    // and 50 below 200, so it passes.
    const Case cases[] = {
        {100.0f, 50.0f, 50.0f, 200.0f, "Длина штуцера меньше или равна половине диаметра магистрали!"},
        {100.0f, 120.0f, 200.0f, 200.0f, "Диаметр штуцера равен или превышает длину магистрали!"},
        {100.0f, 120.0f, 50.0f, 200.0f, nullptr},
    };
    for (const Case& c : cases) {
        dialogs.Balloons.clear();
        TTroinik tee;
        tee.Form = Detail;
        tee.Type = 1;
        tee.Dmag = c.Dmag, tee.Smag = 5.0f, tee.Lst = c.Lst, tee.Dst = c.Dst, tee.Sst = 4.0f, tee.Lmag = c.Lmag;
        TTroinikPage page;
        // Embedded, as in a dialog, the page works on its own copy of a local tee. Here the branch
        // diameter finding makes Validate return false, whereas the docked page above merely
        // warned.
        page.SetEmbedded(true);
        page.InitRows();
        page.LoadFromElement(&tee);
        ASSERT_TRUE(page.Refresh());
        EXPECT_EQ(page.Validate(), c.Balloon == nullptr) << c.Dmag << " " << c.Lst;
        if (c.Balloon != nullptr) {
            ASSERT_EQ(dialogs.Balloons.size(), 1u);
            EXPECT_EQ(dialogs.Balloons[0], c.Balloon);
        }
    }
}

TEST_F(NodePagesTest, CatalogueTakesSizesAndWeighsByMass)
{
    document.NormCode = 3;
    TTroinikPage* page = DockTees(Detail, 1);
    // These sizes go into the catalogue's search key; the third of them, 108, is looked for at
    // index 2 below.
    page->SetPipeSizes(219.0f, 8.0f, 108.0f, 6.0f);
    TDetailSortRequest asked;
    // Plays the user choosing a row: it keeps the request for the checks, fills the target tee,
    // reports row 4 and returns true for OK.
    modal.DetailSort = [&](TDetailSortRequest& request) {
        asked = request;
        auto* found = static_cast<TTroinik*>(request.Target);
        found->Type = 2;
        found->Dmag = 219.0f, found->Smag = 8.0f, found->Dst = 108.0f, found->Sst = 6.0f;
        found->Lmag = 400.0f, found->Lst = 180.0f, found->Mass = 21.5f;
        request.InitialRow = 4;
        return true;
    };
    SetModalDialogs(&modal);
    // The remembered row is stored one higher than the dialog's: 0 is passed on as -1, and the
    // chosen row 4 is kept as 5. It is a global, so it is reset here and again at the end.
    LastTeeCatalogueRow = 0;
    EXPECT_TRUE(page->ChooseFromCatalogue());
    page->Refresh();
    EXPECT_EQ(asked.Kind, 21);
    EXPECT_EQ(asked.InitialRow, -1);
    EXPECT_FLOAT_EQ(asked.SearchKey[2], 108.0f);
    EXPECT_EQ(LastTeeCatalogueRow, 5);
    for (TTroinik* tee : Tees) {
        // ByMass must read 1 although the handler sets only the mass and never touches the flag.
        EXPECT_EQ(tee->ByMass, 1);
        EXPECT_FLOAT_EQ(tee->Mass, 21.5f);
        EXPECT_FLOAT_EQ(tee->Lmag, 400.0f);
        EXPECT_EQ(tee->Type, 2);
    }
    EXPECT_STREQ(page->WeightHeader->GetText(), "По массе");
    EXPECT_EQ(Shown(page->WeightHeader), (std::set<std::string>{"Масса"}));
    // Cancel changes nothing.
    modal.DetailSort = nullptr;
    // With no handler set, the scripted dialog counts as cancelled and the page reports false.
    EXPECT_FALSE(page->ChooseFromCatalogue());
    LastTeeCatalogueRow = 0;
}

TEST_F(NodePagesTest, NozzleRowsFollowComplianceAndTheVariant)
{
    // The second variant must exist before Place, which gives each nozzle as many stiffness sets
    // as the document has variants; At(1) relies on it.
    while (document.LoadVariants.GetCount() < 2)
        document.AddLoadVariant("Второй", 0, nullptr);
    std::vector<TVessel*> nozzles = Place<TVessel>();
    for (TVessel* nozzle : nozzles) {
        nozzle->Podatl = 0;
        nozzle->Stiffnesses.At(1).Values[4] = 55.0f;
    }
    // Set before docking, because the captions carry the current variant's number and the rows
    // show that variant's values.
    document.CurrentVariant = 1;
    auto* page = Dock<TVesselPage>(nozzles);
    CItem* aroundY = page->AngularHeader->GetItem(1);
    EXPECT_STREQ(aroundY->GetName(), "Вокруг Y (1)");
    EXPECT_STREQ(page->LinearHeader->GetName(), "Линейные жесткости (1)");
    EXPECT_TRUE(aroundY->GetHighlight());
    EXPECT_TRUE(aroundY->GetReadOnly());
    EXPECT_TRUE(page->CalculateHeader->GetVisible());
    // Picking entry 1 sets Podatl to 1 and unlocks the stiffness rows. The row pointer taken
    // earlier is used again, so the pick must leave the items in place.
    Pick(page, page->ComplianceHeader, 1);
    EXPECT_EQ(nozzles[0]->Podatl, 1);
    EXPECT_FALSE(aroundY->GetReadOnly());
    // Rows show the current unit while the model keeps its own, so a typed 70 is stored as 70
    // times this factor.
    const float factor = PipelineUnitGroups[12].GetCurrentFactor();
    Type(page, aroundY, "70");
    for (TVessel* nozzle : nozzles) {
        EXPECT_FLOAT_EQ(nozzle->Stiffnesses.At(1).Values[4], 70.0f * factor);
        EXPECT_FLOAT_EQ(nozzle->Stiffnesses.At(0).Values[4], 0.0f) << "the first variant is untouched";
    }
}

// Two nozzles differing in one variant's stiffness: that row shows empty,
// and an edit of another row leaves each nozzle's own value.
TEST_F(NodePagesTest, ADifferingNozzleStiffnessStaysEachOnesOwn)
{
    while (document.LoadVariants.GetCount() < 2)
        document.AddLoadVariant("Второй", 0, nullptr);
    std::vector<TVessel*> nozzles = Place<TVessel>();
    // Podatl 1 makes the stiffness rows editable from the start.
    for (TVessel* nozzle : nozzles)
        nozzle->Podatl = 1;
    nozzles[0]->Stiffnesses.At(1).Values[4] = 55.0f;
    nozzles[1]->Stiffnesses.At(1).Values[4] = 66.0f;
    document.CurrentVariant = 1;
    auto* page = Dock<TVesselPage>(nozzles);
    CItem* aroundX = page->AngularHeader->GetItem(0);
    CItem* aroundY = page->AngularHeader->GetItem(1);
    EXPECT_STREQ("", aroundY->GetText());
    EXPECT_FALSE(aroundX->GetReadOnly());
    const float factor = PipelineUnitGroups[12].GetCurrentFactor();
    Type(page, aroundX, "10");
    EXPECT_EQ(1, Steps());
    // Values 3 and 4 belong to angular rows 0 and 1. The edit reaches index 3 in both nozzles and
    // must leave index 4 at 55 and 66.
    for (TVessel* nozzle : nozzles)
        EXPECT_FLOAT_EQ(10.0f * factor, nozzle->Stiffnesses.At(1).Values[3]);
    EXPECT_FLOAT_EQ(55.0f, nozzles[0]->Stiffnesses.At(1).Values[4]);
    EXPECT_FLOAT_EQ(66.0f, nozzles[1]->Stiffnesses.At(1).Values[4]);
    EXPECT_STREQ("", aroundY->GetText()) << "still differing";
    document.CurrentVariant = 0;
}

TEST_F(NodePagesTest, NozzleStiffnessNeedsAJunction)
{
    std::vector<TVessel*> nozzles = Place<TVessel>();
    auto* page = Dock<TVesselPage>(nozzles);
    // Placed on a run's sections, not at a junction node.
    dialogs.Boxes.clear();
    // The calculation reports false here, and the first stiffness value stays at zero.
    EXPECT_FALSE(page->CalculateStiffness());
    EXPECT_EQ(nozzles[0]->Stiffnesses.At(0).Values[0], 0.0f);
}
