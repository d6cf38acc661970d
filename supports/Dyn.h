#pragma once
// Dynamic load at a point, as far as the model holds it; the action number and values grow here.
#include "Element.h"

class TDyn : public TElement {
public:
    TElement* CreateNew() const override { return new TDyn(); }
    int GetKindCode() const override { return 218; }
};
