// Untrusted bytes as the ".ldyn" file of dynamic results, beside no ".rdyn".
#include "DynamicResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return dynamic_result_fuzz::RunDynamic(data, size, ".ldyn");
}
