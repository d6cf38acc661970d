#include "TextLines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

#include "TextError.h"
#include "TextTools.h"

namespace {
// getline finds the newline in the stream's buffer at once, where a loop
// over the characters took a sixth of a data file's read: the solvers'
// files hold millions of short lines. The buffer is kept from line to line
// unless a long one grew it.
struct CLineBuffer {
    char* Data = nullptr;
    std::size_t Size = 0;
    ~CLineBuffer() { std::free(Data); }
};
thread_local CLineBuffer LineBuffer;

// The file whose lines are taken from memory on this thread, if any.
thread_local CFileLinesInMemory* LinesInMemory = nullptr;
} // namespace

namespace {
// The lines are a dozen bytes or so: eight at a time in place of a library
// call for each.
const char* FindNewline(const char* at, const char* end)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t Highs = 0x8080808080808080ull;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        word ^= Ones * '\n';
        // The lowest marked byte is the first newline.
        if (const std::uint64_t marks = (word - Ones) & ~word & Highs; marks != 0)
            return at + std::countr_zero(marks) / 8;
    }
    for (; at != end; ++at)
        if (*at == '\n')
            return at;
    return nullptr;
}
} // namespace

struct CFileLinesAccess {
    static CFileLinesInMemory* Of(std::FILE* file)
    {
        CFileLinesInMemory* lines = LinesInMemory;
        return lines != nullptr && lines->File == file ? lines : nullptr;
    }

    // As getline would give it: up to the next newline, or the rest of the
    // bytes when there is none, which sets the end as reading past it would.
    static bool Next(CFileLinesInMemory& lines, std::string_view& line)
    {
        for (;;) {
            char* const window = lines.Window.get();
            const char* begin = window + lines.Begin;
            if (const char* newline = FindNewline(begin, window + lines.Filled)) {
                const std::size_t length = static_cast<std::size_t>(newline - begin);
                line = std::string_view(begin, length);
                lines.Begin += length + 1;
                lines.Taken += static_cast<long>(length + 1);
                ++lines.Newlines;
                lines.EndsInNewline = true;
                return true;
            }
            if (lines.Drained) {
                lines.End = true;
                const std::size_t length = lines.Filled - lines.Begin;
                if (length == 0) {
                    line = {};
                    return false;
                }
                line = std::string_view(begin, length);
                lines.Begin = lines.Filled;
                lines.Taken += static_cast<long>(length);
                lines.EndsInNewline = false;
                return true;
            }
            Refill(lines);
        }
    }

    // The bytes not taken to the window's start, the window larger when a
    // line fills it, and the rest of it read.
    static void Refill(CFileLinesInMemory& lines)
    {
        const std::size_t rest = lines.Filled - lines.Begin;
        if (rest == lines.Capacity) {
            auto larger = std::make_unique_for_overwrite<char[]>(lines.Capacity * 2);
            std::memcpy(larger.get(), lines.Window.get() + lines.Begin, rest);
            lines.Window = std::move(larger);
            lines.Capacity *= 2;
        } else if (lines.Begin > 0) {
            std::memmove(lines.Window.get(), lines.Window.get() + lines.Begin, rest);
        }
        lines.Begin = 0;
        lines.Filled = rest;
        const std::size_t wanted = lines.Capacity - rest;
        const std::size_t read = std::fread(lines.Window.get() + rest, 1, wanted, lines.File);
        lines.Filled += read;
        // Short of what was asked: the end of the file, or an error, which
        // ends the lines as it ends getline's.
        if (read < wanted)
            lines.Drained = true;
    }

    static int LineNumber(const CFileLinesInMemory& lines)
    {
        if (lines.Taken == 0)
            return 1;
        return lines.EndsInNewline ? lines.Newlines : lines.Newlines + 1;
    }

    static bool End(const CFileLinesInMemory& lines) { return lines.End; }
};

