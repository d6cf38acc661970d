// Fittings put in from the suitable fittings of the model or from their page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "ActionBinding.h"
#include "Armature.h"
#include "Compense.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "Flanc.h"
#include "Node.h"
#include "PipelineViewPort.h"
#include "RecordingDocumentDialogs.h"
#include "Reducer.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {

// Runs the commands that put elbows, reducers, valves, expansion joints and flanges into a run. A
// command gathers the fittings of the model that suit the selected place and offers them in a list
// under an entry for a new one; with none to offer, or for a new one, it opens the fitting's page.
// The recording dialogs stand in for both windows: they keep what was shown and give the answers
// set by the test. The tests then check the model, the undo list and the warning balloons.
constexpr std::int32_t NotGivenBits = 0x7FFFFFFF;

// The marker's bits form a NaN, which is unequal even to itself, so the test has to compare bits
// and not floats.
bool IsNotGiven(float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == NotGivenBits;
}

class FittingCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The list lines are written in the current units, so the unit groups must exist before a
        // command runs.
        InitPipelineUnitGroups();
        SetDocumentDialogs(&dialogs);
    }
    void TearDown() override
    {
        // The dialogs are a member of this fixture, so the global pointer to them is cleared
        // before they are destroyed.
        SetDocumentDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // Two legs of 1000 mm along x, then along the direction: a bend at section 2.
    TSuperElement* AddBentRun(std::int32_t number, CVector3D turn, float y = 0.0f)
    {
        // Run 1 gets nodes 2 and 3, run 2 gets nodes 4 and 5, so two bent runs never share a node.
        TSuperElement* run = AddRun(number, 2 * number, 2 * number + 1, 3);
        run->GetSection(0)->Coordinates = CVector3D(0.0f, y, 0.0f);
        // A section's increment is the leg that leads to it, so changing section 3 turns the pipe
        // that leaves section 2.
        run->GetSection(3)->Increment = turn;
        // The coordinates and increments were written directly; the geometry has to be brought in
        // line before a command reads it.
        run->UpdateGeometry();
        return run;
    }
    void Select(TSuperElement* run, int i, int mode = 4) { document.SelectAt(run->GetSection(i)->Segment, i, mode); }
    TRecordingDocumentDialogs dialogs;
};

TEST_F(FittingCommandsTest, WithoutElbowsThePageTakesThePipeAndTheAngleAndTheElbowGoesIn)
{
    TSuperElement* run = AddBentRun(1, CVector3D(0.0f, 1000.0f, 0.0f));
    Select(run, 2);
    const std::string before = ModelImage();
    dialogs.PageAnswer = true;
    // Plays the user filling in the page. Only the radius is set, so the diameter and wall checked
    // below must have come from the pipe.
    dialogs.FillPage = [](TTemplatePageRequest& page) { static_cast<TElbow*>(page.Template)->R = 300.0f; };
    document.InsertElbows();
    // The model has no elbow to offer yet, so the page opens without a list before it.
    EXPECT_TRUE(dialogs.ListTitles.empty());
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(TTemplatePage::Elbow, dialogs.Pages[0].Page);
    EXPECT_FLOAT_EQ(90.0f, dialogs.Pages[0].BendAngle);
    const auto* shown = static_cast<const TElbow*>(dialogs.Shown[0].get());
    EXPECT_EQ(219.0f, shown->Dh);
    EXPECT_EQ(8.0f, shown->S);
    const TElbow* elbow = nullptr;
    // Searched by type and not by index, because the inserted elbow may shift the segments after
    // it.
    for (const TSegment* segment : run->GetSegments())
        if (const auto* found = dynamic_cast<const TElbow*>(segment))
            elbow = found;
    ASSERT_NE(nullptr, elbow);
    EXPECT_EQ(300.0f, elbow->R);
    EXPECT_TRUE(shell.Balloons.empty());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.IsModified());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(FittingCommandsTest, TheCommonAngleIsGivenOnlyWhenTheRoundedAnglesAgree)
{
    struct Case {
        CVector3D second;
        bool given;
    };
    // 0.7854 is 45 degrees in radians, so a is about 707 and the leg (a, a) keeps its length of
    // 1000 mm at half the turn.
    const float a = 1000.0f * std::cos(0.7854f);
    const Case cases[] = {
        {CVector3D(a, a, 0.0f), false},                        // 90 and 45
        {CVector3D(0.7f, 1000.0f, 0.0f), true},                // 90 and 89.96
    };
    for (const Case& c : cases) {
        // Both cases build runs 1 and 2 anew, so the selection and the model of the previous one
        // are cleared first.
        document.ClearSelection();
        document.Reset();
        dialogs.Pages.clear();
        TSuperElement* first = AddBentRun(1, CVector3D(0.0f, 1000.0f, 0.0f));
        TSuperElement* second = AddBentRun(2, c.second, 5000.0f);
        Select(first, 2);
        document.SelectSection(second->GetSection(2));
        document.InsertElbows();
        ASSERT_EQ(1u, dialogs.Pages.size());
        // When the angles differ the page gets the marker, not the angle of either bend.
        EXPECT_EQ(!c.given, IsNotGiven(dialogs.Pages[0].BendAngle));
        if (c.given) {
            EXPECT_FLOAT_EQ(90.0f, dialogs.Pages[0].BendAngle);
        }
    }
}

