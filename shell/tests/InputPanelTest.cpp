// The input panel's geometry and marker and the node, run-search and
// new-run dialogs, reached in the started program on the example.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <functional>

#include "DetailSortForm.h"
#include "DocumentFixture.h"
#include "FloatEdit.h"
#include "FrameDlg.h"
#include "GModelWnd.h"
#include "IntEdit.h"
#include "MainFormFixture.h"
#include "MainRefresh.h"
#include "Elbow.h"
#include "Marker.h"
#include "Troinik.h"
#include "NewAreaDlg.h"
#include "Node.h"
#include "NodeDialogs.h"
#include "PanelVvoda.h"
#include "Pipe.h"
#include "PrpPage.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "Segment.h"
#include "SelectBox.h"
#include "SmallDialogs.h"
#include "SuperElement.h"
#include "Support.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {
// Acts on each modal window as it comes up; a window the step leaves open
// is looked at again.
class TModalStep {
public:
    // A modal dialog runs its own event loop inside the call that opens it, so the test body
    // stands still until it closes. A timer still fires in that loop, which lets the step press
    // buttons in the dialog meanwhile.
    explicit TModalStep(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        // The lambda captures this with no context object. That holds because the timer is a
        // member: it dies with the step, and its connection dies with it.
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        // The timer repeats, so a window left open gets the step again about every 20 ms. Steps
        // therefore have to bear repeated calls, and several tests count the calls to tell one
        // visit from the next.
        m_Timer.start(20);
    }

private:
    std::function<void(QWidget*)> m_Step;
    // Declared after m_Step, so it is destroyed first and cannot fire into a function that is
    // already gone.
    QTimer m_Timer;
};

// Enters text the way a user does: focus, replace the whole content, then Return to commit it. The
// tests count undo steps around this call, so one call stands for one committed edit.
void Type(TCustomEdit* edit, const std::string& text)
{
    edit->setFocus();
    edit->selectAll();
    edit->SetText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Turns a length in mm into text in the unit now chosen for the first unit group, so typed text
// means the same length whatever that unit is. With a factor of 1000, 2500 mm becomes "2.500000".
std::string Shown(float mm)
{
    return std::to_string(mm / PipelineUnitGroups[0].GetCurrentFactor());
}

class InputPanelTest : public MainFormTest {
protected:
    void Open()
    {
        Start({Example()});
        form->show();
        ASSERT_NE(nullptr, InputPanel);
    }
    // A straight pipe of the example with a plan length, selected.
    TSegment* SelectPipe()
    {
        // Takes the first match in run order. The test of x and y passes over vertical pipes,
        // whose plan length is zero and cannot be scaled. Null comes back when nothing fits, so
        // callers assert on the result.
        for (TSuperElement* run : document->GetRuns())
            for (TSegment* segment : run->GetSegments()) {
                CVector3D v;
                segment->GetIncrementVector(v);
                if (dynamic_cast<TPipe*>(segment) != nullptr && segment->GetPointCount() == 2 && !segment->IsAtType2Tee() &&
                    (v.x != 0.0f || v.y != 0.0f)) {
                    document->SelectAt(segment, segment->GetStartIndex(), 4);
                    // The panel is refreshed by hand after the selection, so that its edits show
                    // this segment before a test reads or types into them.
                    GetShellServices().UpdateInputPanel();
                    return segment;
                }
            }
        return nullptr;
    }
};
} // namespace

// Doubles the plan length of a sloped pipe through the panel, undoes it, then triples it and
// checks that the result survives saving and opening.
TEST_F(InputPanelTest, APlanLengthScalesTheSegmentAsOneUnnamedStep)
{
    Open();
    TSegment* pipe = SelectPipe();
    ASSERT_NE(nullptr, pipe);
    ASSERT_TRUE(InputPanel->EditLp->isEnabled());
    CVector3D before;
    pipe->GetIncrementVector(before);
    before.z = 0.0f;
    CVector3D v;
    pipe->GetIncrementVector(v);
    // A slope, so that dz must follow.
    v.z = 0.1f * std::sqrt(v.x * v.x + v.y * v.y);
    {
        // The slope gets an undo record of its own, added to the list before the vector changes.
        // The later Undo then takes back the typed length alone and leaves the slope in place.
        auto* record = new TUndoRecord(nullptr);
        document->AddUndoRecord(record);
        pipe->SetIncrementVector(v, record);
        document->ProcessRunsWithListing();
        GetShellServices().UpdateInputPanel();
    }
    // Read again after the slope is set, because every expectation below is a multiple of the
    // sloped vector.
    pipe->GetIncrementVector(before);
    // The plan length leaves z out. A vector (3, 4, 0.5) has plan length 5; typing 10 must give
    // (6, 8, 1).
    const float lp = std::sqrt(before.x * before.x + before.y * before.y);
    const int steps = document->GetUndoList().GetCount();

    // The same value again: no step.
    Type(InputPanel->EditLp, InputPanel->EditLp->text().toStdString());
    // The text typed back is the rounded text on display, so a difference due to rounding alone
    // must not count as a change.
    EXPECT_EQ(steps, document->GetUndoList().GetCount());

    Type(InputPanel->EditLp, Shown(2.0f * lp));
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    EXPECT_EQ(nullptr, document->GetUndoList().Last()->GetName()) << "the step has no name";
    CVector3D after;
    pipe->GetIncrementVector(after);
    EXPECT_NEAR(2.0f * before.x, after.x, 0.05f);
    EXPECT_NEAR(2.0f * before.y, after.y, 0.05f);
    EXPECT_NEAR(2.0f * before.z, after.z, 0.05f) << "dz scales with the plan length";
    EXPECT_NEAR(2.0f * lp, InputPanel->EditLp->GetValue(), 0.1f) << "the panel shows the new length";

    document->Undo();
    CVector3D undone;
    pipe->GetIncrementVector(undone);
    // A single Undo must restore x and z together, as the typed length was one step.
    EXPECT_NEAR(before.x, undone.x, 0.01f);
    EXPECT_NEAR(before.z, undone.z, 0.01f);

    // Redo through a second edit, saved and opened again: the geometry stays.
    SelectPipe();
    // The Undo above brought back the first length, so the factor counts from there: the expected
    // vector is 3 times before, not 6 times.
    Type(InputPanel->EditLp, Shown(3.0f * lp));
    // The run number and section index are kept as plain values, since the pipe has to be looked
    // up anew in the model that OpenFile reads.
    const std::int32_t runNumber = pipe->GetStartSection()->GetRun()->GetNumber();
    const int index = pipe->GetStartIndex();
    const std::string path = (root / "saved.kep").string();
    ASSERT_TRUE(document->SaveFile(path.c_str()));
    ASSERT_TRUE(document->OpenFile(path.c_str()));
    TSuperElement* reopened = document->FindRun(runNumber);
    ASSERT_NE(nullptr, reopened);
    CVector3D kept;
    reopened->GetSection(index)->Segment->GetIncrementVector(kept);
    EXPECT_NEAR(3.0f * before.x, kept.x, 0.05f);
    EXPECT_NEAR(3.0f * before.z, kept.z, 0.05f);
}

