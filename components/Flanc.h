#pragma once
// A flange joint at a point, as far as the model holds it; the gasket and weight data grow here.
#include "Element.h"

class TFlanc : public TElement {
public:
    TElement* CreateNew() const override { return new TFlanc(); }
    int GetKindCode() const override { return 212; }
};
