#pragma once
// Three small controls: a list box whose owner may refuse a change of the
// selection, a panel that leaves all its painting to its owner, and a track
// bar that can jump to the clicked position.
#include <QListWidget>
#include <QSlider>
#include <QWidget>
#include <functional>

class TMyListBox : public QListWidget {
public:
    // change is true on entry; clearing it keeps the selection before.
    using TOnChange = std::function<void(bool& change, int index, int newIndex)>;

    explicit TMyListBox(QWidget* parent = nullptr);

    // From code: OnChange is told of a different index, its answer not used.
    void SetItemIndex(int index);
    int GetItemIndex() const { return currentRow(); }

    TOnChange OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Keys move the selection first and are asked about afterwards, even when
    // the selection did not move.
    template <class Handle>
    void VetoAfter(Handle handle);
};

class TMyPanel : public QWidget {
public:
    explicit TMyPanel(QWidget* parent = nullptr);

    std::function<void(TMyPanel& sender, QPainter& painter)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TMyTrackBar : public QSlider {
public:
    explicit TMyTrackBar(QWidget* parent = nullptr);

    // The position a press at x gives: Min + round((Max - Min) * x / width).
    int PositionAt(int x) const;

    bool TrackByClick = false;
    std::function<void(TMyTrackBar& sender)> OnTracking;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
