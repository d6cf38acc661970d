// The dynamic solver's reading of any data file.
#include "PipeSolverFuzz.h"
#include "YeldenMain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPipeSolver(data, size, "Yelden", &YeldenMain);
}
