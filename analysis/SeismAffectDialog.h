#pragma once
// The editor of one seismic action: a response spectrum or an accelerogram,
// its units, the two coefficients of the allowable stress, files and charts,
// and for accelerograms the velocity and displacement they integrate to.
#include "ActionTableDialog.h"
#include "ActionEditors.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class TFloatEdit;
class TSeismAffect;

class TSeismAffectDlg : public TActionTableDlg {
public:
    TSeismAffectDlg(QWidget* owner, TSeismAffect& action, TDocument* document);

    void OkBtnClick();
    void FileBtnClick();   // read
    void InFileBtnClick(); // write
    void GraphBtnClick();
    void ExtraBtnClick();
    // what 1 velocity, 2 displacement; any other does nothing.
    void ShowIntegral(int what);
    void SaveIntegral(int what);

    // Set by the opener: the model refers to the action; its data were just
    // taken from a catalogue and are stored even without edits.
    bool InUse = false;
    bool ForceModified = false;

    QComboBox* ComboBoxG = nullptr;
    QComboBox* ComboBoxIEF = nullptr;
    QLabel* LabelIEF = nullptr;
    TFloatEdit* EditCF1 = nullptr;
    TFloatEdit* EditCF2 = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* InFileBtn = nullptr;
    QPushButton* GraphBtn = nullptr;
    QPushButton* ExtraBtn = nullptr;
    QMenu* PopupMenuExtra = nullptr;
    QAction* VeloGraphAction = nullptr;
    QAction* SeismoGraphAction = nullptr;
    QAction* VeloFileAction = nullptr;
    QAction* SeismoFileAction = nullptr;

private:
    TSeismDialogState State() const;
    bool IsModified() const;
    void ApplyChanges();
    int ValueCount() const;

    TSeismAffect& m_Action;
};
