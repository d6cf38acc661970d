// Clicks and dragged rectangles on the pipeline view by edit mode: selecting
// segments, runs, elements and sections, copying properties, measuring, and
// the value marks of a shown result.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Elbow.h"
#include "ElementTemplates.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "PipelineQuantityFilter.h"
#include "PipelineScene.h"
#include "PipelineView.h"
#include "QuantityCatalogue.h"
#include "ResAsStac.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "Support.h"
#include "SuperElement.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {
// Turns clicks and dragged rectangles into selections, property copies, measurements and value
// marks. PickAt and PickInBox choose the handler by EditMode; click handlers start from the object
// PickObjectAt returns and reduce it to a segment or section, while rectangle handlers project the
// model positions themselves and compare them with the rectangle. The selection lives in the
// document, which then notifies its views, and measuring uses the document's list of selected
// sections as its points. The window bit is added to the add or toggle kind, so it has to be
// masked off before kinds are compared.
enum : int { KindAdd = 1, KindToggle = 3, KindReplace = 4, KindWindow = 8 };
constexpr int TeeKind = 4;

// Window y counts from the bottom here, so Top takes the larger value: points (50, 80) and (10,
// 20) give left 10, top 80, right 50, bottom 20.
TWindowRect RectOf(TWindowPoint a, TWindowPoint b)
{
    const int x1 = WindowPointX(a), y1 = WindowPointY(a), x2 = WindowPointX(b), y2 = WindowPointY(b);
    return {std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
}

// Inclusive, whichever way the rectangle is given.
bool IsPointInRect(TWindowPoint p, const TWindowRect& r)
{
    const int x = WindowPointX(p), y = WindowPointY(p);
    return x >= std::min(r.Left, r.Right) && x <= std::max(r.Left, r.Right) && y >= std::min(r.Top, r.Bottom) &&
           y <= std::max(r.Top, r.Bottom);
}

// Kinds whose elements a rectangle in element editing leaves alone: markers,
// forces, added stresses, cold springs, masses, dynamic degrees of freedom,
// vibration and dynamic actions, vessel nozzles.
bool IsRectSkippedKind(int kind)
{
    switch (kind) {
    case 5:
    case 201:
    case 210:
    case 211:
    case 213:
    case 215:
    case 216:
    case 217:
    case 218: return true;
    default: return false;
    }
}

TSegment* FirstVisibleSegment(const TSection& section)
{
    std::vector<TSegment*> touching;
    section.CollectTouchingSegments(touching);
    // The first visible segment in the collected order wins; null means that none is visible.
    for (TSegment* segment : touching)
        if (segment != nullptr && segment->IsVisible())
            return segment;
    return nullptr;
}

// The section's segment; for a negative index the elbow's.
TSegment* SegmentStartingAt(const TSuperElement& run, std::int32_t i)
{
    const TSection* section = run.GetSection(i);
    return section != nullptr ? section->GetSegment() : nullptr;
}

bool IsFirstSupportOf(const TSection& section, const TElement* element)
{
    // Only the support that FindSupport returns counts. Another one on the same section gives
    // false, so the callers leave it at the section itself instead of moving it to the elbow's
    // middle.
    const TElement* support = section.FindSupport();
    return support != nullptr && support == element;
}

// Escapes the unit name for use inside a format.
std::string FormatSafe(const char* text)
{
    std::string out;
    // A null name gives an empty string, and "a%b" becomes "a%%b". ShowMeasureResult places the
    // name in a text that is itself used as a format, where a single percent sign would be read as
    // a conversion.
    for (const char* c = text; c != nullptr && *c != 0; ++c) {
        out += *c;
        if (*c == '%')
            out += '%';
    }
    return out;
}
// Selects what is not selected and, with a toggle, takes off what is;
// whether anything changed.
template <class Select, class Deselect>
bool SelectOrToggle(bool selected, bool toggle, Select select, Deselect deselect)
{
    // For something already selected without a toggle neither callback runs, and the false keeps
    // callers from announcing a change.
    if (!selected)
        select();
    else if (toggle)
        deselect();
    else
        return false;
    return true;
}

bool TakeSegment(TPipelineDoc& document, TSegment* segment, bool toggle)
{
    return SelectOrToggle(
        segment->IsSelected(), toggle, [&] { document.SelectSegment(segment); },
        [&] { document.DeselectSegment(segment); });
}

bool TakeElement(TPipelineDoc& document, TElement* element, bool toggle)
{
    return SelectOrToggle(
        element->IsSelected(), toggle, [&] { document.SelectElement(element); },
        [&] { document.DeselectElement(element); });
}

bool TakeSection(TPipelineDoc& document, TSection* section, bool toggle)
{
    // Segments and elements are asked for their own selected state; for a section the document's
    // list is searched.
    return SelectOrToggle(
        document.GetSelectedSections().Contains(section), toggle, [&] { document.SelectSection(section); },
        [&] { document.DeselectSection(section); });
}

}  // namespace

