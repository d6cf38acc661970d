#pragma once
// A rigid element segment, as far as the runs need it.
#include "Segment.h"

class TRigid : public TSegment {
public:
    TElement* CreateNew() const override { return new TRigid(); }
    int GetKindCode() const override { return 107; }
};
