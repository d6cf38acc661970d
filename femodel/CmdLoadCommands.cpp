// The commands that load, constrain and tie the nodes and elements of the
// active model: DOF records, load variants, pressures, temperatures,
// Winkler faces, external nodes, constraint equations and element links.
#include <cfloat>

#include "CmdLine.h"
#include "ElementAttachList.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "RecordIO.h"
#include "TextError.h"

namespace {
// The six-value records of a node, by the words of DELINN.
enum TDofRecord { Constraints, Forces, Masses, Stiffnesses, Dampers, Supports };

// Picks the node's own record pointer for a kind. A null result means the node has no such record,
// or that the kind lies outside the enum, and FreeDof takes both as nothing to free.
CNodeDofValues* RecordOf(const CGridNode& node, TDofRecord kind)
{
    switch (kind) {
    case Constraints:
        return node.constraints;
    case Forces:
        return node.forces;
    case Masses:
        return node.masses;
    case Stiffnesses:
        return node.stiffnesses;
    case Dampers:
        return node.dampers;
    case Supports:
        return node.supports;
    }
    return nullptr;
}

// The counterpart of RecordOf: both switches have to list the same kinds, or FreeDof would find a
// record that it could not remove.
void RemoveRecord(CGridNode& node, TDofRecord kind)
{
    switch (kind) {
    case Constraints:
        return node.RemoveConstraints();
    case Forces:
        return node.RemoveForces();
    case Masses:
        return node.RemoveMasses();
    case Stiffnesses:
        return node.RemoveStiffnesses();
    case Dampers:
        return node.RemoveDampers();
    case Supports:
        return node.RemoveSupports();
    }
}

// 1..6 for UX..ROTZ, 7 for ALL, 0 otherwise.
int DofWord(const TCmdFields& f, int k)
{
    return f.Word(k, "UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ", "ALL");
}

bool IsHelpWord(const TCmdFields& f, int k)
{
    // Word gives the 1-based place of the matching word and 0 for no match, so any value but 0 is
    // a request for help.
    return f.Word(k, "H", "?") != 0;
}

// The nodes of a DOF command: "ALL" in field k the selected nodes, else the
// numbers from field k to field lastField (absent or 0: field k alone), a
// start of 0 counting as 1, cut at the node table, the selection not
// looked at.
template <class Act>
void ForCommandNodes(CGridModel& model, const TCmdFields& f, int k, std::int32_t last, Act act)
{
    // With "ALL" the end of the range is ignored and only visible nodes are handled, while the
    // numbered branch below takes hidden nodes too.
    if (f.Is(k, "ALL")) {
        for (CGridNode* node : model.nodes)
            if (node != nullptr && node->IsVisible())
                act(*node);
        return;
    }
    std::int32_t first = f.Int(k);
    // The missing end is filled in before the start is raised to 1. Start 5 with no end gives
    // 5..5, start 0 with end 5 gives 1..5, and start 0 with no end gives 1..0, which touches
    // nothing.
    if (last == 0)
        last = first;
    first = std::max(first, 1);
    // The cut keeps a huge end from running past the table. Numbers inside the table that have no
    // node are skipped by the null test in the loop.
    last = std::min(last, model.nodes.GetCount());
    for (std::int32_t n = first; n <= last; ++n)
        if (CGridNode* node = model.GetNode(n))
            act(*node);
}

// Frees one DOF (1..6) or all six; a record left wholly free goes.
bool FreeDof(CGridNode& node, TDofRecord kind, int dof)
{
    // Here dof is 1..6 for one value or 0 for all six. ALL arrives from DofWord as 7, so callers
    // turn 7 into 0 first.
    CNodeDofValues* record = RecordOf(node, kind);
    if (record == nullptr)
        return false;
    for (int i = 1; i <= 6; ++i)
        if (dof == 0 || dof == i)
            record->FreeValue(i);
    // This comes last because the record pointer must not be used once RemoveRecord has run.
    if (record->AllFree())
        RemoveRecord(node, kind);
    // True means that the node had a record of this kind, even if the chosen DOF was free already.
    // Callers use it to decide on MarkModified.
    return true;
}

// The tolerance that Ce hands to AddTerm for each term it adds.
constexpr float kTermTolerance = 1e-5f;
} // namespace

