// The support pages docked over two selected supports of a run: edits reach
// both supports as one undo step, the link type of a direction cannot change
// in a later load variant, and a rigid 1 stays 1 in any stiffness unit.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Amort.h"
#include "AmortPage.h"
#include "AttributeBox.h"
#include "CommonOpor.h"
#include "CommonOporPage.h"
#include "Damper.h"
#include "DamperPage.h"
#include "Item.h"
#include "LinksOpor.h"
#include "LinksOporPage.h"
#include "PageTestFixture.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {

// ---- general support ----

class SupportPagesTest : public PageTest {};

// Both supports start with one direction of each kind: direction 0 rigid (1), direction 1 elastic,
// direction 2 free (0). SetUp writes nothing to directions 3 to 5. The tests index Stiffness[0],
// [1] and [2] of the page with this layout in mind, so changing a value here changes what they
// prove.
class CommonOporPageTest : public SupportPagesTest {
protected:
    void SetUp() override
    {
        SupportPagesTest::SetUp();
        // The loop tops the document up to two variants however many it starts with. It runs
        // before the supports are placed because stiffness record 1 of each support is written
        // just below.
        while (document.LoadVariants.GetCount() < 2)
            document.AddLoadVariant("Второй", 0, nullptr);
        Supports = Place<TCommonOpor>();
        for (TCommonOpor* s : Supports) {
            for (int v = 0; v < 2; ++v) {
                s->Stiffness.GetData()[v].Values[0] = 1.0f;                   // rigid
                // The two variants get different numbers, so that an edit landing in the wrong
                // variant shows: 2500 must survive an edit made in variant 1, and 2600 must come
                // back after its undo.
                s->Stiffness.GetData()[v].Values[1] = v == 0 ? 2500.0f : 2600.0f; // elastic
                s->Stiffness.GetData()[v].Values[2] = 0.0f;                   // free
            }
        }
    }
    // Reads the model itself, in stored units, and not the page's working copy. Tests compare the
    // two separately, because a refused edit has to leave both alone.
    float K(int support, int variant, int direction) const
    {
        return Supports[support]->Stiffness.GetData()[variant].Values[direction];
    }
    std::vector<TCommonOpor*> Supports;
};

TEST_F(CommonOporPageTest, TheLinkTypeIsGuardedInLaterVariantsInEveryUnit)
{
    // The body runs once per unit on the same supports. The second pass relies on the undo at the
    // end of the first, which brings variant 1 back to 2600.
    for (const int unit : {1, 0}) {
        SCOPED_TRACE(unit);
        // An undo leaves the selection to the document: select both again.
        document.ClearSelection();
        for (TCommonOpor* s : Supports)
            document.SelectElement(s);
        // The unit is chosen before the page is docked, and the factor is read after SetCurrent
        // because it belongs to the current unit. A typed number times f is the stored number.
        PipelineUnitGroups[LinearStiffnessGroup].SetCurrent(unit);
        const float f = PipelineUnitGroups[LinearStiffnessGroup].GetCurrentFactor();
        document.CurrentVariant = 1;
        auto* page = Dock<TCommonOporPage>(Supports);
        // Rigid and free directions show the first variant's value, read-only.
        EXPECT_STREQ("По оси X (1)", page->Stiffness[0]->GetName());
        // The "(1)" in the caption is the zero-based index of the current variant. The highlight
        // goes with it, marking a row whose value belongs to a variant other than the first.
        EXPECT_TRUE(page->Stiffness[0]->GetHighlight());
        // The text is "1" in both units: a rigid link is a mark and not a quantity, so it is not
        // divided by the factor on its way to the row.
        EXPECT_STREQ("1", page->Stiffness[0]->GetText());
        EXPECT_TRUE(page->Stiffness[0]->GetReadOnly());
        EXPECT_TRUE(page->Stiffness[2]->GetReadOnly());
        EXPECT_FALSE(page->Stiffness[1]->GetReadOnly());

        // An elastic direction takes another stiffness, but neither 1 nor 0.
        const int before = Steps();
        Type(page, page->Stiffness[1], "3000");
        EXPECT_FLOAT_EQ(3000.0f * f, K(0, 1, 1));
        EXPECT_FLOAT_EQ(3000.0f * f, K(1, 1, 1));
        EXPECT_FLOAT_EQ(2500.0f, K(0, 0, 1)) << "the first variant is untouched";
        EXPECT_EQ(before + 1, Steps());
        // In this row 1 would turn the elastic link rigid and 0 would free it, so both texts mean
        // a change of type and not a small stiffness. Other numbers remain plain stiffnesses.
        for (const char* text : {"1", "0"}) {
            dialogs.Balloons.clear();
            Type(page, page->Stiffness[1], text);
            // ASSERT and not EXPECT, because the next line indexes the first balloon and must not
            // run on an empty list.
            ASSERT_EQ(1u, dialogs.Balloons.size()) << text;
            EXPECT_EQ("Невозможно изменить тип связи!", dialogs.Balloons[0]);
            EXPECT_EQ(GetApplicationTitle(), dialogs.Titles[0]);
            EXPECT_FLOAT_EQ(3000.0f * f, page->Opor()->Stiffness.GetData()[1].Values[1]) << "refused value kept";
            EXPECT_FLOAT_EQ(3000.0f * f, K(0, 1, 1));
            EXPECT_EQ(before + 1, Steps());
        }
        // A single undo is enough to take 3000 back on both supports, since the two refused texts
        // recorded no step after it. The values return to 2600 and not to the 2500 of the first
        // variant.
        document.Undo();
        EXPECT_FLOAT_EQ(2600.0f, K(0, 1, 1));
        EXPECT_FLOAT_EQ(2600.0f, K(1, 1, 1));
        EXPECT_EQ(1.0f, K(0, 1, 0));
    }
}

