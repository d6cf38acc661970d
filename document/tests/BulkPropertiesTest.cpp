// The bulk segment properties.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "DocumentFixture.h"
#include "Elbow.h"
#include "Ground.h"
#include "InsulationLayers.h"
#include "Reducer.h"
#include "ResultGlobals.h"
#include "RigidRing.h"
#include "UndoRecord.h"

namespace {

// Fixture with one run of two 1000 mm pipes, 219 x 8 mm, both selected. Most tests take a model
// image, run one bulk command, check the values it wrote and then undo it against that image.
class BulkPropertiesTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        run = AddRun(1, 1, 2, 2);
        // Two load variants per pipe, so that index 1 exists and a write to the current variant
        // can be told from a write to variant 0.
        for (TSegment* segment : run->GetSegments())
            segment->Loads.Resize(2);
        document.SelectAt(Pipe(0), 0, 4);
        document.SelectAt(Pipe(1), 1, 1);
    }
    void TearDown() override
    {
        // Loaded results hang on globals such as StaticResults, so they are released here, before
        // the base fixture goes down, and do not reach the next test.
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
    // The cast is unchecked: i is 0 or 1, and the section must still hold a pipe. The reducer test
    // replaces the segment of section 0 and so does not call this afterwards.
    TPipe* Pipe(int i) { return static_cast<TPipe*>(run->GetSection(i)->Segment); }
    // Undoes exactly one step, the last, after checking its caption. The image must have been
    // taken just before that step. A failed ASSERT leaves this helper but not the calling test.
    void ExpectUndoRestores(const std::string& before, const char* caption)
    {
        ASSERT_GE(document.GetUndoList().GetCount(), 1);
        EXPECT_STREQ(caption, document.GetUndoList().Last()->GetName());
        document.Undo();
        // Compared as a bool so that a failure prints the short message and not two whole model
        // images.
        EXPECT_TRUE(before == ModelImage()) << "the model differs after Undo";
    }
    TSuperElement* run = nullptr;
};

TEST_F(BulkPropertiesTest, AProductDensityWritesTheCurrentVariantsWeightInKilonewtonsPerMetre)
{
    document.CurrentVariant = 1;
    const std::string before = ModelImage();
    document.ApplyDensity(1, 1.0f, false);
    // The bore is 219 - 2 * 8 = 203 mm, an area of 0.03237 m2; times 1 t/m3 and 9.81 this gives
    // 0.3175 kN/m.
    EXPECT_NEAR(0.3175f, Pipe(0)->Loads[1].PipeQpro, 0.0005f);
    EXPECT_NEAR(0.3175f, Pipe(1)->Loads[1].PipeQpro, 0.0005f);
    EXPECT_EQ(0.0f, Pipe(0)->Loads[0].PipeQpro);
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    // Repeating the same density changes nothing, so no second undo step may appear; otherwise the
    // single Undo below would not reach the first image.
    document.ApplyDensity(1, 1.0f, false);
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    ExpectUndoRestores(before, "Учёт плотности");
    EXPECT_EQ(1.0f, Pipe(0)->RhoPro); // the default came back
}

