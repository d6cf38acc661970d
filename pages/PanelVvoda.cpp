#include "PanelVvoda.h"

#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "FloatEdit.h"
#include "PrpPage.h"
#include "QtText.h"
#include "UnitTables.h"

TPanelVvoda* InputPanel = nullptr;

namespace {
// The length group: "Геометрия".
constexpr int LengthUnitGroup = 0;
} // namespace

TPanelVvoda::TPanelVvoda(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("PanelVvoda"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    struct TTab {
        QWidget** Page;
        const char* Name;
        const char* Caption;
    };
    for (const TTab& tab : {TTab{&tbsDetal, "tbsDetal", "Детали"}, TTab{&tbsNode, "tbsNode", "Узел"},
                            TTab{&tbsSection, "tbsSection", "Сечен."}}) {
        *tab.Page = new QWidget(PageControl);
        (*tab.Page)->setObjectName(QString::fromLatin1(tab.Name));
        PageControl->addTab(*tab.Page, ToQString(tab.Caption));
    }
    auto* form = new QFormLayout(tbsNode);
    struct TEdit {
        TFloatEdit** Edit;
        const char* Name;
        const char* Label;
    };
    for (const TEdit& edit : {TEdit{&EditX, "EditX", "X"}, TEdit{&EditY, "EditY", "Y"}, TEdit{&EditZ, "EditZ", "Z"},
                              TEdit{&EditL, "EditL", "L"}, TEdit{&EditLp, "EditLp", "Lp"}}) {
        *edit.Edit = new TFloatEdit(tbsNode);
        (*edit.Edit)->setObjectName(QString::fromLatin1(edit.Name));
        form->addRow(ToQString(edit.Label), *edit.Edit);
    }
    gbOpors = new QGroupBox(this);
    gbOpors->setObjectName(QStringLiteral("gbOpors"));
    new QVBoxLayout(gbOpors);
    Spliter = new QSplitter(Qt::Vertical, this);
    Spliter->addWidget(PageControl);
    Spliter->addWidget(gbOpors);
    layout->addWidget(Spliter);
    OporHeight = gbOpors->sizeHint().height();
    QObject::connect(Spliter, &QSplitter::splitterMoved, this, [this] { OporHeight = gbOpors->height(); });
    ApplyUnits();
}

TPanelVvoda::~TPanelVvoda()
{
    FreeSupportPages();
    if (InputPanel == this)
        InputPanel = nullptr;
}

void TPanelVvoda::ShowPanel()
{
    show();
    for (QWidget* host = parentWidget(); host != nullptr; host = host->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(host)) {
            dock->show();
            break;
        }
}

void TPanelVvoda::Update()
{
    for (TPrpPage* page : SupportPages)
        page->Update();
}

void TPanelVvoda::ApplyUnits()
{
    for (TFloatEdit* edit : {EditX, EditY, EditZ, EditL, EditLp})
        edit->SetUnitGroup(PipelineUnitGroups[LengthUnitGroup]);
}

void TPanelVvoda::SetSupportGroupHeight(int height)
{
    OporHeight = height;
    const QList<int> sizes = Spliter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total > height)
        Spliter->setSizes({total - height, height});
}

void TPanelVvoda::AddSupportPage(TPrpPage* page)
{
    page->setParent(gbOpors);
    gbOpors->layout()->addWidget(page);
    SupportPages.push_back(page);
}

void TPanelVvoda::FreeSupportPages()
{
    for (TPrpPage* page : SupportPages)
        delete page;
    SupportPages.clear();
}
