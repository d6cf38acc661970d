#pragma once
// Stiffening rings of a segment, held in the list of the segment's start
// section; as far as the model needs them, their values grow here.
#include "Element.h"

class TRigidRing : public TElement {
public:
    TElement* CreateNew() const override { return new TRigidRing(); }
    int GetKindCode() const override { return 223; }
};
