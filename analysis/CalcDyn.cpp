/*
 * Builds the page of dynamic analysis settings, fills it from the document and reads it back as
 * one TDynSettings. Loading goes through LoadDynSettings, while the change test and the storing
 * both take a fresh ReadControls, so they see the same controls. The chosen method decides which
 * fields are visible and whether the friction box may be changed. m_Filling marks the time when
 * code, not the user, sets the controls.
 */
#include "CalcDyn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FloatEdit.h"
#include "IntEdit.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
constexpr int DynHelpContext = 102010;
} // namespace

TCalcDynWnd::TCalcDynWnd(TPipelineDoc& document, QWidget* parent)
    : TCalcParamWnd(document, ResultDynamic, DynHelpContext, "Расчет на динамические воздействия", parent),
      m_Pipeline(document)
{
    QWidget* page = AddPage("Параметры");
    auto* layout = new QVBoxLayout(page);
    RadioGroupNRS = new QGroupBox(ToQString("Вид расчета"), page);
    auto* nrs = new QVBoxLayout(RadioGroupNRS);
    auto* nrsGroup = new QButtonGroup(this);
    const char* kinds[2] = {"Только динамическое воздействие",
                            "Полный динамический расчет ( этап 2 статики + динамика ) "};
    for (int i = 0; i < 2; ++i) {
        NRSItems[i] = new QRadioButton(ToQString(kinds[i]), RadioGroupNRS);
        // The button ids 0 and 1 are the values of StaticsItem, so the order of the captions must
        // not change.
        nrsGroup->addButton(NRSItems[i], i);
        nrs->addWidget(NRSItems[i]);
        connect(NRSItems[i], &QRadioButton::toggled, this, [this] { ApplyActionUpdate(); });
    }
    layout->addWidget(RadioGroupNRS);

    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    cbMethod = new QComboBox(page);
    cbMethod->addItem(ToQString("Разложение по собственным формам"));
    cbMethod->addItem(ToQString("Прямое интегрирование уравнений движения"));
    grid->addWidget(new QLabel(ToQString("Метод расчёта"), page), 0, 0);
    grid->addWidget(cbMethod, 0, 1);
    PanelNKI = new QWidget(page);
    auto* nki = new QHBoxLayout(PanelNKI);
    nki->setContentsMargins(0, 0, 0, 0);
    EditNKI = new TIntEdit(PanelNKI);
    EditNKI->MinValue = 1;
    EditNKI->MaxValue = 400;
    EditNKI->Undefine = true;
    nki->addWidget(new QLabel(ToQString("Число учитываемых форм колебаний"), PanelNKI));
    nki->addWidget(EditNKI);
    grid->addWidget(PanelNKI, 1, 0, 1, 2);
    EditT = NewRealEdit(page, true);
    grid->addWidget(new QLabel(ToQString("Общее время  расчета"), page), 2, 0);
    grid->addWidget(EditT, 2, 1);
    EditDT = NewRealEdit(page, true);
    grid->addWidget(new QLabel(ToQString("Шаг интегрирования по времени"), page), 3, 0);
    grid->addWidget(EditDT, 3, 1);
    LabelLD = new QLabel(ToQString("Логарифмический декремент колебаний"), page);
    EditLD = NewRealEdit(page, false);
    grid->addWidget(LabelLD, 4, 0);
    grid->addWidget(EditLD, 4, 1);
    CheckBoxIDNOUT = new QCheckBox(ToQString("Вывод результатов по точкам интегрирования "), page);
    layout->addWidget(CheckBoxIDNOUT);

    // The call fills in EditAlpha and EditGamma, so it has to come before the loop that watches
    // the edits. EditGamma is the field for Delta in the settings.
    gbNewmark = AddIntegrationGroup(page, "Параметры метода Ньюмарка", QStringLiteral("a"), QStringLiteral("d"),
                                    EditAlpha, EditGamma);
    layout->addWidget(gbNewmark);
    gbTypeMm = AddMassMatrixGroup(page, cbTypeMm);
    layout->addWidget(gbTypeMm);
    CheckBoxITR = new QCheckBox(ToQString("Учет трения/отрыва/зазоров в опорах и боковых жёсткостей подвесок"), page);
    layout->addWidget(CheckBoxITR);
    layout->addStretch(1);

    for (TCustomEdit* edit : std::initializer_list<TCustomEdit*>{EditNKI, EditT, EditDT, EditLD, EditAlpha, EditGamma})
        Watch(edit);
    Watch(cbMethod);
    Watch(cbTypeMm);
    Watch(CheckBoxIDNOUT);
    connect(cbMethod, &QComboBox::currentIndexChanged, this, &TCalcDynWnd::cbMethodChange);
    connect(cbTypeMm, &QComboBox::currentIndexChanged, this, &TCalcDynWnd::cbMethodChange);
    // clicked is sent for the user's clicks but not for setChecked, so setting the box from code
    // does not enter the handler.
    connect(CheckBoxITR, &QCheckBox::clicked, this, &TCalcDynWnd::CheckBoxITRClick);

    const TDynSettings s = LoadDynSettings(m_Pipeline);
    // Held over the whole filling, as the setters below can fire the signals connected above.
    m_Filling = true;
    // Any other value leaves both buttons off, and ReadControls then gives -1.
    if (s.StaticsItem == 0 || s.StaticsItem == 1)
        NRSItems[s.StaticsItem]->setChecked(true);
    cbMethod->setCurrentIndex(s.Method);
    SetIntValue(EditNKI, s.Modes);
    EditT->SetValue(s.TotalTime);
    EditDT->SetValue(s.TimeStep);
    EditLD->SetValue(s.LogDecrement);
    CheckBoxIDNOUT->setChecked(s.OutputPoints);
    EditAlpha->SetValue(s.Alpha);
    EditGamma->SetValue(s.Delta);
    cbTypeMm->setCurrentIndex(s.MassMatrix);
    cbSolver->setCurrentIndex(s.SolverItem);
    CheckBoxITR->setChecked(s.Friction);
    // Called by hand because currentIndexChanged is silent when the index stays the same: the box
    // already stands at 0 after its first item, so a stored method 0 would leave the visibility
    // unset. It must follow the friction box, which it overrides for method 0.
    cbMethodChange();
    m_Filling = false;
    ApplyActionUpdate();
}

