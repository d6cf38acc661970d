// The elbow's six unit sets over its three variant files, mirrored into the
// four images of the part model with their signs, and the expansion joint's
// over its four files into eight images, on a box of two hexahedra.
#include <gtest/gtest.h>

#include <optional>

#include "Cp1251Assert.h"
#include "GridDoc.h"
#include "OrvFittings.h"
#include "OrvPipe.h"
#include "Show.h"
#include "ShowFixtures.h"

namespace {

struct TElbowResults : testing::Test {
    TElbowResults()
    {
        EXPECT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        doc.PathStem = TempStem("bend");
        show.emplace(&doc);
        for (int i = 0; i < 3; ++i)
            show->AddModel(doc.GetFirstModel());
        EXPECT_TRUE(source.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        auto* model = new CGridModel(&doc);
        model->TakeContents(*source.GetFirstModel());
        elbow.AddModel(model);
        elbow.Document = &doc;
        load.FactorSource = 1;
    }
    // Blocks of unit value first, first + 1, ...; the solver's capitals.
    void WriteVariant(const char* suffix, int first, int blocks)
    {
        CShowSE& part = *show->GetAt(0);
        const int points = part.GetElement(0)->pointCount + part.GetElement(1)->pointCount;
        ResultBytes stress, displ;
        for (int b = 0; b < blocks; ++b) {
            const float u = static_cast<float>(first + b);
            for (int p = 0; p < points; ++p) {
                const float local[3] = {0.0f, 0.0f, 0.0f};
                const float c[6] = {u, 2 * u, 3 * u, 4 * u, 5 * u, 6 * u};
                stress.Point(local, c);
            }
            for (int n = 0; n < part.nodeCount; ++n)
                displ.Node(0, {u, -u, 0, 0, 0, 0});
        }
        stress.Save(doc.PathStem + suffix + "_STRESS.001");
        displ.Save(doc.PathStem + suffix + "_DISPL.001");
    }
    void WriteAll()
    {
        WriteVariant("_ss", 1, 4);
        WriteVariant("_as", 5, 1);
        WriteVariant("_aa", 6, 1);
    }
    float Stress(int image, int component) const
    {
        return show->GetAt(image)->GetElement(1)->points[0].tensor[component];
    }

    TGridDoc doc;
    TGridDoc source;
    std::optional<CShow> show;
    TOrvElbow elbow;
    STAC_LOAD1 load;
};

TEST_F(TElbowResults, TheSixSetsAddUpWithEachImagesSigns)
{
    WriteAll();
    const float weights[6] = {1, 1, 1, 1, 1, 1};
    ASSERT_EQ(1, elbow.CombineStresses(&load, weights, *show, false, false));
    // Sets 1..4 of "_ss", 5 of "_as", 6 of "_aa": image 0 takes them all
    // with sign +1; a normal stress takes an image's first sign, the shears
    // the other three. Each entry is the signed sum of the set values.
    EXPECT_FLOAT_EQ(21.0f, Stress(0, 0));
    EXPECT_FLOAT_EQ(63.0f, Stress(0, 2));
    const struct {
        int image, component;
        float sum;
    } stresses[] = {
        {1, 0, -1.0f}, {1, 3, 1.0f}, {1, 5, -1.0f}, {2, 0, 11.0f},
        {2, 4, 11.0f}, {3, 0, 9.0f}, {3, 4, -9.0f}, {3, 5, -9.0f},
    };
    for (const auto& c : stresses)
        EXPECT_FLOAT_EQ(Stress(0, c.component) * c.sum / 21.0f, Stress(c.image, c.component))
            << c.image << " " << c.component;

    ASSERT_TRUE(elbow.CombineDisplacements(&load, weights, *show));
    const float displacements[4] = {21.0f, -1.0f, 11.0f, 9.0f};
    for (int image = 0; image < 4; ++image) {
        const CShowSE& part = *show->GetAt(image);
        ASSERT_FALSE(part.nodalValues.empty());
        EXPECT_FLOAT_EQ(displacements[image], part.nodalValues[0][0]) << image;
        EXPECT_FLOAT_EQ(-displacements[image], part.nodalValues[0][1]) << image;
    }

    // The factors of a case: the pressure weighs set 0 alone here.
    load.FactorSource = 2;
    load.Pressure = 3.0f;
    const float pressureOnly[6] = {1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        show->GetAt(i)->ClearPointValues();
    ASSERT_EQ(1, elbow.CombineStresses(&load, pressureOnly, *show, false, false));
    EXPECT_FLOAT_EQ(3.0f, Stress(2, 0));

    // The view's weight scales the stresses; for the displacements it only
    // switches the set on.
    const float halfPressure[6] = {0.5f, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        show->GetAt(i)->ClearPointValues();
    ASSERT_EQ(1, elbow.CombineStresses(&load, halfPressure, *show, false, false));
    ASSERT_TRUE(elbow.CombineDisplacements(&load, halfPressure, *show));
    EXPECT_FLOAT_EQ(1.5f, Stress(2, 0));
    ASSERT_TRUE(elbow.CombineDisplacements(&load, pressureOnly, *show));
    const float whole = show->GetAt(0)->nodalValues[0][0];
    ASSERT_TRUE(elbow.CombineDisplacements(&load, halfPressure, *show));
    EXPECT_FLOAT_EQ(whole, show->GetAt(0)->nodalValues[0][0]);
    EXPECT_NE(0.0f, whole);
}

TEST_F(TElbowResults, TheStressReaderNeedsAllThreeFiles)
{
    std::vector<CShowSE*> parts;
    std::vector<std::unique_ptr<CShowSE>> owned;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<CShowSE>(doc.GetFirstModel()));
        parts.push_back(owned.back().get());
    }
    WriteVariant("_ss", 1, 4);
    WriteVariant("_as", 5, 1);
    EXPECT_EQ(0, elbow.ReadStressResults(parts, doc.PathStem.c_str()));
    const float weights[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(0, elbow.CombineStresses(&load, weights, *show, false, false));
    WriteVariant("_aa", 6, 1);
    ASSERT_EQ(6, elbow.ReadStressResults(parts, doc.PathStem.c_str()));
    EXPECT_FLOAT_EQ(4.0f, parts[3]->GetElement(1)->points[0].tensor[0]);
    EXPECT_FLOAT_EQ(6.0f, parts[5]->GetElement(1)->points[0].tensor[0]);
}

} // namespace

namespace {
TEST_F(TElbowResults, WithoutFilesTheImagesKeepTheirShape)
{
    const float weights[6] = {1, 1, 1, 1, 1, 1};
    for (int i = 0; i < show->GetCount(); ++i)
        show->GetAt(i)->SetAllElementsMode(0);
    EXPECT_NO_THROW(EXPECT_TRUE(elbow.CombineDisplacements(&load, weights, *show)));
    // Every presentation is put in the nodal mode all the same.
    for (int i = 0; i < show->GetCount(); ++i)
        for (const CShowFE* fe : show->GetAt(i)->elements)
            if (fe != nullptr)
                EXPECT_EQ(1, fe->averaged) << i;
    EXPECT_EQ(0, elbow.CombineStresses(&load, weights, *show, false, false));
}
} // namespace

namespace {
// The quarter model is shown with three images reflected in the planes that
// cut it; the full model and the pipe are shown once, and no model shows
// nothing. A stored display state for four parts hides elements of each.
TEST_F(TElbowResults, TheQuarterModelShowsWithItsThreeMirroredImages)
{
    CShow target(&doc);
    elbow.ShowResults(target);
    ASSERT_EQ(4, target.GetCount());
    const CVector3D scales[4] = {{1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}};
    for (int i = 0; i < 4; ++i) {
        const CShowSE& image = *target.GetAt(i);
        EXPECT_EQ(elbow.GetModel(0), image.model);
        EXPECT_EQ(1, image.shown);
        EXPECT_EQ(scales[i].x, image.scale.x) << i;
        EXPECT_EQ(scales[i].y, image.scale.y) << i;
        EXPECT_EQ(scales[i].z, image.scale.z) << i;
    }

    elbow.DisplayState = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
    elbow.ShowResults(target);
    ASSERT_EQ(4, target.GetCount());
    EXPECT_FALSE(target.GetAt(0)->GetElement(1)->IsShown());
    EXPECT_FALSE(target.GetAt(1)->GetElement(0)->IsShown());
    EXPECT_TRUE(target.GetAt(2)->GetElement(1)->IsShown());
    EXPECT_FALSE(target.GetAt(3)->GetElement(0)->IsShown());
    elbow.DisplayState.clear();

    elbow.FullLoading = 1;
    elbow.ShowResults(target);
    EXPECT_EQ(1, target.GetCount());

    TOrvPipe pipe;
    pipe.ShowResults(target);
    EXPECT_EQ(0, target.GetCount());
    auto* model = new CGridModel(&doc);
    model->TakeContents(*source.GetFirstModel());
    pipe.AddModel(model);
    pipe.ShowResults(target);
    ASSERT_EQ(1, target.GetCount());
    EXPECT_EQ(model, target.GetAt(0)->model);
}
} // namespace

namespace {
// The expansion joint's six sets over its four variant files, mirrored into
// eight images, on the same box: each image takes each variant with its own
// displacement sign and its own four stress signs (a normal stress the
// first, the three shears the other three in turn). Each variant's unit
// value is a power of ten, so a sign wrong anywhere shows in the sum.
TEST_F(TElbowResults, TheExpansionJointsEightImagesTakeEachVariantWithItsSigns)
{
    for (int i = 4; i < 8; ++i)
        show->AddModel(doc.GetFirstModel());
    ASSERT_EQ(8, show->GetCount());
    TOrvCompense compense;
    TGridDoc box; // the fixture's source went to the elbow
    ASSERT_TRUE(box.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
    auto* model = new CGridModel(&doc);
    model->TakeContents(*box.GetFirstModel());
    compense.AddModel(model);
    compense.Document = &doc;
    WriteVariant("_ss", 1, 3); // 1 + 2 + 3
    WriteVariant("_sa", 10, 1);
    WriteVariant("_as", 100, 1);
    WriteVariant("_aa", 1000, 1);
    const float units[4] = {6.0f, 10.0f, 100.0f, 1000.0f};
    // Per image: the displacement signs of "_ss", "_sa", "_as", "_aa", then
    // the four stress signs of each variant.
    const struct {
        int displacement[4];
        int stress[4][4];
    } images[8] = {
        {{1, 1, 1, 1}, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}},
        {{1, 1, -1, -1}, {{1, -1, -1, 1}, {1, -1, -1, 1}, {-1, 1, 1, -1}, {-1, 1, 1, -1}}},
        {{1, 1, -1, 1}, {{1, 1, -1, -1}, {1, 1, -1, -1}, {-1, -1, 1, 1}, {1, 1, -1, -1}}},
        {{1, 1, 1, -1}, {{1, -1, 1, -1}, {1, -1, 1, -1}, {1, -1, 1, -1}, {-1, 1, -1, 1}}},
        {{1, -1, 1, -1}, {{1, 1, -1, 1}, {-1, -1, 1, 1}, {1, 1, -1, -1}, {-1, -1, 1, 1}}},
        {{1, -1, -1, 1}, {{1, 1, 1, -1}, {-1, 1, -1, 1}, {-1, 1, -1, 1}, {1, -1, 1, -1}}},
        {{1, -1, -1, -1}, {{1, -1, 1, 1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
        {{1, -1, 1, 1}, {{1, -1, -1, -1}, {-1, 1, 1, -1}, {1, -1, -1, 1}, {1, -1, -1, 1}}},
    };
    // The signed sum of the variants' unit values in each image.
    const auto sum = [&](int image, auto sign) {
        float total = 0.0f;
        for (int v = 0; v < 4; ++v)
            total += units[v] * static_cast<float>(sign(images[image], v));
        return total;
    };
    const float weights[6] = {1, 1, 1, 1, 1, 1};
    ASSERT_EQ(1, compense.CombineStresses(&load, weights, *show, false, false));
    for (int image = 0; image < 8; ++image)
        // Component c of a set is (c + 1) times its unit value.
        for (int c = 0; c < 6; ++c) {
            const int s = c < 3 ? 0 : c - 2;
            const float expected = sum(image, [s](const auto& row, int v) { return row.stress[v][s]; });
            EXPECT_FLOAT_EQ(static_cast<float>(c + 1) * expected, Stress(image, c)) << image << " " << c;
        }
    ASSERT_TRUE(compense.CombineDisplacements(&load, weights, *show));
    for (int image = 0; image < 8; ++image) {
        const float expected = sum(image, [](const auto& row, int v) { return row.displacement[v]; });
        const CShowSE& part = *show->GetAt(image);
        ASSERT_FALSE(part.nodalValues.empty()) << image;
        EXPECT_FLOAT_EQ(expected, part.nodalValues[0][0]) << image;
        EXPECT_FLOAT_EQ(-expected, part.nodalValues[0][1]) << image;
    }
}
} // namespace
