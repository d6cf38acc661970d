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

// What the check shows; texts are CP1251.
class TUpdateCheckPort {
public:
    virtual ~TUpdateCheckPort() = default;
    virtual void ShowBalloon(const std::string& text, const std::string& title, int icon) = 0;
    // True on Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void Inform(const std::string& text) = 0;
    virtual void OpenDownloadPage() = 0;
};

// The check's answer to the bytes of a reply (empty when nothing came):
// automatic a balloon or nothing, manual a question or a notice. A reply
// that cannot be read is silence in both.
void ShowUpdateCheckResult(bool automatic, std::string_view bytes, const std::string& host, TUpdateCheckPort& port);
