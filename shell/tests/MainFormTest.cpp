/*
 * Checks the main window as a whole: what each edition offers, what the settings bring back, and
 * how menus, boxes, panels and child windows follow the document. Most tests use the MainFormTest
 * fixture, where Start or StartProject builds document and window on a fresh settings folder and
 * recorded dialogs answer for the user. A restart is played by dropping the form and starting
 * again on the same folder, so what returns has passed through the settings file. Much of the
 * state is global, such as EditionMode and InputPanel, which is why several tests put back what
 * they changed.
 */
#include "MainForm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QToolBar>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QComboBox>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "EditionSettings.h"
#include "ElementLibrary.h"
#include "FloatEdit.h"
#include "GlobalScene.h"
#include "HelpViewer.h"
#include "Kestrune.h"
#include "MainRefresh.h"
#include "MainServices.h"
#include "NormTable.h"
#include "OffscreenViewHost.h"
#include "PageParams.h"
#include "PipelineDoc.h"
#include "ElementSheet.h"
#include "PanelVvoda.h"
#include "Podval.h"
#include "CmdLine.h"
#include "PrpPage.h"
#include "ProgramSettings.h"
#include "ProjectWnd.h"
#include "ReportsFolder.h"
#include "SelectBox.h"
#include "SessionEnd.h"
#include "SettingsStore.h"
#include "SuperElement.h"
#include "TextEditForm.h"
#include "QtText.h"
#include "Toolbar98.h"
#include "UnitTables.h"

#include "MainFormFixture.h"

namespace {
// Codes from both libraries in one list, in the order of the calls, so the order across the two
// can be checked as well.
std::vector<int> LibraryCodes;
// Common end of the two recorders below: notes the code and answers 1 whatever it is.
int32_t RecordExecute(int32_t code, void*, int32_t, int32_t)
{
    LibraryCodes.push_back(code);
    return 1;
}
// What code 8 hands each library: the packed one a units block, the primary
// one the unit table itself.
std::vector<int32_t> PackedUnitsBlock;
// Kept for its address alone; the test compares it and does not read through it.
const void* PrimaryUnitsTable = nullptr;
// Recorder for the packed library. For code 8 it copies the block during the call, because the
// caller's buffer need not exist afterwards; the data of other codes is not touched.
int32_t RecordPacked(int32_t code, void* data, int32_t a, int32_t b)
{
    if (code == 8) {
        // One leading word and then one word for each model unit group.
        PackedUnitsBlock.resize(1 + ModelUnitGroupCount);
        std::memcpy(PackedUnitsBlock.data(), data, PackedUnitsBlock.size() * sizeof(int32_t));
    }
    return RecordExecute(code, data, a, b);
}
// Recorder for the primary library. Here the pointer itself is kept, since the test wants to know
// that the library was given the program's own table and not a copy.
int32_t RecordPrimary(int32_t code, void* data, int32_t a, int32_t b)
{
    if (code == 8)
        PrimaryUnitsTable = data;
    return RecordExecute(code, data, a, b);
}
} // namespace

// Covers the choice of edition from the arguments, the recognition of a batch run and its exit
// codes, all without opening a window.
TEST(KestruneEntryTest, TheCommandLineChoosesTheEdition)
{
    struct Case {
        std::vector<std::string> arguments;
        int mode;
        const char* title;
        const char* help;
        int icon;
    };
    // The extension counts in any case, so FRAME.ORV chooses edition 1, but the switch must match
    // exactly and "-Orviastd" is ignored. In "/d/a.orv/file" the ending belongs to a folder, so
    // the file has no extension and the default edition stays. Edition 2 has its own title and
    // icon but shares the help file of edition 0.
    const Case cases[] = {
        {{"k"}, 0, "КЕСТРУН'2025", "/p/Kestrune.chm", 0},
        {{"k", "-orviastd"}, 1, "ОРВИЯ-ВЕЛТОР'2025", "/p/OrviaStd.chm", 101},
        {{"k", "-veltor"}, 2, "ВЕЛТОР'2025", "/p/Kestrune.chm", 102},
        {{"k", "/d/FRAME.ORV"}, 1, "ОРВИЯ-ВЕЛТОР'2025", "/p/OrviaStd.chm", 101},
        {{"k", "/d/x.kep"}, 0, "КЕСТРУН'2025", "/p/Kestrune.chm", 0},
        {{"k", "/d/a.orv/file"}, 0, "КЕСТРУН'2025", "/p/Kestrune.chm", 0},
        {{"k", "-Orviastd"}, 0, "КЕСТРУН'2025", "/p/Kestrune.chm", 0},
    };
    for (const Case& c : cases) {
        // The program's folder is handed over with its closing slash and simply stands before the
        // name of the help file.
        const TEditionChoice choice = ChooseEdition(c.arguments, "/p/");
        EXPECT_EQ(c.mode, choice.Mode) << c.arguments.back();
        EXPECT_EQ(c.title, choice.Title) << c.arguments.back();
        EXPECT_EQ(c.help, choice.HelpFile) << c.arguments.back();
        EXPECT_EQ(c.icon, choice.Icon) << c.arguments.back();
    }
    EXPECT_TRUE(IsBatchCommandLine({"k", "-stac", "x.kep"}));
    EXPECT_TRUE(IsBatchCommandLine({"k", "-cmpstac"}));
    // The batch switch counts as the first argument after the program's name; behind a file name
    // it does not make a batch run.
    EXPECT_FALSE(IsBatchCommandLine({"k", "x.kep", "-stac"}));
    // A process hands only the low eight bits of its exit code to the parent: 888 - 3 * 256 = 120.
    EXPECT_EQ(120, ExitCodeOf(888));
    // RunBatch itself returns the full 888 for a project that does not exist; the cut to eight
    // bits is a separate step.
    EXPECT_EQ(888, RunBatch({"k", "-form", "/nonexistent/x.kep"}));
}

