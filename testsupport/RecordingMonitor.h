/*
 * Turns each monitor call into a prefixed string in one shared list, so a test can check both the
 * content and the order of calls of different kinds.
 */
#pragma once
// A monitor that records what the runner and the thread tell it, one event
// text per call.
#include <functional>
#include <string>
#include <vector>

#include "SolverMonitor.h"

class TRecordingMonitor : public TSolverMonitor {
public:
    void AddLogLine(const char* text) override
    {
        // The event is stored before the callback runs, so OnLog already finds its line in Events.
        Events.push_back(std::string("log:") + text);
        if (OnLog)
            OnLog(text);
    }
    void SetProgressRange(int maximum) override { Events.push_back("range:" + std::to_string(maximum)); }
    void SetProgressPosition(int position, const char* caption) override
    {
        Events.push_back("pos:" + std::to_string(position) + ":" + caption);
    }
    void SetExitCode(unsigned code) override
    {
        ExitCode = code;
        Events.push_back("exit:" + std::to_string(code));
    }
    void SetFinished() override
    {
        // Clears the inherited run flag as well as recording the event.
        KeepRunning = false;
        Events.push_back("finished");
    }
    void Beep() override { Events.push_back("beep"); }
    void SetCaption(const char* text) override { Events.push_back(std::string("caption:") + text); }

    std::vector<std::string> Logs() const
    {
        std::vector<std::string> logs;
        // A match at position 0 means the prefix starts the event; "log:abc" yields "abc", and
        // call order is kept.
        for (const std::string& e : Events)
            if (e.rfind("log:", 0) == 0)
                logs.push_back(e.substr(4));
        return logs;
    }

    std::vector<std::string> Events;
    unsigned ExitCode = 0;
    std::function<void(const char*)> OnLog;
};
