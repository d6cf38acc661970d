#pragma once
// The abstract base of every finite element: number, node numbers and
// resolved nodes, links to type, material and section (pointer and stored
// number, so a read or copied element can be linked again), optional link
// and Winkler lists, per-variant loads and point results.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "ElementLoads.h"
#include "FloatRange.h"
#include "IndexedPtrArray.h"
#include "PointResult.h"
#include "RingList.h"
#include "SceneVertex.h"
#include "StdObject.h"

class CElementAttachList;
class CElementEdge;
class CElementType;
class CGridModel;
class CGridNode;
class CGridSection;
class CMaterial;
class CShowFE;
class CWinklerFace;
class TFEDrawView;

// A node renumbering recipe: mirror first, then up to three rotations.
struct CNodeTransform {
    std::int32_t mirror = 0;
    std::int32_t count = 0;
    std::int32_t axes[3] = {0, 0, 0};
    std::int32_t steps[3] = {0, 0, 0};
};

class CBaseFE : public CStdObject {
public:
    ~CBaseFE() override;

    CBaseFE* CreateNew() const override = 0;
    CBaseFE* Clone() const override = 0;
    // The presentation's flag A; false without a presentation.
    bool IsShownIn(const TOpenGLView* view) const override;

    virtual int GetNodeCount() const = 0;
    virtual int GetFaceCount() const = 0;
    virtual int GetFaceNodeCount(int face) const;
    virtual const int* GetFaceNodes(int face) const;
    virtual void UpdateBounds(float& xmin, float& xmax, float& ymin, float& ymax, float& zmin, float& zmax) const;
    virtual void Prepare();
    virtual bool IsBeam() const { return false; }
    virtual bool IsCurved() const { return false; }
    virtual bool IsShell() const { return false; }
    virtual bool IsShellLike() const { return false; }
    virtual bool IsSolid() const { return false; }
    virtual bool IsFluid() const { return false; }
    // Write errors pass to the caller; the reader answers false on any failure.
    virtual void WriteToStream(std::FILE* stream, int version) const;
    virtual bool ReadFromStream(std::FILE* stream, int version);
    virtual float GetMaxExtent() const;
    virtual int GetIntegrationPointCount() const = 0;
    virtual int GetIntegrationPoints(float* xi, float* eta, float* zeta, float* weight) const = 0;
    virtual bool IsInverted() const { return false; }
    virtual void Invert() {}
    virtual void RotateNodes(int axis, int steps);
    virtual void ApplyNodeTransform(const CNodeTransform& recipe);
    virtual int GetTriangleCount() const { return 0; }
    virtual void FillTriangles(CSceneVertex*& cursor);
    virtual void Draw(const TFEDrawView* view);
    virtual void DrawContour(const TFEDrawView* view);
    virtual void DrawLocalAxes(const TFEDrawView* view);
    virtual void DrawFaceAxes(const TFEDrawView* view);
    virtual int ShapeFunctions(float* values, const CVector3D& point) const;
    virtual CVector3D NaturalToGlobal(const CVector3D& point) const;
    virtual CVector3D SurfaceNormal(const CVector3D& point) const;
    virtual CVector3D GetFaceCentreNatural(int face) const;
    virtual int CopyFaceNodes(int face, int* out) const;
    virtual int CollectEdges(CRingList<CElementEdge>& edges) const;
    virtual CElementEdge* MakeEdge(const CGridNode* a, const CGridNode* b) const;
    virtual int GetFaceCorners(int face, int* out) const;
    virtual void GetLocalAxes(const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3) const;
    virtual CVector3D GetNodeNatural(int node) const;
    virtual int GetCornerPointIndices(int* out) const;
    virtual float GetShellThickness() const;
    virtual void SetVertexColour(const CVector3D& colour, int face);
    virtual int CollectAdjacentNodes(const CGridNode* node, CRingList<CGridNode>& nodes) const;
    virtual CVector3D GetNormalBetweenNodes(const CGridNode* a, const CGridNode* b, int face) const;
    virtual void InitPointResults(const CVector3D& axis);
    virtual void ScalePointAxes(float sx, float sy, float sz);
    virtual void MirrorPointAxes(char axis);

