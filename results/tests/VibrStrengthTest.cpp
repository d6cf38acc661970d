// The record handed to the vibration library: its sizes, the strength
// values chosen by the norm, the byte layout and a buffer that is too short.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Cp1251Assert.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "TextError.h"
#include "VibrStrength.h"

namespace {

// Reads the serialised words back from the buffer's payload.
std::int32_t WordAt(const CByteBuffer& buffer, std::uint32_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, buffer.GetData() + CByteBuffer::kHeaderSize + offset, 4);
    return value;
}

float FloatAt(const CByteBuffer& buffer, std::uint32_t offset)
{
    float value = 0.0f;
    std::memcpy(&value, buffer.GetData() + CByteBuffer::kHeaderSize + offset, 4);
    return value;
}

std::uint32_t Written(const CByteBuffer& buffer)
{
    return buffer.GetCursor() - CByteBuffer::kHeaderSize;
}

class RecordingLibrary : public TVibrStrengthLibrary {
public:
    int CalcVibrStrength(CByteBuffer& buffer) override
    {
        Capacity = buffer.GetCapacity();
        Norm = WordAt(buffer, 0);
        return 5;
    }
    std::uint32_t Capacity = 0;
    std::int32_t Norm = -1;
};

TEST(VibrStrength, AnEmptyRecordIsFourteenWords)
{
    TVibrStrength record;
    EXPECT_EQ(96u, record.GetDataSize());
    CByteBuffer buffer(record.GetDataSize());
    record.SaveToBuffer(buffer);
    EXPECT_EQ(56u, Written(buffer));
    for (std::uint32_t offset = 0; offset < 56; offset += 4)
        EXPECT_EQ(0, WordAt(buffer, offset)) << offset;
}

TEST(VibrStrength, MeasurementsAndStepsFollowTheHeadInOrder)
{
    TVibrStrength record;
    record.Norm = 3;
    record.VibrationMode = 2;
    TVibrMeterage measurement;
    // Every other word a value of its own, so that a swap shows.
    record.ZR = 1.0f, record.NSig = 2.0f, record.NN = 3.0f, record.KSig = 4.0f;
    record.Strength1 = 5.0f, record.Strength2 = 6.0f, record.ER = 7.0f, record.SIGM1 = 8.0f;
    record.ServiceLife = 9.0f;
    for (float f : {10.0f, 20.0f}) {
        auto* point = new TVibrPoint;
        point->f = f;
        point->U = f + 1.0f, point->V = f + 2.0f, point->W = f + 3.0f, point->A = f + 4.0f, point->B = f + 5.0f;
        point->C = f / 10.0f;
        measurement.Append(point);
    }
    record.SetMeasurements(measurement);
    record.SetStepCount(3);
    record.Steps[0].Frequency = 5.0f;
    for (int k = 0; k < 6; ++k)
        record.Steps[0].Displacements[k] = 30.0f + static_cast<float>(k);
    record.Steps[0].Force = 40.0f;
    record.Steps[2].Force = 41.0f;
    record.Steps[2].StaticStress = 120.0f;
    // 2 x 28 + 3 x 36 + 3 x 40 after 14 words: 340 bytes, bound 404.
    EXPECT_EQ(404u, record.GetDataSize());
    CByteBuffer buffer(record.GetDataSize());
    record.SaveToBuffer(buffer);
    ASSERT_EQ(340u, Written(buffer));
    EXPECT_EQ(3, WordAt(buffer, 0));
    EXPECT_EQ(2, WordAt(buffer, 4));
    EXPECT_EQ(2, WordAt(buffer, 44));
    EXPECT_EQ(3, WordAt(buffer, 48));
    EXPECT_FLOAT_EQ(10.0f, FloatAt(buffer, 52));
    EXPECT_FLOAT_EQ(1.0f, FloatAt(buffer, 52 + 24));
    EXPECT_FLOAT_EQ(20.0f, FloatAt(buffer, 52 + 28));
    EXPECT_FLOAT_EQ(5.0f, FloatAt(buffer, 108));
    EXPECT_FLOAT_EQ(120.0f, FloatAt(buffer, 108 + 2 * 36 + 32));
    for (std::uint32_t offset = 216; offset < 340; offset += 4)
        EXPECT_EQ(0, WordAt(buffer, offset)) << offset;
    // The first 216 bytes word by word: the head, two measurements of seven
    // words, three steps of nine.
    const float words[] = {1, 2, 3, 4, 5, 6, 7, 8, 9,                      // ZR .. SIGM1, life
                           10, 11, 12, 13, 14, 15, 1, 20, 21, 22, 23, 24, 25, 2, // f U V W A B C
                           5, 30, 31, 32, 33, 34, 35, 40, 0,               // step 1
                           0, 0, 0, 0, 0, 0, 0, 0, 0,                      // step 2
                           0, 0, 0, 0, 0, 0, 0, 41, 120};                  // step 3
    EXPECT_EQ(2, WordAt(buffer, 44));
    std::uint32_t offset = 8;
    for (const float word : words) {
        if (offset == 44)
            offset = 52; // the two counts
        EXPECT_FLOAT_EQ(word, FloatAt(buffer, offset)) << offset;
        offset += 4;
    }
    EXPECT_EQ(216u, offset);
}

