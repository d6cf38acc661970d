// The main window's file commands on a recording shell and a real document,
// with the real converter: the argument lists per extension, the exit codes
// and message files, the release taken from the filter index, the recent
// files' flags, and the import faults mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "DocumentFixture.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "FileArrival.h"
#include "FileCommandActions.h"
#include "FileCommands.h"
#include "GridDoc.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "PathNames.h"
#include "ProjectDoc.h"
#include "Pipeline.h"
#include "SuperElement.h"

namespace fs = std::filesystem;

namespace {

const std::string Fixtures = KESTRUNE_LURKAM_DATA;

using TArgs = std::vector<std::string>;

TEST(FileCommandArguments, PerExtensionAsTheTableSays)
{
    struct TCase {
        const char* Path;
        double Tolerance;
        TArgs Expected;
    };
    const std::string s = "/d/a b.x", k = "/t/KEP1", m = "/t/MSG1";
    auto plain = [&](const char* word) { return TArgs{"-mode", "import", "-file", word, "-filename", s, "-kepname", k, "-msgname", m}; };
    auto withEps = [&](const char* word, const char* eps) {
        return TArgs{"-mode", "import", "-file", word, "-eps", eps, "-filename", s, "-kepname", k, "-msgname", m};
    };
    const TCase cases[] = {
        {"x.dat", 0.5, plain("dat")},         {"x.ini", 0.5, plain("ini")},
        {"x.isx", 0.5, plain("isx")},         {"x.TXT", 0.5, plain("txt")},
        {"x.gux", 0.5, withEps("gux", "0.5")}, {"x.dxf", 2.0, withEps("dxf", "2")},
        {"x.Pcf", 0.001, withEps("pcf", "0.001")}, {"x.pmf", 1e-5, withEps("pmf", "1E-05")},
        {"x.cii", 1234567.0, withEps("cii", "1.23457E+06")},
        // Routed to the converter but without a command of its own.
        {"x.ppv", 0.5, {}},                   {"x.kep", 0.5, {}},
        {"x", 0.5, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ConverterArguments(LowerDotExtension(c.Path), c.Tolerance, s, k, m), c.Expected) << c.Path;

    EXPECT_EQ(PcfGroupArguments(".pcf", 0.5, {"/d/one.pcf", "/d/two 2.pcf"}, k, m),
              (TArgs{"-mode", "import", "-file", "pcf", "-eps", "0.5", "-kepname", k, "-msgname", m, "-cfiles", "2",
                     "-filename", "/d/one.pcf", "-filename", "/d/two 2.pcf"}));
    EXPECT_EQ(PcfGroupArguments(".vlt", 0.5, {"/d/one.vlt"}, k, m), TArgs{});
    EXPECT_EQ(LowerDotExtension("/a.b/c"), "");
}

TEST(FileCommandArguments, ReleaseFromTheFilterIndex)
{
    const std::string filter = SaveVersionFilter();
    EXPECT_EQ(filter.substr(0, 26), "202405|*.kep|202311|*.kep|");
    const std::pair<int, std::int32_t> cases[] = {
        {1, 202405}, {3, 202305}, {19, 201411}, {20, 201405}, {41, 200703},
        {0, 202505},  // nothing read: the current release
        {99, 200703}, // past the end: the last entry read
    };
    for (const auto& [index, release] : cases)
        EXPECT_EQ(ReleaseFromFilterIndex(filter, index), release) << index;
    EXPECT_EQ(ReleaseFromFilterIndex("Проект (*.kep)|*.kep", 1), 202505);
    EXPECT_EQ(SaveVersionReleaseCount, 41);
}

TEST(FileCommandArguments, GroupsArePcfOnly)
{
    EXPECT_TRUE(AllFilesArePcf({"a.pcf", "b.PCF"}));
    EXPECT_FALSE(AllFilesArePcf({"a.pcf", "b.dat"}));
    EXPECT_FALSE(AllFilesArePcf({"a.dat", "b.dat"}));
    EXPECT_FALSE(AllFilesArePcf({}));
}

// The save dialog answers with a filter entry of the test's choice.
class TIndexShell : public TRecordingShell {
public:
    bool ExecuteSaveDialog(FileDialogDescriptor& descriptor) override
    {
        if (!TRecordingShell::ExecuteSaveDialog(descriptor))
            return false;
        descriptor.FilterIndex = ChosenIndex;
        return true;
    }
    int ChosenIndex = 1;
};

class FileCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        shell.TempFolder = Folder;
        commands.ConverterFolder = KESTRUNE_LURKAM_FOLDER;
    }
    std::string WriteFile(const std::string& name, const std::string& text)
    {
        Write(name, text);
        return Folder + name;
    }
    // No work file of the converter is left behind.
    void ExpectNoWorkFiles()
    {
        for (const auto& entry : fs::directory_iterator(Folder)) {
            const std::string name = entry.path().filename().string();
            // (the listing of the opened project, KEP*.outp, stays with the project)
            if (name.find('.') != std::string::npos)
                continue;
            EXPECT_NE(name.rfind("KEP", 0), 0u) << name;
            EXPECT_NE(name.rfind("MSG", 0), 0u) << name;
        }
    }
    bool Called(const std::string& call) const
    {
        return std::find(shell.Calls.begin(), shell.Calls.end(), call) != shell.Calls.end();
    }