// The batch switches write the project's data file beside it, with the
// project's own values and the analysis of the switch.
TEST(KestruneEntryTest, ABatchRunWritesTheProjectsDataFile)
{
    const fs::path folder = fs::path(testing::TempDir()) / "kestrune-batch";
    // A run broken off earlier may have left its files here, and copy_file would fail on an
    // existing project.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path project = folder / "proj.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, project);
    // Loaded separately from the batch run, so the expected norm, node count and runs do not come
    // from the code being checked.
    TPipeline expected;
    ASSERT_NO_THROW(expected.LoadFromFile(project.string().c_str()));
    // Reads the whole file into one string; a file that cannot be opened gives an empty one, and
    // the first search below then fails.
    const auto read = [](const fs::path& path) {
        std::ifstream stream(path);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    std::string text;
    const char* switches[2] = {"-stac", "-form"};
    for (int i = 0; i < 2; ++i) {
        // Both switches write the same file name. Without the removal the file of the first would
        // let the second pass even if it wrote nothing.
        fs::remove(folder / "proj.dat");
        EXPECT_EQ(0, RunBatch({"k", switches[i], project.string()})) << switches[i];
        ASSERT_TRUE(fs::exists(folder / "proj.dat")) << switches[i];
        text = read(folder / "proj.dat");
        // Found at position 0, which means the file starts with this header and does not just
        // contain it.
        EXPECT_EQ(0u, text.find("DATA\nVERSION,")) << switches[i];
        // The line breaks on both sides make this a match of a whole line; without the last one
        // "NORM,3" would also be found in "NORM,302".
        EXPECT_NE(std::string::npos, text.find("\nNORM," + std::to_string(expected.NormCode) + "\n")) << switches[i];
        EXPECT_NE(std::string::npos, text.find("\nNODES," + std::to_string(expected.GetNodes().GetCount()) + ",\n"))
            << switches[i];
        // Every run of the project is in the file with its end nodes.
        ASSERT_EQ(3, expected.GetRuns().GetCount());
        for (const TSuperElement* run : expected.GetRuns()) {
            // Run 1 between nodes 1 and 2, for example, must give the line "SE,1,1,2".
            const std::string record = "\nSE," + std::to_string(run->GetNumber()) + "," +
                                       std::to_string(run->GetStartNode()) + "," + std::to_string(run->GetEndNode()) + "\n";
            EXPECT_NE(std::string::npos, text.find(record)) << switches[i] << record;
        }
    }
    fs::remove_all(folder);
}

TEST(KestruneEntryTest, TheLibrariesAreToldWhatTheyNeed)
{
    // Gives the unit groups their starting units, on which the block expected below is based.
    InitModelUnitGroups();
    LibraryCodes.clear();
    InitElementLibraries(nullptr);
    TellLibraryEditionMode(0);
    EXPECT_TRUE(LibraryCodes.empty()); // both libraries absent: no call anywhere

    // A library counts as present once its Execute is set, so two functions are enough to play
    // both of them.
    ElementLibraryPrimary.Execute = RecordPrimary;
    ElementLibraryPacked.Execute = RecordPacked;
    // One group is moved away from its starting unit, so the block shows that the current units
    // are sent and not the initial ones.
    ModelUnitGroups[4].SetCurrent(1);
    InitElementLibraries(nullptr);
    // Code 8 comes twice, once for each library: one call fills PrimaryUnitsTable, the other
    // PackedUnitsBlock. The vector stands in extra brackets because the macro would otherwise
    // split it at its commas.
    EXPECT_EQ((std::vector<int>{8, 9, 9, 2, 8}), LibraryCodes);
    // The capacity word 68, then the current unit of every model group.
    std::vector<int32_t> block(1 + ModelUnitGroupCount, 0);
    block[0] = 68;
    // Group n stands at word n + 1. Group 0 has unit 2 as its starting unit, and group 4, set to 1
    // above, lands in word 5; the remaining groups are at 0.
    block[1] = 2;
    block[5] = 1;
    EXPECT_EQ(block, PackedUnitsBlock);
    EXPECT_EQ(static_cast<const void*>(ModelUnitGroups), PrimaryUnitsTable);
    // The table is global, so the changed unit is put back.
    ModelUnitGroups[4].SetCurrent(0);
    // -1 marks an edition of which the libraries are told nothing: mode 2 must leave the list
    // empty. In the other two modes exactly one call is expected although both libraries are
    // present.
    for (const auto& [mode, code] : std::vector<std::pair<int, int>>{{0, 34}, {1, 35}, {2, -1}}) {
        LibraryCodes.clear();
        TellLibraryEditionMode(mode);
        EXPECT_EQ(code < 0 ? std::vector<int>{} : std::vector<int>{code}, LibraryCodes) << mode;
    }
    // Null is the state of an absent library, which keeps later tests from calling into the
    // recorders.
    ElementLibraryPrimary.Execute = nullptr;
    ElementLibraryPacked.Execute = nullptr;
}

TEST_F(MainFormTest, WhatEachEditionHas)
{
    struct Case {
        const char* argument;
        bool construction, navigation, messages, databases, openProject;
        QRgb icon; // the ground of the edition's icon
    };
    // "-none" is no known switch and so stands for the default edition. The booleans follow the
    // order of the fields above; navigation also covers the edit toolbar, and openProject the
    // import and the catalogue actions.
    const Case cases[] = {
        {"-none", false, true, true, true, true, qRgb(0x15, 0x65, 0xc0)},
        {"-orviastd", false, false, false, false, false, qRgb(0x2e, 0x7d, 0x32)},
        {"-veltor", true, true, true, false, true, qRgb(0xe6, 0x51, 0x00)},
    };
    for (const Case& c : cases) {
        Start({c.argument});
        // The window shows its edition's icon: a pixel of the icon's ground.
        const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
        ASSERT_FALSE(icon.isNull()) << c.argument;
        // A point near the left edge at half height, for a 32 by 32 image the pixel (4, 16), where
        // the ground shows and not the drawing. The tolerance of 8 levels per channel allows for
        // scaling and rounding.
        const QRgb ground = icon.pixel(icon.width() / 8, icon.height() / 2);
        EXPECT_NEAR(qRed(c.icon), qRed(ground), 8) << c.argument;
        EXPECT_NEAR(qGreen(c.icon), qGreen(ground), 8) << c.argument;
        EXPECT_NEAR(qBlue(c.icon), qBlue(ground), 8) << c.argument;
        EXPECT_EQ(c.construction, form->FindToolbar("ConstructionBar") != nullptr) << c.argument << EditionMode;
        EXPECT_EQ(c.navigation, form->FindToolbar("NavigationToolbar") != nullptr) << c.argument;
        EXPECT_EQ(c.navigation, form->FindToolbar("EditToolBar") != nullptr) << c.argument;
        EXPECT_NE(nullptr, form->FindToolbar("ViewsToolbar")) << c.argument;
        EXPECT_EQ(c.messages, form->FindToolWindow("OutputToolWnd") != nullptr) << c.argument;
        EXPECT_EQ(c.messages, MessagesPanel != nullptr) << c.argument;
        EXPECT_EQ(c.messages, InputPanel != nullptr) << c.argument;
        // InputPanel is a global that is null in an edition without the panel, so it also tells
        // which of the two branches applies.
        if (InputPanel) {
            EXPECT_TRUE(form->FindToolWindow("ControlToolbar")->isAncestorOf(InputPanel)) << c.argument;
            ASSERT_EQ(4, InputPanel->PageControl->count());
            const char* tabs[] = {"Геом.", "Сечен.", "Детали", "Узел"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(ToQString(tabs[i]), InputPanel->PageControl->tabText(i));
        }
        if (!InputPanel) {
            ASSERT_TRUE(form->SaveWindowSettings());
            // The default of -1 tells a missing entry from a stored 0: the height must be written
            // even though there is no panel to take it from.
            const TSettingsStore store(SettingsFileOfRoot(EditionRoot(EditionMode)));
            EXPECT_EQ(0, store.ReadInteger("Toolbars", "SpliterOporHeight", -1)) << "no panel, no support group";
        }
        // The element sheet belongs to the pipe edition alone.
        PlaceElementSheet();
        EXPECT_EQ(EditionMode == 0, ElementSheet != nullptr) << c.argument;
        if (ElementSheet != nullptr) {
            // Its kind buttons: drawings alone.
            EXPECT_EQ(Qt::ToolButtonIconOnly, ElementSheet->tbSegment->toolButtonStyle());
            for (QAction* kind : ElementSheet->KindActions)
                EXPECT_FALSE(kind->icon().isNull()) << FromQString(kind->objectName());
        }
        EXPECT_EQ(c.databases, form->FindMenu("DataBasesItem")->menuAction()->isVisible()) << c.argument;
        EXPECT_EQ(c.openProject, form->FindFrameAction("OpenProjectAction") != nullptr) << c.argument;
        EXPECT_EQ(c.openProject, form->FindFrameAction("ImportAction") != nullptr) << c.argument;
        // The structures edition has no catalogue databases.
        EXPECT_EQ(c.openProject, form->FindFrameAction("DBPipeAction") != nullptr) << c.argument;
        EXPECT_EQ(c.openProject, form->FindFrameAction("DBMaterialAESAction") != nullptr) << c.argument;
        // No toolbar keeps a button of what the edition took away.
        std::vector<QString> buttons;
        // Gathers the captions of the buttons of all toolbars. Controls that are no buttons, and
        // buttons without an action, are passed over.
        for (TToolbar98* bar : form->findChildren<TToolbar98*>())
            for (int i = 0; i < bar->ControlCount(); ++i)
                if (auto* button = dynamic_cast<TToolbarButton98*>(bar->ControlAt(i)); button && button->Action())
                    buttons.push_back(button->Action()->text());
        // Searches by caption and not by action, because an action removed from the form can no
        // longer be looked up there while its button might still stand on a bar.
        const auto has = [&](const char* caption) {
            return std::find(buttons.begin(), buttons.end(), ToQString(caption)) != buttons.end();
        };
        EXPECT_EQ(c.openProject, has("Открыть проект...")) << c.argument;
        EXPECT_EQ(c.messages, has("Сообщения")) << c.argument;
        EXPECT_EQ(c.messages, has("Панель ввода")) << c.argument;
        EXPECT_NE(nullptr, form->FindFrameAction("ExitAction"));
        EXPECT_FALSE(form->GetMainProjectWindow()->IsClosable());
        EXPECT_EQ(EditionMode, document->GetDocumentKind()) << c.argument;
        // The form must go before the next Start, which replaces the document this window still
        // refers to.
        form.reset();
    }
}

// A message box without a caption of its own carries the edition's title,
// with the apostrophe and the year.
TEST_F(MainFormTest, AMessageWithoutCaptionCarriesTheEditionsTitle)
{
    for (const auto& [argument, title] : {std::pair{"-none", "КЕСТРУН'2025"}, std::pair{"-orviastd", "ОРВИЯ-ВЕЛТОР'2025"},
                                          std::pair{"-veltor", "ВЕЛТОР'2025"}}) {
        Start({argument});
        // Emptied after the start, so the count below covers this one message.
        dialogs.Captions.clear();
        // A null caption is what asks for the edition's title; the caption given in the second
        // call is shown as it is.
        ShowAppMessage("Проверка", nullptr, 0);
        ASSERT_EQ(1u, dialogs.Captions.size()) << argument;
        EXPECT_EQ(title, dialogs.Captions[0]) << argument;
        ShowAppMessage("Проверка", "Своя", 0);
        EXPECT_EQ("Своя", dialogs.Captions.back()) << argument;
        // Start puts a new document in place of the old one, so the window on the old one is
        // released first.
        form.reset();
    }
}

// F1 over an open main menu shows the menu's topic of the guide.
TEST_F(MainFormTest, TheMainMenusCarryTheirHelpTopics)
{
    Start({});
    SetHelpFolder(KESTRUNE_HELP_FOLDER);
    for (const auto& [name, context] : {std::pair{"MenuFile", 100110}, std::pair{"MenuView", 102620},
                                        std::pair{"MenuWindow", 103160}, std::pair{"MenuHelp", 103170}}) {
        QMenu* menu = form->FindMenu(name);
        ASSERT_NE(nullptr, menu) << name;
        EXPECT_EQ(context, FindHelpContext(menu)) << name;
        // All four topics lie on one page of the guide, while the context tells them apart.
        EXPECT_EQ("main-window.html", HelpPageOfContext(context)) << name;
    }
    // The option command's help of the command line, likewise.
    EXPECT_EQ("fitting-fe.html", HelpPageOfContext(101280));
    SetHelpFolder("");
}

// The file menu leads with the project window's new and open items in every
// edition: without them only a toolbar button opens a file.
TEST_F(MainFormTest, TheFileMenuLeadsWithNewAndOpen)
{
    for (const char* argument : {"-none", "-orviastd", "-veltor"}) {
        // StartProject and not Start: the two items belong to the project document's window, which
        // only this start creates.
        StartProject({argument});
        // The project window's items come with its menus, as it is activated.
        QMdiArea* area = form->GetMdiArea();
        ASSERT_FALSE(area->subWindowList().isEmpty());
        // Activating a window that is active already changes nothing in the MDI area and sends no
        // signal, so the active window is cleared first to make the next line a real activation.
        area->setActiveSubWindow(nullptr);
        area->setActiveSubWindow(area->subWindowList().first());
        QApplication::processEvents();
        const QList<QAction*> file = form->FindMenu("MenuFile")->actions();
        ASSERT_GE(file.size(), 2) << argument;
        EXPECT_EQ(ToQString("Новый"), file[0]->text()) << argument;
        EXPECT_EQ(ToQString("Открыть..."), file[1]->text()) << argument;
        EXPECT_TRUE(file[1]->isEnabled()) << argument;
        // Released before the next pass replaces the document under it.
        form.reset();
    }
}

// Each command of the main window, in each edition, is absent, hidden,
// disabled or works: shown, enabled and bound to a handler. A toolbar
// button never offers what its edition hides.
TEST_F(MainFormTest, EachEditionOffersItsCommandsAsItsTableSays)
{
    // The values also index the names further down, so their order is part of the test.
    enum TState { Absent, Hidden, Disabled, Works };
    struct Row {
        const char* action;
        TState state[3]; // -none, -orviastd, -veltor
    };
    const Row rows[] = {
        {"NewTextAction", {Works, Works, Works}},
        {"ImportAction", {Works, Absent, Works}},
        // An empty project has no run to export.
        {"ExportAction", {Disabled, Absent, Disabled}},
        {"ImportGroupAction", {Works, Absent, Works}},
        {"OpenProjectAction", {Works, Absent, Works}},
        {"SaveAsVersionAction", {Works, Absent, Disabled}},
        {"SaveAction", {Works, Works, Works}},
        {"SaveAsAction", {Works, Works, Works}},
        {"InputPanelAction", {Works, Absent, Hidden}},
        {"OutputWndAction", {Works, Absent, Hidden}},
        {"SysCalculatorAction", {Works, Works, Works}},
        {"PrintSetupAction", {Works, Works, Works}},
        {"PageSetupAction", {Works, Works, Works}},
        {"PrintPreviewAction", {Works, Works, Works}},
        {"PrintAction", {Works, Works, Works}},
        {"ExitAction", {Works, Works, Works}},
        {"HelpAction", {Works, Works, Works}},
        {"OOAction", {Works, Works, Works}},
        {"VeltorHelpAction", {Hidden, Hidden, Works}},
        {"ErrorMailAction", {Works, Works, Works}},
        {"QuestMailAction", {Works, Works, Works}},
        // Enabled only where the program has its update check; none here.
        {"QueryUpdatesAction", {Disabled, Disabled, Disabled}},
        {"AboutAction", {Works, Works, Works}},
        {"CustomizeToolbarsAction", {Works, Works, Works}},
        {"CustomizeStyleAction", {Hidden, Hidden, Hidden}},
    };
    // Must stay in the order of TState; EXPECT_STREQ then reports a readable word in place of a
    // number.
    const char* const names[] = {"Absent", "Hidden", "Disabled", "Works"};
    const char* const arguments[] = {"-none", "-orviastd", "-veltor"};
    // mode serves as the column of the table and as the index of the argument, so the two orders
    // have to agree.
    for (int mode = 0; mode < 3; ++mode) {
        StartProject({arguments[mode]});
        // The project window active, as the user finds it.
        QMdiArea* area = form->GetMdiArea();
        ASSERT_FALSE(area->subWindowList().isEmpty());
        area->setActiveSubWindow(nullptr);
        area->setActiveSubWindow(area->subWindowList().first());
        QApplication::processEvents();
        // Visibility and enabling of the commands are worked out in the update, so it has to run
        // after the project window is active and before the table is compared.
        form->ActionListFrame.UpdateAll();
        for (const Row& row : rows) {
            TQtAction* action = form->FindFrameAction(row.action);
            TState state = Absent;
            if (action != nullptr) {
                const bool bound = action->HasHandler();
                // The first condition that fits decides. A hidden action counts as Hidden even
                // when it is also disabled, and a visible, enabled action without a handler counts
                // as Disabled, since a click on it would do nothing.
                state = !action->isVisible() ? Hidden : !action->isEnabled() || !bound ? Disabled : Works;
            }
            EXPECT_STREQ(names[row.state[mode]], names[state]) << arguments[mode] << " " << row.action;
        }
        // The window is not shown in this test, so isVisible would be false for every button;
        // isHidden tells whether the button itself was taken away, whatever its parents do.
        for (TToolbar98* bar : form->findChildren<TToolbar98*>())
            for (int i = 0; i < bar->ControlCount(); ++i)
                if (auto* button = dynamic_cast<TToolbarButton98*>(bar->ControlAt(i)); button && button->Action())
                    EXPECT_FALSE(!button->Action()->isVisible() && !button->isHidden())
                        << arguments[mode] << " " << FromQString(button->Action()->objectName());
        form.reset();
    }
}

TEST_F(MainFormTest, StartsOnTheExampleWithItsNormAndRuns)
{
    Start({Example()});
    EXPECT_EQ(3, document->GetRuns().GetCount());
    // In this edition the caption is that of the branch of the project's norm.
    EXPECT_EQ(GetNormBranchTitle(document->NormCode), FromQString(form->windowTitle()));
    UpdateSuperElementBox();
    UpdateLoadVariantBox();
    // The three runs and the entry for no run.
    EXPECT_EQ(4, form->SEBox->GetCount());
    EXPECT_EQ(2, form->LoadVariantBox->GetCount());
    // The project given on the command line enters the list of recent files at its head, without
    // any further call.
    EXPECT_EQ(Example(), form->MRUListKep.Files().at(0));
    // No tray offscreen: the notice goes to the status bar.
    form->ShowBalloon("Проверка", "", 1);
    EXPECT_EQ(ToQString("Проверка"), form->statusBar()->currentMessage());
}

TEST_F(MainFormTest, ClosingAsksTheDocumentAndCancelKeepsEverything)
{
    Start({Example()});
    form->show();
    // An unmodified document would be closed without a question, and Cancel could not be tried.
    document->SetModified(true);
    dialogs.Answer = idCancel;
    EXPECT_FALSE(form->close());
    EXPECT_EQ(1u, dialogs.Messages.size());
    EXPECT_TRUE(form->isVisible());
    // The settings are written only by a close that goes through, so a missing file shows that the
    // refused one stopped early enough.
    EXPECT_FALSE(fs::exists(SettingsFileOfRoot(PipeEditionRoot)));
    // No closes without saving the project, and the layout must be stored all the same.
    dialogs.Answer = idNo;
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(fs::exists(SettingsFileOfRoot(PipeEditionRoot)));
}

TEST_F(MainFormTest, TheLayoutComesBackMaximisedWithItsNormalRectangle)
{
    Start({});
    // Set before maximising: this is the rectangle the window has to remember and give back at the
    // end.
    form->setGeometry(40, 50, 700, 500);
    form->showMaximized();
    ASSERT_NE(nullptr, InputPanel);
    InputPanel->SetSupportGroupHeight(140);
    GetPageParams().LeftTab = 25.5f;
    GetPageParams().bRightBottomStamp = true;
    GetPageParams().SetRightBottomStamp("stamps/угловой.dxf");
    ASSERT_TRUE(form->SaveWindowSettings());
    const TSettingsStore store(SettingsFileOfRoot(PipeEditionRoot));
    const std::string placement = store.ReadString("Settings", "WindowPos", "");
    // The entry begins with "2,3," for a maximised window, whereas a window in its normal state is
    // stored with "0,1,", as the session test below shows.
    EXPECT_EQ(0u, placement.find("2,3,")) << placement;
    EXPECT_EQ(140, store.ReadInteger("Toolbars", "SpliterOporHeight", -1));
    // The first window has to be gone before a second start takes over the globals such as
    // InputPanel.
    form.reset();
    Start({});
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(140, InputPanel->GetSupportGroupHeight()) << "the support group's height comes back";
    // The page layout too, from the file and not from memory.
    GetPageParams() = TPageParams();
    // The page parameters in memory were reset just above, after the save. The form is dropped
    // without a close, so those defaults are not written over the stored values.
    form.reset();
    Start({});
    EXPECT_FLOAT_EQ(25.5f, GetPageParams().LeftTab);
    EXPECT_TRUE(GetPageParams().bRightBottomStamp);
    EXPECT_STREQ("stamps/угловой.dxf", GetPageParams().GetRightBottomStamp());
    // The page parameters are global and would otherwise be carried into the tests that follow.
    GetPageParams() = TPageParams();
    form->showNormal();
    // Width 700 from the first window: leaving the maximised state gives back the stored normal
    // rectangle and not the screen's size.
    EXPECT_EQ(700, form->normalGeometry().width());
}

// The end of the session (SIGTERM at a shutdown, SIGHUP when the X session
// goes) writes the layout though the window never closes, then ends the
// process with the signal.
TEST_F(MainFormTest, TheEndOfTheSessionWritesTheLayout)
{
    Start({});
    form->setGeometry(60, 70, 640, 480);
    const std::string file = SettingsFileOfRoot(PipeEditionRoot);
    for (const int signal : {SIGTERM, SIGHUP}) {
        // Removed for each signal, so the file written for the first cannot pass for the work of
        // the second.
        fs::remove(file);
        int ended = 0;
        {
            // The first callback writes the layout. The second gets the signal's number and takes
            // the place of ending the process, which would end the test run too. The block limits
            // the watch to one signal.
            TSessionEnd watch([this] { form->SaveWindowSettings(); }, [&ended](int number) { ended = number; });
            std::raise(signal);
            // The callbacks run from the event loop and not inside the signal handler, so the loop
            // has to turn. It gives up after 200 rounds of 10 ms, about two seconds, and leaves as
            // soon as the number arrives.
            for (int i = 0; i < 200 && ended == 0; ++i)
                QTest::qWait(10);
        }
        EXPECT_EQ(signal, ended);
        const TSettingsStore store(file);
        // The last four numbers are left, top, right and bottom, not width and height: 60 + 640 =
        // 700 and 70 + 480 = 550.
        EXPECT_EQ("0,1,-1,-1,-1,-1,60,70,700,550", store.ReadString("Settings", "WindowPos", "")) << signal;
    }
}

// The fitting's window, started by the pipe edition's export in a second
// process, keeps its edition's caption and stands shifted from the first
// window; once it kept a place of its own it comes back there.
TEST_F(MainFormTest, TheSecondInstanceStandsBesideTheFirstUnderItsOwnCaption)
{
    Start({Example()});
    form->show();
    const QRect room = form->screen()->availableGeometry();
    // Three quarters of the screen leaves space for the shift checked below: on a screen 800 wide
    // the window ends at 10 + 600 = 610, and 48 pixels more still fit.
    form->setGeometry(room.left() + 10, room.top() + 20, room.width() * 3 / 4, room.height() * 3 / 4);
    ASSERT_TRUE(form->SaveWindowSettings());
    const QRect first = form->geometry();
    form.reset();
    document.reset();
    // The document is gone, so the global pointer to it is cleared before the next start.
    SetCurrentDocument(nullptr);

    Start({"-orviastd"});
    // The window's caption goes without the year that the title of a message box carries.
    EXPECT_EQ(ToQString("ОРВИЯ-ВЕЛТОР"), form->windowTitle());
    // Nothing is stored for this edition yet, so its place is worked out from the first window's:
    // the same size, moved by 48 pixels in both directions.
    EXPECT_EQ(first.translated(48, 48), form->geometry());

    // A maximised first window: the second keeps clear of its top left.
    form.reset();
    document.reset();
    SetCurrentDocument(nullptr);
    Start({});
    form->showMaximized();
    ASSERT_TRUE(form->SaveWindowSettings());
    form.reset();
    document.reset();
    SetCurrentDocument(nullptr);
    Start({"-orviastd"});
    // A maximised window has no edge to stand beside, so the shift is counted from the corner of
    // the screen's free area, and the second window itself is not maximised.
    const QRect second = form->geometry();
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(room.topLeft() + QPoint(48, 48), second.topLeft());
    EXPECT_TRUE(room.contains(second));

    // Its own kept place wins over the first window's.
    form->setGeometry(room.left() + 100, room.top() + 60, 640, 480);
    // From here on this edition has an entry of its own, and the maximised first window no longer
    // matters.
    ASSERT_TRUE(form->SaveWindowSettings());
    form.reset();
    document.reset();
    SetCurrentDocument(nullptr);
    Start({"-orviastd"});
    EXPECT_EQ(QRect(room.left() + 100, room.top() + 60, 640, 480), form->geometry());
}

TEST_F(MainFormTest, TheNavigationBoxesFollowTheSelection)
{
    Start({Example()});
    form->show();
    TProjectView* view = form->GetMainProjectWindow()->GetView();
    TSuperElement* run = document->GetRuns().First();
    TSegment* elbow = nullptr;
    // Takes the segment by its three points, which a middle section requires. The loop has no
    // break, so the last such segment of the run is used.
    for (TSegment* segment : run->GetSegments())
        if (segment->GetPointCount() == 3)
            elbow = segment;
    ASSERT_NE(nullptr, elbow);
    // A new edit mode starts from an empty selection.
    view->SetEditMode(1);
    // The segment is selected after its run; both are needed for the run box and the segment box
    // to have something to show.
    document->SelectRun(run);
    document->SelectSegment(elbow);
    UpdateNavigationBoxes();
    EXPECT_EQ(run->GetNumber(), form->SEBox->GetItemIndex());
    EXPECT_TRUE(form->SegmentBox->isEnabled());
    EXPECT_EQ(3, form->SectionBox->GetCount());
    form->SectionBox->SetItemIndex(1);
    // The middle section has no index of its own and is told as the negated end index: for an
    // elbow from 4 to 5 the middle is -5.
    EXPECT_EQ(-elbow->GetEndIndex(), GetSelectedSection());
    // The way back: a positive index chooses the end that carries it, here the start of the elbow
    // and so entry 0.
    SelectSection(elbow->GetStartIndex());
    EXPECT_EQ(0, form->SectionBox->GetItemIndex());

    // Now two runs are selected. The box can name only one, so it shows no entry, and without a
    // single run there are no segments to offer.
    document->SelectRun(document->GetRuns().Last());
    UpdateNavigationBoxes();
    EXPECT_EQ(-1, form->SEBox->GetItemIndex());
    EXPECT_FALSE(form->SegmentBox->isEnabled());

    // In these two modes the box goes to entry 0 and is locked, although runs may have been
    // selected before.
    for (const int mode : {5, 6}) {
        view->SetEditMode(mode);
        UpdateNavigationBoxes();
        EXPECT_EQ(0, form->SEBox->GetItemIndex()) << mode;
        EXPECT_FALSE(form->SEBox->isEnabled()) << mode;
        EXPECT_FALSE(form->SectionBox->isEnabled()) << mode;
    }
}

// The sheet lies on the panel itself unless the view edits in modes 1, 7
// or 8, when it lies on the panel's third page; a change of units reaches
// the panel's edits and every support page it made.
TEST_F(MainFormTest, TheElementSheetAndThePanelFollowTheViewAndTheUnits)
{
    Start({Example()});
    ASSERT_NE(nullptr, InputPanel);
    TProjectView* view = form->GetMainProjectWindow()->GetView();
    // Each mode with the place expected for the sheet. The order mixes both places, so the sheet
    // has to move back and forth; the last mode is 8, which the check after the change of units
    // counts on.
    for (const auto& [mode, onPanel] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {5, true}, {7, false}, {8, false}}) {
        view->SetEditMode(mode);
        UpdateInputPanel();
        ASSERT_NE(nullptr, ElementSheet);
        // The cast gives both branches of the conditional the same type.
        QWidget* expected = onPanel ? static_cast<QWidget*>(InputPanel) : InputPanel->PageControl->widget(2);
        EXPECT_EQ(expected, ElementSheet->parentWidget()) << mode;
        EXPECT_EQ(onPanel, ElementSheet->WithPointElements()) << mode;
        EXPECT_EQ(0, ElementSheet->PagesList->count());
    }

    // A support page that counts its updates through a pointer. The counter is a local of the test
    // declared before the page is made, so it can still be read after the panel has dropped the
    // page.
    struct TCountingPage : TPrpPage {
        int* Updates;
        explicit TCountingPage(int* updates) : Updates(updates) {}
        void Update() override { ++*Updates; }
    };
    int updates = 0;
    // The page is handed over to the panel: the test does not delete it, and the last check
    // expects the panel to have let go of it at close.
    InputPanel->AddSupportPage(new TCountingPage(&updates));
    CUnitGroup& length = PipelineUnitGroups[0];
    // With a single unit in the group there would be nothing to change to.
    ASSERT_GT(length.GetCount(), 1);
    const int unit = length.GetCurrent();
    // Switches to a unit that is surely another one: 0 becomes 1, and any other becomes 0.
    length.SetCurrent(unit == 0 ? 1 : 0);
    RefreshUnitDisplays();
    EXPECT_EQ(1, updates);
    EXPECT_FLOAT_EQ(length.GetCurrentFactor(), InputPanel->EditX->GetMeasureFactor());
    EXPECT_FLOAT_EQ(length.GetCurrentFactor(), InputPanel->EditLp->GetMeasureFactor());
    // The view is still in mode 8 from the loop above, so the rebuilt sheet has to come without
    // the point elements.
    EXPECT_FALSE(ElementSheet->WithPointElements()) << "rebuilt for the segments after a change of units";
    // The unit groups are global, and the tests that follow count on the original unit.
    length.SetCurrent(unit);
    form->close();
    EXPECT_TRUE(InputPanel->GetSupportPages().empty()) << "the support pages go at close";
}

TEST_F(MainFormTest, TheServicesReachTheMainWindow)
{
    Start({});
    // The extension sorts the paths whatever its case: .KEP and .kep go into one list, .orv into
    // the other, and a text file or a name without an extension into neither.
    for (const char* path : {"/d/A.KEP", "/d/m.orv", "/d/x.txt", "/d/readme", "/d/b.kep"})
        AddToRecentFiles(path);
    // The newest entry comes first, so b.kep, added last, stands before A.KEP.
    EXPECT_EQ((std::vector<std::string>{"/d/b.kep", "/d/A.KEP"}), form->MRUListKep.Files());
    EXPECT_EQ((std::vector<std::string>{"/d/m.orv"}), form->MRUListOrv.Files());
    RemoveFromRecentFiles("/d/A.KEP");
    EXPECT_EQ((std::vector<std::string>{"/d/b.kep"}), form->MRUListKep.Files());

    // Every child closes but the main project window.
    auto* other = form->GetMdiArea()->addSubWindow(new QWidget());
    other->show();
    ASSERT_EQ(2, form->GetMdiArea()->subWindowList().size());
    EXPECT_EQ(form->GetMainProjectWindow(), GetMainProjectWindow());
    EXPECT_EQ(form->GetMainProjectWindow()->GetView(), GetMainProjectView());
    EXPECT_EQ(nullptr, GetActiveGraphWindow());
    // The project window must survive this call, since the main view and the navigation boxes are
    // tied to it.
    CloseAllChildWindows();
    ASSERT_EQ(1, form->GetMdiArea()->subWindowList().size());
    EXPECT_EQ(form->GetMainProjectWindow(), form->GetMdiArea()->subWindowList().front());

    // Restarting the timer with auto-save switched off has to stop it, so one function serves both
    // directions.
    AutoSave = false;
    RestartAutoSaveTimer();
    EXPECT_FALSE(form->GetAutoSaveTimer().isActive());
    AutoSave = true;
    RestartAutoSaveTimer();
    EXPECT_TRUE(form->GetAutoSaveTimer().isActive());

    // Made here because the fixture's recorder takes the program's own messages; this is the class
    // that reaches the real window's status bar.
    TMainDialogs windows;
    windows.ShowTrayBalloon("Сохранено", nullptr, 1);
    EXPECT_FALSE(form->statusBar()->currentMessage().isEmpty());
    windows.HideTrayBalloon();
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());

    // Only the report pages go.
    const fs::path reports = root / "reports";
    fs::create_directory(reports);
    std::fclose(std::fopen((reports / "a.html").c_str(), "w"));
    std::fclose(std::fopen((reports / "a.htm").c_str(), "w"));
    // The folder is global, so it is remembered and put back right after the deletion.
    const std::string before = GetReportsFolder();
    SetReportsFolder(reports.string());
    DeleteReportHtmlFiles();
    SetReportsFolder(before);
    EXPECT_FALSE(fs::exists(reports / "a.html"));
    // The match is on the full extension: .htm is left alone although it also holds HTML.
    EXPECT_TRUE(fs::exists(reports / "a.htm"));
}

