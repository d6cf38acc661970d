#include <gtest/gtest.h>

#include <string>

#include "Cp1251Assert.h"
#include "Dyn.h"
#include "DocumentFixture.h"
#include "DynLib.h"
#include "EditionSettings.h"
#include "ResFreq.h"
#include "ResultDrawFixture.h"
#include "ResultFileWriter.h"
#include "ResultGlobals.h"
#include "Vibr.h"

namespace {

// A run along x from node 1 at (20, 80) to node 2 at (180, 80), sections
// 40 apart, dynamic points (X, Y, Z) at x = 60 and 100 and a node mass at
// node 2, read from the modal analysis files of the test.
class MassModelTest : public ResultDrawTest {
protected:
    void SetUp() override
    {
        ResultDrawTest::SetUp();
        run = AddRun(1, 2, CVector3D(20, 80, 0),
                     {CVector3D(40, 0, 0), CVector3D(40, 0, 0), CVector3D(40, 0, 0), CVector3D(40, 0, 0)});
        for (int section : {1, 2}) {
            auto* point = PutElement<TDynLib>(run->GetSection(section));
            point->Switches[0] = point->Switches[1] = point->Switches[2] = 1;
        }
        document.cExtNode = 2;
        base = ScratchResultPath("masses");
    }
    void TearDown() override
    {
        ModeResults = nullptr;
        modes.reset();
        TResFreq::DeleteFiles(base);
        ResultDrawTest::TearDown();
    }
    // The header of node 2 and the dynamic points, masses in DOF order (the
    // node first), and one mode of as many values.
    void Load(std::initializer_list<float> masses, std::initializer_list<float> mode = {})
    {
        const auto dofs = static_cast<std::int32_t>(masses.size());
        TResultFileWriter hfr;
        hfr.Int32(202405).Int32(1).Int32(dofs).Int32(2).Floats(masses);
        ASSERT_TRUE(hfr.Save(base + ".hfr"));
        TResultFileWriter frm;
        frm.Repeat(0.0f, masses.size()).Int32(1).Float(2.5f).Repeat(0.0f, masses.size() - 2);
        // The one mode the count promises; zeros where the test gives none.
        if (mode.size() == masses.size())
            frm.Floats(mode);
        else
            frm.Repeat(0.0f, masses.size());
        ASSERT_TRUE(frm.Save(base + ".frm"));
        ModeResults = nullptr;
        modes = std::make_unique<TResFreq>(base, &document);
        ASSERT_TRUE(modes->ReadHeader(true));
        ModeResults = modes.get();
    }
    bool IsGrey(uint32_t c) const
    {
        const uint32_t r = c & 0xFF;
        return (r == 0x7F || r == 0x80) && ((c >> 8) & 0xFF) == r && ((c >> 16) & 0xFF) == r;
    }

    TSuperElement* run = nullptr;
    std::string base;
    std::unique_ptr<TResFreq> modes;
};

}  // namespace

// Spheres of radius mass x size / largest mass at the dynamic points and
// the node, grey for the mass placement, moved with the displacements.
TEST_F(MassModelTest, SpheresAreSizedByTheirMassesAndFollowTheShape)
{
    Load({2, 2, 2, 4, 1, 1, 1, 1, 1});
    EXPECT_FLOAT_EQ(4.0f, view.MaxModeMass());
    view.FQuantity = 1602;
    view.FMassSize = 20.0f;
    SetDisplacement(0, 1, CVector3D(0, -40, 0));
    struct Case {
        float factor;
        float lift; // of the first point
    };
    for (const Case c : {Case{0, 0}, Case{1, -40}}) {
        SCOPED_TRACE(c.factor);
        Render([&] { view.DrawMassModel(c.factor, c.factor, c.factor); });
        EXPECT_TRUE(IsGrey(At(60, 80 + c.lift + 15)));
        EXPECT_EQ(White, At(60, 80 + c.lift + 25));
        EXPECT_TRUE(IsGrey(At(100, 84)));
        EXPECT_EQ(White, At(100, 88));
        EXPECT_TRUE(IsGrey(At(180, 88)));
        EXPECT_EQ(White, At(180, 93));
    }
    // The run itself in the source colour of the line set.
    EXPECT_EQ(Colors2D[21] & 0xFFFFFF, At(140, 80));
}

TEST_F(MassModelTest, WithoutModeResultsOnlyTheRunIsDrawn)
{
    view.FQuantity = 1602;
    Render([&] { view.DrawMassModel(0, 0, 0); });
    EXPECT_EQ(Colors2D[21] & 0xFFFFFF, At(60, 80));
    EXPECT_EQ(White, At(60, 90));
    EXPECT_EQ(0.0f, view.MaxModeMass());
}

// The vibration and dynamic quantities list the actions of the model and
// colour a node sphere by its node's action, the points without one "Нет".
TEST_F(MassModelTest, ActionQuantitiesColourTheSpheresByTheirActions)
{
    PutElement<TVibr>(document.FindNode(2))->ActionNumber = 3;
    PutElement<TDyn>(document.FindNode(2))->ActionNumber = 3;
    for (const int quantity : {1603, 1604}) {
        SCOPED_TRACE(quantity);
        Load({2, 2, 2, 4, 1, 1, 1, 1, 1});
        view.SetDisplayQuantity(quantity, false);
        ASSERT_EQ(2, view.ColorScale.EntryCount());
        EXPECT_TEXT_EQ("Нет", view.ColorScale.EntryAt(0).Label);
        EXPECT_EQ(0x808080u, view.ColorScale.EntryAt(0).Color);
        EXPECT_TEXT_EQ("Воздействие №3", view.ColorScale.EntryAt(1).Label);
        const uint32_t action = view.ColorScale.ColorOf(3);
        ASSERT_NE(0x808080u, action);
        view.FMassSize = 20.0f;
        Render([&] { view.DrawMassModel(0, 0, 0); });
        EXPECT_EQ(action, At(180, 88));
        EXPECT_EQ(0x808080u, At(60, 95));
    }
}

