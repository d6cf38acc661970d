#pragma once
// "Погонный вес изоляции": the layers of a multi-layer insulation, a
// thickness and a density each, edited in a grid with row buttons. The list
// given is replaced only at OK.
#include <QDialog>

class QAction;
class QPushButton;
class TInsulationLayers;
class TMyTable;
class TToolbarButton98;

class TMnogoRhoDlg : public QDialog {
public:
    TMnogoRhoDlg(TInsulationLayers& layers, QWidget* owner = nullptr);

    TMyTable* Table = nullptr;
    QAction* AddAction = nullptr;
    QAction* DeleteAction = nullptr;
    QAction* DublicateAction = nullptr;
    QAction* MoveUpAction = nullptr;
    QAction* MoveDownAction = nullptr;
    TToolbarButton98* AddBtn = nullptr;
    TToolbarButton98* DeleteBtn = nullptr;
    TToolbarButton98* DublicateBtn = nullptr;
    TToolbarButton98* MoveUpBtn = nullptr;
    TToolbarButton98* MoveDownBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void AddActionExecute();
    void DelActionExecute();
    void DublicateActionExecute();
    void MoveUpBtnClick();
    void MoveDownActionExecute();
    // Enables the row actions by the selected row.
    void UpdateActions();
    // Every row checked in order; the first failure keeps the dialog open
    // with its cell in edit mode.
    void OKBtnClick();

private:
    TInsulationLayers& Layers;
};
