// Texts over the pipeline picture: node and section numbers, marker names,
// leg lengths and slopes, vertex coordinates and the source values.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "BasePrug.h"
#include "DynLib.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "FEViewOptions.h"
#include "MSE.h"
#include "Marker.h"
#include "Mass.h"
#include "Node.h"
#include "NumberFields.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "ResAsStac.h"
#include "ResFreq.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "ToolkitFonts.h"
#include "ViewFont.h"

namespace {

// The text's lines: "\r\n" breaks a text drawn as a block, never one line.
std::vector<QString> LinesOf(const TOverlayText& text)
{
    std::vector<QString> lines;
    // Without Lines the whole text is one entry, line breaks included.
    if (!text.Lines) {
        lines.push_back(ToQString(text.Text));
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.Text.find("\r\n", start);
        lines.push_back(ToQString(text.Text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            return lines;
        // Skips both characters of the break: in "a\r\nb" the break is at 1 and the next line
        // starts at 3. A break at the end adds an empty last line, and an empty text still gives
        // one line, so the list is never empty.
        start = end + 2;
    }
}

// Paints the text at its point with the painter's font: the box placed by the
// alignment, the background filled first unless transparent.
void PaintText(QPainter& painter, const TOverlayText& text)
{
    // Measures with the font already set on the painter, so the caller must set it first.
    const QFontMetrics metrics(painter.font());
    const std::vector<QString> lines = LinesOf(text);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    painter.save();
    // Moving the origin to the anchor before turning makes the text rotate about its own point,
    // and the alignment offsets below are then measured along the turned text.
    painter.translate(text.X, text.Y);
    // Angle is in tenths of a degree, counterclockwise on the screen. QPainter turns clockwise for
    // positive values, hence the minus: 900 becomes rotate(-90), text reading upwards.
    if (text.Angle != 0)
        painter.rotate(-text.Angle / 10.0);
    // Offsets of the box's top left corner from the anchor. Two lines of height 15 and width 40
    // with BottomCentre give left = -20 and top = -30, so the box stands on the point.
    int left = 0, top = 0;
    switch (text.Align) {
    case TTextAlign::TopLeft: break;
    case TTextAlign::TopRight: left = -width; break;
    case TTextAlign::BottomCentre: left = -width / 2; top = -height; break;
    case TTextAlign::TopCentre: left = -width / 2; break;
    }
    // The transparent marker must be tested before the 64-bit background is narrowed to a 32-bit
    // colour.
    if (text.Background != TransparentText)
        painter.fillRect(QRect(left, top, width, height), ToQColor(static_cast<std::uint32_t>(text.Background)));
    painter.setPen(ToQColor(text.Color));
    // At the baseline: the plain form, without the layout a box would ask for.
    for (std::size_t i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(left, top + static_cast<int>(i) * lineHeight + metrics.ascent()), lines[i]);
    painter.restore();
}

// The toolkit font of a setting; the last one is kept, as runs of labels
// share theirs (drawing happens on the main thread only).
const QFont& FontFor(const TFontSetting& setting)
{
    // Never destroyed: the toolkit's font machinery may be gone by then.
    static TFontSetting* key = new TFontSetting();
    // Starts out matching the default key, so the comparison below is valid from the first call.
    static QFont* font = new QFont(ToQFont(*key));
    // Colour takes no part in the comparison, because WriteText carries it in the text. The
    // returned reference changes content with the next different setting, so a caller that needs
    // the font for longer must copy it.
    if (setting.FaceName != key->FaceName || setting.Height != key->Height || setting.Weight != key->Weight ||
        setting.Italic != key->Italic) {
        *key = setting;
        *font = ToQFont(setting);
    }
    return *font;
}

TFontSetting FontOf(const TStoredFont& font)
{
    return FontSettingOf(font.Data, static_cast<std::int32_t>(font.Color));
}

// Result point of a section from NextSection's signed index: an elbow middle
// ~i is the third of the four points of the elbow that starts at section i.
std::int32_t PointOf(const TSuperElement& run, std::int32_t index)
{
    // For example -3 is ~2: the elbow starting at section 2, whose middle is point 2 counted from
    // 0. Complementing instead of negating lets section 0 have a middle as well, as -1.
    return index < 0 ? run.ResultPointOfSection(~index, 2) : run.ResultPointOfSection(index, 0);
}

TElement* FirstMarker(const TElementList<TElement>& elements)
{
    // A null entry in the list fails the cast and is passed over.
    for (TElement* element : elements)
        if (dynamic_cast<TMarker*>(element) != nullptr)
            return element;
    return nullptr;
}

// A selected element's background overrides the one the caller asks for.
std::int64_t SelectionBackground(const TElement& element, std::int64_t otherwise)
{
    return element.IsSelected() ? std::int64_t{SelectedTextBackground} : otherwise;
}

float LengthFactor()
{
    const float f = PipelineUnitGroups[0].GetCurrentFactor();
    // The result is used as a divisor and under a logarithm, so a factor that is not positive is
    // replaced by 1.
    return f > 0.0f ? f : 1.0f;
}

} // namespace

// The font setting decides the colour, whatever the text came with. The log is written before the
// painter is looked at, so texts are recorded even when nothing can be painted.
void TPipelineView::WriteText(QPainter* dc, const TFontSetting& font, const TOverlayText& text)
{
    TOverlayText written = text;
    written.Color = font.Color;
    if (FTextLog != nullptr)
        FTextLog->push_back(written);
    if (dc == nullptr || !HaveToolkitFonts())
        return;
    // The painter's font is put back afterwards, so one label does not affect what is drawn next.
    const QFont previous = dc->font();
    dc->setFont(FontFor(font));
    PaintText(*dc, written);
    dc->setFont(previous);
}

// Unlike WriteText, this uses the font and pen already set on the painter; DrawLegInterval sets
// both once for all its labels.
void TPipelineView::DrawRotatedText(QPainter* dc, int x, int y, const std::string& text, int angle)
{
    TOverlayText written;
    written.X = x;
    written.Y = y;
    written.Text = text;
    written.Align = TTextAlign::TopCentre;
    written.Angle = angle;
    written.Lines = false;
    if (dc != nullptr) {
        // Packs the pen colour with red in the lowest byte: red 1, green 2, blue 3 become
        // 0x030201.
        const QColor pen = dc->pen().color();
        written.Color = static_cast<std::uint32_t>(pen.red() | (pen.green() << 8) | (pen.blue() << 16));
    }
    if (FTextLog != nullptr)
        FTextLog->push_back(written);
    if (dc != nullptr && HaveToolkitFonts())
        PaintText(*dc, written);
}

TOverlayText TPipelineView::PointText(const CVector3D& point, std::string text, std::int64_t background) const
{
    // The anchor is the point's window position; callers change the alignment afterwards where
    // they need another one.
    const TWindowPoint w = Camera.ToWindow(point, false);
    TOverlayText label;
    label.X = WindowPointX(w);
    label.Y = WindowPointY(w);
    label.Text = std::move(text);
    label.Background = background;
    return label;
}

void TPipelineView::DrawNumbers(QPainter* dc, float sx, float sy, float sz)
{
    TPipeline* pipeline = GetPipeline();
    // FNumbering is a set of bits: 1 for section numbers, 2 for node numbers, 4 for marker names.
    // With none of them set there is nothing to do.
    if ((FNumbering & 7) == 0 || pipeline == nullptr)
        return;
    // Other kinds of results, or none, give null here, and the labels then stay at the undisplaced
    // coordinates.
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    const bool displaced = results != nullptr && (sx != 0.0f || sy != 0.0f || sz != 0.0f);
    const TFontSetting nodeFont = FontOf(NodeFont), sectionFont = FontOf(SectionFont), markerFont = FontOf(MarkerFont);
    const auto marker = [&](const TElement* element, const CVector3D& p) {
        const char* name = element != nullptr ? element->GetName() : nullptr;
        if (name == nullptr || *name == '\0')
            return;
        TOverlayText text = PointText(p, name, SelectionBackground(*element, TransparentText));
        // The name hangs below and to the left of the point while numbers stand above it, so both
        // can share one point.
        text.Align = TTextAlign::TopRight;
        WriteText(dc, markerFont, text);
    };
    const auto number = [&](const TFontSetting& font, const CVector3D& p, std::int32_t value) {
        TOverlayText text = PointText(p, std::to_string(value), TransparentText);
        text.Align = TTextAlign::BottomCentre;
        WriteText(dc, font, text);
    };
    std::int32_t runIndex = -1;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // Counts every run, since the displacement lookup addresses the results by this index.
        ++runIndex;
        const std::int32_t last = run->GetSectionCount() - 1;
        std::int32_t cursor = RestartIteration;
        while (const TSection* section = run->NextSection(&cursor)) {
            // Sections with a nonzero Distance appear only when all sections are drawn.
            if (!section->IsVisible() || (!FDrawAllSections && section->Distance != 0.0f))
                continue;
            CVector3D p = section->Coordinates;
            if (displaced)
                p += results->GetScaledDisplacement(runIndex, PointOf(*run, cursor), sx, sy, sz);
            // Tested after the displacement, so a label is kept or dropped by where it will really
            // stand.
            if (!IsInWindow(Camera.ToWindow(p, false)))
                continue;
            // Elbow middles have a negative cursor and so never pass for a run end. The ends carry
            // node labels and leave by the continue below, so they get no section number.
            if (cursor == 0 || cursor == last) {
                const std::int32_t node = cursor == 0 ? run->GetStartNode() : run->GetEndNode();
                if ((FNumbering & 4) != 0) {
                    // An MSE at the node is preferred; the node's first marker is taken only if
                    // there is none.
                    const TElement* found = pipeline->FindMSEAtNode(node);
                    if (found == nullptr)
                        if (const TNode* at = pipeline->FindNode(node))
                            found = FirstMarker(at->Elements);
                    marker(found, p);
                }
                if ((FNumbering & 2) != 0)
                    number(nodeFont, p, node);
                continue;
            }
            // Sections whose number is zero or negative are not labelled.
            if ((FNumbering & 1) != 0 && section->GetNumber() > 0)
                number(sectionFont, p, section->GetNumber());
            if ((FNumbering & 4) != 0)
                marker(FirstMarker(section->Elements), p);
        }
    }
}

void TPipelineView::DrawSizes(QPainter* dc)
{
    DrawLegInterval(dc, false);
}

void TPipelineView::DrawSlopes(QPainter* dc)
{
    DrawLegInterval(dc, true);
}

// The intervals of every visible straight segment, measured from the last
// labelled point: a label that does not fit (or a slope that is not shown)
// leaves its interval to merge with the next.
void TPipelineView::DrawLegInterval(QPainter* dc, bool slope)
{
    // Whether a label fits is a question for the toolkit's fonts.
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr || !HaveToolkitFonts())
        return;
    const TFontSetting font = FontOf(SizeFont);
    const float f = LengthFactor();
    // Decimals grow with the size of the unit: a factor of 1 gives 1, and 25.4 gives trunc(1.40) +
    // 1 = 2. A factor well below 1 would give a negative count, so it is held at 0.
    const int decimals = std::max(0, static_cast<int>(std::trunc(std::log10(f))) + 1);
    const bool painting = dc != nullptr;
    // Font and pen are set once for the whole pass, because DrawRotatedText takes both from the
    // painter; the save is matched by the restore at the end.
    if (painting) {
        dc->save();
        dc->setFont(ToQFont(font));
        dc->setPen(ToQColor(font.Color));
    }
    // Without a painter the same font setting is measured directly, so a pass that only logs can
    // still decide which labels fit.
    const QFontMetrics metrics(painting ? dc->font() : ToQFont(font));
    const auto isVisibleElbow = [](const TSegment* segment) {
        return segment != nullptr && dynamic_cast<const TElbow*>(segment) != nullptr && segment->IsVisible();
    };
    for (const TSuperElement* run : pipeline->GetRuns())
        for (const TSegment* segment : run->GetSegments()) {
            if (segment == nullptr || !segment->IsVisible() || dynamic_cast<const TElbow*>(segment) != nullptr)
                continue;
            const std::int32_t first = segment->GetStartIndex(), last = segment->GetEndIndex();
            if (last <= first)
                continue;
            CVector3D from = run->GetSection(first)->Coordinates;
            CVector3D endShift;
            // Next to a visible elbow the measured ends are moved by the elbow's increments, so
            // the lengths follow the fractured picture. A hidden elbow leaves its end where it is.
            if (FDrawFracture) {
                if (isVisibleElbow(segment->GetPrevSegment()))
                    from -= run->GetSection(first)->Increment;
                if (const auto* elbow = dynamic_cast<const TElbow*>(run->GetSection(last)->Segment))
                    if (elbow->IsVisible())
                        endShift = elbow->MiddleSection.Increment;
            }
            // Without all sections the loop starts at the last one, which gives a single interval
            // over the whole segment. The end shift belongs to the last section only; intermediate
            // ones keep their own coordinates.
            for (std::int32_t k = FDrawAllSections ? first + 1 : last; k <= last; ++k) {
                const CVector3D to = run->GetSection(k)->Coordinates + (k == last ? endShift : CVector3D());
                const CVector3D d = to - from;
                std::string text;
                if (slope) {
                    // Slope is rise over horizontal run: d = (3, 4, 0.5) has a run of 5 and a
                    // slope of 0.1. A vertical interval has no run, so it is kept away from the
                    // division and gets no text.
                    const double horizontal = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
                    const float value = horizontal > 0.0 ? RoundFloat(float(d.z / horizontal), 5) : 0.0f;
                    // Slopes that round to zero at five decimals, or reach 1000, leave the text
                    // empty, which the test below treats like a label that does not fit.
                    if (horizontal > 0.0 && value != 0.0f && std::fabs(value) < 1000.0f)
                        FormatToString(text, "%g", double(value));
                } else {
                    FormatToString(text, "%g", double(RoundFloat(d.Length() / f, decimals)));
                }
                const TWindowPoint a = Camera.ToWindow(from, false), b = Camera.ToWindow(to, false);
                const int dx = WindowPointX(b) - WindowPointX(a), dy = WindowPointY(b) - WindowPointY(a);
                const TWindowPoint middle = Camera.ToWindow((from + to) * 0.5f, false);
                // The text's width is compared with the interval's length on the screen, not in
                // the model. The continue skips from = to: if the label for 0 to 1 does not fit,
                // the next one covers 0 to 5 rather than 1 to 5.
                if (text.empty() || metrics.horizontalAdvance(ToQString(text)) > std::hypot(dx, dy) ||
                    !IsInWindow(middle))
                    continue;
                // Stays at 900 for an interval that is vertical on the screen, where the division
                // by dx is not possible.
                int angle = 900;
                if (dx != 0) {
                    angle = static_cast<int>(std::atan(std::fabs(double(dy)) / std::fabs(double(dx))) * 1800.0 /
                                             std::numbers::pi);
                    // Window y grows downwards, so equal signs mean a line falling to the right.
                    // With dx = dy = 100 the angle is 450 and becomes 3150, which tilts the text
                    // 45 degrees clockwise. The dy test keeps a level line at 0.
                    if ((dx > 0) == (dy > 0) && dy != 0)
                        angle = 3600 - angle;
                }
                DrawRotatedText(dc, WindowPointX(middle), WindowPointY(middle), text, angle);
                // The entry just logged is the last one. Without a painter it had no pen to take a
                // colour from, so the setting's colour is put in here.
                if (FTextLog != nullptr)
                    FTextLog->back().Color = font.Color;
                from = to;
            }
        }
    if (painting)
        dc->restore();
}

