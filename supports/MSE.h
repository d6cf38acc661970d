#pragma once
// A matrix superelement; constructed empty. Only what the pipeline root needs
// to own its two lists; the matrices and connection nodes grow here.
#include "Element.h"

class TMSE : public TElement {
public:
    TElement* CreateNew() const override { return new TMSE(); }
    int GetKindCode() const override { return 14; }
};
