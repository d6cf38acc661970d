#pragma once
// A vessel nozzle at a node, as far as the model holds it; its data grow here.
#include "Element.h"

class TVessel : public TElement {
public:
    TElement* CreateNew() const override { return new TVessel(); }
    int GetKindCode() const override { return 5; }
};
