// Linking a model whose objects refer to each other by number, its DOF
// numbering and the renumbering operations.
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "GridModel.h"
#include "ProgressCallback.h"
#include "TextError.h"

namespace {

// At most ten reports a phase; none for fewer than ten items.
class PhaseProgress {
public:
    PhaseProgress(const char* text, int total)
        : text(text), total(total), step(total >= 10 ? total / 10 : 0)
    {
    }
    // False when the user asked to stop before item k (1-based).
    bool Before(int k) const
    {
        if (step == 0 || ProgressCallback == nullptr || k % step != 0)
            return true;
        char line[128];
        std::snprintf(line, sizeof line, text, k, total);
        return ProgressCallback(nullptr, line, total, k) != 0;
    }

private:
    const char* text;
    int total;
    int step;
};

template <class T>
int PresentCount(const CIndexedPtrArray<T>& table)
{
    int n = 0;
    for (T* object : table)
        if (object != nullptr)
            ++n;
    return n;
}

std::mt19937& ShuffleEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// The new number of an old one through a map of slots; -1 outside the map.
int Mapped(const std::vector<int>& map, int number)
{
    return number >= 1 && number <= static_cast<int>(map.size()) ? map[static_cast<std::size_t>(number - 1)] : -1;
}

// Renumbering groups follow their nodes; a member that lost its node is
// dropped, and so is a group whose own node or every member went.
void MapRenumberGroups(CRingList<CRenumberGroup>& groups, const std::vector<int>& map)
{
    std::vector<CRenumberGroup*> all(groups.begin(), groups.end());
    for (CRenumberGroup* group : all) {
        std::vector<std::int32_t*> members(group->numbers.begin(), group->numbers.end());
        for (std::int32_t* member : members) {
            const int to = Mapped(map, *member);
            if (to > 0) {
                *member = to;
            } else {
                group->numbers.Remove(member);
                delete member;
            }
        }
        group->key = Mapped(map, group->key);
        if (group->key <= 0 || group->numbers.IsEmpty()) {
            groups.Remove(group);
            delete group;
        }
    }
}

void MapExternalNodes(CRingList<CExternalNode>& externals, const std::vector<int>& map)
{
    std::vector<CExternalNode*> all(externals.begin(), externals.end());
    for (CExternalNode* record : all) {
        const int to = Mapped(map, record->nodeNumber);
        if (to > 0) {
            record->nodeNumber = to;
        } else {
            externals.Remove(record);
            delete record;
        }
    }
}

void MapElementNodes(const CIndexedPtrArray<CBaseFE>& elements, const std::vector<int>& map)
{
    for (CBaseFE* element : elements)
        if (element != nullptr)
            for (std::int32_t& n : element->nodeNumbers)
                n = Mapped(map, n);
}

// The marked slots of a map get 1, 2, ... in slot order.
void NumberMarked(std::vector<int>& map, int marked)
{
    int next = 0;
    for (int& entry : map)
        if (entry == marked)
            entry = ++next;
}

} // namespace

void CGridModel::SeedShuffle(std::uint32_t seed)
{
    ShuffleEngine().seed(seed);
}

