#pragma once
// Cold spring (mounting stretch) at a point, as far as the model holds it; its values grow here.
#include "Element.h"

class TRastag : public TElement {
public:
    TElement* CreateNew() const override { return new TRastag(); }
    int GetKindCode() const override { return 213; }
};
