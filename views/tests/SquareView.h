#pragma once
// A view of coloured squares under name stacks, its camera mapping model x, y
// straight to window pixels and z towards the viewer.
#include <vector>

#include "OpenGLView.h"
#include "ViewGL.h"

// Squares in window-sized model units, each under its own name stack, the
// camera mapping model x, y straight to window pixels and z towards the viewer.
struct TSquare {
    float X0, Y0, X1, Y1, Z;
    std::vector<GLuint> Names; // bottom to top
    float Red = 0, Green = 0, Blue = 0;
    bool Outline = false;
    bool Dot = false; // one point at (X0, Y0)
};

class TSquareView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void ComputeBounds() override
    {
        BoundsMin = CVector3D(0, 0, -10);
        BoundsMax = CVector3D(float(Width), float(Height), 10);
    }
    void DrawScene() override
    {
        ++Draws;
        CGLAttribScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        for (const TSquare& s : Squares) {
            for (GLuint name : s.Names)
                glPushName(name);
            glColor3f(s.Red, s.Green, s.Blue);
            if (s.Dot) {
                glBegin(GL_POINTS);
                glVertex3f(s.X0, s.Y0, s.Z);
                glEnd();
                for (size_t i = 0; i < s.Names.size(); ++i)
                    glPopName();
                continue;
            }
            glBegin(s.Outline ? GL_LINE_LOOP : GL_QUADS);
            glVertex3f(s.X0, s.Y0, s.Z);
            glVertex3f(s.X1, s.Y0, s.Z);
            glVertex3f(s.X1, s.Y1, s.Z);
            glVertex3f(s.X0, s.Y1, s.Z);
            glEnd();
            for (size_t i = 0; i < s.Names.size(); ++i)
                glPopName();
        }
        if (PassThrough)
            glPassThrough(1.0f);
    }
    std::vector<TSquare> Squares;
    int Draws = 0;
    bool PassThrough = false;
};

