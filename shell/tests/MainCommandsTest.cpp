// The remaining main-window commands and the navigation boxes on the
// example project.
#include "MainCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <fstream>

#include "Cp1251.h"
#include "QtText.h"

#include "Cp1251Assert.h"
#include "DetailAttribDlg.h"
#include "Elbow.h"
#include "LoadVariant.h"
#include "MainFormFixture.h"
#include "MainRefresh.h"
#include "NavigationBoxes.h"
#include "PipelineView.h"
#include "ProjectWnd.h"
#include "Razbivka.h"
#include "Section.h"
#include "SelectBox.h"
#include "ShellServices.h"
#include "SuperElement.h"

namespace {
// Adds a copy of the example project to the fixture for the tests that save or mail it. It needs
// no cleanup of its own: the copy lies under root, and the base TearDown removes that folder after
// releasing the form and the document.
class MainCommandsTest : public MainFormTest {
protected:
    // The example copied, so that saving does not touch the original.
    void StartOnCopy()
    {
        // The copy must exist before Start, because its path is the argument the window opens the
        // project from.
        copy = root / "project.kep";
        fs::copy_file(KESTRUNE_EXAMPLE_FILE, copy);
        Start({copy.string()});
        // The path is set on the document itself as well, since the tests build their expected
        // texts from GetFolder and GetName.
        document->SetPathName(copy.string().c_str());
        // A project without a name would be saved through the save dialog.
        ASSERT_FALSE(document->GetName().empty());
    }
    // Empty until StartOnCopy has run.
    fs::path copy;
};

// Returns the first segment, in the run's order, whose dynamic type is TElbow. It gives null for a
// run without one, so the callers assert on the result before using it. What comes back is the
// run's own segment and not a copy, so hiding or selecting it changes the project.
TSegment* FindElbow(const TSuperElement& run)
{
    for (TSegment* segment : run.GetSegments())
        if (dynamic_cast<TElbow*>(segment) != nullptr)
            return segment;
    return nullptr;
}
} // namespace

TEST_F(MainCommandsTest, AutoSaveAsksSavesOrLeavesAlone)
{
    StartOnCopy();
    // A failed ASSERT inside StartOnCopy leaves that helper alone and not the test, so the failure
    // has to be looked for here.
    ASSERT_FALSE(HasFailure());
    QTimer& timer = form->GetAutoSaveTimer();
    // The minutes in the question come from the timer's interval: 30 * 60000 = 1800000 ms has to
    // be told as 30 minutes.
    timer.setInterval(30 * 60000);
    // Taken after the start, so that anything the opening of the project does to the file is
    // already behind it.
    const auto written = fs::last_write_time(copy);

    // Not modified: no question, no save.
    document->SetModified(false);
    // The timer's handler is called directly; waiting for a real timeout would take half an hour.
    AutoSaveTimerTimer(*document, timer);
    EXPECT_TRUE(dialogs.Messages.empty());

    // Asked and answered No: nothing saved, a new interval starts.
    PerformSave = true;
    // Both conditions are needed for the question: PerformSave asks for it, and the modified flag
    // gives a reason to save. With the flag alone the save goes ahead unasked, as the last part
    // shows.
    document->SetModified(true);
    dialogs.Answer = idNo;
    AutoSaveTimerTimer(*document, timer);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ(("Прошло 30 минут.\nСохранить проект " + document->GetFolder() + document->GetName() + "?").c_str(),
                   dialogs.Messages[0].c_str());
    // After a No the flag has to stay up. An unmodified project is passed over by the handler, so
    // a cleared flag would keep the next interval from asking about the same unsaved work.
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(written, fs::last_write_time(copy));

    // Without asking: saved at once.
    PerformSave = false;
    // The file's time is set back by an hour first. A save shortly after the copy was made could
    // otherwise leave an equal time where the file system's clock is coarse, and would look like
    // no save.
    fs::last_write_time(copy, written - std::chrono::hours(1));
    AutoSaveTimerTimer(*document, timer);
    // The count is still 1 from the answered No above; a new question would make it 2.
    EXPECT_EQ(1u, dialogs.Messages.size()) << "no second question";
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(written - std::chrono::hours(1), fs::last_write_time(copy));
    EXPECT_TRUE(timer.isActive());
}

