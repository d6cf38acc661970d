#pragma once
// How the suite's FE programs talk to the runner: CP1251 lines on standard
// output, " <SMPB> n" (steps of the run) and " <PPB> k text" (step k done)
// progress lines, "exit" on standard input to stop, and the exit codes
// (1000 done, 999 stopped, small codes for bad input). Under MPI rank 0
// alone talks; the stop request reaches every rank.
#include <string>

// The exit codes of the chain.
enum TRunCode : unsigned {
    kRunDone = 1000,
    kRunStopped = 999,
    kRunBadCommandLine = 1,
    kRunBadInput = 2,
    kRunNotComputed = 3,
    kRunSolverFailed = 4,
    kRunWriteFailed = 5,
};

// The value after a key on a command line ("-prjname stem"); empty when
// the key is missing.
std::string CommandOption(int argc, char** argv, const char* key);

// Rank 0's code on every rank (the code itself outside MPI); collective.
unsigned AgreedCode(unsigned code);

// The process status a code ends with (the runner reads codes modulo 256).
int RunStatus(unsigned code);

class TRunProtocol {
public:
    explicit TRunProtocol(std::string name) : name(std::move(name)) {}

    void Log(const std::string& line) const;
    void Steps(int count) const;
    void StepDone(int step, const std::string& text) const;
    // Collective under MPI: every rank must call it at the same point.
    bool StopRequested();
    // Logs the reason and answers the status of the code.
    int Fail(unsigned code, const std::string& why) const;
    // Logs the reason and answers the code itself, for a run that ends later.
    unsigned Refuse(unsigned code, const std::string& why) const;
    bool IsMaster() const;

private:
    std::string name;
    std::string seen;
    bool stop = false;
};
