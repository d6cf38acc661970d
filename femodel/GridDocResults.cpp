// The FE document's result files: their names, whether they exist, their
// deletion, and the load-step index, the frequencies and the displacement
// and stress blocks read into a view.
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "BaseFE.h"
#include "FileBlocks.h"
#include "GridModel.h"
#include "GridDoc.h"
#include "SolverFolder.h"
#include "SolverWorkFiles.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Suffixes put straight after PathStem; DeleteWorkFilesIn removes these and leaves the result
// files alone.
const char* const WorkSuffixes[] = {".load", ".newdat", ".stiff", "_displ.veltor", "_F.veltor", "_K.veltor"};
const char* const SolverExtensions[] = {"NEWDAT", "F07", "F08", "F18", "F09", "F10", "F11", "F12",
                                        "F13",    "F14", "F15", "F16", "F19", "RUN", "DCP", "F27"};
// Kinds for GetResultFileName. DeleteSolverFiles tries each of them with every number from 1 to
// LastSolverFileNumber.
const char* const NumberedSolverKinds[] = {"STRESS", "DISPL",   "GRID",    "SBramdel", "SQuendal", "SFACT", "SFennick",
                                           "SEISMIC", "DYNAMIC", "EIGFORM", "FORM2",    "SJuniver", "SE"};
const char* const ResultSuffixes[] = {".load",        ".newdat",      ".stiff",      "_displ.001",   "_displ.veltor",
                                      "_F.veltor",    "_inp.txt",     "_K.veltor",   "_newres.txt",  "_displ.001",
                                      "_react.001",   "_strain.001",  "_stress.001", "_pstrain.001", "_pstress.001",
                                      "_initstrain.001"};
// Kinds removed when bit 1 is set in DeleteResultsOf. EIGFORM is left out because it has bit 2 to
// itself.
const char* const StaticResultKinds[] = {"STRESS", "DISPL", "GRID", "SBramdel", "SQuendal", "SJuniver"};
// The numbered files run up to this number when the programs' files are
// cleaned up.
constexpr int LastSolverFileNumber = 999;

// Bytes from the stream's position to its end; 0 when unknown.
long RemainingBytes(std::FILE* stream)
{
    // The size comes from the descriptor, so the stream's position is not moved by the question.
    struct stat info {};
    if (fstat(fileno(stream), &info) != 0)
        return 0;
    const long at = std::ftell(stream);
    // A position past the end gives 0 and not a negative number. In a file of 100 bytes, position
    // 40 gives 60.
    return at < 0 || info.st_size < at ? 0 : static_cast<long>(info.st_size) - at;
}

std::int32_t ReadWord(std::FILE* stream)
{
    std::int32_t word = 0;
    ReadFileBlock(stream, &word, sizeof word);
    return word;
}

// A count that the rest of the file must hold items of the size of.
std::int32_t ReadCount(std::FILE* stream, long itemSize)
{
    // Checking against the bytes left keeps a damaged count from causing a huge allocation. With
    // 40 bytes left and items of 4 bytes, 10 passes and 11 throws.
    const std::int32_t count = ReadWord(stream);
    if (count < 0 || count > RemainingBytes(stream) / itemSize)
        throw CTextError("Ошибка при чтении файла!");
    return count;
}

bool Readable(const TSolverFolder& folder, const std::string& path)
{
    // The file is really opened, so one that exists but cannot be opened for reading counts as
    // absent.
    std::FILE* file = folder.Open(path, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}
} // namespace

// The number is padded to three digits: kind DISPL gives _DISPL.007 for 7, _DISPL.042 for 42 and
// _DISPL.123 for 123. Readers, existence checks and deletion all build their names here, so a
// change of the pattern must match what the solver programs write.
std::string TGridDoc::GetResultFileName(const char* kind, int number) const
{
    std::string name;
    if (number < 10)
        FormatToString(name, "%s_%s.00%d", PathStem.c_str(), kind, number);
    else if (number < 100)
        FormatToString(name, "%s_%s.0%d", PathStem.c_str(), kind, number);
    else
        FormatToString(name, "%s_%s.%d", PathStem.c_str(), kind, number);
    return name;
}

// Numbered files run from 1 to this count. Without assemblies there is one for each model; with
// them the members of all assemblies are added up, so two assemblies of 3 and 4 members give 7.
int TGridDoc::GetResultFileCount() const
{
    if (Assemblies.GetCount() == 0)
        return GetModelCount();
    int members = 0;
    for (const CSuperElementAssembly* assembly : Assemblies)
        members += assembly->members.GetCount();
    return members;
}

