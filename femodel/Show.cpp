// The result show's structure: the superelement list of a document, the
// element shows bound to the models, shown states and the face and outline
// lists the view draws.
#include "Show.h"

#include <algorithm>
#include <cfloat>

#include "BaseFE.h"
#include "FileBlocks.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "TextError.h"

// --- CShow ---

CShow::CShow(TGridDoc* document)
{
    if (document != nullptr)
        Attach(document);
}

CShow::~CShow()
{
    Clear();
}

// The list owns its superelement shows, so pointers handed out by AddModel or GetAt end here. The
// document pointer is kept.
void CShow::Clear()
{
    for (CShowSE* se : list)
        delete se;
    list.clear();
}

void CShow::Attach(TGridDoc* value)
{
    Clear();
    document = value;
    if (document == nullptr)
        return;
    // With assemblies present, the entries come from their members and not from the document's
    // model list. A model used by three members gets three entries, each with its own element
    // shows.
    if (document->Assemblies.GetCount() != 0) {
        for (const CSuperElementAssembly* assembly : document->Assemblies)
            for (const CAssemblyMember* member : assembly->members)
                list.push_back(new CShowSE(member->model, this));
        return;
    }
    for (CGridModel* model : document->GetModels())
        list.push_back(new CShowSE(model, this));
}

CShowSE* CShow::AddModel(CGridModel* model)
{
    auto* se = new CShowSE(model, this);
    list.push_back(se);
    // Positions count from 1, so the size after the append is the new entry's position. The list
    // keeps ownership of the returned object.
    se->SetPosition(static_cast<std::int32_t>(list.size()));
    return se;
}

CShowSE* CShow::GetAt(int index) const
{
    // An index out of range gives null, which FindElementByRef relies on: a reference with
    // position 0 arrives here as index -1.
    return index >= 0 && index < GetCount() ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Rebuilds the list from the other show's models and carries over the element shows only. Nodal
// values are set up anew by SetModel, and this show's document stays as it was.
CShow& CShow::CopyFrom(const CShow& other)
{
    if (&other == this)
        return *this;
    Clear();
    for (const CShowSE* from : other.list) {
        auto* se = new CShowSE(from->model, this);
        list.push_back(se);
        // The constructor has already made a show for each element of the model. These are
        // dropped, so that the slots match the source's in number and in which of them are empty.
        for (CShowFE*& fe : se->elements) {
            delete fe;
            fe = nullptr;
        }
        se->elements.assign(from->elements.size(), nullptr);
        for (std::size_t i = 0; i < from->elements.size(); ++i) {
            const CShowFE* source = from->elements[i];
            if (source == nullptr)
                continue;
            auto* copy = new CShowFE(source->element, se);
            copy->Assign(*source);
            // Set after Assign, so that the copy points to its new superelement whatever Assign
            // carried over from the source.
            copy->owner = se;
            se->elements[i] = copy;
        }
    }
    return *this;
}

// Positions count from 1 and both ends are included; 0 and 0 together mean the whole list. With
// first 2 and last 3, the second and third entries change and the loop stops at the third.
void CShow::ShowSuperElements(bool state, int first, int last)
{
    int position = 0;
    for (CShowSE* se : list) {
        ++position;
        if ((first == 0 && last == 0) || (position >= first && position <= last))
            se->SetShownByNumber(state, 0, 0);
        if (!(first == 0 && last == 0) && position >= last)
            break;
    }
}

void CShow::UpdateAll()
{
    for (CShowSE* se : list)
        se->UpdateAll();
}

void CShow::InvertShown()
{
    for (CShowSE* se : list)
        se->InvertShown();
}

void CShow::SyncShownFromElements()
{
    for (CShowSE* se : list)
        se->SyncShownFromElements();
}

void CShow::BindElements()
{
    for (CShowSE* se : list)
        se->BindElements();
}

bool CShow::NothingShown(bool checkFlagged) const
{
    for (const CShowSE* se : list)
        for (const CShowFE* fe : se->elements) {
            if (fe == nullptr)
                continue;
            if (fe->IsShown())
                return false;
            // With checkFlagged, an element whose flags equal exactly 1 counts as shown even while
            // its show is hidden.
            if (checkFlagged && fe->element != nullptr && fe->element->GetFlags() == 1)
                return false;
        }
    return true;
}

void CShow::WriteShownState(std::FILE* stream) const
{
    const auto count = static_cast<std::int32_t>(list.size());
    WriteFileBlock(stream, &count, sizeof count);
    for (const CShowSE* se : list) {
        const auto n = static_cast<std::int32_t>(se->elements.size());
        WriteFileBlock(stream, &n, sizeof n);
        // A byte for every slot, 0 for an empty one: the count written above
        // frames the bytes for a reader.
        for (const CShowFE* fe : se->elements) {
            const std::uint8_t byte = fe != nullptr && fe->IsShown() ? 1 : 0;
            WriteFileBlock(stream, &byte, 1);
        }
    }
}

float CShow::ComputeModelSize() const
{
    // Minimum and maximum pairs for x, y and z, started inside out so that the first real extent
    // replaces them. If nothing is measured, the box stays that way and the result is negative.
    float box[6] = {FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
    if (document != nullptr && document->Assemblies.GetCount() != 0) {
        for (const CSuperElementAssembly* assembly : document->Assemblies)
            assembly->UpdateBounds(box[0], box[1], box[2], box[3], box[4], box[5]);
    } else {
        for (const CShowSE* se : list)
            for (const CShowFE* fe : se->elements)
                if (fe != nullptr)
                    fe->BoundingBox(box);
    }
    // The longest side of the box stands for the size: sides of 4, 10 and 3 give 10.
    return std::max({box[1] - box[0], box[3] - box[2], box[5] - box[4]});
}

// Packs the position into the top 8 bits and the element number into the low 24: position 2 with
// element 5 gives 2 * 16777216 + 5 = 33554437. The number must not exceed 16777215 and the
// position 255, as no check is made here.
std::int32_t CShow::PackElementRef(int position, int elementNumber)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(elementNumber) |
                                     (static_cast<std::uint32_t>(position) << 24));
}

