#pragma once
// A static load case of a single-fitting model: the stage it belongs to and
// the media values of that stage.
#include <cstdint>

// Stage codes: 1 to 4 operating states, 11 test, 21 and 22 the two further
// operating states, 31 to 33 the additional modes.
struct STAC_LOAD1 {
    std::int32_t Stage = 1;
    float P = 0.0f;   // pressure
    float Tx = 0.0f;  // cold temperature
    float Tr = 0.0f;  // operating temperature
    float Te = 0.0f;  // outer wall temperature
};
