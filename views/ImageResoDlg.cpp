/*
 * Asks for a factor from 1 to 10 and turns a base picture size into the size to save. The caller
 * passes the base through SetResolution before showing the dialog; edits then only preview the
 * scaled size in the label. Accepting writes the scaled size over the base, so the getters give
 * the result after OK and the untouched base after a cancel.
 */
#include "ImageResoDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "QtText.h"

float& TImageResoDlg::ScaleFactor()
{
    // One static shared by every dialog, so an accepted factor lasts until the program ends.
    static float factor = 1.0f;
    return factor;
}

TImageResoDlg::TImageResoDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Разрешение изображения"));
    lbReso = new QLabel(ToQString("Разрешение"), this);
    lbScale = new QLabel(ToQString("Масштабный коэффициент [1.10]"), this);
    EditScale = new TFloatEdit(this);
    EditScale->MinValue = 1.0f;
    EditScale->MaxValue = 10.0f;
    EditScale->RestrictionMin = ltNonStrict;
    EditScale->RestrictionMax = ltNonStrict;
    EditScale->SetValue(ScaleFactor());
    OkBtn = new QPushButton(ToQString("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lbReso, 0, 0, 1, 2);
    layout->addWidget(lbScale, 1, 0);
    layout->addWidget(EditScale, 1, 1);
    layout->addWidget(OkBtn, 2, 0);
    layout->addWidget(CancelBtn, 2, 1);
    // Connected after the initial SetValue, so filling the field does not run the preview before a
    // base size exists.
    connect(EditScale, &QLineEdit::textChanged, this, [this] { EditScaleChange(); });
    connect(OkBtn, &QPushButton::clicked, this, &TImageResoDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TImageResoDlg::ShowResolution(int width, int height)
{
    char text[64];
    std::snprintf(text, sizeof text, "Разрешение %d x %d pix", width, height);
    lbReso->setText(ToQString(text));
}

void TImageResoDlg::SetResolution(int width, int height)
{
    BaseWidth = width;
    BaseHeight = height;
    ShowResolution(width, height);
}

bool TImageResoDlg::ScaleValid()
{
    return EditScale->CheckValue(false, nullptr);
}

void TImageResoDlg::EditScaleChange()
{
    if (ScaleValid()) {
        const float scale = EditScale->GetValue();
        // Each preview starts from the unchanged base, so edits do not compound. The cast drops
        // the fraction: 333 at 1.5 gives 499. Invalid text leaves the last size shown.
        ShowResolution(int(float(BaseWidth) * scale), int(float(BaseHeight) * scale));
    }
}

void TImageResoDlg::OkBtnClick()
{
    if (!ScaleValid()) {
        ShowTrayBalloon("Неверное значение масштабного коэффициента", nullptr, 3);
        // The dialog stays open, with the kept factor and the base unchanged.
        return;
    }
    const float scale = EditScale->GetValue();
    ScaleFactor() = scale;
    BaseWidth = int(float(BaseWidth) * scale);
    BaseHeight = int(float(BaseHeight) * scale);
    accept();
}
