// Untrusted bytes as the ".rdyn" file of dynamic results.
#include "DynamicResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return dynamic_result_fuzz::RunDynamic(data, size, ".rdyn");
}
