// A static analysis from the document to the solver and back: the thread
// runs the suite's static solver as a child process, the document loads its
// results and the listing, with its tags, reaches the messages panel.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <thread>

#include "ActionBinding.h"
#include "AnalysisTestDialogs.h"
#include "CalcThread.h"
#include "Cp1251.h"
#include "DocumentFixture.h"
#include "LoadVariant.h"
#include "OrvJoint.h"
#include "MertvOpor.h"
#include "Prug.h"
#include "Node.h"
#include "PipelineRunHost.h"
#include "RecordingMonitor.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "SolverListing.h"
#include "UndoRecord.h"

namespace {

// The user interface thread in small: steps posted from the thread of the
// run are taken here, one by one, until the run has ended.
class TStepQueue {
public:
    void Post(const std::function<void()>& step)
    {
        bool done = false;
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Steps.push_back([&] {
            step();
            std::lock_guard<std::mutex> inner(m_Lock);
            done = true;
        });
        m_Changed.notify_all();
        m_Changed.wait(lock, [&] { return done; });
    }
    // Runs posted steps until the run says it has ended.
    void Serve(const bool& ended)
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        for (;;) {
            m_Changed.wait(lock, [&] { return ended || !m_Steps.empty(); });
            if (m_Steps.empty())
                return;
            const std::function<void()> step = std::move(m_Steps.front());
            m_Steps.pop_front();
            lock.unlock();
            step();
            lock.lock();
            m_Changed.notify_all();
        }
    }
    void End(bool& ended)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        ended = true;
        m_Changed.notify_all();
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Steps;
};

// The monitor as a modal loop: the thread runs over the document's host,
// its user interface steps come back to this thread.
class TRunningShell : public TRecordingShell {
public:
    bool ExecuteMonitorDialog(int kind, TPipelineRunHost& host, unsigned& exitCode) override
    {
        auto& documentHost = dynamic_cast<TPipelineDocRunHost&>(host);
        const std::thread::id ui = UiThread;
        TStepQueue queue;
        documentHost.UiDispatcher = [&](const std::function<void()>& step) {
            if (std::this_thread::get_id() == ui)
                step();
            else
                queue.Post(step);
        };
        documentHost.MonitorInForeground = [] { return false; };
        bool ended = false;
        TCalcThread thread(Monitor, host, kind, SolverFolder);
        thread.Start([&] { queue.End(ended); });
        queue.Serve(ended);
        thread.Join();
        exitCode = Monitor.ExitCode;
        return exitCode == 999 || exitCode == 1000;
    }
    void FlashMainWindow() override { Calls.push_back("FlashMainWindow"); }
    // The panel is a window: only the user interface thread may touch it.
    void ClearMessages() override
    {
        Note();
        TRecordingShell::ClearMessages();
    }
    void AddMessage(const char* text) override
    {
        Note();
        TRecordingShell::AddMessage(text);
    }
    void Note()
    {
        if (std::this_thread::get_id() != UiThread)
            ++OffUiThread;
    }
    TRecordingMonitor Monitor;
    std::string SolverFolder = KESTRUNE_TESVIK_FOLDER "/";
    std::thread::id UiThread = std::this_thread::get_id();
    int OffUiThread = 0;
};

class AnalysisRunTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetShellServices(&running);
        running.TempFolder = Folder;
        document.SetPathName((Folder + "line.kep").c_str());
    }
    void TearDown() override
    {
        document.DestroyAllResults();
        ListingTags.clear();
        DocumentTest::TearDown();
    }
    // Two legs of 3000 mm along x between anchors at nodes 1 and 2, heated:
    // the anchors hold the growth. The anchor at node 2 allows the axial
    // force up to the limit (kN).
    void BuildLine(float forceLimit)
    {
        TSuperElement* run = AddRun(1, 1, 2, 2, CVector3D(3000.0f, 0.0f, 0.0f));
        for (int i = 0; i < 2; ++i) {
            TSegment* pipe = run->GetSection(i)->Segment;
            pipe->Ex = pipe->Er = static_cast<float>(E);
            pipe->Puass = 0.3f;
            pipe->Sigx = pipe->SigD = pipe->GG = 150.0f;
            pipe->Beta = static_cast<float>(Beta);
            pipe->Loads[0].Tr = static_cast<float>(HeatUp);
            pipe->Loads[0].GAP = 300.0f;
        }
        document.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        document.GetOrCreateNode(2)->GetOrCreateMertvOpor()->Pdop[0][0] = forceLimit;
    }
    // Fx of the node supports in item 0 of the support loads (the working state).
    std::vector<float> AnchorForces()
    {
        EXPECT_TRUE(StaticResults->ReadSupportLoads(TResultSelector{LoadItems, 0, -1, 0}));
        std::vector<float> forces;
        for (const TSupportResult& support : StaticResults->NodeSupports)
            forces.push_back(support.Loads[0]);
        return forces;
    }
    float Displacement(int item, int point, int direction)
    {
        EXPECT_TRUE(StaticResults->ReadDisplacements(TResultSelector{DisplacementItems, item, -1, 0}));
        return StaticResults->RunResults.at(0).Displacements.at(static_cast<std::size_t>(point)).Values[direction];
    }

    static constexpr double E = 2.0e5, Beta = 1.2e-5, HeatUp = 150.0;
    TRunningShell running;
};

