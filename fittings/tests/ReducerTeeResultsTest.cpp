// The reducer's six and the tee's ten unit components over their four
// variant files, summed into the four images of the part model with each
// image's signs, on a box of two hexahedra.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "GridDoc.h"
#include "OrvFittings.h"
#include "Show.h"
#include "ShowFixtures.h"

namespace {

// Runs one fitting through its result files. WriteVariant writes unit results under doc.PathStem,
// the fitting reads them back and sums them into the images of show, and Stress and Displacement
// pick one number out of an image. The files a test needs must be written before it calls the
// fitting.
template <class Fitting>
struct TPartResults : testing::Test {
    TPartResults()
    {
        EXPECT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        doc.PathStem = TempStem("part");
        show.emplace(&doc);
        // With the image the show starts with, these make the four that the tests index 0 to 3.
        for (int i = 0; i < 3; ++i)
            show->AddModel(doc.GetFirstModel());
        EXPECT_TRUE(source.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        auto* model = new CGridModel(&doc);
        model->TakeContents(*source.GetFirstModel());
        fitting.AddModel(model);
        fitting.Document = &doc;
    }
    // Blocks of unit value first, first + 1, ...; the solver's capitals.
    void WriteVariant(const char* suffix, int first, int blocks)
    {
        CShowSE& part = *show->GetAt(0);
        // One stress record per result point of both elements, then one displacement record per
        // node, repeated for each block. Image 0 supplies the counts.
        const int points = part.GetElement(0)->pointCount + part.GetElement(1)->pointCount;
        ResultBytes stress, displ;
        for (int b = 0; b < blocks; ++b) {
            // For ("_as", 7, 2) block 0 holds 7 and block 1 holds 8, so a value read back names
            // its component.
            const float u = static_cast<float>(first + b);
            for (int p = 0; p < points; ++p) {
                const float local[3] = {0.0f, 0.0f, 0.0f};
                // The six entries differ, so one taken from the wrong place changes the number.
                // The first is u itself, which makes sums at component 0 easy to follow.
                const float c[6] = {u, 2 * u, 3 * u, 4 * u, 5 * u, 6 * u};
                stress.Point(local, c);
            }
            for (int n = 0; n < part.nodeCount; ++n)
                displ.Node(0, {u, -u, 0, 0, 0, 0});
        }
        stress.Save(doc.PathStem + suffix + "_STRESS.001");
        displ.Save(doc.PathStem + suffix + "_DISPL.001");
    }
    float Stress(int image, int component) const
    {
        // Element 1 comes second in the file, so this value is right only if the reader has
        // stepped past all points of element 0.
        return show->GetAt(image)->GetElement(1)->points[0].tensor[component];
    }
    float Displacement(int image) const
    {
        const CShowSE& part = *show->GetAt(image);
        // An image whose shapes were reset has no nodal values and reads as 0.
        return part.nodalValues.empty() ? 0.0f : part.nodalValues[0][0];
    }

    // Members are destroyed in reverse order, so fitting and show go before the documents they
    // were given pointers to. The show is optional because it is built only after doc has its box.
    TGridDoc doc;
    TGridDoc source;
    std::optional<CShow> show;
    Fitting fitting;
};

using TReducerResults = TPartResults<TOrvReducer>;
using TTeeResults = TPartResults<TOrvTroinik>;

TEST_F(TReducerResults, TheSixComponentsAddUpWithEachImagesSigns)
{
    // "_ss" 1, 2, 3; "_sa" 4; "_as" 5; "_aa" 6.
    WriteVariant("_ss", 1, 3);
    WriteVariant("_sa", 4, 1);
    WriteVariant("_as", 5, 1);
    WriteVariant("_aa", 6, 1);
    const float ones[6] = {1, 1, 1, 1, 1, 1};
    // With no load the factors apply as given, so image 0 gets 1 + 2 + ... + 6 = 21.
    ASSERT_TRUE(fitting.CombineDisplacements(nullptr, ones, *show));
    // Image 3 (x and z) is ss - sa - as + aa.
    const float displacements[4] = {21.0f, 6 + 4 - 5 - 6, 6 - 4 - 5 + 6, 6 - 4 + 5 - 6};
    // A mirror in x turns the sign of "_as" and "_aa", a mirror in z that of "_sa" and "_aa";
    // under both, "_aa" turns twice and stays positive. The sums are 21, -1, 3 and 1.
    for (int image = 0; image < 4; ++image)
        EXPECT_FLOAT_EQ(displacements[image], Displacement(image)) << image;

    ASSERT_EQ(1, fitting.CombineStresses(nullptr, ones, *show, false, false));
    EXPECT_FLOAT_EQ(21.0f, Stress(0, 0));
    const struct {
        int image, component;
        float sum;
    } stresses[] = {
        {1, 0, -1.0f}, {2, 0, 3.0f}, {3, 0, 1.0f}, {1, 3, 1.0f}, {2, 4, 3.0f}, {3, 5, -1.0f},
    };
    // Image 0's own value is scaled by sum / 21. Shears have further signs: mirrored in x,
    // component 3 gives 1 where component 0 gives -1; mirrored in z, component 5 gives -1 instead
    // of 1; mirrored in both, component 4 keeps 3.
    for (const auto& c : stresses)
        EXPECT_FLOAT_EQ(Stress(0, c.component) * c.sum / 21.0f, Stress(c.image, c.component))
            << c.image << " " << c.component;

    // A case weighs the pressure by its own; the switches pick components.
    STAC_LOAD2 load;
    load.FactorSource = 2;
    load.Pressure = 3.0f;
    // Index 3 goes with the single component of "_sa". Unequal ends tell the mean, 3, from either
    // end alone.
    load.End(0)[3] = 2.0f;
    load.End(1)[3] = 4.0f;
    const float pressureAndMoment[6] = {1, 0, 0, 1, 0, 0};
    // Drops the earlier sums, so the values checked next come from this call.
    for (int i = 0; i < 4; ++i)
        show->GetAt(i)->ClearPointValues();
    ASSERT_EQ(1, fitting.CombineStresses(&load, pressureAndMoment, *show, false, false));
    // 3 * 1 + the mean moment (2 + 4) / 2 times 4.
    EXPECT_FLOAT_EQ(15.0f, Stress(0, 0));
    // Image 2 takes "_sa" with a minus, so only the moment turns: 3 - 12 = -9.
    EXPECT_FLOAT_EQ(3.0f - 12.0f, Stress(2, 0));
}

TEST_F(TReducerResults, AMissingVariantFileFailsEveryReader)
{
    // "_aa" is left out, so the stem must be one where no such file exists yet.
    WriteVariant("_ss", 1, 3);
    WriteVariant("_sa", 4, 1);
    WriteVariant("_as", 5, 1);
    // The reader takes plain pointers, one per component; owned keeps the parts alive while they
    // are used.
    std::vector<std::unique_ptr<CShowSE>> owned;
    std::vector<CShowSE*> parts;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<CShowSE>(doc.GetFirstModel()));
        parts.push_back(owned.back().get());
    }
    const float ones[6] = {1, 1, 1, 1, 1, 1};
    // One missing file makes the result 0, not the count of the five components that could be
    // read.
    EXPECT_EQ(0, fitting.ReadStressResults(parts, doc.PathStem.c_str()));
    EXPECT_EQ(0, fitting.CombineStresses(nullptr, ones, *show, false, false));
    EXPECT_FALSE(fitting.CombineDisplacements(nullptr, ones, *show));
    // The deformed shapes stay reset.
    EXPECT_FLOAT_EQ(0.0f, Displacement(0));
    // Without component 5 the file is not needed.
    const float noFive[6] = {1, 1, 1, 1, 1, 0};
    EXPECT_TRUE(fitting.CombineDisplacements(nullptr, noFive, *show));
    WriteVariant("_aa", 6, 1);
    // The same fitting succeeds once the file is there, so the earlier failure is not remembered.
    ASSERT_EQ(6, fitting.ReadStressResults(parts, doc.PathStem.c_str()));
    // Parts follow the components across the files: index 2 is the third block of "_ss", index 4
    // the only block of "_as".
    EXPECT_FLOAT_EQ(3.0f, parts[2]->GetElement(1)->points[0].tensor[0]);
    EXPECT_FLOAT_EQ(5.0f, parts[4]->GetElement(1)->points[0].tensor[0]);
}

