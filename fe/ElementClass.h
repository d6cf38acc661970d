#pragma once
// What every concrete element class answers the same way: a new element of
// its own class, and a clone made by CopyFrom.
#include "BaseFE.h"

template <class Derived, class Base>
class TElementClass : public Base {
public:
    using Base::Base;
    CBaseFE* CreateNew() const override { return new Derived; }
    CBaseFE* Clone() const override
    {
        auto* copy = new Derived;
        copy->CopyFrom(*this);
        return copy;
    }
};
