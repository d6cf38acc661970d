/*
 * Keeps what finite elements of different shapes have in common: node numbers, points, face
 * centres and the ties to type, material and section. Many of the geometry and drawing methods are
 * neutral defaults that do nothing or return zero, null or an empty vector. Nodes are named by
 * number first, and LinkNodePointers later resolves the numbers through the model, so the searches
 * by pointer depend on that step. Type, material and section are held both as a pointer and as a
 * number, and the setters change the two together.
 */
#include "BaseFE.h"

#include <algorithm>
#include <cfloat>

#include "ElementAttachList.h"
#include "ElementType.h"
#include "FileBlocks.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "FEMaterial.h"
#include "ShowFE.h"
#include "TextError.h"

CBaseFE::CBaseFE(int nodeCount, int pointCount, int faceCount)
    : nodeNumbers(static_cast<std::size_t>(nodeCount), 0),
      nodePoints(static_cast<std::size_t>(pointCount)),
      faceCentres(static_cast<std::size_t>(faceCount)),
      nodePointers(static_cast<std::size_t>(nodeCount), nullptr)
{
}

CBaseFE::~CBaseFE()
{
    delete linkList;
    delete winklerList;
}

// The token is made on the first request, so an element nobody watches allocates nothing. Callers
// get only a weak pointer, which does not keep the token alive and lets them notice that it has
// gone.
std::weak_ptr<void> CBaseFE::Liveness() const
{
    if (liveness.token == nullptr)
        liveness.token = std::make_shared<char>(0);
    return liveness.token;
}

bool CBaseFE::IsShownIn(const TOpenGLView*) const
{
    return show != nullptr && show->IsVisible();
}

int CBaseFE::GetFaceNodeCount(int) const
{
    return 0;
}

const int* CBaseFE::GetFaceNodes(int) const
{
    return nullptr;
}

// Only widens the bounds passed in, so one set can be run through many elements; the caller must
// seed it first. Points are scaled by the model's axis scale, or left as they are without a model.
void CBaseFE::UpdateBounds(float& xmin, float& xmax, float& ymin, float& ymax, float& zmin, float& zmax) const
{
    const CVector3D scale = model != nullptr ? model->axisScale : CVector3D(1.0f, 1.0f, 1.0f);
    const int count = std::min<int>(GetNodeCount(), static_cast<int>(nodePoints.size()));
    for (int i = 0; i < count; ++i) {
        CVector3D p = nodePoints[static_cast<std::size_t>(i)];
        p.ScaleBy(scale);
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
        zmin = std::min(zmin, p.z);
        zmax = std::max(zmax, p.z);
    }
}

void CBaseFE::Prepare() {}

float CBaseFE::GetMaxExtent() const
{
    // Seeded inside out, so the first point sets both ends of each axis. Points spanning 3, 1 and
    // 0 give 3; with no points the result is negative.
    float xmin = FLT_MAX, ymin = FLT_MAX, zmin = FLT_MAX;
    float xmax = -FLT_MAX, ymax = -FLT_MAX, zmax = -FLT_MAX;
    UpdateBounds(xmin, xmax, ymin, ymax, zmin, zmax);
    return std::max({xmax - xmin, ymax - ymin, zmax - zmin});
}

void CBaseFE::RotateNodes(int, int) {}
void CBaseFE::ApplyNodeTransform(const CNodeTransform&) {}
void CBaseFE::FillTriangles(CSceneVertex*&) {}
void CBaseFE::Draw(const TFEDrawView*) {}
void CBaseFE::DrawContour(const TFEDrawView*) {}
void CBaseFE::DrawLocalAxes(const TFEDrawView*) {}
void CBaseFE::DrawFaceAxes(const TFEDrawView*) {}

int CBaseFE::ShapeFunctions(float*, const CVector3D&) const
{
    return 0;
}

CVector3D CBaseFE::NaturalToGlobal(const CVector3D&) const
{
    return CVector3D();
}

CVector3D CBaseFE::SurfaceNormal(const CVector3D&) const
{
    return CVector3D();
}

