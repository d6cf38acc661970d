#include "ShowStressDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "QtText.h"
#include "StageTables.h"

TShowStressDlg::TShowStressDlg(std::int32_t code, const TStageRecord* table, QWidget* parent)
    : QDialog(parent), StageBox(new QComboBox(this)), Opening(code)
{
    setWindowTitle(ToQString("Параметр для визуализации"));
    StageBox->setObjectName(QStringLiteral("StageBox"));
    for (const TStageRecord* row = table; row != nullptr && row->FullName != nullptr; ++row) {
        Codes.push_back(row->Code);
        StageBox->addItem(ToQString(row->FullName));
        if (row->Code == code)
            StageBox->setCurrentIndex(StageBox->count() - 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StageBox);
    layout->addWidget(buttons);
}

std::int32_t TShowStressDlg::GetCode() const
{
    const int i = StageBox->currentIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= Codes.size())
        return Opening;
    return Codes[static_cast<std::size_t>(i)];
}
