// The padded tee's pad zone in the solid model: the pad's edges, then the
// run wall and the pad on it in layers graded outward from the junction,
// marched in developed coordinates so that the surface nodes stay on their
// cylinders.
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"
#include "TextError.h"

namespace {
constexpr double HalfPi = 1.5707963267948966;

float Distance(const TTeeSolidBuilder::TDeveloped& a, const TTeeSolidBuilder::TDeveloped& b)
{
    return std::sqrt((b.z - a.z) * (b.z - a.z) + (b.u - a.u) * (b.u - a.u));
}
} // namespace

TTeeSolidBuilder::TDeveloped TTeeSolidBuilder::Develop(float R, const CVector3D& point)
{
    TDeveloped d;
    UnrollCylinderPoint(R, point.x, point.y, point.z, &d.z, &d.u);
    return d;
}

// u is zero on the +y line, grows towards +x and runs from -pi R to pi R, with its jump on the -y
// line. Only the point's angle counts, not its own radius, so a node may be developed on another
// cylinder than the one it lies on. For R = 100 the point (100, 0, z) gives u = 157.08.
TTeeSolidBuilder::TDeveloped TTeeSolidBuilder::DevelopExact(float R, const CVector3D& point)
{
    TDeveloped d;
    d.z = point.z;
    d.u = static_cast<float>(double(R) * std::atan2(double(point.x), double(point.y)));
    return d;
}

// R must be the radius u was measured at, while rho is the radius the point is put at. With rho =
// Rp and R = Rr the result stands radially above the point on the run's surface.
CVector3D TTeeSolidBuilder::Place(float rho, float R, const TDeveloped& d)
{
    return RunPoint(rho, static_cast<float>(HalfPi - d.u / R), d.z);
}

// Moves the point "at" by step in the direction of from to to, all on the unrolled cylinder. The
// direction comes from the fixed ends, so repeated calls that pass on the last result stay on one
// developed line. With ends (0, 0) and (3, 4) and a step of 1, z grows by 0.6 and u by 0.8. The
// ends must differ, since their distance divides.
TTeeSolidBuilder::TDeveloped TTeeSolidBuilder::March(float R, const CVector3D& from, const CVector3D& to,
                                                     const CVector3D& at, float step, bool exact)
{
    TDeveloped (*const develop)(float, const CVector3D&) = exact ? DevelopExact : Develop;
    const TDeveloped a = develop(R, from), b = develop(R, to), c = develop(R, at);
    const float length = Distance(a, b);
    TDeveloped d;
    d.z = c.z + (b.z - a.z) * step / length;
    d.u = c.u + (b.u - a.u) * step / length;
    return d;
}

// Joins the pad to the run along both its edges: column 0 of each edge ring is the run wall's own
// outer node, and the lines start at RowStep(j) so that WallLine leaves that slot alone. It needs
// intersectionRing, and it also fills runZoneStartRing, from which the graded run later starts.
void TTeeSolidBuilder::BuildPadEdges()
{
    const float Rp = Rr + tee.PadThickness, width = tee.PadWidth;
    for (CNodeGrid* ring : {&padInnerEdge, &padOuterEdge, &currentPadRing, &nextPadRing, &midPadRing})
        ring->SetSize(M(), p + 1);
    for (int j = 0; j < 8 * n; ++j) {
        CGridNode* a = Node(intersectionRing, j, k);
        Slot(padInnerEdge, j, 0) = a;
        WallLine(padInnerEdge, j, a->coords, Place(Rp, Rr, DevelopExact(Rr, a->coords)), p, RowStep(j), RowStep(j));
    }
    CloseRing(padInnerEdge);
    for (int j = 0; j < 8 * n; ++j) {
        const TDeveloped a = DevelopExact(Rr, Node(padInnerEdge, j, 0)->coords);
        const float d = std::sqrt(a.z * a.z + a.u * a.u);
        TDeveloped edge;
        // The edge lies on the line from the developed origin through the junction point, farther
        // out by the pad's width: a = (3, 4) has d = 5, and a width of 10 gives (9, 12), at
        // distance 15.
        edge.z = a.z + width * a.z / d;
        edge.u = a.u + width * a.u / d;
        const CVector3D outer = Place(Rr, Rr, edge);
        WallLine(runZoneStartRing, j, Place(Rri, Rr, edge), outer, k, 0, RowStep(j));
        Slot(padOuterEdge, j, 0) = Node(runZoneStartRing, j, k);
        WallLine(padOuterEdge, j, outer, Place(Rp, Rr, edge), p, RowStep(j), RowStep(j));
    }
    CloseRing(padOuterEdge);
    CloseRing(runZoneStartRing);
}

