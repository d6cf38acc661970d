#pragma once
// Sliding support, as far as the model holds it; its records grow here.
#include "Support.h"

class TSlideOpor : public TOpor {
public:
    TElement* CreateNew() const override { return new TSlideOpor(); }
    int GetKindCode() const override { return 204; }
};
