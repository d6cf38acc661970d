// The shell tee's set-up: derived geometry, the end centre nodes and the
// rings every later zone is built between.
#include <cmath>

#include "BaseFE.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GeometryTests.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SPFE.h"
#include "TeeShellModel.h"
#include "TextError.h"

namespace {
// Sets up the geometry the later stages share, holds the helpers they use to make points, nodes
// and shells, and builds the first rings. The constructor derives radii, angles and patch sizes
// and gives the rings their size, so it must finish before a stage runs. Ring position i means the
// same direction in each ring round the branch: 0 towards +z, 2n towards +x, and entry 8n repeats
// entry 0. Nodes carry the inner surface as their coordinates and the outer surface as their
// second position, and the model owns them while rings keep plain pointers.
constexpr double HalfPi = 1.5707963267948966;
}

TTeeShellBuilder::TTeeShellBuilder(TOrvTroinik& t) : tee(t), frame(MakeShellTeeFrame(t))
{
    n = frame.N;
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
    beta = static_cast<float>(HalfPi - alpha);
    // A quarter turn has 2n steps: n = 4 gives 11.25 degrees and 32 positions round the ring.
    dphi = static_cast<float>(HalfPi / (2.0 * n));
    // Where the branch axis meets the height of the run's outer surface. An angle of 60 degrees
    // between the pipes gives beta = 30 degrees, and with Rr = 100 zc is about 57.7.
    zc = Rr * std::tan(beta);
    ez = Normalize(CVector3D(0.0f, std::cos(beta), std::sin(beta)));
    ey = CVector3D(1.0f, 0.0f, 0.0f);
    // ex leans to the +z side, which puts phi = 0 there and phi = 90 degrees at +x.
    ex = CrossProduct(ey, ez);
    runLength = TeeRunLength(tee);
    branchLength = TeeBranchLength(tee);

    const float d = 2.5f * std::sqrt(Rr * tr);
    const float sinAlpha = std::cos(beta);
    // Half length of the refined patch along the run, with theta as its half angle. Dividing by
    // sinAlpha allows for the longer cut of an inclined branch. Rr = 200, tr = 8 and Rb = 100 at a
    // right angle give d = 100, hz = 200 and theta of about 1.02.
    hz = Rb / sinAlpha + d;
    theta = std::asin(Rb / Rr) + d / Rr;
    if (tee.TeeType == 1) {
        hz += tee.PadWidth;
        theta += tee.PadWidth / Rr;
    } else if (tee.TeeType == 2) {
        hz += 0.5f * tee.NeckRadius;
    }
    zt = zc + hz;
    zb = zc - hz;

    const int size = M();
    for (TTeeRing* ring : {&branchEnd, &intersection, &outline, &runZoneStart, &branchZoneStart, &branchTransition,
                           &lowerRow, &upperRow, &midRow, &padInner, &padEdgeLayer, &lowerPadRow, &upperPadRow,
                           &midPadRow})
        *ring = TTeeRing(size);
    for (TTeeValues* values :
         {&knuckleArcInner, &knuckleArcOuter, &ratioInner, &ratioOuter, &stepInner, &stepOuter})
        *values = TTeeValues(size);
}

TTeeShellBuilder::~TTeeShellBuilder() = default;

// The returned pointer is a plain one: the model owns the node, and the order of calls is the
// order in which nodes enter it.
CGridNode* TTeeShellBuilder::NewNode(const CVector3D& inner, const CVector3D& outer)
{
    auto node = std::make_unique<CGridNode>(nullptr);
    node->SetCoords(inner.x, inner.y, inner.z);
    node->SetAltCoords(outer.x, outer.y, outer.z);
    node->SetNodeType(frame.shellNodeType);
    CGridNode* kept = node.get();
    frame.model->AddNode(node.release());
    return kept;
}

CVector3D TTeeShellBuilder::BranchPoint(float rho, float phi, float h) const
{
    return ExpandInBasis(ex, ey, ez, CVector3D(rho * std::cos(phi), rho * std::sin(phi), h));
}

CVector3D TTeeShellBuilder::RunPoint(float r, float angle, float z)
{
    CVector3D p;
    return p.SetCylindrical(r, angle, z);
}

int TTeeShellBuilder::QuadrantCode(int c0) const
{
    // With n = 4, starts 0 to 7 give 1, 8 to 15 give 2, 16 to 23 give 3 and the rest 4.
    return c0 < 2 * n ? 1 : c0 < 4 * n ? 2 : c0 < 6 * n ? 3 : 4;
}

