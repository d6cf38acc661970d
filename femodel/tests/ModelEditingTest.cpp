/*
 * Runs the editing commands of a grid model on tiny models made in memory and checks what they
 * leave in the tables, the loads and the selection. Most tests start from BuildStrip, which ends
 * in LinkAndNumber, so the commands meet a linked model; several link again at the end to show
 * that the edited model still can. Numbers start at 1, and the two numbers that close many calls
 * are a range: 0, 0 takes in the whole table and n, 0 means n alone. Node and element ranges that
 * run past the table are expected to throw after the valid part is done.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Cp1251Assert.h"
#include "ElementAttachList.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "TextError.h"

namespace {
// A strip of quadrilateral shells: nodes 1..n+1 along y = 0, n+2..2n+2
// along y = 1, element k on nodes k, k+1, k+n+2, k+n+1.
void BuildStrip(CGridModel& model, int n)
{
    // The type must be present before the element loop, because AddElementByNodes returns null
    // while the model has no element type.
    model.AddElementType(new CElementType(4440, nullptr));
    model.AddMaterial(new CMaterialIso);
    // Number 0 asks for a new node, so the loop order fixes the numbering: with n = 3, row 0
    // yields nodes 1 to 4 and row 1 nodes 5 to 8.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i <= n; ++i)
            model.GetOrCreateNode(0)->SetCoords(static_cast<float>(i), static_cast<float>(row), 0.0f);
    for (int k = 1; k <= n; ++k) {
        // The corners run counter-clockwise. With n = 3 and k = 2 they are nodes 2, 3, 7, 6, at
        // (1,0), (2,0), (2,1), (1,1).
        const int numbers[4] = {k, k + 1, k + n + 2, k + n + 1};
        // A failed ASSERT returns from this helper only. The calling test carries on with a partly
        // built strip, so later failures there may be mere consequences.
        ASSERT_NE(nullptr, model.AddElementByNodes(numbers, 4));
    }
    ASSERT_TRUE(model.LinkAndNumber());
}

// Gives the numbers of the visible nodes in rising order. GetAt counts from 0 and node numbers
// from 1, hence i + 1; empty slots are passed over.
std::vector<int> SelectedNodes(const CGridModel& model)
{
    std::vector<int> out;
    for (int i = 0; i < model.nodes.GetCount(); ++i)
        if (const CGridNode* node = model.nodes.GetAt(i); node != nullptr && node->IsVisible())
            out.push_back(i + 1);
    return out;
}

TEST(ModelEditing, DeleteNodesSparesNodesThatAreStillNamed)
{
    CGridModel model;
    BuildStrip(model, 1);
    for (int i = 0; i < 4; ++i)
        model.GetOrCreateNode(0); // nodes 5..8, free
    // A constraint does not count as a use of the node: node 5 carries one and is still expected
    // to go.
    model.GetNode(5)->GetOrAddConstraints()->SetValue(1, 0.0f);
    // Being named in an equation term or by an external node holds a node in the model even though
    // no element stands on it.
    CConstraintEq* equation = model.AddConstraintEquation(0.0f);
    equation->AddTerm(model.GetNode(6), 1, 1.0f, 1e-5f);
    auto* external = new CExternalNode;
    external->nodeNumber = 7;
    model.externalNodes.Append(external);
    // Takes node 8 out of the selection, which is what spares it when the whole table is deleted
    // below.
    model.SelectNodesByNumber(false, 8, 0);
    ASSERT_TRUE(model.LinkAndNumber());

    EXPECT_TRUE(model.DeleteNodes(0, 0));
    // Element nodes 1..4, the equation's 6 and the external 7 stay; the
    // unselected 8 too. Node 5 went, and with it its constraint list entry.
    for (int n : {1, 2, 3, 4, 6, 7, 8})
        EXPECT_NE(nullptr, model.GetNode(n)) << n;
    EXPECT_EQ(nullptr, model.GetNode(5));
    EXPECT_TRUE(model.constrainedNodes.IsEmpty());
    // Deleting a node empties its slot and shifts nothing, so the numbers stored elsewhere stay
    // valid and the count remains 8.
    EXPECT_EQ(model.nodes.GetCount(), 8);

    // Given by its own number, node 8 goes although it is unselected and survived the call over
    // the whole table.
    EXPECT_TRUE(model.DeleteNodes(8, 0));
    EXPECT_EQ(nullptr, model.GetNode(8));
    EXPECT_TRUE(model.LinkAndNumber());
}

TEST(ModelEditing, DeleteElementsClosesTheTableUp)
{
    CGridModel model;
    BuildStrip(model, 3);
    // The pointers are taken before the delete so that the checks can follow the objects while
    // their numbers change.
    CBaseFE* third = model.GetElement(3);
    CGridNode* shared = model.GetNode(2); // of elements 1 and 2
    EXPECT_TRUE(model.DeleteElements(2, 0));
    EXPECT_EQ(model.elements.GetCount(), 2);
    // Elements close up where nodes leave a gap: the former element 3 takes number 2, and its own
    // position has to follow.
    EXPECT_EQ(model.GetElement(2), third);
    EXPECT_EQ(third->GetPosition(), 2);
    // Node 2 must drop the deleted element from its list and keep element 1, or the list would
    // still refer to an element that is gone.
    EXPECT_EQ(shared->incidentElements.GetCount(), 1);

    // A range past the table stops there; what went before is gone and the
    // table is closed up all the same.
    EXPECT_THROW_TEXT(model.DeleteElements(1, 5), "Нарушение дипазона");
    // Elements 1 and 2 are deleted before number 3 proves to be past the table, so none is left
    // when the exception arrives.
    EXPECT_EQ(model.elements.GetCount(), 0);
    EXPECT_TRUE(model.LinkAndNumber());
}

TEST(ModelEditing, MoveNodesSkipsEmptySlotsAndStopsPastTheTable)
{
    CGridModel model;
    model.GetOrCreateNode(1)->SetCoords(1, 2, 3);
    // Slot 2 is left empty on purpose; the moves and the renumbering have to step over it.
    model.GetOrCreateNode(3)->SetCoords(0, 0, 0);
    EXPECT_TRUE(model.MoveNodes(0, 0, 1, 1, 1));
    EXPECT_FLOAT_EQ(model.GetNode(1)->coords.x, 2.0f);
    EXPECT_FLOAT_EQ(model.GetNode(3)->coords.z, 1.0f);
    // Serials count the existing nodes from 0, so node 1 has 0 and node 3 has 1; the empty slot
    // uses up none.
    EXPECT_EQ(model.GetNode(3)->serial, 1); // relinked

    EXPECT_THROW_TEXT(model.MoveNodes(3, 4, 10, 0, 0), "Нарушение дипазона");
    // Node 3 stood at x = 1 after the first move. The step of 10 reached it before number 4 raised
    // the exception, which gives 11.
    EXPECT_FLOAT_EQ(model.GetNode(3)->coords.x, 11.0f);
}

TEST(ModelEditing, SwapNodeNumbersGrowsTheTableAndMapsEveryStoredNumber)
{
    CGridModel model;
    BuildStrip(model, 1); // element on 1, 2, 4, 3
    model.GetOrCreateNode(5);
    CGridNode* third = model.GetNode(3);
    // The group holds node numbers in two places, its key and its list, and a swap has to map
    // both.
    auto* group = new CRenumberGroup(3);
    group->numbers.Append(new std::int32_t(1));
    model.renumberGroups.Append(group);
    auto* external = new CExternalNode;
    external->nodeNumber = 3;
    model.externalNodes.Append(external);

    const int a = 3, b = 7;
    // The arguments are two parallel arrays and the number of pairs. Number 7 lies past the five
    // slots, so the table grows first; slot 3 then receives the emptiness of slot 7.
    EXPECT_TRUE(model.SwapNodeNumbers(&a, &b, 1));
    EXPECT_EQ(model.nodes.GetCount(), 7);
    EXPECT_EQ(model.GetNode(7), third);
    EXPECT_EQ(third->GetPosition(), 7);
    EXPECT_EQ(model.GetNode(3), nullptr);
    // Only the stored 3 changes, from {1, 2, 4, 3} to {1, 2, 4, 7}; the element stays on the same
    // node objects.
    EXPECT_EQ(model.GetElement(1)->nodeNumbers, (std::vector<std::int32_t>{1, 2, 4, 7}));
    EXPECT_EQ(group->key, 7);
    EXPECT_EQ(external->nodeNumber, 7);

    // Two pairs compose: slot 1 ends in slot 3.
    CGridNode* first = model.GetNode(1);
    const int firsts[] = {1, 2}, seconds[] = {2, 3};
    // The pairs are applied in order: 1 with 2 puts the node in slot 2, then 2 with 3 carries it
    // to slot 3. The stored numbers take the same path, so {1, 2, 4, 7} becomes {3, 1, 4, 7}.
    EXPECT_TRUE(model.SwapNodeNumbers(firsts, seconds, 2));
    EXPECT_EQ(model.GetNode(3), first);
    EXPECT_EQ(model.GetElement(1)->nodeNumbers[0], 3);
    EXPECT_EQ(*group->numbers.GetFirst(), 3);
    // Slot 2 is now the empty one, and linking succeeds because no element names it.
    EXPECT_TRUE(model.LinkAndNumber());

    // A bad pair anywhere moves nothing.
    const int bad[] = {1, 0}, other[] = {2, 4};
    // The first pair is valid by itself; the 0 in the second names no slot and makes the whole
    // call fail.
    EXPECT_THROW_TEXT(model.SwapNodeNumbers(bad, other, 2), "Нарушение дипазона");
    EXPECT_EQ(model.GetNode(3), first);
}

TEST(ModelEditing, AddElementByNodesRefusesWhatCannotLink)
{
    CGridModel model;
    const int numbers[4] = {1, 2, 3, 4};
    EXPECT_EQ(nullptr, model.AddElementByNodes(numbers, 4)); // no type
    model.AddElementType(new CElementType(4440, nullptr));
    for (int i = 0; i < 3; ++i)
        model.GetOrCreateNode(0);
    EXPECT_EQ(nullptr, model.AddElementByNodes(numbers, 4)); // node 4 missing
    // A refusal must leave no trace: neither an entry in the table nor an attachment on the nodes
    // that do exist.
    EXPECT_EQ(model.elements.GetCount(), 0);
    EXPECT_TRUE(model.GetNode(1)->incidentElements.IsEmpty());
    model.GetOrCreateNode(0);
    CBaseFE* element = model.AddElementByNodes(numbers, 4);
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(element->GetPosition(), 1);
    EXPECT_EQ(element->typeNumber, 1);
    // No material was added here, so the element stores 0 for it, and linking accepts that.
    EXPECT_EQ(element->materialNumber, 0);
    EXPECT_TRUE(model.LinkAndNumber());
}

TEST(ModelEditing, RigidLinkEquations)
{
    CGridModel model;
    model.GetOrCreateNode(1)->SetCoords(0, 0, 0);
    model.GetOrCreateNode(2)->SetCoords(0, 0, 0);
    model.GetOrCreateNode(3)->SetCoords(1, 2, 0);
    model.GetOrCreateNode(5);
    // The nodes coincide, so the lever arms are zero and the rotation terms drop out, leaving one
    // slave and one master term in each equation.
    ASSERT_TRUE(model.AddRigidLink(1, 2));
    ASSERT_EQ(model.constraintEquations.GetCount(), 6);
    for (CConstraintEq* equation : model.constraintEquations)
        EXPECT_EQ(equation->GetTermCount(), 2);

    // Clearing the list first lets the numbering begin again, so the sixth equation below is
    // number 6.
    model.DeleteConstraintEquations();
    ASSERT_TRUE(model.AddRigidLink(1, 3)); // dx 1, dy 2, dz 0
    std::vector<CConstraintEq*> all(model.constraintEquations.begin(), model.constraintEquations.end());
    ASSERT_EQ(all.size(), 6u);
    // UX: (S,1,1), (M,1,-1), (M,6,dy); UY: ... (M,6,-dx); UZ: (M,4,-dy), (M,5,dx).
    ASSERT_EQ(all[0]->GetTermCount(), 3);
    // The link expresses UX(S) = UX(M) - dy * ROTZ(M). Moved to one side, the rotation gets +dy =
    // 2; the dz term is zero and is left out, hence three terms.
    EXPECT_EQ(all[0]->terms[2]->dof, 6);
    EXPECT_FLOAT_EQ(all[0]->terms[2]->coefficient, 2.0f);
    EXPECT_FLOAT_EQ(all[1]->terms[2]->coefficient, -1.0f);
    ASSERT_EQ(all[2]->GetTermCount(), 4);
    EXPECT_FLOAT_EQ(all[2]->terms[2]->coefficient, -2.0f);
    EXPECT_FLOAT_EQ(all[2]->terms[3]->coefficient, 1.0f);
    EXPECT_EQ(all[5]->number, 6);

    // An empty slot inside the table gives false, while a number past the table throws.
    EXPECT_FALSE(model.AddRigidLink(4, 1));
    EXPECT_THROW_TEXT(model.AddRigidLink(1, 9), "Нарушение дипазона");
}

TEST(ModelEditing, LoadsOnRangesAndVariants)
{
    CGridModel model;
    BuildStrip(model, 2);
    model.loadVariants.Append(new CGridLoadVariant);

    // Variant 0 and a variant past the count change nothing.
    model.SetElementPressures(0, 1, 5.0f, 0, 0);
    model.SetElementPressures(2, 1, 5.0f, 0, 0);
    EXPECT_EQ(nullptr, model.GetElement(1)->FindFacePressure(1, 1));
    // Besides leaving the elements without pressure, the ignored calls must not mark the existing
    // variant as loaded.
    EXPECT_EQ(model.GetLoadVariant(1)->loadKinds[0], 0);

    // Variant 1, face 2, element 2 alone; the checks below confirm that element 1 stays unloaded.
    model.SetElementPressures(1, 2, 5.0f, 2, 0);
    EXPECT_EQ(model.GetLoadVariant(1)->loadKinds[0], 2);
    EXPECT_EQ(nullptr, model.GetElement(1)->FindFacePressure(1, 2));
    ASSERT_NE(nullptr, model.GetElement(2)->FindFacePressure(1, 2));
    model.DeleteElementPressures(1, 2, 0, 0);
    EXPECT_EQ(nullptr, model.GetElement(2)->FindFacePressure(1, 2));

    model.SetNodeTemperatures(1, 80.0, 0, 0);
    EXPECT_EQ(model.GetLoadVariant(1)->loadKinds[3], 3);
    EXPECT_DOUBLE_EQ(model.GetNode(6)->FindTemperature(1)->value, 80.0);
    EXPECT_THROW_TEXT(model.SetNodeTemperatures(1, 1.0, 5, 9), "Нарушение дипазона");
    // Nodes 5 and 6 were set before 7 threw, and the new value replaced the 80 instead of standing
    // beside it.
    EXPECT_DOUBLE_EQ(model.GetNode(6)->FindTemperature(1)->value, 1.0);
}

TEST(ModelEditing, WinklerFacesComeAndGo)
{
    CGridModel model;
    BuildStrip(model, 2);
    EXPECT_FALSE(model.HasWinklerFaces());
    const float k[3] = {1, 2, 3};
    model.AddWinklerFaces(1, k, 2, 0);
    ASSERT_TRUE(model.HasWinklerFaces());
    EXPECT_FLOAT_EQ(model.GetElement(2)->FindWinklerFace(1)->values[2], 3.0f);
    model.AddWinklerFaces(2, k, 2, 0);
    // Removes face 1 throughout the table, while face 2 of element 2 keeps the answer of
    // HasWinklerFaces true.
    model.DeleteWinklerFaces(1, 0, 0);
    EXPECT_TRUE(model.HasWinklerFaces());
    model.DeleteWinklerFaces(2, 2, 0);
    // With its last face gone the element drops the list itself, so the pointer is null and not an
    // empty list.
    EXPECT_EQ(nullptr, model.GetElement(2)->winklerList);
    EXPECT_FALSE(model.HasWinklerFaces());
}

TEST(ModelEditing, ElementKindsAndTypeDeletion)
{
    CGridModel model;
    BuildStrip(model, 1);
    EXPECT_TRUE(model.HasShellElements());
    EXPECT_FALSE(model.HasSolidElements());
    EXPECT_FALSE(model.HasBeamElements());
    EXPECT_FALSE(model.HasFluidElements());

    model.AddElementType(new CElementType(8440, nullptr)); // 2, unused
    model.AddElementType(new CElementType(2220, nullptr)); // 3, unused, current
    // The return value counts the types deleted: 2 and 3 go, and type 1 stays because the strip's
    // element uses it.
    EXPECT_EQ(model.DeleteElementTypes(1, 3, 1), 2);
    EXPECT_NE(nullptr, model.GetElementType(1));
    // Type 3 was the current one; its deletion must leave no pointer to it behind.
    EXPECT_EQ(nullptr, model.GetCurrentElementType());
    // A range whose end lies before its start deletes nothing and does not throw.
    EXPECT_EQ(model.DeleteElementTypes(3, 1, 1), 0);
    EXPECT_THROW_TEXT(model.DeleteElementTypes(1, 4, 1), "Нарушение дипазона");
}

TEST(ModelEditing, SelectionByStoredNumbersAndEquations)
{
    CGridModel model;
    BuildStrip(model, 3);
    // The stored numbers are changed directly without linking again, since the selection goes by
    // these numbers.
    model.GetElement(1)->typeNumber = 0;
    model.GetElement(3)->materialNumber = 2;
    EXPECT_TRUE(model.UnselectAllElements());
    // The result tells whether the selection changed, so a second call in a row gives false.
    EXPECT_FALSE(model.UnselectAllElements());
    model.SelectElementsByType(true, 0, 7); // every type number of 1 or more
    EXPECT_FALSE(model.GetElement(1)->IsVisible());
    EXPECT_TRUE(model.GetElement(2)->IsVisible());
    model.SelectElementsByMaterial(false, 2, 0);
    EXPECT_FALSE(model.GetElement(3)->IsVisible());

    EXPECT_TRUE(model.SelectNodesByNumber(false, 0, 0));
    EXPECT_TRUE(model.SelectNodesOfSelectedElements(true)); // element 2: 2, 3, 7, 6
    EXPECT_EQ(SelectedNodes(model), (std::vector<int>{2, 3, 6, 7}));

    model.AddConstraintEquation(0.0f)->AddTerm(model.GetNode(1), 1, 1.0f, 1e-5f);
    model.AddConstraintEquation(0.0f)->AddTerm(model.GetNode(8), 1, 1.0f, 1e-5f);
    // Picks equation 2 alone, so node 8 joins the selection and node 1 of the first equation does
    // not.
    model.SelectNodesOfConstraintEquations(true, 2, 0);
    EXPECT_EQ(SelectedNodes(model), (std::vector<int>{2, 3, 6, 7, 8}));
    EXPECT_TRUE(model.InvertNodeSelection());
    EXPECT_EQ(SelectedNodes(model), (std::vector<int>{1, 4, 5}));
}

TEST(ModelEditing, ThermalDisplacementsIntoVariantTwo)
{
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kestrune-therm-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::filesystem::path folder = pattern;
    TGridDoc document;
    document.PathStem = (folder / "job").string();
    CGridModel model(&document);
    model.GetOrCreateNode(1);
    model.GetOrCreateNode(3);
    EXPECT_FALSE(model.ReadThermalDisplacements(20.0f)); // no file

    // Writes records of 28 bytes, zero but for a float temperature at byte 4: 100 in the first,
    // 101 in the second.
    auto write = [&](int records) {
        std::FILE* file = std::fopen((folder / "job_therm_displ.001").c_str(), "wb");
        for (int i = 0; i < records; ++i) {
            unsigned char record[28] = {};
            const float t = 100.0f + static_cast<float>(i);
            std::memcpy(record + 4, &t, 4);
            std::fwrite(record, 1, sizeof record, file);
        }
        std::fclose(file);
    };
    write(1);
    EXPECT_FALSE(model.ReadThermalDisplacements(20.0f));
    EXPECT_EQ(nullptr, model.GetNode(1)->FindTemperature(2)); // a short file changes nothing
    write(2);
    ASSERT_TRUE(model.ReadThermalDisplacements(20.0f));
    EXPECT_DOUBLE_EQ(model.GetNode(1)->FindTemperature(2)->value, 80.0);
    // Records follow the existing nodes and not the slots: the second belongs to node 3, and 101
    // less the reference 20 gives 81.
    EXPECT_DOUBLE_EQ(model.GetNode(3)->FindTemperature(2)->value, 81.0);
    std::filesystem::remove_all(folder);
}
} // namespace

namespace {
// The element column carries the selection the commands set; read back it
// is only the element's text column, and every read element is selected.
TEST(ModelEditing, TextModelFileWritesTheSelectionAndReadsItAsTheTextColumn)
{
    char pattern[] = "/tmp/kestrune-select-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::filesystem::path folder = pattern;
    TGridDoc document;
    CGridModel model(&document);
    BuildStrip(model, 3);
    model.UnselectAllElements();
    // Only element 2 is selected when the file is written, so a 1 in its column can come from
    // nowhere but the selection.
    model.SelectElementsByNumber(true, 2, 0);
    const std::string path = (folder / "strip.vlt").string();
    ASSERT_TRUE(model.WriteTextModel(path));
    CGridModel read(&document);
    ASSERT_TRUE(read.ReadTextFile(path, (folder / "strip.lst").string()));
    ASSERT_EQ(read.elements.GetCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(n == 2 ? 1 : 0, read.GetElement(n)->textColumn) << n;
        EXPECT_TRUE(read.GetElement(n)->IsVisible()) << n;
    }
    std::filesystem::remove_all(folder);
}
} // namespace
