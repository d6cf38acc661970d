/*
 * Checks how grid components and constraint equations behave against a small numbered model with
 * gaps in its node slots. Component numbers are waiting text that ResolveMembers turns into object
 * pointers, while equation terms point at nodes directly. Both kinds of object are written to a
 * stream, compared byte by byte or by size, read back, and then read again from damaged copies.
 * Each test builds its model before the objects that take its address, so the model is destroyed
 * after them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "GridModel.h"
#include "IPFE.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
// Nodes in slots 1 to 12 but for the empty slots 5 and 8; elements 1 to 3.
struct NumberedModel {
    NumberedModel()
    {
        for (int n = 1; n <= 12; ++n)
            if (n != 5 && n != 8)
                model.GetOrCreateNode(n);
        for (int e = 0; e < 3; ++e)
            model.AddElement(new CIPFE_4_4);
    }
    // Keeps the order and the duplicates of the member list, so the comparisons check both.
    std::vector<int> Members(const CGridComponent& component) const
    {
        std::vector<int> numbers;
        for (const CStdObject* member : component.members)
            numbers.push_back(member->GetPosition());
        return numbers;
    }
    CGridModel model;
};

TEST(GridComponent, RangesAndEmptySlotsResolveIntoMembers)
{
    NumberedModel m;
    struct Case {
        std::int32_t kind;
        std::vector<std::int32_t> numbers;
        std::vector<int> members;
    };
    // A negative number closes a range opened by the number before it: 3, -7 gives 3 to 7, and
    // empty slot 5 drops out without an error. A leading -4 counts from 1.
    const Case cases[] = {
        {5, {3, -7, 10}, {3, 4, 6, 7, 10}},
        {5, {-4}, {1, 2, 3, 4}},
        {5, {2, 0, -3}, {2, 1, 2, 3}}, // after 0 a range starts again from 1
        {6, {-3}, {1, 2, 3}},
        {6, {2, -1}, {2}},             // a range that ends before it begins is empty
        {7, {1, 2}, {}},               // other kinds add nothing
    };
    for (const Case& c : cases) {
        CGridComponent component(&m.model);
        component.kind = c.kind;
        component.numbers = c.numbers;
        component.ResolveMembers();
        EXPECT_EQ(m.Members(component), c.members);
        // The numbers are used up even when the kind adds no members.
        EXPECT_TRUE(component.numbers.empty());
    }
    // Elements 4 and beyond do not exist.
    for (const std::vector<std::int32_t>& bad : {std::vector<std::int32_t>{0, 4}, {-4}, {1, -2147483647}}) {
        // The kind stays at its default, which has to resolve elements: as nodes, 4 would be a
        // valid slot. In the last list the range end is 2147483647, so a loop must not be run up
        // to it unchecked.
        CGridComponent component(&m.model);
        component.numbers = bad;
        EXPECT_THROW_TEXT(component.ResolveMembers(), "Нарушение дипазона");
    }
    CGridComponent nodes(&m.model);
    nodes.kind = 5;
    // Slot 13 lies past the last slot and throws, unlike the empty slots 5 and 8, which are
    // skipped.
    nodes.numbers = {13};
    EXPECT_THROW_TEXT(nodes.ResolveMembers(), "Нарушение дипазона");
}

TEST(GridComponent, BinaryRecordRoundTripsAndRefusesBadCounts)
{
    NumberedModel m;
    CGridComponent source(&m.model);
    source.kind = 5;
    source.word = 9;
    source.SetName("ОПОРЫ");
    source.numbers = {2, -4, 11};
    TestStream pending;
    source.WriteToStream(pending); // waiting numbers are written as they are
    pending.Rewind();
    CGridComponent early(&m.model);
    ASSERT_TRUE(early.ReadFromStream(pending));
    EXPECT_EQ(early.numbers, (std::vector<std::int32_t>{2, -4, 11}));

    source.ResolveMembers();
    TestStream stream;
    source.WriteToStream(stream);
    // The read below has no Rewind, so it relies on Contents leaving the stream at its start.
    const std::string bytes = stream.Contents();
    // Kind, word and name length take 12 bytes, the name 5, the member count 4, and the four
    // resolved members 2, 3, 4 and 11 take 4 each.
    EXPECT_EQ(bytes.size(), 12u + 5u + 4u + 4u * 4u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 0), 5); // kind, then word
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 4), 9);
    CGridComponent back(&m.model);
    ASSERT_TRUE(back.ReadFromStream(stream));
    EXPECT_TEXT_EQ("ОПОРЫ", back.GetName());
    EXPECT_EQ(back.kind, 5);
    EXPECT_EQ(back.word, 9);
    // The range is now written out as single numbers; they wait in numbers until ResolveMembers is
    // called.
    EXPECT_EQ(back.numbers, (std::vector<std::int32_t>{2, 3, 4, 11}));
    back.ResolveMembers();
    EXPECT_EQ(m.Members(back), (std::vector<int>{2, 3, 4, 11}));

    CGridComponent unnamed;
    TestStream plain;
    unnamed.WriteToStream(plain);
    EXPECT_EQ(plain.Contents().size(), 16u);
    CGridComponent readUnnamed;
    // The earlier name shows that a record with name length 0 clears it.
    readUnnamed.SetName("x");
    ASSERT_TRUE(readUnnamed.ReadFromStream(plain));
    EXPECT_EQ(readUnnamed.GetName(), nullptr);

    // A name length or a member count the file cannot hold, and every cut.
    for (std::size_t at : {8u, 17u}) {
        std::string bad = bytes;
        // Sets the high byte of the little-endian value: the name length starts at byte 8, the
        // member count at 17, after 12 + 5 bytes.
        bad[at + 3] = 0x7f;
        TestStream stream2;
        std::fwrite(bad.data(), 1, bad.size(), stream2);
        stream2.Rewind();
        CGridComponent kept;
        kept.SetName("КЕПТ");
        EXPECT_FALSE(kept.ReadFromStream(stream2)) << at;
        EXPECT_TEXT_EQ("КЕПТ", kept.GetName());
    }
    // No tail of the record is optional, so each shorter prefix has to fail.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        TestStream cut;
        std::fwrite(bytes.data(), 1, length, cut);
        cut.Rewind();
        CGridComponent failed;
        EXPECT_FALSE(failed.ReadFromStream(cut)) << length;
    }
}

TEST(ConstraintEq, TermsAndTheirLimits)
{
    NumberedModel m;
    CConstraintEq eq(&m.model);
    // A coefficient whose magnitude does not exceed the tolerance adds no term and returns null;
    // equality counts as too small.
    EXPECT_EQ(eq.AddTerm(m.model.GetNode(1), 1, 0.00001f, 1e-5f), nullptr);
    EXPECT_EQ(eq.AddTerm(m.model.GetNode(1), 1, -0.00001f, 1e-5f), nullptr);
    EXPECT_NE(eq.AddTerm(m.model.GetNode(1), 1, 0.00002f, 1e-5f), nullptr);
    EXPECT_EQ(eq.GetTermCount(), 1);
    EXPECT_THROW_TEXT(eq.GetTerm(1), "Нарушение дипазона");
    EXPECT_THROW_TEXT(eq.GetTerm(-1), "Нарушение дипазона");
    std::int32_t first = 0, second = 0;
    // One term is not enough for a pair of nodes.
    EXPECT_THROW_TEXT(eq.GetFirstTwoNodes(first, second), "Нарушение дипазона");
    eq.AddTerm(m.model.GetNode(7), 2, 1.0f, 1e-5f);
    eq.GetFirstTwoNodes(first, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 7);
    // Resizing only grows the list: 0 leaves both terms, and 3 adds a null slot that GetTerm
    // returns without throwing.
    eq.ResizeTerms(0);
    EXPECT_EQ(eq.GetTermCount(), 2);
    eq.ResizeTerms(3);
    EXPECT_EQ(eq.GetTermCount(), 3);
    EXPECT_EQ(eq.GetTerm(2), nullptr);
}

TEST(ConstraintEq, TextLines)
{
    NumberedModel m;
    CConstraintEq eq(&m.model);
    m.model.GetOrCreateNode(15);
    m.model.GetOrCreateNode(16);
    eq.number = 2;
    eq.AddTerm(m.model.GetNode(15), 4, 1.0f, 1e-5f);
    eq.AddTerm(m.model.GetNode(16), 4, -1.0f, 1e-5f);
    TestStream stream;
    eq.WriteTextLines(stream);
    // One DEFI line precedes a NODE line per term, and degree of freedom 4 is spelled ROTX.
    EXPECT_EQ(stream.Contents(), "CE,2,DEFI,2,0\nCE,2,NODE,15,ROTX,1\nCE,2,NODE,16,ROTX,-1\n");
}

TEST(ConstraintEq, BinaryRecordRoundTripsAndRefusesBadNodes)
{
    NumberedModel m;
    CConstraintEq eq(&m.model);
    eq.number = 3;
    eq.constant = 0.5f;
    eq.AddTerm(m.model.GetNode(2), 3, 2.0f, 1e-5f);
    eq.ResizeTerms(2);
    eq.terms[0] = new CConstraintTerm{m.model.GetNode(4), 1, 1.0f, 4};
    eq.terms[1] = new CConstraintTerm{nullptr, 6, -1.0f, 5}; // names the empty slot 5
    TestStream stream;
    eq.WriteToStream(stream);
    const std::string bytes = stream.Contents();
    // A 12-byte header, then 12 bytes per term.
    EXPECT_EQ(bytes.size(), 12u + 2u * 12u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 0), 3); // number, constant, term count
    EXPECT_EQ(ValueAt<float>(bytes, 4), 0.5f);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 8), 2);
    CConstraintEq back(&m.model);
    ASSERT_TRUE(back.ReadFromStream(stream));
    EXPECT_EQ(back.number, 3);
    EXPECT_EQ(back.constant, 0.5f);
    ASSERT_EQ(back.GetTermCount(), 2);
    EXPECT_EQ(back.GetTerm(0)->node, m.model.GetNode(4));
    EXPECT_EQ(back.GetTerm(1)->node, nullptr);
    EXPECT_EQ(back.GetTerm(1)->dof, 6);
    TestStream again;
    back.WriteToStream(again);
    // Equal bytes show that the number of the empty slot 5 survives the round trip although its
    // node pointer is null.
    EXPECT_EQ(again.Contents(), bytes);

    // These values sit just outside the slots 1 to 12. Byte 24 is the node number of the second
    // term: 12 for the header plus 12 for the first term.
    for (std::int32_t node : {0, 13}) {
        std::string bad = bytes;
        std::memcpy(&bad[24], &node, 4);
        TestStream stream2;
        std::fwrite(bad.data(), 1, bad.size(), stream2);
        stream2.Rewind();
        CConstraintEq failed(&m.model);
        EXPECT_FALSE(failed.ReadFromStream(stream2)) << node;
        EXPECT_EQ(failed.GetTermCount(), 2); // the terms read so far stay
        EXPECT_EQ(failed.GetTerm(0)->node, m.model.GetNode(4));
    }
    std::string huge = bytes;
    // At 12 bytes a term this count needs 3221225472 bytes, which also overflows a signed 32-bit
    // product. It has to be refused before the list is resized, hence the term count of 0 below.
    const std::int32_t count = 0x10000000;
    std::memcpy(&huge[8], &count, 4);
    TestStream stream3;
    std::fwrite(huge.data(), 1, huge.size(), stream3);
    stream3.Rewind();
    CConstraintEq refused(&m.model);
    EXPECT_FALSE(refused.ReadFromStream(stream3));
    EXPECT_EQ(refused.GetTermCount(), 0);
}
} // namespace
