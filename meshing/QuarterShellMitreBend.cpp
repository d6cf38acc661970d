// The mitre arc of the quarter shell elbow: the key rings at the mid-plane,
// the mitre joints and the bend end, and between each two the straight
// segment's shells, every row graded from both key rings towards the middle
// by its own ratio so that all rows reach the inclined joint together.
#include <cmath>

#include "BendWall.h"
#include "BuilderFrame.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvElbow.h"
#include "QuarterShellElbow.h"

// Lays shell rings from the mid-plane to the bend end, one straight segment after another, and
// hands back the first layer length L1 and the ratio Q for the tangent pipe. A and B are the key
// rings bounding a segment, P and N the rings on either side of a row of shells, M the nodes
// halfway between. N becomes the next P and B the next A, so neighbouring rows and segments share
// nodes; on return P holds the bend end's ring.
void MeshShellMitreArc(TShellBend& bend, CNodeLine& P, float& L1, float& Q)
{
    TOrvElbow& elbow = *bend.elbow;
    const float R = elbow.BendRadius, ro = bend.ro, s = bend.s, f = bend.f, q = bend.q;
    const float ri = ro - s;
    const float a = static_cast<float>(elbow.BendAngle * 3.141592653589793 / 180.0 * 0.5);
    const int rows = bend.rows;
    const std::vector<TMitreSection> keys = MitreKeySections(elbow.ShapeCount, R, ro, a, elbow.ShapeParamA,
                                                             elbow.ShapeParamB);
    elbow.ComputedPoint.v[0] = keys.front().y;

    CNodeLine A, B, N, M;
    for (CNodeLine* line : {&A, &B, &N, &M})
        line->Resize(rows);
    // The factor k stretches the ring in the bend plane only, as an inclined plane cuts a round
    // pipe in an ellipse. The first ring's edge nodes enter symmetry here; later rings enter it
    // with their row of shells, so none is listed twice.
    const auto keyRing = [&](CNodeLine& into, const TMitreSection& key, bool first) {
        const float ct = std::cos(key.theta), st = std::sin(key.theta);
        float phi = 0.0f;
        for (int i = 0; i < rows; ++i, phi += bend.step) {
            const float sp = std::sin(phi), cp = std::cos(phi);
            const CVector3D outer(ro * sp, key.y + ct * ro * key.k * cp, key.z + st * ro * key.k * cp);
            const CVector3D inner(ri * sp, key.y + ct * ri * key.k * cp, key.z + st * ri * key.k * cp);
            CGridNode* node = bend.AddNode(inner, outer);
            into.At(i) = node;
            if (first) {
                bend.midPlane.push_back(node);
                if (i == 0 || i == rows - 1)
                    bend.symmetry.push_back(node);
            }
        }
    };
    const auto half = [](const CGridNode* x, const CGridNode* y) {
        return std::make_pair((x->coords + y->coords) * 0.5f, (x->secondPosition + y->secondPosition) * 0.5f);
    };

    L1 = f * std::sqrt(ro * s);
    std::vector<float> length(static_cast<std::size_t>(rows)), ratio(static_cast<std::size_t>(rows));
    keyRing(A, keys[0], true);
    for (std::size_t k = 1; k < keys.size(); ++k) {
        keyRing(B, keys[k], false);
        const CVector3D start(0.0f, keys[k - 1].y, keys[k - 1].z);
        const CVector3D u = Normalize(CVector3D(0.0f, keys[k].y - keys[k - 1].y, keys[k].z - keys[k - 1].z));
        const auto halfSpan = [&](int i) {
            const CVector3D d = B.At(i)->coords - A.At(i)->coords;
            const double sum = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                               static_cast<double>(d.z) * d.z;
            return static_cast<float>(std::sqrt(sum)) / 2.0f;
        };
        // A segment shorter than two first layers gets one layer each half.
        const float H0 = halfSpan(0);
        // Layers growing by q from L1 fill H0 when q to the power of their count is (L1 - (1 - q)
        // H0) / L1; the further division by q makes ms one less than the count. L1 = 10, q = 1.2
        // and H0 = 100 give log 2.5 / log 1.2 = 5.03, so ms = 5 and each half has 6 layers.
        const int ms = std::max(0, static_cast<int>(std::trunc(std::log((L1 - (1.0f - q) * H0) / q / L1) / std::log(q))));
        for (int i = 0; i < rows; ++i) {
            length[static_cast<std::size_t>(i)] = L1;
            const float r = SolveGeometricRatio(ms + 1, L1, halfSpan(i));
            RequireBuilderInput(r > 0.0f, "r", r);
            ratio[static_cast<std::size_t>(i)] = r;
        }
        P.Assign(A);
        const int stations = 2 * (ms + 1);
        for (int j = 1; j <= stations; ++j) {
            if (j == stations) {
                N.Assign(B);
            } else if (j == ms + 1) {
                for (int i = 0; i < rows; ++i) {
                    const auto [inner, outer] = half(A.At(i), B.At(i));
                    N.At(i) = bend.AddNode(inner, outer);
                    // Inverting the ratio mirrors the second half: with three layers a half the
                    // lengths run L1, L1 r, L1 r r, L1 r r, L1 r, L1. The middle length occurs
                    // twice because no scaling follows this station.
                    ratio[static_cast<std::size_t>(i)] = 1.0f / ratio[static_cast<std::size_t>(i)];
                }
            } else {
                for (int i = 0; i < rows; ++i) {
                    const CVector3D inner = P.At(i)->coords + u * length[static_cast<std::size_t>(i)];
                    const CVector3D v = inner - start;
                    // Removing the part of v along u leaves the direction square to the segment's
                    // axis, so the wall here is s thick, without the slant of the key rings.
                    const CVector3D radial = Normalize(v - u * DotProduct(v, u));
                    N.At(i) = bend.AddNode(inner, inner + radial * s);
                }
            }
            for (int i = 0; i < rows; i += 2) {
                auto [inner, outer] = half(P.At(i), N.At(i));
                // The edge nodes must lie exactly on the plane x = 0. The row count must be odd,
                // or the last row would get no mid node.
                if (i == 0 || i == rows - 1)
                    inner.x = outer.x = 0.0f;
                M.At(i) = bend.AddNode(inner, outer);
            }
            for (CGridNode* node : {M.At(0), N.At(0), M.At(rows - 1), N.At(rows - 1)})
                bend.symmetry.push_back(node);
            bend.AddShells(P, N, M, bend.material1, bend.section1, 1);
            if (j != ms + 1)
                for (int i = 0; i < rows; ++i)
                    length[static_cast<std::size_t>(i)] *= ratio[static_cast<std::size_t>(i)];
            P.Assign(N);
        }
        A.Assign(B);
    }

    // The tangent pipe starts as it would after a smooth bend's arc.
    Q = GradeHalfArc(R, a, L1, q).Q;
    if (Q <= 1.0f)
        Q = q;
}
