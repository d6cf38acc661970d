/*
 * Keeps an integer beside its text; typed text reaches m_Value only through CheckValue, which
 * Enter or loss of focus calls while Check is set. A rejected entry is replaced by the old value,
 * and an accepted one raises the return.
 */
#include "IntEdit.h"

#include "ControlDialogs.h"
#include "Item.h"
#include "NumberValidation.h"

TIntEdit::TIntEdit(QWidget* parent) : TCustomEdit(parent) {}

void TIntEdit::SetValue(int32_t value)
{
    m_Value = value;
    SetText(value == IntNotGiven ? std::string() : std::to_string(value));
}

bool TIntEdit::CheckValue(bool show, std::string* message)
{
    if (SkipsCheck())
        return true;
    const std::string text = GetText();
    std::string reason;
    int32_t n = 0;
    if (text.empty()) {
        if (Undefine) {
            m_Value = IntNotGiven;
            return true;
        }
        reason = "Необходимо задать значение";
    } else if (!ParseIntText(text.c_str(), n, nullptr)) {
        reason = "Неверный формат целого числа";
    } else if ((MinValue != 0 || MaxValue != 0) && (n < MinValue || n > MaxValue)) {
        reason = "Нарушение диапазона ввода [" + std::to_string(MinValue) + " ," + std::to_string(MaxValue) + "]";
    } else {
        m_Value = n;
        return true;
    }
    RejectEntry(reason, show, message);
    return false;
}

bool TIntEdit::PrepareConfirmation()
{
    if (Check && !CheckValue(false, nullptr)) {
        // m_Value is untouched by a failed check, so it can restore the text.
        SetValue(m_Value);
        return false;
    }
    return true;
}

bool TIntEdit::KeyPress(char& key)
{
    if (key == kEnter && Confirmable()) {
        if (PrepareConfirmation())
            RaiseReturn();
        return false;
    }
    // Judges single characters only; "1-2" can be typed and is left to the parser.
    if (!NumLock || IsOneOf(key, "\x08+-") || IsDigit(key))
        return true;
    Beep();
    return false;
}

void TIntEdit::FocusLost()
{
    if (Confirmable() && PrepareConfirmation())
        RaiseReturn();
}
