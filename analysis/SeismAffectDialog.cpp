/*
 * Edits one seismic action through a table of rows, unit lists, coefficients and a description.
 * The constructor fills the widgets from SeismDialogState; after that the action is only read
 * until OK, when State() gathers the widgets again and ApplySeismAffect stores them. The modified
 * test and the charts also work from State(), so a chart shows edits that are not stored yet.
 * Converter results go into the table too, and reach the action only through OK. Most commands
 * call CheckTable first, so that they stop before taking rows from a table that fails it.
 */
#include "SeismAffectDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "ConverterRuns.h"
#include "Document.h"
#include "FloatEdit.h"
#include "FreqDialog.h"
#include "MyTable.h"
#include "QtText.h"
#include "SeismAffect.h"
#include "SmallDialogs.h"

namespace {

// Both coefficients must be strictly above zero: 0.0 is the lower limit and ltStrict excludes the
// limit itself, so 0 is refused and 0.1 passes, while ltNone leaves the upper side open. The
// object name is "Edit" plus the given name, so "CF1" gives "EditCF1", the same as the member that
// holds the widget.
TFloatEdit* CoefficientEdit(QWidget* parent, const char* name)
{
    auto* edit = new TFloatEdit(parent);
    edit->setObjectName(ToQString(std::string("Edit") + name));
    edit->MinValue = 0.0f;
    edit->RestrictionMin = ltStrict;
    edit->RestrictionMax = ltNone;
    edit->Precision = -1;
    edit->setToolTip(ToQString(name));
    return edit;
}

} // namespace

// The run is synchronous: run() has finished before this returns, which is why callers may pass
// lambdas that capture their locals by reference. The normal cursor is back before a failure is
// shown. On failure rows keeps what it held; on success its old content is replaced, not added to.
bool RunConverterShown(const std::function<TBrantelRun()>& run, std::vector<TSeismPoint>& rows)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TBrantelRun result = run();
    QApplication::restoreOverrideCursor();
    if (const char* failure = BrantelFailureText(result)) {
        ShowTrayBalloon(failure, nullptr, 3);
        return false;
    }
    rows = std::move(result.Rows);
    return true;
}

