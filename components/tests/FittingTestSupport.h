#pragma once
// What the tests of the fitting segments share: a fitting placed on a run,
// the text a writer left in a scratch file, a data-file block read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "DocumentGlobals.h"

inline constexpr std::uint32_t FittingNotGivenBits = 0x7FFFFFFF;

inline std::uint32_t BitsOf(const void* value)
{
    std::uint32_t bits;
    std::memcpy(&bits, value, 4);
    return bits;
}

inline std::string TextOf(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

class FittingTest : public ComponentTest {
protected:
    // A run of sections with the given distances (0: vertex; every vertex
    // 1000 mm further along X) and a fitting of class T at section at.
    template <class T>
    T* PlaceOnRun(const std::vector<float>& distances, int at = 0)
    {
        run = MakeRun(distances, {});
        auto* fitting = new T();
        run->SetSectionSegment(at, fitting);
        run->RebuildSegmentList();
        return fitting;
    }

    // The block the segment writes, read back by the other from the line
    // after its head line, as the run's reader hands it over.
    static bool ReadBackDat(TSegment& writer, TSegment& reader, int analysisKind, std::string* text = nullptr)
    {
        TScratchFile file;
        writer.WriteDatRecords(file.File, analysisKind);
        if (text != nullptr)
            *text = TextOf(file);
        file.Rewind();
        int c;
        while ((c = std::fgetc(file.File)) != EOF && c != '\n') {
        }
        return reader.ReadDatRecords(file.File);
    }

    // The model check's listing and its answer; the counters start at 0.
    static std::string CheckListing(TSegment& segment, bool& answer, int type = 1)
    {
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        TScratchFile file;
        answer = segment.CheckModel(file.File, type);
        return TextOf(file);
    }

    TSuperElement* run = nullptr;
};
