// The convergence protocol of the support iterations: the three lists from
// a crafted iteration file, the question before a large file, and the
// files that do not fit the model's supports.
#include <gtest/gtest.h>

#include <cstring>

#include "AnalysisTestDialogs.h"
#include "CommonOpor.h"
#include "LinksOpor.h"
#include "Prug.h"
#include "UpOpor.h"

namespace {

// The rule line that frames the stage headings in the protocol.
const std::string D(72, '-');

// The link support's record exactly as it lies in the file: four groups of six 4-byte values, 96
// bytes without padding. It is written raw, so the order and types of the fields are the file
// format.
struct TLinksRecord {
    float Eps[6] = {};
    std::int32_t States[6] = {};
    float Plus[6] = {};
    float Minus[6] = {};
};

// Builds an iteration file byte by byte in ite: a 4-byte head, the iteration blocks, then the
// stage tables. A block is 8 + 96 + 8 = 112 bytes, one record per support in the order of the
// sections, so moving a support in SetUp means changing Block as well.
class ConvergenceProtocolTest : public AnalysisCommandFixture {
protected:
    void SetUp() override
    {
        AnalysisCommandFixture::SetUp();
        PutElement<TPrug>(run->GetSection(0)); // no record of its own
        common = PutElement<TCommonOpor>(run->GetSection(1));
        links = PutElement<TLinksOpor>(run->GetSection(2));
        spring = PutElement<TUpOpor>(run->GetSection(3));
        // The stage numbering depends on the number of load variants; the headings expected below
        // hold for one.
        ASSERT_EQ(1, document.LoadVariants.GetCount());
    }
    void Int(std::int32_t value) { ite.append(reinterpret_cast<const char*>(&value), 4); }
    void Simple(float eps, std::int32_t state)
    {
        ite.append(reinterpret_cast<const char*>(&eps), 4);
        Int(state);
    }
    void Links(const TLinksRecord& record) { ite.append(reinterpret_cast<const char*>(&record), sizeof record); }
    // One iteration block: the common support, the link support, the spring support.
    void Block(float commonEps, std::int32_t commonState, const TLinksRecord& link, float springEps,
               std::int32_t springState)
    {
        Simple(commonEps, commonState);
        Links(link);
        Simple(springEps, springState);
    }
    // Iteration counts per stage, then stage codes, then the number of stages as the last integer.
    // With that integer at the end, the tables can be found from the end of the file.
    void Tail(const std::vector<std::int32_t>& counts, const std::vector<std::int32_t>& codes)
    {
        for (const std::int32_t n : counts)
            Int(n);
        for (const std::int32_t c : codes)
            Int(c);
        Int(static_cast<std::int32_t>(counts.size()));
    }
    // Uses the support's own formatter, so the tests check where its text stands in the protocol
    // and not its wording.
    std::string LinksText(const TLinksRecord& r) const
    {
        return links->FormatIterationLine(r.States, r.Plus, r.Minus, r.Eps);
    }
    bool Build()
    {
        Write("proj.ite", ite);
        return document.BuildConvergenceProtocol();
    }
    std::string Protocol() { return Read(Folder + "proj.iterout"); }

