// Texts over the pipeline picture: what is written, where, in which font
// colour and on which background; and the picture under them.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LabelFixture.h"
#include "DynLib.h"
#include "Marker.h"
#include "Mass.h"
#include "MertvOpor.h"
#include "NumberFields.h"
#include "Podvesk.h"
#include "Prug.h"
#include "Rastag.h"
#include "ResFreq.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "SpringTables.h"
#include "TextTools.h"
#include "QtText.h"
#include "ViewFont.h"
#include "TempFolder.h"

// The bits of FNumbering are independent: 1 writes section numbers, 2 node numbers, 4 marker
// names. The sections are numbered from 10 on, so 10 and the last number belong to the run's ends,
// where a node stands, and must not appear in any case.
TEST_F(LabelTest, NumbersByBitNeverASectionNumberAtANode)
{
    TSuperElement* run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                               [] { return Pipe(100); }});
    for (int i = 0; i < run->GetSectionCount(); ++i)
        run->GetSection(i)->SetNumber(10 + i);
    auto* marker = Put<TMarker>(run->GetSection(2));
    marker->SetName("М-2");
    marker->SetSelectedFlag(true);
    auto* nodeMarker = new TMarker();
    nodeMarker->SetName("Узел");
    // A node element needs both steps: it is put into the node's list and then told which node it
    // belongs to.
    document.FindNode(1)->Elements.Append(nodeMarker);
    nodeMarker->AttachToNode(document.FindNode(1));

    struct TCase {
        std::uint32_t numbering;
        std::vector<std::string> expected;
    } const cases[] = {
        {0, {}},
        {2, {"1", "2"}},
        {1, {"11", "12", "13"}},
        {3, {"1", "11", "12", "13", "2"}},
        {4, {"Узел", "М-2"}},
    };
    // The expected lists also fix the drawing order: the start node, the inner sections along the
    // run, then the end node. With 3 this gives 1, 11, 12, 13, 2.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.numbering);
        texts.clear();
        view.FNumbering = c.numbering;
        view.DrawNumbers(nullptr, 0, 0, 0);
        EXPECT_EQ(c.expected, Texts());
    }
    // With all three bits set the order is the node marker, 1, 11, 12, the section marker, 13, 2:
    // seven texts, which the indices below rely on.
    view.FNumbering = 7;
    texts.clear();
    view.DrawNumbers(nullptr, 0, 0, 0);
    ASSERT_EQ(7u, texts.size());
    // Node 1: its marker right-aligned on no background, then its number above the point in red.
    EXPECT_EQ(TTextAlign::TopRight, texts[0].Align);
    // Colours are packed as 0x00BBGGRR, so 0x0000FF is red, 0xFF0000 is blue and the marker's
    // 0xFF8000 is a light blue.
    EXPECT_EQ(TransparentText, texts[0].Background);
    EXPECT_EQ(0xFF8000u, texts[0].Color);
    EXPECT_EQ(TTextAlign::BottomCentre, texts[1].Align);
    EXPECT_EQ(0x0000FFu, texts[1].Color);
    EXPECT_EQ(At(CVector3D(0, 0, 0)), std::make_pair(texts[1].X, texts[1].Y));
    // Section 2: its number in blue, the selected marker on yellow.
    EXPECT_EQ("12", texts[3].Text);
    EXPECT_EQ(0xFF0000u, texts[3].Color);
    EXPECT_EQ(At(CVector3D(2000, 0, 0)), std::make_pair(texts[3].X, texts[3].Y));
    EXPECT_EQ(std::int64_t{0x00FFFF}, texts[4].Background);
}

TEST_F(LabelTest, NumbersFollowTheDeformedShapeAndSkipPointsOutsideTheWindow)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(5000, 0, 0)});
    auto* results = new TResultFake(&document, &document);
    // The displacement of 10 is along y, at point 1. DrawNumbers gets a separate factor for each
    // axis, 2, 3 and 4, so the label must move by 10 * 3 = 30 in y and stay put in x.
    results->FindRun(0)->Displacements[1].Values[1] = 10;
    // FResults owns the object from here on, so the test must not delete it.
    view.FResults.reset(results);
    view.FNumbering = 3;
    run->GetSection(1)->SetNumber(7);
    view.DrawNumbers(nullptr, 2, 3, 4);
    // Node 2 at x = 6000 lies past the window's right edge (650 px).
    ASSERT_EQ((std::vector<std::string>{"1", "7"}), Texts());
    EXPECT_EQ(At(CVector3D(1000, 30, 0)), std::make_pair(texts[1].X, texts[1].Y));
}

