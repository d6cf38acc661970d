/*
 * Packs chosen runs, their end nodes and the materials, soils and actions they use into one byte
 * block, restores such a block as a fragment of free-standing objects, and pastes that fragment
 * into a model. Writer and reader must keep the same order: release, base node, four sets of
 * listed records, runs, nodes. References in the block are one-based positions in the source
 * lists; the paste first merges the records into the target's lists, then uses the resulting
 * old-to-new pairs to renumber runs and nodes. Reading fills the fragment only on success, while
 * pasting empties it.
 */
#include "PipelineFragment.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Affects.h"
#include "ByteBuffer.h"
#include "Dyn.h"
#include "ElementIterators.h"
#include "FileBlocks.h"
#include "GroundProps.h"
#include "Ground.h"
#include "Mat.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vibr.h"

// The special members are defaulted here, where the record, run and node classes are complete:
// destroying a unique_ptr needs the full definition of what it points to.
TPipelineFragment::TPipelineFragment() = default;
TPipelineFragment::~TPipelineFragment() = default;
TPipelineFragment::TPipelineFragment(TPipelineFragment&&) noexcept = default;
TPipelineFragment& TPipelineFragment::operator=(TPipelineFragment&&) noexcept = default;

namespace {

// Element readers inside runs and nodes trust their own counts: the read
// limit stops them at the end of the block, and the zeros behind the copy
// keep the few raw header reads that bypass it inside our own memory.
constexpr std::size_t GuardSize = 1 << 16;
// The smallest images, to bound counts before anything is made.
constexpr std::size_t MinMaterialImage = 32;
constexpr std::size_t MinSoilImage = 52;
constexpr std::size_t MinActionImage = 8;
constexpr std::size_t MinRunImage = 24;
constexpr std::size_t MinNodeImage = 8;

// Some element classes answer a size above what their image takes, so each
// image is written into the room its size promises and the block closes up
// behind it; the slack behind the block keeps an image that outgrows its
// room inside our memory until the test after it refuses the copy.
class CFragmentWriter {
public:
    // Size is the promised total and the limit for Image; the extra GuardSize bytes are slack that
    // is not counted in it.
    explicit CFragmentWriter(std::size_t size) : Size(size), Block(size + GuardSize) {}
    void Int(std::int32_t value)
    {
        Image(sizeof value, [&](char*& at) { WriteMemoryBlock(at, &value, sizeof value); });
    }
    template <class Save>
    void Image(std::size_t size, Save&& save)
    {
        // Used never exceeds Size, because each image adds no more than the size accepted here, so
        // the subtraction cannot wrap around.
        if (size > Size - Used)
            ThrowText(FragmentOverflowText);
        char* at = Block.data() + Used;
        char* const start = at;
        save(at);
        const auto written = static_cast<std::size_t>(at - start);
        // Tested after the write, since the length is known only then. An image that promised 40
        // bytes and took 36 moves Used by 36, and the next one starts right behind it.
        if (written > size)
            ThrowText(FragmentOverflowText);
        Used += written;
    }
    // The block as written.
    std::vector<char> Take()
    {
        // Cuts off the slack and the unused promised room. The block is moved out, so the writer
        // is spent after this call.
        Block.resize(Used);
        return std::move(Block);
    }
    std::size_t Size;
    std::vector<char> Block;
    std::size_t Used = 0;
};

class CFragmentReader {
public:
    CFragmentReader(const void* data, std::size_t size) : Size(size), Bytes(size + GuardSize, '\0')
    {
        // An empty input may come with a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (size != 0)
            std::memcpy(Bytes.data(), data, size);
    }
    // At stays within Size because each step forward is checked first; otherwise this unsigned
    // difference would wrap to a huge value.
    std::size_t Left() const { return Size - At; }
    const char* Cursor() const { return Bytes.data() + At; }
    char* MutableCursor() { return Bytes.data() + At; }
    std::int32_t Int()
    {
        if (Left() < sizeof(std::int32_t))
            ThrowText(FragmentDamagedText);
        std::int32_t value = 0;
        std::memcpy(&value, Cursor(), sizeof value);
        At += sizeof value;
        return value;
    }
    // A count that the remaining bytes can hold at minImage bytes each.
    std::size_t Count(std::size_t minImage)
    {
        const std::int32_t n = Int();
        // Bounds the count before anything is allocated: with 100 bytes left and images of at
        // least 24 bytes, 4 passes and 5 is refused. Dividing, rather than multiplying n, avoids
        // an overflow.
        if (n < 0 || static_cast<std::size_t>(n) > Left() / minImage)
            ThrowText(FragmentDamagedText);
        return static_cast<std::size_t>(n);
    }
    // Runs a bounded cursor reader and moves past what it took.
    template <class Load>
    void Image(Load&& load)
    {
        const char* at = Cursor();
        load(at, Left());
        const auto used = static_cast<std::size_t>(at - Cursor());
        // Catches a reader that ran past the end, and also one that moved its cursor backwards,
        // since a negative distance turns into a huge unsigned one.
        if (used > Left())
            ThrowText(FragmentDamagedText);
        At += used;
    }
    std::size_t Size;
    std::size_t At = 0;
    std::vector<char> Bytes;
};

// The material image goes through the length-checked buffer: its capacity
// word sits in the four bytes before the image, which the position took.
void ReadMaterial(CFragmentReader& in, TMat& material)
{
    // Overwrites the four bytes before the cursor. ReadListed has just read the position from
    // them, so nothing still needed is lost; a call without such a preceding Int would destroy
    // other data.
    char* word = in.MutableCursor() - sizeof(std::uint32_t);
    const auto capacity = static_cast<std::uint32_t>(std::min<std::size_t>(in.Left(), UINT32_MAX - 8));
    std::memcpy(word, &capacity, sizeof capacity);
    CByteBuffer buffer(word);
    material.ReadFromBuffer(buffer);
    // The buffer's cursor counts its header too, which lies before the image, so the header is
    // taken off before the reader moves on.
    in.At += buffer.GetCursor() - CByteBuffer::kHeaderSize;
}

// The material is first packed into a buffer of its own, and only the bytes behind that buffer's
// header go into the block. ReadMaterial puts a header word back in front when reading.
void WriteMaterial(CFragmentWriter& out, const TMat& material)
{
    const std::uint32_t size = material.PackedSize();
    CByteBuffer buffer(size);
    material.WriteToBuffer(buffer);
    out.Image(size, [&](char*& at) {
        WriteMemoryBlock(at, buffer.GetData() + CByteBuffer::kHeaderSize, size);
    });
}

// Computes what WriteListed will write and must change together with it: 4 bytes for the count,
// then 4 for the position plus the image of each used record. Two records of 40 and 52 bytes give
// 4 + 44 + 56 = 104.
template <class Record>
std::size_t ListedSize(const TElementList<Record>& list, const std::vector<std::int32_t>& used,
                       auto&& sizeOf)
{
    std::size_t size = 4;
    std::int32_t position = 0;
    for (const Record* record : list)
        if (++position, std::find(used.begin(), used.end(), position) != used.end())
            size += 4 + sizeOf(*record);
    return size;
}

// Used entries in the order of the source list, each with its full-list position.
template <class Record>
void WriteListed(CFragmentWriter& out, const TElementList<Record>& list, const std::vector<std::int32_t>& used,
                 auto&& write)
{
    // The count is taken from the used list before the records are walked, so that list must hold
    // distinct positions that exist in the source list; otherwise the count and the entries would
    // disagree.
    out.Int(static_cast<std::int32_t>(used.size()));
    std::int32_t position = 0;
    for (const Record* record : list)
        if (++position, std::find(used.begin(), used.end(), position) != used.end()) {
            out.Int(position);
            write(*record);
        }
}

template <class Record>
void ReadListed(CFragmentReader& in, std::size_t minImage,
                std::vector<std::pair<std::int32_t, std::unique_ptr<Record>>>& into, auto&& read)
{
    // Each entry takes at least its four-byte position and the smallest image.
    const std::size_t count = in.Count(4 + minImage);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t position = in.Int();
        auto record = std::make_unique<Record>();
        read(*record);
        into.emplace_back(position, std::move(record));
    }
}

