#pragma once
// The colour tables of the element kinds, packed 0x00BBGGRR: one for the 3-D
// bodies, one for the line drawing, entries in the order of the settings'
// value names ("color_pipe" ... "color_prev"). The shell loads them from the
// settings and the options dialog changes them; elements and views read them.
#include <cstdint>

#include "Vector3D.h"

inline constexpr int ElementColorCount = 24;

// The entries, in the order of the settings' value names: 21 element rows
// of the options dialog, then the three result rows.
enum : int {
    ColorPipe,
    ColorElbow,
    ColorArmature,
    ColorCompense,
    ColorReducer,
    ColorTrn,
    ColorVrezk,
    ColorVessel,
    ColorNkolc,
    ColorCap,
    ColorOpor, // rigid, general and link supports
    ColorAmort,
    ColorDamper,
    ColorPrug,
    ColorUpOpor,
    ColorPodvesk,
    ColorFast,
    ColorPower,
    ColorFlanc,
    ColorRigid,
    ColorSelect,
    ColorSource,
    ColorDeformed,
    ColorPrev,
};
static_assert(ColorPrev + 1 == ElementColorCount);

extern std::uint32_t Colors3D[ElementColorCount];
extern std::uint32_t Colors2D[ElementColorCount];
extern const std::uint32_t DefaultColors3D[ElementColorCount];
extern const std::uint32_t DefaultColors2D[ElementColorCount];

// The entry as a colour vector: of the 3-D table when bodies is set, else of the line table.
CVector3D ElementTableColor(int entry, bool bodies);
