// The selection lists of the pipeline document, the queries the commands ask
// of them, and the visibility over all segments.
#include <cmath>
#include <cstring>
#include <list>

#include "Elbow.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Support.h"

namespace {
// Kind codes of the segments that are not plain pipes.
constexpr int ElbowKind = 102;
constexpr int CompensatorKind = 103;
constexpr int ReducerKind = 106;
// The tolerance is applied to each axis on its own, not to the distance: points 0.09 apart in x, y
// and z at once still coincide.
constexpr float ChainTolerance = 0.1f;

// Two different section objects lying at the same place count as one joint, so segments that share
// no section object can still be chained. Neither pointer may be null; the caller checks that
// first.
bool SectionsCoincide(const TSection* a, const TSection* b)
{
    if (a == b)
        return true;
    const CVector3D& p = a->Coordinates;
    const CVector3D& q = b->Coordinates;
    return std::fabs(p.x - q.x) <= ChainTolerance && std::fabs(p.y - q.y) <= ChainTolerance &&
           std::fabs(p.z - q.z) <= ChainTolerance;
}

// The selected flag is raised only when the list has accepted the object, so a refused append
// leaves the flag as it was. Null is ignored.
template <class T>
void SelectInto(TSelectionList<T>& list, T* object)
{
    if (object != nullptr && list.Append(object))
        object->SetSelectedFlag(true);
}

// The flag is dropped even if the object was not in the list, so the call can be made for an
// object whose selection state is unknown.
template <class T>
void DeselectFrom(TSelectionList<T>& list, T* object)
{
    if (object == nullptr)
        return;
    list.Remove(object);
    object->SetSelectedFlag(false);
}

// The flags go down while the list still names the objects; once it is emptied there is no way to
// reach them from here.
template <class T>
void ClearList(TSelectionList<T>& list)
{
    for (T* object : list)
        object->SetSelectedFlag(false);
    list.Clear();
}
} // namespace

void TPipelineDoc::SelectRun(TSuperElement* run)
{
    SelectInto(SelectedRuns, run);
}

void TPipelineDoc::SelectElement(TElement* element)
{
    SelectInto(SelectedElements, element);
}

void TPipelineDoc::SelectSegment(TSegment* segment)
{
    SelectInto(SelectedSegments, segment);
}

// Results are appended and the vector is not emptied first, so the caller passes a fresh one. With
// a run, the run is asked by section index; a section without a run gives its own element list.
void TPipelineDoc::CollectSectionElements(const TSection* section, std::vector<TElement*>& list) const
{
    if (const TSuperElement* run = section->GetRun())
        CollectElementsAtSection(run, section->GetIndex(), list);
    else
        for (TElement* element : section->Elements)
            list.push_back(element);
    // The middle section of an elbow may have its support on another section, so it is fetched
    // separately. The test for an own support keeps one already gathered above from being added
    // twice.
    if (section->IsElbowMiddle() && section->FindSupport() == nullptr)
        if (TSupport* support = FindSectionSupport(section))
            list.push_back(support);
}

// A section's own support wins. Only an elbow middle without one goes on to look at the elbow's
// start section; all other sections answer with what they have, null included.
TSupport* TPipelineDoc::FindSectionSupport(const TSection* section) const
{
    if (section == nullptr)
        return nullptr;
    if (TSupport* own = section->FindSupport(); own != nullptr || !section->IsElbowMiddle())
        return own;
    const TSuperElement* run = section->GetRun();
    // An elbow middle has a negative index, the bitwise complement of the start section's index:
    // middle -4 leads to section 3, since ~(-4) is 3.
    const TSection* start = run != nullptr ? run->GetSection(~section->GetIndex()) : nullptr;
    return start != nullptr && start != section ? start->FindSupport() : nullptr;
}

// Selecting a section also selects the elements attached to it, so commands that work on the
// element list see them too.
void TPipelineDoc::SelectSection(TSection* section)
{
    if (section == nullptr)
        return;
    SelectInto(SelectedSections, section);
    std::vector<TElement*> attached;
    CollectSectionElements(section, attached);
    // An element that is selected already is passed over, so it is not offered to the list a
    // second time.
    for (TElement* element : attached)
        if (!element->IsSelected())
            SelectElement(element);
}

void TPipelineDoc::DeselectRun(TSuperElement* run)
{
    DeselectFrom(SelectedRuns, run);
}

