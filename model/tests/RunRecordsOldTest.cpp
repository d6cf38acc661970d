// The run body of releases up to 201605 and the seismic damping list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Ground.h"
#include "LoadVariant.h"
#include "OldProjectLayouts.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "ProjectFile.h"
#include "Section.h"
#include "SegmentLoad.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
namespace fs = std::filesystem;

// Each test gets a scratch file for the written bodies and a model that is the current one while
// the test runs. The previous CurrentPipeline is put back afterwards, since it is a global that
// outlives the test.
class RunRecordsOldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Saved = CurrentPipeline;
        CurrentPipeline = &Model;
        File = std::tmpfile();
        ASSERT_NE(File, nullptr);
    }
    void TearDown() override
    {
        std::fclose(File);
        CurrentPipeline = Saved;
    }

    // Pipes along x, the first of one material, the others of another, each
    // with its own distributed load; an elbow at elbowAt when it is >= 0.
    TSuperElement* BuildRun(TPipeline& p, int legs, int elbowAt = -1)
    {
        // Set before the first element is created, so that everything built below is made while p
        // is the current model.
        CurrentPipeline = &p;
        auto* run = new TSuperElement(&p);
        run->SetNumber(p.GetRuns().GetCount() + 1);
        run->SetStartNode(1);
        run->SetEndNode(2);
        // The loop runs to legs inclusive, because a run of n legs has n + 1 sections. BuildRun(p,
        // 3) makes sections 0 to 3.
        for (int i = 0; i <= legs; ++i) {
            auto* section = new TSection(run);
            run->AddSection(section);
            if (i > 0)
                section->Increment = CVector3D(1000.0f, i % 2 ? 0.0f : 500.0f, 0.0f);
            // The end section closes the last leg and gets no segment.
            if (i == legs)
                break;
            // An elbow is a pipe too, so the material and load lines below apply to both kinds.
            TPipe* pipe = i == elbowAt ? new TElbow() : new TPipe();
            pipe->Dh = 219.0f;
            std::strcpy(pipe->MatName, i == 0 ? "Ст20" : "09Г2С");
            pipe->Ex = i == 0 ? 2.0e5f : 1.9e5f;
            // A different value per segment (-0.1, -0.2, -0.3 and so on) lets a test tell a load
            // that stayed with its pipe from one copied from the first.
            pipe->Loads[0].PipeQ1 = -0.1f * float(i + 1);
            // The elbow's 7 against 1 elsewhere shows which of the body's two gap words a segment
            // was given.
            pipe->Loads[0].GAP = i == elbowAt ? 7.0f : 1.0f;
            run->SetSectionSegment(i, pipe);
        }
        // Run after the last SetSectionSegment, so that the run's segment list covers all the
        // segments placed above.
        run->RebuildSegmentList();
        p.AppendRun(run);
        return run;
    }

    // The body starts at offset 0 of a fresh file, so the position after writing is its size,
    // section records included.
    long WrittenSize(const TSuperElement& run, int release)
    {
        std::FILE* f = std::tmpfile();
        run.WriteBodyOld(f, release);
        const long size = std::ftell(f);
        std::fclose(f);
        return size;
    }

    // Writes run into the shared scratch file and reads it into a new run of p. Both steps start
    // from offset 0, so repeated calls overwrite the earlier body; leftover bytes of a longer one
    // would lie past the end of the new one.
    std::unique_ptr<TSuperElement> ReadBack(TPipeline& p, const TSuperElement& run, int release)
    {
        std::rewind(File);
        run.WriteBodyOld(File, release);
        std::rewind(File);
        CurrentPipeline = &p;
        auto back = std::make_unique<TSuperElement>(&p);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(back->ReadBodyOld(File, release));
        return back;
    }

    TPipeline Model;
    TPipeline* Saved = nullptr;
    std::FILE* File = nullptr;
};

