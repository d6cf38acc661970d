/*
 * Builds small grid models in memory and checks how CGridModel numbers, links, compacts and
 * shuffles them. AddNodes puts node n at x = n - 1, so a coordinate still tells which node it was
 * after its number has changed. LinkAndNumber has to run before a test can look at DOF numbers,
 * neighbours or linked materials. Progress goes through the global ProgressCallback, which
 * ProgressScope points at the static log in ProgressLog and sets back to null at the end of its
 * block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BeamFE.h"
#include "Cp1251Assert.h"
#include "ElementEdge.h"
#include "GridModel.h"
#include "IPFE.h"
#include "ProgressCallback.h"
#include "TextError.h"

namespace {

// The members are static because ProgressCallback holds a plain function address and has no object
// to hand over.
struct ProgressLog {
    static inline std::vector<int> positions;
    static inline std::vector<std::string> texts;
    static inline int stopAt = -1;
    static std::int32_t Record(const char* caption, const char* text, std::int32_t, std::int32_t position)
    {
        EXPECT_EQ(caption, nullptr);
        positions.push_back(position);
        texts.push_back(text);
        // Zero asks the numbering to stop, 1 lets it go on. With stopAt = 3 the call for position
        // 3 returns 0; the default -1 matches none of the expected positions.
        return position == stopAt ? 0 : 1;
    }
};

// Scopes must not overlap: they share one log and one callback, and the destructor of the inner
// one would switch off reporting for the outer one too.
class ProgressScope {
public:
    explicit ProgressScope(int stopAt = -1)
    {
        ProgressLog::positions.clear();
        ProgressLog::texts.clear();
        ProgressLog::stopAt = stopAt;
        ProgressCallback = &ProgressLog::Record;
    }
    ~ProgressScope() { ProgressCallback = nullptr; }
};

CNodeType* TypeWithDofs(int dofs)
{
    auto* type = new CNodeType;
    type->digits[0] = dofs;
    return type;
}

// Node numbers are not checked here. A beam to a missing node is accepted and fails later, which
// the end of the CompactNodes test relies on.
CBeamFE* Beam(CGridModel& model, int a, int b)
{
    auto* beam = new CBeamFE;
    beam->nodeNumbers = {a, b};
    model.AddElement(beam);
    return beam;
}

// Argument 0 makes GetOrCreateNode add a new node at the end. Whole numbers this small are exact
// in a float, so the tests may compare x with ==.
void AddNodes(CGridModel& model, int n)
{
    for (int i = 0; i < n; ++i)
        model.GetOrCreateNode(0)->SetCoords(static_cast<float>(i), 0.0f, 0.0f);
}

std::vector<int> NodeNumbers(const CGridModel& model)
{
    std::vector<int> out;
    for (CGridNode* node : model.nodes)
        out.push_back(node == nullptr ? 0 : node->GetPosition());
    return out;
}

} // namespace

// Worked out by hand: node 1 has 6 DOFs from 1, node 2 has 3 from 7, slot 3 is empty and takes
// none, so node 4 starts at 10. The serial counts present nodes from 0, which gives node 4 the
// value 2.
TEST(ModelNumbering, DofNumbersRunOverPresentNodesSkippingEmptySlots)
{
    CGridModel model;
    const int six = model.AddNodeType(TypeWithDofs(6));
    const int three = model.AddNodeType(TypeWithDofs(3));
    // These are node type numbers, not DOF counts; 0 marks the slot to leave empty.
    const int dofs[] = {six, three, 0, six};
    for (int i = 0; i < 4; ++i) {
        if (dofs[i] == 0) {
            model.nodes.SetAt(i, nullptr);
            continue;
        }
        auto* node = new CGridNode;
        node->nodeTypeNumber = dofs[i];
        model.nodes.SetAt(i, node);
        node->SetPosition(i + 1);
    }
    // A type already set is kept with its own DOF count.
    CNodeType* kept = TypeWithDofs(2);
    model.GetNode(4)->SetNodeType(kept);
    // The number names the 3-DOF type while the pointer holds one with 2 DOFs, so a dofCount of 2
    // shows that the pointer wins.
    model.GetNode(4)->nodeTypeNumber = three;
    ASSERT_TRUE(model.LinkAndNumber());
    EXPECT_EQ(model.GetNode(1)->firstDof, 1);
    EXPECT_EQ(model.GetNode(2)->firstDof, 7);
    EXPECT_EQ(model.GetNode(4)->firstDof, 10);
    EXPECT_EQ(model.GetNode(4)->dofCount, 2);
    EXPECT_EQ(model.GetNode(4)->GetNodeType(), kept);
    EXPECT_EQ(model.GetNode(2)->serial, 1);
    EXPECT_EQ(model.GetNode(4)->serial, 2);
    // This type was not added to the model, so the test frees it. The node has to let go of it
    // first, or it would keep a dangling pointer.
    model.GetNode(4)->SetNodeType(nullptr);
    delete kept;

    // The first run left a linked type in the node. Clearing it makes the next run look up the
    // number again, and 7 lies beyond the two types of the model.
    model.GetNode(1)->SetNodeType(nullptr);
    model.GetNode(1)->nodeTypeNumber = 7;
    EXPECT_THROW_TEXT(model.LinkAndNumber(), "Нарушение дипазона");
}

TEST(ModelNumbering, ProgressReportsTenPerPhaseAndCancelStops)
{
    struct Case {
        int nodes;
        std::vector<int> positions;
    };
    // The expected positions follow a step of nodes / 10 in whole numbers: 9 nodes give 0 and no
    // report, 10 give a step of 1, and 25 give a step of 2, hence 12 reports up to 24.
    const Case cases[] = {{9, {}}, {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {25, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}}};
    for (const Case& c : cases) {
        CGridModel model;
        AddNodes(model, c.nodes);
        ProgressScope scope;
        ASSERT_TRUE(model.LinkAndNumber());
        // Nodes, then edges over the nodes, then the components' one report.
        std::vector<int> expected = c.positions;
        expected.insert(expected.end(), c.positions.begin(), c.positions.end());
        expected.push_back(100);
        EXPECT_EQ(ProgressLog::positions, expected) << c.nodes;
        EXPECT_TEXT_EQ(ProgressLog::texts.back().c_str(), "Обработка компонент");
    }
    CGridModel model;
    AddNodes(model, 10);
    // The stop falls in the node phase. The log ends with the refused position 3, and nodes
    // numbered before it keep their serials.
    ProgressScope scope(3);
    EXPECT_FALSE(model.LinkAndNumber());
    EXPECT_EQ(ProgressLog::positions, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(model.GetNode(2)->serial, 1);
}

// A hexahedron has 12 edges; kept at both of their nodes they would add up to 24. The second
// LinkAndNumber has to rebuild the lists, since adding to the old ones would give node 1 two
// incident elements.
TEST(ModelNumbering, NeighboursRecordEachEdgeOnceAtItsLowerNode)
{
    CGridModel model;
    AddNodes(model, 8);
    auto* hex = new CIPFE_8_6;
    for (int i = 0; i < 8; ++i) {
        const CVector3D p = hex->GetNodeNatural(i);
        model.GetNode(i + 1)->SetCoords(p.x, p.y, p.z);
        hex->nodeNumbers[static_cast<std::size_t>(i)] = i + 1;
    }
    model.AddElement(hex);
    ASSERT_TRUE(model.LinkAndNumber());
    auto edges = [&] {
        int n = 0;
        for (CGridNode* node : model.nodes)
            n += node->neighbours.GetCount();
        return n;
    };
    EXPECT_EQ(edges(), 12);
    EXPECT_EQ(model.GetNode(1)->incidentElements.GetCount(), 1);
    ASSERT_TRUE(model.LinkAndNumber());
    EXPECT_EQ(edges(), 12);
    EXPECT_EQ(model.GetNode(1)->incidentElements.GetCount(), 1);
}

TEST(ModelNumbering, NeighboursGatherTheEdgesOfEveryElementAtTheNode)
{
    {
        // A star of beams: every beam's far node, not only the last one's.
        CGridModel model;
        AddNodes(model, 4);
        Beam(model, 1, 2);
        Beam(model, 3, 1);
        Beam(model, 1, 4);
        ASSERT_TRUE(model.LinkAndNumber());
        std::vector<CGridNode*> got;
        for (CGridNode* other : model.GetNode(1)->neighbours)
            got.push_back(other);
        EXPECT_EQ(got, (std::vector<CGridNode*>{model.GetNode(2), model.GetNode(3), model.GetNode(4)}));
    }
    // Two hexahedra on a shared face: 12 + 12 - 4 edges.
    CGridModel model;
    AddNodes(model, 12);
    auto* lower = new CIPFE_8_6;
    auto* upper = new CIPFE_8_6;
    for (int i = 0; i < 8; ++i) {
        const CVector3D p = lower->GetNodeNatural(i);
        model.GetNode(i + 1)->SetCoords(p.x, p.y, p.z);
        lower->nodeNumbers[static_cast<std::size_t>(i)] = i + 1;
    }
    // The upper element's corner k takes the lower element's corner at the
    // same place one unit down the z axis, or a new node above the top face.
    int added = 8;
    for (int k = 0; k < 8; ++k) {
        const CVector3D p = upper->GetNodeNatural(k);
        int number = 0;
        for (int i = 0; i < 8; ++i) {
            const CVector3D q = lower->GetNodeNatural(i);
            // The upper element sits 2 higher than its natural coordinates say. Its corner at z =
            // -1 lies at 1 and meets a top corner of the lower element; its corner at z = 1 lies
            // at 3, finds no match and gets a new node.
            if (q.x == p.x && q.y == p.y && q.z == p.z + 2.0)
                number = i + 1;
        }
        if (number == 0) {
            number = ++added;
            model.GetNode(number)->SetCoords(p.x, p.y, p.z + 2.0f);
        }
        upper->nodeNumbers[static_cast<std::size_t>(k)] = number;
    }
    ASSERT_EQ(added, 12);
    model.AddElement(lower);
    model.AddElement(upper);
    ASSERT_TRUE(model.LinkAndNumber());
    int edges = 0;
    for (CGridNode* node : model.nodes)
        edges += node->neighbours.GetCount();
    EXPECT_EQ(edges, 20);
}

// The beams use nodes 2, 5 and 9, which become 1, 2 and 3, so 10 - 3 = 7 are freed. Being named by
// an equation, a force, a group or an external node does not keep a node: 3, 4 and 6 go.
TEST(ModelNumbering, CompactNodesKeepsUsedNodesAndDropsWhatNamedTheOthers)
{
    CGridModel model;
    AddNodes(model, 10);
    Beam(model, 2, 5);
    Beam(model, 5, 9);
    auto* kept = new CConstraintEq(&model);
    kept->AddTerm(model.GetNode(9), 1, 1.0f, 0.0f);
    auto* lost = new CConstraintEq(&model);
    // One term on a surviving node is not enough: the term on node 3 takes the whole equation
    // away.
    lost->AddTerm(model.GetNode(5), 1, 1.0f, 0.0f);
    lost->AddTerm(model.GetNode(3), 1, 1.0f, 0.0f);
    model.constraintEquations.Append(lost);
    model.constraintEquations.Append(kept);
    model.GetNode(4)->GetOrAddForces();
    // Key 9 becomes 3 and member 2 becomes 1, while member 4 drops out. The next group loses its
    // key node and goes as a whole.
    auto* group = new CRenumberGroup(9);
    group->AddNumber(2);
    group->AddNumber(4);
    model.renumberGroups.Append(group);
    auto* gone = new CRenumberGroup(4);
    gone->AddNumber(4);
    model.renumberGroups.Append(gone);
    auto* external = new CExternalNode;
    external->nodeNumber = 5;
    model.externalNodes.Append(external);
    auto* droppedExternal = new CExternalNode;
    droppedExternal->nodeNumber = 6;
    model.externalNodes.Append(droppedExternal);

    EXPECT_EQ(model.CompactNodes(), 7);
    EXPECT_EQ(NodeNumbers(model), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(model.GetNode(2)->coords.x, 4.0f);
    EXPECT_EQ(model.GetElement(1)->nodeNumbers, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(model.GetElement(2)->nodeNumbers, (std::vector<std::int32_t>{2, 3}));
    ASSERT_EQ(model.constraintEquations.GetCount(), 1);
    EXPECT_EQ(model.constraintEquations.GetFirst(), kept);
    EXPECT_EQ(kept->number, 1);
    EXPECT_EQ(kept->GetTerm(0)->nodeNumber, 3);
    EXPECT_TRUE(model.loadedNodes.IsEmpty());
    ASSERT_EQ(model.renumberGroups.GetCount(), 1);
    EXPECT_EQ(group->key, 3);
    ASSERT_EQ(group->GetCount(), 1);
    EXPECT_EQ(*group->numbers.GetFirst(), 1);
    ASSERT_EQ(model.externalNodes.GetCount(), 1);
    EXPECT_EQ(model.externalNodes.GetFirst()->nodeNumber, 2);

    // Three nodes are left, so number 4 is out of range. The throw has to come before nodes are
    // removed, as the count must stay 3.
    Beam(model, 1, 4);
    EXPECT_THROW_TEXT(model.CompactNodes(), "Нарушение дипазона");
    EXPECT_EQ(model.nodes.GetCount(), 3);
}

TEST(ModelNumbering, CompactElementsMaterialsAndTypes)
{
    CGridModel model;
    AddNodes(model, 2);
    for (int i = 0; i < 3; ++i)
        model.AddMaterial(new CMaterialIso);
    const int unusedType = model.AddElementType(new CElementType(2));
    const int usedType = model.AddElementType(new CElementType(2));
    // Slot 0 is empty, a takes slot 1, setting slot 3 leaves 2 and 3 empty, and b takes slot 4.
    // CompactElements therefore frees 3 slots, and b moves from number 5 to 2.
    model.elements.SetAt(0, nullptr);
    CBeamFE* a = Beam(model, 1, 2);
    model.elements.SetAt(3, nullptr);
    CBeamFE* b = Beam(model, 2, 1);
    a->materialNumber = b->materialNumber = 3;
    a->SetElementType(model.GetElementType(usedType));
    ASSERT_TRUE(model.LinkAndNumber());
    CMaterial* third = model.GetMaterial(3);
    ASSERT_EQ(a->GetMaterial(), third);

    EXPECT_EQ(model.CompactElements(), 3);
    EXPECT_EQ(model.GetElement(1), a);
    EXPECT_EQ(model.GetElement(2), b);
    EXPECT_EQ(b->GetPosition(), 2);

    EXPECT_EQ(model.CompactMaterials(), 2);
    ASSERT_EQ(model.materials.GetCount(), 1);
    EXPECT_EQ(model.GetMaterial(1), third);
    EXPECT_EQ(third->GetPosition(), 1);
    EXPECT_EQ(a->materialNumber, 1);
    EXPECT_EQ(b->materialNumber, 1);

    // The call returns how many types it freed. That is one here, and the first type added has the
    // number 1 as well, so unusedType serves as the expected value.
    EXPECT_EQ(model.CompactElementTypes(), unusedType);
    ASSERT_EQ(model.elementTypes.GetCount(), 1);
    EXPECT_EQ(model.GetElementType(1), a->GetElementType());
    EXPECT_EQ(a->GetElementType()->typeNumber, 1);

    // Everything used and without gaps: every step frees nothing.
    b->SetElementType(a->GetElementType());
    EXPECT_EQ(model.CompactNodes(), 0);
    EXPECT_EQ(model.CompactElements(), 0);
    EXPECT_EQ(model.CompactMaterials(), 0);
    EXPECT_EQ(model.CompactElementTypes(), 0);
    EXPECT_EQ(model.GetMaterial(1), third);
}

// The generator belongs to the class and not to a model, so it is seeded again before the second
// shuffle. Otherwise that run would carry on from the state the first one left, and the two orders
// could differ.
TEST(ModelNumbering, ShuffleWithAFixedSeedMovesNodesAndWhatNamesThem)
{
    auto build = [](CGridModel& model) {
        AddNodes(model, 6);
        Beam(model, 1, 2);
        Beam(model, 5, 6);
        auto* group = new CRenumberGroup(2);
        group->AddNumber(6);
        model.renumberGroups.Append(group);
        auto* external = new CExternalNode;
        external->nodeNumber = 5;
        model.externalNodes.Append(external);
    };
    // Being static, it can be used by the lambda below without a capture. It would keep its
    // content if the test ran twice in one process, hence the clear.
    static std::vector<std::string> messages;
    messages.clear();
    CGridModel first, second;
    build(first);
    build(second);
    CGridModel::SeedShuffle(5489u);
    first.ShuffleNodeNumbers([](const char* text) { messages.emplace_back(text); });
    CGridModel::SeedShuffle(5489u);
    second.ShuffleNodeNumbers(nullptr);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TEXT_EQ(messages[2].c_str(), "\tПеренумерация КЭМ");

    EXPECT_EQ(NodeNumbers(first), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Without this check a shuffle that left the nodes where they were would pass.
    bool moved = false;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(first.GetNode(i)->coords.x, second.GetNode(i)->coords.x);
        moved = moved || first.GetNode(i)->coords.x != static_cast<float>(i - 1);
    }
    EXPECT_TRUE(moved);
    // Every reference still names the node at the same place.
    auto numberAt = [&](float x) {
        for (CGridNode* node : first.nodes)
            if (node->coords.x == x)
                return static_cast<int>(node->GetPosition());
        return 0;
    };
    // Beams, group and external node are looked up by the x of the nodes they were built with:
    // nodes 5 and 6 stood at 4 and 5. numberAt gives 0 when nothing matches, which is no valid
    // node number.
    EXPECT_EQ(first.GetElement(1)->nodeNumbers, (std::vector<std::int32_t>{numberAt(0), numberAt(1)}));
    EXPECT_EQ(first.GetElement(2)->nodeNumbers, (std::vector<std::int32_t>{numberAt(4), numberAt(5)}));
    EXPECT_EQ(first.renumberGroups.GetFirst()->key, numberAt(1));
    EXPECT_EQ(*first.renumberGroups.GetFirst()->numbers.GetFirst(), numberAt(5));
    EXPECT_EQ(first.externalNodes.GetFirst()->nodeNumber, numberAt(4));
}

// Both beams join nodes 1 and 3, in opposite directions. The pair appears once, at the lower
// number, and asking from node 3 yields nothing.
TEST(ModelNumbering, BeamsJoinTheirTwoNodesOnce)
{
    CGridModel model;
    AddNodes(model, 3);
    CBeamFE* beam = Beam(model, 3, 1);
    Beam(model, 1, 3);
    ASSERT_TRUE(model.LinkAndNumber());
    EXPECT_EQ(model.GetNode(1)->neighbours.GetCount(), 1);
    EXPECT_EQ(model.GetNode(1)->neighbours.GetFirst(), model.GetNode(3));
    EXPECT_TRUE(model.GetNode(3)->neighbours.IsEmpty());
    CRingList<CGridNode> list;
    EXPECT_EQ(beam->CollectAdjacentNodes(model.GetNode(3), list), 0);

    // MakeEdge returns a new edge that the caller deletes, or null when the beam does not hold
    // both nodes, as with node 2 below. SameNodes ignores the direction.
    CElementEdge* forward = beam->MakeEdge(model.GetNode(1), model.GetNode(3));
    CElementEdge* backward = beam->MakeEdge(model.GetNode(3), model.GetNode(1));
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(backward, nullptr);
    EXPECT_EQ(forward->first, model.GetNode(1));
    EXPECT_TRUE(forward->SameNodes(*backward));
    EXPECT_EQ(beam->MakeEdge(model.GetNode(1), model.GetNode(2)), nullptr);
    delete forward;
    delete backward;
    CRingList<CElementEdge> edges;
    EXPECT_EQ(beam->CollectEdges(edges), 1);
    EXPECT_EQ(edges.GetFirst()->first, model.GetNode(1));
    EXPECT_EQ(edges.GetFirst()->GetReferenceCount(), 0);
    edges.DeleteItems();
}
