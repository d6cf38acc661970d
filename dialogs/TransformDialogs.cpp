/*
 * Builds the modal forms that collect three numbers for moving, rotating, mirroring, placing a
 * point or pasting, and hands the answers back through plain records. The helpers at the top make
 * the edits, group boxes and button rows that the forms share. An OK handler runs the range
 * checks, then the zero test, and closes with ModalResultOk only if both pass. The Execute
 * functions treat any other result as a refusal and leave the numbers in the record as they were.
 * Nothing here changes the model; a pipeline is used only to look up axis crossings.
 */
#include "TransformDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "DocumentDialogs.h"
#include "FloatEdit.h"
#include "InsDlg.h"
#include "ModalDialogs.h"
#include "NodeDialogs.h"
#include "Pipeline.h"
#include "PipelineWindowDialogs.h"
#include "QtText.h"
#include "UnitTables.h"

namespace {
// In these tables index i names the same component as edits[i], so the order X, Y, Z must match in
// names, labels and results.
const char* const XYZNames[3] = {"EditX", "EditY", "EditZ"};
const char* const XYZLabels[3] = {"X", "Y", "Z"};
const char* const AxisLabels[3] = {"Вокруг оси X", "Вокруг оси Y", "Вокруг оси Z"};
const char* const RotateNames[3] = {"EditRX", "EditRY", "EditRZ"};
const char* const NormalNames[3] = {"EditNX", "EditNY", "EditNZ"};

// Makes one edit owned by parent, starting at zero. Length takes its units from a pipeline unit
// group and Angle has degrees as its single measure. Normal matches neither branch and stays
// without units.
TFloatEdit* NewVectorEdit(QWidget* parent, const char* name, TVectorKind kind, bool expressions)
{
    auto* edit = new TFloatEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // No bound on either side, so negative components can be entered. Whether zero is acceptable
    // depends on all three numbers together and is decided by the form's OK handler.
    edit->RestrictionMin = ltNone;
    edit->RestrictionMax = ltNone;
    edit->Precision = 1;
    edit->Transcriptor = expressions;
    if (kind == TVectorKind::Length) {
        edit->SetUnitGroup(*GetPipelineUnitGroup(0));
    } else if (kind == TVectorKind::Angle) {
        edit->SetMeasures({"1 град"});
        edit->SetMeasureIndex(0);
    }
    edit->SetValue(0.0f);
    return edit;
}

// Three edits of one kind in a group box with their labels.
QGroupBox* NewVectorGroup(QWidget* owner, const char* caption, TVectorKind kind, bool expressions,
                          const char* const names[3], const char* const labels[3], TFloatEdit* edits[3])
{
    auto* group = new QGroupBox(ToQString(caption), owner);
    auto* form = new QFormLayout(group);
    for (int i = 0; i < 3; ++i) {
        // The edits belong to the group box; the array only gives the caller pointers to them.
        edits[i] = NewVectorEdit(group, names[i], kind, expressions);
        form->addRow(ToQString(labels[i]), edits[i]);
    }
    return group;
}

// Returns the row without a parent, so the caller must add it to a layout, which then takes it
// over. Cancel is wired here because it acts alike in each form; OK is left to the caller, whose
// checks must run before closing.
QHBoxLayout* NewButtonRow(QDialog* owner, QPushButton*& ok, QPushButton*& cancel)
{
    auto* row = new QHBoxLayout();
    ok = new QPushButton(ToQString("OK"), owner);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    cancel = new QPushButton(ToQString("Отмена"), owner);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, owner, [owner] { owner->done(ModalResultCancel); });
    return row;
}

