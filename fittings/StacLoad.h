#pragma once
// The static load case of a single-fitting model: its stage, the internal
// pressure and the temperatures of the stage.
#include <cstdint>

struct STAC_LOAD {
    std::int32_t StageCode = 0;
    float Pressure = 1.0f;   // MPa
    float TempTX = 0.0f;     // the reference the computed temperatures are taken from
    float TempT = 0.0f;
    float TempTE = 0.0f;
    float Temperature = 0.0f;
    std::int32_t FactorSource = 2;
    std::int32_t GroupIndex = 1;
};
