/*
 * Keeps the elements attached to a numbered node, stores and restores them, and answers questions
 * about the runs that meet there. A node's record has three forms: a fixed record for old
 * releases, a tagged list for later ones, and a memory image laid out like the tagged list. All
 * readers work alike: new elements gather in a temporary list, and the node's own elements and
 * number change only once the whole record has been read. Questions about runs, segments and
 * visibility go to the pipeline by node number, so a node without a pipeline gives a neutral
 * answer such as null, 0 or false.
 */
#include "Node.h"

#include <algorithm>
#include <memory>

#include "Amort.h"
#include "Dyn.h"
#include "ElementAccess.h"
#include "ElementFactory.h"
#include "FileBlocks.h"
#include "Mass.h"
#include "MertvOpor.h"
#include "Podvesk.h"
#include "Power.h"
#include "Prug.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "Vibr.h"

namespace {
const char UnknownKindText[] = "Неизвестный маркер";

// A new element of a kind that nodes carry. The factory refuses kinds whose
// class the program does not hold: their records cannot be read.
TElement* CreateNodeElement(int kind)
{
    // Tested before the factory is asked, so a kind that the factory can make but a node may not
    // carry is refused as well.
    if (!TNode::IsNodeElementKind(kind))
        ThrowText(UnknownKindText);
    return CreateElementOfKind(kind, nullptr);
}

// Elements read so far are deleted when a later one fails.
struct TPendingElements {
    // Owns its elements until the reader moves them out. After a successful read the list is empty
    // and the destructor has nothing to delete; on an early return or an exception it still holds
    // them all.
    TElementList<TElement> List;
    ~TPendingElements() { List.DeleteAll(); }
};

// Releases up to this one keep a fixed node record: one support, then one
// slot per element class, each behind a presence flag.
constexpr int LastFixedRecordRelease = 201002;
// From this release on the fixed record holds the vibration and the dynamic action.
constexpr int FixedActionsRelease = 200502;

// The elements of the fixed record after the support, in their order.
template <class T>
TElement* NewOfClass()
{
    return new T();
}
// One optional place in the fixed record. The reader, the writer and IsInFixedRecord all walk the
// same table, which keeps their idea of the layout in step. MinRelease is the first release that
// has the place.
struct TFixedSlot {
    int MinRelease;
    TElement* (*Find)(const TElementList<TElement>&);
    TElement* (*Create)();
};
template <class T>
TElement* FirstOf(const TElementList<TElement>& list)
{
    return FindFirstOfClass<T>(list);
}
// The order here is the order in the file, where each place is known just by its position. Moving
// or inserting a row would shift every flag after it. Release 200501 has the first five places,
// release 200502 all seven.
const TFixedSlot FixedSlots[] = {
    {0, &FirstOf<TPrug>, &NewOfClass<TPrug>},
    {0, &FirstOf<TPodvesk>, &NewOfClass<TPodvesk>},
    {0, &FirstOf<TAmort>, &NewOfClass<TAmort>},
    {0, &FirstOf<TPower>, &NewOfClass<TPower>},
    {0, &FirstOf<TMass>, &NewOfClass<TMass>},
    {FixedActionsRelease, &FirstOf<TVibr>, &NewOfClass<TVibr>},
    {FixedActionsRelease, &FirstOf<TDyn>, &NewOfClass<TDyn>},
};

// Whether a release's tagged record may hold the kind; both limits are inclusive. For version
// 201800, kind 221 is written and kind 201 is left out. A refused element is skipped together with
// its code, so the rest of the record stays readable.
bool IsWrittenFor(int kind, int version)
{
    if (kind == 221 && version <= 201710)
        return false;
    if (kind == 201 && version <= 201910)
        return false;
    return true;
}
} // namespace

TNode::TNode(TPipeline* ownerPipeline)
{
    SetPipeline(ownerPipeline);
}

