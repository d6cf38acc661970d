// The static section report, the text export of one item and the
// longitudinal stability check of straight pipes, on a small result file.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "SegmentLoad.h"
#include "TextError.h"

namespace {

// The fixture's model: P = 14 result points, E = 11 elements, T = 2 tees.
constexpr int P = 14;
constexpr int E = 11;
constexpr int T = 2;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

class StaticReportsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
        base = ScratchResultPath("set");
        out = ScratchResultPath("out.txt");
        displacements.assign(P * 6, 0.0f);
        forces.assign(2 * E * 12, 0.0f);
        stresses.assign(E * 4 + T * 2, 0.0f);
    }
    void TearDown() override
    {
        results.reset();
        TResStac::DeleteResultFiles(base);
        std::remove(out.c_str());
        ResultFixture::TearDown();
    }

    // One displacement stage (code 1), two force stages (codes 1 and 3),
    // one stress stage (code 1), one load variant: no further groups.
    void Build()
    {
        TResultFileWriter writer;
        writer.Head(202505, {1, 2, 1}).Int32(1).Int32(1).Int32(3).Int32(1);
        writer.Floats(displacements.data(), displacements.size());
        writer.Floats(forces.data(), forces.size());
        writer.Floats(stresses.data(), stresses.size());
        ASSERT_TRUE(writer.Save(base + ".rsta"));
        results = std::make_unique<TResStac>(base, &document);
    }
    float* Displacement(int point) { return &displacements[static_cast<std::size_t>(point) * 6]; }
    float* Force(int stage, int element) { return &forces[static_cast<std::size_t>(stage * E + element) * 12]; }

    std::string Run(void (TResStac::*what)(std::FILE*, std::int32_t), std::int32_t item)
    {
        std::FILE* file = std::fopen(out.c_str(), "wb");
        (results.get()->*what)(file, item);
        std::fclose(file);
        return ReadAll(out);
    }

    TPipe* SecondPipe() { return dynamic_cast<TPipe*>(document.GetRuns().At(1)->GetSection(0)->GetSegment()); }

    std::string base;
    std::string out;
    std::vector<float> displacements;
    std::vector<float> forces;
    std::vector<float> stresses;
    std::unique_ptr<TResStac> results;
};

TEST_F(StaticReportsTest, SectionReportShowsBothFramesInDegrees)
{
    Displacement(3)[0] = 1.5f;
    Displacement(3)[3] = 0.01f;
    Build();
    results->WriteRunReport(out.c_str(), first, 3);
    const std::vector<std::string> lines = Lines(ReadAll(out));
    ASSERT_EQ(12u, lines.size());
    EXPECT_TEXT_EQ("                  РЕЗУЛЬТАТЫ ДЛЯ ВЫБРАННОГО СЕЧЕНИЯ                  ", lines[0]);
    EXPECT_TRUE(lines[1].empty());
    EXPECT_TEXT_EQ("+-------------------------------------------------------------+", lines[2]);
    EXPECT_TEXT_EQ("|               Участок № 1 (5 - 3), cечение 3                |", lines[3]);
    EXPECT_TEXT_EQ("|СК |          Линейные, мм      |         Угловые, град      |", lines[7]);
    // 0.01 rad is 0.57296 degrees; the run goes along X, its pipe axis.
    EXPECT_TEXT_EQ("|ГСК|     1.50     0.00     0.00 |  0.57296  0.00000  0.00000 |", lines[9]);
    EXPECT_NE(std::string::npos, lines[10].find("    1.50 |")) << Cp1251ToUtf8(lines[10]);
    EXPECT_TEXT_EQ("+---+----------------------------+----------------------------+", lines[11]);

    // A second report goes after a line feed; the elbow middle has its label.
    results->WriteRunReport(out.c_str(), first, ~5);
    const std::vector<std::string> both = Lines(ReadAll(out));
    ASSERT_EQ(25u, both.size());
    EXPECT_TRUE(both[12].empty());
    EXPECT_TEXT_EQ("|           Участок № 1 (5 - 3), cечение 5 (отвод)            |", both[16]);
}

TEST_F(StaticReportsTest, SectionLabelsAndCaptionsAreCutAtTheTableWidth)
{
    Build();
    std::FILE* file = std::fopen(out.c_str(), "wb");
    results->WriteSectionTables(file, first, 2);
    std::fclose(file);
    const std::vector<std::string> lines = Lines(ReadAll(out));
    ASSERT_GE(lines.size(), 4u);
    // Every line of the tables is 63 characters: the caption row too.
    for (const std::string& line : lines)
        EXPECT_EQ(63u, line.size()) << Cp1251ToUtf8(line);
}

