// Untrusted bytes as the ".rvib" file of vibration results.
#include "DynamicResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return dynamic_result_fuzz::RunVibration(data, size);
}
