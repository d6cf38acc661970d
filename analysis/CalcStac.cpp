/*
 * Builds the two-page window that edits a model's static analysis settings and carries them
 * between controls and model through a TStacSettings. The constructor makes the controls, shapes
 * them for the norm and fills them from LoadStacSettings; later ReadControls collects them again
 * for the change test and for storing. The pairs from Switches() join check boxes to settings
 * members, so watching, filling, reading and resetting all walk the same list. Notices come from
 * the stored model, so they belong after StoreSettings.
 */
#include "CalcStac.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "NormTable.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
// The help topic of the window.
constexpr int StacHelpContext = 101970;

QComboBox* NewList(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* box = new QComboBox(parent);
    for (const char* item : items)
        box->addItem(ToQString(item));
    return box;
}

// Boxes appear in the order of the calls, since each one is appended to the layout.
QCheckBox* NewSwitch(QWidget* parent, QVBoxLayout* layout, const char* caption)
{
    auto* box = new QCheckBox(ToQString(caption), parent);
    layout->addWidget(box);
    return box;
}
} // namespace

TCalcStacWnd::TCalcStacWnd(TPipelineDoc& document, QWidget* parent)
    : TCalcParamWnd(document, ResultStatic, StacHelpContext, "Расчет на статическую и циклическую прочность", parent),
      m_Pipeline(document)
{
    // Both pages must exist before anything is filled: SetupForNorm and ShowSettings reach
    // controls of either page, such as EditKP on the first and cbRASPOR on the second.
    BuildGeneralPage();
    BuildParametersPage();
    PageControl->setCurrentIndex(0);

    m_Filling = true;
    // The norm is applied twice. The first pass gives cbTypePipe its items, without which
    // ShowSettings could select nothing; the second puts a list the norm disables back to item 0.
    // With norm 3 and a stored TypeTemp of 1, ShowSettings selects item 1 and the second pass
    // returns it to 0.
    SetupForNorm(m_Pipeline.NormCode);
    ShowSettings(LoadStacSettings(m_Pipeline));
    SetupForNorm(m_Pipeline.NormCode);
    // Hidden, yet still part of the round trip: ShowSettings sets the index of cbSolver and
    // ReadControls reads it back for SolverSta.
    lbSolver->setVisible(false);
    cbSolver->setVisible(false);
    m_Filling = false;
    ApplyActionUpdate();
}

void TCalcStacWnd::BuildGeneralPage()
{
    QWidget* page = AddPage("Общие данные");
    auto* grid = new QGridLayout(page);
    int row = 0;
    // A null label lets the control span both columns. The shared row counter advances once per
    // call, so calls must follow the order on screen.
    const auto addRow = [&](QWidget* label, QWidget* control) {
        if (label != nullptr)
            grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, 1, label != nullptr ? 1 : 2);
        ++row;
    };

    cbNormBox = new QComboBox(page);
    // The table ends at the entry with a null Label. Extra is untyped and is read here as a C
    // string.
    for (const TLabelledEntry* norm = NormTable; norm->Label != nullptr; ++norm) {
        const std::string text = std::string(norm->Label) + " (" + static_cast<const char*>(norm->Extra) + ")";
        cbNormBox->addItem(ToQString(text));
    }
    // The norm is only displayed here; the disabled list is never read back.
    cbNormBox->setCurrentIndex(FindNormIndex(m_Pipeline.NormCode));
    cbNormBox->setEnabled(false);
    addRow(new QLabel(ToQString("Нормы"), page), cbNormBox);

    // The position in the list is the stored meaning: NRStaOf uses it as a row of its table, so
    // item 1 becomes NRSta 8, or 12 with cbGidro ticked. Reordering the texts would change what is
    // saved.
    cbTypeCalc = NewList(page, {"Расчёт с заданными жёстк. и раб. нагрузками пружин",
                                "Расчёт с опред. только раб. нагрузок пружин",
                                "Расчёт с опред. раб. нагрузок и жёсткостей пружин"});
    addRow(new QLabel(ToQString("Вид расчёта"), page), cbTypeCalc);
    cbGidro = new QCheckBox(ToQString("Учёт испытаний и доп. режимов"), page);
    addRow(nullptr, cbGidro);

    labelTypePipe = new QLabel(ToQString("Тип трубопровода"), page);
    cbTypePipe = new QComboBox(page);
    addRow(labelTypePipe, cbTypePipe);

    LabelKP = new QLabel(page);
    EditKP = new TFloatEdit(page);
    // The lower bound is non-strict, so 1.0 itself is accepted, and there is no upper bound.
    EditKP->MinValue = 1.0f;
    EditKP->RestrictionMin = ltNonStrict;
    EditKP->RestrictionMax = ltNone;
    EditKP->SetText("1.2");
    addRow(LabelKP, EditKP);

    LabelND = new QLabel(ToQString("Число дополнительных режимов"), page);
    auto* modes = new QWidget(page);
    auto* modesLayout = new QHBoxLayout(modes);
    modesLayout->setContentsMargins(0, 0, 0, 0);
    EditND = new TIntEdit(modes);
    EditND->MinValue = 0;
    EditND->MaxValue = 3;
    UpDownND = AddUpDown(EditND);
    modesLayout->addWidget(EditND);
    modesLayout->addWidget(UpDownND);
    addRow(LabelND, modes);

    // The index is written to TypTre as it stands, so these texts must keep positions 0, 1 and 2.
    cbTrenie = NewList(page, {"Трение не учитывается", "Методика института \"Гипрокаучук\"", "Методика НПО ЦКТИ"});
    cbTrenie->setCurrentIndex(1);
    addRow(new QLabel(ToQString("Учёт трения"), page), cbTrenie);
    // After the last addRow the counter is one past the used rows, so spare height gathers below
    // the controls.
    grid->setRowStretch(row, 1);

    // Watching starts after the initial values are set. cbNormBox is left out because it is
    // disabled and supplies no setting.
    for (QComboBox* box : {cbTypeCalc, cbTypePipe, cbTrenie})
        Watch(box);
    Watch(cbGidro);
    Watch(EditKP);
    Watch(EditND);
}