TEST_F(FittingCommandsTest, ElbowsOfTheModelAreListedInTheDiameterUnit)
{
    TSuperElement* run = AddBentRun(1, CVector3D(0.0f, 1000.0f, 0.0f));
    Select(run, 2);
    dialogs.PageAnswer = true;
    dialogs.FillPage = [](TTemplatePageRequest& page) { static_cast<TElbow*>(page.Template)->R = 300.0f; };
    // The first elbow goes in through its page, so that the model has one to offer for the second
    // bend.
    document.InsertElbows();
    TSuperElement* other = AddBentRun(2, CVector3D(0.0f, 1000.0f, 0.0f), 5000.0f);
    document.ClearSelection();
    Select(other, 2);
    CUnitGroup* diameters = nullptr;
    for (CUnitGroup& group : PipelineUnitGroups)
        if (std::string(group.GetName()) == "Диаметры, толщины")
            diameters = &group;
    ASSERT_NE(nullptr, diameters);
    // Switches diameters and walls from mm to cm: 219, 8 and 300 mm become 21.9, 0.8 and 30 in the
    // line below.
    diameters->SetCurrent(1);
    dialogs.Pages.clear();
    // -1 is Cancel; otherwise the answer is the index of the line, where 0 is the entry for a new
    // fitting and 1 the first one found.
    dialogs.ListAnswer = -1;
    document.InsertElbows();
    // The unit groups are global, so mm is put back before the first ASSERT, which could leave the
    // test early.
    diameters->SetCurrent(0);
    ASSERT_EQ(1u, dialogs.ListTitles.size());
    EXPECT_EQ("Подходящие отводы D x S x R", dialogs.ListTitles[0]);
    ASSERT_EQ(2u, dialogs.ListLines.size());
    EXPECT_EQ("Новый", dialogs.ListLines[0]);
    EXPECT_EQ("21.9 x 0.8 x 30 см", dialogs.ListLines[1]);
    EXPECT_TRUE(dialogs.Pages.empty()) << "Cancel in the list ends the command";
    EXPECT_EQ(1, document.GetUndoList().GetCount());

    // The listed elbow goes in without its page.
    dialogs.ListAnswer = 1;
    document.InsertElbows();
    EXPECT_TRUE(dialogs.Pages.empty());
    EXPECT_EQ(2, document.GetUndoList().GetCount());
}

