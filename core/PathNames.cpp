/*
 * Splits, cuts and builds file paths. The helpers in the unnamed namespace only look at views of
 * the caller's text; the public functions turn their answers into a new string, a bounded copy or
 * a cut in place. The copying functions that take a C string pass it through View, so a null path
 * acts there as an empty one. MakeUniqueFileName also asks the disk which names are taken.
 */
#include "PathNames.h"

#include <climits>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "Cp1251.h"

namespace {

std::size_t NameStart(std::string_view path)
{
    const std::size_t sep = path.find_last_of("\\/");
    return sep == std::string_view::npos ? 0 : sep + 1;
}

// Where an extension cutter cuts, or npos for a name left unchanged.
std::size_t ExtensionCut(std::string_view path)
{
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.find_last_of('.');
    // One comparison covers two cases: in "a.b/c" the dot (1) lies before the name (4), and in
    // ".profile" both are 0, so neither is cut. "a/b.txt" has its name at 2 and is cut at 3.
    if (dot == std::string_view::npos || dot <= start)
        return std::string_view::npos;
    return dot;
}

std::string_view ExtensionOf(std::string_view path)
{
    const std::string_view name = path.substr(NameStart(path));
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::string_view FolderOf(std::string_view path)
{
    const std::size_t sep = path.find_last_of("\\/");
    return sep == std::string_view::npos ? std::string_view() : path.substr(0, sep + 1);
}

std::string_view ParentOf(std::string_view path)
{
    std::size_t end = path.size();
    // Without this loop FolderOf would return "a/b/" unchanged; here it shrinks to "a/b" first and
    // gives "a/". A path made only of separators ends up empty.
    while (end > 0 && IsPathSeparator(path[end - 1]))
        --end;
    return FolderOf(path.substr(0, end));
}

std::string_view View(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

} // namespace

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

char* CutExtension(char* name)
{
    if (name) {
        const std::size_t cut = ExtensionCut(name);
        if (cut != std::string_view::npos)
            name[cut] = '\0';
    }
    return name;
}

std::string& CutExtensionString(std::string& name)
{
    const std::size_t cut = ExtensionCut(name);
    if (cut != std::string_view::npos)
        name.resize(cut);
    return name;
}

std::string PathWithoutExtension(const std::string& path)
{
    std::string stem = path;
    return CutExtensionString(stem);
}

std::string LowerDotExtension(const std::string& path)
{
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.find_last_of('.');
    // A dot in first position counts here, unlike in the cutters, so ".TXT" gives ".txt"; only a
    // dot in a folder name is refused.
    if (dot == std::string::npos || dot < start)
        return {};
    std::string extension = path.substr(dot);
    // Bytes outside A-Z stay as they are, so the result does not depend on the locale.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

std::string FolderOfPath(const std::string& path)
{
    return std::string(FolderOf(path));
}

std::string FileNameOfPath(const std::string& path)
{
    return path.substr(NameStart(path));
}

char* CopyWithoutExtension(const char* name, char* dest, std::size_t destSize)
{
    std::string_view text = View(name);
    const std::size_t cut = ExtensionCut(text);
    if (cut != std::string_view::npos)
        text = text.substr(0, cut);
    return CopyToBuffer(text, dest, destSize);
}

std::string GetFileExtension(const char* name)
{
    return std::string(ExtensionOf(View(name)));
}

std::string GetFileExtension(const std::string& name)
{
    return std::string(ExtensionOf(name));
}

char* CopyExtension(const char* name, char* dest, std::size_t destSize)
{
    return CopyToBuffer(ExtensionOf(View(name)), dest, destSize);
}

char* CutToFolder(char* path)
{
    // The folder part is never longer than the path, so the terminator lands inside the text or on
    // the old one.
    if (path)
        path[FolderOf(path).size()] = '\0';
    return path;
}

char* CopyFolderPart(const char* path, char* dest, std::size_t destSize)
{
    return CopyToBuffer(FolderOf(View(path)), dest, destSize);
}

char* CopyParentFolder(const char* path, char* dest, std::size_t destSize)
{
    return CopyToBuffer(ParentOf(View(path)), dest, destSize);
}

const char* GetFileNamePart(const char* path)
{
    return path ? path + NameStart(path) : path;
}

char* GetFileNamePart(char* path)
{
    return path ? path + NameStart(path) : path;
}

char* CopyFileNamePart(const char* path, char* dest, std::size_t destSize)
{
    return CopyToBuffer(View(GetFileNamePart(path)), dest, destSize);
}

std::string MakeUniqueFileName(const char* folder, const char* name, const char* extension)
{
    std::string stem(View(folder));
    // An empty folder gets no separator, which keeps the name relative instead of moving it to the
    // root.
    if (!stem.empty() && !IsPathSeparator(stem.back()))
        stem += '/';
    stem += View(name);
    stem += '_';
    const std::string_view ext = View(extension);
    std::string candidate;
    for (int n = 1; n < INT_MAX; ++n) {
        candidate = stem + std::to_string(n);
        if (!ext.empty()) {
            candidate += '.';
            candidate += ext;
        }
        // The probe needs the UTF-8 form, while the returned name stays in CP1251. The first name
        // that fails the probe ends the search: with "r_1.txt" and "r_2.txt" writable and
        // "r_3.txt" absent, the result is "r_3.txt".
        if (access(Cp1251ToUtf8(candidate).c_str(), W_OK) != 0)
            break;
    }
    return candidate;
}

char* MakeUniqueFileName(const char* folder, const char* name, const char* extension, char* out,
                         std::size_t outSize)
{
    return CopyToBuffer(MakeUniqueFileName(folder, name, extension), out, outSize);
}
