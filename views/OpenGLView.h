#pragma once
// Base of the OpenGL views. As far as the model objects need it: a view is
// handed to them to ask whether and in which colour they are drawn.
class TOpenGLView {
public:
    TOpenGLView() = default;
    TOpenGLView(const TOpenGLView&) = delete;
    TOpenGLView& operator=(const TOpenGLView&) = delete;
    virtual ~TOpenGLView() = default;
};
