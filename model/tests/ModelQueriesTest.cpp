// Counts, finders and the marker search over the whole model.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "Armature.h"
#include "Compense.h"
#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "DynLib.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Flanc.h"
#include "JunctionTestSupport.h"
#include "Marker.h"
#include "Part.h"
#include "Prug.h"
#include "Reducer.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "UpOpor.h"

namespace {

// The fixture for the query tests. Its helpers place elements through the model's own calls and
// hand back typed pointers, so a test can check a finder's result by identity and not just by
// kind.
class ModelQueriesTest : public JunctionTest {
protected:
    // Run 1 - 2 of four legs along x; sections 1..3 are inner vertices.
    TSuperElement* FourLegs(float diameter = 159.0f)
    {
        // Four increments give five sections, 0 to 4. Sections 0 and 4 are the run's ends and
        // belong to nodes 1 and 2, which matters to the finders that look at a node there instead
        // of at the section.
        const CVector3D leg(1000.0f, 0.0f, 0.0f);
        return AddRun(1, 2, CVector3D(), {leg, leg, leg, leg}, diameter);
    }
    // Returns the pointer with its own class so that it can be created and kept in one expression.
    // It reaches only the run's listed sections; elements meant for a node go through
    // AttachToNode.
    template <class T>
    static T* Attach(TSuperElement* run, std::int32_t i, T* element)
    {
        run->GetSection(i)->AttachElement(element);
        return element;
    }
    // The first argument ends up in SpringType and the second in SelectionFlag, so Hanger(5, 1) is
    // a type 5 spring with the flag set.
    static TPrug* Hanger(std::int32_t sort, std::int32_t selection)
    {
        auto* spring = new TPrug();
        spring->SpringType = sort;
        spring->SelectionFlag = selection;
        return spring;
    }
    static TMarker* Marker(const char* name)
    {
        auto* marker = new TMarker();
        marker->SetName(name);
        return marker;
    }
};

TEST_F(ModelQueriesTest, SegmentCountsGoByClassAndFlag)
{
    TSuperElement* run = FourLegs();
    auto* joint = new TCompense();
    // Only one of the two compensators gets this flag, which is why the plain count is 2 and the
    // count with stress is 1.
    joint->CalcStress = 1;
    ReplaceSegment(run, 0, new TReducer());
    ReplaceSegment(run, 1, joint);
    ReplaceSegment(run, 2, new TCompense());
    ReplaceSegment(run, 3, new TArmature());
    // A second run between the same two nodes carries the only elbow, so a count that stopped
    // after the first run would miss it.
    TSuperElement* second = FourLegs();
    ReplaceSegment(second, 1, new TElbow());

    EXPECT_EQ(1, pipeline->CountReducers());
    EXPECT_EQ(2, pipeline->CountCompensators());
    EXPECT_EQ(1, pipeline->CountCompensatorsWithStress());
    EXPECT_EQ(1, pipeline->CountValves());
    EXPECT_EQ(1, pipeline->CountElbows());
    EXPECT_TRUE(pipeline->HasSegmentOfKind(106));
    EXPECT_FALSE(pipeline->HasSegmentOfKind(105));
}

TEST_F(ModelQueriesTest, SpringCountsFollowSelectionFlagAndType)
{
    TSuperElement* run = FourLegs();
    Attach(run, 1, Hanger(5, 1));  // to select
    Attach(run, 2, Hanger(11, 1)); // type 11 is never selected
    Attach(run, 3, Hanger(10, 0)); // type 10, not to select
    TSuperElement* other = FourLegs();
    // This support has both the flag and type 10, so it is expected in both support counts. Among
    // the hangers on the runs, the two counts are met by different elements.
    auto* support = new TUpOpor();
    support->SelectionFlag = 1;
    support->SpringType = 10;
    Attach(other, 1, support);
    // SpringType stays at its default here. The expected type 10 count of 1 relies on that default
    // being something else.
    auto* unselected = new TUpOpor();
    unselected->SelectionFlag = 0;
    Attach(other, 2, unselected);
    // A hanger on a node is not on a run.
    AttachToNode(1, Hanger(5, 1));

    EXPECT_EQ(1, pipeline->CountSpringHangersToSelect());
    EXPECT_EQ(1, pipeline->CountSpringSupportsToSelect());
    EXPECT_EQ(1, pipeline->CountSpringHangersSort10());
    EXPECT_EQ(1, pipeline->CountSpringSupportsSort10());
}

TEST_F(ModelQueriesTest, AttachedCountsIncludeElbowMiddles)
{
    TSuperElement* run = FourLegs();
    auto* elbow = new TElbow();
    ReplaceSegment(run, 2, elbow);
    // The middle section is a member of the elbow and is not in the run's section list, so a
    // counter has to step into the elbow to find this marker. M and N make 2; the marker on node 2
    // is left out.
    elbow->MiddleSection.AttachElement(Marker("M"));
    Attach(run, 1, Marker("N"));
    Attach(run, 1, new TFlanc());
    Attach(run, 3, new TDynLib());
    AttachToNode(2, Marker("node"));

    EXPECT_EQ(2, pipeline->CountMarkers());
    EXPECT_EQ(1, pipeline->CountFlanges());
    EXPECT_EQ(1, pipeline->CountDynLibs());
}

TEST_F(ModelQueriesTest, InsulationTests)
{
    TSuperElement* run = FourLegs();
    struct Case {
        std::int32_t type;
        bool any, one, from2;
    };
    for (const Case c : {Case{0, false, false, false}, Case{1, true, true, false}, Case{3, true, false, true}}) {
        // The same segment is overwritten for each case, so the cases don't add up. The first case
        // also relies on the other three segments having no insulation by default. Type 3
        // separates the two narrower queries: it is not type 1, but it is from 2 upwards.
        run->GetSection(2)->Segment->TypeIso = c.type;
        EXPECT_EQ(c.any, pipeline->HasInsulation()) << c.type;
        EXPECT_EQ(c.one, pipeline->HasInsulationType(1)) << c.type;
        EXPECT_EQ(c.from2, pipeline->HasInsulationTypeFrom2()) << c.type;
    }
}

TEST_F(ModelQueriesTest, HasElementOfKindForPartsRunsAndNodes)
{
    EXPECT_FALSE(pipeline->HasElementOfKind(16));
    EXPECT_FALSE(pipeline->HasElementOfKind(1));
    // Kind 16 is answered from the pipeline's part list and kind 1 from its runs, so a part alone
    // must not make the second query true.
    pipeline->Parts.Append(new TPart(pipeline.get()));
    EXPECT_TRUE(pipeline->HasElementOfKind(16)); // no run needed
    EXPECT_FALSE(pipeline->HasElementOfKind(1));

    TSuperElement* run = FourLegs();
    EXPECT_TRUE(pipeline->HasElementOfKind(1));
    EXPECT_FALSE(pipeline->HasElementOfKind(201));
    Attach(run, 2, Marker("on the run"));
    EXPECT_TRUE(pipeline->HasElementOfKind(201));
    // The whole-model query has just found this marker on the run, while the node query must
    // ignore it.
    EXPECT_FALSE(pipeline->NodesHaveElementOfKind(201));

    EXPECT_FALSE(pipeline->HasElementOfKind(207));
    TPrug* hanger = AttachToNode(2, Hanger(5, 1));
    EXPECT_TRUE(pipeline->HasElementOfKind(207));
    EXPECT_TRUE(pipeline->NodesHaveElementOfKind(207));
    EXPECT_EQ(hanger, pipeline->FindNodeElementOfKind(2, 207));
    EXPECT_EQ(nullptr, pipeline->FindNodeElementOfKind(1, 207));
    // Node 99 was not created, and a lookup there gives null just as one at a node without such an
    // element does.
    EXPECT_EQ(nullptr, pipeline->FindNodeElementOfKind(99, 207));
}

// At a run's end the support is the first one among its node's elements;
// inside the run it is the section's own.
TEST_F(ModelQueriesTest, SupportAtASectionLooksAtTheEndNodesForTheRunEnds)
{
    TSuperElement* run = FourLegs();
    // A marker comes first on node 1 so that the search has to pass over elements that are not
    // supports. The two hangers after it show that the earlier one wins.
    AttachToNode(1, Marker("no support"));
    TPrug* atStart = AttachToNode(1, Hanger(5, 1));
    AttachToNode(1, Hanger(5, 1));
    TPrug* atEnd = AttachToNode(2, Hanger(5, 1));
    TPrug* inner = Attach(run, 2, Hanger(5, 1));
    // Section 1 is an inner section with nothing attached and gives null. Section 4 is the last of
    // the run, so its answer comes from node 2.
    const struct {
        std::int32_t Section;
        const TSupport* Expected;
    } cases[] = {{0, atStart}, {1, nullptr}, {2, inner}, {4, atEnd}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Expected, pipeline->FindSupportAt(run, c.Section)) << c.Section;
    EXPECT_EQ(nullptr, pipeline->FindSupportAt(nullptr, 0));
}

TEST_F(ModelQueriesTest, NodeCursorVisitsEachNodeOnce)
{
    TMarker* first = AttachToNode(1, Marker("a"));
    AttachToNode(2, Hanger(5, 1));
    TMarker* third = AttachToNode(3, Marker("b"));
    AttachToNode(3, Marker("second on 3"));

    // The cursor holds the position between calls, as NextNodeElementOfKind is static. A call
    // moves on to a further node: node 2 has no marker and is passed over, and the second marker
    // on node 3 is not returned. Once the nodes are used up, repeated calls keep giving null.
    TNodeCursor cursor(pipeline->GetNodes());
    EXPECT_EQ(first, TPipeline::NextNodeElementOfKind(201, cursor));
    EXPECT_EQ(third, TPipeline::NextNodeElementOfKind(201, cursor));
    EXPECT_EQ(nullptr, TPipeline::NextNodeElementOfKind(201, cursor));
    EXPECT_EQ(nullptr, TPipeline::NextNodeElementOfKind(201, cursor));

    // A default-constructed cursor has no node list behind it, which is reported by an exception
    // and not by the null that marks the end.
    TNodeCursor none;
    EXPECT_THROW_TEXT(TPipeline::NextNodeElementOfKind(201, none), "Нулевой список");
}

TEST_F(ModelQueriesTest, CollectElementsAtSectionTakesTheNodeAtRunEnds)
{
    TSuperElement* run = FourLegs();
    TMarker* inner = Attach(run, 2, Marker("inner"));
    TFlanc* flange = Attach(run, 2, new TFlanc());
    TMarker* atNode = AttachToNode(2, Marker("end"));

    // The list starts with one entry to show that collecting appends. The result 3 is therefore
    // the size of the list after the call, not the two elements that were added.
    std::vector<TElement*> list{nullptr};
    EXPECT_EQ(3, pipeline->CollectElementsAtSection(run, 2, list));
    EXPECT_EQ((std::vector<TElement*>{nullptr, inner, flange}), list);
    list.clear();
    EXPECT_EQ(1, pipeline->CollectElementsAtSection(run, 4, list));
    EXPECT_EQ(atNode, list[0]);
    list.clear();
    EXPECT_EQ(0, pipeline->CollectElementsAtSection(run, 0, list)); // no node object there
    // The last section is 4, so index 9 is outside the run and yields nothing instead of an
    // exception.
    EXPECT_EQ(0, pipeline->CollectElementsAtSection(run, 9, list));
}

TEST_F(ModelQueriesTest, DetailMarksThroughThePipeline)
{
    TSuperElement* run = FourLegs();
    FourLegs();
    EXPECT_FALSE(pipeline->HasDetailMarks());
    EXPECT_TRUE(pipeline->SetDetailMark(run, 3));
    EXPECT_TRUE(pipeline->HasDetailMarks());
    EXPECT_TRUE(pipeline->HasDetailMarkAt(run, 3));
    // This was the only mark in the model, so clearing it must also turn the model-wide query
    // false.
    pipeline->ClearDetailMark(run, 3);
    EXPECT_FALSE(pipeline->HasDetailMarks());
}

TEST_F(ModelQueriesTest, SeismicActionThroughTheDesignActionList)
{
    auto* first = new TSeismAffect(11);
    auto* second = new TSeismAffect(21);
    pipeline->SeismAffects.Append(first);
    pipeline->SeismAffects.Append(second);
    // ActionNumber counts from 1 into SeismAffects, while FindSeismicAction takes an index from 0
    // into this list. Index 0 holds number 2 and gives the second action; index 3 holds 1 and
    // gives the first; index 2 holds 3, but there are only two actions.
    for (std::int32_t number : {2, 0, 3, 1}) {
        auto* entry = new TSeismParams();
        entry->ActionNumber = number;
        pipeline->SeismParamsList.Append(entry);
    }
    EXPECT_EQ(second, pipeline->FindSeismicAction(0));
    EXPECT_EQ(nullptr, pipeline->FindSeismicAction(1)); // no action named
    EXPECT_EQ(nullptr, pipeline->FindSeismicAction(2)); // past the action list
    EXPECT_EQ(first, pipeline->FindSeismicAction(3));
    EXPECT_EQ(nullptr, pipeline->FindSeismicAction(4));
    EXPECT_EQ(nullptr, pipeline->FindSeismicAction(-1));
}

TEST_F(ModelQueriesTest, MaxPipeDiameterOverRunsAndBends)
{
    // A model without runs reports zero, so callers get a number even when there is no pipe to
    // measure.
    EXPECT_EQ(0.0f, pipeline->GetMaxPipeDiameter());
    FourLegs(159.0f);
    FourLegs(325.0f);
    EXPECT_EQ(325.0f, pipeline->GetMaxPipeDiameter());
    EXPECT_EQ(0, pipeline->CountBends()); // straight runs
}

TEST_F(ModelQueriesTest, OrientReducersTurnsTheLargerEndToTheLargerPipe)
{
    // The fields before and after are the diameters of the neighbouring pipes, and d1 and d2 those
    // of the reducer. With 159 before and 219 after, a 219/159 reducer is turned to 159/219. With
    // equal neighbours, as in the last case, it stays as it was.
    struct Case {
        float before, after, d1, d2, expectD1, expectD2;
    };
    for (const Case c : {Case{159, 219, 219, 159, 159, 219}, Case{219, 159, 159, 219, 219, 159},
                         Case{219, 159, 219, 159, 219, 159}, Case{159, 159, 219, 159, 219, 159}}) {
        SetUp();
        TSuperElement* run = FourLegs();
        static_cast<TPipe*>(run->GetSection(1)->Segment)->Dh = c.before;
        static_cast<TPipe*>(run->GetSection(3)->Segment)->Dh = c.after;
        auto* reducer = new TReducer();
        reducer->Dh1 = c.d1;
        // The wall is tied to the diameter of its end, 21.9 for 219, so a turn that swapped the
        // diameters but left the walls behind would show up below.
        reducer->S1 = c.d1 / 10.0f;
        reducer->Dh2 = c.d2;
        reducer->S2 = c.d2 / 10.0f;
        ReplaceSegment(run, 2, reducer);
        // The result is 0 in the cases where the reducer is turned as well, so it is not a count
        // of turned reducers.
        EXPECT_EQ(0, pipeline->OrientReducers());
        EXPECT_EQ(c.expectD1, reducer->Dh1) << c.before << " " << c.after;
        EXPECT_EQ(c.expectD2, reducer->Dh2);
        EXPECT_EQ(c.expectD1 / 10.0f, reducer->S1);
        EXPECT_EQ(c.expectD2 / 10.0f, reducer->S2);
    }
}

TEST_F(ModelQueriesTest, OrientReducersAtRunEndsLooksAtTheOtherRun)
{
    const CVector3D leg(1000.0f, 0.0f, 0.0f);
    // The run has a single leg, which the reducer replaces below. It then has no neighbour within
    // its own run, and both diameters have to be found across nodes 1 and 2.
    TSuperElement* run = AddRun(1, 2, CVector3D(), {leg}, 0.0f);
    AddRun(2, 3, CVector3D(1000.0f, 0.0f, 0.0f), {leg}, 219.0f);
    // This run meets node 1 with its end, whereas the 219 run leaves node 2 with its start, so the
    // lookup is tried in both directions.
    AddRun(4, 1, CVector3D(-1000.0f, 0.0f, 0.0f), {leg}, 159.0f);
    auto* reducer = new TReducer();
    reducer->Dh1 = 219.0f;
    reducer->Dh2 = 159.0f;
    ReplaceSegment(run, 0, reducer);
    pipeline->OrientReducers();
    EXPECT_EQ(159.0f, reducer->Dh1);
    EXPECT_EQ(219.0f, reducer->Dh2);
}

// Adds a listing file to the model fixture. SearchMarkers appends its report to the file and
// returns the number of hits, so a test can check the count, the text or both.
class MarkerSearchTest : public ModelQueriesTest {
protected:
    void SetUp() override
    {
        ModelQueriesTest::SetUp();
        // Tests of this fixture run side by side: each takes a file of its own.
        path = testing::TempDir() + "marker_search_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".lst";
        // A file left by an earlier run would stay in front of the new report, because the search
        // appends, and would break the comparison of the full text.
        std::remove(path.c_str());
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        ModelQueriesTest::TearDown();
    }
    // Reads the bytes as they are, without line end conversion. A file that does not exist gives
    // an empty string.
    std::string Listing() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The path is converted to CP1251 for the call, while the search text is passed on unchanged.
    // The converted temporary lives until the call returns, so its c_str() stays valid throughout.
    int Search(const char* text, bool matchCase, bool wholeWord)
    {
        return pipeline->SearchMarkers(Utf8ToCp1251(path).c_str(), text, matchCase, wholeWord);
    }
    std::string path;
};

TEST_F(MarkerSearchTest, ReportListsRunMarkersThenNodeMarkers)
{
    TSuperElement* run = FourLegs();
    auto* elbow = new TElbow();
    ReplaceSegment(run, 2, elbow);
    // This marker is reported under the number -3, which sets the middle of an elbow apart from
    // ordinary sections such as 1.
    elbow->MiddleSection.AttachElement(Marker("ОПОРА 7"));
    Attach(run, 1, Marker("Опора 12"));
    AttachToNode(2, Marker("опора у насоса"));
    AttachToNode(2, Marker("второй маркер")); // only the first is looked at
    AttachToNode(1, Marker("клапан"));

    {
        // The inner block closes the stream, so this line is on disk before the search opens the
        // same file.
        std::ofstream existing(path, std::ios::binary);
        existing << "before\n";
    }
    EXPECT_EQ(3, Search("опора", false, false));
    EXPECT_TEXT_EQ("before\n"
                   "-----------------------  ПОИСК ПО МАРКЕРУ   ---------------------\n\n"
                   "[Найдено] Участок №1(1). Опора 12\n"
                   "[Найдено] Участок №1(-3). ОПОРА 7\n"
                   "[Найдено] Узел №2. опора у насоса\n"
                   "\n-----------------------------   Найдено 3  -----------------------------\n\n",
                   Listing());
    // The word occurs only in the second marker on node 2, so a result of 0 proves that the node's
    // later markers are not compared.
    EXPECT_EQ(0, Search("маркер", false, false));
}

TEST_F(MarkerSearchTest, CaseAndWholeWordOptions)
{
    TSuperElement* run = FourLegs();
    Attach(run, 1, Marker("Support 12 west"));
    Attach(run, 2, Marker("Опора 7"));
    struct Case {
        const char* text;
        bool matchCase, wholeWord;
        int found;
    };
    // Whole-word matching needs a boundary on both sides: "1" is not found in "12", nor "Su" in
    // "Support". A word at the very end of the text, such as "west" or "7", still counts. The last
    // case needs case folding for Cyrillic letters too.
    for (const Case c : {Case{"support", false, false, 1}, Case{"support", true, false, 0},
                         Case{"Su", false, true, 0}, Case{"12", false, true, 1}, Case{"1", false, true, 0},
                         Case{"west", true, true, 1}, Case{"7", false, true, 1},
                         Case{"ОПОРА", false, true, 1}}) {
        EXPECT_EQ(c.found, Search(c.text, c.matchCase, c.wholeWord)) << c.text;
    }
}

TEST_F(MarkerSearchTest, FileThatCannotBeOpenedGivesNothing)
{
    TSuperElement* run = FourLegs();
    Attach(run, 1, Marker("A"));
    // The marker would match, so the 0 comes from the file that cannot be opened; hits are not
    // counted without a report.
    EXPECT_EQ(0, pipeline->SearchMarkers("/no/such/folder/list.lst", "A", false, false));
}

} // namespace
