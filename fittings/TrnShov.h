/*
 * Holds three float sizes of a seam with arithmetic by component, and moves them to and from a
 * byte buffer or a file. Each writer and its reader go through the sizes in the same order, which
 * must stay matched.
 */
#pragma once
// A weld seam of the tee: three sizes.
#include <cstdint>
#include <cstdio>

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "TextError.h"

class CTrnShov {
public:
    CTrnShov() = default;
    CTrnShov(float a, float b, float c) : SeamSize1(a), SeamSize2(b), SeamSize3(c) {}
    CTrnShov(const CTrnShov&) = default;
    CTrnShov& operator=(const CTrnShov&) = default;
    virtual ~CTrnShov() = default;

    // A NaN makes two seams differ.
    bool operator==(const CTrnShov& o) const
    {
        return SeamSize1 == o.SeamSize1 && SeamSize2 == o.SeamSize2 && SeamSize3 == o.SeamSize3;
    }
    bool operator!=(const CTrnShov& o) const { return !(*this == o); }
    // Sums, differences and quotients return new seams, so (2, 4, 6) + (4, 6, 8) divided by 2
    // gives (3, 5, 7).
    CTrnShov operator+(const CTrnShov& o) const
    {
        return {SeamSize1 + o.SeamSize1, SeamSize2 + o.SeamSize2, SeamSize3 + o.SeamSize3};
    }
    CTrnShov operator-(const CTrnShov& o) const
    {
        return {SeamSize1 - o.SeamSize1, SeamSize2 - o.SeamSize2, SeamSize3 - o.SeamSize3};
    }
    CTrnShov operator/(float d) const { return {SeamSize1 / d, SeamSize2 / d, SeamSize3 / d}; }

    virtual std::int32_t GetPackedSize() const { return 24; }
    virtual void PackToBuffer(CByteBuffer& buffer) const
    {
        buffer.Write(SeamSize1);
        buffer.Write(SeamSize2);
        buffer.Write(SeamSize3);
    }
    virtual void UnpackFromBuffer(CByteBuffer& buffer)
    {
        buffer.Read(SeamSize1);
        buffer.Read(SeamSize2);
        buffer.Read(SeamSize3);
    }
    // Catches nothing, so an error thrown by WriteFileValue reaches the caller, unlike in
    // ReadFromStream.
    void WriteToStream(std::FILE* file) const
    {
        WriteFileValue(file, SeamSize1);
        WriteFileValue(file, SeamSize2);
        WriteFileValue(file, SeamSize3);
    }
    // Sizes are replaced one by one: if the second read fails, the answer is false but SeamSize1
    // already holds the new value.
    bool ReadFromStream(std::FILE* file)
    {
        try {
            SeamSize1 = ReadFileValue<float>(file);
            SeamSize2 = ReadFileValue<float>(file);
            SeamSize3 = ReadFileValue<float>(file);
        } catch (const CTextError&) {
            return false;
        }
        return true;
    }

    float SeamSize1 = 0.0f;
    float SeamSize2 = 0.0f;
    float SeamSize3 = 0.0f;
};