// The recent projects stand in the file menu after their separator, newest
// first; a click opens one, the open project's does nothing and a deleted
// file's leaves the list with a balloon.
TEST_F(MainFormTest, TheRecentProjectsOfTheFileMenuOpenOnAClick)
{
    const std::string first = Example();
    const std::string second = (root / "second.kep").string();
    const std::string gone = (root / "gone.kep").string();
    fs::copy_file(first, second);
    fs::copy_file(first, gone);
    Start({first});
    // Each file added goes to the head, and first was entered by the start, so the menu shows
    // gone, second, first.
    AddToRecentFiles(second.c_str());
    AddToRecentFiles(gone.c_str());
    // Deleted after it was listed: the menu still offers it, and only the click finds out.
    fs::remove(gone);
    QMenu* file = form->FindMenu("MenuFile");
    ASSERT_NE(nullptr, file);
    // Reads the paths from the tooltips of the items between the separator named RecentFileItemKep
    // and the next separator. The menu is read anew at each call, because its items change with
    // every opened or dropped file.
    const auto entries = [file] {
        std::vector<QString> tips;
        const QList<QAction*> items = file->actions();
        const auto place = std::find_if(items.begin(), items.end(), [](QAction* item) {
            return item->objectName() == QStringLiteral("RecentFileItemKep");
        });
        // Stepping past the separator is allowed only when it was found; an absent one gives an
        // empty list.
        for (auto it = place == items.end() ? items.end() : place + 1; it != items.end() && !(*it)->isSeparator(); ++it)
            tips.push_back((*it)->toolTip());
        return tips;
    };
    // Finds an item by its full path in the tooltip, because the visible text need not hold it. A
    // path that is not in the menu gives null, so it may be used only for files just seen in the
    // list.
    const auto entry = [file](const std::string& path) -> QAction* {
        for (QAction* item : file->actions())
            if (item->toolTip() == QString::fromStdString(path))
                return item;
        return nullptr;
    };
    ASSERT_EQ((std::vector<QString>{QString::fromStdString(gone), QString::fromStdString(second),
                                    QString::fromStdString(first)}),
              entries());
    // The exit command stays last.
    EXPECT_EQ(form->FindFrameAction("ExitAction"), file->actions().back());

    // first is the project already open, so this click must neither load it again nor reorder the
    // list.
    entry(first)->trigger();
    EXPECT_EQ("example", document->GetName());
    EXPECT_EQ(3u, entries().size()) << "the open project's entry changes nothing";

    entry(gone)->trigger();
    ASSERT_FALSE(dialogs.Balloons.empty());
    EXPECT_EQ("Файл " + gone + " не найден!", dialogs.Balloons.back());
    EXPECT_EQ((std::vector<QString>{QString::fromStdString(second), QString::fromStdString(first)}), entries());

    // Still the open project: the failed attempt with the deleted file must not have replaced it.
    entry(first)->trigger();
    entry(second)->trigger();
    EXPECT_EQ("second", document->GetName());
    // Opening second has moved it to the head of the list, or kept it there, and the deleted file
    // has not come back.
    EXPECT_EQ((std::vector<QString>{QString::fromStdString(second), QString::fromStdString(first)}), entries());
    EXPECT_EQ(2, form->MRUListKep.Files().size());
}