// The body laid out word by word from the layout table, not by the writer,
// with a check of where each value lands.
class TBodyLayout {
public:
    explicit TBodyLayout(int release) : Release(release) {}
    // Bytes are appended exactly as they lie in memory, with no padding between values, so the
    // order of the calls is the layout.
    void Raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const char*>(data);
        Bytes.insert(Bytes.end(), p, p + size);
    }
    // Int and Float add words without a check on the segment that is read. Such words are covered
    // by the byte comparison after rewriting, or by a separate expectation in the test.
    void Int(std::int32_t value) { Raw(&value, 4); }
    void Float(float value) { Raw(&value, 4); }
    // A value of the segment (or of its material part).
    template <class C, class M>
    void Seg(M C::*field, M value, const char* name)
    {
        // M is deduced from both the field and the value, so a value of another type than the
        // field does not compile. That is why the integer fields are passed as std::int32_t. Four
        // bytes are copied whatever M is, so the field must be a four-byte type.
        Raw(&value, 4);
        // Captured by value, because the check runs long after this call has returned. The name
        // tells which field failed.
        Checks.push_back([field, value, name](const TSegment& s) { EXPECT_EQ(s.*field, value) << name; });
    }
    // A value of the first load record.
    template <class C, class M>
    void Load(M C::*field, M value, const char* name)
    {
        Raw(&value, 4);
        // Same as for Seg, but the field is looked up in the segment's first load record when the
        // check runs.
        Checks.push_back(
            [field, value, name](const TSegment& s) { EXPECT_EQ(FirstLoad(s).*field, value) << name; });
    }
    // True from the given release on, as in the gates of the body: From(201405) holds for 201405
    // and 201605, not for 201404.
    bool From(int release) const { return Release >= release; }

    int Release;
    std::vector<char> Bytes;
    std::vector<std::function<void(const TSegment&)>> Checks;
};

