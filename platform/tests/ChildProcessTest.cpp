#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ChildProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-child-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        m_Folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    static TChildRunRequest Shell(const std::string& script)
    {
        TChildRunRequest request;
        request.Program = "/bin/sh";
        request.Arguments = {"-c", script};
        return request;
    }
    std::string ReadBack(const char* name) const
    {
        std::ifstream in(m_Folder + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_Folder;
};

// Gone within two seconds, or a zombie waiting for its new parent.
bool ProcessEnds(const std::string& pid)
{
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(std::stoi(pid)) + "/stat");
        std::string text;
        std::getline(stat, text);
        const std::size_t close = text.rfind(')');
        if (!stat.good() || text.empty() || (close != std::string::npos && text.substr(close + 2, 1) == "Z"))
            return true;
        ::usleep(10000);
    }
    return false;
}

} // namespace

TEST_F(ChildProcessTest, ReportsTheExitStatus)
{
    for (int code : {0, 1, 3, 255}) {
        const TChildRunResult result = RunChildProcess(Shell("exit " + std::to_string(code)));
        EXPECT_EQ(TChildOutcome::Exited, result.Outcome);
        EXPECT_EQ(code, result.ExitCode);
    }
}

TEST_F(ChildProcessTest, ArgumentsArriveUnchangedWithoutAShell)
{
    // Quotes, blanks, a ';' and a '$' would all mean something to a shell.
    const std::string tricky = "a \"b\" $HOME;touch x 'c'";
    TChildRunRequest request = Shell("printf '%s|%s' \"$0\" \"$1\" > out.txt");
    request.Arguments.push_back("name zero");
    request.Arguments.push_back(tricky);
    request.WorkingFolder = m_Folder;
    const TChildRunResult result = RunChildProcess(request);
    ASSERT_EQ(TChildOutcome::Exited, result.Outcome);
    EXPECT_EQ(0, result.ExitCode);
    EXPECT_EQ("name zero|" + tricky, ReadBack("out.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/x"));
}

TEST_F(ChildProcessTest, RunsInTheGivenFolder)
{
    TChildRunRequest request = Shell("pwd -P > where.txt");
    request.WorkingFolder = m_Folder;
    ASSERT_EQ(TChildOutcome::Exited, RunChildProcess(request).Outcome);
    EXPECT_EQ(std::filesystem::canonical(m_Folder).string() + "\n", ReadBack("where.txt"));
}

TEST_F(ChildProcessTest, AProgramThatCannotStartIsReportedWithItsError)
{
    struct Case {
        std::string program;
        std::string folder;
        int error;
    } cases[] = {
        {m_Folder + "/missing", "", ENOENT},
        {"/bin/sh", m_Folder + "/no-such-folder", ENOENT},
        {m_Folder, "", EACCES}, // a folder is no program
    };
    for (const Case& c : cases) {
        TChildRunRequest request;
        request.Program = c.program;
        request.WorkingFolder = c.folder;
        const TChildRunResult result = RunChildProcess(request);
        EXPECT_EQ(TChildOutcome::NotStarted, result.Outcome) << c.program;
        EXPECT_EQ(c.error, result.Error) << c.program;
    }
}

TEST_F(ChildProcessTest, AProgramPastItsTimeLimitIsKilled)
{
    TChildRunRequest request;
    request.Program = "/bin/sleep";
    request.Arguments = {"30"};
    request.TimeLimitMs = 200;
    const auto start = std::chrono::steady_clock::now();
    const TChildRunResult result = RunChildProcess(request);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(TChildOutcome::TimedOut, result.Outcome);
    EXPECT_LT(took, std::chrono::seconds(10));

    // A quick program under a limit ends normally.
    request = Shell("exit 7");
    request.TimeLimitMs = 10000;
    const TChildRunResult quick = RunChildProcess(request);
    EXPECT_EQ(TChildOutcome::Exited, quick.Outcome);
    EXPECT_EQ(7, quick.ExitCode);
}

TEST_F(ChildProcessTest, AKillAtTheTimeLimitTakesWhatTheProgramStarted)
{
    TChildRunRequest request = Shell("sleep 30 & echo $! > pid.txt; wait");
    request.WorkingFolder = m_Folder;
    request.TimeLimitMs = 300;
    EXPECT_EQ(TChildOutcome::TimedOut, RunChildProcess(request).Outcome);
    const std::string pid = ReadBack("pid.txt");
    ASSERT_FALSE(pid.empty());
    EXPECT_TRUE(ProcessEnds(pid));
}

