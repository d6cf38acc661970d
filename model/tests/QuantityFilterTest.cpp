// Testing segments and elements against the filter set, showing and
// selecting by it, reading and carrying its values, and copying values.
#include <cstring>
#include <vector>

#include "Armature.h"
#include "Cp1251Assert.h"
#include "Elbow.h"
#include "ElementTemplates.h"
#include "Ground.h"
#include "JunctionTestSupport.h"
#include "Part.h"
#include "PipelineQuantityFilter.h"
#include "QuantityCatalogue.h"
#include "RigidRing.h"
#include "SlideOpor.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {

// Ids of the segment table's rows the tests work with. SetUp looks each one up in the program's
// table, so a new id must be added to its list as well.
constexpr std::uint32_t PipeDhId = 1131;
constexpr std::uint32_t TypeIsoId = 1060;
constexpr std::uint32_t PressureId = 1067;
constexpr std::uint32_t SoilModelId = 1297;
constexpr std::uint32_t RingsId = 1290;
constexpr std::uint32_t SlideFrictionId = 1339;

// The document side: what the operations asked of it.
struct FakeDocument : TFilterDocument {
    // Answers what the test has put in hadElements, standing for a selection of point elements
    // made before the call.
    bool HasSelectedElements() const override { return hadElements; }
    void ClearSelection() override { ++clears; }
    void SelectSegment(TSegment* s) override { segments.push_back(s); }
    // Deselection is not recorded; the tests read the outcome from the segments' own flags and the
    // lists below.
    void DeselectSegment(TSegment*) override {}
    void SelectRun(TSuperElement* r) override { runs.push_back(r); }
    void SelectElement(TElement* e) override { elements.push_back(e); }
    void DeselectElement(TElement*) override {}
    void SetModified() override { modified = true; }
    void RefreshAfterFilter() override { ++refreshes; }

    bool hadElements = false;
    int clears = 0;
    int refreshes = 0;
    bool modified = false;
    // Plain pointers in the order of the calls, not owned, so a test can check order and
    // duplicates with one comparison.
    std::vector<TSegment*> segments;
    std::vector<TSuperElement*> runs;
    std::vector<TElement*> elements;
};

class QuantityFilterTest : public JunctionTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lookups and templates below build on what it sets
        // up.
        JunctionTest::SetUp();
        InitPipelineUnitGroups(); // values are shown in the current units
        previous = GetSegmentQuantityTable();
        // The rows are looked up while the program's table is still installed. A row without a
        // filter template would be useless here, so the fixture stops at once.
        for (std::uint32_t id : {TypeIsoId, PressureId, PipeDhId, SoilModelId, RingsId, SlideFrictionId}) {
            const TQuantityInfo* row = FindQuantityInfo(id);
            ASSERT_NE(nullptr, row) << id;
            ASSERT_NE(nullptr, row->filterTemplate) << id;
            // Copies the row, so a test works on the fixture's table and not on the program's. The
            // template pointers still lead to the shared templates.
            table.push_back(*row);
        }
        table.push_back(TQuantityInfo{}); // the end row: no name
        // Installed after the last push_back, because a growing vector moves its rows and would
        // leave the global pointer dangling.
        SetSegmentQuantityTable(table.data());
        ResetTemplates();
    }
    void TearDown() override
    {
        ResetTemplates();
        // Must happen before the fixture is destroyed, as the global table still points into its
        // vector.
        SetSegmentQuantityTable(previous);
        JunctionTest::TearDown();
    }
    // The template sets are global, so values and marks left by one test would filter in the next.
    // This is why it runs both before and after a test.
    static void ResetTemplates()
    {
        for (TElementTemplates* set : {&SelectionTemplates, &CopyTemplates}) {
            // Goes back to a single variant, since one of the tests raises the count to two.
            set->SetVariantCount(1);
            set->ClearAll();
            set->SetSelection(true);
        }
    }
    const TQuantityInfo& Row(std::uint32_t id) const
    {
        for (const TQuantityInfo& q : table)
            if (q.id == id)
                return q;
        // A missing row is a mistake in the test itself; throwing ends it there instead of
        // returning a reference to nothing.
        throw std::logic_error("no row");
    }
    static void Tick(int kind, bool on = true) { SelectionTemplates.GetTemplate(kind)->SetSelectedFlag(on); }
    template <class T>
    static T* FilterOf(int kind)
    {
        // Gives null if the template of that kind has another class, so T must match the kind, as
        // TPipe does for 101.
        return dynamic_cast<T*>(SelectionTemplates.GetTemplate(kind));
    }
    // Run of three legs: a pipe of the size, an elbow, a valve.
    TSuperElement* MixedRun(float diameter = 159.0f)
    {
        const CVector3D leg(1000.0f, 0.0f, 0.0f);
        // Three equal legs from node 1 to node 2. Sections 1 and 2 are then replaced, which leaves
        // 0 the pipe, 1 the elbow and 2 the valve; the tests rely on these indices.
        TSuperElement* run = AddRun(1, 2, CVector3D(), {leg, leg, leg}, diameter);
        ReplaceSegment(run, 1, new TElbow());
        ReplaceSegment(run, 2, new TArmature());
        return run;
    }
    static TSegment* SegmentAt(TSuperElement* run, std::int32_t i) { return run->GetSection(i)->Segment; }

    TQuantityInfo* previous = nullptr;
    std::vector<TQuantityInfo> table;
};

