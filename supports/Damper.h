#pragma once
// Damper, as far as the model holds it; its link tables and records grow here.
#include "Support.h"

class TDamper : public TSupport {
public:
    TElement* CreateNew() const override { return new TDamper(); }
    int GetKindCode() const override { return 225; }
};
