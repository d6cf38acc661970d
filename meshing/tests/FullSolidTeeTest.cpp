// The whole solid tee through the shared mesh check: its counts, materials,
// the closed mesh of every variant of its settings, its supports and its
// load variants.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "FullSolidTee.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "TeeModelDispatch.h"
#include "TeeEndMomentCases.h"
#include "TextError.h"
#include "WeldSeamTee.h"

namespace {
std::unique_ptr<TOrvTroinik> WeldedTee(int form)
{
    auto tee = std::make_unique<TOrvTroinik>();
    tee->TeeType = 0;
    tee->RunOuterDiameter = 0.325f;
    tee->RunWallThickness = 0.013f;
    tee->BranchOuterDiameter = 0.219f;
    tee->BranchWallThickness = 0.007f;
    tee->AutoMesh = 1;
    tee->ModelForm = form;
    tee->TeeLayerCount2 = 3;
    tee->CalcOptions.kind = 0;
    return tee;
}

std::unique_ptr<CGridModel> Build(TOrvTroinik& tee, const STAC_LOAD3* load = nullptr)
{
    return std::unique_ptr<CGridModel>(tee.BuildSolidModel(load));
}

void ExpectSound(const CGridModel& model, const char* what)
{
    const TMeshReport report = CheckMesh(model);
    EXPECT_GT(report.minJacobian, 0.0) << what;
    EXPECT_EQ(0, report.coincident) << what;
    EXPECT_EQ(0, report.unused) << what;
    EXPECT_EQ(0, report.overShared) << what;
    EXPECT_EQ(0, report.openEdges) << what;
    EXPECT_GT(report.boundaryFaces, 0) << what;
}

// The builder up to the zone boundary: the skeleton rings every region
// starts from.
void BuildSkeleton(TFullSolidTee& b)
{
    b.CheckInput();
    b.Setup();
    b.BuildRings();
    b.ZoneSize();
    b.BuildZoneBoundary();
}
} // namespace

TEST(FullSolidTee, CountsOfTheMeshSettings)
{
    struct TCase {
        float s1;
        int cT, rows;
    } cases[] = {{0.004f, 16, 129}, {0.006f, 12, 97}};
    for (const TCase& c : cases) {
        auto tee = WeldedTee(1);
        tee->RunOuterDiameter = tee->BranchOuterDiameter = 0.2f;
        tee->RunWallThickness = 0.006f;
        tee->BranchWallThickness = c.s1;
        TFullSolidTee b(*tee, nullptr);
        EXPECT_EQ(c.cT, b.cT);
        EXPECT_EQ(c.rows, b.Rows());
    }
    // Three wall layers: 20-node rings hold 7 nodes on corner rows and 4 on
    // mid-side rows; 16-node rings 4 on every row.
    for (int form : {1, 2}) {
        auto tee = WeldedTee(form);
        TFullSolidTee b(*tee, nullptr);
        b.Setup();
        b.BuildRings();
        for (int row : {0, 1}) {
            int held = 0;
            for (int c = 0; c <= b.N; ++c)
                held += b.branchEnd.At(row, c) != nullptr ? 1 : 0;
            EXPECT_EQ(form == 2 ? (row == 0 ? 7 : 4) : 4, held) << form << " " << row;
        }
        EXPECT_EQ(b.branchEnd.At(0, 0), b.branchEnd.At(b.Rows() - 1, 0));
    }
    // Odd own counts are raised to even ones.
    auto own = WeldedTee(1);
    own->AutoMesh = 0;
    own->CircumferentialDivisions = 9;
    EXPECT_EQ(10, TFullSolidTee(*own, nullptr).cT);
}

// The brick type by model form, heat or stress model and integration sign.
TEST(FullSolidTee, TheBrickTypeByFormKindAndSign)
{
    struct TCase {
        int form, kind, sign;
        int code, in1, in2, points;
    } cases[] = {{2, 0, 0, 20846, 333, 333, 27}, {2, 2, 1, 20841, -333, 333, 27}, {1, 0, 1, 16846, -332, 332, 18},
                 {1, 2, 0, 16841, 332, 332, 18}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.form) + " " + std::to_string(c.kind) + " " + std::to_string(c.sign));
        auto tee = WeldedTee(c.form);
        tee->CalcOptions.kind = c.kind;
        tee->CalcOptions.IntegrationSignFlag = c.sign;
        TFullSolidTee b(*tee, nullptr);
        b.Setup();
        ASSERT_EQ(1, b.frame.model->elementTypes.GetCount());
        const CElementType* type = b.frame.model->elementTypes.GetAt(0);
        EXPECT_EQ(c.code, type->code);
        EXPECT_EQ(c.in1, type->IN1);
        EXPECT_EQ(c.in2, type->IN2);
        EXPECT_EQ(c.points, type->pointCount);
    }
}

TEST(FullSolidTee, ZoneSizesAndRingCounts)
{
    // A run wall ratio just over a quarter takes the thick sizes.
    float cX = 0, cU = 0;
    TeeZoneSize(0, false, 0.1f, 0.05f, 0.05f, 0.0f, 0.0f, 0.0f, cX, cU);
    EXPECT_FLOAT_EQ(0.1f, cX);
    EXPECT_NEAR(std::asin(0.5) + 3.141592653589793 / 4.0, cU, 1e-6);
    auto thick = WeldedTee(1);
    thick->RunWallThickness = 0.2501f * thick->RunOuterDiameter;
    TFullSolidTee t(*thick, nullptr);
    t.ZoneSize();
    EXPECT_FLOAT_EQ(t.r + t.r, t.cX);
    // Thin: 2.5 sqrt(R s) beyond the branch; the pad widens both.
    TeeZoneSize(1, true, 0.1625f, 0.1095f, 0.013f, 0.0f, 0.04f, 0.0f, cX, cU);
    EXPECT_NEAR(0.1095 + 2.5 * std::sqrt(0.1625 * 0.013) + 0.04, cX, 1e-6);
    // Default grading: 13 rings over 25 first sizes; a ratio of 1 gives one.
    EXPECT_EQ(13, TeeGradedRingCount(1.1f, 0.01f, 0.25f));
    EXPECT_EQ(1, TeeGradedRingCount(1.0f, 0.01f, 0.25f));
}

// The zone's half length and half angle by construction and wall: thick
// when either raw wall ratio is over a quarter; the lining leaves that
// choice alone but thickens s under the root.
TEST(FullSolidTee, ZoneSizeOfEveryConstructionAndWall)
{
    constexpr double Pi = 3.141592653589793;
    const double R = 0.1625, r = 0.1095, w = 0.04, rho = 0.02, b = 10.0 * Pi / 180.0;
    struct TCase {
        int construction;
        double runWall, liningThickness;
        bool thin;
    } cases[] = {{0, 0.013, 0, true},      {1, 0.013, 0, true},      {2, 0.013, 0, true},
                 {0, 0.08125, 0, true},    {0, 0.0813, 0, false},   {1, 0.0813, 0, false},
                 {2, 0.0813, 0, false},    {0, 0.013, 0.003, true}, {0, 0.0800, 0.01, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.construction) + " " + std::to_string(c.runWall));
        auto tee = WeldedTee(1);
        tee->TeeType = c.construction;
        tee->RunWallThickness = static_cast<float>(c.runWall);
        tee->BranchSkewAngle = 10.0f;
        tee->PadWidth = static_cast<float>(w);
        tee->NeckRadius = static_cast<float>(rho);
        tee->HasExtraLayer = c.liningThickness > 0 ? 1 : 0;
        tee->RunLayerThickness = static_cast<float>(c.liningThickness);
        TFullSolidTee t(*tee, nullptr);
        t.ZoneSize();
        const double s = c.runWall + c.liningThickness, decay = 2.5 * std::sqrt(R * s);
        const double pad = c.construction == 1 ? w : 0.0, half = c.construction == 2 ? 0.5 * rho : 0.0;
        const double cX = r / std::cos(b) + (c.thin ? decay : r) + pad + half;
        const double cU = std::asin(r / R) + (c.thin ? decay / R : Pi / 4.0) + pad / R;
        EXPECT_NEAR(cX, t.cX, 2e-6);
        EXPECT_NEAR(cU, t.cU, 2e-6);
        EXPECT_NEAR(R * std::tan(b) + cX, t.zMax, 2e-6);
        EXPECT_NEAR(R * std::tan(b) - cX, t.zMin, 2e-6);
    }
}

namespace {
// A node's developed place on the run cylinder of radius a: z, and the arc
// from the top line, positive towards +X.
struct TFlat {
    double z, u;
};
TFlat Flat(double a, const CVector3D& p)
{
    // The angle taken from below the run's bottom line, so that the flanks
    // of an equal tee, at the height of the run axis, stay continuous.
    double phi = std::atan2(double(p.y), double(p.x));
    if (phi < -1.5707963267948966)
        phi += 2.0 * 3.141592653589793;
    return {p.z, a * (1.5707963267948966 - phi)};
}

// The run reinforcement zone of a 20-node tee, one row of one surface at a
// time: the chain of node numbers from the zone's inner ring to its boundary
// ring, the ring after ring steps read off the elements' corner lines, and
// the mid ring node of each step of an even row inside.
struct TRunZoneRows {
    std::vector<std::vector<std::int32_t>> inner, outer;
    std::vector<std::vector<std::int32_t>> innerMid;
};

// The positions of a zone brick that step from the previous ring to the
// next: inside on the corner row and on the mid-side row, outside likewise,
// and the mid ring node of the corner row inside.
struct TZoneSteps {
    int in[2], inOdd[2], out[2], outOdd[2], mid[2];
};
// The tee without seams: P r -> U r is 0 -> 1 inside, 4 -> 5 outside, and
// P r+1 -> U r+1 is 15 -> 13 and 19 -> 17; M r at 12.
constexpr TZoneSteps SolidZoneSteps = {{0, 1}, {15, 13}, {4, 5}, {19, 17}, {0, 12}};
// The tee with seams: P k -> N k is 3 -> 0 inside, 7 -> 4 outside, and
// P k+1 -> N k+1 is 14 -> 12 and 18 -> 16; M k at 15.
constexpr TZoneSteps SeamZoneSteps = {{3, 0}, {14, 12}, {7, 4}, {18, 16}, {3, 15}};

// The builder stands before its run zone.
TRunZoneRows WalkRunZone(TFullSolidTee& b, const TZoneSteps& at = SolidZoneSteps)
{
    const int rows = 8 * b.cT;
    std::vector<std::int32_t> startIn(rows), startOut(rows), endIn(rows), endOut(rows);
    for (int j = 0; j < rows; ++j) {
        startIn[j] = b.zoneInner.At(j, 0)->GetPosition();
        startOut[j] = b.zoneInner.At(j, b.N)->GetPosition();
        endIn[j] = b.boundary.At(j, 0)->GetPosition();
        endOut[j] = b.boundary.At(j, b.N)->GetPosition();
    }
    const int before = b.frame.model->elements.GetCount();
    b.BuildRunZone();
    std::map<std::int32_t, std::int32_t> inEven, inOdd, outEven, outOdd, midOf;
    for (int e = before; e < b.frame.model->elements.GetCount(); ++e) {
        const auto& n = b.frame.model->elements.GetAt(e)->nodeNumbers;
        inEven[n[at.in[0]]] = n[at.in[1]];
        inOdd[n[at.inOdd[0]]] = n[at.inOdd[1]];
        outEven[n[at.out[0]]] = n[at.out[1]];
        outOdd[n[at.outOdd[0]]] = n[at.outOdd[1]];
        midOf[n[at.mid[0]]] = n[at.mid[1]];
    }
    TRunZoneRows result;
    const auto walk = [](const std::map<std::int32_t, std::int32_t>& next, std::int32_t from, std::int32_t to) {
        std::vector<std::int32_t> chain{from};
        while (chain.back() != to && chain.size() < 1000) {
            const auto it = next.find(chain.back());
            if (it == next.end())
                break;
            chain.push_back(it->second);
        }
        return chain;
    };
    for (int j = 0; j < rows; ++j) {
        const bool even = j % 2 == 0;
        result.inner.push_back(walk(even ? inEven : inOdd, startIn[j], endIn[j]));
        result.outer.push_back(walk(even ? outEven : outOdd, startOut[j], endOut[j]));
        std::vector<std::int32_t> mids;
        if (even)
            for (std::size_t k = 0; k + 1 < result.inner.back().size(); ++k)
                mids.push_back(midOf[result.inner.back()[k]]);
        result.innerMid.push_back(mids);
    }
    return result;
}

TRunZoneRows RunZoneRows(TFullSolidTee& b)
{
    b.BuildJunction();
    return WalkRunZone(b);
}

// The ring count of the zone from its corner row at 45 degrees round the
// branch: the boundary's element length e against the first size c0.
int ExpectedRingCount(TFullSolidTee& b, double c0)
{
    const double R = b.R;
    const TFlat i = Flat(R, b.zoneInner.At(b.cT, b.N)->coords), o = Flat(R, b.boundary.At(b.cT, b.N)->coords);
    const double D = std::hypot(i.z - o.z, i.u - o.u);
    const double e = 2.0 * b.cU * R / b.cT;
    const double count = std::trunc(std::log(e / c0) / std::log((D - c0) / (D - e))) + 1.0;
    return std::isfinite(count) && count > 0.0 ? static_cast<int>(count) : 1;
}

// Every node of a row's chain lies on its radius and on the developed
// straight line from the first to the last; the steps start at first and
// grow by one ratio. Answers the ratio.
double ExpectRowOnItsLine(const CGridModel& model, const std::vector<std::int32_t>& chain, double a, double first,
                          const std::string& what)
{
    const TFlat p0 = Flat(a, model.GetNode(chain.front())->coords);
    const TFlat p1 = Flat(a, model.GetNode(chain.back())->coords);
    const double length = std::hypot(p1.z - p0.z, p1.u - p0.u);
    const double dz = (p1.z - p0.z) / length, du = (p1.u - p0.u) / length;
    std::vector<double> steps;
    TFlat last = p0;
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const CVector3D& at = model.GetNode(chain[k])->coords;
        EXPECT_NEAR(std::hypot(double(at.x), double(at.y)), a, 2e-6) << what << " node " << k;
        const TFlat f = Flat(a, at);
        EXPECT_NEAR((f.z - p0.z) * du - (f.u - p0.u) * dz, 0.0, 2e-6) << what << " node " << k;
        steps.push_back(std::hypot(f.z - last.z, f.u - last.u));
        last = f;
    }
    EXPECT_NEAR(steps.front(), first, 2e-6 + 1e-4 * first) << what;
    const double ratio = steps.size() > 1 ? steps[1] / steps[0] : 1.0;
    for (std::size_t k = 1; k < steps.size(); ++k)
        EXPECT_NEAR(steps[k] / steps[k - 1], ratio, 2e-4) << what << " step " << k;
    return ratio;
}
// The ratio q of n steps from first that fill the length, by bisection.
double RatioFilling(int n, double first, double length)
{
    const auto sum = [&](double q) {
        double total = 0, step = first;
        for (int k = 0; k < n; ++k, step *= q)
            total += step;
        return total;
    };
    double lo = 1e-3, hi = 10.0;
    for (int i = 0; i < 200; ++i)
        (sum(0.5 * (lo + hi)) < length ? lo : hi) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
}
} // namespace

