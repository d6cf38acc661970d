#include "SolverListing.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Cp1251.h"
#include "FileUtilities.h"

namespace {
// A line is read back in pieces of at most this many characters with its
// line feed; a longer line shows as several.
constexpr int ListingLineSize = 1024;
constexpr int MaxListingLines = 100000;
constexpr int MaxFileLines = 1000;
const char WarningMark[] = "[Предупреждение]";

std::FILE* OpenText(const std::string& path) { return std::fopen(Cp1251ToUtf8(path).c_str(), "r"); }

bool ReadLine(std::FILE* file, char (&line)[ListingLineSize])
{
    if (std::fgets(line, ListingLineSize, file) == nullptr)
        return false;
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n')
        line[--length] = '\0';
    // A listing written where text files end their lines in CR LF reads as
    // it would there: the CR is no part of the line (nor white space before
    // nothing, which would hide the line's tag).
    if (length > 0 && line[length - 1] == '\r')
        line[--length] = '\0';
    return true;
}

bool IsHiddenWarning(const char* line) { return !ShowListingWarnings && std::strstr(line, WarningMark) != nullptr; }

// The tag after the line's last white space: "(KEYWORD" and an integer (the
// closing parenthesis need not follow). Cuts the line there and answers the
// record text; empty when the line carries no tag.
std::string CutTag(char* line)
{
    char* space = nullptr;
    for (char* c = line; *c != '\0'; ++c)
        if (std::isspace(static_cast<unsigned char>(*c)))
            space = c;
    if (space == nullptr)
        return std::string();
    static const char* const Keywords[] = {"STRESS", "MGS", "STRESSISO", "LOAD", "DISPL"};
    const char* tag = space + 1;
    for (const char* keyword : Keywords) {
        const std::size_t length = std::strlen(keyword);
        if (tag[0] != '(' || std::strncmp(tag + 1, keyword, length) != 0)
            continue;
        int number = 0;
        int used = 0;
        if (std::sscanf(tag + 1 + length, "%d%n", &number, &used) != 1 || used == 0)
            continue;
        // Blanks before the number are no part of the form.
        if (std::isspace(static_cast<unsigned char>(tag[1 + length])))
            continue;
        *space = '\0';
        return keyword + std::to_string(number);
    }
    return std::string();
}
} // namespace

std::string GetSolverListingName(const std::string& folder, const std::string& name, const std::string& tempFolder)
{
    // A temporary folder nobody could give is the system's: never the
    // current folder, which may be a checkout.
    if (name.empty() && tempFolder.empty())
        return Utf8ToCp1251((std::filesystem::temp_directory_path() / "Kestrune.outp").string());
    if (name.empty())
        return tempFolder + "Kestrune.outp";
    return folder + name + ".outp";
}

void ResetSolverListing(const std::string& listingPath, TMessagesPanel* panel)
{
    DeleteFileForce(listingPath.c_str());
    ListingTags.clear();
    if (panel != nullptr)
        panel->ClearMessages();
}

void ReadSolverListing(const std::string& listingPath, TMessagesPanel& panel)
{
    panel.ClearMessages();
    ListingTags.clear();
    panel.BeginMessagesUpdate();
    if (std::FILE* file = OpenText(listingPath)) {
        char line[ListingLineSize];
        int index = 0;
        while (ReadLine(file, line)) {
            if (IsHiddenWarning(line))
                continue;
            std::string tag = CutTag(line);
            if (!tag.empty())
                ListingTags.push_back({std::move(tag), index});
            panel.AddMessage(line);
            if (index + 1 == MaxListingLines) {
                panel.AddMessage("Превышение количества строк (100000)");
                break;
            }
            ++index;
        }
        std::fclose(file);
    }
    panel.EndMessagesUpdate();
}

void ShowFileInMessages(const std::string& path, TMessagesPanel& panel)
{
    panel.ClearMessages();
    std::FILE* file = OpenText(path);
    if (file == nullptr)
        return;
    panel.BeginMessagesUpdate();
    char line[ListingLineSize];
    int shown = 0;
    while (ReadLine(file, line)) {
        if (IsHiddenWarning(line))
            continue;
        panel.AddMessage(line);
        if (++shown == MaxFileLines) {
            panel.AddMessage("Превышение допускаемого количества строк");
            panel.AddMessage(("См. файл " + path).c_str());
            break;
        }
    }
    std::fclose(file);
    panel.EndMessagesUpdate();
    panel.ShowPanel();
}

void AddMessageLine(TMessagesPanel& panel, const char* text) { panel.AddMessage(text != nullptr ? text : ""); }

bool CountMessageIssues(const TMessagesPanel& panel, int& errors, int& warnings)
{
    errors = 0;
    warnings = 0;
    for (const std::string& line : panel.GetMessageLines()) {
        if (line.find("[Ошибка]") != std::string::npos)
            ++errors;
        if (line.find(WarningMark) != std::string::npos)
            ++warnings;
    }
    return errors != 0;
}
