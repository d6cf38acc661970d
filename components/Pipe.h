#pragma once
// A straight pipe segment, as far as the runs need it; the pipe values grow here.
#include "Segment.h"

class TPipe : public TSegment {
public:
    TElement* CreateNew() const override { return new TPipe(); }
    int GetKindCode() const override { return 101; }
};
