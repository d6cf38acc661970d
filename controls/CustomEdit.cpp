#include "CustomEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include "ControlDialogs.h"
#include "QtText.h"

namespace {

// The character of a key press as the boxes see it; 0 for keys without one
// (arrows, Delete, Home...), which go to the line edit unfiltered.
char CharacterOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Backspace)
        return 8;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    if (key == Qt::Key_Escape)
        return 27;
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char>(key - Qt::Key_A + 1);
    const std::string text = FromQString(event.text());
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) >= 32)
        return text[0];
    return 0;
}

} // namespace

TCustomEdit::TCustomEdit(QWidget* parent) : QLineEdit(parent), m_Title(GetApplicationTitle()) {}

std::string TCustomEdit::GetText() const
{
    return FromQString(text());
}

void TCustomEdit::SetText(const std::string& text)
{
    setText(ToQString(text));
}

void TCustomEdit::keyPressEvent(QKeyEvent* event)
{
    const char original = CharacterOf(*event);
    if (original == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    char key = original;
    if (!KeyPress(key)) {
        event->accept();
        return;
    }
    if (key == original) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = ToQString(std::string(1, key));
    QKeyEvent changed(QEvent::KeyPress, key == '.' ? Qt::Key_Period : 0, event->modifiers(), text);
    QLineEdit::keyPressEvent(&changed);
}

void TCustomEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu of the box does not take the entry away.
    if (event->reason() != Qt::PopupFocusReason)
        FocusLost();
}

void TCustomEdit::RaiseReturn()
{
    // The handler may close or destroy the box.
    QPointer<TCustomEdit> self(this);
    const TNotifyEvent handler = OnReturn;
    m_Confirming = true;
    handler(this);
    if (self)
        m_Confirming = false;
}

void TCustomEdit::Beep() const
{
    GetControlDialogs().Beep();
}

bool TCustomEdit::IsOneOf(char key, std::string_view allowed)
{
    return key != '\0' && allowed.find(key) != std::string_view::npos;
}

void TCustomEdit::RejectEntry(const std::string& reason, bool show, std::string* message)
{
    if (message)
        *message = reason;
    if (!show)
        return;
    QWidget* child = this;
    for (QWidget* w = parentWidget(); w; child = w, w = w->parentWidget()) {
        // A tab widget's stack is turned through the tab widget, so that its
        // tabs show the page too.
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()); tabs && tabs->indexOf(child) >= 0)
            tabs->setCurrentWidget(child);
        else if (auto* pages = qobject_cast<QStackedWidget*>(w))
            pages->setCurrentWidget(child);
    }
    selectAll();
    GetControlDialogs().MessageBox(this, reason.c_str(), m_Title.c_str(), mbOk | mbIconWarning);
    setFocus();
}
