/*
 * Keeps the records of one ANSYS model in two storage schemes and hands out references to them.
 * Nodes, elements and element types sit in arrays where the slot follows from the number.
 * Materials, sections, real sets, constraints and forces are appended to lists and found through
 * hash indexes of raw pointers. The lists own the records, so an index must be cleared or rebuilt
 * together with its list. PackNodeNumbers finally closes the gaps in node numbering and carries
 * the new numbers into the records that name nodes.
 */
#include "AnsysModel.h"

#include <algorithm>

#include "ProgressCallback.h"
#include "TextError.h"

// The order must match EAnsysProperty, because one subscript picks both the label here and the
// value in CAnsysMaterial::property.
const char* const AnsysPropertyLabels[kAnsysPropertyCount] = {"EX",   "EY",   "EZ",   "NUXY", "NUYZ", "NUXZ",
                                                              "ALPX", "ALPY", "ALPZ", "PRXY", "PRYZ", "PRXZ",
                                                              "GXY",  "GYZ",  "GXZ",  "DENS"};

namespace {

template <class T> T& StoreByNumber(std::vector<std::unique_ptr<T>>& array, std::int32_t number, std::unique_ptr<T> record)
{
    // Number 1 goes to slot 0, so number 0 already fails the next test. The subtraction is done in
    // 64 bits so that the smallest int32 cannot overflow.
    const std::int64_t slot = std::int64_t(number) - 1;
    if (slot < 0)
        ThrowText("Отрицательный индекс");
    if (slot >= std::int64_t(array.size()))
        array.resize(std::size_t(slot) + 1);
    if (array[std::size_t(slot)])
        ThrowText("Место занято");
    array[std::size_t(slot)] = std::move(record);
    return *array[std::size_t(slot)];
}

template <class T> void ResetArray(std::vector<std::unique_ptr<T>>& array, std::int32_t n)
{
    // Clearing first destroys the old records; a resize alone would keep those in the first n
    // slots. The new slots hold null, so loops over these arrays test each pointer.
    array.clear();
    array.resize(n > 0 ? std::size_t(n) : 0);
}

template <class T> T* Lookup(const std::unordered_map<std::int32_t, T*>& index, std::int32_t number)
{
    const auto found = index.find(number);
    return found == index.end() ? nullptr : found->second;
}

template <class T> T& Append(std::vector<std::unique_ptr<T>>& list, std::unordered_map<std::int32_t, T*>& index,
                             std::int32_t number, std::unique_ptr<T> record)
{
    list.push_back(std::move(record));
    // emplace does nothing when the number is already indexed, so a duplicate enters the list but
    // lookups keep answering the first record. The raw pointer survives growth of the list, since
    // reallocation moves the unique_ptr and not the record.
    index.emplace(number, list.back().get());
    return *list.back();
}

std::unique_ptr<CAnsysDofValues> NewDofValues(std::int32_t node, float value)
{
    auto record = std::make_unique<CAnsysDofValues>();
    record->node = node;
    for (float& v : record->values)
        v = value;
    return record;
}

} // namespace

void CAnsysModel::Clear()
{
    elementTypes.clear();
    elements.clear();
    nodes.clear();
    sections.clear();
    localSystems.clear();
    materials.clear();
    realSets.clear();
    constraints.clear();
    forces.clear();
    equations.clear();
    couplings.clear();
    components.clear();
    sfeBlocks.clear();
    bfeBlocks.clear();
    bfBlocks.clear();
    sfControls.clear();
    warnings.clear();
    // The indexes point into the lists emptied above; left filled, they would answer destroyed
    // records.
    m_MaterialIndex.clear();
    m_SectionIndex.clear();
    m_RealSetIndex.clear();
    m_ConstraintIndex.clear();
    m_ForceIndex.clear();
}

CAnsysNode& CAnsysModel::StoreNode(std::unique_ptr<CAnsysNode> node)
{
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // the move may empty the pointer first.
    const std::int32_t number = node->number;
    return StoreByNumber(nodes, number, std::move(node));
}

CAnsysElement& CAnsysModel::StoreElement(std::unique_ptr<CAnsysElement> element)
{
    const std::int32_t number = element->number;
    element->model = this;
    return StoreByNumber(elements, number, std::move(element));
}

CAnsysElementType& CAnsysModel::StoreElementType(std::unique_ptr<CAnsysElementType> type)
{
    const std::int32_t number = type->number;
    return StoreByNumber(elementTypes, number, std::move(type));
}

void CAnsysModel::ResetNodes(std::int32_t n) { ResetArray(nodes, n); }
void CAnsysModel::ResetElements(std::int32_t n) { ResetArray(elements, n); }
void CAnsysModel::ResetElementTypes(std::int32_t n) { ResetArray(elementTypes, n); }

