#include "PanelVvoda.h"

#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "PrpPage.h"
#include "QtText.h"
#include "UnitTables.h"

TPanelVvoda* InputPanel = nullptr;

namespace {
// The length group: "Геометрия".
constexpr int LengthUnitGroup = 0;

// The degree unit of the angles and of the slope.
const std::vector<std::string> DegreeUnit{"1 град"};

TFloatEdit* GeometryEdit(QWidget* parent, const char* name, int decimals)
{
    auto* edit = new TFloatEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->Transcriptor = true;
    edit->Precision = decimals;
    edit->RestrictionMin = ltNone;
    edit->RestrictionMax = ltNone;
    edit->SetValue(0.0f);
    return edit;
}

QToolButton* TurnButton(QWidget* parent, const char* name, const char* text, int tag)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(tag > 0 ? "+" : "-"));
    button->setToolTip(ToQString(text));
    button->setProperty("tag", tag);
    return button;
}
} // namespace

TPanelVvoda::TPanelVvoda(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("PanelVvoda"));
    setWindowTitle(ToQString("Панель ввода"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    struct TTab {
        QWidget** Page;
        const char* Name;
        const char* Caption;
        int Help;
    };
    for (const TTab& tab : {TTab{&tbsGeom, "tbsGeom", "Геом.", 101480}, TTab{&tbsSection, "tbsSection", "Сечен.", 101500},
                            TTab{&tbsDetal, "tbsDetal", "Детали", 101720}, TTab{&tbsNode, "tbsNode", "Узел", 101890}}) {
        *tab.Page = new QWidget(PageControl);
        (*tab.Page)->setObjectName(QString::fromLatin1(tab.Name));
        (*tab.Page)->setProperty("HelpContext", tab.Help);
        PageControl->addTab(*tab.Page, ToQString(tab.Caption));
    }
    PageControl->setCurrentIndex(0);
    layout->addWidget(PageControl);
    BuildGeometryTab();
    BuildSectionTab();
    // The element sheet fills "Детали" in the view modes that put it there.
    auto* details = new QVBoxLayout(tbsDetal);
    details->setContentsMargins(0, 0, 0, 0);
    tbNode = new QWidget(tbsNode);
    tbNode->setObjectName(QStringLiteral("tbNode"));
    auto* node = new QVBoxLayout(tbsNode);
    node->addWidget(tbNode);
    node->addStretch(1);
    SetLengthUnits();
}

void TPanelVvoda::BuildGeometryTab()
{
    // Scrolled, so that the dock keeps its narrow width.
    auto* scroll = new QScrollArea(tbsGeom);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(tbsGeom);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* grid = new QGridLayout(content);
    auto* projections = new QGroupBox(ToQString("Проекции на оси"), content);
    auto* p = new QGridLayout(projections);
    EditX = GeometryEdit(projections, "EditX", 1);
    EditY = GeometryEdit(projections, "EditY", 1);
    EditZ = GeometryEdit(projections, "EditZ", 1);
    int row = 0;
    for (auto [edit, label] : {std::pair{EditX, "X"}, std::pair{EditY, "Y"}, std::pair{EditZ, "Z"}}) {
        p->addWidget(new QLabel(ToQString(label), projections), row, 0);
        p->addWidget(edit, row++, 1);
    }
    grid->addWidget(projections, 0, 0);

    auto* lengths = new QGroupBox(ToQString("Длина"), content);
    auto* l = new QGridLayout(lengths);
    EditL = GeometryEdit(lengths, "EditL", 1);
    EditLp = GeometryEdit(lengths, "EditLp", 1);
    row = 0;
    for (auto [edit, label] : {std::pair{EditL, "Общая"}, std::pair{EditLp, "В плане"}}) {
        edit->MinValue = 0.0f;
        edit->RestrictionMin = ltStrict;
        l->addWidget(new QLabel(ToQString(label), lengths), row, 0);
        l->addWidget(edit, row++, 1);
    }
    grid->addWidget(lengths, 1, 0);

    auto* angles = new QGroupBox(ToQString("Угол, град"), content);
    auto* a = new QVBoxLayout(angles);
    auto* plan = new QGroupBox(ToQString("В плане (полярный)"), angles);
    auto* pl = new QGridLayout(plan);
    EditPhi1 = GeometryEdit(plan, "EditPhi1", 3);
    EditPhi2 = GeometryEdit(plan, "EditPhi2", 3);
    EditPhi3 = GeometryEdit(plan, "EditPhi3", 3);
    EditPhi3->MinValue = -180.0f;
    EditPhi3->MaxValue = 180.0f;
    EditPhi3->RestrictionMin = ltNonStrict;
    EditPhi3->RestrictionMax = ltNonStrict;
    Phi2UpBtn = TurnButton(plan, "Phi2UpBtn", "90 градусов", 1);
    Phi2DownBtn = TurnButton(plan, "Phi2DownBtn", "-90 градусов", -1);
    pl->addWidget(new QLabel(ToQString("Абсолютн."), plan), 0, 0);
    pl->addWidget(EditPhi1, 0, 1);
    pl->addWidget(new QLabel(ToQString("Относит."), plan), 1, 0);
    pl->addWidget(EditPhi2, 1, 1);
    pl->addWidget(Phi2UpBtn, 1, 2);
    pl->addWidget(Phi2DownBtn, 1, 3);
    pl->addWidget(new QLabel(ToQString("Дополн."), plan), 2, 0);
    pl->addWidget(EditPhi3, 2, 1);
    a->addWidget(plan);
    auto* profile = new QHBoxLayout();
    EditTheta = GeometryEdit(angles, "EditTheta", 3);
    ThetaUpBtn = TurnButton(angles, "ThetaUpBtn", "90 градусов", 1);
    ThetaDownBtn = TurnButton(angles, "ThetaDownBtn", "-90 градусов", -1);
    profile->addWidget(new QLabel(ToQString("В профиле (азимутальный)"), angles));
    profile->addWidget(EditTheta);
    profile->addWidget(ThetaUpBtn);
    profile->addWidget(ThetaDownBtn);
    a->addLayout(profile);
    auto* slope = new QHBoxLayout();
    EditUklon = GeometryEdit(angles, "EditUklon", 4);
    slope->addWidget(new QLabel(ToQString("Уклон"), angles));
    slope->addWidget(EditUklon);
    a->addLayout(slope);
    grid->addWidget(angles, 0, 1, 2, 1);
    auto* tools = new QHBoxLayout();
    QToolButton** buttons[] = {&SetSectionCoordButton, &MoveSecByBtn, &InsSegByUzelBtn, &AutoElbBtn};
    const char* names[] = {"SetSectionCoordButton", "MoveSecByBtn", "InsSegByUzelBtn", "AutoElbBtn"};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new QToolButton(content);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttons[i])->setProperty("GroupIndex", 101 + i);
        tools->addWidget(*buttons[i]);
    }
    tools->addStretch(1);
    grid->addLayout(tools, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    for (TFloatEdit* edit : {EditPhi1, EditPhi2, EditPhi3, EditTheta, EditUklon}) {
        edit->SetMeasures(DegreeUnit);
        edit->SetMeasureIndex(0);
        edit->SetLabelVisible(false);
    }

    EditX->OnReturn = [this](QObject*) { Guarded([this] { EditXReturn(); }); };
    EditY->OnReturn = [this](QObject*) { Guarded([this] { EditYReturn(); }); };
    EditZ->OnReturn = [this](QObject*) { Guarded([this] { EditZReturn(); }); };
    EditL->OnReturn = [this](QObject*) { Guarded([this] { EditLReturn(); }); };
    EditLp->OnReturn = [this](QObject*) { Guarded([this] { EditLpReturn(); }); };
    EditPhi1->OnReturn = [this](QObject*) { Guarded([this] { EditPhi1Return(); }); };
    EditPhi2->OnReturn = [this](QObject*) { Guarded([this] { EditPhi2Return(); }); };
    EditPhi3->OnReturn = [this](QObject*) { Guarded([this] { EditPhi3Return(); }); };
    EditTheta->OnReturn = [this](QObject*) { Guarded([this] { EditThetaReturn(); }); };
    EditUklon->OnReturn = [this](QObject*) { Guarded([this] { EditUklonReturn(); }); };
    connect(Phi2UpBtn, &QToolButton::clicked, this, [this] { Guarded([this] { Phi2ButtonClick(1); }); });
    connect(Phi2DownBtn, &QToolButton::clicked, this, [this] { Guarded([this] { Phi2ButtonClick(-1); }); });
    connect(ThetaUpBtn, &QToolButton::clicked, this, [this] { Guarded([this] { ThetaButtonClick(1); }); });
    connect(ThetaDownBtn, &QToolButton::clicked, this, [this] { Guarded([this] { ThetaButtonClick(-1); }); });
}

