/*
 * Shows a small window with one slider that edits the speed of a record the caller owns. Each move
 * writes the value into the record and then calls the record's handler, if set. The form keeps a
 * reference, so the record must outlive it.
 */
#include "SpeedAnimDialog.h"

#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "QtText.h"

TSpeedAnimForm::TSpeedAnimForm(TSpeedAnimDlg& record, QWidget* parent)
    : QDialog(parent), Record(record), TrackBar1(new QSlider(Qt::Horizontal, this)),
      CancelBtn(new QPushButton(ToQString("Закрыть"), this))
{
    setObjectName(QString::fromLatin1(record.ClassName.c_str()));
    setWindowTitle(ToQString(record.Caption));
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setToolTip(ToQString("Скорость анимации"));
    TrackBar1->setRange(100, 1000);
    TrackBar1->setTickInterval(50);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    // Set before valueChanged is connected, so opening the window calls no handler. A stored speed
    // of 50 shows as 100, while the record keeps 50 until the slider moves.
    TrackBar1->setValue(std::clamp(record.Speed, 100, 1000));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int position) { TrackBar1Change(position); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TrackBar1);
    layout->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    setMinimumWidth(280);
    if (record.Placed)
        move(record.Left, record.Top);
}

void TSpeedAnimForm::TrackBar1Change(int position)
{
    Record.Speed = position;
    if (Record.TrackBar1Change)
        Record.TrackBar1Change(position);
}
