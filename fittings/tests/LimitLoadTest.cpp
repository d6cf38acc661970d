#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Cp1251Assert.h"
#include "LimitLoad.h"

namespace {

TLimitLoadSteps ReadText(const std::string& text)
{
    std::FILE* stream = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), stream);
    std::rewind(stream);
    TLimitLoadSteps steps;
    ReadLimitLoadFile(stream, steps);
    std::fclose(stream);
    return steps;
}

TLimitLoadSteps Curve(std::initializer_list<double> q, std::initializer_list<double> e)
{
    TLimitLoadSteps steps;
    steps.Q = q;
    steps.E = e;
    steps.W.assign(steps.Q.size(), 0);
    return steps;
}

} // namespace

TEST(LimitLoadFile, ReadsFieldsOneTwoFiveUpToTheCountOrTheLines)
{
    const TLimitLoadSteps steps = ReadText("3 steps\n1.5 0.01 9 9 0.25\n2e0 x\n3 0.03 7 7 -1.5\n4 4 4 4 4\n");
    ASSERT_EQ(3u, steps.GetCount());
    EXPECT_EQ(1.5, steps.Q[0]);
    EXPECT_EQ(0.01, steps.E[0]);
    EXPECT_EQ(0.25, steps.W[0]);
    // A field that is no number and fields that are missing count as 0.
    EXPECT_EQ(2.0, steps.Q[1]);
    EXPECT_EQ(0.0, steps.E[1]);
    EXPECT_EQ(0.0, steps.W[1]);
    EXPECT_EQ(-1.5, steps.W[2]);
    // Only a blank parts fields: a tab stays inside the first one.
    const TLimitLoadSteps tabbed = ReadText("1\n1\t2 3 4 5 6\n");
    ASSERT_EQ(1u, tabbed.GetCount());
    EXPECT_EQ(1.0, tabbed.Q[0]);
    EXPECT_EQ(3.0, tabbed.E[0]);
    EXPECT_EQ(6.0, tabbed.W[0]);
    // Fewer lines than announced: the steps read; a huge count costs nothing.
    EXPECT_EQ(1u, ReadText("2000000000\n1 2 3 4 5\n").GetCount());
    EXPECT_EQ(0u, ReadText("-4\n1 2 3 4 5\n").GetCount());
    EXPECT_EQ(0u, ReadText("").GetCount());
}

TEST(LimitLoadTes, CrossingInsideASegmentAndOnTheLastExtension)
{
    // s = 2; the segment from (1, 1) to (2, 4): g = 3, c = -2, x = 2, y = 4.
    TLimitLoadResult r = ComputeLimitLoad(Curve({0, 1, 2}, {0, 1, 4}));
    EXPECT_DOUBLE_EQ(2, r.Slope);
    EXPECT_DOUBLE_EQ(2, r.Tes);
    double x = 0, y = 0;
    EXPECT_TRUE(IntersectTesLine(2, 1, 1, 2, 4, x, y));
    EXPECT_DOUBLE_EQ(4, y);
    // s = 2 again; the later segments' line e = 1.5 q - 0.5 meets e = 2 q
    // only at q = -1, outside every segment: the last one's extension counts.
    r = ComputeLimitLoad(Curve({0, 1, 2, 3}, {0, 1, 2.5, 4}));
    EXPECT_DOUBLE_EQ(-1, r.Tes);
    EXPECT_FALSE(IntersectTesLine(2, 2, 2.5, 3, 4, x, y));
    // Two steps, or fewer: no crossing sought.
    EXPECT_EQ(0, ComputeLimitLoad(Curve({0, 1}, {0, 1})).Tes);
    EXPECT_EQ(0, ComputeLimitLoad(Curve({1}, {1})).Tes);
}

TEST(LimitLoadTes, EqualFirstLoadsGiveNoSlopeAndNoTesLine)
{
    const TLimitLoadSteps steps = Curve({1, 1, 2, 3}, {0, 1, 4, 9});
    const TLimitLoadResult r = ComputeLimitLoad(steps);
    EXPECT_FALSE(r.HasSlope);
    EXPECT_EQ(0, r.Tes);
    TReportPage page;
    ComposeLimitLoadReport(steps, r, page);
    const auto& items = page.Bands.at(0).Items;
    const auto chart = std::find_if(items.begin(), items.end(), [](const TReportBandItem& i) { return i.Kind == TReportBandItem::Chart; });
    ASSERT_NE(items.end(), chart);
    EXPECT_EQ(2u, chart->Plot.Series.size()); // the curve and the elastic line
}

TEST(LimitLoadRate, FirstOfEqualMaximaAndItsStepFromZero)
{
    TLimitLoadSteps steps = Curve({1, 2, 3, 4}, {0, 1, 2, 3});
    steps.W = {0.1, 0.5, 0.5, 0.3};
    const TLimitLoadResult r = ComputeLimitLoad(steps);
    EXPECT_EQ(2, r.RateLoad);
    EXPECT_EQ(1, r.RateStep);
    EXPECT_EQ(0.5, r.RateMax);
    EXPECT_EQ(4, r.LoadMax);
    TReportPage page;
    ComposeLimitLoadReport(steps, r, page);
    const TReportBandItem& table = page.Bands.at(0).Items.at(1);
    ASSERT_EQ(TReportBandItem::Table, table.Kind);
    EXPECT_TEXT_EQ("Предельное значение параметра нагрузки q", table.Grid.Cell(1, 0).Text);
    EXPECT_TEXT_EQ("2 (1)", table.Grid.Cell(1, 2).Text);
    EXPECT_FALSE(page.MarkExceedances);
    // No positive rate: all stay 0.
    steps.W = {0, -1, 0, 0};
    const TLimitLoadResult none = ComputeLimitLoad(steps);
    EXPECT_EQ(0, none.RateLoad);
    EXPECT_EQ(0, none.RateStep);
}

TEST(LimitLoadReport, ChartsHoldTheCurvesAndGuideLines)
{
    TLimitLoadSteps steps = Curve({0, 1, 2}, {0, 1, 4});
    steps.W = {0, 0.5, 0.25};
    TReportPage page;
    ComposeLimitLoadReport(steps, ComputeLimitLoad(steps), page);
    std::vector<const TReportChart*> charts;
    for (const TReportBandItem& item : page.Bands.at(0).Items)
        if (item.Kind == TReportBandItem::Chart)
            charts.push_back(&item.Plot);
    ASSERT_EQ(2u, charts.size());
    const TReportSeries& emax = charts[0]->Series.at(0);
    EXPECT_EQ("Emax", emax.Title);
    EXPECT_EQ(std::vector<double>({0, 1, 4}), emax.X);
    EXPECT_EQ(std::vector<double>({0, 1, 2}), emax.Y);
    EXPECT_EQ(255u, emax.Color);
    // The TES line to (s qmax, qmax) = (4, 2), the elastic line to (2, 2).
    EXPECT_EQ(std::vector<double>({0, 2}), charts[0]->Series.at(1).X);
    EXPECT_EQ(std::vector<double>({0, 4}), charts[0]->Series.at(2).X);
    EXPECT_TRUE(charts[0]->Series.at(2).Dashed);
    // The rate's horizontal and vertical guides meet at (1, 0.5).
    EXPECT_EQ(std::vector<double>({0.5, 0.5}), charts[1]->Series.at(1).Y);
    EXPECT_EQ(std::vector<double>({1, 1}), charts[1]->Series.at(2).X);
    EXPECT_EQ("dCp/dP", charts[1]->Series.at(0).Title);
}
