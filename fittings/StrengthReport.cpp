/*
 * Turns the data of a strength result file into a page of bands: title, stress table, footer with
 * notes, then one table per seismic action. ComposeStrengthReport drives it and sets the page font
 * and current units first, because cell texts are measured in that font and stresses are printed
 * in those units. TTableWriter fills the cells and gathers the widest text per column, from which
 * SetColumnWidths sizes the main table. An exceeded flag passes by reference through WriteRows and
 * WriteBlocks and decides whether the footer gets its legend.
 */
#include "StrengthReport.h"

#include <algorithm>
#include <cmath>

#include "TextTools.h"
#include "UnitTables.h"

namespace {

// Indexes into ModelUnitGroups; ComposeStrengthReport sets the current unit of both groups.
constexpr int StressGroup = 4;
constexpr int FrequencyGroup = 12;
// Indexed by a value's place in its seismic block, so a block may hold at most three values.
const char* const SubKindLabels[3] = {"СЕЙСМ", "СТАЦ+СЕЙСМ", "СТАЦ-СЕЙСМ"};

// Prints through the stress group, whose current unit must be set before a table is filled.
std::string Stress(float value)
{
    return ModelUnitGroups[StressGroup].FormatFixedTrimmed(15, 2, value);
}

std::string Format(const char* format, const char* text)
{
    std::string out;
    FormatToString(out, format, text);
    return out;
}

// Writes the cells of one table and keeps each column's widest text.
class TTableWriter {
public:
    // Widest gets one zero per column of the table as it stands, so the table needs its final
    // column count before the writer is built. The writer holds references and must not outlive or
    // be used after a move of the table.
    TTableWriter(TReportTable& table, const TReportPage& page, TReportTextMeasure& measure)
        : Table(table), Page(page), Measure(measure), Widest(static_cast<std::size_t>(table.GetColumnCount()), 0)
    {
    }
    // Callers append a row by writing at the index one past the last. With measured false the text
    // is stored but does not widen the column.
    TReportCell& Set(int column, int row, const std::string& text, bool measured = true)
    {
        TReportCell& cell = Table.Cell(column, row);
        cell.Text = text;
        if (measured) {
            double& widest = Widest[static_cast<std::size_t>(column)];
            widest = std::max(widest, Measure.TextWidth(text, Page.FontName, Page.FontSize));
        }
        return cell;
    }
    TReportTable& Table;
    const TReportPage& Page;
    TReportTextMeasure& Measure;
    std::vector<double> Widest;
};

// Compares the stored values, not the rounded texts, so 147.001 against 147 gets an asterisk
// although both may print alike. Equal values stay unmarked. The flag is raised but not lowered
// here, so it gathers over all calls that share it.
std::string Marked(float computed, float allowable, bool marks, bool& exceeded)
{
    const bool mark = marks && computed > allowable;
    exceeded = exceeded || mark;
    return (mark ? "*" : "") + Stress(computed);
}

// With comparison, row 0 holds the group headings and the column headings move down to row 1,
// hence h.
void WriteHeadings(TTableWriter& w, bool comparison)
{
    const char* unit = ModelUnitGroups[StressGroup].GetCurrentAltName();
    const int h = comparison ? 1 : 0;
    if (comparison) {
        w.Set(0, 0, "Вид расчёта");
        // Left unmeasured: column 1 takes its width from the block labels alone.
        w.Set(1, 0, "подВид", false);
        w.Set(2, 0, "ОРВИЯ-ВЕЛТОР");
        w.Set(4, 0, "КЕСТРУН");
        w.Table.Join(0, 0, 1, 0);
        w.Table.Join(2, 0, 3, 0);
        w.Table.Join(4, 0, 5, 0);
    }
    w.Set(0, h, "Вид расчёта").WordWrap = true;
    for (int pair = 0; pair < (comparison ? 2 : 1); ++pair) {
        // Pair 0 fills columns 2 and 3, pair 1 columns 4 and 5.
        w.Set(2 + 2 * pair, h, Format("Max, %s", unit)).WordWrap = false;
        w.Set(3 + 2 * pair, h, Format("Доп, %s", unit)).WordWrap = false;
    }
    w.Table.Join(0, h, 1, h);
    if (comparison)
        w.Table.Join(0, 0, 1, h);
}

void WriteRows(TTableWriter& w, const TStrengthFileData& data, bool comparison, bool& exceeded)
{
    for (const TStrengthRow& row : data.Rows) {
        // The count taken before the first write is the index of the new row.
        const int r = w.Table.GetRowCount();
        w.Set(0, r, row.Name);
        w.Table.Join(0, r, 1, r);
        const float pairs[2][2] = {{row.Computed, row.Allowable}, {row.Computed2, row.Allowable2}};
        for (int pair = 0; pair < (comparison ? 2 : 1); ++pair) {
            const auto [computed, allowable] = pairs[pair];
            // An allowable of 0 counts as no limit: the stress is not marked and its allowable
            // cell stays blank.
            w.Set(2 + 2 * pair, r, Marked(computed, allowable, allowable != 0, exceeded));
            w.Set(3 + 2 * pair, r, allowable != 0 ? Stress(allowable) : std::string());
        }
    }
}

// Each block takes one row per value, with its name and allowable joined down those rows. In a
// comparison, columns 4 and 5 have no seismic values and are joined into one empty cell.
void WriteBlocks(TTableWriter& w, const TStrengthFileData& data, bool comparison, bool& exceeded, double& column1)
{
    for (const TSeismicBlock& block : data.Blocks) {
        const int r0 = w.Table.GetRowCount();
        const int k = static_cast<int>(block.Values.size());
        for (int i = 0; i < k; ++i) {
            w.Set(0, r0 + i, block.Name);
            w.Set(1, r0 + i, SubKindLabels[i]);
            w.Set(2, r0 + i, Marked(block.Values[static_cast<std::size_t>(i)], block.Allowable, true, exceeded));
            if (block.Allowable != 0)
                w.Set(3, r0 + i, Stress(block.Allowable));
        }
        w.Table.Join(0, r0, 0, r0 + k - 1);
        w.Table.Join(3, r0, 3, r0 + k - 1);
        if (comparison)
            w.Table.Join(4, r0, 5, r0 + k - 1);
        // Widest only grows, so after the last block this is the widest label of all. Without
        // blocks the caller's 0 stands, and column 1 takes no width.
        column1 = w.Widest[1];
    }
}

// Columns from 2 on get their widest text, column 1 the given width, and column 0 its widest text
// capped by what is left. With 200 units left and a longest name of 260, column 0 becomes 200. The
// last column's width is not set here.
void SetColumnWidths(TTableWriter& w, const TReportPage& page, double column1)
{
    std::vector<double>& widths = w.Table.Widths;
    const int columns = w.Table.GetColumnCount();
    // Margins are in millimetres and the page width in report units, hence the factor.
    double rest = std::trunc(page.GetWidth() - (page.RightMargin + page.LeftMargin) * ReportUnitsPerMm);
    rest = std::trunc(rest - column1);
    for (int c = 2; c < columns; ++c)
        rest = std::trunc(rest - w.Widest[static_cast<std::size_t>(c)]);
    double column0 = w.Widest[0];
    if (column0 > rest)
        column0 = rest;
    widths[0] = column0;
    widths[1] = column1;
    for (int c = 2; c < columns - 1; ++c)
        widths[static_cast<std::size_t>(c)] = w.Widest[static_cast<std::size_t>(c)];
}

TReportBandItem MakeMemo(const std::string& text)
{
    TReportBandItem memo;
    memo.Kind = TReportBandItem::Memo;
    memo.Text = text;
    return memo;
}

// Kind 1 is a spectrum over frequency; other kinds are shown as an accelerogram over time. The
// number is the action's place counted from 1.
void AddSeismicTable(TReportPage& page, TReportTextMeasure& measure, const TSeismicAction& action, int number)
{
    const bool spectrum = action.Kind == 1;
    TReportBand band;
    band.Kind = TReportBand::MasterData;
    band.Items.push_back(MakeMemo(spectrum ? "\n  СЕЙСМИЧЕСКИЕ НАПРЯЖЕНИЯ ПО ЗНАЧИМЫМ\r\n   СОБСТВЕННЫМ ФОРМАМ КОЛЕБАНИЙ"
                                           : "\n   СЕЙСМИЧЕСКИЕ НАПРЯЖЕНИЯ ПО ЗНАЧИМЫМ\r\n          ТОЧКАМ ИНТЕГРИРОВАНИЯ"));
    TReportBandItem item;
    item.Kind = TReportBandItem::Table;
    item.Grid = TReportTable(3);
    // Built after the grid has its three columns, since the writer sizes its widths from them.
    TTableWriter w(item.Grid, page, measure);
    std::string text;
    FormatToString(text, "Воздействие №%d (%s)", number, spectrum ? "спектр" : "акселерограмма");
    w.Set(0, 0, text);
    w.Table.Join(0, 0, 2, 0);
    const CUnitGroup& frequency = ModelUnitGroups[FrequencyGroup];
    const std::string xHeading = spectrum ? Format("Частота, %s", frequency.GetCurrentAltName()) : "Время, сек";
    const std::string stressHeading = Format("Напряжение, %s", ModelUnitGroups[StressGroup].GetCurrentAltName());
    w.Set(0, 1, "№").WordWrap = false;
    w.Set(1, 1, xHeading).WordWrap = false;
    w.Set(2, 1, stressHeading).WordWrap = false;
    // Starts at 0, so if no stress is positive the threshold is 0 and the table keeps its headings
    // only.
    float largest = 0;
    for (const auto& point : action.Points)
        largest = std::max(largest, point.second);
    // Drops points at or below a hundred-thousandth of the peak. For stresses 100, 0.0005 and 50
    // the threshold is 0.001, and the second point is left out.
    const double threshold = 0.00001 * largest;
    int position = 0;
    for (const auto& [x, stress] : action.Points) {
        // Counted before the filter, so a row shows the point's place in the full list; the
        // example above gives rows 1 and 3.
        ++position;
        if (!(stress > threshold))
            continue;
        const int r = w.Table.GetRowCount();
        FormatToString(text, "%d", position);
        w.Set(0, r, text, false);
        if (spectrum)
            text = frequency.FormatFixedTrimmed(15, 3, x);
        else
            FormatToString(text, "%0.3f", x);
        w.Set(1, r, text, false);
        w.Set(2, r, ModelUnitGroups[StressGroup].FormatFixedTrimmed(15, 2, stress), false);
    }
    // Widths come from the headings alone, as the values were written unmeasured. Column 1 is at
    // least as wide as the stress heading.
    const double stressWidth = measure.TextWidth(stressHeading, page.FontName, page.FontSize);
    w.Table.Widths[1] = std::max(measure.TextWidth(xHeading, page.FontName, page.FontSize), stressWidth);
    w.Table.Widths[2] = stressWidth;
    band.Items.push_back(std::move(item));
    page.Bands.push_back(std::move(band));
}

void AppendNote(std::string& notes, const char* text)
{
    notes += ReportBulletMarker;
    notes += ' ';
    notes += text;
    notes += '\n';
}

} // namespace