TEST_F(MainCommandsTest, AutoSaveOfAnUntitledProjectNamesIt)
{
    // Started without a file, the document has neither folder nor name, and the question puts "Без
    // имени" where the path would stand.
    Start({});
    PerformSave = true;
    document->SetModified(true);
    dialogs.Answer = idNo;
    QTimer& timer = form->GetAutoSaveTimer();
    // A second interval besides the 30 minutes of the test above: 300000 ms must be told as 5
    // minutes, so the figure cannot be a fixed part of the text.
    timer.setInterval(5 * 60000);
    AutoSaveTimerTimer(*document, timer);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Прошло 5 минут.\nСохранить проект Без имени?", dialogs.Messages[0].c_str());
    EXPECT_TRUE(document->IsModified());
}

// Tries every norm against every material entry, so a second tick beside the right one fails just
// as a missing tick does.
TEST(MaterialEntryTest, TheCheckMarkFollowsTheNorm)
{
    struct TCase {
        int Norm;
        int CheckedTag; // 0: no entry
    };
    // Several norms may share one entry: 1 and 3 both tick tag 2, and 4, 402, 403 and 404 all tick
    // tag 7. For 5 and -1 the expected tag is 0, which no entry carries, so every entry has to
    // stay unticked.
    const TCase cases[] = {{0, 1}, {1, 2}, {3, 2}, {2, 3}, {202, 4}, {302, 6}, {4, 7},
                           {402, 7}, {403, 7}, {404, 7}, {7, 8}, {702, 9}, {8, 10}, {5, 0}, {-1, 0}};
    // Relies on the material databases being the first MaterialActionCount elements of
    // CatalogueActions; the other catalogues follow them and have no tick to check.
    for (const TCase& c : cases)
        for (int i = 0; i < MaterialActionCount; ++i) {
            const int tag = CatalogueActions[i].Tag;
            EXPECT_EQ(tag == c.CheckedTag, MaterialEntryChecked(tag, c.Norm)) << c.Norm << " " << tag;
        }
}

TEST_F(MainCommandsTest, TheDatabaseMenuMarksTheProjectsNormAndOpensTheCatalogues)
{
    Start({Example()});
    QMenu* databases = form->FindMenu("DataBasesItem");
    ASSERT_NE(nullptr, databases);
    // "БД по материалам" first, holding the material databases; the others after it.
    ASSERT_EQ(1 + CatalogueActionCount - MaterialActionCount, databases->actions().size());
    QMenu* materials = databases->actions()[0]->menu();
    ASSERT_NE(nullptr, materials);
    // FromQString brings Qt's text into the encoding of the program's own strings, which is the
    // one the literal is compared in.
    EXPECT_TEXT_EQ("БД по материалам", FromQString(databases->actions()[0]->text()).c_str());
    ASSERT_EQ(MaterialActionCount, materials->actions().size());
    EXPECT_TEXT_EQ("БД ГЛЕНВИК (ПНАЭ Г-7-002-86)...", FromQString(materials->actions()[0]->text()).c_str());
    EXPECT_TEXT_EQ("БД по грунтам", FromQString(databases->actions()[1]->text()).c_str());
    EXPECT_TEXT_EQ("БД по уплотнителям фланцев ", FromQString(databases->actions()[11]->text()).c_str());
    for (const auto& [norm, checked] : {std::pair{403, "БД ИВЕРНО (СНиП 2.05.06-85, СП 36.13330.2012...)..."},
                                        std::pair{3, "БД ДАРМИН (РД 10-249-98), ЗОРБЕЛ (РД 10-400-01)..."},
                                        std::pair{2, "БД ЖЕЛТАН (РТМ 38.001-94)..."}}) {
        // Only the document is told of the new norm. UpdateAll then has to move the tick, as the
        // idle update of the running program would.
        document->NormCode = norm;
        form->ActionListFrame.UpdateAll();
        // Collects every ticked entry instead of looking at the expected one, so that a tick left
        // from the norm before shows up as a second element.
        std::vector<std::string> marked;
        for (QAction* action : materials->actions())
            if (action->isChecked())
                marked.push_back(FromQString(action->text()));
        ASSERT_EQ(1u, marked.size()) << norm;
        EXPECT_TEXT_EQ(checked, marked[0].c_str()) << norm;
    }

    std::vector<std::string> opened;
    // The two hooks take the place of the windows the commands would open and write their
    // arguments into opened as one line each, so a single list shows both the values and the order
    // of the calls.
    SetDetailSortBrowser([&](int kind, int mode, int help) {
        opened.push_back("sort " + std::to_string(kind) + " " + std::to_string(mode) + " " + std::to_string(help));
    });
    SetDetailAttribEditor([&](int kind, int mode, int help, const std::string& table) {
        opened.push_back("attrib " + std::to_string(kind) + " " + std::to_string(mode) + " " + std::to_string(help) +
                         " " + table);
    });
    for (const char* name : {"DBMaterialMAGAction", "DBGroundAction", "DBCompenseAction", "DBSpectrAction"})
        form->FindFrameAction(name)->trigger();
    // The hooks hold references to opened, a local of this test. They are taken out here, or a
    // later call would write through a dangling reference.
    SetDetailSortBrowser(nullptr);
    SetDetailAttribEditor(nullptr);
    // Of the four commands only the one for soils goes to the attribute editor, and it brings the
    // path of its table under DatabaseFolder; the other three open the sort browser, which gets no
    // path.
    const std::vector<std::string> expected = {"sort 7 2 103190",
                                               "attrib 11 2 103460 " + DatabaseFolder + "/GROUND/GROUNDS.dbf",
                                               "sort 17 2 103240", "sort 23 2 103470"};
    EXPECT_EQ(expected, opened);
}

