#pragma once
// "Пружины LISEGA": the tables of one LISEGA family side by side, spring
// hangers (loads, working travels, stiffnesses, type designations and the
// travel ranges) or constant hangers (loads, types, travels), their
// selections coupled. The spring hanger page hands in its selection and
// reads the chosen load, stiffness (or travel) and position back.
#include <cstdint>
#include <string>

#include "HelpFrm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// Warning of a choice without stiffness.
inline constexpr const char* LisegaZeroStiffnessText = "Нулевая жесткость!";

struct TLisegaSelection {
    int Kind = 0;         // 1 constant hangers, 2 spring hangers
    float Load = 0.0f;    // kN
    float Value = 0.0f;   // stiffness kN/m, or the travel cell of constant hangers
    int Group = 0;
    int LoadColumn = 0;   // 1-based, 0 none
    int LoadRow = 0;
    int TravelColumn = 0;
    std::uint8_t Reserved[16] = {};
};

class TLisegaDBDlg : public THelpForm {
public:
    explicit TLisegaDBDlg(QWidget* owner = nullptr);

    // Kind 1 loads the constant hangers, kind 2 the spring hangers of the
    // record's group (0 counting as 1); any other kind shows nothing.
    void Fill(const TLisegaSelection& selection);
    void cbTypeChange();
    // Accepts the current cells; false (and open) for a zero stiffness.
    bool OkBtnClick();

    TLisegaSelection Selection;
    // Size counts of the family shown: sizes, load rows, travel ranges,
    // designation rows.
    int N = 0, R = 0, M = 0, K = 0;

    QLabel* TypeLabel;
    QComboBox* cbType;
    QLabel* Table1Text;
    QLabel* Table2Text;
    QLabel* Table3Text;
    QLabel* Table4Text;
    QLabel* Table5Text;
    QTableWidget* Table1Grid;
    QTableWidget* Table2Grid;
    QTableWidget* Table3Grid;
    QTableWidget* Table4Grid;
    QTableWidget* Table5Grid;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    // The coupling of a click on each grid.
    void Table1Click(int column, int row);
    void Table2Click(int column, int row);
    void Table3Click(int column, int row);
    void Table4Click(int column, int row);
    void Table5Click(int column);

private:
    void LoadSpringHangers(int group);
    void LoadConstantHangers();
    void PlaceFromSelection();
    bool m_Constant = false;
    bool m_Filling = false;
};
