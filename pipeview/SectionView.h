#pragma once
// The stresses inside the wall of one pipe cross-section: the annulus in
// colour bands over a polar grid of 121 angles by 41 radii, the places of the
// extremes, value labels toggled by click and a graph through the thickness.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GraphPort.h"
#include "OpenGLView.h"
#include "PipelineView.h"

class TPipe;
class TPipelineDoc;
struct TElementResult;

// Grid of the wall: angle stations 0, 3, ..., 360 degrees, radial stations
// from the inner to the outer radius.
inline constexpr int SectionAngleStations = 121;
inline constexpr int SectionRadialStations = 41;
inline constexpr float SectionAngleStep = 0.05235988f;

class TSectionView : public TOpenGLView {
public:
    explicit TSectionView(TViewHost* host = nullptr);

    void SetResult(const TResultChoice& choice);
    void RefreshStage();
    void ShowStage(std::int32_t code);
    void ComputeExtremes();
    void ClearValueLabels();
    void ShowThroughWallGraph();

    bool CanShowRelative(bool relative) override;
    void ComputeBounds() override;
    void DrawScene() override;
    void DrawOverlays(QPainter* painter) override;
    void QuickDrawScene() override;
    bool LeftButtonUp(uint32_t flags, TWindowPoint point) override;
    bool RightButtonUp(uint32_t flags, TWindowPoint point) override;
    bool RightButtonDown(uint32_t flags, TWindowPoint point) override;
    bool KeyPressed(int key, uint32_t flags) override;

    // The five own commands, execute and update, in the window's order.
    void ShowStressExecute();
    void ShowStressUpdate(TActionBinding& binding);
    void ShowGridExecute();
    void ShowGridUpdate(TActionBinding& binding);
    void ShowDiagramExecute();
    void ShowDiagramUpdate(TActionBinding& binding);
    void OtnSigExecute();
    void OtnSigUpdate(TActionBinding& binding);
    void ShowMinMaxExecute();
    void ShowMinMaxUpdate(TActionBinding& binding);

    // The click in window pixels, y counted from the bottom.
    void ToggleValueLabel(float x, float y);
    // The value at a wall point for the current stage; false where the
    // point has none (no record, or a relative value over a zero allowable).
    bool ValueAt(float r, float angle, float& value);
    // The pipe shown, null when the segment is none or no pipe.
    TPipe* ShownPipe() const;
    float InnerRadius() const;
    float OuterRadius() const;
    // Radial station i (0 inner, 40 exactly the outer radius).
    float RadiusAt(int i) const;
    static CVector3D GridPoint(float r, int angleStation);
    // The texts of the value labels, in list order.
    std::vector<std::string> ValueLabelTexts() const;
    // The window caption for the picked section, as the section window shows it.
    std::string WindowCaption() const;

    // The document whose picked section point and current segment are shown.
    TPipelineDoc* FDocument = nullptr;
    TSegment* FSegment = nullptr;
    TSection* FSection = nullptr;
    TElementResult* FElementRecord = nullptr;
    std::int32_t FRecordEnd = 0;
    CVector3D FMinPoint, FMaxPoint;
    std::vector<CVector3D> FValueLabels;
    TResultChoice FResultChoice{0, -1, -1, 0};
    std::int32_t FStage = 0;
    bool FShowGrid = false;
    bool FOtnSig = false;
    bool FShowMinMax = true;
    // Whether any grid point had a value at the last extremes.
    bool FHasExtremes = false;
    // The graph window when no program-wide one is set (the shell's).
    TGraphWindowFactory GraphFactory;

private:
    void SetStressUnitFormat();
    std::int32_t CurrentStageCode() const;
    void ChooseElementRecord();
    void DrawValueLabels(QPainter* painter);
    void DrawTitle(QPainter* painter);
    void DrawStressField();
    void DrawWallOutline();
};

// The stage dialog of the section view, opened with the current code; true
// and the chosen code on OK. The shell installs it; without it, cancelled.
using TShowStressDialog = std::function<bool(std::int32_t& code)>;
void SetShowStressDialog(TShowStressDialog dialog);
