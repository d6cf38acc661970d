// The project document: its routing by edition, document mode, fitting and
// extension, its reset, and the project stream of its three parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "Cp1251Assert.h"
#include "FittingFile.h"
#include "OrvFittings.h"
#include "DocumentFixture.h"
#include "ElementTemplates.h"
#include "GObjects.h"
#include "GridDocFakes.h"
#include "OrvElementFake.h"
#include "GridModel.h"
#include "ProgressCallback.h"
#include "ProjectDoc.h"
#include "UndoRecord.h"

namespace {

// Records the paths it is given and touches no file. Imports report failure and exports success,
// since the tests only ask which calls arrived.
class TAnsysFake : public TAnsysExchange {
public:
    bool ImportFile(const std::string& path, CGridModel&, std::string&) override
    {
        Imported.push_back(path);
        return false;
    }
    bool WriteCdbFiles(const std::string& stem, CGridModel&, std::string&) override
    {
        Exported.push_back(stem);
        return true;
    }
    bool WriteNumberedCdbFiles(const std::string& stem, CGridModel&, int& counter, std::string&) override
    {
        // The caller's counter is raised before use: stem "m" with counter 0 records "m_1.cdb" and
        // leaves the counter at 1.
        Exported.push_back(stem + "_" + std::to_string(++counter) + ".cdb");
        return true;
    }
    std::vector<std::string> Imported;
    std::vector<std::string> Exported;
};

// Opening loads the fake fitting into the document, as the fitting reader does.
class TFittingFileFake : public TFittingFile {
public:
    // Keeps references only, so the document and the fitting must outlive the fake.
    TFittingFileFake(TGridDoc& document, TOrvElement& fitting) : Document(document), Fitting(fitting) {}
    bool ReadFittingFile(const std::string& path) override
    {
        Read.push_back(path);
        Document.Fitting = &Fitting;
        return true;
    }
    bool WriteFittingFile(const std::string& path) override
    {
        Written.push_back(path);
        return true;
    }
    TGridDoc& Document;
    TOrvElement& Fitting;
    std::vector<std::string> Read;
    std::vector<std::string> Written;
};

// Keeps the calls that attach and reset the view in their order, and the update hints in a list of
// their own.
class TProjectViewFake : public TOpenGLView {
public:
    void SetDocument(TDocument* document) override
    {
        Document = document;
        Calls.push_back("SetDocument");
    }
    void ResetDisplay() override { Calls.push_back("ResetDisplay"); }
    void OnDocumentUpdate(int hint, int) override { Hints.push_back(hint); }
    TDocument* Document = nullptr;
    std::vector<std::string> Calls;
    std::vector<int> Hints;
};

// Gives the bytes a document writes to a project stream. Tests compare two documents by them, and
// the length with pipelineOnly set is the offset at which the pipeline part ends in a saved file.
std::string StreamImage(const TPipeline& document, bool pipelineOnly)
{
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&data, &size);
    // The qualified call bypasses the virtual override, which would write the other parts as well.
    if (pipelineOnly)
        document.TPipeline::WriteToStream(stream, CurrentProjectRelease);
    else
        document.WriteToStream(stream, CurrentProjectRelease);
    // The data pointer and size are valid only after a flush or close, so the stream is closed
    // before the image is built. The buffer belongs to the caller and is freed after the copy.
    std::fclose(stream);
    std::string image(data, size);
    std::free(data);
    return image;
}

// An entry must match as a whole; a call recorded with further text does not count.
bool Has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Ties one project document to a recording shell and to fakes of the Ansys exchange, the fitting
// file and the view. The shell services and the current document are global, so SetUp installs
// them and TearDown takes them out again. A test that makes its own document current must put doc
// back before that document dies.
class ProjectDocTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-project-XXXXXX").string();
        // The template is overwritten in place with the real name, which is why it is a writable
        // string.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        // The closing slash lets tests build a path as Folder + name.
        Folder = pattern + "/";
        shell.TempFolder = Folder;
        SetShellServices(&shell);
        SetCurrentDocument(&doc);
        doc.Ansys = &ansys;
        doc.FittingFile = &fittingFile;
        shell.MainView = &view;
        shell.ProjectViews = {&view};
    }
    void TearDown() override
    {
        // The fitting is declared after doc and so destroyed before it; the document must not keep
        // a pointer to it.
        doc.Fitting = nullptr;
        SetCurrentDocument(nullptr);
        SetShellServices(nullptr);
        std::filesystem::remove_all(Folder);
    }

    // A run, a plate and a one-cell FE model.
    void FillAllParts(TProjectDoc& target)
    {
        // Each part ends up with a count of exactly one: one run, one geometric object and one FE
        // model. Tests compare with these ones.
        AddPipeRun(target, 1, 1, 2);
        std::deque<CVector3D> corners = {CVector3D(0, 0, 0), CVector3D(2, 0, 0), CVector3D(2, 2, 0),
                                         CVector3D(0, 2, 0)};
        ASSERT_NE(nullptr, target.GModelPart().InsertPlate(corners));
        ASSERT_TRUE(target.GridPart().BuildHexahedronBox(1, 1, 1, 1, 1, 1));
    }

    std::string Folder;
    TRecordingShell shell;
    TProjectDoc doc;
    TAnsysFake ansys;
    TOrvElementFake fitting;
    TFittingFileFake fittingFile{doc, fitting};
    TProjectViewFake view;
};