void TPipelineDoc::DeselectElement(TElement* element)
{
    DeselectFrom(SelectedElements, element);
}

void TPipelineDoc::DeselectSegment(TSegment* segment)
{
    DeselectFrom(SelectedSegments, segment);
}

// The attached elements are deselected along with the section, even those that were selected on
// their own beforehand.
void TPipelineDoc::DeselectSection(TSection* section)
{
    if (section == nullptr)
        return;
    DeselectFrom(SelectedSections, section);
    std::vector<TElement*> attached;
    CollectSectionElements(section, attached);
    for (TElement* element : attached)
        DeselectElement(element);
}

void TPipelineDoc::ClearElementSelection()
{
    ClearList(SelectedElements);
}

void TPipelineDoc::ClearRunSelection()
{
    ClearList(SelectedRuns);
}

void TPipelineDoc::ClearSegmentSelection()
{
    ClearList(SelectedSegments);
}

void TPipelineDoc::ClearSectionSelection()
{
    ClearList(SelectedSections);
}

void TPipelineDoc::ClearSelection()
{
    ClearElementSelection();
    ClearRunSelection();
    ClearSegmentSelection();
    ClearSectionSelection();
    // The shell is told last, when all four lists are empty, so that its boxes are refreshed from
    // the cleared state.
    TShellServices& shell = GetShellServices();
    shell.SelectSuperElement(0);
    shell.UpdateSegmentBox();
    shell.UpdateSectionBox();
}

// Afterwards the list holds the given section alone, or nothing for null. Unlike SelectSection,
// this leaves the element list as it was.
void TPipelineDoc::SetCurrentSection(TSection* section)
{
    SelectedSections.Clear();
    if (section != nullptr)
        SelectedSections.Append(section);
}

void TPipelineDoc::SetCurrentSectionIndex(std::int32_t index)
{
    TSuperElement* run = GetCurrentRun();
    // The value 0x7FFFFFFF stands for no index and keeps the present selection. An index for which
    // the run returns no section does empty the list, because the clearing below comes before the
    // lookup.
    if (run == nullptr || index == 0x7FFFFFFF)
        return;
    SelectedSections.Clear();
    if (TSection* section = run->GetSection(index))
        SelectedSections.Append(section);
}

// Exactly one section and one run must be selected, and the section must belong to a run. The
// count test is also what allows the current section to be used without a null check.
bool TPipelineDoc::CanInsertNodeAtCurrentSection() const
{
    if (SelectedSections.GetCount() != 1 || SelectedRuns.GetCount() != 1)
        return false;
    const TSection* section = GetCurrentSection();
    const TSuperElement* run = section->GetRun();
    if (run == nullptr)
        return false;
    const std::int32_t i = section->GetIndex();
    // The test i > 0 shuts out the start of the run and, as their indexes are negative, the elbow
    // middles as well; IsEndSection shuts out the other end.
    return i > 0 && !run->IsEndSection(i) && run->FindFlancAtSection(i) == nullptr &&
           (section->Flags & SectionValveMiddle) == 0 && !IsOnTeeStubLeg(run, i, false);
}

// One section whose node can be deleted is enough, so the command may be enabled while other
// selected sections do not qualify. An empty selection gives false.
bool TPipelineDoc::CanDeleteNodeAtSelectedSections() const
{
    for (const TSection* section : SelectedSections)
        if (CanDeleteNode(section->GetNodeNumber()))
            return true;
    return false;
}

// The run and segment lists may be empty but must not hold more than one entry, while exactly one
// section is required. The section itself then decides whether the length fits.
bool TPipelineDoc::CanInsertAtSelectedSection(float length) const
{
    if (SelectedRuns.GetCount() > 1 || SelectedSegments.GetCount() > 1 || SelectedSections.GetCount() != 1)
        return false;
    return GetCurrentSection()->CanInsertElementAt(length);
}

// Without a current segment or a current section the value passed in comes back unchanged.
float TPipelineDoc::GetCurrentSectionDistance(float value, bool withArms) const
{
    const TSegment* segment = GetCurrentSegment();
    const TSection* section = GetCurrentSection();
    if (segment == nullptr || section == nullptr)
        return value;
    return segment->GetPointDistance(*section, value, withArms);
}

bool TPipelineDoc::CanPlaceTeeAtCurrentSection() const
{
    return CanCarryTee(GetCurrentSection());
}

