#include "SolverFolder.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <sys/stat.h>

#include "CaseTables.h"
#include "Cp1251.h"
#include "PosixFileSystem.h"
#include "SolverWorkFiles.h"

namespace {
std::string LowerName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    StrToLower(name.data());
    return name;
}

const std::vector<std::string> NoPaths;
} // namespace

namespace {

// A folder whose time of change lies this far before its listing is taken
// as unchanged while that time stays: file times are coarse (a clock tick,
// two seconds on FAT), so a change in the same tick as the listing would
// leave the time as it was.
constexpr std::int64_t QuietNanoseconds = 3'000'000'000;

struct TListing {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::int64_t Changed = 0; // the folder's time of change (of its entries), ns
    std::int64_t Listed = 0;  // when it was listed, ns
    std::shared_ptr<const TSolverFolder::TNames> Names;
};

std::int64_t Nanoseconds(const timespec& time)
{
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::mutex ListingsLock;
std::unordered_map<std::string, TListing>& Listings()
{
    static std::unordered_map<std::string, TListing> listings;
    return listings;
}

std::shared_ptr<const TSolverFolder::TNames> ListFolder(const std::string& prefix)
{
    const std::string folder = prefix.empty() ? std::string(".") : Cp1251ToUtf8(prefix);
    struct stat info {};
    const bool known = ::stat(folder.c_str(), &info) == 0;
    const std::int64_t changed = known ? Nanoseconds(info.st_mtim) : 0;
    if (known) {
        std::lock_guard<std::mutex> lock(ListingsLock);
        const auto found = Listings().find(folder);
        if (found != Listings().end() && found->second.Device == info.st_dev && found->second.Inode == info.st_ino &&
            found->second.Changed == changed && found->second.Listed - changed >= QuietNanoseconds)
            return found->second.Names;
    }
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::vector<std::string> entries;
    PosixListFolder(folder.c_str(), entries);
    auto names = std::make_shared<TSolverFolder::TNames>();
    for (const std::string& entry : entries) {
        const std::string name = Utf8ToCp1251(entry);
        (*names)[LowerName(name)].push_back(prefix + name);
    }
    if (known) {
        std::lock_guard<std::mutex> lock(ListingsLock);
        // A handful of folders a session; a long one that opened many
        // starts again rather than grows.
        if (Listings().size() >= 32)
            Listings().clear();
        Listings()[folder] = TListing{info.st_dev, info.st_ino, changed, Nanoseconds(now), names};
    }
    return names;
}

} // namespace

TSolverFolder::TSolverFolder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    Prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    Names = ListFolder(Prefix);
}

const std::vector<std::string>& TSolverFolder::Find(const std::string& path) const
{
    const auto found = Names->find(LowerName(path));
    return found == Names->end() ? NoPaths : found->second;
}

std::FILE* TSolverFolder::Open(const std::string& path, const char* mode) const
{
    const std::vector<std::string>& paths = Find(path);
    return paths.empty() ? nullptr : OpenSolverFile(paths.front(), mode);
}

void TSolverFolder::Delete(const std::string& path)
{
    const std::string key = LowerName(path);
    const auto found = Names->find(key);
    if (found == Names->end())
        return;
    for (const std::string& onDisk : found->second)
        DeleteSolverFile(onDisk);
    // The shared listing stays as it was; the deletion changed the folder's
    // time, so the next listing is taken afresh.
    auto names = std::make_shared<TNames>(*Names);
    names->erase(key);
    Names = std::move(names);
}

std::string ThermalDisplacementsName(const std::string& stem)
{
    return stem + "_therm_displ.001";
}

std::FILE* OpenThermalDisplacements(const std::string& stem)
{
    return TSolverFolder(stem).Open(ThermalDisplacementsName(stem), "rb");
}

bool ThermalDisplacementsExist(const std::string& stem)
{
    std::FILE* file = OpenThermalDisplacements(stem);
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

std::int32_t ThermalResultBit(const std::string& stem)
{
    return ThermalDisplacementsExist(stem) ? 0x20 : 0;
}
