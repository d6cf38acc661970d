// Untrusted bytes as the ".hfr" and ".frm" files of modal results.
#include "DynamicResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return dynamic_result_fuzz::RunModal(data, size);
}
