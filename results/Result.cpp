/*
 * Keeps the results of one calculation in memory, laid out to match the pipeline model: a record
 * per run with its points, elements and supports, and a stress pair per tee node. Construction
 * sizes every array from the model, and later reads only fill the arrays in place, so array sizes
 * decide how many bytes are taken from a file. Each run read first compares the record with its
 * run, then fetches a whole block, then decodes it. Copies between two results check the shapes
 * first and leave alone what ties a record to its own model.
 */
#include "Result.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

#include "BasePrug.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "ResultFile.h"
#include "Section.h"
#include "Segment.h"
#include "ShapeRevision.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"

namespace {

constexpr const char* PointCountsDiffer = "Несовпадение количества сечений на участках";
constexpr const char* ElementCountsDiffer = "Несовпадение количества элементов";

// Walks the run with the given member function, which moves the cursor itself and returns null
// after the last item. The cursor has to start at RunValueNotGiven, and the same walk serves
// supports and springs.
template <class Walk>
std::int32_t CountRunItems(const TSuperElement* run, Walk next)
{
    std::int32_t count = 0;
    int cursor = RunValueNotGiven;
    while ((run->*next)(&cursor) != nullptr)
        ++count;
    return count;
}

// Whole records of n floats each at the file's position, null when the file
// holds fewer: the bytes are all there before anything is decoded into place.
const unsigned char* ReadFloatBlock(TResultFile& file, std::size_t records, std::size_t floats)
{
    // Dividing the product back catches a size that wrapped around. For 3 records of 12 floats the
    // size is 144, and 144 / 3 / 4 gives 12 again.
    const std::size_t size = records * floats * 4;
    if (records != 0 && size / records / 4 != floats)
        return nullptr;
    // Null means failure to the callers, so an empty block needs some other address: a run without
    // supports reads as a success and takes nothing from the file.
    static const unsigned char none = 0;
    return size == 0 ? &none : file.Take(size);
}

// How far ahead of the element it fills a decoding loop asks for lines.
constexpr std::size_t ElementsAhead = 24;

// Records of six floats straight into place where the file's byte order
// is the machine's.
void DecodeSixValues(const unsigned char* bytes, TSixValues* records, std::size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        // The data pointer of an empty vector may be null, which memcpy does not accept even for
        // zero bytes. The plain copy also relies on a record being exactly six packed floats, 24
        // bytes.
        if (n != 0)
            std::memcpy(static_cast<void*>(records), bytes, 24 * n);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            DecodeFloats(bytes + 24 * i, records[i].Values, 6);
    }
}

// The cursor's next share of records x bytes each; false when fewer are
// left before the end.
bool TakeShare(const unsigned char*& at, const unsigned char* end, std::size_t records, std::size_t bytes,
               const unsigned char*& share)
{
    // The product is checked for wrap-around before it is compared with the bytes left. On a
    // refusal the cursor stays where it was, so the caller's position is still valid.
    const std::size_t size = records * bytes;
    if ((records != 0 && size / records != bytes) || end < at || static_cast<std::size_t>(end - at) < size)
        return false;
    share = at;
    at += size;
    return true;
}

// Selection sort, smallest remaining number swapped into each place.
void SortAscending(std::vector<std::int32_t>& numbers)
{
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < numbers.size(); ++j)
            if (numbers[j] < numbers[smallest])
                smallest = j;
        std::swap(numbers[i], numbers[smallest]);
    }
}

// The flags are independent: one node can carry a tee, a support and a spring at once, and several
// elements of one kind still set a single flag.
struct TNodeKinds {
    bool Tee = false;
    bool Support = false;
    bool Spring = false;
};

TNodeKinds KindsAt(const TNode& node)
{
    TNodeKinds kinds;
    for (TElement* element : node.Elements) {
        kinds.Tee = kinds.Tee || dynamic_cast<TTroinik*>(element) != nullptr;
        kinds.Support = kinds.Support || dynamic_cast<TSupport*>(element) != nullptr;
        kinds.Spring = kinds.Spring || dynamic_cast<TBasePrug*>(element) != nullptr;
    }
    return kinds;
}

} // namespace

