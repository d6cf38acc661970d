// The through-wall stress view on a pipe whose static result is written as
// the solver leaves it and read back: bands, extremes, labels by click,
// relative values and the graph along one radius.
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "Armature.h"
#include "Cp1251Assert.h"
#include "DocumentFixture.h"
#include "OffscreenViewHost.h"
#include "PipelineViewFixture.h"
#include "SectionView.h"
#include "ViewDialogs.h"

namespace {

constexpr float Pi = 3.14159265f;

// What the graph window was given.
class TRecordingGraph : public TGraphWindow {
public:
    explicit TRecordingGraph(std::vector<TGraphContent>& log) : Log(log) { Log.emplace_back(); }
    void SetBottomAxisTitle(const std::string& text) override { Log.back().BottomAxisTitle = text; }
    void SetTitleLines(const std::string& text) override { Log.back().TitleLines = text; }
    void SetFootLines(const std::string& text) override { Log.back().FootLines = text; }
    void AddSeries(const TGraphSeries& series) override { Log.back().Series.push_back(series); }
    void ShowModal() override {}
    void ShowAsMDIChild() override { ADD_FAILURE() << "the stress graph shown as a child window"; }
    std::vector<TGraphContent>& Log;
};

uint32_t Rgb(uint32_t packed)
{
    return ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
}

} // namespace

class SectionViewTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        SetShellServices(&shell);
        base = ScratchResultPath("wall");
        set.DisplacementCodes = {2};
        set.ForceCodes = {2};
        set.StressCodes = {1};
        set.LoadCodes = {1};
        set.Supports = 0;
        // Along X: an axial force and a moment about Y at both ends, so the
        // stress is largest at angle 0 and smallest at 180 degrees.
        set.Force = [](int, int) { return std::array<float, 12>{40, 0, 0, 0, 0.4f, 0, 40, 0, 0, 0, 0.4f, 0}; };
        set.Stress = [this](int, int) { return std::array<float, 4>{10, allowable, 10, allowable}; };
    }
    void TearDown() override
    {
        GetViewDialogs().AskAngle = nullptr;
        SetGraphWindowFactory(nullptr);
        StaticResults = nullptr;
        view.reset();
        statics.reset();
        TResStac::DeleteResultFiles(base);
        SetShellServices(nullptr);
        PipelineViewTest::TearDown();
    }

    // A run of thick pipes 100 x 40 along X (radial stations 1 mm apart) (the first two legs), the section
    // between them picked, the second leg current; segment stands in for a leg.
    void Make(std::function<TSegment*()> second = [] { return Pipe(100.0f, 40.0f); })
    {
        run = LRun({[] { return Pipe(100.0f, 40.0f); }, second, [] { return Pipe(100.0f, 40.0f); },
                    [] { return Pipe(100.0f, 40.0f); }});
        Open(run->GetSection(1), run->GetSection(1)->GetSegment());
    }
    // The result written for the run as it stands, read back, and the view
    // opened on a picked section with a current segment.
    void Open(TSection* section, TSegment* segment)
    {
        document.NormCode = 7;
        set.Points = run->ResultPointCount();
        set.Elements = set.Points - 1;
        ASSERT_TRUE(set.Save(base));
        statics = std::make_unique<TResStac>(base, &document);
        StaticResults = statics.get();
        document.SetCurrentSection(section);
        document.SelectSegment(segment);
        view = std::make_unique<TSectionView>(&host);
        view->FDocument = &document;
        view->InitContext();
        ASSERT_TRUE(view->HasContext());
        view->CaptionsShown = false;
        view->SetTopColor(0xFFFFFF);
        view->SetBottomColor(0xFFFFFF);
        view->ResizeView(300, 300);
        view->SetResult({1, 0, -1, 0});
    }
    // Window point (y from the top) of a point of the section plane.
    TWindowPoint WindowOf(float r, float degrees) const
    {
        const float a = degrees * Pi / 180.0f;
        return view->Camera.ToWindow(CVector3D(r * std::cos(a), r * std::sin(a), 0.0f), false);
    }
    uint32_t ShownAt(float r, float degrees) const
    {
        const TWindowPoint w = WindowOf(r, degrees);
        return host.ShownPixel(WindowPointX(w), WindowPointY(w));
    }
    void Click(float r, float degrees, int dx = 0, int dy = 0)
    {
        const TWindowPoint w = WindowOf(r, degrees);
        view->LeftButtonUp(0, MakeWindowPoint(WindowPointX(w) + dx, WindowPointY(w) + dy));
    }
    std::vector<TGraphContent> GraphFor(float degrees)
    {
        std::vector<TGraphContent> log;
        SetGraphWindowFactory([&log] { return std::make_unique<TRecordingGraph>(log); });
        GetViewDialogs().AskAngle = [degrees](float& value) {
            value = degrees;
            return true;
        };
        view->ShowThroughWallGraph();
        return log;
    }

    TRecordingShell shell;
    std::string base;
    TStaticResultSet set;
    float allowable = 200.0f;
    std::unique_ptr<TResStac> statics;
    TSuperElement* run = nullptr;
    TOffscreenViewHost host;
    std::unique_ptr<TSectionView> view;
};

