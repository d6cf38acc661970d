#include "LibraryScript.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
} // namespace

bool ReadLibraryScript(TLibraryScript& script)
{
    const char* path = std::getenv("KESTRUNE_LIBRARY_SCRIPT");
    if (path == nullptr || *path == '\0')
        return false;
    script = TLibraryScript();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line == "accept")
            script.Accept = true;
        else if (line == "cancel")
            script.Accept = false;
        else if (const auto eq = line.find('='); eq != std::string::npos)
            script.Values.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    return true;
}

bool SetPlaceByName(void* record, const TOrvPlace* places, std::size_t count, const std::string& name,
                    const std::string& value)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (name != places[i].Name)
            continue;
        auto* at = static_cast<unsigned char*>(record) + places[i].Offset;
        const char* first = value.data();
        const char* last = value.data() + value.size();
        switch (places[i].Type) {
        case TOrvPlaceType::Int32:
        case TOrvPlaceType::Flag: {
            std::int32_t number = 0;
            const auto [end, error] = std::from_chars(first, last, number);
            if (error != std::errc() || end != last)
                return false;
            if (places[i].Type == TOrvPlaceType::Flag)
                *at = number != 0 ? 1 : 0;
            else
                std::memcpy(at, &number, sizeof number);
            return true;
        }
        case TOrvPlaceType::Float: {
            // Numbers in the program's own form, whatever the user's locale.
            float number = 0.0f;
            const auto [end, error] = std::from_chars(first, last, number);
            if (error != std::errc() || end != last)
                return false;
            std::memcpy(at, &number, sizeof number);
            return true;
        }
        case TOrvPlaceType::Triple:
        case TOrvPlaceType::Text:
            return false;
        }
    }
    return false;
}
