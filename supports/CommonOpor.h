#pragma once
// General support, as far as the model holds it; its records grow here.
#include "Support.h"

class TCommonOpor : public TOpor {
public:
    TElement* CreateNew() const override { return new TCommonOpor(); }
    int GetKindCode() const override { return 206; }
};
