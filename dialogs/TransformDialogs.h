#pragma once
// The small forms that collect three numbers for the geometry commands: a
// move vector, rotation angles, a mirror normal, a section point's global
// coordinates and the options of a paste. They only check and return values;
// the command that opened one changes the model.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class TFloatEdit;
class TPipeline;
struct TCoordDlgData;
struct TInsDlgData;
struct TMoveDlgData;
struct TReflectDlgData;
struct TRotateDlgData;

// How the three edits of a form take their numbers.
enum class TVectorKind { Length, Angle, Normal };

// Three edits in a group box, OK with the form's zero test, Cancel.
class TVectorDlg : public QDialog {
public:
    TVectorDlg(const char* caption, const char* group, TVectorKind kind, const char* zeroMessage,
               const char* const names[3], const char* const labels[3], QWidget* owner);
    void OKBtnClick();
    void SetGroupCaption(const char* text);

    QGroupBox* GroupBox = nullptr;
    TFloatEdit* Edits[3] = {};
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool AllowZeroVector = false;
    int HelpContext = 0;

protected:
    QHBoxLayout* ButtonRow = nullptr;

private:
    const char* ZeroMessage;
};

// "Перенос".
class TMoveDlg : public TVectorDlg {
public:
    explicit TMoveDlg(QWidget* owner = nullptr);
    TFloatEdit*& EditX = Edits[0];
    TFloatEdit*& EditY = Edits[1];
    TFloatEdit*& EditZ = Edits[2];
};

// "Координаты сечения в ГСК", with the partition crossing under "Оси".
class TCoordDlg : public TVectorDlg {
public:
    explicit TCoordDlg(const TPipeline* pipeline, QWidget* owner = nullptr);
    void RazbivkaBtnClick();
    TFloatEdit*& EditX = Edits[0];
    TFloatEdit*& EditY = Edits[1];
    TFloatEdit*& EditZ = Edits[2];
    QPushButton* RazbivkaBtn = nullptr;

private:
    const TPipeline* Pipeline;
};

// "Поворот".
class TRotateDlg : public TVectorDlg {
public:
    explicit TRotateDlg(QWidget* owner = nullptr);
    TFloatEdit*& EditRX = Edits[0];
    TFloatEdit*& EditRY = Edits[1];
    TFloatEdit*& EditRZ = Edits[2];
};

// "Отражение".
class TReflectDlg : public TVectorDlg {
public:
    explicit TReflectDlg(QWidget* owner = nullptr);
    TFloatEdit*& EditNX = Edits[0];
    TFloatEdit*& EditNY = Edits[1];
    TFloatEdit*& EditNZ = Edits[2];
};

// "Вставка" of a copied fragment.
class TInsDlg : public QDialog {
public:
    explicit TInsDlg(QWidget* owner = nullptr);
    void OKBtnClick();
    void cbBreakClick();
    void rbTransformClick();
    int TransformIndex() const;

    QCheckBox* cbUnion = nullptr;
    QCheckBox* cbBreak = nullptr;
    QGroupBox* IncrementBox = nullptr;
    TFloatEdit* EditDX = nullptr;
    TFloatEdit* EditDY = nullptr;
    TFloatEdit* EditDZ = nullptr;
    QGroupBox* rbTransform = nullptr;
    QButtonGroup* TransformItems = nullptr;
    QGroupBox* RotateBox = nullptr;
    TFloatEdit* EditRX = nullptr;
    TFloatEdit* EditRY = nullptr;
    TFloatEdit* EditRZ = nullptr;
    QGroupBox* NormalBox = nullptr;
    TFloatEdit* EditNX = nullptr;
    TFloatEdit* EditNY = nullptr;
    TFloatEdit* EditNZ = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 6100;
};

// The break box and the increments of the paste form on their own.
class TBreakDlg : public QDialog {
public:
    explicit TBreakDlg(QWidget* owner = nullptr);
    void OKBtnClick();
    void cbBreakClick();

    QCheckBox* cbBreak = nullptr;
    TFloatEdit* EditX = nullptr;
    TFloatEdit* EditY = nullptr;
    TFloatEdit* EditZ = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 6100;
};

// The forms over the records of the commands' ports: true on OK, the record
// then holds the answer (mm, degrees).
bool ExecuteMoveDlg(TMoveDlgData& data, QWidget* owner);
bool ExecuteRotateDlg(TRotateDlgData& data, QWidget* owner);
bool ExecuteReflectDlg(TReflectDlgData& data, QWidget* owner);
bool ExecuteCoordDlg(TCoordDlgData& data, const TPipeline* pipeline, QWidget* owner);
bool ExecuteInsDlg(TInsDlgData& data, QWidget* owner);
