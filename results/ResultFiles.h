#pragma once
// The files of a result set lie beside the project, named after it: base
// path (folder and name without extension) plus an extension. The solvers'
// lists mix cases (".F07", ".XS" among lower-case names), so files are found
// without regard to the case of their name.
//
// Kinds are those of the analyses: 1 static, 2 natural frequencies and modes,
// 3 seismic, 4 vibration, 5 dynamics.
#include <string>

// The existing file whose last component equals the path's ignoring case
// (the exact spelling first); empty when there is none.
std::string FindFileNoCase(const std::string& path);
bool ResultFileExists(const std::string& basePath, const char* extension);

// Whether the files by which the kind's set is recognised are all present
// (".rsta"; ".hfr" and ".frm"; ".rsei"; ".rvib"; ".rdyn").
bool HasResultFiles(int kind, const std::string& basePath);
// Whether the set whose recognising files are present is whole: every
// companion the set cannot do without (static ".apu" when withSprings;
// modal ".frm") is there, and every file the set's seal lists holds the
// bytes it names. A static, seismic or dynamic set without its support-load
// file (".lsta", ".lsei", ".ldyn") keeps its other results and offers no
// support loads, unless its seal lists that file
// (ResultSetSeal.h). A set that is not whole is refused with a message
// naming the file at fault.
bool CheckResultSetWhole(int kind, const std::string& basePath, bool withSprings = false);
// Completes or clears what a solver run of the kind cut short left beside
// the project (ResultSetSeal.h); called when a run ends, however it ends,
// and before a set is loaded.
void SettleResultFiles(int kind, const std::string& basePath);
// The kind's files that travel with the project, null-ended; null for a
// kind outside 1 .. 5.
const char* const* GetResultFileExtensions(int kind);
// Copies them from the old base path to the new one, replacing targets;
// missing sources are skipped, and a file is never copied onto itself.
void CopyResultFiles(int kind, const std::string& oldBasePath, const std::string& newBasePath);
// Makes a regular file writable by its owner and removes it; a missing one
// is no error.
void RemoveResultFile(const std::string& path);
// Every file of the kind's set, in the set's order.
void DeleteResultFiles(int kind, const std::string& basePath);
