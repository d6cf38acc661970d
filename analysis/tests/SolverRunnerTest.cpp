/*
 * Checks the way of a solver's output from raw chunks to monitor events, and the running of the
 * solver as a child process. The parser tests feed chunks by hand and compare the recorded events,
 * written as "log:", "range:" and "pos:" strings. The runner tests start a scripted child whose
 * arguments are its steps, then compare the events, the returned code and the state that the
 * runner keeps after the run. The monitor's KeepRunning must be set before a start, since a
 * cleared flag cancels the run.
 */
#include "SolverRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "RecordingMonitor.h"
#include "SolverOutput.h"

namespace {

using Events = std::vector<std::string>;
namespace fs = std::filesystem;

// One chunk and the events it brings.
struct ChunkStep {
    // A std::string rather than a C string, so that a chunk can hold a NUL; the case with one
    // passes its length of 6 explicitly.
    std::string chunk;
    // What this chunk alone adds. The test sums these up, so an empty list says that nothing may
    // come out yet.
    Events added;
};

struct ChunkCase {
    const char* name;
    std::vector<ChunkStep> steps;
    Events afterFinish; // added by the end of the output
};

// The protocol's cases as sequences of chunks: pending output is handled
// only once its last byte is a line feed.
const ChunkCase kChunkCases[] = {
    {"split line is handled once, whole", {{"first ha", {}}, {"lf\r\n", {"log:first half"}}}, {}},
    {"a complete line waits for the rest of the next",
     {{"abc\r\n <SMPB> 2", {}}, {"50\r\n", {"log:abc", "range:250"}}},
     {}},
    {"complete lines wait through chunks without a line feed at their end",
     {{"a\nb", {}}, {"\nc\r\n <PPB> 4", {}}, {" step\n", {"log:a", "log:b", "log:c", "pos:4:step"}}},
     {}},
    {"a carriage return alone waits for a line feed", {{"held\r", {}}}, {"log:held"}},
    {"carriage return then line feed", {{"held\r", {}}, {"\n", {"log:held"}}}, {}},
    {"lines before a closing carriage return wait too", {{"a\nb\r", {}}, {"\n", {"log:a", "log:b"}}}, {}},
    {"a line feed alone ends what waits", {{"abc", {}}, {"\n", {"log:abc"}}}, {}},
    {"an empty chunk changes nothing", {{"a\n", {"log:a"}}, {"", {}}, {"b", {}}, {"", {}}}, {"log:b"}},
    {"range 0 hides", {{" <SMPB> 0\r\n", {"range:0"}}}, {}},
    {"range 250", {{" <SMPB> 250\r\n", {"range:250"}}}, {}},
    {"position without caption", {{" <PPB> 7\r\n", {"pos:7:"}}}, {}},
    {"position with caption to the line end",
     {{" <PPB> 3 Сборка матрицы  жесткости\r\n", {"pos:3:Сборка матрицы  жесткости"}}},
     {}},
    {"text before the range mark fails the scan", {{"x <SMPB> 40\n", {"range:0"}}}, {}},
    {"both marks: a range line", {{" <SMPB> 5 <PPB> 2\n", {"range:5"}}}, {}},
    {"blank lines never reach the log", {{"\r\n\r\n\n", {}}, {"a\r\n\r\n\rb\n", {"log:a", "log:b"}}}, {}},
    {"a NUL ends the chunk's text, a line feed behind it does not count",
     {{std::string("ab\0cd\n", 6), {}}, {"e\n", {"log:abe"}}},
     {}},
    {"last line without line feed", {{"one\ntwo", {}}}, {"log:one", "log:two"}},
    {"lines of one chunk in order",
     {{"a\nb\n <SMPB> 2\n <PPB> 1 s\n", {"log:a", "log:b", "range:2", "pos:1:s"}}},
     {}},
};

// After each chunk the whole event list is compared, so an event that comes too early fails at its
// own chunk and not just at the end. Finish() then releases what still waits: "one\ntwo" gives no
// event when fed and two logs at the end.
TEST(SolverOutputParser, ProgressCasesAsChunkSequences)
{
    for (const ChunkCase& c : kChunkCases) {
        TRecordingMonitor monitor;
        TSolverOutputParser parser(monitor);
        Events all;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const ChunkStep& step = c.steps[i];
            parser.Feed(step.chunk.data(), step.chunk.size());
            all.insert(all.end(), step.added.begin(), step.added.end());
            EXPECT_EQ(all, monitor.Events) << c.name << ", after chunk " << i;
        }
        all.insert(all.end(), c.afterFinish.begin(), c.afterFinish.end());
        parser.Finish();
        EXPECT_EQ(all, monitor.Events) << c.name;
        EXPECT_TRUE(parser.Pending().empty()) << c.name;
    }
}

