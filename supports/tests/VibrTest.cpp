/*
 * Exercises three related vibration classes: a list of harmonics with a description, a load
 * element that refers to such a list by number, and a measurement element that holds points. Test
 * objects are built in memory, passed through a project stream, a buffer image or the text data
 * file, and then compared with a second object or with literal text. Binary layouts are pinned by
 * exact byte sizes, and several tests feed damaged input to check that the target keeps its
 * earlier contents. The fixture's pipeline holds the shared lists of modes and actions. Reading
 * back from the same scratch file needs a rewind or a fresh Set first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DynLoadValues.h"
#include "QuantityInfo.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "Vibr.h"
#include "VibrAffect.h"
#include "VibrMeterage.h"

namespace {
// Phase in radians, as the objects and binary records hold it; the text data file shows the same
// angle as 90 degrees.
constexpr float HalfPi = 1.5707963267948966f;

// Init runs before the description and harmonics are filled in. The description may be null, which
// several tests use for an action without a name. Harmonics keep the order in which they are
// given.
TVibrAffect MakeAction(const char* description, std::vector<TVibrHarmonic> harmonics)
{
    TVibrAffect action;
    action.Init();
    action.SetName(description);
    for (const TVibrHarmonic& h : harmonics)
        action.AppendHarmonic(h);
    return action;
}

// Values are compared exactly, which suits binary copies; text round trips go through degrees and
// decimal digits and use a tolerance instead. A count mismatch ends this helper before the loop
// can index past the shorter list, but the calling test goes on.
void ExpectSameHarmonics(const TVibrAffect& a, const TVibrAffect& b)
{
    ASSERT_EQ(a.GetHarmonicCount(), b.GetHarmonicCount());
    for (std::size_t i = 0; i < a.GetHarmonics().size(); ++i) {
        EXPECT_EQ(a.GetHarmonics()[i].Amplitude, b.GetHarmonics()[i].Amplitude);
        EXPECT_EQ(a.GetHarmonics()[i].Frequency, b.GetHarmonics()[i].Frequency);
        EXPECT_EQ(a.GetHarmonics()[i].Phase, b.GetHarmonics()[i].Phase);
    }
}

// Everything but the id and unit group stays zero, so the tests that use this select behaviour by
// id alone.
TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo q{};
    q.id = id;
    q.unitGroup = -1;
    return q;
}

// Gives the four bytes in the machine's own order, for building damaged records by hand. The
// explicit length keeps zero bytes: Int32Bytes(0) is a string of four characters, not an empty
// one.
std::string Int32Bytes(std::int32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}
} // namespace

class VibrTest : public SupportFixture {
protected:
    // Sections 0, 1, elbow middle ~1 (-2), 2, 3 along X then Y.
    TSuperElement* MakeBentRun()
    {
        TSuperElement* run = MakeRun(3);
        // Section 2 is turned to run along Y before the elbow goes in, because the corner has to
        // exist at section 1 first. The elbow's middle section then gets the number ~1, which is
        // -2.
        run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
        run->InsertElbow(1, 200.0f, nullptr);
        return run;
    }

    // Returns the whole text written by the element, so a test can compare the header, the fields
    // and END in one literal.
    std::string DatRecords(TElement& element)
    {
        TScratch file;
        element.WriteDatRecords(file.File, 4);
        return file.Text();
    }
};

// --- the action ----------------------------------------------------------------------

TEST_F(VibrTest, ActionProjectRecordRoundTrips)
{
    const TVibrAffect action = MakeAction("насос", {{2.0f, 50.0f, HalfPi}, {0.5f, 100.0f, 0.0f}});
    TScratch file;
    action.WriteToStream(file.File, 202505);
    // The record is the harmonic count, the description length, the description bytes, then 12
    // bytes for each harmonic: three floats, twice, make the 24.
    EXPECT_EQ(4 + 4 + 5 + 24, file.Size()); // "насос" is 5 bytes in CP1251
    // Writing leaves the position at the end of the file, and the reader starts from the current
    // position.
    file.Rewind();
    TVibrAffect read;
    EXPECT_TRUE(read.ReadFromStream(file.File, 202505));
    EXPECT_TEXT_EQ("насос", read.GetName());
    ExpectSameHarmonics(action, read);
    EXPECT_TRUE(read.Equals(action));
}

// Readers of releases up to 200501 take no description: one must not be
// written there, or the harmonics would be read from the wrong place.
TEST_F(VibrTest, ActionRecordOfAnOldReleaseLeavesTheDescriptionOut)
{
    const TVibrAffect action = MakeAction("описание", {{3.0f, 25.0f, 1.0f}});
    TScratch file;
    action.WriteToStream(file.File, 200409);
    // Just the count and one harmonic of 12 bytes: the length field is left out together with the
    // text, not written as zero.
    EXPECT_EQ(4 + 12, file.Size());
    file.Rewind();
    TVibrAffect read;
    EXPECT_TRUE(read.ReadFromStream(file.File, 200409));
    EXPECT_EQ(nullptr, read.GetName());
    ExpectSameHarmonics(action, read);
}

// A refused record must throw and leave the target equal to what it was, so a reader has to check
// and collect everything before it changes the action.
TEST_F(VibrTest, BadActionRecordsAreRefusedAndKeepTheAction)
{
    const TVibrAffect original = MakeAction("прежнее", {{1.0f, 2.0f, 3.0f}});
    TScratch good;
    MakeAction("новое", {{4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}}).WriteToStream(good.File, 202505);
    const std::string bytes = good.Text();

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The good record is 4 + 4 + 5 + 24 = 37 bytes, so cutting 5 ends it inside the second
    // harmonic. A count of 1 << 30 at 12 bytes each is exactly 3 * 2^32, which wraps to 0 in
    // 32-bit arithmetic; the size check must therefore use a wider type or divide. The negative
    // values must be caught before they are turned into an unsigned size.
    const Case cases[] = {
        {"truncated harmonics", bytes.substr(0, bytes.size() - 5)},
        {"count beyond the file", Int32Bytes(1 << 30) + Int32Bytes(0)},
        {"negative count", Int32Bytes(-1) + Int32Bytes(0)},
        {"description beyond the file", Int32Bytes(0) + Int32Bytes(1000) + "ab"},
        {"negative description length", Int32Bytes(0) + Int32Bytes(-4)},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScratch file;
        file.Set(c.bytes);
        // A fresh copy for each case, so that damage done by one record cannot show up as a
        // failure of the next.
        TVibrAffect action = original;
        EXPECT_THROW_TEXT(action.ReadFromStream(file.File, 202505), "Ошибка при чтении файла!");
        EXPECT_TRUE(action.Equals(original));
    }
}

TEST_F(VibrTest, ActionBufferImageHoldsDescriptionAndHarmonics)
{
    const TVibrAffect action = MakeAction("0123456789", {{1.0f, 10.0f, 0.5f}, {2.0f, 20.0f, -0.5f}});
    // 4 for the count, 4 for the description length, 10 characters and two harmonics of 12 bytes.
    ASSERT_EQ(42, action.GetDataSize());
    std::vector<char> memory(static_cast<std::size_t>(action.GetDataSize()));
    char* out = memory.data();
    // The cursor is taken by reference and moved past the image, so ending exactly at the end of
    // memory shows that GetDataSize agrees with what is written.
    action.SaveToBuffer(out);
    EXPECT_EQ(memory.data() + memory.size(), out);

    TVibrAffect read;
    const char* in = memory.data();
    read.LoadFromBuffer(in, memory.size());
    EXPECT_EQ(memory.data() + memory.size(), in);
    EXPECT_TEXT_EQ("0123456789", read.GetName());
    ExpectSameHarmonics(action, read);

    // One byte short: refused, nothing changed, cursor where it was.
    TVibrAffect kept = MakeAction("старое", {});
    const char* at = memory.data();
    EXPECT_THROW_TEXT(kept.LoadFromBuffer(at, memory.size() - 1), "Не достаточная длина буфера");
    EXPECT_EQ(memory.data(), at);
    EXPECT_TEXT_EQ("старое", kept.GetName());
    EXPECT_EQ(0, kept.GetHarmonicCount());
}

TEST_F(VibrTest, ActionsAreEqualByHarmonicsAndDescription)
{
    const TVibrAffect a = MakeAction("X", {{1.0f, 2.0f, 3.0f}});
    EXPECT_TRUE(a.Equals(MakeAction("X", {{1.0f, 2.0f, 3.0f}})));
    EXPECT_TRUE(a.Differs(MakeAction("Y", {{1.0f, 2.0f, 3.0f}})));
    EXPECT_TRUE(a.Differs(MakeAction("X", {{1.0f, 2.0f, 3.5f}})));
    // A repeated harmonic is not folded into one: the lists differ in length, so the actions
    // differ.
    EXPECT_TRUE(a.Differs(MakeAction("X", {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}})));
    // No description and an empty one are alike.
    EXPECT_TRUE(MakeAction(nullptr, {}).Equals(MakeAction("", {})));

    pipeline.VibrAffects.Append(new TVibrAffect(MakeAction("Y", {})));
    pipeline.VibrAffects.Append(new TVibrAffect(a));
    // The result is a zero-based index: "Y" was appended first, so the match stands at 1, and -1
    // means that no action is equal. In the data file the same actions are numbered from 1.
    EXPECT_EQ(1, FindEqualVibrAffect(pipeline, a));
    EXPECT_EQ(-1, FindEqualVibrAffect(pipeline, MakeAction("Z", {})));
}

// --- data file ------------------------------------------------------------------------

TEST_F(VibrTest, DataFileRecordsOfModesAndActions)
{
    pipeline.VibrModes.Append(2);
    pipeline.VibrModes.Append(5);
    pipeline.VibrAffects.Append(new TVibrAffect(MakeAction("a", {{1.5f, 50.0f, HalfPi}})));
    pipeline.VibrAffects.Append(new TVibrAffect(MakeAction("b", {})));
    TScratch file;
    WriteVibrAffects(pipeline, file.File);
    // The mode header carries the number of modes, and each action header carries its number from
    // 1 and its harmonic count. The phase is turned from radians to degrees, so HalfPi becomes 90.
    // An action without harmonics still gets a header and END, which keeps the numbers of later
    // actions in step with the list. The descriptions "a" and "b" are not written.
    EXPECT_EQ("FREQ_FOR_VIBR,2,\nFreq,2\nFreq,5\nEND\n"
              "VIBR,1,1\n1.5,50,90\nEND\n"
              "VIBR,2,0\nEND\n",
              file.Text());
}

TEST_F(VibrTest, NoModesWriteNoModeBlock)
{
    pipeline.VibrAffects.Append(new TVibrAffect(MakeAction(nullptr, {{1.0f, 1.0f, 0.0f}})));
    TScratch file;
    WriteVibrAffects(pipeline, file.File);
    // With an empty mode list even the FREQ_FOR_VIBR header and its END are left out.
    EXPECT_EQ("VIBR,1,1\n1,1,0\nEND\n", file.Text());
}

TEST_F(VibrTest, HarmonicsReadBackWithThePhaseInRadians)
{
    TScratch file;
    // The VIBR header is not part of this text: the reader gets the count, 3, as an argument and
    // takes that many rows, whatever they hold. The closing word is accepted in lower case.
    file.Set("1.5,50,90\n2\n* not a comment here\nend\n");
    ASSERT_TRUE(ReadDatVibrAffect(pipeline, 3, file.File));
    ASSERT_EQ(1, pipeline.VibrAffects.GetCount());
    const TVibrAffect* action = pipeline.VibrAffects.First();
    ASSERT_EQ(3, action->GetHarmonicCount());
    EXPECT_FLOAT_EQ(1.5f, action->GetHarmonics()[0].Amplitude);
    EXPECT_FLOAT_EQ(50.0f, action->GetHarmonics()[0].Frequency);
    EXPECT_NEAR(HalfPi, action->GetHarmonics()[0].Phase, 1e-6);
    // Missing fields read as 0; a comment inside the block is a row.
    EXPECT_FLOAT_EQ(2.0f, action->GetHarmonics()[1].Amplitude);
    EXPECT_EQ(0.0f, action->GetHarmonics()[1].Frequency);
    // The third row starts with an asterisk and has no number, so it still uses up one of the
    // three rows and gives an amplitude of 0.
    EXPECT_EQ(0.0f, action->GetHarmonics()[2].Amplitude);
}

// After exactly the announced number of rows the next line must be END. With a count of 1, the row
// 4,5,6 stands where END is expected; with a count of 0, END is still required, so empty text
// fails.
TEST_F(VibrTest, HarmonicBlockWithoutEndFails)
{
    struct Case {
        const char* text;
        std::int32_t count;
    };
    const Case cases[] = {
        {"1,2,3\n", 1},          // the file ends
        {"1,2,3\n4,5,6\n", 1},   // one row too many
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TScratch file;
        file.Set(c.text);
        TVibrAffect action;
        EXPECT_FALSE(action.ReadDatHarmonics(file.File, c.count));
    }
}

TEST_F(VibrTest, ModesAreAppendedUpToEnd)
{
    pipeline.VibrModes.Append(1);
    TScratch file;
    // Blank lines, comments and unknown keys are skipped, unlike in a harmonic block. Keys match
    // in either case and a space before the number is allowed. END stops the reading, so mode 8 is
    // not taken, and the mode 1 already in the list stays in front.
    file.Set("Freq,4\n\n* comment\nUNKNOWN,9\nfreq, 7\nEND\nFREQ,8\n");
    EXPECT_TRUE(ReadVibrModes(pipeline, file.File));
    EXPECT_EQ((std::vector<std::int32_t>{1, 4, 7}),
              std::vector<std::int32_t>(pipeline.VibrModes.begin(), pipeline.VibrModes.end()));

    TScratch unfinished;
    unfinished.Set("FREQ,3\n");
    // Running out of lines before END is reported as failure even though the mode row itself was
    // valid.
    EXPECT_FALSE(ReadVibrModes(pipeline, unfinished.File));
}

TEST_F(VibrTest, DataFileRoundTripOfActions)
{
    pipeline.VibrAffects.Append(new TVibrAffect(MakeAction(nullptr, {{0.25f, 12.5f, 0.3f}, {4.0f, 8.0f, -1.0f}})));
    TScratch file;
    WriteVibrAffects(pipeline, file.File);
    std::string text = file.Text();
    const std::string header = "VIBR,1,2\n";
    ASSERT_EQ(0u, text.find(header));
    // The reader expects its caller to have consumed the header line, so the header is cut off and
    // its count is passed as the argument 2 below.
    file.Set(text.substr(header.size()));
    TPipeline other;
    ASSERT_TRUE(ReadDatVibrAffect(other, 2, file.File));
    const TVibrAffect* read = other.VibrAffects.First();
    ASSERT_EQ(2, read->GetHarmonicCount());
    EXPECT_FLOAT_EQ(0.25f, read->GetHarmonics()[0].Amplitude);
    // The phase went from radians to degrees in decimal text and back, so it is compared with a
    // tolerance.
    EXPECT_NEAR(0.3f, read->GetHarmonics()[0].Phase, 1e-5);
    EXPECT_NEAR(-1.0f, read->GetHarmonics()[1].Phase, 1e-5);
}

// --- the load element ---------------------------------------------------------------------

TEST_F(VibrTest, DirectionOrBisectorByPlace)
{
    TSuperElement* run = MakeBentRun();
    // The elbow cases depend on section -2 being the elbow's middle; without this check a failed
    // insertion would lead to a null section in the table.
    ASSERT_TRUE(run->GetSection(-2) != nullptr && run->GetSection(-2)->IsElbowMiddle());

    struct Case {
        const char* what;
        TSection* section;
        bool atNode;
        std::int32_t flag;
        bool bisector;
    };
    // The bisector replaces the direction just when both conditions hold: the load stands on an
    // elbow middle and its flag is set. Everywhere else the flag is ignored and the direction
    // cosines are written.
    const Case cases[] = {
        {"elbow middle, flag 1", run->GetSection(-2), false, 1, true},
        {"elbow middle, flag 0", run->GetSection(-2), false, 0, false},
        {"ordinary section, flag 1", run->GetSection(1), false, 1, false},
        {"node, flag 1", nullptr, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVibr* load = c.atNode ? Put<TVibr>(pipeline.GetOrCreateNode(7)) : Put<TVibr>(c.section);
        load->ActionNumber = 2;
        load->DirX = 0.5f;
        load->DirZ = -1.0f;
        load->Scale = 1.5f;
        load->Bisector = c.flag;
        const std::string place = std::to_string(load->GetPlaceNumber());
        const std::string tail = c.bisector ? "BISECTOR,1\n" : "COS,0.5,0,-1\n";
        // DirY is never set here, so the direction prints as 0.5,0,-1. The block has either a
        // BISECTOR or a COS row, not both.
        EXPECT_EQ("VIBRAFFECT," + place + "\nVAL,2\nSCALE,1.5\n" + tail + "END\n", DatRecords(*load));
        if (c.atNode) {
            EXPECT_EQ("7", place);
        } else {
            // The load is taken out of the section's list before it is deleted, otherwise the
            // section would keep a pointer to freed memory.
            c.section->Elements.Remove(load);
            delete load;
        }
    }
}

TEST_F(VibrTest, LoadRecordsReadBack)
{
    TScratch file;
    // Any nonzero BISECTOR value is stored as 1, so 5 becomes 1. Keys match in either case,
    // unknown keys are skipped, and VAL,9 after END must not replace the 3.
    file.Set("* comment\n\nval,3\nSCALE,2.5\nUNKNOWN,1,2\nBISECTOR,5\nCOS,0.5,0.25\nEND\nVAL,9\n");
    TVibr load;
    // Set to a nonzero value first, so the check below can tell a field written as 0 from one left
    // untouched.
    load.DirZ = 4.0f;
    ASSERT_TRUE(load.ReadDatRecords(file.File));
    EXPECT_EQ(3, load.ActionNumber);
    EXPECT_FLOAT_EQ(2.5f, load.Scale);
    EXPECT_EQ(1, load.Bisector);
    EXPECT_FLOAT_EQ(0.5f, load.DirX);
    EXPECT_FLOAT_EQ(0.25f, load.DirY);
    EXPECT_EQ(0.0f, load.DirZ); // a missing direction field reads as 0

    TScratch zero;
    // The same load still has Bisector 1 from the block above, so this shows that an explicit 0
    // clears it.
    zero.Set("BISECTOR,0\nEND\n");
    ASSERT_TRUE(load.ReadDatRecords(zero.File));
    EXPECT_EQ(0, load.Bisector);

    TScratch unfinished;
    unfinished.Set("VAL,1\n");
    EXPECT_FALSE(load.ReadDatRecords(unfinished.File));
}

TEST_F(VibrTest, LoadDataFileRoundTrip)
{
    TVibr load;
    load.ActionNumber = 4;
    load.DirX = 0.6f;
    load.DirY = 0.8f;
    load.Scale = 0.75f;
    TScratch file;
    load.WriteDatRecords(file.File, 4);
    file.Rewind();
    TDatRecordLine header;
    // ReadDatRecords starts at the row after the header, so the header must be consumed first, and
    // its key is checked on the way.
    ASSERT_TRUE(header.ReadNext(file.File));
    EXPECT_EQ(DK_VIBRAFFECT, header.GetKey());
    TVibr read;
    ASSERT_TRUE(read.ReadDatRecords(file.File));
    EXPECT_TRUE(read.MatchesGiven(&load));
}

TEST_F(VibrTest, LoadProjectRecordByRelease)
{
    TVibr load;
    load.ActionNumber = 2;
    load.DirX = 1.0f;
    load.Scale = 3.0f;
    load.Bisector = 1;

    TScratch recent;
    load.WriteToStream(recent.File, 201911);
    // Six values of four bytes: the action number, three direction components, the scale and the
    // bisector flag.
    EXPECT_EQ(24, recent.Size());
    TVibr read;
    recent.Rewind();
    ASSERT_TRUE(read.ReadFromStream(recent.File, 201911));
    EXPECT_TRUE(read.MatchesGiven(&load));

    TScratch old;
    load.WriteToStream(old.File, 201910);
    // Release 201910 still has the shorter layout, with the number and the direction alone: 4 + 12
    // bytes.
    EXPECT_EQ(16, old.Size());
    TVibr readOld;
    old.Rewind();
    ASSERT_TRUE(readOld.ReadFromStream(old.File, 201910));
    EXPECT_EQ(2, readOld.ActionNumber);
    EXPECT_EQ(1.0f, readOld.DirX);
    // The written scale of 3 and flag of 1 have no place in the old record, so the element keeps
    // its defaults of 1 and 0.
    EXPECT_EQ(1.0f, readOld.Scale);
    EXPECT_EQ(0, readOld.Bisector);

    // A short record answers false and leaves the element as it was.
    TScratch shortFile;
    // Cuts off the last 4 of 24 bytes. The fields that are present must not be stored one by one,
    // or the number 8 would already be overwritten when the end is reached.
    shortFile.Set(recent.Text().substr(0, 20));
    TVibr kept;
    kept.ActionNumber = 8;
    EXPECT_FALSE(kept.ReadFromStream(shortFile.File, 201911));
    EXPECT_EQ(8, kept.ActionNumber);
    EXPECT_EQ(1.0f, kept.Scale);
}

TEST_F(VibrTest, LoadBufferImageAndClone)
{
    TVibr load;
    load.ActionNumber = 5;
    load.DirY = -1.0f;
    load.Scale = 2.0f;
    load.Bisector = 1;
    // Must be at least GetDataSize bytes, since SaveToBuffer gets no size to check against.
    char memory[24];
    char* out = memory;
    load.SaveToBuffer(out);
    EXPECT_EQ(memory + load.GetDataSize(), out);
    TVibr read;
    const char* in = memory;
    read.LoadFromBuffer(in);
    EXPECT_EQ(memory + 24, in);
    EXPECT_TRUE(read.MatchesGiven(&load));

    // Clone returns a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<TElement> copy(load.Clone());
    EXPECT_EQ(217, copy->GetKindCode());
    EXPECT_TRUE(copy->MatchesGiven(&load));
    EXPECT_EQ(nullptr, copy->GetSection());
}

TEST_F(VibrTest, MultipleSelectionMergesAndApplies)
{
    TVibr templ;
    templ.ActionNumber = 1;
    templ.Scale = 2.0f;
    TVibr other;
    other.ActionNumber = 1;
    other.Scale = 3.0f;
    other.Bisector = 1;
    // Fields that agree in both loads keep their value and differing ones become "not given": the
    // number stays 1, the scale (2 against 3) and the flag (0 against 1) are dropped, and DirX
    // stays given because both have 0.
    templ.MarkDifferences(&other);
    EXPECT_EQ(1, templ.ActionNumber);
    EXPECT_FALSE(IsLoadValueGiven(templ.Scale));
    EXPECT_FALSE(IsLoadValueGiven(templ.Bisector));
    EXPECT_TRUE(IsLoadValueGiven(templ.DirX));

    // The template gives the action 4 and the direction; the element differs in both.
    templ.ActionNumber = 4;
    templ.DirX = 1.0f;
    TVibr target;
    target.Scale = 7.0f;
    EXPECT_TRUE(target.IsSameClass(&templ));
    EXPECT_FALSE(target.MatchesGiven(&templ));
    TUndoRecord undo;
    // ApplyGiven records the old values and reports whether anything differs; AssignGiven makes
    // the change. This order matters, because snapshots taken after the assignment would hold the
    // new values.
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 63));
    // One entry for the number (0 against 4) and one for DirX (0 against 1). DirY and DirZ are
    // given but equal, and the scale and flag are not given.
    EXPECT_EQ(2, undo.GetEntryCount());
    EXPECT_EQ(0, target.ActionNumber); // ApplyGiven changes nothing
    target.AssignGiven(&templ);
    EXPECT_EQ(4, target.ActionNumber);
    EXPECT_EQ(1.0f, target.DirX);
    EXPECT_EQ(7.0f, target.Scale); // not given in the template
    EXPECT_EQ(0, target.Bisector);

    // The entries write back into target itself, so it must still exist when they are restored.
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_EQ(0, target.ActionNumber);
    EXPECT_EQ(0.0f, target.DirX);

    // Nothing differs: no snapshot.
    TUndoRecord none;
    // The restore above undid the template's values, so they are assigned again to make the two
    // loads agree.
    target.AssignGiven(&templ);
    EXPECT_FALSE(target.ApplyGiven(&templ, &none, 63));
    EXPECT_EQ(0, none.GetEntryCount());
}

TEST_F(VibrTest, UndefinedTouchesOnlyTheActionNumber)
{
    TVibr load;
    // A new load has action number 0 and still counts as defined, so the undefined mark is a value
    // other than 0.
    EXPECT_FALSE(load.IsUndefined());
    load.Scale = 2.0f;
    load.SetUndefined();
    EXPECT_TRUE(load.IsUndefined());
    EXPECT_EQ(2.0f, load.Scale);
    // A load without a usable action number still passes the model check.
    EXPECT_TRUE(load.CheckModel(nullptr, 0));
}

TEST_F(VibrTest, ActionNumberAsDisplayText)
{
    TVibr load;
    load.ActionNumber = 3;
    char text[32];
    for (std::uint32_t id : {QuantityVibr, QuantityVibrSource}) {
        SCOPED_TRACE(id);
        const TQuantityInfo q = Quantity(id);
        EXPECT_TEXT_EQ("№3", load.FormatValue(&q, text, sizeof text));
        EXPECT_TEXT_EQ("№3", load.GetEditFormat(&q));
        EXPECT_TRUE(load.SetValue(&q, "№12", nullptr));
        EXPECT_EQ(12, load.ActionNumber);
        // SetValue returns true even when the text is not accepted, so its result does not tell a
        // caller whether the number changed.
        EXPECT_TRUE(load.SetValue(&q, "abc", nullptr)); // not the form: unchanged
        EXPECT_EQ(12, load.ActionNumber);
        load.ActionNumber = 3;
    }
    const TQuantityInfo other = Quantity(1000);
    // A quantity the load does not know gives a null format, not an empty string.
    EXPECT_EQ(nullptr, load.GetEditFormat(&other));
}

// --- the measurement -------------------------------------------------------------------------

TEST_F(VibrTest, MeasurementRecordRoundTrips)
{
    TVibrMeterage meterage;
    meterage.SetDescription("точка 1");
    *meterage.AppendPoint() = {10.0f, 0.1f, 0.2f, 0.3f, 0.01f, 0.02f, 0.03f};
    *meterage.AppendPoint() = {20.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};

    TScratch file;
    meterage.WriteToStream(file.File, 202505);
    // Here the description length comes first and the point count after the text, the reverse of
    // the action record. Each point is seven floats, 28 bytes.
    EXPECT_EQ(4 + 7 + 4 + 56, file.Size());
    TVibrMeterage read;
    file.Rewind();
    ASSERT_TRUE(read.ReadFromStream(file.File, 200409)); // no release gate
    EXPECT_TEXT_EQ("точка 1", read.GetDescription());
    ASSERT_EQ(2, read.GetCount());
    // Comparing raw bytes works because a point is seven floats with no padding between them.
    EXPECT_EQ(0, std::memcmp(meterage.Last(), read.Last(), sizeof(TVibrPoint)));

    std::unique_ptr<TElement> copy(meterage.Clone());
    auto* clone = dynamic_cast<TVibrMeterage*>(copy.get());
    ASSERT_NE(nullptr, clone);
    ASSERT_EQ(2, clone->GetCount());
    EXPECT_NE(meterage.First(), clone->First()); // its own points
    EXPECT_EQ(0, std::memcmp(meterage.First(), clone->First(), sizeof(TVibrPoint)));

    // A copied or pasted measurement keeps its points.
    std::vector<char> memory(static_cast<std::size_t>(meterage.GetDataSize()));
    ASSERT_EQ(4u + 7u + 4u + 2u * 28u, memory.size()); // length, "точка 1", count, two points
    char* out = memory.data();
    meterage.SaveToBuffer(out);
    EXPECT_EQ(memory.data() + memory.size(), out);
    TVibrMeterage pasted;
    const char* in = memory.data();
    pasted.LoadFromBuffer(in, memory.size());
    EXPECT_EQ(memory.data() + memory.size(), in);
    EXPECT_TEXT_EQ("точка 1", pasted.GetDescription());
    ASSERT_EQ(2, pasted.GetCount());
    EXPECT_EQ(0, std::memcmp(meterage.First(), pasted.First(), sizeof(TVibrPoint)));
    EXPECT_EQ(0, std::memcmp(meterage.Last(), pasted.Last(), sizeof(TVibrPoint)));
}

TEST_F(VibrTest, BadMeasurementRecordKeepsThePoints)
{
    TVibrMeterage meterage;
    meterage.SetDescription("было");
    meterage.AppendPoint()->f = 5.0f;
    // Two points need 56 bytes and the second case supplies 28. In the third, adding anything to
    // the largest 32-bit length would overflow, so the length has to be compared with the bytes
    // that remain.
    const std::string cases[] = {
        Int32Bytes(0) + Int32Bytes(1 << 28),                         // count beyond the file
        Int32Bytes(0) + Int32Bytes(2) + std::string(28, '\0'),       // one point short
        Int32Bytes(std::numeric_limits<std::int32_t>::max()) + "x",  // description beyond the file
    };
    for (const std::string& bytes : cases) {
        TScratch file;
        file.Set(bytes);
        // The stream reader reports bad data by returning false, while the action's reader throws;
        // loading from a buffer, below, throws as well.
        EXPECT_FALSE(meterage.ReadFromStream(file.File, 202505));
        EXPECT_TEXT_EQ("было", meterage.GetDescription());
        ASSERT_EQ(1, meterage.GetCount());
        EXPECT_EQ(5.0f, meterage.First()->f);
    }

    // Announces three points, 84 bytes, but holds the bytes of two.
    const std::string image = Int32Bytes(0) + Int32Bytes(3) + std::string(56, '\0');
    const char* at = image.data();
    EXPECT_THROW_TEXT(meterage.LoadFromBuffer(at, image.size()), "Не достаточная длина буфера");
    EXPECT_EQ(1, meterage.GetCount());
}

TEST_F(VibrTest, MeasurementLabelAndState)
{
    TVibrMeterage meterage;
    const TQuantityInfo q = Quantity(QuantityVibrMeterage);
    EXPECT_TEXT_EQ("Воиброизмерение", meterage.GetEditFormat(&q));
    EXPECT_EQ(224, meterage.GetKindCode());
    // A measurement counts as undefined while it has no points.
    EXPECT_TRUE(meterage.IsUndefined());
    meterage.SetUndefined();
    EXPECT_TRUE(meterage.IsUndefined());

    TVibrMeterage other;
    other.AppendPoint()->U = 1.0f;
    other.AppendPoint()->U = 2.0f;
    // This point must be replaced, not added to: the count after copying is 2, not 3.
    meterage.AppendPoint();
    meterage.CopyPointsFrom(other);
    ASSERT_EQ(2, meterage.GetCount());
    EXPECT_EQ(2.0f, meterage.Last()->U);
    // Copying a measurement onto itself must keep its points; clearing the target before reading
    // the source would lose both.
    meterage.CopyPointsFrom(meterage);
    EXPECT_EQ(2, meterage.GetCount());
}
