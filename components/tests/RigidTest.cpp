/*
 * Sends a rigid element through each form in which it is stored or edited, and checks that its
 * outer diameter Diso, the common segment values and the soil of its section come back. The binary
 * forms place Diso after the segment part; the text form consists of named lines closed by END and
 * may include soil belonging to the section. Most tests fill a source, write it, read it into a
 * second element and compare fields or whole byte images. The editing tests follow a template that
 * takes values, drops those that differ and records undo entries before anything changes. Two
 * globals, CurrentPipeline and CheckErrorCount, are shared with the code under test and must be
 * set or reset around the calls that use them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "ElementFactory.h"
#include "Ground.h"
#include "Rigid.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
namespace fs = std::filesystem;

// Returns the element's byte image, so two elements can be compared whole, including fields that
// no test names. The cursor check ties the declared size to the number of bytes written.
std::vector<char> SaveBuffer(const TElement& element)
{
    std::vector<char> bytes(static_cast<std::size_t>(element.GetDataSize()));
    char* cursor = bytes.data();
    element.SaveToBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    return bytes;
}

// Compares bits because the pattern is a NaN as a float, and an ordinary == would be false even
// for a value that is not given.
bool IsNotGiven(const float& value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0x7FFFFFFF;
}

std::string FileText(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Takes the first soil in the section's list, or null when there is none. The soil still belongs
// to the section, so callers must not delete it.
TGround* SoilOf(const TSection* section)
{
    for (TElement* element : section->Elements)
        if (auto* soil = dynamic_cast<TGround*>(element))
            return soil;
    return nullptr;
}

// GrnO, GrnZ and GrnB get 1, 2 and 3 so that a mixed-up order shows. GrnExist is left as a new
// soil has it.
void FillSoil(TGround& soil)
{
    soil.H1 = 1200.0f;
    soil.H2 = 1500.0f;
    soil.B = 800.0f;
    soil.KP = 2;
    soil.KPH = 150.0f;
    soil.GrnO = 1;
    soil.GrnZ = 2;
    soil.GrnB = 3;
}

// Includes GrnExist, which FillSoil does not set, so a soil built by the reader must end with the
// same flag as a newly made one. Floats are compared with a small tolerance because they pass
// through decimal text.
void ExpectSameSoil(const TGround& expected, const TGround& actual)
{
    EXPECT_EQ(expected.GrnExist, actual.GrnExist);
    EXPECT_FLOAT_EQ(expected.H1, actual.H1);
    EXPECT_FLOAT_EQ(expected.H2, actual.H2);
    EXPECT_FLOAT_EQ(expected.B, actual.B);
    EXPECT_EQ(expected.KP, actual.KP);
    EXPECT_FLOAT_EQ(expected.KPH, actual.KPH);
    EXPECT_EQ(expected.GrnO, actual.GrnO);
    EXPECT_EQ(expected.GrnZ, actual.GrnZ);
    EXPECT_EQ(expected.GrnB, actual.GrnB);
}
} // namespace

class RigidTest : public ComponentTest {
protected:
    // A run of two legs with a rigid element on each; the first one returned.
    TRigid* RigidRun(TSuperElement*& run)
    {
        // The two segments go on sections 0 and 1. Relinking comes after both assignments, since
        // Segment is set directly.
        run = MakeRun({0.0f, 0.0f, 0.0f}, {});
        auto* first = new TRigid();
        run->GetSection(0)->Segment = first;
        run->GetSection(1)->Segment = new TRigid();
        for (int i = 0; i < 2; ++i)
            run->GetSection(i)->RelinkElements();
        return first;
    }
};

TEST_F(RigidTest, KindCloneAndDiameters)
{
    TRigid rigid;
    EXPECT_EQ(rigid.GetKindCode(), 107);
    EXPECT_EQ(rigid.Diso, 0.0f);
    EXPECT_FALSE(rigid.IsUndefined());
    rigid.Diso = 325.0f;
    rigid.Tmount = 5.0f;
    // Diso answers as the insulated diameter only; the plain diameter stays 0 even when Diso is
    // set.
    EXPECT_FLOAT_EQ(rigid.GetInsulatedDiameter(), 325.0f);
    EXPECT_EQ(rigid.GetDiameter(), 0.0f);
    // The clone takes over Diso but not the common values: Tmount is 5 in the source and 20 in the
    // copy.
    std::unique_ptr<TElement> clone(rigid.Clone());
    auto* copy = dynamic_cast<TRigid*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->Diso, 325.0f);
    EXPECT_FLOAT_EQ(copy->Tmount, 20.0f); // the common part of a new segment
    std::unique_ptr<TElement> made(CreateElementOfKind(107, nullptr));
    EXPECT_NE(dynamic_cast<TRigid*>(made.get()), nullptr);
}

TEST_F(RigidTest, ProjectRecordPerRelease)
{
    // Expected record layout for one release. segmentPart says whether the common segment values
    // are stored, jacket whether the 4 bytes of Diso are. The cases sit on both sides of each
    // change: nothing at 201211, Diso alone from 201212 to 201605, both at 201606.
    struct TCase {
        int release;
        bool segmentPart;
        bool jacket;
    };
    const TCase cases[] = {
        {200604, false, false}, {201211, false, false}, {201212, false, true}, {201605, false, true},
        {201606, true, true},   {201704, true, true},   {202110, true, true},  {202505, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.release);
        TRigid source;
        source.Diso = 530.25f;
        source.Tmount = -12.0f;
        source.Loads[0].P = 1.6f;

        // Stays empty when the release has no segment part, so the expected size is 0 at 201211, 4
        // at 201605, and the segment's size plus 4 at 201606.
        TScratchFile segmentOnly;
        if (c.segmentPart)
            source.TSegment::WriteToStream(segmentOnly.File, c.release);
        TScratchFile file;
        source.WriteToStream(file.File, c.release);
        EXPECT_EQ(file.Size(), segmentOnly.Size() + (c.jacket ? 4 : 0));
        file.Rewind();

        TRigid read;
        // A value that is neither the default nor the source's. If the release does not store
        // Diso, the reader must leave this 7 alone rather than reset it.
        read.Diso = 7.0f;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.release));
        EXPECT_EQ(std::ftell(file.File), file.Size());
        EXPECT_FLOAT_EQ(read.Diso, c.jacket ? 530.25f : 7.0f);
        // Without a stored segment part the element keeps what it was constructed with, 20 here
        // and 0 for the load below.
        EXPECT_FLOAT_EQ(read.Tmount, c.segmentPart ? -12.0f : 20.0f);
        EXPECT_FLOAT_EQ(read.Loads[0].P, c.segmentPart ? 1.6f : 0.0f);
        // Byte equality is asked of 202505 alone; the older releases are held to the three fields
        // above.
        if (c.release == 202505) {
            EXPECT_EQ(SaveBuffer(read), SaveBuffer(source));
        }

        // A record cut short is refused.
        if (file.Size() > 0) {
            // One missing byte is enough to break the last field. Releases with an empty record
            // are left out, since they have no byte to remove and reading them succeeds.
            std::vector<char> bytes = file.Bytes();
            bytes.pop_back();
            file.SetBytes(bytes);
            TRigid cut;
            EXPECT_FALSE(cut.ReadFromStream(file.File, c.release));
        }
    }
}

TEST_F(RigidTest, BufferCarriesTheJacketAfterTheSegment)
{
    UsePipeline(1, 2);
    TRigid source;
    source.Diso = 219.0f;
    source.RhoIso = 0.3f;
    source.Loads[1].Tx = -40.0f;
    // The sum is 716 bytes. The 2 * 144 term matches the two variants requested above, and the
    // final 4 bytes are Diso, which the tail check reads.
    EXPECT_EQ(source.GetDataSize(), 268 + 152 + 4 + 2 * 144 + 4);
    const std::vector<char> bytes = SaveBuffer(source);
    float tail;
    std::memcpy(&tail, bytes.data() + bytes.size() - 4, 4);
    EXPECT_FLOAT_EQ(tail, 219.0f);
    TRigid loaded;
    const char* cursor = bytes.data();
    loaded.LoadFromBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    EXPECT_FLOAT_EQ(loaded.Diso, 219.0f);
    EXPECT_FLOAT_EQ(loaded.Loads[1].Tx, -40.0f);
    // Saving the loaded element again must give the same bytes, which also covers fields without
    // an assertion of their own.
    EXPECT_EQ(SaveBuffer(loaded), bytes);
}

TEST_F(RigidTest, DataFileBlockReadsBack)
{
    TSuperElement* run = nullptr;
    TRigid* rigid = RigidRun(run);
    rigid->Diso = 426.75f;
    rigid->Tmount = -5.0f;
    TScratchFile file;
    rigid->WriteDatRecords(file.File, 1);
    const std::string block = FileText(file);
    // rfind with position 0 can match only at the very start, so this tests the prefix: the header
    // line, then DISO as the first value.
    EXPECT_EQ(block.rfind("RIGID,0,1\nDISO,426.75\n", 0), 0u) << block;
    ASSERT_GE(block.size(), 4u);
    EXPECT_EQ(block.substr(block.size() - 4), "END\n");

    TSuperElement* other = nullptr;
    TRigid* read = RigidRun(other);
    TScratchFile lines;
    // The header line is cut off because ReadDatRecords begins with the lines after it.
    lines.SetBytes(std::vector<char>(block.begin() + static_cast<std::ptrdiff_t>(block.find('\n') + 1), block.end()));
    ASSERT_TRUE(read->ReadDatRecords(lines.File));
    EXPECT_FLOAT_EQ(read->Diso, 426.75f);
    EXPECT_EQ(SoilOf(other->GetSection(0)), nullptr);

    // Without END the block is not complete.
    TScratchFile open;
    // The value is stored as its line is read, so Diso becomes 1.25 although the call returns
    // false for want of END. A false result does not mean the element is unchanged.
    open.SetBytes({'D', 'I', 'S', 'O', ',', '1', '.', '2', '5', '\n'});
    EXPECT_FALSE(read->ReadDatRecords(open.File));
    EXPECT_FLOAT_EQ(read->Diso, 1.25f);
    EXPECT_FALSE(read->ReadDatRecords(nullptr));
}

// The common records carry the soil of the start section; the rigid
// element's reader takes them back instead of refusing its own file.
TEST_F(RigidTest, SoilLinesReadBackIntoTheStartSection)
{
    for (int norm : {1, 202}) {
        SCOPED_TRACE(norm);
        // Runs from the previous pass are dropped before UsePipeline switches the norm, so none is
        // carried into the new setup.
        runs.clear();
        UsePipeline(norm, 2);
        TSuperElement* run = nullptr;
        TRigid* rigid = RigidRun(run);
        auto* soil = new TGround();
        FillSoil(*soil);
        run->GetSection(0)->AttachElement(soil);
        // Set on the second variant, so the reader must also put values into the right entry of
        // Loads.
        rigid->Loads[1].Nm = 0.55f;
        TScratchFile file;
        rigid->WriteDatRecords(file.File, 1);
        const std::string block = FileText(file);
        // Guards the rest of the test: if the writer produced no soil lines, reading back would
        // prove nothing about them.
        ASSERT_NE(block.find("H_tr,"), std::string::npos) << block;

        TSuperElement* other = nullptr;
        TRigid* read = RigidRun(other);
        TScratchFile lines;
        lines.SetBytes(
            std::vector<char>(block.begin() + static_cast<std::ptrdiff_t>(block.find('\n') + 1), block.end()));
        ASSERT_TRUE(read->ReadDatRecords(lines.File));
        const TGround* back = SoilOf(other->GetSection(0));
        ASSERT_NE(back, nullptr);
        ExpectSameSoil(*soil, *back);
        EXPECT_FLOAT_EQ(read->Loads[1].Nm, 0.55f);
        // Several lines describe one soil, and the reader must gather them in a single element
        // rather than attach one per line.
        EXPECT_EQ(other->GetSection(0)->Elements.GetCount(), 1);
    }
}

TEST_F(RigidTest, StraySoilLinesAreRefused)
{
    TSuperElement* run = nullptr;
    TRigid* rigid = RigidRun(run);
    for (const char* line : {"NM,0.5\n", "H_TR,1,2\n", "B_TR,3,\n", "TYPEKP,1,\n", "H_KP,5,\n", "NGRN,1,2,3,\n"}) {
        SCOPED_TRACE(line);
        TScratchFile file;
        // END completes the block, so the error has to come from the line itself and not from a
        // missing terminator.
        const std::string text = std::string(line) + "END\n";
        file.SetBytes(std::vector<char>(text.begin(), text.end()));
        EXPECT_THROW_TEXT(rigid->ReadDatRecords(file.File), "Ошибка в дат-файле");
    }
    // A refused line must not leave a half-filled soil behind in the section.
    EXPECT_EQ(SoilOf(run->GetSection(0)), nullptr);

    // A rigid element on no run has no place for soil.
    TRigid loose;
    TScratchFile file;
    const std::string text = "GROUND,1,\nEND\n";
    file.SetBytes(std::vector<char>(text.begin(), text.end()));
    EXPECT_THROW_TEXT(loose.ReadDatRecords(file.File), "Ошибка в дат-файле");
}

TEST_F(RigidTest, WholeDataFileWithSoilReadsBack)
{
    // The process number keeps test processes running at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("kestrune-rigid-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "rigid.dat").string();

    auto* run = new TSuperElement(pipeline.get());
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    for (int i = 0; i < 3; ++i) {
        auto* section = new TSection(run);
        // The first section has a zero increment and the next two advance 1000 along the second
        // axis, giving two legs for the two rigid elements.
        section->Increment = i == 0 ? CVector3D() : CVector3D(0.0f, 1000.0f, 0.0f);
        run->AddSection(section);
    }
    auto* rigid = new TRigid();
    rigid->Diso = 720.5f;
    run->GetSection(0)->Segment = rigid;
    run->GetSection(1)->Segment = new TRigid();
    for (int i = 0; i < 2; ++i)
        run->GetSection(i)->RelinkElements();
    auto* soil = new TGround();
    FillSoil(*soil);
    run->GetSection(0)->AttachElement(soil);
    // The file is written from the pipeline's own runs, so this run has to be added to it and not
    // merely built for it.
    pipeline->AppendRun(run);
    ASSERT_TRUE(pipeline->WriteDatFileByName(path.c_str(), 1));

    TPipeline loaded(pipeline->NormCode);
    // The global points at the new pipeline while its file is read. It is put back before the
    // first assertion that could leave the test, because loaded is a local and the pointer would
    // otherwise outlive it. The directory is removed at the same point, so a failed read does not
    // leave it behind.
    CurrentPipeline = &loaded;
    std::vector<std::string> warnings;
    const bool read = loaded.ReadDatFile(path.c_str(), &warnings);
    CurrentPipeline = pipeline.get();
    fs::remove_all(dir);
    ASSERT_TRUE(read);
    const TSuperElement* back = loaded.FindRun(1);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetSectionCount(), 3);
    const auto* backRigid = dynamic_cast<const TRigid*>(back->GetSection(0)->Segment);
    ASSERT_NE(backRigid, nullptr);
    EXPECT_FLOAT_EQ(backRigid->Diso, 720.5f);
    const TGround* backSoil = SoilOf(back->GetSection(0));
    ASSERT_NE(backSoil, nullptr);
    ExpectSameSoil(*soil, *backSoil);
    EXPECT_NE(dynamic_cast<const TRigid*>(back->GetSection(1)->Segment), nullptr);
}

TEST_F(RigidTest, MultipleSelectionOfTheJacket)
{
    TRigid templ, a, b;
    templ.SetUndefined();
    EXPECT_TRUE(templ.IsUndefined());
    EXPECT_TRUE(IsNotGiven(templ.Tmount)); // the segment part goes too
    // Not given matches nothing.
    EXPECT_FALSE(templ.MatchesGiven(&a));
    EXPECT_FALSE(a.MatchesGiven(&templ));

    a.Diso = 100.0f;
    b.Diso = 200.0f;
    templ.AssignGiven(&a);
    EXPECT_FLOAT_EQ(templ.Diso, 100.0f);
    EXPECT_TRUE(templ.MatchesGiven(&a));
    EXPECT_FALSE(templ.IsUndefined());
    templ.MarkDifferences(&a);
    EXPECT_FLOAT_EQ(templ.Diso, 100.0f);

    TUndoRecord undo;
    // Applying only records: b.Diso is still 200 afterwards, and AssignGiven then sets it to 100.
    // The entry points at the field inside b and holds -1 as its flags although 63 was passed. A
    // second call returns false because nothing differs any more.
    EXPECT_TRUE(b.ApplyGiven(&templ, &undo, 63));
    ASSERT_EQ(undo.GetEntryCount(), 1);
    EXPECT_EQ(undo.GetEntries().First()->object, &b.Diso);
    EXPECT_EQ(undo.GetEntries().First()->updateFlags, -1);
    EXPECT_FLOAT_EQ(b.Diso, 200.0f);
    b.AssignGiven(&templ);
    EXPECT_FLOAT_EQ(b.Diso, 100.0f);
    EXPECT_FALSE(b.ApplyGiven(&templ, &undo, 63));

    b.Diso = 300.0f;
    // 100 against 300 turns the template's Diso into not given. Such a value proposes no change
    // and AssignGiven must skip it, otherwise the NaN would be copied over the 100 in a.
    templ.MarkDifferences(&b);
    EXPECT_TRUE(IsNotGiven(templ.Diso));
    EXPECT_FALSE(a.ApplyGiven(&templ, &undo, 63));
    a.AssignGiven(&templ);
    EXPECT_FLOAT_EQ(a.Diso, 100.0f);

    // Another segment kind gives and takes nothing.
    TKindSegment pipe(101);
    EXPECT_FALSE(a.MatchesGiven(&pipe));
    EXPECT_FALSE(a.ApplyGiven(&pipe, &undo, 63));
    a.AssignGiven(&pipe);
    EXPECT_FLOAT_EQ(a.Diso, 100.0f);
}

TEST_F(RigidTest, CheckIsTheCommonOne)
{
    TSuperElement* run = nullptr;
    TRigid* rigid = RigidRun(run);
    // A plain segment with the same kind code on a run of the same shape serves as the reference
    // for the common check.
    auto* plain = new TKindSegment(107);
    TSuperElement* twin = MakeRun({0.0f, 0.0f, 0.0f}, {});
    twin->GetSection(0)->Segment = plain;
    twin->GetSection(0)->RelinkElements();
    TScratchFile a, b;
    CheckErrorCount = 0;
    const bool rigidPassed = rigid->CheckModel(a.File, 1);
    const int rigidErrors = CheckErrorCount;
    CheckErrorCount = 0;
    // The qualified name bypasses virtual dispatch and runs the base check directly. Result, error
    // count and text must all equal those of the rigid element, so a check added to TRigid that
    // reports anything here would fail this test.
    const bool plainPassed = plain->TSegment::CheckModel(b.File, 1);
    EXPECT_EQ(rigidPassed, plainPassed);
    EXPECT_EQ(rigidErrors, CheckErrorCount);
    EXPECT_EQ(FileText(a), FileText(b));
    EXPECT_EQ(FileText(a).find("начале участка"), std::string::npos);
}
