// Values go to the files as they lie in memory, which is the files' byte order
// on the hosts we build for.
#include "CollisionFiles.h"

#include <bit>

#include "FileBlocks.h"
#include "TextError.h"
#include "TextTools.h"

// Writes and reads two binary files: the collision input (nodes, then runs with their points and
// elements) and the list of collision records. Data go through Put and Get or straight through the
// block calls, with no tags or separators, so each reader must take fields in exactly the order
// and width its writer used. The readers check counts before reserving memory, and the input
// reader also checks element types and node and point numbers. Both leave the stream just after
// the last item.
static_assert(std::endian::native == std::endian::little, "the collision files are little-endian");

namespace {

// Writes the bytes of the value itself, so T must be a plain type without pointers. The width in
// the file follows the type deduced from the argument, which is why the sizes are cast to 32 bits
// first.
template <class T>
void Put(std::FILE* stream, const T& value)
{
    WriteFileBlock(stream, &value, sizeof value);
}

// T cannot be deduced here and must name the same width that was written.
template <class T>
T Get(std::FILE* stream)
{
    T value{};
    ReadFileBlock(stream, &value, sizeof value);
    return value;
}

// Gives the number of points an element type must have: 2 for type 1, 5 for type 2, and -1 for
// other types.
std::int32_t PointCountOfType(std::int32_t type)
{
    return type == 1 ? 2 : type == 2 ? 5 : -1;
}

// A count of items of at least itemBytes each must fit in what is left of
// the stream; a stream that cannot tell is read item by item instead.
void CheckCount(std::FILE* stream, std::int32_t count, std::size_t itemBytes, const char* what)
{
    // A negative result means the length is unknown, and then only the sign of the count is
    // checked. Otherwise 10 nodes of 24 bytes need 240 bytes and are refused when 200 are left.
    // The sign is tested first, so the cast to unsigned never sees a negative count.
    const std::int64_t remaining = GetStreamRemaining(stream);
    if (count < 0 || (remaining >= 0 && static_cast<std::uint64_t>(count) * itemBytes >
                                            static_cast<std::uint64_t>(remaining)))
        ThrowText(std::string("Неверное количество ") + what + " в файле");
}

// Call it after CheckCount, which rules out a negative count. When the length is unknown nothing
// is reserved, so an unverified count cannot claim a large block up front; the vector grows as
// items are read.
void ReserveChecked(std::FILE* stream, auto& vector, std::int32_t count)
{
    if (GetStreamRemaining(stream) >= 0)
        vector.reserve(static_cast<std::size_t>(count));
}

} // namespace

// Both totals come before any data. The element's point count is written as it stands, so it must
// match the type or the reader will refuse the file.
void WriteCollisionInputFile(std::FILE* stream, const TCollisionInput& input)
{
    Put(stream, static_cast<std::int32_t>(input.Nodes.size()));
    Put(stream, static_cast<std::int32_t>(input.Runs.size()));
    for (const auto& node : input.Nodes)
        WriteFileBlock(stream, node.data(), sizeof(double) * node.size());
    for (const TCollisionRun& run : input.Runs) {
        Put(stream, static_cast<std::int32_t>(run.Points.size()));
        Put(stream, static_cast<std::int32_t>(run.Elements.size()));
        for (const TCollisionPoint& point : run.Points) {
            WriteFileBlock(stream, point.Position.data(), sizeof(double) * point.Position.size());
            WriteFileBlock(stream, point.Displacement.data(), sizeof(double) * point.Displacement.size());
            Put(stream, point.Node);
        }
        for (const TCollisionElement& element : run.Elements) {
            Put(stream, element.Type);
            Put(stream, static_cast<std::int32_t>(element.Points.size()));
            WriteFileBlock(stream, element.Points.data(), sizeof(std::int32_t) * element.Points.size());
            Put(stream, element.Radius);
        }
    }
}

// Fields go out one by one, which keeps any padding of the structure out of the file.
void WriteCollisionOutputFile(std::FILE* stream, const std::vector<TCollisionRecord>& records)
{
    Put(stream, static_cast<std::int32_t>(records.size()));
    for (const TCollisionRecord& record : records) {
        Put(stream, record.Run1);
        Put(stream, record.Run2);
        Put(stream, record.Element1);
        Put(stream, record.Element2);
        Put(stream, record.Type1);
        Put(stream, record.Type2);
        Put(stream, record.Distance);
    }
}

