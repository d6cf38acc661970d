/*
 * Selects pipeline details with an external program and brings the chosen sizes back into the
 * model. RunDetailSelection drives the sequence: options dialog, data file, program run, listing,
 * result file, then the optional report. TDetailResultReader feeds the result line by line to one
 * handler per run or tee, and a handler that meets the next block's header puts it back for the
 * outer loop. Every accepted size passes through ApplyValue, so one undo record covers the whole
 * import. Strings and paths are Windows-1251 here and become UTF-8 where files are opened or
 * programs started.
 */
#include "DetailSelection.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ChildProcess.h"
#include "Cp1251.h"
#include "FileHolder.h"
#include "DetailSelectionSettings.h"
#include "Elbow.h"
#include "MaterialBase.h"
#include "Node.h"
#include "PathNames.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "ReportJob.h"
#include "Section.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

constexpr int MessageIconError = 0x10;

// Gives null when the file cannot be opened; the callers test for it or pass it on as "no
// listing".
std::FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(Cp1251ToUtf8(path).c_str(), mode);
}

// An empty selection writes nothing, not even its comment line. The catalogue text is a format
// that must take the folder and then the count, and the count must equal the DATABASE lines that
// follow: two tables give a header ending in 2 and two lines.
void WriteDatabases(std::FILE* file, const char* comment, const char* catalogue, const std::string& folder,
                    const std::vector<TPodborEntry>& tables)
{
    if (tables.empty())
        return;
    std::fputs(comment, file);
    FilePrintf(file, catalogue, folder.c_str(), static_cast<int>(tables.size()));
    for (const TPodborEntry& table : tables)
        FilePrintf(file, "DATABASE, %d\n", table.Record);
}

// The value goes into the field after its snapshot, when it is a size.
void ApplyValue(float& field, double value, TUndoRecord* undo, std::FILE* listing, const std::string& where,
                const char* key)
{
    // The reader returns NAN for a missing or malformed number, so those end here together with
    // zero and negative sizes. The upper limit lies just under the largest float, which keeps the
    // narrowing below from overflowing. A refused value leaves the field as it was and is noted in
    // the listing, if there is one.
    if (!std::isfinite(value) || value <= 0.0 || value > 3.4e38) {
        if (listing != nullptr)
            FilePrintf(listing, "[Предупреждение] Подбор деталей: %s: значение %s = %G не принято\n", where.c_str(), key,
                       value);
        return;
    }
    // The snapshot has to be taken while the field still holds the old value, or undo would
    // restore the new one.
    if (undo != nullptr)
        undo->AddSnapshot(&field, sizeof field, -1);
    field = static_cast<float>(value);
}

std::string RunPlace(const TSuperElement& run, std::int32_t sectionNumber)
{
    std::string text;
    FormatToString(text, "участок №%d, сечение %d", run.GetNumber(), sectionNumber);
    return text;
}

// The exit code of a program run to its end, waited for without a limit
// while the interface stays alive and the user may stop it; -1 when it did
// not start, did not end by itself or was stopped, which the user is told
// (else the command ends as if the program had found nothing).
int RunAndWait(const std::string& folder, const char* name, const std::string& argument)
{
    TChildRunRequest request;
    request.Program = Cp1251ToUtf8(folder + name);
    request.ProgramName = name;
    request.Arguments = {Cp1251ToUtf8(argument)};
    request.WorkingFolder = Cp1251ToUtf8(folder);
    TShellServices& shell = GetShellServices();
    std::string caption;
    FormatToString(caption, "Выполняется программа %s", name);
    shell.SetBusyCursor(true);
    const TChildRunResult result = RunChildProcessShown(request, caption);
    shell.SetBusyCursor(false);
    // The program's own code is passed on without a message; its meaning is left to the caller,
    // which treats anything below zero as no usable run.
    if (result.Outcome == TChildOutcome::Exited)
        return result.ExitCode;
    std::string text;
    if (result.Outcome == TChildOutcome::NotStarted)
        FormatToString(text, "Не удалось запустить программу %s", (folder + name).c_str());
    else if (result.Outcome == TChildOutcome::Stopped)
        FormatToString(text, "Программа %s: прервано по требованию пользователя", name);
    else
        FormatToString(text, "Программа %s завершилась аварийно", name);
    shell.ShowAppMessage(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    return -1;
}

} // namespace

