#pragma once
// The 3-D view of the pipeline: the FE view grown by the pipeline's display
// quantities, the shown result and the per-run mark arrays.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GraphPort.h"
#include "GridView.h"
#include "OverlayText.h"
#include "PipelineBodies.h"
#include "PipelineCommand.h"
#include "PipelineViewPort.h"
#include "ResultChoice.h"
#include "TextError.h"
#include "Vector3D.h"

class CResult;
class TResAsStac;
class QPainter;
class TPipeline;
class TPipelineDoc;
class TRazbivka;
class TSection;
class TSegment;
class TElbow;
class TMSE;
class TPipelineScene;
class TSuperElement;
struct TAnimationChoice;

// One run's marks: an owned array that is replaced when its size changes.
template <class T>
class TRunMarks {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(Values.size()); }
    void Reset(std::int32_t count) { Values.assign(static_cast<std::size_t>(count), T{}); }
    T& At(std::int32_t i);
    const T& At(std::int32_t i) const { return const_cast<TRunMarks*>(this)->At(i); }

private:
    std::vector<T> Values;
};

// Display quantity ids of the view.
namespace PipelineQuantity {
inline constexpr int Source = SourceModelQuantity;
inline constexpr int Collisions = 1610;
inline constexpr int LastSource = 1641;
inline constexpr int Displacements = 1643;
inline constexpr int Velocities = 1644;
inline constexpr int Accelerations = 1645;
inline constexpr int Stresses = 1646;
inline constexpr int SupportLoads = 1647;
inline constexpr int Forces = 1648;
inline constexpr int ModeShape = 1649;
inline constexpr int ModeDisplacements = 1650;
inline constexpr int SpringResults = 1651;
inline constexpr int SeismicCriteria = 1652;
}  // namespace PipelineQuantity

class TPipelineView : public TGridView, public TPipelineViewPort {
public:
    explicit TPipelineView(TViewHost* host = nullptr);
    ~TPipelineView() override;

    // The pipeline the view shows; the program's current one unless given.
    void SetPipeline(TPipeline* pipeline) { FPipeline = pipeline; }
    TPipeline* GetPipeline() const;

    void ResetDisplay() override;
    void ResizeSectionMarks();
    std::int32_t ClearSectionMarks();
    void ResizePointMarks();
    void SetResultKind(std::int32_t kind) { FResultChoice.Kind = kind; }
    // The global result object of the shown kind (1, 3, 4, 5), else null.
    CResult* GetShownResults() const;

    // Display quantity and its legend.
    void SetDisplayQuantity(int quantity, bool redraw) override;
    int GetDisplayQuantity() const { return FQuantity; }
    CVector3D GetSegmentColor(const TSuperElement* run, std::int32_t section) const;
    CVector3D GetTeeColor(std::int32_t node) const;

    // Element colour and drawn offset.
    CVector3D GetElementColor(const TElement* element, int index) const override;
    CVector3D ElementDisplacement(const TElement* element, float sx, float sy, float sz) const;
    // Selects every run connected to the node, and in edit mode 2 their segments.
    void SelectConnectedRuns(std::int32_t node);

    // TPipelineViewPort: the interaction mode is the view's own.
    void SetEditMode(int mode) override;
    int GetEditMode() const override { return EditMode; }
    int GetPrevEditMode() const { return PrevEditMode; }

    // Picking and mouse editing: clicks and rectangles by edit mode.
    bool PickAt(uint32_t flags, TWindowPoint point) override;
    bool PickInBox(uint32_t flags, TWindowPoint first, TWindowPoint second) override;
    void RebuildPickTable() override;
    // The object under a window point; the pick table's entry nearest the viewer.
    virtual CStdObject* PickObjectAt(TWindowPoint point) { return PickNearest(point); }
    bool SelectPipelineAt(TWindowPoint point, int kind);
    TSection* NearestSectionOfSegment(TSegment* segment, TWindowPoint point) const;
    bool SelectSectionAt(TWindowPoint point, int kind);
    bool SelectElementAt(TWindowPoint point, int kind);
    void CopyPropertiesAt(TWindowPoint point);
    void MeasureAt(TWindowPoint point);
    bool SelectSegmentsInRect(const TWindowRect& rect, int kind);
    bool SelectRunsInRect(const TWindowRect& rect, int kind);
    bool SelectElementsInRect(const TWindowRect& rect, int kind);
    bool SelectSectionsInRect(const TWindowRect& rect, int kind);
    bool CopyPropertiesInRect(const TWindowRect& rect, int kind);
    std::int32_t SectionsNear(TWindowPoint point, float scale, std::vector<TSection*>& list) const;
    bool ToggleValueMarksAt(TWindowPoint point);
    // Window position of a section as shown: displaced by the deformation
    // scale while a result is shown without the source beside it.
    TWindowPoint SectionWindowPoint(const TSection* section, float scale) const;