namespace {
bool ReadIntoBuffer(std::FILE* file, std::string_view& line)
{
    if (CFileLinesInMemory* lines = CFileLinesAccess::Of(file))
        return CFileLinesAccess::Next(*lines, line);
    CLineBuffer& buffer = LineBuffer;
    if (buffer.Size > 65536) {
        std::free(buffer.Data);
        buffer.Data = nullptr;
        buffer.Size = 0;
    }
    const ssize_t read = getline(&buffer.Data, &buffer.Size, file);
    if (read <= 0) {
        line = {};
        return false;
    }
    std::size_t length = static_cast<std::size_t>(read);
    if (buffer.Data[length - 1] == '\n')
        --length;
    line = std::string_view(buffer.Data, length);
    return true;
}

void CheckDatLine(std::string_view line)
{
    if (line.size() <= DatLineLimit)
        return;
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && (IsBlankChar(line[begin]) || line[begin] == '\r'))
        ++begin;
    while (end > begin && (IsBlankChar(line[end - 1]) || line[end - 1] == '\r'))
        --end;
    if (end - begin > DatLineLimit && line[begin] != '*')
        ThrowText("Строка длиннее 999 знаков");
}
} // namespace

bool ReadWholeLine(std::FILE* file, std::string& line)
{
    std::string_view read;
    if (!ReadIntoBuffer(file, read)) {
        line.clear();
        return false;
    }
    line.assign(read);
    return true;
}

bool ReadDatLine(std::FILE* file, std::string& line)
{
    if (!ReadWholeLine(file, line))
        return false;
    CheckDatLine(line);
    return true;
}

bool ReadDatLineView(std::FILE* file, std::string_view& line)
{
    if (!ReadIntoBuffer(file, line))
        return false;
    CheckDatLine(line);
    return true;
}

int LineNumberAtPosition(std::FILE* file)
{
    if (const CFileLinesInMemory* lines = CFileLinesAccess::Of(file))
        return CFileLinesAccess::LineNumber(*lines);
    const long position = std::ftell(file);
    if (position <= 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return 1;
    int newlines = 0;
    int last = EOF;
    for (long i = 0; i < position; ++i) {
        last = std::getc(file);
        if (last == EOF)
            break;
        if (last == '\n')
            ++newlines;
    }
    std::fseek(file, position, SEEK_SET);
    return last == '\n' ? newlines : newlines + 1;
}

bool AtEndOfFile(std::FILE* file)
{
    if (const CFileLinesInMemory* lines = CFileLinesAccess::Of(file))
        return CFileLinesAccess::End(*lines);
    return std::feof(file) != 0;
}

// A data file of a hundred thousand sections is some three million lines:
// they are cut in place from a window of the file's bytes, where a getline
// of each copied it out of the stream's buffer.
CFileLinesInMemory::CFileLinesInMemory(std::FILE* file)
{
    struct stat status {};
    // Only a regular file: a stream that was read from already keeps its
    // own lines.
    if (file == nullptr || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || std::ftell(file) != 0)
        return;
    // Large enough for a few reads of a large file, small enough to stay in
    // the cache.
    Capacity = 256 * 1024;
    Window = std::make_unique_for_overwrite<char[]>(Capacity);
    File = file;
    Outer = LinesInMemory;
    LinesInMemory = this;
}

CFileLinesInMemory::~CFileLinesInMemory()
{
    if (File == nullptr)
        return;
    LinesInMemory = Outer;
    std::fseek(File, Taken, SEEK_SET);
}

std::vector<std::string_view> TextLineViews(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

std::string FileErrorText(const std::string& text, const char* path, int line)
{
    std::string result;
    if (line > 0)
        FormatToString(result, "%s (файл %s, строка %d)", text.c_str(), path != nullptr ? path : "", line);
    else
        FormatToString(result, "%s (файл %s)", text.c_str(), path != nullptr ? path : "");
    return result;
}
