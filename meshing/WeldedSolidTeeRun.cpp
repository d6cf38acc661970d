// The welded solid tee's run beyond the zone: swept round the circumference
// from the zone's side to the bottom line, then along the axis from the
// zone's end ring out to the run end.
#include <cmath>

#include "BaseFE.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldedSolidTeeModel.h"

namespace {
// Sweeps the run wall outside the refined zone in two passes of 20-node bricks. The zone's side
// section is first turned round the circumference to the bottom section, and row 0 of every layer
// extends the zone's end ring to the half circumference. That ring is then carried along the axis
// to the run end in geometrically graded layers. RunZone has to come first, since it makes the
// sections, sets sweepLayers and sizes the grids used here.
constexpr double Pi = 3.141592653589793;


// Layer (P = 0, Q = 1, M = 2), row and column steps.
struct TPlace {
    int layer, di, dj;
};
// No place has both an odd row and an odd column step, and layer M is read at even steps only, so
// the columns RunLine skips are not asked for. The corners turn the same way as in Brick's
// RunOrder, starting one corner earlier.
constexpr TPlace RoundPlaces[20] = {
    {0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 2}, {1, 2, 2}, {0, 2, 2}, {0, 0, 1}, {1, 0, 1},
    {1, 2, 1}, {0, 2, 1}, {2, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}, {2, 0, 2}, {1, 1, 2}, {2, 2, 2}, {0, 1, 2}};
} // namespace

// The last column takes E itself, so rounding can't move the outer node. With step 2 the odd
// columns keep whatever the grid held before. Only column 0, on the inner wall, is passed as
// wetted.
void TWeldedSolidTeeBuilder::RunLine(CNodeGrid& grid, int i, const CVector3D& S, const CVector3D& E, int step,
                                     bool toFirst, bool toLast)
{
    const CVector3D d = (E - S) / static_cast<float>(2 * A);
    for (int j = 0; j <= 2 * A; j += step)
        AddNode(grid, i, j, j == 2 * A ? E : S + d * static_cast<float>(j), j == 0, toFirst, toLast);
}

