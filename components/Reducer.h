#pragma once
// A reducer segment, as far as the runs need it; its end records grow here.
#include "Segment.h"

class TReducer : public TSegment {
public:
    TElement* CreateNew() const override { return new TReducer(); }
    int GetKindCode() const override { return 106; }
};
