#pragma once
// Colour helpers of the views and controls. A packed colour is 0x00BBGGRR
// (red in the low byte); a colour vector holds red, green, blue from 0 to 1;
// an HSL vector holds hue in degrees [0, 360), saturation and lightness 0 to 1.
// Percentages are used from 0 to 100.
#include <cstdint>

#include "Vector3D.h"

CVector3D ColorToVector(uint32_t color);
// The no-colour marker (-1, -1, -1): whoever draws picks the colour itself.
inline bool IsNoColor(const CVector3D& c)
{
    return c.x == -1.0f && c.y == -1.0f && c.z == -1.0f;
}

// Channel by channel: c - trunc(c p / 100), and c + trunc(c p / 100) up to 255.
uint32_t DarkenColor(uint32_t color, uint8_t percent);
uint32_t LightenColor(uint32_t color, uint8_t percent);

// On the lightness of the HSL form: L - L p / 100 (not below 0), L + L p / 100 (not above 1).
uint32_t DarkenColorHsl(uint32_t color, uint8_t percent);
uint32_t LightenColorHsl(uint32_t color, uint8_t percent);

// As the HSL variants, on the colour scaled to unit length first (the result is
// not scaled back). A zero vector comes back unchanged.
CVector3D DarkenColorVector(const CVector3D& color, uint8_t percent);
CVector3D LightenColorVector(const CVector3D& color, uint8_t percent);

CVector3D RgbToHsl(const CVector3D& rgb);
CVector3D HslToRgb(const CVector3D& hsl);
