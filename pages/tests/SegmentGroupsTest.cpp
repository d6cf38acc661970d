// The later groups of the segment block: operating conditions and the
// coefficients by norm, material and variant with their table buttons and
// the damping, soil laying with its kinds and cushion, and the insulation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "Ground.h"
#include "GroundProps.h"
#include "Item.h"
#include "MaterialRows.h"
#include "PageTestFixture.h"
#include "Pipe.h"
#include "RigidRing.h"
#include "RigidRingRows.h"
#include "Section.h"
#include "PipePage.h"
#include "SegmentRows.h"
#include "SegmentTestSupport.h"
#include "UndoRecord.h"

namespace {

using Names = std::set<std::string>;

// Tests work in one of two ways. LoadBlock puts the segment rows over a bare copy in a box of its
// own, which is enough to check captions, styles and visibility. DockPipes builds a whole pipe
// page over pipes of the model, which is needed wherever a pick must reach the selection, add an
// undo step or be refused because results are kept.
class SegmentGroupsTest : public PageTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because Run, whose sections are read below, is made
        // there and not here.
        PageTest::SetUp();
        SetModalDialogs(&modal);
        for (int i = 0; i < 3; ++i) {
            // The cast is unchecked, so the first three sections of Run must carry pipes.
            Pipes.push_back(static_cast<TPipe*>(Run->GetSection(i)->Segment));
            // One load variant each, so Loads[0] exists in every test that reads or writes it.
            Pipes.back()->SetVariantCount(1);
        }
    }
    void TearDown() override
    {
        // The box goes before the base tear-down, so its rows are destroyed while the base
        // fixture's objects still exist. The scripted dialogs are unhooked next, since they are a
        // member of this fixture and must not stay installed after it.
        Box.reset();
        SetModalDialogs(nullptr);
        PageTest::TearDown();
    }
    // A box with the block over the copy, loaded.
    void LoadBlock(TSegment& copy, bool dialog = false)
    {
        // Each call replaces the box, so headers and items taken from an earlier one are gone and
        // have to be looked up again.
        Box = std::make_unique<TAttributeBox>();
        Box->SetDialogMode(dialog);
        // The order is fixed: rows are added, the box is rebuilt, then the values are loaded. The
        // norm and the current variant must be set before the call, because the captions, the
        // visible rows and the addresses the rows are bound to all follow them.
        AddSegmentRows(Box.get(), copy, nullptr, false);
        Box->Rebuild();
        LoadSegmentRows(Box.get(), copy, nullptr);
    }
    // Finds a group by its distance from the material header, so the offsets hold wherever the
    // segment block starts in the box. EXPECT is used because a gtest ASSERT cannot stand in a
    // function that returns a value.
    CHeader* Group(TAttributeBox* box, int offset) const
    {
        CHeader* material = FindHeaderById(box, MaterialHeaderId);
        const int at = material != nullptr ? HeaderIndex(box, material) : -1;
        EXPECT_GE(at, 0);
        return box->GetHeader(at + offset);
    }
    // The pipe page docked over the selected pipes, the first one loaded as
    // the sheet loads it (a pipe without soil gives presence 0).
    TPipePage* DockPipes(std::vector<TPipe*> pipes)
    {
        // The old selection is dropped first. A pick on a docked page goes to everything selected,
        // so a pipe left over from an earlier call would be changed as well.
        document.ClearSelection();
        for (TPipe* pipe : pipes)
            document.SelectSegment(pipe);
        auto* page = new TPipePage();
        // Owned takes the page and deletes the one before it. After each call the test must fetch
        // its items again from the returned page.
        Owned.reset(page);
        EXPECT_TRUE(page->InitRows());
        page->LoadFromElement(pipes[0]);
        // The first pipe alone decides the soil presence the page starts with; the other selected
        // pipes are not looked at here.
        if (TGround* soil = pipes[0]->FindGround())
            page->LoadFromElement(soil);
        else
            page->GetSoilCopy()->GrnExist = 0;
        // Refresh comes after the pipe and soil copies are filled, because it brings the rows in
        // line with them.
        EXPECT_TRUE(page->Refresh());
        page->resize(400, 800);
        page->show();
        return page;
    }
    // The row's list made and the entry picked, as the box does; the accept flag.
    bool PickEntry(TPrpPage* page, CItem* item, int entry, int* count = nullptr, int* current = nullptr)
    {
        TPickList list(page->AttributeBox);
        EXPECT_TRUE(page->AttributeBox->OnCreateList(item, &list)) << item->GetName();
        if (count != nullptr)
            *count = list.count();
        // Read before setCurrentRow moves the row, so the caller learns which entry the list
        // opened on.
        if (current != nullptr)
            *current = list.currentRow();
        list.setCurrentRow(entry);
        // The flag starts as true, so a handler that has no objection leaves it alone and one that
        // refuses must clear it. The function returns that flag, not whether the model changed.
        bool accept = true;
        page->AttributeBox->OnPickListClick(item, &list, accept);
        return accept;
    }
    // Results of the kind (by the file's extension) loaded; the user keeps them.
    void KeepResults(const char* extension = ".rsta")
    {
        // The path puts the document in the test folder under the name proj, which is also the
        // name the result set is written with, so LoadResults can find it.
        document.SetPathName((Folder + "proj.kep").c_str());
        // The extension picks the kind of results written: \".rsei\" gives 3, anything else gives
        // 1.
        WriteResultSet("proj", std::string(extension) == ".rsei" ? 3 : 1);
        document.LoadResults(0);
        // In a helper an ASSERT leaves just the helper, but it marks the test as failed all the
        // same.
        ASSERT_TRUE(document.HasAnyResults());
        // IDNO answers the question about losing the results, so an edit that would make them
        // stale has to be refused. Tests call DestroyAllResults when later edits must pass without
        // the question.
        shell.Answers = {IDNO};
    }

    TScriptedDialogs modal;
    // Plain pointers to the segments of the first three sections of Run, in section order; the
    // fixture never deletes them.
    std::vector<TPipe*> Pipes;
    std::unique_ptr<TAttributeBox> Box;
};

