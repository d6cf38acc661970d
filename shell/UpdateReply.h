#pragma once
// The reply of the maker's server to the update check, and what the check
// shows of it. Toolkit-free: the transport hands over the reply's bytes and a
// port shows the texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ProgramVersion.h"

// One read of the reply, the date token and the balloon text.
inline constexpr size_t UpdateReplyLimit = 1023;
inline constexpr size_t UpdateDateLimit = 79;
inline constexpr size_t UpdateTextLimit = 1023;

// "Version=%d-p%d Data=%s" and an optional "\nMsg='...'"; the message in CP1251.
struct TUpdateReply {
    int32_t Release = 0;
    int32_t Patch = 0;
    std::string Date;
    std::string Message;
    bool Utf8 = false;
};

// False when the reply does not give release, patch and a date of at most
// 79 characters; only the first 1023 bytes count.
bool ParseUpdateReply(std::string_view bytes, TUpdateReply& reply);
bool IsNewerRelease(int32_t release, int32_t patch);

// The balloon of the automatic check; empty means nothing is shown.
std::string AutomaticUpdateText(const TUpdateReply& reply);
// The question of the manual check when the server's release is newer.
std::string ManualUpdateQuestion(const TUpdateReply& reply, const std::string& host);

// Why a check has no reply to read. The automatic check keeps quiet on each;
// the manual one says which, since its user waits for an answer.
enum class TUpdateFailure {
    None,
    NoServer,     // no address in the settings: nothing is sent
    BadAddress,   // an address that is not https
    Refused,      // the host took no connection
    HostNotFound,
    TimedOut,
    Insecure,     // the certificate or the TLS handshake refused
    ServerError,  // an HTTP error status
    NoConnection, // any other network failure
    Unreadable,   // an answer without the version line
};

// What the transport brought: the reply's first 1023 bytes, or why none.
struct TUpdateFetch {
    std::string Bytes;
    TUpdateFailure Failure = TUpdateFailure::None;
    int Status = 0;         // the HTTP status of a ServerError
    int TimeoutSeconds = 0; // the time-out that ran out
};

// The manual check's notice of a failure (CP1251); the host as the address names it.
std::string UpdateFailureText(const TUpdateFetch& fetch, const std::string& host);

// What the check shows; texts are CP1251.
class TUpdateCheckPort {
public:
    virtual ~TUpdateCheckPort() = default;
    virtual void ShowBalloon(const std::string& text, const std::string& title, int icon) = 0;
    // True on Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void Inform(const std::string& text) = 0;
    virtual void Warn(const std::string& text) = 0;
    virtual void OpenDownloadPage() = 0;
};

// The check's answer to what the transport brought: automatic a balloon or
// nothing, manual a question, "no update needed" or why the check failed.
void ShowUpdateCheckResult(bool automatic, const TUpdateFetch& fetch, const std::string& host,
                           TUpdateCheckPort& port);
// The same for the bytes of a reply that came.
void ShowUpdateCheckResult(bool automatic, std::string_view bytes, const std::string& host, TUpdateCheckPort& port);
