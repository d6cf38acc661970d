/*
 * Drives the dialogs that list dynamic and vibration actions against a real document, without
 * opening an editor or a file chooser. Derived lists override the editor call, record what they
 * were asked to edit and return a preset result, where 1 means OK. The project port hands back a
 * preset path in the same way. The tests call the click handlers and then compare the list lines
 * with the document's own records, and look at the questions, balloons and message boxes that were
 * recorded.
 */
#include <QListWidget>
#include <QTest>

#include "../../document/tests/DocumentFixture.h"
#include "ActionDialogFixture.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "DynAffectsDialog.h"
#include "Vibr.h"
#include "VibrAffect.h"
#include "VibrAffectsDialog.h"

namespace {

// The lists with their editors answered as the test says.
class TAnsweredDynList : public TDynAffectsDlg {
public:
    using TDynAffectsDlg::TDynAffectsDlg;
    int Result = 2;
    std::vector<int> Kinds;

protected:
    int ExecuteDynEditor(TDynAffect& action) override
    {
        // Recorded before the result is looked at, so Kinds also lists the editors that were
        // cancelled.
        Kinds.push_back(action.Kind);
        if (Result == 1)
            action.AppendPoint({0.0f, 1.0f});
        return Result;
    }
};

class TAnsweredVibrList : public TVibrAffectsDlg {
public:
    using TVibrAffectsDlg::TVibrAffectsDlg;
    int Result = 2;
    std::vector<std::string> Captions;

protected:
    // Leaves the action as it came, so an accepted new vibration action has no harmonics.
    int ExecuteVibrEditor(TVibrAffect&, const std::string& caption) override
    {
        Captions.push_back(caption);
        return Result;
    }
};

class TChosenProject : public TOpenProjectPort {
public:
    bool ChooseProject(std::string& chosen) override
    {
        chosen = Path;
        // An empty Path, the initial state, plays the cancelled chooser.
        return !Path.empty();
    }
    std::string Path;
};

class ActionListDialogsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetControlDialogs(&messages);
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        SetControlDialogs(nullptr);
        DocumentTest::TearDown();
    }
    void AddDyn(std::int32_t kind)
    {
        auto* action = new TDynAffect();
        action->Init(kind);
        document.DynAffects.Append(action);
    }
    TRecordingMessages messages;
    TChosenProject projects;
};

} // namespace

TEST_F(ActionListDialogsTest, DeletingTheSecondOfFourRenumbersLinesAndLoads)
{
    for (std::int32_t kind : {11, 21, 23, 11})
        AddDyn(kind);
    TSuperElement* run = AddRun(1, 1, 2);
    auto* load = new TDyn();
    // The load refers to its action by number, here the last of the four.
    load->ActionNumber = 4;
    run->GetSection(1)->Elements.Append(load);
    load->AttachToSection(run->GetSection(1));
    TAnsweredDynList list(nullptr, document, &projects);
    ASSERT_EQ(4, list.ListBox1->count());
    list.DelButtonClick(); // nothing selected
    EXPECT_TRUE(shell.Questions.empty());
    list.ListBox1->setCurrentRow(1);
    shell.Answers = {IDNO};
    list.DelButtonClick();
    EXPECT_EQ(4, list.ListBox1->count());
    shell.Answers = {IDYES};
    list.DelButtonClick();
    // Kinds 11, 23 and 11 remain, and the lines are numbered anew from 1 without a gap.
    EXPECT_EQ((std::vector<std::string>{"№1 - динамическое давление", "№2 - сосред. силы (проекции)",
                                        "№3 - динамическое давление"}),
              list.GetLines());
    EXPECT_EQ(3, document.DynAffects.GetCount());
    // Number 4 stood after the deleted 2 and moves down to 3. Left alone, it would name an action
    // that no longer exists.
    EXPECT_EQ(3, load->ActionNumber);
    // The used one stays.
    list.ListBox1->setCurrentRow(2);
    list.DelButtonClick();
    EXPECT_EQ(3, list.ListBox1->count());
    EXPECT_EQ("Даное воздействие используется в модели. Его удалить нельзя!", shell.Balloons.back());
}

