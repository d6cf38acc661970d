#include "PreviousResults.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "CaseTables.h"
#include "Cp1251.h"
#include "PosixFileSystem.h"

namespace {
// Numbered by superelement or member: the three digits follow.
const char* const NumberedResults[] = {"_displ.", "_stress.", "_strain.", "_pstrain.", "_pstress.", "_eigform."};
const char* const SingleResults[] = {"_res.001", "_react.001", "_initstrain.001", ".f13",
                                     "_mse.txt", "_limitload.txt", ".report"};
// What says nothing of the results by itself.
const char* const IndexOnly[] = {"_res.001", ".report"};

std::string Lower(std::string text)
{
    StrToLower(text.data());
    return text;
}

std::string Aside(const std::string& path)
{
    return path + ".previous";
}

bool Rename(const std::string& from, const std::string& to)
{
    return std::rename(Cp1251ToUtf8(from).c_str(), Cp1251ToUtf8(to).c_str()) == 0;
}

void Remove(const std::string& path)
{
    std::remove(Cp1251ToUtf8(path).c_str());
}

bool IsIndexOnly(const std::string& path)
{
    const std::string lower = Lower(path);
    return std::any_of(std::begin(IndexOnly), std::end(IndexOnly), [&](const char* tail) {
        const std::size_t size = std::strlen(tail);
        return lower.size() >= size && lower.compare(lower.size() - size, size, tail) == 0;
    });
}
} // namespace

bool TPreviousResults::IsResultTail(const std::string& tail)
{
    const std::string lower = Lower(tail);
    for (const char* single : SingleResults)
        if (lower == single)
            return true;
    for (const char* numbered : NumberedResults) {
        const std::size_t size = std::strlen(numbered);
        if (lower.size() == size + 3 && lower.compare(0, size, numbered) == 0 &&
            std::all_of(lower.begin() + static_cast<std::ptrdiff_t>(size), lower.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            return true;
    }
    return false;
}

std::vector<std::string> TPreviousResults::ResultFilesOnDisk() const
{
    std::vector<std::string> paths;
    for (const std::string& prefix : m_Prefixes) {
        const std::size_t slash = prefix.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
        const std::string stem = Lower(prefix.substr(folder.size()));
        std::vector<std::string> names;
        PosixListFolder(folder.empty() ? "." : Cp1251ToUtf8(folder).c_str(), names);
        for (const std::string& utf8 : names) {
            const std::string name = Utf8ToCp1251(utf8);
            if (name.size() > stem.size() && Lower(name.substr(0, stem.size())) == stem &&
                IsResultTail(name.substr(stem.size())))
                paths.push_back(folder + name);
        }
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

TPreviousResults::TPreviousResults(std::vector<std::string> prefixes) : m_Prefixes(std::move(prefixes))
{
    for (const std::string& path : ResultFilesOnDisk()) {
        Remove(Aside(path));
        if (Rename(path, Aside(path)))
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
        Remove(Aside(path));
}

void TPreviousResults::KeepUnwritten()
{
    m_Done = true;
    std::vector<std::string> written;
    for (const std::string& path : ResultFilesOnDisk())
        written.push_back(Lower(path));
    std::sort(written.begin(), written.end());
    for (const std::string& path : m_Moved)
        if (std::binary_search(written.begin(), written.end(), Lower(path)))
            Remove(Aside(path));
        else
            Rename(Aside(path), path);
}

bool TPreviousResults::Restore()
{
    m_Done = true;
    for (const std::string& path : ResultFilesOnDisk())
        Remove(path);
    bool any = false;
    for (const std::string& path : m_Moved)
        if (Rename(Aside(path), path) && !IsIndexOnly(path))
            any = true;
    return any;
}
