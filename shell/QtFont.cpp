/*
 * Translates fonts between LOGFONTA records and QFont, and packed colours to QColor.
 */
#include "QtFont.h"

#include <cmath>
#include <cstring>
#include <cstdlib>

#include "QtText.h"

// The face name may fill its array with no closing zero, hence strnlen. The height loses its sign,
// so -16 and 16 both give 16 pixels; height 0 and weight 0 keep Qt's defaults.
QFont FontOfRecord(const LOGFONTA& font)
{
    QFont result(ToQString(std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName))));
    if (font.lfHeight != 0)
        result.setPixelSize(std::abs(font.lfHeight));
    if (font.lfWeight > 0)
        result.setWeight(static_cast<QFont::Weight>(font.lfWeight > 1000 ? 1000 : font.lfWeight));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

// Works on a copy, so a failed call leaves the record untouched. Converting the face back and
// comparing it detects characters the code page lost. A 12 point font gives height -16.
bool RecordOfFont(const QFont& font, LOGFONTA& record)
{
    const std::string face = FromQString(font.family());
    if (face.empty() || face.size() >= sizeof record.lfFaceName || ToQString(face) != font.family())
        return false;
    LOGFONTA result = record;
    std::memset(result.lfFaceName, 0, sizeof result.lfFaceName);
    std::memcpy(result.lfFaceName, face.data(), face.size());
    // Negative heights are character heights in pixels, at 96 pixels per inch.
    result.lfHeight = font.pixelSize() > 0 ? -font.pixelSize()
                                           : -static_cast<int32_t>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    result.lfWeight = font.weight();
    result.lfItalic = font.italic() ? 1 : 0;
    result.lfUnderline = font.underline() ? 1 : 0;
    result.lfStrikeOut = font.strikeOut() ? 1 : 0;
    record = result;
    return true;
}

// Red sits in the low byte: 0x000080FF gives red 255, green 128, blue 0.
QColor ColorOfRef(uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}
