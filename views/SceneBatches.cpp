/*
 * Draws a scene from vertex and index buffers that many items share, in place of one draw per
 * item. DrawSceneBatched decides whether this way applies and keeps the cache in the view. The
 * cache finds the scene's buffers, builds them anew when the list or an item's shape has changed,
 * and rewrites in place the items with new content. Its walk over the entries gathers runs of
 * indices: items outside the view are skipped, thin ones become one line, selected or unbatched
 * ones draw themselves. The view's GL context must be current throughout.
 */
#include "SceneBatches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "OpenGLView.h"
#include "Scene.h"
#include "SceneItem.h"
#include "SceneLighting.h"
#include "ViewGL.h"

namespace {

// The largest 32-bit value; Build keeps the vertex numbers below it, so no real index can cut a
// strip.
constexpr uint32_t RestartIndex = 0xFFFFFFFFu;

// Strips and fans of neighbouring items would run into each other without a cut between them.
bool NeedsRestart(int32_t primitive)
{
    return primitive == SceneTriangleStrip || primitive == SceneTriangleFan;
}

// Loops and strips of lines join the plain lines as their segments: the same
// pixels, without a restart per item, which costs the rasteriser a draw each.
int32_t BatchPrimitive(int32_t primitive)
{
    return primitive == SceneLineLoop || primitive == SceneLineStrip ? SceneLines : primitive;
}

// The batch's indices of an item whose own primitive takes n indices.
uint64_t BatchIndexCount(int32_t primitive, uint64_t n)
{
    // A loop of 4 points has 4 segments and takes 8 indices; a strip of 4 has 3 and takes 6. A
    // single point gives no segment.
    if (primitive == SceneLineLoop)
        return n >= 2 ? 2 * n : 0;
    if (primitive == SceneLineStrip)
        return n >= 2 ? 2 * (n - 1) : 0;
    // One more for the restart index that ends a strip or fan: 5 indices take 6 places.
    return n + (NeedsRestart(primitive) ? 1u : 0u);
}

// Indices of one primitive of the kinds that are simply concatenated; an
// item's incomplete last primitive is dropped as GL drops it.
uint32_t PrimitiveSize(int32_t primitive)
{
    // Build cuts an item's count to a multiple of this: 10 triangle indices become 9. The value 1
    // leaves the other kinds uncut.
    return primitive == SceneLines ? 2u : primitive == SceneTriangles ? 3u : 1u;
}

// The rotation is compared byte by byte, so a matrix with a -0.0 does not count as the identity
// and merely takes the longer way through its model matrix.
bool IsIdentity(const TSceneItem& item)
{
    return item.Translation == CVector3D() && item.Scale == CVector3D(1, 1, 1) &&
           std::memcmp(item.Rotation.m, CMatrix3x3::Identity.m, sizeof(item.Rotation.m)) == 0;
}

// The normals' matrix of the item: the inverse transpose of its linear part;
// false when that part cannot be inverted.
bool NormalMatrix(const CMatrix4x4& model, CMatrix3x3& normal)
{
    float a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            a[r][c] = model(r, c);
    // The product of two floats is exact in double, so rounding enters only with the subtractions
    // and not with the products.
    const double cofactor[3][3] = {
        {double(a[1][1]) * a[2][2] - double(a[1][2]) * a[2][1], double(a[1][2]) * a[2][0] - double(a[1][0]) * a[2][2],
         double(a[1][0]) * a[2][1] - double(a[1][1]) * a[2][0]},
        {double(a[0][2]) * a[2][1] - double(a[0][1]) * a[2][2], double(a[0][0]) * a[2][2] - double(a[0][2]) * a[2][0],
         double(a[0][1]) * a[2][0] - double(a[0][0]) * a[2][1]},
        {double(a[0][1]) * a[1][2] - double(a[0][2]) * a[1][1], double(a[0][2]) * a[1][0] - double(a[0][0]) * a[1][2],
         double(a[0][0]) * a[1][1] - double(a[0][1]) * a[1][0]}};
    // Expansion along the first row, which reuses the cofactors already at hand.
    const double det = a[0][0] * cofactor[0][0] + a[0][1] * cofactor[0][1] + a[0][2] * cofactor[0][2];
    // A zero scale on one axis gives det 0, and then normal is left untouched. For a scale of (2,
    // 1, 1) the cofactors on the diagonal are 1, 2, 2 and det is 2, so the normals are scaled by
    // 0.5, 1, 1.
    if (!std::isfinite(det) || det == 0.0)
        return false;
    // The transpose of the inverse is the cofactor matrix over the determinant.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            normal(r, c) = float(cofactor[r][c] / det);
    return true;
}

// The identity needs no inversion, which spares the plain items the cofactors.
bool Invertible(const TSceneItem& item)
{
    if (IsIdentity(item))
        return true;
    CMatrix3x3 normal;
    return NormalMatrix(item.ModelMatrix(), normal);
}

// An item refused here gets no batch and draws itself. The range test relies on the primitive
// constants being consecutive; Draw also passes them to GL as they are.
bool Batchable(const TSceneItem& item)
{
    return item.Primitive >= ScenePoints && item.Primitive <= SceneTriangleFan && item.Vertices.GetCount() > 0 &&
           Invertible(item);
}

// What sets an item's batch apart: lighting counts for surfaces only, the
// width for lines only (points are always 5 pixels).
bool KeyLit(const TSceneItem& item)
{
    // Surfaces are the constants from SceneTriangles up; a Lit flag on a line or point must not
    // split its batch.
    return item.Primitive >= SceneTriangles && item.Lit;
}

float KeyWidth(const TSceneItem& item)
{
    // Zero for points and surfaces, so that their unused LineWidth does not split batches either.
    return item.Primitive >= SceneLines && item.Primitive <= SceneLineStrip ? item.LineWidth : 0.0f;
}

// The vertex number of the item's k-th point. Without indices of its own the item uses its
// vertices in order, and a number past the last vertex falls back to vertex 0, as in FillItem.
uint32_t ItemIndex(const TSceneItem& item, int32_t k)
{
    const uint32_t i = item.Indices.GetCount() != 0 ? item.Indices.GetData()[k] : uint32_t(k);
    return i < uint32_t(item.Vertices.GetCount()) ? i : 0u;
}

// A loop whose last point is its first, as the rings of the pipeline close:
// its closing segment has no length and is left out.
bool ClosedLoop(const TSceneItem& item)
{
    if (item.Primitive != SceneLineLoop)
        return false;
    // With a last point equal to the first, a loop of 5 points draws 4 segments and takes 8
    // indices instead of 10.
    const int32_t n = item.Indices.GetCount() != 0 ? item.Indices.GetCount() : item.Vertices.GetCount();
    if (n < 3)
        return false;
    const CVector3D& a = item.Vertices.GetData()[ItemIndex(item, 0)].Position;
    const CVector3D& b = item.Vertices.GetData()[ItemIndex(item, n - 1)].Position;
    // The comparison is exact: a ring whose ends differ by rounding counts as open and keeps its
    // tiny closing segment.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The sphere and thickness of the item's mesh in the scene's space, and its
// line: along the mesh's main axis, end to end, in its mean colour. Every
// vertex lies within half the thickness of the line.
void Shape(const TSceneItem& item, TSceneBatchCache::TEntry& entry, TSceneVertex line[2])
{
    const int32_t count = item.Vertices.GetCount();
    const TSceneVertex* source = item.Vertices.GetData();
    // Kept between calls for its capacity, since Build calls Shape for many items in a row; one
    // copy per thread.
    static thread_local std::vector<CVector3D> points;
    points.resize(size_t(count));
    if (IsIdentity(item)) {
        for (int32_t i = 0; i < count; ++i)
            points[size_t(i)] = source[i].Position;
    } else {
        const CMatrix4x4 model = item.ModelMatrix();
        for (int32_t i = 0; i < count; ++i)
            points[size_t(i)] = TransformPoint(model, source[i].Position);
    }
    // Both results are cleared first, so an item without vertices leaves a sphere of radius 0 and
    // an empty line.
    line[0] = line[1] = TSceneVertex{};
    entry.Centre = CVector3D();
    entry.Radius = entry.Thickness = 0.0f;
    if (count == 0)
        return;
    CVector3D lo = points[0], hi = points[0];
    // Sums in double, so that a mesh of many vertices does not lose the small terms.
    double mean[3] = {0, 0, 0}, color[3] = {0, 0, 0};
    for (int32_t i = 0; i < count; ++i) {
        const CVector3D& p = points[size_t(i)];
        lo = CVector3D(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = CVector3D(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        mean[0] += p.x, mean[1] += p.y, mean[2] += p.z;
        color[0] += source[i].Color.x, color[1] += source[i].Color.y, color[2] += source[i].Color.z;
    }
    // The middle of the bounding box, not the mean: a mesh with most vertices at one end would get
    // a needlessly large sphere around its mean.
    entry.Centre = (lo + hi) * 0.5f;
    const CVector3D m(float(mean[0] / count), float(mean[1] / count), float(mean[2] / count));
    double cov[3][3] = {};
    // Below any length, so the first vertex is taken even when it lies on the mean itself.
    float far = -1.0f;
    CVector3D axis = CVector3D::UnitX;
    for (const CVector3D& p : points) {
        entry.Radius = std::max(entry.Radius, (p - entry.Centre).Length());
        const CVector3D d = p - m;
        const double v[3] = {d.x, d.y, d.z};
        // The covariance is not divided by the count, because only the direction it stretches most
        // is wanted.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                cov[r][c] += v[r] * v[c];
        if (d.Length() > far) {
            far = d.Length();
            axis = d;
        }
    }
    // The main axis by power steps from the farthest vertex.
    for (int step = 0; step < 12; ++step) {
        // Multiplying by the covariance turns the vector towards the direction of greatest spread;
        // bringing it back to unit length keeps the numbers in range.
        const double a[3] = {axis.x, axis.y, axis.z};
        const CVector3D next(float(cov[0][0] * a[0] + cov[0][1] * a[1] + cov[0][2] * a[2]),
                             float(cov[1][0] * a[0] + cov[1][1] * a[1] + cov[1][2] * a[2]),
                             float(cov[2][0] * a[0] + cov[2][1] * a[1] + cov[2][2] * a[2]));
        // The product vanishes when all vertices coincide. Written as a negation, the test also
        // stops on a NaN.
        if (!(next.Length() > 0.0f))
            break;
        axis = next * (1.0f / next.Length());
    }
    // With all vertices in one point there is no direction, and dividing by the zero length below
    // must not happen.
    if (!(axis.Length() > 0.0f))
        axis = CVector3D::UnitX;
    axis = axis * (1.0f / axis.Length());
    // The mean projects to 0 and lies between the ends, so 0 is a valid start for both limits.
    float t0 = 0.0f, t1 = 0.0f, off = 0.0f;
    for (const CVector3D& p : points) {
        const float t = DotProduct(p - m, axis);
        t0 = std::min(t0, t);
        t1 = std::max(t1, t);
        off = std::max(off, (p - m - axis * t).Length());
    }
    // For a tube of radius 1 with even rings at x = 0 and x = 10, the mean is at x = 5, t0 and t1
    // are -5 and 5, and the thickness is 2.
    entry.Thickness = 2.0f * off;
    const CVector3D c(float(color[0] / count), float(color[1] / count), float(color[2] / count));
    line[0] = TSceneVertex{m + axis * t0, c, CVector3D(), 0};
    line[1] = TSceneVertex{m + axis * t1, c, CVector3D(), 0};
}

// The view volume of the current matrices, for the frame's walk.
class TFrustum {
public:
    // Reads the GL matrices and the viewport once per frame. With neither culling nor detail asked
    // for it reads nothing, and Valid stays false.
    explicit TFrustum(const TOpenGLView* view)
    {
        Detail = view != nullptr ? view->SceneDetailPixels : 0.0f;
        Cull = view != nullptr && view->CullSceneItems;
        if (Detail <= 0.0f && !Cull)
            return;
        GLfloat mv[16], p[16];
        GLint port[4] = {0, 0, 0, 0};
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        glGetIntegerv(GL_VIEWPORT, port);
        // Rows of projection x modelview; GL keeps its matrices by columns.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                // Row r of the projection is p[k * 4 + r] and column c of the modelview is mv[c *
                // 4 + k]; the sum over k is their product at (r, c).
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += double(p[k * 4 + r]) * mv[c * 4 + k];
                Row[r][c] = float(sum);
            }
        for (int i = 0; i < 3; ++i)
            for (int side = 0; side < 2; ++side) {
                // GL keeps a point when -w <= x <= w, and likewise for y and z. So w + x and w - x
                // are the two planes of an axis, both positive inside.
                float* plane = Plane[2 * i + side];
                float length = 0;
                for (int c = 0; c < 4; ++c) {
                    plane[c] = Row[3][c] + (side == 0 ? Row[i][c] : -Row[i][c]);
                    if (c < 3)
                        length += plane[c] * plane[c];
                }
                // The planes are not normalised; their lengths are kept so that Outside can scale
                // the radius to match.
                Length[2 * i + side] = std::sqrt(length);
            }
        // The most that a clip coordinate can change over a unit step in the scene, used by Thin.
        for (int r = 0; r < 4; ++r)
            Norm[r] = std::sqrt(Row[r][0] * Row[r][0] + Row[r][1] * Row[r][1] + Row[r][2] * Row[r][2]);
        HalfWidth = 0.5f * float(port[2]);
        HalfHeight = 0.5f * float(port[3]);
        // An empty viewport switches both tests off, and everything is drawn in full.
        Valid = port[2] > 0 && port[3] > 0;
    }
    bool Outside(const CVector3D& c, float radius) const
    {
        if (!Cull || !Valid)
            return false;
        // The sphere is out when it lies wholly behind one plane: with a plane of length 2 and a
        // radius of 3 the value must fall below -6. A sphere near a corner may pass though it is
        // not seen, which costs a draw but loses nothing.
        for (int i = 0; i < 6; ++i)
            if (Apply(Plane[i], c) < -radius * Length[i])
                return true;
        return false;
    }
    // Thinner on screen than the detail size, by the pixels a unit length
    // at the point spans at most.
    bool Thin(const CVector3D& c, float thickness) const
    {
        if (Detail <= 0.0f || !Valid)
            return false;
        // At or behind the eye the division by w has no meaning, so the item stays in full detail.
        const float w = Apply(Row[3], c);
        if (!(w > 1e-6f))
            return false;
        const float x = std::fabs(Apply(Row[0], c) / w), y = std::fabs(Apply(Row[1], c) / w);
        // The change of x / w over a unit step is at most (Norm[0] + |x| * Norm[3]) / w, and half
        // the viewport turns it into pixels. In a parallel view with w = 1, Norm[3] = 0, Norm[0] =
        // 0.01 and 800 pixels across, this is 4 pixels a unit, so a thickness of 0.1 covers 0.4 of
        // a pixel unless the height gives more.
        const float perUnit = std::max(HalfWidth * (Norm[0] + x * Norm[3]), HalfHeight * (Norm[1] + y * Norm[3])) / w;
        return thickness * perUnit < Detail;
    }

private:
    // The row times the point taken with a fourth coordinate of 1.
    static float Apply(const float* row, const CVector3D& p) { return row[0] * p.x + row[1] * p.y + row[2] * p.z + row[3]; }
    float Detail = 0;
    bool Cull = false;
    bool Valid = false;
    float Row[4][4] = {};
    float Plane[6][4] = {};
    float Length[6] = {};
    float Norm[4] = {};
    float HalfWidth = 0, HalfHeight = 0;
};

bool SameTransform(const TSceneBatchCache::TEntry& entry, const TSceneItem& item)
{
    return std::memcmp(&entry.Translation, &item.Translation, sizeof(CVector3D)) == 0 &&
           std::memcmp(&entry.Scale, &item.Scale, sizeof(CVector3D)) == 0 &&
           std::memcmp(entry.Rotation.m, item.Rotation.m, sizeof(item.Rotation.m)) == 0;
}

// Whether the item still fits the place the buffers keep for it.
bool SameShape(const TSceneBatchCache::TEntry& entry, const TSceneItem& item)
{
    // The counts fix the room an item has in the buffers; another count would run into its
    // neighbour's place.
    if (entry.Item != &item || entry.VertexCount != item.Vertices.GetCount() ||
        entry.ItemIndexCount != item.Indices.GetCount())
        return false;
    // Only a new transform can make the item's matrix singular.
    if (!SameTransform(entry, item) && (entry.Batch >= 0) != Batchable(item))
        return false;
    // An entry without a batch draws from the item itself, so its kind and width need not match.
    // For a batched one they are the batch's key, and a change means another batch.
    return entry.Batch < 0 ||
           (entry.Primitive == item.Primitive && entry.Lit == KeyLit(item) && entry.LineWidth == KeyWidth(item));
}

// Tells whether the buffers still hold what the item shows. The vertices are not compared: data
// changed at the same address is noticed only through MeshRevision.
bool SameContent(const TSceneBatchCache::TEntry& entry, const TSceneItem& item)
{
    return entry.VertexData == item.Vertices.GetData() && entry.IndexData == item.Indices.GetData() &&
           entry.MeshRevision == item.MeshRevision && SameTransform(entry, item);
}

// Records what the later checks compare against. The entry's batch and its places in the buffers
// stay as they are, so a refilled item returns to the same spot.
void Remember(TSceneBatchCache::TEntry& entry, TSceneItem& item)
{
    entry.Item = &item;
    entry.VertexData = item.Vertices.GetData();
    entry.VertexCount = item.Vertices.GetCount();
    entry.IndexData = item.Indices.GetData();
    entry.ItemIndexCount = item.Indices.GetCount();
    entry.MeshRevision = item.MeshRevision;
    entry.Primitive = item.Primitive;
    entry.Lit = KeyLit(item);
    entry.LineWidth = KeyWidth(item);
    entry.Translation = item.Translation;
    entry.Scale = item.Scale;
    entry.Rotation = item.Rotation;
    entry.Closed = ClosedLoop(item);
}

// The item's vertices in the scene's space and its indices into the batch.
void FillItem(const TSceneBatchCache::TEntry& entry, const TSceneItem& item, TSceneVertex* vertices,
              uint32_t* indices)
{
    const int32_t count = item.Vertices.GetCount();
    const TSceneVertex* source = item.Vertices.GetData();
    if (IsIdentity(item)) {
        // No transform to apply, so the vertices go over as one block.
        std::memcpy(static_cast<void*>(vertices), source, size_t(count) * sizeof(TSceneVertex));
    } else {
        const CMatrix4x4 model = item.ModelMatrix();
        CMatrix3x3 normal;
        // The result is not tested, because an item enters a batch only after Batchable has found
        // its matrix invertible.
        NormalMatrix(model, normal);
        for (int32_t i = 0; i < count; ++i) {
            vertices[i] = source[i];
            vertices[i].Position = TransformPoint(model, source[i].Position);
            vertices[i].Normal = TransformVector(normal, source[i].Normal);
        }
    }
    const bool indexed = item.Indices.GetCount() != 0;
    const uint32_t* own = item.Indices.GetData();
    // Turns the item's k-th index into a vertex number of the whole batch by adding where its
    // vertices begin.
    const auto index = [&](uint32_t k) {
        const uint32_t i = indexed ? own[k] : k;
        // An index past the item's vertices would reach another item's mesh.
        return entry.FirstVertex + (i < uint32_t(count) ? i : 0u);
    };
    if (item.Primitive == SceneLineLoop || item.Primitive == SceneLineStrip) {
        // The count comes from the entry, so a closed loop stops before its segment of no length.
        // The remainder by n closes an open loop: 4 points give 0-1, 1-2, 2-3, 3-0.
        const uint32_t segments = entry.IndexCount / 2;
        const uint32_t n = indexed ? uint32_t(item.Indices.GetCount()) : uint32_t(count);
        for (uint32_t k = 0; k < segments; ++k) {
            indices[2 * k] = index(k);
            indices[2 * k + 1] = index((k + 1) % n);
        }
        return;
    }
    const uint32_t restart = NeedsRestart(item.Primitive) ? 1u : 0u;
    // Build has already cut an incomplete last primitive from this count; the last place belongs
    // to the restart index.
    const uint32_t used = entry.IndexCount - restart;
    for (uint32_t k = 0; k < used; ++k)
        indices[k] = index(k);
    if (restart != 0)
        indices[used] = RestartIndex;
}

// The entries go together with the GL names, and revision 0 makes the next Draw build again.
void DeleteBuffers(TSceneBatchCache::TSceneBuffers& buffers)
{
    for (TSceneBatchCache::TBatch& batch : buffers.Batches) {
        const GLuint names[2] = {batch.VertexBuffer, batch.IndexBuffer};
        glDeleteBuffers(2, names);
    }
    for (TSceneBatchCache::TBatch& batch : buffers.Lines)
        glDeleteBuffers(1, &batch.VertexBuffer);
    buffers.Batches.clear();
    buffers.Lines.clear();
    buffers.Entries.clear();
    buffers.Revision = 0;
}

// Wants a version that begins with two numbers, such as 4.6; a string that starts with words fails
// the scan and counts as unsupported.
bool BuffersSupported()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return false;
    // Primitive restart and mapped ranges.
    return major > 3 || (major == 3 && minor >= 1);
}

} // namespace

// Finds the buffers by the scene's address alone; Draw compares the revision, which tells apart
// two scenes made at the same address. When all slots are taken, the one unused for longest is
// emptied and reused.
TSceneBatchCache::TSceneBuffers& TSceneBatchCache::BuffersOf(const TScene& scene)
{
    ++Clock;
    for (TSceneBuffers& buffers : Scenes)
        if (buffers.Scene == &scene) {
            buffers.LastUse = Clock;
            return buffers;
        }
    TSceneBuffers* slot = nullptr;
    if (Scenes.size() < MaxScenes) {
        slot = &Scenes.emplace_back();
    } else {
        slot = &*std::min_element(Scenes.begin(), Scenes.end(), [](const TSceneBuffers& a, const TSceneBuffers& b) {
            return a.LastUse < b.LastUse;
        });
        DeleteBuffers(*slot);
    }
    slot->Scene = &scene;
    // Scene revisions start at 1, so 0 matches none and forces a build.
    slot->Revision = 0;
    slot->LastUse = Clock;
    return *slot;
}

// Works in three passes: place the items and add up the sizes, then create and fill the mapped
// buffers, then make the substitute lines. The sizes must be known first, because the buffers are
// allocated once at full length.
void TSceneBatchCache::Build(TScene& scene, TSceneBuffers& buffers)
{
    DeleteBuffers(buffers);
    buffers.Entries.reserve(size_t(scene.GetItemCount()));
    std::vector<uint64_t> vertexTotals, indexTotals;
    scene.ForEachItem([&](TSceneItem* item) {
        // Unbatched items get an entry too, since Draw walks the entries in place of the list.
        TEntry& entry = buffers.Entries.emplace_back();
        Remember(entry, *item);
        if (!Batchable(*item))
            return;
        // Primitive, lighting and width make up the key. A scene has few such combinations at a
        // time, so a plain search will do.
        size_t b = 0;
        while (b < buffers.Batches.size() &&
               !(buffers.Batches[b].Primitive == BatchPrimitive(entry.Primitive) && buffers.Batches[b].Lit == entry.Lit &&
                 buffers.Batches[b].LineWidth == entry.LineWidth))
            ++b;
        if (b == buffers.Batches.size()) {
            TBatch& batch = buffers.Batches.emplace_back();
            batch.Primitive = BatchPrimitive(entry.Primitive);
            batch.Lit = entry.Lit;
            batch.LineWidth = entry.LineWidth;
            vertexTotals.push_back(0);
            indexTotals.push_back(0);
        }
        const uint64_t vertices = uint64_t(item->Vertices.GetCount());
        uint64_t used = item->Indices.GetCount() != 0 ? uint64_t(item->Indices.GetCount()) : vertices;
        used -= used % PrimitiveSize(item->Primitive);
        // A closed loop has one segment fewer than points, two indices each.
        const uint64_t indices = entry.Closed ? 2 * (used - 1) : BatchIndexCount(item->Primitive, used);
        // The restart index stays above every vertex number.
        if (vertexTotals[b] + vertices >= RestartIndex || indexTotals[b] + indices > uint64_t(INT32_MAX) / 4)
            return;
        // Reached only when the item fits; one beyond the limits keeps no batch and draws itself.
        entry.Batch = int32_t(b);
        entry.FirstVertex = uint32_t(vertexTotals[b]);
        entry.FirstIndex = uint32_t(indexTotals[b]);
        entry.IndexCount = uint32_t(indices);
        vertexTotals[b] += vertices;
        indexTotals[b] += indices;
    });
    std::vector<TSceneVertex*> vertexMaps(buffers.Batches.size(), nullptr);
    std::vector<uint32_t*> indexMaps(buffers.Batches.size(), nullptr);
    for (size_t b = 0; b < buffers.Batches.size(); ++b) {
        TBatch& batch = buffers.Batches[b];
        batch.VertexCount = uint32_t(vertexTotals[b]);
        batch.IndexCount = uint32_t(indexTotals[b]);
        GLuint names[2] = {0, 0};
        glGenBuffers(2, names);
        batch.VertexBuffer = names[0];
        batch.IndexBuffer = names[1];
        const GLsizeiptr vertexBytes = GLsizeiptr(batch.VertexCount) * GLsizeiptr(sizeof(TSceneVertex));
        // At least one index, because GL refuses to map a range of zero length; a batch holding
        // nothing but one-point loops has no indices.
        const GLsizeiptr indexBytes = GLsizeiptr(std::max<uint32_t>(batch.IndexCount, 1)) * GLsizeiptr(sizeof(uint32_t));
        glBindBuffer(GL_ARRAY_BUFFER, batch.VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STATIC_DRAW);
        // The old contents are declared worthless, so GL need not keep or read them back.
        vertexMaps[b] = static_cast<TSceneVertex*>(
            glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.IndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STATIC_DRAW);
        indexMaps[b] = static_cast<uint32_t*>(
            glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    }
    // One buffer that cannot be mapped fails the whole build, so the entries never refer to a
    // half-filled set.
    bool mapped = true;
    for (size_t b = 0; b < buffers.Batches.size(); ++b)
        mapped = mapped && vertexMaps[b] != nullptr && indexMaps[b] != nullptr;
    if (mapped)
        for (const TEntry& entry : buffers.Entries)
            if (entry.Batch >= 0)
                FillItem(entry, *entry.Item, vertexMaps[size_t(entry.Batch)] + entry.FirstVertex,
                         indexMaps[size_t(entry.Batch)] + entry.FirstIndex);
    // What was mapped is unmapped even after a failure. A result other than GL_TRUE means the
    // contents were lost while mapped, which counts as a failure too.
    for (size_t b = 0; b < buffers.Batches.size(); ++b) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers.Batches[b].VertexBuffer);
        if (vertexMaps[b] != nullptr && glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE)
            mapped = false;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Batches[b].IndexBuffer);
        if (indexMaps[b] != nullptr && glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) != GL_TRUE)
            mapped = false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (!mapped) {
        // Buffers that could not be filled: every item draws itself this time.
        DeleteBuffers(buffers);
        // The new entries have no batch and the revision stays 0, so the next frame tries to build
        // again.
        scene.ForEachItem([&](TSceneItem* item) { Remember(buffers.Entries.emplace_back(), *item); });
        return;
    }
    // The lines of the batched items, one batch per width (surfaces: 1).
    std::vector<std::vector<TSceneVertex>> lines;
    for (TEntry& entry : buffers.Entries) {
        // Points are drawn at a fixed size and have no line to stand in for them.
        if (entry.Batch < 0 || entry.Primitive == ScenePoints)
            continue;
        TSceneVertex line[2];
        Shape(*entry.Item, entry, line);
        // KeyWidth gives surfaces 0, which is no valid line width; their lines are 1 wide.
        const float width = entry.LineWidth > 0.0f ? entry.LineWidth : 1.0f;
        size_t b = 0;
        while (b < buffers.Lines.size() && buffers.Lines[b].LineWidth != width)
            ++b;
        if (b == buffers.Lines.size()) {
            buffers.Lines.emplace_back().LineWidth = width;
            buffers.Lines.back().Primitive = SceneLines;
            lines.emplace_back();
        }
        entry.Coarse = int32_t(b);
        // Each item has two vertices in its line batch, so the third one starts at 4.
        entry.CoarseFirst = uint32_t(lines[b].size());
        lines[b].push_back(line[0]);
        lines[b].push_back(line[1]);
    }
    for (size_t b = 0; b < buffers.Lines.size(); ++b) {
        TBatch& batch = buffers.Lines[b];
        batch.VertexCount = uint32_t(lines[b].size());
        glGenBuffers(1, &batch.VertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, batch.VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lines[b].size() * sizeof(TSceneVertex)), lines[b].data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Set last, so that only a complete build counts as current.
    buffers.Revision = scene.GetRevision();
}

