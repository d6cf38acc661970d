// The solid tee's first stages driven in order on the named tees: the
// frame's objects, the numbering of the end nodes and base rings in both
// element orders, the stamped tee's knuckle layers (wedges beside the flanks
// of an equal tee) and the padded tee's pad edges and graded zone, each
// through the shared mesh checker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <unistd.h>
#include <set>
#include <string>
#include <tuple>

#include "AlternativeTeeFrame.h"
#include "BaseFE.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "RationalArc.h"
#include "TeeParameterSets.h"
#include "TeeSolidModel.h"
#include "TextError.h"

namespace {
constexpr float Tol = 2e-5f;

float Radius(const CVector3D& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

TTeePtr Solid(TTeePtr tee, int mode)
{
    tee->ModelForm = mode;
    return tee;
}

void BuildToJunction(TTeeSolidBuilder& b)
{
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    b.BuildJunction();
}

// Every element names nodes of the model; none is 0.
void ExpectNodesExist(const CGridModel& m)
{
    for (const CBaseFE* e : m.elements)
        for (const std::int32_t id : e->nodeNumbers) {
            ASSERT_GE(id, 1);
            ASSERT_LE(id, m.nodes.GetCount());
        }
}

std::string TextOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const CTextError& e) {
        return e.Text();
    }
    return "";
}
} // namespace

TEST(TeeSolidModel, FrameObjectsForTheSolidModel)
{
    struct Case {
        int mode, subKind, endMode, stiff;
        int materials, sections, elementTypes;
        bool equal;
    } cases[] = {
        {1, 0, 2, 0, 4, 2, 1, false}, // run, branch, two beams with their sections
        {2, 1, 0, 1, 9, 4, 1, false}, // pad, stiffened pair, caps before beams
        {1, 2, 1, 0, 2, 1, 1, false}, // a stamped tee: no branch rows, beams for caps
        {2, 2, 2, 0, 2, 1, 2, true},  // equal stamped tee: the wedges' type
        {1, 2, 2, 0, 2, 1, 2, true},
    };
    for (const Case& c : cases) {
        TTeePtr tee = Solid(c.equal ? EqualStampedTee() : TeeA(), c.mode);
        tee->TeeType = c.subKind;
        tee->EndMode = c.endMode;
        tee->StiffenedEnds = c.stiff;
        TAlternativeTeeFrame f = MakeSolidTeeFrame(*tee);
        const CGridModel& m = *f.model;
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.subKind << " " << c.endMode << " " << c.stiff);
        EXPECT_EQ(tee->GenericResults, 1);
        EXPECT_FALSE(f.useShellSections); // the default tee asks for mid-surface shells
        EXPECT_EQ(m.materials.GetCount(), c.materials);
        // Every material has its section slot, the solid ones empty.
        EXPECT_EQ(m.sections.GetCount(), c.materials);
        int sections = 0;
        for (int slot = 0; slot < m.sections.GetCount(); ++slot)
            if (const CGridSection* section = m.sections.GetAt(slot)) {
                ++sections;
                EXPECT_EQ(section->GetPosition(), slot + 1);
            }
        EXPECT_EQ(sections, c.sections);
        for (CMaterialIso* solidMaterial :
             {f.runMaterial, f.branchMaterial, f.padMaterial, f.runStiffMaterial, f.branchStiffMaterial})
            if (solidMaterial != nullptr) {
                EXPECT_EQ(solidMaterial->GetOwnSection(), nullptr);
            }
        // Without caps in the solid model, caps alone count as beams alone.
        const int closure = c.endMode == 1 ? 2 : c.endMode;
        EXPECT_EQ(f.runBeamSection != nullptr, closure != 1);
        EXPECT_EQ(f.runCapSection != nullptr, closure != 2);
        EXPECT_EQ(f.branchBeamSection != nullptr, closure != 1 && c.subKind != 2);
        ASSERT_EQ(m.nodeTypes.GetCount(), 2);
        EXPECT_EQ(f.solidNodeType->typeNumber, 1);
        EXPECT_EQ(f.endNodeType->typeNumber, 2);
        EXPECT_EQ(f.solidNodeType->digits[0], 3);
        EXPECT_EQ(f.solidNodeType->digits[1], 2);
        EXPECT_EQ(f.endNodeType->digits[0], 6);
        EXPECT_EQ(f.shellNodeType, nullptr);
        EXPECT_EQ(f.shellQuadType, nullptr);
        EXPECT_EQ(m.elementTypes.GetCount(), c.elementTypes);
        EXPECT_EQ(f.solidType->code, c.mode == 2 ? 20846 : 16846);
        EXPECT_EQ(f.solidType->IN1, c.mode == 2 ? 333 : 332);
        EXPECT_EQ(f.solidType->IN2, c.mode == 2 ? 333 : 332);
        EXPECT_EQ(f.solidType->pointCount, c.mode == 2 ? 27 : 18);
        ASSERT_EQ(f.wedgeType != nullptr, c.equal);
        if (c.equal) {
            EXPECT_EQ(f.wedgeType->code, c.mode == 2 ? 15636 : 12636);
            EXPECT_EQ(f.wedgeType->IN1, c.mode == 2 ? 53 : 52);
            EXPECT_EQ(f.wedgeType->pointCount, c.mode == 2 ? 21 : 14);
        }
        // The unit pressure reaches the solver, with the weight along the run.
        ASSERT_EQ(m.loadVariants.GetCount(), 1);
        EXPECT_EQ(m.GetLoadVariant(1)->loadKinds[0], 2);
        EXPECT_EQ(m.GetLoadVariant(1)->weightKind, 2);
    }
    // The weight's acceleration: 9.81 along the unit run direction.
    const struct {
        CVector3D run, acceleration;
    } directions[] = {{{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 9.81f}},
                      {{2.0f, 0.0f, 0.0f}, {9.81f, 0.0f, 0.0f}},
                      {{0.0f, -3.0f, 4.0f}, {0.0f, -5.886f, 7.848f}}};
    for (const auto& d : directions) {
        TTeePtr tee = Solid(TeeA(), 2);
        tee->RunDirection = {{d.run.x, d.run.y, d.run.z}};
        TAlternativeTeeFrame f = MakeSolidTeeFrame(*tee);
        const CGridLoadVariant* variant = f.model->GetLoadVariant(1);
        SCOPED_TRACE(testing::Message() << d.run.x << " " << d.run.y << " " << d.run.z);
        EXPECT_EQ(variant->weightKind, 2);
        EXPECT_EQ(variant->loadKinds[0], 2);
        EXPECT_NEAR(variant->acceleration.x, d.acceleration.x, 1e-5f);
        EXPECT_NEAR(variant->acceleration.y, d.acceleration.y, 1e-5f);
        EXPECT_NEAR(variant->acceleration.z, d.acceleration.z, 1e-5f);
    }
}