// Angles are in tenths of a degree, counter-clockwise. The last leg points up to the left at 135
// degrees; its text is turned by half a circle to 315, written 3150, so that it does not stand on
// its head, and it shares that angle with the leg running down to the right.
TEST_F(LabelTest, LegLengthsTurnWithTheLegOnTheScreen)
{
    AddRun(1, 2, CVector3D(0, 0, 0),
           {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0), CVector3D(1000, -1000, 0), CVector3D(-1000, 1000, 0)});
    // With this switch off a leg is one interval, so four legs give four labels. The slanting ones
    // measure the root of 1000² + 1000², which is 1414.2.
    view.FDrawAllSections = false;
    view.DrawSizes(nullptr);
    ASSERT_EQ((std::vector<std::string>{"1000", "1000", "1414.2", "1414.2"}), Texts());
    EXPECT_EQ(0, texts[0].Angle);
    EXPECT_EQ(900, texts[1].Angle);
    // Down to the right on the screen, and up to the left: 3600 minus 45 degrees.
    EXPECT_EQ(3150, texts[2].Angle);
    EXPECT_EQ(3150, texts[3].Angle);
    // The label belongs at the middle of its leg, and its upper edge touches the line.
    EXPECT_EQ(At(CVector3D(500, 0, 0)), std::make_pair(texts[0].X, texts[0].Y));
    EXPECT_EQ(TTextAlign::TopCentre, texts[0].Align);
    EXPECT_EQ(SizeFont.Color, texts[0].Color);
}

TEST_F(LabelTest, LengthDecimalsFollowTheUnitFactor)
{
    AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1234.56f, 0, 0)});
    view.FDrawAllSections = false;
    const int unit = PipelineUnitGroups[0].GetCurrent();
    struct TCase {
        float factor;
        const char* expected;
    } const cases[] = {{1.0f, "1234.6"}, {10.0f, "123.46"}, {1000.0f, "1.2346"}, {0.1f, "12346"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.factor);
        // The factor is changed in the unit group itself, for its current unit, since DrawSizes
        // takes the unit from there and not from a parameter.
        PipelineUnitGroups[0].SetFactor(unit, c.factor);
        texts.clear();
        SetScale(c.factor < 1 ? 0.2f : 0.1f);
        view.DrawSizes(nullptr);
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.expected, texts[0].Text);
    }
}

// Points at 150 and 300 split the leg of 1000 into intervals of 150, 150 and 700. An interval too
// short for its text is joined with the next one until the sum has room.
TEST_F(LabelTest, ShortIntervalsMergeUntilTheirLabelFits)
{
    StraightRun(1, 2, 1000, {150, 300});
    // The text is measured in the very font of the size labels, so the scales below suit whatever
    // font the machine provides.
    const QFontMetrics metrics(ToQFont(FontSettingOf(SizeFont.Data, int(SizeFont.Color))));
    const float width = float(metrics.horizontalAdvance(QStringLiteral("300")));
    // 150 mm is too short for its text on screen, 300 mm is long enough.
    SetScale(width / 290.0f);
    view.DrawSizes(nullptr);
    ASSERT_EQ((std::vector<std::string>{"300", "700"}), Texts());
    // The merged label stands at the middle of the joined interval from 0 to 300, and the next one
    // at the middle of 300 to 1000, which is 650.
    EXPECT_EQ(At(CVector3D(150, 0, 0)), std::make_pair(texts[0].X, texts[0].Y));
    EXPECT_EQ(At(CVector3D(650, 0, 0)), std::make_pair(texts[1].X, texts[1].Y));
    // Zoomed out the whole leg gets no label; zoomed in every interval has one.
    texts.clear();
    // Here 1000 units take 1000 / 1300 of the width of a three-digit text, so even the whole leg
    // has no room for its four digits.
    SetScale(width / 1300.0f);
    view.DrawSizes(nullptr);
    EXPECT_TRUE(texts.empty());
    // At half a pixel per unit the intervals of 150 are 75 pixels long, enough for three digits,
    // and nothing is merged.
    SetScale(0.5f);
    view.DrawSizes(nullptr);
    EXPECT_EQ((std::vector<std::string>{"150", "150", "700"}), Texts());
    // Without every section the leg is one interval.
    texts.clear();
    view.FDrawAllSections = false;
    view.DrawSizes(nullptr);
    EXPECT_EQ((std::vector<std::string>{"1000"}), Texts());
}