// Bit 1 asks for static results, where either a DISPL or a STRESS file is enough, and bit 2 asks
// for EIGFORM files. Other bits are not looked at. The first file found ends the search.
bool TGridDoc::HasResultFiles(std::int32_t mask) const
{
    const TSolverFolder folder(PathStem);
    for (int i = 1; i <= GetResultFileCount(); ++i) {
        if ((mask & 1) != 0 &&
            (folder.Exists(GetResultFileName("DISPL", i)) || folder.Exists(GetResultFileName("STRESS", i))))
            return true;
        if ((mask & 2) != 0 && folder.Exists(GetResultFileName("EIGFORM", i)))
            return true;
    }
    return false;
}

bool TGridDoc::HasResults() const
{
    // With a fitting and its port the answer comes from the port, and the files under the plain
    // stem are not consulted.
    if (Fitting != nullptr && FittingPort != nullptr)
        return FittingPort->HasResults();
    // 63 has bits 1 and 2 set, so static results and eigenforms both count.
    return HasResultFiles(63);
}

bool TGridDoc::HasThermalResults() const
{
    return ThermalDisplacementsExist(PathStem);
}

bool TGridDoc::HasLimitLoadResults() const
{
    return Readable(TSolverFolder(PathStem), PathStem + "_limitload.txt");
}

bool TGridDoc::HasStrainResults() const
{
    return Readable(TSolverFolder(PathStem), PathStem + "_strain.001");
}

bool TGridDoc::HasPlasticStrainResults() const
{
    return Readable(TSolverFolder(PathStem), PathStem + "_pstrain.001");
}

// Asks the models one by one through a pointer to a const member function and stops at the first
// yes. Empty places in the table are passed over, and a document without models answers no.
bool TGridDoc::AnyModel(bool (CGridModel::*query)() const) const
{
    for (const CGridModel* model : Models)
        if (model != nullptr && (model->*query)())
            return true;
    return false;
}

bool TGridDoc::HasSpkeElements() const { return AnyModel(&CGridModel::HasShellElements); }
bool TGridDoc::HasIpkeElements() const { return AnyModel(&CGridModel::HasSolidElements); }
bool TGridDoc::HasBeamElements() const { return AnyModel(&CGridModel::HasBeamElements); }
bool TGridDoc::HasFluidElements() const { return AnyModel(&CGridModel::HasFluidElements); }

std::int32_t TGridDoc::GetResultFlags() const
{
    if (Fitting != nullptr && FittingPort != nullptr)
        return FittingPort->GetResultFlags();
    // Bit 1 stands for any result HasResults finds, eigenforms included; the thermal bit is added
    // independently of it.
    return (HasResults() ? 1 : 0) | ThermalResultBit(PathStem);
}

void TGridDoc::DeleteWorkFiles()
{
    // Work files of a fitting lie under variant suffixes, which DeleteSolverFiles handles, so
    // nothing is done here.
    if (Fitting != nullptr)
        return;
    TSolverFolder folder(PathStem);
    DeleteWorkFilesIn(folder);
}

void TGridDoc::DeleteWorkFilesIn(TSolverFolder& folder) const
{
    for (const char* suffix : WorkSuffixes)
        folder.Delete(PathStem + suffix);
}

void TGridDoc::DeleteSolverFiles()
{
    if (Fitting != nullptr) {
        if (FittingPort != nullptr) {
            FittingPort->DeleteSolverFiles();
            return;
        }
        // Without a port the document clears the work files itself, once for each variant's stem.
        for (const char* variant : VariantSuffixes)
            ::DeleteWorkFiles(PathStem + variant);
        return;
    }
    // One listing serves the work files and the 12,987 numbered names.
    TSolverFolder folder(PathStem);
    DeleteWorkFilesIn(folder);
    for (const char* extension : SolverExtensions)
        folder.Delete(PathStem + "." + extension);
    for (int i = 1; i <= LastSolverFileNumber; ++i)
        for (const char* kind : NumberedSolverKinds)
            folder.Delete(GetResultFileName(kind, i));
}

void TGridDoc::DeleteResultFiles()
{
    // These names carry no model number of their own, so one pass over the suffixes is enough,
    // whatever the number of models.
    TSolverFolder folder(PathStem);
    for (const char* suffix : ResultSuffixes)
        folder.Delete(PathStem + suffix);
}