    // Extent and framing.
    void ComputeBounds() override;
    void FitToRun(TSuperElement* run);
    // The run search brings the found run into view.
    void ShowRun(TSuperElement* run) override { FitToRun(run); }
    void CentreOnSelectedSection();
    void ShowNode();
    // Per-axis factors of the shown deformation (only the shown component
    // of displacements and mode shapes).
    void DeformationFactors(float& sx, float& sy, float& sz) const;

    // Grid picking and cursor coordinates.
    bool SnapToGrid(const TRazbivka* grid, TWindowPoint point, CVector3D& out) const;
    bool PointOnGridPlane(const TRazbivka* grid, TWindowPoint point, CVector3D& out) const;
    CVector3D PickGridPoint(TWindowPoint point);
    bool MouseMoveTo(uint32_t flags, TWindowPoint point) override;
    bool SnapMarkerShown() const { return FSnapShown; }
    TWindowPoint SnapMarkerPoint() const { return FSnapPoint; }

    // Edits by points picked on the grid (modes 7 to 14).
    bool LeftButtonUp(uint32_t flags, TWindowPoint point) override;
    // A double click on an element selects it as detail selection would
    // (the first press has already done so in the selecting modes) and
    // brings its property page up; false when nothing is picked there or
    // the mode is a tool of its own.
    bool LeftButtonDblClick(uint32_t flags, TWindowPoint point) override;
    void MoveSectionToPoint(TWindowPoint point);
    void InsertSegmentToPoint(TWindowPoint point);
    void SetGridLevelAtPoint(TWindowPoint point);
    void AddConstructionPoint(TWindowPoint point);
    void AddRectangleByPoints(TWindowPoint point);
    void AddCircleByPoints(TWindowPoint point);
    void PreviewConstruction(TWindowPoint point);
    void TrackTool(TWindowPoint point) override { PreviewConstruction(point); }

    // The drawing pass and its overlays.
    void DrawScene() override;
    void DrawOverlays(QPainter* dc) override;
    // The coordination axes follow the quick picture when partition marks are on.
    void DrawQuickOverlays(QPainter* dc) override;
    void DrawAnimationFrame(int frame) override;
    void CopyViewFrom(const TOpenGLView& other) override;
    // A step of a seismic or dynamic result read into the container and shown.
    void ShowStep(int step) override;
    bool CanShowRelative(bool relative) override;
    bool RelativeLocked() override;
    void SetRelativeValues(bool flag) override;
    // The scale of an animation frame: from minus to plus the deformation scale.
    float AnimationFrameScale(int frame) const;
    // Value marks of result points; a run end marks the same node of every run there.
    void SetPointMark(std::int32_t run, std::int32_t point, std::uint8_t value);
    void SetAllPointMarks();
    void ClearPointMarks();
    bool EditEpureSize();
    void OnDocumentUpdate(int hint, int argument) override;

    // Schematic symbols and support bodies; sx, sy, sz scale the shown
    // displacements per global axis (0 draws the undeformed shape).
    void DrawSchematicSymbols(float sx, float sy, float sz);
    void DrawSupportBodies(float sx, float sy, float sz);
    void DrawRunSymbols(const TSuperElement* run, float sx, float sy, float sz);
    void DrawNodeSymbols(std::int32_t node, float sx, float sy, float sz);
    void DrawValveSymbol(const CVector3D& position, const CVector3D& direction, float length);
    void DrawExpansionJointSymbol(const CVector3D& position, const CVector3D& direction, float length);
    void DrawReducerSymbol(const CVector3D& position, const CVector3D& direction, float length, bool largerFirst);
    void DrawSectionSymbols(const TSuperElement* run, std::int32_t index, const CVector3D& position,
                            const CVector3D& direction);
    void DrawSupportBody(TElement* element, float sx, float sy, float sz);
    // Whether an end segment of a run meeting at the node is visible.
    bool IsNodeShown(std::int32_t node) const;

    // The source pipeline.
    void DrawModel();
    void DrawSelectedRuns();
    void DrawSelectedSegmentMarks();
    void DrawSelectedSectionMarks(float sx, float sy, float sz);
    void DrawUsedSuperelementBoxes();
    void DrawRunLines(const TSuperElement* run);
    // With a colour every item of the run takes it.
    void DrawRunBodies(const TSuperElement* run, const CVector3D* color = nullptr);
    void DrawSelectedRunOutline(const TSuperElement* run);

