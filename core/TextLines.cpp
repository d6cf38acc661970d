#include "TextLines.h"

#include <cstdlib>
#include <sys/types.h>

#include "TextError.h"
#include "TextTools.h"

namespace {
// The C library's line buffer, kept by each thread between lines: it finds
// the line end in the stream's own buffer, where a loop of single
// characters cost most of the read of the solvers' files.
struct CLineBuffer {
    char* Data = nullptr;
    std::size_t Capacity = 0;
    ~CLineBuffer() { std::free(Data); }
};
} // namespace

bool ReadWholeLine(std::FILE* file, std::string& line)
{
    thread_local CLineBuffer buffer;
    const ssize_t read = ::getline(&buffer.Data, &buffer.Capacity, file);
    if (read <= 0) {
        line.clear();
        return false;
    }
    std::size_t length = static_cast<std::size_t>(read);
    if (buffer.Data[length - 1] == '\n')
        --length;
    line.assign(buffer.Data, length);
    return true;
}

bool ReadDatLine(std::FILE* file, std::string& line)
{
    if (!ReadWholeLine(file, line))
        return false;
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && (IsBlankChar(line[begin]) || line[begin] == '\r'))
        ++begin;
    while (end > begin && (IsBlankChar(line[end - 1]) || line[end - 1] == '\r'))
        --end;
    if (end - begin > DatLineLimit && line[begin] != '*')
        ThrowText("Строка длиннее 999 знаков");
    return true;
}

int LineNumberAtPosition(std::FILE* file)
{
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

std::string FileErrorText(const std::string& text, const char* path, int line)
{
    std::string result;
    if (line > 0)
        FormatToString(result, "%s (файл %s, строка %d)", text.c_str(), path != nullptr ? path : "", line);
    else
        FormatToString(result, "%s (файл %s)", text.c_str(), path != nullptr ? path : "");
    return result;
}
