// Untrusted commands of the local channel: only a whole open command opens a
// file, with the path between its prefix and closing; nothing else acts.
#include <cstdint>
#include <string>
#include <string_view>

#include "DdeCommand.h"
#include "FileArrival.h"
#include "FuzzInput.h"

namespace {
class TCountingArrival : public TFileArrivalPort {
public:
    bool CanCloseDocument() override { return true; }
    void ImportPcfGroup(const std::vector<std::string>&) override { FuzzCheck(false); }
    void OpenFile(const std::string& path) override
    {
        FuzzCheck(!path.empty());
        ++Opened;
    }
    void BringToFront() override {}
    void RefreshAfterDrop() override { FuzzCheck(false); }
    void RefreshAfterOpen() override {}
    int Opened = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TDdeCommand command = ParseDdeCommand(text);
    if (command.Kind == TDdeCommandKind::Open) {
        FuzzCheck(!command.Path.empty());
        const std::string whole = DdeOpenCommand(command.Path);
        FuzzCheck(whole.size() <= DdeCommandLimit && text.substr(0, whole.size()) == whole);
    } else {
        FuzzCheck(command.Path.empty());
    }
    TCountingArrival port;
    OnDdeExecute(text, port);
    FuzzCheck(port.Opened == (command.Kind == TDdeCommandKind::Open ? 1 : 0));
    return 0;
}
