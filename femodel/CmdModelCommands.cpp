// The commands that select, create, delete, move and renumber the nodes and
// elements of the active model, and its components.
#include <algorithm>
#include <memory>
#include <string>
#include <set>
#include <vector>

#include "BaseFE.h"
#include "CmdLine.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "FEElementFactory.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "TextError.h"

namespace {
// The type a node made by the commands gets: the current one, else the
// model's first, else a new default type (six degrees of freedom) that
// becomes current.
CNodeType* NodeTypeForNewNodes(CGridModel& model)
{
    // The current type wins, so nodes made one after another share one type until another becomes
    // current.
    if (model.currentNodeType != nullptr)
        return model.currentNodeType;
    for (CNodeType* type : model.nodeTypes)
        if (type != nullptr) {
            // Making the found type current spares later calls the search.
            model.currentNodeType = type;
            return type;
        }
    // AddNodeType takes over the new type and is relied on to make it current, since the return
    // below reads currentNodeType and not the new pointer.
    model.AddNodeType(new CNodeType(&model));
    return model.currentNodeType;
}

// Field k read as a range start: "ALL" or no field is every object (0).
int FirstOrAll(const TCmdFields& f, int k)
{
    // The conditional binds more loosely than ||, so both tests together choose the 0.
    return !f.Has(k) || f.Is(k, "ALL") ? 0 : f.Int(k);
}
} // namespace

// Works in two steps. Field 1 either finishes the whole job (done) or sets the mode: S clears
// first and then adds, A adds, U removes through flag = false. Field 2 then names the property
// that first and last refer to.
bool TCmdLine::Esel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    bool flag = true;
    bool done = false;
    const int word = f.Word(1, "S", "A", "U", "ALL", "NONE", "INVE", "H", "?");
    switch (word) {
    case 1:
        model->UnselectAllElements();
        break;
    case 3:
        flag = false;
        break;
    case 4:
        model->SelectAllElements();
        done = true;
        break;
    case 5:
        model->UnselectAllElements();
        done = true;
        break;
    case 6:
        model->InvertElementSelection();
        done = true;
        break;
    case 7:
    case 8:
        Help(101030);
        return true;
    // A and unknown words land here: the selection is kept and flag stays true, so an unknown word
    // in field 1 works like A.
    default:
        break;
    }
    if (!done) {
        const int first = f.Int(3), last = f.Int(4);
        switch (f.Word(2, "ET", "MAT", "SEC", "ELEM", "NODE", "ENAME", "X", "Y", "Z")) {
        case 1:
            model->SelectElementsByType(flag, first, last);
            break;
        case 2:
            model->SelectElementsByMaterial(flag, first, last);
            break;
        case 3:
            model->SelectElementsBySection(flag, first, last);
            break;
        case 4:
            // A range of numbers replaces the selection; only "A" adds to it.
            if (word != 2)
                model->UnselectAllElements();
            model->SelectElementsByNumber(flag, first, last);
            break;
        case 0:
            return false;
        default:
            break;
        }
    }
    Redraw();
    MarkModified();
    return true;
}

// Follows the same two steps as Esel, but ALL, NONE and INVE return at once instead of setting a
// done mark, and an unknown word in field 1 is refused before anything changes.
bool TCmdLine::Nsel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    bool flag = true;
    switch (f.Word(1, "S", "A", "U", "ALL", "NONE", "INVE", "?", "H")) {
    case 0:
        return false;
    case 1:
        // The range 0, 0 means all nodes, so this call with false clears the selection, ready for
        // the new one.
        model->SelectNodesByNumber(false, 0, 0);
        break;
    case 3:
        flag = false;
        break;
    case 4:
    case 5:
        // ALL and NONE share this branch: the test gives true for ALL, which selects every node,
        // and false for NONE, which clears them.
        model->SelectNodesByNumber(f.Is(1, "ALL"), 0, 0);
        Redraw();
        return true;
    case 6:
        model->InvertNodeSelection();
        Redraw();
        return true;
    case 7:
    case 8:
        Help(101280);
        return true;
    default:
        break;
    }
    const int first = f.Int(3), last = f.Int(4);
    switch (f.Word(2, "NODE", "CE", "X", "Y", "Z")) {
    case 0:
        return false;
    case 1:
        model->SelectNodesByNumber(flag, first, last);
        break;
    case 2:
        model->SelectNodesOfConstraintEquations(flag, first, last);
        break;
    default:
        break;
    }
    Redraw();
    return true;
}

