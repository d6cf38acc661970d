/*
 * Builds the mass placement dialog and carries the choices between its controls and a
 * TParamAutoMassData. ExecuteParamAutoMassDlg sets the order: Prepare fills the controls, the
 * dialog runs modally, and ReadChoices copies them back after OK, so cancelling leaves the
 * caller's data as it was. The chosen method also selects the notebook page, with the same index
 * for both.
 */
#include "ParamAutoMass.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "IntEdit.h"
#include "Item.h"
#include "QtText.h"

TParamAutoMassDlg::TParamAutoMassDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("Параметры расстановки масс"));
    auto* layout = new QVBoxLayout(this);
    rgMethod = new QGroupBox(ToQString("Способ расстановки масс"), this);
    auto* methods = new QVBoxLayout(rgMethod);
    const char* names[2] = {"\"Интеллектуальная\" расстановка масс", "Расстановка масс во все сечения"};
    for (int i = 0; i < 2; ++i) {
        MethodItems[i] = new QRadioButton(ToQString(names[i]), rgMethod);
        methods->addWidget(MethodItems[i]);
        // The clicked signal comes from the user and not from setChecked, so code that sets a
        // method must call rgMethodClick itself, as Prepare does.
        connect(MethodItems[i], &QRadioButton::clicked, this, &TParamAutoMassDlg::rgMethodClick);
    }
    MethodItems[1]->setChecked(true);
    layout->addWidget(rgMethod);

    Notebook1 = new QStackedWidget(this);
    auto* frequencies = new QWidget(Notebook1);
    frequencies->setObjectName(ToQString("Учет частот"));
    auto* freqLayout = new QHBoxLayout(frequencies);
    EditIKSS = new TIntEdit(frequencies);
    EditIKSS->MinValue = 0;
    EditIKSS->MaxValue = 60000;
    EditIKSS->Undefine = true;
    freqLayout->addWidget(new QLabel(ToQString("Предполагаемое общее число степеней свободы"), frequencies));
    freqLayout->addWidget(EditIKSS);
    Notebook1->addWidget(frequencies);
    auto* all = new QWidget(Notebook1);
    all->setObjectName(ToQString("Во все сечения"));
    auto* allLayout = new QVBoxLayout(all);
    auto* elbows = new QGroupBox(ToQString("Способ расстановки масс в отводы"), all);
    auto* elbowLayout = new QVBoxLayout(elbows);
    CheckBox1 = new QCheckBox(ToQString("Расстановка масс в центр гибов"), elbows);
    CheckBox2 = new QCheckBox(ToQString("Расстановка масс в начало и конец гиба"), elbows);
    elbowLayout->addWidget(CheckBox1);
    elbowLayout->addWidget(CheckBox2);
    allLayout->addWidget(elbows);
    Notebook1->addWidget(all);
    // Matches the method checked above; the two must agree, because nothing has been clicked yet.
    Notebook1->setCurrentIndex(1);
    layout->addWidget(Notebook1);

    // Radio buttons exclude each other within one parent, so this box keeps its choice independent
    // of the method's.
    bbWhere = new QGroupBox(ToQString("Где расставить?"), this);
    auto* where = new QVBoxLayout(bbWhere);
    rbAll = new QRadioButton(ToQString("На всех участках"), bbWhere);
    rbSelect = new QRadioButton(ToQString("На выделенных участках"), bbWhere);
    rbAll->setChecked(true);
    where->addWidget(rbAll);
    where->addWidget(rbSelect);
    layout->addWidget(bbWhere);

    auto* buttons = new QHBoxLayout();
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, &TParamAutoMassDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

int TParamAutoMassDlg::GetMethod() const { return MethodItems[0]->isChecked() ? 0 : 1; }

void TParamAutoMassDlg::rgMethodClick() { Notebook1->setCurrentIndex(GetMethod() == 1 ? 1 : 0); }

void TParamAutoMassDlg::OkBtnClick()
{
    // The edit counts on either page.
    const bool valid = EditIKSS->CheckValue(true, nullptr);
    // A number that fails the check leaves the dialog open with the entries in place.
    if (valid)
        accept();
}

void TParamAutoMassDlg::Prepare(const TParamAutoMassData& data)
{
    // Any value other than 0 selects the second method, so a stored 5 comes back from ReadChoices
    // as 1.
    MethodItems[data.rgMethod == 0 ? 0 : 1]->setChecked(true);
    rgMethodClick();
    // The data and the edit mark a missing number with different constants; they are translated
    // here and back in ReadChoices, so that neither marker passes for a real count.
    EditIKSS->SetValue(data.EditIKSS == MassCountNotGiven ? IntNotGiven : data.EditIKSS);
    CheckBox1->setChecked(data.CheckBox1);
    CheckBox2->setChecked(data.CheckBox2);
    // A remembered choice of selected sections holds only while that option is enabled: rbSelect
    // true with rbSelectEnabled false checks rbAll.
    rbSelect->setEnabled(data.rbSelectEnabled);
    (data.rbSelect && data.rbSelectEnabled ? rbSelect : rbAll)->setChecked(true);
}

void TParamAutoMassDlg::ReadChoices(TParamAutoMassData& data) const
{
    data.rgMethod = GetMethod();
    const std::int32_t count = EditIKSS->GetValue();
    data.EditIKSS = count == IntNotGiven ? MassCountNotGiven : count;
    data.CheckBox1 = CheckBox1->isChecked();
    data.CheckBox2 = CheckBox2->isChecked();
    // The enabled state is tested as well, so a disabled option is not reported as chosen.
    // rbSelectEnabled itself is the caller's and is not written.
    data.rbSelect = rbSelect->isEnabled() && rbSelect->isChecked();
}

bool ExecuteParamAutoMassDlg(QWidget* owner, TParamAutoMassData& data)
{
    TParamAutoMassDlg dialog(owner);
    dialog.Prepare(data);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ReadChoices(data);
    return true;
}
