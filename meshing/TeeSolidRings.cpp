// The solid tee's set-up: derived geometry, the end centre nodes, the
// rings every later zone is built between, and the solids of a layer.
#include <cmath>

#include "BaseFE.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GeometryTests.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"
#include "TextError.h"

namespace {
constexpr double HalfPi = 1.5707963267948966;

// The solid model knows the element orders of modes 1 and 2 only.
TOrvTroinik& SolidMode(TOrvTroinik& tee)
{
    if (tee.ModelForm != 1 && tee.ModelForm != 2)
        ThrowText("Объёмная модель тройника строится только в режимах 1 и 2");
    return tee;
}
} // namespace

// SolidMode sits in the initialiser so that a wrong mode is refused before the frame is made. The
// body then fixes the radii, the branch axes, the patch's extent and the ring sizes that the Build
// methods read.
TTeeSolidBuilder::TTeeSolidBuilder(TOrvTroinik& t) : tee(t), frame(MakeSolidTeeFrame(SolidMode(t)))
{
    n = frame.N;
    s = tee.ModelForm == 2 ? 2 : 1;
    // Mode 2 has a mid-wall node in each layer, so there columns count half layers: three wall
    // layers give k = 3 in mode 1 and k = 6 in mode 2, and s is the step from one solid to the
    // next.
    k = tee.TeeLayerCount2 * s;
    p = tee.TeeType == 1 ? tee.TeeLayerCount4 * s : 0;
    Rr = 0.5f * tee.RunOuterDiameter;
    tr = tee.RunWallThickness;
    Rri = Rr - tr;
    Rb = 0.5f * tee.BranchOuterDiameter;
    tb = tee.BranchWallThickness;
    Rbi = Rb - tb;
    const CVector3D uR = Normalize(CVector3D(tee.RunDirection.v[0], tee.RunDirection.v[1], tee.RunDirection.v[2]));
    const CVector3D uB =
        Normalize(CVector3D(tee.BranchDirection.v[0], tee.BranchDirection.v[1], tee.BranchDirection.v[2]));
    alpha = SafeAcos(uB.x * uR.x + uB.y * uR.y + uB.z * uR.z);
    // beta is the branch's lean from the normal to the run: zero for a right-angled tee, 30
    // degrees for axes at 60. The 8n rows of dphi make one full turn.
    beta = static_cast<float>(HalfPi - alpha);
    dphi = static_cast<float>(HalfPi / (2.0 * n));
    // The run lies along z and the branch in the y-z plane; ex, ey, ez are right-handed with ez
    // along the branch. At beta = 0 the branch points along +y and ex along +z.
    ez = CVector3D(0.0f, std::cos(beta), std::sin(beta));
    ex = CVector3D(0.0f, -std::sin(beta), std::cos(beta));
    ey = CVector3D(1.0f, 0.0f, 0.0f);
    runLength = TeeRunLength(tee);
    branchLength = TeeBranchLength(tee);

    const float decay = 2.5f * std::sqrt(Rr * tr);
    const float cosBeta = std::cos(beta);
    float arc = decay;
    if (tee.TeeType == 1) {
        hz = tee.PadWidth + Rb / cosBeta + decay;
        arc += tee.PadWidth;
    } else if (tee.TeeType == 2) {
        hz = Rb / cosBeta + decay + 0.5f * tee.NeckRadius;
    } else {
        hz = Rb / cosBeta + decay;
    }
    // The patch's half angle is the opening's half angle plus the arc kept beyond it. With Rr =
    // 100, tr = 4, Rb = 50 and no pad, decay is 50 and theta = 0.5 + 0.524 = 1.024. asin needs Rb
    // no larger than Rr.
    theta = arc / Rr + std::asin(Rb / Rr);
    // Rr tan(beta) is the z at which the branch axis crosses the run's outer surface, so the patch
    // reaches hz to either side of it.
    zt = Rr * std::tan(beta) + hz;
    zb = Rr * std::tan(beta) - hz;

    const int rows = M();
    for (CNodeGrid* ring : {&branchEndRing, &intersectionRing, &outlineRing, &runZoneStartRing, &branchStartRing,
                            &branchZoneEndRing, &currentRing, &nextRing, &midRing, &patchSideA, &patchSideB})
        ring->SetSize(rows, k + 1);
    for (TTeeValues* values : {&ratioInner, &stepInner, &ratioOuter, &stepOuter})
        *values = TTeeValues(rows);
    if (tee.TeeType == 2) {
        innerArcLength = TTeeValues(rows);
        outerArcLength = TTeeValues(rows);
    }
}