TEST_F(StaticReportsTest, ExportsCountElbowsTwiceAndWalkThroughElbowMiddles)
{
    Displacement(7)[0] = 1.25f;   // run 1, the elbow middle
    Displacement(12)[5] = 0.5f;   // run 2, its last point
    Force(0, 4)[6] = 3.0f;        // run 1, element 4 end: left of point 5
    stresses[2 * 4 + 2] = 150.0f; // run 1, element 2 end: left of point 3
    stresses[2 * 4 + 3] = 200.0f;
    Build();

    const std::vector<std::string> d = Lines(Run(&TResStac::ExportDisplacements, 0));
    // Release, caption, runs; run 1 with 9 points, run 2 with 2, run 3 with 1.
    ASSERT_EQ(3u + 1 + 9 + 1 + 2 + 1 + 1, d.size());
    EXPECT_EQ("202505", d[0]);
    EXPECT_FALSE(d[1].empty());
    EXPECT_EQ("    3", d[2]);
    EXPECT_EQ("    1     5     3     9", d[3]);
    EXPECT_EQ("    5     5  0.000  0.000  0.000  0.00000  0.00000  0.00000", d[4 + 5]);
    EXPECT_EQ("    6     5  1.250  0.000  0.000  0.00000  0.00000  0.00000", d[4 + 6]);
    EXPECT_EQ("    7     6  0.000  0.000  0.000  0.00000  0.00000  0.00000", d[4 + 7]);
    EXPECT_EQ("    2     3     7     2", d[13]);
    EXPECT_EQ("    1     1  0.000  0.000  0.000  0.00000  0.00000  0.50000", d[15]);
    EXPECT_EQ("    3     7     9     1", d[16]);

    const std::vector<std::string> f = Lines(Run(&TResStac::ExportForces, 0));
    EXPECT_EQ("    5     5    3.000    0.000    0.000    0.000    0.000    0.000", f[4 + 5]);

    std::FILE* file = std::fopen(out.c_str(), "wb");
    results->ExportStresses(file, 0, 2);
    std::fclose(file);
    const std::vector<std::string> s = Lines(ReadAll(out));
    EXPECT_EQ("    3     3 150.00 200.00", s[4 + 3]);
}

