#pragma once
// The settings block that every fitting file carries, through one shared
// instance; the fitting file code keeps the analysis kind in the kind and
// one word of the fitting's calculation options in word12. Fields are named
// by their position in the block.
#include <cstdint>
#include <cstdio>

class CByteBuffer;

class CCalcSettings {
public:
    static constexpr int kPathSize = 260;

    CCalcSettings() { path[0] = '\0'; }

    // Every field; the path only when the source's kind is 1.
    CCalcSettings& Assign(const CCalcSettings& other);
    bool IsEqual(const CCalcSettings& other) const;
    bool Differs(const CCalcSettings& other) const { return !IsEqual(other); }
    bool HasKind5To7() const { return kind >= 5 && kind <= 7; }

    void Write(std::FILE* stream, int version) const;
    // False on a read error or a path longer than its field; the block then
    // stays as it was.
    bool Read(std::FILE* stream, int version);
    // Words 0 to 19, the path field, words 21 to 24; a buffer too short
    // throws "Не достаточная длина буфера".
    void PackToBuffer(CByteBuffer& buffer) const;
    void UnpackFromBuffer(CByteBuffer& buffer);

    std::int32_t kind = 0;
    std::int32_t word1 = 1;
    std::int32_t word2 = 0;
    float value3 = 1e-5f;
    std::int32_t word4 = 1000;
    std::int32_t word5 = 0;
    std::int32_t flag6 = 1;
    std::int32_t flag7 = 1;
    std::int32_t flag8 = 1;
    std::int32_t word9 = 0;
    std::int32_t word10 = -1;
    std::int32_t word11 = 0;
    std::int32_t word12 = 0;
    std::int32_t word13 = 0;
    std::int32_t word14 = 0;
    std::int32_t word15 = 0;
    std::int32_t word16 = 0;
    float value17 = 0.0f;
    std::int32_t word18 = 1;
    std::int32_t word19 = 0;
    char path[kPathSize];
    std::int32_t word21 = 0;
    float value22 = 1.0f;
    float value23 = 1.0f;
    float value24 = 1.0f;
};

// The instance the fitting files write and read.
inline CCalcSettings FittingSettingsBlock;