// A longer list chosen in the options comes back with the next start, and
// the options then show its length.
TEST_F(MainFormTest, TheRecentFilesCountComesBackWithItsList)
{
    Start({});
    RecentFilesCount = 7;
    // The list keeps a limit of its own beside the global count, so both are set as a change in
    // the options would leave them.
    form->MRUListKep.MaxItems = 7;
    // Six files are more than the 4 set below, so a list cut to that length at the restart would
    // be noticed.
    for (int i = 0; i < 6; ++i)
        AddToRecentFiles(("/d/p" + std::to_string(i) + ".kep").c_str());
    ASSERT_TRUE(form->SaveWindowSettings());
    form.reset();
    // Moved away from the stored value, so the 7 checked below can come only from the settings.
    RecentFilesCount = 4;
    Start({});
    EXPECT_EQ(7, RecentFilesCount);
    EXPECT_EQ(7, form->MRUListKep.MaxItems);
    EXPECT_EQ(7, form->MRUListOrv.MaxItems);
    EXPECT_EQ(6u, form->MRUListKep.Files().size());
    // p5 was added last and so stands first; the order has to survive the restart as well as the
    // number.
    EXPECT_EQ("/d/p5.kep", form->MRUListKep.Files().front());
    RecentFilesCount = 4;
}

