/*
 * Builds the input panel's four tabs in code and routes each accepted edit or button click to its
 * handler. The constructor creates the tab pages, then their contents, then the toolbars, and each
 * stage uses widgets made by the one before. Handlers run through Guarded, which turns an
 * exception into a message box. Toolbar buttons start without actions and get them later by name
 * through the binding methods. Update() passes a new selection to the geometry, docked pages,
 * attachments and marker in turn. Docked pages are made on demand and freed by FreeSupportPages,
 * from the destructor at the latest.
 */
#include "PanelVvoda.h"
#include "SectionAttachments.h"

#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "PrpPage.h"
#include "QtText.h"
#include "UnitTables.h"
#include "WrappingBar.h"

// The constructor does not set this; the code that creates the panel must. The destructor resets
// it to null, so users should test it before use.
TPanelVvoda* InputPanel = nullptr;

namespace {
// The length group: "Геометрия".
constexpr int LengthUnitGroup = 0;

// The degree unit of the angles and of the slope.
const std::vector<std::string> DegreeUnit{"1 град"};

// Starts an edit with no lower or upper limit and a value of zero; the callers add limits where a
// quantity needs them.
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

// The sign of the tag picks the caption, and the text goes to the tooltip. The click handlers pass
// their own 1 or -1 and do not read the tag property, so both must be changed together.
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

// Order matters here: the tab pages must exist before the Build methods put layouts on them, and
// the edits before SetLengthUnits reads them.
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
    // Each entry holds the address of a member pointer, so the loop can store the new page
    // straight into tbsGeom, tbsSection, tbsDetal or tbsNode.
    for (const TTab& tab : {TTab{&tbsGeom, "tbsGeom", "Геом.", 101480}, TTab{&tbsSection, "tbsSection", "Сечен.", 101500},
                            TTab{&tbsDetal, "tbsDetal", "Детали", 101720}, TTab{&tbsNode, "tbsNode", "Узел", 101890}}) {
        *tab.Page = new QWidget(PageControl);
        (*tab.Page)->setObjectName(QString::fromLatin1(tab.Name));
        (*tab.Page)->setProperty("HelpContext", tab.Help);
        PageControl->addTab(*tab.Page, ToQString(tab.Caption));
    }
    PageControl->setCurrentIndex(0);
    // Every tab's caption whole: the panel is never narrower than its tabs.
    PageControl->tabBar()->setElideMode(Qt::ElideNone);
    // Measured after all four tabs are added and eliding is off; earlier, the hint would not cover
    // the full captions.
    PageControl->setMinimumWidth(PageControl->tabBar()->sizeHint().width() + 4);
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
    // Needs both tbOpors, made by BuildSectionTab, and tbNode, made just above, as parents for the
    // buttons.
    BuildPageToolbars();
    SetLengthUnits();
}

