/*
 * Pins down how CGridModel numbers, finds, links, clears and clones the objects in its tables.
 * Positions count from one in the model's lookups, while the tables' SetAt counts from zero, and
 * tables may hold empty slots that keep their place. An object's position is separate from the
 * identifier given by SetNumber, and several tests use different values for the two to catch a
 * mix-up.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Cp1251Assert.h"
#include "GridModel.h"
#include "IPFE.h"
#include "TextError.h"

namespace {
// Counts the calls of Invert in place of turning anything, so the elements need no nodes.
class TurnCounter : public CIPFE_8_6 {
public:
    void Invert() override { ++turns; }
    int turns = 0;
};

TEST(GridModel, AppendsNumberObjectsAndMakeThemCurrent)
{
    CGridModel model;
    auto* material = new CMaterialIso;
    auto* section = new CGridSection(CGridSection::kShell);
    auto* nodeType = new CNodeType(nullptr);
    auto* elementType = new CElementType(8440, nullptr);
    // An unnamed material goes first, so the one under test gets position 2 and a constant 1 would
    // not pass.
    EXPECT_EQ(model.AddMaterial(new CMaterialIso), 1);
    EXPECT_EQ(model.AddMaterial(material), 2);
    EXPECT_EQ(model.AddSection(section), 1);
    EXPECT_EQ(model.AddNodeType(nodeType), 1);
    EXPECT_EQ(model.AddElementType(elementType), 1);
    EXPECT_EQ(material->GetPosition(), 2);
    EXPECT_EQ(section->GetPosition(), 1);
    EXPECT_EQ(nodeType->owner, &model);
    EXPECT_EQ(nodeType->typeNumber, 1);
    EXPECT_EQ(elementType->model, &model);
    EXPECT_EQ(model.currentMaterial, material);
    EXPECT_EQ(model.currentSection, section);
    EXPECT_EQ(model.currentNodeType, nodeType);
    EXPECT_EQ(model.currentElementType, elementType);

    // A null section takes a slot and changes nothing else.
    EXPECT_EQ(model.AddSection(nullptr), 0);
    EXPECT_EQ(model.sections.GetCount(), 2);
    EXPECT_EQ(model.currentSection, section);

    // Both objects are built without a model; adding them is what sets the back pointer checked
    // below.
    auto* node = new CGridNode(nullptr);
    auto* element = new CIPFE_8_6;
    EXPECT_EQ(model.AddNode(node), 1);
    EXPECT_EQ(model.AddElement(element), 1);
    EXPECT_EQ(node->model, &model);
    EXPECT_EQ(element->model, &model);
    EXPECT_EQ(element->GetPosition(), 1);
}

TEST(GridModel, GetOrCreateNodePlacesByNumber)
{
    CGridModel model;
    // Zero asks for the next number, so the loop creates nodes 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        model.GetOrCreateNode(0);
    // Asking for 7 grows the table to seven slots and leaves 4 to 6 empty.
    CGridNode* seventh = model.GetOrCreateNode(7);
    EXPECT_EQ(model.nodes.GetCount(), 7);
    for (int n = 4; n <= 6; ++n)
        EXPECT_EQ(model.GetNode(n), nullptr) << n;
    EXPECT_EQ(model.GetNode(7), seventh);
    EXPECT_EQ(seventh->GetPosition(), 7);
    EXPECT_EQ(seventh->model, &model);
    EXPECT_EQ(model.GetOrCreateNode(7), seventh);
    // The next number follows the table's end, not the first empty slot: 8, not 4.
    EXPECT_EQ(model.GetOrCreateNode(0)->GetPosition(), 8);
    EXPECT_EQ(model.MaxNodeNumber(), 8);
    EXPECT_THROW_TEXT(model.GetOrCreateNode(-2), "Отрицательный индекс");
}

TEST(GridModel, LookupsAnswerNullOutsideAndCheckedLookupThrows)
{
    CGridModel model;
    // With one element, 0 and 2 are the nearest numbers on either side of the valid range.
    model.AddElement(new CIPFE_8_6);
    EXPECT_EQ(model.GetElement(0), nullptr);
    EXPECT_EQ(model.GetElement(2), nullptr);
    EXPECT_EQ(model.GetMaterial(1), nullptr);
    EXPECT_NE(model.GetElementChecked(1), nullptr);
    EXPECT_THROW_TEXT(model.GetElementChecked(2), "Нарушение дипазона");
    EXPECT_EQ(model.MaxNodeNumber(), 0);
}

TEST(GridModel, FindsByIdentifierNotByNumber)
{
    CGridModel model;
    // Positions 1 and 2 get node identifiers 40 and 30, and element identifiers 41 and 31. No
    // identifier equals a position, so the search for node 2 must come back null.
    for (int id : {40, 30}) {
        CGridNode* node = model.GetOrCreateNode(0);
        node->SetNumber(id);
        auto* element = new CIPFE_4_4;
        element->SetNumber(id + 1);
        model.AddElement(element);
    }
    EXPECT_EQ(model.FindNodeById(30), model.GetNode(2));
    EXPECT_EQ(model.FindNodeById(2), nullptr);
    EXPECT_EQ(model.FindElementById(41), model.GetElement(1));
    // Element 2 is the first entry of the list. That 2 finds it and 1 does not shows the search
    // goes by the element's position, not by its place in the list.
    model.linkedElements.Append(model.GetElement(2));
    EXPECT_EQ(model.FindLinkedElement(2), model.GetElement(2));
    EXPECT_EQ(model.FindLinkedElement(1), nullptr);
}

TEST(GridModel, RenumberElementsSkipsEmptySlots)
{
    CGridModel model;
    // Zero-based slots 1 and 3 are elements 2 and 4 for GetElement.
    model.elements.SetAt(1, new CIPFE_4_4);
    model.elements.SetAt(3, new CIPFE_4_4);
    // Only the stored positions change, to 1 and 2; the elements stay in their slots.
    model.RenumberElements();
    EXPECT_EQ(model.GetElement(2)->GetPosition(), 1);
    EXPECT_EQ(model.GetElement(4)->GetPosition(), 2);
}

TEST(GridModel, TurnElementsTurnsTheRangeOfPositions)
{
    // The lower bound is exclusive and the upper inclusive: (5, 10) turns 6 to 10. Reversed bounds
    // are swapped, so (5, 0) turns 1 to 5. An upper bound past the end stops at 12, and (0, 0)
    // means the whole model.
    const std::vector<std::tuple<int, int, int, int>> cases = {
        // first, last, first turned, last turned
        {0, 0, 1, 12}, {5, 10, 6, 10}, {10, 5, 6, 10}, {5, 0, 1, 5}, {10, 20, 11, 12},
    };
    for (const auto& [first, last, from, to] : cases) {
        // A fresh model for each case starts the counters at zero, so an element turned twice also
        // fails.
        CGridModel model;
        std::vector<TurnCounter*> elements;
        for (int i = 0; i < 12; ++i) {
            elements.push_back(new TurnCounter);
            model.AddElement(elements.back());
        }
        model.TurnElements(first, last);
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(elements[p - 1]->turns, p >= from && p <= to ? 1 : 0)
                << "(" << first << ", " << last << ") position " << p;
    }
}

TEST(GridModel, MaterialColoursRunThroughTheBands)
{
    const auto colours = [](int n) {
        CGridModel model;
        for (int i = 0; i < n; ++i)
            model.AddMaterial(new CMaterialIso);
        model.AssignMaterialColours();
        std::vector<int> result;
        // The colours are copied out as numbers because the model ends with the lambda.
        for (const CMaterial* material : model.materials)
            result.push_back(material->colour);
        return result;
    };
    // Colours are packed with red in the low byte, green shifted by 8 and blue by 16.
    const int magenta = 255 | (255 << 16);
    const int red = 255;
    EXPECT_EQ(colours(1), (std::vector<int>{magenta}));
    EXPECT_EQ(colours(2), (std::vector<int>{magenta, red}));
    // Five materials: h = 0, 50, 100, 150, 200.
    EXPECT_EQ(colours(5), (std::vector<int>{magenta, 0 | (63 << 8) | (255 << 16), 0 | (255 << 8) | (127 << 16),
                                            191 | (255 << 8), red}));
    // The ramp is at most fifteen colours long: index 14 reaches the red end and index 15 starts
    // again at the first colour.
    const std::vector<int> twenty = colours(20);
    EXPECT_EQ(twenty[15], twenty[0]);
    EXPECT_EQ(twenty[14], red);
}

TEST(GridModel, ClearEmptiesTablesAndListsButKeepsSettings)
{
    CGridModel model;
    // The number, output mode and axis scale are the settings that must outlive Clear; the title
    // set below is not one of them.
    model.number = 3;
    model.outputMode.KSTR = 11;
    model.axisScale = CVector3D(2.0f, 1.0f, 1.0f);
    model.SetTitle("Тройник");
    model.AddMaterial(new CMaterialIso);
    model.AddNodeType(new CNodeType(nullptr));
    CGridNode* node = model.GetOrCreateNode(0);
    node->GetOrAddConstraints();
    node->GetOrAddMasses();
    model.AddElement(new CIPFE_8_6);
    model.loadVariants.Append(new CGridLoadVariant);
    model.renumberGroups.Append(new CRenumberGroup(4));
    model.components.Append(new CGridComponent);
    model.constraintEquations.Append(new CConstraintEq);
    model.externalNodes.Append(new CExternalNode);

    model.Clear();
    EXPECT_EQ(model.GetTitle(), nullptr);
    EXPECT_EQ(model.currentMaterial, nullptr);
    EXPECT_EQ(model.currentNodeType, nullptr);
    EXPECT_EQ(model.nodes.GetCount(), 0);
    EXPECT_EQ(model.elements.GetCount(), 0);
    EXPECT_EQ(model.loadVariants.GetCount(), 0);
    // The model-level lists of constrained and mass-carrying nodes must empty together with the
    // nodes, or they would refer to nodes no longer in the table.
    EXPECT_EQ(model.constrainedNodes.GetCount(), 0);
    EXPECT_EQ(model.massNodes.GetCount(), 0);
    EXPECT_EQ(model.renumberGroups.GetCount(), 0);
    EXPECT_EQ(model.components.GetCount(), 0);
    EXPECT_EQ(model.constraintEquations.GetCount(), 0);
    EXPECT_EQ(model.externalNodes.GetCount(), 0);
    EXPECT_EQ(model.number, 3);
    EXPECT_EQ(model.outputMode.KSTR, 11);
    EXPECT_EQ(model.axisScale, CVector3D(2.0f, 1.0f, 1.0f));
}

TEST(GridModel, TablesCopyByCloningTheirObjects)
{
    CGridModel source;
    source.AddMaterial(new CMaterialIso);
    // Only node 3 exists, so the clone must also reproduce the two empty slots before it.
    CGridNode* node = source.GetOrCreateNode(3);
    node->SetCoords(1.0f, 2.0f, 3.0f);
    node->GetOrAddForces();
    auto* element = new CIPFE_4_4;
    element->nodeNumbers = {3, 3, 3, 3};
    source.AddElement(element);
    // This stores the material's position in the element; the clone is checked for that number.
    element->SetMaterial(source.GetMaterial(1));

    CGridModel copy;
    // ASSERT stops the test here, because the checks below dereference what the clones should
    // hold.
    ASSERT_TRUE(copy.materials.CloneFrom(source.materials));
    ASSERT_TRUE(copy.nodes.CloneFrom(source.nodes));
    ASSERT_TRUE(copy.elements.CloneFrom(source.elements));
    EXPECT_EQ(copy.nodes.GetCount(), 3);
    EXPECT_EQ(copy.GetNode(1), nullptr);
    EXPECT_EQ(copy.GetNode(3)->GetPosition(), 3);
    EXPECT_EQ(copy.GetNode(3)->coords, CVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.GetNode(3)->forces, nullptr); // records are not cloned
    EXPECT_EQ(copy.GetMaterial(1)->GetPosition(), 1);
    EXPECT_EQ(copy.GetElement(1)->materialNumber, 1);
    EXPECT_EQ(copy.GetElement(1)->nodeNumbers[2], 3);
}

TEST(GridModel, PointDistanceIsEuclidean)
{
    // The differences are 3, 4 and 0, which give exactly 5.
    EXPECT_FLOAT_EQ(PointDistance(CVector3D(1, 2, 3), CVector3D(4, 6, 3)), 5.0f);
}

} // namespace
