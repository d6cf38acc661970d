// The pipeline's material list and the segments' material numbers.
#include "Cp1251Assert.h"
#include "JunctionTestSupport.h"
#include "Mat.h"

namespace {
// Checks how the pipeline's material list and the numbers in its segments stay in step when
// materials are deleted, built, searched, counted and copied into segments. A segment's MatDB is a
// place in that list counted from 1, with 0 for no material; before the list is built it holds a
// record number of the base instead. Segments lays out one run with the given numbers, AddMaterial
// fills the list, and NumbersOf reads the numbers back in the same order.
class ModelMaterialsTest : public JunctionTest {
protected:
    // One run with a pipe per material number given.
    std::vector<TSegment*> Segments(std::initializer_list<std::int32_t> numbers)
    {
        // With no legs the run has only its start section, and the loop grows it from there. The
        // run is already in the pipeline by then, so the segment list has to be rebuilt once the
        // pipes are in place.
        TSuperElement* run = AddRun(1, 2, CVector3D(), {});
        std::vector<TSegment*> segments;
        TSection* previous = run->GetSection(0);
        for (std::int32_t n : numbers) {
            previous->Segment = Pipe(159.0f, 6.0f);
            previous->Segment->MatDB = n;
            segments.push_back(previous->Segment);
            auto* next = new TSection();
            next->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
            run->AddSection(next);
            previous = next;
        }
        run->RebuildSegmentList();
        return segments;
    }
    TMat* AddMaterial(std::int32_t code, std::int32_t norm = 1)
    {
        TMat* material = TMat::CreateForNorm(norm);
        material->Code = code;
        pipeline->Materials.Append(material);
        return material;
    }
    static std::vector<std::int32_t> NumbersOf(const std::vector<TSegment*>& segments)
    {
        std::vector<std::int32_t> numbers;
        for (const TSegment* s : segments)
            numbers.push_back(s->MatDB);
        return numbers;
    }
};

TEST_F(ModelMaterialsTest, DeletingAMaterialRenumbersOnlyTheReferencesAboveIt)
{
    struct Case {
        std::int32_t deleted;
        std::vector<std::int32_t> after;
        std::int32_t remaining;
    };
    // Deleting 2 from {1, 2, 3, 0}: 1 lies below and stays, 2 loses its material and becomes 0, 3
    // moves down to 2, and 0 stays 0.
    const Case cases[] = {
        {1, {0, 1, 2, 0}, 2},
        {2, {1, 0, 2, 0}, 2},
        {3, {1, 2, 0, 0}, 2},
        {4, {1, 2, 3, 0}, 3}, // not in the list: nothing changes
        {0, {1, 2, 3, 0}, 3},
    };
    for (const Case& c : cases) {
        // Replaces the pipeline, since each case needs the full list and the original numbers that
        // the case before has changed.
        SetUp();
        const std::vector<TSegment*> segments = Segments({1, 2, 3, 0});
        TMat* kept = AddMaterial(10);
        AddMaterial(20);
        AddMaterial(30);
        pipeline->DeleteMaterial(c.deleted);
        EXPECT_EQ(c.after, NumbersOf(segments)) << c.deleted;
        EXPECT_EQ(c.remaining, pipeline->Materials.GetCount());
        // When the first material is the one deleted, kept no longer names a list entry and must
        // not be expected there.
        if (c.deleted != 1) {
            EXPECT_EQ(kept, pipeline->Materials.First());
        }
    }
}

TEST_F(ModelMaterialsTest, MaterialsBuiltFromBaseRecordNumbers)
{
    const std::vector<TSegment*> segments = Segments({12, 5, 0, 12});
    // The distinct record numbers become materials in ascending order, 5 and then 12. The segments
    // are renumbered to their places: 12 becomes 2, 5 becomes 1, and 0 is left alone.
    pipeline->BuildMaterialsFromSegments();
    ASSERT_EQ(2, pipeline->Materials.GetCount());
    EXPECT_EQ(5, pipeline->Materials.At(0)->Code);
    EXPECT_EQ(12, pipeline->Materials.At(1)->Code);
    EXPECT_EQ(pipeline->NormCode, pipeline->Materials.At(1)->NormCode);
    EXPECT_EQ((std::vector<std::int32_t>{2, 1, 0, 2}), NumbersOf(segments));

    // Once there is a list it is the segments' reference.
    pipeline->BuildMaterialsFromSegments();
    // A second build must not read the places 2 and 1 as record numbers, or the references would
    // be lost.
    EXPECT_EQ(2, pipeline->Materials.GetCount());
    EXPECT_EQ((std::vector<std::int32_t>{2, 1, 0, 2}), NumbersOf(segments));
}

TEST_F(ModelMaterialsTest, FindingMaterials)
{
    AddMaterial(7, 3);
    TMat* second = AddMaterial(7, 1);
    TMat* third = AddMaterial(9, 1);
    // A norm of -1 accepts any norm and yields the first match, here the one of norm 3. A given
    // norm must match as well as the code, so code 9 is not found under norm 3.
    EXPECT_EQ(pipeline->Materials.First(), pipeline->FindMaterial(7, -1));
    EXPECT_EQ(second, pipeline->FindMaterial(7, 1));
    EXPECT_EQ(nullptr, pipeline->FindMaterial(9, 3));
    EXPECT_EQ(nullptr, pipeline->FindMaterial(8, -1));

    TMat same(1);
    same.Code = third->Code;
    // The search goes by content, not by address, as the probe is not in the list. The result
    // counts from 0, unlike MatDB, and is -1 when nothing matches.
    EXPECT_EQ(2, pipeline->IndexOfMaterial(&same));
    same.Code = 4;
    EXPECT_EQ(-1, pipeline->IndexOfMaterial(&same));
}

TEST_F(ModelMaterialsTest, UseCountsOnlyVisibleSegments)
{
    const std::vector<TSegment*> segments = Segments({1, 2, 2, 5});
    AddMaterial(10, 1);
    AddMaterial(20, 2);
    EXPECT_TRUE(pipeline->IsMaterialUsed(1));
    // Segment 0 is the only one with material 1, so hiding it leaves that material unused.
    segments[0]->SetVisible(false);
    EXPECT_FALSE(pipeline->IsMaterialUsed(1));

    // Norm 1 and 3 are interchangeable; material 2 follows norm 2.
    pipeline->NormCode = 3;
    EXPECT_FALSE(pipeline->HasMaterialOfPipelineNorm());
    segments[0]->SetVisible(true);
    EXPECT_TRUE(pipeline->HasMaterialOfPipelineNorm());

    // The 9 put in beforehand must be gone afterwards: the call replaces the contents. Material 2
    // is used twice but listed once.
    std::vector<std::int32_t> numbers{9};
    std::vector<TSuperElement*> runs(pipeline->GetRuns().begin(), pipeline->GetRuns().end());
    EXPECT_EQ(2, pipeline->CollectUsedMaterials(runs, numbers));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), numbers); // 5 names no material
}

