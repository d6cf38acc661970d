// The structural edits of the model: deleting and moving nodes, deleting
// element types and elements, swapping node numbers, adding elements and
// element links.
#include <algorithm>
#include <vector>

#include "CaseTables.h"
#include "CodeTables.h"
#include "ElementAttachList.h"
#include "FEElementFactory.h"
#include "GridModel.h"
#include "TextError.h"

namespace {
// The largest number a range names; last 0 means first alone.
int RangeEnd(int first, int last)
{
    return last == 0 ? first : last;
}

bool NamedByEquation(const CGridModel& model, const CGridNode* node)
{
    for (const CConstraintEq* equation : model.constraintEquations)
        for (const CConstraintTerm* term : equation->terms)
            if (term != nullptr &&
                (term->node == node || (term->node == nullptr && term->nodeNumber == node->GetPosition())))
                return true;
    return false;
}

bool NamedByExternal(const CGridModel& model, int number)
{
    for (const CExternalNode* record : model.externalNodes)
        if (record->nodeNumber == number)
            return true;
    return false;
}

void MapNumber(std::int32_t& value, const std::vector<int>& map)
{
    if (value >= 1 && value <= static_cast<int>(map.size()))
        value = map[static_cast<std::size_t>(value - 1)];
}
} // namespace

bool CGridModel::DeleteNodes(int first, int last)
{
    // Every number an element names, whether linked yet or not.
    std::vector<bool> used(static_cast<std::size_t>(nodes.GetCount()), false);
    for (const CBaseFE* element : elements)
        if (element != nullptr)
            for (std::int32_t n : element->nodeNumbers)
                if (n >= 1 && n <= nodes.GetCount())
                    used[static_cast<std::size_t>(n - 1)] = true;
    const int top = RangeEnd(first, last);
    CRingList<CGridNode>* lists[] = {&constrainedNodes, &loadedNodes, &polyharmonicNodes, &springNodes,
                                     &massNodes,        &damperNodes, &supportedNodes};
    for (int i = 0; i < nodes.GetCount(); ++i) {
        CGridNode* node = nodes.GetAt(i);
        const int number = i + 1;
        if (node == nullptr || used[static_cast<std::size_t>(i)] || !node->incidentElements.IsEmpty())
            continue;
        if (first == 0 ? !node->IsVisible() : number < first || number > top)
            continue;
        // A node that an equation or an external record names stays, so that
        // neither refers to a destroyed node.
        if (NamedByEquation(*this, node) || NamedByExternal(*this, number))
            continue;
        nodes.Detach(i);
        for (CRingList<CGridNode>* list : lists)
            list->Remove(node);
        for (CGridComponent* component : components)
            if (component->kind == CGridComponent::kNodes)
                component->members.Remove(node);
        delete node;
    }
    return true;
}

bool CGridModel::MoveNodes(int first, int last, float dx, float dy, float dz)
{
    int from = 1;
    int to = nodes.GetCount();
    if (first != 0) {
        from = first;
        to = RangeEnd(first, last);
    }
    for (int n = from; n <= to; ++n) {
        if (n < 1 || n > nodes.GetCount())
            ThrowText("Нарушение дипазона");
        if (CGridNode* node = nodes.GetAt(n - 1))
            node->coords += CVector3D(dx, dy, dz);
    }
    return LinkAndNumber();
}

int CGridModel::DeleteElementTypes(int first, int last, int step)
{
    const int top = RangeEnd(first, last);
    if (top < first)
        return 0;
    step = std::max(step, 1);
    int deleted = 0;
    for (long long p = first; p < static_cast<long long>(top) + 1; p += step) {
        if (p < 1 || p > elementTypes.GetCount())
            ThrowText("Нарушение дипазона");
        CElementType* type = elementTypes.GetAt(static_cast<int>(p) - 1);
        if (type == nullptr)
            continue;
        const bool inUse = std::any_of(elements.begin(), elements.end(), [type](const CBaseFE* element) {
            return element != nullptr && element->GetElementType() == type;
        });
        if (inUse)
            continue;
        elementTypes.Detach(static_cast<int>(p) - 1);
        if (currentElementType == type)
            currentElementType = nullptr;
        delete type;
        ++deleted;
    }
    return deleted;
}

void CGridModel::UnlinkElement(CBaseFE* element)
{
    linkedElements.Remove(element);
    for (CGridNode* node : element->nodePointers)
        if (node != nullptr)
            node->RemoveIncidentElement(element);
    for (std::int32_t n : element->nodeNumbers)
        if (CGridNode* node = GetNode(n))
            node->RemoveIncidentElement(element);
    for (CGridComponent* component : components)
        if (component->kind == CGridComponent::kElements)
            component->members.Remove(element);
}

