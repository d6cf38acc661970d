/*
 * Checks how TPart writes itself to a stream, reads itself back, clones itself and changes the
 * state of its members, against a small pipeline that PartFixture builds afresh for each test. A
 * record is a 32-bit name length, the name bytes, then three integers per member and a closing 0.
 * A member is stored by its place, not its content, so reading looks the place up in the pipeline
 * and returns the element already standing there. Expected bytes are spelled out by hand, so a
 * layout change that still survives a round trip is caught as well.
 */
#include "Part.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "Cp1251Assert.h"
#include "Node.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {
// Gives the segment a kind code that the expected records can name, here 101, without needing a
// real pipe class.
class TTestPipe : public TSegment {
public:
    int GetKindCode() const override { return 101; }
};

std::vector<char> FileBytes(std::FILE* file)
{
    // The size is taken from the current position, so this must be called right after writing,
    // while the stream still stands at its end. Reading leaves it at the end again, which is why
    // callers rewind before ReadFromStream.
    std::vector<char> bytes(static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    // This has to be EXPECT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

std::FILE* FileWith(const std::vector<char>& bytes)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

std::vector<char> Ints(const std::vector<std::int32_t>& words)
{
    std::vector<char> bytes(words.size() * 4);
    // The words are copied in the machine's own byte order, 4 bytes each, so Ints({0, 0}) gives 8
    // bytes.
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

// Run 2 with a pipe at section 3 and node 7 with a tee.
class PartFixture : public testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 2; ++n) {
            TSuperElement* run = new TSuperElement(&Pipeline);
            run->SetNumber(n);
            Pipeline.AppendRun(run);
        }
        TSuperElement* run = Pipeline.FindRun(2);
        for (int i = 0; i < 5; ++i)
            run->AddSection(new TSection());
        TTestPipe* pipe = new TTestPipe();
        Pipe = pipe;
        run->GetSection(3)->Segment = pipe;
        // The link is made both ways: reading a record goes from the section to the pipe, while
        // GetSection goes from the pipe back to its section.
        Pipe->AttachToSection(run->GetSection(3));

        TNode* node = Pipeline.GetOrCreateNode(7);
        Tee = new TTroinik();
        node->Elements.Append(Tee);
        Tee->AttachToNode(node);
    }

    TPipeline Pipeline;
    TElement* Pipe = nullptr;
    TElement* Tee = nullptr;
};
} // namespace

TEST_F(PartFixture, RecordHoldsNameAndMemberPlaces)
{
    TPart part(&Pipeline);
    part.SetName("Узел А");
    part.AddMember(Pipe);
    part.AddMember(Tee);
    std::FILE* file = std::tmpfile();
    part.WriteToStream(file, ProgramRelease);
    const std::vector<char> bytes = FileBytes(file);

    std::vector<char> expected = Ints({6});
    const char name[] = "Узел А";
    // Six characters at one byte each; the terminating zero is left out because the record carries
    // the length instead.
    expected.insert(expected.end(), name, name + 6);
    // The pipe is kind 101 at run 2, section 3. The tee is kind 4 with 0 in place of a run, then
    // node 7. The last 0 stands where the next kind would be and ends the list.
    const std::vector<char> members = Ints({101, 2, 3, 4, 0, 7, 0});
    expected.insert(expected.end(), members.begin(), members.end());
    EXPECT_EQ(expected, bytes);

    std::rewind(file);
    TPart read(&Pipeline);
    ASSERT_TRUE(read.ReadFromStream(file, ProgramRelease));
    EXPECT_TEXT_EQ("Узел А", read.GetName());
    ASSERT_EQ(2, read.GetMembers().GetCount());
    EXPECT_EQ(Pipe, read.GetMembers().At(0));
    EXPECT_EQ(Tee, read.GetMembers().At(1));
    EXPECT_TRUE(read.Contains(Tee));
    std::fclose(file);
}

TEST_F(PartFixture, UnnamedComponentWritesLengthZero)
{
    TPart part(&Pipeline);
    EXPECT_TRUE(part.IsUndefined());
    std::FILE* file = std::tmpfile();
    part.WriteToStream(file, ProgramRelease);
    EXPECT_EQ(Ints({0, 0}), FileBytes(file));
    std::rewind(file);
    TPart read(&Pipeline);
    // The old name proves that a stored length of 0 clears the name to null rather than leaving it
    // or making an empty string.
    read.SetName("старое");
    ASSERT_TRUE(read.ReadFromStream(file, ProgramRelease));
    EXPECT_EQ(nullptr, read.GetName());
    EXPECT_TRUE(read.IsUndefined());
    std::fclose(file);
}