    // Centre lines only, while the camera moves.
    void QuickDrawScene() override;
    void QuickDrawRun(const TSuperElement* run, float sx, float sy, float sz);

    // Results on the pipeline; the colour (-1, -1, -1) colours each element
    // by its values.
    void DrawResultBodies(float sx, float sy, float sz, const CVector3D& color);
    void DrawResultLines(float sx, float sy, float sz, const CVector3D& color);
    void DrawMassModel(float sx, float sy, float sz);
    void DrawRunDiagram(const TSuperElement* run, float sx, float sy, float sz);
    void DrawRunResultLines(const TSuperElement* run, float sx, float sy, float sz, const CVector3D& color);
    void DrawRunResultBodies(const TSuperElement* run, float sx, float sy, float sz, const CVector3D& color);

    // Mode shapes and the size of the mass symbols; mode from 0, component
    // as FDisplParam.
    void ShowModeDisplacements(int mode, int component, bool source, bool deformed, bool diagrams, bool isolines);
    float ComputeAutoMassSize() const;
    float BaseMassSize() const;
    float MaxModeMass() const;

    // Result display modes.
    void ComputeValueRange();
    void UpdateLegend();
    void ShowDisplacements(const TResultChoice& choice, int component, bool local, bool showSource, bool deformed,
                           bool diagrams, bool collisions, bool isolines);
    void ShowVelocities(const TResultChoice& choice, int component, bool local, bool showSource, bool deformed,
                        bool diagrams, bool collisions, bool isolines);
    void ShowAccelerations(const TResultChoice& choice, int component, bool local, bool showSource, bool deformed,
                           bool diagrams, bool collisions, bool isolines);
    void ShowForces(const TResultChoice& choice, int component, bool global, bool showSource, bool deformed,
                    bool diagrams);
    void ShowStresses(const TResultChoice& choice, bool showSource, bool deformed, bool teeExtreme, bool diagrams,
                      bool thickness);
    void ShowSupportLoads(const TResultChoice& choice);
    void ShowSpringResults(const TResultChoice& choice);
    void ShowSeismicCriteria(std::int32_t action, bool showSource, bool deformed, bool teeExtreme, bool diagrams);
    void ShowModeShape(std::int32_t mode);
    void RefreshShownResult();
    // Elements are coloured by their collision marks (displacements shown
    // with collisions).
    bool FCollisionColoring = false;

    // Texts over the picture.
    void DrawNumbers(QPainter* dc, float sx, float sy, float sz);
    void DrawSizes(QPainter* dc);
    void DrawSlopes(QPainter* dc);
    void DrawValueLabels(QPainter* dc, int quantity);
    void DrawCoordinateLabels(QPainter* dc);
    void DrawMassLabels(QPainter* dc);
    void DrawSpringResultLabels(QPainter* dc);
    // A text at a window point (y from the top) in a copy of the painter's
    // font turned by angle tenths of a degree, counter-clockwise.
    void DrawRotatedText(QPainter* dc, int x, int y, const std::string& text, int angle);
    // Every text the overlays write is also appended here while it is set.
    std::vector<TOverlayText>* FTextLog = nullptr;

    // Value labels and local axes.
    void ApplyRenderMode();
    void DrawLocalAxes(float sx, float sy, float sz);
    void DrawMotionLabels(QPainter* dc, float sx, float sy, float sz);
    void DrawColourValueLabels(QPainter* dc, float sx, float sy, float sz);
    void DrawSupportLoadLabels(QPainter* dc);
    void DrawForceLabels(QPainter* dc, float sx, float sy, float sz);
    void DrawColdSpringLabels(QPainter* dc);

    // The coordination axes over the picture.
    void DrawCoordinationAxes(QPainter* dc);
    void AddCoordinationAxesToBounds();
    void ShowAxesCrossing();
    // The outline with the painter's pen, the text in its own colour.
    void DrawAxisLabel(QPainter* dc, const CVector3D& point, const char* text, int shape, std::uint32_t textColor);
    void DrawLevelMark(QPainter* dc, const CVector3D& point, const char* text, std::uint32_t textColor);
    void DrawArc(QPainter* dc, const CVector3D& centre, float radius, float start, float end);

