#include "PreviousResults.h"

#include <algorithm>
#include <cstdio>

#include "Cp1251.h"

namespace {
// What the solvers write under a prefix that a later read takes as results.
const char* const ResultFileSuffixes[] = {"_DISPL.001", "_STRESS.001", "_res.001", "_react.001",
                                          "_strain.001", "_pstrain.001", "_pstress.001"};

std::string Aside(const std::string& path)
{
    return path + ".previous";
}

bool Exists(const std::string& path)
{
    if (std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "rb")) {
        std::fclose(file);
        return true;
    }
    return false;
}
} // namespace

void TPreviousResults::AddResultFiles(std::vector<std::string>& paths, const std::string& prefix)
{
    for (const char* suffix : ResultFileSuffixes)
        paths.push_back(prefix + suffix);
}

TPreviousResults::TPreviousResults(std::vector<std::string> paths) : m_Paths(std::move(paths))
{
    std::sort(m_Paths.begin(), m_Paths.end());
    m_Paths.erase(std::unique(m_Paths.begin(), m_Paths.end()), m_Paths.end());
    for (const std::string& path : m_Paths) {
        if (!Exists(path))
            continue;
        std::remove(Cp1251ToUtf8(Aside(path)).c_str());
        if (std::rename(Cp1251ToUtf8(path).c_str(), Cp1251ToUtf8(Aside(path)).c_str()) == 0)
            m_Moved.push_back(path);
    }
}

TPreviousResults::~TPreviousResults()
{
    if (!m_Done)
        Restore();
}

void TPreviousResults::Keep()
{
    m_Done = true;
    for (const std::string& path : m_Moved)
        std::remove(Cp1251ToUtf8(Aside(path)).c_str());
}

bool TPreviousResults::Restore()
{
    m_Done = true;
    for (const std::string& path : m_Paths)
        std::remove(Cp1251ToUtf8(path).c_str());
    bool any = false;
    for (const std::string& path : m_Moved)
        any = std::rename(Cp1251ToUtf8(Aside(path)).c_str(), Cp1251ToUtf8(path).c_str()) == 0 || any;
    return any;
}

bool TPreviousResults::Brought(const std::string& suffix) const
{
    return std::any_of(m_Moved.begin(), m_Moved.end(), [&](const std::string& path) {
        return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}
