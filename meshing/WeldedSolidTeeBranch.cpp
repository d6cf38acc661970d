// The welded solid tee's branch: its end, foot and reference sections and
// the wall graded from the foot up to the reference section, then on to
// the branch end.
#include <cmath>

#include "BaseFE.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldedSolidTeeModel.h"

namespace {
float Distance(const CGridNode* p, const CGridNode* q) { return (p->coords - q->coords).Length(); }
} // namespace

// For q above 1, m layers growing by q fill first * (q^m - 1) / (q - 1). Solved for m and cut to a
// whole number, this gives the full layers that fit, at least one. With q 2, first 1 and length
// 10, log(5.5) / log(2) is 2.46, cut to 2, plus 1 makes 3 layers: 1 + 2 + 4 = 7, while a fourth
// would need 15. The callers then solve the ratio anew to fill the length.
int WeldedTeeLayerCount(float q, float first, float length)
{
    const double m =
        std::trunc(std::log(((double(q) - 1.0) * length + first) / q / first) / std::log(double(q))) + 1.0;
    // A ratio of 1 leaves 0 / 0: one layer.
    if (!(m >= 1.0) || !std::isfinite(m))
        return 1;
    // This bound has to stand before the cast, which is undefined for a double beyond int's range.
    if (m > 100000.0)
        ThrowText("Тройник: слишком много слоев в зоне сгущения сетки");
    return static_cast<int>(m);
}

void TWeldedSolidTeeBuilder::FirstRowPass()
{
    // The raise goes to NodeLine apart from P0, because the hole face below ends on P0 unraised.
    // P1 therefore adds only the difference of the two weld heights.
    const CVector3D raise(0.0f, in.weldInnerHeight, 0.0f);
    for (int i = 0; i <= 2 * N; ++i) {
        const float angle = phi[static_cast<std::size_t>(i)];
        NodeLine(branchEndSection, i, BranchPoint(ri, angle, L), BranchPoint(r, angle, L), 2 * B, 0);
        // Where the branch bore meets the run's outer surface.
        const float a = ri * std::sin(angle);
        // The run's axis is z, so x alone fixes y on the cylinder of radius R: R 5 and a 3 give y
        // 4. The root is real only while a is no larger than R.
        const CVector3D P0(a, std::sqrt(static_cast<float>(double(R) * R - double(a) * a)), ri * std::cos(angle));
        const CVector3D P1 =
            P0 + CVector3D(t * std::sin(angle), in.weldOuterHeight - in.weldInnerHeight, t * std::cos(angle));
        NodeLine(branchFootSection, i, P0, P1, 2 * B, 0, raise);
        // The hole face, radially below P0; all of it is wetted.
        float u = 0, v = 0;
        UnrollRunPoint(R, P0, u, v);
        NodeLine(holeFaceSection, i, PlaceRunPoint(Ri, u, v, R), P0, 2 * A, 0, CVector3D(), true);
    }
}

// LowerBranch ends on this level ring and UpperBranch starts from it, so it must be filled before
// either runs.
void TWeldedSolidTeeBuilder::ReferenceSection()
{
    float angle = 0.0f;
    for (int i = 0; i <= 2 * N; ++i) {
        NodeLine(branchRefSection, i, BranchPoint(ri, angle, H), BranchPoint(r, angle, H), 2 * B, 0);
        angle += dphi;
    }
}

