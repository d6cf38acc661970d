/*
 * Builds the tabbed common-data form in code, loads it from the document and writes it back on OK.
 * Values travel as one TCommonDataValues: the constructor spreads it over the controls, GetValues
 * collects it again, and ApplyData runs the checks, the change test, the question about results,
 * the norm warning and the store in that order. The controls that depend on the norm are rebuilt
 * by ShowNormControls, which remembers the norm it last showed. Nothing reaches the document
 * before the user has agreed to lose the stale results.
 */
#include "CommonDataDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstdio>

#include "ControlDialogs.h"
#include "ModalDialogs.h"
#include "NormTable.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
constexpr int CommonDataHelpContext = 100390;

QCheckBox* NewSwitch(QWidget* owner, QBoxLayout* layout, const char* caption)
{
    auto* box = new QCheckBox(ToQString(caption), owner);
    layout->addWidget(box);
    return box;
}

// Only the lower bound is configured; ltNone leaves the upper side open. The callers choose
// whether the bound itself is strict.
TFloatEdit* NewReal(QWidget* owner, float min, TLimType minKind)
{
    auto* edit = new TFloatEdit(owner);
    edit->MinValue = min;
    edit->RestrictionMin = minKind;
    edit->RestrictionMax = ltNone;
    return edit;
}

QLineEdit* NewText(QWidget* owner, bool readOnly)
{
    auto* edit = new QLineEdit(owner);
    edit->setReadOnly(readOnly);
    // The limit equals the length on which the change test compares the texts. Read-only fields
    // stay unlimited, since they show a path or a version that is not stored from here.
    if (!readOnly)
        edit->setMaxLength(static_cast<int>(CommonDataTextLength));
    return edit;
}

// The range is copied from the edit once, so MinValue and MaxValue have to be set before this
// call. The connection runs from the arrows to the edit only; code that sets a value uses
// SetIntWithArrows to move both.
QScrollBar* NewUpDown(TIntEdit* edit)
{
    auto* arrows = new QScrollBar(Qt::Vertical, edit->parentWidget());
    arrows->setRange(edit->MinValue, edit->MaxValue);
    // The upper arrow counts up.
    arrows->setInvertedControls(true);
    arrows->setInvertedAppearance(true);
    arrows->setFixedHeight(edit->sizeHint().height());
    // The edit is the connection's context object, so the lambda is dropped with it and cannot run
    // on a deleted edit. The comparison avoids rewriting a value that is already shown.
    QObject::connect(arrows, &QScrollBar::valueChanged, edit, [edit](int value) {
        if (edit->GetValue() != value)
            edit->SetValue(value);
    });
    return arrows;
}

// The layout makes the row the parent of the widgets, whatever parent they were created with, so
// they are shown, hidden and deleted together with it.
QWidget* Row(QWidget* owner, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(owner);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return row;
}

// A scroll bar clamps to its range, so the signals are blocked while it moves. With a stored 5 and
// the range 0 to 3 the bar stops at 3, and unblocked it would push that 3 into the edit, turning
// the loaded value into an edit nobody made.
void SetIntWithArrows(TIntEdit* edit, QScrollBar* arrows, int value)
{
    edit->SetValue(value);
    const QSignalBlocker block(arrows);
    arrows->setValue(value);
}
} // namespace

