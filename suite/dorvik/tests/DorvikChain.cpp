/*
 * Fixture helpers that write the pipeline to a data file, run the solver on it and read its modes
 * back, with free functions to set masses and to flatten or compare shapes. The steps meet in
 * files named after Base(), so RunWithInput needs the data file an earlier RunModal left, and
 * Modes reads the latest results.
 */
#include "DorvikChain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "DynLib.h"
#include "Mass.h"
#include "SolverRunner.h"

bool TRecordingMonitor::Logged(const std::string& part) const
{
    return std::any_of(Logs.begin(), Logs.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

void DorvikChain::SetUp()
{
    TesvikChain::SetUp();
    Document.SetPathName((Base() + ".kep").c_str());
}

unsigned DorvikChain::RunModal(int modes, const std::vector<std::string>& options)
{
    Pipeline.cForm = modes > 0 ? modes : 0x7FFFFFFF;
    const std::string dat = Base() + ".dat";
    EXPECT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 2));
    // Monitor serves all runs of a test: the flag is raised anew, while its logs pile up.
    Monitor.KeepRunning = true;
    std::vector<std::string> arguments{"Dorvik", dat};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunSolverProcess(Monitor, DORVIK_PROGRAM, arguments);
}

int DorvikChain::RunWithInput(const std::string& input)
{
    const std::string dat = Base() + ".dat";
    const std::string in = (Dir / "stdin").string();
    // The temporary stream closes at the semicolon, so the input is on disk before the shell opens
    // it.
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = std::string("'") + DORVIK_PROGRAM + "' '" + dat + "' 0 < '" + in + "' > '" +
                                (Dir / "stdout").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(Dir / "stdout", std::ios::binary);
    Output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    // Only the low 8 bits survive: 999 arrives as 231. An end other than a normal exit gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<TResFreq> DorvikChain::Modes(bool frequencies)
{
    auto modes = std::make_unique<TResFreq>(Base(), &Document);
    // ASSERT_TRUE needs a void function, so a failed read is recorded and the object still
    // returned.
    EXPECT_TRUE(modes->ReadHeader(frequencies));
    return modes;
}

void AddPointMasses(TSuperElement& run, float mass)
{
    // Both end sections are skipped: a count of 4 visits 1 and 2, a count below 3 none.
    for (std::int32_t i = 1; i + 1 < run.GetSectionCount(); ++i) {
        TDynLib* point = run.GetSection(i)->GetOrCreateDynLib();
        for (int d = 0; d < 3; ++d)
            point->Switches[d] = 1;
        run.GetSection(i)->GetOrCreateMass()->MassM = mass;
    }
}

std::vector<float> ModeList(TResFreq& modes)
{
    std::vector<float> out;
    for (std::int32_t k = 0; k < modes.GetModeCount(); ++k) {
        out.push_back(modes.GetFrequency(k));
        // Must precede GetModeValues, which gives the values of the mode last read.
        EXPECT_TRUE(modes.ReadMode(k));
        const TDynamicDofValues& v = modes.GetModeValues();
        for (int d = 0; d < 6; ++d) {
            out.insert(out.end(), v.Nodes[d].begin(), v.Nodes[d].end());
            for (const auto& run : v.Points[d])
                out.insert(out.end(), run.begin(), run.end());
        }
    }
    return out;
}

double Mac(const std::vector<double>& a, const std::vector<double>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // Squaring drops sign and scale: {1, 2} against {-2, -4} gives 100 / (5 * 20) = 1. An empty or
    // zero shape gives 0, not a division by zero.
    return aa > 0.0 && bb > 0.0 ? ab * ab / (aa * bb) : 0.0;
}

std::string DorvikChain::Log() const
{
    std::string text;
    for (const std::string& line : Monitor.Logs)
        text += line + "\n";
    return text;
}
