// The pipe page's own groups: their visibility over norm, tee part and soil,
// the mine-workings switch applied at once, the per-variant local factor,
// the stability tables and the pipe catalogue.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AttributeBox.h"
#include "Ground.h"
#include "Item.h"
#include "PageTestFixture.h"
#include "Pipe.h"
#include "PipeGroupRows.h"
#include "PipePage.h"
#include "SegmentTestSupport.h"

namespace {

// Packs the six group flags into one string, so that a whole case compares against one literal. A
// hidden group adds no letter: with just mine workings and elastic bend shown the result is "EM",
// and with nothing shown it is empty. MineRows and CheckRows are not part of the string and need
// checks of their own.
std::string Groups(const TPipeGroupVisibility& v)
{
    std::string s;
    // The order of this array is the order of the letters, so the expected strings must keep it:
    // L, G, E, M, O, S.
    const std::pair<bool, char> groups[] = {{v.LocalStability, 'L'}, {v.GeneralStability, 'G'},
                                            {v.ElasticBend, 'E'},    {v.MineWorkings, 'M'},
                                            {v.Ovality, 'O'},        {v.StabilityCheck, 'S'}};
    for (const auto& [shown, letter] : groups)
        if (shown)
            s += letter;
    return s;
}

class PipePageTest : public PageTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because Run and the document used below come from it.
        PageTest::SetUp();
        SetModalDialogs(&modal);
        for (int i = 0; i < 3; ++i) {
            // The cast is unchecked: the first three sections of Run must hold pipes.
            Pipes[i] = static_cast<TPipe*>(Run->GetSection(i)->Segment);
            // Each pipe gets as many load records as the document has variants at this moment. A
            // test that adds variants later has to set the count again.
            Pipes[i]->SetVariantCount(document.LoadVariants.GetCount());
            document.SelectSegment(Pipes[i]);
        }
    }
    void TearDown() override
    {
        // The global pointer must be dropped while modal, a member of this fixture, is still
        // alive.
        SetModalDialogs(nullptr);
        // The norm belongs to the document and steers which groups are shown, so the value from
        // before the test is put back.
        document.NormCode = norm;
        PageTest::TearDown();
    }
    // Builds the page in the order the rows depend on: the tee flag, the rows, the pipe's values,
    // the soil, then Refresh to settle what is shown. Tests set NormCode and CurrentVariant before
    // calling it. The page is loaded from the first pipe, while all three stay selected and
    // receive the edits.
    TPipePage* DockPipe(int groundKind, bool tee = false)
    {
        auto* page = new TPipePage();
        // Owned takes the new page in place of the previous one, so a pointer from an earlier call
        // must not be used after this.
        Owned.reset(page);
        page->TeeFlag = tee ? 1 : 0;
        page->InitRows();
        page->LoadFromElement(Pipes[0]);
        TGround soil;
        soil.GrnExist = groundKind;
        page->LoadFromElement(&soil);
        EXPECT_TRUE(page->Refresh());
        page->resize(400, 800);
        page->show();
        return page;
    }
    // Finds a header by its exact name. A miss is recorded as a failure and gives null, and the
    // callers use the result straight away, so the name has to be one the page has.
    CHeader* Group(TPrpPage* page, const char* name)
    {
        for (int i = 0; i < page->AttributeBox->GetHeaderCount(); ++i)
            if (std::string(page->AttributeBox->GetHeader(i)->GetName()) == name)
                return page->AttributeBox->GetHeader(i);
        ADD_FAILURE() << name;
        return nullptr;
    }
    TScriptedDialogs modal;
    TPipe* Pipes[3] = {};
    // Read when the fixture is constructed, before a test body can change the norm; TearDown
    // relies on that.
    int norm = document.NormCode;
};

} // namespace