// A slope is the rise in z over the horizontal length. The first leg gives 100 / 1000 = 0.1, the
// third -2000 / 1000 = -2, and the last has a horizontal length of 5000 (from 3000 and 4000), so
// 10 / 5000 = 0.002. A vertical leg has no horizontal length to divide by.
TEST_F(LabelTest, SlopesLeaveOutFlatSteepAndVerticalLegs)
{
    AddRun(1, 2, CVector3D(0, 0, 0),
           {CVector3D(1000, 0, 100), CVector3D(1000, 0, 0), CVector3D(0, 1000, -2000), CVector3D(0.5f, 0, 1000),
            CVector3D(0, 0, 1000), CVector3D(3000, 4000, 10)});
    view.FDrawAllSections = false;
    SetScale(0.05f);
    view.DrawSlopes(nullptr);
    // 0.1; flat; -2; 2000 (too steep); vertical (seen end-on, no room either); 1 / 500.
    EXPECT_EQ((std::vector<std::string>{"0.1", "-2", "0.002"}), Texts());
}

// Labels stand at the ends and corners of a run, with coordinates summed from its start: (1000, 0,
// 0) plus the leg (0, 500, 250) gives the third text.
TEST_F(LabelTest, VertexCoordinatesOnGrey)
{
    AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(0, 500, 250)});
    StraightRun(3, 4, 1000, {400});
    view.DrawCoordinateLabels(nullptr);
    // The intermediate point at 400 is no vertex.
    EXPECT_EQ((std::vector<std::string>{"0.00, 0.00, 0.00", "1000.00, 0.00, 0.00", "1000.00, 500.00, 250.00",
                                        "0.00, 0.00, 0.00", "1000.00, 0.00, 0.00"}),
              Texts());
    EXPECT_EQ(std::int64_t{0xDCDCDC}, texts[0].Background);
    EXPECT_EQ(TTextAlign::TopLeft, texts[0].Align);
    EXPECT_EQ(LegendFont.Color, texts[0].Color);
}

// Quantity 1606 shows masses. MassM appears for all three directions; a second line for the
// rotations is added when one of them is set, as MassI2 = 4 does for the node. A selected element
// gets yellow in place of the usual grey.
TEST_F(LabelTest, ValueLabelsOfElementsAndTheDynamicMaskOfNodes)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    AddRun(2, 3, CVector3D(2000, 0, 0), {CVector3D(0, 1000, 0)});
    auto* mass = Put<TMass>(run->GetSection(1));
    mass->MassM = 1.5f;
    mass->SetSelectedFlag(true);
    auto* nodeMass = new TMass();
    nodeMass->MassM = 2;
    nodeMass->MassI2 = 4;
    document.FindNode(2)->Elements.Append(nodeMass);
    nodeMass->AttachToNode(document.FindNode(2));
    view.DrawValueLabels(nullptr, 1606);
    ASSERT_EQ((std::vector<std::string>{"1.50, 1.50, 1.50", "2.00, 2.00, 2.00\r\n0.00, 4.00, 0.00"}), Texts());
    EXPECT_EQ(std::int64_t{0x00FFFF}, texts[0].Background);
    EXPECT_EQ(std::int64_t{0xDCDCDC}, texts[1].Background);
    EXPECT_EQ(At(CVector3D(2000, 0, 0)), std::make_pair(texts[1].X, texts[1].Y));
    // Another quantity: no element has a label for it.
    texts.clear();
    view.DrawValueLabels(nullptr, 1600);
    EXPECT_TRUE(texts.empty());
    // The degrees of freedom of the external nodes 1 and 2; node 3 lies past the count.
    document.SetExternalNodeCount(2, nullptr);
    view.DrawValueLabels(nullptr, 1601);
    // Six digits stand for six degrees of freedom. Both nodes have the first three; the fifth
    // digit of node 2 comes from the rotational mass MassI2 on it.
    EXPECT_EQ((std::vector<std::string>{"111000", "111010"}), Texts());
}

