/*
 * Checks how seismic actions and the design actions that refer to them survive being stored and
 * read back, both as binary project records of several releases and as text data blocks. The
 * fixture gives a test its own pipeline and one temporary file. A typical test fills an action,
 * writes it to the file, rewinds, and compares sizes, text or a second object read from the same
 * bytes. Design actions refer to an action by its position in the pipeline's list, counted from 1,
 * so list order matters in the tests that write, delete or complete them. Damaged input is checked
 * for two things: the refusal itself and the object staying as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "TextError.h"

namespace {

// The file is replaced whenever a test needs it empty, so a test must reach it through the member
// and not keep a copy of the pointer across SetText.
class SeismTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Reading an older record takes no pipeline argument, yet it uses the pipeline's global
        // coefficients, so the global pointer has to be set before a test body runs.
        CurrentPipeline = &pipeline;
        file = std::tmpfile();
        ASSERT_NE(nullptr, file);
    }
    void TearDown() override
    {
        // The pipeline is a member and dies with the test object, so the global pointer is cleared
        // first and never outlives what it points to.
        CurrentPipeline = nullptr;
        std::fclose(file);
    }

    void Rewind() { std::rewind(file); }
    // Returns with the position at the start, so a test can check the length of a record and read
    // it straight afterwards without calling Rewind.
    long Size()
    {
        std::fflush(file);
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::rewind(file);
        return size;
    }
    // Reads the whole file from the start and, unlike Size, leaves the position at its end.
    std::string Text()
    {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        // An int, not a char: the byte 0xFF is an ordinary letter in the Windows Cyrillic code
        // page and would be taken for EOF if the result were narrowed before the comparison.
        int c;
        while ((c = std::fgetc(file)) != EOF)
            text.push_back(static_cast<char>(c));
        return text;
    }
    // Replaces the file's contents by a text, positioned at its start.
    void SetText(const std::string& text)
    {
        // A new temporary file is the way to drop the old contents, since writing over them would
        // leave the tail of a longer text. The text goes through fputs and ends at its first zero
        // byte, so binary records are written with fwrite instead.
        std::fclose(file);
        file = std::tmpfile();
        std::fputs(text.c_str(), file);
        std::rewind(file);
    }
    // The action's number is its place in the list, so the first call in a test makes action 1,
    // the second action 2.
    TSeismAffect* AddAction(std::int32_t kind)
    {
        auto* action = new TSeismAffect(kind);
        pipeline.SeismAffects.Append(action);
        return action;
    }
    // The number is not checked here. Tests pass numbers that name no action on purpose.
    TSeismParams* AddParams(std::int32_t number)
    {
        auto* params = new TSeismParams();
        params->ActionNumber = number;
        pipeline.SeismParamsList.Append(params);
        return params;
    }

    TPipeline pipeline;
    std::FILE* file = nullptr;
};

// The fatal assertion leaves this helper when the counts differ, so the loop never indexes past
// the end of b. It does not stop the calling test.
void ExpectSamePoints(const TSeismAffect& a, const TSeismAffect& b)
{
    ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
    for (std::size_t i = 0; i < a.Points.size(); ++i) {
        EXPECT_EQ(a.Points[i].X, b.Points[i].X);
        EXPECT_EQ(a.Points[i].Ax, b.Points[i].Ax);
        EXPECT_EQ(a.Points[i].Ay, b.Points[i].Ay);
        EXPECT_EQ(a.Points[i].Az, b.Points[i].Az);
    }
}

} // namespace

TEST_F(SeismTest, InitGivesTheDefaults)
{
    // The action is given another kind, a point and a name first, so the checks below show that
    // Init clears old contents and not merely that a new object is empty.
    TSeismAffect action(SeismSpectrumProjections);
    action.AppendPoint(1, 2, 3, 4);
    action.SetName("x");
    action.Init(SeismAccelerogramModulus);
    EXPECT_EQ(SeismAccelerogramModulus, action.Kind);
    EXPECT_EQ(0, action.GetPointCount());
    EXPECT_TRUE(action.GetName().empty());
    EXPECT_EQ(100, action.AccelerationUnit);
    EXPECT_EQ(1, action.FrequencyUnit);
    EXPECT_FLOAT_EQ(1.4f, action.CF1);
    EXPECT_FLOAT_EQ(1.8f, action.CF2);
    EXPECT_EQ(1.0f, action.ScaleX);
    EXPECT_EQ(1.0f, action.ScaleY);
    EXPECT_EQ(1.0f, action.ScaleZ);
    EXPECT_TEXT_EQ("Ответная акселерограмма (модуль)", GetSeismAffectKindName(22));
    // Kind 0 means no kind, and its name is a null pointer rather than an empty text.
    EXPECT_EQ(nullptr, GetSeismAffectKindName(0));
    EXPECT_EQ(981, SeismUnitFromItem(2));
    EXPECT_EQ(0, SeismItemFromUnit(1));
}

TEST_F(SeismTest, CloneCopiesEverythingIndependently)
{
    TSeismAffect action(SeismSpectrumModulus);
    action.AppendPoint(1, 2);
    action.SetName("Описание");
    action.AccelerationUnit = 981;
    action.ScaleX = 3.0f;
    const auto copy = action.Clone();
    // Only the original is changed after the copy is made. If the two shared their points or name,
    // the copy would show 9 instead of 2 and lose its description.
    action.Points[0].Ax = 9.0f;
    action.SetName(nullptr);
    EXPECT_EQ(12, copy->Kind);
    EXPECT_EQ(2.0f, copy->Points[0].Ax);
    EXPECT_TEXT_EQ("Описание", copy->GetName());
    EXPECT_EQ(981, copy->AccelerationUnit);
    EXPECT_EQ(3.0f, copy->ScaleX);
}

TEST_F(SeismTest, ProjectRecordRoundTripsForEveryKindAndRelease)
{
    for (std::int32_t kind : {11, 12, 21, 22}) {
        for (int release : {201811, 202011, 202505}) {
            TSeismAffect action(kind);
            // The odd kinds, 11 and 21, store three accelerations per point, the even ones only
            // the first. The even kinds therefore get zeros in the other two, because values there
            // would be lost in the record and the comparison of points would fail.
            action.AppendPoint(0.5f, 1.0f, kind % 2 ? 2.0f : 0.0f, kind % 2 ? 3.0f : 0.0f);
            action.AppendPoint(1.5f, -1.0f, kind % 2 ? -2.0f : 0.0f, kind % 2 ? -3.0f : 0.0f);
            action.SetName("Линия 1\r\nЛиния 2");
            action.AccelerationUnit = 1;
            action.FrequencyUnit = 0;
            action.CF1 = 1.1f;
            action.CF2 = 1.2f;
            action.ScaleX = 2.0f;
            action.ScaleY = 3.0f;
            action.ScaleZ = 4.0f;
            // These differ from the action's own 1.1 and 1.2, so the checks at the end can tell
            // which source a coefficient came from.
            pipeline.CommonWordE = 1.3f;
            pipeline.CommonWordF = 1.7f;

            SetText("");
            action.WriteToStream(file, release);
            const int pointBytes = (kind % 2 ? 16 : 8) * 2;
            // The two coefficients CF1 and CF2 take 8 bytes and are in the record from 202011 on.
            // After the header come the name length, 16 bytes of name, the point count and the
            // points. Kind 11 in release 202505 gives 32 + 4 + 16 + 4 + 32 = 88 bytes, kind 12 in
            // release 201811 gives 24 + 4 + 16 + 4 + 16 = 64.
            const int header = release >= 202011 ? 32 : 24;
            EXPECT_EQ(header + 4 + 16 + 4 + pointBytes, Size()) << kind << " " << release;

            TSeismAffect read;
            ASSERT_TRUE(read.ReadFromStream(file, release));
            EXPECT_EQ(kind, read.Kind);
            ExpectSamePoints(action, read);
            EXPECT_TEXT_EQ(action.GetName(), read.GetName());
            EXPECT_EQ(1, read.AccelerationUnit);
            EXPECT_EQ(0, read.FrequencyUnit);
            EXPECT_EQ(2.0f, read.ScaleX);
            EXPECT_EQ(3.0f, read.ScaleY);
            EXPECT_EQ(4.0f, read.ScaleZ);
            // Older releases take the pipeline's global coefficients.
            EXPECT_EQ(release >= 202011 ? 1.1f : 1.3f, read.CF1);
            EXPECT_EQ(release >= 202011 ? 1.2f : 1.7f, read.CF2);
        }
    }
}

TEST_F(SeismTest, ABadProjectRecordIsRefusedAndTheActionKept)
{
    // Builds a record of the newer form by hand: kind, three scales, two units, two coefficients,
    // description length, description, point count, points. The length and the count are written
    // as given, whatever really follows, which is how the cases contradict themselves.
    auto record = [](std::int32_t kind, std::int32_t length, std::int32_t count, int pointFloats) {
        std::string bytes;
        auto put = [&bytes](const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); };
        const float one = 1.0f;
        const std::int32_t unit = 100;
        put(&kind, 4);
        for (int i = 0; i < 3; ++i)
            put(&one, 4);
        put(&unit, 4);
        put(&unit, 4);
        put(&one, 4);
        put(&one, 4);
        put(&length, 4);
        // At most four letters are written and none for a negative length. A length of 2 gets its
        // two letters, while 2000000000 gets four and so claims far more than the file holds.
        bytes.append(static_cast<std::size_t>(std::max(0, std::min(length, 4))), 'a');
        put(&count, 4);
        for (int i = 0; i < pointFloats; ++i)
            put(&one, 4);
        return bytes;
    };
    // The truncated record ends at byte 30, inside the 32-byte header. In the last case two
    // modulus points need four floats and only three follow.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", record(11, 2, 1, 4).substr(0, 30)},
        {"negative description", record(11, -1, 0, 0)},
        {"description beyond the file", record(11, 2000000000, 0, 0)},
        {"point count beyond the file", record(11, 2, 100000000, 4)},
        {"negative point count", record(21, 2, -5, 0)},
        {"short points", record(12, 2, 2, 3)},
    };
    for (const auto& c : cases) {
        TSeismAffect action(SeismSpectrumModulus);
        // Kind 12 and the point (7, 8) occur in none of the records, or not together, so a read
        // that changed the action before failing would show below.
        action.AppendPoint(7, 8);
        std::fclose(file);
        file = std::tmpfile();
        // The records contain zero bytes, at which SetText would stop, so the file is filled with
        // fwrite.
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::rewind(file);
        EXPECT_THROW_TEXT(action.ReadFromStream(file, 202505), "Ошибка при чтении файла!");
        EXPECT_EQ(12, action.Kind) << c.what;
        ASSERT_EQ(1, action.GetPointCount()) << c.what;
        EXPECT_EQ(7.0f, action.Points[0].X) << c.what;
    }
}

TEST_F(SeismTest, AKindWithoutPointDataReadsNoPoints)
{
    TSeismAffect empty;
    empty.AppendPoint(1, 2, 3, 4);
    empty.WriteToStream(file, 202505);
    Rewind();
    // The target starts as a modulus spectrum, which shows that the kind 0 read from the record
    // replaces the old kind. The point given to the writer does not come back.
    TSeismAffect read(SeismSpectrumModulus);
    ASSERT_TRUE(read.ReadFromStream(file, 202505));
    EXPECT_EQ(0, read.Kind);
    EXPECT_EQ(0, read.GetPointCount());
}

TEST_F(SeismTest, DataBlockConvertsUnitsAndAppliesScales)
{
    // The unit divided by 100 is the factor for accelerations: with 981, Ax = 0.1 becomes 0.981
    // and Az = 0.3, doubled by ScaleZ, becomes 5.886. Frequency unit 0 divides a spectrum's
    // argument by 2π, so 2 becomes 0.31831, and unit 1 leaves it at 2. The header holds the action
    // number, the point count, the accelerations per point and the two coefficients.
    struct Case {
        std::int32_t kind;
        std::int32_t unit;
        std::int32_t frequencyUnit;
        const char* expected;
    } cases[] = {
        {11, 981, 0, "SPECTR,1,1,3,1.4,1.8\n0.31831,0.981,1.962,5.886\nEND\n"},
        {11, 1, 0, "SPECTR,1,1,3,1.4,1.8\n0.31831,0.001,0.002,0.006\nEND\n"},
        {11, 100, 1, "SPECTR,1,1,3,1.4,1.8\n2,0.1,0.2,0.6\nEND\n"},
        {12, 981, 1, "SPECTR,1,1,1,1.4,1.8\n2,0.981\nEND\n"},
        // Accelerogram times are not frequencies, whatever the unit says.
        {21, 100, 0, "ACS,1,1,3,1.4,1.8\n2,0.1,0.2,0.6\nEND\n"},
        {22, 1, 0, "ACS,1,1,1,1.4,1.8\n2,0.001\nEND\n"},
    };
    for (const Case& c : cases) {
        TSeismAffect action(c.kind);
        action.AccelerationUnit = c.unit;
        action.FrequencyUnit = c.frequencyUnit;
        action.ScaleZ = 2.0f;
        // The same four values are given to each kind. The modulus kinds write only the first
        // acceleration, so 0.2 and 0.3 are missing from their lines.
        action.AppendPoint(2.0f, 0.1f, 0.2f, 0.3f);
        SetText("");
        action.WriteDat(file, 1);
        EXPECT_EQ(c.expected, Text()) << c.kind << " " << c.unit;
    }
}

TEST_F(SeismTest, ActionsWithoutPointsOrKindWriteNothingButKeepTheirNumber)
{
    AddAction(SeismSpectrumModulus);                     // no points
    AddAction(0)->AppendPoint(1, 1);                      // no kind
    AddAction(SeismSpectrumModulus)->AppendPoint(1, 1);
    // The two skipped actions still count: the third is written as number 3, not 1. Renumbering
    // here would break the references held by the design actions.
    WriteSeismAffects(pipeline, file);
    EXPECT_EQ("SPECTR,3,1,1,1.4,1.8\n1,1\nEND\n", Text());
}

TEST_F(SeismTest, DesignActionsWriteTheirBlocks)
{
    AddAction(SeismAccelerogramModulus)->AppendPoint(0, 1);
    AddAction(SeismSpectrumProjections)->AppendPoint(1, 1, 1, 1);
    // The duration and step in the block come from the pipeline. The design action's own Duration
    // has a default of 10, yet 12 is written.
    pipeline.TimeSeiTotal = 12.0f;
    pipeline.DelTimeSeiStep = 0.005f;
    TSeismParams* modulus = AddParams(1);
    modulus->Scale1 = 2.0f;
    modulus->Angle1 = 10.0f;
    modulus->Angle2 = 20.0f;
    modulus->Angle3 = 30.0f;
    TSeismParams* projections = AddParams(2);
    projections->Scale1 = 1.5f;
    projections->Scale2 = 2.5f;
    projections->Scale3 = 3.5f;
    projections->Angle1 = 45.0f;
    // Neither 5 nor 0 is the number of an action in the list of two, so these entries add no block
    // to the expected text.
    AddParams(5);  // names no action
    AddParams(0);
    WriteSeismAffects(pipeline, file);
    // The action blocks come first, then the design actions. What a design block contains depends
    // on the kind it refers to: the accelerogram modulus gets one scale and the two time lines,
    // the spectrum with projections gets three scales and no time lines. Angles that are zero at
    // the end of the line are left off, so 45, 0, 0 is written as 45.
    EXPECT_EQ("ACS,1,1,1,1.4,1.8\n0,1\nEND\n"
              "SPECTR,2,1,3,1.4,1.8\n1,1,1,1\nEND\n"
              "USE_SEISM,1\nScale,2,\nangle,10,20,30\nTimeSei,12\nDelTimeSei,0.005\nEND\n"
              "USE_SEISM,2\nScale,1.5,2.5,3.5\nangle,45\nEND\n",
              Text());
}

TEST_F(SeismTest, DataBlocksReadBackAsWritten)
{
    TSeismAffect* spectrum = AddAction(SeismSpectrumProjections);
    spectrum->AppendPoint(1.5f, 0.25f, 0.5f, 0.75f);
    spectrum->AppendPoint(3.0f, 1.25f, 1.5f, 1.75f);
    spectrum->CF1 = 1.25f;
    AddParams(1)->Angle1 = 30.0f;
    WriteSeismAffects(pipeline, file);
    Rewind();

    char line[1000];
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, file));
    EXPECT_STREQ("SPECTR,1,2,3,1.25,1.8\n", line);
    // The reader of points starts after the header line, so the caller takes the kind and the
    // point count from that line. False stands for SPECTR and 3 is the number of accelerations,
    // which gives kind 11.
    TSeismAffect read(TSeismAffect::KindFromDatHeader(false, 3));
    ASSERT_TRUE(read.ReadDatPoints(file, 2));
    ExpectSamePoints(*spectrum, read);

    // This line can only be the next header if ReadDatPoints has also consumed the END of its own
    // block.
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, file));
    EXPECT_STREQ("USE_SEISM,1\n", line);
    // A second pipeline keeps the entry that is read apart from the one that was written. The
    // action number comes from the header line and is passed in by the caller.
    TPipeline other;
    ASSERT_TRUE(ReadSeismParams(other, file, 1));
    ASSERT_EQ(1, other.SeismParamsList.GetCount());
    EXPECT_TRUE(other.SeismParamsList.First()->Equals(*pipeline.SeismParamsList.First()));
    EXPECT_EQ(12, TSeismAffect::KindFromDatHeader(false, 1));
    EXPECT_EQ(21, TSeismAffect::KindFromDatHeader(true, 3));
    EXPECT_EQ(22, TSeismAffect::KindFromDatHeader(true, 1));
}

TEST_F(SeismTest, PointLinesStopAtMissingFieldsAndNeedTheirEnd)
{
    SetText("1,2\n3\nEND\n");
    TSeismAffect projections(SeismSpectrumProjections);
    // The first line lacks Ay and Az, the second has only X. Missing fields become 0 and the line
    // still counts as a point.
    EXPECT_TRUE(projections.ReadDatPoints(file, 2));
    ASSERT_EQ(2, projections.GetPointCount());
    EXPECT_EQ(2.0f, projections.Points[0].Ax);
    EXPECT_EQ(0.0f, projections.Points[0].Ay);
    EXPECT_EQ(3.0f, projections.Points[1].X);

    // A modulus line reads only its first acceleration.
    SetText(" 1 , 2 , 9 \nend\n");
    TSeismAffect modulus(SeismSpectrumModulus);
    // Blanks around the values and a lower-case end are accepted as well. The third value, 9, is
    // dropped, so Ay stays 0.
    EXPECT_TRUE(modulus.ReadDatPoints(file, 1));
    EXPECT_EQ(0.0f, modulus.Points.at(0).Ay);

    // Fewer lines than the count, or no END after them.
    for (const char* text : {"1,2\n", "1,2\n2,3\n"}) {
        SetText(text);
        TSeismAffect a(SeismSpectrumModulus);
        // The count is 1 and both texts supply that point. What follows decides: the end of the
        // file in the first, another point line where END was due in the second.
        EXPECT_FALSE(a.ReadDatPoints(file, 1)) << text;
    }
}

TEST_F(SeismTest, AValueThatIsNoFiniteNumberIsRefused)
{
    // 1E39 is a proper number but exceeds the largest float, about 3.4E38, so it is refused like a
    // written infinity.
    for (const char* text : {"1,NAN\nEND\n", "INF,1\nEND\n", "1,1E39\nEND\n"}) {
        SetText(text);
        TSeismAffect a(SeismSpectrumModulus);
        a.AppendPoint(5, 5);
        EXPECT_THROW_TEXT(a.ReadDatPoints(file, 1), "Ошибка в дат-файле");
        // The old point is still there, so the values are checked before the action's points are
        // replaced.
        EXPECT_EQ(1, a.GetPointCount()) << text;
    }
    SetText("ANGLE,NAN\nEND\n");
    EXPECT_THROW_TEXT(ReadSeismParams(pipeline, file, 1), "Ошибка в дат-файле");
}

TEST_F(SeismTest, UseSeismBlockReadsItsLines)
{
    SetText("* a comment\n\nSCALE,2,\nANGLE,1,2\nTIMESEI,7\nDELTIMESEI,0.01\nUNKNOWN,1\nEND\n");
    ASSERT_TRUE(ReadSeismParams(pipeline, file, 4));
    const TSeismParams* p = FindSeismParams(pipeline, 4);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(2.0f, p->Scale1);
    // Without a SCALE line the scales keep their default of 1. A line that gives only the first
    // sets the missing two to 0, and ANGLE works the same way with its third value.
    EXPECT_EQ(0.0f, p->Scale2);
    EXPECT_EQ(0.0f, p->Scale3);
    EXPECT_EQ(1.0f, p->Angle1);
    EXPECT_EQ(2.0f, p->Angle2);
    EXPECT_EQ(0.0f, p->Angle3);
    // The time lines go to the pipeline, not to the design action that the block describes.
    EXPECT_EQ(7.0f, pipeline.TimeSeiTotal);
    EXPECT_FLOAT_EQ(0.01f, pipeline.DelTimeSeiStep);
    EXPECT_EQ(nullptr, FindSeismParams(pipeline, 3));

    // The block has a valid line but no END, and that alone makes the answer false.
    SetText("SCALE,1,1,1\n");
    EXPECT_FALSE(ReadSeismParams(pipeline, file, 5));
}

TEST_F(SeismTest, DesignActionRecordsRoundTripInBothForms)
{
    TSeismParams params;
    params.ActionNumber = 3;
    params.Angle1 = 10;
    params.Angle2 = 20;
    params.Angle3 = 30;
    params.Scale1 = 1.5f;
    params.Scale2 = 2.5f;
    params.Scale3 = 3.5f;
    params.Duration = 20;
    params.TimeStep = 0.01f;
    params.WriteToStream(file, 202505);
    // Nine fields of four bytes: the action number, three angles, three scales, the duration and
    // the time step.
    EXPECT_EQ(36, Size());
    TSeismParams read;
    ASSERT_TRUE(read.ReadFromStream(file, 202505));
    EXPECT_TRUE(read.Equals(params));

    SetText("");
    params.WriteToStream(file, 201811);
    EXPECT_EQ(32, Size());
    TSeismParams old;
    // The old form can be written by the entry but not read by it. It is read through
    // ReadSeism201811, because one old record may yield several design actions.
    EXPECT_FALSE(old.ReadFromStream(file, 201811));
    EXPECT_TRUE(old.Equals(TSeismParams()));

    // The header block: a count, then the 32-byte records.
    SetText("");
    const std::int32_t count = 1;
    WriteFileBlock(file, &count, 4);
    params.WriteToStream(file, 201811);
    Rewind();
    ReadSeism201811(pipeline, file);
    ASSERT_EQ(1, pipeline.SeismParamsList.GetCount());
    const TSeismParams* back = pipeline.SeismParamsList.First();
    EXPECT_EQ(3, back->ActionNumber);
    EXPECT_EQ(10.0f, back->Angle1);
    EXPECT_EQ(20.0f, back->Angle2);
    EXPECT_EQ(30.0f, back->Angle3);
    // The value written was 1.5. The old record has no scales, so the entry has the default 1
    // until UpdateSeismParams201811 fills it.
    EXPECT_EQ(1.0f, back->Scale1);

    // A short record answers false and leaves the entry.
    SetText("abc");
    TSeismParams kept;
    kept.ActionNumber = 9;
    EXPECT_FALSE(kept.ReadFromStream(file, 202505));
    EXPECT_EQ(9, kept.ActionNumber);
}

TEST_F(SeismTest, OldHeaderEntriesWithSeveralAnglesGiveOneActionEach)
{
    // The layout is the entry count, then for one entry the action number, three zero words, the
    // number m of angle sets and 3 * m angles. With m = 1 an entry takes 20 + 12 = 32 bytes.
    std::string bytes;
    auto put = [&bytes](const auto& value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(std::int32_t(1));
    put(std::int32_t(2));
    put(std::int32_t(0));
    put(std::int32_t(0));
    put(std::int32_t(0));
    put(std::int32_t(2));
    for (float angle : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
        put(angle);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    Rewind();
    ReadSeism201811(pipeline, file);
    ASSERT_EQ(2, pipeline.SeismParamsList.GetCount());
    const TSeismParams* a = pipeline.SeismParamsList.At(0);
    const TSeismParams* b = pipeline.SeismParamsList.At(1);
    EXPECT_EQ(2, b->ActionNumber);
    // The angles are stored by angle, not by action: both first angles, both second, both third.
    // With m = 2 the first action takes values 1, 3 and 5 of the six, the second 2, 4 and 6.
    EXPECT_EQ(1.0f, a->Angle1);
    EXPECT_EQ(3.0f, a->Angle2);
    EXPECT_EQ(5.0f, a->Angle3);
    EXPECT_EQ(2.0f, b->Angle1);
    EXPECT_EQ(4.0f, b->Angle2);
    EXPECT_EQ(6.0f, b->Angle3);

    // An m outside 1..3, a count beyond the file, a truncated entry: nothing appended.
    for (std::size_t cut : {bytes.size() - 2, std::size_t(4)}) {
        // The full block has 48 bytes. The cuts leave 46, which breaks the last angle, and 4,
        // which is a count with no entry behind it.
        std::string broken = bytes.substr(0, cut);
        std::fclose(file);
        file = std::tmpfile();
        std::fwrite(broken.data(), 1, broken.size(), file);
        std::rewind(file);
        EXPECT_THROW_TEXT(ReadSeism201811(pipeline, file), "Ошибка при чтении файла!");
    }
    std::string badM = bytes;
    const std::int32_t m = 4;
    // Byte 20 is where m starts: the count and four words of the entry come before it.
    std::memcpy(&badM[20], &m, 4);
    std::fclose(file);
    file = std::tmpfile();
    std::fwrite(badM.data(), 1, badM.size(), file);
    std::rewind(file);
    EXPECT_THROW_TEXT(ReadSeism201811(pipeline, file), "Ошибка при чтении файла!");
    std::string huge = bytes;
    const std::int32_t many = 100000000;
    std::memcpy(&huge[0], &many, 4);
    std::fclose(file);
    file = std::tmpfile();
    std::fwrite(huge.data(), 1, huge.size(), file);
    std::rewind(file);
    EXPECT_THROW_TEXT(ReadSeism201811(pipeline, file), "Ошибка при чтении файла!");
    // Still the two entries of the good read, so none of the four refused blocks added a part of
    // itself.
    EXPECT_EQ(2, pipeline.SeismParamsList.GetCount());
}

TEST_F(SeismTest, CompletingOldDesignActionsAppliesTheScalesOnce)
{
    TSeismAffect* action = AddAction(SeismSpectrumProjections);
    action->ScaleX = 2.0f;
    action->ScaleY = 3.0f;
    action->ScaleZ = 4.0f;
    action->AppendPoint(1.0f, 1.0f, 1.0f, 1.0f);
    // No design action names this one, so its scale of 5 has to stay in effect in its own data
    // block.
    TSeismAffect* unused = AddAction(SeismSpectrumModulus);
    unused->ScaleX = 5.0f;
    unused->AppendPoint(1.0f, 1.0f);
    pipeline.TimeSeiTotal = 8.0f;
    pipeline.DelTimeSeiStep = 0.02f;
    // Two design actions share action 1, so its scales must be copied to both and not moved to the
    // first one found. The third names no action.
    AddParams(1);
    AddParams(1)->Angle1 = 90.0f;
    AddParams(7);
    // Copies the action's scales and the pipeline's times into the design actions. From then on
    // the action must no longer multiply its own points, or the factor 2 would act twice.
    UpdateSeismParams201811(pipeline);

    for (int i = 0; i < 2; ++i) {
        const TSeismParams* p = pipeline.SeismParamsList.At(i);
        EXPECT_EQ(2.0f, p->Scale1);
        EXPECT_EQ(3.0f, p->Scale2);
        EXPECT_EQ(4.0f, p->Scale3);
        EXPECT_EQ(8.0f, p->Duration);
        EXPECT_FLOAT_EQ(0.02f, p->TimeStep);
    }
    EXPECT_EQ(1.0f, pipeline.SeismParamsList.At(2)->Scale1);
    // The solver gets the scales through the design actions only; an action
    // no design action names keeps its own.
    WriteSeismAffects(pipeline, file);
    EXPECT_EQ("SPECTR,1,1,3,1.4,1.8\n1,1,1,1\nEND\n"
              "SPECTR,2,1,1,1.4,1.8\n1,5\nEND\n"
              "USE_SEISM,1\nScale,2,3,4\nangle,0\nEND\n"
              "USE_SEISM,1\nScale,2,3,4\nangle,90\nEND\n",
              Text());

    // The action keeps the scales as read: its old release gets them back,
    // a newer one leaves them to the design actions.
    EXPECT_EQ(2.0f, action->ScaleX);
    EXPECT_EQ(4.0f, action->ScaleZ);
    // Written as 201811 the record holds 2, because the old design record has no place for scales.
    // As 202505 it holds 1, since the design actions carry them there.
    for (const auto& [release, expected] : {std::pair{201811, 2.0f}, std::pair{202505, 1.0f}}) {
        SCOPED_TRACE(release);
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(nullptr, stream);
        action->WriteToStream(stream, release);
        std::rewind(stream);
        TSeismAffect back;
        ASSERT_TRUE(back.ReadFromStream(stream, release));
        std::fclose(stream);
        EXPECT_EQ(expected, back.ScaleX);
        EXPECT_EQ(release == 201811 ? 4.0f : 1.0f, back.ScaleZ);
        // The mark is not part of the record, so an action that has just been read starts without
        // it.
        EXPECT_FALSE(back.ScalesInDesignActions);
    }
}

TEST_F(SeismTest, DeletingAnActionRenumbersTheDesignActions)
{
    // The X values 0, 1 and 2 identify the actions after the list has closed up.
    for (int i = 0; i < 3; ++i)
        AddAction(SeismSpectrumModulus)->AppendPoint(float(i), 1);
    AddParams(1);
    AddParams(3);
    AddParams(2);
    // The design action for number 2 goes with its action, 1 stays, and 3 becomes 2 so that it
    // still means the same action. The list 1, 3, 2 is left as 1, 2.
    DeleteSeismAffect(pipeline, 2);
    ASSERT_EQ(2, pipeline.SeismAffects.GetCount());
    EXPECT_EQ(2.0f, GetSeismAffect(pipeline, 2)->Points[0].X);
    ASSERT_EQ(2, pipeline.SeismParamsList.GetCount());
    EXPECT_EQ(1, pipeline.SeismParamsList.At(0)->ActionNumber);
    EXPECT_EQ(2, pipeline.SeismParamsList.At(1)->ActionNumber);

    // Numbers outside the list delete no action.
    DeleteSeismAffect(pipeline, 0);
    DeleteSeismAffect(pipeline, 9);
    EXPECT_EQ(2, pipeline.SeismAffects.GetCount());
    EXPECT_EQ(nullptr, GetSeismAffect(pipeline, 3));
}

TEST_F(SeismTest, DesignActionEquality)
{
    TSeismParams a;
    TSeismParams b;
    EXPECT_TRUE(a.Equals(b));
    b.TimeStep = 0.002f;
    EXPECT_TRUE(a.Differs(b));
    b.Assign(a);
    EXPECT_TRUE(a.Equals(b));
    b.ActionNumber = 1;
    EXPECT_TRUE(a.Differs(b));
    b.Assign(a);
    // Both sides hold a NaN and still differ, because a NaN is unequal to itself. Assigning one to
    // the other would not make them equal.
    b.Angle2 = std::nanf("");
    a.Angle2 = std::nanf("");
    EXPECT_TRUE(a.Differs(b));
    b.Init();
    EXPECT_EQ(10.0f, b.Duration);
    EXPECT_FLOAT_EQ(0.001f, b.TimeStep);
    EXPECT_EQ(1.0f, b.Scale3);
}

TEST_F(SeismTest, DampingEntriesRoundTrip)
{
    TSeismDamping entry;
    entry.ModeNumber = 4;
    entry.Damping = 0.07f;
    entry.WriteToStream(file);
    EXPECT_EQ(8, Size());
    TSeismDamping read;
    ASSERT_TRUE(read.ReadFromStream(file));
    EXPECT_EQ(4, read.ModeNumber);
    EXPECT_EQ(0.07f, read.Damping);
    // Five bytes hold a whole mode number but not the damping. The entry keeps its 2, so the
    // number is not stored before the rest has been read.
    SetText("12345");
    TSeismDamping kept;
    kept.ModeNumber = 2;
    EXPECT_FALSE(kept.ReadFromStream(file));
    EXPECT_EQ(2, kept.ModeNumber);
}

TEST(SeismSummation, OnlyCqcDsumAndRosenbluethUseDamping)
{
    // The index is the method number, so the order here has to follow the table of names, in which
    // CQC is 1.
    const bool expected[SeismSummationMethodCount] = {false, true, false, false, true, true, false};
    for (int i = 0; i < SeismSummationMethodCount; ++i)
        EXPECT_EQ(expected[i], IsDampedSummationMethod(i)) << i;
    // A number below the table or past its last method gives false, not an error.
    EXPECT_FALSE(IsDampedSummationMethod(-1));
    EXPECT_FALSE(IsDampedSummationMethod(7));
    EXPECT_TEXT_EQ("Метод полной квадратичной комбинации (CQC)", SeismSummationMethodNames[1]);
}
