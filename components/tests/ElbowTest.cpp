/*
 * Builds elbows alone and in a small bent run, then checks their defaults, stored forms, model
 * check, geometry and editing. FillElbow gives an elbow distinct values, which go through a
 * project record, buffer or data file and are compared with those of a second elbow. MakeBendRun
 * supplies a quarter bend with round coordinates, so that radius changes and removal can be
 * checked against points worked out by hand. New elements take the current pipeline, so
 * UsePipeline must run before the elbows that depend on its norm or number of load variants are
 * created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementFactory.h"
#include "Ground.h"
#include "Marker.h"
#include "Pipe.h"
#include "ProjectFile.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// As a float this pattern is a NaN, which compares unequal even to itself, so tests look at the
// bits instead of using ==. Integer fields such as JointType hold the same pattern as an ordinary
// number.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Copies the bytes instead of converting the value, so a NaN keeps its exact pattern and can be
// compared as an integer.
std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Goes through memcpy because a cast of NotGivenBits to float would give a large ordinary number,
// not the marker pattern.
float NotGiven()
{
    float value;
    std::memcpy(&value, &NotGivenBits, sizeof value);
    return value;
}

// Distinct values in the pipe block and the elbow's own values, a marker in
// the middle section and a first arm.
void FillElbow(TElbow& elbow, float seed)
{
    // Treats the pipe block as 24 consecutive floats, so the order of its fields decides their
    // values. Seed 100 gives Dh 100, S 101, C1 102 and C11 103, the numbers expected in the data
    // file lines. A change in the order or size of the block must be followed here.
    float* pipe = reinterpret_cast<float*>(static_cast<TPipeAttrib*>(&elbow));
    for (int k = 0; k < 24; ++k)
        pipe[k] = seed + static_cast<float>(k);
    // Written after the loop so that these flags hold a plain 1, whatever the loop has put into
    // the block.
    elbow.Afre = 1;
    elbow.GorVyra = 1;
    elbow.LOd = seed + 30.0f;
    // The offset of 40 lets a test tell R from the pipe values: seed 100 gives 140, seed 500 gives
    // 540.
    elbow.R = seed + 40.0f;
    elbow.ElbowType = 3;
    elbow.JointType = 2;
    elbow.BevelAngle = 15.0f;
    elbow.Ovality = 0.25f;
    elbow.MiddleSection.Increment = CVector3D(seed, 2.0f * seed, 0.0f);
    auto* marker = new TMarker();
    marker->SetName("дуга");
    elbow.MiddleSection.Elements.Append(marker);
    // Append puts the marker into the list directly, so the section's links are renewed by this
    // separate call.
    elbow.MiddleSection.RelinkElements();
    // Runs over as many records as the elbow has load variants. With two variants and seed 20 the
    // values are 20 and 21, so swapped records would show.
    for (int i = 0; i < elbow.Loads.GetCount(); ++i)
        elbow.Loads[i].P = seed + static_cast<float>(i);
}

// Returns the pointer that the first element of kind 201 hands out, or null when the list has
// none. CloneCopiesTheElbowData compares these pointers themselves to see whether two elbows share
// a marker name.
const char* MiddleMarkerName(const TElbow& elbow)
{
    for (const TElement* element : elbow.MiddleSection.Elements)
        if (element->GetKindCode() == 201)
            return element->GetName();
    return nullptr;
}

// Pass withJoint as false for records older than 201705, which do not carry JointType and
// BevelAngle. From the pipe block it compares just Dh, S and C1; the other fields need checks of
// their own.
void ExpectSameOwnValues(const TElbow& expected, const TElbow& actual, bool withJoint)
{
    EXPECT_FLOAT_EQ(expected.R, actual.R);
    EXPECT_EQ(expected.ElbowType, actual.ElbowType);
    EXPECT_FLOAT_EQ(expected.Ovality, actual.Ovality);
    if (withJoint) {
        EXPECT_EQ(expected.JointType, actual.JointType);
        EXPECT_FLOAT_EQ(expected.BevelAngle, actual.BevelAngle);
    }
    EXPECT_EQ(expected.MiddleSection.Increment, actual.MiddleSection.Increment);
    // A missing marker ends this helper here, before a null pointer reaches the text comparison.
    // The calling test goes on, since ASSERT leaves only the function it stands in.
    ASSERT_NE(MiddleMarkerName(actual), nullptr);
    EXPECT_TEXT_EQ(MiddleMarkerName(expected), MiddleMarkerName(actual));
    EXPECT_FLOAT_EQ(expected.Dh, actual.Dh);
    EXPECT_FLOAT_EQ(expected.S, actual.S);
    EXPECT_FLOAT_EQ(expected.C1, actual.C1);
}

// Starts from the beginning wherever the writer left the position, and leaves the file at its end.
// The character is kept as an int until it has been compared with EOF, so a byte of 0xFF does not
// end the text early.
std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    return text;
}

// Matches whole lines: "A,0.25" is not found inside "PA,0.25". The newline put in front lets the
// first line match as well, while the last line counts only if it ends with a newline.
bool HasLine(const std::string& text, const std::string& line)
{
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The lines that name the elbow, from a check listing.
std::vector<std::string> ElbowLines(const std::string& listing)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < listing.size()) {
        std::size_t end = listing.find('\n', at);
        // A last line without a newline still counts and runs to the end of the listing.
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(at, end - at);
        // Cuts off whatever the listing puts before the word, so the expected texts in the tests
        // start with it.
        if (line.find("Отвод:") != std::string::npos)
            lines.push_back(line.substr(line.find("Отвод:")));
        // For an unterminated last line this lands one past the size, which ends the loop.
        at = end + 1;
    }
    return lines;
}

// Adds the bend run and the check listing to the common fixture. The runs stay owned by the base
// class, and the elbow under test is reached through a plain pointer.
class ElbowTest : public ComponentTest {
protected:
    // 0 start, 1 elbow start T1 (1000 along x), 2 T2 (second arm 100 along
    // y), 3 a point 300 past T2, 4 the end 900 past T2. Radius 100, arm 100:
    // a quarter bend with its corner at (1100, 0, 0).
    TSuperElement* MakeBendRun(bool pipeBefore = true, bool pipeAfter = true, bool withEnd = true)
    {
        auto run = std::make_unique<TSuperElement>(pipeline.get());
        run->SetNumber(7);
        // Appends one section and returns it. A nonzero distance marks a point on a straight, an
        // increment marks a vertex, and a null segment leaves the section without one.
        auto add = [&run](const CVector3D& increment, float distance, TSegment* segment) {
            auto* section = new TSection();
            section->Increment = increment;
            section->Distance = distance;
            section->Segment = segment;
            run->AddSection(section);
            return section;
        };
        if (pipeBefore)
            add(CVector3D(), 0.0f, new TPipe());
        elbow = new TElbow();
        elbow->R = 100.0f;
        elbow->Dh = 57.0f;
        elbow->S = 4.0f;
        // The first arm leads from T1 to the corner and is kept in the middle section; the second
        // arm is the increment of the section after the elbow. At a right angle the arm is R *
        // tan(45) = 100, so R and both arms must be changed together.
        elbow->MiddleSection.Increment = CVector3D(100.0f, 0.0f, 0.0f);
        // Without a pipe before it the elbow stands in section 0 at the origin. T1 is then (0, 0,
        // 0), the corner (100, 0, 0), and the section indices are one lower than in the full run.
        add(pipeBefore ? CVector3D(1000.0f, 0.0f, 0.0f) : CVector3D(), 0.0f, elbow);
        add(CVector3D(0.0f, 100.0f, 0.0f), 0.0f, pipeAfter ? new TPipe() : nullptr);
        if (withEnd) {
            add(CVector3D(), 300.0f, nullptr);
            add(CVector3D(0.0f, 900.0f, 0.0f), 0.0f, nullptr);
        }
        // The segment list is rebuilt after the last section has been added, and the geometry is
        // computed before the run is handed out, so tests can read coordinates at once.
        run->RebuildSegmentList();
        run->UpdateGeometry();
        runs.push_back(std::move(run));
        return runs.back().get();
    }

    // Recomputes the geometry first, so a test may edit increments or distances and then ask for
    // the points directly. The result has one point per section, in run order, without the corner
    // held in the middle section.
    static std::vector<CVector3D> Coordinates(TSuperElement* run)
    {
        run->UpdateGeometry();
        std::vector<CVector3D> points;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            points.push_back(run->GetSection(i)->Coordinates);
        return points;
    }

    static void ExpectPoints(const std::vector<CVector3D>& expected, const std::vector<CVector3D>& actual)
    {
        // Different sizes end the comparison here, before an index could run past the shorter
        // list.
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(expected[k].x, actual[k].x, 0.01f) << k;
            EXPECT_NEAR(expected[k].y, actual[k].y, 0.01f) << k;
            EXPECT_NEAR(expected[k].z, actual[k].z, 0.01f) << k;
        }
    }

    // The record owns what it took out of the model and deletes it itself.
    static void ExpectRemovedOwned(const TUndoRecord& undo)
    {
        for (const TUndoEntry* entry : undo.GetEntries()) {
            if (entry->kind == UndoObjectRemoved) {
                EXPECT_TRUE(entry->OwnsObject());
            }
        }
    }

    // Runs the model check into a scratch file and returns its text. The answer goes to
    // lastAnswer, so a test can look at the findings and the verdict separately.
    std::string Check(TElbow& target, int type = 1)
    {
        TScratchFile listing;
        // These counters are globals and would otherwise carry over from the elbow checked before.
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        lastAnswer = target.CheckModel(listing.File, type);
        return ReadAll(listing.File);
    }

    // Points into the run that MakeBendRun built last. Once runs.clear() has been called it must
    // not be used until MakeBendRun has set it again.
    TElbow* elbow = nullptr;
    bool lastAnswer = false;
};

// The inner block ends the first elbow's life before UsePipeline replaces the pipeline it was
// created under. Norm 3 gives a new elbow type 1, which is also the first entry in that norm's
// type list, while norm 1 gives type 0.
TEST_F(ElbowTest, DefaultsFollowTheNorm)
{
    {
        TElbow plain;
        EXPECT_EQ(plain.ElbowType, 0);
        EXPECT_EQ(plain.JointType, 0);
        EXPECT_FLOAT_EQ(plain.BevelAngle, 22.5f);
        EXPECT_FLOAT_EQ(plain.R, 0.0f);
        EXPECT_EQ(Bits(plain.MiddleSection.Increment.x), NotGivenBits);
        EXPECT_EQ(Bits(plain.MiddleSection.Increment.z), NotGivenBits);
        EXPECT_EQ(plain.GetKindCode(), 102);
        EXPECT_EQ(plain.GetSpanCount(), 4);
        EXPECT_EQ(plain.FindTee(), nullptr);
        EXPECT_EQ(plain.GetOrCreateRigidRing(), nullptr);
    }
    UsePipeline(3, 1);
    TElbow underNorm3;
    EXPECT_EQ(underNorm3.ElbowType, 1);
    EXPECT_EQ(underNorm3.Loads.GetCount(), 1);
}

// A list index and a type code are different numbers. Under norm 3, index 4 stands for code 11 and
// index 9 for code 23, and index 10, just past the ten entries, gives -1. The row for norm 403
// shows index and code both 7 with a count of 2, so there the mapping is not limited by the count.
TEST_F(ElbowTest, TypeListsOfTheNorms)
{
    struct Case {
        int norm;
        int count;
        int index;
        int type;       // ElbowTypeFromIndex(norm, index)
        int backIndex;  // ElbowTypeToIndex(norm, type)
    };
    const Case cases[] = {
        {3, 10, 0, 1, 0},   {3, 10, 4, 11, 4},  {3, 10, 9, 23, 9}, {3, 10, 10, -1, -1},
        {7, 2, 1, 1, 1},    {202, 4, 3, 3, 3},  {302, 4, 2, 2, 2}, {403, 2, 7, 7, 7},
        {404, 2, 0, 0, 0},  {1, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElbowTypeCount(c.norm), c.count) << c.norm;
        EXPECT_EQ(ElbowTypeFromIndex(c.norm, c.index), c.type) << c.norm << " " << c.index;
        EXPECT_EQ(ElbowTypeToIndex(c.norm, c.type), c.backIndex) << c.norm << " " << c.type;
    }
    // Code 5 lies in a gap of the norm 3 list, so it has no index, and its name below is the one
    // for an unknown type.
    EXPECT_EQ(ElbowTypeToIndex(3, 5), -1);

    char name[80];
    EXPECT_TEXT_EQ("Секторные с углом скоса меньше или равным 22.5 град", GetElbowTypeName(202, 1, name, sizeof name));
    EXPECT_TEXT_EQ("Неизвестный тип", GetElbowTypeName(3, 5, name, sizeof name));
    EXPECT_TEXT_EQ("Штампосв. шов из пл., с-ф", GetElbowTypeName(3, 23));
    EXPECT_TEXT_EQ("Другой", GetElbowTypeName(7, 1));
    EXPECT_TEXT_EQ("Холодногнутый", GetElbowTypeName(404, 0));
    EXPECT_TEXT_EQ("Неизвестный тип", GetElbowTypeName(302, 4));
    EXPECT_TEXT_EQ("Неизвестный тип", GetElbowTypeName(1, 0));
    // A short buffer gets a cut, terminated name.
    char small[4];
    EXPECT_EQ(std::strlen(GetElbowTypeName(202, 0, small, sizeof small)), 3u);

    EXPECT_EQ(ElbowJointTypeCount(), 3);
    EXPECT_TEXT_EQ("На сварке и на фланцах", GetElbowJointTypeName(2));
    // Joint types outside 0 to 2 get the name for "other", unlike elbow types, where a code
    // without a name gives the text for an unknown type.
    EXPECT_TEXT_EQ("Другой", GetElbowJointTypeName(3));
    EXPECT_TEXT_EQ("Другой", GetElbowJointTypeName(-1));
}

// Writes and reads one elbow in eight record versions. Several are neighbours on both sides of a
// format change, such as 201704 and 201705, where JointType and BevelAngle enter the record.
TEST_F(ElbowTest, ProjectRecordRoundTripsInEveryRegime)
{
    const int versions[] = {201500, 201605, 201606, 201704, 201705, 202110, 202111, 202505};
    for (int version : versions) {
        TElbow source;
        FillElbow(source, 100.0f);
        TScratchFile file;
        source.WriteToStream(file.File, version);
        file.Rewind();
        TElbow read;
        ASSERT_TRUE(read.ReadFromStream(file.File, version)) << version;
        // The reader must stop exactly at the end of the record. In a project file a byte too few
        // or too many would shift whatever follows.
        EXPECT_EQ(std::ftell(file.File), file.Size()) << version;
        ExpectSameOwnValues(source, read, version >= 201705);
        if (version < 201705) {
            // Not in these records: the reader's own values stay.
            EXPECT_EQ(read.JointType, 0) << version;
            EXPECT_FLOAT_EQ(read.BevelAngle, 22.5f) << version;
        }
        if (version >= 202111) {
            // From 202111 on the whole pipe block must come back byte for byte. For older versions
            // only the fields in ExpectSameOwnValues are compared.
            EXPECT_EQ(std::memcmp(static_cast<const TPipeAttrib*>(&source), static_cast<const TPipeAttrib*>(&read),
                                  sizeof(TPipeAttrib)),
                      0);
        }
        // The arc points are never stored.
        EXPECT_EQ(read.MiddlePoint, CVector3D());
    }
}

// A 201002 record is 8 bytes, the type as an integer and then the ovality as a float. R is not
// part of it, so the 300 set beforehand must survive the read.
TEST_F(ElbowTest, OldShortRecordHoldsTypeAndOvalityOnly)
{
    TScratchFile file;
    const std::int32_t type = 13;
    const float ovality = 0.125f;
    std::fwrite(&type, 4, 1, file.File);
    std::fwrite(&ovality, 4, 1, file.File);
    file.Rewind();
    TElbow read;
    read.R = 300.0f;
    ASSERT_TRUE(read.ReadFromStream(file.File, 201002));
    EXPECT_EQ(read.ElbowType, 13);
    EXPECT_FLOAT_EQ(read.Ovality, 0.125f);
    EXPECT_FLOAT_EQ(read.R, 300.0f);
    EXPECT_EQ(std::ftell(file.File), 8);

    // Cut after the type: nothing taken.
    const std::vector<char> bytes = file.Bytes();
    // Six bytes hold the whole type but just half of the ovality. The type must stay 0 although it
    // could have been read.
    file.SetBytes(std::vector<char>(bytes.begin(), bytes.begin() + 6));
    TElbow cut;
    EXPECT_FALSE(cut.ReadFromStream(file.File, 201002));
    EXPECT_EQ(cut.ElbowType, 0);
}

// Cuts the record at each length from 0 to one byte short of the whole. The target is filled with
// seed 500 and the record with seed 100, so a single value taken over from a refused record shows
// up, for example R as 140 instead of 540.
TEST_F(ElbowTest, ShortProjectRecordIsRefusedAndKeepsTheElbow)
{
    TElbow source;
    FillElbow(source, 100.0f);
    TScratchFile file;
    source.WriteToStream(file.File, 202505);
    const std::vector<char> whole = file.Bytes();
    // Every cut: in the pipe part, in the elbow's values, in the middle section.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        file.SetBytes(std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        TElbow target;
        FillElbow(target, 500.0f);
        EXPECT_FALSE(target.ReadFromStream(file.File, 202505)) << cut;
        EXPECT_FLOAT_EQ(target.R, 540.0f) << cut;
        EXPECT_FLOAT_EQ(target.Dh, 500.0f) << cut;
        EXPECT_FLOAT_EQ(target.Loads[0].P, 500.0f) << cut;
        EXPECT_EQ(target.MiddleSection.Increment, CVector3D(500.0f, 1000.0f, 0.0f)) << cut;
        EXPECT_EQ(target.MiddleSection.Elements.GetCount(), 1) << cut;
    }
}

// Here the reader has to create the elbow itself from the kind code in the section record, instead
// of filling an existing one. The new elbow must also point back to the section that was read.
TEST_F(ElbowTest, SectionHoldingAnElbowReadsBack)
{
    TSection section;
    auto* source = new TElbow();
    FillElbow(*source, 10.0f);
    section.Segment = source;
    section.RelinkElements();
    TScratchFile file;
    section.WriteToStream(file.File, 202505);
    file.Rewind();
    TSection read;
    ASSERT_TRUE(read.ReadFromStream(file.File, 202505));
    const auto* elbow = dynamic_cast<const TElbow*>(read.Segment);
    ASSERT_NE(elbow, nullptr);
    ExpectSameOwnValues(*source, *elbow, true);
    EXPECT_EQ(elbow->GetSection(), &read);

    // Code 102 must lead to an elbow and not to a plain pipe. The caller owns the element it gets
    // and deletes it.
    TElement* made = CreateElementOfKind(102, nullptr);
    EXPECT_NE(dynamic_cast<TElbow*>(made), nullptr);
    delete made;
}

TEST_F(ElbowTest, RunRecordKeepsTheBendAndItsMiddleSection)
{
    // Covers two releases before 202405 and one after it, because the point past the bend is
    // counted differently in the two groups.
    for (int release : {201606, 202110, 202505}) {
        runs.clear();
        TSuperElement* run = MakeBendRun();
        elbow->ElbowType = 2;
        elbow->Ovality = 0.5f;
        auto* marker = new TMarker();
        marker->SetName("середина");
        elbow->MiddleSection.AttachElement(marker);
        const std::vector<CVector3D> before = Coordinates(run);
        TScratchFile file;
        run->WriteToStream(file.File, release);
        file.Rewind();
        TSuperElement read(pipeline.get());
        ASSERT_TRUE(read.ReadFromStream(file.File, release)) << release;
        // The segment list is rebuilt after reading, before the elbow is looked up by its section
        // index.
        read.RebuildSegmentList();
        const TElbow* back = read.FindElbowAt(1);
        ASSERT_NE(back, nullptr) << release;
        EXPECT_FLOAT_EQ(back->R, 100.0f);
        EXPECT_EQ(back->ElbowType, 2);
        EXPECT_FLOAT_EQ(back->Ovality, 0.5f);
        EXPECT_EQ(back->MiddleSection.Increment, CVector3D(100.0f, 0.0f, 0.0f));
        // The complement of a section index addresses the middle section of the elbow standing
        // there: ~1 is -2 and leads to the middle section of the elbow in section 1.
        ASSERT_EQ(read.GetSection(~1), &back->MiddleSection);
        const TElement* middleMarker = read.GetSection(~1)->FindElementOfKind(201);
        ASSERT_NE(middleMarker, nullptr) << release;
        EXPECT_TEXT_EQ("середина", middleMarker->GetName());
        std::vector<CVector3D> after = Coordinates(&read);
        // Before 202405 the point past the bend counts from the corner; the
        // pipeline's upgrade step takes it back, not the run record.
        if (release < 202405) {
            // Index 3 is the point 300 past the bend. It is taken out of both lists, so the start,
            // both bend ends and the end of the run are still compared.
            after.erase(after.begin() + 3);
            std::vector<CVector3D> vertices = before;
            vertices.erase(vertices.begin() + 3);
            ExpectPoints(vertices, after);
        } else {
            ExpectPoints(before, after);
        }
        EXPECT_NEAR(back->MiddlePoint.x, elbow->MiddlePoint.x, 0.01f);
        EXPECT_NEAR(back->MiddlePoint.y, elbow->MiddlePoint.y, 0.01f);
    }
}

// The writer accepts an elbow inside a middle section, but both readers refuse it. The stream
// reader answers false and the buffer reader throws, and in either case the target keeps its R of
// 77.
TEST_F(ElbowTest, ElbowNestedInAMiddleSectionIsRefused)
{
    // An elbow record whose middle section holds another elbow.
    TElbow outer;
    auto* inner = new TElbow();
    outer.MiddleSection.Segment = inner;
    outer.MiddleSection.RelinkElements();
    outer.R = 10.0f;
    TScratchFile file;
    outer.WriteToStream(file.File, 202505);
    file.Rewind();
    TElbow target;
    target.R = 77.0f;
    EXPECT_FALSE(target.ReadFromStream(file.File, 202505));
    EXPECT_FLOAT_EQ(target.R, 77.0f);
    EXPECT_EQ(target.MiddleSection.Segment, nullptr);

    // SaveToBuffer gets a bare pointer and no size, so the buffer must be allocated with
    // GetDataSize bytes beforehand.
    std::vector<char> bytes(static_cast<std::size_t>(outer.GetDataSize()));
    char* cursor = bytes.data();
    outer.SaveToBuffer(cursor);
    const char* in = bytes.data();
    EXPECT_THROW_TEXT(target.LoadFromBuffer(in), "Ошибка при чтении информации в сечении");
    EXPECT_FLOAT_EQ(target.R, 77.0f);

    // The guard is released again: a plain elbow still reads.
    TElbow plain;
    plain.R = 5.0f;
    TScratchFile again;
    plain.WriteToStream(again.File, 202505);
    again.Rewind();
    EXPECT_TRUE(target.ReadFromStream(again.File, 202505));
    EXPECT_FLOAT_EQ(target.R, 5.0f);
}

// The buffer form must use exactly the number of bytes GetDataSize announces, both when saving and
// when loading. A refused block must leave the elbow and the caller's cursor as they were.
TEST_F(ElbowTest, BufferRoundTripAndRefusal)
{
    UsePipeline(1, 2);
    TElbow source;
    FillElbow(source, 20.0f);
    std::vector<char> bytes(static_cast<std::size_t>(source.GetDataSize()));
    char* cursor = bytes.data();
    source.SaveToBuffer(cursor);
    EXPECT_EQ(cursor - bytes.data(), source.GetDataSize());
    // The block is the pipe part, 20 bytes of the elbow's own and the middle section. A value
    // added to the buffer form has to change this sum along with SaveToBuffer and LoadFromBuffer.
    EXPECT_EQ(source.GetDataSize(), source.TPipe::GetDataSize() + 20 + source.MiddleSection.GetDataSize());

    TElbow read;
    const char* in = bytes.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(in - bytes.data(), source.GetDataSize());
    ExpectSameOwnValues(source, read, true);
    EXPECT_FLOAT_EQ(read.Loads[1].P, 21.0f);

    // An unknown kind code in the middle section's list refuses the block.
    const std::size_t endCode = bytes.size() - 4;
    const std::int32_t unknown = 9999;
    std::vector<char> broken = bytes;
    std::memcpy(broken.data() + endCode, &unknown, 4);
    // The extra zero bytes keep a reader that goes on after the unknown code inside the buffer.
    broken.resize(broken.size() + 8, 0);
    TElbow target;
    FillElbow(target, 70.0f);
    const char* at = broken.data();
    EXPECT_THROW_TEXT(target.LoadFromBuffer(at), "Неизвестный маркер");
    // The cursor moves only on success, so after a refusal it still stands at the start of the
    // block.
    EXPECT_EQ(at, broken.data());
    EXPECT_FLOAT_EQ(target.R, 110.0f);
    EXPECT_FLOAT_EQ(target.Dh, 70.0f);
    EXPECT_EQ(target.MiddleSection.Elements.GetCount(), 1);
}

// The same elbow gives different lines under each norm. The absent lists matter as much as the
// present ones: norm 702 writes SISO but neither C1 nor C11, and norm 1 writes the ovality as A
// but no TYPE.
TEST_F(ElbowTest, DataFileLinesFollowTheNorm)
{
    struct Case {
        int norm;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {702, {"R,140", "DH,100", "S,101", "SISO,113,"}, {"C1,102,", "C11,103,", "TYPE,3", "A,0.25"}},
        {302, {"TYPE,3", "TYPESTYK,2", "C11,103,", "v1,109,", "v2,110,"}, {"C1,102,", "A,0.25"}},
        {202, {"TYPE,3", "A,0.25", "TYPESTYK,2", "v1,109,"}, {"v2,110,", "C1,102,"}},
        {7, {"TYPE,3", "C1,102,", "AFRE,1,", "PA,115,"}, {"A,0.25", "TYPESTYK,2"}},
        {1, {"A,0.25", "C1,102,", "QMAT,111,", "QISO,112,"}, {"TYPE,3", "AFRE,1,"}},
    };
    for (const Case& c : cases) {
        UsePipeline(c.norm, 1);
        TElbow source;
        FillElbow(source, 100.0f);
        TScratchFile file;
        source.WriteDatRecords(file.File, 1);
        const std::string text = ReadAll(file.File);
        // Searching backwards from position 0 can match just at the start of the text, so this
        // checks that the block opens with its head line.
        EXPECT_EQ(text.rfind("ELBOW,0,-1\n", 0), 0u) << c.norm;
        EXPECT_TRUE(HasLine(text, "END")) << c.norm;
        for (const std::string& line : c.present)
            EXPECT_TRUE(HasLine(text, line)) << c.norm << " lacks " << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(HasLine(text, line)) << c.norm << " has " << line;
    }
}

// Checks for each norm only the values that its block carries, since the others keep the defaults
// of the new elbow. The groups of conditions below therefore follow the lines that each norm
// writes.
TEST_F(ElbowTest, DataFileBlockReadsBack)
{
    const int norms[] = {1, 202, 302, 7};
    for (int norm : norms) {
        UsePipeline(norm, 2);
        TElbow source;
        FillElbow(source, 100.0f);
        // The values differ between the variants and from one field to the next, and PipeQ3 is
        // negative, so a mixed-up record, swapped columns or a lost sign would be noticed.
        for (int i = 0; i < 2; ++i) {
            source.Loads[i].PipeQpro = 3.0f + static_cast<float>(i);
            source.Loads[i].PipeM3 = 5.0f + static_cast<float>(i);
            source.Loads[i].PipeQ3 = -7.0f - static_cast<float>(i);
        }
        TScratchFile file;
        source.WriteDatRecords(file.File, 1);
        file.Rewind();
        char head[64];
        // ReadDatRecords expects the position just after the head line, so the ELBOW line is
        // consumed here first.
        ASSERT_NE(std::fgets(head, sizeof head, file.File), nullptr);
        TElbow read;
        ASSERT_TRUE(read.ReadDatRecords(file.File)) << norm;
        EXPECT_FLOAT_EQ(read.R, source.R) << norm;
        EXPECT_FLOAT_EQ(read.Dh, source.Dh) << norm;
        EXPECT_FLOAT_EQ(read.S, source.S) << norm;
        EXPECT_FLOAT_EQ(read.Qmat, source.Qmat) << norm;
        EXPECT_FLOAT_EQ(read.Qiso, source.Qiso) << norm;
        EXPECT_FLOAT_EQ(read.Siso, source.Siso) << norm;
        // Norms 202 and 302 write C11 and the joint type, and leave out the C1 that norms 1 and 7
        // write.
        if (norm == 202 || norm == 302) {
            EXPECT_EQ(read.JointType, source.JointType) << norm;
            EXPECT_FLOAT_EQ(read.C11, source.C11) << norm;
            EXPECT_FLOAT_EQ(read.V1, source.V1) << norm;
        } else {
            EXPECT_FLOAT_EQ(read.C1, source.C1) << norm;
        }
        if (norm != 1) {
            EXPECT_EQ(read.ElbowType, source.ElbowType) << norm;
        }
        if (norm == 1 || norm == 202) {
            EXPECT_FLOAT_EQ(read.Ovality, source.Ovality) << norm;
        }
        if (norm == 7) {
            EXPECT_EQ(read.Afre, 1);
            EXPECT_FLOAT_EQ(read.Pa, source.Pa);
        }
        // Each variant's own line comes back into its own record.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(read.Loads[i].PipeQpro, source.Loads[i].PipeQpro) << norm << " " << i;
            EXPECT_FLOAT_EQ(read.Loads[i].PipeM3, source.Loads[i].PipeM3) << norm << " " << i;
            EXPECT_FLOAT_EQ(read.Loads[i].PipeQ3, source.Loads[i].PipeQ3) << norm << " " << i;
            EXPECT_FLOAT_EQ(read.Loads[i].P, source.Loads[i].P) << norm << " " << i;
        }
    }
}

// Each nonempty block starts with a valid R,50, so a refusal must also undo what was read before
// the bad line. A bad line throws with its own text, whereas a block that ends without END, or is
// empty, gives a plain false. R stays 140 and Dh 100 either way.
TEST_F(ElbowTest, BadDataFileBlockKeepsTheElbow)
{
    UsePipeline(1, 1);
    struct Case {
        const char* block;
        const char* thrown; // null: the answer is false
    };
    const Case cases[] = {
        {"R,50\nNM,1\nEND\n", "Ошибка в дат-файле"},
        {"R,50\nQPRO,3,1\nEND\n", "Нарушение дипазона"},
        {"R,50\nQ,1,2,3,-1\nEND\n", "Нарушение дипазона"},
        {"R,50\nDH,9\n", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        TElbow target;
        FillElbow(target, 100.0f);
        TScratchFile file;
        std::fputs(c.block, file.File);
        file.Rewind();
        if (c.thrown != nullptr) {
            EXPECT_THROW_TEXT(target.ReadDatRecords(file.File), c.thrown);
        } else {
            EXPECT_FALSE(target.ReadDatRecords(file.File)) << c.block;
        }
        EXPECT_FLOAT_EQ(target.R, 140.0f) << c.block;
        EXPECT_FLOAT_EQ(target.Dh, 100.0f) << c.block;
    }
    TElbow none;
    EXPECT_FALSE(none.ReadDatRecords(nullptr));
}

// The block shows what the reader tolerates: a comment line, an empty line, leading and trailing
// blanks, and a key in lower case. The GROUND line creates the soil, and the H_tr line after it
// fills in H1 and H2.
TEST_F(ElbowTest, DataFileSoilLinesGoToTheStartSoil)
{
    TSuperElement* run = MakeBendRun();
    TScratchFile file;
    std::fputs("* comment\n\n  r, 80  \nGROUND,1,\nH_tr,500,600\nEND\n", file.File);
    file.Rewind();
    ASSERT_TRUE(elbow->ReadDatRecords(file.File));
    EXPECT_FLOAT_EQ(elbow->R, 80.0f);
    TGround* soil = elbow->FindGround();
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->GrnExist, 1);
    EXPECT_FLOAT_EQ(soil->H1, 500.0f);
    EXPECT_FLOAT_EQ(soil->H2, 600.0f);

    // A refused block takes the soil it made away again.
    run->GetSection(1)->Elements.DeleteAll();
    TScratchFile bad;
    std::fputs("GROUND,1,\nQPRO,1,4\nEND\n", bad.File);
    bad.Rewind();
    EXPECT_THROW_TEXT(elbow->ReadDatRecords(bad.File), "Нарушение дипазона");
    EXPECT_EQ(elbow->FindGround(), nullptr);
}

// Each row changes one or a few values of a sound bend and lists the elbow lines expected, in
// order. Several rows sit on a limit: R 28.5 is exactly half of 57 and is refused, and a thinning
// of 2 is exactly half the wall of 4 and passes under norm 1.
TEST_F(ElbowTest, ModelCheckFindings)
{
    struct Case {
        int norm;
        float radius;
        float diameter;
        float wall;
        int type;
        float thinning; // C1, or C11 under norms 202, 302, 702
        std::vector<std::string> expected;
        // True means the check must answer false. When it is false the answer is not looked at,
        // because other parts of the check may fail the elbow too.
        bool error;
    };
    const std::string radiusLine = "Отвод: радиус должен быть больше половины наружного диаметра.";
    const std::string typeLine = "Отвод: неизвестный тип.";
    const std::string sectionLine = "Отвод: неверные параметры сечения трубы.";
    // The type is judged by norm: code 5 is unknown under norm 3 but accepted under 202, and -1 is
    // refused under 202 but passes under norm 0. A diameter of 8 with a wall of 4 leaves 8 - 2 * 4
    // = 0 inside and is refused. A thinning of 2.5 under norm 202 is reported, yet is not listed
    // as an error.
    const Case cases[] = {
        {1, 100.0f, 57.0f, 4.0f, 0, 0.0f, {}, false},
        {1, 28.5f, 57.0f, 4.0f, 0, 0.0f, {radiusLine}, true},
        {1, 100.0f, 8.0f, 4.0f, 0, 0.0f, {sectionLine}, true},
        {3, 100.0f, 57.0f, 4.0f, 5, 0.0f, {typeLine}, true},
        {3, 100.0f, 57.0f, 4.0f, 22, 0.0f, {}, false},
        {202, 100.0f, 57.0f, 4.0f, 5, 0.0f, {}, false},
        {202, 100.0f, 57.0f, 4.0f, -1, 0.0f, {typeLine}, true},
        {0, 100.0f, 57.0f, 4.0f, -1, 0.0f, {}, false},
        {1, 100.0f, 57.0f, 4.0f, 0, 4.0f,
         {"Отвод: утонение больше толщины стенки.", "Отвод: утонение больше половины толщины стенки."}, true},
        {1, 100.0f, 57.0f, 4.0f, 0, 2.0f, {}, false},
        {202, 100.0f, 57.0f, 4.0f, 0, 2.5f, {"Отвод: утонение больше половины толщины стенки!"}, false},
        {302, 100.0f, 57.0f, 4.0f, 0, 4.0f,
         {"Отвод: неверное значение утонения.", "Отвод: утонение больше половины толщины стенки!"}, true},
        {702, 100.0f, 57.0f, 4.0f, 0, 4.0f,
         {"Отвод: суммарная прибавка больше толщины стенки.",
          "Отвод: суммарная прибавка больше половины толщины стенки!"},
         true},
    };
    for (const Case& c : cases) {
        UsePipeline(c.norm, 1);
        runs.clear();
        MakeBendRun();
        elbow->R = c.radius;
        elbow->Dh = c.diameter;
        elbow->S = c.wall;
        elbow->ElbowType = c.type;
        // Must name the same norms as the thinning column of the table, otherwise the value lands
        // in a field the check does not read for that norm.
        if (c.norm == 202 || c.norm == 302 || c.norm == 702)
            elbow->C11 = c.thinning;
        else
            elbow->C1 = c.thinning;
        EXPECT_EQ(ElbowLines(Check(*elbow)), c.expected) << c.norm << " " << c.radius << " " << c.type;
        // The common part's findings on the default material may fail it too;
        // an elbow error always does.
        if (c.error) {
            EXPECT_FALSE(lastAnswer) << c.norm << " " << c.radius;
        }
    }

    // An elbow that stands in no run is refused, even when there is no listing to write to.
    TElbow free;
    EXPECT_FALSE(free.CheckModel(nullptr, 1));
}

// With a zero first arm the bend has no direction to turn from, so length and angle must be 0 and
// the arc points and axes finite. Setting R to 0 as well covers the case where both the angle and
// the radius vanish.
TEST_F(ElbowTest, ZeroBendIsACheckErrorAndHasNoLength)
{
    MakeBendRun();
    elbow->MiddleSection.Increment = CVector3D();
    EXPECT_EQ(ElbowLines(Check(*elbow)), std::vector<std::string>{"Отвод: нулевой угол поворота."});
    EXPECT_FALSE(lastAnswer);
    EXPECT_FLOAT_EQ(elbow->GetLength(), 0.0f);
    EXPECT_FLOAT_EQ(elbow->GetBendAngle(), 0.0f);
    elbow->R = 0.0f;
    EXPECT_FLOAT_EQ(elbow->GetLength(), 0.0f);
    EXPECT_TRUE(std::isfinite(elbow->GetBendAngle()));
    const std::vector<CVector3D> arc = elbow->GetArcPoints(4);
    for (const CVector3D& p : arc)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    CVector3D a(9, 9, 9), b(9, 9, 9), c(9, 9, 9);
    elbow->GetPointAxes(2, a, b, c, 0.3f);
    EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(b.y) && std::isfinite(c.z));
    // Division into n parts gives n + 1 points, so zero parts still give one point.
    EXPECT_EQ(elbow->GetArcPoints(0).size(), 1u);
}

// Follows the editing of several elbows at once. A template takes the values of the first elbow,
// fields that differ on the next one become not given, and matching or assigning then skips the
// fields that are not given.
TEST_F(ElbowTest, MultipleSelectionOfTheOwnValues)
{
    TElbow templ;
    TElbow first;
    TElbow second;
    first.R = 100.0f;
    first.Dh = 57.0f;
    second.R = 150.0f;
    second.Dh = 57.0f;
    second.JointType = 1;

    templ.AssignGiven(&first);
    EXPECT_FLOAT_EQ(templ.R, 100.0f);
    // R is 100 against 150 and JointType 0 against 1, so both become not given. Dh is 57 on both
    // elbows and BevelAngle still has its default on both, so these stay.
    templ.MarkDifferences(&second);
    EXPECT_EQ(Bits(templ.R), NotGivenBits);
    EXPECT_EQ(templ.JointType, static_cast<std::int32_t>(NotGivenBits));
    EXPECT_FLOAT_EQ(templ.Dh, 57.0f);
    EXPECT_FLOAT_EQ(templ.BevelAngle, 22.5f);

    // Given in the template, not given on the other: counts as different.
    TElbow other;
    other.Ovality = NotGiven();
    TElbow merged;
    merged.MarkDifferences(&other);
    EXPECT_EQ(Bits(merged.Ovality), NotGivenBits);

    // The template matches both elbows because the fields in which they differ are no longer
    // compared. A pipe is refused by its class, whatever its values.
    EXPECT_TRUE(templ.MatchesGiven(&first));
    EXPECT_TRUE(templ.MatchesGiven(&second));
    TPipe pipe;
    EXPECT_FALSE(templ.MatchesGiven(&pipe));
    EXPECT_FALSE(templ.IsSameClass(&pipe));
    EXPECT_TRUE(templ.IsSameClass(&first));

    // Applying the template records what would change and changes nothing.
    TElbow given;
    given.SetUndefined();
    given.R = 200.0f;
    given.JointType = 2;
    TUndoRecord undo;
    TElbow target;
    EXPECT_TRUE(target.ApplyGiven(&given, &undo, UndoDefaultFlags));
    EXPECT_FLOAT_EQ(target.R, 0.0f);
    // One entry each for R and JointType, the two fields that are given and differ from the
    // target.
    EXPECT_EQ(undo.GetEntries().GetCount(), 2);
    target.AssignGiven(&given);
    EXPECT_FLOAT_EQ(target.R, 200.0f);
    EXPECT_EQ(target.JointType, 2);
    EXPECT_FLOAT_EQ(target.BevelAngle, 22.5f);
    // After AssignGiven the target already holds the given values, so nothing is left to apply and
    // the answer is false.
    EXPECT_FALSE(target.ApplyGiven(&given, nullptr, UndoDefaultFlags));

    TElbow undefined;
    undefined.SetUndefined();
    EXPECT_FALSE(undefined.IsUndefined()); // the tee-detail role stays given
    // SetUndefined leaves this field alone, so it has to be marked by hand before the elbow counts
    // as undefined. A given TemplateAngle is enough to end that state again.
    undefined.TeeDetailRole = static_cast<std::int32_t>(NotGivenBits);
    EXPECT_TRUE(undefined.IsUndefined());
    undefined.TemplateAngle = 90.0f;
    EXPECT_FALSE(undefined.IsUndefined());
}

TEST_F(ElbowTest, NamedQuantities)
{
    TQuantityInfo size{};
    char text[80];
    {
    // One quantity stands for three fields, in the order Dh, S, R. The formatted text ends with a
    // blank, which the text given to SetValue does not need.
    size.id = ElbowSizeQuantity;
    size.unitGroup = -1;
    TElbow e;
    e.Dh = 57.0f;
    e.S = 4.0f;
    e.R = 100.0f;
    EXPECT_TEXT_EQ("57 x 4 x 100 ", e.FormatValue(&size, text, sizeof text));
    EXPECT_TRUE(e.SetValue(&size, "108 x 6.5 x 152", nullptr));
    EXPECT_FLOAT_EQ(e.Dh, 108.0f);
    EXPECT_FLOAT_EQ(e.S, 6.5f);
    EXPECT_FLOAT_EQ(e.R, 152.0f);
    // Marking the combined quantity as mixed marks its parts, and the text is then empty instead
    // of showing NaN values.
    e.MarkValueMixed(&size, 0);
    EXPECT_EQ(Bits(e.Dh), NotGivenBits);
    EXPECT_EQ(Bits(e.R), NotGivenBits);
    EXPECT_TEXT_EQ("", e.FormatValue(&size, text, sizeof text));
    }
    UsePipeline(202, 1);
    TElbow g;
    TQuantityInfo type{};
    type.id = ElbowTypeQuantity;
    type.unitGroup = -1;
    const std::int32_t two = 2;
    // SetValue takes the new value either as text or through a pointer to the number; the other
    // argument is null.
    EXPECT_TRUE(g.SetValue(&type, nullptr, &two));
    EXPECT_TEXT_EQ("Штампосварные со сварными швами в плоскости кривизны", g.FormatValue(&type, text, sizeof text));
    g.ElbowType = static_cast<std::int32_t>(NotGivenBits);
    EXPECT_TEXT_EQ("", g.FormatValue(&type, text, sizeof text));

    TQuantityInfo joint{};
    joint.id = ElbowJointTypeQuantity;
    joint.unitGroup = -1;
    const std::int32_t seven = 7;
    // A joint type outside the known range is stored without complaint and shows up as the name
    // for "other".
    EXPECT_TRUE(g.SetValue(&joint, nullptr, &seven));
    EXPECT_TEXT_EQ("Другой", g.FormatValue(&joint, text, sizeof text));

    TQuantityInfo autofrettage{};
    autofrettage.id = PipeAutofrettageQuantity;
    autofrettage.unitGroup = -1;
    EXPECT_TRUE(g.SetValue(&autofrettage, "есть", nullptr));
    EXPECT_EQ(g.Afre, 1);
    EXPECT_TRUE(g.SetValue(&autofrettage, "НЕТ", nullptr));
    EXPECT_EQ(g.Afre, 0);
    // Unrecognised text is not refused: the call still answers true and stores -1, which differs
    // from both 1 for yes and 0 for no.
    EXPECT_TRUE(g.SetValue(&autofrettage, "может быть", nullptr));
    EXPECT_EQ(g.Afre, -1);
}

// The bend turns by a quarter, so its length is 100 * pi / 2 = 50 * pi, about 157.08. The centre
// lies 100 from both ends, at (1000, 100, 0), and each arc point must keep that distance.
TEST_F(ElbowTest, ArcGeometry)
{
    MakeBendRun();
    EXPECT_NEAR(elbow->GetLength(), 50.0f * std::numbers::pi_v<float>, 1e-3f);
    EXPECT_NEAR(elbow->GetBendAngle(), 0.5f * std::numbers::pi_v<float>, 1e-6f);

    const std::vector<CVector3D> arc = elbow->GetArcPoints(4);
    ASSERT_EQ(arc.size(), 5u);
    const CVector3D centre(1000.0f, 100.0f, 0.0f);
    EXPECT_NEAR(arc.front().x, 1000.0f, 0.01f);
    EXPECT_NEAR(arc.front().y, 0.0f, 0.01f);
    EXPECT_NEAR(arc.back().x, 1100.0f, 0.01f);
    EXPECT_NEAR(arc.back().y, 100.0f, 0.01f);
    for (const CVector3D& p : arc)
        EXPECT_NEAR((p - centre).Length(), 100.0f, 0.01f);
    // With four parts the point at index 2 is the middle of the arc, about (1070.71, 29.29), and
    // must agree with the MiddlePoint set by the geometry update.
    EXPECT_NEAR(arc[2].x, elbow->MiddlePoint.x, 0.01f);
    EXPECT_NEAR(arc[2].y, elbow->MiddlePoint.y, 0.01f);

    // At T1 the normal is the plane's, the radial points away from the centre.
    CVector3D n, r, t;
    elbow->GetPointAxes(0, n, r, t, 0.0f);
    // Either direction of the normal and the tangent is accepted, hence the absolute values, while
    // the radial has a fixed sign.
    EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-4f);
    EXPECT_NEAR(r.y, -1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(t.x), 1.0f, 1e-4f);
    CVector3D n2, r2, t2;
    // A roll of a quarter turn brings the first axis onto the former radial, so both have the same
    // y.
    elbow->GetPointAxes(0, n2, r2, t2, std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(n2.y, r.y, 1e-4f);
    CVector3D untouched(5, 5, 5);
    // Point index 7 is out of range, and the vectors passed in must come back as they were.
    elbow->GetPointAxes(7, untouched, untouched, untouched, 0.0f);
    EXPECT_EQ(untouched, CVector3D(5, 5, 5));
}

// SetRadius answers false and leaves R alone when the radius is unchanged, zero, negative, not
// given or too large for the legs. A successful change moves the bend ends along the legs and
// keeps the end of the run in place.
TEST_F(ElbowTest, RadiusFitsAndChanges)
{
    TSuperElement* run = MakeBendRun();
    EXPECT_TRUE(elbow->FitsRadius(100.0f));
    EXPECT_FALSE(elbow->FitsRadius(1000.0f)); // needs an arm of 1000 on a leg of 1100
    // At a right angle the arm equals the radius. An arm of 900 leaves 200 of the leg of 1100
    // before the corner and 100 of the leg of 1000 after it.
    EXPECT_TRUE(elbow->FitsRadius(900.0f));
    EXPECT_FALSE(elbow->SetRadius(1000.0f, nullptr));
    EXPECT_FALSE(elbow->SetRadius(100.0f, nullptr));
    EXPECT_FALSE(elbow->SetRadius(0.0f, nullptr));
    EXPECT_FALSE(elbow->SetRadius(-50.0f, nullptr));
    EXPECT_FALSE(elbow->SetRadius(NotGiven(), nullptr));
    EXPECT_FLOAT_EQ(elbow->R, 100.0f);

    const CVector3D end = run->GetSection(4)->Coordinates;
    TUndoRecord undo;
    // Halving the radius shortens both arms by 50: T1 moves from x = 1000 to 1050 and T2 from y =
    // 100 to 50. The point at y = 400 stays there, so its distance from T2 has to grow from 300 to
    // 350.
    ASSERT_TRUE(elbow->SetRadius(50.0f, &undo));
    EXPECT_FLOAT_EQ(elbow->R, 50.0f);
    EXPECT_FLOAT_EQ(elbow->GetArmLength(), 50.0f);
    const std::vector<CVector3D> points = Coordinates(run);
    EXPECT_NEAR(points[1].x, 1050.0f, 0.01f);
    EXPECT_NEAR(points[2].y, 50.0f, 0.01f);
    ExpectPoints({end}, {points[4]});
    // The point after the bend stays where it was.
    EXPECT_NEAR(points[3].y, 400.0f, 0.01f);
    // Restoring the entries must bring back the radius, the first arm and the increments and
    // distance of the neighbouring sections together, otherwise the run would no longer close on
    // the old coordinates.
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_FLOAT_EQ(elbow->R, 100.0f);
    EXPECT_EQ(elbow->MiddleSection.Increment, CVector3D(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(run->GetSection(1)->Increment, CVector3D(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(run->GetSection(2)->Increment, CVector3D(0.0f, 100.0f, 0.0f));
    EXPECT_EQ(run->GetSection(4)->Increment, CVector3D(0.0f, 900.0f, 0.0f));
    EXPECT_FLOAT_EQ(run->GetSection(3)->Distance, 300.0f);

    // A leg of length 0 before the elbow leaves no room at all.
    run->GetSection(1)->Increment = CVector3D();
    EXPECT_FALSE(elbow->FitsRadius(elbow->R));
}

TEST_F(ElbowTest, ALargerRadiusRemovesThePointsItsLegsNoLongerHold)
{
    TSuperElement* run = MakeBendRun();
    TSection* after = run->GetSection(3);
    after->Distance = 30.0f; // 30 past the bend's end
    // Inserting a section shifts the elbow from index 1 to 2. Once the two points are gone it is
    // back at index 1.
    TSection* before = run->GetSection(0)->InsertAfter(nullptr);
    before->Distance = 980.0f; // 20 before the bend's start
    run->UpdateGeometry();
    ASSERT_EQ(6, run->GetSectionCount());
    // R 100 to 160 at a right angle: C = -60, so the leg before ends at 940
    // and the point after would stand at -30.
    TUndoRecord undo;
    ASSERT_TRUE(elbow->SetRadius(160.0f, &undo));
    // T1 moves to x = 940, in front of the point at 980, and T2 to y = 160, beyond the point at
    // 130. Both points go, leaving the start, the two bend ends and the end.
    ASSERT_EQ(4, run->GetSectionCount());
    EXPECT_EQ(elbow, run->GetSection(1)->Segment);
    EXPECT_FLOAT_EQ(940.0f, run->GetSection(1)->Increment.Length());
    int removed = 0;
    // Looks for these two sections by address, so the removal of some other object does not count.
    for (const TUndoEntry* entry : undo.GetEntries())
        if (entry->kind == UndoObjectRemoved)
            removed += entry->object == before || entry->object == after ? 1 : 0;
    EXPECT_EQ(2, removed);
}

TEST_F(ElbowTest, CopiedRadiusMovesTheBendAlongItsLegs)
{
    // The property table copies the radius from the pattern elbow.
    const TQuantityInfo* radius = FindQuantityInfo(ElbowRadiusQuantity);
    ASSERT_NE(nullptr, radius);
    TSuperElement* run = MakeBendRun();
    const CVector3D end = run->GetSection(4)->Coordinates;
    TElbow pattern;
    pattern.R = 100.0f;
    // AssignValue answers true only if the elbow changes. An equal radius, one that is not given,
    // one that does not fit and a source that is not an elbow are each refused without touching R.
    EXPECT_FALSE(elbow->AssignValue(radius, &pattern, nullptr)); // no change
    pattern.R = NotGiven();
    EXPECT_FALSE(elbow->AssignValue(radius, &pattern, nullptr));
    pattern.R = 1000.0f; // does not fit its legs
    EXPECT_FALSE(elbow->AssignValue(radius, &pattern, nullptr));
    TPipe pipe;
    EXPECT_FALSE(elbow->AssignValue(radius, &pipe, nullptr));
    EXPECT_FLOAT_EQ(elbow->R, 100.0f);

    pattern.R = 40.0f;
    TUndoRecord undo;
    ASSERT_TRUE(elbow->AssignValue(radius, &pattern, &undo));
    run->UpdateGeometry();
    EXPECT_FLOAT_EQ(elbow->R, 40.0f);
    // C = 60 at a right angle: both ends of the bend move 60 towards the corner.
    const std::vector<CVector3D> points = Coordinates(run);
    EXPECT_NEAR(points[1].x, 1060.0f, 0.01f);
    EXPECT_NEAR(points[2].x, 1100.0f, 0.01f);
    EXPECT_NEAR(points[2].y, 40.0f, 0.01f);
    ExpectPoints({CVector3D(), end}, {points[0], points[4]});
    EXPECT_FALSE(undo.IsEmpty());
}

// The two pipes are joined at the corner: T1 disappears and T2's section becomes the corner
// vertex, so five sections become four. The pass without an undo record must give the same run as
// the pass with one.
TEST_F(ElbowTest, RemovalBetweenTwoPipesPutsTheEndAtTheCorner)
{
    for (bool withUndo : {false, true}) {
        runs.clear();
        TSuperElement* run = MakeBendRun();
        run->GetSection(2)->Elements.Append(new TMarker());
        run->GetSection(2)->AttachElement(new TGround());
        run->RebuildSegmentList();
        TUndoRecord undo;
        elbow->RemoveFromRun(withUndo ? &undo : nullptr);
        ASSERT_EQ(run->GetSectionCount(), 4);
        EXPECT_EQ(run->FindElbowAt(1), nullptr);
        // The leg before is now 1000 + 100 = 1100. On the leg after, the arm of 100 is added to
        // the point's distance, 300 + 100 = 400, and the end lies 1000 from the corner.
        EXPECT_EQ(run->GetSection(1)->Increment, CVector3D(1100.0f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(run->GetSection(2)->Distance, 400.0f);
        ExpectPoints({CVector3D(), CVector3D(1100.0f, 0.0f, 0.0f), CVector3D(1100.0f, 400.0f, 0.0f),
                      CVector3D(1100.0f, 1000.0f, 0.0f)},
                     Coordinates(run));
        // The soil stays at the old end, the marker goes.
        EXPECT_NE(run->GetSection(1)->FindElementOfKind(108), nullptr);
        EXPECT_EQ(run->GetSection(1)->FindElementOfKind(201), nullptr);
        EXPECT_EQ(run->GetSegments().size(), 2u);
        if (withUndo) {
            // Each moved value was recorded before it changed.
            for (const TUndoEntry* entry : undo.GetEntries())
                if (entry->kind == UndoSnapshot)
                    entry->Restore();
            EXPECT_EQ(run->GetSection(1)->Increment, CVector3D(0.0f, 100.0f, 0.0f));
            EXPECT_FLOAT_EQ(run->GetSection(2)->Distance, 300.0f);
            EXPECT_EQ(run->GetSection(3)->Increment, CVector3D(0.0f, 900.0f, 0.0f));
            ExpectRemovedOwned(undo);
        }
    }
}

// Where a straight neighbour is missing, a new pipe has to fill the arm on that side. The points
// show which section moves to the corner, and that a vertex is added when there is no neighbour to
// extend.
TEST_F(ElbowTest, RemovalWithOnlyOneOrNoStraightNeighbour)
{
    struct Case {
        bool before;
        bool after;
        std::vector<CVector3D> points;
    };
    const Case cases[] = {
        // Only the pipe before: T1 moves to the corner.
        {true, false,
         {CVector3D(), CVector3D(1100.0f, 0.0f, 0.0f), CVector3D(1100.0f, 100.0f, 0.0f),
          CVector3D(1100.0f, 400.0f, 0.0f), CVector3D(1100.0f, 1000.0f, 0.0f)}},
        // Only the pipe after: T2 moves to the corner.
        {false, true,
         {CVector3D(), CVector3D(100.0f, 0.0f, 0.0f), CVector3D(100.0f, 400.0f, 0.0f),
          CVector3D(100.0f, 1000.0f, 0.0f)}},
        // Neither: a new vertex at the corner.
        {false, false,
         {CVector3D(), CVector3D(100.0f, 0.0f, 0.0f), CVector3D(100.0f, 100.0f, 0.0f),
          CVector3D(100.0f, 400.0f, 0.0f), CVector3D(100.0f, 1000.0f, 0.0f)}},
    };
    for (const Case& c : cases) {
        runs.clear();
        TSuperElement* run = MakeBendRun(c.before, c.after);
        // A new TPipe in the run has S 0, so 4.5 tells pipes that took the elbow's data from those
        // that took a neighbour's.
        elbow->S = 4.5f;
        elbow->MatDB = 0;
        elbow->Er = 123.0f;
        // The new pipes take the data of the straight neighbour, else the elbow's.
        const float wall = c.before || c.after ? 0.0f : 4.5f;
        TUndoRecord undo;
        elbow->RemoveFromRun(&undo);
        ExpectPoints(c.points, Coordinates(run));
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            EXPECT_EQ(run->FindElbowAt(i), nullptr) << i;
        // With a pipe before, the new pipe stands at index 1, where the elbow was. Without one,
        // the first section is looked at.
        const auto* first = dynamic_cast<const TPipe*>(run->GetSection(c.before ? 1 : 0)->Segment);
        ASSERT_NE(first, nullptr);
        // The cast to TPipe would also succeed for an elbow, so the kind code is what proves that
        // a plain pipe stands here.
        EXPECT_EQ(first->GetKindCode(), 101);
        EXPECT_FLOAT_EQ(first->S, wall);
        if (!c.before) {
            EXPECT_FLOAT_EQ(first->Er, c.after ? 0.0f : 123.0f);
        }
        ExpectRemovedOwned(undo);
    }
}

// MiddlePoint and TemplateAngle are set by hand because a clone must carry them over. The load
// values are not copied: the source has P 30, the copy 0.
TEST_F(ElbowTest, CloneCopiesTheElbowData)
{
    TElbow source;
    FillElbow(source, 30.0f);
    source.MiddlePoint = CVector3D(1.0f, 2.0f, 3.0f);
    source.TemplateAngle = 45.0f;
    TElement* copy = source.Clone();
    auto* elbow = dynamic_cast<TElbow*>(copy);
    ASSERT_NE(elbow, nullptr);
    ExpectSameOwnValues(source, *elbow, true);
    EXPECT_EQ(elbow->MiddlePoint, source.MiddlePoint);
    EXPECT_FLOAT_EQ(elbow->TemplateAngle, 45.0f);
    // The common part is that of a new segment.
    EXPECT_FLOAT_EQ(elbow->Loads[0].P, 0.0f);
    // Compares addresses, not texts: the clone must have a marker of its own, since the copy is
    // deleted while the source still exists.
    EXPECT_NE(MiddleMarkerName(*elbow), MiddleMarkerName(source));
    delete copy;
}
} // namespace
