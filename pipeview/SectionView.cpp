/*
 * Shows the stress across a pipe wall as a colour field on a polar grid, with extremes, clickable
 * value labels and a graph through the thickness. SetResult, RefreshStage and the stage dialog all
 * end in ShowStage, which reads the results, takes the section and segment from the document,
 * picks the element record, finds the extremes and spreads the colour bands between them. ValueAt
 * supplies the values for the extremes, the field, the labels and the graph. It relies on the
 * stage, record, record end and relative flag being set beforehand, so a change to any of them
 * needs ShowStage again before the next redraw.
 */
#include "SectionView.h"

#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "ActionBinding.h"
#include "BandFill.h"
#include "GraphPort.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "Segment.h"
#include "StageTables.h"
#include "SuperElement.h"
#include "ToolkitFonts.h"
#include "UnitTables.h"
#include "ViewDialogs.h"
#include "ViewFont.h"
#include "ViewGL.h"

namespace {
constexpr int StressUnitGroup = 6;
// The design norm whose stress stages the view names.
constexpr int WallStressNorm = 7;

// Holds the installed dialog in a function-local static, built on the first call, so installing it
// does not depend on the order in which globals are constructed. It is empty until then, which
// ShowStressExecute tests for.
TShowStressDialog& StressDialog()
{
    static TShowStressDialog dialog;
    return dialog;
}
} // namespace

void SetShowStressDialog(TShowStressDialog dialog)
{
    StressDialog() = std::move(dialog);
}

TSectionView::TSectionView(TViewHost* host) : TOpenGLView(host)
{
    SetTopColor(color_background_top);
    SetBottomColor(color_background_bottom);
    SetGradient(GradientBackground);
    LegendTitle.clear();
    ColorBands.LegendFlags[0] = 1;
    ColorBands.LegendFlags[1] = 1;
    ColorBands.Count = 15;
    ColorBands.Shown = 1;
    ColorScale.SetShown(false);
    SetStressUnitFormat();
    // The view looks down the z axis with y upwards, because GridPoint lays the wall in the plane
    // z = 0.
    Camera.LookAt(CVector3D(0, 0, 1), CVector3D(0, 0, 0), CVector3D(0, 1, 0));
    FitAll();
}

// Sets the divisor and number format of the legend for the current stress unit. Larger factors
// make smaller numbers, so each whole power of ten adds a decimal: factor 1 gives "%3.2f", 100
// gives "%3.4f", and 0.01 stays at two decimals. A factor of zero or less skips the logarithm.
void TSectionView::SetStressUnitFormat()
{
    const float factor = PipelineUnitGroups[StressUnitGroup].GetCurrentFactor();
    ValueDivisor = factor;
    const int k = factor > 0.0f ? static_cast<int>(std::log10(factor)) : 0;
    char format[16];
    std::snprintf(format, sizeof format, "%%3.%df", k < 0 ? 2 : 2 + k);
    LegendFormat = format;
}

// --- geometry of the wall ---

TPipe* TSectionView::ShownPipe() const
{
    return dynamic_cast<TPipe*>(FSegment);
}

float TSectionView::OuterRadius() const
{
    const TPipe* pipe = ShownPipe();
    return pipe != nullptr ? pipe->Dh * 0.5f : 0.0f;
}

float TSectionView::InnerRadius() const
{
    const TPipe* pipe = ShownPipe();
    return pipe != nullptr ? OuterRadius() - pipe->S : 0.0f;
}

// Forty equal steps span the wall: from 100 to 110 the step is 0.25 and station 4 lies at 101. The
// last station returns the outer radius itself, since adding up the steps could miss it by a
// rounding.
float TSectionView::RadiusAt(int i) const
{
    const float ri = InnerRadius(), r = OuterRadius();
    if (i >= SectionRadialStations - 1)
        return r;
    return ri + static_cast<float>(i) * ((r - ri) / 40.0f);
}

// Angles run from the x axis towards y, so station 30 (90 degrees) lies on the y axis. Station 120
// falls on station 0 again and closes the ring.
CVector3D TSectionView::GridPoint(float r, int angleStation)
{
    const float angle = static_cast<float>(angleStation) * SectionAngleStep;
    return CVector3D(r * std::cos(angle), r * std::sin(angle), 0.0f);
}

// --- values ---

