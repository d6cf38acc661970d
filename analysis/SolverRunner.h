#pragma once
// Runs one solver of the suite as a child process: its output becomes the
// monitor's log and progress bar, a cleared KeepRunning sends it "exit" once,
// and its exit code is returned (1000 normal end, 999 ended at the user's
// request, 888 no start, any other an abnormal end). One solver runs at a
// time in the whole program; the queries below may be called from the user
// interface thread while a run goes on.
#include <string>
#include <vector>

class TSolverMonitor;

constexpr unsigned SolverStillRunning = 259;
constexpr unsigned SolverStartFailed = 888;
constexpr unsigned SolverStoppedByUser = 999;
constexpr unsigned SolverNormalEnd = 1000;

// programPath (CP1251) is the file executed; arguments go to it one by one,
// byte for byte, the first as its argv[0] (none: the program path). No text
// is split or parsed on the way, so a path may hold quotes, blanks or
// anything else. An abnormal end is logged. Blocks the calling thread until
// the child and everything holding its output have ended.
unsigned RunSolverProcess(TSolverMonitor& monitor, const std::string& programPath,
                          const std::vector<std::string>& arguments);

// Any end but the known codes: a crash, a kill by someone else (128 plus
// the signal), or a code the protocol does not have.
bool IsAbnormalSolverEnd(unsigned code);
// "Процесс завершился аварийно (code)!"
std::string AbnormalSolverEndText(unsigned code);

// SolverStillRunning while the child runs, else the last run's code.
unsigned GetSolverExitCode();
bool IsSolverRunning();
// The program path of the last start; empty after a failed one.
std::string GetSolverProgramName();
// Kills the child with what it started; the run then returns 999.
void TerminateSolverProcess();

// Appends the system's text of the error (after the text, when given).
void LogSystemError(TSolverMonitor& monitor, const char* text, int error);