// Takes ownership of the element and passes it to the model, so the result must not be deleted.
// The node count picks the type: 8 gives the quad, anything else the triangle. Nodes must already
// have their positions, as these are what the element stores.
CBaseFE* TTeeShellBuilder::AddShell(CBaseFE* element, CGridNode* const* nodes, int count, CMaterialIso* material,
                                    CGridSection* section, int c0, bool pressure)
{
    std::unique_ptr<CBaseFE> owned(element);
    for (int m = 0; m < count; ++m)
        owned->nodeNumbers[static_cast<std::size_t>(m)] = nodes[m]->GetPosition();
    owned->SetMaterial(material);
    owned->SetSection(section);
    owned->SetElementType(count == 8 ? frame.shellQuadType : frame.shellTriType);
    owned->SetFlags(QuadrantCode(c0));
    if (pressure)
        owned->GetOrAddFacePressure(1, 1)->value = 1.0f;
    frame.model->AddElement(owned.release());
    return element;
}

void TTeeShellBuilder::BuildEndNodes()
{
    CGridModel& model = *frame.model;
    const CVector3D points[3] = {ExpandInBasis(ex, ey, ez, CVector3D(0.0f, 0.0f, branchLength)),
                                 CVector3D(0.0f, 0.0f, zc + 0.5f * runLength),
                                 CVector3D(0.0f, 0.0f, zc - 0.5f * runLength)};
    for (int k = 0; k < 3; ++k) {
        auto node = std::make_unique<CGridNode>(nullptr);
        node->SetCoords(points[k].x, points[k].y, points[k].z);
        node->SetNodeType(frame.endNodeType);
        // BuildEnds fetches these nodes by the numbers 1 to 3, so this stage has to run first.
        node->SetPosition(k + 1);
        CGridNode* kept = node.get();
        model.AddNode(node.release());
        auto record = std::make_unique<CExternalNode>();
        record->nodeNumber = kept->GetPosition();
        model.externalNodes.Append(record.release());
    }
}

void TTeeShellBuilder::BuildBaseRings()
{
    const float sinAlpha = std::cos(beta), tanBeta = std::tan(beta);
    auto root = [](float r, float x) {
        // Products of two floats are exact in double, so the small difference left when x is close
        // to r is not lost before the root.
        return std::sqrt(static_cast<float>(double(r) * double(r) - double(x) * double(x)));
    };
    float phi = 0.0f;
    for (int i = 0; i < 8 * n; ++i) {
        branchEnd[i] = NewNode(BranchPoint(Rbi, phi, branchLength), BranchPoint(Rb, phi, branchLength));
        const float s = std::sin(phi), c = std::cos(phi);
        const float x = Rbi * s, y = root(Rri, x);
        const float xo = Rb * s, yo = root(Rr, xo);
        // Point where the two bores meet: x comes from the branch circle, y from the run circle,
        // and z follows the inclined axis. At a right angle with Rbi = 60 and Rri = 100, phi = 90
        // degrees gives (60, 80, 0).
        const CVector3D inner(x, y, Rbi / sinAlpha * c + tanBeta * y);
        const CVector3D outer(xo, yo, Rb / sinAlpha * c + tanBeta * yo);
        if (tee.TeeType != 2) {
            intersection[i] = NewNode(inner, outer);
        } else {
            // On a stamped tee the sharp corner is only a control point for the knuckle arc. It
            // stays out of the model, and the ring borrows it from this list.
            auto point = std::make_unique<CGridNode>(nullptr);
            point->SetCoords(inner.x, inner.y, inner.z);
            point->SetAltCoords(outer.x, outer.y, outer.z);
            intersection[i] = point.get();
            constructionPoints.push_back(std::move(point));
        }
        // BuildKnuckle adds up phi in the same way, so equal positions get identical angles.
        phi += dphi;
    }
    branchEnd.Close();
    intersection.Close();
}

void TTeeShellBuilder::BuildOutline()
{
    const float N = static_cast<float>(n);
    // These locals hide the members of the same names, which stay unchanged.
    const float stepInner = Rri * theta / N, stepOuter = Rr * theta / N;
    for (int i = 0; i < 8 * n; ++i) {
        float arc, z; // arc in steps from the top line, positive towards +x
        // Walks a rectangle on the unrolled run, starting at the middle of the +z side, with n
        // steps to a corner and 2n along each full side. For n = 4, zc = 0 and hz = 200 the corner
        // is at i = 4, i = 8 lies at z = 0 on the +x side, and i = 12 reaches z = -200.
        if (i < n) {
            arc = static_cast<float>(i), z = zt;
        } else if (i < 3 * n) {
            arc = N, z = zt - static_cast<float>(i - n) * hz / N;
        } else if (i < 5 * n) {
            arc = N - static_cast<float>(i - 3 * n), z = zb;
        } else if (i < 7 * n) {
            arc = -N, z = zb + static_cast<float>(i - 5 * n) * hz / N;
        } else {
            arc = -N + static_cast<float>(i - 7 * n), z = zt;
        }
        // The radius cancels out, so inner and outer points share an angle: with n = 4 and theta =
        // 1, two steps lie 0.5 from the top line.
        const float angleInner = static_cast<float>(HalfPi - arc * stepInner / Rri);
        const float angleOuter = static_cast<float>(HalfPi - arc * stepOuter / Rr);
        outline[i] = NewNode(RunPoint(Rri, angleInner, z), RunPoint(Rr, angleOuter, z));
    }
    outline.Close();
}
