#pragma once
// Lists whose rows may be longer than the control is wide: each row is
// word-wrapped onto as many lines as it needs and gets its own height. The
// list box can shade alternate rows or blocks of rows and fit the form that
// owns it to its contents; the combo box drops down all its rows at once.
#include <QColor>
#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>

// Each of red, green and blue loses the percentage of itself.
QColor DarkenColor(const QColor& color, int percent);

class TMlnListBox : public QListWidget {
public:
    explicit TMlnListBox(QWidget* parent = nullptr);

    bool GetTwoColor() const { return TwoColor; }
    void SetTwoColor(bool value);
    bool GetMultiLine() const { return MultiLine; }
    void SetMultiLine(bool value);
    int GetBaseCount() const { return BaseCount; }
    void SetBaseCount(int value);
    int GetLoadCount() const { return LoadCount; }
    void SetLoadCount(int value);

    // Whether row index is shaded: with both counts 0 the odd rows, else the
    // rows from BaseCount on in every other block of LoadCount rows. With
    // BaseCount set and LoadCount 0 no row is (no block size to divide by).
    static bool IsShadedRow(int index, int baseCount, int loadCount);
    bool IsShaded(int index) const { return TwoColor && IsShadedRow(index, BaseCount, LoadCount); }

    // The row's text in its rectangle narrowed by 2 on each side, wrapped
    // when MultiLine, plus 2.
    int MeasureItem(int index) const;
    // The widest one-line row plus a vertical scroll bar and the frame.
    int MaxTextWidth() const;
    // All rows, or the first BaseCount rows when asked and there are more.
    int TotalHeight(bool limitToBaseCount) const;
    // Resizes the window that holds the list to its contents.
    void FitOwner(bool fitWidth, bool fitHeight);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Rows measured again: a wider list wraps them into fewer lines.
    void Remeasure();
    int TextWidth() const;

    bool TwoColor = false;
    bool MultiLine = true;
    int BaseCount = 0;
    int LoadCount = 0;
};

class TMlnComboBox : public QComboBox {
public:
    explicit TMlnComboBox(QWidget* parent = nullptr);

    // The row's text wrapped as wide as the selection field, plus 2.
    int MeasureItem(int index) const;
    // The drop-down list shows every row, whatever maxVisibleItems says.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