// The geometry edits work on exactly one segment, and the plan length only on one that is not
// vertical. Both limits are checked on the same pipe.
TEST_F(InputPanelTest, TwoSegmentsOrAVerticalOneLockTheGeometry)
{
    Open();
    TSegment* pipe = SelectPipe();
    ASSERT_NE(nullptr, pipe);
    // Serves twice: as the value the locked edit must keep, and as the length the pipe must have
    // once it stands upright.
    const float shown = InputPanel->EditL->GetValue();
    TSuperElement* run = pipe->GetStartSection()->GetRun();
    // One further segment of the same run is enough to make the selection plural, hence the break.
    for (TSegment* other : run->GetSegments())
        if (other != pipe) {
            document->SelectSegment(other);
            break;
        }
    GetShellServices().UpdateInputPanel();
    EXPECT_FALSE(InputPanel->EditL->isEnabled());
    EXPECT_FALSE(InputPanel->ThetaUpBtn->isEnabled());
    // Compared exactly, because a locked edit must not be written at all, not even with a
    // recalculated value.
    EXPECT_EQ(shown, InputPanel->EditL->GetValue()) << "the edits keep what they showed";

    // Theta up makes the pipe vertical; then the plan length is locked.
    SelectPipe();
    const int steps = document->GetUndoList().GetCount();
    InputPanel->ThetaUpBtn->click();
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    CVector3D v;
    pipe->GetIncrementVector(v);
    EXPECT_NEAR(0.0f, v.x, 0.01f);
    // Theta up turns the pipe without stretching it: x falls to zero and z takes over the full
    // former length.
    EXPECT_NEAR(shown, v.z, 0.1f);
    document->SelectAt(pipe, pipe->GetStartIndex(), 4);
    GetShellServices().UpdateInputPanel();
    EXPECT_FALSE(InputPanel->EditLp->isEnabled());
    EXPECT_NEAR(90.0f, InputPanel->EditTheta->GetValue(), 1e-3);
    InputPanel->ThetaUpBtn->click();
    // The count is still that of the first click, so a click at the upper limit must not leave an
    // empty step behind.
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount()) << "already at 90: nothing";
}

