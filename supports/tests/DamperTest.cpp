/*
 * Exercises TDamper, a support element with six links, each holding one stiffness and damping pair
 * per variant. Its values travel as data-file text, as project records whose layout depends on the
 * release, and as a memory image; FillAll supplies the values for the binary forms and ExpectSame
 * compares both ends. The other tests cover variant editing with undo, merging and applying
 * templates, axes, result checks and displayed texts. A damper takes its pair count from the
 * fixture's variant count when it is built, so SetVariantCount has to run before a test creates a
 * damper whose pairs it counts or fills.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "Damper.h"
#include "ElementFactory.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SupportFixture.h"
#include "TextError.h"

namespace {

class DamperTest : public SupportFixture {
protected:
    // Returns the whole data-file block, header line included. Errors thrown by the writer pass
    // through to the caller, which DataFileBlock uses to test a link without pairs.
    std::string DatText(TDamper& damper)
    {
        TScratch file;
        damper.WriteDatRecords(file.File, 1);
        return file.Text();
    }

    // Distinct values in every field, per-variant ones included.
    void FillAll(TDamper& d)
    {
        for (int i = 0; i < 6; ++i) {
            d.AllowedDisp[i] = 1.5f + i;
            TSupportLink& link = d.Link(i);
            // Type and Oneway are codes from 0 to 2, so they cycle: types run 0,1,2,0,1,2 and
            // one-way codes 1,2,0,1,2,0. The shift by one keeps the two unlike within each link,
            // so a swap of the fields shows.
            link.Type = i % 3;
            link.Oneway = (i + 1) % 3;
            link.Reserve = 0.5f * i;
            link.Ktr1 = 0.1f * i;
            link.Ktr2 = 0.2f * i;
            link.Gap1 = 3.0f + i;
            link.Gap2 = 4.0f + i;
            link.Dop1 = 100.0f + i;
            link.Dop2 = 200.0f + i;
            // Fills as many pairs as the damper holds at this moment. Link 3 gets Stiff 23 and
            // Damp 5 in variant 1, so a pair taken from a neighbouring link or variant compares
            // unequal.
            for (int v = 0; v < link.Pairs().GetCount(); ++v)
                link.Pairs().At(v) = TLinkPair{10.0f * (v + 1) + i, 1.0f * (v + 1) + i};
        }
        d.TypeCS = 2;
        d.Angle = 30.0f;
        // Raised before it is stored, so the nine axis values run from 0.75 to 4.75 in steps of
        // 0.5. They are no unit vectors; they serve to test transport, not geometry.
        float k = 0.25f;
        for (auto& axis : d.Axes)
            for (float& value : axis)
                value = (k += 0.5f);
    }

    // Compares two dampers field by field, links included. Pass allVariants as false when one side
    // came from a record that carries one pair per link; then pair 0 alone is compared, though
    // both sides must still hold equally many pairs.
    void ExpectSame(const TDamper& a, const TDamper& b, bool allVariants = true)
    {
        // The damper's own fields are compared as raw bytes, so two equal not-given patterns count
        // as the same here. The links below are compared as floats, where a NaN never equals
        // itself, so dampers with not-given link values would fail.
        EXPECT_EQ(0, std::memcmp(static_cast<const TDamperData*>(&a), static_cast<const TDamperData*>(&b),
                                 sizeof(TDamperData)));
        for (int i = 0; i < 6; ++i) {
            const TSupportLink& x = a.Link(i);
            const TSupportLink& y = b.Link(i);
            EXPECT_EQ(x.Type, y.Type) << i;
            EXPECT_EQ(x.Oneway, y.Oneway) << i;
            EXPECT_EQ(x.Reserve, y.Reserve) << i;
            EXPECT_EQ(x.Ktr1, y.Ktr1) << i;
            EXPECT_EQ(x.Ktr2, y.Ktr2) << i;
            EXPECT_EQ(x.Gap1, y.Gap1) << i;
            EXPECT_EQ(x.Gap2, y.Gap2) << i;
            EXPECT_EQ(x.Dop1, y.Dop1) << i;
            EXPECT_EQ(x.Dop2, y.Dop2) << i;
            // Must stop the helper, because the loop below indexes both sides with a's count.
            // ASSERT leaves this function but not the calling test, which goes on after it.
            ASSERT_EQ(x.Pairs().GetCount(), y.Pairs().GetCount()) << i;
            const int n = allVariants ? x.Pairs().GetCount() : 1;
            for (int v = 0; v < n; ++v) {
                EXPECT_EQ(x.Pairs().At(v).Stiff, y.Pairs().At(v).Stiff) << i << " " << v;
                EXPECT_EQ(x.Pairs().At(v).Damp, y.Pairs().At(v).Damp) << i << " " << v;
            }
        }
    }
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(DamperTest, NewDamperAndItsModelCheck)
{
    SetVariantCount(2);
    TSuperElement* run = MakeRun(3);
    auto* damper = Put<TDamper>(run->GetSection(1));
    EXPECT_EQ(0, damper->TypeCS);
    EXPECT_EQ(0.0f, damper->Angle);
    EXPECT_EQ(1.0f, damper->Axes[0][0]);
    EXPECT_EQ(1.0f, damper->Axes[1][1]);
    EXPECT_EQ(1.0f, damper->Axes[2][2]);
    EXPECT_EQ(0.0f, damper->Axes[0][1]);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(0, damper->Link(i).Type);
        // Each link points back to its damper. FactoryAndCloneMakeDampers checks the same pointer
        // on a copy, where it has to name the copy.
        EXPECT_EQ(damper, damper->Link(i).GetOwner());
        ASSERT_EQ(2, damper->Link(i).Pairs().GetCount());
        EXPECT_EQ(0.0f, damper->Link(i).Pairs().At(1).Stiff);
    }

    TScratch file;
    // A damper whose six links are all absent fails the check, and the message places it by run
    // and section. The error count is read before the node case below, which fails the check as
    // well.
    EXPECT_FALSE(damper->CheckModel(file.File, 0));
    EXPECT_TEXT_EQ("[Ошибка] Участок №1(1). Демпфер: не задано ни одной связи.\n", file.Text().c_str());
    EXPECT_EQ(1, CheckErrorCount);

    // One link of any direction is enough; the other five stay absent. A second scratch file keeps
    // the first message out of the empty-text check.
    damper->Link(4).Type = LinkTypeRigid;
    TScratch again;
    EXPECT_TRUE(damper->CheckModel(again.File, 0));
    EXPECT_EQ("", again.Text());

    // On a node the same complaint names the node number instead of a run and section.
    TNode* node = pipeline.GetOrCreateNode(7);
    auto* atNode = Put<TDamper>(node);
    TScratch nodeFile;
    EXPECT_FALSE(atNode->CheckModel(nodeFile.File, 0));
    EXPECT_TRUE(Contains(nodeFile.Text(), "[Ошибка] Узел №7. Демпфер: не задано ни одной связи.\n"));
}

TEST_F(DamperTest, FactoryAndCloneMakeDampers)
{
    SetVariantCount(2);
    // 225 is the kind code the factory maps to TDamper. The dynamic_cast proves the class, since
    // the factory returns the base pointer.
    std::unique_ptr<TElement> made(CreateElementOfKind(225, nullptr));
    ASSERT_NE(nullptr, dynamic_cast<TDamper*>(made.get()));
    TDamper source;
    FillAll(source);
    std::unique_ptr<TElement> copy(source.Clone());
    auto* damper = dynamic_cast<TDamper*>(copy.get());
    ASSERT_NE(nullptr, damper);
    ExpectSame(source, *damper);
    // A clone that kept the source's owner pointer would pass ExpectSame, which does not look at
    // owners, yet would refer to the wrong damper and dangle once the source is gone.
    EXPECT_EQ(damper, damper->Link(0).GetOwner());
    EXPECT_TRUE(source.IsSameClass(damper));
    EXPECT_TRUE(source.IsSameClass(made.get()));
    TCommonOpor other;
    EXPECT_FALSE(source.IsSameClass(&other));
}

TEST_F(DamperTest, DataFileBlock)
{
    SetVariantCount(2);
    TSuperElement* run = MakeRun(3);
    auto* damper = Put<TDamper>(run->GetSection(1));
    // Link indexes count from 0 while the file counts directions from 1, so links 0 and 5 come out
    // as LINK,1 and LINK,6. The four absent links leave no lines.
    damper->Link(0).Type = LinkTypeRigid;
    damper->Link(5).Type = LinkTypeElastic;
    damper->Link(5).Pairs().At(0) = TLinkPair{10.0f, 2.0f};
    damper->Link(5).Pairs().At(1) = TLinkPair{99.0f, 98.0f}; // not written: the first pair counts

    damper->TypeCS = 1;
    damper->Angle = 15.0f;
    // A rigid link's block holds nothing but END; stiffness and damping lines appear for the
    // elastic link. The last END closes the damper itself.
    EXPECT_EQ("DEMPFER_SUPPORT,1\nTYPECS,1\nANGLE,15\nLINK,1,1\nEND\nLINK,6,2\nSTIFF,10\nDEMPF,2\nEND\nEND\n",
              DatText(*damper));

    // In a user system the user's own axes go out, not the run's frame.
    damper->TypeCS = 2;
    // Turns the user's X to global Y and Y to minus X; row 2 keeps its default, hence e3,0,0,1 in
    // the text.
    damper->Axes[0][0] = 0.0f;
    damper->Axes[0][1] = 1.0f;
    damper->Axes[1][0] = -1.0f;
    damper->Axes[1][1] = 0.0f;
    const std::string text = DatText(*damper);
    EXPECT_TRUE(Contains(text, "TYPECS,2\ne1,0,1,0\ne2,-1,0,0\ne3,0,0,1\nLINK,1,1\n")) << text;
    // Angle still holds 15 here, but it belongs to code 1 and is left out for code 2.
    EXPECT_FALSE(Contains(text, "ANGLE"));

    // Back into a fresh damper; e1 to e3 are not read.
    TScratch file;
    // The reader starts after the header line, so everything up to and including the first newline
    // is cut off.
    file.Set(text.substr(text.find('\n') + 1));
    TDamper back;
    ASSERT_TRUE(back.ReadDatRecords(file.File));
    EXPECT_EQ(2, back.TypeCS);
    // The written value was 0; 1 is the default of a fresh damper, which shows that the axes do
    // not survive this round trip while the code 2 does.
    EXPECT_EQ(1.0f, back.Axes[0][0]);
    EXPECT_EQ(LinkTypeRigid, back.Link(0).Type);
    EXPECT_EQ(LinkTypeElastic, back.Link(5).Type);
    EXPECT_EQ(10.0f, back.Link(5).Pairs().At(0).Stiff);
    EXPECT_EQ(2.0f, back.Link(5).Pairs().At(0).Damp);
    // The file carried 10 and 2 from the first pair. The 99 of the second was never written, so
    // this pair keeps its zero.
    EXPECT_EQ(0.0f, back.Link(5).Pairs().At(1).Stiff);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(LinkTypeNone, back.Link(i).Type) << i;

    // A visco-elastic link without pairs cannot be written.
    TDamper empty;
    // Removes all pairs, so the writer's access to the first pair of link 2 is out of range and
    // throws instead of writing a block without values.
    empty.SetVariantCount(0);
    empty.Link(2).Type = LinkTypeElastic;
    EXPECT_THROW_TEXT(DatText(empty), "Нарушение дипазона");
}

TEST_F(DamperTest, DataFileReaderRules)
{
    SetVariantCount(1);
    struct Case {
        const char* text;
        bool ok;
        std::int32_t typeX; // link X's type after the read
        float stiffX;
        float angle;
    };
    // Each text is what follows the header line. The inner END closes a link and the outer one the
    // damper; a missing END makes the read fail. The two levels differ on failure: a link is
    // stored once its own block is complete, whereas ANGLE takes effect at once, so the last case
    // returns false with the angle already 1. Keys are accepted in lower case, and unknown keys
    // are passed over.
    const Case cases[] = {
        {"* comment\n\nANGLE,12.5\nTYPECS,1\nEND\n", true, 0, 0.0f, 12.5f},
        {"LINK,1,2\nstiff,7\nEND\nEND\n", true, 2, 7.0f, 0.0f},
        // A direction outside 1..6: its block is passed over, nothing stored.
        {"LINK,9,2\nSTIFF,7\nEND\nLINK,0,1\nEND\nANGLE,3\nEND\n", true, 0, 0.0f, 3.0f},
        {"LINK,9,2\nSTIFF,7\n", false, 0, 0.0f, 0.0f},
        // A link block the file cuts off is not stored.
        {"LINK,1,2\nSTIFF,7\n", false, 0, 0.0f, 0.0f},
        // A variant the damper does not have refuses the block.
        {"LINK,1,2\nSTIFF,7,5\nEND\nEND\n", false, 0, 0.0f, 0.0f},
        {"UNKNOWN,1\nE1,1,2,3\nEND\n", true, 0, 0.0f, 0.0f},
        {"ANGLE,1\n", false, 0, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        TScratch file;
        file.Set(c.text);
        // A fresh damper for each case, so the expected zeros mean "not touched by this text" and
        // nothing carries over from the case before.
        TDamper damper;
        EXPECT_EQ(c.ok, damper.ReadDatRecords(file.File)) << c.text;
        EXPECT_EQ(c.typeX, damper.Link(0).Type) << c.text;
        EXPECT_EQ(c.stiffX, damper.Link(0).Pairs().At(0).Stiff) << c.text;
        EXPECT_EQ(c.angle, damper.Angle) << c.text;
    }
}

TEST_F(DamperTest, ProjectRecordRoundTripByRelease)
{
    SetVariantCount(2);
    TDamper damper;
    FillAll(damper);
    struct Case {
        int release;
        long size;
        bool allVariants;
    };
    // The own fields take 68 bytes. From 202111 on a link has 40 fixed bytes, its pair count among
    // them, plus 8 per pair: two variants give 68 + 6 * 56 = 404. At 202110 a link is 44 bytes, 36
    // fixed ones and a single pair without a count, which gives 332.
    const Case cases[] = {
        {ProgramRelease, 68 + 6 * (40 + 16), true},
        {202111, 68 + 6 * (40 + 16), true},
        {202110, 68 + 6 * 44, false},
    };
    for (const Case& c : cases) {
        TScratch file;
        damper.WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size()) << c.release;
        file.Rewind();
        TDamper back;
        ASSERT_TRUE(back.ReadFromStream(file.File, c.release)) << c.release;
        ExpectSame(damper, back, c.allVariants);
        if (!c.allVariants) {
            // The old record has no second pair, so it reads as zero, but the pair is still there:
            // the damper keeps the variant count it was built with.
            EXPECT_EQ(0.0f, back.Link(3).Pairs().At(1).Stiff);
        }
    }
}

TEST_F(DamperTest, BadProjectRecordsAreRefusedAndChangeNothing)
{
    SetVariantCount(1);
    TDamper damper;
    FillAll(damper);
    TScratch file;
    damper.WriteToStream(file.File, ProgramRelease);
    const std::string whole = file.Text();
    // Must differ from the damper in the file, otherwise a partly applied record would go
    // unnoticed. Angle (77 against 30) reveals stored own fields, Dop2 of link 5 (5 against 205) a
    // stored last link.
    TDamper before;
    FillAll(before);
    before.Angle = 77.0f;
    before.Link(5).Dop2 = 5.0f;
    // Cut inside the own fields, inside the first link, inside the last.
    for (std::size_t cut : {std::size_t{10}, std::size_t{80}, whole.size() - 2}) {
        TScratch shortFile;
        shortFile.Set(whole.substr(0, cut));
        TDamper target;
        target.Assign(before);
        EXPECT_FALSE(target.ReadFromStream(shortFile.File, ProgramRelease)) << cut;
        ExpectSame(before, target);
    }
    // A pair count the file cannot hold.
    std::string bad = whole;
    // Positive, so a test for negative counts lets it through, and at 8 bytes a pair its size no
    // longer fits 32 bits. The reader has to weigh it against the bytes left in the file.
    const std::int32_t huge = 0x7FFFFFF0;
    // The pair count is the fourth 4-byte word of a link, so the first link's count lies 12 bytes
    // behind the 68 bytes of own fields.
    std::memcpy(bad.data() + 68 + 12, &huge, 4);
    TScratch badFile;
    badFile.Set(bad);
    TDamper target;
    target.Assign(before);
    EXPECT_FALSE(target.ReadFromStream(badFile.File, ProgramRelease));
    ExpectSame(before, target);
}

TEST_F(DamperTest, BufferImageIsExactAndBounded)
{
    SetVariantCount(3);
    TDamper damper;
    FillAll(damper);
    const int size = damper.GetDataSize();
    // Three variants make 24 bytes of pairs per link, 452 bytes in total. The size follows the
    // current pair count, so it has to be asked again after variants change.
    EXPECT_EQ(68 + 6 * (40 + 24), size);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 8, '\x5A');
    char* end = buffer.data();
    damper.SaveToBuffer(end);
    EXPECT_EQ(size, end - buffer.data());

    TDamper back;
    const char* cursor = buffer.data();
    back.LoadFromBuffer(cursor, static_cast<std::size_t>(size));
    EXPECT_EQ(cursor, buffer.data() + size);
    ExpectSame(damper, back);

    // The lengths end before the first byte, one byte short of the own fields, inside the first
    // link and one byte short of the whole. Each must throw with the cursor where it was and the
    // target still at its defaults.
    for (std::size_t available : {std::size_t{0}, std::size_t{67}, std::size_t{100}, static_cast<std::size_t>(size - 1)}) {
        TDamper target;
        const char* at = buffer.data();
        EXPECT_THROW_TEXT(target.LoadFromBuffer(at, available), "Не достаточная длина буфера");
        EXPECT_EQ(at, buffer.data()) << available;
        EXPECT_EQ(0, target.TypeCS);
        EXPECT_EQ(0, target.Link(0).Type);
        EXPECT_EQ(3, target.Link(5).Pairs().GetCount());
    }
}

TEST_F(DamperTest, VariantsFollowThePipelineWithUndo)
{
    SetVariantCount(2);
    TDamper damper;
    for (int i = 0; i < 6; ++i) {
        // Link i holds 1+i and 2+i in variant 0, 10+i and 20+i in variant 1. The checks below
        // follow these numbers, mostly in link 3 as 4 and 13.
        damper.Link(i).Pairs().At(0) = TLinkPair{1.0f + i, 2.0f + i};
        damper.Link(i).Pairs().At(1) = TLinkPair{10.0f + i, 20.0f + i};
    }
    // The same count keeps every pair.
    damper.SetVariantCount(2);
    EXPECT_EQ(10.0f, damper.Link(0).Pairs().At(1).Stiff);

    // Returns the index of the new variant, here 2, and gives each link a zero pair there. A null
    // undo record is accepted.
    EXPECT_EQ(2, damper.AppendVariant(nullptr));
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(3, damper.Link(i).Pairs().GetCount());
        EXPECT_EQ(0.0f, damper.Link(i).Pairs().At(2).Stiff);
    }

    // Inserting in the middle shifts the later pairs, in every link.
    TUndoRecord undo;
    // Link 3 goes from stiffness 4, 13, 0 to 4, new, 13, 0, so the 13 moves from index 1 to 2. All
    // six links change together under a single undo entry.
    EXPECT_EQ(1, damper.InsertVariant(1, &undo));
    EXPECT_EQ(4, damper.Link(3).Pairs().GetCount());
    EXPECT_EQ(13.0f, damper.Link(3).Pairs().At(2).Stiff);
    ASSERT_EQ(1, undo.GetEntryCount());
    EXPECT_EQ(UndoVariantInserted, undo.GetEntries().First()->kind);
    TUndoRecord redo;
    UndoVariantInsert(&redo, undo.GetEntries().First());
    EXPECT_EQ(3, damper.Link(3).Pairs().GetCount());
    EXPECT_EQ(13.0f, damper.Link(3).Pairs().At(1).Stiff);

    // A deleted variant comes back with its pairs.
    TUndoRecord deletion;
    damper.DeleteVariant(1, &deletion);
    ASSERT_EQ(1, deletion.GetEntryCount());
    const TUndoEntry* entry = deletion.GetEntries().First();
    EXPECT_EQ(UndoVariantDeleted, entry->kind);
    // One pair of 8 bytes for each of the six links makes 48, and 4 bytes come on top.
    EXPECT_EQ(4u + 48u, entry->GetSize());
    EXPECT_EQ(2, damper.Link(5).Pairs().GetCount());
    TUndoRecord redo2;
    UndoVariantDelete(&redo2, entry);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(3, damper.Link(i).Pairs().GetCount());
        EXPECT_EQ(10.0f + i, damper.Link(i).Pairs().At(1).Stiff);
        EXPECT_EQ(20.0f + i, damper.Link(i).Pairs().At(1).Damp);
    }

    // The destination comes first: variant 2 receives variant 0, so link 3 shows 1 + 3 = 4 there.
    damper.CopyVariant(2, 0);
    EXPECT_EQ(4.0f, damper.Link(3).Pairs().At(2).Stiff);
    damper.ClearVariant(2);
    EXPECT_FALSE(damper.Link(3).Pairs().At(2).Stiff == damper.Link(3).Pairs().At(2).Stiff); // not given

    // Three variants exist at this point, so 4 lies past the end even for an insertion.
    // CopyVariant, ClearVariant and DeleteVariant with an undo record already refuse 3.
    EXPECT_THROW_TEXT(damper.InsertVariant(4, nullptr), "Нарушение диапазона");
    EXPECT_THROW_TEXT(damper.InsertVariant(-1, nullptr), "Нарушение диапазона");
    EXPECT_THROW_TEXT(damper.CopyVariant(0, 3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(damper.ClearVariant(3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(damper.DeleteVariant(3, &deletion), "Нарушение дипазона");
    damper.DeleteVariant(3, nullptr); // nothing outside
    EXPECT_EQ(3, damper.Link(0).Pairs().GetCount());
    const char* none = nullptr;
    // The cursor is null, so the index has to be refused before anything is read through it.
    EXPECT_THROW_TEXT(damper.LoadVariantFromBuffer(none, 3), "Нарушение дипазона");

    // A different count discards the pairs rather than trimming them: the first one held stiffness
    // 1 and is 0 now. Only the call with an unchanged count keeps values.
    damper.SetVariantCount(1);
    EXPECT_EQ(1, damper.Link(0).Pairs().GetCount());
    EXPECT_EQ(0.0f, damper.Link(0).Pairs().At(0).Stiff);
}

TEST_F(DamperTest, MultipleSelectionMergeAndApply)
{
    SetVariantCount(1);
    TDamper a;
    TDamper b;
    a.AllowedDisp[1] = 2.0f;
    b.AllowedDisp[1] = 3.0f;
    a.Angle = b.Angle = 10.0f;
    a.Link(2).Type = b.Link(2).Type = LinkTypeRigid;
    b.Link(4).Dop2 = 8.0f;

    TDamper merged;
    merged.Assign(a);
    // Fields that differ become not given, a NaN for floats, which is why the checks compare a
    // value with itself. Equal fields keep their value, so the merged damper is only partly
    // undefined.
    merged.MarkDifferences(&b);
    EXPECT_FALSE(merged.AllowedDisp[1] == merged.AllowedDisp[1]);
    EXPECT_EQ(10.0f, merged.Angle);
    EXPECT_EQ(0, merged.TypeCS);
    EXPECT_EQ(LinkTypeRigid, merged.Link(2).Type);
    EXPECT_FALSE(merged.Link(4).Dop2 == merged.Link(4).Dop2);
    EXPECT_FALSE(merged.IsUndefined());

    // A template that gives the angle and code 1 only.
    TDamper pattern;
    pattern.SetUndefined();
    EXPECT_TRUE(pattern.IsUndefined());
    EXPECT_EQ(1.0f, pattern.Axes[0][0]); // the axes stay
    pattern.TypeCS = 1;
    pattern.Angle = 45.0f;
    EXPECT_FALSE(pattern.MatchesGiven(&a)); // the codes differ
    TDamper same;
    same.Assign(a);
    EXPECT_TRUE(same.MatchesGiven(&a));
    // The axes count in the comparison even though code 0 does not use them.
    same.Axes[2][1] = 0.5f;
    EXPECT_FALSE(same.MatchesGiven(&a));
    TUndoRecord undo;
    // Call order matters: ApplyGiven records the differences while the old values are still in
    // place, and AssignGiven then writes them. After the assignment nothing differs, so the second
    // ApplyGiven below returns false and records nothing.
    EXPECT_TRUE(a.ApplyGiven(&pattern, &undo, 0));
    EXPECT_EQ(2, undo.GetEntryCount()); // the code and the angle
    EXPECT_EQ(0, a.TypeCS);             // applying only records
    a.AssignGiven(&pattern);
    EXPECT_EQ(1, a.TypeCS);
    EXPECT_EQ(45.0f, a.Angle);
    EXPECT_EQ(2.0f, a.AllowedDisp[1]);
    EXPECT_EQ(LinkTypeRigid, a.Link(2).Type);
    TUndoRecord none;
    EXPECT_FALSE(a.ApplyGiven(&pattern, &none, 0));
    EXPECT_EQ(0, none.GetEntryCount());
}

TEST_F(DamperTest, AxesAndLocalSystem)
{
    TSuperElement* run = MakeRun(3);
    run->GetSection(1)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    auto* damper = Put<TDamper>(run->GetSection(1));
    damper->Angle = 30.0f;
    damper->Axes[0][0] = 0.0f;
    damper->Axes[0][2] = 1.0f;

    CVector3D x, y, z, px, py, pz;
    damper->GetPlaceAxes(px, py, pz);
    struct Case {
        std::int32_t code;
        bool local;
        float angle;
        CVector3D expectedX;
    };
    // Code 0 gives the global axes, 1 the axes of the place on the run, 2 the damper's own rows,
    // whose first was set to global Z. The turn angle is reported for code 1 alone; otherwise the
    // preset -1 is overwritten with 0.
    const Case cases[] = {
        {0, false, 0.0f, CVector3D(1.0f, 0.0f, 0.0f)},
        {1, true, 30.0f, px},
        {2, false, 0.0f, CVector3D(0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        damper->TypeCS = c.code;
        x = CVector3D(9.0f, 9.0f, 9.0f);
        damper->GetAxes(x, y, z);
        EXPECT_EQ(c.expectedX, x) << c.code;
        float angle = -1.0f;
        EXPECT_EQ(c.local, IsSupportInLocalSystem(damper, &angle)) << c.code;
        EXPECT_EQ(c.angle, angle) << c.code;
        EXPECT_EQ(c.code != 0, damper->UsesLocalAxes());
        EXPECT_EQ(c.code != 0, damper->HasTurnedAxes());
    }
    // An unknown code leaves the caller's vectors as they were, so the preset 9s remain.
    damper->TypeCS = 7;
    x = CVector3D(9.0f, 9.0f, 9.0f);
    damper->GetAxes(x, y, z);
    EXPECT_EQ(CVector3D(9.0f, 9.0f, 9.0f), x);

    // Left uninitialised on purpose of the check below: the call has to set all six entries, true
    // for elastic and rigid links alike.
    bool directions[6];
    damper->Link(1).Type = LinkTypeElastic;
    damper->Link(3).Type = LinkTypeRigid;
    damper->GetActiveDirections(directions);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(i == 1 || i == 3, directions[i]) << i;
}

TEST_F(DamperTest, FillsAGeneralSupport)
{
    SetVariantCount(2);
    TDamper damper;
    TCommonOpor general;
    general.Ktr1 = 0.3f;
    general.Ktr2 = 0.4f;
    general.Stiffness.At(1).Values[0] = 5.0f;
    // The damper has no links here, yet the support's first variant is filled with ones. Friction
    // is cleared and the second variant keeps its 5, so the fill touches variant 0 only and throws
    // when there is none.
    damper.FillCommonOpor(&general);
    EXPECT_EQ(0.0f, general.Ktr1);
    EXPECT_EQ(0.0f, general.Ktr2);
    for (float value : general.Stiffness.At(0).Values)
        EXPECT_EQ(1.0f, value);
    EXPECT_EQ(5.0f, general.Stiffness.At(1).Values[0]);
    general.SetVariantCount(0);
    EXPECT_THROW_TEXT(damper.FillCommonOpor(&general), "Нарушение дипазона");
}

TEST_F(DamperTest, ResultCheckOfLiftOffAndLimits)
{
    TSuperElement* run = MakeRun(3);
    auto* damper = Put<TDamper>(run->GetSection(1));
    damper->Link(0).Type = LinkTypeRigid;
    damper->Link(0).Dop1 = 10.0f;
    damper->Link(0).Dop2 = 20.0f;
    damper->Link(2).Type = LinkTypeElastic;
    const char* liftOff = "[T] Участок №1(1). Отрыв от опоры. Рабочее состояние (LOAD1)\n";
    const char* overload = "[T] Участок №1(1). Превышение допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    struct Case {
        int kind;
        float rx, rz;
        std::int32_t onewayZ;
        int liftOffs, overloads;
        std::uint32_t mark;
    };
    // One-way code 1 needs a negative reaction to stay in contact and code 2 a positive one; 0
    // switches the test off. A load equal to the limit already counts as overload, by size: -10
    // reaches Dop1 = 10, and 20 reaches Dop2 = 20. The last case has both findings and prints two
    // lines, but its mark is the overload.
    const Case cases[] = {
        {1, 0, 0, 1, 1, 0, SupportMarkLiftOff},   // exactly 0 lifts off along the link
        {1, 0, 0, 2, 1, 0, SupportMarkLiftOff},   // ... and against it
        {1, 0, -1, 1, 0, 0, 0},
        {1, 0, 1, 2, 0, 0, 0},
        {1, -10, -1, 0, 0, 1, SupportMarkOverload}, // static: Dop1
        {3, -15, -1, 0, 0, 0, 0},                   // seismic: Dop2 = 20
        {3, 20, 5, 1, 1, 1, SupportMarkOverload},
    };
    for (const Case& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.kind;
        result.SetKindLabel("T");
        result.SetRunSupports(1, {TSupportResultRecord{{c.rx, 0, c.rz, 0, 0, 0}, 0}});
        // The mark starts as 0xFF, so an expected 0 proves that the check wrote it and did not
        // just leave it alone.
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        damper->Link(2).Oneway = c.onewayZ;
        TScratch file;
        GetElementIteratorState().Reset();
        damper->CheckResultLoads(1, &result, &marks, file.File);
        std::string expected;
        // Overload lines come before lift-off lines in the output, so the expected text is built
        // in that order.
        for (int i = 0; i < c.overloads; ++i)
            expected += overload;
        for (int i = 0; i < c.liftOffs; ++i)
            expected += liftOff;
        EXPECT_TEXT_EQ(expected.c_str(), file.Text().c_str());
        EXPECT_EQ(c.mark, marks.FindRunRecord(1, 0)->Mark) << c.kind << " " << c.rz;
        EXPECT_EQ(c.liftOffs + c.overloads, result.CheckLineCount);
    }

    // An absent link never lifts off, whatever its one-way code says.
    damper->Link(2).Oneway = 0;
    damper->Link(4).Oneway = 2;
    TResultFake result;
    TResultFake marks;
    result.SetRunSupports(1, {TSupportResultRecord{{}, 0}});
    marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
    // A null file suppresses the text but not the marks. The reactions are all 0, which would lift
    // off a present link with this one-way code.
    damper->CheckResultLoads(1, &result, &marks, nullptr);
    EXPECT_EQ(0u, marks.FindRunRecord(1, 0)->Mark);
}

TEST_F(DamperTest, NamedQuantityTexts)
{
    SetVariantCount(1);
    TDamper damper;
    damper.Link(0).Type = LinkTypeElastic;
    damper.Link(0).Pairs().At(0).Stiff = 250.0f;
    damper.Link(1).Type = LinkTypeRigid;
    // The ids step by ten from link to link: 1440 and 1450 are the types of links 0 and 1, 1442
    // and 1452 their stiffnesses. The text is copied into a string before the local buffer goes
    // out of scope.
    auto format = [&](std::uint32_t id) {
        TQuantityInfo quantity{};
        quantity.id = id;
        char buffer[64];
        return std::string(damper.FormatValue(&quantity, buffer, sizeof buffer));
    };
    EXPECT_FALSE(format(TDamper::TypeCSQuantity).empty());
    EXPECT_EQ(std::string(GetLinkTypeName(2)), format(1440));
    EXPECT_EQ(std::string(GetLinkTypeName(1)), format(1450));
    // Pins the number and the blank after it, not the unit text that follows.
    EXPECT_EQ(0u, format(1442).rfind("250 ", 0)) << format(1442);
    EXPECT_EQ("", format(1452)); // a rigid link shows no stiffness
    damper.SetUndefined();
    EXPECT_EQ("", format(TDamper::TypeCSQuantity));
    EXPECT_EQ("", format(1440));

    TQuantityInfo system{};
    system.id = TDamper::TypeCSQuantity;
    EXPECT_TRUE(damper.SetValue(&system, "пользовательская", nullptr));
    EXPECT_EQ(2, damper.TypeCS);
    // An unknown name is refused and the code set just before stays 2.
    EXPECT_FALSE(damper.SetValue(&system, "Другая", nullptr));
    EXPECT_EQ(2, damper.TypeCS);
}

} // namespace
