#pragma once
// The blocks the FE views hand to the element library's dialogs: the option
// records of codes 23 to 29 and 31, whose byte-packed layout is what the
// library reads, and the result display block of code 30, which travels as
// a byte image. Every record has its constructor defaults and its byte image
// in a length-checked buffer; an image past the buffer throws
// "Не достаточная длина буфера".
#include <cstdint>
#include <memory>
#include <vector>

#include "ByteBuffer.h"
#include "ResultItem.h"
#include "StacLoad.h"
#include "TextError.h"

class CByteBuffer;

#pragma pack(push, 1)

// Code 23, the fragment dialog: the parts word, then nine bytes that the
// image carries as two more int32 and a byte.
struct TFragmentRecord {
    std::int32_t Parts = 0;
    std::uint8_t SuperElements[4] = {};
    std::uint8_t TeeParts[5] = {};
    static constexpr std::uint32_t ImageSize = 13;
};

// Code 24, the image options.
struct TImageOptionsRecord {
    std::int32_t ShadingMode = 0;
    std::uint8_t FaceColors = 0;
    std::int32_t EdgeMode = 1;
    std::uint8_t Images[12] = {};
    static constexpr std::uint32_t ImageSize = 21;
};

// Code 25, the numbering options.
struct TNumberingRecord {
    std::uint8_t Flags[5] = {};
    std::int32_t ElementLabelMode = 0;
    std::int32_t NodeLabelPlace = 0;
    static constexpr std::uint32_t ImageSize = 13;
};

// Codes 27 (displacements), 28 (stresses) and 29 (a fitting's stresses).
// Byte 25 carries the option handed on to a fitting's result reader.
struct TResultDisplayRecord {
    std::int32_t Kind = 36;
    std::int32_t AxesMode = 0;
    std::int32_t NodeMapping = 0;
    std::int32_t NodeAveraging = 0;
    std::int32_t FlaggedOnly = 0;
    std::uint8_t ShowDeformed = 1;
    std::uint8_t MidSurface = 1;
    std::uint8_t ShowSourceModel = 1;
    std::uint8_t SolidModel = 1;
    std::uint8_t SurfaceExtrapolation = 1;
    std::uint8_t ResultOptionA = 0;
    std::int32_t Word = 0;
    static constexpr std::uint32_t ImageSize = 30;
};

// Code 31, the clipping volume: the mode, the model's bounds and the box,
// all 4-byte words; the image puts the box before the bounds.
struct TClipVolumeRecord {
    std::int32_t Mode = 0;
    float Bounds[6] = {};
    float Box[6] = {};
    static constexpr std::uint32_t ImageSize = 52;
};

#pragma pack(pop)

static_assert(sizeof(TFragmentRecord) == 13);
static_assert(sizeof(TImageOptionsRecord) == 21);
static_assert(sizeof(TNumberingRecord) == 13);
static_assert(sizeof(TResultDisplayRecord) == 30);
static_assert(sizeof(TClipVolumeRecord) == 52);

void PackBlock(const TFragmentRecord& r, CByteBuffer& buffer);
void UnpackBlock(TFragmentRecord& r, CByteBuffer& buffer);
void PackBlock(const TImageOptionsRecord& r, CByteBuffer& buffer);
void UnpackBlock(TImageOptionsRecord& r, CByteBuffer& buffer);
void PackBlock(const TNumberingRecord& r, CByteBuffer& buffer);
void UnpackBlock(TNumberingRecord& r, CByteBuffer& buffer);
void PackBlock(const TResultDisplayRecord& r, CByteBuffer& buffer);
void UnpackBlock(TResultDisplayRecord& r, CByteBuffer& buffer);
void PackBlock(const TClipVolumeRecord& r, CByteBuffer& buffer);
void UnpackBlock(TClipVolumeRecord& r, CByteBuffer& buffer);

