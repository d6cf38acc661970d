#include "ResultFiles.h"

#include <filesystem>
#include <system_error>

#include "CaseTables.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "PathNames.h"
#include "ResultMessages.h"

std::string FindFileNoCase(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_regular_file(fs::path(Cp1251ToUtf8(path)), error))
        return path;
    const std::string name = GetFileNamePart(path.c_str());
    const std::string folder = path.substr(0, path.size() - name.size());
    const fs::path osFolder(folder.empty() ? std::string(".") : Cp1251ToUtf8(folder));
    for (fs::directory_iterator it(osFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = Utf8ToCp1251(it->path().filename().string());
        if (CompareNoCase(candidate.c_str(), name.c_str()) == 0 && it->is_regular_file(error))
            return folder + candidate;
    }
    return std::string();
}

bool ResultFileExists(const std::string& basePath, const char* extension)
{
    return !FindFileNoCase(basePath + extension).empty();
}

namespace {
struct TResultFileSet {
    const char* Recognised[3];
    const char* Travelling[9];
};
const TResultFileSet ResultFileSets[5] = {
    {{".rsta", nullptr}, {".apu", ".ite", ".iterout", ".rsta", ".lsta", ".prtc", ".bindat", nullptr}},
    {{".hfr", ".frm", nullptr}, {".hfr", ".frm", ".flx", ".flr", ".mse", ".F07", ".XS", ".prtf", nullptr}},
    {{".rsei", nullptr}, {".acs", ".rsei", ".lsei", ".prts", ".smlf", nullptr}},
    {{".rvib", nullptr}, {".rvib", ".prtv", nullptr}},
    {{".rdyn", nullptr}, {".rdyn", ".prtd", ".ldyn", nullptr}},
};
const TResultFileSet* FindSet(int kind)
{
    return kind >= 1 && kind <= 5 ? &ResultFileSets[kind - 1] : nullptr;
}
} // namespace

bool HasResultFiles(int kind, const std::string& basePath)
{
    const TResultFileSet* set = FindSet(kind);
    if (set == nullptr)
        return false;
    for (const char* const* extension = set->Recognised; *extension != nullptr; ++extension)
        if (!ResultFileExists(basePath, *extension))
            return false;
    return true;
}

bool CheckResultSetWhole(int kind, const std::string& basePath, bool withSprings)
{
    namespace fs = std::filesystem;
    static const char* const Keys[5] = {".rsta", ".hfr", ".rsei", ".rvib", ".rdyn"};
    static const char* const Companions[5][3] = {
        {".lsta", ".apu", nullptr}, {".frm", nullptr}, {".lsei", nullptr}, {nullptr}, {".ldyn", nullptr}};
    if (kind < 1 || kind > 5)
        return false;
    const std::string key = FindFileNoCase(basePath + Keys[kind - 1]);
    std::error_code error;
    const fs::file_time_type keyTime = fs::last_write_time(Cp1251ToUtf8(key), error);
    if (key.empty() || error)
        return false;
    for (const char* const* extension = Companions[kind - 1]; *extension != nullptr; ++extension) {
        if (kind == 1 && !withSprings && std::string(*extension) == ".apu")
            continue;
        const std::string companion = FindFileNoCase(basePath + *extension);
        if (companion.empty()) {
            RefuseResultFile(basePath, *extension, "Набор результатов неполон: нет файла");
            return false;
        }
        // A solver writes the main file first and publishes it last, so a
        // companion older than it stayed from another calculation.
        const fs::file_time_type time = fs::last_write_time(Cp1251ToUtf8(companion), error);
        if (error || time < keyTime) {
            RefuseResultFile(basePath, *extension, "Набор результатов неполон: файл старше основного файла результатов");
            return false;
        }
    }
    return true;
}

const char* const* GetResultFileExtensions(int kind)
{
    const TResultFileSet* set = FindSet(kind);
    return set != nullptr ? set->Travelling : nullptr;
}

void CopyResultFiles(int kind, const std::string& oldBasePath, const std::string& newBasePath)
{
    const char* const* extensions = GetResultFileExtensions(kind);
    if (extensions == nullptr)
        return;
    for (; *extensions != nullptr; ++extensions) {
        const std::string source = FindFileNoCase(oldBasePath + *extensions);
        if (source.empty())
            continue;
        const std::string target = newBasePath + *extensions;
        // Saving under the same name must not copy a file onto itself.
        std::error_code error;
        if (std::filesystem::equivalent(Cp1251ToUtf8(source), Cp1251ToUtf8(target), error))
            continue;
        CopyFileOverwrite(source.c_str(), target.c_str());
    }
}

// A regular file (not a folder or anything else of the name) made writable
// by its owner and removed; a missing one is no error.
void RemoveResultFile(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path name(Cp1251ToUtf8(path));
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(name, error)))
        return;
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    fs::remove(name, error);
}

void DeleteResultFiles(int kind, const std::string& basePath)
{
    const char* const* extensions = GetResultFileExtensions(kind);
    if (extensions == nullptr)
        return;
    for (; *extensions != nullptr; ++extensions)
        RemoveResultFile(basePath + *extensions);
}