void SetDialogFrame(QDialog* dialog, const char* caption)
{
    // CustomizeWindowHint drops the default title bar buttons, leaving the title and the close
    // button. Qt hides a visible window when its flags change, so this is called from the
    // constructors, before the form is shown.
    dialog->setWindowTitle(ToQString(caption));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Each edit checked in turn with its own message; the first refusal ends.
bool CheckAll(std::initializer_list<TFloatEdit*> edits)
{
    for (TFloatEdit* edit : edits)
        if (!edit->CheckValue(true, nullptr)) {
            // The refused edit gets the focus so the user can correct it at once; the order of the
            // list therefore decides which of several bad fields is reported first.
            edit->setFocus();
            return false;
        }
    return true;
}

// Exact comparison without a tolerance: (0, 0, 0.5) counts as a vector, and a negative zero still
// counts as zero.
bool AllZero(const TFloatEdit* a, const TFloatEdit* b, const TFloatEdit* c)
{
    return a->GetValue() == 0.0f && b->GetValue() == 0.0f && c->GetValue() == 0.0f;
}

// Writable increments take the window colour, read-only ones the box's.
void SetIncrementsWritable(QCheckBox* box, std::initializer_list<TFloatEdit*> edits)
{
    const bool writable = box->isChecked();
    for (TFloatEdit* edit : edits) {
        edit->setReadOnly(!writable);
        // Both colours are read from the check box, not from the edit: an earlier call has already
        // overwritten the edit's own Base, so the normal colour could not be recovered from there.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, writable ? box->palette().color(QPalette::Base)
                                                  : box->palette().color(QPalette::Window));
        edit->setPalette(palette);
    }
}
} // namespace

// Common body of the three-number forms. Derived classes pass the texts, the names and the kind,
// and reach the edits through references to Edits, which this constructor fills. ZeroMessage is
// kept as a bare pointer, so the text must outlive the form; the callers here pass literals.
TVectorDlg::TVectorDlg(const char* caption, const char* group, TVectorKind kind, const char* zeroMessage,
                       const char* const names[3], const char* const labels[3], QWidget* owner)
    : QDialog(owner), ZeroMessage(zeroMessage)
{
    SetDialogFrame(this, caption);
    auto* layout = new QVBoxLayout(this);
    // Expressions are allowed for lengths and angles, not for normals.
    GroupBox = NewVectorGroup(this, group, kind, kind != TVectorKind::Normal, names, labels, Edits);
    layout->addWidget(GroupBox);
    // The row is kept as a member so that a derived form can put its own button into it.
    ButtonRow = NewButtonRow(this, OKBtn, CancelBtn);
    layout->addLayout(ButtonRow);
    // The classes declare no Qt slots, so handlers are connected through lambdas.
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    Edits[0]->setFocus();
}

void TVectorDlg::SetGroupCaption(const char* text)
{
    GroupBox->setTitle(ToQString(text));
}

void TVectorDlg::OKBtnClick()
{
    // Typed expressions are evaluated first, so that the checks below work on their results.
    for (TFloatEdit* edit : Edits)
        edit->EvaluateText();
    if (!CheckAll({Edits[0], Edits[1], Edits[2]}))
        return;
    // With AllowZeroVector false, (0, 0, 0) shows ZeroMessage and the form stays open, while (0,
    // 0, 5) goes through. The flag is read at OK time, so it may be set after construction.
    if (!AllowZeroVector && AllZero(Edits[0], Edits[1], Edits[2])) {
        ShowAppMessage(ZeroMessage, nullptr, mbOk | mbIconWarning);
        return;
    }
    done(ModalResultOk);
}

TMoveDlg::TMoveDlg(QWidget* owner)
    : TVectorDlg("Перенос", "Вектор переноса", TVectorKind::Length, "Все компоненты вектора переноса нулевые!",
                 XYZNames, XYZLabels, owner)
{
    HelpContext = 101070;
}

TCoordDlg::TCoordDlg(const TPipeline* pipeline, QWidget* owner)
    : TVectorDlg("Координаты сечения в ГСК", "Значения координат", TVectorKind::Length,
                 "Все компоненты вектора переноса нулевые!", XYZNames, XYZLabels, owner),
      Pipeline(pipeline)
{
    HelpContext = 101070;
    RazbivkaBtn = new QPushButton(ToQString("Оси"), this);
    RazbivkaBtn->setObjectName(QStringLiteral("RazbivkaBtn"));
    RazbivkaBtn->setToolTip(ToQString("Строительные оси"));
    // The handler passes Pipeline on without testing it and relies on this state: the button works
    // only with a pipeline that has at least one entry in Razbivki.
    RazbivkaBtn->setEnabled(Pipeline != nullptr && Pipeline->Razbivki.GetCount() > 0);
    // Position 0 is before the stretch, so the button stands at the left edge, apart from OK and
    // Cancel.
    ButtonRow->insertWidget(0, RazbivkaBtn);
    connect(RazbivkaBtn, &QPushButton::clicked, this, [this] { RazbivkaBtnClick(); });
}

