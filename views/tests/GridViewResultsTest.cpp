// The FE view's results read from written result files: strains, stresses,
// file numbers, the temperature field, the min/max report and the frames.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "BaseFE.h"
#include "BeamFE.h"
#include "CmdLine.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "IPFE.h"
#include "GridNode.h"
#include "NodeLoadSet.h"
#include "OrvElementFake.h"
#include "ProgressCallback.h"
#include "GridModel.h"
#include "GridView.h"
#include "OffscreenViewHost.h"
#include "ShowFE.h"
#include "ShowFixtures.h"
#include "ShowSE.h"
#include "TestApplication.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "ViewDialogs.h"

namespace {

// One element block: every point of every element of the show gets xx =
// base + rise * point index, the other components 0.
ResultBytes ElementBlock(const CShowSE& shown, float base, ResultBytes bytes = {}, float rise = 1.0f)
{
    // The new block is appended to the bytes passed in, so in a nested call the innermost block
    // comes first in the file: ElementBlock(s, 10, ElementBlock(s, -99)) writes block 0 from -99
    // and block 1 from 10. The local coordinates stay 0, as the callers check values and not
    // places.
    const float local[3] = {0, 0, 0};
    // The list of shown elements may hold null slots. They add no record, so the block has exactly
    // as many points as the show.
    for (const CShowFE* fe : shown.elements)
        if (fe != nullptr)
            for (int p = 0; p < fe->pointCount; ++p) {
                // The rise tells the points apart: with base 10 and rise 1, point 2 gets xx = 12.
                // A reader that is off by one point would then give 11 or 13.
                const float c[6] = {base + rise * float(p), 0, 0, 0, 0, 0};
                bytes.Point(local, c);
            }
    return bytes;
}

// One nodal block of n nodes, each first value the given one.
ResultBytes NodalBlock(int nodes, float value)
{
    ResultBytes bytes;
    // A block must cover all nodes of the model, 8 for the hexahedron; a test passes a smaller
    // count on purpose to get a file that ends too early.
    for (int i = 0; i < nodes; ++i)
        bytes.Node(6, {value, 0, 0, 0, 0, 0});
    return bytes;
}

// The fixture holds a document, an offscreen host and a view. A test builds models, writes result
// files under the document's path stem, calls a reader of the view and then looks at the shown
// elements. Files must be written after Build where ElementBlock is used, since it takes the point
// counts from the show.
class GridViewResults : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InitModelUnitGroups();
        // The readers form file names from this stem, so each file a test saves starts with it.
        doc.PathStem = TempStem("job");
    }
    // A model of one unit hexahedron, its nodes its own.
    void AddHexModel()
    {
        CGridModel* model = doc.AddModel();
        auto* type = new CElementType(8440, nullptr);
        type->IN1 = 222;
        type->IN2 = 2;
        model->AddElementType(type);
        auto* element = new CIPFE_8_6;
        for (int i = 0; i < 8; ++i) {
            // Half the natural coordinates, which run from -1 to 1, puts the corners at -0.5 and
            // 0.5, so the edges are 1 long.
            const CVector3D p = element->GetNodeNatural(i) * 0.5f;
            CGridNode* node = model->GetOrCreateNode(0);
            node->SetCoords(p.x, p.y, p.z);
            // The element refers to a node by its position in the model's list, not by pointer, so
            // the node has to be created first.
            element->nodeNumbers[size_t(i)] = node->GetPosition();
        }
        model->AddElement(element);
        element->SetElementType(type);
        element->Prepare();
        // Bit 0 is what the view looks at while FlaggedOnly is set; without it the element would
        // drop out of the ranges and of the search for the largest value.
        element->SetFlags(1); // evaluated
        model->LinkAndNumber();
    }
    // n models of one hexahedron each, shown in the view.
    void Build(int models)
    {
        for (int i = 0; i < models; ++i)
            AddHexModel();
        // The shows are created from the document here, so the models must be complete before this
        // call; one show per model is expected.
        view.SetGridDocument(&doc);
        ASSERT_EQ(models, int(view.FShow.GetList().size()));
    }
    // The index counts from 0 while result files and superelement numbers count from 1: Shown(0)
    // is filled from ".001", Shown(1) from ".002".
    CShowSE& Shown(int i) { return *view.FShow.GetAt(i); }
    float PointXX(int se, int point) { return Shown(se).GetElement(0)->points[point].tensor[0]; }

    // The order of these members matters: the view is built with the host's address and is pointed
    // at the document, so both are declared before it and outlive it on destruction.
    TGridDoc doc;
    TOffscreenViewHost host;
    TGridView view{&host};
};