TEST_F(ActionListDialogsTest, NewActionsAreAppendedOnlyOnOk)
{
    TAnsweredDynList list(nullptr, document, &projects);
    list.EditBtnClick(); // empty list: nothing
    EXPECT_TRUE(list.Kinds.empty());
    // Result is still 2 here, so the editor opens for kind 23 and its action is dropped.
    list.Power3ItemClick();
    EXPECT_EQ(0, document.DynAffects.GetCount());
    list.Result = 1;
    list.Power1ItemClick();
    list.Stress1ItemClick();
    // Three editors were opened but only two actions kept, so the cancelled 23 takes no number in
    // the list.
    EXPECT_EQ((std::vector<int>{23, 21, 11}), list.Kinds);
    EXPECT_EQ((std::vector<std::string>{"№1 - сосред. силы (модуль)", "№2 - динамическое давление"}), list.GetLines());
    EXPECT_EQ(1, list.ListBox1->currentRow());
    ASSERT_EQ(2, document.DynAffects.GetCount());
    EXPECT_EQ(11, document.DynAffects.At(1)->Kind);
    list.ListBox1->setCurrentRow(0);
    list.ListBox1DblClick();
    // The last recorded kind was 11, so 21 shows that the double click opened the first action.
    EXPECT_EQ(21, list.Kinds.back());

    TAnsweredVibrList vibr(nullptr, document, &projects);
    vibr.NewBtnClick();
    // The number is the count plus one. The cancelled action was not counted, so the next attempt
    // gets number 1 again.
    EXPECT_EQ(std::vector<std::string>{"Вибровоздействие №1 (новое)"}, vibr.Captions);
    EXPECT_EQ(0, vibr.ListBox1->count());
    vibr.Result = 1;
    vibr.NewBtnClick();
    EXPECT_EQ(std::vector<std::string>{"Вибровоздействие №1"}, vibr.GetLines());
    EXPECT_EQ(1, document.VibrAffects.GetCount());
    vibr.EditBtnClick();
    EXPECT_EQ("Вибровоздействие №1", vibr.Captions.back());
}

TEST_F(ActionListDialogsTest, ImportMovesTheActionsOfTheOtherProject)
{
    const std::string path = Folder + "other.kep";
    {
        // The inner block destroys the source project before the import, so the records can come
        // only from the file.
        TPipeline other;
        other.VibrAffects.Append(new TVibrAffect());
        other.VibrAffects.Append(new TVibrAffect());
        ASSERT_TRUE(other.SaveToFile(path.c_str(), 202505));
    }
    // Appending directly to the list does not set the modified flag, so IsModified below reports
    // what the dialogs did.
    document.VibrAffects.Append(new TVibrAffect());
    TAnsweredVibrList list(nullptr, document, &projects);
    list.FileBtnClick(); // cancelled
    EXPECT_FALSE(document.IsModified());
    projects.Path = path;
    TAnsweredDynList dyn(nullptr, document, &projects);
    dyn.FileBtnClick(); // no dynamic actions there
    EXPECT_EQ(0, dyn.ListBox1->count());
    EXPECT_FALSE(document.IsModified());
    list.FileBtnClick();
    EXPECT_EQ((std::vector<std::string>{"Вибровоздействие №1", "Вибровоздействие №2", "Вибровоздействие №3"}),
              list.GetLines());
    // One action was there and two came, and the last of the new lines is selected.
    EXPECT_EQ(2, list.ListBox1->currentRow());
    EXPECT_EQ(3, document.VibrAffects.GetCount());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(0, document.GetStaleResults());

    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the import reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "broken";
    list.FileBtnClick();
    EXPECT_EQ("Ошибки в файле " + path, messages.Boxes.back());
    EXPECT_EQ(3, list.ListBox1->count());
    QTest::keyClick(&list, Qt::Key_Escape);
    // Escape ends the list with 1, the accepted result, where a plain QDialog would reject with 0.
    EXPECT_EQ(1, list.result());
}
