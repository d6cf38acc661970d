// Graphs of one section's results over the time steps of a dynamic result
// read from its file.
#include <memory>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "Colors.h"
#include "GraphPort.h"
#include "StaticResultFixture.h"
#include "UnitGroup.h"

namespace {

class TRecordingGraph : public TGraphWindow {
public:
    explicit TRecordingGraph(TGraphContent& into) : Into(into) {}
    void SetBottomAxisTitle(const std::string& text) override { Into.BottomAxisTitle = text; }
    void SetTitleLines(const std::string& text) override { Into.TitleLines = text; }
    void SetFootLines(const std::string& text) override { Into.FootLines = text; }
    void AddSeries(const TGraphSeries& series) override { Into.Series.push_back(series); }
    void ShowModal() override { ++ShownModal; }
    // The window is the main window's from here on; nothing else holds it.
    void ShowAsMDIChild() override
    {
        ++Shown;
        delete this;
    }
    TGraphContent& Into;
    static inline int Shown = 0;
    static inline int ShownModal = 0;
};

std::string Titled(const char* format, int group)
{
    char text[128];
    std::snprintf(text, sizeof text, format, GetPipelineUnitGroup(group)->GetCurrentName());
    return text;
}

} // namespace

class ResultGraphTest : public ResultModesTest {
protected:
    void SetUp() override
    {
        ResultModesTest::SetUp();
        MakeModel();
        // Two time steps of motions: at step s point p moves by (s + 1) p
        // along Y and turns by (s + 1) p / 1000 about Z; velocities 10 and
        // accelerations 100 times that.
        const std::vector<std::int32_t> words = {0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TResultFileWriter file;
        file.Head(202505, words);
        for (int s = 0; s < 2; ++s)
            for (float factor : {1.0f, 10.0f, 100.0f})
                for (int p = 0; p < Points; ++p) {
                    const float v = factor * static_cast<float>((s + 1) * p);
                    file.Floats({0, v, 0, 0, 0, v / 1000});
                }
        ASSERT_TRUE(file.Save(base + ".rdyn"));
        dynamics = std::make_unique<TResDyn>(base, &document);
        DynamicResults = dynamics.get();
        document.DelTimeDyn = 0.5f;
        document.SelectRun(run);
        document.SetCurrentSection(run->GetSection(3));
        view.FResultChoice = {5, 1, -1, 0};
    }
    void TearDown() override
    {
        DynamicResults = nullptr;
        dynamics.reset();
        SetGraphWindowFactory(nullptr);
        ResultModesTest::TearDown();
    }
    std::unique_ptr<TResDyn> dynamics;
};

TEST_F(ResultGraphTest, EachMotionComponentIsOneSeriesInTheTablesColours)
{
    view.FQuantity = 1644;
    view.FDisplParam = 0;
    view.FViewAngle = true;
    const TGraphContent graph = view.ResultGraphContent();
    const char* const titles[6] = {"По X, %s", "По Y, %s", "По Z, %s", "Вокруг X, %s", "Вокруг Y, %s", "Вокруг Z, %s"};
    const int groups[6] = {24, 24, 24, 25, 25, 25};
    const std::uint32_t colours[6] = {0x0000FF, 0x008000, 0xFF0000, 0xFF00FF, 0x808000, 0x00FFFF};
    ASSERT_EQ(graph.Series.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const TGraphSeries& series = graph.Series[static_cast<std::size_t>(k)];
        EXPECT_EQ(series.Title, Titled(titles[k], groups[k]));
        EXPECT_EQ(series.Color, colours[k]);
        EXPECT_EQ(series.LineWidth, 2);
        ASSERT_EQ(series.Points.size(), 2u);
        EXPECT_FLOAT_EQ(series.Points[0].first, 0.0f);
        EXPECT_FLOAT_EQ(series.Points[1].first, 0.5f);
    }
    // Velocity along Y at point 3: 10 (s + 1) 3, in the shown unit.
    const float factor = GetPipelineUnitGroup(24)->GetCurrentFactor();
    EXPECT_FLOAT_EQ(graph.Series[1].Points[0].second, 30.0f / factor);
    EXPECT_FLOAT_EQ(graph.Series[1].Points[1].second, 60.0f / factor);
    EXPECT_FLOAT_EQ(graph.Series[0].Points[1].second, 0.0f);
    EXPECT_EQ(graph.BottomAxisTitle, "Время, сек");
    EXPECT_EQ(graph.TitleLines, view.BuildResultTitle());
    char foot[96];
    std::snprintf(foot, sizeof foot, "Участок №%d (%d - %d), сечение 3", run->GetNumber(), run->GetStartNode(),
                  run->GetEndNode());
    EXPECT_EQ(graph.FootLines, foot);
}

// A section picked alone (no run selected) shows its own run's values.
TEST_F(ResultGraphTest, ASectionPickedAloneShowsItsRunsValues)
{
    view.FQuantity = 1643;
    view.FDisplParam = 2;
    const TGraphContent selected = view.ResultGraphContent();
    document.ClearSelection();
    document.SetCurrentSection(run->GetSection(3));
    ASSERT_EQ(nullptr, document.GetCurrentRun());
    const TGraphContent alone = view.ResultGraphContent();
    ASSERT_EQ(1u, alone.Series.size());
    ASSERT_EQ(2u, alone.Series[0].Points.size());
    // Along Y at point 3, step 2: 2 x 3 in the shown unit.
    EXPECT_FLOAT_EQ(alone.Series[0].Points[1].second, 6.0f / GetPipelineUnitGroup(0)->GetCurrentFactor());
    EXPECT_EQ(selected.Series[0].Points, alone.Series[0].Points);
    EXPECT_EQ(selected.FootLines, alone.FootLines);
}

// Without values read the window still names its axis and its point: the
// vibration axis by the analysis setting, an elbow's middle by its elbow.
TEST_F(ResultModesTest, GraphAxisByTheVibrationSettingAndFootLineOfAnElbowsMiddle)
{
    run = ElbowRun();
    auto* elbow = dynamic_cast<TElbow*>(run->GetSection(1)->GetSegment());
    ASSERT_NE(nullptr, elbow);
    struct {
        int Kind;
        int VibrationSetting;
        bool Middle;
        const char* Axis;
        const char* Foot; // after the run's number and nodes
    } cases[] = {
        {4, 2, true, "Вынуждающая частота, Гц", "сечение 1 (отвод)"},
        {4, 1, false, "Собственная частота, Гц", "сечение 2"},
        {5, 0, true, "Время, сек", "сечение 1 (отвод)"},
    };
    view.FQuantity = 1643;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Foot);
        document.NRVib = c.VibrationSetting;
        document.SelectRun(run);
        document.SetCurrentSection(c.Middle ? elbow->GetMiddleSection() : run->GetSection(2));
        view.FResultChoice = {c.Kind, 1, -1, 0};
        const TGraphContent graph = view.ResultGraphContent();
        for (const TGraphSeries& series : graph.Series)
            EXPECT_TRUE(series.Points.empty());
        EXPECT_EQ(graph.BottomAxisTitle, c.Axis);
        char foot[96];
        std::snprintf(foot, sizeof foot, "Участок №%d (%d - %d), %s", run->GetNumber(), run->GetStartNode(),
                      run->GetEndNode(), c.Foot);
        EXPECT_EQ(graph.FootLines, foot);
    }
}