TEST_F(AnalysisRunTest, TheSolversResultsAreLoadedAndTheListingComesWithItsTags)
{
    BuildLine(100.0f);
    const unsigned code = document.RunAnalysisMonitor(1, 1);
    ASSERT_EQ(1000u, code) << testing::PrintToString(running.Messages);
    ASSERT_NE(nullptr, StaticResults);

    // Growth held between anchors: N = E A beta dT, whatever the length.
    const double ro = 0.2190 / 2, ri = ro - 0.008;
    const double force = E * 1000.0 * std::numbers::pi * (ro * ro - ri * ri) * Beta * HeatUp; // kN
    const std::vector<float> forces = AnchorForces();
    ASSERT_EQ(2u, forces.size());
    EXPECT_NEAR(force, std::fabs(forces[0]), force * 1e-4);
    EXPECT_NEAR(-forces[0], forces[1], force * 1e-4) << "the anchors take it in opposite senses";
    const int working = 1; // stage code 2, all loads
    EXPECT_NEAR(0.0, Displacement(working, 1, 0), 1e-4) << "the middle does not move";

    // The panel holds the check and the exceedance section; the force past
    // the anchor's limit is a tagged line whose tag is cut off.
    const std::vector<std::string>& lines = running.Messages;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("---------------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ---------------------", lines.front());
    const auto tag = std::find_if(ListingTags.begin(), ListingTags.end(),
                                  [](const TListingTag& t) { return t.Text.rfind("LOAD", 0) == 0; });
    ASSERT_NE(ListingTags.end(), tag) << testing::PrintToString(lines);
    const std::string& line = lines.at(static_cast<std::size_t>(tag->Line));
    EXPECT_EQ("[СТАЦ] Узел №2. Превышение допускаемой нагрузки. Рабочее состояние", line);
    EXPECT_EQ(0, running.OffUiThread);

    // The thread reported its steps and flashed the window behind the monitor.
    const std::vector<std::string> logs = running.Monitor.Logs();
    ASSERT_GE(logs.size(), 3u);
    EXPECT_EQ("Проверка исходных данных", logs[0]);
    EXPECT_EQ("Создание dat-файла", logs[1]);
    EXPECT_EQ("Запуск расчёта", logs[2]);
    EXPECT_EQ(1, std::count(running.Calls.begin(), running.Calls.end(), "FlashMainWindow"));
    EXPECT_TRUE(std::filesystem::exists(Folder + "line.dat"));
}

TEST_F(AnalysisRunTest, WithinTheLimitNoLineIsTagged)
{
    BuildLine(1.0e5f);
    ASSERT_EQ(1000u, document.RunAnalysisMonitor(1, 1));
    ASSERT_NE(nullptr, StaticResults);
    // No exceedance is tagged; the only tagged lines are the stress stages
    // the solver gave no allowables for, which lead to their stage.
    const std::vector<std::string>& lines = running.Messages;
    for (const TListingTag& tag : ListingTags) {
        EXPECT_EQ(0u, tag.Text.rfind("STRESS", 0)) << tag.Text;
        EXPECT_NE(std::string::npos, lines.at(static_cast<std::size_t>(tag.Line)).find("не вычислены")) << tag.Text;
    }
}

TEST_F(AnalysisRunTest, InputErrorsShowTheListingAndLoadNothing)
{
    BuildLine(1.0f);
    // A stale data file of an earlier run must not survive.
    Write("line.dat", "old");
    auto* combination = new TLoadCombination(&document);
    combination->SetVariantCount(1);
    combination->SetFactor(0, 0.0f);
    document.LoadCombinations.Append(combination);

    EXPECT_EQ(888u, document.RunAnalysisMonitor(1, 1));
    EXPECT_EQ(nullptr, StaticResults);
    EXPECT_FALSE(std::filesystem::exists(Folder + "line.dat"));
    EXPECT_EQ(1, std::count(running.Messages.begin(), running.Messages.end(),
                            "[Ошибка] Общие данные: комбинация нагрузок №1 с нулевыми коэффициентами"));
    const std::vector<std::string> logs = running.Monitor.Logs();
    EXPECT_EQ((std::vector<std::string>{"Проверка исходных данных", "Ошибки при проверке исходных данных",
                                        "Подробнее в окне \"Сообщения\""}),
              logs);
}

