// Filtering and copying element values by the named quantities of the
// segment quantity table; every walk goes through the table in its order.
#include <cstdio>
#include <cstring>

#include "Elbow.h"
#include "ElementIterators.h"
#include "ElementTemplates.h"
#include "Ground.h"
#include "Node.h"
#include "Part.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineQuantityFilter.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "RigidRing.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "TextTools.h"

namespace {

// These are compared with both GetOwnerKind and GetKindCode. The pipe and elbow kinds lie inside
// the range of IsSegmentKind; run, part and tee lie outside it and are walked differently.
constexpr int RunKind = 1;
constexpr int PartKind = 16;
constexpr int TeeKind = 4;
constexpr int PipeKind = 101;
constexpr int ElbowKind = 102;
constexpr std::uint32_t RingsPresentId = 1290;
constexpr std::uint32_t SoilPresentId = 1297;

// The template's own selection flag: a run answers IsSelected from its
// segments, and a template run has none.
bool HasMark(const TElement* element)
{
    return element != nullptr && element->TElement::IsSelected();
}

bool IsTicked(const TQuantityInfo& q)
{
    return HasMark(q.filterTemplate);
}

// The table ends at the first entry with a null name, and a null table counts as empty. A visitor
// cannot stop the walk, which is why the filters below carry a passes flag and skip the remaining
// entries themselves.
template <class Visit>
void ForEachQuantity(const TQuantityInfo* table, Visit visit)
{
    if (table == nullptr)
        return;
    for (const TQuantityInfo* q = table; q->name != nullptr; ++q)
        visit(*q);
}

bool IsSegmentKind(int kind)
{
    return kind >= 101 && kind <= 107;
}

bool SegmentPassesQuantity(TSegment* segment, const TQuantityInfo& q)
{
    const int k = q.GetOwnerKind();
    // A pipe or elbow quantity excludes every other kind, given or not.
    if ((k == PipeKind || k == ElbowKind) && segment->GetKindCode() != k)
        return false;
    // A ticked quantity without a value sets no condition. This comes after the kind test, so
    // ticking a pipe quantity alone already excludes everything but pipes.
    if (!q.IsGivenAt(-1))
        return true;
    if (k == CatalogueGroundKind) {
        TGround* soil = segment->FindGround();
        // Without soil there is nothing to compare, so the segment passes only if the template
        // does not ask for soil, or is no TGround at all.
        if (soil == nullptr) {
            const auto* wanted = dynamic_cast<const TGround*>(q.filterTemplate);
            return wanted == nullptr || wanted->GrnExist == 0;
        }
        return soil->IsValueEqual(&q);
    }
    if (k == CatalogueRigidRingKind) {
        TRigidRing* ring = segment->FindRigidRing();
        // The same rule as for soil: a segment without a rigid ring matches a template whose Exist
        // is 0.
        if (ring == nullptr) {
            const auto* wanted = dynamic_cast<const TRigidRing*>(q.filterTemplate);
            return wanted == nullptr || wanted->Exist == 0;
        }
        return ring->IsValueEqual(&q);
    }
    return segment->IsValueEqual(&q);
}

// Copies at most the first four bytes, through memcpy so that alignment does not matter. A shorter
// value leaves the remaining bytes 0; a null pointer or a size of zero or less gives 0.
std::uint32_t Bits(const void* value, std::int32_t size)
{
    std::uint32_t bits = 0;
    if (value != nullptr)
        std::memcpy(&bits, value, size < 4 ? static_cast<std::size_t>(size > 0 ? size : 0) : 4u);
    return bits;
}

// Whether the element's value read so equals the filter template's current one.
bool EqualsFilterValue(const TQuantityInfo& q, const std::string& text, std::uint32_t number)
{
    switch (q.type) {
    case QuantityInteger:
    case QuantityReal:
        // Compares raw bits, so reals must match exactly, with no tolerance. A template without a
        // value pointer matches nothing.
        return q.GetValuePtr(-1) != nullptr && number == Bits(q.GetValuePtr(-1), q.valueSize);
    case QuantityText: {
        char wanted[512];
        q.filterTemplate->FormatValue(&q, wanted, sizeof wanted);
        return text == wanted;
    }
    // Other types cannot be told apart here and count as equal, so for IsValueUsed one readable
    // element is enough.
    default:
        return true;
    }
}

// The elements IsValueUsed and TakeFirstValue walk, in their order, until
// the visitor answers true.
template <class Visit>
bool WalkQuantityElements(const TQuantityInfo& q, const TPipeline& pipeline, Visit visit)
{
    const int k = q.GetOwnerKind();
    // Soil and ring quantities visit the segments, not the soil or ring objects, because
    // ReadElementValue looks those up from the segment itself.
    if (k == 0 || k == CatalogueGroundKind || k == CatalogueRigidRingKind || IsSegmentKind(k)) {
        for (const TSuperElement* run : pipeline.GetRuns())
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
                if (TSegment* segment = run->GetSection(i)->Segment; segment != nullptr && visit(segment))
                    return true;
        return false;
    }
    // Tees are looked for on nodes only; every other kind that reaches this point is searched
    // along the runs first and on the nodes second.
    if (k != TeeKind) {
        for (const TSuperElement* run : pipeline.GetRuns()) {
            // The cursor is reset for each run; one left over from the previous run would not
            // start at the beginning.
            int cursor = RunValueNotGiven;
            for (TElement* e = run->NextAttached(k, &cursor); e != nullptr; e = run->NextAttached(k, &cursor))
                if (visit(e))
                    return true;
        }
    }
    TNodeCursor cursor(pipeline.GetNodes());
    for (TElement* e = TPipeline::NextNodeElementOfKind(k, cursor); e != nullptr;
         e = TPipeline::NextNodeElementOfKind(k, cursor))
        if (visit(e))
            return true;
    return false;
}

} // namespace

