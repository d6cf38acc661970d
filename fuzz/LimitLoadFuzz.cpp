// Untrusted bytes as a fitting's limit-load file: the steps read, the two
// limit values and the report page made from them.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "../fittings/LimitLoad.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return 0;
    std::fwrite(data, 1, size, stream);
    std::rewind(stream);
    TLimitLoadSteps steps;
    ReadLimitLoadFile(stream, steps);
    std::fclose(stream);
    Check(steps.Q.size() == steps.E.size() && steps.E.size() == steps.W.size());
    // No more steps than lines in the bytes (a line longer than the buffer
    // reads as several).
    std::size_t lines = 0;
    for (std::size_t i = 0; i < size; ++i)
        lines += data[i] == '\n';
    Check(steps.GetCount() <= lines + size / 259 + 1);
    const TLimitLoadResult result = ComputeLimitLoad(steps);
    Check(result.RateStep >= 0 && (steps.GetCount() == 0 || std::size_t(result.RateStep) < steps.GetCount()));
    TReportPage page;
    ComposeLimitLoadReport(steps, result, page);
    Check(page.Bands.size() == 1);
    return 0;
}
