/*
 * Asks which selected spring characteristics to put into the model. The form is filled from a
 * record, and its buttons end it as accepted or rejected. Only an accepted form is written back,
 * so after a refusal the caller's record is as it was.
 */
#include "PipelineDocCalc.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AnalysisDialogs.h"
#include "QtText.h"

// The widgets get the form as parent and are deleted with it.
TSetPrugAttrForm::TSetPrugAttrForm(const TSetPrugAttrDlg& record, QWidget* parent)
    : QDialog(parent), Label1(new QLabel(ToQString("Проведен расчет с выбором характеристик пружинных подвесок!"), this)),
      cbRigid(new QCheckBox(ToQString("Ввести подобранные жесткости"), this)),
      cbNagr(new QCheckBox(ToQString("Ввести рабочие нагрузки"), this)), OkBtn(new QPushButton(ToQString("Да"), this)),
      CancelBtn(new QPushButton(ToQString("Нет"), this))
{
    setObjectName(QStringLiteral("TSetPrugAttrDlg"));
    setWindowTitle(ToQString("Ввод характеристик пружин"));
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    cbRigid->setObjectName(QStringLiteral("cbRigid"));
    cbRigid->setChecked(record.cbRigid);
    // A disabled box keeps the record's mark: the user can't change it, but OkBtnClick counts it
    // and WriteTo returns it.
    cbRigid->setEnabled(record.cbRigidEnabled);
    cbNagr->setObjectName(QStringLiteral("cbNagr"));
    cbNagr->setChecked(record.cbNagr);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(cbRigid);
    layout->addWidget(cbNagr);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    layout->addLayout(buttons);
}

// Acceptance therefore means that at least one characteristic is to be entered, and callers need
// not test for two empty marks.
void TSetPrugAttrForm::OkBtnClick()
{
    if (cbRigid->isChecked() || cbNagr->isChecked())
        accept();
    else
        reject();
}

void TSetPrugAttrForm::WriteTo(TSetPrugAttrDlg& record) const
{
    record.cbRigid = cbRigid->isChecked();
    record.cbNagr = cbNagr->isChecked();
}

// The form lives on the stack, so its marks must be copied before the return.
bool ExecuteSetPrugAttrForm(TSetPrugAttrDlg& record, QWidget* parent)
{
    TSetPrugAttrForm form(record, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.WriteTo(record);
    return true;
}
