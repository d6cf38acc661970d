#pragma once
// The result show of one element: its shown state, its result points (held
// inline) and one display record per display node (two per shell node,
// first and second surface in pairs) and per face centre. The element points
// back at the show that was bound or drawn last.
#include <cstdint>
#include <memory>
#include <vector>

#include "PointResult.h"
#include "StdObject.h"
#include "Vector3D.h"

class CBaseFE;
struct CFloatRange;
class CGridModel;
class CShowSE;
class TFEDrawView;

// The display record of a node or face centre; a new one is all zero.
struct CShowNode {
    float tensor[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; // XX, YY, ZZ, XY, XZ, YZ
    float value = 0.0f;
    CVector3D displacement;
    CVector3D rotation;
};

class CShowFE : public CStdObject {
public:
    static constexpr int kMaxPoints = 64;

    CShowFE();
    CShowFE(CBaseFE* element, CShowSE* owner);
    ~CShowFE() override;

    CShowFE* CreateNew() const override { return new CShowFE; }
    CShowFE* Clone() const override;
    // Flag A is the shown state.
    bool IsVisible() const override { return shownByte != 0; }

    // Binds the element (its back-pointer then names this show): point count
    // and records, shown state, display arrays. A point count beyond the
    // element's own records throws "Нарушение дипазона".
    void SetElement(CBaseFE* value);
    void Assign(const CShowFE& other);
    CBaseFE* GetElement() const { return element; }
    CShowSE* GetOwner() const { return owner; }
    void SetOwner(CShowSE* value) { owner = value; }
    CGridModel* GetModel() const;
    // The owner is told before a changed state is stored.
    void SetShown(bool state, bool toElement);
    bool IsShown() const { return shownByte != 0; }
    // The pick number the view gives it is the object number.
    void SetPickNumber(std::int32_t value) { SetNumber(value); }
    std::int32_t GetPickNumber() const { return GetNumber(); }

    int GetNodeCount() const { return static_cast<int>(nodes.size()); }
    int GetFaceCentreCount() const { return static_cast<int>(faceCentres.size()); }
    // Checked access: "Нарушение дипазона" beyond the array.
    CShowNode& Node(int k);
    const CShowNode& Node(int k) const;
    CShowNode& FaceCentre(int j);
    const CShowNode& FaceCentre(int j) const;

    void Draw(const TFEDrawView* view);
    void DrawOutline(const TFEDrawView* view);
    // Null ranges are not tested; node positions are scaled by the model's.
    bool IsInBox(const CFloatRange* x, const CFloatRange* y, const CFloatRange* z) const;
    // box: x min, x max, y min, y max, z min, z max.
    void BoundingBox(float box[6]) const;
    float Size() const;

    // --- nodal results and deformed shape (ShowDeform.cpp) ---
    void ComputeNodeValuesFromNodal(int variant);
    void NodeValueRange(float& min, float& max) const;
    void ComputeDeformedShape();
    CVector3D ComputeDeformedPoint(const CVector3D& point) const;
    CVector3D ComputeRotationAt(const CVector3D& point) const;
    float MaxDisplacement() const;

    // --- element result evaluation (ShowEvaluation.cpp) ---
    void ClearPointValues();
    void ResetEnvelope();
    void PointValueRange(float& min, float& max) const;
    void ComputeLayerScalars(int kind, float& min, float& max);
    void ComputeLayerScalarsWith(float x, float& min, float& max);
    void ExtrapolateShellSurfaces();
    // (e1, e2, n) of a shell at a local point, n scaled by the model's scale.
    void ComputeLocalAxes(const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& n) const;
    void MapPointsToNodes(int mode);
    void ComputeNodeScalars(int kind);
    float InterpolateNodeValue(const CVector3D& point) const;
    void CombineWith(const CShowFE& other, float a, float b, float c, float e, bool average, bool keepShear);
    void SetSurfaceValues(int mode, float first, float second, const std::vector<int>& list);
    void AverageSurfaceValues();
    void ScaleSurfaceValues(float x);
    void AverageShellPairs();
    void DropTransverseShears();
    void SetComponentOfAll(int index, float value);

    // Local coordinates of display node k and face centre j.
    CVector3D DisplayNodeCoords(int k) const;
    CVector3D FaceCentreCoords(int j) const;

    CBaseFE* element = nullptr; // not owned
    std::weak_ptr<void> elementAlive; // expired once the element is gone
    CShowSE* owner = nullptr;
    std::int32_t averaged = 0;
    std::uint8_t shownByte = 1;
    std::int32_t pointCount = 0;
    CPointResult points[kMaxPoints];
    std::vector<CShowNode> nodes;
    std::vector<CShowNode> faceCentres;

private:
    void ComputeLayerScalarsBy(int kind, float x, bool withFactor, float& min, float& max);
};

// The element's local axes at a local point: e3 its surface normal scaled by
// the model's axis factors, e1 = (global Y, or X where e3 is about +-Y) x e3
// and e2 = e3 x e1, both unit. Zero axes without an element.
void GetElementPointAxes(const CShowFE& show, const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3);

// The scalar of a result kind from a display record's six components (the
// element decides the shell formulas and the Poisson's ratio).
void ComputeScalarOfKind(CShowNode& record, int kind, const CBaseFE* element);
