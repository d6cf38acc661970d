#include "DataDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>

#include "GroundsDlg.h"
#include "ControlDialogs.h"
#include "IntEdit.h"
#include "MnogoRhoDlg.h"
#include "THistoryDlg.h"
#include "NkolcSortDlg.h"
#include "QtText.h"
#include "LoadCombinationDlg.h"
#include "LoadVariantsDlg.h"
#include "PipelineDoc.h"
#include <QApplication>
#include "TransformDialogs.h"
#include "UnitTables.h"

TModalDialogs& GetModalDialogs()
{
    if (InstalledModalDialogs != nullptr)
        return *InstalledModalDialogs;
    static TQtModalDialogs dialogs;
    return dialogs;
}

TDataDlgBase::TDataDlgBase(QWidget* owner, const char* caption) : QDialog(owner)
{
    setWindowTitle(ToQString(caption));
    auto* layout = new QVBoxLayout(this);
    Form = new QFormLayout();
    layout->addLayout(Form);
    auto* buttons = new QHBoxLayout();
    OKBtn = new QPushButton(ToQString("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
}

void TDataDlgBase::OKBtnClick()
{
    for (const auto& check : Checks)
        if (!check())
            return;
    if (Accept())
        done(ModalResultOk);
}

QLabel* TDataDlgBase::AddLabel(const char* caption, QWidget* field)
{
    auto* label = new QLabel(ToQString(caption), this);
    label->setWordWrap(true);
    Form->addRow(label, field);
    return label;
}

TFloatEdit* TDataDlgBase::AddReal(const char* caption, float min, TLimType minKind, float max, TLimType maxKind)
{
    auto* edit = new TFloatEdit(this);
    edit->MinValue = min;
    edit->RestrictionMin = minKind;
    edit->MaxValue = max;
    edit->RestrictionMax = maxKind;
    AddLabel(caption, edit);
    Checks.push_back([edit] { return edit->CheckValue(true, nullptr); });
    return edit;
}

TIntEdit* TDataDlgBase::AddInteger(const char* caption, std::int32_t min, std::int32_t max)
{
    auto* edit = new TIntEdit(this);
    edit->MinValue = min;
    edit->MaxValue = max;
    AddLabel(caption, edit);
    Checks.push_back([edit] { return edit->CheckValue(true, nullptr); });
    return edit;
}

TRhoDlg::TRhoDlg(QWidget* owner) : TDataDlgBase(owner, "Погонный вес")
{
    EditRho = AddReal("Плотность материала трубы", 0.0f, ltNonStrict, 0.0f, ltNone);
    EditRho->Undefine = true;
    EditRho->SetUnitGroup(*GetPipelineUnitGroup(7));
    LabelRho = static_cast<QLabel*>(Form->labelForField(EditRho));
    EditRho->installEventFilter(this);
}

bool TRhoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditRho && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKBtnClick();
            return true;
        }
    }
    return TDataDlgBase::eventFilter(watched, event);
}

TReleyDlg::TReleyDlg(QWidget* owner) : TDataDlgBase(owner, "Параметры демпфирования")
{
    EditFre1 = AddReal("Частота 1", 0.0f, ltStrict, 0.0f, ltNone);
    EditKsi1 = AddReal("Коэффициент демпфирования (частота 1)", 0.0f, ltNone, 0.0f, ltNone);
    EditFre2 = AddReal("Частота 2", 0.0f, ltStrict, 0.0f, ltNone);
    EditKsi2 = AddReal("Коэффициент демпфирования (частота 2)", 0.0f, ltNone, 0.0f, ltNone);
    for (TFloatEdit* edit : {EditFre1, EditFre2})
        edit->SetUnitGroup(*GetPipelineUnitGroup(13));
    // Both frequencies are checked before the ratios.
    std::swap(Checks[1], Checks[2]);
    const TReleyDlgData& remembered = ReleyDlgMemory();
    EditFre1->SetValue(remembered.Fre1);
    EditKsi1->SetValue(remembered.Ksi1);
    EditFre2->SetValue(remembered.Fre2);
    EditKsi2->SetValue(remembered.Ksi2);
}

TReleyDlgData& ReleyDlgMemory()
{
    // Kept for as long as the program runs.
    static TReleyDlgData remembered;
    return remembered;
}

