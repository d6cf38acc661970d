/*
 * Builds the vibration page, fills it from the pipeline and returns what the user entered as one
 * TVibrSettings. Data comes in through VibrModeLines and LoadVibrSettings in the constructor, and
 * goes out through ReadControls, which the change test, the tick check and the store all call
 * afresh. Between the two, the kind and method handlers decide which controls are visible.
 * m_Filling marks the time when code, not the user, sets the controls.
 */
#include "CalcVibr.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
constexpr int VibrHelpContext = 102000;
} // namespace

TCalcVibrWnd::TCalcVibrWnd(TPipelineDoc& document, const std::vector<float>* frequencies, QWidget* parent)
    : TCalcParamWnd(document, ResultVibration, VibrHelpContext, "Расчет на вибрационные воздействия", parent),
      m_Pipeline(document)
{
    QWidget* page = AddPage("Параметры");
    auto* layout = new QVBoxLayout(page);
    rbVid = new QGroupBox(ToQString("Вид расчета"), page);
    auto* vid = new QVBoxLayout(rbVid);
    const char* kinds[2] = {"Расчет допускаемых параметров по собственным формам",
                            "Расчет при вибровоздействиях в полигармонической форме "};
    // The index of a button is its KindItem, and the pipeline keeps that number plus one, so the
    // two captions must stay in this order.
    for (int i = 0; i < 2; ++i) {
        VidItems[i] = new QRadioButton(ToQString(kinds[i]), rbVid);
        vid->addWidget(VidItems[i]);
        connect(VidItems[i], &QRadioButton::clicked, this, &TCalcVibrWnd::rbVidClick);
    }
    layout->addWidget(rbVid);

    PanelMethod = new QWidget(page);
    auto* method = new QHBoxLayout(PanelMethod);
    method->setContentsMargins(0, 0, 0, 0);
    cbMethod = new QComboBox(PanelMethod);
    // The item order matters: index 0 is read everywhere as the expansion by modes, and a nonzero
    // index as the full method.
    cbMethod->addItem(ToQString("Разложение по собственным формам"));
    cbMethod->addItem(ToQString("Полный"));
    method->addWidget(new QLabel(ToQString("Метод расчёта"), PanelMethod));
    method->addWidget(cbMethod);
    layout->addWidget(PanelMethod);

    gbNKV = new QGroupBox(page);
    auto* nkv = new QHBoxLayout(gbNKV);
    EditNKV = new TIntEdit(gbNKV);
    EditNKV->MinValue = 0;
    EditNKV->MaxValue = 100000;
    EditNKV->Undefine = true;
    nkv->addWidget(new QLabel(ToQString("Число учитываемых форм колебаний"), gbNKV));
    nkv->addWidget(EditNKV);
    layout->addWidget(gbNKV);

    auto* grid = new QGridLayout();
    LabelDL = new QLabel(ToQString("Логарифмический декремент колебаний"), page);
    EditDL = NewRealEdit(page, false);
    EditSrok = NewRealEdit(page, true);
    grid->addWidget(LabelDL, 0, 0);
    grid->addWidget(EditDL, 0, 1);
    grid->addWidget(new QLabel(ToQString("Срок службы (годы)"), page), 1, 0);
    grid->addWidget(EditSrok, 1, 1);
    layout->addLayout(grid);

    gbNewmark = AddIntegrationGroup(page, "Параметры метода Ньюмарка", QStringLiteral("a"), QStringLiteral("d"),
                                    EditAlpha, EditGamma);
    // Nothing here shows the group again, yet Alpha and Delta are still loaded into its edits,
    // compared and stored, so the pipeline's values travel through hidden fields.
    gbNewmark->setVisible(false);
    layout->addWidget(gbNewmark);
    gbTypeMm = AddMassMatrixGroup(page, cbTypeMm);
    layout->addWidget(gbTypeMm);
    // The solver can be seen but not chosen here; its index is still loaded below and written back
    // by the store.
    cbSolver->setEnabled(false);

    CheckBoxITR = new QCheckBox(ToQString("Учет трения/отрыва/зазоров в опорах и боковых жёсткостей подвесок"), page);
    layout->addWidget(CheckBoxITR);

    gbFreq = new QGroupBox(ToQString("Собственные формы для расчета допускаемых параметров"), page);
    auto* freq = new QVBoxLayout(gbFreq);
    CheckListBox1 = new QListWidget(gbFreq);
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    // This policy turns the two actions added below into the list's right-click menu.
    CheckListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    SelectItem = new QAction(ToQString("Выбрать все"), CheckListBox1);
    UnselectItem = new QAction(ToQString("Снять все"), CheckListBox1);
    CheckListBox1->addAction(SelectItem);
    CheckListBox1->addAction(UnselectItem);
    freq->addWidget(CheckListBox1);
    layout->addWidget(gbFreq, 1);

    for (TCustomEdit* edit : std::initializer_list<TCustomEdit*>{EditNKV, EditDL, EditSrok, EditAlpha, EditGamma})
        Watch(edit);
    Watch(cbMethod);
    Watch(cbTypeMm);
    // Connected before the fill, so setCurrentIndex below may already run cbMethodChange;
    // m_Filling is up by then.
    connect(cbMethod, &QComboBox::currentIndexChanged, this, &TCalcVibrWnd::cbMethodChange);
    connect(cbTypeMm, &QComboBox::currentIndexChanged, this, &TCalcVibrWnd::cbMethodChange);
    // The clicked signal comes only from the user, so the setChecked calls in this class do not
    // reach CheckBoxITRClick.
    connect(CheckBoxITR, &QCheckBox::clicked, this, &TCalcVibrWnd::CheckBoxITRClick);
    connect(SelectItem, &QAction::triggered, this, &TCalcVibrWnd::SelectItemClick);
    connect(UnselectItem, &QAction::triggered, this, &TCalcVibrWnd::UnselectItemClick);
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { ApplyActionUpdate(); });

    m_Filling = true;
    const TVibrModeList list = VibrModeLines(frequencies, m_Pipeline);
    const TVibrSettings s = LoadVibrSettings(m_Pipeline, list);
    // A kind outside 0 and 1 leaves both buttons clear. For example, NRVib 0 gives KindItem -1;
    // ReadControls then returns -1 again and the store writes 0 back.
    if (s.KindItem == 0 || s.KindItem == 1)
        VidItems[s.KindItem]->setChecked(true);
    cbMethod->setCurrentIndex(s.Method);
    SetIntValue(EditNKV, s.Modes);
    EditSrok->SetValue(s.ServiceLife);
    EditDL->SetValue(s.LogDecrement);
    EditAlpha->SetValue(s.Alpha);
    EditGamma->SetValue(s.Delta);
    cbTypeMm->setCurrentIndex(s.MassMatrix);
    cbSolver->setCurrentIndex(s.SolverItem);
    CheckBoxITR->setChecked(s.Friction);
    for (std::size_t i = 0; i < list.Lines.size(); ++i) {
        // Giving the list as parent appends the item at once, so row i holds mode i + 1. The flag
        // and tick set next therefore raise itemChanged while m_Filling is still true.
        auto* item = new QListWidgetItem(ToQString(list.Lines[i]), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(list.Ticked[i] ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBox1->setEnabled(list.Enabled);
    gbFreq->setVisible(s.KindItem == 0);
    PanelMethod->setVisible(s.KindItem != 0);
    // The combo signal does not fire when the stored index equals the current one, so the
    // visibility has to be set by a direct call.
    cbMethodChange();
    m_Filling = false;
    ApplyActionUpdate();
}

// Shows one of two separate sets: mass matrix and solver for the full method, number of modes and
// decrement for the expansion.
void TCalcVibrWnd::ShowFullMethod(bool full)
{
    for (QWidget* w : {static_cast<QWidget*>(gbTypeMm), static_cast<QWidget*>(lbSolver),
                       static_cast<QWidget*>(cbSolver)})
        w->setVisible(full);
    for (QWidget* w : {static_cast<QWidget*>(gbNKV), static_cast<QWidget*>(EditDL), static_cast<QWidget*>(LabelDL)})
        w->setVisible(!full);
}

// The first kind uses the expansion fields whatever the combo says: with index 1 and the first
// button checked, full is false. The combo keeps its index, so returning to the second kind brings
// the full method's fields back.
void TCalcVibrWnd::rbVidClick()
{
    const bool first = VidItems[0]->isChecked();
    gbFreq->setVisible(first);
    PanelMethod->setVisible(!first);
    ShowFullMethod(cbMethod->currentIndex() != 0 && !first);
    ApplyActionUpdate();
}

// With the expansion, friction is not a choice of this window, so the box is set to uTrenOtrZaz.
// With the full method it keeps its present state.
void TCalcVibrWnd::cbMethodChange()
{
    const bool full = cbMethod->currentIndex() != 0;
    ShowFullMethod(full);
    if (!full) {
        // The constructor calls this with m_Filling already true. Restoring the saved value
        // instead of writing false keeps its fill from ending early.
        const bool filling = m_Filling;
        m_Filling = true;
        CheckBoxITR->setChecked(m_Pipeline.uTrenOtrZaz != 0);
        m_Filling = filling;
    }
}

// Only the full method lets the user's click stand without further action; under the expansion the
// box and the pipeline's uTrenOtrZaz go to UndoModalOption.
void TCalcVibrWnd::CheckBoxITRClick()
{
    if (m_Filling || cbMethod->currentIndex() != 0)
        return;
    UndoModalOption(CheckBoxITR, m_Pipeline.uTrenOtrZaz != 0);
}

// Each row whose tick really changes raises itemChanged, so ApplyActionUpdate runs once per
// changed row.
void TCalcVibrWnd::TickAll(bool tick)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
}

void TCalcVibrWnd::SelectItemClick() { TickAll(true); }

void TCalcVibrWnd::UnselectItemClick() { TickAll(false); }

// More than a plain read: CheckValue runs on all five edits before the first GetValue. Ticked gets
// one entry per row in row order, which the rules rely on to turn an index into a mode number.
TVibrSettings TCalcVibrWnd::ReadControls()
{
    EditNKV->CheckValue(false, nullptr);
    for (TFloatEdit* edit : {EditDL, EditSrok, EditAlpha, EditGamma})
        edit->CheckValue(false, nullptr);
    TVibrSettings s;
    s.KindItem = VidItems[0]->isChecked() ? 0 : VidItems[1]->isChecked() ? 1 : -1;
    s.Method = cbMethod->currentIndex();
    s.Modes = EditNKV->GetValue();
    s.ServiceLife = EditSrok->GetValue();
    s.LogDecrement = EditDL->GetValue();
    s.Alpha = EditAlpha->GetValue();
    s.Delta = EditGamma->GetValue();
    s.MassMatrix = cbTypeMm->currentIndex();
    s.SolverItem = cbSolver->currentIndex();
    s.Friction = CheckBoxITR->isChecked();
    for (int i = 0; i < CheckListBox1->count(); ++i)
        s.Ticked.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
    return s;
}

bool TCalcVibrWnd::IsChanged() { return IsVibrChanged(ReadControls(), m_Pipeline); }

// The chain stops at the first edit that fails, so the later ones are not checked in that call.
bool TCalcVibrWnd::CheckEdits()
{
    return CheckShown(EditNKV) && CheckShown(EditSrok) && CheckShown(EditDL) && CheckShown(EditAlpha) &&
           CheckShown(EditGamma);
}

// Ticks matter only to the first kind. An empty list counts as nothing ticked and is refused as
// well.
bool TCalcVibrWnd::CheckOwn()
{
    if (VidItems[0]->isChecked() && !HasTickedMode(ReadControls())) {
        ShowAppMessage("Не отмечено ни одной собственной частоты!", nullptr, mbOk | mbIconWarning);
        return false;
    }
    return true;
}

void TCalcVibrWnd::StoreSettings() { StoreVibrSettings(ReadControls(), m_Pipeline); }