TEST(TeeSolidModel, RefusalsAndRangeChecks)
{
    const std::function<void(TOrvTroinik&)> cases[] = {
        [](TOrvTroinik& t) { t.ModelForm = 0; },
        [](TOrvTroinik& t) { t.ModelForm = 3; },
        [](TOrvTroinik& t) { t.TeeType = 1, t.TeeLayerCount4 = 0; },
        [](TOrvTroinik& t) { t.TeeLayerCount2 = 0; },
        // No knuckle layer would leave its two end rings unjoined.
        [](TOrvTroinik& t) { t.TeeType = 2, t.AutoMesh = 0, t.NeckDivisions = 0; },
    };
    int k = 0;
    for (const auto& spoil : cases) {
        TTeePtr tee = Solid(TeeA(), 1);
        spoil(*tee);
        EXPECT_THROW(TTeeSolidBuilder b(*tee), CTextError) << k;
        EXPECT_EQ(tee->GenericResults, 0) << k++;
    }
    // A pad count of 0 is fine where there is no pad.
    TTeePtr plain = Solid(TeeA(), 2);
    plain->TeeLayerCount4 = 0;
    EXPECT_NO_THROW(TTeeSolidBuilder b(*plain));

    CNodeGrid ring(3, 2);
    CGridNode node(nullptr);
    TTeeSolidBuilder::Slot(ring, 2, 1) = &node;
    EXPECT_EQ(TTeeSolidBuilder::Node(ring, 2, 1), &node);
    // Out of the rows, out of the columns, and an empty slot.
    using TAt = std::pair<int, int>;
    for (const TAt& at : std::initializer_list<TAt>{{3, 0}, {-1, 0}, {0, 2}, {0, -1}, {0, 0}}) {
        EXPECT_EQ(TextOf([&] { TTeeSolidBuilder::Node(ring, at.first, at.second); }), "Нарушение дипазона")
            << at.first << " " << at.second;
    }
    EXPECT_EQ(TextOf([&] { TTeeSolidBuilder::Slot(ring, 0, 2); }), "Нарушение дипазона");
}

TEST(TeeSolidModel, EndNodesAndBaseRingsAreNumberedInOrder)
{
    for (const int mode : {1, 2}) {
        TTeePtr tee = Solid(DefaultTee(), mode);
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        const CGridModel& m = b.Model();
        SCOPED_TRACE(mode);
        ASSERT_EQ(b.N(), 12);
        ASSERT_EQ(b.K(), 3 * mode);
        // The end centres are the superelement's connection nodes.
        ASSERT_EQ(m.externalNodes.GetCount(), 3);
        int expected = 1;
        for (const CExternalNode* record : m.externalNodes)
            EXPECT_EQ(record->nodeNumber, expected++);
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(m.GetNode(id)->GetNodeType(), b.Frame().endNodeType);
        int next = 4;
        for (int i = 0; i < 96; ++i)
            for (const CNodeGrid* ring : {&b.branchEndRing, &b.intersectionRing})
                for (int j = 0; j <= b.K(); ++j) {
                    const CGridNode* node = ring->At(i, j);
                    if (mode == 2 && i % 2 == 1 && j % 2 == 1) {
                        EXPECT_EQ(node, nullptr);
                        continue;
                    }
                    ASSERT_NE(node, nullptr);
                    EXPECT_EQ(node->GetPosition(), next++);
                    EXPECT_EQ(node->GetNodeType(), b.Frame().solidNodeType);
                }
        EXPECT_EQ(next - 4, mode == 1 ? 768 : 1056);
        if (mode == 1) {
            EXPECT_EQ(b.outlineRing.At(0, 0)->GetPosition(), 772);
            EXPECT_EQ(m.nodes.GetCount(), 1155);
        }
        // Row 0 of the square tee meets the run's top at z = Rbi and Rb.
        EXPECT_NEAR(b.intersectionRing.At(0, 0)->coords.z, 0.1025f, Tol);
        EXPECT_NEAR(b.intersectionRing.At(0, b.K())->coords.z, 0.1095f, Tol);
        EXPECT_NEAR(b.intersectionRing.At(0, b.K())->coords.y, 0.1625f, Tol);
        for (int i = 0; i < 96; i += 7) {
            EXPECT_NEAR(Radius(b.outlineRing.At(i, 0)->coords), 0.1495f, Tol) << i;
            EXPECT_NEAR(Radius(b.outlineRing.At(i, b.K())->coords), 0.1625f, Tol) << i;
            const CVector3D mid = b.outlineRing.At(i, 2)->coords;
            EXPECT_NEAR(Radius(mid), 0.1495f + 0.013f * 2.0f / static_cast<float>(b.K()), Tol) << i;
        }
        // The outline's corners: rows N and 3N on the +x side.
        EXPECT_NEAR(b.outlineRing.At(12, 0)->coords.z, b.Hz(), Tol);
        EXPECT_NEAR(b.outlineRing.At(36, 0)->coords.z, -b.Hz(), Tol);
        for (const CNodeGrid* ring : {&b.branchEndRing, &b.intersectionRing, &b.outlineRing})
            for (int j = 0; j <= b.K(); ++j)
                EXPECT_EQ(ring->At(96, j), ring->At(0, j));
    }
    // The stamped tee's intersection points shape its knuckle only.
    TTeePtr stamped = Solid(StampedTeeA(), 1);
    TTeeSolidBuilder b(*stamped);
    b.BuildEndNodes();
    b.BuildBaseRings();
    EXPECT_EQ(b.Model().nodes.GetCount(), 3 + 384);
    EXPECT_EQ(b.ConstructionPointCount(), 384);
    std::set<const CGridNode*> numbered;
    for (const CGridNode* node : b.Model().nodes)
        numbered.insert(node);
    for (int i = 0; i < 96; ++i) {
        EXPECT_EQ(b.intersectionRing.At(i, 0)->GetPosition(), 0);
        EXPECT_EQ(numbered.count(b.intersectionRing.At(i, 3)), 0u);
    }
    b.ReleaseConstructionPoints();
    EXPECT_EQ(b.ConstructionPointCount(), 0);
    EXPECT_EQ(b.intersectionRing.At(5, 1), nullptr);
}

