// The files the FE solver programs read: the table files of one model and
// of the whole document, the modal parameter file, the method file and the
// PETSc options.
#include <string>

#include "GridDoc.h"
#include "GridModel.h"
#include "SolverWorkFiles.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
const char* const Separator = "*----------------------------------------------------------------------\n";
// A document of models that other writers see under this banner.
const char* const Banner = "ВЕЛТОР'2024";

// Creates the file, hands it to the writer and closes it; false when it
// cannot be created, the writer fails or a write failed.
template <class Write> bool WriteTextFile(const std::string& path, const char* mode, Write write)
{
    std::FILE* file = OpenSolverFile(path, mode);
    if (file == nullptr)
        return false;
    const bool written = write(file);
    // The error flag has to be read before fclose, after which the stream may no longer be used.
    const bool good = std::ferror(file) == 0;
    // fclose stands first in the condition, so the file is closed even when the writer failed. Its
    // own result counts too, because buffered text may reach the disk only then.
    return std::fclose(file) == 0 && good && written;
}

// Writes table 1 as two caption lines and one row. Integers take five columns and the shift ten,
// so the order of the arguments must follow the caption. NPR is fixed at 1, and KDYN, KWR, KFOR
// and NLIM at 0.
void WriteTable1(std::FILE* stream, int ky1, int ky2, int nfvar, int niter, int kvis, int ksh, double shift)
{
    FilePrintf(stream, "*  NPR  KY1  KY2  KDYN KWR NFVAR NITER KVIS KFOR NLIM KSH     SHIFT\n");
    FilePrintf(stream, "*---|----|----|----|----|----|----|----|----|----|----|---------|\n");
    FilePrintf(stream, "%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%10.3G\n", 1, ky1, ky2, 0, 0, nfvar, niter, kvis, 0, 0, ksh,
               shift);
}

// Starts the tables of a model or document with KY1 = 0, KY2 = 1 and KSH = 0. For two variants, no
// iterations, no dampers and a zero shift the row reads 1 0 1 0 0 2 0 0 0 0 0 0.
void WriteHead(std::FILE* stream, int nfvar, int niter, int kvis, double shift)
{
    FilePrintf(stream, "* %s\n", "");
    WriteTable1(stream, 0, 1, nfvar, niter, kvis, 0, shift);
    // The precision limits the banner to 80 bytes, not 80 characters.
    FilePrintf(stream, "%.80s\n", Banner);
}
} // namespace

// Turns a text error of the model into a false result. Its text is kept in WriterError and passed
// to Message if one is set. Catching it here lets WriteTextFile go on to close the file.
bool TGridDoc::WriteModelBlock(std::FILE* stream, CGridModel& model)
{
    try {
        model.WriteSolverTables(stream, CalcOptions.kind);
    } catch (const CTextError& error) {
        WriterError = error.what();
        if (Message != nullptr)
            Message(error.what());
        return false;
    }
    return true;
}

bool TGridDoc::WriteModelTables(const std::string& path, CGridModel* model)
{
    // Cleared before anything can fail, so a text found afterwards belongs to this call.
    WriterError.clear();
    if (model == nullptr)
        return false;
    return WriteTextFile(path, "w", [&](std::FILE* file) {
        // A thermal run is written with one variant, however many the model holds.
        const int variants = CalcOptions.kind == AnalysisThermal ? 1 : model->loadVariants.GetCount();
        WriteHead(file, variants, 0, 0, CalcOptions.SHIFT);
        return WriteModelBlock(file, *model);
    });
}

