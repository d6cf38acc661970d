// Result values at the marked points, the local axis crosses drawn there,
// cold-spring labels and the render mode.
#include <cfloat>

#include "Cp1251Assert.h"
#include "Elbow.h"
#include "LabelFixture.h"
#include "MertvOpor.h"
#include "NaprOpor.h"
#include "OffscreenViewHost.h"
#include "Podvesk.h"
#include "Rastag.h"
#include "TextTools.h"
#include "ViewGL.h"

namespace {

// An L of four legs from node 1 to node 2 (points 0 to 4) and a run of two
// legs on from node 2 to node 3 (points 0 to 2), every point marked, with a
// result whose arrays fit them.
class ValueLabelTest : public LabelTest {
protected:
    // Build order matters: both runs must exist before the result fake is made from the document,
    // and the marks must be sized before MarkAll walks them.
    void SetUp() override
    {
        LabelTest::SetUp();
        UnitFactorsOfOne();
        first = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                      [] { return Pipe(100); }});
        second = AddRun(2, 3, CVector3D(2000, 2000, 0), {CVector3D(0, -500, 0), CVector3D(0, -500, 0)});
        results = new TResultFake(&document, &document);
        // The view owns the fake from here on; results is only a borrowed pointer, and it stays
        // good as long as some view holds the object.
        view.FResults.reset(results);
        view.FResultChoice = {1, 0, -1, 0};
        view.ResizePointMarks();
        MarkAll(1);
    }
    // Writes one value to every mark of every run, so MarkAll(0) followed by a single At(p) = 1
    // leaves exactly one labelled point. It reaches only marks that ResizePointMarks has already
    // laid out.
    void MarkAll(std::uint8_t mark)
    {
        for (std::int32_t r = 0; r < view.PointMarkRuns(); ++r)
            for (std::int32_t p = 0; p < view.PointMarksOf(r).Count(); ++p)
                view.PointMarksOf(r).At(p) = mark;
    }
    // Both indices count from zero: run 0 is the first run, and element k lies between points k
    // and k + 1. An inner point p therefore gets its left value from the end of element p - 1 and
    // its right value from the start of element p.
    TElementResult& Element(int run, int k) { return results->FindRun(run)->Elements[std::size_t(k)]; }
    TSixValues& Displacement(int run, int p) { return results->FindRun(run)->Displacements[std::size_t(p)]; }

    TSuperElement* first = nullptr;
    TSuperElement* second = nullptr;
    TResultFake* results = nullptr;
};

} // namespace