CShowFE* CShow::FindElementByRef(std::int32_t reference) const
{
    // Back to unsigned before shifting: positions from 128 up set the sign bit, and a signed shift
    // would bring them back negative.
    const auto bits = static_cast<std::uint32_t>(reference);
    const int position = static_cast<int>(bits >> 24);
    const int number = static_cast<int>(bits & 0xFFFFFFu);
    const CShowSE* se = GetAt(position - 1);
    if (se == nullptr || number < 1 || number > se->GetElementCount())
        ThrowText("Нарушение дипазона");
    // Both parts count from 1, so 33554437 leads to list index 1 and slot 4. The result is null
    // when the slot is empty.
    return se->elements[static_cast<std::size_t>(number - 1)];
}

// --- CShowSE: binding ---

CShowSE::CShowSE(CGridModel* model, CShow* owner) : owner(owner)
{
    SetModel(model);
}

CShowSE::~CShowSE()
{
    Clear();
}

// The caller owns the copy. It still refers to the same model and owner, which Assign takes over
// as plain pointers.
CShowSE* CShowSE::Clone() const
{
    auto* copy = new CShowSE;
    copy->Assign(*this);
    return copy;
}

void CShowSE::SetModel(CGridModel* value)
{
    model = value;
    // Without a model nothing is rebuilt; the element shows and nodal arrays stay as they are.
    if (model == nullptr)
        return;
    scale = model->axisScale;
    origin = model->origin;
    for (CShowFE* fe : elements)
        delete fe;
    // Slots run parallel to the model's elements, with null kept for an empty one. UpdateAll
    // depends on this when it turns an element's position into a slot index.
    elements.assign(static_cast<std::size_t>(model->elements.GetCount()), nullptr);
    for (int i = 0; i < model->elements.GetCount(); ++i)
        if (CBaseFE* element = model->elements.GetAt(i))
            elements[static_cast<std::size_t>(i)] = new CShowFE(element, this);
    int count = 0;
    for (const CGridNode* node : model->nodes)
        if (node != nullptr)
            ++count;
    // The nodes of referenced superelements get places too. With 100 own nodes and two references
    // of 8 nodes each, nodeCount is 116.
    for (const CSuperElementRef* ref : model->superElementRefs)
        count += static_cast<int>(ref->nodes.size());
    nodeCount = count;
    const auto size = static_cast<std::size_t>(nodeCount);
    // The arrays are reset only when their size changes, so values survive a rebinding to a model
    // with the same node count.
    if (nodalValues.size() != size)
        nodalValues.assign(size, TNodalRecord{});
    if (nodalValues2.size() != size)
        nodalValues2.assign(size, TNodalRecord{});
    if (nodeCodes.size() != size)
        nodeCodes.assign(size, 0);
}

