#pragma once
// The view of a finite-element document: every superelement model with its
// materials, loads, constraints and Winkler faces, node symbols, links and
// labels, drawn by the elements themselves with the parameters the view
// chooses for its display kind.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "BandFill.h"
#include "CmdLine.h"
#include "ComponentSelection.h"
#include "FEDrawView.h"
#include "GModelView.h"
#include "GridFaceColors.h"
#include "Show.h"
#include "ProgramSettings.h"

class CBaseFE;
class CPointResult;
class CGridModel;
class CGridNode;
class CUnitGroup;
class TActionBinding;
class TOrvElement;
class TGridDoc;
class TGridScene;

// The display options the predicates, captions and option dialogs read.
struct TGridViewOptions {
    int32_t DisplayKind = 2;
    int32_t ShadingMode = 1; // 0 outlines, 1 flat unlit, 2 smooth lit
    uint8_t FaceColors = 0;
    int32_t EdgeMode = 1; // 0 none, 1 every element's outline, 2 feature edges
    uint8_t ShowNodes = 0;
    uint8_t ShowConstraints = 0;
    uint8_t ShowSupportMarks = 0;
    uint8_t ShowLinks = 0;
    uint8_t ShowStiffnesses = 0;
    uint8_t ShowMasses = 0;
    uint8_t ShowDampers = 0;
    uint8_t ShowElementAxes = 0;
    uint8_t ShowMidSurface = 0;
    uint8_t ImageOptionA = 0;
    uint8_t ShowLegend = 1;
    uint8_t ImageOptionB = 1;
    uint8_t ShowSourceModel = 0;
    uint8_t ShowDeformed = 1;
    uint8_t LegendPrepared = 0;
    uint8_t RangeOverSteps = 0;
    uint8_t ScaleOverSteps = 1;
    uint8_t ShowLoads = 0;
    uint8_t ShowNodeNumbers = 0;
    uint8_t SerialNumbers = 0;
    int32_t ElementLabelMode = 0; // 0 none, 1 element, 2 material, 3 section number
    int32_t NodeLabelPlace = 2;   // 0 second position, 1 midpoint, 2 first position
    int32_t FlaggedOnly = 1;
    uint8_t RelativeValues = 0;
    uint8_t ResultOptionA = 1;
    uint8_t MidSurfaceStress = 0;
    int32_t StrengthMode = 1;
    uint8_t StrengthFlag = 0;
    int32_t AxesMode = 0;
    int32_t NodeMapping = 2;
    int32_t NodeAveraging = 0;
    uint8_t SurfaceExtrapolation = 0;
};

// The view keeps the fitting's component selection: the switches are the
// load factors of the unit cases; of the flags, the first four are the
// fragment dialog's superelement flags and the other four its first part
// flags, the fifth part flag being SelectionWord1; SelectionWord2 is the
// item of the strength display.
inline uint8_t GridPartFlag(const ComponentSelection& selection, int i)
{
    return i < 4 ? selection.SelectionFlags[4 + i] : static_cast<uint8_t>(selection.SelectionWord1);
}
inline void SetGridPartFlag(ComponentSelection& selection, int i, uint8_t flag)
{
    if (i < 4)
        selection.SelectionFlags[4 + i] = flag;
    else
        selection.SelectionWord1 = flag;
}

// What the element drawing reads of the view, set per pass.
struct TGridDrawParams {
    float DeformFactor = 1.0f;
    float SymbolScale = 1.0f;
    uint8_t FillFaces = 1;
    int32_t FillColor = 0x00FFFF;
    uint8_t DrawEdges = 1;
    int32_t EdgeColor = 0;
    uint8_t DrawNodes = 0;
    int32_t NodeColor = 0;
};

// Where the view's labels go: the painter over the picture, a recorder in tests.
class TTextOverlay {
public:
    virtual ~TTextOverlay() = default;
    // Text whose top left corner is at a window point (y from the top), on a
    // transparent background.
    virtual void DrawText(int x, int y, const std::string& text, const TFontSetting& font) = 0;
};

// One edge between faces that do not lie in one plane: two end nodes and
// an optional middle node (null); without a second node a shell's line
// across its thickness at the first.
struct TFeatureEdge {
    const CGridNode* First;
    const CGridNode* Second;
    const CGridNode* Middle;
};

// A load factor's caption line: without a value, and with one (printf form).
struct TLoadLegendLine {
    const char* Plain;
    const char* Valued;
};

