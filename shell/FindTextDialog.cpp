/*
 * Builds a small search dialog that collects a text and a direction and leaves the searching to
 * its owner. A click calls OnFind, whose handler can read the input through GetFindText and
 * IsDown; the dialog does not close itself.
 */
#include "FindTextDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QtText.h"

TFindTextDialog::TFindTextDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("Найти"));
    FindEdit = new QLineEdit(this);
    UpButton = new QRadioButton(ToQString("Вверх"), this);
    DownButton = new QRadioButton(ToQString("Вниз"), this);
    DownButton->setChecked(true);
    FindButton = new QPushButton(ToQString("Найти далее"), this);
    FindButton->setDefault(true);
    auto* direction = new QGroupBox(ToQString("Направление"), this);
    // SetDirectionVisible finds the box by this name and uses the result unchecked, so both
    // literals must match.
    direction->setObjectName(QStringLiteral("Direction"));
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(UpButton);
    directionLayout->addWidget(DownButton);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ToQString("Образец:"), this));
    row->addWidget(FindEdit);
    row->addWidget(FindButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(direction);
    connect(FindButton, &QPushButton::clicked, this, [this] {
        // Tested at the click, so OnFind may be set after construction or left empty.
        if (OnFind)
            OnFind();
    });
}

std::string TFindTextDialog::GetFindText() const { return FromQString(FindEdit->text()); }

void TFindTextDialog::SetFindText(const std::string& text) { FindEdit->setText(ToQString(text)); }

bool TFindTextDialog::IsDown() const { return DownButton->isChecked(); }

// Checks the wanted button instead of clearing the other: radio buttons in one box exclude each
// other.
void TFindTextDialog::SetDown(bool down) { (down ? DownButton : UpButton)->setChecked(true); }

void TFindTextDialog::SetDirectionVisible(bool visible)
{
    findChild<QGroupBox*>(QStringLiteral("Direction"))->setVisible(visible);
}