// All ticked quantities must agree. With none ticked, every segment matches.
bool SegmentMatchesFilter(TSegment* segment)
{
    bool passes = true;
    ForEachQuantity(GetSegmentQuantityTable(), [&](const TQuantityInfo& q) {
        if (passes && IsTicked(q))
            passes = SegmentPassesQuantity(segment, q);
    });
    return passes;
}

// The element's kind must be selected first. After that only ticked quantities of its own kind
// count, so a pipe quantity does not exclude other kinds here as it does for segments.
bool ElementMatchesFilter(TElement* element)
{
    if (!SelectionTemplates.IsKindSelected(element))
        return false;
    const int kind = element->GetKindCode();
    bool passes = true;
    ForEachQuantity(GetSegmentQuantityTable(), [&](const TQuantityInfo& q) {
        if (passes && IsTicked(q) && q.GetOwnerKind() == kind && q.IsGivenAt(-1))
            passes = element->IsValueEqual(&q);
    });
    return passes;
}

// One criterion decides for all segments, in the order run, part, quantities. The result tells
// whether any segment's visibility changed.
bool ShowByFilter(TPipeline& pipeline, const TElementTemplates& filterSet, int mode, TFilterDocument& document)
{
    const TElement* runTemplate = filterSet.GetTemplate(RunKind);
    const TElement* partTemplate = filterSet.GetTemplate(PartKind);
    const TPart* part = nullptr;
    const bool byRun = HasMark(runTemplate);
    // If no part of that name is found, part stays null and the filter falls back to the ticked
    // quantities.
    if (!byRun && HasMark(partTemplate) && partTemplate->GetName() != nullptr)
        part = pipeline.FindPart(partTemplate->GetName());

    bool changed = false;
    for (TSuperElement* run : pipeline.GetRuns()) {
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            TSegment* segment = run->GetSection(i)->Segment;
            if (segment == nullptr)
                continue;
            bool match;
            if (byRun)
                match = run->GetNumber() == runTemplate->GetNumber();
            else if (part != nullptr)
                match = part->Contains(segment);
            else
                match = SegmentMatchesFilter(segment);
            // The compound assignment always evaluates its right side, so every segment is
            // updated; a short-circuiting "changed || ..." would stop at the first change.
            changed |= segment->SetVisibleByMode(match, mode);
        }
    }
    // The document is left alone if nothing changed. Otherwise the whole selection goes, since
    // segments in it may just have been hidden.
    if (changed) {
        document.ClearSelection();
        document.SetModified();
        document.RefreshAfterFilter();
    }
    return changed;
}

