// The branch above the junction: the graded reinforcement zone, whose rings
// start small at the junction and fill the decay length of the branch
// wall's local stresses, then the branch pipe of equal rings to its end.
#include <cmath>

#include "FullSolidTee.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"

namespace {
// Throws on an empty slot, so the loops below can use coordinates without testing for a null node.
CVector3D At(const CNodeGrid& grid, int row, int c)
{
    const CGridNode* node = grid.At(row, c);
    if (node == nullptr)
        ThrowText("Индекс вне диапазона");
    return node->coords;
}
} // namespace

// The rings of a graded stretch of first size a0 and ratio q over the
// length: 1 when the ratio leaves the count undefined.
int TeeGradedRingCount(float q, float a0, float length)
{
    // Solves a0(q^n - 1)/(q - 1) = length for n - 1; the 1 is added on return. With q = 2, a0 = 1
    // and length 10, the log of 11 / 2 to base 2 is 2.46, cut to 2, so 3 rings.
    const double n = std::trunc(std::log(((double(q) - 1.0) * length + a0) / (double(q) * a0)) / std::log(double(q)));
    // A ratio of 1 gives 0 / 0 and a zero length gives -1; both end as one ring.
    if (!std::isfinite(n) || n < 0.0)
        return 1;
    if (n > 100000.0)
        ThrowText("Тройник: слишком много колец элементов в зоне сгущения сетки");
    return static_cast<int>(n) + 1;
}

// Steps each column of transitionTop along the branch axis to branchZone. The ring count is
// shared, the growth ratio is solved per column and face. transitionTop and branchEnd must be
// filled before the call, and for construction 2 branchZone as well.
void TFullSolidTee::BuildBranchZone()
{
    const CVector3D axis(0.0f, std::cos(b), std::sin(b));
    const int rows = Rows();
    const float decay = 2.5f * std::sqrt(r * s1);
    const bool forged = construction == 2;
    if (!forged) {
        const float h = R / std::cos(b) + r * std::fabs(std::tan(b)) + decay;
        // With h = 100, a branch of H = 140 is graded right up to its end, while H = 160 puts the
        // zone ring at 100 and leaves the rest to BuildBranchPipe.
        if (H / h < 1.5f) {
            branchZone.Assign(branchEnd);
        } else {
            for (int j = 0; j < 8 * cT; ++j) {
                const float t = float(j) * dt;
                Column(branchZone, j, BranchPoint(r - s1, t, h), BranchPoint(r, t, h), BranchPoint(r - s10, t, h),
                       false);
            }
            CloseRing(branchZone);
        }
    }
    prev.Assign(transitionTop);
    float aI = 0, aO = 0;
    if (forged) {
        aI = aO = static_cast<float>(3.141592653589793 * rho / 2.0) / float(nA);
    } else {
        aO = f * std::sqrt(r * s1);
        aI = f * std::sqrt((r - s1) * s1);
    }
    const int nB = TeeGradedRingCount(q, aO, decay);
    for (int j = 0; j < 8 * cT; ++j) {
        const float dyI = At(branchZone, j, 0).y - At(transitionTop, j, 0).y;
        const float dyO = At(branchZone, j, N).y - At(transitionTop, j, N).y;
        ratioIn[j] = SolveGeometricRatio(nB, aI, dyI);
        ratioOut[j] = SolveGeometricRatio(nB, aO, dyO);
        // The negated test also refuses a NaN ratio.
        if (!(ratioIn[j] > 0.0f) || !(ratioOut[j] > 0.0f))
            ThrowText("Тройник: не удалось подобрать шаг сетки в зоне укрепления ответвления");
        sizeIn[j] = aI;
        sizeOut[j] = aO;
    }
    ratioIn[rows - 1] = ratioIn[0], ratioOut[rows - 1] = ratioOut[0];
    sizeIn[rows - 1] = sizeIn[0], sizeOut[rows - 1] = sizeOut[0];
    CMaterialIso* wall = forged ? runMat : branchMat;
    for (int k = 1; k <= nB; ++k) {
        if (k == nB) {
            cur.Assign(branchZone);
        } else {
            for (int j = 0; j < 8 * cT; ++j) {
                const CVector3D in = At(prev, j, 0) + axis * sizeIn[j];
                const CVector3D out = At(prev, j, N) + axis * sizeOut[j];
                Column(cur, j, in, out, LiningPoint(in, out, true), false);
                sizeIn[j] = sizeIn[j] * ratioIn[j];
                sizeOut[j] = sizeOut[j] * ratioOut[j];
            }
            CloseRing(cur);
        }
        // Each brick spans two rows, so the mid ring needs nodes on the even rows alone.
        for (int j = 0; j < 8 * cT; j += 2) {
            const CVector3D in = (At(prev, j, 0) + At(cur, j, 0)) * 0.5f;
            const CVector3D out = (At(prev, j, N) + At(cur, j, N)) * 0.5f;
            Column(mid, j, in, out, LiningPoint(in, out, true), true);
        }
        CloseRing(mid);
        for (int row = 0; row + 2 < rows; row += 2)
            WallBricks(prev, cur, mid, row, TeeBranchOrder, true, wall, liningMat);
        // The last pass leaves prev one ring short of branchZone, because BuildBranchPipe measures
        // its ring size across that gap.
        if (k != nB)
            prev.Assign(cur);
    }
    // Compares node pointers, not positions: when branchZone was assigned from branchEnd the two
    // share nodes and no pipe remains to be built.
    if (branchZone.At(0, 0) != branchEnd.At(0, 0))
        BuildBranchPipe();
}

