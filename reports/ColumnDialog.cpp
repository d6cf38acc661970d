/*
 * Builds a dialog of two check boxes above OK and Cancel. It stores no choice of its own: the
 * boxes are public, to be set before it is shown and read once it is accepted.
 */
#include "ColumnDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtText.h"

TColumnDlg::TColumnDlg(QWidget* parent)
    : QDialog(parent), cbPrim(new QCheckBox(ToQString("Примечания"), this)),
      cbMarker(new QCheckBox(ToQString("Маркер"), this)), OkBtn(new QPushButton(ToQString("OK"), this)),
      CancelBtn(new QPushButton(ToQString("Отмена"), this))
{
    setObjectName(QStringLiteral("TColumnDlg"));
    setWindowTitle(ToQString("Наличие столбцов"));
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbPrim);
    layout->addWidget(cbMarker);
    // Made without a parent; addLayout below hands it to the dialog's layout, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}
