#pragma once
// A pipeline that new elements take as their owner, runs built from
// increments, a segment of a chosen kind code, and scratch files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "DocumentGlobals.h"
#include "LoadVariant.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

// The common segment under the kind code of a segment class still to come.
class TKindSegment : public TSegment {
public:
    explicit TKindSegment(int kind = 101) : Kind(kind) {}
    TElement* CreateNew() const override { return new TKindSegment(Kind); }
    int GetKindCode() const override { return Kind; }
    int Kind;
};

class ComponentTest : public testing::Test {
protected:
    void UsePipeline(int normCode, int variantCount)
    {
        CurrentPipeline = nullptr;
        pipeline = std::make_unique<TPipeline>(normCode);
        while (pipeline->LoadVariants.GetCount() < variantCount)
            pipeline->LoadVariants.Append(new TLoadVariant(pipeline.get()));
        CurrentPipeline = pipeline.get();
    }
    void SetUp() override { UsePipeline(1, 1); }
    void TearDown() override
    {
        CurrentPipeline = nullptr;
        runs.clear();
    }

    // Sections with the given distances (0: vertex); a segment of the kind
    // at every section listed in segmentAt.
    TSuperElement* MakeRun(const std::vector<float>& distances, const std::vector<int>& segmentAt,
                           int startNode = 0, int endNode = 0)
    {
        auto run = std::make_unique<TSuperElement>(pipeline.get());
        run->SetStartNode(startNode);
        run->SetEndNode(endNode);
        for (float d : distances) {
            auto* section = new TSection();
            section->Distance = d;
            section->Increment = d == 0.0f ? CVector3D(1000.0f, 0.0f, 0.0f) : CVector3D();
            run->AddSection(section);
        }
        for (int i : segmentAt) {
            run->GetSection(i)->Segment = new TKindSegment(101);
            run->GetSection(i)->RelinkElements();
        }
        runs.push_back(std::move(run));
        return runs.back().get();
    }

    std::unique_ptr<TPipeline> pipeline;
    std::vector<std::unique_ptr<TSuperElement>> runs;
};

// A scratch file that goes away with the test.
struct TScratchFile {
    TScratchFile() : File(std::tmpfile()) {}
    ~TScratchFile()
    {
        if (File)
            std::fclose(File);
    }
    void Rewind() { std::rewind(File); }
    long Size()
    {
        std::fflush(File);
        const long at = std::ftell(File);
        std::fseek(File, 0, SEEK_END);
        const long size = std::ftell(File);
        std::fseek(File, at, SEEK_SET);
        return size;
    }
    std::vector<char> Bytes()
    {
        std::vector<char> bytes(static_cast<std::size_t>(Size()));
        Rewind();
        if (!bytes.empty()) {
            EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), File), bytes.size());
        }
        Rewind();
        return bytes;
    }
    // Replaces the content by the bytes and rewinds.
    void SetBytes(const std::vector<char>& bytes)
    {
        std::fclose(File);
        File = std::tmpfile();
        if (!bytes.empty()) // no null pointer to fwrite
            std::fwrite(bytes.data(), 1, bytes.size(), File);
        Rewind();
    }
    std::FILE* File;
};

// A 4-byte record word: the bits of a real or of an integer.
inline std::uint32_t RealWord(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}
inline std::uint32_t IntWord(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// The words a segment kind writes to its project record after the common
// segment record, each compared in its place.
inline void ExpectWordsAfterCommonRecord(const TSegment& segment, int version,
                                         const std::vector<std::uint32_t>& words)
{
    TScratchFile common;
    segment.TSegment::WriteToStream(common.File, version);
    TScratchFile whole;
    segment.WriteToStream(whole.File, version);
    const std::vector<char> bytes = whole.Bytes();
    const std::size_t start = static_cast<std::size_t>(common.Size());
    ASSERT_EQ(start + 4 * words.size(), bytes.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes.data() + start + 4 * k, 4);
        EXPECT_EQ(words[k], word) << "word " << k;
    }
}