// faces and outline only borrow records that faceStore owns, so the three must be emptied together
// or the first two would dangle.
void CShowSE::ClearLists()
{
    faces.clear();
    outline.clear();
    faceStore.clear();
}

void CShowSE::Clear()
{
    ClearLists();
    for (CShowFE* fe : elements)
        delete fe;
    elements.clear();
    nodalValues.clear();
    nodalValues2.clear();
    nodeCodes.clear();
}

void CShowSE::Assign(const CShowSE& other)
{
    if (&other == this)
        return;
    Clear();
    visible = other.visible;
    selected = other.selected;
    number = other.number;
    SetName(other.GetName());
    position = other.position;
    model = other.model;
    owner = other.owner;
    shown = other.shown;
    origin = other.origin;
    scale = other.scale;
    nodeCount = other.nodeCount;
    elements.assign(other.elements.size(), nullptr);
    for (std::size_t i = 0; i < other.elements.size(); ++i)
        if (other.elements[i] != nullptr)
            elements[i] = other.elements[i]->Clone();
    nodalValues = other.nodalValues;
    nodalValues2 = other.nodalValues2;
    nodeCodes = other.nodeCodes;
    // Copies of the records' nodes; their face lists start empty.
    for (const CFaceKey* f : other.faces) {
        faceStore.push_back(std::make_unique<CFaceKey>(f->nodes[0], f->nodes[1], f->nodes[2]));
        faces.push_back(faceStore.back().get());
    }
    // A record found in both source lists becomes two separate copies here, whereas UpdateAll puts
    // one shared record into both.
    for (const CFaceKey* f : other.outline) {
        faceStore.push_back(std::make_unique<CFaceKey>(f->nodes[0], f->nodes[1], f->nodes[2]));
        outline.push_back(faceStore.back().get());
    }
}

CShowFE* CShowSE::GetElement(int index) const
{
    return index >= 0 && index < GetElementCount() ? elements[static_cast<std::size_t>(index)] : nullptr;
}

// --- CShowSE: shown states ---

void CShowSE::SetShownByNumber(bool state, int first, int last)
{
    // Both bounds 0 select everything, and a last of 0 alone means just the first number: 5 and 0
    // select element 5 only.
    const bool all = first == 0 && last == 0;
    const int hi = last != 0 ? last : first;
    for (CShowFE* fe : elements) {
        if (fe == nullptr)
            continue;
        // A show without an element counts as number 0, which a range starting at 1 does not
        // reach.
        const int n = fe->element != nullptr ? fe->element->GetPosition() : 0;
        if (all || (n >= first && n <= hi))
            fe->SetShown(state, false);
    }
}

void CShowSE::SetShownFromBits(const std::vector<bool>& bits)
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] == nullptr)
            continue;
        // Bits are matched by slot, and empty slots need none. When the bits run out at a filled
        // slot, the elements before it have already been changed.
        if (i >= bits.size())
            ThrowText("Ая-яй");
        elements[i]->SetShown(bits[i], false);
    }
}

void CShowSE::SetShownInBox(bool state, const float box[6])
{
    const CFloatRange x{box[0], box[1]}, y{box[2], box[3]}, z{box[4], box[5]};
    for (CShowFE* fe : elements)
        if (fe != nullptr && fe->IsInBox(&x, &y, &z))
            fe->SetShown(state, false);
}

