/*
 * Serialises one vibration strength record into a byte buffer and hands the buffer to the library.
 * The norm must be set before FillFromSegment, which picks the strengths by it, and SetStepCount
 * must size the step arrays before they are filled. SendVibrStrength then sizes, writes and
 * rewinds the buffer; the order of the writes in SaveToBuffer is the layout the library receives.
 */
#include "VibrStrength.h"

#include "Pipeline.h"
#include "Segment.h"

TVibrStrength::~TVibrStrength()
{
    MeasurementCount = 0;
    StepCount = 0;
}

std::uint32_t TVibrStrength::GetDataSize() const
{
    // What SaveToBuffer writes takes 56 + 28 m + 76 n bytes. With 2 measurements and 3 steps that
    // is 340 bytes in a buffer of 404.
    return 96u + 28u * static_cast<std::uint32_t>(MeasurementCount) + 84u * static_cast<std::uint32_t>(StepCount);
}

void TVibrStrength::SaveToBuffer(CByteBuffer& buffer) const
{
    buffer.Write(Norm);
    buffer.Write(VibrationMode);
    for (const float v : {ZR, NSig, NN, KSig, Strength1, Strength2, ER, SIGM1})
        buffer.Write(v);
    buffer.Write(ServiceLife);
    buffer.Write(MeasurementCount);
    buffer.Write(StepCount);
    // The counts rule; arrays shorter than them send zeros.
    for (std::int32_t i = 0; i < MeasurementCount; ++i) {
        const TVibrPoint p = static_cast<std::size_t>(i) < Measurements.size() ? Measurements[static_cast<std::size_t>(i)]
                                                                                : TVibrPoint{};
        for (const float v : {p.f, p.U, p.V, p.W, p.A, p.B, p.C})
            buffer.Write(v);
    }
    for (std::int32_t i = 0; i < StepCount; ++i) {
        const TVibrStep s = static_cast<std::size_t>(i) < Steps.size() ? Steps[static_cast<std::size_t>(i)] : TVibrStep{};
        buffer.Write(s.Frequency);
        for (const float v : s.Displacements)
            buffer.Write(v);
        buffer.Write(s.Force);
        buffer.Write(s.StaticStress);
    }
    // A second pass, so that the extras of every step follow the main records of every step
    // instead of alternating with them.
    for (std::int32_t i = 0; i < StepCount; ++i) {
        const TVibrStepExtra e =
            static_cast<std::size_t>(i) < StepExtras.size() ? StepExtras[static_cast<std::size_t>(i)] : TVibrStepExtra{};
        for (const std::int32_t w : e.Words)
            buffer.Write(w);
        for (const double v : e.Values)
            buffer.Write(v);
        buffer.Write(e.Last);
    }
    buffer.Write(std::int32_t{0});
}

void TVibrStrength::SetMeasurements(const TVibrMeterage& measurement)
{
    Measurements.clear();
    for (std::int32_t i = 0; i < measurement.GetCount(); ++i)
        if (const TVibrPoint* point = measurement.At(i))
            Measurements.push_back(*point);
    // Counts the points copied, which leaves out any index for which At gave null.
    MeasurementCount = static_cast<std::int32_t>(Measurements.size());
}

void TVibrStrength::FillFromSegment(const TSegment& segment)
{
    ZR = segment.Zr;
    NSig = segment.Nsig;
    NN = segment.Nn;
    KSig = segment.Ksig;
    const bool ultimate = Norm == 0 || Norm == 2 || Norm == 8;
    Strength1 = ultimate ? segment.Rmt : segment.R1n;
    Strength2 = ultimate ? segment.Rpt : segment.R2n;
    ER = segment.Er;
    SIGM1 = segment.Sigm1;
    const TPipeline* pipeline = segment.GetPipeline();
    // The library judges fatigue over the life the vibration analysis was set up for.
    ServiceLife = pipeline != nullptr ? pipeline->SrokVib : 0.0f;
}

void TVibrStrength::SetStepCount(std::int32_t n)
{
    // A negative count becomes 0, as the cast to an unsigned size would make it huge.
    StepCount = n > 0 ? n : 0;
    Steps.assign(static_cast<std::size_t>(StepCount), TVibrStep{});
    StepExtras.assign(static_cast<std::size_t>(StepCount), TVibrStepExtra{});
}

int SendVibrStrength(const TVibrStrength& record, CByteBuffer& buffer, TVibrStrengthLibrary& library)
{
    buffer.Resize(record.GetDataSize());
    buffer.Rewind();
    record.SaveToBuffer(buffer);
    // SaveToBuffer leaves the cursor behind the last value; the library is handed the buffer from
    // its start.
    buffer.Rewind();
    return library.CalcVibrStrength(buffer);
}
