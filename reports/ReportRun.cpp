/*
 * Runs the external report program on a job file and shows what it made. A fixed report goes
 * through one path: ensure the folder, save a project copy, gather model facts and font, write the
 * job, run the program, then open the output if it exists. The steps share one TReportJobContext,
 * filled piece by piece, and a failed step shows a message and ends the run. Paths are held in
 * CP1251, as the job needs them, and converted to UTF-8 where the file system or the child process
 * takes them.
 */
#include "ReportRun.h"

#include <array>
#include <chrono>
#include <thread>
#include <cstring>
#include <filesystem>

#include "ChildProcess.h"
#include "Cp1251.h"
#include "Element.h"
#include "FileHolder.h"
#include "PathNames.h"
#include "PipelineDoc.h"
#include "ProgramVersion.h"
#include "ReportItems.h"
#include "ReportJobWriter.h"
#include "ReportsFolder.h"
#include "Section.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "SummaryTables.h"
#include "SuperElement.h"
#include "TextTools.h"

namespace {
// The format must hold exactly one %s, which receives the value.
void Message(const char* format, const std::string& value)
{
    std::string text;
    FormatToString(text, format, value.c_str());
    GetShellServices().ShowAppMessage(text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}
} // namespace

std::string TReportRunPorts::DefaultProgramFolder()
{
    return Utf8ToCp1251(GetProgramFileFolder());
}

TReportRunResult RunReportProgram(const std::string& programFolder, const std::string& jobPath,
                                  const std::function<bool()>& poll)
{
    // Starts as NotStarted with exit code -1, so the early returns below need to set nothing.
    TReportRunResult result;
    // Joined without a separator, so programFolder must already end with one.
    const std::string program = programFolder + "Myrden";
    std::error_code error;
    if (!std::filesystem::is_regular_file(Cp1251ToUtf8(program), error)) {
        Message("Не найдена программа формирования отчётов %s", program);
        return result;
    }
    TChildProcess child;
    if (!child.Start(Cp1251ToUtf8(program), {"Myrden", Cp1251ToUtf8(jobPath)}, Cp1251ToUtf8(programFolder))) {
        Message("Не удалось запустить программу %s", program);
        return result;
    }
    std::array<char, 4096> buffer{};
    // Turns false once ReadOutput gives a negative result. From then on the loop sleeps 50 ms a
    // round instead, which keeps polling at about the same pace without spinning.
    bool open = true;
    // A stop asked for is honoured even when the program ended meanwhile:
    // the user was told nothing would be replaced.
    do {
        // Its output is not shown but must not fill the pipe.
        if (open)
            open = child.ReadOutput(buffer.data(), buffer.size(), 50) >= 0;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // An empty poll means the run cannot be stopped. After Kill the child is still waited for,
        // so it has ended before the caller goes on, and ExitCode stays -1.
        if (poll && poll()) {
            child.Kill();
            child.WaitForEnd();
            result.Outcome = TReportRunOutcome::Stopped;
            return result;
        }
    } while (!child.TryReap());
    result.Outcome = TReportRunOutcome::Finished;
    result.ExitCode = child.ExitStatus();
    return result;
}

bool EnsureReportsFolder(std::string& folder)
{
    folder = GetReportsFolder();
    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(Cp1251ToUtf8(folder), error);
    // This test decides, not the error from create_directories, so a folder that already exists is
    // fine. An empty folder name fails here too.
    if (folder.empty() || !std::filesystem::is_directory(Cp1251ToUtf8(folder), error)) {
        Message("Не удалось создать каталог %s", folder);
        return false;
    }
    return true;
}

bool PrepareReportJob(TPipelineDoc& document, const std::string& folder, const std::string& output,
                      TReportJobContext& job)
{
    job.KepName = folder + "report.kep";
    job.OutName = output;
    job.PrjName = document.GetFolder() + document.GetName();
    job.LogName = folder + "report.log";
    // Checked before anything on disk is touched: a bad name leaves the old project copy and log
    // in place.
    for (const std::string* path : {&job.KepName, &job.OutName, &job.PrjName, &job.LogName})
        if (!IsJobSafePath(*path)) {
            Message("Имя файла %s содержит кавычки или перевод строки: отчёт не может быть сформирован", *path);
            return false;
        }
    // Failures are ignored because on a first run there is no old copy or log. Write permission is
    // added so that a read-only copy does not block its replacement, and the old log goes so that
    // it is not taken for this run's.
    std::error_code ignored;
    std::filesystem::permissions(Cp1251ToUtf8(job.KepName), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove(Cp1251ToUtf8(job.KepName), ignored);
    std::filesystem::remove(Cp1251ToUtf8(job.LogName), ignored);
    if (!document.SaveToFile(job.KepName.c_str(), ProgramRelease)) {
        Message("Не удалось сохранить копию проекта %s", job.KepName);
        return false;
    }
    return true;
}

// Expects a fresh job: without a current section HasSection and its numbers are left as they were,
// not reset. The seismic list, in contrast, is cleared and rebuilt.
void FillJobModelFacts(TReportJobContext& job, const TPipelineDoc& document)
{
    job.LoadVariantCount = document.LoadVariants.GetCount();
    job.HasLoadCombinations = document.LoadCombinations.GetCount() > 0;
    // Hidden parts of the model stay out of the input tables.
    job.HasMaterialData = document.HasMaterialOfPipelineNorm();
    job.HasNodeData = document.HasVisibleNodeSupports();
    job.HasNotDetailData = document.HasVisiblePointLoads();
    job.HasSpecialSprings = document.HasSpring(2);
    if (const TSection* section = document.GetCurrentSection(); section != nullptr && section->GetRun() != nullptr) {
        job.HasSection = true;
        job.SectionRun = section->GetRun()->GetNumber();
        job.SectionIndex = section->GetIndex();
    }
    job.SeismActionCount = document.SeismParamsList.GetCount();
    job.SeismActions.clear();
    for (const TSeismParams* action : document.SeismParamsList) {
        TReportSeismAction record;
        // A null action still adds a record, with SourceKind 0, so the list keeps its length and
        // numbering. SeismSource throws when it meets such a record, as it does for an action
        // whose source is not found.
        if (action != nullptr) {
            const TSeismAffect* source = GetSeismAffect(document, action->ActionNumber);
            record.SourceKind = source != nullptr ? source->Kind : 0;
            record.Scale[0] = action->Scale1;
            record.Scale[1] = action->Scale2;
            record.Scale[2] = action->Scale3;
            record.Angle[0] = action->Angle1;
            record.Angle[1] = action->Angle2;
            record.Angle[2] = action->Angle3;
        }
        job.SeismActions.push_back(record);
    }
}

void SetJobFont(TReportJobContext& job, int pixelsPerInch)
{
    std::int32_t height = 0;
    char face[32] = {};
    // A record of another size is not read at all; the face then stays empty and the size becomes
    // 10. The copy reads up to byte 59, and 31 bytes into the zeroed 32 leave room for the
    // terminator.
    if (ReportFont.size() == ReportFontSize) {
        std::memcpy(&height, ReportFont.data(), sizeof height);
        std::memcpy(face, ReportFont.data() + 28, 31);
    }
    job.FontName = face;
    // The fallback also keeps the division below from dividing by zero.
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    // MulDiv rounds half away from zero.
    const long long scaled = static_cast<long long>(height) * 72;
    const long long points = scaled >= 0 ? (scaled + ppi / 2) / ppi : -((-scaled + ppi / 2) / ppi);
    // Height -13 at 96 pixels per inch: scaled is -936, points is -(984 / 96) = -10, and 0.5 + 10
    // is cut to size 10.
    job.FontSize = static_cast<std::int32_t>(0.5 - static_cast<double>(points));
    if (height == 0)
        job.FontSize = 10;
}

namespace {
// The fixed reports: the job written, Myrden run, the output opened.
bool RunFixedReport(TPipelineDoc& document, TReportRunPorts& ports, bool flange, const TElement* element)
{
    std::string folder;
    if (!EnsureReportsFolder(folder))
        return false;
    const std::string output = MakeUniqueFileName(folder.c_str(), "ST", "html");
    TReportJobContext job;
    if (!PrepareReportJob(document, folder, output, job))
        return false;
    // Cleared after PrepareReportJob, so the old log is still removed but the header gets no
    // LOGNAME line.
    if (!flange)
        job.LogName.clear();
    FillJobModelFacts(job, document);
    SetJobFont(job, ports.GetPixelsPerInch());
    const std::string jobPath = folder + "report.cfg";
    {
        // The holder lives in its own block so that the job file is closed before the program is
        // started on it.
        CFileHolder file(std::fopen(Cp1251ToUtf8(jobPath).c_str(), "wb"));
        if (file == nullptr) {
            Message("Не удалось создать файл %s", jobPath);
            return false;
        }
        WriteReportJobHeader(file.get(), job, true);
        if (flange) {
            const TSection* section = element != nullptr ? element->GetSection() : nullptr;
            WriteFlangeRecord(file.get(), section != nullptr && section->GetRun() != nullptr ? section->GetRun()->GetNumber() : 0,
                              section != nullptr ? section->GetIndex() : 0);
        } else {
            // Kind 1 is the input-data item. It adds no nouns, so the string is simply dropped.
            TReportItem initial(1, "");
            std::string nouns;
            WriteReportItemRecords(file.get(), initial, job, nouns);
        }
    }
    // The result is not used: whether the output file is there afterwards decides between success
    // and failure, not the exit code.
    RunReportProgram(ports.GetProgramFolder(), jobPath, [&ports] { return ports.Poll(); });
    std::error_code error;
    if (!std::filesystem::is_regular_file(Cp1251ToUtf8(output), error))
        return false;
    // The flange log is shown only when there is an output file, and before that file is opened.
    if (flange)
        ShowFileInMessages(job.LogName, GetShellServices());
    ports.OpenHtml(output);
    return true;
}
} // namespace

bool RunInitialDataReport(TPipelineDoc& document, TReportRunPorts& ports)
{
    return RunFixedReport(document, ports, false, nullptr);
}

// The run finishes before this returns, so the pointer to element is not kept beyond the call.
bool RunFlangeReport(TPipelineDoc& document, const TElement& element, TReportRunPorts& ports)
{
    return RunFixedReport(document, ports, true, &element);
}