TEST_F(FittingCommandsTest, APickedReducerIsTurnedToThePipesAndCutIn)
{
    // The model's reducer: 219 x 8 to 159 x 6 over 300 mm.
    TSuperElement* model = AddRun(1, 1, 2, 3);
    auto* reducer = new TReducer();
    reducer->Dh1 = 219.0f;
    reducer->S1 = 8.0f;
    reducer->Dh2 = 159.0f;
    reducer->S2 = 6.0f;
    // Takes hold of the pipe before the reducer displaces it, so that it is freed when the test
    // ends.
    const std::unique_ptr<TSegment> old(model->GetSection(1)->Segment);
    model->SetSectionSegment(1, reducer);
    // The reducer at section 1 reaches to section 2, so this increment is its length of 300 mm.
    model->GetSection(2)->Increment = CVector3D(300.0f, 0.0f, 0.0f);
    // The pipe after the reducer has to match its narrow end.
    auto* narrow = static_cast<TPipe*>(model->GetSection(2)->Segment);
    narrow->Dh = 159.0f;
    narrow->S = 6.0f;
    model->UpdateGeometry();
    // The place: 159 x 6 before it, 219 x 8 after it.
    TSuperElement* run = AddRun(2, 3, 4, 2);
    run->GetSection(0)->Coordinates = CVector3D(0.0f, 5000.0f, 0.0f);
    // Only the first pipe is narrowed; the second keeps 219 x 8, so the place runs from narrow to
    // wide, opposite to the model's reducer.
    auto* first = static_cast<TPipe*>(run->GetSection(0)->Segment);
    first->Dh = 159.0f;
    first->S = 6.0f;
    run->UpdateGeometry();
    Select(run, 1);
    dialogs.ListAnswer = 1;
    document.AddReducerCommand();
    ASSERT_EQ(1u, dialogs.ListTitles.size());
    EXPECT_EQ("Подходящие переходы", dialogs.ListTitles[0]);
    EXPECT_EQ("219 x 8, 159 x 6 мм, L = 300 мм", dialogs.ListLines[1]);
    const TReducer* placed = nullptr;
    for (const TSegment* segment : run->GetSegments())
        if (const auto* found = dynamic_cast<const TReducer*>(segment))
            placed = found;
    ASSERT_NE(nullptr, placed) << (shell.Balloons.empty() ? "" : shell.Balloons.back());
    // The ends are swapped against the listed 219 to 159, so that each end meets the pipe of its
    // own size.
    EXPECT_EQ(159.0f, placed->Dh1);
    EXPECT_EQ(6.0f, placed->S1);
    EXPECT_EQ(219.0f, placed->Dh2);
    EXPECT_EQ(8.0f, placed->S2);
    EXPECT_NEAR(300.0f, placed->GetLength(), 0.01f);
    EXPECT_STREQ("Врезка перехода", document.GetUndoList().Last()->GetName());
}