// The run patch, the end centres and the three rings of each sub-kind and of
// an oblique branch against the patch and intersection formulas worked out
// here from the tee's own fields.
TEST(TeeSolidModel, PatchAndRingPositionsOfEverySubKind)
{
    struct TCase {
        const char* name;
        int subKind;
        bool oblique;
        int mode;
    } cases[] = {{"welded", 0, false, 1},         {"padded", 1, false, 1},        {"stamped", 2, false, 1},
                 {"oblique welded", 0, true, 1},  {"oblique padded", 1, true, 1}, {"quadratic padded", 1, false, 2},
                 {"quadratic oblique stamped", 2, true, 2}};
    constexpr double Pi = 3.141592653589793;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTeePtr tee = Solid(c.oblique ? ObliqueTee() : TeeA(), c.mode);
        tee->TeeType = c.subKind;
        tee->PadWidth = 0.04f;
        tee->PadThickness = 0.007f;
        tee->NeckRadius = 0.02f;
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();

        const double Rr = 0.1625, tr = 0.013, Rri = Rr - tr, Rb = 0.1095, tb = 0.007, Rbi = Rb - tb;
        const double bx = tee->BranchDirection.v[1], bz = tee->BranchDirection.v[2];
        const double beta = std::asin(bz / std::sqrt(bx * bx + bz * bz));
        const double S = 2.5 * std::sqrt(Rr * tr);
        const double hz = c.subKind == 1   ? 0.04 + Rb / std::cos(beta) + S
                          : c.subKind == 2 ? Rb / std::cos(beta) + S + 0.5 * 0.02
                                           : Rb / std::cos(beta) + S;
        const double arc = c.subKind == 1 ? S + 0.04 : S;
        const double theta = arc / Rr + std::asin(Rb / Rr);
        const double zc = Rr * std::tan(beta);
        const double zt = zc + hz, zb = zc - hz;
        EXPECT_NEAR(b.Hz(), hz, 1e-5);
        EXPECT_NEAR(b.Theta(), theta, 1e-5);
        if (c.oblique) {
            EXPECT_GT(zc, 0.04);
        }

        // The end centres: the branch's end on its axis, the run's ends
        // half the run length either side of where the branch axis pierces
        // the run's outer surface.
        const CGridModel& m = b.Model();
        const CVector3D ez(0.0f, static_cast<float>(std::cos(beta)), static_cast<float>(std::sin(beta)));
        const CVector3D ex(0.0f, static_cast<float>(-std::sin(beta)), static_cast<float>(std::cos(beta)));
        const CVector3D ey(1.0f, 0.0f, 0.0f);
        const CVector3D ends[3] = {ez * 0.5f, CVector3D(0.0f, 0.0f, static_cast<float>(zc + 0.5)),
                                   CVector3D(0.0f, 0.0f, static_cast<float>(zc - 0.5))};
        for (int id = 1; id <= 3; ++id)
            EXPECT_LT((m.GetNode(id)->coords - ends[id - 1]).Length(), 2e-5f) << id;

        const int N = b.N(), K = b.K();
        ASSERT_EQ(N, 12);
        // The quadratic model's odd rows hold the even columns only.
        const auto expectColumns = [&](const CNodeGrid& ring, int i, const CVector3D& A, const CVector3D& B,
                                       const char* what) {
            for (int j = 0; j <= K; ++j) {
                if (c.mode == 2 && i % 2 != 0 && j % 2 != 0) {
                    EXPECT_EQ(ring.At(i, j), nullptr) << what << " row " << i << " column " << j;
                    continue;
                }
                const CVector3D at = A + (B - A) * (static_cast<float>(j) / static_cast<float>(K));
                EXPECT_LT((ring.At(i, j)->coords - at).Length(), 5e-5f) << what << " row " << i << " column " << j;
            }
        };
        for (int i = 0; i < 8 * N; ++i) {
            const double phi = i * (Pi / 2.0) / (2.0 * N);
            const double u = std::sin(phi), v = std::cos(phi);
            const auto branchPoint = [&](double rho) {
                return ex * static_cast<float>(rho * v) + ey * static_cast<float>(rho * u) + ez * 0.5f;
            };
            expectColumns(b.branchEndRing, i, branchPoint(Rbi), branchPoint(Rb), "branch end");
            const double yA = std::sqrt(Rri * Rri - Rbi * u * Rbi * u), yB = std::sqrt(Rr * Rr - Rb * u * Rb * u);
            const CVector3D A(static_cast<float>(Rbi * u), static_cast<float>(yA),
                              static_cast<float>(Rbi * v / std::cos(beta) + yA * std::tan(beta)));
            const CVector3D B(static_cast<float>(Rb * u), static_cast<float>(yB),
                              static_cast<float>(Rb * v / std::cos(beta) + yB * std::tan(beta)));
            expectColumns(b.intersectionRing, i, A, B, "intersection");

            // The outline: the + edge, the +x side, the - edge, the -x side.
            double psi = 0, z = 0;
            if (i < N)
                psi = Pi / 2 - i * theta / N, z = zt;
            else if (i < 3 * N)
                psi = Pi / 2 - theta, z = zt - (i - N) * hz / N;
            else if (i < 5 * N)
                psi = Pi / 2 - theta + (i - 3 * N) * theta / N, z = zb;
            else if (i < 7 * N)
                psi = Pi / 2 + theta, z = zb + (i - 5 * N) * hz / N;
            else
                psi = Pi / 2 + theta - (i - 7 * N) * theta / N, z = zt;
            const auto runPoint = [&](double rho) {
                return CVector3D(static_cast<float>(rho * std::cos(psi)), static_cast<float>(rho * std::sin(psi)),
                                 static_cast<float>(z));
            };
            expectColumns(b.outlineRing, i, runPoint(Rri), runPoint(Rr), "outline");
        }
        // The corners of the outline.
        EXPECT_NEAR(b.outlineRing.At(N, K)->coords.z, zt, 2e-5);
        EXPECT_NEAR(b.outlineRing.At(3 * N, K)->coords.z, zb, 2e-5);
        EXPECT_NEAR(b.outlineRing.At(5 * N, K)->coords.x, Rr * std::cos(Pi / 2 + theta), 2e-5);
    }
}

TEST(TeeSolidModel, StampedKnuckleLayers)
{
    TTeePtr tee = Solid(StampedTeeA(), 1);
    TTeeSolidBuilder b(*tee);
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    const int before = b.Model().nodes.GetCount();
    b.BuildJunction();
    const CGridModel& m = b.Model();
    ASSERT_EQ(b.KnuckleLayers(), 4);
    EXPECT_EQ(b.Frame().wedgeType, nullptr);
    // Three end rings, three computed next rings and four mid rings.
    EXPECT_EQ(m.nodes.GetCount() - before, 1152 + 3 * 384 + 4 * 192);
    ASSERT_EQ(m.elements.GetCount(), 4 * 144);
    for (int e = 1; e <= m.elements.GetCount(); ++e) {
        const CBaseFE* element = m.GetElement(e);
        ASSERT_NE(dynamic_cast<const CIPFE_16_6*>(element), nullptr);
        EXPECT_EQ(element->GetMaterial(), b.Frame().runMaterial);
        const int pos = (e - 1) % 144, r = pos / 3 * 2, c = pos % 3;
        EXPECT_EQ(element->FindFacePressure(1, 1) != nullptr, c == 0) << e;
        EXPECT_EQ(element->GetFlags(), r < 24 ? 1 : r < 48 ? 2 : r < 72 ? 3 : 4) << e;
    }
    for (int i = 0; i < 96; ++i) {
        // The run-side edge: the wall's full thickness from the bore out.
        EXPECT_NEAR(Radius(b.runZoneStartRing.At(i, 0)->coords), 0.1495f, Tol) << i;
        EXPECT_NEAR(Radius(b.runZoneStartRing.At(i, 3)->coords), 0.1625f, Tol) << i;
        const CVector3D outer = b.branchStartRing.At(i, 3)->coords;
        EXPECT_NEAR(std::hypot(outer.x, outer.z), 0.1095f, Tol) << i;
        EXPECT_NEAR(std::hypot(b.branchZoneEndRing.At(i, 0)->coords.x, b.branchZoneEndRing.At(i, 0)->coords.z),
                    0.1025f, Tol);
    }
    // On the square tee the branch-side edge's crown stands Rr + k above the axis.
    EXPECT_NEAR(b.branchStartRing.At(0, 3)->coords.y, 0.1825f, Tol);
    EXPECT_NEAR(b.branchStartRing.At(0, 0)->coords.z, 0.1025f, Tol);
    ExpectNodesExist(m);
    b.Model().LinkAndNumber();
    const TMeshReport r = CheckMesh(m);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(r.coincident, 0);
    EXPECT_EQ(r.overShared, 0);
    // The end centres, the branch end, the outline and the branch zone's end.
    EXPECT_EQ(r.unused, 3 + 3 * 384);
}

