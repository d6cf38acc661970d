#pragma once
// The FE document as far as the solver runs need it: the path stem every
// solver file is named from, the models, the calculation, modal and CMS
// options, the fitting the document was built for, and the files the runs
// hand to the solver programs. Result reading and the clean-up of solver
// files are virtual, so the document kinds (and tests) give their own.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "CalcOptions.h"
#include "FEViewOptions.h"
#include "SolverMethods.h"
#include "GridDocCommandPorts.h"
#include "GridDocPorts.h"
#include "GridScene.h"
#include "SuperElementAssembly.h"

class CBaseFE;
class CGridModel;
class CMaterial;
class TOrvElement;
class TSolverFolder;

class TGridDoc {
public:
    TGridDoc() = default;
    TGridDoc(const TGridDoc&) = delete;
    TGridDoc& operator=(const TGridDoc&) = delete;
    virtual ~TGridDoc();

    // The model list; the document owns what is added.
    CGridModel* AddModel();
    void AddModel(CGridModel* model);
    CGridModel* GetFirstModel() const { return Models.empty() ? nullptr : Models.front(); }
    const std::vector<CGridModel*>& GetModels() const { return Models; }
    int GetModelCount() const { return static_cast<int>(Models.size()); }
    // Null outside 0..count-1.
    CGridModel* GetModel(int position) const;
    // The first remaining model becomes active; false outside the list.
    bool DeleteModel(int position);
    // Drops the model from the list without deleting it (its other owner
    // does); false when the list does not hold it.
    bool TakeOutModel(CGridModel* model);
    void SetActiveModel(CGridModel* model) { ActiveModel = model; }
    CGridModel* GetActiveModel() const { return ActiveModel; }
    // Numbers, links and owns every model, then resolves and aligns the
    // assemblies; false when the user cancels a linking.
    bool PrepareModels();
    // Drops the models and assemblies; options, flags and result tables stay.
    virtual void DeleteContents();
    void DeleteAssemblies();

    // Gives the material of the same number in every model the colour of
    // m; true when any changed. Throws for a number below 1.
    bool SyncMaterialColor(const CMaterial& m);
    // The element table lengths of all models, empty slots included.
    int GetElementSlotTotal() const;
    // The node and element counts of every model in the info window.
    void ShowModelInfo();
    // By extension, "cdb" (any case) through the CDB exchange; false for
    // other extensions and for a file that fails, which is reported.
    bool ImportFile(const std::string& path);
    // A new active model from the file; false, the document unchanged and
    // the file and reason reported, when it cannot be read.
    bool ImportCdb(const std::string& path);
    // A text model file in place of every model, through the solver
    // listing, which the messages panel then shows; false, the document
    // unchanged, without the listing port or when either file cannot be
    // opened. A reading stopped by a range violation or a cancel throws its
    // text; the document is unchanged then too.
    bool ImportTextModel(const std::string& path);
    // Every model replaced by the text model files, one superelement a file
    // that reads; a file that does not read is left out (its errors stand
    // in the listing). False, the document unchanged, without the listing
    // port.
    bool ImportTextModels(const std::vector<std::string>& paths);
    // A box 0..lx, 0..ly, 0..lz of nx by ny by nz cells of hexahedra (one a
    // cell), wedges (two) or tetrahedra (six) in place of every model, its
    // bottom face held and its weight the load; false, the document
    // unchanged, for a count below 1 or a cancel inside a phase. A refusal
    // at the start of a phase throws "Прервано по требованию".
    bool BuildHexahedronBox(float lx, float ly, float lz, std::int32_t nx, std::int32_t ny, std::int32_t nz);
    bool BuildWedgeBox(float lx, float ly, float lz, std::int32_t nx, std::int32_t ny, std::int32_t nz);
    bool BuildTetrahedronBox(float lx, float ly, float lz, std::int32_t nx, std::int32_t ny, std::int32_t nz);
    // A plate 0..lx, 0..ly of triangles (two a cell) or quadrilaterals of
    // thickness t; with the flag set its nodes take the two faces (-t/2 and
    // +t/2) and it has no thickness of its own. A cancel throws, the
    // document unchanged; false for a count below 1.
    bool BuildTrianglePlate(float lx, float ly, std::int32_t nx, std::int32_t ny, float t, std::uint8_t flag);
    bool BuildQuadPlate(float lx, float ly, std::int32_t nx, std::int32_t ny, float t, std::uint8_t flag);
    // A line 0..length along X of n two-node beams of a b by h rectangular
    // section, its first node held in every degree of freedom, one empty load
    // variant; false, the document unchanged, for n below 1 or a size not
    // above 0.
    bool BuildBeamLine(float length, std::int32_t n, float b, float h);
    // One CDB file a load variant of the first model, named after the path
    // without its extension; a file that cannot be written is reported and
    // answers false.
    bool ExportFile(const std::string& path);
    // What the last CDB reads and writes left out, one line an item in the
    // messages panel (a message box without one).
    void TellExchangeWarnings();
    bool IsModified() const { return Modified; }
    void SetModified(bool value) { Modified = value; }
    // The fragment picking mode: 0 none, 2 elements, 3 materials.
    std::int32_t GetFragmentMode() const { return FragmentMode; }
    void SetFragmentMode(std::int32_t mode) { FragmentMode = mode; }
    // The view options and unit choices through the element library's
    // dialog (code 10 of its packed-buffer entry); true when accepted. A
    // buffer overrun throws "Не достаточная длина буфера".
    bool EditViewOptions();

