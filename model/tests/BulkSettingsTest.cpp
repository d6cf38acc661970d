// Model-wide questions about one kind of element or value, and the damping
// coefficients spread over every segment.
#include <cmath>
#include <limits>
#include <string>

#include "Elbow.h"
#include "Flanc.h"
#include "JunctionTestSupport.h"
#include "Mass.h"
#include "Power.h"
#include "Prug.h"
#include "SpringTables.h"
#include "Support.h"
#include "UpOpor.h"
#include "VibrMeterage.h"

namespace {
// Builds small pipelines from strings of letters, puts elements on their sections or nodes, and
// checks the yes-or-no answers the model gives about them. Most answers are asked for before and
// after one value changes, so a test shows which value decides. Table tests call SetUp() again for
// a row, because their expected answers hold only if no run of an earlier row is left. Run
// pointers taken before such a call must not be used after it. The last test writes two values
// through the model and reads them back from the segments.
const CVector3D Leg(1000.0f, 0.0f, 0.0f);

class BulkSettingsTest : public JunctionTest {
protected:
    // A run of one leg per letter: 'P' pipe, 'E' elbow.
    TSuperElement* RunOf(const std::string& kinds, std::int32_t from = 1, std::int32_t to = 2)
    {
        // With no increments given the run has just its start section, so "PEP" ends up with four
        // sections, 0 to 3.
        TSuperElement* run = AddRun(from, to, CVector3D(), {});
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            auto* section = new TSection();
            section->Increment = Leg;
            run->AddSection(section);
            TSegment* segment = kinds[i] == 'E' ? new TElbow() : static_cast<TSegment*>(Pipe(159.0f, 6.0f));
            // A segment belongs to the section where it begins. Letter i therefore goes to section
            // i, although the section just added is i + 1, and the last section stays without a
            // segment.
            run->GetSection(static_cast<std::int32_t>(i))->Segment = segment;
        }
        // The segments were put straight into the sections, so the run's own segment list has to
        // be brought up to date before the model is asked anything.
        run->RebuildSegmentList();
        return run;
    }

    template <class T>
    static T* PutOnSection(TSection* section, T* element)
    {
        // Both directions of the link are set: the section lists the element, and the element is
        // told its section.
        section->Elements.Append(element);
        element->AttachToSection(section);
        return element;
    }

    static void HideSegments(TSuperElement* run)
    {
        // The last section of a run has no segment, hence the null test. Hiding every segment is
        // also how the tests make a node invisible.
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (TSegment* segment = run->GetSection(i)->Segment)
                segment->SetVisible(false);
    }
};

TEST_F(BulkSettingsTest, ElbowAtARunEndOrTwoInARow)
{
    EXPECT_FALSE(pipeline->HasElbowAtRunEndOrPair());
    const struct {
        const char* kinds;
        bool expected;
    } cases[] = {
        {"E", true},      // a single elbow is first and last at once
        {"PEPEP", false}, // elbows apart and inside
        {"PEPE", true},   // the last segment is an elbow
        {"EPP", true},
        {"PEEP", true},
        {"PPP", false},
    };
    for (const auto& c : cases) {
        SetUp();
        // A run without elbows stands first, so a true answer has to come from the second run and
        // the search may not stop at the first.
        RunOf("PP");
        RunOf(c.kinds, 2, 3);
        EXPECT_EQ(c.expected, pipeline->HasElbowAtRunEndOrPair()) << c.kinds;
    }
}

TEST_F(BulkSettingsTest, ElbowTypeAndAutofrettageOverAllRuns)
{
    RunOf("PP");
    TSuperElement* run = RunOf("PEP", 2, 3);
    EXPECT_FALSE(pipeline->HasAfrePipe());
    static_cast<TElbow*>(run->GetSection(1)->Segment)->ElbowType = 3;
    // Type 0 asks for an elbow of whatever type: the one here has type 3, and 0 still finds it,
    // while 2 does not.
    EXPECT_TRUE(pipeline->HasElbowOfType(0));
    EXPECT_TRUE(pipeline->HasElbowOfType(3));
    EXPECT_FALSE(pipeline->HasElbowOfType(2));
    static_cast<TPipe*>(run->GetSection(2)->Segment)->Afre = 1;
    EXPECT_TRUE(pipeline->HasAfrePipe());
}