// All rows share one layer count, because bricks join neighbouring rows. The ratio is solved per
// row and per wall side, since the foot follows the run's curve and leaves each row its own
// height.
void TWeldedSolidTeeBuilder::LowerBranch()
{
    const float q = GrowthRatio();
    const float f = tee.ElementSizeFactor;
    const float aOut = f * std::sqrt(r * t), aIn = f * std::sqrt(t * (r - t));
    // Size and length both scale with sqrt(r * t), which cancels out: the count depends on q and f
    // alone. An f of 0.25 makes the length ten first sizes, so q 2 gives 3 layers.
    const int n = WeldedTeeLayerCount(q, aOut, 2.5f * std::sqrt(r * t));
    lowerLayers = n;
    for (int i = 0; i <= 2 * N; ++i) {
        const float lengthIn = branchRefSection.At(i, 0)->coords.y - branchFootSection.At(i, 0)->coords.y;
        const float lengthOut = branchRefSection.At(i, 2 * B)->coords.y - branchFootSection.At(i, 2 * B)->coords.y;
        firstSizeInner[i] = aIn;
        firstSizeOuter[i] = aOut;
        ratioInner[i] = SolveGeometricRatio(n, aIn, lengthIn);
        ratioOuter[i] = SolveGeometricRatio(n, aOut, lengthOut);
        // No ratio fills the row: equal steps.
        if (!(ratioInner[i] > 0.0f)) {
            firstSizeInner[i] = lengthIn / static_cast<float>(n);
            ratioInner[i] = 1.0f;
        }
        if (!(ratioOuter[i] > 0.0f)) {
            firstSizeOuter[i] = lengthOut / static_cast<float>(n);
            ratioOuter[i] = 1.0f;
        }
    }
    CopyColumns(prevSection, branchFootSection, 2 * B + 1);
    for (int k = 1; k <= n; ++k) {
        // The last layer ends on the reference section itself, so rounding in the summed steps
        // cannot leave a gap below it.
        if (k == n) {
            CopyColumns(curSection, branchRefSection, 2 * B + 1);
        } else {
            for (int i = 0; i <= 2 * N; ++i) {
                const CVector3D inner = prevSection.At(i, 0)->coords + CVector3D(0.0f, firstSizeInner[i], 0.0f);
                const CVector3D outer = prevSection.At(i, 2 * B)->coords + CVector3D(0.0f, firstSizeOuter[i], 0.0f);
                // The arrays serve as running steps, grown after use: 1 with ratio 2 puts sections
                // at 1, 3 and 7 above the foot. They no longer hold the first sizes afterwards.
                firstSizeInner[i] *= ratioInner[i];
                firstSizeOuter[i] *= ratioOuter[i];
                NodeLine(curSection, i, inner, outer, 2 * B, 0);
            }
        }
        for (int i = 0; i <= 2 * N; i += 2)
            MidLine(midSection, i, (prevSection.At(i, 0)->coords + curSection.At(i, 0)->coords) * 0.5f,
                    (prevSection.At(i, 2 * B)->coords + curSection.At(i, 2 * B)->coords) * 0.5f, 2 * B);
        for (int i = 0; i + 2 <= 2 * N; i += 2)
            for (int j = 0; j + 2 <= 2 * B; j += 2) {
                CBaseFE* e =
                    Brick(BranchOrder, prevSection, midSection, curSection, i, j, m2, MiddleFlags(j / 2, B));
                // With B of 1 the same brick is outermost and innermost, so the two tests must
                // stay independent.
                if (j + 2 == 2 * B)
                    Surface(e, 2, in.branchSurfaceCf1, in.branchSurfaceCf2);
                if (j == 0)
                    Press(e, 1);
            }
        // After the last layer prevSection stays one layer below curSection: UpperBranch measures
        // the last layer's height between the two.
        if (k < n)
            CopyColumns(prevSection, curSection, 2 * B + 1);
    }
}

// Must follow LowerBranch with curSection and prevSection untouched, as the first step here
// continues from the last layer there.
void TWeldedSolidTeeBuilder::UpperBranch()
{
    const float d0 = Distance(curSection.At(0, 2 * B), prevSection.At(0, 2 * B));
    const float d1 = Distance(branchEndSection.At(0, 2 * B), branchRefSection.At(0, 2 * B));
    const float q = GrowthRatio();
    const int K = WeldedTeeLayerCount(q, d0, d1);
    upperLayers = K;
    // With d0 2, d1 10 and q 1.5 the count is 3, whose layers 2 + 3 + 4.5 fall short at 9.5; the
    // ratio that fills 10 is about 1.56.
    float ratio = SolveGeometricRatio(K, d0, d1);
    float d = d0;
    if (!(ratio > 0.0f)) {
        ratio = 1.0f;
        d = d1 / static_cast<float>(K);
    }
    const bool stiff = tee.StiffenedEnds == 1 && m6 != nullptr;
    CopyColumns(prevSection, branchRefSection, 2 * B + 1);
    float s = 0.0f;
    for (int k = 1; k <= K; ++k) {
        s += d;
        if (k == K) {
            CopyColumns(curSection, branchEndSection, 2 * B + 1);
        } else {
            // One rise serves all rows, since the reference section is level, unlike the foot.
            const CVector3D up(0.0f, s, 0.0f);
            for (int i = 0; i <= 2 * N; ++i)
                NodeLine(curSection, i, branchRefSection.At(i, 0)->coords + up,
                         branchRefSection.At(i, 2 * B)->coords + up, 2 * B, 0);
        }
        for (int i = 0; i <= 2 * N; i += 2)
            MidLine(midSection, i, (prevSection.At(i, 0)->coords + curSection.At(i, 0)->coords) * 0.5f,
                    (prevSection.At(i, 2 * B)->coords + curSection.At(i, 2 * B)->coords) * 0.5f, 2 * B);
        CMaterialIso* material = k == K && stiff ? m6 : m2;
        for (int i = 0; i + 2 <= 2 * N; i += 2)
            for (int j = 0; j + 2 <= 2 * B; j += 2) {
                // The two layers at the branch end carry no mark at all.
                const int flags = k <= K - 2 ? MiddleFlags(j / 2, B) : 0;
                CBaseFE* e = Brick(BranchOrder, prevSection, midSection, curSection, i, j, material, flags);
                if (j + 2 == 2 * B)
                    Surface(e, 2, in.branchSurfaceCf1, in.branchSurfaceCf2);
                if (j == 0)
                    Press(e, 1);
            }
        if (k < K)
            CopyColumns(prevSection, curSection, 2 * B + 1);
        d *= ratio;
    }
}