TTeeSolidBuilder::~TTeeSolidBuilder() = default;

int TTeeSolidBuilder::LayerCount(float count, const char* refusal)
{
    // The negated test also catches a NaN, such as 0/0 from a growth ratio of 1, and answers one
    // layer.
    if (!(count >= 1.0f))
        return 1;
    // So many layers fill memory for minutes: a growth ratio or element
    // size no one means.
    if (count >= 1e4f)
        ThrowText(refusal);
    return static_cast<int>(count);
}

// Returns a reference so that callers can fill the slot, and lets it be empty; an index outside
// the ring throws.
CGridNode*& TTeeSolidBuilder::Slot(CNodeGrid& ring, int row, int column)
{
    if (row < 0 || row >= ring.GetRows() || column < 0 || column >= ring.GetCols())
        ThrowText(TeeRangeError);
    return ring.At(row, column);
}

// For reading: an empty slot throws as well, which catches a column that the row's step left
// unfilled.
CGridNode* TTeeSolidBuilder::Node(const CNodeGrid& ring, int row, int column)
{
    if (row < 0 || row >= ring.GetRows() || column < 0 || column >= ring.GetCols())
        ThrowText(TeeRangeError);
    CGridNode* node = ring.At(row, column);
    if (node == nullptr)
        ThrowText(TeeRangeError);
    return node;
}

// The model takes the node over at release, so the plain pointer is saved beforehand; rings hold
// such pointers without owning them.
CGridNode* TTeeSolidBuilder::NewNode(const CVector3D& at)
{
    auto node = std::make_unique<CGridNode>(nullptr);
    node->SetCoords(at.x, at.y, at.z);
    node->SetNodeType(frame.solidNodeType);
    CGridNode* kept = node.get();
    frame.model->AddNode(node.release());
    return kept;
}

// Splits a to b into equal parts, as many as columns, and makes nodes from part first on, by step:
// columns 4, first 2 and step 2 fill slots 2 and 4, at the middle and at b. Each call adds new
// nodes to the model, so a slot holding a shared node must be skipped through first. columns must
// not be zero.
void TTeeSolidBuilder::WallLine(CNodeGrid& ring, int row, const CVector3D& a, const CVector3D& b, int columns,
                                int first, int step)
{
    const CVector3D d = (b - a) / static_cast<float>(columns);
    for (int j = first; j <= columns; j += step)
        Slot(ring, row, j) = NewNode(a + d * static_cast<float>(j));
}

CVector3D TTeeSolidBuilder::BranchPoint(float rho, float phi, float h) const
{
    CVector3D local;
    return ExpandInBasis(ex, ey, ez, local.SetCylindrical(rho, phi, h));
}

CVector3D TTeeSolidBuilder::RunPoint(float r, float angle, float z)
{
    CVector3D point;
    return point.SetCylindrical(r, angle, z);
}

// Copies pointers, so the seam shares nodes instead of doubling them. The last row follows from
// the ring's row count, which must therefore fit its present use. Slot, unlike Node, lets empty
// mid-side columns pass.
void TTeeSolidBuilder::CloseRing(CNodeGrid& ring)
{
    const int last = ring.GetRows() - 1;
    for (int j = 0; j < ring.GetCols(); ++j)
        Slot(ring, last, j) = Slot(ring, 0, j);
}