CAnsysMaterial* CAnsysModel::FindMaterial(std::int32_t number) const { return Lookup(m_MaterialIndex, number); }
CAnsysSection* CAnsysModel::FindSection(std::int32_t number) const { return Lookup(m_SectionIndex, number); }
CAnsysRealSet* CAnsysModel::FindRealSet(std::int32_t number) const { return Lookup(m_RealSetIndex, number); }
CAnsysDofValues* CAnsysModel::FindConstraint(std::int32_t node) const { return Lookup(m_ConstraintIndex, node); }
CAnsysDofValues* CAnsysModel::FindForce(std::int32_t node) const { return Lookup(m_ForceIndex, node); }

CAnsysMaterial& CAnsysModel::MaterialFor(std::int32_t number)
{
    if (CAnsysMaterial* found = FindMaterial(number))
        return *found;
    auto material = std::make_unique<CAnsysMaterial>();
    material->number = number;
    return Append(materials, m_MaterialIndex, number, std::move(material));
}

CAnsysDofValues& CAnsysModel::ConstraintFor(std::int32_t node)
{
    if (CAnsysDofValues* found = FindConstraint(node))
        return *found;
    // Starting from kCdbFree keeps a prescribed zero displacement distinct from a direction that
    // was never given. Forces can start from 0, where absent and zero mean the same.
    return Append(constraints, m_ConstraintIndex, node, NewDofValues(node, kCdbFree));
}

CAnsysDofValues& CAnsysModel::ForceFor(std::int32_t node)
{
    if (CAnsysDofValues* found = FindForce(node))
        return *found;
    return Append(forces, m_ForceIndex, node, NewDofValues(node, 0.0f));
}

CAnsysSection& CAnsysModel::AddSection(std::int32_t number)
{
    auto section = std::make_unique<CAnsysSection>();
    section->number = number;
    return Append(sections, m_SectionIndex, number, std::move(section));
}

CAnsysRealSet& CAnsysModel::AddRealSet(std::int32_t number, std::size_t valueCount)
{
    auto set = std::make_unique<CAnsysRealSet>();
    set->number = number;
    set->values.assign(valueCount, 0.0f);
    return Append(realSets, m_RealSetIndex, number, std::move(set));
}

std::int32_t CAnsysModel::PackNodeNumbers()
{
    if (ProgressCallback != nullptr && ProgressCallback(nullptr, "Упаковка нумерации ANSYS", 32767, 0) == 0)
        return 0;
    std::int32_t highest = 0;
    for (const auto& node : nodes)
        if (node)
            highest = std::max(highest, node->number);
    // One entry for each number from 0 to the highest: first a mark that an element names the
    // node, later its new number. Entry 0 stays 0, meaning no node.
    std::vector<std::int32_t> renumber(std::size_t(highest) + 1, 0);
    for (const auto& e : elements)
        if (e)
            for (int k = 0; k < std::clamp(e->nodeCount, 0, 20); ++k) {
                // This check runs before anything is changed, so a throw here leaves the model
                // with its old numbering.
                if (e->nodes[k] > highest)
                    ThrowText("Нарушение диапазона");
                if (e->nodes[k] > 0)
                    renumber[std::size_t(e->nodes[k])] = 1;
            }
    std::int32_t next = 0, unused = 0;
    // With highest 5 and elements naming nodes 2 and 5, renumber[2] becomes 1, renumber[5] becomes
    // 2, and unused ends at 3.
    for (std::int32_t n = 1; n <= highest; ++n)
        if (renumber[std::size_t(n)] != 0)
            renumber[std::size_t(n)] = ++next;
        else
            ++unused;
    // Answers 0 for a number outside the range as well as for a dropped node, so both end up as no
    // node in the records below.
    auto map = [&](std::int32_t n) { return n >= 1 && n <= highest ? renumber[std::size_t(n)] : 0; };
    std::vector<std::unique_ptr<CAnsysNode>> packed;
    // Sized by the numbers that elements name; if such a number has no node record, its new slot
    // stays null.
    packed.resize(std::size_t(next));
    for (auto& node : nodes)
        if (node && map(node->number) != 0) {
            // The old number has to be saved before the next line overwrites it.
            node->packedNumber = node->number;
            node->number = map(node->number);
            packed[std::size_t(node->number) - 1] = std::move(node);
        }
    nodes = std::move(packed);
    for (auto& e : elements)
        if (e)
            for (int k = 0; k < std::clamp(e->nodeCount, 0, 20); ++k)
                e->nodes[k] = map(e->nodes[k]);
    // The keys are node numbers, so the index is rebuilt while the list is renumbered. Constraints
    // on dropped nodes stay in the list with node 0, and only the first of them is indexed under
    // 0.
    m_ConstraintIndex.clear();
    for (auto& d : constraints) {
        d->node = map(d->node);
        m_ConstraintIndex.emplace(d->node, d.get());
    }
    m_ForceIndex.clear();
    for (auto& f : forces) {
        f->node = map(f->node);
        m_ForceIndex.emplace(f->node, f.get());
    }
    for (auto& c : couplings)
        for (std::int32_t& n : c->nodes)
            n = map(n);
    for (auto& eq : equations)
        for (std::int32_t& n : eq->nodes)
            n = map(n);
    return unused;
}
