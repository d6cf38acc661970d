// Graphs of one section's results over the time steps of a dynamic result
// read from its file.
#include <memory>
#include <string>
#include <vector>

#include "ActionBinding.h"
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
    void ShowModal() override { ++Shown; }
    TGraphContent& Into;
    static inline int Shown = 0;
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
    TGraphContent shown;
    SetGraphWindowFactory([&shown] { return std::make_unique<TRecordingGraph>(shown); });
    TRecordingGraph::Shown = 0;
    view.FQuantity = 1643;
    view.BuildResultGraph();
    EXPECT_EQ(TRecordingGraph::Shown, 1);
    EXPECT_EQ(shown.Series.size(), view.ResultGraphContent().Series.size());
    EXPECT_EQ(shown.BottomAxisTitle, "Время, сек");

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
