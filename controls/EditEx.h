#pragma once
// The in-place edit box of the attribute box: a real value beside its text,
// a character filter, expressions replaced by their value, and one event
// for a confirmed entry (Enter, Tab or focus loss). No range checks.
#include "CustomEdit.h"

class TEditEx : public TCustomEdit {
public:
    explicit TEditEx(QWidget* parent = nullptr);

    void SetValue(float value);
    float GetValue() const { return m_Value; }
    // Stored units per display unit.
    void SetFactor(float factor) { m_Factor = factor; }
    float GetFactor() const { return m_Factor; }
    // With Transcriptor, in an enabled box: the text becomes the value of the
    // expression; a text that does not evaluate stays.
    void EvaluateText();
    // Whether the last Tab came with Shift (a step backwards).
    bool TabWithShift() const { return m_TabShift; }

    bool Undefine = false;
    int Precision = -1;
    bool NumLock = true;
    bool Transcriptor = false;
    TNotifyEvent OnPressTab;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool KeyPress(char& key) override;
    void FocusLost() override;

private:
    void TabKey();

    float m_Value = 0;
    float m_Factor = 1.0f;
    bool m_TabShift = false;
};
