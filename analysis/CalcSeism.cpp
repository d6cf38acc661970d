/*
 * Builds the seismic analysis window and moves its values between the controls and the pipeline
 * through a TSeismSettings value. The constructor creates the pages, then fills them from
 * LoadSeismSettings; ReadControls gathers the values back for the change test, the checks and the
 * store. The chosen actions live in m_Uses, whose index must equal the line in ListBox2, while the
 * angle and scale fields show one line at a time and reach m_Uses through SaveActionParams. The
 * damping rows have no such copy: TableDamp holds them as text.
 */
#include "CalcSeism.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "ActionLists.h"
#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "MyListBox.h"
#include "MyTable.h"
#include "NumberValidation.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "SeismAffect.h"
#include "SeismAffectDialog.h"
#include "TableRow.h"
#include "TextTools.h"

namespace {
constexpr int SeismHelpContext = 101990;

TFloatEdit* NewReal(QWidget* parent, TLimType min, float low, TLimType max = ltNone, float high = 0)
{
    auto* edit = new TFloatEdit(parent);
    edit->RestrictionMin = min;
    edit->MinValue = low;
    edit->RestrictionMax = max;
    edit->MaxValue = high;
    return edit;
}

QComboBox* NewList(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* box = new QComboBox(parent);
    for (const char* item : items)
        box->addItem(ToQString(item));
    return box;
}

QToolButton* NewToolButton(QWidget* parent, QAction* action)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    return button;
}

void Warn(const char* text) { ShowAppMessage(text, nullptr, mbOk | mbIconWarning); }

// %G keeps six significant digits, so 0.05 shows as 0.05 and not as the longer expansion the float
// has once widened to double. ReadDampTable parses this text back.
std::string RealText(float value)
{
    std::string text;
    FormatToString(text, "%G", static_cast<double>(value));
    return text;
}
} // namespace