bool TPipelineDoc::CanInsertTeeAtCurrentSection() const
{
    const TSection* section = GetCurrentSection();
    return section != nullptr && section->IsTeeJunctionOnPipe();
}

// A single section passes whether or not it lies at a node, and so does a model without runs.
// Otherwise each section needs the same nonzero node number: 5 and 5 pass, 5 and 7 fail, 5 and 0
// fail. An empty selection fails too, as no node was found.
bool TPipelineDoc::SelectedSectionsShareOneNode() const
{
    if (GetRuns().IsEmpty() || SelectedSections.GetCount() == 1)
        return true;
    int node = 0;
    for (const TSection* section : SelectedSections) {
        const int number = section->GetNodeNumber();
        if (number == 0 || (node != 0 && number != node))
            return false;
        node = number;
    }
    return node != 0;
}

// Zero means no node. It is returned when the section belongs to a run other than the current one
// and when it lies between the two ends.
std::int32_t TPipelineDoc::GetNodeAtCurrentRunEnd() const
{
    const TSuperElement* run = GetCurrentRun();
    const TSection* section = GetCurrentSection();
    if (run == nullptr || section == nullptr || section->GetRun() != run)
        return 0;
    if (section->GetIndex() == 0)
        return run->GetStartNode();
    if (section->GetIndex() == run->GetLastIndex())
        return run->GetEndNode();
    return 0;
}

bool TPipelineDoc::AnySelectedSectionAtNode() const
{
    for (const TSection* section : SelectedSections)
        if (section->IsAtNode())
            return true;
    return false;
}

// A limit of 0x7FFFFFFF means that none is set, and the answer is then false, not true. With a
// limit of 20, node 20 is within it and node 21 is not.
bool TPipelineDoc::IsCurrentNodeWithinExtNodes() const
{
    const TSection* section = GetCurrentSection();
    if (section == nullptr || !section->IsAtNode() || cExtNode == 0x7FFFFFFF)
        return false;
    const int node = section->GetNodeNumber();
    return node != 0 && node <= cExtNode;
}

// Three outcomes share the one float: -1 when no selected segment qualifies, the common density
// when all agree, and the not-given pattern as soon as two differ. RhoMat is compared when which
// is 0, RhoPro for any other value.
float TPipelineDoc::GetSelectedPipesDensity(int which, bool elbowsOnly) const
{
    bool found = false;
    float value = -1.0f;
    for (const TSegment* segment : SelectedSegments) {
        if (dynamic_cast<const TPipe*>(segment) == nullptr ||
            (elbowsOnly && dynamic_cast<const TElbow*>(segment) == nullptr))
            continue;
        const float density = which == 0 ? segment->RhoMat : segment->RhoPro;
        if (!found) {
            found = true;
            value = density;
        } else if (density != value) {
            // The integer's bits are copied, not its value converted. As an IEEE float this
            // pattern is a NaN, which compares unequal even to itself, so a caller has to test the
            // bits or use isnan.
            const std::int32_t notGiven = 0x7FFFFFFF;
            std::memcpy(&value, &notGiven, sizeof value);
            break;
        }
    }
    return value;
}

// Merges the selected elbows into one record in which a zero field means that the values differ or
// are unknown. Segments that are not elbows, and elbows without a run, are passed over.
void TPipelineDoc::GetSelectedElbowsData(TElbow& record) const
{
    record.Dh = 0.0f;
    record.S = 0.0f;
    record.TemplateAngle = 0.0f;
    bool first = true;
    for (const TSegment* segment : SelectedSegments) {
        const auto* elbow = dynamic_cast<const TElbow*>(segment);
        const TSuperElement* run = elbow != nullptr ? elbow->GetRun() : nullptr;
        if (run == nullptr)
            continue;
        TPipe before, after;
        // Both sides start at zero so that a side for which the run supplies nothing fails the
        // test below and is not taken for a real pipe.
        before.Dh = before.S = after.Dh = after.S = 0.0f;
        run->GetAdjacentPipeData(elbow->GetStartIndex(), before, after);
        // An elbow at a run's start has no pipe before it.
        const TPipe& pipe = before.Dh > 0.0f && before.S > 0.0f ? before : after;
        // Radians become degrees rounded to three decimals, so that angles differing only by
        // calculation noise compare equal: 1.5707963 gives 90.
        const float angle =
            static_cast<float>(std::round(elbow->GetBendAngle() * 57.29577951308232 * 1000.0) / 1000.0);
        if (first) {
            record.Dh = pipe.Dh;
            record.S = pipe.S;
            record.TemplateAngle = angle;
            first = false;
        } else {
            // A field once set to zero stays so, because later elbows can only clear it and never
            // fill it again.
            if (record.Dh != pipe.Dh)
                record.Dh = 0.0f;
            if (record.S != pipe.S)
                record.S = 0.0f;
            if (record.TemplateAngle != angle)
                record.TemplateAngle = 0.0f;
        }
        if (record.Dh == 0.0f && record.S == 0.0f)
            break;
    }
}

