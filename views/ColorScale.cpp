/*
 * Collects values with labels and colours, then turns them into a sorted table that answers
 * colours by value or by label. Additions go into two parallel circular lists and stay invisible
 * to lookups until Commit moves them into the entry array and frees the lists. Commit can also
 * recolour the table along the gradient. Lookups scan the array linearly, so they work in whatever
 * order the sorts leave it.
 */
#include "ColorScale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ColorBands.h"
#include "Colors.h"
#include "NumberFields.h"
#include "TextError.h"

namespace {

void CopyLabel(char (&target)[ColorScaleLabelSize], const char* label)
{
    // Clearing the whole field and copying one character less than its size leaves the label
    // terminated, however long the source. A null label becomes an empty one.
    std::memset(target, 0, sizeof target);
    if (label != nullptr)
        std::strncpy(target, label, ColorScaleLabelSize - 1);
}

bool SameLabel(const char* a, const char* b)
{
    return std::strncmp(a, b != nullptr ? b : "", ColorScaleLabelSize) == 0;
}

// The nodes of a circular list from the first, which the last links to.
template <typename TNode, typename TVisit>
void ForEachNode(TNode* last, TVisit visit)
{
    if (last == nullptr)
        return;
    TNode* node = last->Next;
    for (;;) {
        // Both the link and the end test are read before the visit, because FreeList deletes the
        // node inside it.
        TNode* next = node->Next;
        const bool wasLast = node == last;
        if (!visit(node) || wasLast)
            return;
        node = next;
    }
}

// Only the last node is held, and its link gives the first. Adding C to A, B makes C link to A and
// B link to C, so order of addition is kept without walking the list.
template <typename TNode>
void Append(TNode*& last, int32_t& count, TNode* node)
{
    if (last == nullptr)
        node->Next = node;
    else {
        node->Next = last->Next;
        last->Next = node;
    }
    last = node;
    ++count;
}

template <typename TNode>
void FreeList(TNode*& last, int32_t& count)
{
    ForEachNode(last, [](TNode* node) {
        delete node;
        return true;
    });
    last = nullptr;
    count = 0;
}

} // namespace

TColorScale::TColorScale()
    : ValueCount(0), LastValue(nullptr), RecordCount(0), LastRecord(nullptr), Entries(nullptr), Count(0), Flags(0),
      DefaultColor(SwitchedOffColor)
{
}

// Delegating first gives the assignment an empty table to resize rather than uninitialised
// pointers.
TColorScale::TColorScale(const TColorScale& other) : TColorScale()
{
    *this = other;
}

// Copies the committed entries only; staged nodes, Flags and DefaultColor of the target stay as
// they were.
TColorScale& TColorScale::operator=(const TColorScale& other)
{
    if (this == &other)
        return *this;
    Resize(other.Count);
    std::copy(other.Entries, other.Entries + other.Count, Entries);
    return *this;
}

TColorScale::~TColorScale()
{
    Clear();
    Flags = 0;
}

// Keeps the entries that fit and fills new places with shown, zeroed ones. The old array is
// deleted only after its entries have been copied, and a count of zero leaves a null pointer.
void TColorScale::Resize(int count)
{
    if (count == Count)
        return;
    TColorScaleEntry* entries = count > 0 ? new TColorScaleEntry[count] : nullptr;
    for (int i = 0; i < count; ++i) {
        if (i < Count)
            entries[i] = Entries[i];
        else {
            entries[i] = TColorScaleEntry{0.0f, 0, {}, 1};
        }
    }
    delete[] Entries;
    Entries = entries;
    Count = count;
}

// Both lists grow together, so the nth value belongs to the nth record; Commit pairs them by that
// position.
void TColorScale::Stage(float value, const char* label, uint32_t color)
{
    auto* valueNode = new TColorScaleValueNode{nullptr, value};
    auto* record = new TColorScaleRecordNode{nullptr, {}, color};
    CopyLabel(record->Label, label);
    Append(LastValue, ValueCount, valueNode);
    Append(LastRecord, RecordCount, record);
}

// A value nearly equal to a staged one is dropped, and the first keeps its label and colour.
// Committed entries are not consulted.
void TColorScale::AddValue(float value, const char* label, uint32_t color)
{
    bool found = false;
    ForEachNode(LastValue, [&](TColorScaleValueNode* node) {
        found = IsNearlyEqual(node->Value, value);
        return !found;
    });
    if (!found)
        Stage(value, label, color);
}

// Here the label alone decides, so different labels may be staged with the same value.
void TColorScale::AddLabel(const char* label, float value, uint32_t color)
{
    if (StagedLabelIndex(label) < 0)
        Stage(value, label, color);
}

int TColorScale::StagedLabelIndex(const char* label) const
{
    int index = 0;
    int found = -1;
    ForEachNode(LastRecord, [&](TColorScaleRecordNode* node) {
        if (SameLabel(node->Label, label)) {
            found = index;
            return false;
        }
        ++index;
        return true;
    });
    return found;
}