bool CGridModel::DeleteElements(int first, int last)
{
    auto remove = [this](int slot) {
        CBaseFE* element = elements.Detach(slot);
        UnlinkElement(element);
        delete element;
    };
    try {
        if (first == 0) {
            for (int i = 0; i < elements.GetCount(); ++i)
                if (CBaseFE* element = elements.GetAt(i); element != nullptr && element->IsVisible())
                    remove(i);
        } else {
            for (int n = first; n <= RangeEnd(first, last); ++n) {
                if (n < 1 || n > elements.GetCount())
                    ThrowText("Нарушение дипазона");
                if (elements.GetAt(n - 1) != nullptr)
                    remove(n - 1);
            }
        }
    } catch (...) {
        // What was deleted before the fault is gone: close the table up all
        // the same, so that no number is left naming an empty slot.
        CompactElements();
        throw;
    }
    CompactElements();
    return true;
}

bool CGridModel::SwapNodeNumbers(const int* firsts, const int* seconds, int count)
{
    // Every pair is checked before anything moves, so that a bad pair leaves
    // slots and stored numbers agreeing.
    int size = nodes.GetCount();
    for (int i = 0; i < count; ++i) {
        const int a = firsts[i], b = seconds[i];
        if (a < 1 || b < 1 || a > kMaxGrownTableSize || b > kMaxGrownTableSize)
            ThrowText("Нарушение дипазона");
        size = std::max({size, a, b});
    }
    // origin[s]: the slot whose contents end in slot s.
    std::vector<int> origin(static_cast<std::size_t>(size));
    for (int s = 0; s < size; ++s)
        origin[static_cast<std::size_t>(s)] = s + 1;
    for (int i = 0; i < count; ++i)
        std::swap(origin[static_cast<std::size_t>(firsts[i] - 1)], origin[static_cast<std::size_t>(seconds[i] - 1)]);
    std::vector<int> map(static_cast<std::size_t>(size));
    for (int s = 0; s < size; ++s)
        map[static_cast<std::size_t>(origin[static_cast<std::size_t>(s)] - 1)] = s + 1;
    RenumberNodesBy(map);
    return true;
}

void CGridModel::RenumberNodesBy(const std::vector<int>& map)
{
    const int size = static_cast<int>(map.size());
    std::vector<CGridNode*> taken(static_cast<std::size_t>(size), nullptr);
    for (int s = 0; s < nodes.GetCount() && s < size; ++s)
        taken[static_cast<std::size_t>(s)] = nodes.Detach(s);
    if (nodes.GetCount() < size)
        nodes.SetCount(size);
    for (int s = 0; s < size; ++s)
        if (CGridNode* node = taken[static_cast<std::size_t>(s)]) {
            const int to = map[static_cast<std::size_t>(s)];
            node->SetPosition(to);
            nodes.SetAt(to - 1, node);
        }
    for (CBaseFE* element : elements)
        if (element != nullptr)
            for (std::int32_t& n : element->nodeNumbers)
                MapNumber(n, map);
    for (CRenumberGroup* group : renumberGroups) {
        MapNumber(group->key, map);
        for (std::int32_t* member : group->numbers)
            MapNumber(*member, map);
    }
    for (CExternalNode* record : externalNodes)
        MapNumber(record->nodeNumber, map);
    for (CConstraintEq* equation : constraintEquations)
        for (CConstraintTerm* term : equation->terms)
            if (term != nullptr) {
                if (term->node != nullptr)
                    term->nodeNumber = term->node->GetPosition();
                else
                    MapNumber(term->nodeNumber, map);
            }
}

CBaseFE* CGridModel::AddElementByNodes(const int* numbers, int count)
{
    if (currentElementType == nullptr)
        return nullptr;
    CBaseFE* element = CreateElementByCode(currentElementType->code);
    if (element == nullptr)
        return nullptr;
    const int slot = AddElement(element) - 1;
    element->SetElementType(currentElementType);
    element->SetMaterial(currentMaterial);
    element->SetSection(currentSection);
    const int n = element->GetNodeCount();
    element->nodeNumbers.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n && i < count; ++i)
        element->nodeNumbers[static_cast<std::size_t>(i)] = numbers[i];
    try {
        element->Prepare();
    } catch (const CTextError&) {
        // A number that names no node: the element is not made, so that the
        // model still links.
        UnlinkElement(element);
        elements.SetCount(slot);
        return nullptr;
    }
    return element;
}

void CGridModel::AddElementLink(int number, int key, const char* kind)
{
    if (number < 1 || number > elements.GetCount())
        ThrowText("Нарушение дипазона");
    CBaseFE* element = elements.GetAt(number - 1);
    if (element == nullptr)
        return;
    if (element->linkList == nullptr) {
        element->linkList = new CElementAttachList(element);
        linkedElements.Append(element);
    }
    CElementLink* link = element->linkList->GetOrAddLink(key);
    switch (MatchTextNoCase(kind, "R", "E", "RE", "ER")) {
    case 1:
        link->AddFlags(CElementLink::kRigid);
        break;
    case 2:
        link->AddFlags(CElementLink::kElastic);
        break;
    case 3:
    case 4:
        link->AddFlags(CElementLink::kRigid | CElementLink::kElastic);
        break;
    default:
        break;
    }
}