void TPipelineView::DrawCoordinateLabels(QPainter* dc)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    const TFontSetting font = LegendFont;
    const CUnitGroup& unit = PipelineUnitGroups[0];
    // The format is requested for three values, and exactly three doubles must be passed to it
    // below.
    const std::string format = unit.MakeListFormat(3);
    const float f = LengthFactor();
    for (const TSuperElement* run : pipeline->GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            const TSection* section = run->GetSection(i);
            // Only vertices are labelled, so the intermediate points of a segment stay bare.
            if (!section->IsVisible() || !section->IsVertex())
                continue;
            const CVector3D& p = section->Coordinates;
            if (!IsInWindow(Camera.ToWindow(p, false)))
                continue;
            std::string text;
            FormatToString(text, format.c_str(), double(p.x / f), double(p.y / f), double(p.z / f));
            WriteText(dc, font, PointText(p, text, ValueTextBackground));
        }
}

void TPipelineView::DrawValueLabels(QPainter* dc, int quantity)
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    const TFontSetting font = LegendFont;
    // Shared by all labels of the pass; PointText takes the text as a string, so the next element
    // may overwrite the buffer.
    char buffer[512];
    // Whether the element has a label; it is written when its point is in the window.
    const auto label = [&](TElement& element, const CVector3D& p) {
        const char* text = element.GetLabelText(quantity, buffer, sizeof buffer);
        if (text == nullptr || *text == '\0')
            return false;
        if (IsInWindow(Camera.ToWindow(p, false)))
            WriteText(dc, font, PointText(p, text, SelectionBackground(element, ValueTextBackground)));
        // Returns true for a label outside the window too, which matters to the node loop at the
        // end.
        return true;
    };
    for (const TSuperElement* run : pipeline->GetRuns()) {
        int cursor = RestartIteration;
        while (TElement* element = run->NextElement(&cursor)) {
            // NextElement leaves the index of the element's section in the cursor.
            const TSection* section = run->GetSection(cursor);
            if (section != nullptr && element->IsVisible())
                label(*element, section->Coordinates);
        }
    }
    if (quantity == 1601) {
        std::vector<std::int32_t> nodes;
        pipeline->CollectRunEndNodes(nodes);
        for (const std::int32_t number : nodes) {
            const TSection* section = pipeline->FindNodeSection(number);
            if (!pipeline->IsExternalNode(number) || !pipeline->IsNodeVisible(number) || section == nullptr ||
                !IsInWindow(Camera.ToWindow(section->Coordinates, false)))
                continue;
            // One character per degree of freedom: the first three are always 1, the last three
            // are set by nonzero inertias of the node's mass. With only MassI2 nonzero the mask is
            // "111010".
            std::string mask = "111000";
            const TNode* node = pipeline->FindNode(number);
            if (const auto* mass = node != nullptr ? dynamic_cast<const TMass*>(node->FindElementOfKind(215)) : nullptr) {
                const float inertia[3] = {mass->MassI1, mass->MassI2, mass->MassI3};
                for (int k = 0; k < 3; ++k)
                    if (inertia[k] != 0.0f)
                        mask[static_cast<std::size_t>(3 + k)] = '1';
            }
            WriteText(dc, font, PointText(section->Coordinates, mask, ValueTextBackground));
        }
        // This quantity labels nodes by their mask alone, so the general node loop below must not
        // add to it.
        return;
    }
    for (TNode* node : pipeline->GetNodes()) {
        const TSection* section = node != nullptr && node->IsVisible() ? node->GetSection() : nullptr;
        if (section == nullptr)
            continue;
        // All elements of a node share one point, so the first one with a label ends the search
        // and texts do not pile up.
        for (TElement* element : node->Elements)
            if (element != nullptr && label(*element, section->Coordinates))
                break;
    }
}

