#pragma once
// The program settings the views read, with their values at start. The
// shell's settings store and the options dialog fill them later.
#include <cstdint>
#include <string>

#include "ElementColors.h"
#include "FEViewOptions.h"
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

// The edition settings the views and the pipeline window read; the shell
// loads and saves them (EditionSettings.h).
// 0 the pipe-stress edition, 1 the general-structures edition, 2 the combined one.
extern int32_t EditionMode;

// A stored font: its record and its text colour.
struct TStoredFont {
    LOGFONTA Data;
    uint32_t Color = 0;
};

inline constexpr int PipeFontCount = 8;

// Fonts in the order of their keys "\NodeFont" ... "\CtrlFont".
extern TStoredFont NodeFont, SectionFont, MarkerFont, SizeFont, LegendFontRecord, RazbivkaFont, TextFont, CtrlFont;
// The three fonts of the general-structures edition; its legend font is LegendFontRecord.
extern TStoredFont OrviaNodeFont, OrviaFEFont;
extern uint32_t OrviaLegendFontColor;

extern bool QuickDraw, RTM_LCS, AutoSave, PerformSave, ReservCopy, NemodalDlg, ShowSelectSE, DrawThick, NewDraw,
    DrawRazbivka, AutoMass;
extern std::string Style;
extern float CADEps;
extern int32_t SaveInterval;
extern uint32_t color_marker;
// The colours of the element kinds, Colors3D and Colors2D: ElementColors.h.