// Builds the node selection from the element selection, so the elements have to be selected before
// it is run.
bool TCmdLine::Nsle(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    bool flag = true;
    switch (f.Word(1, "U", "A", "H", "?")) {
    case 1:
        flag = false;
        break;
    case 2:
        break;
    case 3:
    case 4:
        Help(101290);
        return true;
    // Any word other than U, A or a help word, a missing one included, starts a new selection and
    // therefore clears the old one.
    default:
        model->SelectNodesByNumber(false, 0, 0);
        break;
    }
    if (f.Word(2, "ACTIVE", "INACTIVE", "CORNER", "MID", "POS", "FACE") == 0) {
        model->SelectNodesOfSelectedElements(flag);
        Redraw();
    }
    return true;
}

// The reverse of Nsle: elements are picked through the selected nodes. Clearing the elements first
// does no harm, since the node selection is the source and stays as it is.
bool TCmdLine::Esln(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    bool flag = true;
    switch (f.Word(1, "U", "A")) {
    case 1:
        flag = false;
        break;
    case 2:
        break;
    default:
        model->UnselectAllElements();
        break;
    }
    if (f.Word(3, "ACTIVE", "INACTIVE", "CORNER", "MID") == 0) {
        model->SelectElementsOfSelectedNodes(flag);
        Redraw();
    }
    return true;
}

bool TCmdLine::AllSel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int word = f.Word(1, "ALL", "ELEM", "NODE", "H", "?");
    // Depends on the help words being the last two in the list; a new word must go before them.
    if (word >= 4) {
        Help(101280);
        return true;
    }
    // The tests are written as exclusions so that ALL and a missing word (0) pass both: ELEM (2)
    // skips only the nodes, NODE (3) skips only the elements.
    if (word != 3)
        model->SelectAllElements();
    if (word != 2)
        model->SelectNodesByNumber(true, 0, 0);
    Redraw();
    if (word != 2)
        MarkModified();
    return true;
}

bool TCmdLine::Cm(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int word = f.Word(2, "NODE", "ELEM");
    // Without NODE or ELEM there is no kind to create, so the command ends as done and adds
    // nothing.
    if (word == 0)
        return true;
    CGridComponent* component =
        model->CreateComponent(word == 1 ? CGridComponent::kNodes : CGridComponent::kElements);
    component->SetName(f.Text(1));
    // CreateComponent only makes the object. It has to be appended here before FindComponent can
    // find it by name.
    model->components.Append(component);
    return true;
}

bool TCmdLine::CmSel(const TCmdFields& f)
{
    CGridModel* model = Model();
    return model != nullptr && model->FindComponent(f.Text(2)) != nullptr;
}

bool TCmdLine::CmDel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    CGridComponent* component = model->FindComponent(f.Text(1));
    if (component == nullptr)
        return false;
    // Remove only unlinks the component; the delete that follows frees it. In the opposite order
    // the list would hold a dead pointer.
    model->components.Remove(component);
    delete component;
    return true;
}

// Creates the node or moves an existing one: field 1 is the number, fields 2 to 4 the coordinates,
// 5 to 7 the second position.
bool TCmdLine::Node(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (f.Is(1, "P"))
        return true;
    const std::int32_t number = f.Int(1);
    // Tested before GetOrCreateNode, which may have to grow the node table up to this number.
    if (number > kMaxGrownTableSize)
        ThrowText("Нарушение дипазона");
    CGridNode* node = model->GetOrCreateNode(number);
    if (node == nullptr)
        return false;
    // A node without a type has no degrees of freedom: the solver tables,
    // the model file and the view would all pass it by.
    if (node->GetNodeType() == nullptr && node->GetNodeTypeNumber() == 0)
        node->SetNodeType(NodeTypeForNewNodes(*model));
    node->SetCoords(f.Real(2), f.Real(3), f.Real(4));
    node->secondPosition = CVector3D(f.Real(5), f.Real(6), f.Real(7));
    Relink(*model);
    return true;
}