void TTeeSolidBuilder::BuildPadZone()
{
    const float Rp = Rr + tee.PadThickness;
    const float q = tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio;
    const float f = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    const float a = f * std::sqrt(Rr * tr), b = f * std::sqrt(Rri * tr);
    // Layers a, aq, aq^2 and so on sum to a(q^N - 1)/(q - 1); this takes the largest whole N that
    // does not pass the pad's width, but at least 1. For q = 1.1, a = 2 and a width of 20 the
    // logarithms give 6.27, so N = 7, which covers 18.97.
    padLayers = LayerCount(std::trunc(std::log(((q - 1.0f) * tee.PadWidth + a) / (q * a)) / std::log(q)) + 1.0f,
                           "Слишком мелкий шаг сетки под накладкой");
    for (int j = 0; j < 8 * n; ++j) {
        const float inner = Distance(DevelopExact(Rri, Node(intersectionRing, j, 0)->coords),
                                     DevelopExact(Rri, Node(runZoneStartRing, j, 0)->coords));
        const float outer = Distance(DevelopExact(Rr, Node(intersectionRing, j, k)->coords),
                                     DevelopExact(Rr, Node(runZoneStartRing, j, k)->coords));
        // The rows share one layer count but differ in length, so each gets its own ratio on each
        // surface.
        ratioInner[j] = SolveGeometricRatio(padLayers, b, inner);
        ratioOuter[j] = SolveGeometricRatio(padLayers, a, outer);
        // No ratio would put the layers on top of each other.
        if (!(ratioInner[j] > 0.0f) || !(ratioOuter[j] > 0.0f))
            ThrowText("Не найден коэффициент роста сетки под накладкой");
        stepInner[j] = b;
        stepOuter[j] = a;
    }
    for (TTeeValues* values : {&ratioInner, &stepInner, &ratioOuter, &stepOuter})
        (*values)[8 * n] = (*values)[0];
    CopyRing(currentRing, intersectionRing);
    CopyRing(currentPadRing, padInnerEdge);

    const bool tied = tee.ReinforcementOption == 1;
    for (int layer = 1; layer <= padLayers; ++layer) {
        // The last layer takes the finished edge rings instead of marching, so it ends on their
        // shared nodes without a rounding gap.
        if (layer == padLayers) {
            CopyRing(nextRing, runZoneStartRing);
            CopyRing(nextPadRing, padOuterEdge);
        } else {
            for (int j = 0; j < 8 * n; ++j) {
                const TDeveloped in = March(Rri, Node(intersectionRing, j, 0)->coords,
                                            Node(runZoneStartRing, j, 0)->coords, Node(currentRing, j, 0)->coords,
                                            stepInner[j], true);
                const TDeveloped out = March(Rr, Node(intersectionRing, j, k)->coords,
                                             Node(runZoneStartRing, j, k)->coords, Node(currentRing, j, k)->coords,
                                             stepOuter[j], true);
                const CVector3D bottom = Place(Rr, Rr, out), top = Place(Rp, Rr, out);
                WallLine(nextRing, j, Place(Rri, Rri, in), bottom, k, 0, RowStep(j));
                if (tied) {
                    // A tied pad shares the wall's outer nodes, so this must follow the wall's
                    // line. Otherwise the pad gets nodes of its own at the same places and is
                    // joined to the run only at its first and last rings.
                    Slot(nextPadRing, j, 0) = Node(nextRing, j, k);
                    WallLine(nextPadRing, j, bottom, top, p, RowStep(j), RowStep(j));
                } else {
                    WallLine(nextPadRing, j, bottom, top, p, 0, RowStep(j));
                }
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
            CloseRing(nextRing);
            CloseRing(nextPadRing);
        }
        auto mean = [](float R, const CVector3D& x, const CVector3D& y) {
            const TDeveloped dx = DevelopExact(R, x), dy = DevelopExact(R, y);
            TDeveloped m;
            m.z = 0.5f * (dx.z + dy.z);
            m.u = 0.5f * (dx.u + dy.u);
            return m;
        };
        for (int j = 0; j <= 8 * n - 2; j += 2) {
            const CVector3D inner =
                Place(Rri, Rri, mean(Rri, Node(currentRing, j, 0)->coords, Node(nextRing, j, 0)->coords));
            const CVector3D outer =
                Place(Rr, Rr, mean(Rr, Node(currentRing, j, k)->coords, Node(nextRing, j, k)->coords));
            WallLine(midRing, j, inner, outer, k, 0, s);
            const CVector3D bottom =
                Place(Rr, Rr, mean(Rr, Node(currentPadRing, j, 0)->coords, Node(nextPadRing, j, 0)->coords));
            const CVector3D top =
                Place(Rp, Rp, mean(Rp, Node(currentPadRing, j, p)->coords, Node(nextPadRing, j, p)->coords));
            if (tied) {
                Slot(midPadRing, j, 0) = Node(midRing, j, k);
                WallLine(midPadRing, j, bottom, top, p, s, s);
            } else {
                WallLine(midPadRing, j, bottom, top, p, 0, s);
            }
        }
        // The last solid reads row 8n, so the mid rings must be closed before AddPadLayer.
        CloseRing(midRing);
        CloseRing(midPadRing);
        AddPadLayer();
        CopyRing(currentRing, nextRing);
        CopyRing(currentPadRing, nextPadRing);
    }
}

void TTeeSolidBuilder::AddPadLayer()
{
    // A solid spans two rows and s columns, so each wall layer of a ring yields 4n solids.
    for (int r = 0; r <= 8 * n - 2; r += 2) {
        for (int c = 0; c < k; c += s)
            AddLayerSolid(TShape::Hex, currentRing, nextRing, midRing, r, c, frame.runMaterial, c == 0);
        // The pressure acts on the run's bore; the pad carries none.
        for (int c = 0; c < p; c += s)
            AddLayerSolid(TShape::Hex, currentPadRing, nextPadRing, midPadRing, r, c, frame.padMaterial, false);
    }
}