TEST_F(ChildProcessTest, ASignalThatEndsTheProgramIsReported)
{
    const TChildRunResult result = RunChildProcess(Shell("kill -9 $$"));
    EXPECT_EQ(TChildOutcome::Signalled, result.Outcome);
    EXPECT_EQ(9, result.Signal);
}

TEST_F(ChildProcessTest, TheChildInheritsNoOtherDescriptorAndNoInput)
{
    const std::string path = m_Folder + "/open.txt";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600); // deliberately inheritable
    ASSERT_GE(fd, 3);
    const std::string script = "test -e /proc/self/fd/" + std::to_string(fd) + " && exit 1; read line && exit 2; exit 0";
    const TChildRunResult result = RunChildProcess(Shell(script));
    ::close(fd);
    EXPECT_EQ(TChildOutcome::Exited, result.Outcome);
    EXPECT_EQ(0, result.ExitCode);
}

TEST(ProgramFileFolder, NamesTheFolderOfTheRunningBinary)
{
    const std::string folder = GetProgramFileFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ('/', folder.back());
    EXPECT_TRUE(std::filesystem::exists(folder + "platform_tests"));
}


namespace {
// Records the wait and asks to stop from the step given on (0: never), once
// Ready says so.
class TRecordingWaitPort : public TChildWaitPort {
public:
    explicit TRecordingWaitPort(int stopAt, std::function<bool()> ready = {}) : StopAt(stopAt), Ready(std::move(ready)) {}
    void BeginChildWait(const std::string& caption) override { Calls.push_back("begin " + caption); }
    bool ChildWaitStep(int ms) override
    {
        ++Steps;
        ::usleep(static_cast<useconds_t>(ms) * 1000);
        return StopAt > 0 && Steps >= StopAt && (!Ready || Ready());
    }
    void EndChildWait() override { Calls.push_back("end"); }

    int StopAt;
    std::function<bool()> Ready;
    int Steps = 0;
    std::vector<std::string> Calls;
};

struct TWaitPortScope {
    explicit TWaitPortScope(TChildWaitPort* port) { SetChildWaitPort(port); }
    ~TWaitPortScope() { SetChildWaitPort(nullptr); }
};
} // namespace

TEST_F(ChildProcessTest, AShownWaitKeepsTheInterfaceAliveAndAStopKillsTheGroup)
{
    // Without a port it is the blocking wait, and no limit applies.
    TChildRunRequest request = Shell("sleep 0.3; exit 4");
    request.TimeLimitMs = 50;
    TChildRunResult result = RunChildProcessShown(request, "x");
    EXPECT_EQ(TChildOutcome::Exited, result.Outcome);
    EXPECT_EQ(4, result.ExitCode);

    // A program that ends by itself: the interface ran meanwhile, nothing was stopped.
    TRecordingWaitPort patient(0);
    {
        TWaitPortScope scope(&patient);
        result = RunChildProcessShown(request, "Программа");
    }
    EXPECT_EQ(TChildOutcome::Exited, result.Outcome);
    EXPECT_EQ(4, result.ExitCode);
    EXPECT_GE(patient.Steps, 3);
    EXPECT_EQ((std::vector<std::string>{"begin Программа", "end"}), patient.Calls);

    // A stop at the third step: the program and what it started are gone.
    TRecordingWaitPort impatient(3, [this] { return !ReadBack("pid.txt").empty(); });
    request = Shell("sleep 30 & echo $! > pid.txt; wait");
    request.WorkingFolder = m_Folder;
    const auto start = std::chrono::steady_clock::now();
    {
        TWaitPortScope scope(&impatient);
        result = RunChildProcessShown(request, "c");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(TChildOutcome::Stopped, result.Outcome);
    EXPECT_GE(impatient.Steps, 3);
    EXPECT_EQ((std::vector<std::string>{"begin c", "end"}), impatient.Calls);
    const std::string pid = ReadBack("pid.txt");
    ASSERT_FALSE(pid.empty());
    EXPECT_TRUE(ProcessEnds(pid));
}
