#include <cmath>
#include <map>

#include "Armature.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Elbow.h"
#include "Flanc.h"
#include "MertvOpor.h"
#include "ModelPlacing.h"
#include "PipelineDrawingFixture.h"
#include "PipelineGlyphs.h"
#include "Power.h"
#include "Prug.h"
#include "Reducer.h"

namespace {
TReducer* NewReducer(float first, float second)
{
    auto* reducer = new TReducer();
    reducer->Dh1 = first;
    reducer->Dh2 = second;
    return reducer;
}
}  // namespace

TEST(PipelineGlyphs, WidthsSpanTheEndPointsOfTheStrokes)
{
    const struct {
        TPipelineGlyph Glyph;
        int Width;
    } rows[] = {
        {TPipelineGlyph::Anchor, 6},       {TPipelineGlyph::SpringDouble, 14}, {TPipelineGlyph::Valve, 8},
        {TPipelineGlyph::ExpansionJoint, 6}, {TPipelineGlyph::Hanger, 4},      {TPipelineGlyph::ForceArrow, 2},
        {TPipelineGlyph::MomentArrow, 5},  {TPipelineGlyph::Cap, 10},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.Width, GetGlyphWidth(PipelineGlyph(row.Glyph))) << int(row.Glyph);
    const TStrokeRecord empty[] = {{StrokeListEnd, 0, 0, 0}};
    EXPECT_EQ(0, GetGlyphWidth(empty));
}

class PipelineSymbolsTest : public PipelineDrawingTest {
protected:
    // Four legs of 60 along x from (30, 120): a pipe, a valve, an expansion
    // joint and a reducer.
    TSuperElement* FittingRun(bool largerFirst = true)
    {
        return AddRunOf(1, 2, CVector3D(30, 120, 0),
                        {CVector3D(60, 0, 0), CVector3D(60, 0, 0), CVector3D(60, 0, 0), CVector3D(60, 0, 0)},
                        [&](int leg) -> TSegment* {
                            switch (leg) {
                            case 1: return new TArmature();
                            case 2: return new TCompense();
                            case 3: return largerFirst ? NewReducer(100, 80) : NewReducer(80, 100);
                            default: return Pipe(20);
                            }
                        });
    }
    static CVector3D Middle(const TSuperElement* run, int leg)
    {
        return (run->GetSection(leg)->Coordinates + run->GetSection(leg + 1)->Coordinates) * 0.5f;
    }
    void DrawSymbols()
    {
        Render([&] { view.DrawSchematicSymbols(0, 0, 0); });
    }
};

TEST_F(PipelineSymbolsTest, FittingsShowTheirGlyphsAtTheMiddleOfTheirLegsInTheirColours)
{
    Colors2D[2] = 0x0000FF;
    Colors2D[3] = 0x00FF00;
    TSuperElement* run = FittingRun();
    DrawSymbols();
    // The valve's and the expansion joint's strokes cross their centres.
    EXPECT_TRUE(ShowsNear(Middle(run, 1), 0x0000FF));
    EXPECT_TRUE(ShowsNear(Middle(run, 2), 0x00FF00));
    // The plain pipe gets no symbol: only the symbols are drawn here.
    EXPECT_FALSE(DrawnNear(Middle(run, 0), 3));
    // A hidden valve shows nothing.
    run->GetSection(1)->GetSegment()->SetVisible(false);
    DrawSymbols();
    EXPECT_FALSE(DrawnNear(Middle(run, 1), 2));
}

TEST_F(PipelineSymbolsTest, AReducerWithItsSmallerEndFirstIsTurnedByHalfATurn)
{
    TSuperElement* larger = FittingRun(true);
    DrawSymbols();
    const auto first = DrawnAround(Middle(larger, 3), 14);
    document.DeleteRun(larger);
    TSuperElement* smaller = FittingRun(false);
    DrawSymbols();
    const auto second = DrawnAround(Middle(smaller, 3), 14);
    // The glyph's closing stroke is the column of many pixels: on one side
    // of the centre for the larger end first, on the other side else.
    const auto closingColumn = [](const std::set<std::pair<int, int>>& drawn) {
        std::map<int, int> counts;
        for (const auto& [dx, dy] : drawn)
            ++counts[dx];
        int column = 0, most = 0;
        for (const auto& [dx, count] : counts)
            if (count > most) {
                most = count;
                column = dx;
            }
        return most >= 10 ? column : 0;
    };
    EXPECT_LT(closingColumn(first), -8);
    EXPECT_GT(closingColumn(second), 8);
}

TEST_F(PipelineSymbolsTest, ScaledFittingsSpanTheirLegs)
{
    Colors2D[2] = 0x0000FF;
    TSuperElement* run = FittingRun();
    const CVector3D end = run->GetSection(2)->Coordinates - CVector3D(1, 0, 0);
    DrawSymbols();
    EXPECT_FALSE(DrawnNear(end, 1));
    view.FScaleElements = true;
    DrawSymbols();
    // The valve's closing stroke stands at the end of its leg.
    EXPECT_TRUE(DrawnNear(end, 1));
}

