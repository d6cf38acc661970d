/*
 * Exercises the valve element along the paths by which its data leave and re-enter it: project
 * records of several versions, the byte buffer, the text data block and template editing, and also
 * its model check. Round trips of the valve itself start from FillValve and read into a fresh
 * valve, so a lost or swapped field shows as a wrong number. The middle-point tests place a valve
 * on a run and follow three things that have to change together: the stem switch, the flag on the
 * section and the TDynLib there. Counts of undo entries show how much each step recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Armature.h"
#include "Cp1251Assert.h"
#include "DynLib.h"
#include "FittingTestSupport.h"
#include "Mass.h"
#include "Power.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Gives nearly every field its own non-zero value, so a field read from the wrong place cannot
// pass for the right one. PipeQ2 is left alone and expected as 0. Loads[0] is written directly, so
// the valve must have at least one load variant.
void FillValve(TArmature& a)
{
    a.Wmat = 1.25f;
    a.Wiso = 0.5f;
    for (int k = 0; k < 6; ++k)
        a.AllowedLoads[k] = 10.0f + static_cast<float>(k);
    a.Diso = 400.0f;
    a.HasStem = 1;
    a.Wstok = 3.5f;
    a.Xstok[0] = 100.0f;
    a.Xstok[1] = 200.0f;
    a.Xstok[2] = 300.0f;
    a.Length = 640.0f;
    a.Loads[0].PipeQpro = 4.5f;
    a.Loads[0].PipeQ1 = 5.5f;
    a.Loads[0].PipeQ3 = 7.5f;
}

// The first TDynLib among the section's elements, or null when there is none; the tests use the
// null to see that it was released.
TDynLib* DynLibAt(TSection* section)
{
    for (TElement* e : section->Elements)
        if (auto* dofs = dynamic_cast<TDynLib*>(e))
            return dofs;
    return nullptr;
}

// Counts over the whole run, so a second flagged section left by a repeated call is noticed.
int CountMiddlePoints(TSuperElement* run)
{
    int count = 0;
    for (int i = 0; i < run->GetSectionCount(); ++i)
        count += (run->GetSection(i)->Flags & SectionValveMiddle) != 0 ? 1 : 0;
    return count;
}

class ArmatureTest : public FittingTest {};

// --- project file ---

// The words after the common record, each in its place. FillValve: Wmat
// 1.25, allowable loads 10 to 15, stem 1 of weight 3.5 at 100, 200, 300,
// Wiso 0.5, Diso 400; first variant Qpro 4.5, Q1 5.5, Q2 0, Q3 7.5.
TEST_F(ArmatureTest, RecordEntriesLieInTheirOrder)
{
    auto f = RealWord;
    auto i = IntWord;
    // The older layout has 18 words and the newer 14. The four extra ones are the loads of the
    // first variant: Qpro stands before Wiso, while Q1, Q2 and Q3 close the record.
    const struct {
        int version;
        std::vector<std::uint32_t> words;
    } cases[] = {
        {202505, {f(1.25f), f(10), f(11), f(12), f(13), f(14), f(15), i(1), f(3.5f), f(100), f(200), f(300), f(0.5f),
                  f(400)}},
        {202110, {f(1.25f), f(10), f(11), f(12), f(13), f(14), f(15), i(1), f(3.5f), f(100), f(200), f(300), f(4.5f),
                  f(0.5f), f(400), f(5.5f), f(0), f(7.5f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TArmature valve;
        FillValve(valve);
        ExpectWordsAfterCommonRecord(valve, c.version, c.words);
    }
}

TEST_F(ArmatureTest, ProjectRecordCarriesWhatEachReleaseHolds)
{
    // Each flag says whether a value survives a write and read at that version; a value that is
    // not carried is expected as 0. Diso, for example, comes back as 0 at 201008 and as 400 at
    // 201110.
    const struct {
        int Version;
        bool Loads6, Stem, Weights, Jacket, Q;
    } cases[] = {
        {200510, false, false, false, false, false}, {200511, true, false, false, false, false},
        {200711, true, true, false, false, false},   {200806, true, true, true, false, false},
        {201008, true, true, true, false, false},    {201110, true, true, true, true, false},
        {201606, true, true, true, true, false},     {202005, true, true, true, true, true},
        {202110, true, true, true, true, true},      {202111, true, true, true, true, true},
        {202505, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TArmature written;
        FillValve(written);
        TScratchFile file;
        written.WriteToStream(file.File, c.Version);
        file.Rewind();
        TArmature read;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.Version));
        // Reaching the end of the file proves that the reader took exactly as many bytes as the
        // writer put out. A field missing on one side only would show here.
        EXPECT_EQ(std::fgetc(file.File), EOF);
        EXPECT_EQ(1.25f, read.Wmat);
        EXPECT_EQ(c.Loads6 ? 15.0f : 0.0f, read.AllowedLoads[5]);
        EXPECT_EQ(c.Stem ? 1 : 0, read.HasStem);
        EXPECT_EQ(c.Stem ? 3.5f : 0.0f, read.Wstok);
        EXPECT_EQ(c.Stem ? 300.0f : 0.0f, read.Xstok[2]);
        EXPECT_EQ(c.Weights ? 0.5f : 0.0f, read.Wiso);
        EXPECT_EQ(c.Jacket ? 400.0f : 0.0f, read.Diso);
        // From 202111 the common record carries the load records whole.
        EXPECT_EQ(c.Weights ? 4.5f : 0.0f, read.Loads[0].PipeQpro);
        EXPECT_EQ(c.Q ? 7.5f : 0.0f, read.Loads[0].PipeQ3);
        // FillValve set 640, but the record does not carry the length.
        EXPECT_EQ(0.0f, read.Length);
    }
}

// Before the switch had a word of its own, the stem weight told it.
TEST_F(ArmatureTest, OldReleasesTellTheStemByItsWeight)
{
    TArmature stem;
    FillValve(stem);
    TArmature none;
    FillValve(none);
    // Wstok stays at 3.5 here although the switch is off. The read below expects weight 0, so the
    // writer has to look at the switch and not just copy the weight, or the stem would come back
    // on.
    none.HasStem = 0;
    for (TArmature* written : {&stem, &none}) {
        TScratchFile file;
        written->WriteToStream(file.File, 201005);
        file.Rewind();
        TArmature read;
        ASSERT_TRUE(read.ReadFromStream(file.File, 201005));
        EXPECT_EQ(written->HasStem, read.HasStem);
        EXPECT_EQ(written->HasStem != 0 ? 3.5f : 0.0f, read.Wstok);
    }
}

TEST_F(ArmatureTest, ShortOrVariantlessRecordsFail)
{
    TArmature written;
    FillValve(written);
    TScratchFile file;
    written.WriteToStream(file.File, 202505);
    std::vector<char> bytes = file.Bytes();
    // Cuts the last word in half, which at this version is Diso.
    bytes.resize(bytes.size() - 2);
    file.SetBytes(bytes);
    TArmature read;
    // A marker value: it must still be there after the failed read, which shows that the
    // incomplete word was not stored.
    read.Diso = 9.0f;
    EXPECT_FALSE(read.ReadFromStream(file.File, 202505));
    EXPECT_EQ(9.0f, read.Diso);

    TArmature bare;
    // The 202110 record holds loads of the first variant, so without one the writer throws,
    // whereas the reader reports failure by its return value.
    bare.SetVariantCount(0);
    TScratchFile old;
    EXPECT_THROW_TEXT(bare.WriteToStream(old.File, 202110), "Нарушение дипазона");
    EXPECT_FALSE(bare.ReadFromStream(old.File, 201606));
}

// --- byte buffer ---

TEST_F(ArmatureTest, BufferRoundTripCarriesFourteenValues)
{
    TArmature written;
    FillValve(written);
    // 56 bytes are 14 values of 4 bytes: Wmat, six allowable loads, the stem switch, its weight,
    // three coordinates, Wiso and Diso.
    ASSERT_EQ(written.TSegment::GetDataSize() + 56, written.GetDataSize());
    std::vector<char> buffer(static_cast<std::size_t>(written.GetDataSize()));
    char* out = buffer.data();
    written.SaveToBuffer(out);
    // SaveToBuffer moves the cursor, so its end position shows that GetDataSize and the bytes
    // written agree. The same is checked for loading below.
    EXPECT_EQ(buffer.data() + buffer.size(), out);
    TArmature read;
    const char* in = buffer.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(buffer.data() + buffer.size(), in);
    TArmatureAttrib expected = written;
    // The length is not in the buffer, so it has to be cleared in the expected copy before the
    // byte comparison.
    expected.Length = 0.0f;
    EXPECT_EQ(0, std::memcmp(&expected, static_cast<TArmatureAttrib*>(&read), sizeof expected));
    EXPECT_EQ(4.5f, read.Loads[0].PipeQpro);
}

// --- data file ---

TEST_F(ArmatureTest, DatBlockReadsBackWithItsMiddlePoint)
{
    UsePipeline(1, 2);
    TArmature* written = PlaceOnRun<TArmature>({0.0f, 500.0f, 0.0f});
    FillValve(*written);
    // Differs from the first variant's 4.5, so the check at the end tells whether the second
    // variant was read into its own record.
    written->Loads[1].PipeQpro = 9.0f;
    run->GetSection(1)->Flags = SectionValveMiddle;

    // A second run of the same shape but without a flagged section: the flag found there
    // afterwards can only come from reading the NSTOK line.
    auto* other = MakeRun({0.0f, 500.0f, 0.0f}, {});
    auto* read = new TArmature();
    other->SetSectionSegment(0, read);
    std::string text;
    ASSERT_TRUE(ReadBackDat(*written, *read, 1, &text));
    EXPECT_EQ(0u, text.find("ARMATURE,0,2\n"));
    EXPECT_NE(std::string::npos, text.find("\nWMAT,1.25,\nWISO,0.5,\nDISO,400,\nNSTOK,1,\nWSTOK,3.5,\n"
                                           "XSTOK,100,200,300,\nEND\n"));
    EXPECT_EQ(1, read->HasStem);
    EXPECT_EQ(SectionValveMiddle, other->GetSection(1)->Flags);
    for (auto field : {&TArmature::Wmat, &TArmature::Wiso, &TArmature::Diso, &TArmature::Wstok})
        EXPECT_EQ(written->*field, read->*field);
    EXPECT_EQ(200.0f, read->Xstok[1]);
    EXPECT_EQ(9.0f, read->Loads[1].PipeQpro);
}

TEST_F(ArmatureTest, DatStemWithoutPointNamesNoSection)
{
    // A run of two sections has no middle point to name. NSTOK is then left out, but the stem
    // weight is still written.
    TArmature* written = PlaceOnRun<TArmature>({0.0f, 0.0f});
    FillValve(*written);
    auto* other = MakeRun({0.0f, 0.0f}, {});
    auto* read = new TArmature();
    other->SetSectionSegment(0, read);
    std::string text;
    ASSERT_TRUE(ReadBackDat(*written, *read, 1, &text));
    EXPECT_EQ(std::string::npos, text.find("NSTOK"));
    EXPECT_EQ(3.5f, read->Wstok);

    // Both indices lie outside the run of two sections, one above and one below.
    for (const char* line : {"NSTOK,7,\nEND\n", "NSTOK,-1,\nEND\n"}) {
        TScratchFile file;
        std::fputs(line, file.File);
        file.Rewind();
        EXPECT_THROW_TEXT(read->ReadDatRecords(file.File), "Ошибки в дат файле");
    }
    // A valve that stands on no run has no sections to look up, so even index 0 is refused.
    TArmature free;
    TScratchFile file;
    std::fputs("NSTOK,0,\nEND\n", file.File);
    file.Rewind();
    EXPECT_THROW_TEXT(free.ReadDatRecords(file.File), "Ошибки в дат файле");
}

// --- model check ---

TEST_F(ArmatureTest, CheckFindings)
{
    // Errors and Warnings count only what the valve adds to the checks common to all segments. At
    // is the section on which the valve is placed.
    struct TCase {
        const char* Name;
        std::vector<float> Distances;
        int At;
        bool Stem, Middle;
        float Wmat, Wstok, X;
        std::vector<std::string> Findings;
        int Errors, Warnings;
    };
    const TCase cases[] = {
        {"sound", {0, 500, 0}, 0, true, true, 1, 2, 100, {}, 0, 0},
        {"no weight", {0, 0}, 0, false, false, 0, 0, 0, {"(0). Арматура: не задан вес.\n"}, 0, 1},
        {"stem without point", {0, 500, 0}, 0, true, false, 1, 2, 100,
         {"(0). Арматура: для арматуры со штоком не задано среднее сечение.\n"}, 1, 0},
        {"stem without weight and place", {0, 500, 0}, 0, true, true, 1, 0, 0,
         {"(0). Арматура: нулевой вес штока.\n", "(0). Арматура: нулевые значения координат центра масс штока.\n"}, 2,
         0},
        {"last section", {0, 0}, 1, false, false, 1, 0, 0, {"(1).  Арматура: задана в последнем сечении участка.\n"},
         1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TArmature* a = PlaceOnRun<TArmature>(c.Distances, c.At);
        a->Wmat = c.Wmat;
        a->HasStem = c.Stem ? 1 : 0;
        a->Wstok = c.Wstok;
        a->Xstok[2] = c.X;
        if (c.Middle)
            run->GetSection(1)->Flags = SectionValveMiddle;
        // The counters are shared between checks and would otherwise carry over from the previous
        // case.
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        TScratchFile commonListing;
        // The base class is run alone first. Its listing must open the valve's listing, and what
        // follows that part is the valve's own text.
        const bool common = a->TSegment::CheckModel(commonListing.File, 1);
        const std::string baseline = TextOf(commonListing);
        const int baseErrors = CheckErrorCount;
        const int baseWarnings = CheckWarningCount;

        bool answer = true;
        const std::string listing = CheckListing(*a, answer);
        ASSERT_EQ(0u, listing.find(baseline));
        const std::string own = listing.substr(baseline.size());
        EXPECT_EQ(baseErrors + c.Errors, CheckErrorCount) << Cp1251ToUtf8(own);
        EXPECT_EQ(baseWarnings + c.Warnings, CheckWarningCount) << Cp1251ToUtf8(own);
        // A warning does not turn the answer to false: the case without weight has one warning and
        // no error, so the answer is that of the common check.
        EXPECT_EQ(c.Errors == 0 && common, answer);
        if (c.Findings.empty()) {
            EXPECT_EQ("", own);
        }
        for (const std::string& finding : c.Findings)
            EXPECT_NE(std::string::npos, own.find(finding)) << Cp1251ToUtf8(own);
    }
}

// --- the stem's middle point ---

TEST_F(ArmatureTest, SwitchingTheStemOnReusesANearPoint)
{
    // The valve's middle lies at 500. Points 0.09 and 0.05 away are taken over, one 0.2 away is
    // not, so the tolerance lies between 0.09 and 0.2.
    const struct {
        float Existing;
        bool Reused;
    } cases[] = {{500.09f, true}, {499.95f, true}, {500.2f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Existing);
        TArmature* a = PlaceOnRun<TArmature>({0.0f, c.Existing, 0.0f});
        run->UpdateGeometry();
        TUndoRecord undo;
        a->AddMiddlePoint(&undo);
        EXPECT_EQ(1, a->HasStem);
        EXPECT_EQ(c.Reused ? 3 : 4, run->GetSectionCount());
        TSection* middle = a->FindMiddlePoint();
        ASSERT_NE(nullptr, middle);
        // A reused point keeps its own distance and is not moved to the exact middle.
        EXPECT_EQ(c.Reused ? c.Existing : 500.0f, middle->Distance);
        if (!c.Reused) {
            EXPECT_EQ(1, middle->Index) << "the new point lies before the one further on";
            EXPECT_FLOAT_EQ(500.0f, middle->Coordinates.x);
        }
        TDynLib* dofs = DynLibAt(middle);
        ASSERT_NE(nullptr, dofs);
        for (std::int32_t flag : dofs->Switches)
            EXPECT_EQ(1, flag);
        EXPECT_FALSE(undo.IsEmpty());

        // A second call must neither add another section nor flag another one.
        a->AddMiddlePoint(&undo);
        EXPECT_EQ(1, CountMiddlePoints(run));
        EXPECT_EQ(c.Reused ? 3 : 4, run->GetSectionCount());
    }
}

TEST_F(ArmatureTest, SwitchingTheStemOnKeepsAnExistingDynLib)
{
    TArmature* a = PlaceOnRun<TArmature>({0.0f, 500.0f, 0.0f});
    TDynLib* own = run->GetSection(1)->GetOrCreateDynLib();
    // One switch is already 1, so setting it again must leave no undo entry.
    own->Switches[2] = 1;
    TUndoRecord undo;
    a->AddMiddlePoint(&undo);
    EXPECT_EQ(own, DynLibAt(run->GetSection(1)));
    // HasStem, the flags word and the five switches that were not 1.
    EXPECT_EQ(7, undo.GetEntryCount());
}

TEST_F(ArmatureTest, AValveWithoutLengthKeepsTheStemOff)
{
    TArmature* a = PlaceOnRun<TArmature>({0.0f, 0.0f});
    // With a zero increment the valve has no extent and so no middle. The call must then change
    // nothing, neither the switch nor the run nor the undo record.
    run->GetSection(1)->Increment = CVector3D();
    TUndoRecord undo;
    a->AddMiddlePoint(&undo);
    EXPECT_EQ(0, a->HasStem);
    EXPECT_EQ(2, run->GetSectionCount());
    EXPECT_TRUE(undo.IsEmpty());
}

TEST_F(ArmatureTest, SwitchingTheStemOffReleasesTheDynLibUnlessAMassNeedsIt)
{
    for (bool withMass : {false, true}) {
        SCOPED_TRACE(withMass);
        TArmature* a = PlaceOnRun<TArmature>({0.0f, 0.0f});
        // Null is accepted for the undo record. The run had two sections, so this call inserts the
        // third.
        a->AddMiddlePoint(nullptr);
        TSection* middle = a->FindMiddlePoint();
        ASSERT_NE(nullptr, middle);
        if (withMass)
            middle->GetOrCreateMass();
        TUndoRecord undo;
        a->RemoveMiddlePoint(&undo);
        EXPECT_EQ(0, a->HasStem);
        EXPECT_EQ(3, run->GetSectionCount()) << "the point stays";
        EXPECT_EQ(0, middle->Flags & SectionValveMiddle);
        EXPECT_EQ(withMass, DynLibAt(middle) != nullptr);
        // The switch and the section flags give two entries; releasing the TDynLib adds the third.
        // With a mass at the point the TDynLib stays and that entry is absent.
        EXPECT_EQ(withMass ? 2 : 3, undo.GetEntryCount());
        // Switching off again finds no point and only records the switch.
        a->RemoveMiddlePoint(nullptr);
        EXPECT_EQ(0, a->HasStem);
    }
}

// --- section records of the releases that kept the stem as a force and a mass ---

TEST_F(ArmatureTest, MiddlePointCarriesTheStemRecordsInOldReleases)
{
    TArmature* a = PlaceOnRun<TArmature>({0.0f, 500.0f, 0.0f});
    a->HasStem = 1;
    a->Wstok = 2.0f;
    a->Xstok[0] = 100.0f;
    a->Xstok[1] = 200.0f;
    a->Xstok[2] = 300.0f;
    TSection* middle = run->GetSection(1);
    middle->Flags = SectionValveMiddle;

    TScratchFile old;
    middle->WriteToStream(old.File, 202110);
    const std::vector<char> bytes = old.Bytes();
    // Head (20 bytes), the force (code and 24 bytes), the mass (code and 16 bytes), 0.
    ASSERT_EQ(20u + 28u + 20u + 4u, bytes.size());
    std::int32_t code;
    float values[6];
    std::memcpy(&code, bytes.data() + 20, 4);
    EXPECT_EQ(210, code);
    std::memcpy(values, bytes.data() + 24, 24);
    // The moments of a weight of 2 acting down along Z, with the arms in metres: -2 * 0.2 = -0.4
    // about X and 2 * 0.1 = 0.2 about Y. About Z there is none.
    EXPECT_FLOAT_EQ(-0.4f, values[3]);
    EXPECT_FLOAT_EQ(0.2f, values[4]);
    EXPECT_EQ(0.0f, values[5]);
    std::memcpy(&code, bytes.data() + 48, 4);
    EXPECT_EQ(215, code);
    float mass[4];
    std::memcpy(mass, bytes.data() + 52, 16);
    // Weight over gravity gives the mass, about 0.204. Each moment of inertia below takes the
    // squares of the two other coordinates, so the one about X uses 0.3^2 + 0.2^2 = 0.13.
    const double m = 2.0 / 9.81;
    EXPECT_EQ(0.0f, mass[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(m * (0.09 + 0.04)), mass[1]);
    EXPECT_FLOAT_EQ(static_cast<float>(m * (0.09 + 0.01)), mass[2]);
    EXPECT_FLOAT_EQ(static_cast<float>(m * (0.04 + 0.01)), mass[3]);

    // Reading drops them again.
    old.Rewind();
    TSection read;
    ASSERT_TRUE(read.ReadFromStream(old.File, 202110));
    EXPECT_TRUE(read.Elements.IsEmpty());
    EXPECT_EQ(SectionValveMiddle, read.Flags);

    // 24 bytes are the head of 20 and the closing 0. From 202111 no stem records are written, and
    // with the switch off none are written at 202110 either.
    TScratchFile current;
    middle->WriteToStream(current.File, 202111);
    EXPECT_EQ(24, current.Size());
    a->HasStem = 0;
    TScratchFile off;
    middle->WriteToStream(off.File, 202110);
    EXPECT_EQ(24, off.Size());
}

TEST_F(ArmatureTest, ForcesAndMassesAtAMiddlePointAreDroppedOnlyFromTheStemReleases)
{
    PlaceOnRun<TArmature>({0.0f, 500.0f, 0.0f});
    TSection* middle = run->GetSection(1);
    middle->Flags = SectionValveMiddle;
    // This force and mass are real elements of the section and not generated from the stem. At
    // 202110 a reader drops them as well, while at 202111 both come back.
    middle->GetOrCreatePower();
    middle->GetOrCreateMass()->MassM = 3.0f;
    for (const int version : {202110, 202111}) {
        SCOPED_TRACE(version);
        TScratchFile file;
        middle->WriteToStream(file.File, version);
        file.Rewind();
        TSection read;
        ASSERT_TRUE(read.ReadFromStream(file.File, version));
        // The stem itself is off: nothing generated was written beside them.
        EXPECT_EQ(version == 202110 ? 0 : 2, static_cast<int>(read.Elements.GetCount()));
    }
}

TEST_F(ArmatureTest, StemRecordsNeedALoadVariant)
{
    TArmature* a = PlaceOnRun<TArmature>({0.0f, 500.0f, 0.0f});
    a->HasStem = 1;
    a->Wstok = 2.0f;
    a->Xstok[0] = 100.0f;
    // The stem is complete here; only the pipeline's load variants are gone, and that alone makes
    // the write throw.
    pipeline->LoadVariants.DeleteAll();
    TScratchFile file;
    EXPECT_THROW_TEXT(a->WriteStemRecords(file.File, 202110), "Нарушение дипазона");
}

// --- multiple selection ---

TEST_F(ArmatureTest, TemplateOperations)
{
    TArmature templ, first, second;
    templ.SetUndefined();
    EXPECT_TRUE(templ.IsUndefined());
    // Compared as bits, since the marker for a value not given is defined by its bit pattern.
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Length));
    FillValve(first);
    FillValve(second);
    // The only difference between the two valves, so MarkDifferences should blank this one value
    // in the template.
    second.AllowedLoads[2] = 99.0f;
    templ.AssignGiven(&first);
    EXPECT_FALSE(templ.IsUndefined());
    templ.MarkDifferences(&second);
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.AllowedLoads[2]));
    // A value that is not given is skipped in the comparison, so 99 against 12 does no harm. The
    // changed stem weight below is given and breaks the match.
    EXPECT_TRUE(templ.MatchesGiven(&second));
    second.Wstok = 1.0f;
    EXPECT_FALSE(templ.MatchesGiven(&second));

    TArmature target;
    TUndoRecord undo;
    // The length is not among the values recorded for undo, which is why the count below does not
    // include it.
    templ.Length = 12.0f;
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 63));
    // Of the 14 recorded values AllowedLoads[2] is not given.
    EXPECT_EQ(13, undo.GetEntryCount());
    target.AssignGiven(&templ);
    EXPECT_EQ(12.0f, target.Length);
    EXPECT_EQ(1, target.HasStem);

    std::unique_ptr<TElement> clone(first.Clone());
    auto* copy = dynamic_cast<TArmature*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->ArmatureDataDiffers(&first));
    EXPECT_EQ(400.0f, copy->GetInsulatedDiameter());
    EXPECT_EQ(0.0f, copy->GetDiameter());
}
} // namespace
