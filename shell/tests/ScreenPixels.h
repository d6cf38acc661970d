#pragma once
// Pixels of a screenshot's area whose colour is far from grey: the colour
// bands of a result, which the model's black lines and the grey window never
// give.
#include <QColor>
#include <QImage>
#include <QRect>

inline int ColouredPixels(const QImage& shot, const QRect& area)
{
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            coloured += QColor(shot.pixel(x, y)).hsvSaturation() > 120;
    return coloured;
}

// Pixels of the area unlike its top-left corner (just inside it), which is
// the view's background: what a drawn mesh covers.
inline int DrawnPixels(const QImage& shot, const QRect& area)
{
    const QRgb background = shot.pixel(area.topLeft() + QPoint(2, 2));
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            drawn += shot.pixel(x, y) != background ? 1 : 0;
    return drawn;
}

// Coloured pixels of the area whose hue lies from `from` to `to` degrees
// (0 red, 60 yellow, 120 green, 240 blue).
inline int HuePixels(const QImage& shot, const QRect& area, int from, int to)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(shot.pixel(x, y));
            const int hue = c.hsvHue();
            count += c.hsvSaturation() > 120 && hue >= from && hue <= to ? 1 : 0;
        }
    return count;
}
