/*
 * Reads the steps of a limit-load run, derives two limit values from them and lays both out as a
 * report page with a table and two charts. ReadLimitLoadFile fills parallel vectors,
 * ComputeLimitLoad scans them, and ComposeLimitLoadReport draws the same steps together with the
 * computed result, so the two must come from one run. Strain is treated as a function of load
 * throughout, which makes a slope here strain per unit of load. No state is kept between the
 * calls.
 */
#include "LimitLoad.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "TextFields.h"
#include "TextTools.h"

namespace {

// The number that begins the text, as a C reader takes it; 0 when none does.
double LeadingNumber(const char* text)
{
    // std::from_chars skips no blanks and accepts no plus sign, so both are dealt with by hand
    // before it is called.
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    // The pointer moves past either sign; the comparison then records whether it was a minus.
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
    // A number too large for a double also ends here and gives 0. Characters after a number do no
    // harm: "-2.5x" gives -2.5.
    if (error != std::errc() || end == text)
        return 0;
    return negative ? -value : value;
}

// %G keeps six significant digits, so 1234567 appears as 1.23457E+06.
std::string FormatG(double value)
{
    std::string text;
    FormatToString(text, "%G", value);
    return text;
}

TReportSeries MakeSeries(const char* title, int width, std::uint32_t color, bool dashed)
{
    TReportSeries series;
    series.Title = title;
    series.PenWidth = width;
    series.Color = color;
    series.Dashed = dashed;
    return series;
}

// Two points make a straight dashed line; the empty title sets it apart from the named curves.
TReportSeries GuideLine(double x0, double y0, double x1, double y1)
{
    TReportSeries line = MakeSeries("", 1, 0, true);
    line.X = {x0, x1};
    line.Y = {y0, y1};
    return line;
}

TReportBandItem Caption(const char* text)
{
    TReportBandItem memo;
    memo.Text = text;
    memo.FontName = "Times New Roman";
    memo.FontSize = 12;
    memo.Bold = true;
    memo.Centered = true;
    return memo;
}

} // namespace

void ReadLimitLoadFile(std::FILE* stream, TLimitLoadSteps& steps)
{
    // The steps are gathered here and replace the caller's at the end, so nothing of an earlier
    // run remains. An empty file gives an empty set.
    TLimitLoadSteps read;
    char line[260];
    if (std::fgets(line, sizeof line, stream) == nullptr) {
        steps = read;
        return;
    }
    // A first line without a number gives 0 and therefore no steps. A negative count does the
    // same, because the comparison below is signed.
    const long long count = std::strtoll(line, nullptr, 10);
    // The count is tested before the next line is fetched, so the stream is not read beyond the
    // announced steps. Fewer lines than announced simply end the list.
    while (static_cast<long long>(read.GetCount()) < count && std::fgets(line, sizeof line, stream) != nullptr) {
        double fields[5] = {};
        // Fields end at a blank; other white space only leads or trails one.
        const std::size_t length = std::strcspn(line, "\r\n");
        line[length] = '\0';
        int position = 0;
        char token[260];
        for (int field = 0; field < 5 && GetNextToken(line, &position, " ", token) != nullptr; ++field)
            fields[field] = LeadingNumber(token);
        // The file order is load, strain, plastic work, total work, rate. The line "0.5 0.001 2 10
        // 0.2" gives Q 0.5, E 0.001 and W 0.2. All five vectors grow together, which lets GetCount
        // look at Q alone.
        read.Q.push_back(fields[0]);
        read.E.push_back(fields[1]);
        read.W.push_back(fields[4]);
        read.Plastic.push_back(fields[2]);
        read.Total.push_back(fields[3]);
    }
    steps = std::move(read);
}

// Writes the segment as e = c + g q and solves slope x = c + g x. For slope 2 and the segment (1,
// 1) to (2, 5), g is 4, c is -3, x is 1.5 and y is 3, which lies inside. Both x and y are written
// even when the result is false.
bool IntersectTesLine(double slope, double qa, double ea, double qb, double eb, double& x, double& y)
{
    const double g = qb == qa ? 0 : (eb - ea) / (qb - qa);
    const double c = ea - g * qa;
    // Parallel lines have no single crossing; x is set to 0 to avoid the division.
    x = slope == g ? 0 : c / (slope - g);
    y = c + g * x;
    // The range test expects load and strain not to fall along the segment; a falling one gives
    // false.
    return qa <= x && x <= qb && ea <= y && y <= eb;
}

