#pragma once
// A report as the report window shows it, free of any toolkit: a page of
// bands, each band an ordered list of memos, tables, rectangles and charts.
// Sizes are screen units, 3.77953 to the millimetre; margins millimetres.
// Texts are CP1251 and may hold HTML tags; ReportBulletMarker stands for the
// round bullet that the code page lacks.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr double ReportUnitsPerMm = 3.77953;
inline constexpr char ReportBulletMarker = '\x01';

struct TReportCell {
    std::string Text;
    int ColSpan = 1, RowSpan = 1;
    bool Covered = false; // inside another cell's join
    bool WordWrap = true;
};

class TReportTable {
public:
    explicit TReportTable(int columns = 1) : Widths(static_cast<std::size_t>(columns), -1) {}
    int GetColumnCount() const { return static_cast<int>(Widths.size()); }
    int GetRowCount() const { return static_cast<int>(Rows.size()); }
    // Grows the rows up to the one asked for.
    TReportCell& Cell(int column, int row);
    const TReportCell& Cell(int column, int row) const { return Rows.at(row).at(column); }
    // Joins the cells of the rectangle into its top-left cell.
    void Join(int column0, int row0, int column1, int row1);

    std::vector<double> Widths; // -1: the table's default width
    double Left = 0;
    double RowHeight = 18.89765;

private:
    std::vector<std::vector<TReportCell>> Rows;
};

struct TReportSeries {
    std::string Title;
    std::vector<double> X, Y;
    int PenWidth = 1;
    std::uint32_t Color = 0; // 0x00BBGGRR: 255 is red
    bool Dashed = false;
    bool InLegend = false;
};

struct TReportChart {
    std::string BottomTitle, LeftTitle;
    double Width = 680.31496, Height = 415.74803;
    std::vector<TReportSeries> Series;
};

struct TReportBandItem {
    enum TKind { Memo, Table, Rectangle, Chart } Kind = Memo;
    std::string Text; // memo
    bool Centered = false, Bold = false;
    std::string FontName; // empty: the report font
    int FontSize = 0;     // 0: the report font's
    TReportTable Grid;    // table
    TReportChart Plot;    // chart
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::uint32_t Color = 0; // rectangle
};

struct TReportBand {
    enum TKind { PageHeader, Header, MasterData, Footer } Kind = MasterData;
    double Height = 20;
    std::vector<TReportBandItem> Items;
};

struct TReportPage {
    std::string Outline;
    std::int32_t PaperSize = 9;
    bool Landscape = false;
    bool Endless = false;
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;
    std::string FontName = "Courier New";
    int FontSize = 12;
    // Cells of two characters or more that begin with "*" print without it, on red.
    bool MarkExceedances = false;
    std::vector<TReportBand> Bands;

    // The paper's size in millimetres, turned for landscape (A4 for codes
    // not known here).
    double GetPaperWidthMm() const;
    double GetPaperHeightMm() const;
    double GetWidth() const { return GetPaperWidthMm() * ReportUnitsPerMm; }
    bool IsEmpty() const { return Bands.empty(); }
};
