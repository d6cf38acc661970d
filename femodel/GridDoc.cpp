#include "GridDoc.h"

#include <cstdint>

#include "GridModel.h"
#include "SolverWorkFiles.h"

const char* const GridResultSuffixes[6] = {"_res.001", "_displ.001", "_stress.001", "_pstress.001", "_strain.001",
                                           "_pstrain.001"};

namespace {
// Creates the file as text, hands it to the writer and closes it; false when
// it cannot be created or a write failed.
template <class Write> bool WriteTextFile(const std::string& path, Write write)
{
    std::FILE* file = OpenSolverFile(path, "w");
    if (file == nullptr)
        return false;
    write(file);
    const bool good = std::ferror(file) == 0;
    return std::fclose(file) == 0 && good;
}
} // namespace

TGridDoc::~TGridDoc()
{
    for (CGridModel* model : Models)
        delete model;
}

void TGridDoc::AddModel(CGridModel* model)
{
    if (model != nullptr)
        Models.push_back(model);
}

bool TGridDoc::WriteModelDatFile(const std::string& path, const CGridModel* model) const
{
    if (model == nullptr)
        return false;
    return WriteTextFile(path, [&](std::FILE* file) {
        std::fprintf(file, "* MODELS, 1\n");
        model->WriteSolverData(file);
    });
}

bool TGridDoc::WriteDatFile(std::FILE* stream) const
{
    std::fprintf(stream, "* MODELS, %d\n", static_cast<int>(Models.size()));
    for (const CGridModel* model : Models)
        model->WriteSolverData(stream);
    return std::ferror(stream) == 0;
}

bool TGridDoc::WriteFirstModelText(const std::string& path) const
{
    const CGridModel* model = GetFirstModel();
    return model != nullptr && model->WriteTextModel(path);
}

void TGridDoc::WritePetscOptions(const std::string& path) const
{
    WriteTextFile(path, [&](std::FILE* file) {
        const char* method = SolverMethodName(CalcOptions.solver);
        if (IsIterativeSolverMethod(CalcOptions.solver)) {
            std::fprintf(file, "-ksp_type %s\n", method);
            std::fprintf(file, "-pc_type %s\n", GetPreconditionerName(CalcOptions.preconditioner));
            std::fprintf(file, "-ksp_max_it %d\n", CalcOptions.iterationLimit);
            std::fprintf(file, "-ksp_rtol %G\n", static_cast<double>(CalcOptions.tolerance));
        } else {
            std::fprintf(file, "-ksp_type preonly\n");
            std::fprintf(file, "-pc_type cholesky\n");
            std::fprintf(file, "-pc_factor_mat_solver_package %s\n", method);
        }
    });
}

void TGridDoc::WriteMethodFile(const std::string& path) const
{
    WriteTextFile(path, [&](std::FILE* file) {
        std::fprintf(file, "%d %d %G %d %d %d\n", CalcOptions.solver != 0 ? 1 : 0,
                     CalcOptions.preconditioner > 0 ? 1 : 0, static_cast<double>(CalcOptions.tolerance),
                     CalcOptions.iterationLimit, CalcOptions.matrixFormat,
                     CalcOptions.kind == AnalysisMatrix ? 1 : 0);
    });
}

void TGridDoc::WriteModalMethodFile(const std::string& path) const
{
    WriteTextFile(path, [&](std::FILE* file) {
        const CFormOptions& o = FormOptions;
        std::fprintf(file, "ТАБЛИЦА 1\n");
        std::fprintf(file, "%5d %5d %5d %5d %9.3G\n", o.MET, o.cProVec, o.Solver, o.SHIFT != 0.0f ? 2 : 0,
                     static_cast<double>(o.SHIFT));
        std::fprintf(file, "ТАБЛИЦА 6\n");
        std::fprintf(file, "%5d\n", o.MCMS);
        if (o.MCMS != 0)
            std::fprintf(file, "%5d %5d\n", o.MCMS, o.cmsMET);
        std::fprintf(file, "%9.3G %9.3G\n", static_cast<double>(o.RangeFre[0]), static_cast<double>(o.RangeFre[1]));
    });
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

bool TGridDoc::ReadResults()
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

void TGridDoc::ClearResults(std::int32_t)
{
    if (Fitting == nullptr)
        return;
    DeleteVariantWorkFiles(PathStem);
    for (const char* variant : VariantSuffixes)
        DeleteSolverFile(PathStem + variant + "_res.001");
}