TEST_F(CommonOporPageTest, ARigidOneIsStoredAsOneWhateverTheUnit)
{
    PipelineUnitGroups[LinearStiffnessGroup].SetCurrent(1);
    const float f = PipelineUnitGroups[LinearStiffnessGroup].GetCurrentFactor();
    // With a factor of 1 a converted and an unconverted rigid link would look alike, and the
    // checks below would pass without proving anything.
    ASSERT_NE(1.0f, f);
    auto* page = Dock<TCommonOporPage>(Supports);
    EXPECT_STREQ("По оси X", page->Stiffness[0]->GetName());
    EXPECT_STREQ("1", page->Stiffness[0]->GetText());
    // Compared exactly, unlike the elastic values: 1 is the mark for a rigid link, and a value
    // that had gone through division and multiplication by the factor might only come near it.
    EXPECT_EQ(1.0f, page->Opor()->Stiffness.GetData()[0].Values[0]) << "showing changes nothing";

    // An edit of another row applies the copy: the rigid links stay rigid.
    Type(page, page->Friction[0], "0.3");
    // The friction edit carries the page's copy to the supports, stiffnesses included. If the copy
    // held the rigid link converted, this unrelated edit would turn 1 into f on both supports.
    EXPECT_EQ(1.0f, K(0, 0, 0));
    EXPECT_EQ(1.0f, K(1, 0, 0));
    EXPECT_FLOAT_EQ(0.3f, Supports[1]->Ktr1);

    // Typing 1 stores 1, typing 2 stores 2f; the first variant may change type.
    Type(page, page->Stiffness[2], "1");
    EXPECT_EQ(1.0f, K(0, 0, 2));
    Type(page, page->Stiffness[1], "2");
    // 2 is no mark, so it goes through the factor and is stored as 2f, while the 1 typed just
    // before is stored as it stands.
    EXPECT_FLOAT_EQ(2.0f * f, K(1, 0, 1));
    Type(page, page->Stiffness[0], "0");
    EXPECT_EQ(0.0f, K(1, 0, 0));
    EXPECT_TRUE(dialogs.Balloons.empty());
    // Only the last edit is taken back: direction 0 goes from free to rigid again, as an exact 1.
    document.Undo();
    EXPECT_EQ(1.0f, K(1, 0, 0));
}