bool SelectByFilter(TPipeline& pipeline, int mode, TFilterDocument& document)
{
    bool changed = false;
    if (mode == 0 || mode == 1) {
        // Asked before clearing, so that dropping an old selection counts as a change even if
        // nothing matches afterwards. Modes other than 0 and 1 build on the selection already
        // there.
        changed = document.HasSelectedElements();
        document.ClearSelection();
    }
    auto selectElement = [&](TElement* element) {
        if (element == nullptr || !element->IsVisible())
            return;
        changed |= element->SetSelected(ElementMatchesFilter(element), mode);
        // Reads the state back instead of using the match, because the mode also has a say in what
        // SetSelected leaves behind.
        if (element->IsSelected())
            document.SelectElement(element);
        else
            document.DeselectElement(element);
    };
    for (TSuperElement* run : pipeline.GetRuns()) {
        bool anySelected = false;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            TSegment* segment = run->GetSection(i)->Segment;
            if (segment == nullptr || !segment->IsVisible())
                continue;
            changed |= segment->SetSelected(SegmentMatchesFilter(segment), mode);
            if (segment->IsSelected()) {
                document.SelectSegment(segment);
                anySelected = true;
            } else {
                document.DeselectSegment(segment);
            }
        }
        // A run joins the selection as soon as one of its visible segments is selected, whether or
        // not that segment was selected before.
        if (anySelected)
            document.SelectRun(run);
        int cursor = RunValueNotGiven;
        for (TElement* element = run->NextElement(&cursor); element != nullptr; element = run->NextElement(&cursor))
            selectElement(element);
    }
    for (const TNode* node : pipeline.GetNodes())
        for (TElement* element : node->Elements)
            selectElement(element);
    if (changed)
        document.RefreshAfterFilter();
    return changed;
}

bool CopyQuantityValues(const TQuantityInfo* table, TElement* source, TElement* target, TUndoRecord* undo)
{
    if (source == nullptr || target == nullptr)
        return false;
    // Only a tee detail carries the pipe's values on to the other pipes at
    // its node; an ordinary tee leaves them alone.
    TTroinik* tee = nullptr;
    // An elbow passes the cast to TPipe as well and is excluded, so only a plain pipe looks for a
    // tee.
    if (const auto* pipe = dynamic_cast<const TPipe*>(target); pipe != nullptr && dynamic_cast<const TElbow*>(pipe) == nullptr)
        tee = pipe->FindTee(nullptr, true);
    bool copied = false;
    ForEachQuantity(table, [&](const TQuantityInfo& q) {
        // Neither assignment is skipped once copied is true, since the compound form does not
        // short-circuit.
        copied |= target->AssignValue(&q, source, undo);
        if (tee != nullptr)
            copied |= tee->AssignValue(&q, source, undo);
    });
    return copied;
}

// Both outputs are cleared first, so a false result leaves an empty text and 0 rather than values
// of an earlier call.
bool ReadElementValue(const TQuantityInfo& quantity, TElement* element, std::string& text, std::uint32_t& number)
{
    const int k = quantity.GetOwnerKind();
    text.clear();
    number = 0;
    if (quantity.id == 0 || element == nullptr)
        return false;
    auto* segment = dynamic_cast<TSegment*>(element);
    if (k == CatalogueRigidRingKind || k == CatalogueGroundKind) {
        if (segment == nullptr)
            ThrowText("Не может быть!");
        // From here on the ring or the soil stands in for the segment, and the value is read from
        // it.
        element = k == CatalogueRigidRingKind ? static_cast<TElement*>(segment->FindRigidRing())
                                              : static_cast<TElement*>(segment->FindGround());
        if (element == nullptr) {
            // A missing ring or soil still has an answer for the two presence quantities, the text
            // below with number 0. For any other quantity it means there is no value.
            if (quantity.id != RingsPresentId && quantity.id != SoilPresentId)
                return false;
            text = "Нет";
            return true;
        }
    } else if (segment != nullptr && k != 0 && segment->GetKindCode() != k) {
        return false;
    }
    if (!element->CanEdit(&quantity))
        return false;
    char buffer[512];
    element->FormatValue(&quantity, buffer, sizeof buffer);
    text = buffer;
    // The number carries the raw bits of the value, a real included, which is the form
    // EqualsFilterValue compares with.
    number = Bits(element->GetValuePtr(&quantity, -1), quantity.valueSize);
    return true;
}