TEST_F(FittingCommandsTest, ACutInLongerThanItsPlaceWarnsAndChangesNothing)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    // Splits the 1000 mm pipe in the middle to get a section inside the run where a fitting can be
    // cut in.
    TSection* point = run->GetSection(0)->Segment->InsertPointAt(500.0f, nullptr);
    run->UpdateGeometry();
    const int at = point->GetIndex();
    document.SelectAt(run->GetSection(0)->Segment, at, 4);
    const std::string before = ModelImage();
    dialogs.PageAnswer = true;
    // 5000 mm is more than the whole run of 1000 mm, so the valve cannot fit.
    dialogs.FillPage = [](TTemplatePageRequest& page) { static_cast<TArmature*>(page.Template)->Length = 5000.0f; };
    document.CutInValveCommand();
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(TTemplatePage::Armature, dialogs.Pages[0].Page);
    // The page was opened with the pipe's diameter before the length was found to be too great.
    EXPECT_EQ(219.0f, dialogs.Pages[0].PipeDiameter);
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("Не удалось вставить арматуру заданной длины!", shell.Balloons[0]);
    EXPECT_TRUE(before == ModelImage());
    EXPECT_EQ(0, document.GetUndoList().GetCount());

    // The length the page gives decides the test: a valve that fits goes in.
    dialogs.FillPage = [](TTemplatePageRequest& page) { static_cast<TArmature*>(page.Template)->Length = 200.0f; };
    document.CutInValveCommand();
    EXPECT_EQ(1u, shell.Balloons.size());
    EXPECT_STREQ("Врезка арматуры", document.GetUndoList().Last()->GetName());

    // A reducer longer than its place: its own warning, nothing changed.
    document.Undo();
    ASSERT_TRUE(before == ModelImage());
    document.ClearSelection();
    // The index still holds, because the image has just shown that Undo brought the model back to
    // the state it was taken in.
    document.SelectAt(run->GetSection(0)->Segment, at, 4);
    // Taken after Undo, so the refused reducer is measured against the list as it stands now.
    const int steps = document.GetUndoList().GetCount();
    dialogs.FillPage = [](TTemplatePageRequest& page) { static_cast<TReducer*>(page.Template)->Length = 5000.0f; };
    document.CutInReducerCommand();
    ASSERT_EQ(TTemplatePage::Reducer, dialogs.Pages.back().Page);
    // The balloons were not cleared: the first is the valve's, the second the reducer's.
    ASSERT_EQ(2u, shell.Balloons.size());
    EXPECT_EQ("Не удалось вставить переход заданной длины!", shell.Balloons[1]);
    EXPECT_TRUE(before == ModelImage());
    EXPECT_EQ(steps, document.GetUndoList().GetCount());
}

// The expansion joint's page gets the sizes of the pipe it is cut into, so
// that its catalogue searches by both; the joint goes in as one step.
TEST_F(FittingCommandsTest, AnExpansionJointsPageGetsThePipesSizes)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    TSection* point = run->GetSection(0)->Segment->InsertPointAt(500.0f, nullptr);
    run->UpdateGeometry();
    document.SelectAt(run->GetSection(0)->Segment, point->GetIndex(), 4);
    // The page is still shown when it is cancelled, so what it was given can be checked without
    // changing the model.
    dialogs.PageAnswer = false;
    document.CutInExpansionJointCommand();
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(TTemplatePage::Compense, dialogs.Pages[0].Page);
    EXPECT_EQ(219.0f, dialogs.Pages[0].PipeDiameter);
    EXPECT_EQ(8.0f, dialogs.Pages[0].S1);
    EXPECT_EQ(0, document.GetUndoList().GetCount()) << "cancelled";

    dialogs.PageAnswer = true;
    dialogs.FillPage = [](TTemplatePageRequest& page) { static_cast<TCompense*>(page.Template)->Length = 300.0f; };
    // Runs on the same selection, which the cancelled command has left in place.
    document.CutInExpansionJointCommand();
    const TCompense* placed = nullptr;
    for (const TSegment* segment : run->GetSegments())
        if (const auto* found = dynamic_cast<const TCompense*>(segment))
            placed = found;
    ASSERT_NE(nullptr, placed) << (shell.Balloons.empty() ? "" : shell.Balloons.back());
    EXPECT_NEAR(300.0f, placed->GetLength(), 0.01f);
    EXPECT_EQ(1, document.GetUndoList().GetCount());
}

