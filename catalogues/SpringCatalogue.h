#pragma once
// Lookups over the spring tables and the LISEGA catalogue by spring type and
// chain number (100 * column + row; 100 or less is no chain). Numbers whose
// column or row lies outside the type's table answer as no chain.
#include <string>

// Text of a chain that cannot be told.
inline constexpr const char* SpringChainUnknownText = "Не определена";

// Permissible load of one chain of the number's column: hanger types 0 to 3
// (type 2 the operating row when operating, else the other row) and the
// LISEGA types 100 and 12; 0 for other types.
float SpringLoad(int type, int number, bool operating);
// The largest permissible load of a hanger table (type 2: the cold row); 0
// for a type without a table.
float SpringTableMaxLoad(int kind);
// The largest permissible load of a support table (5275, 5165); 0 otherwise.
float SupportSpringTableMaxLoad(int standard);
// The same for the support types 5275 and 5165.
float SupportSpringLoad(int type, int number);
// The non-operating permissible load of the column, hanger types 0 to 3.
float SpringTableLoad(int type, int number);
int SpringSingleCount(int number);
int SpringPairCount(int number);
// Free heights of a single and a double spring of the column (hanger types
// 0, 1, 3 and the support types); 0 otherwise.
float SpringSingleHeight(int type, int number);
float SpringDoubleHeight(int type, int number);
// The chain designation into text when given; the row, 0 for no chain, -1
// for the LISEGA types. Other types leave the text as it is.
int SpringDesignationText(int type, int number, std::string* text);
// The deflection at the permissible load into text when given; the row.
int SpringTravelText(int type, int number, std::string* text);

// The travel limit (mm) of a special hanger by its size value, the first-row
// table load of its column.
float SpringTravelLimitOfSize(float size);
