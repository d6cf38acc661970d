/*
 * Runs the calculations of a fitting and judges them by the programs started, the lines and events
 * of the monitor, the files left in the folder and the state of the document. The document points
 * at the fixture's test fitting, whose models are added before a run, or are built during it for
 * autofrettage. Both the fitting's and the document's kind of analysis steer a run, and some tests
 * set them apart on purpose. Failures are requested from the programs through environment
 * variables. These, the start log and the monitor outlive a run, so tests with several runs reset
 * them in between.
 */
#include <fstream>
#include <iterator>
#include "GridRunFixture.h"
#include "OrvJoint.h"
#include "ProgramRun.h"

namespace {
using Lines = std::vector<std::string>;

// A fitting of any kind whose models the test gives; BuildModel makes a
// fresh model and notes the load value it saw.
class TTestFitting : public TOrvElement {
public:
    // The kind selects the captions and the feature number passed to the programs: a tee gives 61,
    // and the caption test lists the others.
    int GetKind() const override { return Kind; }
    bool AcceptsAnalysisKind(int) const override { return true; }
    STAC_LOAD* GetCurrentLoad() override { return &Load; }
    CGridModel* BuildModel(int) override
    {
        // The load value is noted before the CanBuild check, so an attempt that yields no model is
        // recorded too.
        BuiltWith.push_back(GetLoadValue());
        if (!CanBuild)
            return nullptr;
        // Every call makes a new model with a single element, so a run that builds its own meshes
        // does not touch the models added by the test.
        auto* model = new CGridModel(nullptr);
        model->AddElement(new CIPFE_8_6);
        return model;
    }
    int Kind = FittingTee;
    bool CanBuild = true;
    STAC_LOAD Load;
    std::vector<float> BuiltWith;
};

class FittingRunTest : public GridRunTest {
protected:
    void SetUp() override
    {
        GridRunTest::SetUp();
        doc.Fitting = &fitting;
        // The tests expect 2.5 as the ordinary load value. Pa is set to a different 7 so that the
        // first autofrettage phase can be told from the second.
        fitting.Load.Pressure = 2.5f;
        fitting.Load.TempTX = 20.0f;
        fitting.Pa = 7.0f;
    }
    // The document's options follow the fitting's kind, as the program's do.
    void SetKind(int kind)
    {
        fitting.CalcOptions.kind = kind;
        doc.CalcOptions.kind = kind;
    }
    void AddModels(TOrvElement& target, int count)
    {
        for (int i = 0; i < count; ++i)
            target.AddModel(NewModel(&doc, 2));
    }