// Distances from the material header. A hidden group keeps its place, which is why the conditions
// group can be fetched at offset 3 under norm 1 and found invisible.
constexpr int ConditionsOffset = 3, CoefficientsOffset = 4, SoilOffset = 5, InsulationOffset = 6;

// These five rows show under every norm in the table of the next test, so each expected set is
// built on them.
const Names Overloads = {"Перегрузки по материалу", "Перегрузки по изоляции", "Перегрузки по продукту",
                         "Alfa (демпфирование)", "Beta (демпфирование)"};
// Takes the base set by value, so the shared constants stay as they are. A name found in both sets
// counts once.
Names With(Names base, const Names& more)
{
    base.insert(more.begin(), more.end());
    return base;
}

// Which coefficients show, and how they are captioned, by norm and material.
TEST_F(SegmentGroupsTest, CoefficientRowsByNormAndMaterial)
{
    const Names welds = {"Прочности поперечного сварного шва", "Прочности продольного сварного шва"};
    // Norm 202 has two sets, chosen by the polymer flag. With the five overload rows the metal set
    // gives 17 names and the polymer set 10, and the polymer set has no weld rows.
    const Names metal202 = {"Прочности поперечного сварного шва", "Прочности продольного сварного шва",
                            "Прочности поперечного сварного шва при растяжении",
                            "Запаса прочности по условным местным напряжениям",
                            "Запаса прочности по числу циклов нагружения", "Запаса по пределу прочности",
                            "Запаса по пределу текучести", "Запаса по пределу длительной прочности",
                            "Запаса по пределу ползучести", "Запаса по пределу прочности при испытаниях",
                            "Запаса по пределу текучести при испытаниях", "Учёта условий эксплуатации"};
    const Names polymer202 = {"Условий работы трубопровода", "Прочности соединения труб и деталей",
                              "Химической стойкости материала труб", "Условий прокладки",
                              "Учёта влияния температуры на деформационные свойства материала"};
    const Names norm403 = {"Условий работы трубопровода Yd (табл. 13)",
                           "Надёжности по материалу при расчёте по прочности Ymu (табл. 12)",
                           "Надёжности по материалу при расчёте по текучести Ymy",
                           "Надёжности по ответственности газопровода Yn", "Надёжности по нагрузке Yfp (табл. 11)"};
    const Names norm4 = {"Условий работы трубопровода m (табл. 1)", "Надёжности по материалу k1 (табл. 9)",
                         "Надёжности по материалу k2 (табл. 10)", "Надёжности по назначению kн (табл. 11)",
                         "Надёжности по нагрузке n (табл. 13)"};
    const Names norm402 = {"Условий работы трубопровода m (табл. 1)", "Надёжности по материалу k1 (табл. 10)",
                           "Надёжности по материалу k2 (табл. 11)", "Надёжности по ответственности kн (табл. 12)",
                           "Надёжности по нагрузке n (табл. 14)"};
    // Expected is the full list of visible captions of the coefficient group. Conditions tells
    // whether the operating conditions group shows, which in this table is so for norms 403 and
    // 404.
    struct TCase {
        int Norm;
        std::int32_t Polymer;
        Names Expected;
        bool Conditions;
    };
    const std::vector<TCase> cases = {
        {1, 0, With(Overloads, welds), false},
        {302, 0, With(With(Overloads, welds), {"Прочности поперечного сварного шва при растяжении"}), false},
        {7, 0,
         With(Overloads, {"Запаса прочности по условным местным напряжениям",
                          "Запаса прочности по числу циклов нагружения", "Концентрации приведённых напряжений"}),
         false},
        {702, 0,
         With(With(Overloads, welds),
              {"Запаса прочности по условным местным напряжениям", "Запаса прочности по числу циклов нагружения",
               "Чувствительности материала к концентрации", "Теоретический коэффициент концентрациии",
               "Запаса прочности", "Учёта условий эксплуатации"}),
         false},
        {202, 0, With(Overloads, metal202), false},
        {202, 1, With(Overloads, polymer202), false},
        {4, 0, With(With(Overloads, welds), norm4), false},
        {402, 0, With(With(Overloads, welds), norm402), false},
        {403, 0, With(With(Overloads, welds), norm403), true},
        {404, 0,
         With(With(Overloads, welds),
              {"Условий работы трубопровода Yd (табл. 13-14)",
               "Надёжности по материалу при расчёте по прочности Ymu (табл. 12)",
               "Надёжности по материалу при расчёте по текучести Ymy",
               "Надёжности по ответственности трубопровода Yn", "Надёжности по нагрузке Yfp (табл. 11)"}),
         true},
    };
    for (const TCase& c : cases) {
        // The norm is set before the block is built, and each case gets a fresh copy, so nothing
        // carries over from the case before.
        document.NormCode = c.Norm;
        TSegment copy;
        copy.SetVariantCount(1);
        copy.PolymerFlag = c.Polymer;
        LoadBlock(copy);
        CHeader* coefficients = Group(Box.get(), CoefficientsOffset);
        // Whole sets are compared, so a row too many fails the test just as a missing one does.
        // Norm 302, for example, expects 5 overload rows, 2 weld rows and 1 tension row, 8 in all.
        EXPECT_EQ(c.Expected, Shown(coefficients)) << c.Norm << " polymer " << c.Polymer;
        EXPECT_EQ(c.Conditions, Group(Box.get(), ConditionsOffset)->GetVisible()) << c.Norm;
        // These four norms have the main coefficients in rows 6 to 9; rows 6 and 7 are then read
        // from tables and need a button.
        const bool mains = NormIn(c.Norm, {4, 402, 403, 404});
        // Item numbers count hidden rows too, so row 8 is asked for its style under every norm.
        // Under 403 and 404 it is the yield factor, which has no table in its caption, and it is a
        // plain edit there.
        EXPECT_EQ(NormIn(c.Norm, {403, 404}) ? isEdit : isEditButton, coefficients->GetItem(8)->GetStyle())
            << c.Norm;
        if (mains) {
            EXPECT_EQ(isEditButton, coefficients->GetItem(6)->GetStyle());
            EXPECT_EQ(isEditButton, coefficients->GetItem(7)->GetStyle());
        }
    }
    TAttributeBox box;
    TSegment copy;
    copy.SetVariantCount(1);
    // This box is filled but not loaded, so the name read from it is the one given when the row
    // was added. The group sits at index 4 because the material header is the first in a box that
    // holds the segment block alone.
    AddSegmentRows(&box, copy, nullptr, true);
    EXPECT_STREQ("Прочности поперечного сварного шва при изгибе", box.GetHeader(4)->GetItem(2)->GetName())
        << "the caption as added";
}

