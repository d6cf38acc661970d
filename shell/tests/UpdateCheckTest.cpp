// The update check: the server's reply as bytes through the parser and the
// check's answer, the notices of a failed manual check, and the transport
// against local sockets only.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "Cp1251Assert.h"
#include "RecordingDialogs.h"
#include "SettingsStore.h"
#include "UpdateCheck.h"
#include "UpdateReply.h"
#include "UpdateSettings.h"

namespace {
// Drives the update check from both ends: canned replies and failures go through
// ShowUpdateCheckResult into a port that records, and real requests go to QTcpServer listeners on
// the local host. The recording port turns what the check shows or asks into one prefixed string,
// in call order, so a test compares the whole sequence and not just single texts. The transport
// tests that run the complete check read TRecordingDialogs instead. UpdateServer,
// UpdateDownloadPage and UpdateCheckTimeoutMs are globals shared by the tests, so a test that
// changes them has to put them back.
class TRecordingUpdatePort : public TUpdateCheckPort {
public:
    // Title and icon become part of the record, so a wrong one fails the text comparison too:
    // title КЕСТРУН with icon 1 starts the string with "balloon КЕСТРУН 1: ".
    void ShowBalloon(const std::string& text, const std::string& title, int icon) override
    {
        Shown.push_back("balloon " + title + " " + std::to_string(icon) + ": " + text);
    }
    // The question is recorded before the answer is given, so a page opened on a yes stands after
    // it in Shown.
    bool AskYesNo(const std::string& text) override
    {
        Shown.push_back("ask: " + text);
        return Yes;
    }
    void Inform(const std::string& text) override { Shown.push_back("inform: " + text); }
    void Warn(const std::string& text) override { Shown.push_back("warn: " + text); }
    void OpenDownloadPage() override { Shown.push_back("open page"); }

    // Yes by default, so the table's newer releases run on to "open page"; the test of a refusal
    // sets it to false.
    bool Yes = true;
    // One list for every kind of call: an extra notice or a changed order shows up as a difference
    // in size or text.
    std::vector<std::string> Shown;
};

// One reply with the calls expected of each mode; an empty list means that the mode must stay
// silent.
struct TReplyCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Automatic; // CP1251
    std::vector<std::string> Manual;
};

// The UTF-8 byte-order mark, which the parser has to skip before it looks for "Version=" at the
// very start.
const std::string Bom = "\xEF\xBB\xBF";
// Eighty digits, more than the parser accepts as a date; the bounds test takes the longest date
// that still passes.
const std::string LongDate(80, '1');