void TPipelineView::RebuildPickTable()
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    // Numbering goes on after the entries already in the table, and each number is one more than
    // the index: with 3 entries present the next element gets number 4 and sits at index 3. A
    // number of 0 is therefore not given out here.
    std::int32_t n = static_cast<std::int32_t>(PickTable.size());
    ForEachPickableElement(*pipeline, [&](TElement* element) {
        element->SetNumber(++n);
        PickTable.push_back(element);
    });
}

int TPipelineView::ClickKind(uint32_t flags) const
{
    // Ctrl is tested first, so Ctrl with Shift toggles. Without either key, group selection
    // decides between adding and replacing.
    if ((flags & KeyCtrl) != 0)
        return KindToggle;
    if ((flags & KeyShift) != 0)
        return KindAdd;
    return GroupSelection ? KindAdd : KindReplace;
}

// True only with results loaded, a result chosen and the source shape not asked for.
// NearestSectionOfSegment uses it to compare the click with displaced sections.
bool TPipelineView::ShownDeformed() const
{
    return FResults != nullptr && FResultChoice.Kind != 0 && !FShowSrc;
}

CVector3D TPipelineView::ShownPosition(const TSection* section, float scale) const
{
    const TSuperElement* run = section->GetRun();
    // These coordinates are the answer for a section without a run; otherwise GetSectionCoords is
    // asked for the position.
    CVector3D position = section->Coordinates;
    if (run == nullptr)
        return position;
    run->GetSectionCoords(section->GetIndex(), position);
    // The cast gives null both without results and for results of another type, and the position
    // then stays undisplaced.
    const auto* results = dynamic_cast<const TResAsStac*>(FResults.get());
    // Run numbers start at 1 and result indexes at 0, so run 3 reads index 2. A scale of 0 skips
    // the lookup, which is how callers ask for the plain model position.
    if (scale != 0.0f && results != nullptr)
        position = position + results->GetScaledDisplacement(run->GetNumber() - 1, section->GetResultPoint(),
                                                             scale, scale, scale);
    return position;
}

TWindowPoint TPipelineView::SectionWindowPoint(const TSection* section, float scale) const
{
    return Camera.ToWindow(ShownPosition(section, scale), true);
}

// Gathers the sections the segment covers, projects each to the window and returns the one closest
// to the click. It gives null without a segment or run, and throws a range error when the indexes
// do not fit the run.
TSection* TPipelineView::NearestSectionOfSegment(TSegment* segment, TWindowPoint point) const
{
    TSuperElement* run = segment != nullptr ? segment->GetRun() : nullptr;
    if (run == nullptr)
        return nullptr;
    const std::int32_t i = segment->GetStartIndex();
    const std::int32_t count = run->GetSectionCount();
    if (i < 0 || i >= count)
        ThrowRangeError();
    std::vector<std::int32_t> candidates;
    if (dynamic_cast<const TElbow*>(segment) != nullptr) {
        if (i + 1 >= count)
            ThrowRangeError();
        // An elbow has three candidates: its start, its middle under the complemented index, and
        // its end. For i = 4 these are 4, -5 and 5.
        candidates = {i, ~i, i + 1};
    } else {
        // A segment that is no elbow covers every section from its start to the next vertex, both
        // included.
        const std::int32_t e = run->FindVertexAfter(i);
        if (e < 0)
            ThrowRangeError();
        for (std::int32_t k = i; k <= e; ++k)
            candidates.push_back(k);
    }
    // The sections are compared where they are drawn, so with a displaced shape the click is
    // matched to the displaced positions.
    const float scale = ShownDeformed() ? DeformScale : 0.0f;
    const float mx = static_cast<float>(WindowPointX(point)), my = static_cast<float>(WindowPointY(point));
    TSection* best = nullptr;
    float bestDistance = 0.0f;
    for (std::int32_t k : candidates) {
        TSection* section = run->GetSection(k);
        if (section == nullptr)
            ThrowRangeError();
        const TWindowPoint w = SectionWindowPoint(section, scale);
        const float dx = static_cast<float>(WindowPointX(w)) - mx, dy = static_cast<float>(WindowPointY(w)) - my;
        // The squared distance orders the candidates just as well and saves the root. On a tie the
        // earlier candidate stays, since only a smaller value replaces it.
        const float d = dx * dx + dy * dy;
        if (best == nullptr || d < bestDistance) {
            best = section;
            bestDistance = d;
        }
    }
    return best;
}

