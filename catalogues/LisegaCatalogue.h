#pragma once
// The LISEGA catalogue files under the database folder: spring hangers
// (type 100) in "LISEGA\SPRING_HANGERS" with the tables LOAD<g>, DISPL<g>,
// RIGID<g> and NOTE<g> of group g (1 or 2), constant hangers (type 12) in
// "LISEGA\CONSTANT_HANGERS" with LOAD1, DISPL1 and NOTE1. A selection code is
// group x 1000000 + load column x 10000 + load row x 100 + travel column,
// each counted from 1.
#include <string>
#include <vector>

// Text of a designation whose table cannot be opened.
inline constexpr const char* LisegaPathErrorText = "Ошибка в пути до БД";

// The catalogue file of a kind ("LOAD", "NOTE", "DISPL", "RIGID") of a group;
// empty for a type other than 100 and 12.
std::string LisegaGroupFile(int type, const char* kind, int group);
// The same for the group of a selection code.
std::string LisegaCatalogueFile(int type, const char* kind, int code);

// Every record's fields as trimmed texts; false when the table cannot be read.
bool ReadLisegaTable(const std::string& file, std::vector<std::vector<std::string>>& records);

// Largest load of the code's size: the last record of LOAD<group>, field
// (load column - 1). A file that cannot be read gives 0 for spring hangers
// and -1 for constant hangers.
float LisegaSpringMaxLoad(int code);
float LisegaConstantMaxLoad(int code);
// The type designations of the code's size, one a line (CR LF).
std::string LisegaSpringDesignation(int code);
// Record (load row - 1) of NOTE1, field (travel column - 1).
std::string LisegaConstantDesignation(int code);
// The working travels of the designations' ranges, one a line; empty when
// the travel table cannot be read.
std::string LisegaSpringTravelText(int code);
