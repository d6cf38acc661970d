#pragma once
// The windows of the built-in spring tables: the chain stiffnesses of a
// hanger table (types 0, 1, 3), of a support table (5275, 5165) and of the
// special springs (type 2). A stiffness cell picks a chain; the windows
// answer its stiffness in kN/m and its code size x 100 + chain structure.
#include <string>

#include "HelpFrm.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QHeaderView;
struct TSpringTable;

// Warning of OK without a chosen cell.
inline constexpr const char* NoStiffnessChosenText = "Не выбрана жесткость";

// The shared body of the hanger and the support table windows.
class TChainDBForm : public THelpForm {
public:
    // Unit 0: kN and kN/m; 1 (or larger): kg and kg/cm.
    TChainDBForm(QWidget* owner, int unit, int loadLabels);

    int Unit = 0;
    int Kind = 0;
    float Stiffness = 0.0f; // kN/m
    int Code = 0;           // the code to preselect, then the chosen one

    QLabel* RigidLbl;
    QTableWidget* RigidGrid;
    QTableWidget* NoteGrid;
    QLabel* MaxNagrText1;
    QLabel* MaxNagrText2;
    QLabel* NagrText1[12] = {};
    QLabel* NagrText2[12] = {};
    QLabel* Z1;
    QLabel* L1;
    QLabel* Z2;
    QLabel* L2;
    QLabel* TravelNote2;
    QLabel* Legend1;
    QLabel* Legend2;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void OkBtnClick();
    void RigidGridDblClick();

protected:
    // Fills the grids from the table; the designation rows in the order
    // given (true: the double springs first).
    void FillFrom(const TSpringTable& table, bool doublesFirst, const char* rigidCaption);
    const TSpringTable* Table = nullptr;

private:
    int m_LoadLabels;
};

class TPrugDBForm : public TChainDBForm {
public:
    TPrugDBForm(QWidget* owner, int unit);
    // Kind 0, 1 or 3; any other leaves the tables empty.
    void Fill(int kind);
};

class TUpOporDBForm : public TChainDBForm {
public:
    TUpOporDBForm(QWidget* owner, int unit);
    // Standard 5165 or 5275; any other leaves the tables empty.
    void Fill(int standard);
};

class TSpecPrugDBForm : public THelpForm {
public:
    TSpecPrugDBForm(QWidget* owner, int unit);
    // Preselects the code's cell when it names one.
    void SetCode(int code);
    void RigidGridDblClick();

    int Unit = 0;
    float Stiffness = 0.0f;
    int Code = 0;

    QWidget* Panel2;
    QHeaderView* HeaderControl1;
    QHeaderView* HeaderControl2;
    QHeaderView* HeaderControl3;
    QHeaderView* HeaderControl4;
    QTableWidget* RigidGrid;
};

// The general format with four significant digits of the windows' loads.
std::string SpringLoadText(float value);

// Installs these windows and the LISEGA catalogue behind the spring chooser.
void InstallSpringCatalogueWindows();