void TCoordDlg::RazbivkaBtnClick()
{
    TFindCrossDlg cross(Pipeline, this);
    if (cross.exec() != ModalResultOk)
        return;
    // The point starts from the present values, so a coordinate that the crossing does not set
    // keeps what the user entered. Leaving the crossing form without OK changes no edit.
    CVector3D point(EditX->GetValue(), EditY->GetValue(), EditZ->GetValue());
    cross.GetCrossingPoint(point);
    EditX->SetValue(point.x);
    EditY->SetValue(point.y);
    EditZ->SetValue(point.z);
}

TRotateDlg::TRotateDlg(QWidget* owner)
    : TVectorDlg("Поворот", "Углы поворота вокруг базовой точки", TVectorKind::Angle, "Все углы нулевые!",
                 RotateNames, AxisLabels, owner)
{
    HelpContext = 101080;
}

TReflectDlg::TReflectDlg(QWidget* owner)
    : TVectorDlg("Отражение", "Вектор нормали плоскости отражения", TVectorKind::Normal,
                 "Все компоненты нормали нулевые!", NormalNames,
                 XYZLabels, owner)
{
    HelpContext = 101060;
}

// Builds the paste form: the union and break options, increments that count only with a break, and
// a choice between no transformation, rotation and mirroring.
TInsDlg::TInsDlg(QWidget* owner) : QDialog(owner)
{
    SetDialogFrame(this, "Вставка");
    auto* layout = new QVBoxLayout(this);
    cbUnion = new QCheckBox(ToQString("Объединять узлы в случае совпадения"), this);
    cbUnion->setObjectName(QStringLiteral("cbUnion"));
    cbUnion->setToolTip(cbUnion->text());
    cbUnion->setChecked(true);
    layout->addWidget(cbUnion);
    cbBreak = new QCheckBox(ToQString("Вставить с разрывом"), this);
    cbBreak->setObjectName(QStringLiteral("cbBreak"));
    layout->addWidget(cbBreak);

    const char* const deltaNames[3] = {"EditDX", "EditDY", "EditDZ"};
    const char* const deltaLabels[3] = {"По оси X", "По оси Y", "По оси Z"};
    TFloatEdit* deltas[3] = {};
    IncrementBox = NewVectorGroup(this, "Приращения узла вставки", TVectorKind::Length, false, deltaNames,
                                  deltaLabels, deltas);
    EditDX = deltas[0];
    EditDY = deltas[1];
    EditDZ = deltas[2];
    layout->addWidget(IncrementBox);

    rbTransform = new QGroupBox(ToQString("Трансформация"), this);
    rbTransform->setObjectName(QStringLiteral("rbTransform"));
    auto* items = new QHBoxLayout(rbTransform);
    TransformItems = new QButtonGroup(rbTransform);
    const char* const itemTexts[3] = {"Нет", "Повернуть", "Отразить"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(ToQString(itemTexts[i]), rbTransform);
        // The button id equals the index: 0 none, 1 rotate, 2 mirror. The visibility switch, the
        // zero tests and the returned rbTransform depend on these numbers, so reordering the texts
        // changes their meaning.
        TransformItems->addButton(item, i);
        items->addWidget(item);
    }
    TransformItems->button(0)->setChecked(true);
    layout->addWidget(rbTransform);

    TFloatEdit* angles[3] = {};
    RotateBox = NewVectorGroup(this, "Углы поворота вокруг базового узла", TVectorKind::Angle, true, RotateNames,
                               AxisLabels, angles);
    EditRX = angles[0];
    EditRY = angles[1];
    EditRZ = angles[2];
    layout->addWidget(RotateBox);
    TFloatEdit* normal[3] = {};
    NormalBox = NewVectorGroup(this, "Вектор нормали плоскости отражения", TVectorKind::Normal, false,
                               NormalNames, XYZLabels, normal);
    EditNX = normal[0];
    EditNY = normal[1];
    EditNZ = normal[2];
    layout->addWidget(NormalBox);
    layout->addLayout(NewButtonRow(this, OKBtn, CancelBtn));

    connect(cbBreak, &QCheckBox::toggled, this, [this] { cbBreakClick(); });
    connect(cbUnion, &QCheckBox::toggled, this, [this] { cbBreakClick(); });
    connect(TransformItems, &QButtonGroup::idClicked, this, [this] { rbTransformClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // The initial states raise no signal the form is connected to, so both handlers are called
    // once by hand. Without this the increments would start writable and both transformation
    // groups visible.
    cbBreakClick();
    rbTransformClick();
}

int TInsDlg::TransformIndex() const
{
    // checkedId is -1 when no button is checked; that is read as 0, no transformation.
    return TransformItems->checkedId() < 0 ? 0 : TransformItems->checkedId();
}

void TInsDlg::cbBreakClick()
{
    SetIncrementsWritable(cbBreak, {EditDX, EditDY, EditDZ});
}

void TInsDlg::rbTransformClick()
{
    const int item = TransformIndex();
    // At most one group is visible, and neither for item 0. Hiding does not clear the numbers, so
    // switching back shows them again.
    RotateBox->setVisible(item == 1);
    NormalBox->setVisible(item == 2);
}

void TInsDlg::OKBtnClick()
{
    // Only the angle edits were created with expressions on, so only they are evaluated.
    EditRX->EvaluateText();
    EditRY->EvaluateText();
    EditRZ->EvaluateText();
    // The hidden groups are checked too: a value they hold is always a number.
    if (!CheckAll({EditRX, EditRY, EditRZ, EditNX, EditNY, EditNZ, EditDX, EditDY, EditDZ}))
        return;
    // Zeros are refused only where they would be used: increments of (0, 0, 0) pass while the
    // break box is clear and are refused once it is checked. The first matching refusal is the one
    // shown, the break before the transformation.
    const char* refusal = nullptr;
    if (cbBreak->isChecked() && AllZero(EditDX, EditDY, EditDZ))
        refusal = "Все приращения нулевые";
    else if (TransformIndex() == 2 && AllZero(EditNX, EditNY, EditNZ))
        refusal = "Все компоненты нормали нулевые";
    else if (TransformIndex() == 1 && AllZero(EditRX, EditRY, EditRZ))
        refusal = "Все углы нулевые";
    if (refusal != nullptr) {
        ShowAppMessage(refusal, nullptr, mbOk | mbIconWarning);
        return;
    }
    done(ModalResultOk);
}

// Uses the same break rule as the paste form: the increments are read-only until the box is
// checked, and then they may not all be zero.
TBreakDlg::TBreakDlg(QWidget* owner) : QDialog(owner)
{
    SetDialogFrame(this, "Вставка");
    auto* layout = new QVBoxLayout(this);
    cbBreak = new QCheckBox(ToQString("Вставить с разрывом"), this);
    cbBreak->setObjectName(QStringLiteral("cbBreak"));
    layout->addWidget(cbBreak);
    TFloatEdit* edits[3] = {};
    layout->addWidget(
        NewVectorGroup(this, "Приращения узла вставки", TVectorKind::Length, false, XYZNames, XYZLabels, edits));
    EditX = edits[0];
    EditY = edits[1];
    EditZ = edits[2];
    layout->addLayout(NewButtonRow(this, OKBtn, CancelBtn));
    connect(cbBreak, &QCheckBox::toggled, this, [this] { cbBreakClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    cbBreakClick();
}

void TBreakDlg::cbBreakClick()
{
    SetIncrementsWritable(cbBreak, {EditX, EditY, EditZ});
}

void TBreakDlg::OKBtnClick()
{
    // These edits take no expressions, so the check needs no evaluation before it.
    if (!CheckAll({EditX, EditY, EditZ}))
        return;
    if (cbBreak->isChecked() && AllZero(EditX, EditY, EditZ)) {
        ShowAppMessage("Все приращения нулевые", nullptr, mbOk | mbIconWarning);
        return;
    }
    done(ModalResultOk);
}

namespace {
// The record's captions and presets into the form, and on OK its values back.
template <typename Dialog, typename Data>
bool RunVector(Dialog& dialog, Data& data, float Data::*a, float Data::*b, float Data::*c)
{
    // The record's captions replace those set by the constructor, even when they are empty.
    dialog.setWindowTitle(ToQString(data.Caption));
    dialog.SetGroupCaption(data.GroupCaption.c_str());
    // The member pointers a, b and c correspond to Edits 0, 1 and 2, for presets and results
    // alike, which lets one function serve records with differently named fields.
    dialog.Edits[0]->SetValue(data.*a);
    dialog.Edits[1]->SetValue(data.*b);
    dialog.Edits[2]->SetValue(data.*c);
    if (dialog.exec() != ModalResultOk)
        return false;
    data.*a = dialog.Edits[0]->GetValue();
    data.*b = dialog.Edits[1]->GetValue();
    data.*c = dialog.Edits[2]->GetValue();
    return true;
}
} // namespace

bool ExecuteMoveDlg(TMoveDlgData& data, QWidget* owner)
{
    TMoveDlg dialog(owner);
    // In coordinate mode the numbers are a point, and the origin (0, 0, 0) is a valid answer; as a
    // move vector it is refused.
    dialog.AllowZeroVector = data.CoordinateMode;
    return RunVector(dialog, data, &TMoveDlgData::EditX, &TMoveDlgData::EditY, &TMoveDlgData::EditZ);
}

bool ExecuteRotateDlg(TRotateDlgData& data, QWidget* owner)
{
    TRotateDlg dialog(owner);
    return RunVector(dialog, data, &TRotateDlgData::EditRX, &TRotateDlgData::EditRY, &TRotateDlgData::EditRZ);
}

bool ExecuteReflectDlg(TReflectDlgData& data, QWidget* owner)
{
    TReflectDlg dialog(owner);
    return RunVector(dialog, data, &TReflectDlgData::EditNX, &TReflectDlgData::EditNY, &TReflectDlgData::EditNZ);
}

bool ExecuteCoordDlg(TCoordDlgData& data, const TPipeline* pipeline, QWidget* owner)
{
    TCoordDlg dialog(pipeline, owner);
    dialog.AllowZeroVector = data.SectionMode;
    // Empty captions are filled in first because RunVector would otherwise blank the form's
    // titles. The defaults are written into the caller's record and stay there even after Cancel.
    if (data.Caption.empty())
        data.Caption = "Координаты сечения в ГСК";
    if (data.GroupCaption.empty())
        data.GroupCaption = "Значения координат";
    return RunVector(dialog, data, &TCoordDlgData::EditX, &TCoordDlgData::EditY, &TCoordDlgData::EditZ);
}

// Unlike the vector forms, this one takes no presets from the record: it opens with its own
// defaults and writes the fields only on OK.
bool ExecuteInsDlg(TInsDlgData& data, QWidget* owner)
{
    TInsDlg dialog(owner);
    if (dialog.exec() != ModalResultOk)
        return false;
    data.cbUnion = dialog.cbUnion->isChecked();
    data.cbBreak = dialog.cbBreak->isChecked();
    data.EditDX = dialog.EditDX->GetValue();
    data.EditDY = dialog.EditDY->GetValue();
    data.EditDZ = dialog.EditDZ->GetValue();
    // Angles and normal are returned whichever item is chosen, and increments even without a
    // break. The caller must look at rbTransform and cbBreak to know which numbers apply.
    data.rbTransform = dialog.TransformIndex();
    data.EditRX = dialog.EditRX->GetValue();
    data.EditRY = dialog.EditRY->GetValue();
    data.EditRZ = dialog.EditRZ->GetValue();
    data.EditNX = dialog.EditNX->GetValue();
    data.EditNY = dialog.EditNY->GetValue();
    data.EditNZ = dialog.EditNZ->GetValue();
    return true;
}