std::string TDetailSelectionPorts::GetProgramFolder()
{
    return Utf8ToCp1251(GetProgramFileFolder());
}

// Picks the material catalogue by design code. Code 3, for example, gives the TES branch and the
// path MATERIALS/TES/stlabel.dbf under the database folder. An unlisted code gives an empty
// string, and the data file then has the heading comment with no catalogue line.
std::string DetailMaterialCatalogueLine(int normCode, const std::string& databaseFolder)
{
    const char* branch = nullptr;
    switch (normCode) {
    case 0: branch = "AES"; break;
    case 1: case 3: branch = "TES"; break;
    case 2: branch = "OIL"; break;
    case 4: case 402: case 403: case 404: branch = "MAG"; break;
    case 8: branch = "SUDPROM"; break;
    default: return std::string();
    }
    std::string line;
    FormatToString(line, "DATABASES, MATERIAL, \"%s/MATERIALS/%s/stlabel.dbf\", 0\n", databaseFolder.c_str(), branch);
    return line;
}

// Writes the file names and angle tolerances first, then the catalogues, then the model itself
// through the document. Returns true only when the file opened, the document reported success and
// the stream shows no error.
bool WriteDetailDataFile(TPipelineDoc& document, const std::string& path, const std::string& resultPath,
                         const std::string& listingPath, const std::string& databaseFolder)
{
    CFileHolder file(OpenFile(path, "wb"));
    if (file == nullptr)
        return false;
    std::FILE* out = file.get();
    FilePrintf(out, "NAMEOUT, \"%s\"\n", resultPath.c_str());
    FilePrintf(out, "NAMEERR, \"%s\"\n", listingPath.c_str());
    FilePrintf(out, "EPSANGLETEE,%G\n", document.EpsTee);
    FilePrintf(out, "EPSANGLEELBOW,%G\n", document.EpsElb);
    std::fputs("*БД по материалам\n", out);
    // Written with fputs because the line is already formatted: a percent sign in the folder name
    // must not be taken for a conversion.
    std::fputs(DetailMaterialCatalogueLine(document.NormCode, databaseFolder).c_str(), out);
    // The lists of pipes, elbows, reducers and tees are written for selection type 1 alone; the
    // material line above goes out for other types too.
    if (document.PodborType == 1) {
        WriteDatabases(out, "*БД по трубам\n", "DATABASES, PIPE, \"%s/PIPES/PIPELBL.DBF\", %d\n", databaseFolder,
                       document.PipeDatabases);
        WriteDatabases(out, "*БД по отводам (коленам)\n", "DATABASES, ELBOW, \"%s/ELBOWS/ELBLBL.DBF\", %d\n",
                       databaseFolder, document.ElbowDatabases);
        WriteDatabases(out, "*БД по переходам \n", "DATABASES, REDUCER, \"%s/REDUCERS/REDULBL.DBF\", %d\n",
                       databaseFolder, document.ReducerDatabases);
        WriteDatabases(out, "*БД по тройникам \n", "DATABASES, TEE, \"%s/TEES/TEELBL.DBF\", %d\n", databaseFolder,
                       document.TeeDatabases);
    }
    TDetailSelectionSettings settings;
    settings.PodborType = document.PodborType;
    settings.ResultInSource = document.ResultInSource;
    settings.GenerateReport = document.GenerateReport;
    settings.EpsTee = document.EpsTee;
    settings.EpsElb = document.EpsElb;
    settings.FragmentOnly = document.FragmentOnly;
    const bool written = document.WriteDetailSelectionData(out, settings);
    // The results of the single writes above are not tested; the stream's error flag stays set
    // after a failed one and is looked at here once.
    return written && std::ferror(out) == 0;
}

// --- the result file ---

