/*
 * Builds pipelines in the fixture's document, picks a quantity in the view and checks the legend
 * it stages and the colours it then gives to segments, tees and supports. Data goes one way: the
 * test sets fields on segments, SetDisplayQuantity collects their values into ColorScale, and the
 * colour getters answer from that scale or with a fixed colour. The fields, the result choice and
 * the current load case therefore have to be set before the quantity is chosen. Legend rows go
 * through one shared table check, while marks, shown results and the selection of runs are tested
 * directly. The pointers to results and to the shell are global, so a test that sets them also
 * clears them.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Armature.h"
#include "Colors.h"
#include "Compense.h"
#include "Ground.h"
#include "Elbow.h"
#include "DocumentFixture.h"
#include "Troinik.h"
#include "CommonOpor.h"
#include "LinksOpor.h"
#include "ResultFake.h"
#include "Cp1251Assert.h"
#include "PipelineViewFixture.h"
#include "ResultGlobals.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResVibr.h"
#include "RigidRing.h"
#include "TextError.h"
#include "UnitTables.h"

TEST_F(PipelineViewTest, NewViewShowsTheSourcePipelineWithEmptyMarks)
{
    // 1594 is the quantity of the source pipeline. ResetDisplay comes back to the same number, so
    // the two tests have to agree on it.
    EXPECT_EQ(view.FQuantity, 1594);
    EXPECT_EQ(view.GetDisplayQuantity(), 1594);
    EXPECT_EQ(view.CaptionLines, "Исходный трубопровод");
    EXPECT_EQ(view.LegendFormat, "%3.3f");
    EXPECT_EQ(view.FResultChoice.Kind, 0);
    EXPECT_EQ(view.FResultChoice.Item, -1);
    EXPECT_EQ(view.FResultChoice.StressGroup, -1);
    // No mark arrays exist until ResizePointMarks and ResizeSectionMarks are called, so the counts
    // of runs start at zero.
    EXPECT_EQ(view.PointMarkRuns(), 0);
    EXPECT_EQ(view.SectionMarkRuns(), 0);
    EXPECT_FLOAT_EQ(view.FMassSize, 100.0f);
    EXPECT_FLOAT_EQ(view.FEpureSize, 0.05f);
    EXPECT_TRUE(view.FShowDef);
    EXPECT_FALSE(view.FShowSrc);
}

TEST_F(PipelineViewTest, ShownResultsByKind)
{
    // Kinds 0 and 2 (modes are shown through their own object) and unknown
    // kinds answer none, whatever objects exist.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, -1}) {
        // The global result pointers are null here, so even kinds 1, 3, 4 and 5, which have an
        // object of their own, answer null.
        view.SetResultKind(kind);
        EXPECT_EQ(view.GetShownResults(), nullptr) << kind;  // no analysis has results here
    }
}

TEST_F(PipelineViewTest, ShownResultsAreTheGlobalObjectOfTheKind)
{
    // The paths name nothing that exists. Only the addresses of the five objects matter, since the
    // test compares pointers and reads no results.
    TResStac statics("/nonexistent/none", &document);
    TResFreq modes("/nonexistent/none", &document);
    TResSeism seismic("/nonexistent/none", &document);
    TResVibr vibration("/nonexistent/none", &document);
    TResDyn dynamics("/nonexistent/none", &document);
    StaticResults = &statics;
    ModeResults = &modes;
    SeismicResults = &seismic;
    VibrationResults = &vibration;
    DynamicResults = &dynamics;
    // Declared after the result objects and so destroyed before them: the globals are null again
    // by the time the objects they pointed to are gone, however the test ends.
    struct TRestore {
        ~TRestore()
        {
            StaticResults = nullptr;
            ModeResults = nullptr;
            SeismicResults = nullptr;
            VibrationResults = nullptr;
            DynamicResults = nullptr;
        }
    } restore;
    // Modes are shown through their own object, never as the shown results.
    const std::vector<std::pair<int, CResult*>> cases = {
        {0, nullptr}, {1, &statics}, {2, nullptr}, {3, &seismic}, {4, &vibration}, {5, &dynamics}, {6, nullptr}};
    // Each object is expected under one kind only, so a mix-up of two kinds fails on both rows.
    // The kind itself is stored even when it has no results, as with 6.
    for (const auto& [kind, expected] : cases) {
        view.SetResultKind(kind);
        EXPECT_EQ(view.FResultChoice.Kind, kind);
        EXPECT_EQ(view.GetShownResults(), expected) << kind;
    }
}

TEST_F(PipelineViewTest, ResetReturnsToSourceAndKeepsTheChoice)
{
    // Without a run there would be nothing to size the marks by, and the counts of zero after the
    // reset would prove nothing.
    LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }});
    view.ResizeSectionMarks();
    view.ResizePointMarks();
    // Kind 1 and item 3 are values a new view does not have, which lets the checks below tell a
    // kept field from a reset one.
    view.FResultChoice = {1, 3, -1, 0};
    view.SetDisplayQuantity(1643, false);
    EXPECT_EQ(view.FResultChoice.Kind, 1);  // a result id keeps the shown result
    view.ResetDisplay();
    EXPECT_EQ(view.FQuantity, 1594);
    EXPECT_EQ(view.PointMarkRuns(), 0);
    EXPECT_EQ(view.SectionMarkRuns(), 0);
    // Showing the source reset the kind; the rest of the choice stays.
    EXPECT_EQ(view.FResultChoice.Item, 3);
}

TEST_F(PipelineViewTest, AnimationRunsOnlyForTheModeShape)
{
    // Choosing the quantity alone starts the animation, and choosing another one stops it; no
    // separate call is made for either.
    view.SetDisplayQuantity(1649, false);
    EXPECT_TRUE(view.IsAnimating());
    view.SetDisplayQuantity(1648, false);
    EXPECT_FALSE(view.IsAnimating());
    // No step and no catalogue record: an empty legend, the scale shown.
    EXPECT_EQ(view.ColorScale.EntryCount(), 0);
    EXPECT_TRUE(view.ColorScale.IsShown());
}

TEST_F(PipelineViewTest, MarkArraysFollowTheRunsAndRefuseIndicesPastThem)
{
    TSuperElement* run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                               [] { return Pipe(100); }});
    view.ResizeSectionMarks();
    ASSERT_EQ(view.SectionMarkRuns(), 1);
    // Section marks are counted by sections, point marks by result points. The two counts of a run
    // are separate, so an index for one array must not be used for the other.
    EXPECT_EQ(view.SectionMarksOf(0).Count(), run->GetSectionCount());
    // A nonzero mark is needed first, as the entries start at zero and clearing them would
    // otherwise show nothing.
    view.SectionMarksOf(0).At(2) = 7;
    EXPECT_EQ(view.ClearSectionMarks(), 1);
    EXPECT_EQ(view.SectionMarksOf(0).At(2), 0);

    // A section more: the run's entry is renewed at the new size, zeroed.
    view.SectionMarksOf(0).At(1) = 5;
    // Inserting a section shifts the ones behind it, so old marks would sit on the wrong sections.
    // That is why the mark 5 is dropped and not copied over.
    run->InsertSection(1);
    view.ResizeSectionMarks();
    EXPECT_EQ(view.SectionMarksOf(0).Count(), run->GetSectionCount());
    EXPECT_EQ(view.SectionMarksOf(0).At(1), 0);

    view.ResizePointMarks();
    EXPECT_EQ(view.PointMarksOf(0).Count(), run->ResultPointCount());
    const std::string range = "Нарушение дипазона";
    // With one run the only valid run index is 0, so 1 is the first index past the end and -1 the
    // first before it.
    EXPECT_THROW_TEXT(view.SectionMarksOf(1), range);
    EXPECT_THROW_TEXT(view.PointMarksOf(-1), range);
    // The section count itself is already out of range: four legs and one inserted section give 6
    // sections, with indices 0 to 5.
    EXPECT_THROW_TEXT(view.SectionMarksOf(0).At(run->GetSectionCount()), range);
    EXPECT_THROW_TEXT(view.PointMarksOf(0).At(-1), range);
}

// One row: the quantity, the legend it gives (value, label) in order, and the
// label whose colour each of the run's four segments takes (empty: none).
struct TLegendCase {
    int Quantity;
    // Compared by position, so the order of the legend is part of the expectation. Two entries may
    // share a value and differ only in the label, as the sizes 100 x 8 and 100 x 0 do.
    std::vector<std::pair<float, std::string>> Entries;
    // Must hold four strings, because Check reads indices 0 to 3 without testing the size. An
    // empty string means the segment's colour is not checked at all.
    std::vector<std::string> SegmentLabels;
};

// Adds a table-driven check to the view fixture. It expects a run of four segments, such as LRun
// makes, and leaves the view on the last quantity of the table.
class LegendTest : public PipelineViewTest {
protected:
    // Takes each row in turn: choose the quantity, compare the legend entry by entry, then compare
    // the colour of each segment with that of its expected entry. A failed ASSERT leaves only this
    // method, so the remaining rows are skipped but the calling test goes on.
    void Check(TSuperElement* run, const std::vector<TLegendCase>& cases)
    {
        for (const TLegendCase& c : cases) {
            SCOPED_TRACE(c.Quantity);
            view.SetDisplayQuantity(c.Quantity, false);
            // Has to stop the row on a mismatch, since the loop below indexes the expected entries
            // by the legend's own count.
            ASSERT_EQ(view.ColorScale.EntryCount(), static_cast<int>(c.Entries.size()));
            for (int i = 0; i < view.ColorScale.EntryCount(); ++i) {
                EXPECT_FLOAT_EQ(view.ColorScale.EntryAt(i).Value, c.Entries[i].first);
                EXPECT_TEXT_EQ(c.Entries[i].second, view.ColorScale.EntryAt(i).Label);
            }
            for (int s = 0; s < 4; ++s) {
                if (c.SegmentLabels[s].empty())
                    continue;  // a segment the quantity leaves out
                // The expected colour is looked up through the label, because the table does not
                // fix colours and a value can belong to two entries. A label missing from the
                // legend fails here, before its index is used.
                const int entry = view.ColorScale.IndexOfLabel(c.SegmentLabels[s].c_str());
                ASSERT_GE(entry, 0) << s;
                ExpectNear(ColorToVector(view.ColorScale.EntryAt(entry).Color), view.GetSegmentColor(run, s));
            }
        }
    }
};

TEST_F(LegendTest, MaterialAllowanceAndSizeQuantities)
{
    InitPipelineUnitGroups();
    // The fourth argument of NamedPipe goes to TH. Quantity 1101 labels it one higher than stored:
    // 0 is shown as "1", 1 as "2", and -1 as "Нет".
    TSuperElement* run = LRun({[] { return NamedPipe(100, 8, "A", 0); }, [] { return NamedPipe(100, 0, "B", -1); },
                               [] { return NamedPipe(200, 10, "A", 1); }, [] { return Reducer(8, 10, 1); }});
    // The cast holds for segments 0 to 2 only; the fourth is a reducer, which is reached as a
    // plain segment.
    auto pipe = [&](int i) { return static_cast<TPipe*>(run->GetSection(i)->GetSegment()); };
    // Chosen so that three segments give the same thinning: 1 of 8 is 12.5 percent, 1.25 of 10 is
    // 12.5, and the reducer's 1 of its smaller wall 8 is 12.5 too. Quantity 1624 then has one
    // shared entry besides the error.
    pipe(0)->C1 = 1.0f;
    pipe(2)->C1 = 1.25f;
    // Insulation of 50 is counted on both sides of the pipe in quantity 1622: 200 + 2 * 50 = 300.
    // Quantity 1637 shows the 50 itself.
    pipe(2)->Siso = 50.0f;
    pipe(0)->TypeIso = 2;
    // Makes segment 0 a catalogue material, shown by 1000 as "A (3)". Segment 2 has the same name
    // but no such number, so it falls under the materials given by their properties.
    pipe(0)->MatDB = 3;
    // A name of blanks only has to count as no name, so quantity 1001 puts it under value 0, ahead
    // of the real names numbered from 1.
    std::snprintf(run->GetSection(3)->GetSegment()->MatName, 40, "   ");
    Check(run, {
        {1000, {{0, "Задан хар-ками"}, {3, "A (3)"}}, {"A (3)", "Задан хар-ками", "Задан хар-ками", "Задан хар-ками"}},
        {1001, {{0, "Без названия"}, {1, "A"}, {2, "B"}}, {"A", "B", "A", "Без названия"}},
        {1101, {{-1, "Нет"}, {0, "1"}, {1, "2"}}, {"1", "Нет", "2", "Нет"}},
        // A wall of 0 is an input fault; the reducer's thinner wall counts.
        {1624, {{-1, "Ошибка в исх. данных"}, {12.5f, "12.50"}}, {"12.50", "Ошибка в исх. данных", "12.50", "12.50"}},
        {1599, {{0, "Не определен"}, {2, "Полимербетон"}}, {"Полимербетон", "Не определен", "Не определен", "Не определен"}},
        // Sizes in millimetres; the reducer is no pipe.
        {1621, {{0, "Не труба"}, {100, "100 x 8"}, {100, "100 x 0"}, {200, "200 x 10"}},
         {"100 x 8", "100 x 0", "200 x 10", "Не труба"}},
        {1637, {{0, "Нет"}, {50, "50.00"}}, {"Нет", "Нет", "50.00", "Нет"}},
        {1622, {{0, "Нет"}, {300, "300.00"}}, {"Нет", "Нет", "300.00", "Нет"}},
    });
    // The entry for segments without a value has a fixed grey, whatever the other colours are. The
    // quantity is chosen again because Check has left the view on the last row.
    view.SetDisplayQuantity(1101, false);
    EXPECT_EQ(view.ColorScale.ColorOfLabel("Нет"), 0xC0C0C0u);
    view.SetDisplayQuantity(1621, false);
    EXPECT_EQ(view.ColorScale.ColorOfLabel("Не труба"), 0xC0C0C0u);
}

// A valve has neither a wall to thin nor a weight per length of its own:
// the thinning quantities leave it black, the weights in the scale's
// default colour.
TEST_F(LegendTest, AValveTakesNoEntryOfThePipeQuantities)
{
    InitPipelineUnitGroups();
    TSuperElement* run = LRun({[] { return NamedPipe(100, 8, "A"); }, [] { return new TArmature(); },
                               [] { return NamedPipe(100, 8, "A"); }, [] { return NamedPipe(100, 8, "A"); }});
    // Allowance and density are given to the first pipe so that both groups of quantities,
    // thinning and weight, have a value to stage beside the valve.
    auto* pipe = static_cast<TPipe*>(run->GetSection(0)->GetSegment());
    pipe->C1 = 1.0f;
    pipe->RhoMat = 7850.0f;
    // 1624 and 1625 are the thinning quantities, 1611 and 1615 the weights; the flag below picks
    // which of the two colours the valve must have.
    for (int quantity : {1624, 1625, 1611, 1615}) {
        SCOPED_TRACE(quantity);
        view.SetDisplayQuantity(quantity, false);
        const bool weight = quantity == 1611 || quantity == 1615;
        EXPECT_EQ(view.ColorScale.DefaultColor, 0x646464u);
        ExpectNear(weight ? ColorToVector(0x646464) : CVector3D(0, 0, 0), view.GetSegmentColor(run, 1));
        // The pipe beside it has its value's colour.
        EXPECT_GE(view.ColorScale.EntryCount(), 1);
        // Which entry belongs to the pipe is left open: it is enough that its colour equals some
        // legend colour, within 1e-4 for the float components.
        const CVector3D own = view.GetSegmentColor(run, 0);
        bool inLegend = false;
        for (int i = 0; i < view.ColorScale.EntryCount(); ++i)
            inLegend = inLegend || (ColorToVector(view.ColorScale.EntryAt(i).Color) - own).Length() < 1e-4f;
        EXPECT_TRUE(inLegend);
    }
}

TEST_F(LegendTest, SoilQuantitiesAndAnUnnamedCushion)
{
    TSuperElement* run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                               [] { return Pipe(100); }});
    // Asking for the soil also creates it. Segments 2 and 3 must therefore not be asked, or they
    // would no longer stand for a segment without soil.
    auto soil = [&](int i) { return run->GetSection(i)->GetSegment()->GetOrCreateGround(); };
    soil(0)->GrnExist = 1;
    // Quantity 1301 has a name for 2 ("Средняя") but none for the 7 below, so the two segments
    // cover both ways of making a label.
    soil(0)->KP = 2;
    soil(0)->GrnO = 4;
    soil(1)->GrnExist = 2;
    soil(1)->KP = 7;  // no name for it: shown as its number
    soil(1)->GrnO = 0;
    Check(run, {
        {1297, {{-1, "Нет"}, {1, "Есть"}, {2, "Коэф-ты постели"}}, {"Есть", "Коэф-ты постели", "Нет", "Нет"}},
        // A soil without a base soil and no soil both have the value 0: the first staged names it.
        {1298, {{0, "Не определен"}, {4, "Грунт №4"}}, {"Грунт №4", "Не определен", "Не определен", "Не определен"}},
        {1301, {{0, "Нет"}, {2, "Средняя"}, {7, "7"}}, {"Средняя", "7", "Нет", "Нет"}},
        {1640, {{-3, "Ошибка в исх. данных"}, {-2, "Нет грунта"}}, {"Ошибка в исх. данных", "Ошибка в исх. данных",
                                                                     "Нет грунта", "Нет грунта"}},
    });
}

TEST_F(PipelineViewTest, SegmentsAndTeesHaveNoColourOfTheirOwnOnTheSource)
{
    TSuperElement* run = LRun({[] { return NamedPipe(100, 8, "A"); }, [] { return NamedPipe(100, 8, "B"); },
                               [] { return NamedPipe(100, 8, "A"); }, [] { return NamedPipe(100, 8, "A"); }});
    TSegment* second = run->GetSection(1)->GetSegment();
    // (-1, -1, -1) says that the view has no colour for the element. It cannot be mistaken for
    // black, which is (0, 0, 0) and is a real answer elsewhere.
    ExpectNear(CVector3D(-1, -1, -1), view.GetElementColor(second, 0));
    // A quantity of segments gives the element the same colour as the lookup by run and segment
    // index, so the two getters must stay in step.
    view.SetDisplayQuantity(1001, false);
    ExpectNear(view.GetSegmentColor(run, 1), view.GetElementColor(second, 0));
    // A shown result takes the colour away again.
    view.FResultChoice.Kind = 1;
    ExpectNear(CVector3D(-1, -1, -1), view.GetElementColor(second, 0));
    EXPECT_EQ(view.GetTeeColor(1).x, -1.0f);  // not a tee quantity
    // A null element is allowed and answers as one without a colour.
    ExpectNear(CVector3D(-1, -1, -1), view.GetElementColor(nullptr, 0));
}

TEST_F(PipelineViewTest, TeeQuantityWithoutATeeColoursByNotATee)
{
    LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }});
    // 1195 is a quantity of tees: pipe segments then stay in the scale's default colour, and a
    // node without a tee is coloured through the label "Не тройник".
    view.SetDisplayQuantity(1195, false);
    ExpectNear(ColorToVector(view.ColorScale.DefaultColor), view.GetSegmentColor(document.GetRuns().begin().operator*(), 0));
    ExpectNear(view.ColorScale.ColorVectorOfLabel("Не тройник"), view.GetTeeColor(1));
}

TEST_F(PipelineViewTest, UnknownQuantityColourIsRefused)
{
    TSuperElement* run =
        LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); }});
    // Choosing the quantity passes without an exception; the refusal comes only when the colour of
    // a segment is asked.
    view.SetDisplayQuantity(1646, false);
    EXPECT_THROW_TEXT(view.GetSegmentColor(run, 0), "Что-то пошло не так");
}

// A static result whose support records carry the checks' marks.
class SupportResultTest : public PipelineViewTest {
protected:
    // The base set-up runs first because it gives the view its document. After it come the run,
    // the supports on it, and last the results, which are given by the run's number.
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                    [] { return Pipe(100); }});
        // The supports are put on in the order of their records: this one gets the first record,
        // the one on section 3 the second. Swapping the two would swap their marks.
        links = Put<TLinksOpor>(run->GetSection(1));
        // Links 0 and 2 exist and link 1 is left out, so the tests can ask for a link that holds,
        // one that is missing and one that lifts off.
        links->Links[0].Type = LinkTypeRigid;
        links->Links[2].Type = LinkTypeRigid;
        spring = Put<TCommonOpor>(run->GetSection(3));
        // In the first record, 0x4 is 1 << 2 and so marks the link with index 2. In the second,
        // 0x3000000 sets bits 24 and 25, which the view reports as an overload.
        auto* results = new TResultFake(&document, &document);
        // Link 3 (bit 2) lifts off; the other support is overloaded.
        results->SetRunSupports(run->GetNumber(), {TSupportResultRecord{{}, 0x4}, TSupportResultRecord{{}, 0x3000000}});
        // The view's pointer takes over the fake, so no test deletes it.
        view.FResults.reset(results);
        view.FResultChoice = {1, 0, -1, 0};
    }
    // Set anew for each test. The three pointers only refer to objects attached to the document or
    // to a section and are not deleted here.
    TSuperElement* run = nullptr;
    TLinksOpor* links = nullptr;
    TCommonOpor* spring = nullptr;
};

TEST_F(SupportResultTest, SupportLoadsListTheWarningsAndColourTheSupports)
{
    view.SetDisplayQuantity(1647, false);
    EXPECT_TEXT_EQ("Предупреждения", view.LegendTitle);
    // One entry for each warning that occurs, not for each support: the first record brings the
    // lift-off, the second the overload.
    ASSERT_EQ(view.ColorScale.EntryCount(), 2);
    EXPECT_TEXT_EQ("Отрыв от опоры", view.ColorScale.EntryAt(0).Label);
    // Red is the lowest byte of a colour number, so 0x0080FF is full red with half green, an
    // orange, while 0x0000FF is pure red.
    EXPECT_EQ(view.ColorScale.EntryAt(0).Color, 0x0080FFu);
    EXPECT_TEXT_EQ("Превышение доп. нагрузок", view.ColorScale.EntryAt(1).Label);
    const CVector3D liftOff = ColorToVector(0x0080FF);
    // The second argument numbers links from 1, and 0 means the whole support. Number 3 is thus
    // Links[2], the one marked by bit 2.
    ExpectNear(liftOff, view.GetElementColor(links, 3));
    // The first link exists but holds; the second does not exist.
    ExpectNear(links->GetDisplayColor(true), view.GetElementColor(links, 1));
    // A link that does not exist gets the support's own colour, just as one that holds does, and
    // causes no error.
    ExpectNear(links->GetDisplayColor(true), view.GetElementColor(links, 2));
    // Asked as a whole, any separating link marks it.
    ExpectNear(liftOff, view.GetElementColor(links, 0));
    // The second record has no lift-off bit, so the support shows the overload colour.
    ExpectNear(ColorToVector(0x0000FF), view.GetElementColor(spring, 0));
    // Any other result kind: no warnings.
    view.FResultChoice.Kind = 4;
    // The quantity has to be chosen again after the kind has changed, so that the legend is staged
    // anew under that kind.
    view.SetDisplayQuantity(1647, false);
    EXPECT_EQ(view.ColorScale.EntryCount(), 0);
}

TEST_F(SupportResultTest, LiftOffIsRedOnlyOnTheUndeformedStaticDisplacements)
{
    const CVector3D red = ColorToVector(0x0000FF);
    // Written to the field directly, without staging a legend: the red of a lifted support is a
    // fixed colour and needs no entry in the scale.
    view.FQuantity = 1643;
    view.FShowDef = false;
    ExpectNear(red, view.GetElementColor(links, 0));
    ExpectNear(red, view.GetElementColor(spring, 0));
    // Turns the marking off by itself, with quantity, kind and shape unchanged, so the support
    // must fall back to its own colour.
    view.FOtrivOtOpor = false;
    ExpectNear(links->GetDisplayColor(true), view.GetElementColor(links, 0));
    // Switched on again before the next condition changes. Otherwise the support's own colour
    // would be expected anyway and the check on FShowDef would prove nothing.
    view.FOtrivOtOpor = true;
    view.FShowDef = true;
    ExpectNear(spring->GetDisplayColor(true), view.GetElementColor(spring, 0));
    // The undeformed view is restored for the same reason: from here only the kind differs from
    // the case that gave red.
    view.FShowDef = false;
    view.FResultChoice.Kind = 3;  // seismic displacements are not marked
    ExpectNear(spring->GetDisplayColor(true), view.GetElementColor(spring, 0));
}

TEST_F(LegendTest, CatalogueValueOfTheSegments)
{
    TSuperElement* run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                               [] { return Pipe(100); }});
    // Differs from the 2.0 that untouched segments have, so two entries are expected: 2 for
    // segments 0 and 3, and 3 for this one.
    run->GetSection(1)->GetSegment()->Nsig = 3.0f;
    run->GetSection(2)->GetSegment()->SetVisible(false);  // hidden segments stage nothing
    run->GetSection(2)->GetSegment()->Nsig = 5.0f;
    view.SetDisplayQuantity(1105, false);
    // The count proves that the hidden segment was left out; its 5.0 would have made a third
    // entry.
    ASSERT_EQ(view.ColorScale.EntryCount(), 2);
    EXPECT_FLOAT_EQ(view.ColorScale.EntryAt(0).Value, 2.0f);
    EXPECT_FLOAT_EQ(view.ColorScale.EntryAt(1).Value, 3.0f);
    ExpectNear(ColorToVector(view.ColorScale.EntryAt(1).Color), view.GetSegmentColor(run, 1));
    ExpectNear(ColorToVector(view.ColorScale.EntryAt(0).Color), view.GetSegmentColor(run, 3));
}

// Three runs meeting at node 2, a tee there.
TEST_F(LegendTest, TeesByTypeAndSize)
{
    InitPipelineUnitGroups();
    // The tee stands at node 2 with the sizes 219 x 8 and 108 x 6, from which quantity 1197 builds
    // its label. Node 3 joins no tee and serves as the contrast.
    TTroinik* tee = TeeRuns();
    tee->Type = 999;  // no norm lists it

    view.SetDisplayQuantity(1197, false);
    ASSERT_EQ(view.ColorScale.EntryCount(), 1);
    EXPECT_TEXT_EQ("219 x 8, 108 x 6", view.ColorScale.EntryAt(0).Label);
    ExpectNear(ColorToVector(view.ColorScale.EntryAt(0).Color), view.GetTeeColor(2));
    ExpectNear(CVector3D(0, 0, 0), view.GetTeeColor(3));  // no tee: "Не тройник", not in the legend
    // The tee asked as an element must give the same colour as the tee asked by its node number.
    ExpectNear(view.GetTeeColor(2), view.GetElementColor(tee, 0));

    view.SetDisplayQuantity(1195, false);
    ASSERT_EQ(view.ColorScale.EntryCount(), 1);
    EXPECT_TEXT_EQ("Неизвестный", view.ColorScale.EntryAt(0).Label);
    ExpectNear(ColorToVector(view.ColorScale.EntryAt(0).Color), view.GetTeeColor(2));
}

TEST_F(PipelineViewTest, ConnectedRunsOfANodeAreSelected)
{
    // Stands in for the program's shell and records the names of the calls. It is a local object,
    // so the global pointer has to be cleared before the test returns.
    TRecordingShell shell;
    SetShellServices(&shell);
    TSuperElement* a = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0)});
    TSuperElement* b = AddRun(2, 3, CVector3D(1000, 0, 0), {CVector3D(1000, 0, 0)});
    TSuperElement* c = AddRun(3, 4, CVector3D(2000, 0, 0), {CVector3D(0, 1000, 0)});
    TSuperElement* apart = AddRun(5, 6, CVector3D(0, 5000, 0), {CVector3D(1000, 0, 0)});
    // Selected beforehand to show that the new selection replaces the old one and is not added to
    // it.
    document.SelectRun(apart);
    // Starts at the far end, so the search must pass through several nodes: node 4 leads to c,
    // node 3 to b, node 2 to a. The run from 5 to 6 shares no node with them.
    view.SelectConnectedRuns(4);
    EXPECT_TRUE(document.IsRunSelected(a));
    EXPECT_TRUE(document.IsRunSelected(b));
    EXPECT_TRUE(document.IsRunSelected(c));
    EXPECT_FALSE(document.IsRunSelected(apart));
    // The calls are only looked for in the list; their order and other calls between them are left
    // open.
    EXPECT_NE(std::find(shell.Calls.begin(), shell.Calls.end(), "UpdateInputPanel"), shell.Calls.end());
    EXPECT_NE(std::find(shell.Calls.begin(), shell.Calls.end(), "SyncFragmentWindow"), shell.Calls.end());
    // A node no run touches: the selection is emptied.
    view.SelectConnectedRuns(9);
    EXPECT_FALSE(document.IsRunSelected(a));
    EXPECT_FALSE(document.IsRunSelected(apart));
    SetShellServices(nullptr);
}

TEST_F(LegendTest, PartsSortDescendingAndElbowEllipticity)
{
    TSuperElement* run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); },
                               [] {
                                   auto* elbow = new TElbow();
                                   elbow->Dh = 100;
                                   elbow->S = 5;
                                   elbow->Ovality = 1.5f;
                                   return elbow;
                               },
                               [] { return Pipe(100); }});
    // Makes exactly the listed segments visible and hides the rest. AddPart takes the visible ones
    // into the new part, so each call to show decides what the next part holds.
    auto show = [&](std::initializer_list<int> visible) {
        for (int i = 0; i < 4; ++i)
            run->GetSection(i)->GetSegment()->SetVisible(std::find(visible.begin(), visible.end(), i) != visible.end());
    };
    // P1 gets segments 0 and 1, and P2 gets 1 alone. Segment 0 is then in one part and named by
    // it, segment 1 is in two and shown as "Разные", and segments 2 and 3 are in none. P2 has no
    // entry because no segment belongs to it only.
    show({0, 1});
    document.AddPart("P1");
    show({1});
    document.AddPart("P2");
    // All segments must be visible again before the check, since hidden ones add nothing to the
    // legend.
    show({0, 1, 2, 3});
    Check(run, {
        {1609, {{5, "Нет"}, {4, "Разные"}, {1, "1. P1"}}, {"1. P1", "Разные", "Нет", "Нет"}},
        {1186, {{-1, "Не отвод"}, {1.5f, "1.50"}}, {"Не отвод", "Не отвод", "1.50", "Не отвод"}},
    });
    view.SetDisplayQuantity(1609, false);
    // Both collective entries have fixed colours; the entry of a single part is not tied to one
    // here.
    EXPECT_EQ(view.ColorScale.ColorOfLabel("Нет"), 0xC0C0C0u);
    EXPECT_EQ(view.ColorScale.ColorOfLabel("Разные"), 0x1B5C72u);
}

// Material class, elbow type and size, joint type and rings over a pipe
// with a ring, a plain pipe, an elbow and an angular expansion joint.
TEST_F(LegendTest, ClassElbowJointAndRingQuantities)
{
    InitPipelineUnitGroups();
    document.NormCode = 7;
    TSuperElement* run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); },
                               [] {
                                   auto* elbow = new TElbow();
                                   // The three sizes make up the label of quantity 1636 in the
                                   // order Dh, S, R: "100 x 5 x 150". Segments that are no elbows
                                   // share one entry with the value -1.
                                   elbow->Dh = 100;
                                   elbow->S = 5;
                                   elbow->R = 150;
                                   elbow->ElbowType = 1;
                                   return elbow;
                               },
                               [] {
                                   auto* joint = new TCompense();
                                   joint->Type = CompensatorAngular;
                                   return joint;
                               }});
    // Segments 1 and 3 get the class 1, so both classes occur on the run and quantity 1002 lists
    // two entries.
    for (int i : {1, 3})
        run->GetSection(i)->GetSegment()->MatType = 1;
    // The ring stands on section 0 and counts for segment 0 only; segments 1 and 2 are expected
    // without one. The joint's colour under 1290 is left unchecked by the empty label in its row.
    Put<TRigidRing>(run->GetSection(0));
    Check(run, {
        {1002, {{0, "Неаустенитная сталь"}, {1, "Аустенитная сталь"}},
         {"Неаустенитная сталь", "Аустенитная сталь", "Неаустенитная сталь", "Аустенитная сталь"}},
        {1185, {{-1, "Не отвод"}, {1, "Другой"}}, {"Не отвод", "Не отвод", "Другой", "Не отвод"}},
        {1278, {{-1, "Не компенсатор"}, {2, "Угловой"}}, {"Не компенсатор", "Не компенсатор", "Не компенсатор", "Угловой"}},
        {1290, {{0, "Нет"}, {1, "Есть"}}, {"Есть", "Нет", "Нет", ""}},
        {1636, {{-1, "Не отвод"}, {0, "100 x 5 x 150"}}, {"Не отвод", "Не отвод", "100 x 5 x 150", "Не отвод"}},
    });
    for (int id : {1185, 1636}) {
        view.SetDisplayQuantity(id, false);
        EXPECT_EQ(view.ColorScale.ColorOfLabel("Не отвод"), 0xC0C0C0u) << id;
    }
    view.SetDisplayQuantity(1278, false);
    EXPECT_EQ(view.ColorScale.ColorOfLabel("Не компенсатор"), 0xC0C0C0u);
}

// The whole weight per length adds material, product and insulation; the
// distributed moment is that of the current load case, of pipes only.
TEST_F(LegendTest, WholeWeightAndDistributedMomentOfThePipes)
{
    InitPipelineUnitGroups();
    TSuperElement* run = LRun({[] { return NamedPipe(100, 8, "A"); }, [] { return NamedPipe(200, 8, "A"); },
                               [] { return NamedPipe(200, 8, "A"); }, [] { return Reducer(8, 10, 1); }});
    auto pipe = [&](int i) { return static_cast<TPipe*>(run->GetSection(i)->GetSegment()); };
    // Insulates one of two pipes of equal size, so that their whole weights differ and each needs
    // an entry of its own.
    pipe(1)->Siso = 50.0f;
    pipe(1)->RhoIso = 0.2f;
    const float material = pipe(1)->GetMaterialWeightPerLength(), product = pipe(1)->GetProductWeightPerLength(),
                insulation = pipe(1)->GetInsulationWeightPerLength();
    // If product or insulation weighed nothing, a sum that forgot it would still match, so both
    // must be above zero.
    ASSERT_GT(product, 0.0f);
    ASSERT_GT(insulation, 0.0f);
    const float whole = material + product + insulation;
    view.SetDisplayQuantity(1614, false);
    // Two pipe sizes, one of them insulated: three entries, the reducer none.
    EXPECT_EQ(view.ColorScale.EntryCount(), 3);
    // Makes sure the sum is in the legend before colours are compared; equal colours alone would
    // not show that it was staged.
    ASSERT_GE(view.ColorScale.IndexOfValue(whole), 0);
    ExpectNear(view.ColorScale.ColorVectorOf(whole), view.GetSegmentColor(run, 1));

    // Gives each segment two load cases. This has to come before Loads[1] is written, as that
    // index must exist.
    for (int i = 0; i < 4; ++i)
        run->GetSection(i)->GetSegment()->SetVariantCount(2);
    // Only this value should be seen: it belongs to a pipe and to load case 1. The 9 below lies in
    // case 0, and the 7 belongs to the reducer, so both must be missing from the legend.
    pipe(0)->Loads[1].PipeM3 = 4.0f;
    pipe(2)->Loads[0].PipeM3 = 9.0f;
    run->GetSection(3)->GetSegment()->Loads[1].PipeM3 = 7.0f;
    // Load cases are indexed from 0, so 1 selects the second.
    document.CurrentVariant = 1;
    view.SetDisplayQuantity(1623, false);
    // Entries 0 and 4 remain. Pipes without a moment in this case count as 0, and the reducer
    // takes the colour of 0 despite its own 7.
    ASSERT_EQ(view.ColorScale.EntryCount(), 2);
    EXPECT_FLOAT_EQ(view.ColorScale.EntryAt(0).Value, 0.0f);
    EXPECT_FLOAT_EQ(view.ColorScale.EntryAt(1).Value, 4.0f);
    ExpectNear(view.ColorScale.ColorVectorOf(4.0f), view.GetSegmentColor(run, 0));
    ExpectNear(view.ColorScale.ColorVectorOf(0.0f), view.GetSegmentColor(run, 2));
    ExpectNear(view.ColorScale.ColorVectorOf(0.0f), view.GetSegmentColor(run, 3));
}

TEST_F(LegendTest, LoadCaseQuantitiesReadTheCurrentCaseAndRefuseAMissingOne)
{
    InitPipelineUnitGroups();
    TSuperElement* run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                               [] { return Reducer(8, 8, 0); }});
    for (int i = 0; i < 4; ++i)
        run->GetSection(i)->GetSegment()->SetVariantCount(2);
    auto load = [&](int i, int variant) -> TSegmentLoad& { return run->GetSection(i)->GetSegment()->Loads[variant]; };
    // Set in the second load case only. The legend value is one above the field: STEX 1 is listed
    // as 2, and segments left alone as 1. TRANSP on the next segment follows the same pattern.
    load(1, 1).STEX = 1;
    load(2, 1).TRANSP = 1;
    // Must be set before Check, which stages from the current case; case 0 holds neither of the
    // two values.
    document.CurrentVariant = 1;
    Check(run, {
        {1084, {{1, "Эксплуатация"}, {2, "Строительство"}}, {"Эксплуатация", "Строительство", "Эксплуатация",
                                                             "Эксплуатация"}},
        {1085, {{1, "Не указано"}, {2, "Импульсный или топливный газ"}}, {"Не указано", "Не указано",
                                                                           "Импульсный или топливный газ", "Не указано"}},
    });
    // A load case the segments do not have.
    document.CurrentVariant = 2;
    // Two cases have the indices 0 and 1, so 2 is the first one missing and is refused while the
    // legend is being staged.
    EXPECT_THROW_TEXT(view.SetDisplayQuantity(1596, false), "Нарушение дипазона");
    // A colour is refused as well, instead of being answered from the legend of the previous
    // quantity.
    EXPECT_THROW_TEXT(view.GetSegmentColor(run, 0), "Нарушение дипазона");
}

TEST_F(LegendTest, AutofrettageAnswersAndPressuresOfThePipes)
{
    InitPipelineUnitGroups();
    // The test pressure decides: elastic, needed, plastic throughout.
    auto wall = [](float testPressure) {
        // The three walls are the same but for the test pressure, so the different answers for 30,
        // 75 and 80 come from that number alone.
        TPipe* pipe = Pipe(200, 20);
        pipe->Loads[0].P = 10.0f;
        pipe->Loads[0].Tr = pipe->Loads[0].Te = 20.0f;
        pipe->PGIDR = testPressure;
        pipe->Er = 2.0e5f;
        pipe->Ex = 2.1e5f;
        pipe->Beta = 1.2e-5f;
        pipe->Puass = 0.3f;
        pipe->R2x = 300.0f;
        pipe->R1n = 450.0f;
        pipe->R2n = 280.0f;
        pipe->Zx = 50.0f;
        return pipe;
    };
    // The makers refer to the local lambda, which is fine because LRun calls them before it
    // returns.
    TSuperElement* run = LRun({[&] { return wall(30); }, [&] { return wall(75); }, [&] { return wall(80); },
                               [] { return Reducer(8, 10, 1); }});
    const auto* needed = static_cast<const TPipe*>(run->GetSection(1)->GetSegment());
    // Taken from the pipe itself, not written as a number, so the legend is compared with the
    // pipe's own calculation. Above zero it also confirms that 75 is in the range where the
    // treatment is needed.
    const float pressure = needed->GetAutofrettagePressure();
    ASSERT_GT(pressure, 0.0f);
    Check(run, {
        {1638, {{-2, "Пластика по всей толщине"}, {0, "Не требуется"}, {1, "Требуется"}},
         {"Не требуется", "Требуется", "Пластика по всей толщине", ""}},
    });
    // The reducer is no pipe: it stages nothing and takes no entry's colour.
    ExpectNear(view.ColorScale.ColorVectorOfLabel("Нет"), view.GetSegmentColor(run, 3));

    // Unlike 1638, this quantity shows the pressure itself and gives the reducer an entry, "Не
    // труба".
    view.SetDisplayQuantity(1639, false);
    char label[32];
    // The label shows the pressure divided by the view's ValueDivisor, while the entry's value
    // stays undivided. The divisor is read after the quantity has been chosen.
    std::snprintf(label, sizeof label, "%g", pressure / view.ValueDivisor);
    ASSERT_EQ(view.ColorScale.EntryCount(), 4);
    // Two entries have the value 0 and are told apart only by their labels, so the colours below
    // are looked up by label. The trailing blank in the second label belongs to the text.
    const std::vector<std::pair<float, std::string>> entries = {
        {-2, "Пластика по всей толщине"}, {0, "Автофр. не требуется "}, {0, "Не труба"}, {pressure, label}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(view.ColorScale.EntryAt(i).Value, entries[i].first) << i;
        EXPECT_TEXT_EQ(entries[i].second, view.ColorScale.EntryAt(i).Label);
    }
    EXPECT_EQ(view.ColorScale.ColorOfLabel("Не труба"), 0xC0C0C0u);
    ExpectNear(ColorToVector(view.ColorScale.ColorOfLabel(label)), view.GetSegmentColor(run, 1));
    ExpectNear(ColorToVector(view.ColorScale.ColorOfLabel("Пластика по всей толщине")), view.GetSegmentColor(run, 2));
}

TEST_F(LegendTest, FactoredWeightTakesTheCurrentLoadCasesFactors)
{
    InitPipelineUnitGroups();
    TSuperElement* run = LRun({[] { return NamedPipe(100, 8, "A"); }, [] { return NamedPipe(200, 8, "A"); },
                               [] { return NamedPipe(100, 8, "A"); }, [] { return Reducer(8, 10, 1); }});
    auto* first = static_cast<TPipe*>(run->GetSection(0)->GetSegment());
    auto* second = static_cast<TPipe*>(run->GetSection(1)->GetSegment());
    first->RhoMat = second->RhoMat = 7850.0f;
    // With a factor of 2 on the material and 0 on product and insulation, the weight of these
    // pipes comes down to twice their material weight, which is the q computed below.
    for (TPipe* pipe : {first, second}) {
        pipe->Loads[0].Kmat = 2.0f;
        pipe->Loads[0].Kpro = pipe->Loads[0].Kiso = 0.0f;
    }
    const float q = 2.0f * second->GetMaterialWeightPerLength();
    ASSERT_GT(q, 0.0f);
    view.SetDisplayQuantity(1615, false);
    // Fails if the factors were ignored or the product weight was still added, since q would then
    // not be among the values.
    ASSERT_GE(view.ColorScale.IndexOfValue(q), 0);
    // The third pipe keeps the default factors: its own entry.
    const auto* third = static_cast<const TPipe*>(run->GetSection(2)->GetSegment());
    // The same sum written out with the factors the pipe was created with: material, product and
    // insulation, each times its own factor of load case 0.
    const float plain = third->GetMaterialWeightPerLength() * third->Loads[0].Kmat +
                        third->GetProductWeightPerLength() * third->Loads[0].Kpro +
                        third->GetInsulationWeightPerLength() * third->Loads[0].Kiso;
    // The first and third pipe have the same size, yet their weights differ, so each pipe has its
    // own entry. The reducer adds none.
    EXPECT_EQ(view.ColorScale.EntryCount(), 3);
    ExpectNear(view.ColorScale.ColorVectorOf(q), view.GetSegmentColor(run, 1));
    ExpectNear(view.ColorScale.ColorVectorOf(plain), view.GetSegmentColor(run, 2));
}