void TCalcStacWnd::BuildParametersPage()
{
    QWidget* page = AddPage("Параметры");
    auto* layout = new QVBoxLayout(page);

    SpringGroup = new QGroupBox(ToQString("Пружины"), page);
    auto* springs = new QVBoxLayout(SpringGroup);
    auto* approximations = new QHBoxLayout();
    approximations->addWidget(new QLabel(ToQString("Число приближений при подборе"), SpringGroup));
    EditZS = new TIntEdit(SpringGroup);
    EditZS->MinValue = 2;
    EditZS->MaxValue = 100;
    UpDownZS = AddUpDown(EditZS);
    approximations->addWidget(EditZS);
    approximations->addWidget(UpDownZS);
    springs->addLayout(approximations);
    cbILOS1 = NewSwitch(SpringGroup, springs, "Учёт отрыва/зазоров в опорах при определении рабочих нагрузок");
    cbIPRGI = NewSwitch(SpringGroup, springs, "Подбор с учётом испытаний");
    layout->addWidget(SpringGroup);

    cbRASPOR = NewSwitch(page, layout, "Учет осевых сил от давления в линзовых/сильфонных компенсаторах");
    cbIPUASS = NewSwitch(page, layout, "Учёт осевой деформации от давления (эффект Ляме)");
    cbAXELF = NewSwitch(page, layout, "Учет осевых сил от давления в других элементах");
    cbIRAZGIB = NewSwitch(page, layout, "Учёт манометрического эффекта в отводах с эллиптичностью");
    cbUpro = NewSwitch(page, layout, "Учёт веса продукта в холодном состоянии");
    cbIBOKN4 = NewSwitch(page, layout, "Учёт боковых реакций  в подвесках в холодном состоянии ");
    cbITRGI = NewSwitch(page, layout, "Учёт трения при испытаниях");
    cbITGIDR = NewSwitch(page, layout, "Учёт температурных деформаций при испытаниях");
    cbGround = NewSwitch(page, layout, "Автоматическая вставка сечений для моделирования грунта");
    DefaultBtn = new QPushButton(ToQString("По умолчанию"), page);
    // In a dialog an auto-default button can be pressed by Enter, which would reset the switches
    // while a number is being typed.
    DefaultBtn->setAutoDefault(false);
    layout->addWidget(DefaultBtn, 0, Qt::AlignRight);
    layout->addStretch(1);

    connect(DefaultBtn, &QPushButton::clicked, this, &TCalcStacWnd::DefaultBtnClick);
    Watch(EditZS);
    // Must follow the creation of every box, because Switches() copies the pointers as they are at
    // the call.
    for (const TSwitchControl& s : Switches())
        Watch(s.Box);
}

// Pairs each box with a pointer to its bool member, so that settings.*s.Setting reaches the right
// one. A switch missing here would stay false in ReadControls and be stored as 0, whatever its box
// shows.
std::vector<TCalcStacWnd::TSwitchControl> TCalcStacWnd::Switches() const
{
    return {
        {cbILOS1, &TStacSettings::LiftOffInSelection}, {cbIPRGI, &TStacSettings::SelectionWithTests},
        {cbRASPOR, &TStacSettings::LensAxialForces},   {cbIPUASS, &TStacSettings::LameEffect},
        {cbAXELF, &TStacSettings::OtherAxialForces},   {cbIRAZGIB, &TStacSettings::ElbowUnbending},
        {cbUpro, &TStacSettings::Pro},                 {cbIBOKN4, &TStacSettings::LateralHangers},
        {cbITRGI, &TStacSettings::FrictionInTests},    {cbITGIDR, &TStacSettings::TemperatureInTests},
        {cbGround, &TStacSettings::GroundSections},
    };
}