    // The clipboard fragment: the selected runs copied under our own format
    // and pasted at the current node; the updates enable the two commands.
    void CopyFragment();
    void PasteFragment();
    void CopyFragmentUpdate(TActionBinding& binding);
    void PasteFragmentUpdate(TActionBinding& binding);

    // Result captions: the title line, the caption of the shown result or
    // source quantity, and with them the legend title, divisor and format.
    void UpdateResultCaption() override;
    void BuildResultCaption();
    void BuildDisplacementCaption();
    void BuildStressCaption();
    void BuildForceCaption();
    std::string GetResultPrefix() const;
    // One line naming the shown result, for the result table's text export.
    std::string BuildResultTitle();
    void BuildSourceCaption();

    // Result commands of the pipeline window (execute and update pairs).
    void DisplViewExecute();
    void DisplViewUpdate(TActionBinding& binding);
    void VeloViewExecute();
    void VeloViewUpdate(TActionBinding& binding);
    void AccelViewExecute();
    void AccelViewUpdate(TActionBinding& binding);
    void FormViewExecute();
    void FormViewUpdate(TActionBinding& binding);
    void FormAnimateExecute();
    void FormAnimateUpdate(TActionBinding& binding);
    void ForceViewExecute();
    void ForceViewUpdate(TActionBinding& binding);
    void StressViewExecute();
    void StressViewUpdate(TActionBinding& binding);
    void MGSCriterionExecute();
    void MGSCriterionUpdate(TActionBinding& binding);
    void NagrOporViewExecute();
    void NagrOporViewUpdate(TActionBinding& binding);
    void PrugResultExecute();
    void PrugResultUpdate(TActionBinding& binding);
    void ShowTextResultExecute();
    void ShowTextResultUpdate(TActionBinding& binding);
    void ShowSectionResultExecute();
    void ShowSectionResultUpdate(TActionBinding& binding);
    void SumMassExecute();
    void SumMassUpdate(TActionBinding& binding);
    // "%s%s_out.txt" and "%s%s_section.txt" beside the project.
    std::string ResultTextFileName() const;
    std::string SectionReportFileName() const;
    // The choice handed to a result dialog of the quantity (1643 to 1648).
    TResultChoice PreselectedChoice(int quantity) const;

    // Result graphs of the current section over steps or frequencies.
    void BuildResultGraph();
    void ShowDiagramExecute() { BuildResultGraph(); }
    void ShowDiagramUpdate(TActionBinding& binding);
    // The titles and series that BuildResultGraph shows.
    struct TGraphContent ResultGraphContent();
    // The graph window when no program-wide one is set (the shell's).
    TGraphWindowFactory GraphFactory;

    // Collision check and its legend. The check's answer belongs to a model
    // state: it is made again when the collision display is chosen, after
    // InvalidateCollisionMarks (a model change) and for another result
    // container; any other legend build reuses it.
    int CheckCollisions();
    void BuildCollisionLegend();
    void InvalidateCollisionMarks() { FCollisionStale = true; }
    // Where the collision program lies; empty: the running program's folder.
    std::string FCollisionProgramFolder;

