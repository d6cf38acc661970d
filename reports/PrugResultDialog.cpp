/*
 * Extends the common result list form with a row of two combo boxes bound to the caller's record,
 * placed above the form's own content. The record is kept by reference and must outlive the form.
 */
#include "PrugResultDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "QtText.h"

TPrugResultForm::TPrugResultForm(TPrugResultDlg& record, QWidget* parent) : TResultListForm(record, parent), Prug(record)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CalcTypePanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(ToQString("Тип расчета"), panel);
    label->setObjectName(QStringLiteral("Label1"));
    row->addWidget(label);
    cbTypeResult = AddComboBox(row, "cbTypeResult", record.cbTypeResult, nullptr);
    cbVozde = AddComboBox(row, "cbVozde", record.cbVozde, nullptr);
    // The stretch factor applies only to a widget already in the row, so this follows AddComboBox.
    row->setStretchFactor(cbVozde, 1);
    InsertAbove(panel);
}
