// The attachment panel of the input panel in the started program: a double
// click attaches or removes, each change one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <functional>

#include "AddStress.h"
#include "AddStressPage.h"
#include "AttributeBox.h"
#include "Cp1251.h"
#include "DocumentFixture.h"
#include "DataLaunchers.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "DynAffectDialog.h"
#include "DynLib.h"
#include "DynLibDlg.h"
#include "DynPage.h"
#include "Flanc.h"
#include "FlangePage.h"
#include "FrameDlg.h"
#include "Item.h"
#include "MainFormFixture.h"
#include "MainServices.h"
#include "Mass.h"
#include "MyCheckBox.h"
#include "Node.h"
#include "PanelVvoda.h"
#include "PointLoadPages.h"
#include "Power.h"
#include "Section.h"
#include "SectionAttachments.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "UndoRecord.h"
#include "VibrMeterage.h"
#include "VibrMeterageDialog.h"
#include "Vibr.h"
#include "VibrAffectDialog.h"
#include "VibrPage.h"

namespace {

// Matches by dynamic type, so an element of a class derived from T counts too. With several
// matches the first in list order is returned, and with none the result is null, which lets the
// tests use it both to fetch an element and to ask whether there is one. The list keeps the
// element.
template <class T> T* Attached(const TElementList<TElement>& list)
{
    for (TElement* element : list)
        if (auto* match = dynamic_cast<T*>(element))
            return match;
    return nullptr;
}

// The example carries dynamic degrees of freedom nearly everywhere: the
// cases start from a section without them.
template <class T> void Clear(TPipelineDoc& document, TElementList<TElement>& list)
{
    // The search starts again from the front after each removal, since the removal changes the
    // list; the loop ends when no T is left.
    while (T* element = Attached<T>(list)) {
        // The order matters: the element leaves the selection and the list before it is deleted,
        // so that neither is left with a pointer to freed memory.
        document.DeselectElement(element);
        list.Remove(element);
        delete element;
    }
}

// The started program's services, with the fragment window's refreshes recorded.
struct TSyncRecorder : TMainShellServices {
    using TMainShellServices::TMainShellServices;
    // Notes the call and then hands it on, so the program under test behaves as it does without
    // the recorder.
    void SyncFragmentWindow(bool refill) override
    {
        Syncs.push_back(refill);
        TMainShellServices::SyncFragmentWindow(refill);
    }
    // One entry per call, in call order, holding the refill flag. Comparing the whole vector
    // therefore checks the number of calls as well as their arguments.
    std::vector<bool> Syncs;
};

// Works the attachment panel with real mouse events: Open starts the program, Select puts a
// section into the panel, DoubleClick acts on a box and answers the editor. The tests then look at
// the section's elements, the undo count and the stale marks.
class SectionAttachmentsTest : public MainFormTest {
protected:
    // Has to come first in a test: panel is null until here.
    void Open()
    {
        Start({Example()});
        form->show();
        ASSERT_NE(nullptr, InputPanel);
        panel = InputPanel->SectionPanel;
        ASSERT_NE(nullptr, panel);
    }
    // The first section that is (or is not) a run end and passes the test.
    TSection* Select(bool runEnd, const std::function<bool(TSection&)>& fits = nullptr)
    {
        // Tries the two end points of a segment. A segment that starts at index 4 and has 3 points
        // gives 4 and 4 + 3 - 1 = 6. With runEnd false the candidates are thus segment ends that
        // do not lie at a node, not points within a segment.
        for (TSuperElement* run : document->GetRuns())
            for (TSegment* segment : run->GetSegments())
                for (int index : {segment->GetStartIndex(), segment->GetStartIndex() + segment->GetPointCount() - 1}) {
                    TSection* section = run->GetSection(index);
                    // The extra test runs last, on a section that exists and is of the wanted
                    // kind, so a caller's lambda gets a valid reference. Without a test the first
                    // section of that kind is taken.
                    if (section == nullptr || section->IsAtNode() != runEnd || (fits && !fits(*section)))
                        continue;
                    // Selecting alone is not relied on to refresh the boxes: the panel is updated
                    // explicitly, so that the next click acts on this section.
                    document->SelectAt(segment, index, 4);
                    GetShellServices().UpdateInputPanel();
                    return section;
                }
        // Nothing fitted, and the selection is as it was before the call. Callers assert on the
        // result before they click.
        return nullptr;
    }
    // Double click on the box; the editor that comes up is answered by the step.
    void DoubleClick(TAttachKind kind, std::function<void(QWidget*)> step = nullptr)
    {
        // A modal editor runs its own event loop inside the double click, so the code after the
        // click cannot answer it. The timer fires within that loop, every 10 ms, until a modal
        // window is there.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped before the step runs: the step may process events itself, and a further
                // tick would then answer the same editor twice.
                timer.stop();
                ++editors;
                if (step)
                    step(modal);
                // An editor the step left open is a refusal.
                if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible()) {
                    // With a step the editor was expected to close, so the last balloon and the
                    // last message are printed as the likely reason for the refusal. Without a
                    // step an open editor is just dismissed here and shows up in the editors
                    // count.
                    if (step)
                        ADD_FAILURE() << "the editor stayed open: "
                                      << (dialogs.Balloons.empty() ? std::string() : dialogs.Balloons.back()) << "|"
                                      << (dialogs.Messages.empty() ? std::string() : dialogs.Messages.back());
                    // Ends the modal loop in either case; otherwise the double click would not
                    // return and the test would hang.
                    dialog->reject();
                }
            }
        });
        // Started before the click, because the click returns only after the editor has closed.
        timer.start();
        QTest::mouseDClick(panel->Box(kind), Qt::LeftButton);
    }
    // Belongs to the input panel; the fixture just keeps the pointer.
    TSectionPanel* panel = nullptr;
    // Modal windows answered by DoubleClick, summed over the whole test. Editors opened with a
    // panel button are answered by a timer of the test's own and are not counted.
    int editors = 0;
};