void TTeeSolidBuilder::CopyRing(CNodeGrid& to, const CNodeGrid& from)
{
    to.Assign(from);
}

int TTeeSolidBuilder::QuadrantCode(int r) const
{
    // Each quadrant has 2n rows: with n = 4, rows 0 to 7 give 1, 8 to 15 give 2, 16 to 23 give 3
    // and the rest 4.
    return r < 2 * n ? 1 : r < 4 * n ? 2 : r < 6 * n ? 3 : 4;
}

// Puts a node on the axis at the branch's end, then at the run's +z and -z ends, and appends their
// records in that order. Each number is read after AddNode, once the node is in the model.
void TTeeSolidBuilder::BuildEndNodes()
{
    CGridModel& model = *frame.model;
    const float zc = Rr * std::tan(beta);
    const CVector3D points[3] = {ez * branchLength, CVector3D(0.0f, 0.0f, zc + 0.5f * runLength),
                                 CVector3D(0.0f, 0.0f, zc - 0.5f * runLength)};
    for (const CVector3D& at : points) {
        auto node = std::make_unique<CGridNode>(nullptr);
        node->SetCoords(at.x, at.y, at.z);
        node->SetNodeType(frame.endNodeType);
        CGridNode* kept = node.get();
        model.AddNode(node.release());
        // The connection nodes of the matrix superelement this model forms.
        auto record = std::make_unique<CExternalNode>();
        record->nodeNumber = kept->GetPosition();
        model.externalNodes.Append(record.release());
    }
}

void TTeeSolidBuilder::BuildBaseRings()
{
    const float cosBeta = std::cos(beta), tanBeta = std::tan(beta);
    auto root = [](float r, float x) {
        // Worked in double because a difference of squares loses digits when x is close to r; x
        // must not exceed r.
        return std::sqrt(static_cast<float>(double(r) * double(r) - double(x) * double(x)));
    };
    for (int i = 0; i < 8 * n; ++i) {
        const float phi = static_cast<float>(i) * dphi;
        WallLine(branchEndRing, i, BranchPoint(Rbi, phi, branchLength), BranchPoint(Rb, phi, branchLength), k, 0,
                 RowStep(i));
        const float u = std::sin(phi), v = std::cos(phi);
        const float yA = root(Rri, Rbi * u), yB = root(Rr, Rb * u);
        // a lies where the two bores meet and b where the two outer surfaces meet. x comes from
        // the branch circle, y from the run's circle at that x, and z from the branch surface at
        // both. For Rr = 5, Rb = 3, beta = 0 and phi = 90 degrees, b is (3, 4, 0).
        const CVector3D a(Rbi * u, yA, Rbi * v / cosBeta + yA * tanBeta);
        const CVector3D b(Rb * u, yB, Rb * v / cosBeta + yB * tanBeta);
        if (tee.TeeType != 2) {
            WallLine(intersectionRing, i, a, b, k, 0, RowStep(i));
            continue;
        }
        const CVector3D d = (b - a) / static_cast<float>(k);
        // For type 2 these points only guide the construction: constructionPoints owns them, the
        // ring merely refers to them, and they are not added to the model.
        for (int j = 0; j <= k; j += RowStep(i)) {
            auto point = std::make_unique<CGridNode>(nullptr);
            const CVector3D at = a + d * static_cast<float>(j);
            point->SetCoords(at.x, at.y, at.z);
            Slot(intersectionRing, i, j) = point.get();
            constructionPoints.push_back(std::move(point));
        }
    }
    CloseRing(branchEndRing);
    CloseRing(intersectionRing);
}