// The style the settings keep is the application's from the start; a name
// the toolkit does not know leaves the style as it is.
TEST_F(MainFormTest, TheStoredStyleIsTheApplications)
{
    const QString before = QApplication::style()->name();
    // Picks a style that is not the current one, so that a change can be seen. Styles are compared
    // without regard to case, because the names differ in it between the style and the factory.
    const QString other = before.compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Windows")
                                                                                               : QStringLiteral("Fusion");
    // Without this style in the toolkit, the second pass would only repeat the case of the unknown
    // name.
    ASSERT_TRUE(QStyleFactory::keys().contains(other, Qt::CaseInsensitive));
    // The unknown name comes first, while the original style is still in force; after the other
    // one had been applied, "unchanged" would mean a different style.
    for (const QString& stored : {QStringLiteral("NoSuchStyle"), other}) {
        {
            // The inner block ends the store's life before the window opens the same file.
            TSettingsStore store(SettingsFileOfRoot(PipeEditionRoot));
            store.WriteString("Settings", "Style", FromQString(stored));
        }
        Start({});
        const QString expected = stored == other ? other : before;
        EXPECT_EQ(0, QApplication::style()->name().compare(expected, Qt::CaseInsensitive)) << FromQString(stored);
        form.reset();
    }
    // The style belongs to the application and not to the window, so it outlives the form and is
    // set back.
    QApplication::setStyle(before);
}

