/*
 * Shows four read-only stiffness fields in a modal window of fixed size and reports which button
 * closed it. The constructor creates the fields at 0, SetValues overwrites those whose value is
 * given, and ShowModal runs the window. RunPipeHardDlg takes these steps in that order, or passes
 * the values to an installed runner and creates no window.
 */
#include "PipeHardDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "BlockRows.h"
#include "FloatEdit.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "QtText.h"
#include "UnitTables.h"

TPipeHardDlg::TPipeHardDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PipeHardDlg"));
    setWindowTitle(ToQString("Жесткость трубы"));
    auto* grid = new QGridLayout(this);
    // The form keeps the size of its contents: the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    struct TRow {
        TFloatEdit** Edit;
        const char* Name;
        const char* Label;
        const char* Hint;
        int Group;
    };
    // The order matters: a row's index is its grid line and gives the label's number, and the
    // tooltip test in the loop relies on shear being last.
    const TRow rows[] = {
        {&EditR_angular, "EditR_angular", "На изгиб", "EI", ugAngularStiffness},
        {&EditR_spin, "EditR_spin", "На кручение", "GI", ugAngularStiffness},
        {&EditR_axial, "EditR_axial", "На растяжение", "EF", ugLinearStiffness},
        {&EditR_lateral, "EditR_lateral", "На сдвиг", "GF", ugLinearStiffness},
    };
    int line = 0;
    for (const TRow& row : rows) {
        auto* edit = new TFloatEdit(this);
        edit->setObjectName(QString::fromLatin1(row.Name));
        edit->setReadOnly(true);
        edit->Undefine = true;
        edit->MinValue = 0.0f;
        edit->RestrictionMin = ltNonStrict;
        edit->RestrictionMax = ltNone;
        // The shear stiffness keeps its hint unshown.
        if (line < 3)
            edit->setToolTip(ToQString(row.Hint));
        if (const CUnitGroup* group = GetPipelineUnitGroup(row.Group))
            edit->SetUnitGroup(*group);
        // What the caller does not set shows 0.
        edit->SetValue(0.0f);
        auto* label = new QLabel(ToQString(row.Label), this);
        label->setObjectName(QStringLiteral("Label%1").arg(line + 1));
        grid->addWidget(label, line, 0);
        grid->addWidget(edit, line, 1);
        // A field without a unit label leaves the third column of its line empty.
        if (edit->GetUnitLabel() != nullptr)
            grid->addWidget(edit->GetUnitLabel(), line, 2);
        *row.Edit = edit;
        ++line;
    }
    auto* buttons = new QHBoxLayout();
    OkBtn = new QPushButton(ToQString("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    // After the loop line is 4, so the buttons lie under the last field and span all three
    // columns.
    grid->addLayout(buttons, line, 0, 1, 3);
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(ModalResultOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
}

void TPipeHardDlg::SetValues(const TPipeHardValues& values)
{
    const std::pair<TFloatEdit*, float> shown[] = {
        {EditR_angular, values.Angular}, {EditR_spin, values.Spin}, {EditR_axial, values.Axial},
        {EditR_lateral, values.Lateral}};
    // A value the caller does not know stays at the 0 shown from the start.
    for (const auto& [edit, value] : shown)
        if (!IsRealNotGiven(value))
            edit->SetValue(value);
}

int TPipeHardDlg::ShowModal()
{
    // Esc or the title bar's close button makes exec() return 0, not one of the two button codes;
    // anything other than OK is therefore reported as Cancel.
    const int result = exec();
    return result == ModalResultOk ? ModalResultOk : ModalResultCancel;
}

int RunPipeHardDlg(const TPipeHardValues& values)
{
    // The runner works on this copy, so the caller's values stay as they were.
    TPipeHardValues shown = values;
    if (InstalledModalDialogs != nullptr)
        return InstalledModalDialogs->RunPipeHardDlg(shown);
    TPipeHardDlg dialog;
    dialog.SetValues(values);
    return dialog.ShowModal();
}
