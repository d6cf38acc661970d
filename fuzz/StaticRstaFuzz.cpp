// Untrusted bytes as the ".rsta" file of a static result set.
#include "StaticResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return static_result_fuzz::Run(data, size, ".rsta");
}