TEST_F(CommonOporPageTest, InTheFrameDialogTheCheckWritesBackNoFactor)
{
    PipelineUnitGroups[LinearStiffnessGroup].SetCurrent(1);
    auto* page = Dock<TCommonOporPage>(Supports);
    // From here on edits stay in the page's copy. They leave it only through Validate and then
    // ApplyToElement, which is why the step count is still 0 after typing.
    page->SetEmbedded(true);
    Type(page, page->Stiffness[1], "5");
    EXPECT_EQ(0, Steps()) << "nothing applied before OK";
    // The check runs over values that are already converted. Were it to convert them again, the 5
    // typed would end as 5 times the factor squared and the rigid 1 as the factor itself.
    ASSERT_TRUE(page->Validate());
    TCommonOpor target;
    // The target gets two variants, as many as the supports the page was loaded from.
    target.SetVariantCount(2);
    page->ApplyToElement(&target);
    EXPECT_EQ(1.0f, target.Stiffness.GetData()[0].Values[0]);
    EXPECT_FLOAT_EQ(5.0f * PipelineUnitGroups[LinearStiffnessGroup].GetCurrentFactor(),
                    target.Stiffness.GetData()[0].Values[1]);
}

TEST_F(CommonOporPageTest, RangesListsAndTheStiffnessButton)
{
    auto* page = Dock<TCommonOporPage>(Supports);
    struct Case {
        CItem* row;
        const char* text;
        bool accepted;
    };
    // The cases share one page and run in order. The first "0" in the friction row makes no step,
    // but after "1" has been accepted the same "0" is a change and does make one. For friction 1
    // is still accepted and 1.01 is not.
    const Case cases[] = {
        {page->Friction[0], "0", false},   {page->Friction[0], "1", true},   {page->Friction[0], "0", true},   {page->Friction[1], "1.01", false},
        {page->Stiffness[1], "-1", false}, {page->Stiffness[1], "2500.5", true},
        // an allowable force is a magnitude, an allowable displacement keeps its sign
        {static_cast<CHeader*>(page->AttributeBox->FindItemByName("Допускаемые силы (СТАЦ)"))->GetItem(0), "-2", false},
        {static_cast<CHeader*>(page->AttributeBox->FindItemByName("Допускаемые перемещения"))->GetItem(0), "-2", true},
    };
    for (const Case& c : cases) {
        dialogs.Balloons.clear();
        const int before = Steps();
        Type(page, c.row, c.text);
        EXPECT_EQ(c.accepted ? before + 1 : before, Steps()) << c.row->GetName() << " " << c.text;
        // A refused text raises a balloon, with one exception: the first "0" makes neither a step
        // nor a balloon. The comparison with "0" lets that case through.
        EXPECT_EQ(c.accepted || std::string(c.text) == "0", dialogs.Balloons.empty()) << c.text;
    }
    for (TCommonOpor* s : Supports) {
        // The displacement was accepted with its sign and converted by the factor of its unit
        // group; the force of -2 was refused, so the model still holds 0.
        EXPECT_FLOAT_EQ(-2.0f * PipelineUnitGroups[0].GetCurrentFactor(), s->Ldop[0]);
        EXPECT_FLOAT_EQ(0.0f, s->Pdop[0][0]);
    }
    EXPECT_FALSE(page->Angle->GetVisible());
    Pick(page, page->System, 1);
    EXPECT_TRUE(page->Angle->GetVisible());
    EXPECT_EQ(1, Supports[0]->LCS);
    EXPECT_STREQ("Локальная", page->System->GetText());
    Pick(page, page->Oneway, 1);
    EXPECT_EQ(1, Supports[1]->Oneway);
    EXPECT_STREQ("Односторонняя", page->Oneway->GetText());
    // The system goes back to global so that the LCS of 1 checked after the button comes from the
    // button and not from the earlier choice.
    Pick(page, page->System, 0);
    EXPECT_FALSE(page->Angle->GetVisible());

    // The hook takes the place of the stiffness calculation. Returning true hands over the
    // results; six different values, 10 to 60, would reveal two directions being swapped.
    page->RunStiffness = [](float k[6]) {
        for (int i = 0; i < 6; ++i)
            k[i] = 10.0f * static_cast<float>(i + 1);
        return true;
    };
    // ButtonClick takes no row and acts on the selected line, so the button's line has to be
    // selected first. It stays selected for the second click further down.
    page->AttributeBox->SelectLine(page->AttributeBox->LineOfItem(page->Button));
    page->AttributeBox->ButtonClick();
    EXPECT_EQ(1, Supports[1]->LCS);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(10.0f * static_cast<float>(i + 1), K(1, 0, i)) << i;
    const int before = Steps();
    // A hook that returns false has given no results, so the click must end without recording a
    // step.
    page->RunStiffness = [](float*) { return false; };
    page->AttributeBox->ButtonClick();
    EXPECT_EQ(before, Steps());
}

