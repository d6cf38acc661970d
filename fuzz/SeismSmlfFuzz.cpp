// Untrusted bytes as the ".smlf" file of seismic results.
#include "DynamicResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return dynamic_result_fuzz::RunSeismic(data, size, ".smlf");
}
