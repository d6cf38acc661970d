/*
 * Locates, checks, copies and removes the group of files that an analysis leaves under a common
 * base path. Two tables indexed by kind - 1 drive it: one lists the extensions of a set, the other
 * its main file, after which the seal is named. Lookups go through FindFileNoCase, so callers work
 * with the spelling found on disk. Paths arrive in code page 1251, are turned into UTF-8 for
 * std::filesystem, and names read from a folder are turned back.
 */
#include "ResultFiles.h"

#include <filesystem>
#include <system_error>

#include "CaseTables.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "PathNames.h"
#include "ResultMessages.h"
#include "ResultSetSeal.h"

std::string FindFileNoCase(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_regular_file(fs::path(Cp1251ToUtf8(path)), error))
        return path;
    const std::string name = GetFileNamePart(path.c_str());
    // The folder keeps its trailing separator, so folder + candidate is a full path again:
    // "out/job.f07" splits into "out/" and "job.f07", and a file "job.F07" comes back as
    // "out/job.F07".
    const std::string folder = path.substr(0, path.size() - name.size());
    // A bare name has no folder part, and an empty path cannot be iterated, so the current folder
    // is searched.
    const fs::path osFolder(folder.empty() ? std::string(".") : Cp1251ToUtf8(folder));
    // The error_code forms do not throw: a folder that is absent or unreadable ends the search
    // with the empty result.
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
    // The loops stop at nullptr, so a row needs room for it: the modal row has nine extensions and
    // fills all ten places.
    const char* Travelling[10];
};
// The seal (main file + ".set") travels with its set.
const TResultFileSet ResultFileSets[5] = {
    {{".rsta", nullptr}, {".apu", ".ite", ".iterout", ".rsta", ".lsta", ".prtc", ".bindat", ".rsta.set", nullptr}},
    {{".hfr", ".frm", nullptr}, {".hfr", ".frm", ".flx", ".flr", ".mse", ".F07", ".XS", ".prtf", ".hfr.set", nullptr}},
    {{".rsei", nullptr}, {".acs", ".rsei", ".lsei", ".prts", ".smlf", ".rsei.set", nullptr}},
    {{".rvib", nullptr}, {".rvib", ".prtv", ".rvib.set", nullptr}},
    {{".rdyn", nullptr}, {".rdyn", ".prtd", ".ldyn", ".rdyn.set", nullptr}},
};
// Same order as ResultFileSets; both are indexed by kind - 1.
const char* const MainFiles[5] = {".rsta", ".hfr", ".rsei", ".rvib", ".rdyn"};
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
    static const char* const Companions[5][3] = {
        {".apu", nullptr}, {".frm", nullptr}, {nullptr}, {nullptr}, {nullptr}};
    // The range test comes first because it guards the table lookups. A missing main file gives
    // false without a message, unlike the refusals below.
    if (kind < 1 || kind > 5 || FindFileNoCase(basePath + MainFiles[kind - 1]).empty())
        return false;
    for (const char* const* extension = Companions[kind - 1]; *extension != nullptr; ++extension) {
        if (kind == 1 && !withSprings && std::string(*extension) == ".apu")
            continue;
        if (FindFileNoCase(basePath + *extension).empty()) {
            RefuseResultFile(basePath, *extension, "Набор результатов неполон: нет файла");
            return false;
        }
    }
    // File times do not survive a copy; the seal says which bytes belong
    // together. A set of an earlier release has none and is judged by its
    // files and their readers alone.
    std::string broken;
    // Any state but Broken passes. The text put into broken stands in the message where an
    // extension would.
    if (CheckResultSetSeal(basePath, MainFiles[kind - 1], &broken) == ESealState::Broken) {
        RefuseResultFile(basePath, broken.c_str(), "Набор результатов неполон: файл другого расчёта");
        return false;
    }
    return true;
}

void SettleResultFiles(int kind, const std::string& basePath)
{
    const TResultFileSet* set = FindSet(kind);
    if (set == nullptr || basePath.empty())
        return;
    // The span carries its own length, so the closing nullptr is not counted: the static set gives
    // 8.
    std::size_t count = 0;
    while (set->Travelling[count] != nullptr)
        ++count;
    SettleResultSet(basePath, MainFiles[kind - 1], std::span<const char* const>(set->Travelling, count));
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
        // The copy takes the table's spelling of the extension, so a source ending in ".f07"
        // becomes ".F07".
        const std::string target = newBasePath + *extensions;
        // Saving under the same name must not copy a file onto itself.
        std::error_code error;
        // For a target that does not exist yet equivalent gives false, and the copy goes ahead.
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
    // The solver may write a name in another case than the project's.
    const std::string found = FindFileNoCase(path);
    if (found.empty())
        return;
    const fs::path name(Cp1251ToUtf8(found));
    std::error_code error;
    // symlink_status does not follow links, so a link to a regular file passes the search above
    // but is left in place here.
    if (!fs::is_regular_file(fs::symlink_status(name, error)))
        return;
    // Has to come before remove, since Windows can refuse to delete a read-only file.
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