// The rows of the run zone: straight lines of the developed run surface
// from the junction's ring out to the zone boundary, graded from the first
// size of the tee's construction.
TEST(FullSolidTee, RunZoneRowsAreGradedStraightLines)
{
    const double R = 0.1625, s = 0.013;
    struct TCase {
        const char* name;
        int construction;
        bool equal;
    } cases[] = {{"welded", 0, false}, {"forged", 2, false}, {"forged equal", 2, true}, {"padded", 1, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto tee = WeldedTee(2);
        tee->TeeType = c.construction;
        tee->NeckRadius = 0.02f;
        tee->PadWidth = 0.04f;
        tee->PadThickness = 0.007f;
        tee->TeeLayerCount4 = 2;
        if (c.equal) {
            tee->BranchOuterDiameter = 0.325f;
            tee->BranchWallThickness = 0.013f;
        }
        TFullSolidTee b(*tee, nullptr);
        const TRunZoneRows rows = RunZoneRows(b);
        const CGridModel& model = *b.frame.model;
        // The forged tee's first size: a quarter of the transition arc.
        const double arc = 3.141592653589793 * 0.02 / 2.0 / 4.0;
        double c0 = c.construction == 0 ? 0.1 * std::sqrt(R * s) : arc;
        // The padded tee's zone goes on from the step before the last of
        // the pad's grading of row 0: six rings over the pad width.
        double padIn = 0;
        if (c.construction == 1) {
            const double aO = 0.1 * std::sqrt(R * s), aI = 0.1 * std::sqrt(s * (R - s));
            const TFlat i0 = Flat(R - s, b.intersection.At(0, 0)->coords), e0 = Flat(R - s, b.padEdge.At(0, 0)->coords);
            const TFlat iN = Flat(R, b.intersection.At(0, b.N)->coords), eN = Flat(R, b.padEdge.At(0, b.N)->coords);
            c0 = aO * std::pow(RatioFilling(6, aO, std::hypot(eN.z - iN.z, eN.u - iN.u)), 4);
            padIn = aI * std::pow(RatioFilling(6, aI, std::hypot(e0.z - i0.z, e0.u - i0.u)), 4);
        }
        const int n = ExpectedRingCount(b, c0);
        ASSERT_GT(n, 2);
        std::set<float> firstSizes;
        for (int j = 0; j < 8 * b.cT; ++j) {
            const std::string row = "row " + std::to_string(j);
            ASSERT_EQ(rows.inner[j].size(), std::size_t(n + 1)) << row;
            ASSERT_EQ(rows.outer[j].size(), std::size_t(n + 1)) << row;
            double firstIn = 0.1 * std::sqrt(s * (R - s)), firstOut = c0;
            if (c.construction == 2)
                firstIn = firstOut = c.equal ? arc : double(b.arcOut[j]) / 4.0;
            if (c.construction == 1)
                firstIn = padIn;
            firstSizes.insert(static_cast<float>(firstOut));
            ExpectRowOnItsLine(model, rows.inner[j], R - s, firstIn, row + " inside");
            ExpectRowOnItsLine(model, rows.outer[j], R, firstOut, row + " outside");
            // The mid ring halves each step inside.
            for (std::size_t k = 0; k < rows.innerMid[j].size(); ++k) {
                const TFlat a = Flat(R - s, model.GetNode(rows.inner[j][k])->coords);
                const TFlat u = Flat(R - s, model.GetNode(rows.inner[j][k + 1])->coords);
                const TFlat m = Flat(R - s, model.GetNode(rows.innerMid[j][k])->coords);
                EXPECT_NEAR(m.z, 0.5 * (a.z + u.z), 2e-6) << row;
                EXPECT_NEAR(m.u, 0.5 * (a.u + u.u), 2e-6) << row;
            }
        }
        // Unequal diameters start every row at its own arc division.
        EXPECT_EQ(firstSizes.size() > 1, c.construction == 2 && !c.equal);
    }

    // A first size beyond the corner distance, or a corner distance below
    // the boundary's element length (two elements a quarter), leaves one
    // ring: the zone's inner ring joined straight to its boundary, the mid
    // ring half-way.
    for (const int quarter : {0, 2}) {
        SCOPED_TRACE(quarter);
        auto tee = WeldedTee(2);
        if (quarter != 0) {
            tee->AutoMesh = 0;
            tee->CircumferentialDivisions = quarter;
            tee->GrowthRatio = 1.1f;
            tee->ElementSizeFactor = 0.1f;
            tee->NeckDivisions = 4;
        }
        TFullSolidTee b(*tee, nullptr);
        b.BuildJunction();
        const TFlat from = Flat(R, b.zoneInner.At(b.cT, b.N)->coords), to = Flat(R, b.boundary.At(b.cT, b.N)->coords);
        if (quarter == 0)
            b.f = 6.0f;
        else
            ASSERT_LT(std::hypot(to.z - from.z, to.u - from.u), 2.0 * b.cU * R / b.cT);
        ASSERT_EQ(1, ExpectedRingCount(b, b.f * std::sqrt(R * s)));
        const int elements = b.frame.model->elements.GetCount();
        b.BuildRunZone();
        ASSERT_EQ(b.frame.model->elements.GetCount() - elements, 4 * b.cT * 3);
        for (int e = elements; e < b.frame.model->elements.GetCount(); e += 3) {
            const auto& nodes = b.frame.model->elements.GetAt(e)->nodeNumbers;
            const int r = 2 * ((e - elements) / 3);
            EXPECT_EQ(nodes[0], b.zoneInner.At(r, 0)->GetPosition());
            EXPECT_EQ(nodes[1], b.boundary.At(r, 0)->GetPosition());
            const TFlat a = Flat(R - s, b.zoneInner.At(r, 0)->coords), u = Flat(R - s, b.boundary.At(r, 0)->coords);
            const TFlat m = Flat(R - s, b.frame.model->GetNode(nodes[12])->coords);
            EXPECT_NEAR(m.z, 0.5 * (a.z + u.z), 2e-6) << r;
            EXPECT_NEAR(m.u, 0.5 * (a.u + u.u), 2e-6) << r;
        }
    }
}

// The tee with weld seams steps the inner line of each zone row in
// proportion to its outer line: every ring of the zone cuts both lines at
// the same fraction of their lengths.
TEST(WeldSeamTee, RunZoneInnerLineFollowsTheOuter)
{
    for (int construction : {0, 2}) {
        SCOPED_TRACE(construction);
        auto tee = WeldedTee(2);
        tee->TeeType = construction;
        tee->NeckRadius = 0.02f;
        tee->TeeLayerCount1 = 3;
        tee->Seams[0] = tee->Seams[2] = CTrnShov(0.003f, 0.003f, 0.0f);
        tee->Seams[1] = tee->Seams[3] = CTrnShov(0.008f, 0.008f, 0.002f);
        TWeldSeamTee b(*tee, nullptr);
        b.CheckWeldInput();
        b.SetupWeld();
        b.BuildSeamRings();
        if (construction == 2) {
            b.BuildZone();
            b.BuildTransition(false);
            b.zoneInner.Assign(b.runTransition);
        } else {
            b.BuildWeldBlock();
            b.BuildZone();
            b.zoneInner.Assign(b.runToe);
        }
        const TRunZoneRows rows = WalkRunZone(b, SeamZoneSteps);
        const CGridModel& model = *b.frame.model;
        const double R = b.R, Ri = b.R - b.s;
        for (int j = 0; j < 8 * b.cT; ++j) {
            ASSERT_GT(rows.outer[j].size(), 3u) << j;
            ASSERT_EQ(rows.inner[j].size(), rows.outer[j].size()) << j;
            const auto fractions = [&](const std::vector<std::int32_t>& chain, double a) {
                const TFlat p0 = Flat(a, model.GetNode(chain.front())->coords);
                const TFlat p1 = Flat(a, model.GetNode(chain.back())->coords);
                std::vector<double> f;
                for (const std::int32_t node : chain) {
                    const TFlat at = Flat(a, model.GetNode(node)->coords);
                    f.push_back(std::hypot(at.z - p0.z, at.u - p0.u) / std::hypot(p1.z - p0.z, p1.u - p0.u));
                }
                return f;
            };
            const std::vector<double> in = fractions(rows.inner[j], Ri), out = fractions(rows.outer[j], R);
            for (std::size_t k = 1; k + 1 < in.size(); ++k)
                EXPECT_NEAR(in[k], out[k], 2e-5) << "row " << j << " ring " << k;
        }
    }
}

TEST(FullSolidTee, WeldedMeshesAreClosedAndSound)
{
    struct TCase {
        const char* what;
        int form;
        std::function<void(TOrvTroinik&)> set;
    } cases[] = {
        {"16-node", 1, [](TOrvTroinik&) {}},
        {"20-node", 2, [](TOrvTroinik&) {}},
        {"lining", 2, [](TOrvTroinik& t) { t.HasExtraLayer = 1; }},
        {"inclined", 1, [](TOrvTroinik& t) { t.BranchSkewAngle = 20.0f; }},
        {"equal", 1, [](TOrvTroinik& t) { t.BranchOuterDiameter = 0.325f; t.BranchWallThickness = 0.013f; }},
        {"short branch", 1, [](TOrvTroinik& t) { t.TeeExtraValue2 = 0.3f; }},
        {"short run", 1, [](TOrvTroinik& t) { t.TeeExtraValue1 = 0.8f; }},
        {"even layers", 1, [](TOrvTroinik& t) { t.TeeLayerCount2 = 2; }},
    };
    for (const TCase& c : cases) {
        auto tee = WeldedTee(c.form);
        c.set(*tee);
        auto model = Build(*tee);
        ASSERT_NE(nullptr, model) << c.what;
        ExpectSound(*model, c.what);
        EXPECT_EQ(1, tee->FullLoading);
    }
}

// gmsh reads every construction's mesh and finds no inverted element: the
// forged tee with its wedges at equal diameters, the bonded pad.
TEST(FullSolidTee, EveryConstructionPassesGmsh)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-solidtee-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct TCase {
        const char* name;
        int construction, form;
        bool equal;
    } cases[] = {{"welded", 0, 2, false}, {"padded", 1, 2, false}, {"forged", 2, 1, false}, {"forged equal", 2, 2, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto tee = WeldedTee(c.form);
        tee->TeeType = c.construction;
        tee->AutoMesh = 0;
        tee->CircumferentialDivisions = 8;
        tee->GrowthRatio = 1.1f;
        tee->ElementSizeFactor = 0.1f;
        tee->NeckDivisions = 4;
        tee->NeckRadius = 0.02f;
        tee->PadWidth = 0.04f;
        tee->PadThickness = 0.007f;
        tee->TeeLayerCount4 = 2;
        tee->ReinforcementOption = 1;
        if (c.equal) {
            tee->BranchOuterDiameter = 0.325f;
            tee->BranchWallThickness = 0.013f;
        }
        auto model = Build(*tee);
        ASSERT_NE(nullptr, model);
        ExpectSound(*model, c.name);
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    std::filesystem::remove_all(dir);
}

TEST(FullSolidTee, PadBondedOrLyingOnTheRun)
{
    for (int form : {1, 2}) {
        for (int bonded : {0, 1}) {
            auto tee = WeldedTee(form);
            tee->TeeType = 1;
            tee->PadWidth = 0.04f;
            tee->PadThickness = 0.007f;
            tee->TeeLayerCount4 = 2;
            tee->ReinforcementOption = bonded;
            auto model = Build(*tee);
            ASSERT_NE(nullptr, model);
            ASSERT_EQ(3, model->materials.GetCount());
            const TMeshReport report = CheckMesh(*model);
            EXPECT_GT(report.minJacobian, 0.0) << form << bonded;
            EXPECT_EQ(0, report.unused) << form << bonded;
            EXPECT_EQ(0, report.overShared) << form << bonded;
            if (bonded == 1) {
                EXPECT_EQ(0, report.coincident) << form;
                EXPECT_EQ(0, report.openEdges) << form;
            } else {
                // Only the pad's bottom lies on the run's outer nodes: a
                // node of its own on every row of the rings between the
                // branch and the edge, and on every mid ring's even rows.
                const int cT = 12, rings = 6;
                EXPECT_EQ((rings - 1) * 8 * cT + rings * 4 * cT, report.coincident) << form;
            }
            int padElements = 0;
            for (int e = 0; e < model->elements.GetCount(); ++e) {
                const CBaseFE* element = model->elements.GetAt(e);
                if (element->GetMaterial() == model->materials.GetAt(2)) {
                    ++padElements;
                    EXPECT_EQ(1, element->GetFlags());
                }
            }
            EXPECT_GT(padElements, 0);
        }
    }
}

TEST(FullSolidTee, ForgedTransitionWithWedgesWhereTheDiametersAreEqual)
{
    for (bool equal : {false, true}) {
        for (int form : {1, 2}) {
            auto tee = WeldedTee(form);
            tee->TeeType = 2;
            tee->NeckRadius = 0.02f;
            if (equal) {
                tee->RunOuterDiameter = tee->BranchOuterDiameter = 0.219f;
                tee->RunWallThickness = tee->BranchWallThickness = 0.008f;
            }
            auto model = Build(*tee);
            ASSERT_NE(nullptr, model);
            ExpectSound(*model, equal ? "forged equal" : "forged");
            ASSERT_EQ(equal ? 2 : 1, model->elementTypes.GetCount());
            int wedges = 0;
            for (int e = 0; e < model->elements.GetCount(); ++e)
                wedges += model->elements.GetAt(e)->GetElementType() == model->elementTypes.GetAt(1) ? 1 : 0;
            if (equal) {
                const CElementType* wedge = model->elementTypes.GetAt(1);
                EXPECT_EQ(form == 2 ? 15636 : 12636, wedge->code);
                EXPECT_EQ(form == 2 ? -53 : -52, wedge->IN1);
                EXPECT_EQ(form == 2 ? 21 : 14, wedge->pointCount);
                // Four row pairs next to the two sides, three layers, four
                // arc divisions.
                EXPECT_EQ(4 * 3 * 4, wedges);
            }
            // The corner points of the arcs are no nodes.
            TFullSolidTee b(*tee, nullptr);
            b.Setup();
            b.BuildRings();
            for (int j = 0; j < 8 * b.cT; j += 5)
                for (const CVector3D& corner : {b.cornerIn[std::size_t(j)], b.cornerOut[std::size_t(j)]})
                    for (int i = 0; i < model->nodes.GetCount(); ++i)
                        ASSERT_GT((model->nodes.GetAt(i)->coords - corner).Length(), 1e-5f) << j;
        }
    }
    auto inclined = WeldedTee(1);
    inclined->TeeType = 2;
    inclined->BranchSkewAngle = 10.0f;
    EXPECT_THROW(Build(*inclined), CTextError);
}

namespace {
// The length along the rational quadratic arc p0, p1, p2 (middle weight
// sqrt(2)/2, a quarter circle for a right-angled corner) up to the sample
// nearest q, as a fraction of the whole, worked out by dense sampling.
double ArcFractionAt(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, const CVector3D& q,
                     double& distance)
{
    const int n = 20000;
    const auto at = [&](double t) {
        const double g = (1 - t) * (1 - t) + std::sqrt(2.0) * t * (1 - t) + t * t;
        const double a = (1 - t) * (1 - t) / g, b = std::sqrt(2.0) * t * (1 - t) / g, c = t * t / g;
        return CVector3D(float(a * p0.x + b * p1.x + c * p2.x), float(a * p0.y + b * p1.y + c * p2.y),
                         float(a * p0.z + b * p1.z + c * p2.z));
    };
    double total = 0, toNearest = 0;
    distance = (at(0) - q).Length();
    CVector3D last = at(0);
    for (int i = 1; i <= n; ++i) {
        const CVector3D point = at(double(i) / n);
        total += (point - last).Length();
        last = point;
        if ((point - q).Length() < distance)
            distance = (point - q).Length(), toNearest = total;
    }
    return toNearest / total;
}
} // namespace

TEST(FullSolidTee, ForgedTransitionOfOneDivision)
{
    for (int form : {1, 2}) {
        SCOPED_TRACE(form);
        auto tee = WeldedTee(form);
        tee->TeeType = 2;
        tee->NeckRadius = 0.02f;
        tee->AutoMesh = 0;
        tee->CircumferentialDivisions = 12;
        tee->GrowthRatio = 1.1f;
        tee->ElementSizeFactor = 0.1f;
        tee->NeckDivisions = 1;
        auto model = Build(*tee);
        ASSERT_NE(nullptr, model);
        ExpectSound(*model, "one division");

        TFullSolidTee b(*tee, nullptr);
        b.CheckInput();
        b.Setup();
        ASSERT_EQ(1, b.nA);
        b.BuildRings();
        b.ZoneSize();
        b.BuildZoneBoundary();
        const int before = b.frame.model->elements.GetCount();
        b.BuildTransition();
        const CGridModel& m = *b.frame.model;
        // One element ring: a row pair per layer, all round.
        ASSERT_EQ(4 * b.cT * 3, m.elements.GetCount() - before);
        // No station between: every node of the ring is on the top ring,
        // the run ring or the mid station.
        std::set<int> allowed;
        for (const CNodeGrid* grid : {&b.transitionTop, &b.runTransition, &b.mid})
            for (int j = 0; j < b.Rows(); ++j)
                for (int c = 0; c <= b.N; ++c)
                    if (grid->At(j, c) != nullptr)
                        allowed.insert(grid->At(j, c)->GetPosition());
        for (int e = before; e < m.elements.GetCount(); ++e)
            for (int node : m.elements.GetAt(e)->nodeNumbers)
                ASSERT_TRUE(allowed.count(node)) << "element " << e << " node " << node;
        // The mid station lies on each arc at half its length.
        for (int j = 0; j < 8 * b.cT; j += 2) {
            for (bool outer : {false, true}) {
                const int c = outer ? b.N : 0;
                double distance = 0;
                const double fraction = ArcFractionAt(
                    b.transitionTop.At(j, c)->coords, outer ? b.cornerOut[std::size_t(j)] : b.cornerIn[std::size_t(j)],
                    b.runTransition.At(j, c)->coords, b.mid.At(j, c)->coords, distance);
                EXPECT_LT(distance, 2e-5) << "row " << j << (outer ? " outside" : " inside");
                EXPECT_NEAR(0.5, fraction, 2e-3) << "row " << j << (outer ? " outside" : " inside");
            }
        }
    }
}

// The forged tee's transition by value: the top ring on the branch at the
// height of the intersection scaled by (R + rho) / R, the run ring at the
// angle asin(k sin t), the branch zone ring at rho + (R - s) + 2.5 sqrt(r s1),
// and the stations at equal lengths of each row's arcs. With equal
// diameters the band has no length at the two sides.
TEST(FullSolidTee, ForgedTransitionRingsAndStationsByValue)
{
    constexpr double Pi = 3.141592653589793;
    for (bool equal : {false, true}) {
        SCOPED_TRACE(equal ? "equal" : "unequal");
        auto tee = WeldedTee(2);
        tee->TeeType = 2;
        tee->NeckRadius = 0.02f;
        if (equal) {
            tee->BranchOuterDiameter = 0.325f;
            tee->BranchWallThickness = 0.013f;
        }
        TFullSolidTee b(*tee, nullptr);
        BuildSkeleton(b);
        b.BuildTransition();
        const double R = 0.1625, s = 0.013, rho = 0.02, r = equal ? 0.1625 : 0.1095, s1 = equal ? 0.013 : 0.007;
        const double Ri = R - s, ri = r - s1, h = rho + Ri + 2.5 * std::sqrt(r * s1);
        const double k = std::sin(std::asin(ri / Ri) + (1.0 - ri / Ri) * (rho + s) / Ri);
        const auto expectAt = [](const CVector3D& got, double x, double y, double z, const std::string& what) {
            EXPECT_NEAR(got.x, x, 3e-6) << what;
            EXPECT_NEAR(got.y, y, 3e-6) << what;
            EXPECT_NEAR(got.z, z, 3e-6) << what;
        };
        const int cT = b.cT, N = b.N;
        for (int j = 0; j < 8 * cT; ++j) {
            const std::string row = "row " + std::to_string(j);
            const double t = j * (Pi / 2.0) / (2.0 * cT), st = std::sin(t), ct = std::cos(t);
            const double scaled = r * st * (R + rho) / R;
            const double y = std::sqrt(std::max(0.0, (R + rho) * (R + rho) - scaled * scaled));
            for (const auto& [c, radius] : {std::pair<int, double>{0, ri}, {N, r}}) {
                const std::string side = c == 0 ? " inside" : " outside";
                expectAt(GridCoordsAt(b.transitionTop, j, c), radius * st, y, radius * ct, row + " top" + side);
                expectAt(GridCoordsAt(b.branchZone, j, c), radius * st, h, radius * ct, row + " branch zone" + side);
            }
            const bool degenerate = equal && (j == 2 * cT || j == 6 * cT);
            EXPECT_EQ(degenerate, b.runTransition.At(j, 0) == b.transitionTop.At(j, 0)) << row;
            EXPECT_EQ(degenerate, b.prev.At(j, N) == b.transitionTop.At(j, N)) << row;
            if (degenerate)
                continue;
            const double phi = std::asin(k * st), z = ct * (ri + rho + s);
            expectAt(GridCoordsAt(b.runTransition, j, 0), Ri * std::sin(phi), Ri * std::cos(phi), z, row + " run in");
            expectAt(GridCoordsAt(b.runTransition, j, N), R * std::sin(phi), R * std::cos(phi), z, row + " run out");
            // The last station before the run ring at 3/4 of each arc, its
            // mid station at 7/8.
            for (int c : {0, N}) {
                const CVector3D& corner = c == 0 ? b.cornerIn[std::size_t(j)] : b.cornerOut[std::size_t(j)];
                const CVector3D& p0 = GridCoordsAt(b.transitionTop, j, c);
                const CVector3D& p2 = GridCoordsAt(b.runTransition, j, c);
                // The stations are found to 1e-5 of length along arcs that
                // near an equal tee's sides are only millimetres long.
                const double length = c == 0 ? b.arcIn[j] : b.arcOut[j], near = 2e-5 + 1e-3 * length;
                double distance = 0;
                const double at = ArcFractionAt(p0, corner, p2, GridCoordsAt(b.prev, j, c), distance);
                EXPECT_NEAR(0.75 * length, at * length, near) << row;
                EXPECT_LT(distance, 2e-5) << row;
                if (j % 2 == 0) {
                    const double half = ArcFractionAt(p0, corner, p2, GridCoordsAt(b.mid, j, c), distance);
                    EXPECT_NEAR(0.875 * length, half * length, near) << row;
                    EXPECT_LT(distance, 2e-5) << row;
                }
            }
        }
    }
}

TEST(FullSolidTee, MaterialsAndTheirStiffenedCopies)
{
    auto tee = WeldedTee(1);
    tee->HasExtraLayer = 1;
    tee->StiffenedEnds = 1;
    tee->StiffeningFactor = 10.0f;
    tee->WallMaterial.colour = 0x00FFFF80;
    tee->LayerMaterial.colour = 0x00FFFF80;
    tee->WallMaterial.properties[CMaterialIso::E] = 200000.0f;
    auto model = Build(*tee);
    ASSERT_EQ(6, model->materials.GetCount());
    const auto material = [&](int i) { return static_cast<const CMaterialIso*>(model->materials.GetAt(i)); };
    EXPECT_FLOAT_EQ(2.0e6f, material(3)->properties[CMaterialIso::E]);
    EXPECT_EQ(0x00C0C060, material(3)->colour);
    EXPECT_EQ(0x00909048, material(5)->colour);
    // The lining layers of the end rings take the stiffened lining copy.
    bool endLining = false;
    for (int e = 0; e < model->elements.GetCount(); ++e)
        endLining = endLining || model->elements.GetAt(e)->GetMaterial() == material(5);
    EXPECT_TRUE(endLining);

    // A forged tee is of the run material, yet its stiffened copies are of
    // the run and the branch record; a plastic analysis adds an elastic copy
    // of the run material, half as bright, and no stiffened ones.
    struct TCase {
        int kind;
        std::vector<float> moduli;
    } cases[] = {{0, {200000.0f, 2.0e6f, 1.5e6f}}, {5, {200000.0f, 200000.0f}}};
    for (const TCase& c : cases) {
        auto forged = WeldedTee(1);
        forged->TeeType = 2;
        forged->NeckRadius = 0.02f;
        forged->StiffenedEnds = 1;
        forged->StiffeningFactor = 10.0f;
        forged->CalcOptions.kind = c.kind;
        forged->WallMaterial.properties[CMaterialIso::E] = 200000.0f;
        forged->WallMaterial.colour = 0x00FFFF80;
        forged->WallMaterial.diagramKind = kDiagramBiso;
        forged->BranchMaterial.properties[CMaterialIso::E] = 150000.0f;
        TFullSolidTee b(*forged, nullptr);
        b.Setup();
        const CGridModel& m = *b.frame.model;
        ASSERT_EQ(c.moduli.size(), std::size_t(m.materials.GetCount())) << c.kind;
        for (std::size_t i = 0; i < c.moduli.size(); ++i)
            EXPECT_FLOAT_EQ(c.moduli[i],
                            static_cast<const CMaterialIso*>(m.materials.GetAt(int(i)))->properties[CMaterialIso::E])
                << c.kind << " " << i;
        if (c.kind == 5) {
            const auto* elastic = static_cast<const CMaterialIso*>(m.materials.GetAt(1));
            EXPECT_EQ(kDiagramLinear, elastic->diagramKind);
            EXPECT_EQ(static_cast<std::int32_t>(DarkenColor(0x00FFFF80, 50)), elastic->colour);
        }
    }
}

TEST(FullSolidTee, LoadVariantsAndSupports)
{
    {
        auto tee = WeldedTee(1);
        auto model = Build(*tee);
        EXPECT_EQ(10, model->loadVariants.GetCount());
    }
    {
        // With the case: one variant, the -Z end fixed and without thrust.
        auto tee = WeldedTee(1);
        tee->P584 = 0;
        STAC_LOAD3 load;
        load.Pressure = 2.0f;
        load.Components[6 + 2] = 1000.0f; // F2.z, ignored at a fixed end
        auto model = Build(*tee, &load);
        ASSERT_EQ(1, model->loadVariants.GetCount());
        int fixed = 0, minusLoaded = 0, plusLoaded = 0;
        const float zMinus = -(4.0f * 0.1625f + 0.1095f);
        for (int i = 0; i < model->nodes.GetCount(); ++i) {
            const CGridNode* node = model->nodes.GetAt(i);
            if (std::fabs(node->coords.z - zMinus) < 1e-5f) {
                ASSERT_NE(nullptr, node->constraints);
                EXPECT_EQ(0.0f, node->constraints->values[0]);
                EXPECT_EQ(0.0f, node->constraints->values[2]);
                ++fixed;
                minusLoaded += node->FindStressLoad(1) != nullptr ? 1 : 0;
            } else if (std::fabs(node->coords.z + zMinus) < 1e-5f) {
                plusLoaded += node->FindStressLoad(1) != nullptr ? 1 : 0;
            }
        }
        EXPECT_GT(fixed, 0);
        EXPECT_EQ(0, minusLoaded);
        EXPECT_EQ(fixed, plusLoaded);
    }
    {
        // Springs at both ends; an infinite stiffness holds them instead.
        for (float ke : {5.0e4f, FLT_MAX}) {
            auto tee = WeldedTee(1);
            tee->P584 = 3;
            tee->P588 = ke;
            auto model = Build(*tee);
            int springs = 0, held = 0;
            for (int i = 0; i < model->nodes.GetCount(); ++i) {
                const CGridNode* node = model->nodes.GetAt(i);
                if (node->stiffnesses != nullptr) {
                    EXPECT_EQ(ke, node->stiffnesses->values[1]);
                    ++springs;
                }
                held += node->constraints != nullptr ? 1 : 0;
            }
            EXPECT_EQ(ke == FLT_MAX ? 0 : 1, springs > 0 ? 1 : 0);
            EXPECT_EQ(ke == FLT_MAX ? 1 : 0, held > 0 ? 1 : 0);
        }
    }
    {
        // The heat model: no variants, the bore at the operating temperature.
        auto tee = WeldedTee(1);
        tee->CalcOptions.kind = 2;
        tee->ModelLoad.TempT = 150.0f;
        auto model = Build(*tee);
        EXPECT_EQ(0, model->loadVariants.GetCount());
        int bore = 0;
        for (int i = 0; i < model->nodes.GetCount(); ++i) {
            const CGridNode* node = model->nodes.GetAt(i);
            if (node->constraints != nullptr) {
                EXPECT_FLOAT_EQ(150.0f, node->constraints->values[0]);
                ++bore;
            }
        }
        EXPECT_GT(bore, 0);
    }
}

// The heat model of a padded tee given a load case: no pressure; exactly
// the bore nodes of run and branch hold the operating temperature of the
// tee's own case; outside, the pad's top layer exchanges heat and the run
// wall under the pad does not.
TEST(FullSolidTee, TheHeatModelHoldsTheBoreAndExchangesOutside)
{
    const double R = 0.1625, s = 0.013, r = 0.1095, s1 = 0.007;
    auto tee = WeldedTee(1);
    tee->TeeType = 1;
    tee->PadWidth = 0.04f;
    tee->PadThickness = 0.007f;
    tee->TeeLayerCount4 = 2;
    tee->CalcOptions.kind = 2;
    tee->ModelLoad.TempT = 150.0f;
    tee->WinklerValue1 = 750.0f;
    tee->WinklerValue2 = 20.0f;
    STAC_LOAD3 load;
    load.Pressure = 3.0f;
    load.TempT = 99.0f;
    auto model = Build(*tee, &load);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(0, model->loadVariants.GetCount());
    int bore = 0;
    for (int i = 0; i < model->nodes.GetCount(); ++i) {
        const CGridNode* node = model->nodes.GetAt(i);
        const CVector3D& p = node->coords;
        const bool run = std::fabs(std::hypot(double(p.x), double(p.y)) - (R - s)) < 1e-6;
        const bool branch = p.y > 0.1 && std::fabs(std::hypot(double(p.x), double(p.z)) - (r - s1)) < 1e-6;
        ASSERT_EQ(run || branch, node->constraints != nullptr) << i;
        if (node->constraints != nullptr) {
            EXPECT_EQ(150.0f, node->constraints->values[0]) << i;
            ++bore;
        }
    }
    EXPECT_GT(bore, 0);
    for (int e = 0; e < model->elements.GetCount(); ++e)
        ASSERT_EQ(nullptr, model->elements.GetAt(e)->FindFacePressure(1, 1)) << e;

    TFullSolidTee b(*tee, &load);
    BuildSkeleton(b);
    const int before = b.frame.model->elements.GetCount();
    b.BuildPad();
    int padTop = 0;
    for (int e = before; e < b.frame.model->elements.GetCount(); ++e) {
        const CBaseFE& element = *b.frame.model->elements.GetAt(e);
        double outermost = 0;
        for (int node : element.nodeNumbers) {
            const CVector3D& p = b.frame.model->GetNode(node)->coords;
            outermost = std::max(outermost, std::hypot(double(p.x), double(p.y)));
        }
        const bool top = element.GetMaterial() == b.padMat && std::fabs(outermost - (R + 0.007)) < 1e-6;
        const CWinklerFace* face = element.FindWinklerFace(2);
        ASSERT_EQ(top, face != nullptr) << e;
        if (face != nullptr) {
            EXPECT_EQ(750.0f, face->values[0]);
            EXPECT_EQ(20.0f, face->values[1]);
            ++padTop;
        }
    }
    // One top element per row pair and ring: six rings under a 40 mm pad.
    EXPECT_EQ(4 * b.cT * 6, padTop);
}

// One lining layer: in the 20-node model column 2 lies on the lining's
// interface, at the unlined walls' inner radii, and the bricks inside it
// are of the lining material.
TEST(FullSolidTee, TheLiningLayerLiesInsideTheInterface)
{
    constexpr double Pi = 3.141592653589793;
    const double R = 0.1625, s0 = 0.013, r = 0.1095, s10 = 0.007;
    auto tee = WeldedTee(2);
    tee->HasExtraLayer = 1;
    tee->ExtraLayers = 1;
    tee->RunLayerThickness = 0.003f;
    tee->BranchLayerThickness = 0.002f;
    TFullSolidTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.Build());
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(2, b.nL);
    for (int j = 0; j < 8 * b.cT; j += 2) {
        const double t = j * (Pi / 2.0) / (2.0 * b.cT);
        const CVector3D& end = GridCoordsAt(b.branchEnd, j, 2);
        EXPECT_NEAR(end.x, (r - s10) * std::sin(t), 2e-6) << j;
        EXPECT_NEAR(end.z, (r - s10) * std::cos(t), 2e-6) << j;
        const CVector3D& zone = GridCoordsAt(b.boundary, j, 2);
        EXPECT_NEAR(std::hypot(double(zone.x), double(zone.y)), R - s0, 2e-6) << j;
        const CVector3D& cut = GridCoordsAt(b.intersection, j, 2);
        EXPECT_NEAR(std::hypot(double(cut.x), double(cut.z)), r - s10, 2e-6) << j;
        EXPECT_NEAR(std::hypot(double(cut.x), double(cut.y)), R - s0, 2e-6) << j;
    }
    const CMaterial* lining = model->materials.GetAt(2);
    int inside = 0, outside = 0;
    for (int e = 0; e < model->elements.GetCount(); ++e) {
        const CBaseFE& element = *model->elements.GetAt(e);
        double runRadius = 0, branchRadius = 0, zLow = 1e9, yLow = 1e9;
        for (int node : element.nodeNumbers) {
            const CVector3D& p = model->GetNode(node)->coords;
            runRadius = std::max(runRadius, std::hypot(double(p.x), double(p.y)));
            branchRadius = std::max(branchRadius, std::hypot(double(p.x), double(p.z)));
            zLow = std::min(zLow, std::fabs(double(p.z))), yLow = std::min(yLow, double(p.y));
        }
        // The run cylinders beyond the zone and the branch pipe.
        bool in = false;
        if (zLow > b.zMax + 1e-6)
            in = runRadius < R - s0 + 1e-6;
        else if (yLow > R + 2.5 * std::sqrt(r * (s10 + 0.002)) - 1e-6)
            in = branchRadius < r - s10 + 1e-6;
        else
            continue;
        EXPECT_EQ(in, element.GetMaterial() == lining) << e;
        (in ? inside : outside) += 1;
    }
    // One lining layer of three wall layers.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(3 * inside, outside);
}

// The mid-wall marks that choose the result point through the wall: with
// an odd count of wall layers the layer holding the wall's middle is marked
// 2; with an even count the layer whose outer face lies on the middle is
// marked 4 and the one whose inner face lies there 8. The lining is not
// wall: its layers carry no mark, and the middle is that of the wall
// outside it. Read by the radii of each brick's nodes, in the branch pipe
// of the tee without seams and in the run zone of the tee with seams,
// whose inner layer alone carries the inner-face flag.
TEST(FullSolidTee, MidWallMarksByWallLayersAndLining)
{
    struct TCase {
        bool seams;
        int form, wallLayers;
        bool lining;
    } cases[] = {{false, 1, 3, false}, {false, 1, 3, true}, {false, 1, 2, false}, {false, 1, 2, true},
                 {false, 2, 3, false}, {false, 2, 3, true}, {false, 2, 2, false}, {false, 2, 2, true},
                 {true, 2, 3, false},  {true, 2, 3, true},  {true, 2, 2, false},  {true, 2, 2, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.seams ? "seams" : "solid") + " form " + std::to_string(c.form) + " layers " +
                     std::to_string(c.wallLayers) + (c.lining ? " lined" : ""));
        auto tee = WeldedTee(c.form);
        tee->TeeLayerCount2 = c.wallLayers;
        tee->HasExtraLayer = c.lining ? 1 : 0;
        tee->ExtraLayers = 1;
        tee->TeeLayerCount1 = 3;
        tee->Seams[0] = tee->Seams[2] = CTrnShov(0.003f, 0.003f, 0.0f);
        tee->Seams[1] = tee->Seams[3] = CTrnShov(0.008f, 0.008f, 0.002f);
        std::unique_ptr<TFullSolidTee> b;
        std::unique_ptr<CGridModel> model;
        int first = 0, last = 0;
        if (c.seams) {
            auto seam = std::make_unique<TWeldSeamTee>(*tee, nullptr);
            seam->CheckWeldInput();
            seam->SetupWeld();
            seam->BuildSeamRings();
            seam->BuildWeldBlock();
            seam->BuildZone();
            seam->zoneInner.Assign(seam->runToe);
            seam->CheckZone();
            first = seam->frame.model->elements.GetCount();
            seam->BuildRunZone();
            last = seam->frame.model->elements.GetCount();
            b = std::move(seam);
        } else {
            b = std::make_unique<TFullSolidTee>(*tee, nullptr);
            model.reset(b->Build());
            ASSERT_NE(nullptr, model);
            last = model->elements.GetCount();
        }
        const CGridModel& m = model != nullptr ? *model : *b->frame.model;
        // The wall between the lining (or the bore) and the outer surface.
        const double outer = c.seams ? b->R : b->r, unlined = c.seams ? b->s0 : b->s10;
        const double bore = outer - (c.seams ? b->s : b->s1), middle = outer - 0.5 * unlined;
        const double zoneTop = b->R + 2.5 * std::sqrt(double(b->r) * b->s1);
        std::map<int, int> marks;
        int bricks = 0;
        for (int e = first; e < last; ++e) {
            const CBaseFE& element = *m.elements.GetAt(e);
            double in = 1e9, out = 0, yLow = 1e9;
            for (int node : element.nodeNumbers) {
                const CVector3D& p = m.GetNode(node)->coords;
                const double radius = c.seams ? std::hypot(double(p.x), double(p.y)) : std::hypot(double(p.x), double(p.z));
                in = std::min(in, radius), out = std::max(out, radius), yLow = std::min(yLow, double(p.y));
            }
            if (!c.seams && yLow < zoneTop + 1e-6)
                continue;
            ++bricks;
            // The run zone's first columns lean from the weld toes: a
            // tolerance well inside a layer.
            const double near = 0.05 * unlined / c.wallLayers;
            int due = 0;
            if (c.wallLayers % 2 != 0)
                due = in < middle - near && out > middle + near ? 2 : 0;
            else
                due = std::fabs(out - middle) < near ? 4 : std::fabs(in - middle) < near ? 8 : 0;
            ASSERT_EQ(due, element.GetFlags() & 0xE) << e << " from " << in << " to " << out;
            ++marks[due];
            if (c.seams) {
                ASSERT_EQ(std::fabs(in - bore) < near, (element.GetFlags() & 0x2000) != 0) << e;
            }
        }
        ASSERT_GT(bricks, 0);
        // One marked brick (odd) or two (even) through each wall.
        const int columns = bricks / (c.wallLayers + (c.lining ? 1 : 0));
        EXPECT_EQ(c.wallLayers % 2 != 0 ? columns : 0, marks[2]);
        EXPECT_EQ(c.wallLayers % 2 != 0 ? 0 : columns, marks[4]);
        EXPECT_EQ(c.wallLayers % 2 != 0 ? 0 : columns, marks[8]);
    }
}