TEST_F(QuantityFilterTest, SegmentKindsAndValuesAgainstTheFilter)
{
    TSuperElement* run = MixedRun();
    TSegment* pipe = SegmentAt(run, 0);
    TSegment* elbow = SegmentAt(run, 1);
    TSegment* valve = SegmentAt(run, 2);
    // Asks anew at each call, in the order pipe, elbow, valve, so one comparison shows the whole
    // effect of a filter change.
    auto matches = [&] {
        return std::vector<bool>{SegmentMatchesFilter(pipe), SegmentMatchesFilter(elbow), SegmentMatchesFilter(valve)};
    };
    // Nothing given: the default marks impose nothing.
    EXPECT_EQ((std::vector<bool>{true, true, true}), matches());

    // A ticked pipe quantity without value still excludes the other kinds.
    Tick(101);
    EXPECT_EQ((std::vector<bool>{true, false, false}), matches());
    // The pipe measures 159, so it now fails on the value while the other two still fail on the
    // kind.
    FilterOf<TPipe>(101)->Dh = 219.0f;
    EXPECT_EQ((std::vector<bool>{false, false, false}), matches());
    FilterOf<TPipe>(101)->Dh = 159.0f;
    EXPECT_EQ((std::vector<bool>{true, false, false}), matches());
    // Has to come off before the next step, or the valve would go on being excluded by its kind.
    // The diameter left in the template no longer matters.
    Tick(101, false);

    // A generic-segment value applies to every kind.
    dynamic_cast<TSegment*>(SelectionTemplates.GetTemplate(0))->TypeIso = 2;
    // The pipe and the elbow keep another value, so the valve is the one segment that passes.
    valve->TypeIso = 2;
    EXPECT_EQ((std::vector<bool>{false, false, true}), matches());
}

TEST_F(QuantityFilterTest, SoilAndRingPresence)
{
    TSuperElement* run = MixedRun();
    TSegment* bare = SegmentAt(run, 0);
    TSegment* buried = SegmentAt(run, 2);
    TGround* soil = buried->GetOrCreateGround();
    ASSERT_NE(nullptr, soil);
    soil->GrnExist = 1;

    struct Case {
        std::int32_t wanted;
        bool bare, buried;
    };
    // A segment without soil counts as 0: wanting 1 finds the buried one, wanting 0 the bare one,
    // and 2 matches neither.
    for (const Case c : {Case{1, false, true}, Case{0, true, false}, Case{2, false, false}}) {
        FilterOf<TGround>(108)->GrnExist = c.wanted;
        EXPECT_EQ(c.bare, SegmentMatchesFilter(bare)) << c.wanted;
        EXPECT_EQ(c.buried, SegmentMatchesFilter(buried)) << c.wanted;
    }
    // Takes the wanted soil value away, so that the ring alone decides in the checks below.
    SelectionTemplates.ClearAll();

    FilterOf<TRigidRing>(223)->Exist = 1;
    EXPECT_FALSE(SegmentMatchesFilter(bare));
    // Creating the ring is enough for the match; no value is set on it by the test.
    ASSERT_NE(nullptr, bare->GetOrCreateRigidRing());
    EXPECT_TRUE(SegmentMatchesFilter(bare));
    // The wanted value is still in the template, yet the buried segment passes without a ring: an
    // unticked template asks for nothing.
    Tick(223, false); // no longer ticked
    EXPECT_TRUE(SegmentMatchesFilter(buried));
}

