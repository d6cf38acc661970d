/*
 * Builds the open command a second start sends and parses what arrives, sharing one prefix and one
 * closing so that both sides agree.
 */
#include "DdeCommand.h"

namespace {
constexpr std::string_view OpenPrefix = "[open(\"";
constexpr std::string_view OpenClosing = "\")]";
} // namespace

TDdeCommand ParseDdeCommand(std::string_view text)
{
    // Cutting comes before matching, so an open longer than 520 bytes normally loses its closing
    // and stays Ignored.
    text = text.substr(0, DdeCommandLimit);
    text = text.substr(0, text.find('\0'));
    TDdeCommand command;
    if (text.substr(0, OpenPrefix.size()) == OpenPrefix) {
        // An empty path, 10 characters in all, fails this test too.
        if (text.size() > OpenPrefix.size() + OpenClosing.size() &&
            text.substr(text.size() - OpenClosing.size()) == OpenClosing) {
            command.Kind = TDdeCommandKind::Open;
            command.Path = std::string(text.substr(OpenPrefix.size(), text.size() - OpenPrefix.size() - OpenClosing.size()));
        }
    } else if (text.substr(0, 8) == "[print(\"") {
        command.Kind = TDdeCommandKind::Print;
    } else if (text.substr(0, 10) == "[printto(\"") {
        command.Kind = TDdeCommandKind::PrintTo;
    }
    return command;
}

std::string DdeOpenCommand(const std::string& path)
{
    return std::string(OpenPrefix) + path + std::string(OpenClosing);
}