bool CGridModel::LinkAndNumber()
{
    const PhaseProgress nodePhase("Обработка узлов (%d из %d)", PresentCount(nodes));
    int serial = 0;
    int dof = 1;
    int k = 0;
    for (CGridNode* node : nodes) {
        if (node == nullptr)
            continue;
        if (!nodePhase.Before(++k))
            return false;
        node->incidentElements.Clear();
        node->neighbours.Clear();
        node->serial = serial;
        if (node->GetNodeType() == nullptr && node->nodeTypeNumber != 0) {
            CNodeType* type = GetNodeType(node->nodeTypeNumber);
            if (node->nodeTypeNumber < 1 || node->nodeTypeNumber > nodeTypes.GetCount() || type == nullptr)
                ThrowText("Нарушение дипазона");
            node->SetNodeType(type);
        }
        ++serial;
        node->firstDof = dof;
        dof += node->dofCount;
    }

    const PhaseProgress elementPhase("Обработка элементов (%d из %d)", PresentCount(elements));
    k = 0;
    for (CBaseFE* element : elements) {
        if (element == nullptr)
            continue;
        if (!elementPhase.Before(++k))
            return false;
        element->model = this;
        // A number naming no object leaves no pointer but is kept, so the
        // element is written back as it was read.
        const std::int32_t materialNumber = element->materialNumber;
        element->SetMaterial(GetMaterial(materialNumber));
        element->materialNumber = materialNumber;
        const std::int32_t sectionNumber = element->sectionNumber;
        element->SetSection(GetSection(sectionNumber));
        element->sectionNumber = sectionNumber;
        if (element->GetElementType() == nullptr && GetElementType(element->typeNumber) != nullptr)
            element->SetElementType(GetElementType(element->typeNumber));
        element->Prepare();
    }

    const PhaseProgress edgePhase("Обработка рёбер (%d из %d)", PresentCount(nodes));
    CRingList<CGridNode> scratch;
    k = 0;
    for (CGridNode* node : nodes) {
        if (node == nullptr)
            continue;
        if (!edgePhase.Before(++k))
            return false;
        // Each element empties the list it fills, so its nodes are merged
        // before the next element runs.
        for (CBaseFE* element : node->incidentElements) {
            scratch.Clear();
            element->CollectAdjacentNodes(node, scratch);
            for (CGridNode* other : scratch)
                if (!node->neighbours.Contains(other))
                    node->neighbours.Append(other);
        }
    }
    scratch.Clear();

    if (ProgressCallback != nullptr && ProgressCallback(nullptr, "Обработка компонент", 100, 100) == 0)
        return false;
    for (CGridComponent* component : components) {
        component->model = this;
        component->ResolveMembers();
    }
    return true;
}

int CGridModel::CompactNodes()
{
    const int before = nodes.GetCount();
    std::vector<int> map(static_cast<std::size_t>(before), -1);
    // Checked before anything changes, so a bad element leaves the model whole.
    for (CBaseFE* element : elements)
        if (element != nullptr)
            for (std::int32_t n : element->nodeNumbers)
                if (n < 1 || n > before)
                    ThrowText("Нарушение дипазона");
    for (CBaseFE* element : elements)
        if (element != nullptr)
            for (std::int32_t n : element->nodeNumbers)
                map[static_cast<std::size_t>(n - 1)] = 0;
    NumberMarked(map, 0);
    const int used = static_cast<int>(std::count_if(map.begin(), map.end(), [](int m) { return m > 0; }));

    std::vector<CConstraintEq*> equations(constraintEquations.begin(), constraintEquations.end());
    int equationNumber = 0;
    for (CConstraintEq* equation : equations) {
        bool lost = false;
        for (CConstraintTerm* term : equation->terms) {
            if (term == nullptr)
                continue;
            const int number = term->node != nullptr ? term->node->GetPosition() : term->nodeNumber;
            const int to = Mapped(map, number);
            if (to <= 0)
                lost = true;
            else
                term->nodeNumber = to;
        }
        if (lost) {
            constraintEquations.Remove(equation);
            delete equation;
        } else {
            equation->number = ++equationNumber;
        }
    }

    CRingList<CGridNode>* lists[] = {&constrainedNodes, &loadedNodes, &polyharmonicNodes, &springNodes,
                                     &massNodes,        &damperNodes, &supportedNodes};
    for (int slot = 0; slot < before; ++slot) {
        CGridNode* node = nodes.GetAt(slot);
        if (node == nullptr)
            continue;
        const int to = map[static_cast<std::size_t>(slot)];
        if (to > 0) {
            node->SetPosition(to);
            continue;
        }
        for (CRingList<CGridNode>* list : lists)
            list->Remove(node);
        for (CGridComponent* component : components)
            component->members.Remove(node);
        delete nodes.Detach(slot);
    }
    nodes.CloseUp();
    MapElementNodes(elements, map);
    MapRenumberGroups(renumberGroups, map);
    MapExternalNodes(externalNodes, map);
    return before - used;
}

int CGridModel::CompactElements()
{
    int largest = 0;
    int present = 0;
    for (CBaseFE* element : elements)
        if (element != nullptr) {
            largest = std::max(largest, static_cast<int>(element->GetPosition()));
            ++present;
        }
    int next = 0;
    for (CBaseFE* element : elements)
        if (element != nullptr)
            element->SetPosition(++next);
    elements.CloseUp();
    return largest - present;
}

