/*
 * Builds small runs with the RunTest helpers and compares what CheckRun and CheckModel write,
 * return and count with expected values. A test calls Start, adds points, vertices or elbows,
 * calls Finish where the shape is complete, and then checks. Findings go through a scratch stream,
 * while CheckErrorCount and CheckWarningCount are shared tallies that must be zeroed before a
 * check whose count matters. Probe elements with fixed answers stand in for real ones where the
 * calls themselves are tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DynLib.h"
#include "Mass.h"
#include "RunTestSupport.h"

namespace {
// Everything written to a scratch stream, read back as one text.
class CListing {
public:
    CListing() : m_File(std::tmpfile()) {}
    ~CListing() { std::fclose(m_File); }
    CListing(const CListing&) = delete;
    CListing& operator=(const CListing&) = delete;
    std::FILE* File() const { return m_File; }
    std::string Text() const
    {
        // A stream open for both writing and reading needs a flush or a reposition between the
        // two; without it the read is undefined.
        std::fflush(m_File);
        std::rewind(m_File);
        std::string text;
        // The character stays an int until it is compared with EOF, so a byte 0xFF in the text
        // does not end the loop early.
        for (int c = std::getc(m_File); c != EOF; c = std::getc(m_File))
            text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* m_File;
};

// A point element that remembers how it was checked.
template <class Base>
class TProbe : public Base {
public:
    TProbe(const TSuperElement* run, bool answer) : Run(run), Answer(answer) {}
    // Writes nothing and counts nothing, so any finding in a listing comes from the run and the
    // result shows how the run uses the answer.
    bool CheckModel(std::FILE*, int type) override
    {
        ++Calls;
        Types.push_back(type);
        // NRSta is copied during the call because the run may set it back afterwards; -1 means the
        // probe had no pipeline.
        NRStaSeen = this->GetPipeline() != nullptr ? this->GetPipeline()->NRSta : -1;
        // The cast picks TElement's GetSection without arguments, not the run's own that takes an
        // index. The value is taken during the call, since the run has no such section once the
        // check is over.
        RunSectionSeen = static_cast<const TElement*>(Run)->GetSection();
        return Answer;
    }
    const TSuperElement* Run;
    bool Answer;
    int Calls = 0;
    std::vector<int> Types;
    std::int32_t NRStaSeen = -1;
    const TSection* RunSectionSeen = nullptr;
};

// A pipe with a fixed answer and a call count. It goes in as the segment of a leg, where TProbe
// sits on a section as a point element.
class TProbeSegment : public TPipe {
public:
    explicit TProbeSegment(bool answer) : Answer(answer) {}
    bool CheckModel(std::FILE*, int) override
    {
        ++Calls;
        return Answer;
    }
    bool Answer;
    int Calls = 0;
};

class RunChecksTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        run->SetNumber(7);
        run->SetStartNode(1);
        run->SetEndNode(2);
        // SetUp runs once per test, so tests that loop over cases and look at a counter zero it
        // again themselves.
        CheckErrorCount = 0;
        CheckWarningCount = 0;
    }

    // A straight run from the origin: vertex increments along x, points by distance.
    void StraightRun(const std::vector<float>& distances, float legLength = 1000.0f)
    {
        // Just one pipe is made, at the start vertex, and it covers the whole leg. Distances are
        // measured from that vertex, not from the previous point: {250, 500} puts points at x =
        // 250 and x = 500. Bad distances are passed on unchanged so that the check can find them.
        Start(CVector3D(), MakePipe());
        for (float d : distances)
            Point(d);
        Vertex(CVector3D(legLength, 0.0f, 0.0f));
        Finish();
    }

    std::string CheckRunText(bool expectPassed)
    {
        CListing listing;
        // EXPECT rather than ASSERT, so the text is still returned and compared when the result is
        // wrong.
        EXPECT_EQ(expectPassed, run->CheckRun(listing.File()));
        return listing.Text();
    }
};
} // namespace

TEST_F(RunChecksTest, CleanStraightRunPasses)
{
    StraightRun({250.0f, 500.0f});
    EXPECT_TEXT_EQ("", CheckRunText(true));
    EXPECT_EQ(0, CheckErrorCount);
    EXPECT_EQ(0, CheckWarningCount);
}

TEST_F(RunChecksTest, SectionArrayFindingsByCase)
{
    struct TCase {
        const char* name;
        std::vector<float> distances; // the points between start and the end vertex
        float legLength;
        const char* expected;
    };
    // The number in parentheses is the section index. With distances {100, 100}, section 2 is
    // reported for not growing, and section 1 because the piece from it to section 2 is 100 - 100
    // = 0 long. With {1000} on a leg of 1000, the piece from section 1 to the end vertex has no
    // length. With {-50} the pieces are 50 and 1050 long, so the sign is the one finding.
    const TCase cases[] = {
        {"coinciding sections", {}, 0.0f, "[Ошибка] Участок №7(0). Нулевая длина отрезка.\n"},
        {"distances not growing", {100.0f, 100.0f}, 1000.0f,
         "[Ошибка] Участок №7(2). Ошибка в задании смещения.\n"
         "[Ошибка] Участок №7(1). Нулевая длина отрезка.\n"},
        {"distance equal to the leg", {1000.0f}, 1000.0f,
         "[Ошибка] Участок №7(1). Смещение больше или равно длине детали.\n"
         "[Ошибка] Участок №7(1). Нулевая длина отрезка.\n"},
        {"negative distance", {-50.0f}, 1000.0f,
         "[Ошибка] Участок №7(1). Отрицательное значение смещения.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new run, numbered by hand because SetUp prepared just the first one.
        run = std::make_unique<TSuperElement>(pipeline.get());
        run->SetNumber(7);
        run->SetStartNode(1);
        run->SetEndNode(2);
        CheckErrorCount = 0;
        StraightRun(c.distances, c.legLength);
        EXPECT_TEXT_EQ(c.expected, CheckRunText(false));
        // Each finding is one line and counts as one error, so the line breaks in the expected
        // text give the count: two for the growing case, one for the negative one.
        EXPECT_EQ(static_cast<int>(std::count(c.expected, c.expected + std::strlen(c.expected), '\n')),
                  CheckErrorCount);
    }
}

TEST_F(RunChecksTest, EndsThatAreNotVerticesAndBadNumbers)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(500.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(500.0f, 0.0f, 0.0f));
    Finish();
    // Set after Finish, because the helpers build both ends as vertices. A distance other than
    // zero makes sections 0 and 2 look like points.
    run->GetSection(0)->Distance = 5.0f;
    run->GetSection(2)->Distance = 7.0f;
    run->GetSection(1)->Increment.y = std::numeric_limits<float>::quiet_NaN();
    // The three findings are searched for one by one, which leaves their order and any further
    // lines open.
    const std::string text = CheckRunText(false);
    EXPECT_NE(std::string::npos, text.find("Участок №7(0). Первый элемент - не координата.\n"));
    EXPECT_NE(std::string::npos, text.find("Участок №7(2). Последний элемент - не координата.\n"));
    EXPECT_NE(std::string::npos, text.find("Участок №7(1). Неверное вещественное значение.\n"));
}

TEST_F(RunChecksTest, SegmentAtAPointGivenByDistance)
{
    Start(CVector3D(), MakePipe());
    // A segment has to begin at a vertex; here a second pipe begins at the point 300 along the
    // leg.
    Point(300.0f, MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    EXPECT_TEXT_EQ("[Ошибка] Участок №7(1). Деталь в сечении, заданном смещением\n", CheckRunText(false));
}

TEST_F(RunChecksTest, TooFewSections)
{
    Start(CVector3D());
    EXPECT_TEXT_EQ("[Ошибка] Участок №7(0). Задано меньше 2-х сечений.\n", CheckRunText(false));

    // With no section at all the finding is written first and then the check throws. The listing
    // therefore lives outside the throwing call, so its text can still be read.
    run = std::make_unique<TSuperElement>(pipeline.get());
    run->SetNumber(3);
    CListing listing;
    EXPECT_THROW_TEXT(run->CheckRun(listing.File()), "Нарушение дипазона");
    EXPECT_TEXT_EQ("[Ошибка] Участок №3(0). Задано меньше 2-х сечений.\n", listing.Text());
}

TEST_F(RunChecksTest, ClosedRunEndsMustMeet)
{
    for (float gap : {0.05f, 0.2f}) {
        SCOPED_TRACE(gap);
        run = std::make_unique<TSuperElement>(pipeline.get());
        run->SetNumber(7);
        run->SetStartNode(4);
        run->SetEndNode(4);
        Start(CVector3D(), MakePipe());
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
        Vertex(CVector3D(0.0f, 1000.0f, 0.0f), MakePipe());
        // The increments add up to 0 in x and to the gap in y, so the end misses the start by the
        // gap alone. With node 4 at both ends, 0.05 is accepted and 0.2 is an error.
        Vertex(CVector3D(-1000.0f, -1000.0f + gap, 0.0f));
        Finish();
        if (gap < 0.1f)
            EXPECT_TEXT_EQ("", CheckRunText(true));
        else
            EXPECT_TEXT_EQ("[Ошибка] Участок №7(0). Координаты начала и конца участка не совпадают при совпадении "
                           "номеров.\n",
                           CheckRunText(false));
    }
}

TEST_F(RunChecksTest, ElbowOutOfLineWarnsButPasses)
{
    // The cosine between the straight and the elbow's first arm may miss 1
    // by 0.01: about 8 degrees.
    for (float degrees : {5.0f, 10.0f}) {
        SCOPED_TRACE(degrees);
        run = std::make_unique<TSuperElement>(pipeline.get());
        run->SetNumber(7);
        run->SetStartNode(1);
        run->SetEndNode(2);
        CheckWarningCount = 0;
        const float angle = degrees * 3.14159265f / 180.0f;
        Start(CVector3D(), MakePipe());
        // The straight is tilted by the angle while the elbow's first arm stays along x. At 5
        // degrees the cosine is 0.9962 and misses 1 by 0.0038, which passes; at 10 degrees it is
        // 0.9848 and misses by 0.0152, which warns.
        ElbowStart(CVector3D(800.0f * std::cos(angle), 800.0f * std::sin(angle), 0.0f),
                   CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
        Vertex(CVector3D(0.0f, 200.0f, 0.0f), MakePipe());
        Vertex(CVector3D(0.0f, 800.0f, 0.0f));
        Finish();
        if (degrees < 8.0f) {
            EXPECT_TEXT_EQ("", CheckRunText(true));
        } else {
            EXPECT_TEXT_EQ("[Предупреждение] Участок №7(1). Несоосная стыковка с отводом\n", CheckRunText(true));
            EXPECT_EQ(1, CheckWarningCount);
        }
        EXPECT_EQ(0, CheckErrorCount);
    }
}

TEST_F(RunChecksTest, SecondArmOutOfLineWarnsAtTheElbowEnd)
{
    Start(CVector3D(), MakePipe());
    ElbowStart(CVector3D(800.0f, 0.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
    Vertex(CVector3D(0.0f, 200.0f, 0.0f), MakePipe());
    // The elbow's second arm points along y, the next straight along (300, 800). Their cosine is
    // 800 / 854.4 = 0.936, beyond the 0.01 allowed, and the warning names section 2, where the
    // elbow ends.
    Vertex(CVector3D(300.0f, 800.0f, 0.0f));
    Finish();
    EXPECT_TEXT_EQ("[Предупреждение] Участок №7(2). Несоосная стыковка с отводом\n", CheckRunText(true));
}

TEST_F(RunChecksTest, ElbowWithoutRoomOnTheNextStraight)
{
    Start(CVector3D(), MakePipe());
    ElbowStart(CVector3D(800.0f, 0.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
    Vertex(CVector3D(0.0f, 200.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 0.0f, 0.0f)); // the straight after the elbow has no length
    Finish();
    const std::string text = CheckRunText(false);
    EXPECT_NE(std::string::npos, text.find("[Ошибка] Участок №7(1). Невозможно вписать гиб\n"));
}

TEST_F(RunChecksTest, NodeNumbersNotGiven)
{
    // No segment: only the run's own findings are written.
    Start(CVector3D());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    struct TCase {
        std::int32_t start, end;
        const char* expected;
    };
    const TCase cases[] = {
        {RunValueNotGiven, 2, "[Ошибка] Участок №7. Данные участка: не задан номер начала\n"},
        {1, RunValueNotGiven, "[Ошибка] Участок №7. Данные участка: не задан номер конца\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.expected);
        CheckErrorCount = 0;
        // Both numbers are set on every pass, so the one missing in the previous case is filled in
        // again and a single finding remains.
        run->SetStartNode(c.start);
        run->SetEndNode(c.end);
        CListing listing;
        EXPECT_FALSE(run->CheckModel(listing.File(), 0));
        EXPECT_TEXT_EQ(c.expected, listing.Text());
        EXPECT_EQ(1, CheckErrorCount);
    }
}

TEST_F(RunChecksTest, NullStreamStillCounts)
{
    Start(CVector3D());
    // The stream is optional: without one the finding is not written, but it is still counted and
    // still fails the check.
    EXPECT_FALSE(run->CheckRun(nullptr));
    EXPECT_EQ(1, CheckErrorCount);
}

TEST_F(RunChecksTest, ElementsAreCheckedOnTheirSectionAndMassesAgainUnlessType1)
{
    auto* segment = new TProbeSegment(true);
    Start(CVector3D(), segment);
    TSection* inner = Point(400.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    auto* mass = new TProbe<TMass>(run.get(), true);
    auto* dynLib = new TProbe<TDynLib>(run.get(), true);
    inner->AttachElement(mass);
    inner->AttachElement(dynLib);
    ASSERT_EQ(inner, mass->GetSection());

    // Type 1 asks each point element once. The type 4 call below asks twice more, giving 1 + 2 = 3
    // calls, and both of those pass type 4 on.
    EXPECT_TRUE(run->CheckModel(nullptr, 1));
    EXPECT_EQ(1, mass->Calls);
    EXPECT_EQ(1, dynLib->Calls);
    EXPECT_EQ(1, segment->Calls);
    // While an element is checked the run carries that element's section as its own; afterwards it
    // is back to null.
    EXPECT_EQ(inner, mass->RunSectionSeen);
    EXPECT_EQ(nullptr, static_cast<const TElement*>(run.get())->GetSection());

    EXPECT_TRUE(run->CheckModel(nullptr, 4));
    EXPECT_EQ(3, mass->Calls);
    EXPECT_EQ(3, dynLib->Calls);
    EXPECT_EQ((std::vector<int>{1, 4, 4}), mass->Types);
}

TEST_F(RunChecksTest, Type2RunsWithNRSta2AndRestoresIt)
{
    Start(CVector3D(), MakePipe());
    TSection* inner = Point(400.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    // The probe answers false so that the test also shows NRSta going back to 8 when an element
    // fails.
    auto* mass = new TProbe<TMass>(run.get(), false);
    inner->AttachElement(mass);
    pipeline->NRSta = 8;
    EXPECT_FALSE(run->CheckModel(nullptr, 2));
    EXPECT_EQ(2, mass->NRStaSeen);
    EXPECT_EQ(8, pipeline->NRSta);
}

TEST_F(RunChecksTest, FailingSegmentFailsTheRun)
{
    Start(CVector3D(), new TProbeSegment(false));
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    // The result joins the elements' answers and does not depend on the error counter.
    EXPECT_FALSE(run->CheckModel(nullptr, 1));
    EXPECT_EQ(0, CheckErrorCount); // the probe writes nothing itself
}