bool TReleyDlg::Accept()
{
    double fl = EditFre1->GetValue(), xl = EditKsi1->GetValue();
    double fh = EditFre2->GetValue(), xh = EditKsi2->GetValue();
    if (fl == fh) {
        ShowAppMessage("Введены одинаковые частоты", nullptr, mbOk | mbIconWarning);
        return false;
    }
    if (fl > fh) {
        std::swap(fl, fh);
        std::swap(xl, xh);
    }
    const float wl = static_cast<float>(2.0 * M_PI * fl);
    const float wh = static_cast<float>(2.0 * M_PI * fh);
    const double l = wl, h = wh;
    const double d = h * h - l * l;
    AlfaD = static_cast<float>(2.0 * l * h * (xl * h - xh * l) / d);
    BetaD = static_cast<float>(2.0 * (xh * h - xl * l) / d);
    // As entered, not reordered.
    TReleyDlgData& remembered = ReleyDlgMemory();
    remembered.Fre1 = EditFre1->GetValue();
    remembered.Ksi1 = EditKsi1->GetValue();
    remembered.Fre2 = EditFre2->GetValue();
    remembered.Ksi2 = EditKsi2->GetValue();
    return true;
}

TGapAESDlg::TGapAESDlg(QWidget* owner) : TDataDlgBase(owner, "Амплитуды допускаемых напряжений")
{
    EditNC = AddInteger("Количество циклов нагружения", 1, 2147483647);
    EditR = AddReal("Коэффициент асимметрии цикла напряжений", -1.0f, ltNonStrict, 1.0f, ltStrict);
    EditZ = AddReal("Относительное сужение поперечного сечения", 0.0f, ltNonStrict, 100.0f, ltNonStrict);
    EditZ->SetMeasures({"1 %"});
    EditNsig = AddReal("Коэффициент запаса прочности по условным местным напряжениям", 1.0f, ltNonStrict, 0.0f, ltNone);
    EditNn = AddReal("Коэффициент запаса прочности по числу циклов", 1.0f, ltNonStrict, 0.0f, ltNone);
    EditKsig = AddReal("Теор. коэфф-т концентрации приведённых напряжений", 1.0f, ltNonStrict, 0.0f, ltNone);
    EditNC->SetValue(3000);
}

TGapTESDlg::TGapTESDlg(QWidget* owner) : TDataDlgBase(owner, "Амплитуды допускаемых напряжений")
{
    EditNC = AddInteger("Количество циклов нагружения", 1, 10000000);
    MatTypeBox = new QComboBox(this);
    MatTypeBox->addItem(ToQString("Неаустенитная сталь"));
    MatTypeBox->addItem(ToQString("Аустенитная сталь"));
    MatTypeBox->setEnabled(false);
    LabelMatType = AddLabel("Тип материала", MatTypeBox);
    EditNC->SetValue(3000);
}

TGapSUDDlg::TGapSUDDlg(QWidget* owner) : TDataDlgBase(owner, "Амплитуды допускаемых напряжений")
{
    EditNC = AddInteger("Количество циклов нагружения", 1, 2147483647);
    EditR = AddReal("Коэффициент асимметрии цикла напряжений", -1.0f, ltNonStrict, 1.0f, ltStrict);
    EditSigFatig = AddReal("Предел выносливости", 1.0f, ltNonStrict, 0.0f, ltNone);
    EditSigFatig->SetUnitGroup(*GetPipelineUnitGroup(6));
    EditKcri = AddReal("Критический коэффициент интенсивности напряжений", 1.0f, ltNonStrict, 0.0f, ltNone);
    EditNC->SetValue(3000);
}

bool TGapTESDlg::Accept()
{
    if (EditNC->GetValue() < 3000) {
        EditNC->SetValue(3000);
        ShowAppMessage("В соответстивии с РД-10-249-98 при количестве циклов нагружения менее 3000,\nзначение "
                       "амплитуды допускаемых напряжений принимается при 3000 циклов",
                       nullptr, mbOk | mbIconWarning);
    }
    return true;
}

