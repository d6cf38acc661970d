#pragma once
// The OpenGL view control under every 3-D view. A plain class: the window is
// reached through TViewHost, the GL calls live in the view library, and this
// header names neither the toolkit nor GL, so the model can include it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ColorBands.h"
#include "ColorScale.h"
#include "OffscreenBitmap.h"
#include "PipelineViewPort.h"
#include "Vector3D.h"
#include "ViewTransform.h"

class CStdObject;
class QPainter;
class QPrinter;
class TDocument;
class TScene;
class TSceneBatchCache;
class TSceneItem;
class TViewHost;

struct TViewLight {
    TOpenGLView* View;
    float Position[4] = {3, 3, 3, 1};
    float Ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    float Diffuse[4] = {1, 1, 1, 1};
    float Specular[4] = {1, 1, 1, 1};
    CVector3D Direction{1, 0, 0};
};

struct TViewMaterial {
    TOpenGLView* View;
    float Values[8] = {1, 1, 1, 1, 0.1f, 1, 1, 1};
    float Diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float Emission[4] = {0, 0, 0, 1};
    float Shininess = 30.0f;
};

// One entry of the view history: a circular singly linked list kept by its last node.
struct TViewState {
    TViewState* Next;
    TOpenGLView* View;
    CVector3D Position;
    CVector3D Angles;
    float Scale;
    CMatrix4x4 Matrices[5];
    int32_t AxisMode;
};

// Key flags of the view operations.
enum : uint32_t { KeyLeftButton = 1, KeyRightButton = 2, KeyShift = 4, KeyCtrl = 8, KeyMiddleButton = 16 };
// Virtual keys the view compares.
enum : int { VirtualKeyCancel = 3, VirtualKeyShift = 16, VirtualKeyCtrl = 17, VirtualKeyEscape = 27 };
// Cursor resources of the camera tools, the arrow and the hourglass.
enum : int { CursorMove = 101, CursorRotate = 102, CursorScale = 103, CursorZoom = 104 };
enum : int { CursorArrow = 32512, CursorWait = 32514 };

class TActionBinding;

// A device or window rectangle; for window rectangles top is the larger y.
struct TWindowRect {
    int32_t Left, Top, Right, Bottom;
};
// A page in millimetres: the paper, the offsets of its printable area and
// that area's size, and the device's pixels across and down.
struct TPageMetrics {
    double PaperWidth, PaperHeight, OffsetX, OffsetY, PrintableWidth, PrintableHeight;
    int PixelsX, PixelsY;
};
class TPageParams;
// The picture rectangle of a page: the margins measured from the paper's edge.
TWindowRect PictureRectOf(int pageWidth, int pageHeight, const TPageMetrics& metrics, const TPageParams& page);
void DrawPageFrame(QPainter* painter, const TWindowRect& rect);
// Cohen-Sutherland outcode of a point: 1 below, 2 above, 4 right, 8 left.
int RectOutcode(int x, int y, const TWindowRect& rect);
bool SegmentMeetsRect(int x1, int y1, int x2, int y2, const TWindowRect& rect);

class TOpenGLView : public TViewObject {
public:
    explicit TOpenGLView(TViewHost* host = nullptr);
    ~TOpenGLView() override;

