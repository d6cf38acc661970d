// The load variant and external node records of the model body.
#include <exception>
#include <vector>

#include "FileBlocks.h"
#include "GridModel.h"
#include "RecordIO.h"
#include "SuperElementRef.h"

namespace {
// The lower bounds are tested with >= and the tail bound with <=, so a record of version 201505
// has both the acceleration and the tail.
constexpr int kAccelerationVersion = 201003;
constexpr int kLastTailVersion = 201505;
constexpr int kWordsVersion = 201307;

void SkipWords(std::FILE* stream, int n)
{
    for (int i = 0; i < n; ++i)
        ReadRecordInt(stream);
}

// The tail that records up to 201505 carry, written empty.
void WriteEmptyTail(std::FILE* stream)
{
    // Each pass writes a run of zero words and one more zero, which Read takes up as an integer
    // list: 12 integers in all. The runs must match the skips in Read, or the data after the
    // record is read out of place.
    for (const int words : {2, 5, 2}) {
        for (int i = 0; i < words; ++i)
            WriteRecordInt(stream, 0);
        WriteRecordInt(stream, 0);
    }
}

void SkipIntList(std::FILE* stream)
{
    std::vector<std::int32_t> dropped;
    ReadIntList(stream, dropped);
}
} // namespace

void CGridLoadVariant::Write(std::FILE* stream, int version) const
{
    const std::int32_t words[5] = {weightKind, loadKinds[0], loadKinds[1], loadKinds[2], loadKinds[3]};
    WriteFileBlock(stream, words, sizeof(words));
    if (version >= kAccelerationVersion) {
        // Length and unit direction are stored separately: (3, 0, 4) becomes 5 and (0.6, 0, 0.8).
        const CVector3D direction = Normalize(acceleration);
        const float values[4] = {acceleration.Length(), direction.x, direction.y, direction.z};
        WriteFileBlock(stream, values, sizeof(values));
    }
    if (version <= kLastTailVersion)
        WriteEmptyTail(stream);
}

bool CGridLoadVariant::Read(std::FILE* stream, int version)
{
    try {
        std::int32_t words[5];
        ReadFileBlock(stream, words, sizeof(words));
        weightKind = words[0];
        for (int i = 0; i < 4; ++i)
            loadKinds[i] = words[i + 1];
        if (version >= kAccelerationVersion) {
            float values[4];
            ReadFileBlock(stream, values, sizeof(values));
            const float m = values[0];
            // The four floats are consumed for every kind. Kind 1 uses the length alone, laid
            // along +Z, and becomes kind 2, so a later Write stores it as a full vector; below 1
            // the acceleration keeps its previous value.
            if (weightKind >= 2) {
                acceleration = CVector3D(m * values[1], m * values[2], m * values[3]);
            } else if (weightKind == 1) {
                acceleration = CVector3D(0.0f, 0.0f, m);
                weightKind = 2;
            }
        }
        if (version <= kLastTailVersion) {
            SkipWords(stream, 2);
            SkipIntList(stream);
            SkipWords(stream, 5);
            SkipIntList(stream);
            SkipWords(stream, 2);
            SkipIntList(stream);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CExternalNode::Write(std::FILE* stream, int version) const
{
    WriteRecordInt(stream, nodeNumber);
    if (version >= kWordsVersion)
        WriteFileBlock(stream, words, sizeof(words));
}

bool CExternalNode::Read(std::FILE* stream, int version)
{
    // Nothing is caught here, unlike in the load variant: a failed read reaches the caller as an
    // exception, and the result is never false.
    nodeNumber = ReadRecordInt(stream);
    if (version >= kWordsVersion)
        ReadFileBlock(stream, words, sizeof(words));
    return true;
}