    // The model's node for the i-th node number; null outside 0..count-1.
    CGridNode* GetNode(int i) const;
    void SetFlags(std::int32_t value) { flags = value; }
    std::int32_t GetFlags() const { return flags; }
    std::int32_t GetTypeCode() const;
    void SetElementType(CElementType* type);
    void SetMaterial(CMaterial* value);
    void SetSection(CGridSection* value);
    CElementType* GetElementType() const { return elementType; }
    CMaterial* GetMaterial() const { return material; }
    CGridSection* GetSection() const { return section; }
    int FindLocalNode(std::int32_t nodeNumber) const;
    int FindLocalNodeById(std::int32_t id) const;
    CWinklerFace* FindWinklerFace(std::int32_t face) const;
    bool IsInsideBox(const CFloatRange* x, const CFloatRange* y, const CFloatRange* z) const;
    bool IsInsideBox(const float bounds[6]) const;
    void WriteStateFlag(std::FILE* stream) const;
    void ReadStateFlag(std::FILE* stream);
    void CopyFrom(const CBaseFE& other);
    void ResizePointResults(int n);

    // Loads per variant (1-based variant, 1-based face).
    CElementLoadSet* FindLoadSet(int variant) const;
    CFacePressure* FindFacePressure(int variant, int face) const;
    CFacePressure* GetOrAddFacePressure(int variant, int face);
    void RemoveFacePressure(int variant, int face);
    CNodalFacePressure* FindNodalFacePressure(int variant, int face) const;
    CNodalFacePressure* GetOrAddNodalFacePressure(int variant, int face);
    void RemoveNodalFacePressure(int variant, int face);
    float* FindTemperature(int variant) const;
    float* GetOrAddTemperature(int variant);
    void RemoveTemperature(int variant);
    void RemoveLoadVariant(int n);
    void WriteLoadLines(std::FILE* stream) const;

    int GetLoadSetLength() const { return loadSets.GetCount(); }
    int GetPointResultCount() const { return static_cast<int>(pointResults.size()); }

    std::int32_t ownCode = 0;
    std::int32_t partTag = 0; // 1 for elements brought in from a CDB file
    CGridModel* model = nullptr;
    CElementAttachList* linkList = nullptr;    // owned, on demand
    CElementAttachList* winklerList = nullptr; // owned, on demand
    CShowFE* show = nullptr;
    // Lets a show that outlives its element know not to touch it: expired
    // once the element is gone. Made on first asking, never shared by copies.
    std::weak_ptr<void> Liveness() const;
    void* reservedLink = nullptr;
    CSceneVertex* firstVertex = nullptr;
    int vertexCount = 0;
    CIndexedPtrArray<CElementLoadSet> loadSets; // slot v-1: variant v
    std::vector<std::int32_t> nodeNumbers;
    std::vector<CVector3D> nodePoints;
    std::vector<CVector3D> faceCentres;
    std::vector<CGridNode*> nodePointers;
    std::int32_t typeNumber = 0;
    std::int32_t materialNumber = 0;
    std::int32_t sectionNumber = 0;
    std::int32_t textColumn = 0;
    std::int32_t flags = 0;
    std::int32_t reservedNumber = 0;
    std::int32_t hasPointResults = 0;
    std::vector<CPointResult> pointResults;

private:
    struct CLivenessToken {
        CLivenessToken() = default;
        CLivenessToken(const CLivenessToken&) {}
        CLivenessToken& operator=(const CLivenessToken&) { return *this; }
        mutable std::shared_ptr<char> token;
    } liveness;

protected:
    // The concrete class fixes its array lengths.
    CBaseFE(int nodeCount, int pointCount, int faceCount);

    // Resolves the node numbers (each must name a node of the model) and
    // registers this element with its nodes, once however often it runs.
    void LinkNodePointers();

private:
    CElementLoadSet* GetOrAddLoadSet(int variant);

    CElementType* elementType = nullptr;
    CMaterial* material = nullptr;
    CGridSection* section = nullptr;
};
