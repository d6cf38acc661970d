#pragma once
// The paper, orientation, margins and corner stamps of printouts.
#include "HelpFrm.h"

class QPageSize;
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFloatEdit;

// One paper of the printer: its name, size in tenths of a millimetre and code.
struct TPaperInfo {
    std::string Name;
    int Width, Height;
    int Code;
};

// What the dialog asks of the printer; the program's printer serves it, tests
// give their own list.
class TPaperSource {
public:
    virtual ~TPaperSource() = default;
    virtual std::vector<TPaperInfo> Papers() const = 0;
    // The printer's current paper code, 0 when it has none.
    virtual int CurrentCode() const = 0;
    // 0 portrait, 1 landscape.
    virtual int Orientation() const = 0;
    virtual void Apply(int code, int orientation) = 0;
};
// The program's printer as a paper source.
TPaperSource& ProgramPaperSource();
// The paper's name as the page window lists it: the toolkit's English names
// of the American papers in Russian, the others as the toolkit gives them.
std::string PaperName(const QPageSize& size);

class TPageOptionsDlg : public THelpForm {
public:
    explicit TPageOptionsDlg(TPaperSource& papers, QWidget* owner = nullptr);
    void PaperNameCBChange();
    void StampCheckClick(int corner);
    void StampButtonClick(int corner);
    // Checks each margin (0 or more), then stores the page layout and
    // applies the paper and orientation.
    void OkBtnClick();
    // The selected paper's code, 0 with none.
    int SelectedCode() const;

    QTabWidget* Pages;
    QComboBox* PaperNameCB;
    QRadioButton* OrientPortrait;
    QRadioButton* OrientLandscape;
    QLabel* SizeLbl;
    TFloatEdit* EditLeft;
    TFloatEdit* EditRight;
    TFloatEdit* EditTop;
    TFloatEdit* EditBottom;
    QCheckBox* StampChecks[4];
    QLineEdit* StampEdits[4]; // left top, left bottom, right top, right bottom
    QPushButton* StampButtons[4];
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

private:
    TPaperSource& Source;
};

// Shows the dialog on the program's printer.
void ShowPageOptions(QWidget* owner);
