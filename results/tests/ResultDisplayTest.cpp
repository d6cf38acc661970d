// Display values, relative stresses and seismic margins on the fixture's model.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "Armature.h"
#include "Compense.h"
#include "Cp1251Assert.h"
#include "Ground.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "TextError.h"

namespace {

// Adds element access and pipe sizes to the shared fixture. The tests below mostly write stresses,
// forces or displacements straight into a result object, call one fill or compute method, and read
// the display fields of the elements back, so no result file is needed.
class ResultDisplayTest : public ResultFixture {
protected:
    // The base SetUp runs first because the loop walks the document's runs. The cast gives null
    // for segments that are no TPipe, so just the pipes get Dh = 100, and the geometry is updated
    // after the sizes of a run are set.
    void SetUp() override
    {
        ResultFixture::SetUp();
        for (TSuperElement* run : document.GetRuns()) {
            for (TSegment* segment : run->GetSegments())
                if (auto* pipe = dynamic_cast<TPipe*>(segment))
                    pipe->Dh = 100.0f;
            run->UpdateGeometry();
        }
    }
    // Run 2 is one element (10 in the model) from node 3 to node 7.
    static TElementResult& Element(CResult& result, int run, int element)
    {
        // Both indexes count from zero: run 1, element 0 is the single element of run 2. The
        // result is a reference, so a test can write through it. A negative index would wrap to a
        // huge one in the casts.
        return result.RunResults[static_cast<std::size_t>(run)].Elements[static_cast<std::size_t>(element)];
    }
};

// Point i of a run lies between elements i - 1 and i. Run 1 has ten elements and so points 0 to
// 10, and setting a point has to reach both elements that meet there.
TEST_F(ResultDisplayTest, PointDisplayValuesAndTheirPairs)
{
    TTestResults results(&document);
    TRunResult& run = results.RunResults[0];
    run.SetPointDisplayValue(0, 1.0f);
    run.SetPointDisplayValue(4, 2.0f);
    run.SetPointDisplayValue(10, 3.0f);
    float left = 0.0f, right = 0.0f;
    // Point 0 has no element before it, so its one value comes back as both left and right. Point
    // 10, the last, does the same from the other side.
    ASSERT_TRUE(results.GetPointDisplayValues(0, 0, left, right));
    EXPECT_EQ(1.0f, left);
    EXPECT_EQ(1.0f, right);
    ASSERT_TRUE(results.GetPointDisplayValues(0, 4, left, right));
    // Point 4 is also the end of element 3, so the value must have been written there as well as
    // at the start of the next element.
    EXPECT_EQ(2.0f, run.Elements[3].EndDisplay);
    EXPECT_EQ(2.0f, left);
    EXPECT_EQ(2.0f, right);
    ASSERT_TRUE(results.GetPointDisplayValues(0, 10, left, right));
    EXPECT_EQ(3.0f, left);
    EXPECT_EQ(3.0f, right);
    // Ten elements end at point 10, so point 11 has no value and the call reports false.
    EXPECT_FALSE(results.GetPointDisplayValues(0, 11, left, right));
    EXPECT_FALSE(results.GetPointDisplayValues(2, 0, left, right));  // a run without elements

    results.RunResults[0].Displacements[2] = TSixValues{{3.0f, 4.0f, 0.0f, 0.5f, 0.6f, 0.7f}};
    CResult target(&document);
    // The third argument picks the quantity: 0 is the length of the translation, here sqrt(3 x 3 +
    // 4 x 4) = 5. Point 2 is the end of element 1 and the start of element 2, so both show it.
    results.FillDisplayFromDisplacements(target, 0, 0, false, false);
    EXPECT_FLOAT_EQ(5.0f, Element(target, 0, 1).EndDisplay);
    EXPECT_FLOAT_EQ(5.0f, Element(target, 0, 2).StartDisplay);
    // Components count from 1 while the array counts from 0, so component 5 is the value at index
    // 4, 0.6.
    results.FillDisplayFromDisplacements(target, 0, 5, false, false);
    EXPECT_FLOAT_EQ(0.6f, Element(target, 0, 2).StartDisplay);
    // Along the run's X axis the run frame turns X into its third axis.
    results.FillDisplayFromDisplacements(target, 0, 3, true, false);
    // The sign depends on which way the run's third axis points, so just the size is checked.
    EXPECT_FLOAT_EQ(3.0f, std::fabs(Element(target, 0, 2).StartDisplay));

    Element(results, 0, 4).StartForces[4] = 7.0f;
    Element(results, 0, 4).EndForces[4] = 8.0f;
    // Force components count from 1 too: 5 reads index 4 of StartForces and EndForces.
    results.FillDisplayFromForces(5);
    EXPECT_EQ(7.0f, Element(results, 0, 4).StartDisplay);
    EXPECT_EQ(8.0f, Element(results, 0, 4).EndDisplay);
    // There are six components, so 7 selects none and the display keeps the 8 of the call before.
    results.FillDisplayFromForces(7);
    EXPECT_EQ(8.0f, Element(results, 0, 4).EndDisplay);
    results.ClearElementTail();
    EXPECT_EQ(0.0f, Element(results, 0, 4).EndDisplay);
}

// The relative display divides a stress by its allowable, and the last argument decides whether a
// tee's own ratio replaces the value of the element ends at its node.
TEST_F(ResultDisplayTest, StressesRelativeOrNotAndTheTeeModes)
{
    TTestResults results(&document);
    CResult target(&document);
    Element(results, 0, 0).StartStress = 50.0f;  // no allowable: the stress itself
    Element(results, 1, 0).StartStress = 90.0f;
    Element(results, 1, 0).StartAllowable = 100.0f;
    // Element 0 of run 1 has a zero allowable, so it shows 50 even in relative mode instead of
    // dividing by zero. The element of run 2 shows 90 / 100 = 0.9.
    results.FillDisplayFromStresses(target, true, 2);
    EXPECT_FLOAT_EQ(50.0f, Element(target, 0, 0).StartDisplay);
    EXPECT_FLOAT_EQ(0.9f, Element(target, 1, 0).StartDisplay);
    results.FillDisplayFromStresses(target, false, 2);
    EXPECT_FLOAT_EQ(90.0f, Element(target, 1, 0).StartDisplay);

    // The tee at node 3, where run 2 starts, at 0.8 of its allowable.
    results.Tees[0].Value = 80.0f;
    results.Tees[0].Allowable = 100.0f;
    // The tee values are written by hand here, so the flag that says they exist is set by hand
    // too.
    results.HasTeeValues = true;
    struct Case {
        int mode;
        float shown;
    };
    // Modes 0 and 1 put the tee's 80 / 100 = 0.8 in place of the element's 0.9, although it is the
    // smaller one: the tee replaces the value, no maximum is taken. Modes -1 and 3 leave the 0.9.
    for (const Case& c : {Case{-1, 0.9f}, Case{1, 0.8f}, Case{0, 0.8f}, Case{3, 0.9f}}) {
        results.FillDisplayFromStresses(target, true, c.mode);
        EXPECT_FLOAT_EQ(c.shown, Element(target, 1, 0).StartDisplay) << c.mode;
    }
    // Run 1 ends at node 3: its last element's end takes the tee too.
    results.FillDisplayFromStresses(target, true, 0);
    EXPECT_FLOAT_EQ(0.8f, Element(target, 0, 9).EndDisplay);

    // A target laid out for a model of other run lengths is refused whole.
    first->AddSection(new TSection());
    // Built after the section was added, so it is laid out for the longer run, while results still
    // has the old length. The fill must throw on this mismatch, since the two no longer pair up
    // element by element.
    CResult longer(&document);
    EXPECT_THROW_TEXT(results.FillDisplayFromStresses(longer, true, 0), "Несовпадение длины участков");
}

// FLT_MAX in a display field marks an end with nothing to show, which keeps it apart from a true
// zero. The stress mark goes to the valve in run 2 and leaves run 1 at 0.
TEST_F(ResultDisplayTest, ElementsWithoutValueToShow)
{
    TSection* valveStart = document.GetRuns().At(1)->GetSection(0);
    // DetachSegment hands the old segment over to the caller, which deletes it before the valve
    // takes its place. The segment list is rebuilt before the results object is made, because its
    // elements refer to the segments of the document.
    delete valveStart->DetachSegment();
    SetSegment(valveStart, new TArmature());
    document.GetRuns().At(1)->RebuildSegmentList();
    TTestResults results(&document);
    results.MarkUnstressedSegments();
    EXPECT_EQ(FLT_MAX, Element(results, 1, 0).StartDisplay);
    EXPECT_EQ(FLT_MAX, Element(results, 1, 0).EndDisplay);
    for (const TElementResult& element : results.RunResults[0].Elements)
        EXPECT_EQ(0.0f, element.StartDisplay);

    // No segment lies in soil: every one is marked for the coating stresses.
    results.ClearElementTail();
    // The display was cleared just before, so the FLT_MAX found below comes from this call and not
    // from the earlier marking.
    results.MarkSegmentsWithoutCoating(true);
    for (const TElementResult& element : results.RunResults[0].Elements)
        EXPECT_EQ(FLT_MAX, element.EndDisplay);
}

// With CalcStress 0 the joint is marked with FLT_MAX, with 1 it keeps its display value of 0.
TEST_F(ResultDisplayTest, ExpansionJointsShowNoStressOnlyWithoutTheirStressCalculation)
{
    TSection* start = document.GetRuns().At(1)->GetSection(0);
    delete start->DetachSegment();
    auto* joint = new TCompense();
    SetSegment(start, joint);
    document.GetRuns().At(1)->RebuildSegmentList();
    for (const std::int32_t calc : {0, 1}) {
        SCOPED_TRACE(calc);
        joint->CalcStress = calc;
        // A new object for each pass, so the mark set with CalcStress 0 cannot carry over into the
        // pass with 1.
        TTestResults results(&document);
        results.MarkUnstressedSegments();
        EXPECT_EQ(calc == 0 ? FLT_MAX : 0.0f, Element(results, 1, 0).StartDisplay);
    }
}

// Only segments in soil can escape the mark, and then by coating type. Type 0 is marked even
// without the flag, type 2 is marked just when onlyType1 is set, and type 1 stays unmarked with
// the flag set.
TEST_F(ResultDisplayTest, SegmentsInSoilKeepTheirCoatingStressesByCoatingType)
{
    TSection* start = document.GetRuns().At(1)->GetSection(0);
    Put<TGround>(start);
    struct TCase {
        std::int32_t coating;
        bool onlyType1;
        bool marked;
    } cases[] = {{0, false, true}, {2, true, true}, {2, false, false}, {1, true, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coating << " " << c.onlyType1);
        start->GetSegment()->TypeIso = c.coating;
        TTestResults results(&document);
        results.MarkSegmentsWithoutCoating(c.onlyType1);
        EXPECT_EQ(c.marked ? FLT_MAX : 0.0f, Element(results, 1, 0).EndDisplay);
        // Run 1 has no soil: marked whatever the type.
        EXPECT_EQ(FLT_MAX, Element(results, 0, 0).EndDisplay);
    }
}

// The classes come back as bits that add up over the elements, and the scale follows from the
// largest displacement of the model.
TEST_F(ResultDisplayTest, ClassesOfDisplayValuesAndTheDisplacementScale)
{
    TTestResults results(&document);
    for (TElementResult& element : results.RunResults[0].Elements)
        element.StartDisplay = 2.0f;
    // At this point the elements show 2 or 0, and neither value may set bit 2 or bit 4. Bit 1 is
    // masked out and left unchecked.
    EXPECT_EQ(0, results.ClassifyDisplayValues() & 6);
    Element(results, 0, 1).StartDisplay = 0.5f;
    EXPECT_EQ(3, results.ClassifyDisplayValues());  // run 2's element shows 0
    Element(results, 0, 2).StartDisplay = 1.0f;
    // The 0.5 has added bit 2 and the exact 1.0 now adds bit 4, so 1 + 2 + 4 = 7.
    EXPECT_EQ(7, results.ClassifyDisplayValues());

    // With no displacement at all there is nothing to divide by, and the scale is 1.
    EXPECT_EQ(1.0f, results.ComputeDisplacementScale());
    struct Case {
        float move, scale;
    };
    // The expected scales fit 500 divided by the largest move: 500 / 2 = 250, 500 / 1000 = 0.5,
    // and 500 / 3 = 166.7, which is rounded to 167, while 0.5 stays as it is.
    for (const Case& c : {Case{2.0f, 250.0f}, Case{1000.0f, 0.5f}, Case{3.0f, 167.0f}}) {
        results.RunResults[0].Displacements[3] = TSixValues{{0.0f, c.move, 0.0f, 0.0f, 0.0f, 0.0f}};
        // Half the move at another point must not count: for a move of 2 it would give 500 / 1 =
        // 500 instead of 250.
        results.RunResults[0].Displacements[1] = TSixValues{{c.move / 2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
        EXPECT_FLOAT_EQ(c.scale, results.ComputeDisplacementScale()) << c.move;
    }
}

TEST_F(ResultDisplayTest, RelativeValuesAndTheirMaximum)
{
    TTestResults results(&document);
    CResult maximum(&document);
    // The reset puts 1 into the allowables of elements and tees, so that the stress fields of the
    // maximum can be read as ratios directly.
    maximum.ResetRelativeValues(0.0f);
    EXPECT_EQ(1.0f, Element(maximum, 0, 3).EndAllowable);
    EXPECT_EQ(1.0f, maximum.Tees[1].Allowable);
    Element(results, 0, 3).EndStress = 60.0f;
    Element(results, 0, 3).EndAllowable = 120.0f;
    Element(results, 0, 4).EndStress = 60.0f;  // no allowable, no ratio
    results.Tees[1].Value = 30.0f;
    results.Tees[1].Allowable = 20.0f;
    // Ratios are kept, not stresses: 60 / 120 = 0.5 for element 3 and 30 / 20 = 1.5 for the tee.
    // Element 4 has no allowable and stays at 0.
    maximum.KeepMaxRatios(results);
    EXPECT_FLOAT_EQ(0.5f, Element(maximum, 0, 3).EndStress);
    EXPECT_FLOAT_EQ(0.0f, Element(maximum, 0, 4).EndStress);
    EXPECT_FLOAT_EQ(1.5f, maximum.Tees[1].Value);
    Element(results, 0, 3).EndStress = 30.0f;
    // The second set gives 30 / 120 = 0.25, less than the 0.5 already held, so the maximum does
    // not move.
    maximum.KeepMaxRatios(results);
    EXPECT_FLOAT_EQ(0.5f, Element(maximum, 0, 3).EndStress);
}

TEST_F(ResultDisplayTest, SeismicMarginsAgainstTheStaticStresses)
{
    // Norm 1: the seismic allowable of 110 is 100; k = 1.5, b = 1.0. Run 2
    // is a valve, which has no stress check.
    document.NormCode = 1;
    TSection* valveStart = document.GetRuns().At(1)->GetSection(0);
    delete valveStart->DetachSegment();
    SetSegment(valveStart, new TArmature());
    document.GetRuns().At(1)->RebuildSegmentList();
    // The path only names the object: the test fills in the static stresses itself and no file is
    // read for them.
    TResStac statics(ScratchResultPath("none"), &document);
    TTestResults seismic(&document);
    CResult margins(&document);
    struct Case {
        float staticStress, allowable, seismicStress, margin, limit;
    };
    // In the first row the static stress leaves 100 - 40 = 60 for the earthquake, so the margin is
    // 1.5 x 60 / 30 x 2 = 6. The second row shows that the sign of the seismic stress is dropped.
    // With zero seismic stress there is no quotient, and a fixed 1.1 or -1.1 tells whether the
    // static stress passes.
    const Case cases[] = {
        {40.0f, 110.0f, 30.0f, 6.0f, 1.0f},   // 1.5 x 60 / 30 x 2
        {40.0f, 110.0f, -120.0f, 1.5f, 1.0f},
        {40.0f, 110.0f, 0.0f, 1.1f, 1.0f},    // below the allowable without seismic stress
        {120.0f, 110.0f, 0.0f, -1.1f, 1.0f},  // above it
        {50.0f, 0.0f, 10.0f, 0.0f, 0.0f},     // no static allowable: not checked
    };
    for (int k = 0; k < 5; ++k) {
        Element(statics, 0, k).StartStress = cases[k].staticStress;
        Element(statics, 0, k).StartAllowable = cases[k].allowable;
        Element(seismic, 0, k).StartStress = cases[k].seismicStress;
    }
    statics.Tees[1] = {&statics, 7, 50.0f, 110.0f};
    seismic.Tees[1].Value = 100.0f;
    statics.Tees[0] = {&statics, 3, 50.0f, 0.0f};
    // The margin goes into the stress field and its limit into the allowable: 1 where the check
    // was made, 0 where it was not. The 2.0 is the factor that multiplies each quotient.
    margins.ComputeSeismicMargins(statics, seismic, 2.0f, 0);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(cases[k].margin, Element(margins, 0, k).StartStress) << k;
        EXPECT_FLOAT_EQ(cases[k].limit, Element(margins, 0, k).StartAllowable) << k;
        EXPECT_EQ(Element(statics, 0, k).Segment, Element(margins, 0, k).Segment);
    }
    EXPECT_FLOAT_EQ(1.5f, margins.Tees[1].Value);  // 1.5 x 50 / 100 x 2
    EXPECT_FLOAT_EQ(1.0f, margins.Tees[1].Allowable);
    EXPECT_EQ(0.0f, margins.Tees[0].Value);
    EXPECT_EQ(0.0f, margins.Tees[0].Allowable);
    EXPECT_TRUE(margins.HasTeeValues);
    // A tee's material comes from the segment that leaves its node, else the
    // last one that reaches it.
    EXPECT_EQ(document.GetRuns().At(1)->GetSection(0)->GetSegment(), document.FindEndSegmentAtNode(3));
    EXPECT_EQ(first->GetSection(0)->GetSegment(), document.FindEndSegmentAtNode(5));
    EXPECT_EQ(nullptr, document.FindEndSegmentAtNode(9));

    Element(statics, 1, 0).StartStress = 500.0f;
    Element(statics, 1, 0).StartAllowable = 110.0f;
    // The old 9 and the high static stress of the valve are there on purpose: the second
    // calculation has to overwrite them with 0 and not merely skip the element.
    Element(margins, 1, 0).StartStress = 9.0f;
    margins.ComputeSeismicMargins(statics, seismic, 2.0f, 0);
    EXPECT_EQ(0.0f, Element(margins, 1, 0).StartStress);
    EXPECT_EQ(0.0f, Element(margins, 1, 0).StartAllowable);
}

} // namespace