// The time comes in as an argument, so equal arguments give equal text. The notes on wall thinning
// and on membrane stresses appear under all settings.
std::string ComposeStrengthNotes(const TStrengthReportSettings& s, std::int32_t normCode, std::int32_t actionCount,
                                 const std::tm& now)
{
    std::string notes = "ПРИМЕЧАНИЯ:\r\n";
    if (s.EndZonesExcluded)
        AppendNote(notes, "Не оценивается прочность торцевых зон");
    if (s.FragmentOnly)
        AppendNote(notes, "Оценивается прочность выбранного фрагмента");
    AppendNote(notes, "Не учитываются допуск на утонение и коэффициенты прочности сварных швов");
    if (normCode == 0 || normCode == 1 || normCode == 8)
        AppendNote(notes, "Не учитывается коэффициент перегрузки");
    if (normCode == 3)
        AppendNote(notes, "Не учитываются дополнительные напряжения от веса грунта (для детали в грунте)");
    if (s.ShearNote)
        AppendNote(notes, s.ShearMidSurface ? "Учитывается &tau;<sub>xz</sub> и &tau;<sub>yz</sub> на срединной поверхности"
                                            : "Не учитывается &tau;<sub>xz</sub> и &tau;<sub>yz</sub> на срединной поверхности");
    AppendNote(notes, s.MembraneMidSurface
                          ? "Для оценки мембранных напряжений используются точки интегрирования вблизи срединной поверхности"
                          : "Для оценки мембранных напряжений используются все точки интегрирования");
    if (s.SeismicAssessed && s.Stage2Note)
        AppendNote(notes, "Для сейсмических напряжений с учётом статики используется результаты этапа 2.");
    // The sign note needs assessed seismic loads, at least one action and its own switch. A mode
    // outside 0 to 2 adds nothing, which also keeps the index inside the array.
    if (s.SeismicAssessed && actionCount != 0 && s.SignNote) {
        static const char* const signs[3] = {"Для спектров знаки сейсмонапряжений положительны.",
                                             "Для спектров знаки сейсмонапряжений берутся по самой значимой форме.",
                                             "Для спектров знаки сейсмонапряжений берутся по самой худшей комбинации."};
        if (s.SeismicSignMode >= 0 && s.SeismicSignMode <= 2)
            AppendNote(notes, signs[s.SeismicSignMode]);
    }
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 100 print as 01 and 2000.
    AppendFormat(notes, "\r\nДата формирования отчёта: %.2d.%.2d.%.2d %d:%.2d:%.2d. ", now.tm_mday, now.tm_mon + 1,
                 now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
    return notes;
}

void ComposeStrengthReport(const TStrengthFileData& data, const TStrengthReportSettings& s, const TNormTexts& norms,
                           TReportTextMeasure& measure, const std::tm& now, TReportPage& page)
{
    // Drops whatever the caller's page held, bands included.
    page = TReportPage{};
    page.FontName = s.GetFontName();
    page.FontSize = s.FontSize;
    // Changes the shared unit groups, and the chosen units stay in force after the call.
    ModelUnitGroups[StressGroup].SetCurrent(s.StressUnit);
    ModelUnitGroups[FrequencyGroup].SetCurrent(s.FrequencyUnit);
    page.Outline = "'Оценка прочности'";
    page.Landscape = s.Orientation != 0;
    page.PaperSize = s.PaperSize;
    page.Endless = s.EndlessPage != 0;
    page.LeftMargin = 30;
    page.RightMargin = 10;
    page.TopMargin = 20;
    page.BottomMargin = 20;
    page.MarkExceedances = true;
    // Taken once orientation, paper size and margins are set. The side margins add up to 40 mm.
    const double printable = page.GetWidth() - (page.LeftMargin + page.RightMargin) * ReportUnitsPerMm;

    page.Bands.push_back({TReportBand::PageHeader, 40, {}});
    // Both the function pointer and its answer may be null; the title then shows an empty text in
    // that place.
    const char* branch = norms.Branch ? norms.Branch(data.NormCode) : nullptr;
    const char* document = norms.Document ? norms.Document(data.NormCode) : nullptr;
    std::string title;
    FormatToString(title, "%s\r\n\r\nОценка прочности по <b>%s (%s)</b>", data.Title.c_str(), branch ? branch : "",
                   document ? document : "");
    TReportBandItem titleMemo = MakeMemo(title);
    titleMemo.Width = printable;
    page.Bands.push_back({TReportBand::Header, 20, {std::move(titleMemo)}});

    const bool comparison = s.ComparisonColumns != 0;
    TReportBandItem tableItem;
    tableItem.Kind = TReportBandItem::Table;
    tableItem.Grid = TReportTable(comparison ? 6 : 4);
    // Refers to the grid inside tableItem, so the writer is finished with before that item is
    // moved into its band.
    TTableWriter w(tableItem.Grid, page, measure);
    WriteHeadings(w, comparison);
    bool exceeded = false;
    if (s.StaticRows)
        WriteRows(w, data, comparison, exceeded);
    double column1 = 0;
    // Also governs the seismic tables at the end, which are not added when the blocks are hidden.
    const bool blocksShown = s.SeismicAssessed && s.SeismicRows;
    if (blocksShown)
        WriteBlocks(w, data, comparison, exceeded, column1);
    SetColumnWidths(w, page, column1);
    // Read before the next statement moves the grid away.
    const double tableHeight = w.Table.GetRowCount() * w.Table.RowHeight;
    page.Bands.push_back({TReportBand::MasterData, std::trunc(tableHeight), {std::move(tableItem)}});

    TReportBand footer{TReportBand::Footer, 20, {}};
    TReportBandItem notes = MakeMemo(ComposeStrengthNotes(s, data.NormCode, data.ActionCount, now));
    notes.Width = printable;
    notes.Top = tableHeight;
    if (exceeded) {
        TReportBandItem box;
        box.Kind = TReportBandItem::Rectangle;
        box.Left = 0;
        box.Top = 5;
        box.Width = 30;
        box.Height = 20;
        box.Color = 255;
        TReportBandItem legend = MakeMemo("Расчётное напряжение превышает допускаемое");
        legend.Left = box.Left + box.Width + 5;
        legend.Top = 7;
        legend.Width = 100;
        legend.Height = 20;
        // With the legend present the notes start at 5 + 20 + 10 = 35, below the red box.
        notes.Top = box.Top + box.Height + 10;
        footer.Items.push_back(box);
        footer.Items.push_back(std::move(legend));
    }
    footer.Items.push_back(std::move(notes));
    page.Bands.push_back(std::move(footer));

    // These bands follow the footer in the page's list, in the order of the actions.
    if (blocksShown && s.SeismicTables && data.ActionCount > 0)
        for (std::size_t i = 0; i < data.Actions.size(); ++i)
            AddSeismicTable(page, measure, data.Actions[i], static_cast<int>(i) + 1);
}