// "Создание текстового документа": an empty text window to type into.
TEST_F(MainFormTest, TheNewTextCommandOpensAnEditableUntitledText)
{
    Start({});
    TQtAction* action = form->FindFrameAction("NewTextAction");
    ASSERT_NE(nullptr, action);
    action->trigger();
    ASSERT_EQ(1u, OpenTextEditWindows.size());
    TTextEditForm* text = OpenTextEditWindows[0];
    EXPECT_EQ(text, form->GetMdiArea()->activeSubWindow()->widget());
    EXPECT_EQ(ToQString("Без имени"), form->GetMdiArea()->activeSubWindow()->windowTitle());
    EXPECT_FALSE(text->IsReadOnly());
    EXPECT_TRUE(text->GetText().empty());
    // The main window's save takes the text window's state and caption; the
    // window's action has no key, so Ctrl+S stays.
    TQtAction* save = form->FindFrameAction("SaveAction");
    ASSERT_NE(nullptr, save);
    // A text nobody would set, so finding the right caption below proves that the update wrote it.
    save->setText(QStringLiteral("?"));
    text->SetModified(false);
    // The update handler is called directly, which limits the check to this one action.
    save->OnUpdate(*save);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(ToQString("Сохранить"), save->text());
    EXPECT_EQ(QKeySequence(QKeySequence::Save), save->shortcut());
    text->SetModified(true);
    save->OnUpdate(*save);
    EXPECT_TRUE(save->isEnabled());
    // A second one is a window of its own.
    action->trigger();
    EXPECT_EQ(2u, OpenTextEditWindows.size());
    // Cleared so that closing the windows raises no question about saving.
    for (TTextEditForm* each : OpenTextEditWindows)
        each->SetModified(false);
    CloseAllChildWindows();
    // Closed windows are deleted later, through the event loop. Sending the deferred deletes now
    // empties the list of open text windows before the next test looks at it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The option command of the command line switches the edition of the
// running program: the caption, every project window's menu and the
// document's kind; it also sets the two drawing switches.
TEST_F(MainFormTest, TheOptionCommandOfTheCommandLineSwitchesTheEdition)
{
    StartProject({"-veltor"});
    ASSERT_NE(nullptr, MessagesPanel);
    // A second project window shows that the switch reaches every one of them and not only the
    // main one.
    TProjectWnd* second = form->GetMainProjectWindow()->CloneWindow();
    ASSERT_NE(nullptr, second);
    // Enters a command as the user would: the text into the edit line, then the Return key.
    const auto run = [](const char* command) {
        MessagesPanel->CmdEdit->setText(QString::fromLatin1(command));
        MessagesPanel->CmdEditKeyDown(Qt::Key_Return);
    };
    struct Case {
        const char* command;
        int mode;
        const char* title;
    };
    // The start was in edition 2 and each command names an edition other than the running one, so
    // none of the three passes without a real switch.
    for (const Case& c : {Case{"OPT,ORVIASTD", 1, "ОРВИЯ-ВЕЛТОР"}, Case{"OPT,KESTRUNE", 0, "КЕСТРУН"},
                          Case{"OPT,VELTOR", 2, "ВЕЛТОР"}}) {
        run(c.command);
        EXPECT_EQ(c.mode, EditionMode) << c.command;
        EXPECT_EQ(ToQString(c.title), form->windowTitle()) << c.command;
        EXPECT_EQ(c.mode, document->GetDocumentKind()) << c.command;
        EXPECT_EQ(c.mode, form->GetMainProjectWindow()->GetMode()) << c.command;
        EXPECT_EQ(c.mode, second->GetMode()) << c.command;
    }
    // Both switches start from off, so that turning them on can be seen.
    ExtendedGL = NewDraw = false;
    run("OPT,GLEXT,1");
    run("OPT,NEWDRAW,1");
    EXPECT_TRUE(ExtendedGL);
    EXPECT_TRUE(NewDraw);
    // Without a value the option means off, so the same command that took a 1 above now clears the
    // switch.
    run("OPT,GLEXT");
    EXPECT_FALSE(ExtendedGL);
    ExtendedGL = NewDraw = false;
    // Each accepted command stands in the history, upper-cased.
    EXPECT_TRUE(MessagesPanel->CmdMemo->toPlainText().startsWith(QStringLiteral("OPT,ORVIASTD\nOPT,KESTRUNE")));
    run("opt,glext");
    // Typed in lower case, it must be obeyed and recorded in upper case; the accepted command also
    // empties the edit line.
    EXPECT_EQ(QStringLiteral("OPT,GLEXT"), MessagesPanel->CmdMemo->document()->lastBlock().text());
    EXPECT_TRUE(MessagesPanel->CmdEdit->text().isEmpty());
    // A refused one does not; its reason is told in a notice.
    const QString history = MessagesPanel->CmdMemo->toPlainText();
    // Emptied so that the comparison below sees only the notice of the refused command.
    dialogs.Balloons.clear();
    run("RESUME,NOSUCHMODEL,FEM");
    EXPECT_EQ(history, MessagesPanel->CmdMemo->toPlainText());
    EXPECT_FALSE(CommandInterpreter.Refusal.empty());
    EXPECT_EQ(std::vector<std::string>{CommandInterpreter.Refusal}, dialogs.Balloons);
    // The clone was opened by this test and is closed by it.
    second->close();
}

// The standard toolbar holds the main window's and the project window's
// buttons in one order with its separators; the structures edition leaves
// out the buttons it does not offer.
TEST_F(MainFormTest, TheStandardToolbarKeepsItsOrderAndSeparators)
{
    // Writes the toolbar down as a list of action names with "-" for a separator. Controls of
    // other kinds are left out, and a missing toolbar gives an empty list, which then fails the
    // comparison.
    const auto controls = [this] {
        std::vector<std::string> names;
        TToolbar98* toolbar = form->FindToolbar("StandartToolbar");
        for (int i = 0; toolbar != nullptr && i < toolbar->ControlCount(); ++i) {
            QWidget* control = toolbar->ControlAt(i);
            if (dynamic_cast<TToolbarSep98*>(control) != nullptr)
                names.push_back("-");
            else if (auto* button = dynamic_cast<TToolbarButton98*>(control); button && button->Action())
                names.push_back(button->Action()->objectName().toStdString());
        }
        return names;
    };
    StartProject({});
    EXPECT_EQ((std::vector<std::string>{"SaveDocumentAction", "OpenDocumentAction", "NewDocumentAction",
                                        "OutputWndAction", "-", "InputPanelAction", "SysCalculatorAction", "-",
                                        "SaveDocumentAsAction", "OpenProjectAction", "OptionsAction",
                                        "CopyPictureAction", "SaveToAVIAction", "ControlDataAction"}),
              controls());
    // The same order as in TearDown: window, document, then the pointer to the current document,
    // before another edition starts.
    form.reset();
    document.reset();
    SetCurrentDocument(nullptr);
    StartProject({"-orviastd"});
    // Against the list above, OutputWndAction, InputPanelAction, OpenProjectAction and
    // ControlDataAction are gone, while both separators stay and the remaining buttons keep their
    // order.
    EXPECT_EQ((std::vector<std::string>{"SaveDocumentAction", "OpenDocumentAction", "NewDocumentAction", "-",
                                        "SysCalculatorAction", "-", "SaveDocumentAsAction", "OptionsAction",
                                        "CopyPictureAction", "SaveToAVIAction"}),
              controls());
}

// An edition switch of the option command reads the new edition's stored
// settings, so that the close writes them back rather than defaults; the
// auto-save timer follows that edition's own switch.
TEST_F(MainFormTest, AnEditionSwitchReadsTheNewEditionsSettingsAndTheCloseKeepsThem)
{
    const std::string pipeFile = SettingsFileOfRoot(PipeEditionRoot);
    const std::string structFile = SettingsFileOfRoot(StructEditionRoot);
    {
        // Written before the window exists, so the values must be read from the file at the
        // switch. The block closes the store first.
        TSettingsStore store(pipeFile);
        store.WriteInteger("Settings", "SaveInterval", 45);
        store.WriteBool("Settings", "AutoSave", false);
        store.WriteString("DBEdit", "Path", "/srv/kept-db");
    }
    // Started in neither of the two editions switched to below, so that both commands are real
    // changes.
    StartProject({"-veltor"});
    ASSERT_NE(nullptr, MessagesPanel);
    const auto run = [](const char* command) {
        MessagesPanel->CmdEdit->setText(QString::fromLatin1(command));
        MessagesPanel->CmdEditKeyDown(Qt::Key_Return);
    };
    QTimer& timer = form->GetAutoSaveTimer();
    // Nothing stored for the structures edition: its auto-save is off,
    // whatever the pipe edition's default.
    run("OPT,ORVIASTD");
    ASSERT_EQ(1, EditionMode);
    EXPECT_FALSE(timer.isActive());
    // What this edition holds in memory reaches its file at the next switch.
    g_FEViewOptions.AutoSave = true;
    g_FEViewOptions.SymbolSize = 7;
    // The open project's norm is its own: the stored one does not replace it.
    ASSERT_NE(nullptr, CurrentPipeline);
    // With equal norm codes the check after the switch could not tell a kept norm from a replaced
    // one.
    ASSERT_NE(GetNormCode(0), GetNormCode(1));
    CurrentPipeline->NormCode = GetNormCode(1);

    run("OPT,KESTRUNE");
    // The settings hold a norm too, but it is meant for new work; the open project has to keep the
    // one set above.
    EXPECT_EQ(GetNormCode(1), CurrentPipeline->NormCode);
    {
        const TSettingsStore store(structFile);
        EXPECT_EQ(7, store.ReadInteger("Options", "SymbolSize", 0));
    }
    // Memory is changed after 7 was stored, so the 7 expected after the switch back can come only
    // from the file.
    g_FEViewOptions.SymbolSize = 3;
    ASSERT_EQ(0, EditionMode);
    EXPECT_EQ(45, SaveInterval);
    EXPECT_EQ("/srv/kept-db", DatabaseFolder);
    // The pipe edition's stored switch is off, and the timer has to follow it even though
    // auto-save was on in the edition just left.
    EXPECT_FALSE(timer.isActive());
    ASSERT_TRUE(form->SaveWindowSettings());
    {
        const TSettingsStore store(pipeFile);
        // Had the switch not read these values, the save would have written the defaults over them
        // here.
        EXPECT_EQ(45, store.ReadInteger("Settings", "SaveInterval", 0));
        EXPECT_FALSE(store.ReadBool("Settings", "AutoSave", true));
        EXPECT_EQ("/srv/kept-db", store.ReadString("DBEdit", "Path", ""));
    }
    // Naming the edition already running reads nothing again.
    SaveInterval = 50;
    run("OPT,KESTRUNE");
    EXPECT_EQ(50, SaveInterval);
    SaveInterval = 45;

    run("OPT,ORVIASTD");
    EXPECT_EQ(7, g_FEViewOptions.SymbolSize);
    EXPECT_TRUE(timer.isActive());
    // Whether the timer runs is decided by this edition's own AutoSave, while the interval is
    // still SaveInterval: 45 minutes, or 2700000 ms.
    EXPECT_EQ(45 * 60000, timer.interval());
    ASSERT_TRUE(form->SaveWindowSettings());
    const TSettingsStore store(structFile);
    EXPECT_EQ(7, store.ReadInteger("Options", "SymbolSize", 0));
    EXPECT_TRUE(store.ReadBool("Options", "AutoSave", false));
}

// A double click on a check line brings its kind's page of the input panel
// up: the spring hanger's on the section page, a pipe's on the details page.
TEST_F(MainFormTest, ADoubleClickOnACheckLineBringsItsInputPageUp)
{
    Start({Example()});
    ASSERT_NE(nullptr, MessagesPanel);
    ASSERT_NE(nullptr, InputPanel);
    ASSERT_GT(document->GetRuns().GetCount(), 0);
    // Built from a node the example really has, since the page for a node is of use only for an
    // existing one.
    const std::string node = "[Ошибка] Узел №" + std::to_string(document->GetRuns().At(0)->GetStartNode()) + ". Тройник: x";
    struct Case {
        std::string line;
        QWidget* page;
    };
    // The kind named after the place decides the page: the spring hanger gives the section page,
    // the pipe the details page, and a line about a node the node page.
    const Case cases[] = {
        {"[Ошибка] Участок №1(1). Пружинная подвеска: не задана жёсткость цепи.", InputPanel->tbsSection},
        {"[Ошибка] Участок №1(1). Труба: мала толщина.", InputPanel->tbsDetal},
        {node, InputPanel->tbsNode},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.page);
        // Each case starts from the first page; the next check makes sure that this is not the
        // page expected, or the double click would prove nothing.
        InputPanel->PageControl->setCurrentIndex(0);
        ASSERT_NE(c.page, InputPanel->PageControl->currentWidget());
        MessagesPanel->ClearMessages();
        MessagesPanel->AddMessage(c.line.c_str());
        // The handler works on the line that holds the cursor, so the cursor is put on the only
        // message.
        MessagesPanel->OutputMemo->moveCursor(QTextCursor::Start);
        MessagesPanel->OutputMemoDblClick();
        EXPECT_EQ(c.page, InputPanel->PageControl->currentWidget()) << Cp1251ToUtf8(c.line);
    }
}