    TFileCommands commands{document, shell};
};

TEST_F(FileCommandsTest, ImportOpensTheConvertedProjectUntitledAndOffersToSave)
{
    const std::string source = Folder + "line 1.pcf";
    fs::copy_file(Fixtures + "branch.pcf", source);
    shell.SaveName = Folder + "saved.kep";
    ASSERT_TRUE(commands.OpenByExtension(source));
    EXPECT_EQ(document.GetRuns().GetCount(), 3);
    ASSERT_FALSE(shell.Dialogs.empty());
    EXPECT_EQ(shell.Dialogs.back().FileName, Folder + "line 1.kep");
    EXPECT_EQ(shell.Dialogs.back().Filter, "Проект КЕСТРУН (*.kep)|*.kep");
    EXPECT_TRUE(fs::exists(Folder + "saved.kep"));
    EXPECT_EQ(shell.Recent, std::vector<std::string>{Folder + "saved.kep"});
    // An empty message file: nothing goes to the panel.
    EXPECT_TRUE(shell.Messages.empty());
    EXPECT_TRUE(shell.LoadedMessageFiles.empty());
    EXPECT_FALSE(Called("ShowPanel"));
    EXPECT_TRUE(Called("Busy") && Called("NotBusy"));
    ExpectNoWorkFiles();

    // Declined: the import stays untitled.
    shell.SaveName.clear();
    ASSERT_TRUE(commands.OpenByExtension(Fixtures + "bend.pcf"));
    EXPECT_EQ(document.GetRuns().GetCount(), 1);
    EXPECT_TRUE(document.GetName().empty());
}

TEST_F(FileCommandsTest, ConverterMessagesGoToThePanel)
{
    const std::string source = WriteFile("c.pcf", "PIPE\n    END-POINT 0 0 0 50\n    END-POINT 100 0 0 50\n"
                                                  "COUPLING\n    END-POINT 100 0 0 50\n    END-POINT 150 0 0 50\n");
    ASSERT_TRUE(commands.ImportThroughConverter(".pcf", source));
    // The panel reads the converter's message file itself.
    ASSERT_EQ(shell.LoadedMessageFiles.size(), 1u);
    EXPECT_NE(shell.LoadedMessageFiles[0].find("MSG"), std::string::npos);
    ASSERT_EQ(shell.Messages.size(), 1u);
    EXPECT_NE(shell.Messages[0].find("COUPLING"), std::string::npos);
    EXPECT_TRUE(Called("ShowPanel"));
}

