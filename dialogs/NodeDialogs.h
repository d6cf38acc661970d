#pragma once
// The small modal dialogs that pick an item of the model by number: a node
// number, a run by its end nodes and the crossing of three axis lines of a
// partition. Each fills its record of the document's ports and leaves the
// change to its opener.
#include <QDialog>

#include "ModalDialogs.h"
#include "Vector3D.h"

class QComboBox;
class QPushButton;
class TComboBox98;
class TFloatEdit;
class TIntEdit;
class TPipeline;
class TSelectBox;
struct TFindCrossDlgData;
struct TFindSEDlgData;
struct TNumberDlgData;

// Node numbers go from 1 to this in every dialog that asks for one.
inline constexpr int MaxNodeNumber = 100000;

// "Номер узла".
class TNumberDlg : public QDialog {
public:
    // With a pipeline, OK asks before it takes a number a run end holds.
    explicit TNumberDlg(const TPipeline* document, QWidget* owner = nullptr);
    void OKBtnClick();

    TIntEdit* EditN = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 0;

private:
    const TPipeline* Document;
};

// "Поиск участка".
class TFindSEDlg : public QDialog {
public:
    explicit TFindSEDlg(const TPipeline& pipeline, QWidget* owner = nullptr);
    void SEBoxChange();
    void FindBtnClick();

    TIntEdit* EditNAU = nullptr;
    TIntEdit* EditKOU = nullptr;
    TSelectBox* SEBox = nullptr;
    QPushButton* FindBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 100860;

private:
    const TPipeline& Pipeline;
};

// "Пересечение координационных осей".
class TFindCrossDlg : public QDialog {
public:
    explicit TFindCrossDlg(const TPipeline* pipeline, QWidget* owner = nullptr);
    void cbRazbivkiChange();
    void FindBtnClick();
    // The crossing of the chosen lines; the point stays without a partition.
    void GetCrossingPoint(CVector3D& point) const;

    TComboBox98* cbRazbivki = nullptr;
    QComboBox* cbX = nullptr;
    QComboBox* cbY = nullptr;
    QComboBox* cbZ = nullptr;
    QPushButton* FindBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The partition and the three lines confirmed last, for the program's run.
    static int RememberedIndices[4];

private:
    void FillLines();
    const TPipeline* Pipeline;
};

// The three dialogs over their records: true on OK, the record filled.
bool ExecuteNumberDlg(TNumberDlgData& data, QWidget* owner);
bool ExecuteFindSEDlg(TFindSEDlgData& data, QWidget* owner);
bool ExecuteFindCrossDlg(TFindCrossDlgData& data, QWidget* owner);
