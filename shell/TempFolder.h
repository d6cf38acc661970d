#pragma once
// The program's folder for temporary files: the listing of an unnamed
// project and the converter's work files lie there.
#include <string>

// Environment variable that names the folder in place of the rules below
// (tests set it).
inline constexpr const char* TempFolderVariable = "KESTRUNE_TEMP";

// The folder the variable names; else this instance's own "Temp" when
// MakeInstanceFolders made it; else "Temp" beside the program's folder when
// that can be made and written, else "kestrune/Temp" in the user's cache
// folder; created when missing. The path ends with '/'; false when no such
// folder can be had.
bool GetTempFolder(std::string& path);

// Every running instance has working folders of its own, so that a second
// instance never empties the first one's: "Temp" and "Reports" in a fresh
// folder under the user's runtime folder (XDG_RUNTIME_DIR, else TMPDIR, else
// /tmp). False when none can be made (the shared rule above then holds).
bool MakeInstanceFolders();
// Removes them with what they hold (at a normal exit).
void RemoveInstanceFolders();
// Empties this instance's "Temp"; false (nothing touched) before
// MakeInstanceFolders. Its "Reports" becomes the reports' folder.
bool EmptyTempFolder();
// The same rule with the program's folder and the environment given.
bool GetTempFolderFor(const std::string& programFolder, const char* overrideFolder, const char* cacheHome,
                      const char* home, std::string& path);
