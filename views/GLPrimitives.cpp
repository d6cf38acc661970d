/*
 * Colours, transforms, text and simple solids for the context in use. Solids go two ways:
 * generators such as BoxArrays and SphereArrays compute positions and normals without touching GL,
 * and the matching Draw functions hand them to glDrawArrays, while disks, rings and lines are sent
 * vertex by vertex. Colour, normal and enabled client arrays stay as the last call left them. The
 * functions share one variable, FontBase: CreateGLFont sets it, GLPrintf draws through it and
 * DeleteGLFont clears it, so the font has to exist before text is printed.
 */
#include "GLPrimitives.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Colors.h"
#include "GeometryTests.h"
#include "MeshBuilders.h"
#include "QtText.h"
#include "ViewGL.h"

namespace {

// First of 256 consecutive display lists, one for each byte value; 0 means no font, since
// glGenLists does not hand out list 0.
GLuint FontBase = 0;

// Draws the arrays with the current colour; the client states stay as set.
void DrawArrays(GLenum mode, const TSolidArrays& arrays, GLint first, GLsizei count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // GL keeps only the addresses and reads them in glDrawArrays, so the vectors must stay alive
    // and unresized until that call returns.
    glVertexPointer(3, GL_FLOAT, 0, arrays.Positions.data());
    glNormalPointer(GL_FLOAT, 0, arrays.Normals.data());
    glDrawArrays(mode, first, count);
}

// Cuts the arrays into strips of equal length laid end to end: SphereArrays(r, 8, 4) gives 72
// vertices, drawn as 4 strips of 18. One long strip would add faces between neighbours.
void DrawStrips(const TSolidArrays& arrays, int strips)
{
    if (strips <= 0 || arrays.Positions.empty())
        return;
    const GLsizei each = GLsizei(arrays.Positions.size() / size_t(strips));
    for (int i = 0; i < strips; ++i)
        DrawArrays(GL_QUAD_STRIP, arrays, i * each, each);
}

} // namespace

void SetGLColor(uint32_t color)
{
    const CVector3D c = ColorToVector(color);
    glColor4f(c.x, c.y, c.z, 1.0f);
}

void SetGLColorInverse(uint32_t color)
{
    const CVector3D c = ColorToVector(color);
    glColor4f(1.0f - c.x, 1.0f - c.y, 1.0f - c.z, 1.0f);
}

void SetGLClearColor(uint32_t color)
{
    const CVector3D c = ColorToVector(color);
    glClearColor(c.x, c.y, c.z, 1.0f);
}

uint32_t GetGLColor()
{
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    // Truncates instead of rounding: 0.5 gives 127. Red goes in the lowest byte, so (1, 0.5, 0)
    // packs to 0x007FFF; alpha is dropped.
    auto byte = [](float v) { return uint32_t(int(v * 255.0f)) & 0xFF; };
    return byte(c[0]) | (byte(c[1]) << 8) | (byte(c[2]) << 16);
}

void SetGLMaterial(float red, float green, float blue, float alpha)
{
    const float values[4] = {red, green, blue, alpha};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, values);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, values);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, values);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);
    // Unlit drawing ignores the material and takes the current colour, so the same values go to
    // both.
    glColor4fv(values);
}

void SetGLMaterialPacked(uint32_t color, float alpha)
{
    const CVector3D c = ColorToVector(color);
    SetGLMaterial(c.x, c.y, c.z, alpha);
}

void MultBasisMatrix(const CVector3D& origin, const CVector3D& xAxis, const CVector3D& yAxis, const CVector3D& zAxis)
{
    // GL reads the matrix by columns, so each group of four here is one column: the local point
    // (1, 0, 0) lands on origin + xAxis. The axes are not normalised, so their lengths scale the
    // drawing.
    const float m[16] = {xAxis.x, xAxis.y, xAxis.z, 0, yAxis.x, yAxis.y, yAxis.z, 0,
                         zAxis.x, zAxis.y, zAxis.z, 0, origin.x, origin.y, origin.z, 1};
    glMultMatrixf(m);
}

