#pragma once
// The shared frame of the solid models of the pipe and the reducer: a
// quarter ring of cross-sections, 2Nc+1 rows round the circumference by V+1
// columns through the wall, meshed layer by layer into 20- or 16-node
// solids between a near face, a mid-plane and a far face.
#include <cstdint>
#include <memory>

#include "NodeGrid.h"
#include "Vector3D.h"

class CBaseFE;
class CElementType;
class CGridModel;
class CGridNode;
class CNodeType;
class TOrvElement;

struct TSolidRing {
    int q = 2;   // 2: 20-node solids, 1: 16-node
    int Nc = 16; // divisions of the quarter circle
    int K = 1;   // outer layers through the wall
    int L = 0;   // layers of the inner zone
    double zone = 0.0; // the inner zone's share of the wall
    bool heat = false;

    int Rows() const { return 2 * Nc + 1; }
    int Columns() const { return q * (K + L) + 1; }
    int V() const { return q * (K + L); }
    int Lz() const { return q * L; }
    bool OnFace(int i, int j) const { return i % 2 == 0 || q == 1 || j % 2 == 0; }
    bool OnMid(int i, int j) const { return i % 2 == 0 && j % q == 0; }
    // Share of the wall from the inner surface to column j.
    double Fraction(int j) const;
    // False for counts that give no mesh.
    bool Valid() const;
    // Whether faces cross-sections (near, mid and far faces alike) stay
    // within the builders' node limit; a damaged file's counts do not.
    bool Fits(std::int64_t faces) const;
};

// The model with its one node type and one element type (codes of the
// problem and element kind); the materials are the caller's.
struct TSolidRingModel {
    std::unique_ptr<CGridModel> model;
    CNodeType* nodeType = nullptr;
    CElementType* elementType = nullptr;
};
void AddSolidTypes(TSolidRingModel& built, const TSolidRing& ring, const TOrvElement& fitting);

// A node at the point, of the model's node type, added to the model.
CGridNode* AddRingNode(TSolidRingModel& built, const CVector3D& point);

// The element of rows r..r+2 and columns c..c+q over the near face A, the
// mid-plane M and the far face B, its nodes listed with the near-face
// corner first (the reducer's hand; the pipe inverts it).
CBaseFE* MakeRingElement(const TSolidRing& ring, const CNodeGrid& A, const CNodeGrid& M, const CNodeGrid& B, int r,
                         int c);
