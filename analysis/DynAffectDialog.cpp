/*
 * Builds the editor of one dynamic action from a unit list, a table and a memo, filled from the
 * action in the constructor. After that the widgets hold the working state: saving and charting
 * read them and leave the action alone, and ApplyChanges is the step that writes back. Both
 * commands check and sort the table before they take its rows.
 */
#include "DynAffectDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ActionEditors.h"
#include "Document.h"
#include "DynAffect.h"
#include "MyTable.h"
#include "QtText.h"

// The action is kept by reference, so it must outlive the dialog. Its kind is already read here
// because the base is built with the table frame of that kind.
TDynAffectDlg::TDynAffectDlg(QWidget* owner, TDynAffect& action, TDocument* document)
    : TActionTableDlg(owner, document, DynTableFrame(action.Kind)), m_Action(action)
{
    setWindowTitle(ToQString("Динамическое воздействие"));
    setMinimumSize(590, 492);
    auto* units = new QHBoxLayout();
    auto* label = new QLabel(ToQString("Единицы измерения"), this);
    label->setObjectName(QStringLiteral("lbKST"));
    ComboBoxKST = new QComboBox(this);
    ComboBoxKST->setObjectName(QStringLiteral("ComboBoxKST"));
    units->addWidget(label);
    units->addWidget(ComboBoxKST, 1);
    m_Layout->insertLayout(0, units);
    AddBtn = AddButton(m_Buttons, "AddBtn", "Добавить");
    DelBtn = AddButton(m_Buttons, "DelBtn", "Удалить");
    SortBtn = AddButton(m_Buttons, "SortBtn", "Сортировка");
    InFileBtn = AddButton(m_Buttons, "InFileBtn", "Из файла ...");
    OutFileBtn = AddButton(m_Buttons, "OutFileBtn", "В файл ...");
    GraphBtn = AddButton(m_Buttons, "GraphBtn", "График");
    DBBtn = AddButton(m_Buttons, "DBBtn", "БД");
    for (QPushButton* button : {AddBtn, DelBtn, SortBtn})
        button->setToolTip(button->text());
    AddMemo("Описание", m_Layout);
    m_Layout->addLayout(m_Closing);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddActionExecute(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelActionExecute(); });
    connect(SortBtn, &QPushButton::clicked, this, [this] { SortActionExecute(); });
    connect(InFileBtn, &QPushButton::clicked, this, [this] { InFileBtnClick(); });
    connect(OutFileBtn, &QPushButton::clicked, this, [this] { OutFileBtnClick(); });
    connect(GraphBtn, &QPushButton::clicked, this, [this] { GraphBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });

    // A kind without a setup keeps the general title and gets no units, columns or rows.
    if (const TDynKindSetup* setup = GetDynKindSetup(action.Kind)) {
        setWindowTitle(ToQString(setup->Caption));
        setProperty("HelpContext", setup->HelpContext);
        for (const char* unit : setup->Units)
            ComboBoxKST->addItem(ToQString(unit));
        SetupTable(setup->Columns);
        AppendRows(DynAffectRows(action));
        Table->SelectRow(0);
        if (action.Kind == DynForceProjections)
            Table->verticalScrollBar()->setValue(0);
    }
    // Set after the units are added, because an empty combo box cannot take an index. The action
    // stores its unit as a position in this list, so the order of the setup's units matters.
    ComboBoxKST->setCurrentIndex(action.Unit);
    Opisanie->setPlainText(ToQString(action.GetName() != nullptr ? action.GetName() : ""));
}

// Compares the same three inputs that ApplyChanges writes; an input added to one must be added to
// the other, or its edits go unnoticed or unsaved.
bool TDynAffectDlg::IsModified() const
{
    return IsDynAffectModified(m_Action, ComboBoxKST->currentIndex(), MemoText(), GetRows());
}

void TDynAffectDlg::ApplyChanges()
{
    ApplyDynAffect(m_Action, ComboBoxKST->currentIndex(), MemoText(), GetRows());
}

void TDynAffectDlg::OkBtnClick()
{
    FinishTableEdit(ResultDynamic);
}

void TDynAffectDlg::InFileBtnClick()
{
    // The field count must match the one in OutFileBtnClick so that a saved file reads back: four
    // numbers a record for force projections, two otherwise.
    const int fields = m_Action.Kind == DynForceProjections ? 4 : 2;
    ReadTableFile([fields](const char* path, TActionRows& rows) { return ReadRecordFile(path, fields, rows); },
                  false);
}

void TDynAffectDlg::OutFileBtnClick()
{
    std::string path;
    if (!CheckTable() || !ChooseSaveFile(path))
        return;
    SortRows();
    WriteRecordFile(path.c_str(), GetRows(), "%f", " ", m_Action.Kind == DynForceProjections ? 4 : 2);
}

void TDynAffectDlg::GraphBtnClick()
{
    if (!CheckTable())
        return;
    SortRows();
    ShowChart(DynAffectChart(m_Action.Kind, ComboBoxKST->currentIndex(), MemoText(), GetRows()));
}