TEST_F(SectionAttachmentsTest, AMassAttachedAtAnInnerSectionBringsItsTranslationsInOneStep)
{
    Open();
    // The section must have no mass yet, since a double click on a checked box removes.
    TSection* section = Select(false, [](TSection& s) { return Attached<TMass>(s.Elements) == nullptr; });
    ASSERT_NE(nullptr, section);
    // Without this, degrees of freedom from the example could pass for those the mass has to
    // bring.
    Clear<TDynLib>(*document, section->Elements);
    // The list was changed behind the panel's back, so the boxes have to be read again.
    GetShellServices().UpdateInputPanel();
    TMyCheckBox* box = panel->Box(TAttachKind::Mass);
    ASSERT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    // A single click does nothing.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(0, editors);

    // Counted after the clearing above, so the difference further down comes from the mass alone.
    const int steps = document->GetUndoList().GetCount();
    DoubleClick(TAttachKind::Mass, [](QWidget* modal) {
        auto* frame = dynamic_cast<TFrameDlg*>(modal);
        // A failed ASSERT leaves just this lambda. The editor is then still open, and DoubleClick
        // reports that and rejects it, so the test goes on to its own checks.
        ASSERT_NE(nullptr, frame);
        auto* page = dynamic_cast<TMassPage*>(frame->GetPage());
        ASSERT_NE(nullptr, page);
        *page->Value(0) = 2.0f;
        *page->Value(2) = 0.5f;
        // The values were written through pointers and not typed, so the page is updated before OK
        // takes them.
        page->Update();
        frame->OkBtnClick();
    });
    EXPECT_EQ(1, editors);
    const TMass* mass = Attached<TMass>(section->Elements);
    ASSERT_NE(nullptr, mass);
    EXPECT_FLOAT_EQ(2.0f, mass->MassM);
    const TDynLib* dofs = Attached<TDynLib>(section->Elements);
    ASSERT_NE(nullptr, dofs);
    // The first three are the translations. The fifth goes with Value(2) = 0.5: the test at the
    // end of the file sets Value(0) alone and finds the fifth at 0.
    const std::int32_t expected[6] = {1, 1, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], dofs->Switches[i]) << i;
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(panel->Button(TAttachKind::Mass)->isEnabled());
    EXPECT_TRUE(panel->Box(TAttachKind::DynLib)->isChecked());
    // The mass and the degrees of freedom it brought are two elements but a single step, so the
    // count grows by 1 and not by 2.
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());

    // The degrees of freedom under the mass stay.
    dialogs.Messages.clear();
    // The box is checked, so this asks for a removal; no editor is expected and no step is given.
    DoubleClick(TAttachKind::DynLib);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ("Данные динамические степени свободы\nудалить невозможно!", dialogs.Messages[0]);
    EXPECT_NE(nullptr, Attached<TDynLib>(section->Elements));
    // Still the count from after the mass: a refused removal records nothing.
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());

    // A single undo has to take both elements away, which shows that they were recorded together.
    document->Undo();
    EXPECT_EQ(nullptr, Attached<TMass>(section->Elements));
    EXPECT_EQ(nullptr, Attached<TDynLib>(section->Elements));
}

TEST_F(SectionAttachmentsTest, AVibrationLoadAsksAboutTheModesOnlyWhereItMakesTranslations)
{
    Open();
    // Attaches a vibration load to whatever section is selected and returns the stale marks this
    // one attach left. The marks are set to 0 first, so the two calls below do not mix.
    const auto attachVibration = [&] {
        document->SetStaleResults(0);
        DoubleClick(TAttachKind::Vibr, [](QWidget* modal) {
            auto* frame = dynamic_cast<TFrameDlg*>(modal);
            ASSERT_NE(nullptr, frame);
            auto* page = dynamic_cast<TVibrPage*>(frame->GetPage());
            ASSERT_NE(nullptr, page);
            page->Vibr()->ActionNumber = 1;
            page->Vibr()->DirX = 1.0f;
            page->Update();
            frame->OkBtnClick();
        });
        return document->GetStaleResults();
    };
    // Sections with a mass are passed over: their translations belong to the mass, and clearing
    // them would leave a state the panel itself refuses to make.
    TSection* inner = Select(false, [](TSection& s) {
        return Attached<TVibr>(s.Elements) == nullptr && Attached<TMass>(s.Elements) == nullptr;
    });
    ASSERT_NE(nullptr, inner);
    Clear<TDynLib>(*document, inner->Elements);
    GetShellServices().UpdateInputPanel();
    // The attach had to create translations here, which marks 30. At the run end further down
    // nothing has to be created, and the same load marks 8.
    EXPECT_EQ(30, attachVibration());
    const TDynLib* dofs = Attached<TDynLib>(inner->Elements);
    ASSERT_NE(nullptr, dofs);
    // The bitwise AND is 1 only if all three switches are 1; with 1, 1 and 0 it would be 0.
    EXPECT_EQ(1, dofs->Switches[0] & dofs->Switches[1] & dofs->Switches[2]);
    // At a run end the load is kept by the node and not by the section, so the node's list is
    // searched. A section without a node qualifies too, as it cannot carry a vibration load there
    // yet.
    TSection* end = Select(true, [&](TSection& s) {
        const TNode* node = s.FindNode();
        return node == nullptr || Attached<TVibr>(node->Elements) == nullptr;
    });
    ASSERT_NE(nullptr, end);
    // At a run end every degree of freedom is dynamic already.
    EXPECT_TRUE(panel->Box(TAttachKind::DynLib)->isChecked());
    EXPECT_FALSE(panel->Box(TAttachKind::DynLib)->isEnabled());
    EXPECT_FALSE(panel->Box(TAttachKind::Rastag)->isEnabled());
    EXPECT_EQ(8, attachVibration());
    // The section may have been chosen without a node, so the attach has to have supplied one by
    // now.
    ASSERT_NE(nullptr, end->FindNode());
    EXPECT_NE(nullptr, Attached<TVibr>(end->FindNode()->Elements));
}