void TWeldedSolidTeeBuilder::RunToEnd()
{
    const int K = sweepLayers, last = N + 2 * K;
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= 2 * A; ++j)
            zoneEndRing.At(i, j) = zoneBoundary.At(i, j);
    // Arc length of one layer at Ri. Both radii are placed with rhoV = Ri, so the inner and outer
    // nodes turn by the same angle.
    const float sigma = static_cast<float>((Pi - double(zoneAngle)) * double(Ri) / K);
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= 2 * A; ++j)
            prevSection.At(i, j) = zoneSideSection.At(i, j);
    for (int k = 1; k <= K; ++k) {
        // The last layer takes the bottom nodes RunZone already made; new ones would duplicate
        // them.
        if (k == K) {
            for (int i = 0; i <= N; ++i)
                for (int j = 0; j <= 2 * A; ++j)
                    curSection.At(i, j) = runBottomSection.At(i, j);
        } else {
            for (int i = 0; i <= N; ++i) {
                const TUnrolled p = UnrolledNode(Ri, prevSection.At(i, 0));
                RunLine(curSection, i, PlaceRunPoint(Ri, p.u, p.v + sigma, Ri), PlaceRunPoint(R, p.u, p.v + sigma, Ri),
                        IsEven(i) ? 1 : 2, false, i == N);
            }
        }
        for (int i = 0; i <= N; i += 2) {
            const TUnrolled p = UnrolledNode(Ri, prevSection.At(i, 0));
            const float v = p.v + 0.5f * sigma;
            RunLine(midSection, i, PlaceRunPoint(Ri, p.u, v, Ri), PlaceRunPoint(R, p.u, v, Ri), 2, false, i == N);
        }
        // With N = 12 and K = 4 the layers fill ring rows 13 to 20, two each, and last is 20.
        for (int j = 0; j <= 2 * A; ++j) {
            zoneEndRing.At(N + 2 * k - 1, j) = midSection.At(0, j);
            zoneEndRing.At(N + 2 * k, j) = curSection.At(0, j);
        }
        for (int i = 0; i + 2 <= N; i += 2)
            for (int c = 0; c + 2 <= 2 * A; c += 2) {
                auto element = std::make_unique<CIPFE_20_6>();
                CNodeGrid* layers[3] = {&prevSection, &curSection, &midSection};
                for (std::size_t n = 0; n < 20; ++n) {
                    const TPlace& at = RoundPlaces[n];
                    const CGridNode* node = layers[at.layer]->At(i + at.di, c + at.dj);
                    if (node == nullptr)
                        ThrowText("Индекс вне диапазона");
                    element->nodeNumbers[n] = node->GetPosition();
                }
                element->SetMaterial(m1);
                element->SetFlags(MiddleFlags(c / 2, A));
                CBaseFE* e = element.get();
                model->AddElement(element.release());
                e->SetElementType(hexType);
                if (c == 0)
                    Press(e, 1);
                if (c + 2 == 2 * A)
                    Surface(e, 2, in.outerSurfaceCf1, in.outerSurfaceCf2);
            }
        for (int i = 0; i <= N; ++i)
            for (int j = 0; j <= 2 * A; ++j)
                prevSection.At(i, j) = curSection.At(i, j);
    }

    for (int i = 0; i <= last; ++i) {
        const float angle = static_cast<float>(Pi / 2.0 - i * Pi / last);
        CVector3D S, E;
        S.SetCylindrical(Ri, angle, halfRun);
        E.SetCylindrical(R, angle, halfRun);
        RunLine(runEndSection, i, S, E, IsEven(i) ? 1 : 2, i == 0 || i == last, false);
    }

    const float D = runEndSection.At(0, 0)->coords.z - zoneEndRing.At(0, 0)->coords.z;
    // Inner arc length of one element, which spans two of the ring's rows.
    float a = static_cast<float>(2.0 * Pi * Ri / last);
    int n = 1;
    if (D > 2.0f * a) {
        // Layers from a up to about 2a that fill D have the ratio (D - a) / (D - 2a), and ln 2
        // over its logarithm is the number of growth steps. For D = 10a the ratio is 1.125, which
        // gives 5.88 + 1, cut to 6. At D = 2a or less the formula has no value, so one layer
        // stays.
        const float count = std::trunc(std::log(2.0f) / std::log((D - a) / (D - 2.0f * a)) + 1.0f);
        if (count > 1.0f)
            n = static_cast<int>(count);
    }
    axialLayers = n;
    float q = SolveGeometricRatio(n, a, D);
    // No ratio fills the run from a: equal layers.
    if (!(q > 0.0f)) {
        q = 1.0f;
        a = D / static_cast<float>(n);
    }
    const bool stiff = tee.StiffenedEnds == 1 && m5 != nullptr;
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= 2 * A; ++j)
            prevSection.At(i, j) = zoneEndRing.At(i, j);
    float running = 0.0f, size = a;
    for (int k = 1; k <= n; ++k) {
        running += size;
        if (k == n) {
            for (int i = 0; i <= last; ++i)
                for (int j = 0; j <= 2 * A; ++j)
                    curSection.At(i, j) = runEndSection.At(i, j);
        } else {
            for (int i = 0; i <= last; ++i) {
                // The zone ring and the end ring space their rows differently, so each row's v
                // moves linearly from one to the other. Build has refused a halfRun that does not
                // pass the zone, which keeps e.u - s.u above zero.
                const TUnrolled s = UnrolledNode(Ri, zoneEndRing.At(i, 0)), e = UnrolledNode(Ri, runEndSection.At(i, 0));
                const float u = s.u + running, v = s.v + (e.v - s.v) * running / (e.u - s.u);
                RunLine(curSection, i, PlaceRunPoint(Ri, u, v, Ri), PlaceRunPoint(R, u, v, Ri), IsEven(i) ? 1 : 2,
                        i == 0 || i == last, false);
            }
        }
        for (int i = 0; i <= last; i += 2) {
            // Averaging in unrolled coordinates keeps the middle nodes on their cylinders; the
            // mean of two space points with different v would fall inside.
            const TUnrolled p0 = UnrolledNode(Ri, prevSection.At(i, 0)), c0 = UnrolledNode(Ri, curSection.At(i, 0));
            const TUnrolled pA = UnrolledNode(R, prevSection.At(i, 2 * A)), cA = UnrolledNode(R, curSection.At(i, 2 * A));
            RunLine(midSection, i, PlaceRunPoint(Ri, 0.5f * (p0.u + c0.u), 0.5f * (p0.v + c0.v), Ri),
                    PlaceRunPoint(R, 0.5f * (pA.u + cA.u), 0.5f * (pA.v + cA.v), R), 2, i == 0 || i == last, false);
        }
        // The two layers at the loaded end stay out of the strength report.
        const int base = k <= n - 2 ? 1 : 0;
        for (int i = 0; i + 2 <= last; i += 2)
            for (int c = 0; c + 2 <= 2 * A; c += 2) {
                // Bit 1 comes from base alone while the middle-surface bits stay: for A = 2 the
                // last two layers get 4 and 8 instead of 5 and 9.
                CBaseFE* e = Brick(RunOrder, prevSection, midSection, curSection, i, c, k == n && stiff ? m5 : m1,
                                   base | (MiddleFlags(c / 2, A) & ~1));
                if (c == 0)
                    Press(e, 1);
                if (c + 2 == 2 * A)
                    Surface(e, 2, in.outerSurfaceCf1, in.outerSurfaceCf2);
            }
        for (int i = 0; i <= last; ++i)
            for (int j = 0; j <= 2 * A; ++j)
                prevSection.At(i, j) = curSection.At(i, j);
        size *= q;
    }
}