TNode::~TNode()
{
    Elements.DeleteAll();
    // Runs are only listed here, not owned, so they are unlinked and not deleted.
    Runs.Clear();
}

TElement* TNode::CreateNew() const
{
    return new TNode(nullptr);
}

TElement* TNode::Clone() const
{
    // The copy starts without a pipeline, and Assign brings over just the number and the elements,
    // so its runs stay empty and questions that need the pipeline get their neutral answers until
    // one is set.
    TNode* copy = new TNode(nullptr);
    copy->Assign(*this);
    return copy;
}

bool TNode::IsVisible() const
{
    // With a pipeline the node's own flag is ignored here; it counts only for a node that stands
    // alone.
    return GetPipeline() ? GetPipeline()->IsNodeVisible(number) : TElement::IsVisible();
}

void TNode::SetVisible(bool value)
{
    // The node's own flag follows too, so that its elements, which ask the
    // node, see the same value.
    TElement::SetVisible(value);
    for (TElement* element : Elements)
        element->SetVisible(value);
}

bool TNode::IsNodeElementKind(int kind)
{
    // CreateNodeElement relies on this list for both the tagged file record and the memory image.
    // The writers do not consult it, so an element whose kind has no case here could be saved but
    // not read back.
    switch (kind) {
    case 4:
    case 5:
    case 6:
    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
    case 208:
    case 209:
    case 210:
    // Given at a run's end (a data file's point keys and a run's end
    // section) these live on the node, and the writer keeps them.
    case 211:
    case 212:
    case 213:
    case 215:
    case 216:
    case 217:
    case 218:
    case 220:
    case 221:
    case 224:
    case 225:
        return true;
    default:
        return false;
    }
}

TSupport* TNode::FindFixedRecordSupport() const
{
    // Anchors have their own table in those files: the record's one place
    // is for another support.
    for (TElement* element : Elements)
        if (auto* support = dynamic_cast<TSupport*>(element);
            support && GetCommonOporTypeCode(support) >= 0 && dynamic_cast<TMertvOpor*>(support) == nullptr)
            return support;
    return nullptr;
}

bool TNode::IsInFixedRecord(const TElement* element, int version) const
{
    // Needed before the next test: a node without a suitable support gives null there, and a null
    // element would then compare equal and count as stored.
    if (element == nullptr)
        return false;
    if (element == FindFixedRecordSupport())
        return true;
    // Compares the object itself, not its class. Of two elements of one class, only the first in
    // the list has a place in the record, and the second answers false.
    for (const TFixedSlot& slot : FixedSlots)
        if (version >= slot.MinRelease && slot.Find(Elements) == element)
            return true;
    return false;
}

bool TNode::ReadFixedRecord(std::FILE* file, int version)
{
    std::int32_t newNumber = 0;
    ReadFileBlock(file, &newNumber, sizeof newNumber);
    TPendingElements pending;
    TOpor* support = nullptr;
    if (!ReadNodeCommonOpor(file, version, support))
        return false;
    if (support != nullptr)
        pending.List.Append(support);
    for (const TFixedSlot& slot : FixedSlots) {
        // An older file has no flag for this place, so nothing may be read for it; taking four
        // bytes here would misalign all that follows.
        if (version < slot.MinRelease)
            continue;
        std::int32_t present = 0;
        ReadFileBlock(file, &present, sizeof present);
        if (present == 0)
            continue;
        TElement* element = slot.Create();
        // Listed before it is read, so that a failed read deletes it too.
        pending.List.Append(element);
        if (GetPipeline())
            element->SetPipeline(GetPipeline());
        if (!element->ReadFromStream(file, version))
            return false;
    }
    // The whole record has been read by now, so the old elements can go.
    Elements.DeleteAll();
    while (!pending.List.IsEmpty()) {
        TElement* element = pending.List.RemoveFirst();
        // Repeated here for the support, which did not pass through the loop over the places
        // above.
        if (GetPipeline())
            element->SetPipeline(GetPipeline());
        Elements.Append(element);
    }
    number = newNumber;
    return true;
}

