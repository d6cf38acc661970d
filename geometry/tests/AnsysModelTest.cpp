#include "AnsysModel.h"

#include <gtest/gtest.h>

#include "GeometryTestFiles.h"
#include "TextError.h"

namespace {

std::unique_ptr<CAnsysNode> Node(std::int32_t number, float x = 0)
{
    auto node = std::make_unique<CAnsysNode>();
    node->number = number;
    node->x = x;
    return node;
}

std::string ThrownText(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CTextError& e) {
        return e.Text();
    }
    return {};
}

} // namespace

TEST(AnsysModel, StoreByNumberGrowsToTheSlotAndRefusesBadSlots)
{
    CAnsysModel model;
    auto element = std::make_unique<CAnsysElement>();
    element->number = 5;
    model.StoreElement(std::move(element));
    ASSERT_EQ(5u, model.elements.size());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(nullptr, model.elements[k]);
    EXPECT_EQ(&model, model.elements[4]->model);

    model.StoreNode(Node(3, 1.5f));
    EXPECT_EQ("Место занято", ThrownText([&] { model.StoreNode(Node(3, 7.0f)); }));
    EXPECT_FLOAT_EQ(1.5f, model.nodes[2]->x);
    EXPECT_EQ("Отрицательный индекс", ThrownText([&] { model.StoreNode(Node(0)); }));
    EXPECT_EQ(3u, model.nodes.size());
}

TEST(AnsysModel, LookupsTakeTheFirstRecordAndNewRecordsStartAsGiven)
{
    CAnsysModel model;
    CAnsysSection& first = model.AddSection(4);
    model.AddSection(4);
    EXPECT_EQ(&first, model.FindSection(4));
    EXPECT_EQ(nullptr, model.FindSection(5));

    CAnsysDofValues& d = model.ConstraintFor(9);
    EXPECT_EQ(&d, &model.ConstraintFor(9));
    for (float v : d.values)
        EXPECT_EQ(kCdbFree, v);
    for (float v : model.ForceFor(9).values)
        EXPECT_EQ(0.0f, v);
    EXPECT_EQ(1, model.MaterialFor(2).diagramKind);
    EXPECT_EQ(1u, model.materials.size());
    EXPECT_EQ(3u, model.AddRealSet(7, 3).values.size());
    EXPECT_EQ(model.realSets.back().get(), model.FindRealSet(7));
}

TEST(AnsysModel, ClearDropsRecordsAndKeepsTheHeader)
{
    CAnsysModel model;
    TTempStream empty;
    EXPECT_TRUE(model.WriteCdb(empty.Get())); // never filled
    model.Clear();

    model.nodeCount = 12;
    model.accelZ = 9.81f;
    model.StoreNode(Node(2));
    model.MaterialFor(1);
    model.ForceFor(2);
    model.Clear();
    EXPECT_TRUE(model.nodes.empty());
    EXPECT_TRUE(model.materials.empty());
    EXPECT_EQ(nullptr, model.FindMaterial(1));
    EXPECT_EQ(nullptr, model.FindForce(2));
    EXPECT_EQ(12, model.nodeCount);
    EXPECT_FLOAT_EQ(9.81f, model.accelZ);
}

TEST(AnsysModel, PackingNodeNumbersKeepsTheNamedNodesInOrder)
{
    CAnsysModel model;
    for (int k : {2, 5, 7, 9})
        model.StoreNode(Node(k, float(k)));
    auto element = std::make_unique<CAnsysElement>();
    element->number = 1;
    element->nodeCount = 2;
    element->nodes[0] = 9;
    element->nodes[1] = 5;
    model.StoreElement(std::move(element));
    model.ConstraintFor(9).values[0] = 0;
    model.ForceFor(2).values[0] = 3;
    model.couplings.push_back(std::make_unique<CAnsysCoupling>());
    model.couplings[0]->nodes = {5, 7};

    EXPECT_EQ(7, model.PackNodeNumbers()); // 1-4, 6, 7 and 8
    ASSERT_EQ(2u, model.nodes.size());
    EXPECT_EQ(5, model.nodes[0]->packedNumber);
    EXPECT_FLOAT_EQ(9.0f, model.nodes[1]->x);
    EXPECT_EQ(2, model.elements[0]->nodes[0]);
    EXPECT_EQ(1, model.elements[0]->nodes[1]);
    EXPECT_NE(nullptr, model.FindConstraint(2));
    EXPECT_EQ(nullptr, model.FindConstraint(9));
    EXPECT_EQ(0, model.forces[0]->node); // node 2 is gone
    EXPECT_EQ((std::vector<std::int32_t>{1, 0}), model.couplings[0]->nodes);

    model.elements[0]->nodes[0] = 3;
    EXPECT_EQ("Нарушение диапазона", ThrownText([&] { model.PackNodeNumbers(); }));
}