// --- TTeeResult ---

TPipelineDoc* TTeeResult::GetDocument() const
{
    return Owner != nullptr ? Owner->GetDocument() : nullptr;
}

// Takes eight bytes, the value and then its allowable. Both members are assigned only after the
// whole pair has arrived, so a short file leaves the old pair.
bool TTeeResult::Read(TResultFile& file)
{
    unsigned char bytes[8];
    if (!file.Read(bytes, sizeof bytes))
        return false;
    Value = DecodeFloat(bytes);
    Allowable = DecodeFloat(bytes + 4);
    return true;
}

// --- TRunResult ---

TRunResult::TRunResult(TRunResult&& other) noexcept
{
    *this = std::move(other);
}

// The elements keep a pointer back to their record, so after their storage has moved each one is
// pointed at the new record; without that they would refer to the old one. The source ends up with
// no run and no points. The move constructor goes through here as well.
TRunResult& TRunResult::operator=(TRunResult&& other) noexcept
{
    if (&other == this)
        return *this;
    PointCount = other.PointCount;
    Run = other.Run;
    Owner = other.Owner;
    Displacements = std::move(other.Displacements);
    SecondValues = std::move(other.SecondValues);
    Elements = std::move(other.Elements);
    Springs = std::move(other.Springs);
    Supports = std::move(other.Supports);
    ElbowStarts = std::move(other.ElbowStarts);
    MatchedAt[0] = other.MatchedAt[0];
    MatchedAt[1] = other.MatchedAt[1];
    for (TElementResult& element : Elements)
        element.Owner = this;
    other.PointCount = 0;
    other.Run = nullptr;
    return *this;
}

// Rebuilds the record from nothing for the given run; null leaves it empty. All earlier values are
// lost, and Owner is not touched.
void TRunResult::SetRun(TSuperElement* run)
{
    Run = run;
    PointCount = 0;
    Displacements.clear();
    SecondValues.clear();
    Elements.clear();
    Springs.clear();
    Supports.clear();
    ElbowStarts.clear();
    // The remembered revisions belong to the previous run and must not vouch for the new one.
    MatchedAt[0] = MatchedAt[1] = 0;
    if (run == nullptr)
        return;
    PointCount = run->ResultPointCount();
    // Here b is the element index at which section i starts. An elbow takes four elements, any
    // other section one: with an elbow at section 1 only, sections 0, 1 and 2 start at elements 0,
    // 1 and 5, and ElbowStarts holds 1.
    for (std::int32_t i = 0, b = 0; i < run->GetSectionCount(); ++i, ++b)
        if (run->IsElbowAt(i)) {
            ElbowStarts.push_back(b);
            b += 3;
        }
    Displacements.assign(static_cast<std::size_t>(PointCount), TSixValues());
    SecondValues.assign(static_cast<std::size_t>(PointCount), TSixValues());
    // An element lies between two neighbouring points, so 5 points give 4 elements, and a single
    // point gives none.
    if (PointCount > 1) {
        Elements.assign(static_cast<std::size_t>(PointCount - 1), TElementResult());
        for (std::size_t i = 0; i < Elements.size(); ++i) {
            Elements[i].Owner = this;
            Elements[i].Index = static_cast<std::int32_t>(i);
        }
    }
    // Hands the elements out to the segments in section order, as many to each as it has spans. A
    // section without a segment takes none, and the bound on position stops the walk when the
    // spans outnumber the elements.
    std::size_t position = 0;
    for (std::int32_t i = 0; i < run->GetSectionCount() && position < Elements.size(); ++i) {
        TSegment* segment = run->GetSection(i)->GetSegment();
        if (segment == nullptr)
            continue;
        const int span = std::max(segment->GetSpanCount(), 0);
        for (int k = 0; k < span && position < Elements.size(); ++k)
            Elements[position++].Segment = segment;
    }
    Supports.assign(static_cast<std::size_t>(CountRunItems(run, &TSuperElement::NextSupport)), TSupportResult());
    Springs.assign(static_cast<std::size_t>(CountRunItems(run, &TSuperElement::NextBasePrug)), TSpringResult());
}

