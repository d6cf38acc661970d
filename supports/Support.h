#pragma once
// The support class tree as far as the model needs it to recognise supports
// on nodes and to read the kinds it names; the supports' data, records and
// checks grow here.
#include "Element.h"

// Base of all supports (kind 0, abstract in use).
class TSupport : public TElement {
};

class TOpor : public TSupport {
};

// Anchor.
class TMertvOpor : public TOpor {
public:
    TElement* CreateNew() const override { return new TMertvOpor(); }
    int GetKindCode() const override { return 202; }
};

// Non-standard support.
class TLinksOpor : public TOpor {
public:
    TElement* CreateNew() const override { return new TLinksOpor(); }
    int GetKindCode() const override { return 221; }
};
