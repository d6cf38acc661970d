// The report program run from the reports folder: the fixed input-data
// report and the composer's save, with the suite's Myrden.
#include <gtest/gtest.h>

#include <QFont>
#include <QListWidget>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "DocumentFixture.h"
#include "LoadVariant.h"
#include "Flanc.h"
#include "Mass.h"
#include "Mat.h"
#include "MertvOpor.h"
#include "MlnListBox.h"
#include "Node.h"
#include "ReportDlg.h"
#include "ReportItems.h"
#include "ReportJobWriter.h"
#include "ReportRun.h"
#include "ReportsFolder.h"
#include "SummaryTables.h"
#include "SuperElement.h"
#include "UnitTables.h"

namespace {
// Stands in for the ports of a report run: paths to be opened are kept in a list instead of
// reaching a browser, while the program folder is the one given by the build, so the report
// program really runs.
class TRecordingPorts : public TReportRunPorts {
public:
    void OpenHtml(const std::string& path) override { Opened.push_back(path); }
    // The slash belongs to the folder: the program's name is appended directly, as the path in the
    // failure message shows.
    std::string GetProgramFolder() override { return KESTRUNE_MYRDEN_FOLDER "/"; }
    std::vector<std::string> Opened;
};

class ReportProgramRunTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because Folder and document are used right after it.
        DocumentTest::SetUp();
        InitPipelineUnitGroups();
        // The reports folder is a global setting, so the old value is read before it is replaced
        // and is given back in TearDown.
        Before = GetReportsFolder();
        SetReportsFolder(Folder + "Reports/");
        AddRun(1, 1, 2, 3);
        document.SetPathName((Folder + "Пример.kep").c_str());
    }
    // Also clears the static members of TReportDlg that some tests set, so a test that stops at a
    // failed ASSERT does not leave its program folder or stop query to the next one.
    void TearDown() override
    {
        SetReportsFolder(Before);
        TReportDlg::ProgramFolder.clear();
        TReportDlg::StopQuery = nullptr;
        DocumentTest::TearDown();
    }
    std::string Before;
};
} // namespace