// The device's height in pixels, as the screen answers it (1024 without one).
int DeviceVerticalResolution();

class TGridView : public TGModelView, public TFEDrawView, public TGridFaceColors {
public:
    explicit TGridView(TViewHost* host = nullptr);
    ~TGridView() override;

    // The FE part of a document the view is given; null for none. The
    // project document installs it.
    static inline std::function<TGridDoc*(TDocument*)> GridPartOf;
    // The program's FE document a new view starts with; none when unset.
    static inline std::function<TGridDoc*()> ProgramDocument;

    void SetDocument(TDocument* document) override;
    // The FE document straight, as the project view and the tests give it.
    void SetGridDocument(TGridDoc* document);
    TGridDoc* GetGridDocument() const { return FDocument; }
    virtual float GetSymbolSize();
    void ComputeBounds() override;
    void DrawScene() override;
    void DrawOverlays(QPainter* painter) override;
    void QuickDrawScene() override;
    void ResetDisplay() override;
    void CopyViewFrom(const TOpenGLView& other) override;
    virtual void ShowMaterials();
    void RebuildPickTable() override { RegisterPickObjects(); }
    virtual void RegisterPickObjects();
    void UpdateResultCaption() override;
    bool FilterSceneItem(TSceneItem* item) override;
    void OnDocumentUpdate(int hint, int argument) override;

    virtual void RebuildShow();
    virtual void RefreshShow();
    // RefreshShow without its drawing, for callers that draw afterwards.
    void SyncShowWithElements();
    // After a command: the presentation follows the elements' selection
    // while its elements are the document's (results shown stay), else it is
    // built anew and a result display gives way to the materials; the camera
    // widens when the model left the box it had; redrawn.
    void RebuildScene();
    // The view as the command language is given it.
    TCmdView* CommandView() { return &FCommandPort; }
    // The show presents exactly the document's present elements and nodes.
    bool ShowHoldsTheDocumentsElements() const;
    virtual void DisplayChanged() {}
    virtual void DrawNodeNumbers(TTextOverlay& overlay);
    virtual bool HasLoadFactors();
    // The fitting's load-factor dialog; false when refused (the factors stay).
    virtual bool ReloadFittingResult();
    // The loading-factor dialog of the element library; true without a
    // fitting or for the analysis kinds 5 to 7.
    bool EditFittingLoadFactors(uint8_t flag);

    // --- results (GridViewResults.cpp) ---
    // The numbered result file of superelement n (1-based) of the document,
    // found without regard to case; null when it does not open.
    std::FILE* OpenResultFile(const char* kind, int n) const;
    bool ReadStrainResults(int kind);
    bool ReadStressResults();
    // The document's displacement reading for the view.
    void ReadDisplacements();
    void ReadModeShapes();
    // Strains, stresses or displacements of the shown kind, as the kind asks.
    void ReadShownResults();
    void UpdateResultColors();
    void UpdateDisplacementColors();
    // Stress, strain and strength kinds by the result passes, displacement
    // kinds by their values.
    void UpdateShownColors();
    void ShowNodalValues(int variant);
    void UpdateLegend();
    void ComputeResultRange();
    void FindValueRange(float& min, float& max) const;
    struct TMaxPoint {
        const CPointResult* Record = nullptr;
        int SuperElement = -1;
        int Element = -1;
        int Point = -1;
    };
    TMaxPoint FindMaxPoint() const;
    // Results are evaluated on every element when FlaggedOnly is 0, else on
    // those whose evaluation flag (the show's averaged word) is set.
    bool IsEvaluated(const CShowFE& show) const;
    // The evaluation flag of every element: 1 when FlaggedOnly is 0, else
    // FlaggedOnly on elements whose flag bit 0 is set and 0 on the others.
    void SetEvaluationFlags();
    bool FindStepRange(int first, int last, int step);
    bool ReadSuperElementDisplacements(int n, bool second);
    bool ReadSuperElementModeShape(int n);
    bool ReadReactions();
    bool ReadReinforcement();
    bool WriteElementFlags(const std::string& path) const;
    void ShowTemperatureField();
    // The minimum/maximum report; nothing when no point value is found.
    void ShowMaxValueReport();
    // The text of the report, empty when no point value is found.
    std::string MaxValueReport() const;
    void ShowFittingResult();
    void ShowDeformedModel();
    void ChooseLoadStep();
    // The mode list; animate starts the animation of the chosen mode.
    void ChooseModeShape(bool animate);
    // The frames written by the base view's frame and video writers.
    void DrawAnimationFrame(int frame) override;
    void ShowStep(int step) override;
    // The deformation scale of animation frame i of n: -A to +A.
    static float AnimationFrameScale(int frame, int count, float amplitude);
    // "Установить масштаб автоматически?" when the picture is deformed.
    void AskAutoScale();
    float AnimationAmplitude = 0.0f;

