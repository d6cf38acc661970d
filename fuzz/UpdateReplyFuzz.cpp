// Untrusted bytes of the update server: the parser keeps its bounds, and the
// check's answer is at most one balloon, or one question, notice or warning;
// the manual check always answers.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "UpdateReply.h"

namespace {
class TCountingPort : public TUpdateCheckPort {
public:
    void ShowBalloon(const std::string& text, const std::string&, int) override { Check(text); }
    bool AskYesNo(const std::string& text) override
    {
        Check(text);
        return true;
    }
    void Inform(const std::string& text) override { Check(text); }
    void Warn(const std::string& text) override { Check(text); }
    void OpenDownloadPage() override { ++Pages; }
    void Check(const std::string& text)
    {
        FuzzCheck(!text.empty() && text.size() <= 2 * UpdateTextLimit);
        ++Shown;
    }
    int Shown = 0;
    int Pages = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TUpdateReply reply;
    if (ParseUpdateReply(bytes, reply)) {
        FuzzCheck(!reply.Date.empty() && reply.Date.size() <= UpdateDateLimit);
        FuzzCheck(reply.Date.find_first_of(" \t\r\n") == std::string::npos);
        FuzzCheck(reply.Message.size() <= UpdateReplyLimit);
        FuzzCheck(AutomaticUpdateText(reply).size() <= UpdateTextLimit);
    }
    for (bool automatic : {true, false}) {
        TCountingPort port;
        ShowUpdateCheckResult(automatic, bytes, "kestrune.example", port);
        FuzzCheck(port.Shown <= 1 && port.Pages <= 1);
        FuzzCheck(automatic || port.Shown == 1);
    }
    return 0;
}