bool TDetailResultReader::Next()
{
    // Serves the line parsed last once more, with its key and values unchanged. A block handler
    // uses this to return the SE or TEE line that ended its block.
    if (Pending) {
        Pending = false;
        return true;
    }
    char buffer[1000];
    while (File != nullptr && std::fgets(buffer, sizeof buffer, File) != nullptr) {
        // A longer line is read on as lines of its own; each part is
        // judged by itself, as the program reads at most 999 characters.
        TrimSpaces(buffer);
        // Keywords are compared with upper-case literals, so this lets the file use either case.
        StrToUpper(buffer);
        // Empty lines and lines starting with an asterisk are comments and never reach a handler.
        if (buffer[0] == '\0' || buffer[0] == '*')
            continue;
        Line = buffer;
        Count = 0;
        std::size_t start = 0;
        bool first = true;
        // The test includes equality so that a trailing comma yields a last, empty value. For
        // "DH," the key ends at 2, start becomes 3, which equals the length, and one empty token
        // is stored before the loop ends. "SE, 12" gives the key SE and the value 12.
        while (start <= Line.size()) {
            std::size_t comma = Line.find(',', start);
            if (comma == std::string::npos)
                comma = Line.size();
            std::string token = Line.substr(start, comma - start);
            while (!token.empty() && IsBlankChar(token.back()))
                token.pop_back();
            std::size_t lead = 0;
            while (lead < token.size() && IsBlankChar(token[lead]))
                ++lead;
            token.erase(0, lead);
            // The first token is the key. The rest fill Values up to its capacity, and tokens
            // beyond that are dropped.
            if (first)
                Key = token;
            else if (Count < std::size(Values))
                Values[Count++] = token;
            first = false;
            start = comma + 1;
        }
        return true;
    }
    return false;
}

// Returns the k-th value, or NAN when the line has fewer values or the token is not a number from
// its first to its last character: "12.5" is accepted, "12.5MM" is not.
double TDetailResultReader::Value(std::size_t k) const
{
    if (k >= Count)
        return NAN;
    const std::string& text = Values[k];
    double value = NAN;
    const char* begin = text.c_str();
    // from_chars does not accept a leading plus, so it is skipped by hand.
    if (*begin == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.c_str() + text.size(), value);
    if (error != std::errc() || end != text.c_str() + text.size())
        return NAN;
    return value;
}

// Reads the result file block by block; a result file that cannot be opened changes nothing. Only
// SE and TEE lines start a block, and any other line met at this level is passed over.
void ApplyDetailResults(TPipelineDoc* document, const char* resultPath, TUndoRecord* undo, std::FILE* listing)
{
    if (document == nullptr || resultPath == nullptr)
        return;
    CFileHolder file(OpenFile(resultPath, "rb"));
    if (file == nullptr)
        return;
    TDetailResultReader reader(file.get());
    while (reader.Next()) {
        const double number = reader.Value(0);
        // True for a finite number whose size fits the integer, which keeps the casts below
        // defined. It does not test for a fraction: 12.7 passes and is cut to 12.
        const bool whole = std::isfinite(number) && std::fabs(number) < 2147483647.0;
        if (reader.Keyword() == "SE") {
            // When no run is found, no handler takes the block, and this loop skips its lines
            // until the next SE or TEE.
            if (TSuperElement* run = whole ? document->FindRun(static_cast<std::int32_t>(number)) : nullptr)
                ApplyRunDetailResults(run, reader, undo, listing);
        } else if (reader.Keyword() == "TEE") {
            const TNode* node = whole ? document->FindNode(static_cast<std::int32_t>(number)) : nullptr;
            TTroinik* tee = nullptr;
            // The first tee among the node's elements wins. A failed cast resets the pointer at
            // each step, so it ends as null when the node has none.
            if (node != nullptr)
                for (TElement* element : node->Elements)
                    if ((tee = dynamic_cast<TTroinik*>(element)) != nullptr)
                        break;
            if (tee != nullptr)
                ApplyTeeDetailResults(tee, reader, undo, listing);
        }
    }
}

