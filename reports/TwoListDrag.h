#pragma once
// Drag and drop between the source and the target list of a choice window:
// an entry dragged onto the target goes in at the row it is dropped on, an
// entry of the target dragged back onto the source leaves the target. The
// window moves the entries itself; Qt's own move is not wanted.
#include <functional>

class QEvent;
class QListWidget;

struct TTwoListDrag {
    QListWidget* Source = nullptr;
    QListWidget* Target = nullptr;
    // The row the drop mark stands at, -1 without one.
    int* DropIndex = nullptr;
    std::function<void()> BackToSource;
    std::function<void(QListWidget* from, int row)> DropOnTarget;

    // Whether the event over either list's viewport was taken; onSource tells
    // which of the two the event is over.
    bool Filter(QEvent* event, bool onSource) const;
};
