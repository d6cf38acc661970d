#pragma once
// A layout grid of building axes. Only what the pipeline root needs to own its
// list of grids; the grid's data and operations grow here.
#include "Element.h"

class TRazbivka : public TElement {
public:
    TElement* CreateNew() const override { return new TRazbivka(); }
    int GetKindCode() const override { return 22; }
};
