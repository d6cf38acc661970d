#pragma once
// Lines of text files that other programs write (the solvers' data file and
// its element blocks): read whole, however long, so that the tail of a long
// line is never taken for a line of its own.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The longest line a record of the data file holds, without its newline.
inline constexpr std::size_t DatLineLimit = 999;

// One physical line without its '\n' (a '\r' before it stays); false when
// nothing was left. Only the file bounds its length.
bool ReadWholeLine(std::FILE* file, std::string& line);

// A line of the data file: a blank line or a comment ('*') of any length is
// given as it is; a longer record line throws "Строка длиннее 999 знаков".
bool ReadDatLine(std::FILE* file, std::string& line);
// The same line as a view into this thread's line buffer, valid until the
// thread reads its next line: a reader that takes each line apart in place
// needs no copy of it.
bool ReadDatLineView(std::FILE* file, std::string_view& line);

// The number, from 1, of the line the stream has last read from (the one
// ending at its position or the one it is inside); the position is kept.
int LineNumberAtPosition(std::FILE* file);

// Whether a read of the stream has met its end, as feof says.
bool AtEndOfFile(std::FILE* file);

// While it lives, the line readers above take the lines of a regular file,
// opened and not yet read, in place from a large window of its bytes rather
// than one at a time out of the stream (on this thread, for this stream
// alone); line numbers and the end of the file are told as the stream would
// tell them. At its end the stream is put where the lines were taken to.
// Any other stream or file is read as before.
class CFileLinesInMemory {
public:
    explicit CFileLinesInMemory(std::FILE* file);
    ~CFileLinesInMemory();
    CFileLinesInMemory(const CFileLinesInMemory&) = delete;
    CFileLinesInMemory& operator=(const CFileLinesInMemory&) = delete;

private:
    std::FILE* File = nullptr;
    CFileLinesInMemory* Outer = nullptr;
    // The bytes not yet taken are [Begin, Filled) of the window.
    std::unique_ptr<char[]> Window;
    std::size_t Capacity = 0;
    std::size_t Begin = 0;
    std::size_t Filled = 0;
    // The file has no more bytes to give.
    bool Drained = false;
    // What the lines taken so far tell: their bytes, their newlines,
    // whether the last ended in one, whether a read met the end.
    long Taken = 0;
    int Newlines = 0;
    bool EndsInNewline = false;
    bool End = false;

    friend struct CFileLinesAccess;
};

// The lines of a text read whole, as views into it: without their '\n' and
// a '\r' before it; a newline at the end starts no further line.
std::vector<std::string_view> TextLineViews(std::string_view text);

// "<text> (файл <path>, строка <line>)"; without the line when it is 0.
std::string FileErrorText(const std::string& text, const char* path, int line = 0);