TEST_F(SectionViewTest, ExtremesLieOnTheOuterCircleWhereTheMomentPullsAndPushes)
{
    Make();
    ASSERT_NE(view->FElementRecord, nullptr);
    // The leg that starts at the picked vertex is current: its first element, start end.
    EXPECT_EQ(view->FElementRecord, &StaticResults->RunResults[0].Elements[1]);
    EXPECT_EQ(view->FRecordEnd, 0);
    EXPECT_FLOAT_EQ(view->FMaxPoint.x, 50.0f);
    EXPECT_NEAR(view->FMaxPoint.y, 0.0f, 1e-5f);
    EXPECT_NEAR(view->FMinPoint.x, -50.0f, 1e-4f);
    EXPECT_NEAR(view->FMinPoint.y, 0.0f, 1e-3f);
    EXPECT_GT(view->FMaxPoint.z, view->FMinPoint.z);
    // Labels hold the two extremes; the bands span them.
    ASSERT_EQ(view->FValueLabels.size(), 2u);
    EXPECT_EQ(view->FValueLabels[0], view->FMinPoint);
    EXPECT_EQ(view->FValueLabels[1], view->FMaxPoint);
    EXPECT_FLOAT_EQ(view->ColorBands.Bounds[0], view->FMinPoint.z);
    EXPECT_FLOAT_EQ(view->ColorBands.Bounds[view->ColorBands.Count], view->FMaxPoint.z);
    // The unit caption of the stress group.
    EXPECT_NE(view->CaptionLines.find("ПОСТ-СТАЦ. Расчётные напряжения ("), std::string::npos);
    EXPECT_NE(view->CaptionLines.find("Эквивалентные напряжения от всех нагрузок."), std::string::npos);
}

TEST_F(SectionViewTest, BandColoursFollowTheValuesRoundTheAnnulusAndNothingOutsideIt)
{
    Make();
    view->FShowMinMax = false;
    view->ClearValueLabels();
    const uint32_t lowest = Rgb(view->ColorBands.Colors[0]);
    const uint32_t highest = Rgb(view->ColorBands.Colors[view->ColorBands.Count - 1]);
    const float r = 49.5f;
    EXPECT_EQ(ShownAt(r, 1.0f), highest);
    EXPECT_EQ(ShownAt(r, 359.0f), highest);
    EXPECT_EQ(ShownAt(r, 179.0f), lowest);
    // At 90 degrees the moment adds nothing: the middle of the range.
    float middle = 0.0f;
    ASSERT_TRUE(view->ValueAt(r, Pi / 2, middle));
    EXPECT_NEAR(middle, 0.5f * (view->FMinPoint.z + view->FMaxPoint.z), 0.02f * view->FMaxPoint.z);
    EXPECT_EQ(ShownAt(r, 90.0f), Rgb(view->ColorBands.ColorOf(middle)));
    // The bore and the outside stay background.
    EXPECT_EQ(ShownAt(0.0f, 0.0f), 0xFFFFFFu);
    EXPECT_EQ(ShownAt(8.0f, 45.0f), 0xFFFFFFu);
    EXPECT_EQ(ShownAt(55.0f, 45.0f), 0xFFFFFFu);
}

TEST_F(SectionViewTest, MarkersShowAtTheExtremesOnlyWhileMinMaxIsOn)
{
    Make();
    view->ClearValueLabels();
    const auto around = [&](float degrees) {
        std::vector<uint32_t> pixels;
        const TWindowPoint w = WindowOf(50.0f, degrees);
        for (int dx = -8; dx <= 8; ++dx)
            for (int dy = -8; dy <= 8; ++dy)
                pixels.push_back(host.ShownPixel(WindowPointX(w) + dx, WindowPointY(w) + dy));
        return pixels;
    };
    const std::vector<uint32_t> maxOn = around(0.0f), minOn = around(180.0f), elsewhereOn = around(90.0f);
    TActionBinding binding;
    view->ShowMinMaxUpdate(binding);
    EXPECT_EQ(binding.GetChecked(), 1);
    view->ShowMinMaxExecute();
    view->ShowMinMaxUpdate(binding);
    EXPECT_EQ(binding.GetChecked(), 0);
    EXPECT_NE(around(0.0f), maxOn);
    EXPECT_NE(around(180.0f), minOn);
    EXPECT_EQ(around(90.0f), elsewhereOn);
}

