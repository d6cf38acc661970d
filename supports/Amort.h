#pragma once
// Shock absorber, as far as the model holds it; its records grow here.
#include "Support.h"

class TAmort : public TSupport {
public:
    TElement* CreateNew() const override { return new TAmort(); }
    int GetKindCode() const override { return 209; }
};
