// The row blocks of the segment pages and the elbow page: which rows show
// under which norm, class and load variant, the material list, the
// amplitude, the weights, and the elbow page docked and in the frame dialog.
#include <gtest/gtest.h>

#include <bit>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <set>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "DocumentFixture.h"
#include "EditEx.h"
#include "Elbow.h"
#include "ElbowPage.h"
#include "ElementSheet.h"
#include "FrameDlg.h"
#include "InsulationLayers.h"
#include "Item.h"
#include "Mat.h"
#include "Node.h"
#include "PipePage.h"
#include "PageTestSupport.h"
#include "SegmentTestSupport.h"
#include "MaterialRows.h"
#include "ModalDialogs.h"
#include "SegmentRows.h"
#include "SegmentLoad.h"
#include "THistory.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {


// The row tests use LoadBlock, which needs no page, and pass the box and copy to the row functions
// directly. The page tests build a TPipePage or TElbowPage, keep it in Owned and go through its
// own handlers. In both, dialog mode changes the copy alone, while the docked form writes to the
// document's selection and adds undo steps.
class SegmentPagesTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Balloons and message boxes are recorded instead of shown, and dialogs are answered by
        // scripts. Both objects are members of the fixture, so TearDown has to unhook them.
        SetControlDialogs(&dialogs);
        SetModalDialogs(&modal);
        Run = AddRun(1, 1, 2, 2);
        for (int i = 0; i < 2; ++i) {
            Pipes[i] = static_cast<TPipe*>(Run->GetSection(i)->Segment);
            // Each pipe gets one load variant, so Loads[0] can be used; tests with more variants
            // resize the loads themselves.
            Pipes[i]->SetVariantCount(1);
        }
    }
    void TearDown() override
    {
        // The page goes first, while the dialogs it may call and the document it reads are still
        // in place; the rest is undone in the reverse order of SetUp.
        Owned.reset();
        SetModalDialogs(nullptr);
        SetControlDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // The run bent at its middle node with an elbow of radius 300 there;
    // the second pipe gets a diameter of its own.
    TElbow* MakeElbow()
    {
        // The last section is turned along Y, which gives the bend of 90 degrees that the weight
        // checks count on. The geometry is brought up to date before the elbow is put into the
        // corner.
        Run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
        Run->UpdateGeometry();
        TElbow* elbow = Run->InsertElbow(1, 300.0f, nullptr);
        EXPECT_NE(nullptr, elbow);
        // A failed insertion is reported above, and the null goes back to the caller, so nothing
        // is written through it here.
        if (elbow != nullptr) {
            // A diameter of 219 and a wall of 8 are the numbers behind later results, such as the
            // radius 1.5 * 219 = 328.5.
            elbow->Dh = 219.0f;
            elbow->S = 8.0f;
            elbow->SetVariantCount(1);
        }
        return elbow;
    }
    // A box with the segment block over the copy, loaded.
    void LoadBlock(TSegment& copy, bool dialog = false)
    {
        // A new box on each call; headers and items kept from the last one are no longer valid.
        Box = std::make_unique<TAttributeBox>();
        Box->SetDialogMode(dialog);
        AddSegmentRows(Box.get(), copy, nullptr, false);
        Box->Rebuild();
        LoadSegmentRows(Box.get(), copy, nullptr);
    }
    // The block is alone in its box, so the index counts from the block's start: 0 is the material
    // group and 2 the load group.
    CHeader* Header(int index) const { return Box->GetHeader(index); }
    // An elbow page docked over the selection's template, shown.
    TElbowPage* DockedElbowPage(TElbow* elbow)
    {
        document.ClearSelection();
        // The elbow becomes the whole selection, and the page's picks and edits then apply to it
        // alone.
        document.SelectSegment(elbow);
        auto* page = new TElbowPage();
        // The page before this one is deleted here, so a test that docks again must look up its
        // rows again.
        Owned.reset(page);
        EXPECT_TRUE(page->InitRows());
        page->LoadFromElement(elbow);
        EXPECT_TRUE(page->Refresh());
        page->resize(400, 600);
        page->show();
        return page;
    }

    TRecordingDialogs dialogs;
    TScriptedDialogs modal;
    TSuperElement* Run = nullptr;
    TPipe* Pipes[2] = {};
    std::unique_ptr<TAttributeBox> Box;
    // Held by the base type, so the same pointer can own a pipe page or an elbow page.
    std::unique_ptr<TPrpPage> Owned;
};

// Rows of the material group by norm, class and variant: what must show and
// what must not.
TEST_F(SegmentPagesTest, MaterialRowsFollowTheNormTheClassAndTheVariant)
{
    // Shows and Hides name the telling rows of a case and not all of them; a row found in neither
    // list is not checked.
    struct TCase {
        int Norm, Class, Variant;
        std::vector<const char*> Shows, Hides;
    };
    // Classes 6 and 7 are the polymer classes of norm 202 and swap the metal moduli for creep
    // data. The pairs for norms 1 and 4 differ by variant alone: the rows for test conditions show
    // in variant 0 and are gone in variant 1.
    const std::vector<TCase> cases = {
        {202, 6, 0,
         {"Модуль ползучести при растяжении", "Коэффициент A1", "Коэффициент J1",
          "Расчётный коэффициент запаса прочности для аварийной температуры",
          "Мин. зн. временного сопротивления при растяжении при расчётной температуре",
          "Предел усталости при симметричном цикле"},
         {"Модуль упругости в холодном состоянии", "Коэффициент A2", "Коэффициент усреднения",
          "Мин. зн. предела текучести при расчётной температуре"}},
        {202, 7, 0, {"Коэффициент A2", "Коэффициент J2", "Коэффициент A1"}, {"Коэффициент релаксации"}},
        {202, 0, 0,
         {"Модуль упругости в холодном состоянии", "Коэффициент пластичности",
          "Мин. зн. временного сопротивления при растяжении при холодной температуре"},
         {"Модуль ползучести при растяжении", "Коэффициент A1"}},
        {7, 0, 0,
         {"Относительное сужение поперечного сечения образца при холодной температуре",
          "Мин. зн. временного сопротивления при холодной температуре"},
         {"Предел усталости при симметричном цикле", "Cреднее значение условного предела ползучести при расчётной "
                                                     "температуре"}},
        {702, 0, 0, {"Cреднее значение условного предела длительной прочности при расчётной температуре"},
         {"Температурный коэффициент"}},
        {2, 0, 0, {"Допускаемое напряжение", "Температурный коэффициент"}, {"Коэффициент A1"}},
        {1, 0, 0, {"Допускаемое напряжение при испытаниях"}, {"Нормативный предел текучести при испытаниях"}},
        {1, 0, 1, {"Допускаемое напряжение при рабочей температуре"}, {"Допускаемое напряжение при испытаниях"}},
        {4, 0, 0, {"Нормативное временное сопротивление при температуре испытаний"}, {}},
        {4, 0, 1, {"Нормативное временное сопротивление при расчётной температуре"},
         {"Нормативное временное сопротивление при температуре испытаний",
          "Нормативный предел текучести при температуре испытаний"}},
    };
    for (const TCase& c : cases) {
        document.NormCode = c.Norm;
        document.CurrentVariant = c.Variant;
        TPipe copy;
        // Two variants, since some cases make variant 1 the current one.
        copy.SetVariantCount(2);
        copy.MatType = c.Class;
        // The flag must agree with the class, as it does after a pick on the page: classes above 5
        // are polymers, so 6 and 7 give 1 and 0 gives 0.
        copy.PolymerFlag = c.Class > 5 ? 1 : 0;
        LoadBlock(copy);
        const std::set<std::string> shown = Shown(Header(0));
        for (const char* caption : c.Shows)
            EXPECT_TRUE(shown.count(caption)) << c.Norm << "/" << c.Class << "/" << c.Variant << ": " << caption;
        for (const char* caption : c.Hides)
            EXPECT_FALSE(shown.count(caption)) << c.Norm << "/" << c.Class << "/" << c.Variant << ": " << caption;
        // Checked in variant 1 too, where a row kept per variant would be highlighted.
        EXPECT_FALSE(Header(0)->GetItem(1)->GetHighlight()) << "the material rows are not per variant";
    }
}