TSeismAffectDlg::TSeismAffectDlg(QWidget* owner, TSeismAffect& action, TDocument* document)
    : TActionTableDlg(owner, document, SeismTableFrame(action.Kind)), m_Action(action)
{
    auto* units = new QGridLayout();
    units->addWidget(new QLabel(ToQString("Ед. задания ускорения"), this), 0, 0);
    ComboBoxG = new QComboBox(this);
    ComboBoxG->setObjectName(QStringLiteral("ComboBoxG"));
    // The order of the items matters, since the state carries the unit as an item index
    // (AccelerationItem) and not as text. Reordering the list would change the meaning of that
    // index; the same holds for the frequency list below.
    for (const char* unit : {"см/с^2", "м/с^2", "доли \"g\""})
        ComboBoxG->addItem(ToQString(unit));
    units->addWidget(ComboBoxG, 0, 1);
    LabelIEF = new QLabel(ToQString("Ед. задания частоты"), this);
    LabelIEF->setObjectName(QStringLiteral("LabelIEF"));
    ComboBoxIEF = new QComboBox(this);
    ComboBoxIEF->setObjectName(QStringLiteral("ComboBoxIEF"));
    for (const char* unit : {"рад/с", "Гц"})
        ComboBoxIEF->addItem(ToQString(unit));
    units->addWidget(LabelIEF, 1, 0);
    units->addWidget(ComboBoxIEF, 1, 1);
    auto* group = new QGroupBox(ToQString("Коэфф-ты изменения доп. напряжения"), this);
    auto* coefficients = new QGridLayout(group);
    EditCF1 = CoefficientEdit(group, "CF1");
    EditCF2 = CoefficientEdit(group, "CF2");
    coefficients->addWidget(new QLabel(ToQString("Мембранного"), group), 0, 0);
    coefficients->addWidget(EditCF1, 0, 1);
    coefficients->addWidget(new QLabel(ToQString("Изгибного"), group), 1, 0);
    coefficients->addWidget(EditCF2, 1, 1);
    units->addWidget(group, 0, 2, 2, 1);
    m_Layout->insertLayout(0, units);

    AddBtn = AddButton(m_Buttons, "AddBtn", "Добавить");
    DelBtn = AddButton(m_Buttons, "DelBtn", "Удалить");
    SortBtn = AddButton(m_Buttons, "SortBtn", "Сортировка");
    FileBtn = AddButton(m_Buttons, "FileBtn", "Из файла ...");
    InFileBtn = AddButton(m_Buttons, "InFileBtn", "В файл ...");
    GraphBtn = AddButton(m_Buttons, "GraphBtn", "График");
    ExtraBtn = AddButton(m_Buttons, "ExtraBtn", "Дополнительно");
    ExtraBtn->hide();
    FromAccelerogramBtn = AddButton(m_Buttons, "FromAccelerogramBtn", "Из акселерограммы ...");
    UshireBtn = AddButton(m_Buttons, "UshireBtn", "Уширение спектра ...");
    PopupMenuExtra = new QMenu(this);
    PopupMenuExtra->setObjectName(QStringLiteral("PopupMenuExtra"));
    // The step is an auto parameter because each lambda has its own type. The dialog is the
    // context object of the connection, so the connection ends with the dialog.
    const auto addAction = [this](const char* name, const char* caption, auto step) {
        QAction* item = PopupMenuExtra->addAction(ToQString(caption));
        item->setObjectName(ToQString(name));
        item->setToolTip(item->text());
        connect(item, &QAction::triggered, this, step);
        return item;
    };
    VeloGraphAction = addAction("VeloGraphAction", "Велосиграмма (график)", [this] { ShowIntegral(1); });
    SeismoGraphAction = addAction("SeismoGraphAction", "Сейсмограмма (график)", [this] { ShowIntegral(2); });
    PopupMenuExtra->addSeparator();
    VeloFileAction = addAction("VeloFileAction", "Велосиграмма (в файл)", [this] { SaveIntegral(1); });
    SeismoFileAction = addAction("SeismoFileAction", "Сейсмограмма (в файл)", [this] { SaveIntegral(2); });
    AddMemo("Описание", m_Layout);
    Opisanie->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_Layout->addLayout(m_Closing);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddActionExecute(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelActionExecute(); });
    connect(SortBtn, &QPushButton::clicked, this, [this] { SortActionExecute(); });
    connect(FileBtn, &QPushButton::clicked, this, [this] { FileBtnClick(); });
    connect(InFileBtn, &QPushButton::clicked, this, [this] { InFileBtnClick(); });
    connect(GraphBtn, &QPushButton::clicked, this, [this] { GraphBtnClick(); });
    connect(ExtraBtn, &QPushButton::clicked, this, [this] { ExtraBtnClick(); });
    connect(FromAccelerogramBtn, &QPushButton::clicked, this, [this] { FromAccelerogramBtnClick(); });
    connect(UshireBtn, &QPushButton::clicked, this, [this] { UshireBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });

    Opisanie->setPlainText(ToQString(action.Description));
    const TSeismDialogState state = SeismDialogState(action);
    // A kind without a setup leaves the dialog without caption, columns and rows; the rest is
    // still filled. The columns are set up before the rows go in, and the first row is selected
    // last.
    if (const TSeismKindSetup* setup = GetSeismKindSetup(action.Kind)) {
        setWindowTitle(ToQString(setup->Caption));
        setProperty("HelpContext", setup->HelpContext);
        SetupTable(setup->Columns);
        AppendRows(state.Rows);
        Table->SelectRow(0);
    }
    // Velocity and displacement can be integrated only from an accelerogram, while the converter's
    // two buttons apply only to a spectrum, so the kind decides which group is offered. The
    // handlers test the kind again, as they are public and can be called without the buttons.
    const bool accelerogram = action.IsAccelerogram();
    for (QAction* item : {VeloGraphAction, SeismoGraphAction, VeloFileAction, SeismoFileAction})
        item->setEnabled(accelerogram);
    FromAccelerogramBtn->setVisible(action.IsSpectrum());
    UshireBtn->setVisible(action.IsSpectrum());
    if (accelerogram) {
        ComboBoxIEF->hide();
        LabelIEF->hide();
        ExtraBtn->show();
        // An accelerogram has no frequency unit, so its list is hidden with nothing chosen, and
        // State() then reports FrequencyItem as -1.
        ComboBoxIEF->setCurrentIndex(-1);
    } else {
        ComboBoxIEF->setCurrentIndex(state.FrequencyItem);
    }
    ComboBoxG->setCurrentIndex(state.AccelerationItem);
    EditCF1->SetValue(action.CF1);
    EditCF2->SetValue(action.CF2);
    // The opener has to set ForceModified after construction, because a value set earlier would be
    // lost here.
    ForceModified = false;
}

