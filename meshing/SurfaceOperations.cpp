// The builder's surface operations: straight lines of nodes, bands of 8-node
// faces between lines, annular sectors and full rings in the XY plane. The
// lines, bands and sectors keep their nodes loose in the lists until the
// listed nodes are handed to a model.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
// More elements than any fitting asks for; a count past it comes from a
// size that is zero or nearly so.
constexpr double kMostElements = 1.0e6;

std::int32_t ElementsAlong(double length, double h)
{
    const double n = length / h;
    if (!(h > 0.0) || !std::isfinite(n) || n > kMostElements)
        ThrowText("Нарушение дипазона");
    return static_cast<std::int32_t>(n);
}

const CVector3D& At(const CNodeLine& line, std::int32_t i)
{
    const CGridNode* node = line.At(i);
    if (node == nullptr)
        ThrowText("Нарушение дипазона");
    return node->coords;
}

void MarkEnds(CNodeLine& row)
{
    const std::int32_t N = row.GetCount();
    if (N == 0)
        return;
    row.At(0)->meshCode |= kRowFirstBit;
    row.At(N - 1)->meshCode |= kRowLastBit;
}

// Point i of N spread evenly from P to Q, Q itself at the last.
CVector3D Spread(const CVector3D& P, const CVector3D& Q, std::int32_t i, std::int32_t N)
{
    if (i == N - 1)
        return Q;
    return P + (Q - P) * (static_cast<float>(i) / static_cast<float>(N - 1));
}
} // namespace

void CMeshFace::MergeNode(CGridNode* node)
{
    if (node == nullptr)
        return;
    const auto replaceFirst = [node](CGridNode** slots) {
        for (int k = 0; k < 4; ++k)
            if (slots[k] != nullptr && slots[k] != node && slots[k]->meshCode == node->meshCode) {
                slots[k] = node;
                return;
            }
    };
    replaceFirst(corners);
    replaceFirst(mids);
}

CGridNode* CSolidMeshBuilder::NewListedNode(const CVector3D& point, bool cornerRow, std::int32_t i)
{
    auto* node = new CGridNode(nullptr);
    node->SetCoords(point.x, point.y, point.z);
    if (cornerRow && i % 2 == 0)
        cornerNodes.Append(node);
    else
        midNodes.Append(node);
    return node;
}

void CSolidMeshBuilder::AppendFaces(const CNodeLine& prev, const CNodeLine& mid, const CNodeLine& cur,
                                    std::int32_t tag, std::int32_t reversed, std::int32_t extraBits, bool keyed)
{
    const std::int32_t N = prev.GetCount();
    for (std::int32_t j = 0; j + 2 <= N - 1; j += 2) {
        auto* face = new CMeshFace;
        face->tag = tag;
        face->reversed = reversed;
        CGridNode* const c[4] = {prev.At(j), cur.At(j), cur.At(j + 2), prev.At(j + 2)};
        CGridNode* const m[4] = {mid.At(j), cur.At(j + 1), mid.At(j + 2), prev.At(j + 1)};
        static constexpr int kForward[4] = {0, 1, 2, 3}, kBackward[4] = {0, 3, 2, 1};
        static constexpr int kMidForward[4] = {0, 1, 2, 3}, kMidBackward[4] = {3, 2, 1, 0};
        for (int k = 0; k < 4; ++k) {
            face->corners[k] = c[reversed != 0 ? kBackward[k] : kForward[k]];
            face->mids[k] = m[reversed != 0 ? kMidBackward[k] : kMidForward[k]];
        }
        if (keyed) {
            // The key's angular part is the first corner's, given as extraBits.
            face->positionKey = j * 65536 + extraBits;
        } else {
            if (j == 0)
                face->flags = 0x2000;
            else if (j == N - 3)
                face->flags = 0x1000;
            face->flags |= extraBits;
        }
        faces.Append(face);
    }
}

void CSolidMeshBuilder::BuildEdgeNodes(CNodeLine& line, const CVector3D& A, const CVector3D& B, float h)
{
    const std::int32_t n = ElementsAlong((B - A).Length(), h);
    line.Resize(2 * n + 1);
    const CVector3D step = n > 0 ? (B - A) * (1.0f / static_cast<float>(2 * n)) : CVector3D();
    CVector3D p = A;
    for (std::int32_t i = 0; i <= 2 * n; ++i) {
        line.At(i) = NewListedNode(p, true, i);
        p = p + step;
    }
    MarkEnds(line);
}