TEST_F(FittingCommandsTest, AFlangeFromItsPageGoesInAndIsListedNextTime)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    Select(run, 1);
    const std::string before = ModelImage();
    dialogs.PageAnswer = true;
    dialogs.FillPage = [](TTemplatePageRequest& page) {
        auto* flange = static_cast<TFlanc*>(page.Template);
        flange->FlancDBG = 230.0f;
        flange->FlancDHG = 270.0f;
        flange->FlancPF = 1.6f;
    };
    document.InsertFlanges();
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(TTemplatePage::Flange, dialogs.Pages[0].Page);
    // A flange is an element standing at the section, not a segment of the run, so it is looked up
    // by section.
    const TFlanc* placed = run->FindFlancAtSection(1);
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(270.0f, placed->FlancDHG);
    ASSERT_EQ(1, document.GetUndoList().GetCount());

    document.ClearSelection();
    // The same section again: the flange put there a moment ago is now the one the list offers.
    Select(run, 1);
    dialogs.ListAnswer = 1;
    document.InsertFlanges();
    ASSERT_EQ(1u, dialogs.ListTitles.size());
    EXPECT_EQ("Подходящие фланцы", dialogs.ListTitles[0]);
    ASSERT_EQ(2u, dialogs.ListLines.size());
    EXPECT_EQ("Новая", dialogs.ListLines[0]);
    EXPECT_EQ("DBG = 230 мм DHG = 270 мм PF= 1.6 МПа", dialogs.ListLines[1]);
    EXPECT_EQ(1u, dialogs.Pages.size()) << "a listed flange needs no page";
    // Putting the listed flange where an equal one stands still counts as a step, so two calls of
    // Undo are needed to get back to the start.
    EXPECT_EQ(2, document.GetUndoList().GetCount());
    document.Undo();
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(FittingCommandsTest, APlaceThatRefusesTheElbowIsSaidAndTheOthersStillGetIt)
{
    struct Case {
        bool withGoodPlace;
        const char* balloon;
        int steps;
    };
    // One good place is enough for a step and the milder message; with none there is no step.
    const Case cases[] = {
        {true, "В некоторые выбранные сечения не удалось вставить отвод с заданными параметрами!", 1},
        {false, "В выбранное сечение не удалось вставить отвод с заданными параметрами!", 0},
    };
    for (const Case& c : cases) {
        document.ClearSelection();
        document.Reset();
        shell.Balloons.clear();
        // A second leg of 100 mm cannot hold an elbow of R 300.
        TSuperElement* shortLeg = AddBentRun(1, CVector3D(0.0f, 100.0f, 0.0f));
        TSuperElement* good = nullptr;
        if (c.withGoodPlace) {
            good = AddBentRun(2, CVector3D(0.0f, 1000.0f, 0.0f), 5000.0f);
            Select(good, 2);
            // Added to the selection already made, so one command meets a place that takes the
            // elbow and one that refuses it.
            document.SelectSection(shortLeg->GetSection(2));
        } else {
            Select(shortLeg, 2);
        }
        const std::string before = ModelImage();
        const int steps = document.GetUndoList().GetCount();
        dialogs.PageAnswer = true;
        // At a right angle an elbow takes R x tan(45) = 300 mm of each leg: a leg of 1000 mm has
        // room for it, one of 100 mm does not.
        dialogs.FillPage = [](TTemplatePageRequest& page) { static_cast<TElbow*>(page.Template)->R = 300.0f; };
        document.InsertElbows();
        ASSERT_EQ(1u, shell.Balloons.size()) << c.balloon;
        EXPECT_EQ(c.balloon, shell.Balloons[0]);
        // Compared with the count taken before the command, so steps that were already in the list
        // do not matter.
        EXPECT_EQ(steps + c.steps, document.GetUndoList().GetCount()) << c.balloon;
        const auto hasElbow = [](const TSuperElement* run) {
            for (const TSegment* segment : run->GetSegments())
                if (dynamic_cast<const TElbow*>(segment) != nullptr)
                    return true;
            return false;
        };
        EXPECT_FALSE(hasElbow(shortLeg)) << c.balloon;
        if (good != nullptr) {
            EXPECT_TRUE(hasElbow(good));
        } else {
            // The whole image can be compared only here, since with a good place the model does
            // change.
            EXPECT_TRUE(before == ModelImage());
        }
    }
}