bool TSectionView::ValueAt(float r, float angle, float& value)
{
    TPipe* pipe = ShownPipe();
    if (pipe == nullptr)
        return false;
    // From code 11 on the pipe itself gives the stress and no element record is needed; lower
    // codes work from the record that ChooseElementRecord left.
    if (FStage >= 11) {
        value = pipe->GetWallStress(FStage, r, angle);
        return std::isfinite(value);
    }
    if (FElementRecord == nullptr)
        return false;
    // The stress for this wall point has to be computed before the fields of the chosen end are
    // read. The record belongs to StaticResults and is not a copy, so each call works on the
    // shared object.
    FElementRecord->ComputeEquivalentStress(r, angle);
    value = FRecordEnd != 0 ? FElementRecord->EndStress : FElementRecord->StartStress;
    if (FOtnSig) {
        const float allowable = FRecordEnd != 0 ? FElementRecord->EndAllowable : FElementRecord->StartAllowable;
        // A zero allowable gives no ratio: the point has no value.
        if (allowable == 0.0f)
            return false;
        // A stress of 150 with an allowable of 200 becomes 0.75.
        value /= allowable;
    }
    // Infinite and not-a-number results count as no value, which keeps them out of the extremes
    // and the band bounds.
    return std::isfinite(value);
}

// The stage of the chosen result item wins over the one shown before. FStage is kept only without
// static results or when the item leads to no entry of the stage list.
std::int32_t TSectionView::CurrentStageCode() const
{
    if (StaticResults == nullptr)
        return FStage;
    const std::int32_t stage = StaticResults->StressItemToStage(FResultChoice.Item);
    if (stage < 0 || static_cast<std::size_t>(stage) >= StaticResults->StressStages.size())
        return FStage;
    return StaticResults->StressStages[static_cast<std::size_t>(stage)];
}

void TSectionView::SetResult(const TResultChoice& choice)
{
    // The choice is stored first because both CurrentStageCode and ShowStage read its item.
    FResultChoice = choice;
    ShowStage(CurrentStageCode());
}

void TSectionView::RefreshStage()
{
    ShowStage(CurrentStageCode());
}

// Picks the element next to the section's result point and the end of it that touches the point.
// Needs FSection set and FSegment current. Element e lies between result points e and e + 1, so an
// inner point has two candidates.
void TSectionView::ChooseElementRecord()
{
    // Cleared before the early returns, so that a section without results gives no values instead
    // of those of the section shown earlier.
    FElementRecord = nullptr;
    FRecordEnd = 0;
    TSuperElement* run = FSection->GetRun();
    if (run == nullptr || StaticResults == nullptr)
        return;
    TRunResult* records = nullptr;
    for (TRunResult& r : StaticResults->RunResults)
        if (r.Run == run)
            records = &r;
    if (records == nullptr || records->Elements.empty())
        return;
    // An elbow's middle section stands for the middle of its three arc points.
    const std::int32_t p = FSection->GetResultPoint();
    const auto count = static_cast<std::int32_t>(records->Elements.size());
    bool starting = false;
    // Where two segments can meet, the current segment decides: if it starts at this section, the
    // element after the point is taken. At other sections the element ending there serves.
    if (FSection->IsVertex() || FSection->StartsElbow())
        starting = FSegment != nullptr && FSegment->GetStartSection() == FSection;
    // The run's ends have an element on one side only.
    if (p <= 0)
        starting = true;
    else if (p >= count)
        starting = false;
    // With 10 elements, point 4 gives the start of element 4 or the end of element 3; point 0
    // gives the start of element 0 and point 10 the end of element 9. The pointer taken next is
    // valid only while the vector keeps its storage.
    const std::int32_t e = starting ? std::max(p, 0) : std::min(p, count) - 1;
    FElementRecord = &records->Elements[static_cast<std::size_t>(e)];
    FRecordEnd = starting ? 0 : 1;
}