TDampDlg::TDampDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("Демпфирование для формы"));
    auto* grid = new QGridLayout(this);
    EditInt = new TIntEdit(this);
    EditInt->MinValue = 1;
    EditInt->MaxValue = 0x7FFFFFFE;
    EditFloat = NewReal(this, ltNone, 0);
    grid->addWidget(new QLabel(ToQString("Номер формы"), this), 0, 0);
    grid->addWidget(EditInt, 0, 1);
    grid->addWidget(new QLabel(ToQString("Демпфирование"), this), 1, 0);
    grid->addWidget(EditFloat, 1, 1);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    grid->addWidget(OkBtn, 2, 0);
    grid->addWidget(CancelBtn, 2, 1);
    connect(OkBtn, &QPushButton::clicked, this, &TDampDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDampDlg::OkBtnClick()
{
    // The second field is looked at only after the first passes, and a failure in either leaves
    // the dialog open.
    if (EditInt->CheckValue(true, nullptr) && EditFloat->CheckValue(true, nullptr))
        accept();
}

TCalcSeismWnd::TCalcSeismWnd(TPipelineDoc& document, QWidget* parent)
    : TCalcParamWnd(document, ResultSeismic, SeismHelpContext, "Расчет на сейсмические воздействия", parent),
      m_Pipeline(document)
{
    // BuildAccelerogramPage connects a handler to cbNRS, which BuildGeneralPage creates, so the
    // general page has to come first.
    BuildActionsPage();
    BuildGeneralPage();
    BuildAccelerogramPage();
    BuildSpectrumPage();
    PageControl->setCurrentIndex(0);
    // mode and damping are written only on acceptance, so a cancel leaves the caller's values
    // alone.
    AskModeDamping = [this](std::int32_t& mode, float& damping) {
        TDampDlg dialog(this);
        dialog.EditInt->SetValue(1);
        dialog.EditFloat->SetValue(0);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        mode = dialog.EditInt->GetValue();
        damping = dialog.EditFloat->GetValue();
        return true;
    };

    const TSeismSettings s = LoadSeismSettings(m_Pipeline);
    // Until its reset below, m_Filling holds back the handler shared by cbMethod, cbTypeMm and
    // cbNRS, which would otherwise run while later controls still lack their values.
    m_Filling = true;
    Suppress = true;
    EditNKI->SetValue(s.Modes);
    cbNRS->setCurrentIndex(s.StaticsItem);
    cbIRSM->setCurrentIndex(s.SpectrumItem);
    EditDTT->SetValue(s.TimeStep);
    EditTT->SetValue(s.TotalTime);
    EditLD->SetValue(s.LogDecrement);
    cbIMHF->setChecked(s.HigherModes);
    cbISMOUT->setChecked(s.OutputSteps);
    cbITR->setChecked(s.Friction);
    for (int i = 0; i < m_Pipeline.SeismAffects.GetCount(); ++i)
        ListBox1->addItem(ToQString(SeismAffectCaption(m_Pipeline.SeismAffects.At(i)->Kind, i + 1)));
    m_Uses = s.Uses;
    // Empty lines go in first because RebuildCaptions sets the text of existing items and expects
    // one for each record.
    for (std::size_t i = 0; i < m_Uses.size(); ++i)
        ListBox2->addItem(QString());
    RebuildCaptions(0);
    Suppress = false;
    if (!m_Uses.empty()) {
        ListBox2->SetItemIndex(0);
        ShowActionParams(0);
    }
    EditAlpha->SetValue(s.Alpha);
    EditGamma->SetValue(s.Delta);
    cbMethod->setCurrentIndex(s.Method);
    // Called by hand since m_Filling mutes the signal. For method 0 this sets cbITR to the same
    // flag that was loaded above.
    cbMethodChange();
    cbTypeMm->setCurrentIndex(s.MassMatrix);
    cbSolver->setCurrentIndex(s.SolverItem);
    cbTypeSumForm->setCurrentIndex(s.Combination);
    EditTimeDsum->SetValue(s.DsumTime);
    EditDamp->SetValue(s.CommonDamping);
    // Setting a combo box to the index it already has emits no signal, so a loaded item 0 could
    // leave the visibility untouched. Both handlers are therefore run once the two indices are
    // final.
    cbIRSMChange();
    cbTypeSumFormChange();
    FillDampTable(s.Damping);
    m_Filling = false;
    UpdateActions();
    ApplyActionUpdate();
}

void TCalcSeismWnd::BuildActionsPage()
{
    QWidget* page = AddPage("Воздействия");
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(ToQString("Доступные воздействия"), page), 0, 0);
    layout->addWidget(new QLabel(ToQString("Расчетные воздействия"), page), 0, 2);
    ListBox1 = new QListWidget(page);
    ListBox2 = new TMyListBox(page);
    layout->addWidget(ListBox1, 1, 0);
    layout->addWidget(ListBox2, 1, 2);
    auto* tools = new QVBoxLayout();
    PlusAction = new QAction(QStringLiteral(">"), this);
    MinusAction = new QAction(QStringLiteral("<"), this);
    UpAction = new QAction(ToQString("Вверх"), this);
    DownAction = new QAction(ToQString("Вниз"), this);
    for (QAction* action : {PlusAction, MinusAction, UpAction, DownAction})
        tools->addWidget(NewToolButton(page, action));
    tools->addStretch(1);
    layout->addLayout(tools, 1, 1);

    ParamBox = new QGroupBox(ToQString("Параметры расчета для воздействия"), page);
    auto* params = new QGridLayout(ParamBox);
    params->addWidget(new QLabel(ToQString("Угол  подхода сейсмоволны, град"), ParamBox), 0, 0, 1, 3);
    params->addWidget(new QLabel(ToQString("Масштабный коэффициент"), ParamBox), 2, 0, 1, 3);
    TFloatEdit** angles[3] = {&EditA1, &EditA2, &EditA3};
    TFloatEdit** scales[3] = {&EditS1, &EditS2, &EditS3};
    for (int i = 0; i < 3; ++i) {
        *angles[i] = NewReal(ParamBox, ltStrict, -180.0f, ltStrict, 180.0f);
        *scales[i] = NewReal(ParamBox, ltNone, 0);
        params->addWidget(*angles[i], 1, i);
        params->addWidget(*scales[i], 3, i);
        for (TFloatEdit* edit : {*angles[i], *scales[i]})
            edit->OnReturn = [this, edit](QObject*) {
                // The fields must reach m_Uses before the update, because IsChanged compares the
                // records and does not look at the fields. The line index is read when the handler
                // runs, not when it is installed.
                edit->CheckValue(false, nullptr);
                SaveActionParams(ListBox2->GetItemIndex());
                ApplyActionUpdate();
            };
    }
    ParamBox->setVisible(false);
    layout->addWidget(ParamBox, 2, 0, 1, 3);

    ListBox2->OnChange = [this](bool& change, int index, int newIndex) { ListBox2Change(change, index, newIndex); };
    connect(PlusAction, &QAction::triggered, this, &TCalcSeismWnd::PlusActionExecute);
    connect(MinusAction, &QAction::triggered, this, &TCalcSeismWnd::MinusActionExecute);
    connect(UpAction, &QAction::triggered, this, &TCalcSeismWnd::UpActionExecute);
    connect(DownAction, &QAction::triggered, this, &TCalcSeismWnd::DownActionExecute);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ListBox2DblClick(); });
}

