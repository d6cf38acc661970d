#pragma once
// An expansion joint segment, as far as the runs need it; its records grow here.
#include "Segment.h"

class TCompense : public TSegment {
public:
    TElement* CreateNew() const override { return new TCompense(); }
    int GetKindCode() const override { return 103; }
};