// Brings the whole view to a stage code. The results are read before the record is chosen, and the
// record is chosen before the extremes, because each step uses what the one before it left.
void TSectionView::ShowStage(std::int32_t code)
{
    // A negative item means that nothing is chosen, so there is nothing to read.
    if (StaticResults != nullptr && FResultChoice.Item >= 0) {
        TResultSelector item;
        item.Kind = 1;
        item.Item = FResultChoice.Item;
        StaticResults->ReadStresses(item);
        // The equivalent stress at a wall point is made from the element forces.
        const std::int32_t forces = StaticResults->StressItemToForceItem(FResultChoice.Item);
        if (forces >= 0)
            StaticResults->ReadForceItem(forces);
    }
    FStage = code;
    // Section and segment are taken afresh each time, so a new pick in the document shows up only
    // after this method has run.
    FSection = FDocument != nullptr ? FDocument->GetCurrentSection() : nullptr;
    FSegment = FDocument != nullptr ? FDocument->GetCurrentSegment() : nullptr;
    const TStageRecord* table = FindStressStageTable(WallStressNorm);
    const TStageRecord* record = table != nullptr ? FindStageRecord(table, code) : nullptr;
    // A missing table, record or name leaves an empty caption line, not a null pointer for the
    // formatting below.
    const char* stageName = record != nullptr && record->FullName != nullptr ? record->FullName : "";
    char buffer[ItemNameSize] = "";
    const char* itemCaption = "";
    if (StaticResults != nullptr && StaticResults->StressGroupCaption(FResultChoice.Item, buffer) != nullptr)
        itemCaption = buffer;
    char caption[3 * ItemNameSize];
    if (FOtnSig) {
        LegendTitle.clear();
        std::snprintf(caption, sizeof caption, "ПОСТ-СТАЦ. Относительные напряжения.\r\n%s\r\n%s", stageName,
                      itemCaption);
    } else {
        const char* unit = PipelineUnitGroups[StressUnitGroup].GetCurrentName();
        LegendTitle = unit != nullptr ? unit : "";
        std::snprintf(caption, sizeof caption, "ПОСТ-СТАЦ. Расчётные напряжения (%s).\r\n%s\r\n%s",
                      LegendTitle.c_str(), stageName, itemCaption);
    }
    CaptionLines = caption;
    // Without a section the former extremes and labels stay stored, and DrawOverlays therefore
    // tests the section as well. For codes above 10 an old element record may remain too; ValueAt
    // does not look at it there.
    if (FSection != nullptr) {
        // Code 10 reads the element record too, so it picks one as well.
        if (code <= 10)
            ChooseElementRecord();
        ComputeExtremes();
        // Without any value the two extremes still hold their starting limits, which must not
        // become band bounds.
        if (FHasExtremes) {
            ColorBands.MakeGradient();
            ColorBands.SetEqualBounds(FMinPoint.z, FMaxPoint.z);
        }
    }
    FitAll();
    Redraw();
}

// Scans the whole grid for the lowest and highest value. Both results keep the wall position in x
// and y and the value in z. Labels set by clicks are dropped, as their values belong to the
// earlier state, and the list restarts with the two extremes.
void TSectionView::ComputeExtremes()
{
    // Starting from the opposite limits lets the first value found set both extremes.
    FMinPoint = CVector3D(0.0f, 0.0f, FLT_MAX);
    FMaxPoint = CVector3D(0.0f, 0.0f, -FLT_MAX);
    FHasExtremes = false;
    FValueLabels.clear();
    if (ShownPipe() == nullptr)
        return;
    for (int j = 0; j < SectionAngleStations; ++j)
        for (int i = 0; i < SectionRadialStations; ++i) {
            const float r = RadiusAt(i);
            float v = 0.0f;
            if (!ValueAt(r, static_cast<float>(j) * SectionAngleStep, v))
                continue;
            const CVector3D p = GridPoint(r, j);
            // The strict comparison keeps the first of equal values: lower angle station first,
            // then the one nearer the inner radius.
            if (v < FMinPoint.z)
                FMinPoint = CVector3D(p.x, p.y, v);
            if (v > FMaxPoint.z)
                FMaxPoint = CVector3D(p.x, p.y, v);
            FHasExtremes = true;
        }
    if (!FHasExtremes)
        return;
    FValueLabels.push_back(FMinPoint);
    FValueLabels.push_back(FMaxPoint);
}

// Also removes the labels of the two extremes, which return with the next ComputeExtremes. Their
// arrow markers stay, since those depend on FHasExtremes.
void TSectionView::ClearValueLabels()
{
    FValueLabels.clear();
    Redraw();
}

// --- drawing ---

bool TSectionView::CanShowRelative(bool)
{
    return FStage < 10;
}

void TSectionView::ComputeBounds()
{
    ResetBounds();
    if (ShownPipe() == nullptr) {
        // A single point at the origin keeps the bounds from being empty when there is no pipe.
        AddToBounds(CVector3D(0.0f, 0.0f, 0.0f));
        return;
    }
    // The last station is left out because it repeats the first.
    for (int j = 0; j < SectionAngleStations - 1; ++j)
        AddToBounds(GridPoint(OuterRadius(), j));
}