// Tells whether the arrays still fit the model, which may have been edited since SetRun. A record
// without a run has nothing to compare with and passes.
bool TRunResult::MatchesRun(bool withSupports) const
{
    if (Run == nullptr)
        return true;
    // Counting walks every section: done again only after the model changed.
    const std::uint64_t revision = GetShapeRevision();
    // Slot 0 remembers a check of the points alone, slot 1 one that included the supports, so the
    // weaker check never stands in for the stronger. A mismatch is not remembered and is counted
    // again at the next call.
    if (MatchedAt[withSupports] == revision)
        return true;
    if (Run->ResultPointCount() != PointCount)
        return false;
    if (withSupports && CountRunItems(Run, &TSuperElement::NextSupport) != static_cast<std::int32_t>(Supports.size()))
        return false;
    MatchedAt[withSupports] = revision;
    return true;
}

void TRunResult::CheckSameShape(const TRunResult& other) const
{
    if (other.PointCount != PointCount || other.Elements.size() != Elements.size() ||
        other.Displacements.size() != Displacements.size())
        ThrowText(PointCountsDiffer);
}

// Copies displacements, forces, stresses and support loads into arrays that already exist.
// SecondValues and Springs keep their contents.
void TRunResult::CopyFrom(const TRunResult& other)
{
    CheckSameShape(other);
    if (&other == this)
        return;
    Displacements = other.Displacements;
    // The fields are copied one by one because assigning a whole element would also take over the
    // Owner, Index and Segment of the other record.
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        TElementResult& to = Elements[i];
        const TElementResult& from = other.Elements[i];
        std::copy(std::begin(from.StartForces), std::end(from.StartForces), to.StartForces);
        std::copy(std::begin(from.EndForces), std::end(from.EndForces), to.EndForces);
        to.StartStress = from.StartStress;
        to.StartAllowable = from.StartAllowable;
        to.EndStress = from.EndStress;
        to.EndAllowable = from.EndAllowable;
        to.StartDisplay = from.StartDisplay;
        to.EndDisplay = from.EndDisplay;
    }
    // Equal point counts need not mean equal supports: copy what both hold.
    std::copy_n(other.Supports.begin(), std::min(Supports.size(), other.Supports.size()), Supports.begin());
}

void TRunResult::CopyStressesFrom(const TRunResult& other)
{
    CheckSameShape(other);
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        Elements[i].StartStress = other.Elements[i].StartStress;
        Elements[i].StartAllowable = other.Elements[i].StartAllowable;
        Elements[i].EndStress = other.Elements[i].EndStress;
        Elements[i].EndAllowable = other.Elements[i].EndAllowable;
    }
}

// The size of the target sets how much is read. When the file is too short the target keeps its
// old values.
bool TRunResult::ReadPointArray(TResultFile& file, std::vector<TSixValues>& target) const
{
    const unsigned char* bytes = ReadFloatBlock(file, target.size(), 6);
    if (bytes == nullptr)
        return false;
    DecodeSixValues(bytes, target.data(), target.size());
    return true;
}

// The plain Read methods compare the record with the model before touching the file. The
// ReadChecked ones skip that, so their caller must have made sure of the match.
bool TRunResult::ReadDisplacements(TResultFile& file)
{
    return MatchesRun(false) && ReadCheckedDisplacements(file);
}

bool TRunResult::ReadSecondArray(TResultFile& file)
{
    return MatchesRun(false) && ReadCheckedSecondArray(file);
}