TEST_F(ValueLabelTest, ColourValuesMergeCloseNeighboursAndShowTheExtremeAtNodes)
{
    // FLT_MAX stands for "no value here". A side that holds it adds nothing to the label, and a
    // point with no value on either side gets no label.
    const float none = FLT_MAX;
    // Run 1: point 1 between 1 and 1.00005 (closer than 0.01 %), point 2
    // between 1 and 2, point 3 with only its right value.
    Element(0, 0).StartDisplay = 4;
    Element(0, 0).EndDisplay = 1;
    // The two sides of point 1 differ by 0.005 %, under the 0.01 % limit, so a single 1.000 is
    // printed. At point 2 the sides are 1 and 2 and both appear, the left one first.
    Element(0, 1).StartDisplay = 1.00005f;
    Element(0, 1).EndDisplay = 1;
    Element(0, 2).StartDisplay = 2;
    Element(0, 2).EndDisplay = none;
    Element(0, 3).StartDisplay = 3;
    Element(0, 3).EndDisplay = 5;
    // Run 2: nothing at its inner point, -7 at node 2, no value at node 3.
    Element(1, 0).StartDisplay = -7;
    Element(1, 0).EndDisplay = none;
    Element(1, 1).StartDisplay = none;
    Element(1, 1).EndDisplay = none;
    view.FQuantity = PipelineQuantity::Stresses;
    view.DrawColourValueLabels(nullptr, 0, 0, 0);
    // Inner points of a run come first, then its ends. The value at node 2 builds up as the run
    // ends are visited: run 1 leaves 5, then run 2 brings -7, which wins by magnitude and keeps
    // its sign. Node 3 has no value and no text.
    EXPECT_EQ((std::vector<std::string>{"1.000", "1.000; 2.000", "3.000", "4.000", "5.000", "-7.000"}), Texts());
    ASSERT_EQ(6u, texts.size());
    // Both ends at node 2 print at the node; the last, over both, covers the first.
    EXPECT_EQ(At(CVector3D(2000, 2000, 0)), std::make_pair(texts[5].X, texts[5].Y));
    EXPECT_EQ(std::make_pair(texts[4].X, texts[4].Y), std::make_pair(texts[5].X, texts[5].Y));
    EXPECT_EQ(std::int64_t{0xDCDCDC}, texts[0].Background);

    // Seismic criteria keep the smallest magnitude.
    texts.clear();
    view.FQuantity = PipelineQuantity::SeismicCriteria;
    view.DrawColourValueLabels(nullptr, 0, 0, 0);
    // The same two ends at node 2 now keep the smaller magnitude: 5 from run 1, then the lesser of
    // 5 and 7, so the second label repeats 5.000.
    EXPECT_EQ((std::vector<std::string>{"1.000", "1.000; 2.000", "3.000", "4.000", "5.000", "5.000"}), Texts());

    // Only marked points; displaced by the scales.
    texts.clear();
    MarkAll(0);
    view.PointMarksOf(0).At(2) = 1;
    Displacement(0, 2).Values[1] = 100;
    // The three numbers scale x, y and z separately. Point 2 rests at (2000, 0, 0), and its
    // displacement of 100 along y times 2 puts the label at y = 200.
    view.DrawColourValueLabels(nullptr, 1, 2, 1);
    ASSERT_EQ((std::vector<std::string>{"1.000; 2.000"}), Texts());
    EXPECT_EQ(At(CVector3D(2000, 200, 0)), std::make_pair(texts[0].X, texts[0].Y));
}

TEST_F(ValueLabelTest, MotionValuesByComponentUnitAndAngleSwitch)
{
    MarkAll(0);
    view.PointMarksOf(0).At(1) = 1;
    // The six values are three translations followed by three rotations. FDisplParam 0 prints them
    // together, and 1 to 6 pick one of them, so 5 reads index 4 and prints 0.20000.
    float* v = Displacement(0, 1).Values;
    const float values[6] = {1, 2, 3, 0.1f, 0.2f, 0.3f};
    std::copy(values, values + 6, v);
    view.FPassKind = 2;
    struct TCase {
        int param;
        bool angles;
        float lengthFactor;
        const char* expected;
    } const cases[] = {
        {0, true, 1, "1.00, 2.00, 3.00\r\n0.10000, 0.20000, 0.30000"},
        {0, false, 1, "1.00, 2.00, 3.00"},
        {2, true, 1, "2.00"},
        {5, true, 1, "0.20000"},
        {1, true, 1000, "0.00100"},
        {3, true, 0.1f, "30.00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.expected);
        texts.clear();
        view.FDisplParam = c.param;
        view.FViewAngle = c.angles;
        // Translations are divided by the length factor before printing: 1 / 1000 gives 0.00100
        // and 3 / 0.1 gives 30.00.
        PipelineUnitGroups[0].SetFactor(PipelineUnitGroups[0].GetCurrent(), c.lengthFactor);
        view.DrawMotionLabels(nullptr, 0, 0, 0);
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.expected, texts[0].Text);
        // Lines follows the angle switch and not the text: with component 2 and angles on, the
        // text is one line and Lines is still true.
        EXPECT_EQ(c.angles, texts[0].Lines);
    }
    // The last case left the factor at 0.1, with which the 7 below would print as 70.00.
    PipelineUnitGroups[0].SetFactor(PipelineUnitGroups[0].GetCurrent(), 1);
    // Velocities come from the second arrays; on the deformed shape the label moves.
    texts.clear();
    view.FDisplParam = 0;
    view.FViewAngle = false;
    view.FPassKind = 3;
    // Pass kind 3 prints this array, but the label is still moved by the displacements: 1, 2 and 3
    // times 10 shift it by (10, 20, 30), and the 7 has no part in that.
    results->FindRun(0)->SecondValues[1].Values[0] = 7;
    view.DrawMotionLabels(nullptr, 10, 10, 10);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("7.00, 0.00, 0.00", texts[0].Text);
    EXPECT_EQ(At(CVector3D(1000 + 10, 20, 30)), std::make_pair(texts[0].X, texts[0].Y));
    // Other passes print no motion.
    texts.clear();
    view.FPassKind = 1;
    view.DrawMotionLabels(nullptr, 0, 0, 0);
    EXPECT_TRUE(texts.empty());
}