// Only the last extension decides: "b.orv.kep" is a project file and "b.kep.orv" an FE file. A
// name without an extension counts as a project file.
TEST(ProjectDocKindTest, OnlyTheOrvExtensionInAnyCaseIsAnFEFile)
{
    const struct {
        const char* Path;
        int Kind;
    } cases[] = {
        {"a/b.kep", 0}, {"a/b.KEP", 0}, {"b.bim", 0}, {"b.Dov", 0}, {"b.hux", 0},     {"b.orv", 1},
        {"b.ORV", 1},   {"b.kepx", 0},  {"b.dat", 0}, {"noext", 0}, {"b.orv.kep", 0}, {"b.kep.orv", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Kind, TProjectDoc::GetFileKind(c.Path)) << c.Path;
}

TEST_F(ProjectDocTest, DialogsExtensionAndOptionsFollowEditionModeAndFitting)
{
    const char* const open0 = OpenFilterOfMode(0);
    const char* const open1 = OpenFilterOfMode(1);
    const char* const open2 = OpenFilterOfMode(2);
    // The rows separate the three influences. The extension follows the fitting alone, the save
    // filter the edition alone, and the open filter and pipeline options the mode alone. Edition 2
    // shows the last point: its options are the pipeline's in mode 0 but not in mode 2.
    const struct {
        int Edition;
        int Mode;
        bool Fitting;
        const char* Extension;
        const char* SaveAsFilter;
        const char* OpenFilter; // "" for none
        bool PipelineOptions;
    } cases[] = {
        {0, 0, false, ".kep", PipelineProjectFilter, open0, true},
        {0, 0, true, ".orv", PipelineProjectFilter, open0, true},
        {1, 1, false, ".kep", GridProjectFilter, open1, false},
        {1, 1, true, ".orv", GridProjectFilter, open1, false},
        {2, 2, false, ".kep", PipelineProjectFilter, open2, false},
        {2, 0, true, ".orv", PipelineProjectFilter, open0, true},
        {1, 3, false, ".kep", GridProjectFilter, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " mode " << c.Mode << " fitting " << c.Fitting);
        shell.Edition = c.Edition;
        // Cleared for each row, because the checks below rely on the dialog of the save being
        // entry 0 and that of the open entry 1.
        shell.Dialogs.clear();
        shell.Calls.clear();
        shell.OptionsOk = true;
        doc.SetMode(c.Mode);
        doc.Fitting = c.Fitting ? &fitting : nullptr;
        EXPECT_STREQ(c.Extension, doc.GetDefaultExtension());

        // The filter passed in must not reach the dialog; the edition's own filter replaces it.
        EXPECT_FALSE(doc.SaveAsDialog("any|*.any"));
        ASSERT_EQ(1u, shell.Dialogs.size());
        EXPECT_EQ(c.SaveAsFilter, shell.Dialogs[0].Filter);

        doc.OpenDocumentExecute();
        ASSERT_EQ(2u, shell.Dialogs.size());
        EXPECT_EQ(c.OpenFilter, shell.Dialogs[1].Filter);

        doc.OptionsExecute();
        EXPECT_EQ(c.PipelineOptions, Has(shell.Calls, "ApplyAutoSaveSettings"));
    }
}

TEST_F(ProjectDocTest, FilesGoToThePartByFittingAndExtension)
{
    // An FE model is present in every row, so only the fitting and the extension vary.
    ASSERT_TRUE(doc.GridPart().BuildHexahedronBox(1, 1, 1, 1, 1, 1));
    FakeFitting port;
    doc.FittingPort = &port;
    // Without a fitting, .cdb and .vlt exports go to the FE part and .dxf does not; the capitals
    // in "m.CDB" show that case is ignored. With a fitting, imports and saves go to the FE part
    // whatever the extension, yet a .dxf export still does not.
    const struct {
        bool Fitting;
        const char* Path;
        bool GridExport;
        bool GridImport;
        bool GridSave;
    } cases[] = {
        {false, "m.CDB", true, false, false}, {false, "m.vlt", true, false, false},
        {false, "m.dxf", false, false, false}, {true, "m.cdb", true, true, true},
        {true, "m.dxf", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Path << " fitting " << c.Fitting);
        doc.Fitting = c.Fitting ? &fitting : nullptr;
        ansys.Exported.clear();
        ansys.Imported.clear();
        fittingFile.Written.clear();
        port.calls.clear();
        const std::string path = Folder + c.Path;
        doc.Export(path.c_str());
        // The FE part exports its fitting through the fitting itself.
        EXPECT_EQ(c.GridExport, !ansys.Exported.empty() || Has(port.calls, "export " + path));
        // The same .cdb name in every row leaves the fitting as the only thing that decides. The
        // fake refuses the import, so only the call itself is checked.
        doc.Import((Folder + "m.cdb").c_str());
        EXPECT_EQ(c.GridImport, !ansys.Imported.empty());
        const std::string saved = Folder + "saved.any";
        EXPECT_TRUE(doc.Save(saved.c_str()));
        EXPECT_EQ(c.GridSave, !fittingFile.Written.empty());
        // Without a fitting the project file itself is written.
        EXPECT_EQ(!c.GridSave, std::filesystem::exists(saved));
        // Removed so that the next row's check for the file does not find this one.
        std::filesystem::remove(saved);
    }
    // The port is local to the test, so the document lets go of it before it is destroyed.
    doc.Fitting = nullptr;
    doc.FittingPort = nullptr;
}

// A run of a model never saved asks for a name: the model is saved there and
// the windows are named after it, as the save-as command does; the run's
// files take that name in every edition.
TEST_F(ProjectDocTest, ARunOfAnUnnamedModelSavesItUnderTheNameAsked)
{
    ASSERT_TRUE(doc.GridPart().BuildHexahedronBox(1, 1, 1, 1, 1, 1));
    FakeFitting port;
    RecordingWindows windows;
    RecordingShell gridShell;
    doc.FittingPort = &port;
    doc.Windows = &windows;
    doc.Shell = &gridShell;
    // A name without an extension gets the fitting's: "named" becomes "named.orv". An extension
    // that was chosen stays, so "beam.kep" is written under that name even though a fitting is
    // saved.
    const struct {
        int Edition;
        bool Fitting;
        const char* Chosen;
        const char* Written; // the fitting file's path
    } cases[] = {
        {1, true, "reducer.orv", "reducer.orv"},
        {1, true, "named", "named.orv"},
        {2, true, "beam.kep", "beam.kep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " " << c.Chosen);
        shell.Edition = c.Edition;
        shell.SaveName = Folder + c.Chosen;
        shell.Title.clear();
        doc.Fitting = c.Fitting ? &fitting : nullptr;
        // Every row must begin with an unnamed document, since the row before has just given it a
        // name.
        doc.TGridDoc::SetPathName("");
        doc.SetUntitled();
        fittingFile.Written.clear();
        windows.runs.clear();
        doc.GridPart().RunStaticAnalysis();
        // The folder with the bare name: "reducer.orv" gives Folder + "reducer". The run's files
        // and the window title both use it.
        const std::string stem = Folder + std::filesystem::path(c.Chosen).stem().string();
        ASSERT_EQ(1u, windows.runs.size());
        // The stem is what follows the first space of the recorded run.
        EXPECT_EQ(stem, windows.runs[0].substr(windows.runs[0].find(' ') + 1));
        ASSERT_EQ(1u, fittingFile.Written.size());
        EXPECT_EQ(Folder + c.Written, fittingFile.Written[0]);
        EXPECT_EQ(stem, shell.Title);
        EXPECT_EQ(std::filesystem::path(c.Chosen).stem().string(), doc.PipelinePart().GetName());
        // Saving under the asked name counts as a full save, so no change is left pending.
        EXPECT_FALSE(doc.IsModified());
    }
    // The shell and document outlive this body while the port, windows and grid shell do not, so
    // every pointer to them is cleared.
    shell.SaveName.clear();
    doc.Fitting = nullptr;
    doc.FittingPort = nullptr;
    doc.Windows = nullptr;
    doc.Shell = nullptr;
}

TEST_F(ProjectDocTest, APlainFEModelSavedUnderItsFENameOpensAgain)
{
    // With no fitting file attached, the .orv name has to work for a bare FE model in both
    // directions, saving and opening.
    doc.FittingFile = nullptr;
    ASSERT_TRUE(doc.GridPart().BuildHexahedronBox(1, 1, 1, 2, 1, 1));
    // Taken before the open, which replaces the model it is read from.
    const int nodes = doc.GridPart().GetActiveModel()->nodes.GetCount();
    const std::string path = Folder + "block.orv";
    ASSERT_TRUE(doc.Save(path.c_str()));
    ASSERT_TRUE(doc.Open(path.c_str()));
    ASSERT_FALSE(doc.GridPart().GetModels().empty());
    EXPECT_EQ(nodes, doc.GridPart().GetModels().back()->nodes.GetCount());
}

TEST_F(ProjectDocTest, ResultFlagsAreTheFittingsWithItsThermalFile)
{
    // Without a fitting there are no results to report.
    EXPECT_EQ(0, doc.GetResultFlags());
    doc.Fitting = &fitting;
    // The result files are looked up by this stem: "fit" leads to "fit_DISPL.001" and
    // "fit_STRESS.001".
    doc.PathStem = Folder + "fit";
    fitting.FullLoading = 1;
    std::ofstream(Folder + "fit_DISPL.001") << "x";
    EXPECT_EQ(0, doc.GetResultFlags()); // stresses still missing
    std::ofstream(Folder + "fit_STRESS.001") << "x";
    EXPECT_EQ(1, doc.GetResultFlags());
    std::ofstream(Folder + "fit_therm_DISPL.001") << "x";
    // The thermal displacement file adds 0x20 to the 0x01 of the static pair, which makes 0x21. It
    // needs no stress file beside it.
    EXPECT_EQ(0x21, doc.GetResultFlags());
    // Deleting them clears the shared stale mask the editing commands set.
    doc.SetStaleResults(ResultAll);
    doc.DeleteResults(ResultAll);
    EXPECT_EQ(0, doc.GetStaleResults());
}

TEST_F(ProjectDocTest, ResetAsksFirstAndACancelChangesNothing)
{
    FillAllParts(doc);
    doc.SetModified(1);
    // The cancel answers the question whether to save. The reset must then stop before it touches
    // a part, a window or the view.
    shell.Answers = {IDCANCEL};
    EXPECT_FALSE(doc.NewDocument());
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_NE(std::string::npos, shell.Questions[0].find("Вы хотите сохранить изменения в проекте"));
    EXPECT_EQ(1, doc.GetRuns().GetCount());
    EXPECT_EQ(1, doc.GModelPart().Objects.GetCount());
    EXPECT_EQ(1, doc.GridPart().GetModelCount());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(Has(shell.Calls, "CloseAllChildWindows"));
    EXPECT_TRUE(view.Calls.empty());

    // An FE file is not opened either: its open begins with the same reset.
    shell.Answers = {IDCANCEL};
    // No such file exists, and none is needed: the empty read list below shows that the cancel
    // came before any reading.
    EXPECT_FALSE(doc.Open((Folder + "m.orv").c_str()));
    EXPECT_TRUE(fittingFile.Read.empty());
    EXPECT_EQ(1, doc.GetRuns().GetCount());
}

TEST_F(ProjectDocTest, ResetEmptiesThePartsOfTheEdition)
{
    // Edition 0 empties the pipeline part and keeps the other two; editions 1 and 2 do the
    // opposite.
    const struct {
        int Edition;
        bool PipelineEmptied;
        bool OthersEmptied;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition);
        TProjectDoc target;
        SetCurrentDocument(&target);
        FillAllParts(target);
        shell.Edition = c.Edition;
        shell.Calls.clear();
        // The changes are dropped without saving, so the reset goes ahead.
        shell.Answers = {IDNO};
        view.Calls.clear();
        view.Hints.clear();
        // The templates are global. Three variants mark them as used, so a reset shows as a fall
        // back to 1.
        for (TElementTemplates* templates : {&FilterTemplates, &PatternTemplates})
            templates->SetVariantCount(3);
        target.SetModified(1);

        EXPECT_TRUE(target.NewDocument());
        EXPECT_EQ(c.PipelineEmptied, target.GetRuns().GetCount() == 0);
        EXPECT_EQ(c.OthersEmptied, target.GModelPart().Objects.GetCount() == 0);
        EXPECT_EQ(c.OthersEmptied, target.GridPart().GetModelCount() == 0);
        // The templates follow the pipe edition only.
        EXPECT_EQ(c.Edition == 0 ? 1 : 3, FilterTemplates.GetVariantCount());
        EXPECT_EQ(c.Edition == 0 ? 1 : 3, PatternTemplates.GetVariantCount());
        EXPECT_EQ(c.Edition == 0, Has(shell.Calls, "RestartAutoSaveTimer"));
        EXPECT_EQ(c.Edition == 0, Has(shell.Calls, "UpdateNavigationBoxes"));
        EXPECT_TRUE(Has(shell.Calls, "CloseAllChildWindows"));
        EXPECT_TRUE(Has(shell.Calls, "UpdateDocumentScenes"));
        // The view must get its document before its display is reset, and each happens once.
        EXPECT_EQ((std::vector<std::string>{"SetDocument", "ResetDisplay"}), view.Calls);
        EXPECT_EQ(static_cast<TDocument*>(&target), view.Document);
        EXPECT_EQ(std::vector<int>{0x1000}, view.Hints);
        EXPECT_FALSE(target.IsModified());
        TActionBinding binding;
        binding.SetEnabled(true);
        // The binding starts enabled, so the check proves that the update itself turns it off once
        // nothing is left to save.
        target.SaveDocumentUpdate(binding);
        EXPECT_FALSE(binding.GetEnabled());
        // The target dies at the end of this pass, so the global pointer is moved away from it
        // first.
        SetCurrentDocument(&doc);
    }
    // Later tests in the process share these templates and expect the single variant back.
    for (TElementTemplates* templates : {&FilterTemplates, &PatternTemplates})
        templates->SetVariantCount(1);
}

TEST_F(ProjectDocTest, AFittingFileCarriesItsNormAndTemperatureKindIntoThePipeline)
{
    // Values to follow through the open: the norm code arrives as NormCode and the option as
    // TypeTemp.
    fitting.NormCode = 402;
    fitting.NormOption = 2;
    // The capitals check that the extension is recognised in any case. The path reaches the reader
    // unchanged, while the later save builds its name from the stem and writes "tee.orv".
    const std::string path = Folder + "tee.ORV";
    ASSERT_TRUE(doc.Open(path.c_str()));
    EXPECT_EQ(std::vector<std::string>{path}, fittingFile.Read);
    EXPECT_TRUE(doc.HasFitting());
    EXPECT_EQ(402, doc.NormCode);
    EXPECT_EQ(2, doc.TypeTemp);
    EXPECT_STREQ(".orv", doc.GetDefaultExtension());
    EXPECT_EQ(Folder + "tee", doc.PathStem);

    // The save command then writes the fitting file under the document's name.
    doc.SetModified(1);
    doc.SaveDocumentExecute();
    EXPECT_EQ(std::vector<std::string>{Folder + "tee.orv"}, fittingFile.Written);
    EXPECT_FALSE(doc.IsModified());
}

// An unnamed fitting asks for its name; a cancel saves nothing and keeps
// the changes marked.
TEST_F(ProjectDocTest, TheSaveOfAnUnnamedFittingAsksForItsName)
{
    shell.Edition = 1;
    // An empty name plays the part of a cancelled dialog.
    shell.SaveName.clear();
    doc.Fitting = &fitting;
    doc.TGridDoc::SetPathName("");
    doc.SetUntitled();
    doc.SetModified(1);
    TActionBinding binding;
    doc.SaveDocumentUpdate(binding);
    // Being unnamed does not disable the command; the pending change is enough.
    EXPECT_TRUE(binding.GetEnabled());
    doc.SaveDocumentExecute();
    EXPECT_TRUE(fittingFile.Written.empty());
    EXPECT_TRUE(doc.IsModified());

    // The second try gets a name without an extension, which becomes "named.orv" for the file and
    // "named" for the pipeline part.
    shell.SaveName = Folder + "named";
    doc.SaveDocumentExecute();
    ASSERT_FALSE(fittingFile.Written.empty());
    EXPECT_EQ(Folder + "named.orv", fittingFile.Written.back());
    EXPECT_EQ("named", doc.PipelinePart().GetName());
    EXPECT_FALSE(doc.IsModified());
    // Enabled by hand, so that the update has something to switch off.
    binding.SetEnabled(true);
    doc.SaveDocumentUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    // A change of the pipeline part alone leaves nothing for the fitting's save.
    doc.TDocument::SetModified(1);
    doc.SaveDocumentUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    doc.SetModified(0);
    shell.SaveName.clear();
    doc.Fitting = nullptr;
}

TEST_F(ProjectDocTest, AGeometricUndoReachesTheGeometricPart)
{
    std::deque<CVector3D> corners = {CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(1, 1, 0),
                                     CVector3D(0, 1, 0)};
    ASSERT_NE(nullptr, doc.GModelPart().InsertPlate(corners));
    // The run is added after the plate, yet the record taken next is the plate's: undoing it
    // removes the plate and leaves the run.
    AddPipeRun(doc, 1, 1, 2);
    TUndoRecord* record = doc.TakeLastUndo();
    ASSERT_NE(nullptr, record);
    // Applying the undo fills this record with the way back. The test deletes the record it took
    // from the document and hands the new one over.
    auto* redo = new TUndoRecord();
    doc.ApplyUndoRecord(record, redo);
    delete record;
    doc.AddRedoRecord(redo);
    EXPECT_EQ(0, doc.GModelPart().Objects.GetCount());
    EXPECT_EQ(1, doc.GetRuns().GetCount());
}

TEST_F(ProjectDocTest, TheGlobalSceneRebuildsTheScenesOfThePartsInItsMode)
{
    FillAllParts(doc);
    TScene global;
    // The mode is set on the global scene alone; the rebuild has to carry it into the scenes of
    // all three parts.
    global.SceneMode = 3;
    RebuildDocumentScenes(doc, global);
    const TScene& pipeline = doc.PipelinePart().Scene;
    const TScene& geometric = doc.GModelPart().GetScene();
    EXPECT_EQ(3, pipeline.SceneMode);
    EXPECT_EQ(3, geometric.SceneMode);
    EXPECT_EQ(3, doc.GridPart().GridScene.SceneMode);
    EXPECT_GT(pipeline.GetItemCount(), 0);
    // One plate makes exactly one item, which also shows below whether a second rebuild added to
    // the scene.
    EXPECT_EQ(1, geometric.GetItemCount());
    // A second refresh rebuilds, it does not add.
    const int pipelineItems = pipeline.GetItemCount();
    RebuildDocumentScenes(doc, global);
    EXPECT_EQ(pipelineItems, pipeline.GetItemCount());
    EXPECT_EQ(1, geometric.GetItemCount());
}

TEST_F(ProjectDocTest, AProjectOfAllThreePartsReadsBackEqual)
{
    FillAllParts(doc);
    const std::string path = Folder + "all.kep";
    ASSERT_TRUE(doc.Save(path.c_str()));

    TProjectDoc reopened;
    // The document being opened is made current first, as the fixture has set doc.
    SetCurrentDocument(&reopened);
    ASSERT_TRUE(reopened.Open(path.c_str())) << (shell.Balloons.empty() ? "" : shell.Balloons.back());
    EXPECT_EQ(1, reopened.GetRuns().GetCount());
    EXPECT_EQ(1, reopened.GModelPart().Objects.GetCount());
    ASSERT_EQ(1, reopened.GridPart().GetModelCount());
    // The active model must be set again after reading, or the FE commands would have none to work
    // on.
    EXPECT_EQ(reopened.GridPart().GetFirstModel(), reopened.GridPart().GetActiveModel());
    // The counts above could agree while the contents differ; equal streams rule that out for
    // everything that is written.
    EXPECT_EQ(StreamImage(doc, false), StreamImage(reopened, false));
    // The plate is registered with the node graph again.
    EXPECT_EQ(doc.GModelPart().VertexSet.Count(), reopened.GModelPart().VertexSet.Count());
    SetCurrentDocument(&doc);
}

TEST_F(ProjectDocTest, AFileEndingAfterThePipelinePartEmptiesTheOtherParts)
{
    AddPipeRun(doc, 1, 1, 2);
    const std::string path = Folder + "pipe.kep";
    ASSERT_TRUE(doc.Save(path.c_str()));
    // The cut falls exactly between two parts. A file that ends there is accepted, unlike one that
    // ends inside a part.
    std::filesystem::resize_file(path, StreamImage(doc, true).size());

    TProjectDoc target;
    SetCurrentDocument(&target);
    // Filled beforehand, so that the empty parts afterwards are the work of the open and not the
    // initial state.
    FillAllParts(target);
    ASSERT_TRUE(target.Open(path.c_str())) << (shell.Balloons.empty() ? "" : shell.Balloons.back());
    EXPECT_EQ(1, target.GetRuns().GetCount());
    EXPECT_EQ(0, target.GModelPart().Objects.GetCount());
    EXPECT_EQ(0, target.GridPart().GetModelCount());
    SetCurrentDocument(&doc);
}

TEST_F(ProjectDocTest, AFailingPartRefusesTheFileAndKeepsBothParts)
{
    FillAllParts(doc);
    const std::string path = Folder + "bad.kep";
    ASSERT_TRUE(doc.Save(path.c_str()));
    // The offset at which the geometric part begins in the saved file; the damage below is placed
    // relative to it.
    const std::size_t pipelineSize = StreamImage(doc, true).size();
    const std::size_t fullSize = std::filesystem::file_size(path);
    // Read inside a lambda, so the input stream is closed before the same file is overwritten.
    const std::string good = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    // The type code takes bytes 4 to 7 after the pipeline part; the first row puts 0x63, or 99,
    // there. The string needs its explicit length 4, as it would otherwise end at the first zero
    // byte. The second row stops in the middle of that code, at byte 6, and the third lacks the
    // last three bytes of the FE part.
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        // The first object's type code is none the model knows.
        {"object type", good.substr(0, pipelineSize + 4) + std::string("\x63\0\0\0", 4) + good.substr(pipelineSize + 8)},
        {"objects cut", good.substr(0, pipelineSize + 6)},
        {"FE part cut", good.substr(0, fullSize - 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before it is opened.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Bytes;
        TProjectDoc target;
        SetCurrentDocument(&target);
        // A triangle and a box of other dimensions than those in the file, so that anything taken
        // over from the refused file would change the stream.
        std::deque<CVector3D> corners = {CVector3D(5, 5, 0), CVector3D(6, 5, 0), CVector3D(6, 6, 0)};
        ASSERT_NE(nullptr, target.GModelPart().InsertPlate(corners));
        ASSERT_TRUE(target.GridPart().BuildHexahedronBox(2, 2, 2, 2, 1, 1));
        // The state to be kept, taken whole: a part replaced before the failure was noticed would
        // show in the comparison below.
        const std::string before = StreamImage(target, false);
        shell.Balloons.clear();

        EXPECT_FALSE(target.Open(path.c_str()));
        EXPECT_FALSE(shell.Balloons.empty());
        EXPECT_EQ(before, StreamImage(target, false));
        SetCurrentDocument(&doc);
    }
}

// The user learns why the FE part was refused, not only that the file was.
TEST_F(ProjectDocTest, TheRefusalOfTheFilePassesOnWhyTheFEPartFailed)
{
    FillAllParts(doc);
    const std::string path = Folder + "stopped.kep";
    ASSERT_TRUE(doc.Save(path.c_str()));
    // The user stops the reading of the FE part's models.
    ProgressCallback = [](const char*, const char* text, std::int32_t, std::int32_t) -> std::int32_t {
        // Returns 0 for this one text and so asks for a stop there; everything else goes on with
        // 1. The parts read earlier therefore succeed and the failure arises in the FE part.
        return text == nullptr || std::string(text) != "Чтение данных подконструкции";
    };
    TProjectDoc target;
    SetCurrentDocument(&target);
    shell.Balloons.clear();
    const bool opened = target.Open(path.c_str());
    // The callback is global. It is cleared before the first check, since a failing assertion
    // would leave the test with it still set, and the next open must run unhindered.
    ProgressCallback = nullptr;
    EXPECT_FALSE(opened);
    ASSERT_FALSE(shell.Balloons.empty());
    // The reason follows the file name after a quote, a colon and a space.
    EXPECT_TEXT_EQ("Ошибка при чтении файла \"" + path + "\": Прервано по требованию", shell.Balloons.back());
    EXPECT_EQ(0, target.GridPart().GetModelCount());

    // A failure that no part explains leaves the message as it was.
    std::filesystem::resize_file(path, StreamImage(doc, true).size() + 6);
    shell.Balloons.clear();
    EXPECT_FALSE(target.Open(path.c_str()));
    ASSERT_FALSE(shell.Balloons.empty());
    EXPECT_EQ(std::string::npos, shell.Balloons.back().find("\": "));
    SetCurrentDocument(&doc);
}

} // namespace

// A second project document, as the instance the export starts, opens the
// exported elbow through its own fitting file and saves it to the same bytes.
TEST_F(ProjectDocTest, AnExportedElbowOpensInAnotherDocumentAndSavesAgain)
{
    TOrvElbow elbow;
    elbow.BendAngle = 45.0f;
    elbow.NormCode = 402;
    // A model mode of no model.
    elbow.ElbowShape = 2;
    // Two static stages and one seismic load give the file lists of different lengths, which are
    // counted after reading.
    for (int stage : {1, 2}) {
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        elbow.StaticLoads.back()->StageCode = stage;
    }
    elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(1));
    const std::string path = Folder + "bend.orv";
    ASSERT_TRUE(WriteFittingFile(path, elbow));

    // This document keeps its own fitting file in place of the fixture's fake, so the bytes on
    // disk are really parsed.
    TProjectDoc second;
    ASSERT_TRUE(second.Open(path.c_str()));
    ASSERT_TRUE(second.HasFitting());
    // The reader has to choose the type from the file; a fitting of another kind would fail here.
    auto* read = dynamic_cast<TOrvElbow*>(second.Fitting);
    ASSERT_NE(nullptr, read);
    EXPECT_FLOAT_EQ(45.0f, read->BendAngle);
    EXPECT_EQ(2u, read->StaticLoads.size());
    EXPECT_EQ(1u, read->SeismicLoads.size());
    EXPECT_EQ(402, second.NormCode);
    // Model mode 2 has no model: the warning, and no model.
    ASSERT_FALSE(shell.Balloons.empty());
    EXPECT_TEXT_EQ("Не удалось сгенерировать модель с заданными параметрами!", shell.Balloons.back());
    EXPECT_EQ(0, second.GridPart().GetModelCount());
    TActionBinding binding;
    second.UpdateCalcParametersAction(binding);
    // The caption names the elbow, so the command follows the type of the fitting even though no
    // model was generated.
    EXPECT_TEXT_EQ("Параметры модели отвода...", binding.GetCaption());

    const std::string saved = Folder + "saved.orv";
    ASSERT_TRUE(second.Save(saved.c_str()));
    std::ifstream a(path, std::ios::binary), b(saved, std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string again((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    // Equal bytes show that the read lost nothing that the writer puts into the file.
    EXPECT_EQ(first, again);
    second.GridPart().DeleteContents();
}

namespace {
// «Открыть…» of a file that cannot be read in the structures edition: the
// message names the file and the reason, and the open model stays with its
// name, its fitting and its view.
TEST_F(ProjectDocTest, AFailedOpenOfAnFEFileKeepsTheOpenModel)
{
    shell.Edition = 1;
    // The document's own reader takes the place of the fake, because the failure has to come from
    // parsing a real file.
    doc.FittingFile = &doc.ModelFile;
    TOrvElbow elbow;
    elbow.ElbowShape = 1; // a mitre bend of the shell form: it has models
    for (int stage : {1, 2}) {
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        elbow.StaticLoads.back()->StageCode = stage;
    }
    const std::string path = Folder + "bend.orv";
    ASSERT_TRUE(WriteFittingFile(path, elbow));
    ASSERT_TRUE(doc.Open(path.c_str()));
    ASSERT_TRUE(doc.HasFitting());
    // Kept as a pointer, together with the first model's: the same objects must survive, not equal
    // copies read again.
    TOrvElement* open = doc.Fitting;
    const int models = doc.GridPart().GetModelCount();
    CGridModel* first = doc.GridPart().GetFirstModel();
    ASSERT_GT(models, 0);
    const std::string name = doc.GetPathName();
    // Makes the next open ask about saving, and gives the check at the end a flag that must
    // survive the failure.
    doc.SetModified(1);

    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string bad = Folder + "bad.orv";
    // Half of the file is enough for its beginning to be read and for the records to run out
    // later, so the refusal comes during the reading.
    std::ofstream(bad, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    view.Calls.clear();
    shell.Calls.clear();
    shell.Questions.clear();
    // The save question comes first; "No" keeps the changes in memory.
    shell.Answers = {IDNO};
    EXPECT_FALSE(doc.Open(bad.c_str()));
    // Two entries: the question about saving, then the error message, which goes through the same
    // shell call.
    ASSERT_EQ(2u, shell.Questions.size());
    EXPECT_NE(std::string::npos, shell.Questions[0].find("Вы хотите сохранить изменения в проекте"));
    EXPECT_TEXT_EQ("Ошибка при чтении файла!\nФайл: \"" + bad + "\"\nПричина: файл кончается раньше своих записей",
                   shell.Questions[1]);
    EXPECT_EQ(open, doc.Fitting);
    EXPECT_EQ(models, doc.GridPart().GetModelCount());
    EXPECT_EQ(first, doc.GridPart().GetFirstModel());
    EXPECT_EQ(name, doc.GetPathName());
    // The answer "No" gives the changes up only if the open succeeds. As it failed, they are still
    // unsaved.
    EXPECT_TRUE(doc.IsModified());
    // Neither the windows nor the display may be reset before the new file has been read in full.
    EXPECT_FALSE(Has(shell.Calls, "CloseAllChildWindows"));
    EXPECT_FALSE(Has(view.Calls, "ResetDisplay"));

    // The same file whole opens in its place.
    shell.Answers = {IDNO};
    ASSERT_TRUE(doc.Open(path.c_str()));
    EXPECT_NE(first, doc.GridPart().GetFirstModel());
    EXPECT_EQ(models, doc.GridPart().GetModelCount());
    EXPECT_FALSE(doc.IsModified());
    doc.GridPart().DeleteContents();
}
} // namespace