TEST_F(PipelineSymbolsTest, NodeSupportsTakeTheirColourOrTheSelectionAndHideWithTheirNode)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(60, 60, 0), {CVector3D(150, 0, 0)}, 20);
    auto* anchor = PutElement<TMertvOpor>(document.GetOrCreateNode(1));
    const CVector3D at = run->GetSection(0)->Coordinates;
    // The support's own colour: its entry of the line table as the settings have it.
    Colors2D[10] = 0x00C0FF;
    DrawSymbols();
    EXPECT_TRUE(ShowsNear(at, 0x00C0FF));
    anchor->SetSelectedFlag(true);
    DrawSymbols();
    EXPECT_TRUE(ShowsNear(at, Colors2D[20]));
    // The node's only end segment hidden: no node symbols.
    run->GetSection(0)->GetSegment()->SetVisible(false);
    EXPECT_FALSE(view.IsNodeShown(1));
    DrawSymbols();
    EXPECT_FALSE(DrawnNear(at, 3));
}

TEST_F(PipelineSymbolsTest, FlangesAndForcesAtInnerSectionsInTheirColours)
{
    Colors2D[18] = 0x00FF00;
    Colors2D[17] = 0xFF00FF;
    TSuperElement* run =
        AddRun(1, 2, CVector3D(30, 120, 0), {CVector3D(80, 0, 0), CVector3D(80, 0, 0), CVector3D(80, 0, 0)}, 20);
    PutElement<TFlanc>(run->GetSection(1));
    auto* force = PutElement<TPower>(run->GetSection(2));
    force->SetVariantCount(1);
    force->GetRecord(0).Values[1] = 5.0f;
    DrawSymbols();
    EXPECT_TRUE(ShowsNear(run->GetSection(1)->Coordinates, 0x00FF00));
    EXPECT_TRUE(ShowsNear(run->GetSection(2)->Coordinates, 0xFF00FF));
    // A force without a value draws no arrow.
    force->GetRecord(0).Values[1] = 0.0f;
    DrawSymbols();
    EXPECT_FALSE(DrawnNear(run->GetSection(2)->Coordinates, 2));
}

TEST_F(PipelineSymbolsTest, ARecordMissingInTheMiddleOfAPassIsSaidOnceAndThePassGoesOn)
{
    Colors2D[18] = 0x00FF00;
    TSuperElement* run =
        AddRun(1, 2, CVector3D(30, 120, 0), {CVector3D(80, 0, 0), CVector3D(80, 0, 0), CVector3D(80, 0, 0)}, 20);
    // A general support without any direction record, and a force without
    // the current variant's record.
    PutElement<TCommonOpor>(run->GetSection(1))->SetVariantCount(0);
    PutElement<TPower>(run->GetSection(2))->SetVariantCount(0);
    auto* other = AddRun(2, 3, CVector3D(270, 120, 0), {CVector3D(0, -80, 0), CVector3D(0, -20, 0)}, 20);
    PutElement<TFlanc>(other->GetSection(1));
    DrawSymbols();
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("Нарушение дипазона", shell.Balloons[0]);
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags[0]);
    // The next run is drawn all the same.
    EXPECT_TRUE(ShowsNear(other->GetSection(1)->Coordinates, 0x00FF00));
    // Once per pass.
    DrawSymbols();
    EXPECT_EQ(2u, shell.Balloons.size());
}

TEST_F(PipelineSymbolsTest, SupportBodiesTakeTheirKindColours)
{
    Colors3D[10] = 0xFF0000;  // supports blue
    Colors3D[13] = 0x00FF00;  // springs green
    TSuperElement* run =
        AddRun(1, 2, CVector3D(60, 120, 0), {CVector3D(90, 0, 0), CVector3D(90, 0, 0)}, 20);
    PutElement<TMertvOpor>(document.GetOrCreateNode(1));
    PutElement<TPrug>(run->GetSection(1));
    view.RenderStyle = 2;
    Render([&] { view.DrawSupportBodies(0, 0, 0); });
    const auto dominant = [&](const CVector3D& p, int radius) {
        // The lit channel that stands out over a few pixels around the point.
        int best = -1;
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dy = -radius; dy <= radius; ++dy) {
                const uint32_t c = ShownAt(p, dx, dy);
                if (c == 0xFFFFFF)
                    continue;
                const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
                if (b > r + 30 && b > g + 30)
                    best = 2;
                else if (g > r + 30 && g > b + 30)
                    best = 1;
                else if (r > g + 30 && r > b + 30)
                    best = 0;
            }
        return best;
    };
    EXPECT_EQ(2, dominant(run->GetSection(0)->Coordinates, 3));
    // The coil stands around its axis.
    EXPECT_EQ(1, dominant(run->GetSection(1)->Coordinates, 20));
    // A hidden run end hides its node's support body.
    run->GetSection(0)->GetSegment()->SetVisible(false);
    Render([&] { view.DrawSupportBodies(0, 0, 0); });
    EXPECT_EQ(-1, dominant(run->GetSection(0)->Coordinates, 3));
    EXPECT_EQ(1, dominant(run->GetSection(1)->Coordinates, 20));
}

TEST_F(PipelineSymbolsTest, ASupportAtAnElbowMiddleSitsOnTheArc)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 40, 0), {CVector3D(150, 0, 0), CVector3D(0, 150, 0)}, 20);
    TElbow* elbow = run->InsertElbow(1, 60.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    run->UpdateGeometry();
    PutElement<TMertvOpor>(elbow->GetMiddleSection());
    DrawSymbols();
    EXPECT_TRUE(DrawnNear(elbow->MiddlePoint, 1));
    // The corner of the legs stays empty.
    EXPECT_FALSE(DrawnNear(CVector3D(190, 40, 0), 3));
    Render([&] { view.DrawSupportBodies(0, 0, 0); });
    EXPECT_TRUE(DrawnNear(elbow->MiddlePoint, 1));
}