TEST(FullSolidTee, RefusesWhatItCannotMesh)
{
    struct TCase {
        std::function<void(TOrvTroinik&)> set;
    } cases[] = {
        {[](TOrvTroinik& t) { t.BranchOuterDiameter = 0.4f; }},
        {[](TOrvTroinik& t) { t.RunWallThickness = 0.2f; }},
        {[](TOrvTroinik& t) { t.BranchWallThickness = 0.11f; }},
        {[](TOrvTroinik& t) { t.TeeLayerCount2 = 0; }},
        {[](TOrvTroinik& t) { t.TeeType = 5; }},
    };
    for (const TCase& c : cases) {
        auto tee = WeldedTee(1);
        c.set(*tee);
        EXPECT_THROW(Build(*tee), CTextError);
    }
}

TEST(FullSolidTee, TheTeeBuildsItOnlyWhereItsModelAsksForIt)
{
    struct TCase {
        int kind, form, full, source;
        bool whole;
        int variants;
    } cases[] = {
        {0, 1, 1, 2, true, 10}, // full model of a solid form: unit variants
        {0, 0, 1, 2, false, 10}, // the shell form has its own full model
        {0, 1, 0, 2, false, 5},  // the quarter models, "_ss" first
        {5, 1, 0, 2, true, 1},  // plastic analysis with the tee's own case
        {5, 1, 0, 1, false, 1}, // ... with unit factors the quarter, pressure only
        {6, 1, 1, 2, false, 1}, // autofrettage: the quarter under the case
    };
    for (const TCase& c : cases) {
        auto tee = WeldedTee(c.form);
        tee->CalcOptions.kind = c.kind;
        tee->FullLoading = static_cast<std::uint8_t>(c.full);
        tee->ModelLoad.FactorSource = c.source;
        EXPECT_EQ(c.whole, ChooseTeeModelBuilder(*tee, 0).builder == TTeeBuilder::FullSolid)
            << c.kind << " " << c.form << " " << c.full;
        std::unique_ptr<CGridModel> model(tee->BuildModel(0));
        ASSERT_NE(nullptr, model) << c.kind << " " << c.form << " " << c.full;
        EXPECT_EQ(c.variants, model->loadVariants.GetCount()) << c.kind << " " << c.form << " " << c.full;
        if (c.whole) {
            // The whole model reaches both run ends.
            float zMin = 1.0f;
            for (const CGridNode* node : model->nodes)
                zMin = std::min(zMin, node->coords.z);
            EXPECT_LT(zMin, -0.5f);
        }
    }
}

