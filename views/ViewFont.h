#pragma once
// Text settings of the views at the toolkit's edge: the font of a setting and
// packed colours (0x00BBGGRR) as the painter takes them.
#include <QColor>
#include <QFont>
#include <cstdint>

#include "ProgramSettings.h"

struct LOGFONTA;

QFont ToQFont(const TFontSetting& setting);
// The setting of a stored font record and its colour.
TFontSetting FontOfRecord(const LOGFONTA& font, int32_t color);
inline QColor ToQColor(uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
