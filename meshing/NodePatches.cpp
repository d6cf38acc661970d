// Straight-line filling of node lines and grids: the step is the stride
// times the difference divided by the intervals, and positions are reached
// by adding it again and again, in single precision.
#include "NodePatches.h"

#include "GridModel.h"
#include "GridNode.h"
#include "NodeType.h"
#include "TextError.h"

namespace {
constexpr const char* LineError = "Нарушение дипазона";
constexpr const char* GridError = "Индекс вне диапазона";

// An end that the stepping starts or ends at must hold a node.
const CVector3D& EndPoint(const CGridNode* node, const char* error)
{
    if (node == nullptr)
        ThrowText(error);
    return node->coords;
}

// Row i of the grid between its first and last entry, every u-th column.
void StepRow(CNodeGrid& grid, int i, int u, CNodeType* type)
{
    // With five columns and u = 2 the step is half the difference and only column 2 gets a node;
    // columns 1 and 3 keep what they held. The end entries are read but never replaced, so any
    // rounding gathered by the stepping falls in the last interval.
    const int cols = grid.GetCols();
    if (u >= cols - 1)
        return;
    const CVector3D start = EndPoint(grid.At(i, 0), GridError);
    const CVector3D step = ((EndPoint(grid.At(i, cols - 1), GridError) - start) * static_cast<float>(u)) /
                           static_cast<float>(cols - 1);
    CVector3D at = start;
    for (int j = u; j < cols - 1; j += u) {
        at = at + step;
        grid.At(i, j) = MakePatchNode(type, at);
    }
}
} // namespace

CGridNode* MakePatchNode(CNodeType* type, const CVector3D& at)
{
    // Each call adds a new node to the type's owner, without looking for one already at that
    // position.
    if (type == nullptr || type->owner == nullptr)
        ThrowText(LineError);
    auto* node = new CGridNode;
    type->owner->AddNode(node);
    node->SetNodeType(type);
    node->SetCoords(at.x, at.y, at.z);
    return node;
}

void FillNodeLine(CNodeLine& line, int stride, CNodeType* type)
{
    const int n = line.GetCount();
    if (n == 0 || stride < 1)
        ThrowText(LineError);
    // No inner entry falls on the stride, so the line stays as it is and its ends are not checked
    // for null.
    if (stride >= n - 1)
        return;
    const CVector3D start = EndPoint(line.At(0), LineError);
    const CVector3D step =
        ((EndPoint(line.At(n - 1), LineError) - start) * static_cast<float>(stride)) / static_cast<float>(n - 1);
    CVector3D at = start;
    for (int idx = stride; idx < n - 1; idx += stride) {
        at = at + step;
        line.At(idx) = MakePatchNode(type, at);
    }
}

void FillGridRows(CNodeGrid& grid, CNodeType* type)
{
    const int rows = grid.GetRows();
    if (rows < 2 || grid.GetCols() < 1)
        ThrowText(GridError);
    // The entry (1, 0) picks the pattern, so the side columns must be filled beforehand. In a 5 by
    // 5 grid, a null there gives f = 2 and a single new node at (2, 2). Otherwise row 2 gets
    // columns 1 to 3, while rows 1 and 3 get column 2 only. The first and last rows are left
    // alone.
    const int f = grid.At(1, 0) == nullptr ? 2 : 1;
    for (int i = f; i < rows - 1; i += f)
        StepRow(grid, i, i % 2 == 0 ? f : 2, type);
}

void FillGridBetweenLines(CNodeLine& first, CNodeLine& last, CNodeGrid& grid, CNodeType* type)
{
    const int rows = grid.GetRows(), cols = grid.GetCols();
    if (rows < 1 || cols < 1)
        ThrowText(GridError);
    for (const int i : {0, rows - 1}) {
        grid.At(i, 0) = first.At(i);
        grid.At(i, cols - 1) = last.At(i);
        StepRow(grid, i, 1, type);
        // Both passes would mean the same row here, and the second would create its nodes again.
        if (rows == 1)
            break;
    }
    // The sides must stand before the inner rows are filled, since those step between them. A null
    // second entry in the first line therefore selects the sparser pattern.
    for (int i = 0; i < rows; ++i) {
        grid.At(i, 0) = first.At(i);
        grid.At(i, cols - 1) = last.At(i);
    }
    if (rows >= 2)
        FillGridRows(grid, type);
}

void FillPatchFromCorners(CGridNode* c0, CGridNode* c1, CGridNode* c2, CGridNode* c3, CNodeGrid& grid,
                          CNodeType* type)
{
    const int rows = grid.GetRows(), cols = grid.GetCols();
    if (rows < 2 || cols < 2)
        ThrowText(GridError);
    // The corners run round the boundary, so c2 lies opposite c0 and c3 shares column 0 with it.
    grid.At(0, 0) = c0;
    grid.At(0, cols - 1) = c1;
    StepRow(grid, 0, 1, type);
    grid.At(rows - 1, 0) = c3;
    grid.At(rows - 1, cols - 1) = c2;
    StepRow(grid, rows - 1, 1, type);
    // Side columns are included, so no entry stays empty.
    for (int j = 0; j < cols; ++j) {
        if (rows <= 2)
            break;
        const CVector3D start = EndPoint(grid.At(0, j), GridError);
        const CVector3D step = (EndPoint(grid.At(rows - 1, j), GridError) - start) / static_cast<float>(rows - 1);
        CVector3D at = start;
        for (int i = 1; i < rows - 1; ++i) {
            at = at + step;
            grid.At(i, j) = MakePatchNode(type, at);
        }
    }
}