// A material of the list makes the group read-only but for the rows the
// loader frees; the list disables the materials of other norms.
TEST_F(SegmentPagesTest, ADatabaseMaterialIsReadOnlyAndForeignNormsCannotBePicked)
{
    document.NormCode = 1;
    // The norm 0 grade is appended first and becomes number 1; the norm 3 grade becomes number 2.
    for (int norm : {0, 3}) {
        auto* mat = new TMat(norm);
        mat->Name = norm == 0 ? "08Х18Н10Т" : "20";
        mat->Code = norm == 0 ? 0 : 7;
        document.Materials.Append(mat);
    }
    TPipe copy;
    copy.SetVariantCount(1);
    // The material number counts from 1, so 2 means the second grade, which the header shows as
    // its name with the code in brackets.
    copy.MatDB = 2;
    LoadBlock(copy);
    CHeader* group = Header(0);
    EXPECT_STREQ("20 (7)", group->GetText());
    EXPECT_TRUE(group->GetReadOnly());
    EXPECT_TRUE(Row(group, "Коэффициент Пуассона")->GetReadOnly());
    // These rows stay open although the group is locked, so the user can still fill them for a
    // listed grade.
    EXPECT_FALSE(Row(group, "Предел усталости при симметричном цикле")->GetReadOnly());
    EXPECT_FALSE(Row(group, "Мин. зн. временного сопротивления при расчётной температуре")->GetReadOnly());

    TPickList list(Box.get());
    ASSERT_TRUE(MaterialRowsCreateList(Box.get(), copy, group, &list));
    // Two grades and the two fixed entries behind them. The fixed entries move with the list: with
    // two grades they are at 2 and 3.
    ASSERT_EQ(4, list.count());
    EXPECT_EQ("08Х18Н10Т", list.GetEntry(0));
    EXPECT_TRUE(list.IsItemDisabled(0)) << "norm 0 in a norm-1 project";
    EXPECT_FALSE(list.IsItemDisabled(1)) << "norms 1 and 3 go together";
    EXPECT_EQ("Новый из БД...", list.GetEntry(2));
    EXPECT_EQ("Характеристики", list.GetEntry(3));
    // The list opens on the current grade: number 2 is entry 1.
    EXPECT_EQ(1, list.currentRow());

    // "Характеристики" with one variant: no balloon, the own values applied.
    Pipes[0]->MatDB = 2;
    // The click below applies to the document's selection and not just to the copy, so a pipe with
    // the same grade is selected.
    document.SelectSegment(Pipes[0]);
    list.setCurrentRow(3);
    bool accept = true;
    EXPECT_TRUE(MaterialRowsPickListClick(Box.get(), copy, group, &list, accept));
    EXPECT_FALSE(accept) << "the header keeps the name";
    EXPECT_TRUE(dialogs.Balloons.empty());
    // Material number 0 means the segment's own values, and the group opens for editing as a
    // result.
    EXPECT_EQ(0, Pipes[0]->MatDB);
    EXPECT_FALSE(group->GetReadOnly());

    // "Новый из БД..." cancelled: nothing changes.
    list.setCurrentRow(2);
    // The last pick cleared the flag, so it is set again; otherwise the check after the call would
    // prove nothing.
    accept = true;
    // No catalogue script is set in this test, so the dialog counts as cancelled.
    EXPECT_TRUE(MaterialRowsPickListClick(Box.get(), copy, group, &list, accept));
    EXPECT_FALSE(accept);
    EXPECT_EQ(0, copy.MatDB);
    EXPECT_EQ(2, document.Materials.GetCount());
}

// The material picked on two selected pipes: a grade of the list gives its
// number (entry + 1) to both, so does a grade that "Новый из БД..." finds in
// the list already; the class carries the polymer flag; with results kept
// («Нет») the pick is refused and the pipes keep their material.
TEST_F(SegmentPagesTest, MaterialPicksOnTheSelection)
{
    document.NormCode = 202;
    // The grade with code 7 becomes number 1 and the one with code 9 number 2. Code and number
    // differ on purpose, so the test can tell which of them is stored.
    for (int code : {7, 9}) {
        auto* mat = new TMat(202);
        mat->Name = code == 7 ? "20" : "09Г2С";
        mat->Code = code;
        document.Materials.Append(mat);
    }
    for (TPipe* pipe : Pipes)
        document.SelectSegment(pipe);
    TPipe copy;
    copy.SetVariantCount(1);
    copy.MatDB = 0;
    LoadBlock(copy);
    CHeader* group = Header(0);
    ASSERT_EQ(MaterialHeaderId, group->Id);
    // Each pick makes its own list, as the box does, so the entries follow the materials and the
    // item at that moment.
    auto pick = [&](CItem* item, int entry) {
        TPickList list(Box.get());
        EXPECT_TRUE(MaterialRowsCreateList(Box.get(), copy, item, &list));
        EXPECT_LT(entry, list.count());
        list.setCurrentRow(entry);
        bool accept = true;
        EXPECT_TRUE(MaterialRowsPickListClick(Box.get(), copy, item, &list, accept));
        return accept;
    };

    EXPECT_TRUE(pick(group, 0));
    // Entry 0 is stored as number 1 in both selected pipes.
    EXPECT_EQ(1, Pipes[0]->MatDB);
    EXPECT_EQ(1, Pipes[1]->MatDB);
    EXPECT_TRUE(group->GetReadOnly()) << "the group reloaded for a grade of the list";
    EXPECT_EQ(1, document.GetUndoList().GetCount());

    // The catalogue returns the record of a grade that the project already has as its second
    // material.
    modal.DetailSort = [](TDetailSortRequest& request) {
        request.RecordNumber = 9;
        request.Name = "09Г2С";
        return true;
    };
    dialogs.Answer = idNo; // take the grade already listed
    // With two grades listed, entry 2 is the catalogue. The pick takes number 2, but the flag is
    // false, because the entry's own text must not become the header's text.
    EXPECT_FALSE(pick(group, 2)) << "the header keeps its own text";
    // The answer is put back, so later dialogs in this test do not get a no by accident.
    dialogs.Answer = idOk;
    EXPECT_EQ(2, document.Materials.GetCount()) << "the listed grade is taken";
    EXPECT_EQ(2, Pipes[0]->MatDB);
    EXPECT_EQ(2, Pipes[1]->MatDB);
    EXPECT_EQ(2, copy.MatDB);

    copy.MatDB = 0;
    // Entry 3 asks for the segment's own characteristics and sets the material number of both
    // pipes to 0, which the class pick below starts from.
    EXPECT_FALSE(pick(group, 3));
    ASSERT_EQ(0, Pipes[0]->MatDB);
    // The block is built again over the changed copy; the group header held so far belongs to the
    // old box and is fetched anew before its next use.
    LoadBlock(copy);
    CItem* kind = Box->FindItemById(MaterialClassId);
    ASSERT_NE(nullptr, kind);
    EXPECT_TRUE(pick(kind, 6));
    for (TPipe* pipe : Pipes) {
        // The class is stored as the entry itself. Class 6 is a polymer, so the flag of both pipes
        // turns to 1 in the same pick.
        EXPECT_EQ(6, pipe->MatType);
        EXPECT_EQ(1, pipe->PolymerFlag);
    }
    const int steps = document.GetUndoList().GetCount();

    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    // Two answers, one for each of the two picks that follow.
    shell.Answers = {IDNO, IDNO};
    EXPECT_FALSE(pick(kind, 0));
    group = Header(0);
    EXPECT_FALSE(pick(group, 0));
    for (TPipe* pipe : Pipes) {
        // The refused picks leave class 6 and own values in place, and neither adds a step.
        EXPECT_EQ(6, pipe->MatType);
        EXPECT_EQ(0, pipe->MatDB);
    }
    EXPECT_EQ(steps, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.HasAnyResults());
}

// Norm 702 shows exactly its own rows, with the captions of norms 7 and 302;
// a later variant drops only the test row.
TEST_F(SegmentPagesTest, TheMaterialRowsOfNorm702)
{
    document.NormCode = 702;
    // The full set of 13 captions for the first variant, compared as a whole, so an extra row
    // fails as well.
    const std::set<std::string> first = {
        "Тип материала",
        "Коэффициент линейного расширения",
        "Модуль упругости в холодном состоянии",
        "Модуль упругости в рабочем состоянии",
        "Коэффициент Пуассона",
        "Коэффициент усреднения",
        "Коэффициент релаксации",
        "Мин. зн. временного сопротивления при расчётной температуре",
        "Мин. зн. предела текучести при расчётной температуре",
        "Мин. зн. предела текучести при температуре испытаний",
        "Предел усталости при симметричном цикле",
        "Cреднее значение условного предела длительной прочности при расчётной температуре",
        "Cреднее значение условного предела ползучести при расчётной температуре",
    };
    std::set<std::string> later = first;
    // A later variant has no test state, which leaves 12 rows.
    later.erase("Мин. зн. предела текучести при температуре испытаний");
    for (int variant : {0, 1}) {
        document.CurrentVariant = variant;
        TPipe copy;
        copy.SetVariantCount(2);
        copy.MatType = 0;
        copy.PolymerFlag = 0;
        LoadBlock(copy);
        EXPECT_EQ(variant == 0 ? first : later, Shown(Header(0))) << variant;
    }
}