TEST_F(SectionViewTest, AClickSnapsToTheNearestGridPointWithinFivePixelsAndTogglesItsLabel)
{
    Make();
    ASSERT_EQ(view->FValueLabels.size(), 2u);
    const CVector3D minimum = view->FMinPoint;
    // The place of the minimum: its label goes, and comes back at the end.
    Click(49.7f, 180.0f);
    ASSERT_EQ(view->FValueLabels.size(), 1u);
    EXPECT_EQ(view->FValueLabels[0], view->FMaxPoint);
    Click(49.7f, 180.0f);
    ASSERT_EQ(view->FValueLabels.size(), 2u);
    EXPECT_EQ(view->FValueLabels[1], minimum);
    // Zoomed so that the angle stations lie about 14 pixels apart at r = 48.
    view->Camera.Scale *= 2.0f;
    view->Redraw();
    Click(48.0f, 30.5f);  // some 2 pixels off station 30 degrees: taken
    ASSERT_EQ(view->FValueLabels.size(), 3u);
    EXPECT_FLOAT_EQ(view->FValueLabels[2].x, view->RadiusAt(38) * std::cos(10 * SectionAngleStep));
    EXPECT_FLOAT_EQ(view->FValueLabels[2].y, view->RadiusAt(38) * std::sin(10 * SectionAngleStep));
    Click(48.0f, 29.6f);  // the same station again takes it off
    EXPECT_EQ(view->FValueLabels.size(), 2u);
    // Nearly halfway between stations: the nearest lies 6 pixels away.
    Click(48.0f, 31.4f);
    Click(48.0f, 28.6f);
    EXPECT_EQ(view->FValueLabels.size(), 2u);
    // Exactly on either circle is the wall; the bore and beyond the rim are not.
    for (const float r : {10.0f, 50.0f}) {
        CVector3D w(0.0f, r, 0.0f);
        view->Camera.Transform(w);
        view->ToggleValueLabel(w.x, w.y);
        ASSERT_EQ(view->FValueLabels.size(), 3u) << r;
        EXPECT_NEAR(view->FValueLabels[2].y, r, 1e-4f);
        view->ToggleValueLabel(w.x, w.y);
    }
    Click(5.0f, 30.0f);
    Click(60.0f, 30.0f);
    EXPECT_EQ(view->FValueLabels.size(), 2u);
    EXPECT_EQ(view->FValueLabels.size(), 2u);
    // Esc empties the list.
    view->KeyPressed(VirtualKeyEscape, 0);
    EXPECT_TRUE(view->FValueLabels.empty());
}

TEST_F(SectionViewTest, RelativeValuesAreDividedByTheAllowableAndLabelledWithTwoDecimals)
{
    Make();
    const CVector3D stress = view->FMaxPoint;
    TActionBinding binding;
    view->OtnSigUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    view->OtnSigExecute();
    view->OtnSigUpdate(binding);
    EXPECT_EQ(binding.GetChecked(), 1);
    EXPECT_FLOAT_EQ(view->FMaxPoint.z, stress.z / allowable);
    EXPECT_EQ(view->LegendFormat, "%3.2f");
    EXPECT_FLOAT_EQ(view->ValueDivisor, 1.0f);
    EXPECT_TRUE(view->LegendTitle.empty());
    EXPECT_EQ(view->CaptionLines.rfind("ПОСТ-СТАЦ. Относительные напряжения.\r\n", 0), 0u);
    const std::vector<std::string> texts = view->ValueLabelTexts();
    ASSERT_EQ(texts.size(), 2u);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%3.2f", static_cast<double>(stress.z / allowable));
    EXPECT_EQ(texts[1], expected);
    EXPECT_EQ(texts[1].size() - texts[1].find('.'), 3u);
    // Off again: the stress unit's divisor and format come back.
    view->OtnSigExecute();
    EXPECT_FLOAT_EQ(view->FMaxPoint.z, stress.z);
    EXPECT_FLOAT_EQ(view->ValueDivisor, PipelineUnitGroups[6].GetCurrentFactor());
    // From code 10 on no relative form: disabled and shown unchecked though set.
    view->FOtnSig = true;
    for (int code : {10, 11}) {
        view->ShowStage(code);
        view->OtnSigUpdate(binding);
        EXPECT_FALSE(binding.GetEnabled()) << code;
        EXPECT_EQ(binding.GetChecked(), 0) << code;
    }
}

