#pragma once
// A joint of two pipes: a skew joint or a weld of straight pipes.
#include <cstdint>

#include "OrvElement.h"

class TOrvJoint : public TOrvElement {
public:
    int GetKind() const override { return FittingJoint; }

    std::int32_t IsPipeWeld = 0; // 0 skew joint, otherwise a weld of straight pipes
};