// Must mirror ReadFixedRecord step by step. Elements without a place, such as anchors or a second
// mass, are left out; IsInFixedRecord tells which ones are kept.
void TNode::WriteFixedRecord(std::FILE* file, int version) const
{
    const std::int32_t nodeNumber = number;
    WriteFileBlock(file, &nodeNumber, sizeof nodeNumber);
    WriteNodeCommonOpor(FindFixedRecordSupport(), file, version);
    for (const TFixedSlot& slot : FixedSlots) {
        if (version < slot.MinRelease)
            continue;
        const TElement* element = slot.Find(Elements);
        const std::int32_t present = element != nullptr ? 1 : 0;
        WriteFileBlock(file, &present, sizeof present);
        if (element != nullptr)
            element->WriteToStream(file, version);
    }
}

bool TNode::ReadFromStream(std::FILE* file, int version)
{
    if (version <= LastFixedRecordRelease)
        return ReadFixedRecord(file, version);
    std::int32_t newNumber = 0;
    ReadFileBlock(file, &newNumber, sizeof newNumber);
    TPendingElements pending;
    for (;;) {
        std::int32_t kind = 0;
        ReadFileBlock(file, &kind, sizeof kind);
        // Zero closes the list; it cannot be mistaken for an element, since IsNodeElementKind does
        // not accept it.
        if (kind == 0)
            break;
        TElement* element = CreateNodeElement(kind);
        pending.List.Append(element);
        if (GetPipeline())
            element->SetPipeline(GetPipeline());
        if (!element->ReadFromStream(file, version))
            return false;
    }
    Elements.DeleteAll();
    while (!pending.List.IsEmpty())
        Elements.Append(pending.List.RemoveFirst());
    number = newNumber;
    return true;
}

void TNode::WriteToStream(std::FILE* file, int version) const
{
    if (version <= LastFixedRecordRelease) {
        WriteFixedRecord(file, version);
        return;
    }
    const std::int32_t nodeNumber = number;
    WriteFileBlock(file, &nodeNumber, sizeof nodeNumber);
    for (const TElement* element : Elements) {
        const std::int32_t kind = element->GetKindCode();
        if (!IsWrittenFor(kind, version))
            continue;
        WriteFileBlock(file, &kind, sizeof kind);
        element->WriteToStream(file, version);
    }
    const std::int32_t end = 0;
    WriteFileBlock(file, &end, sizeof end);
}

int TNode::GetDataSize() const
{
    // Four bytes for the number and four for the closing zero; each element adds four for its kind
    // code. Elements of 20 and 30 bytes give 8 + 24 + 34 = 66. This has to agree with
    // SaveToBuffer, which writes every element without regard to release.
    int size = 8;
    for (const TElement* element : Elements)
        size += 4 + element->GetDataSize();
    return size;
}

void TNode::SaveToBuffer(char*& cursor) const
{
    const std::int32_t nodeNumber = number;
    WriteMemoryBlock(cursor, &nodeNumber, sizeof nodeNumber);
    for (const TElement* element : Elements) {
        const std::int32_t kind = element->GetKindCode();
        WriteMemoryBlock(cursor, &kind, sizeof kind);
        element->SaveToBuffer(cursor);
    }
    const std::int32_t end = 0;
    WriteMemoryBlock(cursor, &end, sizeof end);
}

