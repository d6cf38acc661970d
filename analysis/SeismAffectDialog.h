#pragma once
// The editor of one seismic action: a response spectrum or an accelerogram,
// its units, the two coefficients of the allowable stress, files and charts,
// and for accelerograms the velocity and displacement they integrate to.
#include <functional>

#include "AccelerogramConversion.h"
#include "ActionTableDialog.h"
#include "ActionEditors.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class TFloatEdit;
class TFloatValueDlg;
class TFreqDlg;
class TSeismAffect;

// A converter run under the hourglass: its rows when it gave a result, else
// the user is told (the error balloon) and false.
bool RunConverterShown(const std::function<TBrantelRun()>& run, std::vector<TSeismPoint>& rows);

class TSeismAffectDlg : public TActionTableDlg {
public:
    TSeismAffectDlg(QWidget* owner, TSeismAffect& action, TDocument* document);

    void OkBtnClick();
    void FileBtnClick();   // read
    void InFileBtnClick(); // write
    void GraphBtnClick();
    void ExtraBtnClick();
    // The converter's two runs on a spectrum: its rows from an accelerogram
    // file appended, and the table replaced by its broadening.
    void FromAccelerogramBtnClick();
    void UshireBtnClick();
    // what 1 velocity, 2 displacement; any other does nothing.
    void ShowIntegral(int what);
    void SaveIntegral(int what);

    // Set by the opener: the model refers to the action; its data were just
    // taken from a catalogue and are stored even without edits.
    bool InUse = false;
    bool ForceModified = false;
    // Where the converter lies and how long it may run.
    TBrantelSettings Converter;

    QComboBox* ComboBoxG = nullptr;
    QComboBox* ComboBoxIEF = nullptr;
    QLabel* LabelIEF = nullptr;
    TFloatEdit* EditCF1 = nullptr;
    TFloatEdit* EditCF2 = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* InFileBtn = nullptr;
    QPushButton* GraphBtn = nullptr;
    QPushButton* ExtraBtn = nullptr;
    QPushButton* FromAccelerogramBtn = nullptr;
    QPushButton* UshireBtn = nullptr;
    QMenu* PopupMenuExtra = nullptr;
    QAction* VeloGraphAction = nullptr;
    QAction* SeismoGraphAction = nullptr;
    QAction* VeloFileAction = nullptr;
    QAction* SeismoFileAction = nullptr;

protected:
    // The frequency list and the broadening's one-value dialog, modally.
    virtual int ExecuteFreqDlg(TFreqDlg& dialog);
    virtual int ExecuteValueDlg(TFloatValueDlg& dialog);

private:
    TSeismDialogState State() const;
    bool IsModified() const override;
    void ApplyChanges() override;
    int ValueCount() const;

    TSeismAffect& m_Action;
};