// Returns the common part of a body together with the checks for it. It ends with the section
// count, and the caller must append that many section records itself. The values differ between
// neighbouring fields of the same type, so that a swapped pair is noticed.
TBodyLayout LayOutBody(int release, std::int32_t sections)
{
    TBodyLayout b(release);
    b.Int(11); // start node
    b.Int(12); // end node
    // The coordinates of the run's first section, expected there after reading.
    b.Float(10.0f);
    b.Float(20.0f);
    b.Float(30.0f);
    b.Load(&TSegmentLoadValues::P, 1.6f, "P");
    b.Seg(&TSegment::Tmount, 21.0f, "Tmount");
    b.Load(&TSegmentLoadValues::Tx, 150.0f, "Tx");
    b.Load(&TSegmentLoadValues::Tr, 140.0f, "Tr");
    // One float, the 4 bytes that ReleaseGatesOfTheBody expects between 201505 and 201506.
    if (b.From(201506))
        b.Load(&TSegmentLoadValues::Te, 130.0f, "Te");
    b.Int(0);
    b.Seg(&TSegment::RhoIso, 0.11f, "RhoIso");
    b.Seg(&TSegment::RhoPro, 0.95f, "RhoPro");
    b.Seg(&TSegment::RhoMat, 7.8f, "RhoMat");
    b.Load(&TSegmentLoadValues::Kmat, 1.01f, "Kmat");
    b.Load(&TSegmentLoadValues::Kpro, 1.02f, "Kpro");
    b.Load(&TSegmentLoadValues::Kiso, 1.03f, "Kiso");
    b.Seg(&TSegment::DGIDR, 0.5f, "DGIDR");
    b.Seg(&TSegment::PGIDR, 2.5f, "PGIDR");
    b.Seg(&TSegment::TGIDR, 15.0f, "TGIDR");
    b.Seg(&TSegment::GG, 147.0f, "GG");
    b.Seg(&TSegment::Rptg, 235.0f, "Rptg");
    b.Seg(&TSegment::Rmtg, 410.0f, "Rmtg");
    b.Seg(&TSegment::PD1, 1.1f, "PD1");
    b.Seg(&TSegment::TD1, 101.0f, "TD1");
    b.Seg(&TSegment::PD2, 1.2f, "PD2");
    b.Seg(&TSegment::TD2, 102.0f, "TD2");
    b.Seg(&TSegment::PD3, 1.3f, "PD3");
    b.Seg(&TSegment::TD3, 103.0f, "TD3");
    b.Int(0); // no material of the list
    // A fixed field of 12 bytes. The initialiser fills the rest with zeros, which the rewritten
    // body has to reproduce as well.
    char name[12] = "Ст20";
    b.Raw(name, sizeof name);
    b.Seg(&TSegment::Er, 1.9e5f, "Er");
    b.Seg(&TSegment::Ex, 2.0e5f, "Ex");
    b.Seg(&TSegment::Beta, 1.2e-5f, "Beta");
    b.Seg(&TSegment::Delm, 0.3f, "Delm");
    b.Seg(&TSegment::Xi, 0.7f, "Xi");
    b.Load(&TSegmentLoadValues::FIU, 0.8f, "FIU");
    b.Load(&TSegmentLoadValues::FI, 0.9f, "FI");
    b.Seg(&TSegment::Rpt, 220.0f, "Rpt");
    b.Seg(&TSegment::Rmt, 400.0f, "Rmt");
    b.Seg(&TSegment::Rmtt, 390.0f, "Rmtt");
    b.Load(&TSegmentLoadValues::GAP, 2.0f, "GAP");
    b.Float(2.0f); // the gap of the run's bends: no elbow, the first segment's
    b.Seg(&TSegment::Sigx, 130.0f, "Sigx");
    b.Seg(&TSegment::SigD, 120.0f, "SigD");
    b.Seg(&TSegment::Slim, 110.0f, "Slim");
    b.Seg(&TSegment::AT, 0.01f, "AT");
    b.Load(&TSegmentLoadValues::NC, std::int32_t(777), "NC");
    b.Seg(&TSegment::MatType, std::int32_t(2), "MatType");
    b.Load(&TSegmentLoadValues::Resource, 2.0e5f, "Resource");
    b.Seg(&TSegment::TH, std::int32_t(3), "TH");
    b.Seg(&TSegment::TypeIso, std::int32_t(1), "TypeIso");
    b.Load(&TSegmentLoadValues::E_ppu, 10.0f, "E_ppu");
    b.Load(&TSegmentLoadValues::SDop_ppu, 0.2f, "SDop_ppu");
    b.Float(0.2f); // the same once more
    b.Load(&TSegmentLoadValues::TDop_ppu, 0.03f, "TDop_ppu");
    b.Load(&TSegmentLoadValues::EDop_pe, 40.0f, "EDop_pe");
    b.Load(&TSegmentLoadValues::SDop_pe, 0.05f, "SDop_pe");
    b.Float(1.0f); // soil coefficient: no soil on the run
    b.Seg(&TSegment::R1n, 450.0f, "R1n");
    b.Seg(&TSegment::R2n, 260.0f, "R2n");
    b.Seg(&TSegment::Mmag, 1.1f, "Mmag");
    b.Seg(&TSegment::K1mag, 1.2f, "K1mag");
    b.Seg(&TSegment::K2mag, 1.3f, "K2mag");
    b.Load(&TSegmentLoadValues::Knmag, 1.4f, "Knmag");
    b.Load(&TSegmentLoadValues::Nmag, 1.5f, "Nmag");
    b.Seg(&TSegment::Sigm1, 50.0f, "Sigm1");
    // These two words and the six zeros after them have no field check; they are held only by the
    // byte comparison of the rewritten body.
    b.Float(2.0e5f);
    b.Float(2.0e5f);
    for (int i = 0; i < 6; ++i)
        b.Int(0);
    // One byte and five floats: 1 + 5 * 4 = 21 bytes more than in 201404. The single byte leaves
    // everything after it off four-byte alignment, which is why the layout is a byte vector and
    // not an array of words.
    if (b.From(201405)) {
        // Zero makes the run read back as not visible. Releases before 201405 have no such byte,
        // and there the run stays visible.
        const std::uint8_t hidden = 0;
        b.Raw(&hidden, 1);
        b.Seg(&TSegment::Puass, 0.28f, "Puass");
        b.Seg(&TSegment::R1x, 300.0f, "R1x");
        b.Seg(&TSegment::R2x, 310.0f, "R2x");
        b.Seg(&TSegment::R1i, 320.0f, "R1i");
        b.Seg(&TSegment::R2i, 330.0f, "R2i");
    }
    // Six floats, 24 bytes more than in 201509.
    if (b.From(201510)) {
        b.Load(&TSegmentLoadValues::Rcy, 1.0e6f, "Rcy");
        b.Seg(&TSegment::Zx, 0.5f, "Zx");
        b.Seg(&TSegment::Zr, 0.6f, "Zr");
        b.Seg(&TSegment::Nsig, 2.1f, "Nsig");
        b.Seg(&TSegment::Nn, 11.0f, "Nn");
        b.Seg(&TSegment::Ksig, 1.05f, "Ksig");
    }
    b.Int(10);
    b.Int(sections);
    return b;
}