// The mass legends need the dynamic model: without it the display keeps
// its size and marks; with it the size is computed and the marks laid out.
TEST_F(MassModelTest, MassPlacementNeedsTheDynamicModel)
{
    view.FMassSize = 7.0f;
    view.SetDisplayQuantity(1602, false);
    EXPECT_EQ(7.0f, view.FMassSize);
    EXPECT_EQ(0, view.PointMarkRuns());
    Load({2, 2, 2, 4, 1, 1, 1, 1, 1});
    view.SetDisplayQuantity(1602, false);
    EXPECT_EQ(view.ComputeAutoMassSize(), view.FMassSize);
    EXPECT_EQ(1, view.PointMarkRuns());
    EXPECT_EQ(0, view.ColorScale.EntryCount());
}

// Planar, so the base size is the pipe's diameter 100; with the largest
// mass 4 the points 40 apart would have radii 100 and shrink to touch.
TEST_F(MassModelTest, AutomaticSizeShrinksUntilNeighboursTouch)
{
    Load({2, 2, 2, 4, 1, 1, 4, 1, 1});
    EXPECT_FLOAT_EQ(100.0f, view.BaseMassSize());
    struct Case {
        bool automatic;
        float size;
    };
    for (const Case c : {Case{false, 100.0f}, Case{true, 20.0f}}) {
        view.FAutoMass = c.automatic;
        EXPECT_NEAR(c.size, view.ComputeAutoMassSize(), 1e-4f) << c.automatic;
    }
    // A dynamic point on the end node's section sits on the node mass: that
    // pair is passed over instead of shrinking every symbol to nothing.
    auto* onNode = PutElement<TDynLib>(run->GetSection(4));
    onNode->Switches[0] = onNode->Switches[1] = onNode->Switches[2] = 1;
    Load({2, 2, 2, 4, 1, 1, 4, 1, 1, 1, 1, 1});
    ASSERT_EQ(3u, modes->GetMasses().Points[0][0].size());
    EXPECT_NEAR(20.0f, view.ComputeAutoMassSize(), 1e-4f);
    // A leg out of the plane gives every extent: the tenth of the smallest.
    AddRun(2, 3, CVector3D(180, 80, 0), {CVector3D(2000, 0, 0), CVector3D(0, 3000, 0), CVector3D(0, 0, 2500)});
    EXPECT_FLOAT_EQ(200.0f, view.BaseMassSize());
}

TEST_F(MassModelTest, ModeShapeShownAsDisplacementsOfItsComponent)
{
    // Node 2 still, the points moved 5 and 10 across the run.
    Load({2, 2, 2, 4, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 3, 4, 0, 6, 8});
    struct Case {
        bool automatic;
        int component;
        float max;
    };
    for (const Case c : {Case{true, 0, 10.0f}, Case{false, 3, 8.0f}}) {
        SCOPED_TRACE(c.component);
        view.FAutoMashtab = c.automatic;
        view.DeformScale = 7.0f;
        view.RelativeValues = true;
        view.ColorBands.ScaleMode = 2;
        view.ShowModeDisplacements(0, c.component, false, true, false, true);
        EXPECT_EQ(1650, view.FQuantity);
        EXPECT_EQ(2, view.FResultChoice.Kind);
        EXPECT_EQ(0, view.FModeIndex);
        EXPECT_EQ(c.component, view.FDisplParam);
        EXPECT_FALSE(view.RelativeValues);
        EXPECT_EQ(0, view.ColorBands.ScaleMode);
        EXPECT_EQ(c.automatic, view.DeformScale != 7.0f);
        EXPECT_FLOAT_EQ(c.max, view.ValueMax);
        const float* moved = static_cast<TResAsStac&>(*view.FResults).GetPointDisplacement(0, 2)->Values;
        EXPECT_FLOAT_EQ(8.0f, moved[2]);
    }
}

// The mass command shows the six sums of the lumped masses on two lines.
TEST_F(MassModelTest, TheMassCommandShowsTheSixSums)
{
    TRecordingShell shell;
    SetShellServices(&shell);
    view.SumMassExecute();
    EXPECT_TRUE(shell.Questions.empty());
    Load({2, 2, 2, 4, 1, 1, 1, 1, 1});
    view.SumMassExecute();
    ASSERT_EQ(shell.Questions.size(), 1u);
    float sums[6];
    modes->GetTotalMass(sums);
    // Every mass counts once in one of the three directions.
    EXPECT_FLOAT_EQ(sums[0] + sums[1] + sums[2], 15.0f);
    char expected[256];
    std::snprintf(expected, sizeof expected, "Mасса трубопровода по направлениям:\n%G, %G, %G, %G, %G, %G", sums[0],
                  sums[1], sums[2], sums[3], sums[4], sums[5]);
    EXPECT_EQ(shell.Questions[0], expected);
    // The first letter is the Latin M.
    EXPECT_EQ(shell.Questions[0][0], 'M');
    SetShellServices(nullptr);
}
