// Untrusted bytes as a settings file: a file the store accepts is written
// back in a form it accepts again unchanged, and every key and value in it
// can be listed and read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../platform/SettingsStore.h"
#include "FuzzInput.h"

namespace {

void Walk(const TSettingsStore& store, const std::string& key, int depth)
{
    if (depth > 8)
        return;
    for (const std::string& name : store.GetValueNames(key)) {
        store.ReadInteger(key, name, 0);
        store.ReadString(key, name, "");
        store.ReadBinary(key, name);
    }
    for (const std::string& child : store.GetKeyNames(key))
        Walk(store, key.empty() ? child : key + "\\" + child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TSettingsStore store("/nonexistent/kestrune-fuzz.ini");
    std::string error;
    if (!store.LoadFromText(bytes, "fuzz", error)) {
        FuzzCheck(!error.empty());
        return 0;
    }
    Walk(store, "", 0);
    const std::string once = store.SaveToText();
    TSettingsStore again("/nonexistent/kestrune-fuzz.ini");
    FuzzCheck(again.LoadFromText(once, "fuzz", error));
    FuzzCheck(again.SaveToText() == once);
    return 0;
}
