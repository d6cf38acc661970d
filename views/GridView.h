#pragma once
// The view of a finite-element document: every superelement model with its
// materials, loads, constraints and Winkler faces, node symbols, links and
// labels, drawn by the elements themselves with the parameters the view
// chooses for its display kind.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BandFill.h"
#include "FEDrawView.h"
#include "GModelView.h"
#include "GridFaceColors.h"
#include "Show.h"
#include "ProgramSettings.h"

class CBaseFE;
class CGridModel;
class CGridNode;
class CUnitGroup;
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

// The fitting's load factors, the superelement and part flags of the fragment
// dialog and the item of the strength display.
struct TGridLoadFactors {
    float Factors[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    uint8_t SuperElements[4] = {1, 1, 1, 1};
    uint8_t Parts[5] = {1, 1, 1, 1, 1};
    int32_t ItemIndex = 0;
};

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
    virtual void DisplayChanged() {}
    virtual void DrawNodeNumbers(TTextOverlay& overlay);
    virtual bool HasLoadFactors();
    // The fitting's load-factor dialog; false when refused (the factors stay).
    virtual bool ReloadFittingResult();
    // The loading-factor dialog of the element library; true without a
    // fitting or for the analysis kinds 5 to 7.
    bool EditFittingLoadFactors(uint8_t flag);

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
    void DrawElementAxes(const CBaseFE& element, float factor);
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
    TGridLoadFactors FLoadFactors;
    TGridViewOptions FOptions;
    int32_t FQuickDrawMode = 2;
    TGridDrawParams FDrawParams;
    int32_t FLoadVariant = 0;
    int32_t FModeIndex = 0;
    int32_t FLoadStep = 0;
    float FBounds[6] = {0, 0, 0, 0, 0, 0};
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

// The legend texts of the Winkler faces 1 to 6.
extern const char* const WinklerFaceNames[6];
