/*
 * Shows measured vibration in an editable table, checks and charts it, and exchanges it with text
 * files. The constructor builds the controls and then calls FillTable, which needs them. OK only
 * checks, sorts and sets the result; the element changes when the opener calls ApplyTo afterwards.
 */
#include "VibrMeterageDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ActionEditors.h"
#include "Document.h"
#include "MyTable.h"
#include "QtText.h"
#include "VibrMeterage.h"

TVibrMeterageDlg::TVibrMeterageDlg(TVibrMeterage* element, TDocument* document)
    : TActionTableDlg(nullptr, document, MeterageTableFrame()), m_Element(element)
{
    setWindowTitle(ToQString("Динамическое воздействие"));
    setProperty("HelpContext", 100690);
    setMinimumSize(581, 485);
    AddBtn = AddButton(m_Buttons, "AddBtn", "Добавить");
    DelBtn = AddButton(m_Buttons, "DelBtn", "Удалить");
    SortBtn = AddButton(m_Buttons, "SortBtn", "Сортировка");
    FromFileBtn = AddButton(m_Buttons, "FromFileBtn", "Из файла ...");
    GraphBtn = AddButton(m_Buttons, "GraphBtn", "График");
    ToFileBtn = AddButton(m_Buttons, "ToFileBtn", "В файл ...");
    AddMemo("Описание", m_Layout);
    m_Layout->addLayout(m_Closing);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddActionExecute(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelActionExecute(); });
    connect(SortBtn, &QPushButton::clicked, this, [this] { SortActionExecute(); });
    connect(FromFileBtn, &QPushButton::clicked, this, [this] { FromFileBtnClick(); });
    connect(GraphBtn, &QPushButton::clicked, this, [this] { GraphBtnClick(); });
    connect(ToFileBtn, &QPushButton::clicked, this, [this] { ToFileBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    FillTable();
}

void TVibrMeterageDlg::FillTable()
{
    // Replaces the title set by the constructor, so this is the one the user sees.
    setWindowTitle(ToQString("Результаты виброизмерений"));
    // Done before the test for a missing element, so that even an empty table has its seven
    // columns.
    SetupTable(MeterageColumnCaptions());
    if (m_Element == nullptr)
        return;
    const char* description = m_Element->GetDescription();
    Opisanie->setPlainText(ToQString(description != nullptr ? description : ""));
    AppendRows(MeterageRows(*m_Element, CurrentMeterageFactors()));
    Table->SelectRow(0);
}

bool TVibrMeterageDlg::IsModified() const
{
    // The element may be null here; the comparison receives the pointer itself.
    return IsMeterageModified(m_Element, MemoText(), GetRows(), CurrentMeterageFactors());
}

void TVibrMeterageDlg::ApplyTo(TVibrMeterage& element) const
{
    ApplyMeterage(element, MemoText(), GetRows(), CurrentMeterageFactors());
}

void TVibrMeterageDlg::OkBtnClick()
{
    // Unlike the harmonics editor, this one leaves the sorting on, so rows entered as 20 and 10
    // end as 10 and 20.
    FinishTableEdit(ResultVibration);
}

void TVibrMeterageDlg::FromFileBtnClick()
{
    // Seven fields make a row: the frequency and six amplitudes.
    ReadTableFile([](const char* path, TActionRows& rows) { return ReadFieldLineFile(path, 7, rows); }, false,
                  false);
}

void TVibrMeterageDlg::ToFileBtnClick()
{
    std::string path;
    if (!CheckTable() || !ChooseSaveFile(path))
        return;
    // Sorting comes after the file is chosen, so a cancelled choice leaves the rows on screen as
    // they were. The sort changes the table itself, not just the file.
    SortRows();
    WriteRecordFile(path.c_str(), GetRows(), "%f", " ", 7);
}

void TVibrMeterageDlg::GraphBtnClick()
{
    // Draws the table and description as they stand, including edits not yet confirmed.
    ShowChart(MeterageChart(MemoText(), GetRows()));
}