TEST_F(SectionViewTest, AZeroAllowableLeavesThePointsWithoutARelativeValue)
{
    allowable = 0.0f;
    Make();
    view->OtnSigExecute();
    EXPECT_FALSE(view->FHasExtremes);
    EXPECT_TRUE(view->FValueLabels.empty());
    EXPECT_TRUE(view->ValueLabelTexts().empty());
    view->Redraw();
    EXPECT_EQ(ShownAt(49.5f, 1.0f), 0xFFFFFFu);
    EXPECT_EQ(ShownAt(49.5f, 179.0f), 0xFFFFFFu);
    Click(50.0f, 0.0f);
    EXPECT_TRUE(view->FValueLabels.empty());
    const std::vector<TGraphContent> log = GraphFor(0.0f);
    ASSERT_EQ(log.size(), 1u);
    ASSERT_EQ(log[0].Series.size(), 1u);
    EXPECT_TRUE(log[0].Series[0].Points.empty());
}

TEST_F(SectionViewTest, StageTenReadsTheElementRecordOfThePickedSection)
{
    Make();
    // A view that shows code 10 first still has a record and values.
    TSectionView fresh(&host);
    fresh.FDocument = &document;
    fresh.ShowStage(10);
    ASSERT_NE(fresh.FElementRecord, nullptr);
    EXPECT_EQ(fresh.FElementRecord, &StaticResults->RunResults[0].Elements[1]);
    EXPECT_TRUE(fresh.FHasExtremes);
    EXPECT_EQ(fresh.FValueLabels.size(), 2u);
}

TEST_F(SectionViewTest, TheGraphHasFortyOnePointsFromTheBoreToTheRimAndAngle360IsAngle0)
{
    Make();
    const std::vector<TGraphContent> at0 = GraphFor(0.0f);
    ASSERT_EQ(at0.size(), 1u);
    EXPECT_TEXT_EQ("Напряжения по толщине", at0[0].TitleLines);
    EXPECT_TEXT_EQ("Радиус трубы, мм", at0[0].BottomAxisTitle);
    EXPECT_EQ(at0[0].FootLines, view->CaptionLines);
    ASSERT_EQ(at0[0].Series.size(), 1u);
    const TGraphSeries& series = at0[0].Series[0];
    EXPECT_TEXT_EQ("Sр, Мпа", series.Title);
    EXPECT_EQ(series.Color, 0x0000FFu);
    ASSERT_EQ(series.Points.size(), 41u);
    EXPECT_FLOAT_EQ(series.Points.front().first, 10.0f);
    EXPECT_FLOAT_EQ(series.Points.back().first, 50.0f);
    EXPECT_FLOAT_EQ(series.Points[20].first, 30.0f);
    // At angle 0 the moment pulls: the stress grows outwards, its end the maximum.
    for (std::size_t i = 1; i < series.Points.size(); ++i)
        EXPECT_GT(series.Points[i].second, series.Points[i - 1].second) << i;
    EXPECT_FLOAT_EQ(series.Points.back().second, view->FMaxPoint.z);
    const std::vector<TGraphContent> at360 = GraphFor(360.0f);
    ASSERT_EQ(at360.size(), 1u);
    ASSERT_EQ(at360[0].Series[0].Points.size(), 41u);
    for (std::size_t i = 0; i < 41; ++i) {
        EXPECT_FLOAT_EQ(at360[0].Series[0].Points[i].first, series.Points[i].first);
        EXPECT_NEAR(at360[0].Series[0].Points[i].second, series.Points[i].second, 1e-4f * series.Points[i].second);
    }
    // Cancelled: no window.
    GetViewDialogs().AskAngle = [](float&) { return false; };
    std::vector<TGraphContent> none;
    SetGraphWindowFactory([&none] { return std::make_unique<TRecordingGraph>(none); });
    view->ShowThroughWallGraph();
    EXPECT_TRUE(none.empty());
}

TEST_F(SectionViewTest, ASegmentThatIsNoPipeGivesAnEmptyPictureBoundByTheOrigin)
{
    Make([] { return new TArmature(); });
    EXPECT_EQ(view->ShownPipe(), nullptr);
    EXPECT_FALSE(view->FHasExtremes);
    view->FitAll();
    EXPECT_EQ(view->BoundsMin, CVector3D(0, 0, 0));
    EXPECT_EQ(view->BoundsMax, CVector3D(0, 0, 0));
    view->Redraw();
    // Where the annulus would be (the legend keeps the top right corner).
    for (int x = 70; x < 230; x += 7)
        for (int y = 70; y < 230; y += 7)
            ASSERT_EQ(host.ShownPixel(x, y), 0xFFFFFFu) << x << ", " << y;
}