    // The pipeline window's commands: execute and update pairs in the order
    // of the command table below, and the view operations they go with.
    void GetSizeExecute();
    void GetSizeUpdate(TActionBinding& binding);
    void ParametrViewExecute();
    void ParametrViewUpdate(TActionBinding& binding);
    void SelectSegmentExecute();
    void SelectSegmentUpdate(TActionBinding& binding);
    void SelectSEExecute();
    void SelectSEUpdate(TActionBinding& binding);
    void SelectSectionExecute();
    void SelectSectionUpdate(TActionBinding& binding);
    void EditElementExecute();
    void EditElementUpdate(TActionBinding& binding);
    void SelectGroupExecute();
    void SelectGroupUpdate(TActionBinding& binding);
    void SelectAllExecute();
    void SelectAllUpdate(TActionBinding& binding);
    void SelInvertExecute();
    void SelInvertUpdate(TActionBinding& binding);
    void ClearSelectionExecute();
    void ClearSelectionUpdate(TActionBinding& binding);
    void FragmentExecute();
    void FragmentUpdate(TActionBinding& binding);
    void ShowAllElementExecute();
    void ShowAllElementUpdate(TActionBinding& binding);
    void InvertFragmentExecute();
    void InvertFragmentUpdate(TActionBinding& binding);
    void HideSelectElementExecute();
    void HideSelectElementUpdate(TActionBinding& binding);
    void ShowSelectElementExecute();
    void ShowSelectElementUpdate(TActionBinding& binding);
    void SelectKernExecute();
    void SelectKernUpdate(TActionBinding& binding);
    void ShowAdjElementExecute();
    void ShowAdjElementUpdate(TActionBinding& binding);
    void CopyPropertyExecute();
    void CopyPropertyUpdate(TActionBinding& binding);
    void DelMarkerExecute();
    void DelMarkerUpdate(TActionBinding& binding);
    void SetSectionCoordExecute();
    void SetSectionCoordUpdate(TActionBinding& binding);
    void MoveSecByUzelExecute();
    void MoveSecByUzelUpdate(TActionBinding& binding);
    void InsSegByUzelExecute();
    void InsSegByUzelUpdate(TActionBinding& binding);
    void AutoElbExecute();
    void AutoElbUpdate(TActionBinding& binding);
    void SetUrovenExecute();
    void SetUrovenUpdate(TActionBinding& binding);
    void ViewSourceExecute();
    void ViewSourceUpdate(TActionBinding& binding);
    void OtrivOtOporExecute();
    void OtrivOtOporUpdate(TActionBinding& binding);
    void ViewAngleExecute();
    void ViewAngleUpdate(TActionBinding& binding);
    void ResultLCSExecute();
    void ResultLCSUpdate(TActionBinding& binding);
    void EpureSizeExecute();
    void EpureSizeUpdate(TActionBinding& binding);
    void MashtabExecute();
    void MashtabUpdate(TActionBinding& binding);
    void MinMaxViewExecute();
    void MinMaxViewUpdate(TActionBinding& binding);
    void SizeMassExecute();
    void SizeMassUpdate(TActionBinding& binding);
    void RenderAxleExecute();
    void RenderAxleUpdate(TActionBinding& binding);
    void RenderFrameExecute();
    void RenderFrameUpdate(TActionBinding& binding);
    void RenderMonotoneExecute();
    void RenderMonotoneUpdate(TActionBinding& binding);
    void RenderFlatExecute();
    void RenderFlatUpdate(TActionBinding& binding);
    void RenderGuroExecute();
    void RenderGuroUpdate(TActionBinding& binding);
    void Draw3DExecute();
    void Draw3DUpdate(TActionBinding& binding);
    void ShowNodeExecute() { ShowNode(); }
    void ShowNodeUpdate(TActionBinding& binding);
    void ShowCrossAxlesExecute() { ShowAxesCrossing(); }
    void ShowCrossAxlesUpdate(TActionBinding& binding);
    void ShowThickExecute();
    void ShowThickUpdate(TActionBinding& binding);
    void SelectAllValuesExecute();
    void SelectAllValuesUpdate(TActionBinding& binding);
    void ClearValuesExecute();
    void ClearValuesUpdate(TActionBinding& binding);
    void IsoViewNoneExecute();
    void IsoViewNoneUpdate(TActionBinding& binding);
    void IsoViewSolidExecute();
    void IsoViewSolidUpdate(TActionBinding& binding);
    void IsoViewTransparenceExecute();
    void IsoViewTransparenceUpdate(TActionBinding& binding);
    void DrawSectionsExecute();
    void DrawSectionsUpdate(TActionBinding& binding);
    void DrawAllSectionsExecute();
    void DrawAllSectionsUpdate(TActionBinding& binding);
    void DrawFractureExecute();
    void DrawFractureUpdate(TActionBinding& binding);
    void ScaleElementsExecute();
    void ScaleElementsUpdate(TActionBinding& binding);
    void NumberNodeExecute();
    void NumberNodeUpdate(TActionBinding& binding);
    void NumberSectionExecute();
    void NumberSectionUpdate(TActionBinding& binding);
    void NumberMarkerExecute();
    void NumberMarkerUpdate(TActionBinding& binding);
    void DrawSizeExecute();
    void DrawSizeUpdate(TActionBinding& binding);
    void DrawUklonExecute();
    void DrawUklonUpdate(TActionBinding& binding);
    void AutoMashtabExecute();
    void AutoMashtabUpdate(TActionBinding& binding);
    void ShowSelectSEExecute();
    void ShowSelectSEUpdate(TActionBinding& binding);
    void ShowRazbivkaExecute();
    void ShowRazbivkaUpdate(TActionBinding& binding);
    void RestoreDisplay() override;
    // Before a run: a shown result gives way to the source pipeline.
    void ShowSourceModel() override;
    // After a run: its stresses (its mode shapes after the modal run), or
    // its displacements where it wrote no stresses.
    void ShowAnalysisResult(int kind) override;
    bool KeyPressed(int key, uint32_t flags) override;
    // Esc with a result shown and nothing left to clear (no selection, no
    // value label): back to the source pipeline and its editing; false when
    // Esc has something else to do.
    bool EscapeToSource();
    // Whether any value label is on.
    bool AnyPointMarked() const;
    bool FilterSceneItem(TSceneItem* item) override;
    // The newest selected section is a leg vertex that neither starts an
    // elbow nor is an elbow's middle.
    bool IsVertexSectionChosen() const;
    bool RunsExist() const;

