#pragma once
// The pipeline document: the pipeline model and a document in one object,
// with the selection lists, the detail-selection settings and the scene. It
// opens, checks and saves projects, knows the result sets beside them and
// offers the model services. Definitions are split by concern:
// PipelineDoc.cpp (file work), PipelineDocSelection.cpp,
// PipelineDocCheck.cpp (input check), PipelineDocResults.cpp,
// PipelineDocModel.cpp (model services), PipelineDocFilter.cpp.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandDialogs.h"
#include "DetailSelectionSettings.h"
#include "Document.h"
#include "FittingFile.h"
#include "DocumentGlobals.h"
#include "ElementList.h"
#include "ModelDocument.h"
#include "Pipeline.h"
#include "PipelineScene.h"
#include "SelectionList.h"
#include "Vector3D.h"

class TActionBinding;
enum class TModelDataCommand;
enum class TCalcParamWindow;
class TElbow;
class TElement;
class TLoadVariant;
class TPart;
class TSegment;
class TSection;
class TSuperElement;
class TVibrAssessment;
class TSupport;
class TOrvElement;
class TOpenGLView;
enum class TFittingExportKind : int;

// The release in which projects are saved.
inline constexpr int CurrentProjectRelease = 202505;

class TPipelineDoc : public TPipeline, public virtual TDocument, public TModelDocument {
public:
    TPipelineDoc();
    ~TPipelineDoc() override;

    using TDocument::SetModified;
    void SetModified(bool value) override { TDocument::SetModified(value); }

    // --- file work (PipelineDoc.cpp) ---
    void DeleteContents() override;
    // Replaces the document by the project file; any error empties it and
    // is shown in an error balloon (false).
    bool OpenFile(const char* path);
    bool SaveFile(const char* path) { return SaveFile(path, CurrentProjectRelease); }
    // Writer errors are shown in an error balloon (false); the document and
    // the previous file then stay as they were.
    bool SaveFile(const char* path, int release);
    bool QueryFlag(void* argument) override;
    const char* GetDefaultExtension() const override { return ".kep"; }
    bool SaveAs(const char* filter);
    bool NewDocument() override;
    // The steps of every new document: no listing, child windows, contents or
    // name; the main project view, answered, shows it afresh.
    TOpenGLView* ClearForNewDocument();
    // A new pipeline's templates and the shell's panels, timer and boxes.
    void RefreshAfterNewPipeline();
    bool Open(const char* path) override { return OpenFile(path); }
    bool Save(const char* path) override { return SaveFile(path); }
    bool SaveInVersion(const char* path, int release) override { return SaveFile(path, release); }
    bool SaveAsDialog(const char* filter) override;
    // Runs without sections are removed and listed in the messages panel.
    bool RemoveFaultyRuns();
    // Processes the runs with a fresh listing, shown when it found faults.
    bool ProcessRunsWithListing();
    // The listing of the project (GetSolverListingName).
    std::string GetListingName() const;

    // File actions of the project window: execute and update pairs; the
    // project document routes them.
    virtual void OpenDocumentExecute();
    virtual void OpenDocumentUpdate(TActionBinding& binding);
    virtual void SaveDocumentExecute();
    virtual void SaveDocumentUpdate(TActionBinding& binding);
    void SaveDocumentAsExecute();
    void SaveDocumentAsUpdate(TActionBinding& binding);
    virtual void OptionsExecute();
    virtual void OptionsUpdate(TActionBinding& binding);
    void NewDocumentExecute();
    void NewDocumentUpdate(TActionBinding& binding);
    void OptionsCommand();

    // --- selection (PipelineDocSelection.cpp) ---
    TSuperElement* GetCurrentRun() const { return SelectedRuns.Last(); }
    TSegment* GetCurrentSegment() const { return SelectedSegments.Last(); }
    TSection* GetCurrentSection() const { return SelectedSections.Last(); }
    // The support a section carries; an elbow's middle point without one of
    // its own carries the first support of the section the elbow starts at,
    // which a click on that support makes current.
    TSupport* FindSectionSupport(const TSection* section) const;
    bool IsRunSelected(const TSuperElement* run) const { return SelectedRuns.Contains(run); }
    // Listed once and marked selected; an object listed already does not
    // become the current one.
    void SelectRun(TSuperElement* run);
    void SelectElement(TElement* element);
    void SelectSegment(TSegment* segment);
    // Also selects the elements attached at it (at its node when it has one).
    void SelectSection(TSection* section);
    // Unlisted and unmarked, also when it was not listed.
    void DeselectRun(TSuperElement* run);
    void DeselectElement(TElement* element);
    void DeselectSegment(TSegment* segment);
    void DeselectSection(TSection* section);
    void ClearElementSelection();
    void ClearRunSelection();
    void ClearSegmentSelection();
    void ClearSectionSelection();
    // All four lists, then the navigation boxes.
    void ClearSelection();
    // The only entry of the section list, flags untouched.
    void SetCurrentSection(TSection* section);
    // The current run's section at the signed index (~i: the middle section
    // of the elbow of segment i); nothing for 0x7FFFFFFF or without a run.
    void SetCurrentSectionIndex(std::int32_t index);

