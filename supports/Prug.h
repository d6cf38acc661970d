#pragma once
// Spring hanger, as far as the model holds it; its records grow here.
#include "BasePrug.h"

class TPrug : public TBasePrug {
public:
    TElement* CreateNew() const override { return new TPrug(); }
    int GetKindCode() const override { return 207; }
};
