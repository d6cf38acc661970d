// Files dropped on the main window and commands of a second start: the
// command parser, the drop rules and the local channel, in process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QLocalSocket>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <atomic>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "DdeCommand.h"
#include "EditionSettings.h"
#include "FileArrival.h"
#include "InstanceChannel.h"
#include "Kestrune.h"
#include "MainArrival.h"
#include "MainForm.h"
#include "NetworkModule.h"
#include "PipelineDoc.h"
#include "RecordingDialogs.h"

namespace {
// Writes down each call as a short text in the order it came, so a test can compare the whole
// sequence at once, including calls that should not have happened.
class TRecordingArrival : public TFileArrivalPort {
public:
    bool CanCloseDocument() override
    {
        Calls.push_back("can close");
        return MayClose;
    }
    void ImportPcfGroup(const std::vector<std::string>& names) override
    {
        std::string call = "import";
        for (const std::string& name : names)
            call += " " + name;
        Calls.push_back(call);
    }
    void OpenFile(const std::string& path) override { Calls.push_back("open " + path); }
    void BringToFront() override { Calls.push_back("front"); }
    void RefreshAfterDrop() override { Calls.push_back("refresh drop"); }
    void RefreshAfterOpen() override { Calls.push_back("refresh open"); }

    // The answer to the question whether the document may be closed; false plays a user who
    // refuses.
    bool MayClose = true;
    std::vector<std::string> Calls;
};

// Runs the loop until the condition holds; a guard ends a run that would hang.
template <typename Condition>
bool RunUntil(Condition condition)
{
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { expired = true; });
    guard.start(20000);
    // The loop sleeps until an event arrives and looks at the condition only after one. A
    // condition changed from another thread therefore needs an event to go with it, or it is
    // noticed only when the 20-second guard fires.
    while (!condition() && !expired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The condition is asked once more, so a run ended by the guard answers false unless the
    // condition came true at the last moment.
    return condition();
}
} // namespace

TEST(DdeCommand, TheCommandsAndTheirLengthRules)
{
    struct Case {
        std::string Text;
        TDdeCommandKind Kind;
        std::string Path;
    };
    // The opening takes 7 characters and the closing 3, so this path makes a command of exactly
    // DdeCommandLimit characters, the longest that must still be read whole. Two more characters
    // push the closing past the limit.
    const std::string longPath(DdeCommandLimit - 10, 'p');
    // A command needs its exact opening and its own closing: in [open(")] a single quote cannot
    // serve as both. Print commands are recognised but carry no path. The last entry gives its
    // length, 14, because the zero byte inside it would otherwise end the string early.
    const Case cases[] = {
        {"[open(\"/home/u/Мои проекты/a b.kep\")]", TDdeCommandKind::Open, "/home/u/Мои проекты/a b.kep"},
        {"[open(\"x\")]", TDdeCommandKind::Open, "x"},
        {"[open(\"\")]", TDdeCommandKind::Ignored, ""},
        {"[open(\"", TDdeCommandKind::Ignored, ""},
        {"[open(\")]", TDdeCommandKind::Ignored, ""},
        {"[open(\"/a.kep\"", TDdeCommandKind::Ignored, ""},
        {"[open(\"/a.kep)]", TDdeCommandKind::Ignored, ""},
        {"[OPEN(\"/a.kep\")]", TDdeCommandKind::Ignored, ""},
        {" [open(\"/a.kep\")]", TDdeCommandKind::Ignored, ""},
        {"[print(\"/a.kep\")]", TDdeCommandKind::Print, ""},
        {"[printto(\"/a.kep\",\"p\")]", TDdeCommandKind::PrintTo, ""},
        {"", TDdeCommandKind::Ignored, ""},
        {"[open(\"" + longPath + "\")]", TDdeCommandKind::Open, longPath},
        // Past the buffer the closing is cut off.
        {"[open(\"" + longPath + "pp\")]", TDdeCommandKind::Ignored, ""},
        {std::string("[open(\"/a\0b\")]", 14), TDdeCommandKind::Ignored, ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Text);
        const TDdeCommand command = ParseDdeCommand(entry.Text);
        EXPECT_EQ(entry.Kind, command.Kind);
        EXPECT_EQ(entry.Path, command.Path);
    }
    EXPECT_EQ("[open(\"/a b\")]", DdeOpenCommand("/a b"));
}