// Code 30, the result display of a fitting's FE view: what the fitting
// offers (norm, items, seismic actions) and what the view shows.
struct TStrengthDisplayBlock {
    std::int32_t NormCode = 0;
    std::int32_t NormVariant = 0;
    std::int32_t ElementGroup = 0;
    std::uint8_t FittingFlag = 0;
    std::uint8_t HasStage1 = 0;
    std::vector<TResultItem> Items;
    std::vector<std::int32_t> ActionKinds; // 11, 12, 21, 22
    std::int32_t ChosenIndex = 0;
    // 129 a static result item; 130 to 132 a seismic combination.
    std::int32_t ResultType = 129;
    std::int32_t DisplayMode = 0;
    std::int32_t DisplayOption = 0;
    std::uint8_t AutoScale = 0;
    std::uint8_t Relative = 0;
    std::uint8_t EndZones = 1;
    std::uint8_t TransverseShear = 1;
    std::uint8_t MembraneMask = 0;
    std::int32_t SignMode = 0;
    std::uint8_t OperatingState = 0;
    std::uint8_t ViewFlag = 0;

    // 4, the items' reserved sizes, 4, 4 per action and 80.
    std::uint32_t GetPackedSize() const;
    void Pack(CByteBuffer& buffer) const;
    // Appends the items and action kinds of the image to the lists; counts
    // that the image cannot hold are refused before anything is allocated.
    void Unpack(CByteBuffer& buffer);
};

// Codes 20 (three ends), 21 (two) and 22 (one): the fitting's static and
// seismic load lists and the load case being edited. The image: the flag,
// the edited case, the static cases and the seismic sets, each list behind
// its count; the tee's two values stay out of it.
template <class Stac, class Seism, std::uint32_t SizeConstant>
struct TLoadCaseBlock {
    TStacLoadList<Stac> StaticLoads;
    TSeismLoadList<Seism> SeismicLoads;
    float TeeValues[2] = {};
    Stac Current;
    std::uint8_t Flag = 1;

    std::uint32_t GetPackedSize() const
    {
        std::uint32_t size = 4;
        for (const auto& load : StaticLoads)
            size += static_cast<std::uint32_t>(load->GetPackedSize());
        size += 4;
        for (const auto& set : SeismicLoads)
            size += static_cast<std::uint32_t>(set->GetPackedSize());
        return size + SizeConstant;
    }
    void Pack(CByteBuffer& buffer) const
    {
        buffer.Write(Flag);
        Current.PackToBuffer(buffer);
        buffer.Write(static_cast<std::int32_t>(StaticLoads.size()));
        for (const auto& load : StaticLoads)
            load->PackToBuffer(buffer);
        buffer.Write(static_cast<std::int32_t>(SeismicLoads.size()));
        for (const auto& set : SeismicLoads)
            set->PackToBuffer(buffer);
    }
    // Every counted entry becomes a new load appended to its list; a count
    // the rest of the image cannot hold is refused first.
    void Unpack(CByteBuffer& buffer)
    {
        buffer.Read(Flag);
        Current.UnpackFromBuffer(buffer);
        const std::int32_t statics = ReadCount(buffer);
        for (std::int32_t i = 0; i < statics; ++i) {
            auto load = std::make_unique<Stac>();
            load->UnpackFromBuffer(buffer);
            StaticLoads.push_back(std::move(load));
        }
        const std::int32_t sets = ReadCount(buffer);
        for (std::int32_t i = 0; i < sets; ++i) {
            auto set = std::make_unique<Seism>(0);
            set->UnpackFromBuffer(buffer);
            SeismicLoads.push_back(std::move(set));
        }
    }

private:
    static std::int32_t ReadCount(CByteBuffer& buffer)
    {
        std::int32_t count = 0;
        buffer.Read(count);
        if (count < 0 || static_cast<std::uint64_t>(count) * 4 > buffer.GetRemaining())
            ThrowText("Не достаточная длина буфера");
        return count;
    }
};

using TLoadCaseBlock3 = TLoadCaseBlock<STAC_LOAD3, SEISM_LOAD3, 177>;
using TLoadCaseBlock2 = TLoadCaseBlock<STAC_LOAD2, SEISM_LOAD2, 145>;
using TLoadCaseBlock1 = TLoadCaseBlock<STAC_LOAD1, SEISM_LOAD1, 121>;
