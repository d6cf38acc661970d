/*
 * Moves the settings to and from one fixed 24-byte record and derives the removal mask and step
 * check from them. Read and Write must agree on every offset: flag bytes at 0 to 2, five floats
 * from 3 to 22, a flag at 23.
 */
#include "ExtraSectionSettings.h"

#include <cstring>

#include "FileBlocks.h"

void TExtraSectionSettings::Init()
{
    *this = TExtraSectionSettings();
}

void TExtraSectionSettings::Read(std::FILE* stream)
{
    std::uint8_t record[FileSize];
    // The whole record arrives before any field is assigned, so a throw here changes nothing.
    ReadFileBlock(stream, record, FileSize);
    Uniform = record[0];
    Soil = record[1];
    Supports = record[2];
    float lengths[5];
    // Offset 3 is misaligned for a float, hence the byte copy.
    std::memcpy(lengths, record + 3, sizeof lengths);
    Step = lengths[0];
    MinSoilStep = lengths[1];
    MaxSoilStep = lengths[2];
    NearSupportStep = lengths[3];
    MinSupportDistance = lengths[4];
    InDiameters = record[23];
}

void TExtraSectionSettings::Write(std::FILE* stream) const
{
    std::uint8_t record[FileSize];
    record[0] = Uniform;
    record[1] = Soil;
    record[2] = Supports;
    const float lengths[5] = {Step, MinSoilStep, MaxSoilStep, NearSupportStep, MinSupportDistance};
    std::memcpy(record + 3, lengths, sizeof lengths);
    record[23] = InDiameters;
    WriteFileBlock(stream, record, FileSize);
}

std::int32_t TExtraSectionSettings::GetRemovalMask() const
{
    // Both parts on gives 1 | 4 = 5.
    return (Soil != 0 ? ExtraSectionSoilFlag : 0) | (Uniform != 0 ? ExtraSectionUniformFlag : 0);
}

const char* TExtraSectionSettings::CheckSteps() const
{
    // Equal steps pass.
    if (MinSoilStep > MaxSoilStep)
        return "Минимальный шаг в грунте больше максимального";
    return nullptr;
}
