// Untrusted bytes as a project's listing: long lines, NUL bytes, tags of any
// shape. Every shown line must be one the panel can hold, every tag must
// point at a shown line, and a reload must give the same panel.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "FuzzInput.h"
#include "../document/SolverListing.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

class TPanel : public TMessagesPanel {
public:
    void ClearMessages() override { Lines.clear(); }
    void AddMessage(const char* text) override
    {
        Check(text != nullptr && std::strlen(text) < 1024);
        Lines.emplace_back(text);
    }
    void ShowPanel() override {}
    void SetMessagesVisible(bool) override {}
    void BeginMessagesUpdate() override { ++Depth; }
    void EndMessagesUpdate() override { --Depth; }
    std::vector<std::string> Lines;
    int Depth = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = FuzzScratchFile("listing");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    ShowListingWarnings = (size % 2) == 0;
    TPanel first;
    ReadSolverListing(path, first);
    Check(first.Depth == 0);
    for (const TListingTag& tag : ListingTags)
        Check(tag.Line >= 0 && static_cast<std::size_t>(tag.Line) < first.Lines.size());
    const std::vector<TListingTag> tags = ListingTags;
    TPanel second;
    ReadSolverListing(path, second);
    Check(second.Lines == first.Lines && ListingTags.size() == tags.size());
    ShowFileInMessages(path, second);
    Check(second.Lines.size() <= 1000);
    return 0;
}