TEST(FileArrival, DropsImportAPcfGroupOrOpenTheLastFile)
{
    // A path of over 400 characters has to reach the port uncut.
    const std::string longName = "/d/" + std::string(400, 'n') + ".kep";
    struct Case {
        std::vector<std::string> Names;
        bool MayClose;
        std::vector<std::string> Calls;
    };
    // A group is imported only if all the names end in .pcf, in either case; a single other file
    // makes the last name the one to open. A .pcf folder inside the path does not count. A refused
    // close still refreshes the window, while an empty drop makes no calls at all.
    const Case cases[] = {
        {{"/d/A.PCF", "/d/b.Pcf", "/d/c.pcf"}, true, {"can close", "import /d/A.PCF /d/b.Pcf /d/c.pcf", "refresh drop"}},
        {{"/d/a.pcf", "/d/b.dat"}, true, {"can close", "open /d/b.dat", "refresh drop"}},
        {{"/d/a.kep", "/d/b.kep"}, true, {"can close", "open /d/b.kep", "refresh drop"}},
        {{"/d/x.pcf/b"}, true, {"can close", "open /d/x.pcf/b", "refresh drop"}},
        {{longName}, true, {"can close", "open " + longName, "refresh drop"}},
        {{"/d/a.kep"}, false, {"can close", "refresh drop"}},
        {{}, true, {}},
    };
    for (const Case& entry : cases) {
        TRecordingArrival port;
        port.MayClose = entry.MayClose;
        OnDropFiles(entry.Names, port);
        EXPECT_EQ(entry.Calls, port.Calls);
    }
}

TEST(FileArrival, AnOpenCommandComesToTheFrontAndOpensThePathExactly)
{
    // The channel's bytes are UTF-8; the document takes CP1251.
    const std::vector<std::string> opened = {"front", "can close", "open /home/u/Мои проекты/a b.kep", "refresh open"};
    TRecordingArrival utf8;
    // The literal is taken as CP1251 and turned into UTF-8 for the command, so the path matches
    // the expected call only if the handler converts it back.
    OnDdeExecute(Cp1251ToUtf8("[open(\"/home/u/Мои проекты/a b.kep\")]"), utf8);
    EXPECT_EQ(opened, utf8.Calls);

    TRecordingArrival refused;
    refused.MayClose = false;
    OnDdeExecute("[open(\"/a.kep\")]", refused);
    // The window comes to the front before the question is asked. After a refusal there is no
    // refresh, unlike with a dropped file.
    EXPECT_EQ((std::vector<std::string>{"front", "can close"}), refused.Calls);

    // Commands that open nothing must not even raise the window, so the list of calls stays empty.
    for (const char* ignored : {"[print(\"/a.kep\")]", "[printto(\"/a.kep\")]", "[open(\")]", "rubbish"}) {
        TRecordingArrival quiet;
        OnDdeExecute(ignored, quiet);
        EXPECT_TRUE(quiet.Calls.empty()) << ignored;
    }
}

TEST(FileArrival, TheDdeSwitchIsTakenOffTheCommandLine)
{
    std::vector<std::string> arguments = {"kestrune", "--dde", "/d/a.kep"};
    std::string file;
    ASSERT_TRUE(TakeDdeSwitch(arguments, file));
    // The switch disappears from the arguments while the file stays, so the program can still open
    // it by itself.
    EXPECT_EQ("/d/a.kep", file);
    EXPECT_EQ((std::vector<std::string>{"kestrune", "/d/a.kep"}), arguments);

    arguments = {"kestrune", "rel.kep", "--dde"};
    ASSERT_TRUE(TakeDdeSwitch(arguments, file));
    // The file is the argument after the switch. With the switch last there is none, so the path
    // left from the previous call has to be cleared, and rel.kep remains an ordinary argument.
    EXPECT_TRUE(file.empty());
    EXPECT_EQ((std::vector<std::string>{"kestrune", "rel.kep"}), arguments);

    arguments = {"kestrune", "--dde", "rel.kep"};
    ASSERT_TRUE(TakeDdeSwitch(arguments, file));
    // A relative name is made absolute against this process's folder, because the running program
    // that receives it may have another.
    EXPECT_EQ((std::filesystem::current_path() / "rel.kep").string(), file);

    arguments = {"kestrune", "/d/a.kep"};
    // Without the switch the answer is false and the arguments stay as they were.
    EXPECT_FALSE(TakeDdeSwitch(arguments, file));
    EXPECT_EQ(2u, arguments.size());
}