// The first matching pair wins, and a reference without a pair comes back unchanged: with the pair
// 3 to 5, 3 becomes 5 and 4 stays 4.
std::int32_t Translate(std::int32_t reference, const std::vector<std::pair<std::int32_t, std::int32_t>>& map)
{
    for (const auto& [from, to] : map)
        if (from == reference)
            return to;
    return reference;
}

// Appends each record unless an equal one is listed; the pair of positions goes into the map.
template <class Record>
void MergeListed(TElementList<Record>& list, std::vector<std::pair<std::int32_t, std::unique_ptr<Record>>>& records,
                 std::vector<std::pair<std::int32_t, std::int32_t>>& map, auto&& equal)
{
    for (auto& [old, record] : records) {
        std::int32_t found = -1;
        std::int32_t i = 0;
        for (const Record* listed : list) {
            // Records appended earlier in this loop are compared too, so two equal records in the
            // fragment end up as one entry of the target list.
            if (listed != nullptr && equal(*listed, *record)) {
                found = i;
                break;
            }
            ++i;
        }
        if (found < 0) {
            // The list takes over ownership of a new record. One that matched stays with the
            // fragment's vector and is destroyed by the clear below.
            list.Append(record.release());
            found = list.GetCount() - 1;
        }
        // The found index is zero-based and references are one-based: a record appended to a list
        // of three gets index 3 and maps to 4.
        map.emplace_back(old, found + 1);
    }
    records.clear();
}

