#pragma once
// A check box whose state only the program changes: a click (or the space
// bar) raises the events but leaves the check mark, unless AutoClick is set,
// so that a dialog can react first and then set the state itself.
#include <QCheckBox>

class TMyCheckBox : public QCheckBox {
public:
    explicit TMyCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
    bool AutoClick = false;

protected:
    void nextCheckState() override
    {
        if (AutoClick)
            QCheckBox::nextCheckState();
    }
};