TEST_F(ValueLabelTest, MotionInLocalAxesTakesTheRunFrame)
{
    MarkAll(0);
    view.PointMarksOf(0).At(1) = 1;
    // A unit move along global x makes each local component equal to the x part of that local
    // axis, which is how the expected text is formed below.
    Displacement(0, 1).Values[0] = 1;
    view.FPassKind = 2;
    view.FViewAngle = false;
    view.FResultLCS = true;
    const bool saved = RTM_LCS;
    RTM_LCS = true;
    CVector3D e[3];
    first->GetSectionAxesAt(1, e[0], e[1], e[2]);
    view.DrawMotionLabels(nullptr, 0, 0, 0);
    // The setting outlives the test, so it is put back before the first ASSERT, which would leave
    // the function early on failure.
    RTM_LCS = saved;
    ASSERT_EQ(1u, texts.size());
    std::string expected;
    FormatToString(expected, "%3.2f, %3.2f, %3.2f", double(e[0].x), double(e[1].x), double(e[2].x));
    EXPECT_EQ(expected, texts[0].Text);
    // The leg runs along x: one of the three local values carries the whole move.
    EXPECT_NE(expected, "1.00, 0.00, 0.00");
}

TEST_F(ValueLabelTest, SectionForcesOfTheElementEndingThereUnlessTheLegBeforeIsHidden)
{
    MarkAll(0);
    view.PointMarksOf(0).At(2) = 1;
    for (int k = 0; k < 6; ++k) {
        // Point 2 is shared by the end of element 1 and the start of element 2. Different numbers
        // on the two sides show which one was printed.
        Element(0, 1).EndForces[k] = float(k + 1);
        Element(0, 2).StartForces[k] = float(10 * (k + 1));
    }
    view.DrawForceLabels(nullptr, 0, 0, 0);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("1.00, 2.00, 3.00\r\n4.00, 5.00, 6.00", texts[0].Text);
    // Leg 1 ends at the marked point. With it hidden, the label falls back to the start forces of
    // leg 2.
    first->GetSection(1)->Segment->SetVisible(false);
    texts.clear();
    view.DrawForceLabels(nullptr, 0, 0, 0);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("10.00, 20.00, 30.00\r\n40.00, 50.00, 60.00", texts[0].Text);
}

