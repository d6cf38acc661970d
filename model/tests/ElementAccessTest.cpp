/*
 * Checks how elements are found, created, taken, deleted, walked and counted in a small pipeline
 * built in memory. An element can stand in the list of a node, in the own list of a section or in
 * the middle section of an elbow, and much of the testing settles which of these a call looks at.
 * On a run, index i means section i and ~i the middle section of the elbow that starts there.
 * Walks along a run use an int cursor set to RestartIteration, walks over nodes a TNodeCursor.
 * Elements taken out of a list pass to the caller, while those left in place stay with the model.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Amort.h"
#include "Cap.h"
#include "Cp1251Assert.h"
#include "Damper.h"
#include "DocumentGlobals.h"
#include "DynLib.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Ground.h"
#include "Marker.h"
#include "MertvOpor.h"
#include "Mass.h"
#include "Nkolc.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Power.h"
#include "Prug.h"
#include "Reducer.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "Sortaments.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "UpOpor.h"
#include "Vessel.h"

namespace {
// A pipe that reports its destruction.
class TWatchedPipe : public TPipe {
public:
    // The flag must outlive the pipe, because the destructor writes through the pointer.
    explicit TWatchedPipe(bool* destroyed) : Destroyed(destroyed) {}
    ~TWatchedPipe() override { *Destroyed = true; }
    bool* Destroyed;
};

// Copies the pointers in list order, so that one comparison checks content and order. Ownership
// stays with the list.
std::vector<TElement*> ListOf(const TElementList<TElement>& list)
{
    return std::vector<TElement*>(list.begin(), list.end());
}

class ElementAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // CurrentPipeline is a global pointing at a member of the fixture. TearDown clears it
        // before that member is destroyed.
        CurrentPipeline = &pipeline;
        // The iteration state lives outside the fixture, and some tests leave a walk unfinished;
        // the reset keeps that from reaching the next test.
        GetElementIteratorState().Reset();
    }
    void TearDown() override { CurrentPipeline = nullptr; }

    // A run of count sections along x between two nodes, a pipe at every
    // section but the last; the pipeline owns it.
    TSuperElement* MakeRun(int count, int startNode, int endNode)
    {
        auto* run = new TSuperElement(&pipeline);
        // The run is appended further down, so the count plus one is its own number: the first run
        // gets 1.
        run->SetNumber(pipeline.GetRuns().GetCount() + 1);
        // These are numbers only. No node object comes into being here, which the tests on node
        // creation rely on.
        run->SetStartNode(startNode);
        run->SetEndNode(endNode);
        for (int i = 0; i < count; ++i) {
            auto* section = new TSection();
            section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
            run->AddSection(section);
            // The last section closes the run and starts no segment: a count of 3 gives pipes at 0
            // and 1.
            if (i + 1 < count) {
                section->Segment = new TPipe();
                section->Segment->AttachToSection(section);
            }
        }
        pipeline.AppendRun(run);
        return run;
    }

    // An elbow in place of the pipe at section i, its middle section placed.
    TElbow* PutElbow(TSuperElement* run, int i)
    {
        TSection* section = run->GetSection(i);
        // The section holds a raw pointer, so the old pipe has to be destroyed before the pointer
        // is overwritten.
        delete section->Segment;
        auto* elbow = new TElbow();
        section->Segment = elbow;
        elbow->AttachToSection(section);
        elbow->MiddleSection.Run = run;
        // The complement keeps section 0 distinct: ~0 is -1 and ~1 is -2, while a plain minus
        // would leave 0 unchanged.
        elbow->MiddleSection.Index = ~i;
        return elbow;
    }

    // Appends without looking for an element of the same class, so tests can set up duplicates and
    // elements in places that GetOrCreate would not choose. The element is linked both ways: from
    // the list and back to its section.
    template <class T>
    T* Put(TSection* section)
    {
        auto* element = new T();
        section->Elements.Append(element);
        element->AttachToSection(section);
        return element;
    }

    // The same for a node, with the back link going to the node.
    template <class T>
    T* Put(TNode* node)
    {
        auto* element = new T();
        node->Elements.Append(element);
        element->AttachToNode(node);
        return element;
    }

    TPipeline pipeline;
};

// --- nodes -------------------------------------------------------------

TEST_F(ElementAccessTest, NodeGetOrCreateMakesOneElementAndThenFindsIt)
{
    TNode* node = pipeline.GetOrCreateNode(5);
    // An element of another class stands first, so the search has to pass over it and the new mass
    // has to land at the end.
    Put<TTroinik>(node);

    TMass* mass = node->GetOrCreateMass();
    ASSERT_NE(nullptr, mass);
    EXPECT_EQ(node, mass->GetNode());
    // An element made through a node has no section, yet it still reaches the pipeline.
    EXPECT_EQ(nullptr, mass->GetSection());
    EXPECT_EQ(&pipeline, mass->GetPipeline());
    EXPECT_EQ(2, node->Elements.GetCount());
    EXPECT_EQ(mass, node->Elements.Last());

    EXPECT_EQ(mass, node->GetOrCreateMass());
    EXPECT_EQ(2, node->Elements.GetCount());
}

TEST_F(ElementAccessTest, NodeGetOrCreateAcceptsAnElementOfADerivedClass)
{
    // A spring hanger is a TBasePrug, a TSupport; asking for the base
    // classes finds it, asking for a sibling makes a new one.
    TNode* node = pipeline.GetOrCreateNode(1);
    TPrug* hanger = Put<TPrug>(node);
    EXPECT_EQ(hanger, node->GetOrCreatePrug());
    TUpOpor* support = node->GetOrCreateUpOpor();
    EXPECT_NE(nullptr, support);
    EXPECT_EQ(2, node->Elements.GetCount());
    // Both elements on the node are supports; the one earlier in the list is taken.
    TSupport* taken = node->TakeSupport();
    EXPECT_EQ(hanger, taken);
    delete taken; // taken out, it is the caller's
}

TEST_F(ElementAccessTest, NodeTakeUnlinksWithoutTouchingTheElement)
{
    TNode* node = pipeline.GetOrCreateNode(1);
    TMass* only = Put<TMass>(node);

    EXPECT_EQ(only, node->TakeMass());
    EXPECT_EQ(0, node->Elements.GetCount());
    // Taking the only element must reset the tail too, or the list would keep pointing at a cell
    // that is gone.
    EXPECT_EQ(nullptr, node->Elements.GetTail());
    EXPECT_EQ(node, only->GetNode()); // the caller decides where it goes
    EXPECT_EQ(nullptr, node->TakeMass());
    delete only;

    TTroinik* tee = Put<TTroinik>(node);
    TMarker* marker = Put<TMarker>(node);
    TVessel* vessel = Put<TVessel>(node);
    EXPECT_EQ(vessel, node->TakeVessel());
    // The predecessor of the taken tail is the tail now.
    ASSERT_NE(nullptr, node->Elements.GetTail());
    EXPECT_EQ(marker, node->Elements.GetTail()->Item);
    // The list is a ring held by its tail: the cell after the tail is the first one. With tee and
    // marker left, the tail is the marker and its Next leads to the tee.
    EXPECT_EQ(tee, node->Elements.GetTail()->Next->Item);
    EXPECT_EQ((std::vector<TElement*>{tee, marker}), ListOf(node->Elements));
    delete vessel;
}

TEST_F(ElementAccessTest, NodeDeleteAllLeavesTheOtherElementsInOrder)
{
    TNode* node = pipeline.GetOrCreateNode(1);
    // Tees stand at the head and between two other elements, so the deletion has to handle a new
    // first cell as well as a gap in the middle.
    Put<TTroinik>(node);
    TMertvOpor* anchor = Put<TMertvOpor>(node);
    Put<TTroinik>(node);
    TMass* mass = Put<TMass>(node);

    node->DeleteAllTroinik();
    EXPECT_EQ((std::vector<TElement*>{anchor, mass}), ListOf(node->Elements));
    EXPECT_EQ(mass, node->Elements.GetTail()->Item);
}

TEST_F(ElementAccessTest, DeleteAllWithAnUndoRecordRecordsInsteadOfDestroying)
{
    TNode* node = pipeline.GetOrCreateNode(1);
    TVessel* first = Put<TVessel>(node);
    TTroinik* tee = Put<TTroinik>(node);
    TVessel* second = Put<TVessel>(node);

    TUndoRecord undo("x");
    // With a record the vessels leave the list but are not destroyed; the record receives one
    // entry for each.
    node->DeleteAllVessel(&undo);

    EXPECT_EQ((std::vector<TElement*>{tee}), ListOf(node->Elements));
    ASSERT_EQ(2, undo.GetEntryCount());
    std::vector<void*> recorded;
    for (const TUndoEntry* entry : undo.GetEntries()) {
        EXPECT_EQ(UndoObjectRemoved, entry->kind);
        recorded.push_back(entry->object);
    }
    // Newest first; both still alive and still know their node, so that
    // undoing can put them back.
    EXPECT_EQ((std::vector<void*>{second, first}), recorded);
    EXPECT_EQ(node, first->GetNode());
    // The call would not be possible on a destroyed object, so it also shows that the vessel is
    // still alive.
    EXPECT_EQ(5, first->GetKindCode());
}

// --- sections ------------------------------------------------------------

TEST_F(ElementAccessTest, SectionGetOrCreateAtARunEndCreatesTheNodeAndUsesItsList)
{
    // Sections 0 and 2 are the ends of this run and stand for nodes 7 and 8. Section 1 has no
    // node.
    TSuperElement* run = MakeRun(3, 7, 8);
    // Has to be checked before the first GetOrCreateMass, which creates the node as a side effect.
    ASSERT_EQ(nullptr, pipeline.FindNode(7));

    TSection* first = run->GetSection(0);
    TMass* mass = first->GetOrCreateMass();

    TNode* node = pipeline.FindNode(7);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(node, mass->GetNode());
    EXPECT_EQ(nullptr, mass->GetSection());
    EXPECT_EQ((std::vector<TElement*>{mass}), ListOf(node->Elements));
    EXPECT_TRUE(first->Elements.IsEmpty());
    // The second call must search the node's list, since the section's own list is empty.
    EXPECT_EQ(mass, first->GetOrCreateMass());
    TMass* atEnd = run->GetSection(2)->GetOrCreateMass();
    EXPECT_NE(mass, atEnd);
    ASSERT_NE(nullptr, pipeline.FindNode(8));
    EXPECT_EQ(pipeline.FindNode(8), atEnd->GetNode());
}

TEST_F(ElementAccessTest, SectionGetOrCreateAtAnInnerSectionUsesTheSectionList)
{
    TSuperElement* run = MakeRun(3, 1, 2);
    TSection* inner = run->GetSection(1);

    TPower* power = inner->GetOrCreatePower();
    ASSERT_NE(nullptr, power);
    EXPECT_EQ(inner, power->GetSection());
    EXPECT_EQ((std::vector<TElement*>{power}), ListOf(inner->Elements));
    EXPECT_EQ(power, inner->GetOrCreatePower());
    EXPECT_EQ(1, inner->Elements.GetCount());
    // An inner section needs no node, so the call must not have created that of the run's start.
    EXPECT_EQ(nullptr, pipeline.FindNode(1));
}

TEST_F(ElementAccessTest, SectionGetOrCreateAnswersNullWhereNoNodeCanBeMade)
{
    // A run end without a node number has no node to hold the element.
    TSuperElement* run = MakeRun(2, 0, 0);
    EXPECT_EQ(nullptr, run->GetSection(0)->GetOrCreateMass());
    EXPECT_TRUE(run->GetSection(0)->Elements.IsEmpty());
    // Node number 0 means no node, and the failed calls must not leave one behind in the pipeline.
    EXPECT_EQ(0, pipeline.GetNodes().GetCount());
}

TEST_F(ElementAccessTest, SectionTakeLooksInItsOwnListThenInItsNode)
{
    TSuperElement* run = MakeRun(3, 1, 2);
    TSection* first = run->GetSection(0);
    TNode* node = pipeline.GetOrCreateNode(1);
    TMass* onNode = Put<TMass>(node);
    TMass* onSection = Put<TMass>(first); // as a reader may leave it

    // The section's own list has priority; the node's mass comes out on the second call, once the
    // own list has none left.
    EXPECT_EQ(onSection, first->TakeMass());
    EXPECT_EQ(onNode, first->TakeMass());
    EXPECT_TRUE(node->Elements.IsEmpty());
    EXPECT_EQ(nullptr, first->TakeMass());
    delete onNode;
    delete onSection;

    // An inner section has no node to fall back on.
    TSection* inner = run->GetSection(1);
    // The node holds a mass again, so a null answer from the inner section shows that it does not
    // reach over to the run's end.
    Put<TMass>(node);
    EXPECT_EQ(nullptr, inner->TakeMass());
    EXPECT_EQ(1, node->Elements.GetCount());
}

TEST_F(ElementAccessTest, SectionDeleteAllWorksOnTheOwnListOnly)
{
    TSuperElement* run = MakeRun(3, 1, 2);
    TSection* first = run->GetSection(0);
    TNode* node = pipeline.GetOrCreateNode(1);
    Put<TPower>(node);
    Put<TPower>(first);
    TGround* soil = Put<TGround>(first);
    Put<TPower>(first);

    // Removes the elements before and after the ground. The one on the node stays, although
    // TakeMass above does go on to the node.
    first->DeleteAllPower();
    EXPECT_EQ((std::vector<TElement*>{soil}), ListOf(first->Elements));
    EXPECT_EQ(1, node->Elements.GetCount());
}

// --- runs: by section index --------------------------------------------------

TEST_F(ElementAccessTest, FindAtSectionBySignedIndex)
{
    TSuperElement* run = MakeRun(4, 1, 2); // pipes at 0, 1, 2
    // Replaces the pipe at 1, so ~1 is the one elbow index with a middle section behind it.
    TElbow* elbow = PutElbow(run, 1);
    TMarker* atStart = Put<TMarker>(run->GetSection(0));
    TMarker* inner = Put<TMarker>(run->GetSection(2));
    TMarker* middle = Put<TMarker>(elbow->GetMiddleSection());
    Put<TMarker>(pipeline.GetOrCreateNode(2)); // node lists are not searched

    const struct {
        int index;
        TMarker* expected;
    } cases[] = {
        {0, atStart}, {2, inner}, {3, nullptr}, {4, nullptr}, {~1, middle},
        {~0, nullptr}, // a straight pipe has no middle section
        {~2, nullptr}, {~3, nullptr}, {~9, nullptr},
        {INT_MIN, nullptr}, // as a file may give it: out of range, not negated
    };
    // Finding answers null for an index outside the run, positive or negative, where adding and
    // taking partly throw.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, run->FindMarkerAtSection(c.index)) << c.index;
}

TEST_F(ElementAccessTest, FindMarkerAtTakesTheNodesMarkerAtRunEnds)
{
    TSuperElement* run = MakeRun(4, 1, 2); // sections 0 to 3, nodes 1 and 2
    TMarker* ownAtStart = Put<TMarker>(run->GetSection(0));
    TMarker* inner = Put<TMarker>(run->GetSection(2));
    // Section 0 already has a marker of its own, but at a run end the node decides. The check has
    // to precede the creation of node 1.
    EXPECT_EQ(nullptr, pipeline.FindMarkerAt(run, 0)) << "no node 1: no marker of it";
    TMarker* atEnd = Put<TMarker>(pipeline.GetOrCreateNode(2));
    TMarker* atStart = Put<TMarker>(pipeline.GetOrCreateNode(1));
    const struct {
        int index;
        TMarker* expected;
    } cases[] = {{0, atStart}, {1, nullptr}, {2, inner}, {3, atEnd}, {4, nullptr}, {-1, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, pipeline.FindMarkerAt(run, c.index)) << c.index;
    // The section's own marker stays hidden behind the node's.
    EXPECT_NE(ownAtStart, pipeline.FindMarkerAt(run, 0));
    EXPECT_EQ(nullptr, pipeline.FindMarkerAt(nullptr, 0));
}

TEST_F(ElementAccessTest, AddAtSectionPutsOneElementOfAClassPerSection)
{
    TSuperElement* run = MakeRun(4, 1, 2);
    TElbow* elbow = PutElbow(run, 1);

    // Local objects, so a refused mass needs no cleanup and can be offered again.
    TMass first, second, third, fourth;
    EXPECT_TRUE(run->AddMassAtSection(0, &first)); // own list even at the run end
    EXPECT_EQ(run->GetSection(0), first.GetSection());
    EXPECT_FALSE(run->AddMassAtSection(0, &second));
    // A refusal must leave the element unattached; second is used again just below.
    EXPECT_EQ(nullptr, second.GetSection());

    EXPECT_TRUE(run->AddMassAtSection(~1, &second));
    EXPECT_EQ(elbow->GetMiddleSection(), second.GetSection());
    EXPECT_FALSE(run->AddMassAtSection(~1, &third));
    EXPECT_FALSE(run->AddMassAtSection(~0, &third)); // no elbow there
    // -4 is ~3, the last section, which starts no segment and so has no elbow.
    EXPECT_FALSE(run->AddMassAtSection(-4, &third)); // -index >= count
    EXPECT_FALSE(run->AddMassAtSection(INT_MIN, &third));
    // Beyond the end a positive index throws, while the unusable negative ones above answer false.
    EXPECT_THROW_TEXT(run->AddMassAtSection(4, &fourth), "Нарушение дипазона");
    EXPECT_EQ(nullptr, pipeline.FindNode(1));

    // The lists do not own these stack objects.
    run->GetSection(0)->Elements.Clear();
    elbow->GetMiddleSection()->Elements.Clear();
}

TEST_F(ElementAccessTest, TakeAtSectionBySignedIndex)
{
    TSuperElement* run = MakeRun(3, 1, 2);
    TElbow* elbow = PutElbow(run, 0);
    TNode* endNode = pipeline.GetOrCreateNode(2);
    TMarker* middle = Put<TMarker>(elbow->GetMiddleSection());
    TMarker* atEnd = Put<TMarker>(endNode);

    EXPECT_EQ(middle, run->TakeMarkerAtSection(~0));
    EXPECT_EQ(nullptr, run->TakeMarkerAtSection(~1)); // a pipe: no middle section
    // Section 2 has nothing in its own list, so the search goes on to node 2.
    EXPECT_EQ(atEnd, run->TakeMarkerAtSection(2));    // through the node
    EXPECT_EQ(nullptr, run->TakeMarkerAtSection(1));
    // Index 3 equals the section count. Out of range throws for either sign here, unlike in
    // FindMarkerAtSection.
    EXPECT_THROW_TEXT(run->TakeMarkerAtSection(3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->TakeMarkerAtSection(~3), "Нарушение дипазона");
    delete middle;
    delete atEnd;
}

TEST_F(ElementAccessTest, RunDeleteAllReachesElbowMiddleSections)
{
    TSuperElement* run = MakeRun(4, 1, 2);
    TElbow* elbow = PutElbow(run, 1);
    Put<TGround>(run->GetSection(0));
    Put<TGround>(run->GetSection(2));
    Put<TGround>(elbow->GetMiddleSection());
    TMass* kept = Put<TMass>(elbow->GetMiddleSection());

    TUndoRecord undo;
    run->DeleteAllGround(&undo);
    // One entry each for sections 0 and 2 and for the elbow's middle section.
    EXPECT_EQ(3, undo.GetEntryCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nullptr, run->FindGroundAtSection(i));
    EXPECT_EQ((std::vector<TElement*>{kept}), ListOf(elbow->GetMiddleSection()->Elements));
}

TEST_F(ElementAccessTest, GetSegmentKeepsOneOfTheClassAndReplacesAnother)
{
    TSuperElement* run = MakeRun(3, 1, 2);
    TElbow* elbow = PutElbow(run, 1);

    TPipe* pipe = run->GetPipe(0);
    // The existing pipe is returned as it is; asking again must not replace it.
    EXPECT_EQ(run->GetSection(0)->Segment, pipe);
    EXPECT_EQ(pipe, run->GetPipe(0));
    EXPECT_EQ(elbow, run->GetPipe(1)); // an elbow is a pipe

    // Without an undo record the replaced segment is destroyed.
    bool destroyed = false;
    // The pipe placed by MakeRun is removed by hand so that a watched one can take its place and
    // report whether GetReducer destroys it.
    delete run->GetSection(0)->Segment;
    run->GetSection(0)->Segment = new TWatchedPipe(&destroyed);
    TReducer* reducer = run->GetReducer(0);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(reducer, run->GetSection(0)->Segment);
    // The new segment has to be attached to the section as well as stored in it.
    EXPECT_EQ(run->GetSection(0), reducer->GetSection());

    // With one it is recorded as removed and kept alive.
    TUndoRecord undo;
    // A different class is asked for, so the elbow is replaced, but the record now refers to it
    // and it must stay alive.
    TNkolc* profile = run->GetNkolc(1, &undo);
    ASSERT_EQ(1, undo.GetEntryCount());
    EXPECT_EQ(UndoObjectRemoved, undo.GetEntries().First()->kind);
    EXPECT_EQ(elbow, undo.GetEntries().First()->object);
    EXPECT_EQ(profile, run->GetSection(1)->Segment);
    // Reads from the replaced elbow, which works only while it has not been destroyed.
    EXPECT_EQ(102, elbow->GetKindCode());

    // The last section starts no segment, but one can be put there.
    TPipe* last = run->GetPipe(2);
    EXPECT_EQ(last, run->GetSection(2)->Segment);
    EXPECT_THROW_TEXT(run->GetPipe(3), "Нарушение дипазона");
}

// --- runs: iterators ---------------------------------------------------------

TEST_F(ElementAccessTest, RunIteratorOnARunWithoutElementsEndsAtOnce)
{
    TSuperElement* run = MakeRun(3, 1, 2);
    int cursor = RestartIteration;
    EXPECT_EQ(nullptr, run->NextSupport(&cursor));
    // The cursor has to be set again before each new walk, even after one that found nothing.
    cursor = RestartIteration;
    EXPECT_EQ(nullptr, run->NextElement(&cursor));
}

TEST_F(ElementAccessTest, RunIteratorVisitsElbowMiddleRightAfterItsStart)
{
    TSuperElement* run = MakeRun(4, 1, 2);
    TElbow* elbow = PutElbow(run, 1);
    TMass* at0 = Put<TMass>(run->GetSection(0));
    TMass* at3 = Put<TMass>(run->GetSection(3));
    TMass* middle = Put<TMass>(elbow->GetMiddleSection());
    // Placed after the middle one, yet expected before it: the walk follows the sections, not the
    // order of creation.
    TMass* at1a = Put<TMass>(run->GetSection(1));
    Put<TMarker>(run->GetSection(1));
    TMass* at1b = Put<TMass>(run->GetSection(1));
    Put<TMass>(pipeline.GetOrCreateNode(1)); // node lists are not visited

    std::vector<std::pair<TMass*, int>> seen;
    int cursor = RestartIteration;
    // After each answer the cursor holds the place of the element: 1 for both masses of section 1,
    // then ~1 for the middle section.
    while (TMass* mass = run->NextMass(&cursor))
        seen.emplace_back(mass, cursor);
    const std::vector<std::pair<TMass*, int>> expected = {
        {at0, 0}, {at1a, 1}, {at1b, 1}, {middle, ~1}, {at3, 3},
    };
    EXPECT_EQ(expected, seen);

    cursor = RestartIteration;
    int all = 0;
    while (run->NextElement(&cursor))
        ++all;
    // Five masses and the marker; the mass on node 1 is not part of the run's lists.
    EXPECT_EQ(6, all);
}

TEST_F(ElementAccessTest, RunIteratorsSelectByBaseClass)
{
    TSuperElement* run = MakeRun(5, 1, 2);
    TPrug* hanger = Put<TPrug>(run->GetSection(1));
    TUpOpor* springSupport = Put<TUpOpor>(run->GetSection(2));
    TDamper* damper = Put<TDamper>(run->GetSection(3));
    TAmort* absorber = Put<TAmort>(run->GetSection(3));
    Put<TMass>(run->GetSection(1));
    TMertvOpor* anchor = Put<TMertvOpor>(run->GetSection(4));

    // Takes a pointer to one of the iterator methods and walks the run from its start, so each
    // class filter is tried on the same elements.
    auto collect = [&](auto next) {
        std::vector<TElement*> found;
        int cursor = RestartIteration;
        while (TElement* element = (run->*next)(&cursor))
            found.push_back(element);
        return found;
    };
    EXPECT_EQ((std::vector<TElement*>{hanger, springSupport}), collect(&TSuperElement::NextBasePrug));
    EXPECT_EQ((std::vector<TElement*>{hanger, springSupport, damper, absorber, anchor}),
              collect(&TSuperElement::NextSupport));
    EXPECT_EQ((std::vector<TElement*>{anchor}), collect(&TSuperElement::NextOpor));
    EXPECT_EQ(springSupport, run->FindBasePrugAtSection(2));
    EXPECT_EQ(damper, run->FindSupportAtSection(3));
    // A spring named by a file: beyond the run null, an elbow index beyond
    // it refused.
    const int count = run->GetSectionCount();
    EXPECT_EQ(hanger, run->FindSpringAtSection(1));
    // Section 3 holds a damper and an absorber, which are supports but not springs.
    EXPECT_EQ(nullptr, run->FindSpringAtSection(3));
    EXPECT_EQ(nullptr, run->FindSpringAtSection(count));
    EXPECT_EQ(nullptr, run->FindSpringAtSection(~(count - 1)));
    EXPECT_THROW_TEXT(run->FindSpringAtSection(~count), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->FindSpringAtSection(INT_MIN), "Нарушение дипазона");
}

TEST_F(ElementAccessTest, RunIteratorsOfDifferentClassesDoNotDisturbEachOther)
{
    TSuperElement* run = MakeRun(4, 1, 2);
    TMass* m1 = Put<TMass>(run->GetSection(1));
    TPower* p1 = Put<TPower>(run->GetSection(1));
    TMass* m2 = Put<TMass>(run->GetSection(2));
    TPower* p2 = Put<TPower>(run->GetSection(3));

    // Two walks in turn over the same run. Each class must keep its own position, or the power
    // found at section 1 would upset the search for the second mass.
    int massCursor = RestartIteration;
    int powerCursor = RestartIteration;
    EXPECT_EQ(m1, run->NextMass(&massCursor));
    EXPECT_EQ(p1, run->NextPower(&powerCursor));
    EXPECT_EQ(m2, run->NextMass(&massCursor));
    EXPECT_EQ(p2, run->NextPower(&powerCursor));
    EXPECT_EQ(nullptr, run->NextMass(&massCursor));
    EXPECT_EQ(nullptr, run->NextPower(&powerCursor));
}

TEST_F(ElementAccessTest, RestartingAbandonsAnIterationOfTheSameClass)
{
    TSuperElement* a = MakeRun(3, 1, 2);
    TSuperElement* b = MakeRun(3, 2, 3);
    TMarker* a1 = Put<TMarker>(a->GetSection(1));
    Put<TMarker>(a->GetSection(1));
    TMarker* b1 = Put<TMarker>(b->GetSection(1));

    int cursor = RestartIteration;
    // The int cursor names just the section. The place within the section's list is kept
    // elsewhere, and here it still points at the second marker.
    EXPECT_EQ(a1, a->NextMarker(&cursor)); // left half-way through a's section
    cursor = RestartIteration;
    // The restart must drop that stored place; otherwise the walk over b would go on in the list
    // of a.
    EXPECT_EQ(b1, b->NextMarker(&cursor));
    EXPECT_EQ(1, cursor);
    EXPECT_EQ(nullptr, b->NextMarker(&cursor));
}

// --- node lists and the whole model -------------------------------------------

TEST_F(ElementAccessTest, NodeIteratorAnswersTheFirstElementOfEachNode)
{
    TNode* n1 = pipeline.GetOrCreateNode(1);
    TNode* n2 = pipeline.GetOrCreateNode(2);
    TNode* n3 = pipeline.GetOrCreateNode(3);
    TPrug* first = Put<TPrug>(n1);
    Put<TUpOpor>(n1); // at most one per node
    Put<TMass>(n2);
    TUpOpor* third = Put<TUpOpor>(n3);

    // The cursor is bound to the node list and moves one way through it; a second walk needs a new
    // cursor.
    TNodeCursor cursor(pipeline.GetNodes());
    EXPECT_EQ(first, TPipeline::NextSpringOnNodes(cursor));
    EXPECT_EQ(third, TPipeline::NextSpringOnNodes(cursor));
    // The match was on the last node, and the cursor has already moved past it. Further calls keep
    // answering null.
    EXPECT_EQ(nullptr, cursor.Cell);
    EXPECT_EQ(nullptr, TPipeline::NextSpringOnNodes(cursor));
    EXPECT_EQ(nullptr, TPipeline::NextSpringOnNodes(cursor));

    TNodeCursor upOpor(pipeline.GetNodes());
    // Asked for the narrower class, the walk passes over the hanger and finds the second element
    // of node 1.
    EXPECT_EQ(n1->Elements.Last(), TPipeline::NextUpOporOnNodes(upOpor));
    EXPECT_EQ(third, TPipeline::NextUpOporOnNodes(upOpor));
    EXPECT_EQ(nullptr, TPipeline::NextUpOporOnNodes(upOpor));
}

TEST_F(ElementAccessTest, NodeIteratorOnAnEmptyOrMissingList)
{
    TElementList<TNode> empty;
    TNodeCursor cursor(empty);
    EXPECT_EQ(nullptr, TPipeline::NextTroinikOnNodes(cursor));

    // A cursor without a list is an error and throws, whereas an empty list simply ends the walk.
    TNodeCursor noList;
    EXPECT_THROW_TEXT(TPipeline::NextTroinikOnNodes(noList), "Нулевой список");
}

TEST_F(ElementAccessTest, NodeTableWalksAnswerTheElementAndItsNode)
{
    TNode* n1 = pipeline.GetOrCreateNode(1);
    TNode* n2 = pipeline.GetOrCreateNode(2);
    TNode* n3 = pipeline.GetOrCreateNode(3);
    TMertvOpor* anchor1 = Put<TMertvOpor>(n1);
    TMertvOpor* anchor3 = Put<TMertvOpor>(n3); // on the list's last node
    // A second anchor on the same node, which the walk must skip, since it answers one element per
    // node.
    Put<TMertvOpor>(n3);
    TTroinik* tee = Put<TTroinik>(n2);
    TVessel* vessel = Put<TVessel>(n3);
    TCap* cap = Put<TCap>(n1);

    TNodeCursor anchors(pipeline.GetNodes());
    EXPECT_EQ(anchor1, TPipeline::NextNodeAnchor(anchors));
    // CursorNode gives the node of the latest answer, so it has to be read before the walk moves
    // on.
    EXPECT_EQ(n1, TPipeline::CursorNode(anchors));
    EXPECT_EQ(anchor3, TPipeline::NextNodeAnchor(anchors));
    // This node ends the list, and it must still be readable after the answer from it.
    EXPECT_EQ(n3, TPipeline::CursorNode(anchors));
    EXPECT_EQ(nullptr, TPipeline::NextNodeAnchor(anchors));

    TNodeCursor tees(pipeline.GetNodes());
    EXPECT_EQ(tee, TPipeline::NextNodeTee(tees));
    EXPECT_EQ(n2, TPipeline::CursorNode(tees));
    EXPECT_EQ(nullptr, TPipeline::NextNodeTee(tees));
    TNodeCursor vessels(pipeline.GetNodes());
    EXPECT_EQ(vessel, TPipeline::NextNodeVessel(vessels));
    EXPECT_EQ(n3, TPipeline::CursorNode(vessels));
    EXPECT_EQ(nullptr, TPipeline::NextNodeVessel(vessels));
    TNodeCursor caps(pipeline.GetNodes());
    EXPECT_EQ(cap, TPipeline::NextNodeCap(caps));
    EXPECT_EQ(n1, TPipeline::CursorNode(caps));
    EXPECT_EQ(nullptr, TPipeline::NextNodeCap(caps));

    TNodeCursor noList;
    EXPECT_THROW_TEXT(TPipeline::NextNodeAnchor(noList), "Нулевой список");
    EXPECT_THROW_TEXT(TPipeline::NextNodeTee(noList), "Нулевой список");
    EXPECT_THROW_TEXT(TPipeline::NextNodeVessel(noList), "Нулевой список");
    EXPECT_THROW_TEXT(TPipeline::NextNodeCap(noList), "Нулевой список");
}

TEST_F(ElementAccessTest, CountTakesOnePerNodeAndEveryElementOnRuns)
{
    TSuperElement* run = MakeRun(4, 1, 2);
    TNode* start = pipeline.GetOrCreateNode(1);
    Put<TTroinik>(start);
    Put<TTroinik>(start);
    TNode* end = pipeline.GetOrCreateNode(2);
    Put<TPrug>(end);
    Put<TMertvOpor>(end);
    Put<TTroinik>(run->GetSection(1));
    Put<TTroinik>(run->GetSection(1));
    Put<TUpOpor>(run->GetSection(2));
    Put<TDamper>(run->GetSection(2));

    EXPECT_EQ(3, pipeline.CountTroinik(false)); // node 1 once, two on section 1
    // The hanger on node 2 and the spring support on section 2.
    EXPECT_EQ(2, pipeline.CountBasePrug(false));
    EXPECT_EQ(3, pipeline.CountSupport(false)); // node 2 once, two on section 2
    EXPECT_EQ(1, pipeline.CountDamper(false));
    // The limit of one per node applies to the class asked for: the anchor is counted although a
    // hanger stands before it on node 2.
    EXPECT_EQ(1, pipeline.CountOpor(false));
    EXPECT_EQ(0, pipeline.CountPodvesk(false));
}

TEST_F(ElementAccessTest, CountLeavesAnIterationOfTheSameClassAlone)
{
    TSuperElement* run = MakeRun(4, 1, 2);
    TPrug* first = Put<TPrug>(run->GetSection(1));
    // Two hangers on one section, so the walk is interrupted in the middle of a list, where a
    // shared position would do harm.
    TPrug* second = Put<TPrug>(run->GetSection(1));
    TPrug* third = Put<TPrug>(run->GetSection(2));

    std::vector<TElement*> seen;
    int cursor = RestartIteration;
    while (TPrug* hanger = run->NextPrug(&cursor)) {
        seen.push_back(hanger);
        // Counting walks the same run for the same class. If it used the position of the outer
        // walk, hangers would be skipped or seen twice.
        EXPECT_EQ(3, pipeline.CountPrug(false));
    }
    EXPECT_EQ((std::vector<TElement*>{first, second, third}), seen);
}

TEST_F(ElementAccessTest, CountVisibleOnlySkipsHiddenNodesAndElements)
{
    TSuperElement* run = MakeRun(4, 1, 2);
    Put<TPrug>(pipeline.GetOrCreateNode(1));
    Put<TPrug>(pipeline.GetOrCreateNode(2));
    Put<TPrug>(run->GetSection(1));
    Put<TPrug>(run->GetSection(2));
    EXPECT_EQ(4, pipeline.CountPrug(true));

    // Hiding the first two segments hides node 1 and what stands at section 1.
    run->GetSection(0)->Segment->SetVisible(false);
    run->GetSection(1)->Segment->SetVisible(false);
    // The third segment is still visible, so the hangers on section 2 and on node 2 remain.
    EXPECT_EQ(2, pipeline.CountPrug(true));
    EXPECT_EQ(4, pipeline.CountPrug(false));
}
} // namespace

// --- sortaments ----------------------------------------------------------

TEST_F(ElementAccessTest, SortamentsAreDistinctWithinATenthOfAThousandthAndTeesGoByNodeNumber)
{
    TSuperElement* run = MakeRun(6, 9, 3);
    // 219.0005 differs from 219 by 0.0005 and is merged with it; 219.002 differs by 0.002 and
    // counts as a size of its own.
    const float pipes[][2] = {{219.0f, 8.0f}, {219.0005f, 8.0f}, {219.002f, 8.0f}, {159.0f, 6.0f}};
    for (int i = 0; i < 4; ++i) {
        auto* pipe = dynamic_cast<TPipe*>(run->GetSection(i)->Segment);
        pipe->Dh = pipes[i][0];
        pipe->S = pipes[i][1];
    }
    // Same diameter and wall as the first pipe, so its absence from the pipe list is due to its
    // class, not to a match.
    TElbow* elbow = PutElbow(run, 4);
    elbow->Dh = 219.0f;
    elbow->S = 8.0f;
    elbow->R = 300.0f;
    std::vector<PipeSortament> pipeList;
    pipeline.CollectPipeSortaments(pipeList);
    ASSERT_EQ(3u, pipeList.size()); // the elbow is not a straight pipe
    EXPECT_FLOAT_EQ(219.0f, pipeList[0].Dh);
    EXPECT_FLOAT_EQ(219.002f, pipeList[1].Dh);
    EXPECT_FLOAT_EQ(159.0f, pipeList[2].Dh);
    std::vector<ElbowSortament> elbowList;
    pipeline.CollectElbowSortaments(elbowList);
    ASSERT_EQ(1u, elbowList.size());
    EXPECT_FLOAT_EQ(300.0f, elbowList[0].R);

    // Node 9 comes first in the list, node 3 carries the other tee; a tee
    // on a run section stays out.
    TNode* first = pipeline.GetOrCreateNode(9);
    TNode* second = pipeline.GetOrCreateNode(3);
    auto* high = Put<TTroinik>(first);
    high->Dmag = 325.0f;
    auto* low = Put<TTroinik>(second);
    low->Dmag = 273.0f;
    Put<TTroinik>(second)->Dmag = 530.0f; // the node's second tee is not looked at
    Put<TTroinik>(run->GetSection(2))->Dmag = 630.0f;
    // The count includes the tee on the section, giving 3, while the collected list below holds
    // the two from the nodes.
    EXPECT_EQ(3, pipeline.CountTroiniks(false));
    std::vector<TeeSortament> tees;
    pipeline.CollectTeeSortaments(tees);
    ASSERT_EQ(2u, tees.size());
    // Node 3 was created after node 9, but its tee comes first.
    EXPECT_FLOAT_EQ(273.0f, tees[0].Dmag);
    EXPECT_FLOAT_EQ(325.0f, tees[1].Dmag);
    // A difference of 0.0009 still counts as equal. In the next check 0.01 in the last field alone
    // is enough to make another size.
    EXPECT_TRUE(Contains(tees, TeeSortament{273.0009f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(Contains(tees, TeeSortament{273.0f, 0.0f, 0.0f, 0.01f}));
}