    // Virtual operations in slot order; the descendants override them.
    virtual void Paint();
    virtual void SetDocument(TDocument* document);
    virtual TDocument* GetDocument();
    virtual float GetSizeUnit();
    virtual bool CanShowRelative(bool relative);
    virtual bool RelativeLocked();
    virtual void SetRelativeValues(bool flag);
    virtual void DrawLogo(QPainter* painter);
    virtual void RenderScene();
    virtual void RenderQuick();
    virtual void ComputeBounds();
    virtual void DrawScene();
    virtual void DrawOverlays(QPainter* painter);
    virtual void DrawForPicking();
    virtual void QuickDrawScene();
    // What the quick picture carries over it; nothing unless a view says.
    virtual void DrawQuickOverlays(QPainter*) {}
    virtual void PrepareAnimationFrames();
    virtual void DrawAnimationFrame(int frame);
    virtual void ShowStep(int step);
    virtual void Redraw();
    virtual void InitContext();
    virtual void SetMouseMode(int mode);
    virtual bool PrepareStepRecording(int first, int last, int step);
    virtual void ResetDisplay();
    virtual void CopyViewFrom(const TOpenGLView& other);
    virtual void RestoreDisplay();
    virtual bool ResizeView(int width, int height);
    virtual bool MouseMoveTo(uint32_t flags, TWindowPoint point);
    virtual bool LeftButtonDown(uint32_t flags, TWindowPoint point);
    virtual bool LeftButtonUp(uint32_t flags, TWindowPoint point);
    // The second press of a double click, in place of its LeftButtonDown.
    virtual bool LeftButtonDblClick(uint32_t flags, TWindowPoint point)
    {
        (void)flags;
        (void)point;
        return false;
    }
    virtual bool RightButtonUp(uint32_t flags, TWindowPoint point);
    virtual bool RightButtonDown(uint32_t flags, TWindowPoint point);
    virtual bool MiddleButtonUp(uint32_t flags, TWindowPoint point);
    virtual bool MiddleButtonDown(uint32_t flags, TWindowPoint point);
    virtual bool KeyPressed(int key, uint32_t flags);
    virtual bool WheelTurned(uint32_t flags, int delta, TWindowPoint point);
    virtual void BlitToWindow();
    virtual void AnimationTick();
    virtual bool PickAt(uint32_t flags, TWindowPoint point);
    virtual bool PickInBox(uint32_t flags, TWindowPoint first, TWindowPoint second);
    virtual void RebuildPickTable();
    virtual int PickTableCount();
    virtual CStdObject* PickTableItem(int name);
    virtual void UpdateResultCaption();
    virtual bool FilterSceneItem(TSceneItem* item);
    virtual void OnDocumentUpdate(int hint, int argument);

    // The view commands, one execute and one update operation per row of the
    // command table, in its order.
    virtual void PrintExecute();
    virtual void PrintUpdate(TActionBinding& binding);
    virtual void PrintPreviewExecute();
    virtual void PrintPreviewUpdate(TActionBinding& binding);
    virtual void DynamicRotateExecute();
    virtual void DynamicRotateUpdate(TActionBinding& binding);
    virtual void DynamicMoveExecute();
    virtual void DynamicMoveUpdate(TActionBinding& binding);
    virtual void DynamicScaleExecute();
    virtual void DynamicScaleUpdate(TActionBinding& binding);
    virtual void DynamicZoomExecute();
    virtual void DynamicZoomUpdate(TActionBinding& binding);
    virtual void UndoView();
    virtual void UndoViewUpdate(TActionBinding& binding);
    virtual void ViewAll();
    virtual void ViewAllUpdate(TActionBinding& binding);
    virtual void UndoViewRedraw();
    virtual void UndoViewRedrawUpdate(TActionBinding& binding);
    virtual void ViewXplusExecute();
    virtual void ViewXplusUpdate(TActionBinding& binding);
    virtual void ViewXminusExecute();
    virtual void ViewXminusUpdate(TActionBinding& binding);
    virtual void ViewYplusExecute();
    virtual void ViewYplusUpdate(TActionBinding& binding);
    virtual void ViewYminusExecute();
    virtual void ViewYminusUpdate(TActionBinding& binding);
    virtual void ViewZplusExecute();
    virtual void ViewZplusUpdate(TActionBinding& binding);
    virtual void ViewZminusExecute();
    virtual void ViewZminusUpdate(TActionBinding& binding);
    virtual void ViewSWIsoExecute();
    virtual void ViewSWIsoUpdate(TActionBinding& binding);
    virtual void ViewNEIsoExecute();
    virtual void ViewNEIsoUpdate(TActionBinding& binding);
    virtual void ViewSEIsoExecute();
    virtual void ViewSEIsoUpdate(TActionBinding& binding);
    virtual void ViewNWIsoExecute();
    virtual void ViewNWIsoUpdate(TActionBinding& binding);
    virtual void TopAxleXExecute();
    virtual void TopAxleXUpdate(TActionBinding& binding);
    virtual void TopAxleYExecute();
    virtual void TopAxleYUpdate(TActionBinding& binding);
    virtual void TopAxleZExecute();
    virtual void TopAxleZUpdate(TActionBinding& binding);
    virtual void CopyPictureExecute();
    virtual void CopyPictureUpdate(TActionBinding& binding);
    virtual void SaveToBmpExecute();
    virtual void SaveToBmpUpdate(TActionBinding& binding);
    virtual void SetupColorTableExecute();
    virtual void SetupColorTableUpdate(TActionBinding& binding);
    virtual void SetColor2Execute();
    virtual void SetColor2Update(TActionBinding& binding);
    virtual void SetColor3Execute();
    virtual void SetColor3Update(TActionBinding& binding);
    virtual void SetColorCustomExecute();
    virtual void SetColorCustomUpdate(TActionBinding& binding);
    virtual void SetOtnValueExecute();
    virtual void SetOtnValueUpdate(TActionBinding& binding);
    virtual void AnimateFramesExecute();
    virtual void AnimateFramesUpdate(TActionBinding& binding);
    virtual void SaveToAVIExecute();
    virtual void SaveToAVIUpdate(TActionBinding& binding);
    virtual void RedrawExecute();
    virtual void RedrawUpdate(TActionBinding& binding);

