/*
 * Exercises the dynamic actions listed in a pipeline (TDynAffect) and the load elements that refer
 * to them by number (TDyn). An action carries kind, unit, description and a table of time points;
 * a load carries the action's number, counted from 1, and three scales. The tests take both
 * through data-file text, release-dependent project records and memory images, then cover
 * comparison, templates with undo, displayed texts, the carry-over of old scales and a whole
 * project file. Loads that write a SCALE line need their action in the pipeline's list first,
 * because its kind decides how many scales are written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Cp1251Assert.h"
#include "DatKeyTable.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "DynLoadValues.h"
#include "QuantityInfo.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {
// Builds an action from plain values. The description may be null, which compares equal to an
// empty one. Points always take four numbers, also for kinds that use fewer, so tests can plant
// values that must not reach the file.
TDynAffect MakeAction(std::int32_t kind, std::int32_t unit, std::vector<TDynPoint> points,
                      const char* description = nullptr)
{
    TDynAffect action;
    action.Init(kind);
    action.Unit = unit;
    action.SetName(description);
    for (const TDynPoint& p : points)
        action.AppendPoint(p);
    return action;
}

// The four bytes as they lie in memory, for assembling damaged records by hand.
std::string Int32Bytes(std::int32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo q{};
    q.id = id;
    q.unitGroup = -1;
    return q;
}
} // namespace

class DynTest : public SupportFixture {
protected:
    // Lists a heap copy and returns the listed object, so a test can still change it in place, as
    // OldProjectsTakeTheActionScale does with LegacyScale. The pointer is of no use after
    // DeleteAll.
    TDynAffect* AddAction(const TDynAffect& action)
    {
        auto* listed = new TDynAffect(action);
        pipeline.DynAffects.Append(listed);
        return listed;
    }

    std::string ActionRecords()
    {
        TScratch file;
        WriteDynAffects(pipeline, file.File);
        return file.Text();
    }

    std::string LoadRecords(TDyn& load)
    {
        TScratch file;
        // The 5 matches neither the node number nor the section index used by the callers, so the
        // texts expected there show that the header takes its number from the load's place.
        load.WriteDatRecords(file.File, 5);
        return file.Text();
    }
};

// --- data file of the actions ----------------------------------------------------------

TEST_F(DynTest, ActionBlocksByKindAndUnit)
{
    struct Case {
        const char* what;
        TDynAffect action;
        const char* text;
    };
    // The file holds base units. With unit 1 pressures are multiplied by 0.0981 (2.5 becomes
    // 0.24525) and forces by 0.00981 (1000 becomes 9.81); times stay as they are. A force modulus
    // writes time and A1 only, so the planted 7s vanish. The header gives number and point count,
    // and for forces also 1 or 3 for modulus or projections.
    const Case cases[] = {
        {"pressure in MPa", MakeAction(DynPressure, 0, {{0, 0, 0, 0}, {0.5f, 2.5f, 0, 0}}),
         "DYNPRESS,1,2\n0,0\n0.5,2.5\nEND\n"},
        {"pressure in kg/cm2", MakeAction(DynPressure, 1, {{0, 0, 0, 0}, {0.5f, 2.5f, 0, 0}}),
         "DYNPRESS,1,2\n0,0\n0.5,0.24525\nEND\n"},
        {"force modulus in kg", MakeAction(DynForceModulus, 1, {{0.1f, 1000.0f, 7.0f, 7.0f}}),
         "DYNFORCE,1,1,1\n0.1,9.81\nEND\n"},
        {"force projections", MakeAction(DynForceProjections, 0, {{1.0f, 1.0f, -2.0f, 3.5f}}),
         "DYNFORCE,1,1,3\n1,1,-2,3.5\nEND\n"},
        {"projections in kg", MakeAction(DynForceProjections, 1, {{0.0f, 100.0f, 200.0f, 0.0f}}),
         "DYNFORCE,1,1,3\n0,0.981,1.962,0\nEND\n"},
        {"no points", MakeAction(DynPressure, 0, {}), "DYNPRESS,1,0\nEND\n"},
        {"kind not set", MakeAction(0, 0, {{1.0f, 2.0f, 0, 0}}), "DYNFORCE,1,1,3\nEND\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the list so that each case is action number 1 again.
        pipeline.DynAffects.DeleteAll();
        AddAction(c.action);
        EXPECT_EQ(c.text, ActionRecords());
    }
}

TEST_F(DynTest, EveryActionTakesItsNumber)
{
    AddAction(MakeAction(DynPressure, 0, {}));
    AddAction(MakeAction(DynForceModulus, 0, {{2.0f, 3.0f, 0, 0}}));
    // Numbers follow the position in the list, across both kinds, rather than counting pressures
    // and forces apart.
    EXPECT_EQ("DYNPRESS,1,0\nEND\nDYNFORCE,2,1,1\n2,3\nEND\n", ActionRecords());
}

TEST_F(DynTest, ActionBlocksReadBack)
{
    struct Case {
        const char* what;
        std::int32_t key;
        std::int32_t forceKind;
        std::int32_t kind;
    };
    // The force kind picks the action's kind for DYNFORCE: 1 means modulus, while 3 and the
    // unknown 7 both give projections. For DYNPRESS it plays no part.
    const Case cases[] = {
        {"DYNPRESS", DK_DYNPRESS, 0, DynPressure},
        {"DYNFORCE,1", DK_DYNFORCE, 1, DynForceModulus},
        {"DYNFORCE,3", DK_DYNFORCE, 3, DynForceProjections},
        {"DYNFORCE,7", DK_DYNFORCE, 7, DynForceProjections},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPipeline p;
        TScratch file;
        // No header here: its count and force kind are passed as arguments. All kinds read the
        // same text, and a point keeps whatever numbers its line has, so even the pressure case
        // ends up with A3 = 3.
        file.Set("0, 1.5\n0.25,1,2,3\nEND\n");
        ASSERT_TRUE(ReadDatDynAffect(p, c.key, 2, c.forceKind, file.File));
        ASSERT_EQ(1, p.DynAffects.GetCount());
        const TDynAffect* action = p.DynAffects.First();
        EXPECT_EQ(c.kind, action->Kind);
        // Files are in base units, so an action read back has unit 0 whatever unit it was written
        // from.
        EXPECT_EQ(0, action->Unit);
        ASSERT_EQ(2, action->GetPointCount());
        const TDynPoint& first = action->GetPoints()[0];
        EXPECT_EQ(1.5f, first.A1);
        EXPECT_EQ(0.0f, first.A2); // a line of two numbers
        EXPECT_EQ(0.0f, first.A3);
        const TDynPoint& second = action->GetPoints()[1];
        EXPECT_EQ(0.25f, second.T);
        EXPECT_EQ(3.0f, second.A3);
    }
}

TEST_F(DynTest, ConvertedActionReadsBackInBaseUnits)
{
    AddAction(MakeAction(DynForceProjections, 1, {{0.5f, 1000.0f, -500.0f, 250.0f}}));
    TScratch file;
    WriteDynAffects(pipeline, file.File);
    const std::string text = file.Text();
    const std::string header = "DYNFORCE,1,1,3\n";
    ASSERT_EQ(0u, text.find(header));
    // The reader begins behind the header. The check above that the header stands at position 0
    // makes this cut land on the first point line.
    file.Set(text.substr(header.size()));
    TPipeline other;
    ASSERT_TRUE(ReadDatDynAffect(other, DK_DYNFORCE, 1, 3, file.File));
    const TDynPoint& p = other.DynAffects.First()->GetPoints()[0];
    // 1000, -500 and 250 kg times 0.00981. The values went through decimal text, hence the
    // comparison with a float tolerance.
    EXPECT_FLOAT_EQ(9.81f, p.A1);
    EXPECT_FLOAT_EQ(-4.905f, p.A2);
    EXPECT_FLOAT_EQ(2.4525f, p.A3);
}

TEST_F(DynTest, PointBlockWithoutEndFails)
{
    // The number is the point count from the header. Right after that many lines END must follow:
    // the first text stops short of it, the second has a further point in its place, the third a
    // comment.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"1,2\n", 1},
        {"1,2\n3,4\nEND\n", 1},
        {"* comment\nEND\n", 0}, // comments are not skipped inside the block
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        TScratch file;
        file.Set(text);
        TDynAffect action;
        EXPECT_FALSE(action.ReadDatPoints(file.File, count));
    }
}

// --- data file of the load element ---------------------------------------------------------

TEST_F(DynTest, LoadRecordsNameTheScalesOfTheActionKind)
{
    AddAction(MakeAction(DynForceProjections, 0, {}));
    AddAction(MakeAction(DynPressure, 0, {}));
    TNode* node = pipeline.GetOrCreateNode(12);
    TDyn* load = Put<TDyn>(node);
    load->ScaleX = 1.0f;
    load->ScaleY = 2.0f;
    load->ScaleZ = 0.5f;

    struct Case {
        std::int32_t number;
        const char* text;
    };
    // Action 1 has projections and gets three scales, action 2 is a pressure and gets ScaleX
    // alone. Numbers that name no action, 0, 3 and -1, are still written as VAL but without a
    // SCALE line, since there is no kind to go by.
    const Case cases[] = {
        {1, "DYNAFFECT,12\nVAL,1\nSCALE,1,2,0.5\nEND\n"},
        {2, "DYNAFFECT,12\nVAL,2\nSCALE,1\nEND\n"},
        {0, "DYNAFFECT,12\nVAL,0\nEND\n"},
        {3, "DYNAFFECT,12\nVAL,3\nEND\n"}, // no third action
        {-1, "DYNAFFECT,12\nVAL,-1\nEND\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        load->ActionNumber = c.number;
        EXPECT_EQ(c.text, LoadRecords(*load));
    }
}

TEST_F(DynTest, LoadRecordsOnARunUseTheSectionIndex)
{
    AddAction(MakeAction(DynPressure, 0, {}));
    TSuperElement* run = MakeRun(3);
    TDyn* load = Put<TDyn>(run->GetSection(1));
    load->ActionNumber = 1;
    // Section 1 of the run puts the 1 into the header; a node puts its own number there, as in the
    // test before.
    EXPECT_EQ("DYNAFFECT,1\nVAL,1\nSCALE,1\nEND\n", LoadRecords(*load));
}

TEST_F(DynTest, LoadRecordsReadBack)
{
    struct Case {
        const char* text;
        float x, y, z;
    };
    // Numbers missing from a SCALE line leave the load's scales alone, so the first text changes X
    // and keeps 3 and 4. In the last text comment, blank line and unknown key are passed over, and
    // reading stops at the first END, before SCALE,9.
    const Case cases[] = {
        {"SCALE,2\nEND\n", 2.0f, 3.0f, 4.0f},
        {"SCALE,2,5\nEND\n", 2.0f, 5.0f, 4.0f},
        {"* c\n\nscale, 2, 5, 6\nOTHER,1\nEND\nSCALE,9\n", 2.0f, 5.0f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDyn load;
        load.ScaleX = 1.0f;
        load.ScaleY = 3.0f;
        load.ScaleZ = 4.0f;
        TScratch file;
        file.Set(c.text);
        ASSERT_TRUE(load.ReadDatRecords(file.File));
        EXPECT_EQ(c.x, load.ScaleX);
        EXPECT_EQ(c.y, load.ScaleY);
        EXPECT_EQ(c.z, load.ScaleZ);
    }

    TDyn load;
    TScratch file;
    file.Set("VAL,6\n");
    // Without END the read reports failure, but lines already read have taken effect: the number
    // is 6. The binary reader below behaves differently and leaves the load unchanged.
    EXPECT_FALSE(load.ReadDatRecords(file.File));
    EXPECT_EQ(6, load.ActionNumber);
}

// --- project and buffer records --------------------------------------------------------------

TEST_F(DynTest, ActionRecordByRelease)
{
    TDynAffect action = MakeAction(DynForceProjections, 1, {{0.0f, 1.0f, 2.0f, 3.0f}, {1.0f, 4.0f, 5.0f, 6.0f}},
                                   "удар");
    action.LegacyScale = 2.5f;
    struct Case {
        int release;
        long size;
        bool legacy;
    };
    // The parts are kind, unit, up to 201910 three legacy words, description length, its four
    // characters, point count and two points of four floats. That gives 64 bytes with the legacy
    // words and 52 without.
    const Case cases[] = {
        {201910, 4 + 4 + 12 + 4 + 4 + 4 + 32, true},
        {201911, 4 + 4 + 4 + 4 + 4 + 32, false},
        {202505, 4 + 4 + 4 + 4 + 4 + 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        TScratch file;
        action.WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size());
        TDynAffect read;
        file.Rewind();
        ASSERT_TRUE(read.ReadFromStream(file.File, c.release));
        // Newer records do not carry the scale, so the reader leaves the default 1. It is copied
        // over before Equals, which compares it too and would otherwise fail for a reason already
        // checked here.
        EXPECT_EQ(c.legacy ? 2.5f : 1.0f, read.LegacyScale);
        read.LegacyScale = action.LegacyScale;
        EXPECT_TRUE(read.Equals(action));
    }

    // The bytes in the file's order at 201910: a swap written and read alike
    // would pass the round trip above.
    std::string expected;
    auto word = [&](auto value) {
        // Keeps a literal of another width, such as a plain double, from shifting the bytes behind
        // it.
        static_assert(sizeof value == 4);
        expected.append(reinterpret_cast<const char*>(&value), 4);
    };
    word(std::int32_t{23});
    word(std::int32_t{1});
    word(2.5f);
    word(std::int32_t{0x7FFFFFFF});
    word(0.125f);
    word(std::int32_t{4});
    expected += "удар";
    word(std::int32_t{2});
    for (float value : {0.0f, 1.0f, 2.0f, 3.0f, 1.0f, 4.0f, 5.0f, 6.0f})
        word(value);
    TScratch file;
    action.WriteToStream(file.File, 201910);
    EXPECT_EQ(expected, file.Text());
}

TEST_F(DynTest, ActionRecordStoresTheValuesItsKindCarries)
{
    const TDynAffect pressure = MakeAction(DynPressure, 0, {{0.5f, 2.0f, 0.0f, 0.0f}});
    TScratch file;
    pressure.WriteToStream(file.File, 202505);
    // A pressure stores two floats per point, time and A1: 16 bytes for kind, unit, empty
    // description and count, then 8. Equals still holds because A2 and A3 were zero.
    EXPECT_EQ(4 + 4 + 4 + 4 + 8, file.Size());
    TDynAffect read;
    file.Rewind();
    ASSERT_TRUE(read.ReadFromStream(file.File, 202505));
    EXPECT_TRUE(read.Equals(pressure));

    // A record without kind keeps only the count of its points.
    const TDynAffect empty = MakeAction(0, 0, {{1.0f, 2.0f, 3.0f, 4.0f}});
    TScratch other;
    empty.WriteToStream(other.File, 202505);
    EXPECT_EQ(16, other.Size());
    TDynAffect readEmpty;
    other.Rewind();
    ASSERT_TRUE(readEmpty.ReadFromStream(other.File, 202505));
    // The point returns with zeros; its 1, 2, 3, 4 were not stored.
    ASSERT_EQ(1, readEmpty.GetPointCount());
    EXPECT_EQ(0.0f, readEmpty.GetPoints()[0].A1);
}

TEST_F(DynTest, BadActionRecordsAreRefusedAndKeepTheAction)
{
    const TDynAffect original = MakeAction(DynPressure, 0, {{1.0f, 2.0f, 0, 0}}, "прежнее");
    TScratch good;
    MakeAction(DynForceProjections, 0, {{1, 2, 3, 4}, {5, 6, 7, 8}}).WriteToStream(good.File, 202505);
    const std::string bytes = good.Text();
    const std::string head = Int32Bytes(DynPressure) + Int32Bytes(0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The counts are chosen to slip past simple tests. 1 << 29 pressure points of 8 bytes make
    // exactly 2^32, which wraps to 0 in 32 bits. Kind 5 stores no values, so its points need no
    // bytes and the file length cannot limit them; the count itself has to be refused.
    const Case cases[] = {
        {"truncated points", bytes.substr(0, bytes.size() - 3)},
        {"count beyond the file", head + Int32Bytes(0) + Int32Bytes(1 << 29)},
        {"negative count", head + Int32Bytes(0) + Int32Bytes(-2)},
        {"description beyond the file", head + Int32Bytes(1 << 30)},
        {"huge count of a kind without values", Int32Bytes(5) + Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(1 << 30)},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScratch file;
        file.Set(c.bytes);
        TDynAffect action = original;
        // An action throws on a bad record where a load returns false. Either way the object must
        // keep its old content, which Equals confirms right after.
        EXPECT_THROW_TEXT(action.ReadFromStream(file.File, 202505), "Ошибка при чтении файла!");
        EXPECT_TRUE(action.Equals(original));
    }
}

TEST_F(DynTest, ActionBufferImage)
{
    TDynAffect action = MakeAction(DynForceModulus, 1, {{0.0f, 1.0f, 0, 0}, {0.5f, -1.0f, 0, 0}}, "abc");
    action.LegacyScale = 0.5f;
    // Seven words make 28 bytes: kind, unit, three legacy words, description length and point
    // count. Then come 3 characters and two points of 16 bytes. Unlike the project record, the
    // image keeps all four numbers of a point, whatever the kind, and always the legacy words.
    ASSERT_EQ(28 + 3 + 32, action.GetDataSize());
    std::vector<char> memory(static_cast<std::size_t>(action.GetDataSize()));
    char* out = memory.data();
    action.SaveToBuffer(out);
    EXPECT_EQ(memory.data() + memory.size(), out);

    TDynAffect read;
    const char* in = memory.data();
    read.LoadFromBuffer(in, memory.size());
    EXPECT_EQ(memory.data() + memory.size(), in);
    EXPECT_TRUE(read.Equals(action));
    EXPECT_EQ(0.5f, read.LegacyScale);

    TDynAffect kept = MakeAction(DynPressure, 0, {});
    const char* at = memory.data();
    // One byte short is refused as a whole: the cursor does not move and the action stays a
    // pressure, although the kind in the image was readable.
    EXPECT_THROW_TEXT(kept.LoadFromBuffer(at, memory.size() - 1), "Не достаточная длина буфера");
    EXPECT_EQ(memory.data(), at);
    EXPECT_EQ(DynPressure, kept.Kind);
}

// Default actions hold the not-given pattern in legacy word 2; compared as a
// float it is a NaN, and no action would ever equal another.
TEST_F(DynTest, ActionsAreEqualByEveryValue)
{
    const TDynAffect a = MakeAction(DynPressure, 0, {{0, 1, 0, 0}}, "d");
    EXPECT_TRUE(a.Equals(MakeAction(DynPressure, 0, {{0, 1, 0, 0}}, "d")));
    EXPECT_TRUE(a.Differs(MakeAction(DynPressure, 0, {{0, 1, 0, 0}}, "e")));
    EXPECT_TRUE(a.Differs(MakeAction(DynPressure, 1, {{0, 1, 0, 0}}, "d")));
    EXPECT_TRUE(a.Differs(MakeAction(DynForceModulus, 0, {{0, 1, 0, 0}}, "d")));
    // A3 has no meaning for a pressure, but it still counts as a difference.
    EXPECT_TRUE(a.Differs(MakeAction(DynPressure, 0, {{0, 1, 0, 0.5f}}, "d")));
    EXPECT_TRUE(a.Differs(MakeAction(DynPressure, 0, {}, "d")));
    TDynAffect scaled = a;
    scaled.LegacyScale = 2.0f;
    EXPECT_TRUE(a.Differs(scaled));
    EXPECT_TRUE(MakeAction(0, 0, {}, nullptr).Equals(MakeAction(0, 0, {}, "")));

    AddAction(MakeAction(DynForceModulus, 0, {}));
    AddAction(a);
    // Returns the position counted from 0, or -1 when no action is equal. A load's ActionNumber
    // counts from 1, so this result cannot be stored there as it is.
    EXPECT_EQ(1, FindEqualDynAffect(pipeline, a));
    EXPECT_EQ(-1, FindEqualDynAffect(pipeline, scaled));
}

TEST_F(DynTest, LoadRecordByRelease)
{
    TDyn load;
    load.ActionNumber = 3;
    load.ScaleX = 2.0f;
    load.ScaleY = 3.0f;
    load.ScaleZ = 4.0f;

    TScratch recent;
    load.WriteToStream(recent.File, 201911);
    // The number and three scales, 4 bytes each. Up to 201910 the record is the number alone, so a
    // load read from it has the default scales of 1.
    EXPECT_EQ(16, recent.Size());
    TDyn read;
    recent.Rewind();
    ASSERT_TRUE(read.ReadFromStream(recent.File, 201911));
    EXPECT_TRUE(read.MatchesGiven(&load));

    TScratch old;
    load.WriteToStream(old.File, 201910);
    EXPECT_EQ(4, old.Size());
    TDyn readOld;
    old.Rewind();
    ASSERT_TRUE(readOld.ReadFromStream(old.File, 201910));
    EXPECT_EQ(3, readOld.ActionNumber);
    EXPECT_EQ(1.0f, readOld.ScaleY);

    TScratch shortFile;
    // Ten bytes hold the complete number but not the scales. The load still shows 0 afterwards, so
    // nothing may be stored until the whole record has been read.
    shortFile.Set(recent.Text().substr(0, 10));
    TDyn kept;
    EXPECT_FALSE(kept.ReadFromStream(shortFile.File, 201911));
    EXPECT_EQ(0, kept.ActionNumber);
}

TEST_F(DynTest, LoadBufferImageAndClone)
{
    TDyn load;
    load.ActionNumber = 2;
    load.ScaleZ = -1.0f;
    // Has to be at least GetDataSize() bytes, as SaveToBuffer is given no length. Both calls
    // advance the cursor they get, here by 16.
    char memory[16];
    char* out = memory;
    load.SaveToBuffer(out);
    EXPECT_EQ(memory + load.GetDataSize(), out);
    TDyn read;
    const char* in = memory;
    read.LoadFromBuffer(in);
    EXPECT_EQ(memory + 16, in);
    EXPECT_TRUE(read.MatchesGiven(&load));

    std::unique_ptr<TElement> copy(load.Clone());
    EXPECT_EQ(218, copy->GetKindCode());
    EXPECT_TRUE(copy->MatchesGiven(&load));
}

// --- multiple selection and display -----------------------------------------------------------

TEST_F(DynTest, MultipleSelectionMergesAndApplies)
{
    TDyn templ;
    templ.ActionNumber = 2;
    TDyn other;
    other.ActionNumber = 2;
    other.ScaleY = 5.0f;
    // ScaleY is 1 on one side and 5 on the other and becomes not given; equal values remain. The
    // result then serves as the template below.
    templ.MarkDifferences(&other);
    EXPECT_EQ(2, templ.ActionNumber);
    EXPECT_FALSE(IsLoadValueGiven(templ.ScaleY));
    EXPECT_TRUE(IsLoadValueGiven(templ.ScaleX));

    // A not-given value on the other side counts as different.
    TDyn merged;
    merged.MarkDifferences(&templ);
    EXPECT_FALSE(IsLoadValueGiven(merged.ActionNumber));
    EXPECT_FALSE(IsLoadValueGiven(merged.ScaleY));
    EXPECT_TRUE(IsLoadValueGiven(merged.ScaleZ));

    TDyn target;
    target.ScaleY = 9.0f;
    EXPECT_FALSE(target.MatchesGiven(&templ)); // a not-given scale never matches
    TUndoRecord undo;
    // Compares the given values alone: the number 0 against 2 differs, ScaleX and ScaleZ are
    // equal, ScaleY is not given. It has to run before AssignGiven, which writes the new values,
    // so that the undo entry holds the old number for Restore.
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 63));
    EXPECT_EQ(1, undo.GetEntryCount()); // only the action number differs among the given
    target.AssignGiven(&templ);
    EXPECT_EQ(2, target.ActionNumber);
    EXPECT_EQ(9.0f, target.ScaleY);
    undo.GetEntries().First()->Restore();
    EXPECT_EQ(0, target.ActionNumber);

    TVibr vibr;
    // An element of another class is answered with false in all three calls, without its fields
    // being taken for those of a TDyn.
    EXPECT_FALSE(target.IsSameClass(&vibr));
    EXPECT_FALSE(target.MatchesGiven(&vibr));
    EXPECT_FALSE(target.ApplyGiven(&vibr, &undo, 63));
}

TEST_F(DynTest, UndefinedAndDisplay)
{
    TDyn load;
    load.ActionNumber = 4;
    load.ScaleX = 3.0f;
    char text[32];
    // Both quantities show and edit the same action number. The text accepted back may have a
    // blank after the sign; the number is then reset to 4 for the second pass.
    for (std::uint32_t id : {QuantityDyn, QuantityDynSource}) {
        SCOPED_TRACE(id);
        const TQuantityInfo q = Quantity(id);
        EXPECT_TEXT_EQ("№4", load.FormatValue(&q, text, sizeof text));
        EXPECT_TEXT_EQ("№4", load.GetEditFormat(&q));
        EXPECT_TRUE(load.SetValue(&q, "№ 9", nullptr));
        EXPECT_EQ(9, load.ActionNumber);
        load.ActionNumber = 4;
    }
    EXPECT_FALSE(load.IsUndefined());
    // Clears the action number but not the scales, and IsUndefined goes by that alone: it is true
    // with ScaleX still 3.
    load.SetUndefined();
    EXPECT_TRUE(load.IsUndefined());
    EXPECT_EQ(3.0f, load.ScaleX);
    const TQuantityInfo q = Quantity(QuantityDyn);
    EXPECT_TEXT_EQ("", load.FormatValue(&q, text, sizeof text));
    // Passes with no file and no action number set, so the model check does not report a load
    // without an action.
    EXPECT_TRUE(load.CheckModel(nullptr, 0));
}

// --- migration of old projects -------------------------------------------------------------------

TEST_F(DynTest, OldProjectsTakeTheActionScale)
{
    TDynAffect* action = AddAction(MakeAction(DynPressure, 0, {}));
    action->LegacyScale = 2.5f;
    TSuperElement* run = MakeRun(3);
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->InsertElbow(1, 200.0f, nullptr);

    TDyn* onRun = Put<TDyn>(run->GetSection(0));
    onRun->ActionNumber = 1;
    TDyn* onNode = Put<TDyn>(pipeline.GetOrCreateNode(5));
    onNode->ActionNumber = 1;
    TDyn* missing = Put<TDyn>(run->GetSection(1));
    // Only one action exists, so number 2 finds none and this load must keep its scales, including
    // the 7 set here to tell it from a default.
    missing->ActionNumber = 2;
    missing->ScaleY = 7.0f;
    TVibr* middle = Put<TVibr>(run->GetSection(-2));
    TVibr* straight = Put<TVibr>(run->GetSection(1));

    FixOldDynamicScales(pipeline);
    // The scale of the action goes into all three scales of the loads that name it, on runs and on
    // nodes alike.
    for (const TDyn* load : {onRun, onNode}) {
        EXPECT_EQ(2.5f, load->ScaleX);
        EXPECT_EQ(2.5f, load->ScaleY);
        EXPECT_EQ(2.5f, load->ScaleZ);
    }
    EXPECT_EQ(1.0f, missing->ScaleX);
    EXPECT_EQ(7.0f, missing->ScaleY);
    // The same call also settles the vibration loads: the one at section -2 gets Bisector 1, the
    // one at section 1 keeps 0.
    EXPECT_EQ(1, middle->Bisector);
    EXPECT_EQ(0, straight->Bisector);
}

// --- the project file carries the actions and the loads ----------------------------------------

TEST_F(DynTest, ProjectFileKeepsTheActions)
{
    TDynAffect* action = AddAction(MakeAction(DynForceProjections, 1, {{0.5f, 1.0f, 2.0f, 3.0f}}, "удар"));
    action->LegacyScale = 4.0f;
    AddAction(MakeAction(DynPressure, 0, {}));
    TVibrAffect vibration;
    vibration.SetName("насос");
    vibration.AppendHarmonic({2.0f, 50.0f, 0.25f});
    pipeline.VibrAffects.Append(new TVibrAffect(vibration));

    // The process number in the name keeps test processes running at the same time from writing to
    // one file. It is removed before the checks, so a failed ASSERT does not leave it behind.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dyntest_" + std::to_string(::getpid()) + ".kep");
    ASSERT_TRUE(pipeline.SaveToFile(path.string().c_str(), 202505));
    TPipeline loaded;
    loaded.LoadFromFile(path.string().c_str());
    std::filesystem::remove(path);

    ASSERT_EQ(2, loaded.DynAffects.GetCount());
    TDynAffect* first = loaded.DynAffects.First();
    EXPECT_EQ(1.0f, first->LegacyScale); // not in the records of this release
    // Set by hand because release 202505 does not store it; without this Equals would fail on the
    // scale and say nothing about the other fields.
    first->LegacyScale = 4.0f;
    EXPECT_TRUE(first->Equals(*action));
    EXPECT_EQ(DynPressure, loaded.DynAffects.Last()->Kind);
    ASSERT_EQ(1, loaded.VibrAffects.GetCount());
    EXPECT_TRUE(loaded.VibrAffects.First()->Equals(vibration));
}