void TPipelineView::DrawMassLabels(QPainter* dc)
{
    const TPipeline* pipeline = GetPipeline();
    if (ModeResults == nullptr || pipeline == nullptr)
        return;
    std::string masses, withInertias;
    // These strings are formats for a second formatting pass: the doubled percent signs come out
    // single, giving "%6.3f" here and "%3.3f" in the form with inertias.
    FormatToString(masses, "%%6.3f, %%6.3f, %%6.3f (т)");
    FormatToString(withInertias, "%%3.%df, %%3.%df, %%3.%df (т)\r\n%%3.%df, %%3.%df, %%3.%df (т*м^2)", 3, 3, 3, 3, 3,
                   3);
    const TDynamicDofValues& values = ModeResults->GetMasses();
    const auto label = [&](const CVector3D& p, const float v[6]) {
        std::string text;
        // One nonzero inertia is enough to choose the two-line form; otherwise only the three
        // masses are shown.
        if (v[3] != 0.0f || v[4] != 0.0f || v[5] != 0.0f)
            FormatToString(text, withInertias.c_str(), double(v[0]), double(v[1]), double(v[2]), double(v[3]),
                           double(v[4]), double(v[5]));
        else
            FormatToString(text, masses.c_str(), double(v[0]), double(v[1]), double(v[2]));
        WriteText(dc, LegendFont, PointText(p, text, ValueTextBackground));
    };
    // Only what the results hold: a list shorter than the model leaves the rest unlabelled.
    const auto take = [](const std::vector<float>& list, std::size_t k, float& value) {
        if (k >= list.size())
            return false;
        value = list[k];
        return true;
    };
    std::unordered_map<const TSuperElement*, std::int32_t> runIndices;
    std::int32_t r = -1;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // The indices are kept for the node loop below, which reaches runs by pointer but needs
        // their number to ask whether a point is marked.
        runIndices[run] = ++r;
        const std::vector<TDynamicPoint> points = CollectDynamicPoints(*run);
        // The position k also addresses the result lists, so skipped points still count and the
        // order of CollectDynamicPoints must match that of the results.
        for (std::size_t k = 0; k < points.size(); ++k) {
            const TDynLib* point = points[k].Element;
            const TSection* section = point->GetSection();
            if (!point->IsVisible() || section == nullptr || !IsInWindow(Camera.ToWindow(section->Coordinates, false)) ||
                !IsPointMarked(r, points[k].ResultPoint))
                continue;
            float v[6];
            // All six values must be present. The first missing one stops the loop, and v, then
            // only partly filled, is not used.
            bool held = true;
            for (std::size_t d = 0; d < 6 && held; ++d)
                held = static_cast<std::size_t>(r) < values.Points[d].size() &&
                       take(values.Points[d][std::size_t(r)], k, v[d]);
            if (held)
                label(section->Coordinates, v);
        }
    }
    std::unordered_map<std::int32_t, std::size_t> massNodes;
    // emplace keeps the first position if a node number occurs twice.
    for (std::size_t k = 0; k < ModeResults->GetMassNodes().size(); ++k)
        massNodes.emplace(ModeResults->GetMassNodes()[k], k);
    std::vector<std::int32_t> nodes;
    pipeline->CollectRunEndNodes(nodes);
    for (const std::int32_t number : nodes) {
        const TSuperElement* run = pipeline->FirstRunAtNode(number);
        const auto found = massNodes.find(number);
        if (run == nullptr || found == massNodes.end() || !pipeline->IsNodeVisible(number))
            continue;
        // The node takes its section and result point from the matching end of its first run:
        // section 0 and point 0 at the start, the last of each at the end. A run that starts and
        // ends at the same node counts as starting there.
        const bool atStart = run->GetStartNode() == number;
        const TSection* section = run->GetSection(atStart ? 0 : run->GetSectionCount() - 1);
        const std::int32_t point = atStart ? 0 : run->ResultPointCount() - 1;
        if (section == nullptr || !IsInWindow(Camera.ToWindow(section->Coordinates, false)) ||
            !IsPointMarked(runIndices[run], point))
            continue;
        float v[6];
        bool held = true;
        for (std::size_t d = 0; d < 6 && held; ++d)
            held = take(values.Nodes[d], found->second, v[d]);
        if (held)
            label(section->Coordinates, v);
    }
}