void TPanelVvoda::BuildGeometryTab()
{
    // One column, scrolled, so that the dock keeps its narrow width.
    auto* scroll = new QScrollArea(tbsGeom);
    // Lets the content follow the width of the viewport instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(tbsGeom);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);

    // A captioned row of a group: label, edit, then the edit's unit or buttons.
    const auto addRow = [](QGridLayout* grid, QWidget* parent, const char* caption, TFloatEdit* edit) {
        // An empty QGridLayout already counts one row, so captions start at row 1 and row 0 stays
        // empty. The row is returned so that a caller can put its own widgets in column 2.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(ToQString(caption), parent), row, 0);
        grid->addWidget(edit, row, 1);
        if (QLabel* unit = edit->GetUnitLabel())
            grid->addWidget(unit, row, 2);
        return row;
    };
    const auto lengthEdit = [](QWidget* parent, const char* name) {
        TFloatEdit* edit = GeometryEdit(parent, name, 1);
        edit->SetUnitGroup(PipelineUnitGroups[LengthUnitGroup]);
        return edit;
    };

    auto* projections = new QGroupBox(ToQString("Проекции на оси"), content);
    auto* p = new QGridLayout(projections);
    EditX = lengthEdit(projections, "EditX");
    EditY = lengthEdit(projections, "EditY");
    EditZ = lengthEdit(projections, "EditZ");
    addRow(p, projections, "X", EditX);
    addRow(p, projections, "Y", EditY);
    addRow(p, projections, "Z", EditZ);
    column->addWidget(projections);

    auto* lengths = new QGroupBox(ToQString("Длина"), content);
    auto* l = new QGridLayout(lengths);
    EditL = lengthEdit(lengths, "EditL");
    EditLp = lengthEdit(lengths, "EditLp");
    // Lengths are bounded strictly, so zero itself is excluded; the projections above have no
    // limits and may be negative.
    for (TFloatEdit* edit : {EditL, EditLp}) {
        edit->MinValue = 0.0f;
        edit->RestrictionMin = ltStrict;
    }
    addRow(l, lengths, "Общая", EditL);
    addRow(l, lengths, "В плане", EditLp);
    column->addWidget(lengths);

    // Angles have a single fixed unit and no unit label, so SetLengthUnits leaves them out.
    const auto angleEdit = [](QWidget* parent, const char* name, int decimals) {
        TFloatEdit* edit = GeometryEdit(parent, name, decimals);
        edit->SetLabelVisible(false);
        edit->SetMeasures(DegreeUnit);
        edit->SetMeasureIndex(0);
        return edit;
    };
    auto* angles = new QGroupBox(ToQString("Угол, град"), content);
    auto* a = new QVBoxLayout(angles);
    auto* plan = new QGroupBox(ToQString("В плане (полярный)"), angles);
    auto* pl = new QGridLayout(plan);
    EditPhi1 = angleEdit(plan, "EditPhi1", 3);
    EditPhi2 = angleEdit(plan, "EditPhi2", 3);
    EditPhi3 = angleEdit(plan, "EditPhi3", 3);
    // Both ends belong to the range: -180 and 180 are accepted.
    EditPhi3->MinValue = -180.0f;
    EditPhi3->MaxValue = 180.0f;
    EditPhi3->RestrictionMin = ltNonStrict;
    EditPhi3->RestrictionMax = ltNonStrict;
    Phi2UpBtn = TurnButton(plan, "Phi2UpBtn", "90 градусов", 1);
    Phi2DownBtn = TurnButton(plan, "Phi2DownBtn", "-90 градусов", -1);
    addRow(pl, plan, "Абсолютн.", EditPhi1);
    // The row is kept so that the two turn buttons land beside this edit.
    const int relative = addRow(pl, plan, "Относит.", EditPhi2);
    auto* phi2Buttons = new QHBoxLayout();
    phi2Buttons->addWidget(Phi2UpBtn);
    phi2Buttons->addWidget(Phi2DownBtn);
    pl->addLayout(phi2Buttons, relative, 2);
    addRow(pl, plan, "Дополн.", EditPhi3);
    a->addWidget(plan);
    auto* profile = new QGroupBox(ToQString("В профиле (азимутальный)"), angles);
    auto* pr = new QGridLayout(profile);
    EditTheta = angleEdit(profile, "EditTheta", 3);
    ThetaUpBtn = TurnButton(profile, "ThetaUpBtn", "90 градусов", 1);
    ThetaDownBtn = TurnButton(profile, "ThetaDownBtn", "-90 градусов", -1);
    pr->addWidget(EditTheta, 0, 0);
    auto* thetaButtons = new QHBoxLayout();
    thetaButtons->addWidget(ThetaUpBtn);
    thetaButtons->addWidget(ThetaDownBtn);
    pr->addLayout(thetaButtons, 0, 1);
    a->addWidget(profile);
    auto* slope = new QGridLayout();
    EditUklon = angleEdit(angles, "EditUklon", 4);
    addRow(slope, angles, "Уклон", EditUklon);
    a->addLayout(slope);
    column->addWidget(angles);

    auto* tools = new QWidget(content);
    tools->setObjectName(QStringLiteral("GeometryTools"));
    // The two arrays run in parallel and the loop counts to 4; a new button needs an entry in both
    // and a higher count. The GroupIndex values come out as 101 to 104.
    QToolButton** buttons[] = {&SetSectionCoordButton, &MoveSecByBtn, &InsSegByUzelBtn, &AutoElbBtn};
    const char* names[] = {"SetSectionCoordButton", "MoveSecByBtn", "InsSegByUzelBtn", "AutoElbBtn"};
    std::vector<QToolButton*> made;
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new QToolButton(tools);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttons[i])->setProperty("GroupIndex", 101 + i);
        // Not every action has a glyph: the caption shows whole beside it.
        (*buttons[i])->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        made.push_back(*buttons[i]);
    }
    new TWrappingBar(tools, made);
    column->addWidget(tools);
    column->addStretch(1);

    // The lambdas capture the panel by pointer. The edits are its descendants and are destroyed
    // with it.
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
    // The support strip is never cut off by the splitter.
    Spliter->setChildrenCollapsible(false);
    gbOpors = new QGroupBox(ToQString("Опорные конструкции"), Spliter);
    gbOpors->setObjectName(QStringLiteral("gbOpors"));
    auto* opors = new QVBoxLayout(gbOpors);
    tbOpors = new QWidget(gbOpors);
    tbOpors->setObjectName(QStringLiteral("tbOpors"));
    opors->addWidget(tbOpors);
    auto* attachments = new QWidget(Spliter);
    attachments->setObjectName(QStringLiteral("AttachmentPanel"));
    auto* attached = new QVBoxLayout(attachments);
    attached->setContentsMargins(0, 0, 0, 0);
    SectionPanel = new TSectionPanel(attachments);
    attached->addWidget(SectionPanel);
    // Both widgets were created with the splitter as parent and so are in it already; adding them
    // again fixes their order. SetSupportGroupHeight relies on the support group being first.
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
    // A starting value from the layout, replaced when the user drags the handle or
    // SetSupportGroupHeight is called.
    OporHeight = gbOpors->sizeHint().height();
    QObject::connect(Spliter, &QSplitter::splitterMoved, this, [this] { OporHeight = gbOpors->height(); });
}

