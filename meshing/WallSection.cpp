// The planar section through a wall between two polylines in the XZ plane,
// laid into the builder's grid in the serendipity layout of quadratic
// elements; the ring sweep turns it into hexahedra.
#include <cmath>
#include <vector>

#include "GridNode.h"
#include "NumberFields.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
// The list owns the node until FreeSectionNodes deletes it; grid cells merely borrow the pointer.
CGridNode* NewSectionNode(CMeshList<CGridNode>& owned, const CVector3D& p)
{
    auto* node = new CGridNode(nullptr);
    owned.Append(node);
    node->SetCoords(p.x, p.y, p.z);
    return node;
}

std::int32_t GradedCount(float q, float L, float h)
{
    // Solves h + hq + hq^2 + ... = L for the number of terms, less one. With q = 2, L = 10 and h =
    // 1 this is log2(5.5), about 2.46, so the result is 3. A q of 1 would divide by zero, so the
    // caller handles even spacing itself.
    const double count = std::log(((q - 1.0) * L + h) / q / h) / std::log(static_cast<double>(q));
    // A zero length gives -1 and therefore no element. The negated test also catches NaN, which
    // arises when a shrinking series cannot reach L, as with q = 0.5, h = 1 and L = 3.
    if (!(count > -1.0))
        return 0;
    if (!(count < 1.0e9))
        ThrowText("Нарушение дипазона");
    return static_cast<std::int32_t>(count) + 1;
}
} // namespace

void CSolidMeshBuilder::FreeSectionNodes()
{
    // Grid cells that point at these nodes are not cleared here, so the grid must be refilled
    // before it is read again.
    sectionNodes.ForEach([](CGridNode* node) { delete node; });
    sectionNodes.Clear();
}

