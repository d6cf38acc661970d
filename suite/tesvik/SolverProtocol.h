#pragma once
// What the pipe solvers of the suite share in talking to the program: the
// "exit" request on standard input, log lines, the base of the data file's
// path, and little-endian result files written under temporary names.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Looks for the four bytes "exit" on the input without waiting.
class CExitWatch {
public:
    explicit CExitWatch(std::FILE* in);
    bool Requested();

private:
    int m_Fd;
    std::size_t m_Matched = 0;
    bool m_Requested = false;
};

// The path without its extension: the solvers' files sit beside it.
std::string DataFileBase(const std::string& path);
// One CP1251 line ended by CR LF, flushed at once.
void ProtocolLine(std::FILE* out, const std::string& text);
bool RenameResultFile(const std::string& from, const std::string& to);
// Removes a file if it is there; a missing file is no error.
void RemoveFileQuietly(const std::string& path);
// Removes base + each extension.
void RemoveResultFiles(const std::string& base, std::span<const char* const> extensions);
// A set of result files appears whole or not at all: writeTemporary writes
// each as base + extension + ".tmp", the first extension (the file by which
// the program recognises the set) first; their seal follows under a
// temporary name, then the files take their names, the first one and the
// seal last (ResultSetSeal.h). A failure before the seal is complete leaves
// the previous set as it was and no temporary behind.
bool PublishResultFiles(const std::string& base, std::span<const char* const> extensions,
                        const std::function<bool()>& writeTemporary);

class CBinaryWriter {
public:
    explicit CBinaryWriter(const std::string& path);
    ~CBinaryWriter();
    CBinaryWriter(const CBinaryWriter&) = delete;
    CBinaryWriter& operator=(const CBinaryWriter&) = delete;
    bool IsOpen() const { return m_File != nullptr; }
    void Int(std::int32_t v);
    void Float(float v);
    void Floats(const std::vector<float>& values);
    // False when anything failed since opening.
    bool Close();

private:
    void Put(std::uint32_t v);
    std::FILE* m_File;
};