TEST_F(ModelMaterialsTest, SegmentTakesTheValuesOfItsMaterial)
{
    const std::vector<TSegment*> segments = Segments({0, 1, 3});
    TMat* material = AddMaterial(10, 1);
    material->SetName("Сталь 20");
    // The column depends on the norm, and a negative index would mean there is none, so it is
    // checked before it is used on a row.
    const int e = MaterialColumnIndex(1, TMatColumn::E);
    ASSERT_GE(e, 0);
    for (float t : {20.0f, 300.0f}) {
        THarmat* row = material->AddRow();
        row->Values[0] = t;
        row->Values[e] = t == 20.0f ? 2.0e5f : 1.8e5f;
    }
    TSegment* segment = segments[1];
    ASSERT_GE(segment->Loads.GetCount(), 1);
    // Both temperatures fall exactly on rows of the table, so the expected values are the stored
    // ones, with no interpolation between them.
    segment->Loads[0].Tx = 20.0f;
    segment->Loads[0].Tr = 300.0f;
    EXPECT_TRUE(pipeline->FillSegmentMaterialValues(segment, 0));
    EXPECT_FLOAT_EQ(2.0e5f, segment->Ex);
    EXPECT_FLOAT_EQ(1.8e5f, segment->Er);
    EXPECT_TEXT_EQ("Сталь 20", segment->MatName);

    EXPECT_TRUE(pipeline->FillSegmentMaterialValues(segments[0], 0)); // names none
    // Number 3 points past a list of one material, which throws, whereas 0 simply succeeds.
    EXPECT_THROW_TEXT(pipeline->FillSegmentMaterialValues(segments[2], 0), "Что-то пошло не так");
    EXPECT_THROW_TEXT(pipeline->FillSegmentMaterialValues(segment, segment->Loads.GetCount()),
                      "Нарушение дипазона");
}
} // namespace