TEST_F(TReducerResults, TheImagesAreMirroredInXThenXAndZThenZ)
{
    CShow target(&doc);
    fitting.ShowResults(target);
    ASSERT_EQ(4, target.GetCount());
    const CVector3D scales[4] = {{1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scales[i].x, target.GetAt(i)->scale.x) << i;
        EXPECT_EQ(scales[i].z, target.GetAt(i)->scale.z) << i;
    }
    TOrvTroinik tee;
    auto* model = new CGridModel(&doc);
    model->TakeContents(*source.GetFirstModel());
    tee.AddModel(model);
    // Shown into the same target, the tee must replace the reducer's images, so the count stays 4.
    // Its second and fourth images are swapped against the reducer's, so a sign table written for
    // one fitting does not suit the other.
    tee.ShowResults(target);
    ASSERT_EQ(4, target.GetCount());
    const CVector3D teeScales[4] = {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(teeScales[i].x, target.GetAt(i)->scale.x) << i;
        EXPECT_EQ(teeScales[i].z, target.GetAt(i)->scale.z) << i;
    }
}

TEST_F(TTeeResults, TheTenComponentsAddUpWithEachImagesSigns)
{
    // "_ss" 1 to 5, "_sa" 6, "_as" 7 and 8, "_aa" 9 and 10.
    WriteVariant("_ss", 1, 5);
    WriteVariant("_sa", 6, 1);
    WriteVariant("_as", 7, 2);
    WriteVariant("_aa", 9, 2);
    const float ones[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(fitting.CombineDisplacements(nullptr, ones, *show));
    // The files sum to 15, 6, 7 + 8 = 15 and 9 + 10 = 19, which gives 55, 5, 13 and -13.
    const float displacements[4] = {55.0f, 15 - 6 + 15 - 19, 15 - 6 - 15 + 19, 15 + 6 - 15 - 19};
    for (int image = 0; image < 4; ++image)
        EXPECT_FLOAT_EQ(displacements[image], Displacement(image)) << image;
    ASSERT_EQ(1, fitting.CombineStresses(nullptr, ones, *show, false, false));
    EXPECT_FLOAT_EQ(55.0f, Stress(0, 0));
    // Image 2 (z): the shear of its second factor: ss +1, sa -1, as +1, aa -1.
    EXPECT_FLOAT_EQ(Stress(0, 3) * (15 - 6 + 15 - 19) / 55.0f, Stress(1, 3));
    // Image 4 (x), its fourth factor: ss +1, sa +1, as -1, aa -1.
    EXPECT_FLOAT_EQ(Stress(0, 5) * (15 + 6 - 15 - 19) / 55.0f, Stress(3, 5));

    std::vector<std::unique_ptr<CShowSE>> owned;
    std::vector<CShowSE*> parts;
    for (int i = 0; i < 10; ++i) {
        owned.push_back(std::make_unique<CShowSE>(doc.GetFirstModel()));
        parts.push_back(owned.back().get());
    }
    ASSERT_EQ(10, fitting.ReadStressResults(parts, doc.PathStem.c_str()));
    // Index 7 is the second block of "_as" and index 9 the second of "_aa", so blocks after the
    // first are found too.
    EXPECT_FLOAT_EQ(8.0f, parts[7]->GetElement(1)->points[0].tensor[0]);
    EXPECT_FLOAT_EQ(10.0f, parts[9]->GetElement(1)->points[0].tensor[0]);
}

// The view shows the case its caption names and the load dialog edits, the
// model load, not the static list's case it was started from.
template <class Fitting>
void ShowsItsModelLoad(TPartResults<Fitting>& t)
{
    // The tee's set of files serves the reducer as well, since only the first component is
    // switched on below.
    t.WriteVariant("_ss", 1, 5);
    t.WriteVariant("_sa", 6, 1);
    t.WriteVariant("_as", 7, 2);
    t.WriteVariant("_aa", 9, 2);
    using Load = typename Fitting::StaticLoad;
    auto stage = std::make_unique<Load>();
    stage->FactorSource = 3;
    stage->Pressure = 3.0f;
    // This case would show 3, so the rows expecting 1 and 2 prove that the model load is used
    // instead.
    t.fitting.StaticLoads.push_back(std::move(stage));
    const float pressureOnly[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        int source;
        float pressure, shown;
    } cases[] = {{1, 5.0f, 1.0f}, {2, 2.0f, 2.0f}, {3, 3.0f, 3.0f}};
    // Source 1 ignores the pressure of 5 and shows the unit value 1; sources 2 and 3 multiply it
    // by the load's pressure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        t.fitting.ModelLoad.FactorSource = c.source;
        t.fitting.ModelLoad.Pressure = c.pressure;
        ASSERT_EQ(&t.fitting.ModelLoad, t.fitting.GetCurrentLoad());
        ASSERT_TRUE(t.fitting.ShowResultItem(0, pressureOnly, *t.show, false, false));
        // Block 0 of "_ss" holds 1 in its first component, the pressure's.
        EXPECT_FLOAT_EQ(c.shown, t.Stress(0, 0));
        EXPECT_FLOAT_EQ(c.shown, t.Displacement(0));
    }
}

TEST_F(TReducerResults, TheShownCaseIsTheModelLoad) { ShowsItsModelLoad(*this); }
TEST_F(TTeeResults, TheShownCaseIsTheModelLoad) { ShowsItsModelLoad(*this); }

} // namespace