void TPanelVvoda::BuildSectionTab()
{
    auto* layout = new QVBoxLayout(tbsSection);
    Spliter = new QSplitter(Qt::Vertical, tbsSection);
    gbOpors = new QGroupBox(ToQString("Опорные конструкции"), Spliter);
    gbOpors->setObjectName(QStringLiteral("gbOpors"));
    auto* opors = new QVBoxLayout(gbOpors);
    tbOpors = new QWidget(gbOpors);
    tbOpors->setObjectName(QStringLiteral("tbOpors"));
    opors->addWidget(tbOpors);
    auto* attachments = new QWidget(Spliter);
    attachments->setObjectName(QStringLiteral("AttachmentPanel"));
    Spliter->addWidget(gbOpors);
    Spliter->addWidget(attachments);
    layout->addWidget(Spliter, 1);
    MarkerPanel = new QWidget(tbsSection);
    MarkerPanel->setObjectName(QStringLiteral("MarkerPanel"));
    auto* marker = new QHBoxLayout(MarkerPanel);
    marker->addWidget(new QLabel(ToQString("Маркер"), MarkerPanel));
    MarkerEdit = new TIntEdit(MarkerPanel);
    MarkerEdit->setObjectName(QStringLiteral("MarkerEdit"));
    MarkerEdit->Check = false;
    MarkerEdit->NumLock = false;
    MarkerEdit->OnReturn = [this](QObject*) { Guarded([this] { MarkerEditReturn(); }); };
    marker->addWidget(MarkerEdit, 1);
    layout->addWidget(MarkerPanel);
    OporHeight = gbOpors->sizeHint().height();
    QObject::connect(Spliter, &QSplitter::splitterMoved, this, [this] { OporHeight = gbOpors->height(); });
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
    UpdateGeometry();
    for (TPrpPage* page : SupportPages)
        page->Update();
    UpdateMarker();
}

void TPanelVvoda::SetLengthUnits()
{
    for (TFloatEdit* edit : {EditX, EditY, EditZ, EditL, EditLp}) {
        const float value = edit->GetValue();
        edit->SetUnitGroup(PipelineUnitGroups[LengthUnitGroup]);
        edit->SetValue(value);
    }
}

void TPanelVvoda::Guarded(const std::function<void()>& handler)
{
    // A thrown text ends the handler before the model changed.
    try {
        handler();
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
    }
}

void TPanelVvoda::BindGeometryActions(const std::function<QAction*(const char* name)>& find)
{
    const std::pair<QToolButton*, const char*> bindings[] = {{SetSectionCoordButton, "SetSectionCoordAction"},
                                                             {MoveSecByBtn, "MoveSecByUzelAction"},
                                                             {InsSegByUzelBtn, "InsSegByUzelAction"},
                                                             {AutoElbBtn, "AutoElbAction"}};
    for (const auto& [button, name] : bindings)
        if (QAction* action = find(name))
            button->setDefaultAction(action);
}

void TPanelVvoda::SetSupportGroupHeight(int height)
{
    OporHeight = height;
    const QList<int> sizes = Spliter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total > height)
        Spliter->setSizes({height, total - height});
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