void TColorScale::FreeStaged()
{
    FreeList(LastValue, ValueCount);
    FreeList(LastRecord, RecordCount);
}

void TColorScale::Commit(bool gradient)
{
    // Committing with nothing staged empties the table.
    if (ValueCount == 0) {
        FreeStaged();
        Resize(0);
        return;
    }
    const int staged = ValueCount;
    // Resizing keeps the old entries in place, which the comparison further down needs.
    Resize(staged);
    std::vector<TColorScaleEntry> fresh;
    fresh.reserve(staged);
    std::vector<float> values;
    ForEachNode(LastValue, [&](TColorScaleValueNode* node) {
        values.push_back(node->Value);
        return true;
    });
    size_t i = 0;
    ForEachNode(LastRecord, [&](TColorScaleRecordNode* node) {
        TColorScaleEntry entry{i < values.size() ? values[i] : 0.0f, node->Color, {}, 1};
        std::memcpy(entry.Label, node->Label, ColorScaleLabelSize);
        fresh.push_back(entry);
        ++i;
        return true;
    });
    FreeStaged();
    fresh.resize(staged, TColorScaleEntry{0.0f, 0, {}, 1});
    // The stable sort keeps entries of equal value in the order they were staged.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const TColorScaleEntry& a, const TColorScaleEntry& b) { return a.Value < b.Value; });
    // When values and labels match the old table, the old entries stay, and with them their
    // colours and shown flags. Any difference replaces the whole table, and every entry is shown
    // again.
    bool same = true;
    for (int j = 0; j < staged && same; ++j)
        same = Entries[j].Value == fresh[j].Value && SameLabel(Entries[j].Label, fresh[j].Label);
    if (!same)
        std::copy(fresh.begin(), fresh.end(), Entries);
    if (!gradient)
        return;
    // The gradient is spread over at most 15 entries and then starts again. Five entries step by
    // 200 / 4 = 50; with 20 entries, entry 15 repeats the colour of entry 0. This also recolours a
    // table that was kept.
    const int e = std::min(Count, 15);
    const double step = e >= 2 ? 200.0 / (e - 1) : 0.0;
    for (int j = 0; j < Count; ++j)
        Entries[j].Color = GradientColorAt((j % e) * step);
}

void TColorScale::Clear()
{
    FreeStaged();
    Resize(0);
}

int TColorScale::HiddenCount() const
{
    return int(std::count_if(Entries, Entries + Count, [](const TColorScaleEntry& e) { return !e.Shown; }));
}

TColorScaleEntry& TColorScale::EntryAt(int i)
{
    if (i < 0 || i >= Count)
        ThrowText("Нарушение дипазона");
    return Entries[i];
}

const TColorScaleEntry& TColorScale::EntryAt(int i) const
{
    // The cast only shares the range check; the other overload changes nothing itself.
    return const_cast<TColorScale*>(this)->EntryAt(i);
}

int TColorScale::IndexOfValue(float x) const
{
    for (int i = 0; i < Count; ++i)
        if (IsNearlyEqual(Entries[i].Value, x))
            return i;
    return -1;
}

int TColorScale::IndexOfLabel(const char* label) const
{
    for (int i = 0; i < Count; ++i)
        if (SameLabel(Entries[i].Label, label))
            return i;
    return -1;
}

// A value without an entry and a hidden entry both give the default colour.
uint32_t TColorScale::ColorOf(float x) const
{
    const int i = IndexOfValue(x);
    return i >= 0 && Entries[i].Shown ? Entries[i].Color : DefaultColor;
}

CVector3D TColorScale::ColorVectorOf(float x) const
{
    return ColorToVector(ColorOf(x));
}

uint32_t TColorScale::ColorOfLabel(const char* label) const
{
    const int i = IndexOfLabel(label);
    // An unknown label gives 0, not the default colour, which is kept for hidden entries.
    if (i < 0)
        return 0;
    return Entries[i].Shown ? Entries[i].Color : DefaultColor;
}

CVector3D TColorScale::ColorVectorOfLabel(const char* label) const
{
    return ColorToVector(ColorOfLabel(label));
}

void TColorScale::SetColorOfLabel(const char* label, uint32_t color)
{
    const int i = IndexOfLabel(label);
    if (i >= 0)
        Entries[i].Color = color;
}

// Selects the best remaining entry for each place and swaps whole entries, so label, colour and
// shown flag move with the value. Ascending, 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3. Unlike the
// sort in Commit, it may reorder entries of equal value.
void TColorScale::Sort(bool ascending)
{
    for (int place = 0; place < Count; ++place) {
        int best = place;
        for (int j = place + 1; j < Count; ++j)
            if (ascending ? Entries[j].Value < Entries[best].Value : Entries[j].Value > Entries[best].Value)
                best = j;
        if (best != place)
            std::swap(Entries[place], Entries[best]);
    }
}

void TColorScale::SortAscending()
{
    Sort(true);
}

void TColorScale::SortDescending()
{
    Sort(false);
}