// Own characteristics with several load variants: the user is told that they
// hold for every variant and combination.
TEST_F(SegmentPagesTest, OwnCharacteristicsWithSeveralVariantsAreNoted)
{
    // The document now has two load variants, and the pipes and the copy are resized to match. The
    // note depends on this: with a single variant no balloon is shown.
    document.AddLoadVariant("Второй", 0, nullptr);
    auto* mat = new TMat(document.NormCode);
    mat->Name = "20";
    document.Materials.Append(mat);
    for (TPipe* pipe : Pipes) {
        pipe->SetVariantCount(2);
        // Both pipes start from the listed grade, so the 0 checked at the end is the work of the
        // pick.
        pipe->MatDB = 1;
        document.SelectSegment(pipe);
    }
    TPipe copy;
    copy.SetVariantCount(2);
    copy.MatDB = 1;
    LoadBlock(copy);
    CHeader* group = Header(0);
    TPickList list(Box.get());
    ASSERT_TRUE(MaterialRowsCreateList(Box.get(), copy, group, &list));
    // One grade and the two fixed entries, so the own characteristics are at entry 2 here and not
    // at 3.
    ASSERT_EQ(3, list.count());
    list.setCurrentRow(2);
    bool accept = true;
    EXPECT_TRUE(MaterialRowsPickListClick(Box.get(), copy, group, &list, accept));
    EXPECT_FALSE(accept);
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Обратите внимание! Характеристики материала будут одинаковыми для всех вариантов и комбинаций "
              "нагрузок",
              dialogs.Balloons[0]);
    EXPECT_EQ(2, dialogs.Flags[0]);
    for (TPipe* pipe : Pipes)
        EXPECT_EQ(0, pipe->MatDB);
    EXPECT_FALSE(group->GetReadOnly());
}

// The load rows: the test and additional-mode rows belong to the first
// variant; the per-variant rows show the variant's index and are highlighted.
TEST_F(SegmentPagesTest, LoadRowsFollowTheVariantAndTheAdditionalModes)
{
    document.NormCode = 1;
    // Three additional modes; the rows of the first and the third are looked for, which covers
    // both ends of the range.
    document.cDopRe = 3;
    TPipe copy;
    copy.SetVariantCount(3);
    // Variant 2 is the one displayed later, so it gets a temperature that differs from the other
    // variants.
    copy.Loads[2].Tx = 55.0f;
    struct TCase {
        int Norm, Variant;
        bool Modes;
        const char* Cold;
    };
    // The modes need both a norm that has them and the first variant: norm 7 in variant 0 has
    // none, and norm 1 loses them in variant 2.
    for (const TCase& c : std::vector<TCase>{{1, 0, true, "Холодная температура"},
                                             {7, 0, false, "Холодная температура"},
                                             {1, 2, false, "Холодная температура (2)"}}) {
        document.NormCode = c.Norm;
        document.CurrentVariant = c.Variant;
        LoadBlock(copy);
        CHeader* load = Header(2);
        const std::set<std::string> shown = Shown(load);
        for (const char* mode : {"Температура доп. режим 1", "Давление доп. режим 1", "Температура доп. режим 3",
                                 "Давление доп. режим 3"})
            EXPECT_EQ(c.Modes, shown.count(mode) == 1) << c.Norm << "/" << c.Variant << ": " << mode;
        // The test pressure depends on the variant alone in these cases: it shows under norm 7 as
        // well, but not in variant 2.
        EXPECT_EQ(c.Variant == 0, shown.count("Давление при испытаниях") == 1);
        EXPECT_TRUE(shown.count(c.Cold)) << c.Cold;
        CItem* cold = load->GetItem(0);
        EXPECT_EQ(c.Variant != 0, cold->GetHighlight());
        // Comparing addresses proves that an edit would reach the displayed variant's own load.
        EXPECT_EQ(&copy.Loads[c.Variant].Tx, cold->GetData()) << "bound to the variant shown";
        EXPECT_STREQ(c.Variant == 0 ? "Нагрузка" : "Нагрузка (2)", load->GetName());
        EXPECT_STREQ(c.Variant == 0 ? "Давление" : "Давление (2)", load->GetItem(3)->GetName())
            << "the pressure row shows as \"Давление\"";
    }

    // The design life picked: the current variant only, in dialog mode.
    document.CurrentVariant = 1;
    // Dialog mode, so the pick below may touch the copy and nothing in the document.
    LoadBlock(copy, true);
    CItem* life = Box->FindItemById(1072);
    TPickList list(Box.get());
    ASSERT_TRUE(SegmentRowsCreateList(Box.get(), copy, nullptr, life, &list));
    ASSERT_EQ(5, list.count());
    EXPECT_EQ("400000", list.GetEntry(4));
    list.setCurrentRow(4);
    bool accept = true;
    EXPECT_TRUE(SegmentRowsPickListClick(Box.get(), copy, nullptr, life, &list, accept));
    // The chosen life goes to variant 1, the current one, and variant 0 keeps its 0.
    EXPECT_EQ(400000.0f, copy.Loads[1].Resource);
    EXPECT_EQ(0.0f, copy.Loads[0].Resource);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

// The amplitude: norms 0 and 8 from the material's curve, norm 1 with at
// least 3000 cycles and the temperature notes; an apply that changes
// nothing leaves no empty undo step.
TEST_F(SegmentPagesTest, TheAllowableAmplitudeByNorm)
{
    for (TPipe* pipe : Pipes) {
        // The amplitude under norms 0 and 8 is computed from the pipe's moduli, strengths and
        // contraction, so both pipes get a full set of them.
        pipe->Ex = pipe->Er = 2.0e5f;
        pipe->Rmt = 450.0f;
        pipe->Rpt = 300.0f;
        pipe->Zr = 50.0f;
        document.SelectSegment(pipe);
    }
    for (int norm : {0, 8}) {
        document.NormCode = norm;
        TPipe copy;
        // Copies the segment part alone, which is all that the row block works on.
        copy.TSegment::Assign(*Pipes[0]);
        LoadBlock(copy, true);
        // The script changes nothing but the cycle number; the amplitude has to be computed by the
        // code behind the button.
        modal.GapAES = [](TGapAESDlgData& data) {
            data.NC = 5000;
            return true;
        };
        CItem* gap = Box->FindItemById(1086);
        EXPECT_EQ(isEditButton, gap->GetStyle());
        EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, gap, "Труба", false));
        EXPECT_EQ(5000, copy.Loads[0].NC);
        // The same formula is called with the copy's own data, so the test checks which inputs are
        // taken and not the formula itself.
        EXPECT_FLOAT_EQ(copy.AllowableAmplitude(5000, copy.Loads[0].Rcy, 50.0f, copy.Nsig, copy.Nn, copy.Ksig),
                        copy.Loads[0].GAP);
        EXPECT_EQ(0, document.GetUndoList().GetCount()) << "dialog mode changes the copy only";

        // Docked: every selected pipe takes the amplitude of its own material;
        // the results of every analysis but the modes become stale.
        Pipes[1]->Rmt = 500.0f;
        LoadBlock(copy, false);
        // Cleared, so the mask read after the click comes from that click.
        document.SetStaleResults(0);
        EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, Box->FindItemById(1086), "Труба", false));
        ASSERT_EQ(1, document.GetUndoList().GetCount());
        EXPECT_EQ(29, document.GetStaleResults());
        EXPECT_EQ(5000, Pipes[0]->Loads[0].NC);
        EXPECT_FLOAT_EQ(Pipes[1]->AllowableAmplitude(5000, 0.0f, 50.0f, copy.Nsig, copy.Nn, copy.Ksig),
                        Pipes[1]->Loads[0].GAP);
        // Again with the same values: nothing changes, no step is added.
        EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, Box->FindItemById(1086), "Труба", false));
        EXPECT_EQ(1, document.GetUndoList().GetCount());
        // The step is taken back, because the dialog part of the next norm expects an empty undo
        // list.
        document.Undo();
        EXPECT_EQ(1000, Pipes[0]->Loads[0].NC);
        // Strength and selection are put back, so norm 8 starts from the same state as norm 0.
        Pipes[1]->Rmt = 450.0f;
        for (TPipe* pipe : Pipes)
            document.SelectSegment(pipe);
    }

    document.NormCode = 1;
    // The notes follow each pipe's own class: with a carbon and an austenitic
    // pipe selected the copy's class is not given.
    struct TCase {
        // Operating is the temperature of the first pipe; the second pipe stays at 20 degrees, so
        // any note comes from the first.
        float Operating;
        int Class;
        bool Note;
        bool Mixed;
    };
    // The limit is 370 degrees for class 0 and 450 for class 1, and reaching it is not enough: 370
    // gives no note, 400 and 451 do. In the mixed case the first pipe is of class 0, so its 400
    // degrees are judged by the 370 limit.
    for (const TCase& c : std::vector<TCase>{
             {400.0f, 0, true, false}, {370.0f, 0, false, false}, {451.0f, 1, true, false}, {400.0f, 0, true, true}}) {
        dialogs.Boxes.clear();
        Pipes[0]->Loads[0].Tr = c.Operating;
        Pipes[0]->MatType = c.Class;
        Pipes[1]->MatType = c.Mixed ? 1 : c.Class;
        Pipes[1]->Loads[0].Tr = 20.0f;
        TPipe copy;
        copy.TSegment::Assign(*Pipes[0]);
        // A selection of two classes has no common class, so the copy holds the mark for a value
        // not given, and the note cannot be chosen from the copy.
        copy.MatType = c.Mixed ? IntNotGiven : c.Class;
        LoadBlock(copy, false);
        int shownCycles = 0;
        modal.GapTES = [&](TGapTESDlgData& data) {
            shownCycles = data.NC;
            // An answer below the minimum of 3000, to show that the limit also holds for what the
            // user enters.
            data.NC = 2000;
            return true;
        };
        EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, Box->FindItemById(1086), "Труба", false));
        EXPECT_EQ(3000, shownCycles) << "1000 cycles are raised to 3000";
        EXPECT_EQ(3000, copy.Loads[0].NC) << "2000 entered stores 3000";
        ASSERT_EQ(c.Note ? 1u : 0u, dialogs.Boxes.size()) << c.Operating;
        if (c.Note) {
            // The text must name the limit of the pipe's own class and not the other one.
            EXPECT_NE(std::string::npos, dialogs.Boxes[0].find(c.Class == 0 ? "370 град" : "450 град"));
            EXPECT_EQ(std::string::npos, dialogs.Boxes[0].find(c.Class == 0 ? "450 град" : "370 град"));
        }
    }
}

