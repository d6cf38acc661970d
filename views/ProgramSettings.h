#pragma once
// The program settings the views read, with their values at start. The
// shell's settings store and the options dialog fill them later.
#include <cstdint>

#include "FontSetting.h"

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
