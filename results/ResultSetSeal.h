#pragma once
// A result set is several files of fixed names that a solver replaces one by
// one. Their times say nothing once the files have been copied, so the set
// carries a seal: a small text file (main file's name + ".set") listing each
// file of the set with its size and a hash of its bytes. A solver writes the
// new files and the new seal under temporary names (".tmp") first; the
// temporary seal, complete with its end line, is the point of no return.
// Then the files take their names and the seal comes last.
//
// A run cut short before that point leaves the previous set as it was, and
// its temporaries are removed; one cut short after it is completed from the
// temporaries, so that the new set is whole.
#include <span>
#include <string>

// base + mainExtension + ".set".
std::string ResultSetSealPath(const std::string& base, const char* mainExtension);

// Writes the seal of base + each extension + suffix (the files as they lie
// now, e.g. under ".tmp") to sealPath, naming them without the suffix. False
// when a file cannot be read or the seal not written.
bool WriteResultSetSeal(const std::string& sealPath, const std::string& base,
                        std::span<const char* const> extensions, const char* suffix);

enum class ESealState {
    Whole,    // every file the seal lists is there with its size and bytes
    Unsealed, // no seal: a set of an earlier release, judged by its files alone
    Broken,   // a listed file is missing or differs from what the seal says
};
// Checks the set against its seal; brokenExtension, when given, receives the
// extension of the first file at fault.
ESealState CheckResultSetSeal(const std::string& base, const char* mainExtension,
                              std::string* brokenExtension = nullptr);

// Finishes what a run cut short left behind: completes the set from its
// temporaries when the temporary seal is complete and they match it, else
// removes the temporaries of every extension listed, the old set untouched.
void SettleResultSet(const std::string& base, const char* mainExtension, std::span<const char* const> extensions);