// Under norm 1 the amplitude is read off the built-in curves: in dialog mode
// by the page's elbow flag, docked by whether each selected segment is an
// elbow; the apply stores it with the cycles as one undo step.
TEST_F(SegmentPagesTest, TheNormOneAmplitudeComesFromTheCurves)
{
    // The curve between its two neighbouring points, linear in lg N, cut
    // toward zero.
    const auto between = [](double n0, double a0, double n1, double a1, double n) {
        // Goes back from the right-hand point along the slope in lg N. For 5000 cycles between
        // (1000, 380) and (7000, 220) that is 220 + 160 * (3.845 - 3.699) / 0.845 = 247.7, cut to
        // 247.
        return std::trunc(a1 - (std::log10(n1) - std::log10(n)) * (a1 - a0) / (std::log10(n1) - std::log10(n0)));
    };
    document.NormCode = 1;
    struct TCase {
        int Class;
        bool Elbow;
        int Cycles;
        double Expected;
    };
    // The first four cases ask for 5000 cycles and differ in class and shape, so each meets a
    // curve of its own. The last two try a point given in the curve, where nothing is
    // interpolated, and a number past its end, which yields 0.
    const std::vector<TCase> dialogCases{
        {0, false, 5000, between(1000, 380, 7000, 220, 5000)},   // 247
        {1, false, 5000, between(1000, 450, 16000, 200, 5000)},  // 304
        {0, true, 5000, between(1800, 500, 10000, 280, 5000)},   // 368
        {1, true, 5000, between(3000, 500, 10000, 360, 5000)},   // 440
        {0, false, 20000, 150.0},                                // a point of the curve
        {0, false, 200000, 0.0},                                 // past the curve's end
    };
    for (const TCase& c : dialogCases) {
        TPipe copy;
        copy.TSegment::Assign(*Pipes[0]);
        // In dialog mode the class is taken from the copy.
        copy.MatType = c.Class;
        LoadBlock(copy, true);
        modal.GapTES = [&](TGapTESDlgData& data) {
            data.NC = c.Cycles;
            return true;
        };
        // The last argument is the page's elbow flag, which decides between the pipe and the elbow
        // curve while there is only a copy to go by.
        EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, Box->FindItemById(1086), "Труба", c.Elbow));
        EXPECT_FLOAT_EQ(static_cast<float>(c.Expected), copy.Loads[0].GAP)
            << c.Class << " " << c.Elbow << " " << c.Cycles;
        EXPECT_EQ(0, document.GetUndoList().GetCount()) << "dialog mode changes the copy only";
    }

    // Docked over two selected pipes of class 1: both take the pipe curve.
    for (TPipe* pipe : Pipes) {
        // 100 degrees is below both temperature limits, so no note gets in the way.
        pipe->Loads[0].Tr = 100.0f;
        document.SelectSegment(pipe);
    }
    // Kept so the undo can be checked against the true old amplitude and not an assumed one.
    const float before = Pipes[1]->Loads[0].GAP;
    TPipe copy;
    copy.TSegment::Assign(*Pipes[0]);
    copy.MatType = 1;
    LoadBlock(copy, false);
    modal.GapTES = [](TGapTESDlgData& data) {
        data.NC = 5000;
        return true;
    };
    EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, Box->FindItemById(1086), "Труба", false));
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    for (TPipe* pipe : Pipes) {
        EXPECT_EQ(5000, pipe->Loads[0].NC);
        // This is the 304 of the second dialog case: 200 + 250 * 0.505 / 1.204 = 304.9, cut.
        EXPECT_FLOAT_EQ(static_cast<float>(between(1000, 450, 16000, 200, 5000)), pipe->Loads[0].GAP);
    }
    document.Undo();
    EXPECT_EQ(1000, Pipes[1]->Loads[0].NC);
    EXPECT_FLOAT_EQ(before, Pipes[1]->Loads[0].GAP);

    // Docked over an elbow, with the page's flag off: the elbow's own curve.
    TElbow* elbow = MakeElbow();
    ASSERT_NE(nullptr, elbow);
    elbow->Loads[0].Tr = 100.0f;
    // The pipes leave the selection; otherwise the click would change them as well.
    document.ClearSelection();
    document.SelectSegment(elbow);
    TElbow elbowCopy;
    elbowCopy.TSegment::Assign(*elbow);
    elbowCopy.MatType = 0;
    LoadBlock(elbowCopy, false);
    // The flag says pipe, yet the segment is an elbow. Docked, the segment itself decides, so 5000
    // cycles give 368 from the elbow curve and not 247. The script from the pipe part is still in
    // place and supplies the cycles.
    EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), elbowCopy, nullptr, Box->FindItemById(1086), "Отвод", false));
    EXPECT_EQ(5000, elbow->Loads[0].NC);
    EXPECT_FLOAT_EQ(static_cast<float>(between(1800, 500, 10000, 280, 5000)), elbow->Loads[0].GAP);
}

// The temperature history: a new one for the copy's material kind, none
// past ten, none for a mixed metal and polymer selection.
TEST_F(SegmentPagesTest, ANewTemperatureHistory)
{
    document.NormCode = 202;
    TPipe copy;
    copy.SetVariantCount(1);
    copy.MatDB = 0;
    // The copy's flag decides the kind of a new history, so this one must come out as a polymer
    // history.
    copy.PolymerFlag = 1;
    LoadBlock(copy, true);
    CItem* history = Box->FindItemById(1101);
    EXPECT_STREQ("Не задана", history->GetText());
    bool polymer = false;
    // The record is looked at while the dialog has it, which shows that its kind is set before the
    // user sees it.
    modal.THistory = [&](TTHistory& record) {
        polymer = record.IsPolymer();
        return true;
    };
    TPickList list(Box.get());
    ASSERT_TRUE(SegmentRowsCreateList(Box.get(), copy, nullptr, history, &list));
    // The entry for a new history is the last one, whatever number of histories comes before it.
    list.setCurrentRow(list.count() - 1);
    EXPECT_EQ("Новая...", list.GetEntry(list.count() - 1));
    bool accept = true;
    EXPECT_TRUE(SegmentRowsPickListClick(Box.get(), copy, nullptr, history, &list, accept));
    EXPECT_TRUE(polymer);
    ASSERT_EQ(1, document.THistories.GetCount());
    // The stored number counts from 0 and the text from 1: index 0 reads \" 1\", followed by the
    // kind.
    EXPECT_EQ(0, copy.TH);
    EXPECT_STREQ(" 1 (полимер)", history->GetText());

    // Metal and polymer are both selected, so the copy has no common flag and the kind of a new
    // history cannot be told.
    copy.PolymerFlag = IntNotGiven;
    // The same list object is filled a second time and must be emptied first, or the count below
    // would include the old entries.
    list.clear();
    ASSERT_TRUE(SegmentRowsCreateList(Box.get(), copy, nullptr, history, &list));
    ASSERT_EQ(2, list.count());
    list.setCurrentRow(1);
    EXPECT_TRUE(SegmentRowsPickListClick(Box.get(), copy, nullptr, history, &list, accept));
    EXPECT_FALSE(accept);
    ASSERT_FALSE(dialogs.Balloons.empty());
    EXPECT_EQ("Не удалось определить тип температурной истории (для металла или полимера)!",
              dialogs.Balloons.back());
    EXPECT_EQ(1, document.THistories.GetCount());

    // Filled up to the limit of ten; the next call must return -1, tell the user and leave the
    // count alone.
    while (document.THistories.GetCount() < 10)
        document.THistories.Append(new TTHistory());
    EXPECT_EQ(-1, AddTemperatureHistory(false));
    EXPECT_EQ("Невозможно добавить температурную историю!", dialogs.Boxes.back());
    EXPECT_EQ(10, document.THistories.GetCount());
}