TEST(TeeSolidModel, EqualStampedKnuckleWedges)
{
    struct Case {
        int mode;
        bool lastBitApart;
    } cases[] = {{2, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        TTeePtr tee = Solid(EqualStampedTee(), c.mode);
        if (c.lastBitApart)
            tee->BranchOuterDiameter = std::nextafter(tee->RunOuterDiameter, 0.0f);
        TTeeSolidBuilder b(*tee);
        BuildToJunction(b);
        const CGridModel& m = b.Model();
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.lastBitApart);
        EXPECT_EQ(b.Frame().wedgeType == nullptr, c.lastBitApart);
        ASSERT_EQ(m.elements.GetCount(), 4 * 144);
        for (int e = 1; e <= m.elements.GetCount(); ++e) {
            const CBaseFE* element = m.GetElement(e);
            const int pos = (e - 1) % 144, r = pos / 3 * 2, col = pos % 3;
            const bool wedge = !c.lastBitApart && (r == 22 || r == 24 || r == 70 || r == 72);
            ASSERT_EQ(element->GetNodeCount(), wedge ? (c.mode == 2 ? 15 : 12) : (c.mode == 2 ? 20 : 16)) << e;
            EXPECT_EQ(element->GetElementType(), wedge ? b.Frame().wedgeType : b.Frame().solidType);
            EXPECT_EQ(element->FindFacePressure(1, 1) != nullptr, col == 0) << e;
            if (!wedge || e <= 3 * 144 || c.mode != 2)
                continue;
            // The last layer ends on the run-side ring: wedge A reads its
            // row r, wedge B its row r + 2 (row r is the flank).
            const bool a = r == 22 || r == 70;
            const int column = 2 * col;
            EXPECT_EQ(element->nodeNumbers[1], b.runZoneStartRing.At(a ? r : r + 2, column)->GetPosition()) << e;
            EXPECT_EQ(element->GetFlags(), r < 24 ? 1 : r < 48 ? 2 : r < 72 ? 3 : 4);
        }
        if (!c.lastBitApart)
            for (const int flank : {24, 72})
                for (int j = 0; j <= b.K(); ++j) {
                    EXPECT_EQ(b.runZoneStartRing.At(flank, j), b.branchStartRing.At(flank, j));
                    EXPECT_EQ(b.nextRing.At(flank, j), b.branchStartRing.At(flank, j));
                }
        ExpectNodesExist(m);
        b.Model().LinkAndNumber();
        const TMeshReport r = CheckMesh(m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.overShared, 0);
        if (!c.lastBitApart) {
            EXPECT_EQ(r.coincident, 0);
        }
    }
}

TEST(TeeSolidModel, PadEdgesAndGradedZone)
{
    struct Case {
        int mode, tied;
        int zoneNodes, coincident;
    } cases[] = {
        {1, 0, 5376, 768}, // the pad's own bottom nodes over the zone
        {1, 1, 5376 - 768, 0},
        {2, 1, 5808, 0},
        {2, 0, 6576, 768},
    };
    for (const Case& c : cases) {
        TTeePtr tee = Solid(PaddedTeeA(), c.mode);
        tee->ReinforcementOption = c.tied;
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        CGridModel& m = b.Model();
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.tied);
        const int before = m.nodes.GetCount();
        b.BuildPadEdges();
        const int edges = m.nodes.GetCount() - before;
        EXPECT_EQ(edges, c.mode == 1 ? 768 : 1104);
        b.BuildPadZone();
        EXPECT_EQ(b.PadLayers(), 6);
        EXPECT_EQ(m.nodes.GetCount() - before - edges, c.zoneNodes);
        ASSERT_EQ(m.elements.GetCount(), 1440);
        int pads = 0;
        for (int e = 1; e <= 1440; ++e) {
            const CBaseFE* element = m.GetElement(e);
            const int pos = (e - 1) % 5; // three wall solids, then two pad solids
            const bool pad = pos >= 3;
            pads += pad;
            EXPECT_EQ(element->GetMaterial(), pad ? b.Frame().padMaterial : b.Frame().runMaterial);
            EXPECT_EQ(element->FindFacePressure(1, 1) != nullptr, pos == 0) << e;
            EXPECT_EQ(element->GetNodeCount(), c.mode == 2 ? 20 : 16);
            const int r = (e - 1) % 240 / 5 * 2;
            EXPECT_EQ(element->GetFlags(), r < 24 ? 1 : r < 48 ? 2 : r < 72 ? 3 : 4) << e;
        }
        EXPECT_EQ(pads, 576);
        const float Rp = 0.1625f + 0.007f;
        for (int i = 0; i < 96; i += 5) {
            // The edge lies PadWidth beyond the intersection, developed.
            float z0, u0, z1, u1;
            const CVector3D s = b.intersectionRing.At(i, b.K())->coords;
            const CVector3D e = b.runZoneStartRing.At(i, b.K())->coords;
            UnrollCylinderPoint(0.1625f, s.x, s.y, s.z, &z0, &u0);
            UnrollCylinderPoint(0.1625f, e.x, e.y, e.z, &z1, &u1);
            EXPECT_NEAR(std::hypot(z1 - z0, u1 - u0), 0.04f, 1e-4f) << i;
            EXPECT_NEAR(Radius(b.runZoneStartRing.At(i, 0)->coords), 0.1495f, Tol);
            EXPECT_NEAR(Radius(b.padOuterEdge.At(i, b.P())->coords), Rp, Tol);
            EXPECT_NEAR(Radius(b.padInnerEdge.At(i, b.P())->coords), Rp, Tol);
            // Both edges share the run's outer node; the zone's next rings do
            // by the option.
            EXPECT_EQ(b.padInnerEdge.At(i, 0), b.intersectionRing.At(i, b.K()));
            EXPECT_EQ(b.padOuterEdge.At(i, 0), b.runZoneStartRing.At(i, b.K()));
        }
        ExpectNodesExist(m);
        m.LinkAndNumber();
        const TMeshReport r = CheckMesh(m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.overShared, 0);
        EXPECT_EQ(r.coincident, c.coincident);
    }
}

