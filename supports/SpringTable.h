#pragma once
// What the springs ask of the spring tables beyond the catalogue lookups:
// the chain of a stiffness, the type lists of the property pages, the table
// match and the selection mode of each kind.
#include "BasePrug.h"
#include "SpringCatalogue.h"
#include "SpringTables.h"

// Chain number 100 * column + row of the first cell, rows first, whose
// stiffness lies within a relative 0.0001 of the given one; 0 when none, for
// a type without a table and for a stiffness that is not positive.
int FindHangerChainByStiffness(int hangerType, float stiffness);
int FindSupportChainByStiffness(int supportType, float stiffness);

// The hanger's type list: position 0..7 <-> code; -1 outside. The name is
// empty for another code.
int HangerSortByIndex(int index);
int HangerSortIndex(int code);
const char* HangerSortName(int code);
// The spring support's type list: position 0..2 <-> code.
int SpringStandardByIndex(int index);
int SpringStandardIndex(int code);
const char* SpringStandardName(int code);

// Whether a hanger's or a support's stiffness (and with checkLoad its load
// per rod) agrees with its chosen chain.
bool HangerMatchesTable(const TBasePrug& spring, bool checkLoad);
bool SupportMatchesTable(const TBasePrug& spring, bool checkLoad);
// What the static solver determines for the spring: 0 nothing, 1 the
// working load, 2 the working load and the stiffness.
int HangerSelectionMode(const TBasePrug& spring);
int SupportSelectionMode(const TBasePrug& spring);