TEST_F(SectionAttachmentsTest, TheLastLoadOfARunEndNodeTakesTheNodeAlongAndUndoBringsBoth)
{
    Open();
    TSection* end = Select(true, [](TSection& s) { return s.FindNode() != nullptr; });
    ASSERT_NE(nullptr, end);
    // A node whose only attachment will be the load.
    for (TElement* element : std::vector<TElement*>(end->FindNode()->Elements.begin(), end->FindNode()->Elements.end())) {
        // The loop runs over a vector copied from the list, because Remove changes the list while
        // the elements are being visited.
        document->DeselectElement(element);
        end->FindNode()->Elements.Remove(element);
        delete element;
    }
    GetShellServices().UpdateInputPanel();
    // The number is kept and not the pointer: the node goes away with its last load and has to be
    // found again after the undo.
    const int number = end->GetNodeNumber();
    DoubleClick(TAttachKind::Power, [](QWidget* modal) {
        auto* frame = dynamic_cast<TFrameDlg*>(modal);
        ASSERT_NE(nullptr, frame);
        auto* page = dynamic_cast<TPowerPage*>(frame->GetPage());
        ASSERT_NE(nullptr, page);
        *page->Value(2) = -10.0f;
        page->Update();
        frame->OkBtnClick();
    });
    TNode* node = document->FindNode(number);
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, Attached<TPower>(node->Elements));
    EXPECT_TRUE(panel->Box(TAttachKind::Power)->isChecked());
    // Counted after the attach, so the step expected below is the removal alone.
    const int steps = document->GetUndoList().GetCount();
    // Removing opens no editor, so no step is passed.
    DoubleClick(TAttachKind::Power);
    // The load was the node's last element, and the node has gone with it.
    EXPECT_EQ(nullptr, document->FindNode(number));
    EXPECT_FALSE(panel->Box(TAttachKind::Power)->isChecked());
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    document->Undo();
    // Looked up afresh by its number; the pointer from before the removal may no longer be used.
    node = document->FindNode(number);
    ASSERT_NE(nullptr, node);
    const TPower* power = Attached<TPower>(node->Elements);
    ASSERT_NE(nullptr, power);
    // The restored load carries the value typed above, so undo brings back the content and not
    // just an empty element.
    EXPECT_FLOAT_EQ(-10.0f, power->GetRecord(0).Values[2]);
}

TEST_F(SectionAttachmentsTest, TheSeismicSwitchMarksOnlySeismicResultsAndIsNoStep)
{
    Open();
    // No further test is given, so the first section that is not at a run end will do.
    TSection* section = Select(false);
    ASSERT_NE(nullptr, section);
    const bool before = section->SeismicForceOutput;
    const int steps = document->GetUndoList().GetCount();
    document->SetStaleResults(0);
    // Clicked directly and not through DoubleClick, as this box is no attachment kind and opens no
    // editor.
    QTest::mouseDClick(panel->cbSeismFactor, Qt::LeftButton);
    EXPECT_NE(before, section->SeismicForceOutput);
    EXPECT_EQ(!before, panel->cbSeismFactor->isChecked());
    // Compared for equality, so a mark on any other result would fail as well.
    EXPECT_EQ(4, document->GetStaleResults());
    // The switch was changed in the model, yet the undo count is the one from before the click.
    EXPECT_EQ(steps, document->GetUndoList().GetCount());
}

TEST_F(SectionAttachmentsTest, TheStartedProgramShowsTheActionEditorsThePagesOpen)
{
    Open();
    std::vector<std::string> seen;
    QTimer timer;
    timer.setInterval(10);
    // This timer is not stopped after the first hit, since two editors come up one after the other
    // and each has to be closed for the next call to run.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window the pointer is null, both casts give null and the tick ends without
        // doing anything.
        if (dynamic_cast<TVibrAffectDlg*>(modal) != nullptr)
            seen.push_back("vibration");
        else if (dynamic_cast<TDynAffectDlg*>(modal) != nullptr)
            seen.push_back("dynamic");
        else
            return;
        // Rejecting is what makes the two calls below return -1, and it leaves the list of actions
        // as it was.
        static_cast<QDialog*>(modal)->reject();
    });
    timer.start();
    const int actions = document->VibrAffects.GetCount();
    EXPECT_EQ(-1, AddVibrationAction());
    EXPECT_EQ(-1, AddDynamicAction(23));
    // The comparison covers order and number: an editor shown twice would add a third entry.
    EXPECT_EQ((std::vector<std::string>{"vibration", "dynamic"}), seen);
    EXPECT_EQ(actions, document->VibrAffects.GetCount());
}