using TPositionMap = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Pairs of old and new one-based positions, filled by MergeListed for each record kind. They must
// be complete before any run or node is translated.
struct TFragmentMaps {
    TPositionMap Materials, Soils, Vibr, Dyn;
};

// Must run once per node: with pairs 1 to 2 and 2 to 3, a second pass would turn an already
// translated 2 into 3.
void TranslateNodeActions(TNode& node, const TFragmentMaps& maps)
{
    for (TElement* element : node.Elements) {
        if (auto* vibr = dynamic_cast<TVibr*>(element))
            vibr->ActionNumber = Translate(vibr->ActionNumber, maps.Vibr);
        else if (auto* dyn = dynamic_cast<TDyn*>(element))
            dyn->ActionNumber = Translate(dyn->ActionNumber, maps.Dyn);
    }
}

// The two parallel lists of a map: old positions and the new ones.
void SplitMap(const TPositionMap& map, std::vector<std::int32_t>& from, std::vector<std::int32_t>& to)
{
    // Appends without clearing, so a caller that reuses its lists has to empty them first.
    for (const auto& [old, now] : map) {
        from.push_back(old);
        to.push_back(now);
    }
}

void TranslateRunReferences(TSuperElement& run, const TFragmentMaps& maps)
{
    std::vector<std::int32_t> from, to;
    SplitMap(maps.Materials, from, to);
    run.RemapMaterialNumbers(from, to);

    // A soil number the block carried no record for keeps its value: it is
    // paired with itself, so the renumbering finds every number it meets.
    from.clear();
    to.clear();
    SplitMap(maps.Soils, from, to);
    int cursor = RestartIteration;
    while (const TGround* soil = run.NextGround(&cursor))
        for (std::int32_t reference : {soil->GrnO, soil->GrnB, soil->GrnZ})
            if (reference > 0 && std::find(from.begin(), from.end(), reference) == from.end()) {
                from.push_back(reference);
                to.push_back(reference);
            }
    run.RemapSoilNumbers(from, to);

    cursor = RestartIteration;
    while (TVibr* vibr = run.NextVibr(&cursor))
        vibr->ActionNumber = Translate(vibr->ActionNumber, maps.Vibr);
    cursor = RestartIteration;
    while (TDyn* dyn = run.NextDyn(&cursor))
        dyn->ActionNumber = Translate(dyn->ActionNumber, maps.Dyn);
}

// Takes the first tee in element order, or null when the node has none; the tee still belongs to
// the node.
TTroinik* FirstTee(const TNode& node)
{
    for (TElement* element : node.Elements)
        if (auto* tee = dynamic_cast<TTroinik*>(element))
            return tee;
    return nullptr;
}

} // namespace

