// Building the ANSYS model of one load variant from the FE model.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <typeinfo>

#include "AnsysModel.h"
#include "BeamFE.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "ElementAttachList.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "IPFE.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "ProgressCallback.h"
#include "SPFE.h"
#include "TextError.h"

namespace {

// Turns a grid and one of its load variants into ANSYS model records, and writes one such model to
// a CDB file per variant. WriteCdbFiles clears the model and calls BuildFromGrid, which stores the
// grid's nodes first, then elements, loads, equations, materials, sections and support elements.
// That order matters, because numbers for added nodes and elements follow on from what is already
// stored. Grid nodes and elements keep their grid numbers, so loads find their element by number.
// The helpers share the target model, the grid and the real-set counter through one CBuild object.
// A cancelled progress report ends the build with false.
constexpr std::int32_t kBar = 32767;

// True means carry on: with no callback installed the build runs to its end, and with one a zero
// answer is the request to stop. Callers must pass a false result up.
bool Report(const char* caption, const char* text, std::int32_t position = 0)
{
    return ProgressCallback == nullptr || ProgressCallback(caption, text, kBar, position) != 0;
}

// About every hundredth of n items.
bool Step(const char* text, std::size_t k, std::size_t n)
{
    // Below 100 items n / 100 is 0 and the modulo would divide by zero, so short lists report
    // nothing. With n = 250 the step is 2, which gives 125 reports rather than 100.
    if (n < 100 || k % (n / 100) != 0)
        return true;
    // The product is taken in 64 bits because k * 32767 leaves the 32-bit range once k passes
    // 65538. For k = 100 of n = 250 the position is 13106.
    return Report(nullptr, text, std::int32_t(std::int64_t(k) * kBar / std::int64_t(n)));
}

// Slots I..B (0..19) filled from the FE element's nodes p1..pn (1-based in
// the rows); the ANSYS type whose table row reads the slots back to the
// same class. Classes the import names a node order for and the build's
// own table does not are inverted from that order.
struct CSlotRow {
    // Holding a reference fits here: a type_info object lives until the program ends, so a static
    // row may refer to it.
    const std::type_info& type;
    std::int32_t ansysType;
    std::int32_t count;
    std::int32_t slots[20];
};

// A node number repeated in a row collapses an edge or a face of the ANSYS shape: {1, 2, 3, 3}
// writes a triangle as a quadrilateral whose last two corners coincide. The numbers are 1-based
// positions in the FE element's node list, not grid node numbers, and slots past the row's count
// are not read.
const CSlotRow SlotRows[] = {
    {typeid(CSPFE_3_3), 181, 4, {1, 2, 3, 3}},
    {typeid(CSPFE_4_4), 181, 4, {1, 2, 3, 4}},
    {typeid(CSPFE_8_4), 281, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {typeid(CSPFE_6_3), 281, 8, {1, 2, 3, 3, 4, 5, 3, 6}},
    {typeid(CIPFE_20_6), 186, 20, {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20, 9, 10, 11, 12}},
    {typeid(CIPFE_15_5), 186, 20, {1, 2, 3, 3, 4, 5, 6, 6, 10, 11, 3, 12, 13, 14, 6, 15, 7, 8, 9, 9}},
    {typeid(CIPFE_8_6), 185, 8, {1, 3, 5, 7, 2, 4, 6, 8}},
    // J and K exchanged, so that the degenerate hexahedron turns as the
    // hexahedron does; the import reads it back turned and turns it again.
    {typeid(CIPFE_4_4), 185, 8, {1, 3, 2, 2, 4, 4, 4, 4}},
    // The import reads a ten-node tetrahedron as I, K, J, M, T, R, Q, Y, A, Z.
    {typeid(CIPFE_10_4), 186, 20, {1, 3, 2, 2, 4, 4, 4, 4, 7, 6, 2, 5, 4, 4, 4, 4, 8, 10, 9, 9}},
    {typeid(CSURF8), 154, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    // Inverted from the import's orders: the wedge I, M, J, N, K, O of an
    // eight-node solid, the pyramids of the eight- and twenty-node solids.
    {typeid(CIPFE_6_5), 185, 8, {1, 3, 5, 5, 2, 4, 6, 6}},
    {typeid(CIPFE_5_5), 45, 8, {1, 2, 3, 4, 5, 5, 5, 5}},
    {typeid(CIPFE_13_5), 186, 20, {1, 2, 3, 4, 5, 5, 5, 5, 10, 11, 12, 13, 5, 5, 5, 5, 6, 7, 8, 9}},
};

// Returns null both for beams, which have no row and are handled apart by the callers, and for
// classes without a known node order. Callers must tell the two cases apart before they use the
// result.
const CSlotRow* FindSlotRow(const CBaseFE& element)
{
    if (dynamic_cast<const CBeamFE*>(&element) != nullptr)
        return nullptr;
    // The match is on the exact dynamic class, so an object of a class derived from a listed one
    // finds no row. A new element class needs a row of its own.
    for (const CSlotRow& row : SlotRows)
        if (typeid(element) == row.type)
            return &row;
    return nullptr;
}

// State of a single BuildFromGrid call. It refers to the model and the grid without owning them,
// and BuildFromGrid fills it by aggregate initialisation, so the order of the fields up to types
// must match that initialiser list.
struct CBuild {
    CAnsysModel& M;
    CGridModel& grid;
    int variant;
    // Next free real set number. It starts at the material count plus one, because ordinary
    // elements use their material number as their real number; with 4 materials the first added
    // set is 5.
    std::int32_t nextReal;
    // Number of the local system shared by the elements of orthotropic material; 0 until Elements
    // meets the first of them.
    std::int32_t orthoSystem = 0;
    // One element type a FE class (by its ANSYS type).
    std::vector<std::pair<std::int32_t, CAnsysElementType*>> types;

    // Finds or makes the type record for an ANSYS type and its second key option. Records made
    // with shared = false are not entered in the lookup list, so later calls do not pick them up;
    // springs, dampers and masses use this to keep types of their own. The list holds plain
    // pointers, the model owns the records.
    CAnsysElementType& TypeOf(std::int32_t ansysType, std::int32_t keyopt2 = 0, bool shared = true)
    {
        if (shared)
            for (auto& [t, record] : types)
                if (t == ansysType && record->keyopt[1] == keyopt2)
                    return *record;
        auto type = std::make_unique<CAnsysElementType>();
        type->number = std::int32_t(M.elementTypes.size()) + 1;
        type->ansysType = ansysType;
        type->keyopt[1] = keyopt2;
        CAnsysElementType& stored = M.StoreElementType(std::move(type));
        if (shared)
            types.emplace_back(ansysType, &stored);
        return stored;
    }

    // Adds a node beyond those of the grid. Its number is one past the size of the node array, so
    // the grid's nodes must be in the model before the first call, or the numbers would collide.
    CAnsysNode& NewNode(const CVector3D& at)
    {
        auto node = std::make_unique<CAnsysNode>();
        node->number = std::int32_t(M.nodes.size()) + 1;
        node->x = at.x;
        node->y = at.y;
        node->z = at.z;
        return M.StoreNode(std::move(node));
    }

    // Appends an element that has no counterpart among the grid's elements, numbered one past the
    // array's size; it must therefore run after Elements. Material and section are left for the
    // caller to set.
    CAnsysElement& NewElement(std::int32_t type, std::int32_t real, std::vector<std::int32_t> nodes)
    {
        auto e = std::make_unique<CAnsysElement>();
        e->number = std::int32_t(M.elements.size()) + 1;
        e->type = type;
        e->real = real;
        // The node array of an element is filled up to 20 places; a longer list is cut there
        // instead of running past it.
        e->nodeCount = std::int32_t(std::min<std::size_t>(nodes.size(), 20));
        std::copy(nodes.begin(), nodes.begin() + e->nodeCount, e->nodes);
        return M.StoreElement(std::move(e));
    }

    CAnsysConstraintEq& NewEquation()
    {
        auto eq = std::make_unique<CAnsysConstraintEq>();
        eq->number = std::int32_t(M.equations.size()) + 1;
        M.equations.push_back(std::move(eq));
        return *M.equations.back();
    }

    CAnsysLocalCs& NewSystem()
    {
        auto cs = std::make_unique<CAnsysLocalCs>();
        // ANSYS keeps coordinate system numbers up to 10 for itself, so the first local system is
        // 11 and later ones count on from the last.
        cs->number = M.localSystems.empty() ? 11 : M.localSystems.back()->number + 1;
        M.localSystems.push_back(std::move(cs));
        return *M.localSystems.back();
    }

    // A real set unless the last one of this step holds the same values.
    std::int32_t RealSet(const std::vector<float>& values, CAnsysRealSet*& last)
    {
        // The comparison is with the last set alone, and exact. Values 5, 5, 7 give two sets,
        // while 5, 7, 5 give three. The caller holds the pointer, so each run of elements starts
        // with null and shares no sets with another run.
        if (last != nullptr && last->values == values)
            return last->number;
        last = &M.AddRealSet(nextReal++, values.size());
        last->values = values;
        return last->number;
    }

    bool Elements();
    void Links(const CBaseFE& element, std::vector<std::int32_t>& nodes);
    void Loads();
    CAnsysSfeBlock& ControlledBlock(std::int32_t coordinateKind, std::int32_t component, double first);
    void StressLoads();
    void Materials();
    void Sections();
    void Winkler();
    void Boundary();
    bool NodeElements(const char* stage, CRingList<CGridNode>& list, CNodeDofValues* CGridNode::*record, bool damper);
};

// Replaces entries of the element's own node list where the element is joined to a grid node with
// a release or a rigid offset. The grid node itself stays as it is, so neighbouring elements are
// unaffected. With both present the chain runs from the grid node n to a coincident node a, and
// from a over the offset to b, which the element then uses.
void CBuild::Links(const CBaseFE& element, std::vector<std::int32_t>& nodes)
{
    if (element.linkList == nullptr)
        return;
    for (const CAttachRecord* record : element.linkList->records) {
        // The list may hold other kinds of records, hence the cast. The key is the 1-based place
        // of the node in the element, and a key outside the list is passed over.
        const auto* link = dynamic_cast<const CElementLink*>(record);
        if (link == nullptr || link->key < 1 || std::size_t(link->key) > nodes.size())
            continue;
        const std::int32_t n = element.nodeNumbers[std::size_t(link->key - 1)];
        const CGridNode* node = grid.GetNode(n);
        if (node == nullptr)
            continue;
        // A rigid link whose offset is zero needs no second node: it would tie two coincident
        // points together in all six DOFs.
        const bool offset = link->HasFlags(CElementLink::kRigid) && !(link->firstOffset == CVector3D());
        const bool release = link->HasFlags(CElementLink::kElastic) && link->dofMask != 0;
        std::int32_t a = 0;
        if (release) {
            // The release node sits at the grid node's own coordinates; what separates the two is
            // that they share no DOF until the equations below tie some of them.
            a = NewNode(node->coords).number;
            nodes[std::size_t(link->key - 1)] = a;
        }
        if (offset) {
            const std::int32_t b = NewNode(node->coords + link->firstOffset).number;
            // The offset starts from the release node if there is one, otherwise from the grid
            // node, so that the release acts at the grid node's end of the rigid arm.
            M.AddRigidOffset(a != 0 ? a : n, b, link->firstOffset.x, link->firstOffset.y, link->firstOffset.z);
            nodes[std::size_t(link->key - 1)] = b;
        }
        if (release) {
            for (int d = 0; d < 6; ++d)
                if (!link->IsDofLinked(d + 1)) {
                    // Ties one DOF of the two coincident nodes: with a = 101, n = 7 and d = 0 the
                    // terms are 1 * UX(101) - 1 * UX(7). A DOF for which IsDofLinked answers true
                    // gets no equation here and is left free between the nodes.
                    CAnsysConstraintEq& eq = NewEquation();
                    eq.nodes = {a, n};
                    eq.dofs = {d + 1, d + 1};
                    eq.coefficients = {1.0f, -1.0f};
                }
        }
    }
}

bool CBuild::Elements()
{
    if (!Report(nullptr, "Обработка элементов"))
        return false;
    const std::size_t total = std::size_t(grid.elements.GetCount());
    std::size_t k = 0;
    for (CBaseFE* element : grid.elements) {
        if (!Step("Обработка элементов", k++, total))
            return false;
        if (element == nullptr)
            continue;
        // A copy, because Links swaps in the numbers of added nodes and the grid must stay
        // unchanged for the next variant's build.
        std::vector<std::int32_t> nodes = element->nodeNumbers;
        auto e = std::make_unique<CAnsysElement>();
        // The grid position becomes the ANSYS number; Loads and StressLoads rely on this to look
        // up an element at index number - 1.
        e->number = element->GetPosition();
        const bool beam = dynamic_cast<const CBeamFE*>(element) != nullptr;
        const CSlotRow* row = FindSlotRow(*element);
        if (!beam && row == nullptr) {
            // Nothing is stored for this element, which leaves its number unused. The load steps
            // later test for that gap, so no load refers to an element that is not in the model.
            M.warnings.push_back("Элемент " + std::to_string(e->number) + " не записан: нет порядка узлов ANSYS");
            continue;
        }
        CAnsysElement& stored = M.StoreElement(std::move(e));
        // Must come before the slots are filled, since the slots take their numbers from the list
        // that this call changes.
        Links(*element, nodes);
        stored.SetNodesFromFiniteElement(*element, nodes);
        // Real and material share the material's number; this is why added real sets are numbered
        // from above the material count.
        stored.material = stored.real = element->materialNumber;
        stored.section = element->sectionNumber;
        // A beam has no slot row, so row is read on the non-beam branches alone. Type 186 is given
        // a second key option of 1, which for this solid selects full integration.
        CAnsysElementType& type = TypeOf(beam ? 188 : row->ansysType, !beam && row->ansysType == 186 ? 1 : 0);
        stored.type = type.number;
        // A missing or isotropic material fails the cast and leaves the element without an element
        // system. The first orthotropic element makes the system and later ones reuse it.
        if (dynamic_cast<const CMaterialOrtho*>(grid.GetMaterial(element->materialNumber)) != nullptr) {
            if (orthoSystem == 0)
                orthoSystem = NewSystem().number;
            stored.esys = orthoSystem;
        }
    }
    return true;
}

// Program faces 1..6 of a solid as ANSYS faces.
const std::int32_t SolidFaces[] = {1, 6, 2, 3, 4, 5};

void CBuild::Loads()
{
    const auto& solidFaces = SolidFaces;
    for (CBaseFE* element : grid.elements) {
        // Passes over elements that Elements did not store: the array may end before the number or
        // hold a null at its place.
        if (element == nullptr || M.elements.size() < std::size_t(element->GetPosition()) ||
            !M.elements[std::size_t(element->GetPosition() - 1)])
            continue;
        if (const float* t = element->IsShell() ? element->FindTemperature(variant) : nullptr) {
            if (M.bfeBlocks.empty())
                M.bfeBlocks.push_back(std::make_unique<CAnsysBfeBlock>());
            // A shell has one temperature a surface, each repeated for four corners: t[0] goes to
            // locations 1 to 4 and t[1] to locations 5 to 8.
            for (int side = 0; side < 2; ++side)
                M.bfeBlocks[0]->entries.push_back({element->GetPosition(), "TEMP", 1 + 4 * side, {t[side], t[side], t[side], t[side]}});
        }
        for (int f = 1; f <= element->GetFaceCount(); ++f) {
            const CFacePressure* p = element->FindFacePressure(variant, f);
            if (p == nullptr)
                continue;
            CAnsysSfeBlock* block = nullptr;
            for (const auto& b : M.sfeBlocks)
                if (b->control == nullptr)
                    block = b.get();
            if (block == nullptr) {
                M.sfeBlocks.push_back(std::make_unique<CAnsysSfeBlock>());
                block = M.sfeBlocks.back().get();
            }
            // Shell faces keep their number, solid faces go through the table: program face 2 of a
            // solid becomes ANSYS face 6. Other cases are written as face 0.
            const std::int32_t face = element->IsShell() ? f : element->IsSolid() && f <= 6 ? solidFaces[f - 1] : 0;
            block->entries.push_back({element->GetPosition(), face, "PRES", 0, {p->value, p->value, p->value, p->value}});
        }
    }
    for (CGridNode* node : grid.nodes)
        if (const CNodeTemperature* t = node ? node->FindTemperature(variant) : nullptr) {
            if (M.bfBlocks.empty())
                M.bfBlocks.push_back(std::make_unique<CAnsysBfBlock>());
            M.bfBlocks[0]->entries.push_back({node->GetPosition(), "TEMP", float(t->value)});
        }
}

// The nodes of a 0-based face; a shell's face rows name its solid image,
// whose nodes 2j and 2j + 1 are the two surfaces of shell node j.
std::vector<std::int32_t> FaceNodeNumbers(const CBaseFE& element, int f)
{
    std::vector<std::int32_t> numbers;
    const int* row = element.GetFaceNodes(f);
    const bool shell = element.IsShell();
    for (int k = 0; row != nullptr && k < element.GetFaceNodeCount(f); ++k) {
        const std::size_t local = std::size_t(shell ? row[k] / 2 : row[k]);
        if (local >= element.nodeNumbers.size())
            continue;
        const std::int32_t number = element.nodeNumbers[local];
        // Halving maps both surfaces of a shell node to the same number. Solid image nodes 0, 1,
        // 3, 2 become shell nodes 0, 0, 1, 1, so an edge face yields two numbers. The first
        // occurrence sets the order.
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    }
    return numbers;
}

// Finds the load block whose control has the same axes, component and first value, with its other
// values and integers zero, or makes one. Entries from different elements thus gather under one
// control. The block has a plain pointer to the control, which the model's sfControls list owns,
// so the control must live as long as the block.
CAnsysSfeBlock& CBuild::ControlledBlock(std::int32_t coordinateKind, std::int32_t component, double first)
{
    for (const auto& block : M.sfeBlocks) {
        const CAnsysSfControl* c = block->control;
        if (c != nullptr && c->coordinateKind == coordinateKind && c->component == component && c->values[0] == first &&
            c->values[1] == 0 && c->values[2] == 0 && std::all_of(c->integers, c->integers + 4, [](std::int32_t i) { return i == 0; }))
            return *block;
    }
    auto control = std::make_unique<CAnsysSfControl>();
    control->coordinateKind = coordinateKind;
    control->component = component;
    control->values[0] = first;
    M.sfeBlocks.push_back(std::make_unique<CAnsysSfeBlock>());
    M.sfeBlocks.back()->control = control.get();
    M.sfControls.push_back(std::move(control));
    return *M.sfeBlocks.back();
}

// Tractions of the nodes' stress loads tagged with a face, as SFE entries
// under an SFCONTROL of their axes and component. A record whose last word
// is 1 is given in the face's axes (components 1, 2 tangential, 3 normal).
void CBuild::StressLoads()
{
    for (CBaseFE* element : grid.elements) {
        if (element == nullptr || !(element->IsSolid() || element->IsShell()))
            continue;
        const std::int32_t number = element->GetPosition();
        if (number < 1)
            ThrowText("Нарушение дипазона");
        // An element the build left out carries no loads.
        if (std::size_t(number) > M.elements.size() || !M.elements[std::size_t(number - 1)])
            continue;
        const bool shell = element->IsShell();
        for (int f = 0; f < element->GetFaceCount(); ++f) {
            const std::vector<std::int32_t> faceNodes = FaceNodeNumbers(*element, f);
            std::vector<const CNodeInitialStress*> records;
            for (std::int32_t n : faceNodes) {
                const CGridNode* node = grid.GetNode(n);
                const CNodeInitialStress* s = node != nullptr ? node->FindStressLoad(variant) : nullptr;
                // The record's kind is the 1-based number of the face it was given for. A node of
                // this face whose load belongs to another face counts as having none, with null
                // kept in its place so that records stay aligned with the face's nodes.
                records.push_back(s != nullptr && s->kind == f + 1 ? s : nullptr);
            }
            // Also true for an empty list, so a face without nodes ends here.
            if (std::all_of(records.begin(), records.end(), [](const auto* s) { return s == nullptr; }))
                continue;
            // For shells the records of one face must agree on their axes, because one control
            // covers the whole entry; a mixture throws.
            if (shell)
                for (const CNodeInitialStress* s : records)
                    for (const CNodeInitialStress* t : records)
                        if (s != nullptr && t != nullptr && s->signFlag != t->signFlag)
                            ThrowText("Необработанная ситуация");
            // The first two faces of a shell are its surfaces, the rest its edges. An edge load is
            // a force per length, so the traction is multiplied by the thickness; without a
            // section, or with zero thickness, the factor stays 1.
            const bool edge = shell && f >= 2;
            float thickness = 1.0f;
            if (const CGridSection* section = edge ? grid.GetSection(element->sectionNumber) : nullptr)
                if (section->GetThickness() != 0)
                    thickness = section->GetThickness();
            for (int c = 0; c < 3; ++c) {
                // The first record with a nonzero value in this component chooses the axes for the
                // entry. If there is none, the component is zero over the face and no entry is
                // written.
                const CNodeInitialStress* decides = nullptr;
                for (const CNodeInitialStress* s : records)
                    if (s != nullptr && s->values[c] != 0 && decides == nullptr)
                        decides = s;
                if (decides == nullptr)
                    continue;
                const bool local = decides->signFlag == 1;
                const std::int32_t coordinateKind = local ? 0 : 1;
                // In face axes the components are rotated by one place, so that the normal comes
                // first: c = 0, 1, 2 become 1, 2, 0. In global axes they keep their order.
                const std::int32_t component = local ? (c + 1) % 3 : c;
                // The 11.0 is the number of a local system. BuildFromGrid calls NewSystem before
                // this method, so on a cleared model system 11 exists even when no orthotropic
                // element made one.
                CAnsysSfeBlock& block = ControlledBlock(coordinateKind, component, !local && shell ? 11.0 : 0.0);
                CAnsysSfeBlock::Entry entry;
                entry.element = number;
                entry.face = shell ? f + 1 : f < 6 ? SolidFaces[f] : 0;
                for (std::size_t k = 0; k < records.size() && k < 4 && records[k] != nullptr; ++k) {
                    double v = records[k]->values[c];
                    // Turns the sign of the normal component for solids. Shell edges get their
                    // sign from the factor below, and the two cases exclude each other.
                    if (!shell && coordinateKind == 0 && component == 0)
                        v = -v;
                    // An edge traction of 10 with thickness 0.5 becomes -5 in face axes and 5 in
                    // global axes.
                    if (edge)
                        v *= coordinateKind == 0 ? -thickness : thickness;
                    entry.values[k] = v;
                }
                block.entries.push_back(entry);
            }
        }
    }
}

void CBuild::Materials()
{
    for (CMaterial* material : grid.materials) {
        if (material == nullptr)
            continue;
        CAnsysMaterial& mat = M.MaterialFor(material->GetPosition());
        // The diagram is copied for whatever kind of material this is; one that is neither
        // isotropic nor orthotropic gets these fields and no elastic constants.
        mat.diagramKind = material->diagramKind;
        mat.C1 = material->diagramValue1;
        mat.C2 = material->diagramValue2;
        for (std::int32_t r = 0; r < material->diagram.GetRowCount(); ++r)
            mat.points.push_back({float(material->diagram[r][0]), float(material->diagram[r][1])});
        if (const auto* iso = dynamic_cast<const CMaterialIso*>(material)) {
            mat.property[kEX] = iso->properties[CMaterialIso::E];
            mat.property[kNUXY] = iso->properties[CMaterialIso::NU];
            mat.property[kALPX] = iso->properties[CMaterialIso::ALPHA];
            mat.property[kDENS] = iso->properties[CMaterialIso::RHO];
        } else if (const auto* ortho = dynamic_cast<const CMaterialOrtho*>(material)) {
            const float* p = ortho->properties;
            // Pairs by axes: the suffixes 1, 2, 3 of the moduli and expansions are X, Y, Z, but
            // those of G and NU are XY, YZ and XZ, in that order.
            const std::pair<EAnsysProperty, CMaterialOrtho::Word> words[] = {
                {kEX, CMaterialOrtho::E1},       {kEY, CMaterialOrtho::E2},       {kEZ, CMaterialOrtho::E3},
                {kALPX, CMaterialOrtho::ALPHA1}, {kALPY, CMaterialOrtho::ALPHA2}, {kALPZ, CMaterialOrtho::ALPHA3},
                {kGXY, CMaterialOrtho::G1},      {kGYZ, CMaterialOrtho::G2},      {kGXZ, CMaterialOrtho::G3},
                {kNUXY, CMaterialOrtho::NU1},    {kNUYZ, CMaterialOrtho::NU2},    {kNUXZ, CMaterialOrtho::NU3},
                {kDENS, CMaterialOrtho::RHO}};
            for (const auto& [label, word] : words)
                mat.property[label] = p[word];
        }
    }
}

// The FE sections in the terms the import reads them back in.
void CBuild::Sections()
{
    for (CGridSection* section : grid.sections) {
        if (section == nullptr)
            continue;
        int count = 0;
        const int* words = SectionWordsOfKind(section->kind, count);
        // Reads the k-th word of the section through the index table of its kind. A missing table
        // or a place past its count gives 0, so the cases below need no checks.
        auto v = [&](int k) { return words != nullptr && k < count ? section->data[words[k]] : 0.0f; };
        std::vector<float> data(10, 0.0f);
        std::int32_t kind = 1, subtype = 0;
        switch (section->kind) {
        case CGridSection::kRect:
            subtype = kSecRect;
            // The two rectangle sizes change places between the grid's word order and the ANSYS
            // one.
            data[0] = v(1);
            data[1] = v(0);
            break;
        case CGridSection::kSolid:
            subtype = kSecCsol;
            data[0] = v(0);
            break;
        case CGridSection::kTube:
            subtype = kSecCtub;
            // The grid gives the mean radius and the wall, ANSYS takes the inner and the outer
            // radius: 50 and 4 become 48 and 52.
            data[0] = v(0) - 0.5f * v(1);
            data[1] = v(0) + 0.5f * v(1);
            break;
        case CGridSection::kAsec: {
            subtype = kSecAsec;
            // Target places for the six words: the second goes to data[3], the third to data[1],
            // and so on. Places 2, 4, 6 and 7 are not filled and stay 0.
            const int slots[] = {0, 3, 1, 5, 9, 8};
            for (int k = 0; k < 6; ++k)
                data[std::size_t(slots[k])] = v(k);
            break;
        }
        case CGridSection::kShell:
            kind = 2;
            subtype = kSecShell;
            data[0] = section->GetThickness();
            break;
        // This continue belongs to the loop, not to the switch, so a section of another kind gets
        // no record.
        default: continue;
        }
        CAnsysSection& s = M.AddSection(section->GetPosition());
        s.kind = kind;
        s.subtype = subtype;
        s.data = data;
    }
}

// A shell's nodes, corners first then the mid-side nodes, run the other
// way round from the same first corner: the surface on the shell's second
// side, as the import tells its face 2 from face 1.
void ReverseShellOutline(std::vector<std::int32_t>& nodes)
{
    const std::size_t n = nodes.size();
    // Told from the length alone: 3 or 6 nodes make a triangle, 4 or 8 a quadrilateral. Other
    // lengths leave the list unchanged.
    const std::size_t m = n % 3 == 0 ? 3 : 4;
    if (n != m && n != 2 * m)
        return;
    const std::vector<std::int32_t> old = nodes;
    // Corners 1, 2, 3, 4 become 1, 4, 3, 2. The copy is needed because places are overwritten
    // before they would be read.
    for (std::size_t k = 1; k < m; ++k)
        nodes[k] = old[m - k];
    if (n == 2 * m)
        for (std::size_t k = 0; k < m; ++k)
            nodes[m + k] = old[m + (2 * m - 1 - k) % m];
}

void CBuild::Winkler()
{
    // Leaves before the type is requested, so a grid without foundations gains no unused element
    // type.
    if (!grid.HasWinklerFaces())
        return;
    CAnsysElementType& type = TypeOf(kWinklerSurfaceType);
    CAnsysRealSet* last = nullptr;
    for (CBaseFE* element : grid.elements) {
        if (element == nullptr || element->winklerList == nullptr)
            continue;
        for (const CAttachRecord* record : element->winklerList->records) {
            const auto* face = dynamic_cast<const CWinklerFace*>(record);
            if (face == nullptr)
                continue;
            std::vector<float> values(10, 0.0f);
            // The foundation value goes into the fourth constant of a set of ten, the others being
            // zero. Comparing that one constant is therefore enough to decide whether the last set
            // can serve again.
            values[3] = face->values[0];
            if (last == nullptr || last->values[3] != values[3])
                last = &M.AddRealSet(nextReal++, 10), last->values = values;
            std::vector<std::int32_t> nodes;
            const int f = face->key - 1;
            if (element->IsSolid()) {
                const int* row = element->GetFaceNodes(f);
                // These are the grid's own node numbers, so the foundation rests on the grid nodes
                // and not on the nodes that Links may have put in for the element.
                for (int k = 0; row != nullptr && k < element->GetFaceNodeCount(f); ++k)
                    nodes.push_back(element->nodeNumbers[std::size_t(row[k])]);
            } else {
                nodes.assign(element->nodeNumbers.begin(), element->nodeNumbers.begin() + element->GetNodeCount());
                // Face 2 is the shell's other side; the reversed outline turns the surface
                // element's normal round.
                if (element->IsShell() && face->key == 2)
                    ReverseShellOutline(nodes);
                // A three-node surface is written in four-node form with its last corner repeated.
                if (nodes.size() == 3)
                    nodes.push_back(nodes[2]);
            }
            NewElement(type.number, last->number, nodes);
        }
    }
}

// Copies the six DOF values of constraints and forces unchanged, including whatever marks a DOF as
// unset.
void CBuild::Boundary()
{
    for (CGridNode* node : grid.nodes) {
        if (node == nullptr)
            continue;
        if (node->constraints != nullptr)
            std::copy_n(node->constraints->values, 6, M.ConstraintFor(node->GetPosition()).values);
    }
    for (CGridNode* node : grid.nodes)
        if (node != nullptr && node->forces != nullptr)
            std::copy_n(node->forces->values, 6, M.ForceFor(node->GetPosition()).values);
}

// Springs (stiffness values) or dampers: a ground node a node, one
// two-node element a DOF, the ground fixed.
bool CBuild::NodeElements(const char* stage, CRingList<CGridNode>& list, CNodeDofValues* CGridNode::*record, bool damper)
{
    // Without this return an empty list would still add six element types.
    if (list.GetCount() == 0)
        return true;
    if (stage != nullptr && !Report(nullptr, stage))
        return false;
    CAnsysElementType* dofTypes[6];
    // The second key option, 1 to 6, fixes the single DOF on which a type 14 element acts. This
    // also lets its two nodes coincide, as there is no need for a line of action. The types are
    // unshared, so springs and dampers get six each.
    for (int d = 0; d < 6; ++d)
        dofTypes[d] = &TypeOf(14, d + 1, false);
    CAnsysRealSet* last = nullptr;
    for (CGridNode* node : list) {
        const CNodeDofValues* values = node->*record;
        if (values == nullptr)
            continue;
        // One ground node serves the up to six elements of a grid node. It is made after the
        // grid's nodes and those from Links, and takes the next number.
        const std::int32_t ground = NewNode(node->coords).number;
        for (int d = 0; d < 6; ++d) {
            // Both 0 and FLT_MAX mean that nothing acts on this DOF, so no element is made for it.
            if (values->values[d] == 0 || values->values[d] == FLT_MAX)
                continue;
            // The first constant is the stiffness and the second the damping. A damper of 3 is
            // therefore {0, 3}, and a spring of 3 is {3}.
            const std::vector<float> set = damper ? std::vector<float>{0.0f, values->values[d]} : std::vector<float>{values->values[d]};
            const std::int32_t real = RealSet(set, last);
            CAnsysElement& e = NewElement(dofTypes[d]->number, real, {node->GetPosition(), ground});
            e.material = e.section = real;
        }
        CAnsysDofValues& fixed = M.ConstraintFor(ground);
        // Holds the ground node in its six DOFs; left free, it would move along with the node and
        // the spring would carry no force.
        std::fill_n(fixed.values, 6, 0.0f);
    }
    return true;
}

} // namespace

// Ties the slave node to the master as the end of a rigid arm, for small rotations: its
// displacement is the master's plus the rotation crossed with the offset, and its rotations are
// the master's. One equation a DOF is added, with all terms on one side.
void CAnsysModel::AddRigidOffset(std::int32_t master, std::int32_t slave, float dx, float dy, float dz)
{
    struct Term {
        std::int32_t node, dof;
        float c;
    };
    const std::vector<Term> rows[6] = {
        {{slave, 1, 1}, {master, 1, -1}, {master, 5, -dz}, {master, 6, dy}},
        {{slave, 2, 1}, {master, 2, -1}, {master, 4, dz}, {master, 6, -dx}},
        {{slave, 3, 1}, {master, 3, -1}, {master, 4, -dy}, {master, 5, dx}},
        {{slave, 4, 1}, {master, 4, -1}},
        {{slave, 5, 1}, {master, 5, -1}},
        {{slave, 6, 1}, {master, 6, -1}},
    };
    for (const auto& row : rows) {
        auto eq = std::make_unique<CAnsysConstraintEq>();
        eq->number = std::int32_t(equations.size()) + 1;
        for (const Term& t : row)
            if (t.c != 0) {
                eq->nodes.push_back(t.node);
                eq->dofs.push_back(t.dof);
                eq->coefficients.push_back(t.c);
            }
        equations.push_back(std::move(eq));
    }
}

// Takes the node numbers separately from the element, so that numbers replaced by Links reach the
// ANSYS slots. A beam fills two slots, other classes follow their row, and the return value is the
// count of slots filled, 0 for a class without a row.
std::int32_t CAnsysElement::SetNodesFromFiniteElement(const CBaseFE& element, const std::vector<std::int32_t>& numbers)
{
    nodeCount = 0;
    // Gives 0 for a place beyond the list, so a short list leaves empty slots instead of reading
    // past its end.
    auto p = [&](std::int32_t k) { return std::size_t(k - 1) < numbers.size() ? numbers[std::size_t(k - 1)] : 0; };
    if (dynamic_cast<const CBeamFE*>(&element) != nullptr) {
        nodes[0] = p(1);
        nodes[1] = p(2);
        return nodeCount = 2;
    }
    if (const CSlotRow* row = FindSlotRow(element)) {
        for (int k = 0; k < row->count; ++k)
            nodes[k] = p(row->slots[k]);
        nodeCount = row->count;
    }
    return nodeCount;
}

// Fills this model for one variant. It throws if the grid has no load variants and returns false
// if the user stops it, with the records made so far still in place. It does not clear the model
// first; the caller must, as the numbering builds on the array sizes.
bool CAnsysModel::BuildFromGrid(CGridModel& grid, int variant)
{
    if (grid.loadVariants.GetCount() == 0)
        ThrowText("Нарушение дипазона");
    CBuild b{*this, grid, variant, grid.materials.GetCount() + 1, 0, {}};
    if (!Report("Создание модели ANSYS", "Обработка материалов") || !Report(nullptr, "Обработка узлов"))
        return false;
    // Must come before Elements, because nodes added for links are numbered after the ones stored
    // here.
    for (CGridNode* node : grid.nodes)
        if (node != nullptr) {
            auto record = std::make_unique<CAnsysNode>();
            record->number = node->GetPosition();
            record->x = node->coords.x;
            record->y = node->coords.y;
            record->z = node->coords.z;
            StoreNode(std::move(record));
        }
    if (!b.Elements() || !Report(nullptr, "Обработка нагрузок"))
        return false;
    b.Loads();
    if (!Report(nullptr, "Обработка узловых температур"))
        return false;
    b.NewSystem();
    b.StressLoads();
    if (!Report(nullptr, "Обработка кинематических уравнений"))
        return false;
    // The grid's equations keep their own numbers and are added after those that Links made. Null
    // terms are dropped, and a term without a node is written with node 0.
    for (const CConstraintEq* eq : grid.constraintEquations) {
        auto record = std::make_unique<CAnsysConstraintEq>();
        record->number = eq->number;
        record->constant = eq->constant;
        for (const CConstraintTerm* t : eq->terms)
            if (t != nullptr) {
                record->nodes.push_back(t->node != nullptr ? t->node->GetPosition() : 0);
                record->dofs.push_back(t->dof);
                record->coefficients.push_back(t->coefficient);
            }
        equations.push_back(std::move(record));
    }
    if (!Report(nullptr, "Обработка материалов"))
        return false;
    b.Materials();
    b.Sections();
    if (grid.HasWinklerFaces() && !Report(nullptr, "Обработка оснований Винклера"))
        return false;
    b.Winkler();
    if (!Report(nullptr, "Обработка граничных условий"))
        return false;
    b.Boundary();
    if (grid.massNodes.GetCount() > 0) {
        if (!Report(nullptr, "Обработка сосредоточенных  факторов"))
            return false;
        CAnsysElementType& type = b.TypeOf(21, 0, false);
        CAnsysRealSet* last = nullptr;
        for (CGridNode* node : grid.massNodes)
            if (node->masses != nullptr) {
                // A mass is a one-node element whose six values form its real set; successive
                // nodes with equal values share the set.
                const std::int32_t real = b.RealSet(std::vector<float>(node->masses->values, node->masses->values + 6), last);
                CAnsysElement& e = b.NewElement(type.number, real, {node->GetPosition()});
                e.material = e.section = real;
            }
    }
    if (!b.NodeElements(nullptr, grid.springNodes, &CGridNode::stiffnesses, false) ||
        !b.NodeElements(nullptr, grid.damperNodes, &CGridNode::dampers, true))
        return false;
    const CGridLoadVariant* first = grid.GetLoadVariant(1);
    if (first != nullptr && first->weightKind != 0) {
        accelX = first->acceleration.x;
        accelY = first->acceleration.y;
        accelZ = first->acceleration.z;
    }
    if (grid.document != nullptr)
        cnvtolToler = grid.document->CalcOptions.NEWTONEPS;
    return true;
}

// Builds and writes one file a variant, stopping at the first failure; files already finished stay
// on disk. With no load variants the loop does not run and the result is true without a file.
bool CAnsysModel::WriteCdbFiles(const std::string& prefix, CGridModel& grid, int* counter, std::string* error)
{
    for (int i = 1; i <= grid.loadVariants.GetCount(); ++i) {
        // A counter lets several calls share one run of file numbers: standing at 3, it names the
        // next file prefix_4.cdb. It advances before the build, so a failed variant has used up
        // its number. Without a counter the variant's number is used.
        const int number = counter != nullptr ? ++*counter : i;
        const std::string path = prefix + "_" + std::to_string(number) + ".cdb";
        // Drops the last variant's records, without which the new ones would be numbered on from
        // them and mixed with its loads.
        Clear();
        if (!BuildFromGrid(grid, i)) {
            if (error != nullptr)
                *error = path + ": Прервано по требованию";
            return false;
        }
        // The path is held in code page 1251, while fopen is given the UTF-8 form; the same form
        // must be used for the removal below.
        const std::string osPath = Cp1251ToUtf8(path);
        std::FILE* file = std::fopen(osPath.c_str(), "w");
        if (file == nullptr) {
            if (error != nullptr)
                *error = "Не удалось создать файл \"" + path + "\": " + SystemErrorText(errno);
            return false;
        }
        // Cleared so that a value left from earlier work is not reported as the reason for a write
        // failure.
        errno = 0;
        const bool written = WriteCdb(file);
        // Saved before fclose, which may set errno itself.
        const int cause = errno;
        // fclose stands first, so the file is closed even when writing has failed. Its result
        // counts too, as buffered data may reach the disk only then.
        if (std::fclose(file) != 0 || !written) {
            if (error != nullptr)
                *error = WriteErrorText(path.c_str(), cause != 0 ? cause : errno != 0 ? errno : EIO);
            // Removes the incomplete file so that it cannot be taken for a finished model.
            std::remove(osPath.c_str());
            return false;
        }
    }
    return true;
}