// The result differs by mode: copying answers true even if nothing was copied, measuring answers
// false even if a point was taken, and the selecting modes pass on what their handler found.
bool TPipelineView::PickAt(uint32_t flags, TWindowPoint point)
{
    TOpenGLView::PickAt(flags, point);
    const int kind = ClickKind(flags);
    switch (EditMode) {
    case 1:
    case 2: return SelectPipelineAt(point, kind);
    case 3: CopyPropertiesAt(point); return true;
    case 4: return SelectElementAt(point, kind);
    case 5: MeasureAt(point); return false;
    case 6: return SelectSectionAt(point, kind);
    default: return false;
    }
}

bool TPipelineView::LeftButtonDblClick(uint32_t flags, TWindowPoint point)
{
    // The measuring, copying and grid tools take the second press as a press.
    const bool selecting = EditMode == 1 || EditMode == 2 || EditMode == 4 || EditMode == 6;
    // Modes 0, 1, 2, 4 and 6 go on; any other mode leaves the double click unhandled.
    if (!selecting && EditMode != 0)
        return false;
    TOpenGLView::PickAt(flags, point);
    if (PipelineDocument() == nullptr || dynamic_cast<TElement*>(PickObjectAt(point)) == nullptr)
        return false;
    Dragging = false;
    // Without a selecting mouse mode (a result shown) the first press
    // selected nothing.
    if ((!selecting || (GetMouseMode() != 5 && GetMouseMode() != 6)) && !SelectPipelineAt(point, 4))
        return false;
    // A support picked where the press chose its section, not the support
    // itself: its page is the one docked for the section.
    if (EditMode != 4 && dynamic_cast<TSupport*>(PickObjectAt(point)) != nullptr) {
        GetShellServices().ShowSupportPage();
        return true;
    }
    // Reached by anything that is not a support, and by a support picked in element mode, where
    // the press selected the support itself.
    GetShellServices().ShowElementPage();
    return true;
}

// Tries the cases in a fixed order: a segment, a section point, an element on a section, an
// element on a node. The first that fits decides, and each reduces the pick to a segment and a
// section index for the document. Returns false if that reduction fails.
bool TPipelineView::SelectPipelineAt(TWindowPoint point, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    auto* element = dynamic_cast<TElement*>(PickObjectAt(point));
    if (document == nullptr || element == nullptr)
        return false;
    TShellServices& shell = GetShellServices();
    if (auto* segment = dynamic_cast<TSegment*>(element)) {
        const TSection* section = NearestSectionOfSegment(segment, point);
        if (section == nullptr)
            return false;
        // Run mode selects through SelectRunItem and updates the panel, the views and the
        // navigation boxes here; the other modes hand the segment and section index to SelectAt.
        if (EditMode == 2) {
            document->SelectRunItem(segment->GetRun(), section->GetIndex(), kind);
            shell.UpdateInputPanel();
            document->UpdateAllViews(HintSelectionClicked, 0);
            shell.UpdateNavigationBoxes();
        } else {
            document->SelectAt(segment, section->GetIndex(), kind);
        }
        shell.RefreshSectionWindow();
        return true;
    }
    if (auto* section = dynamic_cast<TSection*>(element)) {
        // A section point whose segments are all hidden selects nothing.
        TSegment* segment = FirstVisibleSegment(*section);
        if (segment == nullptr)
            return false;
        document->SelectAt(segment, section->GetIndex(), kind);
        return true;
    }
    if (TSection* at = element->GetSection(); at != nullptr && at->GetRun() != nullptr) {
        const TSuperElement& run = *at->GetRun();
        std::int32_t i = at->GetIndex();
        TSegment* segment = nullptr;
        // A negative index is the middle of an elbow, and its complement is the elbow's start: -5
        // belongs to the segment starting at 4.
        if (i < 0) {
            if (~i < run.GetSectionCount())
                segment = SegmentStartingAt(run, ~i);
        } else if (run.IsVertex(i) || run.IsElbowAt(i)) {
            segment = SegmentStartingAt(run, i);
            // At a vertex the segment starting there is preferred. If it is missing or hidden, the
            // one that starts at the vertex before is taken, which index 0 does not have.
            if ((segment == nullptr || !segment->IsVisible()) && i > 0) {
                const std::int32_t before = run.FindVertexBefore(i);
                if (before >= 0)
                    segment = SegmentStartingAt(run, before);
            }
            // The first support on the start of an elbow selects the elbow's middle section, so i
            // = 4 becomes -5. SectionOfPick follows the same rule.
            if (dynamic_cast<const TElbow*>(segment) != nullptr && segment->GetStartIndex() == i &&
                IsFirstSupportOf(*at, element))
                i = ~i;
        } else {
            // A point between vertices belongs to the segment that starts at the vertex before it.
            const std::int32_t before = run.FindVertexBefore(i);
            if (before >= 0)
                segment = SegmentStartingAt(run, before);
        }
        if (segment == nullptr)
            return false;
        document->SelectAt(segment, i, kind);
        return true;
    }
    if (const TNode* node = element->GetNode(); node != nullptr) {
        TSegment* segment = node->GetEndSegment();
        TSuperElement* run = segment != nullptr ? segment->GetRun() : nullptr;
        if (run == nullptr)
            return false;
        // The node is the first section of the run if the run starts there, else the last: index
        // 11 in a run of 12 sections.
        const std::int32_t index = run->GetStartNode() == node->GetNumber() ? 0 : run->GetSectionCount() - 1;
        document->SelectAt(segment, index, kind);
        return true;
    }
    return false;
}