TEST(TeeSolidModel, KnuckleCountsAndAnObliqueBranch)
{
    struct Case {
        TTeePtr (*make)();
        int subKind, mode, autoMesh, knuckle;
        int layers;
        float padWidth = 0.04f;
    } cases[] = {
        {TeeA, 2, 1, 0, 1, 1},       // one layer straight across, its mid ring at half length
        {TeeA, 2, 2, 0, 2, 2},
        {ObliqueTee, 2, 2, 1, 9, 4}, // the field is ignored with the automatic mesh
        {ObliqueTee, 1, 1, 1, 4, 6},
        {ObliqueTee, 1, 2, 1, 4, 6},
        {TeeA, 1, 1, 1, 4, 1, 0.009f}, // a pad narrower than 2.1 first steps: one layer, mid rings only
    };
    for (const Case& c : cases) {
        TTeePtr tee = Solid(c.make(), c.mode);
        tee->TeeType = c.subKind;
        tee->AutoMesh = static_cast<std::uint8_t>(c.autoMesh);
        tee->NeckDivisions = c.knuckle;
        tee->PadWidth = c.padWidth;
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        const int before = b.Model().nodes.GetCount();
        b.BuildJunction();
        CGridModel& m = b.Model();
        SCOPED_TRACE(testing::Message() << c.subKind << " " << c.mode << " " << c.knuckle);
        const int perPosition = c.subKind == 2 ? 3 : 5;
        EXPECT_EQ(m.elements.GetCount(), c.layers * 48 * perPosition);
        if (c.subKind == 2) {
            ASSERT_EQ(b.KnuckleLayers(), c.layers);
            const int ring = c.mode == 2 ? 528 : 384, mid = 192; // 48 even rows of four
            EXPECT_EQ(m.nodes.GetCount() - before, 3 * ring + (c.layers - 1) * ring + c.layers * mid);
            if (c.layers == 1) {
                // The mid ring halves each row's arc, inside and outside.
                for (int i = 0; i < 96; i += 10)
                    for (const int column : {0, b.K()}) {
                        const CVector3D p0 = b.branchStartRing.At(i, column)->coords;
                        const CVector3D p1 = b.intersectionRing.At(i, column)->coords;
                        const CVector3D p2 = b.runZoneStartRing.At(i, column)->coords;
                        const CVector3D h = b.midRing.At(i, column)->coords;
                        const float arc = column == 0 ? b.InnerArcLength(i) : b.OuterArcLength(i);
                        EXPECT_NEAR(arc, ArcLength(p0, p1, p2, 1.0f, 100), 1e-5f) << i << " " << column;
                        const float t = ArcParamAtLength(p0, p1, p2, 0.5f * arc);
                        EXPECT_NEAR((EvalArcPoint(p0, p1, p2, t) - h).Length(), 0.0f, Tol) << i << " " << column;
                        EXPECT_NEAR(ArcLength(p0, p1, p2, t, 100), 0.5f * ArcLength(p0, p1, p2, 1.0f, 100), 1e-4f);
                    }
            }
        } else {
            ASSERT_EQ(b.PadLayers(), c.layers);
            if (c.layers == 1) {
                EXPECT_EQ(m.nodes.GetCount() - before, 768 + 192 + 144);
            }
        }
        ExpectNodesExist(m);
        m.LinkAndNumber();
        const TMeshReport r = CheckMesh(m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.overShared, 0);
    }
}

TEST(TeeSolidModel, GmshReadsTheJunctionMeshes)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-solid-tee-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        TTeePtr (*make)();
        int mode;
    } cases[] = {{EqualStampedTee, 2}, {EqualStampedTee, 1}, {PaddedTeeA, 2}};
    for (const Case& c : cases) {
        TTeePtr tee = Solid(c.make(), c.mode);
        tee->ReinforcementOption = 1;
        TTeeSolidBuilder b(*tee);
        BuildToJunction(b);
        b.Model().LinkAndNumber();
        double minJ = 0.0;
        std::string log;
        SCOPED_TRACE(c.mode);
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(b.Model()), minJ, log)) << log;
        EXPECT_NE(std::string::npos, log.find(std::to_string(b.Model().elements.GetCount()) + " elements")) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    std::filesystem::remove_all(dir);
}

TEST(TeeSolidModel, ABrokenRingThrowsTheBuildersText)
{
    struct Case {
        TTeePtr (*make)();
        void (*spoil)(TTeeSolidBuilder&);
    } cases[] = {
        {StampedTeeA, [](TTeeSolidBuilder& b) { b.midRing.SetSize(b.M(), 1); }},
        {StampedTeeA, [](TTeeSolidBuilder& b) { b.runZoneStartRing.SetSize(b.M() - 1, b.K() + 1); }},
        {PaddedTeeA, [](TTeeSolidBuilder& b) { b.intersectionRing.At(5, b.K()) = nullptr; }},
    };
    int k = 0;
    for (const Case& c : cases) {
        TTeePtr tee = Solid(c.make(), 2);
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        c.spoil(b);
        EXPECT_EQ(TextOf([&] { b.BuildJunction(); }), "Нарушение дипазона") << k;
        ExpectNodesExist(b.Model());
        ++k;
    }
}

TEST(TeeSolidModel, IntersectionLiesOnBothCylinders)
{
    for (TTeePtr (*make)() : {TeeA, ObliqueTee}) {
        TTeePtr tee = Solid(make(), 2);
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        const CVector3D axis = Normalize(CVector3D(tee->BranchDirection.v[0], tee->BranchDirection.v[1],
                                                   tee->BranchDirection.v[2]));
        auto fromAxis = [&](const CVector3D& p) {
            const float along = p.x * axis.x + p.y * axis.y + p.z * axis.z;
            return (p - axis * along).Length();
        };
        for (int i = 0; i < 96; ++i)
            for (const auto& [column, run, branch] : {std::tuple{0, 0.1495f, 0.1025f}, {6, 0.1625f, 0.1095f}}) {
                const CVector3D p = b.intersectionRing.At(i, column)->coords;
                EXPECT_NEAR(Radius(p), run, Tol) << i;
                EXPECT_NEAR(fromAxis(p), branch, 5e-5f) << i;
                // The branch end ring lies square to the branch axis at its length.
                const CVector3D e = b.branchEndRing.At(i, column)->coords;
                EXPECT_NEAR(fromAxis(e), branch, Tol) << i;
                EXPECT_NEAR(e.x * axis.x + e.y * axis.y + e.z * axis.z, 0.5f, Tol) << i;
            }
    }
}

