// The forms of the result dialogs over the pipeline view's commands: what
// they show of their records, what OK and Cancel leave in the view, and the
// forms that stay on top and apply their choice themselves.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "BaseResultDialog.h"
#include "EditionSettings.h"
#include "MlnListBox.h"
#include "MyListBox.h"
#include "ProjectView.h"
#include "QtText.h"
#include "ResultDlgForm.h"
#include "ResultFileWriter.h"
#include "SpeedAnimDialog.h"
#include "StaticResultFixture.h"

namespace {

// Runs the command; the modal form it opens is edited and the button
// pressed. False when no form was shown.
template <class Form>
bool Answer(const std::function<void()>& command, const std::function<void(Form&)>& edit, const char* button)
{
    // The zero timer cannot fire before an event loop runs, and here that is the loop of the modal
    // form opened by command. If command returns without running one, guard is destroyed at the
    // end of this function and the pending callback goes with it. That matters because the
    // callback holds references to locals of this frame.
    bool shown = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        // The cast gives null both when no modal widget is active and when the active one has
        // another class. In both cases shown stays false, so a true result also proves the type of
        // the form.
        auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
        if (form == nullptr)
            return;
        shown = true;
        edit(*form);
        // The button is looked up by its object name, so renaming a button in a form breaks the
        // tests that pass that name. The click runs the form's handler before it returns, which
        // ends the modal loop and lets command() go on.
        form->template findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
    command();
    return shown;
}

// Fixture for tests that drive real forms: it puts a TResultDlgForms behind the dialog records and
// loads a result set for the inherited view and document. Tests start with NemodalDlg false, so a
// command waits for its form until a test sets the flag.
class ResultFormsTest : public ResultModesTest {
protected:
    void SetUp() override
    {
        ResultModesTest::SetUp();
        // The runner is kept as a pointer to a member of this fixture, so TearDown has to take it
        // out again before the member is destroyed.
        SetResultDlgRunner(&forms);
        NemodalDlg = false;
        MakeModel();
        LoadSet();
    }
    void TearDown() override
    {
        NemodalDlg = false;
        // Some tests point MainView at a TProjectView in their own body. That view is already
        // destroyed when TearDown runs, so the pointers are cleared before anything else is
        // closed.
        shell.ActiveView = shell.MainView = nullptr;
        // Forms still open after a test that stopped early are closed here, while the runner, the
        // view and the document they refer to still exist.
        CloseResultDialogsOf(&view);
        SetResultDlgRunner(nullptr);
        ResultModesTest::TearDown();
    }
    TResultDlgForms forms;
};

} // namespace

// The command runs twice with the same row chosen, first with Cancel and then with OK, so the
// button alone makes the difference in what the view holds afterwards.
TEST_F(ResultFormsTest, OkOnTheStressFormShowsTheChosenLineCancelLeavesTheView)
{
    EXPECT_TRUE(Answer<TResultListForm>([&] { view.StressViewExecute(); },
                                        [](TResultListForm& form) {
                                            EXPECT_EQ(form.objectName(), QStringLiteral("TStressDlg"));
                                            EXPECT_EQ(form.windowTitle(), ToQString("Визуализация напряжений"));
                                            EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
                                            EXPECT_EQ(form.ListBox->count(), 2);
                                            auto* types = form.findChild<QComboBox*>(QStringLiteral("cbTypeResult"));
                                            // A failed ASSERT leaves just this lambda. Answer
                                            // still clicks the button afterwards, so the modal
                                            // loop ends and the test does not hang.
                                            ASSERT_NE(types, nullptr);
                                            EXPECT_EQ(types->currentText(), ToQString("Статика"));
                                            // With NemodalDlg false the form has nothing to apply
                                            // while it is open; the choice reaches the view
                                            // through OK.
                                            EXPECT_FALSE(form.ApplyBtn->isVisible());
                                            form.ListBox->setCurrentRow(0);
                                        },
                                        "CancelBtn"));
    // Row 0 was chosen before Cancel, so a form that passed its choice on at the row change would
    // fail here.
    EXPECT_NE(view.FQuantity, 1646);
    EXPECT_TRUE(Answer<TResultListForm>([&] { view.StressViewExecute(); },
                                        [](TResultListForm& form) { form.ListBox->setCurrentRow(0); }, "OkBtn"));
    EXPECT_EQ(view.FQuantity, 1646);
    EXPECT_EQ(view.FResultChoice.Kind, 1);
    EXPECT_EQ(view.FResultChoice.Item, 0);
    // The largest stress of the written set: 100 + 10 x 3 + 5.
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f);
}

