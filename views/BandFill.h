#pragma once
// Contour fills by the colour bands of a view and line glyphs drawn upright
// in window pixels. The pieces of a banded triangle are computed apart from
// the drawing, for the tests and for callers that collect them.
#include <cstdint>
#include <vector>

#include "Vector3D.h"

class TOpenGLView;
struct TColorBands;

// One piece of a banded face: a convex polygon in one colour, its corners in
// the turning sense of the face.
struct TBandPiece {
    uint32_t Color;
    std::vector<CVector3D> Points;
};
std::vector<TBandPiece> TriangleBandPieces(const TColorBands& bands, const CVector3D* points, const float* values);

// The pieces of many banded faces gathered into one vertex and colour array,
// drawn by one call: a draw call per piece costs more than the piece. The
// triangles keep the order and turning sense of the pieces' fans, and the
// GL colour after a flush is the last piece's, as if each piece were drawn.
class TBandBatch {
public:
    void Add(const TColorBands& bands, const CVector3D* points, const float* values);
    // Draws what was gathered (nothing when empty) and empties the batch.
    void Flush();
    // Drops what was gathered, after a drawing that failed.
    void Clear();
    bool IsEmpty() const { return Vertices.empty(); }
    const std::vector<CVector3D>& GetVertices() const { return Vertices; }
    const std::vector<CVector3D>& GetColors() const { return Colors; }

private:
    std::vector<CVector3D> Vertices;
    std::vector<CVector3D> Colors;
    uint32_t LastColor = 0;
};

void FillTriangleBands(TOpenGLView* view, const CVector3D* points, const float* values);
// Centre mode 0 takes the average value at the centre, 1 the value of the
// largest magnitude. The polygon's pieces go out in one batch.
void FillPolygonBands(TOpenGLView* view, const CVector3D* points, const float* values, int count, int centreMode);

// One stroke of a glyph in glyph units; a list ends with x1 of StrokeListEnd.
struct TStrokeRecord {
    int32_t x1, y1, x2, y2;
};
inline constexpr int32_t StrokeListEnd = 0x7FFFFFFF;
// Window pixels of the end points, y from the bottom: two floats a point.
std::vector<float> StrokeGlyphVertices(float px, float py, const TStrokeRecord* strokes, float angle, float size);
// The caller has made the model-view the identity (window drawing).
void DrawStrokeGlyphs(TOpenGLView* view, const CVector3D& point, const TStrokeRecord* strokes, float angle,
                      float size);
