#pragma once
// The view of the geometric model: plates with their holes open, beams by
// their section, the working plane's grid and axes; picking into the model's
// selection; the insertion actions and the bands of the insertion tools.
#include <deque>

#include "OpenGLView.h"

class GBeam;
class TGContour;
class TGModel;
class TGObject;
class TGPolygon;

// The beam's unit axis X and its section axes Y, Z by the orientation code:
// below 1000 an angle in degrees about the default Y; k * 1000 + angle picks
// Y by k (1 to 4). A beam of no length leaves the three as they were.
void ComputeBeamAxes(const CVector3D& p, const CVector3D& q, float code, CVector3D& x, CVector3D& y, CVector3D& z);
void DrawWorkPlaneAxes(const CVector3D& origin, const CVector3D& u, const CVector3D& v, float length);
void FillContour(const TGContour& contour);
// Whether a window point hits the segment a-b: within 10 pixels of its box,
// and within the tolerance of its line with the foot on the segment, or with
// the end test, the foot within the tolerance of an end.
bool HitsWindowSegment(TWindowPoint a, TWindowPoint b, TWindowPoint point, bool endTest, float tolerance);
void DrawContourOutline(const TGContour& contour);

class TGModelView : public TOpenGLView {
public:
    explicit TGModelView(TViewHost* host = nullptr);

    void SetDocument(TDocument* document) override;
    void ComputeBounds() override {}
    void DrawScene() override;
    void QuickDrawScene() override;
    void ResetDisplay() override { TOpenGLView::ResetDisplay(); }
    bool MouseMoveTo(uint32_t flags, TWindowPoint point) override;
    bool PickAt(uint32_t flags, TWindowPoint point) override;
    bool PickInBox(uint32_t, TWindowPoint, TWindowPoint) override { return false; }
    void RebuildPickTable() override;
    void OnDocumentUpdate(int, int) override {}

    // The mouse-move step of the insertion tools; the descendants give it.
    virtual void TrackTool(TWindowPoint) {}
    virtual bool InsRectActionExecute();
    virtual void InsRectActionUpdate(TActionBinding& binding);
    virtual bool InsCircleActionExecute();
    virtual void InsCircleActionUpdate(TActionBinding& binding);
    virtual bool InsPolygonActionExecute() { return false; }
    virtual void InsPolygonActionUpdate(TActionBinding&) {}
    virtual bool InsHoleRectActionExecute() { return false; }
    virtual void InsHoleRectActionUpdate(TActionBinding&) {}
    virtual bool InsHoleCircleActionExecute() { return false; }
    virtual void InsHoleCircleActionUpdate(TActionBinding&) {}
    virtual bool InsHolePolygonActionExecute() { return false; }
    virtual void InsHolePolygonActionUpdate(TActionBinding&) {}
    virtual bool InsBeamActionExecute() { return false; }
    virtual void InsBeamActionUpdate(TActionBinding&) {}
    virtual bool InsColumnActionExecute() { return false; }
    virtual void InsColumnActionUpdate(TActionBinding&) {}

    // The bands of the tools on the picture shown (the last point is the
    // mouse's); each takes a copy of the points, and the same band drawn
    // again goes away.
    void DrawToolPolyline(std::deque<CVector3D> points);
    void DrawToolRectangle(std::deque<CVector3D> points);
    void DrawToolCircle(std::deque<CVector3D> points);
    void EraseCursorMark() {}
    void DrawPointMark() {}

    // Appends every object whose window positions all lie in the rectangle
    // (a line or beam both ends, a plate every node of its contours); the
    // count appended.
    int SelectObjectsInRect(const TWindowRect& rect, std::vector<TGObject*>& out);

    void DrawPolygon(const TGPolygon& plate);
    void DrawBeamBody(const GBeam& beam, uint32_t color);
    void DrawGridPoints();

    TGModel* Model = nullptr;
    TWindowPoint MousePoint = 0;
    bool CursorMarkShown = false;
    bool PointMarkShown = false;
    std::deque<CVector3D> ToolPoints;

private:
    TWindowPoint WindowOf(const CVector3D& point) const { return Camera.ToWindow(point, true); }
};

// The eight insertion actions of the geometric model's window, in the order
// it binds them: the component name, the caption (also the hint) and the pair.
struct TGModelViewCommand {
    const char* Name;
    const char* Caption;
    bool (TGModelView::*Execute)();
    void (TGModelView::*Update)(TActionBinding& binding);
};
inline constexpr int GModelViewCommandCount = 8;
extern const TGModelViewCommand GModelViewCommands[GModelViewCommandCount];