TEST_F(FileCommandsTest, FailuresKeepTheCurrentProject)
{
    AddRun(1, 1, 2);
    document.SetPathName((Folder + "old.kep").c_str());
    // The converter ends with a non-zero code: a kind it does not read, a damaged file.
    EXPECT_FALSE(commands.OpenByExtension(WriteFile("model.TXT", "anything")));
    EXPECT_FALSE(commands.ImportThroughConverter(".pcf", WriteFile("bad.pcf", "ELBOW\n    END-POINT 0 0 0 1\n")));
    EXPECT_EQ(shell.Balloons, (std::vector<std::string>{"Модель не экспортирована!", "Модель не экспортирована!"}));
    // A converter that is not there.
    commands.ConverterFolder = Folder + "none/";
    EXPECT_FALSE(commands.ImportThroughConverter(".pcf", Fixtures + "bend.pcf"));
    EXPECT_EQ(shell.Questions, std::vector<std::string>{"Ошибка при запуске модуля Lurkam.exe!"});
    EXPECT_EQ(document.GetRuns().GetCount(), 1);
    EXPECT_EQ(document.GetName(), "old");
    ExpectNoWorkFiles();

    // The user keeps the modified project.
    commands.ConverterFolder = KESTRUNE_LURKAM_FOLDER;
    document.SetModified(1);
    shell.Answers = {IDCANCEL};
    EXPECT_FALSE(commands.ImportThroughConverter(".pcf", Fixtures + "bend.pcf"));
    EXPECT_EQ(document.GetRuns().GetCount(), 1);
    ExpectNoWorkFiles();

    // A file that is no model opens nowhere.
    EXPECT_FALSE(commands.OpenByExtension(Folder + "missing.log"));
    EXPECT_EQ(shell.Balloons.back(), "Файл " + Folder + "missing.log не найден!");
}

TEST_F(FileCommandsTest, GroupImportMakesTheDocumentUntitled)
{
    AddRun(1, 1, 2);
    document.SetPathName((Folder + "old.kep").c_str());
    ASSERT_TRUE(commands.ImportPcfGroup(".pcf", {Fixtures + "group_a.pcf", Fixtures + "group_b.pcf"}));
    EXPECT_EQ(document.GetRuns().GetCount(), 3);
    EXPECT_TRUE(document.GetName().empty()); // a save goes nowhere near old.kep
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(Called("CloseAllChildWindows"));
    ExpectNoWorkFiles();

    // A damaged member: the box, and the model stays.
    EXPECT_FALSE(commands.ImportPcfGroup(".pcf", {Fixtures + "group_a.pcf", WriteFile("bad.pcf", "TEE\n")}));
    EXPECT_EQ(shell.Questions.back(), "Ошибка при чтении файла!");
    EXPECT_EQ(document.GetRuns().GetCount(), 3);
    // Another extension gives the converter no command.
    EXPECT_FALSE(commands.ImportPcfGroup(".vlt", {Fixtures + "group_a.pcf"}));
    ExpectNoWorkFiles();
}

TEST_F(FileCommandsTest, SaveInAnEarlierReleaseTakesTheFilterEntry)
{
    TIndexShell indexShell;
    indexShell.TempFolder = Folder;
    SetShellServices(&indexShell);
    TFileCommands own(document, indexShell);
    AddRun(1, 1, 2);
    const std::string target = Folder + "v.kep";
    indexShell.SaveName = target;
    indexShell.ChosenIndex = 3;
    ASSERT_TRUE(own.SaveAsVersion());
    TPipeline saved;
    saved.LoadFromFile(target.c_str());
    EXPECT_EQ(saved.Release, 202305);
    EXPECT_EQ(indexShell.Dialogs.back().FileName, "-202405"); // an untitled project: no folder nor name
    EXPECT_EQ(indexShell.Recent, std::vector<std::string>{target});

    // An elbow at a run's end cannot go into 201405 or older; 201411 takes it.
    commands.ConverterFolder = KESTRUNE_LURKAM_FOLDER;
    own.ConverterFolder = KESTRUNE_LURKAM_FOLDER;
    const std::string source = WriteFile("e.pcf", "ELBOW\n    END-POINT 0 0 0 100\n    END-POINT 150 150 0 100\n"
                                                  "    CENTRE-POINT 150 0 0\nPIPE\n    END-POINT 150 150 0 100\n"
                                                  "    END-POINT 150 1000 0 100\n");
    ASSERT_TRUE(own.ImportThroughConverter(".pcf", source));
    ASSERT_TRUE(document.HasElbowNodesOrAdjacentElbows());
    fs::remove(target);
    indexShell.ChosenIndex = 20;
    EXPECT_FALSE(own.SaveAsVersion());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(indexShell.Balloons.back(), "Модель содержит узлы в отводах или отводы,\nграничащие дуг с другом!\n"
                                          "Сохранение в выбранной версии не возможно!");
    // 201411 is not refused for it: the save is the old layout writer's to
    // try, and its refusal is told in a box.
    const std::size_t balloons = indexShell.Balloons.size();
    indexShell.Questions.clear();
    indexShell.ChosenIndex = 19;
    own.SaveAsVersion();
    EXPECT_EQ(indexShell.Balloons.size(), balloons);
    ASSERT_EQ(indexShell.Questions.size(), 1u);
    EXPECT_EQ(indexShell.Questions.back(), "Нарушение дипазона");
    SetShellServices(&shell);
}

