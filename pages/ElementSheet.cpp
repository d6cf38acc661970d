#include "ElementSheet.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "QtText.h"

TElementSheet* ElementSheet = nullptr;

TElementSheet::TElementSheet(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("ElementSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    PagesList = new QComboBox(this);
    PagesList->setObjectName(QStringLiteral("PagesList"));
    PagesList->setMaxVisibleItems(100);
    layout->addWidget(PagesList);
    layout->addStretch(1);
}

TElementSheet::~TElementSheet()
{
    if (ElementSheet == this)
        ElementSheet = nullptr;
}

void TElementSheet::BuildPages(bool pointElements)
{
    PointElements = pointElements;
    PagesList->clear();
}

bool TElementSheet::ShowPageByName(const std::string& name)
{
    const int index = PagesList->findText(ToQString(name));
    if (index < 0)
        return false;
    PagesList->setCurrentIndex(index);
    return true;
}