TEST_F(QuantityFilterTest, PointElementsByKindAndValue)
{
    TSuperElement* run = MixedRun();
    auto* support = new TSlideOpor();
    support->Ktr1 = 0.3f;
    run->GetSection(1)->AttachElement(support);

    // For point elements the tick itself is needed: without it the support fails although no value
    // is asked for.
    Tick(204, false);
    EXPECT_FALSE(ElementMatchesFilter(support));
    Tick(204);
    EXPECT_TRUE(ElementMatchesFilter(support));
    // The tick alone let any friction value through; a given value must also agree, and 0.3
    // against 0.1 does not.
    FilterOf<TSlideOpor>(204)->Ktr1 = 0.1f;
    EXPECT_FALSE(ElementMatchesFilter(support));
    support->Ktr1 = 0.1f;
    EXPECT_TRUE(ElementMatchesFilter(support));
}

TEST_F(QuantityFilterTest, ShowByFilterChangesVisibilityAndRefreshesOnce)
{
    TSuperElement* run = MixedRun();
    TSuperElement* other = MixedRun(219.0f);
    // Hidden beforehand so that the empty filter, which every segment passes, has something to
    // change.
    SegmentAt(run, 1)->SetVisible(false);

    FakeDocument document;
    EXPECT_TRUE(ShowByFilter(*pipeline, SelectionTemplates, 0, document));
    EXPECT_TRUE(SegmentAt(run, 1)->IsVisible());
    EXPECT_EQ(1, document.clears);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(1, document.refreshes);

    FakeDocument unchanged;
    // Everything is visible already, so the same call reports no change and leaves the selection
    // and the display alone.
    EXPECT_FALSE(ShowByFilter(*pipeline, SelectionTemplates, 0, unchanged));
    EXPECT_EQ(0, unchanged.refreshes);
    EXPECT_EQ(0, unchanged.clears);

    // By run: only the run with the template's number stays.
    Tick(1);
    // The run is picked by its number in the template, so the first run's segments are hidden
    // although they match otherwise.
    SelectionTemplates.GetTemplate(1)->SetNumber(other->GetNumber());
    EXPECT_TRUE(ShowByFilter(*pipeline, SelectionTemplates, 0, unchanged));
    EXPECT_FALSE(SegmentAt(run, 0)->IsVisible());
    EXPECT_TRUE(SegmentAt(other, 2)->IsVisible());
    Tick(1, false);

    // By part: the part's members.
    auto* part = new TPart(pipeline.get());
    part->SetName("north");
    pipeline->Parts.Append(part);
    // One valve is the whole part; the other segments of its run do not belong to it.
    part->AddMember(SegmentAt(run, 2));
    Tick(16);
    SelectionTemplates.GetTemplate(16)->SetName("north");
    // The filter names the part by text, so the lookup by name has to work before the filter
    // result means anything.
    ASSERT_EQ(part, pipeline->FindPart("north"));
    EXPECT_TRUE(ShowByFilter(*pipeline, SelectionTemplates, 0, unchanged));
    // Comes back although the filter by run had just left the other run alone: visibility is set
    // anew and not narrowed step by step.
    EXPECT_TRUE(SegmentAt(run, 2)->IsVisible());
    EXPECT_FALSE(SegmentAt(other, 2)->IsVisible());
}