void CSolidMeshBuilder::FillToLine(CNodeLine& line, const CVector3D& A, const CVector3D& B, float& h, float q,
                                   std::int32_t tag, std::int32_t reversed, std::int32_t nodeBits,
                                   std::int32_t lastLayerBits)
{
    const std::int32_t N = line.GetCount();
    if (N < 1 || N % 2 == 0 || !(q > 0.0f) || !std::isfinite(q))
        ThrowText("Нарушение дипазона");
    // Everything is worked out before the first node is made, so a refusal
    // leaves the lists as they were.
    std::vector<CVector3D> far(static_cast<std::size_t>(N));
    for (std::int32_t i = 0; i < N; ++i)
        far[static_cast<std::size_t>(i)] = N == 1 ? A : Spread(A, B, i, N);
    const double L0 = (far[0] - At(line, 0)).Length();
    std::int32_t n = ElementsAlong(L0, h);
    if (q != 1.0f) {
        const double layers =
            std::trunc(std::log(((q - 1.0) * L0 + h) / q / h) / std::log(static_cast<double>(q))) + 1.0;
        if (!std::isfinite(layers) || layers > kMostElements)
            ThrowText("Нарушение дипазона");
        n = static_cast<std::int32_t>(layers);
    }
    n = std::max<std::int32_t>(n, 1);
    std::vector<float> s(static_cast<std::size_t>(N)), qi(static_cast<std::size_t>(N));
    std::vector<CVector3D> d(static_cast<std::size_t>(N));
    for (std::int32_t i = 0; i < N; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const CVector3D span = far[u] - At(line, i);
        const float L = span.Length();
        d[u] = L > 0.0f ? span * (1.0f / L) : CVector3D();
        if (q == 1.0f) {
            s[u] = L / static_cast<float>(n);
            qi[u] = 1.0f;
        } else {
            s[u] = h;
            qi[u] = L > 0.0f ? SolveGeometricRatio(n, h, L) : 1.0f;
            // No ratio lays the layers over this distance.
            if (!(qi[u] > 0.0f) || !std::isfinite(qi[u]))
                ThrowText("Нарушение дипазона");
        }
    }

    CNodeLine farLine;
    farLine.Resize(N);
    for (std::int32_t i = 0; i < N; ++i) {
        farLine.At(i) = NewListedNode(far[static_cast<std::size_t>(i)], true, i);
        farLine.At(i)->meshCode |= nodeBits;
    }
    MarkEnds(farLine);

    CNodeLine prev, cur, mid;
    prev.Assign(line);
    mid.Resize(N);
    for (std::int32_t k = 1; k <= n; ++k) {
        if (k < n) {
            cur.Resize(N);
            for (std::int32_t i = 0; i < N; ++i) {
                const auto u = static_cast<std::size_t>(i);
                cur.At(i) = NewListedNode(At(prev, i) + d[u] * s[u], true, i);
            }
            MarkEnds(cur);
        } else {
            cur.Assign(farLine);
        }
        for (std::int32_t i = 0; i < N; i += 2)
            mid.At(i) = NewListedNode((At(prev, i) + At(cur, i)) * 0.5f, false, i);
        MarkEnds(mid);
        for (std::int32_t i = 0; i < N; ++i)
            s[static_cast<std::size_t>(i)] *= qi[static_cast<std::size_t>(i)];
        AppendFaces(prev, mid, cur, tag, reversed, k == n ? lastLayerBits : 0, false);
        prev.Assign(cur);
    }
    line.Assign(farLine);
    for (const float step : s)
        h = std::max(h, step);
}

void CSolidMeshBuilder::FillArcBand(const CNodeLine& line1, const CNodeLine& line2, std::int32_t tag,
                                    float startOffset, float endOffset, float h)
{
    const std::int32_t N = line1.GetCount();
    if (N < 1 || N % 2 == 0 || line2.GetCount() < N)
        ThrowText("Нарушение дипазона");
    for (std::int32_t i = 0; i < N; ++i) {
        At(line1, i);
        At(line2, i);
    }
    // The band ends on line2's first N nodes, so its last arc does too.
    const CVector3D A1 = At(line1, 0), A2 = At(line2, 0), B1 = At(line1, N - 1), B2 = At(line2, N - 1);
    const CVector3D CA(std::min(A1.x, A2.x) - startOffset, 0.0f, 0.0f);
    const CVector3D CB(std::max(B1.x, B2.x) + endOffset, 0.0f, 0.0f);
    const std::int32_t n = ElementsAlong(std::max((A2 - A1).Length(), (B2 - B1).Length()), h);
    if (n < 1)
        return;

    CNodeLine prev, cur, mid;
    prev.Assign(line1);
    mid.Resize(N);
    for (std::int32_t k = 1; k <= n; ++k) {
        const float fm = static_cast<float>(2 * k - 1) / static_cast<float>(2 * n);
        const CVector3D Pm = ArcPointByMidpoint(A1, A2, CA, fm), Qm = ArcPointByMidpoint(B1, B2, CB, fm);
        for (std::int32_t i = 0; i < N; i += 2)
            mid.At(i) = NewListedNode(N == 1 ? Pm : Spread(Pm, Qm, i, N), false, i);
        MarkEnds(mid);
        if (k < n) {
            const float f = static_cast<float>(k) / static_cast<float>(n);
            const CVector3D P = ArcPointByMidpoint(A1, A2, CA, f), Q = ArcPointByMidpoint(B1, B2, CB, f);
            cur.Resize(N);
            for (std::int32_t i = 0; i < N; ++i)
                cur.At(i) = NewListedNode(N == 1 ? P : Spread(P, Q, i, N), true, i);
            MarkEnds(cur);
        } else {
            cur.Resize(N);
            for (std::int32_t i = 0; i < N; ++i)
                cur.At(i) = line2.At(i);
        }
        AppendFaces(prev, mid, cur, tag, 1, 0, false);
        prev.Assign(cur);
    }
}