TEST_F(LabelTest, SupportsAnswerTheDisplayQuantitiesOfTheView)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    auto* hanger = Put<TPrug>(run->GetSection(1));
    hanger->OwnDisplacements.At(0) = {{0.0f, 0.0f, 5.0f}};
    hanger->ChainNumber = 503;
    auto* anchor = new TMertvOpor();
    // Three displacements followed by three rotations. The single 0.5 among the rotations is
    // enough to give the anchor's label a second line, while the hanger with displacements alone
    // keeps to one.
    const float moved[6] = {1, 2, 3, 0, 0.5f, 0};
    std::memcpy(anchor->Displacements.At(0).Values, moved, sizeof moved);
    document.FindNode(2)->Elements.Append(anchor);
    anchor->AttachToNode(document.FindNode(2));
    // The own displacements: the hanger on its section, then the anchor at its node.
    view.DrawValueLabels(nullptr, 1616);
    EXPECT_EQ((std::vector<std::string>{"0.00, 0.00, 5.00", "1.00, 2.00, 3.00\r\n0.00, 0.50, 0.00"}), Texts());
    EXPECT_EQ(At(CVector3D(1000, 0, 0)), std::make_pair(texts[0].X, texts[0].Y));
    EXPECT_EQ(At(CVector3D(2000, 0, 0)), std::make_pair(texts[1].X, texts[1].Y));
    // The chain of the hanger; the anchor has none.
    texts.clear();
    view.DrawValueLabels(nullptr, 1634);
    EXPECT_EQ((std::vector<std::string>{"ОСТ 108.764.01-80\r\nZ = 1*05 + 1*17"}), Texts());
    // A rigid hanger answers its rod length.
    auto* rod = Put<TPodvesk>(run->GetSection(1));
    rod->L = 2500.0f;
    texts.clear();
    // One text is expected, so the anchor at node 2 has no answer to this quantity.
    view.DrawValueLabels(nullptr, 1422);
    EXPECT_EQ((std::vector<std::string>{"2500.00"}), Texts());
}

// The painted picture: each text kind leaves its ink where its point is.
class LabelPictureTest : public LabelTest {
protected:
    // The picture is made white before each test, since a QImage of a given size starts with
    // undefined contents.
    void SetUp() override
    {
        LabelTest::SetUp();
        image.fill(Qt::white);
    }
    // Format_RGB32 returns the alpha byte as 0xFF. It is masked off so that pixels compare with
    // plain 0x00RRGGBB values.
    QRgb Pixel(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    // 0x00RRGGBB as the packed 0x00BBGGRR of the program's colours.
    static std::uint32_t ToPacked(QRgb rgb) { return qBlue(rgb) << 16 | qGreen(rgb) << 8 | qRed(rgb); }
    // The rectangle includes its left and top edges but not its right and bottom ones. It is not
    // clipped, so callers must keep it inside the picture of 400 by 300.
    int Count(int x1, int y1, int x2, int y2, QRgb rgb) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += Pixel(x, y) == rgb;
        return n;
    }
    // Pixels clearly away from white.
    int CountInk(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        // The rectangle is clipped to the picture, so callers may pass bounds that reach past its
        // edges. The numbers 400 and 300 must match the size of the image member.
        for (int y = std::max(0, y1); y < std::min(300, y2); ++y)
            for (int x = std::max(0, x1); x < std::min(400, x2); ++x) {
                const QColor c(Pixel(x, y));
                // White sums to 765 and the grey box 0xDCDCDC to 660, so neither counts as ink;
                // dark text does. Yellow with 510 would count too, which is why the marker test
                // counts exact colours instead.
                n += c.red() + c.green() + c.blue() < 600;
            }
        return n;
    }
    QImage image{400, 300, QImage::Format_RGB32};
};

