/*
 * Turns the dialog option records and the result display block into byte images and back, field by
 * field through a CByteBuffer. Each PackBlock and its UnpackBlock must keep the same order and
 * widths, because the image carries no tags or field names. The fixed records are read completely
 * before the caller's record changes, so a buffer that ends early leaves the old values in place.
 * The display block has two lists of varying length, is read straight into its members and checks
 * each count against the bytes left.
 */
#include "LibraryBlocks.h"

#include "ByteBuffer.h"
#include "TextError.h"

// 4 + 4 + 5 bytes make the 13 of ImageSize; the two arrays go out as raw bytes with no count.
void PackBlock(const TFragmentRecord& r, CByteBuffer& buffer)
{
    buffer.Write(std::int32_t(r.Parts));
    buffer.WriteBytes(r.SuperElements, sizeof r.SuperElements);
    buffer.WriteBytes(r.TeeParts, sizeof r.TeeParts);
}

void UnpackBlock(TFragmentRecord& r, CByteBuffer& buffer)
{
    // The defaults in this local never reach the caller: r is assigned only after the last read
    // has succeeded.
    TFragmentRecord read;
    std::int32_t parts = 0;
    buffer.Read(parts);
    read.Parts = parts;
    buffer.ReadBytes(read.SuperElements, sizeof read.SuperElements);
    buffer.ReadBytes(read.TeeParts, sizeof read.TeeParts);
    r = read;
}

void PackBlock(const TImageOptionsRecord& r, CByteBuffer& buffer)
{
    buffer.Write(std::int32_t(r.ShadingMode));
    buffer.Write(std::uint8_t(r.FaceColors));
    // EdgeMode lies at offset 5 of the packed record, off a 4-byte boundary; the cast passes on a
    // copy of the value instead of the member itself.
    buffer.Write(std::int32_t(r.EdgeMode));
    buffer.WriteBytes(r.Images, sizeof r.Images);
}

void UnpackBlock(TImageOptionsRecord& r, CByteBuffer& buffer)
{
    TImageOptionsRecord read;
    // Words are read into an aligned local and then stored, since the packed members need not be
    // aligned. FaceColors is a single byte and can be read in place.
    std::int32_t word = 0;
    buffer.Read(word);
    read.ShadingMode = word;
    buffer.Read(read.FaceColors);
    buffer.Read(word);
    read.EdgeMode = word;
    buffer.ReadBytes(read.Images, sizeof read.Images);
    r = read;
}

// The five flag bytes come first, which puts the two words at offsets 5 and 9 of the image.
void PackBlock(const TNumberingRecord& r, CByteBuffer& buffer)
{
    buffer.WriteBytes(r.Flags, sizeof r.Flags);
    buffer.Write(std::int32_t(r.ElementLabelMode));
    buffer.Write(std::int32_t(r.NodeLabelPlace));
}

void UnpackBlock(TNumberingRecord& r, CByteBuffer& buffer)
{
    TNumberingRecord read;
    std::int32_t word = 0;
    buffer.ReadBytes(read.Flags, sizeof read.Flags);
    buffer.Read(word);
    read.ElementLabelMode = word;
    buffer.Read(word);
    read.NodeLabelPlace = word;
    r = read;
}

void PackBlock(const TResultDisplayRecord& r, CByteBuffer& buffer)
{
    // Five words, six bytes and a last word give 20 + 6 + 4 = 30 bytes. The order within both
    // braces is the image's order, and UnpackBlock relies on it by index.
    for (const std::int32_t word : {r.Kind, r.AxesMode, r.NodeMapping, r.NodeAveraging, r.FlaggedOnly})
        buffer.Write(word);
    for (const std::uint8_t byte : {r.ShowDeformed, r.MidSurface, r.ShowSourceModel, r.SolidModel,
                                    r.SurfaceExtrapolation, r.ResultOptionA})
        buffer.Write(byte);
    buffer.Write(std::int32_t(r.Word));
}

void UnpackBlock(TResultDisplayRecord& r, CByteBuffer& buffer)
{
    // Slot 5 of words is filled after the bytes, because that word ends the image. Collecting
    // everything here first keeps r unchanged if a read throws.
    std::int32_t words[6] = {};
    std::uint8_t bytes[6] = {};
    for (int i = 0; i < 5; ++i)
        buffer.Read(words[i]);
    buffer.ReadBytes(bytes, sizeof bytes);
    buffer.Read(words[5]);
    r.Kind = words[0];
    r.AxesMode = words[1];
    r.NodeMapping = words[2];
    r.NodeAveraging = words[3];
    r.FlaggedOnly = words[4];
    r.ShowDeformed = bytes[0];
    r.MidSurface = bytes[1];
    r.ShowSourceModel = bytes[2];
    r.SolidModel = bytes[3];
    r.SurfaceExtrapolation = bytes[4];
    // Image offset 25: 20 bytes of words, then the sixth byte.
    r.ResultOptionA = bytes[5];
    r.Word = words[5];
}