TEST(VibrStrength, TheNormChoosesTheStrengthValues)
{
    TPipeline pipeline(-1);
    TPipe pipe;
    pipe.SetPipeline(&pipeline);
    pipeline.VibWordA = 17;
    pipeline.SrokVib = 25.0f;
    pipe.Rmt = 400.0f;
    pipe.Rpt = 250.0f;
    pipe.R1n = 380.0f;
    pipe.R2n = 240.0f;
    pipe.Zr = 1.5f;
    pipe.Er = 2.0e5f;
    pipe.Sigm1 = 170.0f;
    struct TCase {
        std::int32_t norm;
        float first, second;
    } cases[] = {{0, 400.0f, 250.0f}, {2, 400.0f, 250.0f}, {8, 400.0f, 250.0f}, {3, 380.0f, 240.0f},
                 {1, 380.0f, 240.0f}};
    for (const TCase& c : cases) {
        TVibrStrength record;
        record.Norm = c.norm;
        record.FillFromSegment(pipe);
        EXPECT_EQ(c.first, record.Strength1) << c.norm;
        EXPECT_EQ(c.second, record.Strength2) << c.norm;
        EXPECT_EQ(1.5f, record.ZR);
        EXPECT_EQ(2.0e5f, record.ER);
        EXPECT_EQ(170.0f, record.SIGM1);
        EXPECT_EQ(25.0f, record.ServiceLife) << "the life, not the word beside it";
        CByteBuffer buffer(record.GetDataSize());
        record.SaveToBuffer(buffer);
        EXPECT_FLOAT_EQ(25.0f, FloatAt(buffer, 40));
    }
}

TEST(VibrStrength, AShortBufferKeepsWhatFitted)
{
    TVibrStrength record;
    record.Norm = 7;
    CByteBuffer buffer(40);
    EXPECT_THROW_TEXT(record.SaveToBuffer(buffer), "Не достаточная длина буфера");
    // The ten head words fitted; the pipeline value did not.
    EXPECT_EQ(40u, Written(buffer));
    EXPECT_EQ(7, WordAt(buffer, 0));

    // Sent, the short buffer is sized by the record anew and written from its start.
    RecordingLibrary library;
    EXPECT_EQ(5, SendVibrStrength(record, buffer, library));
    EXPECT_EQ(96u, library.Capacity);
    EXPECT_EQ(7, library.Norm);
    record.Norm = 8;
    EXPECT_EQ(5, SendVibrStrength(record, buffer, library));
    EXPECT_EQ(8, library.Norm);
}

} // namespace