    // The document's own file (extension ".orv") through the fitting file
    // port, or the SAVE and RESUME layout without one. Saving answers false,
    // the document still modified, when the file cannot be written.
    const char* GetDefaultExtension() const { return ".orv"; }
    // Inside the project document the close is the project's own.
    virtual bool Close() { return true; }
    // Whether the open model may give way to a file: the save question, the
    // model still there; false when the user keeps it.
    virtual bool QueryClose() { return true; }
    // Empties the document for a file that was read whole; inside the
    // project document the project's own reset.
    virtual void ClearForOpen() { DeleteContents(); }
    // A file that is refused leaves the open model as it was.
    bool Open(const std::string& path);
    bool Save(const std::string& path);
    // Asks for a name and saves the model there (as ".orv"), as any save-as
    // does; inside the project document the project's own save-as, which also
    // names the windows.
    virtual bool SaveAsDialog(const char* filter);
    bool SaveCommand();
    void UpdateSaveAction(TActionBinding& binding) const { binding.SetEnabled(Modified); }
    const std::string& GetPathName() const { return PathName; }
    void SetPathName(const std::string& path);

    // The document file of SAVE and RESUME: the version word, then the body.
    // Saving answers false, and says why in `error`, when the file cannot be
    // made or written; loading answers false when it cannot be opened, is
    // short or malformed, or the user cancels.
    bool SaveModelFile(const std::string& path, std::string* error = nullptr);
    bool LoadModelFile(const std::string& path, std::string* error = nullptr);
    // The four option records, the alignment flag, the models. Writing
    // throws on a write error; reading answers false on a read error or a
    // cancel, keeping the models read before it.
    void WriteBody(std::FILE* stream, int version) const;
    bool ReadBody(std::FILE* stream, int version, std::string* error = nullptr);
    // Exchanges what the body holds (the option records, the alignment flag
    // and the models) with another document; each model follows its list.
    void SwapBody(TGridDoc& other);

    void SetChangeWord(std::int32_t word) { ChangeWord = word; }
    std::int32_t GetChangeWord() const { return ChangeWord; }

    // The solvers' table file of one model; false when the file cannot be
    // created or written, or the model cannot be written (the reason then
    // goes to the message callback). The writers store in the model only
    // the counts and words of its tables.
    bool WriteModelTables(const std::string& path, CGridModel* model);
    // The table file of every model and assembly into an open stream; false
    // on a write error or a model that cannot be written.
    bool WriteAllTables(std::FILE* stream);
    // The first model's text model file; false without a model or a file.
    bool WriteTextModel(const std::string& path) const;
    // The writers of the side files answer false when the file cannot be
    // created or written.
    bool WritePetscOptions(const std::string& path) const;
    bool WriteMethodFile(const std::string& path) const;
    // Tables 1 and 6 of the natural-frequency run, with the CMS block.
    bool WriteModalTables(const std::string& path) const;
    // The eigenproblem and CMS programs take no options file of ours.
    void WriteFormPetscOptions(const std::string&) const {}
    void WriteCmsPetscOptions(const std::string&) const {}