void CShowSE::SetShownByMaterial(bool state, int first, int last)
{
    // A first of 0 takes in materials 1 to 100000000; otherwise a last of 0 means that one
    // material, so 3 and 0 give the range 3 to 3.
    const int lo = first != 0 ? first : 1;
    const int hi = first != 0 ? (last != 0 ? last : first) : 100000000;
    for (CShowFE* fe : elements) {
        if (fe == nullptr || fe->element == nullptr)
            continue;
        const int m = fe->element->materialNumber;
        if (m >= lo && m <= hi)
            fe->SetShown(state && fe->IsShown(), false);
    }
}

void CShowSE::InvertShown()
{
    for (CShowFE* fe : elements)
        if (fe != nullptr)
            fe->SetShown(!fe->IsShown(), false);
}

// Copies the elements' own visibility into their shows. It is the step that brings over marks made
// on the elements, as by SetElementFlagsInBox.
void CShowSE::SyncShownFromElements()
{
    for (CShowFE* fe : elements)
        if (fe != nullptr && fe->element != nullptr)
            fe->SetShown(fe->element->IsVisible(), false);
}

// An element has room for one show pointer. When several superelements use the same model, the one
// bound last wins.
void CShowSE::BindElements()
{
    for (CShowFE* fe : elements)
        if (fe != nullptr && fe->element != nullptr)
            fe->element->show = fe;
}

void CShowSE::SetShownByFlags(std::int32_t value, bool state)
{
    // The flags are compared as a whole value, not as a bit mask, so an element with further bits
    // set does not match.
    for (CShowFE* fe : elements)
        if (fe != nullptr && fe->element != nullptr && fe->element->GetFlags() == value)
            fe->SetShown(state, false);
}

void CShowSE::SetShownByNodes(bool state, int first, int last)
{
    const bool all = first == 0 && last == 0;
    const int hi = last != 0 ? last : first;
    for (CShowFE* fe : elements) {
        if (fe == nullptr || fe->element == nullptr)
            continue;
        if (all) {
            fe->SetShown(state, false);
            continue;
        }
        // One node in the range is enough. The mark goes on the element, not on its show, and
        // SyncShownFromElements reads it from there.
        for (const std::int32_t n : fe->element->nodeNumbers)
            if (n >= first && n <= hi) {
                fe->element->SetVisible(state);
                break;
            }
    }
}

void CShowSE::SetElementFlagsInBox(bool state, const float box[6])
{
    for (CShowFE* fe : elements)
        if (fe != nullptr && fe->element != nullptr && fe->element->IsInsideBox(box))
            fe->element->SetVisible(state);
}

void CShowSE::SetNodeFlagsInBox(bool state, const float box[6])
{
    if (model == nullptr)
        return;
    const CFloatRange x{box[0], box[1]}, y{box[2], box[3]}, z{box[4], box[5]};
    // The marks are put on the model's own nodes, so other superelements using the same model see
    // them as well.
    for (CGridNode* node : model->nodes)
        if (node != nullptr && node->IsInRange(&x, &y, &z))
            node->SetVisible(state);
}

CShowFE* CShowSE::FindByNumber(std::int32_t value) const
{
    for (CShowFE* fe : elements)
        if (fe != nullptr && fe->element != nullptr && fe->element->GetPosition() == value)
            return fe;
    return nullptr;
}

void CShowSE::SetAllElementsMode(std::int32_t value)
{
    for (CShowFE* fe : elements)
        if (fe != nullptr)
            fe->averaged = value;
}

void CShowSE::NotifyChanged()
{
    if (owner != nullptr)
        owner->SetChanged(1);
}

int CShowSE::NodeIndex(int nodeNumber) const
{
    // Node numbers count from 1. A missing model, a number out of range and an empty slot end in
    // the same error, so the caller gets the serial of an existing node or none at all.
    const CGridNode* node = model != nullptr && nodeNumber >= 1 && nodeNumber <= model->nodes.GetCount()
                                ? model->nodes.GetAt(nodeNumber - 1)
                                : nullptr;
    if (node == nullptr)
        ThrowText("Нарушение дипазона");
    return node->serial;
}