// The overload factors take 0 in a later variant only; per-variant rows
// carry the variant in their captions, segment-wide rows do not.
TEST_F(SegmentGroupsTest, OverloadRangesAndCaptionsFollowTheVariant)
{
    document.NormCode = 403;
    TSegment copy;
    // Two variants, so that Loads[1] exists when the loop reaches variant 1.
    copy.SetVariantCount(2);
    for (int variant : {0, 1}) {
        document.CurrentVariant = variant;
        // The block is built again for each variant, because the rows are bound to the load of the
        // variant that was current when they were made.
        LoadBlock(copy);
        CHeader* coefficients = Group(Box.get(), CoefficientsOffset);
        CItem* kmat = coefficients->GetItem(3);
        std::string message;
        float value = 5.0f;
        // Zero passes in variant 1 and is refused in variant 0, while 1 passes in both.
        EXPECT_EQ(variant == 1, kmat->CheckText("0", &value, &message)) << variant;
        EXPECT_TRUE(kmat->CheckText("1", &value, &message));
        // The address is compared, not the value: an edit of the row must land in the load of the
        // variant shown.
        EXPECT_EQ(&copy.Loads[variant].Kmat, kmat->GetData());
        EXPECT_EQ(variant == 1, kmat->GetHighlight());
        // The number in brackets is the variant's index, so the second variant reads (1) and the
        // first one has no suffix.
        EXPECT_STREQ(variant == 1 ? "Перегрузки по материалу (1)" : "Перегрузки по материалу", kmat->GetName());
        EXPECT_STREQ(variant == 1 ? "Надёжности по ответственности газопровода Yn (1)"
                                  : "Надёжности по ответственности газопровода Yn",
                     coefficients->GetItem(9)->GetName());
        // The working conditions factor is stored once for the segment, so its caption stays the
        // same in variant 1.
        EXPECT_STREQ("Условий работы трубопровода Yd (табл. 13)", coefficients->GetItem(6)->GetName());
        EXPECT_STREQ(variant == 1 ? "Условия работы (1)" : "Условия работы",
                     Group(Box.get(), ConditionsOffset)->GetName());
    }
    // The box still holds the block of variant 1 here. Row 0 refuses zero even so, which shows
    // that the milder limit belongs to the overload rows.
    std::string message;
    float value = 0.5f;
    EXPECT_FALSE(Group(Box.get(), CoefficientsOffset)->GetItem(0)->CheckText("0", &value, &message));
    EXPECT_TRUE(Group(Box.get(), CoefficientsOffset)->GetItem(0)->CheckText("1", &value, &message));
}