// Turning the second segment has to carry the rest of the run with it and leave the first in
// place. After that come two cases where the geometry shows but is locked: a tee fitting and an
// elbow.
TEST_F(InputPanelTest, ARelativeAngleTurnsTheRestOfTheRunAndATeeFittingLocksTheGeometry)
{
    Open();
    // A run with at least two straight pipes.
    TSuperElement* run = nullptr;
    // The loop does not break, so the last fitting run is used. The segment at index 1 is tested
    // because a relative angle needs a segment before it to refer to.
    for (TSuperElement* candidate : document->GetRuns())
        if (candidate->GetSegments().size() >= 2 && dynamic_cast<TPipe*>(candidate->GetSegments()[1]) != nullptr &&
            candidate->GetSegments()[1]->GetPointCount() == 2 && !candidate->GetSegments()[1]->IsAtType2Tee())
            run = candidate;
    ASSERT_NE(nullptr, run);
    TSegment* second = run->GetSegments()[1];
    document->SelectAt(second, second->GetStartIndex(), 4);
    GetShellServices().UpdateInputPanel();
    ASSERT_TRUE(InputPanel->EditPhi2->isEnabled());
    const float relative = InputPanel->EditPhi2->GetValue();
    // Holds the plan direction of each segment before the turn, at the same index as in the run,
    // so that the loop below can compare them one by one.
    std::vector<float> planAngles;
    for (TSegment* segment : run->GetSegments()) {
        CVector3D v;
        segment->GetIncrementVector(v);
        planAngles.push_back(std::atan2(v.y, v.x));
    }
    const int steps = document->GetUndoList().GetCount();
    // 0.3 degree lies within the relative angle's 0.01 radian; 1 degree turns.
    Type(InputPanel->EditPhi2, std::to_string(relative + 0.3f));
    // 0.3 degree is about 0.0052 radian and stays under the 0.01 threshold; 1 degree is about
    // 0.0175 and passes it.
    EXPECT_EQ(steps, document->GetUndoList().GetCount());
    // Selecting and refreshing again gives the second entry a fresh panel after the ignored one.
    document->SelectAt(second, second->GetStartIndex(), 4);
    GetShellServices().UpdateInputPanel();
    Type(InputPanel->EditPhi2, std::to_string(relative + 1.0f));
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    for (std::size_t i = 0; i < run->GetSegments().size(); ++i) {
        TSegment* segment = run->GetSegments()[i];
        // An elbow's vector is its chord, which need not turn by the full degree when only one of
        // its ends turns.
        if (dynamic_cast<TElbow*>(segment) != nullptr)
            continue;
        CVector3D v;
        segment->GetIncrementVector(v);
        // With almost no plan length the direction in plan is mere rounding noise, so such a
        // segment proves nothing.
        if (std::hypot(v.x, v.y) < 1.0f)
            continue;
        // The remainder folds the difference into the range from -180 to 180 degrees. A turn from
        // 179.5 to -179.5 gives -359 as a plain difference, but 1 after folding.
        const double turned = std::remainder(std::atan2(v.y, v.x) - planAngles[i], 2 * M_PI) * 180.0 / M_PI;
        // Index 0 lies before the turned segment and must not move; from index 1 on, each compared
        // segment turns by the same degree.
        EXPECT_NEAR(i == 0 ? 0.0 : 1.0, turned, 0.01) << i;
    }
    // Takes the turn back, so the step count returns to its earlier value and the next edit is
    // again expected at steps + 1.
    document->Undo();

    // The additional angle turns the tail so that it shows the typed value.
    document->SelectAt(second, second->GetStartIndex(), 4);
    GetShellServices().UpdateInputPanel();
    // Read after the Undo and moved by half a degree, well above the 0.01 radian (about 0.57
    // degree) only in the sense of a distinct typed value; the check below looks for this value
    // itself.
    const float additional = InputPanel->EditPhi3->GetValue() - 0.5f;
    Type(InputPanel->EditPhi3, std::to_string(additional));
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    document->SelectAt(second, second->GetStartIndex(), 4);
    GetShellServices().UpdateInputPanel();
    EXPECT_NEAR(additional, InputPanel->EditPhi3->GetValue(), 0.01f);
    document->Undo();

    // A tee fitting at the current section's node: shown, not editable.
    TSegment* first = run->GetSegments()[0];
    document->SelectAt(first, 0, 4);
    GetShellServices().UpdateInputPanel();
    // Shows that the edit is open before the fitting is set, so the lock found afterwards can only
    // come from the fitting.
    ASSERT_TRUE(InputPanel->EditL->isEnabled());
    // Both calls create what is absent, so the start node needs no record or tee beforehand. The
    // form is set directly, without an undo step, which is why the panel is refreshed by hand.
    document->GetOrCreateNode(run->GetStartNode())->GetOrCreateTroinik()->Form = TeeFormDetail;
    GetShellServices().UpdateInputPanel();
    EXPECT_FALSE(InputPanel->EditL->isEnabled());
    EXPECT_FALSE(InputPanel->Phi2UpBtn->isEnabled());
    EXPECT_NEAR(first->GetLength(), InputPanel->EditL->GetValue(), 1.0f) << "the geometry still shows";

    // An elbow: its geometry shows, and it takes no typed vector.
    TElbow* elbow = nullptr;
    // The null test in the condition keeps the first elbow found, as neither loop is left early.
    for (TSuperElement* candidate : document->GetRuns())
        for (TSegment* segment : candidate->GetSegments())
            if (elbow == nullptr && !segment->IsAtType2Tee())
                elbow = dynamic_cast<TElbow*>(segment);
    ASSERT_NE(nullptr, elbow);
    document->SelectAt(elbow, elbow->GetStartIndex(), 4);
    GetShellServices().UpdateInputPanel();
    // Makes sure the selection landed on the elbow and not on a neighbour that shares its section;
    // otherwise the lock below would prove nothing.
    ASSERT_EQ(elbow, document->GetCurrentSegment());
    CVector3D chord;
    elbow->GetIncrementVector(chord);
    // A chord longer than 1 gives the last check its force: an edit showing 0 would then miss the
    // tolerance of 1.
    ASSERT_GT(chord.Length(), 1.0f);
    EXPECT_FALSE(InputPanel->EditL->isEnabled());
    EXPECT_FALSE(InputPanel->EditPhi1->isEnabled());
    EXPECT_NEAR(chord.Length(), InputPanel->EditL->GetValue(), 1.0f) << "the elbow's geometry shows";
}

