#pragma once
// A result container of its own for a view: the arrays of the base laid out
// for a model, filled by the result objects' copies and display operations.
// It reads no file and names no item.
#include "ResAsStac.h"

class TResultContainer : public TResAsStac {
public:
    TResultContainer(TPipelineDoc* document, TPipeline* pipeline) : TResAsStac(document, pipeline) {}

    TResAsStac* CreateNew() const override { return new TResultContainer(Document, Pipeline); }
    char* GetDisplacementItemName(const TResultSelector&, char*, bool) override { return nullptr; }
    char* GetStressItemName(const TResultSelector&, char*, bool) override { return nullptr; }
    char* GetForceItemName(const TResultSelector&, char*, bool) override { return nullptr; }
    char* GetSupportLoadItemName(const TResultSelector&, char*, bool) override { return nullptr; }
};