// Applies one run's block as a small state machine: PIPE, REDUCER or ELBOW selects a section,
// VALID opens it for writing, and the size lines then set its fields. After SE, 3 the lines PIPE,
// 2 then VALID, 1 then DH, 219 then S, 8 set Dh to 219 and S to 8 on the pipe in the run's second
// section.
void ApplyRunDetailResults(TSuperElement* run, TDetailResultReader& reader, TUndoRecord* undo, std::FILE* listing)
{
    if (run == nullptr)
        return;
    bool valid = false;
    TPipe* pipe = nullptr;
    TReducer* reducer = nullptr;
    TElbow* elbow = nullptr;
    enum { None, PipeKind, ReducerKind, ElbowKind } kind = None;
    std::int32_t sectionNumber = 0;
    while (reader.Next()) {
        const std::string& key = reader.Keyword();
        if (key == "SE" || key == "TEE") {
            // This line belongs to the next block; without putting it back the outer loop would
            // miss that run or tee.
            reader.PutBack();
            return;
        }
        const double value = reader.Value(0);
        if (key == "VALID") {
            // The finite test is needed because NAN compares unequal to zero, so a VALID line
            // without a number would otherwise open the section.
            valid = std::isfinite(value) && value != 0.0;
        } else if (key == "PIPE" || key == "REDUCER" || key == "ELBOW") {
            // Every new part starts closed, so a VALID given for the previous part does not carry
            // over.
            valid = false;
            // Sections are numbered from 1 in the file and from 0 in the run: in a run of 4
            // sections, 1 to 4 pass and become 0 to 3. NAN fails the comparisons too, and both the
            // cast and the index depend on this check.
            const bool inRun = std::isfinite(value) && value >= 1.0 && value <= run->GetSectionCount();
            sectionNumber = inRun ? static_cast<std::int32_t>(value) : 0;
            TSegment* segment = inRun ? run->GetSection(sectionNumber - 1)->GetSegment() : nullptr;
            if (key == "PIPE") {
                // The cast gives null when the section holds another kind of segment, and the size
                // lines that follow are then ignored.
                pipe = dynamic_cast<TPipe*>(segment);
                kind = PipeKind;
            } else if (key == "REDUCER") {
                reducer = dynamic_cast<TReducer*>(segment);
                kind = ReducerKind;
            } else {
                elbow = dynamic_cast<TElbow*>(segment);
                kind = ElbowKind;
            }
        } else if ((key == "DH" || key == "S") && valid) {
            // For a reducer DH and S set Dh1 and S1; Dh2 and S2 have keys of their own in the next
            // branch, where DHEND and DHE mean the same field.
            const bool diameter = key == "DH";
            const std::string where = RunPlace(*run, sectionNumber);
            if (kind == PipeKind && pipe != nullptr)
                ApplyValue(diameter ? pipe->Dh : pipe->S, value, undo, listing, where, key.c_str());
            else if (kind == ElbowKind && elbow != nullptr)
                ApplyValue(diameter ? elbow->Dh : elbow->S, value, undo, listing, where, key.c_str());
            else if (kind == ReducerKind && reducer != nullptr)
                ApplyValue(diameter ? reducer->Dh1 : reducer->S1, value, undo, listing, where, key.c_str());
        } else if ((key == "DHEND" || key == "DHE" || key == "SEND") && valid && reducer != nullptr) {
            ApplyValue(key == "SEND" ? reducer->S2 : reducer->Dh2, value, undo, listing, RunPlace(*run, sectionNumber),
                       key.c_str());
        }
    }
}

