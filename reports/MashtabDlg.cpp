#include "MashtabDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "NumberValidation.h"
#include "QtText.h"
#include "ViewDialogs.h"

namespace {

std::string GeneralFormat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", double(value));
    return text;
}

} // namespace

TMashtabDlg::TMashtabDlg(float value, QWidget* parent)
    : QDialog(parent), MBox(new QComboBox(this)), cbAuto(new QCheckBox(ToQString("Не пересекающиеся массы"), this))
{
    setWindowTitle(ToQString("Масштаб"));
    MBox->setObjectName(QStringLiteral("MBox"));
    MBox->setEditable(true);
    for (const char* v : {"1", "10", "50", "100", "200", "500", "1000"})
        MBox->addItem(ToQString(v));
    MBox->setEditText(ToQString(GeneralFormat(value)));
    cbAuto->setObjectName(QStringLiteral("cbAuto"));
    cbAuto->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MBox);
    layout->addWidget(cbAuto);
    layout->addWidget(buttons);
}

bool TMashtabDlg::GetValue(float& value) const
{
    const std::string text = FromQString(MBox->currentText());
    float parsed = 0;
    if (!ParseRealText(text.c_str(), parsed, nullptr))
        return false;
    value = parsed;
    return true;
}

void InstallMashtabDlg()
{
    GetViewDialogs().AskValue = [](float& value) {
        TMashtabDlg dialog(value);
        return dialog.exec() == QDialog::Accepted && dialog.GetValue(value);
    };
    GetViewDialogs().AskValueFrom = [](const char* caption, const std::vector<std::string>& values, float& value) {
        TMashtabDlg dialog(value);
        dialog.setWindowTitle(ToQString(caption));
        dialog.MBox->clear();
        for (const std::string& v : values)
            dialog.MBox->addItem(ToQString(v));
        dialog.MBox->setEditText(ToQString(GeneralFormat(value)));
        return dialog.exec() == QDialog::Accepted && dialog.GetValue(value);
    };
}