TEST_F(ReportProgramRunTest, TheInputDataReportRunsMyrdenOnItsFixedJobAndOpensTheTables)
{
    for (const char* name : {"Монтаж", "Работа"}) {
        auto* variant = new TLoadVariant(&document);
        variant->SetName(name);
        document.LoadVariants.Append(variant);
    }
    auto* combination = new TLoadCombination(&document);
    combination->SetName("Сумма");
    // After the document's own first variant.
    ASSERT_EQ(document.LoadVariants.GetCount(), 3);
    combination->SetVariantCount(3);
    // Index 0 belongs to the document's own variant, 1 to the first one added and 2 to the second.
    // The zero factor is there to show that the table prints it as 0 rather than leaving the cell
    // blank.
    combination->SetFactor(0, 1.0f);
    combination->SetFactor(1, 0.0f);
    combination->SetFactor(2, 0.5f);
    document.LoadCombinations.Append(combination);
    TRecordingPorts ports;
    ASSERT_TRUE(RunInitialDataReport(document, ports));
    const std::string reports = GetReportsFolder();
    ASSERT_EQ(ports.Opened, std::vector<std::string>{reports + "ST_1.html"});
    const std::string job = Read(reports + "report.cfg");
    // rfind from position 0 that returns 0 means the text starts with this. UNIT,GEOM directly
    // after PRJNAME also shows that no log line stands between them, and the project name has lost
    // its .kep ending.
    EXPECT_EQ(job.rfind("KEPNAME,\"" + reports + "report.kep\"\r\nOUTNAME,\"" + reports + "ST_1.html\"\r\nPRJNAME,\"" +
                            Folder + "Пример\"\r\nUNIT,GEOM,",
                        0),
              0u)
        << job;
    EXPECT_EQ(job.find("LOGNAME"), std::string::npos);
    EXPECT_EQ(job.find("PAPER_"), std::string::npos);
    EXPECT_NE(job.find("TABLE,INITIAL_DATA\r\nEND\r\n"), std::string::npos);
    // Myrden read the copy: the run with its three sections.
    const std::string html = Read(reports + "ST_1.html");
    EXPECT_NE(html.find("<h2>Участки</h2>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td>1</td><td>1</td><td>2</td><td>4</td></tr>"), std::string::npos) << html;
    // The variants and the combination with its factors.
    EXPECT_NE(job.find("TABLE,INITIAL_DATA_LOAD_VAR\r\nEND\r\nTABLE,INITIAL_DATA_LOAD_COMB\r\nEND\r\n"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>3</td><td>Работа</td></tr>"), std::string::npos) << html;
    // Taken from the document rather than written out, since the test does not set this name
    // itself.
    const std::string first = (*document.LoadVariants.begin())->GetName();
    EXPECT_NE(html.find("<tr><th>№</th><th>Сочетание</th><th>" + first + "</th><th>Монтаж</th><th>Работа</th></tr>\n"
                        "<tr><td>1</td><td>Сумма</td><td>1</td><td>0</td><td>0.5</td></tr>"),
              std::string::npos)
        << html;

    // Without Myrden nothing is opened and its path is named.
    struct TNowhere : TRecordingPorts {
        // Overrides only the folder, so the recording of opened paths still works and must stay
        // empty.
        std::string GetProgramFolder() override { return "/nonexistent/"; }
    } nowhere;
    EXPECT_FALSE(RunInitialDataReport(document, nowhere));
    EXPECT_TRUE(nowhere.Opened.empty());
    ASSERT_FALSE(shell.Questions.empty());
    EXPECT_NE(shell.Questions.back().find("/nonexistent/Myrden"), std::string::npos);
}

// The input-data tables of materials, node elements and point loads come
// with what the visible model holds; a hidden run takes its elements and
// its material out, and a material of another norm does not count.
TEST_F(ReportProgramRunTest, TheInputTablesFollowWhatTheVisibleModelHolds)
{
    TSuperElement* run = document.FindRun(1);
    ASSERT_NE(run, nullptr);
    // Writes the input-data item for the model as it stands at the call and returns which of three
    // tables it holds, joined by blanks. The names come in the order of the loop, not in that of
    // the records.
    const auto tables = [&] {
        TReportJobContext job;
        job.ResultType = 1;
        // Filled afresh on each call, so a change made to the model between two calls is seen by
        // the second.
        FillJobModelFacts(job, document);
        std::string nouns;
        char* data = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&data, &size);
        WriteReportItemRecords(out, TReportItem(1, ""), job, nouns);
        // Closed before data and size are used, since the memory stream settles them only then.
        std::fclose(out);
        const std::string text(data, size);
        std::free(data);
        std::string found;
        for (const char* name : {"INITIAL_DATA_MATERIAL", "INITIAL_DATA_NODES", "INITIAL_DATA_NOT_DETAIL"})
            if (text.find(std::string("TABLE,") + name + "\r\n") != std::string::npos)
                found += std::string(found.empty() ? "" : " ") + name;
        return found;
    };
    const auto hideRun = [&](bool hidden) {
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (TSegment* segment = run->GetSection(i)->Segment)
                segment->SetVisible(!hidden);
    };
    EXPECT_EQ(tables(), "");

    // Picks a norm that is certain to differ from the document's: 2 when that is 1, otherwise 1.
    TMat* material = TMat::CreateForNorm(document.NormCode == 1 ? 2 : 1);
    document.Materials.Append(material);
    // The segment refers to the material before the norms agree, so the next check shows that the
    // norm alone keeps the table out.
    run->GetSection(0)->Segment->MatDB = 1;
    EXPECT_EQ(tables(), "") << "a material of another norm";
    material->NormCode = document.NormCode;
    EXPECT_EQ(tables(), "INITIAL_DATA_MATERIAL");

    auto* mass = new TMass();
    // Appended to the section's elements and then attached to the section; the anchor below goes
    // through the same two steps with its node.
    run->GetSection(1)->Elements.Append(mass);
    mass->AttachToSection(run->GetSection(1));
    EXPECT_EQ(tables(), "INITIAL_DATA_MATERIAL INITIAL_DATA_NOT_DETAIL");

    TNode* node = document.GetOrCreateNode(2);
    auto* anchor = new TMertvOpor();
    node->Elements.Append(anchor);
    anchor->AttachToNode(node);
    EXPECT_EQ(tables(), "INITIAL_DATA_MATERIAL INITIAL_DATA_NODES INITIAL_DATA_NOT_DETAIL");

    // The material, the mass and the anchor remain in the document, so the empty result comes from
    // visibility alone, and showing the run again brings the three tables back.
    hideRun(true);
    EXPECT_EQ(tables(), "") << "the only run hidden with its end node";
    hideRun(false);
    EXPECT_EQ(tables(), "INITIAL_DATA_MATERIAL INITIAL_DATA_NODES INITIAL_DATA_NOT_DETAIL");
}

TEST_F(ReportProgramRunTest, SavingReplacesTheChosenFileOnlyWhenMyrdenMadeTheNewOne)
{
    const std::string chosen = Folder + "Tables.htm";
    // Known old content, so an unwanted replacement can be told from a file left alone.
    Write("Tables.htm", "old");
    shell.SaveName = chosen;
    TReportDlg window(1, &document, QFont());
    window.Document = &document;
    // Fatal, because item 0 of the list is taken on the next line.
    ASSERT_GT(window.lbSource->count(), 0);
    ASSERT_TRUE(window.AddItem(TReportDlg::ItemOf(window.lbSource, 0), -1));

    // A failed run keeps the old document.
    TReportDlg::ProgramFolder = "/nonexistent/";
    window.SaveBtnClick();
    EXPECT_EQ(Read(chosen), "old");

    // Stopped while it runs: killed, nothing replaced.
    TReportDlg::ProgramFolder = KESTRUNE_MYRDEN_FOLDER "/";
    // Answers yes from the first time it is asked, so the run is stopped although the program is
    // there. It is cleared before the last save, which would otherwise be stopped too.
    TReportDlg::StopQuery = [] { return true; };
    window.SaveBtnClick();
    TReportDlg::StopQuery = nullptr;
    EXPECT_EQ(Read(chosen), "old");

    window.SaveBtnClick();
    const std::string saved = Read(chosen);
    EXPECT_NE(saved.find("<h2>Исходные данные</h2>"), std::string::npos) << saved;
    ASSERT_FALSE(shell.Dialogs.empty());
    EXPECT_EQ(shell.Dialogs.back().DefaultExtension, "htm");
    // The dialog starts in the folder of the document's own path, not in the reports folder.
    EXPECT_EQ(shell.Dialogs.back().InitialDir, Folder);
    // Its log went to the messages panel.
    EXPECT_FALSE(shell.Messages.empty());

    // A name that cannot be written (a folder with a file in it) is named,
    // and the produced document stays in the reports folder.
    const std::string folder = Folder + "Busy.htm";
    // The chosen name is a directory that is not empty, so a file can be neither written over it
    // nor moved onto it.
    std::filesystem::create_directories(folder);
    Write("Busy.htm/inside", "x");
    shell.SaveName = folder;
    const auto producedCount = [] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(GetReportsFolder()))
            count += entry.path().filename().string().rfind("Save", 0) == 0;
        return count;
    };
    // Counted beforehand, so files left by the saves above do not matter; exactly one more has to
    // be there afterwards.
    const int before = producedCount();
    window.SaveBtnClick();
    ASSERT_FALSE(shell.Questions.empty());
    EXPECT_EQ(shell.Questions.back(), "Не удалось записать файл " + folder);
    EXPECT_EQ(producedCount(), before + 1);
}

