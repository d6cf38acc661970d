#include "ProgramSettings.h"

bool ExtendedGL = false;
int32_t FramesCount = 2;
bool GradientBackground = true;
uint32_t color_background_top = 0xFFFFFF;
uint32_t color_background_bottom = 0xFFFFFF;
uint32_t color_select = 0x00FFFF;
TFontSetting LegendFont;