TEST_F(AnalysisRunTest, SoilSectionsAreOneUndoStepOnlyWhenTheyChangeSomething)
{
    BuildLine(1.0e5f);
    document.AutoGroundSections = 1;
    TPipelineDocRunHost host(document);
    host.AddSoilSections(document.GetListingName());
    EXPECT_EQ(0, document.GetUndoList().GetCount()) << "no buried run";
    EXPECT_FALSE(document.IsModified());

    document.GetRuns().First()->GetSection(0)->Segment->GetOrCreateGround();
    const std::int32_t sections = document.GetRuns().First()->GetSectionCount();
    document.AutoGroundSections = 0;
    host.AddSoilSections(document.GetListingName());
    EXPECT_EQ(0, document.GetUndoList().GetCount()) << "the setting is off";

    document.AutoGroundSections = 1;
    host.AddSoilSections(document.GetListingName());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_GT(document.GetRuns().First()->GetSectionCount(), sections);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ResultAll, document.GetStaleResults());
}

// The document's own settings decide the solver's options: the direct
// method per kind (it drops the loaded modes before the run) and the
// friction of the modal run (the solver's "1").
TEST_F(AnalysisRunTest, TheHostReadsTheMethodOfEachKindAndTheFrictionFromTheDocument)
{
    TPipelineDocRunHost host(document);
    struct TCase {
        int seism, vibr, dyn;
        bool seismic, vibration, dynamic;
    };
    const TCase cases[] = {
        {0, 0, 0, false, false, false},
        {1, 0, 0, true, false, false},
        {0, 1, 0, false, true, false},
        {0, 0, 1, false, false, true},
        {1, 1, 1, true, true, true},
    };
    for (const TCase& c : cases) {
        document.MetSeism = c.seism;
        document.MetVibr = c.vibr;
        document.MetDyn = c.dyn;
        const std::string at = std::to_string(c.seism) + std::to_string(c.vibr) + std::to_string(c.dyn);
        EXPECT_EQ(c.seismic, host.UsesDirectMethod(CalcSeismic)) << at;
        EXPECT_EQ(c.vibration, host.UsesDirectMethod(CalcVibration)) << at;
        EXPECT_EQ(c.dynamic, host.UsesDirectMethod(CalcDynamic)) << at;
        EXPECT_FALSE(host.UsesDirectMethod(CalcStatic)) << at;
        EXPECT_FALSE(host.UsesDirectMethod(CalcModal)) << at;
    }
    for (const auto& [setting, option] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}}) {
        document.uTrenOtrZaz = setting;
        EXPECT_EQ(option, host.ModalFrictionOption()) << setting;
    }
}

// The main window flashes only when the monitor is not in the foreground;
// a host that cannot tell takes it for the foreground.
TEST_F(AnalysisRunTest, TheMainWindowFlashesOnlyBehindAnotherWindow)
{
    TPipelineDocRunHost host(document);
    running.Calls.clear();
    host.FlashIfNotForeground();
    host.MonitorInForeground = [] { return true; };
    host.FlashIfNotForeground();
    EXPECT_TRUE(running.Calls.empty());
    host.MonitorInForeground = [] { return false; };
    host.FlashIfNotForeground();
    EXPECT_EQ(std::vector<std::string>{"FlashMainWindow"}, running.Calls);
}

