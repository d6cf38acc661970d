// The element's binary record in the model file, gated on the file version.
#include <cstdint>
#include <exception>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FileBlocks.h"
#include "RecordIO.h"
#include "FEMaterial.h"
#include "TextError.h"

namespace {
// The record is read purely by position, so writer and reader must test these gates in the same
// order, or the fields that follow are misread.
constexpr int kLinkListVersion = 200802;
constexpr int kPointResultVersion = 201108;
constexpr int kWinklerVersion = 201209;
constexpr int kNumberedVersion = 201307;
constexpr int kLoadSetVersion = 201406;

// A presentation keeps no more points than this.
constexpr int kMaxPointResults = 64;
constexpr int kPointResultSize = 48;

} // namespace

void CBaseFE::WriteToStream(std::FILE* stream, int version) const
{
    if (version >= kNumberedVersion)
        WriteRecordInt(stream, GetPosition());
    WriteRecordInt(stream, GetNumber());
    // A linked material gives its current position, so the record follows a renumbering; the
    // stored number serves only while no material is linked.
    WriteRecordInt(stream, material != nullptr ? material->GetPosition() : materialNumber);
    WriteRecordInt(stream, flags);
    WriteFileBlock(stream, nodeNumbers.data(), static_cast<std::size_t>(GetNodeCount()) * 4);
    if (version >= kLinkListVersion) {
        WriteRecordInt(stream, linkList != nullptr ? 1 : 0);
        if (linkList != nullptr)
            linkList->WriteToStream(stream);
    }
    if (version >= kPointResultVersion) {
        WriteRecordInt(stream, hasPointResults);
        if (hasPointResults != 0) {
            // A linked type fixes how many points are written, so with 8 held and a type count of
            // 4 only the first 4 go out. Holding fewer than the type wants throws, and by then the
            // earlier fields are already in the stream.
            const int count = elementType != nullptr ? elementType->pointCount : GetPointResultCount();
            if (count > GetPointResultCount())
                ThrowText("Нарушение дипазона");
            WriteRecordInt(stream, count);
            for (int i = 0; i < count; ++i)
                pointResults[static_cast<std::size_t>(i)].WriteBinary(stream);
        }
    }
    if (version >= kWinklerVersion) {
        WriteRecordInt(stream, winklerList != nullptr ? 1 : 0);
        if (winklerList != nullptr)
            winklerList->WriteWinklerFaces(stream, version);
    }
    if (version >= kNumberedVersion) {
        WriteRecordInt(stream, elementType != nullptr ? elementType->typeNumber : typeNumber);
        WriteStateFlag(stream);
        // Fills the place that the reader takes into reservedNumber; the member's own value is not
        // saved.
        WriteRecordInt(stream, 0);
    }
    if (version >= kLoadSetVersion) {
        // Empty slots are not written: with only variants 1 and 3 filled the length is 3 and the
        // used count 2, and the reader places each set by the variant it carries.
        WriteRecordInt(stream, loadSets.GetCount());
        std::int32_t used = 0;
        for (const CElementLoadSet* set : loadSets)
            used += set != nullptr ? 1 : 0;
        WriteRecordInt(stream, used);
        for (const CElementLoadSet* set : loadSets)
            if (set != nullptr)
                set->Write(stream);
    }
}

// Members are overwritten as they are read, so after a false answer the element can hold a mix of
// new and old values.
bool CBaseFE::ReadFromStream(std::FILE* stream, int version)
{
    try {
        if (version >= kNumberedVersion)
            SetPosition(ReadRecordInt(stream));
        SetNumber(ReadRecordInt(stream));
        materialNumber = ReadRecordInt(stream);
        // The record has no section number of its own, so the section takes the material's.
        sectionNumber = materialNumber;
        flags = ReadRecordInt(stream);
        ReadFileBlock(stream, nodeNumbers.data(), static_cast<std::size_t>(GetNodeCount()) * 4);
        // The version test must come first: in an older record there is no flag, and reading one
        // would consume the next field.
        if (version >= kLinkListVersion && ReadRecordInt(stream) != 0) {
            delete linkList;
            linkList = new CElementAttachList(this);
            if (!linkList->ReadFromStream(stream))
                return false;
        }
        if (version >= kPointResultVersion) {
            hasPointResults = ReadRecordInt(stream);
            if (hasPointResults != 0) {
                const std::int32_t count = ReadRecordInt(stream);
                // The count is checked before the array is sized from it, so a damaged large count
                // is refused instead of causing a huge allocation.
                if (count > kMaxPointResults || !CountFitsInFile(stream, count, kPointResultSize))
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
        if (version >= kWinklerVersion && ReadRecordInt(stream) != 0) {
            delete winklerList;
            winklerList = new CElementAttachList(this);
            if (!winklerList->ReadWinklerFaces(stream, version))
                return false;
        }
        if (version >= kNumberedVersion) {
            typeNumber = ReadRecordInt(stream);
            ReadStateFlag(stream);
            reservedNumber = ReadRecordInt(stream);
        }
        if (version >= kLoadSetVersion) {
            const std::int32_t length = ReadRecordInt(stream);
            const std::int32_t used = ReadRecordInt(stream);
            if (!LoadSetCountsFit(stream, length, used))
                return false;
            loadSets.DeleteAll();
            loadSets.SetCount(length);
            for (std::int32_t i = 0; i < used; ++i) {
                // The variant starts at 0 and is replaced by the one read. It must lie in 1 to
                // length because it picks the slot: variant 3 goes to slot 2. Until SetAt has
                // taken the set, this block owns it and frees it on a throw.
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
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
