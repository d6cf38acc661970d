/*
 * Lists the document's vibration actions and opens the harmonics editor on one of them. Existing
 * and new actions both go through ExecuteVibrEditor; a new one joins the document only when the
 * editor returns 1.
 */
#include "VibrAffectsDialog.h"

#include <QListWidget>
#include <QPushButton>

#include "PipelineDoc.h"
#include "QtText.h"
#include "VibrAffect.h"
#include "VibrAffectDialog.h"

TVibrAffectsDlg::TVibrAffectsDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects)
    : TActionListDlg(owner, document, projects, TActionListKind::Vibr)
{
    setWindowTitle(ToQString("Вибровоздействия"));
    setProperty("HelpContext", 100660);
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
}

int TVibrAffectsDlg::ExecuteVibrEditor(TVibrAffect& action, const std::string& caption)
{
    TVibrAffectDlg editor(this, &action, &m_Document);
    editor.setWindowTitle(ToQString(caption));
    return editor.exec();
}

int TVibrAffectsDlg::ExecuteEditor(int index)
{
    TVibrAffect* action = m_Document.VibrAffects.At(index);
    // The index counts from 0 and the caption from 1. A missing action opens no editor and returns
    // 0.
    return action != nullptr ? ExecuteVibrEditor(*action, "Вибровоздействие №" + std::to_string(index + 1)) : 0;
}

void TVibrAffectsDlg::NewBtnClick()
{
    const int number = ListBox1->count() + 1;
    auto* action = new TVibrAffect();
    action->Init();
    if (ExecuteVibrEditor(*action, VibrAffectCaption(number) + " (новое)") == 1) {
        AddLine(VibrAffectCaption(number));
        m_Document.VibrAffects.Append(action);
        return;
    }
    // The document never received this action, so it is released here.
    action->Clear();
    delete action;
}