bool TRunResult::ReadForces(TResultFile& file)
{
    return MatchesRun(false) && ReadCheckedForces(file);
}

bool TRunResult::ReadStresses(TResultFile& file)
{
    return MatchesRun(false) && ReadCheckedStresses(file);
}

bool TRunResult::ReadSupportLoads(TResultFile& file)
{
    return MatchesRun() && ReadCheckedSupportLoads(file);
}

bool TRunResult::ReadCheckedDisplacements(TResultFile& file)
{
    return ReadPointArray(file, Displacements);
}

bool TRunResult::ReadCheckedSecondArray(TResultFile& file)
{
    return ReadPointArray(file, SecondValues);
}

bool TRunResult::ReadCheckedForces(TResultFile& file)
{
    // Twelve floats per element, six for each end, make 48 bytes, so 3 elements need 144. The
    // block is fetched whole and its exact end is passed on to the decoder.
    const unsigned char* at = ReadFloatBlock(file, Elements.size(), 12);
    return at != nullptr && DecodeForces(at, at + Elements.size() * 48);
}

bool TRunResult::ReadCheckedStresses(TResultFile& file)
{
    const unsigned char* at = ReadFloatBlock(file, Elements.size(), 4);
    return at != nullptr && DecodeStresses(at, at + Elements.size() * 16);
}

bool TRunResult::ReadCheckedSupportLoads(TResultFile& file)
{
    const unsigned char* at = ReadFloatBlock(file, Supports.size(), 6);
    return at != nullptr && DecodeSupportLoads(at, at + Supports.size() * 24);
}

// Decodes from memory instead of a file. The cursor is moved past the share taken, so consecutive
// arrays can be decoded from one buffer by calling the Decode methods in the order in which the
// arrays are stored.
bool TRunResult::DecodeDisplacements(const unsigned char*& at, const unsigned char* end)
{
    const unsigned char* share = nullptr;
    if (!TakeShare(at, end, Displacements.size(), 24, share))
        return false;
    DecodeSixValues(share, Displacements.data(), Displacements.size());
    return true;
}

bool TRunResult::DecodeSecondArray(const unsigned char*& at, const unsigned char* end)
{
    const unsigned char* share = nullptr;
    if (!TakeShare(at, end, SecondValues.size(), 24, share))
        return false;
    DecodeSixValues(share, SecondValues.data(), SecondValues.size());
    return true;
}

bool TRunResult::DecodeForces(const unsigned char*& at, const unsigned char* end)
{
    const unsigned char* share = nullptr;
    if (!TakeShare(at, end, Elements.size(), 48, share))
        return false;
    TElementResult* const elements = Elements.data();
    const std::size_t n = Elements.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The records are far apart: their lines are asked for ahead.
        if (i + ElementsAhead < n)
            __builtin_prefetch(elements + i + ElementsAhead, 1);
        // The first 24 bytes of a record are the forces at the element's start, the next 24 those
        // at its end.
        DecodeFloats(share + 48 * i, elements[i].StartForces, 6);
        DecodeFloats(share + 48 * i + 24, elements[i].EndForces, 6);
    }
    return true;
}

bool TRunResult::DecodeSupportLoads(const unsigned char*& at, const unsigned char* end)
{
    const unsigned char* share = nullptr;
    if (!TakeShare(at, end, Supports.size(), 24, share))
        return false;
    for (std::size_t i = 0; i < Supports.size(); ++i)
        DecodeFloats(share + 24 * i, Supports[i].Loads, 6);
    return true;
}