bool TGridDoc::WriteAllTables(std::FILE* stream)
{
    WriterError.clear();
    // One table 1 heads the blocks of all models, so its values are gathered before anything is
    // written. NFVAR is the largest variant count, 5 for models with 2 and 5 variants, and a
    // single model with damper nodes is enough to set KVIS.
    int variants = 0;
    bool dampers = false;
    for (const CGridModel* model : Models) {
        if (model->loadVariants.GetCount() > variants)
            variants = model->loadVariants.GetCount();
        dampers = dampers || model->damperNodes.GetCount() > 0;
    }
    const bool thermal = CalcOptions.kind == AnalysisThermal;
    // A thermal run overrides both values: one variant and no KVIS, even with dampers present.
    WriteHead(stream, thermal ? 1 : variants, 1, dampers && !thermal ? 1 : 0, CalcOptions.SHIFT);
    // Numbers in the captions start at 1 and follow the order of the table; assemblies have a
    // count of their own.
    int i = 0;
    for (CGridModel* model : Models) {
        FilePrintf(stream, "%s", Separator);
        FilePrintf(stream, "*   Суперэлемент №%d\n", ++i);
        // The first model that fails ends the output, so the stream may hold the blocks of the
        // models before it.
        if (!WriteModelBlock(stream, *model))
            return false;
    }
    int j = 0;
    for (const CSuperElementAssembly* assembly : Assemblies) {
        FilePrintf(stream, "%s", Separator);
        FilePrintf(stream, "*   Сборка №%d\n", ++j);
        assembly->WriteSolverTables(stream);
    }
    // The stream belongs to the caller and stays open; only its error flag is checked here.
    return std::ferror(stream) == 0;
}

bool TGridDoc::WriteModalTables(const std::string& path) const
{
    return WriteTextFile(path, "wt", [&](std::FILE* file) {
        const CFormOptions& o = FormOptions;
        FilePrintf(file, "*------------------- ТАБЛИЦА 1 ----------------------------------------\n");
        // KY1 is 6 in this file, and KSH becomes 2 as soon as a shift is given.
        WriteTable1(file, 6, 0, 1, 0, 0, o.SHIFT != 0.0f ? 2 : 0, o.SHIFT);
        FilePrintf(file, "*------------------- ТАБЛИЦА 6 ----------------------------------------\n");
        FilePrintf(file, "* KMET  NITER  NBLOK KSOL  KPREC KADDM\n");
        FilePrintf(file, "*---|-----|-----|-----|-----|-----|\n");
        FilePrintf(file, "%5d %5d %5d %5d %5d %5d\n", o.MET, o.cProVec, o.cBlock, o.Solver, o.PCType, o.uAddm);
        FilePrintf(file, "*  CMS (0 - Нет, 1 - Да)\n");
        FilePrintf(file, "*---|\n");
        // MCMS = 0 writes a single 0 and leaves out the whole CMS section. Otherwise a 1 announces
        // it, and the rows below must follow in this order.
        if (o.MCMS == 0) {
            FilePrintf(file, "%5d\n", 0);
        } else {
            FilePrintf(file, "%5d\n", 1);
            for (const char* remark :
                 {"* СFIX - количество фиксированных степеней свободы\n",
                  "* СFREE - количество незакреплённых степеней свободы\n",
                  "* MCMS - метод CMS (1 - Харти / К-Б, 2 - Рубин, 3 - RFMB, 4 - Хинтц)\n",
                  "* FRMT - формат вывода (0 - ОРВИЯ, 1 - NASTRAN)\n", "* MET - метод решения СЛАУ\n",
                  "* SCLK - масштабный множитель для матрицы жёсткости\n",
                  "* SCLM - масштабный множитель для матрицы масс\n",
                  "* SCLF - масштабный множитель для нагрузок\n",
                  "* DEFRB - способ определения форм твёрдого тела\n", "*    0 - не определять\n",
                  "*    1 - заданное количество\n", "*    2 - по близости к 0\n",
                  "* CRB - кол-во форм твёрдого тела\n", "* TOLERRB - близость частот к нулю\n"})
                FilePrintf(file, "%s", remark);
            FilePrintf(file, "* СFIX  СFREE  MCMS  FRMT  MET      SCLK      SCLM      SCLF  DEFRB  CRB     TOLERRB\n");
            FilePrintf(file, "*---|-----|-----|-----|-----|---------|---------|---------|-----|-----|---------|\n");
            // The values stand in the order of the caption above: a new column needs a change in
            // the caption, the format and the arguments together.
            FilePrintf(file, "%5d %5d %5d %5d %5d %9.3G %9.3G %9.3G %5d %5d %9.3G\n", o.CFIX, o.CFREE, o.MCMS,
                       o.FRMT, o.cmsMET, static_cast<double>(o.SCLK), static_cast<double>(o.SCLM),
                       static_cast<double>(o.SCLF), o.DEFRB, o.CRB, static_cast<double>(o.TOLERRB));
            FilePrintf(file, "* Кинематические граничные условия для ограничения движения твёрдого тела\n");
            const CGridModel* first = GetFirstModel();
            const bool supported = first != nullptr && first->supportedNodes.GetCount() > 0;
            // The flag is 1 only for methods 2 and 3, and only if the first model has supported
            // nodes. With MCMS = 1 it is 0 even for a supported model.
            FilePrintf(file, "%5d\n", supported && (o.MCMS == 2 || o.MCMS == 3) ? 1 : 0);
            FilePrintf(file, " %s\n", o.GetName());
        }
        FilePrintf(file, "*  NIL  NVEC   NMAX  EPS          FREQ1     FREQ2 KNORM\n");
        FilePrintf(file, "*---|-----|-----|-----|-------------|---------|-----|\n");
        // This row is written with or without the CMS section.
        FilePrintf(file, "%5d %5d %5d %9.3G %9.3G %9.3G %5d\n", o.cFreIter, o.cFreOut, o.cFreMax,
                   static_cast<double>(o.EpsFre), static_cast<double>(o.RangeFre[0]),
                   static_cast<double>(o.RangeFre[1]), o.TypNorm);
        return true;
    });
}