TEST_F(MainCommandsTest, MailGoesThroughTheDesktopMailProgram)
{
    std::vector<TChildRunRequest> requests;
    TChildOutcome outcome = TChildOutcome::Exited;
    // Records each request and reports the outcome that holds at the moment of the call. Since
    // outcome is captured by reference, changing it further down turns the same command into a
    // failed start without a new launcher.
    SetMailLauncher([&](const TChildRunRequest& request) {
        requests.push_back(request);
        TChildRunResult result;
        result.Outcome = outcome;
        result.ExitCode = 0;
        return result;
    });
    Start({});
    // Untitled: no attachment, no recipient by default; the mail still opens.
    form->FindFrameAction("ErrorMailAction")->trigger();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(MailProgram, requests[0].Program);
    // Without a project file and a recipient there are five arguments. With both there are eight:
    // "--attach" and the path come at 5 and 6, and the recipient is last at 7. Subject and body
    // are converted because "--utf8" announces that encoding.
    const std::vector<std::string> untitled = {"--utf8", "--subject",
                                               Cp1251ToUtf8("КЕСТРУН. Сообщение об ошибке."), "--body",
                                               Cp1251ToUtf8(MailText(true, ""))};
    EXPECT_EQ(untitled, requests[0].Arguments);
    // The flag of MailText chooses the letter: true is the error report, false the question, and
    // the subject differs in the same way.
    EXPECT_NE(std::string::npos, MailText(true, "").find("\r\nЗдравствуйте, уважаемые разработчики"));
    EXPECT_NE(std::string::npos, MailText(false, "").find("релиз 202505-p20251003\r\nи хочу задать вопрос:"));
    EXPECT_TRUE(dialogs.Messages.empty());

    // Titled: a copy of the project in the temporary folder goes along.
    form.reset();
    // The form goes first because it was started on a reference to this document; TearDown keeps
    // the same order.
    document.reset();
    StartOnCopy();
    ASSERT_FALSE(HasFailure());
    MailRecipient = "Разработчики <dev@example.org>";
    form->FindFrameAction("QuestMailAction")->trigger();
    ASSERT_EQ(2u, requests.size());
    const std::vector<std::string>& args = requests[1].Arguments;
    ASSERT_EQ(8u, args.size());
    EXPECT_EQ(Cp1251ToUtf8("КЕСТРУН. Вопрос."), args[2]);
    EXPECT_EQ("--attach", args[5]);
    EXPECT_EQ(Cp1251ToUtf8(MailRecipient), args[7]);
    std::string temp;
    // The fixture points KESTRUNE_TEMP at a folder under root, so that work files do not gather
    // beside the program.
    ASSERT_TRUE(GetShellServices().GetTempFolder(temp));
    EXPECT_EQ(Cp1251ToUtf8(temp + document->GetName() + ".kep"), args[6]);
    // The attachment is loaded back to show that a readable project was written, and not merely a
    // path passed on.
    TPipeline copyBack;
    copyBack.LoadFromFile((temp + document->GetName() + ".kep").c_str());
    EXPECT_EQ(document->GetRuns().GetCount(), copyBack.GetRuns().GetCount());

    // No mail program: said, with the address and subject to write to by hand.
    outcome = TChildOutcome::NotStarted;
    // The same command as before; only the launcher's answer differs now, and with it comes the
    // first message of the test.
    form->FindFrameAction("QuestMailAction")->trigger();
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ(("Почтовая программа xdg-email не найдена (пакет xdg-utils), письмо не создано.\n"
                    "Напишите письмо по адресу: " + MailRecipient + "\nТема: КЕСТРУН. Вопрос.").c_str(),
                   dialogs.Messages[0].c_str());
    // Without an address in the settings it says that none is set.
    EXPECT_TEXT_EQ("Почтовая программа xdg-email не найдена (пакет xdg-utils), письмо не создано.\n"
                   "Адрес разработчиков не задан в настройках (MailRecipient).",
                   MailProgramMissingText("", true).c_str());
    // The launcher refers to locals of this test and MailRecipient is a global, so neither may
    // last beyond it.
    SetMailLauncher(nullptr);
    MailRecipient.clear();
}