TEST(StabilityCoefficient, EachFormulaHoldsUpToItsBoundAndNoneBeyond34)
{
    // R / E = 210000 / 2e8; values by hand from the three formulas.
    const double R = 210000.0;
    const double E = 2.0e8;
    struct TCase {
        double lambda;
        double phi;
    } cases[] = {
        {0.0, 1.0},
        {2.5, 0.7343944},   // the first formula at its bound
        {4.5, 0.3551359},   // the second at its bound
        {4.5000001, 0.3525820},
        {34.0, 0.0168940},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(c.phi, StabilityBucklingCoefficient(c.lambda, R, E), 2e-7) << c.lambda;
    EXPECT_TRUE(std::isnan(StabilityBucklingCoefficient(34.5, R, E)));
    EXPECT_TRUE(std::isnan(StabilityBucklingCoefficient(51.0, R, E)));
    EXPECT_TRUE(std::isnan(StabilityBucklingCoefficient(INFINITY, R, E)));
}

class StabilityTest : public StaticReportsTest {
protected:
    void SetUp() override
    {
        StaticReportsTest::SetUp();
        // D 0.2 m, s 0.01 m: A = 0.0059690, I = 2.70098e-5 m4; E = 2e8 kPa,
        // R = 1500 x 140 = 210000 kPa, Np = 1253.4955 kN; the pipe is 1 m.
        TPipe* pipe = SecondPipe();
        ASSERT_NE(nullptr, pipe);
        pipe->Dh = 200.0f;
        pipe->S = 10.0f;
        pipe->Er = 2.0e5f;
        pipe->SigD = 140.0f;
        pipe->Qmat = 0.0f;
        pipe->Qiso = 0.0f;
        if (pipe->Loads.IsEmpty())
            pipe->Loads.Resize(1);
        document.SelectSegment(pipe);
    }
    // Run 2's one element (index 10) in force stage 0.
    void SetAxialForces(float start, float end)
    {
        Force(0, 10)[0] = start;
        Force(0, 10)[6] = end;
    }
    std::string Check(float psi, float mu)
    {
        Build();
        std::FILE* file = std::fopen(out.c_str(), "wb");
        results->CheckStability(file, psi, mu);
        std::fclose(file);
        return ReadAll(out);
    }
};

TEST_F(StabilityTest, CompressionAgainstTheCriticalForceOfTheSlenderness)
{
    // psi 20: lambda = 9.634, phi = 0.086470, Ncr = 108.390 kN.
    struct TCase {
        float start;
        float end;
        const char* startLine;
        const char* endLine;
        bool passed;
    } cases[] = {
        {0.0f, -100.0f, "Продольное усилие Nz' = 0 кН > 0, проверка устойчивости при растяжении не требуется.",
         "Сжимающее усилие |-100| <= 108.39 кН.", true},
        {5.0f, -120.0f, "Продольное усилие Nz' = 5 кН > 0, проверка устойчивости при растяжении не требуется.",
         "Сжимающее усилие |-120| > 108.39 кН. Устойчивость не обеспечена", false},
    };
    for (const TCase& c : cases) {
        SetAxialForces(c.start, c.end);
        const std::vector<std::string> lines = Lines(Check(20.0f, 0.0f));
        // The stage of code 3 is not reported: one stage only.
        ASSERT_EQ(11u, lines.size());
        EXPECT_TEXT_EQ("Проверка устойчивости", lines[0]);
        EXPECT_TEXT_EQ("Труба 0-1, уч-к №2 (3-7)", lines[4]);
        EXPECT_TEXT_EQ("Элемент 0-1", lines[5]);
        EXPECT_TEXT_EQ(c.startLine, lines[6]);
        EXPECT_TEXT_EQ(c.endLine, lines[7]);
        EXPECT_TEXT_EQ(c.passed ? "Устойчивость фрагмента трубопровода обеспечена!"
                                : "Устойчивость фрагмента трубопровода не обеспечена!",
                       lines[9]);
    }
}

TEST_F(StabilityTest, PipesTooSlenderForTheFormulaAreNotStable)
{
    // psi 80: lambda = 38.5, where 332 / (lambda^2 (51 - lambda)) would give
    // 22.5 kN again after its minimum; a small compression fails.
    SetAxialForces(-1.0f, -1.0f);
    const std::vector<std::string> lines = Lines(Check(80.0f, 0.0f));
    ASSERT_EQ(11u, lines.size());
    EXPECT_NE(std::string::npos, lines[6].find("Устойчивость не обеспечена")) << Cp1251ToUtf8(lines[6]);
    EXPECT_TEXT_EQ("Устойчивость фрагмента трубопровода не обеспечена!", lines[9]);
}

TEST_F(StabilityTest, TheNormWithFrictionOnlyTakesTheFrictionForce)
{
    document.NormCode = 3;
    TPipe* pipe = SecondPipe();
    pipe->Qmat = 1.0f;
    FirstLoad(*pipe).Kmat = 1.0f;
    FirstLoad(*pipe).PipeQpro = 0.0f;
    // Ncr = 2 sqrt(2e8 x 1 x 0.3 x 2.70098e-5) = 80.5131 kN.
    SetAxialForces(-80.0f, -81.0f);
    std::vector<std::string> lines = Lines(Check(20.0f, 0.3f));
    ASSERT_EQ(11u, lines.size());
    EXPECT_TEXT_EQ("Сжимающее усилие |-80| <= 80.5131 кН.", lines[6]);
    EXPECT_TEXT_EQ("Сжимающее усилие |-81| > 80.5131 кН. Устойчивость не обеспечена", lines[7]);

    // A load lifting the pipe (q = 1 - 3 < 0) gives no critical force: fails.
    FirstLoad(*pipe).PipeQ3 = 3.0f;
    SetAxialForces(-1.0f, 2.0f);
    lines = Lines(Check(20.0f, 0.3f));
    ASSERT_EQ(11u, lines.size());
    EXPECT_NE(std::string::npos, lines[6].find("Устойчивость не обеспечена")) << Cp1251ToUtf8(lines[6]);
    EXPECT_TEXT_EQ("Устойчивость фрагмента трубопровода не обеспечена!", lines[9]);
}

TEST_F(StabilityTest, FrictionOnTheSupportsRaisesTheCriticalForce)
{
    // q = 1 kN/m, mu 0.3, Kub 2: X = 2 x 0.3^(6/11) A^(2/11) E^(5/11) I^(3/11)
    // = 137.622, Nf = Np / sqrt((Np / X)^2 + 1) = 136.800 > phi Np = 108.39.
    TPipe* pipe = SecondPipe();
    pipe->Qmat = 1.0f;
    pipe->Kub = 2.0f;
    FirstLoad(*pipe).Kmat = 1.0f;
    FirstLoad(*pipe).PipeQpro = 0.0f;
    SetAxialForces(-130.0f, -140.0f);
    const std::vector<std::string> lines = Lines(Check(20.0f, 0.3f));
    ASSERT_EQ(11u, lines.size());
    EXPECT_TEXT_EQ("Сжимающее усилие |-130| <= 136.8 кН.", lines[6]);
    EXPECT_TEXT_EQ("Сжимающее усилие |-140| > 136.8 кН. Устойчивость не обеспечена", lines[7]);
}

TEST_F(StabilityTest, ModulusAndStrengthFollowTheStageCode)
{
    // psi 8, mu 0: lambda between 2.5 and 4.5, so phi takes R / E as well.
    struct TCase {
        std::int32_t code;
        float sigD, r2n, gg, r2i, sigx, r2x, ex, t;
        const char* line;
    } cases[] = {
        // R = 1000 R2n = 250000 when SigD is 0.
        {1, 0.0f, 250.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, "Сжимающее усилие |-1| <= 598.794 кН."},
        // Test stage: R = 1500 GG = 150000, else 1000 R2i = 200000.
        {5, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, "Сжимающее усилие |-1| <= 507.061 кН."},
        {5, 0.0f, 0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, "Сжимающее усилие |-1| <= 567.234 кН."},
        // Code 4: E = 1000 (Ex + (Er - Ex) TGIDR / T) = 2.08e8 with R = 1500
        // Sigx = 180000; with T 0, E = 1000 Ex = 2.1e8 and R = 1000 R2x = 230000.
        {4, 0.0f, 0.0f, 0.0f, 0.0f, 120.0f, 0.0f, 2.1e5f, 100.0f, "Сжимающее усилие |-1| <= 560.277 кН."},
        {4, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 230.0f, 2.1e5f, 0.0f, "Сжимающее усилие |-1| <= 611.515 кН."},
    };
    SetAxialForces(-1.0f, -1.0f);
    for (const TCase& c : cases) {
        TPipe* pipe = SecondPipe();
        pipe->SigD = c.sigD;
        pipe->R2n = c.r2n;
        pipe->GG = c.gg;
        pipe->R2i = c.r2i;
        pipe->Sigx = c.sigx;
        pipe->R2x = c.r2x;
        pipe->Ex = c.ex;
        pipe->TGIDR = 20.0f;
        FirstLoad(*pipe).Tr = c.t;
        Build();
        ASSERT_TRUE(results->ReadForces({0, 0, -1, 0}));
        std::FILE* file = std::fopen(out.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        EXPECT_TRUE(results->CheckPipeStability(file, c.code, pipe, 1000.0f, 8.0f, 0.0f));
        std::fclose(file);
        const std::vector<std::string> lines = Lines(ReadAll(out));
        ASSERT_EQ(4u, lines.size()) << c.code;
        EXPECT_TEXT_EQ(c.line, lines[2]) << c.code;
    }
}

TEST_F(StabilityTest, FragmentsOfOtherPartsStopTheCheck)
{
    // An elbow in the selection.
    document.SelectSegment(first->GetSection(5)->GetSegment());
    std::vector<std::string> lines = Lines(Check(0.5f, 0.3f));
    ASSERT_EQ(4u, lines.size()) << Cp1251ToUtf8(ReadAll(out));
    EXPECT_TEXT_EQ("Невозможно проверить устойчивость выбранного фрагмента трубопровода!", lines[2]);
    EXPECT_TEXT_EQ("Фрагмент трубопровода содержит не только прямые трубы!", lines[3]);

    // Two pipes that do not touch.
    document.ClearSelection();
    document.SelectSegment(SecondPipe());
    document.SelectSegment(first->GetSection(6)->GetSegment());
    lines = Lines(Check(0.5f, 0.3f));
    ASSERT_EQ(4u, lines.size());
    EXPECT_TEXT_EQ("Фрагмент трубопровода не связан или разветвлён!", lines[3]);
}

TEST_F(StabilityTest, APipeWithoutLoadRecordsIsRefused)
{
    SecondPipe()->Loads.Resize(0);
    Build();
    EXPECT_THROW_TEXT(results->CheckPipeStability(nullptr, 1, SecondPipe(), 1000.0f, 0.5f, 0.3f),
                      "Нарушение дипазона");
    EXPECT_TRUE(results->CheckPipeStability(nullptr, 8, SecondPipe(), 1000.0f, 0.5f, 0.3f));
}

} // namespace