    // Step animation and video, and the running mode-shape animation.
    void AnimateFramesExecute() override;
    void AnimateFramesUpdate(TActionBinding& binding) override;
    void SaveToAVIExecute() override;
    void SaveToAVIUpdate(TActionBinding& binding) override;
    void StopAnimateExecute();
    void StopAnimateUpdate(TActionBinding& binding);
    // The speed dialog's track bar is the view's frame period; it has only
    // a close button, so what it shows when closed is kept.
    void SpeedAnimationExecute();
    void SpeedAnimationUpdate(TActionBinding& binding);
    void AnimateMassExecute();
    void AnimateMassUpdate(TActionBinding& binding);
    // Whether the shown result has steps to play: dynamics with the step
    // below the step count, or a seismic action that has results.
    bool HasStepsToPlay() const;
    // The step count of the shown seismic or dynamic result, 0 for others.
    std::int32_t ShownStepCount() const;
    // The range dialog preset from the step counts; false on Cancel.
    bool AskStepRange(TAnimationChoice& choice) const;
    friend class TProjectView;

    TRunMarks<std::uint8_t>& PointMarksOf(std::int32_t run);
    // Whether a result point's value label is on. Runs without marks have
    // none on (the source model is drawn before results size them); a point
    // past a run's marks is the range error.
    bool IsPointMarked(std::int32_t run, std::int32_t point) const;
    TRunMarks<std::int32_t>& SectionMarksOf(std::int32_t run);
    std::int32_t PointMarkRuns() const { return static_cast<std::int32_t>(FPointMarks.size()); }
    std::int32_t SectionMarkRuns() const { return static_cast<std::int32_t>(FSectionMarks.size()); }

    std::unique_ptr<CResult> FResults;
    bool FAutoMashtab = true;
    bool FDrawSections = true;
    bool FDrawAllSections = true;
    bool FDrawFracture = false;
    bool FDrawSize = false;
    bool FDrawUklon = false;
    bool FShowSelectSE = false;
    bool FScaleElements = false;
    bool FViewAngle = true;
    bool FOtrivOtOpor = true;
    bool FShowRazbivka = false;
    bool FAutoElb = true;
    bool FShowThick = false;
    bool FResultLCS = false;
    bool FForceWCS = false;
    bool FShowSrc = false;
    bool FShowDef = true;
    bool FShowCollision = false;
    bool FIsolineResult = true;
    std::uint32_t FNumbering = 0;
    TResultChoice FResultChoice;
    std::int32_t FQuantity = PipelineQuantity::Source;
    std::int32_t FModeIndex = -1;
    std::int32_t FDisplParam = 0;
    std::int32_t FForceParam = 0;
    std::int32_t FMinRun = 0, FMinPoint = 0, FMaxRun = 0, FMaxPoint = 0;
    CVector3D FMinPos, FMaxPos;
    bool FShowMinMax = false;
    std::int32_t FIsoView = 0;
    bool FMaxTrnValue = true;
    bool FDrawEpure = false;
    bool FThickStress = false;
    bool FAutoMass = false;
    float FMassSize = 100.0f;
    bool FAnimateMass = false;
    float FEpureSize = 0.05f;

    // Drawing-pass state: written at the start of every drawing, read by the
    // drawing routines, the overlays and the value-mark click until the next.
    float FPassScale = 0.0f;
    bool FPassSolid = false;
    bool FPassSource = false;
    bool FPassDeformed = false;
    bool FPassValues = false;
    bool FPassLocalAxes = false;
    bool FPassEpure = false;
    bool FPassCollision = false;
    std::int32_t FPassKind = 0;

private:
    void StageSourceQuantity(int id);
    bool StageOwnStep(int id);
    void StageCatalogueQuantity(int id);
    void StageSupportWarnings();
    void SetUnitGroup(int group, int decimals);
    std::string FormatByUnit(float value) const;
    CVector3D OwnSegmentColor(int id, const TSegment* segment) const;
    CVector3D CatalogueSegmentColor(int id, TSegment* segment) const;
    CVector3D SourceColor(const TSegment* segment) const;
    float CollisionValue(const TSegment* segment) const;