void TSectionView::DrawScene()
{
    if (FSection != nullptr)
        DrawStressField();
    glFinish();
}

void TSectionView::DrawStressField()
{
    if (ShownPipe() == nullptr)
        return;
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
    // Everything lies in the plane z = 0, so the order of drawing alone decides what is on top:
    // cells first, grid points after them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glNormal3f(0.0f, 0.0f, 1.0f);
    constexpr int na = SectionAngleStations, nr = SectionRadialStations;
    // Values are computed once per grid point and then shared, since an inner point is a corner of
    // four cells. The 121 by 41 points make 4961 entries for 4800 cells.
    std::vector<float> values(static_cast<std::size_t>(na * nr));
    std::vector<char> given(values.size());
    std::vector<CVector3D> points(values.size());
    for (int j = 0; j < na; ++j)
        for (int i = 0; i < nr; ++i) {
            // Points are stored angle by angle: angle station 2, radial station 5 is entry 2 * 41
            // + 5 = 87.
            const auto k = static_cast<std::size_t>(j * nr + i);
            const float r = RadiusAt(i);
            points[k] = GridPoint(r, j);
            given[k] = ValueAt(r, static_cast<float>(j) * SectionAngleStep, values[k]) ? 1 : 0;
        }
    for (int i = 0; i + 1 < nr; ++i)
        for (int j = 0; j + 1 < na; ++j) {
            // The corners go round the cell, out along one angle and back along the next, so the
            // polygon does not cross itself.
            const std::size_t corners[4] = {static_cast<std::size_t>(j * nr + i), static_cast<std::size_t>(j * nr + i + 1),
                                            static_cast<std::size_t>((j + 1) * nr + i + 1),
                                            static_cast<std::size_t>((j + 1) * nr + i)};
            CVector3D quad[4];
            float v[4];
            bool complete = true;
            for (int c = 0; c < 4; ++c) {
                quad[c] = points[corners[c]];
                v[c] = values[corners[c]];
                complete = complete && given[corners[c]] != 0;
            }
            // A corner without a value leaves its cells unfilled.
            if (complete)
                FillPolygonBands(this, quad, v, 4, 0);
        }
    if (FShowGrid) {
        glPointSize(2.0f);
        glEnable(GL_POINT_SMOOTH);
        glColor3f(0.0f, 0.0f, 0.0f);
        glBegin(GL_POINTS);
        for (const CVector3D& p : points)
            glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
}

// Draws just the two circles of the wall and computes no stresses, which keeps it cheap next to
// DrawScene.
void TSectionView::QuickDrawScene()
{
    DrawWallOutline();
}

void TSectionView::DrawWallOutline()
{
    if (ShownPipe() == nullptr)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3f(0.0f, 0.0f, 0.0f);
    for (const float r : {InnerRadius(), OuterRadius()}) {
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < SectionAngleStations; ++j) {
            const CVector3D p = GridPoint(r, j);
            glVertex3f(p.x, p.y, 0.0f);
        }
        glEnd();
    }
}

void TSectionView::DrawOverlays(QPainter* painter)
{
    if (FSection != nullptr) {
        DrawBandsLegend(painter);
        DrawValueLabels(painter);
    }
    DrawTitle(painter);
    if (FShowMinMax && FSection != nullptr && FHasExtremes) {
        // The z of an extreme is its stress, so it is replaced by 0 for the position and used only
        // to find the colour.
        DrawArrowMarker(painter, CVector3D(FMinPoint.x, FMinPoint.y, 0.0f), ColorBands.ColorOf(FMinPoint.z));
        DrawArrowMarker(painter, CVector3D(FMaxPoint.x, FMaxPoint.y, 0.0f), ColorBands.ColorOf(FMaxPoint.z));
    }
}

// Gives one text per label in the same order, which DrawValueLabels relies on when it pairs them
// by index. Ratios have no unit and are printed plainly; stresses go through the unit group.
std::vector<std::string> TSectionView::ValueLabelTexts() const
{
    std::vector<std::string> texts;
    for (const CVector3D& label : FValueLabels) {
        if (FOtnSig) {
            char text[64];
            std::snprintf(text, sizeof text, "%3.2f", static_cast<double>(label.z));
            texts.emplace_back(text);
        } else {
            texts.push_back(PipelineUnitGroups[StressUnitGroup].FormatValue(2, label.z));
        }
    }
    return texts;
}