// Fields: 1 the first node or ALL, 2 the DOF word, 3 the value or SUPPORT, 4 the last node.
// Records are created on demand, so a node without one gets one here.
bool TCmdLine::Constrain(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (IsHelpWord(f, 1)) {
        Help(101280);
        return true;
    }
    // A missing or unknown DOF word falls back to UX, unlike in Force, which refuses it. The 7 of
    // ALL is kept, as the loop below tests for it.
    int dof = DofWord(f, 2);
    if (dof == 0)
        dof = 1;
    // SUPPORT stands in the place of the value, so that field is not read as a number: the DOFs
    // are set to 0 in the supports record instead of the constraints record.
    const bool support = f.Is(3, "SUPPORT");
    const float value = support ? 0.0f : f.Real(3);
    ForCommandNodes(*model, f, 1, f.Int(4), [&](CGridNode& node) {
        CNodeDofValues* record = support ? node.GetOrAddSupports() : node.GetOrAddConstraints();
        for (int i = 1; i <= 6; ++i)
            if (dof == 7 || dof == i)
                record->SetValue(i, value);
    });
    MarkModified();
    return true;
}

bool TCmdLine::Force(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (IsHelpWord(f, 1)) {
        Help(101280);
        return true;
    }
    // A force needs one definite component. ALL and unknown words are refused before any node is
    // given a force record.
    const int dof = DofWord(f, 2);
    if (dof == 0 || dof == 7)
        return false;
    const float value = f.Real(3);
    ForCommandNodes(*model, f, 1, f.Int(4), [&](CGridNode& node) { node.GetOrAddForces()->SetValue(dof, value); });
    MarkModified();
    return true;
}

// Serves more than one command, told apart by the name in field 0: FDEL frees forces, any other
// name frees constraints and supports together. No value is given, so the last node is in field 3
// and not in field 4 as for Constrain and Force.
bool TCmdLine::FreeDofs(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (IsHelpWord(f, 1)) {
        Help(101280);
        return true;
    }
    // FreeDof wants 0 for all six. A missing or unknown word is 0 already, so it frees all six
    // just as ALL does.
    int dof = DofWord(f, 2);
    if (dof == 7)
        dof = 0;
    const bool forces = f.Is(0, "FDEL");
    ForCommandNodes(*model, f, 1, f.Int(3), [&](CGridNode& node) {
        bool changed = false;
        if (forces) {
            changed = FreeDof(node, Forces, dof);
        } else {
            changed = FreeDof(node, Constraints, dof);
            // The call stands on the left of || on purpose. Written as changed || FreeDof(...), it
            // would be skipped whenever a constraint had been freed, and the support would stay.
            changed = FreeDof(node, Supports, dof) || changed;
        }
        if (changed)
            MarkModified();
    });
    return true;
}

bool TCmdLine::DelInn(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    // The order must follow the word list in the next statement, since the word's place picks the
    // entry: MASS is word 3 and takes kinds[2], Masses. A new word needs its kind at the same
    // place.
    static const TDofRecord kinds[] = {Constraints, Forces, Masses, Stiffnesses, Dampers, Supports};
    const int word = f.Word(1, "D", "LOAD", "MASS", "STIFF", "DAMP", "SUPP");
    // An unknown record word changes nothing and still counts as done. The test also keeps word -
    // 1 from becoming -1 as an index.
    if (word == 0)
        return true;
    int dof = DofWord(f, 3);
    if (dof == 7)
        dof = 0;
    ForCommandNodes(*model, f, 2, f.Int(3), [&](CGridNode& node) {
        if (FreeDof(node, kinds[word - 1], dof))
            MarkModified();
    });
    return true;
}