// Follows the same order of cases as SelectPipelineAt but answers with a single section, for
// section selection and measuring. Null means the pick leads to no section.
TSection* TPipelineView::SectionOfPick(CStdObject* object, TWindowPoint point) const
{
    auto* element = dynamic_cast<TElement*>(object);
    if (element == nullptr)
        return nullptr;
    if (auto* segment = dynamic_cast<TSegment*>(element))
        return NearestSectionOfSegment(segment, point);
    if (auto* section = dynamic_cast<TSection*>(element))
        return section;
    if (TSection* at = element->GetSection(); at != nullptr) {
        const TSuperElement* run = at->GetRun();
        // The first support on an elbow's start stands for the middle section. If the run has no
        // middle there, the section itself is returned below.
        if (run != nullptr && at->GetIndex() >= 0 && !at->IsIntermediatePoint() && run->IsElbowAt(at->GetIndex()) &&
            IsFirstSupportOf(*at, element))
            if (TSection* middle = run->GetSection(~at->GetIndex()); middle != nullptr)
                return middle;
        return at;
    }
    if (const TNode* node = element->GetNode())
        return node->GetSection();
    return nullptr;
}

bool TPipelineView::SelectSectionAt(TWindowPoint point, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    TSection* section = document != nullptr ? SectionOfPick(PickObjectAt(point), point) : nullptr;
    if (section == nullptr)
        return false;
    // Only the toggle kind is told apart; add and replace both pass false. The result is not used,
    // so the views are notified even if the section was selected already.
    TakeSection(*document, section, kind == KindToggle);
    GetShellServices().PlaceElementSheet();
    document->UpdateAllViews(HintSelectionClicked, 0);
    return true;
}

bool TPipelineView::SelectElementAt(TWindowPoint point, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    auto* element = dynamic_cast<TElement*>(PickObjectAt(point));
    if (document == nullptr || element == nullptr)
        return false;
    // Here the document itself applies the kind, replacing included, unlike the rectangle
    // handlers, which decide per element.
    document->ToggleItemSelection(element, kind);
    GetShellServices().PlaceElementSheet();
    document->UpdateAllViews(HintSelectionClicked, 0);
    return true;
}

namespace {
// The copy-properties filter: the template of the source's kind gives no
// value, or the target is of the source's class.
bool MayCopy(const TElement& source, const TElement& target)
{
    return CopyTemplates.IsTemplateUndefined(&source) || source.IsSameClass(&target);
}

// Only the values the user checked in the copy dialog (given in the copy
// templates) go over.
bool CopyInto(TElement& target, TElement& source, TUndoRecord& record)
{
    return CopyQuantityValues(GetSegmentQuantityTable(), &source, &target, &record);
}

// A record with entries joins the undo list and marks the project modified.
bool KeepRecord(TPipelineDoc& document, TUndoRecord* record)
{
    // Takes over the record: an empty one is deleted, any other goes to the document. The caller
    // must not touch the pointer after this call.
    if (record->IsEmpty()) {
        delete record;
        return false;
    }
    document.AddUndoRecord(record);
    document.SetModified(1);
    return true;
}
}  // namespace

