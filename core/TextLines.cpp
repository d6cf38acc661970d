#include "TextLines.h"

#include "TextError.h"
#include "TextTools.h"

bool ReadWholeLine(std::FILE* file, std::string& line)
{
    line.clear();
    bool any = false;
    int c = EOF;
    // One lock per line, not per character, and the characters gathered in
    // a block before they go to the string: the solvers' files hold
    // millions of short lines.
    char block[256];
    std::size_t used = 0;
    flockfile(file);
    while ((c = getc_unlocked(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        block[used++] = static_cast<char>(c);
        if (used == sizeof block) {
            line.append(block, used);
            used = 0;
        }
    }
    funlockfile(file);
    line.append(block, used);
    return any;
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