void TSectionView::DrawValueLabels(QPainter* painter)
{
    if (painter == nullptr || FValueLabels.empty() || !HaveToolkitFonts())
        return;
    const std::vector<std::string> texts = ValueLabelTexts();
    painter->save();
    painter->setFont(ToQFont(LegendFont));
    painter->setPen(ToQColor(LegendFont.Color));
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->setBackground(ToQColor(0xDCDCDC));
    for (std::size_t k = 0; k < FValueLabels.size(); ++k) {
        CVector3D p(FValueLabels[k].x, FValueLabels[k].y, 0.0f);
        // The camera gives window pixels with y counted from the bottom while the painter counts
        // from the top: in a window 600 high, y = 450 is drawn at 150.
        Camera.Transform(p);
        const int x = static_cast<int>(std::lround(p.x));
        const int y = Height - static_cast<int>(std::lround(p.y));
        // The point is the top left corner of the text; the oversized rectangle leaves room for a
        // text of any usual length.
        painter->drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, ToQString(texts[k]));
    }
    painter->restore();
}

void TSectionView::DrawTitle(QPainter* painter)
{
    // The caption lines at the top, the title line at the bottom, the logo.
    const bool shown = CaptionsShown;
    // The captions are switched on for this one call and the setting is put back afterwards, so
    // the title appears even where captions are turned off.
    CaptionsShown = true;
    DrawCaptions(painter);
    CaptionsShown = shown;
}

// --- mouse ---

bool TSectionView::LeftButtonUp(uint32_t flags, TWindowPoint point)
{
    if (GetMouseMode() == 1)
        return TOpenGLView::LeftButtonUp(flags, point);
    // The y coordinate is turned to count from the bottom, as the camera transforms in
    // ToggleValueLabel expect.
    ToggleValueLabel(static_cast<float>(WindowPointX(point)), static_cast<float>(Height - WindowPointY(point)));
    return true;
}

bool TSectionView::RightButtonUp(uint32_t flags, TWindowPoint point)
{
    // Ctrl without Shift is swallowed here and in RightButtonDown alike, so the base view sees
    // neither half of such a click. The two tests must stay the same.
    if ((flags & KeyCtrl) != 0 && (flags & KeyShift) == 0)
        return true;
    return TOpenGLView::RightButtonUp(flags, point);
}

bool TSectionView::RightButtonDown(uint32_t flags, TWindowPoint point)
{
    if ((flags & KeyCtrl) != 0 && (flags & KeyShift) == 0)
        return true;
    return TOpenGLView::RightButtonDown(flags, point);
}

bool TSectionView::KeyPressed(int key, uint32_t flags)
{
    // Escape clears the labels and is still passed on to the base view.
    if (key == VirtualKeyEscape)
        ClearValueLabels();
    return TOpenGLView::KeyPressed(key, flags);
}

// Snaps a click to the nearest grid point and adds its label, or removes it if it is already
// there. Clicks off the wall, too far from a grid point or on a point without a value do nothing.
void TSectionView::ToggleValueLabel(float x, float y)
{
    if (ShownPipe() == nullptr)
        return;
    CVector3D plane(x, y, 0.0f);
    Camera.InverseTransform(plane);
    const float ri = InnerRadius(), r = OuterRadius();
    const float d = std::sqrt(plane.x * plane.x + plane.y * plane.y);
    // A point on either circle comes back from the window a rounding off it.
    constexpr float roundoff = 1e-5f;
    if (d < ri * (1.0f - roundoff) || d > r * (1.0f + roundoff))
        return;
    // Rounds to the nearest station, 3 degrees apart: 44 degrees gives 15, which is 45 degrees. A
    // negative angle is moved up one turn, so -90 degrees gives -30 and then 90, which is 270
    // degrees.
    const double degrees = static_cast<double>(AngleOfPoint(plane.x, plane.y)) * 180.0 / 3.14159265358979323846;
    int j = static_cast<int>(std::floor(degrees / 3.0 + 0.5));
    if (j < 0)
        j += SectionAngleStations - 1;
    const float step = (r - ri) / 40.0f;
    // A wall without thickness has a step of 0, and station 0 is taken instead of dividing by it.
    int i = step > 0.0f ? static_cast<int>(std::floor((d - ri) / step + 0.5f)) : 0;
    // The tolerance above lets a click lie slightly outside the wall, so the station is held
    // within the grid.
    i = std::clamp(i, 0, SectionRadialStations - 1);
    const float radius = RadiusAt(i);
    const CVector3D snapped = GridPoint(radius, j);
    CVector3D window = snapped;
    Camera.Transform(window);
    // The click must be within 5 pixels of the grid point in both directions, measured in the
    // window so that it holds at every zoom.
    if (std::fabs(window.x - x) > 5.0f || std::fabs(window.y - y) > 5.0f)
        return;
    float value = 0.0f;
    if (!ValueAt(radius, static_cast<float>(j) * SectionAngleStep, value))
        return;
    const CVector3D label(snapped.x, snapped.y, value);
    // Exact comparison works because a second click on the same stations repeats the same
    // calculation. The labels of the extremes are built from the same calls, so a click can take
    // those away too.
    const auto found = std::find_if(FValueLabels.begin(), FValueLabels.end(), [&](const CVector3D& p) {
        return p.x == label.x && p.y == label.y && p.z == label.z;
    });
    if (found != FValueLabels.end())
        FValueLabels.erase(found);
    else
        FValueLabels.push_back(label);
    Redraw();
}