TEST_F(FittingCommandsTest, ValvesOfTheModelAreListedByLengthAndWeightInTheCurrentUnits)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    TSection* point = run->GetSection(0)->Segment->InsertPointAt(500.0f, nullptr);
    run->UpdateGeometry();
    document.SelectAt(run->GetSection(0)->Segment, point->GetIndex(), 4);
    dialogs.PageAnswer = true;
    dialogs.FillPage = [](TTemplatePageRequest& page) {
        auto* valve = static_cast<TArmature*>(page.Template);
        valve->Length = 200.0f;
        valve->Wmat = 1.5f;
    };
    document.CutInValveCommand();
    ASSERT_EQ(1, document.GetUndoList().GetCount());

    TSuperElement* other = AddRun(2, 3, 4, 1);
    other->GetSection(0)->Coordinates = CVector3D(0.0f, 5000.0f, 0.0f);
    TSection* place = other->GetSection(0)->Segment->InsertPointAt(500.0f, nullptr);
    other->UpdateGeometry();
    // Throws for an unknown name because the lambda returns a reference, and a gtest ASSERT can
    // only be used where the function returns void.
    const auto group = [](const char* name) -> CUnitGroup& {
        for (CUnitGroup& found : PipelineUnitGroups)
            if (std::string(found.GetName()) == name)
                return found;
        throw std::runtime_error(name);
    };
    struct Case {
        int unit;
        const char* line;
    };
    // 1.5 kN is 1.5 / 0.00981 kg.
    const Case cases[] = {{0, "200 мм 1.5 кН"}, {1, "20 см 152.905 кг"}};
    for (const Case& c : cases) {
        // Both groups change together: unit 0 gives mm and kN, unit 1 gives cm and kg.
        group("Диаметры, толщины").SetCurrent(c.unit);
        group("Сила").SetCurrent(c.unit);
        document.ClearSelection();
        document.SelectAt(other->GetSection(0)->Segment, place->GetIndex(), 4);
        dialogs.ListTitles.clear();
        dialogs.ListLines.clear();
        // Cancelling leaves the model as it was, so the second case lists the same single valve.
        dialogs.ListAnswer = -1;
        document.CutInValveCommand();
        // Put back before the ASSERT below, which would otherwise leave the global units changed.
        group("Диаметры, толщины").SetCurrent(0);
        group("Сила").SetCurrent(0);
        ASSERT_EQ(1u, dialogs.ListTitles.size()) << c.line;
        EXPECT_EQ("Подходящие арматуры", dialogs.ListTitles[0]);
        ASSERT_EQ(2u, dialogs.ListLines.size()) << c.line;
        EXPECT_EQ("Новая", dialogs.ListLines[0]);
        EXPECT_EQ(c.line, dialogs.ListLines[1]);
    }
    EXPECT_EQ(1, document.GetUndoList().GetCount()) << "Cancel in the list ends the command";
}

TEST_F(FittingCommandsTest, TheAddFittingRuleByTeeSelectionAndMode)
{
    TModeView view;
    shell.ActiveView = &view;
    // Asks the command's update handler afresh on each call, so it reflects the selection and view
    // mode of that moment.
    const auto enabled = [this] { return UpdateEnables(document, &TPipelineDoc::AddValveCommandUpdate); };
    TSuperElement* run = AddRun(1, 1, 2, 2);
    auto* tee = new TTroinik();
    tee->Form = TeeFormDetail;
    document.GetOrCreateNode(1)->Elements.Append(tee);
    document.ProcessRuns(nullptr);
    // The rule under test depends on the pipe knowing of the tee at its node, which is settled by
    // processing the runs; without this check a later refusal could have another cause.
    ASSERT_TRUE(run->GetSection(0)->Segment->IsAtType2Tee());

    Select(run, 0);
    EXPECT_FALSE(enabled()) << "at the node of a tee detail";
    // The segment is the same as before and only the section differs, so it is the tee's node that
    // blocks the command.
    Select(run, 1);
    EXPECT_TRUE(enabled()) << "the same pipe off the node";
    document.SelectSegment(run->GetSection(0)->Segment);
    EXPECT_FALSE(enabled()) << "two segments";
    // Returns to a selection that was accepted above, so that the mode alone can cause the next
    // refusal.
    Select(run, 1);
    view.Mode = 5;
    EXPECT_FALSE(enabled()) << "editing not allowed";
    // The view is a local of this test, so the shell must let go of it before it is destroyed.
    shell.ActiveView = nullptr;
}

} // namespace
