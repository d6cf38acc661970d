#pragma once
// Load variants and load combinations of the pipeline. Only what the pipeline
// root needs to own and name them; their data and records grow here.
#include "Element.h"

class TLoadVariant : public TElement {
public:
    explicit TLoadVariant(TPipeline* pipeline) { SetPipeline(pipeline); }
    TElement* CreateNew() const override { return new TLoadVariant(nullptr); }
    int GetKindCode() const override { return 20; }
};

class TLoadCombination : public TElement {
public:
    explicit TLoadCombination(TPipeline* pipeline) { SetPipeline(pipeline); }
    TElement* CreateNew() const override { return new TLoadCombination(nullptr); }
    int GetKindCode() const override { return 21; }
};
