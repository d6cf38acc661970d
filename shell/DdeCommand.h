#pragma once
// The commands a second start sends to the running program over the local
// channel, in the form the shell's document verbs have always used:
// "[open(\"path\")]", "[print(\"...", "[printto(\"...". Toolkit-free.
#include <cstddef>
#include <string>
#include <string_view>

// The command buffer; a longer text is cut to it.
inline constexpr size_t DdeCommandLimit = 520;

enum class TDdeCommandKind { Ignored, Open, Print, PrintTo };

struct TDdeCommand {
    TDdeCommandKind Kind = TDdeCommandKind::Ignored;
    std::string Path; // of an open, as sent (the channel's bytes)
};

// An open needs its prefix, at least one path character and the closing
// "\")]"; anything else is acknowledged and ignored.
TDdeCommand ParseDdeCommand(std::string_view text);
// The open command of a path.
std::string DdeOpenCommand(const std::string& path);
