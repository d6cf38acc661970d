/*
 * Checks how a run is written to a byte image and read back, and how it keeps its list of segments
 * in step with its sections. An image is a header of 24 bytes, with the two nodes first and the
 * section count last, followed by the sections. Saving and loading move a cursor through the
 * buffer; a load that fails must leave the run as it was. The later tests cover visibility,
 * selection and who owns a segment once it is replaced or taken.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Cp1251Assert.h"
#include "FileBlocks.h"
#include "RunTestSupport.h"

namespace {
// The buffer gets exactly the size the run reports, and the cursor must stop at its end. That ties
// GetDataSize to what SaveToBuffer really writes, on which the bounds in the load tests depend.
std::vector<char> ImageOf(const TSuperElement& run)
{
    std::vector<char> image(static_cast<std::size_t>(run.GetDataSize()));
    char* cursor = image.data();
    run.SaveToBuffer(cursor);
    EXPECT_EQ(image.data() + image.size(), cursor);
    return image;
}

// Overwrites the section count of an image.
void SetImageCount(std::vector<char>& image, std::int32_t count)
{
    // The count fills bytes 20 to 23, the last four of the header.
    std::memcpy(image.data() + 20, &count, sizeof count);
}
} // namespace

class RunBufferTest : public RunTest {
protected:
    // One section of each kind: a start with a pipe, a point at 250 and a vertex. The flag on the
    // point shows that flags survive the round trip.
    void BuildThreeSections()
    {
        run->SetStartNode(4);
        run->SetEndNode(9);
        Start(CVector3D(10.0f, 20.0f, 30.0f), MakePipe(219.0f, 8.0f));
        Point(250.0f);
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
        run->GetSection(1)->Flags = SectionFromLengthStep;
        Finish();
    }
    // A loaded run that already holds something, to see it kept or replaced.
    std::unique_ptr<TSuperElement> Target()
    {
        auto target = std::make_unique<TSuperElement>(pipeline.get());
        target->SetNumber(77);
        // Start node 1 and a single section differ from what the images hold, so a test can tell a
        // kept run from a replaced one.
        target->SetStartNode(1);
        target->AddSection(new TSection());
        return target;
    }
};

TEST_F(RunBufferTest, ImageRoundTrip)
{
    BuildThreeSections();
    // Sections are summed one by one, as their sizes need not be equal; the remaining 24 bytes are
    // the header.
    int sections = 0;
    for (std::int32_t i = 0; i < 3; ++i)
        sections += run->GetSection(i)->GetDataSize();
    EXPECT_EQ(24 + sections, run->GetDataSize());

    const std::vector<char> image = ImageOf(*run);
    std::int32_t head[2];
    std::memcpy(head, image.data(), sizeof head);
    EXPECT_EQ(4, head[0]);
    EXPECT_EQ(9, head[1]);

    auto loaded = std::make_unique<TSuperElement>(pipeline.get());
    // The number is not part of the image, so the 77 must still be there after loading.
    loaded->SetNumber(77);
    const char* cursor = image.data();
    loaded->LoadFromBuffer(cursor, image.size());
    EXPECT_EQ(image.data() + image.size(), cursor);
    EXPECT_EQ(77, loaded->GetNumber());
    EXPECT_EQ(4, loaded->GetStartNode());
    EXPECT_EQ(9, loaded->GetEndNode());
    ASSERT_EQ(3, loaded->GetSectionCount());
    ExpectNear(CVector3D(10.0f, 20.0f, 30.0f), loaded->GetSection(0)->Coordinates);
    EXPECT_EQ(250.0f, loaded->GetSection(1)->Distance);
    EXPECT_EQ(SectionFromLengthStep, loaded->GetSection(1)->Flags);
    ExpectNear(CVector3D(1000.0f, 0.0f, 0.0f), loaded->GetSection(2)->Increment);
    ASSERT_NE(nullptr, loaded->GetSection(0)->Segment);
    EXPECT_EQ(101, loaded->GetSection(0)->Segment->GetKindCode());
    // Loading also has to restore the links from the sections to their run and their places in it.
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(i, loaded->GetSection(i)->GetIndex());
        EXPECT_EQ(loaded.get(), loaded->GetSection(i)->GetRun());
    }
    EXPECT_EQ(1u, loaded->GetSegments().size());
    // Recomputes the point from its distance: 10 + 250 along x gives 260.
    loaded->UpdateGeometry();
    ExpectNear(CVector3D(260.0f, 20.0f, 30.0f), loaded->GetSection(1)->Coordinates);
}

TEST_F(RunBufferTest, EmptyImageLeavesNoSections)
{
    const std::vector<char> image = ImageOf(*run);
    EXPECT_EQ(24u, image.size());
    auto target = Target();
    const char* cursor = image.data();
    // Loaded without a bound. The target's section goes and its start node 1 becomes the 0 of the
    // empty run.
    target->LoadFromBuffer(cursor);
    EXPECT_EQ(0, target->GetSectionCount());
    EXPECT_EQ(0, target->GetStartNode());
}

TEST_F(RunBufferTest, MalformedImagesAreRefusedAndTheRunKept)
{
    BuildThreeSections();
    const std::vector<char> good = ImageOf(*run);
    struct Case {
        const char* name;
        std::int32_t count;
        std::size_t available;
    };
    // The counts are checked against the bytes at hand. 0x40000000 sections of even 4 bytes would
    // make 2 to the power 32, more than a 32-bit size can hold. In the fourth case the count is
    // right but the last 8 bytes are missing, and with 20 bytes the count itself lies outside.
    const Case cases[] = {
        {"negative count", -1, good.size()},
        {"count far past the image", 0x40000000, good.size()},
        {"count past the bytes", 40, good.size()},
        {"image cut short", 3, good.size() - 8},
        {"no room for the header", 3, 20},
    };
    for (const Case& c : cases) {
        std::vector<char> image = good;
        SetImageCount(image, c.count);
        auto target = Target();
        // Kept to show that the same section object remains, not an equal one.
        TSection* kept = target->GetSection(0);
        const char* cursor = image.data();
        SCOPED_TRACE(c.name);
        EXPECT_THROW_TEXT(target->LoadFromBuffer(cursor, c.available), "Не достаточная длина буфера");
        // The cursor must not move either, so the caller still stands at the start of the image.
        EXPECT_EQ(image.data(), cursor) << c.name;
        EXPECT_EQ(1, target->GetSectionCount()) << c.name;
        EXPECT_EQ(kept, target->GetSection(0)) << c.name;
        EXPECT_EQ(1, target->GetStartNode()) << c.name;
    }
    // Without a bound the impossible counts are still refused.
    std::vector<char> image = good;
    SetImageCount(image, -5);
    auto target = Target();
    const char* cursor = image.data();
    EXPECT_THROW_TEXT(target->LoadFromBuffer(cursor), "Не достаточная длина буфера");
    EXPECT_EQ(1, target->GetSectionCount());
}

TEST_F(RunBufferTest, SectionThatFailsToReadLeavesTheRunAsItWas)
{
    BuildThreeSections();
    std::vector<char> image = ImageOf(*run);
    // The first section's segment code becomes one no element has.
    const std::int32_t unknown = 31999;
    // The code lies 32 bytes into the first section, behind the 24-byte header. Count and length
    // remain valid, so the failure comes while a section is being read, when the old contents must
    // still be in place.
    std::memcpy(image.data() + 24 + 32, &unknown, sizeof unknown);
    auto target = Target();
    const char* cursor = image.data();
    EXPECT_THROW_TEXT(target->LoadFromBuffer(cursor, image.size()), "Неизвестный маркер");
    EXPECT_EQ(1, target->GetSectionCount());
    EXPECT_EQ(1, target->GetStartNode());
}

TEST_F(RunBufferTest, VisibilityFollowsTheSegments)
{
    Start(CVector3D());
    EXPECT_TRUE(run->IsVisible()); // one section, no segment
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    EXPECT_TRUE(run->IsVisible()); // no segment at all
    run->SetSectionSegment(0, MakePipe());
    run->RebuildSegmentList();
    // This is the run's one segment, so hiding it hides the run.
    run->GetSection(0)->Segment->SetVisible(false);
    EXPECT_FALSE(run->IsVisible());
    run->GetSection(0)->Segment->SetVisible(true);
    EXPECT_TRUE(run->IsVisible());

    EXPECT_FALSE(run->IsSelected());
    // The call reaches the segments, and the run then reports itself as selected.
    run->SetSegmentsSelected(true);
    EXPECT_TRUE(run->GetSection(0)->Segment->IsSelected());
    EXPECT_TRUE(run->IsSelected());
    run->SetSegmentsSelected(false);
    EXPECT_FALSE(run->IsSelected());
}

TEST_F(RunBufferTest, SegmentListFollowsTheSections)
{
    Start(CVector3D(), MakePipe());
    ElbowStart(CVector3D(500.0f, 0.0f, 0.0f), CVector3D(100.0f, 0.0f, 0.0f), 100.0f);
    Vertex(CVector3D(0.0f, 100.0f, 0.0f));
    Vertex(CVector3D(0.0f, 500.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 500.0f, 0.0f));
    run->GetSection(1)->Index = 40; // stale links are mended
    run->RebuildSegmentList();
    const std::vector<TSegment*>& list = run->GetSegments();
    // Five sections, but the elbow's end and the last one carry no segment. The list follows
    // section order without gaps, so its third entry belongs to section 3.
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(run->GetSection(0)->Segment, list[0]);
    EXPECT_EQ(run->GetSection(1)->Segment, list[1]);
    EXPECT_EQ(run->GetSection(3)->Segment, list[2]);
    EXPECT_EQ(1, run->GetSection(1)->GetIndex());
    // A negative index names the middle of an elbow: -(i + 1) for the elbow at section i, so -2
    // belongs to section 1.
    EXPECT_EQ(-2, run->GetSection(-2)->GetIndex());
    EXPECT_EQ(run->GetSection(3), list[2]->GetSection());
}

TEST_F(RunBufferTest, SegmentsArePlacedTakenAndDeleted)
{
    Start(CVector3D());
    ElbowStart(CVector3D(500.0f, 0.0f, 0.0f), CVector3D(100.0f, 0.0f, 0.0f), 100.0f);
    Vertex(CVector3D(0.0f, 100.0f, 0.0f));

    TPipe* pipe = MakePipe();
    // A refused segment stays with the caller, which is why the same pipe can be tried again and
    // placed below.
    EXPECT_FALSE(run->SetSectionSegment(3, pipe));
    EXPECT_FALSE(run->SetSectionSegment(-1, pipe)); // no elbow at section 0
    ASSERT_TRUE(run->SetSectionSegment(0, pipe));
    EXPECT_EQ(run->GetSection(0), pipe->GetSection());
    // The middle of the elbow at section 1 takes a segment too.
    TPipe* inner = MakePipe();
    ASSERT_TRUE(run->SetSectionSegment(-2, inner));
    EXPECT_EQ(run->GetSection(-2), inner->GetSection());
    // Detaching hands the segment back, so the test has to delete it.
    delete run->GetSection(-2)->DetachSegment();

    // A replaced segment stays with the caller and leaves the list.
    run->RebuildSegmentList();
    TPipe* replacement = MakePipe();
    // The old pipe leaves the run but is not deleted by it. The loop compares addresses, and the
    // test deletes the pipe afterwards.
    ASSERT_TRUE(run->SetSectionSegment(0, replacement));
    for (const TSegment* listed : run->GetSegments())
        EXPECT_NE(static_cast<TSegment*>(pipe), listed);
    delete pipe;

    // Taking passes ownership to the caller and leaves the section without a segment.
    EXPECT_EQ(replacement, run->TakeSegment(0));
    EXPECT_EQ(nullptr, run->GetSection(0)->Segment);
    delete replacement;
    // Unlike SetSectionSegment, which returns false, these two throw on an index out of range.
    EXPECT_THROW_TEXT(run->TakeSegment(3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->DeleteSegmentAt(-1), "Нарушение дипазона");
    // Deletes the elbow itself. With the pipe already taken the list has to be empty, without
    // another call to rebuild it.
    run->DeleteSegmentAt(1);
    EXPECT_EQ(nullptr, run->GetSection(1)->Segment);
    EXPECT_TRUE(run->GetSegments().empty());
}