TEST_F(ValueLabelTest, SupportLoadsByKindAndNodesTheResultsDoNotList)
{
    Put<TNaprOpor>(first->GetSection(1));
    Put<TPodvesk>(first->GetSection(3));
    auto* anchor = new TMertvOpor();
    document.FindNode(3)->Elements.Append(anchor);
    anchor->AttachToNode(document.FindNode(3));
    TSupportResult guide{{1, 2, 3, 4, 5, 6}, 0}, hanger{{7, 8, 9, 10, 11, 12}, 0};
    // The loads are listed in the order in which the supports stand along the run, the guide at
    // section 1 before the hanger at section 3.
    results->SetRunSupports(first->GetNumber(), {guide, hanger});
    results->SetNodeSupports({}, {});
    TOffscreenViewHost host;
    // This test needs a host that records messages, hence a second view. The host is declared
    // first so that it outlives the view that points to it.
    TPipelineView hosted(&host);
    hosted.SetPipeline(&document);
    hosted.Width = view.Width;
    hosted.Height = view.Height;
    hosted.Camera = view.Camera;
    // Ownership moves to the hosted view and the fixture's view is left without a result. The fake
    // itself stays alive, so results may still be used.
    hosted.FResults = std::move(view.FResults);
    hosted.ResizePointMarks();
    for (std::int32_t r = 0; r < hosted.PointMarkRuns(); ++r)
        for (std::int32_t p = 0; p < hosted.PointMarksOf(r).Count(); ++p)
            hosted.PointMarksOf(r).At(p) = 1;
    // The hosted view logs into the fixture's list, so Texts() keeps working.
    hosted.FTextLog = &texts;
    hosted.DrawSupportLoadLabels(nullptr);
    // The guide prints all six numbers, while the hanger prints only its first three although its
    // record holds six.
    ASSERT_EQ((std::vector<std::string>{"1.00, 2.00, 3.00\r\n4.00, 5.00, 6.00", "7.00, 8.00, 9.00"}), Texts());
    // A guide on yellow, the hanger on grey.
    EXPECT_EQ(std::int64_t{0x00FFFF}, texts[0].Background);
    EXPECT_EQ(std::int64_t{0xDCDCDC}, texts[1].Background);
    // The anchor at node 3 is not in the results: left out, said once.
    ASSERT_EQ(1u, host.Messages.size());
    EXPECT_TEXT_EQ("Какая-то фигня", host.Messages[0]);
    texts.clear();
    hosted.DrawSupportLoadLabels(nullptr);
    EXPECT_EQ(1u, host.Messages.size());
    // Listed, the anchor shows forces and moments on grey at the node.
    static_cast<TResultFake*>(hosted.FResults.get())->SetNodeSupports({3}, {TSupportResult{{1, 1, 1, 2, 2, 2}, 0}});
    texts.clear();
    // Unmarking point 1 drops the guide's label, leaving the hanger's, with the node's label after
    // those of the run.
    hosted.PointMarksOf(0).At(1) = 0;
    hosted.DrawSupportLoadLabels(nullptr);
    ASSERT_EQ((std::vector<std::string>{"7.00, 8.00, 9.00", "1.00, 1.00, 1.00\r\n2.00, 2.00, 2.00"}), Texts());
    EXPECT_EQ(std::int64_t{0xDCDCDC}, texts[1].Background);
}

TEST_F(ValueLabelTest, MarksPastTheArraysAreARangeError)
{
    view.FPassKind = 2;
    // Only the second run's marks are changed; those of the first still fit. Here the range error
    // must leave the drawing call as an exception, whereas the schematic symbols report the same
    // text in a balloon.
    view.PointMarksOf(1).Reset(1);
    EXPECT_THROW_TEXT(view.DrawMotionLabels(nullptr, 0, 0, 0), "Нарушение дипазона");
}

TEST_F(ValueLabelTest, ColdSpringsShowTranslationsAndRotationsWhenTurned)
{
    auto* plain = Put<TRastag>(first->GetSection(1));
    plain->RastagRM1 = 5;
    auto* turned = Put<TRastag>(first->GetSection(2));
    turned->RastagRM3 = -2;
    // One rotation other than zero is enough to add the second row with all three rotations; the
    // plain one above has none and prints translations only.
    turned->RastagB = 0.25f;
    turned->SetSelectedFlag(true);
    view.DrawColdSpringLabels(nullptr);
    ASSERT_EQ((std::vector<std::string>{"5.00, 0.00, 0.00", "0.00, 0.00, -2.00\r\n0.00, 0.25, 0.00"}), Texts());
    EXPECT_EQ(std::int64_t{0xDCDCDC}, texts[0].Background);
    // Selection turns the background from grey to yellow.
    EXPECT_EQ(std::int64_t{0x00FFFF}, texts[1].Background);
    EXPECT_EQ(At(CVector3D(1000, 0, 0)), std::make_pair(texts[0].X, texts[0].Y));
}

