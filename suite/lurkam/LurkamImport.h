#pragma once
// The converter's import: a foreign model file, or a group of PCF files,
// becomes a project of the current release and a message file.
#include <string>
#include <vector>

class TPipeline;

// Exit codes of "-mode import".
inline constexpr int LurkamImported = 0;
inline constexpr int LurkamFailed = 1;      // bad arguments, a file that does not read or write
inline constexpr int LurkamNotBuilt = 2;    // a kind of file this converter does not read

// Fills the empty pipeline from the files of the kind ("dat", "pcf"); the
// messages gather the warnings. Answers one of the codes above.
int ImportModelFiles(const std::string& kind, const std::vector<std::string>& files, double tolerance,
                     TPipeline& pipeline, std::vector<std::string>& messages);
