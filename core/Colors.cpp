/*
 * Darkens and lightens colours in two ways: directly on the bytes of a packed colour, or through
 * HSL, where only the lightness is altered. The HSL path runs from ColorToVector through RgbToHsl,
 * Darkened or Lightened, and HslToRgb, and VectorToColor packs the result again. The vector
 * variants take the same path but scale the colour to unit length first. No state is kept between
 * calls.
 */
#include "Colors.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFFu; }

uint32_t Pack(uint32_t red, uint32_t green, uint32_t blue) { return red | (green << 8) | (blue << 16); }

// trunc(value * 255), kept inside the byte so that a rounding excess never
// spills into the next channel.
uint32_t ToByte(float value)
{
    // 0.5 becomes 127, since 127.5 is truncated. The negated test below also sends a NaN to 0,
    // where converting it to an integer would be undefined.
    float scaled = std::trunc(value * 255.0f);
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

uint32_t VectorToColor(const CVector3D& rgb) { return Pack(ToByte(rgb.x), ToByte(rgb.y), ToByte(rgb.z)); }

float Darkened(float lightness, uint8_t percent)
{
    // A percentage above 100 would turn the lightness negative: 0.5 less 200 % is -0.5, held at 0.
    return std::max(0.0f, lightness - lightness * static_cast<float>(percent) / 100.0f);
}

float Lightened(float lightness, uint8_t percent)
{
    return std::min(1.0f, lightness + lightness * static_cast<float>(percent) / 100.0f);
}

template <typename Change>
CVector3D WithLightness(const CVector3D& rgb, Change change, uint8_t percent)
{
    CVector3D hsl = RgbToHsl(rgb);
    hsl.z = change(hsl.z, percent);
    return HslToRgb(hsl);
}

template <typename Change>
CVector3D WithLightnessOfUnit(const CVector3D& color, Change change, uint8_t percent)
{
    // (0.5, 0, 0) becomes (1, 0, 0) before its lightness of 0.5 is changed. A zero length must
    // leave first, as it would be the divisor.
    float length = color.Length();
    if (length == 0.0f)
        return color; // black stays black under any lightness change
    return WithLightness(color / length, change, percent);
}

} // namespace

CVector3D ColorToVector(uint32_t color)
{
    return CVector3D(static_cast<float>(Channel(color, 0)) / 255.0f, static_cast<float>(Channel(color, 8)) / 255.0f,
                     static_cast<float>(Channel(color, 16)) / 255.0f);
}

uint32_t DarkenColor(uint32_t color, uint8_t percent)
{
    uint32_t result[3];
    for (int i = 0; i < 3; ++i) {
        int c = static_cast<int>(Channel(color, 8 * i));
        // The change is truncated, not rounded: 55 at 10 % loses 5 and gives 50.
        int change = static_cast<int>(static_cast<float>(c) * static_cast<float>(percent) / 100.0f);
        result[i] = static_cast<uint32_t>(std::max(0, c - change)); // above 100 % ends at black
    }
    return Pack(result[0], result[1], result[2]);
}

uint32_t LightenColor(uint32_t color, uint8_t percent)
{
    uint32_t result[3];
    for (int i = 0; i < 3; ++i) {
        int c = static_cast<int>(Channel(color, 8 * i));
        int change = static_cast<int>(static_cast<double>(c) * static_cast<double>(percent) / 100.0);
        // 250 at 10 % would reach 275, which does not fit a channel, so it stops at 255.
        result[i] = static_cast<uint32_t>(std::min(255, c + change));
    }
    return Pack(result[0], result[1], result[2]);
}

uint32_t DarkenColorHsl(uint32_t color, uint8_t percent)
{
    return VectorToColor(WithLightness(ColorToVector(color), Darkened, percent));
}

uint32_t LightenColorHsl(uint32_t color, uint8_t percent)
{
    return VectorToColor(WithLightness(ColorToVector(color), Lightened, percent));
}

CVector3D DarkenColorVector(const CVector3D& color, uint8_t percent)
{
    return WithLightnessOfUnit(color, Darkened, percent);
}

CVector3D LightenColorVector(const CVector3D& color, uint8_t percent)
{
    return WithLightnessOfUnit(color, Lightened, percent);
}

CVector3D RgbToHsl(const CVector3D& rgb)
{
    const float red = rgb.x, green = rgb.y, blue = rgb.z;
    const float max = std::max({red, green, blue});
    const float min = std::min({red, green, blue});
    const float chroma = max - min;
    // A grey has no hue, and the divisions by chroma below need it to be non-zero.
    if (chroma == 0.0f)
        return CVector3D(0.0f, 0.0f, max);

    float hue;
    // fmod keeps the sign, so a red with more blue than green comes out negative and is turned by
    // 360 below: (1, 0, 0.5) gives -30, then 330.
    if (red == max)
        hue = static_cast<float>(60.0 * std::fmod(static_cast<double>(green - blue) / chroma, 6.0));
    else if (green == max)
        hue = 60.0f * ((blue - red) / chroma + 2.0f);
    else
        hue = 60.0f * ((red - green) / chroma + 4.0f);
    if (hue < 0.0f)
        hue += 360.0f;

    const float lightness = (max + min) * 0.5f;
    // The divisor is the largest chroma possible at this lightness. For channels from 0 to 1 it is
    // zero only at black and white, which have left above as greys.
    const float saturation = max > 0.0f ? chroma / (1.0f - std::fabs(2.0f * lightness - 1.0f)) : 0.0f;
    return CVector3D(hue, saturation, lightness);
}

CVector3D HslToRgb(const CVector3D& hsl)
{
    const float hue = hsl.x, saturation = hsl.y, lightness = hsl.z;
    // Undoes RgbToHsl: chroma is the spread between largest and smallest channel, x the middle
    // channel above the smallest, m the smallest itself. Hue 330, saturation 1, lightness 0.5 give
    // chroma 1, x 0.5, m 0 and so (1, 0, 0.5).
    const float chroma = (1.0f - std::fabs(2.0f * lightness - 1.0f)) * saturation;
    const float x = static_cast<float>(chroma * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0)));
    const float m = lightness - chroma * 0.5f;

    float red, green, blue;
    if (hue < 60.0f) {
        red = chroma, green = x, blue = 0.0f;
    } else if (hue < 120.0f) {
        red = x, green = chroma, blue = 0.0f;
    } else if (hue < 180.0f) {
        red = 0.0f, green = chroma, blue = x;
    } else if (hue < 240.0f) {
        red = 0.0f, green = x, blue = chroma;
    } else if (hue < 300.0f) {
        red = x, green = 0.0f, blue = chroma;
    } else {
        // Also a hue of 360: a tiny negative hue plus 360 rounds up to it, and
        // it is the same colour as 0 (x is 0 there).
        red = chroma, green = 0.0f, blue = x;
    }
    return CVector3D(red + m, green + m, blue + m);
}