    // Where the writers say why a model could not be written.
    using TMessageCallback = void (*)(const char* text);
    TMessageCallback Message = nullptr;
    // Why the last table writer failed on a model; empty when it did not
    // (or only its file failed).
    std::string WriterError;
    // Why the run of the calculation options' analysis kind (every kind but
    // the modal one) would not solve the first model as it stands; empty
    // when it would. The FE window says it before any run.
    std::string RunRefusal() const;
    TGridDocShell* Shell = nullptr;  // not owned
    TAnsysExchange* Ansys = nullptr; // not owned
    TSolverMessages* Messages = nullptr; // not owned
    TFittingFile* FittingFile = nullptr; // not owned
    bool Modified = false;
    std::int32_t FragmentMode = 0;
    // The program-wide record, which the views, the element drawing and the
    // settings store read.
    FEViewOptions& ViewOptions = g_FEViewOptions;

    // The load-step index of result set 0 (of a fitting document: of the
    // first variant suffix that has one); false when it cannot be opened or
    // read, the step tables then empty.
    virtual bool ReadResultSteps();
    // A fitting document: its own deletion (the 35 work files of each
    // variant suffix without the fitting port); an FE model document: the
    // work files, the numbered solver files and the listed single files.
    virtual void DeleteSolverFiles();
    // A fitting document: its own deletion (the work and result files of
    // every variant suffix without the port); else the result files and,
    // by the mask, the numbered files of every superelement. Ends by telling
    // the shell, so that no view keeps showing them.
    virtual void DeleteResults(std::int32_t kinds);

    // --- result files (GridDocResults.cpp) ---
    // "<stem>_<kind>.<number>", the number padded to three digits below 100.
    std::string GetResultFileName(const char* kind, int number) const;
    // The superelement count the numbered files run over: the members of
    // every assembly, or the models without assemblies.
    int GetResultFileCount() const;
    bool HasResultFiles(std::int32_t mask) const;
    virtual bool HasResults() const;
    bool HasThermalResults() const;
    bool HasThermalDisplacements() const { return HasThermalResults(); }
    bool HasLimitLoadResults() const;
    bool HasStrainResults() const;
    bool HasPlasticStrainResults() const;
    // Whether some model holds shells, solids, beams or fluid elements.
    bool HasSpkeElements() const;
    bool HasIpkeElements() const;
    bool HasBeamElements() const;
    bool HasFluidElements() const;
    bool AnyModel(bool (CGridModel::*query)() const) const;
    // Bit 0 results, bit 5 thermal displacements.
    std::int32_t GetResultFlags() const;
    void DeleteWorkFiles();
    void DeleteResultFiles();
    bool ReadResultStepsOf(std::int32_t set);
    // The same from the result files under another stem.
    bool ReadResultStepsOf(const std::string& stem, std::int32_t set);
    bool ReadFrequencies();
    bool ReadViewResults(TGridResultView& view);
    bool ReadDisplacementResults(TGridResultView& view);
    bool ReadStressResults(TGridResultView& view);
    // With results of the flags' kinds asks before they are deleted; false
    // when the user declines, the results then kept.
    bool ConfirmDataChange(std::int32_t flags);

    // --- listings (GridDocListings.cpp) ---
    void ListElements();
    void ListNodes();
    void ListElementTypes();

    // The tables of the last load-step index and frequency file read.
    std::vector<std::int32_t> StepNumbers;
    std::vector<float> LoadParameters;
    std::vector<float> Frequencies;
    std::int32_t GetStepCount() const { return static_cast<std::int32_t>(StepNumbers.size()); }
    std::int32_t GetFrequencyCount() const { return static_cast<std::int32_t>(Frequencies.size()); }

