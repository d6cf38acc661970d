#pragma once
// Point counts of the element integration rules. The code is an element
// type's integration word (IN1); its sign is not part of the count.
#include <cstdint>

// Gauss orders from the hundreds, tens and units digits; codes 1-5 stand for
// 111, 222, 332, 332, 332; below 100 otherwise no points, and none when a
// digit names no Gauss rule (orders 1-4 only).
int GetProductRuleCount(std::int32_t code);
// Triangle points by the tens digit (1, 3, 7, 7; the fourth rule from 50 on)
// times the Gauss order of the units digit; 0 when either names no rule.
int GetWedgeRuleCount(std::int32_t code);
int GetTetraRuleCount();

// The points of the rules: natural coordinates and weights into four arrays
// of at least the count's length; each returns the count (0 for a code that
// names no rule, nothing written).
int GetProductRulePoints(std::int32_t code, float* xi, float* eta, float* zeta, float* weight);
int GetWedgeRulePoints(std::int32_t code, float* xi, float* eta, float* zeta, float* weight);
int GetTetraRulePoints(float* xi, float* eta, float* zeta, float* weight);

// The short product codes 1-5 in their full form, the sign kept.
std::int32_t ExpandProductCode(std::int32_t code);
// A wedge's IN1 of two digits or more is its rule code. One below 10 is the
// in-plane order (1 point, 3, 7, 7 of degree 5, the fourth rule from 5 on)
// with two points through the thickness, the two layers of the element
// type's count 2 p: the wedge code 10 IN1 + 2 (52 from 5 on).
std::int32_t WedgeCode(std::int32_t in1);
// The shells integrate through the thickness by their own lookups of IN1.
int GetShellTriangleRuleCount(std::int32_t in1);
int GetShellQuadRuleCount(std::int32_t in1);

// The integration rule an element class uses.
enum class TIntegrationRule { None, Product, Wedge, Tetra, ShellTriangle, ShellQuad, Beam, Surface };

// Result points that an element of this type keeps: the integration rule's
// count where IN1 is a product code (|IN1| >= 100), for every wedge (its
// rule by WedgeCode: written, stored and read as the points the element
// has) and for tetrahedra and beams (no point at all for the surface
// element); the in-plane formula 2 (nSIG + p) for the shells and the
// product elements below; a code that names no element class keeps the
// stored count. Both the program and the solvers'
// result files size their point records by this one function.
std::int32_t ResultPointCount(std::int32_t code, std::int32_t in1, std::int32_t nSIG, std::int32_t stored);