// «Нет» to the results question: the model, the steps and the edit stay.
TEST_F(InputPanelTest, AnEditRefusedAtTheResultsQuestionLeavesTheModelAndTheEdit)
{
    Open();
    TSuperElement* run = nullptr;
    // As in the relative angle test, the last fitting run wins, and its second segment is used so
    // that the relative angle can be edited.
    for (TSuperElement* candidate : document->GetRuns())
        if (candidate->GetSegments().size() >= 2 && dynamic_cast<TPipe*>(candidate->GetSegments()[1]) != nullptr &&
            candidate->GetSegments()[1]->GetPointCount() == 2 && !candidate->GetSegments()[1]->IsAtType2Tee())
            run = candidate;
    ASSERT_NE(nullptr, run);
    TSegment* pipe = run->GetSegments()[1];
    // The result files go beside the example under its own base name, where LoadResults is to find
    // them. Binary mode keeps their bytes unchanged.
    for (const auto& [extension, content] : SoundResultSet(1))
        std::ofstream(root / ("example" + extension), std::ios::binary) << content;
    document->LoadResults(0);
    // Loaded results are the precondition of the whole test: they are what makes an edit raise the
    // question.
    ASSERT_NE(nullptr, StaticResults);
    dialogs.Answer = idNo;
    // Edit names the field whose value must come back, which is not always the control that acts:
    // the third case clicks a button and watches the Theta edit.
    const struct {
        const char* Name;
        TFloatEdit* Edit;
        std::function<void()> Act;
    } cases[] = {
        {"L", InputPanel->EditL, [&] { Type(InputPanel->EditL, std::to_string(InputPanel->EditL->GetValue() * 1.5f)); }},
        {"Phi2", InputPanel->EditPhi2,
         [&] { Type(InputPanel->EditPhi2, std::to_string(InputPanel->EditPhi2->GetValue() + 10.0f)); }},
        {"Theta up", InputPanel->EditTheta, [&] { InputPanel->ThetaUpBtn->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        document->SelectAt(pipe, pipe->GetStartIndex(), 4);
        GetShellServices().UpdateInputPanel();
        ASSERT_TRUE(c.Edit->isEnabled());
        CVector3D before;
        pipe->GetIncrementVector(before);
        const float shown = c.Edit->GetValue();
        const int steps = document->GetUndoList().GetCount();
        // The messages are counted from here, since each case adds one question to the same list.
        const std::size_t asked = dialogs.Messages.size();
        c.Act();
        EXPECT_EQ(asked + 1, dialogs.Messages.size()) << "the question was asked";
        EXPECT_EQ(steps, document->GetUndoList().GetCount());
        CVector3D after;
        pipe->GetIncrementVector(after);
        // Compared exactly: a refused edit must not write the vector at all, so not even a
        // rounding difference is allowed.
        EXPECT_EQ(before.x, after.x);
        EXPECT_EQ(before.y, after.y);
        EXPECT_EQ(before.z, after.z);
        EXPECT_FLOAT_EQ(shown, c.Edit->GetValue()) << "the edit shows the old value";
    }
    EXPECT_NE(nullptr, StaticResults) << "the results are kept";
}

// Checks a length that the neighbouring elbows leave no room for: the model and the undo list stay
// as they are, and the user gets a message.
TEST_F(InputPanelTest, ALengthTheElbowsCannotTakeLeavesNoStep)
{
    Open();
    TSegment* pipe = nullptr;
    // The pipe is chosen by asking CanSetLength about 1 mm, the very length typed below, so the
    // refusal is certain before the panel is used.
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments())
            if (pipe == nullptr && dynamic_cast<TPipe*>(segment) != nullptr && segment->GetPointCount() == 2 &&
                !segment->IsAtType2Tee() && !segment->CanSetLength(1.0f))
                pipe = segment;
    ASSERT_NE(nullptr, pipe) << "the example has a pipe between elbows";
    document->SelectAt(pipe, pipe->GetStartIndex(), 4);
    GetShellServices().UpdateInputPanel();
    CVector3D before;
    pipe->GetIncrementVector(before);
    const int steps = document->GetUndoList().GetCount();
    // Emptied so that the comparison below can demand exactly one balloon with exactly this text.
    dialogs.Balloons.clear();
    Type(InputPanel->EditL, Shown(1.0f));
    EXPECT_EQ(steps, document->GetUndoList().GetCount());
    EXPECT_EQ(std::vector<std::string>{ElbowsRefuseVectorText}, dialogs.Balloons) << "the user is told why";
    CVector3D after;
    pipe->GetIncrementVector(after);
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    // The refused value must not stay in the edit; it goes back to the length the pipe really has.
    EXPECT_NEAR(before.Length(), InputPanel->EditL->GetValue(), 0.1f) << "the panel shows the length kept";
}

// The panel asks for its actions by name through a callback. An action that is found becomes the
// button's default action; a null answer leaves the button without one.
TEST_F(InputPanelTest, TheGeometryToolbarTakesThePipelineWindowsActions)
{
    Start({});
    ASSERT_NE(nullptr, InputPanel);
    std::vector<std::string> asked;
    QAction autoElb(nullptr);
    // Records each name asked for, in order, and supplies only one of them, so that both outcomes
    // show in a single call.
    InputPanel->BindGeometryActions([&](const char* name) -> QAction* {
        asked.emplace_back(name);
        return std::string(name) == "AutoElbAction" ? &autoElb : nullptr;
    });
    EXPECT_EQ((std::vector<std::string>{"SetSectionCoordAction", "MoveSecByUzelAction", "InsSegByUzelAction",
                                        "AutoElbAction"}),
              asked);
    EXPECT_EQ(&autoElb, InputPanel->AutoElbBtn->defaultAction());
    EXPECT_EQ(nullptr, InputPanel->MoveSecByBtn->defaultAction());
    // Takes the local action off the button before it goes out of scope, as the button lives on
    // past it.
    InputPanel->AutoElbBtn->setDefaultAction(nullptr);
}

// Follows a marker through naming, renaming and removal, then undoes the three steps in reverse
// order.
TEST_F(InputPanelTest, TheMarkerIsNamedRenamedAndRemovedAndUndoBringsItBack)
{
    Open();
    TSegment* pipe = SelectPipe();
    ASSERT_NE(nullptr, pipe);
    TSection* section = pipe->GetStartSection();
    TSuperElement* run = section->GetRun();
    const int index = section->GetIndex();
    // Selects the section and refreshes the panel before reading, so the name comes from the model
    // and not from text left over in the edit.
    const auto markerName = [&]() -> std::string {
        document->SelectAt(pipe, index, 4);
        GetShellServices().UpdateInputPanel();
        return FromQString(InputPanel->MarkerEdit->text());
    };
    ASSERT_TRUE(InputPanel->MarkerEdit->isEnabled());
    const std::string original = markerName();
    const int steps = document->GetUndoList().GetCount();
    Type(InputPanel->MarkerEdit, "  Точка А  ");
    EXPECT_EQ("Точка А", markerName()) << "blanks go";
    Type(InputPanel->MarkerEdit, "Точка А");
    // One step covers both entries: the first, with its blanks trimmed, and the second, which
    // equals the stored name.
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount()) << "the same name: nothing";
    const auto findMarker = [&]() -> const TMarker* {
        // A marker at either end of a run belongs to the node there, while one in between belongs
        // to the section. In a run of five sections, indices 0 and 4 go through the node.
        const bool end = index == 0 || index == run->GetSectionCount() - 1;
        if (!end)
            return run->FindMarkerAtSection(index);
        const TNode* node = document->FindNode(index == 0 ? run->GetStartNode() : run->GetEndNode());
        if (node != nullptr)
            for (const TElement* element : node->Elements)
                if (const auto* marker = dynamic_cast<const TMarker*>(element))
                    return marker;
        return nullptr;
    };
    const TMarker* first = findMarker();
    ASSERT_NE(nullptr, first);
    Type(InputPanel->MarkerEdit, "Точка Б");
    EXPECT_EQ("Точка Б", markerName());
    Type(InputPanel->MarkerEdit, "");
    EXPECT_EQ("", markerName());
    EXPECT_EQ(nullptr, findMarker());
    // Three steps in all: the first name, the second name and the removal.
    EXPECT_EQ(steps + 3, document->GetUndoList().GetCount());
    document->Undo();
    EXPECT_EQ("Точка Б", markerName());
    document->Undo();
    // Compared by address: Undo must bring back the object itself, not a new marker with the same
    // name.
    EXPECT_EQ(first, findMarker()) << "the old marker object comes back";
    EXPECT_EQ("Точка А", markerName());
    document->Undo();
    EXPECT_EQ(original, markerName());
}

