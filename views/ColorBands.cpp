/*
 * Divides a value range into coloured bands and answers which band and colour a value belongs to.
 * The builders fill the count, colours, shown flags and bounds in step: band i lies between bounds
 * i and i + 1, so there is one more bound than there are bands. The scale mode and the ratio
 * variant choose between an even gradient, fixed limits and signed steps. Lookups then scan the
 * bounds upwards, and a hidden band answers with the default colour.
 */
#include "ColorBands.h"

#include <cfloat>
#include <cmath>

#include "Colors.h"

namespace {

constexpr uint32_t Magenta = 0xFF00FF;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Yellow = 0x00FFFF;

// Red goes into the lowest byte. Each part must lie in 0..255, or it would spill into its
// neighbour.
uint32_t PackColor(int red, int green, int blue)
{
    return uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16);
}

// The pair with the limits swapped marks a range that holds no values.
bool IsEmptyRangePair(float min, float max)
{
    return min == FLT_MAX && max == -FLT_MAX;
}

} // namespace

// Position 100 falls into segment int(100 / 40 + 1) = 3 with f = int(20 * 255 / 40) = 127, which
// gives (0, 255, 128), a little past cyan. Position 200 lands in segment 6 and so takes the
// default branch.
uint32_t GradientColorAt(double position)
{
    const int segment = int(position / 40.0 + 1.0);
    const int f = int(std::fmod(position, 40.0) * 255.0 / 40.0);
    switch (segment) {
    case 1:
        return PackColor(255 - f, 0, 255);
    case 2:
        return PackColor(0, f, 255);
    case 3:
        return PackColor(0, 255, 255 - f);
    case 4:
        return PackColor(f, 255, 0);
    case 5:
        return PackColor(255, 255 - f, 0);
    default:
        return Red;
    }
}

TColorBands::TColorBands()
    : Count(MaxColorBands), Shown(0), Colors{}, BandShown{}, Bounds{}, Spare(1.0f), ScaleMode(0), RangeMin(0.0f),
      RangeMax(0.0f), DefaultColor(SwitchedOffColor), LegendFlags{1, 1}, RatioVariant(0), FixedSchemes(0)
{
    for (uint8_t& shown : BandShown)
        shown = 1;
}

// Unlike the defaulted copy constructor, which takes over every field, this leaves the target its
// scale mode, shown range and variant flags. All array slots are copied, including those beyond
// Count.
TColorBands& TColorBands::operator=(const TColorBands& other)
{
    if (this == &other)
        return *this;
    Count = other.Count;
    for (int i = 0; i < MaxColorBands; ++i) {
        Colors[i] = other.Colors[i];
        BandShown[i] = other.BandShown[i];
        Bounds[i] = other.Bounds[i];
    }
    Bounds[MaxColorBands] = other.Bounds[MaxColorBands];
    LegendFlags[0] = other.LegendFlags[0];
    LegendFlags[1] = other.LegendFlags[1];
    DefaultColor = other.DefaultColor;
    return *this;
}

void TColorBands::MakeGradient()
{
    const int n = Count;
    // A single band keeps the colour it already has, and n - 1 below is never zero.
    if (n <= 1)
        return;
    Colors[0] = Magenta;
    Colors[n - 1] = Red;
    // Six bands step by 200 / 5 = 40, so bands 1 to 4 become pure blue, cyan, green and yellow.
    for (int i = 1; i < n - 1; ++i)
        Colors[i] = GradientColorAt(i * 200.0 / (n - 1));
}

void TColorBands::SetEqualBounds(float min, float max)
{
    const int n = Count;
    const bool empty = IsEmptyRangePair(min, max);
    // For 0 to 10 in four bands the bounds are 0, 2.5, 5, 7.5 and 10. With the empty pair max -
    // min overflows to infinity and the first product would be NaN, so min is used as it stands.
    // The last bound is set to max itself, free of rounding.
    for (int i = 0; i < n; ++i)
        Bounds[i] = empty ? min : min + i * (max - min) / n;
    Bounds[n] = max;
    RangeMin = min;
    RangeMax = max;
}

void TColorBands::Respread()
{
    SetEqualBounds(Bounds[0], Bounds[Count]);
}

void TColorBands::SetShownRange(float min, float max)
{
    RangeMin = min;
    RangeMax = max;
    // Only bands wholly outside the range are hidden; one that merely touches it stays. A range of
    // 4 to 6 still shows the band from 0 to 4.
    for (int i = 0; i < Count; ++i)
        BandShown[i] = !(min > Bounds[i + 1] || max < Bounds[i]);
}

void TColorBands::BuildGradient(float min, float max, int n)
{
    // The clamp keeps the write to Bounds[n] inside the array. Count must be set first, since both
    // calls below read it.
    Count = n < 1 ? 1 : (n > MaxColorBands ? MaxColorBands : n);
    MakeGradient();
    SetEqualBounds(min, max);
}