TEST_F(ResultFormsTest, TheDisplacementFormOpensAtTheShownItemAndItsBoxesFollowEachOther)
{
    // Gives the view a state for the form to open with: item 1 of kind 1 becomes current row 1,
    // and the isoline box comes up checked.
    view.ShowDisplacements({1, 1, -1, 0}, 0, false, false, true, false, false, true);
    EXPECT_TRUE(Answer<TResultListForm>([&] { view.DisplViewExecute(); },
                                        [](TResultListForm& form) {
                                            EXPECT_EQ(form.ListBox->currentRow(), 1);
                                            auto* collision = form.findChild<QCheckBox*>(QStringLiteral("cbCollision"));
                                            auto* isolines = form.findChild<QCheckBox*>(QStringLiteral("cbIsolineResult"));
                                            auto* epure = form.findChild<QCheckBox*>(QStringLiteral("cbDrawEpure"));
                                            ASSERT_TRUE(collision && isolines && epure);
                                            EXPECT_TRUE(isolines->isChecked());
                                            // The first click checks the collision box, which
                                            // clears the isolines and enables the epure box. The
                                            // second click unchecks it and disables the epure box
                                            // again. The form is therefore left with collision
                                            // off, which is what FShowCollision is checked for
                                            // after OK.
                                            collision->click();
                                            EXPECT_FALSE(isolines->isChecked());
                                            EXPECT_TRUE(epure->isEnabled());
                                            collision->click();
                                            EXPECT_FALSE(epure->isEnabled());
                                            // The step box waits for an analysis with steps.
                                            EXPECT_FALSE(form.findChild<QGroupBox*>(QStringLiteral("StepBox"))->isVisible());
                                            form.ListBox->setCurrentRow(0);
                                            form.findChild<QComboBox*>(QStringLiteral("cbParam"))->setCurrentIndex(1);
                                            // QComboBox sends activated when the user picks an
                                            // entry, not when setCurrentIndex is called from code,
                                            // so the signal is sent by hand to reach the form's
                                            // handler.
                                            emit form.findChild<QComboBox*>(QStringLiteral("cbParam"))->activated(1);
                                        },
                                        "OkBtn"));
    EXPECT_EQ(view.FQuantity, 1643);
    EXPECT_EQ(view.FResultChoice.Item, 0);
    // The index picked in cbParam arrives unchanged as the view's parameter.
    EXPECT_EQ(view.FDisplParam, 1);
    EXPECT_FALSE(view.FShowCollision);
    // Item 0 moves point p by p along X.
    EXPECT_FLOAT_EQ(view.FResults->FindRun(0)->Elements[2].EndDisplay, 3.0f);
}

