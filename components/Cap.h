#pragma once
// An end cap at a node, as far as the model holds it; its data grow here.
#include "Element.h"

class TCap : public TElement {
public:
    TElement* CreateNew() const override { return new TCap(); }
    int GetKindCode() const override { return 6; }
};
