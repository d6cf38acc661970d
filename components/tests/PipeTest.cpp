// The straight pipe: its records in the project file, the buffer and the
// data file, its check, the multiple-selection operations, ovality and weights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "Ground.h"
#include "GroundProps.h"
#include "Pipe.h"
#include "QuantityInfo.h"
#include "RigidRing.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Read as a float this pattern is a NaN, which is not equal even to itself, so it has to be tested
// by its bits. Integer fields such as Afre carry the same pattern.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Copying the bytes lets one function serve float and int fields without reading one type through
// a pointer to another. The pointer must lead to at least 4 bytes.
bool IsNotGiven(const void* value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, value, 4);
    return bits == NotGivenBits;
}

// Every own value distinct, so that a swapped entry shows.
void FillPipe(TPipe& p)
{
    // The position in this list fixes the value: Dh gets 11, S gets 12 and so on up to Lm with 37.
    // A pointer inserted in the middle shifts all later values and breaks the word lists and
    // data-file texts written out in the tests below, so add new fields at the end.
    float* reals[] = {&p.Dh,  &p.S,    &p.C1,   &p.C11,  &p.C12, &p.C2,      &p.C3,  &p.Delta1,
                      &p.Delta2, &p.V1, &p.V2,  &p.Qmat, &p.Qiso, &p.Siso,   &p.Pa,  &p.Epsb,
                      &p.Teta0, &p.Kub, &p.Khs, &p.Ro,   &p.TetaVtu, &p.Lef, &p.Ny1, &p.LOd,
                      &p.Ksi0, &p.Umax, &p.Lm};
    float v = 11.0f;
    for (float* r : reals)
        *r = v++;
    p.Afre = 1;
    p.GorVyra = 1;
    // Not zero, so that the tests can prove that the role does not travel with a record: the
    // object read back must still hold 0.
    p.TeeDetailRole = 2;
}

// A pipe test sub-class that reaches the pipe's own part of the check.
class TCheckedPipe : public TPipe {
public:
    // Overridden so that an object made through CreateNew is again of the test class.
    TElement* CreateNew() const override { return new TCheckedPipe(); }
    // Calls the pipe's part directly, so the listing and the error counter hold nothing from the
    // common segment check.
    bool CheckOwn(std::FILE* stream) { return CheckPipeValues(stream, 1); }
};

// Stands for an elbow where only the kind code matters.
class TElbowLike : public TPipe {
public:
    // Differs from the code of a plain pipe, which is enough for IsSameClass and MatchesGiven to
    // refuse it although the C++ class derives from TPipe.
    int GetKindCode() const override { return 102; }
};

std::string ReadAll(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

class PipeTest : public ComponentTest {
protected:
    // A run of three vertices with a pipe on the first two sections.
    template <class P = TPipe>
    P* PipeOnRun(int norm = 1, int variants = 1)
    {
        // Must come before the pipes are created: a new pipe takes its number of load records from
        // the pipeline in force. With variants = 2, Loads[0] and Loads[1] exist from the start.
        UsePipeline(norm, variants);
        TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {});
        // This number appears in the listings, as in "Участок №3(0)", where the value in brackets
        // is the section index.
        run->SetNumber(3);
        P* first = new P();
        run->GetSection(0)->Segment = first;
        // The second pipe stays as constructed. The data-file tests reach it with GetNextSegment
        // and read the written block into it.
        run->GetSection(1)->Segment = new P();
        // Segment was assigned directly, so the links are renewed before anything asks the pipe
        // for its section or its run.
        run->GetSection(0)->RelinkElements();
        run->GetSection(1)->RelinkElements();
        return first;
    }
    // The soil belongs to the start section and not to the pipe. The section is passed to the
    // constructor, and the element is attached to it in a second step.
    TGround* AddGround(TPipe* pipe)
    {
        auto* ground = new TGround(pipe->GetStartSection());
        pipe->GetStartSection()->AttachElement(ground);
        return ground;
    }
};

// --- project-file record ---

struct TReleaseCase {
    // Handed to both the writer and the reader. The flags describe the pipe's own words only, not
    // what the common segment record brings.
    int version;
    bool allowances;   // C11..V2, Lef, Ny1
    bool weights;      // Qmat, Qiso, Siso
    bool normValues;   // Afre..TetaVtu, GorVyra and the mine workings
    bool variantValues;
};