TEST_F(LabelPictureTest, NodeNumbersStandAboveTheirPointInRed)
{
    AddRun(1, 2, CVector3D(1000, 1000, 0), {CVector3D(1000, 0, 0)});
    view.FNumbering = 2;
    {
        // The painter lives in a block of its own: it has to finish with the image before the
        // pixels are read.
        QPainter painter(&image);
        view.DrawNumbers(&painter, 0, 0, 0);
    }
    const auto [x, y] = At(CVector3D(1000, 1000, 0));
    int red = 0;
    for (int j = y - 20; j < y; ++j)
        for (int i = x - 10; i < x + 10; ++i) {
            // The limits are loose because the edges of smoothed letters mix red with the white
            // ground.
            const QColor c(Pixel(i, j));
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_GT(red, 5);
    // The strip under the point stays empty, so the number ends above it. The next check keeps the
    // text from drifting more than 40 pixels up.
    EXPECT_EQ(0, CountInk(x - 10, y + 1, x + 10, y + 20));
    EXPECT_EQ(0, CountInk(0, 0, 400, y - 40));
}

TEST_F(LabelPictureTest, ValueTextsSitOnGreyRightBelowTheirPoint)
{
    AddRun(1, 2, CVector3D(1000, 1000, 0), {CVector3D(1000, 0, 0)});
    {
        QPainter painter(&image);
        view.DrawCoordinateLabels(&painter);
    }
    const auto [x, y] = At(CVector3D(1000, 1000, 0));
    // The point itself is the top left pixel of the grey box: the pixel is grey, and its
    // neighbours to the left and above are still white.
    EXPECT_EQ(0xDCDCDCu, Pixel(x, y));
    EXPECT_EQ(0xFFFFFFu, Pixel(x - 1, y));
    EXPECT_EQ(0xFFFFFFu, Pixel(x, y - 1));
    // The grey ground does not count as ink, so these pixels come from the text itself.
    EXPECT_GT(CountInk(x, y, x + 100, y + 16), 20);
}

TEST_F(LabelPictureTest, AVerticalLegLengthRunsUpTheScreen)
{
    AddRun(1, 2, CVector3D(2000, 0, 0), {CVector3D(0, 2000, 0)});
    view.FDrawAllSections = false;
    {
        QPainter painter(&image);
        view.DrawSizes(&painter);
    }
    const auto [x, y] = At(CVector3D(2000, 1000, 0));
    // Turned a quarter counter-clockwise the text reads upwards with its top
    // line through the point: its ink lies right of the point, spread up and
    // down the leg.
    EXPECT_GT(CountInk(x, y - 30, x + 20, y + 30), 15);
    // The rectangle stops short of the column just left of the point, which leaves one pixel of
    // play for rounding and smoothing.
    EXPECT_EQ(0, CountInk(0, 0, x - 1, 300));
    // Ink both above and below the point shows that the text is centred on the middle of the leg,
    // y = 1000, and does not start there.
    EXPECT_GT(CountInk(x, y - 30, x + 20, y), 3);
    EXPECT_GT(CountInk(x, y, x + 20, y + 30), 3);
}

TEST_F(LabelTest, SpringResultItemsOnRunsAndNodes)
{
    // With factors of one the stored numbers appear in the labels as they are.
    UnitFactorsOfOne();
    TSuperElement* run = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    TPrug* onRun = Put<TPrug>(run->GetSection(1));
    auto* onNode = new TPrug();
    document.FindNode(2)->Elements.Append(onNode);
    onNode->AttachToNode(document.FindNode(2));
    // There is no file behind this path. The results object serves as a frame built from the
    // document, and the test fills in the records by hand.
    TResStac statics("/nonexistent/none", &document);
    TRunResult* record = statics.FindRun(0);
    ASSERT_NE(record, nullptr);
    // One record for the one spring on the run, and below it one for the one spring at a node. The
    // labels find their values by this position, so the sizes must match the elements.
    record->Springs.resize(1);
    statics.NodeSprings.resize(1);
    TSpringResult& a = record->Springs[0];
    TSpringResult& b = statics.NodeSprings[0];
    a.ColdLoad[2] = 1500;
    a.TransitionDisplacement[0] = 1;
    a.TransitionDisplacement[2] = -3.5f;
    // The run's spring has a ready text for item 7, which is shown unchanged. The node's spring
    // has none, so its text is put together from the two deflections.
    std::snprintf(a.ColdText, sizeof a.ColdText, "1*12\r\n0*0");
    a.LoadChange = 12.5f;
    a.ColdReserve = 3.26f;
    b.WorkingLoad[2] = 20;
    b.ColdDeflection = 2.4f;
    b.ColdDeflection2 = 4.86f;
    // The global points to a local object. The guard below is declared after that object and so is
    // destroyed first, which sets the pointer to null while the results still exist.
    StaticResults = &statics;
    // The global goes back however the test ends.
    const std::unique_ptr<TResStac*, void (*)(TResStac**)> restore(&StaticResults, [](TResStac** p) { *p = nullptr; });
    std::string node7;
    // The spring counts are asked from the hanger, so the expectation does not depend on its
    // defaults. The deflection 2.4 is shown as a whole 2, and 4.86 with one decimal as 4.9.
    FormatToString(node7, "%d*%G\r\n%d*%G", onNode->GetSingleSpringCount(true), 2.0,
                   onNode->GetDoubleSpringCount(true), double(RoundFloat(4.86f, 1)));
    struct TCase {
        int item;
        std::vector<std::string> expected;
    } const cases[] = {
        {1, {"0 = Не определена", "0 = Не определена"}},
        {2, {"1500", "0"}},
        {3, {"0", "20"}},
        {5, {"1.00, 0.00, -3.50", "0.00, 0.00, 0.00"}},
        {7, {"1*12\r\n0*0", node7}},
        {9, {"12.5", "0"}},
        {10, {"3.3", "0"}},
        {13, {}},
    };
    // Each case holds the run's spring first and the node's second. A value that was not set reads
    // 0, while item 13 gives no label at all. Item 10 rounds 3.26 to 3.3.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.item);
        texts.clear();
        view.FResultChoice.Item = c.item;
        view.DrawSpringResultLabels(nullptr);
        EXPECT_EQ(c.expected, Texts());
    }
    // A chain of the LISEGA tables is named without a number.
    onRun->SpringType = HangerTypeLisega;
    onRun->SelectedNumber = 201;
    texts.clear();
    view.FResultChoice.Item = 1;
    view.DrawSpringResultLabels(nullptr);
    ASSERT_EQ(2u, texts.size());
    EXPECT_FALSE(texts[0].Text.empty());
    // The other chains read "number = name", as in the first case above, so the missing separator
    // shows that the number was left out.
    EXPECT_EQ(std::string::npos, texts[0].Text.find(" = ")) << texts[0].Text;
    view.FResultChoice.Item = 2;
    texts.clear();
    view.DrawSpringResultLabels(nullptr);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(At(CVector3D(1000, 0, 0)), std::make_pair(texts[0].X, texts[0].Y));
    EXPECT_EQ(At(CVector3D(2000, 0, 0)), std::make_pair(texts[1].X, texts[1].Y));
}