void TCalcSeismWnd::BuildGeneralPage()
{
    QWidget* page = AddPage("Общие");
    auto* layout = new QVBoxLayout(page);
    auto* modes = new QHBoxLayout();
    LabelNKI = new QLabel(ToQString("Число учитываемых форм колебаний"), page);
    EditNKI = new TIntEdit(page);
    EditNKI->MinValue = 1;
    EditNKI->MaxValue = 400;
    EditNKI->Undefine = true;
    modes->addWidget(LabelNKI);
    modes->addWidget(EditNKI);
    layout->addLayout(modes);
    cbITR = new QCheckBox(ToQString("Учет трения/отрыва/зазоров в опорах и боковых жёсткостей подвесок"), page);
    layout->addWidget(cbITR);
    auto* statics = new QGroupBox(ToQString("Учёт статики"), page);
    auto* staticsLayout = new QVBoxLayout(statics);
    // The item order is tied to kUStaSei: items 0, 1 and 2 are stored as 2, 3 and 7. A new or
    // moved item here needs the same change there.
    cbNRS = NewList(statics, {"Только сейсмическое воздействие (в том числе для МГС)",
                              "Полный сейсмический расчет ( этап 1 статики + сейсмика ) ",
                              "Полный сейсмический расчет ( этап 2 статики + сейсмика ) "});
    cbNRS->setCurrentIndex(1);
    staticsLayout->addWidget(cbNRS);
    layout->addWidget(statics);
    cbISMOUT = new QCheckBox(
        ToQString("Вывод результатов по шагам интегрирования  (для акселерограмм) или по частотам (для спектров)"), page);
    layout->addWidget(cbISMOUT);
    layout->addStretch(1);
    Watch(EditNKI);
    Watch(cbNRS);
    Watch(cbISMOUT);
    // clicked is not emitted by setChecked, so filling the window or refreshing the box in
    // cbMethodChange does not start cbITRClick.
    connect(cbITR, &QCheckBox::clicked, this, &TCalcSeismWnd::cbITRClick);
}

void TCalcSeismWnd::BuildAccelerogramPage()
{
    QWidget* page = AddPage("Акс.");
    auto* grid = new QGridLayout(page);
    // These three fields are not part of CheckEdits; CheckOwn tests them, and only if an
    // accelerogram is among the chosen actions.
    EditTT = NewReal(page, ltStrict, 0);
    EditDTT = NewReal(page, ltStrict, 0);
    EditLD = NewReal(page, ltNonStrict, 0);
    LabelLD = new QLabel(ToQString("Логарифмический декремент колебаний"), page);
    // The index is stored as MetSeism itself, and cbMethodChange and cbITRClick treat index 0 as
    // the modal method, so the order is fixed.
    cbMethod = NewList(page, {"Разложение по собственным формам", "Прямое интегрирование уравнений движения"});
    grid->addWidget(new QLabel(ToQString("Общее время  расчета"), page), 0, 0);
    grid->addWidget(EditTT, 0, 1);
    grid->addWidget(new QLabel(ToQString("Шаг интегрирования по времени"), page), 1, 0);
    grid->addWidget(EditDTT, 1, 1);
    grid->addWidget(LabelLD, 2, 0);
    grid->addWidget(EditLD, 2, 1);
    grid->addWidget(new QLabel(ToQString("Метод расчёта"), page), 3, 0);
    grid->addWidget(cbMethod, 3, 1);
    gbTypeMm = AddMassMatrixGroup(page, cbTypeMm);
    grid->addWidget(gbTypeMm, 4, 0, 1, 2);
    // 0x03B1 and 0x03B4 are the Greek letters alpha and delta. The second field is called
    // EditGamma but carries Delta of the settings.
    gbNewmark = AddIntegrationGroup(page, "Параметры метода интегрирования", QString(QChar(0x03B1)),
                                    QString(QChar(0x03B4)), EditAlpha, EditGamma);
    grid->addWidget(gbNewmark, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    for (TCustomEdit* edit : std::initializer_list<TCustomEdit*>{EditTT, EditDTT, EditLD, EditAlpha, EditGamma})
        Watch(edit);
    Watch(cbMethod);
    Watch(cbTypeMm);
    for (QComboBox* box : {cbMethod, cbTypeMm, cbNRS})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_Filling)
                cbMethodChange();
        });
}

