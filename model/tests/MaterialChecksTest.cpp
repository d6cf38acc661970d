// The model's grades and the segments' material blocks held against a small
// material base, and the merge of the segments' blocks for one variant.
#include <cstring>
#include <memory>

#include "../../supports/tests/MaterialBaseFixture.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Mat.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
// Writes a small material base of two grades, builds a pipeline with one run whose segments refer
// to grades by number, and checks how the model compares, reloads, refreshes, unlinks and merges
// their values. AddGrade fills the pipeline's list from the base and AddSegment extends the run; a
// test adds its grades before it refreshes or checks the segments. Bits exposes the raw pattern of
// a float, because the mark for differing values is a NaN, which compares unequal even to itself.
std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

class MaterialChecksTest : public CMaterialBaseTest {
protected:
    void SetUp() override
    {
        CMaterialBaseTest::SetUp();
        pipeline = std::make_unique<TPipeline>(0);
        CurrentPipeline = pipeline.get();
        const std::string folder = Folder("materials/aes");
        // Records count from 1 in row order: 1 is Ст20 with its values in g.dbf, 2 is 09Г2С with
        // h.dbf. No further record exists, so the tests use 7 and 9 as numbers that cannot be
        // found.
        ASSERT_TRUE(WriteTestTable(folder + "/stlabel.dbf", GradeListFields(),
                                   {{"Ст20", "ГОСТ 1050", "g.dbf", "", "0", "1"},
                                    {"09Г2С", "ГОСТ 19281", "h.dbf", "", "0", "1"}}));
        // The order of the columns is the order of a row's Values: T is 0 and E is 1, so Values[1]
        // of the first row of g.dbf is 200000. That table has rows for 20 and 300, which makes a
        // segment's values depend on its temperature.
        const std::initializer_list<const char*> layout = {"T", "E", "RPT", "RMT", "RMTT", "BETA", "XI", "DELTA", "NU"};
        ASSERT_TRUE(WriteTestTable(folder + "/g.dbf", NumberFields(layout),
                                   {{"20", "200000", "250", "400", "300", "11", "1", "0", "0.28"},
                                    {"300", "180000", "200", "360", "260", "13", "0.8", "0.2", "0.3"}}));
        ASSERT_TRUE(WriteTestTable(folder + "/h.dbf", NumberFields(layout),
                                   {{"20", "210000", "325", "490", "400", "11.5", "1", "0", "0.3"}}));
    }
    void TearDown() override
    {
        // The run was handed to the pipeline, so the pointer is dropped before the pipeline goes.
        run = nullptr;
        pipeline.reset();
        CurrentPipeline = nullptr;
        CMaterialBaseTest::TearDown();
    }

    TMat* AddGrade(std::int32_t record)
    {
        TMat* grade = TMat::CreateForNorm(0);
        grade->Code = record;
        // A failed load is reported but does not stop the helper: the grade is still appended. The
        // argument is a record of the base, while a segment's MatDB is the place in the pipeline's
        // list, counted from 1.
        EXPECT_TRUE(grade->LoadFromDatabase(record));
        pipeline->Materials.Append(grade);
        return grade;
    }

    // Appends a leg with the segment to the one run, at the operating temperature.
    template <class T>
    T* AddSegment(std::int32_t material, float operating = 160.0f)
    {
        // The first call creates the run with its start point alone. Each call then hangs the
        // segment on the last section and appends a new end, so three calls leave three segments
        // and four sections.
        if (run == nullptr) {
            run = new TSuperElement(pipeline.get());
            run->SetStartNode(1);
            run->SetEndNode(2);
            run->AddSection(new TSection());
            pipeline->AppendRun(run);
        }
        auto* segment = new T();
        segment->MatDB = material;
        segment->TGIDR = 300.0f;
        // Ex is taken at Tx and Er at Tr. With Tr at 300, grade 1 gives Ex 200000 and Er 180000.
        segment->Loads[0].Tx = 20.0f;
        segment->Loads[0].Tr = operating;
        run->GetSection(run->GetSectionCount() - 1)->Segment = segment;
        auto* end = new TSection();
        end->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
        run->AddSection(end);
        run->RebuildSegmentList();
        return segment;
    }

