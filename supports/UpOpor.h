#pragma once
// Spring support, as far as the model holds it; its records grow here.
#include "BasePrug.h"

class TUpOpor : public TBasePrug {
public:
    TElement* CreateNew() const override { return new TUpOpor(); }
    int GetKindCode() const override { return 220; }
};
