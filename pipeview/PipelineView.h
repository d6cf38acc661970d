#pragma once
// The 3-D view of the pipeline: the FE view grown by the pipeline's display
// quantities, the shown result and the per-run mark arrays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GridView.h"
#include "PipelineViewPort.h"
#include "Vector3D.h"

class CResult;
class TResAsStac;
class QPainter;
class TPipeline;
class TSegment;
class TSuperElement;

// The shown result, copied whole from the result dialogs and between views.
struct TResultChoice {
    std::int32_t Kind = 0;    // 0 none, 1 static, 2 modes, 3 seismic, 4 vibration, 5 dynamics
    std::int32_t Item = -1;   // stage, mode or step; -1 none
    std::int32_t Stage = -1;  // 2 while seismic criteria are shown
    std::int32_t Action = 0;  // the seismic action of kind 3
};
static_assert(sizeof(TResultChoice) == 16);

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
inline constexpr int LastSource = 1641;
inline constexpr int Displacements = 1643;
inline constexpr int Velocities = 1644;
inline constexpr int Accelerations = 1645;
inline constexpr int Stresses = 1646;
inline constexpr int SupportLoads = 1647;
inline constexpr int Forces = 1648;
inline constexpr int ModeShape = 1649;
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
    CVector3D GetSegmentColor(const TSuperElement* run, std::int32_t section) const;
    CVector3D GetTeeColor(std::int32_t node) const;

    // Element colour and drawn offset.
    CVector3D GetElementColor(const TElement* element, int index) const override;
    CVector3D ElementDisplacement(const TElement* element, float sx, float sy, float sz) const;
    // Selects every run connected to the node, and in edit mode 2 their segments.
    void SelectConnectedRuns(std::int32_t node);

    // TPipelineViewPort: the interaction mode is the view's own.
    void SetEditMode(int mode) override { EditMode = mode; }
    int GetEditMode() const override { return EditMode; }

    // Schematic symbols and support bodies; sx, sy, sz scale the shown
    // displacements per global axis (0 draws the undeformed shape).
    void DrawSchematicSymbols(float sx, float sy, float sz);
    void DrawSupportBodies(float sx, float sy, float sz);

    // The source pipeline.
    void DrawModel();
    void DrawSelectedRuns();
    void DrawSelectedSegmentMarks();
    void DrawSelectedSectionMarks(float sx, float sy, float sz);
    void DrawUsedSuperelementBoxes();

    // Results on the pipeline; the colour (-1, -1, -1) colours each element
    // by its values.
    void DrawResultBodies(float sx, float sy, float sz, const CVector3D& color);
    void DrawResultLines(float sx, float sy, float sz, const CVector3D& color);
    void DrawMassModel(float sx, float sy, float sz);
    void DrawRunDiagram(const TSuperElement* run, float sx, float sy, float sz);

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

    // Collision check and its legend. The check's answer belongs to a model
    // state: it is made again when the collision display is chosen, after
    // InvalidateCollisionMarks (a model change) and for another result
    // container; any other legend build reuses it.
    int CheckCollisions();
    void BuildCollisionLegend();
    void InvalidateCollisionMarks() { FCollisionStale = true; }
    // Where the collision program lies; empty: the running program's folder.
    std::string FCollisionProgramFolder;

    TRunMarks<std::uint8_t>& PointMarksOf(std::int32_t run);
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
};

// The range text of the mark arrays and the per-variant records.
[[noreturn]] void ThrowRangeError();

template <class T>
T& TRunMarks<T>::At(std::int32_t i)
{
    if (i < 0 || i >= Count())
        ThrowRangeError();
    return Values[static_cast<std::size_t>(i)];
}