TEST(InstanceChannel, CommandsOfASecondStartReachTheFirst)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("channel"));
    std::vector<std::string> received;
    TInstanceChannel channel([&](std::string_view command) { received.emplace_back(command); });
    ASSERT_TRUE(channel.Listen(name));
    // Open to this user only.
    const auto permissions = std::filesystem::status(name.toStdString()).permissions();
    EXPECT_EQ(std::filesystem::perms::none, permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all));

    // A second channel on the same socket finds the first one listening.
    TInstanceChannel second([](std::string_view) {});
    EXPECT_FALSE(second.Listen(name));

    const std::string tooLong = "[open(\"" + std::string(DdeCommandLimit, 'x') + "\")]";
    std::vector<bool> sent;
    // Sending waits for the receiver's answer, and the receiver works in this thread's event loop.
    // Sending from here would block the loop it waits for, hence the second thread.
    std::thread client([&] {
        for (const std::string& command : {std::string("[open(\"/d/a b.kep\")]"), std::string("[open(\")]"),
                                           std::string("[print(\"x\")]"), tooLong})
            sent.push_back(SendToRunningInstance(name, command, 10000));
    });
    // Four commands are sent but three awaited: the last is longer than the limit and is refused
    // by the sender, so it does not arrive.
    const bool all = RunUntil([&] { return received.size() == 3; });
    client.join();
    // The check stands after join on purpose; leaving the test with a thread still joinable would
    // end the whole program.
    ASSERT_TRUE(all);
    // Malformed and print commands count as sent too. The answer confirms that the bytes were
    // received, not that they made sense.
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), sent);
    EXPECT_EQ((std::vector<std::string>{"[open(\"/d/a b.kep\")]", "[open(\")]", "[print(\"x\")]"}), received);

    // A client that floods without a zero byte is cut at the buffer and acknowledged.
    std::thread flood([&] {
        // The socket is created inside the thread that uses it, as Qt requires, and is closed
        // there too.
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(10000)) {
            socket.write(QByteArray(4096, 'z'));
            socket.waitForBytesWritten(10000);
            // Waits for the acknowledgement, so the connection stays open until the receiver has
            // dealt with the bytes.
            socket.waitForReadyRead(10000);
        }
    });
    const bool cut = RunUntil([&] { return received.size() == 4; });
    flood.join();
    ASSERT_TRUE(cut);
    // Of the 4096 bytes, one more than the limit is passed on. That is enough to show that the
    // command was too long, and the parser ignores it.
    EXPECT_EQ(DdeCommandLimit + 1, received[3].size());
    EXPECT_EQ(TDdeCommandKind::Ignored, ParseDdeCommand(received[3]).Kind);

    // With nobody listening a --dde start goes on by itself with the file.
    const QString none = folder.filePath(QStringLiteral("none"));
    std::vector<std::string> arguments = {"kestrune", "--dde", "/d/a.kep"};
    // The switch is gone even though nobody took the command over, so the start that goes on sees
    // only the program name and the file.
    EXPECT_FALSE(HandOverToRunningInstance(arguments, none));
    EXPECT_EQ((std::vector<std::string>{"kestrune", "/d/a.kep"}), arguments);
}

// Starts a real main window on an empty document with a temporary configuration folder, and
// connects the arrival handling to it. Tests then bring in a file by drop or by channel and look
// at the document.
class MainArrivalTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // Has to be set before the window starts, so that settings are read from and written to
        // the temporary folder and not the user's own.
        setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
        document = std::make_unique<TPipelineDoc>();
        form.reset(StartMainWindow(*document, {"kestrune"}, false));
        arrival = new TMainFileArrival(*form);
    }
    void TearDown() override
    {
        // The window goes before the document it works on. The current document is then cleared,
        // because the program would otherwise keep pointing at a destroyed one, and the edition
        // settings are put back for the next test.
        form.reset();
        document.reset();
        SetCurrentDocument(nullptr);
        ResetEditionSettings();
        unsetenv("XDG_CONFIG_HOME");
    }
    // The example copied into a folder of the test's: opening writes its listing beside it.
    std::string Example()
    {
        const std::string copy = config.filePath(QStringLiteral("example.kep")).toStdString();
        // Copied only once, so the function may be called several times within a test.
        if (!std::filesystem::exists(copy))
            std::filesystem::copy_file(KESTRUNE_EXAMPLE_FILE, copy);
        return copy;
    }
    QTemporaryDir config;
    TRecordingDialogs dialogs;
    std::unique_ptr<TPipelineDoc> document;
    std::unique_ptr<TMainForm> form;
    TMainFileArrival* arrival = nullptr;
};