TEST_F(QuantityFilterTest, SelectByFilterSelectsSegmentsRunsAndElements)
{
    TSuperElement* run = MixedRun();
    TSuperElement* other = MixedRun(219.0f);
    auto* support = new TSlideOpor();
    run->GetSection(1)->AttachElement(support);
    auto* atNode = new TSlideOpor();
    // One support sits on a section and one on a node, because both places have to be searched.
    AttachToNode(2, atNode);
    Tick(101);
    // Tells the two runs apart: the first has 159, the second 219.
    FilterOf<TPipe>(101)->Dh = 159.0f;
    Tick(204);

    FakeDocument document;
    EXPECT_TRUE(SelectByFilter(*pipeline, 0, document));
    EXPECT_EQ((std::vector<TSegment*>{SegmentAt(run, 0)}), document.segments);
    // The run is reported once although just one of its three segments matched.
    EXPECT_EQ((std::vector<TSuperElement*>{run}), document.runs);
    // The support on the section comes before the one at the node.
    EXPECT_EQ((std::vector<TElement*>{support, atNode}), document.elements);
    // The fake document only notes the pointer, so the flag must have been set by SelectByFilter
    // itself.
    EXPECT_TRUE(SegmentAt(run, 0)->IsSelected());
    EXPECT_FALSE(SegmentAt(other, 0)->IsSelected());
    EXPECT_EQ(1, document.refreshes);
    // Selecting does not count as a change of the document, unlike showing and hiding above.
    EXPECT_FALSE(document.modified);
}

TEST_F(QuantityFilterTest, EmptyingASelectionOfPointElementsIsAChange)
{
    MixedRun();
    FilterOf<TPipe>(101)->Dh = 500.0f; // selects nothing
    Tick(101);
    FakeDocument document;
    // Nothing is selected after the call, but the earlier selection is gone, and that alone makes
    // the result true.
    document.hadElements = true;
    EXPECT_TRUE(SelectByFilter(*pipeline, 0, document));
    EXPECT_TRUE(document.segments.empty());

    FakeDocument nothingBefore;
    // Empty before and empty after: no change, hence no refresh.
    EXPECT_FALSE(SelectByFilter(*pipeline, 0, nothingBefore));
    EXPECT_EQ(0, nothingBefore.refreshes);
}

TEST_F(QuantityFilterTest, ReadElementValueOfSegmentsAndPresence)
{
    TSuperElement* run = MixedRun();
    // Both start with leftover values, so the checks show that they are overwritten and not merely
    // left at a default.
    std::string text = "old";
    std::uint32_t number = 7;
    // A segment without soil still has an answer, "Нет" with number 0, and the call succeeds.
    EXPECT_TRUE(ReadElementValue(Row(SoilModelId), SegmentAt(run, 0), text, number));
    EXPECT_TEXT_EQ("Нет", text);
    EXPECT_EQ(0u, number);
    EXPECT_TRUE(ReadElementValue(Row(RingsId), SegmentAt(run, 0), text, number));
    EXPECT_TEXT_EQ("Нет", text);

    EXPECT_TRUE(ReadElementValue(Row(PipeDhId), SegmentAt(run, 0), text, number));
    const float dh = 159.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &dh, sizeof bits);
    // The number carries the raw bits of the float, not 159 converted to an integer.
    EXPECT_EQ(bits, number);
    EXPECT_FALSE(ReadElementValue(Row(PipeDhId), SegmentAt(run, 2), text, number)); // a valve
    // A failed read empties the text, so the caller does not go on showing the pipe's value for
    // the valve.
    EXPECT_TRUE(text.empty());

    auto* support = new TSlideOpor();
    run->GetSection(1)->AttachElement(support);
    // Presence of soil is a question for segments; asking it of a support is an error and not a
    // plain "no value".
    EXPECT_THROW_TEXT(ReadElementValue(Row(SoilModelId), support, text, number), "Не может быть!");
    TQuantityInfo none = Row(PipeDhId);
    // The rest of the row still describes the diameter, so it is the id 0 that makes the read
    // fail.
    none.id = 0;
    EXPECT_FALSE(ReadElementValue(none, SegmentAt(run, 0), text, number));
}

