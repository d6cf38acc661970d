/*
 * Builds the end-cap page and keeps its attribute box hidden.
 */
#include "CapPage.h"

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"

TCapPage::TCapPage(QWidget* owner) : TPrpPage(owner, "Днище / Крышка", 101940)
{
    AttributeBox->hide();
}
