#pragma once
// The fixed-function OpenGL calls that element drawing issues, as a table of
// entry points the view layer fills from its GL library. The FE library
// itself links no GL, so the solvers can use it; an unset entry is skipped.
#include <cstdint>

using GLenum = std::uint32_t;
using GLint = std::int32_t;
using GLsizei = std::int32_t;
using GLfloat = float;

inline constexpr GLenum GL_POINTS = 0x0000;
inline constexpr GLenum GL_LINES = 0x0001;
inline constexpr GLenum GL_LINE_LOOP = 0x0002;
inline constexpr GLenum GL_LINE_STRIP = 0x0003;
inline constexpr GLenum GL_TRIANGLES = 0x0004;
inline constexpr GLenum GL_TRIANGLE_FAN = 0x0006;
inline constexpr GLenum GL_QUADS = 0x0007;
inline constexpr GLenum GL_FRONT_AND_BACK = 0x0408;
inline constexpr GLenum GL_CULL_FACE = 0x0B44;
inline constexpr GLenum GL_CW = 0x0900;
inline constexpr GLenum GL_CCW = 0x0901;
inline constexpr GLenum GL_FLOAT = 0x1406;
inline constexpr GLenum GL_LINE = 0x1B01;
inline constexpr GLenum GL_FILL = 0x1B02;
inline constexpr GLenum GL_VERTEX_ARRAY = 0x8074;
inline constexpr GLenum GL_NORMAL_ARRAY = 0x8075;
inline constexpr GLenum GL_COLOR_ARRAY = 0x8076;

struct CGLEntries {
    void (*PolygonMode)(GLenum face, GLenum mode) = nullptr;
    void (*FrontFace)(GLenum mode) = nullptr;
    void (*Disable)(GLenum capability) = nullptr;
    void (*LineWidth)(GLfloat width) = nullptr;
    void (*PointSize)(GLfloat size) = nullptr;
    void (*Begin)(GLenum mode) = nullptr;
    void (*End)() = nullptr;
    void (*Normal3fv)(const GLfloat* v) = nullptr;
    void (*Vertex3fv)(const GLfloat* v) = nullptr;
    void (*Color3fv)(const GLfloat* v) = nullptr;
    void (*EnableClientState)(GLenum array) = nullptr;
    void (*DisableClientState)(GLenum array) = nullptr;
    void (*VertexPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer) = nullptr;
    void (*NormalPointer)(GLenum type, GLsizei stride, const void* pointer) = nullptr;
    void (*ColorPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer) = nullptr;
    void (*DrawArrays)(GLenum mode, GLint first, GLsizei count) = nullptr;
    void (*PushMatrix)() = nullptr;
    void (*PopMatrix)() = nullptr;
    void (*Translatef)(GLfloat x, GLfloat y, GLfloat z) = nullptr;
};

inline CGLEntries g_GLEntries;

// Calls the entry when the view layer has set it.
template <class Entry, class... Args>
void CallGL(Entry entry, Args... args)
{
    if (g_GLEntries.*entry != nullptr)
        (g_GLEntries.*entry)(args...);
}