    // The drawing pass.
    void ResetPassState();
    // Sets the pass state; the pass colour, or the no-colour marker.
    CVector3D DecidePass();
    static CVector3D NoPassColor() { return CVector3D(-1, -1, -1); }
    void DrawSourceModel();
    void DrawPassPipeline(const CVector3D& color, float scale);
    void DrawPassDiagrams(const CVector3D& color);
    void DrawSelectedSupportAxes();
    void DrawCurrentSegmentAxes();
    bool IsUndeformedPass() const;
    void DrawSourceLabels(QPainter* dc);
    void DrawResultLabels(QPainter* dc);
    bool ShowsExtremeMarkers() const;
    CVector3D ExtremePosition(const CVector3D& position, std::int32_t run, std::int32_t point) const;
    void DrawExtremeMarkers(QPainter* dc);
    void SetAllMarks(std::uint8_t value);
    void TakeBackgroundSettings();

    TPipeline* FPipeline = nullptr;
    std::vector<TRunMarks<std::uint8_t>> FPointMarks;
    std::vector<TRunMarks<std::int32_t>> FSectionMarks;

private:
    // Result display modes.
    TResAsStac& ResultContainer();
    void ShowMotion(int kind, const TResultChoice& choice, int component, bool local, bool showSource, bool deformed,
                    bool diagrams, bool collisions, bool isolines);
    void TakeDisplacements(TResAsStac& results, const TResultChoice& choice);
    void MarkSupportsOfDisplacements(TResAsStac& results);
    void LeaveEditingState(std::int32_t previousKind);
    // The source pipeline is shown again: the selecting mode that the result
    // display left (or kept with the camera's mouse mode) comes back.
    void ReturnToEditing();
    // The edit mode that the first result display left; 0 none.
    int FEditModeBeforeResult = 0;
    // Texts over the picture and value labels.
    void WriteText(QPainter* dc, const TFontSetting& font, const TOverlayText& text);
    TOverlayText PointText(const CVector3D& point, std::string text, std::int64_t background) const;
    void DrawLegInterval(QPainter* dc, bool slope);
    CVector3D LabelPosition(const TSuperElement& run, std::int32_t runIndex, std::int32_t point, float sx, float sy,
                            float sz) const;
    void PointAxes(std::int32_t runIndex, const TSuperElement& run, std::int32_t index, std::int32_t point,
                   bool sectionFrame, CVector3D axes[3]) const;
    void PaintAxisCross(QPainter* dc, const CVector3D& position, const CVector3D axes[3]);
    bool FWarnedUnlistedSupport = false;
    template <class Visit>
    void ForEachMarkedPoint(Visit visit);

    // Symbols and the source drawing: legs, positions, colours, guarded passes.
    struct TLeg {
        std::int32_t I = 0, J = 0;
        const TSegment* Segment = nullptr;
        const TElbow* Elbow = nullptr;
        bool First = false, Last = false, Zero = false;
        CVector3D Start, End, Corner;
        CVector3D Arc[5];  // an elbow's start, quarter, middle, three-quarter and end points
    };
    TLeg LegOf(const TSuperElement* run, std::int32_t i, std::int32_t j, const CVector3D& start) const;
    bool SkipZeroLeg(const TSuperElement* run, const TLeg& leg, bool& warned);
    CVector3D ItemColor(const TSegment* segment, const TSuperElement* run, std::int32_t index, int entry) const;
    bool JunctionColors(const TSuperElement* run, const TLeg& leg, CVector3D& first, CVector3D& last, bool& atFirst,
                        bool& atLast) const;
    void DrawLegLine(const TSuperElement* run, const TLeg& leg);
    void DrawLegBody(const TSuperElement* run, const TLeg& leg, const CVector3D* color, float& size, TubeRing& ring,
                     bool previousVisible);
    void DrawFlangeDiscs(const TElement* flange, const CVector3D& point, const CVector3D& direction, float size,
                         const CVector3D& color);
    void DrawThreePointMarks(const CVector3D& a, const CVector3D& b, const CVector3D& c);
    void DrawSuperelementBox(const TMSE& mse);
    CVector3D SymbolPosition(const TSuperElement* run, std::int32_t index, float sx, float sy, float sz) const;
    CVector3D SymbolDirection(const TSuperElement* run, std::int32_t index, float sx, float sy, float sz) const;
    void DrawFittingSymbols(const TSuperElement* run, int kind, float sx, float sy, float sz);
    void DrawGlyphAt(int glyph, const CVector3D& color, const CVector3D& position, float angle, float scale);
    std::uint32_t SupportResultMark(const TElement* support) const;
    void DrawSupportSymbol(TElement* support, const CVector3D& position, float angle, float scale);
    // Runs one drawing step; a thrown text is shown once per pass and the
    // pass goes on with the next item.
    template <class Draw>
    void DrawGuarded(Draw&& draw)
    {
        try {
            draw();
        } catch (const CTextError& error) {
            WarnOnce(error.Text());
        }
    }
    void WarnOnce(const std::string& text);
    std::vector<std::string> FPassWarnings;
    std::unique_ptr<TPipelineScene> FSymbolScene;

