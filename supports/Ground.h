#pragma once
// The soil element of a run section, as far as the model holds it; the soil
// numbers and values grow here.
#include "Element.h"

class TGround : public TElement {
public:
    TElement* CreateNew() const override { return new TGround(); }
    int GetKindCode() const override { return 108; }
};