// Two views take part: view opens and owns the forms, while project is the main window's view and
// receives what they apply.
TEST_F(ResultFormsTest, NonModalFormsApplyToTheProjectViewAndGoWithTheirOwner)
{
    TProjectView project;
    project.SetPipeline(&document);
    shell.MainView = &project;
    // Must be set before the command. With it the command returns while the form stays open, so
    // the test works on the form directly and needs no timer.
    NemodalDlg = true;
    view.DisplViewExecute();
    ASSERT_EQ(forms.OpenForms().size(), 1u);
    auto* form = dynamic_cast<TResultListForm*>(forms.OpenForms()[0]);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->ApplyBtn->isVisible());
    EXPECT_TRUE(form->cbAutoApply->isVisible());
    // Without "Авто" a click chooses only; the apply button shows it.
    form->ListBox->setCurrentRow(1);
    EXPECT_NE(project.FQuantity, 1643);
    // The row was changed one step earlier without effect on project, so the change seen next
    // comes from this button.
    form->ApplyBtn->click();
    EXPECT_EQ(project.FQuantity, 1643);
    EXPECT_EQ(project.FResultChoice.Item, 1);
    // With it every click on a line shows that line.
    form->cbAutoApply->click();
    form->ListBox->setCurrentRow(0);
    EXPECT_EQ(project.FResultChoice.Item, 0);
    form->ListBox->setCurrentRow(1);
    EXPECT_EQ(project.FResultChoice.Item, 1);
    EXPECT_NE(view.FQuantity, 1643) << "the opening view is not the project window's";

    // OK applies and closes; the form frees itself.
    QPointer<QDialog> shown = forms.OpenForms()[0];
    form->ListBox->setCurrentRow(0);
    form->OkBtn->click();
    // The form is deleted through a posted event, and no event loop runs here to deliver it.
    // Without this call the QPointer would still be set. After it, form is a dangling pointer and
    // must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    // The auto box is still checked, so the row change had already applied item 0; OK must leave
    // that choice in place.
    EXPECT_EQ(project.FResultChoice.Item, 0);

    // A view that goes takes its open forms with it.
    view.ForceViewExecute();
    view.NagrOporViewExecute();
    // Two different commands give two forms side by side. The count also shows that the form
    // closed by OK has left the list, or it would be three.
    EXPECT_EQ(forms.OpenForms().size(), 2u);
    // The argument is the view that opened the forms, not the project view they apply to.
    CloseResultDialogsOf(&view);
    EXPECT_TRUE(forms.OpenForms().empty());
}

// NemodalDlg is true here, yet Answer finds the spring form as the active modal widget, which is
// the proof that it is modal. The second half checks that the speed dialog reports slider moves at
// once and keeps the last one even when it is closed with Cancel.
TEST_F(ResultFormsTest, TheSpringFormIsModalEvenWithoutWaitingAndTheSpeedSliderActsAtOnce)
{
    NemodalDlg = true;
    EXPECT_TRUE(Answer<TResultListForm>([&] { view.PrugResultExecute(); },
                                        [](TResultListForm& form) {
                                            EXPECT_EQ(form.objectName(), QStringLiteral("TPrugResultDlg"));
                                            EXPECT_EQ(form.ListBox->count(), 12);
                                            // Rows of this list are not item numbers: row 4 comes
                                            // back below as item 6. The form has to translate the
                                            // row before it stores the choice.
                                            form.ListBox->setCurrentRow(4);
                                        },
                                        "OkBtn"));
    EXPECT_EQ(view.FResultChoice.Kind, 1);
    EXPECT_EQ(view.FResultChoice.Item, 6);
    EXPECT_EQ(view.FQuantity, 1651);

    // The slider sets the period while the dialog is open; "Закрыть" keeps it.
    TSpeedAnimDlg speed;
    speed.Speed = 300;
    // With Placed set, the form opens at Left and Top, here at (120, 80).
    speed.Placed = true;
    speed.Left = 120;
    speed.Top = 80;
    std::vector<int> live;
    // Collects the positions in the order they are reported. The starting value 300 must not be
    // among them, since filling the slider when the form opens is not a move by the user.
    speed.TrackBar1Change = [&live](int position) { live.push_back(position); };
    // ShowModal returns false for the close button. A caller cannot take that as "nothing
    // changed", because Speed has already followed the slider.
    EXPECT_TRUE(Answer<TSpeedAnimForm>([&] { EXPECT_FALSE(speed.ShowModal()); },
                                       [&](TSpeedAnimForm& form) {
                                           EXPECT_EQ(form.TrackBar1->value(), 300);
                                           EXPECT_EQ(form.pos(), QPoint(120, 80));
                                           EXPECT_EQ(form.TrackBar1->minimum(), 100);
                                           EXPECT_EQ(form.TrackBar1->maximum(), 1000);
                                           EXPECT_EQ(form.TrackBar1->tickInterval(), 50);
                                           EXPECT_EQ(FromQString(form.CancelBtn->text()), "Закрыть");
                                           form.TrackBar1->setValue(700);
                                           form.TrackBar1->setValue(450);
                                           EXPECT_EQ((std::vector<int>{700, 450}), live);
                                       },
                                       "CancelBtn"));
    // The last reported position stays: 300 on opening, then 700, then 450.
    EXPECT_EQ(speed.Speed, 450);
}