// ---- shock absorber ----

TEST_F(SupportPagesTest, ShockAbsorberRangesSystemAndForeignElements)
{
    auto supports = Place<TAmort>();
    // The supports are made to differ before docking, because docking is what merges them. Systems
    // that differ give an empty text, and the angle row stays hidden until one system is chosen
    // for both.
    supports[1]->LCS = 1;
    auto* page = Dock<TAmortPage>(supports);
    EXPECT_STREQ("", page->System->GetText()) << "the systems differ";
    EXPECT_FALSE(page->Angle->GetVisible());
    struct Case {
        CItem* row;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{page->Stiffness[0], "-1", false}, {page->Stiffness[0], "0.5", true},
                          {page->Capacity, "-20", true}};
    for (const Case& c : cases) {
        const int before = Steps();
        Type(page, c.row, c.text);
        EXPECT_EQ(c.accepted ? before + 1 : before, Steps()) << c.text;
    }
    EXPECT_FLOAT_EQ(-20.0f, supports[1]->PAM);
    Pick(page, page->System, 1);
    EXPECT_TRUE(page->Angle->GetVisible());
    EXPECT_EQ(1, supports[0]->LCS);
    Pick(page, page->System, 0);
    EXPECT_FALSE(page->Angle->GetVisible()) << "the global system has no angle";
    EXPECT_EQ(0, supports[1]->LCS);
    // The angle row is shown only in the local system, so the local system is chosen again before
    // angles are typed.
    Pick(page, page->System, 1);
    // Both ends of the range are accepted. The order matters later: -180 is the last recorded
    // step, so the undo at the end returns to 180.
    for (const char* text : {"180", "-180"}) {
        Type(page, page->Angle, text);
        EXPECT_FLOAT_EQ(std::stof(text), supports[0]->Angle);
    }
    dialogs.Balloons.clear();
    Type(page, page->Angle, "180.5");
    EXPECT_EQ(1u, dialogs.Balloons.size());
    EXPECT_FLOAT_EQ(-180.0f, supports[0]->Angle);

    // The page is handed an element of another class. It has to leave its copy as it was, so LCS
    // stays 1 although the damper has TypeCS 0.
    TDamper damper;
    damper.TypeCS = 0;
    page->LoadFromElement(&damper);
    EXPECT_EQ(1, page->Amort()->LCS);
    // Neither the refused 180.5 nor the foreign element left a step behind, so this undo meets the
    // -180 edit directly.
    document.Undo();
    EXPECT_FLOAT_EQ(180.0f, supports[0]->Angle);
}

// A list choice the document refuses (the user keeps the results) is put back.
TEST_F(CommonOporPageTest, AListChoiceRefusedAtTheResultsQuestionIsPutBack)
{
    auto* page = Dock<TCommonOporPage>(Supports);
    // LoadResults is given only an index, so the project path and the result set written under the
    // same base name must both be in place before it is called.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    shell.Answers = {IDNO};
    const int steps = Steps();
    Pick(page, page->System, 1);
    // The choice concerns two supports but is asked about once. After "No" three places must agree
    // again: the supports, the page's copy and the text of the row.
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(steps, Steps());
    for (TCommonOpor* s : Supports)
        EXPECT_EQ(0, s->LCS);
    EXPECT_EQ(0, page->Opor()->LCS);
    EXPECT_STREQ("Глобальная", page->System->GetText());
    EXPECT_FALSE(page->Angle->GetVisible());
    document.DestroyAllResults();
}

