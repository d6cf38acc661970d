// Untrusted bytes as a stamp drawing: a stamp that reads is flat, starts at
// its top left and has its extent.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Stamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TStamp stamp;
    if (!stamp.ReadDxfText(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    for (const TStampLine& l : stamp.Lines) {
        if (!(std::fabs(l.z1) < 0.01f && std::fabs(l.z2) < 0.01f))
            __builtin_trap();
        if (l.y1 < 0 || l.y2 < 0 || std::fabs(l.x1) > stamp.Width || std::fabs(l.y2) > stamp.Height)
            __builtin_trap();
    }
    for (const TStampText& t : stamp.Texts)
        (void)ExpandStampText(stamp, t.Text, 256);
    return 0;
}
