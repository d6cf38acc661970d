/*
 * Two forms that collect the coefficients of a response spectrum and hand them over as
 * TSpectrNormValues. Both build range-checked edits through the same helpers, close on OK only
 * when AllPass accepts the edits, and turn the controls into numbers in Values. The first form
 * serves two norms and switches captions, rows and the K1 default by chapter through ChapterClick;
 * the second has a fixed set of fields. Values reads the live controls, so the dialog must still
 * exist when it is called.
 */
#include "SpectrDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FloatEdit.h"
#include "QtText.h"

namespace {

// The restriction kinds decide whether a bound counts: ltStrict excludes the bound itself,
// ltNonStrict includes it, and with ltNone the number passed is a mere filler. Kpsi, for instance,
// is given low 1 and high 0 with ltNone, which means 1 or more without an upper limit.
TFloatEdit* NewEdit(QWidget* parent, float low, TLimType lowKind, float high, TLimType highKind, float shown)
{
    auto* edit = new TFloatEdit(parent);
    edit->MinValue = low;
    edit->RestrictionMin = lowKind;
    edit->MaxValue = high;
    edit->RestrictionMax = highKind;
    edit->Precision = -1;
    edit->SetValue(shown);
    return edit;
}

// Starts at category III, index 2; Values adds 1 to the index, so the untouched list yields 3, the
// same as the default in TSpectrNormValues.
QComboBox* NewCategoryList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    for (const char* item : {"I", "II", "III"})
        list->addItem(ToQString(item));
    list->setCurrentIndex(2);
    return list;
}

// Only Cancel is connected here. OK is left to the caller, because it must check the edits before
// the dialog may close.
void AddClosing(QDialog& dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel)
{
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    cancel = new QPushButton(ToQString("Отмена"), &dialog);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

// Stops at the first edit that fails and puts the focus there, so the order of the list decides
// which field the user is sent to. Later edits are not checked in that pass.
bool AllPass(std::initializer_list<TFloatEdit*> edits)
{
    for (TFloatEdit* edit : edits)
        if (!edit->CheckValue(true, nullptr)) {
            edit->setFocus();
            return false;
        }
    return true;
}

} // namespace

namespace {
// Captions by variant and chapter: K1, Kpsi, K2.
const char* const ChapterLabels[2][2][3] = {
    {{"Коэффициент K1 (табл. 3*)", "Коэффициент Kpsi (табл. 6*)", "Коэффициент K2  (п. 5.14)"},
     {" Коэффициент K1 (п. 5.14)", " Коэффициент Kpsi (п. 5.14)", "Коэффициент K2  (п. 5.14)"}},
    {{" Коэффициент K1 (табл. 5)", " Коэффициент Kpsi (табл. 6)", "Коэффициент K2 (п. 8.2.2)"},
     {"Коэффициент K1 (п. 8.2.2)", "Коэффициент Kpsi (п. 8.2.2)", "Коэффициент K2 (п. 8.2.2)"}},
};
} // namespace

// Any norm other than 1 becomes 0, which keeps m_Norm a valid index into the caption tables.
TSpectrSnipDlg::TSpectrSnipDlg(QWidget* owner, int norm) : QDialog(owner), m_Norm(norm == 1 ? 1 : 0)
{
    setWindowTitle(ToQString(m_Norm == 0 ? "Спектр по СНиП II-7-81*" : "Спектр по СП 14.13330.2011"));
    auto* layout = new QVBoxLayout(this);
    rgChapter = new QGroupBox(ToQString(m_Norm == 0 ? "Главы СНиП" : "Главы СП"), this);
    auto* chapters = new QVBoxLayout(rgChapter);
    const char* names[2][2] = {{"Главы 2-4", "Глава 5 (гидротехнические сооружения)"},
                               {"Главы 5-7", "Глава 8 (гидротехнические сооружения)"}};
    for (int i = 0; i < 2; ++i) {
        ChapterItems[i] = new QRadioButton(ToQString(names[m_Norm][i]), rgChapter);
        chapters->addWidget(ChapterItems[i]);
    }
    layout->addWidget(rgChapter);
    auto* form = new QFormLayout();
    EditBall = NewEdit(this, 6.0f, ltNonStrict, 10.0f, ltNonStrict, 9.0f);
    cbKatGr = NewCategoryList(this);
    EditK1 = NewEdit(this, 0.0f, ltStrict, 1.0f, ltNonStrict, 1.0f);
    EditKpsi = NewEdit(this, 1.0f, ltNonStrict, 0.0f, ltNone, 1.0f);
    EditK2 = NewEdit(this, 0.8f, ltNonStrict, 1.0f, ltNonStrict, 1.0f);
    EditKa = NewEdit(this, 1.0f, ltNonStrict, 1.5f, ltNonStrict, 1.0f);
    const auto label = [this](const char* text) { return new QLabel(ToQString(text), this); };
    LabelKatGr = label(m_Norm == 0 ? "Категория грунта (табл. 1*)" : "Категория грунта  (табл. 1)");
    LabelK1 = label(ChapterLabels[m_Norm][0][0]);
    LabelKpsi = label(ChapterLabels[m_Norm][0][1]);
    LabelK2 = label(ChapterLabels[m_Norm][0][2]);
    LabelKa = label("Коэффициент Ka (табл. 4)");
    form->addRow(ToQString("Сейсмичность площадки (баллы)"), EditBall);
    form->addRow(LabelKatGr, cbKatGr);
    form->addRow(LabelK1, EditK1);
    form->addRow(LabelKpsi, EditKpsi);
    // A chapter hides the rows of K2 and Ka, not the edits, so that OK
    // still checks them: a value typed out of range and then hidden comes
    // back into view by choosing that chapter again.
    const auto holder = [this](TFloatEdit* edit) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(edit);
        return row;
    };
    K2Row = holder(EditK2);
    KaRow = holder(EditKa);
    form->addRow(LabelK2, K2Row);
    form->addRow(LabelKa, KaRow);
    layout->addLayout(form);
    AddClosing(*this, layout, OkBtn, CancelBtn);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    if (m_Norm == 0)
        EditKa->SetValue(1.0f);
    // The first chapter is set and ChapterClick run by hand before the signals are connected, so
    // the initial state is built exactly once.
    ChapterItems[0]->setChecked(true);
    ChapterClick();
    // One click toggles both buttons, one off and one on; reacting only to the one switched on
    // runs ChapterClick once per change.
    for (QRadioButton* item : ChapterItems)
        connect(item, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ChapterClick();
        });
}