// The band number n counts only in mode 0; the other modes derive their bands from the limits. An
// unlisted mode leaves the bands as they are.
void TColorBands::Build(float min, float max, int n)
{
    switch (ScaleMode) {
    case 0:
        BuildGradient(min, max, n);
        break;
    case 2:
        if (RatioVariant)
            BuildSignedRatio(min, max);
        else
            BuildRatio(min, max, 1.0f);
        break;
    case 3:
        if (RatioVariant)
            BuildSignedMargin(min, max);
        else
            BuildThreeColour(min, max, 1.0f);
        break;
    default:
        break;
    }
}

// Takes one bound more than colours, in rising order, and at most MaxColorBands colours; the sizes
// are not checked here.
void TColorBands::SetBands(std::initializer_list<uint32_t> colors, std::initializer_list<float> bounds)
{
    LegendFlags[0] = LegendFlags[1] = 0;
    Count = int(colors.size());
    int i = 0;
    for (uint32_t color : colors) {
        Colors[i] = color;
        BandShown[i] = 1;
        ++i;
    }
    i = 0;
    for (float bound : bounds)
        Bounds[i++] = bound;
}

void TColorBands::BuildRatio(float min, float max, float limit)
{
    if (min >= limit)
        SetBands({Red}, {min, max});
    else if (max <= limit)
        SetBands({Green}, {min, max});
    else
        SetBands({Green, Red}, {min, limit, max});
}

void TColorBands::BuildThreeColour(float min, float max, float limit)
{
    // The middle colour covers the last fifth below the limit. With limit 1, a range of 0.5 to 0.9
    // gives green up to 0.8 and yellow above. Each test relies on the earlier ones having failed,
    // so the final branch is left with ranges that span all three parts.
    const float w = 0.8f * limit;
    if (min >= limit)
        SetBands({Red}, {min, max});
    else if (max <= w)
        SetBands({Green}, {min, max});
    else if (min >= w && max <= limit)
        SetBands({Yellow}, {min, max});
    else if (max <= limit)
        SetBands({Green, Yellow}, {min, w, max});
    else if (min >= w)
        SetBands({Yellow, Red}, {min, limit, max});
    else
        SetBands({Green, Yellow, Red}, {min, w, limit, max});
}

// The lower bound overwrites the previous band's upper one, so successive calls must join without
// a gap. Count must be below MaxColorBands on entry.
void TColorBands::AppendBand(uint32_t color, float lower, float upper)
{
    Colors[Count] = color;
    BandShown[Count] = 1;
    Bounds[Count] = lower;
    Bounds[Count + 1] = upper;
    ++Count;
}

// The steps follow one another from minus to plus infinity; each appends the
// part of [min, max] it reaches. A range that reaches none (it sits on a bound,
// or is the empty-range pair) still gets one band, in the colour of the step
// that holds min, so that BandOf never answers outside the bands.
void TColorBands::BuildSteps(float min, float max, const TStep* steps, int count)
{
    LegendFlags[0] = LegendFlags[1] = 0;
    Count = 0;
    float lower = -FLT_MAX;
    for (int i = 0; i < count; ++i) {
        const float upper = steps[i].Upper;
        const bool last = i == count - 1;
        // With steps ending at 0, 1 and 1.2, a range of 0.5 to 1.1 yields red from 0.5 to 1 and
        // yellow from 1 to 1.1. The strict comparisons skip steps the range only touches.
        if ((i == 0 || max > lower) && (last || min < upper))
            AppendBand(steps[i].Color, i == 0 ? min : std::fmax(min, lower), last ? max : std::fmin(max, upper));
        lower = upper;
    }
    if (Count > 0)
        return;
    // A range of just the value 1 reaches no step, as 1 is not below its own bound; it then goes
    // to the step ending at 1, in line with BandOf.
    int holding = count - 1;
    for (int i = 0; i < count - 1; ++i)
        if (min <= steps[i].Upper) {
            holding = i;
            break;
        }
    AppendBand(steps[holding].Color, min, max);
}

void TColorBands::BuildSignedRatio(float min, float max)
{
    static const TStep steps[] = {{0.0f, Magenta}, {1.0f, Red}, {FLT_MAX, Green}};
    BuildSteps(min, max, steps, 3);
}

void TColorBands::BuildSignedMargin(float min, float max)
{
    static const TStep steps[] = {{0.0f, Magenta}, {1.0f, Red}, {1.2f, Yellow}, {FLT_MAX, Green}};
    BuildSteps(min, max, steps, 4);
}

// The upper bound belongs to the band: with bounds 0, 4, 8 the value 4 is in band 0 and 4.1 in
// band 1. Values below the first bound get band 0, those above the last get the last band.
int TColorBands::BandOf(float x) const
{
    if (Count <= 0)
        return 0;
    for (int i = 0; i < Count; ++i)
        if (x <= Bounds[i + 1])
            return i;
    return Count - 1;
}

uint32_t TColorBands::ColorOf(float x) const
{
    const int band = BandOf(x);
    return BandShown[band] ? Colors[band] : DefaultColor;
}

CVector3D TColorBands::ColorVectorOf(float x) const
{
    return ColorToVector(ColorOf(x));
}

bool TColorBands::IsBandShown(float x) const
{
    return BandShown[BandOf(x)] != 0;
}
