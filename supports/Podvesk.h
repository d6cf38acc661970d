#pragma once
// Rigid hanger, as far as the model holds it; its records grow here.
#include "Support.h"

class TPodvesk : public TSupport {
public:
    TElement* CreateNew() const override { return new TPodvesk(); }
    int GetKindCode() const override { return 208; }
};