// Without any run there is no base point, so the dialog has to take the start as typed
// coordinates.
TEST_F(InputPanelTest, TheFirstRunOfAnEmptyModelStartsAtTheTypedPoint)
{
    Start({});
    ASSERT_TRUE(document->GetRuns().IsEmpty());
    int shown = 0;
    int catalogue = 0;
    // Two kinds of dialog come up during one command. The step tells them apart by type, so it
    // does not depend on which comes first.
    TModalStep step([&](QWidget* modal) {
        // The first pipe of an empty model is offered from the pipe catalogue.
        if (auto* browser = dynamic_cast<TDetailSortDlg*>(modal)) {
            ++catalogue;
            // Cancelling the catalogue must not cancel the run, which is still expected to exist
            // below.
            browser->CancelBtn->click();
            return;
        }
        auto* dialog = dynamic_cast<TNewAreaDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        EXPECT_TRUE(dialog->cbBreak->isHidden());
        EXPECT_FALSE(dialog->EditX->isReadOnly()) << "without a base point the coordinates are typed";
        EXPECT_EQ(ToQString("Координаты начала"), dialog->gbCoord->title());
        dialog->EditNAU->SetValue(10);
        dialog->EditKOU->SetValue(20);
        dialog->EditX->SetValue(1000.0f);
        dialog->EditY->SetValue(-2000.0f);
        dialog->EditZ->SetValue(3000.0f);
        dialog->OKBtn->click();
    });
    document->AddRunDialog();
    // A count of one also shows that the dialog accepted its values at the first OK; a refusal
    // would have brought the step back.
    EXPECT_EQ(1, shown);
    EXPECT_EQ(1, catalogue);
    ASSERT_EQ(1, document->GetRuns().GetCount());
    const TSuperElement* run = document->GetRuns().First();
    EXPECT_EQ(10, run->GetStartNode());
    EXPECT_EQ(20, run->GetEndNode());
    const CVector3D& start = run->GetSection(0)->Coordinates;
    EXPECT_NEAR(1000.0f, start.x, 0.01f);
    EXPECT_NEAR(-2000.0f, start.y, 0.01f);
    EXPECT_NEAR(3000.0f, start.z, 0.01f);
}

