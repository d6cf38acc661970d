// Untrusted bytes as a line of a listing (listings come from other
// programs): the first line is also tried as a pattern against the rest.
// Nothing may read past the text, and every field read stays in its limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../shell/ListingLine.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\n');
    const std::string pattern = split == std::string::npos ? std::string() : bytes.substr(0, split);
    const std::string line = split == std::string::npos ? bytes : bytes.substr(split + 1);

    TListingFields fields;
    const int count = MatchListingPattern(line.c_str(), pattern.c_str(), fields);
    Check(count >= 0 && static_cast<std::size_t>(count) == fields.Numbers.size() + fields.Texts.size());
    for (const std::string& text : fields.Texts)
        Check(!text.empty() && text.size() <= ListingWordLimit);

    const TListingJump jump = ParseListingLine(line);
    Check(jump.KindText.size() <= ListingWordLimit);
    Check(jump.LineKind == 0 || jump.LineKind == 1 || jump.LineKind == 3 || jump.LineKind == 5);
    Check(jump.LineKind == 0 || jump.KindText.empty());
    if (jump.Target == TListingTarget::None)
        Check(jump.KindText.empty());
    const TListingResultSwitch result = ResolveListingResult(jump.LineKind, line.c_str(), 3, 7);
    if (result.What == TListingResult::None)
        Check(result.Selection[0] == 0);
    ListingPagesOfKind(jump.Run);
    return 0;
}