void PackBlock(const TClipVolumeRecord& r, CByteBuffer& buffer)
{
    buffer.Write(std::int32_t(r.Mode));
    // Box goes out before Bounds although the record declares them the other way round, so copying
    // the record as one run of bytes would swap the two.
    for (int i = 0; i < 6; ++i)
        buffer.Write(float(r.Box[i]));
    for (int i = 0; i < 6; ++i)
        buffer.Write(float(r.Bounds[i]));
}

void UnpackBlock(TClipVolumeRecord& r, CByteBuffer& buffer)
{
    TClipVolumeRecord read;
    std::int32_t mode = 0;
    float value = 0.0f;
    buffer.Read(mode);
    read.Mode = mode;
    for (int i = 0; i < 6; ++i) {
        buffer.Read(value);
        read.Box[i] = value;
    }
    for (int i = 0; i < 6; ++i) {
        buffer.Read(value);
        read.Bounds[i] = value;
    }
    r = read;
}

// An upper size, not the exact one: the fields outside the lists take 41 bytes, while 80 are
// reserved. With no items and two actions it returns 4 + 4 + 8 + 80 = 96, and Pack writes 57.
std::uint32_t TStrengthDisplayBlock::GetPackedSize() const
{
    std::uint32_t size = 4;
    for (const TResultItem& item : Items)
        size += item.GetPackedSize();
    return size + 4 + 4 * static_cast<std::uint32_t>(ActionKinds.size()) + 80;
}

// Each list follows its own count, and Unpack depends on that to know where the next field begins.
void TStrengthDisplayBlock::Pack(CByteBuffer& buffer) const
{
    buffer.Write(NormCode);
    buffer.Write(NormVariant);
    buffer.Write(ElementGroup);
    buffer.Write(FittingFlag);
    buffer.Write(HasStage1);
    buffer.Write(static_cast<std::int32_t>(Items.size()));
    for (const TResultItem& item : Items)
        item.PackToBuffer(buffer);
    buffer.Write(static_cast<std::int32_t>(ActionKinds.size()));
    for (const std::int32_t kind : ActionKinds)
        buffer.Write(kind);
    buffer.Write(ChosenIndex);
    buffer.Write(ResultType);
    buffer.Write(DisplayMode);
    buffer.Write(DisplayOption);
    buffer.Write(AutoScale);
    buffer.Write(Relative);
    buffer.Write(EndZones);
    buffer.Write(TransverseShear);
    buffer.Write(MembraneMask);
    buffer.Write(SignMode);
    buffer.Write(OperatingState);
    buffer.Write(ViewFlag);
}

namespace {

// A count of entries of at least minimum bytes each that the rest of the
// image cannot hold is refused before anything is made.
std::int32_t ReadCount(CByteBuffer& buffer, std::uint32_t minimum)
{
    std::int32_t count = 0;
    buffer.Read(count);
    // The product is formed in 64 bits, as a count of 2^30 with a minimum of 4 would wrap to 0 in
    // 32. With 50 bytes left and a minimum of 20, a count of 2 passes and 3 is refused.
    if (count < 0 || static_cast<std::uint64_t>(count) * minimum > buffer.GetRemaining())
        ThrowText("Не достаточная длина буфера");
    return count;
}

} // namespace

// Reads directly into the members, so a throw midway leaves the block partly filled. Unpacking
// twice into one block overwrites the single fields but lengthens both lists.
void TStrengthDisplayBlock::Unpack(CByteBuffer& buffer)
{
    buffer.Read(NormCode);
    buffer.Read(NormVariant);
    buffer.Read(ElementGroup);
    buffer.Read(FittingFlag);
    buffer.Read(HasStage1);
    // An item's image is 20 bytes without its caption.
    const std::int32_t items = ReadCount(buffer, 20);
    for (std::int32_t i = 0; i < items; ++i) {
        TResultItem item;
        item.UnpackFromBuffer(buffer);
        Items.push_back(std::move(item));
    }
    // Must come after the items are consumed: the check compares this count with what is left at
    // this point.
    const std::int32_t actions = ReadCount(buffer, 4);
    for (std::int32_t i = 0; i < actions; ++i) {
        std::int32_t kind = 0;
        buffer.Read(kind);
        ActionKinds.push_back(kind);
    }
    buffer.Read(ChosenIndex);
    buffer.Read(ResultType);
    buffer.Read(DisplayMode);
    buffer.Read(DisplayOption);
    buffer.Read(AutoScale);
    buffer.Read(Relative);
    buffer.Read(EndZones);
    buffer.Read(TransverseShear);
    buffer.Read(MembraneMask);
    buffer.Read(SignMode);
    buffer.Read(OperatingState);
    buffer.Read(ViewFlag);
}