// The dynamic load and the added stresses are edited on their pages in the
// host, which lies on the screen: a pressure action is refused at a run end
// and taken at an inner section; OK attaches each as one undo step.
TEST_F(SectionAttachmentsTest, TheDynamicLoadAndTheAddedStressesAreEditedInTheHost)
{
    Open();
    auto* pressure = new TDynAffect();
    pressure->Init(11);
    // Appended behind the example's own actions, so this action's number equals the length of the
    // list. The check on ActionNumber below relies on that.
    document->DynAffects.Append(pressure);
    const auto hosted = [](QWidget* modal) -> TFrameDlg* {
        auto* frame = dynamic_cast<TFrameDlg*>(modal);
        if (frame != nullptr) {
            // With a window manager's frame (16 x 48 at most) on 1280x800.
            EXPECT_LE(frame->width() + 16, 1280);
            // The editor itself may thus be at most 1280 - 16 = 1264 wide and 800 - 48 = 752 high.
            EXPECT_LE(frame->height() + 48, 800);
        }
        return frame;
    };
    // Chooses the pressure action through the handlers of the attribute box, as the drop-down list
    // would, without opening the list on the screen.
    const auto pickAction = [](TDynPage* page) {
        TPickList list(page->AttributeBox);
        ASSERT_TRUE(page->AttributeBox->OnCreateList(page->ActionRow, &list));
        // The row picked next is count - 2, which needs at least two entries to be a valid index.
        ASSERT_GE(list.count(), 2) << "the actions and \"Новое...\"";
        // The last entry is "Новое...", so the one before it is the last action, the pressure
        // appended above. With 4 entries that is row 2.
        list.setCurrentRow(list.count() - 2);
        bool accept = true;
        // The flag is passed in as true and checked afterwards, so a handler that turned the
        // choice down would be noticed.
        page->AttributeBox->OnPickListClick(page->ActionRow, &list, accept);
        EXPECT_TRUE(accept);
    };

    TSection* end = Select(true, [](TSection& s) { return Attached<TDyn>(s.Elements) == nullptr; });
    ASSERT_NE(nullptr, end);
    // Counted once, before the refused attempt; the later checks for + 1 and + 2 thus also show
    // that the refusal added nothing.
    const int steps = document->GetUndoList().GetCount();
    DoubleClick(TAttachKind::Dyn, [&](QWidget* modal) {
        TFrameDlg* frame = hosted(modal);
        ASSERT_NE(nullptr, frame);
        auto* page = dynamic_cast<TDynPage*>(frame->GetPage());
        ASSERT_NE(nullptr, page);
        pickAction(page);
        // Emptied just before OK, so the balloon read below can come only from this refusal.
        dialogs.Balloons.clear();
        frame->OkBtnClick();
        EXPECT_TRUE(frame->isVisible()) << "refused at a run end";
        ASSERT_FALSE(dialogs.Balloons.empty());
        EXPECT_EQ("Невозможно задать давление в узле!", dialogs.Balloons.back());
        // The refusal is expected here, so the step closes the editor itself; left open, it would
        // be reported by DoubleClick.
        frame->reject();
    });
    EXPECT_EQ(1, editors);
    EXPECT_EQ(nullptr, Attached<TDyn>(end->Elements));
    EXPECT_EQ(steps, document->GetUndoList().GetCount());

    // Free of both kinds, because the dynamic load and the added stresses go onto this same
    // section one after the other.
    TSection* inner = Select(false, [](TSection& s) {
        return Attached<TDyn>(s.Elements) == nullptr && Attached<TAddStress>(s.Elements) == nullptr;
    });
    ASSERT_NE(nullptr, inner);
    DoubleClick(TAttachKind::Dyn, [&](QWidget* modal) {
        TFrameDlg* frame = hosted(modal);
        ASSERT_NE(nullptr, frame);
        auto* page = dynamic_cast<TDynPage*>(frame->GetPage());
        ASSERT_NE(nullptr, page);
        pickAction(page);
        frame->OkBtnClick();
    });
    const TDyn* dyn = Attached<TDyn>(inner->Elements);
    ASSERT_NE(nullptr, dyn);
    // Action numbers start at 1: with 3 actions in the list the last one is number 3, equal to the
    // count.
    EXPECT_EQ(document->DynAffects.GetCount(), dyn->ActionNumber);
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());

    DoubleClick(TAttachKind::AddStress, [&](QWidget* modal) {
        TFrameDlg* frame = hosted(modal);
        ASSERT_NE(nullptr, frame);
        auto* page = dynamic_cast<TAddStressPage*>(frame->GetPage());
        ASSERT_NE(nullptr, page);
        *static_cast<float*>(page->Rows[1]->GetData()) = -12.5f;
        page->Update();
        frame->OkBtnClick();
    });
    const TAddStress* stress = Attached<TAddStress>(inner->Elements);
    ASSERT_NE(nullptr, stress);
    EXPECT_FLOAT_EQ(-12.5f, stress->AddStressSigRk);
    EXPECT_EQ(steps + 2, document->GetUndoList().GetCount());
    // The refused editor counts as well: one at the run end and two at the inner section.
    EXPECT_EQ(3, editors);
    // Takes back the added stresses alone; the dynamic load, a step of its own, has to stay.
    document->Undo();
    EXPECT_EQ(nullptr, Attached<TAddStress>(inner->Elements));
    EXPECT_NE(nullptr, Attached<TDyn>(inner->Elements));
}

