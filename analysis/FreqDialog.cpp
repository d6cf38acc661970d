/*
 * Edits a frequency list together with a damping ratio and a broadening percentage. There is no
 * document behind it and nothing is written back: the dialog starts from preset rows and values,
 * and closing with 1 tells the opener that its widgets hold a checked, sorted list.
 */
#include "FreqDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ActionEditors.h"
#include "FloatEdit.h"
#include "MyTable.h"
#include "QtText.h"

TFreqDlg::TFreqDlg(QWidget* owner) : TActionTableDlg(owner, nullptr, FreqTableFrame())
{
    setWindowTitle(ToQString("Список частот"));
    auto* edits = new QGridLayout();
    EditXS = new TFloatEdit(this);
    EditXS->setObjectName(QStringLiteral("EditXS"));
    EditXS->MinValue = 0.0f;
    EditXS->RestrictionMin = ltNonStrict;
    EditXS->RestrictionMax = ltNone;
    EditXS->Precision = -1;
    EditU = new TFloatEdit(this);
    EditU->setObjectName(QStringLiteral("EditU"));
    // The lower limit is inclusive and the upper one exclusive, so 0 is accepted and 100 is not.
    EditU->MinValue = 0.0f;
    EditU->MaxValue = 100.0f;
    EditU->RestrictionMin = ltNonStrict;
    EditU->RestrictionMax = ltStrict;
    edits->addWidget(new QLabel(ToQString("Уровень затухания в долях от критического"), this), 0, 0);
    edits->addWidget(EditXS, 0, 1);
    edits->addWidget(new QLabel(ToQString("Уширение спектра, %"), this), 1, 0);
    edits->addWidget(EditU, 1, 1);
    m_Layout->addLayout(edits);
    m_PlainButtons = true;
    AddBtn = AddButton(m_Buttons, "AddBtn", "Новая частота");
    DelBtn = AddButton(m_Buttons, "DelBtn", "Удалить");
    ClearBtn = AddButton(m_Buttons, "ClearBtn", "Очистить");
    // FileBtn reads and InFileBtn writes, the reverse of what InFileBtn does in the dynamic action
    // editor.
    FileBtn = AddButton(m_Buttons, "FileBtn", "Из файла ...");
    InFileBtn = AddButton(m_Buttons, "InFileBtn", "В файл ...");
    m_Layout->addLayout(m_Closing);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
    connect(FileBtn, &QPushButton::clicked, this, [this] { FileBtnClick(); });
    connect(InFileBtn, &QPushButton::clicked, this, [this] { InFileBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });

    SetupTable({"Частота"});
    AppendRows(InitialFrequencyRows());
    Table->SelectRow(0);
    // The ratio is a fraction of critical damping, so 0.02 means 2 percent, while the broadening
    // below is entered in percent.
    EditXS->SetValue(0.02f);
    EditU->SetValue(0.0f);
}

void TFreqDlg::OkBtnClick()
{
    // The checks stop at the first failure and leave the dialog open.
    if (!EditXS->CheckValue(true, nullptr) || !EditU->CheckValue(true, nullptr) || !CheckTable())
        return;
    // Sorting has to precede the check of the first frequency, which would otherwise see whichever
    // row was typed first. If that check fails, the dialog stays open with its rows already
    // sorted.
    Table->SortByColumn(0, false);
    if (Passes(CheckFirstFrequency(GetRows())))
        done(1);
}

void TFreqDlg::ClearBtnClick()
{
    // An open cell editor is closed before the rows under it go.
    Table->CloseEditors();
    Table->Clear();
}

void TFreqDlg::FileBtnClick()
{
    ReadTableFile([](const char* path, TActionRows& rows) { return ReadRecordFile(path, 1, rows); }, false,
                  false);
}

void TFreqDlg::InFileBtnClick()
{
    std::string path;
    if (!CheckTable() || !ChooseSaveFile(path))
        return;
    SortRows();
    WriteRecordFile(path.c_str(), GetRows(), "%12g", "", 1);
}