// Run and part quantities count as used without a search. For the rest, one element whose value
// equals the template's current one is enough.
bool IsValueUsed(const TQuantityInfo& quantity, const TPipeline& pipeline)
{
    const int k = quantity.GetOwnerKind();
    if (k == RunKind || k == PartKind)
        return true;
    if (quantity.filterTemplate == nullptr)
        return false;
    return WalkQuantityElements(quantity, pipeline, [&](TElement* element) {
        std::string text;
        std::uint32_t number = 0;
        return ReadElementValue(quantity, element, text, number) && EqualsFilterValue(quantity, text, number);
    });
}

// Returns false if there is no template or nothing to read from, and the template then keeps its
// value.
bool TakeFirstValue(const TQuantityInfo& quantity, const TPipeline& pipeline)
{
    TElement* target = quantity.filterTemplate;
    if (target == nullptr)
        return false;
    const int k = quantity.GetOwnerKind();
    // The template takes the value; an element's own SetValue may write the
    // element itself (a run parses its label into its numbers).
    if (k == PartKind) {
        const TPart* part = pipeline.Parts.First();
        if (part == nullptr)
            return false;
        const char* name = part->GetName() != nullptr ? part->GetName() : "";
        return target->SetValue(&quantity, name, nullptr);
    }
    if (k == RunKind) {
        const TSuperElement* run = pipeline.GetRuns().First();
        if (run == nullptr)
            return false;
        char label[96];
        // Run 3 between nodes 5 and 8 gives "Участок №3 (5 - 8)". The label and the plain number
        // are passed to the template together.
        std::snprintf(label, sizeof label, "Участок №%d (%d - %d)", run->GetNumber(), run->GetStartNode(),
                      run->GetEndNode());
        const std::int32_t number = run->GetNumber();
        return target->SetValue(&quantity, label, &number);
    }
    return WalkQuantityElements(quantity, pipeline, [&](TElement* element) {
        std::string text;
        std::uint32_t number = 0;
        if (!ReadElementValue(quantity, element, text, number))
            return false;
        // The first element that yields a value ends the walk, whatever SetValue returns.
        target->SetValue(&quantity, text.c_str(), &number);
        return true;
    });
}

// Quantities with no value in the source variant are left out. A carried value stays if this
// pipeline has an element with it; otherwise the first value found here takes its place.
void CarryFilterValues(const TPipeline& pipeline, int to, int from)
{
    ForEachQuantity(GetSegmentQuantityTable(), [&](const TQuantityInfo& q) {
        if (!q.IsGivenAt(from))
            return;
        // Copied before the check, so that IsValueUsed judges the carried value instead of the one
        // it replaces.
        q.CopyVariant(to, from);
        if (!IsValueUsed(q, pipeline))
            TakeFirstValue(q, pipeline);
    });
}

// "Main <North> x" gives "Main" and "North", and anything after the closing bracket is dropped.
// Null text gives two empty strings, and text without an opening bracket is all group.
void SplitGroupText(const char* text, std::string& group, std::string& subgroup)
{
    const std::string whole = text != nullptr ? text : "";
    const std::size_t open = whole.find('<');
    if (open == std::string::npos) {
        group = TrimmedText(whole);
        subgroup.clear();
        return;
    }
    group = TrimmedText(whole.substr(0, open));
    // The search starts after the opening bracket, so in "a>b<c>" the first ">" stays part of the
    // group "a>b".
    const std::size_t close = whole.find('>', open + 1);
    // Without a closing bracket the subgroup runs to the end of the text. In "Main <North>" the
    // brackets are at 5 and 11, which gives a length of 11 - 5 - 1 = 5.
    subgroup = TrimmedText(whole.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
}