void SetGLOrtho(double left, double right, double bottom, double top, double nearValue, double farValue)
{
    glOrtho(left, right, bottom, top, nearValue, farValue);
}

unsigned GLFontBase()
{
    return FontBase;
}

// Paints each byte value with Qt into a grey image, cuts it to one bit a pixel and compiles it
// into its own list. Call DeleteGLFont before creating the font again, as FontBase is overwritten.
void CreateGLFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(24);
    font.setBold(true);
    font.setStyleHint(QFont::TypeWriter);
    const QFontMetrics metrics(font);
    const int height = metrics.height(), descent = metrics.descent();
    FontBase = glGenLists(256);
    CGLAttribScope pixels(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows are padded to whole bytes only, while GL expects them aligned to 4 by default; a 14
    // pixel glyph takes 2 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    for (int code = 0; code < 256; ++code) {
        const char c = char(code);
        const QString text = code < 32 ? QString() : ToQString(std::string_view(&c, 1));
        const int width = std::max(1, metrics.horizontalAdvance(text));
        QImage image(width, height, QImage::Format_Grayscale8);
        image.fill(0);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(0, height - descent, text);
        }
        // Rows bottom up, the leftmost pixel in the highest bit.
        const int rowBytes = (width + 7) / 8;
        std::vector<GLubyte> bits(size_t(rowBytes) * size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            const uchar* row = image.constScanLine(height - 1 - y);
            // A bitmap has no grey, so half brightness is the limit. Pixel 9 sets bit 0x40 in byte
            // 1 of its row.
            for (int x = 0; x < width; ++x)
                if (row[x] >= 128)
                    bits[size_t(y) * rowBytes + size_t(x / 8)] |= GLubyte(0x80 >> (x % 8));
        }
        glNewList(FontBase + GLuint(code), GL_COMPILE);
        // The origin lies descent rows above the bitmap's bottom, so the raster position is the
        // baseline; drawing then moves it right by the glyph's width for the next character.
        // Compiling copies the bits into the list, so the vector may go.
        glBitmap(width, height, 0, float(descent), float(width), 0, bits.data());
        glEndList();
    }
    glPopClientAttrib();
}

void DeleteGLFont()
{
    if (FontBase != 0)
        glDeleteLists(FontBase, 256);
    FontBase = 0;
}

const char* GLPrintf(const char* format, ...)
{
    if (format == nullptr)
        return format;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    glPushAttrib(GL_LIST_BIT);
    glListBase(FontBase);
    // The unsigned type maps codes 128 to 255 to FontBase + 128 and up; as signed bytes they would
    // become negative offsets.
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
    return format;
}

TSolidArrays BoxArrays(float a, float b, float c)
{
    TSolidArrays arrays;
    const CVector3D half(a / 2, b / 2, c / 2);
    for (const TBoxFace& face : BoxFaces) {
        // The -z corners run clockwise from outside; a quadrilateral takes them backwards.
        const bool backwards = face.Triangles[1] == 2;
        for (int k = 0; k < 4; ++k) {
            // Keeps corner 0 first and reverses the rest: k = 0, 1, 2, 3 takes corners 0, 3, 2, 1.
            const int corner = backwards ? (4 - k) % 4 : k;
            arrays.Positions.emplace_back(face.Corners[corner][0] * half.x, face.Corners[corner][1] * half.y,
                                          face.Corners[corner][2] * half.z);
            arrays.Normals.emplace_back(face.Normal[0], face.Normal[1], face.Normal[2]);
        }
    }
    return arrays;
}