    // Queries of the commands' update operations.
    // One run and one inner section without a flange joint, valve middle or
    // tee stub leg.
    bool CanInsertNodeAtCurrentSection() const;
    // Some selected section's node may go (CanDeleteNode).
    bool CanDeleteNodeAtSelectedSections() const;
    bool CanInsertAtSelectedSection(float length) const;
    // The current section's distance within the current segment plus the
    // value; the value itself without either.
    float GetCurrentSectionDistance(float value, bool withArms) const;
    // The current section ends its run at a tee junction (a skew one too
    // under the norms that accept it); false without a current section.
    bool CanPlaceTeeAtCurrentSection() const;
    // The same for a tee detail: under the other norms the main line's
    // first end piece at the node must be a pipe.
    bool CanInsertTeeAtCurrentSection() const;
    bool SelectedSectionsShareOneNode() const;
    std::int32_t GetNodeAtCurrentRunEnd() const;
    bool AnySelectedSectionAtNode() const;
    bool IsCurrentNodeWithinExtNodes() const;
    // 0: material density, 1: product density; over the selected pipes
    // (elbows only with the flag). 0x7FFFFFFF's float when they differ, -1
    // when there is none.
    float GetSelectedPipesDensity(int which, bool elbowsOnly) const;
    // The selected elbows' common outer diameter and wall (of the pipe they
    // join) and bend angle in degrees into the record; 0 where they differ.
    void GetSelectedElbowsData(TElbow& record) const;
    bool SelectedSegmentsFormChain() const;
    bool SelectionHasPlainSegment() const;
    bool IsFlangeInsertAllowed() const { return true; }
    int CountSelectedElementsOfKind(int kind) const;
    bool AnySelectedElementOfKind(int kind) const { return CountSelectedElementsOfKind(kind) > 0; }
    void HideAllSegments();
    // Answers whether a segment was hidden.
    bool ShowAllSegments();
    void InvertVisibility();

    const TSelectionList<TSuperElement>& GetSelectedRuns() const { return SelectedRuns; }
    const TSelectionList<TElement>& GetSelectedElements() const { return SelectedElements; }
    const TSelectionList<TSegment>& GetSelectedSegments() const { return SelectedSegments; }
    const TSelectionList<TSection>& GetSelectedSections() const { return SelectedSections; }
    // While the view measures, the section list holds its points: appended
    // without selecting them, repeats allowed.
    void AppendMeasurePoint(TSection* section) { SelectedSections.AppendAgain(section); }
    void DropOldestMeasurePoint() { SelectedSections.RemoveFirst(); }
    std::int32_t GetSelectedElementCount() const { return SelectedElements.GetCount(); }

    // Segments shown or hidden by the filter set (visibility mode); answers
    // whether anything changed, and then clears the selection and marks the
    // document modified.
    bool ShowByFilter(const class TElementTemplates& filterSet, int mode);
    // Visible segments, runs and elements selected or deselected by the
    // filter; whether anything changed.
    bool SelectByFilter(int mode);
    // The fragment window's commands 0 to 3: its criteria (those of the
    // element templates) on the segments' visibility, or on the selection,
    // with the command as combine mode.
    bool FilterFragmentVisibility(const class TElementTemplates& criteria, int mode)
    {
        return ShowByFilter(criteria, mode);
    }
    bool FilterFragmentSelection(int mode) { return SelectByFilter(mode); }

    // --- input check (PipelineDocCheck.cpp) ---
    // Appends the check for the analysis kind (1 static ... 5 dynamics) to
    // the listing; false when it found errors or the listing cannot be opened.
    bool RunInputCheck(const char* listingPath, int kind);
    bool CheckInputData(std::FILE* file, int kind);

    // --- data check (PipelineDocDataCheck.cpp), detail selection records
    // (PipelineDocDetailRecords.cpp), CAD export (PipelineDocExport.cpp) ---
    // "Проверка данных": the input check and the flange check into a fresh
    // listing, shown in the messages panel.
    void CheckData();
    void CheckDataUpdate(TActionBinding& binding);
    // Appends the flange library's check of every described flange joint;
    // true when every joint passed.
    bool RunFlangeCheck(const char* listingPath);
    // The project records of the detail program's input after its head;
    // false when a run's writer failed.
    bool WriteDetailSelectionData(std::FILE* file, const struct TDetailSelectionSettings& settings);
    // Some run carries a soil element of the model kind.
    bool HasSoilElements(int kind) const;
    // Saves a temporary project and has the CAD converter write the target.
    bool Export(const char* path) override;
    // The converter's file name beside the program.
    static const char* const ConverterName;
    // Where the export looks for the converter (empty: the program's own folder).
    std::string ConverterFolder;

    // --- result sets (PipelineDocResults.cpp) ---
    bool HasAnyResults() const;
    // The natural frequencies (Hz, by mode) of the loaded modal results;
    // false without modal results.
    bool GetLoadedFrequencies(std::vector<float>& frequencies) const;
    void DestroyAllResults();
    // Loads every set whose files lie beside the project; kind 1, 3 or 5
    // also wants that kind's listing report.
    void LoadResults(int kind);
    void ReloadModeResults();
    // The run step of the analysis commands (PipelineDocAnalysis.cpp): the
    // monitor of the kind runs the analysis; on its mrOk the acceptance step
    // and LoadResults (resultKind) follow, after input errors (888) the
    // listing is shown. A result file that cannot be read is shown in an
    // error balloon. Answers the run's exit code.
    // The spring offer of the static command runs in loaded, after LoadResults.
    unsigned RunAnalysisMonitor(int kind, int resultKind, const std::function<void()>& accept = {},
                                const std::function<void()>& loaded = {});

    // --- analysis commands (PipelineDocAnalysis.cpp): execute and update
    // pairs; every update enables while the model has runs ---
    void RunDetailSizing();
    void RunDetailSizingUpdate(TActionBinding& binding) { AnalysisUpdate(binding); }
    void RunStaticAnalysis();
    void RunStaticAnalysisUpdate(TActionBinding& binding) { AnalysisUpdate(binding); }
    void RunModalAnalysis();
    void RunModalAnalysisUpdate(TActionBinding& binding) { AnalysisUpdate(binding); }
    void RunSeismicAnalysis();
    void RunSeismicAnalysisUpdate(TActionBinding& binding) { AnalysisUpdate(binding); }
    void RunVibrationAnalysis();
    void RunVibrationAnalysisUpdate(TActionBinding& binding) { AnalysisUpdate(binding); }
    void RunDynamicAnalysis();
    void RunDynamicAnalysisUpdate(TActionBinding& binding) { AnalysisUpdate(binding); }
    // After a static run of a selection kind: the spring dialog and the report.
    void OfferSpringSelection();
    // The chosen spring values from ".apu" into the springs (mode bit 1
    // stiffnesses, bit 2 loads), listed in a "Подбор пружин" window. A run
    // or spring the model lacks throws its text; what was done stays.
    void ReportSpringSelection(int mode);
    // ".ite" into the readable ".iterout" (PipelineDocConvergence.cpp); false
    // when there is no ".ite", the user declined a large one or a read failed.
    bool BuildConvergenceProtocol();