TEST_F(ResultFormsTest, TheStepBoxMirrorsTheDynamicStepsAndTheTypeListSwitchesBack)
{
    const std::string dynamicBase = ScratchResultPath("dyn");
    // Word 2 of the header holds the number of steps, as the GetStepCount check below confirms.
    // The other words can stay zero for this test.
    std::vector<std::int32_t> words(14, 0);
    words[2] = 4;
    TResultFileWriter file;
    file.Head(202505, words);
    // Room for four steps of six floats for each point. The values do not matter here, just the
    // number of steps. Starting with a size_t keeps the whole product in that type.
    file.Repeat(0.0f, std::size_t{4} * Points * 6);
    ASSERT_TRUE(file.Save(dynamicBase + ".rdyn"));
    TResDyn dynamics(dynamicBase, &document);
    ASSERT_EQ(dynamics.GetStepCount(), 4);
    // A global pointer to a local object: it has to be cleared before dynamics goes out of scope.
    DynamicResults = &dynamics;
    // Step n is shown at time (n - 1) x 0.5, so step 2 reads 0.5 and step 4 reads 1.5.
    document.DelTimeDyn = 0.5f;
    {
        TDisplDlg record(1643, &document);
        // Items count from 0 and the step box from 1, so item 1 of kind 5, the dynamic results,
        // opens as step 2.
        record.InitFromChoice(TResultChoice{5, 1, -1, 0});
        // The form has no parent, so the unique_ptr is its owner. It is declared after record,
        // which the form writes its choice into, and is therefore destroyed first.
        std::unique_ptr<QDialog> shown(NewResultDlgForm(record, nullptr));
        auto* form = dynamic_cast<TBaseResultForm*>(shown.get());
        ASSERT_NE(form, nullptr);
        // isVisible is false for any child of a window that is not shown, so the checks below need
        // the form on screen.
        form->show();
        EXPECT_TRUE(form->StepBox->isVisible());
        EXPECT_FALSE(form->ListBox->isVisible());
        EXPECT_EQ(form->StepBox->title(), ToQString("Выбор шага (1-4)"));
        EXPECT_EQ(form->StepLabel->text(), ToQString("t(2) = 0.5 сек"));
        EXPECT_EQ(form->StepBar->maximum(), 4);
        EXPECT_EQ(form->StepBar->value(), 2);
        // Moving the bar has to carry three things along: the label, the number in StepUpDown and
        // the item in the record, which is one less than the step.
        form->StepBar->setValue(4);
        EXPECT_EQ(form->StepLabel->text(), ToQString("t(4) = 1.5 сек"));
        EXPECT_EQ(form->StepUpDown->value(), 4);
        EXPECT_EQ(record.GetChoice().Item, 3);
        // The arrows move one step each, the bar with them; a page stops at the ends.
        for (auto [key, step] : {std::pair{Qt::Key_Down, 3}, {Qt::Key_Down, 2}, {Qt::Key_Up, 3}, {Qt::Key_PageUp, 4},
                                 {Qt::Key_PageDown, 1}}) {
            // Starts from step 4. Two downs give 3 and 2, an up gives 3, a page up is held at 4,
            // and a page down from 4 lands on 1.
            QTest::keyClick(form->StepUpDown, key);
            EXPECT_EQ(form->StepUpDown->value(), step) << key;
            EXPECT_EQ(form->StepBar->value(), step) << key;
            EXPECT_EQ(record.GetChoice().Item, step - 1) << key;
        }
        // Puts the bar at the far end again, so that the first click, which expects step 1, has to
        // move it.
        form->StepBar->setValue(4);
        // A click on the bar jumps to the step under it: 1 + round(3 x / width).
        const int width = form->StepBar->width();
        for (auto [x, step] : {std::pair{0, 1}, {width / 2 + 1, 3}, {width, 4}}) {
            // With four steps, x = 0 gives 1 + 0 = 1 and x = width gives 1 + 3 = 4. One pixel past
            // the middle gives slightly more than 1.5, which rounds to 2 and so to step 3; the
            // extra pixel keeps the case off the tie.
            QTest::mouseClick(form->StepBar, Qt::LeftButton, {}, QPoint(x, form->StepBar->height() / 2));
            EXPECT_EQ(form->StepBar->value(), step) << x;
            EXPECT_EQ(form->StepUpDown->value(), step) << x;
            EXPECT_EQ(record.GetChoice().Item, step - 1) << x;
        }
        // The maximum over the steps is stored as the item after the last step: the steps are
        // items 0 to 3, so it is 4.
        form->MaximumBox->click();
        EXPECT_EQ(form->StepLabel->text(), ToQString("Максимум"));
        EXPECT_FALSE(form->StepBar->isEnabled());
        EXPECT_EQ(record.GetChoice().Item, 4);
        // Back to the static items: the list again, no step box.
        const int statics = form->cbTypeResult->findData(1);
        ASSERT_GE(statics, 0);
        form->cbTypeResult->setCurrentIndex(statics);
        emit form->cbTypeResult->activated(statics);
        EXPECT_TRUE(form->ListBox->isVisible());
        EXPECT_FALSE(form->StepBox->isVisible());
        EXPECT_EQ(form->ListBox->count(), 2);
        EXPECT_EQ(record.GetChoice().Kind, 1);
        form->close();
    }
    // Cleared while dynamics still exists, and after the inner block has destroyed the form and
    // the record that use it.
    DynamicResults = nullptr;
    std::remove((dynamicBase + ".rdyn").c_str());
}

