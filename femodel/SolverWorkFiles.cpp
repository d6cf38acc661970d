/*
 * Builds file names from a path prefix, an optional variant suffix and a work-file suffix, and
 * deletes each through DeleteSolverFile. The bulk deletions ignore its result, so a missing or
 * undeletable file does not stop the rest.
 */
#include "SolverWorkFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Cp1251.h"

#define KESTRUNE_WORK_FILE_SUFFIXES                                                                                 \
    ".dat", ".met", ".tbl5", "_001.newdat", "_STAC.petscrc", "_STRARM.001", "_SBramdel.001", "_SQuendal.001",       \
        "_SJuniver.001", ".load", ".stiff", "_F.veltor", "_K.veltor", "_displ.veltor", "_newres.txt", "_react.001", \
        "_F.csr", ".f07", ".f08", ".f09", ".f10", ".f11", ".f12", ".f13", ".f14", ".f15", ".f16", ".f18", ".f19",   \
        ".run", "_grd.001", "_grd.run", "_seismic.001", "_seismic.001", "_squendal.all"

// An initializer shorter than the declared size would leave null pointers, which the deletion
// loops would append to a string; keep size and list in step.
const char* const WorkFileSuffixes[35] = {KESTRUNE_WORK_FILE_SUFFIXES};
const char* const VariantWorkFileSuffixes[40] = {
    KESTRUNE_WORK_FILE_SUFFIXES, "_displ.001", "_stress.001", "_pstress.001", "_strain.001", "_pstrain.001",
};
#undef KESTRUNE_WORK_FILE_SUFFIXES

const char* const VariantSuffixes[6] = {"", "_therm", "_ss", "_sa", "_as", "_aa"};

bool DeleteSolverFile(const std::string& path)
{
    const std::string name = Cp1251ToUtf8(path);
    struct stat info {};
    // lstat looks at a symbolic link itself, so a dangling link is still found and unlinked, and
    // the chmod below, which would follow a link, is kept to regular files.
    if (lstat(name.c_str(), &info) != 0)
        return false;
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        chmod(name.c_str(), info.st_mode | S_IWUSR);
    return unlink(name.c_str()) == 0;
}

std::FILE* OpenSolverFile(const std::string& path, const char* mode)
{
    return std::fopen(Cp1251ToUtf8(path).c_str(), mode);
}

void DeleteWorkFiles(const std::string& prefix)
{
    for (const char* suffix : WorkFileSuffixes)
        DeleteSolverFile(prefix + suffix);
}

void DeleteVariantWorkFiles(const std::string& prefix)
{
    // Tries 6 x 40 = 240 names; "_therm" with "_displ.001" gives the thermal displacement file.
    for (const char* variant : VariantSuffixes)
        for (const char* suffix : VariantWorkFileSuffixes)
            DeleteSolverFile(prefix + variant + suffix);
}