// Copies from the first selected object to the one under the cursor. Everything is checked, and
// the loss of the results agreed to, before an undo record exists, so an early return leaves the
// model as it was.
void TPipelineView::CopyPropertiesAt(TWindowPoint point)
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return;
    TElement* source = document->GetSelectedElements().First();
    // A tee is not used as a source; the first selected segment takes its place, as it does when
    // no element is selected.
    if (source == nullptr || source->GetKindCode() == TeeKind)
        source = document->GetSelectedSegments().First();
    if (source == nullptr)
        return;
    auto* target = dynamic_cast<TElement*>(PickObjectAt(point));
    if (target == nullptr || target == source)
        return;
    const bool sourceSegment = dynamic_cast<TSegment*>(source) != nullptr;
    auto* targetSegment = dynamic_cast<TSegment*>(target);
    // Segments copy only to segments and other elements only to other elements; MayCopy then
    // compares the classes.
    if (sourceSegment != (targetSegment != nullptr) || !MayCopy(*source, *target))
        return;
    // A refusal to discard the results ends the copy before the first value changes.
    if (!document->DiscardResults(ResultAll, true))
        return;
    auto* record = new TUndoRecord("Копирование свойств");
    // The target joins the selection only if the copy reports a change.
    if (CopyInto(*target, *source, *record)) {
        if (targetSegment != nullptr)
            document->SelectSegment(targetSegment);
        else
            document->SelectElement(target);
    }
    // The last use of the record, which may be deleted in this call.
    KeepRecord(*document, record);
    TShellServices& shell = GetShellServices();
    shell.PlaceElementSheet();
    shell.SyncFragmentWindow(false);
    shell.UpdateDocumentScenes();
    document->UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineView::ShowMeasureStart()
{
    const char* text = "Измерение расстояния. Выбрана первая точка.";
    TShellServices& shell = GetShellServices();
    shell.SetStatusPanelText(1, text);
    shell.ClearMessages();
    shell.AddMessage(text);
    shell.ShowPanel();
    if (TDocument* document = NoticedDocument())
        document->UpdateAllViews(HintDisplayChanged, 0);
}

// Needs two points in the document's section list, because it reads the first and the one after
// it; MeasureAt calls it only for a count of 2.
void TPipelineView::ShowMeasureResult()
{
    TShellServices& shell = GetShellServices();
    shell.SetStatusPanelText(1, "");
    const CUnitGroup& lengths = PipelineUnitGroups[0];
    const float f = lengths.GetCurrentFactor();
    const std::string unit = FormatSafe(lengths.GetCurrentName());
    // Larger unit factors get more decimals, since lengths are divided by the factor: 1000 gives 3
    // + 1 = 4, 1 gives 1, and 0.001 falls below zero and is held at 0. The factor has to be
    // positive for the logarithm.
    const int decimals = std::max(0, static_cast<int>(std::log10(f)) + 1);
    const TSelectionList<TSection>& points = PipelineDocument()->GetSelectedSections();
    // A scale of 0 asks for model positions, so the distance is measured on the undisplaced pipe
    // even if a deformed shape is shown.
    const CVector3D a = ShownPosition(points.First(), 0.0f);
    const CVector3D b = ShownPosition(*std::next(points.begin()), 0.0f);
    // The subtraction is done in double, so the difference of two large coordinates is not rounded
    // to float again.
    const double dx = (double(b.x) - a.x) / f, dy = (double(b.y) - a.y) / f, dz = (double(b.z) - a.z) / f;
    const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double h = std::sqrt(dx * dx + dy * dy);
    if (TDocument* document = NoticedDocument())
        document->UpdateAllViews(HintDisplayChanged, 0);
    char format[256];
    // The text is formatted twice. This pass fills in decimals and unit, turning "%%3.%df %s" with
    // 4 and m into "%3.4f m"; the next pass prints the numbers with that format. The unit name
    // needs its percent signs doubled for the second pass.
    std::snprintf(format, sizeof format, " L = %%3.%df %s; DeltaX = %%3.%df %s; DeltaY = %%3.%df %s; DeltaZ = %%3.%df %s",
                  decimals, unit.c_str(), decimals, unit.c_str(), decimals, unit.c_str(), decimals, unit.c_str());
    char distance[512];
    std::snprintf(distance, sizeof distance, format, l, dx, dy, dz);
    constexpr double Degrees = 57.29577951308232;
    // Rounding can push a ratio slightly beyond 1, where asin would give NaN, so it is clamped
    // first.
    const auto angle = [](double ratio) { return std::asin(std::clamp(ratio, -1.0, 1.0)) * Degrees; };
    // The plan angle is left at 0 for a vertical distance and the profile angle at 0 for two equal
    // points, as their divisors are 0 there. For dx = 3, dy = 4 and dz = 0, h is 5, the plan angle
    // asin(0.8) = 53.1 degrees and the profile angle 0.
    const double polar = h == 0.0 ? 0.0 : angle(dy / h);
    const double azimuth = l == 0.0 ? 0.0 : angle(dz / l);
    char angles[256];
    std::snprintf(angles, sizeof angles,
                  "Полярный угол (в плане) = %3.1f град, Азимутальный угол (в профиле) = %3.1f град", polar, azimuth);
    shell.ClearMessages();
    shell.AddMessage(distance);
    shell.AddMessage(angles);
    shell.ShowPanel();
}

void TPipelineView::MeasureAt(TWindowPoint point)
{
    TPipelineDoc* document = PipelineDocument();
    TSection* section = SectionOfPick(PickObjectAt(point), point);
    if (document == nullptr || section == nullptr)
        return;
    // The document's section list holds the points, so a model edit that
    // clears it also forgets points on sections it may have removed.
    document->AppendMeasurePoint(section);
    // The count drives the measurement: one point prompts for the next, two give the result. A
    // third drops the two oldest, so it becomes the first point of a new measurement.
    switch (document->GetSelectedSections().GetCount()) {
    case 1: ShowMeasureStart(); break;
    case 2: ShowMeasureResult(); break;
    case 3:
        document->DropOldestMeasurePoint();
        document->DropOldestMeasurePoint();
        ShowMeasureStart();
        break;
    default: break;
    }
}