TEST_F(ResultFormsTest, TheCriteriaFormNeedsAChosenLineAndTakesADoubleClickAsOk)
{
    // Each seismic action gives one line, so the form's list has two rows.
    for (int i = 0; i < 2; ++i)
        document.SeismAffects.Append(new TSeismAffect(SeismSpectrumProjections));
    TMgsDlg record(&document);
    // No line chosen: OK is a Cancel.
    EXPECT_TRUE(Answer<TResultListForm>([&] { EXPECT_FALSE(record.ShowModal()); },
                                        [](TResultListForm& form) {
                                            EXPECT_EQ(form.ListBox->count(), 2);
                                            // Row -1 is Qt's value for no current row. The step
                                            // leaves it so, and OK then makes ShowModal return
                                            // false.
                                            EXPECT_EQ(form.ListBox->currentRow(), -1);
                                        },
                                        "OkBtn"));
    bool accepted = false;
    // Answer is not used here because it presses a button after the step. This form must be closed
    // by the double click alone, or ShowModal would not return.
    QObject guard;
    QTimer::singleShot(0, &guard, [] {
        auto* form = dynamic_cast<TResultListForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Sending the signal does not move the current row as a real double click would, so the
        // row is set first.
        form->ListBox->setCurrentRow(1);
        emit form->ListBox->itemDoubleClicked(form->ListBox->item(1));
    });
    accepted = record.ShowModal();
    EXPECT_TRUE(accepted);
    // The action is the zero-based row that was double-clicked.
    EXPECT_EQ(record.GetAction(), 1);
}

