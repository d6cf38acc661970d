#pragma once
// Common base of the spring hanger and the spring support, never made on its
// own; the spring data grow here.
#include "Support.h"

class TBasePrug : public TSupport {
};