    // --- result reports, protocols and exceedance lists (PipelineDocReports.cpp) ---
    // True when the modes results are loaded; else the warning balloon
    // (the text, or the default one when null) and false.
    bool RequireModalResults(const char* text = nullptr);
    void ShowSummaryTables(int kind);
    void ShowProtocol(const char* extension, const char* caption);
    // Result set 1 static, 3 seismic, 5 dynamics, 6 static plus seismic.
    void ShowExceedances(int resultSet);
    void ShowVibrationExceedances();
    void ReportStac() { ShowSummaryTables(1); }
    void ReportStacUpdate(TActionBinding& binding);
    void ReportForm() { ShowSummaryTables(2); }
    void ReportFormUpdate(TActionBinding& binding);
    void ReportSeism() { ShowSummaryTables(3); }
    void ReportSeismUpdate(TActionBinding& binding);
    void ReportVibr() { ShowSummaryTables(4); }
    void ReportVibrUpdate(TActionBinding& binding);
    void ReportDyn() { ShowSummaryTables(5); }
    void ReportDynUpdate(TActionBinding& binding);
    void ReportUser() { ShowSummaryTables(6); }
    void ReportUserUpdate(TActionBinding& binding);
    void ProtocolStac() { ShowProtocol(".prtc", "Протокол расчёта (СТАЦ)"); }
    void ProtocolStacUpdate(TActionBinding& binding) { ProtocolUpdate(binding, ".prtc"); }
    void ProtocolForm() { ShowProtocol(".prtf", "Протокол расчёта (ФОРМ)"); }
    void ProtocolFormUpdate(TActionBinding& binding) { ProtocolUpdate(binding, ".prtf"); }
    void ProtocolSeism() { ShowProtocol(".prts", "Протокол расчёта (СЕЙСМ)"); }
    void ProtocolSeismUpdate(TActionBinding& binding) { ProtocolUpdate(binding, ".prts"); }
    void ProtocolVibr() { ShowProtocol(".prtv", "Протокол расчёта (ВИБР)"); }
    void ProtocolVibrUpdate(TActionBinding& binding) { ProtocolUpdate(binding, ".prtv"); }
    void ProtocolDyn() { ShowProtocol(".prtd", "Протокол расчёта (ДИН)"); }
    void ProtocolDynUpdate(TActionBinding& binding) { ProtocolUpdate(binding, ".prtd"); }
    void ProtocolConvergence() { ShowProtocol(".iterout", "Протокол сходимости"); }
    void ProtocolConvergenceUpdate(TActionBinding& binding) { ProtocolUpdate(binding, ".ite"); }
    void PrevStac() { ShowExceedances(1); }
    void PrevStacUpdate(TActionBinding& binding);
    void PrevSeism() { ShowExceedances(3); }
    void PrevSeismUpdate(TActionBinding& binding);
    void PrevMGS() { ShowExceedances(6); }
    void PrevMGSUpdate(TActionBinding& binding);
    void PrevVibr() { ShowVibrationExceedances(); }
    void PrevVibrUpdate(TActionBinding& binding) { ProtocolUpdate(binding, ".prv"); }
    void PrevDyn() { ShowExceedances(5); }
    void PrevDynUpdate(TActionBinding& binding);
    bool HasStaticResultFile() const;
    bool HasModeResultFiles() const;
    bool HasSeismicResultFile() const;
    bool HasVibrationResultFile() const;
    bool HasDynamicResultFile() const;

    // Deletes the result files of every analysis in the bit set, each made
    // writable first; nothing for an untitled project.
    void DeleteResultFiles(int analyses) const;
    // Discards the loaded results of the analyses (asking first when ask is
    // set and some are loaded); false when the user refused.
    bool DiscardResults(int analyses, bool ask) override;

    // --- view notices (PipelineDocViews.cpp) ---
    // Every pipeline view of the main window's children, last child first.
    void UpdateAllViews(int hint, int argument) override;