namespace {

// A pipeline view whose scene is only its local axis crosses, on white.
class TAxesView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    // With nothing else in the scene and the overlays emptied, a pixel that is not white can only
    // come from the axis crosses.
    void DrawScene() override { DrawLocalAxes(0, 0, 0); }
    void DrawOverlays(QPainter*) override {}
    uint32_t ShownColor(int x, int y) const
    {
        // The cast holds only because this view is always built on a TOffscreenViewHost. The host
        // gives red in the high byte and the tests compare with red in the low byte, so the outer
        // bytes are swapped: 0x102030 becomes 0x302010.
        const uint32_t rgb = static_cast<const TOffscreenViewHost*>(Host)->ShownPixel(x, y);
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
};

class LocalAxesTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        TestApplication();
        InitPipelineUnitGroups();
        run = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
        axes.SetPipeline(&document);
        axes.InitContext();
        // A fatal failure in SetUp keeps the test body from running, so no test draws without a
        // context.
        ASSERT_TRUE(axes.HasContext());
        axes.BoundsMin = CVector3D(0, 0, -1000);
        axes.BoundsMax = CVector3D(2000, 1500, 1000);
        axes.ResizeView(200, 160);
        axes.Camera.Angles = CVector3D(0, 0, 0);
        axes.Camera.Position = CVector3D(40, 40, 0);
        // Along divides by the same 0.1 to turn pixels into model units, so the two numbers must
        // change together.
        axes.Camera.Scale = 0.1f;
        axes.CaptionsShown = false;
        // Top and bottom are both white to make the background uniform, which lets the tests count
        // white pixels as empty.
        axes.SetTopColor(0xFFFFFF);
        axes.SetBottomColor(0xFFFFFF);
        axes.FResults.reset(new TResultFake(&document, &document));
        axes.FResultChoice = {1, 0, -1, 0};
        axes.ResizePointMarks();
        axes.PointMarksOf(0).At(1) = 1;
    }
    void TearDown() override
    {
        // Tests of this fixture may set RTM_LCS and leave it; the value saved when the fixture was
        // constructed comes back here.
        RTM_LCS = savedSetting;
        PipelineViewTest::TearDown();
    }
    // Pixels of the colour next to the point so many pixels from the marked
    // point along a model direction (a line may fall on either side of a
    // pixel edge).
    int Along(const CVector3D& direction, float pixels, uint32_t colour) const
    {
        // At this scale 20 pixels are 200 model units from the corner at (1000, 0, 0). The result
        // counts matches in a block of three by three, so it runs from 0 to 9, and 9 for white
        // means the whole block is empty.
        const TWindowPoint w = axes.Camera.ToWindow(CVector3D(1000, 0, 0) + direction * (pixels / 0.1f), false);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += axes.ShownColor(WindowPointX(w) + dx, WindowPointY(w) + dy) == colour;
        return n;
    }

    TSuperElement* run = nullptr;
    // Must stay above axes, which takes its address on construction and is destroyed before it.
    TOffscreenViewHost host;
    TAxesView axes{&host};
    bool savedSetting = RTM_LCS;
};

} // namespace

