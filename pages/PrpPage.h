#pragma once
// The base of the property pages: a borderless form filling its parent.
// The pages themselves come with the property editing; the input panel and
// the main window only keep pages and refresh them.
#include <QWidget>

class TPrpPage : public QWidget {
public:
    explicit TPrpPage(QWidget* owner = nullptr) : QWidget(owner) {}
    // Reloads the page from its element and shows the current units.
    virtual void Update() {}
};