TEST_F(MainCommandsTest, AHelpFileOpensOrIsSaidToBeMissing)
{
    std::vector<std::string> shown;
    SetHelpViewer([&](const std::string& path) { shown.push_back(path); });
    Start({});
    // root is a fresh folder, so at this point the file does not exist.
    const std::string help = (root / "Kestrune.chm").string();
    ApplicationHelpFile = help;
    ShowHelpFile(help);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(std::vector<std::string>{MissingHelpText(help)}, dialogs.Balloons);
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the next call looks for it.
    std::ofstream(help) << "help";
    ShowHelpFile(help);
    // Exactly one entry: the call that found no file did not reach the viewer.
    EXPECT_EQ(std::vector<std::string>{help}, shown);
    SetHelpViewer(nullptr);
    ApplicationHelpFile.clear();
}

TEST_F(MainCommandsTest, PrintFollowsTheActiveWindow)
{
    Start({});
    form->show();
    TQtAction* print = form->FindFrameAction("PrintAction");
    // A window no slot answers for (a graph window, say): disabled.
    auto* other = new QWidget;
    QMdiSubWindow* child = form->GetMdiArea()->addSubWindow(other);
    child->show();
    form->GetMdiArea()->setActiveSubWindow(child);
    form->ActionListFrame.UpdateAll();
    EXPECT_FALSE(print->isEnabled());
    // A report window's slot takes the command.
    std::vector<std::string> printed;
    // A command slot is a pair: a predicate telling whether it answers for the active window, and
    // a handler that gets the command's name. The action was disabled by the update above, so the
    // next update has to ask the slots again.
    AddDocumentWindowCommands({[other](QWidget* window, const std::string&) { return window == other; },
                               [&](QWidget*, const std::string& command) { printed.push_back(command); }});
    form->ActionListFrame.UpdateAll();
    EXPECT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_EQ(std::vector<std::string>{"PrintAction"}, printed);
    // The slot refers to printed and to the window, both local, and must not answer for the
    // windows that follow.
    ClearDocumentWindowCommands();
    // A text or HTML window prints through its own action of that name.
    auto* text = new QWidget;
    auto* own = new QAction(text);
    // The object name is the link: the main print command looks for an action of its own name in
    // the active window and passes the click on to it.
    own->setObjectName(QStringLiteral("PrintAction"));
    int ownPrints = 0;
    QObject::connect(own, &QAction::triggered, [&] { ++ownPrints; });
    QMdiSubWindow* textChild = form->GetMdiArea()->addSubWindow(text);
    textChild->show();
    form->GetMdiArea()->setActiveSubWindow(textChild);
    // The command slots were emptied just above, so the main commands are set up again before the
    // text window is asked.
    CreateMainCommands(*form);
    form->ActionListFrame.UpdateAll();
    EXPECT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_EQ(1, ownPrints);
    // The main command mirrors the window's action: with that one disabled there is nothing to
    // print through, and the main one has to turn grey too.
    own->setEnabled(false);
    form->ActionListFrame.UpdateAll();
    EXPECT_FALSE(print->isEnabled());
    // The project window's view prints itself.
    form->GetMdiArea()->setActiveSubWindow(form->GetMdiArea()->subWindowList().first());
    form->ActionListFrame.UpdateAll();
    EXPECT_TRUE(print->isEnabled());
}