// Each record holds four floats: stress and allowable at the start, then the same at the end. The
// elbow correction changes only the values in memory and must follow the loop, as it needs the
// decoded stresses of all four elements.
bool TRunResult::DecodeStresses(const unsigned char*& cursor, const unsigned char* end)
{
    const unsigned char* share = nullptr;
    if (!TakeShare(cursor, end, Elements.size(), 16, share))
        return false;
    TElementResult* const elements = Elements.data();
    const std::size_t n = Elements.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ElementsAhead < n)
            __builtin_prefetch(elements + i + ElementsAhead, 1);
        const unsigned char* at = share + 16 * i;
        elements[i].StartStress = DecodeFloat(at);
        elements[i].StartAllowable = DecodeFloat(at + 4);
        elements[i].EndStress = DecodeFloat(at + 8);
        elements[i].EndAllowable = DecodeFloat(at + 12);
    }
    // The four elements of an elbow: the ends inside the arc show the
    // stress of the ends at its tangent points.
    for (const std::int32_t start : ElbowStarts) {
        const std::size_t b = static_cast<std::size_t>(start);
        // An elbow whose four elements do not all lie inside the array is left as read.
        if (b + 3 < Elements.size()) {
            // With start and end stresses of 100 and 90 in the first element and 95 and 120 in the
            // second, the first becomes 100 and 100, the second 120 and 120. The last two elements
            // repeat the pattern, and the allowables stay as read.
            Elements[b].EndStress = Elements[b].StartStress;
            Elements[b + 1].StartStress = Elements[b + 1].EndStress;
            Elements[b + 2].EndStress = Elements[b + 2].StartStress;
            Elements[b + 3].StartStress = Elements[b + 3].EndStress;
        }
    }
    return true;
}

// --- CResult ---

CResult::CResult(TPipelineDoc* document) : CResult(document, document)
{
}

// Without a pipeline, or with one that has no runs, the arrays stay empty. Otherwise the order
// matters: node numbers are collected and sorted before the tee records are numbered from them.
CResult::CResult(TPipelineDoc* document, TPipeline* pipeline) : Document(document), Pipeline(pipeline)
{
    if (pipeline == nullptr || pipeline->GetRuns().GetCount() == 0)
        return;
    RunCount = pipeline->GetRuns().GetCount();

    std::int32_t tees = 0;
    std::int32_t supports = 0;
    std::int32_t springs = 0;
    // The first pass only counts, so the lists can be reserved at their final size. A flag adds 0
    // or 1, so a node with two supports counts as one support node.
    for (const TNode* node : pipeline->GetNodes()) {
        const TNodeKinds kinds = KindsAt(*node);
        tees += kinds.Tee;
        supports += kinds.Support;
        springs += kinds.Spring;
    }
    TeeNodeNumbers.reserve(static_cast<std::size_t>(tees));
    SupportNodeNumbers.reserve(static_cast<std::size_t>(supports));
    NodeSprings.assign(static_cast<std::size_t>(springs), TSpringResult());
    for (const TNode* node : pipeline->GetNodes()) {
        const TNodeKinds kinds = KindsAt(*node);
        if (kinds.Tee)
            TeeNodeNumbers.push_back(node->GetNumber());
        if (kinds.Support)
            SupportNodeNumbers.push_back(node->GetNumber());
    }
    // FindTee searches this list by halving, which works only on ascending numbers. Tees is filled
    // in the same order, so entry k of both belongs to the same node.
    SortAscending(TeeNodeNumbers);
    SortAscending(SupportNodeNumbers);

    RunResults.resize(static_cast<std::size_t>(RunCount));
    std::size_t i = 0;
    for (TSuperElement* run : pipeline->GetRuns()) {
        RunResults[i].SetOwner(this);
        RunResults[i].SetRun(run);
        ++i;
    }
    Tees.resize(TeeNodeNumbers.size());
    for (std::size_t k = 0; k < Tees.size(); ++k) {
        Tees[k].Owner = this;
        Tees[k].NodeNumber = TeeNodeNumbers[k];
    }
    NodeSupports.assign(SupportNodeNumbers.size(), TSupportResult());
}

CResult::~CResult() = default;

