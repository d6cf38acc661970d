// The node's binary record in the model file and its load lines in the
// text model file.
#include <cstdint>
#include <exception>

#include "FileBlocks.h"
#include "RecordIO.h"
#include "GridNode.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Each constant is the first format version that holds the part it guards. Writer and reader must
// test the same ones in the same order, since the fields carry no names and a mismatch shifts all
// that follows.
constexpr int kIdVersion = 200912;
constexpr int kTypeVersion = 201307;
constexpr int kTagVersion = 201406;
constexpr int kPolyharmonicVersion = 201701;
constexpr int kMeshCodeVersion = 201712;
constexpr int kFlagByteVersion = 201911;

// These values are stored in the file, so changing one makes existing records unreadable. 0 cannot
// be a tag, as it ends the list.
constexpr std::int32_t kTagLoadSets = 9;
constexpr std::int32_t kTagConstraints = 10;
constexpr std::int32_t kTagForces = 11;
constexpr std::int32_t kTagStiffnesses = 12;
constexpr std::int32_t kTagMasses = 13;
constexpr std::int32_t kTagDampers = 14;
constexpr std::int32_t kTagSupports = 16;
constexpr std::int32_t kTagPolyharmonic = 21;


// An absent record leaves no trace in the file; the reader then leaves that datum unset.
void WriteDofTag(std::FILE* stream, std::int32_t tag, const CNodeDofValues* record)
{
    if (record == nullptr)
        return;
    WriteRecordInt(stream, tag);
    record->WriteBinary(stream);
}
} // namespace

void CGridNode::WriteToStream(std::FILE* stream, int version) const
{
    WriteRecordInt(stream, GetPosition());
    if (version >= kIdVersion)
        WriteRecordInt(stream, GetNumber());
    // Both positions are written whether or not the second is in use; the flag further on tells.
    const float positions[6] = {coords.x, coords.y, coords.z, secondPosition.x, secondPosition.y, secondPosition.z};
    WriteFileBlock(stream, positions, sizeof(positions));
    if (version >= kTypeVersion) {
        WriteRecordInt(stream, GetNodeTypeNumber());
        const std::uint8_t flagA = visible ? 1 : 0;
        WriteFileBlock(stream, &flagA, 1);
    }
    if (version >= kMeshCodeVersion) {
        // Before the flag had a byte of its own it travelled in this word.
        WriteRecordInt(stream, version < kFlagByteVersion ? (hasSecondPosition ? 1 : 0) : meshCode);
    }
    if (version >= kFlagByteVersion) {
        const std::uint8_t flag = hasSecondPosition ? 1 : 0;
        WriteFileBlock(stream, &flag, 1);
    }
    // Older formats end here, without tags and without the closing 0.
    if (version < kTagVersion)
        return;
    WriteDofTag(stream, kTagConstraints, constraints);
    WriteDofTag(stream, kTagForces, forces);
    WriteDofTag(stream, kTagStiffnesses, stiffnesses);
    WriteDofTag(stream, kTagMasses, masses);
    WriteDofTag(stream, kTagDampers, dampers);
    WriteDofTag(stream, kTagSupports, supports);
    // Empty slots are not written, so the used sets are counted first. Sets for variants 1 and 4
    // give a length of 4 and a used count of 2, followed by two sets that name their own variants.
    std::int32_t used = 0;
    for (const CNodeLoadSet* set : loadSets)
        used += set != nullptr ? 1 : 0;
    if (used > 0) {
        WriteRecordInt(stream, kTagLoadSets);
        WriteRecordInt(stream, loadSets.GetCount());
        WriteRecordInt(stream, used);
        for (const CNodeLoadSet* set : loadSets)
            if (set != nullptr)
                set->Write(stream, version);
    }
    // The tag is withheld from formats older than its introduction, even when the node carries
    // such a load.
    if (version >= kPolyharmonicVersion && polyharmonicLoad != nullptr) {
        WriteRecordInt(stream, kTagPolyharmonic);
        polyharmonicLoad->WriteBinary(stream);
    }
    WriteRecordInt(stream, 0);
}