// With static results alone loaded, only a row whose value reaches the
// static analysis asks about them: a link's stiffness does, a damper's or a
// shock absorber's (dynamic analyses only) and an allowable load do not.
TEST_F(SupportPagesTest, OnlyARowThatReachesTheStaticAnalysisAsksAboutItsResults)
{
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    // Filled in by the first case when it docks and read after the loop, so it is declared outside
    // the table and captured by reference.
    TAmort* absorber = nullptr;
    struct Case {
        const char* name;
        // Docking is put off until the case runs. Each case then places its own supports and
        // selects them itself, after the loop has cleared the selection.
        std::function<std::pair<TPrpPage*, CItem*>()> dock;
        const char* text;
        bool asked;       // asks about the static results
        bool dropsModes;  // natural modes beside them go without a word
    };
    const Case cases[] = {
        {"shock absorber stiffness 0",
         [this, &absorber] {
             auto absorbers = Place<TAmort>();
             absorber = absorbers[1];
             // The absorbers start at 300 so that the 0 typed later is a real change.
             for (TAmort* a : absorbers)
                 a->AM[0] = 300.0f;
             auto* page = Dock<TAmortPage>(absorbers);
             return std::pair<TPrpPage*, CItem*>(page, page->Stiffness[0]);
         },
         "0", false, true},
        {"damper stiffness",
         [this] {
             auto dampers = Place<TDamper>();
             // Type 2 is what makes a stiffness row visible; the loop asserts visibility before
             // typing. The type is set before docking so that the page picks it up.
             for (TDamper* d : dampers)
                 d->Link(0).Type = 2;
             auto* page = Dock<TDamperPage>(dampers);
             return std::pair<TPrpPage*, CItem*>(page, page->Rows[0].Stiffness);
         },
         "40", false, true},
        {"link stiffness",
         [this] {
             auto links = Place<TLinksOpor>();
             for (TLinksOpor* l : links)
                 l->Links[1].Type = 2;
             auto* page = Dock<TLinksOporPage>(links);
             return std::pair<TPrpPage*, CItem*>(page, page->Rows[1].Stiffness);
         },
         "750", true, true},
        {"link allowable load",
         [this] {
             auto links = Place<TLinksOpor>();
             for (TLinksOpor* l : links)
                 l->Links[1].Type = 2;
             auto* page = Dock<TLinksOporPage>(links);
             return std::pair<TPrpPage*, CItem*>(page, page->Rows[1].Load[0]);
         },
         "5", false, false},
    };
    // First with static results alone, then with natural modes too: a row
    // whose change reaches the modes lets them go, the others keep them.
    for (const bool modes : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (modes ? ", with modes" : ""));
            if (modes) {
                // The results are written and loaded again for each case, because an earlier case
                // may have dropped the natural modes.
                WriteResultSet("proj", 2);
                document.LoadResults(0);
                ASSERT_NE(nullptr, ModeResults);
            }
            const bool asked = c.asked;
            document.ClearSelection();
            const auto [page, row] = c.dock();
            ASSERT_TRUE(row->GetVisible());
            shell.Questions.clear();
            shell.Answers = {IDNO};
            const int steps = Steps();
            Type(page, row, c.text);
            EXPECT_EQ(asked ? 1u : 0u, shell.Questions.size());
            // «Нет» keeps the model; unasked, the value is taken.
            EXPECT_EQ(asked ? steps : steps + 1, Steps());
            EXPECT_NE(nullptr, StaticResults);
            // A declined question stops the edit, so the modes survive it. The absorber's
            // stiffness (drops, not asked) clears them; the link's stiffness (drops, but asked and
            // declined) and the allowable load (does not drop) keep them.
            if (modes)
                EXPECT_EQ(c.dropsModes && !asked, ModeResults == nullptr);
        }
        if (!modes)
            EXPECT_FLOAT_EQ(0.0f, absorber->AM[0]) << "0 is taken: no link";
    }
    document.DestroyAllResults();
}

