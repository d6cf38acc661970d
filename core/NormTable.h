#pragma once
// The design norms a project can be designed to. The rest of the program keeps
// and compares norm codes only and asks this table for texts and positions;
// tables kept per norm elsewhere are indexed by FindNormIndex, so the order of
// the rows is fixed.
#include <string>

#include "CodeTables.h"

// Labelled rows {code, branch name, document name (the extra text)}: 13 rows
// and a terminating row {0, null, null}. Rows of one branch share one text.
extern const TLabelledEntry NormTable[];
inline constexpr int NormCount = 13;

// Position of the first row with the code, -1 when none (the terminator never matches).
int FindNormIndex(int code);
// Code of the row at a position 0 to NormCount - 1; throws "Индекс вне диапазона" outside.
int GetNormCode(int index);
const char* GetNormBranchName(int code);
const char* GetNormDocumentName(int code);
// The branch name, or the product name when the code is not in the table.
std::string GetNormBranchTitle(int code);
// Whether a material or datum made for one norm does not serve the other.
bool NormsDiffer(int a, int b);