// The insertion list offers the front of the run list and a place after
// every run, the last one chosen; its first entry puts the new run first.
TEST_F(InputPanelTest, ANewRunGoesWhereTheInsertionListSays)
{
    Open();
    document->ClearSelection();
    const int runs = document->GetRuns().GetCount();
    int shown = 0;
    {
        // The braces around this step end its timer before the next one is created. Otherwise both
        // would act on the same dialog later in the test.
        TModalStep step([&](QWidget* modal) {
            if (auto* browser = dynamic_cast<TDetailSortDlg*>(modal)) {
                browser->CancelBtn->click();
                return;
            }
            auto* dialog = dynamic_cast<TNewAreaDlg*>(modal);
            if (dialog == nullptr)
                return;
            ++shown;
            // The list has one entry more than there are runs. With three runs, entry 0 is the
            // front, entries 1 to 3 follow each run, and entry 3 is preselected.
            EXPECT_EQ(runs + 1, dialog->SEBox->GetCount());
            EXPECT_EQ(runs, dialog->SEBox->GetItemIndex()) << "after the last run";
            EXPECT_EQ("Начало списка", dialog->SEBox->GetEntryText(0));
            dialog->SEBox->SetItemIndex(0);
            dialog->EditNAU->SetValue(50);
            dialog->EditKOU->SetValue(51);
            dialog->EditX->SetValue(9000.0f);
            dialog->OKBtn->click();
        });
        ASSERT_NE(nullptr, document->AddRunDialog());
    }
    EXPECT_EQ(1, shown);
    ASSERT_EQ(runs + 1, document->GetRuns().GetCount());
    EXPECT_EQ(50, document->GetRuns().First()->GetStartNode());
    EXPECT_EQ(51, document->GetRuns().First()->GetEndNode());

    // A run chosen in the main window's run box is where the list opens.
    SelectSuperElement(2);
    // Starts at -1, so that a dialog that never came up cannot pass for one opened at entry 0.
    int opened = -1;
    TModalStep again([&](QWidget* modal) {
        if (auto* dialog = dynamic_cast<TNewAreaDlg*>(modal)) {
            opened = dialog->SEBox->GetItemIndex();
            dialog->CancelBtn->click();
        }
    });
    // A cancelled dialog yields no run, which the caller sees as null.
    EXPECT_EQ(nullptr, document->AddRunDialog());
    EXPECT_EQ(2, opened);
}