TEST_F(LocalAxesTest, TriadsStandAtMarkedPointsOfLocalResults)
{
    RTM_LCS = true;
    CVector3D e[3];
    run->GetSectionAxesAt(1, e[0], e[1], e[2]);
    const uint32_t colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    struct TCase {
        int quantity;
        bool local;
        bool drawn;
    } const cases[] = {
        {PipelineQuantity::Displacements, true, true},
        {PipelineQuantity::Accelerations, true, true},
        {PipelineQuantity::Displacements, false, false},
        {PipelineQuantity::Stresses, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.quantity);
        axes.FQuantity = c.quantity;
        axes.FResultLCS = c.local;
        axes.Redraw();
        for (int k = 0; k < 3; ++k) {
            // An axis seen end-on leaves no line to look at.
            if (std::hypot(e[k].x, e[k].y) < 0.5f)
                continue;
            // The camera angles are zero, so x and y span the window. The z part is dropped and
            // the rest stretched to unit length to keep the probe at the full 20 pixels.
            const CVector3D direction = Normalize(CVector3D(e[k].x, e[k].y, 0));
            if (c.drawn)
                EXPECT_GT(Along(direction, 20, colours[k]), 0) << k;
            else
                EXPECT_EQ(9, Along(direction, 20, 0xFFFFFF)) << k;
        }
        // The diagonal lies between the axes and must stay white in every case, drawn or not.
        EXPECT_EQ(9, Along(CVector3D(0.7071f, 0.7071f, 0), 20, 0xFFFFFF));
    }
    // An unmarked point has none.
    axes.FQuantity = PipelineQuantity::Displacements;
    axes.FResultLCS = true;
    axes.PointMarksOf(0).At(1) = 0;
    axes.Redraw();
    for (int k = 0; k < 3; ++k)
        if (std::hypot(e[k].x, e[k].y) >= 0.5f) {
            EXPECT_EQ(9, Along(Normalize(CVector3D(e[k].x, e[k].y, 0)), 20, 0xFFFFFF)) << k;
        }
}

TEST_F(LocalAxesTest, RenderModesSetPolygonsLightingAndVectorOutput)
{
    // The GL queries below read the state of the current context, so it has to be this view's.
    ASSERT_TRUE(axes.MakeCurrent());
    struct TCase {
        int style;
        GLint polygons;
        bool lighting;
        int vector;
    } const cases[] = {
        {0, GL_LINE, false, 1}, {1, GL_LINE, false, 0}, {2, GL_FILL, true, 0},
        {3, GL_FILL, true, 0},  {4, GL_FILL, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.style);
        axes.RenderStyle = c.style;
        axes.ApplyRenderMode();
        // GL_POLYGON_MODE returns two values, front and back, so the array needs room for both
        // even though only the first is compared.
        GLint mode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(c.polygons, mode[0]);
        EXPECT_EQ(c.lighting, glIsEnabled(GL_LIGHTING) == GL_TRUE);
        EXPECT_EQ(c.vector, axes.VectorOutput);
        EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    }
    GLint shade = 0;
    // Besides the check of flat shading, this turns lighting on again after style 4 switched it
    // off. The unknown style below must then find filled polygons, lighting and no vector output
    // unchanged.
    axes.RenderStyle = 3;
    axes.ApplyRenderMode();
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(GL_FLAT, shade);
    // Another style leaves the state as it was.
    axes.RenderStyle = 7;
    axes.ApplyRenderMode();
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(GL_FILL, mode[0]);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(0, axes.VectorOutput);
}

TEST_F(LabelTest, AnElbowMiddleIsAMarkedPointOfItsOwn)
{
    UnitFactorsOfOne();
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {0, 1000, 0}});
    TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    // The elbow adds result points to the run, so the geometry is brought up to date before the
    // result and the marks are sized from it.
    run->UpdateGeometry();
    auto* results = new TResultFake(&document, &document);
    view.FResults.reset(results);
    view.ResizePointMarks();
    // The elbow starts at section 1: its points are 1 (start) to 4 (three quarters), the middle 3.
    const std::int32_t middle = run->ResultPointOfSection(1, 0) + 2;
    view.PointMarksOf(0).At(middle) = 1;
    results->FindRun(0)->Displacements[std::size_t(middle)].Values[0] = 9;
    view.FPassKind = 2;
    view.FDisplParam = 1;
    // With all scales zero the displacement of 9 is printed but does not move the label, which
    // must stand exactly at the elbow's middle section.
    view.DrawMotionLabels(nullptr, 0, 0, 0);
    ASSERT_EQ((std::vector<std::string>{"9.00"}), Texts());
    EXPECT_EQ(At(elbow->MiddleSection.Coordinates), std::make_pair(texts[0].X, texts[0].Y));
}
