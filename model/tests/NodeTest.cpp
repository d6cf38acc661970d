/*
 * Drives a pipeline node through its life as a container of elements: filling its list, writing it
 * to memory and file, reading it back, copying it, checking it and asking which runs end there.
 * The save tests share one layout, the node number, then a kind word and body per element, then a
 * closing 0, and the helpers turn buffers and temporary files into words or bytes that can be
 * compared with it. Loading tests start from a node that already holds something, so a refused
 * record can be shown to leave it alone. The check tests put counting subclasses into the list to
 * see which elements are asked and with what type.
 */
#include "Node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "AddStress.h"
#include "Cap.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "DynLib.h"
#include "Flanc.h"
#include "Marker.h"
#include "Mass.h"
#include "Pipeline.h"
#include "Rastag.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "Vessel.h"

namespace {
// Copies through memcpy because a char buffer may not be read directly as 32-bit integers. The
// division drops a tail shorter than one word, so 10 bytes would give 2 words.
std::vector<std::int32_t> Words(const std::vector<char>& bytes)
{
    std::vector<std::int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

// Fits nodes whose GetDataSize is exact, since it expects the cursor to stop right at the end of
// the buffer. A node holding an element that reports an upper bound, such as the anchor, has to be
// saved by hand and trimmed.
std::vector<char> SaveBuffer(const TNode& node)
{
    std::vector<char> bytes(static_cast<std::size_t>(node.GetDataSize()));
    char* cursor = bytes.data();
    node.SaveToBuffer(cursor);
    EXPECT_EQ(bytes.data() + bytes.size(), cursor);
    return bytes;
}

// Takes the current position as the length, so call it right after writing, while the position is
// still at the end. It leaves the position at the end again; a caller that wants to read the file
// afterwards must rewind first.
std::vector<char> FileBytes(std::FILE* file)
{
    std::vector<char> bytes(static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    EXPECT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

// Builds a record word by word, so a test can give the reader input that a node would not write
// itself. The file comes back positioned at its start, and the caller closes it.
std::FILE* FileWith(const std::vector<std::int32_t>& words)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(words.data(), 4, words.size(), file);
    std::rewind(file);
    return file;
}

// A support whose check result and calls the test sets and counts.
class TCheckedSupport : public TOpor {
public:
    // LastType starts at -1 so that a check called with type 0 can be told from one that was not
    // called.
    explicit TCheckedSupport(bool passes) : Passes(passes) {}
    bool CheckModel(std::FILE*, int type) override
    {
        ++Calls;
        LastType = type;
        return Passes;
    }
    bool Passes;
    int Calls = 0;
    int LastType = -1;
};

// Puts the same counting check over an element class given as T. The kind code is still the one of
// T, so the node finds the object as an ordinary tee, cap or vessel, while the virtual call lands
// here.
template <class T>
class TChecked : public T {
public:
    bool CheckModel(std::FILE*, int type) override
    {
        ++Calls;
        LastType = type;
        return Passes;
    }
    bool Passes = true;
    int Calls = 0;
    int LastType = -1;
};
using TCheckedTee = TChecked<TTroinik>;
} // namespace

TEST(NodeTest, NewNodeIsEmpty)
{
    TPipeline pipeline;
    TNode node(&pipeline);
    EXPECT_EQ(0, node.GetNumber());
    EXPECT_EQ(&pipeline, node.GetPipeline());
    EXPECT_EQ(3, node.GetKindCode());
    EXPECT_FALSE(node.HasAttachedElements());
    EXPECT_EQ(0.0f, node.Position.x);
    EXPECT_EQ(nullptr, node.FindElementOfKind(210));
    TElement other;
    // Both comparisons say yes to a bare TElement, yet ApplyGiven says no, so a match does not
    // mean that something can be applied to a node.
    EXPECT_TRUE(node.IsSameClass(&other));
    EXPECT_TRUE(node.MatchesGiven(&other));
    EXPECT_FALSE(node.ApplyGiven(&other, nullptr, 63));

    // Without a pipeline argument the node stands free, and the pointer is null; code that goes
    // from a node to its pipeline has to allow for this.
    TNode free;
    EXPECT_EQ(nullptr, free.GetPipeline());
}

// With no elements the layout shrinks to two words, the number and the closing 0, hence 8 bytes.
TEST(NodeTest, EmptyNodeBufferRoundTrip)
{
    TNode node;
    node.SetNumber(12);
    EXPECT_EQ(8, node.GetDataSize());
    const std::vector<char> bytes = SaveBuffer(node);
    EXPECT_EQ((std::vector<std::int32_t>{12, 0}), Words(bytes));

    TNode loaded;
    const char* cursor = bytes.data();
    loaded.LoadFromBuffer(cursor);
    // The cursor is passed by reference and moved past what was read. Ending at the buffer's end
    // shows that the closing 0 was consumed too, which matters when another record follows.
    EXPECT_EQ(bytes.data() + bytes.size(), cursor);
    EXPECT_EQ(12, loaded.GetNumber());
    EXPECT_FALSE(loaded.HasAttachedElements());
}

TEST(NodeTest, ElementsGoIntoBufferAndFileWithTheirKinds)
{
    TNode node;
    node.SetNumber(7);
    auto* tee = new TTroinik();
    auto* anchor = new TMertvOpor();
    node.Elements.Append(tee);
    node.Elements.Append(anchor);
    // Number, kind and block of each element, closing 0.
    const int teeSize = tee->GetDataSize();
    // The 8 is the node number plus the closing 0, and each 4 is the kind word in front of an
    // element's block.
    EXPECT_EQ(8 + 4 + teeSize + 4 + anchor->GetDataSize(), node.GetDataSize());
    // An element's size may be an upper bound of what it saves (the anchor's is).
    std::vector<char> bytes(static_cast<std::size_t>(node.GetDataSize()));
    char* end = bytes.data();
    node.SaveToBuffer(end);
    ASSERT_LE(end, bytes.data() + bytes.size());
    // Cuts off the unused tail left by an upper-bound size. Otherwise the last word of the image
    // could be padding and the test for the closing 0 would prove nothing.
    bytes.resize(static_cast<std::size_t>(end - bytes.data()));
    const std::vector<std::int32_t> image = Words(bytes);
    EXPECT_EQ(7, image[0]);
    EXPECT_EQ(4, image[1]);
    // Word 0 is the number and word 1 the tee's kind, so the tee's block starts at word 2 and the
    // anchor's kind follows teeSize / 4 words later.
    EXPECT_EQ(202, image[2 + teeSize / 4]);
    EXPECT_EQ(0, image.back());

    TNode loaded;
    const char* cursor = bytes.data();
    loaded.LoadFromBuffer(cursor);
    ASSERT_EQ(2, loaded.Elements.GetCount());
    EXPECT_EQ(4, loaded.Elements.At(0)->GetKindCode());
    EXPECT_EQ(202, loaded.Elements.At(1)->GetKindCode());

    // The project record: each element's own record follows its kind.
    auto recordSize = [](const TElement& element) {
        // Measures an element's record by writing it alone to an empty file and taking the end
        // position. This keeps the expected layout free of fixed record sizes, which may differ
        // from the block sizes used in memory.
        std::FILE* alone = std::tmpfile();
        element.WriteToStream(alone, ProgramRelease);
        const std::size_t size = static_cast<std::size_t>(std::ftell(alone));
        std::fclose(alone);
        return size;
    };
    const std::size_t teeRecord = recordSize(*tee);
    const std::size_t anchorRecord = recordSize(*anchor);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    node.WriteToStream(file, ProgramRelease);
    const std::vector<char> record = FileBytes(file);
    // In order: number, tee kind, tee record, anchor kind, anchor record, closing 0. The anchor's
    // kind is therefore at byte 8 + teeRecord, which the offset below uses.
    ASSERT_EQ(4u + 4 + teeRecord + 4 + anchorRecord + 4, record.size());
    std::int32_t word = 0;
    std::memcpy(&word, record.data(), 4);
    EXPECT_EQ(7, word);
    std::memcpy(&word, record.data() + 4, 4);
    EXPECT_EQ(4, word);
    std::memcpy(&word, record.data() + 8 + teeRecord, 4);
    EXPECT_EQ(202, word);
    std::memcpy(&word, record.data() + record.size() - 4, 4);
    EXPECT_EQ(0, word);

    std::rewind(file);
    TPipeline pipeline;
    TNode read(&pipeline);
    EXPECT_TRUE(read.ReadFromStream(file, ProgramRelease));
    EXPECT_EQ(7, read.GetNumber());
    ASSERT_EQ(2, read.Elements.GetCount());
    // Elements created while reading take over the pipeline of the node that reads them.
    EXPECT_EQ(&pipeline, read.Elements.First()->GetPipeline());
    std::fclose(file);
}

TEST(NodeTest, OlderReleasesLeaveOutKindsTheyCannotHold)
{
    struct Case {
        int release;
        std::vector<int> written;
    };
    // The releases stand in pairs on either side of a change: kind 221 appears from 201711 on, and
    // kind 201 from 201911 on. Both elements are in the node each time, so what is absent was left
    // out by the writer.
    const Case cases[] = {
        {201710, {}},
        {201711, {221}},
        {201910, {221}},
        {201911, {221, 201}},
    };
    for (const Case& c : cases) {
        TNode node;
        node.SetNumber(3);
        auto* linkSupport = new TLinksOpor();
        // Fixes the variant count, on which the record length counted below depends.
        linkSupport->SetVariantCount(1);
        node.Elements.Append(linkSupport);
        node.Elements.Append(new TMarker());
        std::FILE* file = std::tmpfile();
        node.WriteToStream(file, c.release);
        const std::vector<char> bytes = FileBytes(file);
        std::fclose(file);
        // Node number, then each written element as its kind word and body
        // (the link support's one-variant record, the marker's empty name as
        // a length word), then the closing 0.
        std::size_t at = 4;
        for (int expected : c.written) {
            // Has to stop the test here, since the memcpy below would otherwise read past the end
            // of a record that is too short.
            ASSERT_LE(at + 4, bytes.size()) << c.release;
            std::int32_t kind = 0;
            std::memcpy(&kind, bytes.data() + at, 4);
            EXPECT_EQ(expected, kind) << c.release;
            // For 201911 the position goes from 4 by 4 + 332 to 340, then by 4 + 4 to 348; with
            // the closing 0 the file is 352 bytes long.
            at += 4 + (kind == 201 ? 4 : 332);
        }
        // An element that is left out leaves no trace, neither kind word nor body: for 201710 the
        // whole record is 8 bytes.
        EXPECT_EQ(at + 4, bytes.size()) << c.release;
    }
}

// Number 5 and the one marker are what must survive. The same node goes through every refused
// record in turn, so a change left behind by one failure would also show in the next round.
TEST(NodeTest, UnknownKindIsRefusedAndTheNodeKept)
{
    TNode node;
    node.SetNumber(5);
    node.Elements.Append(new TMarker());

    // Kind 8 (a section) is not a node element; 214 and 999 are no element kinds.
    for (std::int32_t kind : {8, 999, 214}) {
        // A default tee's block, then the kind.
        std::vector<std::int32_t> words = {9, 4};
        // A valid tee comes first so that the failure strikes after the number 9 and one whole
        // element have been read. A loader that filled the node as it went would be caught holding
        // the 9 or the tee.
        const TTroinik tee;
        std::vector<char> teeBlock(static_cast<std::size_t>(tee.GetDataSize()));
        char* out = teeBlock.data();
        tee.SaveToBuffer(out);
        const std::vector<std::int32_t> teeWords = Words(teeBlock);
        words.insert(words.end(), teeWords.begin(), teeWords.end());
        words.push_back(kind);
        words.push_back(0);
        std::vector<char> bytes(words.size() * 4);
        std::memcpy(bytes.data(), words.data(), bytes.size());
        const char* cursor = bytes.data();
        EXPECT_THROW_TEXT(node.LoadFromBuffer(cursor), "Неизвестный маркер");
        EXPECT_EQ(5, node.GetNumber());
        ASSERT_EQ(1, node.Elements.GetCount());
        EXPECT_EQ(201, node.Elements.First()->GetKindCode());
    }

    // The file reader must refuse in the same way, here at the very first kind.
    std::FILE* file = FileWith({9, 999, 0});
    EXPECT_THROW_TEXT(node.ReadFromStream(file, ProgramRelease), "Неизвестный маркер");
    EXPECT_EQ(5, node.GetNumber());
    EXPECT_EQ(1, node.Elements.GetCount());
    std::fclose(file);
}

// A short file can be reported in two ways, by a false result or by an exception, depending on
// whether an element or the node itself runs out of data. Callers have to handle both, and the
// node stays unchanged in both.
TEST(NodeTest, TruncatedRecordIsRefusedAndTheNodeKept)
{
    TNode node;
    node.SetNumber(5);
    node.Elements.Append(new TMarker());

    // A tee without its record: the tee's own read fails.
    std::FILE* file = FileWith({9, 4});
    EXPECT_FALSE(node.ReadFromStream(file, ProgramRelease));
    std::fclose(file);
    EXPECT_EQ(5, node.GetNumber());
    ASSERT_EQ(1, node.Elements.GetCount());
    EXPECT_EQ(201, node.Elements.First()->GetKindCode());

    // The closing 0 missing: the node's own read throws.
    file = FileWith({9});
    EXPECT_THROW_TEXT(node.ReadFromStream(file, ProgramRelease), "Ошибка при чтении файла!");
    std::fclose(file);
    EXPECT_EQ(5, node.GetNumber());
    EXPECT_EQ(1, node.Elements.GetCount());
}

// A data file gives these at a run's end, where they go onto the node: the
// project file and the undo copies must bring them back.
TEST(NodeTest, RunEndPointElementsComeBackFromFileAndBuffer)
{
    TNode node;
    node.SetNumber(6);
    auto* stress = new TAddStress();
    // The sample values, 12.5, 110 and -4, are exact in binary floating point, so they can be
    // compared for equality after the round trip.
    stress->AddStressSig2 = 12.5f;
    auto* flange = new TFlanc();
    flange->FlancDHG = 110.0f;
    auto* coldSpring = new TRastag();
    coldSpring->RastagRM2 = -4.0f;
    auto* dofs = new TDynLib();
    // One switch away from the start of the array is set, and later switch 0 is checked to be
    // still 0; a shifted array would fail one of the two.
    dofs->Switches[4] = 1;
    for (TElement* element : std::initializer_list<TElement*>{stress, flange, coldSpring, dofs})
        node.Elements.Append(element);

    // Shared by both ways of reading, with the name in the messages telling which one failed. A
    // failed ASSERT leaves only this lambda, so the test goes on to the other way.
    auto check = [](const TNode& read, const char* where) {
        ASSERT_EQ(4, read.Elements.GetCount()) << where;
        EXPECT_EQ(6, read.GetNumber()) << where;
        const auto* s = dynamic_cast<const TAddStress*>(read.FindElementOfKind(211));
        const auto* f = dynamic_cast<const TFlanc*>(read.FindElementOfKind(212));
        const auto* r = dynamic_cast<const TRastag*>(read.FindElementOfKind(213));
        const auto* d = dynamic_cast<const TDynLib*>(read.FindElementOfKind(216));
        // Checks that each kind code led to an object of the matching class before the pointers
        // are followed.
        ASSERT_TRUE(s && f && r && d) << where;
        EXPECT_EQ(12.5f, s->AddStressSig2) << where;
        EXPECT_EQ(110.0f, f->FlancDHG) << where;
        EXPECT_EQ(-4.0f, r->RastagRM2) << where;
        EXPECT_EQ(1, d->Switches[4]) << where;
        EXPECT_EQ(0, d->Switches[0]) << where;
    };

    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    node.WriteToStream(file, ProgramRelease);
    std::rewind(file);
    TPipeline pipeline;
    TNode fromFile(&pipeline);
    EXPECT_TRUE(fromFile.ReadFromStream(file, ProgramRelease));
    std::fclose(file);
    check(fromFile, "file");

    std::vector<char> bytes(static_cast<std::size_t>(node.GetDataSize()));
    char* end = bytes.data();
    node.SaveToBuffer(end);
    TNode fromBuffer;
    const char* cursor = bytes.data();
    fromBuffer.LoadFromBuffer(cursor);
    // Compared with the end of the written data, not with the end of the buffer, because
    // GetDataSize may be larger than what is saved.
    EXPECT_EQ(end, cursor);
    check(fromBuffer, "buffer");
}

// The tee sits between two markers, so the search has to pass an element of another kind, and
// taking it out must close the gap between them.
TEST(NodeTest, FindTakeAndDeleteByKind)
{
    TNode node;
    TElement* tee = new TTroinik();
    node.Elements.Append(new TMarker());
    node.Elements.Append(tee);
    node.Elements.Append(new TMarker());
    EXPECT_EQ(tee, node.FindElementOfKind(4));
    EXPECT_EQ(nullptr, node.FindElementOfKind(210));

    // Unlike the search, this takes the element out of the list and hands it to the caller, who
    // must delete it. A second call finds nothing and returns null.
    TElement* taken = node.TakeElementOfKind(4);
    EXPECT_EQ(tee, taken);
    EXPECT_EQ(2, node.Elements.GetCount());
    EXPECT_EQ(nullptr, node.TakeElementOfKind(4));
    delete taken;

    // Removes both markers, not just the first one found.
    node.DeleteElementsOfKind(201);
    EXPECT_FALSE(node.HasAttachedElements());
}

TEST(NodeTest, AssignAndCloneCopyElementsNotRuns)
{
    TPipeline pipeline;
    TNode source(&pipeline);
    source.SetNumber(11);
    source.Elements.Append(new TTroinik());
    source.Position = CVector3D(1.0f, 2.0f, 3.0f);

    TNode target(&pipeline);
    target.Elements.Append(new TMarker());
    // Replaces the target's contents: its marker is gone and a copy of the tee is there instead.
    // The copy is a separate object, so the two nodes do not share an element.
    target.Assign(source);
    EXPECT_EQ(11, target.GetNumber());
    ASSERT_EQ(1, target.Elements.GetCount());
    EXPECT_EQ(4, target.Elements.First()->GetKindCode());
    EXPECT_NE(source.Elements.First(), target.Elements.First());
    // Position is not part of what Assign copies; the target keeps its own 0 although the source
    // is at x = 1.
    EXPECT_EQ(0.0f, target.Position.x);

    TElement* clone = source.Clone();
    TNode* copy = dynamic_cast<TNode*>(clone);
    ASSERT_NE(nullptr, copy);
    // A clone has the number and the elements but belongs to no pipeline, even when its source
    // does.
    EXPECT_EQ(nullptr, copy->GetPipeline());
    EXPECT_EQ(11, copy->GetNumber());
    EXPECT_EQ(1, copy->Elements.GetCount());
    delete clone;

    // Gives a new empty node of the same class, without the source's elements. Like the clone, it
    // is the caller's to delete.
    TElement* fresh = source.CreateNew();
    ASSERT_NE(nullptr, dynamic_cast<TNode*>(fresh));
    EXPECT_FALSE(static_cast<TNode*>(fresh)->HasAttachedElements());
    delete fresh;
}

TEST(NodeTest, VisibilityAndAttachmentReachTheElements)
{
    TNode node;
    TElement* marker = new TMarker();
    node.Elements.Append(marker);
    // Gives the listed elements their pointer back to this node.
    node.AttachElements();
    EXPECT_EQ(&node, marker->GetNode());
    node.SetVisible(false);
    EXPECT_FALSE(marker->IsVisible());
    node.SetVisible(true);
    EXPECT_TRUE(marker->IsVisible());
}

TEST(NodeTest, CheckRunsEverySupportAndTheTee)
{
    TNode node;
    auto* failing = new TCheckedSupport(false);
    auto* passing = new TCheckedSupport(true);
    auto* tee = new TCheckedTee();
    node.Elements.Append(failing);
    node.Elements.Append(tee);
    node.Elements.Append(passing);
    // The failing support comes first in the list. The counts below show that its result is kept
    // while the rest of the checks still run, so a user sees all problems at once.
    EXPECT_FALSE(node.CheckModel(nullptr, 5));
    EXPECT_EQ(1, failing->Calls);
    EXPECT_EQ(1, passing->Calls); // a failure does not hide the later checks
    EXPECT_EQ(5, passing->LastType);
    EXPECT_EQ(1, tee->Calls);
    // Supports get the type passed by the caller, here 5, but the tee is checked with 0.
    EXPECT_EQ(0, tee->LastType);

    failing->Passes = true;
    EXPECT_TRUE(node.CheckModel(nullptr, 0));

    // Of the end caps, tees and vessel nozzles only the first of each checks, with type 0.
    auto* cap = new TChecked<TCap>();
    auto* secondCap = new TChecked<TCap>();
    auto* secondTee = new TCheckedTee();
    auto* vessel = new TChecked<TVessel>();
    for (TElement* element : std::initializer_list<TElement*>{secondTee, cap, secondCap, vessel})
        node.Elements.Append(element);
    // Only the vessel fails now, so the false result must come from it.
    vessel->Passes = false;
    EXPECT_FALSE(node.CheckModel(nullptr, 3));
    EXPECT_EQ(1, cap->Calls);
    EXPECT_EQ(0, cap->LastType);
    EXPECT_EQ(0, secondCap->Calls);
    // Third check of the node, third call of the first tee; the tee appended later is not asked.
    EXPECT_EQ(3, tee->Calls);
    EXPECT_EQ(0, secondTee->Calls);
    EXPECT_EQ(1, vessel->Calls);
    EXPECT_EQ(0, vessel->LastType);
    vessel->Passes = true;
    cap->Passes = false;
    EXPECT_FALSE(node.CheckModel(nullptr, 3));
    cap->Passes = true;
    EXPECT_TRUE(node.CheckModel(nullptr, 3));
}

// The elements given at a run's end sit in the node's list: the node's check
// is the only one that reaches them.
TEST(NodeTest, CheckReachesThePointElementsAndTheJointAtTheNode)
{
    TPipeline pipeline;
    TNode* node = pipeline.GetOrCreateNode(5);
    auto* joint = new TFlanc();
    // Together with the gasket diameter of 0 below, this brings up the flange's message.
    joint->FlancRtm = 1;
    joint->FlancDBG = 0.0f;
    joint->FlancDHG = 100.0f;
    auto* mass = new TMass();
    mass->MassM = -1.0f;
    for (TElement* element : std::initializer_list<TElement*>{joint, new TAddStress(), mass, new TDynLib(),
                                                               new TRastag()})
        node->Elements.Append(element);
    node->AttachElements();

    // The counter is global and may hold errors from earlier checks, so it is reset to make the 3
    // below exact.
    CheckErrorCount = 0;
    std::FILE* listing = std::tmpfile();
    EXPECT_FALSE(node->CheckModel(listing, 1));
    const std::vector<char> bytes = FileBytes(listing);
    std::fclose(listing);
    // The lines do not follow the list order: the flange was appended first but is reported last,
    // and the cold spring the other way round.
    EXPECT_TEXT_EQ("[Ошибка] Узел №5. Монтажный натяг: задан в узле.\n"
                   "[Ошибка] Узел №5. Сосредоточенная масса: Отрицательная величина массы.\n"
                   "[Ошибка] Узел №5. Фланец: Внутренний диаметр прокладки равен 0.\n",
                   std::string(bytes.begin(), bytes.end()).c_str());
    EXPECT_EQ(3, CheckErrorCount);

    // Stresses and degrees of freedom are at home on a node.
    delete node->TakeElementOfKind(213);
    delete node->TakeElementOfKind(215);
    delete node->TakeElementOfKind(212);
    EXPECT_TRUE(node->CheckModel(nullptr, 1));
}

TEST(NodeRunsTest, RunsMeetingAtTheNode)
{
    TPipeline pipeline;
    // Run 1: 1 -> 2, run 2: 2 -> 3, run 3: a loop at node 2.
    const std::int32_t ends[][2] = {{1, 2}, {2, 3}, {2, 2}};
    std::vector<TSuperElement*> runs;
    for (const auto& pair : ends) {
        auto* run = new TSuperElement(&pipeline);
        run->SetStartNode(pair[0]);
        run->SetEndNode(pair[1]);
        pipeline.AppendRun(run);
        runs.push_back(run);
    }
    TNode* node = pipeline.GetOrCreateNode(2);
    EXPECT_EQ(3, node->CountRuns()); // the loop counts once
    std::vector<TSuperElement*> list{nullptr};
    // The result is the length of the whole list, not the number added: one null already there
    // plus four run ends makes 5. Clear the list first if the count at the node is wanted.
    EXPECT_EQ(5, node->CollectRuns(list)); // appends; the loop twice
    EXPECT_EQ((std::vector<TSuperElement*>{nullptr, runs[0], runs[1], runs[2], runs[2]}), list);

    TNode* lone = pipeline.GetOrCreateNode(7);
    list.clear();
    EXPECT_EQ(0, lone->CollectRuns(list));
    EXPECT_EQ(0, lone->CountRuns());
    // A node without a pipeline has no runs to look through and answers 0.
    TNode free;
    EXPECT_EQ(0, free.CountRuns());
    EXPECT_EQ(0, free.CollectRuns(list));
}