// With results loaded, "Нет" to the results question leaves the model as it
// was: an edit keeps the old values, a removal keeps the element, an attach
// leaves the box clear; none of them records a step.
TEST_F(SectionAttachmentsTest, DecliningTheResultsQuestionChangesNothing)
{
    Open();
    TSection* section = Select(false, [](TSection& s) { return Attached<TPower>(s.Elements) == nullptr; });
    ASSERT_NE(nullptr, section);
    // Returns a step that types the given force and presses OK. The inner lambda holds fz by
    // value, since it runs after this call has returned.
    const auto typed = [](float fz) {
        return [fz](QWidget* modal) {
            auto* frame = dynamic_cast<TFrameDlg*>(modal);
            ASSERT_NE(nullptr, frame);
            auto* page = dynamic_cast<TPowerPage*>(frame->GetPage());
            ASSERT_NE(nullptr, page);
            *page->Value(2) = fz;
            page->Update();
            frame->OkBtnClick();
        };
    };
    // Attached before any results are loaded, so that the edit and the removal below have
    // something to work on.
    DoubleClick(TAttachKind::Power, typed(-5.0f));
    TPower* power = Attached<TPower>(section->Elements);
    ASSERT_NE(nullptr, power);

    // Writes a result set beside the project under the names the document will look for. The path
    // is converted to UTF-8 for the file system, and each stream is a temporary that closes at the
    // end of its statement, so the files are complete before they are loaded.
    for (const auto& [extension, content] : SoundResultSet(1))
        std::ofstream(Cp1251ToUtf8(document->GetBasePath() + extension), std::ios::binary) << content;
    document->LoadResults(0);
    ASSERT_TRUE(document->HasAnyResults());
    dialogs.Answer = idNo;
    // Includes the attach above. The check after each of the three actions compares with this one
    // number, so no declined action may add a step.
    const int steps = document->GetUndoList().GetCount();
    // Run after each action. It empties the messages at the end, so the next action has to ask its
    // own question and cannot pass on the strength of an earlier one.
    const auto asked = [&](const char* action) {
        ASSERT_FALSE(dialogs.Messages.empty()) << action << ": the question was not asked";
        EXPECT_NE(std::string::npos, dialogs.Messages.back().find("Продолжить?")) << action;
        dialogs.Messages.clear();
        EXPECT_TRUE(document->HasAnyResults()) << action;
        EXPECT_EQ(steps, document->GetUndoList().GetCount()) << action;
    };
    dialogs.Messages.clear();

    // The edit.
    {
        // The edit starts from the panel's button and not from a double click on the box, so
        // DoubleClick cannot be used and the timer is set up here.
        QTimer timer;
        timer.setInterval(10);
        const auto step = typed(-9.0f);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer.stop();
                step(modal);
                if (modal->isVisible())
                    static_cast<QDialog*>(modal)->reject();
            }
        });
        timer.start();
        // Returns only after the editor has closed, so the checks below see the final state.
        panel->Button(TAttachKind::Power)->click();
    }
    asked("edit");
    EXPECT_FLOAT_EQ(-5.0f, power->GetRecord(document->CurrentVariant).Values[2]);

    // The removal.
    DoubleClick(TAttachKind::Power);
    asked("remove");
    // The same object is expected, not an equal one: the element was never taken out.
    EXPECT_EQ(power, Attached<TPower>(section->Elements));
    EXPECT_TRUE(panel->Box(TAttachKind::Power)->isChecked());

    // The attach, at another section.
    TSection* other = Select(false, [&](TSection& s) { return &s != section && Attached<TPower>(s.Elements) == nullptr; });
    // Select has moved the panel to this section, so the box clicked next is for a section without
    // a load.
    ASSERT_NE(nullptr, other);
    DoubleClick(TAttachKind::Power, typed(-3.0f));
    asked("attach");
    EXPECT_EQ(nullptr, Attached<TPower>(other->Elements));
    EXPECT_FALSE(panel->Box(TAttachKind::Power)->isChecked());
    document->DestroyAllResults();
}

// OK on an editor whose values were left as they were changes nothing: no
// question over loaded results, no step, no result marked stale.
TEST_F(SectionAttachmentsTest, AnEditorOkedUnchangedAsksNothingAndAddsNoStep)
{
    Open();
    TSection* section = Select(false, [](TSection& s) {
        return Attached<TPower>(s.Elements) == nullptr && Attached<TMass>(s.Elements) == nullptr &&
               Attached<TVibrMeterage>(s.Elements) == nullptr && Attached<TFlanc>(s.Elements) == nullptr;
    });
    ASSERT_NE(nullptr, section);
    // Makes a step for editors shown in the frame. With a fill function the values are changed
    // first; with null the page is updated and OKed as it came up.
    const auto framePage = [](const std::function<void(TPrpPage*)>& fill) {
        return [fill](QWidget* modal) {
            auto* frame = dynamic_cast<TFrameDlg*>(modal);
            ASSERT_NE(nullptr, frame);
            if (fill)
                fill(frame->GetPage());
            frame->GetPage()->Update();
            frame->OkBtnClick();
        };
    };
    // The counterpart for the measurement, which has a dialog of its own: true adds a row, false
    // presses OK on the table as it is.
    const auto measurement = [](bool fill) {
        return [fill](QWidget* modal) {
            auto* dialog = dynamic_cast<TVibrMeterageDlg*>(modal);
            ASSERT_NE(nullptr, dialog);
            if (fill)
                dialog->AppendRows({{"12.5", "0.1", "0.2", "0.3", "", "", ""}});
            dialog->OkBtnClick();
        };
    };
    // For each kind, the step that attaches with values and the step that presses OK without a
    // change.
    struct TCase {
        TAttachKind Kind;
        std::function<void(QWidget*)> Attach, Unchanged;
    };
    const TCase cases[] = {
        {TAttachKind::Power, framePage([](TPrpPage* page) { *static_cast<TPowerPage*>(page)->Value(2) = -5.0f; }),
         framePage(nullptr)},
        {TAttachKind::Mass, framePage([](TPrpPage* page) { *static_cast<TMassPage*>(page)->Value(0) = 2.0f; }),
         framePage(nullptr)},
        {TAttachKind::VibrMeterage, measurement(true), measurement(false)},
    };
    for (const TCase& c : cases)
        DoubleClick(c.Kind, c.Attach);
    // All three were attached before results exist, so no question could come up so far.
    ASSERT_NE(nullptr, Attached<TPower>(section->Elements));
    ASSERT_NE(nullptr, Attached<TMass>(section->Elements));
    ASSERT_NE(nullptr, Attached<TVibrMeterage>(section->Elements));

    for (const auto& [extension, content] : SoundResultSet(1))
        std::ofstream(Cp1251ToUtf8(document->GetBasePath() + extension), std::ios::binary) << content;
    document->LoadResults(0);
    ASSERT_TRUE(document->HasAnyResults());
    // If a question were asked all the same, it would be declined; the check that no message
    // appeared catches it.
    dialogs.Answer = idNo;
    for (const TCase& c : cases) {
        document->SetStaleResults(0);
        dialogs.Messages.clear();
        const int steps = document->GetUndoList().GetCount();
        QTimer timer;
        timer.setInterval(10);
        // Guards the checks below: if no editor came up at all, there would be no message, no step
        // and no mark either, and the case would pass without testing anything.
        bool shown = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer.stop();
                shown = true;
                c.Unchanged(modal);
                if (modal->isVisible())
                    static_cast<QDialog*>(modal)->reject();
            }
        });
        timer.start();
        panel->Button(c.Kind)->click();
        const int kind = static_cast<int>(c.Kind);
        EXPECT_TRUE(shown) << kind;
        // The text after << is evaluated only if the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(dialogs.Messages.empty()) << kind << ": " << dialogs.Messages.front();
        EXPECT_EQ(steps, document->GetUndoList().GetCount()) << kind;
        EXPECT_EQ(0, document->GetStaleResults()) << kind;
        EXPECT_TRUE(document->HasAnyResults()) << kind;
    }
    document->DestroyAllResults();
}

