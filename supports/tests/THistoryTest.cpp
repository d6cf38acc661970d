// Temperature histories: records of both project-file forms, buffers of a
// point, the data-file block and the sorting.
#include <gtest/gtest.h>

#include <string>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "SupportFixture.h"
#include "THistory.h"

namespace {
// Stands for the new record form, which begins at 201705; 201704 is the last release of the old
// one.
constexpr int CurrentRelease = 202505;

// Builds points that all differ, so a swap or a loss shows. Point 1 has value 21 and count 101,
// with code 1 for a polymer and 2 otherwise. Polymer codes run from 0 to 2, the others from 1 to
// 4. SROK is 40 because the default 25 would hide a value that was not carried.
TTHistory MakeHistory(int points, bool polymer = false)
{
    TTHistory h;
    h.SROK = 40;
    h.Polymer = polymer ? 1 : 0;
    for (int i = 0; i < points; ++i) {
        TTHistoryPoint* p = h.AppendPoint();
        p->Value = 10.5f * static_cast<float>(i + 1);
        p->Count = 100 + i;
        p->Code = polymer ? i % 3 : 1 + i % 4;
    }
    return h;
}

// The second history must have exactly the given number of points, while the first may have more;
// the old form, which cuts twelve to ten, needs that. Exact float comparison works because
// multiples of 10.5 this small have no rounding.
void ExpectSamePoints(const TTHistory& a, const TTHistory& b, int count)
{
    ASSERT_EQ(count, b.GetPointCount());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.GetPoint(i)->Value, b.GetPoint(i)->Value);
        EXPECT_EQ(a.GetPoint(i)->Count, b.GetPoint(i)->Count);
        EXPECT_EQ(a.GetPoint(i)->Code, b.GetPoint(i)->Code);
    }
}
} // namespace

TEST(THistoryTest, Defaults)
{
    TTHistory h;
    EXPECT_EQ(0, h.GetPointCount());
    EXPECT_EQ(25, h.SROK);
    EXPECT_FALSE(h.IsPolymer());
    const TTHistoryPoint p;
    EXPECT_EQ(0.0f, p.Value);
    EXPECT_EQ(1, p.Count);
    EXPECT_EQ(1, p.Code);
    // Three fields of four bytes each; the record sizes in the next test build on this.
    EXPECT_EQ(12, TTHistoryPoint::PackedSize());
}

TEST(THistoryTest, ProjectRecordRoundTripsInBothForms)
{
    // The new form has a 12-byte head, the old one 8 bytes and no polymer mark, so a polymer
    // history comes back as an ordinary one. Old records take only the points present: three
    // points give 8 + 36 = 44 bytes, while twelve are cut to ten and give 128.
    const struct {
        int release;
        int points;
        int kept;
        long size;
        bool polymerKept;
    } cases[] = {
        {CurrentRelease, 12, 12, 12 + 12 * 12, true},
        {201705, 0, 0, 12, true},
        {201704, 12, 10, 8 + 10 * 12, false}, // the columns hold ten
        {201704, 3, 3, 8 + 3 * 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        const TTHistory h = MakeHistory(c.points, true);
        TScratch file;
        h.Write(file.File, c.release);
        EXPECT_EQ(c.size, file.Size());
        file.Rewind();
        TTHistory read;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.release));
        EXPECT_EQ(40, read.SROK);
        EXPECT_EQ(c.polymerKept, read.IsPolymer());
        ExpectSamePoints(h, read, c.kept);
    }
}

TEST(THistoryTest, BadProjectRecordsAnswerFalse)
{
    // An old-form count of 11.
    TScratch eleven;
    // An old-form head alone: the count, then SROK. Eleven is one more than the old form can hold.
    const std::int32_t words[] = {11, 25};
    eleven.Set(std::string(reinterpret_cast<const char*>(words), sizeof words));
    TTHistory h;
    EXPECT_FALSE(h.Read(eleven.File, 201704));
    EXPECT_EQ(0, h.GetPointCount());

    // A new-form record cut inside its points: the points go.
    const TTHistory full = MakeHistory(4);
    TScratch file;
    full.Write(file.File, CurrentRelease);
    TScratch cut;
    // Keeps the head, two whole points and 5 bytes of the third. The two complete points must not
    // survive the failure either.
    cut.Set(file.Text().substr(0, 12 + 12 * 2 + 5));
    // A count the file cannot hold is refused before anything is made.
    std::string text = file.Text();
    const std::int32_t huge = 0x10000000;
    // The count is the third word of the new head, hence offset 8. At 12 bytes a point the false
    // count would call for about 3.2 GB.
    text.replace(8, 4, reinterpret_cast<const char*>(&huge), 4);
    TScratch lying;
    lying.Set(text);
    for (std::FILE* f : {cut.File, lying.File}) {
        TTHistory read;
        EXPECT_FALSE(read.Read(f, CurrentRelease));
        EXPECT_EQ(0, read.GetPointCount());
    }
}

