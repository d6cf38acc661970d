/*
 * Asks the two coefficients of the longitudinal stability check. The constructor sets each edit's
 * limits and loads the record, the calculation button accepts the form only after the edits pass
 * their checks, and the record is rewritten only after acceptance. Cancelling leaves the record as
 * it was.
 */
#include "PipelineDocResult.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FloatEdit.h"
#include "QtText.h"
#include "ResultCheckDialogs.h"

TCalcStabilityForm::TCalcStabilityForm(const TCalcStabilityDlg& record, QWidget* parent)
    : THelpForm(parent), LabelPsi(new QLabel(ToQString("Коэффициент свободной длины"), this)),
      EditPsi(new TFloatEdit(this)), LabelMu(new QLabel(ToQString("Коэффициент трения в опорах"), this)),
      EditMu(new TFloatEdit(this)), CalcBtn(new QPushButton(ToQString("Расчет"), this)),
      CancelBtn(new QPushButton(ToQString("Отмена"), this))
{
    setObjectName(QStringLiteral("TCalcStabilityDlg"));
    setWindowTitle(ToQString("Проверка продольной устойчивости"));
    HelpContext = 102560;
    EditPsi->setObjectName(QStringLiteral("EditPsi"));
    EditPsi->MinValue = 0.0f;
    // The free-length coefficient must be greater than 0 and has no upper limit, so 0 itself is
    // refused.
    EditPsi->RestrictionMin = ltStrict;
    EditPsi->RestrictionMax = ltNone;
    EditPsi->SetValue(record.EditPsi);
    EditMu->setObjectName(QStringLiteral("EditMu"));
    EditMu->MinValue = 0.0f;
    // Friction may be exactly 0, unlike the coefficient above.
    EditMu->RestrictionMin = ltNonStrict;
    EditMu->RestrictionMax = ltNone;
    EditMu->SetValue(record.EditMu);
    LabelPsi->setObjectName(QStringLiteral("LabelPsi"));
    LabelMu->setObjectName(QStringLiteral("LabelMu"));
    // The label and its edit are hidden together; CalcBtnClick reads the edit's hidden state to
    // decide whether to check it.
    LabelPsi->setVisible(record.PsiVisible);
    EditPsi->setVisible(record.PsiVisible);
    CalcBtn->setObjectName(QStringLiteral("CalcBtn"));
    CalcBtn->setDefault(true);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(CalcBtn, &QPushButton::clicked, this, [this] { CalcBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->addWidget(LabelPsi, 0, 0);
    grid->addWidget(EditPsi, 0, 1);
    grid->addWidget(LabelMu, 1, 0);
    grid->addWidget(EditMu, 1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(CalcBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
}

// Checks run from top to bottom and stop at the first failure, so one press gives at most one
// warning. The focus goes to the refused edit and the form stays open.
void TCalcStabilityForm::CalcBtnClick()
{
    // A hidden coefficient is not asked, so it is not checked either.
    if (!EditPsi->isHidden() && !EditPsi->CheckValue(true, nullptr)) {
        EditPsi->setFocus();
        return;
    }
    if (!EditMu->CheckValue(true, nullptr)) {
        EditMu->setFocus();
        return;
    }
    accept();
}

// A hidden EditPsi is written too; it then gives back the value loaded by the constructor.
void TCalcStabilityForm::WriteTo(TCalcStabilityDlg& record) const
{
    record.EditPsi = EditPsi->GetValue();
    record.EditMu = EditMu->GetValue();
}

bool ExecuteCalcStabilityForm(TCalcStabilityDlg& record, QWidget* parent)
{
    TCalcStabilityForm form(record, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.WriteTo(record);
    return true;
}
