// Drawing of the solids, shells and the surface element into the FE view:
// filled faces, contours, outlines, nodes, axes, stress vectors and the
// triangles of the scene mesh.
#include <algorithm>
#include <vector>

#include "ElementAttachList.h"
#include "FEViewOptions.h"
#include "GLEntries.h"
#include "GridModel.h"
#include "FEDrawView.h"
#include "IPFE.h"
#include "SPFE.h"
#include "ShowFE.h"
#include "TextError.h"

namespace {
// The starting colour of each scene vertex written by the two fill methods below; SetVertexColour
// replaces it later.
const CVector3D kGrey(0.5f, 0.5f, 0.5f);

// The fv entry points read three consecutive floats through a pointer, so the components are
// copied into a plain array first and the call does not depend on how CVector3D lays them out.
void Vertex(const CVector3D& p)
{
    const float v[3] = {p.x, p.y, p.z};
    CallGL(&CGLEntries::Vertex3fv, v);
}
void Normal(const CVector3D& n)
{
    const float v[3] = {n.x, n.y, n.z};
    CallGL(&CGLEntries::Normal3fv, v);
}
void Colour(const CVector3D& c)
{
    const float v[3] = {c.x, c.y, c.z};
    CallGL(&CGLEntries::Color3fv, v);
}

// Both sides of a polygon are filled, and counter-clockwise order marks the front. Polygon mode
// and front face are GL state that outlives the call, so each drawing method that needs them sets
// them again.
void FillMode()
{
    CallGL(&CGLEntries::PolygonMode, GL_FRONT_AND_BACK, GL_FILL);
    CallGL(&CGLEntries::FrontFace, GL_CCW);
}

// Hands the scratch triangles to GL in one call.
void DrawTriangles(const std::vector<CSceneVertex>& vertices)
{
    if (vertices.empty())
        return;
    // The arrays are interleaved: all three pointers start inside the first vertex and step by a
    // whole CSceneVertex. Position, normal and colour must therefore each begin with three
    // consecutive floats.
    const auto stride = static_cast<GLsizei>(sizeof(CSceneVertex));
    CallGL(&CGLEntries::EnableClientState, GL_VERTEX_ARRAY);
    CallGL(&CGLEntries::EnableClientState, GL_NORMAL_ARRAY);
    CallGL(&CGLEntries::EnableClientState, GL_COLOR_ARRAY);
    CallGL(&CGLEntries::VertexPointer, 3, GL_FLOAT, stride, static_cast<const void*>(&vertices[0].position));
    CallGL(&CGLEntries::NormalPointer, GL_FLOAT, stride, static_cast<const void*>(&vertices[0].normal));
    CallGL(&CGLEntries::ColorPointer, 3, GL_FLOAT, stride, static_cast<const void*>(&vertices[0].colour));
    // GL reads client arrays during this call, so the caller's vector may be destroyed right after
    // it. With a colour array enabled the current colour is undefined afterwards, which is why
    // later outline and node drawing has to set its own.
    CallGL(&CGLEntries::DrawArrays, GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    CallGL(&CGLEntries::DisableClientState, GL_NORMAL_ARRAY);
    CallGL(&CGLEntries::DisableClientState, GL_COLOR_ARRAY);
}

void Put(std::vector<CSceneVertex>& out, const CVector3D& p, const CVector3D& c, const CVector3D& n)
{
    CSceneVertex v;
    v.position = p;
    v.colour = c;
    v.normal = n;
    out.push_back(v);
}

// Tells whether the element is drawn moved: it needs presentation data, a view and a non-zero
// scale. At scale zero the displacement arrays are not touched at all, so their size does not
// matter then.
bool Displacing(const CBaseFE& e, const TFEDrawView* view)
{
    return e.show != nullptr && view != nullptr && view->deformationScale != 0.0f;
}
} // namespace

CVector3D CIPFE::DisplacedPoint(const TFEDrawView* view, int k) const
{
    // An index outside the node points yields the origin instead of reading past the vector. When
    // displacements apply, the index must also lie within the presentation's nodes, or the error
    // below is thrown.
    const CVector3D p = k >= 0 && k < static_cast<int>(nodePoints.size()) ? nodePoints[static_cast<std::size_t>(k)] : CVector3D();
    if (!Displacing(*this, view))
        return p;
    if (k < 0 || k >= show->GetNodeCount())
        ThrowText("Нарушение дипазона");
    return p + show->nodes[static_cast<std::size_t>(k)].displacement * view->deformationScale;
}

CVector3D CIPFE::FaceDisplacement(const TFEDrawView* view, int face) const
{
    // Zero when nothing is displaced, so callers can add the result without a test of their own.
    if (!Displacing(*this, view))
        return CVector3D();
    if (face < 0 || face >= show->GetFaceCentreCount())
        ThrowText("Нарушение дипазона");
    return show->faceCentres[static_cast<std::size_t>(face)].displacement * view->deformationScale;
}

// Picks the colour of a 0-based face by the view's colour mode. The lookups of loads and Winkler
// faces count from 1, hence the + 1 on the variant and the face: variant 0, face 2 is looked up as
// variant 1, face 3.
CVector3D CIPFE::GetFaceColour(const TFEDrawView* view, int face) const
{
    const CVector3D fill = view->ColorToVector(view->fillColour);
    switch (view->colourMode) {
    case 3:
        return view->ColorVectorOf(static_cast<float>(materialNumber));
    case 5: {
        const CFacePressure* p = FindFacePressure(view->loadVariant + 1, face + 1);
        return p != nullptr ? view->ColorVectorOf(p->value) : view->DefaultColor();
    }
    case 6: {
        // Only a shell has a temperature per face here: t[0] colours face 0, t[1] face 1, and the
        // remaining faces get the default colour. A solid, or a shell with no temperature in this
        // variant, keeps the fill colour.
        const float* t = IsShell() ? FindTemperature(view->loadVariant + 1) : nullptr;
        if (t == nullptr)
            return fill;
        return face == 0 ? view->ColorVectorOf(t[0]) : face == 1 ? view->ColorVectorOf(t[1]) : view->DefaultColor();
    }
    case 7:
        // The value handed to the colour scale is the face's own 1-based number when it has a
        // Winkler record and 0 when it has none, so such faces differ from each other as well as
        // from the rest.
        return view->ColorVectorOf(FindWinklerFace(face + 1) != nullptr ? static_cast<float>(face + 1) : 0.0f);
    default:
        // The palette is indexed only for faces 0 to 5; any other face falls back to the fill
        // colour.
        if (view->facePalette && face >= 0 && face < 6)
            return view->ColorToVector(g_FEViewOptions.faceColours[face]);
        return fill;
    }
}

int CIPFE::FaceTriangleCount(int face) const
{
    const CSolidTopology* t = GetTopology();
    const int n = GetFaceNodeCount(face);
    if (n < 3)
        return 0;
    // A flat face is a fan from its first node and needs n - 2 triangles; other faces are fans
    // about their centre and need one per node. Four nodes give 2 triangles flat and 4 otherwise.
    // FillTriangles must write exactly this many, because SetVertexColour finds a face by these
    // counts.
    return t != nullptr && t->flat ? n - 2 : n;
}

int CIPFE::GetTriangleCount() const
{
    int count = 0;
    for (int f = 0; f < GetFaceCount(); ++f)
        count += FaceTriangleCount(f);
    return count;
}

// Writes the element's triangles from cursor on and leaves cursor behind the last vertex, so the
// next element can continue in the same buffer. The buffer needs room for 3 * GetTriangleCount()
// vertices. firstVertex keeps pointing into it for later recolouring, so the buffer must stay in
// place as long as that is used.
void CIPFE::FillTriangles(CSceneVertex*& cursor)
{
    firstVertex = cursor;
    vertexCount = 0;
    const auto put = [&](const CVector3D& p, const CVector3D& n) {
        cursor->position = p;
        cursor->colour = kGrey;
        cursor->normal = n;
        ++cursor;
        ++vertexCount;
    };
    const CSolidTopology* t = GetTopology();
    for (int f = 0; f < GetFaceCount(); ++f) {
        // Eight entries are enough for the largest face outline, a quadrilateral with midside
        // nodes.
        CVector3D points[8], normals[8];
        const int n = GetFaceOutline(f, nullptr, points, normals);
        if (n < 3)
            continue;
        if (t != nullptr && t->flat) {
            // Flat fan: with four nodes the triangles are 0, 1, 2 and 0, 2, 3.
            for (int k = 1; k + 1 < n; ++k)
                for (const int i : {0, k, k + 1})
                    put(points[i], normals[i]);
            continue;
        }
        CVector3D centre, normal;
        GetFaceCentreAndNormal(f, centre, normal);
        for (int k = 0; k < n; ++k) {
            put(centre, normal);
            // Adding n before the modulo keeps the index non-negative: for k = 0 and n = 4 the
            // previous node is 3, which closes the ring. Going from the previous node to the
            // current one keeps the direction of the outline, and so the winding.
            put(points[(k + n - 1) % n], normals[(k + n - 1) % n]);
            put(points[k], normals[k]);
        }
    }
}

void CIPFE::SetVertexColour(const CVector3D& colour, int face)
{
    if (firstVertex == nullptr)
        return;
    if (face <= 0) {
        CBaseFE::SetVertexColour(colour, face);
        return;
    }
    // The face's range starts after the vertices of all faces before it. With centre fans on
    // 4-node faces, face 2 starts at 3 * (4 + 4) = 24 and ends at 36.
    int start = 0;
    for (int f = 0; f < face && f < GetFaceCount(); ++f)
        start += 3 * FaceTriangleCount(f);
    // The end is capped at the number of vertices written, so a face that wrote fewer triangles,
    // or none, cannot lead the loop into a neighbour's vertices.
    const int end = std::min(vertexCount, start + 3 * FaceTriangleCount(face));
    for (int i = start; i < end; ++i)
        firstVertex[i].colour = colour;
}

// Writes both large faces of a shell onto its mid-surface, as centre fans with one triangle per
// node. The two sides share their positions and differ in node order and normals. As in
// FillTriangles, cursor advances and the start is kept for recolouring.
void CIPFE::FillShellTriangles(CSceneVertex*& cursor)
{
    firstVertex = cursor;
    vertexCount = 0;
    const auto point = [this](int i) { return nodePoints[static_cast<std::size_t>(i)]; };
    const CVector3D centre = (faceCentres.size() >= 2 ? faceCentres[0] + faceCentres[1] : CVector3D()) * 0.5f;
    for (int face = 0; face < 2; ++face) {
        const int n = GetFaceNodeCount(face);
        const int* row = GetFaceNodes(face);
        const CVector3D centreNormal = FaceNormal(face, GetFaceCentreNatural(face), false);
        // The two layers alternate in nodePoints, the even index on face 0 and the odd one on face
        // 1. Node 4 of face 0 is averaged with point 5, and node 5 of face 1 with point 4, so both
        // give the same midpoint.
        const auto mid = [&](int m) { return face == 0 ? (point(m) + point(m + 1)) * 0.5f : (point(m - 1) + point(m)) * 0.5f; };
        const auto put = [&](const CVector3D& p, const CVector3D& normal) {
            cursor->position = p;
            cursor->colour = kGrey;
            cursor->normal = normal;
            ++cursor;
            ++vertexCount;
        };
        for (int k = 0; k < n; ++k) {
            const int a = row[k], b = row[(k + 1) % n];
            put(centre, centreNormal);
            put(mid(a), FaceNormal(face, GetNodeNatural(a), false));
            put(mid(b), FaceNormal(face, GetNodeNatural(b), false));
        }
    }
}

void CIPFE::Draw(const TFEDrawView* view)
{
    const CSolidTopology* t = GetTopology();
    if (t != nullptr && t->flat)
        DrawFlatFaces(view);
    else
        DrawSolidFaces(view);
}

namespace {
// The outline loops of faces first..count-1 and the node points.
void DrawOutlinesAndNodes(CIPFE& e, const TFEDrawView* view, int first)
{
    if (view->outline) {
        view->SetGLColor(view->outlineColour);
        CallGL(&CGLEntries::LineWidth, 1.0f);
        for (int f = first; f < e.GetFaceCount(); ++f) {
            const int n = e.GetFaceNodeCount(f);
            const int* row = e.GetFaceNodes(f);
            CallGL(&CGLEntries::Begin, GL_LINE_LOOP);
            for (int k = 0; k < n; ++k)
                Vertex(e.DisplacedPoint(view, row[k]));
            CallGL(&CGLEntries::End);
        }
    }
    if (view->nodes) {
        view->SetGLColor(view->nodeColour);
        CallGL(&CGLEntries::PointSize, 5.0f);
        // A shell stores two points per node, one for each layer, so twice the node count is
        // drawn.
        const int points = (e.IsShell() || e.IsShellLike()) ? 2 * e.GetNodeCount() : e.GetNodeCount();
        CallGL(&CGLEntries::Begin, GL_POINTS);
        for (int k = 0; k < points; ++k)
            Vertex(e.DisplacedPoint(view, k));
        CallGL(&CGLEntries::End);
    }
}
} // namespace

void CIPFE::DrawSolidFaces(const TFEDrawView* view)
{
    // In this mode a solid is drawn as bands of its nodal values, which the single colour per face
    // used below cannot show.
    if (IsSolid() && view->colourMode == 6) {
        DrawContour(view);
        return;
    }
    if (view->fill) {
        std::vector<CSceneVertex> vertices;
        // The capacity is reserved up front, so the vector does not reallocate while the faces are
        // added. All faces go out in one batch, which works because each vertex carries its own
        // colour.
        vertices.reserve(static_cast<std::size_t>(3 * GetTriangleCount()));
        view->SetGLColor(view->fillColour);
        FillMode();
        for (int f = 0; f < GetFaceCount(); ++f) {
            const CVector3D c = GetFaceColour(view, f);
            CVector3D centre, normal;
            GetFaceCentreAndNormal(f, centre, normal);
            centre += FaceDisplacement(view, f);
            int ids[8];
            CVector3D points[8], normals[8];
            const int n = GetFaceOutline(f, ids, points, normals);
            // The outline supplies order and normals, while the positions are replaced by
            // displaced ones. The normals stay those of the undeformed element.
            for (int k = 0; k < n; ++k)
                points[k] = DisplacedPoint(view, ids[k]);
            for (int k = 0; k < n; ++k) {
                const int previous = (k + n - 1) % n;
                Put(vertices, centre, c, normal);
                Put(vertices, points[previous], c, normals[previous]);
                Put(vertices, points[k], c, normals[k]);
            }
        }
        DrawTriangles(vertices);
    }
    // Drawing starts at the third face, so only the loops of faces 2 and up are traced.
    DrawOutlinesAndNodes(*this, view, 2);
    if (view->stressVectors)
        DrawNodeStressVectors(view);
}

void CIPFE::DrawFlatFaces(const TFEDrawView* view)
{
    if (view->fill) {
        view->SetGLColor(view->fillColour);
        FillMode();
        for (int f = 0; f < GetFaceCount(); ++f) {
            std::vector<CSceneVertex> vertices;
            const CVector3D c = GetFaceColour(view, f);
            int ids[8];
            CVector3D points[8], normals[8];
            const int n = GetFaceOutline(f, ids, points, normals);
            for (int k = 0; k < n; ++k)
                points[k] = DisplacedPoint(view, ids[k]);
            // At most two triangles are built per face, which covers triangles (k = 1) and
            // quadrilaterals (k = 1 and 2).
            for (int k = 1; k + 1 < n && k < 3; ++k)
                for (const int i : {0, k, k + 1})
                    Put(vertices, points[i], c, normals[i]);
            Colour(c);
            DrawTriangles(vertices);
        }
    }
    DrawOutlinesAndNodes(*this, view, 0);
    if (view->stressVectors)
        DrawNodeStressVectors(view);
}

// Draws the value bands of a presentation. Each face is split about its centre, and the centre's
// own value takes part, so the bands follow a value there that differs from the mean of the nodes.
// Without a presentation only outlines and nodes are drawn.
void CIPFE::DrawContour(const TFEDrawView* view)
{
    const CSolidTopology* t = GetTopology();
    if (t != nullptr && t->flat) {
        DrawFlatContour(view);
        return;
    }
    FillMode();
    if (show != nullptr) {
        for (int f = 0; f < GetFaceCount(); ++f) {
            // faceCentres is indexed by face below, so a presentation with fewer face centres than
            // the element has faces is refused before it is read.
            if (f >= show->GetFaceCentreCount())
                ThrowText("Нарушение дипазона");
            const int n = GetFaceNodeCount(f);
            const int* row = GetFaceNodes(f);
            const CVector3D centre = faceCentres[static_cast<std::size_t>(f)] + FaceDisplacement(view, f);
            for (int j = 0; j < n; ++j) {
                const int a = row[j], b = row[(j + 1) % n];
                if (a >= show->GetNodeCount() || b >= show->GetNodeCount())
                    ThrowText("Нарушение дипазона");
                const CVector3D points[3] = {centre, DisplacedPoint(view, a), DisplacedPoint(view, b)};
                const float values[3] = {show->faceCentres[static_cast<std::size_t>(f)].value,
                                         show->nodes[static_cast<std::size_t>(a)].value,
                                         show->nodes[static_cast<std::size_t>(b)].value};
                view->DrawBandedTriangle(points, values);
            }
        }
    }
    // Ends the run of DrawBandedTriangle calls, and has to come before the outline code sets its
    // own colour and line state.
    view->EndBandedTriangles();
    DrawOutlinesAndNodes(*this, view, 0);
}

void CIPFE::DrawFlatContour(const TFEDrawView* view)
{
    // Unlike DrawContour, the flat version obeys the fill switch and uses only nodal values, as
    // its faces are split from their first node and have no centre vertex.
    if (view->fill && show != nullptr) {
        view->SetGLColor(view->fillColour);
        for (int f = 0; f < GetFaceCount(); ++f) {
            int ids[8];
            const int n = GetFaceOutline(f, ids, nullptr, nullptr);
            for (int k = 1; k + 1 < n && k < 3; ++k) {
                const int tri[3] = {ids[0], ids[k], ids[k + 1]};
                CVector3D points[3];
                float values[3];
                for (int i = 0; i < 3; ++i) {
                    if (tri[i] >= show->GetNodeCount())
                        ThrowText("Нарушение дипазона");
                    points[i] = DisplacedPoint(view, tri[i]);
                    values[i] = show->nodes[static_cast<std::size_t>(tri[i])].value;
                }
                view->DrawBandedTriangle(points, values);
            }
        }
        view->EndBandedTriangles();
    }
    DrawOutlinesAndNodes(*this, view, 0);
    if (view->stressVectors)
        DrawNodeStressVectors(view);
}

void CIPFE::DrawMidSurface(const TFEDrawView* view)
{
    if (!view->midSurface) {
        DrawSolidFaces(view);
        return;
    }
    // j counts node pairs, not points: pair 3 is the mean of displaced points 6 and 7.
    const auto mid = [&](int j) { return (DisplacedPoint(view, 2 * j) + DisplacedPoint(view, 2 * j + 1)) * 0.5f; };
    if (view->fill) {
        view->SetGLColor(view->fillColour);
        FillMode();
        for (int face = 0; face < 2; ++face) {
            Colour(GetFaceColour(view, face));
            const int n = GetFaceNodeCount(face);
            const int* row = GetFaceNodes(face);
            CVector3D natural = GetFaceCentreNatural(face);
            // The normal is taken halfway through the thickness, at natural z = 0, to match the
            // mid-surface positions.
            natural.z = 0.0f;
            CVector3D centre = faceCentres.size() >= 2 ? (faceCentres[0] + faceCentres[1]) * 0.5f : CVector3D();
            if (Displacing(*this, view))
                centre += (FaceDisplacement(view, 0) + FaceDisplacement(view, 1)) * 0.5f;
            CallGL(&CGLEntries::Begin, GL_TRIANGLE_FAN);
            Normal(FaceNormal(face, natural, false));
            Vertex(centre);
            // The loop runs to k = n inclusive, so the first ring node is repeated and the fan
            // closes: for n = 4 the row positions are 0, 1, 2, 3, 0.
            for (int k = 0; k <= n; ++k) {
                const int id = row[k % n];
                CVector3D at = GetNodeNatural(id);
                at.z = 0.0f;
                Normal(FaceNormal(face, at, false));
                // Integer division turns a point index of either layer into its pair, so 6 and 7
                // both become 3.
                Vertex(mid(id / 2));
            }
            CallGL(&CGLEntries::End);
        }
    }
    if (view->outline) {
        view->SetGLColor(view->outlineColour);
        CallGL(&CGLEntries::LineWidth, 1.0f);
        const int n = GetFaceNodeCount(0);
        const int* row = GetFaceNodes(0);
        CallGL(&CGLEntries::Begin, GL_LINE_LOOP);
        for (int k = 0; k < n; ++k)
            Vertex(mid(row[k] / 2));
        CallGL(&CGLEntries::End);
    }
    if (view->nodes) {
        view->SetGLColor(0);
        CallGL(&CGLEntries::PointSize, 5.0f);
        CallGL(&CGLEntries::Begin, GL_POINTS);
        for (int j = 0; j < GetNodeCount(); ++j)
            Vertex(mid(j));
        CallGL(&CGLEntries::End);
    }
    if (view->stressVectors)
        DrawNodeStressVectors(view);
}

// Draws an arrow at each node that has a non-zero initial stress in the current variant. Nodes
// with no record or with three zeros are skipped.
void CIPFE::DrawNodeStressVectors(const TFEDrawView* view)
{
    view->SetGLColor(view->stressVectorColour);
    for (int i = 0; i < GetNodeCount(); ++i) {
        const CGridNode* node = GetNode(i);
        const CNodeInitialStress* stress = node != nullptr ? node->FindStressLoad(view->loadVariant + 1) : nullptr;
        if (stress == nullptr)
            continue;
        const CVector3D values(static_cast<float>(stress->values[0]), static_cast<float>(stress->values[1]),
                               static_cast<float>(stress->values[2]));
        if (values.x == 0.0f && values.y == 0.0f && values.z == 0.0f)
            continue;
        CVector3D vector = values;
        // With the flag at 1 the three values are components along the axes of face stress->kind,
        // counted from 1, and are turned into a global vector here. GetFaceAxes gives zero axes
        // for a number that names no face, so the arrow then has no length. Otherwise the values
        // are already global.
        if (stress->signFlag == 1) {
            CVector3D e1, e2, e3;
            GetFaceAxes(stress->kind, GetNodeNatural(i), e1, e2, e3);
            vector = e1 * values.x + e2 * values.y + e3 * values.z;
        }
        CVector3D start = node->coords;
        // A shell node with a second position has its arrow start halfway between the two.
        if (IsShell() && node->hasSecondPosition)
            start = (node->coords + node->secondPosition) * 0.5f;
        view->DrawArrow(start, start + vector * view->vectorScale);
    }
}

void CIPFE::DrawLocalAxes(const TFEDrawView* view)
{
    CVector3D natural, e1, e2, e3;
    if (hasPointResults != 0 && !pointResults.empty()) {
        // The middle record stands for the whole element: index 13 of 27 points, or index 4 of 8.
        const int p = GetIntegrationPointCount() / 2;
        if (p >= GetPointResultCount())
            ThrowText("Нарушение дипазона");
        const CPointResult& r = pointResults[static_cast<std::size_t>(p)];
        natural = CVector3D(r.position[0], r.position[1], r.position[2]);
        // The record keeps the axes as columns (rows are global x, y, z).
        e1 = CVector3D(r.axes[0], r.axes[3], r.axes[6]);
        e2 = CVector3D(r.axes[1], r.axes[4], r.axes[7]);
        e3 = CVector3D(r.axes[2], r.axes[5], r.axes[8]);
    } else {
        // With no point results the axes are computed at the centre of the face with index 1.
        natural = GetFaceCentreNatural(1);
        GetLocalAxes(natural, e1, e2, e3);
    }
    CVector3D origin = NaturalToGlobal(natural);
    // Moved as far as the element itself is drawn moved, so the triad stays on it.
    if (Displacing(*this, view)) {
        float values[kMaxPoints] = {};
        const int c = ShapeFunctions(values, natural);
        if (c > show->GetNodeCount())
            ThrowText("Нарушение дипазона");
        // The displacement at the origin is interpolated with the same shape functions that place
        // it. Two functions of 0.5 at nodes moved by 2 and 4 give 3, times the scale.
        for (int k = 0; k < c; ++k)
            origin += show->nodes[static_cast<std::size_t>(k)].displacement * (values[k] * view->deformationScale);
    }
    view->DrawAxesTriad(origin, e1, e2, e3, 0.5f * GetMaxExtent());
}

void CIPFE::DrawFaceAxes(const TFEDrawView* view)
{
    // Also bounded by faceCentres, so an element whose centres are not filled yet draws nothing.
    for (int f = 0; f < GetFaceCount() && f < static_cast<int>(faceCentres.size()); ++f) {
        CVector3D e1, e2, e3;
        // GetFaceAxes counts faces from 1, while the natural centre, faceCentres and
        // FaceDisplacement count from 0.
        GetFaceAxes(f + 1, GetFaceCentreNatural(f), e1, e2, e3);
        view->DrawAxesTriad(faceCentres[static_cast<std::size_t>(f)] + FaceDisplacement(view, f), e1, e2, e3,
                            0.5f * GetMaxExtent());
    }
}

// The mid-surface switch takes precedence over the flat or curved form of the shell's faces.
void DrawShell(CIPFE& shell, const TFEDrawView* view, bool flat)
{
    if (view->midSurface)
        shell.DrawMidSurface(view);
    else if (flat)
        shell.DrawFlatFaces(view);
    else
        shell.DrawSolidFaces(view);
}

void CSURF8::Draw(const TFEDrawView* view)
{
    int drawn = 0;
    const int n = 8;
    if (view->fill) {
        CallGL(&CGLEntries::PolygonMode, GL_FRONT_AND_BACK, GL_FILL);
        // The element is a single sheet, so culling is switched off to keep it visible from both
        // sides.
        CallGL(&CGLEntries::Disable, GL_CULL_FACE);
        CallGL(&CGLEntries::FrontFace, GL_CCW);
        // Its one face shows the element's temperature of the variant.
        CVector3D colour = GetFaceColour(view, 0);
        // GetFaceColour reads temperatures for shells only, so this mode is handled again here,
        // with the first value of the record.
        if (view->colourMode == 6) {
            const float* t = FindTemperature(view->loadVariant + 1);
            colour = t != nullptr ? view->ColorVectorOf(t[0]) : view->DefaultColor();
        }
        Colour(colour);
        CallGL(&CGLEntries::Begin, GL_TRIANGLE_FAN);
        Normal(FaceNormal(0, CVector3D(), false));
        // The centre moves with the face, or the fan would tear from its ring.
        Vertex(NaturalToGlobal(CVector3D()) + FaceDisplacement(view, 0));
        // kLoop gives the nodes in ring order; running to k = n repeats the first one and closes
        // the fan.
        for (int k = 0; k <= n; ++k) {
            const int id = kLoop[k % n];
            Normal(FaceNormal(0, GetNodeNatural(id), false));
            Vertex(DisplacedPoint(view, id));
        }
        CallGL(&CGLEntries::End);
        drawn = n;
    }
    if (view->outline) {
        view->SetGLColor(view->outlineColour);
        CallGL(&CGLEntries::LineWidth, 1.0f);
        CallGL(&CGLEntries::Begin, GL_LINE_LOOP);
        for (const int id : kLoop)
            Vertex(DisplacedPoint(view, id));
        CallGL(&CGLEntries::End);
    }
    if (view->nodes) {
        view->SetGLColor(view->nodeColour);
        CallGL(&CGLEntries::PointSize, 5.0f);
        CallGL(&CGLEntries::Begin, GL_POINTS);
        for (int k = 0; k < drawn; ++k)
            Vertex(DisplacedPoint(view, k));
        CallGL(&CGLEntries::End);
    }
}
