#pragma once
// The LISEGA catalogue files under the database folder: per catalogue table
// n the loads "LOAD<n>.dbf", the notes "NOTE<n>.dbf" and (spring hangers) the
// travels "DISPL<n>.dbf", in "LISEGA\SPRING_HANGERS" for the spring hangers
// (type 100) and "LISEGA\CONSTANT_HANGERS" for the constant hangers (type 12).
// A LISEGA number is 1000000 * table + 10000 * record + 100 * a + b, the
// record counted from 1; each file holds one row per record, its first field
// the value.
#include <string>

// Note given when the catalogue cannot tell.
inline constexpr const char* LisegaUnknownNoteText = "Не определена";

// The catalogue file of a kind for the number's table ("LOAD", "NOTE",
// "DISPL"); empty for a type other than 100 and 12.
std::string LisegaCatalogueFile(int type, const char* kind, int number);
// The 0-based row of the number in its catalogue files (-1 for none).
int LisegaRecordIndex(int number);

// The permissible load of the number's record; a file or record that cannot
// be read gives 0 for spring hangers and -1 for constant hangers.
float LisegaMaxLoad(int type, int number);
// The note of the number's record; the fixed note when it cannot be read.
std::string LisegaNote(int type, int number);
// The travel text of a spring hanger's record; empty when it cannot be read.
std::string LisegaTravel(int number);