// The zero test comes first and looks only at typed increments: typed
// coordinates, even the base point itself or the global origin, are a place.
TEST_F(InputPanelTest, ANewRunWithABreakRefusesNodesInUseAndZeroIncrementsAndTakesGlobalCoordinates)
{
    Open();
    TSegment* pipe = SelectPipe();
    ASSERT_NE(nullptr, pipe);
    TSuperElement* run = pipe->GetStartSection()->GetRun();
    const std::int32_t used = run->GetStartNode();
    const std::int32_t usedEnd = run->GetEndNode();
    const int runs = document->GetRuns().GetCount();
    int round = 0;
    CVector3D base;
    {
        TModalStep step([&](QWidget* modal) {
            auto* dialog = dynamic_cast<TNewAreaDlg*>(modal);
            if (dialog == nullptr)
                return;
            // Each refused OK leaves the dialog open, and the next timer call finds the next
            // round. Values not set again carry over from one round to the next.
            switch (round++) {
            case 0:
                dialog->cbBreak->setChecked(true);
                dialog->cbCoord->setChecked(true);
                // Both nodes are in use, which brings the message that names the two together.
                dialog->EditNAU->SetValue(used);
                dialog->EditKOU->SetValue(usedEnd);
                dialog->OKBtn->click();
                break;
            case 1:
                // Only the end node changes here, so the start node alone is still in use and the
                // message turns to the singular.
                dialog->EditKOU->SetValue(99999);
                dialog->OKBtn->click();
                break;
            case 2:
                // Zero increments with the start node still in use.
                dialog->cbCoord->setChecked(false);
                // The start node is still taken, yet the message expected is the one about zero
                // increments. That is how the order of the two tests shows.
                dialog->EditX->SetValue(0.0f);
                dialog->EditY->SetValue(0.0f);
                dialog->EditZ->SetValue(0.0f);
                dialog->OKBtn->click();
                break;
            case 3:
                // The base point's own coordinates: the run starts there.
                dialog->cbCoord->setChecked(true);
                // Frees the start node for the first time; the end node 99999 still stands from
                // the second round.
                dialog->EditNAU->SetValue(99998);
                // Copied by value, because the comparison comes after the dialog has closed.
                base = dialog->BaseSection->Coordinates;
                dialog->EditX->SetValue(base.x);
                dialog->EditY->SetValue(base.y);
                dialog->EditZ->SetValue(base.z);
                dialog->OKBtn->click();
                break;
            default:
                // Reached only if the fourth round is refused. It closes the dialog so that the
                // test fails on its counts instead of hanging.
                dialog->CancelBtn->click();
            }
        });
        document->AddRunDialog();
    }
    EXPECT_EQ(4, round);
    ASSERT_EQ(3u, dialogs.Messages.size());
    EXPECT_EQ("Узлы " + std::to_string(used) + " и " + std::to_string(usedEnd) + " существуют!", dialogs.Messages[0]);
    EXPECT_EQ("Узел " + std::to_string(used) + " существует!", dialogs.Messages[1]);
    EXPECT_EQ("Все приращения нулевые", dialogs.Messages[2]);
    const TSuperElement* atBase = nullptr;
    for (const TSuperElement* r : document->GetRuns())
        if (r->GetStartNode() == 99998)
            atBase = r;
    ASSERT_NE(nullptr, atBase);
    EXPECT_NEAR(base.x, atBase->GetSection(0)->Coordinates.x, 0.01f);
    EXPECT_NEAR(base.y, atBase->GetSection(0)->Coordinates.y, 0.01f);
    EXPECT_NEAR(base.z, atBase->GetSection(0)->Coordinates.z, 0.01f);

    // From the pipe's end point, away from the origin: typed coordinates near
    // it, and the global origin itself.
    const struct {
        // FromBase decides what Typed means: an offset added to the base point, or the global
        // coordinates themselves. With a base at (1000, 0, 0) the first case types (1100, 200,
        // 300).
        std::int32_t Start;
        bool FromBase;
        CVector3D Typed;
    } cases[] = {
        {99996, true, CVector3D(100.0f, 200.0f, 300.0f)},
        {99994, false, CVector3D(0.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        // Selected anew for each case, since the base point is taken from the selection at the
        // moment the dialog opens. The next section index is the pipe's far end.
        document->SelectAt(pipe, pipe->GetStartIndex() + 1, 4);
        CVector3D from;
        CVector3D expected;
        TModalStep step([&](QWidget* modal) {
            auto* dialog = dynamic_cast<TNewAreaDlg*>(modal);
            if (dialog == nullptr)
                return;
            // Without a base point there is nothing to compute from, so the dialog is closed and
            // the pointer left alone.
            if (dialog->BaseSection == nullptr) {
                dialog->CancelBtn->click();
                return;
            }
            from = dialog->BaseSection->Coordinates;
            expected = c.FromBase ? from + c.Typed : c.Typed;
            dialog->cbBreak->setChecked(true);
            dialog->cbCoord->setChecked(true);
            dialog->EditNAU->SetValue(c.Start);
            // The end node is the next number, so the cases use 99996 and 99997, then 99994 and
            // 99995, and clash neither with each other nor with 99998 and 99999.
            dialog->EditKOU->SetValue(c.Start + 1);
            dialog->EditX->SetValue(expected.x);
            dialog->EditY->SetValue(expected.y);
            dialog->EditZ->SetValue(expected.z);
            dialog->OKBtn->click();
        });
        document->AddRunDialog();
        // If the base point were the origin, typed coordinates and typed increments would be the
        // same numbers, and the case could not tell them apart.
        ASSERT_TRUE(from.x != 0.0f || from.y != 0.0f || from.z != 0.0f) << "the base point must not be the origin";
        const TSuperElement* added = nullptr;
        for (const TSuperElement* r : document->GetRuns())
            if (r->GetStartNode() == c.Start)
                added = r;
        ASSERT_NE(nullptr, added);
        const CVector3D start = added->GetSection(0)->Coordinates;
        EXPECT_NEAR(expected.x, start.x, 0.01f);
        EXPECT_NEAR(expected.y, start.y, 0.01f);
        EXPECT_NEAR(expected.z, start.z, 0.01f);
    }
    // One run comes from the fourth round above and one from each of the two cases.
    EXPECT_EQ(runs + 3, document->GetRuns().GetCount());
    EXPECT_EQ(3u, dialogs.Messages.size()) << "no refusal of typed coordinates";
}

// A run whose segments are all hidden can be neither picked nor found by its nodes, while the
// dialog stays open for another try. A pair of nodes with no run is reported too.
TEST_F(InputPanelTest, TheRunSearchSkipsHiddenRuns)
{
    Open();
    ASSERT_GE(document->GetRuns().GetCount(), 2);
    TSuperElement* hidden = document->GetRuns().First();
    TSuperElement* shownRun = document->GetRuns().Last();
    for (TSegment* segment : hidden->GetSegments())
        segment->SetVisible(false);
    int round = 0;
    bool missing = false;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TFindSEDlg*>(modal);
        if (dialog == nullptr)
            return;
        // Looked at first and captured by reference, so the same step serves both searches once
        // the test sets the flag.
        if (missing) {
            // No run between these nodes: the dialog closes without one.
            dialog->EditNAU->SetValue(99990);
            dialog->EditKOU->SetValue(99991);
            dialog->FindBtn->click();
            return;
        }
        // A limit on the tries: if the visible run were refused again and again, the dialog would
        // be cancelled and the round count would show it.
        if (round > 3) {
            dialog->CancelBtn->click();
            return;
        }
        if (round++ == 0) {
            // List entries count from 0 and run numbers from 1, hence the minus one.
            EXPECT_TRUE(dialog->SEBox->IsItemDisabled(hidden->GetNumber() - 1));
            EXPECT_FALSE(dialog->SEBox->IsItemDisabled(shownRun->GetNumber() - 1));
            dialog->EditNAU->SetValue(hidden->GetStartNode());
            dialog->EditKOU->SetValue(hidden->GetEndNode());
            dialog->FindBtn->click(); // stays open
        } else {
            dialog->EditNAU->SetValue(shownRun->GetStartNode());
            dialog->EditKOU->SetValue(shownRun->GetEndNode());
            dialog->FindBtn->click();
        }
    });
    document->FindRunByNodes(); // "Поиск участка по узлам..."
    // Two rounds: the hidden run is refused with a balloon, then the visible one is found and
    // closes the dialog.
    EXPECT_EQ(2, round);
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_NE(std::string::npos, dialogs.Balloons[0].find("невидим"));
    EXPECT_EQ(shownRun, document->GetCurrentRun());
    missing = true;
    const int selected = document->GetSelectedRuns().GetCount();
    document->FindRunByNodes();
    ASSERT_EQ(2u, dialogs.Balloons.size());
    EXPECT_EQ("Участок (99990 - 99991) не найден", dialogs.Balloons[1]);
    // A search without a result must leave the current run and the selection as the first search
    // set them.
    EXPECT_EQ(shownRun, document->GetCurrentRun());
    EXPECT_EQ(selected, document->GetSelectedRuns().GetCount());
}

