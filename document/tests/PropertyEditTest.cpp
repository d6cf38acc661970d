// A property page's template applied to a whole selection in one step.
#include <gtest/gtest.h>

#include <cstring>

#include "DocumentFixture.h"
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

} // namespace