// The expectations rest on 202505-p20251003 counting as up to date. The release decides before the
// patch: 202504-p99999999 is not newer although its patch number is larger. A message is shown by
// the automatic check even when the reply is not newer, while the manual check then says only that
// no update is needed.
std::vector<TReplyCase> ReplyCases()
{
    // Shared by the replies that cannot be parsed: the manual check warns with it and the
    // automatic check shows nothing.
    const std::string unreadable =
        "warn: Не удалось проверить обновления: ответ сервера kestrune.example не содержит сведений о версии.";
    // The manual wording differs from the balloon's: it has a capital letter in "Релиз", ends in a
    // question and leaves out the reply's message.
    const std::string newer = "Доступно обновление: Релиз 202505-p20251004 от 01.12.2025.\nПерейти на сайт kestrune.example "
                              "для скачивания нового релиза?";
    // The date is text up to the end of its line and is not checked as a calendar date: "2026"
    // passes and a trailing "\r\n" is dropped, but a lone blank counts as no date. 99999999999 is
    // refused because it exceeds 4294967295, the largest unsigned 32-bit value.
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
        {"empty reply", "", {}, {unreadable}},
        {"error page", "<html><body>404 Not Found</body></html>", {}, {unreadable}},
        {"no patch", "Version=202506 Data=d", {}, {unreadable}},
        {"no date", "Version=202506-p1", {}, {unreadable}},
        {"empty date", "Version=202506-p1 Data= ", {}, {unreadable}},
        {"overlong date", "Version=202506-p1 Data=" + LongDate, {}, {unreadable}},
        {"release beyond 32 bits", "Version=99999999999-p1 Data=d", {}, {unreadable}},
        {"text before the version", " Version=202506-p1 Data=d", {}, {unreadable}},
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
        // Each mode gets its own port, so the records of one cannot hide or add to those of the
        // other.
        TRecordingUpdatePort automatic;
        ShowUpdateCheckResult(true, entry.Bytes, "kestrune.example", automatic);
        // The sizes must agree before the loop indexes both lists; a mismatch leaves the test
        // here, and the later cases do not run.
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

// Every way the transport comes back empty: the manual check says why in
// its warning, the automatic one shows nothing.
TEST(UpdateReply, FailuresAreSaidByTheManualCheckOnly)
{
    const std::string lead = "Не удалось проверить обновления: ";
    // Text is the warning without the port's "warn: " prefix, which is added at the comparison.
    struct TFailureCase {
        TUpdateFailure Failure;
        int Status;
        std::string Text;
    };
    // Only two rows show a number from the fetch: the 404 comes from Status and the 5 seconds from
    // TimeoutSeconds.
    const TFailureCase cases[] = {
        {TUpdateFailure::NoServer, 0, lead + "не задан адрес сервера обновлений."},
        {TUpdateFailure::BadAddress, 0,
         lead + "адрес сервера обновлений \"kestrune.example\" не годится (нужен адрес https)."},
        {TUpdateFailure::Refused, 0,
         lead + "нет соединения с сервером kestrune.example (сервер не принимает соединений)."},
        {TUpdateFailure::HostNotFound, 0, lead + "нет соединения с сервером kestrune.example (адрес не найден)."},
        {TUpdateFailure::TimedOut, 0, lead + "нет соединения с сервером kestrune.example (нет ответа за 5 с)."},
        {TUpdateFailure::NoConnection, 0, lead + "нет соединения с сервером kestrune.example."},
        {TUpdateFailure::Insecure, 0, lead + "сертификат сервера kestrune.example не прошёл проверку."},
        {TUpdateFailure::ServerError, 404, lead + "сервер kestrune.example ответил ошибкой 404."},
        {TUpdateFailure::Unreadable, 0, lead + "ответ сервера kestrune.example не содержит сведений о версии."},
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The fetch pairs a failure with a reply that would parse as a newer release. If the bytes
        // were read, the manual check would ask its question and the automatic one would show a
        // balloon, and both expectations would fail.
        TUpdateFetch fetch;
        fetch.Failure = c.Failure;
        fetch.Status = c.Status;
        fetch.TimeoutSeconds = 5;
        // Bytes beside a failure are not read: a cut transfer proves nothing.
        fetch.Bytes = "Version=202506-p1 Data=d";
        TRecordingUpdatePort manual;
        ShowUpdateCheckResult(false, fetch, "kestrune.example", manual);
        ASSERT_EQ(1u, manual.Shown.size());
        EXPECT_TEXT_EQ("warn: " + c.Text, manual.Shown[0]);
        TRecordingUpdatePort automatic;
        ShowUpdateCheckResult(true, fetch, "kestrune.example", automatic);
        EXPECT_TRUE(automatic.Shown.empty());
    }
}

TEST(UpdateReply, BoundsOfTheReplyTheDateAndTheBalloon)
{
    TUpdateReply reply;
    // Exactly at the limit the date must be accepted and kept whole.
    const std::string longestDate(UpdateDateLimit, '7');
    ASSERT_TRUE(ParseUpdateReply("Version=202506-p1 Data=" + longestDate, reply));
    EXPECT_EQ(longestDate, reply.Date);

    // Only one read of 1023 bytes counts: a message past it is cut there.
    const std::string head = "Version=202505-p1 Data=d\nMsg='";
    // The head takes 30 bytes, so of the 2000 letters 1023 - 30 = 993 remain. The closing quote
    // lies past the cut, so a message without one has to be accepted as well.
    const std::string bytes = head + std::string(2000, 'm') + "'";
    ASSERT_TRUE(ParseUpdateReply(bytes, reply));
    EXPECT_EQ(UpdateReplyLimit - head.size(), reply.Message.size());

    // The balloon of a newer release with a long message stays within its buffer.
    reply.Release = 202600;
    // Raising the parsed release to 202600 makes the reply newer while it keeps its 993-byte
    // message. The size equals the limit exactly, which shows that the text was cut to fit.
    EXPECT_EQ(UpdateTextLimit, AutomaticUpdateText(reply).size());

    // A zero byte ends the reply.
    EXPECT_FALSE(ParseUpdateReply(std::string("Version=202506-p1 Data=\0d", 25), reply));
}

TEST(UpdateReply, NoIsNotFollowedByThePage)
{
    TRecordingUpdatePort port;
    SetAnswer(port, false);
    ShowUpdateCheckResult(false, "Version=202506-p1 Data=d", "h", port);
    // A single record means that neither the page nor another notice followed the question.
    ASSERT_EQ(1u, port.Shown.size());
    // With position 0, rfind can match only at the start, so this is a prefix test.
    EXPECT_EQ(0u, port.Shown[0].rfind("ask: ", 0));
}

TEST(UpdateSettings, SectionUpdateEmptyByDefaultAndReadBack)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("settings.ini")).toStdString();
    // The settings are globals, so the defaults are checked only after a reset.
    ResetUpdateSettings();
    EXPECT_TRUE(UpdateServer.empty());
    EXPECT_TRUE(UpdateDownloadPage.empty());
    UpdateServer = "https://kestrune.example/files";
    UpdateDownloadPage = "https://kestrune.example/download.html";
    {
        // The store lives in its own block and is gone before the file is opened again for
        // reading.
        TSettingsStore store(path);
        SaveUpdateSettings(store);
    }
    // Without this reset the globals would still hold the saved values, and the comparison would
    // pass even if nothing were loaded.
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
    // A bare host name gets the https scheme and the fixed path of the version file.
    EXPECT_EQ(QStringLiteral("https://kestrune.example/download/version.ini"),
              UpdateReplyUrl("kestrune.example").toString());
    // A given port and folder are kept, and the path is appended to the folder: "/site" becomes
    // "/site/download/version.ini".
    EXPECT_EQ(QStringLiteral("https://kestrune.example:8443/site/download/version.ini"),
              UpdateReplyUrl("https://kestrune.example:8443/site").toString());
}