TEST_F(QuantityFilterTest, ValueUsedAndFirstValue)
{
    MixedRun(219.0f);
    MixedRun(159.0f);
    const TQuantityInfo& dh = Row(PipeDhId);
    auto* filterPipe = FilterOf<TPipe>(101);

    filterPipe->Dh = 500.0f;
    EXPECT_FALSE(IsValueUsed(dh, *pipeline));
    // Replaces the 500 that no pipe has with the value of the first run in the pipeline, 219.
    EXPECT_TRUE(TakeFirstValue(dh, *pipeline));
    EXPECT_EQ(219.0f, filterPipe->Dh);
    EXPECT_TRUE(IsValueUsed(dh, *pipeline));
    // The second run has this diameter, so the search must go on past the first pipe.
    filterPipe->Dh = 159.0f;
    EXPECT_TRUE(IsValueUsed(dh, *pipeline));

    const TQuantityInfo& friction = Row(SlideFrictionId);
    // Without a support there is nothing to take from, and the caller learns this from the result.
    EXPECT_FALSE(TakeFirstValue(friction, *pipeline)); // no such support yet
    auto* support = new TSlideOpor();
    support->Ktr1 = 0.25f;
    AttachToNode(2, support);
    EXPECT_TRUE(TakeFirstValue(friction, *pipeline));
    EXPECT_EQ(0.25f, FilterOf<TSlideOpor>(204)->Ktr1);
}

TEST_F(QuantityFilterTest, RunAndPartTemplatesTakeTheFirstOne)
{
    // Built by hand, as the fixture's table has no row for run labels.
    TQuantityInfo label{};
    label.id = RunLabelQuantity;
    label.name = "";
    label.type = QuantityText;
    label.filterTemplate = SelectionTemplates.GetTemplate(1);
    label.valueSize = 64;
    // True although the pipeline has no run yet, while taking the first value from it fails.
    EXPECT_TRUE(IsValueUsed(label, *pipeline));
    EXPECT_FALSE(TakeFirstValue(label, *pipeline));
    TSuperElement* run = MixedRun();
    run->SetNumber(5);
    EXPECT_TRUE(TakeFirstValue(label, *pipeline));
    EXPECT_EQ(5, SelectionTemplates.GetTemplate(1)->GetNumber());
    // The run is only read from: its number and its start node stay as they were.
    EXPECT_EQ(5, run->GetNumber());
    EXPECT_EQ(1, run->GetStartNode());

    // Starts from the label row and changes the id and the template, so that the same calls now
    // work on parts.
    TQuantityInfo name = label;
    name.id = TPart::NameQuantityId;
    name.filterTemplate = SelectionTemplates.GetTemplate(16);
    EXPECT_FALSE(TakeFirstValue(name, *pipeline));
    auto* part = new TPart(pipeline.get());
    part->SetName("north");
    pipeline->Parts.Append(part);
    EXPECT_TRUE(TakeFirstValue(name, *pipeline));
    EXPECT_TEXT_EQ("north", SelectionTemplates.GetTemplate(16)->GetName());
}

TEST_F(QuantityFilterTest, CarryFilterValuesKeepsOrReplacesTheValue)
{
    TSuperElement* run = MixedRun();
    ASSERT_NE(nullptr, pipeline->AddLoadVariant("second", 0, nullptr));
    // The templates need a second record as well, or the value at variant 1 would have no address
    // to write to.
    SelectionTemplates.SetVariantCount(2);
    pipeline->CurrentVariant = 1;
    const TQuantityInfo& pressure = Row(PressureId);
    auto wanted = [&](int variant) {
        float value;
        std::memcpy(&value, pressure.GetValuePtr(variant), sizeof value);
        return value;
    };
    auto set = [&](int variant, float value) { std::memcpy(pressure.GetValuePtr(variant), &value, sizeof value); };
    // Set on the pipe, the first segment, so that the fallback value 2.0 can be told from the
    // carried 1.5.
    SegmentAt(run, 0)->Loads[1].P = 2.0f;

    // No segment has the carried value at the current variant: the first one's.
    set(0, 1.5f);
    // The target variant comes first, then the source: the 1.5 of variant 0 is looked for among
    // the segments at variant 1.
    CarryFilterValues(*pipeline, 1, 0);
    EXPECT_EQ(2.0f, wanted(1));
    EXPECT_EQ(1.5f, wanted(0));

    // One has it: kept.
    SegmentAt(run, 1)->Loads[1].P = 1.5f;
    // Now the elbow has 1.5, so the carried value replaces the 2.0 left by the first call.
    CarryFilterValues(*pipeline, 1, 0);
    EXPECT_EQ(1.5f, wanted(1));

    // Nothing given at the source variant: nothing carried.
    pressure.MarkMixed();
    // MarkMixed works on the current variant, so the pipeline visits variant 0 to blank the source
    // and then returns to 1.
    pipeline->CurrentVariant = 0;
    pressure.MarkMixed();
    pipeline->CurrentVariant = 1;
    set(1, 3.0f);
    CarryFilterValues(*pipeline, 1, 0);
    EXPECT_EQ(3.0f, wanted(1));
}

