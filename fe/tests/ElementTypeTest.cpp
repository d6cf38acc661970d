#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GridModel.h"
#include "IPFE.h"
#include "FEElementFactory.h"
#include "TestStreams.h"

namespace {
struct PointCase {
    int code;
    int in1;
    int nSIG;
    int stored;
    int expected;
};

TEST(ElementType, ResultPointCountByCodeIntegrationAndExtraPoints)
{
    const PointCase cases[] = {
        {4440, 3, 0, 0, 8},         // quadrilateral shell: 2 ((3 + 1) / 2)^2
        {3330, 3, 0, 0, 14},        // triangle, 7 points in the plane
        {3330, 5, 0, 0, 8},         // triangle from order 5 on: 4 points
        {3330, 1, 0, 0, 2},         {3330, 2, 0, 0, 6},
        {4440, 5, 1, 0, 20},        // 2 (1 + 9)
        {8446, 3, 0, 0, 18},        // hexahedron order 3: the rule 332 it expands to
        {8446, 1, 0, 0, 1},         {8446, -2, 0, 0, 8},
        {8446, 0, 0, 0, 0},         // no order: the formula's 2 (0 + 0)
        {8446, 222, 0, 0, 8},       // product code: the rule's own count
        {8446, -332, 0, 0, 18},     // the sign is not part of the count
        {20840, 333, 2, 0, 27},     // nSIG does not enter a rule's count
        {6336, 222, 0, 0, 14},      // wedge: fourth triangle rule times order 2
        {6336, 3, 0, 0, 14},        // wedge order 3: seven points on two levels
        {6336, 5, 0, 0, 14},        // no triangle rule has the formula's four points
        {6336, 3, 2, 0, 14},        // nor nSIG more
        {15636, 53, 0, 0, 21},      // a wedge code: its rule's count
        {12636, -52, 0, 0, 14},
        {6336, 0, 0, 7, 0},         // no triangle rule at all
        {4440, 222, 0, 0, 32},      // shell: its own lookup of IN1
        {3330, 100, 0, 0, 14},
        {4006, 2, 0, 0, 5},         // tetrahedra always 5
        {10000, 3, 1, 99, 5},
        {2220, 3, 1, 7, 2},         // beams: their two points, not 2 (nSIG + stored)
        {1540, 3, 0, 4, 0},         // the surface element has no integration points
        {99990, 3, 0, 7, 7},        // no element class: the stored count stays
        {4440, 3, INT_MAX, 0, INT_MAX},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " IN1 " + std::to_string(c.in1));
        EXPECT_EQ(ResultPointCount(c.code, c.in1, c.nSIG, c.stored), c.expected);
        CElementType type(c.code);
        type.pointCount = c.stored;
        type.SetOptions(c.in1, 3, c.nSIG);
        EXPECT_EQ(type.pointCount, c.expected);
        EXPECT_EQ(type.IN1, c.in1);
        EXPECT_EQ(type.nSIG, c.nSIG);
    }
    // Asking again never grows the count.
    CElementType beam(2220);
    beam.SetOptions(3, 3, 1);
    beam.SetOptions(3, 3, 1);
    EXPECT_EQ(beam.pointCount, 2);
}

TEST(ElementType, IntegrationRuleCounts)
{
    EXPECT_EQ(GetProductRuleCount(2), 8);
    EXPECT_EQ(GetProductRuleCount(-3), 18);
    EXPECT_EQ(GetProductRuleCount(99), 0);
    EXPECT_EQ(GetProductRuleCount(234), 24);
    EXPECT_EQ(GetWedgeRuleCount(23), 9);
    EXPECT_EQ(GetWedgeRuleCount(54), 28);
    EXPECT_EQ(GetWedgeRuleCount(12), 2);
    EXPECT_EQ(GetShellQuadRuleCount(3), 8);
    EXPECT_EQ(GetShellQuadRuleCount(9), 32);
    EXPECT_EQ(GetShellQuadRuleCount(0), 0);
    EXPECT_EQ(GetShellTriangleRuleCount(2), 6);
    EXPECT_EQ(GetShellTriangleRuleCount(7), 14);
    EXPECT_EQ(IntegrationRuleOfCode(8446), TIntegrationRule::Product);
    EXPECT_EQ(IntegrationRuleOfCode(15630), TIntegrationRule::Wedge);
    EXPECT_EQ(IntegrationRuleOfCode(7), TIntegrationRule::None);
}

void Fill(CElementType& type)
{
    type.code = 4440;
    type.typeNumber = 3;
    type.KMAT = 2;
    type.KEY1 = 4;
    type.KEY2 = 5;
    type.KEY3 = 6;
    type.KEYOPT = 11;
    type.SetOptions(5, 7, 1);
}

