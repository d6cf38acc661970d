/*
 * Fits the time history analysis into the run that DynamicSolverMain drives through TYeldenRun.
 * Start must come first, because it creates the Analysis the other steps use.
 */
#include "YeldenMain.h"

#include <memory>

#include "DynamicAnalysis.h"
#include "DynamicSolverMain.h"

namespace {
class TYeldenRun : public TDynamicSolverRun {
public:
    const char* ResponseCaption() const override { return "Отклики по формам"; }
    const char* CombinationCaption() const override { return "Интегрирование по времени"; }
    TModalResponses& Start(TPipeline& pipeline) override
    {
        Analysis = std::make_unique<TDynamicAnalysis>(pipeline);
        return *Analysis;
    }
    void LoadModes(const std::string& base) override { Analysis->LoadModes(base); }
    // Nothing to do here: Solve, called from Combine, finds the step responses and their maximum
    // in one go.
    void Respond() override {}
    void Combine() override { Analysis->Solve(); }
    bool Write(const std::string& base) override { return Analysis->WriteFiles(base); }

private:
    std::unique_ptr<TDynamicAnalysis> Analysis;
};
} // namespace

int YeldenMain(int argc, char** argv, std::FILE* in, std::FILE* out)
{
    TYeldenRun run;
    return DynamicSolverMain(argc, argv, in, out, run);
}
