#pragma once
// One drawable item of a scene: a vertex mesh with its own transform, colours
// per vertex and the model object it shows. The settings and the destructor
// are inline, so a document that embeds a scene needs no GL; drawing, bounds
// and recolouring live in the view library.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Matrix3x3.h"
#include "Matrix4x4.h"
#include "StdObject.h"
#include "VariantArray.h"
#include "Vector3D.h"

class TOpenGLView;
class TScene;
class TViewTransform;

// One vertex as the GL arrays read it, stride 48.
struct TSceneVertex {
    CVector3D Position;
    CVector3D Color;
    CVector3D Normal;
    uint32_t Mask = 0;
    uint32_t Reserved[2] = {0, 0};
};
static_assert(sizeof(TSceneVertex) == 48);
static_assert(std::is_trivially_copyable_v<TSceneVertex>);

// Primitive codes of the items, as GL numbers them.
enum : int32_t {
    ScenePoints = 0,
    SceneLines = 1,
    SceneLineLoop = 2,
    SceneLineStrip = 3,
    SceneTriangles = 4,
    SceneTriangleStrip = 5,
    SceneTriangleFan = 6
};

class TSceneItem {
public:
    explicit TSceneItem(TScene* owner) : Owner(owner) {}
    TSceneItem(const TSceneItem&) = delete;
    TSceneItem& operator=(const TSceneItem&) = delete;
    ~TSceneItem() { delete[] Caption; }

    void SetCaption(const char* text)
    {
        delete[] Caption;
        Caption = nullptr;
        if (text != nullptr) {
            const size_t n = std::strlen(text) + 1;
            Caption = new char[n];
            std::memcpy(Caption, text, n);
        }
    }
    const char* GetCaption() const { return Caption; }
    void SetObject(CStdObject* object) { Object = object; }
    void SetNumber(int32_t n) { Number = n; }
    void SetSelectable(bool flag) { Selectable = flag; }
    void SetShown(bool flag) { Shown = flag; }
    void SetLit(bool flag) { Lit = flag; }

    bool IsVisible() const { return Object != nullptr ? Object->IsVisible() : Shown; }
    bool IsSelected() const { return Object != nullptr && Object->IsSelected(); }
    bool IsPoints() const { return Primitive == ScenePoints; }
    bool IsLines() const { return Primitive >= SceneLines && Primitive <= SceneLineStrip; }
    bool IsSurface() const { return Primitive >= SceneTriangles && Primitive <= SceneTriangleFan; }

    // Scale x translation x rotation: rotated, moved, then scaled about the origin.
    CMatrix4x4 ModelMatrix() const;
    // Vertices whose mask shares a bit with the mask; 0 addresses every vertex.
    void SetColorWhere(const CVector3D& color, uint32_t mask);
    void SetPackedColorWhere(uint32_t color, uint32_t mask);
    void ExtendBounds(CVector3D& min, CVector3D& max) const;
    void ExtendBoundsInView(const TViewTransform& camera, CVector3D& min, CVector3D& max) const;
    // A box centred at the origin, one colour a face.
    void MakeBox(float a, float b, float c);
    void PrepareForMode(int) {}
    void Draw(TOpenGLView* view);
    // The GL part of Draw, once the filter has passed the item and it is visible.
    void DrawMesh();
    // Said by whoever writes the vertices or indices in place after the item
    // was drawn, so that a view's vertex buffers take the new mesh.
    void MeshChanged() { ++MeshRevision; }

    TScene* Owner;
    CStdObject* Object = nullptr;
    int32_t Number = 0;
    char* Caption = nullptr;
    bool Selectable = true;
    bool Shown = true;
    bool Lit = true;
    uint32_t Spare1 = 0;
    CVector3D Translation;
    CVector3D Scale{1, 1, 1};
    CMatrix3x3 Rotation = CMatrix3x3::Identity;
    float LineWidth = 1.0f;
    int32_t Primitive = SceneTriangles;
    uint32_t Spare2 = 0;
    uint64_t Spare3 = 0;
    CDynArray<TSceneVertex> Vertices;
    CDynArray<uint32_t> Indices;
    // Moves whenever the mesh or its colours change (not for the transform).
    uint32_t MeshRevision = 0;
};

// The matrix applied to a point (w = 1).
CVector3D TransformPoint(const CMatrix4x4& m, const CVector3D& p);
// The 3x3 matrix applied to a vector, row by row.
CVector3D TransformVector(const CMatrix3x3& m, const CVector3D& v);