// The coefficient buttons open the norm's table; the value reaches the copy
// (dialog mode) or the selection; a refused apply keeps the old value.
TEST_F(SegmentGroupsTest, CoefficientTablesByNorm)
{
    struct TCase {
        int Norm, Id, Table;
    };
    // Each entry gives a norm, a row and the table its button must ask for. Row 1108, for example,
    // asks for table 1 under norms 4 and 402, table 13 under 403 and table 14 under 404. Row 1113
    // is listed for norms 4 and 402, where it has a button.
    const std::vector<TCase> cases = {{4, 1108, 1},    {402, 1108, 1},  {403, 1108, 13}, {404, 1108, 14},
                                      {4, 1111, 9},    {402, 1111, 10}, {403, 1111, 12}, {404, 1111, 12},
                                      {4, 1113, 10},   {402, 1113, 11}};
    for (const TCase& c : cases) {
        document.NormCode = c.Norm;
        TSegment copy;
        copy.SetVariantCount(1);
        LoadBlock(copy, true);
        // Both start at -1, so a dialog that never opened cannot pass for a match.
        int norm = -1, table = -1;
        modal.Table9 = [&](TTable9Data& data) {
            norm = data.Norm, table = data.Table;
            data.Value = 0.75f;
            return true;
        };
        CItem* row = Box->FindItemById(c.Id);
        ASSERT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, row, "Труба", false));
        EXPECT_EQ(c.Norm, norm);
        EXPECT_EQ(c.Table, table) << c.Norm << " row " << c.Id;
        // The row's id tells which field of the copy must have taken the value: 1108 Mmag, 1111
        // K1mag and 1113 K2mag. Since 0.75 is exact in binary, plain equality is enough.
        const float value = c.Id == 1108 ? copy.Mmag : c.Id == 1111 ? copy.K1mag : copy.K2mag;
        EXPECT_EQ(0.75f, value);
        EXPECT_EQ(0.75f, row->GetRealValue());
    }
    // None of the cases above may have raised a balloon; the count of one further down relies on
    // that.
    EXPECT_TRUE(dialogs.Balloons.empty());

    // Norm 404 with mixed substances warns first and opens table 14 all the same.
    document.NormCode = 404;
    // One selected pipe carries substance 1 and the other 0, which makes the selection mixed.
    Pipes[1]->Loads[0].TRANSP = 1;
    TPipePage* page = DockPipes({Pipes[0], Pipes[1]});
    // The page loaded its copy from the first pipe alone, so the mark for differing values is set
    // by hand.
    page->GetPipeCopy()->Loads[0].TRANSP = IntNotGiven;
    int table = 0;
    modal.Table9 = [&](TTable9Data& data) {
        table = data.Table;
        data.Value = 0.9f;
        return true;
    };
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(1108)));
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Разный тип транспортируемых веществ на выбранных деталях", dialogs.Balloons[0]);
    EXPECT_EQ(14, table);
    EXPECT_EQ(0.9f, Pipes[0]->Mmag);
    EXPECT_EQ(0.9f, Pipes[1]->Mmag);
    // Two pipes changed, but the value from the table is applied as a single undo step.
    EXPECT_EQ(1, Steps());

    // The user keeps the results: the copy and the row keep the old value.
    KeepResults();
    modal.Table9 = [](TTable9Data& data) {
        data.Value = 0.6f;
        return true;
    };
    CItem* k1 = page->AttributeBox->FindItemById(1111);
    // The old value is remembered, because after the refusal the copy, the pipe and the row must
    // all still agree on it.
    const float before = page->GetPipeCopy()->K1mag;
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(k1));
    EXPECT_EQ(before, page->GetPipeCopy()->K1mag);
    EXPECT_EQ(before, Pipes[0]->K1mag);
    EXPECT_EQ(before, k1->GetRealValue());
    // Without a script the dialog counts as cancelled. The handler still returns true, since the
    // click was its own to deal with.
    modal.Table9 = nullptr;
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(k1)) << "cancel is handled too";
    document.DestroyAllResults();
}

// Operating kind and substances: the texts by norm, a pick applied to the selection.
TEST_F(SegmentGroupsTest, OperatingConditionsPicks)
{
    document.NormCode = 404;
    TPipePage* page = DockPipes({Pipes[0], Pipes[1]});
    CItem* substances = page->AttributeBox->FindItemById(1085);
    EXPECT_STREQ("Не указано", substances->GetText());
    // The start value -1 could not be mistaken for the expected 0, so the check proves that the
    // list opened on the stored substance.
    int count = 0, current = -1;
    EXPECT_TRUE(PickEntry(page, substances, 1, &count, &current));
    EXPECT_EQ(2, count);
    EXPECT_EQ(0, current);
    EXPECT_STREQ("Сероводородсодержащие продукты", substances->GetText());
    EXPECT_EQ(1, Pipes[0]->Loads[0].TRANSP);
    EXPECT_EQ(1, Pipes[1]->Loads[0].TRANSP);
    // The third pipe is not selected and must stay untouched.
    EXPECT_EQ(0, Pipes[2]->Loads[0].TRANSP);
    EXPECT_EQ(1, Steps());
    document.Undo();
    EXPECT_EQ(0, Pipes[0]->Loads[0].TRANSP);

    // Results kept («Нет»): the pick is refused, the pipes, the copy and the
    // text stay as they were.
    page = DockPipes({Pipes[0], Pipes[1]});
    // The page was docked again after the undo, so its copy holds the restored 0, and the row has
    // to be fetched from the new page.
    substances = page->AttributeBox->FindItemById(1085);
    KeepResults();
    // The count is taken here because a pick and an undo have already gone through the list; what
    // matters is that the refused pick leaves it alone.
    const int steps = Steps();
    EXPECT_FALSE(PickEntry(page, substances, 1));
    EXPECT_EQ(0, Pipes[0]->Loads[0].TRANSP);
    EXPECT_EQ(0, Pipes[1]->Loads[0].TRANSP);
    EXPECT_EQ(0, page->GetPipeCopy()->Loads[0].TRANSP);
    EXPECT_STREQ("Не указано", substances->GetText());
    EXPECT_EQ(steps, Steps());
    document.DestroyAllResults();

    document.NormCode = 403;
    page = DockPipes({Pipes[0]});
    CItem* kind = page->AttributeBox->FindItemById(1084);
    EXPECT_TRUE(PickEntry(page, kind, 1));
    EXPECT_STREQ("Строительство", kind->GetText());
    EXPECT_EQ(1, Pipes[0]->Loads[0].STEX);
    // Written straight into the model, which the open page does not follow, hence the new docking.
    // The text differs by norm: value 1 here names a gas, under 404 it named hydrogen sulphide
    // products.
    Pipes[0]->Loads[0].TRANSP = 1;
    page = DockPipes({Pipes[0]});
    EXPECT_STREQ("Импульсный или топливный газ", page->AttributeBox->FindItemById(1085)->GetText());
}