// The unit branch force and its balance at the free run ends: the mean
// traction of each end ring times the ring's area adds up to no force.
TEST(FullSolidTee, TheBranchForceVariantIsBalanced)
{
    auto tee = WeldedTee(1);
    tee->P584 = 2;
    auto model = Build(*tee);
    ASSERT_EQ(10, model->loadVariants.GetCount());
    const float R = 0.1625f, Ri = R - 0.013f, r = 0.1095f, ri = r - 0.007f;
    const float zEnd = 4.0f * R + r, yEnd = 4.0f * r + R;
    CVector3D sums[3];
    int counts[3] = {};
    for (int i = 0; i < model->nodes.GetCount(); ++i) {
        const CGridNode* node = model->nodes.GetAt(i);
        const CNodeInitialStress* load = node->FindStressLoad(3);
        if (load == nullptr)
            continue;
        const int end = std::fabs(node->coords.y - yEnd) < 1e-5f    ? 0
                        : std::fabs(node->coords.z - zEnd) < 1e-5f  ? 1
                        : std::fabs(node->coords.z + zEnd) < 1e-5f ? 2
                                                                    : -1;
        ASSERT_GE(end, 0) << "a traction off the end rings";
        sums[end] = sums[end] + CVector3D(load->values[0], load->values[1], load->values[2]);
        ++counts[end];
    }
    const float areas[3] = {3.14159265f * (r * r - ri * ri), 3.14159265f * (R * R - Ri * Ri),
                            3.14159265f * (R * R - Ri * Ri)};
    CVector3D total;
    for (int end = 0; end < 3; ++end) {
        ASSERT_GT(counts[end], 0) << end;
        total = total + sums[end] * (areas[end] / float(counts[end]));
    }
    // The branch end alone carries the unit force along the branch.
    EXPECT_NEAR(1.0f, sums[0].y * areas[0] / float(counts[0]), 1e-3f);
    EXPECT_NEAR(0.0f, total.x, 1e-3f);
    EXPECT_NEAR(0.0f, total.y, 1e-3f);
    EXPECT_NEAR(0.0f, total.z, 1e-3f);
}