// The number of values in one line of a record file: 4 by projections, 2 otherwise. Reading and
// writing both take it from here, so the two file formats agree for the same action.
int TSeismAffectDlg::ValueCount() const
{
    return m_Action.IsByProjections() ? 4 : 2;
}

// A snapshot of the widgets as they stand, without any check of its own; callers that need valid
// rows call CheckTable first.
TSeismDialogState TSeismAffectDlg::State() const
{
    TSeismDialogState state;
    state.AccelerationItem = ComboBoxG->currentIndex();
    state.FrequencyItem = ComboBoxIEF->currentIndex();
    state.CF1 = EditCF1->GetValue();
    state.CF2 = EditCF2->GetValue();
    state.Description = MemoText();
    state.Rows = GetRows();
    return state;
}

bool TSeismAffectDlg::IsModified() const
{
    return IsSeismAffectModified(m_Action, State());
}

void TSeismAffectDlg::ApplyChanges()
{
    ApplySeismAffect(m_Action, State());
}

// Ends the dialog with 1 when the action was stored and 2 when there was nothing to store. Callers
// tell the two apart: the list of actions keeps a new action only on 1. Any failed check returns
// without closing, so the user can correct the input.
void TSeismAffectDlg::OkBtnClick()
{
    if (!EditCF1->CheckValue(true, nullptr) || !EditCF2->CheckValue(true, nullptr) || !CheckTable())
        return;
    // ForceModified skips the comparison, so data just taken from a catalogue are stored and
    // answered with 1 even if the user edited nothing.
    if (!ForceModified && !IsModified()) {
        done(2);
        return;
    }
    // Nothing has been stored at this point, so a refusal here leaves both the action and the open
    // dialog as they were.
    if (!DiscardResults(ResultSeismic))
        return;
    MarkChanged(InUse ? ResultSeismic : 0);
    // Sorting comes before ApplyChanges, because State() reads the rows in their table order and
    // that is the order the action receives.
    Table->SortByColumn(0, false);
    ApplyChanges();
    done(1);
}

void TSeismAffectDlg::FileBtnClick()
{
    const int fields = ValueCount();
    ReadTableFile([fields](const char* path, TActionRows& rows) { return ReadRecordFile(path, fields, rows); }, true);
}

// The table is checked before the file is asked for, so the user does not choose a name for rows
// that cannot be written. The rows are sorted before GetRows, which puts them in the file in
// sorted order.
void TSeismAffectDlg::InFileBtnClick()
{
    std::string path;
    if (!CheckTable() || !ChooseSaveFile(path))
        return;
    SortRows();
    WriteRecordFile(path.c_str(), GetRows(), "%12g", " ", ValueCount());
}

void TSeismAffectDlg::GraphBtnClick()
{
    if (!CheckTable())
        return;
    SortRows();
    ShowChart(SeismAffectChart(m_Action, State()));
}

