/*
 * Checks a grid node in memory, in its binary record, in its load lines and in the result position
 * it takes from an element. FullNode fills one node of a model; the record tests write it to a
 * TestStream under a version number and read it back under the same one, because the version
 * decides which fields the bytes hold. Hand-built records put the fixed fields first, then tagged
 * ones, then the end tag 0. A node with a model also enters that model's lists as its records
 * appear, so both sides are checked.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "Cp1251Assert.h"
#include "GridModel.h"
#include "IPFE.h"
#include "SPFE.h"
#include "ShowFE.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
constexpr int kNewest = 202411;

TEST(GridNode, RecordsAppearOnFirstUseAndJoinTheirModelListOnce)
{
    CGridModel model;
    CGridNode* node = model.GetOrCreateNode(0);
    CNodeDofValues* constraints = node->GetOrAddConstraints();
    // A free component holds FLT_MAX, as the round-trip test shows, because 0 is a real prescribed
    // value. So new constraints start free, while the new forces below start at 0.
    EXPECT_TRUE(constraints->AllFree());
    EXPECT_EQ(node->GetOrAddConstraints(), constraints);
    EXPECT_EQ(model.constrainedNodes.GetCount(), 1);
    CNodeDofValues* forces = node->GetOrAddForces();
    for (float v : forces->values)
        EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(node->GetOrAddSupports()->AllFree());
    node->GetOrAddStiffnesses();
    node->GetOrAddMasses();
    node->GetOrAddDampers();
    node->GetOrAddPolyharmonicLoad();
    for (const CRingList<CGridNode>* list : {&model.loadedNodes, &model.supportedNodes, &model.springNodes,
                                             &model.massNodes, &model.damperNodes, &model.polyharmonicNodes})
        EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(node->polyharmonicLoad->loadNumber, -1);
    EXPECT_EQ(node->polyharmonicLoad->factors[2], 1.0f);

    node->RemoveConstraints();
    // The second call finds no constraints and has to do nothing: the node has already left the
    // list, and the count below must be 0.
    node->RemoveConstraints();
    node->RemoveMasses();
    node->RemovePolyharmonicLoad();
    EXPECT_EQ(node->constraints, nullptr);
    EXPECT_EQ(model.constrainedNodes.GetCount(), 0);
    EXPECT_EQ(model.massNodes.GetCount(), 0);
    EXPECT_EQ(model.polyharmonicNodes.GetCount(), 0);
    EXPECT_EQ(model.loadedNodes.GetCount(), 1);
}

TEST(GridNode, PositionsAndAveraging)
{
    CGridNode node;
    node.SetCoords(1.0f, 2.0f, 3.0f);
    node.AverageCoords();
    EXPECT_EQ(node.coords, CVector3D(1.0f, 2.0f, 3.0f));
    node.SetAltCoords(3.0f, 2.0f, 1.0f);
    EXPECT_TRUE(node.hasSecondPosition);
    // The mean of (1, 2, 3) and (3, 2, 1) is (2, 2, 2). Both positions take it and the flag is
    // cleared, so the node counts as having one position again.
    node.AverageCoords();
    EXPECT_EQ(node.coords, CVector3D(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(node.secondPosition, node.coords);
    EXPECT_FALSE(node.hasSecondPosition);

    const CFloatRange x{0.0f, 2.0f}, z{2.5f, 3.0f};
    EXPECT_TRUE(node.IsInRange(nullptr, nullptr, nullptr));
    EXPECT_TRUE(node.IsInRange(&x, &x, nullptr));
    EXPECT_FALSE(node.IsInRange(nullptr, nullptr, &z));
    // NaN makes an ordered comparison false, so the range test has to ask whether x is inside.
    // Asking whether it is below the minimum or above the maximum would let NaN pass.
    node.coords.x = std::nanf("");
    EXPECT_FALSE(node.IsInRange(&x, nullptr, nullptr));
}

TEST(GridNode, CloneAndNodeType)
{
    CGridModel model;
    auto* type = new CNodeType(nullptr);
    type->digits[0] = 3;
    model.AddNodeType(new CNodeType(nullptr));
    model.AddNodeType(type);
    CGridNode* node = model.GetOrCreateNode(5);
    node->SetNumber(44);
    node->meshCode = 0x00030002;
    node->SetAltCoords(1.0f, 0.0f, 0.0f);
    node->SetNodeType(type);
    EXPECT_EQ(node->nodeTypeNumber, 2);
    EXPECT_EQ(node->dofCount, 3);
    node->GetOrAddForces();
    node->GetOrAddTemperature(1);
    std::unique_ptr<CGridNode> copy(node->Clone());
    EXPECT_EQ(copy->model, nullptr);
    EXPECT_EQ(copy->GetPosition(), 5);
    EXPECT_EQ(copy->GetNumber(), 44);
    EXPECT_EQ(copy->nodeTypeNumber, 2);
    EXPECT_EQ(copy->meshCode, 0x00030002);
    EXPECT_TRUE(copy->hasSecondPosition);
    EXPECT_EQ(copy->secondPosition, CVector3D(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy->forces, nullptr);
    EXPECT_EQ(copy->loadSets.GetCount(), 0);
}

TEST(GridNode, LoadSetsPerVariant)
{
    CGridNode node;
    EXPECT_EQ(node.FindTemperature(1), nullptr);
    // Variants count from 1 and variant k sits at index k - 1, so asking for variant 3 on an empty
    // node grows the array to three. The Find calls return null for a missing variant or load and
    // do not grow it.
    node.GetOrAddPressure(3)->value = 2.0;
    EXPECT_EQ(node.loadSets.GetCount(), 3);
    EXPECT_EQ(node.FindPressure(3)->value, 2.0);
    EXPECT_EQ(node.FindPressure(4), nullptr);
    EXPECT_EQ(node.FindTemperature(3), nullptr);
    node.GetOrAddStressLoad(3)->codeIndex = 4;
    node.RemoveStressLoad(3, 2);
    EXPECT_NE(node.FindStressLoad(3), nullptr);
    node.RemoveStressLoad(3, 4);
    EXPECT_EQ(node.FindStressLoad(3), nullptr);
    EXPECT_THROW_TEXT(node.GetOrAddTemperature(0), "Отрицательный индекс");
    EXPECT_EQ(node.loadSets.GetCount(), 3);

    node.GetOrAddTemperature(1)->value = 10.0;
    node.RemoveLoadVariant(9);
    EXPECT_EQ(node.loadSets.GetCount(), 3);
    // Dropping variant 2 moves the later set down: the pressure of variant 3 is now found under 2,
    // and the set's own variant field is renumbered to match. A variant past the end, like 9
    // above, is ignored, while 0 throws.
    node.RemoveLoadVariant(2);
    EXPECT_EQ(node.loadSets.GetCount(), 2);
    EXPECT_EQ(node.FindPressure(2)->value, 2.0);
    EXPECT_EQ(node.loadSets.GetAt(1)->variant, 2);
    EXPECT_THROW_TEXT(node.RemoveLoadVariant(0), "Нарушение дипазона");
}

// Fills a node with the records the stream tests look for, with differing values or components so
// that mixed-up fields show. SetValue counts components from 1, so SetValue(3, -100) lands in
// values[2]. Loads at variants 2 and 4 make four sets, of which 1 and 3 stay empty.
CGridNode* FullNode(CGridModel& model)
{
    CGridNode* node = model.GetOrCreateNode(0);
    node->SetNumber(1234);
    node->SetCoords(1.0f, -2.0f, 3.5f);
    node->SetAltCoords(1.0f, -2.0f, 4.5f);
    node->nodeTypeNumber = 2;
    node->meshCode = (7 << 16) | 3;
    node->SetVisible(false);
    node->GetOrAddConstraints()->SetValue(1, 0.0f);
    node->GetOrAddForces()->SetValue(3, -100.0f);
    node->GetOrAddStiffnesses()->SetValue(2, 5.0f);
    node->GetOrAddMasses()->SetValue(1, 2.0f);
    node->GetOrAddDampers()->SetValue(4, 0.5f);
    node->GetOrAddSupports()->SetValue(6, 0.0f);
    node->GetOrAddPolyharmonicLoad()->loadNumber = 2;
    node->GetOrAddTemperature(2)->value = 150.0;
    node->GetOrAddStressLoad(4)->values[0] = 3.0;
    return node;
}

TEST(GridNodeRecord, NewestVersionReadsBackEveryRecord)
{
    CGridModel model;
    CGridNode* node = FullNode(model);
    TestStream stream;
    node->WriteToStream(stream, kNewest);
    stream.Rewind();

    CGridModel target;
    auto* back = new CGridNode(&target);
    // The node joins the target model before it is read, so that the records found in the stream
    // can enter the lists checked at the end of the test.
    target.AddNode(back);
    ASSERT_TRUE(back->ReadFromStream(stream, kNewest));
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(back->GetPosition(), 1);
    EXPECT_EQ(back->GetNumber(), 1234);
    EXPECT_EQ(back->coords, CVector3D(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(back->secondPosition, CVector3D(1.0f, -2.0f, 4.5f));
    EXPECT_TRUE(back->hasSecondPosition);
    EXPECT_EQ(back->meshCode, (7 << 16) | 3);
    EXPECT_EQ(back->nodeTypeNumber, 2);
    EXPECT_FALSE(back->IsVisible());
    EXPECT_EQ(back->constraints->values[0], 0.0f);
    EXPECT_EQ(back->constraints->values[1], FLT_MAX);
    EXPECT_EQ(back->forces->values[2], -100.0f);
    EXPECT_EQ(back->stiffnesses->values[1], 5.0f);
    EXPECT_EQ(back->masses->values[0], 2.0f);
    EXPECT_EQ(back->dampers->values[3], 0.5f);
    EXPECT_EQ(back->supports->values[5], 0.0f);
    EXPECT_EQ(back->polyharmonicLoad->loadNumber, 2);
    EXPECT_EQ(back->loadSets.GetCount(), 4);
    EXPECT_EQ(back->FindTemperature(2)->value, 150.0);
    EXPECT_EQ(back->FindStressLoad(4)->values[0], 3.0);
    for (const CRingList<CGridNode>* list : {&target.constrainedNodes, &target.loadedNodes, &target.springNodes,
                                             &target.massNodes, &target.damperNodes, &target.supportedNodes,
                                             &target.polyharmonicNodes})
        EXPECT_EQ(list->GetCount(), 1);
}

TEST(GridNodeRecord, VersionGatesOfTheLayout)
{
    struct Case {
        int version;
        std::size_t size;
        bool tags;
    };
    const std::size_t head = 4 + 24;
    // Tags: six of 28 bytes, tag 9 (12 + two sets), tag 21 (24), end tag.
    // Variant 2 holds a temperature, variant 4 an initial stress of 44 bytes.
    const std::size_t sets201601 = 12 + 44, sets201800 = 20 + 44, setsNewest = 24 + 44;
    // The totals are 28, 32, 37, 277, 313 and 318 bytes; for 201601 that is 28 + 4 + 5 + 168 + 12
    // + 56 + 4. A field the version lacks must keep the value of a new node: number 0, type 0,
    // visible, no records.
    for (const Case& c : {Case{200911, head, false}, Case{201211, head + 4, false}, Case{201310, head + 4 + 5, false},
                          Case{201601, head + 4 + 5 + 6 * 28 + 12 + sets201601 + 4, true},
                          Case{201800, head + 4 + 5 + 4 + 6 * 28 + 12 + sets201800 + 24 + 4, true},
                          Case{kNewest, head + 4 + 5 + 4 + 1 + 6 * 28 + 12 + setsNewest + 24 + 4, true}}) {
        CGridModel model;
        CGridNode* node = FullNode(model);
        TestStream stream;
        node->WriteToStream(stream, c.version);
        EXPECT_EQ(stream.Contents().size(), c.size) << c.version;
        CGridNode back;
        // No Rewind comes first: the read relies on Contents() leaving the stream at its start, so
        // the size check has to stay ahead of it.
        ASSERT_TRUE(back.ReadFromStream(stream, c.version)) << c.version;
        EXPECT_TRUE(stream.AtEnd()) << c.version;
        EXPECT_EQ(back.GetNumber(), c.version >= 200912 ? 1234 : 0);
        EXPECT_EQ(back.nodeTypeNumber, c.version >= 201307 ? 2 : 0);
        EXPECT_EQ(back.IsVisible(), c.version < 201307);
        EXPECT_EQ(back.forces != nullptr, c.tags) << c.version;
        EXPECT_EQ(back.polyharmonicLoad != nullptr, c.version >= 201701) << c.version;
        // Between 201712 and 201910 the word carries the flag.
        const bool flagInWord = c.version >= 201712 && c.version < 201911;
        // FullNode has a second position, so for 201800 the word is 1 and the mesh code is lost.
        // From 201911 the word holds the mesh code, 7 * 65536 + 3 = 458755, and the flag has its
        // own byte.
        EXPECT_EQ(back.meshCode, flagInWord ? 1 : (c.version >= 201911 ? (7 << 16) | 3 : 0)) << c.version;
        EXPECT_EQ(back.hasSecondPosition, c.version >= 201712) << c.version;
    }
}

TEST(GridNodeRecord, FlagInTheMeshCodeWordFromCraftedBytes)
{
    for (int word : {0, 1, 5}) {
        TestStream stream;
        stream.PutInt(3);
        stream.PutInt(30);
        for (int i = 0; i < 6; ++i)
            stream.PutFloat(0.0f);
        stream.PutInt(1);
        stream.PutByte(1);
        stream.PutInt(word);
        stream.PutInt(0); // end tag
        stream.Rewind();
        CGridNode node;
        ASSERT_TRUE(node.ReadFromStream(stream, 201800));
        EXPECT_EQ(node.hasSecondPosition, word != 0) << word;
        EXPECT_TRUE(stream.AtEnd());
    }
}

TEST(GridNodeRecord, RecordsBefore201712HaveNoSecondPosition)
{
    CGridNode source;
    source.SetAltCoords(1.0f, 1.0f, 1.0f);
    TestStream stream;
    source.WriteToStream(stream, 201406);
    stream.Rewind();
    CGridNode node;
    // Old values in the target: the reader must clear the flag itself and not derive it from the
    // mesh code left there. The second coordinates are still read, since this version's record
    // holds them.
    node.meshCode = 5;
    node.hasSecondPosition = true;
    ASSERT_TRUE(node.ReadFromStream(stream, 201406));
    EXPECT_FALSE(node.hasSecondPosition);
    EXPECT_EQ(node.secondPosition, CVector3D(1.0f, 1.0f, 1.0f));
}

TEST(GridNodeRecord, UnknownTagsAreSkipped)
{
    TestStream stream;
    stream.PutInt(1);
    stream.PutInt(1);
    for (int i = 0; i < 6; ++i)
        stream.PutFloat(1.0f);
    stream.PutInt(1);
    stream.PutByte(1);
    stream.PutInt(0);
    stream.PutByte(0);
    // An unknown tag has no length after it, so the reader can skip only the tag's own 4 bytes.
    // That works here because nothing belongs to these tags; the next integer it meets must be tag
    // 11 with its six floats.
    for (int tag : {1, 8, 15, 17, 20, 22, 99})
        stream.PutInt(tag);
    stream.PutInt(11);
    for (int i = 0; i < 6; ++i)
        stream.PutFloat(static_cast<float>(i));
    stream.PutInt(0);
    stream.Rewind();
    CGridNode node;
    ASSERT_TRUE(node.ReadFromStream(stream, kNewest));
    ASSERT_NE(node.forces, nullptr);
    EXPECT_EQ(node.forces->values[5], 5.0f);
    EXPECT_TRUE(stream.AtEnd());
}

TEST(GridNodeRecord, EachSixValueRecordHasItsOwnTag)
{
    // The tags other programs read the records by, in the order they are written.
    const std::pair<int, CNodeDofValues* CGridNode::*> cases[] = {
        {10, &CGridNode::constraints}, {11, &CGridNode::forces}, {12, &CGridNode::stiffnesses},
        {13, &CGridNode::masses},      {14, &CGridNode::dampers}, {16, &CGridNode::supports},
    };
    TestStream stream;
    stream.PutInt(1);
    stream.PutInt(1);
    for (int i = 0; i < 6; ++i)
        stream.PutFloat(1.0f);
    stream.PutInt(1);
    stream.PutByte(1);
    stream.PutInt(0);
    stream.PutByte(0);
    for (const auto& [tag, record] : cases) {
        stream.PutInt(tag);
        for (int i = 0; i < 6; ++i)
            stream.PutFloat(static_cast<float>(tag + i));
    }
    stream.PutInt(0);
    const std::string crafted = stream.Contents();
    CGridNode node;
    ASSERT_TRUE(node.ReadFromStream(stream, kNewest));
    EXPECT_TRUE(stream.AtEnd());
    for (const auto& [tag, record] : cases) {
        ASSERT_NE(node.*record, nullptr) << tag;
        EXPECT_EQ((node.*record)->values[0], static_cast<float>(tag)) << tag;
        EXPECT_EQ((node.*record)->values[5], static_cast<float>(tag + 5)) << tag;
    }
    TestStream back;
    node.WriteToStream(back, kNewest);
    EXPECT_EQ(back.Contents(), crafted);
}

TEST(GridNodeRecord, EmptyLoadArrayWritesNoLoadTag)
{
    CGridNode node;
    // Four sets without loads count as none: the expected 46 bytes have no room for tag 9, whose
    // tag, length and used count alone would take 12.
    node.loadSets.SetCount(4);
    TestStream stream;
    node.WriteToStream(stream, kNewest);
    EXPECT_EQ(stream.Contents().size(), 4u + 4u + 24u + 4u + 1u + 4u + 1u + 4u);
}

TEST(GridNodeRecord, BadLoadSetCountsAndTruncationsFail)
{
    CGridModel model;
    CGridNode* node = FullNode(model);
    TestStream full;
    node->WriteToStream(full, kNewest);
    const std::string bytes = full.Contents();
    // Each shorter prefix of the record must fail, also one that lacks just the end tag: the end
    // of the file does not stand in for tag 0.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        TestStream stream;
        std::fwrite(bytes.data(), 1, size, stream);
        stream.Rewind();
        CGridNode back;
        EXPECT_FALSE(back.ReadFromStream(stream, kNewest)) << size;
    }
    struct Case {
        std::int32_t length, used, variant;
    };
    // In turn: a huge length, more used sets than the length, a negative length, a variant above
    // the length, a variant below 1, and 900 sets announced with the data of at most one. The
    // count check below shows that such a length does not grow the array.
    for (const Case& c : {Case{0x7FFFFFF0, 1, 1}, Case{1, 2, 1}, Case{-4, 0, 1}, Case{2, 1, 3}, Case{2, 1, 0},
                          Case{1000, 900, 1}}) {
        TestStream stream;
        stream.PutInt(1);
        stream.PutInt(1);
        for (int i = 0; i < 6; ++i)
            stream.PutFloat(0.0f);
        stream.PutInt(1);
        stream.PutByte(1);
        stream.PutInt(0);
        stream.PutByte(0);
        stream.PutInt(9);
        stream.PutInt(c.length);
        stream.PutInt(c.used);
        stream.PutInt(c.variant);
        stream.PutInt(0);
        stream.PutInt(0);
        stream.Rewind();
        CGridNode back;
        EXPECT_FALSE(back.ReadFromStream(stream, kNewest)) << c.length << " " << c.used << " " << c.variant;
        EXPECT_LE(back.loadSets.GetCount(), 2);
    }
}

TEST(GridNode, LoadLinesByteForByte)
{
    std::setlocale(LC_NUMERIC, "C");
    CGridNode node;
    node.SetPosition(17);
    node.GetOrAddTemperature(3)->value = 20.5;
    CNodePressure* pressure = node.GetOrAddPressure(5);
    pressure->value = 1.0 / 3.0;
    pressure->word = 2;
    node.GetOrAddTemperature(5)->value = -40.0;
    CNodeInitialStress* stress = node.GetOrAddStressLoad(5);
    stress->codeIndex = 4;
    stress->signFlag = 1;
    stress->values[0] = 1e10;
    stress->values[2] = -0.125;
    TestStream stream;
    node.WriteLoadLines(stream);
    // Lines go by variant, and within variant 5 by pressure, temperature, stress. Numbers fill 12
    // columns with up to nine significant digits, as 1/3 shows, and the stress value left unset
    // prints as 0. Variants 1, 2 and 4 have no loads and give no line.
    EXPECT_EQ(stream.Contents(), "TEMP,3,NODE,17,        20.5\n"
                                 "PRESS,5,NODE,2,17, 0.333333333\n"
                                 "TEMP,5,NODE,17,         -40\n"
                                 "STRESS,5,NODE,17,4,       1E+10,           0,      -0.125,1\n");
}

TEST(GridNode, ResultPositionFromTheFirstElementsPresentation)
{
    CGridModel model;
    for (int i = 0; i < 4; ++i)
        model.GetOrCreateNode(0);
    CGridNode* lone = model.GetOrCreateNode(0);
    EXPECT_EQ(lone->GetResultPosition(0), CVector3D());

    auto* shell = new CSPFE_4_4;
    shell->nodeNumbers = {4, 3, 2, 1, 0, 0, 0, 0};
    model.AddElement(shell);
    shell->Prepare();
    CShowFE show;
    // A four-node shell has two points per corner: local index j owns points 2j and 2j + 1. With x
    // equal to the point's index, node 3 at index 1 gives 2 for argument 1, 3 for argument 2 and
    // their mean 2.5 for 0.
    show.nodes.resize(8);
    for (int i = 0; i < 8; ++i)
        show.nodes[static_cast<std::size_t>(i)].displacement = CVector3D(static_cast<float>(i), 0.0f, 0.0f);
    shell->show = &show;
    CGridNode* node = model.GetNode(3); // local position 1: points 2 and 3
    EXPECT_EQ(node->GetResultPosition(1), CVector3D(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(node->GetResultPosition(2), CVector3D(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(node->GetResultPosition(0), CVector3D(2.5f, 0.0f, 0.0f));
    EXPECT_EQ(node->GetResultPosition(5), CVector3D());
    show.nodes.resize(3);
    EXPECT_THROW_TEXT(node->GetResultPosition(2), "Нарушение дипазона");

    auto* solid = new CIPFE_4_4;
    // Node 5 is at local index 0 and so reads point 0. Node 1 belongs to both elements, but the
    // shell was added first and decides the result.
    solid->nodeNumbers = {5, 1, 2, 3};
    model.AddElement(solid);
    solid->Prepare();
    solid->show = &show;
    show.nodes[0].displacement = CVector3D(9.0f, 8.0f, 7.0f);
    EXPECT_EQ(lone->GetResultPosition(5), CVector3D(9.0f, 8.0f, 7.0f));
    EXPECT_EQ(model.GetNode(1)->GetResultPosition(5), CVector3D()); // its first element is the shell
}
} // namespace