TEST_F(ResultGraphTest, OneChosenComponentAndNoAnglesWithoutTheFlag)
{
    struct TCase {
        int Param;
        bool Angles;
        std::vector<std::string> Titles;
    };
    const TCase cases[] = {
        {2, true, {Titled("По Y, %s", 0)}},
        {6, false, {Titled("Вокруг Z, %s", 4)}},
        {0, false, {Titled("По X, %s", 0), Titled("По Y, %s", 0), Titled("По Z, %s", 0)}},
    };
    view.FQuantity = 1643;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Param);
        view.FDisplParam = c.Param;
        view.FViewAngle = c.Angles;
        const TGraphContent graph = view.ResultGraphContent();
        ASSERT_EQ(graph.Series.size(), c.Titles.size());
        for (std::size_t i = 0; i < c.Titles.size(); ++i) {
            EXPECT_EQ(graph.Series[i].Title, c.Titles[i]);
            // The colours start again at red for the first series drawn.
            EXPECT_EQ(graph.Series[i].Color, std::vector<std::uint32_t>({0x0000FF, 0x008000, 0xFF0000})[i]);
        }
    }
    // The turn about Z at point 3, step 2: 6 / 1000 in the shown unit.
    view.FDisplParam = 6;
    const TGraphContent graph = view.ResultGraphContent();
    EXPECT_FLOAT_EQ(graph.Series[0].Points[1].second, 0.006f / GetPipelineUnitGroup(4)->GetCurrentFactor());
}

