#pragma once
// Makes a new element of the class its element-type code names; null for a
// code that names none. The caller owns the element.
#include <cstdint>

#include "IntegrationRules.h"

class CBaseFE;

CBaseFE* CreateElementByCode(std::int32_t code);

// The integration rule of the class the code names; None for no class.
TIntegrationRule IntegrationRuleOfCode(std::int32_t code);

// True when both codes name one element class (the last digit, the result
// points, plays no part); false when either names none.
bool IsSameElementClass(std::int32_t a, std::int32_t b);