void CSolidMeshBuilder::BuildWallSection(const float* innerX, const float* innerZ, const float* outerX,
                                         const float* outerZ, std::int32_t count, float& size, float ratio,
                                         std::int32_t m)
{
    // A wall of no layer would put both polylines into one column.
    if (count < 1 || m < 1 || innerX == nullptr || innerZ == nullptr || outerX == nullptr || outerZ == nullptr)
        ThrowText("Индекс вне диапазона");
    if (!(size > 0.0f) || !(ratio > 0.0f))
        ThrowText("Нарушение дипазона");
    const std::size_t segments = static_cast<std::size_t>(count - 1);
    std::vector<std::int32_t> n(segments, 0);
    std::vector<float> qIn(segments, 1.0f), qOut(segments, 1.0f);
    const auto station = [](const float* x, const float* z, std::size_t k) { return CVector3D(x[k], 0.0f, z[k]); };

    std::int64_t total = 0;
    float hIn = size, hOut = size;
    // The first pass fixes the element count of each segment. Both walls must share it because
    // they share the grid's rows, so the larger demand wins.
    for (std::size_t i = 0; i < segments; ++i) {
        const float LIn = (station(innerX, innerZ, i + 1) - station(innerX, innerZ, i)).Length();
        const float LOut = (station(outerX, outerZ, i + 1) - station(outerX, outerZ, i)).Length();
        if (ratio == 1.0f) {
            // Truncation makes elements no shorter than asked on the wall that decides: length 10
            // at size 3 gives 3 elements of 3.33. If both lengths are below the size, the segment
            // gets none.
            const float a = LIn / hIn, b = LOut / hOut, most = a > b ? a : b;
            if (!(most < 1.0e9f))
                ThrowText("Нарушение дипазона");
            n[i] = static_cast<std::int32_t>(most);
        } else {
            const std::int32_t a = GradedCount(ratio, LIn, hIn), b = GradedCount(ratio, LOut, hOut);
            n[i] = a > b ? a : b;
            if (n[i] > 0) {
                qIn[i] = SolveGeometricRatio(n[i], hIn, LIn);
                qOut[i] = SolveGeometricRatio(n[i], hOut, LOut);
                // The next segment starts at the size this one ended with, so grading runs on
                // across the corner: from 1 with ratio 2 and 3 elements, it starts at 4.
                if (i + 1 < segments) {
                    hIn = static_cast<float>(hIn * std::pow(static_cast<double>(qIn[i]), n[i] - 1));
                    hOut = static_cast<float>(hOut * std::pow(static_cast<double>(qOut[i]), n[i] - 1));
                }
            }
        }
        total += n[i];
        // The grid's rows must stay a 32-bit count.
        if (total > 0x3FFFFFFF)
            ThrowText("Нарушение дипазона");
    }

    // The old section is dropped after the checks and counts above, so input they refuse leaves it
    // in place.
    FreeSectionNodes();
    // Two rows per element, a midside and a corner row, plus the starting row: 5 elements and m =
    // 1 give 11 rows by 3 columns.
    const std::int32_t rows = static_cast<std::int32_t>(2 * total + 1), cols = 2 * m + 1;
    grid.SetSize(rows, cols);
    grid.given = 0;

    std::int32_t row = 0;
    CVector3D P = station(innerX, innerZ, 0), Q = station(outerX, outerZ, 0);
    grid.At(0, 0) = NewSectionNode(sectionNodes, P);
    grid.At(0, cols - 1) = NewSectionNode(sectionNodes, Q);
    float sIn = size, sOut = size;
    for (std::size_t i = 0; i < segments; ++i) {
        if (n[i] == 0)
            continue;
        // Each segment starts at its own first stations, also after a segment too short for a row.
        P = station(innerX, innerZ, i);
        Q = station(outerX, outerZ, i);
        const CVector3D endIn = station(innerX, innerZ, i + 1), endOut = station(outerX, outerZ, i + 1);
        CVector3D dIn = endIn - P, dOut = endOut - Q;
        const float LIn = dIn.Length(), LOut = dOut.Length();
        // One wall's segment may have no length while the other's has; its direction then stays
        // zero and its nodes coincide.
        if (LIn > 0.0f)
            dIn = dIn * (1.0f / LIn);
        if (LOut > 0.0f)
            dOut = dOut * (1.0f / LOut);
        if (ratio == 1.0f) {
            sIn = LIn / static_cast<float>(n[i]);
            sOut = LOut / static_cast<float>(n[i]);
        }
        for (std::int32_t k = 1; k <= n[i]; ++k) {
            P = P + dIn * (0.5f * sIn);
            Q = Q + dOut * (0.5f * sOut);
            ++row;
            grid.At(row, 0) = NewSectionNode(sectionNodes, P);
            grid.At(row, cols - 1) = NewSectionNode(sectionNodes, Q);
            if (k < n[i]) {
                P = P + dIn * (0.5f * sIn);
                Q = Q + dOut * (0.5f * sOut);
            } else {
                // The last corner is set to the station itself, so rounding from the summed half
                // steps does not carry past the segment.
                P = endIn;
                Q = endOut;
            }
            ++row;
            grid.At(row, 0) = NewSectionNode(sectionNodes, P);
            grid.At(row, cols - 1) = NewSectionNode(sectionNodes, Q);
            // No growth after the last element, which leaves the size equal to the starting size
            // that the first pass worked out for the next segment.
            if (ratio != 1.0f && k < n[i]) {
                sIn *= qIn[i];
                sOut *= qOut[i];
            }
        }
    }

    for (std::int32_t r = 0; r < rows; ++r) {
        const CVector3D a = grid.At(r, 0)->coords, b = grid.At(r, cols - 1)->coords;
        const CVector3D step = (b - a) * (1.0f / static_cast<float>(2 * m));
        // Corner rows fill each inner column, midside rows just the even ones: with m = 2, columns
        // 1, 2 and 3 against column 2.
        for (std::int32_t j = r % 2 == 0 ? 1 : 2; j < cols - 1; j += r % 2 == 0 ? 1 : 2)
            grid.At(r, j) = NewSectionNode(sectionNodes, a + step * static_cast<float>(j));
    }
    // The caller gets back the smaller of the two walls' final element sizes in place of the size
    // it passed in.
    size = sIn < sOut ? sIn : sOut;
}
