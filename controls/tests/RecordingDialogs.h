/*
 * The object is the installed set of dialogs for as long as it lives: a test creates it, sets the
 * answer fields, lets the control act and then reads the lists and counters.
 */
#pragma once
// The controls' dialogs for tests: records every message and beep and
// answers as told, so that no modal box ever waits.
#include <string>
#include <vector>

#include "ControlDialogs.h"

class TRecordingDialogs : public TControlDialogs {
public:
    struct Message {
        QWidget* owner;
        std::string text, caption;
        int flags;
    };

    TRecordingDialogs() { SetControlDialogs(this); }
    // Installs null rather than the dialogs that were there before, so the lifetimes of two such
    // objects must not overlap.
    ~TRecordingDialogs() override { SetControlDialogs(nullptr); }

    int MessageBox(QWidget* owner, const char* text, const char* caption, int flags) override
    {
        // A null text is stored as an empty one, since a std::string cannot be built from a null
        // pointer.
        Messages.push_back({owner, text ? text : "", caption ? caption : "", flags});
        return Answer;
    }
    void ShowTrayBalloon(const char* text, const char* title, int flags) override
    {
        Balloons.push_back({nullptr, text ? text : "", title ? title : "", flags});
    }
    void HideTrayBalloon() override { ++BalloonsHidden; }
    bool ExecuteColorDialog(QWidget* owner, uint32_t& color) override
    {
        ColorOwners.push_back(owner);
        // Keeps the colour offered before the answer overwrites it; a cancelled dialog leaves the
        // caller's colour alone.
        ColorAsked.push_back(color);
        if (!ColorChosen)
            return false;
        color = ColorAnswer;
        return true;
    }
    void Beep() override { ++Beeps; }

    int Answer = idOk;
    bool ColorChosen = false;
    uint32_t ColorAnswer = 0;
    std::vector<Message> Messages, Balloons;
    std::vector<QWidget*> ColorOwners;
    std::vector<uint32_t> ColorAsked;
    int Beeps = 0;
    int BalloonsHidden = 0;
};