TEST_F(FileCommandsTest, ElbowsSideBySideOrInTheMiddle)
{
    // Two elbows with no straight length between them; then one well inside a run.
    const std::string twin = WriteFile("t.pcf", "PIPE\n    END-POINT 0 0 0 100\n    END-POINT 1000 0 0 100\n"
                                                "ELBOW\n    END-POINT 1000 0 0 100\n    END-POINT 1150 150 0 100\n"
                                                "    CENTRE-POINT 1150 0 0\n"
                                                "ELBOW\n    END-POINT 1150 150 0 100\n    END-POINT 1300 300 0 100\n"
                                                "    CENTRE-POINT 1150 300 0\n"
                                                "PIPE\n    END-POINT 1300 300 0 100\n    END-POINT 2000 300 0 100\n");
    ASSERT_TRUE(commands.ImportThroughConverter(".pcf", twin));
    EXPECT_TRUE(document.HasElbowNodesOrAdjacentElbows());
    ASSERT_TRUE(commands.ImportThroughConverter(".pcf", Fixtures + "bend.pcf"));
    EXPECT_FALSE(document.HasElbowNodesOrAdjacentElbows());
}

TEST_F(FileCommandsTest, RecentFileFlags)
{
    AddRun(1, 1, 2);
    const std::string project = Folder + "p.kep";
    ASSERT_TRUE(document.SaveFile(project.c_str()));
    document.SetPathName(project.c_str());
    // The open project itself: nothing happens.
    EXPECT_EQ(commands.RecentFileClick(project, 0), 0);
    EXPECT_TRUE(shell.Balloons.empty());
    // Its name in the other edition's form is another file.
    EXPECT_EQ(commands.RecentFileClick(Folder + "p.orv", 0), 2);
    EXPECT_EQ(shell.Balloons.back(), "Файл " + Folder + "p.orv не найден!");

    const std::string other = Folder + "q.kep";
    ASSERT_TRUE(document.SaveFile(other.c_str()));
    document.SetPathName(project.c_str());
    EXPECT_EQ(commands.RecentFileClick(other, 0), 1);
    EXPECT_EQ(document.GetName(), "q");
    // A file that does not read is taken off the list.
    const std::string broken = WriteFile("broken.kep", "not a project");
    EXPECT_EQ(commands.RecentFileClick(broken, 0), 2);
    // The user keeps the modified project: the list stays.
    document.SetModified(1);
    shell.Answers = {IDCANCEL};
    EXPECT_EQ(commands.RecentFileClick(other, 0), 0);
}

TEST_F(FileCommandsTest, AProjectThatDoesNotOpenIsNoImport)
{
    // A converter that ends well but writes no project.
    fs::create_directories(Folder + "fake");
    const std::string script = Folder + "fake/Lurkam";
    std::ofstream(script) << "#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = -kepname ] && echo broken > \"$2\"; "
                             "[ \"$1\" = -msgname ] && : > \"$2\"; shift; done\nexit 0\n";
    fs::permissions(script, fs::perms::owner_all);
    commands.ConverterFolder = Folder + "fake/";
    shell.SaveName = Folder + "saved.kep";
    EXPECT_FALSE(commands.OpenByExtension(Fixtures + "bend.pcf"));
    // Nothing is offered for saving under the import's name.
    for (const FileDialogDescriptor& dialog : shell.Dialogs)
        EXPECT_NE(dialog.Filter, "Проект КЕСТРУН (*.kep)|*.kep");
    EXPECT_FALSE(fs::exists(Folder + "saved.kep"));
    ExpectNoWorkFiles();
}