// Docked on two pipes: a listed history and a design life picked reach both
// pipes; with results kept («Нет») the design life is refused.
TEST_F(SegmentPagesTest, HistoryAndDesignLifeOnTheSelection)
{
    document.NormCode = 202;
    for (int i = 0; i < 2; ++i)
        document.THistories.Append(new TTHistory());
    for (TPipe* pipe : Pipes)
        document.SelectSegment(pipe);
    TPipe copy;
    // The copy starts as the first pipe, the way a docked page loads it.
    copy.TSegment::Assign(*Pipes[0]);
    LoadBlock(copy);
    auto pick = [&](int id, int entry) {
        CItem* item = Box->FindItemById(id);
        TPickList list(Box.get());
        EXPECT_TRUE(SegmentRowsCreateList(Box.get(), copy, nullptr, item, &list));
        list.setCurrentRow(entry);
        bool accept = true;
        EXPECT_TRUE(SegmentRowsPickListClick(Box.get(), copy, nullptr, item, &list, accept));
        return accept;
    };
    // Entry 1 is the second history and is stored as 1, shown as \" 2\".
    pick(1101, 1);
    // Entry 2 of the design lives is 200000; it goes to the load of the current variant in both
    // pipes.
    pick(1072, 2);
    for (TPipe* pipe : Pipes) {
        EXPECT_EQ(1, pipe->TH);
        EXPECT_EQ(200000.0f, pipe->Loads[0].Resource);
    }
    EXPECT_STREQ(" 2", Box->FindItemById(1101)->GetText()) << "the block shows the history taken";
    const int steps = document.GetUndoList().GetCount();
    EXPECT_EQ(2, steps);

    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    shell.Answers = {IDNO};
    // Entry 4 would be 400000. The question is answered with no, so both pipes keep 200000 and no
    // step is added.
    EXPECT_FALSE(pick(1072, 4));
    for (TPipe* pipe : Pipes)
        EXPECT_EQ(200000.0f, pipe->Loads[0].Resource);
    EXPECT_EQ(steps, document.GetUndoList().GetCount());
}

// The base pipe rows by norm; the tee flag locks the sizes.
// "Суммарный" is the factored sum of the current variant: from the copy in
// the frame dialog, from the selection on the docked page (empty when the
// selected pipes differ); the per-variant rows carry the variant's number.
TEST_F(SegmentPagesTest, TheTotalWeightIsTheFactoredSumOfTheCurrentVariant)
{
    document.AddLoadVariant("Второй", 0, nullptr);
    for (TPipe* pipe : Pipes) {
        pipe->SetVariantCount(2);
        pipe->Qmat = 1.0f;
        pipe->Qiso = 0.5f;
        // The first variant gets a product weight of its own, which would spoil the sum if the
        // wrong variant were read.
        pipe->Loads[0].PipeQpro = 7.0f;
        TSegmentLoad& load = pipe->Loads[1];
        load.Kmat = 1.1f;
        load.Kpro = 1.2f;
        load.Kiso = 1.3f;
        load.PipeQpro = 2.0f;
        load.PipeQ3 = -0.75f;
        document.SelectSegment(pipe);
    }
    document.CurrentVariant = 1;
    // 1.1 * 1 + 1.2 * 2 + 1.3 * 0.5 = 4.15: each overload factor multiplies the weight it belongs
    // to.
    const float expected = 1.1f * 1.0f + 1.2f * 2.0f + 1.3f * 0.5f;
    // The embedded page comes first and the docked one last, because the check after the loop
    // needs the docked page still held in Owned.
    for (bool embedded : {true, false}) {
        auto* page = new TPipePage();
        Owned.reset(page);
        page->SetEmbedded(embedded);
        ASSERT_TRUE(page->InitRows());
        page->LoadFromElement(Pipes[0]);
        ASSERT_TRUE(page->Refresh());
        CItem* total = page->AttributeBox->FindItemByName("Суммарный");
        ASSERT_NE(nullptr, total);
        // A small tolerance, since the order in which the floats are added may differ from the
        // line above.
        EXPECT_NEAR(expected, total->GetRealValue(), 1e-5) << embedded;
        EXPECT_TRUE(total->GetReadOnly());
        // Looked up by the caption with the index of variant 1, so the row is found only if the
        // caption carries it.
        CItem* product = page->AttributeBox->FindItemByName("Продукта (1)");
        ASSERT_NE(nullptr, product) << embedded;
        EXPECT_TRUE(product->GetHighlight());
        EXPECT_STREQ("2", product->GetText());
        auto* loads = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Дополнительная распределенная нагрузка (1)"));
        ASSERT_NE(nullptr, loads) << embedded;
        EXPECT_STREQ("-0.75", loads->FindByName("По оси Z (1)")->GetText());
    }
    // Docked over two pipes of different insulation weights: no common total.
    Pipes[1]->Qiso = 1.5f;
    // The second pipe now weighs 1.1 + 2.4 + 1.95 = 5.45 against 4.15 for the first. The docked
    // page has no single number to show and leaves the text empty.
    ASSERT_TRUE(Owned->Refresh());
    EXPECT_STREQ("", Owned->AttributeBox->FindItemByName("Суммарный")->GetText());
    document.CurrentVariant = 0;
}

// Runs the section group of a pipe page and of an elbow page through several norms, then a page
// marked as part of a tee.
TEST_F(SegmentPagesTest, PipeSectionRowsByNormAndOnATeePage)
{
    struct TCase {
        int Norm;
        bool Elbow;
        std::vector<const char*> Shows, Hides;
    };
    // The two entries for norm 702 differ in the page alone: the tolerance for choosing from the
    // catalogue shows for a pipe and not for an elbow.
    const std::vector<TCase> cases = {
        {7, false,
         {"Минусовый допуск на толщину стенки", "Технологическая прибавка", "Прибавка на коррозию",
          "Прибавка дополнительная"},
         {"Допуск на утонение", "Скорость коррозии"}},
        {4, false, {"Допуск на утонение", "Толщина изоляции"}, {"Минусовый допуск на толщину стенки"}},
        {702, false, {"Минусовый допуск на изготовление по толщине стенки (подбор из сортаментов)"}, {}},
        {702, true, {}, {"Минусовый допуск на изготовление по толщине стенки (подбор из сортаментов)"}},
        {302, false, {"Скорость внутренней коррозии", "Скорость наружной коррозии"}, {}},
        {202, false, {"Скорость коррозии"}, {"Скорость наружной коррозии"}},
    };
    // The elbow is put into the run once, before the loop, and the first pipe stays in use for the
    // pipe pages beside it.
    TElbow* elbow = MakeElbow();
    for (const TCase& c : cases) {
        document.NormCode = c.Norm;
        // Both kinds of page are handled through their common base, since the checks need nothing
        // but the box.
        TBasePipePage* page = c.Elbow ? static_cast<TBasePipePage*>(DockedElbowPage(elbow)) : nullptr;
        if (!c.Elbow) {
            auto* pipePage = new TPipePage();
            Owned.reset(pipePage);
            pipePage->InitRows();
            pipePage->LoadFromElement(Pipes[0]);
            EXPECT_TRUE(pipePage->Refresh());
            page = pipePage;
        }
        // The group is found by its caption, as its position differs with the page and the norm.
        const CHeader* section = nullptr;
        for (int i = 0; i < page->AttributeBox->GetHeaderCount(); ++i)
            if (std::string(page->AttributeBox->GetHeader(i)->GetName()) == "Сечение")
                section = page->AttributeBox->GetHeader(i);
        ASSERT_NE(nullptr, section);
        const std::set<std::string> shown = Shown(section);
        for (const char* caption : c.Shows)
            EXPECT_TRUE(shown.count(caption)) << c.Norm << ": " << caption;
        for (const char* caption : c.Hides)
            EXPECT_FALSE(shown.count(caption)) << c.Norm << ": " << caption;
        EXPECT_EQ(c.Norm == 7, page->AttributeBox->FindItemById(1146)->GetVisible()) << "autofrettage";
    }

    document.NormCode = 7;
    auto* tee = new TPipePage();
    Owned.reset(tee);
    // Set before InitRows and loading, so the rows are made and filled with the page already known
    // as a tee page.
    tee->TeeFlag = 1;
    tee->InitRows();
    tee->LoadFromElement(Pipes[0]);
    EXPECT_TRUE(tee->Refresh());
    // The tee sets these sizes, so the rows can be read and not typed into.
    EXPECT_TRUE(tee->AttributeBox->FindItemById(1131)->GetReadOnly());
    EXPECT_TRUE(tee->AttributeBox->FindItemById(1144)->GetReadOnly());
    EXPECT_FALSE(tee->AttributeBox->FindItemById(10203040)->GetVisible());
    CItem* autofrettage = tee->AttributeBox->FindItemById(1146);
    EXPECT_FALSE(static_cast<CHeader*>(autofrettage)->GetItem(0)->GetVisible()) << "no pressure while autofrettage is off";
}