TEST_F(MainArrivalTest, AFileDroppedOnTheWindowIsOpened)
{
    EXPECT_TRUE(form->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Example()))});
    // As a drag delivers them: the enter makes the window the drop's target.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the window has handled the event, so acceptance can be checked on
    // the next line.
    QCoreApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ("example", document->GetName());
}

TEST_F(MainArrivalTest, ASecondStartsCommandOpensTheFileInTheFirst)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("channel"));
    ASSERT_TRUE(arrival->ListenForInstances(name));
    std::vector<std::string> arguments = {"kestrune", "--dde", Example()};
    bool handed = false;
    // The hand-over waits for an answer from this thread's event loop, so it runs beside it. The
    // arguments and the result are not touched here until join.
    std::thread second([&] { handed = HandOverToRunningInstance(arguments, name); });
    const bool opened = RunUntil([&] { return document->GetName() == "example"; });
    second.join();
    EXPECT_TRUE(handed);
    EXPECT_TRUE(opened);
    // Opening must go through without a message box, which a second start would have nobody to
    // answer.
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST(InstanceChannel, ASocketOfAnotherUserIsNeitherTakenNorTalkedTo)
{
    // Only root may give a file to another user, so the test is skipped for everyone else.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to give a file to another user";
    QTemporaryDir folder;
    // A stale name of another user's is not taken over.
    const QString stale = folder.filePath(QStringLiteral("stale"));
    std::ofstream(stale.toStdString()) << "x";
    ASSERT_EQ(0, ::chown(QFile::encodeName(stale).constData(), 65534, 65534));
    TInstanceChannel mine([](std::string_view) {});
    EXPECT_FALSE(mine.Listen(stale));

    // Nor is a command handed to a listening socket of his.
    const QString name = folder.filePath(QStringLiteral("channel"));
    std::vector<std::string> received;
    TInstanceChannel other([&](std::string_view command) { received.emplace_back(command); });
    ASSERT_TRUE(other.Listen(name));
    // The owner is changed after listening has begun, so the socket is live and would answer;
    // ownership is the only thing that can stop the sender.
    ASSERT_EQ(0, ::chown(QFile::encodeName(name).constData(), 65534, 65534));
    // This flag is read here while the thread may be writing it, so it is atomic. The plain sent
    // is read only after join, and it starts as true so that the expected false must come from the
    // call.
    std::atomic<bool> finished = false;
    bool sent = true;
    std::thread client([&] {
        sent = SendToRunningInstance(name, "[open(\"/d/a.kep\")]", 5000);
        finished = true;
        // Nothing else need happen in this thread, so an empty call is posted to wake the waiting
        // loop. It comes after the flag is set; otherwise the loop could look too early and go
        // back to sleep.
        QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
    });
    RunUntil([&] { return finished.load(); });
    client.join();
    // Handles events still waiting, so a command that had slipped through would show up in
    // received before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(sent);
    EXPECT_TRUE(received.empty());
}

// The program opens the network module from a folder; from one without it,
// it says so in a message box.
TEST(InstanceChannel, TheNetworkModuleOpensFromItsFolderOrIsSaidToBeMissing)
{
    TRecordingDialogs dialogs;
    TNetworkModule* module = OpenNetworkModule(KESTRUNE_NETWORK_MODULE_FOLDER);
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(module, GetNetworkModule());
    EXPECT_EQ(module, OpenedNetworkModule());
    EXPECT_TRUE(dialogs.Messages.empty());

    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("kestrune_no_network_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // Two cases must fail alike: an existing folder without the module, and no folder name at all.
    // The messages are cleared for each, so the count of one holds per attempt.
    for (const std::string& folder : {empty.string() + "/", std::string()}) {
        dialogs.Messages.clear();
        EXPECT_EQ(nullptr, OpenNetworkModule(folder)) << folder;
        ASSERT_EQ(1u, dialogs.Messages.size()) << folder;
        EXPECT_NE(std::string::npos, dialogs.Messages[0].text.find("Не найден сетевой модуль")) << folder;
        EXPECT_NE(std::string::npos, dialogs.Messages[0].text.find("libkestrune_network.so")) << folder;
    }
    std::filesystem::remove_all(empty);
}
