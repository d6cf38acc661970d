/*
 * Places a scene item's mesh in the scene, recolours it, measures it and draws it with GL client
 * arrays. ModelMatrix is the single source of the transform: the bounds run vertices through it on
 * the CPU, and drawing hands it to GL. Colour and mesh edits end in MeshChanged so that buffers
 * filled from the item can be seen to be stale. A flag private to the file, set through a scope
 * object, decides whether lit surfaces may turn lighting on.
 */
#include "SceneItem.h"
#include "SceneLighting.h"

#include <algorithm>
#include <vector>

#include "Colors.h"
#include "MeshBuilders.h"
#include "OpenGLView.h"
#include "ProgramSettings.h"
#include "ViewGL.h"
#include "ViewTransform.h"

// The fourth row is ignored and nothing is divided by w, so this suits affine matrices only.
CVector3D TransformPoint(const CMatrix4x4& m, const CVector3D& p)
{
    return CVector3D(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                     m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                     m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3));
}

CVector3D TransformVector(const CMatrix3x3& m, const CVector3D& v)
{
    return CVector3D(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                     m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z);
}

CMatrix4x4 TSceneItem::ModelMatrix() const
{
    CMatrix4x4 scale = CMatrix4x4::Identity, translation = CMatrix4x4::Identity, rotation = CMatrix4x4::Identity;
    scale(0, 0) = Scale.x;
    scale(1, 1) = Scale.y;
    scale(2, 2) = Scale.z;
    translation(0, 3) = Translation.x;
    translation(1, 3) = Translation.y;
    translation(2, 3) = Translation.z;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rotation(r, c) = Rotation(r, c);
    // The scale also multiplies the translation: with no rotation, scale 2 and translation 5 take
    // x = 1 to (1 + 5) * 2 = 12.
    return scale * translation * rotation;
}

namespace {
bool LightingAllowed = true;
} // namespace

bool SceneLightingAllowed()
{
    return LightingAllowed;
}

// Keeps the previous value rather than assuming true, so scopes may nest as long as they end in
// reverse order.
TSceneLightingScope::TSceneLightingScope(bool allowed) : m_Kept(LightingAllowed)
{
    LightingAllowed = allowed;
}

TSceneLightingScope::~TSceneLightingScope()
{
    LightingAllowed = m_Kept;
}

void TSceneItem::SetColorWhere(const CVector3D& color, uint32_t mask)
{
    // Views recolour every frame: only a colour that really changes moves
    // the revision, so the vertex buffers are not filled again for nothing.
    TSceneVertex* v = Vertices.GetData();
    // One call moves the revision at most once, however many vertices change.
    bool changed = false;
    for (int32_t i = 0; i < Vertices.GetCount(); ++i)
        if ((mask == 0 || (v[i].Mask & mask) != 0) && !(v[i].Color == color)) {
            v[i].Color = color;
            changed = true;
        }
    if (changed)
        MeshChanged();
}

void TSceneItem::SetPackedColorWhere(uint32_t color, uint32_t mask)
{
    SetColorWhere(ColorToVector(color), mask);
}

namespace {

// Grows min and max without resetting them, so the caller sets the start values and can gather
// several items. An empty mesh leaves both as they were.
void Widen(const CMatrix4x4& m, const CDynArray<TSceneVertex>& vertices, CVector3D& min, CVector3D& max)
{
    const TSceneVertex* v = vertices.GetData();
    for (int32_t i = 0; i < vertices.GetCount(); ++i) {
        const CVector3D p = TransformPoint(m, v[i].Position);
        min = CVector3D(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = CVector3D(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
}

} // namespace

void TSceneItem::ExtendBounds(CVector3D& min, CVector3D& max) const
{
    Widen(ModelMatrix(), Vertices, min, max);
}

void TSceneItem::ExtendBoundsInView(const TViewTransform& camera, CVector3D& min, CVector3D& max) const
{
    // Only the camera's rotation is applied, so the box lies along the view's axes but is still
    // measured from the scene's origin.
    Widen(camera.RotationMatrix() * ModelMatrix(), Vertices, min, max);
}

void TSceneItem::MakeBox(float a, float b, float c)
{
    // +z red, -z green, -x blue, +x magenta, -y cyan, +y yellow.
    static const CVector3D faceColors[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    Vertices.Resize(0);
    Indices.Resize(0);
    AppendBoxMesh(*this, CVector3D(a, b, c), CVector3D(), 0);
    // Relies on the box mesh having four vertices a face in the order of faceColors: vertex 9
    // gives 9 / 4 = 2, blue.
    for (int32_t i = 0; i < 24; ++i)
        Vertices.GetData()[i].Color = faceColors[i / 4];
    MeshChanged();
}

void TSceneItem::Draw(TOpenGLView* view)
{
    const int32_t count = Vertices.GetCount();
    if (count == 0)
        return;
    // The filter runs before the visibility test, so what it changes on the item already counts in
    // this drawing.
    if (view != nullptr)
        view->FilterSceneItem(this);
    if (!IsVisible())
        return;
    DrawMesh();
}

void TSceneItem::DrawMesh()
{
    const int32_t count = Vertices.GetCount();
    glPointSize(5.0f);
    glDisable(GL_CULL_FACE);
    // A negative product means the scale mirrors the mesh and reverses its winding: (-1, 1, 1)
    // selects GL_FRONT.
    glCullFace(Scale.x * Scale.y * Scale.z < 0 ? GL_FRONT : GL_BACK);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // GL reads matrices column by column, hence the transpose.
    glMultMatrixf(Transpose(ModelMatrix()).Data());
    const bool named = Object != nullptr && Selectable;
    if (named)
        glPushName(GLuint(Number));
    const TSceneVertex* v = Vertices.GetData();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(TSceneVertex), v->Position.Data());
    // Declared outside the branch because GL keeps only the pointer: the colours must live until
    // the draw call below.
    std::vector<CVector3D> selection;
    if (Object != nullptr && IsSelected()) {
        selection.assign(size_t(count), ColorToVector(color_select));
        glColorPointer(3, GL_FLOAT, sizeof(CVector3D), selection.data());
    } else {
        glColorPointer(3, GL_FLOAT, sizeof(TSceneVertex), v->Color.Data());
    }
    glEnableClientState(GL_COLOR_ARRAY);
    if (Primitive <= SceneLineStrip) {
        glLineWidth(LineWidth);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisable(GL_LIGHTING);
    } else {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(TSceneVertex), v->Normal.Data());
        if (Lit && SceneLightingAllowed())
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
    }
    if (Indices.GetCount() != 0)
        glDrawElements(GLenum(Primitive), Indices.GetCount(), GL_UNSIGNED_INT, Indices.GetData());
    else
        glDrawArrays(GLenum(Primitive), 0, count);
    if (named)
        glPopName();
    glPopMatrix();
}