void TNode::LoadFromBuffer(const char*& cursor)
{
    // With this limit the length tests do not refuse anything, so the caller must pass a complete
    // image.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TNode::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // Reading moves this local cursor, and the caller's is advanced only at the end, so it stays
    // put after a throw. The length test subtracts instead of adding, so a large n cannot wrap
    // round. With 12 bytes available and 8 used, n = 4 fits and n = 5 does not.
    const char* at = cursor;
    // Whether n more bytes lie within what is available.
    auto fits = [&](std::size_t n) { return static_cast<std::size_t>(at - cursor) <= available &&
                                            n <= available - static_cast<std::size_t>(at - cursor); };
    if (!fits(sizeof(std::int32_t)))
        ThrowText("Не достаточная длина буфера");
    std::int32_t newNumber = 0;
    ReadMemoryBlock(at, &newNumber, sizeof newNumber);
    TPendingElements pending;
    for (;;) {
        if (!fits(sizeof(std::int32_t)))
            ThrowText("Не достаточная длина буфера");
        std::int32_t kind = 0;
        ReadMemoryBlock(at, &kind, sizeof kind);
        if (kind == 0)
            break;
        TElement* element = CreateNodeElement(kind);
        pending.List.Append(element);
        if (GetPipeline())
            element->SetPipeline(GetPipeline());
        element->LoadFromBuffer(at);
        // With n = 0 this asks only whether the element ended at or before the limit. One that
        // ends exactly on it passes, and the next turn then finds no room for a kind code and
        // throws.
        if (!fits(0))
            ThrowText("Не достаточная длина буфера");
    }
    Elements.DeleteAll();
    while (!pending.List.IsEmpty())
        Elements.Append(pending.List.RemoveFirst());
    number = newNumber;
    cursor = at;
}

void TNode::WriteDatRecords(std::FILE* stream, int)
{
    // The elements get 0 for the analysis kind, whatever the caller passed.
    for (TElement* element : Elements)
        element->WriteDatRecords(stream, 0);
}

bool TNode::CheckModel(std::FILE* stream, int type)
{
    bool passed = true;
    // Every check runs, so that the listing shows all faults at once.
    for (TElement* element : Elements)
        if (dynamic_cast<TSupport*>(element) && !element->CheckModel(stream, type))
            passed = false;
    // These kinds are checked with 0 in place of the caller's type, which only the supports
    // receive. The order of the codes is the order of their messages in the listing.
    for (int kind : {6, 4, 5})
        if (TElement* element = FindElementOfKind(kind); element && !element->CheckModel(stream, 0))
            passed = false;
    // The point elements and the flange joint given at a run's end live here;
    // no run's check reaches them, and a cold spring or a spoiled joint must
    // not go to the solvers unreported.
    for (int kind : {211, 213, 215, 216, 212})
        if (TElement* element = FindElementOfKind(kind); element && !element->CheckModel(stream, 0))
            passed = false;
    return passed;
}

void TNode::Assign(const TNode& other)
{
    // Without this, assigning a node to itself would delete the elements before they could be
    // copied.
    if (&other == this)
        return;
    number = other.number;
    Elements.DeleteAll();
    for (const TElement* source : other.Elements) {
        // Made by the source itself, so the copy has the source's class.
        TElement* copy = source->CreateNew();
        copy->AssignGiven(source);
        Elements.Append(copy);
    }
}

TSuperElement* TNode::GetFirstRun() const
{
    return GetPipeline() ? GetPipeline()->FirstRunAtNode(number) : nullptr;
}

TSection* TNode::GetSection() const
{
    const TSuperElement* run = GetFirstRun();
    if (!run)
        return nullptr;
    // A run from the node to itself counts as starting here, so it gives its first section.
    return run->GetStartNode() == number ? run->GetSection(0) : run->GetSection(run->GetSectionCount() - 1);
}

TSegment* TNode::GetEndSegment() const
{
    if (!GetPipeline())
        return nullptr;
    for (const TSuperElement* run : GetPipeline()->GetRuns()) {
        const bool starts = run->GetStartNode() == number;
        if (!starts && run->GetEndNode() != number)
            continue;
        // Its first segment when it starts here, else its last.
        const std::int32_t count = run->GetSectionCount();
        // Walks inward from the node's end past sections that have no segment. For a run of four
        // sections that ends here the indexes go 3, 2, 1, 0.
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t i = starts ? k : count - 1 - k;
            if (TSegment* segment = run->GetSection(i)->Segment)
                return segment;
        }
        // Only the first run at the node counts; later runs are not tried even when this one has
        // no segment.
        return nullptr;
    }
    return nullptr;
}