float CShowSE::MaxElementSize() const
{
    // Returned unchanged when no element is shown, so a caller must be ready for a negative size.
    float size = -FLT_MAX;
    for (const CShowFE* fe : elements)
        if (fe != nullptr && fe->IsShown())
            size = std::max(size, fe->Size());
    return size;
}

// --- CShowSE: face and outline lists ---

void CShowSE::UpdateAll()
{
    // Rebuilds both lists from the current shown states. Earlier records are freed here, so
    // pointers to them must not be held across a call.
    ClearLists();
    const int count = GetElementCount();
    const auto keep = [this](CFaceKey* key) {
        faceStore.emplace_back(key);
        return key;
    };
    // Raw records from GetFaceKeys belong to this function until each is wrapped in turn. Both
    // vectors live outside the loops so that their storage is reused.
    std::vector<CFaceKey*> handed;
    std::vector<CBaseFE*> neighbours;
    for (CShowFE* fe : elements) {
        if (fe == nullptr || !fe->IsShown() || fe->element == nullptr)
            continue;
        CBaseFE* e = fe->element;
        // A beam has no faces to compare; it goes straight to the outline as a two-node record
        // that names its element.
        if (e->IsBeam()) {
            auto* key = keep(new CFaceKey(e->GetNode(0), e->GetNode(1), nullptr));
            key->faces.push_back({e, 0});
            outline.push_back(key);
            continue;
        }
        handed.clear();
        GetFaceKeys(*e, handed);
        for (std::size_t h = 0; h < handed.size(); ++h) {
            // Wrapped at once, so that skipping a face without a first node, or an exception,
            // frees the record.
            std::unique_ptr<CFaceKey> f(handed[h]);
            if (f->nodes[0] == nullptr)
                continue;
            shown = 1;
            neighbours.clear();
            // An element holding the whole face must hold its first node, so that node's incident
            // elements are the only candidates. The list must be up to date with the model.
            for (CBaseFE* e2 : f->nodes[0]->incidentElements) {
                if (e2 == e)
                    continue;
                const int n = e2->GetPosition();
                if (n < 1 || n > count) {
                    // The current record is freed by its unique_ptr, but those after it are still
                    // raw and would leak when the error leaves the function.
                    for (std::size_t rest = h + 1; rest < handed.size(); ++rest)
                        delete handed[rest];
                    ThrowText("Нарушение дипазона");
                }
                const CShowFE* other = elements[static_cast<std::size_t>(n - 1)];
                // Hidden elements do not count as neighbours. If A and B share a face and B is
                // hidden, A's side finds no neighbour and the face moves to the outline.
                if (other == nullptr || !other->IsShown())
                    continue;
                // The neighbour holds every node of the face, not just two, so
                // that faces sharing only an edge stay apart.
                bool holds = true;
                for (const CGridNode* node : f->nodes)
                    if (node != nullptr &&
                        std::find(e2->nodePointers.begin(), e2->nodePointers.end(), node) == e2->nodePointers.end())
                        holds = false;
                if (holds)
                    neighbours.push_back(e2);
            }
            CFaceKey* key = keep(f.release());
            // No shown element lies on the other side, so the face is a free boundary. It goes to
            // the outline only, not to faces.
            if (neighbours.empty()) {
                outline.push_back(key);
                continue;
            }
            for (const CBaseFE* e2 : neighbours) {
                // The neighbour's own record of the same face is temporary: Merge takes what it
                // needs, and the record is freed at the end of each round. A null result adds
                // nothing.
                std::unique_ptr<CFaceKey> theirs(FindFaceKey(*e2, *key));
                if (theirs != nullptr)
                    key->Merge(*theirs);
            }
            // A face shared by two shown elements is met from both sides, so each side puts in its
            // own record.
            faces.push_back(key);
            // With exactly one neighbour, a failed FaceTest adds the same record to the outline as
            // well. It runs after the merge, so that the record already holds the neighbour's
            // side.
            if (neighbours.size() == 1 && !key->FaceTest())
                outline.push_back(key);
        }
    }
}
