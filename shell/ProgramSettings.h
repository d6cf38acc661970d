#pragma once
// The program settings the views read, with their values at start. The
// registry store and the options dialog fill them later.
#include <cstdint>
#include <string>

// A text setting of the views: a font description and its colour.
struct TFontSetting {
    std::string FaceName;
    int32_t Height = 0; // logical units; 0 takes the toolkit's default
    int32_t Weight = 400;
    bool Italic = false;
    uint32_t Color = 0; // packed 0x00BBGGRR
};

// The views draw into the window instead of the picture (both draw through
// the picture here: the toolkit's GL window is off-screen anyway).
extern bool ExtendedGL;
// Frames of a mode animation.
extern int32_t FramesCount;
extern bool GradientBackground;
extern uint32_t color_background_top;
extern uint32_t color_background_bottom;
// Selection colour; 0x00FFFF when the value is missing.
extern uint32_t color_select;
extern TFontSetting LegendFont;