bool TPipelineView::PickInBox(uint32_t flags, TWindowPoint first, TWindowPoint second)
{
    TOpenGLView::PickInBox(flags, first, second);
    // Without Ctrl a rectangle adds; Shift and group selection are not looked at here, unlike in
    // ClickKind.
    int kind = (flags & KeyCtrl) != 0 ? KindToggle : KindAdd;
    // Dragging from left to right demands full enclosure, the other direction is content with a
    // crossing. Ctrl with a window drag gives 3 + 8 = 11.
    if (WindowPointX(first) < WindowPointX(second))
        kind += KindWindow;
    const TWindowRect rect = RectOf(first, second);
    bool result = false;
    // Modes 1 to 3 return from here directly; only the element and section modes go on to the
    // extra updates below.
    switch (EditMode) {
    case 1: return SelectSegmentsInRect(rect, kind);
    case 2: return SelectRunsInRect(rect, kind);
    case 3: CopyPropertiesInRect(rect, kind); return true;
    case 4: result = SelectElementsInRect(rect, kind); break;
    case 6: result = SelectSectionsInRect(rect, kind); break;
    default: return false;
    }
    if (result) {
        GetShellServices().UpdateInputPanel();
        if (TDocument* document = NoticedDocument())
            document->UpdateAllViews(HintDisplayChanged, 0);
    }
    return result;
}

namespace {
// After a rectangle changed the selection: the views, the element sheet and
// the input panel when asked, and the navigation boxes; answers changed.
bool AnnounceSelection(TPipelineDoc& document, bool changed, bool sheet, bool input)
{
    // An unchanged selection leaves views and panels alone.
    if (!changed)
        return false;
    TShellServices& shell = GetShellServices();
    document.UpdateAllViews(HintSelectionClicked, 0);
    if (sheet)
        shell.PlaceElementSheet();
    if (input)
        shell.UpdateInputPanel();
    shell.UpdateNavigationBoxes();
    return true;
}

// Window points (y from the bottom, as the rectangle) of model positions.
TWindowPoint RectPointOf(const TViewTransform& camera, const CVector3D& p)
{
    return camera.ToWindow(p, true);
}

// A visible segment against the rectangle, by its end sections' model positions.
bool SegmentInRect(const TSegment& segment, const TWindowRect& rect, int kind, const TViewTransform& camera)
{
    // Only the two end sections are projected, so an elbow is judged by the straight line between
    // its ends.
    const TSection* start = segment.GetStartSection();
    const TSection* end = segment.GetEndSection();
    if (start == nullptr || end == nullptr)
        return false;
    const TWindowPoint a = RectPointOf(camera, start->Coordinates), b = RectPointOf(camera, end->Coordinates);
    // Both ends inside is enough for either kind of rectangle, and it is the only way to match a
    // window.
    if (IsPointInRect(a, rect) && IsPointInRect(b, rect))
        return true;
    // Without the window bit a segment that merely passes through counts too, even with both ends
    // outside.
    return (kind & KindWindow) == 0 &&
           SegmentMeetsRect(WindowPointX(a), WindowPointY(a), WindowPointX(b), WindowPointY(b), rect);
}
}  // namespace

bool TPipelineView::SelectSegmentsInRect(const TWindowRect& rect, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return false;
    // The window bit is masked off first: 11 without 8 is 3, the toggle kind.
    const bool toggle = (kind & ~KindWindow) == KindToggle;
    bool changed = false;
    for (TSuperElement* run : document->GetRuns()) {
        bool any = false;
        for (TSegment* segment : run->GetSegments()) {
            if (segment->IsVisible() && SegmentInRect(*segment, rect, kind, Camera)) {
                // The call stands left of the || so that it runs for each matching segment; the
                // other way round, the first change would stop the rest from being taken.
                changed = TakeSegment(*document, segment, toggle) || changed;
            }
            // Counts every selected segment of the run, also those outside the rectangle or
            // hidden, so a run is selected along with any selected segment in it.
            any = any || segment->IsSelected();
        }
        if (any)
            document->SelectRun(run);
    }
    return AnnounceSelection(*document, changed, false, true);
}

