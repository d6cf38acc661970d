#pragma once
// A non-circular section segment, as far as the runs need it; its profile values grow here.
#include "Segment.h"

class TNkolc : public TSegment {
public:
    TElement* CreateNew() const override { return new TNkolc(); }
    int GetKindCode() const override { return 105; }
};