namespace {
// Every loaded node of an end ring: all rows but the closing one, in the
// 20-node model only the even columns of odd rows.
template <class F>
void ForLoadedNodes(const CNodeGrid& grid, F&& each)
{
    for (int i = 0; i + 1 < grid.GetRows(); ++i)
        for (int j = 0; j < grid.GetCols(); j += i % 2 != 0 ? 2 : 1)
            each(*grid.At(i, j));
}

CVector3D TractionOf(const CGridNode& node, int variant)
{
    const CNodeInitialStress* s = node.FindStressLoad(variant);
    return s == nullptr ? CVector3D() : CVector3D(float(s->values[0]), float(s->values[1]), float(s->values[2]));
}

struct TSolidTeeBuilt {
    std::unique_ptr<TOrvTroinik> tee;
    std::unique_ptr<TFullSolidTee> b;
    std::unique_ptr<CGridModel> model;
};

TSolidTeeBuilt BuildWithLoad(const STAC_LOAD3& load, int lateral)
{
    TSolidTeeBuilt built;
    built.tee = WeldedTee(2);
    built.tee->P584 = 2;
    built.tee->LateralEndForces = lateral;
    built.tee->ModelLoad.TempT = 0.0f;
    built.b = std::make_unique<TFullSolidTee>(*built.tee, &load);
    built.model.reset(built.b->Build());
    return built;
}

// The resultant force and moment (about the tee's centre) of an end ring's
// tractions in variant 1: the corner nodes of the ring, each a share of the
// ring's area by its arc and its place through the wall.
void EndResultants(const CNodeGrid& grid, CVector3D& force, CVector3D& moment)
{
    force = moment = CVector3D();
    const int rows = grid.GetRows() - 1, cols = grid.GetCols() - 1;
    for (int i = 0; i < rows; i += 2)
        for (int j = 0; j <= cols; j += 2) {
            const CGridNode& node = *grid.At(i, j);
            const CVector3D across = grid.At(i, cols)->coords - grid.At(i, 0)->coords;
            const float dr = across.Length() / float(cols / 2) * (j == 0 || j == cols ? 0.5f : 1.0f);
            const float area = dr * (grid.At(i + 2, j)->coords - grid.At(i, j)->coords).Length();
            const CVector3D t = TractionOf(node, 1) * area;
            force = force + t;
            moment = moment + CrossProduct(node.coords, t);
        }
}
} // namespace

// Each end moment of a load case alone on its reference ring row: bending
// tractions whose resultant is that moment in the tee's axes, linear across
// the section; torques tangential about the run or branch axis, their
// resultant that moment too (+Z at both run ends, though the rows there
// turn about -Z; +Y at the branch); no other end loaded.
TEST(FullSolidTee, EndMomentsLoadTheirOwnEndOnTheirReferenceRows)
{
    constexpr double Pi = 3.141592653589793;
    enum TEnd { Plus, Minus, Branch };
    struct TCase {
        const char* item;
        int component;
        TEnd end;
        CVector3D moment;
    } cases[] = {{"c +z", 3, Plus, {1, 0, 0}}, {"c -z", 9, Minus, {1, 0, 0}}, {"d", 15, Branch, {1, 0, 0}},
                 {"e", 17, Branch, {0, 0, 1}}, {"f +z", 4, Plus, {0, 1, 0}}, {"f -z", 10, Minus, {0, 1, 0}},
                 {"g", 16, Branch, {0, 1, 0}}, {"h +z", 5, Plus, {0, 0, 1}}, {"h -z", 11, Minus, {0, 0, 1}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.item);
        STAC_LOAD3 load;
        load.Pressure = 0.0f;
        load.Components[c.component] = 10.0f;
        TSolidTeeBuilt built = BuildWithLoad(load, 1);
        ASSERT_NE(nullptr, built.model);
        const TFullSolidTee& b = *built.b;
        const CNodeGrid* grids[3] = {&b.endPlus, &b.endMinus, &b.branchEnd};
        for (int e = 0; e < 3; ++e) {
            const CNodeGrid& grid = *grids[e];
            if (e != c.end) {
                ForLoadedNodes(grid, [&](CGridNode& node) { EXPECT_EQ(0.0f, TractionOf(node, 1).Length()) << e; });
                continue;
            }
            const int last = grid.GetCols() - 1, half = (grid.GetRows() - 1) / 2;
            const CVector3D centre = (grid.At(0, last)->coords + grid.At(half, last)->coords) * 0.5f;
            const CVector3D n = centre * (1.0f / centre.Length());
            const double Ro = e == Branch ? b.r : b.R, wall = e == Branch ? b.s1 : b.s;
            const double I = Pi / 64.0 * (std::pow(2.0 * Ro, 4) - std::pow(2.0 * (Ro - wall), 4));
            const CVector3D M = c.moment * 10.0f;
            const bool torque = std::fabs(DotProduct(M, n)) > 1.0f;
            // The end values are the pipe's loads on the tee in its axes, so
            // a run end torque Mz turns about +Z, as its bending moments do.
            const CVector3D g = e == Branch ? CVector3D(0, 1, 0) : CVector3D(0, 0, 1);
            double largest = 0.0;
            ForLoadedNodes(grid, [&](CGridNode& node) {
                const CVector3D p = node.coords - centre;
                const CVector3D expected = torque ? CrossProduct(g, p) * static_cast<float>(10.0 / (2.0 * I))
                                                  : n * static_cast<float>(DotProduct(CrossProduct(n, M), p) / I);
                largest = std::max(largest, double(expected.Length()));
                EXPECT_LT((TractionOf(node, 1) - expected).Length(), 0.01f * (10.0f * Ro / I)) << node.GetPosition();
            });
            EXPECT_GT(largest, 0.5 * 10.0 * Ro / I);
        }
    }
}

// The -Z run end by the end support, with the load case: fixed in X, Y
// and Z (kind 0) or along Z (kind 1), or free (kind 2); a held end takes no
// pressure thrust, no share of the branch force's balance and no moment
// about X, and a fixed end none of its own loads. Every end traction
// carries the face word of its end: 4 at +Z, 5 at -Z and at the branch.
TEST(FullSolidTee, TheMinusEndByTheEndSupport)
{
    struct TItem {
        const char* name;
        int component; // -1: the pressure
        bool loadedWhenFixed, loadedWhenAxial;
    } items[] = {{"pressure", -1, false, false}, {"F3.y balance", 13, false, false}, {"M2.x", 9, false, false},
                 {"F2.z", 8, false, true},       {"M2.y", 10, false, true},         {"M2.z", 11, false, true}};
    for (int support : {0, 1, 2}) {
        for (const TItem& item : items) {
            SCOPED_TRACE(std::string(item.name) + " support " + std::to_string(support));
            STAC_LOAD3 load;
            load.Pressure = item.component < 0 ? 2.0f : 0.0f;
            if (item.component >= 0)
                load.Components[item.component] = 100.0f;
            auto tee = WeldedTee(1);
            tee->P584 = support;
            tee->ModelLoad.TempT = 0.0f;
            TFullSolidTee b(*tee, &load);
            std::unique_ptr<CGridModel> model(b.Build());
            ASSERT_NE(nullptr, model);
            const bool due = support == 2 || (support == 1 && item.loadedWhenAxial) ||
                             (support == 0 && item.loadedWhenFixed);
            int loaded = 0, nodes = 0;
            ForLoadedNodes(b.endMinus, [&](CGridNode& node) {
                ++nodes;
                if (const CNodeInitialStress* stress = node.FindStressLoad(1)) {
                    EXPECT_EQ(5, stress->codeIndex);
                    loaded += TractionOf(node, 1).Length() > 0.0f ? 1 : 0;
                }
                const CNodeDofValues* held = node.constraints;
                ASSERT_EQ(support != 2, held != nullptr);
                if (held != nullptr) {
                    EXPECT_EQ(support == 0 ? 0.0f : FLT_MAX, held->values[0]);
                    EXPECT_EQ(support == 0 ? 0.0f : FLT_MAX, held->values[1]);
                    EXPECT_EQ(0.0f, held->values[2]);
                }
            });
            // A moment leaves the nodes on its neutral line unloaded.
            if (due)
                EXPECT_GT(loaded, nodes / 2);
            else
                EXPECT_EQ(0, loaded);
            for (const auto& [grid, word] : {std::pair<const CNodeGrid*, int>{&b.endPlus, 4}, {&b.branchEnd, 5}})
                ForLoadedNodes(*grid, [&](CGridNode& node) {
                    if (const CNodeInitialStress* stress = node.FindStressLoad(1)) {
                        EXPECT_EQ(word, stress->codeIndex);
                    }
                });
        }
    }
}

// Without a load case: ten variants, each unit load on its own end: the
// pressure's thrusts, the temperatures, the branch force with its balance,
// then the +Z end's axial force, moments and torque and the branch end's
// moments and torque; the -Z end is held (kind 0) and takes none.
TEST(FullSolidTee, TheUnitVariantsLoadTheirOwnEnds)
{
    auto tee = WeldedTee(1);
    tee->P584 = 0;
    tee->ModelLoad.TempT = 120.0f;
    tee->ModelLoad.TempTX = 20.0f;
    TFullSolidTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.Build());
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(10, model->loadVariants.GetCount());
    struct TVariant {
        int kpr, kds, ktm;
        bool branch, plus;
    } variants[] = {{2, 0, 0, true, true},  {0, 0, 6, false, false}, {0, 3, 0, true, true},  {0, 3, 0, false, true},
                    {0, 3, 0, false, true}, {0, 3, 0, true, false},  {0, 3, 0, true, false}, {0, 3, 0, false, true},
                    {0, 3, 0, true, false}, {0, 3, 0, false, true}};
    for (int v = 1; v <= 10; ++v) {
        SCOPED_TRACE(v);
        const TVariant& want = variants[v - 1];
        const CGridLoadVariant* variant = model->loadVariants.GetAt(v - 1);
        EXPECT_EQ(want.kpr, variant->loadKinds[0]);
        EXPECT_EQ(want.kds, variant->loadKinds[1]);
        EXPECT_EQ(want.ktm, variant->loadKinds[3]);
        const auto loaded = [&](const CNodeGrid& grid) {
            int count = 0;
            ForLoadedNodes(grid, [&](CGridNode& node) { count += TractionOf(node, v).Length() > 0.0f ? 1 : 0; });
            return count > 0;
        };
        EXPECT_EQ(want.branch, loaded(b.branchEnd));
        EXPECT_EQ(want.plus, loaded(b.endPlus));
        EXPECT_FALSE(loaded(b.endMinus));
    }
    // The temperature variant: every node at T_op - T_ref.
    for (int i = 0; i < model->nodes.GetCount(); ++i) {
        const CNodeTemperature* t = model->nodes.GetAt(i)->FindTemperature(2);
        ASSERT_NE(nullptr, t) << i;
        EXPECT_EQ(100.0f, t->value) << i;
    }
}