TEST(UpdateTransport, NoAddressAndHttpSendNothingAndTheManualCheckSaysWhy)
{
    // A real listener stands behind the http address, so a request sent in spite of the scheme
    // would leave a connection to be seen at the end.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QNetworkAccessManager manager;
    // Null here means that no request was started, as opposed to a reply that ends in an error.
    EXPECT_EQ(nullptr, RequestUpdateReply(manager, "", 1000));
    const std::string plain = "http://127.0.0.1:" + std::to_string(server.serverPort());
    EXPECT_EQ(nullptr, RequestUpdateReply(manager, plain, 1000));

    // The manual check with either address warns at once and never connects.
    TRecordingDialogs dialogs;
    for (const std::string& address : {std::string(), plain}) {
        UpdateServer = address;
        CheckForUpdates(nullptr);
        EXPECT_EQ(nullptr, StartAutomaticUpdateCheck());
    }
    ResetUpdateSettings();
    // One message for each address, both from the manual check, since the automatic one returns no
    // thread and shows nothing.
    ASSERT_EQ(2u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Не удалось проверить обновления: не задан адрес сервера обновлений.", dialogs.Messages[0].text);
    EXPECT_TEXT_EQ("Не удалось проверить обновления: адрес сервера обновлений \"" + plain +
                       "\" не годится (нужен адрес https).",
                   dialogs.Messages[1].text);
    // Only the icon bits are compared, so other bits in the flags do not matter.
    for (const TRecordingDialogs::Message& message : dialogs.Messages)
        EXPECT_EQ(mbIconWarning, message.flags & 0xF0);
    EXPECT_TRUE(dialogs.Balloons.empty());
    // A wait of zero only asks whether a connection is pending.
    EXPECT_FALSE(server.waitForNewConnection(0));
}

// A port nobody listens on: the refusal comes at once, and so does the
// notice, long before the time-out.
TEST(UpdateTransport, RefusedPortIsSaidPromptly)
{
    // The system picks a free port for the listener, which closes at the end of the block; the
    // number is then valid but nothing accepts on it.
    quint16 port = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    const std::string address = "https://127.0.0.1:" + std::to_string(port);
    QNetworkAccessManager manager;
    const TUpdateFetch fetch = ReadUpdateReply(RequestUpdateReply(manager, address, 5000), 5000);
    EXPECT_EQ(TUpdateFailure::Refused, fetch.Failure);
    EXPECT_TRUE(fetch.Bytes.empty());

    TRecordingDialogs dialogs;
    UpdateServer = address;
    // Keeps the bound on the elapsed time meaningful: less than 2000 ms can only be the refusal
    // while the time-out is 5000 ms.
    ASSERT_EQ(5000, UpdateCheckTimeoutMs);
    QElapsedTimer clock;
    clock.start();
    CheckForUpdates(nullptr);
    const qint64 elapsed = clock.elapsed();
    ResetUpdateSettings();
    EXPECT_LT(elapsed, 2000);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Не удалось проверить обновления: нет соединения с сервером 127.0.0.1 (сервер не принимает "
                   "соединений).",
                   dialogs.Messages[0].text);
    EXPECT_EQ(mbIconWarning, dialogs.Messages[0].flags & 0xF0);
}

TEST(UpdateTransport, ServerThatNeverAnswersEndsInTheTimeout)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> accepted;
    // The TCP connection is accepted but the TLS handshake gets no answer, so the request stalls
    // after connecting. The lambda runs from this thread's event loop, which the waits below keep
    // turning.
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            accepted.push_back(socket); // held open, silent
    });
    QNetworkAccessManager manager;
    const std::string address = "https://127.0.0.1:" + std::to_string(server.serverPort());
    QNetworkReply* reply = RequestUpdateReply(manager, address, 300);
    ASSERT_NE(nullptr, reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The 20 seconds are only a guard against hanging; the request's own 300 ms should end it.
    ASSERT_TRUE(finished.wait(20000));
    // Shows that the request reached the server, so the failure below is silence and not a refused
    // connection.
    EXPECT_FALSE(accepted.empty());
    EXPECT_NE(QNetworkReply::NoError, reply->error());
    const TUpdateFetch fetch = ReadUpdateReply(reply, 300);
    EXPECT_EQ(std::string(), fetch.Bytes);
    EXPECT_EQ(TUpdateFailure::TimedOut, fetch.Failure);

    // The manual check against it ends at the time-out and says so.
    TRecordingDialogs dialogs;
    const int timeout = UpdateCheckTimeoutMs;
    // 300 ms appears in the warning as 1 second, not as 0.
    UpdateCheckTimeoutMs = 300;
    UpdateServer = address;
    QElapsedTimer clock;
    clock.start();
    CheckForUpdates(nullptr);
    const qint64 elapsed = clock.elapsed();
    // The globals are restored before the assertions, because a failed ASSERT leaves the test at
    // once.
    UpdateCheckTimeoutMs = timeout;
    ResetUpdateSettings();
    // The lower bound leaves some slack under 300 ms for timer precision; the upper one stays
    // below the usual 5000 ms, so it also shows that the shortened time-out was used.
    EXPECT_GE(elapsed, 250);
    EXPECT_LT(elapsed, 3000);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Не удалось проверить обновления: нет соединения с сервером 127.0.0.1 (нет ответа за 1 с).",
                   dialogs.Messages[0].text);
}

