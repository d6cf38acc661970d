/*
 * Adds up the thickness and weight of insulation layers laid one over another from the inside out.
 * Both weight methods start at the bare radius and make each layer's outer radius the inner one of
 * the next, so the order of the layers changes the weight; an empty list gives 0. The laying type
 * functions do not use the list.
 */
#include "InsulationLayers.h"

namespace {
// pi * 9.81e-6: t/m³ times mm² to kN/m.
constexpr double WeightPerAreaFactor = 0.00003081902373604326;
// 9.81e-9: t/m³ times mm³ to kN.
constexpr double WeightPerVolumeFactor = 9.81e-9;
constexpr double Pi = 3.141592653589793;

constexpr int LayingTypes = 2;

// Volume of a truncated cone of length L with end radii x and y.
float ConeVolume(float x, float y, float L)
{
    const double a = x;
    const double b = y;
    return static_cast<float>(static_cast<double>(L) * Pi * (b * b + a * b + a * a) / 3.0);
}
} // namespace

float TInsulationLayers::GetTotalThickness() const
{
    float total = 0.0f;
    for (const TInsulationLayer* layer : Layers)
        total += layer->Thickness;
    return total;
}

float TInsulationLayers::GetWeightPerLength(float D) const
{
    float weight = 0.0f;
    float r = D / 2.0f;
    for (const TInsulationLayer* layer : Layers) {
        const float outer = r + layer->Thickness;
        // Pi is already in the factor. With D = 100 and a 50 mm layer this is 100² - 50² = 7500,
        // and a density of 0.1 gives about 0.0231 kN/m.
        const double area = static_cast<double>(outer) * outer - static_cast<double>(r) * r;
        weight += static_cast<float>(static_cast<double>(layer->Density) * WeightPerAreaFactor * area);
        r = outer;
    }
    return weight;
}

float TInsulationLayers::GetConeWeight(float D1, float D2, float L) const
{
    float weight = 0.0f;
    float a = D1 / 2.0f;
    float b = D2 / 2.0f;
    for (const TInsulationLayer* layer : Layers) {
        // The thickness is added to both end radii while L stays, so it counts square to the axis,
        // not to the slope.
        const float a2 = a + layer->Thickness;
        const float b2 = b + layer->Thickness;
        const float shell = ConeVolume(a2, b2, L) - ConeVolume(a, b, L);
        weight += static_cast<float>(static_cast<double>(layer->Density) * WeightPerVolumeFactor * shell);
        a = a2;
        b = b2;
    }
    return weight;
}

TInsulationLayers& GetSharedInsulationLayers()
{
    static TInsulationLayers layers;
    return layers;
}

int GetLayingTypeCount()
{
    return LayingTypes;
}

// Code and index are the same number; anything but 0 and 1 gives -1.
int LayingTypeIndexToCode(int index)
{
    return index >= 0 && index < LayingTypes ? index : -1;
}

int LayingTypeCodeToIndex(int code)
{
    return code >= 0 && code < LayingTypes ? code : -1;
}
