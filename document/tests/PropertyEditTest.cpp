// A property page's template applied to a whole selection in one step.
#include <gtest/gtest.h>

#include <cstring>

#include "DocumentFixture.h"
#include "Elbow.h"
#include "ModelPlacing.h"
#include "Pipe.h"
#include "Mass.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "RigidRing.h"
#include "UndoRecord.h"

namespace {

// The set-up selects two masses whose MassM is 1 and 2 and whose other tested value, MassI1, is
// equal, so a template built from both has a shared and a differing field. Tests about segments
// add to this selection or clear it first.
class PropertyEditTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The file name matches the "proj" result sets that the tests write, which LoadResults
        // then reads.
        document.SetPathName((Folder + "proj.kep").c_str());
        Run = AddRun(1, 1, 2, 3);
        for (int i = 0; i < 2; ++i) {
            auto* mass = new TMass();
            mass->MassM = 1.0f + static_cast<float>(i);
            Run->GetSection(i + 1)->Elements.Append(mass);
            mass->AttachToSection(Run->GetSection(i + 1));
            Masses[i] = mass;
            document.SelectElement(mass);
        }
    }
    void TearDown() override
    {
        // Loaded results are reached through globals such as StaticResults, which outlive a test,
        // so they are released before the base fixture is torn down.
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }

    TSuperElement* Run = nullptr;
    TMass* Masses[2] = {};
};

TEST_F(PropertyEditTest, AGivenValueGoesIntoEverySelectedElementAsOneStep)
{
    TMass templ;
    templ.AssignGiven(Masses[0]);
    // MassM is 1 in the template and 2 here, so it gets the mark for a value that is not shared,
    // and applying leaves it alone. MassI1 is 0 in both masses and stays a given value.
    templ.MarkDifferences(Masses[1]);
    templ.MassI1 = 5.0f;
    EXPECT_TRUE(document.ApplyElementProperties(&templ, ResultStatic));
    EXPECT_EQ(5.0f, Masses[0]->MassI1);
    EXPECT_EQ(5.0f, Masses[1]->MassI1);
    EXPECT_EQ(1.0f, Masses[0]->MassM); // the differing value stays
    EXPECT_EQ(2.0f, Masses[1]->MassM);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Редактирование свойств", document.GetUndoList().Last()->GetName());
    // The second argument of the call names the results that the edit makes stale.
    EXPECT_EQ(ResultStatic, document.GetStaleResults());
    document.Undo();
    EXPECT_EQ(0.0f, Masses[0]->MassI1);
    EXPECT_EQ(0.0f, Masses[1]->MassI1);

    // Everything already as the template says: no step, no question.
    document.ClearRedoList();
    // After the undo both masses hold 0 again, so this template matches them and its marked MassM
    // does not count as a change. Results are loaded to show that such a call neither asks about
    // them nor drops them.
    templ.MassI1 = 0.0f;
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    EXPECT_FALSE(document.ApplyElementProperties(&templ, ResultAll));
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_NE(nullptr, StaticResults);
}

