/*
 * Manages what a node owns and how the model finds it. The six-value data share one path: Record
 * picks the member pointer, ModelList the matching list of the model, and GetOrAdd and Remove
 * change both together, so that a node with a model is listed while it carries the datum. Loads by
 * variant lie in load sets, where variant v takes slot v-1. Queries about display, shells and
 * results go through the incident elements, which the node does not own.
 */
#include "GridNode.h"

#include <cfloat>

#include "BaseFE.h"
#include "GridModel.h"
#include "NodeType.h"
#include "ShowFE.h"
#include "TextError.h"

CGridNode::~CGridNode()
{
    // Elements and neighbours are merely referred to, so their lists are emptied; the records that
    // follow belong to the node and are deleted.
    incidentElements.Clear();
    neighbours.Clear();
    delete constraints;
    delete stiffnesses;
    delete masses;
    delete dampers;
    delete supports;
    delete forces;
    delete polyharmonicLoad;
}

CGridNode* CGridNode::Clone() const
{
    // The copy has no model, so data added to it enter no model list.
    auto* copy = new CGridNode(nullptr);
    copy->Assign(*this);
    return copy;
}

void CGridNode::Assign(const CGridNode& other)
{
    SetPosition(other.GetPosition());
    SetNumber(other.GetNumber());
    // Taken through the getter, so a number held by the other's type object is carried over. The
    // type pointer itself is not copied, and a type already set here still decides what
    // GetNodeTypeNumber answers.
    nodeTypeNumber = other.GetNodeTypeNumber();
    meshCode = other.meshCode;
    hasSecondPosition = other.hasSecondPosition;
    coords = other.coords;
    secondPosition = other.secondPosition;
}

bool CGridNode::IsShownIn(const TOpenGLView* view) const
{
    // A node without elements counts as not shown.
    for (const CBaseFE* element : incidentElements)
        if (element->IsShownIn(view))
            return true;
    return false;
}

void CGridNode::SetAltCoords(float x, float y, float z)
{
    secondPosition = CVector3D(x, y, z);
    hasSecondPosition = true;
}

void CGridNode::AverageCoords()
{
    if (!hasSecondPosition)
        return;
    // Positions 0 and 2 on an axis both become 1. With the flag cleared, a second call changes
    // nothing.
    coords = (coords + secondPosition) * 0.5f;
    secondPosition = coords;
    hasSecondPosition = false;
}

void CGridNode::SetNodeType(CNodeType* type)
{
    nodeType = type;
    // Null detaches the type but keeps the last type number and dofCount, so the number can still
    // be asked for.
    if (type != nullptr) {
        nodeTypeNumber = type->typeNumber;
        dofCount = type->GetDofCount();
    }
}

std::int32_t CGridNode::GetNodeTypeNumber() const
{
    // The type object's number goes before the stored one, which may be older.
    return nodeType != nullptr ? nodeType->typeNumber : nodeTypeNumber;
}

// Returns a reference to the member pointer, so GetOrAdd can store a new record through it and
// Remove can reset it to null.
CNodeDofValues*& CGridNode::Record(Datum datum)
{
    switch (datum) {
    case Datum::Constraints:
        return constraints;
    case Datum::Forces:
        return forces;
    case Datum::Stiffnesses:
        return stiffnesses;
    case Datum::Masses:
        return masses;
    case Datum::Dampers:
        return dampers;
    case Datum::Supports:
        break;
    }
    return supports;
}

// Must pair each datum with the same kind of list as Record does with its member. A node outside a
// model has no list.
CRingList<CGridNode>* CGridNode::ModelList(Datum datum) const
{
    if (model == nullptr)
        return nullptr;
    switch (datum) {
    case Datum::Constraints:
        return &model->constrainedNodes;
    case Datum::Forces:
        return &model->loadedNodes;
    case Datum::Stiffnesses:
        return &model->springNodes;
    case Datum::Masses:
        return &model->massNodes;
    case Datum::Dampers:
        return &model->damperNodes;
    case Datum::Supports:
        break;
    }
    return &model->supportedNodes;
}

