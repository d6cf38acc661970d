#pragma once
// A tee at a node, as far as the model needs it to read and hold tees; the
// tee's data, records and checks grow here.
#include "Element.h"

class TTroinik : public TElement {
public:
    TElement* CreateNew() const override { return new TTroinik(); }
    int GetKindCode() const override { return 4; }
};