// A load case by the load scale, the lateral end forces flag and the
// temperatures: every end force is the record's times the scale, spread
// evenly over its end section; with the flag 0 the lateral components load
// nothing; equal operating and reference temperatures leave the variant
// without temperatures (KTM 0), different ones give every node their
// difference (KTM 6).
TEST(FullSolidTee, TheLoadCaseByScaleLateralFlagAndTemperatures)
{
    constexpr double Pi = 3.141592653589793;
    const double R = 0.1625, Ri = R - 0.013, r = 0.1095, ri = r - 0.007;
    const double runArea = Pi * (R * R - Ri * Ri), branchArea = Pi * (r * r - ri * ri);
    struct TCase {
        const char* what;
        float scale;
        int lateral;
        float operating;
        std::vector<std::pair<int, float>> components;
        CVector3D minus, branch; // the expected traction times the section
        int ktm;
    } cases[] = {
        {"scaled axial forces", 2.0f, 1, 20.0f, {{8, 100.0f}, {13, 40.0f}}, {0, 0, 200}, {0, 80, 0}, 0},
        {"lateral forces, flag 0", 1.0f, 0, 120.0f, {{0, 50.0f}, {1, -30.0f}, {6, 20.0f}, {12, -40.0f}, {14, 60.0f}},
         {0, 0, 0}, {0, 0, 0}, 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        STAC_LOAD3 load;
        load.Pressure = 0.0f;
        for (const auto& [component, value] : c.components)
            load.Components[component] = value;
        auto tee = WeldedTee(2);
        tee->P584 = 2;
        tee->LateralEndForces = c.lateral;
        tee->CalcOptions.LOADSCALE = c.scale;
        tee->ModelLoad.TempT = c.operating;
        tee->ModelLoad.TempTX = 20.0f;
        TFullSolidTee b(*tee, &load);
        std::unique_ptr<CGridModel> model(b.Build());
        ASSERT_NE(nullptr, model);
        ASSERT_EQ(1, model->loadVariants.GetCount());
        const CGridLoadVariant* variant = model->loadVariants.GetAt(0);
        EXPECT_EQ(2, variant->loadKinds[0]);
        EXPECT_EQ(3, variant->loadKinds[1]);
        EXPECT_EQ(c.ktm, variant->loadKinds[3]);
        for (int i = 0; i < model->nodes.GetCount(); ++i) {
            const CNodeTemperature* t = model->nodes.GetAt(i)->FindTemperature(1);
            ASSERT_EQ(c.ktm == 6, t != nullptr) << i;
            if (t != nullptr) {
                EXPECT_FLOAT_EQ(c.operating - 20.0f, static_cast<float>(t->value)) << i;
            }
        }
        for (const auto& [grid, area, expected] :
             {std::tuple<const CNodeGrid*, double, CVector3D>{&b.endMinus, runArea, c.minus},
              {&b.branchEnd, branchArea, c.branch},
              {&b.endPlus, runArea, CVector3D()}})
            ForLoadedNodes(*grid, [&](CGridNode& node) {
                const CVector3D t = TractionOf(node, 1) * static_cast<float>(area);
                EXPECT_LT((t - expected).Length(), 1e-3f * (1.0f + expected.Length())) << node.GetPosition();
            });
    }
}

// With the extra thermal model the temperature variant (2 without a load
// case, 1 with one) takes KTM 6 and every node its temperature of the heat
// run less the reference; without the heat run's file the variant keeps
// KTM 6 and no node a temperature.
TEST(FullSolidTee, TheHeatRunsTemperaturesInTheTemperatureVariant)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrune-solidtee-heat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    int count = 0;
    {
        auto tee = WeldedTee(1);
        count = Build(*tee)->nodes.GetCount();
    }
    struct TCase {
        bool record, file;
        int variant;
    } cases[] = {{false, true, 2}, {true, true, 1}, {false, false, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.record ? "load case" : "unit loads") + (c.file ? "" : ", no heat run"));
        const std::filesystem::path file = folder / "job_therm_displ.001";
        std::filesystem::remove(file);
        if (c.file) {
            // A word and six floats per node, the temperature first.
            std::FILE* out = std::fopen(file.c_str(), "wb");
            ASSERT_NE(nullptr, out);
            for (int i = 0; i < count; ++i) {
                unsigned char record[28] = {};
                const float value = 100.0f + static_cast<float>(i % 50);
                std::memcpy(record + 4, &value, 4);
                std::fwrite(record, 1, sizeof record, out);
            }
            std::fclose(out);
        }
        TGridDoc doc;
        doc.PathStem = (folder / "job").string();
        auto tee = WeldedTee(1);
        tee->Document = &doc;
        tee->CalcOptions.WithThermal = 1;
        tee->ModelLoad.TempT = 20.0f;
        tee->ModelLoad.TempTX = 20.0f;
        STAC_LOAD3 load;
        std::unique_ptr<CGridModel> model(tee->BuildSolidModel(c.record ? &load : nullptr));
        ASSERT_NE(nullptr, model);
        ASSERT_EQ(count, model->nodes.GetCount());
        ASSERT_EQ(c.record ? 1 : 10, model->loadVariants.GetCount());
        EXPECT_EQ(6, model->loadVariants.GetAt(c.variant - 1)->loadKinds[3]);
        for (int i = 0; i < count; ++i) {
            const CGridNode* node = model->nodes.GetAt(i);
            const CNodeTemperature* t = node->FindTemperature(c.variant);
            ASSERT_EQ(c.file, t != nullptr) << i;
            if (t != nullptr) {
                EXPECT_DOUBLE_EQ(80.0 + (i % 50), t->value) << i;
            }
            for (int other = 1; other <= model->loadVariants.GetCount(); ++other)
                if (other != c.variant) {
                    ASSERT_EQ(nullptr, node->FindTemperature(other)) << i << " variant " << other;
                }
        }
    }
    std::filesystem::remove_all(folder);
}

// The lateral end forces each carry the moment of their lever to the tee's
// centre: the tractions of each end ring have the force as given and no
// moment about the centre.
TEST(FullSolidTee, LateralEndForcesCarryTheirLeverMoments)
{
    STAC_LOAD3 load;
    load.Pressure = 0.0f;
    load.Components[0] = 50.0f, load.Components[1] = -30.0f;  // +z run end
    load.Components[6] = 20.0f, load.Components[7] = 70.0f;   // -z run end
    load.Components[12] = -40.0f, load.Components[14] = 60.0f; // branch end
    TSolidTeeBuilt built = BuildWithLoad(load, 1);
    ASSERT_NE(nullptr, built.model);
    const TFullSolidTee& b = *built.b;
    CVector3D F3, M3, F1, M1, F2, M2;
    EndResultants(b.branchEnd, F3, M3);
    EndResultants(b.endPlus, F1, M1);
    EndResultants(b.endMinus, F2, M2);
    EXPECT_NEAR(-40.0f, F3.x, 0.6f);
    EXPECT_NEAR(60.0f, F3.z, 0.8f);
    EXPECT_NEAR(50.0f, F1.x, 0.6f);
    EXPECT_NEAR(-30.0f, F1.y, 0.4f);
    EXPECT_NEAR(20.0f, F2.x, 0.3f);
    EXPECT_NEAR(70.0f, F2.y, 0.8f);
    // r x F alone would be of the order 0.7 m x 60 N here.
    for (const CVector3D& M : {M1, M2, M3}) {
        EXPECT_NEAR(0.0f, M.x, 0.5f);
        EXPECT_NEAR(0.0f, M.y, 0.5f);
        EXPECT_NEAR(0.0f, M.z, 0.5f);
    }
}

// End moments that balance load the model with a zero resultant, each end
// with its own moment (the cases of TeeEndMomentCases.h).
TEST(FullSolidTee, BalancedEndMomentsLeaveTheModelBalanced)
{
    for (const TBalancedEndMoments& c : BalancedEndMomentCases()) {
        SCOPED_TRACE(c.name);
        STAC_LOAD3 load;
        load.Pressure = 0.0f;
        for (const auto& [k, value] : c.components)
            load.Components[k] = value;
        TSolidTeeBuilt built = BuildWithLoad(load, 1);
        ASSERT_NE(nullptr, built.model);
        const TFullSolidTee& b = *built.b;
        const CNodeGrid* grids[3] = {&b.endPlus, &b.endMinus, &b.branchEnd};
        CVector3D total;
        for (int e = 0; e < 3; ++e) {
            CVector3D F, M;
            EndResultants(*grids[e], F, M);
            const CVector3D given(load.Components[6 * e + 3], load.Components[6 * e + 4], load.Components[6 * e + 5]);
            EXPECT_LT((M - given).Length(), 0.2f) << e << ": " << M.x << " " << M.y << " " << M.z;
            EXPECT_LT(F.Length(), 0.01f) << e;
            total = total + M;
        }
        EXPECT_LT(total.Length(), 0.3f) << total.x << " " << total.y << " " << total.z;
    }
}

// The run cylinders: graded from the end ring's element length so that the
// last ring is about twice the first, or equal rings of a / 1.5 on a short
// run; at least one ring; a run no longer than its zone is refused.
TEST(FullSolidTee, RunCylinderRings)
{
    struct TCase {
        float D, a;
        int n;
        float first;
        bool graded;
    } cases[] = {{1.0f, 0.1f, 6, 0.1f, true}, {0.15f, 0.1f, 2, 0.1f / 1.5f, false}, {0.05f, 0.1f, 1, 0.1f / 1.5f, false}};
    for (const TCase& c : cases) {
        float first = 0, ratio = 0;
        EXPECT_EQ(c.n, TeeEndZoneGrading(c.D, c.a, first, ratio)) << c.D;
        EXPECT_FLOAT_EQ(c.first, first) << c.D;
        if (!c.graded) {
            EXPECT_EQ(1.0f, ratio);
            continue;
        }
        // The rings fill the length, the last near twice the first.
        double sum = 0, size = first;
        for (int k = 0; k < c.n; ++k, size *= ratio)
            sum += size;
        EXPECT_NEAR(c.D, sum, 1e-5);
        EXPECT_GT(std::pow(ratio, c.n - 1), 1.5);
        EXPECT_LT(std::pow(ratio, c.n - 1), 3.0);
    }
    float first = 0, ratio = 0;
    EXPECT_THROW(TeeEndZoneGrading(0.0f, 0.1f, first, ratio), CTextError);

    // In the built tee: the +Z end ring's rows evenly round the run at
    // z = L/2, and the top line of the +Z cylinder graded from the zone's
    // end to the run end with its mid nodes half-way.
    auto tee = WeldedTee(2);
    tee->TeeExtraValue1 = 2.0f;
    TFullSolidTee b(*tee, nullptr);
    auto model = std::unique_ptr<CGridModel>(b.Build());
    ASSERT_NE(nullptr, model);
    const double Ri = b.R - b.s;
    for (int j = 0; j < b.K; ++j) {
        const double phi = 1.5707963267948966 - 2.0 * 3.141592653589793 * j / b.K;
        const CVector3D& in = b.endPlus.At(j, 0)->coords;
        EXPECT_NEAR(in.x, Ri * std::cos(phi), 2e-6) << j;
        EXPECT_NEAR(in.y, Ri * std::sin(phi), 2e-6) << j;
        EXPECT_NEAR(in.z, 1.0, 2e-6) << j;
    }
    std::vector<double> z;
    for (int i = 0; i < model->nodes.GetCount(); ++i) {
        const CVector3D& p = model->nodes.GetAt(i)->coords;
        if (std::fabs(p.x) < 1e-6f && std::fabs(p.y - Ri) < 1e-6 && p.z >= b.zMax - 1e-6f)
            z.push_back(p.z);
    }
    std::sort(z.begin(), z.end());
    ASSERT_GE(z.size(), 5u);
    ASSERT_EQ(1u, z.size() % 2);
    EXPECT_NEAR(z.front(), b.zMax, 2e-6);
    EXPECT_NEAR(z.back(), 1.0, 2e-6);
    std::vector<double> steps;
    for (std::size_t k = 2; k < z.size(); k += 2) {
        EXPECT_NEAR(z[k - 1], 0.5 * (z[k - 2] + z[k]), 2e-6) << k;
        steps.push_back(z[k] - z[k - 2]);
    }
    const double q = steps.size() > 1 ? steps[1] / steps[0] : 1.0;
    for (std::size_t k = 1; k < steps.size(); ++k)
        EXPECT_NEAR(steps[k] / steps[k - 1], q, 1e-3) << k;
    EXPECT_GT(q, 1.0);
    EXPECT_NEAR(2.0, steps.back() / steps.front(), 0.3);
}

// The run cylinders of a lined tee: each row runs straight in developed
// coordinates from its node on the top (bottom) ring to its node on the end
// ring, its rings at the graded distances from the zone's end; with
// stiffened ends the lining layers of the last ring at each run end take
// the stiffened lining copy and the wall keeps the run material, the ring
// before keeps the plain lining; a plastic analysis stiffens nothing.
TEST(FullSolidTee, RunCylinderRowsAndTheirEndRings)
{
    constexpr double Pi = 3.141592653589793;
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        auto tee = WeldedTee(1);
        tee->HasExtraLayer = 1;
        tee->ExtraLayers = 1;
        tee->RunLayerThickness = 0.003f;
        tee->StiffenedEnds = 1;
        tee->StiffeningFactor = 10.0f;
        tee->CalcOptions.kind = kind;
        TFullSolidTee b(*tee, nullptr);
        std::unique_ptr<CGridModel> model(b.Build());
        ASSERT_NE(nullptr, model);
        const double R = b.R, Ri = b.R - b.s, L = b.halfRun, s0 = 0.013;
        if (kind == 0) {
            // The rings' distances from the zone's end by the end grading.
            const double a = 2.0 * 2.0 * Pi * Ri / b.K, D = L - b.zMax;
            ASSERT_GT(D, 2.0 * a);
            const double q0 = (D - a) / (D - 2.0 * a);
            const int n = static_cast<int>(std::log(2.0) / std::log(q0) + 1.0);
            ASSERT_GT(n, 2);
            const double q = RatioFilling(n, a, D);
            for (const bool plus : {true, false}) {
                const CNodeGrid& from = plus ? b.top : b.bottom;
                const CNodeGrid& to = plus ? b.endPlus : b.endMinus;
                for (const int j : {b.cT + 1, b.K / 4 + 1, b.K / 2 + 3, b.K - 3}) {
                    const std::string what = std::string(plus ? "+Z" : "-Z") + " row " + std::to_string(j);
                    const CVector3D& s = GridCoordsAt(from, j, 0);
                    const CVector3D& e = GridCoordsAt(to, j, 0);
                    double ue = Ri * (Pi / 2.0 - std::atan2(double(e.y), double(e.x)));
                    if (ue < 0.0)
                        ue += 2.0 * Pi * Ri;
                    double us = Ri * (Pi / 2.0 - std::atan2(double(s.y), double(s.x)));
                    while (us - ue > Pi * Ri)
                        us -= 2.0 * Pi * Ri;
                    while (us - ue < -Pi * Ri)
                        us += 2.0 * Pi * Ri;
                    ASSERT_GT(std::fabs(ue - us), 1e-3) << what;
                    double d = 0, size = a;
                    for (int k = 1; k < n; ++k, size *= q) {
                        d += size;
                        const double u = us + (ue - us) * d / D, phi = Pi / 2.0 - u / Ri;
                        const CVector3D at(static_cast<float>(Ri * std::cos(phi)), static_cast<float>(Ri * std::sin(phi)),
                                           static_cast<float>(plus ? s.z + d : s.z - d));
                        bool found = false;
                        for (int i = 0; i < model->nodes.GetCount() && !found; ++i)
                            found = (model->nodes.GetAt(i)->coords - at).Length() < 3e-6f;
                        EXPECT_TRUE(found) << what << " ring " << k;
                    }
                }
            }
        }
        // The last ring at each end: its nodes reach z = +-L/2; the ring
        // before ends where the last begins.
        std::vector<double> topLine;
        for (int i = 0; i < model->nodes.GetCount(); ++i) {
            const CVector3D& p = model->nodes.GetAt(i)->coords;
            if (std::fabs(p.x) < 1e-6f && p.y > 0.0f && std::fabs(p.y - Ri) < 1e-6f && p.z > 0.0f)
                topLine.push_back(p.z);
        }
        std::sort(topLine.begin(), topLine.end());
        ASSERT_GE(topLine.size(), 5u);
        // Ring ends and mid nodes alternate on the top line.
        const double lastStart = topLine[topLine.size() - 3], beforeStart = topLine[topLine.size() - 5];
        const CMaterial* run = model->materials.GetAt(0);
        const CMaterial* lining = model->materials.GetAt(2);
        const CMaterial* stiff = kind == 0 ? model->materials.GetAt(5) : lining;
        int last = 0, before = 0;
        for (int e = 0; e < model->elements.GetCount(); ++e) {
            const CBaseFE& element = *model->elements.GetAt(e);
            double zLow = 1e9, zHigh = -1e9, radius = 0;
            for (int node : element.nodeNumbers) {
                const CVector3D& p = model->GetNode(node)->coords;
                zLow = std::min(zLow, std::fabs(double(p.z))), zHigh = std::max(zHigh, std::fabs(double(p.z)));
                radius = std::max(radius, std::hypot(double(p.x), double(p.y)));
            }
            if (zLow < beforeStart - 1e-6)
                continue;
            const bool inLining = radius < R - s0 + 1e-6;
            const bool lastRing = zLow > lastStart - 1e-6;
            EXPECT_EQ(inLining ? (lastRing ? stiff : lining) : run, element.GetMaterial()) << e << " at " << zLow;
            (lastRing ? last : before) += 1;
        }
        // Both ends, their last rings and those before, of a lining and
        // three wall layers.
        EXPECT_EQ(2 * (b.K / 2) * 4, last);
        EXPECT_EQ(last, before);
    }
}

