// Solver lines relayed into a monitor that only counts: the cost of the
// output protocol per line, from the chunks a pipe gives (1023 bytes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "SolverMonitor.h"
#include "SolverOutput.h"
#include "SolverRunner.h"

namespace {

class TCountingMonitor : public TSolverMonitor {
public:
    void AddLogLine(const char*) override { ++Lines; }
    void SetProgressRange(int) override { ++Lines; }
    void SetProgressPosition(int, const char*) override { ++Lines; }
    void SetExitCode(unsigned) override {}
    void SetFinished() override {}
    void Beep() override {}
    long Lines = 0;
};

// Every tenth line a position line, the others log lines, ended by CR LF.
std::string SolverText(long lines)
{
    std::string text;
    for (long i = 0; i < lines; ++i)
        text += i % 10 == 0 ? " <PPB> " + std::to_string(i) + " Сборка матрицы\r\n"
                            : "Итерация " + std::to_string(i) + " невязка 1.0E-06\r\n";
    return text;
}

void RelaySolverLines(benchmark::State& state)
{
    const std::string text = SolverText(state.range(0));
    for (auto _ : state) {
        TCountingMonitor monitor;
        TSolverOutputParser parser(monitor);
        for (std::size_t at = 0; at < text.size(); at += 1023)
            parser.Feed(text.data() + at, std::min<std::size_t>(1023, text.size() - at));
        parser.Finish();
        benchmark::DoNotOptimize(monitor.Lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(RelaySolverLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same through the pipe of a real child that floods its output.
void RunFloodingSolver(benchmark::State& state)
{
    const std::vector<std::string> arguments{"Tesvik", "flood:" + std::to_string(state.range(0))};
    for (auto _ : state) {
        TCountingMonitor monitor;
        monitor.KeepRunning = true;
        const unsigned code = RunSolverProcess(monitor, KESTRUNE_SCRIPT_CHILD, arguments);
        if (code != SolverNormalEnd || monitor.Lines != state.range(0))
            state.SkipWithError("the flood did not arrive whole");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RunFloodingSolver)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