// ---- link support and damper ----

TEST_F(SupportPagesTest, LinkRowsFollowTypeOnewayAndDirection)
{
    auto supports = Place<TLinksOpor>();
    auto* page = Dock<TLinksOporPage>(supports);
    struct Case {
        int link; // 1..6
        int type, oneway;
        bool stiffness, friction, gapAlong, gapAgainst, loads;
    };
    // Type 0 hides all the rows of a link. Stiffness needs type 2, and friction appears only on
    // links 1 to 3. One-way 1 hides the gap along the link and one-way 2 the gap against it. Loads
    // show for both non-zero types. So {3, 2, 1} has stiffness, friction, the gap against and
    // loads.
    const Case cases[] = {
        {1, 0, 0, false, false, false, false, false}, {1, 1, 0, false, true, true, true, true},
        {2, 2, 0, true, true, true, true, true},      {3, 2, 1, true, true, false, true, true},
        {3, 1, 2, false, true, true, false, true},    {4, 2, 0, true, false, true, true, true},
        {6, 1, 1, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        // Link, type and one-way become the three digits of the trace: 321 is link 3, type 2,
        // one-way 1.
        SCOPED_TRACE(c.link * 100 + c.type * 10 + c.oneway);
        TLinkRows& rows = page->Rows[c.link - 1];
        Pick(page, rows.Group, c.type);
        if (c.type != 0)
            Pick(page, rows.Oneway, c.oneway);
        EXPECT_EQ(c.type, supports[1]->Links[c.link - 1].Type);
        EXPECT_EQ(c.type != 0, rows.Oneway->GetVisible());
        EXPECT_EQ(c.stiffness, rows.Stiffness->GetVisible());
        EXPECT_EQ(c.friction, rows.Friction[0]->GetVisible());
        EXPECT_EQ(c.friction, rows.Friction[1]->GetVisible());
        EXPECT_FALSE(rows.Friction[0]->GetEnabled());
        EXPECT_EQ(c.gapAlong, rows.Gap[0]->GetVisible());
        EXPECT_EQ(c.gapAgainst, rows.Gap[1]->GetVisible());
        EXPECT_EQ(c.loads, rows.Load[0]->GetVisible());
        EXPECT_EQ(c.loads, rows.Load[1]->GetVisible());
    }
    EXPECT_STREQ("Коэффициент трения по X", page->Rows[1].Friction[0]->GetName());
    EXPECT_STREQ("Коэффициент трения по Y", page->Rows[2].Friction[1]->GetName());
    // Row 3 is link 4, the first of the rotational ones, so its gap is an angle and its load a
    // moment.
    EXPECT_STREQ("рад", page->Rows[3].Gap[0]->GetUnits());
    EXPECT_STREQ("кН*м", page->Rows[3].Load[0]->GetUnits());
    // These two texts come from the last case of the table, {6, 1, 1}; reordering the cases would
    // change them.
    EXPECT_STREQ("По направлению связи", page->Rows[5].Oneway->GetText());
    EXPECT_STREQ("Жёсткая", page->Rows[5].Group->GetText());

    // Link 2 was left at type 2 by the table, which is why its stiffness row can be typed into
    // here.
    Type(page, page->Rows[1].Stiffness, "750");
    EXPECT_EQ(750.0f, supports[0]->Links[1].Pairs().GetData()[0].Stiff);
    const int steps = Steps();
    document.Undo();
    EXPECT_EQ(steps - 1, Steps());
    EXPECT_EQ(0.0f, supports[0]->Links[1].Pairs().GetData()[0].Stiff);
}

TEST_F(SupportPagesTest, TheLinkButtonMakesNonZeroResultsElastic)
{
    auto supports = Place<TLinksOpor>();
    auto* page = Dock<TLinksOporPage>(supports);
    page->RunStiffness = [](float k[6]) {
        const float results[6] = {100, 0, 200, 0, 0, 50};
        std::copy(results, results + 6, k);
        return true;
    };
    page->AttributeBox->SelectLine(page->AttributeBox->LineOfItem(page->Button));
    page->AttributeBox->ButtonClick();
    // A non-zero result makes its link elastic (2) and a zero leaves it without a link (0). The
    // button also switches the supports to the local system, which brings up the angle row.
    const int types[6] = {2, 0, 2, 0, 0, 2};
    const float stiff[6] = {100, 0, 200, 0, 0, 50};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(types[i], supports[1]->Links[i].Type) << i;
        EXPECT_EQ(stiff[i], supports[1]->Links[i].Pairs().GetData()[0].Stiff) << i;
    }
    EXPECT_EQ(1, supports[0]->TypeCS);
    EXPECT_TRUE(page->Angle->GetVisible());
    EXPECT_TRUE(page->Rows[5].Stiffness->GetVisible());
}

