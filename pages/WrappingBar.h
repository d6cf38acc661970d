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
    // The bar takes a grid layout of the buttons; it must have none yet.
    TWrappingBar(QWidget* bar, std::vector<QToolButton*> buttons);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arrange(int width);
    QWidget* Bar;
    std::vector<QToolButton*> Buttons;
    QGridLayout* Grid;
    int Columns = 0;
    int Cell = 0;
};
