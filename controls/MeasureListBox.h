#pragma once
// The list in which the user picks the unit of each quantity: the quantity on
// the left, its current unit on the right, and on the selected row an arrow
// that drops down the quantity's units. Rows hold their own copies of the
// unit groups; the options dialog reads the chosen units back on OK.
#include <QListWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UnitGroup.h"

// The text, or its longest prefix (at least one character) followed by "..."
// that fits the width with the margin; measure gives a text's width.
std::string FitTextWithEllipsis(const std::string& text, int width, int margin,
                                const std::function<int(const std::string&)>& measure);

class TMeasureListBox;

// The pop-up list of one row's units; choosing a unit hands its index to the
// list box and hides the pop-up. It never takes activation.
class TDropDownListBox : public QListWidget {
public:
    explicit TDropDownListBox(TMeasureListBox* owner);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Choose(const QPoint& position);
    TMeasureListBox* Owner;
};

class TMeasureListBox : public QListWidget {
public:
    explicit TMeasureListBox(QWidget* parent = nullptr);
    ~TMeasureListBox() override;

    // Appends a row with a copy of the group (units, names, factors, current unit).
    void AddUnitGroup(const CUnitGroup& group);
    // The row's copy; its current unit is the user's choice. Null outside the rows.
    CUnitGroup* GetUnitGroup(int index) const;

    // The text "Аур" in the list's font plus 4.
    int RowHeight() const;
    // The row's left cell ends at three quarters of the row; the right cell
    // starts one pixel before; the arrow square fills the right end.
    QRect LeftCell(const QRect& row) const;
    QRect RightCell(const QRect& row) const;
    QRect ArrowRect(const QRect& row) const;

    // A unit index other than -1 becomes the current unit of the selected
    // row's group; the list takes the focus in any case.
    void SetCurrentUnit(int index);
    TDropDownListBox* GetDropDown() const { return DropDown; }
    bool IsArrowPressed() const { return Pressed; }
    // Opens the drop-down under the selected row.
    void ShowDropDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TMeasureDelegate;
    void SetPressed(bool value);

    std::vector<std::unique_ptr<CUnitGroup>> Groups;
    TDropDownListBox* DropDown = nullptr; // made on first use
    bool Pressed = false;
};