// The flange report names the section the joint sits at, writes its log and
// opens the document; the log goes to the messages panel.
TEST_F(ReportProgramRunTest, TheFlangeReportNamesTheJointsSectionAndShowsItsLog)
{
    TSuperElement* run = document.FindRun(1);
    ASSERT_NE(run, nullptr);
    auto* joint = new TFlanc();
    ASSERT_TRUE(run->AddFlancAtSection(1, joint));
    // Fatal, since the report is to name the joint's section and would have nothing to name
    // without it.
    ASSERT_NE(joint->GetSection(), nullptr);
    TRecordingPorts ports;
    ASSERT_TRUE(RunFlangeReport(document, *joint, ports));
    const std::string reports = GetReportsFolder();
    ASSERT_EQ(ports.Opened, std::vector<std::string>{reports + "ST_1.html"});
    const std::string job = Read(reports + "report.cfg");
    EXPECT_NE(job.find("LOGNAME,\"" + reports + "report.log\"\r\n"), std::string::npos) << job;
    EXPECT_NE(job.find("ENDLESSHEIGHT,1\r\n"), std::string::npos);
    EXPECT_EQ(job.find("PAPER_"), std::string::npos);
    char record[128];
    // The expected record holds the run's number and then 1, the section index used when the joint
    // was added.
    std::snprintf(record, sizeof record, "TABLE,FLANGE_SUDPROM\r\nMODULE,STAC\r\nINDSTAGE,%d,1\r\nEND\r\n",
                  run->GetNumber());
    // Compares the end of the job, so the flange record must be the last one and nothing may
    // follow its END line.
    EXPECT_EQ(job.substr(job.size() - std::strlen(record)), record) << job;
    const std::string html = Read(reports + "ST_1.html");
    EXPECT_NE(html.find("Прочность и плотность фланцев"), std::string::npos) << html;
    // The log's lines are the panel's.
    ASSERT_FALSE(shell.Messages.empty());
    EXPECT_NE(shell.Messages.front().find("СВОДНЫЕ ТАБЛИЦЫ"), std::string::npos) << shell.Messages.front();
}

