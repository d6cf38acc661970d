/*
 * Checks the weight and thickness sums of an insulation layer list, and the mapping between laying
 * type codes, list indexes and names. Most tests build a local list from the inside out with Add,
 * then compare its totals with values worked out in double from the geometry. Diameters,
 * thicknesses and lengths are in mm and densities in t/m3, and weight per length is per 1000 mm.
 * One test uses the process-wide shared list, so it clears that list before and after use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CatalogueLayouts.h"
#include "Cp1251Assert.h"
#include "InsulationLayers.h"

TEST(InsulationLayersTest, EmptyListGivesZero)
{
    TInsulationLayers layers;
    EXPECT_EQ(layers.GetTotalThickness(), 0.0f);
    EXPECT_EQ(layers.GetWeightPerLength(100.0f), 0.0f);
    EXPECT_EQ(layers.GetConeWeight(100.0f, 200.0f, 500.0f), 0.0f);
}

TEST(InsulationLayersTest, OneLayerAroundAPipe)
{
    TInsulationLayers layers;
    layers.Add(50.0f, 0.1f);
    EXPECT_FLOAT_EQ(layers.GetTotalThickness(), 50.0f);
    // The factor 3.0819024e-5 is π · 9.81e-6, that is g at 9.81e-9 per mm3 times 1000 mm of pipe.
    // The argument is a diameter, so 100 with a layer of 50 gives radii 50 and 100: 0.1 ·
    // 3.0819024e-5 · 7500 = 0.0231.
    EXPECT_NEAR(layers.GetWeightPerLength(100.0f), 0.1 * 3.0819024e-5 * (100.0 * 100.0 - 50.0 * 50.0), 1e-7);
    EXPECT_NEAR(layers.GetWeightPerLength(100.0f), 0.0231, 1e-4);
}

// Each layer starts where the one inside it ends.
TEST(InsulationLayersTest, LayersStackOutwards)
{
    TInsulationLayers layers;
    layers.Add(10.0f, 0.2f);
    layers.Add(10.0f, 0.05f);
    EXPECT_FLOAT_EQ(layers.GetTotalThickness(), 20.0f);
    const double first = 0.2 * 3.0819024e-5 * (60.0 * 60.0 - 50.0 * 50.0);
    const double second = 0.05 * 3.0819024e-5 * (70.0 * 70.0 - 60.0 * 60.0);
    EXPECT_NEAR(layers.GetWeightPerLength(100.0f), first + second, 1e-8);

    // The order matters: the dense layer outside weighs more.
    TInsulationLayers swapped;
    // Density times the difference of squared radii sums to 0.05 · 1100 + 0.2 · 1300 = 315 here,
    // against 0.2 · 1100 + 0.05 · 1300 = 285 above.
    swapped.Add(10.0f, 0.05f);
    swapped.Add(10.0f, 0.2f);
    EXPECT_GT(swapped.GetWeightPerLength(100.0f), layers.GetWeightPerLength(100.0f));
}

TEST(InsulationLayersTest, ConeOfEqualEndsIsAPipeTimesItsLength)
{
    TInsulationLayers layers;
    layers.Add(30.0f, 0.15f);
    layers.Add(20.0f, 0.3f);
    const float length = 2500.0f;
    EXPECT_NEAR(layers.GetConeWeight(219.0f, 219.0f, length), layers.GetWeightPerLength(219.0f) * length / 1000.0f,
                1e-4);
    // A cone lies between the pipes of its two ends.
    const float cone = layers.GetConeWeight(100.0f, 300.0f, length);
    // A layer's cross-section grows linearly with the radius beneath it, so this cone weighs as
    // much as a pipe of the mean diameter, 200.
    EXPECT_GT(cone, layers.GetWeightPerLength(100.0f) * length / 1000.0f);
    EXPECT_LT(cone, layers.GetWeightPerLength(300.0f) * length / 1000.0f);
}

// The frustum volume L·π·(y² + x·y + x²)/3 of each layer's outer radii less
// that of its inner ones, times the density and g.
TEST(InsulationLayersTest, ConeWeightOfUnequalEnds)
{
    struct TLayer {
        float t, rho;
    };
    struct TCase {
        std::vector<TLayer> layers;
        float d1, d2, length;
    };
    // The cases cover a single layer, a stack, and a cone that narrows from d1 to d2.
    const TCase cases[] = {
        {{{50.0f, 0.1f}}, 100.0f, 200.0f, 1000.0f},
        {{{50.0f, 0.1f}, {20.0f, 0.3f}}, 100.0f, 200.0f, 1000.0f},
        {{{30.0f, 0.15f}}, 325.0f, 219.0f, 600.0f},
    };
    auto volume = [](double x, double y, double length) {
        return length * 3.141592653589793 * (y * y + x * y + x * x) / 3.0;
    };
    for (const TCase& c : cases) {
        TInsulationLayers layers;
        // a and b are the inner radii of the current layer at the two ends, starting at half the
        // bare diameters.
        double expected = 0.0, a = c.d1 / 2.0, b = c.d2 / 2.0;
        for (const TLayer& layer : c.layers) {
            layers.Add(layer.t, layer.rho);
            expected += layer.rho * 9.81e-9 * (volume(a + layer.t, b + layer.t, c.length) - volume(a, b, c.length));
            // Both radii move out only after the layer is summed, so the next one starts on its
            // outer face.
            a += layer.t;
            b += layer.t;
        }
        SCOPED_TRACE(c.d1);
        // The tolerance is relative, which leaves room for float rounding whatever the size of the
        // case.
        EXPECT_NEAR(layers.GetConeWeight(c.d1, c.d2, c.length), expected, 1e-6 * expected);
    }
    // One layer of 50 at 0.1 t/m3 on a cone of 100 to 200 over 1000 mm:
    // 0.1 · 9.81e-9 · 1000 · π · 10000.
    TInsulationLayers one;
    one.Add(50.0f, 0.1f);
    EXPECT_NEAR(one.GetConeWeight(100.0f, 200.0f, 1000.0f), 0.030819, 1e-6);
}

TEST(InsulationLayersTest, ClearEmptiesTheSharedList)
{
    TInsulationLayers& shared = GetSharedInsulationLayers();
    // The list outlives a single test, so the count of 1 below holds only if leftovers are dropped
    // first.
    shared.Clear();
    shared.Add(40.0f, 0.1f);
    EXPECT_EQ(GetSharedInsulationLayers().GetCount(), 1);
    EXPECT_FLOAT_EQ(GetSharedInsulationLayers().GetLayer(0)->Thickness, 40.0f);
    // With one layer stored, index 1 is just past the end and yields null.
    EXPECT_EQ(shared.GetLayer(1), nullptr);
    shared.Clear();
    EXPECT_EQ(shared.GetCount(), 0);
    EXPECT_EQ(shared.GetTotalThickness(), 0.0f);
}

TEST(InsulationLayersTest, LayingTypes)
{
    EXPECT_EQ(GetLayingTypeCount(), 2);
    char text[64];
    EXPECT_TEXT_EQ("Трубопроводы на опорах", PipeTypeName(0, text));
    EXPECT_TEXT_EQ("Подземные трубопроводы", PipeTypeName(1, text));
    // Codes on either side of the valid range 0 to 1 share one fallback name.
    for (int code : {-1, 2, 100})
        EXPECT_TEXT_EQ("Неизвестный", PipeTypeName(code, text));
    // Every name read back gives its code, whatever the case the dialog gives it.
    for (int code = 0; code < GetLayingTypeCount(); ++code)
        EXPECT_EQ(PipeTypeByName(PipeTypeName(code, text)), LayingTypeIndexToCode(code));
    EXPECT_EQ(PipeTypeByName("подземные трубопроводы"), 1);
    // The fallback name is not a type itself, so it reads back as -1, as a null name does.
    EXPECT_EQ(PipeTypeByName("Неизвестный"), -1);
    EXPECT_EQ(PipeTypeByName(nullptr), -1);
    for (int i : {0, 1}) {
        EXPECT_EQ(LayingTypeIndexToCode(i), i);
        EXPECT_EQ(LayingTypeCodeToIndex(i), i);
    }
    EXPECT_EQ(LayingTypeIndexToCode(2), -1);
    EXPECT_EQ(LayingTypeCodeToIndex(-1), -1);
}
