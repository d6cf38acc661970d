#pragma once
// The two binary files of the collision program: the model it searches
// (run-end nodes, result points per run and the pipe elements between them
// with their radii) and the pairs of elements it found too close. Both are
// little-endian without padding; the model writes the first and reads the
// second, the program the other way round.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

struct TCollisionPoint {
    std::array<double, 3> Position{};
    std::array<double, 3> Displacement{};
    // 1-based position in the node table of the run end at this point; 0 none.
    std::int32_t Node = 0;
};

// Type 1 a straight element of two points, 2 an elbow of five (its arc).
struct TCollisionElement {
    std::int32_t Type = 1;
    std::vector<std::int32_t> Points; // 1-based point numbers within the run
    double Radius = 0.0;              // outer radius with insulation
};

struct TCollisionRun {
    std::vector<TCollisionPoint> Points;
    std::vector<TCollisionElement> Elements;
};

struct TCollisionInput {
    std::vector<std::array<double, 3>> Nodes;
    std::vector<TCollisionRun> Runs; // in run-list order
};

// One pair found: run numbers, element numbers from 1 (element e lies
// between sections e - 1 and e), element types and the smallest distance
// between the element axes in millimetres.
struct TCollisionRecord {
    std::int32_t Run1 = 0;
    std::int32_t Run2 = 0;
    std::int32_t Element1 = 0;
    std::int32_t Element2 = 0;
    std::int32_t Type1 = 1;
    std::int32_t Type2 = 1;
    double Distance = 0.0;
};

inline constexpr std::size_t CollisionPointBytes = 6 * sizeof(double) + sizeof(std::int32_t);
inline constexpr std::size_t CollisionRecordBytes = 6 * sizeof(std::int32_t) + sizeof(double);

// Writers throw "Ошибка при записи в файл" when the stream fails.
void WriteCollisionInputFile(std::FILE* stream, const TCollisionInput& input);
void WriteCollisionOutputFile(std::FILE* stream, const std::vector<TCollisionRecord>& records);

// Readers take the stream from its position to its end. A short file throws
// "Ошибка при чтении файла!"; a count that cannot fit in what remains, a
// point or node number outside its table or an element of another shape
// throws a text saying so, before anything is allocated for it.
TCollisionInput ReadCollisionInputFile(std::FILE* stream);
std::vector<TCollisionRecord> ReadCollisionOutputFile(std::FILE* stream);