TEST_F(GridViewResults, StrainKindsTakeStrainPlasticStrainOrTheirDifference)
{
    // One model is enough, as the test is about which file and which block feed a kind.
    Build(1);
    // Block 1 (variant 1, step 0) holds the values; block 0 is another variant.
    ElementBlock(Shown(0), 10.0f, ElementBlock(Shown(0), -99.0f)).Save(doc.PathStem + "_STRAIN.001");
    // Point 2 gets 3 + 2 = 5 here and 10 + 2 = 12 in the strain file, so the difference is 7.
    // Taking block 0 by mistake would give -97 or -75, which no case expects.
    ElementBlock(Shown(0), 3.0f, ElementBlock(Shown(0), -77.0f)).Save(doc.PathStem + "_pstrain.001");
    view.FLoadVariant = 1;
    // The kinds go in pairs: 26 and 36 show the strain, 39 and 49 the strain less the plastic
    // strain, 52 and 62 the plastic strain alone.
    const struct {
        int Kind;
        float Expected; // xx of point 2: strain 12, plastic strain 5
    } cases[] = {{26, 12.0f}, {36, 12.0f}, {39, 7.0f}, {49, 7.0f}, {52, 5.0f}, {62, 5.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(view.ReadStrainResults(c.Kind)) << c.Kind;
        EXPECT_FLOAT_EQ(c.Expected, PointXX(0, 2)) << c.Kind;
    }
}

TEST_F(GridViewResults, AMissingFileEndsTheReadingWithTheRestCleared)
{
    Build(2);
    ElementBlock(Shown(0), 4.0f).Save(doc.PathStem + "_stress.001");
    ElementBlock(Shown(0), 4.0f).Save(doc.PathStem + "_strain.001");
    // A stale value is planted in the second superelement, whose file does not exist yet. Only if
    // the failed reading clears it does the 0 expected below come out.
    Shown(1).GetElement(0)->points[0].tensor[0] = 8.0f;
    // The result is false although the first file was read; its values stay, so a false return
    // does not mean that nothing has changed.
    EXPECT_FALSE(view.ReadStressResults());
    EXPECT_FLOAT_EQ(4.0f, PointXX(0, 0));
    EXPECT_FLOAT_EQ(0.0f, PointXX(1, 0));
    // The elastic strain needs the plastic file as well.
    EXPECT_FALSE(view.ReadStrainResults(40));
    // With the second file in place the same call succeeds, which shows that the earlier failure
    // leaves nothing behind that blocks a new reading.
    ElementBlock(Shown(1), 6.0f).Save(doc.PathStem + "_stress.002");
    EXPECT_TRUE(view.ReadStressResults());
    EXPECT_FLOAT_EQ(6.0f, PointXX(1, 0));
}

// A beam's section forces as the stress file holds them (MN and MN*m, on the
// beam's own axes): the force kinds show them in кН and the moment kinds in
// кН*м, the legend spanning the two ends' values, in local axes as well.
TEST_F(GridViewResults, BeamForcesShowInTheirOwnUnitsOnTheirOwnAxes)
{
    CGridModel* model = doc.AddModel();
    for (int i = 0; i < 2; ++i)
        model->GetOrCreateNode(0)->SetCoords(float(i), 0.0f, 0.0f);
    model->AddMaterial(new CMaterialIso);
    auto* beam = new CBeamFE;
    // Node numbers count from 1, in the order the nodes were created above.
    beam->nodeNumbers = {1, 2};
    beam->materialNumber = 1;
    model->AddElement(beam);
    model->LinkAndNumber();
    view.SetGridDocument(&doc);
    // The second end is -2 times the first in each component, so the minimum is always at end 1
    // and the maximum at end 0. All twelve values differ, so a mixed-up component or end shows at
    // once.
    const float ends[2][6] = {{0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f},
                              {-0.002f, -0.004f, -0.006f, -0.008f, -0.010f, -0.012f}};
    ResultBytes bytes;
    for (int p = 0; p < 2; ++p) {
        const float at[3] = {p == 0 ? -1.0f : 1.0f, 0.0f, 0.0f};
        bytes.Point(at, ends[p]);
    }
    bytes.Save(doc.PathStem + "_STRESS.001");
    // This beam never gets flag bit 0, so the restriction to flagged elements has to be off for
    // its values to count.
    view.FOptions.FlaggedOnly = 0;
    view.FOptions.NodeMapping = 2;
    // The expected numbers do not depend on the axes mode: section forces belong to the beam's own
    // axes and must not be rotated like a stress tensor.
    for (int axes : {0, 1, 2})
        for (int c = 0; c < 6; ++c) {
            // Kinds 100 to 105 pick components 0 to 5 of the stored record: the first three are
            // forces, the last three moments.
            const int kind = 100 + c;
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", axes " << axes);
            view.FOptions.AxesMode = axes;
            view.FOptions.DisplayKind = kind;
            ASSERT_TRUE(view.ReadStressResults());
            view.UpdateResultColors();
            EXPECT_TEXT_EQ(c < 3 ? "кН" : "кН*м", view.LegendTitle);
            // The divisor is the chosen unit expressed in the file's unit: 1 kN is 0.001 MN, so a
            // stored 0.002 is shown as 0.002 / 0.001 = 2.
            EXPECT_FLOAT_EQ(0.001f, view.ValueDivisor);
            // ValueMin and ValueMax stay in the file's units; only the labels are converted. For
            // component 0 the range is -0.002 to 0.001 and the labels run from -2 to 1.
            EXPECT_FLOAT_EQ(ends[1][c], view.ValueMin);
            EXPECT_FLOAT_EQ(ends[0][c], view.ValueMax);
            const std::vector<std::string> labels = view.BandLegendLabels();
            ASSERT_FALSE(labels.empty());
            EXPECT_NEAR(1000.0 * ends[1][c], std::atof(labels.front().c_str()), 1e-6);
            EXPECT_NEAR(1000.0 * ends[0][c], std::atof(labels.back().c_str()), 1e-6);
        }
    // Another unit of the group: kg are 0.00981 kN.
    CUnitGroup* force = GetModelUnitGroup(6);
    force->SetCurrent(1);
    view.FOptions.DisplayKind = 101;
    view.UpdateResultColors();
    // The unit group is reached through a global function, so the choice is put back at once. The
    // title and divisor checked below were already set by UpdateResultColors.
    force->SetCurrent(0);
    EXPECT_TEXT_EQ("кг", view.LegendTitle);
    // 1 kg is 0.00981 kN, that is 9.81e-6 MN, so the stored 0.002 of this component would read
    // about 204 kg.
    EXPECT_FLOAT_EQ(0.00981f * 0.001f, view.ValueDivisor);
    // The other element results keep the stresses' unit.
    view.FOptions.DisplayKind = 77;
    view.UpdateResultColors();
    EXPECT_TEXT_EQ("МПа", view.LegendTitle);
    EXPECT_FLOAT_EQ(1.0f, view.ValueDivisor);
}