// Walks the entries to collect the frame's runs, uploads what changed, then draws the batches, the
// substitute lines and the single items in that order. At the end it sets the GL state that
// item-by-item drawing would leave.
void TSceneBatchCache::Draw(TScene& scene, TOpenGLView* view)
{
    TSceneBuffers& buffers = BuffersOf(scene);
    std::vector<TSceneItem*> single;
    std::vector<uint32_t> refill;
    std::vector<TSceneVertex> refillLines;
    const TFrustum frustum(view);
    const TSceneItem* last = nullptr;
    float lastWidth = -1.0f;
    // One walk checks, fills the frame's runs and asks the filter; an item
    // that no longer fits its place builds the buffers anew and walks again.
    for (bool built = false;;) {
        // At most one build per frame: a failed one leaves the revision at 0, and without this
        // test the loop would not end.
        if (!built && (buffers.Revision == 0 || buffers.Revision != scene.GetRevision() ||
                       buffers.Entries.size() != size_t(scene.GetItemCount()))) {
            Build(scene, buffers);
            built = true;
        }
        for (TBatch& batch : buffers.Batches) {
            batch.Counts.clear();
            batch.Offsets.clear();
        }
        for (TBatch& batch : buffers.Lines) {
            batch.Counts.clear();
            batch.Firsts.clear();
        }
        // A walk that was broken off leaves partial runs and refills that refer to the old places,
        // so all of it starts from nothing.
        single.clear();
        refill.clear();
        refillLines.clear();
        Counts = TFrameCounts();
        last = nullptr;
        lastWidth = -1.0f;
        bool fits = true;
        // The entries hold the items in list order while the revision stands,
        // so the walk goes down that array and not the list; the items and
        // their objects lie all over the heap and are fetched ahead.
        const size_t count = buffers.Entries.size();
        for (size_t i = 0; i < count && fits; ++i) {
            if (i + 16 < count) {
                const char* ahead = reinterpret_cast<const char*>(buffers.Entries[i + 16].Item);
                // The first 192 bytes of the item, in steps of 64.
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
                __builtin_prefetch(ahead + 128);
            }
            // Half as far ahead: this item was fetched eight steps ago, so reading its Object
            // should not wait for memory.
            if (i + 8 < count)
                if (const CStdObject* object = buffers.Entries[i + 8].Item->Object)
                    __builtin_prefetch(object);
            TEntry& entry = buffers.Entries[i];
            TSceneItem* item = entry.Item;
            // Comes before any use of the entry's place. After a build in this frame the entries
            // are fresh and the test is skipped.
            if (!built && !SameShape(entry, *item)) {
                fits = false;
                break;
            }
            // Runs before the content check, so what it changes in the mesh is noticed in the same
            // frame.
            item->PrepareForMode(scene.SceneMode);
            if (entry.Batch >= 0 && !SameContent(entry, *item)) {
                // A loop that opens or closes takes another count of indices.
                if (!built && entry.Closed != ClosedLoop(*item)) {
                    fits = false;
                    break;
                }
                Remember(entry, *item);
                // Only noted here: should a later item force a build, that build fills everything
                // and the note is dropped.
                refill.push_back(uint32_t(i));
                TSceneVertex line[2];
                Shape(*item, entry, line);
                refillLines.push_back(line[0]);
                refillLines.push_back(line[1]);
            }
            if (item->Vertices.GetCount() == 0)
                continue;
            // Called before the visibility test, so the filter's decision counts in this frame.
            if (view != nullptr)
                view->FilterSceneItem(item);
            if (!item->IsVisible())
                continue;
            // Taken before culling, so the state left at the end does not depend on what the
            // frustum skipped.
            last = item;
            if (item->Primitive <= SceneLineStrip)
                lastWidth = item->LineWidth;
            // A selected item draws itself, as the batch knows nothing of the selection.
            // IsSelected is asked only when there is an object.
            if (entry.Batch < 0 || (item->Object != nullptr && item->IsSelected())) {
                single.push_back(item);
                continue;
            }
            if (frustum.Outside(entry.Centre, entry.Radius)) {
                ++Counts.Outside;
                continue;
            }
            if (entry.Coarse >= 0 && frustum.Thin(entry.Centre, entry.Thickness)) {
                ++Counts.Thin;
                TBatch& lines = buffers.Lines[size_t(entry.Coarse)];
                // Neighbouring lines join into one run: after a run that starts at 4 with 2
                // vertices, an item at 6 makes it 4 long.
                if (!lines.Counts.empty() && uint32_t(lines.Firsts.back() + lines.Counts.back()) == entry.CoarseFirst)
                    lines.Counts.back() += 2;
                else {
                    lines.Firsts.push_back(int32_t(entry.CoarseFirst));
                    lines.Counts.push_back(2);
                }
                continue;
            }
            ++Counts.Full;
            TBatch& batch = buffers.Batches[size_t(entry.Batch)];
            const uintptr_t offset = uintptr_t(entry.FirstIndex) * sizeof(uint32_t);
            // The same joining, in bytes: a run at 48 with 6 indices ends at 72, so an item whose
            // first index is 18 extends it. Strips may join as well, since each ends in its
            // restart index.
            if (!batch.Counts.empty() && reinterpret_cast<uintptr_t>(batch.Offsets.back()) +
                                                 uintptr_t(batch.Counts.back()) * sizeof(uint32_t) ==
                                             offset)
                batch.Counts.back() += int32_t(entry.IndexCount);
            else if (entry.IndexCount != 0) {
                batch.Counts.push_back(int32_t(entry.IndexCount));
                batch.Offsets.push_back(reinterpret_cast<const void*>(offset));
            }
        }
        if (fits)
            break;
        // Items already walked have seen the filter; a second call changes nothing.
        Build(scene, buffers);
        built = true;
    }
    if (last == nullptr)
        return;

    std::vector<TSceneVertex> vertices;
    std::vector<uint32_t> indices;
    for (size_t r = 0; r < refill.size(); ++r) {
        const TEntry& entry = buffers.Entries[refill[r]];
        if (entry.Coarse >= 0) {
            glBindBuffer(GL_ARRAY_BUFFER, buffers.Lines[size_t(entry.Coarse)].VertexBuffer);
            // Two vertices for each refilled item, kept in the order of refill, hence 2 * r.
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(entry.CoarseFirst) * GLintptr(sizeof(TSceneVertex)),
                            GLsizeiptr(2 * sizeof(TSceneVertex)), refillLines.data() + 2 * r);
        }
        const TBatch& batch = buffers.Batches[size_t(entry.Batch)];
        vertices.resize(size_t(entry.VertexCount));
        indices.resize(std::max<size_t>(entry.IndexCount, 1));
        // Uses the same code as Build, into scratch memory. The counts still match the item's
        // place because the walk checked them.
        FillItem(entry, *entry.Item, vertices.data(), indices.data());
        glBindBuffer(GL_ARRAY_BUFFER, batch.VertexBuffer);
        // Replaces the item's own range alone: with 24 vertices from 100 on, those are 100 to 123.
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(entry.FirstVertex) * GLintptr(sizeof(TSceneVertex)),
                        GLsizeiptr(vertices.size() * sizeof(TSceneVertex)), vertices.data());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.IndexBuffer);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(entry.FirstIndex) * GLintptr(sizeof(uint32_t)),
                        GLsizeiptr(entry.IndexCount * sizeof(uint32_t)), indices.data());
    }

    glMatrixMode(GL_MODELVIEW);
    glPointSize(5.0f);
    // A batch may mix plain and mirrored items, whose triangles turn opposite ways, so no single
    // face could be culled for all of them.
    glDisable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The restart setting is read first and put back before the single items draw.
    const bool restartWas = glIsEnabled(GL_PRIMITIVE_RESTART) == GL_TRUE;
    GLint restartIndexWas = 0;
    glGetIntegerv(GL_PRIMITIVE_RESTART_INDEX, &restartIndexWas);
    glPrimitiveRestartIndex(RestartIndex);
    for (const TBatch& batch : buffers.Batches) {
        if (batch.Counts.empty())
            continue;
        glBindBuffer(GL_ARRAY_BUFFER, batch.VertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.IndexBuffer);
        // With a buffer bound GL takes the pointer as an offset into it, so the binding has to
        // come first.
        glVertexPointer(3, GL_FLOAT, sizeof(TSceneVertex), reinterpret_cast<const void*>(offsetof(TSceneVertex, Position)));
        glColorPointer(3, GL_FLOAT, sizeof(TSceneVertex), reinterpret_cast<const void*>(offsetof(TSceneVertex, Color)));
        // Points and lines have the lowest constants; they are drawn unlit and without normals.
        if (batch.Primitive <= SceneLineStrip) {
            if (batch.Primitive != ScenePoints)
                glLineWidth(batch.LineWidth);
            glDisableClientState(GL_NORMAL_ARRAY);
            glDisable(GL_LIGHTING);
        } else {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, sizeof(TSceneVertex), reinterpret_cast<const void*>(offsetof(TSceneVertex, Normal)));
            if (batch.Lit && SceneLightingAllowed())
                glEnable(GL_LIGHTING);
            else
                glDisable(GL_LIGHTING);
        }
        // Restart is on for strips and fans alone; the other kinds carry no restart index.
        if (NeedsRestart(batch.Primitive))
            glEnable(GL_PRIMITIVE_RESTART);
        else
            glDisable(GL_PRIMITIVE_RESTART);
        if (batch.Counts.size() == 1)
            glDrawElements(GLenum(batch.Primitive), batch.Counts[0], GL_UNSIGNED_INT, batch.Offsets[0]);
        else
            glMultiDrawElements(GLenum(batch.Primitive), batch.Counts.data(), GL_UNSIGNED_INT, batch.Offsets.data(),
                                GLsizei(batch.Counts.size()));
    }
    // The substitute lines are drawn straight from their vertices and need no indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisable(GL_PRIMITIVE_RESTART);
    for (const TBatch& batch : buffers.Lines) {
        if (batch.Counts.empty())
            continue;
        glBindBuffer(GL_ARRAY_BUFFER, batch.VertexBuffer);
        glVertexPointer(3, GL_FLOAT, sizeof(TSceneVertex), reinterpret_cast<const void*>(offsetof(TSceneVertex, Position)));
        glColorPointer(3, GL_FLOAT, sizeof(TSceneVertex), reinterpret_cast<const void*>(offsetof(TSceneVertex, Color)));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisable(GL_LIGHTING);
        glLineWidth(batch.LineWidth);
        glMultiDrawArrays(GL_LINES, batch.Firsts.data(), batch.Counts.data(), GLsizei(batch.Counts.size()));
    }
    // A pointer to ordinary memory set after this would be read as an offset if the buffer stayed
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (restartWas)
        glEnable(GL_PRIMITIVE_RESTART);
    else
        glDisable(GL_PRIMITIVE_RESTART);
    glPrimitiveRestartIndex(GLuint(restartIndexWas));
    for (TSceneItem* item : single)
        item->DrawMesh();

    // The state the items leave when they draw themselves one by one.
    glCullFace(last->Scale.x * last->Scale.y * last->Scale.z < 0 ? GL_FRONT : GL_BACK);
    // Still -1 when no visible point or line was met; the current width then stays.
    if (lastWidth >= 0.0f)
        glLineWidth(lastWidth);
    if (last->Primitive <= SceneLineStrip) {
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisable(GL_LIGHTING);
    } else {
        glEnableClientState(GL_NORMAL_ARRAY);
        if (last->Lit && SceneLightingAllowed())
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
    }
}

// Deletes GL names, so the context that made them must be current.
void TSceneBatchCache::Free()
{
    for (TSceneBuffers& buffers : Scenes)
        DeleteBuffers(buffers);
    Scenes.clear();
}

// Returns false when the caller has to draw the items one by one: batching is off or unsupported,
// there is no context, or the scene is too small to gain from it.
bool DrawSceneBatched(TScene& scene, TOpenGLView* view)
{
    if (view == nullptr || !view->BatchSceneItems || !view->HasContext() ||
        scene.GetItemCount() < MinBatchedItems)
        return false;
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // In selection or feedback mode GL reports what is drawn, and a batch would blur which item it
    // came from.
    if (mode != GL_RENDER)
        return false;
    if (view->SceneBatches == nullptr) {
        if (!BuffersSupported()) {
            // Switched off in the view, so the version is not asked for again on the next frame.
            view->BatchSceneItems = false;
            return false;
        }
        view->SceneBatches = std::make_unique<TSceneBatchCache>();
    }
    view->SceneBatches->Draw(scene, view);
    return true;
}
