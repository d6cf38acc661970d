/*
 * Cuts faces into single-coloured pieces along the bounds of the colour bands and draws them, and
 * draws stroke glyphs in window pixels. A polygon is split into triangles around its centre, each
 * triangle is clipped between successive levels, and the pieces are fanned into a batch that one
 * flush sends to GL. The band record decides both where a face is cut and which colour a piece
 * takes. The glyph path is separate: it projects the anchor point and turns the strokes about it.
 */
#include "BandFill.h"

#include <algorithm>
#include <cmath>

#include "ColorBands.h"
#include "Colors.h"
#include "GLPrimitives.h"
#include "OpenGLView.h"
#include "ViewGL.h"

namespace {

// The crossing of level b on the edge between two corners, always computed
// from the higher end, so that the two pieces beside it meet exactly.
CVector3D Crossing(const CVector3D& a, float va, const CVector3D& b, float vb, float level)
{
    // Ordering the ends by value gives the same floating-point result whichever way round the edge
    // is passed. For values 2 and 6 at level 3, t = (6 - 3) / 4 = 0.75, so the point lies a
    // quarter of the way up from the low end. The values must differ, which Clip ensures by
    // calling only for ends on opposite sides.
    const CVector3D& p = va < vb ? a : b;
    const CVector3D& q = va < vb ? b : a;
    const float low = std::min(va, vb), high = std::max(va, vb);
    const float t = (high - level) / (high - low);
    return q * (1 - t) + p * t;
}

struct TCorner {
    CVector3D Point;
    float Value;
};

// Keeps the part of the polygon on one side of the level (above or below),
// in its own turning sense.
std::vector<TCorner> Clip(const std::vector<TCorner>& polygon, float level, bool keepAbove)
{
    std::vector<TCorner> out;
    // The level itself counts as inside on both sides, so a corner lying on it goes into both
    // neighbouring pieces.
    auto inside = [&](float v) { return keepAbove ? v >= level : v <= level; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const TCorner& a = polygon[i];
        const TCorner& b = polygon[(i + 1) % polygon.size()];
        if (inside(a.Value))
            out.push_back(a);
        // A corner exactly on the level is already kept as a corner, and a crossing there would
        // only duplicate it.
        if (inside(a.Value) != inside(b.Value) && a.Value != level && b.Value != level)
            out.push_back({Crossing(a.Point, a.Value, b.Point, b.Value, level), level});
    }
    return out;
}

} // namespace

// Bands include their upper bound, so each piece takes the colour of its upper level. With bounds
// 0, 4, 8, 12 and corner values 0, 5, 10 the levels are 0, 4, 8, 10, giving pieces coloured by
// ColorOf(4), ColorOf(8) and ColorOf(10).
std::vector<TBandPiece> TriangleBandPieces(const TColorBands& bands, const CVector3D* points, const float* values)
{
    const float low = std::min({values[0], values[1], values[2]});
    const float high = std::max({values[0], values[1], values[2]});
    const int band = bands.BandOf(values[0]);
    if (band == bands.BandOf(values[1]) && band == bands.BandOf(values[2]))
        return {{bands.ColorOf(high), {points[0], points[1], points[2]}}};
    // The levels that cut: a bound on a corner's value would leave a piece of
    // no width, and that value belongs to the band below anyway.
    std::vector<float> levels{low};
    for (int k = 0; k <= bands.Count && k <= MaxColorBands; ++k)
        if (bands.Bounds[k] > low && bands.Bounds[k] < high)
            levels.push_back(bands.Bounds[k]);
    std::sort(levels.begin() + 1, levels.end());
    // Repeated bounds would otherwise make a piece between two equal levels.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    levels.push_back(high);
    const std::vector<TCorner> triangle{{points[0], values[0]}, {points[1], values[1]}, {points[2], values[2]}};
    std::vector<TBandPiece> pieces;
    for (size_t k = 0; k + 1 < levels.size(); ++k) {
        std::vector<TCorner> piece = triangle;
        if (k > 0)
            piece = Clip(piece, levels[k], true);
        // The first piece needs no lower cut and the last no upper one, since low and high are the
        // triangle's own extremes.
        if (k + 2 < levels.size())
            piece = Clip(piece, levels[k + 1], false);
        TBandPiece out{bands.ColorOf(levels[k + 1]), {}};
        for (const TCorner& c : piece)
            if (out.Points.empty() || !(out.Points.back() == c.Point))
                out.Points.push_back(c.Point);
        // The outline is closed, so a last point equal to the first is a repeat as well. What is
        // left with fewer than three points has no area and is dropped.
        if (out.Points.size() > 1 && out.Points.front() == out.Points.back())
            out.Points.pop_back();
        if (out.Points.size() >= 3)
            pieces.push_back(std::move(out));
    }
    return pieces;
}

