// The printed page: the picture inside the margins, as tiles of a bitmap or
// as lines, its frame and the corner stamps; the PDF file through gl2ps.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gl2ps.h>
#include <limits>

#include "Cp1251.h"
#include "PathNames.h"
#include "OpenGLView.h"
#include "PageParams.h"
#include "Stamp.h"
#include "ViewGL.h"
#include "ViewHost.h"

namespace {

// The text goes to one place only: the caller's string if there is one, otherwise the host's
// message. It returns false so that a caller can report and leave in a single return statement.
bool Fail(std::string* error, TViewHost* host, const std::string& text)
{
    if (error != nullptr)
        *error = text;
    else if (host != nullptr)
        host->ShowMessage(text.c_str());
    return false;
}

} // namespace

void DrawPageFrame(QPainter* painter, const TWindowRect& rect)
{
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    // The first corner is repeated at the end because drawPolyline does not close the outline by
    // itself.
    const QPoint outline[] = {{rect.Left, rect.Top},
                              {rect.Right, rect.Top},
                              {rect.Right, rect.Bottom},
                              {rect.Left, rect.Bottom},
                              {rect.Left, rect.Top}};
    painter->drawPolyline(outline, 5);
    painter->restore();
}

// Converts margins in paper units to device units counted from the corner of the printable area.
// With 200 units printable on 2000 pixels the scale is 10, so a left margin of 20 and an offset of
// 5 give Left = 150; paper 210 wide with a right margin of 10 gives Right = 180 * 10 + 150 = 1950.
// The printable sizes must not be zero, and a margin smaller than the offset gives a negative
// edge.
TWindowRect PictureRectOf(int pageWidth, int pageHeight, const TPageMetrics& m, const TPageParams& page)
{
    const double sx = pageWidth / m.PrintableWidth, sy = pageHeight / m.PrintableHeight;
    TWindowRect r;
    r.Left = int((page.LeftTab - m.OffsetX) * sx);
    r.Top = int((page.TopTab - m.OffsetY) * sy);
    r.Right = int((m.PaperWidth - page.LeftTab - page.RightTab) * sx + r.Left);
    r.Bottom = int((m.PaperHeight - page.TopTab - page.BottomTab) * sy + r.Top);
    return r;
}

bool TOpenGLView::PrintPage(QPainter* painter, int pageWidth, int pageHeight, const TPageMetrics& metrics,
                            std::string* error)
{
    // This exit leaves the error string untouched, so PrintJob has no text to show for it.
    if (painter == nullptr || metrics.PrintableWidth <= 0 || metrics.PrintableHeight <= 0)
        return false;
    const TPageParams& page = GetPageParams();
    const float sx = float(pageWidth / metrics.PrintableWidth), sy = float(pageHeight / metrics.PrintableHeight);
    const TWindowRect rect = PictureRectOf(pageWidth, pageHeight, metrics, page);
    // Margins that leave no area get no picture; the frame still shows them.
    if (rect.Right > rect.Left && rect.Bottom > rect.Top) {
        // The pixel counts matter only to the raster way, which derives its number of tiles from
        // them.
        const bool drawn = VectorOutput != 0 ? PrintVector(painter, rect, error)
                                             : PrintRaster(painter, rect, metrics.PixelsX, metrics.PixelsY, error);
        if (!drawn)
            return false;
    }
    DrawPageFrame(painter, rect);
    // Corners are numbered from 1 to 4. The stamps follow the frame, so they lie over it where the
    // two meet.
    for (int corner = 1; corner <= 4; ++corner)
        if (page.StampShown(corner))
            DrawStamp(painter, rect, sx, sy, corner, page.StampOf(corner), "", "", Width, Height);
    return true;
}

