#include "TextLines.h"

#include <cstdlib>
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

bool ReadIntoBuffer(std::FILE* file, std::string_view& line)
{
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