    // --- undo (PipelineDocUndo.cpp) ---
    // Entries of every kind; the inverse goes into redo when given.
    bool ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo) override;
    void Undo();
    void UndoUpdate(TActionBinding& binding);
    void Redo();
    void RedoUpdate(TActionBinding& binding);
    // The frame of an editing command: results of the analyses discarded
    // (asking), a record with the caption handed to the undo list, then the
    // change. A text thrown by the change is shown in an error balloon and
    // the record stays in the undo list with what it holds, so Undo restores
    // the model. False when the user refused or the change threw.
    // Tests shared by the update operations of the editing commands: the
    // active project view is a pipeline view; and its edit mode is not 5.
    bool IsPipelineViewActive() const;
    bool IsEditingAllowed() const;
    bool RunEditStep(const char* caption, int analyses, const std::function<void(TUndoRecord&)>& change);

    // --- property edits (PipelineDocProperties.cpp) ---
    // The step is named "Редактирование свойств" unless unnamed is set.
    bool ApplyElementProperties(TElement* templ, int analyses, bool unnamed = false);
    bool ApplySegmentProperties(TElement* templ, int analyses);

    // --- run commands (PipelineDocRuns.cpp) ---
    void DeleteSelectedRuns();
    void ReverseCurrentRun();
    bool ReverseSelectedRuns(TUndoRecord* undo);
    TSuperElement* AddRunDialog();
    // Inserted after the run at position (0-based row; 0 puts it first).
    TSuperElement* AddRun(std::int32_t startNode, std::int32_t endNode, std::int32_t position, bool withBreak,
                          float x, float y, float z);

    // --- selection and visibility commands (PipelineDocSelectCmds.cpp) ---
    // Modes: 1 add, 2 remove, 3 toggle, 4 replace.
    int SelectAt(TSegment* segment, std::int32_t sectionIndex, int mode);
    void SelectRunItem(TSuperElement* run, std::int32_t sectionIndex, int mode);
    void ToggleItemSelection(TElement* element, int mode);
    void SelectAllSegments(int clearRuns);
    // Flips the selection of the run's visible segments (changed is set when
    // there is one); whether any became selected.
    bool InvertVisibleSegments(TSuperElement* run, bool& changed);
    void InvertSegmentSelection(int deselectRuns);
    void SelectAll(int markRuns);
    void InvertSelection(int markRuns);
    void SelectAllSections();
    void InvertSectionSelection();
    void ShowAll();
    void ShowNeighbours();
    void HideSelected();
    void ShowOnlySelected();

    // --- model services (PipelineDocModel.cpp) ---
    TLoadVariant* AddLoadVariant(const char* name, std::int32_t source, TUndoRecord* undo);
    void DeleteLoadVariant(TLoadVariant* variant, TUndoRecord* undo);
    TPart* AddPart(const char* name);
    void FillPartFromVisible(TPart* part);
    // False, with nothing moved, where the section (at a node: every run end
    // there) cannot take the point; apply false only tries.
    bool MoveSection(TSection* section, const CVector3D& point, TUndoRecord* undo, bool apply = true);
    void MoveModel(float dx, float dy, float dz);
    // Every run reachable from the node through shared nodes, each once.
    void CollectConnectedRuns(std::int32_t node, std::vector<TSuperElement*>& list) const;
    void SetNodeMarker(std::int32_t node, const char* text);
    bool SyncTeeRunSizes();
    // The segment and every later segment of its run but the elbows turned in
    // plan by the angle (radians): plan lengths and dz kept, dx and dy rounded
    // to 2 decimals.
    void RotateSegmentsInPlan(TSegment* first, float angle, TUndoRecord* undo);

    // --- segment, section and bulk commands (PipelineDocSegments.cpp,
    // PipelineDocSections.cpp, PipelineDocBulk.cpp) ---
    // The add family: a new leg before the current segment when its start
    // is the current section, else after it, carrying the new segment.
    void AddPipe();
    void AddReducer();
    void AddValve();
    void AddCompensator();
    void AddNkolc();
    void AddRigid();
    // The cut-in family: the template centred on the current section of a
    // straight pipe; a cut that does not fit changes nothing.
    void CutInReducer(const class TReducer& templ);
    void CutInValve(const class TArmature& templ);
    void CutInCompensator(const class TCompense& templ);
    bool CanInsertElbowAtSelection(const class TElbow* templ) const;
    // The fresh segment takes the current one's place; false when refused.
    bool ReplaceSegment(TSegment* replacement);
    void DeleteDetail();
    bool CanDeleteDetail() const;
    // Takes the node's first tee off, recorded; a tee detail gives its stubs
    // back to the pipes around it first.
    void RemoveTeeOfNode(std::int32_t node, TUndoRecord& record);
    // Section and node commands (PipelineDocSections.cpp); with apply
    // false InsertNodeAtCrossing only answers whether it can.
    bool InsertNodeAtCrossing(bool apply);
    void AddOffsets(float distance, bool fromBend, int count);
    void DeleteSection();
    bool CanDeleteSection() const;
    void SplitSegment();
    void AddNode(std::int32_t node);
    void AddNodes();
    bool CanAddNodes() const;
    // The current section along its leg by the distance.
    void MoveSection(float distance);
    bool AddCaps();
    bool DeleteElementsOfKind(int kind);
    bool HasElementOfKindAtSelection(int kind) const;
    // Bulk segment properties (PipelineDocBulk.cpp). Densities in t/m3,
    // weights per length in kN/m, masses in kg; 0x7FFFFFFF's float when the
    // selected values differ.
    void ApplyDensity(int mode, float density, bool elbows);
    void ApplyPipeInsulation(bool elbows);
    void ApplyReducerInsulation();
    float GetElbowMass() const;
    float SetElbowMass(float mass);
    float GetWeightPerLength(bool elbows) const;
    // Soils and stiffening rings on the selection, one undo step each;
    // false when the user keeps the results.
    bool AddSoil(const TSegment* templ);
    bool DeleteSoil(const TSegment* templ);
    bool AddRings();
    bool DeleteRings();
    bool SetDetailLength(float length);
    bool CanSetDetailLength(float length) const;
    void ScaleDetails(float factor);
    // Element deletion and support placement (PipelineDocElements.cpp);
    // actions are deleted by index, outside the undo list.
    bool DeleteSelectedSupports();
    bool CanDeleteSupports() const;
    void DeleteSelectedElements();
    bool HasSelectedElements() const;
    // Clones at the selected sections as one step; a support (or an element
    // of the template's kind) already at a place is replaced.
    bool PlaceSupportTemplate(const TElement& templ);
    bool DeleteVibrAction(std::int32_t index);
    bool DeleteDynAction(std::int32_t index);
    // Extra sections (PipelineDocExtraSections.cpp): over the given runs
    // when the settings ask for the selected ones, else over every run.
    bool AddExtraSections(const std::vector<TSuperElement*>& runs, const TExtraSectionSettings& settings);
    void UpdateMainCaption();
    // Automatic mass placement (PipelineDocMasses.cpp). The placement
    // program is looked for in MassProgramFolder (empty: the program's own).
    void PlaceMassesAuto();
    void RemoveMasses();
    bool CanRemoveMasses() const;
    bool RunMassPlacementProgram(TUndoRecord* record);
    // Every place checked before the first change: false, nothing changed,
    // for a run or section the model does not have.
    bool ApplyMassPlacement(const std::vector<struct TMassPlacementBlock>& blocks, TUndoRecord* record);
    std::string MassProgramFolder;
    // Model data commands (PipelineDocModelData.cpp).
    void EditCommonData();
    void InsertSectionsAuto();
    void RemoveAutoSections();
    bool CanRemoveAutoSections() const;
    void ShowSelectedWeight();
    // kN over the selected segments for the current load variant; "Нарушение
    // дипазона" when a segment has no record of it.
    float GetSelectedWeight(const struct TIndWeightDlgData& options) const;
    // The commands that only open the shell's dialog and refresh after it
    // (PipelineDocDataDialogs.cpp); RenumberCuthillMcKee does nothing.
    void EditMaterials();
    void EditNkolcSort();
    void EditLoadVariants();
    void EditLoadCombinations();
    void EditSeismAffects();
    void EditVibrAffects();
    void EditDynAffects();
    void EditTHistories();
    void EditGrounds();
    void EditMSEs();
    void EditOutMSEs();
    void EditComponents();
    void EditRazbivki();
    void ShowSourceTable();
    void RenumberCuthillMcKee();
    void ModelDataUpdate(TModelDataCommand command, TActionBinding& binding) const;
    // --- end of segment, section and bulk commands ---

    // --- run motion and node commands (PipelineDocRunMotion.cpp,
    // PipelineDocNodeCmds.cpp): execute and update pairs ---
    void ReverseSelectedRunsCommand();
    void ReverseSelectedRunsCommandUpdate(TActionBinding& binding);
    void MoveSelectedRuns();
    void MoveSelectedRunsUpdate(TActionBinding& binding) { RunMotionUpdate(binding); }
    void RotateSelectedRuns();
    void RotateSelectedRunsUpdate(TActionBinding& binding) { RunMotionUpdate(binding); }
    void ReflectSelectedRuns();
    void ReflectSelectedRunsUpdate(TActionBinding& binding) { RunMotionUpdate(binding); }
    void SetSectionCoordinates();
    void SetSectionCoordinatesUpdate(TActionBinding& binding);
    void DetachRunEnd();
    void DetachRunEndUpdate(TActionBinding& binding);
    void InsertNumberedNode();
    void InsertNumberedNodeUpdate(TActionBinding& binding);
    void InsertNodes();
    void InsertNodesUpdate(TActionBinding& binding);
    void DeleteSelectedNodes();
    void DeleteSelectedNodesUpdate(TActionBinding& binding);
    using TPipeline::RenumberNode;
    void RenumberNode();
    void RenumberNodeUpdate(TActionBinding& binding);
    void MakeNodeInternal();
    void MakeNodeInternalUpdate(TActionBinding& binding);
    void CutInNode();
    void CutInNodeUpdate(TActionBinding& binding);
    // Exactly two run ends at the node, and no tee, vessel or cap on it.
    bool CanDeleteNode(std::int32_t node) const;
    // --- end of run motion and node commands ---

    // --- tee, vessel and cap commands (PipelineDocTeeCmds.cpp) ---
    void SetTeeAtNode();
    void SetTeeAtNodeUpdate(TActionBinding& binding);
    void InsertTees();
    void InsertTeesUpdate(TActionBinding& binding);
    void SetBranchCutInAtNode();
    void SetBranchCutInAtNodeUpdate(TActionBinding& binding);
    void SetVesselAtNode();
    void SetVesselAtNodeUpdate(TActionBinding& binding);
    void AddCapsCommand();
    void AddCapsCommandUpdate(TActionBinding& binding);
    void RemoveNodeFittings();
    void RemoveNodeFittingsUpdate(TActionBinding& binding);
    // The tee junction as a matrix superelement (hidden); the branch's first
    // piece, up to the main pipe's surface, made a rigid element.
    void InsertTeeSuperelement();
    void InsertTeeSuperelementUpdate(TActionBinding& binding);
    void ShiftBranchAtNode();
    void ShiftBranchAtNodeUpdate(TActionBinding& binding);
    // The current run's start node when the current section is its first,
    // else its end node; 0 without a current run.
    std::int32_t GetNodeOfSelectedRunEnd() const;
    // The section ends its run at a tee junction (a skew one too under the
    // norms that accept it).
    bool CanCarryTee(const TSection* section) const;
    using TPipeline::GetOrCreateNode;
    // --- end of tee, vessel and cap commands ---

    // --- fitting insertion from suitable fittings (PipelineDocFittingCmds.cpp) ---
    void InsertElbows();
    void InsertElbowsUpdate(TActionBinding& binding);
    void AddReducerCommand();
    void AddReducerCommandUpdate(TActionBinding& binding) { AddFittingUpdate(binding); }
    void CutInReducerCommand();
    void CutInReducerCommandUpdate(TActionBinding& binding) { CutInFittingUpdate(binding); }
    void AddValveCommand() { AddValve(); }
    void AddValveCommandUpdate(TActionBinding& binding) { AddFittingUpdate(binding); }
    void CutInValveCommand();
    void CutInValveCommandUpdate(TActionBinding& binding) { CutInFittingUpdate(binding); }
    void AddExpansionJointCommand() { AddCompensator(); }
    void AddExpansionJointCommandUpdate(TActionBinding& binding) { AddFittingUpdate(binding); }
    void CutInExpansionJointCommand();
    void CutInExpansionJointCommandUpdate(TActionBinding& binding) { CutInFittingUpdate(binding); }
    void AddNonCircularSectionCommand() { AddNkolc(); }
    void AddNonCircularSectionCommandUpdate(TActionBinding& binding) { AddFittingUpdate(binding); }
    void AddRigidElementCommand() { AddRigid(); }
    void AddRigidElementCommandUpdate(TActionBinding& binding) { AddFittingUpdate(binding); }
    void InsertFlanges();
    void InsertFlangesUpdate(TActionBinding& binding);
    // --- end of fitting insertion ---

    // --- result exports and local checks on results
    // (PipelineDocResultExports.cpp, PipelineDocResultChecks.cpp,
    // PipelineDocVibrStrength.cpp): execute and update pairs ---
    void ExportStaticResults();
    void ExportStaticResultsUpdate(TActionBinding& binding);
    void ExportSeismicResults();
    void ExportSeismicResultsUpdate(TActionBinding& binding);
    void ExportDynamicResults();
    void ExportDynamicResultsUpdate(TActionBinding& binding);
    void CheckFlangeJoint();
    void CheckFlangeJointUpdate(TActionBinding& binding);
    void CheckLongitudinalStability();
    void CheckLongitudinalStabilityUpdate(TActionBinding& binding);
    void ShowSectionResults();
    void ShowSectionResultsUpdate(TActionBinding& binding);
    // A current run, static results and a selected section with its index set.
    bool CanShowSectionResults();
    void CheckVibrationStrength();
    void CheckVibrationStrengthUpdate(TActionBinding& binding);
    void AssessVibrationStrengthAtSections();
    void AssessVibrationStrengthAtMeasurements();
    // --- end of result exports and local checks ---

    // --- run search and selection (PipelineDocSearchCmds.cpp), section,
    // segment and run commands (PipelineDocSegmentCmds.cpp), support
    // placement by kind (PipelineDocSupportCmds.cpp): execute and update pairs ---
    void FindRunByNodes();
    void FindRunByNodesUpdate(TActionBinding& binding);
    void SelectSameKind() { SelectAlike(false); }
    void SelectSameKindUpdate(TActionBinding& binding);
    void SelectSameData() { SelectAlike(true); }
    void SelectSameDataUpdate(TActionBinding& binding) { SelectSameKindUpdate(binding); }
    void DeleteSelectedElementsCommand() { DeleteSelectedElements(); }
    void DeleteSelectedElementsCommandUpdate(TActionBinding& binding);
    void SectionResultsUpdate(TActionBinding& binding);
    void InsertOffsets();
    void InsertOffsetsUpdate(TActionBinding& binding);
    void DeleteSelectedSection() { DeleteSection(); }
    void DeleteSelectedSectionUpdate(TActionBinding& binding);
    void MoveSelectedSection();
    void MoveSelectedSectionUpdate(TActionBinding& binding) { DeleteSelectedSectionUpdate(binding); }
    void RemoveIntermediatePoints();
    void RemoveIntermediatePointsUpdate(TActionBinding& binding);
    void DivideSelectedSegments();
    void DivideSelectedSegmentsUpdate(TActionBinding& binding);
    void AddRunCommand() { AddRunDialog(); }
    void AddRunCommandUpdate(TActionBinding& binding);
    void DeleteRuns() { DeleteSelectedRuns(); }
    void DeleteRunsUpdate(TActionBinding& binding);
    void AddPipeOrRun();
    void AddPipeOrRunUpdate(TActionBinding& binding);
    void DeleteTeeOrDetail() { DeleteDetail(); }
    void DeleteTeeOrDetailUpdate(TActionBinding& binding);
    void SplitSegmentCommand() { SplitSegment(); }
    void SplitSegmentCommandUpdate(TActionBinding& binding);
    void SetDetailLengthCommand();
    void SetDetailLengthCommandUpdate(TActionBinding& binding);
    void SetSectorCount();
    void SetSectorCountUpdate(TActionBinding& binding);
    void ScaleDetailsCommand();
    void ScaleDetailsCommandUpdate(TActionBinding& binding);
    void DeleteSupportStructure();
    void DeleteSupportStructureUpdate(TActionBinding& binding);
    // The page of the kind over a template merged from the selected supports
    // of the kind, then the placement with it.
    void EditSelectedSupports(TSupportPage page);
    // A new support of the kind at every target section within the external
    // node limit, replacing the support there, taking the template's given
    // values (else those of the one replaced); one step. False when the user
    // kept the results.
    bool PlaceSupports(TSupportPage page, const TSupport* templ);
    // Nodes count once; visibleOnly skips hidden nodes and supports.
    int CountOpors(bool visibleOnly) const;
    int CountUpOpors(bool visibleOnly) const;
    int CountLinksOpors(bool visibleOnly) const;
    void EditMertvOpor() { EditSelectedSupports(TSupportPage::MertvOpor); }
    void EditMertvOporUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::MertvOpor, binding); }
    void EditNepodvOpor() { EditSelectedSupports(TSupportPage::NepodvOpor); }
    void EditNepodvOporUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::NepodvOpor, binding); }
    void EditSlideOpor() { EditSelectedSupports(TSupportPage::SlideOpor); }
    void EditSlideOporUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::SlideOpor, binding); }
    void EditNaprOpor() { EditSelectedSupports(TSupportPage::NaprOpor); }
    void EditNaprOporUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::NaprOpor, binding); }
    void EditCommonOpor() { EditSelectedSupports(TSupportPage::CommonOpor); }
    void EditCommonOporUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::CommonOpor, binding); }
    void EditPodvesk() { EditSelectedSupports(TSupportPage::Podvesk); }
    void EditPodveskUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::Podvesk, binding); }
    void EditPrug() { EditSelectedSupports(TSupportPage::Prug); }
    void EditPrugUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::Prug, binding); }
    void EditUpOpor() { EditSelectedSupports(TSupportPage::UpOpor); }
    void EditUpOporUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::UpOpor, binding); }
    void EditAmort() { EditSelectedSupports(TSupportPage::Amort); }
    void EditAmortUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::Amort, binding); }
    void EditLinksOpor() { EditSelectedSupports(TSupportPage::LinksOpor); }
    void EditLinksOporUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::LinksOpor, binding); }
    void EditDamper() { EditSelectedSupports(TSupportPage::Damper); }
    void EditDamperUpdate(TActionBinding& binding) { EditSupportUpdate(TSupportPage::Damper, binding); }
    void PlaceMertvOpor() { PlaceSupports(TSupportPage::MertvOpor, nullptr); }
    void PlaceMertvOporUpdate(TActionBinding& binding) { EditMertvOporUpdate(binding); }
    void PlaceNepodvOpor() { PlaceSupports(TSupportPage::NepodvOpor, nullptr); }
    void PlaceNepodvOporUpdate(TActionBinding& binding) { EditNepodvOporUpdate(binding); }
    void PlaceSlideOpor() { PlaceSupports(TSupportPage::SlideOpor, nullptr); }
    void PlaceSlideOporUpdate(TActionBinding& binding) { EditSlideOporUpdate(binding); }
    void PlaceNaprOpor() { PlaceSupports(TSupportPage::NaprOpor, nullptr); }
    void PlaceNaprOporUpdate(TActionBinding& binding) { EditNaprOporUpdate(binding); }
    void PlaceCommonOpor() { PlaceSupports(TSupportPage::CommonOpor, nullptr); }
    void PlaceCommonOporUpdate(TActionBinding& binding) { EditCommonOporUpdate(binding); }
    void PlacePodvesk() { PlaceSupports(TSupportPage::Podvesk, nullptr); }
    void PlacePodveskUpdate(TActionBinding& binding) { EditPodveskUpdate(binding); }
    void PlacePrug() { PlaceSupports(TSupportPage::Prug, nullptr); }
    void PlacePrugUpdate(TActionBinding& binding) { EditPrugUpdate(binding); }
    void PlaceUpOpor() { PlaceSupports(TSupportPage::UpOpor, nullptr); }
    void PlaceUpOporUpdate(TActionBinding& binding) { EditUpOporUpdate(binding); }
    void PlaceAmort() { PlaceSupports(TSupportPage::Amort, nullptr); }
    void PlaceAmortUpdate(TActionBinding& binding) { EditAmortUpdate(binding); }
    void PlaceLinksOpor() { PlaceSupports(TSupportPage::LinksOpor, nullptr); }
    void PlaceLinksOporUpdate(TActionBinding& binding) { EditLinksOporUpdate(binding); }
    void PlaceDamper() { PlaceSupports(TSupportPage::Damper, nullptr); }
    void PlaceDamperUpdate(TActionBinding& binding) { EditDamperUpdate(binding); }
    // --- end of run search, section, segment and support commands ---

    // --- detail export of single fittings (PipelineDocFittingExport.cpp,
    // PipelineDocFittingLoads.cpp): execute and update pairs ---
    void ExportTeeFittings();
    void ExportTeeFittingsUpdate(TActionBinding& binding);
    void ExportElbowFittings();
    void ExportElbowFittingsUpdate(TActionBinding& binding);
    void ExportReducerFittings();
    void ExportReducerFittingsUpdate(TActionBinding& binding);
    void ExportCompensatorFittings();
    void ExportCompensatorFittingsUpdate(TActionBinding& binding);
    void ExportJointFittings();
    void ExportJointFittingsUpdate(TActionBinding& binding);
    // The section selected last is the weld.
    void ExportWeldFitting();
    void ExportWeldFittingUpdate(TActionBinding& binding);
    // Where the filled model goes; the fitting file's writer.
    std::function<bool(const std::string&, const TOrvElement&)> FittingWriter = WriteFittingFile;
    // The folder of the program the export starts (empty: the program's own).
    std::string FittingProgramFolder;
    // --- end of detail export ---

    // Detail-selection settings (not stored in the project file).
    std::int32_t PodborType = 0;
    std::uint8_t ResultInSource = 1;
    std::uint8_t GenerateReport = 1;
    float EpsTee = 0.1f;
    float EpsElb = 0.1f;
    std::uint8_t FragmentOnly = 0;
    // Entries chosen for the detail selection per label catalogue, held by
    // value so that no dialog's list owns them.
    std::vector<TPodborEntry> PipeDatabases;
    std::vector<TPodborEntry> ElbowDatabases;
    std::vector<TPodborEntry> ReducerDatabases;
    std::vector<TPodborEntry> TeeDatabases;
    // Catalogue 0 pipes, 1 elbows, 2 reducers, 3 tees (any other: pipes).
    std::vector<TPodborEntry>& GetChosenDatabases(int catalogue)
    {
        switch (catalogue) {
        case 1: return ElbowDatabases;
        case 2: return ReducerDatabases;
        case 3: return TeeDatabases;
        default: return PipeDatabases;
        }
    }

    TPipelineScene Scene;

    // The sibling libraries of the flange check (tarrow) and of the
    // vibration strength (wendle): loaded by their commands on first use and
    // kept until the main window closes or the document goes.
    void* FlangeLibrary = nullptr;
    void* VibrationLibrary = nullptr;
    void FreeSiblingLibraries();

