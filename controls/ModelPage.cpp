/*
 * Edits a TPageSettings that the caller owns, in a dialog of two text fields and one number. The
 * constructor builds the controls, each showing of the window fills them from the settings, and OK
 * writes them back before closing. The settings are held by reference, so they must outlive the
 * dialog; Cancel rejects without touching them.
 */
#include "ModelPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "IntEdit.h"
#include "QtText.h"

namespace {

// Counted in CP1251 bytes, one per character, because the cut is made after the conversion from
// QString.
const size_t kTextLimit = 255;

} // namespace

TModelPageDlg::TModelPageDlg(TPageSettings& settings, QWidget* owner) : THelpForm(owner), m_Settings(settings)
{
    setWindowTitle(ToQString("Параметры страницы"));
    HelpContext = 100330;
    QGroupBox* titles = new QGroupBox(ToQString("Колонтитул"), this);
    EditColTop = new QLineEdit(titles);
    EditColBottom = new QLineEdit(titles);
    auto* titleLayout = new QGridLayout(titles);
    titleLayout->addWidget(new QLabel(ToQString("Верхний"), titles), 0, 0);
    titleLayout->addWidget(EditColTop, 0, 1);
    titleLayout->addWidget(new QLabel(ToQString("Нижний"), titles), 1, 0);
    titleLayout->addWidget(EditColBottom, 1, 1);
    QGroupBox* binding = new QGroupBox(ToQString("Переплет"), this);
    EditLeft = new TIntEdit(binding);
    EditLeft->MaxValue = 100;
    auto* bindingLayout = new QGridLayout(binding);
    bindingLayout->addWidget(new QLabel(ToQString("Длина поля ( мм )"), binding), 0, 0);
    bindingLayout->addWidget(EditLeft, 0, 1);
    OkBtn = new QPushButton(ToQString("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(titles, 0, 0, 1, 2);
    layout->addWidget(binding, 1, 0, 1, 2);
    layout->addWidget(OkBtn, 2, 0);
    layout->addWidget(CancelBtn, 2, 1);
    connect(OkBtn, &QPushButton::clicked, this, &TModelPageDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TModelPageDlg::showEvent(QShowEvent* event)
{
    THelpForm::showEvent(event);
    FormShow();
}

void TModelPageDlg::FormShow()
{
    // The other three of Numbers are neither shown nor changed here.
    EditLeft->SetValue(m_Settings.Numbers[0]);
    EditColTop->setText(ToQString(m_Settings.Header));
    EditColBottom->setText(ToQString(m_Settings.Footer));
}

void TModelPageDlg::OkBtnClick()
{
    // A refused margin leaves the dialog open and all the settings as they were, since nothing is
    // stored before this test.
    if (!EditLeft->CheckValue(true, nullptr))
        return;
    m_Settings.Numbers[0] = EditLeft->GetValue();
    m_Settings.Header = FromQString(EditColTop->text()).substr(0, kTextLimit);
    m_Settings.Footer = FromQString(EditColBottom->text()).substr(0, kTextLimit);
    accept();
}