void TCalcDynWnd::cbMethodChange()
{
    // The former flag is kept and put back, not simply cleared: during the constructor's filling
    // it is already true and must stay so after this call.
    const bool filling = m_Filling;
    m_Filling = true;
    // Index 0 is the expansion in natural modes; anything else, even -1 for no selection, is
    // treated as direct integration.
    const bool direct = cbMethod->currentIndex() != 0;
    for (QWidget* w : {static_cast<QWidget*>(gbNewmark), static_cast<QWidget*>(gbTypeMm),
                       static_cast<QWidget*>(lbSolver), static_cast<QWidget*>(cbSolver)})
        w->setVisible(direct);
    for (QWidget* w : {static_cast<QWidget*>(PanelNKI), static_cast<QWidget*>(EditLD), static_cast<QWidget*>(LabelLD)})
        w->setVisible(!direct);
    // With the modal method the box shows the document's own option, not a choice made here. A
    // change made under direct integration is therefore lost on switching to the modal method.
    if (!direct)
        CheckBoxITR->setChecked(m_Pipeline.uTrenOtrZaz != 0);
    m_Filling = filling;
    ApplyActionUpdate();
}

void TCalcDynWnd::CheckBoxITRClick()
{
    // Under direct integration the click stands. Under the modal method it goes to UndoModalOption
    // together with the document's value.
    if (m_Filling || cbMethod->currentIndex() != 0)
        return;
    UndoModalOption(CheckBoxITR, m_Pipeline.uTrenOtrZaz != 0);
}

// Hidden fields are read like the visible ones, so the settings of the method not chosen are
// carried along too. Each edit has CheckValue called before its value is taken.
TDynSettings TCalcDynWnd::ReadControls()
{
    EditNKI->CheckValue(false, nullptr);
    for (TFloatEdit* edit : {EditT, EditDT, EditLD, EditAlpha, EditGamma})
        edit->CheckValue(false, nullptr);
    TDynSettings s;
    // The three results mirror the loading: 0, 1, or -1 when neither button is on.
    s.StaticsItem = NRSItems[0]->isChecked() ? 0 : NRSItems[1]->isChecked() ? 1 : -1;
    s.Method = cbMethod->currentIndex();
    s.Modes = EditNKI->GetValue();
    s.TotalTime = EditT->GetValue();
    s.TimeStep = EditDT->GetValue();
    s.LogDecrement = EditLD->GetValue();
    s.OutputPoints = CheckBoxIDNOUT->isChecked();
    s.Alpha = EditAlpha->GetValue();
    s.Delta = EditGamma->GetValue();
    s.MassMatrix = cbTypeMm->currentIndex();
    s.SolverItem = cbSolver->currentIndex();
    s.Friction = CheckBoxITR->isChecked();
    return s;
}

bool TCalcDynWnd::IsChanged() { return IsDynChanged(ReadControls(), m_Pipeline); }

bool TCalcDynWnd::CheckEdits()
{
    // The chain stops at the first edit that fails, so its order is the order in which faults are
    // reported; the time step is checked before the total time, though it stands below it on the
    // page.
    return CheckShown(EditNKI) && CheckShown(EditDT) && CheckShown(EditT) && CheckShown(EditLD) &&
           CheckShown(EditAlpha) && CheckShown(EditGamma);
}

void TCalcDynWnd::StoreSettings() { StoreDynSettings(ReadControls(), m_Pipeline); }
