#pragma once
// The work files the FE solver programs leave beside a document, by the
// suffixes that follow a path prefix, and their deletion.
#include <cstdio>
#include <string>

// 35 suffixes; "_seismic.001" stands twice, as the programs' list has it.
extern const char* const WorkFileSuffixes[35];
// The 35 followed by the five result suffixes of a variant.
extern const char* const VariantWorkFileSuffixes[40];
// "", "_therm", "_ss", "_sa", "_as", "_aa".
extern const char* const VariantSuffixes[6];

// Deletes prefix + each work-file suffix; missing files are passed over.
void DeleteWorkFiles(const std::string& prefix);
// For each variant suffix, prefix + variant suffix + each of the 40.
void DeleteVariantWorkFiles(const std::string& prefix);
// Deletes one file, read-only or not; false when it was not there.
bool DeleteSolverFile(const std::string& path);
// Opens a file of the programs by its 8-bit path, as the system names it.
std::FILE* OpenSolverFile(const std::string& path, const char* mode);