bool TCmdLine::Acel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    // Variant numbers start at 1 and are stored at n - 1. A null result can mean a number outside
    // the table or an empty slot within it, so the range is tested only when nothing was found.
    const std::int32_t n = f.Int(1);
    CGridLoadVariant* variant = model->GetLoadVariant(n);
    if (variant == nullptr) {
        if (n < 1 || n > kMaxLoadVariantNumber)
            ThrowText("Нарушение дипазона");
        // The table only grows here. With 2 variants and n = 5 it is set to 5 entries and the new
        // variant goes to index 4. The range test above must come first, as it bounds this growth.
        if (n > model->loadVariants.GetCount())
            model->loadVariants.SetCount(n);
        variant = new CGridLoadVariant;
        // From here the model's table holds the variant; nothing in this method deletes it.
        model->loadVariants.SetAt(n - 1, variant);
    }
    variant->weightKind = 2;
    variant->acceleration = CVector3D(f.Real(2), f.Real(3), f.Real(4));
    MarkModified();
    return true;
}

bool TCmdLine::Press(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    // ALL is passed on as the range 0, 0, the form that the range calls of these commands use for
    // every object.
    const bool all = f.Is(4, "ALL");
    model->SetElementPressures(f.Truncated(1), f.Int(2), f.Real(3), all ? 0 : f.Int(4), all ? 0 : f.Int(5));
    Redraw();
    return true;
}

bool TCmdLine::PDel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const std::int32_t variant = f.Truncated(1);
    // The variant is only looked up, not created, so deleting pressures of an unknown variant adds
    // no empty record to the model.
    if (CGridLoadVariant* record = model->GetLoadVariant(variant))
        record->loadKinds[0] = 0;
    // Count includes the command name in field 0. Fewer than 4 fields means that field 3, the
    // start of the range, was not given, and this is treated like ALL.
    const bool all = f.Is(3, "ALL") || f.Count() < 4;
    model->DeleteElementPressures(variant, f.Int(2), all ? 0 : f.Int(3), all ? 0 : f.Int(4));
    Redraw();
    return true;
}

bool TCmdLine::Temperature(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const bool all = f.Is(4, "ALL");
    model->SetNodeTemperatures(f.Truncated(1), f.Double(2), all ? 0 : f.Int(3), all ? 0 : f.Int(4));
    Redraw();
    return true;
}

bool TCmdLine::SDel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const bool all = f.Is(3, "ALL");
    model->DeleteNodeStresses(f.Truncated(1), f.Int(2), all ? 0 : f.Int(3), all ? 0 : f.Int(4));
    Redraw();
    return true;
}

// Multiplies the stored values in place, so calls add up: a factor of 2 followed by 3 leaves 6
// times the first load. A factor of 0 cannot be undone by another call. Hidden nodes and elements
// keep their loads.
bool TCmdLine::LoadScale(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const std::int32_t variant = f.Int(1);
    const double factor = f.Double(2);
    for (CGridNode* node : model->nodes) {
        if (node == nullptr || !node->IsVisible())
            continue;
        if (CNodePressure* pressure = node->FindPressure(variant))
            pressure->value *= factor;
        if (CNodeTemperature* temperature = node->FindTemperature(variant))
            temperature->value *= factor;
        // An initial stress has several components, and all of them take the same factor.
        if (CNodeInitialStress* stress = node->FindStressLoad(variant))
            for (double& value : stress->values)
                value *= factor;
    }
    // Element loads are scaled with a single-precision factor, the node loads above with the full
    // double.
    const float single = static_cast<float>(factor);
    for (CBaseFE* element : model->elements) {
        if (element == nullptr || !element->IsVisible())
            continue;
        CElementLoadSet* set = element->FindLoadSet(variant);
        if (set == nullptr)
            continue;
        // The entries are used without a null test, so the list of face pressures must hold no
        // empty slots.
        for (CFacePressure* pressure : set->facePressures)
            pressure->value *= single;
        // The temperature array is optional. When present it holds at least two values, which are
        // scaled alike.
        if (set->temperature != nullptr) {
            set->temperature[0] *= single;
            set->temperature[1] *= single;
        }
    }
    Redraw();
    return true;
}

