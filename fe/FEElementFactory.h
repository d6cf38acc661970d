#pragma once
// Makes a new element of the class its element-type code names; null for a
// code that names none. The caller owns the element.
#include <cstdint>

class CBaseFE;

CBaseFE* CreateElementByCode(std::int32_t code);
