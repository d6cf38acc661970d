// The forms of the result dialogs: what they show of the record, what OK,
// Cancel and the apply button write back, and the road through the pipeline
// view's result commands.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EditionSettings.h"
#include "QtText.h"
#include "ResultDlgForm.h"
#include "StaticResultFixture.h"

namespace {

// Runs the command; the modal form it opens is edited and the button pressed.
// False when no form was shown.
bool Answer(const std::function<void()>& command, const std::function<void(TResultDlgForm&)>& edit,
            const char* button)
{
    // Lives on this stack frame and is set through a reference capture, which works because the
    // lambda runs while command() is still on the stack.
    bool shown = false;
    // The guard drops the answer with this call when no form came.
    QObject guard;
    // A zero timer fires as soon as an event loop runs, and the loop here is the one the modal
    // form starts inside command(). It has to be armed first, since command() does not return
    // until the form is closed.
    QTimer::singleShot(0, &guard, [&] {
        // With no modal widget, or one of another class, the cast gives null and the answer counts
        // as not shown.
        auto* form = dynamic_cast<TResultDlgForm*>(QApplication::activeModalWidget());
        if (form == nullptr)
            return;
        shown = true;
        edit(*form);
        // The button is looked up by object name, so the name passed in must be that of a button
        // on the form. click() runs its handlers at once, which ends the modal loop.
        form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
    command();
    return shown;
}

// The defaulted comparison lets whole maps of these be compared, so a difference in either flag of
// one box fails the test.
struct TBoxState {
    bool Checked;
    bool Enabled;
    bool operator==(const TBoxState&) const = default;
};
using TBoxStates = std::map<std::string, TBoxState>;

// Keyed by name: two boxes with the same name would fall into one entry, which the size check
// against the expected list would reveal.
TBoxStates RecordBoxes(TResultDlg& record)
{
    TBoxStates states;
    for (const TDlgNamedBox& named : record.CheckBoxes())
        states[named.Name] = {named.Box->Checked, named.Box->Enabled};
    return states;
}

// A box the form lacks is left out and not dereferenced, so the map comes out smaller and its
// comparison with the record fails.
TBoxStates FormBoxes(TResultDlgForm& form)
{
    TBoxStates states;
    for (const TDlgNamedBox& named : form.Record.CheckBoxes()) {
        auto* box = form.findChild<QCheckBox*>(QString::fromLatin1(named.Name));
        if (box != nullptr)
            states[named.Name] = {box->isChecked(), box->isEnabled()};
    }
    return states;
}

// Every enabled box of the form flipped, the combo moved to 4.
void FlipBoxes(TResultDlgForm& form)
{
    // Uses click() and not setChecked() so that the handlers tying boxes together run as for a
    // user. A click may disable a later box, so the enabled flag is read when each box is reached,
    // not beforehand.
    for (const TDlgNamedBox& named : form.Record.CheckBoxes()) {
        auto* box = form.findChild<QCheckBox*>(QString::fromLatin1(named.Name));
        if (box->isEnabled())
            box->click();
    }
    // Kinds without a parameter combo have a null cbParam. Index 4 differs from the prepared 2 and
    // lies within the seven entries.
    if (form.cbParam != nullptr)
        form.cbParam->setCurrentIndex(4);
}

// One row of the kind table. Make builds a fresh record for each use, and the order of Boxes does
// not matter because the names are looked up in a map.
struct TKind {
    const char* Name;
    std::function<std::unique_ptr<TResultDlg>()> Make;
    std::vector<std::string> Boxes;
};

// TDisplDlg stands here twice, as 1643 and 1645 share one class and one set of boxes. An empty
// list states that the dialog has no check boxes, and this is tested too.
const TKind Kinds[] = {
    {"TDisplDlg", [] { return std::make_unique<TDisplDlg>(1643); },
     {"cbLCS", "cbShowSrc", "cbShowDef", "cbDrawEpure", "cbCollision", "cbIsolineResult"}},
    {"TDisplDlg", [] { return std::make_unique<TDisplDlg>(1645); },
     {"cbLCS", "cbShowSrc", "cbShowDef", "cbDrawEpure", "cbCollision", "cbIsolineResult"}},
    {"TForceDlg", [] { return std::make_unique<TForceDlg>(); }, {"cbWCS", "cbShowSrc", "cbShowDef", "cbDrawEpure"}},
    {"TStressDlg", [] { return std::make_unique<TStressDlg>(); },
     {"cbShowSrc", "cbShowDef", "cbMaxTrnStress", "cbDrawEpure", "cbThickStress"}},
    {"TNagrOporDlg", [] { return std::make_unique<TNagrOporDlg>(); }, {}},
    {"TPrugResultDlg", [] { return std::make_unique<TPrugResultDlg>(); }, {}},
    {"TMgsDlg", [] { return std::make_unique<TMgsDlg>(); }, {"cbShowSrc", "cbShowDef", "cbMaxTrnValue", "cbDrawEpure"}},
};

// A record with alternate boxes checked, the second one disabled, the
// combo at 2 and a choice of no loaded analysis.
std::unique_ptr<TResultDlg> Prepared(const TKind& kind)
{
    std::unique_ptr<TResultDlg> record = kind.Make();
    // With six boxes, numbers 0, 2 and 4 are checked and number 1 is unchecked and disabled, so a
    // form that ignores either flag shows a state different from the record.
    int k = 0;
    for (const TDlgNamedBox& named : record->CheckBoxes()) {
        named.Box->Checked = k % 2 == 0;
        named.Box->Enabled = k != 1;
        ++k;
    }
    if (TDlgComboBox* param = record->ParamBox())
        param->ItemIndex = 2;
    // Kind 4, item 7 matches no line while nothing is loaded, so it can serve to show that OK
    // keeps a choice it cannot replace.
    record->SetChoice({4, 7, -1, 0});
    return record;
}

bool SameChoice(const TResultDlgChoice& a, const TResultDlgChoice& b)
{
    return a.Kind == b.Kind && a.Item == b.Item && a.Stage == b.Stage && a.Action == b.Action;
}

} // namespace

TEST(ResultDlgFormTest, EveryKindShowsItsBoxesAndOkWritesThemBackCancelNot)
{
    TResultDlgForms forms;
    // The runner keeps a pointer to this local object, so it is set back to null at the end of the
    // test.
    SetResultDlgRunner(&forms);
    for (const TKind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        std::unique_ptr<TResultDlg> record = Prepared(kind);
        ASSERT_EQ(record->ClassName, kind.Name);
        // The reference for both the plain display and the Cancel step. All steps share one
        // record, so Cancel must leave it intact for the OK step to start from the same state.
        const TBoxStates before = RecordBoxes(*record);
        ASSERT_EQ(before.size(), kind.Boxes.size());
        for (const std::string& name : kind.Boxes)
            EXPECT_EQ(before.count(name), 1u) << name;

        // The form shows the record as it is.
        {
            // Built directly and not executed, so this checks what construction alone reads from
            // the record. The block destroys it before ShowModal opens another form on the same
            // record.
            TResultDlgForm form(*record, false);
            EXPECT_EQ(form.windowTitle(), ToQString(record->Caption));
            EXPECT_EQ(FormBoxes(form), before);
            EXPECT_EQ(form.cbParam != nullptr, record->ParamBox() != nullptr);
            if (form.cbParam != nullptr) {
                EXPECT_EQ(form.cbParam->currentIndex(), 2);
                EXPECT_EQ(form.cbParam->count(), 7);
            }
        }

        // Cancel: the record as it was.
        EXPECT_TRUE(Answer([&] { EXPECT_FALSE(record->ShowModal()); }, FlipBoxes, "CancelBtn"));
        // The boxes were flipped in the form before Cancel, so equality here shows that edits do
        // not reach the record while the form is open.
        EXPECT_EQ(RecordBoxes(*record), before);
        if (TDlgComboBox* param = record->ParamBox()) {
            EXPECT_EQ(param->ItemIndex, 2);
        }

        // OK: what the form held when it closed.
        TBoxStates edited;
        // The inner check is on the result of ShowModal, the outer one on a form having appeared
        // at all; without it a command that opens nothing could go unnoticed.
        EXPECT_TRUE(Answer([&] { EXPECT_TRUE(record->ShowModal()); },
                           [&](TResultDlgForm& form) {
                               FlipBoxes(form);
                               // Taken from the form after the flips, not computed by inverting
                               // the old state, because one click can also change or disable other
                               // boxes.
                               edited = FormBoxes(form);
                           },
                           "OkBtn"));
        EXPECT_EQ(RecordBoxes(*record), edited);
        // A kind without boxes has two empty maps, which are equal, so the difference is demanded
        // only where there is something to flip.
        if (!kind.Boxes.empty()) {
            EXPECT_NE(edited, before);
        }
        if (TDlgComboBox* param = record->ParamBox()) {
            EXPECT_EQ(param->ItemIndex, 4);
        }
        // With nothing loaded there is no line to choose: the choice stays.
        EXPECT_TRUE(SameChoice(record->GetChoice(), {4, 7, -1, 0}));
    }
    SetResultDlgRunner(nullptr);
}

TEST(ResultDlgFormTest, ModeListSelectsSeveralAndSpeedIsASlider)
{
    TResultDlgForms forms;
    SetResultDlgRunner(&forms);
    TDisplDlg modes(1643);
    // One flag for each mode: three flags must give three rows, with row 1 selected on opening.
    modes.ModeList = {false, true, false};
    EXPECT_TRUE(Answer([&] { EXPECT_TRUE(modes.ShowModal()); },
                       [](TResultDlgForm& form) {
                           // A failed ASSERT leaves just this lambda. Answer still presses the
                           // button afterwards, so the modal loop ends and the test does not hang.
                           ASSERT_NE(form.ModeList, nullptr);
                           EXPECT_EQ(form.ResultList, nullptr);
                           ASSERT_EQ(form.ModeList->count(), 3);
                           EXPECT_TRUE(form.ModeList->item(1)->isSelected());
                           // No modal results loaded: the numbers alone.
                           EXPECT_EQ(form.ModeList->item(1)->text(), QStringLiteral("  2."));
                           EXPECT_EQ(form.ModeList->selectionMode(), QAbstractItemView::MultiSelection);
                           // Under multi-selection each call changes its own row. In a
                           // single-selection list, selecting row 2 would drop row 0 and the
                           // result would not be true, false, true.
                           form.ModeList->item(0)->setSelected(true);
                           form.ModeList->item(1)->setSelected(false);
                           form.ModeList->item(2)->setSelected(true);
                       },
                       "OkBtn"));
    EXPECT_EQ(modes.ModeList, (std::vector<bool>{true, false, true}));

    TSpeedAnimDlg speed;
    speed.Speed = 300;
    EXPECT_TRUE(Answer([&] { EXPECT_TRUE(speed.ShowModal()); },
                       [](TResultDlgForm& form) {
                           ASSERT_NE(form.SpeedBar, nullptr);
                           EXPECT_EQ(form.SpeedBar->value(), 300);
                           // A slider clamps values outside its range, so reading back 700 below
                           // also shows that the range reaches that far.
                           form.SpeedBar->setValue(700);
                       },
                       "OkBtn"));
    EXPECT_EQ(speed.Speed, 700);
    // Starts from the 700 left by the OK run, so a Cancel that wrote back would show as 150.
    EXPECT_TRUE(Answer([&] { EXPECT_FALSE(speed.ShowModal()); },
                       [](TResultDlgForm& form) { form.SpeedBar->setValue(150); }, "CancelBtn"));
    EXPECT_EQ(speed.Speed, 700);
    SetResultDlgRunner(nullptr);
}

TEST(ResultDlgFormTest, TheDisplacementBoxesFollowEachOther)
{
    TDisplDlg record(1643);
    // Both flags are set before the form is built, because its widgets take their state from the
    // record at construction.
    record.cbShowDef.Checked = true;
    record.cbIsolineResult.Checked = true;
    TResultDlgForm form(record, false);
    auto box = [&form](const char* name) { return form.findChild<QCheckBox*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(box("cbShowSrc")->isEnabled());
    // This click unchecks cbShowDef, and its handler in turn disables cbShowSrc.
    box("cbShowDef")->click();
    EXPECT_FALSE(box("cbShowSrc")->isEnabled());
    // Collisions switch the value colours off; diagrams need one of the two.
    box("cbCollision")->click();
    // The pair cbCollision and cbIsolineResult goes from off and on to on and off, so one of them
    // still holds and cbDrawEpure stays enabled. The second click leaves both off, and cbDrawEpure
    // is disabled.
    EXPECT_FALSE(box("cbIsolineResult")->isChecked());
    EXPECT_TRUE(box("cbDrawEpure")->isEnabled());
    box("cbCollision")->click();
    EXPECT_FALSE(box("cbDrawEpure")->isEnabled());
    // Called directly, as no button is pressed on this form. The checks after it show that the
    // enabled flags are carried to the record along with the checked ones.
    form.WriteBack();
    EXPECT_FALSE(record.cbShowSrc.Enabled);
    EXPECT_FALSE(record.cbIsolineResult.Checked);
    EXPECT_FALSE(record.cbDrawEpure.Enabled);
}

// The pipeline view's result commands answered by the forms.
class ResultDlgFormViewTest : public ResultModesTest {
protected:
    void SetUp() override
    {
        ResultModesTest::SetUp();
        SetResultDlgRunner(&forms);
        // The flag is global, and Answer relies on a modal form, so every test starts in modal
        // mode. The non-modal test switches it on for itself.
        NemodalDlg = false;
        MakeModel();
        LoadSet();
    }
    void TearDown() override
    {
        NemodalDlg = false;
        // Forms opened by a test may still be listed in the member below, so they are closed while
        // the view and the runner are both in place.
        CloseResultDialogsOf(&view);
        SetResultDlgRunner(nullptr);
        // A test stopped by a failed ASSERT skips its own reset and destroys its local results, so
        // these globals are cleared here as well.
        DynamicResults = nullptr;
        SeismicResults = nullptr;
        ResultModesTest::TearDown();
    }
    static QStringList Texts(const QListWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    // A member and not a local, since the runner points to it from SetUp until TearDown.
    TResultDlgForms forms;
};

TEST_F(ResultDlgFormViewTest, OkOnTheStressFormShowsStresses)
{
    // Makes sure the view does not show 1646 yet, so the same check after OK proves that the
    // command switched it.
    ASSERT_NE(view.FQuantity, 1646);
    EXPECT_TRUE(Answer([&] { view.StressViewExecute(); },
                       [](TResultDlgForm& form) {
                           ASSERT_NE(form.ResultList, nullptr);
                           // One static stress item in the loaded set.
                           ASSERT_EQ(form.ResultList->count(), 1);
                           EXPECT_TRUE(form.ResultList->item(0)->text().startsWith(ToQString("ПОСТ-СТАЦ")));
                           form.ResultList->setCurrentRow(0);
                       },
                       "OkBtn"));
    EXPECT_EQ(view.FQuantity, 1646);
    EXPECT_EQ(view.FResultChoice.Kind, 1);
    EXPECT_EQ(view.FResultChoice.Item, 0);
    // The largest stress of the written set: 100 + 10 x 3 + 5.
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f);
}

TEST_F(ResultDlgFormViewTest, TheListOpensAtTheShownItemAndCancelLeavesTheView)
{
    // Shows item 1 and not item 0, so the list opening at row 1 cannot be mistaken for a default
    // of the first row.
    view.ShowDisplacements({1, 1, -1, 0}, 0, false, false, true, false, false, true);
    ASSERT_EQ(view.FQuantity, 1643);
    QStringList lines;
    EXPECT_TRUE(Answer([&] { view.DisplViewExecute(); },
                       [&](TResultDlgForm& form) {
                           // The texts are copied out because the list belongs to the form and is
                           // used here only while that form is open.
                           lines = Texts(*form.ResultList);
                           EXPECT_EQ(form.ResultList->currentRow(), 1);
                           form.ResultList->setCurrentRow(0);
                           form.findChild<QCheckBox*>(QStringLiteral("cbShowDef"))->setChecked(false);
                       },
                       "CancelBtn"));
    // Two static displacement items; forces and loads are not offered here.
    EXPECT_EQ(lines.size(), 2);
    // Row 0 and an unchecked cbShowDef were set before Cancel; the view still has item 1 and the
    // flag on.
    EXPECT_EQ(view.FResultChoice.Item, 1);
    EXPECT_TRUE(view.FShowDef);

    EXPECT_TRUE(Answer([&] { view.DisplViewExecute(); },
                       [](TResultDlgForm& form) {
                           form.ResultList->setCurrentRow(0);
                           form.cbParam->setCurrentIndex(1);
                       },
                       "OkBtn"));
    EXPECT_EQ(view.FQuantity, 1643);
    EXPECT_EQ(view.FResultChoice.Item, 0);
    EXPECT_EQ(view.FDisplParam, 1);
    // Item 0 moves point p by p along X.
    EXPECT_FLOAT_EQ(view.FResults->FindRun(0)->Elements[2].EndDisplay, 3.0f);
}

TEST_F(ResultDlgFormViewTest, NonModalFormsApplyAndGoWithTheirCloseOrTheirOwner)
{
    // In this mode the command returns with its form still open, so the steps below work on the
    // form directly and do not go through Answer.
    NemodalDlg = true;
    view.StressViewExecute();
    ASSERT_EQ(forms.OpenForms().size(), 1u);
    // Borrowed from the list of open forms. The pointer must not be used once the close button's
    // deletion has been carried out below.
    TResultDlgForm* stress = forms.OpenForms()[0];
    EXPECT_TRUE(stress->isVisible());
    EXPECT_EQ(stress->findChild<QPushButton*>(QStringLiteral("OkBtn")), nullptr);
    // Opening the form alone leaves the view as it was; the change comes with the apply button.
    EXPECT_NE(view.FQuantity, 1646);
    stress->ResultList->setCurrentRow(0);
    // Applying leaves the form open, which is why the close button can still be pressed on it
    // afterwards.
    stress->findChild<QPushButton*>(QStringLiteral("ApplyBtn"))->click();
    EXPECT_EQ(view.FQuantity, 1646);
    EXPECT_FLOAT_EQ(view.ValueMax, 135.0f);

    // Its close button frees it.
    stress->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click();
    // The deletion is deferred to an event and no event loop is running here, so that event is
    // delivered by hand before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forms.OpenForms().empty());

    // The owner going frees the forms still open.
    view.ForceViewExecute();
    view.DisplViewExecute();
    // Opening a second kind does not replace the first. After the owner's close the list is empty
    // at once, with no deferred events to deliver.
    EXPECT_EQ(forms.OpenForms().size(), 2u);
    CloseResultDialogsOf(&view);
    EXPECT_TRUE(forms.OpenForms().empty());
}

// A dynamic set of three time steps and the maximum of the displacements
// beside the static one: the lines follow each analysis's own items.
TEST_F(ResultDlgFormViewTest, TheListHoldsEveryLoadedAnalysisForTheDialogsQuantity)
{
    // The path has no extension: the test adds .rdyn when writing, while the reader is given the
    // bare base.
    const std::string dynamicBase = ScratchResultPath("dyn");
    {
        // The block closes the stream, so the whole file is on disk before TResDyn reads it.
        std::ofstream out(dynamicBase + ".rdyn", std::ios::binary);
        const std::int32_t head[] = {202505, 14, 0, 0, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        // Four blocks, three steps and one maximum, each with 24 bytes for every point. Zeros are
        // enough because the test looks at lines and choices, not at values.
        const std::vector<char> points(static_cast<std::size_t>(4 * Points * 24), 0);
        out.write(points.data(), static_cast<std::streamsize>(points.size()));
    }
    auto dynamics = std::make_unique<TResDyn>(dynamicBase, &document);
    ASSERT_EQ(dynamics->GetStepCount(), 3);
    DynamicResults = dynamics.get();

    TDisplDlg displacements(1643);
    const std::vector<TResultListLine> lines = ResultListLines(displacements);
    // Two static displacement items, three steps and one maximum make six lines.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].Choice.Kind, 1);
    EXPECT_EQ(lines[1].Choice.Item, 1);
    for (int step = 0; step < 4; ++step) {
        const TResultDlgChoice& c = lines[static_cast<std::size_t>(2 + step)].Choice;
        EXPECT_EQ(c.Kind, 5);
        EXPECT_EQ(c.Item, step);
        EXPECT_EQ(c.Stage, -1);
    }
    EXPECT_EQ(lines[5].Text, "ПОСТ-ДИН. Максимум");
    // rfind with position 0 tests the beginning of the text. Item 0 reads as t(1), so steps are
    // counted from one in the text.
    EXPECT_EQ(lines[2].Text.rfind("ПОСТ-ДИН. t(1)", 0), 0u) << lines[2].Text;
    EXPECT_EQ(FindResultLine(lines, {5, 2, -1, 0}), 4);
    // A kind without that item opens at its first line, an absent kind at the top.
    EXPECT_EQ(FindResultLine(lines, {5, 9, -1, 0}), 2);
    EXPECT_EQ(FindResultLine(lines, {3, 0, -1, 0}), 0);

    // The set holds no dynamic forces, velocities or stresses.
    TForceDlg forces;
    EXPECT_EQ(ResultListLines(forces).size(), 1u);
    TDisplDlg velocities(1644);
    EXPECT_TRUE(ResultListLines(velocities).empty());
    TPrugResultDlg springs;
    const std::vector<TResultListLine> kinds = ResultListLines(springs);
    ASSERT_EQ(kinds.size(), 12u);
    EXPECT_EQ(kinds[0].Text, "ПОСТ-СТАЦ. Структура цепи");
    // The last of the twelve lines has index 11 but item 12, so a row number cannot stand in for
    // the item.
    EXPECT_EQ(kinds[11].Choice.Item, 12);

    // Chosen in the form, the dynamic maximum is shown.
    EXPECT_TRUE(Answer([&] { view.DisplViewExecute(); },
                       [](TResultDlgForm& form) { form.ResultList->setCurrentRow(5); }, "OkBtn"));
    EXPECT_EQ(view.FResultChoice.Kind, 5);
    EXPECT_EQ(view.FResultChoice.Item, 3);
    EXPECT_EQ(view.FQuantity, 1643);

    // The global is cleared before the object is destroyed, so it does not point to freed results
    // in between.
    DynamicResults = nullptr;
    dynamics.reset();
    std::remove((dynamicBase + ".rdyn").c_str());
}

TEST_F(ResultDlgFormViewTest, ModeShapesAreChosenInTheMultiSelectionList)
{
    TResFreq modes(base, &document);
    modes.SetFrequencies({2.0f, 4.0f, 8.0f});
    ModeResults = &modes;
    // Starts at mode 1, so the index 2 expected at the end can come only from the selection made
    // in the form.
    view.FModeIndex = 1;
    EXPECT_TRUE(Answer([&] { view.FormViewExecute(); },
                       [](TResultDlgForm& form) {
                           ASSERT_NE(form.ModeList, nullptr);
                           ASSERT_EQ(form.ModeList->count(), 3);
                           // With modal results loaded the line carries the frequency after the
                           // number; row 1 is numbered 2 and shows the second value, 4.
                           EXPECT_EQ(form.ModeList->item(1)->text(), ToQString("  2. f =  4.000 Гц"));
                           EXPECT_FALSE(form.findChild<QCheckBox*>(QStringLiteral("cbCollision"))->isEnabled());
                           form.ModeList->item(0)->setSelected(true);
                           form.ModeList->item(2)->setSelected(true);
                       },
                       "OkBtn"));
    // Every selected mode in turn: the highest stays shown.
    EXPECT_EQ(view.FModeIndex, 2);
    EXPECT_EQ(view.FQuantity, 1650);
    ModeResults = nullptr;
}

// Two seismic actions of two steps each and their maxima; the first also
// has stresses of kind 1 in its steps and of the second maximum kind.
TEST_F(ResultDlgFormViewTest, SeismicLinesRunOverActionsStepsMaximaAndStressKinds)
{
    const std::string seismicBase = ScratchResultPath("sei");
    {
        std::ofstream out(seismicBase + ".rsei", std::ios::binary);
        // The last word, 2, is the number of actions, and a group of twelve counts follows for
        // each of them.
        std::vector<std::int32_t> words = {202400, 31, 0, 0, 2};
        // Displacement, force, six stress kinds, the maxima of displacement, force, two stress kinds.
        const std::vector<std::int32_t> first = {2, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 1};
        const std::vector<std::int32_t> second = {2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
        words.insert(words.end(), first.begin(), first.end());
        words.insert(words.end(), second.begin(), second.end());
        // Four words for the maxima over all actions, where the 1 stands for displacement.
        // Together 5 + 12 + 12 + 4 make 33 words, or 132 bytes.
        words.insert(words.end(), {1, 0, 0, 0});
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(4 * words.size()));
        const std::size_t point = 24 * Points, stress = 16 * Elements;
        // The first action has three displacement blocks and three stress blocks, two steps and a
        // maximum each. The second has three displacement blocks, and the overall maximum adds
        // one. These seven and three blocks return below as seven displacement and three stress
        // lines.
        const std::vector<char> body((2 + 1) * point + 3 * stress + 3 * point + point, 0);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    auto seismic = std::make_unique<TResSeism>(seismicBase, &document);
    ASSERT_EQ(seismic->GetActionCount(), 2);
    SeismicResults = seismic.get();

    struct TExpected {
        std::int32_t Item, Stage, Action;
    };
    // Keeps the order of the lines and drops those of other kinds, so the static lines in front do
    // not disturb the comparison.
    auto choices = [](const std::vector<TResultListLine>& lines) {
        std::vector<TExpected> found;
        for (const TResultListLine& line : lines)
            if (line.Choice.Kind == 3)
                found.push_back({line.Choice.Item, line.Choice.Stage, line.Choice.Action});
        return found;
    };
    auto same = [](const std::vector<TExpected>& a, const std::vector<TExpected>& b) {
        // The sizes are compared first because std::equal with one end iterator would otherwise
        // read past a shorter second list.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const TExpected& x, const TExpected& y) {
                   return x.Item == y.Item && x.Stage == y.Stage && x.Action == y.Action;
               });
    };
    TDisplDlg displacements(1643);
    const std::vector<TResultListLine> motion = ResultListLines(displacements);
    // Actions 0 and 1 list their two steps each. Action 2, one past the last, holds the maxima:
    // items 0 and 1 for the single actions and item 2 for all of them.
    EXPECT_TRUE(same(choices(motion), {{0, -1, 0}, {1, -1, 0}, {0, -1, 1}, {1, -1, 1}, {0, -1, 2}, {1, -1, 2}, {2, -1, 2}}));
    EXPECT_EQ(motion.back().Text, "ПОСТ-СЕЙСМ. Максимум по всем воздействиям");
    EXPECT_EQ(motion[2].Text.rfind("ПОСТ-СЕЙСМ. Воздействие №1", 0), 0u) << motion[2].Text;

    TStressDlg stresses;
    const std::vector<TResultListLine> stressLines = ResultListLines(stresses);
    EXPECT_TRUE(same(choices(stressLines), {{0, 1, 0}, {1, 1, 0}, {0, 2, 2}}));
    // A choice of the dialogs names no stress kind: the first line of its step.
    EXPECT_EQ(FindResultLine(stressLines, {3, 1, -1, 0}), 2);

    SeismicResults = nullptr;
    seismic.reset();
    std::remove((seismicBase + ".rsei").c_str());
}
