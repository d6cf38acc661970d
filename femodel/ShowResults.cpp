// The result files a show reads: nodal blocks of 28 bytes a node and element
// blocks of 36 bytes a point, decoded little-endian field by field, sought
// with 64-bit offsets and checked against the file's size before anything
// is taken; then the display values of displacements and temperatures and
// the automatic scales.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

#include "BaseFE.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "NumberFields.h"
#include "Show.h"
#include "SolverFolder.h"
#include "TextError.h"

namespace {
// A 4-byte integer code and six 4-byte floats: 4 + 24 = 28.
constexpr std::int64_t kNodalRecord = 28;
// Three position floats and six tensor floats: 9 * 4 = 36.
constexpr std::int64_t kPointRecord = 36;
// Records decoded per read, so that a block costs a few large reads.
constexpr std::int64_t kChunkRecords = 4096;

[[noreturn]] void ReadFailure()
{
    ThrowText("Ошибка при чтении файла!");
}

std::uint32_t Word(const unsigned char* p)
{
    // Each byte is widened to unsigned before the shift, so a high byte of 0x80 or more does not
    // shift into the sign of an int. The result is the same on any host byte order: bytes 00 00 80
    // 3F give 0x3F800000, which Float32 turns into 1.0.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t Int32(const unsigned char* p)
{
    return static_cast<std::int32_t>(Word(p));
}

float Float32(const unsigned char* p)
{
    const std::uint32_t bits = Word(p);
    float value;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Seeks to the offset when the file holds `size` bytes from there on;
// throws the read error otherwise, before anything is read.
void SeekBlock(std::FILE* stream, std::int64_t offset, std::int64_t size)
{
    struct stat info {};
    if (stream == nullptr || offset < 0 || size < 0 || fstat(fileno(stream), &info) != 0)
        ReadFailure();
    const auto length = static_cast<std::int64_t>(info.st_size);
    // Written as a subtraction because offset + size could overflow; the first test ensures that
    // length - offset is not negative.
    if (offset > length || size > length - offset)
        ReadFailure();
    if (fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0)
        ReadFailure();
}

// Where a block starts; a block beyond any file throws the read error.
std::int64_t BlockOffset(std::int64_t block, std::int64_t size)
{
    // The division tests for overflow before the product is formed, and size > 0 guards it against
    // a block without records. With 100 nodes a block is 2800 bytes, so block 2 starts at 5600.
    if (block < 0 || (size > 0 && block > INT64_MAX / size))
        ReadFailure();
    return block * size;
}

// Reads `count` records of `size` bytes in chunks through the buffer;
// `take` decodes each.
template <class Take>
void ReadRecords(std::FILE* stream, std::int64_t count, std::int64_t size, std::vector<unsigned char>& buffer,
                 Take take)
{
    // The buffer belongs to the caller, so one allocation can serve many calls, as in the loop
    // over elements.
    buffer.resize(static_cast<std::size_t>(std::min(count, kChunkRecords) * size));
    std::int64_t done = 0;
    while (done < count) {
        // The last chunk takes the rest: 10000 records are read as 4096, 4096 and 1808.
        const std::int64_t n = std::min(count - done, kChunkRecords);
        const auto bytes = static_cast<std::size_t>(n * size);
        if (std::fread(buffer.data(), 1, bytes, stream) != bytes)
            ReadFailure();
        for (std::int64_t i = 0; i < n; ++i)
            take(done + i, buffer.data() + i * size);
        done += n;
    }
}
} // namespace

std::int64_t CShowSE::NodalBlockSize() const
{
    return static_cast<std::int64_t>(nodeCount) * kNodalRecord;
}

std::int64_t CShowSE::ElementBlockSize() const
{
    std::int64_t points = 0;
    // Uses the same point counts and skips the same null entries as AddElementResults. The two
    // must agree, because this size also sets where the later blocks start.
    for (const CShowFE* fe : elements)
        if (fe != nullptr)
            points += fe->pointCount;
    return points * kPointRecord;
}

bool CShowSE::ReadNodalInto(std::FILE* stream, std::int64_t block, std::vector<TNodalRecord>& values)
{
    const std::int64_t size = NodalBlockSize();
    SeekBlock(stream, BlockOffset(block, size), size);
    // Decoding goes into local arrays that are moved into place only after the whole block is
    // read. If a read throws, the former codes and values stay intact.
    std::vector<std::int32_t> codes(static_cast<std::size_t>(nodeCount));
    std::vector<TNodalRecord> read(static_cast<std::size_t>(nodeCount));
    std::vector<unsigned char> buffer;
    ReadRecords(stream, nodeCount, kNodalRecord, buffer, [&](std::int64_t i, const unsigned char* p) {
        codes[static_cast<std::size_t>(i)] = Int32(p);
        // The code takes bytes 0 to 3 and component k starts at 4 + 4k, so the last one ends at
        // byte 28.
        for (int k = 0; k < 6; ++k)
            read[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = Float32(p + 4 + 4 * k);
    });
    // The codes are shared by both value sets: reading a block into nodalValues2 replaces those
    // that came with nodalValues.
    nodeCodes = std::move(codes);
    values = std::move(read);
    return true;
}

bool CShowSE::ReadNodalBlock(std::FILE* stream, int a, int b)
{
    // Widened before adding, so that two large int arguments cannot overflow.
    return ReadNodalInto(stream, static_cast<std::int64_t>(a) + b, nodalValues);
}

bool CShowSE::ReadNodalBlock2(std::FILE* stream, int a, int b)
{
    return ReadNodalInto(stream, static_cast<std::int64_t>(a) + b, nodalValues2);
}

bool CShowSE::ReadThermalDisplacements()
{
    if (model == nullptr || model->document == nullptr)
        return false;
    // A file that cannot be opened gives false, while one that opens but does not read throws. The
    // caller has to expect both.
    std::FILE* file = OpenThermalDisplacements(model->document->PathStem);
    if (file == nullptr)
        return false;
    bool read = false;
    try {
        read = ReadNodalBlock(file, 0, 0);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return read;
}

bool CShowSE::AddElementResults(std::FILE* stream, int a, int b, float factor)
{
    try {
        const std::int64_t block = static_cast<std::int64_t>(a) + b;
        const std::int64_t size = ElementBlockSize();
        // The whole block is checked against the file size first, so a file that is too short is
        // refused before any point is changed.
        SeekBlock(stream, BlockOffset(block, size), size);
        std::vector<unsigned char> buffer;
        for (CShowFE* fe : elements) {
            if (fe == nullptr)
                continue;
            // The point records of all elements follow one another in list order, and the stream
            // position simply runs on from one element to the next. Changing the order of the
            // elements or a point count would assign the records to the wrong points.
            ReadRecords(stream, fe->pointCount, kPointRecord, buffer, [&](std::int64_t i, const unsigned char* p) {
                CPointResult& point = fe->points[i];
                // Positions are overwritten while tensors are added up, so blocks can be combined
                // by repeated calls: 100 with factor 1 and then 40 with factor 0.5 leave 120.
                for (int k = 0; k < 3; ++k)
                    point.position[k] = Float32(p + 4 * k);
                for (int k = 0; k < 6; ++k)
                    point.tensor[k] += Float32(p + 12 + 4 * k) * factor;
            });
        }
    } catch (const std::exception&) {
        // Every failure becomes false. If reading stops in the middle of the block, the elements
        // before that point have already been added to, so the values must not be used after
        // false.
        return false;
    }
    return true;
}

bool CShowSE::ReadElementResults(std::FILE* stream, int a, int b)
{
    // Needed because the read adds to what the points hold; without it the results of the former
    // block would remain in the sum.
    ClearPointValues();
    return AddElementResults(stream, a, b, 1.0f);
}

void CShowSE::ScaleNodalValues(float f1, float f2, float f3, float f4, float f5, float f6)
{
    // One factor per component, applied to nodalValues only; nodalValues2 keeps its values.
    const float f[6] = {f1, f2, f3, f4, f5, f6};
    for (TNodalRecord& record : nodalValues)
        for (std::size_t k = 0; k < 6; ++k)
            record[k] *= f[k];
}

void CShowSE::LoadNodeTemperatures(int variant)
{
    if (model == nullptr)
        return;
    // Counts only nodes that exist, so a null entry in the model's list takes no record.
    // nodalValues must already have a record for each existing node, otherwise this throws.
    std::size_t i = 0;
    for (const CGridNode* node : model->nodes) {
        if (node == nullptr)
            continue;
        if (i >= nodalValues.size())
            ThrowText("Нарушение дипазона");
        const CNodeTemperature* t = node->FindTemperature(variant);
        // The temperature goes into component 0 and the other five keep their contents. A node
        // without a temperature for the variant gets 0, so no earlier value shows through.
        nodalValues[i++][0] = t != nullptr ? static_cast<float>(t->value) : 0.0f;
    }
}

void CShowSE::ClearNodeValues()
{
    for (CShowFE* fe : elements) {
        if (fe == nullptr)
            continue;
        for (CShowNode& n : fe->nodes)
            n.value = 0.0f;
        for (CShowNode& n : fe->faceCentres)
            n.value = 0.0f;
    }
}

void CShowSE::ComputeDisplacementValues(int kind)
{
    // Kinds 13 to 15 are the displacement components multiplied by the axis scale, 16 and 126 the
    // unscaled length, 19 to 21 the rotation components. Any other kind leaves the value as it
    // was. The displacements and rotations must be in the records before this runs.
    const auto apply = [this, kind](CShowNode& n) {
        switch (kind) {
        case 13: n.value = scale.x * n.displacement.x; break;
        case 14: n.value = scale.y * n.displacement.y; break;
        case 15: n.value = scale.z * n.displacement.z; break;
        case 16:
        case 126: n.value = n.displacement.Length(); break;
        case 19: n.value = n.rotation.x; break;
        case 20: n.value = n.rotation.y; break;
        case 21: n.value = n.rotation.z; break;
        default: break;
        }
    };
    for (CShowFE* fe : elements) {
        if (fe == nullptr)
            continue;
        for (CShowNode& n : fe->nodes)
            apply(n);
        for (CShowNode& n : fe->faceCentres)
            apply(n);
    }
}

void CShowSE::ComputeNodeValuesFromNodal(int variant)
{
    for (CShowFE* fe : elements)
        if (fe != nullptr)
            fe->ComputeNodeValuesFromNodal(variant);
}

void CShowSE::ResetDeformedShape()
{
    for (CShowFE* fe : elements) {
        if (fe == nullptr)
            continue;
        // Only displacements are reset; rotations and values stay in the records.
        for (CShowNode& n : fe->nodes)
            n.displacement = CVector3D();
        for (CShowNode& n : fe->faceCentres)
            n.displacement = CVector3D();
    }
}

void CShowSE::ComputeDeformedShape()
{
    for (CShowFE* fe : elements)
        if (fe != nullptr)
            fe->ComputeDeformedShape();
}

float CShowSE::ComputeLoadScale(int variant) const
{
    const float size = MaxElementSize();
    double q = 0.0;
    if (model != nullptr)
        for (const CGridNode* node : model->nodes) {
            if (node == nullptr || !node->IsVisible())
                continue;
            // The variant counts from 0 here, while the load is looked up by its number from 1.
            const CNodeInitialStress* load = node->FindStressLoad(variant + 1);
            if (load == nullptr)
                continue;
            // Squared lengths are compared, so a single square root after the loop is enough.
            q = std::max(q, load->values[0] * load->values[0] + load->values[1] * load->values[1] +
                                load->values[2] * load->values[2]);
        }
    const double length = std::sqrt(q);
    // No visible node with a load, or only zero loads: the result is 0 and the division below is
    // avoided.
    if (length == 0.0)
        return 0.0f;
    // Scales the longest load to the largest element size: size 2 with a load of (3, 4, 0) has
    // length 5 and gives 0.4. The clamp turns a negative size, as from elements without nodes,
    // into a scale of 0.
    return RoundFloat(static_cast<float>(std::max(size, 0.0f) / length), 6);
}

float CShow::ComputeAutoScale() const
{
    float size = 0.0f, d = 0.0f;
    for (const CShowSE* se : list) {
        // The size is taken over every superelement in the list, but the displacement below only
        // from elements that are shown. Starting from 0 also drops negative sizes.
        size = std::max(size, se->MaxElementSize());
        for (const CShowFE* fe : se->elements)
            if (fe != nullptr && fe->IsShown())
                d = std::max(d, fe->MaxDisplacement());
    }
    // The largest shown displacement is drawn as long as the largest element: size 2 and
    // displacement 0.004 give 500. With no displacement at all the scale is a fixed 10, which
    // avoids dividing by zero.
    return d != 0.0f ? RoundFloat(size / d, 6) : 10.0f;
}

float CShow::ComputeLoadScale(int variant) const
{
    float scale = 0.0f;
    for (const CShowSE* se : list)
        if (se->shown != 0)
            scale = std::max(scale, se->ComputeLoadScale(variant));
    return scale;
}