// Everything is tested before AddElementByNodes is called, so each refusal can name its cause and
// leaves the model as it was.
bool TCmdLine::Element(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    std::vector<int> numbers;
    // Takes fields 1 to 22, so at most 22 node numbers; further fields are ignored.
    for (int k = 1; k < f.Count() && k <= 22; ++k)
        numbers.push_back(f.Int(k));
    // A refusal says why; the panel shows the text.
    const CElementType* type = model->GetCurrentElementType();
    // A throwaway element, made only to ask for its node count and whether it is a beam. The
    // unique_ptr frees it on every return; the real element is made by AddElementByNodes.
    const std::unique_ptr<CBaseFE> probe(type != nullptr ? CreateElementByCode(type->code) : nullptr);
    const CMaterial* material = model->GetCurrentMaterial();
    // The missing type must be caught before the missing probe: without a type the probe is null
    // too, and the next message reads type->code.
    if (type == nullptr)
        return Refuse("Элемент не создан: не выбран текущий тип элемента");
    if (probe == nullptr)
        return Refuse("Элемент не создан: тип " + std::to_string(type->code) + " не поддерживается");
    if (material == nullptr)
        return Refuse("Элемент не создан: не задан текущий материал (MATADD)");
    // A beam can take its section from the current one or from the material, so it is refused only
    // if both are missing.
    if (probe->IsBeam() && model->GetCurrentSection() == nullptr && material->GetOwnSection() == nullptr)
        return Refuse("Элемент не создан: для стержня не задано текущее сечение (SECADD)");
    for (int i = 0; i < probe->GetNodeCount(); ++i) {
        // Numbers that were not given count as 0, which is no node number. A type with 4 nodes and
        // only 3 numbers stops at i = 3 and reports node 0.
        const int number = i < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(i)] : 0;
        if (model->GetNode(number) == nullptr)
            return Refuse("Элемент не создан: нет узла " + std::to_string(number));
    }
    if (model->AddElementByNodes(numbers.data(), static_cast<int>(numbers.size())) == nullptr)
        return Refuse("Элемент не создан");
    Relink(*model);
    Redraw();
    MarkModified();
    return true;
}

bool TCmdLine::EDel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (f.Is(1, "P"))
        return true;
    const int first = FirstOrAll(f, 1);
    // If the start is 0, for all, the end is forced to 0 as well, so a leftover field 2 cannot
    // narrow the range. Relinking and the notice follow only if something was deleted.
    if (model->DeleteElements(first, first == 0 ? 0 : f.Int(2))) {
        Relink(*model);
        MarkModified();
        Notify(36864);
    }
    return true;
}

bool TCmdLine::NDel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    // Reads the range as EDel does: no field or ALL gives 0, 0, a number gives a start with its
    // end in field 2.
    const int first = FirstOrAll(f, 1);
    if (model->DeleteNodes(first, first == 0 ? 0 : f.Int(2))) {
        MarkModified();
        Notify(36864);
    }
    return true;
}

bool TCmdLine::Move(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    // Field 1 picks the node or, through FirstOrAll, all of them; the three values after it are
    // handed on as the displacement.
    model->MoveNodes(FirstOrAll(f, 1), 0, f.Real(2), f.Real(3), f.Real(4));
    return true;
}

bool TCmdLine::EModif(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int word = f.Word(2, "MAT", "TYPE");
    if (word == 0)
        return false;
    // ALL runs over the whole table. Otherwise the end is in field 4, as field 3 holds the new
    // material or type number, and an end below 1 means a single element: start 3 with no field 4
    // gives 3..3.
    int first = 1, last = model->elements.GetCount();
    if (!f.Is(1, "ALL")) {
        first = f.Int(1);
        last = f.Int(4) < 1 ? first : f.Int(4);
    }
    const std::int32_t value = f.Int(3);
    for (int n = first; n <= last; ++n) {
        if (n < 1 || n > model->elements.GetCount())
            ThrowText("Нарушение дипазона");
        CBaseFE* element = model->GetElement(n);
        // Even a range given by numbers changes visible elements only; gaps in the numbering are
        // passed over.
        if (element == nullptr || !element->IsVisible())
            continue;
        if (word == 1) {
            // Looked up only when there is an element to change, so an unknown material number
            // throws at the first such element.
            CMaterial* material = model->GetMaterial(value);
            if (material == nullptr)
                ThrowText("Нарушение дипазона");
            element->SetMaterial(material);
        } else {
            CElementType* type = model->GetElementType(value);
            if (type == nullptr)
                ThrowText("Нарушение дипазона");
            element->SetElementType(type);
        }
    }
    Redraw();
    return true;
}

