// The queries, current objects and selections of the model: what the
// command language, the list dialog and the FE view ask and set. The
// selection flag of nodes and elements is their visibility flag, which the
// model files store with each record.
#include <vector>

#include "CaseTables.h"
#include "GridModel.h"

namespace {
// The range of a selection: first 0 and last 0 take every number, last 0
// means first alone.
struct TNumberRange {
    // The initialisers use the parameters, not the members, so the order of the members does not
    // matter. (7, 0) holds 7 alone, (3, 5) holds 3 to 5, and (0, 5) is a plain range from 0 to 5,
    // not the take-all case.
    TNumberRange(int first, int last) : all(first == 0 && last == 0), first(first), last(last == 0 ? first : last) {}
    bool Holds(int n) const { return all || (n >= first && n <= last); }
    bool all;
    int first;
    int last;
};

// Writes the flag; true when it changed.
bool Mark(CStdObject& object, bool flag)
{
    // The old flag has to be read before it is overwritten; afterwards the comparison would give
    // false each time.
    const bool changed = object.IsVisible() != flag;
    object.SetVisible(flag);
    return changed;
}

// The stored numbers in range; first 0 takes every number of 1 or more.
template <class Number>
void MarkByStoredNumber(const CIndexedPtrArray<CBaseFE>& elements, bool flag, int first, int last, Number number)
{
    // Unlike in TNumberRange, first 0 makes last irrelevant: (0, 5) also marks an element whose
    // stored number is 9. An element that stores 0 keeps its flag then.
    const int top = last == 0 ? first : last;
    for (CBaseFE* element : elements) {
        if (element == nullptr)
            continue;
        const int n = number(*element);
        if (first == 0 ? n >= 1 : n >= first && n <= top)
            element->SetVisible(flag);
    }
}

template <class Test>
bool AnyElement(const CIndexedPtrArray<CBaseFE>& elements, Test test)
{
    for (const CBaseFE* element : elements)
        if (element != nullptr && test(*element))
            return true;
    return false;
}
} // namespace

bool CGridModel::HasWinklerFaces() const
{
    return AnyElement(elements, [](const CBaseFE& e) { return e.winklerList != nullptr; });
}

bool CGridModel::HasShellElements() const
{
    return AnyElement(elements, [](const CBaseFE& e) { return e.IsShell(); });
}

bool CGridModel::HasSolidElements() const
{
    return AnyElement(elements, [](const CBaseFE& e) { return e.IsSolid(); });
}

bool CGridModel::HasBeamElements() const
{
    return AnyElement(elements, [](const CBaseFE& e) { return e.IsBeam(); });
}

bool CGridModel::HasFluidElements() const
{
    return AnyElement(elements, [](const CBaseFE& e) { return e.IsFluid(); });
}

CGridComponent* CGridModel::FindComponent(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    // The first match in list order wins. Components are used without a null test, so the list
    // must hold no null entry; one without a name is passed over.
    for (CGridComponent* component : components)
        if (component->GetName() != nullptr && CompareNoCase(component->GetName(), name) == 0)
            return component;
    return nullptr;
}

void CGridModel::SetCurrentMaterial(int number)
{
    currentMaterial = GetMaterial(number);
}

CGridSection* CGridModel::SetCurrentSection(int number)
{
    // The lookup result replaces the old current section even when the number names none, so the
    // member and the return value can both be null.
    currentSection = GetSection(number);
    return currentSection;
}

void CGridModel::SetCurrentLoadVariant(int number)
{
    currentLoadVariant = GetLoadVariant(number);
}

bool CGridModel::SelectAllElements()
{
    // False means that no flag changed, not that something failed; an empty model gives it too.
    return SelectElementsByNumber(true, 0, 0);
}

bool CGridModel::UnselectAllElements()
{
    return SelectElementsByNumber(false, 0, 0);
}

bool CGridModel::InvertElementSelection()
{
    bool any = false;
    for (CBaseFE* element : elements)
        if (element != nullptr) {
            element->SetVisible(!element->IsVisible());
            any = true;
        }
    return any;
}

bool CGridModel::SelectElementsByNumber(bool flag, int first, int last)
{
    const TNumberRange range(first, last);
    bool changed = false;
    // The number of an element is its slot plus 1, hence the index loop. Mark stands before ||
    // because the short circuit would otherwise leave the elements after the first change
    // unmarked.
    for (int i = 0; i < elements.GetCount(); ++i)
        if (CBaseFE* element = elements.GetAt(i); element != nullptr && range.Holds(i + 1))
            changed = Mark(*element, flag) || changed;
    return changed;
}

void CGridModel::SelectElementsByType(bool flag, int first, int last)
{
    MarkByStoredNumber(elements, flag, first, last, [](const CBaseFE& e) { return e.typeNumber; });
}

void CGridModel::SelectElementsBySection(bool flag, int first, int last)
{
    MarkByStoredNumber(elements, flag, first, last, [](const CBaseFE& e) { return e.sectionNumber; });
}

void CGridModel::SelectElementsByMaterial(bool flag, int first, int last)
{
    MarkByStoredNumber(elements, flag, first, last, [](const CBaseFE& e) { return e.materialNumber; });
}

bool CGridModel::SelectElementsOfSelectedNodes(bool flag)
{
    // Node flags are read and element flags written, so the loop does not disturb its own
    // condition; an element shared by two selected nodes just gets the same flag twice. The result
    // is true even when nothing is selected.
    for (CGridNode* node : nodes)
        if (node != nullptr && node->IsVisible())
            for (CBaseFE* element : node->incidentElements)
                element->SetVisible(flag);
    return true;
}

bool CGridModel::SelectNodesByNumber(bool flag, int first, int last)
{
    const TNumberRange range(first, last);
    bool changed = false;
    for (int i = 0; i < nodes.GetCount(); ++i)
        if (CGridNode* node = nodes.GetAt(i); node != nullptr && range.Holds(i + 1))
            changed = Mark(*node, flag) || changed;
    return changed;
}

bool CGridModel::SelectNodesOfSelectedElements(bool flag)
{
    bool changed = false;
    for (CBaseFE* element : elements) {
        if (element == nullptr || !element->IsVisible())
            continue;
        // Numbers for which GetNode finds no node are passed over. With flag false this also
        // clears nodes that are shared with unselected elements.
        for (std::int32_t n : element->nodeNumbers)
            if (CGridNode* node = GetNode(n))
                changed = Mark(*node, flag) || changed;
    }
    return changed;
}

bool CGridModel::SelectNodesOfConstraintEquations(bool flag, int first, int last)
{
    const int top = last == 0 ? first : last;
    bool changed = false;
    for (CConstraintEq* equation : constraintEquations) {
        // First 0 takes all equations, whatever last is. The test uses the number stored in the
        // equation, not its place in the list.
        if (first != 0 && (equation->number < first || equation->number > top))
            continue;
        for (const CConstraintTerm* term : equation->terms) {
            if (term == nullptr)
                continue;
            // A term may already hold its node; if not, the node is looked up by number, and a
            // term that finds none changes nothing.
            CGridNode* node = term->node != nullptr ? term->node : GetNode(term->nodeNumber);
            if (node != nullptr)
                changed = Mark(*node, flag) || changed;
        }
    }
    return changed;
}

bool CGridModel::InvertNodeSelection()
{
    bool any = false;
    for (CGridNode* node : nodes)
        if (node != nullptr) {
            node->SetVisible(!node->IsVisible());
            any = true;
        }
    return any;
}
