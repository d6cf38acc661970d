#pragma once
// Guide support, as far as the model holds it; its records grow here.
#include "Support.h"

class TNaprOpor : public TOpor {
public:
    TElement* CreateNew() const override { return new TNaprOpor(); }
    int GetKindCode() const override { return 205; }
};