TEST_F(LabelTest, MassesOfTheDynamicModelOnOneLineOrTwo)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    auto* point = Put<TDynLib>(run->GetSection(1));
    // Each switch turns on one direction, so this point takes three masses from the results.
    point->Switches[0] = point->Switches[1] = point->Switches[2] = 1;
    auto* mass = new TMass();
    mass->MassM = 2;
    mass->MassI2 = 4;
    document.FindNode(2)->Elements.Append(mass);
    mass->AttachToNode(document.FindNode(2));
    // Mass nodes 1 (X, Y, Z) and 2 (X, Y, Z, RY), then the dynamic point (X, Y, Z).
    const std::filesystem::path folder = MakeTempFolder("kestrune-mass-labels");
    const std::string base = (folder / "modes").string();
    {
        std::FILE* file = std::fopen((base + ".hfr").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Writes a small results file: five integers, then the masses as plain floats. The third
        // integer is the number of masses and must agree with the array: 3 for node 1, 4 for node
        // 2 and 3 for the dynamic point make 10.
        const std::int32_t head[5] = {202405, 2, 10, 1, 2};
        const float masses[10] = {0.5f, 0.5f, 0.5f, 2, 2, 2, 4, 1, 1.25f, 1.5f};
        std::fwrite(head, sizeof head, 1, file);
        std::fwrite(masses, sizeof masses, 1, file);
        std::fclose(file);
    }
    // The name is passed without its extension; the file just written is this base name with .hfr
    // added.
    auto modes = std::make_unique<TResFreq>(base, &document);
    ASSERT_TRUE(modes->ReadHeader(false));
    // The marks need one array per run before they can be read or set; labels are drawn for marked
    // points.
    view.ResizePointMarks();
    view.DrawMassLabels(nullptr);
    EXPECT_TRUE(texts.empty()); // no mode results
    ModeResults = modes.get();
    const std::unique_ptr<TResFreq*, void (*)(TResFreq**)> restore(&ModeResults, [](TResFreq** p) { *p = nullptr; });
    view.DrawMassLabels(nullptr);
    EXPECT_TRUE(texts.empty()); // nothing marked
    for (std::int32_t p = 0; p < view.PointMarksOf(0).Count(); ++p)
        view.PointMarksOf(0).At(p) = 1;
    view.DrawMassLabels(nullptr);
    // The labels come in a different order from the file: first the dynamic point on its section,
    // then nodes 1 and 2. The masses 1, 1.25 and 1.5, stored last, therefore stand first, which
    // shows that each point finds its own place in the file.
    EXPECT_EQ((std::vector<std::string>{" 1.000,  1.250,  1.500 (т)", " 0.500,  0.500,  0.500 (т)",
                                        "2.000, 2.000, 2.000 (т)\r\n0.000, 4.000, 0.000 (т*м^2)"}),
              Texts());
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(At(CVector3D(1000, 0, 0)), std::make_pair(texts[0].X, texts[0].Y));
    EXPECT_EQ(At(CVector3D(2000, 0, 0)), std::make_pair(texts[2].X, texts[2].Y));
    // A run added after the analysis: its dynamic point has no masses in the results.
    TSuperElement* added = AddRun(3, 4, CVector3D(0, 1000, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    Put<TDynLib>(added->GetSection(1))->Switches[0] = 1;
    // The new run needs marks as well, so the arrays are sized again and all points of both runs
    // are marked. The count of three below then shows that results, not marks, decide here.
    view.ResizePointMarks();
    for (std::int32_t r = 0; r < 2; ++r)
        for (std::int32_t p = 0; p < view.PointMarksOf(r).Count(); ++p)
            view.PointMarksOf(r).At(p) = 1;
    texts.clear();
    view.DrawMassLabels(nullptr);
    EXPECT_EQ(3u, texts.size());
    // Let go before its folder is removed. ModeResults is set to null when the test's scope ends,
    // so nothing may draw mass labels after this line.
    modes.reset();
    std::filesystem::remove_all(folder);
}

// An elbow of radius 200 in a right-angled corner takes 200 off each leg, leaving 800. With
// FDrawFracture on, the legs are measured to the corner where they would meet, which gives 1000
// each.
TEST_F(LabelTest, FractureMeasuresTheLegsToTheCornerOfAVisibleElbow)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {0, 1000, 0}});
    TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    // The geometry is recomputed after the elbow is put in, so that the straight parts end where
    // the bend begins.
    run->UpdateGeometry();
    view.FDrawAllSections = false;
    view.DrawSizes(nullptr);
    EXPECT_EQ((std::vector<std::string>{"800", "800"}), Texts());
    texts.clear();
    view.FDrawFracture = true;
    view.DrawSizes(nullptr);
    EXPECT_EQ((std::vector<std::string>{"1000", "1000"}), Texts());
    ASSERT_EQ(2u, texts.size());
    // The label moves with the measured length: its place is the middle of the full leg, 500, and
    // not of the straight part.
    EXPECT_EQ(At(CVector3D(500, 0, 0)), std::make_pair(texts[0].X, texts[0].Y));
    EXPECT_EQ(At(CVector3D(1000, 500, 0)), std::make_pair(texts[1].X, texts[1].Y));
    texts.clear();
    // A hidden elbow has no corner to measure to, so the legs return to 800 although FDrawFracture
    // is still on.
    elbow->SetVisible(false);
    view.DrawSizes(nullptr);
    EXPECT_EQ((std::vector<std::string>{"800", "800"}), Texts());
}