// A measurement attached at an inner section without degrees of freedom
// brings the three translations; an edit replaces its table, and one undo
// brings the former points back.
TEST_F(SectionAttachmentsTest, AMeasurementIsAttachedEditedAndUndone)
{
    Open();
    TSection* section = Select(false, [](TSection& s) {
        return Attached<TVibrMeterage>(s.Elements) == nullptr && Attached<TMass>(s.Elements) == nullptr &&
               Attached<TFlanc>(s.Elements) == nullptr;
    });
    ASSERT_NE(nullptr, section);
    // The translations checked below must come from the measurement and not from the example.
    Clear<TDynLib>(*document, section->Elements);
    GetShellServices().UpdateInputPanel();
    document->SetStaleResults(0);
    // The list's own array ends with the call: the step keeps a copy.
    const auto rows = [](std::initializer_list<const char*> list) {
        return [frequencies = std::vector<const char*>(list)](QWidget* modal) {
            auto* dialog = dynamic_cast<TVibrMeterageDlg*>(modal);
            ASSERT_NE(nullptr, dialog);
            for (const char* f : frequencies)
                dialog->AppendRows({{f, "0.1", "0.2", "0.3", "", "", ""}});
            dialog->OkBtnClick();
        };
    };
    // Reads the frequencies from the model in table order; without a measurement the vector is
    // empty, so the comparisons below fail rather than crash.
    const auto frequencies = [&] {
        std::vector<float> found;
        if (const TVibrMeterage* measured = Attached<TVibrMeterage>(section->Elements))
            for (int i = 0; i < measured->GetCount(); ++i)
                found.push_back(measured->At(i)->f);
        return found;
    };
    const int steps = document->GetUndoList().GetCount();
    DoubleClick(TAttachKind::VibrMeterage, rows({"10", "20"}));
    EXPECT_EQ((std::vector<float>{10.0f, 20.0f}), frequencies());
    EXPECT_TRUE(dialogs.Messages.empty()) << "nothing is asked";
    // The same marks as for a vibration load that has to create translations.
    EXPECT_EQ(30, document->GetStaleResults());
    const TDynLib* dofs = Attached<TDynLib>(section->Elements);
    ASSERT_NE(nullptr, dofs);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, dofs->Switches[i]) << i;
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());

    QTimer timer;
    timer.setInterval(10);
    // Kept in a variable, because the timer's lambda refers to it while the click below is
    // running.
    const auto step = rows({"30"});
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer.stop();
            step(modal);
            if (modal->isVisible())
                static_cast<QDialog*>(modal)->reject();
        }
    });
    timer.start();
    panel->Button(TAttachKind::VibrMeterage)->click();
    // The step appends a row to the table the editor came up with, so the result is the two former
    // points and then 30.
    EXPECT_EQ((std::vector<float>{10.0f, 20.0f, 30.0f}), frequencies());
    EXPECT_EQ(steps + 2, document->GetUndoList().GetCount());
    document->Undo();
    EXPECT_EQ((std::vector<float>{10.0f, 20.0f}), frequencies());
}

