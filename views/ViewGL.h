#pragma once
// OpenGL of the view layer: the fixed-function calls of the compatibility
// profile and the framebuffer objects of the picture, taken straight from the
// system's GL library (Mesa through glvnd).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

// Pushes attribute groups on construction and pops them on every way out.
class CGLAttribScope {
public:
    explicit CGLAttribScope(GLbitfield mask) { glPushAttrib(mask); }
    ~CGLAttribScope() { glPopAttrib(); }
    CGLAttribScope(const CGLAttribScope&) = delete;
    CGLAttribScope& operator=(const CGLAttribScope&) = delete;
};

// Pushes the matrix of a mode and pops it on every way out; the mode on
// return is the one given.
class CGLMatrixScope {
public:
    explicit CGLMatrixScope(GLenum mode) : Mode(mode)
    {
        glMatrixMode(Mode);
        glPushMatrix();
    }
    ~CGLMatrixScope()
    {
        glMatrixMode(Mode);
        glPopMatrix();
    }
    CGLMatrixScope(const CGLMatrixScope&) = delete;
    CGLMatrixScope& operator=(const CGLMatrixScope&) = delete;

private:
    GLenum Mode;
};
