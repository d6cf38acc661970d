#include "QtFont.h"

#include <cstring>
#include <cstdlib>

#include "QtText.h"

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

QColor ColorOfRef(uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}