bool TPipelineView::SelectRunsInRect(const TWindowRect& rect, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return false;
    const bool window = (kind & KindWindow) != 0;
    bool taken = false;
    for (TSuperElement* run : document->GetRuns()) {
        int visible = 0, inside = 0;
        for (const TSegment* segment : run->GetSegments()) {
            if (!segment->IsVisible())
                continue;
            ++visible;
            if (SegmentInRect(*segment, rect, kind, Camera))
                ++inside;
        }
        // A window needs every visible segment of the run inside, otherwise one is enough: 4 of 5
        // takes the run only without the window bit. A run without visible segments is not taken
        // either way.
        if (window ? visible > 0 && inside == visible : inside > 0) {
            // The window bit is removed, so SelectRunItem gets the same plain kinds as from a
            // click.
            document->SelectRunItem(run, 0x7FFFFFFF, kind & ~KindWindow);
            taken = true;
        }
    }
    return AnnounceSelection(*document, taken, false, true);
}

// Works in two passes: first the segments with the tees at their ends, then the elements placed on
// sections and nodes. Both feed the same changed flag, so the views are notified once.
bool TPipelineView::SelectElementsInRect(const TWindowRect& rect, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return false;
    const bool toggle = (kind & ~KindWindow) == KindToggle;
    bool changed = false;
    const auto take = [&](TElement* element) { changed = TakeElement(*document, element, toggle) || changed; };
    for (TSuperElement* run : document->GetRuns()) {
        for (TSegment* segment : run->GetSegments()) {
            if (!segment->IsVisible() || !SegmentInRect(*segment, rect, kind, Camera))
                continue;
            changed = TakeSegment(*document, segment, toggle) || changed;
            // A tee goes along with its segment, without a test of its own against the rectangle.
            if (TElement* tee = segment->FindTeeAtEnd(false))
                take(tee);
        }
    }
    ForEachPlacedInRect(rect, [&](TElement* element, bool atNode) {
        // The list of skipped kinds applies to elements on sections only; an element on a node
        // just has to be visible.
        if (element->IsVisible() && (atNode || !IsRectSkippedKind(element->GetKindCode())))
            take(element);
    });
    return AnnounceSelection(*document, changed, true, true);
}

bool TPipelineView::SelectSectionsInRect(const TWindowRect& rect, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return false;
    const bool toggle = (kind & ~KindWindow) == KindToggle;
    bool changed = false;
    for (TSuperElement* run : document->GetRuns()) {
        // The starting value for NextSection, which moves the cursor itself and returns null after
        // the last section.
        std::int32_t cursor = 0x7FFFFFFF;
        while (TSection* section = run->NextSection(&cursor)) {
            // The scale of 0 compares model positions, so a deformed shape on screen does not
            // shift what the rectangle takes.
            if (!section->IsVisible() || !IsPointInRect(RectPointOf(Camera, ShownPosition(section, 0.0f)), rect))
                continue;
            changed = TakeSection(*document, section, toggle) || changed;
        }
    }
    return AnnounceSelection(*document, changed, true, false);
}

// Works with two independent sources: the first selected segment serves the segments, the first
// selected element the placed elements, and either may be missing. All changes share one undo
// record, so they are undone together.
bool TPipelineView::CopyPropertiesInRect(const TWindowRect& rect, int kind)
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return false;
    TSegment* segmentSource = document->GetSelectedSegments().First();
    TElement* elementSource = document->GetSelectedElements().First();
    if (segmentSource == nullptr && elementSource == nullptr)
        return false;
    bool asked = false, refused = false;
    // Results are given up once, before the first change.
    const auto mayChange = [&] {
        // The question is put only when the first target is about to change, and later calls
        // repeat that answer. A rectangle without a suitable target therefore leaves the results
        // alone.
        if (!asked) {
            asked = true;
            refused = !document->DiscardResults(ResultAll, true);
        }
        return !refused;
    };
    auto* record = new TUndoRecord("Копирование свойств");
    const bool sourceElbow = dynamic_cast<const TElbow*>(segmentSource) != nullptr;
    for (TSuperElement* run : document->GetRuns()) {
        if (refused)
            break;
        for (TSegment* segment : run->GetSegments()) {
            if (segmentSource == nullptr || segment == segmentSource || !segment->IsVisible() ||
                !SegmentInRect(*segment, rect, kind, Camera))
                continue;
            const bool targetElbow = dynamic_cast<const TElbow*>(segment) != nullptr;
            // With a defined template the classes must match, and an elbow takes values only from
            // an elbow. An elbow as source may also serve a segment that is no elbow, as far as
            // IsSameClass agrees.
            if (!CopyTemplates.IsTemplateUndefined(segmentSource) &&
                !(segmentSource->IsSameClass(segment) && (sourceElbow || !targetElbow)))
                continue;
            // This break leaves only the segment loop; the refused flag then ends the run loop and
            // turns away every placed element.
            if (!mayChange())
                break;
            if (CopyInto(*segment, *segmentSource, *record))
                document->SelectSegment(segment);
        }
    }
    const auto copyElement = [&](TElement* target, bool) {
        // Elements of kind 216 are left alone, as is the source itself.
        if (refused || elementSource == nullptr || target == elementSource || target->GetKindCode() == 216)
            return;
        const bool targetElbow = target->GetSegment() != nullptr && dynamic_cast<const TElbow*>(target->GetSegment());
        const bool elementSourceElbow = dynamic_cast<const TElbow*>(elementSource->GetSegment()) != nullptr;
        // The same elbow rule as for segments, applied to the segments on which source and target
        // sit.
        if (!CopyTemplates.IsTemplateUndefined(elementSource) &&
            !(elementSource->IsSameClass(target) && (!targetElbow || elementSourceElbow)))
            return;
        if (!mayChange())
            return;
        // Every value the source gives goes over, not only the checked ones.
        target->ApplyGiven(elementSource, record, 63);
        // This call gets no undo record; only ApplyGiven before it does.
        target->AssignGiven(elementSource);
        document->SelectElement(target);
    };
    ForEachPlacedInRect(rect, copyElement);
    // The record is given away or deleted here, and the views are notified only if it held
    // entries.
    if (KeepRecord(*document, record)) {
        GetShellServices().UpdateDocumentScenes();
        document->UpdateAllViews(HintModelReplaced, 0);
        GetShellServices().PlaceElementSheet();
    }
    return true;
}