void TTeeSolidBuilder::BuildOutline()
{
    const float N = static_cast<float>(n);
    const float top = static_cast<float>(HalfPi);
    // The rows go round a rectangle in angle and z from the middle of its zt edge, with corners at
    // rows n, 3n, 5n and 7n: 4, 12, 20 and 28 for n = 4. BuildLowerWall finds the patch's sides by
    // these numbers.
    for (int i = 0; i < 8 * n; ++i) {
        const float f = static_cast<float>(i);
        float psi, z;
        if (i < n) {
            psi = top - f * theta / N, z = zt;
        } else if (i < 3 * n) {
            psi = top - theta, z = zt - (f - N) * hz / N;
        } else if (i < 5 * n) {
            psi = top - theta + (f - 3.0f * N) * theta / N, z = zb;
        } else if (i < 7 * n) {
            psi = top + theta, z = zb + (f - 5.0f * N) * hz / N;
        } else {
            psi = top + theta - (f - 7.0f * N) * theta / N, z = zt;
        }
        WallLine(outlineRing, i, RunPoint(Rri, psi, z), RunPoint(Rr, psi, z), k, 0, RowStep(i));
    }
    CloseRing(outlineRing);
}

void TTeeSolidBuilder::BuildJunction()
{
    if (tee.TeeType == 2) {
        BuildKnuckle();
    } else if (tee.TeeType == 1) {
        BuildPadEdges();
        BuildPadZone();
    }
}

void TTeeSolidBuilder::ReleaseConstructionPoints()
{
    // With no such points the ring holds the model's own nodes, which must stay.
    if (constructionPoints.empty())
        return;
    // The slots are emptied before their points are destroyed, so that a later Node call throws
    // instead of reading freed memory.
    for (int i = 0; i < intersectionRing.GetRows(); ++i)
        for (int j = 0; j < intersectionRing.GetCols(); ++j)
            intersectionRing.At(i, j) = nullptr;
    constructionPoints.clear();
}

namespace {
// Where each local node of a layer's solid sits: the ring (0 current,
// 1 next, 2 mid), the row and the column offsets.
struct TPlace {
    // dr is 1 for the mid-side row and 2 for the far corner row; {2, 2, 0} is the mid ring at row
    // r + 2, column c.
    int ring, dr, dc;
};

// The hexahedron of twenty nodes: the corners at column c, those at c + 2,
// the mid-wall nodes, then the mid-sides of the two faces.
constexpr TPlace kHex20[20] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 2}, {1, 2, 2},
                               {0, 2, 2}, {0, 0, 1}, {1, 0, 1}, {1, 2, 1}, {0, 2, 1}, {2, 0, 0}, {1, 1, 0},
                               {2, 2, 0}, {0, 1, 0}, {2, 0, 2}, {1, 1, 2}, {2, 2, 2}, {0, 1, 2}};
// The sixteen-node solid: eight places, each at column c then c + 1.
constexpr TPlace kHex16[8] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {2, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}};
// Up the branch the corner cycle runs the other way round: the graded zone
// starts it on the next ring, the straight zone on the current one.
constexpr TPlace kGradedBranch20[20] = {{1, 0, 0}, {0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 2}, {0, 0, 2}, {0, 2, 2},
                                        {1, 2, 2}, {1, 0, 1}, {0, 0, 1}, {0, 2, 1}, {1, 2, 1}, {2, 0, 0}, {0, 1, 0},
                                        {2, 2, 0}, {1, 1, 0}, {2, 0, 2}, {0, 1, 2}, {2, 2, 2}, {1, 1, 2}};
// The same corner cycle as kGradedBranch20, begun one corner later, so the sense of rotation is
// unchanged.
constexpr TPlace kBranch20[20] = {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0}, {0, 0, 2}, {0, 2, 2}, {1, 2, 2},
                                  {1, 0, 2}, {0, 0, 1}, {0, 2, 1}, {1, 2, 1}, {1, 0, 1}, {0, 1, 0}, {2, 2, 0},
                                  {1, 1, 0}, {2, 0, 0}, {0, 1, 2}, {2, 2, 2}, {1, 1, 2}, {2, 0, 2}};
constexpr TPlace kBranch16[8] = {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0},
                                 {0, 1, 0}, {2, 2, 0}, {1, 1, 0}, {2, 0, 0}};
