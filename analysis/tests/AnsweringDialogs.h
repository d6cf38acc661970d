#pragma once
// Message boxes of the controls recorded and answered as a test says.
#include <string>
#include <vector>

#include "ControlDialogs.h"

class TAnsweringDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int flags) override
    {
        Asked.emplace_back(text);
        Flags = flags;
        return Answer;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override { ++Beeps; }
    std::vector<std::string> Asked;
    int Answer = idNo;
    int Flags = 0;
    int Beeps = 0;
};
