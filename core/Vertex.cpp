/*
 * Compares vertices by position within a tolerance and moves that position to and from a file.
 */
#include "Vertex.h"

#include "FileBlocks.h"
#include "GeometryTests.h"
#include "TextError.h"

namespace {

// From 128 upward neighbouring floats lie more than this apart.
constexpr float VertexTolerance = 0.00001f;

} // namespace

int CVertex::Compare(const CVertex& other) const { return Compare(other.Position); }

int CVertex::Compare(const CVector3D& point) const
{
    const int cx = CompareWithTolerance(Position.x, point.x, VertexTolerance);
    const int cy = CompareWithTolerance(Position.y, point.y, VertexTolerance);
    const int cz = CompareWithTolerance(Position.z, point.z, VertexTolerance);
    if (cx == 0 && cy == 0 && cz == 0)
        return 0;
    // Smaller wins over larger: (0, 1, 0) and (1, 0, 0) each give -1 against the other.
    if (cx == -1 || cy == -1 || cz == -1)
        return -1;
    return 1;
}

std::size_t CVertex::WriteToFile(std::FILE* stream) const
{
    return WriteFileBlock(stream, &Position, sizeof Position);
}

bool CVertex::ReadFromFile(std::FILE* stream)
{
    // A temporary keeps a partial read out of Position.
    CVector3D read;
    try {
        ReadFileBlock(stream, &read, sizeof read);
    } catch (const CTextError&) {
        return false;
    }
    Position = read;
    return true;
}