TEST_F(RunRecordsOldTest, BodyLaidOutByHandIsReadFieldByFieldAndWrittenAgainByteForByte)
{
    // Section records as the section writes them (their layout is the
    // section's own): a vertex with a pipe of its own values, an
    // intermediate point that still carries a segment, the end vertex.
    TSuperElement source(&Model);
    for (int i = 0; i < 3; ++i)
        source.AddSection(new TSection(&source));
    auto* pipe = new TPipe();
    pipe->Dh = 219.0f;
    pipe->S = 8.0f;
    pipe->Loads[0].PipeQ1 = -0.25f;
    source.SetSectionSegment(0, pipe);
    // A distance with no increment makes section 1 an intermediate point on the leg from section 0
    // to section 2.
    source.GetSection(1)->Distance = 400.0f;
    // This segment is there to be dropped: the reader has to leave section 1 without one.
    source.SetSectionSegment(1, new TPipe());
    source.GetSection(2)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);

    // The releases fall on different sides of the three gates: 201404 is before all of them,
    // 201505 is past 201405 only, 201510 and 201605 are past all three.
    for (const int release : {201404, 201505, 201510, 201605}) {
        SCOPED_TRACE(release);
        const TBodyLayout body = LayOutBody(release, 3);
        std::FILE* in = std::tmpfile();
        ASSERT_NE(nullptr, in);
        // The hand-made common part goes first and the three section records follow directly, as
        // its section count of 3 announces.
        std::fwrite(body.Bytes.data(), 1, body.Bytes.size(), in);
        for (int i = 0; i < 3; ++i)
            source.GetSection(i)->WriteToStream(in, release);
        std::rewind(in);
        TSuperElement run(&Model);
        ASSERT_TRUE(run.ReadBodyOld(in, release));
        EXPECT_EQ(std::fgetc(in), EOF); // the record ends where the body ends
        std::fclose(in);

        EXPECT_EQ(11, run.GetStartNode());
        EXPECT_EQ(12, run.GetEndNode());
        ASSERT_EQ(3, run.GetSectionCount());
        EXPECT_EQ(CVector3D(10.0f, 20.0f, 30.0f), run.GetSection(0)->Coordinates);
        EXPECT_EQ(nullptr, run.GetSection(1)->Segment); // intermediate points carry none
        const auto* read = dynamic_cast<const TPipe*>(run.GetSection(0)->Segment);
        ASSERT_NE(nullptr, read);
        // The checks were collected while the bytes were laid out, so a field absent from this
        // release is not checked either.
        for (const auto& check : body.Checks)
            check(*read);
        EXPECT_TEXT_EQ("Ст20", read->MatName);
        EXPECT_EQ(0, read->MatDB);
        // The pipe's own values and its distributed load stay its own.
        EXPECT_EQ(219.0f, read->Dh);
        EXPECT_EQ(8.0f, read->S);
        EXPECT_EQ(-0.25f, read->Loads[0].PipeQ1);
        EXPECT_EQ(release < 201405, run.TElement::IsVisible());
        // The body of these releases has no Nsig, so the segment must keep the value a new
        // TSegment starts with.
        if (release < 201510) {
            EXPECT_EQ(TSegment().Nsig, read->Nsig);
        }

        // Written again, the body is the laid-out one byte for byte.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(nullptr, out);
        run.WriteBodyOld(out, release);
        const long size = std::ftell(out);
        std::rewind(out);
        std::vector<char> written(static_cast<std::size_t>(size));
        ASSERT_EQ(written.size(), std::fread(written.data(), 1, written.size(), out));
        std::fclose(out);
        // The written body also holds the section records, so it may be longer than the laid-out
        // part. It is cut to that part before the two are compared.
        ASSERT_GE(written.size(), body.Bytes.size());
        written.resize(body.Bytes.size());
        EXPECT_TRUE(written == body.Bytes);
        // The comparison above only says that the bytes differ; this finds the first offset, which
        // can be looked up in LayOutBody.
        for (std::size_t i = 0; i < body.Bytes.size(); ++i)
            if (written[i] != body.Bytes[i]) {
                ADD_FAILURE() << "first differing byte at " << i;
                break;
            }
    }
}

