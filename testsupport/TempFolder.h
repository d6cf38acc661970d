#pragma once
// A folder of the test's own under the system's temporary folder. A fixed
// name is shared by two suites that run at once (the normal and the
// sanitizer build, two checkouts): each then removes the other's files.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

inline std::filesystem::path MakeTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder from " + pattern);
    return pattern;
}