TEST(PipeGroupsTest, GroupsFollowNormTeePartAndSoil)
{
    struct Case {
        int Norm;
        bool Tee, Soil;
        const char* Groups;
    };
    // The first three cases vary one thing at a time under norm 404: a pipe in soil shows five
    // groups, a tee part leaves "M" alone, and a pipe without soil keeps just "L". The last two
    // cases are norms that show none of these groups.
    const Case cases[] = {
        {404, false, true, "LGEMO"}, {404, true, true, "M"},      {404, false, false, "L"},
        {403, false, true, "LGEMO"}, {4, false, true, "EM"},      {402, true, true, "M"},
        {402, false, false, ""},     {302, false, true, "S"},     {202, true, false, "S"},
        {7, false, true, ""},        {0, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Groups(PipeGroupVisibility(c.Norm, c.Tee, c.Soil, 0)), c.Groups)
            << c.Norm << " tee " << c.Tee << " soil " << c.Soil;
    // The last argument decides the rows inside the mine group and not the group itself: norm 4
    // shows "M" with 0 in the table above, yet MineRows needs a 1.
    EXPECT_TRUE(PipeGroupVisibility(4, false, true, 1).MineRows);
    EXPECT_FALSE(PipeGroupVisibility(4, false, true, 0).MineRows);
    // Norms 302 and 202 both show the check group, but only 202 opens its further rows.
    EXPECT_FALSE(PipeGroupVisibility(302, false, true, 0).CheckRows);
    EXPECT_TRUE(PipeGroupVisibility(202, false, true, 0).CheckRows);
}

TEST_F(PipePageTest, ThePageShowsItsGroupsAndTheCheckRowsByNorm)
{
    // The norm is set before docking, since the page works out its groups while it is being built
    // and refreshed.
    document.NormCode = 404;
    TPipePage* page = DockPipe(1);
    for (const char* name : {"Местная устойчивость", "Общая устойчивость", "Упругий изгиб", "Горные выработки",
                             "Проверка овальности"})
        EXPECT_TRUE(Group(page, name)->GetVisible()) << name;
    EXPECT_FALSE(Group(page, "Проверка устойчивости")->GetVisible());
    // The header is visible while the rows under it are not: the pipes still have the
    // mine-workings switch at its initial value.
    EXPECT_TRUE(Shown(Group(page, "Горные выработки")).empty()) << "no mine workings yet";

    document.NormCode = 302;
    page = DockPipe(1);
    EXPECT_FALSE(Group(page, "Местная устойчивость")->GetVisible());
    CHeader* check = Group(page, "Проверка устойчивости");
    EXPECT_TRUE(check->GetVisible());
    // Comparing the whole set also catches a row that should have stayed hidden.
    EXPECT_EQ(Shown(check), (std::set<std::string>{"Коэффициент запаса продольной устойчивости"}));
}

TEST_F(PipePageTest, MineWorkingsAreAppliedAtOnce)
{
    document.NormCode = 4;
    TPipePage* page = DockPipe(1);
    CHeader* mine = Group(page, "Горные выработки");
    // Undo steps are compared with a count taken here, so steps made earlier do not matter.
    const int before = Steps();
    // No apply call follows the pick. One step must cover all three pipes, not one step for each.
    Pick(page, mine, 1);
    EXPECT_EQ(Steps(), before + 1);
    for (TPipe* pipe : Pipes)
        EXPECT_EQ(pipe->GorVyra, 1);
    EXPECT_STREQ(mine->GetText(), "Да");
    EXPECT_EQ(Shown(mine).size(), 4u);
}

// The autofrettage choice is applied at once and shows its pressure row; a
// refused choice (nothing differs, or the results kept) goes without a word.
TEST_F(PipePageTest, AutofrettageIsAppliedAtOnceAndARefusalIsSilent)
{
    document.NormCode = 7;
    TPipePage* page = DockPipe(1);
    // The row is looked up by its id and cast without a check, so id 1146 has to belong to a
    // header.
    auto* autofrettage = static_cast<CHeader*>(page->AttributeBox->FindItemById(1146));
    ASSERT_NE(nullptr, autofrettage);
    ASSERT_TRUE(autofrettage->GetVisible());
    EXPECT_TRUE(Shown(autofrettage).empty());
    const int before = Steps();
    Pick(page, autofrettage, 1);
    EXPECT_EQ(before + 1, Steps());
    for (TPipe* pipe : Pipes)
        EXPECT_EQ(1, pipe->Afre);
    EXPECT_STREQ("Да", autofrettage->GetText());
    EXPECT_EQ(1u, Shown(autofrettage).size()) << "the pressure row";

    dialogs.Balloons.clear();
    // The same value again: no pipe would change, so this must add neither a step nor a balloon.
    // Both are checked at the end, together with the second refusal.
    Pick(page, autofrettage, 1);
    // The document needs its path before the result set is written and loaded, for the results are
    // found by the project's name.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    // One scripted answer is queued. It is used up when the question is asked, so an empty queue
    // afterwards proves that the question came.
    shell.Answers = {IDNO};
    Pick(page, autofrettage, 0);
    EXPECT_TRUE(shell.Answers.empty()) << "the results question was asked";
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(dialogs.Balloons.empty()) << dialogs.Balloons.front();
    for (TPipe* pipe : Pipes)
        EXPECT_EQ(1, pipe->Afre);
    EXPECT_STREQ("Да", autofrettage->GetText());
    EXPECT_EQ(before + 1, Steps());
    EXPECT_TRUE(document.HasAnyResults());
    // The refusal kept the results loaded, so they are destroyed here and do not outlast the test.
    document.DestroyAllResults();
}

TEST_F(PipePageTest, TheLocalFactorRowEditsTheCurrentVariant)
{
    document.NormCode = 202;
    while (document.LoadVariants.GetCount() < 3)
        document.AddLoadVariant("Ещё", 0, nullptr);
    // SetUp sized the load records before the variants were added; index 2 needs three of them.
    for (TPipe* pipe : Pipes)
        pipe->SetVariantCount(3);
    // The index counts from zero and the caption shows it unchanged, hence "(2)" for the third
    // variant.
    document.CurrentVariant = 2;
    TPipePage* page = DockPipe(0);
    CHeader* check = Group(page, "Проверка устойчивости");
    CItem* local = check->GetItem(2);
    EXPECT_STREQ(local->GetName(), "Коэффициент запаса местной устойчивости (2)");
    EXPECT_TRUE(local->GetHighlight());
    Type(page, local, "2.7");
    for (TPipe* pipe : Pipes) {
        EXPECT_FLOAT_EQ(pipe->Loads[2].PipeNy, 2.7f);
        // 2.4 is the value the record held before the edit: variant 0 must not follow variant 2.
        EXPECT_FLOAT_EQ(pipe->Loads[0].PipeNy, 2.4f);
    }
    // The longitudinal factor is the general stability factor.
    Type(page, check->GetItem(1), "1.5");
    EXPECT_FLOAT_EQ(Pipes[1]->Kub, 1.5f);
}

TEST_F(PipePageTest, StabilityButtonsTakeTheNormsTable)
{
    // The stability margin and the backfill height of both trunk codes.
    struct TCase {
        int Norm, Id, Table;
        float Value;
    };
    // Each case gives the norm, the row's id, the table that must be asked for and the value the
    // dialog hands back. Row 1150 ends in Kub and row 1151 in Khs.
    const TCase cases[] = {{403, 1150, 1351, 1.3f}, {404, 1150, 1251, 1.1f}, {403, 1151, 1356, 0.5f},
                           {404, 1151, 1256, 0.1f}};
    for (const TCase& c : cases) {
        document.NormCode = c.Norm;
        TPipePage* page = DockPipe(1);
        TTable9Data asked;
        // The handler refers to asked and c of this pass, so it may run only within the pass; the
        // next pass replaces it.
        modal.Table9 = [&](TTable9Data& data) {
            asked = data;
            data.Value = c.Value;
            return true;
        };
        CItem* row = page->AttributeBox->FindItemById(c.Id);
        ASSERT_NE(nullptr, row) << c.Norm << " row " << c.Id;
        // The button belongs to the open editor, so the line is selected and its editor opened
        // before the click.
        page->AttributeBox->SelectLine(page->AttributeBox->LineOfItem(row));
        page->AttributeBox->OpenEditor();
        page->AttributeBox->ButtonClick();
        EXPECT_EQ(asked.Norm, c.Norm);
        EXPECT_EQ(asked.Table, c.Table) << c.Norm << " row " << c.Id;
        for (TPipe* pipe : Pipes)
            EXPECT_FLOAT_EQ(c.Id == 1150 ? pipe->Kub : pipe->Khs, c.Value) << c.Norm << " row " << c.Id;
    }
}

TEST_F(PipePageTest, ARefusedCatalogueRowLeavesCopyAndModel)
{
    document.NormCode = 1;
    TPipePage* page = DockPipe(0);
    struct Case {
        float Dh, S;
        bool Taken;
    };
    // A wall of 50 on a diameter of 100 leaves no bore, and a diameter of 0 is no pipe. Only 159 x
    // 6 can be taken.
    const Case cases[] = {{100.0f, 50.0f, false}, {0.0f, 4.0f, false}, {159.0f, 6.0f, true}};
    LastPipeCatalogueRow = 0;
    for (const Case& c : cases) {
        dialogs.Balloons.clear();
        modal.DetailSort = [&](TDetailSortRequest& request) {
            EXPECT_EQ(request.Kind, 15);
            // The search starts from 219 in every pass, which shows that a refused size has not
            // slipped into the page's copy.
            EXPECT_FLOAT_EQ(request.SearchKey[0], 219.0f);
            auto* found = static_cast<TPipe*>(request.Target);
            found->Dh = c.Dh;
            found->S = c.S;
            request.InitialRow = 2;
            return true;
        };
        // Counted anew in each pass, because the tolerance edit after a refusal makes a step of
        // its own.
        const int before = Steps();
        EXPECT_EQ(page->ChooseFromCatalogue(), c.Taken) << c.Dh;
        EXPECT_EQ(Steps(), before + (c.Taken ? 1 : 0));
        EXPECT_EQ(dialogs.Balloons.size(), c.Taken ? 0u : 1u);
        if (!c.Taken) {
            EXPECT_EQ(dialogs.Balloons[0], "Некорректные данные трубы");
            EXPECT_FLOAT_EQ(page->GetPipeCopy()->Dh, 219.0f);
            EXPECT_FLOAT_EQ(Pipes[0]->S, 8.0f);
            // The next accepted edit applies no refused size.
            Type(page, Group(page, "Сечение")->FindByName("Допуск на утонение"), "0.5");
            EXPECT_FLOAT_EQ(Pipes[2]->Dh, 219.0f);
        }
    }
    // The remembered row is one more than the dialog's: InitialRow 2 is kept as 3.
    EXPECT_EQ(LastPipeCatalogueRow, 3);
    for (TPipe* pipe : Pipes)
        EXPECT_FLOAT_EQ(pipe->Dh, 159.0f);
    // The remembered row is a global, so it is cleared for the tests that follow.
    LastPipeCatalogueRow = 0;
}
