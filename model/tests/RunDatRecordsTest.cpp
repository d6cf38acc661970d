/*
 * Tests the text block of a run in both directions. Block writes the fixture's run to a scratch
 * file and returns the text, which is compared literally or, with its header cut off by
 * AfterHeader, given to Read, which parses it into a second run kept in read. Lines the reader
 * skips are noted in warnings, which the pipeline points to. The geometry block and the making of
 * leg points from sections that were read are tested here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "ElementAccess.h"
#include "Ground.h"
#include "Mass.h"
#include "Rastag.h"
#include "RigidRing.h"
#include "RunTestSupport.h"
#include "Support.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Returns the whole stream from its beginning, wherever the position stood, and leaves it at the
// end. Closing the file stays with the caller.
std::string ReadAll(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::getc(file); c != EOF; c = std::getc(file))
        text.push_back(static_cast<char>(c));
    return text;
}

std::FILE* FileWith(const std::string& text)
{
    // tmpfile opens in binary mode, so a "\r\n" in a test text reaches the reader as it stands.
    // The caller closes the file.
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    return file;
}

// Writes a line of its own so that the run's calls show in the block.
class TLoudPipe : public TPipe {
public:
    void WriteDatRecords(std::FILE* stream, int kind) override
    {
        FilePrintf(stream, "PIPE,%d,%d\nEND\n", GetStartIndex(), GetEndIndex());
        Kind = kind;
    }
    // Stays -1 until the run calls, so any kind passed on, 0 included, can be told from no call.
    int Kind = -1;
};

// The same for elements attached to a section: the record carries a key chosen by the test and the
// place number. The key is kept as a pointer, so it must outlive the element; the tests pass
// literals.
template <class Base>
class TLoud : public Base {
public:
    explicit TLoud(const char* key) : Key(key) {}
    void WriteDatRecords(std::FILE* stream, int kind) override
    {
        // GetPlaceNumber needs this-> because Base is a template parameter and its members are not
        // looked up otherwise.
        FilePrintf(stream, "%s,%d\nEND\n", Key, this->GetPlaceNumber());
        Kind = kind;
    }
    const char* Key;
    int Kind = -1;
};

class RunDatRecordsTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        run->SetNumber(1);
        run->SetStartNode(1);
        run->SetEndNode(2);
        // The pipeline writes into a vector of this fixture, which is not cleared between reads,
        // so notes from several Read calls in one test would add up.
        pipeline->DatReadWarnings = &warnings;
    }

    std::string Block(int kind = 1)
    {
        std::FILE* file = std::tmpfile();
        run->WriteDatRecords(file, kind);
        std::string text = ReadAll(file);
        std::fclose(file);
        return text;
    }

    // A fresh run reads the text as the block after its "SE" line.
    bool Read(const std::string& text, std::string* rest = nullptr)
    {
        // The previous run is dropped here, so pointers taken from it are dead after the next
        // Read. The new one stays in place when reading fails or throws, which lets a test look at
        // what was built so far.
        read = std::make_unique<TSuperElement>(pipeline.get());
        read->SetNumber(5);
        std::FILE* file = FileWith(text);
        bool result = false;
        // Malformed blocks throw. The file is closed before the exception goes on to the test that
        // expects it.
        try {
            result = read->ReadDatRecords(file);
        } catch (...) {
            std::fclose(file);
            throw;
        }
        // Reading goes on from where the run stopped, so rest shows whether it took more than its
        // own block.
        if (rest != nullptr)
            for (int c = std::getc(file); c != EOF; c = std::getc(file))
                rest->push_back(static_cast<char>(c));
        std::fclose(file);
        return result;
    }

    // The block as the frame hands it over: after its comment and "SE" lines.
    static std::string AfterHeader(const std::string& block)
    {
        // Cuts after the second line break: "*...\nSE,1,1,2\nSECTIONS,..." becomes "SECTIONS,...".
        // Both header lines must be there.
        const std::size_t first = block.find('\n');
        return block.substr(block.find('\n', first + 1) + 1);
    }

    // Straight along x from the origin with an elbow at section 1 that turns to y.
    void ElbowRun()
    {
        // The sections lie at (0, 0), (800, 0), (1000, 200) and (1000, 1000), and the elbow's
        // corner at (1000, 0). Several tests below rely on these numbers.
        Start(CVector3D(), MakePipe());
        ElbowStart(CVector3D(800.0f, 0.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
        Vertex(CVector3D(0.0f, 200.0f, 0.0f), MakePipe());
        Vertex(CVector3D(0.0f, 800.0f, 0.0f));
        Finish();
    }

    std::vector<std::string> warnings;
    std::unique_ptr<TSuperElement> read;
};

// Sections 0, 1 and 2 at x = 0, 100 and 250, with no segment between them. The END here closes
// just the section list; a test adds its records and the END of the whole block.
const char TwoSectionBlock[] = "SECTIONS,3,0,\n"
                               "SECTION,  0, 0, 0, 0\n"
                               "SECTION,  1, 100, 0, 0\n"
                               "SECTION,  2, 250, 0, 0\n"
                               "END\n";
} // namespace

TEST_F(RunDatRecordsTest, StraightRunOfTwoSections)
{
    auto* pipe = new TLoudPipe();
    Start(CVector3D(10.0f, 0.0f, -2.5f), pipe);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    // Coordinates are absolute, so the second section is at 10 + 1000 = 1010, written as
    // .101000000E+04. The three END lines close the section list, the pipe's own record and the
    // block.
    EXPECT_TEXT_EQ("*Участок №1 (1-2)\n"
                   "SE,1,1,2\n"
                   "SECTIONS,2,0,\n"
                   "SECTION,  0,  .100000000E+02,  .000000000E+00, -.250000000E+01\n"
                   "SECTION,  1,  .101000000E+04,  .000000000E+00, -.250000000E+01\n"
                   "END\n"
                   "PIPE,0,1\n"
                   "END\n"
                   "END\n",
                   Block(3));
    // A segment gets the kind given to the run unchanged.
    EXPECT_EQ(3, pipe->Kind);
}

TEST_F(RunDatRecordsTest, ElbowCornerStandsBetweenItsSections)
{
    ElbowRun();
    const std::string block = Block();
    // The second number after SECTIONS counts the corners. IZLOM carries the index of the section
    // where the elbow starts, and its x is 800 + 200 = 1000.
    EXPECT_NE(std::string::npos, block.find("SECTIONS,4,1,\n"
                                            "SECTION,  0,  .000000000E+00,  .000000000E+00,  .000000000E+00\n"
                                            "SECTION,  1,  .800000000E+03,  .000000000E+00,  .000000000E+00\n"
                                            "IZLOM,    1,  .100000000E+04,  .000000000E+00,  .000000000E+00\n"
                                            "SECTION,  2,  .100000000E+04,  .200000000E+03,  .000000000E+00\n"
                                            "SECTION,  3,  .100000000E+04,  .100000000E+04,  .000000000E+00\n"
                                            "END\n"))
        << Cp1251ToUtf8(block);
}

TEST_F(RunDatRecordsTest, PointsAreWrittenFromTheirDistances)
{
    Start(CVector3D(), MakePipe());
    Point(250.0f);
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
    Finish();
    // Stored coordinates that disagree with the increments do not count.
    run->GetSection(1)->Coordinates = CVector3D(5.0f, 5.0f, 5.0f);
    // The leg runs along y, so a distance of 250 gives y = 250. Had the stored coordinates been
    // used, the line would show .500000000E+01 three times.
    EXPECT_NE(std::string::npos,
              Block().find("SECTION,  1,  .000000000E+00,  .250000000E+03,  .000000000E+00\n"));
}

TEST_F(RunDatRecordsTest, CountLinesOnlyForWhatIsThere)
{
    Start(CVector3D(), MakePipe());
    for (int i = 0; i < 3; ++i)
        Point(100.0f * static_cast<float>(i + 1));
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    EXPECT_EQ(std::string::npos, Block().find("NUMOFF_"));

    // Both support classes go into one count, 1 + 2 = 3, and the mass has its own. The five
    // sections are the start, three points and the end vertex.
    run->GetSection(1)->AttachElement(new TCommonOpor());
    run->GetSection(2)->AttachElement(new TLinksOpor());
    run->GetSection(3)->AttachElement(new TLinksOpor());
    run->GetSection(3)->AttachElement(new TMass());
    const std::string block = Block();
    EXPECT_NE(std::string::npos, block.find("SE,1,1,2\nNUMOFF_SUPPORT,3,\nNUMOFF_MASS,1,\nSECTIONS,5,0,\n"))
        << Cp1251ToUtf8(block);
}

TEST_F(RunDatRecordsTest, PointElementsWriteTheirRecordsExceptSoilAndRings)
{
    Start(CVector3D(), MakePipe());
    TSection* point = Point(300.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    // The mass is the element whose record must appear; ground and ring are loud as well, so their
    // silence means that the run did not ask them for one here.
    auto* mass = new TLoud<TMass>("MASS");
    point->AttachElement(mass);
    point->AttachElement(new TLoud<TGround>("GROUND"));
    point->AttachElement(new TLoud<TRigidRing>("RING"));
    const std::string block = Block(2);
    EXPECT_NE(std::string::npos, block.find("END\nMASS,1\nEND\nEND\n")) << Cp1251ToUtf8(block);
    EXPECT_EQ(std::string::npos, block.find("GROUND"));
    EXPECT_EQ(std::string::npos, block.find("RING"));
    // Point elements are called with 0 whatever kind the block has, here 2, unlike segments, which
    // receive the block's kind.
    EXPECT_EQ(0, mass->Kind);
}

TEST_F(RunDatRecordsTest, DetailMarkOnAnElbowMiddle)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(500.0f, 0.0f, 0.0f), MakePipe());
    TElbow* elbow = ElbowStart(CVector3D(300.0f, 0.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
    Vertex(CVector3D(0.0f, 200.0f, 0.0f));
    Finish();
    // The elbow starts at section 2 and ends at section 3. A mark on its middle is written as -3,
    // where a mark on a section itself carries a plain positive index.
    elbow->MiddleSection.DetailMark = 1;
    const std::string block = Block();
    EXPECT_NE(std::string::npos, block.find("NUMOFF_OUTSLF,1,\n"));
    const std::string tail = "OUTSLF,-3,\nEND\nEND\n";
    // Must hold before the subtraction below, which would wrap around for a block shorter than the
    // tail.
    ASSERT_GE(block.size(), tail.size());
    EXPECT_EQ(tail, block.substr(block.size() - tail.size()));
}

TEST_F(RunDatRecordsTest, GeometryBlockTenValuesToALine)
{
    Start(CVector3D(5.0f, 5.0f, 5.0f), MakePipe());
    // The last vertex gets no pipe because no segment starts at the end of a run.
    for (int i = 1; i < 12; ++i)
        Vertex(CVector3D(100.0f, 0.0f, 0.0f), i < 11 ? MakePipe() : nullptr);
    Finish();
    std::FILE* file = std::tmpfile();
    TSuperElement::WriteGeometryBlock(*run, file);
    const std::string text = ReadAll(file);
    std::fclose(file);
    // X1 begins with 0 although the run starts at 5, so the values count from the run's start.
    // Twelve values take two lines, ten and then two.
    EXPECT_EQ(0u, text.find(" FK=0,\n LGEOM=12,\n X1= 0, 100, 200, 300, 400, 500, 600, 700, 800, 900,\n"
                            " 1000, 1100,\n X2= 0, 0, 0,"))
        << text;
    EXPECT_NE(std::string::npos, text.find("\n 0, 0,\n R= 0,"));
    EXPECT_EQ(12, std::count(text.begin(), text.end(), '\n'));
}

TEST_F(RunDatRecordsTest, GeometryBlockPutsTheElbowCornerAfterItsStart)
{
    ElbowRun();
    std::FILE* file = std::tmpfile();
    TSuperElement::WriteGeometryBlock(*run, file);
    const std::string text = ReadAll(file);
    // Four sections and one corner make LGEOM=5. The corner is third, between the elbow's start at
    // 800 and its end, and the R row below holds the radius 200 in that place and 0 in the others.
    EXPECT_NE(std::string::npos, text.find(" LGEOM=5,\n X1= 0, 800, 1000, 1000, 1000,\n X2= 0, 0,")) << text;
    // The corner's y is 0 up to the rounding of the arc's centre.
    EXPECT_NE(std::string::npos, text.find(", 200, 1000,\n X3= 0, 0, 0, 0, 0,\n")) << text;
    EXPECT_NE(std::string::npos, text.find(" R= 0, 0, 200, 0, 0,\n")) << text;

    // A run without sections has no start to count from, and the call throws instead of writing an
    // empty block.
    TSuperElement empty(pipeline.get());
    EXPECT_THROW_TEXT(TSuperElement::WriteGeometryBlock(empty, file), "Нарушение дипазона");
    std::fclose(file);
}

TEST_F(RunDatRecordsTest, BlockReadsBackToTheSameShape)
{
    Start(CVector3D(10.0f, 20.0f, 30.0f), MakePipe());
    Vertex(CVector3D(500.0f, 0.0f, 0.0f), MakePipe());
    TElbow* elbow = ElbowStart(CVector3D(300.0f, 0.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
    Vertex(CVector3D(0.0f, 200.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 0.0f, 700.0f));
    Finish();
    elbow->MiddleSection.DetailMark = 1;
    run->GetSection(1)->DetailMark = 1;

    std::string rest;
    // The extra line after the block must come back untouched; a reader that went one line too far
    // would swallow it.
    ASSERT_TRUE(Read(AfterHeader(Block()) + "NEXT,1\n", &rest));
    EXPECT_EQ("NEXT,1\n", rest); // the block's own END closed it
    // Has to stop the test, since the loop uses the same index in both runs.
    ASSERT_EQ(run->GetSectionCount(), read->GetSectionCount());
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(run->GetSection(i)->Coordinates, read->GetSection(i)->Coordinates, 0.001f);
        ExpectNear(run->GetSection(i)->Increment, read->GetSection(i)->Increment, 0.001f);
        EXPECT_EQ(run->GetSection(i)->DetailMark, read->GetSection(i)->DetailMark);
    }
    const TElbow* readElbow = read->FindElbowAt(2);
    ASSERT_NE(nullptr, readElbow);
    // The arm is not written as such but follows from the corner: the elbow starts at x = 10 + 500
    // + 300 = 810 and the corner is at 1010, which leaves 200.
    ExpectNear(CVector3D(200.0f, 0.0f, 0.0f), readElbow->MiddleSection.Increment, 0.001f);
    EXPECT_EQ(1, readElbow->MiddleSection.DetailMark);
    // None of the lines the run wrote itself was taken for an unknown one.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RunDatRecordsTest, CutShortAtAnyLineIsAFailure)
{
    ElbowRun();
    // The mark adds a record after the segments, so the cuts below also fall before and inside it.
    run->GetSection(1)->DetailMark = 1;
    const std::string block = AfterHeader(Block());
    // Each pass keeps the text up to one line break. The condition leaves out the last break,
    // where the block would be complete and reading would succeed.
    for (std::size_t end = block.find('\n'); end + 1 < block.size(); end = block.find('\n', end + 1)) {
        SCOPED_TRACE(block.substr(0, end + 1));
        EXPECT_FALSE(Read(block.substr(0, end + 1)));
    }
    // Cut inside a coordinate.
    EXPECT_FALSE(Read(block.substr(0, block.find("IZLOM") + 20)));
}

TEST_F(RunDatRecordsTest, UnknownLinesAreSkippedAndNoted)
{
    // The count line, the comment and the blank line pass without a note. Lower case, spaces
    // around a line, a signed exponent and "\r\n" are accepted. FOO stands in the block, BAR in
    // the section list and BAZ in the OUTSLF record, so unknown lines are tried at all three
    // levels.
    ASSERT_TRUE(Read("NUMOFF_MASS,1,\n"
                     "* a comment\n"
                     "\n"
                     "FOO,1,2\n"
                     "sections,2,0,\n"
                     "  section,  0, 0, 0, 0  \n"
                     "BAR\n"
                     "SECTION,  1, +1.5E+02, 0, 0\r\n"
                     "END\n"
                     "OUTSLF,1,\n"
                     "BAZ,1\n"
                     "END\n"
                     "END\n"));
    ASSERT_EQ(2, read->GetSectionCount());
    ExpectNear(CVector3D(150.0f, 0.0f, 0.0f), read->GetSection(1)->Increment);
    EXPECT_EQ(1, read->GetSection(1)->DetailMark);
    ASSERT_EQ(3u, warnings.size());
    // The 5 is the number that Read gives to each new run.
    EXPECT_TEXT_EQ("Участок №5: пропущена строка \"FOO,1,2\"", warnings[0]);
    EXPECT_TEXT_EQ("Участок №5: пропущена строка \"BAR\"", warnings[1]);
    EXPECT_TEXT_EQ("Участок №5: пропущена строка \"BAZ,1\"", warnings[2]);
}

TEST_F(RunDatRecordsTest, MalformedBlocksAreRefused)
{
    struct TCase {
        const char* text;
        const char* thrown;
    };
    // An index that finds no section gives the range text: sections 5 and -1 of two, a pipe from
    // 7, a mass at 9. The others give the file text, among them fewer sections than announced, a
    // negative count, a corner before its section or at the last one, and a pipe where a corner
    // has already made an elbow.
    const TCase cases[] = {
        {"SECTIONS,3,0,\nSECTION,0,0,0,0\nSECTION,1,1,0,0\nEND\nEND\n", "Ошибка в дат-файле"},
        {"SECTIONS,2,0,\nSECTION,5,0,0,0\nEND\nEND\n", "Нарушение дипазона"},
        {"SECTIONS,2,0,\nSECTION,-1,0,0,0\nEND\nEND\n", "Нарушение дипазона"},
        {"SECTIONS,-1,0,\nEND\nEND\n", "Ошибка в дат-файле"},
        {"SECTIONS,2,0,\nIZLOM,0,1,1,0\nSECTION,0,0,0,0\nSECTION,1,1,2,0\nEND\nEND\n", "Ошибка в дат-файле"},
        {"SECTIONS,2,1,\nSECTION,0,0,0,0\nSECTION,1,1,2,0\nIZLOM,1,1,1,0\nEND\nEND\n", "Ошибка в дат-файле"},
        {"SECTIONS,2,0,\nSECTION,0,0,abc,0\nSECTION,1,1,0,0\nEND\nEND\n", "Ошибка в дат-файле"},
        {"SECTIONS,2,0,\nSECTION,0,0,0,0\nSECTION,1,1,0,0\nEND\nPIPE,0,5\nEND\nEND\n", "Ошибка в дат-файле"},
        {"SECTIONS,2,0,\nSECTION,0,0,0,0\nSECTION,1,1,0,0\nEND\nPIPE,7,8\nEND\nEND\n", "Нарушение дипазона"},
        {"SECTIONS,2,0,\nSECTION,0,0,0,0\nSECTION,1,1,0,0\nEND\nMASS,9\nEND\nEND\n", "Нарушение дипазона"},
        {"SECTIONS,3,1,\nSECTION,0,0,0,0\nSECTION,1,1,0,0\nIZLOM,1,2,0,0\nSECTION,2,2,1,0\nEND\nPIPE,1,2\n"
         "END\nEND\n",
         "Ошибка в дат-файле"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW_TEXT(Read(c.text), c.thrown);
    }
}

// The SECTION lines give the same run in whatever order they come, a line
// given twice counting as its last one; a corner needs its section before it.
TEST_F(RunDatRecordsTest, SectionLinesReadInAnyOrder)
{
    const std::string s0 = "SECTION,0,0,0,0\n";
    const std::string s1 = "SECTION,1,800,0,0\n";
    const std::string i1 = "IZLOM,1,1000,0,0\n";
    const std::string s2 = "SECTION,2,1000,200,0\n";
    const std::string s3 = "SECTION,3,1000,1000,0\n";
    const std::string head = "SECTIONS,4,1,\n";
    // Puts each section's increment and whether an elbow starts there into one text, so two runs
    // compare with a single check. It reads whichever run the latest Read made.
    auto describe = [&]() {
        std::string text;
        for (std::int32_t k = 0; k < read->GetSectionCount(); ++k) {
            const TSection* section = read->GetSection(k);
            text += std::to_string(section->Increment.x) + " " + std::to_string(section->Increment.y) + " " +
                    std::to_string(section->Increment.z) +
                    (dynamic_cast<const TElbow*>(section->Segment) != nullptr ? " elbow\n" : "\n");
        }
        return text;
    };
    ASSERT_TRUE(Read(head + s0 + s1 + i1 + s2 + s3 + "END\nEND\n"));
    const std::string rising = describe();
    ASSERT_EQ(4, read->GetSectionCount());
    // A corner may come long after its section, even behind later ones. A repeated section or
    // corner counts with its last values, so the 5,5,5 and 7,7,7 lines must leave no trace.
    const std::string orders[] = {
        s3 + s2 + s1 + i1 + s0,
        s0 + s2 + s1 + i1 + s3,
        s1 + i1 + s0 + s3 + s2,
        s0 + s1 + s3 + i1 + s2,
        s0 + "SECTION,1,5,5,5\n" + s1 + i1 + s2 + s3,
        s0 + s1 + s2 + s3 + "SECTION,1,800,0,0\n" + i1,
        s0 + s1 + "IZLOM,1,7,7,7\n" + s3 + s2 + i1,
    };
    for (const std::string& order : orders) {
        SCOPED_TRACE(order);
        ASSERT_TRUE(Read(head + order + "END\nEND\n"));
        EXPECT_EQ(rising, describe());
    }
    // The first two give the corner before section 1, the third puts a corner at the last section,
    // where no elbow can start. The fourth has four SECTION lines, but section 1 comes twice and
    // section 3 is missing, so counting lines would not be enough.
    const std::string refused[] = {
        i1 + s0 + s1 + s2 + s3,
        s0 + s2 + i1 + s1 + s3,
        s0 + s1 + s2 + s3 + "IZLOM,3,1,1,1\n",
        s0 + s1 + s1 + s2 + "END\n",
    };
    for (const std::string& order : refused) {
        SCOPED_TRACE(order);
        EXPECT_THROW_TEXT(Read(head + order + "END\nEND\n"), "Ошибка в дат-файле");
    }
}

TEST_F(RunDatRecordsTest, SupportBlocksMakeTheirClass)
{
    struct TCase {
        const char* line;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        bool (*found)(const TSection&);
    };
    const TCase cases[] = {
        {"SUPPORT,1,1\n", [](const TSection& s) { return FindFirstOfClass<TCommonOpor>(s.Elements) != nullptr; }},
        {"SUPPORT,1\n", [](const TSection& s) { return FindFirstOfClass<TLinksOpor>(s.Elements) != nullptr; }},
        {"RASTYAG,1\n", [](const TSection& s) { return FindFirstOfClass<TRastag>(s.Elements) != nullptr; }},
        {"MASS,1\n", [](const TSection& s) { return FindFirstOfClass<TMass>(s.Elements) != nullptr; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The element reads its own lines; whether it takes this "END" is its affair.
        Read(std::string(TwoSectionBlock) + c.line + "END\nEND\n");
        ASSERT_EQ(3, read->GetSectionCount());
        EXPECT_TRUE(c.found(*read->GetSection(1)));
    }
}

TEST_F(RunDatRecordsTest, LegPointsCountFromTheLegStart)
{
    ASSERT_TRUE(Read(std::string("SECTIONS,4,0,\n"
                                 "SECTION,  0, 0, 0, 0\n"
                                 "SECTION,  1, 100, 0, 0\n"
                                 "SECTION,  2, 250, 0, 0\n"
                                 "SECTION,  3, 1000, 0, 0\n"
                                 "END\n"
                                 "END\n")));
    // Sections 1 and 2 become points of the leg from 0 to 3. Section 2 gets 250, its distance from
    // the leg's start, not the 150 from section 1. Its increment becomes zero, and the end vertex
    // takes the whole 1000 instead of the last 750.
    read->MakeLegPoints(0, 3);
    EXPECT_FLOAT_EQ(100.0f, read->GetSection(1)->Distance);
    EXPECT_FLOAT_EQ(250.0f, read->GetSection(2)->Distance);
    ExpectNear(CVector3D(), read->GetSection(2)->Increment);
    ExpectNear(CVector3D(1000.0f, 0.0f, 0.0f), read->GetSection(3)->Increment);
    // Coordinates are now worked out from the distances, and the point must land where it was
    // read.
    read->UpdateGeometry();
    ExpectNear(CVector3D(250.0f, 0.0f, 0.0f), read->GetSection(2)->Coordinates);

    // Points once made, a bad range or a segment in between are refused.
    EXPECT_THROW_TEXT(read->MakeLegPoints(0, 3), "Ошибка в дат-файле");
    EXPECT_THROW_TEXT(read->MakeLegPoints(2, 1), "Ошибка в дат-файле");
    // The last index is 3, so 4 is past the end; in the line above, the range runs backwards.
    EXPECT_THROW_TEXT(read->MakeLegPoints(0, 4), "Ошибка в дат-файле");
    ASSERT_TRUE(Read(std::string(TwoSectionBlock) + "END\n"));
    // The pipe starts at section 1, inside the range. A point cannot carry a segment, so the leg
    // is refused.
    read->SetSectionSegment(1, MakePipe());
    EXPECT_THROW_TEXT(read->MakeLegPoints(0, 2), "Ошибка в дат-файле");
    // The refusal comes before any change: section 1 has not become a point.
    EXPECT_EQ(0.0f, read->GetSection(1)->Distance);
}