std::int32_t TNode::CollectSegments(std::vector<TSegment*>& list) const
{
    // Without a pipeline the list is left as it was and its present size is the answer.
    return GetPipeline() ? GetPipeline()->CollectSegmentsAtNode(number, list)
                         : static_cast<std::int32_t>(list.size());
}

std::int32_t TNode::CollectRuns(std::vector<TSuperElement*>& list) const
{
    if (const TPipeline* pipeline = GetPipeline())
        return pipeline->CollectRunsAtNode(number, list);
    return static_cast<std::int32_t>(list.size());
}

std::int32_t TNode::CountRuns() const
{
    return GetPipeline() ? GetPipeline()->CountRunsAtNode(number) : 0;
}

float TNode::GetDiameter() const
{
    if (!GetPipeline())
        return 0.0f;
    float largest = 0.0f;
    std::vector<TSegment*> touching;
    auto measure = [&](const TSection* section) {
        if (!section)
            return;
        section->CollectTouchingSegments(touching);
        for (const TSegment* segment : touching)
            largest = std::max(largest, segment->GetDiameter());
    };
    // The two tests are independent, so a run from the node to itself is measured at both ends. A
    // segment met twice does no harm, as only the largest diameter is kept.
    for (const TSuperElement* run : GetPipeline()->GetRuns()) {
        if (run->GetStartNode() == number)
            measure(run->GetSection(0));
        if (run->GetEndNode() == number)
            measure(run->GetSection(run->GetSectionCount() - 1));
    }
    return largest;
}

bool TNode::IsExternal() const
{
    return GetPipeline() != nullptr && GetPipeline()->IsExternalNode(number);
}

int TNode::ClassifyTeeRuns(std::vector<TSuperElement*>* result) const
{
    constexpr int NotThreeRuns = 1;
    // Runs is filled only for nodes of the node index, so a node of the pipeline's own list
    // answers 1 here, and result is left untouched.
    if (Runs.GetCount() != 3 || GetPipeline() == nullptr)
        return NotThreeRuns;
    return GetPipeline()->FindTeeRunsAtNode(number, result, nullptr);
}

void TNode::UpdateVisibility()
{
    std::vector<TSegment*> segments;
    CollectSegments(segments);
    // A node with no segments at it therefore ends up hidden, along with its elements.
    bool anyVisible = false;
    for (const TSegment* segment : segments)
        anyVisible = anyVisible || segment->IsVisible();
    SetVisible(anyVisible);
}

void TNode::AttachElements()
{
    // All links are set before the tee is asked to mark its pieces, so it already knows its node
    // by then.
    for (TElement* element : Elements)
        element->AttachToNode(this);
    ApplyTeeTemplate();
}

void TNode::ApplyTeeTemplate()
{
    for (TElement* element : Elements)
        if (auto* tee = dynamic_cast<TTroinik*>(element)) {
            // Only the first tee in the list marks its pieces.
            tee->MarkDetailPipes();
            return;
        }
}

TElement* TNode::FindElementOfKind(int kind) const
{
    for (TElement* element : Elements)
        if (element->GetKindCode() == kind)
            return element;
    return nullptr;
}

TElement* TNode::TakeElementOfKind(int kind)
{
    TElement* element = FindElementOfKind(kind);
    if (element)
        Elements.Remove(element);
    return element;
}

void TNode::DeleteElementsOfKind(int kind)
{
    // Each element is unlinked before it is deleted, so the list does not hold a dead pointer, and
    // the search starts afresh each time instead of walking a list that is changing.
    while (TElement* element = TakeElementOfKind(kind))
        delete element;
}
