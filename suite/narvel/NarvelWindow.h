#pragma once
// Narvel's window: a shape with its dimensions (mm) or a contour file, the
// computed values, and OK, which writes them into the result file.
#include <QDialog>
#include <string>

#include "SectionProgram.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TNarvelWindow : public QDialog {
public:
    explicit TNarvelWindow(std::string resultPath, QWidget* owner = nullptr);
    // Computes from what the window holds; false with the message shown.
    bool Compute();
    void OkClick();
    void ShapeChanged();

    // The shapes, then "Контур из файла" last.
    QComboBox* ShapeBox = nullptr;
    QLabel* DimensionLabels[6] = {};
    QLineEdit* DimensionEdits[6] = {};
    QLineEdit* ContourEdit = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QPushButton* ComputeBtn = nullptr;
    QLabel* ResultLabel = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    TNarvelResult Result;

private:
    std::string ResultPath;
};

// The program: 1 after OK with the file written, 0 on cancel or a bad
// command line.
int NarvelMain(int argc, char** argv);