// The damping dialog: the flagged factor into every selected segment as
// one step; the same values again add no step; a refusal at the results
// question leaves the model but the row shows what was entered.
TEST_F(SegmentGroupsTest, DampingFactors)
{
    document.NormCode = 1;
    TPipePage* page = DockPipes({Pipes[0], Pipes[1]});
    // The script fills both factors although one row was clicked, so the test can see that the
    // other factor is left out.
    modal.Reley = [](TReleyDlgData& data) {
        data.AlfaD = 0.5f;
        data.BetaD = 0.002f;
        return true;
    };
    // Row 1128 stands for ALFAD and row 1129 for BETAD; the row clicked decides which of the two
    // answers is taken.
    CItem* alfa = page->AttributeBox->FindItemById(1128);
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(alfa));
    EXPECT_EQ(0.5f, Pipes[0]->ALFAD);
    EXPECT_EQ(0.5f, Pipes[1]->ALFAD);
    EXPECT_EQ(0.0f, Pipes[2]->ALFAD);
    EXPECT_EQ(0.0f, Pipes[0]->BETAD) << "only the flagged factor";
    EXPECT_EQ(0.5f, alfa->GetRealValue());
    EXPECT_EQ(1, Steps());
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(alfa));
    EXPECT_EQ(1, Steps()) << "nothing changed, no step";
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(1129)));
    EXPECT_EQ(0.002f, Pipes[1]->BETAD);
    EXPECT_EQ(2, Steps());
    // Two steps were made, one for each factor, so two undos bring both back to 0.
    document.Undo();
    document.Undo();
    EXPECT_EQ(0.0f, Pipes[0]->ALFAD);
    EXPECT_EQ(0.0f, Pipes[1]->BETAD);

    KeepResults(".rsei");
    modal.Reley = [](TReleyDlgData& data) {
        data.AlfaD = 0.7f;
        return true;
    };
    page = DockPipes({Pipes[0]});
    alfa = page->AttributeBox->FindItemById(1128);
    // Cleared so that the single question counted below comes from this click.
    shell.Questions.clear();
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(alfa));
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(0.0f, Pipes[0]->ALFAD);
    // This differs from the coefficient tables, where a refused apply puts the old number back
    // into the row.
    EXPECT_EQ(0.7f, alfa->GetRealValue());
    EXPECT_EQ(0, Steps());
    document.DestroyAllResults();
}

// Soil presence on a selection: one step each way, the same pick again does
// nothing, a refusal keeps everything; the rows follow presence and norm.
TEST_F(SegmentGroupsTest, SoilPresenceOnTheSelection)
{
    document.NormCode = 403;
    TPipePage* page = DockPipes(Pipes);
    CHeader* soil = FindHeaderById(page->AttributeBox, 1297);
    ASSERT_NE(nullptr, soil);
    EXPECT_STREQ("Нет", soil->GetText());
    EXPECT_TRUE(Shown(soil).empty());
    Pick(page, soil, 1);
    for (TPipe* pipe : Pipes)
        ASSERT_NE(nullptr, pipe->FindGround());
    // Three pipes get a soil each, yet it is one step, so one undo takes all three away.
    EXPECT_EQ(1, Steps());
    EXPECT_STREQ("Добавление грунта", document.GetUndoList().Last()->GetName());
    EXPECT_STREQ("Да", soil->GetText());
    const Names rows = {"Высота засыпки в начале", "Высота засыпки в конце", "Ширина траншеи",
                        "Тип грунта основания", "Тип грунта сверху", "Тип грунта сбоку",
                        "Коэффициент Nm (РД 10-400-01, таблица 5.3)", "Компенсирующая подушка"};
    // These two rows show under norm 403 and not under norm 3, while the eight rows above show
    // under both.
    const Names trench = {"Угол между основанием и откосом траншеи",
                          "Коэффициент уменьшения плотности грунта засыпки по сравнению с грунтом ненарушенной "
                          "структуры"};
    EXPECT_EQ(With(rows, trench), Shown(soil));
    PickEntry(page, soil, 1);
    EXPECT_EQ(1, Steps()) << "the current value again does nothing";

    document.NormCode = 3;
    // The norm has changed, so the page is made anew and its rows follow norm 3.
    page = DockPipes(Pipes);
    soil = FindHeaderById(page->AttributeBox, 1297);
    EXPECT_EQ(rows, Shown(soil));
    EXPECT_STREQ("Не задан", page->AttributeBox->FindItemById(1298)->GetText());

    KeepResults();
    EXPECT_FALSE(PickEntry(page, soil, 0));
    EXPECT_NE(nullptr, Pipes[0]->FindGround()) << "the user kept the results";
    EXPECT_STREQ("Да", soil->GetText());
    EXPECT_EQ(1, Steps());
    // With the results gone nothing has to be asked, and the same pick that was just refused goes
    // through.
    document.DestroyAllResults();

    PickEntry(page, soil, 0);
    for (TPipe* pipe : Pipes)
        EXPECT_EQ(nullptr, pipe->FindGround());
    EXPECT_EQ(2, Steps());
    EXPECT_STREQ("Нет", soil->GetText());
    EXPECT_TRUE(Shown(soil).empty());
    document.Undo();
    // The last pipe is checked, because a removal or undo that stopped at the first pipe would
    // otherwise go unseen.
    EXPECT_NE(nullptr, Pipes[2]->FindGround());
}