    // Results on the pipeline, diagrams and masses.
    CVector3D ResultValueColor(float value, const CVector3D& color, bool solid) const;
    void ForEachRunKeepingPass(const std::function<void(const TSuperElement*)>& draw);
    float NodeResultValue(std::int32_t node, const TSegment*& winner) const;
    bool StageDynamicModel(int id);
    bool IsMassNodeShown(std::int32_t node) const;

    // Result captions and the collision check.
    TResAsStac* ShownResultObject() const;
    std::string ShownItemName(int quantity);
    TResAsStac* CollisionContainer();
    int RunCollisionProgram(const std::string& folder, const std::string& input, const std::string& output);
    bool CollisionCheckDue() const;
    bool CollisionsDisplaced() const;
    bool FCollisionStale = true;
    bool FCollisionChosen = true;
    bool FCollisionDisplaced = false;
    const CResult* FCollisionResults = nullptr;
    int FCollisionExit = 0;
    TResultChoice FCollisionChoice;
    int FCollisionStatus = 0;
    int FCollisionSignal = 0;
    // Interaction, picking, framing and the grids.
    class TPipelineDoc* PipelineDocument() const;
    // The document whose views hear of a change: the pipeline's, else the view's own.
    TDocument* NoticedDocument() const;
    int ClickKind(uint32_t flags) const;
    TSection* SectionOfPick(CStdObject* object, TWindowPoint point) const;
    bool ShownDeformed() const;
    CVector3D ShownPosition(const TSection* section, float scale) const;
    CVector3D DeformedPosition(const TSuperElement* run, std::int32_t point, const CVector3D& model, float sx,
                               float sy, float sz) const;
    void AddRunPointsToBounds(const TSuperElement* run, bool deformed);
    bool SnapAnyGrid(TWindowPoint point, CVector3D& out, std::int32_t& grid) const;
    void SetLocalAxes(const TRazbivka* grid);
    void ToggleSnapMarker(TWindowPoint point);
    void RefreshSnapMarker();
    void AddPlateByPoints(TWindowPoint point, bool circle);
    void FinishGridEdit(bool returnToPrevious);
    void DrawLine2D(QPainter* dc, const CVector3D& a, const CVector3D& b);
    void MarkOnPicture(const CVector3D& point);
    // Each element attached to a section in the rectangle, then the first
    // element of each node whose section is; the flag tells a node's.
    void ForEachPlacedInRect(const TWindowRect& rect, const std::function<void(TElement*, bool)>& visit) const;
    void ShowMeasureStart();
    void ShowMeasureResult();
    bool FSnapShown = false;
    TWindowPoint FSnapPoint = 0;
};

// The pipeline window's command table in the order the window binds its actions.
inline constexpr int PipelineCommandCount = 81;
extern const TPipelineCommand PipelineCommandTable[PipelineCommandCount];
// Binds the view's pairs to the window's actions of the table's names, in
// the table's order, and gives them their captions and hints; unbound rows
// and actions the window lacks are skipped.
void BindPipelineCommands(TPipelineView& view, class TActionWindow& window);

// The five points of an elbow leg (start, quarter, middle, three-quarter,
// end) from its corner and bend radius.
void ElbowLegPoints(const CVector3D& start, const CVector3D& corner, const CVector3D& end, float R, CVector3D out[5]);
// The coloured end piece of a pipe at a junction: with one such end half of
// the smaller of leg and diameter, with two half the diameter on a leg longer
// than two diameters, else a third of the leg.
float JunctionPieceLength(float legLength, float diameter, bool both);

// The range text of the mark arrays and the per-variant records.
[[noreturn]] void ThrowRangeError();

template <class T>
T& TRunMarks<T>::At(std::int32_t i)
{
    if (i < 0 || i >= Count())
        ThrowRangeError();
    return Values[static_cast<std::size_t>(i)];
}
