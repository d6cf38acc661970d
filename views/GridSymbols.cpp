// The FE model symbols: constraint marks, triads, segments and beam axes.
#include "GridSymbols.h"

#include "ViewGL.h"
#include <GL/glu.h>
#include <cmath>

#include "GLPrimitives.h"
#include "GModelView.h"
#include "GridView.h"
#include "ViewGL.h"

namespace {

// Draws constraint marks, a coordinate triad and single segments with immediate GL calls in model
// coordinates. Marks and triad first ask whether a context is current, then hold a CSymbolState
// for as long as they draw, so the caller's GL state returns when they leave. Sizes are in model
// units; WindowHeightInModel turns pixels into them when the triad is given no length.
bool HaveContext()
{
    return glGetString(GL_VERSION) != nullptr;
}

// Depth range forced to the front, line width 1, lighting off; the previous
// state comes back on every way out.
class CSymbolState {
public:
    CSymbolState() : Attributes(GL_VIEWPORT_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_CURRENT_BIT)
    {
        glGetDoublev(GL_DEPTH_RANGE, Range);
        // GL clamps both values to the range 0 to 1, so the symbols land at depth 0, in front of
        // the model.
        glDepthRange(-1.0, 0.0);
        glLineWidth(1.0f);
        glDisable(GL_LIGHTING);
    }
    // The body runs before the members are destroyed, so the depth range is set back first and the
    // attribute scope ends after it.
    ~CSymbolState() { glDepthRange(Range[0], Range[1]); }

private:
    GLdouble Range[2] = {0, 1};
    CGLAttribScope Attributes;
};

void Loop(const CVector3D& a, const CVector3D& b, const CVector3D& c)
{
    glBegin(GL_LINE_LOOP);
    glVertex3fv(a.Data());
    glVertex3fv(b.Data());
    glVertex3fv(c.Data());
    glEnd();
}

void Line(const CVector3D& a, const CVector3D& b)
{
    glBegin(GL_LINES);
    glVertex3fv(a.Data());
    glVertex3fv(b.Data());
    glEnd();
}

// One mark: its flag bit, the axis it points along and the two directions across it in which its
// arrowheads are spread.
struct TMarkAxes {
    uint32_t Digit;
    CVector3D E, F1, F2;
};
// The tables below copy these vectors while they are initialised, so the vectors must stay defined
// ahead of them.
const CVector3D X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
const TMarkAxes RotationMarks[3] = {{SymbolROTX, X, Z, Y}, {SymbolROTY, Y, Z, X}, {SymbolROTZ, Z, Y, X}};
const TMarkAxes TranslationMarks[3] = {{SymbolUX, X, Z, Y}, {SymbolUY, Y, Z, X}, {SymbolUZ, Z, Y, X}};

} // namespace

uint32_t SymbolDigitOfDof(int dof)
{
    static const uint32_t digits[6] = {SymbolUX, SymbolUY, SymbolUZ, SymbolROTX, SymbolROTY, SymbolROTZ};
    return dof >= 1 && dof <= 6 ? digits[dof - 1] : 0;
}

void DrawNodeSymbol(const CVector3D& p, float s, uint32_t flags, uint32_t translationColor, uint32_t rotationColor)
{
    if (!HaveContext())
        return;
    CSymbolState state;
    const float h = 0.5f * s, w = 0.22f * s;
    SetGLColor(rotationColor);
    for (const TMarkAxes& m : RotationMarks) {
        if ((flags & m.Digit) == 0)
            continue;
        // With a size of 1, the first arrowhead runs from the node to 0.5 and the second from 0.5
        // to 1, each 0.22 to either side. Two crossed triangles keep it visible from the side.
        const CVector3D he = m.E * h, he2 = m.E * (2 * h), wf1 = m.F1 * w, wf2 = m.F2 * w;
        Loop(p, p + he - wf1, p + he + wf1);
        Loop(p, p + he - wf2, p + he + wf2);
        Line(p, p + he2);
        Loop(p + he, p + he2 - wf1, p + he2 + wf1);
        Loop(p + he, p + he2 - wf2, p + he2 + wf2);
    }
    const float r = 0.76f * s, o = 0.34f * s;
    SetGLColor(translationColor);
    for (const TMarkAxes& m : TranslationMarks) {
        if ((flags & m.Digit) == 0)
            continue;
        const CVector3D re = m.E * r, of1 = m.F1 * o, of2 = m.F2 * o;
        Loop(p, p + re - of1, p + re + of1);
        Loop(p, p + re - of2, p + re + of2);
        Line(p, p + re);
    }
}

// Unprojects two points at depth 0, the near plane. Under a perspective projection the result
// therefore holds there and not deeper in the scene.
float WindowHeightInModel(double h)
{
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble a[3], b[3];
    gluUnProject(0, 0, 0, modelView, projection, viewport, &a[0], &a[1], &a[2]);
    gluUnProject(0, h, 0, modelView, projection, viewport, &b[0], &b[1], &b[2]);
    return float(std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2])));
}

void DrawAxesTriad(const CVector3D& p, const CVector3D& a1, const CVector3D& a2, const CVector3D& a3, float length)
{
    if (!HaveContext())
        return;
    CSymbolState state;
    // Must come before glBegin, since GL queries are not allowed between glBegin and glEnd. For a
    // screen 1000 pixels high the axes take the model length of 40 pixels.
    if (length == 0.0f)
        length = 0.04f * WindowHeightInModel(double(DeviceVerticalResolution()));
    glBegin(GL_LINES);
    const CVector3D axes[3] = {a1, a2, a3};
    // The unit vectors double as colours: (1,0,0) is red, (0,1,0) green and (0,0,1) blue.
    const CVector3D colors[3] = {X, Y, Z};
    for (int i = 0; i < 3; ++i) {
        glColor3fv(colors[i].Data());
        glVertex3fv(p.Data());
        glVertex3fv((p + axes[i] * length).Data());
    }
    glEnd();
}

void DrawSegment(const CVector3D& p, const CVector3D& q)
{
    const CVector3D points[2] = {p, q};
    // Saves the caller's array pointers and switches, which matters here because the pointer set
    // below refers to a local array that is gone after the return.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, points);
    glDrawArrays(GL_LINE_STRIP, 0, 2);
    glPopClientAttrib();
}