CNodeDofValues* CGridNode::GetOrAdd(Datum datum)
{
    CNodeDofValues*& record = Record(datum);
    if (record == nullptr) {
        // Constraints and supports start at FLT_MAX, which marks a component as free and keeps it
        // apart from a given value of 0; the other data start at 0.
        const bool freeByDefault = datum == Datum::Constraints || datum == Datum::Supports;
        record = new CNodeDofValues(this, freeByDefault ? FLT_MAX : 0.0f);
        // The node is appended only when the record is created, so repeated calls do not list it
        // twice.
        if (CRingList<CGridNode>* list = ModelList(datum))
            list->Append(this);
    }
    return record;
}

void CGridNode::Remove(Datum datum)
{
    CNodeDofValues*& record = Record(datum);
    if (record == nullptr)
        return;
    // The list entry goes together with the record; otherwise the model would go on listing a node
    // whose record is null.
    if (CRingList<CGridNode>* list = ModelList(datum))
        list->Remove(this);
    delete record;
    record = nullptr;
}

CNodeDofValues* CGridNode::GetOrAddConstraints() { return GetOrAdd(Datum::Constraints); }
CNodeDofValues* CGridNode::GetOrAddForces() { return GetOrAdd(Datum::Forces); }
CNodeDofValues* CGridNode::GetOrAddStiffnesses() { return GetOrAdd(Datum::Stiffnesses); }
CNodeDofValues* CGridNode::GetOrAddMasses() { return GetOrAdd(Datum::Masses); }
CNodeDofValues* CGridNode::GetOrAddDampers() { return GetOrAdd(Datum::Dampers); }
CNodeDofValues* CGridNode::GetOrAddSupports() { return GetOrAdd(Datum::Supports); }
void CGridNode::RemoveConstraints() { Remove(Datum::Constraints); }
void CGridNode::RemoveForces() { Remove(Datum::Forces); }
void CGridNode::RemoveStiffnesses() { Remove(Datum::Stiffnesses); }
void CGridNode::RemoveMasses() { Remove(Datum::Masses); }
void CGridNode::RemoveDampers() { Remove(Datum::Dampers); }
void CGridNode::RemoveSupports() { Remove(Datum::Supports); }

CNodePolyharmonicLoad* CGridNode::GetOrAddPolyharmonicLoad()
{
    // Follows the pattern of GetOrAdd with a record type and model list of its own.
    if (polyharmonicLoad == nullptr) {
        polyharmonicLoad = new CNodePolyharmonicLoad(this);
        if (model != nullptr)
            model->polyharmonicNodes.Append(this);
    }
    return polyharmonicLoad;
}

void CGridNode::RemovePolyharmonicLoad()
{
    if (polyharmonicLoad == nullptr)
        return;
    if (model != nullptr)
        model->polyharmonicNodes.Remove(this);
    delete polyharmonicLoad;
    polyharmonicLoad = nullptr;
}

CNodeTemperature* CGridNode::FindTemperature(int variant) const
{
    const CNodeLoadSet* set = FindLoadSet(variant);
    return set != nullptr ? set->temperature : nullptr;
}

CNodePressure* CGridNode::FindPressure(int variant) const
{
    const CNodeLoadSet* set = FindLoadSet(variant);
    return set != nullptr ? set->pressure : nullptr;
}

CNodeInitialStress* CGridNode::FindStressLoad(int variant) const
{
    const CNodeLoadSet* set = FindLoadSet(variant);
    return set != nullptr ? set->stress : nullptr;
}

CNodeLoadSet* CGridNode::GetOrAddLoadSet(int variant)
{
    // For a variant not yet present this relies on the lookup giving null, also past the end of
    // the array.
    if (CNodeLoadSet* set = FindLoadSet(variant))
        return set;
    auto* set = new CNodeLoadSet(this, variant);
    try {
        // Until the array has taken the set nobody else owns it, so a throw here must delete it.
        loadSets.SetAt(variant - 1, set);
    } catch (...) {
        delete set;
        throw;
    }
    return set;
}