TEST(SolverOutputParser, ALongCaptionIsCutAndAFloodWithoutLineEndsIsBounded)
{
    TRecordingMonitor monitor;
    TSolverOutputParser parser(monitor);
    const std::string caption(200, 'c');
    const std::string line = " <PPB> 1 " + caption + "\n";
    parser.Feed(line.data(), line.size());
    ASSERT_EQ(1u, monitor.Events.size());
    EXPECT_EQ("pos:1:" + caption.substr(0, TSolverOutputParser::MaxCaption), monitor.Events[0]);

    const std::string flood(4096, 'z');
    // 40 chunks of 4096 bytes make 163840 bytes without a line feed. The parser may hand them on
    // in pieces of its choice, so the test sums the lengths: the bound on the pending text must
    // not cost a byte.
    for (int i = 0; i < 40; ++i)
        parser.Feed(flood.data(), flood.size());
    EXPECT_LE(parser.Pending().size(), TSolverOutputParser::MaxPendingLine);
    parser.Finish();
    std::size_t logged = 0;
    for (const std::string& text : monitor.Logs())
        logged += text.size();
    EXPECT_EQ(40u * flood.size(), logged);

    // Complete lines whose chunks never end with a line feed: past the
    // bound they go on, in order, and the unfinished line still waits.
    TRecordingMonitor lines;
    TSolverOutputParser lineParser(lines);
    const std::string more = "\r\nline";
    // Each chunk has six bytes, so this many of them come to about twice the bound, and complete
    // lines have to be released before any chunk ends in a line feed.
    const int count = static_cast<int>(2 * TSolverOutputParser::MaxPendingLine / more.size());
    lineParser.Feed("line", 4);
    for (int i = 1; i < count; ++i)
        lineParser.Feed(more.data(), more.size());
    EXPECT_LE(lineParser.Pending().size(), TSolverOutputParser::MaxPendingLine);
    EXPECT_FALSE(lines.Logs().empty());
    // The text after the last line feed must be kept back whole; the single line feed below then
    // completes it as the last of count lines.
    EXPECT_EQ("line", lineParser.Pending().substr(lineParser.Pending().size() - 4));
    lineParser.Feed("\n", 1);
    EXPECT_EQ(std::vector<std::string>(static_cast<std::size_t>(count), "line"), lines.Logs());
    EXPECT_TRUE(lineParser.Pending().empty());
}

class SolverRunnerTest : public testing::Test {
protected:
    // The script's steps after the program's name.
    unsigned Run(std::vector<std::string> script)
    {
        monitor.KeepRunning = true;
        script.insert(script.begin(), "Tesvik");
        return RunSolverProcess(monitor, KESTRUNE_SCRIPT_CHILD, script);
    }
    TRecordingMonitor monitor;
};

TEST_F(SolverRunnerTest, OutputIsRelayedToTheEndAndTheCodeMapped)
{
    // The doubled backslashes reach the child as two characters each, and the child writes the
    // real line ends. "rest-of" and "-line" are separate writes that must join into one log line,
    // and "tail" is logged at the end though no line feed follows it.
    EXPECT_EQ(1000u, Run({"out:Начало\\r\\n <SMPB> 3\\r\\n <PPB> 1 Шаг\\r\\n", "out:rest-of", "out:-line\\r\\n", "out:tail"}));
    EXPECT_EQ((Events{"log:Начало", "range:3", "pos:1:Шаг", "log:rest-of-line", "log:tail"}), monitor.Events);
    EXPECT_FALSE(IsSolverRunning());
    EXPECT_EQ(1000u, GetSolverExitCode());
    EXPECT_EQ(KESTRUNE_SCRIPT_CHILD, GetSolverProgramName());
}

