#pragma once
// Testing segments and elements against the filter set of element templates
// by the named quantities of the segment quantity table, the fragment
// window's show and select, and the copy-properties tool's copy of values.
#include <cstdint>
#include <string>

class TElement;
class TElementTemplates;
class TPipeline;
class TSegment;
class TSuperElement;
class TUndoRecord;
struct TQuantityInfo;

// Whether the segment satisfies every ticked quantity (its filter template
// carries the selection flag); true when none is ticked.
bool SegmentMatchesFilter(TSegment* segment);
// Whether a point element is of a ticked kind and has the given values of
// its kind's ticked quantities.
bool ElementMatchesFilter(TElement* element);

// What the show and select operations need of the document.
class TFilterDocument {
public:
    virtual ~TFilterDocument() = default;
    virtual bool HasSelectedElements() const = 0;
    virtual void ClearSelection() = 0;
    virtual void SelectSegment(TSegment* segment) = 0;
    virtual void DeselectSegment(TSegment* segment) = 0;
    virtual void SelectRun(TSuperElement* run) = 0;
    virtual void SelectElement(TElement* element) = 0;
    virtual void DeselectElement(TElement* element) = 0;
    virtual void SetModified() = 0;
    // Input panel, element sheet, scenes, every view (hint 4096), navigation.
    virtual void RefreshAfterFilter() = 0;
};

// Segments shown or hidden (mode of TElement::SetVisibleByMode) by the run
// template, else the part template, else SegmentMatchesFilter. When anything
// changed the selection is cleared, the document marked modified and
// refreshed. Answers whether anything changed.
bool ShowByFilter(TPipeline& pipeline, const TElementTemplates& filterSet, int mode, TFilterDocument& document);
// Visible segments, runs and elements selected or deselected by the filter;
// modes 0 and 1 start from an empty selection.
bool SelectByFilter(TPipeline& pipeline, int mode, TFilterDocument& document);

// For every quantity of the table whose pattern value is given, the source's
// value into the target (and the tee at the target segment's ends), with
// undo snapshots. Whether anything was copied.
bool CopyQuantityValues(const TQuantityInfo* table, TElement* source, TElement* target, TUndoRecord* undo);

// The display text and the 32 bits of the quantity's value in the element;
// a soil or ring quantity read from a point element throws "Не может быть!".
bool ReadElementValue(const TQuantityInfo& quantity, TElement* element, std::string& text, std::uint32_t& number);
// Whether an element of the model has the filter template's current value.
bool IsValueUsed(const TQuantityInfo& quantity, const TPipeline& pipeline);
// The filter template takes the value of the first element that has one.
bool TakeFirstValue(const TQuantityInfo& quantity, const TPipeline& pipeline);
// The filter set's given values of variant from carried to variant to, each
// replaced by the model's first value where no element has it.
void CarryFilterValues(const TPipeline& pipeline, int to, int from);

// A quantity's group text "group<subgroup>": the group before "<" and the
// subgroup between "<" and ">", both trimmed; no subgroup without "<".
void SplitGroupText(const char* text, std::string& group, std::string& subgroup);
