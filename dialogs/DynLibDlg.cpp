#include "DynLibDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "DynLib.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "MyCheckBox.h"
#include "QtText.h"

TDynLibDlg::TDynLibDlg(QWidget* owner) : THelpForm(owner)
{
    HelpContext = 101670;
    setWindowTitle(ToQString("Динамические степени свободы"));
    auto* layout = new QVBoxLayout(this);
    const char* groups[2] = {"Линейные степени свободы", "Угловые степени свободы"};
    const char* captions[6] = {"Вдоль оси X", "Вдоль оси Y", "Вдоль оси Z", "Вокруг оси X", "Вокруг оси Y", "Вокруг оси Z"};
    for (int g = 0; g < 2; ++g) {
        auto* group = new QGroupBox(ToQString(groups[g]), this);
        auto* column = new QVBoxLayout(group);
        for (int i = 3 * g; i < 3 * g + 3; ++i) {
            auto* box = new TMyCheckBox(group);
            box->setText(ToQString(captions[i]));
            box->AutoClick = true;
            // The rotations cycle through three states; a translation is
            // grayed only as loaded and leaves it at the first click.
            box->setTristate(g == 1);
            if (g == 0)
                connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
            column->addWidget(box);
            Boxes[i] = box;
        }
        layout->addWidget(group);
    }
    CheckPX1 = Boxes[0], CheckPX2 = Boxes[1], CheckPX3 = Boxes[2];
    CheckMX1 = Boxes[3], CheckMX2 = Boxes[4], CheckMX3 = Boxes[5];
    auto* buttons = new QHBoxLayout();
    OkBtn = new QPushButton(ToQString("OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
}

void TDynLibDlg::LoadFromElement(const TDynLib& element)
{
    for (int i = 0; i < 6; ++i) {
        const std::int32_t flag = element.Switches[i];
        if (flag == IntNotGiven) {
            Boxes[i]->setTristate(true);
            Boxes[i]->setCheckState(Qt::PartiallyChecked);
        } else {
            Boxes[i]->setCheckState(flag != 0 ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TDynLibDlg::ApplyToElement(TDynLib& element) const
{
    for (int i = 0; i < 6; ++i) {
        const Qt::CheckState state = Boxes[i]->checkState();
        if (state != Qt::PartiallyChecked)
            element.Switches[i] = state == Qt::Checked ? 1 : 0;
    }
}

void TDynLibDlg::LockTranslations(bool locked)
{
    for (int i = 0; i < 3; ++i)
        Boxes[i]->AutoClick = !locked;
}

void TDynLibDlg::OkBtnClick()
{
    for (const TMyCheckBox* box : Boxes)
        if (box->checkState() == Qt::Checked) {
            done(ModalResultOk);
            return;
        }
    ShowAppMessage("Задайте степени свободы!", nullptr, mbOk | mbIconWarning);
}
