// The update check: the server's reply as bytes through the parser and the
// check's answer, and the transport against local sockets only.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QCoreApplication>

#include "Cp1251Assert.h"
#include "RecordingDialogs.h"
#include "SettingsStore.h"
#include "UpdateCheck.h"
#include "UpdateReply.h"
#include "UpdateSettings.h"

namespace {
class TRecordingUpdatePort : public TUpdateCheckPort {
public:
    void ShowBalloon(const std::string& text, const std::string& title, int icon) override
    {
        Shown.push_back("balloon " + title + " " + std::to_string(icon) + ": " + text);
    }
    bool AskYesNo(const std::string& text) override
    {
        Shown.push_back("ask: " + text);
        return Yes;
    }
    void Inform(const std::string& text) override { Shown.push_back("inform: " + text); }
    void OpenDownloadPage() override { Shown.push_back("open page"); }

    bool Yes = true;
    std::vector<std::string> Shown;
};

struct TReplyCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Automatic; // CP1251
    std::vector<std::string> Manual;
};

const std::string Bom = "\xEF\xBB\xBF";
const std::string LongDate(80, '1');

std::vector<TReplyCase> ReplyCases()
{
    const std::string newer = "Доступно обновление: Релиз 202505-p20251004 от 01.12.2025.\nПерейти на сайт kestrune.example "
                              "для скачивания нового релиза?";
    return {
        {"same release", "Version=202505-p20251003 Data=03.10.2025", {}, {"inform: Обновление не требуется!"}},
        {"newer by patch", "Version=202505-p20251004 Data=01.12.2025\r\n",
         {"balloon КЕСТРУН 1: Доступно обновление: релиз 202505-p20251004 от 01.12.2025."},
         {"ask: " + newer, "open page"}},
        {"newer by release", "Version=202506-p1 Data=2026\nMsg='Новое'",
         {"balloon КЕСТРУН 1: Доступно обновление: релиз 202506-p1 от 2026.\nНовое"},
         {"ask: Доступно обновление: Релиз 202506-p1 от 2026.\nПерейти на сайт kestrune.example для скачивания "
          "нового релиза?",
          "open page"}},
        {"older with a big patch", "Version=202504-p99999999 Data=x", {}, {"inform: Обновление не требуется!"}},
        {"message of a reply not newer", "Version=202505-p1 Data=d\nMsg='Сервер на обслуживании'",
         {"balloon КЕСТРУН 1: Сервер на обслуживании"}, {"inform: Обновление не требуется!"}},
        {"byte-order mark and a Cyrillic message", Bom + "Version=202505-p2 Data=d\nMsg='" +
                                                       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82'",
         {"balloon КЕСТРУН 1: Привет"}, {"inform: Обновление не требуется!"}},
        {"empty reply", "", {}, {}},
        {"error page", "<html><body>404 Not Found</body></html>", {}, {}},
        {"no patch", "Version=202506 Data=d", {}, {}},
        {"no date", "Version=202506-p1", {}, {}},
        {"empty date", "Version=202506-p1 Data= ", {}, {}},
        {"overlong date", "Version=202506-p1 Data=" + LongDate, {}, {}},
        {"release beyond 32 bits", "Version=99999999999-p1 Data=d", {}, {}},
        {"text before the version", " Version=202506-p1 Data=d", {}, {}},
    };
}

void SetAnswer(TRecordingUpdatePort& port, bool yes)
{
    port.Yes = yes;
}
} // namespace

TEST(UpdateReply, CasesThroughTheAutomaticAndTheManualCheck)
{
    for (const TReplyCase& entry : ReplyCases()) {
        SCOPED_TRACE(entry.Name);
        TRecordingUpdatePort automatic;
        ShowUpdateCheckResult(true, entry.Bytes, "kestrune.example", automatic);
        ASSERT_EQ(entry.Automatic.size(), automatic.Shown.size());
        for (size_t i = 0; i < entry.Automatic.size(); ++i)
            EXPECT_TEXT_EQ(entry.Automatic[i], automatic.Shown[i]);
        TRecordingUpdatePort manual;
        ShowUpdateCheckResult(false, entry.Bytes, "kestrune.example", manual);
        ASSERT_EQ(entry.Manual.size(), manual.Shown.size());
        for (size_t i = 0; i < entry.Manual.size(); ++i)
            EXPECT_TEXT_EQ(entry.Manual[i], manual.Shown[i]);
    }
}

TEST(UpdateReply, BoundsOfTheReplyTheDateAndTheBalloon)
{
    TUpdateReply reply;
    const std::string longestDate(UpdateDateLimit, '7');
    ASSERT_TRUE(ParseUpdateReply("Version=202506-p1 Data=" + longestDate, reply));
    EXPECT_EQ(longestDate, reply.Date);

    // Only one read of 1023 bytes counts: a message past it is cut there.
    const std::string head = "Version=202505-p1 Data=d\nMsg='";
    const std::string bytes = head + std::string(2000, 'm') + "'";
    ASSERT_TRUE(ParseUpdateReply(bytes, reply));
    EXPECT_EQ(UpdateReplyLimit - head.size(), reply.Message.size());

    // The balloon of a newer release with a long message stays within its buffer.
    reply.Release = 202600;
    EXPECT_EQ(UpdateTextLimit, AutomaticUpdateText(reply).size());

    // A zero byte ends the reply.
    EXPECT_FALSE(ParseUpdateReply(std::string("Version=202506-p1 Data=\0d", 25), reply));
}