TEST(ElementType, BinaryRecordByVersionGate)
{
    struct Gate {
        int version;
        std::size_t bytes;
        bool number, words, keyopt;
    };
    const Gate gates[] = {
        {200801, 4, false, false, false},
        {201200, 36, false, true, false},
        {201307, 40, true, true, false},
        {201712, 44, true, true, true},
    };
    CElementType source;
    Fill(source);
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.version);
        TestStream stream;
        source.WriteToStream(stream, g.version);
        EXPECT_EQ(stream.Contents().size(), g.bytes);
        CElementType back;
        ASSERT_TRUE(back.ReadFromStream(stream, g.version));
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(back.code, 4440);
        EXPECT_EQ(back.typeNumber, g.number ? 3 : 0);
        EXPECT_EQ(back.KMAT, g.words ? 2 : 0);
        EXPECT_EQ(back.IN1, g.words ? 5 : 3);
        EXPECT_EQ(back.nSIG, g.words ? 1 : 0);
        EXPECT_EQ(back.KEY3, g.words ? 6 : 0);
        EXPECT_EQ(back.KEYOPT, g.keyopt ? 11 : 0);
        EXPECT_EQ(back.pointCount, g.words ? 20 : 8);
    }
    // A cut record fails.
    TestStream cut;
    cut.PutInt(3);
    cut.PutInt(4440);
    cut.PutInt(0);
    cut.Rewind();
    CElementType failed;
    EXPECT_FALSE(failed.ReadFromStream(cut, 201712));
}

// The words in their order: a writer and a reader that both swapped two of
// them would still read back.
TEST(ElementType, BinaryRecordWordsInTheirOrder)
{
    CElementType source;
    Fill(source);
    const std::pair<int, std::vector<std::int32_t>> cases[] = {
        {201712, {3, 4440, 2, 5, 7, 1, 4, 5, 6, 20, 11}},
        {201200, {4440, 2, 5, 7, 1, 4, 5, 6, 20}},
    };
    for (const auto& [version, words] : cases) {
        TestStream stream;
        source.WriteToStream(stream, version);
        const std::string bytes = stream.Contents();
        ASSERT_EQ(words.size() * 4, bytes.size()) << version;
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::int32_t word = 0;
            std::memcpy(&word, bytes.data() + 4 * i, 4);
            EXPECT_EQ(words[i], word) << version << " word " << i;
        }
    }
}

TEST(ElementType, StoredCountIsRecountedOnReading)
{
    TestStream stream;
    for (int word : {4440, 0, 3, 3, 0, 0, 0, 0, 24642})
        stream.PutInt(word);
    stream.Rewind();
    CElementType type;
    ASSERT_TRUE(type.ReadFromStream(stream, 201200));
    EXPECT_EQ(type.pointCount, 8);
}

TEST(ElementType, SolverLinesClearTheKeyWords)
{
    CElementType type;
    Fill(type);
    TestStream stream;
    type.WriteSolverLines(stream);
    EXPECT_EQ(stream.Contents(), "* KCOD  KMAT  IN1  IN2 nSIG KEY1 KEY2 KEY3\n"
                                 "*-----|----|----|----|----|----|----|----|\n"
                                 "9904440    2    5    7    1    0    0    0\n");
    EXPECT_EQ(type.KEY1, 0);
    EXPECT_EQ(type.KEY3, 0);
}

TEST(ElementType, CloneFamilyAndCollectedElements)
{
    CElementType source;
    Fill(source);
    std::unique_ptr<CElementType> copy(source.Clone());
    EXPECT_EQ(copy->model, nullptr);
    EXPECT_EQ(copy->typeNumber, 3);
    EXPECT_EQ(copy->KEYOPT, 11);
    EXPECT_EQ(copy->pointCount, 20);
    EXPECT_EQ(CElementType(20840).GetFamily(), 20);

    CGridModel model;
    auto* hexa = new CElementType(8440);
    auto* other = new CElementType(8440);
    model.AddElementType(hexa);
    model.AddElementType(other);
    for (CElementType* type : {hexa, other, hexa}) {
        auto* element = new CIPFE_8_6;
        model.AddElement(element);
        element->SetElementType(type);
    }
    CRingList<CBaseFE> list;
    list.Append(model.GetElement(2));
    EXPECT_EQ(hexa->CollectElements(list), 2);
    EXPECT_EQ(list.GetFirst(), model.GetElement(1));
    EXPECT_EQ(list.GetLast(), model.GetElement(3));
}
} // namespace