    TTestFitting fitting;
};

// Without full loading the four models are solved as separate variants, _ss, _sa, _as and _aa, and
// each goes through the same three programs before the next begins.
TEST_F(FittingRunTest, FourVariantsRunTheChainEachWithItsPrefix)
{
    fitting.FullLoading = false;
    AddModels(fitting, 4);
    Run();
    // In a recorded start the bars separate the arguments and @ takes the place of the document's
    // path stem.
    EXPECT_EQ((Lines{"Bramdel|@_ss|@_ss.dat|61", "Gorrick|-prjname|@_ss|-datname|@_ss.met|-feature|61|-method|pardiso",
                     "Juniver|@_ss|@_ss.tbl5|61", "Bramdel|@_sa|@_sa.dat|61",
                     "Gorrick|-prjname|@_sa|-datname|@_sa.met|-feature|61|-method|pardiso",
                     "Juniver|@_sa|@_sa.tbl5|61", "Bramdel|@_as|@_as.dat|61",
                     "Gorrick|-prjname|@_as|-datname|@_as.met|-feature|61|-method|pardiso",
                     "Juniver|@_as|@_as.tbl5|61", "Bramdel|@_aa|@_aa.dat|61",
                     "Gorrick|-prjname|@_aa|-datname|@_aa.met|-feature|61|-method|pardiso",
                     "Juniver|@_aa|@_aa.tbl5|61"}),
              Starts());
    EXPECT_TRUE(Logged("Расчет НДС тройника"));
    EXPECT_TRUE(Logged("<< АНТИСИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>"));
    EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    // A static run reports change 1, whereas the thermal run further down reports 32.
    EXPECT_EQ(1, doc.GetChangeWord());
    EXPECT_TRUE(Exists("_aa_res.001"));
    // The results stay on disk, and the input file written for the solver is removed.
    EXPECT_FALSE(Exists("_ss.dat"));
}

TEST_F(FittingRunTest, AFailureInTheThirdVariantStopsBeforeTheFourth)
{
    fitting.FullLoading = false;
    AddModels(fitting, 4);
    // The setting reads program, variant and exit code: Gorrick ends with 5 when it works on _as.
    setenv("KESTRUNE_STANDIN_FAIL", "Gorrick:_as=5", 1);
    Run();
    const Lines starts = Starts();
    // Two complete variants give 3 + 3 starts, and the third adds Bramdel and the failing Gorrick:
    // 8 in all.
    ASSERT_EQ(8u, starts.size());
    EXPECT_EQ("Gorrick|-prjname|@_as|-datname|@_as.met|-feature|61|-method|pardiso", starts.back());
    EXPECT_TRUE(Logged("<< АНТИСИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>"));
    EXPECT_FALSE(Logged("<< АНТИСИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>"));
    const Lines logs = monitor.Logs();
    EXPECT_EQ((Lines{"Ошибка при расчёте (5)", "Ошибка: !"}), Lines(logs.end() - 2, logs.end()));
    // A failed run does not make the document read results, and its working files are removed.
    EXPECT_EQ(0, doc.Reads);
    EXPECT_FALSE(AnyWorkFileLeft());
}

// The variants are solved one after another; a run that stops in the third
// must not leave the first two's new results beside the others' old ones.
TEST_F(FittingRunTest, ARunThatDoesNotEndLeavesThePreviousResultsWhole)
{
    fitting.FullLoading = false;
    AddModels(fitting, 4);
    const char* const variants[] = {"_ss", "_sa", "_as", "_aa"};
    const char* const kinds[] = {"_DISPL.001", "_STRESS.001", "_res.001"};
    // A file that does not exist reads as an empty string, which the report check at the end
    // relies on.
    const auto content = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // "stop": the user stops the run as the third variant starts (its
    // program then ends with 999, as the runner has it end).
    const struct {
        const char* failure; // "" none
        bool previous;       // results of an earlier run on disk
        Lines ending;
    } cases[] = {
        {"stop", true,
         {"Ошибка: !", "Расчёт остановлен пользователем", "Результаты предыдущего расчёта сохранены"}},
        {"Juniver:_sa=7", true, {"Ошибка: !"}},
        {"stop", false, {"Ошибка: !", "Расчёт остановлен пользователем", "Результаты расчёта не получены"}},
        {"", true, {"РАСЧЕТ ЗАВЕРШЕН"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failure << (c.previous ? " over earlier results" : ""));
        // Each case starts with a folder emptied of everything but the start log, so files of the
        // case before cannot pass for results.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "starts.log")
                fs::remove(entry.path());
        if (c.previous) {
            for (const char* variant : variants)
                for (const char* kind : kinds)
                    std::ofstream(stem + variant + kind) << "earlier " << variant << kind;
            std::ofstream(stem + ".report") << "earlier report";
        }
        // "stop" is not a setting for the programs. Such a case starts with the variable unset,
        // and the log hook sets it in the middle of the run.
        const bool stop = std::string(c.failure) == "stop";
        if (c.failure[0] != '\0' && !stop)
            setenv("KESTRUNE_STANDIN_FAIL", c.failure, 1);
        else
            unsetenv("KESTRUNE_STANDIN_FAIL");
        ResetMonitor();
        if (stop)
            monitor.OnLog = [this](const char* line) {
                // The heading of the third variant is logged before its first program starts. At
                // that moment the monitor is told to stop and Bramdel is made to end with 999,
                // while the first two variants already have new results.
                if (std::string(line) == "<< АНТИСИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>") {
                    monitor.KeepRunning = false;
                    setenv("KESTRUNE_STANDIN_FAIL", "Bramdel:_as=999", 1);
                }
            };
        Run();
        Lines logs = monitor.Logs();
        // A finished run logs further lines after this one; they are cut off so that the expected
        // ending can be compared from the back.
        if (c.failure[0] == '\0')
            logs.erase(std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН") + 1, logs.end());
        // The length is asserted first, because the subtraction below would otherwise step before
        // the start of the list.
        ASSERT_GE(logs.size(), c.ending.size());
        EXPECT_EQ(c.ending, Lines(logs.end() - static_cast<std::ptrdiff_t>(c.ending.size()), logs.end()));
        for (const char* variant : variants)
            for (const char* kind : kinds) {
                const std::string path = stem + variant + kind;
                const std::string earlier = std::string("earlier ") + variant + kind;
                // Three outcomes are possible: a finished run replaces every file, a broken one
                // restores the earlier content exactly, and a broken one without earlier results
                // leaves no file at all.
                if (c.failure[0] == '\0')
                    EXPECT_NE(earlier, content(path)) << path;
                else if (c.previous)
                    EXPECT_EQ(earlier, content(path)) << path;
                else
                    EXPECT_FALSE(fs::exists(path)) << path;
            }
        // The report of the earlier results stays with them, and goes when they do.
        EXPECT_EQ(c.previous && c.failure[0] != '\0' ? "earlier report" : "", content(stem + ".report"));
        // Whether the earlier results were restored or replaced, no file with .previous in its
        // name may remain.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            EXPECT_EQ(std::string::npos, entry.path().string().find(".previous")) << entry.path();
    }
}

// The fitting's other runs keep the results as its static run does: stopped,
// each puts back every variant's earlier files and the report, case and
// all, and removes what it wrote.
TEST_F(FittingRunTest, AStoppedRunOfAnyKindLeavesThePreviousResultsWhole)
{
    // The list mixes files of the plain stem, of a variant and of the heat step with the report,
    // so each kind of run finds earlier files it would overwrite as well as files it has nothing
    // to do with.
    const Lines variants{"_DISPL.001", "_STRESS.001", "_res.001", "_ss_DISPL.001", "_ss_STRESS.001", "_ss_res.001",
                         "_therm_DISPL.001", "_therm_res.001", ".report"};
    const struct {
        int fittingKind; // of the fitting's own options
        int documentKind;
        bool withThermal;
        const char* program;
        // Tells which start of the program the stop falls on. Autofrettage starts Zarmont twice,
        // so 2 stops its second phase, after the first has written files.
        int nth;
        Lines ending;
    } cases[] = {
        // The heat step has written its temperatures when the static step stops.
        {AnalysisElastic, AnalysisElastic, true, "Juniver", 1, {"Ошибка: !", "Расчёт остановлен пользователем"}},
        {AnalysisThermal, AnalysisThermal, false, "Zarmont", 1,
         {"Ошибка при вводе данных (999)", "Ошибка: !", "Расчёт остановлен пользователем"}},
        {AnalysisMatrix, AnalysisMatrix, false, "Gorrick", 1,
         {"Ошибка при расчёте (999)", "Расчёт остановлен пользователем"}},
        {AnalysisElastic, AnalysisModal, false, "Fennick", 1,
         {"Ошибка при расчёте (999)", "Расчёт остановлен пользователем"}},
        // The first pass has written its strains and displacements.
        {AnalysisAutofrettage, AnalysisAutofrettage, false, "Zarmont", 2, {"Прервано по требованию пользователя"}},
        {AnalysisLimitLoad, AnalysisLimitLoad, false, "Zarmont", 1, {"Прервано по требованию пользователя"}},
    };
    AddModels(fitting, 2);
    fitting.FullLoading = true;
    doc.FormOptions.cProVec = 1;
    for (const auto& c : cases) {
        // Each case runs twice: over earlier files, which must come back, and in an empty folder,
        // which must hold no results afterwards.
        for (bool earlier : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kinds " << c.fittingKind << "/" << c.documentKind
                                            << (earlier ? " over earlier results" : ""));
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                fs::remove(entry.path());
            // The environment is shared by all rounds, so the setting is cleared before StopAt
            // arranges the next stop.
            unsetenv("KESTRUNE_STANDIN_WAIT");
            ResetMonitor();
            // The kinds are set one by one instead of through SetKind, because one case pairs an
            // elastic fitting with a modal document.
            fitting.CalcOptions.kind = c.fittingKind;
            fitting.CalcOptions.WithThermal = c.withThermal ? 1 : 0;
            doc.CalcOptions.kind = c.documentKind;
            if (earlier)
                WriteEarlier(variants);
            StopAt(c.program, c.nth);
            Run();
            Lines ending = c.ending;
            // The last line of the log depends on whether there was anything to restore.
            ending.push_back(earlier ? "Результаты предыдущего расчёта сохранены" : "Результаты расчёта не получены");
            const Lines logs = monitor.Logs();
            ASSERT_GE(logs.size(), ending.size());
            EXPECT_EQ(ending, Lines(logs.end() - static_cast<std::ptrdiff_t>(ending.size()), logs.end()));
            // A stopped run still has to report its end exactly once, and as the last event.
            EXPECT_EQ(1, Count("finished"));
            EXPECT_EQ("finished", monitor.Events.back());
            ExpectOnlyEarlier(earlier ? variants : Lines{});
            // In the case with a heat step that step has completed before the stop, which accounts
            // for one read. The other cases read nothing. The counter is reset because the
            // document is shared by the rounds.
            EXPECT_EQ(0, doc.Reads - (c.withThermal ? 1 : 0));
            doc.Reads = 0;
        }
    }
}

// The window's modal run of a fitting writes the modes under the stem; the
// variants' static results and their report stay.
TEST_F(FittingRunTest, AModalRunThatEndsLeavesTheStaticResultsAndTheirReport)
{
    fitting.FullLoading = false;
    AddModels(fitting, 4);
    doc.FormOptions.cProVec = 1;
    doc.CalcOptions.kind = AnalysisModal;
    // The last entry belongs to the plain stem, which the modal run writes to. The loop below
    // leaves it out, and it is then expected to have changed.
    const Lines earlier{"_ss_DISPL.001", "_ss_STRESS.001", "_ss_res.001", ".report", "_res.001"};
    WriteEarlier(earlier);
    Run();
    ASSERT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    for (const std::string& suffix : Lines(earlier.begin(), earlier.end() - 1))
        EXPECT_EQ("earlier" + suffix, ReadWholeFile(stem + suffix)) << suffix;
    EXPECT_NE("earlier_res.001", ReadWholeFile(stem + "_res.001"));
}

TEST_F(FittingRunTest, TheThermalStepComesFirstAndLoadsTheFirstVariant)
{
    fitting.FullLoading = false;
    fitting.CalcOptions.WithThermal = 1;
    AddModels(fitting, 5); // the thermal model leads
    // The index -1 reaches the thermal model and 0 to 3 the variants. Each gets three nodes, so
    // there is something for the computed temperatures to land on.
    for (int v = -1; v <= 3; ++v)
        for (int n = 0; n < 3; ++n)
            fitting.GetModel(v)->AddNode(new CGridNode(fitting.GetModel(v)));
    fitting.CalcOptions.outputForm = 1;
    doc.CalcOptions.outputForm = 1;
    Run();
    const Lines starts = Starts();
    // One start for the heat step and one for each of the four variants, since in this output form
    // a single program solves a variant.
    ASSERT_EQ(5u, starts.size());
    // A find result of 0 means that the start begins with this text; further arguments are not
    // compared.
    EXPECT_EQ(0u, starts[0].find("Zarmont|-datname|@_therm.vlt|-form|text|-prjname|@_therm|-feature|61"));
    EXPECT_EQ(0u, starts[1].find("Zarmont|-datname|@_ss.vlt"));
    const Lines logs = monitor.Logs();
    // A line that was not logged counts as the end of the log, so a missing heat caption fails the
    // comparison.
    const auto at = [&](const char* line) { return std::find(logs.begin(), logs.end(), line) - logs.begin(); };
    EXPECT_LT(at("Решение стационарной задачи теплопроводности для тройника"), at("Расчет НДС тройника"));
    EXPECT_TRUE(Logged("Задача THERMAL"));
    EXPECT_TRUE(Logged("Задача ELASTIC"));
    // Only variant 0 takes the computed node temperatures, less the
    // reference, into its temperature case; its first case keeps no
    // temperature.
    for (int n = 1; n <= 3; ++n) {
        const CNodeTemperature* t = fitting.GetModel(0)->GetNode(n)->FindTemperature(2);
        ASSERT_NE(nullptr, t) << n;
        // The expected values rise by one from node to node: 80, 81 and 82 for nodes 1, 2 and 3.
        EXPECT_FLOAT_EQ(80.0f + static_cast<float>(n - 1), static_cast<float>(t->value)) << n;
        EXPECT_EQ(nullptr, fitting.GetModel(0)->GetNode(n)->FindTemperature(1));
        EXPECT_EQ(nullptr, fitting.GetModel(1)->GetNode(n)->FindTemperature(2));
    }
    EXPECT_EQ(nullptr, fitting.GetModel(0)->GetElement(1)->FindTemperature(1));
    // The heat step switches the document to the thermal kind, and a completed run must bring it
    // back to the static one.
    EXPECT_EQ(AnalysisElastic, doc.CalcOptions.kind);
    EXPECT_EQ(1, doc.GetChangeWord());
    EXPECT_EQ(1, Count("finished"));
}

TEST_F(FittingRunTest, AFailedThermalStepEndsTheStaticRun)
{
    fitting.CalcOptions.WithThermal = 1;
    AddModels(fitting, 2);
    // The heat program ends with 9, so none of the variants may start. The document still has the
    // thermal kind then, unlike after a completed run.
    setenv("KESTRUNE_STANDIN_FAIL", "Zarmont:_therm=9", 1);
    Run();
    EXPECT_EQ(1u, Starts().size());
    EXPECT_FALSE(Logged("Расчет НДС тройника"));
    EXPECT_EQ(AnalysisThermal, doc.CalcOptions.kind);
    EXPECT_EQ("finished", monitor.Events.back());
}

TEST_F(FittingRunTest, AThermalRunOfItsOwnKeepsItsKind)
{
    fitting.CalcOptions.kind = AnalysisThermal;
    fitting.CalcOptions.outputForm = 0; // the form that takes the table chain elsewhere
    AddModels(fitting, 1);
    // The two numbers are clock readings in seconds at the start and the end, so the run lasts 59
    // seconds and the closing line says 0 min 59 s.
    Run({0, 59});
    // The heat problem goes to the text model's solver whatever the form.
    const Lines starts = Starts();
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(0u, starts[0].find("Zarmont|-datname|@_therm.vlt|-prjname|@_therm|-feature|61"));
    EXPECT_EQ(AnalysisThermal, doc.CalcOptions.kind);
    EXPECT_EQ(32, doc.GetChangeWord());
    EXPECT_EQ("ОБЩЕЕ ВРЕМЯ СЧЁТА 0 мин 59 сек", monitor.Logs().back());
}

TEST_F(FittingRunTest, JointsAndPipesLogTheirCaptions)
{
    struct Case {
        int kind;
        // Distinguishes the two joint captions; the feature number is 65 for both.
        std::int32_t weld;
        const char* caption;
        int feature;
    };
    const Case cases[] = {
        {FittingJoint, 0, "Расчет НДС косого стыка", 65},
        {FittingJoint, 1, "Расчет НДС сварного соединения прямых труб", 65},
        {FittingElbow, 0, "Расчет НДС отвода", 62},
        {FittingPipe, 0, "Расчет НДС прямой трубы", 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ResetMonitor();
        // Starts are added to the log from run to run, so it is removed to make the first entry
        // belong to this case.
        fs::remove(folder / "starts.log");
        TOrvJoint joint;
        joint.JointType = c.weld;
        joint.FullLoading = 1;
        TTestFitting other;
        other.Kind = c.kind;
        other.FullLoading = 1;
        // JointType belongs to the real joint class, so that kind uses it and the others use the
        // test fitting. The cast gives both branches a common reference type; without it the two
        // unrelated classes would not compile here.
        TOrvElement& target = c.kind == FittingJoint ? static_cast<TOrvElement&>(joint) : other;
        AddModels(target, 1);
        doc.Fitting = &target;
        Run();
        EXPECT_TRUE(Logged(c.caption));
        EXPECT_EQ("Bramdel|@|@.dat|" + std::to_string(c.feature), Starts().front());
        // The targets die at the end of this round, so the document is pointed back at the
        // fixture's fitting first.
        doc.Fitting = &fitting;
    }
}

TEST_F(FittingRunTest, TheMatrixRunPassesItsFeatureAndCmsSettings)
{
    // The matrix run takes the document's own model, which is why none is added to the fitting.
    doc.AddModel(NewModel(&doc, 2));
    fitting.CalcOptions.kind = AnalysisMatrix;
    doc.FormOptions.MCMS = 1;
    doc.FormOptions.SHIFT = 3.5f;
    doc.CalcOptions.solver = 0;
    Run();
    EXPECT_EQ((Lines{"Bramdel|@|@.dat|61", "Gorrick|-prjname|@|-datname|@.dat|-feature|61|-method|veltor"}), Starts());
    EXPECT_TRUE(Logged("формирование матрицы суперэлемента для тройника"));
    // With MCMS at 1 and solver 0 the flag is raised and the shift of 3.5 is copied from the form
    // options into the calculation options.
    EXPECT_EQ(1, doc.CalcOptions.shiftFlag);
    EXPECT_FLOAT_EQ(3.5f, doc.CalcOptions.SHIFT);
    EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    EXPECT_FALSE(Logged("ВРЕМЯ НАЧАЛА: 1 : 00 : 00"));
    EXPECT_FALSE(Exists(".dat"));

    // A straight pipe has no matrix caption and passes 4; without CMS the
    // flag and shift are cleared, and another method gives no shift.
    ResetMonitor();
    fs::remove(folder / "starts.log");
    fitting.Kind = FittingPipe;
    doc.FormOptions.MCMS = 0;
    Run();
    EXPECT_EQ("Bramdel|@|@.dat|4", Starts().front());
    EXPECT_EQ(0, doc.CalcOptions.shiftFlag);
    EXPECT_EQ("Генерация КЭ-модели", monitor.Logs().front());
    doc.FormOptions.MCMS = 2;
    doc.CalcOptions.solver = 1;
    ResetMonitor();
    Run();
    // MCMS is on again, so the flag returns, but with solver 1 the shift becomes 0 although the
    // form options still hold 3.5.
    EXPECT_EQ(1, doc.CalcOptions.shiftFlag);
    EXPECT_FLOAT_EQ(0.0f, doc.CalcOptions.SHIFT);

    ResetMonitor();
    // The folder in this stem does not exist, so the data file cannot be created. The run ends
    // after its first message with the error and one beep.
    doc.PathStem = (folder / "missing" / "m").string();
    Run();
    EXPECT_EQ((Lines{"Генерация КЭ-модели", "Ошибка: Не удалось открыть файл"}), monitor.Logs());
    EXPECT_EQ(1, Count("beep"));
}

TEST_F(FittingRunTest, AutofrettageSolvesTwiceAndRestoresTheLoadValue)
{
    SetKind(AnalysisAutofrettage);
    doc.CalcOptions.matrixFormat = 0;
    // Keeps the model pointers from before the run, to show that neither phase adds, removes or
    // replaces one.
    const std::vector<CGridModel*> before = fitting.GetModels();
    Run({0, 3600});
    const Lines starts = Starts();
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ(0u, starts[0].find("Zarmont|-datname|@.vlt|-prjname|@|-feature|61|-mtxformat|none|-solver|pardiso"));
    // The first phase builds its mesh at the raised pressure 7 and the second at the ordinary 2.5,
    // which is also what the fitting must hold afterwards.
    EXPECT_EQ((std::vector<float>{7.0f, 2.5f}), fitting.BuiltWith);
    EXPECT_FLOAT_EQ(2.5f, fitting.GetLoadValue());
    EXPECT_EQ(3, doc.AutofrettageStage);
    // The phases run on models of their own: the document's stay (its views
    // draw them during the run); the second names the first one's strains.
    EXPECT_EQ(before, fitting.GetModels());
    // Both phases use the same data file name, so the file left behind is that of the second
    // phase, which refers to the strains of the first.
    EXPECT_NE(std::string::npos, ReadWholeFile(stem + ".vlt").find("INITSTRAIN,FILENAME,\"" + stem + "_pstrain.001\""));
    EXPECT_TRUE(Logged("Задача PLASTIC"));
    EXPECT_TRUE(Logged("Задача ELASTIC"));
    const Lines logs = monitor.Logs();
    // The clock moves from 0 to 3600 seconds, hence an end time of 1 : 00 : 00 and a total of 1 h
    // 0 min 0 s.
    EXPECT_EQ((Lines{"ВРЕМЯ ОКОНЧАНИЯ:   1 : 00 : 00", "", "ОБЩЕЕ ВРЕМЯ СЧЁТА:    1 ч 0 мин 0 сек"}),
              Lines(logs.end() - 3, logs.end()));
    EXPECT_EQ(0, doc.GetChangeWord());
    // The strains of the first phase are kept for the second and stay.
    EXPECT_TRUE(Exists("_pstrain.001"));
    EXPECT_FALSE(Exists("_STRARM.001"));
}

TEST_F(FittingRunTest, AFailedAutofrettagePhaseLeavesTheLoadValueAsItWas)
{
    SetKind(AnalysisAutofrettage);
    const struct {
        const char* fail;
        bool canBuild;
        // Goes into Pa. With 0 there is no pressure to solve the first phase for, and the run ends
        // with a message saying so.
        float raised;
        const char* last;
    } cases[] = {
        {"Zarmont=5", true, 7.0f, "Прервано из-за ошибок (5)"},
        {"Zarmont=999", true, 7.0f, "Прервано по требованию пользователя"},
        {"", false, 7.0f, "Ошибка: Для данных параметров не удалось сгенерировать сетку!"},
        {"", true, 0.0f, "Ошибка: Не задано давление автофретирования"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        ResetMonitor();
        // Cases without a program failure pass an empty text, which replaces the setting of the
        // case before.
        setenv("KESTRUNE_STANDIN_FAIL", c.fail, 1);
        fitting.CanBuild = c.canBuild;
        fitting.Pa = c.raised;
        Run();
        EXPECT_EQ(c.last, monitor.Logs().back());
        // The phase works with the load value changed to the raised pressure, so every way out, an
        // error, a stop or a missing mesh, has to put 2.5 back.
        EXPECT_FLOAT_EQ(2.5f, fitting.GetLoadValue());
        EXPECT_EQ("finished", monitor.Events.back());
        EXPECT_FALSE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    }
}

TEST_F(FittingRunTest, PlasticAndLimitLoadRunsSolveTheFirstModelOnce)
{
    for (int kind : {AnalysisPlastic, AnalysisLimitLoad}) {
        ResetMonitor();
        fs::remove(folder / "starts.log");
        // Each kind starts with exactly one fresh model, whatever the round before left in the
        // fitting.
        fitting.ClearModels();
        AddModels(fitting, 1);
        fitting.Kind = FittingPipe;
        SetKind(kind);
        std::ofstream(stem + "_ss_res.001") << "earlier";
        Run();
        EXPECT_EQ(1u, Starts().size());
        EXPECT_EQ("Расчет НДС трубы", monitor.Logs()[2]);
        EXPECT_TRUE(Logged("Задача PLASTIC"));
        // These kinds solve the model already in the fitting; BuildModel is not called, unlike in
        // autofrettage.
        EXPECT_TRUE(fitting.BuiltWith.empty());
        EXPECT_FALSE(Exists("_ss_res.001")); // cleared before the solver runs
        EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    }
    ResetMonitor();
    // With no model left there is nothing to write for the solver, and the run ends with the
    // message about the file.
    fitting.ClearModels();
    Run();
    EXPECT_EQ("Ошибка: Не удалось открыть файл", monitor.Logs().back());
}

TEST_F(FittingRunTest, KindsWithoutARunStartNothingAndFinish)
{
    // Both kinds must be turned down with a message carrying their number. Since nothing was
    // started, the start log does not even exist.
    for (int kind : {3, 4}) {
        ResetMonitor();
        fitting.CalcOptions.kind = kind;
        Run();
        EXPECT_FALSE(fs::exists(folder / "starts.log"));
        EXPECT_EQ((Lines{"Для вида расчёта " + std::to_string(kind) + " расчёт фитинга не выполняется"}),
                  monitor.Logs());
        EXPECT_EQ("finished", monitor.Events.back());
    }
}
} // namespace

namespace {
// The FE window's dynamic commands set the document's kind for their run
// while the fitting keeps its static one: no program is started on data of
// another kind, and the monitor says why and finishes.
TEST_F(FittingRunTest, TheWindowsDynamicKindsStartNothingAndSayWhy)
{
    AddModels(fitting, 1);
    fitting.FullLoading = true;
    // The fitting by itself would allow a static run, and it has a model. The document's kind
    // alone must make the run refuse.
    fitting.CalcOptions.kind = AnalysisElastic;
    for (int kind : {AnalysisDynamics, AnalysisVibration, AnalysisSeismic}) {
        SCOPED_TRACE(kind);
        ResetMonitor();
        doc.CalcOptions.kind = kind;
        Run();
        EXPECT_FALSE(fs::exists(folder / "starts.log"));
        EXPECT_EQ((Lines{"Для модели детали расчёты на динамические воздействия не выполняются (вид расчёта " +
                         std::to_string(kind) + ")"}),
                  monitor.Logs());
        EXPECT_EQ("finished", monitor.Events.back());
    }
}

// Its modal command runs the eigenproblem chain on the first variant's
// model under the document's stem, whatever the fitting's own kind; without
// a model it says that no mesh was made.
TEST_F(FittingRunTest, TheWindowsModalCommandSolvesTheFirstVariantsModes)
{
    fitting.FullLoading = false;
    fitting.CalcOptions.kind = AnalysisElastic;
    doc.FormOptions.cProVec = 2;
    doc.FormOptions.Solver = 1;
    doc.FormOptions.cmsMET = 0;
    doc.CalcOptions.kind = AnalysisModal;
    // The fitting has no models yet, so the first run has to stop with the mesh message before it
    // starts a program.
    Run();
    EXPECT_TRUE(Logged("Ошибка: Для данных параметров не удалось сгенерировать сетку!"));
    EXPECT_FALSE(fs::exists(folder / "starts.log"));
    EXPECT_EQ("finished", monitor.Events.back());

    ResetMonitor();
    AddModels(fitting, 4);
    Run();
    EXPECT_EQ("caption:Ход расчёта собственных чстот и форм", monitor.Events.front());
    // The feature number is 72 instead of the tee's 61, and the files use the plain stem without a
    // variant suffix. Gorrick runs with the method none here, and Fennick follows it with the
    // solver settings.
    EXPECT_EQ((Lines{"Bramdel|@|@.dat|72", "Gorrick|-prjname|@|-datname|@.met|-feature|72|-method|none",
                     "Fennick|-prjname|@|-datname|@.met|-feature|72|-method|mumps|-method_cms|veltor"}),
              Starts());
    EXPECT_TRUE(Logged("<< СИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>"));
    // Four models are present, yet the heading of the second variant must not appear, because the
    // modes are computed for the first one alone.
    EXPECT_FALSE(Logged("<< СИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>"));
    EXPECT_FALSE(Logged("Расчет НДС тройника"));
    EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    // The finished run makes the document read its results once; the earlier attempt without a
    // model read nothing.
    EXPECT_EQ(1, doc.Reads);
    EXPECT_FALSE(Exists(".dat"));
    EXPECT_EQ("finished", monitor.Events.back());
}
} // namespace
