#pragma once
// Concentrated loads at a point, as far as the model holds them; the load values grow here.
#include "Element.h"

class TPower : public TElement {
public:
    TElement* CreateNew() const override { return new TPower(); }
    int GetKindCode() const override { return 210; }
};
