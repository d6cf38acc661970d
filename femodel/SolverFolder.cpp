#include "SolverFolder.h"

#include <cstdio>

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

TSolverFolder::TSolverFolder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    Prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::vector<std::string> entries;
    PosixListFolder(Prefix.empty() ? "." : Cp1251ToUtf8(Prefix).c_str(), entries);
    for (const std::string& entry : entries) {
        const std::string name = Utf8ToCp1251(entry);
        Names[LowerName(name)].push_back(Prefix + name);
    }
}

const std::vector<std::string>& TSolverFolder::Find(const std::string& path) const
{
    const auto found = Names.find(LowerName(path));
    return found == Names.end() ? NoPaths : found->second;
}

std::FILE* TSolverFolder::Open(const std::string& path, const char* mode) const
{
    const std::vector<std::string>& paths = Find(path);
    return paths.empty() ? nullptr : OpenSolverFile(paths.front(), mode);
}

void TSolverFolder::Delete(const std::string& path)
{
    const auto found = Names.find(LowerName(path));
    if (found == Names.end())
        return;
    for (const std::string& onDisk : found->second)
        DeleteSolverFile(onDisk);
    Names.erase(found);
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