TEST_F(ResultGraphTest, TheCommandShowsTheWindowAndItsUpdateNeedsASectionAndAStep)
{
    // The window the view is given: left open among the document windows.
    TGraphContent shown;
    view.GraphFactory = [&shown] { return std::make_unique<TRecordingGraph>(shown); };
    TRecordingGraph::Shown = 0;
    TRecordingGraph::ShownModal = 0;
    view.FQuantity = 1643;
    view.BuildResultGraph();
    EXPECT_EQ(TRecordingGraph::Shown, 1);
    EXPECT_EQ(TRecordingGraph::ShownModal, 0);
    const TGraphContent expected = view.ResultGraphContent();
    ASSERT_EQ(shown.Series.size(), expected.Series.size());
    ASSERT_FALSE(shown.Series.empty());
    EXPECT_EQ(shown.Series[1].Points, expected.Series[1].Points);
    EXPECT_EQ(shown.BottomAxisTitle, "Время, сек");
    EXPECT_EQ(shown.FootLines, expected.FootLines);
    // Without a window nothing opens and nothing fails.
    view.GraphFactory = nullptr;
    view.BuildResultGraph();
    EXPECT_EQ(TRecordingGraph::Shown, 1);

    TActionBinding b;
    view.ShowDiagramUpdate(b);
    EXPECT_TRUE(b.GetEnabled());
    // Beyond the last step, a static result, no section, or support loads
    // where the section has no support: off.
    view.FResultChoice.Item = 3;
    view.ShowDiagramUpdate(b);
    EXPECT_FALSE(b.GetEnabled());
    view.FResultChoice = {1, 0, -1, 0};
    view.ShowDiagramUpdate(b);
    EXPECT_FALSE(b.GetEnabled());
    view.FResultChoice = {5, 1, -1, 0};
    view.FQuantity = 1647;
    view.ShowDiagramUpdate(b);
    EXPECT_FALSE(b.GetEnabled());
    document.SetCurrentSection(run->GetSection(2));
    view.ShowDiagramUpdate(b);
    EXPECT_TRUE(b.GetEnabled());
    document.SetCurrentSection(nullptr);
    view.ShowDiagramUpdate(b);
    EXPECT_FALSE(b.GetEnabled());
}

