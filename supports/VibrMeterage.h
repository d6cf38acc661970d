#pragma once
// Vibration measurement point, as far as the model holds it; its values grow here.
#include "Element.h"

class TVibrMeterage : public TElement {
public:
    TElement* CreateNew() const override { return new TVibrMeterage(); }
    int GetKindCode() const override { return 224; }
};
