#pragma once
// Pipelines built in code, written as the data file of a modal run, solved
// by the Dorvik program through the program's solver runner, and read back
// by the program's modal results.
#include <memory>
#include <string>
#include <vector>

#include "ResFreq.h"
#include "SolverMonitor.h"
#include "TesvikChain.h"

// What the runner reports, as the monitor window would get it.
class TRecordingMonitor : public TSolverMonitor {
public:
    void AddLogLine(const char* text) override { Logs.emplace_back(text); }
    void SetProgressRange(int maximum) override { Ranges.push_back(maximum); }
    void SetProgressPosition(int position, const char*) override { Positions.push_back(position); }
    void SetExitCode(unsigned) override {}
    void SetFinished() override {}
    void Beep() override {}
    bool Logged(const std::string& part) const;

    std::vector<std::string> Logs;
    std::vector<int> Ranges;
    std::vector<int> Positions;
};

class DorvikChain : public TesvikChain {
protected:
    void SetUp() override;
    // Writes the data file for the modal run with cForm modes (0: not
    // given) and runs the program with the arguments after the file's
    // path; answers the runner's code (1000 a normal end).
    unsigned RunModal(int modes, const std::vector<std::string>& options = {"0"});
    // The program straight from the shell with input on its standard input;
    // answers its 8-bit exit status.
    int RunWithInput(const std::string& input);
    std::unique_ptr<TResFreq> Modes(bool frequencies = true);
    // The log lines of the runs so far, for failure messages.
    std::string Log() const;

    TRecordingMonitor Monitor;
};

// A dynamic point (X, Y, Z) with a mass (t) at every inner section of a run.
void AddPointMasses(TSuperElement& run, float mass);
// Every mode's frequency and its values over the dynamic DOF, in one list.
std::vector<float> ModeList(TResFreq& modes);

// The modal assurance criterion of two shapes.
double Mac(const std::vector<double>& a, const std::vector<double>& b);
