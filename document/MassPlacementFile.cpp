/*
 * Converts mass-placement results between file bytes and blocks. Reading starts from the block
 * count at the end and checks each count against the bytes left before using it; writing produces
 * the layout that the reader accepts.
 */
#include "MassPlacementFile.h"


namespace {
std::int32_t WordAt(const std::string& bytes, std::size_t at)
{
    // Unsigned bytes keep values from 0x80 up from being sign-extended into the higher bytes. The
    // caller makes sure that four bytes are there.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void AppendWord(std::string& bytes, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
}
} // namespace

bool ParseMassPlacement(const std::string& bytes, std::vector<TMassPlacementBlock>& blocks)
{
    blocks.clear();
    if (bytes.size() < 8)
        return false;
    // Offset of the final count, and the limit for the blocks. With 28 bytes it is 24, leaving 20
    // after the leading word, so at most 2 blocks pass.
    const std::size_t end = bytes.size() - 4;
    const std::int32_t count = WordAt(bytes, end);
    // Each block takes at least its two words.
    if (count < 0 || static_cast<std::size_t>(count) > (end - 4) / 8)
        return false;
    std::size_t at = 4;
    std::vector<TMassPlacementBlock> read;
    for (std::int32_t b = 0; b < count; ++b) {
        // Pairs of earlier blocks may have used up the room that the count check allowed for.
        if (end - at < 8)
            return false;
        TMassPlacementBlock block;
        block.Run = WordAt(bytes, at);
        const std::int32_t pairs = WordAt(bytes, at + 4);
        at += 8;
        // Checked before reserve, so a damaged count cannot ask for a huge allocation.
        if (pairs < 0 || static_cast<std::size_t>(pairs) > (end - at) / 8)
            return false;
        block.Points.reserve(static_cast<std::size_t>(pairs));
        for (std::int32_t k = 0; k < pairs; ++k, at += 8)
            block.Points.emplace_back(WordAt(bytes, at), WordAt(bytes, at + 4));
        read.push_back(std::move(block));
    }
    // Handed over only when everything was read, so a failure midway leaves the caller's list
    // empty.
    blocks = std::move(read);
    return true;
}

std::string FormatMassPlacement(const std::vector<TMassPlacementBlock>& blocks)
{
    std::string bytes;
    AppendWord(bytes, 0);
    for (const TMassPlacementBlock& block : blocks) {
        AppendWord(bytes, block.Run);
        AppendWord(bytes, static_cast<std::int32_t>(block.Points.size()));
        for (const auto& [section, flags] : block.Points) {
            AppendWord(bytes, section);
            AppendWord(bytes, flags);
        }
    }
    AppendWord(bytes, static_cast<std::int32_t>(blocks.size()));
    return bytes;
}