int CGridModel::CompactMaterials()
{
    const int count = materials.GetCount();
    std::vector<int> map(static_cast<std::size_t>(count), 0);
    for (CBaseFE* element : elements)
        if (element != nullptr && element->materialNumber >= 1 && element->materialNumber <= count)
            map[static_cast<std::size_t>(element->materialNumber - 1)] = 1;
    NumberMarked(map, 1);
    const int used = static_cast<int>(std::count_if(map.begin(), map.end(), [](int m) { return m > 0; }));

    std::vector<CMaterial*> taken(static_cast<std::size_t>(count), nullptr);
    for (int slot = 0; slot < count; ++slot)
        taken[static_cast<std::size_t>(slot)] = materials.Detach(slot);
    for (CMaterial* material : taken) {
        if (material == nullptr)
            continue;
        const int to = Mapped(map, material->GetPosition());
        if (to > 0 && materials.GetAt(to - 1) == nullptr) {
            material->SetPosition(to);
            materials.SetAt(to - 1, material);
        } else {
            if (currentMaterial == material)
                currentMaterial = nullptr;
            delete material;
        }
    }
    for (CBaseFE* element : elements)
        if (element != nullptr && element->materialNumber >= 1 && element->materialNumber <= count) {
            element->materialNumber = Mapped(map, element->materialNumber);
            if (element->GetMaterial() != nullptr)
                element->SetMaterial(GetMaterial(element->materialNumber));
        }
    materials.CloseUp();
    return count - used;
}

int CGridModel::CompactElementTypes()
{
    const int count = elementTypes.GetCount();
    std::vector<int> map(static_cast<std::size_t>(count), 0);
    for (CBaseFE* element : elements) {
        CElementType* type = element != nullptr ? element->GetElementType() : nullptr;
        if (type != nullptr && type->typeNumber >= 1 && type->typeNumber <= count)
            map[static_cast<std::size_t>(type->typeNumber - 1)] = 1;
    }
    NumberMarked(map, 1);
    const int used = static_cast<int>(std::count_if(map.begin(), map.end(), [](int m) { return m > 0; }));

    std::vector<CElementType*> taken(static_cast<std::size_t>(count), nullptr);
    for (int slot = 0; slot < count; ++slot)
        taken[static_cast<std::size_t>(slot)] = elementTypes.Detach(slot);
    for (CElementType* type : taken) {
        if (type == nullptr)
            continue;
        const int to = Mapped(map, type->typeNumber);
        if (to > 0 && elementTypes.GetAt(to - 1) == nullptr) {
            type->typeNumber = to;
            elementTypes.SetAt(to - 1, type);
        } else {
            if (currentElementType == type)
                currentElementType = nullptr;
            delete type;
        }
    }
    elementTypes.CloseUp();
    return count - used;
}

void CGridModel::ShuffleNodeNumbers(TMessageCallback message)
{
    // Empty slots would break "slot i holds node i + 1" after the sort.
    nodes.CloseUp();
    const int present = nodes.GetCount();
    std::vector<int> numbers(static_cast<std::size_t>(present));
    for (int i = 0; i < present; ++i)
        numbers[static_cast<std::size_t>(i)] = i + 1;
    std::vector<int> map(static_cast<std::size_t>(MaxNodeNumber()), 0);
    std::shuffle(numbers.begin(), numbers.end(), ShuffleEngine());
    for (int i = 0; i < present; ++i) {
        const int old = nodes.GetAt(i)->GetPosition();
        if (old >= 1)
            map[static_cast<std::size_t>(old - 1)] = numbers[static_cast<std::size_t>(i)];
    }
    if (message != nullptr) {
        message("Перемешивание нумерации суперэлемента");
        message("\tПодготовка данных");
        message("\tПеренумерация КЭМ");
    }
    std::vector<CGridNode*> sorted(static_cast<std::size_t>(present));
    for (int i = 0; i < present; ++i) {
        CGridNode* node = nodes.Detach(i);
        node->SetPosition(numbers[static_cast<std::size_t>(i)]);
        sorted[static_cast<std::size_t>(node->GetPosition() - 1)] = node;
    }
    for (int i = 0; i < present; ++i)
        nodes.SetAt(i, sorted[static_cast<std::size_t>(i)]);
    MapElementNodes(elements, map);
    MapRenumberGroups(renumberGroups, map);
    MapExternalNodes(externalNodes, map);
}