TEST_F(MainCommandsTest, TheRunBoxNamesRunsAndChoosesThem)
{
    Start({Example()});
    TSelectBox& box = *form->SEBox;
    UpdateSuperElementBox();
    // Four entries for three runs: entry 0 stands for "no run chosen".
    ASSERT_EQ(4, box.GetCount());
    TSuperElement* run = document->GetRuns().First();
    EXPECT_TEXT_EQ("Участок не выбран", box.GetEntryText(0).c_str());
    char text[64];
    std::snprintf(text, sizeof text, "Участок №%d (%d - %d)", run->GetNumber(), run->GetStartNode(), run->GetEndNode());
    // A run is found in the box by its number and not by its place in the list of runs; this is
    // also the index SetItemIndex gets below.
    EXPECT_TEXT_EQ(text, box.GetEntryText(run->GetNumber()).c_str());
    EXPECT_FALSE(box.IsItemDisabled(0));
    // An index past the last run counts as disabled and does not fail.
    EXPECT_TRUE(box.IsItemDisabled(99));

    // A run chosen: its first visible segment at its start.
    box.SetItemIndex(run->GetNumber());
    // The handler is called by hand after the index is set, as it would be after the user's
    // choice.
    SEBoxChange(box);
    ASSERT_NE(nullptr, document->GetCurrentSegment());
    EXPECT_EQ(run, document->GetCurrentSegment()->GetRun());
    EXPECT_EQ(1, document->GetSelectedSegments().GetCount());

    // In a selection mode of the view the run is selected whole, with no
    // current section, and the segment box keeps no item.
    TSuperElement* longRun = nullptr;
    // A run of more than one segment is needed here: with a single segment, selecting the whole
    // run and selecting its first segment would look the same.
    for (TSuperElement* candidate : document->GetRuns())
        if (candidate->GetSegments().size() > 1)
            longRun = candidate;
    ASSERT_NE(nullptr, longRun);
    form->GetMdiArea()->setActiveSubWindow(form->GetMainProjectWindow());
    auto* view = dynamic_cast<TPipelineView*>(GetShellServices().GetActiveProjectView());
    ASSERT_NE(nullptr, view);
    const int editMode = view->GetEditMode();
    view->SetEditMode(2);
    box.SetItemIndex(longRun->GetNumber());
    SEBoxChange(box);
    EXPECT_EQ(static_cast<int>(longRun->GetSegments().size()), document->GetSelectedSegments().GetCount());
    for (TSegment* segment : longRun->GetSegments())
        EXPECT_TRUE(segment->IsSelected());
    EXPECT_EQ(longRun, document->GetCurrentRun());
    EXPECT_EQ(nullptr, document->GetCurrentSection());
    // -1 is no entry at all, which is something else than entry 0 of the run box.
    EXPECT_EQ(-1, form->SegmentBox->GetItemIndex());
    // The mode is put back, since the choices below expect the ordinary way of selecting.
    view->SetEditMode(editMode);

    // "Участок не выбран": the selection empties.
    box.SetItemIndex(0);
    SEBoxChange(box);
    EXPECT_EQ(nullptr, document->GetCurrentRun());
    EXPECT_EQ(nullptr, document->GetCurrentSegment());

    // A hidden run (every segment hidden): the box returns to the current
    // one, nothing is selected.
    TSuperElement* hidden = document->GetRuns().Last();
    // A run has no visibility of its own here: it counts as hidden once all its segments are.
    for (TSegment* segment : hidden->GetSegments())
        segment->SetVisible(false);
    EXPECT_TRUE(box.IsItemDisabled(hidden->GetNumber()));
    box.SetItemIndex(hidden->GetNumber());
    SEBoxChange(box);
    // The index goes back to 0 because the step before left no run current; the box follows the
    // document and not the refused choice.
    EXPECT_EQ(0, box.GetItemIndex());
    EXPECT_EQ(nullptr, document->GetCurrentRun());
}