int TQtModalDialogs::RunRhoDlg(TRhoDlgData& data)
{
    TRhoDlg dialog;
    dialog.setWindowTitle(ToQString(data.Caption));
    dialog.LabelRho->setText(ToQString(data.Label));
    dialog.EditRho->SetUnitGroup(*GetPipelineUnitGroup(data.UnitGroup));
    if (data.UnitIndex >= 0)
        dialog.EditRho->SetMeasureIndex(data.UnitIndex);
    dialog.EditRho->SetValue(data.Value);
    const int result = dialog.exec();
    if (result == ModalResultOk)
        data.Value = dialog.EditRho->GetValue();
    return result == ModalResultOk ? ModalResultOk : ModalResultCancel;
}

int TQtModalDialogs::RunReleyDlg(TReleyDlgData& data)
{
    // The dialog opens on the values entered the last time.
    TReleyDlg dialog;
    if (dialog.exec() != ModalResultOk)
        return ModalResultCancel;
    data.Fre1 = dialog.EditFre1->GetValue();
    data.Ksi1 = dialog.EditKsi1->GetValue();
    data.Fre2 = dialog.EditFre2->GetValue();
    data.Ksi2 = dialog.EditKsi2->GetValue();
    data.AlfaD = dialog.AlfaD;
    data.BetaD = dialog.BetaD;
    return ModalResultOk;
}

int TQtModalDialogs::RunGapAESDlg(TGapAESDlgData& data)
{
    TGapAESDlg dialog;
    dialog.EditNC->SetValue(data.NC);
    const std::pair<TFloatEdit*, float*> reals[] = {{dialog.EditR, &data.R},       {dialog.EditZ, &data.Z},
                                                    {dialog.EditNsig, &data.Nsig}, {dialog.EditNn, &data.Nn},
                                                    {dialog.EditKsig, &data.Ksig}};
    for (const auto& [edit, value] : reals)
        edit->SetValue(*value);
    if (dialog.exec() != ModalResultOk)
        return ModalResultCancel;
    data.NC = dialog.EditNC->GetValue();
    for (const auto& [edit, value] : reals)
        *value = edit->GetValue();
    return ModalResultOk;
}

int TQtModalDialogs::RunGapTESDlg(TGapTESDlgData& data)
{
    TGapTESDlg dialog;
    dialog.EditNC->SetValue(data.NC);
    dialog.MatTypeBox->setCurrentIndex(data.MatType < 0 ? -1 : data.MatType != 0 ? 1 : 0);
    if (dialog.exec() != ModalResultOk)
        return ModalResultCancel;
    data.NC = dialog.EditNC->GetValue();
    return ModalResultOk;
}

int TQtModalDialogs::RunInsDlg(TInsDlgData& dialog)
{
    return ExecuteInsDlg(dialog, QApplication::activeWindow()) ? ModalResultOk : ModalResultCancel;
}

int TQtModalDialogs::RunListDialog(TDataListDialog dialog, TPipeline& pipeline)
{
    auto* document = dynamic_cast<TPipelineDoc*>(&pipeline);
    if (document == nullptr)
        return TModalDialogs::RunListDialog(dialog, pipeline);
    QWidget* owner = QApplication::activeWindow();
    if (dialog == TDataListDialog::LoadVariants) {
        TLoadVariantsDlg window(*document, owner);
        window.exec();
        return ModalResultOk;
    }
    if (dialog == TDataListDialog::LoadCombinations) {
        TLoadCombinationDlg window(*document, owner);
        return window.exec() == QDialog::Accepted ? ModalResultOk : ModalResultCancel;
    }
    if (dialog == TDataListDialog::Grounds)
        return RunGroundsListDlg(*document, owner);
    if (dialog == TDataListDialog::THistoryes)
        return RunTHistoriesListDlg(*document, owner);
    if (dialog == TDataListDialog::NkolcSort) {
        TNkolcSortDlg window(*document, owner);
        window.exec();
        return ModalResultOk;
    }
    return TModalDialogs::RunListDialog(dialog, pipeline);
}

int TQtModalDialogs::RunMnogoRhoDlg(TInsulationLayers& layers)
{
    TMnogoRhoDlg dialog(layers, QApplication::activeWindow());
    return dialog.exec() == ModalResultOk ? ModalResultOk : ModalResultCancel;
}