// The back of the run: mb even and at least 2 from the arc over the zone's
// last inner size at its corner, the sweep's lines advancing by equal arcs
// from the zone's +X side under the run to its -X side, and the top and
// bottom rings gathering the zone's ends and the lines' first and last rows.
TEST(FullSolidTee, BackSweepAndTheTopAndBottomRings)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        double parts; // the back's arc over the zone's last inner size
        int mb;
    } cases[] = {{3.5, 4}, {1.2, 2}, {0.5, 2}, {6.5, 6}, {7.5, 8}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.parts);
        auto tee = WeldedTee(1);
        TFullSolidTee b(*tee, nullptr);
        b.BuildJunction();
        b.BuildRunZone();
        const double Ri = b.R - b.s, back = (Pi - b.cU) * Ri;
        b.sizeIn[b.cT] = static_cast<float>(back / c.parts);
        b.sweepOnly = true;
        const int before = b.frame.model->elements.GetCount();
        b.BuildRunRemainder();
        const int cT = b.cT, K = b.K;
        ASSERT_EQ(c.mb, b.mb);
        ASSERT_EQ(2 * cT + 4 * c.mb, K);
        // Each of the 2 mb steps: cT row pairs through the three layers.
        EXPECT_EQ(2 * c.mb * cT * 3, b.frame.model->elements.GetCount() - before);
        for (int i = 0; i <= cT; ++i) {
            EXPECT_EQ(b.top.At(i, 0), b.boundary.At(i, 0)) << i;
            EXPECT_EQ(b.bottom.At(i, b.N), b.boundary.At(4 * cT - i, b.N)) << i;
            EXPECT_EQ(b.top.At(K - cT + i, b.N), b.boundary.At(7 * cT + i, b.N)) << i;
            EXPECT_EQ(b.bottom.At(K - cT + i, 0), b.boundary.At(5 * cT - i, 0)) << i;
        }
        const double hb = back / c.mb;
        for (int row = cT + 1; row < K - cT; ++row) {
            const double phi = Pi / 2.0 - b.cU - (row - cT) * 0.5 * hb / Ri;
            for (const auto& [grid, z] : {std::pair<const CNodeGrid*, double>{&b.top, b.zMax}, {&b.bottom, b.zMin}})
                for (const auto& [col, radius] : {std::pair<int, double>{0, Ri}, {b.N, double(b.R)}}) {
                    const CVector3D& at = GridCoordsAt(*grid, row, col);
                    EXPECT_NEAR(at.x, radius * std::cos(phi), 3e-6) << row << " " << col;
                    EXPECT_NEAR(at.y, radius * std::sin(phi), 3e-6) << row << " " << col;
                    EXPECT_NEAR(at.z, z, 3e-6) << row << " " << col;
                }
        }
    }
}

// The elastic end faces of the run cylinders' last rings by the end
// support and the restraint option, and the last two rings of each run end
// left out of the result views (the +Z end's kept in a plastic analysis).
TEST(FullSolidTee, RunEndFacesAndResultFlagsByTheEndSupport)
{
    const float ke = 4.0e5f;
    struct TCase {
        int support, option, kind;
        int plusKey, minusKey;
        float plusThird, minusThird;
        int flag;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},        {1, 0, 0, 0, 5, 0, -1.0e-6f, 0}, {1, 1, 0, 0, 5, 0, 0, 1},
        {2, 0, 0, 4, 5, -ke, -ke, 0},    {2, 1, 0, 4, 5, ke, ke, 1},      {2, 0, 5, 4, 5, ke, ke, 1},
        {3, 0, 0, 0, 0, 0, 0, 0},        {4, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.support) + " " + std::to_string(c.option) + " " + std::to_string(c.kind));
        auto tee = WeldedTee(1);
        tee->P584 = c.support;
        tee->P588 = ke;
        tee->CalcOptions.optionD = c.option;
        tee->CalcOptions.kind = c.kind;
        TFullSolidTee b(*tee, nullptr);
        std::unique_ptr<CGridModel> model(b.Build());
        ASSERT_NE(nullptr, model);
        const double zEnd = 4.0 * 0.1625 + 0.1095;
        // The ends' last two rings by the z of the rings' nodes.
        std::vector<double> plusZ, minusZ;
        for (int i = 0; i < model->nodes.GetCount(); ++i) {
            const CVector3D& p = model->nodes.GetAt(i)->coords;
            if (std::fabs(p.x) < 1e-6f && p.y > 0.0f && std::fabs(p.y - (b.R - b.s)) < 1e-6f)
                (p.z > 0 ? plusZ : minusZ).push_back(std::fabs(p.z));
        }
        std::sort(plusZ.begin(), plusZ.end());
        std::sort(minusZ.begin(), minusZ.end());
        // Ring ends and the mid nodes between them on the top line.
        ASSERT_GE(plusZ.size(), 7u);
        ASSERT_GE(minusZ.size(), 7u);
        const double plusHidden = plusZ[plusZ.size() - 5], minusHidden = minusZ[minusZ.size() - 5];
        const double plusShown = plusZ[plusZ.size() - 7], minusShown = minusZ[minusZ.size() - 7];
        int plusFaces = 0, minusFaces = 0, hidden = 0, shown = 0;
        for (int e = 0; e < model->elements.GetCount(); ++e) {
            const CBaseFE& element = *model->elements.GetAt(e);
            double zLow = 1e9, zHigh = -1e9;
            for (int node : element.nodeNumbers) {
                const double z = model->GetNode(node)->coords.z;
                zLow = std::min(zLow, z), zHigh = std::max(zHigh, z);
            }
            const bool plusEnd = std::fabs(zHigh - zEnd) < 1e-5, minusEnd = std::fabs(zLow + zEnd) < 1e-5;
            for (const auto& [key, atEnd, third] : {std::tuple<int, bool, float>{4, plusEnd, c.plusThird},
                                                     {5, minusEnd, c.minusThird}}) {
                const CWinklerFace* face = element.FindWinklerFace(key);
                const bool due = atEnd && (key == 4 ? c.plusKey : c.minusKey) != 0;
                ASSERT_EQ(due, face != nullptr) << e << " key " << key;
                if (face == nullptr)
                    continue;
                EXPECT_EQ(ke, face->values[0]);
                EXPECT_EQ(third, face->values[2]);
                EXPECT_EQ(c.flag, face->flag);
                (key == 4 ? plusFaces : minusFaces) += 1;
            }
            // The last two rings of a run end carry no result flag, the
            // ring before them does.
            if (zLow > plusHidden - 1e-6 || zHigh < -minusHidden + 1e-6) {
                EXPECT_EQ(c.kind == 5 && zLow > 0 ? 1 : 0, element.GetFlags() & 1) << e;
                ++hidden;
            } else if (zLow > plusShown - 1e-6 || zHigh < -minusShown + 1e-6) {
                EXPECT_EQ(1, element.GetFlags() & 1) << e;
                ++shown;
            }
        }
        EXPECT_EQ(hidden, 2 * shown);
        EXPECT_EQ(c.plusKey != 0 ? b.K / 2 * 3 : 0, plusFaces);
        EXPECT_EQ(c.minusKey != 0 ? b.K / 2 * 3 : 0, minusFaces);
    }
}

// The intersection ring where the branch's cylinders meet the run's and the
// zone boundary rectangle round it, row by row, against the cut of the two
// cylinder pairs and the zone sizes of the construction worked out here.
TEST(FullSolidTee, IntersectionAndZoneBoundaryRings)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        const char* name;
        int construction;
        float skew; // degrees
    } cases[] = {{"welded", 0, 0.0f}, {"welded inclined", 0, 20.0f}, {"padded", 1, 0.0f}, {"forged", 2, 0.0f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto tee = WeldedTee(1);
        tee->TeeType = c.construction;
        tee->BranchSkewAngle = c.skew;
        tee->PadWidth = 0.04f;
        tee->PadThickness = 0.007f;
        tee->NeckRadius = 0.02f;
        TFullSolidTee b(*tee, nullptr);
        b.Setup();
        b.BuildRings();
        b.ZoneSize();
        b.BuildZoneBoundary();
        const double R = 0.1625, s = 0.013, r = 0.1095, s1 = 0.007, beta = c.skew * Pi / 180.0;
        const double decay = 2.5 * std::sqrt(R * s);
        const double w = c.construction == 1 ? 0.04 : 0.0, half = c.construction == 2 ? 0.5 * 0.02 : 0.0;
        const double cX = r / std::cos(beta) + decay + w + half;
        const double cU = std::asin(r / R) + (decay + w) / R;
        EXPECT_NEAR(b.cX, cX, 1e-5);
        EXPECT_NEAR(b.cU, cU, 1e-5);
        const double zMax = R * std::tan(beta) + cX, zMin = R * std::tan(beta) - cX;
        const int cT = b.cT, N = b.N;
        const auto expectAt = [](const CVector3D& got, double x, double y, double z, const std::string& what) {
            EXPECT_NEAR(got.x, x, 3e-6) << what;
            EXPECT_NEAR(got.y, y, 3e-6) << what;
            EXPECT_NEAR(got.z, z, 3e-6) << what;
        };
        for (int j = 0; j < 8 * cT; ++j) {
            const std::string row = "row " + std::to_string(j);
            const double t = j * (Pi / 2.0) / (2.0 * cT);
            const double ri = r - s1, yi = std::sqrt((R - s) * (R - s) - ri * std::sin(t) * ri * std::sin(t));
            const double yo = std::sqrt(R * R - r * std::sin(t) * r * std::sin(t));
            // A forged tee's intersection points are no nodes: they only
            // shape its transition.
            const bool forged = c.construction == 2;
            expectAt(forged ? b.cornerIn[std::size_t(j)] : GridCoordsAt(b.intersection, j, 0), ri * std::sin(t), yi,
                     ri * std::cos(t) / std::cos(beta) + yi * std::tan(beta), row + " intersection inside");
            expectAt(forged ? b.cornerOut[std::size_t(j)] : GridCoordsAt(b.intersection, j, N), r * std::sin(t), yo,
                     r * std::cos(t) / std::cos(beta) + yo * std::tan(beta), row + " intersection outside");
            if (!forged) {
                EXPECT_GT(GridNodeAt(b.intersection, j, 0)->GetPosition(), 0) << row;
            }

            double phi = 0, z = 0;
            if (j < cT)
                phi = Pi / 2 - cU * j / cT, z = zMax;
            else if (j < 3 * cT)
                phi = Pi / 2 - cU, z = zMax - (j - cT) * cX / cT;
            else if (j < 5 * cT)
                phi = Pi / 2 - cU + cU * (j - 3 * cT) / cT, z = zMin;
            else if (j < 7 * cT)
                phi = Pi / 2 + cU, z = zMin + (j - 5 * cT) * cX / cT;
            else
                phi = Pi / 2 + cU - cU * (j - 7 * cT) / cT, z = zMax;
            expectAt(GridCoordsAt(b.boundary, j, 0), (R - s) * std::cos(phi), (R - s) * std::sin(phi), z,
                     row + " boundary inside");
            expectAt(GridCoordsAt(b.boundary, j, N), R * std::cos(phi), R * std::sin(phi), z, row + " boundary outside");
        }
        for (int col : {0, N}) {
            EXPECT_EQ(GridNodeAt(b.boundary, 8 * cT, col), GridNodeAt(b.boundary, 0, col));
            if (c.construction != 2) {
                EXPECT_EQ(GridNodeAt(b.intersection, 8 * cT, col), GridNodeAt(b.intersection, 0, col));
            }
        }
    }
}

