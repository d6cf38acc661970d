#pragma once
// What the FE view can show: one int, the display kind. Its name as the
// caption gives it, and the families of kinds the drawing, the result reading
// and the legends test.
#include <cstdint>

#include "CodeTables.h"

// {name, code} pairs ended by a null name; the first entry of a code wins.
extern const TNameCodeEntry GridDisplayKindNames[];

// The kind's name, null for a kind without one.
const char* GetDisplayKindName(int kind);

bool IsResultKind(int kind);
bool IsDisplacementKind(int kind);
bool IsTranslationKind(int kind);
bool IsRotationKind(int kind);
bool IsTotalStrainKind(int kind);
bool IsElasticStrainKind(int kind);
bool IsPlasticStrainKind(int kind);
bool IsStrainKind(int kind);
bool IsStressKind(int kind);
bool IsAxesDependentKind(int kind);
bool IsMidSurfaceStressKind(int kind);
bool IsInternalForceKind(int kind);
bool IsBeamForceKind(int kind);
bool IsShellForceKind(int kind);
bool IsReinforcementKind(int kind);
bool IsElementResultKind(int kind);
bool IsStrengthKind(int kind);
bool IsModeKind(int kind);
