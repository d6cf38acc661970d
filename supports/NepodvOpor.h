#pragma once
// Fixed support, as far as the model holds it; its records grow here.
#include "Support.h"

class TNepodvOpor : public TOpor {
public:
    TElement* CreateNew() const override { return new TNepodvOpor(); }
    int GetKindCode() const override { return 203; }
};
