// A bar of buttons that wrap into as many rows as its width needs, so that
// each shows its glyph and its whole caption; the columns are as wide as the
// widest button.
#pragma once

#include <vector>

#include <QObject>

class QEvent;
class QGridLayout;
class QToolButton;
class QWidget;

class TWrappingBar : public QObject {
public:
    // The bar takes a grid layout of the buttons; it must have none yet. A
    // separator, when given, is a line across the bar before the button at
    // breakBefore, which starts a new row.
    TWrappingBar(QWidget* bar, std::vector<QToolButton*> buttons, QWidget* separator = nullptr, int breakBefore = -1);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arrange(int width);
    QWidget* Bar;
    std::vector<QToolButton*> Buttons;
    QWidget* Separator;
    int BreakBefore;
    QGridLayout* Grid;
    int Columns = 0;
    int Cell = 0;
};