TEST_F(SolverRunnerTest, EachArgumentArrivesAsItStands)
{
    // Quotes, blanks and shell marks are the bytes of one argument; no text
    // is split or read by a shell on the way.
    const std::string odd = "out:a \"b\" ;$(x) `y` Кириллица\\n";
    // The third step writes an empty line, which is not logged, so three steps give two events.
    EXPECT_EQ(1000u, Run({odd, "out:\"\"\\n", "out:\\n"}));
    EXPECT_EQ((Events{"log:a \"b\" ;$(x) `y` Кириллица", "log:\"\""}), monitor.Events);
}

TEST_F(SolverRunnerTest, WithoutArgumentsTheProgramIsItsOwnFirstArgument)
{
    monitor.KeepRunning = true;
    // With no steps to play, the child ends at once as a success and writes nothing.
    EXPECT_EQ(1000u, RunSolverProcess(monitor, KESTRUNE_SCRIPT_CHILD, {}));
    EXPECT_TRUE(monitor.Events.empty());
}

TEST_F(SolverRunnerTest, ExitStatusesMapThroughTheTableAndAnAbnormalEndIsLogged)
{
    // An exit status keeps only the low eight bits of a code: 1000 is 3 * 256 + 232, so 232 maps
    // back to 1000, and likewise 231 to 999 and 120 to 888. Other statuses stay as they are and
    // count as abnormal, even 0. An end by a signal gives 128 plus its number, so signal 9 gives
    // 137.
    const struct {
        const char* script;
        unsigned code;
        bool abnormal;
    } cases[] = {
        {"exit:232", 1000, false}, {"exit:231", 999, false}, {"exit:120", 888, false},
        {"exit:3", 3, true},       {"exit:0", 0, true},      {"exit:255", 255, true},
        {"crash", 128 + 6, true},  {"kill:9", 128 + 9, true}, {"kill:15", 128 + 15, true},
    };
    for (const auto& c : cases) {
        // One monitor serves all the cases, so the events of the case before must go first.
        monitor.Events.clear();
        EXPECT_EQ(c.code, Run({"out:before\\n", c.script})) << c.script;
        // The child's own output has to come before the line about the abnormal end.
        Events expected{"log:before"};
        if (c.abnormal)
            expected.push_back("log:Процесс завершился аварийно (" + std::to_string(c.code) + ")!");
        EXPECT_EQ(expected, monitor.Events) << c.script;
        EXPECT_EQ(c.abnormal, IsAbnormalSolverEnd(c.code)) << c.script;
        EXPECT_EQ(c.code, GetSolverExitCode()) << c.script;
    }
}

TEST_F(SolverRunnerTest, AFloodArrivesWhole)
{
    // The lines come to about 209 kB, more than the 64 kB that a Linux pipe holds by default.
    EXPECT_EQ(1000u, Run({"flood:20000"}));
    const std::vector<std::string> logs = monitor.Logs();
    ASSERT_EQ(20000u, logs.size());
    EXPECT_EQ("line 0", logs.front());
    EXPECT_EQ("line 19999", logs.back());
}

TEST_F(SolverRunnerTest, ACancelWritesExitOnceAndTheSolverEnds)
{
    // Cleared before the start: the first pass writes "exit".
    monitor.KeepRunning = false;
    // The child leaves "hang" once it has read "exit", then goes on with its next steps. Its own
    // status 231 gives the 999 here, not a kill.
    EXPECT_EQ(999u, RunSolverProcess(monitor, KESTRUNE_SCRIPT_CHILD, {"Tesvik", "hang", "out:got it\\n", "exit:231"}));
    EXPECT_EQ(Events{"log:got it"}, monitor.Events);
}

