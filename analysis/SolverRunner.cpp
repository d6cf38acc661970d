#include "SolverRunner.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "ChildProcess.h"
#include "Cp1251.h"
#include "SolverMonitor.h"
#include "SolverOutput.h"

namespace {
// A pass waits at most this long for output, so a cancel is seen promptly
// without spinning.
constexpr int PollMs = 20;
constexpr std::size_t ChunkSize = 1023;

// The process-wide runner state; the child pointer is only used under the
// lock, and the runner clears it before the child is destroyed.
std::mutex g_Lock;
TChildProcess* g_Child = nullptr;
bool g_Killed = false;
unsigned g_ExitCode = 0;
std::string g_ProgramName;

unsigned CodeOfEnd(const TChildProcess& child, bool killed)
{
    if (killed)
        return SolverStoppedByUser;
    if (child.ExitStatus() >= 0)
        return MapSolverExitStatus(child.ExitStatus());
    // Another signal: an abnormal end, told apart by the signal.
    return 128u + static_cast<unsigned>(child.TermSignal());
}

void Publish(TChildProcess* child, unsigned code)
{
    std::lock_guard<std::mutex> lock(g_Lock);
    g_Child = child;
    g_ExitCode = code;
}
} // namespace

void LogSystemError(TSolverMonitor& monitor, const char* text, int error)
{
    if (text != nullptr)
        monitor.AddLogLine(text);
    char buffer[256];
    // The system's text comes in UTF-8 (or ASCII), the log takes CP1251.
    monitor.AddLogLine(Utf8ToCp1251(strerror_r(error, buffer, sizeof buffer)).c_str());
}

bool IsAbnormalSolverEnd(unsigned code)
{
    return code != SolverStillRunning && code != SolverStartFailed && code != SolverStoppedByUser &&
           code != SolverNormalEnd;
}

std::string AbnormalSolverEndText(unsigned code)
{
    char text[64];
    std::snprintf(text, sizeof text, "Процесс завершился аварийно (%u)!", code);
    return text;
}

unsigned RunSolverProcess(TSolverMonitor& monitor, const std::string& programPath,
                          const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = arguments;
    if (args.empty())
        args.push_back(programPath);
    TChildProcess child;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_ProgramName = programPath;
        g_Killed = false;
    }
    // The path goes to the file system; the arguments go as the caller made
    // them, in the form the program reads.
    if (!child.Start(Cp1251ToUtf8(programPath), args)) {
        monitor.AddLogLine(programPath.c_str());
        {
            std::lock_guard<std::mutex> lock(g_Lock);
            g_ProgramName.clear();
            g_ExitCode = SolverStartFailed;
        }
        LogSystemError(monitor, nullptr, child.StartError());
        return SolverStartFailed;
    }
    Publish(&child, SolverStillRunning);

    TSolverOutputParser parser(monitor);
    bool exitWritten = false;
    char buffer[ChunkSize + 1];
    for (;;) {
        if (!exitWritten && !monitor.KeepRunning.load()) {
            // Written once; a child that closed its input simply misses it.
            child.WriteInput("exit");
            exitWritten = true;
        }
        const bool ended = child.TryReap();
        // Once the child has ended, what is left in the pipe is read without
        // waiting; output held open by what it started is not waited for.
        const long got = child.ReadOutput(buffer, ChunkSize, ended ? 0 : PollMs);
        if (got > 0) {
            parser.Feed(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 || ended)
            break;
    }
    parser.Finish();
    child.WaitForEnd();
    unsigned code;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        code = CodeOfEnd(child, g_Killed);
        g_Child = nullptr;
        g_ExitCode = code;
    }
    // A crash or a kill from outside says nothing itself.
    if (IsAbnormalSolverEnd(code))
        monitor.AddLogLine(AbnormalSolverEndText(code).c_str());
    return code;
}

unsigned GetSolverExitCode()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    return g_ExitCode;
}

bool IsSolverRunning()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    return g_Child != nullptr;
}

std::string GetSolverProgramName()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    return g_ProgramName;
}

void TerminateSolverProcess()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    if (g_Child == nullptr)
        return;
    g_Killed = true;
    g_Child->Kill();
}