// The program's own window made narrow: its toolbars squeeze their boxes
// (to 133 pixels at 600 wide). The run and segment boxes still show every
// entry whole, and take a mouse click on the open list.
TEST_F(MainCommandsTest, TheRunAndSegmentBoxesShowTheirEntriesWholeAndTakeClicks)
{
    Start({Example()});
    form->show();
    // Sizes are settled by the layout only once the window is on screen, so the narrowing waits
    // for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->resize(600, form->height());
    TSuperElement* run = document->GetRuns().First();
    TSegment* elbow = FindElbow(*run);
    ASSERT_NE(nullptr, elbow);
    // With an elbow current the segment box is filled with its run's segments and enabled, as the
    // checks and clicks below need.
    document->SelectAt(elbow, elbow->GetStartIndex(), 4);
    UpdateNavigationBoxes();
    QApplication::processEvents();
    // A layout that needs more room would refuse the width, and the boxes would then be measured
    // in a wider window than intended.
    ASSERT_EQ(600, form->width());
    for (TSelectBox* box : {form->SEBox, form->SegmentBox}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(box->isVisible());
        // An empty box would pass the loop below without checking anything.
        ASSERT_GT(box->GetCount(), 1);
        // The text is drawn from 2 pixels in up to a pixel before the arrow.
        const int room = box->width() - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 3;
        for (int i = 0; i < box->GetCount(); ++i)
            EXPECT_GE(room, box->fontMetrics().horizontalAdvance(ToQString(box->GetEntryText(i))))
                << Cp1251ToUtf8(box->GetEntryText(i));
    }
    EXPECT_LE(form->minimumSizeHint().width(), form->width());

    // Chooses as the user does: a click on the box opens its list, a click on the entry closes it
    // again. The row in the list is taken to be the item's index. An ASSERT in here ends the
    // lambda alone, so the caller's own check afterwards still matters.
    const auto choose = [](TSelectBox& box, int index) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
        TSelectList& list = box.GetList();
        ASSERT_TRUE(list.isVisible());
        const QRect cell = list.visualRect(list.model()->index(index, 0));
        // A row scrolled out of sight has a rectangle outside the viewport, and the click would
        // miss it.
        ASSERT_TRUE(list.viewport()->rect().contains(cell.center()));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(index, box.GetItemIndex());
    };
    // The run's first segment by a click on its entry.
    TSegment* first = run->GetSegments().front();
    // The elbow is the current segment already; a click on it could not show that the choice took
    // effect.
    ASSERT_NE(first, elbow);
    choose(*form->SegmentBox, first->GetIndexInRun());
    EXPECT_EQ(first, document->GetCurrentSegment());
    // Another run by a click on its entry.
    TSuperElement* second = document->FindRun(2);
    ASSERT_NE(nullptr, second);
    choose(*form->SEBox, 2);
    ASSERT_NE(nullptr, document->GetCurrentRun());
    EXPECT_EQ(second, document->GetCurrentRun());
}