TEST_F(PropertyEditTest, RefusingTheLossOfResultsShowsTheOldValuesAgain)
{
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    TMass templ;
    templ.AssignGiven(Masses[0]);
    templ.MarkDifferences(Masses[1]);
    // Overwrites the mark with a given value, so accepting the edit would change both masses, 1 to
    // 7 and 2 to 7.
    templ.MassM = 7.0f;
    shell.Answers = {IDNO};
    EXPECT_FALSE(document.ApplyElementProperties(&templ, ResultAll));
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(1.0f, Masses[0]->MassM);
    // The mark is a NaN when read as a float and so never compares equal, even to itself. Its bits
    // are compared as an integer instead.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &templ.MassM, sizeof bits);
    EXPECT_EQ(0x7FFFFFFFu, bits); // the two masses differ
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(PropertyEditTest, ASegmentTemplateReachesEverySelectedPipeOfItsClass)
{
    for (int i = 0; i < 3; ++i)
        document.SelectSegment(Run->GetSection(i)->Segment);
    TPipe templ;
    templ.AssignGiven(Run->GetSection(0)->Segment);
    templ.S = 12.0f;
    EXPECT_TRUE(document.ApplySegmentProperties(&templ, ResultAll));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(12.0f, static_cast<TPipe*>(Run->GetSection(i)->Segment)->S);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    // The pipes already hold 12, so the same template changes nothing and adds no step.
    EXPECT_FALSE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    // A null template returns true and adds no step: the single Undo below still takes S from 12
    // back to 8.
    EXPECT_TRUE(document.ApplySegmentProperties(nullptr, ResultAll));
    document.Undo();
    EXPECT_EQ(8.0f, static_cast<TPipe*>(Run->GetSection(2)->Segment)->S);
}

TEST_F(PropertyEditTest, ALoadTheSelectionDoesNotShareIsNoEdit)
{
    for (int i = 0; i < 3; ++i) {
        // Gives the pipes 0.1, 0.2 and 0.3, so no two of them share the load.
        Run->GetSection(i)->Segment->Loads[0].PipeQ1 = 0.1f * static_cast<float>(i + 1);
        document.SelectSegment(Run->GetSection(i)->Segment);
    }
    TPipe templ;
    templ.AssignGiven(Run->GetSection(0)->Segment);
    // Loads belongs to the TSegment base, so the base versions are called by qualified name beside
    // the pipe's own, here and in the loop below.
    templ.TSegment::AssignGiven(Run->GetSection(0)->Segment);
    for (int i = 1; i < 3; ++i) {
        templ.MarkDifferences(Run->GetSection(i)->Segment);
        templ.TSegment::MarkDifferences(Run->GetSection(i)->Segment);
    }
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    // The marked load equals none of the three values. It has to be recognised as not given, or
    // the call would ask about the results and overwrite the loads.
    EXPECT_FALSE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_NE(nullptr, StaticResults);
}

TEST_F(PropertyEditTest, AnElbowRadiusMovesTheTangentPointsAlongTheLegs)
{
    // Leg of 1000 along x, a bend of radius 100 (arms of 100), leg of 1000 along y.
    TSuperElement* run = AddRun(2, 3, 4, 3);
    // The section's pointer dangles from here until SetSegment stores the elbow, so nothing may
    // walk the run in between.
    delete run->GetSection(1)->Segment;
    auto* elbow = new TElbow();
    elbow->Dh = 219.0f;
    elbow->S = 8.0f;
    elbow->R = 100.0f;
    // The middle section is the corner of the bend: 100 past the first tangent point at (1000, 0),
    // hence (1100, 0). The next section lies 100 further along y, at (1100, 100).
    elbow->GetMiddleSection()->Increment = CVector3D(100.0f, 0.0f, 0.0f);
    SetSegment(run->GetSection(1), elbow);
    run->GetSection(2)->Increment = CVector3D(0.0f, 100.0f, 0.0f);
    run->GetSection(3)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    // The list must take in the elbow in place of the deleted pipe before the geometry is
    // computed.
    run->RebuildSegmentList();
    run->UpdateGeometry();
    const CVector3D end = run->GetSection(3)->Coordinates;
    // Drops the two masses selected by the set-up, leaving the elbow as the only target.
    document.ClearSelection();
    document.SelectSegment(elbow);

    TElbow templ;
    templ.AssignGiven(elbow);
    templ.TSegment::AssignGiven(elbow);
    templ.R = 40.0f;
    // In a right-angle bend the arm equals the radius, so going from 100 to 40 shortens both arms
    // by 60 and lengthens both legs from 1000 to 1060.
    EXPECT_TRUE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_EQ(40.0f, elbow->R);
    // Both tangent points move 60 towards the corner at (1100, 0); the run's end stays.
    EXPECT_NEAR(1060.0f, run->GetSection(1)->Coordinates.x, 0.01f);
    EXPECT_NEAR(1100.0f, run->GetSection(2)->Coordinates.x, 0.01f);
    EXPECT_NEAR(40.0f, run->GetSection(2)->Coordinates.y, 0.01f);
    EXPECT_NEAR(0.0f, (run->GetSection(3)->Coordinates - end).Length(), 0.01f);

    // A radius the legs cannot take stays as it was, and the edit says so;
    // the other values of the edit still go in.
    templ.R = 2000.0f;
    templ.S = 12.0f;
    // The corner is only 1100 from either end of the run, so arms of 2000 do not fit. False here
    // does not mean that nothing happened: S is written as an undoable step, and the template's R
    // is set back to 40.
    EXPECT_FALSE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_EQ(40.0f, elbow->R);
    EXPECT_EQ(40.0f, templ.R);
    EXPECT_EQ(12.0f, elbow->S);
    document.Undo();
    EXPECT_EQ(8.0f, elbow->S);
    EXPECT_EQ(40.0f, elbow->R);

    // The first undo took back S alone; this one takes back the earlier radius edit and moves the
    // tangent points with it.
    document.Undo();
    EXPECT_EQ(100.0f, elbow->R);
    EXPECT_NEAR(1000.0f, run->GetSection(1)->Coordinates.x, 0.01f);
    EXPECT_NEAR(100.0f, run->GetSection(2)->Coordinates.y, 0.01f);
}

TEST_F(PropertyEditTest, ARingTemplateAppliesOnlyWhereARingValueDiffers)
{
    auto* pipe = static_cast<TPipe*>(Run->GetSection(0)->Segment);
    TRigidRing* ring = pipe->GetOrCreateRigidRing();
    ring->LC = 500.0f;
    document.ClearSelection();
    document.SelectSegment(pipe);
    // The page's copy: a pipe on a section of its own, with a ring of the same values.
    TPipe copy;
    copy.AssignGiven(pipe);
    TRigidRing ringCopy;
    ringCopy.Assign(*ring);
    // The section only lends its place; the copies stay the test's.
    struct TPlace : TSection {
        TRigidRing* Ring = nullptr;
        // This body runs before the TSection destructor, so the section no longer refers to the
        // two stack objects when its own clean-up starts. Being declared after them, place is also
        // destroyed first, while both still exist.
        ~TPlace()
        {
            Segment = nullptr;
            Elements.Remove(Ring);
        }
    } place;
    place.Ring = &ringCopy;
    place.Segment = &copy;
    place.Elements.Append(&ringCopy);
    // Linking comes after the append, so that the ring copy can reach the pipe copy through its
    // section, as the assertion below requires.
    place.RelinkElements();
    TRigidRing* templ = &ringCopy;
    ASSERT_EQ(&copy, templ->GetSegment());

    // Nothing differs: no step, and the results are not asked about.
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    EXPECT_FALSE(document.ApplySegmentProperties(templ, ResultAll));
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_NE(nullptr, StaticResults);

    // Changes the copy only. The selected pipe's ring keeps 500 until the edit is applied, and now
    // that a value differs, the question about losing the results is asked.
    templ->LC = 750.0f;
    shell.Answers = {IDYES};
    EXPECT_TRUE(document.ApplySegmentProperties(templ, ResultAll));
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(750.0f, ring->LC);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(500.0f, ring->LC);
}

} // namespace
