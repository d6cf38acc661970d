#include "GridDoc.h"

#include <cstdint>

#include "GridModel.h"
#include "SolverWorkFiles.h"

const char* const GridResultSuffixes[6] = {"_res.001", "_displ.001", "_stress.001", "_pstress.001", "_strain.001",
                                           "_pstrain.001"};


TGridDoc::~TGridDoc()
{
    for (CGridModel* model : Models)
        delete model;
    Assemblies.DeleteItems();
}

namespace {
// The first step begins with the programs' release number.
bool ReadFirstStep(const std::string& path)
{
    std::FILE* file = OpenSolverFile(path, "rb");
    if (file == nullptr)
        return false;
    std::int32_t release = 0;
    const bool read = std::fread(&release, sizeof release, 1, file) == 1;
    std::fclose(file);
    return read;
}
} // namespace

bool TGridDoc::ReadResultSteps()
{
    if (Fitting == nullptr)
        return ReadFirstStep(PathStem + "_res.001");
    // A fitting's results lie under the suffix of its variant.
    for (const char* variant : VariantSuffixes)
        if (ReadFirstStep(PathStem + variant + "_res.001"))
            return true;
    return false;
}

void TGridDoc::DeleteSolverFiles()
{
    if (Fitting != nullptr) {
        for (const char* variant : VariantSuffixes)
            DeleteWorkFiles(PathStem + variant);
        return;
    }
    for (const char* suffix : GridResultSuffixes)
        DeleteSolverFile(PathStem + suffix);
}

void TGridDoc::DeleteResults(std::int32_t)
{
    if (Fitting == nullptr)
        return;
    DeleteVariantWorkFiles(PathStem);
    for (const char* variant : VariantSuffixes)
        DeleteSolverFile(PathStem + variant + "_res.001");
}