TEST_F(LabelPictureTest, ASelectedMarkerSitsOnYellowLeftOfItsPoint)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(1000, 1000, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    auto* marker = Put<TMarker>(run->GetSection(1));
    marker->SetName("Опора");
    marker->SetSelectedFlag(true);
    view.FNumbering = 4;
    {
        QPainter painter(&image);
        view.DrawNumbers(&painter, 0, 0, 0);
    }
    const auto [x, y] = At(CVector3D(2000, 1000, 0));
    // The name is aligned by its right edge, so its box ends just left of the point and the pixel
    // to the right stays white. ToPacked turns the yellow 0xFFFF00 of the image into 0x00FFFF.
    EXPECT_EQ(0x00FFFFu, ToPacked(Pixel(x - 1, y)));
    EXPECT_EQ(0xFFFFFFu, Pixel(x + 1, y));
    EXPECT_GT(Count(x - 60, y, x, y + 16, 0xFFFF00), 100);
    // The name's own pixels on the yellow: neither yellow nor white.
    const int box = 60 * 16;
    // The rectangle of 960 pixels may be wider than the name's box, so white is subtracted along
    // with yellow; what is left is the letters and their smoothed edges.
    EXPECT_GT(box - Count(x - 60, y, x, y + 16, 0xFFFF00) - Count(x - 60, y, x, y + 16, 0xFFFFFF), 20);
}