void TBandBatch::Add(const TColorBands& bands, const CVector3D* points, const float* values)
{
    for (const TBandPiece& piece : TriangleBandPieces(bands, points, values)) {
        const CVector3D colour = ColorToVector(piece.Color);
        // A fan's triangles as GL makes them: (0, i, i + 1).
        for (size_t i = 1; i + 1 < piece.Points.size(); ++i)
            for (const size_t k : {size_t(0), i, i + 1}) {
                Vertices.push_back(piece.Points[k]);
                Colors.push_back(colour);
            }
        LastColor = piece.Color;
    }
}

void TBandBatch::Flush()
{
    if (Vertices.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // GL keeps only the address of the client arrays, so the vectors must stay unchanged until
    // glDrawArrays has read them; they are emptied last.
    glVertexPointer(3, GL_FLOAT, sizeof(CVector3D), Vertices.data());
    glColorPointer(3, GL_FLOAT, sizeof(CVector3D), Colors.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(Vertices.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    // The current colour is undefined after a colour array.
    SetGLColor(LastColor);
    Clear();
}

void TBandBatch::Clear()
{
    Vertices.clear();
    Colors.clear();
}

void FillTriangleBands(TOpenGLView* view, const CVector3D* points, const float* values)
{
    FillPolygonBands(view, points, values, 3, 0);
}

// Fewer than three corners draw nothing, and a triangle is banded directly, so the centre mode
// matters only from four corners on.
void FillPolygonBands(TOpenGLView* view, const CVector3D* points, const float* values, int count, int centreMode)
{
    if (count < 3)
        return;
    TBandBatch batch;
    if (count == 3) {
        batch.Add(view->ColorBands, points, values);
        batch.Flush();
        return;
    }
    CVector3D centre;
    double sum = 0;
    float largest = values[0];
    for (int i = 0; i < count; ++i) {
        centre += points[i];
        sum += values[i];
        // The magnitude is compared but the signed value is kept: for -7, 3, 4, 5 mode 1 gives -7
        // at the centre, mode 0 gives 1.25.
        if (std::fabs(values[i]) > std::fabs(largest))
            largest = values[i];
    }
    centre = centre / float(count);
    const float centreValue = centreMode == 1 ? largest : float(sum / count);
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        const CVector3D triangle[3] = {points[i], points[next], centre};
        const float triangleValues[3] = {values[i], values[next], centreValue};
        batch.Add(view->ColorBands, triangle, triangleValues);
    }
    batch.Flush();
}

std::vector<float> StrokeGlyphVertices(float px, float py, const TStrokeRecord* strokes, float angle, float size)
{
    // One glyph unit is 3 * size pixels, and a positive angle turns clockwise with y upwards. At
    // size 1 from (10, 20), the end (2, 1) lands on (16, 23) at angle 0 and on (13, 14) at a
    // quarter turn.
    const float u = 3 * size * std::cos(angle), v = 3 * size * std::sin(angle);
    std::vector<float> vertices;
    for (const TStrokeRecord* s = strokes; s != nullptr && s->x1 != StrokeListEnd; ++s) {
        const float ends[4] = {float(s->x1), float(s->y1), float(s->x2), float(s->y2)};
        for (int e = 0; e < 4; e += 2) {
            vertices.push_back(std::floor(px + u * ends[e] + v * ends[e + 1] + 0.5f));
            vertices.push_back(std::floor(py - v * ends[e] + u * ends[e + 1] + 0.5f));
        }
    }
    return vertices;
}

void DrawStrokeGlyphs(TOpenGLView* view, const CVector3D& point, const TStrokeRecord* strokes, float angle,
                      float size)
{
    CVector3D window = point;
    view->Camera.Transform(window);
    const std::vector<float> vertices = StrokeGlyphVertices(window.x, window.y, strokes, angle, size);
    // Only the vertices: a normal or colour array another drawing left
    // enabled points at storage that may be gone by now.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(GL_LINES, 0, GLsizei(vertices.size() / 2));
    // Restores the caller's array pointers and switches, so GL no longer refers to the local
    // vertices once they are destroyed.
    glPopClientAttrib();
}