// The weights by hand: material and product by density, in dialog mode on
// the copy and docked on the selection.
TEST_F(SegmentPagesTest, WeightsByDensityInDialogModeAndOnTheSelection)
{
    auto* page = new TPipePage();
    Owned.reset(page);
    // The page must know that it is embedded before its rows are made, because the rows differ
    // between the two modes.
    page->SetEmbedded(true);
    page->InitRows();
    page->LoadFromElement(Pipes[0]);
    page->Refresh();
    // Refers to the copy inside the page, so it is good until Owned is given another page.
    TPipe& copy = *page->GetPipeCopy();
    std::string caption;
    modal.Rho = [&](TRhoDlgData& data) {
        caption = data.Caption;
        data.Value = 7.85f;
        return true;
    };
    EXPECT_TRUE(page->EditMaterialWeight(copy));
    EXPECT_EQ("Погонный вес материала трубы", caption);
    // (109.5^2 - 101.5^2) mm^2 at 7.85 t/m3.
    EXPECT_NEAR(1688.0 * 7.85 * 3.081902373604326e-05, copy.Qmat, 1e-6);
    modal.Rho = [&](TRhoDlgData& data) {
        caption = data.Caption;
        data.Value = 1.0f;
        return true;
    };
    EXPECT_TRUE(page->EditProductWeight(copy));
    EXPECT_EQ("Погонный вес продукта", caption);
    // The product fills the bore, so the inner radius of 101.5 is squared by itself and nothing is
    // taken off.
    EXPECT_NEAR(101.5 * 101.5 * 3.081902373604326e-05, copy.Loads[0].PipeQpro, 1e-6);
    EXPECT_EQ(0.0f, Pipes[0]->Qmat) << "the model waits for OK";

    modal.Rho = nullptr;
    EXPECT_FALSE(page->EditMaterialWeight(copy)) << "Cancel";
    const float weight = copy.Qmat;
    modal.Rho = [](TRhoDlgData& data) {
        // The bit pattern is a NaN, the form in which an empty number field arrives. The dialog is
        // accepted, yet no weight may be computed from it.
        data.Value = std::bit_cast<float>(0x7FFFFFFF);
        return true;
    };
    EXPECT_FALSE(page->EditMaterialWeight(copy)) << "an empty density computes nothing";
    EXPECT_FLOAT_EQ(weight, copy.Qmat);

    // Docked over both pipes: one step for the selection.
    for (TPipe* pipe : Pipes)
        document.SelectSegment(pipe);
    // A wall of 10 gives the second pipe an inner radius of 99.5, so a weight computed once from
    // the copy would be wrong for it.
    Pipes[1]->S = 10.0f;
    auto* docked = new TPipePage();
    Owned.reset(docked);
    docked->InitRows();
    docked->LoadFromElement(Pipes[0]);
    docked->Refresh();
    modal.Rho = [](TRhoDlgData& data) {
        data.Value = 7.85f;
        return true;
    };
    EXPECT_TRUE(docked->EditMaterialWeight(*docked->GetPipeCopy()));
    EXPECT_NEAR(1688.0 * 7.85 * 3.081902373604326e-05, Pipes[0]->Qmat, 1e-6);
    // 109.5^2 - 99.5^2 = 2090, which gives about 0.506 N/mm at the same density, against 0.408 for
    // the first pipe.
    EXPECT_NEAR((109.5 * 109.5 - 99.5 * 99.5) * 7.85 * 3.081902373604326e-05, Pipes[1]->Qmat, 1e-6);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Учёт плотности", document.GetUndoList().Last()->GetName());
}

// Insulation by layers: the one seeded layer from the pipe's own thickness
// and density, the answer's layers back on the copy (dialog mode) or on the
// selection as one step (docked), nothing on Cancel.
TEST_F(SegmentPagesTest, InsulationLayersSeedFromThePipeAndComeBackAsItsWeight)
{
    const double k = 3.081902373604326e-05; // pi * g, per mm^2 at t/m3
    auto ring = [](double inner, double outer) { return outer * outer - inner * inner; };
    // The first layer runs from 109.5 to 119.5 and the second on top of it to 139.5. That is 0.2 *
    // 2290 + 0.1 * 5180 = 976, and times k about 0.0301.
    const float twoLayers = static_cast<float>(k * (0.2 * ring(109.5, 119.5) + 0.1 * ring(119.5, 139.5)));
    std::vector<std::pair<float, float>> seeded;
    bool answer = true;
    // The script notes the layers it was given and then replaces them, even when it is going to
    // answer no. A cancelled dialog must therefore not let the changed layers through.
    modal.MnogoRho = [&](TInsulationLayers& layers) {
        seeded.clear();
        for (int i = 0; i < layers.GetCount(); ++i)
            seeded.emplace_back(layers.GetLayer(i)->Thickness, layers.GetLayer(i)->Density);
        layers.Clear();
        layers.Add(10.0f, 0.2f);
        layers.Add(20.0f, 0.1f);
        return answer;
    };

    auto* page = new TPipePage();
    Owned.reset(page);
    page->SetEmbedded(true);
    page->InitRows();
    page->LoadFromElement(Pipes[0]);
    page->Refresh();
    TPipe& copy = *page->GetPipeCopy();
    copy.Siso = 10.0f;
    // The weight of one layer 10 thick at density 0.3. The page has to work backwards from it to
    // the density it offers.
    copy.Qiso = static_cast<float>(k * 0.3 * ring(109.5, 119.5));
    EXPECT_TRUE(page->EditInsulation(copy));
    ASSERT_EQ(1u, seeded.size());
    EXPECT_FLOAT_EQ(10.0f, seeded[0].first);
    EXPECT_NEAR(0.3f, seeded[0].second, 1e-5f);
    // This is the density entered for the inner layer and not the mean of the two, which would be
    // 976 / 7470, about 0.13.
    EXPECT_FLOAT_EQ(0.2f, copy.RhoIso);
    // The thickness is the sum of the layers, 10 + 20.
    EXPECT_FLOAT_EQ(30.0f, copy.Siso);
    EXPECT_NEAR(twoLayers, copy.Qiso, 1e-7f);
    EXPECT_NE(30.0f, Pipes[0]->Siso) << "the model waits for OK";
    // Cancel: the copy as it was; a thickness not given seeds 0.
    answer = false;
    // A thickness not given cannot be divided by, so the layer is offered with 0, and after the
    // cancel the field must still read as not given.
    copy.Siso = RealNotGiven();
    const float weight = copy.Qiso;
    EXPECT_FALSE(page->EditInsulation(copy));
    EXPECT_EQ(0.0f, seeded.at(0).first);
    EXPECT_TRUE(IsRealNotGiven(copy.Siso));
    EXPECT_EQ(weight, copy.Qiso);

    // Docked over both pipes: one step.
    answer = true;
    for (TPipe* pipe : Pipes)
        document.SelectSegment(pipe);
    auto* docked = new TPipePage();
    Owned.reset(docked);
    docked->InitRows();
    docked->LoadFromElement(Pipes[0]);
    docked->Refresh();
    // The copy is loaded from the first pipe, but the layers go to each selected pipe. Both have
    // the same outer radius here, so they end with the same weight.
    EXPECT_TRUE(docked->EditInsulation(*docked->GetPipeCopy()));
    for (TPipe* pipe : Pipes) {
        EXPECT_FLOAT_EQ(30.0f, pipe->Siso);
        EXPECT_NEAR(twoLayers, pipe->Qiso, 1e-7f);
    }
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Учёт изоляции на трубе", document.GetUndoList().Last()->GetName());
}