void TCalcSeismWnd::BuildSpectrumPage()
{
    QWidget* page = AddPage("Спектр");
    auto* layout = new QVBoxLayout(page);
    gbIRSM = new QGroupBox(ToQString("Способ учета сейсмических сил при расчёте на спектр ответа"), page);
    auto* irsm = new QVBoxLayout(gbIRSM);
    cbIRSM = NewList(gbIRSM, {"Суммарный вектор инерционных сил в точках расположения масс ",
                              "Суммирование по формам собственных колебаний ( рекомендуется )"});
    irsm->addWidget(cbIRSM);
    cbIMHF = new QCheckBox(ToQString("Учет высших форм колебаний"), gbIRSM);
    irsm->addWidget(cbIMHF);
    layout->addWidget(gbIRSM);
    gbTypeSumForm = new QGroupBox(ToQString("Метод комбинации форм собственных колебаний"), page);
    auto* sum = new QVBoxLayout(gbTypeSumForm);
    cbTypeSumForm = new QComboBox(gbTypeSumForm);
    sum->addWidget(cbTypeSumForm);
    layout->addWidget(gbTypeSumForm);
    // The index in this array becomes TypSumForm, and SeismShowsDsumTime tests it against 4 and 5,
    // so reordering the names would change both the stored data and the visibility.
    for (const char* name : SeismSummationMethodNames)
        cbTypeSumForm->addItem(ToQString(name));

    PanelDamp = new QWidget(page);
    auto* damp = new QGridLayout(PanelDamp);
    EditDamp = NewReal(PanelDamp, ltNone, 0);
    damp->addWidget(new QLabel(ToQString("Демпфирование по всем частотам"), PanelDamp), 0, 0);
    damp->addWidget(EditDamp, 0, 1);
    AddDampAction = new QAction(ToQString("Добавить"), this);
    DelDampAction = new QAction(ToQString("Удалить"), this);
    auto* tools = new QHBoxLayout();
    tools->addWidget(NewToolButton(PanelDamp, AddDampAction));
    tools->addWidget(NewToolButton(PanelDamp, DelDampAction));
    tools->addStretch(1);
    damp->addLayout(tools, 1, 0, 1, 2);
    TableDamp = new TMyTable(PanelDamp);
    damp->addWidget(TableDamp, 2, 0, 1, 2);
    lbTimeDsum = new QLabel(ToQString("Длительность землетрясения"), PanelDamp);
    EditTimeDsum = NewReal(PanelDamp, ltStrict, 0);
    damp->addWidget(lbTimeDsum, 3, 0);
    damp->addWidget(EditTimeDsum, 3, 1);
    layout->addWidget(PanelDamp, 1);

    Watch(cbIRSM);
    Watch(cbIMHF);
    Watch(cbTypeSumForm);
    Watch(EditDamp);
    Watch(EditTimeDsum);
    connect(cbIRSM, &QComboBox::currentIndexChanged, this, &TCalcSeismWnd::cbIRSMChange);
    connect(cbTypeSumForm, &QComboBox::currentIndexChanged, this, &TCalcSeismWnd::cbTypeSumFormChange);
    connect(AddDampAction, &QAction::triggered, this, &TCalcSeismWnd::AddDampActionExecute);
    connect(DelDampAction, &QAction::triggered, this, &TCalcSeismWnd::DelDampActionExecute);
}

void TCalcSeismWnd::FillDampTable(const std::vector<TSeismDampRow>& rows)
{
    TableDamp->Clear();
    TableDamp->SetColCount(2);
    TableDamp->SetColCaption(0, "№");
    TableDamp->SetColCaption(1, "Демпфирование");
    for (int c = 0; c < 2; ++c)
        TableDamp->SetColWidth(c, 100);
    // The mode column has no editor: after loading, a mode enters only through
    // AddDampActionExecute, which finds its place in the order. The damping column is edited in
    // place.
    TableDamp->SetColEditor(0, TableEditorNone);
    TableDamp->SetColEditor(1, TableEditorEdit);
    TableDamp->SetHeader(true);
    TableDamp->SetIndicator(true);
    TableDamp->SetRowNumbers(false, nullptr);
    TableDamp->SetRowSelect(true);
    TableDamp->SetFocusFrame(true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TableDamp->AddRow(TableDamp->NewRow(), false);
        ShowDampRow(static_cast<int>(i), rows[i]);
    }
    if (!rows.empty())
        TableDamp->SelectRow(0);
    DelDampAction->setEnabled(TableDamp->GetCurrentRow() >= 0);
}