TEST_F(SectionAttachmentsTest, ALoadIsRemovedPerVariantAndTheAttachmentsAreSaved)
{
    Open();
    // The test switches to variant 1, the second one, which must exist.
    ASSERT_GE(document->LoadVariants.GetCount(), 2);
    TSection* section = Select(false, [](TSection& s) { return Attached<TPower>(s.Elements) == nullptr; });
    ASSERT_NE(nullptr, section);
    const auto attach = [&](float fz) {
        DoubleClick(TAttachKind::Power, [fz](QWidget* modal) {
            auto* frame = dynamic_cast<TFrameDlg*>(modal);
            ASSERT_NE(nullptr, frame);
            auto* page = dynamic_cast<TPowerPage*>(frame->GetPage());
            ASSERT_NE(nullptr, page);
            *page->Value(2) = fz;
            page->Update();
            frame->OkBtnClick();
        });
    };
    attach(-5.0f);
    // Set directly on the document, so the panel has to be updated before its boxes show this
    // variant.
    document->CurrentVariant = 1;
    GetShellServices().UpdateInputPanel();
    // The element is there, with -5 in variant 0, but the box follows the load of the current
    // variant, which has none yet.
    EXPECT_FALSE(panel->Box(TAttachKind::Power)->isChecked());
    attach(-7.0f);
    const TPower* power = Attached<TPower>(section->Elements);
    ASSERT_NE(nullptr, power);
    EXPECT_FLOAT_EQ(-7.0f, power->GetRecord(1).Values[2]);
    // The second variant's load went into the element there: undo gives the
    // element its zeros back and keeps it, redo brings the load again.
    document->Undo();
    // The same pointer as before: undo changes a record within the element and does not replace
    // the element.
    ASSERT_EQ(power, Attached<TPower>(section->Elements));
    EXPECT_FLOAT_EQ(0.0f, power->GetRecord(1).Values[2]);
    EXPECT_FLOAT_EQ(-5.0f, power->GetRecord(0).Values[2]);
    document->Redo();
    ASSERT_EQ(power, Attached<TPower>(section->Elements));
    EXPECT_FLOAT_EQ(-7.0f, power->GetRecord(1).Values[2]);
    // Undo leaves the selection to the document: the section again.
    ASSERT_EQ(section, Select(false, [section](TSection& s) { return &s == section; }));
    // The next double click is meant to remove, which it does only on a checked box.
    ASSERT_TRUE(panel->Box(TAttachKind::Power)->isChecked());
    // Removing in the second variant keeps the first one's load.
    DoubleClick(TAttachKind::Power);
    ASSERT_EQ(power, Attached<TPower>(section->Elements));
    EXPECT_FLOAT_EQ(0.0f, power->GetRecord(1).Values[2]);
    EXPECT_FALSE(panel->Box(TAttachKind::Power)->isChecked());
    document->CurrentVariant = 0;
    GetShellServices().UpdateInputPanel();
    EXPECT_TRUE(panel->Box(TAttachKind::Power)->isChecked());

    // The reopened document has objects of its own, so the section is found again by run and index
    // and not by pointer.
    const int run = document->GetRuns().IndexOf(section->GetRun());
    const int index = section->GetIndex();
    const std::string saved = (root / "attached.kep").string();
    ASSERT_TRUE(document->SaveFile(saved.c_str()));
    TPipelineDoc reopened;
    ASSERT_TRUE(reopened.OpenFile(saved.c_str()));
    // A second document has been created and opened since; this makes the fixture's document the
    // current one again.
    SetCurrentDocument(document.get());
    ASSERT_LT(run, reopened.GetRuns().GetCount());
    TSection* again = reopened.GetRuns().At(run)->GetSection(index);
    ASSERT_NE(nullptr, again);
    const TPower* kept = Attached<TPower>(again->Elements);
    ASSERT_NE(nullptr, kept);
    // The load of variant 0 has survived both the removal in variant 1 and the way through the
    // file.
    EXPECT_FLOAT_EQ(-5.0f, kept->GetRecord(0).Values[2]);
}