std::vector<char> WritePipelineFragment(const TPipeline& source, const std::vector<TSuperElement*>& runs,
                                        std::int32_t baseNode)
{
    // End nodes without repeats: two runs 1-2 and 2-3 give nodes 1, 2 and 3. An end number for
    // which the model has no node is skipped.
    std::vector<TNode*> ends;
    for (const TSuperElement* run : runs)
        for (std::int32_t number : {run->GetStartNode(), run->GetEndNode()})
            if (TNode* node = source.FindNode(number); node && std::find(ends.begin(), ends.end(), node) == ends.end())
                ends.push_back(node);

    std::vector<std::int32_t> materials, soils, vibr, dyn;
    source.CollectUsedMaterials(runs, materials);
    source.CollectUsedGroundProps(runs, soils);
    source.CollectUsedVibrAffects(runs, vibr);
    source.CollectUsedDynAffects(runs, dyn);

    // Starts with the release and the base node, four bytes each. The sum has to follow the writes
    // below step by step, because the writer refuses an image that does not fit in it.
    std::size_t size = 8;
    size += ListedSize(source.Materials, materials, [](const TMat& m) { return std::size_t{m.PackedSize()}; });
    size += ListedSize(source.GroundPropsList, soils, [](const TGroundProps& g) { return std::size_t(g.GetDataSize()); });
    size += ListedSize(source.VibrAffects, vibr, [](const TVibrAffect& a) { return std::size_t(a.GetDataSize()); });
    size += ListedSize(source.DynAffects, dyn, [](const TDynAffect& a) { return std::size_t(a.GetDataSize()); });
    size += 4;
    for (const TSuperElement* run : runs)
        size += static_cast<std::size_t>(run->GetDataSize());
    size += 4;
    for (const TNode* node : ends)
        size += static_cast<std::size_t>(node->GetDataSize());

    CFragmentWriter out(size);
    // The release comes first so that the reader can turn down an earlier block before
    // interpreting anything else in it.
    out.Int(FragmentRelease);
    out.Int(baseNode);
    WriteListed(out, source.Materials, materials, [&](const TMat& m) { WriteMaterial(out, m); });
    WriteListed(out, source.GroundPropsList, soils, [&](const TGroundProps& g) {
        out.Image(static_cast<std::size_t>(g.GetDataSize()), [&](char*& at) { g.SaveToBuffer(at); });
    });
    WriteListed(out, source.VibrAffects, vibr, [&](const TVibrAffect& a) {
        out.Image(static_cast<std::size_t>(a.GetDataSize()), [&](char*& at) { a.SaveToBuffer(at); });
    });
    WriteListed(out, source.DynAffects, dyn, [&](const TDynAffect& a) {
        out.Image(static_cast<std::size_t>(a.GetDataSize()), [&](char*& at) { a.SaveToBuffer(at); });
    });
    out.Int(static_cast<std::int32_t>(runs.size()));
    for (const TSuperElement* run : runs)
        out.Image(static_cast<std::size_t>(run->GetDataSize()), [&](char*& at) { run->SaveToBuffer(at); });
    out.Int(static_cast<std::int32_t>(ends.size()));
    for (const TNode* node : ends)
        out.Image(static_cast<std::size_t>(node->GetDataSize()), [&](char*& at) { node->SaveToBuffer(at); });
    return out.Take();
}

TFragmentRead ReadPipelineFragment(const void* data, std::size_t size, TPipeline& target, TPipelineFragment& out,
                                   std::string& error)
{
    // The caller's fragment is emptied at once and filled only at the end from a local one, so
    // after a failure it holds nothing half read.
    out = TPipelineFragment();
    TPipelineFragment read;
    CFragmentReader in(data, size);
    // No record reader inside may read past the bytes given.
    const CMemoryReadLimit limit(in.Bytes.data(), size);
    try {
        read.Version = in.Int();
        // Only lower numbers are refused here; a higher one is read in the present layout.
        if (read.Version < FragmentRelease) {
            error = FragmentEarlierReleaseText;
            return TFragmentRead::EarlierRelease;
        }
        read.BaseNode = in.Int();
        ReadListed(in, MinMaterialImage, read.Materials, [&](TMat& m) { ReadMaterial(in, m); });
        ReadListed(in, MinSoilImage, read.Soils, [&](TGroundProps& g) {
            in.Image([&](const char*& at, std::size_t left) { g.LoadFromBuffer(at, left); });
        });
        ReadListed(in, MinActionImage, read.VibrActions, [&](TVibrAffect& a) {
            in.Image([&](const char*& at, std::size_t left) { a.LoadFromBuffer(at, left); });
        });
        ReadListed(in, MinActionImage, read.DynActions, [&](TDynAffect& a) {
            in.Image([&](const char*& at, std::size_t left) { a.LoadFromBuffer(at, left); });
        });
        const std::size_t runCount = in.Count(MinRunImage);
        for (std::size_t i = 0; i < runCount; ++i) {
            // The run is given the target as its pipeline but is not entered in it; until the
            // paste it belongs to the fragment.
            auto run = std::make_unique<TSuperElement>(&target);
            in.Image([&](const char*& at, std::size_t left) { run->LoadFromBuffer(at, left); });
            // Every run has its two ends at least.
            if (run->GetSectionCount() < 2)
                ThrowText(FragmentDamagedText);
            run->SetSegmentsSelected(false);
            read.Runs.push_back(std::move(run));
        }
        const std::size_t nodeCount = in.Count(MinNodeImage);
        for (std::size_t i = 0; i < nodeCount; ++i) {
            auto node = std::make_unique<TNode>(&target);
            in.Image([&](const char*& at, std::size_t left) { node->LoadFromBuffer(at, left); });
            node->AttachElements();
            read.Nodes.push_back(std::move(node));
        }
    } catch (const CTextError&) {
        // Whatever text a reader threw, the caller gets the damaged-block text. Exceptions of
        // other types pass through.
        error = FragmentDamagedText;
        return TFragmentRead::Damaged;
    }
    out = std::move(read);
    return TFragmentRead::Read;
}