TEST_F(SupportPagesTest, DamperLinksUseTheFirstPairAndTheirOwnNames)
{
    while (document.LoadVariants.GetCount() < 2)
        document.AddLoadVariant("Второй", 0, nullptr);
    auto supports = Place<TDamper>();
    // The second variant is made current on purpose: a damper's values must still go to pair 0,
    // and pair 1 must stay at 0.
    document.CurrentVariant = 1;
    auto* page = Dock<TDamperPage>(supports);
    TLinkRows& rows = page->Rows[0];
    // TLinkRows is shared with the link support page, but a damper has no one-way row, so code
    // that walks these rows must expect a null here.
    EXPECT_EQ(nullptr, rows.Oneway);
    Pick(page, rows.Group, 2);
    EXPECT_STREQ("Вязко-упругая", rows.Group->GetText());
    EXPECT_STREQ("Жёсткость", rows.Stiffness->GetName()) << "no variant caption";
    EXPECT_TRUE(rows.Damping->GetVisible());
    Type(page, rows.Stiffness, "40");
    Type(page, rows.Damping, "-3");
    EXPECT_EQ(40.0f, supports[1]->Link(0).Pairs().GetData()[0].Stiff);
    EXPECT_EQ(-3.0f, supports[1]->Link(0).Pairs().GetData()[0].Damp);
    EXPECT_EQ(0.0f, supports[1]->Link(0).Pairs().GetData()[1].Stiff);
    Pick(page, rows.Group, 1);
    EXPECT_FALSE(rows.Stiffness->GetVisible());
    EXPECT_TRUE(rows.Load[0]->GetVisible());
}

// In the second load variant the link support's stiffness and own
// displacements are captioned with the variant and edit its pair.
TEST_F(SupportPagesTest, TheLinkSupportsStiffnessFollowsTheCurrentVariant)
{
    while (document.LoadVariants.GetCount() < 2)
        document.AddLoadVariant("Второй", 0, nullptr);
    auto supports = Place<TLinksOpor>();
    document.CurrentVariant = 1;
    auto* page = Dock<TLinksOporPage>(supports);
    TLinkRows& rows = page->Rows[0];
    Pick(page, rows.Group, 2);
    EXPECT_STREQ("Жёсткость (1)", rows.Stiffness->GetName());
    EXPECT_TRUE(rows.Stiffness->GetHighlight());
    EXPECT_NE(nullptr, page->AttributeBox->FindItemByName("Собственные перемещения (1)"));
    Type(page, rows.Stiffness, "640");
    // Variant 1 is current, so 640 goes to pair 1 of both supports, the opposite of the damper
    // page, which edits pair 0 in the same situation.
    for (TLinksOpor* support : supports) {
        EXPECT_EQ(640.0f, support->Links[0].Pairs().GetData()[1].Stiff);
        EXPECT_EQ(0.0f, support->Links[0].Pairs().GetData()[0].Stiff) << "the first variant is untouched";
    }
    document.CurrentVariant = 0;
}

} // namespace