// Stresses of the two ends at a section: one series when they agree.
class StressGraphTest : public ResultModesTest {
protected:
    void Load(float jump)
    {
        MakeModel();
        // One stress set over two steps: element e carries 100 + 10 e at its
        // start and that plus 10 at its end, times (s + 1); the allowable 200.
        // jump lifts every start above the end before it.
        const std::vector<std::int32_t> words = {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
        TResultFileWriter file;
        file.Head(202505, words);
        for (int s = 0; s < 2; ++s)
            for (int e = 0; e < Elements; ++e) {
                const float k = static_cast<float>(s + 1);
                const float start = 100.0f + 10.0f * static_cast<float>(e);
                file.Floats({k * (start + jump), 200, k * (start + 10), 200});
            }
        // The maximum record of the set.
        file.Repeat(0.0f, 4 * Elements);
        ASSERT_TRUE(file.Save(base + ".rdyn"));
        dynamics = std::make_unique<TResDyn>(base, &document);
        DynamicResults = dynamics.get();
        document.SelectRun(run);
        document.SetCurrentSection(run->GetSection(2));
        view.FResultChoice = {5, 1, 0, 0};
        view.FQuantity = 1646;
    }
    void TearDown() override
    {
        DynamicResults = nullptr;
        dynamics.reset();
        ResultModesTest::TearDown();
    }
    std::unique_ptr<TResDyn> dynamics;
};

TEST_F(StressGraphTest, EndsThatDifferGiveTwoSeriesAndRatiosWhenRelative)
{
    Load(5.0f);
    TGraphContent graph = view.ResultGraphContent();
    ASSERT_EQ(graph.Series.size(), 2u);
    EXPECT_EQ(graph.Series[0].Title, Titled("Расч.напряжения(1),%s", 6));
    EXPECT_EQ(graph.Series[1].Title, Titled("Расч.напряжения(2),%s", 6));
    EXPECT_EQ(graph.Series[1].Color, 0x008000u);
    const float factor = GetPipelineUnitGroup(6)->GetCurrentFactor();
    ASSERT_EQ(graph.Series[0].Points.size(), 2u);
    // Left of section 2 the end of element 1, right of it the start of element 2.
    EXPECT_FLOAT_EQ(graph.Series[0].Points[1].second, 2 * 120.0f / factor);
    EXPECT_FLOAT_EQ(graph.Series[1].Points[1].second, 2 * 125.0f / factor);
    view.RelativeValues = true;
    graph = view.ResultGraphContent();
    ASSERT_EQ(graph.Series.size(), 2u);
    EXPECT_EQ(graph.Series[0].Title, "Отн.напряжения(1)");
    EXPECT_FLOAT_EQ(graph.Series[0].Points[0].second, 120.0f / 200.0f);
}

TEST_F(StressGraphTest, EndsThatAgreeGiveOneSeries)
{
    Load(0.0f);
    const TGraphContent graph = view.ResultGraphContent();
    ASSERT_EQ(graph.Series.size(), 1u);
    EXPECT_EQ(graph.Series[0].Title, Titled("Расч.напряжения,%s", 6));
    EXPECT_EQ(graph.Series[0].Color, 0x0000FFu);
}

TEST_F(ResultModesTest, ForceComponentsWhoseEndsDifferGetTwoShadesOfTheirColour)
{
    MakeModel();
    // One force set of two steps: element e carries Px 10 e at both ends
    // and 5 to 9 in the other components.
    const std::vector<std::int32_t> words = {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    TResultFileWriter file;
    file.Head(202505, words);
    for (int s = 0; s < 2; ++s)
        for (int e = 0; e < Elements; ++e)
            for (int half = 0; half < 2; ++half)
                file.Floats({10.0f * static_cast<float>(e), 5, 6, 7, 8, 9});
    ASSERT_TRUE(file.Save(base + ".rdyn"));
    TResDyn dynamics(base, &document);
    DynamicResults = &dynamics;
    document.SelectRun(run);
    document.SetCurrentSection(run->GetSection(2));
    view.FResultChoice = {5, 0, -1, 0};
    view.FQuantity = 1648;
    view.FForceWCS = true;
    view.FForceParam = 0;
    TGraphContent graph = view.ResultGraphContent();
    struct TExpected {
        const char* Title;
        int Group;
        std::uint32_t Colour;
    };
    const TExpected expected[] = {
        {"Px(1),%s", 9, LightenColorHsl(0x0000FF, 60)}, {"Px(2),%s", 9, DarkenColorHsl(0x0000FF, 20)},
        {"Py,%s", 9, 0x008000},  {"Pz,%s", 9, 0xFF0000},  {"Mx,%s", 10, 0xFF00FF},
        {"My,%s", 10, 0x808000}, {"Mz,%s", 10, 0x00FFFF},
    };
    ASSERT_EQ(graph.Series.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(graph.Series[i].Title, Titled(expected[i].Title, expected[i].Group));
        EXPECT_EQ(graph.Series[i].Color, expected[i].Colour);
        EXPECT_EQ(graph.Series[i].Points.size(), 2u);
    }
    const float factor = GetPipelineUnitGroup(9)->GetCurrentFactor();
    EXPECT_FLOAT_EQ(graph.Series[0].Points[0].second, 10.0f / factor);
    EXPECT_FLOAT_EQ(graph.Series[1].Points[0].second, 20.0f / factor);
    // One component chosen: its base colour is the first of the table.
    view.FForceParam = 3;
    graph = view.ResultGraphContent();
    ASSERT_EQ(graph.Series.size(), 1u);
    EXPECT_EQ(graph.Series[0].Title, Titled("Pz,%s", 9));
    EXPECT_EQ(graph.Series[0].Color, 0x0000FFu);
    DynamicResults = nullptr;
}

// A seismic action of three steps of displacements: the abscissae are time
// steps for an accelerogram (or no action record) and mode frequencies for
// a spectrum, which stop at the last mode there is.
TEST_F(ResultModesTest, SeismicAbscissaeByTheKindOfTheAction)
{
    MakeModel();
    std::vector<std::int32_t> words(25, 0);
    words[2] = 1;  // one action
    words[3] = 3;  // its displacement steps
    TResultFileWriter file;
    file.Head(202505, words);
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < Points; ++p)
            file.Floats({static_cast<float>(s + 1), 0, 0, 0, 0, 0});
    ASSERT_TRUE(file.Save(base + ".rsei"));
    TResSeism seismic(base, &document);
    ASSERT_EQ(seismic.GetActionCount(), 1);
    SeismicResults = &seismic;
    document.DelTimeSeiStep = 0.25f;
    document.SelectRun(run);
    document.SetCurrentSection(run->GetSection(1));
    view.FResultChoice = {3, 0, -1, 0};
    view.FQuantity = 1643;
    view.FDisplParam = 1;
    auto abscissae = [this](std::string& title) {
        const TGraphContent graph = view.ResultGraphContent();
        title = graph.BottomAxisTitle;
        std::vector<float> x;
        if (!graph.Series.empty())
            for (const auto& point : graph.Series[0].Points)
                x.push_back(point.first);
        return x;
    };
    std::string title;
    // No action record: time.
    EXPECT_EQ(abscissae(title), std::vector<float>({0.0f, 0.25f, 0.5f}));
    EXPECT_EQ(title, "Время, сек");

    auto* action = new TSeismAffect(SeismSpectrumModulus);
    document.SeismAffects.Append(action);
    auto* params = new TSeismParams();
    params->ActionNumber = 1;
    document.SeismParamsList.Append(params);
    // A spectrum without modes draws nothing; with two modes it stops there.
    EXPECT_TRUE(abscissae(title).empty());
    EXPECT_EQ(title, "Частота, Гц");
    TResFreq modes(base, &document);
    modes.SetFrequencies({3.0f, 7.0f});
    ModeResults = &modes;
    EXPECT_EQ(abscissae(title), std::vector<float>({3.0f, 7.0f}));
    const float factor = GetPipelineUnitGroup(0)->GetCurrentFactor();
    EXPECT_FLOAT_EQ(view.ResultGraphContent().Series[0].Points[1].second, 2.0f / factor);
    ModeResults = nullptr;
    SeismicResults = nullptr;
}

TEST_F(ResultModesTest, AtATeeTheTeesOwnStressIsOneSeries)
{
    TeeRuns();
    // One stress set over two steps: elements 100 to 130 from start to end,
    // the tee 50, all times (s + 1); the allowable 200.
    const std::vector<std::int32_t> words = {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    TResultFileWriter file;
    file.Head(202505, words);
    for (int s = 0; s < 2; ++s) {
        const float k = static_cast<float>(s + 1);
        for (int e = 0; e < 3; ++e)
            file.Floats({100 * k, 200, 130 * k, 200});
        file.Floats({50 * k, 200});
    }
    file.Repeat(0.0f, 3 * 4 + 2);
    ASSERT_TRUE(file.Save(base + ".rdyn"));
    TResDyn dynamics(base, &document);
    ASSERT_EQ(dynamics.GetStepCount(), 2);
    DynamicResults = &dynamics;
    TSuperElement* first = document.FindRun(1);
    ASSERT_NE(first, nullptr);
    document.SelectRun(first);
    document.SetCurrentSection(first->GetSection(1));
    view.FResultChoice = {5, 0, 0, 0};
    view.FQuantity = 1646;
    const TGraphContent graph = view.ResultGraphContent();
    ASSERT_EQ(graph.Series.size(), 1u);
    EXPECT_EQ(graph.Series[0].Title, Titled("Расч.напряжения,%s", 6));
    ASSERT_EQ(graph.Series[0].Points.size(), 2u);
    EXPECT_FLOAT_EQ(graph.Series[0].Points[1].second, 100.0f / GetPipelineUnitGroup(6)->GetCurrentFactor());
    EXPECT_EQ(graph.FootLines, "Тройник №2");
    DynamicResults = nullptr;
}

TEST_F(ResultModesTest, SupportLoadsGiveOneSeriesPerRestrainedDirection)
{
    MakeModel();
    const std::vector<std::int32_t> words = {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    TResultFileWriter file;
    file.Head(202505, words);
    for (int s = 0; s < 2; ++s)
        for (int e = 0; e < Elements; ++e)
            for (int half = 0; half < 2; ++half)
                file.Floats({0, 0, 10.0f * static_cast<float>(e), 0, 0, 0});
    ASSERT_TRUE(file.Save(base + ".rdyn"));
    TResDyn dynamics(base, &document);
    DynamicResults = &dynamics;
    document.SelectRun(run);
    document.SetCurrentSection(run->GetSection(2));
    view.FResultChoice = {5, 0, -1, 0};
    view.FQuantity = 1647;
    bool active[6] = {};
    support->GetActiveDirections(active);
    const char* const titles[6] = {"Px,%s", "Py,%s", "Pz,%s", "Mx,%s", "My,%s", "Mz,%s"};
    const std::uint32_t colours[6] = {0x0000FF, 0x008000, 0xFF0000, 0xFF00FF, 0x808000, 0x00FFFF};
    const TGraphContent graph = view.ResultGraphContent();
    std::size_t n = 0;
    for (int k = 0; k < 6; ++k) {
        if (!active[k])
            continue;
        ASSERT_LT(n, graph.Series.size());
        EXPECT_EQ(graph.Series[n].Title, Titled(titles[k], k < 3 ? 9 : 10));
        EXPECT_EQ(graph.Series[n].Color, colours[n]);
        EXPECT_EQ(graph.Series[n].Points.size(), 2u);
        ++n;
    }
    ASSERT_GT(n, 0u);
    EXPECT_EQ(graph.Series.size(), n);
    // Section 2 has no node: the foot names the run and the section.
    char foot[96];
    std::snprintf(foot, sizeof foot, "Участок №%d (%d - %d), сечение 2", run->GetNumber(), run->GetStartNode(),
                  run->GetEndNode());
    EXPECT_EQ(graph.FootLines, foot);
    DynamicResults = nullptr;
}
