#pragma once
// The program's folder for temporary files: the listing of an unnamed
// project and the converter's work files lie there.
#include <string>

// Environment variable that names the folder in place of the rules below
// (tests set it).
inline constexpr const char* TempFolderVariable = "KESTRUNE_TEMP";

// "Temp" beside the program's folder when that can be made and written,
// else "kestrune/Temp" in the user's cache folder; created when missing.
// The path ends with '/'; false when no such folder can be had.
bool GetTempFolder(std::string& path);
// The same rule with the program's folder and the environment given.
bool GetTempFolderFor(const std::string& programFolder, const char* overrideFolder, const char* cacheHome,
                      const char* home, std::string& path);
