#pragma once
// Colour bands of a shown result: up to 15 value bands, each with a colour and
// a shown flag. The sibling element library edits a copy of this record as it
// stands (Execute code 4), so the field order and layout are fixed.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "Vector3D.h"

inline constexpr int MaxColorBands = 15;
// Bands and entries switched off are drawn in this grey.
inline constexpr uint32_t SwitchedOffColor = 0x646464;

// One colour of the hue path magenta, blue, cyan, green, yellow, red, which
// runs from 0 to 200 in five segments of 40; past the path it is red.
uint32_t GradientColorAt(double position);

struct TColorBands {
    int32_t Count;
    uint8_t Shown; // the legend is drawn and the colour commands enabled only when set
    uint32_t Colors[MaxColorBands];
    uint8_t BandShown[MaxColorBands];
    float Bounds[MaxColorBands + 1];
    float Spare;
    int32_t ScaleMode; // 0 many colours, 2 two colours, 3 three colours
    float RangeMin;
    float RangeMax;
    uint32_t DefaultColor;
    uint8_t LegendFlags[2];
    uint8_t RatioVariant;
    uint8_t FixedSchemes; // allows the two- and three-colour commands

    TColorBands();
    TColorBands(const TColorBands&) = default;
    // Count, then per band colour, shown flag and lower bound, the last bound,
    // the legend flags and the default colour; the rest of the target stays.
    TColorBands& operator=(const TColorBands& other);

    void MakeGradient();
    void SetEqualBounds(float min, float max);
    void Respread();
    void SetShownRange(float min, float max);
    void BuildGradient(float min, float max, int n);
    void Build(float min, float max, int n);
    void BuildRatio(float min, float max, float limit);
    void BuildThreeColour(float min, float max, float limit);
    void BuildSignedRatio(float min, float max);
    void BuildSignedMargin(float min, float max);

    int BandOf(float x) const;
    uint32_t ColorOf(float x) const;
    CVector3D ColorVectorOf(float x) const;
    bool IsBandShown(float x) const;

private:
    void SetBands(std::initializer_list<uint32_t> colors, std::initializer_list<float> bounds);
    void AppendBand(uint32_t color, float lower, float upper);
    struct TStep {
        float Upper; // the step holds values up to and including this bound
        uint32_t Color;
    };
    void BuildSteps(float min, float max, const TStep* steps, int count);
};

static_assert(std::is_standard_layout_v<TColorBands>);
static_assert(offsetof(TColorBands, Shown) == 4);
static_assert(offsetof(TColorBands, Colors) == 8);
static_assert(offsetof(TColorBands, BandShown) == 68);
static_assert(offsetof(TColorBands, Bounds) == 84);
static_assert(offsetof(TColorBands, Spare) == 148);
static_assert(offsetof(TColorBands, ScaleMode) == 152);
static_assert(offsetof(TColorBands, RangeMin) == 156);
static_assert(offsetof(TColorBands, DefaultColor) == 164);
static_assert(offsetof(TColorBands, LegendFlags) == 168);
static_assert(offsetof(TColorBands, RatioVariant) == 170);
static_assert(offsetof(TColorBands, FixedSchemes) == 171);
static_assert(sizeof(TColorBands) == 172);