// Applies one tee's block. Sizes are taken only after a VALID line with a nonzero number, and a
// later VALID with zero closes the block again.
void ApplyTeeDetailResults(TTroinik* tee, TDetailResultReader& reader, TUndoRecord* undo, std::FILE* listing)
{
    if (tee == nullptr)
        return;
    // Maps each key to the tee field it sets, so a further size needs only a row here. Keys must
    // be in upper case, because the reader has raised the line. After VALID, 1 the line DHM, 530
    // writes 530 to Dmag.
    const struct {
        const char* Key;
        float TTroinik::*Field;
    } fields[] = {
        {"DHM", &TTroinik::Dmag},
        {"SM", &TTroinik::Smag},
        {"DHC", &TTroinik::Dst},
        {"SC", &TTroinik::Sst},
        {"CONN_NECK_THICK", &TTroinik::Sb},
        {"MAG_LEN_STRENGTH", &TTroinik::ZoneHalfLength},
        {"CONN_LEN_STRENGTH", &TTroinik::ZoneHeight},
        {"MAG_DIAM_STRENGTH", &TTroinik::DT1},
        {"CONN_DIAM_STRENGTH", &TTroinik::DT2},
        {"HEIGHT", &TTroinik::B1},
        {"WIDTH", &TTroinik::B2},
    };
    std::string where;
    FormatToString(where, "тройник в узле %d", tee->GetNodeNumber());
    bool valid = false;
    while (reader.Next()) {
        const std::string& key = reader.Keyword();
        if (key == "SE" || key == "TEE") {
            reader.PutBack();
            return;
        }
        const double value = reader.Value(0);
        if (key == "VALID") {
            valid = std::isfinite(value) && value != 0.0;
            continue;
        }
        if (!valid)
            continue;
        // An unknown key matches no row and is ignored without a message.
        for (const auto& field : fields)
            if (key == field.Key)
                ApplyValue(tee->*field.Field, value, undo, listing, where, key.c_str());
    }
}

// --- the command ---

void RunDetailSelectionCommand(TPipelineDoc& document, TDetailSelectionPorts& ports)
{
    // The working files take their names from the project, so an unnamed one goes through the save
    // dialog first. If the name is still empty afterwards, nothing is run.
    if (document.GetName().empty())
        document.SaveAsDialog("Проект КЕСТРУН (*.kep)|*.kep");
    if (!document.GetName().empty())
        RunDetailSelection(document, ports);
}

