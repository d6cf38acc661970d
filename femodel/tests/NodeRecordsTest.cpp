/*
 * Checks the small records that belong to nodes: DOF values, node types, number groups, load sets,
 * initial stresses and point results. Node types and load sets are both read back and compared
 * with bytes put together by hand, because a round trip alone cannot notice two fields changing
 * places. The version given to a write decides which fields are in the stream, so the read has to
 * get the same one. Records stand alone with a null owner, except where a model is needed to find
 * the nodes of a type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <tuple>
#include <vector>

#include "Cp1251Assert.h"
#include "GridModel.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
// SetValue and FreeValue take DOF numbers 1 to 6, but HasValue and the array take indices 0 to 5:
// what SetValue(6) stores is seen by HasValue(5), and HasValue(6) is out of range. A value counts
// as present when it is neither 0 nor FLT_MAX, the mark of a free DOF.
TEST(NodeDofValues, SetAndFreeAcceptOnlyOneToSix)
{
    CNodeDofValues values(nullptr, 0.0f);
    EXPECT_FALSE(values.SetValue(0, 5.0f));
    EXPECT_FALSE(values.SetValue(7, 5.0f));
    EXPECT_FALSE(values.FreeValue(7));
    EXPECT_TRUE(values.SetValue(6, 5.0f));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values.values[i], 0.0f);
    EXPECT_EQ(values.values[5], 5.0f);
    EXPECT_TRUE(values.HasValue(5));
    EXPECT_FALSE(values.HasValue(0));
    EXPECT_FALSE(values.HasValue(6));
    EXPECT_FALSE(values.AllFree());
    for (int i = 1; i <= 6; ++i)
        values.FreeValue(i);
    EXPECT_TRUE(values.AllFree());
    EXPECT_FALSE(values.HasValue(5)); // FLT_MAX carries nothing
    const float same[6] = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    EXPECT_FALSE(values.Differs(same));
    // One value off FLT_MAX is enough to differ, even a zero, which HasValue would not report.
    values.SetValue(2, 0.0f);
    EXPECT_TRUE(values.Differs(same));
}

// The DOFs in use fill the mask from the right. With DOFs 1 and 6 fixed and a count of 3, DOF 1
// lands on the fourth character, giving 000100, and DOF 6 is left out. With a count of 1, DOF 1 is
// the last character.
TEST(NodeDofValues, ConstraintMaskForSixThreeAndOneDof)
{
    // (fixed DOFs, DOF count, mask)
    const std::vector<std::tuple<std::vector<int>, int, std::string>> cases = {
        {{1, 6}, 6, "100001"}, {{1, 6}, 3, "000100"}, {{1, 6}, 1, "000001"}, {{}, 6, "000000"},
        {{2, 3}, 3, "000011"}, {{2, 3}, 1, "000000"}, {{1, 2, 3, 4, 5, 6}, 6, "111111"},
    };
    for (const auto& [fixed, dofs, expected] : cases) {
        // FLT_MAX starts all six DOFs free, and a DOF set to 0 becomes fixed. Zero therefore
        // matters here although HasValue ignores it.
        CNodeDofValues constraints(nullptr, FLT_MAX);
        for (int dof : fixed)
            constraints.SetValue(dof, 0.0f);
        // Six characters and the terminator.
        char mask[7];
        constraints.BuildConstraintMask(dofs, mask);
        EXPECT_EQ(std::string(mask), expected) << dofs;
    }
}

TEST(NodeDofValues, BinaryFormIsTheSixValues)
{
    TestStream stream;
    CNodeDofValues values(nullptr, 0.0f);
    values.SetValue(3, -2.5f);
    values.WriteBinary(stream);
    EXPECT_EQ(stream.Contents().size(), 24u);
    // Starts from 1.0, so a read that did nothing would be noticed. The second read finds the
    // stream used up and must return false.
    CNodeDofValues back(nullptr, 1.0f);
    EXPECT_TRUE(back.ReadBinary(stream));
    EXPECT_FALSE(back.Differs(values.values));
    EXPECT_FALSE(back.ReadBinary(stream));
}

// The code is the five digits read as one decimal number: the defaults 6, 2, 0, 0, 0 give 62000,
// and a 3 in front gives 32000.
TEST(NodeType, DefaultsAndCode)
{
    CNodeType type(nullptr);
    EXPECT_EQ(type.GetTypeCode(), 62000);
    EXPECT_EQ(type.GetDofCount(), 6);
    type.typeNumber = 4;
    type.digits[0] = 3;
    type.frame[0] = 9.0f;
    std::unique_ptr<CNodeType> copy(type.Clone());
    EXPECT_EQ(copy->typeNumber, 4);
    EXPECT_EQ(copy->GetTypeCode(), 32000);
    EXPECT_EQ(copy->frame[0], 1.0f); // the frame gets the defaults
    EXPECT_EQ(copy->owner, nullptr);
}

// The node type record of the model file word by word: number, five digits,
// twelve frame values.
TEST(NodeType, BinaryRecordWordsStandInTheirPlaces)
{
    CNodeType type(nullptr);
    type.typeNumber = 17;
    const std::int32_t digits[5] = {3, 2, 5, 7, 1};
    std::copy(std::begin(digits), std::end(digits), type.digits);
    for (int i = 0; i < 12; ++i)
        type.frame[i] = 0.5f + static_cast<float>(i);
    TestStream written;
    type.WriteBinary(written, 202411);
    TestStream expected;
    expected.PutInt(17);
    for (const std::int32_t d : digits)
        expected.PutInt(d);
    for (int i = 0; i < 12; ++i)
        expected.PutFloat(0.5f + static_cast<float>(i));
    EXPECT_EQ(written.Contents(), expected.Contents());
}

// From 201307 the record has 18 words, 72 bytes. Before that the number is missing and 17 words,
// 68 bytes, remain, so the type read back keeps the number 0.
TEST(NodeType, BinaryRecordCarriesTheNumberAfter201306)
{
    for (int version : {201306, 201307}) {
        CNodeType type(nullptr);
        type.typeNumber = 2;
        type.digits[4] = 1;
        type.frame[11] = 0.5f;
        TestStream stream;
        type.WriteBinary(stream, version);
        EXPECT_EQ(stream.Contents().size(), version > 201306 ? 72u : 68u) << version;
        CNodeType back(nullptr);
        EXPECT_TRUE(back.ReadBinary(stream, version));
        EXPECT_EQ(back.typeNumber, version > 201306 ? 2 : 0);
        EXPECT_EQ(back.GetTypeCode(), 62001);
        EXPECT_EQ(back.frame[11], 0.5f);
        EXPECT_FALSE(back.ReadBinary(stream, version));
    }
    // A word that is no decimal digit is refused and the digits stay.
    CNodeType wrong(nullptr);
    // WriteBinary stores the digit without complaint; it is ReadBinary that refuses it, and back
    // still has its default of 6 DOFs.
    wrong.digits[0] = 218103809;
    TestStream stream;
    wrong.WriteBinary(stream, 202411);
    stream.Rewind();
    CNodeType back(nullptr);
    EXPECT_FALSE(back.ReadBinary(stream, 202411));
    EXPECT_EQ(back.GetDofCount(), 6);
}

// A block opens with 99 and the type code and then gives one line for each node of the type: its
// number, its coordinates and, for the 6-DOF type, the second position. Floats have no digit
// before the point, so 1.5 is written as .150000000E+01.
TEST(NodeType, SolverBlockListsTheCodeFrameAndNodesOfTheType)
{
    CGridModel model;
    auto* shellType = new CNodeType(nullptr);
    auto* plainType = new CNodeType(nullptr);
    model.AddNodeType(shellType);
    model.AddNodeType(plainType);
    plainType->digits[0] = 3;
    CGridNode* a = model.GetOrCreateNode(0);
    a->SetCoords(1.5f, 0.0f, -2.0f);
    a->SetAltCoords(1.0f, 2.0f, 3.0f);
    a->SetNodeType(shellType);
    CGridNode* b = model.GetOrCreateNode(0);
    b->SetNodeType(plainType);
    CGridNode* c = model.GetOrCreateNode(0);
    c->SetCoords(2.0f, 0.0f, 0.0f);
    c->SetAltCoords(1.0f, 1.0f, 1.0f);
    c->SetNodeType(plainType);
    {
        TestStream stream;
        shellType->WriteSolverBlock(stream);
        EXPECT_EQ(stream.Contents(), "9962000\n"
                                     "    1  .150000000E+01  .000000000E+00 -.200000000E+01"
                                     "  .100000000E+01  .200000000E+01  .300000000E+01\n");
    }
    {
        // A 3-DOF type never writes second positions.
        TestStream stream;
        plainType->WriteSolverBlock(stream);
        EXPECT_EQ(stream.Contents(), "9932000\n"
                                     "    2  .000000000E+00  .000000000E+00  .000000000E+00\n"
                                     "    3  .200000000E+01  .000000000E+00  .000000000E+00\n");
    }
    {
        CNodeType framed(nullptr);
        // With the last digit at 1 the twelve frame values follow the code, six to a line. Without
        // a model the type has no nodes to list.
        framed.digits[4] = 1;
        TestStream stream;
        framed.WriteSolverBlock(stream);
        EXPECT_EQ(stream.Contents(), "9962001          1          0          0          0          0          1\n"
                                     "         1          1          1          0          0          0\n");
    }
}

// Seventeen numbers are one more than a line holds, so 170 stands alone on the second line. Each
// number takes five characters. An empty group writes nothing, not even a line break.
TEST(NumberGroup, BinaryRoundTripAndLinesOfSixteen)
{
    CRenumberGroup group(12);
    for (int n = 1; n <= 17; ++n)
        group.AddNumber(n * 10);
    TestStream stream;
    group.WriteBinary(stream);
    stream.Rewind();
    CRenumberGroup back(12);
    back.ReadBinary(stream);
    ASSERT_EQ(back.GetCount(), 17);
    EXPECT_EQ(*back.numbers.GetLast(), 170);

    TestStream text;
    back.WriteNumbers(text);
    std::string expected;
    for (int n = 1; n <= 16; ++n)
        expected += " " + std::string(n * 10 < 100 ? "  " : " ") + std::to_string(n * 10);
    expected += "\n  170\n";
    EXPECT_EQ(text.Contents(), expected);

    TestStream empty;
    CRenumberGroup().WriteNumbers(empty);
    EXPECT_EQ(empty.Contents(), "");
}

// The count claims a million numbers while a single word follows. The group has to stay empty, so
// the count is to be checked before numbers are added.
TEST(NumberGroup, CountBeyondTheFileIsRefusedBeforeReading)
{
    TestStream stream;
    stream.PutInt(1000000);
    stream.PutInt(5);
    stream.Rewind();
    CNumberGroup group;
    EXPECT_THROW_TEXT(group.ReadBinary(stream), "Ошибка при чтении файла!");
    EXPECT_EQ(group.GetCount(), 0);
}

// In 201601 temperature and pressure are a bare tag of 4 bytes; 201602 adds a double, giving 12,
// and 202411 a word, giving 16. The whole set thus takes 52, 68 or 76 bytes. A bare tag still
// creates the record on reading, with its value left at 0.
TEST(NodeLoadSet, FieldsFollowTheirVersionGates)
{
    // (version, bytes written)
    const std::vector<std::pair<int, std::size_t>> cases = {{201601, 4 + 4 + 4 + 36 + 4},
                                                            {201602, 4 + 12 + 12 + 36 + 4},
                                                            {202411, 4 + 16 + 16 + 36 + 4}};
    for (const auto& [version, size] : cases) {
        CNodeLoadSet set(nullptr, 3);
        set.temperature = new CNodeTemperature;
        set.temperature->value = 120.5;
        set.temperature->word = 8;
        set.pressure = new CNodePressure;
        set.pressure->value = 1.25;
        set.pressure->word = 2;
        set.stress = new CNodeInitialStress;
        set.stress->values[1] = -7.0;
        set.stress->codeIndex = 4;
        set.stress->signFlag = 1;
        TestStream stream;
        set.Write(stream, version);
        EXPECT_EQ(stream.Contents().size(), size) << version;
        CNodeLoadSet back(nullptr, 0);
        EXPECT_TRUE(back.Read(stream, version));
        EXPECT_EQ(back.variant, 3);
        ASSERT_NE(back.temperature, nullptr);
        ASSERT_NE(back.pressure, nullptr);
        ASSERT_NE(back.stress, nullptr);
        EXPECT_EQ(back.temperature->value, version >= 201602 ? 120.5 : 0.0);
        EXPECT_EQ(back.pressure->word, version >= 202411 ? 2 : 0);
        EXPECT_EQ(back.stress->values[1], -7.0);
        EXPECT_EQ(back.stress->GetCode(), -20);
    }
}

// The bytes laid by hand: a round trip would not see the tags of pressure
// and temperature swapped.
TEST(NodeLoadSet, PressureAloneIsLaidOutAsTagValueWordEnd)
{
    CNodeLoadSet set(nullptr, 3);
    set.pressure = new CNodePressure;
    set.pressure->value = 1.25;
    set.pressure->word = 2;
    for (const int version : {202505, 201601}) {
        TestStream expected;
        expected.PutInt(3);
        expected.PutInt(1);
        if (version >= 201602)
            expected.Put(1.25);
        if (version >= 202411)
            expected.PutInt(2);
        expected.PutInt(0);
        TestStream written;
        set.Write(written, version);
        EXPECT_EQ(written.Contents(), expected.Contents()) << version;
    }
    // Tag 1 stands for pressure, 2 for temperature, and 0 ends the set. The unknown tag 99 is
    // passed over without taking any words after it, so the 0 behind it is still read as the end.
    TestStream laid;
    laid.PutInt(5);
    laid.PutInt(2);
    laid.Put(-40.5);
    laid.PutInt(7);
    laid.PutInt(99); // a tag of no record
    laid.PutInt(0);
    laid.Rewind();
    CNodeLoadSet back(nullptr, 0);
    ASSERT_TRUE(back.Read(laid, 202505));
    EXPECT_EQ(back.variant, 5);
    EXPECT_EQ(back.pressure, nullptr);
    ASSERT_NE(back.temperature, nullptr);
    EXPECT_EQ(back.temperature->value, -40.5);
    EXPECT_EQ(back.temperature->word, 7);
    EXPECT_TRUE(laid.AtEnd());
}

// Indices 1 to 6 map to the codes 1, 3, 10, 20, 30 and 40, and an index outside them, such as 9,
// gives 1. The sign has a flag of its own, so SetCode(-30) stores index 5 and flag 1.
TEST(NodeInitialStress, CodeAndIndexMapBothWays)
{
    const std::vector<std::pair<int, int>> codes = {{1, 1}, {2, 3}, {3, 10}, {4, 20}, {5, 30}, {6, 40}, {9, 1}};
    for (const auto& [index, code] : codes) {
        CNodeInitialStress stress;
        stress.codeIndex = index;
        EXPECT_EQ(stress.GetCode(), code) << index;
        stress.signFlag = 1;
        EXPECT_EQ(stress.GetCode(), -code) << index;
    }
    CNodeInitialStress stress;
    stress.SetCode(-30);
    EXPECT_EQ(stress.codeIndex, 5);
    EXPECT_EQ(stress.signFlag, 1);
    // The sign flag stays as well: IsEmpty is true just below, and it turns false as soon as the
    // flag is 0.
    stress.SetCode(7); // not a code: the index stays
    EXPECT_EQ(stress.codeIndex, 5);
    // Empty: the sign flag set and the first two values zero.
    EXPECT_TRUE(stress.IsEmpty());
    stress.values[1] = 2.0;
    EXPECT_FALSE(stress.IsEmpty());
    stress.values[1] = 0.0;
    stress.signFlag = 0;
    EXPECT_FALSE(stress.IsEmpty());
}

// The maximum restarts from -FLT_MAX, so that any larger value can replace it. The signs are six
// plain characters, hence the explicit length when a string is made of them.
TEST(PointResult, InitialisedAndResetAsStated)
{
    CPointResult result;
    EXPECT_EQ(std::string(result.signs, 6), "++++++");
    result.maximum = 3.0f;
    result.signs[2] = '-';
    result.ResetMaximum();
    EXPECT_EQ(result.maximum, -FLT_MAX);
    EXPECT_EQ(std::string(result.signs, 6), "++++++");
    result.tensor[3] = 1.0f;
    result.accumulated = 2.0f;
    result.ClearTensor();
    EXPECT_EQ(result.tensor[3], 0.0f);
    EXPECT_EQ(result.accumulated, 0.0f);
}
} // namespace
