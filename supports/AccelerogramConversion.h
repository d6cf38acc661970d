#pragma once
// The exchange with the converter program Brantel of the suite (on Linux the
// executable "brantel" in the program's folder): response spectra from
// accelerograms and the broadening of spectra, through an input file "IN"
// and an output file "OUT" and the exit code (0 failure, anything else
// success). Each run works in a private folder of its own (mkdtemp), which
// it removes with both files whatever the outcome. Paths are CP1251.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SeismAffect.h"

inline constexpr char BrantelProgramName[] = "brantel";
// What the editors show when the converter cannot be started.
inline constexpr char BrantelStartErrorText[] = "Ошибка при запуске модуля Brantel.EXE";

struct TBrantelSettings {
    // The converter's folder, ending with a separator; empty: the folder of
    // the running program. The converter also runs in this folder.
    std::string ProgramFolder;
    // Where the private work folder is made; empty: $TMPDIR, else /tmp.
    std::string WorkParent;
};
// The caption of the window shown while the converter runs (it is waited
// for without a time limit, and the user may stop it there).
inline constexpr char BrantelWaitCaption[] = "Выполняется модуль Brantel.EXE";

enum class TBrantelRunMode { Acs3, Acs1, Ushire3, Ushire1 };

enum class TBrantelStatus {
    Done,         // exit code not 0; Rows holds the output
    NotStarted,   // the program could not be started
    Failed,       // exit code 0
    Stopped,      // stopped by the user while it ran
    Crashed,      // ended by a signal
    NoWorkFolder, // the work folder or the input file could not be made
};

struct TBrantelRun {
    TBrantelStatus Status = TBrantelStatus::NotStarted;
    std::vector<TSeismPoint> Rows; // Ay and Az 0 in the modes ending in 1
};

// "-ACS3", "-ACS1", "-USHIRE3", "-USHIRE1".
const char* GetBrantelModeArgument(TBrantelRunMode mode);
bool IsBrantelModeByProjections(TBrantelRunMode mode);

// Input texts: n, n rows "%12g ...", then for the accelerogram modes m, the
// m frequencies, the damping ratio and the broadening in percent; for the
// broadening modes the broadening alone.
std::string FormatBrantelAccelerogramInput(bool projections, const std::vector<TSeismPoint>& rows,
                                           const float* frequencies, std::int32_t m, float damping,
                                           float broadening);
std::string FormatBrantelSpectrumInput(bool projections, const std::vector<TSeismPoint>& rows, float broadening);

// Rows of four numbers (projections) or two, until the end or the first row
// that does not give that many finite numbers.
std::vector<TSeismPoint> ReadBrantelOutput(std::FILE* file, bool projections);

// The names "IN_n.txt" and "OUT_n.txt" in the folder, each with the smallest
// n for which no file exists; any file left of the name is removed.
void MakeBrantelFileNames(const char* folder, std::string& input, std::string& output);

// Writes the input text, runs the converter in the mode and reads its output.
TBrantelRun RunBrantel(TBrantelRunMode mode, const std::string& input, const TBrantelSettings& settings);
