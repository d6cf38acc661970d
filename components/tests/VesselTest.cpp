/*
 * Puts TVessel through its text records, project records, buffer images, undo entries, model check
 * and edit texts, often by writing one nozzle, loading it into another and comparing the two. A
 * new TVessel takes its number of stiffness records from the pipeline current at that moment, so a
 * later UsePipeline call changes what the next nozzle starts with. The fixture starts with three
 * variants, which makes 0 to 2 the valid indices and 3 the first refused one. The junction test
 * runs on the tee's fixture instead, because the nozzle's check needs real runs meeting at its
 * node.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "ElementFactory.h"
#include "Node.h"
#include "QuantityInfo.h"
#include "TeeJunctionFixture.h"
#include "TextError.h"
#include "UndoRecord.h"
#include "UnitTables.h"
#include "Vessel.h"

namespace {
// Compares bits because 0x7FFFFFFF read as a float is a NaN, which is unequal even to itself. The
// untyped pointer lets the same test serve a float stiffness and the integer Podatl.
bool IsNotGiven(const void* value)
{
    std::uint32_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return bits == 0x7FFFFFFF;
}

// Variant i holds 100i + 1 ... 100i + 6.
void FillDistinct(TVessel& vessel)
{
    // The values are small whole numbers, so they are exact as floats and EXPECT_EQ may compare
    // them. None is zero or occurs twice: variant 2 at d = 4 holds 205, so a mixed-up index cannot
    // go unnoticed.
    for (int i = 0; i < vessel.Stiffnesses.GetCount(); ++i)
        for (int d = 0; d < 6; ++d)
            vessel.Stiffnesses.At(i).Values[d] = static_cast<float>(100 * i + d + 1);
}

void ExpectSame(const TVessel& expected, const TVessel& actual)
{
    EXPECT_EQ(expected.Podatl, actual.Podatl);
    // ASSERT leaves this helper before the loop can index past the shorter list. It does not stop
    // the calling test, which goes on after the call.
    ASSERT_EQ(expected.Stiffnesses.GetCount(), actual.Stiffnesses.GetCount());
    for (int i = 0; i < expected.Stiffnesses.GetCount(); ++i)
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(expected.Stiffnesses.At(i).Values[d], actual.Stiffnesses.At(i).Values[d]) << i << "/" << d;
}

std::string TextOf(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The braces zero the remaining fields, so the id alone tells the nozzle which quantity is meant.
TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo quantity{};
    quantity.id = id;
    return quantity;
}

class VesselTest : public ComponentTest {
protected:
    void SetUp() override
    {
        // The pipeline has to exist before the node, which is given a pointer to it.
        UsePipeline(1, 3);
        node = std::make_unique<TNode>(pipeline.get());
        // This number comes back in the expected texts, as "VESSEL,12," and as "Узел №12".
        node->SetNumber(12);
    }
    std::unique_ptr<TNode> node;
};
} // namespace

TEST_F(VesselTest, DataFileBlockHoldsEveryVariantAndRoundTrips)
{
    TVessel written;
    written.AttachToNode(node.get());
    FillDistinct(written);
    written.Podatl = 1;
    TScratchFile file;
    written.WriteDatRecords(file.File, 0);
    // Each STIFF line ends with its variant index, counted from 0, and PODATL and END follow the
    // last one.
    EXPECT_EQ(TextOf(file), "VESSEL,12,\nSTIFF,1,2,3,4,5,6,0\nSTIFF,101,102,103,104,105,106,1\n"
                            "STIFF,201,202,203,204,205,206,2\nPODATL,1,\nEND\n");
    file.Rewind();
    char head[64];
    // ReadDatRecords starts at the line after the VESSEL header, so the header is consumed here.
    // It is much shorter than the buffer, so fgets stops at its line end.
    ASSERT_NE(std::fgets(head, sizeof head, file.File), nullptr);
    TVessel read;
    EXPECT_TRUE(read.ReadDatRecords(file.File));
    ExpectSame(written, read);
}

TEST_F(VesselTest, DataFileReaderRefusesBadIndicesAndAMissingEnd)
{
    {
        TScratchFile file;
        // Index 3 is one past the last variant. The range error also proves that the comment line
        // was passed over and that the indented lower-case keyword was recognised.
        std::fputs("* comment\n stiff,1,2,3,4,5,6,3\nEND\n", file.File);
        file.Rewind();
        TVessel vessel;
        EXPECT_THROW_TEXT(vessel.ReadDatRecords(file.File), "Нарушение дипазона");
    }
    {
        TScratchFile file;
        // Both records are valid, but the file stops before END, which gives false and no
        // exception.
        std::fputs("PODATL,1,\nSTIFF,1,2,3,4,5,6,0\n", file.File);
        file.Rewind();
        TVessel vessel;
        EXPECT_FALSE(vessel.ReadDatRecords(file.File));
    }
    TVessel vessel;
    EXPECT_FALSE(vessel.ReadDatRecords(nullptr));
}

TEST_F(VesselTest, ProjectRecordRoundTripsInEachReleaseForm)
{
    TVessel written;
    FillDistinct(written);
    // Podatl differs from the common setting below, so the last check can tell which of the two
    // the reader took.
    written.Podatl = 0;
    // Records before 202012 take the pipeline's common setting.
    pipeline->CommonWordD = 1;
    struct Case {
        int version;
        long size;
    };
    // The newest form holds a count, three records of six floats and Podatl, 4 + 72 + 4 = 80
    // bytes. 202110 holds the first variant and Podatl, 28 bytes, and 202011 the first variant
    // alone, 24 bytes.
    for (const Case c : {Case{202111, 4 + 3 * 24 + 4}, Case{202110, 24 + 4}, Case{202011, 24}}) {
        TScratchFile file;
        written.WriteToStream(file.File, c.version);
        EXPECT_EQ(file.Size(), c.size) << c.version;
        file.Rewind();
        TVessel read;
        // These two values differ from the written ones, so the checks below show whether the
        // reader replaced or kept them.
        read.Stiffnesses.At(2).Values[1] = 9.0f;
        read.Podatl = 5;
        EXPECT_TRUE(read.ReadFromStream(file.File, c.version)) << c.version;
        // The newest form carries the whole nozzle. The checks after this block are for the forms
        // with a single variant.
        if (c.version >= 202111) {
            ExpectSame(written, read);
            continue;
        }
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(read.Stiffnesses.At(0).Values[d], written.Stiffnesses.At(0).Values[d]);
        // The older forms fill variant 0 and leave the others as they were: variant 1 still has
        // its zero and variant 2 the 9 set above.
        EXPECT_EQ(read.Stiffnesses.At(1).Values[0], 0.0f);
        EXPECT_EQ(read.Stiffnesses.At(2).Values[1], 9.0f);
        // 202110 brings its own 0 from the record, while 202011 has no such word and takes the 1
        // from CommonWordD.
        EXPECT_EQ(read.Podatl, c.version >= 202012 ? 0 : 1) << c.version;
    }
}

TEST_F(VesselTest, FailedProjectReadsAnswerFalseAndKeepTheNozzle)
{
    struct Case {
        const char* name;
        int version;
        std::vector<std::int32_t> words;
    };
    // In the newest form the first word is the count. A count of 1 needs six words and Podatl
    // after it, so the first case is one word short; a count of 2 needs thirteen, and the second
    // case has seven. The old form starts straight with the six stiffnesses, so its case lacks
    // just Podatl.
    const std::vector<Case> cases = {
        {"no shell flexibility", 202111, {1, 1, 2, 3, 4, 5, 6}},
        {"short records", 202111, {2, 1, 2, 3, 4, 5, 6, 0}},
        {"negative count", 202111, {-3, 0}},
        {"count beyond the file", 202111, {0x7FFFFFFF, 0, 0}},
        {"short old record", 202110, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        TScratchFile file;
        std::fwrite(c.words.data(), sizeof(std::int32_t), c.words.size(), file.File);
        file.Rewind();
        TVessel vessel;
        FillDistinct(vessel);
        vessel.Podatl = 1;
        // A copy taken before the read shows that a failed read changes nothing, not even the
        // records that were still complete in the file.
        TVessel before;
        before.Assign(vessel);
        EXPECT_FALSE(vessel.ReadFromStream(file.File, c.version)) << c.name;
        ExpectSame(before, vessel);
    }
    TVessel empty;
    // The single-variant form needs variant 0. Without it writing throws the range error, while
    // reading answers false.
    empty.SetVariantCount(0);
    TScratchFile file;
    EXPECT_THROW_TEXT(empty.WriteToStream(file.File, 202110), "Нарушение дипазона");
    EXPECT_FALSE(empty.ReadFromStream(file.File, 202110));
}

TEST_F(VesselTest, BufferImageRoundTripsAndRefusesWhatDoesNotFit)
{
    TVessel written;
    FillDistinct(written);
    written.Podatl = 1;
    // GetDataSize is an upper bound: it answers 156 here while the image takes 80, so the bytes
    // really used are measured by how far the cursor moved.
    EXPECT_EQ(written.GetDataSize(), 84 + 3 * 24);
    std::vector<char> bytes(static_cast<std::size_t>(written.GetDataSize()));
    char* out = bytes.data();
    written.SaveToBuffer(out);
    const std::size_t used = static_cast<std::size_t>(out - bytes.data());
    EXPECT_EQ(used, 8u + 3 * 24);

    // The reading nozzle now starts with one record and has to grow to three from the count in the
    // image.
    UsePipeline(1, 1);
    TVessel read;
    const char* in = bytes.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(in, bytes.data() + used);
    ExpectSame(written, read);

    TVessel other;
    in = bytes.data();
    // Four bytes less than the image needs must be refused before anything changes: the cursor
    // stays at the start and the nozzle keeps its single record.
    EXPECT_THROW(other.LoadFromBuffer(in, used - 4), CTextError);
    EXPECT_EQ(in, bytes.data());
    EXPECT_EQ(other.Stiffnesses.GetCount(), 1);
    // 24 bytes times 2^30 is 6 times 2^32, which is 0 in 32-bit arithmetic, so a size check that
    // wraps would let this count through.
    const std::int32_t huge = 1 << 30;
    std::memcpy(bytes.data(), &huge, sizeof huge);
    EXPECT_THROW(other.LoadFromBuffer(in, used), CTextError);
    EXPECT_EQ(other.Stiffnesses.GetCount(), 1);
}

TEST_F(VesselTest, SettingTheVariantCountClearsEveryStiffness)
{
    // The count of 3 equals the present one and must clear the values all the same; 4 also covers
    // the added record.
    for (int count : {3, 4}) {
        TVessel vessel;
        FillDistinct(vessel);
        vessel.SetVariantCount(count);
        ASSERT_EQ(vessel.Stiffnesses.GetCount(), count);
        for (int i = 0; i < count; ++i)
            for (float value : vessel.Stiffnesses.At(i).Values)
                EXPECT_EQ(value, 0.0f) << count << "/" << i;
    }
}

TEST_F(VesselTest, CheckWarnsOncePerVariantWithoutStiffness)
{
    TVessel vessel;
    vessel.AttachToNode(node.get());
    FillDistinct(vessel);
    for (float& value : vessel.Stiffnesses.At(1).Values)
        value = 0.0f;
    for (float& value : vessel.Stiffnesses.At(2).Values)
        value = 0.0f;
    // One small value is enough for variant 2 to count as having stiffness, which leaves variant 1
    // as the one to warn about.
    vessel.Stiffnesses.At(2).Values[4] = 0.001f;
    // The counters are shared by all checks and have to start at zero for the totals below to
    // hold.
    CheckWarningCount = 0;
    CheckErrorCount = 0;
    TScratchFile listing;
    // No run meets at node 12: no place for a nozzle either.
    EXPECT_FALSE(vessel.CheckModel(listing.File, 1));
    EXPECT_TEXT_EQ("[Ошибка] Узел №12. Штуцер оборудования: невозможно задать в этом узле. В узле сходится не 3 "
                   "участка.\n"
                   "[Предупреждение] Узел №12. Штуцер оборудования: все жёсткости нулевые.\n",
                   TextOf(listing).c_str());
    EXPECT_EQ(CheckWarningCount, 1);
    EXPECT_EQ(CheckErrorCount, 1);
}

// The junction of the tee's check with a nozzle at node 2 in place of the tee.
using VesselJunctionTest = TeeJunctionTest;

TEST_F(VesselJunctionTest, TheJunctionIsJudgedUnderEveryNorm)
{
    const std::string prefix = "[Ошибка] Узел №2. Штуцер оборудования: невозможно задать в этом узле. ";
    struct TCase {
        const char* name;
        int norm;
        float branchDegrees;
        std::function<void(TPipeline&)> change;
        std::vector<std::string> reasons;
    };
    // Stands for cases that are decided by the norm and the branch angle alone.
    const auto nothing = [](TPipeline&) {};
    // The reasons are listed in the order in which the check reports them. The case with a skew
    // branch and two wall thicknesses expects two lines, so the check must not stop at its first
    // finding.
    const TCase cases[] = {
        {"a sound junction", 1, 90.0f, nothing, {}},
        // The tee lets a skew branch pass under these norms; the nozzle not.
        {"a skew branch under 202", 202, 80.0f, nothing, {"Штуцер не ортогонален."}},
        {"a skew branch under 7", 7, 80.0f, nothing, {"Штуцер не ортогонален."}},
        {"two runs", 1, 90.0f,
         [](TPipeline& p) {
             // TakeRun removes the run from the pipeline without destroying it, so the delete here
             // is needed.
             TSuperElement* branch = p.FindRun(3);
             ASSERT_TRUE(p.TakeRun(branch));
             delete branch;
         },
         {"В узле сходится не 3 участка."}},
        {"no straight main line", 1, 90.0f,
         [](TPipeline& p) {
             TSuperElement* run = p.FindRun(2);
             // Turns the second section of run 2 out of line, which leaves no two runs that make a
             // straight main line.
             run->GetSection(1)->Increment = CVector3D(0, 0, 1000);
             run->UpdateGeometry();
         },
         {"Невозможно выделить магистраль."}},
        {"a skew branch and main pipes of two walls", 1, 80.0f, [](TPipeline& p) { static_cast<TPipe*>(p.FindRun(2)->GetSection(0)->Segment)->S = 10.0f; },
         {"Штуцер не ортогонален.", "Невозможно определить сортамент магистрали."}},
        {"a main segment that is no pipe", 1, 90.0f,
         [](TPipeline& p) {
             TSection* first = p.FindRun(2)->GetSection(0);
             // The section's old segment is deleted before its pointer is replaced, and
             // RelinkElements then brings the section in step with the new segment.
             delete first->Segment;
             first->Segment = new TKindSegment(110);
             first->RelinkElements();
         },
         {"К узлу примыкают не трубы."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is built anew for each case because the changes damage it.
        Build(c.norm, c.branchDegrees);
        TNode* at = pipeline->GetOrCreateNode(2);
        at->DeleteElementsOfKind(4);
        auto* vessel = new TVessel();
        // With stiffnesses of zero the check would add its warning to the listing, and the
        // comparison below would fail.
        for (float& value : vessel->Stiffnesses.At(0).Values)
            value = 1.0e6f;
        at->Elements.Append(vessel);
        at->AttachElements();
        c.change(*pipeline);
        std::string expected;
        for (const std::string& reason : c.reasons)
            expected += prefix + reason + "\n";
        CheckErrorCount = 0;
        TScratchFile listing;
        EXPECT_EQ(vessel->CheckModel(listing.File, 0), c.reasons.empty());
        EXPECT_TEXT_EQ(expected.c_str(), TextOf(listing).c_str());
        EXPECT_EQ(CheckErrorCount, static_cast<int>(c.reasons.size()));
    }
}

TEST_F(VesselTest, MergingAndApplyingTouchOnlyGivenValues)
{
    TVessel mould;
    FillDistinct(mould);
    mould.Podatl = 1;
    TVessel other;
    FillDistinct(other);
    other.Podatl = 0;
    other.Stiffnesses.At(1).Values[1] = 5.0f;
    // Values that differ between the two nozzles become "not given" in the mould: 102 against 5,
    // and Podatl 1 against 0. Equal ones stay.
    mould.MarkDifferences(&other);
    EXPECT_TRUE(IsNotGiven(&mould.Stiffnesses.At(1).Values[1]));
    EXPECT_TRUE(IsNotGiven(&mould.Podatl));
    EXPECT_EQ(mould.Stiffnesses.At(1).Values[0], 101.0f);

    TVessel target;
    target.Podatl = 1;
    target.Stiffnesses.At(1).Values[1] = 42.0f;
    TUndoRecord undo;
    // ApplyGiven records an undo entry per given value that would change but leaves the target
    // alone: its first stiffness is still 0 afterwards. AssignGiven does the writing.
    EXPECT_TRUE(target.ApplyGiven(&mould, &undo, 63));
    EXPECT_EQ(undo.GetEntryCount(), 17); // 18 stiffnesses less the one not given
    EXPECT_EQ(target.Stiffnesses.At(0).Values[0], 0.0f);
    target.AssignGiven(&mould);
    // The mould gives neither this stiffness nor Podatl, so the target keeps its own 42 and 1, and
    // MatchesGiven passes over them too.
    EXPECT_EQ(target.Stiffnesses.At(1).Values[1], 42.0f);
    EXPECT_EQ(target.Stiffnesses.At(2).Values[5], 206.0f);
    EXPECT_EQ(target.Podatl, 1);
    EXPECT_TRUE(target.MatchesGiven(&mould));
    target.Stiffnesses.At(0).Values[0] = 2.0f;
    EXPECT_FALSE(target.MatchesGiven(&mould));

    // The new nozzle has two variants against the target's three, so both calls run into the range
    // error.
    UsePipeline(1, 2);
    TVessel shorter;
    EXPECT_THROW_TEXT(target.AssignGiven(&shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(target.ApplyGiven(&shorter, nullptr, 63), "Нарушение дипазона");
}

TEST_F(VesselTest, UndefinedNeedsTheShellFlexibilityToo)
{
    TVessel vessel;
    vessel.SetUndefined();
    EXPECT_TRUE(vessel.IsUndefined());
    // Podatl alone makes the nozzle defined, even with the value 0, while the stiffnesses are
    // still not given.
    vessel.Podatl = 0;
    EXPECT_FALSE(vessel.IsUndefined());
    vessel.SetUndefined();
    vessel.Stiffnesses.At(2).Values[0] = 1.0f;
    EXPECT_FALSE(vessel.IsUndefined());
    // Clearing the one variant that held a value makes the whole nozzle undefined again.
    vessel.ClearVariant(2);
    EXPECT_TRUE(vessel.IsUndefined());
    EXPECT_THROW_TEXT(vessel.ClearVariant(3), "Нарушение дипазона");
}

TEST_F(VesselTest, VariantSlotsRecordTheirUndoEntries)
{
    TVessel vessel;
    FillDistinct(vessel);
    TUndoRecord undo;
    // The answer is the index of the new variant, 3 after the existing 0 to 2.
    EXPECT_EQ(vessel.AppendVariant(&undo), 3);
    const TUndoEntry* inserted = undo.GetEntries().First();
    EXPECT_EQ(inserted->kind, UndoVariantInserted);
    // An entry holds the four-byte variant index and then six floats, 4 + 24 = 28 bytes.
    EXPECT_EQ(inserted->GetSize(), 28u);
    EXPECT_EQ(inserted->GetDataWord(0), 3);
    // The later variants move down by one, so slot 0 now starts with 101. The newest undo entry
    // comes first in the list, which is why First() gives the deletion next.
    vessel.DeleteVariant(0, &undo);
    const TUndoEntry* deleted = undo.GetEntries().First();
    EXPECT_EQ(deleted->kind, UndoVariantDeleted);
    EXPECT_EQ(deleted->GetDataWord(0), 0);
    // Steps over the index to reach the six saved values, 1 to 6.
    const char* cursor = deleted->GetData() + 4;
    vessel.LoadVariantFromBuffer(cursor, 2);
    EXPECT_EQ(vessel.Stiffnesses.At(2).Values[0], 1.0f);
    // The destination comes first. Slot 0 ended with 106 before the copy and ends with the 6 of
    // slot 2 after it.
    vessel.CopyVariant(0, 2);
    EXPECT_EQ(vessel.Stiffnesses.At(0).Values[5], 6.0f);
    EXPECT_THROW_TEXT(vessel.CopyVariant(0, 3), "Нарушение дипазона");
    // With an undo record a missing variant is an error; without one, as in the next call, the
    // deletion is ignored.
    EXPECT_THROW_TEXT(vessel.DeleteVariant(3, &undo), "Нарушение дипазона");
    vessel.DeleteVariant(3, nullptr);
    EXPECT_EQ(vessel.Stiffnesses.GetCount(), 3);
}

TEST_F(VesselTest, ShellFlexibilityQuantity)
{
    TVessel vessel;
    const TQuantityInfo quantity = Quantity(1202);
    char text[16];
    EXPECT_TEXT_EQ("Нет", vessel.FormatValue(&quantity, text, sizeof text));
    const std::int32_t one = 1;
    EXPECT_TRUE(vessel.SetValue(&quantity, "Да", &one));
    EXPECT_EQ(vessel.Podatl, 1);
    EXPECT_TEXT_EQ("Да", vessel.FormatValue(&quantity, text, sizeof text));
}

TEST_F(VesselTest, EditTextDecimalsFollowTheStiffnessUnits)
{
    InitPipelineUnitGroups();
    CUnitGroup* linear = GetPipelineUnitGroup(11);
    // The unit group is shared, so its factor is kept here and put back before the test ends.
    const float keep = linear->GetFactor(0);
    TVessel vessel;
    FillDistinct(vessel);
    // The edit text shows the current variant, which holds 101 to 106.
    pipeline->CurrentVariant = 1;
    const TQuantityInfo quantity = Quantity(1635);
    linear->SetFactor(0, 20.0f);
    // The shown value is the stored one divided by the factor: 101 / 20 = 5.05, written with three
    // decimals, and 101 / 0.5 = 202, with two. The second row has its own units and does not
    // change.
    EXPECT_STREQ(vessel.GetEditFormat(&quantity), "5.050, 5.100, 5.150\r\n104.00, 105.00, 106.00");
    linear->SetFactor(0, 0.5f);
    EXPECT_STREQ(vessel.GetEditFormat(&quantity), "202.00, 204.00, 206.00\r\n104.00, 105.00, 106.00");
    linear->SetFactor(0, keep);
    const TQuantityInfo other = Quantity(1202);
    EXPECT_EQ(vessel.GetEditFormat(&other), nullptr);
    pipeline->CurrentVariant = 5;
    EXPECT_THROW_TEXT(vessel.GetEditFormat(&quantity), "Нарушение дипазона");
}

TEST_F(VesselTest, FactoryMakesNozzlesThatCloneWithTheirRecords)
{
    // The factory hands over a new element that the caller owns, as Clone does below.
    std::unique_ptr<TElement> made(CreateElementOfKind(5, nullptr));
    auto* vessel = dynamic_cast<TVessel*>(made.get());
    ASSERT_NE(vessel, nullptr);
    FillDistinct(*vessel);
    vessel->Podatl = 1;
    std::unique_ptr<TElement> copy(vessel->Clone());
    ExpectSame(*vessel, static_cast<const TVessel&>(*copy));
    EXPECT_FALSE(vessel->IsSameClass(nullptr));
}

TEST_F(VesselTest, NodeRecordAndImageCarryTheNozzle)
{
    auto* vessel = new TVessel();
    FillDistinct(*vessel);
    vessel->Podatl = 1;
    // The node's list takes the nozzle, so the test does not delete it. AttachElements follows
    // once the element is in the list.
    node->Elements.Append(vessel);
    node->AttachElements();
    {
        TScratchFile file;
        node->WriteToStream(file.File, 202111);
        file.Rewind();
        TNode target(pipeline.get());
        ASSERT_TRUE(target.ReadFromStream(file.File, 202111));
        // The new node starts without elements, so finding kind 5 with the right class shows that
        // the record rebuilt the nozzle itself and not just its numbers.
        auto* read = dynamic_cast<TVessel*>(target.FindElementOfKind(5));
        ASSERT_NE(read, nullptr);
        ExpectSame(*vessel, *read);
    }
    // The buffer is sized by the node's own answer, which has to cover the node and the elements
    // it carries.
    std::vector<char> bytes(static_cast<std::size_t>(node->GetDataSize()));
    char* out = bytes.data();
    node->SaveToBuffer(out);
    TNode target(pipeline.get());
    const char* in = bytes.data();
    target.LoadFromBuffer(in);
    auto* read = dynamic_cast<TVessel*>(target.FindElementOfKind(5));
    ASSERT_NE(read, nullptr);
    ExpectSame(*vessel, *read);
}
