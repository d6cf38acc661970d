/*
 * Turns the raw bytes of an update reply into what the user sees. ShowUpdateCheckResult is the way
 * in: it parses the bytes, compares the release found with the program's own and passes a finished
 * text to the port. The parsing helpers work on one string_view and cut off what they have read,
 * so the order of their calls is the order of the reply's fields. No state is kept between checks.
 */
#include "UpdateReply.h"

#include <charconv>

#include "Cp1251.h"

namespace {
// Reads a literal; the scan's blanks match any run of white space, none too.
bool Expect(std::string_view& text, std::string_view literal)
{
    // substr shortens itself to what is left, so a text shorter than the literal just compares
    // unequal. On a mismatch the text is not moved, which lets the caller treat a literal as
    // optional.
    if (text.substr(0, literal.size()) != literal)
        return false;
    text.remove_prefix(literal.size());
    return true;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void SkipSpace(std::string_view& text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
}

// A decimal number that fits 32 bits, white space and a sign before it allowed.
bool ReadNumber(std::string_view& text, int32_t& value)
{
    // The white space stays consumed even when no number follows.
    SkipSpace(text);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand. Without this check
        // "+-5" would then be read as -5.
        if (!digits.empty() && digits.front() == '-')
            return false;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both a missing number and one beyond 32 bits end here, with value left as it was.
    if (error != std::errc())
        return false;
    // digits looks into the same buffer as text, so counting from text.data() includes a plus that
    // was skipped: for "+12-p3" three characters go and "-p3" remains.
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

// Cuts without a mark. CP1251 has one byte per character, so the cut cannot split one.
std::string Bounded(std::string text)
{
    if (text.size() > UpdateTextLimit)
        text.resize(UpdateTextLimit);
    return text;
}

// Release 12 with patch 3 gives "12-p3" after the lead, then the date just as the server wrote it.
std::string VersionText(const char* lead, const TUpdateReply& reply)
{
    return lead + std::to_string(reply.Release) + "-p" + std::to_string(reply.Patch) + " от " + reply.Date + ".";
}
} // namespace

// Collects the fields in a local and assigns reply only at the end, so a caller's reply is
// unchanged when the result is false.
bool ParseUpdateReply(std::string_view bytes, TUpdateReply& reply)
{
    // The limit is applied before the byte order mark is removed, so its three bytes count towards
    // the 1023.
    std::string_view text = bytes.substr(0, UpdateReplyLimit);
    // The reply is one C string: a zero byte ends it.
    text = text.substr(0, text.find('\0'));
    TUpdateReply read;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
        read.Utf8 = true;
    }
    // Each step relies on the one before having moved the text: "Version=12-p3" gives 12, then the
    // number stops at the minus, "-p" is taken and 3 is read.
    if (!Expect(text, "Version=") || !ReadNumber(text, read.Release) || !Expect(text, "-p") ||
        !ReadNumber(text, read.Patch))
        return false;
    SkipSpace(text);
    if (!Expect(text, "Data="))
        return false;
    SkipSpace(text);
    size_t length = 0;
    while (length < text.size() && !IsSpace(text[length]))
        ++length;
    // A date of 79 characters passes; one of 80 rejects the whole reply instead of being
    // shortened.
    if (length == 0 || length > UpdateDateLimit)
        return false;
    read.Date = std::string(text.substr(0, length));
    text.remove_prefix(length);
    SkipSpace(text);
    // The message is optional: up to the next apostrophe, at least one character.
    if (Expect(text, "Msg='")) {
        // Without a closing apostrophe find gives npos and the rest of the text becomes the
        // message. An empty pair of apostrophes leaves Message empty, the same as no message.
        const std::string_view message = text.substr(0, text.find('\''));
        // Only a reply that began with the byte order mark is converted; other bytes are taken to
        // be CP1251 already.
        read.Message = read.Utf8 ? Utf8ToCp1251(message) : std::string(message);
    }
    reply = std::move(read);
    return true;
}

// The patch counts only between equal releases. Were the program 5-p2, then 6-p0 and 5-p3 would be
// newer, but 4-p9 and 5-p2 would not.
bool IsNewerRelease(int32_t release, int32_t patch)
{
    return release > ProgramRelease || (release == ProgramRelease && patch > ProgramPatch);
}

std::string AutomaticUpdateText(const TUpdateReply& reply)
{
    // A message from the server is shown even when there is nothing newer, but then without the
    // version line. With no message either, the text is empty and the caller shows no balloon.
    if (!IsNewerRelease(reply.Release, reply.Patch))
        return Bounded(reply.Message);
    std::string text = VersionText("Доступно обновление: релиз ", reply);
    if (!reply.Message.empty())
        text += "\n" + reply.Message;
    return Bounded(text);
}

// Does not compare releases itself; the caller asks only after IsNewerRelease. The server's
// message is not part of the question.
std::string ManualUpdateQuestion(const TUpdateReply& reply, const std::string& host)
{
    return VersionText("Доступно обновление: Релиз ", reply) + "\nПерейти на сайт " + host +
           " для скачивания нового релиза?";
}

std::string UpdateFailureText(const TUpdateFetch& fetch, const std::string& host)
{
    const std::string lead = "Не удалось проверить обновления: ";
    const std::string server = "нет соединения с сервером " + host;
    // There is no default branch, so a compiler can warn when a new failure has no text here. The
    // return after the switch serves only a value outside the enumeration.
    switch (fetch.Failure) {
    case TUpdateFailure::None:
        return {};
    case TUpdateFailure::NoServer:
        return lead + "не задан адрес сервера обновлений.";
    case TUpdateFailure::BadAddress:
        return lead + "адрес сервера обновлений \"" + host + "\" не годится (нужен адрес https).";
    case TUpdateFailure::Refused:
        return lead + server + " (сервер не принимает соединений).";
    case TUpdateFailure::HostNotFound:
        return lead + server + " (адрес не найден).";
    case TUpdateFailure::TimedOut:
        return lead + server + " (нет ответа за " + std::to_string(fetch.TimeoutSeconds) + " с).";
    case TUpdateFailure::Insecure:
        return lead + "сертификат сервера " + host + " не прошёл проверку.";
    case TUpdateFailure::ServerError:
        return lead + "сервер " + host + " ответил ошибкой " + std::to_string(fetch.Status) + ".";
    case TUpdateFailure::NoConnection:
        return lead + server + ".";
    case TUpdateFailure::Unreadable:
        return lead + "ответ сервера " + host + " не содержит сведений о версии.";
    }
    return {};
}

void ShowUpdateCheckResult(bool automatic, const TUpdateFetch& fetch, const std::string& host,
                           TUpdateCheckPort& port)
{
    TUpdateReply reply;
    // The order matters: the bytes are parsed only if the transport reported no failure and
    // brought something. An empty answer therefore counts as unread.
    const bool read = fetch.Failure == TUpdateFailure::None && !fetch.Bytes.empty() &&
                      ParseUpdateReply(fetch.Bytes, reply);
    if (automatic) {
        if (!read)
            return;
        const std::string text = AutomaticUpdateText(reply);
        if (!text.empty())
            port.ShowBalloon(text, "КЕСТРУН", 1);
        return;
    }
    if (!read) {
        TUpdateFetch failed = fetch;
        // The transport succeeded but the bytes held no version. Left at None, the failure would
        // give an empty warning; a failure the transport did report is kept.
        if (failed.Failure == TUpdateFailure::None)
            failed.Failure = TUpdateFailure::Unreadable;
        port.Warn(UpdateFailureText(failed, host));
        return;
    }
    if (!IsNewerRelease(reply.Release, reply.Patch)) {
        port.Inform("Обновление не требуется!");
        return;
    }
    if (port.AskYesNo(ManualUpdateQuestion(reply, host)))
        port.OpenDownloadPage();
}

// Wraps the bytes in a fetch whose Failure stays None, so empty or malformed bytes are reported to
// a manual check as Unreadable.
void ShowUpdateCheckResult(bool automatic, std::string_view bytes, const std::string& host, TUpdateCheckPort& port)
{
    TUpdateFetch fetch;
    fetch.Bytes = std::string(bytes);
    ShowUpdateCheckResult(automatic, fetch, host, port);
}
