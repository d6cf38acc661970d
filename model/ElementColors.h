#pragma once
// The colour tables of the element kinds, packed 0x00BBGGRR: one for the 3-D
// bodies, one for the line drawing, entries in the order of the settings'
// value names ("color_pipe" ... "color_prev"). The shell loads them from the
// settings and the options dialog changes them; elements and views read them.
#include <cstdint>

#include "Vector3D.h"

inline constexpr int ElementColorCount = 24;

// The entries the supports take.
enum : int {
    RigidSupportColorEntry = 10, // "color_opor": rigid, general and link supports
    AbsorberColorEntry = 11,
    DamperColorEntry = 12,
    SpringHangerColorEntry = 13,
    SpringSupportColorEntry = 14,
    RigidHangerColorEntry = 15,
};

extern std::uint32_t Colors3D[ElementColorCount];
extern std::uint32_t Colors2D[ElementColorCount];
extern const std::uint32_t DefaultColors3D[ElementColorCount];
extern const std::uint32_t DefaultColors2D[ElementColorCount];

// The entry as a colour vector: of the 3-D table when bodies is set, else of the line table.
CVector3D ElementTableColor(int entry, bool bodies);
