#pragma once
// A small 3-D preview panel that its owner fills with its own OpenGL drawing.
// The view renders off screen (an EGL context without a window and a
// framebuffer object) and paints the image; it keeps an orthographic camera
// moved by the mouse, a plain or gradient background, zoom to fit from the
// points the owner reports, and a tripod of world axes in the corner.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CEglContext;
class QMenu;
class QPainter;

// Draws an 8-bit (CP1251) text with its top-left corner at (x, y) in the
// painter's current font, turned counter-clockwise by escapement tenths of
// a degree; the painter's state is as before afterwards.
void DrawAngledText(QPainter& dc, int x, int y, const std::string& text, int escapement);

// The image the view renders into: a framebuffer object of the client size
// with a depth buffer, on a context of its own.
class TOffscreenRenderer {
public:
    TOffscreenRenderer();
    ~TOffscreenRenderer();
    TOffscreenRenderer(const TOffscreenRenderer&) = delete;
    TOffscreenRenderer& operator=(const TOffscreenRenderer&) = delete;

    bool Create();
    bool IsCreated() const;
    void SetRect(int left, int top, int right, int bottom);
    bool MakeCurrent() const;
    QSize GetSize() const { return QSize(m_Right - m_Left, m_Bottom - m_Top); }
    // The pixels drawn so far, top row first.
    QImage GetImage() const;
    void Release();

private:
    void MakeBuffers();
    void FreeBuffers();

    std::unique_ptr<CEglContext> m_Context;
    int m_Left = 0, m_Top = 0, m_Right = 1, m_Bottom = 1;
    unsigned m_Framebuffer = 0;
    unsigned m_Colour = 0;
    unsigned m_Depth = 0;
};

class TSimpleOGLView : public QWidget {
public:
    using TOnDraw = std::function<void(int drawType)>;

    explicit TSimpleOGLView(QWidget* parent = nullptr);
    ~TSimpleOGLView() override;

    bool MakeCurrent() const { return m_Renderer.MakeCurrent(); }
    bool HasContext() const { return m_Renderer.IsCreated(); }
    // Called from ScanBounds: the point turned by the current rotation widens
    // the bounding box.
    void AddBoundsPoint(float x, float y, float z);
    void ZoomToFit();
    void ZoomToFitAndRedraw();
    void ZoomToRect(QPoint first, QPoint second);
    virtual void Redraw();
    // The drawing during drags: QuickDrawScene into the same image.
    void QuickRender();
    const QImage& GetImage() const { return m_Image; }

    void SetSizeWorldAxles(float size);
    float GetSizeWorldAxles() const { return m_SizeWorldAxles; }
    void SetBackgroundColor1(std::uint32_t color) { m_Background1 = color; }
    void SetBackgroundColor2(std::uint32_t color) { m_Background2 = color; }
    void SetGradientBackground(bool on) { m_Gradient = on; }
    void SetMode(int mode);
    int GetMode() const { return m_Mode; }

    TOnDraw DrawScene;
    TOnDraw QuickDrawScene;
    std::function<void(TSimpleOGLView&)> ScanBounds;
    QMenu* PopupMenu = nullptr;
    bool AutoZoom = false;

    // The camera: the model origin's screen position (y downwards), the
    // turns in degrees and pixels per model unit.
    float PanX = 0.0f, PanY = 0.0f;
    float RotationX = 0.0f, RotationZ = 0.0f;
    float Scale = 1.0f;
    float AxesFactor = 1.0f;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Render(bool quick);
    void SetupContext() const;
    void DrawBackground() const;
    void DrawWorldAxes() const;
    void ScanSceneBounds();
    void SaveCamera();
    void Rotate(QPoint point);
    void EndRightDrag();

    TOffscreenRenderer m_Renderer;
    QImage m_Image;
    float m_SizeWorldAxles = 0.0f;
    std::uint32_t m_Background1 = 0xFFFFFF;
    std::uint32_t m_Background2 = 0xFFFFFF;
    bool m_Gradient = false;
    float m_SavedPanX = 0, m_SavedPanY = 0, m_SavedRotationX = 0, m_SavedRotationZ = 0;
    float m_Min[3] = {0, 0, 0};
    float m_Max[3] = {0, 0, 0};
    QPoint m_Anchor, m_Last;
    int m_Mode = 0;
    int m_PreviousMode = 0;
    bool m_LeftDrag = false;
    bool m_RightDrag = false;
    bool m_Rubber = false; // the rectangle from the anchor to the last point is shown
};
