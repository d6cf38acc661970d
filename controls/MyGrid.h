#pragma once
// A read-only table on a list box: a row's text holds its cells ("\n"
// between them) and a cell its lines ("|" between them); the owner sets the
// column widths before the rows are shown.
#include <QColor>
#include <QListWidget>
#include <string>
#include <vector>

class TMyGrid : public QListWidget {
public:
    explicit TMyGrid(QWidget* parent = nullptr);

    void SetColCount(int count);
    int ColCount() const { return static_cast<int>(m_Widths.size()); }
    int LineCount = 1;
    QColor BoundColor = QColor(192, 192, 192);
    // The height of one line; the font's line height unless set.
    int ItemHeight = 0;

    // Rows are CP1251.
    void AddRow(const std::string& text);
    void SetColWidth(int column, int width);
    int GetColWidth(int column) const;
    // 1 for row -1.
    int LinesInRow(int row) const;
    int RowHeight(int row) const;
    std::string GetCell(int row, int column) const;
    int CalcColWidth(int column) const;
    QSize CalcSize() const;
    int LineHeight() const;

private:
    std::vector<int> m_Widths;
};