// --- the graph ---

void TSectionView::ShowThroughWallGraph()
{
    if (ShownPipe() == nullptr)
        return;
    float degrees = 0.0f;
    const TViewDialogs& dialogs = GetViewDialogs();
    // Without an installed angle dialog, or when it is cancelled, no graph is opened.
    if (!dialogs.AskAngle || !dialogs.AskAngle(degrees))
        return;
    TGraphContent content;
    content.TitleLines = "Напряжения по толщине";
    content.BottomAxisTitle = "Радиус трубы, мм";
    content.FootLines = CaptionLines;
    TGraphSeries series;
    series.Title = FOtnSig ? "Sотн" : "Sр, Мпа";
    series.Color = clRed;
    const auto angle = static_cast<float>(static_cast<double>(degrees) * 0.017453292519943295);
    for (int i = 0; i < SectionRadialStations; ++i) {
        const float r = RadiusAt(i);
        float value = 0.0f;
        // Radii without a value are left out, so the curve can have fewer than 41 points or none.
        if (ValueAt(r, angle, value))
            series.Points.emplace_back(r, value);
    }
    content.Series.push_back(std::move(series));
    ShowGraph(content, GraphFactory);
}

// --- commands ---

void TSectionView::ShowStressExecute()
{
    // The dialog works on a copy, so cancelling leaves the stage as it was; ShowStage stores the
    // new code.
    std::int32_t code = FStage;
    if (StressDialog() && StressDialog()(code))
        ShowStage(code);
}
void TSectionView::ShowStressUpdate(TActionBinding&) {}

void TSectionView::ShowGridExecute()
{
    FShowGrid = !FShowGrid;
    Redraw();
}
void TSectionView::ShowGridUpdate(TActionBinding& binding)
{
    binding.SetCheckedFlag(FShowGrid);
}

void TSectionView::ShowDiagramExecute()
{
    ShowThroughWallGraph();
}
void TSectionView::ShowDiagramUpdate(TActionBinding&) {}

void TSectionView::OtnSigExecute()
{
    FOtnSig = !FOtnSig;
    // Legend format and divisor are set before the refresh, which recomputes values, captions and
    // bands for the new mode. A ratio has no unit, hence the divisor of 1.
    if (FOtnSig) {
        LegendFormat = "%3.2f";
        ValueDivisor = 1.0f;
    } else {
        SetStressUnitFormat();
    }
    RefreshStage();
}
void TSectionView::OtnSigUpdate(TActionBinding& binding)
{
    const bool enabled = CanShowRelative(FOtnSig);
    binding.SetEnabled(enabled);
    // The check mark is hidden while the stage allows no relative view, but FOtnSig itself is not
    // changed.
    binding.SetCheckedFlag(enabled && FOtnSig);
}

void TSectionView::ShowMinMaxExecute()
{
    // A redraw is enough, because the extremes are computed whether or not their markers are
    // shown.
    FShowMinMax = !FShowMinMax;
    Redraw();
}
void TSectionView::ShowMinMaxUpdate(TActionBinding& binding)
{
    binding.SetCheckedFlag(FShowMinMax);
}

std::string TSectionView::WindowCaption() const
{
    return FSection != nullptr ? "Напряжения по толщине" : "Напряжение по толщине (сечение не выбрано)";
}
