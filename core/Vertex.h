#pragma once
// A 3-D point that compares equal to another within 0.00001 per coordinate;
// the geometric model's node derives from it and the vertex set merges
// points entered twice through that comparison.
#include <cstddef>
#include <cstdio>

#include "Vector3D.h"

class CVertex {
public:
    CVector3D Position;

    CVertex() = default;
    explicit CVertex(const CVector3D& position) : Position(position) {}
    CVertex(float x, float y, float z) : Position(x, y, z) {}
    CVertex(const CVertex&) = default;
    CVertex& operator=(const CVertex&) = default;

    // Three-way comparison with the tolerance: 0 when all three coordinates
    // match, -1 when any coordinate is smaller (x, y, z in turn), else 1.
    // Not an order: each of two points can compare -1 against the other.
    virtual int Compare(const CVertex& other) const;
    virtual int Compare(const CVector3D& point) const;
    // The 12-byte position, x first.
    virtual std::size_t WriteToFile(std::FILE* stream) const;
    // False on a short read; the position is then left as it was.
    virtual bool ReadFromFile(std::FILE* stream);
    // The set deletes vertices through this base.
    virtual ~CVertex() = default;

    // Exact comparison of the coordinates (a NaN is unequal).
    bool operator==(const CVertex& other) const { return Position == other.Position; }
    bool operator!=(const CVertex& other) const { return Position != other.Position; }

    void Move(float dx, float dy, float dz) { Position += CVector3D(dx, dy, dz); }
};