void TCalcSeismWnd::ShowDampRow(int row, const TSeismDampRow& value)
{
    TTableRow* cells = TableDamp->GetRow(row);
    cells->SetCell(0, std::to_string(value.Mode));
    cells->SetCell(1, RealText(value.Damping));
}

// Picks up values typed into the damping column by parsing the cell text. Row order is kept, and
// it matters: IsSeismChanged compares the vectors element by element.
std::vector<TSeismDampRow> TCalcSeismWnd::ReadDampTable() const
{
    std::vector<TSeismDampRow> rows;
    for (int i = 0; i < TableDamp->GetRowCount(); ++i) {
        TSeismDampRow row;
        const TTableRow* cells = TableDamp->GetRow(i);
        ParseIntText(cells->GetCell(0).c_str(), row.Mode, nullptr);
        ParseRealText(cells->GetCell(1).c_str(), row.Damping, nullptr);
        rows.push_back(row);
    }
    return rows;
}

// Captions carry the one-based position, so adding, removing or moving a line outdates those from
// that line on, while earlier ones stay right. When a third record is appended, from is 2 and just
// the caption numbered 3 is written.
void TCalcSeismWnd::RebuildCaptions(int from)
{
    for (int i = from; i < static_cast<int>(m_Uses.size()); ++i)
        ListBox2->item(i)->setText(ToQString(SeismUseCaption(m_Pipeline, i + 1, m_Uses[static_cast<std::size_t>(i)].ActionNumber)));
}

bool TCalcSeismWnd::IsByModulus(int line) const
{
    const std::int32_t kind = SeismUseKind(m_Pipeline, m_Uses[static_cast<std::size_t>(line)].ActionNumber);
    return kind == SeismSpectrumModulus || kind == SeismAccelerogramModulus;
}

void TCalcSeismWnd::ShowActionParams(int line)
{
    // Kind 0 stands for a number with no action behind it. Such a record stays in the list but has
    // no fields to edit.
    if (line < 0 || line >= static_cast<int>(m_Uses.size()) ||
        SeismUseKind(m_Pipeline, m_Uses[static_cast<std::size_t>(line)].ActionNumber) == 0) {
        ParamBox->setVisible(false);
        return;
    }
    const TSeismParams& use = m_Uses[static_cast<std::size_t>(line)];
    // All six fields are filled even though two get hidden next: SaveActionParams reads all six,
    // so a stale hidden field would carry another record's number into this one.
    EditA1->SetValue(use.Angle1);
    EditA2->SetValue(use.Angle2);
    EditA3->SetValue(use.Angle3);
    EditS1->SetValue(use.Scale1);
    EditS2->SetValue(use.Scale2);
    EditS3->SetValue(use.Scale3);
    const bool modulus = IsByModulus(line);
    // A modulus action shows three angles and one scale, a projections action one angle and three
    // scales. CheckActionParams later tells the two apart by whether EditA2 is hidden.
    EditA2->setVisible(modulus);
    EditA3->setVisible(modulus);
    EditS2->setVisible(!modulus);
    EditS3->setVisible(!modulus);
    ParamBox->setVisible(true);
    ListBox1->setCurrentRow(use.ActionNumber - 1);
}

// Uses the same guard as ShowActionParams; without it, a line whose fields were not shown would
// receive the numbers of the record shown last. An index of -1, no selection, does nothing.
void TCalcSeismWnd::SaveActionParams(int line)
{
    if (line < 0 || line >= static_cast<int>(m_Uses.size()) ||
        SeismUseKind(m_Pipeline, m_Uses[static_cast<std::size_t>(line)].ActionNumber) == 0)
        return;
    TSeismParams& use = m_Uses[static_cast<std::size_t>(line)];
    use.Angle1 = EditA1->GetValue();
    use.Angle2 = EditA2->GetValue();
    use.Angle3 = EditA3->GetValue();
    use.Scale1 = EditS1->GetValue();
    use.Scale2 = EditS2->GetValue();
    use.Scale3 = EditS3->GetValue();
}