bool CGridNode::ReadFromStream(std::FILE* stream, int version)
{
    try {
        // Fields are assigned as they arrive, in the writer's order, so a failure midway leaves
        // the earlier ones changed.
        SetPosition(ReadRecordInt(stream));
        if (version >= kIdVersion)
            SetNumber(ReadRecordInt(stream));
        float positions[6];
        ReadFileBlock(stream, positions, sizeof(positions));
        coords = CVector3D(positions[0], positions[1], positions[2]);
        secondPosition = CVector3D(positions[3], positions[4], positions[5]);
        if (version >= kTypeVersion) {
            nodeTypeNumber = ReadRecordInt(stream);
            std::uint8_t flagA = 0;
            ReadFileBlock(stream, &flagA, 1);
            visible = flagA != 0;
        }
        if (version >= kMeshCodeVersion)
            meshCode = ReadRecordInt(stream);
        if (version >= kFlagByteVersion) {
            std::uint8_t flag = 0;
            ReadFileBlock(stream, &flag, 1);
            hasSecondPosition = flag != 0;
        } else {
            // From 201712 up to 201911 the word just read is the flag itself: 1 means a second
            // position, and meshCode keeps that 1 too. Before 201712 there is neither, and the
            // flag becomes false.
            hasSecondPosition = version >= kMeshCodeVersion && meshCode != 0;
        }
        if (version < kTagVersion)
            return true;
        return ReadTaggedRecords(stream, version);
    } catch (const std::exception&) {
        return false;
    }
}

bool CGridNode::ReadTaggedRecords(std::FILE* stream, int version)
{
    // Tags may come in any order. Records are created through the GetOrAdd methods, so a node that
    // belongs to a model enters the model's lists while it is being read.
    for (std::int32_t tag = ReadRecordInt(stream); tag != 0; tag = ReadRecordInt(stream)) {
        CNodeDofValues* record = nullptr;
        switch (tag) {
        case kTagConstraints:
            record = GetOrAddConstraints();
            break;
        case kTagForces:
            record = GetOrAddForces();
            break;
        case kTagStiffnesses:
            record = GetOrAddStiffnesses();
            break;
        case kTagMasses:
            record = GetOrAddMasses();
            break;
        case kTagDampers:
            record = GetOrAddDampers();
            break;
        case kTagSupports:
            record = GetOrAddSupports();
            break;
        case kTagLoadSets: {
            const std::int32_t length = ReadRecordInt(stream);
            const std::int32_t used = ReadRecordInt(stream);
            // The counts are tested before the array is sized by them.
            if (!LoadSetCountsFit(stream, length, used))
                return false;
            // Sets the node already had are replaced, not merged with those in the file.
            loadSets.DeleteAll();
            loadSets.SetCount(length);
            for (std::int32_t i = 0; i < used; ++i) {
                // Variant 0 is a placeholder until Read supplies the real one.
                auto* set = new CNodeLoadSet(this, 0);
                try {
                    set->Read(stream, version);
                    // The variant picks the slot, so it must lie within the length: with a length
                    // of 4, variants 1 to 4 pass, while 0 and 5 throw.
                    if (set->variant < 1 || set->variant > length)
                        ThrowText("Нарушение дипазона");
                    loadSets.SetAt(set->variant - 1, set);
                } catch (...) {
                    // A set that failed to read or to find its slot is not owned by the array yet.
                    delete set;
                    throw;
                }
            }
            break;
        }
        case kTagPolyharmonic:
            if (!GetOrAddPolyharmonicLoad()->ReadBinary(stream))
                return false;
            break;
        default:
            break;
        }
        // Six-value records share this read. After load sets or a polyharmonic load, which are
        // read in their own cases, record is still null.
        if (record != nullptr && !record->ReadBinary(stream))
            return false;
    }
    return true;
}

// A set gives up to three lines, in the order pressure, temperature, stress; a set holding none of
// them gives no line.
void CGridNode::WriteLoadLines(std::FILE* stream) const
{
    const int number = GetPosition();
    for (int slot = 0; slot < loadSets.GetCount(); ++slot) {
        const CNodeLoadSet* set = loadSets.GetAt(slot);
        if (set == nullptr)
            continue;
        // The variant is taken from the slot, which agrees with the set's own number as long as
        // variant v stays in slot v-1.
        const int v = slot + 1;
        // Here the pressure's word stands between NODE and the node number, unlike in the other
        // two lines.
        if (set->pressure != nullptr)
            FilePrintf(stream, "PRESS,%d,NODE,%d,%d,%12.9G\n", v, set->pressure->word, number, set->pressure->value);
        // Values have nine significant digits, padded on the left to 12 characters: 0.5 at node 17
        // in variant 2 gives TEMP,2,NODE,17, then nine spaces and 0.5.
        if (set->temperature != nullptr)
            FilePrintf(stream, "TEMP,%d,NODE,%d,%12.9G\n", v, number, set->temperature->value);
        if (set->stress != nullptr) {
            const CNodeInitialStress& s = *set->stress;
            FilePrintf(stream, "STRESS,%d,NODE,%d,%d,%12.9G,%12.9G,%12.9G,%d\n", v, number, s.codeIndex, s.values[0],
                       s.values[1], s.values[2], s.signFlag);
        }
    }
}