// The commands rebuild the view: a selection keeps the results shown on the
// elements they were read for, a new element brings back the materials.
TEST_F(GridViewResults, CommandsKeepTheResultsOfTheSameElementsOnly)
{
    ASSERT_TRUE(doc.BuildBeamLine(1.0f, 1, 1.0f, 1.0f));
    view.SetGridDocument(&doc);
    ResultBytes bytes;
    // Only component 4 is filled, the one that kind 104 shows; the ends carry 0.5 and 2.0, which
    // become the range.
    const float at[2][3] = {{-1, 0, 0}, {1, 0, 0}}, forces[2][6] = {{0, 0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 2.0f, 0}};
    bytes.Point(at[0], forces[0]).Point(at[1], forces[1]);
    bytes.Save(doc.PathStem + "_STRESS.001");
    view.FOptions.FlaggedOnly = 0;
    view.FOptions.DisplayKind = 104;
    ASSERT_TRUE(view.ReadStressResults());
    view.UpdateResultColors();
    TCmdLine cmd;
    cmd.SetDocument(&doc);
    cmd.View = view.CommandView();
    const auto run = [&cmd](std::string line) { return cmd.Execute(line); };
    // A selection command rebuilds the view without changing the elements, so the kind, the values
    // and the range must all survive it.
    ASSERT_TRUE(run("NSEL,ALL"));
    EXPECT_EQ(104, view.FOptions.DisplayKind);
    EXPECT_FLOAT_EQ(2.0f, Shown(0).GetElement(0)->points[1].tensor[4]);
    EXPECT_FLOAT_EQ(0.5f, view.ValueMin);
    EXPECT_FLOAT_EQ(2.0f, view.ValueMax);
    // Hiding an element must not drop its results: they are still there when it is selected again.
    ASSERT_TRUE(run("ESEL,NONE"));
    EXPECT_FALSE(Shown(0).GetElement(0)->IsShown());
    EXPECT_FLOAT_EQ(2.0f, Shown(0).GetElement(0)->points[1].tensor[4]);
    ASSERT_TRUE(run("ESEL,ALL"));
    // The new node 3 and the element from node 2 to it change the element list. The results read
    // before no longer fit the model, so the view goes back to kind 3, the materials, and even the
    // old element loses its values.
    for (const char* line : {"N,3,2,0,0", "E,2,3"})
        ASSERT_TRUE(run(line)) << line << ": " << cmd.Refusal;
    EXPECT_EQ(3, view.FOptions.DisplayKind);
    ASSERT_EQ(2, Shown(0).GetElementCount());
    EXPECT_FLOAT_EQ(0.0f, Shown(0).GetElement(0)->points[1].tensor[4]);
}

TEST_F(GridViewResults, ResultFilesAreNumberedBySuperElementInAnyCase)
{
    // The number is padded to three digits and grows beyond that: 9 gives "009", 1000 gives
    // "1000". The tails mix upper and lower case because a file is to be found in either.
    const struct {
        int Number;
        const char* Tail;
    } cases[] = {{1, "_DISPL.001"}, {9, "_displ.009"}, {10, "_displ.010"}, {99, "_Displ.099"},
                 {100, "_displ.100"}, {999, "_DISPL.999"}, {1000, "_displ.1000"}};
    view.SetGridDocument(&doc);
    for (const auto& c : cases) {
        // Before its own file exists nothing may be found, which also shows that the files written
        // for the earlier cases are not taken for this number.
        ASSERT_EQ(nullptr, view.OpenResultFile("displ", c.Number)) << c.Number;
        NodalBlock(1, float(c.Number)).Save(doc.PathStem + c.Tail);
        // The caller owns the opened file and has to close it.
        std::FILE* file = view.OpenResultFile("displ", c.Number);
        ASSERT_NE(nullptr, file) << c.Tail;
        std::fclose(file);
    }
    // Ten is never written with two digits.
    NodalBlock(1, 0).Save(doc.PathStem + "_strain.10");
    EXPECT_EQ(nullptr, view.OpenResultFile("strain", 10));
}