// Tests what stands in the fields, not the record, so a caller can refuse before anything is
// written to m_Uses. No current line, or a parameter box that is not visible, counts as passed.
// Single fields are tested first, then CheckSeismUse judges them together.
bool TCalcSeismWnd::CheckActionParams()
{
    const int line = ListBox2->GetItemIndex();
    if (line < 0 || line >= static_cast<int>(m_Uses.size()) || !ParamBox->isVisible())
        return true;
    for (TFloatEdit* edit : {EditA1, EditA2, EditA3, EditS1, EditS2, EditS3})
        if (!edit->CheckValue(true, nullptr))
            return false;
    TSeismParams shown;
    shown.Angle1 = EditA1->GetValue();
    shown.Angle2 = EditA2->GetValue();
    shown.Angle3 = EditA3->GetValue();
    shown.Scale1 = EditS1->GetValue();
    shown.Scale2 = EditS2->GetValue();
    shown.Scale3 = EditS3->GetValue();
    const std::string refusal = CheckSeismUse(shown, !EditA2->isHidden());
    if (refusal.empty())
        return true;
    Warn(refusal.c_str());
    // The page is switched before the focus is set, as a field on a page out of sight cannot take
    // it. EditS1 gets the focus when the scales were refused and EditA1 otherwise; these two are
    // shown for both kinds of action.
    PageControl->setCurrentIndex(0);
    (shown.Scale1 == 0 && shown.Scale2 == 0 && shown.Scale3 == 0 ? EditS1 : EditA1)->setFocus();
    return false;
}

void TCalcSeismWnd::ListBox2Change(bool& change, int index, int newIndex)
{
    // change goes back to the list box as the verdict on the move. Saving has to precede showing,
    // because showing overwrites the fields that still hold the values of the line being left.
    change = CheckActionParams();
    if (!change)
        return;
    SaveActionParams(index);
    ShowActionParams(newIndex);
    ApplyActionUpdate();
}

void TCalcSeismWnd::UpdateActions()
{
    const int chosen = ListBox2->GetItemIndex();
    const int count = ListBox2->count();
    PlusAction->setEnabled(ListBox1->count() > 0 && ListBox1->currentRow() >= 0);
    MinusAction->setEnabled(count > 0 && chosen >= 0);
    UpAction->setEnabled(chosen > 0);
    DownAction->setEnabled(chosen >= 0 && chosen < count - 1);
}

void TCalcSeismWnd::PlusActionExecute()
{
    // The current line's fields are checked before anything is added; otherwise the selection
    // change further down could be refused with the new record already in place.
    if (ListBox1->currentRow() < 0 || !CheckActionParams())
        return;
    TSeismParams use;
    use.Init();
    std::int32_t number = 0;
    // The number is taken from the front of the caption: %d stops at the first character that
    // cannot continue it, so a text starting with "3." gives 3. A caption without a leading number
    // adds nothing.
    if (std::sscanf(FromQString(ListBox1->currentItem()->text()).c_str(), "%d", &number) != 1)
        return;
    use.ActionNumber = number;
    // Record, list item and caption come before the selection, since ShowActionParams looks the
    // new index up in m_Uses.
    m_Uses.push_back(use);
    ListBox2->addItem(QString());
    RebuildCaptions(static_cast<int>(m_Uses.size()) - 1);
    // The change event saves the line left and shows the new one.
    ListBox2->SetItemIndex(static_cast<int>(m_Uses.size()) - 1);
    UpdateActions();
    ApplyActionUpdate();
}

void TCalcSeismWnd::MinusActionExecute()
{
    const int line = ListBox2->GetItemIndex();
    if (line < 0)
        return;
    m_Uses.erase(m_Uses.begin() + line);
    // The line goes without asking: its edits leave with it.
    const auto onChange = ListBox2->OnChange;
    // The record is already erased, so the handler would save the removed line's fields into the
    // record that moved up to its index.
    ListBox2->OnChange = nullptr;
    // takeItem passes ownership of the item to the caller, which has to delete it.
    delete ListBox2->takeItem(line);
    const int count = static_cast<int>(m_Uses.size());
    ListBox2->SetItemIndex(count == 0 ? -1 : std::min(line, count - 1));
    ListBox2->OnChange = onChange;
    RebuildCaptions(line);
    ShowActionParams(ListBox2->GetItemIndex());
    UpdateActions();
    ApplyActionUpdate();
}