TEST_F(PipeTest, RecordRoundTripsInEveryReleaseRegime)
{
    // Neighbouring rows enclose the steps: allowances appear between 201606 and 201705, norm
    // values between 201008 and 201606, weights between 200512 and 200604. The pipe's own variant
    // values end with 202110.
    const TReleaseCase cases[] = {
        {202505, true, true, true, false}, {202111, true, true, true, false}, {202110, true, true, true, true},
        {201705, true, true, true, true},  {201606, false, true, true, true}, {201008, false, true, false, true},
        {200604, false, true, false, true}, {200512, false, false, false, true},
    };
    for (const TReleaseCase& c : cases) {
        SCOPED_TRACE(c.version);
        TPipe* source = PipeOnRun();
        FillPipe(*source);
        TSegmentLoad& load = source->Loads[0];
        load.PipeQ1 = 1.5f;
        load.PipeQ2 = 2.5f;
        load.PipeQ3 = 3.5f;
        load.PipeM3 = 4.5f;
        load.PipeQpro = 5.5f;
        load.PipeNy = 6.5f;

        TScratchFile file;
        source->WriteToStream(file.File, c.version);
        file.Rewind();
        TPipe target;
        // The old releases read their variant values into the first load record, so one must exist
        // before the read.
        ASSERT_EQ(1, target.Loads.GetCount());
        ASSERT_TRUE(target.ReadFromStream(file.File, c.version));
        // The position after the read must be the end of the file, or the element that follows in
        // a project would be read from the wrong place.
        EXPECT_EQ(std::ftell(file.File), file.Size()) << "the whole record is read";

        // Source of the expected values for groups that a release lacks: the reader has to leave
        // those fields as the constructor set them.
        const TPipe fresh;
        EXPECT_EQ(source->Dh, target.Dh);
        EXPECT_EQ(source->S, target.S);
        EXPECT_EQ(source->C1, target.C1);
        for (auto member : {&TPipeAttrib::C11, &TPipeAttrib::C12, &TPipeAttrib::C2, &TPipeAttrib::C3,
                            &TPipeAttrib::Delta1, &TPipeAttrib::Delta2, &TPipeAttrib::V1, &TPipeAttrib::V2,
                            &TPipeAttrib::Lef, &TPipeAttrib::Ny1})
            EXPECT_EQ(c.allowances ? source->*member : fresh.*member, target.*member);
        for (auto member : {&TPipeAttrib::Qmat, &TPipeAttrib::Qiso})
            EXPECT_EQ(c.weights ? source->*member : fresh.*member, target.*member);
        // Compared with a tolerance because old records hold Dh + Siso, here 11 + 24 = 35, and the
        // reader subtracts Dh again, which may round.
        EXPECT_FLOAT_EQ(c.weights ? source->Siso : fresh.Siso, target.Siso);
        for (auto member : {&TPipeAttrib::Pa, &TPipeAttrib::Epsb, &TPipeAttrib::Teta0, &TPipeAttrib::Kub,
                            &TPipeAttrib::Khs, &TPipeAttrib::Ro, &TPipeAttrib::TetaVtu})
            EXPECT_EQ(c.normValues ? source->*member : fresh.*member, target.*member);
        EXPECT_EQ(c.normValues ? 1 : 0, target.Afre);
        EXPECT_EQ(c.normValues ? 1 : 0, target.GorVyra);
        for (auto member : {&TGorVyra::LOd, &TGorVyra::Ksi0, &TGorVyra::Umax, &TGorVyra::Lm})
            EXPECT_EQ(c.normValues ? source->*member : fresh.*member, target.*member);
        EXPECT_EQ(0, target.TeeDetailRole) << "the tee-detail role is never stored";

        // From 201606 on the common record carries the load records as well.
        const bool viaSegment = c.version >= 201606;
        const TSegmentLoad& got = target.Loads[0];
        const TSegmentLoad defaults;
        EXPECT_EQ(viaSegment || c.variantValues ? 1.5f : defaults.PipeQ1, got.PipeQ1);
        EXPECT_EQ(viaSegment || c.variantValues ? 3.5f : defaults.PipeQ3, got.PipeQ3);
        EXPECT_EQ(viaSegment || c.variantValues ? 4.5f : defaults.PipeM3, got.PipeM3);
        // Before the common record carried the loads, PipeQpro was stored together with the
        // weights. For 200512 it is therefore missing, while PipeQ1 to PipeM3 are present.
        EXPECT_EQ(viaSegment || (c.variantValues && c.weights) ? 5.5f : defaults.PipeQpro, got.PipeQpro);
        // PipeNy has a step of its own. In 201606 the common record brings the other loads, yet
        // PipeNy stays at its default. Up to 202110 it is stored with the allowances, and from
        // 202111 it comes with the load records.
        EXPECT_EQ(c.version >= 202111 || (c.variantValues && c.allowances) ? 6.5f : defaults.PipeNy, got.PipeNy);
    }
}