// The pad zone of the padded tee: the run wall's outer nodes of each row on
// the developed line from the intersection to the pad edge, graded from
// 0.1 sqrt(Rr tr) over the Part's layer count; a pad narrower than 2.1 a is
// one layer.
TEST(TeeSolidModel, PadZoneRowsGradedFromTheIntersection)
{
    constexpr double HalfPi = 1.5707963267948966;
    const double Rr = 0.1625, tr = 0.013, a = 0.1 * std::sqrt(Rr * tr), q = 1.1;
    for (const double w : {0.04, 0.005}) {
        SCOPED_TRACE(w);
        TTeePtr tee = Solid(PaddedTeeA(), 1);
        tee->PadWidth = static_cast<float>(w);
        tee->ReinforcementOption = 1;
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        b.BuildPadEdges();
        b.BuildPadZone();
        const double count = std::trunc(std::log(((q - 1) * w + a) / (q * a)) / std::log(q)) + 1;
        const int n = count >= 1 ? static_cast<int>(count) : 1;
        EXPECT_EQ(n, b.PadLayers());
        EXPECT_EQ(w > 0.01 ? 6 : 1, n);
        const auto flat = [](const CVector3D& p, double& z, double& u) {
            z = p.z;
            u = 0.1625 * (HalfPi - std::atan2(double(p.y), double(p.x)));
        };
        for (int j = 1; j < 8 * b.N(); j += 2) {
            double z0, u0, z1, u1;
            flat(b.intersectionRing.At(j, b.K())->coords, z0, u0);
            flat(b.runZoneStartRing.At(j, b.K())->coords, z1, u1);
            const double length = std::hypot(z1 - z0, u1 - u0), dz = (z1 - z0) / length, du = (u1 - u0) / length;
            std::vector<double> at;
            for (const CGridNode* node : b.Model().nodes) {
                const CVector3D& p = node->coords;
                if (std::fabs(std::hypot(double(p.x), double(p.y)) - Rr) > 1e-6)
                    continue;
                double z, u;
                flat(p, z, u);
                const double along = (z - z0) * dz + (u - u0) * du;
                if (std::fabs((z - z0) * du - (u - u0) * dz) < 1e-6 && along > -1e-7 && along < length + 1e-7)
                    at.push_back(along);
            }
            std::sort(at.begin(), at.end());
            ASSERT_EQ(at.size(), std::size_t(n + 1)) << j;
            if (n > 2) {
                EXPECT_NEAR(at[1] - at[0], a, 2e-6) << j;
                const double ratio = (at[2] - at[1]) / (at[1] - at[0]);
                for (int k = 2; k < n; ++k)
                    EXPECT_NEAR((at[std::size_t(k) + 1] - at[std::size_t(k)]) / (at[std::size_t(k)] - at[std::size_t(k) - 1]),
                                ratio, 1e-3)
                        << j << " layer " << k;
            }
        }
    }
}

namespace {
// The knuckle arc of a row, sampled finely with its own weights: points and
// the length from P0 up to each of them.
struct TSampledArc {
    std::vector<CVector3D> points;
    std::vector<double> lengths;
    TSampledArc(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2)
    {
        constexpr int Samples = 4000;
        const double w = std::sqrt(2.0) / 2.0;
        for (int i = 0; i <= Samples; ++i) {
            const double t = double(i) / Samples, a = (1 - t) * (1 - t), b = 2 * w * t * (1 - t), c = t * t;
            const double d = a + b + c;
            points.push_back((p0 * float(a) + p1 * float(b) + p2 * float(c)) / float(d));
            const std::size_t at = std::size_t(i);
            lengths.push_back(i == 0 ? 0.0 : lengths.back() + (points[at] - points[at - 1]).Length());
        }
    }
    // The length along the arc at the sample nearest to p, and how far p is
    // from it.
    double LengthAt(const CVector3D& p, double& off) const
    {
        std::size_t best = 0;
        off = 1e30;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (const double d = (points[i] - p).Length(); d < off)
                off = d, best = i;
        return lengths[best];
    }
};
} // namespace

// The stamped tee's knuckle: its branch-side and run-side end rings and the
// end of the graded branch zone against their formulas, and every layer's
// next and mid ring at l/L and (2l - 1)/2L of each row's arc length, on a
// square and an oblique branch.
TEST(TeeSolidModel, KnuckleRingsAtTheirFormulasAndArcFractions)
{
    struct TCase {
        bool oblique;
        int mode;
    } cases[] = {{false, 1}, {false, 2}, {true, 2}};
    constexpr double Pi = 3.141592653589793;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oblique << " " << c.mode);
        TTeePtr tee = Solid(c.oblique ? ObliqueTee() : StampedTeeA(), c.mode);
        tee->TeeType = 2;
        tee->NeckRadius = 0.02f;
        TTeeSolidBuilder b(*tee);
        BuildToJunction(b);
        const CGridModel& m = b.Model();
        const int N = b.N(), K = b.K(), L = b.KnuckleLayers();
        ASSERT_EQ(L, 4);
        const double Rr = 0.1625, tr = 0.013, Rri = Rr - tr, Rb = 0.1095, tb = 0.007, Rbi = Rb - tb, k = 0.02;
        const double bx = tee->BranchDirection.v[1], bz = tee->BranchDirection.v[2];
        const double beta = std::asin(bz / std::sqrt(bx * bx + bz * bz));
        const double cb = std::cos(beta), sb = std::sin(beta), tb_ = std::tan(beta);
        const CVector3D ez(0.0f, float(cb), float(sb)), ex(0.0f, float(-sb), float(cb)), ey(1.0f, 0.0f, 0.0f);
        const double h2 = 2.5 * std::sqrt(Rb * tb) + Rb * std::fabs(tb_) + (k + Rri) / cb;
        const double g = Rbi / Rri, e = std::sin(std::asin(g) + (1 - g) * (k + tr) / Rri) * Rri;
        const auto expectColumns = [&](const CNodeGrid& ring, int i, const CVector3D& A, const CVector3D& B,
                                       const char* what) {
            for (int j = 0; j <= K; j += c.mode == 2 && i % 2 ? 2 : 1) {
                const CVector3D at = A + (B - A) * (float(j) / float(K));
                EXPECT_LT((ring.At(i, j)->coords - at).Length(), 5e-5f) << what << " row " << i << " column " << j;
            }
        };
        for (int i = 0; i < 8 * N; ++i) {
            const double phi = i * (Pi / 2) / (2.0 * N), u = std::sin(phi), v = std::cos(phi);
            // The branch's outer cylinder reaching the run cylinder widened
            // by (Rr + k)/Rr; the inner point a wall in towards the axis.
            const double y = std::sqrt(Rr * Rr - Rb * u * Rb * u) * (Rr + k) / Rr;
            const CVector3D B{float(Rb * u), float(y), float(y * tb_ + v * Rb / cb)};
            const CVector3D A = B - CVector3D(float(u), float(-sb * v), float(cb * v)) * float(tb);
            expectColumns(b.branchStartRing, i, A, B, "branch start");
            const auto branchPoint = [&](double rho) {
                return ex * float(rho * v) + ey * float(rho * u) + ez * float(h2);
            };
            expectColumns(b.branchZoneEndRing, i, branchPoint(Rbi), branchPoint(Rb), "branch zone end");
            // The run side: x widened to e u, the inner node on the bore and
            // the outer one on the same radial line.
            const double x = e * u, yi = std::sqrt(Rri * Rri - x * x);
            const double z = yi * tb_ + v * (k + tr + Rbi / cb) / cb;
            const CVector3D Ai{float(x), float(yi), float(z)};
            const CVector3D Bo = Ai * float(Rr / Rri) + CVector3D(0.0f, 0.0f, float(z * (1 - Rr / Rri)));
            expectColumns(b.runZoneStartRing, i, Ai, Bo, "run zone start");
        }
        // Row 0 of the square tee: the branch-side edge at (0, Rr + k, Rb).
        if (!c.oblique) {
            EXPECT_LT((b.branchStartRing.At(0, K)->coords - CVector3D(0.0f, 0.1825f, 0.1095f)).Length(), Tol);
            EXPECT_LT((b.branchStartRing.At(0, 0)->coords - CVector3D(0.0f, 0.1825f, 0.1025f)).Length(), Tol);
        }

        // Layer l's solids start on the ring of layer l - 1 (local node 0
        // at P[r][0]) and hold their mid ring at H[r][0]; the outer column
        // alike. Even rows, every layer.
        const bool quadratic = c.mode == 2;
        const int perRow = K / b.Step(), perLayer = 4 * N * perRow;
        ASSERT_EQ(m.elements.GetCount(), L * perLayer);
        for (int r = 0; r < 8 * N; r += 6) {
            for (const int column : {0, K}) {
                const TSampledArc arc(b.branchStartRing.At(r, column)->coords,
                                      b.intersectionRing.At(r, column)->coords,
                                      b.runZoneStartRing.At(r, column)->coords);
                const double total = arc.lengths.back();
                const int first = (r / 2) * perRow + (column == 0 ? 0 : perRow - 1);
                for (int l = 1; l <= L; ++l) {
                    const CBaseFE* solid = m.GetElement(1 + (l - 1) * perLayer + first);
                    const int pLocal = column == 0 ? 0 : quadratic ? 4 : 1;
                    const int hLocal = column == 0 ? (quadratic ? 12 : 8) : (quadratic ? 16 : 9);
                    double off = 0;
                    const double atP = arc.LengthAt(m.GetNode(solid->nodeNumbers[std::size_t(pLocal)])->coords, off);
                    EXPECT_LT(off, 2e-5) << "row " << r << " column " << column << " layer " << l;
                    EXPECT_NEAR(atP / total, double(l - 1) / L, 2e-3) << "row " << r << " layer " << l;
                    const double atH = arc.LengthAt(m.GetNode(solid->nodeNumbers[std::size_t(hLocal)])->coords, off);
                    EXPECT_LT(off, 2e-5) << "mid row " << r << " column " << column << " layer " << l;
                    EXPECT_NEAR(atH / total, (2.0 * l - 1) / (2.0 * L), 2e-3) << "mid row " << r << " layer " << l;
                }
            }
        }
    }
}