void TCalcSeismWnd::MoveCurrent(int by)
{
    const int line = ListBox2->GetItemIndex();
    const int other = line + by;
    if (line < 0 || other < 0 || other >= static_cast<int>(m_Uses.size()))
        return;
    // Leaving the line: a failing check drops its edits.
    if (CheckActionParams())
        SaveActionParams(line);
    std::swap(m_Uses[static_cast<std::size_t>(line)], m_Uses[static_cast<std::size_t>(other)]);
    RebuildCaptions(std::min(line, other));
    const auto onChange = ListBox2->OnChange;
    // After the swap, index line holds the neighbour while the fields still show the moved record,
    // so the change handler would write one record's values over the other.
    ListBox2->OnChange = nullptr;
    ListBox2->SetItemIndex(other);
    ListBox2->OnChange = onChange;
    ShowActionParams(other);
    UpdateActions();
    ApplyActionUpdate();
}

void TCalcSeismWnd::UpActionExecute() { MoveCurrent(-1); }

void TCalcSeismWnd::DownActionExecute() { MoveCurrent(1); }

// number is one-based. A record may name an action that does not exist, and then no dialog opens.
// The dialog gets the action itself by reference, and its result code is not used.
void TCalcSeismWnd::OpenAction(std::int32_t number)
{
    if (number <= 0 || number > m_Pipeline.SeismAffects.GetCount())
        return;
    TSeismAffectDlg dialog(this, *m_Pipeline.SeismAffects.At(number - 1), &m_Document);
    dialog.exec();
}

void TCalcSeismWnd::ListBox1DblClick()
{
    if (ListBox1->currentRow() >= 0)
        OpenAction(ListBox1->currentRow() + 1);
}

void TCalcSeismWnd::ListBox2DblClick()
{
    const int line = ListBox2->GetItemIndex();
    if (line >= 0)
        OpenAction(m_Uses[static_cast<std::size_t>(line)].ActionNumber);
}

void TCalcSeismWnd::cbMethodChange()
{
    const bool direct = cbMethod->currentIndex() != 0;
    for (QWidget* w : {static_cast<QWidget*>(gbNewmark), static_cast<QWidget*>(gbTypeMm),
                       static_cast<QWidget*>(lbSolver), static_cast<QWidget*>(cbSolver)})
        w->setVisible(direct);
    EditLD->setVisible(!direct);
    LabelLD->setVisible(!direct);
    LabelNKI->setText(ToQString(direct ? "Число учитываемых форм колебаний (для спектров)"
                                       : "Число учитываемых форм колебаний"));
    if (!direct) {
        // Under the modal method the box mirrors uTrenOtrZaz, as SeismFrictionShown does for
        // method 0. Suppress returns to its former value and not to false, so a caller that had
        // set it stays muted.
        const bool suppress = Suppress;
        Suppress = true;
        cbITR->setChecked(m_Pipeline.uTrenOtrZaz != 0);
        Suppress = suppress;
    }
}

void TCalcSeismWnd::cbIRSMChange()
{
    const bool byModes = SeismShowsCombination(cbIRSM->currentIndex());
    gbTypeSumForm->setVisible(byModes);
    cbTypeSumForm->setVisible(byModes);
    cbIMHF->setVisible(byModes);
    // The panel depends on both combo boxes, so the handler of each one recomputes it.
    PanelDamp->setVisible(SeismShowsDamping(cbIRSM->currentIndex(), cbTypeSumForm->currentIndex()));
}

void TCalcSeismWnd::cbTypeSumFormChange()
{
    PanelDamp->setVisible(SeismShowsDamping(cbIRSM->currentIndex(), cbTypeSumForm->currentIndex()));
    const bool dsum = SeismShowsDsumTime(cbTypeSumForm->currentIndex());
    EditTimeDsum->SetVisibleWithLabel(dsum);
    lbTimeDsum->setVisible(dsum);
}

void TCalcSeismWnd::cbITRClick()
{
    // With a nonzero method the click stands, and StoreSeismSettings writes it to uTrenSeism.
    // Under method 0 the box reflects uTrenOtrZaz, which this window does not store, so the
    // pipeline's value is passed on for the box.
    if (Suppress || cbMethod->currentIndex() != 0)
        return;
    Suppress = true;
    UndoModalOption(cbITR, m_Pipeline.uTrenOtrZaz != 0);
    Suppress = false;
}

