#pragma once
// A valve segment, as far as the runs need it; its weights grow here.
#include "Segment.h"

class TArmature : public TSegment {
public:
    TElement* CreateNew() const override { return new TArmature(); }
    int GetKindCode() const override { return 104; }
};
