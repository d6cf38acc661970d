#pragma once
// The command line and protocol the solvers on the modal run's modes share:
// reading the data file, the modes, the responses, their combination and
// the files, five steps, "exit" between them, the exit codes.
#include <cstdio>
#include <memory>
#include <string>

class TPipeline;
class TModalResponses;

class TDynamicSolverRun {
public:
    virtual ~TDynamicSolverRun() = default;
    // The captions of steps 3 and 4.
    virtual const char* ResponseCaption() const = 0;
    virtual const char* CombinationCaption() const = 0;
    // Throws ETesvikModel for what the solver refuses.
    virtual TModalResponses& Start(TPipeline& pipeline) = 0;
    virtual void LoadModes(const std::string& base) = 0;
    virtual void Respond() = 0;
    virtual void Combine() = 0;
    virtual bool Write(const std::string& base) = 0;
};

int DynamicSolverMain(int argc, char** argv, std::FILE* in, std::FILE* out, TDynamicSolverRun& solver);
