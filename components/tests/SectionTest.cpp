/*
 * Checks how a section holds its segment and its elements, and how it is stored. Runs are built on
 * the fixture's pipeline, and an element attached at a run end moves on to the node of that number
 * in the same pipeline, while an inner section keeps it. The storage tests write a section to a
 * file or a buffer and read it back. File records depend on the release number passed in, so
 * several tests compare the releases on either side of a change in layout. Elbows get their own
 * fixture because older releases measured legs from the corner.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "Elbow.h"
#include "ElementFactory.h"
#include "Marker.h"
#include "Node.h"
#include "Pipe.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {
// A point element of a kind whose class is still to come (soil, ring).
class TKindElement : public TElement {
public:
    // The kind is free to choose, so rules that depend on the code alone can be tested without the
    // real element.
    explicit TKindElement(int kind) : Kind(kind) {}
    // Hands the kind on; a default value here would make a new element answer a different code
    // from the one it was made from.
    TElement* CreateNew() const override { return new TKindElement(Kind); }
    int GetKindCode() const override { return Kind; }
    int Kind;
};

// Carries the mark in the segment itself, so the test needs no tee and no node to switch it on.
class TType2TeeSegment : public TKindSegment {
public:
    bool IsAtType2Tee() const override { return true; }
};

// Turns the list into a vector of pointers, so one comparison checks identity, count and order
// together.
std::vector<TElement*> Listed(const TElementList<TElement>& list)
{
    return std::vector<TElement*>(list.begin(), list.end());
}

// Sizes the buffer with GetDataSize and then lets SaveToBuffer move the cursor. Both must count
// the same bytes: a field added to one and not to the other leaves the cursor away from the end.
std::vector<char> SaveBuffer(const TElement& element)
{
    std::vector<char> bytes(static_cast<std::size_t>(element.GetDataSize()));
    char* cursor = bytes.data();
    element.SaveToBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    return bytes;
}

// Reads an int32 kind code from a written record.
std::int32_t ReadCode(std::FILE* file)
{
    // The start value of -1 matches none of the codes the tests expect, so a short read also shows
    // up in the caller's comparison.
    std::int32_t code = -1;
    EXPECT_EQ(std::fread(&code, 4, 1, file), 1u);
    return code;
}

void PutBytes(std::vector<char>& bytes, const void* data, std::size_t size)
{
    // The old size is noted before the resize, and data() is asked for after it, because growing
    // the vector may move its storage.
    const std::size_t at = bytes.size();
    bytes.resize(at + size);
    std::memcpy(bytes.data() + at, data, size);
}

void PutWord(std::vector<char>& bytes, std::int32_t word)
{
    PutBytes(bytes, &word, sizeof word);
}

// A record of the geometry followed by the given words.
std::vector<char> SectionRecord(float distance, std::int32_t flags, std::initializer_list<std::int32_t> words)
{
    // The head takes 20 bytes: three floats of increment, one of distance and the flags. The kind
    // codes start right behind it.
    std::vector<char> bytes;
    const float head[4] = {10.0f, 20.0f, 30.0f, distance};
    PutBytes(bytes, head, sizeof head);
    PutWord(bytes, flags);
    for (std::int32_t w : words)
        PutWord(bytes, w);
    return bytes;
}
} // namespace

using SectionTest = ComponentTest;

TEST_F(SectionTest, AnInnerSectionHoldsOneElementOfEachKind)
{
    // The second list names the sections where a segment starts, and the last two numbers are the
    // nodes at the ends of the run.
    TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {0, 1}, 1, 2);
    TSection* inner = run->GetSection(1);
    auto* first = new TMertvOpor();
    auto* other = new TLinksOpor();
    auto* second = new TMertvOpor();
    inner->AttachElement(first);
    inner->AttachElement(other);
    inner->AttachElement(second);
    // The newcomer goes to the end of the list and does not take the place of the one it replaces,
    // so the order is the link support and then the second anchor.
    EXPECT_EQ(Listed(inner->Elements), (std::vector<TElement*>{other, second}));
    EXPECT_EQ(second->GetSection(), inner);
    // Node 1 is the start of this run; attaching to the inner section must not bring it into
    // being.
    EXPECT_EQ(pipeline->FindNode(1), nullptr);
}

TEST_F(SectionTest, ARunEndPassesElementsToItsNodeExceptSoilAndRings)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f}, {0}, 7, 8);
    TSection* first = run->GetSection(0);
    TSection* last = run->GetSection(1);
    auto* anchor = new TMertvOpor();
    // The pipeline gets its node 7 through this call; the section merely passes the element on.
    first->AttachElement(anchor);
    TNode* node = pipeline->FindNode(7);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Listed(node->Elements), std::vector<TElement*>{anchor});
    EXPECT_EQ(anchor->GetNode(), node);
    // An element has one owner. Once the node holds it, the link to the section stays null
    // although it was attached there.
    EXPECT_EQ(anchor->GetSection(), nullptr);
    EXPECT_TRUE(first->Elements.IsEmpty());

    // The rule of one element per kind holds at the node as well, so the earlier anchor is gone
    // from the list.
    auto* replacement = new TMertvOpor();
    first->AttachElement(replacement);
    EXPECT_EQ(Listed(node->Elements), std::vector<TElement*>{replacement});

    // Kinds 108 and 223 stay in the section's own list even at a run end. Node 8 is therefore not
    // created.
    auto* soil = new TKindElement(108);
    auto* ring = new TKindElement(223);
    last->AttachElement(soil);
    last->AttachElement(ring);
    EXPECT_EQ(Listed(last->Elements), (std::vector<TElement*>{soil, ring}));
    EXPECT_EQ(pipeline->FindNode(8), nullptr);
    // The support is found through the node, as the section's own list is empty. Soil and ring do
    // not count as supports, so the other end answers null.
    EXPECT_EQ(first->FindSupport(), replacement);
    EXPECT_EQ(last->FindSupport(), nullptr);

    // Detaching looks in the own list first, then at the node.
    EXPECT_EQ(last->DetachRigidRing(), ring);
    // A detached element belongs to the caller, who has to delete it.
    delete ring;
    TElement* taken = first->DetachElementOfKind(202);
    EXPECT_EQ(taken, replacement);
    EXPECT_TRUE(node->Elements.IsEmpty());
    delete taken;
    // The node outlives its last element, so this call searches an empty list and answers null.
    EXPECT_EQ(first->DetachElementOfKind(202), nullptr);
}

TEST_F(SectionTest, ARunEndWithoutNodeNumberLeavesTheElementToTheCaller)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f}, {0}, 0, 0);
    // No owner takes the marker here, so the test keeps it in a unique_ptr and lends out the bare
    // pointer.
    auto marker = std::make_unique<TMarker>();
    run->GetSection(0)->AttachElement(marker.get());
    EXPECT_EQ(marker->GetSection(), nullptr);
    EXPECT_EQ(marker->GetNode(), nullptr);
    EXPECT_TRUE(pipeline->GetNodes().IsEmpty());
    // Number 0 means no node, and it passes the limit.
    EXPECT_TRUE(run->GetSection(0)->IsWithinExtNodeLimit());
}

TEST_F(SectionTest, NodeNumbersAndTheExternalNodeLimit)
{
    // The limit is inclusive: 7 is still within it and 8 is not. The inner section has number 0
    // and passes too.
    pipeline->cExtNode = 7;
    TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {0, 1}, 7, 8);
    EXPECT_EQ(run->GetSection(0)->GetNodeNumber(), 7);
    EXPECT_EQ(run->GetSection(1)->GetNodeNumber(), 0);
    EXPECT_EQ(run->GetSection(2)->GetNodeNumber(), 8);
    EXPECT_TRUE(run->GetSection(0)->IsWithinExtNodeLimit());
    EXPECT_TRUE(run->GetSection(1)->IsWithinExtNodeLimit());
    EXPECT_FALSE(run->GetSection(2)->IsWithinExtNodeLimit());
    EXPECT_EQ(run->GetSection(1)->GetOrCreateNode(), nullptr);
    // A section outside a run must answer this query without one.
    TSection free;
    EXPECT_FALSE(free.IsAtNode());
}

TEST_F(SectionTest, VisibilityFollowsTheSegmentThatCoversThePoint)
{
    // Section 1 is a point on the segment of section 0 and follows its visibility. Section 2
    // starts a segment of its own, and section 3 ends that one.
    TSuperElement* run = MakeRun({0.0f, 200.0f, 0.0f, 0.0f}, {0, 2});
    run->GetSection(0)->Segment->SetVisible(false);
    EXPECT_FALSE(run->GetSection(0)->IsVisible());
    EXPECT_FALSE(run->GetSection(1)->IsVisible());
    EXPECT_TRUE(run->GetSection(2)->IsVisible());
    EXPECT_TRUE(run->GetSection(3)->IsVisible());
    run->GetSection(0)->Segment->SetVisible(true);
    EXPECT_TRUE(run->GetSection(1)->IsVisible());
    // With no segment at the section or before it, nothing covers the point and it counts as
    // hidden.
    TSuperElement* bare = MakeRun({0.0f}, {});
    EXPECT_FALSE(bare->GetSection(0)->IsVisible());
}

TEST_F(SectionTest, NavigationAlongTheRun)
{
    TSuperElement* run = MakeRun({0.0f, 100.0f, 200.0f, 0.0f}, {0, 3});
    TSection* s[4] = {run->GetSection(0), run->GetSection(1), run->GetSection(2), run->GetSection(3)};
    EXPECT_EQ(s[0]->GetPrevSection(), nullptr);
    EXPECT_EQ(s[2]->GetPrevSection(), s[1]);
    EXPECT_EQ(s[1]->Next(), s[2]);
    EXPECT_EQ(s[3]->Next(), nullptr);
    // Without an elbow, stepping back and asking for the previous section agree.
    // SectionAfterElbowTest shows where they part.
    EXPECT_EQ(s[2]->StepBack(true), s[1]);
    EXPECT_EQ(s[0]->StepBack(true), nullptr);
    EXPECT_EQ(s[1]->StepForward(true), s[2]);
    EXPECT_TRUE(s[0]->IsVertex());
    EXPECT_TRUE(s[1]->IsIntermediatePoint());
    EXPECT_FALSE(s[1]->IsVertex());

    EXPECT_EQ(s[2]->GetOwningSegment(), s[0]->Segment);
    // The list starts with three nulls to show that this call empties it first, whereas
    // CollectOwningSegments appends to what it is given.
    std::vector<TSegment*> list = {nullptr, nullptr, nullptr};
    EXPECT_EQ(s[2]->CollectTouchingSegments(list), 1);
    EXPECT_EQ(list, std::vector<TSegment*>{s[0]->Segment});
    // At a vertex the section's own segment comes first, then the one that ends there.
    EXPECT_EQ(s[3]->CollectTouchingSegments(list), 2);
    EXPECT_EQ(list, (std::vector<TSegment*>{s[3]->Segment, s[0]->Segment}));
    EXPECT_EQ(s[0]->CollectTouchingSegments(list), 1);

    // Kind 0 accepts whatever segment there is, and 101 is the code of the segment itself. Kind
    // 108 is an element, so the segment is answered only after the section carries one.
    EXPECT_EQ(s[0]->GetSegmentForKind(0), s[0]->Segment);
    EXPECT_EQ(s[0]->GetSegmentForKind(101), s[0]->Segment);
    EXPECT_EQ(s[0]->GetSegmentForKind(102), nullptr);
    EXPECT_EQ(s[0]->GetSegmentForKind(108), nullptr);
    s[0]->AttachElement(new TKindElement(108));
    EXPECT_EQ(s[0]->GetSegmentForKind(108), s[0]->Segment);
    EXPECT_EQ(s[0]->FindElementOfKind(101), s[0]->Segment);
    EXPECT_EQ(s[0]->FindElementOfKind(108), s[0]->Elements.First());

    // A section whose index lies beyond the run is a broken model.
    s[3]->Index = 9;
    EXPECT_THROW_TEXT(s[3]->GetPrevSection(), "Нарушение дипазона");
    // The right index is put back, since the broken one makes navigation throw.
    s[3]->Index = 3;
}

TEST_F(SectionTest, TheType2TeeMarkReachesThePointsOfTheSegment)
{
    TSuperElement* run = MakeRun({0.0f, 100.0f, 0.0f, 0.0f}, {2});
    EXPECT_FALSE(run->GetSection(1)->IsAtType2Tee());
    // The tee segment starts at section 0, covers the point at 100 and ends at vertex 2. Section 2
    // is marked through it although its own segment is plain; section 3 touches the plain one
    // alone.
    delete run->GetSection(0)->Segment;
    run->GetSection(0)->Segment = new TType2TeeSegment();
    // The segment was set by plain assignment, so the links are renewed before the queries run.
    run->GetSection(0)->RelinkElements();
    EXPECT_TRUE(run->GetSection(0)->IsAtType2Tee());
    EXPECT_TRUE(run->GetSection(1)->IsAtType2Tee());
    EXPECT_TRUE(run->GetSection(2)->IsAtType2Tee());
    EXPECT_FALSE(run->GetSection(3)->IsAtType2Tee());
}

TEST_F(SectionTest, SmallQueries)
{
    TSection a, b;
    a.Coordinates = CVector3D(0.0f, 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(a.DistanceTo(b), 5.0f);
    // The comparison is strict, so with a tolerance of 0 a section does not even match itself.
    EXPECT_FALSE(a.CoordinatesMatch(a, 0.0f));
    EXPECT_TRUE(a.CoordinatesMatch(a, 0.001f));
    // The tolerance applies to each axis and not to the distance. The two lie 5 apart, but the
    // largest difference on one axis is 4: 4.5 accepts it and 4.0 does not.
    EXPECT_FALSE(a.CoordinatesMatch(b, 4.0f));
    EXPECT_TRUE(a.CoordinatesMatch(b, 4.5f));
    EXPECT_FALSE(a.HasInvalidIncrement());
    a.Increment.y = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(a.HasInvalidIncrement());
    a.Increment.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(a.HasInvalidIncrement());

    EXPECT_TRUE(b.IsBare(true));
    // Kind 216 spoils bareness only when the argument is true, while 211 does so with false as
    // well.
    b.Elements.Append(new TKindElement(216));
    EXPECT_TRUE(b.IsBare(false));
    EXPECT_FALSE(b.IsBare(true));
    b.Elements.Append(new TKindElement(211));
    EXPECT_FALSE(b.IsBare(false));
    // The elements are cleared first, so the answer below can come from the segment alone.
    b.Clear();
    b.Segment = new TSegment();
    EXPECT_FALSE(b.IsBare(false));
    EXPECT_EQ(b.GetKindCode(), 8);
}

TEST_F(SectionTest, ARecordHoldsTheSegmentTheElementsAndTheMark)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {1});
    TSection* section = run->GetSection(1);
    // SetSectionSegment does not delete the segment it replaces. The old one is remembered and
    // deleted after the swap, when the run no longer points to it.
    TSegment* placeholder = section->Segment;
    run->SetSectionSegment(1, new TPipe());
    delete placeholder;
    section->Increment = CVector3D(1.0f, 2.0f, 3.0f);
    section->Flags = 5;
    section->Segment->Tmount = 33.0f;
    section->Segment->MatType = 2;
    section->Segment->Loads[0].P = 1.25f;
    auto* anchorSupport = new TMertvOpor();
    auto* linkSupport = new TLinksOpor();
    section->AttachElement(anchorSupport);
    section->AttachElement(linkSupport);
    section->SeismicForceOutput = true;
    // The 32 bytes are increment 12, distance 4, flags 4 and coordinates 12. Each body follows a
    // 4-byte code, and the last two words are the mark and the closing 0.
    EXPECT_EQ(section->GetDataSize(), 32 + 4 + section->Segment->GetDataSize() + (4 + anchorSupport->GetDataSize()) +
                                          (4 + linkSupport->GetDataSize()) + 4 + 4);

    // One release of each layout of the segment record.
    for (int version : {201605, 202004, 202505}) {
        SCOPED_TRACE(version);
        TScratchFile file;
        section->WriteToStream(file.File, version);
        const long size = file.Size();
        file.Rewind();
        float head[4];
        std::int32_t flags = 0;
        // The file head is 12 bytes shorter than the one in the buffer, as it leaves the
        // coordinates out.
        ASSERT_EQ(std::fread(head, 4, 4, file.File), 4u);
        ASSERT_EQ(std::fread(&flags, 4, 1, file.File), 1u);
        EXPECT_EQ(CVector3D(head[0], head[1], head[2]), section->Increment);
        EXPECT_EQ(head[3], 0.0f);
        EXPECT_EQ(flags, 5);
        EXPECT_EQ(ReadCode(file.File), 101);
        // The body has to consume exactly its own bytes, or the next code would be read from the
        // wrong place.
        TPipe body;
        ASSERT_TRUE(body.ReadFromStream(file.File, version));
        // Before 201606 the common segment values travel in the run record.
        if (version >= 201606) {
            EXPECT_FLOAT_EQ(body.Tmount, 33.0f);
            EXPECT_EQ(body.MatType, 2);
            EXPECT_FLOAT_EQ(body.Loads[0].P, 1.25f);
        }
        EXPECT_EQ(ReadCode(file.File), 202);
        TMertvOpor anchor;
        ASSERT_TRUE(anchor.ReadFromStream(file.File, version));
        // Non-standard supports came with release 201711.
        if (version > 201710) {
            EXPECT_EQ(ReadCode(file.File), 221);
            TLinksOpor links;
            ASSERT_TRUE(links.ReadFromStream(file.File, version));
        }
        // The mark is a bare code 219 without a body, written after the elements; 0 closes the
        // record.
        EXPECT_EQ(ReadCode(file.File), 219);
        EXPECT_EQ(ReadCode(file.File), 0);
        EXPECT_EQ(std::ftell(file.File), size);

        // The whole record reads back into a fresh section.
        TSection target;
        // A value the record does not hold, so the 0 found later must have come from the file.
        target.Distance = 77.0f;
        file.Rewind();
        target.ReadFromStream(file.File, version);
        EXPECT_EQ(std::ftell(file.File), size);
        EXPECT_EQ(target.Increment, section->Increment);
        EXPECT_FLOAT_EQ(target.Distance, 0.0f);
        ASSERT_NE(target.Segment, nullptr);
        EXPECT_EQ(target.Segment->GetKindCode(), 101);
        EXPECT_EQ(target.Elements.GetCount(), version > 201710 ? 2 : 1);
    }
}

TEST_F(SectionTest, ReadingARecordOfElements)
{
    TSection source;
    source.Increment = CVector3D(4.0f, 5.0f, 6.0f);
    source.Distance = 250.0f;
    source.Flags = 1;
    // The elements are appended to the list directly, as this section has no run or node to pass
    // them on to.
    source.Elements.Append(new TMertvOpor());
    source.Elements.Append(new TLinksOpor());
    source.SeismicForceOutput = true;
    TScratchFile file;
    source.WriteToStream(file.File, 202505);
    file.Rewind();

    TSection target;
    ASSERT_TRUE(target.ReadFromStream(file.File, 202505));
    EXPECT_EQ(target.Increment, source.Increment);
    EXPECT_FLOAT_EQ(target.Distance, 250.0f);
    EXPECT_EQ(target.Flags, 1);
    EXPECT_TRUE(target.SeismicForceOutput);
    ASSERT_EQ(target.Elements.GetCount(), 2);
    EXPECT_EQ(target.Elements.First()->GetKindCode(), 202);
    EXPECT_EQ(target.Elements.Last()->GetKindCode(), 221);
    // Reading must also link each element to the section that received it, not just fill the list.
    EXPECT_EQ(target.Elements.First()->GetSection(), &target);
}

TEST_F(SectionTest, KindCodesOfTheRecord)
{
    struct Case {
        // The codes that follow the 20-byte head. In {201, 0, 214, 0} the first 0 belongs to the
        // marker's name, 214 is skipped, and the last 0 closes the record.
        std::vector<std::int32_t> words;
        bool reads;
        int elements;
        bool mark;
    };
    // Release 201605: the bodies of these elements are empty, so a record is
    // a plain list of codes.
    const Case cases[] = {
        {{0}, true, 0, false},
        {{214, 0}, true, 0, false},
        {{201, 0, 214, 0}, true, 1, false}, // a marker with an empty name
        {{219, 0}, true, 0, true},
        {{201, 0, 221, 0}, false, 0, false}, // a link support without its record
        {{222, 0}, false, 0, false},
        {{4, 0}, false, 0, false},       // a tee belongs to a node, not a section
        {{101, 0}, false, 0, false},     // a pipe without its record
        {{-5, 0}, false, 0, false},
        {{201, 0, 201}, false, 0, false}, // no closing code
        {{}, false, 0, false},
    };
    for (const Case& c : cases) {
        // SectionRecord takes an initializer list, which a vector cannot be turned into, so the
        // words are added one by one.
        std::vector<char> bytes = SectionRecord(0.0f, 0, {});
        for (std::int32_t w : c.words)
            PutWord(bytes, w);
        TScratchFile file;
        file.SetBytes(bytes);
        TSection target;
        // Tells the two outcomes apart: a record that reads sets the flags to 0, and a refused one
        // must leave 99.
        target.Flags = 99;
        if (c.reads) {
            ASSERT_TRUE(target.ReadFromStream(file.File, 201605));
            EXPECT_EQ(target.Elements.GetCount(), c.elements);
            EXPECT_EQ(target.SeismicForceOutput, c.mark);
            EXPECT_EQ(target.Flags, 0);
        } else {
            EXPECT_THROW_TEXT(target.ReadFromStream(file.File, 201605), "Ошибка при чтении информации в сечении");
            EXPECT_EQ(target.Flags, 99);
            // Elements read before the failure do not stay behind. In {201, 0, 201} the first
            // marker is complete, yet the list is empty after the throw.
            EXPECT_TRUE(target.Elements.IsEmpty());
        }
    }
}

TEST_F(SectionTest, NonStandardSupportsAreLeftOutBefore201711)
{
    TSection source;
    auto* linkSupport = new TLinksOpor();
    // The number of variants decides the size of the body, so it is fixed at one for the count
    // below.
    linkSupport->SetVariantCount(1);
    source.Elements.Append(linkSupport);
    // From 201711 on: the kind word and the support's one-variant record.
    for (const auto& [version, size] : {std::pair{201710, 24L}, std::pair{201711, 28L + 332L}}) {
        TScratchFile file;
        // At 201710 the file holds the head of 20 and the closing word, 24 in all. At 201711 the
        // code and a body of 332 are added, which gives 360.
        source.WriteToStream(file.File, version);
        EXPECT_EQ(file.Size(), size) << version;
    }
}

TEST_F(SectionTest, OldReleasesKeepTheRunEndMarkerWithTheSection)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f}, {}, 3, 4);
    run->GetSection(0)->AttachElement(new TMarker());
    // The marker has moved on to node 3, so the section must fetch it from there when it writes an
    // old record.
    ASSERT_NE(pipeline->FindNode(3)->FindElementOfKind(201), nullptr);
    for (const auto& [version, written] : {std::pair{201910, true}, std::pair{201911, false}}) {
        TScratchFile file;
        run->GetSection(0)->WriteToStream(file.File, version);
        const std::vector<char> bytes = file.Bytes();
        bool found = false;
        // The scan begins behind the 20-byte head and goes word by word, looking for the marker's
        // code.
        for (std::size_t at = 20; at + 4 <= bytes.size(); at += 4) {
            std::int32_t code = 0;
            std::memcpy(&code, bytes.data() + at, 4);
            found = found || code == 201;
        }
        EXPECT_EQ(found, written) << version;
    }
}

TEST_F(SectionTest, OldReleasesStoreTheIncrementOfTheWholeLeg)
{
    TSuperElement* run = MakeRun({0.0f, 150.0f, 0.0f}, {0});
    run->GetSection(2)->Increment = CVector3D(0.0f, 500.0f, 0.0f);
    struct Case {
        int section;
        int version;
        CVector3D increment;
        float distance;
    };
    // No elbow comes before these sections, so the stored increment and distance equal those in
    // memory on both sides of the release changes. SectionAfterElbowTest has the cases where they
    // differ.
    const Case cases[] = {
        {1, 201405, CVector3D(), 150.0f},
        {2, 201405, CVector3D(0.0f, 500.0f, 0.0f), 0.0f},
        {2, 201406, CVector3D(0.0f, 500.0f, 0.0f), 0.0f},
        {1, 202404, CVector3D(), 150.0f},
    };
    for (const Case& c : cases) {
        TScratchFile file;
        run->GetSection(c.section)->WriteToStream(file.File, c.version);
        file.Rewind();
        float head[4];
        ASSERT_EQ(std::fread(head, 4, 4, file.File), 4u);
        EXPECT_EQ(CVector3D(head[0], head[1], head[2]), c.increment) << c.section << " " << c.version;
        EXPECT_FLOAT_EQ(head[3], c.distance);
    }
}

// 0 starts an elbow (first arm 400 long), 1 ends it, 2 lies 150 along the
// next leg, 3 ends that leg.
class SectionAfterElbowTest : public ComponentTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the run is built on what it sets up.
        ComponentTest::SetUp();
        run = MakeRun({0.0f, 0.0f, 150.0f, 0.0f}, {1});
        elbow = new TElbow();
        TSection* start = run->GetSection(0);
        start->Segment = elbow;
        // The elbow was assigned directly, so its links to the section and the run are renewed by
        // hand.
        start->RelinkElements();
        start->Increment = CVector3D(100.0f, 0.0f, 0.0f);
        elbow->MiddleSection.Run = run;
        // The middle section is not in the run's own list. It is addressed by the complement of
        // the number of the section that starts the elbow, here ~0 = -1.
        elbow->MiddleSection.Index = ~0;
        // The first arm leads from x = 100 to the corner at x = 500. The second arm then goes 400
        // up in y to section 1.
        elbow->MiddleSection.Increment = CVector3D(400.0f, 0.0f, 0.0f);
        run->GetSection(1)->Increment = CVector3D(0.0f, 400.0f, 0.0f);
        run->GetSection(3)->Increment = CVector3D(0.0f, 600.0f, 0.0f);
    }

    // Increment and distance as the record of the release stores them.
    std::pair<CVector3D, float> Written(int section, int version)
    {
        // Reads back just the first 16 bytes, so the caller sees what was stored and not what a
        // reader would make of it.
        TScratchFile file;
        run->GetSection(section)->WriteToStream(file.File, version);
        file.Rewind();
        float head[4] = {};
        EXPECT_EQ(std::fread(head, 4, 4, file.File), 4u);
        return {CVector3D(head[0], head[1], head[2]), head[3]};
    }

    TSuperElement* run = nullptr;
    TElbow* elbow = nullptr;
};

TEST_F(SectionAfterElbowTest, DistancesCountedFromTheCornerBefore202405)
{
    ASSERT_EQ(run->GetSection(~0), &elbow->MiddleSection);
    // For a point on the leg behind the elbow this is the length of the second arm; the vertex
    // that ends the leg answers 0.
    EXPECT_FLOAT_EQ(run->GetSection(2)->GetArmLengthBefore(), 400.0f);
    EXPECT_FLOAT_EQ(run->GetSection(3)->GetArmLengthBefore(), 0.0f);
    // Old records count from the corner, 400 + 150 = 550, and from 202405 on from the end of the
    // elbow.
    EXPECT_FLOAT_EQ(Written(2, 202404).second, 550.0f);
    EXPECT_FLOAT_EQ(Written(2, 202405).second, 150.0f);
    // The conversion happens in the written record only; the section in memory keeps its 150.
    EXPECT_FLOAT_EQ(run->GetSection(2)->Distance, 150.0f);
}

TEST_F(SectionAfterElbowTest, LegacyIncrementsRunFromCornerToCorner)
{
    struct Case {
        int section;
        CVector3D increment;
    };
    // At 201405 vertex 1 stores 100 + 400 = 500 and vertex 3 stores 400 + 600 = 1000. The elbow's
    // start and the intermediate point store zero, as neither is a corner of the old layout.
    const Case cases[] = {
        {0, CVector3D()},                        // starts the elbow
        {1, CVector3D(500.0f, 0.0f, 0.0f)},      // leg into the corner
        {2, CVector3D()},                        // intermediate point
        {3, CVector3D(0.0f, 1000.0f, 0.0f)},     // second arm and the rest of the leg
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.section, 201405).first, c.increment) << c.section;
    // One release later the section's own increment is stored, without the arm.
    EXPECT_EQ(Written(3, 201406).first, CVector3D(0.0f, 600.0f, 0.0f));
    EXPECT_TRUE(run->GetSection(0)->StartsElbow());
    EXPECT_TRUE(run->GetSection(1)->EndsElbow());
    EXPECT_FALSE(run->GetSection(0)->IsVertex());
    // Stepping with true visits the middle of the elbow in both directions: 0, ~0, 1 and back.
    EXPECT_EQ(run->GetSection(~0)->StepBack(true), run->GetSection(0));
    EXPECT_EQ(run->GetSection(1)->StepBack(true), run->GetSection(~0));
    EXPECT_EQ(run->GetSection(0)->StepForward(true), run->GetSection(~0));
    EXPECT_EQ(run->GetSection(~0)->StepForward(true), run->GetSection(1));
    EXPECT_EQ(run->GetSection(~0)->GetPrevSection(), run->GetSection(0));
}

TEST_F(SectionTest, ABufferKeepsTheCoordinatesAndAFileDoesNot)
{
    TSection source;
    source.Increment = CVector3D(1.0f, 0.0f, 0.0f);
    source.Distance = 12.5f;
    source.Flags = 4;
    source.Coordinates = CVector3D(100.0f, 200.0f, 300.0f);
    source.Elements.Append(new TMarker());
    source.SeismicForceOutput = true;
    // A buffer holds the coordinates as well, so they survive here without the geometry being
    // worked out again.
    const std::vector<char> bytes = SaveBuffer(source);

    TSection copy;
    const char* cursor = bytes.data();
    copy.LoadFromBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    EXPECT_EQ(copy.Coordinates, source.Coordinates);
    EXPECT_EQ(copy.Increment, source.Increment);
    EXPECT_FLOAT_EQ(copy.Distance, 12.5f);
    EXPECT_EQ(copy.Flags, 4);
    EXPECT_TRUE(copy.SeismicForceOutput);
    ASSERT_EQ(copy.Elements.GetCount(), 1);
    EXPECT_EQ(copy.Elements.First()->GetSection(), &copy);
    // Saving the copy must give the same bytes, which also covers fields that have no check of
    // their own.
    EXPECT_EQ(SaveBuffer(copy), bytes);

    TScratchFile file;
    source.WriteToStream(file.File, 202505);
    file.Rewind();
    TSection read;
    ASSERT_TRUE(read.ReadFromStream(file.File, 202505));
    // The file has no coordinates, and reading leaves the section's initial zeros in place.
    EXPECT_EQ(read.Coordinates, CVector3D());
}

TEST_F(SectionTest, ABufferWithAnUnknownCodeIsRefused)
{
    TSection source;
    source.Elements.Append(new TMarker());
    std::vector<char> bytes = SaveBuffer(source);
    const std::int32_t unknown = 222;
    // Offset 32 is the first word behind the geometry, the marker's kind code. Replacing it breaks
    // the record after a head that is still readable.
    std::memcpy(bytes.data() + 32, &unknown, 4);
    TSection target;
    target.Coordinates = CVector3D(1.0f, 1.0f, 1.0f);
    const char* cursor = bytes.data();
    EXPECT_THROW_TEXT(target.LoadFromBuffer(cursor), "Неизвестный маркер");
    // A refusal leaves both sides as they were: the cursor has not moved, and the target has
    // neither the new coordinates nor an element.
    EXPECT_EQ(cursor, bytes.data());
    EXPECT_EQ(target.Coordinates, CVector3D(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(target.Elements.IsEmpty());
}

TEST_F(SectionTest, CopiesAndClear)
{
    TSection source;
    source.Increment = CVector3D(0.0f, 0.0f, 9.0f);
    source.Flags = 2;
    source.Segment = new TKindSegment(104);
    source.Elements.Append(new TMarker());
    source.Elements.Append(new TMertvOpor());
    source.SeismicForceOutput = true;
    std::unique_ptr<TElement> clone(source.Clone());
    auto* copy = dynamic_cast<TSection*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // A clone does not belong to a run, but its segment is a separate object and its elements keep
    // their order.
    EXPECT_EQ(copy->Run, nullptr);
    EXPECT_EQ(copy->Increment, source.Increment);
    EXPECT_EQ(copy->Flags, 2);
    EXPECT_TRUE(copy->SeismicForceOutput);
    ASSERT_NE(copy->Segment, nullptr);
    EXPECT_NE(copy->Segment, source.Segment);
    EXPECT_EQ(copy->Segment->GetKindCode(), 104);
    ASSERT_EQ(copy->Elements.GetCount(), 2);
    EXPECT_EQ(copy->Elements.First()->GetKindCode(), 201);
    EXPECT_EQ(copy->Elements.Last()->GetKindCode(), 202);

    copy->Clear();
    EXPECT_EQ(copy->Segment, nullptr);
    EXPECT_TRUE(copy->Elements.IsEmpty());
    // Clear takes away the segment and the elements; the geometry stays.
    EXPECT_EQ(copy->Increment, source.Increment);

    // Detaching empties the section's pointer and leaves the deletion to the caller.
    TSegment* taken = source.DetachSegment();
    EXPECT_EQ(source.Segment, nullptr);
    delete taken;
}

TEST_F(SectionTest, ApplyGivenRecordsTheGeometryThatDiffers)
{
    TSection mine, given;
    mine.Increment = CVector3D(1.0f, 2.0f, 3.0f);
    given.Increment = CVector3D(1.0f, 5.0f, 3.0f);
    given.Distance = 4.0f;
    TUndoRecord undo;
    // Increment y and distance differ, which makes two entries. The call notes the differences and
    // answers true, but the section still holds its old y of 2 afterwards.
    EXPECT_TRUE(mine.ApplyGiven(&given, &undo, 63));
    EXPECT_EQ(undo.GetEntryCount(), 2);
    EXPECT_FLOAT_EQ(mine.Increment.y, 2.0f);
    TSection same;
    same.Increment = mine.Increment;
    // With equal geometry there is nothing to note, and the answer is false.
    EXPECT_FALSE(mine.ApplyGiven(&same, &undo, 63));
}

TEST(ElementFactory, KindsAreMadeOnceTheirRecordsExist)
{
    for (int kind : {4, 5, 6, 101, 102, 103, 104, 105, 106, 107, 108, 201, 202, 203, 204, 205, 206, 207, 208, 209,
                     210, 211, 212, 213, 215, 216, 217, 218, 220, 221, 223, 224, 225}) {
        std::unique_ptr<TElement> element(CreateElementOfKind(kind, nullptr));
        EXPECT_EQ(element->GetKindCode(), kind);
    }
    // The section reader deals with 0, 214 and 219 by itself, as end, skipped code and mark. The
    // factory must refuse them, since no element stands behind them.
    for (int kind : {0, 1, 3, 8, 214, 219, 222, 226, -5, 999}) {
        EXPECT_FALSE(IsSectionRecordKind(kind)) << kind;
        EXPECT_THROW_TEXT(CreateElementOfKind(kind, nullptr), "Неизвестный маркер");
    }
    for (int kind : {101, 107, 108, 201, 207, 213, 215, 218, 220, 221, 223, 225})
        EXPECT_TRUE(IsSectionRecordKind(kind)) << kind;
    // Kind 4 can be created, but a section record may not contain it; this is why the reader
    // refuses {4, 0}.
    EXPECT_FALSE(IsSectionRecordKind(4));
}