CNodeTemperature* CGridNode::GetOrAddTemperature(int variant)
{
    CNodeLoadSet* set = GetOrAddLoadSet(variant);
    // The set may already exist because of a pressure or stress of the same variant, so the
    // temperature is checked separately.
    if (set->temperature == nullptr)
        set->temperature = new CNodeTemperature(this);
    return set->temperature;
}

CNodePressure* CGridNode::GetOrAddPressure(int variant)
{
    CNodeLoadSet* set = GetOrAddLoadSet(variant);
    if (set->pressure == nullptr)
        set->pressure = new CNodePressure(this);
    return set->pressure;
}

CNodeInitialStress* CGridNode::GetOrAddStressLoad(int variant)
{
    CNodeLoadSet* set = GetOrAddLoadSet(variant);
    if (set->stress == nullptr)
        set->stress = new CNodeInitialStress(this);
    return set->stress;
}

void CGridNode::RemoveStressLoad(int variant, std::int32_t codeIndex)
{
    CNodeLoadSet* set = FindLoadSet(variant);
    // A stress load of another codeIndex is left alone. The set itself stays in its slot, even
    // when nothing remains in it.
    if (set == nullptr || set->stress == nullptr || set->stress->codeIndex != codeIndex)
        return;
    delete set->stress;
    set->stress = nullptr;
}

void CGridNode::RemoveLoadVariant(int n)
{
    if (n <= 0)
        ThrowText("Нарушение дипазона");
    if (n > loadSets.GetCount())
        return;
    loadSets.RemoveAt(n - 1);
    // Later sets moved down one slot, so their variants must follow to keep variant v in slot v-1.
    // With variants 1, 2 and 4, removing 2 leaves 1 and 3, the old 4 now being in slot 2.
    for (int slot = n - 1; slot < loadSets.GetCount(); ++slot)
        if (CNodeLoadSet* set = loadSets.GetAt(slot))
            --set->variant;
}

bool CGridNode::IsInRange(const CFloatRange* x, const CFloatRange* y, const CFloatRange* z) const
{
    const CFloatRange* ranges[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        const CFloatRange* r = ranges[axis];
        // A null range lets its axis pass, so three null ranges accept any node.
        if (r != nullptr && !r->Contains(coords[axis]))
            return false;
    }
    return true;
}

bool CGridNode::HasShellElement() const
{
    for (const CBaseFE* element : incidentElements)
        if (element->IsShell() || element->IsShellLike())
            return true;
    return false;
}

CVector3D CGridNode::GetResultPosition(int kind) const
{
    // The first incident element alone supplies the result, even where several meet at the node.
    const CBaseFE* element = incidentElements.GetFirst();
    if (element == nullptr)
        return CVector3D();
    const int a = element->FindLocalNode(GetPosition());
    // An element without show data has a count of 0, so reading a point throws rather than
    // following a null pointer.
    const int count = element->show != nullptr ? element->show->GetNodeCount() : 0;
    const auto point = [&](int i) {
        if (i < 0 || i >= count)
            ThrowText("Нарушение дипазона");
        return element->show->nodes[static_cast<std::size_t>(i)].displacement;
    };
    // Outside shells there is one point a node and kind plays no part.
    if (!element->IsShell())
        return point(a);
    switch (kind) {
    case 0:
        // A shell keeps two points a node: local node 3 has points 6 and 7. Kind 0 gives their
        // mean, 1 the first, 2 the second.
        return (point(2 * a) + point(2 * a + 1)) * 0.5f;
    case 1:
        return point(2 * a);
    case 2:
        return point(2 * a + 1);
    default:
        return CVector3D();
    }
}

void CGridNode::AddIncidentElement(CBaseFE* element)
{
    if (!incidentElements.Contains(element))
        incidentElements.Append(element);
}
