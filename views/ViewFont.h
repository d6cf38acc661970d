#pragma once
// Text settings of the views at the toolkit's edge: the font of a setting and
// packed colours (0x00BBGGRR) as the painter takes them.
#include <QColor>
#include <QFont>
#include <cstdint>

#include "ProgramSettings.h"

QFont ToQFont(const TFontSetting& setting);
inline QColor ToQColor(uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