    std::string ite;
    TCommonOpor* common = nullptr;
    TLinksOpor* links = nullptr;
    TUpOpor* spring = nullptr;
};

TEST_F(ConvergenceProtocolTest, TheThreeListsComeFromTheBlocksInTurn)
{
    TLinksRecord first, second, tests;
    // Each record fills a different slot, so that text taken from the wrong block can be told
    // apart.
    first.Eps[0] = 0.25f;
    second.States[2] = -2;
    second.Plus[2] = 1.0f;
    tests.Minus[4] = 0.5f;
    Int(0);
    Block(0.5f, 1, first, 0.0f, 0);        // stage 2, iteration 1
    Block(0.0005f, 3, second, 0.002f, 1);  // stage 2, iteration 2: the spring support has not settled
    Block(0.0f, 0, tests, 0.0f, 1);        // tests
    // Two blocks belong to stage 2 and one to the tests, which have the code -4.
    Tail({2, 1}, {2, -4});
    ASSERT_TRUE(Build());

    const std::string c = "Опора   1, уч-к №  1 (   1 -   2 )";
    const std::string s = "Опора   3, уч-к №  1 (   1 -   2 )";
    // List 1 goes by iteration, list 2 by support within each stage. In list 3 the common support
    // with eps 0.0005 is left out and the spring support with 0.002 stays, so the limit for a
    // settled support lies between them. State 3 is printed as a lift-off with -3.
    const std::string expected =
        // list 1
        D + "\n ЭТАП 2\n" + D + "\n" +
        "\tИтерация №1 Этап 2\n" + c + "   Опора без отрыва, eps = 0.5\n" + LinksText(first) + s +
        " Двусторонняя опора, eps = 0\n" +
        "\tИтерация №2 Этап 2\n" + c + "        Отрыв ( -3), eps = 0.0005\n" + LinksText(second) + s +
        "   Опора без отрыва, eps = 0.002\n" +
        D + "\n ИСПЫТАНИЯ\n" + D + "\n" +
        "\tИтерация №1 Испытания\n" + c + " Двусторонняя опора, eps = 0\n" + LinksText(tests) + s +
        "   Опора без отрыва, eps = 0\n" +
        // list 2
        D + "\n ЭТАП 2\n" + D + "\n" +
        c + " Этап 2\n" + "\t  1)   Опора без отрыва eps = 0.5\n" + "\t  2)        Отрыв ( -3) eps = 0.0005\n" +
        LinksText(first) +
        s + " Этап 2\n" + "\t  1) Двусторонняя опора eps = 0\n" + "\t  2)   Опора без отрыва eps = 0.002\n" +
        D + "\n ИСПЫТАНИЯ\n" + D + "\n" +
        c + " Испытания\n" + "\t  1) Двусторонняя опора eps = 0\n" + LinksText(tests) +
        s + " Испытания\n" + "\t  1)   Опора без отрыва eps = 0\n" +
        // list 3: the stage that had not settled, its last iteration
        " ЭТАП 2\n" + D + "\n" + LinksText(second) + s + ",   Опора без отрыва, eps = 0.002\n";
    EXPECT_EQ(expected, Protocol());
}

TEST_F(ConvergenceProtocolTest, StagesAreNumberedByVariantAndCombination)
{
    // Stage codes 2 count the variants from 0 on; with one variant the
    // second counted stage is the first combination.
    Int(0);
    // Zero iterations per stage, so no blocks are needed. Code 5 comes before any code 2, when the
    // variant counter still stands at -1. The first code 2 is variant 0 and gets no suffix, the
    // second is past the single variant and becomes combination 1.
    Tail({0, 0, 0, 0}, {5, 2, 3, 2});
    ASSERT_TRUE(Build());
    const std::string text = Protocol();
    EXPECT_NE(std::string::npos, text.find(" ЭТАП 5 (Вариант нагрузок №-1)\n"));
    // The line break right after the number keeps this from matching the heading with the
    // combination.
    EXPECT_NE(std::string::npos, text.find(" ЭТАП 2\n"));
    EXPECT_NE(std::string::npos, text.find(" ЭТАП 3\n"));
    EXPECT_NE(std::string::npos, text.find(" ЭТАП 2 (Комбинация нагрузок №1)\n"));
}

TEST_F(ConvergenceProtocolTest, ALargeFileIsConvertedOnlyWhenTheUserAgrees)
{
    TLinksRecord settled;
    Int(0);
    Block(0.0f, 1, settled, 0.0f, 1);
    // Bytes between the blocks and the tables are not read.
    ite.append(1048576 - ite.size() - 12, '\0');
    // One stage makes three integers, the 12 bytes held back from the filler above.
    Tail({1}, {2});
    // Exactly 1 MiB still passes without a question; the limit itself does not count as large.
    ASSERT_EQ(1048576u, ite.size());
    EXPECT_TRUE(Build());
    EXPECT_TRUE(monitor.Questions.empty());

    // One more byte, put in the unread gap behind the head (4) and the block (112), so the size
    // changes and the content stays valid.
    ite.insert(4 + 112, 1, '\0');
    // Removes the output of the first build, so that the check below proves that a refusal writes
    // nothing.
    std::filesystem::remove(Folder + "proj.iterout");
    // No answer is queued in the fake, which counts as a refusal.
    EXPECT_FALSE(Build());
    ASSERT_EQ(1u, monitor.Questions.size());
    EXPECT_EQ("Файл с итерациями большого размера.\nДля его открытия требуется время!\nПродолжить?",
              monitor.Questions[0]);
    EXPECT_FALSE(std::filesystem::exists(Folder + "proj.iterout"));

    monitor.Answers.push_back(IDYES);
    EXPECT_TRUE(Build());
    // Every support settled: list 3 is empty, the protocol ends with list 2.
    EXPECT_TRUE(Protocol().ends_with(" Этап 2\n\t  1)   Опора без отрыва eps = 0\n")) << Protocol();
}

TEST_F(ConvergenceProtocolTest, AFileThatDoesNotFitTheSupportsIsRefused)
{
    TLinksRecord settled;
    struct TCase {
        const char* Name;
        std::function<void()> Make;
    };
    // In turn: a stage claims an iteration that has no block; the stage count is far larger than
    // the file; a count is below zero; the counts 1 + 0x7FFFFFFF overflow 32 bits when added; the
    // file is shorter than one integer.
    const TCase cases[] = {
        {"short", [&] { Int(0); Tail({1}, {2}); }},
        {"no room for the tables", [&] { Int(0); Int(0x7FFFFFFF); }},
        {"negative count", [&] { Int(0); Block(0, 1, settled, 0, 1); Tail({-1}, {2}); }},
        {"counts past the end", [&] { Int(0); Block(0, 1, settled, 0, 1); Tail({1, 0x7FFFFFFF}, {2, 2}); }},
        {"three bytes", [&] { ite = "abc"; }},
    };
    for (const TCase& c : cases) {
        // Make appends to ite, and exactly one balloon is expected per case, so both start empty
        // each time.
        ite.clear();
        monitor.Balloons.clear();
        c.Make();
        EXPECT_FALSE(Build()) << c.Name;
        ASSERT_EQ(1u, monitor.Balloons.size()) << c.Name;
        EXPECT_EQ(0u, monitor.Balloons[0].find("Ошибка при чтении файла!")) << monitor.Balloons[0];
    }
}

TEST_F(ConvergenceProtocolTest, NoStagesGiveAnEmptyProtocolAndNoFileGivesNone)
{
    EXPECT_FALSE(document.BuildConvergenceProtocol());
    EXPECT_FALSE(std::filesystem::exists(Folder + "proj.iterout"));
    Int(0);
    // Eight bytes in all, the head and a stage count of zero: a valid file, unlike a missing one.
    Tail({}, {});
    EXPECT_TRUE(Build());
    EXPECT_EQ("", Protocol());
}

} // namespace