TEST_F(BulkSettingsTest, SpringHangersCountOnRunsOnly)
{
    TSuperElement* run = RunOf("PP");
    // The hanger on the node has the very type asked for below, yet neither question finds it. The
    // same type on a section then answers both.
    auto* onNode = AttachToNode(1, new TPrug());
    onNode->SpringType = 2;
    EXPECT_FALSE(pipeline->HasSpring(0));
    EXPECT_FALSE(pipeline->HasSpring(2));
    PutOnSection(run->GetSection(1), new TPrug())->SpringType = 2;
    EXPECT_TRUE(pipeline->HasSpring(0));
    EXPECT_TRUE(pipeline->HasSpring(2));
    EXPECT_FALSE(pipeline->HasSpring(3));
}

TEST_F(BulkSettingsTest, FlangeOptionsByTheNormCodeOfTheirCalculation)
{
    TSuperElement* run = RunOf("PP");
    RunOf("PP", 2, 3);
    TFlanc* flange = PutOnSection(run->GetSection(1), new TFlanc());
    const struct {
        std::int32_t TFlancValues::*option;
        int code;
    } cases[] = {{&TFlancValues::FlancRtm, 2}, {&TFlancValues::FlancCatalogue, 7}, {&TFlancValues::FlancRd, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // All three options are cleared, so exactly one is set in each pass and no answer can come
        // from the row before.
        flange->FlancRtm = flange->FlancCatalogue = flange->FlancRd = 0;
        EXPECT_FALSE(pipeline->HasFlangeWithOption(c.code));
        flange->*c.option = 1;
        // The codes without an option, 0, 1, 3 and 9, must stay false in every pass, and so must
        // the codes of the two options not set.
        for (int code : {0, 1, 2, 3, 7, 8, 9})
            EXPECT_EQ(code == c.code, pipeline->HasFlangeWithOption(code)) << code;
    }
}

TEST_F(BulkSettingsTest, SpringSupportFrictionNeedsStateZeroAndACoefficient)
{
    // A NaN coefficient counts as friction. It differs from zero but is not greater than zero, so
    // a test written as "> 0" would fail that row.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::int32_t state;
        float axial, lateral;
        bool onNode;
        bool expected;
    } cases[] = {
        {0, 0.3f, 0.0f, false, true},  {0, 0.0f, 0.2f, false, true}, {1, 0.3f, 0.3f, false, false},
        {0, 0.0f, 0.0f, false, false}, {0, 0.0f, nan, false, true},  {0, 0.3f, 0.0f, true, true},
        {1, 0.3f, 0.0f, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        TSuperElement* run = RunOf("PP");
        auto* support = new TUpOpor();
        support->TestState = c.state;
        support->AxialFriction = c.axial;
        support->LateralFriction = c.lateral;
        if (c.onNode)
            AttachToNode(2, support);
        else
            PutOnSection(run->GetSection(1), support);
        EXPECT_EQ(c.expected, pipeline->HasSpringSupportWithFriction())
            << c.state << " " << c.axial << " " << c.lateral << " " << c.onNode;
    }
}

TEST_F(BulkSettingsTest, OnlyTheFirstSpringSupportOfANodeCounts)
{
    RunOf("PP");
    auto* first = AttachToNode(2, new TUpOpor());
    first->AxialFriction = first->LateralFriction = 0.0f;
    AttachToNode(2, new TUpOpor()); // with the default friction
    // The second support would answer true by itself. The first one, with both coefficients zero,
    // decides for the node and the search goes no further there.
    EXPECT_FALSE(pipeline->HasSpringSupportWithFriction());
}

TEST_F(BulkSettingsTest, SpringForSelectionFollowsTheSelectionQuery)
{
    // The first two rows are found. Each later row changes one thing in the first: the mode, the
    // flag or the hanger type, and each change alone is enough for a false answer.
    const struct {
        std::int32_t mode;
        std::int32_t flag;
        int type;
        bool expected;
    } cases[] = {
        {1, 1, HangerTypeOst80, true},
        {8, 1, HangerTypeOst80, true},
        {0, 1, HangerTypeOst80, false},
        {1, 0, HangerTypeOst80, false},
        {1, 1, HangerTypeUser, false},
    };
    for (const auto& c : cases) {
        SetUp();
        TSuperElement* run = RunOf("PP");
        pipeline->NRSta = c.mode;
        auto* spring = PutOnSection(run->GetSection(1), new TPrug());
        spring->SelectionFlag = c.flag;
        spring->SpringType = c.type;
        EXPECT_EQ(c.expected, pipeline->HasSpringForSelection()) << c.mode << " " << c.flag << " " << c.type;
    }
}

TEST_F(BulkSettingsTest, BaseAndUserGradesByMaterialType)
{
    // Asked with 0, types 6 and 7 give a user grade and no base grade, while 1 and 2 give a base
    // grade and no user grade. In the row {0, 6} the base answer comes from type 0.
    const struct {
        std::vector<std::int32_t> types;
        std::int32_t asked;
        bool base, user;
    } cases[] = {
        {{6, 7}, 0, false, true},
        {{0, 6}, 0, true, true},
        {{1, 2}, 3, false, false},
        {{1, 3}, 3, true, true}, // with a type given both ask for exactly that type
        {{1, 2}, 0, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        // One pipe per listed type, so section i can take types[i] below.
        TSuperElement* run = RunOf(std::string(c.types.size(), 'P'));
        for (std::size_t i = 0; i < c.types.size(); ++i)
            run->GetSection(static_cast<std::int32_t>(i))->Segment->MatType = c.types[i];
        EXPECT_EQ(c.base, pipeline->HasBaseGradeSegment(c.asked)) << c.asked;
        EXPECT_EQ(c.user, pipeline->HasUserGradeSegment(c.asked)) << c.asked;
    }
}

TEST_F(BulkSettingsTest, PointLoadsCountOnlyWhereVisible)
{
    TSuperElement* run = RunOf("PP");
    EXPECT_FALSE(pipeline->HasVisiblePointLoads());
    PutOnSection(run->GetSection(1), new TMertvOpor()); // a support is no point load
    EXPECT_FALSE(pipeline->HasVisiblePointLoads());
    PutOnSection(run->GetSection(1), new TMass());
    EXPECT_TRUE(pipeline->HasVisiblePointLoads());
    // The load itself stays on its section; hiding the segments is enough to take it out of the
    // count.
    HideSegments(run);
    EXPECT_FALSE(pipeline->HasVisiblePointLoads());

    SetUp();
    TSuperElement* other = RunOf("PP");
    AttachToNode(2, new TMertvOpor());
    AttachToNode(2, new TMass()); // not the first of the node, still counted
    EXPECT_TRUE(pipeline->HasVisiblePointLoads());
    HideSegments(other);
    EXPECT_FALSE(pipeline->HasVisiblePointLoads());
}

TEST_F(BulkSettingsTest, NodeSupportsOnVisibleNodes)
{
    TSuperElement* run = RunOf("PP");
    // A mass and a force are loads, so node 1 does not count although it is visible and has
    // elements.
    AttachToNode(1, new TMass());
    AttachToNode(1, new TPower());
    EXPECT_FALSE(pipeline->HasVisibleNodeSupports());
    AttachToNode(2, new TMertvOpor());
    EXPECT_TRUE(pipeline->HasVisibleNodeSupports());
    // Node 2 still has its support, but with the segments of its only run hidden it is no longer a
    // visible node.
    HideSegments(run);
    EXPECT_FALSE(pipeline->HasVisibleNodeSupports());
}

TEST_F(BulkSettingsTest, VibrationMeasurementOnARunOrANode)
{
    TSuperElement* run = RunOf("PP");
    EXPECT_FALSE(pipeline->HasVibrMeterage());
    AttachToNode(2, new TVibrMeterage());
    EXPECT_TRUE(pipeline->HasVibrMeterage());
    // The measurement on the node has to be gone before the section is tried, or the second answer
    // would prove nothing. The run is built anew for the same reason.
    SetUp();
    run = RunOf("PP");
    PutOnSection(run->GetSection(0), new TVibrMeterage());
    EXPECT_TRUE(pipeline->HasVibrMeterage());
}

TEST_F(BulkSettingsTest, DampingCoefficientsReachEverySegment)
{
    TSuperElement* first = RunOf("PEP");
    TSuperElement* second = RunOf("P", 2, 3);
    pipeline->SetDampingCoefficients(0.25f, 0.5f);
    // The loop stops one short of the section count because the last section has no segment. Both
    // values are exact in binary, so they can be compared for equality.
    for (const TSuperElement* run : {first, second})
        for (std::int32_t i = 0; i + 1 < run->GetSectionCount(); ++i) {
            const TSegment* segment = run->GetSection(i)->Segment;
            EXPECT_EQ(0.25f, segment->ALFAD);
            EXPECT_EQ(0.5f, segment->BETAD);
        }
}
} // namespace
