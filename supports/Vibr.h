#pragma once
// Vibration load at a point, as far as the model holds it; the action number and values grow here.
#include "Element.h"

class TVibr : public TElement {
public:
    TElement* CreateNew() const override { return new TVibr(); }
    int GetKindCode() const override { return 217; }
};
