/*
 * Offers the kinds of dynamic action in a popup menu and runs the editor on a new or an existing
 * action. A list index is also the index in the document's DynAffects, so a new action adds its
 * list line and its document entry together.
 */
#include "DynAffectsDialog.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "DynAffect.h"
#include "DynAffectDialog.h"
#include "PipelineDoc.h"
#include "QtText.h"

TDynAffectsDlg::TDynAffectsDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects)
    : TActionListDlg(owner, document, projects, TActionListKind::Dyn)
{
    setWindowTitle(ToQString("Динамические воздействия"));
    setProperty("HelpContext", 100670);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Stress1Item = PopupMenu1->addAction(ToQString("Динамическое давление"));
    PopupMenu1->addSeparator();
    Power3Item = PopupMenu1->addAction(ToQString("Сосредоточенные силы (проекции)"));
    Power1Item = PopupMenu1->addAction(ToQString("Сосредоточенные силы  (модуль)"));
    connect(Stress1Item, &QAction::triggered, this, [this] { Stress1ItemClick(); });
    connect(Power3Item, &QAction::triggered, this, [this] { Power3ItemClick(); });
    connect(Power1Item, &QAction::triggered, this, [this] { Power1ItemClick(); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
}

void TDynAffectsDlg::NewBtnClick()
{
    // Opens at the button's top right corner: a button at x 400 with width 90 gives x 490 before
    // mapping to the screen. The call returns at once; the choice arrives through the triggered
    // signals.
    PopupMenu1->popup(mapToGlobal(QPoint(NewBtn->x() + NewBtn->width(), NewBtn->y())));
}

int TDynAffectsDlg::ExecuteDynEditor(TDynAffect& action)
{
    TDynAffectDlg editor(this, action, &m_Document);
    return editor.exec();
}

int TDynAffectsDlg::ExecuteEditor(int index)
{
    TDynAffect* action = m_Document.DynAffects.At(index);
    return action != nullptr ? ExecuteDynEditor(*action) : 0;
}

void TDynAffectsDlg::NewAction(int kind)
{
    auto* action = new TDynAffect();
    action->Init(kind);
    // On 1 the pointer goes to the document and is not deleted here; another result discards the
    // action. The caption number is taken before the line is added, so with three lines the new
    // one gets 4.
    if (ExecuteDynEditor(*action) == 1) {
        AddLine(DynAffectCaption(kind, ListBox1->count() + 1));
        m_Document.DynAffects.Append(action);
        return;
    }
    action->Clear();
    delete action;
}
