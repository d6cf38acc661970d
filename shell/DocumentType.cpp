/*
 * Writes two files under the user's data folder: a shared-mime-info package that ties an extension
 * to a MIME type, and a desktop entry that names this type and starts the program.
 * RegisterDocumentType settles the folder, then builds and writes the package, then the entry.
 * Captions, names and the program path pass through the escaper of the format they go into.
 */
#include "DocumentType.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Cp1251.h"

namespace {
// Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters pass
// unchanged.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A string value of a desktop entry: one line, its backslash escaped.
std::string EntryValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string DataFolderOf(const std::string& given)
{
    if (!given.empty())
        return given;
    // Only an absolute XDG_DATA_HOME counts; a relative or empty one falls through to HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
        return data;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::error_code error;
    // The error is not tested here: without the folder the file cannot be opened, and the stream
    // test at the end returns false.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a full disk shows in the stream state before it is tested.
    file.close();
    return static_cast<bool>(file);
}
} // namespace

std::string DocumentMimeType(const std::string& className)
{
    return "application/x-" + Lower(className) + "-document";
}

// For example a$b becomes "a\$b" in the loop and "a\\$b" after EntryValue, and a single backslash
// ends up as four.
std::string DesktopExecArgument(const std::string& argument)
{
    // Inside the quotes '"', '`', '$' and '\' take a backslash, '%' doubles;
    // then the string escape doubles every backslash again.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return EntryValue(quoted);
}

bool RegisterDocumentType(const std::string& programPath, const std::string& className, const std::string& extension,
                          const char* openCaption, const char* secondCaption, const std::string& dataFolder)
{
    const std::filesystem::path data = DataFolderOf(dataFolder);
    const std::string name = Lower(className);
    const std::string type = DocumentMimeType(className);
    // The extension must bring its own dot: ".KEP" gives "*.kep".
    const std::string glob = "*" + Lower(extension);

    const std::string package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                "  <mime-type type=\"" + XmlEscaped(type) + "\">\n"
                                "    <comment>" + XmlEscaped(className + " Document") + "</comment>\n"
                                "    <glob pattern=\"" + XmlEscaped(glob) + "\"/>\n"
                                "  </mime-type>\n"
                                "</mime-info>\n";
    // No entry is written for a type whose package failed.
    if (!WriteFile(data / "mime" / "packages" / (name + ".xml"), package))
        return false;

    // The verbs keep their key names as menu texts when no caption is given.
    const std::string program = DesktopExecArgument(programPath);
    // Captions are converted because a desktop entry is UTF-8, while className is used as it
    // stands. The program argument is already escaped and must not pass through EntryValue again.
    // The %f stays outside DesktopExecArgument, which would double its percent sign.
    const std::string entry = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=" + EntryValue(openCaption != nullptr ? Cp1251ToUtf8(openCaption) : className) + "\n"
                              "Comment=" + EntryValue(className + " Document") + "\n"
                              "Exec=" + program + " --dde %f\n"
                              "MimeType=" + type + ";\n"
                              "NoDisplay=true\n"
                              "Actions=OpenWithKestrune;\n"
                              "\n"
                              "[Desktop Action OpenWithKestrune]\n"
                              "Name=" + EntryValue(secondCaption != nullptr ? Cp1251ToUtf8(secondCaption) : "Open with Kestrune") + "\n"
                              "Exec=" + program + " %f\n";
    return WriteFile(data / "applications" / (name + ".desktop"), entry);
}
