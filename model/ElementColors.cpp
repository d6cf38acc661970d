/*
 * Holds the default and the live colour tables and answers one entry as a vector. The default
 * tables are constants; a static object copies them into the live ones during static set-up. After
 * that the lookup reads the live tables alone, so whatever is written there shows at the next
 * call.
 */
#include "ElementColors.h"

#include <cstring>

#include "Colors.h"

namespace {
// Each component must lie in 0 to 255, since nothing masks it and a larger one would spill into
// its neighbour. Rgb(0, 128, 0) gives 0x00008000 and Rgb(255, 255, 0) gives 0x0000FFFF.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r | (g << 8) | (b << 16);
}
} // namespace

const std::uint32_t DefaultColors3D[ElementColorCount] = {
    Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(255, 0, 255), Rgb(255, 0, 255), Rgb(255, 0, 255),
    Rgb(255, 0, 255),   Rgb(255, 0, 255),   Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 255), Rgb(255, 0, 255),
    Rgb(0, 128, 0),     Rgb(0, 0, 255),     Rgb(0, 0, 255),     Rgb(0, 0, 255),   Rgb(0, 0, 255),   Rgb(0, 0, 255),
    Rgb(0, 0, 255),     Rgb(128, 128, 128), Rgb(255, 255, 0),   Rgb(128, 128, 128), Rgb(0, 255, 0), Rgb(255, 0, 0),
};
const std::uint32_t DefaultColors2D[ElementColorCount] = {
    Rgb(0, 0, 0),     Rgb(0, 0, 0),       Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 0),
    Rgb(0, 0, 0),     Rgb(0, 0, 0),       Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 255),     Rgb(255, 0, 255),
    Rgb(0, 128, 0),   Rgb(0, 0, 255),     Rgb(0, 0, 255),     Rgb(0, 0, 255),     Rgb(0, 0, 255),     Rgb(0, 0, 255),
    Rgb(0, 0, 255),   Rgb(0, 0, 0),       Rgb(255, 0, 0),     Rgb(128, 128, 128), Rgb(0, 255, 0),     Rgb(255, 0, 0),
};

namespace {
// The tables hold their defaults until the settings are read.
struct TDefaultTables {
    TDefaultTables()
    {
        std::memcpy(Colors3D, DefaultColors3D, sizeof Colors3D);
        std::memcpy(Colors2D, DefaultColors2D, sizeof Colors2D);
    }
};
} // namespace

std::uint32_t Colors3D[ElementColorCount];
std::uint32_t Colors2D[ElementColorCount];

namespace {
// Exists for its constructor's copying alone.
const TDefaultTables DefaultTables;
} // namespace

CVector3D ElementTableColor(int entry, bool bodies)
{
    // Valid entries are 0 to 23.
    if (entry < 0 || entry >= ElementColorCount)
        return CVector3D();
    return ColorToVector(bodies ? Colors3D[entry] : Colors2D[entry]);
}