// Takes the runs, nodes and new records over into the target and leaves the fragment's lists
// empty, so a fragment can be pasted once. The steps build on one another: merged lists give the
// maps, runs go in before nodes, and the tee is placed last, when the junction's runs are in the
// model.
void PastePipelineFragment(TPipeline& target, TPipelineFragment& fragment, const TFragmentPlacement& placement,
                           TUndoRecord& undo)
{
    // The renumbering below adds the model's largest node number to the
    // fragment's: refused before anything changes when that leaves the range.
    std::int64_t largest = 0;
    for (const auto& run : fragment.Runs)
        largest = std::max<std::int64_t>({largest, run->GetStartNode(), run->GetEndNode()});
    for (const auto& node : fragment.Nodes)
        largest = std::max<std::int64_t>(largest, node->GetNumber());
    // The sum is formed in 64 bits, so it cannot overflow itself: 2147483000 + 1000 is above
    // 2147483647 and is refused.
    if (largest + target.GetMaxNodeNumber() > INT32_MAX)
        ThrowText(FragmentNodeRangeText);

    TFragmentMaps maps;
    MergeListed(target.Materials, fragment.Materials, maps.Materials,
                [](const TMat& a, const TMat& b) { return !a.Differs(b); });
    MergeListed(target.GroundPropsList, fragment.Soils, maps.Soils,
                [](const TGroundProps& a, const TGroundProps& b) { return a.Equals(b); });
    MergeListed(target.VibrAffects, fragment.VibrActions, maps.Vibr,
                [](const TVibrAffect& a, const TVibrAffect& b) { return a.Equals(b); });
    MergeListed(target.DynAffects, fragment.DynActions, maps.Dyn,
                [](const TDynAffect& a, const TDynAffect& b) { return a.Equals(b); });

    const std::int32_t base = fragment.BaseNode;
    // The tee template: the first tee of the base node. One that carries its
    // own branch sizes (type 2) leaves the node; another stays on it unless
    // the node is dropped below.
    TTroinik* tee = nullptr;
    TNode* teeNode = nullptr;
    std::unique_ptr<TTroinik> ownedTee;
    for (auto& node : fragment.Nodes)
        if (node->GetNumber() == base)
            if (TTroinik* found = FirstTee(*node)) {
                tee = found;
                teeNode = node.get();
                if (found->Type == 2) {
                    node->Elements.Remove(found);
                    // Once off the node, the tee has no other owner, so ownedTee holds it until
                    // the function ends.
                    ownedTee.reset(found);
                    teeNode = nullptr;
                }
                break;
            }

    // Plain pointers for the searches and transforms; the fragment still owns the runs until the
    // release further down.
    std::vector<TSuperElement*> pasted;
    for (auto& run : fragment.Runs)
        pasted.push_back(run.get());
    const TSection* baseSection = TPipeline::FindRunEndSection(base, pasted);
    const CVector3D basePoint = baseSection ? baseSection->Coordinates : CVector3D();
    // Moves the base point onto the insertion point: from (4, 0, 0) to (10, 0, 0) the shift is (6,
    // 0, 0). The transforms below turn or mirror about the same base point, which leaves it in
    // place, so the shift remains right after them.
    const CVector3D shift = placement.InsertionPoint - basePoint;

    target.SetExternalNodeCount(0x7FFFFFFF, &undo);
    for (TSuperElement* run : pasted) {
        if (placement.Transform == 1)
            run->RotateAbout(basePoint, placement.Angles[0], placement.Angles[1], placement.Angles[2], nullptr);
        else if (placement.Transform == 2)
            run->ReflectAbout(basePoint, placement.Normal[0], placement.Normal[1], placement.Normal[2], nullptr);
    }

    // Read once, before any run is added; taken inside the loop it would grow with each pasted
    // run, and ends that share a node would get different numbers.
    const std::int32_t offset = target.GetMaxNodeNumber();
    const bool connect = placement.InsertionNode != 0 && !placement.Break;
    const bool merge = placement.InsertionNode != 0 && placement.Merge;
    // With a largest number of 40, base node 3 and insertion node 12, node 3 becomes 12 and node 5
    // becomes 45. With Break set, node 3 becomes 43 like the others.
    auto renumber = [&](std::int32_t number) {
        return connect && number == base ? placement.InsertionNode : number + offset;
    };

    for (auto& owned : fragment.Runs) {
        TSuperElement* run = owned.release();
        // Only the first section is shifted here; the geometry update has to follow before the
        // merge below looks up nodes at both run ends.
        run->GetSection(0)->Coordinates = run->GetSection(0)->Coordinates + shift;
        run->UpdateGeometry();
        undo.AddObjectAdded(run, UndoAllFlags);
        target.AppendRun(run);
        run->SetPipeline(&target);
        TranslateRunReferences(*run, maps);
        // The pasted tee's stub sizes would not fit the target's junction.
        if (tee != nullptr && tee->Type == 2 && (run->GetStartNode() == base || run->GetEndNode() == base))
            run->MergeEndSegment(base);
        run->SetStartNode(renumber(run->GetStartNode()));
        run->SetEndNode(renumber(run->GetEndNode()));
        if (merge) {
            const std::int32_t last = run->GetSectionCount() - 1;
            // An end already joined to the insertion node is left alone. Any other end takes the
            // number of a node found within 0.01 of it; a result of 0 means none and keeps the
            // renumbered value.
            if (run->GetStartNode() != placement.InsertionNode)
                if (std::int32_t at = target.FindNodeAtPoint(run->GetSection(0)->Coordinates, 0.01f))
                    run->SetStartNode(at);
            if (run->GetEndNode() != placement.InsertionNode)
                if (std::int32_t at = target.FindNodeAtPoint(run->GetSection(last)->Coordinates, 0.01f))
                    run->SetEndNode(at);
        }
    }
    fragment.Runs.clear();

    // Rescues the tee template from a node about to be dropped or stripped. Nodes that are not
    // released are destroyed when the fragment's list is cleared, and the tee would go with them
    // while PlaceTee still needs it.
    auto keepTee = [&](TNode& dropped) {
        if (&dropped == teeNode) {
            dropped.Elements.Remove(tee);
            ownedTee.reset(tee);
            teeNode = nullptr;
        }
    };
    for (auto& node : fragment.Nodes) {
        const std::int32_t number = renumber(node->GetNumber());
        // The number is already taken when the base node was joined to an existing insertion node,
        // for example. The target's node stays, and the fragment's node is not added.
        if (target.FindNode(number) != nullptr) {
            keepTee(*node);
            continue;
        }
        // Merging may have taken every run end of the node elsewhere: its
        // loads stay with it, but a tee needs runs to join.
        if (merge && target.CountRunEnds(number) == 0)
            keepTee(*node);
        // From here the target owns the node. It is numbered and its actions translated before it
        // is entered.
        TNode* added = node.release();
        added->SetNumber(number);
        TranslateNodeActions(*added, maps);
        undo.AddObjectAdded(added, UndoAllFlags);
        target.AppendNode(added);
        added->AttachElements();
    }
    fragment.Nodes.clear();

    // The junction test reads the node index of the runs as they now stand.
    if (tee != nullptr)
        target.ProcessRuns(nullptr);
    // The tee pointer is still valid: the tee sits either on a node added above or in ownedTee. It
    // is placed only at a given insertion node, and only when FindTeeRunsAtNode answers 0.
    if (tee && placement.InsertionNode != 0 && target.FindTeeRunsAtNode(placement.InsertionNode, nullptr, nullptr) == 0)
        target.PlaceTee(placement.InsertionNode, tee, &undo);
    target.RenumberRuns();
}
