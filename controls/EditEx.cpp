/*
 * Shows a stored number in display units and turns Enter, Tab and focus loss into one confirmation
 * through the base class. The stored value changes only in SetValue: typing and EvaluateText touch
 * the text alone, so an OnReturn handler has to read the text to learn the new entry.
 */
#include "EditEx.h"

#include <QKeyEvent>
#include <cmath>

#include "ExpressionEvaluator.h"
#include "Item.h"
#include "NumberFields.h"
#include "TextTools.h"

TEditEx::TEditEx(QWidget* parent) : TCustomEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
}

void TEditEx::SetValue(float value)
{
    if (IsRealNotGiven(value)) {
        m_Value = value;
        SetText({});
        return;
    }
    if (Precision == -1) {
        m_Value = value;
        std::string text;
        FormatToString(text, "%.7g", RoundDouble(static_cast<double>(value) / m_Factor, 6));
        SetText(text);
        return;
    }
    // The decimals of the other boxes: Precision in stored units plus the
    // whole decimal orders of the factor.
    m_Value = RoundFloat(value, Precision);
    // With Precision 1 and factor 100, a stored 123.4 is shown as 1.234: 1 + 2 = 3 decimals.
    const int d = Precision + static_cast<int>(std::trunc(std::log10(static_cast<double>(m_Factor))));
    SetText(FormatTrimmedFixed(m_Value / m_Factor, d));
}

void TEditEx::EvaluateText()
{
    if (!Transcriptor || !isEnabled())
        return;
    std::string result;
    if (EvaluateExpression(GetText(), result))
        SetText(result);
}

bool TEditEx::event(QEvent* event)
{
    // Tab is caught here because QWidget::event would use it to move the focus before
    // keyPressEvent saw it. The direction is stored first, so that both handlers can ask
    // TabWithShift.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            m_TabShift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            TabKey();
            return true;
        }
    }
    return TCustomEdit::event(event);
}

void TEditEx::focusInEvent(QFocusEvent* event)
{
    TCustomEdit::focusInEvent(event);
    selectAll();
}

void TEditEx::TabKey()
{
    if (Confirmable())
        RaiseReturn();
    if (OnPressTab)
        OnPressTab(this);
}

bool TEditEx::KeyPress(char& key)
{
    if (key == kEnter && Confirmable()) {
        RaiseReturn();
        return false;
    }
    if (!NumLock)
        return true;
    if (IsOneOf(key, "\x01\x03\x16\x18"))
        return true;
    // The change goes back through the reference, and the base class then sends the line edit a
    // point instead of the comma.
    if (key == ',')
        key = '.';
    if (key == kBackspace || IsDigit(key) || IsOneOf(key, "+-.Ee") || (Transcriptor && IsOneOf(key, "()*/")))
        return true;
    Beep();
    return false;
}

void TEditEx::FocusLost()
{
    // If a running OnReturn handler moves the focus away, Confirmable is false here and the entry
    // is not announced twice.
    if (Confirmable())
        RaiseReturn();
}
