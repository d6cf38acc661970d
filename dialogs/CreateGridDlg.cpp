#include "CreateGridDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "ExtraSectionSettings.h"
#include "FloatEdit.h"
#include "ModalDialogs.h"
#include "ModelDataDialogs.h"
#include "QtText.h"
#include "UnitTables.h"

namespace {
constexpr int ErrorBalloon = 3;

TFloatEdit* NewStepEdit(QWidget* owner, const char* name)
{
    auto* edit = new TFloatEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->MinValue = 0.0f;
    edit->RestrictionMin = ltStrict;
    edit->RestrictionMax = ltNone;
    // The length units in their order, their factors to mm.
    edit->SetMeasures({"1 мм", "10 см", "1000 м"});
    edit->SetValue(1.0f);
    return edit;
}

// A writable edit has the window colour, a read-only one the button face.
void SetWritable(TFloatEdit* edit, bool writable)
{
    edit->setReadOnly(!writable);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(writable ? QPalette::Base : QPalette::Button));
    edit->setPalette(palette);
}
} // namespace

TCreateGridDlg::TCreateGridDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Параметры расстановки сечений"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* where = new QGroupBox(ToQString("Где расставить?"), this);
    where->setObjectName(QStringLiteral("bbWhere"));
    auto* whereRow = new QHBoxLayout(where);
    rbAll = new QRadioButton(ToQString("На всех участках"), where);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbSelect = new QRadioButton(ToQString("На выделенных участках"), where);
    rbSelect->setObjectName(QStringLiteral("rbSelect"));
    rbAll->setChecked(true);
    whereRow->addWidget(rbAll);
    whereRow->addWidget(rbSelect);
    layout->addWidget(where);

    auto* step = new QGroupBox(ToQString("Способ задания шага"), this);
    step->setObjectName(QStringLiteral("rbStep"));
    auto* stepRow = new QHBoxLayout(step);
    auto* stepGroup = new QButtonGroup(step);
    const char* const items[2] = {"В диаметрах труб", "В единицах длины"};
    for (int i = 0; i < 2; ++i) {
        rbStepItems[i] = new QRadioButton(ToQString(items[i]), step);
        stepGroup->addButton(rbStepItems[i], i);
        stepRow->addWidget(rbStepItems[i]);
    }
    rbStepItems[0]->setChecked(true);
    layout->addWidget(step);

    auto* form = new QFormLayout();
    cbCanal = new QCheckBox(ToQString("Равномерная вставка сечений "), this);
    cbCanal->setObjectName(QStringLiteral("cbCanal"));
    form->addRow(cbCanal);
    EditStep = NewStepEdit(this, "EditStep");
    form->addRow(ToQString("Шаг сечений"), EditStep);
    cbOpor = new QCheckBox(ToQString("Хотя бы одно сечение между опорами"), this);
    cbOpor->setObjectName(QStringLiteral("cbOpor"));
    form->addRow(cbOpor);
    EditMinOporStep = NewStepEdit(this, "EditMinOporStep");
    form->addRow(ToQString("Минимальное расстояние между опорами для вставки сечения"), EditMinOporStep);
    cbGround = new QCheckBox(ToQString("Моделирование грунта"), this);
    cbGround->setObjectName(QStringLiteral("cbGround"));
    form->addRow(cbGround);
    EditMinStepGround = NewStepEdit(this, "EditMinStepGround");
    form->addRow(ToQString("Минимальный шаг в грунте"), EditMinStepGround);
    EditMaxStepGround = NewStepEdit(this, "EditMaxStepGround");
    form->addRow(ToQString("Максимальный шаг в грунте"), EditMaxStepGround);
    EditStepGround = NewStepEdit(this, "EditStepGround");
    form->addRow(ToQString("Шаг возле опор и узлов"), EditStepGround);
    layout->addLayout(form);
    m_Values[0] = EditStep;
    m_Values[1] = EditMinOporStep;
    m_Values[2] = EditMinStepGround;
    m_Values[3] = EditMaxStepGround;
    m_Values[4] = EditStepGround;

    auto* buttons = new QHBoxLayout();
    DefaultBtn = new QPushButton(ToQString("По умолчанию"), this);
    DefaultBtn->setObjectName(QStringLiteral("DefaultBtn"));
    OkBtn = new QPushButton(ToQString("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(DefaultBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    for (QCheckBox* box : {cbCanal, cbOpor, cbGround})
        box->setChecked(true);
    connect(cbCanal, &QCheckBox::toggled, this, [this] { cbCanalClick(); });
    connect(cbOpor, &QCheckBox::toggled, this, [this] { cbOporClick(); });
    connect(cbGround, &QCheckBox::toggled, this, [this] { cbGroundClick(); });
    connect(stepGroup, &QButtonGroup::idClicked, this, [this] { rbStepClick(); });
    connect(DefaultBtn, &QPushButton::clicked, this, [this] { DefaultBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
    m_Mode = -1;
    rbStepClick();
}

int TCreateGridDlg::StepMode() const
{
    return rbStepItems[1]->isChecked() ? 1 : 0;
}

void TCreateGridDlg::SetStepMode(int item)
{
    rbStepItems[item == 1 ? 1 : 0]->setChecked(true);
    rbStepClick();
}

void TCreateGridDlg::rbStepClick()
{
    const int mode = StepMode();
    if (mode == m_Mode)
        return;
    // The numbers stay as shown: 5 diameters become 5 of the length unit.
    for (TFloatEdit* edit : m_Values) {
        const float shown = edit->GetValue() / edit->GetMeasureFactor();
        if (mode == 1) {
            edit->SetMeasureIndex(GetPipelineUnitGroup(0)->GetCurrent());
        } else {
            edit->SetMeasureIndex(0);
            edit->SetMeasureIndex(-1);
        }
        edit->SetValue(shown * edit->GetMeasureFactor());
    }
    m_Mode = mode;
}

void TCreateGridDlg::cbCanalClick()
{
    SetWritable(EditStep, cbCanal->isChecked());
}

void TCreateGridDlg::cbOporClick()
{
    SetWritable(EditMinOporStep, cbOpor->isChecked());
}

void TCreateGridDlg::cbGroundClick()
{
    for (TFloatEdit* edit : {EditMinStepGround, EditMaxStepGround, EditStepGround})
        SetWritable(edit, cbGround->isChecked());
}

void TCreateGridDlg::DefaultBtnClick()
{
    SetStepMode(0);
    for (QCheckBox* box : {cbCanal, cbGround, cbOpor})
        box->setChecked(true);
    EditStep->SetValue(5.0f);
    EditMinStepGround->SetValue(1.0f);
    EditMaxStepGround->SetValue(5.0f);
    EditStepGround->SetValue(0.1f);
    EditMinOporStep->SetValue(2.0f);
}

void TCreateGridDlg::OkBtnClick()
{
    for (TFloatEdit* edit : m_Values)
        if (!edit->CheckValue(true, nullptr)) {
            edit->setFocus();
            return;
        }
    if (EditMinStepGround->GetValue() > EditMaxStepGround->GetValue()) {
        ShowTrayBalloon("Минимальный шаг в грунте больше максимального", nullptr, ErrorBalloon);
        return;
    }
    done(ModalResultOk);
}

void TCreateGridDlg::Load(const TExtraSectionSettings& settings, bool selectEnabled)
{
    cbCanal->setChecked(settings.Uniform != 0);
    cbOpor->setChecked(settings.Supports != 0);
    cbGround->setChecked(settings.Soil != 0);
    cbCanalClick();
    cbOporClick();
    cbGroundClick();
    SetStepMode(settings.InDiameters != 0 ? 0 : 1);
    EditStep->SetValue(settings.Step);
    EditMinOporStep->SetValue(settings.MinSupportDistance);
    EditMinStepGround->SetValue(settings.MinSoilStep);
    EditMaxStepGround->SetValue(settings.MaxSoilStep);
    EditStepGround->SetValue(settings.NearSupportStep);
    rbSelect->setEnabled(selectEnabled);
    if (selectEnabled && settings.SelectedOnly != 0)
        rbSelect->setChecked(true);
    else
        rbAll->setChecked(true);
}

void TCreateGridDlg::Store(TExtraSectionSettings& settings) const
{
    settings.Uniform = cbCanal->isChecked() ? 1 : 0;
    settings.Supports = cbOpor->isChecked() ? 1 : 0;
    settings.Soil = cbGround->isChecked() ? 1 : 0;
    settings.InDiameters = StepMode() == 0 ? 1 : 0;
    settings.Step = EditStep->GetValue();
    settings.MinSupportDistance = EditMinOporStep->GetValue();
    settings.MinSoilStep = EditMinStepGround->GetValue();
    settings.MaxSoilStep = EditMaxStepGround->GetValue();
    settings.NearSupportStep = EditStepGround->GetValue();
    settings.SelectedOnly = rbSelect->isEnabled() && rbSelect->isChecked() ? 1 : 0;
}

bool ExecuteCreateGridDlg(TCreateGridDlgData& data, QWidget* owner)
{
    TCreateGridDlg dialog(owner);
    dialog.Load(data.Settings, data.rbSelectEnabled);
    if (dialog.exec() != ModalResultOk)
        return false;
    dialog.Store(data.Settings);
    return true;
}
