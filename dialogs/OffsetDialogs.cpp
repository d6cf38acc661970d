/*
 * Builds and runs two modal dialogs that ask how to divide a segment. The Execute functions are
 * the entry points: they fill a dialog from a data record, run it, and write the answers back only
 * when it ends with ModalResultOk. TOffsetDlg checks that the entered offset lands inside the
 * segment before it closes. TCrashOptionsDlg takes a piece count and recomputes the step shown
 * with it whenever the count text changes. Neither dialog alters the segment; both hand back
 * numbers.
 */
#include "OffsetDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "CommandDialogs.h"
#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "ModalDialogs.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "UnitTables.h"

namespace {
constexpr int ElbowKindCode = 102;
constexpr int WarningBalloon = 2;
// Pieces are no shorter than this (mm); a double, so that 0.5 mm gives 5.
constexpr double ShortestPiece = 0.1;

bool IsElbow(const TSegment* segment)
{
    return segment != nullptr && segment->GetKindCode() == ElbowKindCode;
}

// Hands the two buttons back through the reference parameters. Cancel is wired here because it
// closes both dialogs alike; OK is left to the caller, whose handler must validate before calling
// done. The row has no parent until the caller adds it to a layout.
QHBoxLayout* NewButtonRow(QDialog* owner, QPushButton*& ok, QPushButton*& cancel, const char* okName)
{
    auto* row = new QHBoxLayout();
    ok = new QPushButton(ToQString("OK"), owner);
    ok->setObjectName(QString::fromLatin1(okName));
    ok->setDefault(true);
    cancel = new QPushButton(ToQString("Отмена"), owner);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, owner, [owner] { owner->done(ModalResultCancel); });
    return row;
}

// Makes a read-only output row, so both range restrictions are switched off. Pass false for unit
// when the value is a ratio, as EditHD is, since a ratio must not be converted between length
// units.
TFloatEdit* NewLengthRow(QWidget* owner, QFormLayout* form, const char* name, const char* label, bool unit)
{
    auto* edit = new TFloatEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->RestrictionMin = ltNone;
    edit->RestrictionMax = ltNone;
    if (unit)
        edit->SetUnitGroup(*GetPipelineUnitGroup(0));
    form->addRow(ToQString(label), edit);
    return edit;
}
} // namespace