// Visits elements by the position of their section or node and passes true for those on nodes.
// Visibility and kind are not tested, so that is left to the visitor.
void TPipelineView::ForEachPlacedInRect(const TWindowRect& rect,
                                        const std::function<void(TElement*, bool)>& visit) const
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        std::int32_t cursor = 0x7FFFFFFF;
        while (TSection* section = run->NextSection(&cursor)) {
            if (!IsPointInRect(RectPointOf(Camera, ShownPosition(section, 0.0f)), rect))
                continue;
            // The visitor runs while this list is being walked, so it must not add elements to the
            // section or remove them.
            for (TElement* element : section->Elements)
                visit(element, false);
        }
    }
    for (const TNode* node : pipeline->GetNodes()) {
        // Only the first element of a node is visited, and a node without elements or without a
        // section is passed over.
        TElement* element = node->Elements.First();
        const TSection* at = node->GetSection();
        if (element != nullptr && at != nullptr && IsPointInRect(RectPointOf(Camera, at->Coordinates), rect))
            visit(element, true);
    }
}

// Adds to the list without clearing it and returns its full size, so the result is the number
// found only if the caller passes an empty list.
std::int32_t TPipelineView::SectionsNear(TWindowPoint point, float scale, std::vector<TSection*>& list) const
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return 0;
    const int mx = WindowPointX(point), my = WindowPointY(point);
    for (const TSuperElement* run : pipeline->GetRuns()) {
        std::int32_t cursor = 0x7FFFFFFF;
        while (TSection* section = run->NextSection(&cursor)) {
            const TNode* node = section->IsAtNode() ? section->FindNode() : nullptr;
            // At a node the node's visibility decides, elsewhere the section's own.
            if (node != nullptr ? !node->IsVisible() : !section->IsVisible())
                continue;
            CVector3D w = ShownPosition(section, scale);
            Camera.Transform(w);
            // The projected position is cut to whole pixels before the comparison with the click.
            const double dx = static_cast<int>(w.x) - mx, dy = static_cast<int>(w.y) - my;
            // Exactly 10 pixels is already too far: offsets of 6 and 8 miss, while 6 and 7, about
            // 9.2, hit.
            if (std::sqrt(dx * dx + dy * dy) < 10.0)
                list.push_back(section);
        }
    }
    return static_cast<std::int32_t>(list.size());
}

bool TPipelineView::ToggleValueMarksAt(TWindowPoint point)
{
    // The sections are searched where they are drawn: displaced only with a result chosen, the
    // deformed shape on and a pass kind other than 5 and 7, else at their model positions.
    const float scale =
        FResultChoice.Kind != 0 && FPassKind != 5 && FPassKind != 7 && FShowDef ? DeformScale : 0.0f;
    std::vector<TSection*> near;
    // With no section near, the click is reported as unused and nothing is redrawn.
    if (SectionsNear(point, scale, near) == 0)
        return false;
    for (const TSection* section : near) {
        const TSuperElement* run = section->GetRun();
        // A reference into the mark table, so the flip below changes the stored mark. The run
        // number counts from 1, the table from 0.
        std::uint8_t& mark = PointMarksOf(run->GetNumber() - 1).At(section->GetResultPoint());
        // Each section in reach is flipped on its own, so a click near a marked and an unmarked
        // point swaps the two instead of setting both alike.
        mark = mark == 0 ? 1 : 0;
    }
    Redraw();
    return true;
}