TEST_F(SectionViewTest, WithoutAPickedSectionOnlyTheCaptionsAreThere)
{
    Make();
    document.SetCurrentSection(nullptr);
    view->RefreshStage();
    EXPECT_EQ(view->FSection, nullptr);
    EXPECT_TEXT_EQ("Напряжение по толщине (сечение не выбрано)", view->WindowCaption());
    EXPECT_FALSE(view->CaptionLines.empty());
    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f})
        EXPECT_EQ(ShownAt(49.5f, degrees), 0xFFFFFFu) << degrees;
}

TEST_F(SectionViewTest, CtrlWithoutShiftConsumesTheRightButton)
{
    Make();
    EXPECT_TRUE(view->RightButtonDown(KeyCtrl, MakeWindowPoint(10, 10)));
    EXPECT_TRUE(view->RightButtonUp(KeyCtrl, MakeWindowPoint(10, 10)));
    EXPECT_FALSE(view->Dragging);
}

TEST_F(SectionViewTest, TheStageDialogOpensAtTheShownCodeAndShowsTheChosenOne)
{
    Make();
    std::vector<std::int32_t> opened;
    SetShowStressDialog([&opened](std::int32_t& code) {
        opened.push_back(code);
        if (code != 1)
            return false;
        code = 24;
        return true;
    });
    view->ShowStressExecute();
    EXPECT_EQ(view->FStage, 24);
    EXPECT_NE(view->CaptionLines.find("От давления. Эквивалентные."), std::string::npos);
    view->ShowStressExecute();  // cancelled: the stage stays
    EXPECT_EQ(view->FStage, 24);
    const std::vector<std::int32_t> expected = {1, 24};
    EXPECT_EQ(opened, expected);
    SetShowStressDialog(nullptr);
    view->ShowStressExecute();
    EXPECT_EQ(view->FStage, 24);
}

namespace {
struct TRecordCase {
    const char* Name;
    bool Elbow;
    int Section;  // -1: the elbow's middle
    int SegmentOf; // the current segment: the one starting at this section
    int Element;
    int End;
};
} // namespace

class SectionRecordTest : public SectionViewTest, public testing::WithParamInterface<TRecordCase> {
protected:
    void SetUp() override
    {
        SectionViewTest::SetUp();
        // A parameterised test's name holds a slash: no file name of it.
        base = testing::TempDir() + "kestrune_section_record_" + GetParam().Name;
    }
};

TEST_P(SectionRecordTest, TheElementRecordIsTheOneAtThePickedSectionOnTheCurrentSegmentsSide)
{
    const TRecordCase& c = GetParam();
    run = c.Elbow ? ElbowRun() : LRun({[] { return Pipe(100.0f, 40.0f); }, [] { return Pipe(100.0f, 40.0f); },
                                       [] { return Pipe(100.0f, 40.0f); }, [] { return Pipe(100.0f, 40.0f); }});
    TSection* section = c.Section >= 0 ? run->GetSection(c.Section)
                                       : dynamic_cast<TElbow*>(run->GetSection(1)->GetSegment())->GetMiddleSection();
    Open(section, run->GetSection(c.SegmentOf)->GetSegment());
    ASSERT_NE(view->FElementRecord, nullptr);
    EXPECT_EQ(view->FElementRecord, &StaticResults->RunResults[0].Elements[static_cast<std::size_t>(c.Element)]);
    EXPECT_EQ(view->FRecordEnd, c.End);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionRecordTest,
    testing::Values(TRecordCase{"VertexLegStartingThere", false, 1, 1, 1, 0},
                    TRecordCase{"VertexLegEndingThere", false, 1, 0, 0, 1},
                    TRecordCase{"FirstSection", false, 0, 0, 0, 0},
                    TRecordCase{"LastSection", false, 4, 3, 3, 1},
                    TRecordCase{"ElbowStartElbowCurrent", true, 1, 1, 1, 0},
                    TRecordCase{"ElbowStartLegBefore", true, 1, 0, 0, 1},
                    // Result points 2 to 4 lie on the arc; its middle is point 3.
                    TRecordCase{"ElbowMiddle", true, -1, 1, 2, 1},
                    TRecordCase{"AfterTheElbow", true, 2, 2, 5, 0}),
    [](const testing::TestParamInfo<TRecordCase>& info) { return std::string(info.param.Name); });
