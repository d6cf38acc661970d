/*
 * Drives the calculation, results and generation commands of TGridDoc without real windows or a
 * solver. The fixture puts FakeExecute in place of the library's window entry, so a command that
 * opens a window lands in the global Script, which supplies the answer and keeps what was asked.
 * Questions, messages and view updates end up in shell.calls, and runs in windows.runs. A test
 * therefore sets Script and shell.answer first, calls the command, then reads those records.
 * Calculation results are represented by a real file beside the document's path in a temporary
 * folder, so deletion is checked on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BeamFE.h"
#include "ElementLibrary.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "GridModel.h"
#include "IPFE.h"
#include "PolyharmonicLoad.h"

namespace {
namespace fs = std::filesystem;

// What the fake parameter windows do with their records.
struct TWindowScript {
    // Returned by FakeExecute for whichever code it gets: the tests use 1 for an accepted window
    // and 0 for a cancelled one.
    int answer = 1;
    // Makes a code 11 call raise iterationLimit by one, so the returned record differs from the
    // document's options.
    bool change = false;
    std::int32_t variant = 0;
    std::vector<std::int32_t> codes;
    std::vector<std::int32_t> generationKinds; // the further argument of code 3
    // Stays -1 until a code 11 call stores the flags it was given.
    std::int32_t resultFlags = -1;
};
// FakeExecute is a free function and cannot reach the fixture, so its script lives at namespace
// scope. It outlives a test, which is why SetUp resets it.
TWindowScript Script;

// The code decides which record type data is cast to, so a code must stay paired with its record
// here. Other codes are logged and answered without data being touched.
std::int32_t FakeExecute(std::int32_t code, void* data, std::int32_t kind, std::int32_t)
{
    Script.codes.push_back(code);
    if (code == 11) {
        auto* record = static_cast<TCalcOptionsExchange*>(data);
        Script.resultFlags = record->resultFlags;
        // The record is edited whatever the answer will be. With answer 0 this shows whether the
        // document drops the edited copy.
        if (Script.change)
            record->calc.iterationLimit += 1;
    } else if (code == 3) {
        auto* record = static_cast<TGenerationRecord*>(data);
        Script.generationKinds.push_back(kind);
        record->variant = Script.variant;
        // Just the first count is set. The sizes and the other counts stay as the caller filled
        // them.
        record->counts[0] = 2;
    }
    return Script.answer;
}

class AnalysisCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-commands-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        doc.Shell = &shell;
        doc.Windows = &windows;
        // The file itself is not created. The path fixes the folder and the base name "m", from
        // which the results name m_DISPL.001 follows.
        doc.SetPathName((folder / "m.orv").string());
        doc.AddModel();
        doc.SetActiveModel(doc.GetFirstModel());
        Script = TWindowScript{};
        // The current entries must be saved before they are overwritten below, because TearDown
        // puts these copies back for later tests in the same process.
        primary = ElementLibraryPrimary.Execute;
        secondary = ElementLibrarySecondary.Execute;
        ElementLibraryPrimary.Execute = FakeExecute;
        // A null second entry stands for one that is not loaded. The dynamic and seismic tests
        // rely on this until they install FakeExecute there too.
        ElementLibrarySecondary.Execute = nullptr;
    }
    void TearDown() override
    {
        ElementLibraryPrimary.Execute = primary;
        ElementLibrarySecondary.Execute = secondary;
        fs::remove_all(folder);
    }
    std::string Results() const { return (folder / "m_DISPL.001").string(); }
    // One byte is enough, as the tests check just that the file exists.
    void MakeResults() const { std::ofstream(Results()) << "x"; }

    fs::path folder;
    // The shell and windows are declared before doc, so doc is destroyed first and its pointers to
    // them stay valid until then.
    RecordingShell shell;
    RecordingWindows windows;
    TGridDoc doc;
    TElementExecute primary = nullptr, secondary = nullptr;
};

TEST_F(AnalysisCommandsTest, ParametersDeleteResultsOnlyAfterAConfirmedChange)
{
    MakeResults();
    // Accepted unchanged: results and the modified flag stay, views refresh.
    EXPECT_TRUE(doc.EditCalcParameters());
    // With the results file present the window receives resultFlags 1. The value was copied during
    // the call, before the document acted on the answer.
    EXPECT_EQ(1, Script.resultFlags);
    EXPECT_TRUE(fs::exists(Results()));
    EXPECT_FALSE(doc.IsModified());
    // Comparing the whole list also shows that no question was put to the user.
    EXPECT_EQ((std::vector<std::string>{"views:36865"}), shell.calls);

    // A change the user declines keeps the options and the results.
    Script.change = true;
    // The shell answers 7 for No and 6 for Yes, the values of IDNO and IDYES.
    shell.answer = 7;
    // The baseline for the rest of the test: the fake returns limit + 1, a No must leave limit,
    // and a Yes must store limit + 1.
    const std::int32_t limit = doc.CalcOptions.iterationLimit;
    EXPECT_FALSE(doc.EditCalcParameters());
    EXPECT_EQ(limit, doc.CalcOptions.iterationLimit);
    EXPECT_TRUE(fs::exists(Results()));
    EXPECT_FALSE(doc.IsModified());

    // Confirmed: taken, results gone.
    shell.answer = 6;
    EXPECT_TRUE(doc.EditCalcParameters());
    EXPECT_EQ(limit + 1, doc.CalcOptions.iterationLimit);
    EXPECT_FALSE(fs::exists(Results()));
    EXPECT_TRUE(doc.IsModified());

    // A cancelled window changes nothing.
    Script.answer = 0;
    // Script.change is still on, so the fake raises its record to limit + 2. The document staying
    // at limit + 1 proves that a cancelled record is discarded.
    EXPECT_FALSE(doc.EditCalcOptions(0, false));
    EXPECT_EQ(limit + 1, doc.CalcOptions.iterationLimit);
}

TEST_F(AnalysisCommandsTest, ARunsParameterStepLeavesResultsToTheRun)
{
    MakeResults();
    Script.change = true;
    doc.RunStaticAnalysis();
    EXPECT_TRUE(fs::exists(Results()));
    EXPECT_EQ((std::vector<std::int32_t>{11}), Script.codes);
    ASSERT_EQ(1u, windows.runs.size());
    // A run is logged as the kind, a space and the project path without its extension, here kind 0
    // and ".../m".
    EXPECT_EQ("0 " + (folder / "m").string(), windows.runs[0]);
    EXPECT_EQ("views:64", shell.calls.back());
}

TEST_F(AnalysisCommandsTest, RunsSetTheirKindAndRestoreIt)
{
    // Starting from a kind that none of these runs uses makes it visible whether a run restores
    // the old kind or leaves its own.
    doc.CalcOptions.kind = AnalysisPlastic;
    doc.RunModalAnalysis();
    ASSERT_EQ(1u, windows.runs.size());
    EXPECT_EQ('4', windows.runs[0][0]);
    // The modal parameter step set the kind, and the run keeps it.
    EXPECT_EQ(AnalysisModal, doc.CalcOptions.kind);

    // Without polyharmonic loads the vibration run has nothing to compute:
    // the user is told so and nothing runs.
    doc.CalcOptions.kind = AnalysisPlastic;
    doc.RunVibrationAnalysis();
    EXPECT_EQ(1u, windows.runs.size());
    EXPECT_NE(shell.calls.end(),
              std::find(shell.calls.begin(), shell.calls.end(),
                        "message:Расчёт на вибрационные воздействия\n\nВ модели нет полигармонических нагрузок "
                        "(VIBR): рассчитывать нечего."));
    auto* load = new CPolyharmonicLoad;
    load->AddHarmonic(10.0f, 1.0f, 0.0f);
    doc.GetFirstModel()->polyharmonicLoads.Append(load);
    doc.RunVibrationAnalysis();
    ASSERT_EQ(2u, windows.runs.size());
    EXPECT_EQ('9', windows.runs[1][0]);
    // Unlike the modal run, the vibration run goes out as kind 9 and then puts the previous kind
    // back.
    EXPECT_EQ(AnalysisPlastic, doc.CalcOptions.kind);
    // std::find compares whole strings, so the longer refusal logged earlier, which begins with
    // the same title, cannot satisfy this check.
    EXPECT_NE(shell.calls.end(),
              std::find(shell.calls.begin(), shell.calls.end(), "message:Расчёт на вибрационные воздействия"));

    // The second entry is not loaded: the dynamic and seismic runs end at
    // their parameter step, the seismic one leaving its kind set.
    doc.RunDynamicAnalysis();
    doc.RunSeismicAnalysis();
    EXPECT_EQ(2u, windows.runs.size());
    EXPECT_EQ(AnalysisSeismic, doc.CalcOptions.kind);

    ElementLibrarySecondary.Execute = FakeExecute;
    // The seismic step left its kind behind, so a known value is set again before the restore is
    // checked.
    doc.CalcOptions.kind = AnalysisElastic;
    doc.RunDynamicAnalysis();
    ASSERT_EQ(3u, windows.runs.size());
    EXPECT_EQ('8', windows.runs[2][0]);
    EXPECT_EQ(AnalysisElastic, doc.CalcOptions.kind);
}

TEST_F(AnalysisCommandsTest, ANeverSavedDocumentAsksForItsFileWithTheFEFilter)
{
    TGridDoc fresh;
    fresh.Shell = &shell;
    fresh.Windows = &windows;
    fresh.AddModel();
    fresh.RunStaticAnalysis();
    fresh.RunModalAnalysis();
    const std::string ask = "save as:Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv";
    // The static and the modal run each ask for a file. No name has been chosen yet, so both count
    // as cancelled and nothing runs.
    EXPECT_EQ(2, std::count(shell.calls.begin(), shell.calls.end(), ask));
    EXPECT_TRUE(windows.runs.empty()); // cancelled
    // Once the shell has a name to give, the same command saves the model there and goes on to the
    // run.
    shell.chosen = (folder / "new.orv").string();
    fresh.RunModalAnalysis();
    ASSERT_EQ(1u, windows.runs.size());
    EXPECT_EQ("4 " + (folder / "new").string(), windows.runs[0]);
    // The name asked for is where the model now is.
    EXPECT_FALSE(fresh.IsModified());
    TGridDoc reopened;
    ASSERT_TRUE(reopened.Open((folder / "new.orv").string()));
    EXPECT_EQ(1, reopened.GetModelCount());
}

TEST_F(AnalysisCommandsTest, AFittingGoesThroughItsOwnParameterCommand)
{
    FakeFitting fitting;
    // Calls reach the fitting through FittingPort, so the two fields have to be set together.
    doc.Fitting = reinterpret_cast<TOrvElement*>(&fitting); // only tested against null
    doc.FittingPort = &fitting;
    doc.RunStaticAnalysis();
    // With a fitting the parameter step goes to the port, and the library's window entry is not
    // called at all.
    EXPECT_TRUE(Script.codes.empty());
    EXPECT_EQ("parameters 0 run", fitting.calls.at(0));
    EXPECT_EQ(1u, windows.runs.size());
    // A refused parameter step ends the run, so the count of runs stays at 1.
    fitting.accept = false;
    doc.RunStaticAnalysis();
    EXPECT_EQ(1u, windows.runs.size());
    EXPECT_FALSE(doc.EditCalcParameters());
    // The edit command is logged without the "run" suffix that the run's own parameter step
    // carried above.
    EXPECT_EQ("parameters 0", fitting.calls.back());
    shell.calls.clear();
    doc.DeleteResults(63);
    EXPECT_EQ("delete results", fitting.calls.back());
    EXPECT_EQ(std::vector<std::string>{"results deleted"}, shell.calls);
    EXPECT_TRUE(doc.ExportFile("a.cdb"));
    EXPECT_EQ("export a.cdb", fitting.calls.back());
    // Releases the port and clears Fitting. The fake is a local that dies before doc does, so doc
    // must not keep using it.
    doc.DeleteContents();
    EXPECT_EQ("release", fitting.calls.back());
    EXPECT_EQ(nullptr, doc.Fitting);
}

TEST_F(AnalysisCommandsTest, ActionStatesFollowModelFittingAndResults)
{
    FakeFitting fitting;
    // Each row gives a fitting state and the expected captions. Kind 4 is disabled with joint type
    // 6 but not with 4, kind 5 takes its caption from weld, and kind 9 falls back to the captions
    // used without a fitting.
    const struct {
        bool withFitting;
        int kind;
        std::int32_t jointType;
        bool weld;
        bool enabled;
        const char* parameters;
        const char* run;
    } cases[] = {
        {false, 0, 0, false, true, "Параметры расчёта", "Расчёт КЭ модели"},
        {true, 1, 0, false, true, "Параметры модели тройника...", "Расчёт модели тройника..."},
        {true, 6, 0, false, true, "Параметры модели трубы...", "Расчёт модели трубы..."},
        {true, 4, 6, false, false, "Параметры модели компенсатора...", "Расчёт модели компенсатора..."},
        {true, 4, 4, false, true, "Параметры модели компенсатора...", "Расчёт модели компенсатора..."},
        {true, 5, 0, true, true, "Параметры модели сварного соединения труб...",
         "Расчёт модели сварного соединения труб..."},
        {true, 5, 0, false, true, "Параметры модели косого стыка...", "Расчёт модели косого стыка..."},
        {true, 9, 0, false, true, "Параметры расчёта", "Расчёт КЭ модели"},
    };
    for (const auto& c : cases) {
        fitting.kind = c.kind;
        fitting.jointType = c.jointType;
        fitting.weld = c.weld;
        doc.Fitting = c.withFitting ? reinterpret_cast<TOrvElement*>(&fitting) : nullptr;
        doc.FittingPort = c.withFitting ? &fitting : nullptr;
        // New bindings for each row keep a caption or an enabled state from carrying over to the
        // next.
        TActionBinding parameters, run;
        doc.UpdateCalcParametersAction(parameters);
        doc.UpdateRunAction(run);
        EXPECT_EQ(c.enabled, parameters.GetEnabled()) << c.kind;
        EXPECT_EQ(c.enabled, run.GetEnabled()) << c.kind;
        EXPECT_EQ(c.parameters, parameters.GetCaption());
        EXPECT_EQ(c.run, run.GetCaption());
    }
    // Cleared by hand so that the checks below, DeleteContents included, run without a fitting.
    doc.Fitting = nullptr;
    doc.FittingPort = nullptr;

    TActionBinding model, info, remove, exportResults;
    doc.UpdateDeleteResultsAction(remove);
    EXPECT_FALSE(remove.GetEnabled());
    MakeResults();
    doc.UpdateDeleteResultsAction(remove);
    doc.UpdateExportResultsAction(exportResults);
    EXPECT_TRUE(remove.GetEnabled());
    EXPECT_TRUE(exportResults.GetEnabled());
    // Enabled and visible are separate states: results enable the export action while it stays
    // hidden.
    EXPECT_FALSE(exportResults.GetVisible());

    // Without a model the parameter, model and model info actions are all disabled.
    doc.DeleteContents();
    TActionBinding parameters;
    doc.UpdateCalcParametersAction(parameters);
    doc.UpdateModelAction(model);
    doc.UpdateModelInfoAction(info);
    EXPECT_FALSE(parameters.GetEnabled());
    EXPECT_FALSE(model.GetEnabled());
    EXPECT_FALSE(info.GetEnabled());
}

TEST_F(AnalysisCommandsTest, DeleteResultsCommandAsksWithTheTitle)
{
    doc.DeleteResultsCommand();
    // With no results there is nothing to delete, so the user is not asked.
    EXPECT_TRUE(shell.calls.empty());
    MakeResults();
    shell.answer = 7;
    doc.DeleteResultsCommand();
    EXPECT_TRUE(fs::exists(Results()));
    EXPECT_EQ("message:Проект \"" + (folder / "m").string() + "\"\n\nРезультаты расчёта будут удалены. Продолжить?\n",
              shell.calls.back());
    shell.answer = 6;
    doc.DeleteResultsCommand();
    EXPECT_FALSE(fs::exists(Results()));
    ASSERT_GE(shell.calls.size(), 2u);
    // Read from the end, because the questions come first: the deletion notice must precede the
    // view refresh.
    EXPECT_EQ("results deleted", shell.calls[shell.calls.size() - 2]);
    EXPECT_EQ("views:36865", shell.calls.back());
}

TEST_F(AnalysisCommandsTest, GenerationFollowsTheWindowsVariant)
{
    const struct {
        bool plate;
        std::int32_t variant;
        int elements; // of the generated model; -1: the model stays
    } cases[] = {{false, 0, 2}, {false, 1, 4}, {false, 2, 12}, {false, 3, -1},
                 {true, 0, 2},  {true, 1, 4},  {true, 2, -1}};
    // Generation replaces all models, not just the active one. The box row with variant 3 leaves
    // two models, the next row adds a third, and after its plate is generated the count is 1
    // again.
    for (const auto& c : cases) {
        CGridModel* before = doc.AddModel();
        doc.SetActiveModel(before);
        Script.variant = c.variant;
        c.plate ? doc.GeneratePlate() : doc.GenerateIsoBox();
        CGridModel* model = doc.GetActiveModel();
        if (c.elements < 0) {
            EXPECT_EQ(before, model) << c.variant;
            continue;
        }
        ASSERT_NE(before, model) << c.variant;
        EXPECT_EQ(1, doc.GetModelCount());
        EXPECT_EQ(c.elements, model->elements.GetCount()) << c.plate << c.variant;
    }
    EXPECT_EQ(3, Script.codes.front());
    // The window is told which model it describes.
    ASSERT_EQ(std::size(cases), Script.generationKinds.size());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].plate ? kGeneratePlate : kGenerateBox, Script.generationKinds[i]) << i;

    // Results make it ask; a No keeps the model.
    MakeResults();
    shell.answer = 7;
    CGridModel* before = doc.GetActiveModel();
    // Variant 0 produced a box in the table above, so here it is the No that keeps the model.
    Script.variant = 0;
    doc.GenerateIsoBox();
    EXPECT_EQ(before, doc.GetActiveModel());
    EXPECT_TRUE(fs::exists(Results()));
}

// The beam command makes beams: a line of the window's first count along its
// first size, whatever the variant (the window answers two and 1 m).
TEST_F(AnalysisCommandsTest, TheBeamCommandFormsALineOfBeams)
{
    for (const std::int32_t variant : {0, 1, 2}) {
        doc.SetActiveModel(doc.AddModel());
        Script.variant = variant;
        doc.GenerateBeam();
        EXPECT_EQ(kGenerateBeam, Script.generationKinds.back());
        const CGridModel& model = *doc.GetActiveModel();
        ASSERT_EQ(1, doc.GetModelCount()) << variant;
        ASSERT_EQ(2, model.elements.GetCount()) << variant;
        for (int e = 1; e <= 2; ++e) {
            EXPECT_TRUE(model.GetElement(e)->IsBeam()) << variant;
            EXPECT_NE(nullptr, model.GetElement(e)->GetSection());
        }
        // Two beams in a line share their middle node, so node 3 is the far end, at the full
        // length of 1.
        EXPECT_FLOAT_EQ(1.0f, model.GetNode(3)->coords.x);
    }
}

TEST_F(AnalysisCommandsTest, RenumberingAndListsNeedTheirTargets)
{
    doc.ShowSuperElementList();
    doc.ShowLoadVariantList();
    EXPECT_EQ((std::vector<int>{0, 4}), windows.lists);
    CGridModel* model = doc.GetActiveModel();
    auto* element = new CIPFE_4_4;
    // Gaps are left on purpose: packing keeps the order and maps 3, 5, 7, 9 to 1, 2, 3, 4, in the
    // element as well as in the node list.
    element->nodeNumbers = {3, 5, 7, 9};
    for (std::int32_t n : element->nodeNumbers)
        model->GetOrCreateNode(n)->SetCoords(static_cast<float>(n % 2), static_cast<float>(n % 3), n * 0.1f);
    model->AddElement(element);
    doc.PackNodeNumbers();
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), element->nodeNumbers);
    EXPECT_EQ(nullptr, model->GetNode(9));
    EXPECT_EQ((std::vector<std::string>{"scenes", "views:4096"}), shell.calls);
    // Packing leaves the modified flag alone, while the RCM renumbering below sets it.
    EXPECT_FALSE(doc.IsModified());
    doc.RenumberNodesRCM();
    EXPECT_TRUE(doc.IsModified());

    shell.calls.clear();
    // Without an active model the three commands return without touching the views.
    doc.SetActiveModel(nullptr);
    doc.PackNodeNumbers();
    doc.ShuffleNodeNumbers();
    doc.RenumberNodesRCM();
    EXPECT_TRUE(shell.calls.empty());
}

} // namespace

// A model the static run would not solve as it stands is named in a
// message before the run, and no run starts: a matrix analysis without
// external nodes, a plastic one with constraint equations.
TEST_F(AnalysisCommandsTest, AModelTheRunWouldNotSolveAsItStandsIsRefusedBeforeTheRun)
{
    CGridModel* model = doc.GetFirstModel();
    // The second row has an equation and still runs, as does the elastic one, so the equation is
    // an obstacle to the plastic kind alone.
    struct TCase {
        std::int32_t kind;
        bool equation, external;
        const char* message; // null: the run starts
    } cases[] = {
        {AnalysisMatrix, false, false, "message:Матрица суперэлемента не формируется: у модели нет внешних узлов"},
        {AnalysisMatrix, true, true, nullptr},
        {AnalysisPlastic, true, false,
         "message:Упругопластический расчёт не учитывает кинематические уравнения: модель не рассчитывается"},
        {AnalysisElastic, true, false, nullptr},
        {AnalysisPlastic, false, false, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.equation ? " with an equation" : ""));
        // The rows share one model, so the leftovers of the row before must go first.
        model->constraintEquations.DeleteItems();
        model->externalNodes.DeleteItems();
        if (c.equation)
            model->AddConstraintEquation(0.0f);
        if (c.external)
            model->externalNodes.Append(new CExternalNode);
        doc.CalcOptions.kind = c.kind;
        shell.calls.clear();
        windows.runs.clear();
        doc.RunStaticAnalysis();
        EXPECT_EQ(c.message == nullptr ? 1u : 0u, windows.runs.size());
        if (c.message != nullptr) {
            EXPECT_NE(shell.calls.end(), std::find(shell.calls.begin(), shell.calls.end(), c.message))
                << testing::PrintToString(shell.calls);
        }
        // The kind is kept whether the run started or was refused.
        EXPECT_EQ(c.kind, doc.CalcOptions.kind);
    }
    // A plastic run of a beam, or of two load variants, is refused as well.
    doc.CalcOptions.kind = AnalysisPlastic;
    // Without this the last row's state could decide the reason instead of the beam added next.
    model->constraintEquations.DeleteItems();
    model->AddElement(new CBeamFE);
    EXPECT_EQ("Упругопластический расчёт ведётся только для объёмных элементов: элемент 1", doc.RunRefusal());
    // The beam is still in the model, so this also fixes the order of the checks: the number of
    // load variants is reported before the element kind.
    model->loadVariants.Append(new CGridLoadVariant);
    model->loadVariants.Append(new CGridLoadVariant);
    EXPECT_EQ("Упругопластический расчёт ведётся по одному варианту нагрузки: модель не рассчитывается",
              doc.RunRefusal());
    // The responses on the modes take no node dampers and no prescribed
    // motion; a support held at 0 is no motion.
    doc.CalcOptions.kind = AnalysisSeismic;
    // The node obtained with 0 is the one the refusals below name as 1.
    CGridNode* node = model->GetOrCreateNode(0);
    node->GetOrAddConstraints()->values[2] = 0.0f;
    // An empty text means no objection. The beam and the two load variants are still there, so
    // they hinder the plastic kind and not this one.
    EXPECT_EQ("", doc.RunRefusal());
    node->GetOrAddConstraints()->values[2] = 0.01f;
    EXPECT_EQ("Ненулевые заданные перемещения в динамическом расчёте не учитываются: узел 1", doc.RunRefusal());
    // Back to a plain support, or the prescribed motion would still be there as a reason beside
    // the damper.
    node->GetOrAddConstraints()->values[2] = 0.0f;
    node->GetOrAddDampers()->values[0] = 5.0f;
    EXPECT_EQ("Демпферы в узлах в динамическом расчёте не учитываются: узел 1", doc.RunRefusal());
}