TEST_F(SectionAttachmentsTest, OnlyAFlangeEditThatReachesTheSolverDiscardsResults)
{
    Open();
    TSection* section = Select(false, [](TSection& s) {
        return s.GetIndex() > 0 && Attached<TFlanc>(s.Elements) == nullptr && Attached<TMass>(s.Elements) == nullptr;
    });
    ASSERT_NE(nullptr, section);
    ASSERT_TRUE(panel->Box(TAttachKind::Flange)->isEnabled());
    // A result file beside the project goes exactly when the results question
    // is due; the same change marks every result stale, so that closing
    // without saving deletes what no longer fits the model.
    const fs::path resultFile = Cp1251ToUtf8(document->GetBasePath() + ".rsta");
    // Filled by the step from the page before it is changed, because the page is gone once the
    // editor closes.
    bool pageHadLoads = false;
    float pageLoads[5] = {};
    // Attaches a flange by double click, or edits it by the panel's button, with the given change
    // made on the page. The marks are reset and the result file is written anew each time, so the
    // checks after a call concern that call alone.
    const auto run = [&](bool attach, const std::function<void(TFlangePage&)>& change) {
        document->SetStaleResults(0);
        std::ofstream(resultFile) << "old";
        const auto step = [&](QWidget* modal) {
            auto* frame = dynamic_cast<TFrameDlg*>(modal);
            ASSERT_NE(nullptr, frame);
            auto* page = dynamic_cast<TFlangePage*>(frame->GetPage());
            ASSERT_NE(nullptr, page);
            pageHadLoads = page->HasAutoLoads;
            std::copy(page->AutoLoads, page->AutoLoads + 5, pageLoads);
            change(*page);
            page->Update();
            frame->OkBtnClick();
        };
        if (attach) {
            DoubleClick(TAttachKind::Flange, step);
            return;
        }
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer.stop();
                step(modal);
                if (modal->isVisible())
                    static_cast<QDialog*>(modal)->reject();
            }
        });
        timer.start();
        panel->Button(TAttachKind::Flange)->click();
    };
    // The segments owning the section give the first variant's pressure and
    // temperatures, each the value of largest magnitude.
    std::vector<TSegment*> owners;
    section->CollectOwningSegments(owners);
    float expected[3] = {}; // P, T, TX
    for (const TSegment* segment : owners) {
        if (segment == nullptr)
            continue;
        const TSegmentLoad& load = segment->Loads[0];
        // The sign is kept and only the size compared: of 3 and -5, -5 is taken. With equal sizes
        // the first one stays.
        const float values[3] = {load.P, load.Tr, load.Tx};
        for (int i = 0; i < 3; ++i)
            if (std::fabs(values[i]) > std::fabs(expected[i]))
                expected[i] = values[i];
    }
    // With a pressure of 0 the comparison with the flange's load below could pass although nothing
    // had been handed over.
    ASSERT_NE(0.0f, expected[0]) << "the fixture needs a pressure";
    run(true, [](TFlangePage& page) { *static_cast<float*>(page.WholeWeight->GetData()) = 0.2f; });
    TFlanc* flange = Attached<TFlanc>(section->Elements);
    ASSERT_NE(nullptr, flange);
    EXPECT_FALSE(fs::exists(resultFile)) << "a flange with weight";
    EXPECT_EQ(63, document->GetStaleResults());
    EXPECT_FLOAT_EQ(expected[0], flange->Loads.V.Real(1));
    // The page is given them as its calculated loads, in its own order; no
    // results are loaded, so both moments are 0.
    EXPECT_TRUE(pageHadLoads);
    // The page's order is T, TX, P and the two moments, while expected holds P, T, TX; hence the
    // indices 1, 2, 0.
    const float pageOrder[5] = {expected[1], expected[2], expected[0], 0.0f, 0.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(pageOrder[i], pageLoads[i]) << "load " << i;
    // Its translations are dynamic now.
    ASSERT_NE(nullptr, Attached<TDynLib>(section->Elements));
    const int steps = document->GetUndoList().GetCount();
    // Cleared so that the true expected below has to come from the edit's page and not from the
    // attach.
    pageHadLoads = false;
    // Every flange edit brings the fragment window up to date.
    TShellServices& mainShell = GetShellServices();
    TSyncRecorder recorder(*form);
    // The recorder is a local object, so the program's services are put back right after the one
    // edit it is to watch.
    SetShellServices(&recorder);
    run(false, [](TFlangePage& page) { *static_cast<float*>(page.GasketOuter->GetData()) = 123.0f; });
    SetShellServices(&mainShell);
    // Exactly one refresh is expected, without a refill.
    EXPECT_EQ((std::vector<bool>{false}), recorder.Syncs);
    EXPECT_TRUE(fs::exists(resultFile)) << "the gasket is not the solver's";
    EXPECT_TRUE(pageHadLoads) << "the edit's page too";
    EXPECT_EQ(0, document->GetStaleResults());
    // The gasket edit leaves the results alone but is still a change of the model, and so an undo
    // step.
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    // The same editor and the same way in, but the weight reaches the solver: the file goes and
    // the marks are set.
    run(false, [](TFlangePage& page) { *static_cast<float*>(page.WholeWeight->GetData()) = 0.3f; });
    EXPECT_FALSE(fs::exists(resultFile));
    EXPECT_EQ(63, document->GetStaleResults());
    EXPECT_EQ(steps + 2, document->GetUndoList().GetCount());
    // Removing a flange with weight asks too, and marks them stale.
    document->SetStaleResults(0);
    // The weight edit has removed the file, so it is written again for the removal to act on.
    std::ofstream(resultFile) << "old";
    DoubleClick(TAttachKind::Flange);
    EXPECT_EQ(nullptr, Attached<TFlanc>(section->Elements));
    EXPECT_FALSE(fs::exists(resultFile));
    EXPECT_EQ(63, document->GetStaleResults());
}

TEST_F(SectionAttachmentsTest, TheDegreesOfFreedomUnderAMassKeepTheirTranslationsWhenEdited)
{
    Open();
    TSection* section = Select(false, [](TSection& s) { return Attached<TMass>(s.Elements) == nullptr; });
    ASSERT_NE(nullptr, section);
    Clear<TDynLib>(*document, section->Elements);
    GetShellServices().UpdateInputPanel();
    DoubleClick(TAttachKind::Mass, [](QWidget* modal) {
        auto* frame = dynamic_cast<TFrameDlg*>(modal);
        ASSERT_NE(nullptr, frame);
        auto* page = dynamic_cast<TMassPage*>(frame->GetPage());
        ASSERT_NE(nullptr, page);
        *page->Value(0) = 1.0f;
        page->Update();
        frame->OkBtnClick();
    });
    TDynLib* dofs = Attached<TDynLib>(section->Elements);
    ASSERT_NE(nullptr, dofs);
    ASSERT_TRUE(panel->Button(TAttachKind::DynLib)->isEnabled());
    const int steps = document->GetUndoList().GetCount();
    // Set inside the timer's lambda and checked after it, as the dialog no longer exists when the
    // click returns.
    bool locked = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // While no dialog of this kind is up the cast gives null, and the timer goes on polling.
        auto* dialog = dynamic_cast<TDynLibDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer.stop();
        // The mass needs the translations: a click leaves them.
        QTest::mouseClick(dialog->CheckPX2, Qt::LeftButton);
        locked = dialog->CheckPX2->checkState() == Qt::Checked;
        // A rotation, unlike the translations, may be changed under the mass; it also gives OK a
        // real change to record.
        dialog->CheckMX3->setCheckState(Qt::Checked);
        dialog->OkBtnClick();
    });
    timer.start();
    panel->Button(TAttachKind::DynLib)->click();
    EXPECT_TRUE(locked);
    // The three translations the mass needs, and the last switch from CheckMX3. The fifth is 0,
    // since the mass was given Value(0) alone.
    const std::int32_t expected[6] = {1, 1, 1, 0, 0, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], dofs->Switches[i]) << i;
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    document->Undo();
    // Undo restores the switches within the same element: the added rotation goes, the mass's
    // translations stay.
    EXPECT_EQ(0, dofs->Switches[5]);
    EXPECT_EQ(1, dofs->Switches[0]);
}

} // namespace
