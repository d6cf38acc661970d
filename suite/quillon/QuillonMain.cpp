/*
 * Runs the seismic solver by handing DynamicSolverMain an adapter that forwards its stages to one
 * TSeismicAnalysis.
 */
#include "QuillonMain.h"

#include <memory>

#include "DynamicSolverMain.h"
#include "SeismicAnalysis.h"

namespace {
class TQuillonRun : public TDynamicSolverRun {
public:
    const char* ResponseCaption() const override { return "Отклики по формам"; }
    const char* CombinationCaption() const override { return "Суммирование откликов"; }
    // Must come before the other stages, which dereference Analysis. Settings the analysis refuses
    // throw from here.
    TModalResponses& Start(TPipeline& pipeline) override
    {
        Analysis = std::make_unique<TSeismicAnalysis>(pipeline);
        return *Analysis;
    }
    void LoadModes(const std::string& base) override { Analysis->LoadModes(base); }
    // Empty because CombineActions computes each action's response itself before taking the
    // maxima.
    void Respond() override {}
    void Combine() override { Analysis->CombineActions(); }
    bool Write(const std::string& base) override { return Analysis->WriteFiles(base); }

private:
    std::unique_ptr<TSeismicAnalysis> Analysis;
};
} // namespace

int QuillonMain(int argc, char** argv, std::FILE* in, std::FILE* out)
{
    TQuillonRun run;
    return DynamicSolverMain(argc, argv, in, out, run);
}
