// The stiffness program's input file: read or refused, and the stiffnesses
// of what it accepts are finite and positive.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "NozzleStiffness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzStream stream(data, size, "pellick-inp");
    TNozzleData input;
    if (!ReadNozzleInput(stream.Path, input))
        return 0;
    TNozzleStiffness result;
    std::string error;
    if (ComputeNozzleStiffness(input, result, error))
        for (double k : result.K)
            FuzzCheck(std::isfinite(k) && k > 0.0);
    return 0;
}
