#pragma once
// Dynamic degrees of freedom at a point, as far as the model holds them; the
// six switches grow here.
#include "Element.h"

class TDynLib : public TElement {
public:
    TElement* CreateNew() const override { return new TDynLib(); }
    int GetKindCode() const override { return 216; }
};