TEST(THistoryTest, PointBufferIsTestedAgainstItsCapacity)
{
    // Room for one point of 12 bytes and 4 left over, so the second save and later the second load
    // must fail on what remains, not on the total size.
    CByteBuffer buffer(4 + 12);
    TTHistoryPoint p;
    p.Value = 50.0f;
    p.Count = 100;
    p.Code = 2;
    p.SaveToBuffer(buffer);
    EXPECT_THROW_TEXT(p.SaveToBuffer(buffer), "Не достаточная длина буфера");
    buffer.Rewind();
    TTHistoryPoint q;
    q.LoadFromBuffer(buffer);
    EXPECT_EQ(50.0f, q.Value);
    EXPECT_EQ(100, q.Count);
    EXPECT_EQ(2, q.Code);
    EXPECT_THROW_TEXT(q.LoadFromBuffer(buffer), "Не достаточная длина буфера");

    // Value and count without the code: the point keeps all three.
    CByteBuffer cut(8);
    cut.Write(7.0f);
    cut.Write(std::int32_t{9});
    cut.Rewind();
    EXPECT_THROW_TEXT(q.LoadFromBuffer(cut), "Не достаточная длина буфера");
    EXPECT_EQ(50.0f, q.Value);
    EXPECT_EQ(100, q.Count);
    EXPECT_EQ(2, q.Code);
}

TEST(THistoryTest, DataFileBlocksRoundTrip)
{
    TTHistory metal;
    metal.SROK = 30;
    TTHistoryPoint* p = metal.AppendPoint();
    p->Value = 50.0f;
    p->Count = 100;
    p->Code = 1;
    TScratch file;
    metal.WriteDatRecords(file.File);
    EXPECT_EQ("COUNT,1\nSROK,30\nTHPOINT,1\nRASMAH,50\nPERIOD,1\nNCYCLE,100\nEND\n", file.Text());
    TScratch block;
    // Each point closes with its own END, and the writer adds none for the history itself. The
    // reader needs that last END, so it is appended here.
    block.Set(file.Text() + "END\n");
    TTHistory read;
    ASSERT_TRUE(read.ReadDatRecords(block.File));
    EXPECT_EQ(30, read.SROK);
    EXPECT_FALSE(read.IsPolymer());
    ExpectSamePoints(metal, read, 1);

    TTHistory polymer = MakeHistory(3, true);
    TScratch pfile;
    polymer.WriteDatRecords(pfile.File);
    const std::string text = pfile.Text();
    EXPECT_NE(std::string::npos, text.find("NOTE,POLIMER\n"));
    EXPECT_EQ(std::string::npos, text.find("SROK"));
    // The second point of MakeHistory: 10.5 * 2 = 21, 100 + 1 = 101, 1 % 3 = 1. Polymers use other
    // key words for the same three fields.
    EXPECT_NE(std::string::npos, text.find("THPOINT,2\nTEMP,21\nTIME,101\nTTYPE,1\nEND\n"));
    TScratch pblock;
    pblock.Set(text + "END\n");
    TTHistory pread;
    ASSERT_TRUE(pread.ReadDatRecords(pblock.File));
    EXPECT_TRUE(pread.IsPolymer());
    // SROK is not written for a polymer, so the reader is left with the default 25 and not the 40
    // of the source.
    EXPECT_EQ(25, pread.SROK);
    ExpectSamePoints(polymer, pread, 3);
}

TEST(THistoryTest, DataFileReaderTakesThePointsAsTheyCome)
{
    TScratch block;
    // The announced count of 4 is not binding: two points come and two are kept. Remarks and blank
    // lines are skipped, TTYPE 2.7 is cut to 2, and the second point, without a TTYPE, keeps the
    // default code 1.
    block.Set("COUNT,4\n* a remark\n\nnote,1\nTHPOINT,1\nTEMP,80\nTTYPE,2.7\nEND\nTHPOINT,2\nTEMP,60\nEND\nEND\n");
    TTHistory h;
    ASSERT_TRUE(h.ReadDatRecords(block.File));
    EXPECT_TRUE(h.IsPolymer());
    ASSERT_EQ(2, h.GetPointCount());
    EXPECT_EQ(80.0f, h.GetPoint(0)->Value);
    EXPECT_EQ(2, h.GetPoint(0)->Code);
    EXPECT_EQ(1, h.GetPoint(1)->Code);

    TScratch open;
    // The text stops inside a point, without any END; that is a failure, just as a null file is.
    open.Set("COUNT,1\nTHPOINT,1\nTEMP,80\n");
    TTHistory cut;
    EXPECT_FALSE(cut.ReadDatRecords(open.File));
    EXPECT_FALSE(cut.ReadDatRecords(nullptr));
}

TEST(THistoryTest, SortingPutsTheLargestFirstAndMovesEquals)
{
    TTHistory h;
    // Count serves as a name tag. The two equal values come out in reverse order (c, b, a), so a
    // stable sort in place of the present one would fail here.
    const float values[] = {3.0f, 3.0f, 5.0f};
    for (int i = 0; i < 3; ++i) {
        TTHistoryPoint* p = h.AppendPoint();
        p->Value = values[i];
        p->Count = i; // a, b, c
    }
    h.SortPoints();
    EXPECT_EQ(2, h.GetPoint(0)->Count);
    EXPECT_EQ(1, h.GetPoint(1)->Count);
    EXPECT_EQ(0, h.GetPoint(2)->Count);
}

TEST(THistoryTest, AssignCopiesThePoints)
{
    const TTHistory source = MakeHistory(3, true);
    // The target starts with more points and another kind, so the copy has to replace everything
    // and not add to it.
    TTHistory target = MakeHistory(5);
    target.Assign(source);
    EXPECT_TRUE(target.IsPolymer());
    EXPECT_EQ(40, target.SROK);
    ExpectSamePoints(source, target, 3);
    // Different addresses show that the points were copied; clearing the target then leaves the
    // source alone.
    EXPECT_NE(source.GetPoint(0), target.GetPoint(0));
    target.Clear();
    EXPECT_EQ(0, target.GetPointCount());
}