TEST_F(PartFixture, MembersThatAreNotThereAreSkipped)
{
    // kind not at the section; a run that does not exist; a node without that
    // kind; a node that does not exist; then the tee.
    std::FILE* file = FileWith(Ints({0, 4, 2, 3, 101, 9, 3, 210, 0, 7, 4, 0, 8, 4, 0, 7, 0}));
    // After the name length 0 come five triples. In the first, section 3 of run 2 holds kind 101
    // and not 4. A member that is not found must still use up its three integers, or those after
    // it would be read out of step.
    TPart part(&Pipeline);
    ASSERT_TRUE(part.ReadFromStream(file, ProgramRelease));
    ASSERT_EQ(1, part.GetMembers().GetCount());
    EXPECT_EQ(Tee, part.GetMembers().First());
    std::fclose(file);
}

TEST_F(PartFixture, DamagedRecordLeavesTheComponentAlone)
{
    TPart part(&Pipeline);
    part.SetName("Было");
    part.AddMember(Tee);

    // A name length far beyond the file, a negative one, and a record that
    // stops inside its member list.
    std::vector<char> cutShort = Ints({2});
    cutShort.push_back('a');
    cutShort.push_back('b');
    // The last triple has its kind and its 0 but no node number. By then the name "ab" has been
    // read in full, so the old name survives only if nothing is stored before the whole record is
    // in.
    const std::vector<char> members = Ints({4, 0});
    cutShort.insert(cutShort.end(), members.begin(), members.end());
    const std::vector<std::vector<char>> files = {Ints({0x40000000, 0}), Ints({-5, 0}), cutShort};
    for (const std::vector<char>& bytes : files) {
        std::FILE* file = FileWith(bytes);
        EXPECT_FALSE(part.ReadFromStream(file, ProgramRelease));
        EXPECT_TEXT_EQ("Было", part.GetName());
        ASSERT_EQ(1, part.GetMembers().GetCount());
        EXPECT_EQ(Tee, part.GetMembers().First());
        std::fclose(file);
    }
}

TEST_F(PartFixture, UndefinedAndClone)
{
    TPart part(&Pipeline);
    part.SetName("Компонента 1");
    part.SetNumber(3);
    part.AddMember(Pipe);
    part.AddMember(Tee);
    EXPECT_EQ(16, part.GetKindCode());
    EXPECT_FALSE(part.IsUndefined());

    TElement* clone = part.Clone();
    TPart* copy = dynamic_cast<TPart*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_TEXT_EQ("Компонента 1", copy->GetName());
    // This compares pointers, not text: the copy needs its own name buffer, or deleting one part
    // would affect the other.
    EXPECT_NE(part.GetName(), copy->GetName());
    EXPECT_EQ(3, copy->GetNumber());
    EXPECT_EQ(&Pipeline, copy->GetOwnerPipeline());
    ASSERT_EQ(2, copy->GetMembers().GetCount());
    // Plain records of the members' places, owned by the copy.
    const TElement* pipeRecord = copy->GetMembers().At(0);
    EXPECT_NE(Pipe, pipeRecord);
    EXPECT_EQ(0, pipeRecord->GetKindCode());
    EXPECT_EQ(Pipe->GetSection(), pipeRecord->GetSection());
    EXPECT_EQ(Tee->GetNode(), copy->GetMembers().At(1)->GetNode());
    // Deleted through the base pointer, the copy takes its place records with it; the pipe and the
    // tee are untouched.
    delete clone;

    // Being undefined goes with the missing name: the part still has two members afterwards and
    // counts as undefined all the same.
    part.SetUndefined();
    EXPECT_TRUE(part.IsUndefined());
    EXPECT_EQ(nullptr, part.GetName());
    // The members stay with the model.
    EXPECT_EQ(2, part.GetMembers().GetCount());
}

TEST_F(PartFixture, ShowMembersMakesThemVisible)
{
    TPart part(&Pipeline);
    // This element lives on the stack and is destroyed before the part, so a part must not delete
    // what AddMember gave it.
    TTroinik loose;
    loose.SetVisible(false);
    part.AddMember(&loose);
    part.ShowMembers(2);
    EXPECT_TRUE(loose.IsVisible());
}