// Fills the stretch from branchZone to branchEnd with equal rings close to the last zone ring in
// length. The local K hides the member that BuildRunRemainder sets.
void TFullSolidTee::BuildBranchPipe()
{
    const CVector3D axis(0.0f, std::cos(b), std::sin(b));
    const int rows = Rows(), side = 2 * cT;
    // prev holds the ring before the branch zone ring.
    const float dE = (At(branchZone, side, 0) - At(prev, side, 0)).Length();
    const float dB = (At(branchEnd, side, 0) - At(branchZone, side, 0)).Length();
    // With dE = 10 and dB = 96, K is 10, which makes 11 rings of 8.73; K = 0 still makes one.
    const int K = static_cast<int>(dB / dE + 0.5f);
    if (K < 0 || K > 100000)
        ThrowText("Тройник: слишком много колец элементов на ответвлении");
    const float l = dB / float(K + 1);
    prev.Assign(branchZone);
    CMaterialIso* wall = construction == 2 ? runMat : branchMat;
    for (int k = 1; k <= K + 1; ++k) {
        if (k == K + 1) {
            cur.Assign(branchEnd);
        } else {
            for (int j = 0; j < 8 * cT; ++j) {
                // Measured from branchZone each time, so rounding does not build up from ring to
                // ring.
                const CVector3D in = At(branchZone, j, 0) + axis * (float(k) * l);
                const CVector3D out = At(branchZone, j, N) + axis * (float(k) * l);
                Column(cur, j, in, out, LiningPoint(in, out, true), false);
            }
            CloseRing(cur);
        }
        for (int j = 0; j < 8 * cT; j += 2) {
            const CVector3D in = (At(prev, j, 0) + At(cur, j, 0)) * 0.5f;
            const CVector3D out = (At(prev, j, N) + At(cur, j, N)) * 0.5f;
            Column(mid, j, in, out, LiningPoint(in, out, true), true);
        }
        CloseRing(mid);
        // Unless Plastic() holds, the last two rings are passed as not shown.
        const bool shown = k < K || Plastic();
        CMaterialIso* layer = k == K + 1 && stiffLining != nullptr ? stiffLining : liningMat;
        for (int row = 0; row + 2 < rows; row += 2)
            WallBricks(prev, cur, mid, row, TeePipeOrder, shown, wall, layer);
        if (k != K + 1)
            prev.Assign(cur);
    }
}
