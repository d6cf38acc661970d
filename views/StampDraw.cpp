// A stamp drawn into a corner of the printed frame.
#include <QFont>
#include <QPainter>
#include <algorithm>

#include "Cp1251.h"
#include "OpenGLView.h"
#include "ProgramSettings.h"
#include "Stamp.h"
#include "ViewFont.h"

void DrawStamp(QPainter* painter, const TWindowRect& frame, float sx, float sy, int corner,
               const std::string& fileName, const char* dir, const char* name, int viewWidth, int viewHeight)
{
    TStamp stamp;
    stamp.Dir = dir != nullptr ? dir : "";
    stamp.Name = name != nullptr ? name : "";
    stamp.Title = "КЕСТРУН";
    if (fileName.empty() || !stamp.ReadDxf(fileName))
        return;
    // The scales are device units per millimetre: a width of 100.5 at sx = 4 gives 402.
    const int w = int(stamp.Width * sx), h = int(stamp.Height * sy);
    const int left = corner <= 2 ? frame.Left : frame.Right - w;
    const int top = corner == 1 || corner == 3 ? frame.Top : frame.Bottom - h;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(QPen(Qt::black, 2));
    painter->setBrush(Qt::white);
    painter->drawRect(left, top, w, h);
    // Replaces the painter's transform, so lines are given from the stamp's own corner; the white
    // box above still used the caller's transform.
    painter->setWorldTransform(QTransform::fromTranslate(left, top));
    for (const TStampLine& l : stamp.Lines)
        painter->drawLine(QPointF(l.x1 * sx, l.y1 * sy), QPointF(l.x2 * sx, l.y2 * sy));
    // The smaller ratio of frame to view: 2000 by 1500 over 1000 by 500 gives 2 and 3, so t is 2.
    const float t = std::min(float(frame.Right - frame.Left + 1) / float(std::max(viewWidth, 1)),
                             float(frame.Bottom - frame.Top + 1) / float(std::max(viewHeight, 1)));
    if (t > 0) {
        painter->setWorldTransform(QTransform(t, 0, 0, t, left, top));
        painter->setBackgroundMode(Qt::TransparentMode);
        // The views' text font (the "LOGFONT" record) in each text's own height.
        QFont font = ToQFont(FontSettingOf(LegendFontRecord.Data, 0));
        for (const TStampText& text : stamp.Texts) {
            // Sizes and positions are divided by t because the transform multiplies by it: a
            // height of 5 at sy = 8 and t = 2 sets 20 pixels and shows as 40. Qt needs a pixel
            // size above 0.
            font.setPixelSize(std::max(int(text.Height * sy / t), 1));
            painter->setFont(font);
            // Cut before the conversion, while a character is one byte; in UTF-8 the cut could
            // split one.
            const std::string shown = ExpandStampText(stamp, text.Text, 256);
            painter->drawText(QPointF(text.x * sx / t, text.y * sy / t), QString::fromUtf8(Cp1251ToUtf8(shown)));
        }
    }
    painter->restore();
}
