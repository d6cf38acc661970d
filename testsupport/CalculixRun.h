// Runs of the CalculiX peer for the solvers' tests: the tests skip where
// ccx is not installed, and a failed run shows the peer's own log.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

inline bool HasCalculix()
{
    return std::system("command -v ccx > /dev/null 2>&1") == 0;
}

// Writes deck as dir/job.inp and runs ccx on it; the results are in
// dir/job.dat. A failed run adds a test failure carrying the log.
inline bool RunCalculix(const std::filesystem::path& dir, const std::string& job, const std::string& deck)
{
    std::ofstream(dir / (job + ".inp")) << deck;
    const std::string command = "cd '" + dir.string() + "' && ccx " + job + " > " + job + ".log 2>&1";
    if (std::system(command.c_str()) == 0)
        return true;
    std::ifstream log(dir / (job + ".log"));
    ADD_FAILURE() << "ccx " << job << " failed:\n"
                  << std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return false;
}

// A solver chain fixture that needs the peer: skipped before the chain is set up.
template <class Chain>
class CalculixChain : public Chain {
protected:
    void SetUp() override
    {
        if (!HasCalculix())
            GTEST_SKIP() << "ccx is not installed";
        Chain::SetUp();
    }
};