    // What the document asks of its views beyond the list above.
    virtual void BringToFront() {}
    virtual void ShowSourceModel() {}
    // A run of the analysis (1 static to 5 dynamics) has ended and loaded
    // its results: the view shows them.
    virtual void ShowAnalysisResult(int kind) { (void)kind; }

    // Context and picture.
    bool CreateContext();
    bool MakeCurrent();
    bool HasContext() const { return ContextReady; }
    // The host has shown the window: drawing into it is worth doing.
    bool IsWindowReady() const { return WindowReady; }
    // Frees the picture and the frames in the host's current context and
    // forgets the host; the view stays blank and harmless.
    void DetachHost();
    void SetDefaultLighting();
    void ClearBackground();
    void SetGradient(bool flag);
    void SetBottomColor(uint32_t color);
    void SetTopColor(uint32_t color);
    void BeginWindowDrawing();
    void EndWindowDrawing();
    bool IsInWindow(TWindowPoint point) const;
    bool HasFocus() const;
    int GetMouseMode() const { return MouseMode; }

    // Mouse tools: the zoom into a window box and the rubber band, which the
    // view keeps over its picture (the same band given twice goes away).
    void ZoomToBox(TWindowPoint first, TWindowPoint second);
    void DrawRubberBand(TWindowPoint first, TWindowPoint second, bool cross);
    struct TRubberBand {
        TWindowPoint First, Second;
        bool Cross;
    };
    std::vector<TRubberBand> RubberBands;
    // Line figures of the insertion tools, kept the same way: a figure given
    // a second time goes away.
    struct TRubberSegment {
        TWindowPoint First, Second;
        bool operator==(const TRubberSegment&) const = default;
    };
    void ToggleRubberFigure(const std::vector<TRubberSegment>& figure);
    std::vector<std::vector<TRubberSegment>> RubberFigures;
    // The insertion tool the mouse drives: 0 at creation, 1 none; the model
    // views give the others.
    int32_t ToolMode = 0;

    // Picking and vector output.
    CStdObject* PickNearest(TWindowPoint point);
    // The objects drawn inside a window rectangle (bottom-up), innermost name
    // of each hit; the count, 0 on overflow or with no hits.
    int SelectInRect(const TWindowRect& rect, std::vector<CStdObject*>& result, int maxHits);
    // Whether a model point is inside the view and not hidden; its window
    // point (y from the top) and depth when asked.
    bool IsPointVisible(const CVector3D& point, CVector3D* window);
    // The scene as lines and points into a device rectangle of a painter;
    // false with the message (said through the host unless asked for) when
    // the output had to stop.
    bool PrintVector(QPainter* painter, const TWindowRect& rect, std::string* error = nullptr);
    // Floats the feedback buffer starts with and grows by.
    int32_t FeedbackChunk = 1048576;
    // The gl2ps buffer of the PDF file starts with and grows by this size.
    int32_t PdfChunk = 1048576;