    std::unique_ptr<TPipeline> pipeline;
    TSuperElement* run = nullptr;
};

TEST_F(MaterialChecksTest, EmptyMaterialListPasses)
{
    EXPECT_TRUE(pipeline->CheckMaterialsAgainstDatabase(1));
    EXPECT_TRUE(pipeline->CheckMaterialsAgainstDatabase(0));
    EXPECT_TRUE(pipeline->ReloadMaterialsFromDatabase());
    EXPECT_TRUE(pipeline->CheckSegmentMaterials());
}

TEST_F(MaterialChecksTest, GradesAgainstTheirRecords)
{
    AddGrade(1);
    TMat* second = AddGrade(2);
    EXPECT_TRUE(pipeline->CheckMaterialsAgainstDatabase(1));
    EXPECT_TRUE(pipeline->CheckMaterialsAgainstDatabase(0));

    second->At(0)->Values[1] = 1.0f; // its property table no longer the base's
    // With 1 the changed property table passes unnoticed; with 0 it is compared and fails. A
    // record that does not exist fails even with 1.
    EXPECT_TRUE(pipeline->CheckMaterialsAgainstDatabase(1));
    EXPECT_FALSE(pipeline->CheckMaterialsAgainstDatabase(0));

    second->Code = 7; // no such record
    EXPECT_FALSE(pipeline->CheckMaterialsAgainstDatabase(1));
}

TEST_F(MaterialChecksTest, ReloadTriesEveryGradeAndReportsAFailure)
{
    // The grade that will fail stands first in the list, so the other one is restored only if the
    // reload carries on past a failure.
    TMat* missing = AddGrade(2);
    TMat* kept = AddGrade(1);
    missing->Code = 9;
    kept->Name = "changed";
    kept->At(0)->Values[1] = 1.0f;
    EXPECT_FALSE(pipeline->ReloadMaterialsFromDatabase());
    EXPECT_TEXT_EQ("Ст20", kept->Name);
    EXPECT_EQ(200000.0f, kept->At(0)->Values[1]);
    EXPECT_FALSE(pipeline->CheckMaterialsAgainstDatabase(1)); // the missing one still fails

    missing->Code = 2;
    EXPECT_TRUE(pipeline->ReloadMaterialsFromDatabase());
    EXPECT_TEXT_EQ("09Г2С", missing->Name);
}

TEST_F(MaterialChecksTest, SegmentsThatNoLongerMatchAreUnlinked)
{
    AddGrade(1);
    TPipe* agreeing = AddSegment<TPipe>(1);
    TPipe* edited = AddSegment<TPipe>(1);
    TPipe* own = AddSegment<TPipe>(0);
    own->Er = 123.0f;
    // The refresh copies the grade's values into the segment's block, so both linked pipes start
    // out in agreement. The third pipe has number 0, names no grade, and passes with its own Er of
    // 123.
    ASSERT_TRUE(pipeline->RefreshSegmentMaterial(*agreeing, 0));
    ASSERT_TRUE(pipeline->RefreshSegmentMaterial(*edited, 0));
    EXPECT_TRUE(pipeline->CheckSegmentMaterials());

    edited->Rmt += 1.0f;
    EXPECT_FALSE(pipeline->CheckSegmentMaterials());
    // Read after the edit, so the comparison below shows that unlinking clears the number alone
    // and does not bring back the grade's value.
    const float rmt = edited->Rmt;
    pipeline->UnlinkFailingMaterials();
    EXPECT_EQ(1, agreeing->MatDB);
    EXPECT_EQ(0, edited->MatDB);
    EXPECT_EQ(rmt, edited->Rmt); // keeps its own values
    EXPECT_EQ(0, own->MatDB);
    EXPECT_EQ(123.0f, own->Er);
    EXPECT_TRUE(pipeline->CheckSegmentMaterials());
}