void TCalcStacWnd::SetupForNorm(int norm)
{
    const TStacNormLayout layout = StacLayoutForNorm(norm);
    LabelKP->setText(ToQString(layout.KPCaption));
    // The casts give the braced list one element type, which the loop needs. Hiding does not
    // clear: with norm 7 the value of EditND and the two ticks are still read and stored.
    for (QWidget* w : {static_cast<QWidget*>(labelTypePipe), static_cast<QWidget*>(LabelND),
                       static_cast<QWidget*>(EditND), static_cast<QWidget*>(UpDownND),
                       static_cast<QWidget*>(cbRASPOR), static_cast<QWidget*>(cbIRAZGIB)})
        w->setVisible(layout.ShowModesAndLenses);
    // Taken before clear(), which drops the selection.
    const int selected = cbTypePipe->currentIndex();
    cbTypePipe->clear();
    for (const std::string& item : layout.TypePipeItems)
        cbTypePipe->addItem(ToQString(item));
    cbTypePipe->setCurrentIndex(layout.TypePipeEnabled ? selected : 0);
    cbTypePipe->setEnabled(layout.TypePipeEnabled);
    LabelKP->setVisible(layout.ShowKP);
    EditKP->setVisible(layout.ShowKP);
}

// Counterpart of ReadControls. cbTypePipe must already hold the norm's items, or its stored index
// has nothing to select.
void TCalcStacWnd::ShowSettings(const TStacSettings& settings)
{
    cbTypeCalc->setCurrentIndex(settings.TypeCalcItem);
    cbGidro->setChecked(settings.Gidro);
    cbTypePipe->setCurrentIndex(settings.TypePipeItem);
    EditKP->SetValue(settings.KP);
    SetIntValue(EditND, settings.AdditionalModes);
    cbTrenie->setCurrentIndex(settings.TrenieItem);
    SetIntValue(EditZS, settings.SpringApproximations);
    cbSolver->setCurrentIndex(settings.SolverItem);
    for (const TSwitchControl& s : Switches())
        s.Box->setChecked(settings.*s.Setting);
}

// Every member is overwritten, hidden controls included, so the result can be compared whole with
// LoadStacSettings or stored whole.
TStacSettings TCalcStacWnd::ReadControls()
{
    TStacSettings settings;
    // What was typed and not yet confirmed counts when it is valid.
    EditKP->CheckValue(false, nullptr);
    EditND->CheckValue(false, nullptr);
    EditZS->CheckValue(false, nullptr);
    settings.TypeCalcItem = cbTypeCalc->currentIndex();
    settings.Gidro = cbGidro->isChecked();
    settings.TypePipeItem = cbTypePipe->currentIndex();
    settings.KP = EditKP->GetValue();
    settings.AdditionalModes = EditND->GetValue();
    settings.TrenieItem = cbTrenie->currentIndex();
    settings.SpringApproximations = EditZS->GetValue();
    settings.SolverItem = cbSolver->currentIndex();
    for (const TSwitchControl& s : Switches())
        settings.*s.Setting = s.Box->isChecked();
    return settings;
}

// Reading confirms pending text first, so a valid number still being typed already counts as a
// change.
bool TCalcStacWnd::IsChanged() { return IsStacChanged(ReadControls(), m_Pipeline); }

bool TCalcStacWnd::CheckEdits()
{
    // Passes true where ReadControls passes false. The chain stops at the first field that fails,
    // so the later ones are not checked in that call.
    return EditZS->CheckValue(true, nullptr) && EditND->CheckValue(true, nullptr) && EditKP->CheckValue(true, nullptr);
}

void TCalcStacWnd::StoreSettings() { StoreStacSettings(ReadControls(), m_Pipeline); }

// Looks at the model and not at the controls, so edits that are not yet stored have no effect on
// the text.
void TCalcStacWnd::ShowNotices()
{
    const std::string notices = CalcStacNotices(m_Pipeline);
    if (!notices.empty())
        ShowAppMessage(notices.c_str(), nullptr, mbOk | mbIconWarning);
}

// Starts from the current controls because the defaults cover only nine of the eleven switches:
// cbILOS1 and cbIPRGI get back the ticks they had. The model is untouched until the settings are
// stored.
void TCalcStacWnd::DefaultBtnClick()
{
    TStacSettings settings = ReadControls();
    SetDefaultStacSwitches(settings);
    for (const TSwitchControl& s : Switches())
        s.Box->setChecked(settings.*s.Setting);
}
