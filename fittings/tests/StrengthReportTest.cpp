/*
 * Composes report pages from small in-memory data and checks the texts, spans, widths and marks
 * that come out. The fixture holds the settings and a text measure of fixed character width. A
 * test edits the settings first and then calls Compose, which adds fixed names and a fixed time so
 * that texts can be compared literally. In the page, band 1 carries the title, band 2 the main
 * table, band 3 the legend and notes, and band 4 the seismic tables when there are some. Table
 * cells are addressed by column, then row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Cp1251Assert.h"
#include "StrengthReport.h"
#include "UnitTables.h"

namespace {

// Seven units a character, so that widths follow from the texts.
class CCharMeasure : public TReportTextMeasure {
public:
    // Font name and size are ignored. At one byte a character, a text of ten characters measures
    // 70.
    double TextWidth(const std::string& text, const std::string&, int) override { return 7.0 * text.size(); }
};

// Knows only code 3, which is the NormCode of Data(); other codes give null.
const char* Branch(int code) { return code == 3 ? "Энергетика" : nullptr; }
const char* Document(int) { return "НТД-1"; }

// tm counts months from 0 and years from 1900, so 11 and 126 mean December 2026. One-digit hour,
// minute and second bring out the padding: the notes print 9:05:07.
std::tm Moment()
{
    std::tm t{};
    t.tm_mday = 15;
    t.tm_mon = 11;
    t.tm_year = 126;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

class StrengthReport : public testing::Test {
protected:
    // Runs once, before the first page of the suite is composed with its units.
    static void SetUpTestSuite() { InitModelUnitGroups(); }
    // The numbers exercise the marks: 160 exceeds its allowable of 150 and 120 does not, while 310
    // and the block's 30 stand against an allowable of 0. Static rows leave such a value unmarked,
    // seismic blocks mark it.
    TStrengthFileData Data()
    {
        TStrengthFileData data;
        data.NormCode = 3;
        data.Title = "Тройник";
        data.Rows = {{"Мембранные", 160, 150, 120, 150}, {"Изгибные", 310, 0, 0, 0}};
        data.ActionCount = 1;
        data.ValuesPerBlock = 2;
        data.Blocks = {{"Сейсмика", {10, 30}, 0}};
        data.Actions = {{1, {{1.5f, 100000}, {2.0f, 1}, {2.5f, 50}}}};
        return data;
    }
    // The result refers into page, so the page has to live in a variable for as long as the table
    // is used. A missing band or item makes at() throw, which fails the test instead of reading
    // past the end.
    const TReportTable& Table(const TReportPage& page, int band = 2) { return page.Bands.at(band).Items.at(0).Grid; }
    TReportPage Compose(const TStrengthFileData& data)
    {
        TReportPage page;
        ComposeStrengthReport(data, Settings, {Branch, Document}, Measure, Moment(), page);
        return page;
    }
    TStrengthReportSettings Settings;
    CCharMeasure Measure;
};

} // namespace

// Columns 0 and 1 hold the row titles, 2 and 3 the first pair of stresses, 4 and 5 the comparison
// pair. Two heading rows, two static rows and two rows for the block give six rows.
TEST_F(StrengthReport, ComparisonColumnsGiveSixColumnsAndTwoHeadingRows)
{
    const TReportPage page = Compose(Data());
    EXPECT_TEXT_EQ("Тройник\r\n\r\nОценка прочности по <b>Энергетика (НТД-1)</b>", page.Bands.at(1).Items.at(0).Text);
    const TReportTable& t = Table(page);
    ASSERT_EQ(6, t.GetColumnCount());
    EXPECT_TEXT_EQ("Вид расчёта", t.Cell(0, 0).Text);
    EXPECT_EQ(2, t.Cell(0, 0).ColSpan);
    EXPECT_EQ(2, t.Cell(0, 0).RowSpan);
    // A cell under a span stays in the grid and is only flagged, so the indices of its neighbours
    // do not shift.
    EXPECT_TRUE(t.Cell(1, 1).Covered);
    EXPECT_TEXT_EQ("ОРВИЯ-ВЕЛТОР", t.Cell(2, 0).Text);
    EXPECT_TEXT_EQ("КЕСТРУН", t.Cell(4, 0).Text);
    EXPECT_TEXT_EQ("Max, МПа", t.Cell(4, 1).Text);
    EXPECT_FALSE(t.Cell(5, 1).WordWrap);
    // Rows: the first exceeds its allowable, the comparison pair does not.
    EXPECT_TEXT_EQ("*160", t.Cell(2, 2).Text);
    EXPECT_TEXT_EQ("150", t.Cell(3, 2).Text);
    EXPECT_TEXT_EQ("120", t.Cell(4, 2).Text);
    // An allowable of 0: empty cell, never a mark.
    EXPECT_TEXT_EQ("310", t.Cell(2, 3).Text);
    EXPECT_TEXT_EQ("", t.Cell(3, 3).Text);
    // The seismic block: two rows, a value above an allowable of 0 marked.
    EXPECT_TEXT_EQ("Сейсмика", t.Cell(0, 4).Text);
    EXPECT_EQ(2, t.Cell(0, 4).RowSpan);
    EXPECT_TEXT_EQ("СЕЙСМ", t.Cell(1, 4).Text);
    EXPECT_TEXT_EQ("СТАЦ+СЕЙСМ", t.Cell(1, 5).Text);
    EXPECT_TEXT_EQ("*30", t.Cell(2, 5).Text);
    // The block has no comparison values, so its two rows merge across columns 4 and 5.
    EXPECT_EQ(2, t.Cell(4, 4).RowSpan);
    EXPECT_EQ(2, t.Cell(4, 4).ColSpan);
    EXPECT_EQ(6, t.GetRowCount());
}

TEST_F(StrengthReport, WithoutComparisonFourColumnsOneHeadingRow)
{
    Settings.ComparisonColumns = 0;
    // Changes the heading texts as well as the values; the exceedance mark has to survive the
    // conversion.
    Settings.StressUnit = 1;
    const TReportPage page = Compose(Data());
    const TReportTable& t = Table(page);
    ASSERT_EQ(4, t.GetColumnCount());
    EXPECT_TEXT_EQ("Вид расчёта", t.Cell(0, 0).Text);
    EXPECT_EQ(1, t.Cell(0, 0).RowSpan);
    EXPECT_TEXT_EQ("Доп, кг/см<sup>2</sup>", t.Cell(3, 0).Text);
    EXPECT_TEXT_EQ("Мембранные", t.Cell(0, 1).Text);
    // 160 MPa in kg/cm2.
    EXPECT_TEXT_EQ("*1630.9", t.Cell(2, 1).Text.substr(0, 7));
}

TEST_F(StrengthReport, ColumnWidthsShareThePrintableWidth)
{
    Settings.ComparisonColumns = 0;
    const TReportPage page = Compose(Data());
    const TReportTable& t = Table(page);
    // Column 1 from the block rows ("СТАЦ+СЕЙСМ", 10 characters).
    EXPECT_EQ(70, t.Widths[1]);
    // The heading has 11 characters and the longest row name 10, so the heading decides: 77.
    EXPECT_EQ(7.0 * std::strlen("Вид расчёта"), t.Widths[0]);
    EXPECT_EQ(7.0 * std::strlen("Max, МПа"), t.Widths[2]);
    // The last column carries -1 instead of a measured width.
    EXPECT_EQ(-1, t.Widths[3]);
    // A name wider than the rest gets the rest: A4 less 40 mm of margins.
    TStrengthFileData data = Data();
    data.Rows[0].Name = std::string(200, 'x');
    const TReportPage widePage = Compose(data);
    const TReportTable& wide = Table(widePage);
    // Takes off the other columns in turn: 70 for column 1 and 56 for each stress heading of eight
    // characters. The long name alone would ask for 200 x 7 = 1400.
    const double rest = std::trunc(std::trunc(std::trunc(std::trunc(210 * ReportUnitsPerMm - 40 * ReportUnitsPerMm) - 70) -
                                              7.0 * 8) - 7.0 * 8);
    EXPECT_EQ(rest, wide.Widths[0]);
}

TEST_F(StrengthReport, LegendOnlyWithAnExceedance)
{
    // The block's 30 above an allowable of 0 would bring up the legend by itself, so the block
    // rows are switched off.
    Settings.SeismicRows = 0;
    TStrengthFileData data = Data();
    data.Rows[0].Computed = 100;
    TReportPage page = Compose(data);
    const TReportBand& footer = page.Bands.at(3);
    ASSERT_EQ(1u, footer.Items.size());
    EXPECT_EQ(Table(page).GetRowCount() * Table(page).RowHeight, footer.Items[0].Top);
    data.Rows[0].Computed = 151;
    // The assignment replaces the bands that footer refers to, so marked is fetched anew and
    // footer must not be used after this.
    page = Compose(data);
    const TReportBand& marked = page.Bands.at(3);
    ASSERT_EQ(3u, marked.Items.size());
    EXPECT_EQ(TReportBandItem::Rectangle, marked.Items[0].Kind);
    EXPECT_EQ(255u, marked.Items[0].Color);
    EXPECT_TEXT_EQ("Расчётное напряжение превышает допускаемое", marked.Items[1].Text);
    EXPECT_EQ(35, marked.Items[1].Left);
    EXPECT_EQ(35, marked.Items[2].Top);
}

TEST_F(StrengthReport, SeismicTableThresholdAndNumbering)
{
    const TReportPage page = Compose(Data());
    ASSERT_EQ(5u, page.Bands.size());
    const TReportBand& band = page.Bands.at(4);
    EXPECT_TEXT_EQ("\n  СЕЙСМИЧЕСКИЕ НАПРЯЖЕНИЯ ПО ЗНАЧИМЫМ\r\n   СОБСТВЕННЫМ ФОРМАМ КОЛЕБАНИЙ", band.Items.at(0).Text);
    const TReportTable& t = band.Items.at(1).Grid;
    EXPECT_TEXT_EQ("Воздействие №1 (спектр)", t.Cell(0, 0).Text);
    EXPECT_EQ(3, t.Cell(0, 0).ColSpan);
    EXPECT_TEXT_EQ("Частота, Гц", t.Cell(1, 1).Text);
    // 1 lies at the threshold 0.00001 x 100000: left out but counted.
    ASSERT_EQ(4, t.GetRowCount());
    EXPECT_EQ("1", t.Cell(0, 2).Text);
    EXPECT_EQ("1.5", t.Cell(1, 2).Text);
    EXPECT_EQ("100000", t.Cell(2, 2).Text);
    EXPECT_EQ("3", t.Cell(0, 3).Text);
    EXPECT_EQ(7.0 * std::strlen("Напряжение, МПа"), t.Widths[2]);
    // An accelerogram of zero stresses: its two heading rows only.
    TStrengthFileData data = Data();
    // With a largest stress of 0 the threshold is 0 too, and a stress has to lie above it to be
    // listed.
    data.Actions = {{0, {{0.25f, 0}, {0.5f, 0}}}};
    const TReportPage emptyPage = Compose(data);
    const TReportTable& empty = emptyPage.Bands.at(4).Items.at(1).Grid;
    EXPECT_TEXT_EQ("Воздействие №1 (акселерограмма)", empty.Cell(0, 0).Text);
    EXPECT_TEXT_EQ("Время, сек", empty.Cell(1, 1).Text);
    EXPECT_EQ(2, empty.GetRowCount());
    // No actions: no tables; tables switched off: none either.
    data.ActionCount = 0;
    // The count and both lists describe the same actions, so they are emptied together.
    data.Blocks.clear();
    data.Actions.clear();
    EXPECT_EQ(4u, Compose(data).Bands.size());
    Settings.SeismicTables = 0;
    EXPECT_EQ(4u, Compose(Data()).Bands.size());
}

TEST_F(StrengthReport, NotesFollowTheirConditions)
{
    // Reads Settings through the captured fixture at each call, so an edit made between two calls
    // counts for the next text.
    const auto notes = [&](std::int32_t norm, std::int32_t actions) {
        return ComposeStrengthNotes(Settings, norm, actions, Moment());
    };
    const auto has = [](const std::string& text, const char* note) { return text.find(note) != std::string::npos; };
    std::string text = notes(2, 0);
    // Position 0 pins the heading and the first note, which the default EndZonesExcluded of 1
    // brings in.
    EXPECT_EQ(0u, text.find("ПРИМЕЧАНИЯ:\r\n\x01 Не оценивается прочность торцевых зон\n"));
    EXPECT_TRUE(text.ends_with("\n\r\nДата формирования отчёта: 15.12.2026 9:05:07. "));
    EXPECT_TRUE(has(text, "вблизи срединной поверхности"));
    EXPECT_FALSE(has(text, "перегрузки"));
    EXPECT_FALSE(has(text, "грунта"));
    EXPECT_FALSE(has(text, "&tau;"));
    // The norm code picks the note: 0, 1 and 8 give the overload factor, 3 the part in soil, and
    // the codes in the second loop neither.
    for (const int norm : {0, 1, 8})
        EXPECT_TRUE(has(notes(norm, 0), "Не учитывается коэффициент перегрузки")) << norm;
    for (const int norm : {2, 4, 7, 202, 302, 402, 403, 404, 702})
        EXPECT_FALSE(has(notes(norm, 0), "перегрузки") || has(notes(norm, 0), "грунта")) << norm;
    EXPECT_TRUE(has(notes(3, 0), "(для детали в грунте)"));
    // ShearNote brings in the shear note, and ShearMidSurface picks its wording: taken into
    // account at 1, as here, and not taken into account at 0, as further down.
    Settings.ShearNote = 1;
    Settings.SignNote = 1;
    Settings.SeismicSignMode = 2;
    Settings.Stage2Note = 1;
    Settings.MembraneMidSurface = 0;
    Settings.FragmentOnly = 1;
    Settings.EndZonesExcluded = 0;
    text = notes(2, 1);
    EXPECT_TRUE(has(text, "\x01 Учитывается &tau;<sub>xz</sub>"));
    EXPECT_TRUE(has(text, "все точки интегрирования"));
    EXPECT_TRUE(has(text, "этапа 2."));
    EXPECT_TRUE(has(text, "по самой худшей комбинации."));
    EXPECT_TRUE(has(text, "выбранного фрагмента"));
    EXPECT_FALSE(has(text, "торцевых"));
    // No actions: no sign note; no seismic assessment: neither seismic note.
    EXPECT_FALSE(has(notes(2, 0), "Для спектров"));
    Settings.ShearMidSurface = 0;
    // Drops both the sign note and the stage 2 note, though their own flags stay set and there is
    // one action.
    Settings.SeismicAssessed = 0;
    text = notes(2, 1);
    EXPECT_TRUE(has(text, "Не учитывается &tau;"));
    EXPECT_FALSE(has(text, "Для спектров") || has(text, "этапа 2"));
}

TEST_F(StrengthReport, PageFromTheSettings)
{
    Settings.Orientation = 1;
    Settings.EndlessPage = 1;
    std::strcpy(Settings.FontName, "Arial");
    Settings.FontSize = 9;
    // Without static rows the block moves up from row 4 to row 2, right below the two heading
    // rows.
    Settings.StaticRows = 0;
    const TReportPage page = Compose(Data());
    EXPECT_TRUE(page.Landscape);
    EXPECT_TRUE(page.Endless);
    // The default A4 sheet lies on its side, so the width is 297 mm instead of 210.
    EXPECT_EQ(297, page.GetPaperWidthMm());
    EXPECT_EQ("Arial", page.FontName);
    EXPECT_EQ(9, page.FontSize);
    EXPECT_EQ(30, page.LeftMargin);
    EXPECT_TRUE(page.MarkExceedances);
    // No static rows: the headings, then the block.
    EXPECT_TEXT_EQ("Сейсмика", Table(page).Cell(0, 2).Text);
}