TLimitLoadResult ComputeLimitLoad(const TLimitLoadSteps& steps)
{
    TLimitLoadResult r;
    const std::size_t n = steps.GetCount();
    // Equal first loads have no elastic slope: no TES line then.
    r.HasSlope = n >= 2 && steps.Q[1] != steps.Q[0];
    // Loads 0 and 1 with strains 0 and 0.001 give 0.002, twice the strain per load of the first
    // segment.
    if (r.HasSlope)
        r.Slope = 2 * (steps.E[1] - steps.E[0]) / (steps.Q[1] - steps.Q[0]);
    if (n > 2 && r.HasSlope) {
        double x = 0, y = 0;
        // Starts at the second segment, since the first one defines the slope. If no segment
        // contains the crossing, x keeps the value from the last segment's line extended.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            if (IntersectTesLine(r.Slope, steps.Q[i], steps.E[i], steps.Q[i + 1], steps.E[i + 1], x, y))
                break;
        }
        r.Tes = x;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The strict comparison keeps the first of equal peaks. RateMax starts at 0, so rates that
        // are never positive leave the load and the step at 0. The step counts from 0.
        if (steps.W[i] > r.RateMax) {
            r.RateMax = steps.W[i];
            r.RateLoad = steps.Q[i];
            r.RateStep = static_cast<int>(i);
        }
        if (steps.Q[i] > r.LoadMax)
            r.LoadMax = steps.Q[i];
    }
    return r;
}

void ComposeLimitLoadReport(const TLimitLoadSteps& steps, const TLimitLoadResult& r, TReportPage& page)
{
    page = TReportPage{};
    page.MarkExceedances = false;
    TReportBand band;
    TReportBandItem title = Caption("Результаты расчёта предельной нагрузки");
    band.Items.push_back(title);

    TReportBandItem table;
    table.Kind = TReportBandItem::Table;
    table.FontName = "Arial";
    table.FontSize = 10;
    table.Grid = TReportTable(2);
    table.Grid.Widths = {336.37817, 370.39394};
    const char* texts[3][2] = {{"Критерий", "Предельное значение параметра нагрузки q"},
                               {"Двойной упругий наклон (TES) (рис. 1)", nullptr},
                               {"Максимум скорости изменения относительной пластической работы (рис. 2)", nullptr}};
    std::string rate;
    FormatToString(rate, "%G (%d)", r.RateLoad, r.RateStep);
    // Only the heading's second cell comes from texts; the null entries below it are never read,
    // as their values are computed here.
    const std::string values[3] = {texts[0][1], FormatG(r.Tes), rate};
    for (int row = 0; row < 3; ++row) {
        table.Grid.Cell(0, row).Text = texts[row][0];
        table.Grid.Cell(1, row).Text = values[row];
    }
    band.Items.push_back(std::move(table));
    TReportBandItem note;
    note.Text = "Примечание: в скобках указан номер шага по нагрузке";
    note.FontName = "Arial";
    note.FontSize = 10;
    band.Items.push_back(std::move(note));

    TReportBandItem chart1;
    chart1.Kind = TReportBandItem::Chart;
    chart1.Plot.BottomTitle = "Максимальная главная деформация";
    chart1.Plot.LeftTitle = "Параметр нагрузки";
    TReportBandItem chart2;
    chart2.Kind = TReportBandItem::Chart;
    chart2.Plot.BottomTitle = "Параметр нагрузки";
    chart2.Plot.LeftTitle = "Производная относительной пластической работы";
    TReportSeries curve = MakeSeries("Emax", 2, 255, false);
    TReportSeries rateCurve = MakeSeries("dCp/dP", 2, 255, false);
    curve.X = steps.E;
    curve.Y = steps.Q;
    rateCurve.X = steps.Q;
    rateCurve.Y = steps.W;
    // Strain runs along the bottom, so each guide ends at slope times load. With Slope 0.002 and
    // LoadMax 3 the elastic line ends at 0.003 and the doubled one at 0.006.
    chart1.Plot.Series = {curve, GuideLine(0, 0, 0.5 * r.Slope * r.LoadMax, r.LoadMax)};
    if (r.HasSlope)
        chart1.Plot.Series.push_back(GuideLine(0, 0, r.Slope * r.LoadMax, r.LoadMax));
    // The two guides meet at the peak: one runs across from the left axis, the other up from the
    // bottom.
    chart2.Plot.Series = {rateCurve, GuideLine(0, r.RateMax, r.RateLoad, r.RateMax),
                          GuideLine(r.RateLoad, 0, r.RateLoad, r.RateMax)};
    band.Items.push_back(std::move(chart1));
    band.Items.push_back(Caption("Рис. 1 Метод двойного упругого наклона"));
    band.Items.push_back(std::move(chart2));
    band.Items.push_back(Caption("Рис. 2 Критерий максимума скорости возрастания относительной \r\nпластической работы"));
    page.Bands.push_back(std::move(band));
}
