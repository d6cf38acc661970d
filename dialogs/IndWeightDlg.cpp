/*
 * Asks which weight parts to count and exchanges the choices with the caller's record.
 * ExecuteIndWeightDlg loads the flags into the check boxes, runs the dialog and copies them back
 * only after OK. The dialog itself refuses an OK that leaves no weight part ticked.
 */
#include "IndWeightDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "ModalDialogs.h"
#include "ModelDataDialogs.h"
#include "QtText.h"

// The ticks set here matter when the class is used directly; ExecuteIndWeightDlg overwrites them
// from the record before showing the dialog.
TIndWeightDlg::TIndWeightDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Определение веса"));
    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(ToQString("Учет веса"), this);
    auto* boxes = new QVBoxLayout(GroupBox1);
    // Creates a box, gives it its object name and places it in the group, so the order of the
    // calls below is the order on screen.
    const auto box = [&](const char* name, const char* caption, bool checked) {
        auto* check = new QCheckBox(ToQString(caption), GroupBox1);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(checked);
        boxes->addWidget(check);
        return check;
    };
    cbMat = box("cbMat", "Материала", true);
    cbPro = box("cbPro", "Продукта", false);
    cbIso = box("cbIso", "Изоляции", false);
    cbArm = box("cbArm", "Учет веса арматуры, компенсаторов, переходов", false);
    cbNkolc = box("cbNkolc", "Учет веса некольцевых сечений", false);
    cbQ3 = box("cbQ3", "Учет дополнительной распределенной нагрузки по оси Z", true);
    cbKoeff = box("cbKoeff", "Учет коэффициентов перегрузки", false);
    layout->addWidget(GroupBox1);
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

void TIndWeightDlg::OKBtnClick()
{
    // One ticked part is enough. With only cbKoeff ticked the loop finds nothing, the warning
    // appears and the dialog stays open.
    for (const QCheckBox* part : {cbMat, cbPro, cbIso, cbArm, cbNkolc, cbQ3})
        if (part->isChecked()) {
            done(ModalResultOk);
            return;
        }
    ShowAppMessage("Отметьте необходимые значения!", nullptr, mbOk | mbIconWarning);
}

bool ExecuteIndWeightDlg(TIndWeightDlgData& data, QWidget* owner)
{
    TIndWeightDlg dialog(owner);
    // One table serves both loading and storing, so a new check box needs a single entry here. The
    // pointers refer to the dialog and the caller's record, which both outlive it.
    const std::pair<QCheckBox*, bool*> fields[] = {
        {dialog.cbMat, &data.cbMat},     {dialog.cbPro, &data.cbPro}, {dialog.cbIso, &data.cbIso},
        {dialog.cbKoeff, &data.cbKoeff}, {dialog.cbArm, &data.cbArm}, {dialog.cbNkolc, &data.cbNkolc},
        {dialog.cbQ3, &data.cbQ3},
    };
    for (const auto& [box, value] : fields)
        box->setChecked(*value);
    // Leaving before the second loop keeps the caller's flags exactly as they were.
    if (dialog.exec() != ModalResultOk)
        return false;
    for (const auto& [box, value] : fields)
        *value = box->isChecked();
    return true;
}
