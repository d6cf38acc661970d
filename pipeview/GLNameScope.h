#pragma once
// Pushes a selection name and pops it on every way out, so that an item that
// throws halfway leaves the name stack as it found it.
#include <cstdint>

#include "ViewGL.h"

class CGLNameScope {
public:
    explicit CGLNameScope(std::int32_t name) { glPushName(GLuint(name)); }
    ~CGLNameScope() { glPopName(); }
    CGLNameScope(const CGLNameScope&) = delete;
    CGLNameScope& operator=(const CGLNameScope&) = delete;
};