// Emits n + 1 vertex pairs, the edge at height h before the one at 0; the last pair closes the
// strip on the first. A side below 0 turns the normals inward but leaves the vertex order alone.
TSolidArrays ConeSideArrays(float r0, float r1, float h, int n, int side)
{
    TSolidArrays arrays;
    if (n <= 0)
        return arrays;
    const float step = float(2.0 * M_PI / n);
    // Outward on every cone, narrowing or widening: the side's slope tilts it.
    const float tilt = h != 0 ? (r0 - r1) / h : 0.0f;
    float t = 0;
    for (int k = 0; k <= n; ++k, t += step) {
        const float c = std::cos(t), s = std::sin(t);
        // For r0 = 2, r1 = 0, h = 2 the tilt is 1, and at angle 0 the normal is (1, 0, 1) scaled
        // to length 1, square to the slope from (2, 0, 0) to (0, 0, 2).
        CVector3D normal = Normalize(CVector3D(c, s, tilt));
        if (side < 0)
            normal = -normal;
        arrays.Positions.emplace_back(r1 * c, r1 * s, h);
        arrays.Positions.emplace_back(r0 * c, r0 * s, 0.0f);
        arrays.Normals.push_back(normal);
        arrays.Normals.push_back(normal);
    }
    return arrays;
}

TSolidArrays SphereArrays(float radius, int n, int m)
{
    TSolidArrays arrays;
    if (n <= 0 || m <= 0)
        return arrays;
    const float band = float(2.0 * M_PI / m);
    for (int i = 0; i < m; ++i) {
        const float e = -3.1415927f + float(i) * band;
        for (int k = 0; k <= n; ++k) {
            const float a = float(k * 2.0 * M_PI / n);
            for (float elevation : {e, e + band}) {
                const CVector3D d(std::cos(elevation) * std::cos(a), std::cos(elevation) * std::sin(a),
                                  std::sin(elevation));
                arrays.Positions.push_back(d * radius);
                arrays.Normals.push_back(d);
            }
        }
    }
    return arrays;
}

TSolidArrays CoilArrays(float R, float r, float p, float turns, int perTurn, int aroundWire)
{
    TSolidArrays arrays;
    if (perTurn <= 0 || aroundWire <= 0 || turns <= 0)
        return arrays;
    // Rounds down to whole steps: 2.5 turns at 12 a turn make 30 steps, and so 31 vertex pairs in
    // each strip along the wire.
    const int steps = int(turns * float(perTurn));
    const float coilStep = float(2.0 * M_PI / perTurn), wireStep = float(2.0 * M_PI / aroundWire);
    for (int j = 0; j < aroundWire; ++j) {
        const float a = float(j) * wireStep;
        for (int k = 0; k <= steps; ++k) {
            const float t = float(k) * coilStep;
            for (float wire : {a + wireStep, a}) {
                CVector3D point, normal;
                CoilPoint(R, r, p, t, wire, double(t) / (2.0 * M_PI) * p, point, normal);
                arrays.Positions.push_back(point);
                arrays.Normals.push_back(normal);
            }
        }
    }
    return arrays;
}

void CylinderFrame(const CVector3D& axis, CVector3D& u, CVector3D& v, CVector3D& w)
{
    w = Normalize(axis);
    // (1, 0, -w.x / w.z) has a zero dot product with w. When w.z is 0 the z direction is already
    // perpendicular, and the division is avoided. The axis (0, 0, 5) gives u = (1, 0, 0) and v =
    // (0, 1, 0), a right-handed frame.
    u = w.z != 0 ? Normalize(CVector3D(1, 0, -w.x / w.z)) : CVector3D(0, 0, 1);
    v = CrossProduct(w, u);
}

// The points come in strip order, so the outline runs p, q, s, r, and the sides tested for a
// crossing are p-r and q-s.
std::vector<CVector3D> QuadOrBowTie(const CVector3D& p, const CVector3D& q, const CVector3D& r, const CVector3D& s)
{
    CVector3D x;
    // Only a crossing inside both sides twists the quadrilateral; the lines
    // of two sides of a plain trapezoid meet outside it.
    if (IntersectSegments3D(q, s, p, r, x, false, nullptr, nullptr, 0.1f) != nullptr)
        return {p, q, x, r, s, x};
    return {p, q, r, s};
}

