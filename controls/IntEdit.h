#pragma once
// The edit box of an integer: the value beside its text, an inclusive range
// (both bounds 0: none) with fixed messages; INT_MAX is the undefined value.
#include <cstdint>
#include <string>

#include "CustomEdit.h"

class TIntEdit : public TCustomEdit {
public:
    explicit TIntEdit(QWidget* parent = nullptr);

    void SetValue(int32_t value);
    int32_t GetValue() const { return m_Value; }
    bool CheckValue(bool show, std::string* message);

    int32_t MinValue = 0;
    int32_t MaxValue = 0;
    bool Undefine = false;
    bool Check = true;
    bool NumLock = true;

protected:
    bool KeyPress(char& key) override;
    void FocusLost() override;

private:
    bool PrepareConfirmation();

    int32_t m_Value = 0;
};