TEST_F(GridViewResults, TemperatureFieldReadsEachSuperElementsOwnFile)
{
    Build(2);
    // The two names differ in case, and the values differ by file, so a superelement that read its
    // neighbour's file would be noticed.
    NodalBlock(8, 10.0f).Save(doc.PathStem + "_therm_DISPL.001");
    NodalBlock(8, 20.0f).Save(doc.PathStem + "_therm_displ.002");
    view.ShowTemperatureField();
    EXPECT_EQ(127, view.FOptions.DisplayKind);
    EXPECT_FLOAT_EQ(10.0f, Shown(0).GetElement(0)->nodes[0].value);
    EXPECT_FLOAT_EQ(20.0f, Shown(1).GetElement(0)->nodes[0].value);
    // One range spans all shown superelements, 10 from the first and 20 from the second, and not a
    // range for each.
    EXPECT_FLOAT_EQ(10.0f, view.ValueMin);
    EXPECT_FLOAT_EQ(20.0f, view.ValueMax);
    EXPECT_EQ(1, view.ColorBands.Shown);
    EXPECT_EQ(0, view.FOptions.ShowSourceModel);
}

TEST_F(GridViewResults, TemperatureFieldWithoutAFileShowsTheModelsOwnTemperatures)
{
    Build(2);
    // The two models get 30 and 40, so the fallback has to take the temperatures from each show's
    // own model.
    for (int m = 0; m < 2; ++m)
        for (CGridNode* node : doc.GetModel(m)->nodes)
            if (node != nullptr)
                node->GetOrAddTemperature(2)->value = 30.0 + 10.0 * m;
    view.ShowTemperatureField();
    EXPECT_FLOAT_EQ(30.0f, Shown(0).GetElement(0)->nodes[0].value);
    EXPECT_FLOAT_EQ(40.0f, Shown(1).GetElement(0)->nodes[0].value);
}

TEST_F(GridViewResults, MaxValueReportNamesThePointOrSaysThereIsNone)
{
    Build(1);
    std::vector<std::string> shown;
    GetViewDialogs().ShowInfo = [&](const char* text) { shown.emplace_back(text); };
    // No point in use: the user is told so, and no index -1 is reported.
    for (CShowFE* fe : Shown(0).elements)
        if (fe != nullptr)
            fe->pointCount = 0;
    view.ShowMaxValueReport();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TEXT_EQ("Нет значений в точках интегрирования видимых фрагментов.", shown[0].c_str());
    EXPECT_EQ(-1, view.FindMaxPoint().Point);
    shown.clear();

    // Setting the document again brings back the point counts zeroed above; the reference to the
    // element is taken only after that.
    view.SetGridDocument(&doc);
    CShowFE& fe = *Shown(0).GetElement(0);
    ASSERT_GE(fe.pointCount, 3);
    fe.points[2].ClearTensor();
    // Point 2 holds 50 and any other point p holds -p, so the maximum is unique and the minimum is
    // at the last point: with 8 points it is -7, written below as 1 - pointCount.
    for (int p = 0; p < fe.pointCount; ++p)
        fe.points[p].accumulated = float(p == 2 ? 50 : -p);
    fe.points[2].tensor[0] = 50.0f;
    for (int k = 0; k < 3; ++k)
        fe.points[2].position[k] = 0.25f * float(k);
    view.FOptions.FlaggedOnly = 0;
    view.ShowMaxValueReport();
    ASSERT_EQ(1u, shown.size());
    // The report counts elements and points from 1, so index 2 appears as point 3. Its principal
    // values are 50, 0, 0 because xx is the only component set.
    const std::string expectedStart = "Min/Max по точкам интегрирования для видимых фрагментов " +
                                      std::to_string(1 - fe.pointCount) +
                                      " / 50\r\nКомпоненты для максимума: 50, 0, 0, 0, 0, 0\r\n"
                                      "Главные значения: 50, 0, 0\r\n"
                                      "Номер элемента: 1, номер точки интегрирования: 3 (0,0.25,0.5)\r\n";
    // Only the beginning is compared, so the report may go on after the line with the point's
    // position.
    EXPECT_TEXT_EQ(expectedStart.c_str(), shown[0].substr(0, expectedStart.size()).c_str());
    // With FlaggedOnly the element without flag bit 0 is not evaluated.
    view.FOptions.FlaggedOnly = 2;
    fe.element->SetFlags(0);
    // A changed flag takes effect only through this call, which carries it over into the averaged
    // mark that the search goes by: 0 leaves the element out, 2 brings it in.
    view.SetEvaluationFlags();
    EXPECT_EQ(0, fe.averaged);
    EXPECT_EQ(nullptr, view.FindMaxPoint().Record);
    fe.element->SetFlags(1);
    view.SetEvaluationFlags();
    EXPECT_EQ(2, fe.averaged);
    EXPECT_EQ(2, view.FindMaxPoint().Point);
    // The handler is global and refers to a local vector, so it must be removed before that vector
    // goes out of scope.
    GetViewDialogs().ShowInfo = nullptr;
}

