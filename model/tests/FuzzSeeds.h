#pragma once
// The fuzz targets start from seeds this program writes (or, for the layouts
// it only reads, that the tests compose). A seed that no longer matches fails
// its test; KESTRUNE_WRITE_SEEDS=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline void ExpectFuzzSeed(const std::string& bytes, const char* seed)
{
    const std::filesystem::path path = std::filesystem::path(KESTRUNE_FUZZ_SEEDS) / seed;
    const char* renew = std::getenv("KESTRUNE_WRITE_SEEDS");
    if (renew != nullptr && std::string(renew) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, stored) << seed << " is not what the program writes: renew with KESTRUNE_WRITE_SEEDS=1";
}