bool TOpenGLView::PrintRaster(QPainter* painter, const TWindowRect& rect, int pixelsX, int pixelsY,
                              std::string* error)
{
    const char* noTile = "Не удалось подготовить изображение для печати";
    if (painter == nullptr || !MakeCurrent())
        return Fail(error, Host, noTile);
    // The smaller ratio keeps the proportions and fits both directions: a view of 900 by 800 in a
    // rectangle of 1800 by 1200 has ratios 2 and 1.5, so k is 1.5 and the picture takes 1350 by
    // 1200. The 1 is added because the right and bottom edges count as inside.
    const float k = std::min(float(rect.Right + 1 - rect.Left) / float(Width),
                             float(rect.Bottom + 1 - rect.Top) / float(Height));
    // Whole division gives 0 for a view smaller than the page, which is raised to a single tile; a
    // view 2500 wide on 1000 pixels is cut into 2 columns of 1250.
    int columns = std::max(pixelsX > 0 ? Width / pixelsX : 1, 1);
    int rows = std::max(pixelsY > 0 ? Height / pixelsY : 1, 1);
    int tw = Width / columns, th = Height / rows;
    if (tw <= 0 || th <= 0)
        return Fail(error, Host, noTile);
    TOffscreenBitmap tile;
    // When the bitmap cannot be made, the tile is halved and the counts doubled until it can, or
    // until one pixel fails too. Halves are rounded up, 5 to 3 to 2 to 1, so that two new tiles
    // still cover the old one.
    while (tile.Create(tw, th) == nullptr) {
        if (tw == 1 && th == 1) {
            Picture.Select();
            return Fail(error, Host, noTile);
        }
        tw = int(tw * 0.5 + 0.5);
        th = int(th * 0.5 + 0.5);
        columns *= 2;
        rows *= 2;
    }
    tile.Select();
    ComputeBounds();
    // Taken once, so that all tiles are cut by the same near and far planes.
    const float depth = SceneDepth();
    glViewport(0, 0, tw, th);
    painter->save();
    // From here the painter works in view pixels: point (x, y) lands at Left + k * x, Top + k * y.
    painter->setWorldTransform(QTransform(k, 0, 0, k, rect.Left, rect.Top));
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // Rows count down from the top while the projection's y runs up from the bottom. With
            // Height 800 and th 400, row 0 shows y from 400 to 800 and row 1 from 0 to 400.
            Camera.SetOrtho(float(tw * c), float(tw * (c + 1)), float(Height - (r + 1) * th), float(Height - r * th),
                            -depth, depth);
            Camera.Apply();
            DrawScene();
            // Only the tile at the view's lower left corner gets the triad.
            if (c == 0 && r == rows - 1)
                DrawAxesTriad();
            glFinish();
            tile.ReadBack();
            // The image wraps the tile's memory without copying, so the overlays are painted into
            // the same pixels, and it has to reach the page before the next ReadBack overwrites
            // them.
            QImage image(reinterpret_cast<uchar*>(tile.Bits()), tw, th, tw * 4, QImage::Format_RGB32);
            {
                QPainter overlays(&image);
                DrawOverlays(&overlays);
            }
            painter->drawImage(QPoint(tw * c, th * r), image);
        }
    }
    painter->restore();
    tile.Free();
    // Printing changed the target, the viewport and the projection; the view gets its own back.
    Picture.Select();
    glViewport(0, 0, Width, Height);
    Camera.SetOrtho(0, float(Width), 0, float(Height), -depth, depth);
    return true;
}

bool TOpenGLView::ExportPdf(const std::string& fileName)
{
    if (!MakeCurrent())
        return Fail(nullptr, Host, "Не удалось записать файл " + fileName);
    const std::string path = Cp1251ToUtf8(fileName);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return Fail(nullptr, Host, "Не удалось открыть файл " + fileName);
    glViewport(0, 0, Width, Height);
    ComputeBounds();
    const float depth = SceneDepth();
    Camera.SetOrtho(0, float(Width), 0, float(Height), -depth, depth);
    Camera.Apply();
    glEnable(GL_NORMALIZE);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // At least 1, because the loop below ends only if the buffer grows.
    const GLint chunk = std::max<GLint>(PdfChunk, 1);
    GLint size = chunk;
    GLint state = GL2PS_OVERFLOW;
    // Each overflow repeats the whole page with a buffer one chunk larger: a chunk of 1000 tries
    // 1000, 2000, 3000 and so on.
    while (state == GL2PS_OVERFLOW) {
        gl2psBeginPage(fileName.c_str(), "", viewport, GL2PS_PDF, GL2PS_BSP_SORT,
                       GL2PS_DRAW_BACKGROUND | GL2PS_BEST_ROOT | GL2PS_USE_CURRENT_VIEWPORT, GL_RGBA, 0, nullptr, 0,
                       0, 0, size, file, fileName.c_str());
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawScene();
        state = gl2psEndPage();
        if (state == GL2PS_OVERFLOW) {
            // Compared before adding, since the sum itself could overflow GLint.
            if (size > std::numeric_limits<GLint>::max() - chunk) {
                state = GL2PS_ERROR;
                break;
            }
            size += chunk;
        }
    }
    // Buffered data may fail to reach the disk only at closing, so the result of fclose counts as
    // well.
    const bool closed = std::fclose(file) == 0;
    // An empty scene gives no feedback and still a page.
    if ((state != GL2PS_SUCCESS && state != GL2PS_NO_FEEDBACK) || !closed) {
        std::remove(path.c_str());
        return Fail(nullptr, Host, "Не удалось записать файл " + fileName);
    }
    return true;
}

// Every extension but .emf, even none, is written as PDF.
bool TOpenGLView::PrintToFile(const std::string& fileName)
{
    if (LowerDotExtension(fileName) == ".emf")
        return Fail(nullptr, Host, "Расширенные метафайлы не записываются: выберите файл PDF");
    return ExportPdf(fileName);
}
