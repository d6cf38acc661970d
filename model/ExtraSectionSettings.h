#pragma once
// Settings of the automatic extra sections of runs. Held by the pipeline,
// copied by value into the run operations, stored in the project file as a
// packed 24-byte record (the floats are not aligned there).
#include <cstdint>
#include <cstdio>

struct TExtraSectionSettings {
    std::uint8_t Uniform = 1;
    std::uint8_t Soil = 1;
    std::uint8_t Supports = 1;
    float Step = 5.0f;
    float MinSoilStep = 1.0f;
    float MaxSoilStep = 5.0f;
    float NearSupportStep = 0.1f;
    float MinSupportDistance = 2.0f;
    std::uint8_t SelectedOnly = 0; // not stored
    std::uint8_t InDiameters = 1;

    static constexpr std::size_t FileSize = 24;

    void Init();
    // A short read throws "Ошибка при чтении файла!" and leaves the settings as they were.
    void Read(std::FILE* stream);
    void Write(std::FILE* stream) const;
};
