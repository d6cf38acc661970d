#pragma once
// The material base: dBase tables under the database folder, one folder per
// industry branch with its grade list "stlabel.dbf", one property table per
// grade (one record per temperature) and the polymer coefficients "KOEFF.DBF".
// The tables and their column layouts are fixed here; names of files and
// folders are matched without regard to case, as the base was made on a
// file system that ignores it.
#include <string>

class CDbfTable;

// The database folder (CP1251, with or without a trailing separator). Empty
// means the default: "DATABASES" in the folder above the program's own. The
// shell sets it from its settings at start; tests point it at their fixtures.
void SetDatabaseFolder(const std::string& folder);
std::string GetDatabaseFolder();

// Material-base index 1..10 of a design norm; -1 for an unknown code.
int MaterialBaseIndex(int normCode);
// Folder of a material base under the database folder ("MATERIALS\AES" ...);
// null outside 1..10.
const char* MaterialBaseFolder(int index);

// Column layouts of the property tables: the field names, column 0 first.
// The Poisson column "NU" of some layouts is captioned "PUASS" elsewhere.
struct TMaterialLayout {
    const char* const* Names;
    int Count;
};
// The layout of a norm's base; Count 0 for an unknown norm.
TMaterialLayout NormMaterialLayout(int normCode);
// The polymer layout (T, BETA, PUASS) of norm 202's polymer classes.
TMaterialLayout PolymerMaterialLayout();
inline constexpr int PolymerLayoutColumns = 3;
// The layout a grade of this norm and class uses.
TMaterialLayout GradeMaterialLayout(int normCode, int materialClass);

// The path of a file of the norm's base, resolved case-blind against the file
// system; empty for an unknown norm or a name that would leave the base's
// folder (a separator or a "." / ".." name). A file that is not found keeps
// the name as given, so that opening it fails.
std::string MaterialBaseFile(int normCode, const std::string& fileName);
// Resolves each component of a relative path ('\' and '/' both separate)
// under a folder, taking the first entry equal to it ignoring case when no
// exact match exists. All names are CP1251.
std::string ResolveNoCase(const std::string& folder, const std::string& relative);

// Opens a table for reading and reads its header; false when either fails.
bool OpenMaterialTable(CDbfTable& table, const std::string& path);
// Field text of the current record (empty when absent), optionally trimmed.
std::string MaterialFieldText(const CDbfTable& table, int field, bool trim = true);
// Number of a field of the current record, read as the C library would read
// the text (leading blanks, an optional sign, 0 when no number stands there),
// without its locale.
double MaterialFieldNumber(const CDbfTable& table, int field);
// The integer part of the number, as atoi would take it; 0 when out of range.
int MaterialFieldInteger(const CDbfTable& table, int field);
// Whether the table has a Poisson column ("PUASS", "PUAS" or "NU", any case).
bool HasPoissonField(const CDbfTable& table);