TEST_F(GridViewResults, AnimationFramesRunFromMinusToPlusAmplitude)
{
    // Frames count from 0 and spread evenly from -4 to 4: frame 1 of 3 lies in the middle, -4 + 8
    // * 1 / 2 = 0, and the last frame, Count - 1, reaches the full amplitude.
    const struct {
        int Frame, Count;
        float Expected;
    } cases[] = {{0, 10, -4.0f}, {9, 10, 4.0f}, {1, 3, 0.0f}, {0, 2, -4.0f}, {1, 2, 4.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.Expected, TGridView::AnimationFrameScale(c.Frame, c.Count, 4.0f))
            << c.Frame << " of " << c.Count;
}

TEST_F(GridViewResults, DisplacementsDeformOnlySuperElementsWithAFile)
{
    Build(2);
    // Only the second superelement gets a file; the first must stay undeformed and must not stop
    // the reading.
    NodalBlock(8, 0.5f).Save(doc.PathStem + "_DISPL.002");
    view.ReadDisplacements();
    EXPECT_FLOAT_EQ(0.0f, Shown(0).GetElement(0)->nodes[0].displacement.x);
    EXPECT_FLOAT_EQ(0.5f, Shown(1).GetElement(0)->nodes[0].displacement.x);
    view.FOptions.DisplayKind = 13;
    // Only the superelement that was read counts while FlaggedOnly is set.
    view.UpdateDisplacementColors();
    EXPECT_FLOAT_EQ(0.5f, view.ValueMin);
    EXPECT_FLOAT_EQ(0.5f, view.ValueMax);
    // Without the restriction the unread superelement joins in with its zero displacement, so the
    // minimum falls from 0.5 to 0.
    view.FOptions.FlaggedOnly = 0;
    view.UpdateDisplacementColors();
    EXPECT_FLOAT_EQ(0.0f, view.ValueMin);
    EXPECT_FLOAT_EQ(0.5f, view.ValueMax);
    EXPECT_EQ(1, view.ColorBands.Shown);
}

// Two nodal blocks of one hexahedron: first values 0.5, then 0.75.
ResultBytes TwoNodalBlocks()
{
    ResultBytes bytes;
    for (const float value : {0.5f, 0.75f})
        for (int i = 0; i < 8; ++i)
            bytes.Node(6, {value, 0, 0, 0, 0, 0});
    return bytes;
}

TEST_F(GridViewResults, SingleSuperElementReadersTakeTheBlockOfTheirOwnFile)
{
    Build(2);
    TwoNodalBlocks().Save(doc.PathStem + "_DISPL.002");
    TwoNodalBlocks().Save(doc.PathStem + "_EIGFORM.002");
    // Index 1 picks the second block, the one with 0.75, both for the load variant and for the
    // mode.
    view.FLoadVariant = 1;
    view.FModeIndex = 1;
    // The first argument is the superelement's number, counted from 1, so 2 fills Shown(1). A
    // missing file and a number beyond the list both give false.
    EXPECT_FALSE(view.ReadSuperElementDisplacements(1, false)); // no file
    EXPECT_FALSE(view.ReadSuperElementDisplacements(3, false)); // no such superelement
    ASSERT_TRUE(view.ReadSuperElementDisplacements(2, false));
    ASSERT_EQ(8u, Shown(1).nodalValues.size());
    EXPECT_FLOAT_EQ(0.75f, Shown(1).nodalValues[0][0]);
    EXPECT_TRUE(Shown(1).nodalValues2.empty() || Shown(1).nodalValues2[0][0] == 0.0f);
    view.FLoadVariant = 0;
    // The flag chooses the target array: false fills nodalValues, true nodalValues2. Variant 0 now
    // gives 0.5 in the second array, while the 0.75 in the first must stay.
    ASSERT_TRUE(view.ReadSuperElementDisplacements(2, true));
    ASSERT_EQ(8u, Shown(1).nodalValues2.size());
    EXPECT_FLOAT_EQ(0.5f, Shown(1).nodalValues2[7][0]);
    EXPECT_FLOAT_EQ(0.75f, Shown(1).nodalValues[0][0]); // the first array kept

    // The mode shape deforms only its own superelement, by the mode's block.
    EXPECT_FALSE(view.ReadSuperElementModeShape(1));
    // The load variant is 0 by now and the mode index is still 1, so the 0.75 shows that the block
    // is chosen by the mode and not by the variant.
    ASSERT_TRUE(view.ReadSuperElementModeShape(2));
    EXPECT_FLOAT_EQ(0.75f, Shown(1).GetElement(0)->nodes[0].displacement.x);
    EXPECT_FLOAT_EQ(0.0f, Shown(0).GetElement(0)->nodes[0].displacement.x);
    EXPECT_EQ(1, Shown(1).GetElement(0)->averaged);
    // A file too short for the mode resets the shape; the file did open.
    view.FModeIndex = 5;
    EXPECT_TRUE(view.ReadSuperElementModeShape(2));
    EXPECT_FLOAT_EQ(0.0f, Shown(1).GetElement(0)->nodes[0].displacement.x);
}

TEST_F(GridViewResults, ReactionsSkipMissingFilesButNotShortOnes)
{
    Build(2);
    TwoNodalBlocks().Save(doc.PathStem + "_REACT.002");
    view.FLoadVariant = 1;
    // A superelement without a reaction file is passed over and does not make the result false.
    EXPECT_TRUE(view.ReadReactions());
    EXPECT_TRUE(Shown(0).nodalValues2.empty() || Shown(0).nodalValues2[0][0] == 0.0f);
    ASSERT_EQ(8u, Shown(1).nodalValues2.size());
    EXPECT_FLOAT_EQ(0.75f, Shown(1).nodalValues2[0][0]);
    // Three nodes where the model has eight: the file exists but ends too early for the block, and
    // this does count as a failure.
    NodalBlock(3, 1.0f).Save(doc.PathStem + "_REACT.001");
    EXPECT_FALSE(view.ReadReactions());

    // Reinforcement: values cleared, and marked read only where a file is.
    view.FLoadVariant = 0;
    // The stress reading is there to leave 4 in the first superelement, so that the zero after the
    // reinforcement reading proves a clearing and not merely an untouched value.
    ElementBlock(Shown(0), 4.0f).Save(doc.PathStem + "_STRESS.001");
    EXPECT_FALSE(view.ReadStressResults()); // the second file is missing
    ASSERT_FLOAT_EQ(4.0f, PointXX(0, 0));
    ElementBlock(Shown(1), 1.0f).Save(doc.PathStem + "_ARMIR.002");
    EXPECT_TRUE(view.ReadReinforcement());
    EXPECT_EQ(0, Shown(0).GetElement(0)->averaged);
    EXPECT_EQ(1, Shown(1).GetElement(0)->averaged);
    EXPECT_FLOAT_EQ(0.0f, PointXX(0, 0));
}

TEST_F(GridViewResults, ElementFlagsAreWrittenOneLinePerSuperElement)
{
    Build(2);
    for (CBaseFE* element : doc.GetModel(1)->elements)
        if (element != nullptr)
            element->SetVisible(false);
    const std::string path = doc.PathStem + "_flags.txt";
    ASSERT_TRUE(view.WriteElementFlags(path));
    // Binary mode keeps the line ends as written, so the comparison also fixes them as a bare line
    // feed.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    char text[16] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    // Each element gives one digit, 1 if visible and 0 if hidden, and each superelement one line.
    EXPECT_EQ("1\n0\n", std::string(text, n));
    // The folder does not exist, so the file cannot be created and the writer has to report it.
    EXPECT_FALSE(view.WriteElementFlags(doc.PathStem + "/missing/flags.txt"));
}

} // namespace

