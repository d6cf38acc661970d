/*
 * Builds the modeless find dialog and hands each search request to the OnFind callback, which does
 * the searching. The getter and setter convert between Qt strings and the program's byte strings,
 * and the direction is read from the radio buttons at the moment of the click.
 */
#include "TextFindDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QtText.h"

TTextFindDlg::TTextFindDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("Найти"));
    setModal(false);
    FindEdit = new QLineEdit(this);
    auto* direction = Direction = new QGroupBox(ToQString("Направление"), this);
    UpButton = new QRadioButton(ToQString("Вверх"), direction);
    DownButton = new QRadioButton(ToQString("Вниз"), direction);
    DownButton->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(UpButton);
    directionLayout->addWidget(DownButton);
    FindButton = new QPushButton(ToQString("Найти далее"), this);
    FindButton->setDefault(true);
    CancelButton = new QPushButton(ToQString("Отмена"), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ToQString("Образец:"), this));
    row->addWidget(FindEdit, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(row);
    left->addWidget(direction);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // With an empty pattern or no callback set the click does nothing. The dialog is not closed
    // here, so repeated clicks search on with whatever text and direction it then shows.
    connect(FindButton, &QPushButton::clicked, this, [this] {
        if (OnFind && !FindEdit->text().isEmpty())
            OnFind(GetFindText(), SearchDown());
    });
    // Hiding keeps the typed text and the direction for the next showing.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

std::string TTextFindDlg::GetFindText() const
{
    return FromQString(FindEdit->text());
}

void TTextFindDlg::SetFindText(const std::string& text)
{
    FindEdit->setText(ToQString(text));
}

bool TTextFindDlg::SearchDown() const
{
    // The two radio buttons share a parent, so Qt keeps them exclusive and an unchecked Down means
    // Up.
    return DownButton->isChecked();
}