// A model without load variants has no record 0 for the common data.
TEST_F(RunRecordsOldTest, BodyOfAModelWithoutVariantsIsRefused)
{
    // With a section count of 0 no section records are needed, so none can be the cause of the
    // exception.
    const TBodyLayout body = LayOutBody(201605, 0);
    std::FILE* in = std::tmpfile();
    ASSERT_NE(nullptr, in);
    std::fwrite(body.Bytes.data(), 1, body.Bytes.size(), in);
    std::rewind(in);
    TPipeline bare;
    bare.LoadVariants.DeleteAll();
    TSuperElement run(&bare);
    EXPECT_THROW_TEXT(run.ReadBodyOld(in, 201605), "Ошибка при чтениии геометрии");
    std::fclose(in);
}

// Takes the size of one run just before and just after each gate. Whatever both releases write
// cancels out and the difference is what the gate adds: 21, 4 and 24 bytes. The section records
// must therefore keep their size across a gate too.
TEST_F(RunRecordsOldTest, ReleaseGatesOfTheBody)
{
    const TSuperElement& run = *BuildRun(Model, 2);
    struct Case {
        int Without;
        int With;
        long Bytes;
    } cases[] = {{201404, 201405, 21}, {201505, 201506, 4}, {201509, 201510, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(WrittenSize(run, c.With) - WrittenSize(run, c.Without), c.Bytes) << c.With;
}

// The body stores one set of common data, taken from the first segment, and reading gives it to
// all segments. Pipes 1 and 2 are built with another material and Ex 1.9e5, and come back with the
// first pipe's name and 2.0e5. Their distributed loads are their own and must survive.
TEST_F(RunRecordsOldTest, CommonDataSpreadOverTheSegments)
{
    // The norm decides which gap an elbow gets: 7 from the elbow word under norm 1, 1 from the
    // first segment under norm 2.
    for (int norm : {1, 2}) {
        TPipeline p(norm);
        const TSuperElement& run = *BuildRun(p, 3, 1);
        for (int release : {201405, 201510, 201605}) {
            auto back = ReadBack(p, run, release);
            ASSERT_EQ(back->GetSectionCount(), 4) << release;
            for (int i = 0; i < 3; ++i) {
                const auto* pipe = dynamic_cast<const TPipe*>(back->GetSection(i)->Segment);
                ASSERT_NE(pipe, nullptr) << i;
                EXPECT_TEXT_EQ("Ст20", pipe->MatName);
                EXPECT_FLOAT_EQ(pipe->Ex, 2.0e5f) << i;
                EXPECT_FLOAT_EQ(pipe->Loads[0].PipeQ1, -0.1f * float(i + 1)) << i;
            }
            // Under norm 1 elbows take the elbow gap of the body.
            const auto* elbow = dynamic_cast<const TElbow*>(back->GetSection(1)->Segment);
            ASSERT_NE(elbow, nullptr);
            EXPECT_FLOAT_EQ(elbow->Loads[0].GAP, norm == 1 ? 7.0f : 1.0f) << norm;
            EXPECT_FLOAT_EQ(back->GetSection(0)->Coordinates.x, run.GetSection(0)->Coordinates.x);
        }
    }
}

TEST_F(RunRecordsOldTest, SectionLimitAndMissingFirstSegment)
{
    // 399 legs make 400 sections, the largest run that is written. One more section and the writer
    // throws.
    TSuperElement& big = *BuildRun(Model, 399);
    EXPECT_NO_THROW(big.WriteBodyOld(File, 201605));
    big.AddSection(new TSection(&big));
    EXPECT_THROW_TEXT(big.WriteBodyOld(File, 201605), "Нарушение ограничений модели");

    // A section without a segment leaves the writer nothing to take the common data from, so it
    // throws instead of writing a body with blanks.
    TSuperElement empty(&Model);
    empty.AddSection(new TSection(&empty));
    EXPECT_THROW_TEXT(empty.WriteBodyOld(File, 201605), "Нарушение дипазона");
}

TEST_F(RunRecordsOldTest, LastSectionKeepsNoSoilAndCutBodyFails)
{
    // Two legs give sections 0 to 2, so the soil below sits on the end section, where it must not
    // survive the round trip.
    TSuperElement& run = *BuildRun(Model, 2);
    auto* soil = new TGround(run.GetSection(2));
    soil->GrnExist = 1;
    run.GetSection(2)->Elements.Append(soil);
    soil->AttachToSection(run.GetSection(2));
    auto back = ReadBack(Model, run, 201605);
    EXPECT_EQ(back->GetSection(2)->DetachElementOfKind(108), nullptr);

    // A body cut inside its sections fails with the geometry text.
    std::rewind(File);
    run.WriteBodyOld(File, 201605);
    // Taken before rewinding, while the position is still at the end of the body just written.
    const long size = std::ftell(File);
    std::FILE* cut = std::tmpfile();
    std::vector<char> bytes(static_cast<std::size_t>(size));
    std::rewind(File);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), File), bytes.size());
    std::fwrite(bytes.data(), 1, bytes.size() - 10, cut);
    std::rewind(cut);
    TSuperElement partial(&Model);
    EXPECT_THROW_TEXT(partial.ReadBodyOld(cut, 201605), "Ошибка при чтениии геометрии");
    std::fclose(cut);
}