// The words after the common segment record, each in its place.
TEST_F(PipeTest, RecordEntriesLieInTheirOrder)
{
    // Both helpers turn a value into the 32-bit word expected in the file, so reals and integers
    // can stand in one list.
    auto f = RealWord;
    auto i = IntWord;
    // FillPipe: Dh 11, S 12, C1 13, C11 14, C12 15, C2 16, C3 17, Delta1 18,
    // Delta2 19, V1 20, V2 21, Qmat 22, Qiso 23, Siso 24, Pa 25, Epsb 26,
    // Teta0 27, Kub 28, Khs 29, Ro 30, TetaVtu 31, Lef 32, Ny1 33, LOd 34,
    // Ksi0 35, Umax 36, Lm 37; Afre and GorVyra 1. First variant: Q1 1.5,
    // Q2 2.5, Q3 3.5, M3 4.5, Qpro 5.5, Ny 6.5.
    const struct {
        // The two lists differ by six words. In 202110 Q1 to M3 stand between V2 and Qmat, Qpro
        // stands between Qmat and Qiso, and Ny stands between Lef and Ny1. In 202505 those six are
        // gone and 29 words remain.
        int version;
        std::vector<std::uint32_t> words;
    } cases[] = {
        {202505, {f(11), f(12), f(13), f(14), f(15), f(16), f(17), f(18), f(19), f(20), f(21), f(22), f(23), f(24),
                  i(1),  f(25), f(26), f(27), f(28), f(29), f(30), f(31), i(1),  f(34), f(35), f(36), f(37), f(32),
                  f(33)}},
        {202110, {f(11), f(12), f(13), f(14), f(15), f(16), f(17), f(18), f(19), f(20), f(21), f(1.5f), f(2.5f),
                  f(3.5f), f(4.5f), f(22), f(5.5f), f(23), f(24), i(1), f(25), f(26), f(27), f(28), f(29), f(30),
                  f(31), i(1), f(34), f(35), f(36), f(37), f(32), f(6.5f), f(33)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TPipe* pipe = PipeOnRun();
        FillPipe(*pipe);
        TSegmentLoad& load = pipe->Loads[0];
        load.PipeQ1 = 1.5f;
        load.PipeQ2 = 2.5f;
        load.PipeQ3 = 3.5f;
        load.PipeM3 = 4.5f;
        load.PipeQpro = 5.5f;
        load.PipeNy = 6.5f;
        // The order has to be checked separately: a writer and a reader with the same two fields
        // swapped would still pass a round trip.
        ExpectWordsAfterCommonRecord(*pipe, c.version, c.words);
    }
}

TEST_F(PipeTest, OldReleasesStoreTheInsulatedDiameterInPlaceOfSiso)
{
    TPipe* pipe = PipeOnRun();
    pipe->Dh = 219.0f;
    pipe->Siso = 40.0f;
    TScratchFile file;
    // This release is older than the common record, so the pipe's own words start at byte 0 and
    // the offset below needs no correction.
    pipe->WriteToStream(file.File, 201008);
    const std::vector<char> bytes = file.Bytes();
    // Dh, S, C1, Q1..Q3, M3, Qmat, Qpro, Qiso, then the stored Siso.
    float stored = 0.0f;
    std::memcpy(&stored, bytes.data() + 10 * 4, 4);
    // The sum holds Siso once: 219 + 40 = 259. GetInsulatedDiameter counts it on both sides of the
    // pipe, so the two values must not be exchanged.
    EXPECT_EQ(259.0f, stored);
    TPipe back;
    ASSERT_TRUE(back.ReadFromStream(file.File, 201008));
    EXPECT_EQ(40.0f, back.Siso);
}

TEST_F(PipeTest, CurrentRecordWithoutMineWorkingsLeavesTheirValues)
{
    TPipe* with = PipeOnRun();
    FillPipe(*with);
    TScratchFile withFile;
    with->WriteToStream(withFile.File, 202505);
    with->GorVyra = 0;
    TScratchFile withoutFile;
    with->WriteToStream(withoutFile.File, 202505);
    // Four floats, LOd, Ksi0, Umax and Lm, are left out when GorVyra is 0. The flag itself is
    // still written, because the reader needs it to know whether they follow.
    EXPECT_EQ(withFile.Size() - 16, withoutFile.Size());

    TPipe back;
    // These marks differ from the 34 and 37 in the source, so they show that the reader did not
    // touch the fields.
    back.LOd = 7.0f;
    back.Lm = 8.0f;
    withoutFile.Rewind();
    ASSERT_TRUE(back.ReadFromStream(withoutFile.File, 202505));
    EXPECT_EQ(0, back.GorVyra);
    EXPECT_EQ(7.0f, back.LOd);
    EXPECT_EQ(8.0f, back.Lm);
    // Ny1 lies behind the gap in the record. Its correct value proves that the reader skipped no
    // words for the missing group.
    EXPECT_EQ(with->Ny1, back.Ny1);
}

TEST_F(PipeTest, RecordErrors)
{
    TPipe* pipe = PipeOnRun();
    FillPipe(*pipe);
    TScratchFile file;
    pipe->WriteToStream(file.File, 202505);
    std::vector<char> bytes = file.Bytes();

    // Cut after Dh and S: the read fails, what was read stays.
    TScratchFile cut;
    // The length of the common record is measured by writing it alone. The cut below then stays
    // right when that record grows.
    const long segmentPart = [&] {
        TScratchFile segmentOnly;
        pipe->TSegment::WriteToStream(segmentOnly.File, 202505);
        return segmentOnly.Size();
    }();
    // Eight more bytes hold exactly Dh and S, so the read breaks off at C1.
    bytes.resize(static_cast<size_t>(segmentPart) + 8);
    cut.SetBytes(bytes);
    TPipe back;
    // The pipe stores each value as it arrives, so after a failure the object is partly filled. A
    // caller must not go on using it as if nothing had happened.
    EXPECT_FALSE(back.ReadFromStream(cut.File, 202505));
    EXPECT_EQ(pipe->Dh, back.Dh);
    EXPECT_EQ(pipe->S, back.S);
    EXPECT_EQ(0.0f, back.C1);

    // An empty file.
    TScratchFile empty;
    TPipe untouched;
    EXPECT_FALSE(untouched.ReadFromStream(empty.File, 202505));
    EXPECT_EQ(0.0f, untouched.Dh);

    // Variant values are due but the pipe has no variant record.
    TPipe bare;
    bare.SetVariantCount(0);
    ASSERT_EQ(0, bare.Loads.GetCount());
    TScratchFile old;
    // The 201008 record takes loads from the first variant, so with no variant the writer throws.
    // The reader below returns false in the same state.
    EXPECT_THROW_TEXT(bare.WriteToStream(old.File, 201008), "Нарушение дипазона");
    TScratchFile oldRecord;
    // A record of this release has 11 words, 44 bytes. As 64 bytes are at hand, the failure comes
    // from the missing load record and not from a short file.
    oldRecord.SetBytes(std::vector<char>(64, 0));
    EXPECT_FALSE(bare.ReadFromStream(oldRecord.File, 201008));
}

// --- buffer record ---

TEST_F(PipeTest, BufferRoundTrip)
{
    TPipe* pipe = PipeOnRun(1, 2);
    FillPipe(*pipe);
    pipe->Loads[1].PipeQpro = 9.0f;
    pipe->RhoMat = 8.0f;
    // 27 reals plus Afre and GorVyra are 29 words of 4 bytes, 116 in all. TeeDetailRole is not
    // among them.
    EXPECT_EQ(pipe->TSegment::GetDataSize() + 116, pipe->GetDataSize());

    std::vector<char> memory(static_cast<std::size_t>(pipe->GetDataSize()));
    char* out = memory.data();
    pipe->SaveToBuffer(out);
    // The writer advances the pointer through the buffer. If it stops elsewhere than the end,
    // GetDataSize and SaveToBuffer have drifted apart, and a field was added to only one of them.
    EXPECT_EQ(memory.data() + memory.size(), out);

    TPipe copy;
    const char* in = memory.data();
    copy.LoadFromBuffer(in);
    EXPECT_EQ(memory.data() + memory.size(), in);
    // Comparing whole base objects covers a field added later without a change here, provided that
    // both buffer methods handle it.
    EXPECT_EQ(0, std::memcmp(static_cast<const TPipeAttrib*>(pipe), static_cast<const TPipeAttrib*>(&copy),
                             sizeof(TPipeAttrib)));
    EXPECT_EQ(0, std::memcmp(static_cast<const TGorVyra*>(pipe), static_cast<const TGorVyra*>(&copy),
                             sizeof(TGorVyra)));
    // RhoMat belongs to the segment part, and Loads is a list outside both structures compared
    // above, so each needs its own check.
    EXPECT_EQ(8.0f, copy.RhoMat);
    ASSERT_EQ(2, copy.Loads.GetCount());
    EXPECT_EQ(9.0f, copy.Loads[1].PipeQpro);
    // The source holds 2 from FillPipe, while the copy keeps the 0 it was created with.
    EXPECT_EQ(0, copy.TeeDetailRole);
}

// --- data-file block ---

class PipeDatTest : public PipeTest {
protected:
    std::string WriteBlock(TPipe* pipe)
    {
        TScratchFile file;
        pipe->WriteDatRecords(file.File, 1);
        return ReadAll(file);
    }
    // The lines after the opening line, read into the run's second pipe.
    TPipe* ReadBack(TPipe* written, const std::string& block)
    {
        // The cast relies on PipeOnRun, which put a pipe on the second section as well.
        auto* target = static_cast<TPipe*>(written->GetNextSegment());
        // An ASSERT cannot be used in a function that returns a value, so a null pointer is
        // reported here but does not stop the helper.
        EXPECT_NE(nullptr, target);
        TScratchFile file;
        // ReadDatRecords expects the text after the opening "PIPE" line, so that line is cut off.
        // Without any line break npos + 1 wraps to 0 and the whole text is kept.
        const std::size_t firstLine = block.find('\n') + 1;
        file.SetBytes(std::vector<char>(block.begin() + static_cast<long>(firstLine), block.end()));
        EXPECT_TRUE(target->ReadDatRecords(file.File));
        return target;
    }
    static bool Has(const std::string& block, const char* line)
    {
        // The leading line break ties the match to the start of a line, so a key is not found
        // inside another one. For the same reason the first line of the block can never match, and
        // upper and lower case count.
        return block.find(std::string("\n") + line) != std::string::npos;
    }
};

TEST_F(PipeDatTest, BlockRoundTripsUnderEachNorm)
{
    // The sections for C1, V2, soil and ring below depend on the norm: a value not written under a
    // norm must be 0 in the pipe read back, since that pipe was fresh.
    for (int norm : {1, 7, 202, 302, 403, 702}) {
        SCOPED_TRACE(norm);
        TPipe* pipe = PipeOnRun(norm, 2);
        FillPipe(*pipe);
        if (norm == 403)
            AddGround(pipe);
        // The ring lines are expected under norm 202 only, and the five values differ so that
        // swapped keys would show.
        if (norm == 202) {
            TRigidRing* ring = pipe->GetOrCreateRigidRing();
            ring->LC = 500.0f;
            ring->LK = 10.0f;
            ring->AK = 200.0f;
            ring->IK = 3000.0f;
            ring->ECC = 15.0f;
        }
        const std::string block = WriteBlock(pipe);
        EXPECT_EQ(0u, block.find("PIPE,0,1\n"));
        EXPECT_NE(std::string::npos, block.rfind("END\n"));
        TPipe* back = ReadBack(pipe, block);
        EXPECT_EQ(pipe->Dh, back->Dh);
        EXPECT_EQ(pipe->S, back->S);
        EXPECT_EQ(pipe->Qmat, back->Qmat);
        EXPECT_EQ(pipe->Qiso, back->Qiso);
        EXPECT_EQ(pipe->Siso, back->Siso);
        if (norm == 1 || norm == 7 || norm == 403)
            EXPECT_EQ(pipe->C1, back->C1);
        else
            EXPECT_EQ(0.0f, back->C1);
        if (norm == 202 || norm == 302) {
            EXPECT_EQ(pipe->C11, back->C11);
            EXPECT_EQ(pipe->C2, back->C2);
            EXPECT_EQ(pipe->V1, back->V1);
            EXPECT_EQ(pipe->Kub, back->Kub);
            // Of the two norms with these lines, 302 writes v2 and 202 does not, although FillPipe
            // sets V2 to 21 in both runs.
            EXPECT_EQ(norm == 302 ? pipe->V2 : 0.0f, back->V2);
        }
        if (norm == 7) {
            EXPECT_EQ(1, back->Afre);
            EXPECT_EQ(pipe->Pa, back->Pa);
        }
        if (norm == 403) {
            EXPECT_EQ(pipe->Epsb, back->Epsb);
            EXPECT_EQ(pipe->Teta0, back->Teta0);
            EXPECT_EQ(pipe->Khs, back->Khs);
            EXPECT_EQ(pipe->Ro, back->Ro);
            EXPECT_EQ(1, back->GorVyra);
            EXPECT_EQ(pipe->LOd, back->LOd);
            EXPECT_EQ(pipe->Lm, back->Lm);
            // The second pipe had no soil of its own. Without this element the reader could not
            // accept the soil lines of the block.
            EXPECT_NE(nullptr, back->FindGround()) << "the GROUND line makes the soil element";
        }
        if (norm == 202) {
            EXPECT_EQ(pipe->Lef, back->Lef);
            EXPECT_EQ(pipe->Ny1, back->Ny1);
            const TRigidRing* ring = back->FindRigidRing();
            // The target pipe had no ring either, so the block itself must have caused one to be
            // made before its values were read.
            ASSERT_NE(nullptr, ring);
            EXPECT_EQ(500.0f, ring->LC);
            EXPECT_EQ(10.0f, ring->LK);
            EXPECT_EQ(200.0f, ring->AK);
            EXPECT_EQ(3000.0f, ring->IK);
            EXPECT_EQ(15.0f, ring->ECC);
        }
    }
}

TEST_F(PipeDatTest, LinesChosenByNorm)
{
    // The last two rows show the effect of soil. Without it norm 404 writes neither kub nor
    // GorVyra, although FillPipe sets both. With it norm 402 writes them together with kHs, ro and
    // the mine-workings lines.
    struct {
        int norm;
        bool ground;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } const cases[] = {
        {702, false, {"DH,", "SISO,"}, {"C1,", "C11,", "v1,", "v2,", "kub,"}},
        {7, false, {"C1,", "AFRE,1,", "PA,"}, {"C11,", "epsb,"}},
        {202, false, {"C11,", "v1,", "Lef,", "kub,", "ny1,"}, {"v2,", "C1,", "KOLCJEST"}},
        {302, false, {"v2,", "kub,"}, {"Lef,"}},
        {404, false, {"epsb,", "teta0,"}, {"kub,", "GorVyra"}},
        {402, true, {"epsb,", "kub,", "kHs,", "ro,", "GorVyra,1,", "lod,", "lm,"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.norm);
        TPipe* pipe = PipeOnRun(c.norm, 1);
        FillPipe(*pipe);
        if (c.ground)
            AddGround(pipe);
        const std::string block = WriteBlock(pipe);
        for (const char* line : c.present)
            EXPECT_TRUE(Has(block, line)) << line << " in\n" << block;
        for (const char* line : c.absent)
            EXPECT_FALSE(Has(block, line)) << line << " in\n" << block;
    }
}

// The pipe's own lines, exactly as the solver gets them, after the common
// segment records.
TEST_F(PipeDatTest, WholeBlockUnderNorms)
{
    // The texts are compared character by character, trailing commas included: DH, S and SISO end
    // without one, the other value lines of the pipe end with one. The numbers are those of
    // FillPipe, for instance C11,14 and Lef,32.
    const struct {
        int norm;
        bool ground;
        bool ring;
        const char* own;
    } cases[] = {
        {202, false, true,
         "DH,11\nS,12\nC11,14,\nC12,15,\nC2,16,\nv1,20,\nQMAT,22,\nQISO,23,\nSISO,24\nLef,32,\nkub,28,\n"
         "ny1,33,\nKOLCJEST,1,\nLC,500,\nLK,10,\nAK,200,\nIK,3000,\nECC,15,\nEND\n"},
        {402, true, false,
         "DH,11\nS,12\nC1,13,\nQMAT,22,\nQISO,23,\nSISO,24\nepsb,26,\nteta0,27,\nkub,28,\nkHs,29,\nro,30,\n"
         "GorVyra,1,\nlod,34,\nksi0,35,\numax,36,\nlm,37,\nEND\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.norm);
        TPipe* pipe = PipeOnRun(c.norm, 1);
        FillPipe(*pipe);
        if (c.ground)
            AddGround(pipe);
        if (c.ring) {
            TRigidRing* ring = pipe->GetOrCreateRigidRing();
            ring->LC = 500.0f;
            ring->LK = 10.0f;
            ring->AK = 200.0f;
            ring->IK = 3000.0f;
            ring->ECC = 15.0f;
        }
        // The common lines are produced by a qualified call and placed between the opening line
        // and the pipe's own text. A change to the segment's lines then does not break this test.
        TScratchFile common;
        pipe->TSegment::WriteDatRecords(common.File, 1);
        EXPECT_EQ("PIPE,0,1\n" + ReadAll(common) + c.own, WriteBlock(pipe));
    }
}

TEST_F(PipeDatTest, ReaderRefusesBadLines)
{
    TPipe* pipe = PipeOnRun(1, 2);
    // All calls read into the same pipe, so values set by one text stay for the next. The pipe
    // starts without soil and without a ring.
    auto read = [&](const char* text) {
        TScratchFile file;
        file.SetBytes(std::vector<char>(text, text + std::strlen(text)));
        return pipe->ReadDatRecords(file.File);
    };
    // A ring value needs a ring, which a KOLCJEST line with 1 would provide first. The next case
    // shows that KOLCJEST,0 does not provide one.
    EXPECT_THROW_TEXT(read("LC,5,\nEND\n"), "Ошибка в дат-файле");
    EXPECT_THROW_TEXT(read("KOLCJEST,0,\nAK,5,\nEND\n"), "Ошибка в дат-файле");
    EXPECT_THROW_TEXT(read("H_TR,1,2\nEND\n"), "Ошибка в дат-файле");
    // The number after the load is the variant index, here 2 with only 0 and 1 allowed. The next
    // text tries the other side of the range with -1.
    EXPECT_THROW_TEXT(read("QPRO,1,2\nEND\n"), "Нарушение дипазона");
    EXPECT_THROW_TEXT(read("Q,1,2,3,-1\nEND\n"), "Нарушение дипазона");
    // A text that ends without END is a plain failure, reported by false and not by an exception,
    // and so is a missing file.
    EXPECT_FALSE(read("DH,100\n"));
    EXPECT_FALSE(pipe->ReadDatRecords(nullptr));
    // Mixed case, blanks, comments and variant values.
    EXPECT_TRUE(read("  dh,325\n* note\n\nGorVyra,1,\nq,1,2,3,1\nqpro,4,1\nny,2.2\nEND\n"));
    EXPECT_EQ(325.0f, pipe->Dh);
    EXPECT_EQ(1, pipe->GorVyra);
    EXPECT_EQ(3.0f, pipe->Loads[1].PipeQ3);
    EXPECT_EQ(4.0f, pipe->Loads[1].PipeQpro);
    EXPECT_FLOAT_EQ(2.2f, pipe->Loads[0].PipeNy);
}

// --- check ---

struct TCheckCase {
    const char* name;
    int norm;
    // A plain function pointer, so the lambdas in the table cannot capture anything and have to
    // set up everything through the pipe they are given.
    void (*prepare)(TPipe& pipe);
    bool passes;
    const char* expected;  // a text the listing holds, or "" for none of the pipe's
};

// The starting point from which a case spoils one thing. With a wall of 8 the limits are easy to
// follow: half is 4. Qmat is not zero, as the pipe would otherwise be reported as having no
// weight.
void GoodPipe(TPipe& p)
{
    p.Dh = 219.0f;
    p.S = 8.0f;
    p.Qmat = 0.4f;
}

TEST_F(PipeTest, CheckCases)
{
    // The limits with S = 8: C1 = 4 is exactly half and passes silently, 4.5 warns, 8 takes the
    // whole wall and fails. Norm 202 adds its allowances, so 4 + 4 = 8 fails and 2 + 1 + 1.5 = 4.5
    // warns. Norm 702 adds four of them, so 4 * 2 = 8 fails and 5 alone warns. A wall of 109.5 is
    // half of 219 and leaves no bore.
    const TCheckCase cases[] = {
        {"good pipe", 1, [](TPipe& p) { GoodPipe(p); }, true, ""},
        {"wall half the diameter", 1, [](TPipe& p) { GoodPipe(p); p.S = 109.5f; }, false,
         "Труба: неверные параметры сечения трубы."},
        {"negative insulation", 1, [](TPipe& p) { GoodPipe(p); p.Siso = -1.0f; }, false,
         "неверные параметры сечения трубы."},
        {"thinning exactly half is no warning", 1, [](TPipe& p) { GoodPipe(p); p.C1 = 4.0f; }, true, ""},
        {"thinning above half warns", 1, [](TPipe& p) { GoodPipe(p); p.C1 = 4.5f; }, true,
         "[Предупреждение] Участок №3(0). Труба: утонение больше половины толщины стенки."},
        {"thinning of the whole wall", 1, [](TPipe& p) { GoodPipe(p); p.C1 = 8.0f; }, false,
         "[Ошибка] Участок №3(0). Труба: утонение больше толщины стенки."},
        {"norm 202 allowances", 202, [](TPipe& p) { GoodPipe(p); p.C11 = 4.0f; p.C2 = 4.0f; }, false,
         "неверное значение утонения."},
        {"norm 702 allowances", 702, [](TPipe& p) { GoodPipe(p); p.C3 = 5.0f; }, true,
         "суммарная прибавка больше половины толщины стенки!"},
        {"no weight", 1, [](TPipe& p) { GoodPipe(p); p.Qmat = 0.0f; p.Loads[0].PipeQpro = 0.0f; }, true,
         "отсутствует вес!"},
        {"norm 3 insulation", 3, [](TPipe& p) { GoodPipe(p); p.TypeIso = 1; }, false,
         "не задана толщина изоляции."},
        {"norm 403 limits pass", 403, [](TPipe& p) { GoodPipe(p); p.Epsb = 0.0f; p.Teta0 = 100.0f; }, true, ""},
        {"norm 403 ovality above 100", 403, [](TPipe& p) { GoodPipe(p); p.Teta0 = 100.5f; }, false,
         "[Ошибка] Участок №3(0). Труба: Начальная овальность сечений труб: "
         "нарушение допустимого диапазона 0 <= Значение <= 100!\n"},
        {"norm 702 allowances reach the wall", 702,
         [](TPipe& p) { GoodPipe(p); p.C11 = p.C12 = p.C2 = p.C3 = 2.0f; }, false,
         "[Ошибка] Участок №3(0). Труба: суммарная прибавка больше толщины стенки.\n"},
        {"norm 202 thinning above half warns", 202,
         [](TPipe& p) { GoodPipe(p); p.C11 = 2.0f; p.C12 = 1.0f; p.C2 = 1.5f; }, true,
         "[Предупреждение] Участок №3(0). Труба: утонение больше половины толщины стенки!\n"},
        {"norm 404 bending strain below 0", 404, [](TPipe& p) { GoodPipe(p); p.Epsb = -1.0f; }, false,
         "[Ошибка] Участок №3(0). Труба: Предельно допустимая изгибная деформация: "
         "нарушение допустимого диапазона Значение >= 0!\n"},
        {"norm 404 stability below 1 in soil", 404,
         [](TPipe& p) { GoodPipe(p); p.GetOrCreateGround(); p.Kub = 0.5f; }, false,
         "[Ошибка] Участок №3(0). Труба: Коэффициент запаса общей устойчивости: "
         "нарушение допустимого диапазона Значение >= 1!\n"},
        {"norm 403 soil cover below 0", 403,
         [](TPipe& p) { GoodPipe(p); p.GetOrCreateGround(); p.Khs = -1.0f; }, false,
         "[Ошибка] Участок №3(0). Труба: Коэффициент учета высоты засыпки: "
         "нарушение допустимого диапазона Значение >= 0!\n"},
        {"norm 404 displacement 0 over mine workings", 404,
         [](TPipe& p) {
             // The soil and GorVyra = 1 switch this group of checks on. The other three values are
             // 1, so the single expected error can come only from Ksi0. Kub and Khs keep their
             // constructed values, which therefore have to pass.
             GoodPipe(p);
             p.GetOrCreateGround();
             p.GorVyra = 1;
             p.LOd = p.Umax = p.Lm = 1.0f;
             p.Ksi0 = 0.0f;
         },
         false,
         "[Ошибка] Участок №3(0). Труба: Максимальное сдвижение земной поверхности в полумульде, пересекаемой "
         "трубопроводом: нарушение допустимого диапазона Значение > 0!\n"},
        {"norm 404 limit displacement 0 over mine workings", 404,
         [](TPipe& p) {
             // Only Umax is 0 here. The limit is strict, so 0 itself already fails.
             GoodPipe(p);
             p.GetOrCreateGround();
             p.GorVyra = 1;
             p.LOd = p.Ksi0 = p.Lm = 1.0f;
             p.Umax = 0.0f;
         },
         false,
         "[Ошибка] Участок №3(0). Труба: Перемещение, соответствующее наступлению предельного значения: "
         "нарушение допустимого диапазона Значение > 0!\n"},
        {"norm 404 deformed length 0 over mine workings", 404,
         [](TPipe& p) {
             // Only Lm is 0 here, with the same soil and flag as in the two cases before.
             GoodPipe(p);
             p.GetOrCreateGround();
             p.GorVyra = 1;
             p.LOd = p.Ksi0 = p.Umax = 1.0f;
             p.Lm = 0.0f;
         },
         false,
         "[Ошибка] Участок №3(0). Труба: Длина участка деформации трубопровода с учетом его работы за пределами "
         "мульды сдвижения: нарушение допустимого диапазона Значение > 0!\n"},
    };
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pipe = PipeOnRun<TCheckedPipe>(c.norm, 1);
        c.prepare(*pipe);
        TScratchFile listing;
        // The counter is global and the check only adds to it, so it is cleared for every case.
        CheckErrorCount = 0;
        EXPECT_EQ(c.passes, pipe->CheckOwn(listing.File));
        const std::string text = Cp1251ToUtf8(ReadAll(listing));
        if (*c.expected == '\0')
            EXPECT_EQ(std::string::npos, text.find("Труба:")) << text;
        else
            EXPECT_NE(std::string::npos, text.find(Cp1251ToUtf8(c.expected))) << text;
        // Warnings leave the counter at 0 and the answer true. A failing case must give exactly
        // one error, which also proves that it spoiled nothing else.
        EXPECT_EQ(c.passes ? 0 : 1, CheckErrorCount) << text;
    }
}

TEST_F(PipeTest, CheckOfSoilAndMineWorkings)
{
    auto* pipe = PipeOnRun<TCheckedPipe>(404, 1);
    GoodPipe(*pipe);
    TGround* ground = AddGround(pipe);
    // Mine workings are checked only with this flag set. The other three values are valid, so the
    // one error belongs to LOd.
    pipe->GorVyra = 1;
    pipe->Ksi0 = pipe->Umax = pipe->Lm = 1.0f;
    pipe->LOd = 0.0f;
    TScratchFile listing;
    CheckErrorCount = 0;
    EXPECT_FALSE(pipe->CheckOwn(listing.File));
    EXPECT_EQ(1, CheckErrorCount);
    EXPECT_NE(std::string::npos, ReadAll(listing).find("Длина участка однозначных деформаций"));

    // LOd is still 0, but with the flag off its value no longer matters and the same pipe passes.
    pipe->GorVyra = 0;
    CheckErrorCount = 0;
    EXPECT_TRUE(pipe->CheckOwn(listing.File));

    // The solvers get no trench angle: 0 passes, and only the ovality,
    // which divides by its tangent, cannot be computed.
    ground->GostAlfaO = 0.0f;
    TScratchFile second;
    CheckErrorCount = 0;
    EXPECT_TRUE(pipe->CheckOwn(second.File));
    EXPECT_EQ(0, CheckErrorCount);
    EXPECT_EQ(0, second.Size());
    // -1 is the answer for an ovality that cannot be computed. It is not a result, so test for it
    // before using the number.
    EXPECT_EQ(-1.0f, pipe->GetOvality());
}

TEST_F(PipeTest, CheckOfPlaceAndLength)
{
    auto* pipe = PipeOnRun<TCheckedPipe>(1, 1);
    // Increment is the offset of a vertex from the one before it, so a zero vector puts both ends
    // of the pipe in the same place.
    GoodPipe(*pipe);
    // A pipe whose end vertex lies on its start: zero length is an error.
    pipe->GetEndSection()->Increment = CVector3D();
    TScratchFile listing;
    CheckErrorCount = 0;
    EXPECT_FALSE(pipe->CheckOwn(listing.File));
    EXPECT_NE(std::string::npos, ReadAll(listing).find("нулевая длина трубы."));

    // On the last section of the run.
    TSuperElement* run = pipe->GetRun();
    // Three vertices make two pipes, and the third section has no vertex after it on which a pipe
    // could end.
    auto* last = new TCheckedPipe();
    GoodPipe(*last);
    run->GetSection(2)->Segment = last;
    run->GetSection(2)->RelinkElements();
    TScratchFile atEnd;
    CheckErrorCount = 0;
    EXPECT_FALSE(last->CheckOwn(atEnd.File));
    EXPECT_NE(std::string::npos, ReadAll(atEnd).find("Участок №3(2). Труба: задана в конце участка."));

    // This goes through CheckModel and not through CheckOwn, because the missing section has to be
    // caught before the pipe's values are looked at.
    TCheckedPipe loose;
    EXPECT_FALSE(loose.CheckModel(atEnd.File, 1)) << "a pipe without a start section fails at once";
}

TEST_F(PipeTest, CheckRunsTheRingUnderNorm202)
{
    auto* pipe = PipeOnRun<TCheckedPipe>(202, 1);
    GoodPipe(*pipe);
    // The ring is left as constructed, and its own check reports five errors.
    pipe->GetOrCreateRigidRing();
    TScratchFile listing;
    CheckErrorCount = 0;
    // The answer alone does not tell whether the listing is free of errors; the counter has to be
    // read as well.
    EXPECT_TRUE(pipe->CheckOwn(listing.File)) << "the ring's answer does not change the pipe's";
    EXPECT_EQ(5, CheckErrorCount);
}

// --- multiple selection ---

TEST_F(PipeTest, SameClassAndMatching)
{
    TPipe a;
    TPipe b;
    TElbowLike elbow;
    EXPECT_TRUE(a.IsSameClass(&b));
    EXPECT_FALSE(a.IsSameClass(&elbow));
    EXPECT_FALSE(a.MatchesGiven(&elbow));
    // The role is part of the class comparison: pipes with roles 1 and 2 count as different kinds,
    // and with equal roles they match again.
    a.TeeDetailRole = 1;
    b.TeeDetailRole = 2;
    EXPECT_FALSE(a.IsSameClass(&b));
    b.TeeDetailRole = 1;
    EXPECT_TRUE(a.IsSameClass(&b));

    b.Dh = 100.0f;
    EXPECT_FALSE(a.MatchesGiven(&b));
    // SetUndefined does not touch the role, so both pipes still have role 1 and count as the same
    // class. The not-given Dh of one then no longer conflicts with the 100 of the other.
    a.SetUndefined();
    EXPECT_TRUE(a.MatchesGiven(&b)) << "values not given in both do not count";
}

TEST_F(PipeTest, TemplateMergeAssignAndApply)
{
    TPipe templ;
    TPipe first;
    TPipe second;
    FillPipe(first);
    FillPipe(second);
    second.Dh = 325.0f;
    second.Afre = 0;
    // A template starts as a copy of the first selected pipe and then loses every value in which a
    // further pipe differs. Here Dh and Afre are lost and S stays at 12.
    templ.AssignGiven(&first);
    templ.MarkDifferences(&second);
    EXPECT_TRUE(IsNotGiven(&templ.Dh));
    EXPECT_TRUE(IsNotGiven(&templ.Afre));
    EXPECT_EQ(first.S, templ.S);
    templ.MarkDifferences(&second);
    EXPECT_TRUE(IsNotGiven(&templ.Dh)) << "a value already not given stays so";

    // Applying the template to the second pipe: S given and equal, nothing to record.
    TUndoRecord undo;
    // Values not given in the template are passed over, so neither Dh nor Afre counts, and the
    // remaining ones are equal.
    EXPECT_FALSE(second.ApplyGiven(&templ, &undo, 0));
    EXPECT_TRUE(undo.IsEmpty());
    templ.S = 9.0f;
    // Now the role differs from the 2 in the second pipe, yet the single entry below is the one
    // for S.
    templ.TeeDetailRole = 0;
    EXPECT_TRUE(second.ApplyGiven(&templ, &undo, 0));
    EXPECT_EQ(1, undo.GetEntryCount()) << "the tee-detail role is never recorded";
    // ApplyGiven only stores the old values for undo. The change itself is made by AssignGiven,
    // which has to be called afterwards, or the undo record would keep the new value.
    EXPECT_EQ(first.S, second.S) << "apply changes nothing";
    second.AssignGiven(&templ);
    EXPECT_EQ(9.0f, second.S);
    EXPECT_EQ(325.0f, second.Dh) << "a not-given template value is not copied";
}

TEST_F(PipeTest, UndefinedNeedsTheRoleToo)
{
    TPipe pipe;
    pipe.SetUndefined();
    EXPECT_FALSE(pipe.IsUndefined());
    EXPECT_TRUE(IsNotGiven(&pipe.Ny1));
    EXPECT_TRUE(IsNotGiven(&pipe.RhoMat)) << "the segment part becomes not given as well";
    // SetUndefined leaves the role out, so the test sets its bits by hand. Only with this last
    // field marked does IsUndefined answer true.
    std::memcpy(&pipe.TeeDetailRole, &NotGivenBits, 4);
    EXPECT_TRUE(pipe.IsUndefined());
}

TEST_F(PipeTest, CopyOfASectionKeepsThePipe)
{
    TPipe* pipe = PipeOnRun(1, 1);
    FillPipe(*pipe);
    pipe->MatDB = 0;
    pipe->Er = 2.0e5f;
    pipe->Loads[0].P = 4.0f;
    TSection copy;
    // The checks below take one value from each part of the pipe: Dh from its own values, Lm from
    // the mine workings, Er from the segment and P from a load record.
    copy.CopyFrom(*pipe->GetStartSection());
    const auto* copied = dynamic_cast<const TPipe*>(copy.Segment);
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(pipe->Dh, copied->Dh);
    EXPECT_EQ(pipe->Lm, copied->Lm);
    EXPECT_EQ(2.0e5f, copied->Er);
    EXPECT_EQ(4.0f, copied->Loads[0].P);
}

TEST_F(PipeTest, FromANonCircularSectionTakesTheDistributedLoads)
{
    UsePipeline(1, 2);
    // Stands for a non-circular section by its kind code alone. That the pipe accepts it shows
    // that the source is recognised by this code and not by its C++ class.
    TKindSegment nkolc(105);
    nkolc.Loads[1].PipeQ2 = 7.0f;
    TPipe pipe;
    pipe.Loads[1].PipeQ2 = 3.0f;
    // What the assignment changes is recorded first, and only that.
    TUndoRecord undo;
    // Has to run before AssignGiven, while the pipe still holds 3. Only PipeQ2 of the second
    // variant differs, hence the single entry, and restoring it brings the 3 back after the
    // assignment wrote 7.
    EXPECT_TRUE(pipe.ApplyGiven(&nkolc, &undo, 0));
    EXPECT_EQ(1, undo.GetEntryCount());
    pipe.AssignGiven(&nkolc);
    EXPECT_EQ(7.0f, pipe.Loads[1].PipeQ2);
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_EQ(3.0f, pipe.Loads[1].PipeQ2);
    // The pipe keeps two variants. With one in the source the loads cannot be paired, and the
    // assignment throws.
    nkolc.SetVariantCount(1);
    EXPECT_THROW_TEXT(pipe.AssignGiven(&nkolc), "Нарушение дипазона");
}

// --- quantities ---

TEST_F(PipeTest, NamedQuantities)
{
    TPipe pipe;
    pipe.Dh = 159.0f;
    pipe.S = 6.0f;
    TQuantityInfo size{};
    size.id = 1130;
    size.unitGroup = -1;
    char text[64];
    // One quantity stands for two fields, Dh and S, and the text ends with a blank. SetValue takes
    // the same form apart and fills both fields.
    EXPECT_TEXT_EQ("159 x 6 ", pipe.FormatValue(&size, text, sizeof text));
    EXPECT_TRUE(pipe.SetValue(&size, "273 x 10", nullptr));
    EXPECT_EQ(273.0f, pipe.Dh);
    EXPECT_EQ(10.0f, pipe.S);
    // Marking the pair as mixed gives an empty text, the display for pipes that differ in a
    // multiple selection.
    pipe.MarkValueMixed(&size, -1);
    EXPECT_TEXT_EQ("", pipe.FormatValue(&size, text, sizeof text));

    TQuantityInfo afre{};
    afre.id = 1146;
    afre.unitGroup = -1;
    EXPECT_TEXT_EQ("Нет", pipe.FormatValue(&afre, text, sizeof text));
    pipe.Afre = 1;
    EXPECT_TEXT_EQ("Есть", pipe.FormatValue(&afre, text, sizeof text));
    TQuantityInfo mines{};
    mines.id = 1153;
    mines.unitGroup = -1;
    // GorVyra is an integer, so the pattern is copied in as bytes. It must give an empty text and
    // not be taken for a flag that is set.
    std::memcpy(&pipe.GorVyra, &NotGivenBits, 4);
    EXPECT_TEXT_EQ("", pipe.FormatValue(&mines, text, sizeof text));
    // Three bytes leave room for two characters and the terminating zero, so a longer text is cut
    // but still ends properly.
    char tiny[3];
    EXPECT_EQ(2u, std::strlen(pipe.FormatValue(&afre, tiny, sizeof tiny))) << "the text is cut to the buffer";
}

// --- ring place, weights, ovality ---

TEST_F(PipeTest, RingLivesOnTheStartSection)
{
    TPipe* pipe = PipeOnRun();
    EXPECT_EQ(nullptr, pipe->FindRigidRing());
    TRigidRing* ring = pipe->GetOrCreateRigidRing();
    ASSERT_NE(nullptr, ring);
    // A second call finds the existing ring, so a pipe never collects two of them.
    EXPECT_EQ(ring, pipe->GetOrCreateRigidRing());
    EXPECT_EQ(pipe->GetStartSection(), ring->GetSection());
    EXPECT_EQ(nullptr, ring->GetPipeline());
    // After detaching, the section no longer holds the ring and the caller owns it, which is why
    // the test deletes it.
    EXPECT_EQ(ring, pipe->DetachRigidRing());
    EXPECT_EQ(nullptr, pipe->FindRigidRing());
    delete ring;
    TPipe free;
    // A ring needs a section to live on, so a pipe without one gets a null pointer that the caller
    // has to check.
    EXPECT_EQ(nullptr, free.GetOrCreateRigidRing());
}

TEST_F(PipeTest, WeightsPerLength)
{
    TPipe pipe;
    pipe.Dh = 100.0f;
    pipe.S = 10.0f;
    pipe.Siso = 20.0f;
    pipe.RhoMat = 7.85f;
    pipe.RhoPro = 1.0f;
    pipe.RhoIso = 0.5f;
    // Narrowed to float before the products are formed, so the expected values start from the
    // single-precision constant.
    const double c = static_cast<double>(static_cast<float>(3.081902373604326e-05));
    // The areas are differences of squared radii: 2500 = 50² outside and 1600 = 40² for the bore
    // left by a wall of 10. The insulation of 20 reaches out to 70, so 4900 - 2500 is its ring.
    EXPECT_FLOAT_EQ(static_cast<float>((2500.0 - 1600.0) * static_cast<double>(7.85f) * c),
                    pipe.GetMaterialWeightPerLength());
    EXPECT_FLOAT_EQ(static_cast<float>(1600.0 * c), pipe.GetProductWeightPerLength());
    EXPECT_FLOAT_EQ(static_cast<float>((4900.0 - 2500.0) * 0.5 * c), pipe.GetInsulationWeightPerLength());
    // Insulation lies on both sides: 100 + 2 * 20 = 140.
    EXPECT_EQ(140.0f, pipe.GetInsulatedDiameter());
    EXPECT_EQ(100.0f, pipe.GetDiameter());
}

TEST_F(PipeTest, Ovality)
{
    TPipe* pipe = PipeOnRun();
    pipe->Dh = 1020.0f;
    pipe->S = 12.0f;
    pipe->Er = 2.0e5f;
    pipe->Puass = 0.3f;
    // Without soil there is nothing to compute from, and -1 says so. CheckOvality still accepts
    // 100 as long as TetaVtu has not been set.
    EXPECT_EQ(-1.0f, pipe->GetOvality()) << "no soil";
    EXPECT_TRUE(pipe->CheckOvality(100.0f));
    // The 8 is cut to 5, so 5.5 fails, while 5.0 lies exactly on the limit and passes.
    pipe->TetaVtu = 8.0f;
    EXPECT_FALSE(pipe->CheckOvality(5.5f)) << "the limit is at most 5";
    EXPECT_TRUE(pipe->CheckOvality(5.0f));

    TGround* ground = AddGround(pipe);
    // These inputs lead to the figures worked out below: H2 gives h = 2000, L is 2000 / 1 + 1020 =
    // 3020, and the mean radius is (1020 - 12) / 2 = 504 mm.
    ground->GrnZ = 1;
    ground->H1 = 1500.0f;
    ground->H2 = 2000.0f;
    EXPECT_EQ(-1.0f, pipe->GetOvality()) << "no soil record";
    auto* soil = new TGroundProps();
    soil->RHO = 1.8f;
    soil->GRNTYPE = 1;
    // The soil element alone was not enough; the properties come from this list of the pipeline.
    pipeline->GroundPropsList.Append(soil);
    // Worked by hand: h 2000, L 2000 / tan 45 + 1020, k 0.9, R 0.504 m.
    EXPECT_NEAR(2.5641, pipe->GetOvality(), 1e-3);
    // TetaVtu is still 8, but once soil and its record are present it no longer limits the value,
    // so 100 passes.
    EXPECT_TRUE(pipe->CheckOvality(100.0f));
    // Soil types from 4 on: c1 -0.29, c2 3.45 in the same steps.
    soil->GRNTYPE = 5;
    EXPECT_NEAR(2.6568, pipe->GetOvality(), 1e-3);

    // The slope divides by the tangent, which is 0 at 0 and practically 0 at 180 degrees. The
    // negative angle is refused as well.
    for (float angle : {0.0f, 180.0f, -30.0f}) {
        ground->GostAlfaO = angle;
        const float bad = pipe->GetOvality();
        EXPECT_EQ(-1.0f, bad) << angle;
    }
    // A valid angle is put back first, so that the -1 below can come only from the zero wall.
    ground->GostAlfaO = 45.0f;
    pipe->S = 0.0f;
    EXPECT_EQ(-1.0f, pipe->GetOvality()) << "no wall, no stiffness";
}
