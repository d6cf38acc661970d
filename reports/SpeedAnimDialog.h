#pragma once
// "Скорость анимации": a slider whose every move sets the view's animation
// period at once; "Закрыть" only closes.
#include <QDialog>

#include "ResultDialogs.h"

class QPushButton;
class QSlider;

class TSpeedAnimForm : public QDialog {
public:
    explicit TSpeedAnimForm(TSpeedAnimDlg& record, QWidget* parent = nullptr);
    void TrackBar1Change(int position);

    TSpeedAnimDlg& Record;
    QSlider* TrackBar1;
    QPushButton* CancelBtn;
};