    // Printing. The page size is in the painter's device units; false with the
    // message (said through the host unless asked for) when the page could
    // not be drawn, so the job can be abandoned first.
    bool PrintPage(QPainter* painter, int pageWidth, int pageHeight, const TPageMetrics& metrics,
                   std::string* error = nullptr);
    // The picture as bitmap tiles scaled into a device rectangle; the device's
    // width and height in pixels decide the tiles.
    bool PrintRaster(QPainter* painter, const TWindowRect& rect, int pixelsX, int pixelsY,
                     std::string* error = nullptr);
    // A vector PDF of the scene; false, said and without a file left when it
    // could not be written.
    bool ExportPdf(const std::string& fileName);
    // The print-to-file choice: PDF for every name but an enhanced metafile's.
    bool PrintToFile(const std::string& fileName);
    // The print dialog, then the printer or the file.
    void Print();
    // The page through a printer already set up, titled with the program's name.
    bool PrintJob(QPrinter& printer);

    // Overlays: legends, captions and markers on the picture, the triad in GL.
    void DrawBandsLegend(QPainter* painter);
    void DrawScaleLegend(QPainter* painter);
    void DrawCaptions(QPainter* painter);
    void DrawArrowMarker(QPainter* painter, const CVector3D& point, uint32_t color);
    void DrawAxesTriad();
    // A legend value divided by the divisor, in the value format (finite-element
    // documents: five significant digits).
    std::string LegendLabel(float value);
    // The labels of the band bounds, lowest first: in the value format, with
    // as many more decimals as it takes to tell neighbouring bounds apart.
    std::vector<std::string> BandLegendLabels();

    // Picture export, frames and videos.
    void CopyPicture();
    void CopyPictureScaled(float factor);
    bool SaveBitmapFiles(const std::string& fileName);
    bool SaveFrameFiles(const std::string& baseName);
    bool SaveStepFrames(const std::string& baseName, int first, int last, int step);
    bool PlaySteps(int first, int last, int step);
    bool SaveFramesToAVI(const std::string& fileName);
    bool RecordStepsToAVI(const std::string& fileName, int first, int last, int step);
    // Animation.
    void SetAnimating(bool on);
    bool IsAnimating() const { return Animating; }
    void SetPaused(bool paused);
    bool IsPaused() const { return AnimationPaused; }
    void SetAnimationPeriod(int milliseconds);
    int GetAnimationPeriod() const { return AnimationPeriod; }
    void SetAnimationInterval(int milliseconds) { SetAnimationPeriod(milliseconds); }
    int GetAnimationInterval() const { return AnimationPeriod; }
    void AllocateFrames(int n);
    void ShowFrame(int frame);
    // Set by Esc or Ctrl+Break while a long loop runs; the loop asks whether to stop.
    bool StopRequested = false;