void CSolidMeshBuilder::BuildRingFaces(float r1, float r2, float sweep, std::int32_t nr, std::int32_t na,
                                       std::int32_t tag, std::int32_t reversed)
{
    // The key holds the radial half step above bit 16, the angular below.
    if (nr < 1 || na < 1 || 2 * static_cast<std::int64_t>(nr) > 32767 || 2 * static_cast<std::int64_t>(na) > 65535 ||
        !std::isfinite(r1) || !std::isfinite(r2) || !std::isfinite(sweep))
        ThrowText("Нарушение дипазона");
    const float a = sweep / static_cast<float>(na) / 2.0f;
    const float dr = (r2 - r1) / static_cast<float>(2 * nr);
    const std::int32_t N = 2 * nr + 1;
    const bool closed = sweep == static_cast<float>(6.283185307179586);

    CNodeLine first, prev, cur, mid;
    first.Resize(N);
    mid.Resize(N);
    const auto radialRow = [&](CNodeLine& row, float phi, std::int32_t stride, std::int32_t angular, bool corner) {
        const CVector3D dir(std::cos(phi), std::sin(phi), 0.0f);
        CVector3D p = dir * r1;
        const CVector3D step = dir * dr;
        for (std::int32_t j = 0; j < N; ++j) {
            if (j % stride == 0) {
                CGridNode* node = NewListedNode(p, corner, j);
                node->meshCode = j * 65536 + angular;
                row.At(j) = node;
            }
            p = p + step;
        }
    };
    radialRow(first, 0.0f, 1, 0, true);
    prev.Assign(first);
    for (std::int32_t k = 1; k <= na; ++k) {
        radialRow(mid, static_cast<float>(2 * k - 1) * a, 2, 2 * k - 1, false);
        if (k == na && closed) {
            cur.Assign(first);
        } else {
            cur.Resize(N);
            radialRow(cur, static_cast<float>(2 * k) * a, 1, 2 * k, true);
        }
        AppendFaces(prev, mid, cur, tag, reversed, 2 * k - 2, true);
        prev.Assign(cur);
    }
}

void CSolidMeshBuilder::BuildRingGrid(CGridModel* model, float r1, float r2, std::int32_t nr, std::int32_t na)
{
    // Counts whose grid no memory holds are refused with the rest.
    const std::int64_t cells = (2 * static_cast<std::int64_t>(na) + 1) * (2 * static_cast<std::int64_t>(nr) + 1);
    const bool sized = nr >= 1 && na >= 1 && cells <= 10000000;
    if (model == nullptr || model->GetNodeType(1) == nullptr || !sized)
        ThrowText("Нарушение дипазона");
    CNodeType* type = model->GetNodeType(1);
    const std::int32_t rows = 2 * na + 1, cols = 2 * nr + 1;
    grid.SetSize(rows, cols);
    const double halfStep = 6.283185307179586 / (2.0 * na);
    for (std::int32_t i = 0; i < rows - 1; ++i) {
        const double theta = i * halfStep;
        const CVector3D dir(static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta)), 0.0f);
        const std::int32_t s = i % 2 == 0 ? 1 : 2;
        const CVector3D step = dir * (static_cast<float>(s) * (r2 - r1) / static_cast<float>(2 * nr));
        CVector3D p = dir * r1;
        for (std::int32_t j = 0; j < cols; j += s) {
            auto* node = new CGridNode(model);
            node->SetCoords(p.x, p.y, p.z);
            node->SetNodeType(type);
            model->AddNode(node);
            grid.At(i, j) = node;
            p = p + step;
        }
    }
    for (std::int32_t j = 0; j < cols; ++j)
        grid.At(rows - 1, j) = grid.At(0, j);
}

void CSolidMeshBuilder::AddListedNodes(CGridModel* model)
{
    if (model == nullptr || model->GetNodeType(1) == nullptr)
        ThrowText("Нарушение дипазона");
    CNodeType* type = model->GetNodeType(1);
    // A node some model took already stays where it is: one node, one owner.
    const auto add = [&](CGridNode* node) {
        if (node->model != nullptr)
            return;
        node->SetNodeType(type);
        model->AddNode(node);
    };
    cornerNodes.ForEach(add);
    midNodes.ForEach(add);
}
