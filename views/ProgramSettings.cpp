/*
 * Defines the settings the views read and gives them their start values; those without an
 * initialiser begin as false, zero or empty, because static storage is cleared before any code
 * runs.
 */
#include "ProgramSettings.h"

bool ExtendedGL = false;
int32_t FramesCount = 2;
bool GradientBackground = true;
uint32_t color_background_top = 0xFFFFFF;
uint32_t color_background_bottom = 0xFFFFFF;
uint32_t color_select = 0x00FFFF;
TFontSetting LegendFont;

int32_t EditionMode = 0;

TStoredFont NodeFont, SectionFont, MarkerFont, SizeFont, LegendFontRecord, RazbivkaFont, TextFont, CtrlFont;
TStoredFont OrviaNodeFont, OrviaFEFont;
uint32_t OrviaLegendFontColor = 0;

bool QuickDraw, RTM_LCS, AutoSave, PerformSave, ReservCopy, NemodalDlg, ShowSelectSE, DrawThick, NewDraw, DrawRazbivka,
    AutoMass;
std::string Style;
float CADEps;
int32_t SaveInterval;
uint32_t color_marker;
