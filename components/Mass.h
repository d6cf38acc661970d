#pragma once
// A concentrated mass at a point, as far as the model holds it; the mass and inertia values grow here.
#include "Element.h"

class TMass : public TElement {
public:
    TElement* CreateNew() const override { return new TMass(); }
    int GetKindCode() const override { return 215; }
};