bool TCmdLine::NRenum(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int a = f.Int(1), b = f.Int(2);
    // The call takes arrays of numbers and their length; the addresses of a and b serve as arrays
    // of one.
    const bool done = model->SwapNodeNumbers(&a, &b, 1);
    Relink(*model);
    Redraw();
    MarkModified();
    return done;
}

bool TCmdLine::NumOff(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr || !f.Is(3, "ALL") || model->nodes.IsEmpty())
        return false;
    // Kept in 64 bits so that k + offset below cannot overflow before it is compared with the
    // limits.
    const long long offset = f.Int(2);
    // Every selected number moves by the offset, all taken from the numbers
    // at the start; the nodes they land on fill the numbers left free, in
    // order. Pairs that do not overlap give the plain exchanges.
    std::vector<int> sources;
    for (int i = 0; i < model->nodes.GetCount(); ++i)
        if (const CGridNode* node = model->nodes.GetAt(i); node != nullptr && node->IsVisible())
            sources.push_back(i + 1);
    if (sources.empty())
        return false;
    // The map must cover the old table and the highest target. With 5 nodes and node 5 moved by 3
    // it gets 8 entries.
    long long size = model->nodes.GetCount();
    for (int k : sources) {
        const long long to = k + offset;
        // All targets are tested before the model is touched, so a single number out of range
        // stops the command with nothing renumbered.
        if (to < 1 || to > kMaxGrownTableSize)
            ThrowText("Нарушение дипазона");
        size = std::max(size, to);
    }
    std::vector<int> map(static_cast<std::size_t>(size));
    // map[old - 1] is the new number. It starts as the identity, so numbers that are neither moved
    // nor displaced keep their value.
    for (std::size_t s = 0; s < map.size(); ++s)
        map[s] = static_cast<int>(s) + 1;
    // std::set keeps the numbers sorted, which set_difference requires.
    const std::set<int> from(sources.begin(), sources.end());
    std::set<int> to;
    for (int k : sources)
        to.insert(static_cast<int>(k + offset));
    std::vector<int> freed, displaced;
    // Nodes 1 to 3 of 5 moved by 2: the targets are 3, 4, 5, so 1 and 2 are freed and 4 and 5
    // displaced. The map becomes 1 to 3, 2 to 4, 3 to 5, 4 to 1 and 5 to 2.
    std::set_difference(from.begin(), from.end(), to.begin(), to.end(), std::back_inserter(freed));
    std::set_difference(to.begin(), to.end(), from.begin(), from.end(), std::back_inserter(displaced));
    for (int k : sources)
        map[static_cast<std::size_t>(k - 1)] = static_cast<int>(k + offset);
    // A shift keeps numbers distinct, so both sets are equal in size, and taking out their common
    // part leaves as many freed as displaced numbers: freed[i] exists for each i. Displaced
    // numbers are not selected, so no entry written by the loop above is overwritten.
    for (std::size_t i = 0; i < displaced.size(); ++i)
        map[static_cast<std::size_t>(displaced[i] - 1)] = freed[i];
    // The whole map is applied in one call. Moving nodes one by one would let a moved node land on
    // one still waiting for its turn.
    model->RenumberNodesBy(map);
    Relink(*model);
    Redraw();
    MarkModified();
    return true;
}

bool TCmdLine::NumCmp(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int word = f.Word(1, "NODE", "ELEM", "MAT", "TYPE", "ALL", "H", "?");
    if (word >= 6) {
        Help(101280);
        return true;
    }
    // ALL (5) passes all four tests, so nodes, elements, materials and types are compacted in this
    // order.
    if (word == 1 || word == 5)
        model->CompactNodes();
    if (word == 2 || word == 5)
        model->CompactElements();
    if (word == 3 || word == 5)
        model->CompactMaterials();
    if (word == 4 || word == 5)
        model->CompactElementTypes();
    MarkModified();
    // There may be no view attached, so it is tested before use.
    if (View != nullptr)
        View->Redraw();
    return true;
}

bool TCmdLine::TurnOut(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int word = f.Word(1, "ALL", "H", "?");
    if (word >= 2) {
        Help(101280);
        return true;
    }
    // Three ways to give the range: ALL passes the element count as the end, a command without
    // field 2 (Count below 3) passes 0, 0, and otherwise fields 2 and 3 are used.
    if (word == 1)
        model->TurnElements(0, model->elements.GetCount());
    else if (f.Count() < 3)
        model->TurnElements(0, 0);
    else
        model->TurnElements(f.Int(2), f.Int(3));
    MarkModified();
    Redraw();
    return true;
}
