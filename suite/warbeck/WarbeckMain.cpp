/*
 * Fits the vibration analysis into the shared dynamic solver driver by forwarding its steps to one
 * TVibrationAnalysis. Start creates that object and the later steps dereference it, so Start has
 * to run first.
 */
#include "WarbeckMain.h"

#include <memory>

#include "DynamicSolverMain.h"
#include "VibrationAnalysis.h"

namespace {
class TWarbeckRun : public TDynamicSolverRun {
public:
    const char* ResponseCaption() const override { return "Отклики по формам"; }
    const char* CombinationCaption() const override { return "Амплитуды колебаний"; }
    TModalResponses& Start(TPipeline& pipeline) override
    {
        Analysis = std::make_unique<TVibrationAnalysis>(pipeline);
        return *Analysis;
    }
    void LoadModes(const std::string& base) override { Analysis->LoadModes(base); }
    // Empty because Solve forms the responses and sums them in one pass for each frequency.
    void Respond() override {}
    void Combine() override { Analysis->Solve(); }
    bool Write(const std::string& base) override { return Analysis->WriteFiles(base); }

private:
    std::unique_ptr<TVibrationAnalysis> Analysis;
};
} // namespace

int WarbeckMain(int argc, char** argv, std::FILE* in, std::FILE* out)
{
    TWarbeckRun run;
    return DynamicSolverMain(argc, argv, in, out, run);
}