// The pages are deleted while the panel is still whole; each leaves its parent's child list as it
// goes, so QWidget's destructor does not delete it again. The global is cleared only if it points
// to this panel, so another instance keeps its registration.
TPanelVvoda::~TPanelVvoda()
{
    FreeSupportPages();
    if (InputPanel == this)
        InputPanel = nullptr;
}

// Only the width is fixed as a preference; the height still comes from the layout.
QSize TPanelVvoda::sizeHint() const
{
    return QSize(310, QWidget::sizeHint().height());
}

// Showing a child does not reveal a hidden parent, so the nearest dock widget up the parent chain
// is shown too. Without a dock, only the panel itself is shown.
void TPanelVvoda::ShowPanel()
{
    show();
    for (QWidget* host = parentWidget(); host != nullptr; host = host->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(host)) {
            dock->show();
            break;
        }
}

// Geometry goes first because UpdateDockedPages may switch the geometry edits off again for some
// tees.
void TPanelVvoda::Update()
{
    UpdateGeometry();
    UpdateDockedPages();
    SectionPanel->Update();
    UpdateMarker();
}

void TPanelVvoda::SetLengthUnits()
{
    for (TFloatEdit* edit : {EditX, EditY, EditZ, EditL, EditLp}) {
        // The value is read before the unit group is set and written back after it, so that
        // changing the unit does not change the length held by the edit.
        const float value = edit->GetValue();
        edit->SetUnitGroup(PipelineUnitGroups[LengthUnitGroup]);
        edit->SetValue(value);
    }
}

// Exceptions must not travel through Qt's event handling, so every edit and turn button enters its
// handler here. Only std::exception and types derived from it are caught; a handler that throws
// should use those.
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
    // Names are paired by hand because they do not follow one pattern: MoveSecByBtn takes
    // MoveSecByUzelAction.
    const std::pair<QToolButton*, const char*> bindings[] = {{SetSectionCoordButton, "SetSectionCoordAction"},
                                                             {MoveSecByBtn, "MoveSecByUzelAction"},
                                                             {InsSegByUzelBtn, "InsSegByUzelAction"},
                                                             {AutoElbBtn, "AutoElbAction"}};
    for (const auto& [button, name] : bindings)
        if (QAction* action = find(name))
            button->setDefaultAction(action);
}

// Divides the present total between the two parts: with 500 pixels in all and a height of 120 the
// sizes become 120 and 380. If the total is not greater than the height, as before the first
// layout when sizes may be zero, the splitter is left alone but the height is still remembered.
void TPanelVvoda::SetSupportGroupHeight(int height)
{
    OporHeight = height;
    const QList<int> sizes = Spliter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total > height)
        Spliter->setSizes({height, total - height});
}

// Enters the page only in SupportPages: it is freed with the others, but the lookup and hiding by
// kind do not touch it.
void TPanelVvoda::AddSupportPage(TPrpPage* page)
{
    page->setParent(gbOpors);
    gbOpors->layout()->addWidget(page);
    SupportPages.push_back(page);
}

// KindPages and NodePages hold the same pointers as SupportPages and own nothing, so all three are
// emptied together; otherwise a later ShowSupportPage or ShowNodePage would use a deleted page.
// After this call pages are simply made anew on demand, and a second call, such as the
// destructor's, finds nothing to delete.
void TPanelVvoda::FreeSupportPages()
{
    for (TPrpPage* page : SupportPages)
        delete page;
    SupportPages.clear();
    KindPages.clear();
    // Taken by reference, so the assignment clears the array slot and not a copy.
    for (TPrpPage*& page : NodePages)
        page = nullptr;
}
