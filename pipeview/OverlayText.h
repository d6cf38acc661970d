#pragma once
// One text of the pipeline view's overlays as it was written: its window
// point (painter coordinates, y from the top), the text, how it sits at the
// point, its background and colour.
#include <cstdint>
#include <string>

// Where the point lies on the text's box.
enum class TTextAlign : std::int8_t {
    TopLeft,      // value texts and vertex coordinates
    TopRight,     // marker names
    BottomCentre, // node and section numbers
    TopCentre,    // leg lengths and slopes, along the turned baseline
};

// A background that lets the picture show.
inline constexpr std::int64_t TransparentText = -1;
inline constexpr std::uint32_t ValueTextBackground = 0xDCDCDC;
inline constexpr std::uint32_t SelectedTextBackground = 0x00FFFF;

struct TOverlayText {
    int X = 0;
    int Y = 0;
    std::string Text;
    TTextAlign Align = TTextAlign::TopLeft;
    std::int64_t Background = TransparentText; // packed 0x00BBGGRR
    std::uint32_t Color = 0;
    int Angle = 0;        // tenths of a degree, counter-clockwise
    bool Lines = true;    // "\r\n" breaks the text; else one line
};
