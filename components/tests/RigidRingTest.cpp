// The stiffening ring: its records, its check and the copies that must keep
// its material.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "Pipe.h"
#include "QuantityInfo.h"
#include "RigidRing.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Read as a float, these bits are a NaN, which compares unequal even to itself. The tests
// therefore copy the field into an integer and compare that.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Gives the ring five positive, mutually different sizes, so CheckModel accepts it and two swapped
// fields would show up in a comparison. The material is set as well, because the copies and
// records below must bring it along with the sizes.
void FillRing(TRigidRing& ring)
{
    ring.LC = 500.0f;
    ring.LK = 10.0f;
    ring.AK = 200.0f;
    ring.IK = 3000.0f;
    ring.ECC = 15.0f;
    ring.Exist = 1;
    std::snprintf(ring.MatName, sizeof ring.MatName, "%s", "09Г2С");
    ring.Er = 1.9e5f;
    ring.Puass = 0.28f;
    ring.MatType = 1;
}

// Compares in three steps: the ring's own values byte for byte through the TRigidRingValues base,
// then the named material fields, then the class's own DiffersFrom. A byte comparison also treats
// a not-given value as equal to itself, which a float comparison would not.
void ExpectSameRing(const TRigidRing& expected, const TRigidRing& actual)
{
    EXPECT_EQ(0, std::memcmp(static_cast<const TRigidRingValues*>(&expected),
                             static_cast<const TRigidRingValues*>(&actual), sizeof(TRigidRingValues)));
    EXPECT_TEXT_EQ(expected.MatName, actual.MatName);
    EXPECT_EQ(expected.Er, actual.Er);
    EXPECT_EQ(expected.Puass, actual.Puass);
    EXPECT_FALSE(expected.DiffersFrom(actual));
}

