#include <cmath>

#include "MertvOpor.h"
#include "ModelPlacing.h"
#include "PipelineDrawingFixture.h"
#include "ResultFake.h"

// A static result on a straight run of three legs with an anchor at the
// middle of the run; every result point moved by the same displacement.
class PipelineResultStatesTest : public PipelineDrawingTest {
protected:
    void SetUp() override
    {
        PipelineDrawingTest::SetUp();
        run = AddRun(1, 2, CVector3D(40, 100, 0), {CVector3D(80, 0, 0), CVector3D(80, 0, 0), CVector3D(80, 0, 0)}, 20);
        anchor = PutElement<TMertvOpor>(run->GetSection(1));
        auto* results = new TResultFake(&document, &document);
        // The anchor lifts off.
        results->SetRunSupports(run->GetNumber(), {TSupportResultRecord{{}, 0x1000000}});
        TRunResult* record = results->FindRun(run->GetNumber() - 1);
        record->Displacements.resize(static_cast<std::size_t>(run->ResultPointCount()));
        for (TSixValues& d : record->Displacements)
            d.Values[1] = 40.0f;
        view.FResults.reset(results);
        view.FResultChoice = {1, 0, -1, 0};
    }
    TSuperElement* run = nullptr;
    TMertvOpor* anchor = nullptr;
};

TEST_F(PipelineResultStatesTest, SymbolsFollowTheDeformationScalesAndStayWithoutThem)
{
    const CVector3D at = run->GetSection(1)->Coordinates;
    view.FQuantity = 1594;
    Render([&] { view.DrawSchematicSymbols(0, 0, 0); });
    EXPECT_TRUE(DrawnNear(at, 1));
    EXPECT_FALSE(DrawnNear(at + CVector3D(0, 40, 0), 2));
    Render([&] { view.DrawSchematicSymbols(1, 1, 1); });
    EXPECT_FALSE(DrawnNear(at, 2));
    EXPECT_TRUE(DrawnNear(at + CVector3D(0, 40, 0), 1));
    // A scale along x only leaves a displacement along y out.
    Render([&] { view.DrawSchematicSymbols(1, 0, 0); });
    EXPECT_TRUE(DrawnNear(at, 1));
}

TEST_F(PipelineResultStatesTest, ASupportThatLiftsOffTakesItsWarningColour)
{
    Colors2D[23] = 0x00FF00;  // the lift-off colour of the symbols
    const CVector3D at = run->GetSection(1)->Coordinates;
    const struct {
        int Quantity;
        bool ShowDef;
        bool Marked;
    } rows[] = {{1643, false, true}, {1643, true, false}, {1594, false, false}};
    for (const auto& row : rows) {
        view.FQuantity = row.Quantity;
        view.FShowDef = row.ShowDef;
        Render([&] { view.DrawSchematicSymbols(0, 0, 0); });
        EXPECT_EQ(row.Marked, ShowsNear(at, 0x00FF00)) << row.Quantity << " " << row.ShowDef;
    }
    // With support loads shown, the colour of the mark in the legend.
    view.SetDisplayQuantity(1647, false);
    Render([&] { view.DrawSchematicSymbols(0, 0, 0); });
    const CVector3D legend = view.GetElementColor(anchor, 0);
    const auto byte = [](float c) { return uint32_t(std::lround(c * 255.0f)); };
    const uint32_t packed = byte(legend.x) | byte(legend.y) << 8 | byte(legend.z) << 16;
    ASSERT_EQ(0x0080FFu, packed);
    EXPECT_TRUE(ShowsNear(at, packed));
    // The body of the lifting support: orange while displacements are shown
    // (in the unlit render mode the pixels carry the colour itself; lit from
    // straight above, its top would show the highlight).
    view.FQuantity = 1643;
    view.FShowDef = false;
    view.RenderStyle = 4;
    Render([&] { view.DrawSupportBodies(0, 0, 0); });
    bool orange = false;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const uint32_t c = ShownAt(at, dx, dy);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            orange = orange || (c != White && r > g + 30 && g > b + 30);
        }
    EXPECT_TRUE(orange);
}

TEST_F(PipelineResultStatesTest, TheQuickDrawingShowsTheDeformedShapeBesideTheSource)
{
    Colors2D[21] = 0x0000FF;
    Colors2D[22] = 0x00FF00;
    view.DeformScale = 1.0f;
    view.TriadSize = 0;
    const CVector3D middle = (run->GetSection(0)->Coordinates + run->GetSection(1)->Coordinates) * 0.5f;
    // What shows at the source's place (0 nothing) and whether the deformed
    // shape shows 40 above it. Stresses and seismic criteria deform by every
    // component, the other results show only the source.
    const struct {
        int Quantity;
        int Param;
        bool Def;
        bool Src;
        uint32_t AtSource;
        bool Above;
    } rows[] = {{1643, 0, true, false, 0, true},          {1643, 0, true, true, 0x0000FF, true},
                {1643, 2, true, false, 0, true},          {1643, 1, true, false, 0x00FF00, false},
                {1646, 1, true, false, 0, true},          {1646, 1, true, true, 0x0000FF, true},
                {1646, 0, false, true, 0x0000FF, false},  {1652, 3, true, false, 0, true},
                {1652, 0, false, false, 0x0000FF, false}, {1650, 0, true, true, 0x0000FF, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Quantity << " param " << row.Param << " def " << row.Def
                                        << " src " << row.Src);
        view.FQuantity = row.Quantity;
        view.FDisplParam = row.Param;
        view.FShowDef = row.Def;
        view.FShowSrc = row.Src;
        view.RenderQuick();
        if (row.AtSource == 0)
            EXPECT_FALSE(DrawnNear(middle, 2));
        else
            EXPECT_TRUE(ShowsNear(middle, row.AtSource));
        EXPECT_EQ(row.Above, ShowsNear(middle + CVector3D(0, 40, 0), 0x00FF00));
    }
}
