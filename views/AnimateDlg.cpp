/*
 * Asks for the first and last point, step and frame delay of an animation, and accepts only when
 * the entries pass their checks. The step and delay limits are fixed at construction, while those
 * of the points depend on the point count and are set when OK is pressed.
 */
#include "AnimateDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "IntEdit.h"
#include "QtText.h"

TAnimateDlg::TAnimateDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Анимация"));
    EditN1 = new TIntEdit(this);
    EditN2 = new TIntEdit(this);
    EditH = new TIntEdit(this);
    EditH->MinValue = 1;
    EditH->MaxValue = 100;
    EditH->SetValue(1);
    EditT = new TIntEdit(this);
    EditT->MinValue = 1;
    EditT->MaxValue = 5000;
    EditT->SetValue(1000);
    EditK = new TIntEdit(this);
    // The user can't edit the count; it must be set before OK, which derives the point limits from
    // it.
    EditK->setReadOnly(true);
    cbMinMax = new QCheckBox(ToQString("Мин/макс по всем шагам"), this);
    cbAutomashtab = new QCheckBox(ToQString("Автомасштаб по всем шагам"), this);
    OkBtn = new QPushButton(ToQString("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    auto* layout = new QGridLayout(this);
    const char* labels[] = {"Начальная точка", "Конечная точка", "Шаг", "Задержка кадра (мс)", "Количество точек"};
    TIntEdit* edits[] = {EditN1, EditN2, EditH, EditT, EditK};
    // Labels and edits pair up by index, so both arrays must keep the same order.
    for (int i = 0; i < 5; ++i) {
        layout->addWidget(new QLabel(ToQString(labels[i]), this), i, 0);
        layout->addWidget(edits[i], i, 1);
    }
    layout->addWidget(cbMinMax, 5, 0, 1, 2);
    layout->addWidget(cbAutomashtab, 6, 0, 1, 2);
    layout->addWidget(OkBtn, 7, 0);
    layout->addWidget(CancelBtn, 7, 1);
    connect(OkBtn, &QPushButton::clicked, this, &TAnimateDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// With 10 points the start may be 1 to 9; a start of 4 then allows an end of 4 to 10. The start is
// checked first because it becomes the end's lower limit. The first failed check leaves the dialog
// open.
void TAnimateDlg::OkBtnClick()
{
    const int points = EditK->GetValue();
    EditN1->MinValue = 1;
    EditN1->MaxValue = points - 1;
    if (!EditN1->CheckValue(true, nullptr))
        return;
    EditN2->MinValue = EditN1->GetValue();
    EditN2->MaxValue = points;
    if (!EditN2->CheckValue(true, nullptr) || !EditH->CheckValue(true, nullptr) || !EditT->CheckValue(true, nullptr))
        return;
    accept();
}