bool TCmdLine::Vibr(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (IsHelpWord(f, 1)) {
        Help(101280);
        return true;
    }
    // Fields 2 to 5 hold the load number and three factors, which pushes the last node out to
    // field 6. A node has one such load, so a repeated command overwrites it.
    ForCommandNodes(*model, f, 1, f.Int(6), [&](CGridNode& node) {
        CNodePolyharmonicLoad* load = node.GetOrAddPolyharmonicLoad();
        load->loadNumber = f.Truncated(2);
        for (int i = 0; i < 3; ++i)
            load->factors[i] = f.Real(3 + i);
    });
    return true;
}

bool TCmdLine::Winkler(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const float coefficients[3] = {f.Real(2), f.Real(3), f.Real(4)};
    // Faces are added everywhere if ALL is given or if both ends of the range are missing. One end
    // alone is enough to make it a range.
    const bool all = f.Is(5, "ALL") || (!f.Has(6) && !f.Has(7));
    model->AddWinklerFaces(f.Int(1), coefficients, all ? 0 : f.Int(6), all ? 0 : f.Int(7));
    Redraw();
    return true;
}

bool TCmdLine::WDel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    // As in PDel, fewer than 4 fields means that field 3 holds no start, so the whole model is
    // meant.
    const bool all = f.Is(2, "ALL") || f.Count() < 4;
    model->DeleteWinklerFaces(f.Int(1), all ? 0 : f.Int(3), all ? 0 : f.Int(4));
    Redraw();
    return true;
}

bool TCmdLine::Master(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (IsHelpWord(f, 1)) {
        Help(101280);
        return true;
    }
    const std::int32_t freeFlag = f.Is(2, "FREE") ? 1 : 0;
    // The record keeps the node's number, not a pointer to it. The model's list takes over the new
    // record.
    auto add = [&](std::int32_t number) {
        auto* record = new CExternalNode;
        record->nodeNumber = number;
        record->freeFlag = freeFlag;
        model->externalNodes.Append(record);
    };
    if (f.Is(1, "ALL")) {
        // Node numbers are table places plus one: index 0 is node 1, hence i + 1 below. Empty
        // slots and hidden nodes are passed over.
        for (int i = 0; i < model->nodes.GetCount(); ++i)
            if (const CGridNode* node = model->nodes.GetAt(i); node != nullptr && node->IsVisible())
                add(i + 1);
    } else {
        add(f.Int(1));
    }
    return true;
}

// Field 1 is the number of terms n, field 2 goes to the new equation, and then each term takes
// three fields: node, DOF word, coefficient. Term 1 reads fields 3 to 5, term 2 fields 6 to 8.
bool TCmdLine::Ce(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const std::int32_t n = f.Int(1);
    if (n == 0)
        return true;
    CConstraintEq* equation = model->AddConstraintEquation(f.Real(2));
    // A half-made equation would fix DOFs nobody asked for: any failure
    // takes the new equation away again.
    auto drop = [&]() {
        // The equation is taken out of the list before it is deleted, so the model is never left
        // with a pointer to freed memory.
        model->constraintEquations.Remove(equation);
        delete equation;
    };
    for (std::int32_t k = 1; k <= n; ++k) {
        // Computed in 64 bits because n comes straight from the command: 3 * k could overflow 32
        // bits. The test below bounds it before the cast to int.
        const long long field = 3LL * k;
        // The last field of the term must exist. For n = 2 that is field 8, so Count must be at
        // least 9 with the command name included.
        if (field + 2 >= f.Count()) {
            // The equation is already in the model, and nothing removes it on its own when
            // ThrowText leaves the method, so drop has to run first.
            drop();
            ThrowText("Нарушение дипазона");
        }
        const int at = static_cast<int>(field);
        const std::int32_t number = f.Int(at);
        if (number < 1 || number > model->nodes.GetCount()) {
            drop();
            ThrowText("Нарушение дипазона");
        }
        CGridNode* node = model->GetNode(number);
        // Two cases are kept apart: a number outside the table throws, while an empty slot inside
        // it only returns false. Both drop the equation.
        if (node == nullptr) {
            drop();
            return false;
        }
        CConstraintTerm* term = equation->AddTerm(node, 0, 1.0f, kTermTolerance);
        const int dof = DofWord(f, at + 1);
        term->dof = dof == 7 ? 0 : dof;
        term->coefficient = f.Real(at + 2);
    }
    return true;
}

