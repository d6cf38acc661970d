#pragma once
// An elbow segment. It holds its own middle section, the point in the middle
// of the arc, with its own list of attached elements; the bend data and the
// arc points grow here.
#include "Pipe.h"
#include "Section.h"

class TElbow : public TPipe {
public:
    TElement* CreateNew() const override { return new TElbow(); }
    int GetKindCode() const override { return 102; }

    TSection* GetMiddleSection() { return &MiddleSection; }
    const TSection* GetMiddleSection() const { return &MiddleSection; }

    TSection MiddleSection;
};