TEST_F(QuantityFilterTest, CopyQuantityValuesTakesThePatternsGivenValues)
{
    // The two runs share no node, so nothing but the copy itself can bring the source's values to
    // the target.
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)}, 159.0f);
    TSuperElement* other = AddRun(3, 4, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)}, 219.0f);
    auto* target = dynamic_cast<TPipe*>(SegmentAt(run, 0));
    auto* source = dynamic_cast<TPipe*>(SegmentAt(other, 0));
    source->TypeIso = 3;
    // The presence rows answer a copy of their own; plain values only here.
    std::vector<TQuantityInfo> plain{Row(TypeIsoId), Row(PipeDhId), TQuantityInfo{}};

    TUndoRecord nothing;
    // An empty pattern asks for nothing, so the result is false and no undo entry is made, though
    // source and target differ.
    EXPECT_FALSE(CopyQuantityValues(plain.data(), source, target, &nothing));
    EXPECT_TRUE(nothing.IsEmpty());

    // The pattern tells which quantities to copy, not what to write: the target ends with the
    // source's 219, not with 1.
    dynamic_cast<TPipe*>(CopyTemplates.GetTemplate(101))->Dh = 1.0f; // given: copy the diameter
    TUndoRecord undo;
    EXPECT_TRUE(CopyQuantityValues(plain.data(), source, target, &undo));
    EXPECT_EQ(219.0f, target->Dh);
    EXPECT_EQ(0, target->TypeIso); // not given in the pattern
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_EQ(159.0f, target->Dh);
}

TEST_F(QuantityFilterTest, CopyQuantityValuesReachesTheOtherPipesOfATeeDetailOnly)
{
    // Main line 1 - 2 - 3 and the branch 2 - 4; the source pipe lies apart.
    TSuperElement* mainIn = AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TSuperElement* mainOut = AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TSuperElement* branch = AddRun(2, 4, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f)}, 89.0f, 4.0f);
    TSuperElement* other = AddRun(5, 6, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    auto* tee = AttachToNode(2, new TTroinik());
    auto* target = dynamic_cast<TPipe*>(SegmentAt(mainIn, 0));
    auto* source = dynamic_cast<TPipe*>(SegmentAt(other, 0));
    source->TypeIso = 3;
    // The 1 serves as a mark that the quantity is given; the pipes end with the source's 3.
    dynamic_cast<TSegment*>(Row(TypeIsoId).patternTemplate)->TypeIso = 1; // given: copy it
    std::vector<TQuantityInfo> plain{Row(TypeIsoId), TQuantityInfo{}};

    struct Case {
        std::int32_t form;
        std::int32_t aroundTee; // what the other pipes at the node end with
    };
    // The target pipe takes the value for all three forms; the other two pipes at the node follow
    // for TeeFormDetail alone.
    for (const Case c : {Case{TeeFormTee, 0}, Case{TeeFormInsert, 0}, Case{TeeFormDetail, 3}}) {
        tee->Form = c.form;
        // Back to a known start, so that a value spread in one case cannot pass for the result of
        // the next.
        for (TSuperElement* run : {mainIn, mainOut, branch})
            SegmentAt(run, 0)->TypeIso = 0;
        TUndoRecord undo;
        EXPECT_TRUE(CopyQuantityValues(plain.data(), source, target, &undo)) << c.form;
        EXPECT_EQ(3, target->TypeIso) << c.form;
        EXPECT_EQ(c.aroundTee, SegmentAt(mainOut, 0)->TypeIso) << c.form;
        EXPECT_EQ(c.aroundTee, SegmentAt(branch, 0)->TypeIso) << c.form;
        // The undo must cover the neighbouring pipes as well as the target, hence the check of all
        // three below.
        RestoreSnapshots(undo);
        for (TSuperElement* run : {mainIn, mainOut, branch})
            EXPECT_EQ(0, SegmentAt(run, 0)->TypeIso) << c.form;
    }
}

} // namespace