TCommonDataDlg::TCommonDataDlg(TPipelineDoc& document, QWidget* owner) : THelpForm(owner), m_Document(document)
{
    HelpContext = CommonDataHelpContext;
    setWindowTitle(ToQString("Общие данные расчетной схемы"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    layout->addWidget(PageControl);

    // "Общие данные"
    auto* common = new QWidget(PageControl);
    auto* commonForm = new QFormLayout(common);
    EditZU = new TIntEdit(common);
    EditZU->setReadOnly(true);
    commonForm->addRow(ToQString("Число участков"), EditZU);
    EditZUZ = new TIntEdit(common);
    // The field may stay without a number; the upper limit is the not-given value itself, so that
    // marker lies inside the range.
    EditZUZ->Undefine = true;
    EditZUZ->MinValue = 0;
    EditZUZ->MaxValue = CommonDataNotGiven;
    commonForm->addRow(ToQString("Номер последнего внутреннего узла"), EditZUZ);
    cbNormBox = new QComboBox(common);
    commonForm->addRow(ToQString("Нормы расчета"), cbNormBox);
    cbTypePipe = new QComboBox(common);
    commonForm->addRow(ToQString("Тип трубопровода"), cbTypePipe);
    LabelKP = new QLabel(common);
    EditKP = NewReal(common, 1.0f, ltNonStrict);
    commonForm->addRow(LabelKP, EditKP);
    LabelND = new QLabel(ToQString("Количество \"дополнительных\"  режимов"), common);
    EditND = new TIntEdit(common);
    // The limits come before NewUpDown, which copies them into the arrows.
    EditND->MinValue = 0;
    EditND->MaxValue = 3;
    UpDownND = NewUpDown(EditND);
    commonForm->addRow(LabelND, Row(common, {EditND, UpDownND}));
    cbTrenie = new QComboBox(common);
    // The row number is stored directly as TrenieItem, so the order of these texts is part of the
    // data and a new one cannot be inserted between them freely.
    for (const char* item : {"Трение не учитывается", "Методика института \"Гипрокаучук\"", "Методика НПО ЦКТИ"})
        cbTrenie->addItem(ToQString(item));
    commonForm->addRow(ToQString("Учёт трения"), cbTrenie);
    PageControl->addTab(common, ToQString("Общие данные"));

    // "О проекте..."
    auto* project = new QWidget(PageControl);
    auto* projectForm = new QFormLayout(project);
    EditKOD = NewText(project, true);
    projectForm->addRow(ToQString("Имя проекта"), EditKOD);
    EditObj = NewText(project, false);
    projectForm->addRow(ToQString("Объект"), EditObj);
    EditSys = NewText(project, false);
    projectForm->addRow(ToQString("Система"), EditSys);
    EditData = NewText(project, false);
    projectForm->addRow(ToQString("Дата создания"), EditData);
    EditVersion = NewText(project, true);
    projectForm->addRow(ToQString("Версия файла"), EditVersion);
    PageControl->addTab(project, ToQString("О проекте..."));

    // "Параметры"
    auto* parameters = new QWidget(PageControl);
    auto* parametersLayout = new QVBoxLayout(parameters);
    auto* springs = new QGroupBox(ToQString("Пружины"), parameters);
    auto* springsLayout = new QVBoxLayout(springs);
    EditZS = new TIntEdit(springs);
    EditZS->MinValue = 2;
    EditZS->MaxValue = 100;
    UpDownZS = NewUpDown(EditZS);
    springsLayout->addWidget(
        Row(springs, {new QLabel(ToQString("Кол-во приближений при  выборе"), springs), EditZS, UpDownZS}));
    cbILOS1 = NewSwitch(springs, springsLayout, "Учёт отрыва/зазоров в опорах при определении рабочих нагрузок");
    cbIPRGI = NewSwitch(springs, springsLayout, "Подбор с учётом испытаний");
    parametersLayout->addWidget(springs);
    auto* pressure = new QGroupBox(ToQString("НДС от давления"), parameters);
    auto* pressureLayout = new QVBoxLayout(pressure);
    cbRASPOR = NewSwitch(pressure, pressureLayout, "Учет осевых сил от давления в линзовых/сильфонных компенсаторах");
    cbIPUASS = NewSwitch(pressure, pressureLayout, "Учёт осевой деформации от давления (эффект Ляме)");
    cbAXELF = NewSwitch(pressure, pressureLayout, "Учет осевых сил от давления в других элементах");
    cbIRAZGIB = NewSwitch(pressure, pressureLayout, "Учёт манометрического эффекта в отводах с эллиптичностью");
    parametersLayout->addWidget(pressure);
    DefaultBtn = new QPushButton(ToQString("По умолчанию"), parameters);
    parametersLayout->addWidget(DefaultBtn);
    cbUpro = NewSwitch(parameters, parametersLayout, "Учёт веса продукта в холодном состоянии");
    cbIBOKN4 = NewSwitch(parameters, parametersLayout, "Учёт боковых реакций  в подвесках в холодном состоянии ");
    cbITRGI = NewSwitch(parameters, parametersLayout, "Учёт трения при испытаниях");
    cbITGIDR = NewSwitch(parameters, parametersLayout, "Учёт температурных деформаций при испытаниях");
    cbGround = NewSwitch(parameters, parametersLayout, "Автоматическая вставка сечений для моделирования грунта");
    parametersLayout->addStretch(1);
    PageControl->addTab(parameters, ToQString("Параметры"));

    // "Сейсмика"
    auto* seismic = new QWidget(PageControl);
    auto* seismicLayout = new QVBoxLayout(seismic);
    auto* margin = new QGroupBox(ToQString("Метод граничной сейсмостойкости"), seismic);
    auto* marginForm = new QFormLayout(margin);
    EditPGArle = NewReal(margin, 0.0f, ltStrict);
    EditPGArle->SetMeasures({"1 g"});
    marginForm->addRow(ToQString("Пиковое ускорение грунта"), EditPGArle);
    EditFmiu = NewReal(margin, 0.0f, ltStrict);
    marginForm->addRow(ToQString("Коэффициент неупругого поглощения энергии"), EditFmiu);
    EditZPGA = NewReal(margin, 0.0f, ltStrict);
    EditZPGA->SetMeasures({"1 g"});
    marginForm->addRow(ToQString("Ускорение нулевого периода"), EditZPGA);
    // This group is nested in the margin group, but its two values are separate members of the
    // model and take part in the change test on their own.
    auto* zeroPeriod = new QGroupBox(ToQString("Ускорение нулевого периода для акселерограмм"), margin);
    auto* zeroPeriodForm = new QFormLayout(zeroPeriod);
    EditUrZatuh = NewReal(zeroPeriod, 0.0f, ltStrict);
    zeroPeriodForm->addRow(ToQString("Уровень затухания в долях от критического"), EditUrZatuh);
    EditLimFreq = NewReal(zeroPeriod, 0.0f, ltStrict);
    zeroPeriodForm->addRow(ToQString("Верхняя граница частотного диапазона"),
                           Row(zeroPeriod, {EditLimFreq, new QLabel(ToQString("Гц"), zeroPeriod)}));
    marginForm->addRow(zeroPeriod);
    // Its values are loaded, checked and stored all the same.
    ZeroPeriodGroup = zeroPeriod;
    zeroPeriod->setVisible(false);
    seismicLayout->addWidget(margin);
    seismicLayout->addStretch(1);
    PageControl->addTab(seismic, ToQString("Сейсмика"));

    // "Дин. расчёты"
    auto* dynamics = new QWidget(PageControl);
    auto* dynamicsLayout = new QVBoxLayout(dynamics);
    auto* damping = new QGroupBox(ToQString("Коэффициенты пропорциональности для матрицы демпфирования"), dynamics);
    auto* dampingForm = new QFormLayout(damping);
    EditAlfaD = NewReal(damping, 0.0f, ltNonStrict);
    EditAlfaD->SetMeasures({"1 c^-1"});
    AlfaBtn = new QPushButton(ToQString("..."), damping);
    dampingForm->addRow(ToQString("a"), Row(damping, {EditAlfaD, AlfaBtn}));
    EditBetaD = NewReal(damping, 0.0f, ltNonStrict);
    EditBetaD->SetMeasures({"1 c"});
    BetaBtn = new QPushButton(ToQString("..."), damping);
    dampingForm->addRow(ToQString("b"), Row(damping, {EditBetaD, BetaBtn}));
    dynamicsLayout->addWidget(damping);
    dynamicsLayout->addStretch(1);
    PageControl->addTab(dynamics, ToQString("Дин. расчёты"));

    auto* buttons = new QHBoxLayout();
    OKBtn = new QPushButton(ToQString("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // Loading.
    for (int i = 0; i < NormCount; ++i)
        cbNormBox->addItem(ToQString(CommonDataNormText(GetNormCode(i))));
    // This has to come before the pipeline type is selected below: it clears and refills that list
    // and picks a row of its own, which the stored item then replaces.
    ShowNormControls(document.NormCode);
    const TCommonDataValues values = LoadCommonData(document);
    SetSwitches(values.Stac);
    EditZUZ->SetValue(values.ExtNode);
    // The number of runs is for display only; GetValues never reads it back.
    EditZU->SetValue(document.GetRuns().GetCount());
    SetIntWithArrows(EditND, UpDownND, values.Stac.AdditionalModes);
    SetIntWithArrows(EditZS, UpDownZS, values.Stac.SpringApproximations);
    cbTypePipe->setCurrentIndex(values.Stac.TypePipeItem);
    EditKP->SetValue(values.Stac.KP);
    cbTrenie->setCurrentIndex(values.Stac.TrenieItem);
    {
        const QSignalBlocker block(cbNormBox);
        cbNormBox->setCurrentIndex(values.NormItem);
    }
    EditKOD->setText(ToQString(document.GetFolder() + document.GetName()));
    EditObj->setText(ToQString(values.Object));
    EditSys->setText(ToQString(values.System));
    EditData->setText(ToQString(values.Date));
    // A 32-bit integer needs at most 11 characters with its sign, plus the terminator, so 16 bytes
    // are enough.
    char version[16];
    std::snprintf(version, sizeof version, "%i", static_cast<int>(document.Release));
    EditVersion->setText(ToQString(version));
    EditPGArle->SetValue(values.PGArle);
    EditFmiu->SetValue(values.Fmiu);
    EditZPGA->SetValue(values.ZPGA);
    EditUrZatuh->SetValue(values.UrZatuh);
    EditLimFreq->SetValue(values.LimFreq);
    EditAlfaD->SetValue(values.AlfaD);
    EditBetaD->SetValue(values.BetaD);

    // The handlers are connected after the loading, so filling the lists does not run them.
    // Otherwise the first norm added would select row 0 and rebuild the controls for that norm
    // instead of the document's.
    connect(cbNormBox, &QComboBox::currentIndexChanged, this, [this] { cbNormBoxChange(); });
    connect(DefaultBtn, &QPushButton::clicked, this, [this] { DefaultBtnClick(); });
    connect(AlfaBtn, &QPushButton::clicked, this, [this] { AlfaBtnClick(); });
    connect(BetaBtn, &QPushButton::clicked, this, [this] { BetaBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
}

// Serves both the loading and the defaults button. The reverse direction is in GetValues, so a new
// switch needs an entry in both and a place in the change test.
void TCommonDataDlg::SetSwitches(const TStacSettings& settings)
{
    const std::pair<QCheckBox*, bool> boxes[] = {
        {cbILOS1, settings.LiftOffInSelection}, {cbIPRGI, settings.SelectionWithTests},
        {cbRASPOR, settings.LensAxialForces},   {cbIPUASS, settings.LameEffect},
        {cbAXELF, settings.OtherAxialForces},   {cbIRAZGIB, settings.ElbowUnbending},
        {cbUpro, settings.Pro},                 {cbIBOKN4, settings.LateralHangers},
        {cbITRGI, settings.FrictionInTests},    {cbITGIDR, settings.TemperatureInTests},
        {cbGround, settings.GroundSections},
    };
    for (const auto& [box, checked] : boxes)
        box->setChecked(checked);
}

void TCommonDataDlg::ShowNormControls(int code)
{
    // Repeating the call for the same norm would not be harmless: for 202 the item is mapped
    // again, and a selected row 1 would move to 2. The list would be refilled as well.
    if (code == m_ShownNorm)
        return;
    // The selected item is read here because the list is cleared further down. On the first call
    // the list is still empty, so the index is -1 and the shown norm is -1 too.
    const TCommonDataNormControls controls = GetCommonDataNormControls(code, m_ShownNorm, cbTypePipe->currentIndex());
    const TStacNormLayout& norm = controls.Layout;
    LabelKP->setText(ToQString(norm.KPCaption));
    // The casts give the list one common element type, which the compiler cannot deduce from
    // different widget classes.
    for (QWidget* widget : {static_cast<QWidget*>(LabelND), static_cast<QWidget*>(EditND),
                            static_cast<QWidget*>(UpDownND), static_cast<QWidget*>(cbRASPOR),
                            static_cast<QWidget*>(cbIRAZGIB)})
        widget->setVisible(norm.ShowModesAndLenses);
    cbTypePipe->setEnabled(norm.TypePipeEnabled);
    cbTypePipe->clear();
    for (const std::string& item : norm.TypePipeItems)
        cbTypePipe->addItem(ToQString(item));
    cbTypePipe->setCurrentIndex(controls.TypePipeItem);
    LabelKP->setVisible(norm.ShowKP);
    EditKP->setVisible(norm.ShowKP);
    // Set last, because the mapping above needs the previous norm to tell whether 202 is being
    // left.
    m_ShownNorm = code;
}

void TCommonDataDlg::cbNormBoxChange()
{
    // A combo box reports -1 when nothing is selected, and that is no row of the norm table.
    if (cbNormBox->currentIndex() >= 0)
        ShowNormControls(GetNormCode(cbNormBox->currentIndex()));
}

// Starts from the controls as they stand, so a switch that the defaults leave alone keeps its
// current state. Only the check boxes are written back; numbers and lists on the form do not move,
// and the model is untouched until OK.
void TCommonDataDlg::DefaultBtnClick()
{
    TStacSettings settings = GetValues().Stac;
    SetDefaultStacSwitches(settings);
    SetSwitches(settings);
}

// Both references are written only on OK, so after a cancel the caller's variables keep what they
// held.
bool TCommonDataDlg::RunDamping(float& alfa, float& beta)
{
    TReleyDlgData data;
    if (GetModalDialogs().RunReleyDlg(data) != ModalResultOk)
        return false;
    alfa = data.AlfaD;
    beta = data.BetaD;
    return true;
}

// The damping dialog yields both coefficients, but each button takes only its own. Filling both
// fields therefore takes both buttons.
void TCommonDataDlg::AlfaBtnClick()
{
    float alfa = 0.0f, beta = 0.0f;
    if (RunDamping(alfa, beta))
        EditAlfaD->SetValue(alfa);
}

void TCommonDataDlg::BetaBtnClick()
{
    float alfa = 0.0f, beta = 0.0f;
    if (RunDamping(alfa, beta))
        EditBetaD->SetValue(beta);
}

TCommonDataValues TCommonDataDlg::GetValues() const
{
    // Starting from the model keeps its value in every member that has no control here. The
    // controls are read as they stand, unchecked and including those hidden for the current norm,
    // so ApplyData runs the checks before it uses the result.
    TCommonDataValues values = LoadCommonData(m_Document);
    values.ExtNode = EditZUZ->GetValue();
    values.NormItem = cbNormBox->currentIndex();
    TStacSettings& stac = values.Stac;
    stac.TypePipeItem = cbTypePipe->currentIndex();
    stac.KP = EditKP->GetValue();
    stac.AdditionalModes = EditND->GetValue();
    stac.TrenieItem = cbTrenie->currentIndex();
    stac.SpringApproximations = EditZS->GetValue();
    stac.LiftOffInSelection = cbILOS1->isChecked();
    stac.SelectionWithTests = cbIPRGI->isChecked();
    stac.LensAxialForces = cbRASPOR->isChecked();
    stac.LameEffect = cbIPUASS->isChecked();
    stac.OtherAxialForces = cbAXELF->isChecked();
    stac.ElbowUnbending = cbIRAZGIB->isChecked();
    stac.Pro = cbUpro->isChecked();
    stac.LateralHangers = cbIBOKN4->isChecked();
    stac.FrictionInTests = cbITRGI->isChecked();
    stac.TemperatureInTests = cbITGIDR->isChecked();
    stac.GroundSections = cbGround->isChecked();
    values.Object = FromQString(EditObj->text());
    values.System = FromQString(EditSys->text());
    values.Date = FromQString(EditData->text());
    values.PGArle = EditPGArle->GetValue();
    values.Fmiu = EditFmiu->GetValue();
    values.ZPGA = EditZPGA->GetValue();
    values.UrZatuh = EditUrZatuh->GetValue();
    values.LimFreq = EditLimFreq->GetValue();
    values.AlfaD = EditAlfaD->GetValue();
    values.BetaD = EditBetaD->GetValue();
    return values;
}

bool TCommonDataDlg::GetChangeFlags()
{
    bool changed = false;
    // The flags gather over repeated calls, while m_Changed holds only the latest comparison. The
    // return value is that comparison and not the flags, since a new project text has to be stored
    // although it makes no result stale.
    m_ChangeFlags |= GetCommonDataChangeFlags(GetValues(), m_Document, changed);
    m_Changed = changed;
    return changed;
}

bool TCommonDataDlg::ApplyData()
{
    // The checks are wrapped in functions so that they run one at a time: the first failure ends
    // the loop, and the later fields are not checked until the next OK. Fields on other tabs and
    // in the hidden group are included.
    const std::function<bool()> checks[] = {
        [this] { return EditKP->CheckValue(true, nullptr); },      [this] { return EditND->CheckValue(true, nullptr); },
        [this] { return EditZUZ->CheckValue(true, nullptr); },     [this] { return EditZS->CheckValue(true, nullptr); },
        [this] { return EditPGArle->CheckValue(true, nullptr); },  [this] { return EditFmiu->CheckValue(true, nullptr); },
        [this] { return EditUrZatuh->CheckValue(true, nullptr); }, [this] { return EditLimFreq->CheckValue(true, nullptr); },
        [this] { return EditZPGA->CheckValue(true, nullptr); },    [this] { return EditAlfaD->CheckValue(true, nullptr); },
        [this] { return EditBetaD->CheckValue(true, nullptr); },
    };
    for (const auto& check : checks)
        if (!check())
            return false;
    // Nothing to store counts as success, so the form may close; OKBtnClick then reports it as a
    // cancel.
    if (!GetChangeFlags())
        return true;
    // Reached with flags 0 as well, when only values without influence on the results differ. A
    // refusal returns before this method has marked or written anything, and the form stays open
    // with its edits.
    if (!m_Document.DiscardResults(m_ChangeFlags, true))
        return false;
    m_Document.SetModified(true);
    m_Document.AddStaleResults(m_ChangeFlags);
    const TCommonDataValues values = GetValues();
    // The document still holds the old norm here. After the store both codes would be equal and
    // the warning would always be empty.
    const std::string warning = CommonDataNormWarning(m_Document.NormCode, GetNormCode(values.NormItem));
    if (!warning.empty())
        ShowAppMessage(warning.c_str(), nullptr, mbOk | mbIconWarning);
    StoreCommonData(values, m_Document);
    return true;
}

// Closing with OK means that something was stored. Pressing OK on an unchanged form ends with the
// cancel result, so ExecuteCommonDataDlg returns false and its caller can skip any refresh.
void TCommonDataDlg::OKBtnClick()
{
    if (ApplyData())
        done(m_Changed ? ModalResultOk : ModalResultCancel);
}

bool ExecuteCommonDataDlg(TPipelineDoc& document, QWidget* owner)
{
    // The dialog lives on the stack and keeps a reference to the document, so the document has to
    // outlive this call.
    TCommonDataDlg dialog(document, owner);
    return dialog.exec() == ModalResultOk;
}
