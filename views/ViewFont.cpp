#include "ViewFont.h"

#include <cstdlib>

#include "FEViewOptions.h"
#include "QtText.h"

QFont ToQFont(const TFontSetting& setting)
{
    QFont font;
    if (!setting.FaceName.empty())
        font.setFamily(ToQString(setting.FaceName));
    // A logical height counts pixels whatever its sign (cell or character height).
    if (setting.Height != 0)
        font.setPixelSize(std::abs(setting.Height));
    font.setWeight(setting.Weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(setting.Italic);
    return font;
}