namespace {

// The text of a spring result item; empty for an item without one.
std::string SpringItemText(int item, const TSpringResult& record, const TBasePrug& spring, bool onNode)
{
    std::string text;
    const auto general = [&](float value) { FormatToString(text, "%G", double(value)); };
    switch (item) {
    case 1: {
        // The chain the solver selected: its row in the spring table and its designation.
        std::string name;
        // Off a node, a number of -1 means the name stands alone; otherwise the text has the form
        // "5 = name".
        const int number = spring.FormatChainDesignation(false, &name);
        if (number == -1 && !onNode)
            text = name;
        else
            FormatToString(text, "%d = %s", number, name.c_str());
        break;
    }
    case 2:
    case 3:
    case 4: {
        const float* loads[3] = {record.ColdLoad, record.WorkingLoad, record.TestLoad};
        // Items 2, 3 and 4 pick the cold, working and test load; the third component is shown,
        // converted to the current unit.
        general(loads[item - 2][2] / PipelineUnitGroups[9].GetCurrentFactor());
        break;
    }
    case 5:
    case 6: {
        const float f = PipelineUnitGroups[0].GetCurrentFactor();
        const int orders = static_cast<int>(std::trunc(std::log10(f)));
        std::string format;
        // Two decimals plus one for each whole power of ten in the unit factor: a factor of 1
        // gives 2, and 25.4 gives 3. A negative count falls back to 2, as it could not serve as a
        // precision.
        const int n = 2 + orders < 0 ? 2 : 2 + orders;
        FormatToString(format, "%%3.%df, %%3.%df, %%3.%df", n, n, n);
        const float* d = item == 5 ? record.TransitionDisplacement : record.WorkingDisplacement;
        FormatToString(text, format.c_str(), double(d[0] / f), double(d[1] / f), double(d[2] / f));
        break;
    }
    case 7:
    case 8:
        // Off a node the record already holds the finished text. On a node it is built on two
        // lines as count times deflection, for example "2*15" over "1*7.5", for the single and the
        // double springs.
        if (!onNode) {
            text = item == 7 ? record.ColdText : record.WorkingText;
        } else {
            const float first = item == 7 ? record.ColdDeflection : record.WorkingDeflection;
            const float second = item == 7 ? record.ColdDeflection2 : record.WorkingDeflection2;
            FormatToString(text, "%d*%G\r\n%d*%G", spring.GetSingleSpringCount(false), double(RoundFloat(first, 0)),
                           spring.GetDoubleSpringCount(false), double(RoundFloat(second, 1)));
        }
        break;
    case 9: general(record.LoadChange); break;
    case 10:
    case 11:
    case 12: {
        const float reserves[3] = {record.ColdReserve, record.WorkingReserve, record.ThirdReserve};
        // Rounded to one decimal before the unit conversion, so the printed value can have more
        // decimals than that.
        general(RoundFloat(reserves[item - 10], 1) / PipelineUnitGroups[1].GetCurrentFactor());
        break;
    }
    // An unknown item gives an empty text, which the caller does not draw.
    default: break;
    }
    return text;
}

} // namespace