// The elbow page: its rows by norm, the elbow weight, the diameter fraction
// with each elbow's own diameter, and the catalogue's checks.
TEST_F(SegmentPagesTest, ElbowRowsWeightFractionAndCatalogue)
{
    TElbow* elbow = MakeElbow();
    elbow->Qmat = 0.4f;
    document.NormCode = 3;
    // Type codes are not list positions: under norm 3 code 12 is at entry 5, which the current row
    // below confirms.
    elbow->ElbowType = 12;
    TElbowPage* page = DockedElbowPage(elbow);
    CItem* type = page->AttributeBox->FindItemById(1185);
    EXPECT_TRUE(type->GetVisible());
    EXPECT_STREQ("Штампосв. шов в пл., ф-ф", type->GetText());
    TPickList list(page->AttributeBox);
    EXPECT_TRUE(page->AttributeBox->OnCreateList(type, &list));
    EXPECT_EQ(10, list.count());
    EXPECT_EQ(5, list.currentRow());
    EXPECT_FALSE(page->AttributeBox->FindItemById(1653)->GetVisible()) << "the fraction only in dialog mode";
    ASSERT_NE(nullptr, FindHeaderById(page->AttributeBox, 1189));
    EXPECT_FALSE(FindHeaderById(page->AttributeBox, 1189)->GetVisible()) << "stability only under 202";

    document.NormCode = 202;
    // The cut angle belongs to type 1, while the stability group shows for both types, because it
    // follows the norm.
    for (int code : {1, 0}) {
        elbow->ElbowType = code;
        page = DockedElbowPage(elbow);
        EXPECT_EQ(code == 1, page->AttributeBox->FindItemByName("Угол скоса секторного отвода")->GetVisible());
        EXPECT_TRUE(FindHeaderById(page->AttributeBox, 1189)->GetVisible());
    }

    // In dialog mode: the weight by hand, confirmed unchanged.
    auto* dialogPage = new TElbowPage();
    Owned.reset(dialogPage);
    dialogPage->SetEmbedded(true);
    dialogPage->InitRows();
    dialogPage->LoadFromElement(elbow);
    dialogPage->Refresh();
    // Embedded, the group is not made at all; docked under norm 3 it existed and was hidden.
    EXPECT_EQ(nullptr, FindHeaderById(dialogPage->AttributeBox, 1189));
    TElbow& copy = *dialogPage->GetElbowCopy();
    EXPECT_NEAR(90.0f, copy.TemplateAngle, 1e-3f);
    float shown = 0.0f;
    // The answer is left as offered. The weight therefore goes from linear to whole and back
    // again, and must come out unchanged.
    modal.Rho = [&](TRhoDlgData& data) {
        shown = data.Value;
        return true;
    };
    CItem* material = dialogPage->AttributeBox->FindItemById(1144);
    EXPECT_TRUE(dialogPage->EditElbowWeight(material));
    // The elbow weighs its arc length times the linear weight: 90 degrees at radius 300 is 471.2
    // mm, times 0.4 N/mm and divided by 9.81 about 19.2 kg.
    EXPECT_NEAR(90.0 * 0.017453292519943295 * 300.0 * 0.4 / 9.81, shown, 1e-3);
    EXPECT_NEAR(0.4f, copy.Qmat, 1e-6f);
    // Without a radius the arc has no length and no linear weight can be found from the whole one,
    // so the user is told and the edit ends.
    copy.R = 0.0f;
    EXPECT_FALSE(dialogPage->EditElbowWeight(material));
    EXPECT_EQ("Не задан радиус отвода!", dialogs.Balloons.back());
    copy.R = 300.0f;


    // The fraction: each elbow its own diameter times it.
    dialogPage->DiameterFraction = 1;
    // With the fraction on, this field holds a multiple of the diameter and not millimetres.
    copy.R = 1.5f;
    // The diameters differ in a mixed selection, so the copy has none to offer, and each elbow
    // must use its own: 1.5 * 219 = 328.5 and 1.5 * 273 = 409.5.
    copy.Dh = RealNotGiven();
    TElbow other;
    other.Dh = 273.0f;
    dialogPage->ApplyToElement(elbow);
    dialogPage->ApplyToElement(&other);
    EXPECT_FLOAT_EQ(328.5f, elbow->R);
    EXPECT_FLOAT_EQ(409.5f, other.R);
    EXPECT_EQ(1.5f, copy.R) << "the copy keeps the fraction";
    // Back to plain millimetres and a known diameter, so the catalogue part does not inherit the
    // fraction.
    dialogPage->DiameterFraction = 0;
    copy.Dh = 219.0f;

    // The catalogue: a radius of half the diameter is refused.
    struct TCase {
        float Dh, S, R;
        bool Taken;
    };
    // The first radius is just half of 219, so the bend has no inner side left. The wall of 120 in
    // the second case is more than the pipe's own radius. The accepted case comes last, because
    // its diameter of 273 stays in the copy.
    for (const TCase& c : std::vector<TCase>{{219.0f, 8.0f, 109.5f, false}, {219.0f, 120.0f, 300.0f, false},
                                             {273.0f, 10.0f, 400.0f, true}}) {
        modal.DetailSort = [&](TDetailSortRequest& request) {
            EXPECT_EQ(19, request.Kind);
            auto* found = static_cast<TElbow*>(request.Target);
            found->Dh = c.Dh, found->S = c.S, found->R = c.R;
            return true;
        };
        EXPECT_EQ(c.Taken, dialogPage->SelectFromCatalogue()) << c.R;
        EXPECT_EQ(c.Taken ? 273.0f : 219.0f, copy.Dh);
        if (!c.Taken) {
            EXPECT_EQ("Некорректные данные отвода", dialogs.Balloons.back());
        }
    }

    // Docked: the selected elbow's weight; 100 entered gives its linear weight.
    elbow->R = 300.0f;
    elbow->Qmat = 0.4f;
    page = DockedElbowPage(elbow);
    modal.Rho = [&](TRhoDlgData& data) {
        shown = data.Value;
        data.Value = 100.0f;
        return true;
    };
    EXPECT_TRUE(page->EditElbowWeight(page->AttributeBox->FindItemById(1144)));
    // GetBendAngle is in radians here, so angle times radius is the arc length directly.
    EXPECT_NEAR(elbow->GetBendAngle() * 300.0f * 0.4f / 9.81f, shown, 1e-3f);
    // The reverse way: 100 kg * 9.81 spread over the arc of 471.2 mm gives about 2.08 N/mm.
    EXPECT_NEAR(9.81f * 100.0f / (elbow->GetBendAngle() * 300.0f), elbow->Qmat, 1e-5f);
    EXPECT_FLOAT_EQ(elbow->Qmat, page->GetElbowCopy()->Qmat);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Учёт веса отвода", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_FLOAT_EQ(0.4f, elbow->Qmat);
}