TEST(UpdateReply, NoIsNotFollowedByThePage)
{
    TRecordingUpdatePort port;
    SetAnswer(port, false);
    ShowUpdateCheckResult(false, "Version=202506-p1 Data=d", "h", port);
    ASSERT_EQ(1u, port.Shown.size());
    EXPECT_EQ(0u, port.Shown[0].rfind("ask: ", 0));
}

TEST(UpdateSettings, SectionUpdateEmptyByDefaultAndReadBack)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("settings.ini")).toStdString();
    ResetUpdateSettings();
    EXPECT_TRUE(UpdateServer.empty());
    EXPECT_TRUE(UpdateDownloadPage.empty());
    UpdateServer = "https://kestrune.example/files";
    UpdateDownloadPage = "https://kestrune.example/download.html";
    {
        TSettingsStore store(path);
        SaveUpdateSettings(store);
    }
    ResetUpdateSettings();
    const TSettingsStore store(path);
    LoadUpdateSettings(store);
    EXPECT_EQ("https://kestrune.example/files", UpdateServer);
    EXPECT_EQ("https://kestrune.example/download.html", UpdateDownloadPage);
    ResetUpdateSettings();
}

TEST(UpdateTransport, AddressesGiveTheVersionFileOnlyOverHttps)
{
    EXPECT_FALSE(UpdateReplyUrl("").isValid());
    EXPECT_FALSE(UpdateReplyUrl("   ").isValid());
    EXPECT_FALSE(UpdateReplyUrl("http://kestrune.example").isValid());
    EXPECT_FALSE(UpdateReplyUrl("ftp://kestrune.example").isValid());
    EXPECT_FALSE(UpdateReplyUrl("file:///etc/passwd").isValid());
    EXPECT_EQ(QStringLiteral("https://kestrune.example/download/version.ini"),
              UpdateReplyUrl("kestrune.example").toString());
    EXPECT_EQ(QStringLiteral("https://kestrune.example:8443/site/download/version.ini"),
              UpdateReplyUrl("https://kestrune.example:8443/site").toString());
}

TEST(UpdateTransport, NoAddressAndHttpSendNothing)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QNetworkAccessManager manager;
    EXPECT_EQ(nullptr, RequestUpdateReply(manager, "", 1000));
    const std::string plain = "http://127.0.0.1:" + std::to_string(server.serverPort());
    EXPECT_EQ(nullptr, RequestUpdateReply(manager, plain, 1000));

    // The manual check with either address shows nothing and never connects.
    TRecordingDialogs dialogs;
    for (const std::string& address : {std::string(), plain}) {
        UpdateServer = address;
        CheckForUpdates(nullptr);
        EXPECT_EQ(nullptr, StartAutomaticUpdateCheck());
    }
    ResetUpdateSettings();
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_TRUE(dialogs.Balloons.empty());
    EXPECT_FALSE(server.waitForNewConnection(0));
}

TEST(UpdateTransport, ServerThatNeverAnswersEndsInTheTimeout)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> accepted;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            accepted.push_back(socket); // held open, silent
    });
    QNetworkAccessManager manager;
    const std::string address = "https://127.0.0.1:" + std::to_string(server.serverPort());
    QNetworkReply* reply = RequestUpdateReply(manager, address, 300);
    ASSERT_NE(nullptr, reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(accepted.empty());
    EXPECT_NE(QNetworkReply::NoError, reply->error());
    EXPECT_EQ(std::string(), ReadUpdateReply(reply));

    // The manual check against it stays silent.
    TRecordingDialogs dialogs;
    const int timeout = UpdateCheckTimeoutMs;
    UpdateCheckTimeoutMs = 300;
    UpdateServer = address;
    CheckForUpdates(nullptr);
    UpdateCheckTimeoutMs = timeout;
    ResetUpdateSettings();
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST(UpdateTransport, TheAutomaticCheckUnderWayIsDroppedAtTheEnd)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    TRecordingDialogs dialogs;
    const int timeout = UpdateCheckTimeoutMs;
    // Far longer than the test: only the stop can end the request.
    UpdateCheckTimeoutMs = 600000;
    UpdateServer = "https://127.0.0.1:" + std::to_string(server.serverPort());
    QThread* thread = StartAutomaticUpdateCheck();
    ASSERT_NE(nullptr, thread);
    ASSERT_TRUE(server.waitForNewConnection(20000));
    QTcpSocket* socket = server.nextPendingConnection();
    ASSERT_NE(nullptr, socket);
    StopUpdateCheck(thread);
    UpdateCheckTimeoutMs = timeout;
    ResetUpdateSettings();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.Balloons.empty());
    EXPECT_TRUE(dialogs.Messages.empty());
}
