#pragma once
// The scale of a picture saved from a view; the factor is kept for the run.
#include <QDialog>

class QLabel;
class QPushButton;
class TFloatEdit;

class TImageResoDlg : public QDialog {
public:
    explicit TImageResoDlg(QWidget* owner = nullptr);
    void SetResolution(int width, int height);
    void EditScaleChange();
    // Keeps the factor and scales the size, or says the value is wrong.
    void OkBtnClick();
    int GetWidth() const { return BaseWidth; }
    int GetHeight() const { return BaseHeight; }
    // The factor the next dialog opens with.
    static float& ScaleFactor();

    QLabel* lbReso;
    QLabel* lbScale;
    TFloatEdit* EditScale;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

private:
    bool ScaleValid();
    void ShowResolution(int width, int height);
    int BaseWidth = 0, BaseHeight = 0;
};