// A report program that ends with code 1 left errors or warnings in its
// log: the balloon counts those the messages panel shows.
TEST_F(ReportProgramRunTest, AnExitOfOneCountsTheLogsErrorsAndWarningsInABalloon)
{
    std::filesystem::create_directories(Folder + "stand");
    // A small script replaces the report program. It copies the log.txt lying beside it to
    // report.log in the folder of its first argument, the job file, and ends with code 1.
    Write("stand/Myrden", "#!/bin/sh\ncp \"$(dirname \"$0\")/log.txt\" \"$(dirname \"$1\")/report.log\"\nexit 1\n");
    // A newly written file is not executable, so the owner is given the right to run it.
    std::filesystem::permissions(Folder + "stand/Myrden", std::filesystem::perms::owner_all);
    TReportDlg::ProgramFolder = Folder + "stand/";
    TReportDlg window(1, &document, QFont());
    window.Document = &document;
    ASSERT_TRUE(window.AddItem(TReportDlg::ItemOf(window.lbSource, 0), -1));
    const struct {
        int Errors, Warnings;
        const char* Text;
    } cases[] = {{2, 3, "Имеются ошибки (2) и предупреждения (3)"},
                 {2, 0, "Имеются ошибки (2)"},
                 {0, 3, "Имеются предупреждения (3)"}};
    for (const auto& c : cases) {
        // The heading line carries neither mark, so it must not be counted: two errors and three
        // warnings give exactly (2) and (3).
        std::string log = "СВОДНЫЕ ТАБЛИЦЫ\n";
        for (int i = 0; i < c.Errors; ++i)
            log += "[Ошибка] нет данных\n";
        for (int i = 0; i < c.Warnings; ++i)
            log += "[Предупреждение] пропуск\n";
        Write("stand/log.txt", log);
        // The three lists are compared whole below, so entries of the case before have to go
        // first.
        shell.Balloons.clear();
        shell.BalloonTitles.clear();
        shell.BalloonFlags.clear();
        // Code 1 still counts as a finished run: the call returns true and the balloon only
        // reports what the log holds.
        EXPECT_TRUE(window.WriteJobAndRun(GetReportsFolder() + "out.html"));
        EXPECT_EQ(shell.Balloons, std::vector<std::string>{c.Text});
        EXPECT_EQ(shell.BalloonTitles, std::vector<std::string>{"Сводные таблицы"}) << c.Text;
        EXPECT_EQ(shell.BalloonFlags, std::vector<int>{BalloonWarning}) << c.Text;
    }
}

// The fixed reports take the font's point size at the screen's pixels per
// inch, as the composer stored its height: -17 is 13 points at 96, 10 at 120.
TEST_F(ReportProgramRunTest, TheFixedReportsFontSizeFollowsTheScreensPixelsPerInch)
{
    const std::vector<std::uint8_t> saved = ReportFont;
    ReportFont.assign(ReportFontSize, 0);
    // 17 * 72 / 96 = 12.75, which rounds to 13, and 17 * 72 / 120 = 10.2, which rounds to 10.
    const std::int32_t height = -17;
    std::memcpy(ReportFont.data(), &height, sizeof height);
    struct TScreen : TRecordingPorts {
        int Ppi = 96;
        int GetPixelsPerInch() override { return Ppi; }
    };
    for (const auto& [ppi, size] : {std::pair{96, "13"}, std::pair{120, "10"}}) {
        TScreen ports;
        ports.Ppi = ppi;
        ASSERT_TRUE(RunInitialDataReport(document, ports)) << ppi;
        const std::string job = Read(GetReportsFolder() + "report.cfg");
        // The line end is part of the search, so a size such as 130 would not pass for 13.
        EXPECT_NE(job.find(std::string("FONT_SIZE,") + size + "\r\n"), std::string::npos) << ppi << "\n" << job;
    }
    ReportFont = saved;
}

// A reports folder that cannot be made is named; nothing runs, and the
// composer stays open for another try.
TEST_F(ReportProgramRunTest, AReportsFolderThatCannotBeMadeIsNamedAndNothingRuns)
{
    // An ordinary file stands where a parent folder is needed, so creating plain/Reports/ must
    // fail.
    Write("plain", "not a folder");
    SetReportsFolder(Folder + "plain/Reports/");
    const std::string message = "Не удалось создать каталог " + Folder + "plain/Reports/";
    TRecordingPorts ports;
    EXPECT_FALSE(RunInitialDataReport(document, ports));
    EXPECT_TRUE(ports.Opened.empty());
    ASSERT_FALSE(shell.Questions.empty());
    EXPECT_EQ(shell.Questions.back(), message);

    TReportDlg window(1, &document, QFont());
    window.Document = &document;
    ASSERT_TRUE(window.AddItem(TReportDlg::ItemOf(window.lbSource, 0), -1));
    // Shown first, since the later check that the window is still visible would mean nothing
    // otherwise.
    window.show();
    // Emptied so that the comparison below proves the view button raised this one message and no
    // other.
    shell.Questions.clear();
    window.ViewBtnClick();
    EXPECT_EQ(shell.Questions, std::vector<std::string>{message});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.LastOutput.empty());
}
