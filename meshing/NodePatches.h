#pragma once
// The lowest layer of the fitting meshes: missing nodes of node lines and
// grids made by straight-line interpolation between nodes already placed.
// Each new node goes to the model that owns the given node type, numbered
// in the order made.
#include "NodeGrid.h"
#include "Vector3D.h"

class CNodeType;

// A new node of the type's model at the point.
CGridNode* MakePatchNode(CNodeType* type, const CVector3D& at);

// Entries k, 2k, ... below the last, between the line's two ends.
void FillNodeLine(CNodeLine& line, int stride, CNodeType* type);
// The interior rows between each row's two ends; the row stride is 2 when
// entry [1][0] is empty (a middle layer), else 1 (a corner layer).
void FillGridRows(CNodeGrid& grid, CNodeType* type);
// First and last rows stepped between the lines' ends, the lines as the
// grid's first and last columns, then the interior rows.
void FillGridBetweenLines(CNodeLine& first, CNodeLine& last, CNodeGrid& grid, CNodeType* type);
// Every position of the grid ruled between four corners that follow its
// boundary: [0][0], [0][last], [last][last], [last][0].
void FillPatchFromCorners(CGridNode* c0, CGridNode* c1, CGridNode* c2, CGridNode* c3, CNodeGrid& grid,
                          CNodeType* type);