// The elbow page's lists: the type by its code for the norm, the joint, the
// diameter fraction's radius row and the two weights of row 1144; docked a
// pick applies as one step, in the frame dialog only the copy changes.
TEST_F(SegmentPagesTest, ElbowListPicksStoreCodesAndRunTheirDialogs)
{
    TElbow* elbow = MakeElbow();
    elbow->Qmat = 0.4f;
    document.NormCode = 3;
    // Starts from the code of the first entry, so that picking entry 5 is a real change.
    elbow->ElbowType = ElbowTypeFromIndex(3, 0);
    auto pick = [](TPrpPage* page, int id, int entry) {
        CItem* item = page->AttributeBox->FindItemById(id);
        TPickList list(page->AttributeBox);
        EXPECT_TRUE(page->AttributeBox->OnCreateList(item, &list)) << id;
        list.setCurrentRow(entry);
        bool accept = true;
        page->AttributeBox->OnPickListClick(item, &list, accept);
        return accept;
    };

    TElbowPage* page = DockedElbowPage(elbow);
    EXPECT_TRUE(pick(page, 1185, 5));
    EXPECT_EQ(12, elbow->ElbowType) << "the code at index 5 under this norm, not the index";
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Редактирование свойств", document.GetUndoList().Last()->GetName());
    // The joint, unlike the type, is stored as the entry itself.
    EXPECT_TRUE(pick(page, 1187, 2));
    EXPECT_EQ(2, elbow->JointType);
    EXPECT_EQ(2, document.GetUndoList().GetCount());
    document.Undo();
    // Both picks are undone, so the refusals below start from an empty list and the first type.
    document.Undo();
    EXPECT_EQ(ElbowTypeFromIndex(3, 0), elbow->ElbowType);
    // Results kept at the question: both picks refused, silently.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    dialogs.Balloons.clear();
    const std::int32_t joint = elbow->JointType;
    shell.Answers = {IDNO, IDNO};
    EXPECT_FALSE(pick(page, 1185, 5));
    // The entry must differ from the stored joint: a pick that changes nothing could pass without
    // the question, and the second answer would go unused.
    EXPECT_FALSE(pick(page, 1187, joint == 2 ? 1 : 2));
    EXPECT_EQ(ElbowTypeFromIndex(3, 0), elbow->ElbowType);
    EXPECT_EQ(joint, elbow->JointType);
    EXPECT_TRUE(dialogs.Balloons.empty());
    EXPECT_TRUE(document.HasAnyResults());
    EXPECT_EQ(0, document.GetUndoList().GetCount());

    auto* framed = new TElbowPage();
    Owned.reset(framed);
    framed->SetEmbedded(true);
    framed->InitRows();
    framed->LoadFromElement(elbow);
    framed->Refresh();
    // The results are still loaded, yet nothing is asked, since the pick changes the copy and
    // leaves the model alone.
    EXPECT_TRUE(pick(framed, 1185, 5));
    EXPECT_EQ(12, framed->GetElbowCopy()->ElbowType);
    EXPECT_EQ(ElbowTypeFromIndex(3, 0), elbow->ElbowType) << "nothing before OK";
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    CItem* radius = framed->AttributeBox->FindItemById(1184);
    // A row without units may return null, which cannot be made into a string, so null is turned
    // into empty text.
    auto units = [radius] { return std::string(radius->GetUnits() != nullptr ? radius->GetUnits() : ""); };
    // Entry 1 switches the fraction on: the radius row starts from 1.5 and loses its unit, since
    // it is now a multiple of the diameter. Entry 0 brings the unit back and the value 0.
    pick(framed, 1653, 1);
    EXPECT_EQ(1, framed->DiameterFraction);
    EXPECT_FLOAT_EQ(1.5f, std::stof(radius->GetText()));
    EXPECT_EQ("", units());
    pick(framed, 1653, 0);
    EXPECT_EQ(0, framed->DiameterFraction);
    EXPECT_FLOAT_EQ(0.0f, std::stof(radius->GetText()));
    EXPECT_NE("", units());

    // Row 1144: "1" the elbow's weight, "0" the material's; the row keeps its text.
    framed->GetElbowCopy()->R = 300.0f;
    std::vector<std::string> captions;
    modal.Rho = [&captions](TRhoDlgData& data) {
        captions.push_back(data.Caption);
        // Both dialogs are cancelled; the captions collected tell which of them each entry opened.
        return false;
    };
    EXPECT_FALSE(pick(framed, 1144, 1));
    EXPECT_FALSE(pick(framed, 1144, 0));
    // The extra brackets keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"Вес отвода", "Погонный вес материала трубы"}), captions);
}

// GUI: docked, an edit applies as one undo step and undo gives the model
// back; in the frame dialog only the copy changes until OK; a refused text
// keeps the old one.
TEST_F(SegmentPagesTest, TheElbowPageDockedAndInTheFrameDialog)
{
    TElbow* elbow = MakeElbow();
    document.NormCode = 1;
    TElbowPage* page = DockedElbowPage(elbow);
    CItem* radius = page->AttributeBox->FindItemById(1184);
    TypeInto(page->AttributeBox, radius, "400");
    EXPECT_EQ(400.0f, elbow->R);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(300.0f, elbow->R);

    page = DockedElbowPage(elbow);
    radius = page->AttributeBox->FindItemById(1184);
    // Zero is no valid radius. The old text comes back, the elbow is untouched and the user gets a
    // message.
    TypeInto(page->AttributeBox, radius, "0");
    EXPECT_EQ("300", std::string(radius->GetText()));
    EXPECT_EQ(300.0f, elbow->R);
    EXPECT_FALSE(dialogs.Balloons.empty());

    // A row of the segment block: the operating temperature, refreshed.
    CItem* operating = page->AttributeBox->FindItemById(1070);
    CHeader* load = operating->GetParent();
    // The load group is opened and the box rebuilt, so the temperature row is laid out before text
    // is typed into it.
    load->SetExpanded(true);
    page->AttributeBox->Rebuild();
    // Emptied first, so the call found below was caused by this edit.
    shell.Calls.clear();
    TypeInto(page->AttributeBox, operating, "250");
    EXPECT_EQ(250.0f, elbow->Loads[0].Tr);
    EXPECT_NE(std::find(shell.Calls.begin(), shell.Calls.end(), "PlaceElementSheet"), shell.Calls.end());

    TElbow working;
    // The working elbow is filled in two parts, its elbow data and its segment data, as each call
    // covers its own part.
    working.AssignElbowData(*elbow);
    working.TSegment::Assign(*elbow);
    auto* framed = new TElbowPage();
    bool checked = false;
    // Queued before RunPageDialog, which does not return until the dialog closes. The timer fires
    // inside the dialog's own event loop, when the page already sits in its window.
    QTimer::singleShot(0, [&] {
        auto* dialog = static_cast<TFrameDlg*>(framed->window());
        CItem* row = framed->AttributeBox->FindItemById(1184);
        TypeInto(framed->AttributeBox, row, "450");
        EXPECT_EQ(450.0f, framed->GetElbowCopy()->R);
        EXPECT_EQ(300.0f, elbow->R) << "nothing before OK";
        // Set inside the callback, so a timer that never fired would be noticed.
        checked = true;
        // Clicking OK is the last act, since it ends the dialog and with it the life of the row
        // used above.
        QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(RunPageDialog(framed, working));
    EXPECT_TRUE(checked);
    // OK writes to the elbow that was handed in, and the one in the model stays at 300.
    EXPECT_EQ(450.0f, working.R);
    EXPECT_EQ(300.0f, elbow->R);
}

} // namespace

namespace {

// The elbow page as the element sheet shows it for the selection: a row
// typed there reaches the elbow as one step, and undo gives it back.
TEST_F(SegmentPagesTest, TheElbowPageInTheElementSheet)
{
    TElbow* elbow = MakeElbow();
    document.NormCode = 202;
    document.ClearSelection();
    // The selection comes before the pages are built, because the sheet chooses and loads its
    // pages by what is selected.
    document.SelectSegment(elbow);
    auto sheet = std::make_unique<TElementSheet>(nullptr);
    sheet->resize(300, 500);
    sheet->show();
    sheet->BuildPages(false);
    ASSERT_TRUE(sheet->ShowPageByName("Отвод"));
    // The dynamic cast checks that the page found under this name really is the elbow page.
    auto* page = dynamic_cast<TElbowPage*>(sheet->GetCurrentPage());
    ASSERT_NE(nullptr, page);
    // In the sheet the page is docked, so the edit below goes to the model at once, without an OK.
    EXPECT_FALSE(page->IsEmbedded());
    EXPECT_FALSE(page->AttributeBox->FindItemById(1653)->GetVisible());
    EXPECT_TRUE(FindHeaderById(page->AttributeBox, 1189)->GetVisible());
    CItem* radius = page->AttributeBox->FindItemById(1184);
    EXPECT_STREQ("300", radius->GetText());
    TypeInto(page->AttributeBox, radius, "450");
    EXPECT_EQ(450.0f, elbow->R);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Редактирование свойств", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_EQ(300.0f, elbow->R);
    sheet.reset();
}

} // namespace

namespace {

// A pipe at a tee detail whose pieces the tee cannot find (no branch run)
// still takes the amplitude data, within one undo step.
TEST_F(SegmentPagesTest, APipeAtATeeWithoutItsPiecesStillTakesTheAmplitude)
{
    document.NormCode = 0;
    document.GetOrCreateNode(1)->GetOrCreateTroinik()->Form = TeeFormDetail;
    // Makes sure the pipe does count as standing at such a tee; without that the test would pass
    // along the ordinary way.
    ASSERT_TRUE(Pipes[0]->IsAtType2Tee());
    document.SelectSegment(Pipes[0]);
    TPipe copy;
    copy.TSegment::Assign(*Pipes[0]);
    LoadBlock(copy, false);
    modal.GapAES = [](TGapAESDlgData& data) {
        data.NC = 7000;
        return true;
    };
    EXPECT_TRUE(SegmentRowsBtnClick(Box.get(), copy, nullptr, Box->FindItemById(1086), "Труба", false));
    // The cycles are stored although the tee has no pieces to offer, and the undo list holds one
    // step that takes them back to 1000.
    EXPECT_EQ(7000, Pipes[0]->Loads[0].NC);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(1000, Pipes[0]->Loads[0].NC);
}

} // namespace