    // --- commands (GridViewCommands.cpp): execute and update pairs ---
    virtual void GridQuickDrawFullExecute();
    virtual void GridQuickDrawFullUpdate(TActionBinding& binding);
    virtual void GridQuickDrawFrameExecute();
    virtual void GridQuickDrawFrameUpdate(TActionBinding& binding);
    virtual void GridQuickDrawNotCoplanarExecute();
    virtual void GridQuickDrawNotCoplanarUpdate(TActionBinding& binding);
    virtual void GridQuickDrawGabaritExecute();
    virtual void GridQuickDrawGabaritUpdate(TActionBinding& binding);
    virtual void GridQuickDrawNodesExecute();
    virtual void GridQuickDrawNodesUpdate(TActionBinding& binding);
    virtual void GridOptionsSetupExecute();
    virtual void GridNumberSetupExecute();
    virtual void GridFragmentDlgExecute();
    virtual void GridFragmentFEExecute();
    virtual void GridFragmentFEUpdate(TActionBinding& binding);
    virtual void GridFragmentMatExecute();
    virtual void GridFragmentMatUpdate(TActionBinding& binding);
    virtual void GridFragmentShowAllExecute();
    virtual void GridFragmentHideAllExecute();
    virtual void GridFragmentInveExecute();
    virtual void GridFragmentClipVolumeExecute();
    virtual void GridFragmentMiddleExecute();
    virtual void GridFragmentMiddleUpdate(TActionBinding& binding);
    virtual void GridFragmentCalcFragExecute();
    virtual void GridFragmentCalcFragUpdate(TActionBinding& binding);
    virtual void GridSelLoadVariantExecute();
    virtual void GridSelLoadVariantUpdate(TActionBinding& binding);
    virtual void GridSelLoadValueExecute();
    virtual void GridSelLoadValueUpdate(TActionBinding& binding);
    virtual void GridSetLoadStepExecute();
    virtual void GridSetLoadStepUpdate(TActionBinding& binding);
    virtual void GridSetMashtabExecute();
    virtual void GridSetMashtabUpdate(TActionBinding& binding);
    virtual void GridSourceModelExecute();
    virtual void GridSourceModelUpdate(TActionBinding& binding);
    virtual void GridColorSettingsExecute();
    virtual void GridCreateAviExecute();
    virtual void GridCreateAviUpdate(TActionBinding& binding);
    virtual void GridSaveFramesExecute();
    virtual void GridSaveFramesUpdate(TActionBinding& binding);
    virtual void GridPreprocExecute();
    virtual void GridPreprocUpdate(TActionBinding& binding);
    virtual void GridDeformedModelExecute();
    virtual void GridDeformedModelUpdate(TActionBinding& binding);
    virtual void GridIsomapDisplExecute();
    virtual void GridIsomapDisplUpdate(TActionBinding& binding);
    virtual void GridIsomapStressExecute();
    virtual void GridIsomapStressUpdate(TActionBinding& binding);
    virtual void GridNothingExecute();
    virtual void GridNothingUpdate(TActionBinding& binding);
    virtual void GridStrengthExecute();
    virtual void GridStrengthUpdate(TActionBinding& binding);
    virtual void GridShowMaxValueExecute();
    virtual void GridShowMaxValueUpdate(TActionBinding& binding);
    virtual void GridAutoMashtabExecute();
    virtual void GridAutoMashtabUpdate(TActionBinding& binding);
    virtual void GridIsomapTempExecute();
    virtual void GridIsomapTempUpdate(TActionBinding& binding);
    virtual void GridIsomapStrainExecute();
    virtual void GridIsomapStrainUpdate(TActionBinding& binding);
    virtual void GridEltMashtabExecute();
    virtual void GridShowSourceExecute();
    virtual void GridShowSourceUpdate(TActionBinding& binding);
    virtual void GridShowWinklerExecute();
    virtual void GridShowWinklerUpdate(TActionBinding& binding);
    virtual void GridShowNagrExecute();
    virtual void GridShowNagrUpdate(TActionBinding& binding);
    virtual void GridShowFormExecute();
    virtual void GridShowFormUpdate(TActionBinding& binding);
    virtual void GridAnimateFormExecute();
    virtual void GridAnimateFormUpdate(TActionBinding& binding);
    virtual void GridStepsNothingUpdate(TActionBinding& binding);
    // Fragment picking in fragment modes 2 to 4: a click or a contour hides
    // elements (2: inverts each), materials (3), or picks only (4).
    bool PickAt(uint32_t flags, TWindowPoint point) override;
    bool PickInBox(uint32_t flags, TWindowPoint first, TWindowPoint second) override;
    // The state the rules read.
    int AnalysisKind() const;
    bool ResultsExist() const;
    TOrvElement* Fitting() const;
    int FragmentMode() const;
    void SetFragmentMode(int mode);
    void MarkModified();
    // Scene indices, show, modified flag, legend or display kind, redraw.
    // After elements were shown or hidden: indices (when asked), counts, the
    // project's modified mark, the legend or the display kind, then a redraw.
    void RefreshAfterFragments(bool indices = true, bool displayChanged = false);
    // The model's nodes visible exactly where a shown element uses them.
    void FollowShownElements(CShowSE& shown);
    bool HasSeriesToRecord() const;
    bool LoadStepsSelectable() const;
    bool ShowsDeformedResult() const;
    void SetQuickDrawMode(int mode);
    // The result-options record of code 27, 28 or 29 through the element
    // library; true when the dialog and the fitting's load factors are
    // confirmed and the options taken over.
    bool EditResultRecord(int code, int32_t word);
    void ShowElementResults(int code, int32_t word);
    void EditResultOptions();
    void EditFittingResultOptions(int32_t word);
    void RecordSeries(bool video);
    // The static-load-case dialogs (codes 20, 21, 22) for the tee, for the
    // reducer and expansion joint, and for the elbow and joint; each does
    // nothing for another kind or without a fitting.
    void EditTeeLoadCase();
    void EditTwoEndLoadCase();
    void EditOneEndLoadCase();
    void EditLoadCaseOf(std::initializer_list<int> kinds);
    // The strength record (code 30 of the packed-buffer library).
    void EditStrengthOptions();

