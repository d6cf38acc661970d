/*
 * Asks for one number in an editable combo box and checks it on OK. InstallMashtabDlg places three
 * callbacks in the shared view dialogs; each runs the dialog modally and writes the caller's value
 * only after acceptance. ScaleOwners supplies the parent window, also for ExecuteMashtabMassSize
 * when it gets none.
 */
#include "MashtabDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "NumberValidation.h"
#include "PipelineWindowDialogs.h"
#include "QtText.h"
#include "ViewDialogs.h"

namespace {

// Six significant digits without trailing zeros: 10 gives "10", and 0.1f gives "0.1" rather than
// 0.100000001. Large values turn to exponents, so 1234567 gives "1.23457e+06".
std::string GeneralFormat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", double(value));
    return text;
}

void SetLines(QComboBox* box, std::initializer_list<const char*> lines)
{
    // Clearing and refilling the box replaces its text, so the text is kept and put back: "10"
    // stays although "1" is the first line.
    const QString text = box->currentText();
    box->clear();
    for (const char* line : lines)
        box->addItem(ToQString(line));
    box->setEditText(text);
}

// The main forms the questions are centred on, the latest last: a form
// made before the one it replaces goes keeps its place.
std::vector<QPointer<QWidget>> ScaleOwners;

// Returns null when no form is left, and the dialog then has no parent.
QWidget* ScaleOwner()
{
    while (!ScaleOwners.empty() && ScaleOwners.back().isNull())
        ScaleOwners.pop_back();
    return ScaleOwners.empty() ? nullptr : ScaleOwners.back().data();
}

} // namespace

TMashtabDlg::TMashtabDlg(float value, QWidget* parent)
    : QDialog(parent), MBox(new QComboBox(this)), cbAuto(new QCheckBox(ToQString("Не пересекающиеся массы"), this)),
      OkBtn(new QPushButton(ToQString("OK"), this))
{
    setObjectName(QStringLiteral("TMashtabDlg"));
    setWindowTitle(ToQString("Масштаб"));
    MBox->setObjectName(QStringLiteral("MBox"));
    MBox->setEditable(true);
    // Without this, typing 1 could be completed to a listed line such as 10.
    MBox->setCompleter(nullptr);
    MBox->setInsertPolicy(QComboBox::NoInsert);
    MBox->setEditText(ToQString("10"));
    SetLines(MBox, {"1", "10", "20", "30", "50", "100", "200"});
    cbAuto->setObjectName(QStringLiteral("cbAuto"));
    cbAuto->hide();
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MBox);
    layout->addWidget(cbAuto);
    layout->addWidget(OkBtn, 0, Qt::AlignHCenter);
    SetValue(value);
}

void TMashtabDlg::showEvent(QShowEvent* event)
{
    // The base class may place the dialog itself, so the centring has to come afterwards.
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
}

void TMashtabDlg::SetValue(float value)
{
    Value = value;
    MBox->setEditText(ToQString(GeneralFormat(value)));
}

void TMashtabDlg::SetAngleMode()
{
    AngleMode = true;
    SetLines(MBox, {"0", "45", "90", "135", "180", "-45", "-90", "-135"});
}

void TMashtabDlg::OkBtnClick()
{
    const std::string text = FromQString(MBox->currentText());
    float parsed = 0;
    // Written as !(parsed > 0) so that NaN is refused as well. Outside angle mode 0 and -45 are
    // refused; in it both pass.
    if (!ParseRealText(text.c_str(), parsed, nullptr) || (!AngleMode && !(parsed > 0.0f))) {
        GetControlDialogs().Beep();
        MBox->setFocus();
        if (QLineEdit* edit = MBox->lineEdit())
            edit->selectAll();
        return;
    }
    // Set only on acceptance, so a refused text leaves the former value.
    Value = parsed;
    accept();
}

bool ExecuteMashtabMassSize(TMassSizeDlg& request, QWidget* parent)
{
    TMashtabDlg dialog(request.Value, parent != nullptr ? parent : ScaleOwner());
    if (!request.Caption.empty())
        dialog.setWindowTitle(ToQString(request.Caption));
    if (!request.AutoCaption.empty())
        dialog.cbAuto->setText(ToQString(request.AutoCaption));
    // The constructor hides this box, so it appears only when the request asks for it.
    dialog.cbAuto->setVisible(request.AutoVisible);
    dialog.cbAuto->setChecked(request.Auto);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.Value = dialog.GetValue();
    request.Auto = dialog.cbAuto->isChecked();
    return true;
}

void InstallMashtabDlg(QWidget* owner)
{
    std::erase_if(ScaleOwners, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
    if (owner != nullptr)
        ScaleOwners.emplace_back(owner);
    GetViewDialogs().AskValue = [](float& value) {
        // The owner is looked up at each question, so a form installed later or destroyed since is
        // taken into account.
        TMashtabDlg dialog(value, ScaleOwner());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.GetValue();
        return true;
    };
    GetViewDialogs().AskValueFrom = [](const char* caption, const std::vector<std::string>& values, float& value) {
        TMashtabDlg dialog(value, ScaleOwner());
        dialog.setWindowTitle(ToQString(caption));
        if (!values.empty()) {
            dialog.MBox->clear();
            for (const std::string& v : values)
                dialog.MBox->addItem(ToQString(v));
            // Filling the box has replaced its text, so the current value is shown again.
            dialog.SetValue(value);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.GetValue();
        return true;
    };
    GetViewDialogs().AskAngle = [](float& degrees) {
        TMashtabDlg dialog(degrees, ScaleOwner());
        dialog.setWindowTitle(ToQString("Угол"));
        // Must come before exec(), or OK would refuse zero and negative angles.
        dialog.SetAngleMode();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        degrees = dialog.GetValue();
        return true;
    };
}