CVector3D CBaseFE::GetFaceCentreNatural(int) const
{
    return CVector3D();
}

int CBaseFE::CopyFaceNodes(int, int*) const
{
    return 0;
}

int CBaseFE::CollectEdges(CRingList<CElementEdge>&) const
{
    return 0;
}

CElementEdge* CBaseFE::MakeEdge(const CGridNode*, const CGridNode*) const
{
    return nullptr;
}

int CBaseFE::GetFaceCorners(int, int*) const
{
    return 0;
}

void CBaseFE::GetLocalAxes(const CVector3D&, CVector3D&, CVector3D&, CVector3D&) const {}

CVector3D CBaseFE::GetNodeNatural(int) const
{
    return CVector3D();
}

int CBaseFE::GetCornerPointIndices(int*) const
{
    return 0;
}

// Reads the section owned by the material, not the element's own section field. Zero covers three
// cases: not a shell, no material, or a material whose section is missing or of another kind.
float CBaseFE::GetShellThickness() const
{
    if (!IsShell() || material == nullptr)
        return 0.0f;
    const CGridSection* own = material->GetOwnSection();
    return own != nullptr && own->kind == CGridSection::kShell ? own->GetThickness() : 0.0f;
}

// Does nothing until firstVertex is set; the second argument is ignored and all of the element's
// vertices get one colour.
void CBaseFE::SetVertexColour(const CVector3D& colour, int)
{
    for (int i = 0; i < vertexCount && firstVertex != nullptr; ++i)
        firstVertex[i].colour = colour;
}

int CBaseFE::CollectAdjacentNodes(const CGridNode*, CRingList<CGridNode>&) const
{
    return 0;
}

CVector3D CBaseFE::GetNormalBetweenNodes(const CGridNode*, const CGridNode*, int) const
{
    return CVector3D();
}

void CBaseFE::InitPointResults(const CVector3D&) {}
void CBaseFE::ScalePointAxes(float, float, float) {}
void CBaseFE::MirrorPointAxes(char) {}

// Goes through the model by number rather than through nodePointers, so it works before
// LinkNodePointers has run.
CGridNode* CBaseFE::GetNode(int i) const
{
    if (i < 0 || i >= GetNodeCount() || model == nullptr)
        return nullptr;
    return model->GetNode(nodeNumbers[static_cast<std::size_t>(i)]);
}

std::int32_t CBaseFE::GetTypeCode() const
{
    return elementType != nullptr ? elementType->code : ownCode;
}

void CBaseFE::SetElementType(CElementType* type)
{
    elementType = type;
    typeNumber = type != nullptr ? type->typeNumber : 0;
}

// The number is the material's position at the time of this call, and null gives 0. CopyFrom asks
// the pointer for its position again instead of relying on the stored number.
void CBaseFE::SetMaterial(CMaterial* value)
{
    material = value;
    materialNumber = value != nullptr ? value->GetPosition() : 0;
}

void CBaseFE::SetSection(CGridSection* value)
{
    section = value;
    sectionNumber = value != nullptr ? value->GetPosition() : 0;
}

int CBaseFE::FindLocalNode(std::int32_t nodeNumber) const
{
    const int count = GetNodeCount();
    for (int i = 0; i < count; ++i)
        if (nodeNumbers[static_cast<std::size_t>(i)] == nodeNumber)
            return i;
    return -1;
}

// Compares the linked node's own GetNumber(), while FindLocalNode compares the stored number that
// the model looks nodes up by. Slots not yet linked are skipped, so before linking the answer is
// -1.
int CBaseFE::FindLocalNodeById(std::int32_t id) const
{
    const int count = GetNodeCount();
    for (int i = 0; i < count; ++i) {
        const CGridNode* node = nodePointers[static_cast<std::size_t>(i)];
        if (node != nullptr && node->GetNumber() == id)
            return i;
    }
    return -1;
}