// The pad zone's inner surface and the pad's top: each odd row's bore nodes
// on the developed line from the intersection to the pad edge, graded from
// 0.1 sqrt(Rri tr) in one ratio, and the pad's top nodes radially above the
// run's outer nodes of the row.
TEST(TeeSolidModel, PadZoneBoreRowsAndPadTopsAboveTheRun)
{
    constexpr double HalfPi = 1.5707963267948966;
    const double Rr = 0.1625, tr = 0.013, Rri = Rr - tr, Rp = Rr + 0.007, b0 = 0.1 * std::sqrt(Rri * tr);
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        TTeePtr tee = Solid(PaddedTeeA(), mode);
        tee->PadWidth = 0.04f;
        tee->PadThickness = 0.007f;
        tee->ReinforcementOption = 1; // no second bottom node under the run's outer one
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        b.BuildPadEdges();
        b.BuildPadZone();
        const int n = b.PadLayers();
        ASSERT_EQ(n, 6);
        // Nodes at a radius on row j's developed line, measured at R.
        const auto onRow = [&](int j, int column, double radius, double R) {
            const auto flat = [&](const CVector3D& p) {
                return std::pair<double, double>{p.z, R * (HalfPi - std::atan2(double(p.y), double(p.x)))};
            };
            const auto p0 = flat(b.intersectionRing.At(j, column)->coords);
            const auto p1 = flat(b.runZoneStartRing.At(j, column)->coords);
            const double length = std::hypot(p1.first - p0.first, p1.second - p0.second);
            const double dz = (p1.first - p0.first) / length, du = (p1.second - p0.second) / length;
            std::vector<double> at;
            for (const CGridNode* node : b.Model().nodes) {
                const CVector3D& p = node->coords;
                if (std::fabs(std::hypot(double(p.x), double(p.y)) - radius) > 1e-6)
                    continue;
                const auto f = flat(p);
                const double along = (f.first - p0.first) * dz + (f.second - p0.second) * du;
                if (std::fabs((f.first - p0.first) * du - (f.second - p0.second) * dz) < 1e-6 && along > -1e-7 &&
                    along < length + 1e-7)
                    at.push_back(along);
            }
            std::sort(at.begin(), at.end());
            return at;
        };
        for (int j = 1; j < 8 * b.N(); j += 2) {
            const std::vector<double> bore = onRow(j, 0, Rri, Rri);
            ASSERT_EQ(bore.size(), std::size_t(n + 1)) << j;
            EXPECT_NEAR(bore[1] - bore[0], b0, 2e-6) << j;
            const double ratio = (bore[2] - bore[1]) / (bore[1] - bore[0]);
            for (int k = 2; k < n; ++k)
                EXPECT_NEAR((bore[std::size_t(k) + 1] - bore[std::size_t(k)]) / (bore[std::size_t(k)] - bore[std::size_t(k) - 1]),
                            ratio, 1e-3)
                    << j << " layer " << k;
            // The pad's top, developed at Rr, sits over the run's outer row.
            const std::vector<double> outer = onRow(j, b.K(), Rr, Rr), top = onRow(j, b.K(), Rp, Rr);
            ASSERT_EQ(outer.size(), std::size_t(n + 1)) << j;
            ASSERT_EQ(top.size(), outer.size()) << j;
            for (std::size_t k = 0; k < top.size(); ++k)
                EXPECT_NEAR(top[k], outer[k], 2e-6) << j << " node " << k;
        }
    }
}

namespace {
// A local node's place: ring 0 current, 1 next, 2 mid; row and column
// offsets from the element's first row r and column c.
struct TAt {
    int ring, dr, dc;
};
// The orders of a layer's solids running from the current ring to the next
// one (the knuckle and the pad zone): the 20-node hexahedron, the 16-node
// solid's eight places (each at c, then c + 1), and the wedges beside a
// vanished flank at r + 2 (A) or at r (B).
constexpr TAt kLayerHex20[20] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 2}, {1, 2, 2},
                                 {0, 2, 2}, {0, 0, 1}, {1, 0, 1}, {1, 2, 1}, {0, 2, 1}, {2, 0, 0}, {1, 1, 0},
                                 {2, 2, 0}, {0, 1, 0}, {2, 0, 2}, {1, 1, 2}, {2, 2, 2}, {0, 1, 2}};
