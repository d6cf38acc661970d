// Clicks picked through the drawn, named pipeline.
#include "PipelineDrawingFixture.h"

// Legs from (40, 120) to (140, 120) and on to (140, 200), window pixels.
class DrawnPickingTest : public PipelineDrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the run and the view calls below use what it
        // prepares.
        PipelineDrawingTest::SetUp();
        run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(100, 0, 0), CVector3D(0, 80, 0)}, 20);
        // The table is filled before the frame is drawn, so the clicks find both the numbers and
        // the picture in place.
        view.RebuildPickTable();
        Render([&] { view.DrawModel(); });
    }
    TWindowPoint At(const CVector3D& p) const { return view.Camera.ToWindow(p, true); }
    // Leg i runs from section i to section i + 1, so only 0 and 1 are legs here.
    TSegment* Leg(int i) const { return run->GetSection(i)->GetSegment(); }
    TSuperElement* run = nullptr;
};

TEST_F(DrawnPickingTest, TheTableNumbersEveryPickableElementFromOne)
{
    ASSERT_EQ(view.PickTableCount(), 2);
    EXPECT_EQ(view.PickTableItem(1), Leg(0));
    EXPECT_EQ(view.PickTableItem(2), Leg(1));
    EXPECT_EQ(Leg(1)->GetNumber(), 2);
}

TEST_F(DrawnPickingTest, AClickOnADrawnLegSelectsItAtItsNearestSection)
{
    view.EditMode = 1;
    // x = 120 is 20 pixels from section 1 and 80 from section 0, so section 1 becomes current.
    EXPECT_TRUE(view.PickAt(0, At(CVector3D(120, 120, 0))));
    EXPECT_EQ(document.GetCurrentSegment(), Leg(0));
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(1));
    // Shift adds the second leg; y = 144 is 24 pixels from section 1 and 56 from section 2.
    EXPECT_TRUE(view.PickAt(KeyShift, At(CVector3D(140, 144, 0))));
    EXPECT_EQ(document.GetSelectedSegments().GetCount(), 2);
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(1));
    // Empty background picks nothing and changes nothing.
    EXPECT_FALSE(view.PickAt(0, At(CVector3D(250, 20, 0))));
    EXPECT_EQ(document.GetSelectedSegments().GetCount(), 2);

    view.EditMode = 6;
    // Cleared first, so that the section found below can come only from this click.
    document.ClearSelection();
    EXPECT_TRUE(view.PickAt(0, At(CVector3D(140, 192, 0))));
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(2));
}
