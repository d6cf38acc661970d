#pragma once
// Streams and folders for the geometry tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A temporary binary stream, closed with the object.
class TTempStream {
public:
    TTempStream();
    explicit TTempStream(const std::vector<std::uint8_t>& bytes);
    ~TTempStream();
    TTempStream(const TTempStream&) = delete;
    TTempStream& operator=(const TTempStream&) = delete;

    std::FILE* Get() const { return m_File; }
    void Rewind() const;
    // Everything written so far; the position is left at the start.
    std::vector<std::uint8_t> Bytes() const;
    long Position() const;

private:
    std::FILE* m_File;
};

// A fresh folder removed with its contents.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_Path;
};
