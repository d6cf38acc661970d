// Runs of the CalculiX peer for the solvers' tests: the tests skip where
// ccx is not installed, and a failed run shows the peer's own log.
#pragma once

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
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

// The displacements a *NODE PRINT of U wrote into a .dat file, by node;
// every other table and line is passed over.
inline std::map<int, std::array<double, 3>> ReadCalculixDisplacements(const std::filesystem::path& dat)
{
    std::ifstream file(dat);
    std::map<int, std::array<double, 3>> read;
    // Only the displacement tables: the stress tables' rows start with
    // numbers too.
    bool inTable = false;
    for (std::string line; std::getline(file, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isalpha(static_cast<unsigned char>(line[first])) != 0) {
            inTable = line.find("displacements") != std::string::npos;
            continue;
        }
        std::istringstream in(line);
        int n = 0;
        std::array<double, 3> u{};
        if (inTable && in >> n >> u[0] >> u[1] >> u[2])
            read[n] = u;
    }
    return read;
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