void TGridDoc::DeleteResults(std::int32_t kinds)
{
    // The files go first and the shell is told afterwards, so whatever it refreshes then finds
    // them already deleted.
    DeleteResultsOf(kinds);
    if (Shell != nullptr)
        Shell->ResultsDeleted();
}

// The kinds mask matters only without a fitting: bit 1 selects the static kinds and bit 2 the
// eigenforms. A fitting's results are removed whatever the mask says.
void TGridDoc::DeleteResultsOf(std::int32_t kinds)
{
    if (Fitting != nullptr) {
        if (FittingPort != nullptr) {
            FittingPort->DeleteResults();
            return;
        }
        DeleteVariantWorkFiles(PathStem);
        for (const char* variant : VariantSuffixes)
            DeleteSolverFile(PathStem + variant + "_res.001");
        return;
    }
    // The files of ResultSuffixes go even when kinds selects no numbered file.
    DeleteResultFiles();
    TSolverFolder folder(PathStem);
    for (int i = 1; i <= GetResultFileCount(); ++i) {
        if ((kinds & 1) != 0)
            for (const char* kind : StaticResultKinds)
                folder.Delete(GetResultFileName(kind, i));
        if ((kinds & 2) != 0)
            folder.Delete(GetResultFileName("EIGFORM", i));
    }
}

bool TGridDoc::ReadResultSteps()
{
    if (Fitting == nullptr)
        return ReadResultStepsOf(0);
    // A fitting's results lie under the suffix of its variant. The stem is
    // not changed meanwhile: the calculation thread reads the steps while
    // the window's command updates build result names from it.
    for (const char* variant : VariantSuffixes)
        if (ReadResultStepsOf(PathStem + variant, 0))
            return true;
    return false;
}

bool TGridDoc::ReadResultStepsOf(std::int32_t set)
{
    return ReadResultStepsOf(PathStem, set);
}

// Reads the step numbers and load parameters of one set from the step index. The file holds a
// word, a header count and its values, two more words, the set count and one step count for each
// set; the steps follow as pairs of a 4-byte number and a 4-byte float.
bool TGridDoc::ReadResultStepsOf(const std::string& stem, std::int32_t set)
{
    // Both lists are emptied before the file is opened, so after a failure they are empty and do
    // not show the steps of an earlier run.
    StepNumbers.clear();
    LoadParameters.clear();
    std::FILE* file = TSolverFolder(stem).Open(stem + "_res.001", "rb");
    if (file == nullptr)
        return false;
    // The values are collected in local lists, so an error halfway through cannot leave numbers
    // without their parameters.
    std::vector<std::int32_t> numbers;
    std::vector<float> parameters;
    bool read = false;
    try {
        ReadWord(file);
        const std::int32_t headers = ReadWord(file);
        // The programs write at most five header values.
        if (headers < 0 || headers > 5)
            throw CTextError("Ошибка при чтении файла!");
        for (std::int32_t i = 0; i < headers; ++i)
            ReadWord(file);
        ReadWord(file);
        ReadWord(file);
        const std::int32_t sets = ReadCount(file, 4);
        std::vector<std::int32_t> counts(static_cast<std::size_t>(sets));
        for (std::int32_t& count : counts)
            count = ReadWord(file);
        // The range test has to come before counts is indexed with the set below.
        if (set < 0 || set >= sets || std::fseek(file, static_cast<long>(set) * 8, SEEK_CUR) != 0)
            throw CTextError("Ошибка при чтении файла!");
        const std::int32_t steps = counts[static_cast<std::size_t>(set)];
        // A step takes 8 bytes, so 80 bytes left allow at most 10 steps. The test precedes the
        // resizing, which would otherwise trust the count from the file.
        if (steps < 0 || steps > RemainingBytes(file) / 8)
            throw CTextError("Ошибка при чтении файла!");
        numbers.resize(static_cast<std::size_t>(steps));
        parameters.resize(static_cast<std::size_t>(steps));
        for (std::int32_t i = 0; i < steps; ++i) {
            numbers[static_cast<std::size_t>(i)] = ReadWord(file);
            ReadFileBlock(file, &parameters[static_cast<std::size_t>(i)], sizeof(float));
        }
        read = true;
    } catch (const CTextError&) {
        read = false;
    }
    // Text errors are caught above, so the file is closed on the good path and after a damaged
    // file alike.
    std::fclose(file);
    if (read) {
        StepNumbers = std::move(numbers);
        LoadParameters = std::move(parameters);
    }
    return read;
}

