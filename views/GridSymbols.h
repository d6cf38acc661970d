#pragma once
// Model symbols of the FE view in the current GL context, in model
// coordinates: constraint marks at a node, a coordinate triad, a segment and
// the local axes of a beam element. Without a current context nothing is
// drawn and no state changes.
#include <cstdint>

#include "Vector3D.h"

// Flag word digits, one per degree of freedom.
enum : uint32_t {
    SymbolUX = 0x100000,
    SymbolUY = 0x10000,
    SymbolUZ = 0x1000,
    SymbolROTX = 0x100,
    SymbolROTY = 0x10,
    SymbolROTZ = 0x1
};
// The digit of a DOF 1 (UX) to 6 (ROTZ); 0 outside.
uint32_t SymbolDigitOfDof(int dof);

// Double arrowheads of the rotation digits in the second colour, then single
// arrowheads of the translation digits in the first, X, Y, Z each.
void DrawNodeSymbol(const CVector3D& p, float size, uint32_t flags, uint32_t translationColor, uint32_t rotationColor);
// Red, green and blue lines from p; a length of exactly 0 takes 4 % of the
// device height in model units.
void DrawAxesTriad(const CVector3D& p, const CVector3D& a1, const CVector3D& a2, const CVector3D& a3, float length);
void DrawSegment(const CVector3D& p, const CVector3D& q);
// The model-space distance of the window points (0, 0) and (0, h) at depth 0
// under the current matrices and viewport.
float WindowHeightInModel(double h);