TEST_F(MainFormTest, TextFilesOpenAsChildWindows)
{
    Start({});
    const fs::path file = root / "listing.txt";
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs("run 1\n", out);
    std::fclose(out);
    GetAnalysisDialogs().ShowTextFileWindow(file.string(), "Листинг");
    ASSERT_EQ(1u, OpenTextEditWindows.size());
    // The project window and the new text window.
    ASSERT_EQ(2, form->GetMdiArea()->subWindowList().size());
    EXPECT_EQ(OpenTextEditWindows[0], form->GetMdiArea()->activeSubWindow()->widget());
    EXPECT_EQ(ToQString("Листинг"), form->GetMdiArea()->activeSubWindow()->windowTitle());
    // The line break at the end of the file does not appear in the text.
    EXPECT_EQ("run 1", OpenTextEditWindows[0]->GetText());
    // Its menus take the places of their groups in the main menu bar: its
    // "Вид" in place of the main one, its "Редактор" before it.
    form->MergeChildMenus();
    std::vector<QString> bar;
    for (QAction* item : form->menuBar()->actions())
        if (item->menu() != nullptr)
            bar.push_back(item->menu()->title());
    // Guards the fixed indices below.
    ASSERT_GE(bar.size(), 4u);
    EXPECT_EQ(ToQString("Редактор"), bar[1]);
    EXPECT_EQ(ToQString("Вид"), bar[2]);
    // Both windows have a menu titled "Вид", so the title cannot tell them apart; the parent shows
    // that this one is the text window's.
    EXPECT_EQ(OpenTextEditWindows[0], form->menuBar()->actions()[2]->menu()->parent());
    // The main "Окно" stays in the bar and lists the open windows, the active
    // one ticked; choosing the project window brings it back.
    QMenu* windows = form->FindMenu("MenuWindow");
    ASSERT_NE(nullptr, windows);
    EXPECT_NE(form->menuBar()->actions().indexOf(windows->menuAction()), -1);
    // The list of windows is built when the menu is about to open, so the signal is sent by hand
    // in place of a click.
    emit windows->aboutToShow();
    std::vector<QString> listed;
    QAction* project = nullptr;
    for (QAction* entry : windows->actions()) {
        listed.push_back(entry->text());
        // With two windows open, the entry that is not the listing must be the project window's.
        if (entry->text() != ToQString("Листинг"))
            project = entry;
        else
            EXPECT_TRUE(entry->isChecked());
    }
    ASSERT_EQ(2u, listed.size());
    ASSERT_NE(nullptr, project);
    EXPECT_FALSE(project->isChecked());
    project->trigger();
    EXPECT_NE(OpenTextEditWindows[0], form->GetMdiArea()->activeSubWindow()->widget());
    CloseAllChildWindows();
    // The text window leaves OpenTextEditWindows when it is destroyed, and its deletion is
    // deferred, so the posted deletes are sent before the list is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenTextEditWindows.empty());
    EXPECT_EQ(1, form->GetMdiArea()->subWindowList().size());
}

