#pragma once
// A test's own folder for a peer's files, named after the process and the
// running test and removed however the test ends.
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

struct TScratch {
    explicit TScratch(const std::string& prefix)
        : dir(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(dir);
    }
    ~TScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;
    std::filesystem::path dir;
};