TEST_F(LabelPictureTest, TwoLineValueTextsStackTheirLines)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(1000, 1000, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    auto* results = new TResultFake(&document, &document);
    view.FResults.reset(results);
    view.ResizePointMarks();
    // A motion label is drawn at a marked point, so point 1, which also carries the displacement,
    // is marked by hand.
    view.PointMarksOf(0).At(1) = 1;
    results->FindRun(0)->Displacements[1].Values[0] = 1;
    // Pass kind 2 is the one a drawing of displacements sets. It is given directly, because no
    // drawing pass runs here.
    view.FPassKind = 2;
    const int line = QFontMetrics(ToQFont(LegendFont)).height();
    const auto [x, y] = At(run->GetSection(1)->Coordinates);
    for (const bool angles : {false, true}) {
        SCOPED_TRACE(angles);
        // Both rounds use one image, so the first label has to be wiped before the second is
        // drawn.
        image.fill(Qt::white);
        view.FViewAngle = angles;
        {
            QPainter painter(&image);
            view.DrawMotionLabels(&painter, 0, 0, 0);
        }
        // The grey box: one line high, or two.
        EXPECT_EQ(0xDCDCDCu, Pixel(x, y + line - 1));
        // The second line of the box belongs to the angles. Without them the ground two pixels
        // below the first line is white again; with them the grey reaches down to twice the line
        // height.
        EXPECT_EQ(angles ? 0xDCDCDCu : 0xFFFFFFu, Pixel(x, y + line + 2));
        EXPECT_EQ(angles ? 0xDCDCDCu : 0xFFFFFFu, Pixel(x, y + 2 * line - 1));
        EXPECT_EQ(0xFFFFFFu, Pixel(x, y + 2 * line + 1));
        const int secondLine = CountInk(x, y + line, x + 150, y + 2 * line);
        if (angles)
            EXPECT_GT(secondLine, 20);
        else
            EXPECT_EQ(0, secondLine);
    }
}

// Each axis is checked by one pixel on it, at a distance from the point. Axes that the view or the
// label hides are left out, so the test does not depend on how the section's axes happen to be
// turned.
TEST_F(LabelPictureTest, AColdSpringShowsItsLocalAxesOverThePicture)
{
    // Along -x, so that the run's own axis points left, away from the label
    // that covers what lies right of and below the point.
    TSuperElement* run = AddRun(1, 2, CVector3D(3000, 1000, 0), {CVector3D(-1000, 0, 0), CVector3D(-1000, 0, 0)});
    Put<TRastag>(run->GetSection(1))->RastagRM1 = 1;
    CVector3D e[3];
    run->GetSectionAxesAt(1, e[0], e[1], e[2]);
    {
        QPainter painter(&image);
        view.DrawColdSpringLabels(&painter);
    }
    // Red, green and blue in packed order, for the first, second and third axis.
    const std::uint32_t colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    const CVector3D p = run->GetSection(1)->Coordinates;
    const auto [px, py] = At(p);
    int seen = 0;
    for (int k = 0; k < 3; ++k) {
        const auto [x, y] = At(p + e[k] * 200.0f); // 20 pixels out along the axis
        // The axes have unit length, so a projection under 0.9 means the axis is tilted towards
        // the viewer and its drawn end falls short of the probed 20 pixels.
        if (std::hypot(e[k].x, e[k].y) < 0.9f || (x >= px && y >= py))
            continue; // seen end-on, or under the label
        ++seen;
        EXPECT_EQ(colours[k], ToPacked(Pixel(x, y))) << k;
    }
    // Guards against a loop that skips all three axes and so checks nothing.
    EXPECT_GE(seen, 1);
    // The label still stands at the point, and nothing lies between the axes.
    EXPECT_EQ(0xDCDCDCu, Pixel(px + 2, py + 2));
    // The sum of the axes points between them, where the picture must be blank. The check is
    // skipped when that spot falls into the area right of and below the point, which belongs to
    // the label.
    const auto [x, y] = At(p + Normalize(e[0] + e[1] + e[2]) * 200.0f);
    if (x < px || y < py) {
        EXPECT_EQ(0xFFFFFFu, Pixel(x, y));
    }
}