TEST_F(MainFormTest, ThePanelActionsToggleTheirToolWindows)
{
    Start({});
    form->show();
    for (const auto& [name, window] : {std::pair{"InputPanelAction", "ControlToolbar"}, std::pair{"OutputWndAction", "OutputToolWnd"}}) {
        TQtAction* action = form->FindFrameAction(name);
        TToolWindow98* tool = form->FindToolWindow(window);
        // Either pointer may be null if a name is wrong, and both are used from here on.
        ASSERT_TRUE(action && tool) << name;
        ASSERT_TRUE(tool->isVisible()) << window;
        EXPECT_TRUE(action->isChecked()) << name;
        action->trigger();
        EXPECT_FALSE(tool->isVisible()) << window;
        // The tick has to follow the panel's visibility, or the next click would seem to do the
        // opposite of what the menu shows.
        EXPECT_FALSE(action->isChecked()) << name;
        action->trigger();
        EXPECT_TRUE(tool->isVisible()) << window;
    }
}

TEST(MainServicesTest, FiltersBecomeNameFilters)
{
    // The input is a flat list of caption and mask in turn, separated by bars. Each pair becomes
    // one Qt filter, and the semicolons between masks become spaces.
    const QStringList filters = NameFiltersOf("Проекты|*.kep|Все файлы|*.kep;*.orv");
    ASSERT_EQ(2, filters.size());
    EXPECT_EQ(ToQString("Проекты (*.kep)"), filters[0]);
    EXPECT_EQ(ToQString("Все файлы (*.kep *.orv)"), filters[1]);
    // A caption that names its mask shows it once; the windows' own filters do.
    const struct {
        const char* filter;
        std::vector<const char*> shown;
    } cases[] = {
        {"Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv|Все файлы (*.*)|*.*", {"Проект ОРВИЯ-ВЕЛТОР (*.orv)", "Все файлы (*.*)"}},
        {"Файл Adobe PDF (*.pdf)|*.pdf|Расширенные метафайлы Windows (*.emf)|*.emf",
         {"Файл Adobe PDF (*.pdf)", "Расширенные метафайлы Windows (*.emf)"}},
        {"Проект (*.kep)|*.kep;*.orv", {"Проект (*.kep) (*.kep *.orv)"}},
        {"Проект КЕСТРУН (*.kep)|*.kep", {"Проект КЕСТРУН (*.kep)"}},
        {"Отчёт (*.doc)|*.docx", {"Отчёт (*.doc) (*.docx)"}},
        {"(*.orv) Проекты ОРВИЯ-ВЕЛТОР|*.orv", {"Проекты ОРВИЯ-ВЕЛТОР (*.orv)"}},
    };
    // The mask is left out only when the caption names exactly the same one: "(*.kep)" with
    // "*.kep;*.orv" gets the full list added, and so does "(*.doc)" with "*.docx". A mask at the
    // head of the caption is moved to its end.
    for (const auto& c : cases) {
        const QStringList got = NameFiltersOf(c.filter);
        // The sizes have to agree before the loop indexes both lists.
        ASSERT_EQ(static_cast<int>(c.shown.size()), got.size()) << c.filter;
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(ToQString(c.shown[i]), got[static_cast<int>(i)]) << c.filter;
    }
}

TEST_F(MainFormTest, AFocusedEditKeepsSpaceAndCtrlAFromShortcuts)
{
    Start({});
    auto* edit = new QLineEdit(form.get());
    // The edit needs a place in the window to be shown and to take the focus.
    form->statusBar()->addWidget(edit);
    int fired = 0;
    auto* space = new QAction(form.get());
    space->setShortcut(QKeySequence(Qt::Key_Space));
    QObject::connect(space, &QAction::triggered, [&fired] { ++fired; });
    form->addAction(space);
    form->show();
    // A widget gets the focus only in an active window, and without the focus the key would go to
    // the shortcut.
    form->activateWindow();
    edit->setFocus();
    edit->setText(QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(0, fired);
    // The space was typed and did not fire the action bound to the same key.
    EXPECT_EQ(QStringLiteral("ab "), edit->text());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects the text of the edit, including the typed space, instead of reaching a
    // command of the window.
    EXPECT_EQ(QStringLiteral("ab "), edit->selectedText());
    // Outside an edit the shortcut is the action's.
    QKeyEvent plain(QEvent::ShortcutOverride, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    form->setFocus();
    // With the focus on the form no edit claims the key, so the filter lets the event pass and the
    // shortcut can fire.
    EXPECT_FALSE(TMainForm::FilterEditKeys(plain));
}

TEST(ProjectViewTest, TheRunsAreDrawnInThePipeColour)
{
    InitPipelineUnitGroups();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    // The qualified call runs the pipeline's own loader alone, without what the document class may
    // add to it.
    document.TPipeline::LoadFromFile(KESTRUNE_EXAMPLE_FILE);
    ResetEditionSettings();
    // Declared before the view that holds a pointer to it, so it is destroyed after the view.
    TOffscreenViewHost host;
    TProjectView view(&host);
    view.SetDocument(&document);
    // The context has to exist before the size is set and anything is drawn.
    view.InitContext();
    ASSERT_TRUE(view.HasContext());
    view.ResizeView(200, 160);
    // The project's runs as axis lines, the whole model framed.
    view.RenderStyle = 0;
    view.OnDocumentUpdate(0x0001, 0);
    // The host has received a finished picture of the full width; without it the pixels read below
    // would mean nothing.
    ASSERT_EQ(200, host.ShownWidth);
    const uint32_t packed = Colors2D[0];
    // Swaps red and blue: Colors2D keeps red in the lowest byte and the picture keeps it in the
    // third, so 0x0000FF becomes 0xFF0000.
    const uint32_t line = ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
    int pipe = 0, white = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            // The top byte is masked off, so the comparison is on the colour alone.
            const uint32_t rgb = host.ShownPixel(x, y) & 0xFFFFFF;
            pipe += rgb == line;
            white += rgb == 0xFFFFFF;
        }
    // Bounds and not exact counts, since the lines depend on the framing: more than 200 pixels of
    // the pipe's colour, and white over more than half of the 32000 pixels, so the lines are
    // neither missing nor filling the view.
    EXPECT_GT(pipe, 200);
    EXPECT_GT(white, 200 * 160 / 2);
    // The document is a local, and the global pointer to it must not outlast it.
    SetCurrentDocument(nullptr);
}

TEST_F(MainFormTest, SceneRefreshRebuildsTheDocumentsSceneInTheGlobalMode)
{
    Start({Example()});
    // Emptied first, so any item counted afterwards was put there by the refresh.
    document->Scene.Clear();
    ASSERT_EQ(0, document->Scene.GetItemCount());
    // A mode other than the 0 restored below, so it can be seen passing from the global scene into
    // the document's.
    GlobalScene.SceneMode = 2;
    UpdateDocumentScenes();
    EXPECT_GT(document->Scene.GetItemCount(), 0);
    EXPECT_EQ(2, document->Scene.SceneMode);
    GlobalScene.SceneMode = 0;
}

TEST_F(MainFormTest, SelectionCommandsOfTheFragmentWindow)
{
    Start({Example()});
    struct Case {
        int command, target;
        bool before; // every run selected first
        int selectedAfter;
    };
    // Taken from the project, so the expected counts hold for any number of runs.
    const int runs = document->GetRuns().GetCount();
    // target says what the command works on: 1 is the selection, 0 the visibility. A command on
    // the visibility can still empty the selection, as in rows three, seven and eight. A command
    // outside the known range leaves the selection as it was, which needs before = true to be
    // seen.
    const Case cases[] = {
        {2, 1, false, runs}, // the fragment criteria (none ticked: all match) added
        {1, 1, false, 0},    // intersected with an empty selection
        {3, 0, true, 0},     // every match hidden, the selection cleared
        {0, 0, true, runs},  // all visible already: nothing changes
        {4, 1, false, runs}, // select all
        {5, 1, true, 0},     // clear the selection
        {5, 0, true, 0},     // hide all, then clear
        {6, 0, true, 0},     // invert visibility, then clear
        {9, 1, true, runs},  // no such command: nothing happens
        {-1, 0, true, runs},
    };
    for (const Case& c : cases) {
        // Each case starts from nothing selected and everything visible, because the cases before
        // it hide and select runs.
        document->ClearSelection();
        document->ShowAllSegments();
        if (c.before)
            document->SelectAll(1);
        ApplySelectionCommand(c.command, c.target);
        EXPECT_EQ(c.selectedAfter, document->GetSelectedRuns().GetCount()) << c.command << "/" << c.target;
    }
}