    // Camera.
    void ResetBounds();
    // The bounds of a scene's visible items in the camera's axes.
    void BoundsFromScene(const TScene& scene);
    void AddToBounds(const CVector3D& point);
    void FitToBounds();
    void FitAll();
    void RotateToView(float& x, float& y, float& z) const;
    CVector3D RotateVectorToView(const CVector3D& v) const;
    void ViewAxes(CVector3D& xAxis, CVector3D& yAxis, CVector3D& zAxis) const;
    void GetAxesInView(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    void CentreOn(float x, float y, float z);
    void SetStandardView(int kind);
    void StepView(int kind);
    void SetAxisMode(int mode);
    void SaveViewState();
    int ViewHistoryCount() const { return HistoryCount; }
    // The earliest kept entry, or null.
    const TViewState* ViewHistoryFirst() const { return HistoryLast != nullptr ? HistoryLast->Next : nullptr; }

    TViewHost* Host;

    // Fields of the control, in the order the descendants know them.
    uint64_t PipelineWord = 0;
    TDocument* Document = nullptr;
    int32_t MouseMode = 0;
    int32_t PrevMouseMode = 0;
    TOffscreenBitmap Picture;
    TOffscreenBitmap Frames[11];
    int32_t FrameCount = 1;
    int32_t Width = 100;
    int32_t Height = 100;
    TViewTransform Camera;
    TViewLight Light;
    TViewMaterial Material;
    int32_t HistoryCount = 0;
    TViewState* HistoryLast = nullptr;
    bool BoxSuppressed = false;
    float DragCameraX = 0, DragCameraY = 0, DragAngleX = 0, DragAngleZ = 0;
    bool Dragging = false;
    int32_t RenderStyle = 2;
    int32_t EditMode = 0;
    int32_t PrevEditMode = 0;
    bool GroupSelection = false;
    float ValueMin = 0, ValueMax = 0;
    float DeformScale = 100.0f;
    float DisplayParam1 = 1.0f, DisplayParam2 = 1.0f;
    bool RelativeValues = false;
    CVector3D BoundsMin, BoundsMax;
    TWindowPoint DragStart = 0, DragLast = 0;
    int32_t CurrentFrame = 0;
    bool Recording = false;
    bool AnimationPaused = false;
    bool Animating = false;
    int32_t AnimationPeriod = 200;
    bool RedrawAfterTools = true;
    bool GradientFlag = true;
    uint32_t BottomColor = 0xFFFFFF;
    uint32_t TopColor = 0xFFFFFF;
    std::string CaptionLines, TitleLine, LegendTitle, LegendFormat;
    float ValueDivisor = 1.0f;
    TColorBands ColorBands;
    TColorScale ColorScale;
    int32_t UserBandCount = 15;
    int32_t VectorOutput = 0;
    bool DragZooms = true;
    int32_t PickAperture = 5;
    int32_t TriadSize = 60;
    bool AnimationForward = true;
    bool RotationLocked = false;
    bool CaptionsShown = true;
    std::vector<CStdObject*> PickTable;
    // Scenes are drawn from vertex buffers of this view's context in batches;
    // false draws them item by item.
    bool BatchSceneItems = true;
    // Batched items thinner on screen than this many pixels are drawn as a
    // line; 0 draws every item in full. Items outside the view are left out
    // unless CullSceneItems is false.
    float SceneDetailPixels = 1.0f;
    bool CullSceneItems = true;
    std::unique_ptr<TSceneBatchCache> SceneBatches;

private:
    void KeepDragCamera(TWindowPoint point);
    void StopAnimationTimer(bool onlyRunning);
    void RotateFromDragStart(TWindowPoint point);
    int SelectHits(std::vector<uint32_t>& buffer, double x, double y, double width, double height);
    void SetCameraTool(int mode);
    float SceneDepth() const;
    void PrepareLoopCamera();
    void RestoreCursor();
    void FreeFrames();
    int AnimationInterval() const;
    bool SaveFrameSeries(const std::string& baseName, bool sayFailure);
    bool SavePictureFile(const TOffscreenBitmap& bitmap, const std::string& name, bool sayFailure);
    void DrawTriadOverPicture();

protected:
    // Long loops of the descendants pump events through these too.
    enum class TPump { Continue, Stop, Gone };
    TPump PumpEvents(const char* question);
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    bool LoopRunning = false;

private:
    bool ContextReady = false;
    bool WindowReady = false;
    // A fit made before the window had its size is made again at that size.
    bool RefitWhenSized = false;
    // The camera as the last fit left it: while nobody has moved it since, a
    // new size fits the model again, so it stays in the middle.
    bool Fitted = false;
    CVector3D FittedPosition;
    CVector3D FittedAngles;
    float FittedScale = 0.0f;
    int32_t FittedAxisMode = 0;
    bool CameraAsFitted() const;
};

// One row of the command table: the action's component name (null for the
// row without an action) and the view's execute and update operations. The
// windows bind their actions by these names, in this order.
struct TViewCommand {
    const char* Name;
    void (TOpenGLView::*Execute)();
    void (TOpenGLView::*Update)(TActionBinding& binding);
};
inline constexpr int ViewCommandCount = 32;
extern const TViewCommand ViewCommandTable[ViewCommandCount];

// The one-value dialog on the deformation scale; true when the user changed it.
bool AskScale(float& value);

// The view history: removes and answers its earliest entry; with an empty
// history a camera in its construction state, nothing changed.
TViewState ViewHistoryTake(TOpenGLView& view);

// The program's one printer and the millimetres of its page.
QPrinter& ProgramPrinter();
TPageMetrics PageMetricsOf(const QPrinter& printer);

// A fixed-point format ("%3.2f") with more decimals, up to six more, until
// the values that differ print differently; other formats as they are.
std::string RangeFollowingFormat(const std::string& format, const std::vector<double>& values);