// Builds the string from the byte range rather than from a C string, so a zero byte in the file
// would not cut the text short.
std::string ReadAll(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

// Puts the ring on a real pipe in a real section, because parts of its behaviour depend on its
// surroundings: the check messages name the run, and old records take the weld coefficient from
// the pipe's Loads[0].fil.
class RigidRingTest : public ComponentTest {
protected:
    // A ring on the start section of a pipe in a run numbered 4.
    TRigidRing* RingOnPipe(int variants = 1, TPipe** pipeOut = nullptr)
    {
        UsePipeline(202, variants);
        TSuperElement* run = MakeRun({0.0f, 0.0f}, {});
        // The number reappears in the expected check messages as "Участок №4".
        run->SetNumber(4);
        auto* pipe = new TPipe();
        run->GetSection(0)->Segment = pipe;
        // Segment is assigned directly, so relinking follows at once; the tests later go from the
        // ring to its section and from the pipe to its run.
        run->GetSection(0)->RelinkElements();
        if (pipeOut != nullptr)
            *pipeOut = pipe;
        // The ring stays attached to the pipe. A test that wants to delete it has to detach it
        // first, as the round-trip test does.
        return pipe->GetOrCreateRigidRing();
    }
};

TEST_F(RigidRingTest, NewRingFailsEveryCheckAndAGoodOnePasses)
{
    TRigidRing* ring = RingOnPipe();
    TScratchFile listing;
    // CheckErrorCount is a shared counter that the check adds to, so it is set to zero before each
    // call whose errors are counted.
    CheckErrorCount = 0;
    EXPECT_FALSE(ring->CheckModel(listing.File, 0));
    EXPECT_EQ(5, CheckErrorCount);
    // The five sizes of a new ring are zero and each range is strict (> 0), which gives one
    // message per size. The whole listing is compared, so the order LC, LK, Ak, Ik, Ecc, the
    // wording and the line ends are all fixed here.
    EXPECT_EQ("[Ошибка] Участок №4(0). Труба: Расстояние между осями колец жесткости: "
              "нарушение допустимого диапазона LC > 0!\n"
              "[Ошибка] Участок №4(0). Труба: Ширина поперечного сечения кольца жесткости: "
              "нарушение допустимого диапазона LK > 0!\n"
              "[Ошибка] Участок №4(0). Труба: Площадь поперечного сечения кольца жесткости: "
              "нарушение допустимого диапазона Ak > 0!\n"
              "[Ошибка] Участок №4(0). Труба: Момент инерции поперечного сечения кольца жесткости: "
              "нарушение допустимого диапазона Ik > 0!\n"
              "[Ошибка] Участок №4(0). Труба: Расстояние между центром тяжести поперечного сечения кольца "
              "жесткости и срединной поверхностью сечения трубы: нарушение допустимого диапазона Ecc > 0!\n",
              ReadAll(listing));

    FillRing(*ring);
    TScratchFile second;
    CheckErrorCount = 0;
    EXPECT_TRUE(ring->CheckModel(second.File, 0));
    EXPECT_EQ(0, CheckErrorCount);
    EXPECT_EQ(0, second.Size());

    // The material block's check slot is the ring's check.
    ring->ECC = 0.0f;
    // Only ECC is out of range now, so a count of 1 through the base pointer shows that the call
    // reached the ring's size check.
    TMaterial* material = ring;
    CheckErrorCount = 0;
    EXPECT_FALSE(material->CheckModel(second.File));
    EXPECT_EQ(1, CheckErrorCount);
}

TEST_F(RigidRingTest, RecordRoundTripsPerRelease)
{
    TPipe* pipe = nullptr;
    TRigidRing* ring = RingOnPipe(1, &pipe);
    FillRing(*ring);
    // The writer takes the weld coefficient from here, not from the ring, so a value other than 1
    // is needed to recognise it in the old record.
    pipe->Loads[0].fil = 0.85f;

    // 202111 and 202110 are neighbours on either side of the format change. The material part is
    // measured by itself with a qualified call for the same release, so the size checks below hold
    // whatever the material occupies.
    TScratchFile current;
    ring->WriteToStream(current.File, 202111);
    TScratchFile old;
    ring->WriteToStream(old.File, 202110);
    TScratchFile materialCurrent;
    ring->TMaterial::WriteToStream(materialCurrent.File, 202111, pipeline.get());
    TScratchFile materialOld;
    ring->TMaterial::WriteToStream(materialOld.File, 202110, pipeline.get());
    // Five floats of 4 bytes make 20; the old release adds a sixth, making 24.
    EXPECT_EQ(materialCurrent.Size() + 20, current.Size());
    EXPECT_EQ(materialOld.Size() + 24, old.Size()) << "only the old release carries the weld coefficient";
    const std::vector<char> oldBytes = old.Bytes();
    float weld = 0.0f;
    // The coefficient is the last float of the record. It is copied out because that place in a
    // char buffer need not be aligned for a float.
    std::memcpy(&weld, oldBytes.data() + oldBytes.size() - 4, 4);
    EXPECT_EQ(0.85f, weld);

    // Read back into the ring of a second pipe on the same run.
    TSuperElement* run = pipe->GetRun();
    auto* otherPipe = new TPipe();
    run->GetSection(1)->Segment = otherPipe;
    run->GetSection(1)->RelinkElements();
    for (int version : {202505, 202111, 202110}) {
        SCOPED_TRACE(version);
        TScratchFile record;
        ring->WriteToStream(record.File, version);
        record.Rewind();
        // Each pass reads into a fresh ring. Otherwise values left from the previous version would
        // hide a field that the reader skipped.
        delete otherPipe->DetachRigidRing();
        TRigidRing* target = otherPipe->GetOrCreateRigidRing();
        // Reset to 1 so the result tells the releases apart: 202110 must overwrite it with 0.85,
        // while the later two must leave it alone.
        otherPipe->Loads[0].fil = 1.0f;
        ASSERT_TRUE(target->ReadFromStream(record.File, version));
        // The reader has to stop exactly at the end, since in a section other data follows the
        // ring.
        EXPECT_EQ(std::ftell(record.File), record.Size());
        ExpectSameRing(*ring, *target);
        EXPECT_EQ(version <= 202110 ? 0.85f : 1.0f, otherPipe->Loads[0].fil);
    }
}

// Releases up to 202110 keep the ring's weld coefficient in the ring's
// record, after the pipe's record in the same section record.
TEST_F(RigidRingTest, OldSectionRecordWithARingOpens)
{
    UsePipeline(202, 1);
    TSuperElement* run = MakeRun({0.0f, 0.0f}, {});
    TPipe source;
    source.Dh = 219.0f;
    source.S = 8.0f;
    // Deliberately different from the 0.85 placed in the ring's record below. The pipe's record is
    // read first, so ending with 0.85 proves that the later value replaced this one.
    source.Loads[0].fil = 0.5f;
    TScratchFile pipeBody;
    source.WriteToStream(pipeBody.File, 202110);
    TRigidRing ringSource;
    FillRing(ringSource);
    TScratchFile materialBody;
    // Only the material part is written through the class. The full ring writer needs a pipe for
    // the coefficient at this release and throws without one, so the sizes are appended by hand.
    ringSource.TMaterial::WriteToStream(materialBody.File, 202110, pipeline.get());

    std::vector<char> bytes;
    auto put = [&](const void* data, std::size_t size) {
        const char* at = static_cast<const char*>(data);
        bytes.insert(bytes.end(), at, at + size);
    };
    // The assertion stops a double or a wider integer from slipping in, which would shift
    // everything after it in the record.
    auto putWord = [&](auto value) {
        static_assert(sizeof value == 4);
        put(&value, 4);
    };
    for (float v : {1000.0f, 0.0f, 0.0f, 0.0f})
        putWord(v);
    putWord(std::int32_t{0}); // flags
    // 101 stands in front of the pipe's body and 223 in front of the ring's. A closing zero
    // follows the last value, and the ftell check requires the reader to consume that too.
    putWord(std::int32_t{101});
    const std::vector<char> pipeBytes = pipeBody.Bytes();
    put(pipeBytes.data(), pipeBytes.size());
    putWord(std::int32_t{223});
    const std::vector<char> materialBytes = materialBody.Bytes();
    put(materialBytes.data(), materialBytes.size());
    // The first five are the sizes from FillRing in record order; the sixth is the weld
    // coefficient.
    for (float v : {500.0f, 10.0f, 200.0f, 3000.0f, 15.0f, 0.85f})
        putWord(v);
    putWord(std::int32_t{0});
    TScratchFile file;
    file.SetBytes(bytes);

    TSection* section = run->GetSection(0);
    ASSERT_TRUE(section->ReadFromStream(file.File, 202110));
    EXPECT_EQ(std::ftell(file.File), file.Size());
    auto* pipe = dynamic_cast<TPipe*>(section->Segment);
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(219.0f, pipe->Dh);
    EXPECT_EQ(0.85f, pipe->Loads[0].fil) << "the ring's weld coefficient goes to the pipe";
    TRigidRing* ring = pipe->FindRigidRing();
    ASSERT_NE(nullptr, ring);
    ExpectSameRing(ringSource, *ring);
}

TEST_F(RigidRingTest, RecordErrors)
{
    TRigidRing* ring = RingOnPipe();
    FillRing(*ring);
    TScratchFile file;
    ring->WriteToStream(file.File, 202505);
    const std::vector<char> bytes = file.Bytes();

    // Cut inside the five values: false, the material and the first values read stay.
    TScratchFile cut;
    // Eight bytes are two floats, IK and ECC. LC, LK and AK are still complete, which is why LC
    // reads as 500 while ECC keeps its initial 0.
    cut.SetBytes(std::vector<char>(bytes.begin(), bytes.end() - 8));
    TRigidRing back;
    EXPECT_FALSE(back.ReadFromStream(cut.File, 202505));
    EXPECT_TEXT_EQ(ring->MatName, back.MatName);
    EXPECT_EQ(500.0f, back.LC);
    EXPECT_EQ(0.0f, back.ECC);

    TScratchFile empty;
    TRigidRing untouched;
    EXPECT_FALSE(untouched.ReadFromStream(empty.File, 202505));
    EXPECT_EQ(0.0f, untouched.LC);

    // The weld coefficient needs a pipe with a variant record.
    TRigidRing loose;
    TScratchFile old;
    // Without a pipe the two directions fail differently: writing throws, reading returns false.
    EXPECT_THROW_TEXT(loose.WriteToStream(old.File, 202110), "Нарушение дипазона");
    TScratchFile oldRecord;
    std::vector<char> withWeld(bytes);
    withWeld.insert(withWeld.end(), 4, 0);
    oldRecord.SetBytes(withWeld);
    EXPECT_FALSE(loose.ReadFromStream(oldRecord.File, 202110));
}

TEST_F(RigidRingTest, BufferKeepsTheMaterial)
{
    TRigidRing source;
    FillRing(source);
    // A ring marked as not present must still carry its sizes and material through the buffer.
    source.Exist = 0;
    ASSERT_EQ(RigidRingBufferSize, source.GetDataSize());
    std::vector<char> memory(static_cast<std::size_t>(source.GetDataSize()));
    char* out = memory.data();
    // The cursor is passed by reference and moves past what was written. Ending exactly at the
    // buffer's end shows that GetDataSize agrees with the writer; the reader is held to the same
    // size below.
    source.SaveToBuffer(out);
    EXPECT_EQ(memory.data() + memory.size(), out);

    TRigidRing copy;
    const char* in = memory.data();
    copy.LoadFromBuffer(in);
    EXPECT_EQ(memory.data() + memory.size(), in);
    ExpectSameRing(source, copy);
    EXPECT_EQ(500.0f, source.LC) << "the source stays as it was";
}

TEST_F(RigidRingTest, UndoOfARemovedRingKeepsTheMaterial)
{
    // A section holding the ring is what undo and the clipboard buffer.
    TRigidRing* ring = RingOnPipe();
    FillRing(*ring);
    TSection* section = ring->GetSection();
    std::vector<char> memory(static_cast<std::size_t>(section->GetDataSize()));
    char* out = memory.data();
    section->SaveToBuffer(out);
    TSection restored;
    const char* in = memory.data();
    restored.LoadFromBuffer(in);
    TRigidRing* back = nullptr;
    // The break matters: each failed cast stores null in back, so going on past the ring would
    // lose it as soon as an element of another class followed.
    for (TElement* element : restored.Elements)
        if ((back = dynamic_cast<TRigidRing*>(element)) != nullptr)
            break;
    ASSERT_NE(nullptr, back);
    ExpectSameRing(*ring, *back);
}

TEST_F(RigidRingTest, CopiesKeepTheMaterial)
{
    TRigidRing* ring = RingOnPipe();
    FillRing(*ring);

    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<TElement> clone(ring->Clone());
    ExpectSameRing(*ring, *static_cast<TRigidRing*>(clone.get()));

    TSection pasted;
    pasted.CopyFrom(*ring->GetSection());
    // A count of 1 means the ring alone was pasted into Elements, so First can be cast to it.
    ASSERT_EQ(1, pasted.Elements.GetCount());
    ExpectSameRing(*ring, *static_cast<TRigidRing*>(pasted.Elements.First()));
}

TEST_F(RigidRingTest, TemplateOperations)
{
    TRigidRing first;
    TRigidRing second;
    FillRing(first);
    FillRing(second);
    // One size and one material value differ from the first ring, so the merge is tested on both
    // parts.
    second.LK = 12.0f;
    second.Er = 2.0e5f;

    TRigidRing templ;
    templ.SetUndefined();
    EXPECT_TRUE(templ.IsUndefined());
    templ.AssignGiven(&first);
    EXPECT_FALSE(templ.IsUndefined());
    ExpectSameRing(first, templ);
    // LK is 10 against 12 and Er 1.9e5 against 2.0e5, so both become not given. LC is 500 in both
    // and stays.
    templ.MarkDifferences(&second);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &templ.LK, 4);
    EXPECT_EQ(NotGivenBits, bits);
    std::memcpy(&bits, &templ.Er, 4);
    EXPECT_EQ(NotGivenBits, bits) << "the material merges too";
    EXPECT_EQ(500.0f, templ.LC);

    // The other's not-given value counts as different.
    TRigidRing blank;
    blank.SetUndefined();
    TRigidRing merged;
    FillRing(merged);
    merged.MarkDifferences(&blank);
    EXPECT_TRUE(merged.IsUndefined());

    // Applying: snapshots of what would change, nothing changed.
    templ.LC = 600.0f;
    TUndoRecord undo;
    // Only LC is both given and different, 600 against 500. LK and Er are not given and the
    // remaining values agree, so one entry is recorded. A true result means there is something to
    // change; the change itself is left to a separate step, so LC is still 500.
    EXPECT_TRUE(second.ApplyGiven(&templ, &undo, 0));
    EXPECT_EQ(1, undo.GetEntryCount());
    EXPECT_EQ(500.0f, second.LC);
    EXPECT_FALSE(second.MatchesGiven(&templ));
    EXPECT_TRUE(second.IsSameClass(&templ));
    TPipe pipe;
    EXPECT_FALSE(second.IsSameClass(&pipe));
    EXPECT_FALSE(second.ApplyGiven(&pipe, &undo, 0));
}

TEST_F(RigidRingTest, DataLinesAndPresence)
{
    TRigidRing ring;
    FillRing(ring);
    TScratchFile file;
    // Only the five sizes reach the data file; the presence flag and the material leave no line
    // there.
    ring.WriteDatRecords(file.File, 0);
    EXPECT_EQ("LC,500,\nLK,10,\nAK,200,\nIK,3000,\nECC,15,\n", ReadAll(file));
    EXPECT_FALSE(ring.ReadDatRecords(file.File));

    TQuantityInfo presence{};
    presence.id = 1290;
    presence.unitGroup = -1;
    char text[16];
    // The same quantity is formatted for Exist at 1, at 0 and not given. The last case yields
    // empty text instead of either word.
    EXPECT_TEXT_EQ("Есть", ring.FormatValue(&presence, text, sizeof text));
    ring.Exist = 0;
    EXPECT_TEXT_EQ("Нет", ring.FormatValue(&presence, text, sizeof text));
    ring.SetUndefined();
    EXPECT_TEXT_EQ("", ring.FormatValue(&presence, text, sizeof text));
}
