#pragma once
// The main window's file commands that need no window of their own: imports
// through the CAD converter (single files and PCF groups), opening by
// extension, saving in an earlier release and the recent-file clicks. They
// reach the user through the shell services; the actions that start them
// live in FileCommandActions.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TPipelineDoc;
class TShellServices;

// Releases offered by "Сохранить проект в версии...", newest first.
extern const std::int32_t SaveVersionReleases[];
extern const int SaveVersionReleaseCount;
inline constexpr std::int32_t CurrentSaveRelease = 202505;
inline constexpr const char* ConverterProgramName = "Lurkam";

// The tolerance as "%G" writes it, whatever the locale.
std::string FormatTolerance(double value);
// The converter's arguments after its name, for the lower-cased extension;
// empty for one it has no command for. Paths go as they are, unquoted.
std::vector<std::string> ConverterArguments(const std::string& extension, double tolerance, const std::string& source,
                                            const std::string& project, const std::string& messages);
// The group's arguments (".pcf" only; empty for any other extension).
std::vector<std::string> PcfGroupArguments(const std::string& extension, double tolerance,
                                           const std::vector<std::string>& files, const std::string& project,
                                           const std::string& messages);
// The save dialog's filter: "<release>|*.kep" per release.
std::string SaveVersionFilter();
// The release at the dialog's 1-based filter index; the current release
// when no entry can be read, the last one past the end.
std::int32_t ReleaseFromFilterIndex(const std::string& filter, int filterIndex);
// A fresh unique name in the folder (made by mkstemp, then removed, so only
// the name is left); false when the folder takes none.
bool MakeTemporaryName(const std::string& folder, const char* prefix, std::string& path);

class TFileCommands {
public:
    TFileCommands(TPipelineDoc& document, TShellServices& shell) : Document(document), Shell(shell) {}

    // The setting "CADEps", mm.
    double Tolerance = 0.5;
    // The folder of the converter with its separator; empty: the program's.
    std::string ConverterFolder;
    // Finite-element files (".cdb", ".vlt") and text windows; unset: refused.
    std::function<bool(const std::string& path)> ImportFiniteElementFile;
    std::function<bool(const std::string& path)> OpenTextFile;
    // The project file of a recent-file click; unset: the pipeline document's.
    std::function<bool(const std::string& path)> OpenProject;

    bool OpenByExtension(const std::string& path);
    bool ImportThroughConverter(const std::string& extension, const std::string& path);
    bool ImportPcfGroup(const std::string& extension, const std::vector<std::string>& files);
    // The save dialog of the releases, then the save; true when written.
    bool SaveAsVersion();
    // The recent-file list's flag: 0 unchanged, 1 to the top, 2 removed.
    int RecentFileClick(const std::string& path, int editionMode);

private:
    // Runs the converter and waits; false after telling the user (the box of
    // a start failure, failed() for a non-zero end).
    bool RunConverter(const std::vector<std::string>& arguments, const std::function<void()>& failed);
    // The two temporary names; false (after the box) when none can be had.
    bool MakeWorkNames();
    void RemoveWorkFiles();
    // The converter's messages into the panel, when it wrote any.
    void ShowConverterMessages();

    TPipelineDoc& Document;
    TShellServices& Shell;
    std::string ProjectName;
    std::string MessageName;
};