// Covers a complete list, a list cut in the middle of a pair, counts of zero and below, and a
// count far beyond the file. A failed read must leave the list empty, dropping even the entry held
// before; a successful one appends to what is there.
TEST_F(RunRecordsOldTest, DampingList)
{
    struct Case {
        std::int32_t Count;
        int Pairs;       // complete pairs in the file
        bool Read;
        std::int32_t Kept;
    } cases[] = {{3, 3, true, 3}, {3, 1, false, 0}, {0, 0, true, 1}, {-2, 0, true, 1}, {0x7FFFFFFF, 1, false, 0}};
    for (const Case& c : cases) {
        std::FILE* f = std::tmpfile();
        std::fwrite(&c.Count, 4, 1, f);
        for (int i = 0; i < c.Pairs; ++i) {
            const std::int32_t number = i + 1;
            const float damping = 0.05f * float(i + 1);
            std::fwrite(&number, 4, 1, f);
            std::fwrite(&damping, 4, 1, f);
        }
        // The second case gets 2 of the 8 bytes of its next pair. For the huge count the file ends
        // cleanly after one pair, which must fail as well.
        if (c.Pairs < c.Count && c.Count < 100)
            std::fwrite(&c.Count, 2, 1, f); // half of the next pair
        std::rewind(f);
        TElementList<TSeismDamping> list;
        list.Append(new TSeismDamping{9, 1.0f}); // held before
        EXPECT_EQ(ReadDampingList(list, f), c.Read) << c.Count;
        // For a positive count Kept is the number of pairs read and the earlier entry is added: 3
        // + 1 = 4. For counts of 0 and -2 Kept is already that entry, so 1 is expected.
        EXPECT_EQ(list.GetCount(), c.Read ? c.Kept + (c.Count > 0 ? 1 : 0) : 0) << c.Count;
        list.DeleteAll();
        std::fclose(f);
    }
}

// Projects of the releases whose run records have this body, saved and read
// through the whole file.
TEST_F(RunRecordsOldTest, ProjectsOfThoseReleasesReadBack)
{
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const fs::path path = fs::temp_directory_path() / ("kestrune-old-run-" + std::to_string(::getpid()) + ".kep");
    BuildRun(Model, 3);
    // The same model is saved again for each release, and each file is read into a new pipeline so
    // that nothing carries over.
    for (int release : {201003, 201311, 201405, 201505, 201605}) {
        ASSERT_TRUE(Model.SaveToFile(path.string().c_str(), release)) << release;
        TPipeline back;
        ASSERT_NO_THROW(back.LoadFromFile(path.string().c_str())) << release;
        EXPECT_EQ(back.Release, release);
        ASSERT_EQ(back.GetRuns().GetCount(), 1) << release;
        const TSuperElement* run = back.GetRuns().First();
        ASSERT_EQ(run->GetSectionCount(), 4) << release;
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(2)->Segment);
        ASSERT_NE(pipe, nullptr) << release;
        // Section 2 was built with Ex 1.9e5. It reads back the first pipe's 2.0e5 because the body
        // holds one material, while its own load of -0.3 is kept.
        EXPECT_FLOAT_EQ(pipe->Ex, 2.0e5f) << release;
        EXPECT_FLOAT_EQ(pipe->Loads[0].PipeQ1, -0.3f) << release;
    }
    fs::remove(path);
}
} // namespace