// The branch of a welded tee at right angles: every row of the branch wall
// runs up the branch axis from the intersection, graded from 0.1 sqrt(r s1)
// over thirteen rings to the zone's height h, then in equal rings to the
// branch end.
TEST(FullSolidTee, BranchZoneAndPipeRingsAlongTheAxis)
{
    constexpr double Pi = 3.141592653589793;
    auto tee = WeldedTee(1);
    TFullSolidTee b(*tee, nullptr);
    auto model = std::unique_ptr<CGridModel>(b.Build());
    ASSERT_NE(nullptr, model);
    const double R = 0.1625, r = 0.1095, s1 = 0.007;
    const double h = R + 2.5 * std::sqrt(r * s1), H = 4.0 * r + R;
    const double aO = 0.1 * std::sqrt(r * s1), aI = 0.1 * std::sqrt((r - s1) * s1), q = 1.1;
    const double L = 2.5 * std::sqrt(r * s1);
    const int nB = static_cast<int>(std::trunc(std::log(((q - 1) * L + aO) / (q * aO)) / std::log(q))) + 1;
    ASSERT_EQ(13, nB);
    // The heights of the nodes on the line of row j at radius rho, the mid
    // ring nodes (even rows) left out.
    const auto heights = [&](int j, double rho) {
        const double t = j * (Pi / 2.0) / (2.0 * b.cT);
        std::vector<double> y;
        for (int i = 0; i < model->nodes.GetCount(); ++i) {
            const CVector3D& p = model->nodes.GetAt(i)->coords;
            if (std::fabs(p.x - rho * std::sin(t)) < 1e-6 && std::fabs(p.z - rho * std::cos(t)) < 1e-6 && p.y > 0.1)
                y.push_back(p.y);
        }
        std::sort(y.begin(), y.end());
        if (j % 2 != 0)
            return y;
        std::vector<double> rings;
        for (std::size_t k = 0; k < y.size(); k += 2) {
            if (k > 0) {
                EXPECT_NEAR(y[k - 1], 0.5 * (y[k - 2] + y[k]), 2e-6) << "row " << j << " mid " << k;
            }
            rings.push_back(y[k]);
        }
        return rings;
    };
    for (int j : {0, 1, 5, 2 * b.cT, 3 * b.cT + 1}) {
        for (const double rho : {r, r - s1}) {
            const std::string what = "row " + std::to_string(j) + (rho == r ? " outside" : " inside");
            const std::vector<double> y = heights(j, rho);
            ASSERT_GT(y.size(), std::size_t(nB + 2)) << what;
            // The zone: nB graded rings from the intersection up to h.
            ASSERT_NEAR(y[std::size_t(nB)], h, 2e-6) << what;
            EXPECT_NEAR(y[1] - y[0], rho == r ? aO : aI, 2e-6) << what;
            const double ratio = (y[2] - y[1]) / (y[1] - y[0]);
            for (int k = 2; k < nB; ++k)
                EXPECT_NEAR((y[std::size_t(k) + 1] - y[std::size_t(k)]) / (y[std::size_t(k)] - y[std::size_t(k) - 1]),
                            ratio, 1e-3)
                    << what << " ring " << k;
            // The pipe: equal rings up to the branch end, about as long as
            // the zone's last ring at the side of the branch.
            EXPECT_NEAR(y.back(), H, 2e-6) << what;
            const std::size_t pipeRings = y.size() - 1 - std::size_t(nB);
            const double l = (H - h) / double(pipeRings);
            for (std::size_t k = std::size_t(nB) + 1; k < y.size(); ++k)
                EXPECT_NEAR(y[k] - y[k - 1], l, 2e-6) << what << " pipe ring " << k;
        }
    }
    const std::vector<double> side = heights(2 * b.cT, r - s1);
    const double dE = side[std::size_t(nB)] - side[std::size_t(nB) - 1];
    const int K = static_cast<int>((H - h) / dE + 0.5);
    EXPECT_EQ(side.size() - 1 - std::size_t(nB), std::size_t(K + 1));
}

// An inclined branch: the branch zone ring stands at h = R / cos b +
// r |tan b| + 2.5 sqrt(r s1) up the branch axis, and the zone's rings step
// up that axis by sizes whose sum fills the rise in Y of each row from the
// intersection to the zone ring.
TEST(FullSolidTee, AnInclinedBranchZoneRisesAlongItsAxis)
{
    constexpr double Pi = 3.141592653589793;
    const double R = 0.1625, r = 0.1095, s1 = 0.007, q = 1.1;
    for (const double degrees : {20.0, -15.0}) {
        SCOPED_TRACE(degrees);
        const double b = degrees * Pi / 180.0;
        auto tee = WeldedTee(1);
        tee->BranchSkewAngle = static_cast<float>(degrees);
        TFullSolidTee built(*tee, nullptr);
        std::unique_ptr<CGridModel> model(built.Build());
        ASSERT_NE(nullptr, model);
        const double decay = 2.5 * std::sqrt(r * s1);
        const double h = R / std::cos(b) + r * std::fabs(std::tan(b)) + decay;
        const CVector3D axis(0.0f, static_cast<float>(std::cos(b)), static_cast<float>(std::sin(b)));
        const auto branchPoint = [&](double rho, double t) {
            return CVector3D(static_cast<float>(rho * std::sin(t)),
                             static_cast<float>(-rho * std::cos(t) * std::sin(b) + h * std::cos(b)),
                             static_cast<float>(rho * std::cos(t) * std::cos(b) + h * std::sin(b)));
        };
        const double aO = 0.1 * std::sqrt(r * s1), aI = 0.1 * std::sqrt((r - s1) * s1);
        const int nB = TeeGradedRingCount(static_cast<float>(q), static_cast<float>(aO), static_cast<float>(decay));
        ASSERT_EQ(13, nB);
        for (int j = 0; j < 8 * built.cT; ++j) {
            const double t = j * (Pi / 2.0) / (2.0 * built.cT);
            for (const auto& [c, rho, first] : {std::tuple<int, double, double>{0, r - s1, aI}, {built.N, r, aO}}) {
                const std::string what = "row " + std::to_string(j) + (c == 0 ? " inside" : " outside");
                const CVector3D zone = branchPoint(rho, t);
                ASSERT_LT((GridCoordsAt(built.branchZone, j, c) - zone).Length(), 3e-6f) << what;
                if (j % 5 != 0)
                    continue;
                // The graded rings below the zone ring, found among the nodes.
                const CVector3D& start = GridCoordsAt(built.intersection, j, c);
                const double ratio = RatioFilling(nB, first, double(zone.y) - start.y);
                double along = 0, size = first;
                for (int k = 1; k < nB; ++k, size *= ratio) {
                    along += size;
                    const CVector3D at = start + axis * static_cast<float>(along);
                    bool found = false;
                    for (int i = 0; i < model->nodes.GetCount() && !found; ++i)
                        found = (model->nodes.GetAt(i)->coords - at).Length() < 3e-6f;
                    EXPECT_TRUE(found) << what << " ring " << k;
                }
            }
        }
    }
}

// The branch pipe's last two rings are left out of the result views (kept
// in a plastic analysis), and with stiffened ends the last ring's lining
// layers take the stiffened lining copy while its wall keeps the branch's.
TEST(FullSolidTee, TheBranchPipesEndRings)
{
    constexpr double Pi = 3.141592653589793;
    const double r = 0.1095, s10 = 0.007;
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        auto tee = WeldedTee(1);
        tee->HasExtraLayer = 1;
        tee->ExtraLayers = 1;
        tee->BranchLayerThickness = 0.002f;
        tee->StiffenedEnds = 1;
        tee->StiffeningFactor = 10.0f;
        tee->CalcOptions.kind = kind;
        TFullSolidTee b(*tee, nullptr);
        std::unique_ptr<CGridModel> model(b.Build());
        ASSERT_NE(nullptr, model);
        // The ring heights on the line of row 1 outside, which has no mid
        // ring nodes.
        const double t = (Pi / 2.0) / (2.0 * b.cT);
        std::vector<double> y;
        for (int i = 0; i < model->nodes.GetCount(); ++i) {
            const CVector3D& p = model->nodes.GetAt(i)->coords;
            if (std::fabs(p.x - r * std::sin(t)) < 1e-6 && std::fabs(p.z - r * std::cos(t)) < 1e-6 && p.y > 0.3)
                y.push_back(p.y);
        }
        std::sort(y.begin(), y.end());
        ASSERT_GE(y.size(), 4u);
        const double lastTwo = y[y.size() - 3], before = y[y.size() - 4], last = y[y.size() - 2];
        const CMaterial* branch = model->materials.GetAt(1);
        const CMaterial* lining = model->materials.GetAt(2);
        const CMaterial* stiffLining = kind == 0 ? model->materials.GetAt(5) : lining;
        int hidden = 0, shown = 0;
        for (int e = 0; e < model->elements.GetCount(); ++e) {
            const CBaseFE& element = *model->elements.GetAt(e);
            double yLow = 1e9, radius = 0;
            for (int node : element.nodeNumbers) {
                const CVector3D& p = model->GetNode(node)->coords;
                yLow = std::min(yLow, double(p.y));
                radius = std::max(radius, std::hypot(double(p.x), double(p.z)));
            }
            if (yLow < before - 1e-6)
                continue;
            const bool inLining = radius < r - s10 + 1e-6;
            if (yLow > lastTwo - 1e-6) {
                EXPECT_EQ(kind == 5 ? 1 : 0, element.GetFlags() & 1) << e;
                ++hidden;
            } else {
                EXPECT_EQ(1, element.GetFlags() & 1) << e;
                ++shown;
            }
            const bool lastRing = yLow > last - 1e-6;
            EXPECT_EQ(inLining ? (lastRing ? stiffLining : lining) : branch, element.GetMaterial()) << e;
        }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(2 * shown, hidden);
    }
}

// The pad of a padded tee: its edge w beyond the intersection along the
// developed ray from the top of the run; the run wall under it graded from
// 0.1 sqrt(R s) over the Part's ring count; a pad narrower than the first
// size is one ring from the intersection to the edge.
TEST(FullSolidTee, PadEdgeAndTheRingsUnderThePad)
{
    const double R = 0.1625, s = 0.013, aO = 0.1 * std::sqrt(R * s), q = 1.1;
    for (const double w : {0.04, 0.003}) {
        SCOPED_TRACE(w);
        auto tee = WeldedTee(1);
        tee->TeeType = 1;
        tee->PadWidth = static_cast<float>(w);
        tee->PadThickness = 0.007f;
        tee->ReinforcementOption = 1;
        TFullSolidTee b(*tee, nullptr);
        auto model = std::unique_ptr<CGridModel>(b.Build());
        ASSERT_NE(nullptr, model);
        const double count = std::trunc(std::log(((q - 1) * w + aO) / (q * aO)) / std::log(q));
        const int nR = std::isfinite(count) && count >= 0 ? static_cast<int>(count) + 1 : 1;
        EXPECT_EQ(w > 0.01 ? 6 : 1, nR);
        for (int j = 1; j < 8 * b.cT; j += 2) {
            const std::string row = "row " + std::to_string(j);
            const TFlat in = Flat(R, GridCoordsAt(b.intersection, j, b.N));
            const TFlat edge = Flat(R, GridCoordsAt(b.padEdge, j, b.N));
            const double k = 1.0 + w / std::hypot(in.u, in.z);
            EXPECT_NEAR(edge.z, in.z * k, 3e-6) << row;
            EXPECT_NEAR(edge.u, in.u * k, 3e-6) << row;
            // The rings under the pad on the row's developed line.
            const double length = std::hypot(edge.z - in.z, edge.u - in.u);
            const double dz = (edge.z - in.z) / length, du = (edge.u - in.u) / length;
            std::vector<double> at;
            for (int i = 0; i < model->nodes.GetCount(); ++i) {
                const CVector3D& p = model->nodes.GetAt(i)->coords;
                if (std::fabs(std::hypot(double(p.x), double(p.y)) - R) > 1e-6)
                    continue;
                const TFlat f = Flat(R, p);
                const double along = (f.z - in.z) * dz + (f.u - in.u) * du;
                if (std::fabs((f.z - in.z) * du - (f.u - in.u) * dz) < 1e-6 && along > -1e-7 && along < length + 1e-7)
                    at.push_back(along);
            }
            std::sort(at.begin(), at.end());
            ASSERT_EQ(at.size(), std::size_t(nR + 1)) << row;
            // The pad's columns at the branch and at its edge stand radially
            // on the run up to the pad's top at R + t.
            for (const CNodeGrid* grid : {&b.intersection, &b.padEdge}) {
                const CVector3D& base = GridCoordsAt(*grid, j, b.N);
                const double angle = std::atan2(double(base.y), double(base.x));
                bool found = false;
                for (int i = 0; i < model->nodes.GetCount() && !found; ++i) {
                    const CVector3D& p = model->nodes.GetAt(i)->coords;
                    const double radius = std::hypot(double(p.x), double(p.y));
                    if (std::fabs(p.z - base.z) > 1e-6 || std::fabs(radius - (R + 0.007)) > 1e-6)
                        continue;
                    if (std::fabs(std::atan2(double(p.y), double(p.x)) - angle) > 1e-5)
                        continue;
                    found = true;
                }
                EXPECT_TRUE(found) << row << (grid == &b.padEdge ? " pad edge" : " branch");
            }
            if (nR > 1) {
                EXPECT_NEAR(at[1] - at[0], aO, 2e-6) << row;
                const double ratio = (at[2] - at[1]) / (at[1] - at[0]);
                for (int m = 2; m < nR; ++m)
                    EXPECT_NEAR((at[std::size_t(m) + 1] - at[std::size_t(m)]) / (at[std::size_t(m)] - at[std::size_t(m) - 1]),
                                ratio, 1e-3)
                        << row << " ring " << m;
            }
        }
    }
}

// A branch shorter than 1.5 h has no branch pipe: its graded zone ends at
// the branch end, and no node stands at the zone height h.
TEST(FullSolidTee, AShortBranchEndsItsZoneAtTheBranchEnd)
{
    constexpr double Pi = 3.141592653589793;
    const double R = 0.1625, r = 0.1095, s1 = 0.007, rho = 0.02, L = 2.5 * std::sqrt(r * s1), q = 1.1;
    // The welded tee's zone height and first size, and the forged tee's
    // from the transition: rho + (R - s) + L, a quarter of its arc.
    struct TCase {
        int construction;
        double h, aO;
    } cases[] = {{0, R + L, 0.1 * std::sqrt(r * s1)}, {2, rho + (R - 0.013) + L, Pi * rho / 2.0 / 4.0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.construction);
        const double H = 1.45 * c.h;
        auto tee = WeldedTee(1);
        tee->TeeType = c.construction;
        tee->NeckRadius = static_cast<float>(rho);
        tee->TeeExtraValue2 = static_cast<float>(H);
        TFullSolidTee b(*tee, nullptr);
        auto model = std::unique_ptr<CGridModel>(b.Build());
        ASSERT_NE(nullptr, model);
        const int nB = static_cast<int>(std::trunc(std::log(((q - 1) * L + c.aO) / (q * c.aO)) / std::log(q))) + 1;
        for (int j : {1, 2 * b.cT + 1}) {
            const double t = j * (Pi / 2.0) / (2.0 * b.cT);
            std::vector<double> y;
            for (int i = 0; i < model->nodes.GetCount(); ++i) {
                const CVector3D& p = model->nodes.GetAt(i)->coords;
                if (std::fabs(p.x - r * std::sin(t)) < 1e-6 && std::fabs(p.z - r * std::cos(t)) < 1e-6 && p.y > 0.1)
                    y.push_back(p.y);
            }
            std::sort(y.begin(), y.end());
            ASSERT_EQ(y.size(), std::size_t(nB + 1)) << j;
            EXPECT_NEAR(y.back(), H, 2e-6) << j;
            EXPECT_NEAR(y[1] - y[0], c.aO, 2e-6) << j;
            for (const double at : y)
                EXPECT_GT(std::fabs(at - c.h), 1e-4) << j;
        }
    }
}