namespace {

// The list dialog as the tests answer it.
struct TListAnswer {
    std::string Title;
    std::vector<std::string> Lines;
    // No dialog call can be told from a call without a selection: -2 means the list was never
    // opened.
    int Selected = -2;
    // The default answer -1 stands for a cancelled list; a test sets an index from 0 to choose a
    // line.
    int Answer = -1;
    void Install()
    {
        // The handler captures this object's address, so the object must stay where it is until
        // the destructor takes the handler out again.
        GetViewDialogs().ChooseLine = [this](const char* title, const std::vector<std::string>& lines, int selected) {
            Title = title;
            Lines = lines;
            Selected = selected;
            return Answer;
        };
    }
    ~TListAnswer() { GetViewDialogs().ChooseLine = nullptr; }
};

TEST_F(GridViewResults, LoadStepListChoosesTheStepOfTheReading)
{
    Build(1);
    doc.CalcOptions.kind = 5;
    doc.StepNumbers = {3, 7, 12};
    doc.LoadParameters = {0.25f, 0.5f, 1.0f};
    // Nesting puts the innermost block first, so steps 0, 1 and 2 start from 3, 2 and 1. Choosing
    // step 2 must therefore give 1 at point 0.
    ElementBlock(Shown(0), 1.0f, ElementBlock(Shown(0), 2.0f, ElementBlock(Shown(0), 3.0f)))
        .Save(doc.PathStem + "_stress.001");
    view.FOptions.DisplayKind = 67;
    view.FLoadStep = 1;
    TListAnswer list;
    list.Install();
    view.ChooseLoadStep();
    EXPECT_TEXT_EQ("Выбор шага по нагрузке", list.Title.c_str());
    EXPECT_EQ((std::vector<std::string>{"    3.   0.2500", "    7.   0.5000", "   12.   1.0000"}), list.Lines);
    EXPECT_EQ(1, list.Selected);
    EXPECT_EQ(1, view.FLoadStep) << "a cancelled list changes nothing";
    list.Answer = 2;
    view.ChooseLoadStep();
    EXPECT_EQ(2, view.FLoadStep);
    EXPECT_FLOAT_EQ(1.0f, PointXX(0, 0)) << "block 0 + 2";
}

TEST_F(GridViewResults, ModeListShowsOrAnimatesTheChosenMode)
{
    Build(1);
    ResultBytes frequencies;
    // The file gives circular frequencies: 6.2831853 rad/s divided by 2 pi is the 1.0000 Hz of the
    // first line.
    frequencies.Int(2).Int(0).Float(6.2831853f).Float(12.566371f);
    frequencies.Save(doc.PathStem + ".F13");
    NodalBlock(8, 1.0f).Save(doc.PathStem + "_EIGFORM.001");
    ResultBytes two = NodalBlock(8, 1.0f);
    // The blocks follow each other without a separator, so joining the bytes makes a file of two
    // modes with displacements 1 and 2.
    two.bytes += NodalBlock(8, 2.0f).bytes;
    two.Save(doc.PathStem + "_EIGFORM.001");
    TListAnswer list;
    list.Install();
    list.Answer = 1;
    view.ChooseModeShape(false);
    EXPECT_TEXT_EQ("Выбор частоты", list.Title.c_str());
    ASSERT_EQ(2u, list.Lines.size());
    EXPECT_TEXT_EQ("    1.   6.2832 рад/с (   1.0000 Гц )", list.Lines[0].c_str());
    EXPECT_EQ(1, view.FModeIndex);
    EXPECT_EQ(126, view.FOptions.DisplayKind);
    EXPECT_FLOAT_EQ(2.0f, Shown(0).GetElement(0)->nodes[0].displacement.x);
    EXPECT_FALSE(view.IsAnimating());
    // The same choice with the flag set animates the mode: the kind becomes 125 instead of 126,
    // and the amplitude comes from the show's automatic scale.
    view.ChooseModeShape(true);
    EXPECT_EQ(125, view.FOptions.DisplayKind);
    EXPECT_FLOAT_EQ(view.FShow.ComputeAutoScale(), view.AnimationAmplitude);
}

TEST_F(GridViewResults, AVideoKeepsTheRangeWhileFramesRescaleIt)
{
    Build(1);
    view.FOptions.DisplayKind = 13;
    // Nodes and face centres are all set to 5 and a single node to 10, so the range of the values
    // is exactly 5 to 10.
    for (CShowNode& n : Shown(0).GetElement(0)->nodes)
        n.value = 5.0f;
    for (CShowNode& n : Shown(0).GetElement(0)->faceCentres)
        n.value = 5.0f;
    Shown(0).GetElement(0)->nodes[1].value = 10.0f;
    Shown(0).SetAllElementsMode(1);
    view.FOptions.RangeOverSteps = 1;
    for (const bool recording : {true, false}) {
        // The bands are reset to 0 to 1 on each pass. While recording they must stay so, otherwise
        // the colours would change meaning between frames; without recording they move to 5 to 10.
        // ValueMin is computed in both cases.
        view.ColorBands.Build(0.0f, 1.0f, 5);
        view.Recording = recording;
        view.UpdateLegend();
        EXPECT_FLOAT_EQ(recording ? 0.0f : 5.0f, view.ColorBands.Bounds[0]) << recording;
        EXPECT_FLOAT_EQ(recording ? 1.0f : 10.0f, view.ColorBands.Bounds[view.ColorBands.Count]) << recording;
        EXPECT_FLOAT_EQ(5.0f, view.ValueMin);
    }
    view.Recording = false;
}

TEST_F(GridViewResults, FramesAreCountedBySeriesOrByLoadSteps)
{
    Build(1);
    TOrvElementFake fitting;
    doc.Fitting = &fitting;
    doc.StepNumbers = {1, 2, 3, 4};
    int asked = -1;
    GetViewDialogs().SaveFileName = [](const char*, const char*, const char*, std::string& name) {
        name = "frames.bmp";
        return true;
    };
    // The handler notes the frame count offered and then cancels by returning false, so the test
    // learns the count without any frames being made.
    GetViewDialogs().AskAnimation = [&](TAnimationChoice& choice) {
        asked = choice.Count;
        EXPECT_EQ(choice.Count, choice.Last);
        EXPECT_EQ(1, choice.First);
        return false;
    };
    view.FOptions.DisplayKind = 77;
    view.GridSaveFramesExecute();
    EXPECT_EQ(4, asked) << "a fitting without a series: the load steps";
    // Once the fitting has a series its six items take precedence over the four load steps, for
    // the video command as for the saved frames.
    fitting.HasSeries = true;
    fitting.SeriesValues = {1, 2, 3, 4, 5, 6};
    view.GridCreateAviExecute();
    EXPECT_EQ(6, asked);
    GetViewDialogs().SaveFileName = nullptr;
    GetViewDialogs().AskAnimation = nullptr;
}

TEST_F(GridViewResults, SeriesFramesShowTheFittingsItems)
{
    Build(1);
    TOrvElementFake fitting;
    fitting.HasSeries = true;
    fitting.SeriesValues = {1, 2, 3};
    doc.Fitting = &fitting;
    view.FOptions.DisplayKind = 77;
    // The step is an index from 0 into the series; the fitting is asked for that item, and the
    // load's GroupIndex becomes one more, 3 for item 2.
    view.ShowStep(2);
    EXPECT_EQ(std::vector<int>{2}, fitting.ShownItems);
    EXPECT_EQ(2, fitting.GetCurrentItem());
    EXPECT_EQ(4, fitting.Load1.FactorSource);
    EXPECT_EQ(3, fitting.Load1.GroupIndex);
}

TEST_F(GridViewResults, StepFramesOfAPlasticityRunReadTheirStep)
{
    Build(1);
    doc.CalcOptions.kind = 5;
    doc.StepNumbers = {1, 2};
    // Step 0 starts from 2 and step 1 from 1, so the 1 expected at point 0 shows that the frame
    // read its own step.
    ElementBlock(Shown(0), 1.0f, ElementBlock(Shown(0), 2.0f)).Save(doc.PathStem + "_stress.001");
    view.FOptions.DisplayKind = 67;
    view.ShowStep(1);
    EXPECT_EQ(1, view.FLoadStep);
    EXPECT_FLOAT_EQ(1.0f, PointXX(0, 0));
}

TEST_F(GridViewResults, UnmarkedElementsAreHiddenAndTheFittingsModelIsChosen)
{
    Build(3);
    // All elements already have bit 0; the added bit with value 4 is what makes this one the
    // marked element that stays shown.
    doc.GetModel(1)->elements[0]->SetFlags(1 | 4);
    view.HideUnmarkedElements();
    EXPECT_FALSE(Shown(0).GetElement(0)->IsShown());
    EXPECT_TRUE(Shown(1).GetElement(0)->IsShown());
    EXPECT_FALSE(Shown(2).GetElement(0)->IsShown());
    EXPECT_TRUE(doc.IsModified());

    TOrvElementFake fitting;
    auto* own = new CGridModel(&doc);
    fitting.AddModel(own);
    auto* second = new CGridModel(&doc);
    fitting.AddModel(second);
    doc.Fitting = &fitting;
    // A copy of the list is kept, to be compared after both selections.
    const std::vector<CGridModel*> listed = doc.GetModels();
    // The chosen model is put into the first show and the other shows are hidden, without touching
    // the document's list.
    view.SelectFittingModel(0);
    EXPECT_EQ(own, Shown(0).GetModel());
    EXPECT_TRUE(Shown(0).IsVisible());
    EXPECT_FALSE(Shown(1).IsVisible());
    EXPECT_FALSE(Shown(2).IsVisible());
    // The document's list, which owns the models and from which a rebuild
    // of the fitting takes each of its own out, stays as it was.
    view.SelectFittingModel(1);
    EXPECT_EQ(second, Shown(0).GetModel());
    EXPECT_EQ(listed, doc.GetModels());
}

TEST_F(GridViewResults, StepRangeWidensOverTheStepsUnlessCancelled)
{
    Build(1);
    doc.CalcOptions.kind = 5;
    doc.StepNumbers = {1, 2, 3};
    // With rise 0 each step has one value throughout: 4, 10 and 1 for steps 0, 1 and 2. The
    // maximum lies in the middle step and the minimum in the last, so all three have to be read to
    // get 1 to 10.
    ElementBlock(Shown(0), 1.0f, ElementBlock(Shown(0), 10.0f, ElementBlock(Shown(0), 4.0f, {}, 0.0f), 0.0f), 0.0f)
        .Save(doc.PathStem + "_stress.001");
    view.FOptions.DisplayKind = 67;
    view.FOptions.RangeOverSteps = 1;
    view.FOptions.ScaleOverSteps = 0;
    view.FOptions.FlaggedOnly = 0;
    view.FOptions.AxesMode = 1;
    // Being static, the vector can be used in a lambda without captures; it is cleared first
    // because it would keep its content if the test ran again in the same process.
    static std::vector<std::string> stages;
    stages.clear();
    ProgressCallback = [](const char*, const char* text, int32_t, int32_t) -> int32_t {
        stages.emplace_back(text);
        // A nonzero return lets the search go on; the second callback returns 0, which cancels it.
        return 1;
    };
    // Steps 0 to 2 by 1, both ends included, make three progress reports, the last one reading "2
    // из 2".
    EXPECT_TRUE(view.FindStepRange(0, 2, 1));
    EXPECT_FLOAT_EQ(1.0f, view.ValueMin);
    EXPECT_FLOAT_EQ(10.0f, view.ValueMax);
    EXPECT_FLOAT_EQ(10.0f, view.ColorBands.Bounds[view.ColorBands.Count]);
    ASSERT_EQ(3u, stages.size());
    EXPECT_TEXT_EQ("Шаг по нагрузке 2 из 2", stages[2].c_str());
    ProgressCallback = [](const char*, const char*, int32_t, int32_t) -> int32_t { return 0; };
    // Fresh bands from 0 to 1 make it visible that a cancelled search leaves them alone: the upper
    // bound must still be 1 and not 10.
    view.ColorBands.Build(0.0f, 1.0f, 5);
    EXPECT_FALSE(view.FindStepRange(0, 2, 1));
    EXPECT_FLOAT_EQ(1.0f, view.ColorBands.Bounds[view.ColorBands.Count]);
    ProgressCallback = nullptr;
}

// The progress window stands while the fitting loads the action's results,
// whether they load or not; what cannot be read falls back to materials.
TEST_F(GridViewResults, SeismicStrengthShowsTheProgressWindowAndFallsBackToMaterials)
{
    Build(1);
    RecordingShell shell;
    doc.Shell = &shell;
    TOrvElementFake fitting;
    doc.Fitting = &fitting;
    // This number is handed to the fitting as the action to load, once per pass, hence the two
    // entries of 2 at the end.
    view.FLoadFactors.SelectionWord2 = 2;
    for (const bool loaded : {false, true}) {
        shell.calls.clear();
        fitting.SeismicLoaded = loaded;
        // The failed first pass leaves kind 3 behind, so the kind is set anew for each pass.
        view.FOptions.DisplayKind = 131;
        view.ShowSeismicStrength();
        EXPECT_EQ(loaded ? 131 : 3, view.FOptions.DisplayKind);
        // The window must be closed after a failed loading too, so both passes expect the same
        // pair of calls.
        EXPECT_EQ((std::vector<std::string>{"progress:Выполняется", "closed"}), shell.calls) << loaded;
    }
    EXPECT_EQ((std::vector<int>{2, 2}), fitting.SeismicActions);
    // The shell is a local object and goes before the fixture's document does, so the document
    // must not keep its address.
    doc.Shell = nullptr;
}

} // namespace
