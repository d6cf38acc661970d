#pragma once
// A lettered axis cross at a model point: three lines along the given axes
// in red, green and blue, 40 pixels long whatever the zoom, each with its
// bitmap letter at the tip.
#include <cstdint>

#include "Vector3D.h"

// Glyphs of the axis letters, 8 x 12, one byte a row from the bottom up.
inline constexpr std::uint8_t AxisLetterX[12] = {0x00, 0xC3, 0x66, 0x66, 0x3C, 0x3C, 0x18, 0x3C, 0x3C, 0x66, 0x66, 0xC3};
inline constexpr std::uint8_t AxisLetterY[12] = {0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3C, 0x3C, 0x66, 0x66, 0xC3};
inline constexpr std::uint8_t AxisLetterZ[12] = {0x00, 0xFF, 0xC0, 0xC0, 0x60, 0x30, 0x7E, 0x0C, 0x06, 0x03, 0x03, 0xFF};

inline constexpr float AxisCrossPixels = 40.0f;

// Uses the current GL model-view and projection, which map model units to
// window pixels.
void DrawAxisCross(const CVector3D& position, const CVector3D& x, const CVector3D& y, const CVector3D& z);
