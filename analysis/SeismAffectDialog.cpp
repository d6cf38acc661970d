#include "SeismAffectDialog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Document.h"
#include "FloatEdit.h"
#include "MyTable.h"
#include "QtText.h"
#include "SeismAffect.h"

namespace {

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

TSeismAffectDlg::TSeismAffectDlg(QWidget* owner, TSeismAffect& action, TDocument* document)
    : TActionTableDlg(owner, document, SeismTableFrame(action.Kind)), m_Action(action)
{
    auto* units = new QGridLayout();
    units->addWidget(new QLabel(ToQString("Ед. задания ускорения"), this), 0, 0);
    ComboBoxG = new QComboBox(this);
    ComboBoxG->setObjectName(QStringLiteral("ComboBoxG"));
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
    PopupMenuExtra = new QMenu(this);
    PopupMenuExtra->setObjectName(QStringLiteral("PopupMenuExtra"));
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
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });

    Opisanie->setPlainText(ToQString(action.Description));
    const TSeismDialogState state = SeismDialogState(action);
    if (const TSeismKindSetup* setup = GetSeismKindSetup(action.Kind)) {
        setWindowTitle(ToQString(setup->Caption));
        setProperty("HelpContext", setup->HelpContext);
        SetupTable(setup->Columns);
        AppendRows(state.Rows);
        Table->SelectRow(0);
    }
    const bool accelerogram = action.IsAccelerogram();
    for (QAction* item : {VeloGraphAction, SeismoGraphAction, VeloFileAction, SeismoFileAction})
        item->setEnabled(accelerogram);
    if (accelerogram) {
        ComboBoxIEF->hide();
        LabelIEF->hide();
        ExtraBtn->show();
        ComboBoxIEF->setCurrentIndex(-1);
    } else {
        ComboBoxIEF->setCurrentIndex(state.FrequencyItem);
    }
    ComboBoxG->setCurrentIndex(state.AccelerationItem);
    EditCF1->SetValue(action.CF1);
    EditCF2->SetValue(action.CF2);
    ForceModified = false;
}

int TSeismAffectDlg::ValueCount() const
{
    return m_Action.IsByProjections() ? 4 : 2;
}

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

void TSeismAffectDlg::OkBtnClick()
{
    if (!EditCF1->CheckValue(true, nullptr) || !EditCF2->CheckValue(true, nullptr) || !CheckTable())
        return;
    if (!ForceModified && !IsModified()) {
        done(2);
        return;
    }
    if (!DiscardResults(ResultSeismic))
        return;
    MarkChanged(InUse ? ResultSeismic : 0);
    Table->SortByColumn(0, false);
    ApplyChanges();
    done(1);
}

void TSeismAffectDlg::FileBtnClick()
{
    const int fields = ValueCount();
    ReadTableFile([fields](const char* path, TActionRows& rows) { return ReadRecordFile(path, fields, rows); }, true);
}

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

void TSeismAffectDlg::SaveIntegral(int what)
{
    std::string path;
    if ((what != 1 && what != 2) || !m_Action.IsAccelerogram() || !CheckTable() || !ChooseSaveFile(path))
        return;
    SortRows();
    SaveSeismIntegral(path.c_str(), m_Action.Kind, State(), what);
}