void TSeismAffectDlg::ExtraBtnClick()
{
    PopupMenuExtra->popup(ExtraBtn->mapToGlobal(QPoint(ExtraBtn->width(), 0)));
}

void TSeismAffectDlg::ShowIntegral(int what)
{
    if ((what != 1 && what != 2) || !m_Action.IsAccelerogram() || !CheckTable())
        return;
    ShowChart(SeismIntegralChart(m_Action.Kind, State(), what));
}

// The conditions run from left to right and the file dialog is last, so it opens only for a valid
// what, an accelerogram and a table that passed its check.
void TSeismAffectDlg::SaveIntegral(int what)
{
    std::string path;
    if ((what != 1 && what != 2) || !m_Action.IsAccelerogram() || !CheckTable() || !ChooseSaveFile(path))
        return;
    SortRows();
    SaveSeismIntegral(path.c_str(), m_Action.Kind, State(), what);
}

int TSeismAffectDlg::ExecuteFreqDlg(TFreqDlg& dialog)
{
    return dialog.exec();
}

int TSeismAffectDlg::ExecuteValueDlg(TFloatValueDlg& dialog)
{
    return dialog.exec();
}

// Builds a spectrum from an accelerogram file and appends it to the rows already in the table.
// Whether the file is read by projections follows from the edited action, so the new rows have as
// many values as the existing ones. Cancelling either dialog leaves the table alone.
void TSeismAffectDlg::FromAccelerogramBtnClick()
{
    std::string path;
    if (!m_Action.IsSpectrum() || !ChooseOpenFile(path))
        return;
    const bool projections = m_Action.IsByProjections();
    std::vector<float> frequencies;
    float damping = 0.0f;
    float broadening = 0.0f;
    {
        // The inner block copies the values out and destroys the dialog before the converter
        // starts.
        TFreqDlg list(this);
        if (ExecuteFreqDlg(list) != 1)
            return;
        frequencies = FirstColumnValues(list.GetRows());
        damping = list.EditXS->GetValue();
        broadening = list.EditU->GetValue();
    }
    // An open cell edit is committed before the sort and the append; if it cannot be committed,
    // the command stops. Only the old rows are sorted: the new ones follow them in the converter's
    // order until the next sort.
    if (!Table->CommitEdit())
        return;
    Table->SortByColumn(0, false);
    std::vector<TSeismPoint> records;
    if (!ReadAccelerogramFile(path.c_str(), projections, records)) {
        ShowAppMessage(FileOpenFailedText(path.c_str()).c_str(), nullptr, mbIconWarning);
        return;
    }
    std::vector<TSeismPoint> rows;
    if (RunConverterShown(
            [&] { return RunSpectrumFromAccelerogram(projections, records, frequencies, damping, broadening, Converter); },
            rows))
        AppendRows(SeismPointRows(rows, projections));
}

// Broadens the spectrum in the table by a percentage strictly between 0 and 100, with 10 offered
// at first. The rows are sorted before they are handed to the converter. SetRows runs only after a
// successful run, so a failure leaves the user's rows in place, though now sorted.
void TSeismAffectDlg::UshireBtnClick()
{
    if (!m_Action.IsSpectrum() || !CheckTable())
        return;
    float percent = 0.0f;
    {
        TFloatValueDlg value(this);
        value.setWindowTitle(ToQString("Уширение спектра, %"));
        value.Edit->MinValue = 0.0f;
        value.Edit->MaxValue = 100.0f;
        value.Edit->RestrictionMin = ltStrict;
        value.Edit->RestrictionMax = ltStrict;
        value.Edit->SetValue(10.0f);
        if (ExecuteValueDlg(value) != QDialog::Accepted)
            return;
        percent = value.Edit->GetValue();
    }
    Table->SortByColumn(0, false);
    const bool projections = m_Action.IsByProjections();
    const TActionRows table = GetRows();
    std::vector<TSeismPoint> rows;
    if (RunConverterShown([&] { return RunSpectrumBroadening(projections, table, percent, Converter); }, rows))
        SetRows(SeismPointRows(rows, projections));
}