TOffsetDlg::TOffsetDlg(const TSegment* segment, const TSection* section, QWidget* owner)
    : QDialog(owner), Segment(segment), Section(section)
{
    setWindowTitle(ToQString("Смещение"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    EditD = new TFloatEdit(this);
    EditD->setObjectName(QStringLiteral("EditD"));
    EditD->RestrictionMin = ltNone;
    EditD->RestrictionMax = ltNone;
    EditD->Transcriptor = true;
    EditD->SetUnitGroup(*GetPipelineUnitGroup(0));
    EditD->SetValue(0.0f);
    form->addRow(EditD);
    FractureCB = new QCheckBox(ToQString("От точки излома"), this);
    FractureCB->setObjectName(QStringLiteral("FractureCB"));
    FractureCB->setEnabled(false);
    form->addRow(FractureCB);
    lbCount = new QLabel(ToQString("Количество"), this);
    auto* count = new QHBoxLayout();
    EditND = new TIntEdit(this);
    EditND->setObjectName(QStringLiteral("EditND"));
    EditND->setToolTip(QStringLiteral("ND"));
    EditND->MinValue = 1;
    EditND->MaxValue = 100;
    EditND->SetValue(1);
    UpDownND = new QSpinBox(this);
    UpDownND->setObjectName(QStringLiteral("UpDownND"));
    UpDownND->setRange(1, 100);
    UpDownND->setValue(1);
    UpDownND->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Narrowed to about its own height, the spin box serves as arrows beside EditND, which is the
    // field ExecuteOffsetDlg reads.
    UpDownND->setMaximumWidth(UpDownND->sizeHint().height());
    count->addWidget(EditND);
    count->addWidget(UpDownND);
    form->addRow(lbCount, count);
    layout->addLayout(form);
    layout->addLayout(NewButtonRow(this, OKBtn, CancelBtn, "OKBtn"));
    connect(UpDownND, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) { EditND->SetValue(value); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    EditD->setFocus();

    if (Section == nullptr || Segment == nullptr)
        return;
    // The kink of a neighbouring elbow is a base only at that end.
    const bool atStart = Section == Segment->GetStartSection() && IsElbow(Segment->GetPrevSegment());
    const bool atEnd = Section == Segment->GetEndSection() && IsElbow(Segment->GetNextSegment());
    // A section between the ends, or a neighbour that is no elbow, leaves the box disabled, and
    // disabled counts as unchecked when the answer is read.
    FractureCB->setEnabled(atStart || atEnd);
}

// Call before exec. The hidden EditND keeps its initial 1, so OKBtnClick still has a count within
// range to check.
void TOffsetDlg::HideCount()
{
    FractureCB->setVisible(false);
    lbCount->setVisible(false);
    EditND->setVisible(false);
    UpDownND->setVisible(false);
}

void TOffsetDlg::OKBtnClick()
{
    EditD->EvaluateText();
    if (!EditD->CheckValue(true, nullptr) || !EditND->CheckValue(true, nullptr))
        return;
    if (Segment != nullptr && Section != nullptr) {
        // Only the first of the points is tested: the command stops where
        // the others no longer fit.
        const float length = Segment->GetLength();
        const float position =
            Segment->GetPointDistance(*Section, EditD->GetValue(), FractureCB->isEnabled() && FractureCB->isChecked());
        // The position must lie strictly between the ends: with a length of 1000, both 0 and 1000
        // are refused, and 400 passes if FindPointNear returns null. The negated form also refuses
        // NaN, for which both comparisons are false. The dialog stays open after the balloon.
        if (!(position > 0.0f && position < length) || Segment->FindPointNear(position, 0.001f) != nullptr) {
            ShowTrayBalloon("Невозможно вставить смещение!", nullptr, WarningBalloon);
            return;
        }
    }
    done(ModalResultOk);
}

TCrashOptionsDlg::TCrashOptionsDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Параметры разбиения"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    EditN = new TIntEdit(this);
    EditN->setObjectName(QStringLiteral("EditN"));
    EditN->MinValue = 2;
    EditN->MaxValue = std::numeric_limits<std::int32_t>::max();
    EditN->SetValue(2);
    form->addRow(ToQString("Число отрезков"), EditN);
    EditL = NewLengthRow(this, form, "EditL", "Длина детали", true);
    EditDH = NewLengthRow(this, form, "EditDH", "Диаметр трубы", true);
    EditH = NewLengthRow(this, form, "EditH", "Шаг", true);
    EditHD = NewLengthRow(this, form, "EditHD", "Шаг в диаметрах труб", false);
    layout->addLayout(form);
    layout->addLayout(NewButtonRow(this, OkBtn, CancelBtn, "OkBtn"));
    connect(EditN, &QLineEdit::textChanged, this, [this] { EditNChange(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

// Needs Length and Diameter set. A Length of 1200, a Diameter of 100 and a count of 4 give a step
// of 300 and a ratio of 3. Without a positive length and count both rows are blank; a zero
// Diameter blanks just the ratio, which avoids the division.
void TCrashOptionsDlg::ShowSteps(int count)
{
    if (Length <= 0.0f || count <= 0) {
        EditH->SetText("");
        EditHD->SetText("");
        return;
    }
    const float step = Length / static_cast<float>(count);
    EditH->SetValue(step);
    if (Diameter != 0.0f)
        EditHD->SetValue(step / Diameter);
    else
        EditHD->SetText("");
}

void TCrashOptionsDlg::Init(int count, float length, float diameter)
{
    // Stored before EditN is set, because that can fire textChanged and reach ShowSteps, which
    // reads both fields.
    Length = length;
    Diameter = diameter;
    EditN->SetValue(count);
    EditDH->SetValue(diameter);
    if (length > 0.0f)
        EditL->SetValue(length);
    else
        EditL->SetText("");
    // Called directly as well, since textChanged does not fire when the count text stays the same.
    ShowSteps(count);
}

void TCrashOptionsDlg::EditNChange()
{
    if (EditN->CheckValue(false, nullptr))
        ShowSteps(EditN->GetValue());
    else
        ShowSteps(0);
}

void TCrashOptionsDlg::OkBtnClick()
{
    // Without a known length the count keeps its construction bound.
    if (Length > 0.0f) {
        // A Length of 1000 allows 10000 pieces. The bound is compared with the int32 maximum
        // before the cast, because converting a larger double to int32 is undefined.
        const double bound = std::floor(static_cast<double>(Length) / ShortestPiece);
        EditN->MaxValue = bound >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
                              ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(bound);
    }
    if (!EditN->CheckValue(true, nullptr) || EditN->GetValue() == 1)
        return;
    done(ModalResultOk);
}

bool ExecuteOffsetDlg(TOffsetDlgData& data, QWidget* owner)
{
    TOffsetDlg dialog(data.Segment, data.Section, owner);
    if (!data.ShowCount)
        dialog.HideCount();
    dialog.EditD->SetValue(data.EditD);
    if (dialog.exec() != ModalResultOk)
        return false;
    data.EditD = dialog.EditD->GetValue();
    // With the count row hidden the caller gets false and 1, whatever the widgets hold.
    data.FractureCB = data.ShowCount && dialog.FractureCB->isEnabled() && dialog.FractureCB->isChecked();
    data.EditND = data.ShowCount ? dialog.EditND->GetValue() : 1;
    return true;
}

// Length and diameter go in for display; EditN is the one field written back, and a cancelled
// dialog leaves it as it was.
bool ExecuteCrashOptionsDlg(TCrashOptionsDlgData& data, QWidget* owner)
{
    TCrashOptionsDlg dialog(owner);
    dialog.Init(data.EditN, data.EditL, data.EditDH);
    if (dialog.exec() != ModalResultOk)
        return false;
    data.EditN = dialog.EditN->GetValue();
    return true;
}