TEST_F(MainCommandsTest, TheSegmentAndSectionBoxesOfAnElbow)
{
    Start({Example()});
    TSuperElement* run = document->GetRuns().First();
    TSegment* elbow = FindElbow(*run);
    ASSERT_NE(nullptr, elbow);
    document->SelectAt(elbow, elbow->GetStartIndex(), 4);
    UpdateNavigationBoxes();
    TSelectBox& segments = *form->SegmentBox;
    char text[64];
    std::snprintf(text, sizeof text, "%d - %d (%s)", elbow->GetStartIndex(), elbow->GetEndIndex(), elbow->GetKindName());
    EXPECT_TEXT_EQ(text, segments.GetEntryText(elbow->GetIndexInRun()).c_str());

    TSelectBox& sections = *form->SectionBox;
    // An elbow has three sections: its two ends, named by their indices, and the middle one, named
    // by a word.
    ASSERT_EQ(3, sections.GetCount());
    EXPECT_EQ(std::to_string(elbow->GetStartIndex()), sections.GetEntryText(0));
    EXPECT_TEXT_EQ("отвод", sections.GetEntryText(1).c_str());
    EXPECT_EQ(std::to_string(elbow->GetEndIndex()), sections.GetEntryText(2));
    EXPECT_EQ("", sections.GetEntryText(3));
    sections.SetItemIndex(1);
    SectionBoxChange(sections);
    // The cast needs no check, because FindElbow returns only segments that passed the
    // dynamic_cast to TElbow.
    EXPECT_EQ(&static_cast<TElbow*>(elbow)->MiddleSection, document->GetCurrentSection());

    // The first segment chosen by its text; a hidden one puts the box back.
    TSegment* first = run->GetSegments().front();
    segments.SetItemIndex(first->GetIndexInRun());
    SegmentBoxChange(segments);
    EXPECT_EQ(first, document->GetCurrentSegment());
    // Hidden while another segment is current, so the refused choice has something to go back to.
    elbow->SetVisible(false);
    segments.SetItemIndex(elbow->GetIndexInRun());
    SegmentBoxChange(segments);
    EXPECT_EQ(first, document->GetCurrentSegment());
    EXPECT_EQ(first->GetIndexInRun(), segments.GetItemIndex());
}

TEST_F(MainCommandsTest, TheLoadVariantBoxShortensNamesAndKeepsTheCurrentOne)
{
    Start({Example()});
    ASSERT_EQ(2, document->LoadVariants.GetCount());
    TLoadVariant* second = document->LoadVariants.At(1);
    // Longer than the 80 asked of GetShortName below, so the name has to be cut.
    const std::string longName(100, 'x');
    second->SetName(longName.c_str());
    UpdateLoadVariantBox();
    TSelectBox& box = *form->LoadVariantBox;
    const std::string shown = box.GetEntryText(1);
    // Entry 1 reads №1, so the number shown equals the index here, while the axes box shows the
    // index plus one.
    EXPECT_EQ(0u, shown.find("Вариант нагрузки №1. "));
    EXPECT_EQ(std::string(second->GetShortName(80)), shown.substr(std::string("Вариант нагрузки №1. ").size()));
    EXPECT_LT(shown.size(), std::string("Вариант нагрузки №1. ").size() + longName.size());

    document->SetModified(false);
    // Choosing the current variant again must leave the project unmodified, or merely opening and
    // closing the box would call for a save.
    box.SetItemIndex(document->CurrentVariant);
    LoadVariantBoxChange(box);
    EXPECT_FALSE(document->IsModified()) << "the current variant chosen again";
    // Takes whichever of the two variants is not current, so the test does not depend on the one
    // the example was saved with.
    const int other = document->CurrentVariant == 0 ? 1 : 0;
    box.SetItemIndex(other);
    LoadVariantBoxChange(box);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(other, document->CurrentVariant);
}

TEST_F(MainCommandsTest, TheAxesBoxNamesPartitionsAndSkipsHiddenOnes)
{
    Start({Example()});
    // Counted before the two are appended, so they get the indices first and first + 1 however
    // many partitions the example brings.
    const int first = document->Razbivki.GetCount();
    auto* shown = new TRazbivka();
    shown->SetName("Корпус А");
    auto* hidden = new TRazbivka();
    hidden->SetVisible(false);
    document->Razbivki.Append(shown);
    document->Razbivki.Append(hidden);
    UpdateRazbivkaBox();
    TSelectBox& box = *form->RazbivkaBox;
    // The number shown counts from 1: with no partitions in the example, first is 0 and the entry
    // reads "Оси №1. Корпус А".
    EXPECT_TEXT_EQ(("Оси №" + std::to_string(first + 1) + ". Корпус А").c_str(), box.GetEntryText(first).c_str());
    EXPECT_FALSE(box.IsItemDisabled(first));
    EXPECT_TRUE(box.IsItemDisabled(first + 1));
    // Indices outside the list are answered quietly: -1 is disabled, and the one past the end
    // gives an empty text.
    EXPECT_TRUE(box.IsItemDisabled(-1));
    EXPECT_EQ("", box.GetEntryText(first + 2));
    box.SetItemIndex(first);
    RazbivkaBoxChange(box);
    EXPECT_EQ(first, document->CurrentGrid);
}