constexpr TAt kLayerHex16[8] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {2, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}};
constexpr TAt kWedgeA15[15] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 2}, {0, 2, 2}, {0, 0, 1}, {1, 0, 1},
                               {0, 2, 1}, {2, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 2}, {1, 1, 2}, {0, 1, 2}};
constexpr TAt kWedgeB15[15] = {{0, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 2}, {1, 2, 2}, {0, 2, 2}, {0, 0, 1}, {1, 2, 1},
                               {0, 2, 1}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}, {1, 1, 2}, {2, 2, 2}, {0, 1, 2}};
constexpr TAt kWedgeA12[6] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {2, 0, 0}, {1, 1, 0}, {0, 1, 0}};
constexpr TAt kWedgeB12[6] = {{0, 0, 0}, {1, 2, 0}, {0, 2, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}};

// The element's node numbers against the order, read from the rings.
void ExpectOrder(const CBaseFE& e, const TAt* order, int places, bool quadratic, const CNodeGrid* const rings[3],
                 int r, int c)
{
    std::vector<std::int32_t> want;
    for (int q = 0; q < places; ++q) {
        const TAt& at = order[q];
        for (int d = 0; d < (quadratic ? 1 : 2); ++d)
            want.push_back(rings[at.ring]->At(r + at.dr, c + at.dc + d)->GetPosition());
    }
    ASSERT_EQ(e.nodeNumbers.size(), want.size()) << "row " << r << " column " << c;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(e.nodeNumbers[i], want[i]) << "row " << r << " column " << c << " local " << i;
}
} // namespace

// The local node orders of the knuckle's last layer (hexahedra and the
// equal tee's wedges) and of a one-layer pad zone (run wall and pad), in
// both element orders.
TEST(TeeSolidModel, KnuckleAndPadSolidsTakeTheirNodesInOrder)
{
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const bool quadratic = mode == 2;
        {
            TTeePtr tee = Solid(EqualStampedTee(), mode);
            TTeeSolidBuilder b(*tee);
            BuildToJunction(b);
            const int N = b.N(), K = b.K(), s = b.Step(), perLayer = 4 * N * (K / s);
            const CNodeGrid* rings[3] = {&b.currentRing, &b.nextRing, &b.midRing};
            int e = 1 + (b.KnuckleLayers() - 1) * perLayer;
            for (int r = 0; r <= 8 * N - 2; r += 2)
                for (int c = 0; c < K; c += s) {
                    const CBaseFE& solid = *b.Model().GetElement(e++);
                    const bool a = r == 2 * N - 2 || r == 6 * N - 2, bSide = r == 2 * N || r == 6 * N;
                    if (a)
                        ExpectOrder(solid, quadratic ? kWedgeA15 : kWedgeA12, quadratic ? 15 : 6, quadratic, rings, r,
                                    c);
                    else if (bSide)
                        ExpectOrder(solid, quadratic ? kWedgeB15 : kWedgeB12, quadratic ? 15 : 6, quadratic, rings, r,
                                    c);
                    else
                        ExpectOrder(solid, quadratic ? kLayerHex20 : kLayerHex16, quadratic ? 20 : 8, quadratic, rings,
                                    r, c);
                }
        }
        {
            TTeePtr tee = Solid(PaddedTeeA(), mode);
            tee->PadWidth = 0.005f; // one layer: from the intersection to the pad edge
            tee->ReinforcementOption = 1;
            TTeeSolidBuilder b(*tee);
            BuildToJunction(b);
            ASSERT_EQ(b.PadLayers(), 1);
            const int N = b.N(), K = b.K(), P = b.P(), s = b.Step();
            const CNodeGrid* wall[3] = {&b.intersectionRing, &b.runZoneStartRing, &b.midRing};
            const CNodeGrid* pad[3] = {&b.padInnerEdge, &b.padOuterEdge, &b.midPadRing};
            int e = 1;
            for (int r = 0; r <= 8 * N - 2; r += 2) {
                for (int c = 0; c < K; c += s)
                    ExpectOrder(*b.Model().GetElement(e++), quadratic ? kLayerHex20 : kLayerHex16, quadratic ? 20 : 8,
                                quadratic, wall, r, c);
                for (int c = 0; c < P; c += s)
                    ExpectOrder(*b.Model().GetElement(e++), quadratic ? kLayerHex20 : kLayerHex16, quadratic ? 20 : 8,
                                quadratic, pad, r, c);
            }
            EXPECT_EQ(e - 1, b.Model().elements.GetCount());
        }
    }
}

// The branch zones' orders: the graded zone starts its corner cycle on the
// next ring, the straight zone on the current one; both orders, the last
// layer of each zone.
TEST(TeeSolidModel, BranchSolidsTakeTheirNodesInOrder)
{
    // Graded: Q, P, P, Q round the corners; straight: P, P, Q, Q.
    constexpr TAt kGraded20[20] = {{1, 0, 0}, {0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 2}, {0, 0, 2}, {0, 2, 2},
                                   {1, 2, 2}, {1, 0, 1}, {0, 0, 1}, {0, 2, 1}, {1, 2, 1}, {2, 0, 0}, {0, 1, 0},
                                   {2, 2, 0}, {1, 1, 0}, {2, 0, 2}, {0, 1, 2}, {2, 2, 2}, {1, 1, 2}};
    constexpr TAt kStraight20[20] = {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0}, {0, 0, 2}, {0, 2, 2}, {1, 2, 2},
                                     {1, 0, 2}, {0, 0, 1}, {0, 2, 1}, {1, 2, 1}, {1, 0, 1}, {0, 1, 0}, {2, 2, 0},
                                     {1, 1, 0}, {2, 0, 0}, {0, 1, 2}, {2, 2, 2}, {1, 1, 2}, {2, 0, 2}};
    constexpr TAt kBranch16[8] = {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0},
                                  {0, 1, 0}, {2, 2, 0}, {1, 1, 0}, {2, 0, 0}};
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const bool quadratic = mode == 2;
        TTeePtr tee = Solid(TeeA(), mode);
        TTeeSolidBuilder b(*tee);
        BuildToJunction(b);
        b.BuildTransition();
        const int N = b.N(), K = b.K(), s = b.Step(), perLayer = 4 * N * (K / s);
        const CNodeGrid* rings[3] = {&b.currentRing, &b.nextRing, &b.midRing};
        for (const bool straight : {false, true}) {
            SCOPED_TRACE(straight ? "straight" : "graded");
            if (straight)
                b.BuildStraightBranch();
            else
                b.BuildGradedBranch();
            int e = b.Model().elements.GetCount() - perLayer + 1;
            ASSERT_EQ(b.nextRing.At(0, 0), (straight ? b.branchEndRing : b.branchZoneEndRing).At(0, 0));
            for (int r = 0; r <= 8 * N - 2; r += 2)
                for (int c = 0; c < K; c += s)
                    ExpectOrder(*b.Model().GetElement(e++),
                                quadratic ? (straight ? kStraight20 : kGraded20) : kBranch16, quadratic ? 20 : 8,
                                quadratic, rings, r, c);
        }
    }
}