// The wedges beside a flank row where the knuckle has no width: A has it at
// row r + 2, B at row r.
constexpr TPlace kWedge15A[15] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 2},
                                  {0, 2, 2}, {0, 0, 1}, {1, 0, 1}, {0, 2, 1}, {2, 0, 0},
                                  {1, 1, 0}, {0, 1, 0}, {2, 0, 2}, {1, 1, 2}, {0, 1, 2}};
constexpr TPlace kWedge15B[15] = {{0, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 2}, {1, 2, 2},
                                  {0, 2, 2}, {0, 0, 1}, {1, 2, 1}, {0, 2, 1}, {1, 1, 0},
                                  {2, 2, 0}, {0, 1, 0}, {1, 1, 2}, {2, 2, 2}, {0, 1, 2}};
constexpr TPlace kWedge12A[6] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {2, 0, 0}, {1, 1, 0}, {0, 1, 0}};
constexpr TPlace kWedge12B[6] = {{0, 0, 0}, {1, 2, 0}, {0, 2, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}};
} // namespace

// P, Q and H answer to ring numbers 0, 1 and 2 of the tables, so swapping P and Q reverses the
// solid's orientation. A negative code asks for the quadrant of row r; any other is stored as
// given.
void TTeeSolidBuilder::AddLayerSolid(TShape shape, const CNodeGrid& P, const CNodeGrid& Q, const CNodeGrid& H, int r,
                                     int c, CMaterialIso* material, bool pressure, int code)
{
    const CNodeGrid* rings[3] = {&P, &Q, &H};
    const bool quadratic = s == 2;
    const TPlace* places = nullptr;
    int count = 0;
    std::unique_ptr<CBaseFE> element;
    switch (shape) {
    case TShape::Hex:
        places = quadratic ? kHex20 : kHex16, count = quadratic ? 20 : 8;
        element.reset(quadratic ? static_cast<CBaseFE*>(new CIPFE_20_6) : new CIPFE_16_6);
        break;
    case TShape::WedgeA:
        places = quadratic ? kWedge15A : kWedge12A, count = quadratic ? 15 : 6;
        element.reset(quadratic ? static_cast<CBaseFE*>(new CIPFE_15_5) : new CIPFE_12_5);
        break;
    case TShape::WedgeB:
        places = quadratic ? kWedge15B : kWedge12B, count = quadratic ? 15 : 6;
        element.reset(quadratic ? static_cast<CBaseFE*>(new CIPFE_15_5) : new CIPFE_12_5);
        break;
    case TShape::GradedBranch:
    case TShape::Branch:
        places = quadratic ? (shape == TShape::Branch ? kBranch20 : kGradedBranch20) : kBranch16;
        count = quadratic ? 20 : 8;
        element.reset(quadratic ? static_cast<CBaseFE*>(new CIPFE_20_6) : new CIPFE_16_6);
        break;
    }
    // The whole node list first: a slot out of range or empty throws before
    // the element joins the model.
    std::size_t m = 0;
    // A quadratic place is one node; otherwise it gives two, at c and c + 1, so eight places make
    // 16 nodes and six make 12.
    for (int q = 0; q < count; ++q) {
        const TPlace& at = places[q];
        const CNodeGrid& ring = *rings[at.ring];
        if (quadratic) {
            element->nodeNumbers[m++] = Node(ring, r + at.dr, c + at.dc)->GetPosition();
        } else {
            element->nodeNumbers[m++] = Node(ring, r + at.dr, c)->GetPosition();
            element->nodeNumbers[m++] = Node(ring, r + at.dr, c + 1)->GetPosition();
        }
    }
    element->SetMaterial(material);
    const bool wedge = shape == TShape::WedgeA || shape == TShape::WedgeB;
    element->SetElementType(wedge ? frame.wedgeType : frame.solidType);
    element->SetFlags(code < 0 ? QuadrantCode(r) : code);
    if (pressure)
        element->GetOrAddFacePressure(1, 1)->value = 1.0f;
    frame.model->AddElement(element.release());
}