void DrawBox(float a, float b, float c)
{
    const TSolidArrays arrays = BoxArrays(a, b, c);
    DrawArrays(GL_QUADS, arrays, 0, 24);
}

void DrawOrientedBox(float a, float b, float c, const CVector3D& ex, const CVector3D& ey, const CVector3D& ez)
{
    TSolidArrays arrays = BoxArrays(a, b, c);
    for (size_t i = 0; i < arrays.Positions.size(); ++i) {
        arrays.Positions[i].LocalToGlobal(ex, ey, ez);
        arrays.Normals[i].LocalToGlobal(ex, ey, ez);
    }
    DrawArrays(GL_QUADS, arrays, 0, 24);
}

void DrawDisk(float radius, int n, int side)
{
    glNormal3f(0, 0, side >= 0 ? 1.0f : -1.0f);
    glBegin(GL_POLYGON);
    for (int k = 0; k < n; ++k) {
        const double t = k * 2.0 * M_PI / n;
        glVertex3f(float(radius * std::cos(t)), float(radius * std::sin(t)), 0.0f);
    }
    glEnd();
}

void DrawRing(float innerRadius, float outerRadius, int n, int side)
{
    // An outer radius of 0 closes the strip on the centre: a disk of n pieces.
    glNormal3f(0, 0, side >= 0 ? 1.0f : -1.0f);
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k <= n; ++k) {
        const double t = k * 2.0 * M_PI / n;
        const float c = float(std::cos(t)), s = float(std::sin(t));
        glVertex3f(innerRadius * c, innerRadius * s, 0.0f);
        glVertex3f(outerRadius * c, outerRadius * s, 0.0f);
    }
    glEnd();
}

void DrawConeSide(float r0, float r1, float h, int n, int side)
{
    DrawStrips(ConeSideArrays(r0, r1, h, n, side), 1);
}

void DrawSphere(float radius, int n, int m)
{
    DrawStrips(SphereArrays(radius, n, m), m);
}

void DrawCylinderAlong(float radius, float length, int n, const CVector3D& axis, int caps)
{
    CVector3D u, v, w;
    CylinderFrame(axis, u, v, w);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    MultBasisMatrix(CVector3D(), u, v, w);
    DrawConeSide(radius, radius, length, n, 1);
    // A positive value turns both caps away from the body, a negative one into it; the ring at the
    // start therefore takes the opposite sign.
    if (caps != 0) {
        DrawRing(radius, 0, n, -caps);
        glTranslatef(0, 0, length);
        DrawRing(radius, 0, n, caps);
    }
    glPopMatrix();
}

void DrawCoil(float R, float r, float p, float turns, int perTurn, int aroundWire)
{
    DrawStrips(CoilArrays(R, r, p, turns, perTurn, aroundWire), aroundWire);
}

void DrawQuadOrBowTie(const CVector3D& p, const CVector3D& q, const CVector3D& r, const CVector3D& s)
{
    const std::vector<CVector3D> points = QuadOrBowTie(p, q, r, s);
    // The count tells the shapes apart. No normal is set here, so the current one applies.
    glBegin(points.size() == 4 ? GL_QUAD_STRIP : GL_TRIANGLES);
    for (const CVector3D& point : points)
        glVertex3fv(point.Data());
    glEnd();
}

void SetGLColorVector(const CVector3D& c)
{
    glColor3f(c.x, c.y, c.z);
}

void DrawGLLine(const CVector3D& a, const CVector3D& b)
{
    glBegin(GL_LINES);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glEnd();
}

void DrawGLPoint(const CVector3D& p)
{
    glBegin(GL_POINTS);
    glVertex3f(p.x, p.y, p.z);
    glEnd();
}