void RunDetailSelection(TPipelineDoc& document, TDetailSelectionPorts& ports)
{
    // Declining the dialog ends the command before any file is written.
    if (!ports.ExecutePodborDialog(document))
        return;
    TShellServices& shell = GetShellServices();
    // A plain concatenation, so the folder must bring its own trailing separator; the data and
    // result files differ from this base only by extension.
    const std::string base = document.GetFolder() + document.GetName();
    const std::string dataPath = base + ".pdat";
    const std::string resultPath = base + ".sdout";
    std::string temp;
    shell.GetTempFolder(temp);
    const std::string listingPath = GetSolverListingName(document.GetFolder(), document.GetName(), temp);
    const std::string programFolder = ports.GetProgramFolder();

    if (!WriteDetailDataFile(document, dataPath, resultPath, listingPath, GetDatabaseFolder())) {
        std::string text;
        FormatToString(text, "Не удалось записать файл %s", dataPath.c_str());
        shell.ShowAppMessage(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    // A result file of an earlier call must not pass for this one's.
    std::error_code ignored;
    std::filesystem::remove(Cp1251ToUtf8(resultPath), ignored);

    const int code = RunAndWait(programFolder, "quorran", dataPath);
    // Read before the exit code is judged, so a failed run's listing is processed too.
    ReadSolverListing(listingPath, shell);
    shell.SetMessagesVisible(true);
    if (code < 0 || code == DetailProgramFailed)
        return;

    // The question of discarding existing results comes up only when sizes are to go into the
    // model. If DiscardResults returns false the model is left alone, but the report below can
    // still be made.
    if (document.ResultInSource != 0 && document.DiscardResults(ResultAll, true)) {
        // Owned here until its fate is decided: deleted when it stayed empty, otherwise handed to
        // the document and not used again.
        auto* undo = new TUndoRecord("Подбор деталей");
        // Opened for appending, so notes on refused values follow what the program wrote there.
        CFileHolder listing(OpenFile(listingPath, "ab"));
        ApplyDetailResults(&document, resultPath.c_str(), undo, listing.get());
        // Closing flushes the appended notes to disk; without it the second reading of the listing
        // could miss them.
        listing.reset();
        ReadSolverListing(listingPath, shell);
        // ApplyValue takes a snapshot for every size it sets, so an empty record means the model
        // is untouched and needs neither a redraw nor the modified mark.
        if (undo->IsEmpty()) {
            delete undo;
        } else {
            document.AddUndoRecord(undo);
            shell.UpdateDocumentScenes();
            document.UpdateAllViews(HintModelReplaced, 0);
            shell.UpdateInputPanel();
            shell.SyncFragmentWindow(true);
            document.SetModified(1);
            document.SetStaleResults(ResultAll);
        }
    }
    if (document.GenerateReport != 0)
        RunDetailReport(document, resultPath, ports);
}

// A nonempty environment variable names the folder; otherwise it is Reports beside the program
// folder, so C:/App/Bin/ gives C:/App/Reports/. On success the path ends with a separator, and
// callers append file names directly.
bool GetReportsFolder(std::string& path)
{
    std::string folder;
    if (const char* given = std::getenv("KESTRUNE_REPORTS"); given != nullptr && *given != '\0') {
        folder = Utf8ToCp1251(given);
    } else {
        std::string program = Utf8ToCp1251(GetProgramFileFolder());
        // The last separator found below must be the one before the program folder's name. With a
        // trailing one left in place, Reports would land inside the program folder.
        while (!program.empty() && IsPathSeparator(program.back()))
            program.pop_back();
        const std::size_t at = program.find_last_of("/\\");
        folder = (at == std::string::npos ? std::string() : program.substr(0, at + 1)) + "Reports";
    }
    if (folder.empty())
        return false;
    if (!IsPathSeparator(folder.back()))
        folder += '/';
    std::error_code error;
    std::filesystem::create_directories(Cp1251ToUtf8(folder), error);
    // Set before the outcome is known, so the caller's error message can name the folder that
    // could not be made.
    path = folder;
    // The result rests on whether the folder exists now, not on the error from creating it, so one
    // that was already there counts as success.
    return std::filesystem::is_directory(Cp1251ToUtf8(folder), error);
}

// Has the report program make an HTML file from the selection results and returns its name, or an
// empty string when no report came out.
std::string RunDetailReport(TPipelineDoc& document, const std::string& resultPath, TDetailSelectionPorts& ports)
{
    TShellServices& shell = GetShellServices();
    std::string folder;
    if (!GetReportsFolder(folder)) {
        std::string text;
        FormatToString(text, "Не удалось создать каталог %s", folder.c_str());
        shell.ShowAppMessage(text.c_str(), nullptr, MB_OK | MessageIconError);
        return std::string();
    }
    const std::string output = MakeUniqueFileName(folder.c_str(), "Podbor", "html");
    const std::string copy = folder + "report.kep";
    const std::string job = folder + "report.cfg";

    std::error_code ignored;
    // A read-only file can resist removal on Windows, so write permission is added first. Errors
    // of both calls are ignored, since on a first run there is no copy yet.
    std::filesystem::permissions(Cp1251ToUtf8(copy), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove(Cp1251ToUtf8(copy), ignored);
    // The report works from a copy of the model as it is in memory, including sizes just applied
    // and not yet saved by the user. PrjName still carries the project's own path.
    document.SaveToFile(copy.c_str(), ProgramRelease);
    TReportJob request;
    request.KepName = copy;
    request.OutName = output;
    request.PrjName = document.GetFolder() + document.GetName();
    request.Table = "PODBOR";
    request.ResName = resultPath;
    {
        // The inner block closes the job file before the program is started, so the program finds
        // it complete on disk.
        CFileHolder file(OpenFile(job, "wb"));
        if (file == nullptr || !WriteReportJob(file.get(), request))
            return std::string();
    }
    const int code = RunAndWait(ports.GetProgramFolder(), "Myrden", job);
    if (code < 0)
        return std::string(); // told; there is no report to show
    // Warnings only add a notice; every code from zero up goes on to show the file.
    if (code == DetailReportWarnings)
        shell.ShowTrayBalloon("Имеются предупреждения", "Сводные таблицы", BalloonWarning);
    ports.ShowHtmlFile(output);
    return output;
}