int TSpectrSnipDlg::Chapter() const
{
    return ChapterItems[1]->isChecked() ? 1 : 0;
}

void TSpectrSnipDlg::ChapterClick()
{
    const int chapter = Chapter();
    K2Row->setVisible(chapter == 1);
    LabelK2->setVisible(chapter == 1);
    // Overwrites whatever was typed in K1: each change of chapter starts again from 1 for the
    // general chapters or 0.25 for the hydraulic ones.
    EditK1->SetValue(chapter == 0 ? 1.0f : 0.25f);
    // Ka belongs to the general chapters of the second norm only.
    const bool ka = m_Norm == 1 && chapter == 0;
    KaRow->setVisible(ka);
    LabelKa->setVisible(ka);
    LabelK1->setText(ToQString(ChapterLabels[m_Norm][chapter][0]));
    LabelKpsi->setText(ToQString(ChapterLabels[m_Norm][chapter][1]));
    LabelK2->setText(ToQString(ChapterLabels[m_Norm][chapter][2]));
}

void TSpectrSnipDlg::OkBtnClick()
{
    if (!AllPass({EditBall, EditK1, EditKpsi, EditK2, EditKa}))
        return;
    // Must follow the check, since 0 lies below the 0.8 minimum of this edit and would be refused.
    if (Chapter() == 0)
        EditK2->SetValue(0.0f);
    accept();
}

// Takes K2 and Ka from the edits only when the chapter shows them; otherwise they become 0 and 1.
// Delta has no field in this form and keeps its default of 0.125.
TSpectrNormValues TSpectrSnipDlg::Values() const
{
    TSpectrNormValues v;
    v.Ball = EditBall->GetValue();
    v.Category = cbKatGr->currentIndex() + 1;
    v.K1 = EditK1->GetValue();
    v.K2 = Chapter() == 1 ? EditK2->GetValue() : 0.0f;
    v.Kpsi = EditKpsi->GetValue();
    // A hidden Ka would scale the hydraulic chapter's spectrum unseen.
    v.Ka = m_Norm == 1 && Chapter() == 0 ? EditKa->GetValue() : 1.0f;
    return v;
}

// No field here depends on another, so the form needs no counterpart of ChapterClick.
TSpectrNpDlg::TSpectrNpDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Спектр по НП-031-01"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    EditBall = NewEdit(this, 6.0f, ltNonStrict, 10.0f, ltNonStrict, 9.0f);
    cbKatGr = NewCategoryList(this);
    EditK1 = NewEdit(this, 0.0f, ltStrict, 1.0f, ltNonStrict, 1.0f);
    EditDelta = NewEdit(this, 0.03f, ltNonStrict, 1.26f, ltNonStrict, 0.125f);
    form->addRow(ToQString("Сейсмичность площадки (баллы)"), EditBall);
    form->addRow(ToQString("Категория грунта (прил. 1)"), cbKatGr);
    form->addRow(ToQString("Коэффициент Ke (табл. П.4.2)"), EditK1);
    form->addRow(ToQString("Логарифмический декремент"), EditDelta);
    layout->addLayout(form);
    AddClosing(*this, layout, OkBtn, CancelBtn);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

void TSpectrNpDlg::OkBtnClick()
{
    if (AllPass({EditBall, EditK1, EditDelta}))
        accept();
}

// K2, Kpsi and Ka have no fields here and keep the struct defaults 0, 1 and 1. K1 carries the
// coefficient captioned Ke.
TSpectrNormValues TSpectrNpDlg::Values() const
{
    TSpectrNormValues v;
    v.Ball = EditBall->GetValue();
    v.Category = cbKatGr->currentIndex() + 1;
    v.K1 = EditK1->GetValue();
    v.Delta = EditDelta->GetValue();
    return v;
}