void TCalcSeismWnd::AddDampActionExecute()
{
    std::int32_t mode = 1;
    float damping = 0;
    if (!AskModeDamping || !AskModeDamping(mode, damping))
        return;
    std::vector<TSeismDampRow> rows = ReadDampTable();
    // SetModeDamping overwrites a row or inserts one, and the row count tells which. With modes 1
    // and 3 in the table, adding 2 gives at = 1 and three rows against two, so a table row is
    // inserted. Adding 3 again also gives at = 1, but the counts are equal and only the cells are
    // rewritten.
    const std::size_t at = SetModeDamping(rows, mode, damping);
    if (static_cast<int>(rows.size()) > TableDamp->GetRowCount())
        TableDamp->InsertRow(static_cast<int>(at), TableDamp->NewRow(), false);
    ShowDampRow(static_cast<int>(at), rows[at]);
    TableDamp->SelectRow(static_cast<int>(at));
    DelDampAction->setEnabled(true);
    ApplyActionUpdate();
}

void TCalcSeismWnd::DelDampActionExecute()
{
    const int row = TableDamp->GetCurrentRow();
    if (row < 0)
        return;
    TableDamp->DeleteRow(row);
    DelDampAction->setEnabled(TableDamp->GetCurrentRow() >= 0);
    ApplyActionUpdate();
}

// The results of the field checks are ignored, so a bad field does not stop the read. m_Uses is
// taken as it is: edits in the angle and scale fields count only once SaveActionParams has run.
TSeismSettings TCalcSeismWnd::ReadControls()
{
    for (TFloatEdit* edit : {EditTT, EditDTT, EditLD, EditAlpha, EditGamma, EditDamp, EditTimeDsum})
        edit->CheckValue(false, nullptr);
    EditNKI->CheckValue(false, nullptr);
    TSeismSettings s;
    s.Modes = EditNKI->GetValue();
    s.StaticsItem = cbNRS->currentIndex();
    s.OutputSteps = cbISMOUT->isChecked();
    s.Friction = cbITR->isChecked();
    s.Method = cbMethod->currentIndex();
    s.TotalTime = EditTT->GetValue();
    s.TimeStep = EditDTT->GetValue();
    s.LogDecrement = EditLD->GetValue();
    s.MassMatrix = cbTypeMm->currentIndex();
    s.Alpha = EditAlpha->GetValue();
    s.Delta = EditGamma->GetValue();
    s.SolverItem = cbSolver->currentIndex();
    s.SpectrumItem = cbIRSM->currentIndex();
    s.HigherModes = cbIMHF->isChecked();
    s.Combination = cbTypeSumForm->currentIndex();
    s.DsumTime = EditTimeDsum->GetValue();
    s.CommonDamping = EditDamp->GetValue();
    s.Uses = m_Uses;
    s.Damping = ReadDampTable();
    return s;
}

bool TCalcSeismWnd::IsChanged() { return IsSeismChanged(ReadControls(), m_Pipeline); }

bool TCalcSeismWnd::CheckEdits()
{
    if (m_Uses.empty()) {
        Warn("Не задано ни одного воздействия!");
        return false;
    }
    return CheckShown(EditNKI) && CheckShown(EditAlpha) && CheckShown(EditGamma) && CheckShown(EditDamp) &&
           CheckShown(EditTimeDsum) && CheckActionParams();
}

bool TCalcSeismWnd::CheckOwn()
{
    if (SeismUsesAccelerogram(ReadControls(), m_Pipeline)) {
        if (!CheckShown(EditDTT) || !CheckShown(EditTT) || !CheckShown(EditLD))
            return false;
        // A step equal to the total passes: 10 against 10 is accepted, 20 against 10 is refused.
        if (EditDTT->GetValue() > EditTT->GetValue()) {
            Warn("Ошибка при задании шага интегрирования\nи общего времени расчета!");
            return false;
        }
    }
    // The current line may hold edits that neither Return nor a line change has saved, and
    // StoreSettings takes m_Uses, not the fields. Saving comes last, so a refusal above leaves the
    // record as it was.
    SaveActionParams(ListBox2->GetItemIndex());
    return true;
}

void TCalcSeismWnd::StoreSettings() { StoreSeismSettings(ReadControls(), m_Pipeline); }