TEST_F(ResultFormsTest, ANonModalVelocityFormShowsVelocitiesNotDisplacements)
{
    // Two time steps: at step s point p moves by (s + 1) p along Y, with ten
    // times that as its velocity and a hundred times as its acceleration.
    const std::string dynamicBase = ScratchResultPath("velo");
    // Word 2 gives two steps, matching the outer loop of the values written below.
    const std::vector<std::int32_t> words = {0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TResultFileWriter file;
    file.Head(202505, words);
    // The values are nested by step, then displacement, velocity and acceleration, then point,
    // with six floats a point. The second float is the movement along Y.
    for (int s = 0; s < 2; ++s)
        for (float factor : {1.0f, 10.0f, 100.0f})
            for (int p = 0; p < Points; ++p)
                file.Floats({0, factor * static_cast<float>((s + 1) * p), 0, 0, 0, 0});
    ASSERT_TRUE(file.Save(dynamicBase + ".rdyn"));
    TResDyn dynamics(dynamicBase, &document);
    DynamicResults = &dynamics;
    TProjectView project;
    project.SetPipeline(&document);
    shell.MainView = &project;
    NemodalDlg = true;
    view.VeloViewExecute();
    ASSERT_EQ(forms.OpenForms().size(), 1u);
    auto* form = dynamic_cast<TBaseResultForm*>(forms.OpenForms()[0]);
    ASSERT_NE(form, nullptr);
    // The static results are there, but velocities are never static.
    ASSERT_EQ(form->cbTypeResult->count(), 1);
    EXPECT_EQ(form->cbTypeResult->itemData(0).toInt(), 5);
    // isHidden tells whether the box itself was hidden, while isVisible would also be false if
    // just its window were not shown.
    for (const char* box : {"cbCollision", "cbIsolineResult"})
        EXPECT_TRUE(form->findChild<QCheckBox*>(QString::fromLatin1(box))->isHidden()) << box;
    form->StepBar->setValue(2);
    form->ApplyBtn->click();
    EXPECT_EQ(project.FQuantity, 1644);
    EXPECT_EQ(project.FResultChoice.Item, 1);
    // The largest velocity is at the last point of step 2: factor 10, times (s + 1) = 2, times
    // Points - 1. Displacements would give a tenth of it and accelerations ten times as much, so a
    // mix-up of the three shows.
    EXPECT_FLOAT_EQ(project.ValueMax, 10.0f * 2 * (Points - 1));
    // The form goes before the results it was opened on: first the form, then the global pointer,
    // then dynamics at the end of the test.
    CloseResultDialogsOf(&view);
    DynamicResults = nullptr;
    std::remove((dynamicBase + ".rdyn").c_str());
}

// The criteria form is modal even without waiting, but there "Применить"
// shows the chosen action's criteria in the main project window at once;
// its Cancel then leaves the opening view alone.
TEST_F(ResultFormsTest, TheCriteriaFormAppliesToTheProjectWindowWithoutClosing)
{
    // The changed set has to be saved before it is read again. Replacing statics destroys the
    // results loaded in SetUp, so StaticResults is pointed at the new object straight away.
    set.StressCodes = {1, 2};
    ASSERT_TRUE(set.Save(base));
    statics = std::make_unique<TResStac>(base, &document);
    StaticResults = statics.get();
    TResSeism seismic(base, &document);
    // Points at a local, so it is cleared at the end of the test while seismic still exists.
    SeismicResults = &seismic;
    document.PGArle = 0.5f;
    document.uStaSei = 2;
    document.SeismAffects.Append(new TSeismAffect(SeismSpectrumProjections));
    TProjectView project;
    project.SetPipeline(&document);
    shell.MainView = &project;
    NemodalDlg = true;
    EXPECT_TRUE(Answer<TResultListForm>([&] { view.MGSCriterionExecute(); },
                                        [&](TResultListForm& form) {
                                            EXPECT_EQ(form.objectName(), QStringLiteral("TMgsDlg"));
                                            // With NemodalDlg false the stress form hides this
                                            // button; here the flag is set, and the form shows it
                                            // although it is modal.
                                            ASSERT_TRUE(form.ApplyBtn->isVisible());
                                            form.ListBox->setCurrentRow(0);
                                            // The click is handled inside the form's own modal
                                            // loop, so project must already show the criteria on
                                            // the next lines, before any closing button is
                                            // pressed.
                                            form.ApplyBtn->click();
                                            EXPECT_TRUE(form.isVisible());
                                            EXPECT_EQ(project.FQuantity, 1652);
                                            EXPECT_FLOAT_EQ(project.ValueMax, 0.55f);
                                        },
                                        "CancelBtn"));
    // Cancel does not take back what was applied: project keeps the criteria, and view never
    // received them.
    EXPECT_EQ(project.FQuantity, 1652);
    EXPECT_NE(view.FQuantity, 1652);
    SeismicResults = nullptr;
}
