/*
 * Gives edit tests two ways to compare a run with its earlier self: byte by byte through RunImage,
 * or section by section within a tolerance through CaptureRun and ExpectRunLike. A test takes the
 * image or state, makes the edit with an undo record, calls ApplyUndo and compares. ApplyUndo
 * follows GetEntries in the order it is given, so the newest entry has to come first there.
 */
#pragma once
// Undoing a run edit in the tests, most recent entry first, as the document
// does; and the run's buffer image, to compare a run with its state before.
#include <gtest/gtest.h>

#include <vector>

#include "Elbow.h"
#include "Section.h"
#include "SuperElement.h"
#include "UndoRecord.h"

inline std::vector<char> RunImage(const TSuperElement& run)
{
    std::vector<char> image(static_cast<std::size_t>(run.GetDataSize()));
    char* cursor = image.data();
    run.SaveToBuffer(cursor);
    // SaveToBuffer moves the cursor past what it wrote. Cutting the buffer there keeps unused
    // bytes out of the comparison; GetDataSize must be at least the written length.
    image.resize(static_cast<std::size_t>(cursor - image.data()));
    return image;
}

// What a run looks like, section by section, to compare within float
// rounding where an edit and its inverse take different paths.
struct TRunState {
    std::int32_t startNode = 0;
    std::int32_t endNode = 0;
    struct TPlace {
        // Held by address and not owned, so a run matches just when the same segment object is
        // back in its place, not an equal copy.
        const TSegment* segment = nullptr;
        CVector3D increment;
        float distance = 0.0f;
        CVector3D coordinates;
        CVector3D arm;
    };
    std::vector<TPlace> places;
};

inline TRunState CaptureRun(const TSuperElement& run)
{
    TRunState state;
    state.startNode = run.GetStartNode();
    state.endNode = run.GetEndNode();
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i) {
        const TSection* section = run.GetSection(i);
        TRunState::TPlace place;
        place.segment = section->Segment;
        place.increment = section->Increment;
        place.distance = section->Distance;
        place.coordinates = section->Coordinates;
        // For other segments the arm keeps its default value.
        if (const auto* elbow = dynamic_cast<const TElbow*>(section->Segment))
            place.arm = elbow->MiddleSection.Increment;
        state.places.push_back(place);
    }
    return state;
}

inline void ExpectRunLike(const TRunState& expected, const TSuperElement& run, float tolerance = 0.01f)
{
    const TRunState actual = CaptureRun(run);
    EXPECT_EQ(expected.startNode, actual.startNode);
    EXPECT_EQ(expected.endNode, actual.endNode);
    // Guards the indexing below. It leaves this function alone; the calling test goes on.
    ASSERT_EQ(expected.places.size(), actual.places.size());
    for (std::size_t i = 0; i < expected.places.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "section " << i);
        const TRunState::TPlace& e = expected.places[i];
        const TRunState::TPlace& a = actual.places[i];
        EXPECT_EQ(e.segment, a.segment);
        EXPECT_NEAR(e.distance, a.distance, tolerance);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(e.increment[c], a.increment[c], tolerance);
            EXPECT_NEAR(e.coordinates[c], a.coordinates[c], tolerance);
            EXPECT_NEAR(e.arm[c], a.arm[c], tolerance);
        }
    }
}

// Snapshots, added and removed sections and segments of this run, and
// reversals; then the geometry is placed again.
inline void ApplyUndo(TSuperElement& run, TUndoRecord& undo)
{
    for (const TUndoEntry* entry : undo.GetEntries()) {
        switch (entry->kind) {
        case UndoSnapshot:
            entry->Restore();
            break;
        case UndoRunReversed:
            // Reversing twice gives the first direction again. The null record means that this
            // inverse is not recorded itself.
            static_cast<TSuperElement*>(entry->object)->Reverse(nullptr);
            break;
        case UndoObjectAdded: {
            auto* element = static_cast<TElement*>(entry->object);
            if (auto* section = dynamic_cast<TSection*>(element)) {
                // RemoveSection hands the section over, so it is freed here. The later sections
                // must then be renumbered, because other entries look them up by index.
                delete run.RemoveSection(section->GetIndex());
                run.RenumberSections();
            } else if (auto* segment = dynamic_cast<TSegment*>(element)) {
                TSection* at = segment->GetStartSection();
                // Detached just when the segment still stands at its start section; otherwise the
                // section's current segment would be lost.
                if (at != nullptr && at->Segment == segment)
                    delete at->DetachSegment();
            } else {
                delete element;
            }
            break;
        }
        case UndoObjectRemoved: {
            // Takes the object out of the entry, so from here on it belongs to the run or to this
            // function.
            TElement* element = entry->ReleaseRemoved();
            if (auto* section = dynamic_cast<TSection*>(element)) {
                // A removed section still knows its old index, and that is where it goes back.
                run.RestoreSection(section, section->GetIndex(), nullptr);
            } else if (auto* segment = dynamic_cast<TSegment*>(element)) {
                TSection* at = segment->GetStartSection();
                ASSERT_NE(nullptr, at);
                // The place must be empty, or the segment standing there would be overwritten and
                // leak.
                ASSERT_EQ(nullptr, at->Segment);
                at->Segment = segment;
            } else {
                delete element;
            }
            break;
        }
        default:
            break;
        }
        // Done after each entry, so the next one finds a segment list that agrees with the
        // sections.
        run.RebuildSegmentList();
    }
    run.UpdateGeometry();
}
