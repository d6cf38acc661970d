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

QComboBox* NewCategoryList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    for (const char* item : {"I", "II", "III"})
        list->addItem(ToQString(item));
    list->setCurrentIndex(2);
    return list;
}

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

// Hidden edits keep what they hold and are not asked.
bool ShownPass(std::initializer_list<TFloatEdit*> edits)
{
    for (TFloatEdit* edit : edits)
        if (!edit->isHidden() && !edit->CheckValue(true, nullptr)) {
            edit->setFocus();
            return false;
        }
    return true;
}

} // namespace

TSpectrSnipDlg::TSpectrSnipDlg(QWidget* owner, int norm) : QDialog(owner), m_Norm(norm == 1 ? 1 : 0)
{
    setWindowTitle(ToQString(m_Norm == 0 ? "Спектр по СНиП II-7-81*" : "Спектр по СП 14.13330.2011"));
    auto* layout = new QVBoxLayout(this);
    rgChapter = new QGroupBox(ToQString(m_Norm == 0 ? "Главы СНиП" : "Главы СП"), this);
    auto* chapters = new QVBoxLayout(rgChapter);
    const char* names[2][2] = {{"Глава 2-4", "Глава 5 (гидротехнические сооружения)"},
                               {"Разделы 4-6", "Раздел 7 (гидротехнические сооружения)"}};
    for (int i = 0; i < 2; ++i) {
        ChapterItems[i] = new QRadioButton(ToQString(names[m_Norm][i]), rgChapter);
        chapters->addWidget(ChapterItems[i]);
        connect(ChapterItems[i], &QRadioButton::toggled, this, [this] { ChapterClick(); });
    }
    layout->addWidget(rgChapter);
    auto* form = new QFormLayout();
    EditBall = NewEdit(this, 6.0f, ltNonStrict, 10.0f, ltNonStrict, 9.0f);
    cbKatGr = NewCategoryList(this);
    EditK1 = NewEdit(this, 0.0f, ltStrict, 1.0f, ltNonStrict, 1.0f);
    EditKpsi = NewEdit(this, 1.0f, ltNonStrict, 0.0f, ltNone, 1.0f);
    EditK2 = NewEdit(this, 0.8f, ltNonStrict, 1.0f, ltNonStrict, 1.0f);
    EditKa = NewEdit(this, 1.0f, ltNonStrict, 1.5f, ltNonStrict, 1.0f);
    form->addRow(ToQString("Сейсмичность площадки, баллы"), EditBall);
    form->addRow(ToQString("Категория грунта"), cbKatGr);
    form->addRow(QStringLiteral("K1"), EditK1);
    form->addRow(QStringLiteral("Kpsi"), EditKpsi);
    form->addRow(QStringLiteral("K2"), EditK2);
    form->addRow(QStringLiteral("Ka"), EditKa);
    layout->addLayout(form);
    AddClosing(*this, layout, OkBtn, CancelBtn);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    ChapterItems[0]->setChecked(true);
    ChapterClick();
    EditKa->setVisible(m_Norm == 1);
    if (auto* label = form->labelForField(EditKa))
        label->setVisible(m_Norm == 1);
}

void TSpectrSnipDlg::ChapterClick()
{
    const bool hydraulic = ChapterItems[1]->isChecked();
    EditK2->setVisible(hydraulic);
    if (auto* form = qobject_cast<QFormLayout*>(layout()->itemAt(1)->layout()))
        if (QWidget* label = form->labelForField(EditK2))
            label->setVisible(hydraulic);
}

void TSpectrSnipDlg::OkBtnClick()
{
    if (ShownPass({EditBall, EditK1, EditKpsi, EditK2, EditKa}))
        accept();
}

TSpectrNormValues TSpectrSnipDlg::Values() const
{
    TSpectrNormValues v;
    v.Ball = EditBall->GetValue();
    v.Category = cbKatGr->currentIndex() + 1;
    v.K1 = EditK1->GetValue();
    v.K2 = ChapterItems[1]->isChecked() ? EditK2->GetValue() : 0.0f;
    v.Kpsi = EditKpsi->GetValue();
    v.Ka = m_Norm == 1 ? EditKa->GetValue() : 1.0f;
    return v;
}

TSpectrNpDlg::TSpectrNpDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Спектр по НП-031-01"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    EditBall = NewEdit(this, 6.0f, ltNonStrict, 10.0f, ltNonStrict, 9.0f);
    cbKatGr = NewCategoryList(this);
    EditK1 = NewEdit(this, 0.0f, ltStrict, 0.0f, ltNone, 1.0f);
    EditDelta = NewEdit(this, 0.0f, ltStrict, 0.0f, ltNone, 0.125f);
    form->addRow(ToQString("Сейсмичность площадки, баллы"), EditBall);
    form->addRow(ToQString("Категория грунта"), cbKatGr);
    form->addRow(QStringLiteral("Ke"), EditK1);
    form->addRow(ToQString("Логарифмический декремент"), EditDelta);
    layout->addLayout(form);
    AddClosing(*this, layout, OkBtn, CancelBtn);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

void TSpectrNpDlg::OkBtnClick()
{
    if (ShownPass({EditBall, EditK1, EditDelta}))
        accept();
}

TSpectrNormValues TSpectrNpDlg::Values() const
{
    TSpectrNormValues v;
    v.Ball = EditBall->GetValue();
    v.Category = cbKatGr->currentIndex() + 1;
    v.K1 = EditK1->GetValue();
    v.Delta = EditDelta->GetValue();
    return v;
}
