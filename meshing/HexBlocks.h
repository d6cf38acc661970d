#pragma once
// Blocks of 20-node hexahedra swept through cross-sections: layered between
// two grids, bounded by two faces meeting at an edge and a far edge line,
// extruded along a vector or revolved about Z. Neighbouring blocks share a
// face through a given side grid; the caller gets the elements of the faces
// it asks for.
#include <cstdint>

#include "NodeGrid.h"
#include "Vector3D.h"

class CBaseFE;
class CElementType;
class CNodeType;

// Given unchanged to every element a block makes: an inversion, then up to
// three quarter-turn rotations about element axes 1 to 3.
struct CElementOrientation {
    std::uint8_t invert = 0;
    std::int32_t count = 0;
    std::int32_t axis[3] = {0, 0, 0};
    std::int32_t turns[3] = {0, 0, 0};
};

// The elements of one face of a block in the order made: a circular list
// whose last link points to the first. The links are the list's, the
// elements the model's.
class CElementList {
public:
    struct Link {
        Link* next;
        CBaseFE* element;
    };
    CElementList() = default;
    CElementList(const CElementList&) = delete;
    CElementList& operator=(const CElementList&) = delete;
    ~CElementList() { Clear(); }

    void Append(CBaseFE* element);
    void Clear();
    // The index-th element, 0 first; null outside the list.
    CBaseFE* Get(std::int32_t index) const;

    std::int32_t count = 0;
    Link* last = nullptr;
};

// The side grids of a block: the faces along the sweep at column 0, the
// last column, row 0 and the last row of its sections. Rows run along the
// block's edge, columns over the node layers.
struct TBlockSides {
    CNodeGrid* column0 = nullptr;
    CNodeGrid* lastColumn = nullptr;
    CNodeGrid* row0 = nullptr;
    CNodeGrid* lastRow = nullptr;
};

// The element lists a block fills: its first and last element layer and the
// faces at column 0, row 0, the last column and the last row.
struct TBlockLists {
    CElementList* firstLayer = nullptr;
    CElementList* lastLayer = nullptr;
    CElementList* column0 = nullptr;
    CElementList* row0 = nullptr;
    CElementList* lastColumn = nullptr;
    CElementList* lastRow = nullptr;
};

// n element layers between the common part of two corner-layer grids. A
// side grid with given 1 lends its nodes; with given 0 it is sized and
// filled with the block's.
void BuildLayeredBlock(const CNodeGrid& first, const CNodeGrid& last, int layers, CNodeType* nodeType,
                       CElementType* elementType, CElementOrientation orientation, const TBlockSides& sides,
                       const TBlockLists& lists);

// The far faces, the start and end sections a corner block fills.
struct TCornerOutputs {
    CNodeGrid* farFromB = nullptr;
    CNodeGrid* farFromA = nullptr;
    CNodeGrid* startSection = nullptr;
    CNodeGrid* endSection = nullptr;
};
// Its lists: the first and last steps, faces A and B and the two far faces.
struct TCornerLists {
    CElementList* startStep = nullptr;
    CElementList* endStep = nullptr;
    CElementList* faceA = nullptr;
    CElementList* faceB = nullptr;
    CElementList* farFromB = nullptr;
    CElementList* farFromA = nullptr;
};
// The block bounded by faces A and B, which share their row 0, and by the
// edge line opposite to it; swept along the faces' columns. Faces of
// different column counts make nothing.
void BuildCornerBlock(const CNodeGrid& faceA, const CNodeGrid& faceB, const CNodeLine& edge, CNodeType* nodeType,
                      CElementType* elementType, CElementOrientation orientation, const TCornerOutputs& outputs,
                      const TCornerLists& lists);

// The grid moved along the vector in layers from the first thickness to the
// last; the grid ends holding the far face.
void BuildExtrudedBlock(CNodeGrid& grid, const CVector3D& along, float firstSize, float lastSize, CNodeType* nodeType,
                        CElementType* elementType, CElementOrientation orientation, const TBlockSides& sides,
                        const TBlockLists& lists);
// The grid turned about the Z axis through the angle (degrees) in equal
// layers; the grid ends holding the far face.
void BuildRevolvedBlock(CNodeGrid& grid, float angle, int layers, CNodeType* nodeType, CElementType* elementType,
                        CElementOrientation orientation, const TBlockSides& sides);
