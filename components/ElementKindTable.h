#pragma once
// The display names of the element kinds: check messages name the kind of the
// element at fault, and the message list finds the kind back from the name.
#include <cstdint>

#include "CodeTables.h"

// One row: the name and the kind code.
using TElementKindRecord = TNameCodeEntry;

// 44 rows and an end row with a null name. Row order matters: two rows share
// code 1 and the first one wins.
extern const TElementKindRecord ElementKindTable[];

// Null for a code without a row.
const char* GetElementKindName(std::int32_t code);
// Exact comparison, case and blanks count; 0 when no row has the name.
std::int32_t GetElementKindCode(const char* name);
