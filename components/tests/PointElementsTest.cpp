/*
 * Exercises the small elements attached to points of a pipeline run: their defaults, binary
 * records, text data blocks, template editing with undo, formatting, placement checks and, for a
 * few kinds, display colours. FilledKinds supplies one filled element per kind, and tests compare
 * two elements through the byte image that SaveBuffer makes. Text output is caught in scratch
 * files by DatBlock and Listing, then compared whole. Several tests share global state: the error
 * and warning counters must be zeroed before a check, CurrentPipeline must point at the model
 * being loaded, and the colour tables must be put back after a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <vector>

#include "AddStress.h"
#include "Cap.h"
#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "DynLib.h"
#include "Colors.h"
#include "ElementColors.h"
#include "ElementFactory.h"
#include "Flanc.h"
#include "Marker.h"
#include "Mass.h"
#include "Node.h"
#include "QuantityInfo.h"
#include "Rastag.h"
#include "Rigid.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {
namespace fs = std::filesystem;

// Allocates exactly GetDataSize bytes and lets SaveToBuffer move the cursor along. The cursor must
// end at the end of the vector, so each test that compares images also checks that the announced
// size matches the bytes written. The check comes after the write, so an element must not write
// more than it announces.
std::vector<char> SaveBuffer(const TElement& element)
{
    std::vector<char> bytes(static_cast<std::size_t>(element.GetDataSize()));
    char* cursor = bytes.data();
    element.SaveToBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    return bytes;
}

// Builds the "not given" value from its bits. As a float 0x7FFFFFFF is a NaN, so it equals
// nothing, not even itself, and has to be recognised by its bit pattern.
float NotGivenFloat()
{
    float value;
    const std::uint32_t bits = 0x7FFFFFFF;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Takes an untyped pointer so that the same test serves float fields and the 32-bit integer
// switches. The value must be at least four bytes long. Comparing bits is needed because == on a
// NaN is false.
bool IsNotGiven(const void* value)
{
    std::uint32_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return bits == 0x7FFFFFFF;
}

// A file holding the text, rewound.
struct TTextFile : TScratchFile {
    // Without the rewind the next read would start behind the text just written. An empty text
    // gives a blank file to write into, which is how DatBlock and Listing use it.
    explicit TTextFile(const std::string& text)
    {
        std::fputs(text.c_str(), File);
        Rewind();
    }
    std::string Text()
    {
        const std::vector<char> bytes = Bytes();
        return std::string(bytes.begin(), bytes.end());
    }
};

// Returns what the element writes as its data file block, head line included. An element that
// writes nothing gives an empty string, which tests use for a marker and for a cap without a node.
std::string DatBlock(TElement& element)
{
    TTextFile file("");
    element.WriteDatRecords(file.File, 0);
    return file.Text();
}

// Runs the check against an empty scratch file and returns the messages it printed. The check's
// own answer goes through the optional pointer, so a test can tell "passed with a warning" from
// "failed".
std::string Listing(const std::function<bool(std::FILE*)>& check, bool* passed = nullptr)
{
    TTextFile file("");
    const bool answer = check(file.File);
    if (passed != nullptr)
        *passed = answer;
    return file.Text();
}

// The braces zero every field first, so only the id and the unit group of -1 differ from zero.
TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo quantity{};
    quantity.id = id;
    quantity.unitGroup = -1;
    return quantity;
}

// One element of each kind, with values that tell every field apart.
struct TKindCase {
    // Label for SCOPED_TRACE, so that a failure inside a loop names the kind it belongs to.
    const char* name;
    int kind;
    // Makes a new element on each call and passes ownership to the caller, which either wraps it
    // in a unique_ptr or attaches it to a section.
    std::function<TElement*()> make;
};

// The order is relied on: DataFileBlocksAtSectionPoints picks entries 1 to 4 by index, and
// NodeElementsReadBackIntoTheirNode starts at 1 to leave out the marker. Append new kinds at the
// end. Each element must differ from a freshly created one, or DefaultsSizesAndKinds fails its
// EXPECT_NE.
std::vector<TKindCase> FilledKinds()
{
    return {
        {"marker", 201,
         [] {
             auto* e = new TMarker();
             e->SetName("Опора 12");
             return e;
         }},
        {"add stress", 211,
         [] {
             auto* e = new TAddStress();
             e->AddStressSig2 = 1.5f;
             e->AddStressSigRk = -2.25f;
             e->AddStressSigAf = 3.0f;
             return e;
         }},
        {"mass", 215,
         [] {
             auto* e = new TMass();
             e->MassM = 0.75f;
             e->MassI1 = 1.0f;
             e->MassI2 = 2.0f;
             e->MassI3 = 3.5f;
             return e;
         }},
        {"cold spring", 213,
         [] {
             auto* e = new TRastag();
             e->RastagRM1 = 10.0f;
             e->RastagRM2 = -20.0f;
             e->RastagRM3 = 30.5f;
             e->RastagA = 0.01f;
             e->RastagB = -0.02f;
             e->RastagC = 0.03f;
             return e;
         }},
        {"dof", 216,
         [] {
             auto* e = new TDynLib();
             // The 2 and the -1 are there on purpose: both count as switched on but are written to
             // the data file as 1, so this element shows the difference between the binary image
             // and the text block.
             const std::int32_t values[6] = {1, 0, 2, 0, -1, 1};
             std::memcpy(e->Switches, values, sizeof values);
             return e;
         }},
        {"cap", 6,
         [] {
             auto* e = new TCap();
             // A new cap has CapExist 1, so 0 is what tells this one from a fresh cap.
             e->CapExist = 0;
             return e;
         }},
    };
}

// Equal values: the buffer image holds every value of a point element.
void ExpectSameValues(const TElement& expected, const TElement& actual)
{
    // The kind is compared as well because the image holds values only: two kinds of equal size
    // could have equal bytes. Comparing bytes also lets a "not given" NaN match itself, which a
    // float comparison would not.
    EXPECT_EQ(expected.GetKindCode(), actual.GetKindCode());
    EXPECT_EQ(SaveBuffer(expected), SaveBuffer(actual));
}
} // namespace

using PointElementsTest = ComponentTest;

TEST_F(PointElementsTest, DefaultsSizesAndKinds)
{
    TMarker marker;
    EXPECT_EQ(marker.GetName(), nullptr);
    // A marker counts as undefined while its name pointer is null; an empty name is a given one.
    // The 4 bytes of data are the length field alone.
    EXPECT_TRUE(marker.IsUndefined());
    EXPECT_EQ(marker.GetDataSize(), 4);
    EXPECT_EQ(TAddStress().GetDataSize(), 12);
    EXPECT_EQ(TMass().GetDataSize(), 16);
    EXPECT_EQ(TRastag().GetDataSize(), 24);
    EXPECT_EQ(TDynLib().GetDataSize(), 24);
    TCap cap;
    EXPECT_EQ(cap.GetDataSize(), 4);
    EXPECT_EQ(cap.CapExist, 1);
    EXPECT_FALSE(TMass().IsUndefined());
    EXPECT_EQ(TDynLib().CountDofs(), 0);

    for (const TKindCase& c : FilledKinds()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TElement> element(c.make());
        EXPECT_EQ(element->GetKindCode(), c.kind);
        // The factory and CreateNew must both arrive at the same dynamic type as the filled
        // element. typeid on the dereferenced pointer compares the real class, not TElement.
        std::unique_ptr<TElement> made(CreateElementOfKind(c.kind, nullptr));
        EXPECT_EQ(typeid(*made), typeid(*element));
        std::unique_ptr<TElement> fresh(element->CreateNew());
        EXPECT_EQ(typeid(*fresh), typeid(*element));
        // Guards the other tests: if the filled values equalled the defaults, a reader that did
        // nothing would still pass the comparisons.
        EXPECT_NE(SaveBuffer(*fresh), SaveBuffer(*element));
        std::unique_ptr<TElement> clone(element->Clone());
        ExpectSameValues(*element, *clone);
        EXPECT_EQ(clone->GetSection(), nullptr);
        EXPECT_EQ(clone->GetNode(), nullptr);
    }
}

TEST_F(PointElementsTest, ProjectRecordsAndBuffersReadBack)
{
    for (const TKindCase& c : FilledKinds()) {
        // The same element goes through several releases because the stream layout depends on the
        // release for kind 213. At 202404 its record is still the short one, as
        // ColdSpringBeforeTheAnglesRelease shows.
        for (int release : {201011, 201605, 201606, 202404, 202405, 202505}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(release));
            std::unique_ptr<TElement> source(c.make());
            TScratchFile file;
            source->WriteToStream(file.File, release);
            // Before AngleRelease a cold spring stores three of its six floats, 12 bytes instead
            // of 24. GetDataSize does not know the release, so the expected size is set here.
            const bool gated = c.kind == 213 && release < TRastag::AngleRelease;
            const long expectedSize = gated ? 12 : source->GetDataSize();
            EXPECT_EQ(file.Size(), expectedSize);
            file.Rewind();
            std::unique_ptr<TElement> read(source->CreateNew());
            ASSERT_TRUE(read->ReadFromStream(file.File, release));
            // The reader must stop exactly where the writer did. Records carry no end mark, so a
            // byte too many or too few would shift whatever follows in the stream.
            EXPECT_EQ(std::ftell(file.File), expectedSize);
            // A gated record has lost its angles, so the images cannot be equal; the next test
            // looks at that case field by field.
            if (!gated)
                ExpectSameValues(*source, *read);
        }
        // The buffer image has no release gate.
        std::unique_ptr<TElement> source(c.make());
        const std::vector<char> bytes = SaveBuffer(*source);
        std::unique_ptr<TElement> loaded(source->CreateNew());
        // LoadFromBuffer moves the cursor just as SaveToBuffer does, and must use up the whole
        // image.
        const char* cursor = bytes.data();
        loaded->LoadFromBuffer(cursor);
        EXPECT_EQ(cursor, bytes.data() + bytes.size());
        ExpectSameValues(*source, *loaded);
    }
}

TEST_F(PointElementsTest, ColdSpringBeforeTheAnglesRelease)
{
    TRastag source;
    source.RastagRM1 = 1.0f;
    source.RastagRM2 = 2.0f;
    source.RastagRM3 = 3.0f;
    // Non-zero angles make the loss visible: 0.5 goes in, 12 bytes are written, and 0 comes back
    // for all three.
    source.RastagA = source.RastagB = source.RastagC = 0.5f;
    TScratchFile file;
    source.WriteToStream(file.File, 202404);
    EXPECT_EQ(file.Size(), 12);
    file.Rewind();
    TRastag read;
    ASSERT_TRUE(read.ReadFromStream(file.File, 202404));
    EXPECT_FLOAT_EQ(read.RastagRM3, 3.0f);
    EXPECT_EQ(read.RastagA, 0.0f);
    EXPECT_EQ(read.RastagB, 0.0f);
    EXPECT_EQ(read.RastagC, 0.0f);
}

TEST_F(PointElementsTest, MarkerNamesInRecords)
{
    // No name: length 0, read back as the empty name, which is given.
    TMarker nameless;
    TScratchFile file;
    nameless.WriteToStream(file.File, 202505);
    EXPECT_EQ(file.Size(), 4);
    file.Rewind();
    TMarker read;
    ASSERT_TRUE(read.ReadFromStream(file.File, 202505));
    ASSERT_NE(read.GetName(), nullptr);
    EXPECT_TEXT_EQ("", read.GetName());
    EXPECT_FALSE(read.IsUndefined());

    TMarker named;
    named.SetName("Узел А");
    // The length is counted in bytes as stored, without a terminating zero: four for the length
    // field plus strlen of the name.
    EXPECT_EQ(named.GetDataSize(), 4 + static_cast<int>(std::strlen(named.GetName())));
}

// Feeds hand-made marker records whose length field does not fit the bytes behind it. Each must be
// refused, and the marker must keep the name it had before the read.
TEST_F(PointElementsTest, MarkerLengthFromAFileIsCheckedFirst)
{
    struct TCase {
        const char* name;
        // The length field as written into the record, regardless of how many bytes really follow.
        // In "one byte short" it says 4 while the tail holds 3; in "beyond the file" it announces
        // about two gigabytes before a tail of 3.
        std::int32_t length;
        std::string tail;
    };
    const TCase cases[] = {
        {"negative", -5, "abcdef"},
        {"beyond the file", 0x7FFFFFF0, "abc"},
        {"one byte short", 4, "abc"},
        {"no length", 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string raw;
        // The "no length" case leaves the field out altogether, so the file is empty and already
        // the read of the length must fail.
        if (std::strcmp(c.name, "no length") != 0)
            raw.assign(reinterpret_cast<const char*>(&c.length), 4);
        raw += c.tail;
        TScratchFile file;
        file.SetBytes(std::vector<char>(raw.begin(), raw.end()));
        TMarker marker;
        marker.SetName("прежнее");
        EXPECT_FALSE(marker.ReadFromStream(file.File, 202505));
        // A refused read may not leave a half-read or cleared name behind.
        EXPECT_TEXT_EQ("прежнее", marker.GetName());
    }

    // Inside a node record the failure refuses the record, the node kept.
    TNode node;
    node.SetNumber(4);
    // Kind code 201 announces a marker, and its length of 1000000 is far more than the four bytes
    // that remain. The number 9 ahead of it must not reach the node either: it stays 4, with no
    // element added.
    const std::int32_t words[] = {9, 201, 1000000, 0};
    TScratchFile file;
    file.SetBytes(std::vector<char>(reinterpret_cast<const char*>(words), reinterpret_cast<const char*>(words) + 16));
    EXPECT_FALSE(node.ReadFromStream(file.File, 202505));
    EXPECT_EQ(node.GetNumber(), 4);
    EXPECT_TRUE(node.Elements.IsEmpty());
}

TEST_F(PointElementsTest, ShortRecordsAnswerFalse)
{
    for (const TKindCase& c : FilledKinds()) {
        // The marker has a variable length and its broken records are covered by the test above.
        if (c.kind == 201)
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<TElement> source(c.make());
        TScratchFile file;
        source->WriteToStream(file.File, 202505);
        std::vector<char> bytes = file.Bytes();
        // One byte less is enough to cut the last field: a 12-byte record of additional stresses
        // becomes 11 bytes, and its third float can no longer be read.
        bytes.pop_back();
        file.SetBytes(bytes);
        std::unique_ptr<TElement> read(source->CreateNew());
        EXPECT_FALSE(read->ReadFromStream(file.File, 202505));
    }
}

// Writes each block from an inner point of a run and reads it back. Inside a run the head line
// carries the index of the section, here 2; elements at a run's end carry the node number instead,
// see PointElementsDatFileTest.
TEST_F(PointElementsTest, DataFileBlocksAtSectionPoints)
{
    TSuperElement* run = MakeRun({0.0f, 300.0f, 600.0f, 0.0f}, {0});
    struct TCase {
        const char* name;
        std::function<TElement*()> make;
        std::string block;
    };
    // The expected texts follow from the values in FilledKinds. The mass 0.75 appears three times,
    // once per direction, before the three moments. The switches 1,0,2,0,-1,1 come out as
    // 1,0,1,0,1,1.
    const TCase cases[] = {
        {"add stress", [] { return FilledKinds()[1].make(); }, "ADDSTRESS,2\nVAL,1.5,-2.25,3\nEND\n"},
        {"mass", [] { return FilledKinds()[2].make(); }, "MASS,2\nVAL,0.75,0.75,0.75,1,2,3.5\nEND\n"},
        {"cold spring", [] { return FilledKinds()[3].make(); }, "RASTYAG,2\nVAL,10,-20,30.5,0.01,-0.02,0.03\nEND\n"},
        {"dof", [] { return FilledKinds()[4].make(); }, "DYNLIB,2\nVAL,1,0,1,0,1,1\nEND\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TElement* element = c.make();
        run->GetSection(2)->AttachElement(element);
        const std::string block = DatBlock(*element);
        EXPECT_EQ(block, c.block);

        // The reader takes the lines after the head.
        TTextFile file(block.substr(block.find('\n') + 1) + "NEXT\n");
        std::unique_ptr<TElement> read(element->CreateNew());
        ASSERT_TRUE(read->ReadDatRecords(file.File));
        char rest[16] = {};
        ASSERT_NE(std::fgets(rest, sizeof rest, file.File), nullptr);
        EXPECT_STREQ(rest, "NEXT\n");
        // The switches 2 and -1 come back as 1, so the images of this kind differ by design. The
        // conversion to std::string makes this a comparison of text and not of pointers.
        if (c.name != std::string("dof"))
            ExpectSameValues(*element, *read);
    }
    TMarker marker;
    // Markers have no data file block: nothing is written, and a block offered for reading is
    // refused.
    EXPECT_EQ(DatBlock(marker), "");
    TTextFile file("VAL,1\nEND\n");
    EXPECT_FALSE(marker.ReadDatRecords(file.File));
}

TEST_F(PointElementsTest, DataFileValueLines)
{
    // Three masses, one per direction: the last one stays.
    TTextFile massLines("* comment\n\n  val, 1, 2 ,3,4,5,6  \nWHATEVER,9\nEND\n");
    TMass mass;
    ASSERT_TRUE(mass.ReadDatRecords(massLines.File));
    EXPECT_FLOAT_EQ(mass.MassM, 3.0f);
    EXPECT_FLOAT_EQ(mass.MassI1, 4.0f);
    EXPECT_FLOAT_EQ(mass.MassI2, 5.0f);
    EXPECT_FLOAT_EQ(mass.MassI3, 6.0f);
    // The single stored mass goes out once per direction, so 1,2,3 read in becomes 3,3,3.
    EXPECT_NE(DatBlock(mass).find("VAL,3,3,3,4,5,6\n"), std::string::npos);

    // Switches are kept as read and written as 0 or 1.
    TTextFile dofLines("VAL,2,0,0,0,0,-1\nEND\n");
    TDynLib dof;
    ASSERT_TRUE(dof.ReadDatRecords(dofLines.File));
    EXPECT_EQ(dof.Switches[0], 2);
    EXPECT_EQ(dof.Switches[5], -1);
    // Any non-zero switch counts, so 2 and -1 make two degrees of freedom.
    EXPECT_EQ(dof.CountDofs(), 2);
    EXPECT_NE(DatBlock(dof).find("VAL,1,0,0,0,0,1\n"), std::string::npos);

    // Missing values read as 0; the end of the file ends the block.
    TTextFile shortLine("VAL,7\n");
    TAddStress stress;
    // Set beforehand to show that a value missing from the line is overwritten with 0 and does not
    // keep its old content.
    stress.AddStressSigAf = 9.0f;
    // Without END the answer is false, yet the values from the line have been stored: 7, 0, 0. A
    // caller must not take false to mean that the element is unchanged.
    EXPECT_FALSE(stress.ReadDatRecords(shortLine.File));
    EXPECT_FLOAT_EQ(stress.AddStressSig2, 7.0f);
    EXPECT_EQ(stress.AddStressSigRk, 0.0f);
    EXPECT_EQ(stress.AddStressSigAf, 0.0f);
    EXPECT_FALSE(stress.ReadDatRecords(nullptr));
}

TEST_F(PointElementsTest, CapBlockNeedsANode)
{
    TCap cap;
    // The head line needs a node number, so a cap that is not attached writes no block at all.
    EXPECT_EQ(DatBlock(cap), "");
    TNode* node = pipeline->GetOrCreateNode(12);
    // The node's list and the cap's link to its node are set separately; the block takes its
    // number from the node, 12.
    node->Elements.Append(&cap);
    cap.AttachToNode(node);
    EXPECT_EQ(DatBlock(cap), "CAP,12,\nEND\n");
    // The cap lives on the stack, so it must leave the list before the test ends, or the node
    // would keep a pointer to a dead object.
    node->Elements.Remove(&cap);
    TTextFile file("VAL,5\nEND\n");
    TCap read;
    read.CapExist = 3;
    EXPECT_TRUE(read.ReadDatRecords(file.File));
    // The block of a cap carries no value for CapExist: the VAL line is passed over and the 3
    // stays.
    EXPECT_EQ(read.CapExist, 3);
}

// Elements at a run's end belong to its node; their blocks carry the node
// number, so that the whole data file reads back into the same node.
class PointElementsDatFileTest : public ComponentTest {
protected:
    // The base set-up comes first and its tear-down last, so the model exists as long as the
    // directory does. Process id and test name in the path keep tests that run at the same time
    // out of each other's files.
    void SetUp() override
    {
        ComponentTest::SetUp();
        Dir = fs::temp_directory_path() / ("kestrune-points-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        ComponentTest::TearDown();
    }
    // A run from node 1 to node 7 of two straight legs with rigid elements:
    // the end node's number is not the last index, 2.
    TSuperElement* AppendRun()
    {
        auto* run = new TSuperElement(pipeline.get());
        run->SetNumber(1);
        run->SetStartNode(1);
        run->SetEndNode(7);
        for (int i = 0; i < 3; ++i) {
            auto* section = new TSection(run);
            // The first section is the starting point and has no increment; each of the other two
            // lies 1000 further along X.
            section->Increment = i == 0 ? CVector3D() : CVector3D(1000.0f, 0.0f, 0.0f);
            run->AddSection(section);
        }
        // Only sections 0 and 1 get a segment; section 2 just closes the run. The elements are
        // relinked after the segment is set, because the new rigid element has to be there to be
        // linked.
        for (int i = 0; i < 2; ++i) {
            run->GetSection(i)->Segment = new TRigid();
            run->GetSection(i)->RelinkElements();
        }
        pipeline->AppendRun(run);
        return run;
    }
    // Writes the fixture's model to a file, loads it into the given pipeline and returns the raw
    // text for checks on the block heads. Any warning from the reader fails the test.
    std::string ReadBack(TPipeline& loaded)
    {
        const std::string path = (Dir / "model.dat").string();
        EXPECT_TRUE(pipeline->WriteDatFileByName(path.c_str(), 2));
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> warnings;
        // The global is switched only for the load and must be set back: the loaded pipeline is a
        // local of the calling test and would otherwise be left dangling there. The checks in
        // between are EXPECT, not ASSERT, so a failed load still reaches the reset.
        CurrentPipeline = &loaded;
        EXPECT_TRUE(loaded.ReadDatFile(path.c_str(), &warnings)) << Cp1251ToUtf8(text);
        CurrentPipeline = pipeline.get();
        for (const std::string& w : warnings)
            ADD_FAILURE() << Cp1251ToUtf8(w);
        return text;
    }
    fs::path Dir;
};

TEST_F(PointElementsDatFileTest, NodeElementsReadBackIntoTheirNode)
{
    TSuperElement* run = AppendRun();
    TSection* end = run->GetSection(2);
    const std::vector<TKindCase> kinds = FilledKinds();
    std::vector<TElement*> written;
    // Starts at 1 because entry 0 is the marker, which writes no block and so could not come back.
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        TElement* element = kinds[k].make();
        end->AttachElement(element);
        // Attaching to the last section must pass the element on to the end node; the node number
        // in the block heads depends on it.
        ASSERT_NE(element->GetNode(), nullptr) << kinds[k].name;
        written.push_back(element);
    }
    TPipeline loaded(pipeline->NormCode);
    const std::string text = ReadBack(loaded);
    // The heads carry node number 7. An element numbered by its section would show 2 here, which
    // is why the run does not end at node 2.
    for (const char* header : {"ADDSTRESS,7\n", "MASS,7\n", "RASTYAG,7\n", "DYNLIB,7\n", "CAP,7,\n"})
        EXPECT_NE(text.find(header), std::string::npos) << header << Cp1251ToUtf8(text);
    const TNode* node = loaded.FindNode(7);
    ASSERT_NE(node, nullptr);
    for (const TElement* element : written) {
        SCOPED_TRACE(element->GetKindCode());
        const TElement* back = node->FindElementOfKind(element->GetKindCode());
        ASSERT_NE(back, nullptr);
        if (element->GetKindCode() == 216) {
            // Written as 0 or 1.
            const std::int32_t expected[6] = {1, 0, 1, 0, 1, 1};
            EXPECT_EQ(std::memcmp(static_cast<const TDynLib*>(back)->Switches, expected, sizeof expected), 0);
        } else if (element->GetKindCode() != 6) {
            ExpectSameValues(*element, *back);
        }
    }
    const TSuperElement* backRun = loaded.FindRun(1);
    ASSERT_NE(backRun, nullptr);
    // The elements must end up in the node alone; a copy left in the end section would exist twice
    // in the model.
    EXPECT_TRUE(backRun->GetSection(2)->Elements.IsEmpty());
}

TEST_F(PointElementsTest, MultipleSelectionOfValues)
{
    // A template holding 5 keeps it against 5 and loses it against a NaN.
    TMass templ, same, odd;
    templ.SetUndefined();
    EXPECT_TRUE(templ.IsUndefined());
    same.MassM = 5.0f;
    templ.AssignGiven(&same);
    EXPECT_FLOAT_EQ(templ.MassM, 5.0f);
    EXPECT_FALSE(IsNotGiven(&templ.MassI1));
    // Comparing with an equal element leaves the template as it is; a value is marked "not given"
    // only when the two differ.
    templ.MarkDifferences(&same);
    EXPECT_FLOAT_EQ(templ.MassM, 5.0f);
    odd.MassM = std::nanf("");
    templ.MarkDifferences(&odd);
    EXPECT_TRUE(IsNotGiven(&templ.MassM));
    EXPECT_FLOAT_EQ(templ.MassI1, 0.0f);
    // The template now gives MassI1 = 0 and MassI3 = 0, while MassM and MassI2 are not given.
    // Against a target with 0, 7, 0, 0 only MassI1 would change, hence exactly one undo entry
    // below.
    templ.MassI2 = NotGivenFloat();

    // Applying snapshots each value the template would change, with flags -1.
    TMass target;
    target.MassI1 = 7.0f;
    TUndoRecord undo;
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 63));
    ASSERT_EQ(undo.GetEntryCount(), 1);
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(entry->object, &target.MassI1);
    EXPECT_EQ(entry->updateFlags, -1);
    // ApplyGiven only records the old value and answers whether something would change; the 7 is
    // still there. AssignGiven does the actual write, so it has to come second or the undo entry
    // would hold the new value.
    EXPECT_FLOAT_EQ(target.MassI1, 7.0f);
    EXPECT_FALSE(target.MatchesGiven(&templ));
    target.AssignGiven(&templ);
    EXPECT_FLOAT_EQ(target.MassI1, 0.0f);
    EXPECT_TRUE(target.MatchesGiven(&templ));
    // Once the values agree there is nothing to apply and the answer is false. The undo record may
    // be null here.
    EXPECT_FALSE(target.ApplyGiven(&templ, nullptr, 63));

    // Other kinds keep the flags they are given; another class is no match.
    TAddStress stress, stressTemplate;
    stressTemplate.SetUndefined();
    stressTemplate.AddStressSigRk = 4.0f;
    TUndoRecord stressUndo;
    EXPECT_TRUE(stress.ApplyGiven(&stressTemplate, &stressUndo, 63));
    ASSERT_EQ(stressUndo.GetEntryCount(), 1);
    EXPECT_EQ(stressUndo.GetEntries().First()->updateFlags, 63);
    EXPECT_FALSE(stress.IsSameClass(&target));
    EXPECT_FALSE(stress.MatchesGiven(&target));
    EXPECT_FALSE(stress.ApplyGiven(&target, &stressUndo, 63));
    // Assigning from another class is ignored, so the stresses keep their zeros.
    stress.AssignGiven(&target);
    EXPECT_EQ(stress.AddStressSig2, 0.0f);

    // Switches compare as integers.
    TDynLib a, b;
    a.Switches[3] = 1;
    b.Switches[3] = 2;
    a.MarkDifferences(&b);
    // 1 and 2 both mean "on" and are written alike, but they are different integers, so the switch
    // is marked.
    EXPECT_TRUE(IsNotGiven(&a.Switches[3]));
    EXPECT_EQ(a.Switches[2], 0);
    // One given value is enough to make the element defined; IsUndefined is true only when all of
    // them are not given.
    EXPECT_FALSE(a.IsUndefined());
    a.SetUndefined();
    EXPECT_TRUE(a.IsUndefined());
}

TEST_F(PointElementsTest, CopiesOfValues)
{
    TRastag source, target;
    source.SetUndefined();
    source.RastagB = 0.25f;
    target.RastagRM1 = 4.0f;
    // CopyGivenValues skips what the source does not give, so the 4 survives. CopyValues below
    // copies everything, "not given" included, and wipes it.
    target.CopyGivenValues(source);
    EXPECT_FLOAT_EQ(target.RastagRM1, 4.0f);
    EXPECT_FLOAT_EQ(target.RastagB, 0.25f);
    target.CopyValues(source);
    EXPECT_TRUE(IsNotGiven(&target.RastagRM1));
    EXPECT_FLOAT_EQ(target.RastagB, 0.25f);

    TMarker named, copy;
    named.SetName("М-1");
    copy.CopyValues(named);
    EXPECT_TEXT_EQ("М-1", copy.GetName());
}

TEST_F(PointElementsTest, MarkerSelectionAndSearch)
{
    TMarker templ, first, second;
    templ.SetUndefined();
    first.SetName("Опора 12");
    second.SetName("Опора 13");
    templ.AssignGiven(&first);
    EXPECT_TEXT_EQ("Опора 12", templ.GetName());
    EXPECT_TRUE(templ.MatchesGiven(&first));
    // Names that differ leave an empty name in the template, not a null one. Null means that
    // nothing was collected yet, empty that the selection disagrees.
    templ.MarkDifferences(&second);
    ASSERT_NE(templ.GetName(), nullptr);
    EXPECT_TEXT_EQ("", templ.GetName());
    // An empty name gives nothing to the others.
    second.AssignGiven(&templ);
    EXPECT_TEXT_EQ("Опора 13", second.GetName());
    TUndoRecord undo;
    // The names differ, yet ApplyGiven reports no change and records nothing: a marker's name is
    // not applied through this path.
    EXPECT_FALSE(second.ApplyGiven(&first, &undo, 63));
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_TRUE(first.HasName("Опора 12"));
    EXPECT_FALSE(first.HasName("опора 12"));
    // A marker without a name has a null pointer, which does not count as equal to an empty name.
    EXPECT_FALSE(TMarker().HasName(""));

    struct TCase {
        const char* name;
        const char* text;
        bool matchCase;
        bool wholeWord;
        bool expected;
    };
    // With whole words on, the characters on both sides of the hit decide. "ОПОРА1" is found in
    // "Опора12" but is followed by 2, so it fails. In "x12 12" the first hit has an x before it,
    // and the free-standing 12 is not looked at. A blank and a hyphen both end a word.
    const TCase cases[] = {
        {"Опора 12", "ОПОРА", false, true, true},
        {"Опора12", "ОПОРА1", false, true, false},
        {"Опора12", "ОПОРА1", false, false, true},
        {"Опора 12", "ОПОРА", true, false, false},
        {"Опора 12", "Опора", true, false, true},
        {"x12 12", "12", false, true, false}, // only the first occurrence is tested
        {"ё-узел", "Ё", false, true, true},
        // Cyrillic letters are letters: a prefix is no whole word.
        {"Опора 7", "оп", false, true, false},
        {"Опора 7", "7", false, true, true},
        {"узел-Б", "узел", true, true, true},
    };
    for (const TCase& c : cases) {
        // Names are held in code page 1251, so they are converted to make the trace readable.
        SCOPED_TRACE(Cp1251ToUtf8(c.name) + " / " + Cp1251ToUtf8(c.text));
        TMarker marker;
        marker.SetName(c.name);
        EXPECT_EQ(marker.MatchesText(c.text, c.matchCase, c.wholeWord), c.expected);
    }
    EXPECT_FALSE(TMarker().MatchesText("", false, false));
}

TEST_F(PointElementsTest, NamedQuantities)
{
    char buffer[128];
    const TQuantityInfo markerQuantity = Quantity(1592);
    const TQuantityInfo other = Quantity(1000);
    TMarker marker;
    EXPECT_EQ(marker.GetValuePtr(&markerQuantity, -1), nullptr);
    // The answer is false although the name is taken over, as the next lines show; for the
    // switches below SetValue answers true.
    EXPECT_FALSE(marker.SetValue(&markerQuantity, "Т-5", nullptr));
    EXPECT_TEXT_EQ("Т-5", static_cast<const char*>(marker.GetValuePtr(&markerQuantity, -1)));
    EXPECT_TEXT_EQ("Т-5", marker.FormatValue(&markerQuantity, buffer, sizeof buffer));
    // An id the element does not know formats as empty text, and setting it changes nothing.
    EXPECT_TEXT_EQ("", marker.FormatValue(&other, buffer, sizeof buffer));
    EXPECT_FALSE(marker.SetValue(&other, "x", nullptr));
    EXPECT_TEXT_EQ("Т-5", marker.GetName());

    const TQuantityInfo valueMass = Quantity(1606);
    TMass mass;
    mass.MassM = 1.5f;
    EXPECT_STREQ(mass.FormatValue(&valueMass, buffer, sizeof buffer),
                 "1.500000 1.500000 1.500000\n0.0000000.0000000.000000");
    EXPECT_STREQ(mass.GetEditFormat(&valueMass), "1.50, 1.50, 1.50");
    mass.MassI2 = 2.0f;
    // The line of moments appears only when one of them is not zero: with MassI2 = 2 all three are
    // shown, after a carriage return and line feed.
    EXPECT_STREQ(mass.GetEditFormat(&valueMass), "1.50, 1.50, 1.50\r\n0.00, 2.00, 0.00");
    EXPECT_EQ(mass.GetEditFormat(&other), nullptr);
    mass.MassM = NotGivenFloat();
    // A mass that is not given shows as empty text instead of a printed NaN, also when the buffer
    // holds only 5 bytes.
    EXPECT_STREQ(mass.FormatValue(&valueMass, buffer, sizeof buffer), "");
    EXPECT_STREQ(mass.FormatValue(&valueMass, buffer, 5), "");

    const TQuantityInfo dynLib = Quantity(1601);
    const TQuantityInfo dispose = Quantity(1602);
    TDynLib dof;
    // One character per switch, in order: "101000" turns on the first and the third.
    EXPECT_TRUE(dof.SetValue(&dispose, "101000", nullptr));
    const std::int32_t xz[6] = {1, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(dof.Switches, xz, sizeof xz), 0);
    EXPECT_STREQ(dof.FormatValue(&dynLib, buffer, sizeof buffer), "101000");
    EXPECT_STREQ(dof.GetEditFormat(&dispose), "101000");
    EXPECT_TRUE(dof.SetValue(&dispose, "1x1111", nullptr));
    EXPECT_STREQ(dof.FormatValue(&dispose, buffer, sizeof buffer), "101111");
    // A short text leaves the switches it does not reach.
    EXPECT_TRUE(dof.SetValue(&dispose, "0", nullptr));
    EXPECT_STREQ(dof.FormatValue(&dispose, buffer, sizeof buffer), "001111");
    // The size includes the terminating zero, so a buffer of 4 takes three characters and the text
    // is cut.
    EXPECT_STREQ(dof.FormatValue(&dispose, buffer, 4), "001");
    dof.SetUndefined();
    EXPECT_STREQ(dof.FormatValue(&dynLib, buffer, sizeof buffer), "");

    const TQuantityInfo capExist = Quantity(1209);
    TCap cap;
    EXPECT_TEXT_EQ("Не определён", cap.FormatValue(&capExist, buffer, sizeof buffer));
    EXPECT_STREQ(cap.FormatValue(&other, buffer, sizeof buffer), "");
}

TEST_F(PointElementsTest, PlacementChecks)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {0, 1});
    run->SetNumber(3);
    struct TCase {
        const char* name;
        std::function<TElement*()> make;
        // Expected message when the element sits at section 0; atEnd is the one for section 2. The
        // number in brackets is the section index.
        const char* atStart;
        const char* atEnd;
    };
    const TCase cases[] = {
        {"marker", [] { return new TMarker(); },
         "[Ошибка] Участок №3(0). Маркер: элемент задан в начале участка.\n",
         "[Ошибка] Участок №3(2). Маркер: элемент задан в конце участка.\n"},
        {"add stress", [] { return new TAddStress(); },
         "[Ошибка] Участок №3(0). Дополнительные напряжения: заданы в начале участка.\n",
         "[Ошибка] Участок №3(2). Дополнительные напряжения: заданы в конце участка.\n"},
        {"cold spring", [] { return new TRastag(); },
         "[Ошибка] Участок №3(0). Монтажный натяг: задан в начале участка.\n",
         "[Ошибка] Участок №3(2). Монтажный натяг: задан в конце участка.\n"},
        {"dof", [] { return new TDynLib(); },
         "[Ошибка] Участок №3(0). Динамические степени свободы заданы в начале участка.\n",
         "[Ошибка] Участок №3(2). Динамические степени свободы заданы в конце участка.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int index : {0, 1, 2}) {
            // Straight into the section's own list, as a reader may leave it.
            std::unique_ptr<TElement> element(c.make());
            // AttachElement is bypassed because at the end of a run it may hand the element to the
            // node, as in ElementsAtANode, and the message about the end of the run would then not
            // be reached.
            element->AttachToSection(run->GetSection(index));
            CheckErrorCount = 0;
            bool passed = false;
            const std::string text = Listing([&](std::FILE* f) { return element->CheckModel(f, 2); }, &passed);
            // Index 1 is the only inner point, so there the listing must be empty and the check
            // must pass.
            const char* expected = index == 0 ? c.atStart : index == 2 ? c.atEnd : "";
            EXPECT_TEXT_EQ(expected, text);
            EXPECT_EQ(passed, index == 1);
            EXPECT_EQ(CheckErrorCount, index == 1 ? 0 : 1);
        }
    }
}

TEST_F(PointElementsTest, MassChecks)
{
    TSuperElement* run = MakeRun({0.0f, 500.0f, 0.0f}, {0}, 1, 2);
    run->SetNumber(4);
    TSection* inner = run->GetSection(1);
    auto* mass = new TMass();
    mass->MassM = -1.0f;
    // No TDynLib is attached yet, so this mass breaks two rules at once: the missing degrees of
    // freedom and the value of -1. Both are reported, in that order, and both are counted.
    inner->AttachElement(mass);
    CheckErrorCount = 0;
    bool passed = true;
    std::string text = Listing([&](std::FILE* f) { return mass->CheckModel(f, 2); }, &passed);
    EXPECT_TEXT_EQ("[Ошибка] Участок №4(1). Сосредоточенная масса: Отсутствуют динамические степени свободы.\n"
                   "[Ошибка] Участок №4(1). Сосредоточенная масса: Отрицательная величина массы.\n",
                   text);
    EXPECT_FALSE(passed);
    EXPECT_EQ(CheckErrorCount, 2);

    // With degrees of freedom only the values count; not given is no value below 0.
    inner->AttachElement(new TDynLib());
    // A NaN compares false with everything, so "below 0" does not hold for a value that is not
    // given. Only the moment of -0.5 is left to report.
    mass->MassM = NotGivenFloat();
    mass->MassI3 = -0.5f;
    text = Listing([&](std::FILE* f) { return mass->CheckModel(f, 2); }, &passed);
    EXPECT_TEXT_EQ("[Ошибка] Участок №4(1). Сосредоточенная масса: Отрицательная величина массового момента "
                   "инерции вокруг Z.\n",
                   text);
    mass->MassI3 = 0.0f;
    text = Listing([&](std::FILE* f) { return mass->CheckModel(f, 2); }, &passed);
    EXPECT_TEXT_EQ("", text);
    EXPECT_TRUE(passed);

    // At a node the placement passes and the values name the node.
    auto* atNode = new TMass();
    atNode->MassI1 = -2.0f;
    // The last section passes the mass to node 2. No degrees of freedom are attached there, yet
    // only the negative moment is reported, and the message names the node instead of the run.
    run->GetSection(2)->AttachElement(atNode);
    ASSERT_NE(atNode->GetNode(), nullptr);
    text = Listing([&](std::FILE* f) { return atNode->CheckModel(f, 2); }, &passed);
    EXPECT_TEXT_EQ("[Ошибка] Узел №2. Сосредоточенная масса: Отрицательная величина массового момента инерции "
                   "вокруг X.\n",
                   text);
    EXPECT_FALSE(passed);
    EXPECT_TRUE(TMass().CheckModel(nullptr, 2));
}

TEST_F(PointElementsTest, ElementsAtANode)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f}, {0}, 1, 2);
    TSection* end = run->GetSection(1);
    auto* stress = new TAddStress();
    auto* dof = new TDynLib();
    auto* spring = new TRastag();
    // All three go to the same end section and so to the same node, where the stresses and the
    // degrees of freedom are allowed but the cold spring is not.
    for (TElement* element : std::initializer_list<TElement*>{stress, dof, spring})
        end->AttachElement(element);
    ASSERT_NE(spring->GetNode(), nullptr);
    CheckErrorCount = 0;
    bool passed = false;
    EXPECT_EQ(Listing([&](std::FILE* f) { return stress->CheckModel(f, 2); }, &passed), "");
    EXPECT_TRUE(passed);
    EXPECT_EQ(Listing([&](std::FILE* f) { return dof->CheckModel(f, 2); }, &passed), "");
    EXPECT_TRUE(passed);
    // A cold spring at a run's end is reported, not refused in silence.
    EXPECT_TEXT_EQ("[Ошибка] Узел №2. Монтажный натяг: задан в узле.\n",
                   Listing([&](std::FILE* f) { return spring->CheckModel(f, 2); }, &passed));
    EXPECT_FALSE(passed);
    // The counter is zeroed once for all three checks, so 1 also shows that the first two reported
    // nothing.
    EXPECT_EQ(CheckErrorCount, 1);
}

TEST_F(PointElementsTest, CapChecks)
{
    // Adds a minimal run of two sections between two nodes, numbered after its start node. The two
    // calls below make node 2 common to both runs and leave node 3 at the end of one.
    auto addRun = [&](std::int32_t start, std::int32_t end) {
        auto* run = new TSuperElement(pipeline.get());
        run->SetNumber(start);
        run->SetStartNode(start);
        run->SetEndNode(end);
        run->AddSection(new TSection(run));
        run->AddSection(new TSection(run));
        pipeline->AppendRun(run);
    };
    addRun(1, 2);
    addRun(2, 3);
    TCap cap;
    CheckErrorCount = CheckWarningCount = 0;
    bool passed = true;
    std::string text = Listing([&](std::FILE* f) { return cap.CheckModel(f, 0); }, &passed);
    EXPECT_TEXT_EQ("[Ошибка]. Крышка: Задана не в узле.\n", text);
    EXPECT_FALSE(passed);
    EXPECT_EQ(CheckErrorCount, 1);

    struct TCase {
        std::int32_t node;
        const char* expected;
    };
    // A cap where two runs meet is doubtful and gives a warning; at the free end, node 3, it is
    // expected and the listing stays empty.
    const TCase cases[] = {
        {2, "[Предупреждение] Узел №2. Проверьте задание днища / крышки.\n"},
        {3, ""},
    };
    for (const TCase& c : cases) {
        TNode* node = pipeline->GetOrCreateNode(c.node);
        cap.AttachToNode(node);
        CheckWarningCount = 0;
        text = Listing([&](std::FILE* f) { return cap.CheckModel(f, 0); }, &passed);
        EXPECT_TEXT_EQ(c.expected, text);
        // A warning does not fail the check: the answer is true for both nodes, and only
        // CheckWarningCount tells them apart.
        EXPECT_TRUE(passed);
        EXPECT_EQ(CheckWarningCount, c.expected[0] != '\0' ? 1 : 0);
    }
}

// The cap, the tee, the nozzle and the joint draw in their entries of the
// colour options: the bodies' table with the flag set, the lines' without.
TEST(ElementColours, EachAnswersItsEntryOfTheTablesAsTheyStand)
{
    // The tables are global and used by other code in the same process, so copies are kept to
    // restore them after each row.
    std::uint32_t saved3D[ElementColorCount], saved2D[ElementColorCount];
    std::memcpy(saved3D, Colors3D, sizeof saved3D);
    std::memcpy(saved2D, Colors2D, sizeof saved2D);
    const struct {
        std::unique_ptr<TElement> Element;
        int Entry;
    } rows[] = {
        {std::make_unique<TCap>(), ColorCap},
        {std::make_unique<TTroinik>(), ColorTrn},
        {std::make_unique<TVessel>(), ColorVessel},
        {std::make_unique<TFlanc>(), ColorFlanc},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Element->GetKindCode());
        // Holds only while the live tables still equal the defaults, so no earlier test in the
        // process may leave them changed.
        EXPECT_EQ(ColorToVector(DefaultColors3D[row.Entry]), row.Element->GetDisplayColor(true));
        EXPECT_EQ(ColorToVector(DefaultColors2D[row.Entry]), row.Element->GetDisplayColor(false));
        // Writing a new colour and asking the same object again shows that it is looked up on each
        // call and not stored in the element. The two values differ so that a mix-up of the 3D and
        // 2D tables would show.
        Colors3D[row.Entry] = 0x102030;
        Colors2D[row.Entry] = 0x405060;
        EXPECT_EQ(ColorToVector(0x102030), row.Element->GetDisplayColor(true));
        EXPECT_EQ(ColorToVector(0x405060), row.Element->GetDisplayColor(false));
        // Restoring inside the loop lets each row begin from the tables as they were found.
        std::memcpy(Colors3D, saved3D, sizeof saved3D);
        std::memcpy(Colors2D, saved2D, sizeof saved2D);
    }
}
