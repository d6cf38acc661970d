#pragma once
// The record of one side of a section that the vibration strength check
// hands to the vibration library: the norm, the strength values of the
// section's segment, the measured vibration at the section and one record
// per frequency step of the vibration results, serialised into one buffer.
#include <cstdint>
#include <vector>

#include "ByteBuffer.h"
#include "VibrMeterage.h"

class TSegment;

// Per frequency step: the frequency, six displacement values of the section,
// a force value and the static stress on the checked side.
struct TVibrStep {
    float Frequency = 0.0f;
    float Displacements[6] = {};
    float Force = 0.0f;
    float StaticStress = 0.0f;
};

// Sent as zeros: five words, two 64-bit values, one word (40 bytes).
struct TVibrStepExtra {
    std::int32_t Words[5] = {};
    double Values[2] = {};
    std::int32_t Last = 0;
};

class TVibrStrength final {
public:
    TVibrStrength() = default;
    ~TVibrStrength();
    TVibrStrength(const TVibrStrength&) = delete;
    TVibrStrength& operator=(const TVibrStrength&) = delete;

    // An upper bound of the serialised size: 96 + 28 m + 84 n.
    virtual std::uint32_t GetDataSize() const;
    virtual void Reserved() {}
    // At the buffer's cursor; the first value that does not fit throws "Не
    // достаточная длина буфера" with what came before left in the buffer.
    virtual void SaveToBuffer(CByteBuffer& buffer) const;

    void SetMeasurements(const TVibrMeterage& measurement);
    // The strength values of the segment by the norm already set, and the
    // pipeline's service life.
    void FillFromSegment(const TSegment& segment);
    // n steps, each record of the second kind zeroed.
    void SetStepCount(std::int32_t n);

    std::int32_t Norm = 0;
    std::int32_t VibrationMode = 0;
    float ZR = 0.0f;
    float NSig = 0.0f;
    float NN = 0.0f;
    float KSig = 0.0f;
    float Strength1 = 0.0f;
    float Strength2 = 0.0f;
    float ER = 0.0f;
    float SIGM1 = 0.0f;
    float ServiceLife = 0.0f; // years, as the vibration parameters keep it
    std::int32_t MeasurementCount = 0;
    std::int32_t StepCount = 0;
    std::vector<TVibrPoint> Measurements;
    std::vector<TVibrStep> Steps;
    std::vector<TVibrStepExtra> StepExtras;
};

// The vibration library's exported function, reached through this port.
class TVibrStrengthLibrary {
public:
    virtual ~TVibrStrengthLibrary() = default;
    virtual int CalcVibrStrength(CByteBuffer& buffer) = 0;
};

// Sizes the buffer by the record (kept when the size is the same), serialises
// the record into it and hands it to the library; answers the library's result.
int SendVibrStrength(const TVibrStrength& record, CByteBuffer& buffer, TVibrStrengthLibrary& library);
