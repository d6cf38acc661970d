// A property page's template applied to a whole selection in one step.
#include <gtest/gtest.h>

#include <cstring>

#include "DocumentFixture.h"
#include "Elbow.h"
#include "Mass.h"
#include "ResultGlobals.h"
#include "UndoRecord.h"

namespace {

class PropertyEditTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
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
    templ.MarkDifferences(Masses[1]);
    templ.MassI1 = 5.0f;
    EXPECT_TRUE(document.ApplyElementProperties(&templ, ResultStatic));
    EXPECT_EQ(5.0f, Masses[0]->MassI1);
    EXPECT_EQ(5.0f, Masses[1]->MassI1);
    EXPECT_EQ(1.0f, Masses[0]->MassM); // the differing value stays
    EXPECT_EQ(2.0f, Masses[1]->MassM);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Редактирование свойств", document.GetUndoList().Last()->GetName());
    EXPECT_EQ(ResultStatic, document.GetStaleResults());
    document.Undo();
    EXPECT_EQ(0.0f, Masses[0]->MassI1);
    EXPECT_EQ(0.0f, Masses[1]->MassI1);

    // Everything already as the template says: no step, no question.
    document.ClearRedoList();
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
    templ.MassM = 7.0f;
    shell.Answers = {IDNO};
    EXPECT_FALSE(document.ApplyElementProperties(&templ, ResultAll));
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(1.0f, Masses[0]->MassM);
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
    EXPECT_FALSE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.ApplySegmentProperties(nullptr, ResultAll));
    document.Undo();
    EXPECT_EQ(8.0f, static_cast<TPipe*>(Run->GetSection(2)->Segment)->S);
}

// A new bend radius moves the elbow's tangent points along its legs; one
// that does not fit stays on the page and the other values still go in.
TEST_F(PropertyEditTest, AnElbowRadiusMovesItsTangentPointsOrStaysWhenItDoesNotFit)
{
    TSuperElement* run = AddRun(2, 3, 4, 3);
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    TElbow* elbow = run->InsertElbow(1, 300.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    document.ClearSelection();
    document.SelectSegment(elbow);
    EXPECT_NEAR(700.0f, elbow->GetStartSection()->Coordinates.x, 1e-3f);

    TElbow templ;
    templ.AssignGiven(elbow);
    templ.R = 400.0f;
    templ.S = 10.0f;
    EXPECT_TRUE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_EQ(400.0f, elbow->R);
    EXPECT_EQ(10.0f, elbow->S);
    // 90 degrees: each tangent point 400 mm from the corner at (1000, 0).
    EXPECT_NEAR(600.0f, elbow->GetStartSection()->Coordinates.x, 1e-3f);
    ASSERT_NE(nullptr, static_cast<TSegment*>(elbow)->GetEndSection());
    EXPECT_NEAR(1000.0f, static_cast<TSegment*>(elbow)->GetEndSection()->Coordinates.x, 1e-3f);
    EXPECT_NEAR(400.0f, static_cast<TSegment*>(elbow)->GetEndSection()->Coordinates.y, 1e-3f);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(300.0f, elbow->R);
    EXPECT_NEAR(700.0f, elbow->GetStartSection()->Coordinates.x, 1e-3f);
    document.SelectSegment(elbow);

    templ.R = 5000.0f;
    templ.S = 12.0f;
    EXPECT_FALSE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_EQ(300.0f, templ.R);
    EXPECT_EQ(300.0f, elbow->R);
    EXPECT_EQ(12.0f, elbow->S);
    EXPECT_NEAR(700.0f, elbow->GetStartSection()->Coordinates.x, 1e-3f);
}

} // namespace
