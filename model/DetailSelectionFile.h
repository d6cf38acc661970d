#pragma once
// The run block of the detail program's input file (".pdat"): one block per
// run with its section points and a group per pipe, elbow and reducer.
#include <cstdint>

struct TDetailFileOptions {
    // 0: outer diameter and wall as "DH" and "S"; 1: the diameter as "DU";
    // any other value writes neither.
    std::int32_t DiameterOption = 0;
    // Hidden segments get no group (their points are still listed).
    std::uint8_t VisibleOnly = 0;
};
