#pragma once
// A marker, as far as the model needs it to read and hold markers; its text
// and search grow here.
#include "Element.h"

class TMarker : public TElement {
public:
    TElement* CreateNew() const override { return new TMarker(); }
    int GetKindCode() const override { return 201; }
};