bool TCmdLine::CeRig(const TCmdFields& f)
{
    CGridModel* model = Model();
    return model != nullptr && model->AddRigidLink(f.Truncated(1), f.Truncated(2));
}

// Takes no fields: all constraint equations of the model go at once.
bool TCmdLine::CeDel(const TCmdFields&)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    model->DeleteConstraintEquations();
    Redraw();
    return true;
}

bool TCmdLine::AddLink(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    model->AddElementLink(f.Int(1), f.Int(2), f.Text(3));
    return true;
}

// Fields: 1 the element or ALL, 2 the node or ALL, 3 the kind of link, 4 the value. The node is
// given by its model number and turned into a local key for each element.
bool TCmdLine::Poel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    if (IsHelpWord(f, 1)) {
        Help(101410);
        return true;
    }
    // The entry with the null name closes the table for the search, so new kinds must go before
    // it. The codes are compared as plain numbers in apply.
    static const TNameCodeEntry kinds[] = {
        {"RIGID", 1},   {"X", 2},       {"Y", 3},       {"Z", 4},       {"DX", 5},      {"DY", 6},
        {"DZ", 7},      {"STIFF1", 8},  {"STIFF2", 9},  {"STIFF3", 10}, {"STIFF4", 11}, {"STIFF5", 12},
        {"STIFF6", 13}, {"H", 14},      {"?", 14},      {nullptr, 0}};
    const std::int32_t kind = FindCodeByName(f.Text(3), kinds);
    const float value = f.Real(4);
    const bool everyNode = f.Word(2, "ALL", "A", "AL") != 0;
    auto apply = [&](CBaseFE& element) {
        int from = 1, to = element.GetNodeCount();
        if (!everyNode) {
            // FindLocalNode counts from 0 and gives a negative number if the element lacks the
            // node; link keys count from 1. Local 0 becomes key 1. With ALL elements, those
            // without the node are skipped and get no link list.
            const int local = element.FindLocalNode(f.Int(2));
            if (local < 0)
                return;
            from = to = local + 1;
        }
        // The list is created and the element registered in one step, so an element enters
        // linkedElements here only once however often the command is repeated.
        if (element.linkList == nullptr) {
            element.linkList = new CElementAttachList(&element);
            // The solver tables walk this list: a link outside it is lost.
            model->linkedElements.Append(&element);
        }
        for (int key = from; key <= to; ++key) {
            CElementLink* link = element.linkList->GetOrAddLink(key);
            // A name and its D form do the same: X and DX both set firstOffset.x. Just one
            // component is written, so offsets along the other axes from earlier calls stay.
            if (kind == 1)
                link->AddFlags(CElementLink::kRigid);
            else if (kind == 2 || kind == 5)
                link->firstOffset.x = value;
            else if (kind == 3 || kind == 6)
                link->firstOffset.y = value;
            else if (kind == 4 || kind == 7)
                link->firstOffset.z = value;
        }
    };
    // ALL covers visible elements only. An element named by its number is changed even if it is
    // hidden.
    if (f.Word(1, "ALL", "A", "AL") != 0) {
        for (CBaseFE* element : model->elements)
            if (element != nullptr && element->IsVisible())
                apply(*element);
    } else {
        CBaseFE* element = model->GetElement(f.Int(1));
        if (element == nullptr)
            return false;
        apply(*element);
    }
    // Runs once after all elements are done rather than inside apply.
    Relink(*model);
    MarkModified();
    Redraw();
    return true;
}