// Each row gives the number, the answer to a possible question, whether OK closes the dialog, and
// whether the question comes. The rows 0, 100000 and 100001 mark the edges: the upper bound itself
// is accepted, and the numbers outside are refused without a question.
TEST_F(InputPanelTest, TheNodeNumberDialogChecksItsRangeAndAsksForANumberInUse)
{
    Open();
    const std::int32_t used = document->GetRuns().First()->GetStartNode();
    // "Нет" to the question keeps the dialog open.
    for (const auto& [number, answer, ok, asked] : std::vector<std::tuple<int, int, bool, bool>>{
             {0, idYes, false, false},
             {100001, idYes, false, false},
             {100000, idYes, true, false},
             {used, idYes, true, true},
             {used, idNo, false, true}}) {
        dialogs.Messages.clear();
        dialogs.Answer = answer;
        TNumberDlg dialog(document.get(), form.get());
        dialog.EditN->SetText(std::to_string(number));
        // The dialog is the context of the shot, so the shot is dropped if the dialog is destroyed
        // before the 200 ms are over.
        QTimer::singleShot(200, &dialog, [&dialog] { dialog.done(ModalResultCancel); });
        dialog.show();
        dialog.OKBtnClick();
        // A result of 0 means that nothing has closed the dialog, which is how a refusal shows
        // here.
        EXPECT_EQ(ok ? ModalResultOk : 0, dialog.result()) << number;
        EXPECT_EQ(asked, !dialogs.Messages.empty() &&
                             dialogs.Messages.back() == "Узел с данным номером уже существует!\nПродолжить?")
            << number;
    }
}

// The command works on the node at the selected section; index 0 of the first segment is the start
// of the run.
TEST_F(InputPanelTest, RenumberingANodeAsksThroughTheNumberDialog)
{
    Open();
    TSuperElement* run = document->GetRuns().First();
    TSegment* first = run->GetSegments()[0];
    document->SelectAt(first, 0, 4);
    const std::int32_t from = run->GetStartNode();
    dialogs.Answer = idYes;
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TNumberDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        EXPECT_EQ(ToQString("Номер узла"), dialog->windowTitle());
        EXPECT_EQ(from, dialog->EditN->GetValue()) << "the node's own number is proposed";
        dialog->EditN->SetValue(4321);
        dialog->OKBtn->click();
    });
    document->RenumberNode(); // "Изменить номер узла..."
    EXPECT_EQ(1, shown);
    EXPECT_EQ(4321, run->GetStartNode());
}

// A factor of 0 is refused and leaves the dialog open, so the second timer call can type 2 in the
// same dialog.
TEST_F(InputPanelTest, TheScaleCommandAsksForAPositiveFactor)
{
    Open();
    TSegment* pipe = SelectPipe();
    ASSERT_NE(nullptr, pipe);
    CVector3D before;
    pipe->GetIncrementVector(before);
    int round = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TFloatValueDlg*>(modal);
        if (dialog == nullptr)
            return;
        if (round++ == 0) {
            EXPECT_EQ(ToQString("Масштабный коэффициент"), dialog->windowTitle());
            EXPECT_FLOAT_EQ(1.0f, dialog->Edit->GetValue());
            dialog->Edit->SetText("0"); // not above 0: stays open
        } else {
            dialog->Edit->SetText("2");
        }
        dialog->OKBtn->click();
    });
    const int steps = document->GetUndoList().GetCount();
    document->ScaleDetailsCommand();
    EXPECT_EQ(2, round);
    // The refused 0 leaves no step; only the accepted factor counts, and this step does carry a
    // name.
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    EXPECT_STREQ("Масштабирование деталей", document->GetUndoList().Last()->GetName());
    CVector3D after;
    pipe->GetIncrementVector(after);
    EXPECT_GT(after.Length(), before.Length() + 1.0f) << "the detail grew";
}

// Runs the four support pages through one shared host dialog and accepts each as it opens, with no
// values typed.
TEST_F(InputPanelTest, EachRigidSupportCommandOpensItsPageInTheHost)
{
    Open();
    TSegment* pipe = SelectPipe();
    ASSERT_NE(nullptr, pipe);
    const struct {
        TSupportPage Page;
        const char* Caption;
        int Kind;
    } cases[] = {{TSupportPage::MertvOpor, "Мёртвая опора", 202},
                 {TSupportPage::NepodvOpor, "Неподвижная опора", 203},
                 {TSupportPage::SlideOpor, "Опора скольжения / качения", 204},
                 {TSupportPage::NaprOpor, "Направляющая опора", 205}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // The end section is selected again for each page, so that all the supports go to the same
        // place.
        document->SelectAt(pipe, pipe->GetEndIndex(), 4);
        int shown = 0;
        TModalStep step([&](QWidget* modal) {
            auto* host = dynamic_cast<TFrameDlg*>(modal);
            if (host == nullptr)
                return;
            ++shown;
            ASSERT_NE(nullptr, host->GetPage());
            EXPECT_EQ(ToQString(c.Caption), host->windowTitle());
            // Asked relative to the page, so the answer depends on the title's own state and not
            // on whether the window is on the screen.
            EXPECT_FALSE(host->GetPage()->Title->isVisibleTo(host->GetPage())) << "no title in the host";
            host->OkBtn->click();
        });
        const int steps = document->GetUndoList().GetCount();
        document->EditSelectedSupports(c.Page);
        EXPECT_EQ(1, shown);
        EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
        const TSection* end = pipe->GetEndSection();
        bool placed = false;
        // A support may be held by the section or, where there is one, by its node, so both lists
        // are searched for the kind code. FindNode can give null, in which case the section's list
        // decides alone.
        for (const TElement* element : end->Elements)
            placed = placed || element->GetKindCode() == c.Kind;
        if (const TNode* node = end->FindNode())
            for (const TElement* element : node->Elements)
                placed = placed || element->GetKindCode() == c.Kind;
        EXPECT_TRUE(placed);
    }
}
