/*
 * Builds a modal form from a table of captions, targets, starting values and decimals, and copies
 * the boxes into the caller's data only after OK. A cancel leaves the data unchanged.
 */
#include "NozzleWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QString>
#include <vector>

#include "Cp1251.h"

namespace {
QString Text(const char* text)
{
    return QString::fromStdString(Cp1251ToUtf8(text));
}
} // namespace

bool AskNozzleData(TNozzleData& data)
{
    QDialog dialog;
    dialog.setWindowTitle(Text("Жёсткость штуцера"));
    auto* form = new QFormLayout(&dialog);
    struct TField {
        const char* Caption;
        double* Value;
        double Initial;
        int Decimals;
    };
    // Boxes are matched to these rows by index when the values are copied back, so both must keep
    // the same order.
    const TField fields[] = {
        {"Модуль упругости, МПа", &data.E, 2.0e5, 0},
        {"Наружный диаметр корпуса, м", &data.D, 1.0, 4},
        {"Толщина стенки корпуса, м", &data.T, 0.01, 4},
        {"Наружный диаметр штуцера, м", &data.d, 0.219, 4},
        {"Толщина стенки штуцера, м", &data.t, 0.008, 4},
    };
    std::vector<QDoubleSpinBox*> boxes;
    for (const TField& field : fields) {
        auto* box = new QDoubleSpinBox(&dialog);
        // Decimals and range come before the value: with the default two decimals 0.219 would
        // round to 0.22, and the default maximum would clamp 2e5.
        box->setDecimals(field.Decimals);
        // Zero can be entered here; ComputeNozzleStiffness refuses it.
        box->setRange(0.0, 1.0e7);
        box->setValue(field.Initial);
        form->addRow(Text(field.Caption), box);
        boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        *fields[i].Value = boxes[i]->value();
    return true;
}
