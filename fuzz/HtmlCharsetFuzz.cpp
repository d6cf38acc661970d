// Untrusted bytes as the head of an HTML report: the charset sniff reads
// only what is there, and a byte-order mark always means UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../shell/HtmlCharset.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    HtmlDeclaresUtf8(bytes);
    FuzzCheck(HtmlDeclaresUtf8(std::string("\xEF\xBB\xBF") + std::string(bytes)));
    // What follows the head is not looked at.
    std::string head(bytes);
    if (head.size() < 4096)
        head.append(4096 - head.size(), ' ');
    FuzzCheck(HtmlDeclaresUtf8(head + "<meta charset=utf-8>") == HtmlDeclaresUtf8(head));
    return 0;
}