// Soil kinds, a new soil from its dialog, the cushion and its thickness;
// the geometry rows ask before results go stale.
TEST_F(SegmentGroupsTest, SoilKindsCushionAndGeometry)
{
    document.NormCode = 3;
    document.SelectSegment(Pipes[0]);
    ASSERT_TRUE(document.AddSoil(Pipes[0]));
    ASSERT_NE(nullptr, Pipes[0]->FindGround());
    // One soil in the project list, so the pick list holds two entries: that soil at 0 and
    // \"Новый...\" at 1.
    document.GroundPropsList.Append(new TGroundProps());
    TPipePage* page = DockPipes({Pipes[0]});
    CItem* base = page->AttributeBox->FindItemById(1298);
    int count = 0, current = 0;
    modal.GrnProp = nullptr;
    EXPECT_FALSE(PickEntry(page, base, 1, &count, &current));
    EXPECT_EQ(2, count) << "one soil and \"Новый...\"";
    // The stored soil number counts from 1 and 0 means none, so the list opens on number minus
    // one, here 0 - 1 = -1.
    EXPECT_EQ(-1, current);
    EXPECT_EQ(0, Pipes[0]->FindGround()->GrnO) << "the cancelled dialog changes nothing";
    EXPECT_EQ(1, document.GroundPropsList.GetCount());
    // The dialog is now accepted: the new soil becomes the second in the list, so the pipe stores
    // 2 and the row shows \" 2\".
    modal.GrnProp = [](TGroundProps&) { return true; };
    PickEntry(page, base, 1);
    EXPECT_EQ(2, document.GroundPropsList.GetCount());
    EXPECT_EQ(2, Pipes[0]->FindGround()->GrnO);
    EXPECT_STREQ(" 2", base->GetText());
    PickEntry(page, page->AttributeBox->FindItemById(1299), 0);
    // Entry 0 is the first soil and is stored as 1.
    EXPECT_EQ(1, Pipes[0]->FindGround()->GrnB);

    CItem* cushion = page->AttributeBox->FindItemById(1301);
    // The thickness row depends on the cushion and is found through the cushion's own parent, by
    // its caption.
    CItem* thickness = cushion->GetParent()->FindByName("Толщина подушки");
    EXPECT_FALSE(thickness->GetVisible());
    EXPECT_TRUE(PickEntry(page, cushion, 2));
    // The cushion is stored as the entry itself, with no shift: entry 2 gives KP 2, and 0 means no
    // cushion.
    EXPECT_EQ(2, Pipes[0]->FindGround()->KP);
    EXPECT_STREQ("Средняя", cushion->GetText());
    EXPECT_TRUE(thickness->GetVisible());
    page = DockPipes({Pipes[0]});
    cushion = page->AttributeBox->FindItemById(1301);
    // The row is read before entry 0 is set, so it shows the stored 2; the pick then removes the
    // cushion and hides the thickness again.
    PickEntry(page, cushion, 0, nullptr, &current);
    EXPECT_EQ(2, current) << "the list opens on the stored cushion";
    EXPECT_FALSE(cushion->GetParent()->FindByName("Толщина подушки")->GetVisible());

    // Nm from its table.
    modal.Table53 = [](float& value) {
        value = 0.9f;
        return true;
    };
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(1308)));
    EXPECT_EQ(0.9f, Pipes[0]->Loads[0].Nm);

    // A backfill height changed with results loaded asks first.
    KeepResults();
    // Earlier picks may have left questions behind, and exactly one is expected from the typing
    // below.
    shell.Questions.clear();
    CHeader* soil = FindHeaderById(page->AttributeBox, 1297);
    Type(page, soil->FindByName("Высота засыпки в начале"), "1500");
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_NE(1500.0f, Pipes[0]->FindGround()->H1);
    EXPECT_EQ(Pipes[0]->FindGround()->H1, page->GetSoilCopy()->H1) << "the soil copy shows the model again";
    document.DestroyAllResults();
    // The same text typed without results is taken, so the refusal came from the results and not
    // from the number.
    Type(page, soil->FindByName("Высота засыпки в начале"), "1500");
    EXPECT_EQ(1500.0f, Pipes[0]->FindGround()->H1);
}