TEST_F(SolverRunnerTest, AChildThatClosedItsInputIsNoHarmToTheCancel)
{
    monitor.KeepRunning = false;
    // Writing to a pipe that has no reader can raise SIGPIPE, which by default ends the writer,
    // here the test program. The run must instead go on to the child's normal end with all ten
    // lines.
    EXPECT_EQ(1000u, RunSolverProcess(monitor, KESTRUNE_SCRIPT_CHILD, {"Tesvik", "closein", "flood:10"}));
    EXPECT_EQ(10u, monitor.Logs().size());
}

TEST_F(SolverRunnerTest, AKillEndsAHangingSolverWith999)
{
    // The monitor is called while the run is still going on, so the state of a live solver can be
    // checked here and the kill comes from inside the run. The result is 999, not the 137 of a
    // child that was killed by signal 9 on its own.
    monitor.OnLog = [](const char*) {
        EXPECT_TRUE(IsSolverRunning());
        EXPECT_EQ(SolverStillRunning, GetSolverExitCode());
        TerminateSolverProcess();
    };
    EXPECT_EQ(999u, Run({"out:started\\n", "hang"}));
    EXPECT_FALSE(IsSolverRunning());
    TerminateSolverProcess(); // nothing to kill any more
}

TEST_F(SolverRunnerTest, AProgramFolderWithCyrillicLettersIsFound)
{
    // Paths inside the program are CP1251; the file system's are not.
    const std::string folder = testing::TempDir() + "решатели";
    const fs::path onDisk = Cp1251ToUtf8(folder);
    fs::create_directories(onDisk);
    // A link is enough to start the child under this path. create_symlink throws when the name
    // already exists, so the folder is removed at the end for the next run.
    fs::create_symlink(KESTRUNE_SCRIPT_CHILD, onDisk / "Tesvik");
    monitor.KeepRunning = true;
    EXPECT_EQ(1000u, RunSolverProcess(monitor, folder + "/Tesvik", {"Tesvik", "out:готово"}));
    EXPECT_EQ((Events{"log:готово"}), monitor.Events);
    // The name is reported as it was passed in, in CP1251, not in the converted form used on disk.
    EXPECT_EQ(folder + "/Tesvik", GetSolverProgramName());
    fs::remove_all(onDisk);
}

TEST_F(SolverRunnerTest, AStandInReadsADataPathWithQuotesShellMarksAndCyrillicLetters)
{
    const std::string folder = testing::TempDir() + "a \"b\" ;$(x) Кириллица";
    const std::string data = folder + "/проект.dat";
    fs::create_directories(Cp1251ToUtf8(folder));
    std::FILE* file = std::fopen(Cp1251ToUtf8(data).c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fclose(file);
    monitor.KeepRunning = true;
    EXPECT_EQ(1000u, RunSolverProcess(monitor, KESTRUNE_PIPE_STANDIN, {"PipeSolverStandIn", data, "0"}));
    EXPECT_EQ("Расчет завершен", monitor.Logs().back());
    fs::remove_all(Cp1251ToUtf8(folder));
}

TEST_F(SolverRunnerTest, AProgramThatCannotStartLogsItsPathAndGives888)
{
    const std::string missing = "/no/such/folder/Tesvik";
    monitor.KeepRunning = true;
    // A failed start has no child to report a status, so the runner gives 888 itself. It logs the
    // path and then a reason, and leaves the program name empty while the exit code is kept.
    EXPECT_EQ(888u, RunSolverProcess(monitor, missing, {"Tesvik", "x.dat", "0"}));
    const std::vector<std::string> logs = monitor.Logs();
    ASSERT_EQ(2u, logs.size());
    EXPECT_EQ(missing, logs[0]);
    EXPECT_FALSE(logs[1].empty());
    EXPECT_EQ("", GetSolverProgramName());
    EXPECT_EQ(888u, GetSolverExitCode());
}

} // namespace
