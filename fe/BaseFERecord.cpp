// The element's binary record in the model file, gated on the file version.
#include <cstdint>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FileBlocks.h"
#include "FEMaterial.h"
#include "TextError.h"

namespace {
constexpr int kLinkListVersion = 200802;
constexpr int kPointResultVersion = 201108;
constexpr int kWinklerVersion = 201209;
constexpr int kNumberedVersion = 201307;
constexpr int kLoadSetVersion = 201406;

// A presentation keeps no more points than this.
constexpr int kMaxPointResults = 64;
constexpr int kPointResultSize = 48;
// A load set takes at least its variant number and its end tag.
constexpr int kMinLoadSetSize = 8;
// Slots of the load-set array; far beyond the load variants of any model.
constexpr int kMaxLoadVariants = 1 << 20;

void WriteInt(std::FILE* stream, std::int32_t value)
{
    WriteFileBlock(stream, &value, 4);
}

std::int32_t ReadInt(std::FILE* stream)
{
    std::int32_t value = 0;
    ReadFileBlock(stream, &value, 4);
    return value;
}

bool FitsInFile(std::FILE* stream, std::int64_t bytes)
{
    const std::int64_t remaining = GetStreamRemaining(stream);
    return remaining < 0 || bytes <= remaining;
}
} // namespace

void CBaseFE::WriteToStream(std::FILE* stream, int version) const
{
    if (version >= kNumberedVersion)
        WriteInt(stream, GetPosition());
    WriteInt(stream, GetNumber());
    WriteInt(stream, material != nullptr ? material->GetPosition() : materialNumber);
    WriteInt(stream, flags);
    WriteFileBlock(stream, nodeNumbers.data(), static_cast<std::size_t>(GetNodeCount()) * 4);
    if (version >= kLinkListVersion) {
        WriteInt(stream, linkList != nullptr ? 1 : 0);
        if (linkList != nullptr)
            linkList->WriteToStream(stream);
    }
    if (version >= kPointResultVersion) {
        WriteInt(stream, hasPointResults);
        if (hasPointResults != 0) {
            const int count = elementType != nullptr ? elementType->pointCount : GetPointResultCount();
            if (count > GetPointResultCount())
                ThrowText("Нарушение дипазона");
            WriteInt(stream, count);
            for (int i = 0; i < count; ++i)
                pointResults[static_cast<std::size_t>(i)].WriteBinary(stream);
        }
    }
    if (version >= kWinklerVersion) {
        WriteInt(stream, winklerList != nullptr ? 1 : 0);
        if (winklerList != nullptr)
            winklerList->WriteWinklerFaces(stream, version);
    }
    if (version >= kNumberedVersion) {
        WriteInt(stream, elementType != nullptr ? elementType->typeNumber : typeNumber);
        WriteStateFlag(stream);
        WriteInt(stream, 0);
    }
    if (version >= kLoadSetVersion) {
        WriteInt(stream, loadSets.GetCount());
        std::int32_t used = 0;
        for (const CElementLoadSet* set : loadSets)
            used += set != nullptr ? 1 : 0;
        WriteInt(stream, used);
        for (const CElementLoadSet* set : loadSets)
            if (set != nullptr)
                set->Write(stream);
    }
}

bool CBaseFE::ReadFromStream(std::FILE* stream, int version)
{
    try {
        if (version >= kNumberedVersion)
            SetPosition(ReadInt(stream));
        SetNumber(ReadInt(stream));
        materialNumber = ReadInt(stream);
        sectionNumber = materialNumber;
        flags = ReadInt(stream);
        ReadFileBlock(stream, nodeNumbers.data(), static_cast<std::size_t>(GetNodeCount()) * 4);
        if (version >= kLinkListVersion && ReadInt(stream) != 0) {
            delete linkList;
            linkList = new CElementAttachList(this);
            if (!linkList->ReadFromStream(stream))
                return false;
        }
        if (version >= kPointResultVersion) {
            hasPointResults = ReadInt(stream);
            if (hasPointResults != 0) {
                const std::int32_t count = ReadInt(stream);
                if (count < 0 || count > kMaxPointResults ||
                    !FitsInFile(stream, static_cast<std::int64_t>(count) * kPointResultSize))
                    return false;
                if (count != 0) {
                    if (count != GetPointResultCount())
                        pointResults.assign(static_cast<std::size_t>(count), CPointResult());
                    for (CPointResult& result : pointResults)
                        if (!result.ReadBinary(stream))
                            return false;
                }
            }
        }
        if (version >= kWinklerVersion && ReadInt(stream) != 0) {
            delete winklerList;
            winklerList = new CElementAttachList(this);
            if (!winklerList->ReadWinklerFaces(stream, version))
                return false;
        }
        if (version >= kNumberedVersion) {
            typeNumber = ReadInt(stream);
            ReadStateFlag(stream);
            reservedNumber = ReadInt(stream);
        }
        if (version >= kLoadSetVersion) {
            const std::int32_t length = ReadInt(stream);
            const std::int32_t used = ReadInt(stream);
            if (length < 0 || length > kMaxLoadVariants || used < 0 || used > length ||
                !FitsInFile(stream, static_cast<std::int64_t>(used) * kMinLoadSetSize))
                return false;
            loadSets.DeleteAll();
            loadSets.SetCount(length);
            for (std::int32_t i = 0; i < used; ++i) {
                auto* set = new CElementLoadSet(this, 0);
                try {
                    set->Read(stream);
                    if (set->variant < 1 || set->variant > length)
                        ThrowText("Нарушение дипазона");
                    loadSets.SetAt(set->variant - 1, set);
                } catch (...) {
                    delete set;
                    throw;
                }
            }
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