CWinklerFace* CBaseFE::FindWinklerFace(std::int32_t face) const
{
    return winklerList != nullptr ? dynamic_cast<CWinklerFace*>(winklerList->FindRecord(face)) : nullptr;
}

// A null range leaves its axis unrestricted, and one point outside is enough to fail. An element
// without points counts as inside.
bool CBaseFE::IsInsideBox(const CFloatRange* x, const CFloatRange* y, const CFloatRange* z) const
{
    const CVector3D scale = model != nullptr ? model->axisScale : CVector3D(1.0f, 1.0f, 1.0f);
    const CFloatRange* ranges[3] = {x, y, z};
    // Every point: a shell holds two a node, so its node count covers half.
    for (CVector3D p : nodePoints) {
        p.ScaleBy(scale);
        for (int axis = 0; axis < 3; ++axis) {
            const CFloatRange* r = ranges[axis];
            if (r != nullptr && !r->Contains(p[axis]))
                return false;
        }
    }
    return true;
}

bool CBaseFE::IsInsideBox(const float bounds[6]) const
{
    const CFloatRange x{bounds[0], bounds[1]}, y{bounds[2], bounds[3]}, z{bounds[4], bounds[5]};
    return IsInsideBox(&x, &y, &z);
}

void CBaseFE::WriteStateFlag(std::FILE* stream) const
{
    const std::uint8_t flag = visible ? 1 : 0;
    WriteFileBlock(stream, &flag, 1);
}

void CBaseFE::ReadStateFlag(std::FILE* stream)
{
    std::uint8_t flag = 0;
    ReadFileBlock(stream, &flag, 1);
    visible = flag != 0;
}

// Copies numbers, not the node, type, material or section pointers, so these must be tied again in
// the target's model. A list the source lacks leaves the target's own list in place.
void CBaseFE::CopyFrom(const CBaseFE& other)
{
    SetPosition(other.GetPosition());
    SetNumber(other.GetNumber());
    flags = other.flags;
    // A live pointer in the source wins over its stored number, which serves only when the source
    // has not been tied yet.
    typeNumber = other.elementType != nullptr ? other.elementType->typeNumber : other.typeNumber;
    materialNumber = other.material != nullptr ? other.material->GetPosition() : other.materialNumber;
    sectionNumber = other.section != nullptr ? other.section->GetPosition() : other.sectionNumber;
    if (other.winklerList != nullptr) {
        if (winklerList == nullptr)
            winklerList = new CElementAttachList(this);
        winklerList->CopyWinklerFaces(*other.winklerList);
    }
    if (other.linkList != nullptr) {
        if (linkList == nullptr)
            linkList = new CElementAttachList(this);
        linkList->CopyLinks(*other.linkList);
    }
    // Elements may differ in size: from 20 nodes to 8, the first 8 numbers are taken; from 8 to
    // 20, the last 12 stay unchanged.
    const std::size_t count = std::min(nodeNumbers.size(), other.nodeNumbers.size());
    std::copy_n(other.nodeNumbers.begin(), count, nodeNumbers.begin());
    hasPointResults = other.hasPointResults;
    if (hasPointResults != 0)
        pointResults = other.pointResults;
}

void CBaseFE::ResizePointResults(int n)
{
    if (n < 0)
        n = 0;
    if (n == GetPointResultCount())
        return;
    pointResults.resize(static_cast<std::size_t>(n));
}

// Numbers run from 1, so the constructor's 0 means unset and throws, as does any number when there
// is no model. With numbers 3, 7, 0 the first two nodes are already linked and have this element
// registered when the third throws.
void CBaseFE::LinkNodePointers()
{
    const int count = GetNodeCount();
    const int nodeCount = model != nullptr ? model->nodes.GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const std::int32_t k = nodeNumbers[static_cast<std::size_t>(i)];
        CGridNode* node = k >= 1 && k <= nodeCount ? model->GetNode(k) : nullptr;
        if (node == nullptr)
            ThrowText("Нарушение дипазона");
        nodePointers[static_cast<std::size_t>(i)] = node;
        node->AddIncidentElement(this);
    }
}