    // --- fitting models (GridViewFitting.cpp) ---
    void SelectFittingModel(int index);
    void HideUnmarkedElements();
    void ShowStrengthItem();
    void ShowSeismicStrength();
    // Evaluation flags, node mapping and averaging, then the stitching of
    // mirrored parts.
    void FittingResultPass(int mapping);

    // --- result captions (GridViewCaption.cpp) ---
    void BuildResultCaption(std::string& caption);
    void AppendResultLine(std::string& caption);
    void AppendTeeLoadLegend(std::string& caption);
    void AppendElbowLoadLegend(std::string& caption);
    void AppendReducerLoadLegend(std::string& caption);
    // One line per non-zero load factor, with the case's value unless unit
    // factors or the load picture are shown.
    void AppendLoadLegend(std::string& caption, const TLoadLegendLine* rows, int count, const float* values);

    void SetDisplayKind(int kind, bool redraw);
    void SetShowLoads(bool flag);
    // The overlays of labels, without the legends and captions.
    void DrawLabels(TTextOverlay& overlay);
    void DrawElementNumbers(TTextOverlay& overlay, const CShowSE& shown);
    // The node labels of one element, a shell's at the place NodeLabelPlace
    // chooses; of every visible element of a superelement.
    virtual void DrawElementNodeLabels(TTextOverlay& overlay, const CShowSE& shown, const CBaseFE& element);
    virtual void DrawElementLabels(TTextOverlay& overlay, const CShowSE& shown);

    // TGridFaceColors
    CVector3D GetFaceColor(const CStdObject* object, int face) const override;

