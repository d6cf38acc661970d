#pragma once
// The lines of the suitable-fitting lists: sizes in the current unit of a
// quantity of the pipeline unit tables.
#include <string>

// The current factor and unit name of the pipeline unit group of that name;
// 1 and an empty name when the tables hold no such group.
float GetDisplayFactor(const char* group);
const char* GetDisplayUnitName(const char* group);

// The value divided by the group's current factor.
inline float InDisplayUnits(float value, const char* group)
{
    return value / GetDisplayFactor(group);
}

// printf formatting into a string of any length; the program keeps the C
// numeric locale.
std::string FormatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The unit groups the lists use.
inline constexpr const char* DiameterUnits = "Диаметры, толщины";
inline constexpr const char* ForceUnits = "Сила";
inline constexpr const char* PressureUnits = "Давление, напряжение";