// Reads a count, one further word and then that many floats. Unlike the step index, a failed read
// keeps the previous Frequencies.
bool TGridDoc::ReadFrequencies()
{
    std::FILE* file = TSolverFolder(PathStem).Open(PathStem + ".F13", "rb");
    if (file == nullptr)
        return false;
    std::vector<float> read;
    bool good = false;
    try {
        const std::int32_t count = ReadWord(file);
        // A count of zero or less is no error: the list becomes empty and the result is true.
        if (count > 0) {
            ReadWord(file);
            // The comparison is made in whole floats of 4 bytes, before memory is taken for them.
            if (count > RemainingBytes(file) / 4)
                throw CTextError("Ошибка при чтении файла!");
            read.resize(static_cast<std::size_t>(count));
            ReadFileBlock(file, read.data(), read.size() * sizeof(float));
        }
        good = true;
    } catch (const CTextError&) {
        good = false;
    }
    std::fclose(file);
    if (good)
        Frequencies = std::move(read);
    return good;
}

// The display mode decides which files are read: 10 and 12 to 22 need displacements, 66 to 96
// stresses. Any other mode, 11 for example, reads nothing and returns false.
bool TGridDoc::ReadViewResults(TGridResultView& view)
{
    const std::int32_t mode = view.GetDisplayMode();
    if (mode == 10 || (mode >= 12 && mode <= 22))
        return ReadDisplacementResults(view);
    if (mode >= 66 && mode <= 96)
        return ReadStressResults(view);
    return false;
}

// A part whose file is missing or whose block cannot be read stays in its reset shape, and the
// loop goes on with the next one. The result is therefore true even if no part was read.
bool TGridDoc::ReadDisplacementResults(TGridResultView& view)
{
    const TSolverFolder folder(PathStem);
    for (int i = 1; i <= view.GetShowCount(); ++i) {
        // Views count their parts from 0 and the files from 1, so part 0 belongs to file 001.
        TSuperElementShow& show = view.GetShow(i - 1);
        // The reset comes before the file is opened, so a shape from an earlier set or step does
        // not survive a missing file.
        show.ResetDeformedShape();
        std::FILE* file = folder.Open(GetResultFileName("displ", i), "rb");
        if (file == nullptr)
            continue;
        if (show.ReadDisplacementBlock(file, view.GetResultSet(), view.GetLoadStep())) {
            // The deformed shape is computed from the displacements just read, so it must follow a
            // successful read.
            show.ComputeDeformedShape();
            show.SetElementMode(1);
        }
        std::fclose(file);
    }
    return true;
}

// Stricter than the displacements: the first missing or unreadable file ends the reading with
// false. Parts before it keep their new values, the failing part has been cleared and later parts
// are untouched.
bool TGridDoc::ReadStressResults(TGridResultView& view)
{
    const TSolverFolder folder(PathStem);
    for (int i = 1; i <= view.GetShowCount(); ++i) {
        TSuperElementShow& show = view.GetShow(i - 1);
        show.ClearPointValues();
        std::FILE* file = folder.Open(GetResultFileName("stress", i), "rb");
        if (file == nullptr)
            return false;
        const bool read = show.ReadStressBlock(file, view.GetResultSet(), view.GetLoadStep(), 1.0f);
        std::fclose(file);
        if (!read)
            return false;
    }
    return true;
}

// Returns true when the change may go ahead. Bit 1 of the flags touches the ordinary results and
// bit 32 the thermal ones; 33 checks both. The question is asked only if such results exist, and a
// yes has already deleted them on return.
bool TGridDoc::ConfirmDataChange(std::int32_t flags)
{
    const bool results = ((flags & 1) != 0 && HasResults()) || ((flags & 32) != 0 && HasThermalResults());
    return !results || AskToDeleteResults("Проект \"%s\"\n\nДля соответствия исходных данных и результатов\n"
                                          "результаты расчёта будут удалены. Продолжить?\n");
}

bool TGridDoc::AskToDeleteResults(const char* text)
{
    // The text must contain exactly one %s, which receives PathStem. A question longer than the
    // buffer is cut off, not overrun.
    char question[512];
    std::snprintf(question, sizeof question, text, PathStem.c_str());
    // Yes and No with the question icon.
    if (Shell == nullptr || Shell->ShowAppMessage(question, nullptr, 0x24) != 6)
        return false;
    DeleteResults(63);
    return true;
}