// Grows a chain from the first selected segment and answers whether it takes in all the others;
// the order of selection does not matter. With 1-2 first, end 1 takes in 0-1 and end 2 takes in
// 2-3, so nothing is left over. With only 0-1 and 2-3, one segment remains and the answer is
// false. An empty selection passes.
bool TPipelineDoc::SelectedSegmentsFormChain() const
{
    if (SelectedSegments.IsEmpty())
        return true;
    std::list<const TSegment*> work(SelectedSegments.begin(), SelectedSegments.end());
    const TSegment* first = work.front();
    work.pop_front();
    std::list<const TSection*> open = {first->GetStartSection(), first->GetEndSection()};
    while (!open.empty() && !work.empty()) {
        const TSection* end = open.front();
        // Each open end is used once and takes in at most one segment, so a third segment meeting
        // at the same point finds no end left there and the branch does not count as a chain.
        open.pop_front();
        if (end == nullptr)
            continue;
        for (auto it = work.begin(); it != work.end(); ++it) {
            const TSection* start = (*it)->GetStartSection();
            const TSection* finish = (*it)->GetEndSection();
            if (start != nullptr && SectionsCoincide(start, end)) {
                // The far end of the segment just joined becomes a new open end. Either end may be
                // the one that touches, so the direction of a segment is of no importance.
                open.push_back(finish);
            } else if (finish != nullptr && SectionsCoincide(finish, end)) {
                open.push_back(start);
            } else {
                continue;
            }
            // Erasing invalidates the iterator, so the loop must be left before it is advanced.
            work.erase(it);
            break;
        }
    }
    return work.empty();
}

// True as soon as one selected segment is none of the three special kinds; false for an empty
// selection.
bool TPipelineDoc::SelectionHasPlainSegment() const
{
    for (const TSegment* segment : SelectedSegments) {
        const int kind = segment->GetKindCode();
        if (kind != ElbowKind && kind != ReducerKind && kind != CompensatorKind)
            return true;
    }
    return false;
}

int TPipelineDoc::CountSelectedElementsOfKind(int kind) const
{
    int count = 0;
    for (const TElement* element : SelectedElements)
        if (element->GetKindCode() == kind)
            ++count;
    return count;
}

namespace {
// Applies the rule to every segment of every run; whether any changed.
template <class Rule>
bool ForEachSegment(const TPipeline& pipeline, Rule rule)
{
    bool changed = false;
    // The rule stands to the left of the ||, so it runs for every segment. The other way round,
    // the first change would stop it from being applied to the rest.
    for (const TSuperElement* run : pipeline.GetRuns())
        for (TSegment* segment : run->GetSegments())
            changed = rule(*segment) || changed;
    return changed;
}
} // namespace

// The rule reports only segments that were visible before, so hiding an already hidden model does
// not mark the document as modified.
void TPipelineDoc::HideAllSegments()
{
    if (ForEachSegment(*this, [](TSegment& segment) {
            if (!segment.IsVisible())
                return false;
            segment.SetVisible(false);
            return true;
        }))
        SetModified(1);
}

// Tells the caller whether any segment was hidden before; if none was, the document is not marked
// as modified.
bool TPipelineDoc::ShowAllSegments()
{
    const bool changed = ForEachSegment(*this, [](TSegment& segment) {
        if (segment.IsVisible())
            return false;
        segment.SetVisible(true);
        return true;
    });
    if (changed)
        SetModified(1);
    return changed;
}

// Each segment gets the opposite of its own state, so a mixed view stays mixed and a second call
// restores it.
void TPipelineDoc::InvertVisibility()
{
    ForEachSegment(*this, [](TSegment& segment) {
        segment.SetVisible(!segment.IsVisible());
        return true;
    });
    SetModified(!GetRuns().IsEmpty());
}
