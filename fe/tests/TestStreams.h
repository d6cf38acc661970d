#pragma once
// A temporary file stream for record tests: write, rewind, read back, and
// take the written bytes or text.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

class TestStream {
public:
    TestStream() : file(std::tmpfile()) {}
    TestStream(const TestStream&) = delete;
    TestStream& operator=(const TestStream&) = delete;
    ~TestStream() { std::fclose(file); }

    std::FILE* get() const { return file; }
    operator std::FILE*() const { return file; }

    void Rewind()
    {
        std::fflush(file);
        std::rewind(file);
    }

    // Everything written so far; leaves the stream at its start.
    std::string Contents()
    {
        Rewind();
        std::string bytes;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
            bytes.append(buffer, n);
        Rewind();
        return bytes;
    }

    template <class T>
    void Put(T value)
    {
        std::fwrite(&value, sizeof(T), 1, file);
    }
    void PutInt(std::int32_t value) { Put(value); }
    void PutFloat(float value) { Put(value); }
    void PutByte(std::uint8_t value) { Put(value); }

    // True when every byte has been read.
    bool AtEnd()
    {
        const int c = std::fgetc(file);
        if (c == EOF)
            return true;
        std::ungetc(c, file);
        return false;
    }

private:
    std::FILE* file;
};

// The value of type T stored at a byte offset of a written record; T{} when
// the record is too short to hold it.
template <class T>
T ValueAt(const std::string& bytes, std::size_t offset)
{
    T value{};
    if (offset + sizeof(T) <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}