private:
    // Result exports and checks: the folder dialog started at the project's
    // folder; a fresh report path in the reports folder (false, after the
    // message, when the folder cannot be made); the finished report shown,
    // or the balloon that it is missing; the shared frame of both
    // vibration assessments.
    bool ChooseExportFolder(std::string& folder) const;
    bool MakeReportPath(const char* name, std::string& path);
    void ShowReportFile(const std::string& path, const char* caption);
    void AssessVibrationStrength(const std::function<void(TVibrAssessment&)>& fill);
    // Analysis and result commands: the shared update rules; the project
    // named first (false when the user cancelled); the parameter window.
    void AnalysisUpdate(TActionBinding& binding) const;
    void ProtocolUpdate(TActionBinding& binding, const char* extension) const;
    bool EnsureNamedProject();
    bool RunParamWindow(TCalcParamWindow window);
    // Run motion and node commands: the shared update and closing steps,
    // and the questions before a node crosses the last internal number.
    void RunMotionUpdate(TActionBinding& binding);
    void FinishRunMotion(bool updatePanel);
    void FinishNodeNumbering();
    bool ConfirmNodeLimit(std::int32_t from, std::int32_t to) const;
    // An empty last undo record is taken off and destroyed: the step changed nothing.
    bool DropUnchangedStep();
    // Tee commands: a fitting taken off its node into the record and out of
    // the selection; the template of the selected nodes (false when none
    // takes a tee); the placing loop of the tee details.
    void TakeOffNode(TElement* fitting, TUndoRecord& record);
    // The current section is the first or last of the current run.
    bool IsCurrentRunEndSection() const;
    // Created when missing, recorded as added then.
    TNode* GetOrCreateNode(std::int32_t number, TUndoRecord& record);
    void SetTeeFormAtNode(std::int32_t form);
    void TeeFormUpdate(TActionBinding& binding, std::int32_t form) const;
    void FinishNodeFitting();
    bool BuildTeeTemplate(class TTroinik& templ) const;
    void PlaceTeeDetails(const TTroinik& templ);
    // Fitting commands: the elbow test and angle of a place, the template
    // pipe of the selected places (answering the common angle), the placing
    // loop; the reducer list (-1 Cancel, 0 a new one, k the k-th); the
    // placement test and cut-in; the shared update rules.
    bool CanTakeElbow(const TSection& section, const class TElbow* templ) const;
    float GetElbowPlaceAngle(const TSection& section) const;
    float BuildElbowTemplate(class TPipe& templ) const;
    void PlaceElbows(TElbow& templ);
    int ChooseReducer(const TPipe& first, const TPipe& second, class TReducer& templ);
    void CutInOrWarn(TSegment& templ, float length, const char* warning);
    void AddFittingUpdate(TActionBinding& binding) const;
    void CutInFittingUpdate(TActionBinding& binding) const;
    // The add family's frame: the maker finds its template at (run, current
    // segment, start index i, insertion index m) before the leg goes in; the
    // filler it answers makes the new segment at m.
    using TSegmentFiller = std::function<TSegment*(TUndoRecord&)>;
    using TSegmentMaker = std::function<TSegmentFiller(TSuperElement&, TSegment&, std::int32_t, std::int32_t)>;
    bool AddSegmentStep(const char* caption, bool keepsSelection, const TSegmentMaker& make);
    TSegment* CutInStep(const char* caption, const TSegment& templ, float length, bool removesPoint);
    // The refreshers after a segment or section edit, and after a node edit.
    void FinishSegmentEdit();
    void FinishNodeEdit();
    void FinishValueCommand(bool placeSheet);
    void FinishElementDeletion(bool syncFragment);
    void FinishMassPlacement();
    std::vector<TSuperElement*> MassScope(bool selectedOnly) const;
    // An anchor the model placed at a node above the external count: the
    // deletions leave it in place.
    bool IsModelAnchor(const TElement* element) const;
    void RemoveSelectedElement(TElement* element, TUndoRecord& record);
    bool ConfirmActionDeletion(bool used, int analyses);
    void FinishElementCommand();
    // The selected pipes that are elbows, or that are not.
    std::vector<class TPipe*> SelectedPipes(bool elbows) const;
    // The section becomes the node: an inner one cuts its run there.
    void InsertNodeAt(std::int32_t node, TSection* section, TUndoRecord& record);

    // Run search and support commands: the select-alike walk (given values
    // compared, or the class only); the element at a place taken off into
    // the record and out of the selection (kind 0: any support); an element
    // attached at a place, recorded and selected; the update of a kind.
    void SelectAlike(bool sameData);
    TElement* TakePlacedElement(TSection& place, int kind, TUndoRecord& record);
    void AttachPlacedElement(TSection& place, TElement* element, TUndoRecord& record);
    void EditSupportUpdate(TSupportPage page, TActionBinding& binding) const;

    // Detail export: the list of the fittings of a kind with their places;
    // the line of the current fitting; the chosen fitting exported; the
    // pipes of a joint or weld (false, with the warning, when unsuitable);
    // the model of the kind with its identity; the sections a detailed
    // seismic model needs marked; whether seismic loads go along (asking
    // for the re-run); geometry and material (answers the segment that
    // fills the common data); the forces and series at the fitting's ends.
    void ExportFittingFromList(TFittingExportKind kind);
    void ExportFittingUpdate(TFittingExportKind kind, TActionBinding& binding);
    void ListFittingPlaces(TFittingExportKind kind, std::vector<std::string>& lines,
                           std::vector<struct TFittingExportPlace>& places) const;
    int FindCurrentFittingLine(const std::vector<TFittingExportPlace>& places) const;
    bool FindJointPipes(TFittingExportPlace& place) const;
    bool CanExportWeldAtSelection() const;
    void ExportFitting(TFittingExportPlace& place);
    std::unique_ptr<TOrvElement> CreateFittingModel(const TFittingExportPlace& place) const;
    std::vector<std::int32_t> DetailMarkSections(const TFittingExportPlace& place,
                                                 std::vector<TSuperElement*>& runs) const;
    bool DecideSeismicLoads(const TFittingExportPlace& place);
    TSegment* FillFittingGeometry(const TFittingExportPlace& place, TOrvElement& model);
    bool ReadFittingForces(const TFittingExportPlace& place, std::int32_t item, float ends[3][6]);
    std::vector<std::vector<float>> ReadFittingSeismicSeries(const TFittingExportPlace& place, std::int32_t n);
    template <class Model>
    void AddFittingLoads(const TFittingExportPlace& place, TOrvElement& model, const TSegment& segment, bool seismic);
    template <class Model>
    void AddStaticLoads(const TFittingExportPlace& place, Model& model, const TSegment& segment);
    template <class Model>
    void AddSeismicLoads(const TFittingExportPlace& place, Model& model);

    // Kinds 0 and 1 of ApplyUndoEntry.
    bool UndoAddition(const TUndoEntry* entry, TUndoRecord* redo);
    bool UndoRemoval(const TUndoEntry* entry, TUndoRecord* redo);
    // The last record of the undo (or redo) list applied and destroyed;
    // answers its inverse, null when there was none or the user refused.
    TUndoRecord* ApplyLastRecord(bool fromUndo);
    void RefreshAfterUndo();
    // The refreshers after a selection or visibility command.
    void RefreshAfterSelection();
    void RefreshAfterVisibility();
    void CheckSeismicData(std::FILE* file, bool hasDampers);
    void CheckVibrationData(std::FILE* file, bool hasDampers);
    void CheckDynamicData(std::FILE* file, bool hasDampers);
    // The elements attached at a section: at its node when it has one.
    void CollectSectionElements(const TSection* section, std::vector<TElement*>& list) const;

    TSelectionList<TSuperElement> SelectedRuns;
    TSelectionList<TElement> SelectedElements;
    TSelectionList<TSegment> SelectedSegments;
    TSelectionList<TSection> SelectedSections;
};

// Makes the document the one current document and its pipeline the current
// pipeline (null clears both). Called by whoever creates the document, after
// static set-up: see DocumentGlobals.h.
void SetCurrentDocument(TPipelineDoc* document);