    // --- analysis commands (GridDocAnalysis.cpp) ---
    bool EditCalcOptions(std::uint8_t mode, bool run);
    bool EditFormOptions(std::uint8_t mode, bool run);
    bool EditDynOptions(std::uint8_t mode, bool run);
    bool EditSeismOptions(std::uint8_t mode, bool run);
    bool EditCalcParameters();
    void RunStaticAnalysis();
    void RunModalAnalysis();
    void RunDynamicAnalysis();
    void RunVibrationAnalysis();
    void RunSeismicAnalysis();
    void DeleteResultsCommand();
    void ShowSuperElementList() { ShowList(0); }
    void ShowElementTypeList() { ShowList(1); }
    void ShowMaterialList() { ShowList(2); }
    void ShowSectionList() { ShowList(3); }
    void ShowLoadVariantList() { ShowList(4); }
    void PackNodeNumbers();
    void PackElementNumbers() {}
    void PackMaterialNumbers() {}
    void RenumberNodesRCM();
    void ShuffleNodeNumbers();
    void GenerateIsoBox();
    void GeneratePlate();
    // The line of beams of the window's first count and its three sizes
    // (length, width and height of the section).
    void GenerateBeam();
    void UpdateCalcParametersAction(TActionBinding& binding) const;
    void UpdateRunAction(TActionBinding& binding) const;
    void UpdateModelAction(TActionBinding& binding) const { binding.SetEnabled(ActiveModel != nullptr); }
    void UpdateModelInfoAction(TActionBinding& binding) const { binding.SetEnabled(!Models.empty()); }
    // The dynamic, vibration and seismic runs: the chain does not solve a
    // fitting's models for them, so for a fitting they are off rather than
    // ending in a failed run. The modal run takes a fitting's first model.
    // Without a model there is nothing to run: off, as the static run is,
    // rather than a parameter window and a name window before a refusal.
    void UpdateModelDynamicsAction(TActionBinding& binding) const
    {
        binding.SetEnabled(Fitting == nullptr && !Models.empty());
    }
    void UpdateModelFormAction(TActionBinding& binding) const { binding.SetEnabled(!Models.empty()); }
    // The test-model formers replace the document's models, which a
    // fitting's models are: off while a fitting is loaded.
    void UpdateGenerationAction(TActionBinding& binding) const { binding.SetEnabled(Fitting == nullptr); }
    void UpdateMatAttribAction(TActionBinding& binding) const { binding.SetEnabled(false); }
    void UpdateDeleteResultsAction(TActionBinding& binding) const { binding.SetEnabled(HasResults()); }
    void UpdateExportResultsAction(TActionBinding& binding) const;

    TGridCommandWindows* Windows = nullptr; // not owned
    TGridFittingPort* FittingPort = nullptr; // not owned
    TFittingReports* Reports = nullptr; // not owned

    // --- fitting reports (GridDocReports.cpp) ---
    // Analysis kinds other than 7: the settings offered, "<stem>.report"
    // written and shown; false without the port, for kind 7 or when the
    // file cannot be written.
    bool ShowStrengthReport();
    // Kind 7: "<stem>_limitload.txt" shown when it exists and is readable.
    bool ShowLimitLoadReport();
    // The report command of a fitting model: the limit-load report for kind
    // 7, else the strength report; enabled while a fitting model is loaded
    // and the reports can be shown.
    void ReportExecute();
    void ReportUpdate(TActionBinding& binding) const;
    // The fitting's kind commands and its deletion, through the port; a
    // kind's action is checked while the fitting is of that kind.
    void FittingKindExecute(int kind, std::int32_t jointType);
    void FittingKindUpdate(TActionBinding& binding, int kind, std::int32_t jointType) const;
    void DeleteElementExecute();
    // The limit-load graphs (kind 1 to 4), while a limit-load run has its file.
    void LimitLoadGraphExecute(int kind);
    void LimitLoadGraphUpdate(TActionBinding& binding) const;
    void DeleteElementUpdate(TActionBinding& binding) const { binding.SetEnabled(Fitting != nullptr); }
    // The document's own scene; a test may put another in its place.
    TGridScene GridScene{this};
    TGridScenePort* Scene = &GridScene; // not owned

    // The full path of the document without its extension.
    std::string PathStem;
    TOrvElement* Fitting = nullptr; // not owned
    CCalcOptions CalcOptions;
    CFormOptions FormOptions;
    CDynOptions DynOptions;
    CSeismOptions SeismOptions;
    std::int32_t FileVersion = 202411;
    std::int32_t AlignmentFlag = 1;
    CRingList<CSuperElementAssembly> Assemblies; // owned
    // The plastic run of a fitting: 1 first autofrettage phase, 3 second.
    std::int32_t AutofrettageStage = 0;
    std::int32_t ChangeWord = 0;

protected:
    std::vector<CGridModel*> Models; // owned
    CGridModel* ActiveModel = nullptr;
    std::string PathName;

private:
    // A failed file command: in the messages panel, or a message box
    // without one.
    void ReportFileFailure(const std::string& text);
    bool WriteModelBlock(std::FILE* stream, CGridModel& model);
    void ShowList(int mode);
    bool AskToDeleteResults(const char* text);
    void DeleteResultsOf(std::int32_t kinds);
    void RunWithKind(std::int32_t kind, const char* filter);
    void DeleteWorkFilesIn(TSolverFolder& folder) const;
    void RunAfterStep(bool (TGridDoc::*step)(std::uint8_t, bool), std::int32_t kind);
    void UpdateFittingAction(TActionBinding& binding, const char* plain, const char* const fitting[7],
                             const char* tail) const;
};

// The result suffixes a run of the FE programs leaves after a prefix.
extern const char* const GridResultSuffixes[6];
