/*
 * Copies and compares one settings record and moves it to and from a versioned file and a packed
 * buffer. Comparing and packing share two field lists, so a field added there reaches both. The
 * file layout is spelled out separately in Write and Read, which must change together because the
 * version decides which fields are present and how wide some are. Both readers fill a copy and
 * assign it last, so a failure midway leaves the record as it was.
 */
#include "FittingSettingsBlock.h"

#include <cstring>
#include <exception>

#include "OptionItems.h"
#include "TextError.h"

namespace {
// Versions are compared as plain numbers. A file of version 201006, for example, has whole-word
// flags, the kind and word12, but neither word14 nor the last three values.
constexpr int kLastByteVersion = 201003;
constexpr int kKindVersion = 200909;
constexpr int kWord14Version = 201209;
constexpr int kScalesVersion = 201212;

// The order here is the packed layout, so moving a field changes the buffer format. R is deduced
// as const or not, which lets one list serve both reading and writing.
template <class R, class Io>
void VisitWords(R& r, Io&& io)
{
    io(r.kind, r.word1, r.word2, r.value3, r.word4, r.word5, r.flag6, r.flag7, r.flag8, r.word9, r.word10, r.word11,
       r.word12, r.word13, r.word14, r.word15, r.word16, r.value17, r.word18, r.word19);
}

template <class R, class Io>
void VisitTail(R& r, Io&& io)
{
    io(r.word21, r.value22, r.value23, r.value24);
}

// Any nonzero value becomes 1, so a word12 of 5 comes back as 1 from a version that stores it as a
// byte.
void PutByte(std::FILE* stream, std::int32_t value)
{
    const std::uint8_t byte = value != 0 ? 1 : 0;
    WriteFileBlock(stream, &byte, 1);
}

void GetByte(std::FILE* stream, std::int32_t& field)
{
    std::uint8_t byte = 0;
    ReadFileBlock(stream, &byte, 1);
    field = byte;
}
} // namespace

CCalcSettings& CCalcSettings::Assign(const CCalcSettings& other)
{
    // The whole-object copy overwrites the path, so it is set aside first and put back unless the
    // source's kind is 1.
    char kept[kPathSize];
    std::memcpy(kept, path, kPathSize);
    *this = other;
    if (other.kind != 1)
        std::memcpy(path, kept, kPathSize);
    return *this;
}

bool CCalcSettings::IsEqual(const CCalcSettings& other) const
{
    const auto words = [](const CCalcSettings& r, auto&& io) {
        VisitWords(r, io);
        VisitTail(r, io);
    };
    if (CollectWords(*this, words) != CollectWords(other, words))
        return false;
    // The kinds are equal by now, being among the compared words, so testing one side is enough.
    return kind != 1 || std::strncmp(path, other.path, kPathSize) == 0;
}

void CCalcSettings::Write(std::FILE* stream, int version) const
{
    PutItems(stream, word1, word2, value3, word4);
    const std::int32_t withPath = kind == 1 ? 1 : 0;
    PutItems(stream, withPath);
    if (withPath != 0) {
        // The length counts one closing byte: a path of 3 characters gives 4, then 3 bytes and
        // that byte. It cannot exceed 260, the limit Read accepts.
        const std::int32_t length = static_cast<std::int32_t>(strnlen(path, kPathSize - 1)) + 1;
        PutItems(stream, length);
        WriteFileBlock(stream, path, static_cast<std::size_t>(length - 1));
        WriteFileBlock(stream, "", 1);
    }
    if (version <= kLastByteVersion) {
        PutByte(stream, flag6);
        PutByte(stream, flag7);
        PutByte(stream, flag8);
    } else {
        PutItems(stream, word9, word5, flag6, flag7, flag8, word13, word15, word16, value17);
    }
    PutItems(stream, word10, word11);
    if (version >= kKindVersion) {
        PutItems(stream, kind);
        if (version <= kLastByteVersion)
            PutByte(stream, word12);
        else
            PutItems(stream, word12);
        if (version >= kWord14Version)
            PutItems(stream, word14);
        if (version >= kScalesVersion)
            PutItems(stream, value22, value23, value24, word18);
    }
}

bool CCalcSettings::Read(std::FILE* stream, int version)
{
    // Starting from the current values means that fields the version does not hold, and word19 and
    // word21, which no version holds, keep what they had.
    CCalcSettings read = *this;
    try {
        GetItems(stream, read.word1, read.word2, read.value3, read.word4);
        std::int32_t withPath = 0;
        GetItems(stream, withPath);
        if (withPath == 1) {
            std::int32_t length = 0;
            GetItems(stream, length);
            // The path field holds 260 bytes with its terminator.
            if (length < 1 || length > kPathSize)
                ThrowText("Нарушение дипазона");
            ReadFileBlock(stream, read.path, static_cast<std::size_t>(length));
            // Ends the path inside its field whatever the last byte read was.
            read.path[length - 1] = '\0';
        }
        if (version <= kLastByteVersion) {
            GetByte(stream, read.flag6);
            GetByte(stream, read.flag7);
            GetByte(stream, read.flag8);
        } else {
            GetItems(stream, read.word9, read.word5, read.flag6, read.flag7, read.flag8, read.word13, read.word15,
                     read.word16, read.value17);
        }
        GetItems(stream, read.word10, read.word11);
        if (version >= kKindVersion) {
            GetItems(stream, read.kind);
            if (version <= kLastByteVersion)
                GetByte(stream, read.word12);
            else
                GetItems(stream, read.word12);
            if (version >= kWord14Version)
                GetItems(stream, read.word14);
            if (version >= kScalesVersion)
                GetItems(stream, read.value22, read.value23, read.value24, read.word18);
        }
    } catch (const std::exception&) {
        return false;
    }
    *this = read;
    return true;
}

void CCalcSettings::PackToBuffer(CByteBuffer& buffer) const
{
    VisitWords(*this, [&](const auto&... x) { PackItems(buffer, x...); });
    buffer.WriteBytes(path, kPathSize);
    VisitTail(*this, [&](const auto&... x) { PackItems(buffer, x...); });
}

void CCalcSettings::UnpackFromBuffer(CByteBuffer& buffer)
{
    CCalcSettings read = *this;
    VisitWords(read, [&](auto&... x) { UnpackItems(buffer, x...); });
    buffer.ReadBytes(read.path, kPathSize);
    // The buffer carries the field whole, so its last byte is forced to end the text.
    read.path[kPathSize - 1] = '\0';
    VisitTail(read, [&](auto&... x) { UnpackItems(buffer, x...); });
    *this = read;
}
