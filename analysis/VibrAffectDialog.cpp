/*
 * Builds the vibration action editor on the shared table dialog and moves data between the action
 * and the table. The constructor fills the table from the action. OK goes through FinishTableEdit
 * of the base class, which works with the two overrides here: IsModified compares the table with
 * the action and ApplyChanges writes it back. Both use the current unit factors, as the filling
 * does, so the numbers compare in the same units.
 */
#include "VibrAffectDialog.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ActionEditors.h"
#include "Document.h"
#include "MyTable.h"
#include "QtText.h"
#include "VibrAffect.h"

TVibrAffectDlg::TVibrAffectDlg(QWidget* owner, TVibrAffect* action, TDocument* document)
    : TActionTableDlg(owner, document, VibrTableFrame()), m_Action(action)
{
    setWindowTitle(ToQString("Вибрационное воздействие"));
    setProperty("HelpContext", 100660);
    setMinimumSize(468, 492);
    AddMemo("Описание", m_Layout);
    Opisanie->setLineWrapMode(QPlainTextEdit::NoWrap);
    AddBtn = AddButton(m_Buttons, "AddBtn", "Добавить");
    DelBtn = AddButton(m_Buttons, "DelBtn", "Удалить");
    SortBtn = AddButton(m_Buttons, "SortBtn", "Сорт.");
    FromFileBtn = AddButton(m_Buttons, "FromFileBtn", "Из файла ...");
    InFileBtn = AddButton(m_Buttons, "InFileBtn", "В файл ...");
    DBBtn = AddButton(m_Buttons, "DBBtn", "БД");
    m_Layout->addLayout(m_Closing);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(ToQString("Добавить")), &QAction::triggered, this, [this] { AddActionExecute(); });
    connect(PopupMenu1->addAction(ToQString("Удалить")), &QAction::triggered, this, [this] { DelActionExecute(); });
    Table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the coordinates of the viewport, not of the table with its headers, so
    // the viewport must map it.
    connect(Table, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Table->viewport()->mapToGlobal(at)); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddActionExecute(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelActionExecute(); });
    connect(SortBtn, &QPushButton::clicked, this, [this] { SortActionExecute(); });
    connect(FromFileBtn, &QPushButton::clicked, this, [this] { FromFileBtnClick(); });
    connect(InFileBtn, &QPushButton::clicked, this, [this] { InFileBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });

    // The columns must exist before rows are appended, and they are set up even without an action.
    SetupTable(VibrColumnCaptions());
    if (action != nullptr) {
        AppendRows(VibrAffectRows(*action, CurrentVibrFactors()));
        Table->SelectRow(0);
        Opisanie->setPlainText(ToQString(action->GetName() != nullptr ? action->GetName() : ""));
    }
}

bool TVibrAffectDlg::IsModified() const
{
    // Without an action there is nothing to compare with, so the table counts as changed.
    return m_Action == nullptr || IsVibrAffectModified(*m_Action, MemoText(), GetRows(), CurrentVibrFactors());
}

void TVibrAffectDlg::ApplyChanges()
{
    if (m_Action != nullptr)
        ApplyVibrAffect(*m_Action, MemoText(), GetRows(), CurrentVibrFactors());
}

void TVibrAffectDlg::OkBtnClick()
{
    // The false keeps the harmonics in the order the user gave them.
    FinishTableEdit(ResultVibration, false);
}

void TVibrAffectDlg::FromFileBtnClick()
{
    // Three values make a record: amplitude, frequency and phase. The rows read are added after
    // those already in the table.
    ReadTableFile([](const char* path, TActionRows& rows) { return ReadRecordFile(path, 3, rows); }, false);
}

void TVibrAffectDlg::InFileBtnClick()
{
    std::string path;
    // The table is checked first, so no file name is asked for while it has errors. Each value is
    // padded to 12 characters and followed by a blank, so columns end at positions 12, 25 and 38.
    if (CheckTable() && ChooseSaveFile(path))
        WriteRecordFile(path.c_str(), GetRows(), "%12g", " ", 3);
}