TEST_F(BulkPropertiesTest, TheMaterialDensityWritesTheMaterialWeightOfTheStraightPipesOnly)
{
    const std::string before = ModelImage();
    document.ApplyDensity(0, 7.85f, false);
    EXPECT_NEAR(Pipe(0)->GetMaterialWeightPerLength(), Pipe(0)->Qmat, 1e-5f);
    // By hand: pi * 0.211 m * 0.008 m * 7.85 * 9.81 is about 0.408 kN/m. The bound guards against
    // both sides of the line above being zero.
    EXPECT_GT(Pipe(0)->Qmat, 0.4f);
    ExpectUndoRestores(before, "Учёт плотности");
    document.ApplyDensity(0, 7.85f, true); // elbows only: there are none
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(BulkPropertiesTest, InsulationLayersGiveTheWeightAndThicknessOfEachPipe)
{
    TInsulationLayers& layers = GetSharedInsulationLayers();
    // The layers are shared by the whole program, so they are emptied before use and again at the
    // end; a layer left behind would change the weights in other tests.
    layers.Clear();
    layers.Add(50.0f, 0.2f);
    const std::string before = ModelImage();
    document.ApplyPipeInsulation(false);
    EXPECT_EQ(50.0f, Pipe(0)->Siso);
    EXPECT_NEAR(layers.GetWeightPerLength(219.0f), Pipe(1)->Qiso, 1e-6f);
    ExpectUndoRestores(before, "Учёт изоляции на трубе");
    layers.Clear();
}

TEST_F(BulkPropertiesTest, ReducerInsulationTakesTheConeOfItsEndsOverItsPresentLength)
{
    auto* reducer = new TReducer();
    reducer->Dh1 = 219.0f;
    reducer->S1 = 8.0f;
    reducer->Dh2 = 159.0f;
    reducer->S2 = 6.0f;
    reducer->Length = 1.0f; // stale: the run gives it 1000 mm
    // Both pipes are selected by SetUp and one is deleted below; clearing first keeps a dangling
    // pointer out of the selection.
    document.ClearSelection();
    TSegment* old = run->GetSection(0)->Segment;
    run->SetSectionSegment(0, reducer);
    // The run has let go of the replaced pipe, so the test frees it, and does so before the
    // segment list is rebuilt without it.
    delete old;
    run->RebuildSegmentList();
    run->UpdateGeometry();
    document.SelectSegment(reducer);
    TInsulationLayers& layers = GetSharedInsulationLayers();
    layers.Clear();
    layers.Add(50.0f, 0.2f);
    layers.Add(20.0f, 0.1f);
    const std::string before = ModelImage();
    document.ApplyReducerInsulation();
    EXPECT_NEAR(1000.0f, reducer->Length, 0.01f);
    // The expected cone is 1000 mm long, so a weight worked out from the stale length of 1 does
    // not pass.
    EXPECT_NEAR(layers.GetConeWeight(219.0f, 159.0f, 1000.0f), reducer->Wiso, 1e-6f);
    EXPECT_GT(reducer->Wiso, 0.0f);
    // The thicknesses of the two layers add up: 50 + 20 = 70.
    EXPECT_EQ(70.0f, reducer->Siso);
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Учёт изоляции на переходе", document.GetUndoList().Last()->GetName());
    layers.Clear();
}

TEST_F(BulkPropertiesTest, RefusingTheLossOfResultsLeavesEveryPipeAlone)
{
    document.SetPathName((Folder + "proj.kep").c_str());
    // The files must carry the name set in the path above, or LoadResults would not find them.
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    const std::string before = ModelImage();
    // Changing the model would discard the loaded results, so the command asks first; the fake
    // shell answers No.
    shell.Answers = {IDNO};
    document.ApplyDensity(1, 2.0f, false);
    // One question for the whole command, although two pipes are selected.
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_TRUE(before == ModelImage());
    EXPECT_EQ(0.0f, Pipe(0)->Loads[0].PipeQpro);
    EXPECT_EQ(1.0f, Pipe(0)->RhoPro);
    EXPECT_EQ(1.0f, Pipe(1)->RhoPro);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_NE(nullptr, StaticResults);
}

TEST_F(BulkPropertiesTest, ElbowMassAndZeroRadius)
{
    // The second leg turns from x to y, which gives section 1 the corner that InsertElbow needs.
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    TElbow* elbow = run->InsertElbow(1, 300.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    document.ClearSelection();
    document.SelectSegment(elbow);
    const float angle = elbow->GetBendAngle();
    ASSERT_GT(angle, 0.0f);
    const float weight = document.SetElbowMass(100.0f);
    // 100 kg weigh 981 N, spread over the arc of angle * R. For a right angle the arc is 1.5708 *
    // 300 = 471 mm, so the result is about 2.08 N/mm, the same as kN/m.
    EXPECT_NEAR(981.0f / (angle * 300.0f), weight, 1e-4f);
    EXPECT_NEAR(100.0f, document.GetElbowMass(), 1e-3f);
    // Without a radius the arc length is zero; the answer must be 0 and not the result of a
    // division by zero.
    elbow->R = 0.0f;
    EXPECT_EQ(0.0f, document.SetElbowMass(100.0f));
}

// Differing pipes have no common weight per length: the answer is the
// not-given pattern that a row shows empty, not a huge number.
TEST_F(BulkPropertiesTest, DifferingPipesGiveNoCommonWeight)
{
    for (int i = 0; i < 2; ++i) {
        Pipe(i)->Qmat = 1.0f;
        Pipe(i)->Qiso = 0.5f * static_cast<float>(i + 1);
    }
    // The pattern is a NaN, which is unequal even to itself, so the bits are compared and not the
    // floats. The pipes differ here, with insulation of 0.5 and 1.0.
    EXPECT_EQ(0x7FFFFFFFu, std::bit_cast<std::uint32_t>(document.GetWeightPerLength(false)));
    Pipe(1)->Qiso = 0.5f;
    const TSegmentLoad& load = Pipe(0)->Loads[0];
    // Each part counts with its own load factor. The expected value is built from the factors of
    // the load, so it does not depend on their defaults.
    EXPECT_NEAR(load.Kmat * 1.0f + load.Kpro * load.PipeQpro + load.Kiso * 0.5f, document.GetWeightPerLength(false),
                1e-6f);
}

TEST_F(BulkPropertiesTest, SoilTakenFromTheNeighbourAndAUsersOwnSoilComesBackWithUndo)
{
    // The user's own soil exists before the image is taken, so both undo checks below also cover
    // it.
    TGround* own = Pipe(1)->GetOrCreateGround();
    own->H1 = 1500.0f;
    TGround* neighbour = nullptr;
    const std::string before = ModelImage();
    document.AddSoil(nullptr);
    neighbour = Pipe(0)->FindGround();
    ASSERT_NE(nullptr, neighbour);
    EXPECT_TRUE(document.GetSelectedElements().Contains(neighbour));
    ExpectUndoRestores(before, "Добавление грунта");
    // The same object must still be there, not an equal copy.
    EXPECT_EQ(own, Pipe(1)->FindGround());
    EXPECT_EQ(1500.0f, own->H1);

    document.SelectAt(Pipe(1), 1, 4);
    document.DeleteSoil(nullptr);
    EXPECT_EQ(nullptr, Pipe(1)->FindGround());
    // The first image still serves, because the added soil has already been undone.
    ExpectUndoRestores(before, "Удаление грунта");
}

TEST_F(BulkPropertiesTest, RingsComeAndGoAndARemovedRingLeavesTheSelection)
{
    const std::string before = ModelImage();
    // Pipes without rings: the step is kept all the same, and changes nothing.
    const int steps = document.GetUndoList().GetCount();
    document.DeleteRings();
    ASSERT_EQ(steps + 1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Удаление колец жёсткости", document.GetUndoList().Last()->GetName());
    EXPECT_EQ(before, ModelImage());
    document.AddRings();
    TRigidRing* ring = Pipe(0)->FindRigidRing();
    ASSERT_NE(nullptr, ring);
    EXPECT_EQ(1, ring->Exist);
    ExpectUndoRestores(before, "Добавление колец жёсткости");

    document.SelectAt(Pipe(0), 0, 4);
    document.AddRings();
    // Fetched again: the ring found earlier belonged to the step that was undone.
    ring = Pipe(0)->FindRigidRing();
    ASSERT_TRUE(document.GetSelectedElements().Contains(ring));
    const std::string ringed = ModelImage();
    document.DeleteRings();
    EXPECT_EQ(nullptr, Pipe(0)->FindRigidRing());
    // The removed ring is looked up by its address here; it must not be read through this pointer
    // any more.
    EXPECT_FALSE(document.GetSelectedElements().Contains(ring));
    ExpectUndoRestores(ringed, "Удаление колец жёсткости");
}

TEST_F(BulkPropertiesTest, ScalingByTwoDoublesLegsDiametersAndWalls)
{
    const std::string before = ModelImage();
    document.ScaleDetails(2.0f);
    // 219 * 2 = 438 and 8 * 2 = 16; below, the end of two 1000 mm legs moves from x = 2000 to
    // 4000.
    EXPECT_EQ(438.0f, Pipe(0)->Dh);
    EXPECT_EQ(16.0f, Pipe(1)->S);
    EXPECT_NEAR(4000.0f, run->GetSection(2)->Coordinates.x, 0.01f);
    ExpectUndoRestores(before, "Масштабирование деталей");
}

TEST_F(BulkPropertiesTest, TheDetailLengthIsUndone)
{
    document.SelectAt(Pipe(0), 0, 4);
    ASSERT_TRUE(document.CanSetDetailLength(600.0f));
    const std::string before = ModelImage();
    ASSERT_TRUE(document.SetDetailLength(600.0f));
    EXPECT_NEAR(600.0f, Pipe(0)->GetLength(), 0.01f);
    ExpectUndoRestores(before, "Изменение длины детали");
}

} // namespace