bool TGridDoc::WritePetscOptions(const std::string& path) const
{
    return WriteTextFile(path, "w", [&](std::FILE* file) {
        // The name plays two parts: for an iterative method it is the Krylov solver type, for a
        // direct one the package that factorises the matrix.
        const char* method = SolverMethodName(CalcOptions.solver);
        if (IsIterativeSolverMethod(CalcOptions.solver)) {
            FilePrintf(file, "-ksp_type %s\n", method);
            FilePrintf(file, "-pc_type %s\n", GetPreconditionerName(CalcOptions.preconditioner));
            FilePrintf(file, "-ksp_max_it %d\n", CalcOptions.iterationLimit);
            FilePrintf(file, "-ksp_rtol %G\n", static_cast<double>(CalcOptions.tolerance));
        } else {
            // With preonly PETSc applies the preconditioner once and does not iterate. The
            // Cholesky factorisation thus becomes the direct solution, and neither iteration limit
            // nor tolerance is needed.
            FilePrintf(file, "-ksp_type preonly\n");
            FilePrintf(file, "-pc_type cholesky\n");
            FilePrintf(file, "-pc_factor_mat_solver_package %s\n", method);
        }
        return true;
    });
}

bool TGridDoc::WriteMethodFile(const std::string& path) const
{
    return WriteTextFile(path, "w", [&](std::FILE* file) {
        // One line of six values that are told apart by position alone. Solver and preconditioner
        // are reduced to 0 or 1, and the last value marks the matrix analysis. Solver 3,
        // preconditioner 0, tolerance 0.001, limit 500 and format 2 give "1 0 0.001 500 2 0" in
        // other analyses.
        FilePrintf(file, "%d %d %G %d %d %d\n", CalcOptions.solver != 0 ? 1 : 0, CalcOptions.preconditioner > 0 ? 1 : 0,
                   static_cast<double>(CalcOptions.tolerance), CalcOptions.iterationLimit, CalcOptions.matrixFormat,
                   CalcOptions.kind == AnalysisMatrix ? 1 : 0);
        return true;
    });
}

bool TGridDoc::WriteTextModel(const std::string& path) const
{
    // Only the first model is written; a document without models returns false.
    const CGridModel* model = GetFirstModel();
    return model != nullptr && model->WriteTextModel(path);
}
