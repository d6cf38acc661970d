#pragma once
// What the solver runner and the calculation thread need of the monitor of
// the current run. The window implements it by queued calls onto the user
// interface thread, so every operation may be called from the thread of the
// run; tests use a recording fake. Texts are 8-bit (CP1251).
#include <atomic>

class TSolverMonitor {
public:
    virtual ~TSolverMonitor() = default;
    virtual void AddLogLine(const char* text) = 0;
    // 0 hides the progress bar, any other value shows it with range 0..maximum.
    virtual void SetProgressRange(int maximum) = 0;
    // Shows the bar at the position with the step's caption.
    virtual void SetProgressPosition(int position, const char* caption) = 0;
    virtual void SetExitCode(unsigned code) = 0;
    // The finished state: KeepRunning cleared, the button reads "OK".
    virtual void SetFinished() = 0;
    virtual void Beep() = 0;
    // The window's caption; a monitor without one passes it over.
    virtual void SetCaption(const char*) {}

    // True while the run may go on; the user interface thread clears it.
    std::atomic<bool> KeepRunning{false};
};