    // TFEDrawView: what the elements draw with.
    void SetGLColor(std::int32_t packed) const override;
    CVector3D ColorToVector(std::int32_t packed) const override;
    CVector3D ColorVectorOf(float value) const override;
    CVector3D DefaultColor() const override;
    CVector3D ColorOf(float value) const override;
    // Banded triangles are gathered and drawn in one call per element pass.
    void DrawBandedTriangle(const CVector3D points[3], const float values[3]) const override;
    void EndBandedTriangles() const override { BandBatch.Flush(); }
    void DrawAxesTriad(const CVector3D& origin, const CVector3D& e1, const CVector3D& e2, const CVector3D& e3,
                       float size) const override;
    void DrawArrow(const CVector3D& from, const CVector3D& to) const override;
    void ApplyFrame(const CVector3D& e1, const CVector3D& e2, const CVector3D& e3,
                    const CVector3D& origin) const override;
    void DrawBox(float x, float y, float z, bool ccw) const override;
    void DrawConeSide(float radius, float length, int slices, bool outward, bool ccw) const override;
    void DrawAnnulus(float inner, float outer, int slices, bool facingPlusZ, bool ccw) const override;
    void DrawDisk(float radius, int slices, bool facingPlusZ, bool ccw) const override;

    // Drawing parts, each in the current GL context.
    void DrawModel();
    void DrawNodes();
    void DrawNodeSymbols(const CShowSE& shown);
    void DrawConstraintEquations(const CShowSE& shown);
    void DrawElementLinks(const CShowSE& shown, const CBaseFE& element);
    void DrawElementAxes(CBaseFE& element, float factor);
    // The superelement's edges between faces not in one plane, nodes moved
    // by factor times their displacement.
    void DrawFeatureEdges(const CShowSE& shown, float factor);
    const std::vector<TFeatureEdge>& FeatureEdgesOf(const CShowSE& shown);
    void DrawWireframe();
    void DrawBoundingBox();
    void ComputeModelBounds();
    // Only the first superelement is drawn for a fitting's load pictures.
    bool ShowsLoadPicture() const;
    bool HasFitting() const;
    // A model point where the drawing puts it: offset + scale * p.
    static CVector3D Transformed(const CShowSE& shown, const CVector3D& p);
    // The window point (y from the top) of a model point of a superelement.
    TWindowPoint LabelPoint(const CShowSE& shown, const CVector3D& p) const;

    CUnitGroup* FLegendUnit = nullptr;
    int32_t FClipMode = 1;
    float FClipBox[6] = {0, 0, 0, 0, 0, 0};
    TGridDoc* FDocument = nullptr;
    CShow FShow;
    ComponentSelection FLoadFactors;
    TGridViewOptions FOptions;
    int32_t FQuickDrawMode = 2;
    TGridDrawParams FDrawParams;
    int32_t FLoadVariant = 0;
    int32_t FModeIndex = 0;
    int32_t FLoadStep = 0;
    float FBounds[6] = {0, 0, 0, 0, 0, 0};

    class TCommandPort : public TCmdView {
    public:
        explicit TCommandPort(TGridView& view) : View(view) {}
        void RebuildScene() override { View.RebuildScene(); }
        void Redraw() override { View.Redraw(); }

    private:
        TGridView& View;
    };
    TCommandPort FCommandPort{*this};
    // The feature edges of each superelement, made on first drawing and
    // dropped whenever the show is rebuilt.
    std::map<const CShowSE*, std::vector<TFeatureEdge>> FeatureEdges;
    // The load-symbol scale of the inherited fields.
    float LoadSymbolScale = 1.0f;

private:
    mutable TBandBatch BandBatch;
    void ApplyShading() const;
    void ApplyDrawParams();
    void DrawElementPass(CShowFE& show);
    void BuildLegend(int kind);
    TGridScene* DocumentScene() const;
    CVector3D NodePoint(const CGridNode& node) const;
};

// One row of the FE window's command table: the action's component name
// (null for the four rows without an action) and the pair of operations.
struct TGridCommand {
    const char* Name;
    void (TGridView::*Execute)();
    void (TGridView::*Update)(TActionBinding& binding);
};
inline constexpr int GridCommandCount = 42;
extern const TGridCommand GridCommandTable[GridCommandCount];

// Equalises the display-node values of two mirrored parts on the chosen
// coordinate planes: mode 1 their mean, else the larger.
void StitchSymmetryPlane(CShowSE& a, CShowSE& b, int mode, bool onX, bool onY, bool onZ);
void StitchTeeParts(CShow& show, int mode);
void StitchFourParts(CShow& show, int mode);
void StitchEightParts(CShow& show, int mode);

// The legend texts of the Winkler faces 1 to 6.
extern const char* const WinklerFaceNames[6];