// The static command over the real solver: the hanger at the middle of the
// line between two anchors is to be selected; the load the solver chose
// reaches the hanger through the offer and the report. Fixed at both ends
// and held at the middle, each leg gives half its weight to the hanger.
TEST_F(AnalysisRunTest, TheStaticCommandTakesTheSolversSpringSelection)
{
    BuildLine(1.0e5f);
    TSuperElement* run = document.GetRuns().First();
    for (int i = 0; i < 2; ++i)
        dynamic_cast<TPipe*>(run->GetSection(i)->Segment)->Qmat = 0.42f;
    auto* hanger = PutElement<TPrug>(run->GetSection(1));
    hanger->SelectionFlag = 1;
    hanger->ChainStiffness = 100.0f; // kN/m; held while its load is determined
    document.NRSta = 8; // the working loads are determined
    TRecordingAnalysisDialogs dialogs;
    SetAnalysisDialogs(&dialogs);
    document.RunStaticAnalysis();
    SetAnalysisDialogs(nullptr);
    ASSERT_NE(nullptr, StaticResults) << testing::PrintToString(running.Messages);
    ASSERT_EQ(1u, dialogs.SpringDialogs.size());
    EXPECT_FALSE(dialogs.SpringDialogs[0].cbRigidEnabled);
    ASSERT_EQ(1u, dialogs.TextWindows.size());
    // The weight per length with its load factor, kN/m.
    const double w = 0.42 * run->GetSection(0)->Segment->Loads[0].Kmat;
    EXPECT_NEAR(w * 3.0, hanger->WorkingLoad, w * 3.0 * 1e-3);
    EXPECT_EQ(hanger->WorkingLoad, hanger->SelectedLoad);
}
TEST_F(AnalysisRunTest, AWeldExportCarriesTheSectionForcesOfEveryForceItem)
{
    BuildLine(1.0e5f);
    ASSERT_EQ(1000u, document.RunAnalysisMonitor(1, 1));
    ASSERT_NE(nullptr, StaticResults);
    TSuperElement* run = document.GetRuns().First();
    document.SelectSection(run->GetSection(1));
    document.SelectRun(run);
    TActionBinding binding;
    document.ExportWeldFittingUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());

    running.SaveName = Folder + "weld.orv";
    std::vector<std::string> names;
    std::vector<float> axial;
    std::vector<int> stages;
    document.FittingWriter = [&](const std::string&, const TOrvElement& model) {
        for (const auto& load : dynamic_cast<const TOrvJoint&>(model).StaticLoads) {
            names.push_back(load->Name);
            axial.push_back(load->Components[2]);
            stages.push_back(load->StageCode);
        }
        return false;
    };
    document.ExportWeldFitting();
    ASSERT_EQ(static_cast<std::size_t>(StaticResults->CountForceItems()), names.size());
    ASSERT_GE(names.size(), 2u);
    // The working state holds the growth between the anchors: the axial
    // force N = E A beta dT, in MN in the model.
    const double ro = 0.2190 / 2, ri = ro - 0.008;
    const double force = E * 1000.0 * std::numbers::pi * (ro * ro - ri * ri) * Beta * HeatUp / 1000.0;
    const auto working = std::find(stages.begin(), stages.end(), 2);
    ASSERT_NE(stages.end(), working);
    const std::size_t k = static_cast<std::size_t>(working - stages.begin());
    EXPECT_NEAR(force, std::fabs(axial[k]), force * 1e-3);
    EXPECT_FALSE(names[k].empty());
}

} // namespace

namespace {
TEST_F(AnalysisRunTest, AProjectInAFolderWithQuotesShellMarksAndCyrillicLettersRunsAndLoads)
{
    // The project's path is CP1251 inside, UTF-8 on the disk.
    const std::string odd = Folder + Cp1251ToUtf8("a \"b\" ;$(x) Кириллица") + "/";
    std::filesystem::create_directories(odd);
    document.SetPathName(Utf8ToCp1251(odd + "line.kep").c_str());
    BuildLine(1.0e5f);
    ASSERT_EQ(1000u, document.RunAnalysisMonitor(1, 1)) << testing::PrintToString(running.Monitor.Logs());
    ASSERT_NE(nullptr, StaticResults);
    const std::vector<float> forces = AnchorForces();
    ASSERT_EQ(2u, forces.size());
    EXPECT_NEAR(-forces[0], forces[1], std::fabs(forces[0]) * 1e-4);
    EXPECT_GT(std::fabs(forces[0]), 0.0f);
    EXPECT_TRUE(std::filesystem::exists(odd + "line.dat"));
}

TEST_F(AnalysisRunTest, AKilledSolverIsReportedLoadsNothingAndTheEarlierResultsStayDeleted)
{
    BuildLine(1.0e5f);
    ASSERT_EQ(1000u, document.RunAnalysisMonitor(1, 1));
    ASSERT_NE(nullptr, StaticResults);

    // The next run's solver is killed from outside after its first line.
    const std::string solvers = Folder + "killed/";
    std::filesystem::create_directories(solvers);
    Write("killed/Tesvik", "#!/bin/sh\nexec '" KESTRUNE_SCRIPT_CHILD "' 'out:Расчёт\\n' kill:9\n");
    std::filesystem::permissions(solvers + "Tesvik", std::filesystem::perms::owner_all);
    running.SolverFolder = solvers;
    running.Monitor.Events.clear();
    running.Messages.clear();
    TRecordingAnalysisDialogs dialogs;
    SetAnalysisDialogs(&dialogs);
    document.RunStaticAnalysis();
    SetAnalysisDialogs(nullptr);

    EXPECT_EQ(137u, running.Monitor.ExitCode);
    EXPECT_EQ(nullptr, StaticResults);
    const std::string text = "Процесс завершился аварийно (137)!";
    const std::vector<std::string> logs = running.Monitor.Logs();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(text, logs.back());
    EXPECT_EQ(1, std::count(running.Messages.begin(), running.Messages.end(), text))
        << testing::PrintToString(running.Messages);
    EXPECT_EQ(0, running.OffUiThread);
}
} // namespace
