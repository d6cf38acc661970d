// The accelerogram converter's two readers: its own input text (first byte
// picks the mode) and, in the model, the output rows it writes. A malformed
// input gives no output at all; output rows are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AccelerogramConversion.h"
#include "BrantelFiles.h"
#include "FuzzInput.h"
#include "TextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    ++data;
    --size;
    if (pick % 2 == 0) {
        static const TBrantelMode modes[] = {TBrantelMode::Acs3, TBrantelMode::Acs1, TBrantelMode::Ushire3,
                                             TBrantelMode::Ushire1};
        const std::string input(reinterpret_cast<const char*>(data), size);
        std::string output = "kept";
        const std::string error = ConvertBrantelInput(modes[pick / 2 % 4], input, output);
        FuzzCheck(error.empty() || output.empty() || output == "kept");
        return 0;
    }
    CFuzzStream stream(data, size, "brantel-out");
    try {
        const std::vector<TSeismPoint> rows =
            ReadOutsideBytes([&] { return ReadBrantelOutput(stream.File, pick / 2 % 2 == 0); });
        for (const TSeismPoint& row : rows)
            FuzzCheck(std::isfinite(row.X) && std::isfinite(row.Ax) && std::isfinite(row.Ay) && std::isfinite(row.Az));
    } catch (const CTextError&) {
    }
    return 0;
}