// Whatever Qt's transfer time-out makes of a stall (it counts from the last
// progress), the read ends at its own time-out from the start.
TEST(UpdateTransport, TheReadEndsAtItsTimeoutWhateverTheTransferTimeout)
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
    QElapsedTimer clock;
    clock.start();
    // The transfer may stall for ten minutes but the read for only 500 ms, so an end within the
    // bounds below must come from the read's own limit.
    const TUpdateFetch fetch = ReadUpdateReply(RequestUpdateReply(manager, address, 600000), 500);
    const qint64 elapsed = clock.elapsed();
    EXPECT_FALSE(accepted.empty());
    EXPECT_TRUE(fetch.Bytes.empty());
    EXPECT_EQ(TUpdateFailure::TimedOut, fetch.Failure);
    EXPECT_EQ(1, fetch.TimeoutSeconds);
    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 3000);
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
    // The stop has to hit a request that is really under way, so the test waits for its connection
    // first. This wait blocks the test's thread while the check goes on in its own.
    ASSERT_TRUE(server.waitForNewConnection(20000));
    QTcpSocket* socket = server.nextPendingConnection();
    ASSERT_NE(nullptr, socket);
    StopUpdateCheck(thread);
    UpdateCheckTimeoutMs = timeout;
    ResetUpdateSettings();
    // Delivers whatever the check may have queued for this thread; without it a late notice would
    // go unseen and the empty lists would prove little.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.Balloons.empty());
    EXPECT_TRUE(dialogs.Messages.empty());
}