// The insulation group by norm and kind, and a kind picked on the selection.
TEST_F(SegmentGroupsTest, InsulationByNormAndKind)
{
    const Names foam = {"Модуль упругости ППУ", "Допускаемое нормальное напряжение в ППУ",
                        "Допускаемое касательное напряжение в ППУ", "Модуль упругости ПЭ",
                        "Допускаемое нормальное напряжение в ПЭ"};
    const Names plain = {"Модуль упругости", "Допускаемое нормальное напряжение",
                         "Допускаемое касательное напряжение"};
    struct TCase {
        int Norm;
        std::int32_t Kind;
        bool Shown;
        const char* Text;
        Names Rows;
    };
    // Kind 0 shows the group with no rows. Norms 302 and 202 add the bed coefficient, and under
    // norm 4 the whole group is hidden.
    const std::vector<TCase> cases = {
        {3, 1, true, "ППУ+ПЭ", foam},
        {3, 2, true, "Полимербетон", plain},
        {3, 0, true, "Не определена", {}},
        {302, 5, true, "Битумкерамзит", With(plain, {"Коэффициент постели"})},
        {202, 1, true, "", With(foam, {"Коэффициент постели"})},
        {4, 1, false, "", {}},
    };
    for (const TCase& c : cases) {
        document.NormCode = c.Norm;
        TSegment copy;
        copy.SetVariantCount(1);
        copy.TypeIso = c.Kind;
        LoadBlock(copy);
        CHeader* insulation = Group(Box.get(), InsulationOffset);
        // Makes sure the offset really led to the insulation header before its rows are judged.
        ASSERT_EQ(1060, insulation->Id);
        EXPECT_EQ(c.Shown, insulation->GetVisible()) << c.Norm;
        // A hidden group has no text or rows worth checking, so the case ends here.
        if (!c.Shown)
            continue;
        EXPECT_STREQ(c.Text, insulation->GetText()) << c.Norm << " kind " << c.Kind;
        // Under norms 3 and 302 the kind is picked in the header itself; under 202 the header has
        // no editor and its text stays empty.
        EXPECT_EQ(NormIn(c.Norm, {3, 302}) ? isPickList : isNone, insulation->GetStyle());
        EXPECT_EQ(c.Rows, Shown(insulation)) << c.Norm << " kind " << c.Kind;
    }

    document.NormCode = 3;
    TPipePage* page = DockPipes({Pipes[0], Pipes[1]});
    CHeader* insulation = FindHeaderById(page->AttributeBox, 1060);
    int count = 0;
    EXPECT_TRUE(PickEntry(page, insulation, 1, &count));
    EXPECT_EQ(6, count);
    // The entry is stored as the kind without a shift, so entry 1 is kind 1.
    EXPECT_EQ(1, Pipes[0]->TypeIso);
    EXPECT_EQ(1, Pipes[1]->TypeIso);
    EXPECT_STREQ("ППУ+ПЭ", insulation->GetText());
    EXPECT_EQ(foam, Shown(insulation));
    EXPECT_EQ(1, Steps());

    // Results kept («Нет»): the kind and the cushion picks are refused and
    // leave the pipes, the copies and the texts as they were.
    document.Undo();
    document.SelectSegment(Pipes[0]);
    ASSERT_TRUE(document.AddSoil(Pipes[0]));
    page = DockPipes({Pipes[0]});
    insulation = FindHeaderById(page->AttributeBox, 1060);
    CItem* cushion = page->AttributeBox->FindItemById(1301);
    // Copied into a string, since the header's text may be replaced by the picks that follow.
    const std::string kindText = insulation->GetText();
    KeepResults();
    // Counted after the soil was added, so a step made by that does not disturb the comparison.
    const int steps = Steps();
    EXPECT_FALSE(PickEntry(page, insulation, 1));
    EXPECT_FALSE(PickEntry(page, cushion, 2));
    EXPECT_EQ(0, Pipes[0]->TypeIso);
    EXPECT_EQ(0, page->GetPipeCopy()->TypeIso);
    EXPECT_EQ(kindText, insulation->GetText());
    EXPECT_EQ(0, Pipes[0]->FindGround()->KP);
    EXPECT_EQ(0, page->GetSoilCopy()->KP);
    EXPECT_STREQ("Нет", cushion->GetText());
    EXPECT_EQ(steps, Steps());
    document.DestroyAllResults();
}

} // namespace

