// The results of a static load case summed from the unit-case result files
// of a full model, over a box of two hexahedra.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <cstddef>
#include <cstring>
#include <limits>

#include "ComponentSelection.h"
#include "Cp1251Assert.h"
#include "GridDoc.h"
#include "OrvFittings.h"
#include "Show.h"
#include "ShowFixtures.h"

namespace {

struct TSuperposition : testing::Test {
    TSuperposition()
    {
        EXPECT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        doc.PathStem = TempStem("elbow");
        show.emplace(&doc);
        // The fitting's model of the same mesh.
        EXPECT_TRUE(source.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        auto* model = new CGridModel(&doc);
        model->TakeContents(*source.GetFirstModel());
        elbow.AddModel(model);
        elbow.FullLoading = 1;
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        load = elbow.StaticLoads[0].get();
    }
    // Unit case i holds i + 1 times (1 ... 6) at every point and node; the
    // solver writes its names in capitals.
    void WriteUnitFiles(int cases)
    {
        CShowSE& part = *show->GetAt(0);
        const int points = part.GetElement(0)->pointCount + part.GetElement(1)->pointCount;
        ResultBytes stress, displ;
        for (int i = 0; i < cases; ++i) {
            const float u = static_cast<float>(i + 1);
            for (int p = 0; p < points; ++p) {
                const float local[3] = {0.0f, 0.0f, 0.0f};
                const float c[6] = {u, 2 * u, 3 * u, 4 * u, 5 * u, 6 * u};
                stress.Point(local, c);
            }
            for (int n = 0; n < part.nodeCount; ++n)
                displ.Node(0, {u, -u, 0, 0, 0, 0});
        }
        stress.Save(doc.PathStem + "_STRESS.001");
        displ.Save(doc.PathStem + "_DISPL.001");
    }
    float Stress(int component) const { return show->GetAt(0)->GetElement(1)->points[0].tensor[component]; }

    TGridDoc doc;
    TGridDoc source;
    std::optional<CShow> show;
    TOrvElbow elbow;
    STAC_LOAD1* load = nullptr;
};

TEST_F(TSuperposition, TheUnitResultsAddUpWithTheCasesFactors)
{
    WriteUnitFiles(6);
    load->Pressure = 2.0f;
    load->Temperature = 10.0f;
    float* end = load->End(0);
    end[2] = 3.0f, end[3] = 4.0f, end[4] = 0.0f, end[5] = 5.0f;
    const float unit[6] = {1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(elbow.ShowCombinedResults(load, unit, *show, false, false));
    // 2 * 1 + 10 * 2 + 3 * 3 + 4 * 4 + 0 * 5 + 5 * 6
    EXPECT_FLOAT_EQ(77.0f, Stress(0));
    EXPECT_FLOAT_EQ(3 * 77.0f, Stress(2));
    const CShowSE& part = *show->GetAt(0);
    ASSERT_FALSE(part.nodalValues.empty());
    EXPECT_FLOAT_EQ(77.0f, part.nodalValues[3][0]);
    EXPECT_FLOAT_EQ(-77.0f, part.nodalValues[3][1]);
    EXPECT_EQ(1, part.GetElement(0)->averaged);

    // A weight of 0 leaves its case out; the show starts over each time.
    const float noPressure[6] = {0, 1, 1, 1, 1, 1};
    ASSERT_TRUE(elbow.ShowCombinedResults(load, noPressure, *show, false, false));
    EXPECT_FLOAT_EQ(75.0f, Stress(0));

    // A solid model carries its temperature: factor 1.
    elbow.ModelForm = 1;
    ASSERT_TRUE(elbow.ShowCombinedResults(load, unit, *show, false, false));
    EXPECT_FLOAT_EQ(59.0f, Stress(0));

    // The plastic, autofrettage and limit-load runs have the actual load alone.
    elbow.CalcOptions.kind = AnalysisLimitLoad;
    ASSERT_TRUE(elbow.ShowCombinedResults(load, unit, *show, false, false));
    EXPECT_FLOAT_EQ(1.0f, Stress(0));
}

TEST_F(TSuperposition, MissingOrShortFilesAddNothingOrAreReported)
{
    const float unit[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(elbow.SuperposeStresses(nullptr, unit, *show, false, false));
    EXPECT_FALSE(elbow.SuperposeDisplacements(unit, *show));
    EXPECT_FLOAT_EQ(0.0f, Stress(0));
    std::vector<CShowSE*> parts(6, show->GetAt(0));
    EXPECT_EQ(0, elbow.ReadUnitStresses(parts, *show));

    // Three cases where six are asked for.
    WriteUnitFiles(3);
    EXPECT_THROW_TEXT(elbow.SuperposeStresses(nullptr, unit, *show, false, false), "Ошибка при чтении файла");
    EXPECT_EQ(0, elbow.ReadUnitStresses(parts, *show));
    // Only the first three weighed in: nothing beyond them is read.
    const float firstThree[6] = {1, 1, 1, 0, 0, 0};
    show->GetAt(0)->ClearPointValues();
    EXPECT_TRUE(elbow.SuperposeStresses(nullptr, firstThree, *show, false, false));
    EXPECT_FLOAT_EQ(6.0f, Stress(0));
}

} // namespace

// The view's component selection: nothing chosen at first, only the
// components the fitting has count, NaN counts as chosen, the switches
// lead the record and copy as one block.
TEST(ComponentSelectionRecord, SwitchesCountOnlyWithinTheFittingsComponents)
{
    const ComponentSelection fresh;
    for (int count : {-1, 0, 1, 6, 10, 12})
        EXPECT_FALSE(AnyComponentSelected(fresh.Switches, count)) << count;
    for (std::uint8_t flag : fresh.SelectionFlags)
        EXPECT_EQ(1, flag);
    EXPECT_EQ(1, fresh.SelectionWord1);
    EXPECT_EQ(0, fresh.SelectionWord2);

    ComponentSelection last;
    last.Switches[9] = 0.5f;
    EXPECT_FALSE(AnyComponentSelected(last.Switches, 6)); // a reducer's six
    EXPECT_TRUE(AnyComponentSelected(last.Switches, 10)); // a tee's ten
    // Past ten the count is ten: a word after the switches is never read.
    float eleven[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_FALSE(AnyComponentSelected(eleven, 11));
    ComponentSelection nan;
    nan.Switches[2] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(AnyComponentSelected(nan.Switches, 3));
    EXPECT_FALSE(AnyComponentSelected(nan.Switches, 2));

    EXPECT_EQ(0u, offsetof(ComponentSelection, Switches));
    EXPECT_EQ(40u, offsetof(ComponentSelection, SelectionFlags));
    EXPECT_EQ(48u, offsetof(ComponentSelection, SelectionWord1));
    EXPECT_EQ(52u, offsetof(ComponentSelection, SelectionWord2));
    ComponentSelection copy;
    copy.SelectionWord2 = 7;
    std::memcpy(copy.Switches, last.Switches, sizeof copy.Switches);
    EXPECT_EQ(0.5f, copy.Switches[9]);
    EXPECT_EQ(7, copy.SelectionWord2);
}