TCollisionInput ReadCollisionInputFile(std::FILE* stream)
{
    TCollisionInput input;
    const auto nodeCount = Get<std::int32_t>(stream);
    const auto runCount = Get<std::int32_t>(stream);
    // Each check compares with everything left, not with a share of it, so passing both does not
    // prove that nodes and runs fit together.
    CheckCount(stream, nodeCount, 3 * sizeof(double), "узлов");
    // Every run block holds at least its two counts.
    CheckCount(stream, runCount, 2 * sizeof(std::int32_t), "участков");
    ReserveChecked(stream, input.Nodes, nodeCount);
    for (std::int32_t i = 0; i < nodeCount; ++i) {
        std::array<double, 3> node{};
        ReadFileBlock(stream, node.data(), sizeof(double) * node.size());
        input.Nodes.push_back(node);
    }
    ReserveChecked(stream, input.Runs, runCount);
    for (std::int32_t r = 0; r < runCount; ++r) {
        // The reference stays valid through the pass, since no other run is added until the next
        // one.
        TCollisionRun& run = input.Runs.emplace_back();
        const auto pointCount = Get<std::int32_t>(stream);
        const auto elementCount = Get<std::int32_t>(stream);
        CheckCount(stream, pointCount, CollisionPointBytes, "точек");
        // The smallest element: type, count, two points and the radius.
        CheckCount(stream, elementCount, 4 * sizeof(std::int32_t) + sizeof(double), "элементов");
        ReserveChecked(stream, run.Points, pointCount);
        for (std::int32_t p = 0; p < pointCount; ++p) {
            TCollisionPoint& point = run.Points.emplace_back();
            ReadFileBlock(stream, point.Position.data(), sizeof(double) * point.Position.size());
            ReadFileBlock(stream, point.Displacement.data(), sizeof(double) * point.Displacement.size());
            point.Node = Get<std::int32_t>(stream);
            // With 3 nodes the numbers 0 to 3 pass; zero is accepted here, unlike for the points
            // of an element.
            if (point.Node < 0 || point.Node > nodeCount)
                ThrowText("Неверный номер узла в файле");
        }
        ReserveChecked(stream, run.Elements, elementCount);
        for (std::int32_t e = 0; e < elementCount; ++e) {
            TCollisionElement& element = run.Elements.emplace_back();
            element.Type = Get<std::int32_t>(stream);
            const auto count = Get<std::int32_t>(stream);
            const std::int32_t expected = PointCountOfType(element.Type);
            // An unknown type has no count to compare with: refused before the -1 is used.
            if (expected < 0) {
                std::string text;
                FormatToString(text, "Неизвестный тип элемента %d в файле", element.Type);
                ThrowText(text);
            }
            if (count != expected)
                ThrowText("Неверный тип элемента в файле");
            // The count is 2 or 5 by now, so the resize is small whatever the file holds.
            element.Points.resize(static_cast<std::size_t>(count));
            ReadFileBlock(stream, element.Points.data(), sizeof(std::int32_t) * element.Points.size());
            // Point numbers start at 1 and refer to this run's own points: with 4 points, 1 to 4
            // pass.
            for (const std::int32_t point : element.Points)
                if (point < 1 || point > pointCount)
                    ThrowText("Неверный номер точки в файле");
            element.Radius = Get<double>(stream);
        }
    }
    return input;
}

std::vector<TCollisionRecord> ReadCollisionOutputFile(std::FILE* stream)
{
    const auto count = Get<std::int32_t>(stream);
    CheckCount(stream, count, CollisionRecordBytes, "коллизий");
    std::vector<TCollisionRecord> records;
    ReserveChecked(stream, records, count);
    for (std::int32_t k = 0; k < count; ++k) {
        // The order and widths must mirror WriteCollisionOutputFile; the values are taken as read,
        // without range checks.
        TCollisionRecord record;
        record.Run1 = Get<std::int32_t>(stream);
        record.Run2 = Get<std::int32_t>(stream);
        record.Element1 = Get<std::int32_t>(stream);
        record.Element2 = Get<std::int32_t>(stream);
        record.Type1 = Get<std::int32_t>(stream);
        record.Type2 = Get<std::int32_t>(stream);
        record.Distance = Get<double>(stream);
        records.push_back(record);
    }
    return records;
}