void TPipelineView::DrawSpringResultLabels(QPainter* dc)
{
    const TPipeline* pipeline = GetPipeline();
    // The item range matches the cases of SpringItemText, so anything else ends before the runs
    // are walked.
    const int item = FResultChoice.Item;
    if (StaticResults == nullptr || pipeline == nullptr || item < 1 || item > 12)
        return;
    const auto label = [&](const TBasePrug& spring, const TSpringResult& record, bool onNode) {
        // A spring on a node has its place from the node's section, one inside a run from its own.
        // The node is dereferenced here, so callers passing onNode must have checked it.
        const TSection* section = onNode ? spring.GetNode()->GetSection() : spring.GetSection();
        if (section == nullptr || !IsInWindow(Camera.ToWindow(section->Coordinates, false)))
            return;
        const std::string text = SpringItemText(item, record, spring, onNode);
        if (!text.empty())
            WriteText(dc, LegendFont, PointText(section->Coordinates, text, ValueTextBackground));
    };
    std::int32_t r = -1;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // The run number advances for each run, even one without a record, to stay in step with
        // the results.
        const TRunResult* record = StaticResults->FindRun(++r);
        int cursor = RestartIteration;
        std::size_t k = 0;
        while (const TBasePrug* spring = run->NextBasePrug(&cursor)) {
            // Results are matched to springs by position alone, so hidden springs are counted too;
            // counting only the visible ones would give later springs the values of others.
            const std::size_t position = k++;
            if (spring->IsVisible() && record != nullptr && position < record->Springs.size())
                label(*spring, record->Springs[position], false);
        }
    }
    TNodeCursor cursor(pipeline->GetNodes());
    std::size_t k = 0;
    while (const TBasePrug* spring = TPipeline::NextSpringOnNodes(cursor)) {
        // Node springs have a list of their own with one count across all nodes, advanced before
        // the checks for the same reason.
        const std::size_t position = k++;
        if (spring->GetNode() != nullptr && position < StaticResults->NodeSprings.size())
            label(*spring, StaticResults->NodeSprings[position], true);
    }
}