void CResult::CopyFrom(const CResult& other)
{
    // A result of another document is passed over silently, before the shapes are compared; a
    // difference in shape within the same document is reported as an error.
    if (&other == this || other.Document != Document)
        return;
    CheckSameShape(other);
    HasTeeValues = other.HasTeeValues;
    for (std::size_t i = 0; i < RunResults.size(); ++i)
        RunResults[i].CopyFrom(other.RunResults[i]);
    CopyTeeValues(other);
}

// Takes over only the stresses and allowables of elements and tees. Unlike CopyFrom it does not
// compare the documents and leaves HasTeeValues alone.
void CResult::CopyRelativeFrom(const CResult& other)
{
    CheckSameShape(other);
    for (std::size_t i = 0; i < RunResults.size(); ++i)
        RunResults[i].CopyStressesFrom(other.RunResults[i]);
    CopyTeeValues(other);
}

// Checked whole before a copy starts, so a refused copy changes nothing.
void CResult::CheckSameShape(const CResult& other) const
{
    if (other.RunResults.size() != RunResults.size() || other.Tees.size() != Tees.size())
        ThrowText(ElementCountsDiffer);
    for (std::size_t i = 0; i < RunResults.size(); ++i)
        if (RunResults[i].PointCount != other.RunResults[i].PointCount ||
            RunResults[i].Elements.size() != other.RunResults[i].Elements.size())
            ThrowText(PointCountsDiffer);
}

// Indexes the other list by this one's size, so CheckSameShape has to come first. Node numbers and
// owners stay.
void CResult::CopyTeeValues(const CResult& other)
{
    for (std::size_t i = 0; i < Tees.size(); ++i) {
        Tees[i].Value = other.Tees[i].Value;
        Tees[i].Allowable = other.Tees[i].Allowable;
    }
}

TTeeResult* CResult::FindTee(std::int32_t nodeNumber)
{
    // The search gives the first number not below the one wanted, so equality is still to be
    // tested. Among 4, 9 and 15, looking for 9 gives index 1, while 10 stops at 15 and yields
    // null.
    const auto it = std::lower_bound(TeeNodeNumbers.begin(), TeeNodeNumbers.end(), nodeNumber);
    if (it == TeeNodeNumbers.end() || *it != nodeNumber)
        return nullptr;
    const auto k = static_cast<std::size_t>(it - TeeNodeNumbers.begin());
    return k < Tees.size() ? &Tees[k] : nullptr;
}

const TRunResult* CResult::FindRunRecordOf(const TSuperElement* run) const
{
    if (run == nullptr)
        return nullptr;
    // Run numbers count from 1, so run 3 is tried at index 2 first. The pointer comparison
    // confirms the guess; if the number no longer leads to the right record, the scan below finds
    // it by the pointer alone.
    const std::int32_t k = run->GetNumber() - 1;
    if (k >= 0 && static_cast<std::size_t>(k) < RunResults.size() && RunResults[static_cast<std::size_t>(k)].Run == run)
        return &RunResults[static_cast<std::size_t>(k)];
    for (const TRunResult& record : RunResults)
        if (record.Run == run)
            return &record;
    return nullptr;
}

// Gives one stress per point, so n elements yield n + 1 values; a run with fewer than two points
// yields an empty list.
void GetRunStressProfile(const TRunResult& run, std::vector<float>& values)
{
    values.clear();
    const std::vector<TElementResult>& elements = run.Elements;
    if (run.PointCount < 2 || elements.empty())
        return;
    values.reserve(elements.size() + 1);
    values.push_back(elements.front().StartStress);
    // An inner point belongs to two elements and shows the larger of their stresses. Elements of
    // 10 and 20, 25 and 15, 5 and 30 give 10, 25, 15, 30.
    for (std::size_t i = 1; i < elements.size(); ++i)
        values.push_back(std::max(elements[i - 1].EndStress, elements[i].StartStress));
    values.push_back(elements.back().EndStress);
}
