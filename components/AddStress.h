#pragma once
// Additional stresses at a point, as far as the model holds them; the values grow here.
#include "Element.h"

class TAddStress : public TElement {
public:
    TElement* CreateNew() const override { return new TAddStress(); }
    int GetKindCode() const override { return 211; }
};