namespace {

// Stiffening rings on the pipe page: only under norm 202; the presence
// switched on and off on the selection as one step each, refused when the
// user keeps the results; ring rows and the weld factor apply at once.
TEST_F(SegmentGroupsTest, StiffeningRingsOnThePipePage)
{
    document.NormCode = 1;
    TPipePage* page = DockPipes({Pipes[0], Pipes[1]});
    // The ring is marked as present by hand, so the group can be hidden for no other reason than
    // the norm.
    page->GetRingCopy()->Exist = 1;
    ASSERT_TRUE(page->Refresh());
    CHeader* rings = FindHeaderById(page->AttributeBox, 1290);
    ASSERT_NE(nullptr, rings);
    EXPECT_FALSE(rings->GetVisible()) << "hidden under any other norm";
    EXPECT_TRUE(Shown(rings).empty());

    document.NormCode = 202;
    page = DockPipes({Pipes[0], Pipes[1]});
    page->GetRingCopy()->Exist = 0;
    ASSERT_TRUE(page->Refresh());
    rings = FindHeaderById(page->AttributeBox, 1290);
    EXPECT_TRUE(rings->GetVisible());
    EXPECT_STREQ("Нет", rings->GetText());
    EXPECT_TRUE(Shown(rings).empty());
    int current = -1;
    EXPECT_TRUE(PickEntry(page, rings, 1, nullptr, &current));
    EXPECT_EQ(0, current);
    EXPECT_NE(nullptr, Pipes[0]->FindRigidRing());
    EXPECT_NE(nullptr, Pipes[1]->FindRigidRing());
    // The third pipe is outside the selection and gets no rings.
    EXPECT_EQ(nullptr, Pipes[2]->FindRigidRing());
    EXPECT_EQ(1, Steps());
    EXPECT_STREQ("Добавление колец жёсткости", document.GetUndoList().Last()->GetName());
    EXPECT_EQ(6u, Shown(rings).size());

    // The rows apply at once; the weld factor takes (0, 1].
    Type(page, rings->GetItem(0), "500");
    EXPECT_EQ(500.0f, Pipes[0]->FindRigidRing()->LC);
    EXPECT_EQ(500.0f, Pipes[1]->FindRigidRing()->LC);
    CItem* weld = page->AttributeBox->FindItemById(1296);
    // Zero is just outside the lower end and 1.5 above the upper one; the value 1 itself is
    // accepted further down.
    for (const char* refused : {"0", "1.5"}) {
        // Cleared on each pass, so the one balloon and its title belong to the text just refused.
        dialogs.Balloons.clear();
        dialogs.Titles.clear();
        Type(page, weld, refused);
        EXPECT_EQ(1.0f, Pipes[0]->Loads[0].fil) << refused;
        ASSERT_EQ(1u, dialogs.Balloons.size()) << refused;
        EXPECT_FALSE(dialogs.Balloons[0].empty());
        EXPECT_EQ(page->GetCaption(), dialogs.Titles[0]) << "the check's message under the page caption";
    }
    Type(page, weld, "0.8");
    EXPECT_FLOAT_EQ(0.8f, Pipes[0]->Loads[0].fil);
    EXPECT_FLOAT_EQ(0.8f, Pipes[1]->Loads[0].fil);
    Type(page, weld, "1");
    EXPECT_EQ(1.0f, Pipes[1]->Loads[0].fil);

    KeepResults();
    // A ring value the user will not pay the results for.
    dialogs.Balloons.clear();
    dialogs.Titles.clear();
    Type(page, rings->GetItem(0), "600");
    EXPECT_EQ(500.0f, Pipes[0]->FindRigidRing()->LC);
    EXPECT_EQ(500.0f, Pipes[1]->FindRigidRing()->LC);
    ASSERT_EQ(1u, dialogs.Balloons.size());
    // A refused ring value is reported to the user, and both pipes keep 500.
    EXPECT_EQ("Не получилось изменить параметры!", dialogs.Balloons[0]);
    EXPECT_EQ(page->GetCaption(), dialogs.Titles[0]);
    EXPECT_FALSE(PickEntry(page, rings, 0));
    EXPECT_NE(nullptr, Pipes[0]->FindRigidRing());
    EXPECT_STREQ("Да", rings->GetText());
    EXPECT_EQ(6u, Shown(rings).size());
    document.DestroyAllResults();
    const int steps = Steps();
    EXPECT_TRUE(PickEntry(page, rings, 0));
    EXPECT_EQ(nullptr, Pipes[0]->FindRigidRing());
    EXPECT_EQ(nullptr, Pipes[1]->FindRigidRing());
    // Removal from two pipes is one step, counted from the number taken just before it.
    EXPECT_EQ(steps + 1, Steps());
    EXPECT_TRUE(Shown(rings).empty());
    document.Undo();
    EXPECT_NE(nullptr, Pipes[1]->FindRigidRing());
}

// A later variant: the weld factor's caption carries it and the row edits it.
TEST_F(SegmentGroupsTest, TheRingWeldFactorFollowsTheVariant)
{
    document.NormCode = 202;
    document.CurrentVariant = 1;
    TPipe copy;
    copy.SetVariantCount(2);
    TRigidRing ring;
    ring.Exist = 1;
    // The section is put together by hand from local objects and relinked, so the ring is tied to
    // this pipe without a run or a document behind it.
    TSection section;
    section.Segment = &copy;
    section.Elements.Append(&ring);
    section.RelinkElements();
    TAttributeBox box;
    AddRigidRingRows(&box, copy, ring);
    box.Rebuild();
    LoadRigidRingRows(&box, copy, ring);
    CItem* weld = box.FindItemById(1296);
    EXPECT_STREQ("Коэффициент прочности сварных швов колец жесткости (1)", weld->GetName());
    EXPECT_TRUE(weld->GetHighlight());
    // The weld factor is bound to the load of variant 1, while the ring's own LC below is stored
    // once for all variants.
    EXPECT_EQ(&copy.Loads[1].fil, weld->GetData());
    EXPECT_EQ(&ring.LC, box.GetHeader(0)->GetItem(0)->GetData());
    // The pipe and the ring are locals, so the section lets go of both before it is destroyed.
    section.Segment = nullptr;
    section.Elements.Remove(&ring);

    TPipe empty;
    // With no load at all there is nothing for the weld factor to be bound to, so adding the rows
    // must throw.
    empty.Loads.Resize(0);
    EXPECT_THROW(AddRigidRingRows(&box, empty, ring), std::exception);
}

} // namespace
