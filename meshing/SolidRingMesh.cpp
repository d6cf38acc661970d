// The shared frame of the pipe's and the reducer's solid models.
#include "SolidRingMesh.h"

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementType.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeType.h"
#include "OrvElement.h"

// Supports the solid ring builders: it places columns through the wall, checks the divisions, and
// fills a model with its types, nodes and elements. Valid has to hold before Fraction is used,
// since it rules out zero divisors. The model must exist before AddSolidTypes, which sets the node
// type that AddRingNode gives its nodes. Fraction runs linearly on either side of zone: with q =
// 2, K = L = 1 and zone 0.2, columns 0 to 4 lie at 0, 0.1, 0.2, 0.6 and 1.
double TSolidRing::Fraction(int j) const
{
    if (Lz() == 0)
        return static_cast<double>(j) / V();
    if (j <= Lz())
        return zone * j / Lz();
    return zone + (1.0 - zone) * (j - Lz()) / (q * K);
}

bool TSolidRing::Valid() const
{
    // With inner layers, a zone of 0 or 1 would squeeze one side of the wall to nothing; without
    // them zone is ignored.
    return (q == 1 || q == 2) && Nc >= 1 && K >= 1 && L >= 0 && (L == 0 || (zone > 0.0 && zone < 1.0));
}

bool TSolidRing::Fits(std::int64_t faces) const
{
    if (Nc > MaxBuilderNodes || K > MaxBuilderNodes || L > MaxBuilderNodes || faces > MaxBuilderNodes)
        return false;
    const std::int64_t rows = 2 * static_cast<std::int64_t>(Nc) + 1;
    const std::int64_t cols = q * (static_cast<std::int64_t>(K) + L) + 1;
    // Every grid place counts, even those OnFace leaves out: Nc = 16, K = 1, L = 0, q = 2 give 33
    // * 3 = 99 a face. The product with faces is formed only once this one is within the limit.
    return rows * cols <= MaxBuilderNodes && rows * cols * faces <= MaxBuilderNodes;
}

void AddSolidTypes(TSolidRingModel& built, const TSolidRing& ring, const TOrvElement& fitting)
{
    auto type = std::make_unique<CNodeType>(built.model.get());
    const std::int32_t digits[5] = {ring.heat ? 1 : 3, ring.heat ? 0 : 2, 0, 0, 0};
    for (int d = 0; d < 5; ++d)
        type->digits[d] = digits[d];
    built.nodeType = type.get();
    built.model->AddNodeType(type.release());

    const std::int32_t code = (ring.q == 2 ? 20840 : 16840) + (ring.heat ? 1 : 6);
    auto element = std::make_unique<CElementType>(code, built.model.get());
    std::int32_t in = ring.q == 2 ? 333 : 332;
    // The flag turns the sign of IN1 and IN2 alone; pointCount depends on q.
    if (fitting.CalcOptions.IntegrationSignFlag != 0)
        in = -in;
    element->IN1 = in;
    element->IN2 = in;
    element->pointCount = ring.q == 2 ? 27 : 18;
    built.elementType = element.get();
    built.model->AddElementType(element.release());
}

CGridNode* AddRingNode(TSolidRingModel& built, const CVector3D& point)
{
    auto node = std::make_unique<CGridNode>(built.model.get());
    node->SetCoords(point.x, point.y, point.z);
    node->SetNodeType(built.nodeType);
    // Taken before release empties the owner.
    CGridNode* kept = node.get();
    built.model->AddNode(node.release());
    return kept;
}

CBaseFE* MakeRingElement(const TSolidRing& ring, const CNodeGrid& A, const CNodeGrid& M, const CNodeGrid& B, int r,
                         int c)
{
    std::unique_ptr<CBaseFE> e;
    const CGridNode* list[20] = {};
    // Corners at column c, corners at c + 2, the nodes between them at c + 1, then the remaining
    // edge nodes. M is read at rows r and r + 2 only.
    if (ring.q == 2) {
        e = std::make_unique<CIPFE_20_6>();
        const CGridNode* at[20] = {A.At(r, c),         B.At(r, c),         B.At(r + 2, c),     A.At(r + 2, c),
                                   A.At(r, c + 2),     B.At(r, c + 2),     B.At(r + 2, c + 2), A.At(r + 2, c + 2),
                                   A.At(r, c + 1),     B.At(r, c + 1),     B.At(r + 2, c + 1), A.At(r + 2, c + 1),
                                   M.At(r, c),         B.At(r + 1, c),     M.At(r + 2, c),     A.At(r + 1, c),
                                   M.At(r, c + 2),     B.At(r + 1, c + 2), M.At(r + 2, c + 2), A.At(r + 1, c + 2)};
        for (int k = 0; k < 20; ++k)
            list[k] = at[k];
    } else {
        e = std::make_unique<CIPFE_16_6>();
        const CNodeGrid* grid[8] = {&A, &B, &B, &A, &M, &B, &M, &A};
        const int row[8] = {r, r, r + 2, r + 2, r, r + 1, r + 2, r + 1};
        // Each k fills a pair through the wall: k = 1 puts B's row r, columns c and c + 1, into
        // list[2] and list[3].
        for (int k = 0; k < 8; ++k) {
            list[2 * k] = grid[k]->At(row[k], c);
            list[2 * k + 1] = grid[k]->At(row[k], c + 1);
        }
    }
    const int n = e->GetNodeCount();
    // Stops at n because a 16-node element leaves the last four entries null. A throw here still
    // frees the element through e.
    for (int k = 0; k < n; ++k) {
        if (list[k] == nullptr)
            ThrowText("Индекс вне диапазона");
        e->nodeNumbers[static_cast<std::size_t>(k)] = list[k]->GetPosition();
    }
    return e.release();
}