// The START and open-format imports warn that the model needs checking,
// whatever the case of the extension; the other kinds do not.
TEST_F(FileCommandsTest, AStartOrOpenFormatImportWarnsThatTheModelNeedsChecking)
{
    // A project the converter can hand over: the stand-in's import of a bend.
    shell.SaveName = Folder + "bend.kep";
    ASSERT_TRUE(commands.OpenByExtension(Fixtures + "bend.pcf"));
    ASSERT_TRUE(fs::exists(Folder + "bend.kep"));
    // A converter that takes every kind and writes that project.
    fs::create_directories(Folder + "any");
    const std::string script = Folder + "any/Lurkam";
    std::ofstream(script) << "#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = -kepname ] && cp '" << Folder
                          << "bend.kep' \"$2\"; [ \"$1\" = -msgname ] && : > \"$2\"; shift; done\nexit 0\n";
    fs::permissions(script, fs::perms::owner_all);
    commands.ConverterFolder = Folder + "any/";
    shell.SaveName.clear();
    const std::string warning =
        "Обратите внимание, что после импорта расчётная модель требует тщательной проверки и доработки!";
    const struct {
        const char* Name;
        bool Warned;
    } cases[] = {{"model.TXT", true}, {"model.ini", true}, {"model.Isx", true}, {"model.pcf", false},
                 {"model.dat", false}, {"model.cii", false}};
    for (const auto& c : cases) {
        shell.Balloons.clear();
        ASSERT_TRUE(commands.OpenByExtension(Folder + c.Name)) << c.Name;
        EXPECT_EQ(1, document.GetRuns().GetCount()) << c.Name;
        EXPECT_EQ(c.Warned ? std::vector<std::string>{warning} : std::vector<std::string>{}, shell.Balloons) << c.Name;
        ExpectNoWorkFiles();
    }
}

TEST_F(FileCommandsTest, GroupImportStopsWhenTheResultsAreKept)
{
    AddRun(1, 1, 2);
    document.SetPathName((Folder + "old.kep").c_str());
    TResStac statics("/nonexistent/none", &document);
    StaticResults = &statics;
    shell.Answers = {IDNO};
    EXPECT_FALSE(commands.ImportPcfGroup(".pcf", {Fixtures + "group_a.pcf", Fixtures + "group_b.pcf"}));
    EXPECT_EQ(StaticResults, &statics);
    EXPECT_EQ(document.GetRuns().GetCount(), 1);
    EXPECT_EQ(document.GetName(), "old");
    EXPECT_FALSE(Called("CloseAllChildWindows"));
    StaticResults = nullptr;
    ExpectNoWorkFiles();
}

TEST(FileCommandNames, TemporaryNamesAreFreshAndLeftUnmade)
{
    char pattern[] = "/tmp/kestrune-names-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = std::string(pattern) + "/";
    std::string a, b;
    ASSERT_TRUE(MakeTemporaryName(folder, "KEP", a));
    ASSERT_TRUE(MakeTemporaryName(folder, "KEP", b));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(folder + "KEP", 0), 0u);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(MakeTemporaryName(folder + "none/", "MSG", a));
    fs::remove_all(pattern);
}

} // namespace

TEST(MainFileCommands, AnFEModelFileGoesToTheProjectsFEPart)
{
    char pattern[] = "/tmp/kestrune-feimport-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    setenv("XDG_CONFIG_HOME", pattern, 1);
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune"}, false));
        ASSERT_EQ(0, document.GridPart().GetModelCount());
        EXPECT_TRUE(MainFileCommands(*form).OpenByExtension(KESTRUNE_CDB_FIXTURE));
        EXPECT_EQ(1, document.GridPart().GetModelCount());
        // A file that is not there leaves the part as it was.
        EXPECT_FALSE(MainFileCommands(*form).OpenByExtension(std::string(pattern) + "/missing.cdb"));
        EXPECT_EQ(1, document.GridPart().GetModelCount());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(pattern);
}