TEST_F(MaterialChecksTest, SegmentsCheckTheirOwnMaterialByVariant)
{
    AddGrade(1);
    TPipe* pipe = AddSegment<TPipe>(1);
    pipe->Rmt = -1.0f;
    EXPECT_FALSE(pipe->CheckMaterial());
    // This call does more than compare: it overwrites the block with the grade's values for the
    // variant, which is why the plain check passes afterwards.
    ASSERT_TRUE(pipe->CheckMaterialForVariant(0));
    EXPECT_NE(-1.0f, pipe->Rmt); // the grade's value at the variant's data
    EXPECT_TRUE(pipe->CheckMaterial());
    // Variants run from 0 to the count less one, so the count itself is the first number out of
    // range.
    EXPECT_THROW_TEXT(pipe->CheckMaterialForVariant(pipe->Loads.GetCount()), "Нарушение дипазона");
    EXPECT_THROW_TEXT(pipe->CheckMaterialForVariant(-1), "Нарушение дипазона");
}

TEST_F(MaterialChecksTest, SegmentWithoutLoadRecordsStopsTheChecks)
{
    AddGrade(1);
    // With no load records even variant 0 is out of range, and both calls throw instead of
    // reporting a mismatch.
    AddSegment<TPipe>(1)->Loads.Resize(0);
    EXPECT_THROW_TEXT(pipeline->CheckSegmentMaterials(), "Нарушение дипазона");
    EXPECT_THROW_TEXT(pipeline->UnlinkFailingMaterials(), "Нарушение дипазона");
}

TEST_F(MaterialChecksTest, MergeMarksTheValuesThatDiffer)
{
    AddGrade(1);
    TPipe* cool = AddSegment<TPipe>(1, 20.0f);
    TElbow* hot = AddSegment<TElbow>(1, 300.0f);
    TPipe* alsoCool = AddSegment<TPipe>(1, 20.0f);
    const std::vector<TSegment*> list = {cool, hot, alsoCool};

    TMaterial merged;
    // Kind 0 takes in pipes and elbows alike. The segments are refreshed before they are merged:
    // at 20 the pipes get Er 200000, at 300 the elbow gets 180000, so Er is marked as differing.
    EXPECT_TRUE(pipeline->MergeSegmentMaterials(0, 0, list, &merged));
    EXPECT_EQ(200000.0f, hot->Ex);
    EXPECT_EQ(180000.0f, hot->Er);
    EXPECT_EQ(0x7FFFFFFFu, Bits(merged.Er)); // refreshed at another temperature
    EXPECT_EQ(0x7FFFFFFFu, Bits(merged.Rmt));
    EXPECT_EQ(200000.0f, merged.Ex);        // the cold values agree
    EXPECT_EQ(1, merged.MatDB);
    EXPECT_TEXT_EQ("Ст20", merged.MatName);

    // Straight pipes only: the elbow is neither refreshed nor merged.
    hot->Loads[0].Tr = 20.0f;
    // A value the grade never gives, so it survives only if the elbow is skipped. The two pipes
    // left both stand at 20 and agree on 200000 and 400.
    hot->Er = -1.0f;
    TMaterial pipes;
    EXPECT_TRUE(TPipeline::MergeSegmentMaterialsFree(101, 0, list, &pipes));
    EXPECT_EQ(-1.0f, hot->Er);
    EXPECT_EQ(200000.0f, pipes.Er);
    EXPECT_EQ(400.0f, pipes.Rmt);

    // Without a block only the refresh happens.
    EXPECT_TRUE(pipeline->MergeSegmentMaterials(102, 0, list, nullptr));
    EXPECT_EQ(200000.0f, hot->Er);
}

TEST_F(MaterialChecksTest, MergeRefusesAVariantTheSegmentLacks)
{
    AddGrade(1);
    const std::vector<TSegment*> list = {AddSegment<TPipe>(1)};
    TMaterial merged;
    EXPECT_THROW_TEXT(pipeline->MergeSegmentMaterials(0, 1, list, &merged), "Нарушение дипазона");
    EXPECT_THROW_TEXT(pipeline->MergeSegmentMaterials(0, -1, list, nullptr), "Нарушение дипазона");
    // A kind that no segment of the list has touches nothing.
    EXPECT_TRUE(pipeline->MergeSegmentMaterials(106, 5, list, &merged));
}
} // namespace
