#pragma once
// "Новый участок": the end nodes of a new run, its place in the run list and
// the point it starts at, checked at OK for the document's new-run command.
#include <QDialog>

#include "Vector3D.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class TFloatEdit;
class TIntEdit;
class TPipeline;
class TSection;
class TSelectBox;
struct TNewAreaDlgData;

class TNewAreaDlg : public QDialog {
public:
    // Without a base section point the run starts at typed global coordinates.
    TNewAreaDlg(const TPipeline& pipeline, const TSection* baseSection, QWidget* owner = nullptr);

    bool IsBreak() const;
    void SetVectorReadOnly(bool flag);
    void cbBreakClick();
    void cbCoordClick();
    void RazbivkaBtnClick();
    void OKBtnClick();

    TIntEdit* EditNAU = nullptr;
    TIntEdit* EditKOU = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TSelectBox* SEBox = nullptr;
    QCheckBox* cbBreak = nullptr;
    QGroupBox* gbCoord = nullptr;
    TFloatEdit* EditX = nullptr;
    TFloatEdit* EditY = nullptr;
    TFloatEdit* EditZ = nullptr;
    QCheckBox* cbCoord = nullptr;
    QPushButton* RazbivkaBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 101030;

    const TSection* BaseSection;
    // Filled by OK (mm): increments from the base point, or global coordinates.
    CVector3D Vector;

private:
    const TPipeline& Pipeline;
};

// The dialog over the document's record: true on OK, the record filled
// (cbBreak with IsBreak, EditX..EditZ with the vector).
bool ExecuteNewAreaDlg(TNewAreaDlgData& data, QWidget* owner);
